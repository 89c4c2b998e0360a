// A seeded generator of random script programs and a fingerprint of what a
// run of one leaves behind: results, reports and the machine's state.
#pragma once

#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace JxCorpus
{
// SplitMix64: the same sequence on every host and library.
struct FRng
{
    // Any seed will do, zero included, since each step adds an odd constant with unsigned
    // wrap-around.
    uint64 State;
    uint32 Next()
    {
        uint64 Z = (State += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return uint32((Z ^ (Z >> 31)) >> 32);
    }
    // A whole number from Lo to Hi, both included.
    int32 Range(int32 Lo, int32 Hi) { return Lo + int32(Next() % uint32(Hi - Lo + 1)); }
    // 0 never succeeds and 100 always does. One number is drawn either way, so the outcome does
    // not shift the sequence.
    bool Chance(int32 Percent) { return Range(0, 99) < Percent; }
    // About 30% edge values, 49% small numbers from -20 to 20 and 21% arbitrary 32-bit patterns.
    int32 Value()
    {
        // 31, 32 and 33 lie around the width of an int32 for shifts; INT_MIN together with -1
        // makes a division whose result does not fit.
        static constexpr int32 Edges[] = {0,  1,   -1,   2,      7,       31,      32,
                                          33, 100, -100, 0x7FFF, 0x10000, INT_MAX, INT_MIN};
        if (Chance(30))
            return Edges[Range(0, int32(std::size(Edges)) - 1)];
        return Chance(70) ? Range(-20, 20) : int32(Next());
    }
};

// Packs two 16-bit operands: Halves(5, 2) is 0x00020005. The uint16 casts keep a negative Low,
// such as -1, from spilling its sign bits into the high half.
inline int32 Halves(int32 Low, int32 High)
{
    return int32(uint32(uint16(Low)) | (uint32(uint16(High)) << 16));
}

// A program with its arrays; View() is what a machine attaches to.
struct FProgram
{
    std::vector<JxInstruction> Code;
    // Zero-terminated format texts one after another, addressed by byte offset.
    std::vector<uint8> Blob;
    // Switch tables, as pairs of a case value and a target instruction index.
    std::vector<int32> Constants;
    std::vector<FString> Files{FString(TEXT("a.jx")), FString(TEXT("b.jx"))};
    std::vector<JxFunctionRecord> Functions;
    // The calls a run makes: function index and its arguments.
    struct FCall
    {
        int32 Function;
        std::vector<int32> Args;
    };
    std::vector<FCall> Calls;

    // The view only borrows the vectors' storage: the program must outlive it and must not grow
    // while it is in use.
    FJxProgramView View() const
    {
        FJxProgramView V;
        V.Instructions = Code.data();
        V.InstructionCount = int32(Code.size());
        V.Blob = Blob.data();
        V.BlobSize = int32(Blob.size());
        V.IntConstants = Constants.data();
        V.IntCount = int32(Constants.size());
        V.Strings = Files.data();
        V.StringCount = int32(Files.size());
        V.Functions = Functions.data();
        V.FunctionCount = int32(Functions.size());
        return V;
    }
};

// Built-ins a random program may call: harmless ones whose effects the run shows.
inline constexpr EBuiltin SafeBuiltins[] = {EBuiltin::_Prog_Test,
                                            EBuiltin::_Prog_SetLogLevel,
                                            EBuiltin::_Prog_GetLogLevel,
                                            EBuiltin::_Prog_Assert,
                                            EBuiltin::_Prog_Warning,
                                            EBuiltin::_Prog_GetGlobalPlanDtID,
                                            EBuiltin::_Prog_GetGlobalPlanDtN,
                                            EBuiltin::_Prog_SetLogMask};

class FGenerator
{
public:
    explicit FGenerator(uint64 Seed) : Rng{Seed} {}

    // Structured code: balanced statements, bounded loops, calls down a chain
    // of functions. Errors come only from values (division by zero, bounds,
    // assertions), so every run ends.
    FProgram Structured()
    {
        // A fresh program also brings back the two file names, which the move at the end of an
        // earlier call may have taken away.
        P = FProgram();
        AddFormats();
        // At most four, because StructuredFunction has four names to give out.
        const int32 Count = Rng.Range(1, 4);
        for (int32 F = 0; F < Count; ++F)
            StructuredFunction(F);
        MakeCalls(Count);
        // P is a member, so without the move the whole program would be copied.
        return std::move(P);
    }

    // One function of random instructions, any opcode and operand, with
    // control flow that only goes forward, so every run ends.
    FProgram Soup()
    {
        P = FProgram();
        AddFormats();
        const int32 Locals = Rng.Range(0, 12);
        const int32 Args = Rng.Range(0, 3);
        // User stays 0 here. UserVar must therefore not be called for such a function: its range
        // would be empty and Range would divide by zero.
        Fn = FFunction{Locals, Args, 0, 0};
        P.Functions.push_back(JxFunctionRecord{Here(), FString(TEXT("soup"))});
        Emit(JXOP_Enter, Halves(Locals, Args));
        const int32 Length = Rng.Range(1, 60);
        // A two-word instruction may overshoot End by one. With Enter at 0 and a Length of 10, End
        // is 11, and the closing PushConst lands at 11 or 12.
        const int32 End = Here() + Length;
        while (Here() < End)
            SoupInstruction(End);
        // Gives the Return below a value to take, even if the random part left nothing on the
        // stack.
        Emit(JXOP_PushConst, Rng.Value());
        EmitReturn(Locals, Args, Rng.Chance(80));
        MakeCalls(1);
        return std::move(P);
    }

private:
    struct FFunction
    {
        int32 Locals; // user locals, then two loop counters, then an array handle
        int32 Args;
        // How many variables random code may use, and so also the index of the first loop counter.
        int32 User;
        // Counted loops open around the current statement; picks the counter variable for the next
        // one.
        int32 LoopDepth;
    };

    FRng Rng;
    FProgram P;
    FFunction Fn{};
    std::vector<FFunction> Made;
    // Runs parallel to FormatValues: the same index gives a format's offset in the blob and the
    // number of values it consumes.
    std::vector<int32> FormatOffsets;
    std::vector<int32> FormatValues;

    int32 Here() const { return int32(P.Code.size()); }
    // Returns the index of the new instruction, so that a caller can fill in a jump target later.
    // Each call draws one random number, so adding or removing an Emit changes everything
    // generated after it from the same seed.
    int32 Emit(uint8 Op, int32 Operand = 0)
    {
        P.Code.push_back(JxInstruction{Op, uint8(Rng.Range(0, 2)), uint16(Here() + 1), Operand});
        return Here() - 1;
    }
    // Locals sit in bits 0 to 15, the argument count in bits 16 to 23 and the value flag in bit
    // 24: 5 locals, 2 arguments and a value give 0x01020005.
    void EmitReturn(int32 Locals, int32 Args, bool bValue)
    {
        Emit(JXOP_Return,
             int32(uint32(uint16(Locals)) | (uint32(Args & 0xFF) << 16) | (bValue ? 1u << 24 : 0u)));
    }
    // Must run before any code is generated, since printing and assertions pick from these lists.
    // The five texts start at offsets 0, 3, 9, 24 and 35, each length counting its terminator.
    void AddFormats()
    {
        FormatOffsets.clear();
        FormatValues.clear();
        for (auto [Text, Values] : {std::pair{"%d", 1}, std::pair{"%d,%d", 2}, std::pair{"[%5d|%-4x|%+d]", 3},
                                    std::pair{"%08X %o %c", 3}, std::pair{"no values", 0}})
        {
            FormatOffsets.push_back(int32(P.Blob.size()));
            FormatValues.push_back(Values);
            P.Blob.insert(P.Blob.end(), Text, Text + std::strlen(Text) + 1);
        }
    }
    void MakeCalls(int32 Count)
    {
        const int32 Calls = Rng.Range(1, 3);
        for (int32 C = 0; C < Calls; ++C)
        {
            FProgram::FCall Call;
            // The first call goes to the last function, the one that had all the others to call;
            // later calls pick freely.
            Call.Function = C == 0 ? Count - 1 : Rng.Range(0, Count - 1);
            // Reads the argument count from the high half of the function's first instruction, so
            // each Entry must point at its Enter.
            const int32 Args = P.Code[size_t(P.Functions[size_t(Call.Function)].Entry)].High();
            for (int32 A = 0; A < Args; ++A)
                Call.Args.push_back(Rng.Chance(80) ? Rng.Range(-5, 10) : Rng.Value());
            P.Calls.push_back(std::move(Call));
        }
    }

    int32 Counter(int32 Depth) const { return Fn.User + Depth; }
    // With User = 3, variables 0 to 2 are free for random use, 3 and 4 count loops and 5 holds the
    // array, which makes 6 locals.
    int32 ArrayVar() const { return Fn.User + 2; }
    // Leaves out the loop counters and the array handle. A random store into a counter could keep
    // a loop from ending.
    int32 UserVar()
    {
        if (Rng.Range(0, 999) < 4)
            return Rng.Chance(50) ? 9000 : -8000; // outside the variables
        return Rng.Range(0, Fn.User - 1);
    }

    void StructuredFunction(int32 Index)
    {
        const int32 User = Rng.Range(1, 5);
        Fn = FFunction{User + 3, Rng.Range(0, 3), User, 0};
        static const TCHAR* const Names[] = {TEXT("f0"), TEXT("F1"), TEXT("f2"), TEXT("f3")};
        // Recorded before Enter is emitted, so that Entry is the index of that instruction.
        P.Functions.push_back(JxFunctionRecord{Here(), FString(Names[Index])});
        Emit(JXOP_Enter, Halves(Fn.Locals, Fn.Args));
        // Stops at Fn.User, so that surplus arguments do not land in the loop counters: with one
        // user variable and three arguments, only the first is loaded.
        for (int32 A = 1; A <= Fn.Args && A <= Fn.User; ++A)
            Emit(JXOP_LoadArg, Halves(A - 1, A));
        // At least 4 elements, so that the indices 0 to 3 which Expr mostly uses are in bounds.
        // The Nop after it carries a second operand, and the Pop removes the handle that Store
        // leaves on the stack.
        Emit(JXOP_NewArray, Rng.Range(4, 6));
        Emit(JXOP_Nop, Rng.Value());
        Emit(JXOP_Store, ArrayVar());
        Emit(JXOP_Pop);
        Block(Rng.Range(2, 8), 0);
        if (Rng.Chance(85))
        {
            Expr(3);
            EmitReturn(Fn.Locals, Fn.Args, true);
        }
        else
            EmitReturn(Fn.Locals, Fn.Args, false);
        // Added only now, so that the function was not yet among the callees while its own body
        // was generated.
        Made.push_back(Fn);
    }

    void Block(int32 Statements, int32 Nesting)
    {
        for (int32 S = 0; S < Statements; ++S)
            Statement(Nesting);
    }

    // A statement leaves the stack as it found it.
    void Statement(int32 Nesting)
    {
        // From the second level on only the kinds without inner blocks remain, which bounds the
        // recursion between Statement and Block.
        const int32 Kind = Nesting >= 2 ? Rng.Range(0, 3) : Rng.Range(0, 7);
        switch (Kind)
        {
            case 0:
            case 1:
                Expr(3);
                Emit(JXOP_Pop);
                return;
            case 2:
                Expr(2);
                Emit(JXOP_PrintInt);
                return;
            case 3:
            {
                const int32 F = Rng.Range(0, int32(FormatOffsets.size()) - 1);
                const int32 N = FormatValues[size_t(F)];
                // Pushes exactly as many values as the format consumes; the Nop behind Print
                // repeats that number for the machine.
                for (int32 K = 0; K < N; ++K)
                    Expr(2);
                Emit(JXOP_Print, FormatOffsets[size_t(F)]);
                Emit(JXOP_Nop, N);
                return;
            }
            case 4: // if / else
            {
                Expr(3);
                static constexpr uint8 Tests[] = {JXOP_JumpIfZero, JXOP_JumpIfZero2, JXOP_JumpIfNotZero};
                // Emitted without a target, because the length of the block is not known yet. With
                // the branch at 10 and a block of 4, Skip sits at 15 and the branch gets 16; an
                // else part of 3 then sends Skip to 19.
                const int32 Branch = Emit(Tests[Rng.Range(0, 2)]);
                Block(Rng.Range(1, 3), Nesting + 1);
                static constexpr uint8 Jumps[] = {JXOP_Jump, JXOP_Jump2, JXOP_Jump3};
                const int32 Skip = Emit(Jumps[Rng.Range(0, 2)]);
                P.Code[size_t(Branch)].Operand = Here();
                Block(Rng.Range(0, 2), Nesting + 1);
                P.Code[size_t(Skip)].Operand = Here();
                return;
            }
            case 5: // switch
            {
                Expr(2);
                const int32 Switch = Emit(JXOP_Switch);
                const int32 Table = int32(P.Constants.size());
                Emit(JXOP_Nop, Table);
                const int32 Cases = Rng.Range(0, 3);
                std::vector<int32> Ends;
                for (int32 C = 0; C < Cases; ++C)
                {
                    // Values come from a narrow range, so two cases may well share one.
                    P.Constants.push_back(Rng.Range(-2, 4));
                    P.Constants.push_back(Here() | (Rng.Chance(10) ? int32(0x80000000u) : 0));
                    Block(1, Nesting + 1);
                    // Leaves the case without falling into the next; the target is filled in once
                    // the default part is written.
                    Ends.push_back(Emit(JXOP_Jump));
                }
                P.Constants.push_back(0);
                P.Constants.push_back(-1);
                // No matching case leads here, to the default part, which may be empty.
                P.Code[size_t(Switch)].Operand = Here();
                Block(Rng.Range(0, 1), Nesting + 1);
                for (int32 E : Ends)
                    P.Code[size_t(E)].Operand = Here();
                return;
            }
            case 6: // counted loop
            case 7:
            {
                // There are only two counter variables, and the next index is the array handle, so
                // a deeper loop is replaced by a plain expression.
                if (Fn.LoopDepth >= 2)
                {
                    Expr(2);
                    Emit(JXOP_Pop);
                    return;
                }
                const int32 C = Counter(Fn.LoopDepth++);
                const bool bUp = Rng.Chance(50);
                const int32 Passes = Rng.Range(0, 4);
                // Upward loops count from 1, so Passes = 3 gives three rounds with Le and two with
                // Lt. Downward loops run from Passes to above 0, three rounds. Passes = 0 skips
                // the body in every form.
                Emit(JXOP_PushConst, bUp ? 1 : Passes);
                Emit(JXOP_Store, C);
                Emit(JXOP_Pop);
                const int32 Top = Here();
                Emit(JXOP_PushVar, C);
                int32 Exit = 0;
                if (bUp)
                {
                    Emit(JXOP_PushConst, Passes);
                    Emit(Rng.Chance(50) ? JXOP_Le : JXOP_Lt);
                    Exit = Emit(JXOP_JumpIfZero);
                }
                else if (Rng.Chance(50))
                {
                    Emit(JXOP_PushConst, 0);
                    Emit(JXOP_Gt);
                    Exit = Emit(JXOP_JumpIfZero2);
                }
                else
                {
                    // The opposite comparison with the opposite jump: the loop is left when the
                    // counter is at or below 0, just as in the branch above.
                    Emit(JXOP_PushConst, 0);
                    Emit(JXOP_Le);
                    Exit = Emit(JXOP_JumpIfNotZero);
                }
                Block(Rng.Range(1, 4), Nesting + 1);
                Emit(bUp ? (Rng.Chance(50) ? JXOP_PostInc : JXOP_PreInc)
                         : (Rng.Chance(50) ? JXOP_PostDec : JXOP_PreDec),
                     C);
                Emit(JXOP_Pop);
                // The one kind of jump in structured code that goes backwards; it ends because
                // only the loop itself changes its counter.
                Emit(Rng.Chance(80) ? JXOP_Jump : JXOP_Jump3, Top);
                P.Code[size_t(Exit)].Operand = Here();
                // Released after the body, so a following loop at the same level uses the same
                // counter, while an inner one got the next.
                --Fn.LoopDepth;
                return;
            }
        }
    }

    // An expression pushes exactly one value.
    void Expr(int32 Depth)
    {
        // At depth 0 only the kinds without sub-expressions are left. Every nested call passes
        // Depth - 1, so the recursion ends.
        const int32 Kind = Depth <= 0 ? Rng.Range(0, 3) : Rng.Range(0, 13);
        switch (Kind)
        {
            case 0:
                Emit(JXOP_PushConst, Rng.Value());
                return;
            case 1:
                Emit(JXOP_PushVar, UserVar());
                return;
            case 2:
                Emit(Rng.Chance(50) ? JXOP_PushHigh : JXOP_PushConst, Rng.Value());
                return;
            case 3:
                if (Fn.Args > 0)
                {
                    // PushArg takes its index from the stack, so the pair still adds one value.
                    // One time in twenty the index may lie outside the arguments.
                    Emit(JXOP_PushConst, Rng.Chance(95) ? Rng.Range(0, Fn.Args - 1) : Rng.Range(-3, 5));
                    Emit(JXOP_PushArg);
                }
                else
                    Emit(JXOP_PushVar, UserVar());
                return;
            case 4:
            case 5:
            case 6:
            {
                Expr(Depth - 1);
                if (Rng.Chance(60))
                    Emit(JXOP_PushConst, Rng.Chance(60) ? Rng.Range(1, 9) : Rng.Value());
                else
                    Expr(Depth - 1);
                const uint8 Op = uint8(Rng.Range(JXOP_Add, JXOP_Ge));
                // LogNot lies inside the opcode range but takes a single operand; it would leave
                // an extra value on the stack.
                Emit(Op == JXOP_LogNot ? uint8(JXOP_BitAnd) : Op);
                return;
            }
            case 7:
            {
                Expr(Depth - 1);
                static constexpr uint8 Ops[] = {JXOP_LogNot, JXOP_Neg, JXOP_Complement};
                Emit(Ops[Rng.Range(0, 2)]);
                return;
            }
            case 8:
            {
                static constexpr uint8 Ops[] = {JXOP_PreInc, JXOP_PreDec, JXOP_PostInc, JXOP_PostDec};
                Emit(Ops[Rng.Range(0, 3)], UserVar());
                return;
            }
            case 9:
                Expr(Depth - 1);
                // The store leaves the assigned value on the stack, which makes it the result of
                // the expression.
                Emit(uint8(Rng.Range(JXOP_Store, JXOP_XorStore)), UserVar());
                return;
            case 10: // array element
                // The index goes first and the value to write after it. One time in twenty the
                // range widens to -1 to 6, past both ends of the smallest array.
                Emit(JXOP_PushConst, Rng.Chance(95) ? Rng.Range(0, 3) : Rng.Range(-1, 6));
                if (Rng.Chance(50))
                {
                    Expr(Depth - 1);
                    Emit(JXOP_ArrayWrite, ArrayVar());
                }
                else
                    Emit(JXOP_ArrayRead, ArrayVar());
                return;
            case 11: // built-in
            {
                const EBuiltin B = SafeBuiltins[size_t(Rng.Range(0, int32(std::size(SafeBuiltins)) - 1))];
                const int32 Declared = GBuiltinTable[int32(B)].ArgCount;
                // A negative ArgCount marks a variable number of arguments, for which one or two
                // are passed.
                int32 Count = Declared < 0 ? Rng.Range(1, 2) : Declared;
                // Now and then the count ignores the declaration, to reach the handling of wrong
                // calls.
                if (Rng.Chance(3))
                    Count = Rng.Range(0, 3);
                for (int32 K = 0; K < Count; ++K)
                {
                    // For these two, argument 1 must be a blob offset, not a random number, and
                    // argument 0 is the condition, which is 0 in 15% of cases.
                    if ((B == EBuiltin::_Prog_Assert || B == EBuiltin::_Prog_Warning) && K == 1)
                        Emit(JXOP_PushConst, FormatOffsets[size_t(Rng.Range(0, 2))]);
                    else if ((B == EBuiltin::_Prog_Assert || B == EBuiltin::_Prog_Warning) && K == 0)
                        Emit(JXOP_PushConst, Rng.Chance(85) ? 1 : 0);
                    else
                        Expr(Depth - 1);
                }
                Emit(JXOP_CallBuiltin, Halves(int32(B), Count));
                return;
            }
            case 12: // call an earlier function
            {
                // The first function has nothing to call, yet the expression still owes one value.
                if (Made.empty())
                {
                    Emit(JXOP_PushConst, Rng.Value());
                    return;
                }
                const int32 Callee = Rng.Range(0, int32(Made.size()) - 1);
                for (int32 K = 0; K < Made[size_t(Callee)].Args; ++K)
                    Expr(Depth - 1);
                Emit(JXOP_Call, P.Functions[size_t(Callee)].Entry);
                return;
            }
            default: // an instruction that needs nothing: a no-operation, then a value
                Emit(uint8(Rng.Chance(50) ? JXOP_Nop60 : JXOP_Nop66), Rng.Value());
                Emit(JXOP_PushConst, Rng.Value());
                return;
        }
    }

    // Anything, with jumps and switch targets only forward (or outside the program).
    void SoupInstruction(int32 End)
    {
        static constexpr uint8 Hot[] = {JXOP_PushConst, JXOP_PushVar,    JXOP_Add,           JXOP_BitAnd,
                                        JXOP_AddStore,  JXOP_Pop,        JXOP_PostInc,       JXOP_Lt,
                                        JXOP_Le,        JXOP_JumpIfZero, JXOP_Store,         JXOP_PreInc,
                                        JXOP_Sub,       JXOP_Mul,        JXOP_JumpIfNotZero, JXOP_PushArg,
                                        JXOP_LoadArg,   JXOP_PushHigh};
        uint8 Op = Rng.Chance(60) ? Hot[Rng.Range(0, int32(std::size(Hot)) - 1)] : uint8(Rng.Range(0, 72));
        // A call could lead back to the function's own entry and never end, so it is swapped for a
        // harmless push.
        if (Op == JXOP_Call)
            Op = JXOP_PushConst;
        int32 Operand = 0;
        switch (Op)
        {
            case JXOP_Jump:
            case JXOP_JumpIfZero:
            case JXOP_Jump2:
            case JXOP_JumpIfZero2:
            case JXOP_JumpIfNotZero:
            case JXOP_Jump3:
                // Drawn before the instruction is emitted, so Here() is its own index and + 1 the
                // one after it. Up to End + 2 the target may be the closing instructions or just
                // past them.
                Operand = Rng.Chance(5) ? (Rng.Chance(50) ? -1 : End + 50) : Rng.Range(Here() + 1, End + 2);
                break;
            case JXOP_Switch:
            {
                // + 2 steps over the Nop that follows and holds the table index; jumping onto it
                // would treat data as code.
                Emit(Op, Rng.Chance(5) ? -3 : Rng.Range(Here() + 2, End + 2));
                const int32 Table = int32(P.Constants.size());
                Emit(JXOP_Nop, Rng.Chance(5) ? Table + 100 : Table);
                const int32 Cases = Rng.Range(0, 3);
                for (int32 C = 0; C < Cases; ++C)
                {
                    P.Constants.push_back(Rng.Range(-2, 3));
                    P.Constants.push_back(Rng.Range(Here(), End + 2) |
                                          (Rng.Chance(15) ? int32(0x80000000u) : 0));
                }
                // One table in ten stays open, so a search that finds no match reads on into
                // whatever constants come next.
                if (Rng.Chance(90))
                {
                    P.Constants.push_back(0);
                    P.Constants.push_back(-1);
                }
                return;
            }
            case JXOP_PushVar:
            case JXOP_PreInc:
            case JXOP_PreDec:
            case JXOP_PostInc:
            case JXOP_PostDec:
            case JXOP_Store:
            case JXOP_AddStore:
            case JXOP_SubStore:
            case JXOP_MulStore:
            case JXOP_DivStore:
            case JXOP_ModStore:
            case JXOP_ShlStore:
            case JXOP_ShrStore:
            case JXOP_AndStore:
            case JXOP_OrStore:
            case JXOP_XorStore:
            case JXOP_ArrayRead:
            case JXOP_ArrayWrite:
                // Reaches two below and a few above the valid indices, so the neighbours of the
                // frame are tried as well.
                Operand = Rng.Chance(5) ? Rng.Value() : Rng.Range(-2, Fn.Locals + 2);
                break;
            case JXOP_LoadArg:
                Operand = Halves(Rng.Range(-1, Fn.Locals), Rng.Range(-1, Fn.Args + 2));
                break;
            case JXOP_CallBuiltin:
                Operand = Rng.Chance(5)
                              ? Halves(Rng.Range(0, 400), Rng.Range(-1, 70))
                              : Halves(int32(SafeBuiltins[size_t(Rng.Range(0, 7))]), Rng.Range(0, 3));
                break;
            case JXOP_Print:
                // Likewise 4 is the last index of the five texts that AddFormats stores.
                Operand = Rng.Chance(10) ? Rng.Value() : FormatOffsets[size_t(Rng.Range(0, 4))];
                Emit(Op, Operand);
                Emit(JXOP_Nop, Rng.Range(-1, 4));
                return;
            case JXOP_NewArray:
                Emit(Op, Rng.Chance(10) ? Rng.Value() : Rng.Range(0, 5));
                Emit(JXOP_Nop, Rng.Value());
                return;
            case JXOP_SheetRead:
            case JXOP_SheetReadIndexed:
            case JXOP_SheetWrite:
            case JXOP_SheetWriteIndexed:
                Emit(Op, Rng.Range(0, Fn.Locals));
                Emit(JXOP_Nop, Rng.Value());
                return;
            case JXOP_Enter:
            case JXOP_Return:
                Operand = Rng.Chance(50) ? Halves(Rng.Range(0, 4), Rng.Range(0, 3)) : Rng.Value();
                break;
            default:
                Operand = Rng.Value();
                break;
        }
        Emit(Op, Operand);
    }
};

// FNV-1a over everything a run shows.
struct FFingerprint
{
    uint64 Hash = 0xCBF29CE484222325ull;
    void Bytes(const void* Data, size_t Size)
    {
        const uint8* B = static_cast<const uint8*>(Data);
        for (size_t I = 0; I < Size; ++I)
            Hash = (Hash ^ B[I]) * 0x100000001B3ull;
    }
    // Hashes the eight bytes as they lie in memory, so hashes compare only between hosts of the
    // same byte order.
    void Int(int64 V) { Bytes(&V, sizeof(V)); }
    void Text(const std::string& S)
    {
        // The length goes in first, so that "ab" followed by "c" differs from "a" followed by
        // "bc".
        Int(int64(S.size()));
        Bytes(S.data(), S.size());
    }
};

// What one run of a program shows: the results of its calls, every text
// written, and the machine's state after each call (cells up to sp).
struct FRunRecord
{
    std::vector<int32> Results;
    // All texts joined for reading when two runs differ; the hash covers them one by one.
    std::string Texts;
    uint64 Hash = 0;
};

// Runs the program's calls on Vm (initialised and attached here).
inline FRunRecord RunProgram(FJxScriptVM& Vm, const FProgram& Program)
{
    FRunRecord Record;
    std::vector<std::string> Texts;
    FScriptDebugSink Previous =
        ScriptDebug_SetSink([&Texts](const FString& Text) { Texts.push_back(Text.ToUtf8()); });
    // These settings live outside the machine, so a previous run's log level or mask would
    // otherwise show up in this hash.
    Builtin_ResetSettings();
    Vm.Init();
    Vm.AttachProgram(Program.View());
    FFingerprint F;
    // The machine is not initialised again between calls, so what one call leaves behind is there
    // for the next.
    for (const FProgram::FCall& Call : Program.Calls)
    {
        const int32 Result = Vm.CallByName(*Program.Functions[size_t(Call.Function)].Name,
                                           int32(Call.Args.size()), Call.Args.data());
        Record.Results.push_back(Result);
        F.Int(Result);
        F.Int(Vm.IsHalted());
        F.Int(Vm.GetPc());
        F.Int(Vm.GetSp());
        F.Int(Vm.GetArgumentBase());
        F.Int(Vm.GetFrameBase());
        F.Int(Vm.GetArrayTop());
        F.Int(Vm.GetLastFetched());
        // sp is the index of the top cell, so it is included, and a negative sp hashes no cells.
        // The second test keeps a runaway sp inside the stack.
        for (int32 C = 0; C <= Vm.GetSp() && C < JX_STACK_CELLS; ++C)
        {
            const JxCell& Cell = Vm.GetCell(C);
            F.Int(Cell.Kind);
            F.Int(Cell.Index);
            F.Int(Cell.Value);
        }
        // Only non-zero entries are hashed, each with its index, so the same value in another
        // variable still changes the result.
        for (int32 V = 0; V < JX_VARIABLES; ++V)
            if (Vm.GetVariable(V) != 0)
            {
                F.Int(V);
                F.Int(Vm.GetVariable(V));
            }
        for (int32 A = 0; A < JX_ARRAY_STORE; ++A)
            if (Vm.GetArrayElement(A) != 0)
            {
                F.Int(A);
                F.Int(Vm.GetArrayElement(A));
            }
        F.Int(Builtin_GetSettings().LogLevel);
        F.Int(Builtin_GetSettings().LogMask);
        F.Int(int64(Texts.size()));
        for (const std::string& T : Texts)
        {
            F.Text(T);
            Record.Texts += T;
            Record.Texts += "\x1e";
        }
        // Emptied so that the next call's count and texts are its own.
        Texts.clear();
    }
    // The sink refers to the local Texts, so it must be replaced before this function returns.
    ScriptDebug_SetSink(std::move(Previous));
    Record.Hash = F.Hash;
    return Record;
}
} // namespace JxCorpus
