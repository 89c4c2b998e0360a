// The pieces of a compiled battle script that the script machine runs.
#pragma once

#include "Platform/Core/FString.h"

// One instruction: 8 bytes, the unit of the program counter.
struct JxInstruction
{
    uint8 Opcode = 0;
    uint8 File = 0;  // index into the script's strings: the source file
    uint16 Line = 0; // source line
    int32 Operand = 0;

    // The operand as two signed halves and as its two upper bytes.
    int32 Low() const { return int16(uint32(Operand) & 0xFFFFu); }
    int32 High() const { return int16(uint32(Operand) >> 16); }
    int32 Byte6() const { return int32((uint32(Operand) >> 16) & 0xFFu); }
    int32 Byte7() const { return int32(uint32(Operand) >> 24); }
};
static_assert(sizeof(JxInstruction) == 8);

// A callable script function.
struct JxFunctionRecord
{
    int32 Entry = 0; // its enter instruction; the operand's high half is its argument count
    FString Name;    // matched without case
};

// What a script machine attaches to: arrays it points at without owning.
struct FJxProgramView
{
    const JxInstruction* Instructions = nullptr;
    const uint8* Blob = nullptr;         // zero-terminated narrow texts by byte offset
    const int32* IntConstants = nullptr; // switch tables
    const FString* Strings = nullptr;    // source file names
    const JxFunctionRecord* Functions = nullptr;
    int32 InstructionCount = 0;
    int32 BlobSize = 0;
    int32 IntCount = 0;
    int32 StringCount = 0;
    int32 FunctionCount = 0;
};

// Opcodes. The operand is A; low and high are its signed halves; "next" is
// the instruction after this one, read as a second operand and skipped.
enum EJxOpcode : uint8
{
    JXOP_Nop = 0,
    JXOP_Add = 1,
    JXOP_Sub,
    JXOP_Mul,
    JXOP_Div,
    JXOP_Mod,
    JXOP_Shl,
    JXOP_Shr,
    JXOP_BitAnd,
    JXOP_BitOr,
    JXOP_BitXor,
    JXOP_LogAnd,
    JXOP_LogOr,
    JXOP_LogNot,
    JXOP_Eq,
    JXOP_Ne,
    JXOP_Lt,
    JXOP_Gt,
    JXOP_Le,
    JXOP_Ge,
    JXOP_Neg,
    JXOP_Complement,
    JXOP_PushConst = 22, // push A
    JXOP_PushHigh,       // push high
    JXOP_PushVar,        // push var[A]
    JXOP_PreInc,
    JXOP_PreDec,
    JXOP_PostInc,
    JXOP_PostDec,
    JXOP_Store = 29, // var[A] = top
    JXOP_AddStore,   // var[A] op= top, 30-39
    JXOP_SubStore,
    JXOP_MulStore,
    JXOP_DivStore,
    JXOP_ModStore,
    JXOP_ShlStore,
    JXOP_ShrStore,
    JXOP_AndStore,
    JXOP_OrStore,
    JXOP_XorStore,
    JXOP_ArrayRead = 40,
    JXOP_ArrayWrite,
    JXOP_SheetRead, // next: sheet (bytes 4-5), member (bytes 6-7)
    JXOP_SheetReadIndexed,
    JXOP_SheetWrite,
    JXOP_SheetWriteIndexed,
    JXOP_CastRowWord, // sheet = low
    JXOP_Pop,
    JXOP_Jump = 48,
    JXOP_JumpIfZero,
    JXOP_Jump2,
    JXOP_JumpIfZero2,
    JXOP_JumpIfNotZero,
    JXOP_Jump3,
    JXOP_Switch = 54, // next: first constant of the table; A: default
    JXOP_NewArray,    // A elements set to next's operand
    JXOP_CallBuiltin, // built-in low with high arguments
    JXOP_Call,        // script function at A
    JXOP_Enter,       // low: locals, high: arguments
    JXOP_Return,      // low: locals, byte 6: arguments, byte 7: returns a value
    JXOP_Nop60,
    JXOP_PushArg, // pop an index, push that argument (from 0)
    JXOP_LoadArg, // var[low] = argument high (from 1)
    JXOP_Print,   // format at blob offset A, next: number of values
    JXOP_Nop64,
    JXOP_PrintInt,
    JXOP_Nop66,
    JXOP_End = 67,
    JXOP_End2 = 68,
    JXOP_Count
};
static_assert(JXOP_Complement == 21 && JXOP_XorStore == 39 && JXOP_CastRowWord == 46 && JXOP_Jump3 == 53 &&
                  JXOP_Return == 59 && JXOP_Print == 63 && JXOP_PrintInt == 65 && JXOP_Count == 69,
              "opcodes are stored in compiled scripts");

// The operator of each op-store instruction (var[A] op= top), from JXOP_AddStore on.
inline constexpr uint8 JxStoreOperators[] = {JXOP_Add, JXOP_Sub, JXOP_Mul,    JXOP_Div,   JXOP_Mod,
                                             JXOP_Shl, JXOP_Shr, JXOP_BitAnd, JXOP_BitOr, JXOP_BitXor};
static_assert(sizeof(JxStoreOperators) == JXOP_XorStore - JXOP_AddStore + 1);
