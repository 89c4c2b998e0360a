// The machine's reference step: one instruction, every check made as it runs.
// The pre-decoded run falls back to it for whatever it does not do itself.
#pragma once

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/QuorGame/Script/ScriptFormat.h"
#include "Platform/Core/WrapMath.h"

#include <climits>

inline constexpr int32 JX_PRINTF_CHARS = 8191;
inline constexpr int32 JX_PRINT_FORMAT_CHARS = 4090;

struct FJxInterpreter
{
    FJxScriptVM& Vm;

    bool Fail(const TCHAR* Format, int32 A = 0, int32 B = 0)
    {
        FJxScriptVM::ScriptCheck(&Vm, Format, A, B);
        return false;
    }

    bool Pop(int32& Out)
    {
        if (Vm.Sp < 0)
            return false; // missing operand: the run stops
        Out = Vm.Stack[Vm.Sp--].Value;
        return true;
    }
    bool Top(int32*& Out)
    {
        if (Vm.Sp < 0)
            return false;
        Out = &Vm.Stack[Vm.Sp].Value;
        return true;
    }
    bool Push(int32 Value) { return Vm.Push(Value); }

    bool Var(int32 K, int32*& Out)
    {
        const int64 Index = int64(Vm.FrameBase) + K;
        if (Index < 0 || Index >= JX_VARIABLES)
            return Fail(TEXT("variable %d is outside the variables (frame base %d)"), K, Vm.FrameBase);
        Out = &Vm.Variables[Index];
        return true;
    }

    // The instruction after the current one, which pc then skips.
    bool TakeNext(JxInstruction& Out)
    {
        if (Vm.Pc < 0 || Vm.Pc >= Vm.Program.InstructionCount)
            return Fail(TEXT("instruction %d needs a second word past the end of the program (%d)"), Vm.Pc,
                        Vm.Program.InstructionCount);
        Out = Vm.Program.Instructions[Vm.Pc++];
        return true;
    }

    // Left operand op right operand, replacing both by the result.
    template <class F> bool Binary(F Op)
    {
        if (Vm.Sp < 1)
            return false;
        const int32 Right = Vm.Stack[Vm.Sp].Value;
        int32& Left = Vm.Stack[--Vm.Sp].Value;
        int32 Result = 0;
        if (!Op(Left, Right, Result))
            return false;
        Vm.Stack[Vm.Sp] = JxCell{JXCELL_Value, 0, 0, Result};
        return true;
    }
    template <class F> bool Unary(F Op)
    {
        if (Vm.Sp < 0)
            return false;
        Vm.Stack[Vm.Sp] = JxCell{JXCELL_Value, 0, 0, Op(Vm.Stack[Vm.Sp].Value)};
        return true;
    }

    // 32-bit arithmetic of one operator; division by zero is reported.
    bool Arith(uint8 Op, int32 L, int32 R, int32& Out)
    {
        switch (Op)
        {
            case JXOP_Add:
                Out = appWrapAdd(L, R);
                return true;
            case JXOP_Sub:
                Out = appWrapSub(L, R);
                return true;
            case JXOP_Mul:
                Out = appWrapMul(L, R);
                return true;
            case JXOP_Div:
                if (R == 0)
                    return Fail(TEXT("division by zero (%d / 0)"), L);
                Out = appWrapDiv(L, R, 0);
                return true;
            case JXOP_Mod:
                if (R == 0)
                    return Fail(TEXT("remainder by zero (%d %% 0)"), L);
                Out = appWrapRem(L, R, 0);
                return true;
            case JXOP_Shl:
                Out = appWrapShl(L, R);
                return true;
            case JXOP_Shr:
                Out = appShr(L, R);
                return true;
            case JXOP_BitAnd:
                Out = L & R;
                return true;
            case JXOP_BitOr:
                Out = L | R;
                return true;
            case JXOP_BitXor:
                Out = L ^ R;
                return true;
            case JXOP_LogAnd:
                Out = (L != 0 && R != 0) ? 1 : 0;
                return true;
            case JXOP_LogOr:
                Out = (L != 0 || R != 0) ? 1 : 0;
                return true;
            case JXOP_Eq:
                Out = L == R;
                return true;
            case JXOP_Ne:
                Out = L != R;
                return true;
            case JXOP_Lt:
                Out = L < R;
                return true;
            case JXOP_Gt:
                Out = L > R;
                return true;
            case JXOP_Le:
                Out = L <= R;
                return true;
            case JXOP_Ge:
                Out = L >= R;
                return true;
            default:
                return false;
        }
    }

    // The array a handle names, checked against the store.
    bool ArrayOf(int32 Handle, int32 Index, const TCHAR* OutOfRange, int32*& Element)
    {
        const int32 Count = int32(uint32(Handle) >> 16);
        const int32 Base = Handle & 0xFFFF;
        if (Index < 0 || Index >= Count)
            return Fail(OutOfRange, Count, Index);
        if (Base + Count > JX_ARRAY_STORE)
            return Fail(TEXT("array handle 0x%08x is outside the array store"), Handle);
        Element = &Vm.ArrayStore[Base + Index];
        return true;
    }

    UQuorPlanDataBase* SheetSet()
    {
        UQuorPlanDataBase* Set = PlanData_GetSheetSet();
        if (!Set)
            Fail(TEXT("no sheet set is loaded"));
        return Set;
    }

    bool Sheet(uint8 Op, const JxInstruction& I)
    {
        JxInstruction Next;
        if (!TakeNext(Next))
            return false;
        const int32 SheetId = int32(uint32(Next.Operand) & 0xFFFFu);
        const int32 Member = int32(uint32(Next.Operand) >> 16);
        int32* RowWord = nullptr;
        if (!Var(I.Operand, RowWord))
            return false;
        UQuorPlanDataBase* Set = SheetSet();
        if (!Set)
            return false;
        int32 Element = 0;
        int32 Value = 0;
        switch (Op)
        {
            case JXOP_SheetRead:
                return Push(Set->ReadMember(SheetId, *RowWord, Member, 0, &Vm));
            case JXOP_SheetReadIndexed:
                if (!Pop(Element))
                    return false;
                return Push(Set->ReadMember(SheetId, *RowWord, Member, Element, &Vm));
            case JXOP_SheetWrite:
                if (!Pop(Value))
                    return false;
                Set->WriteMember(SheetId, *RowWord, Member, Value, 0, &Vm);
                return Push(Value);
            default: // JXOP_SheetWriteIndexed
                if (!Pop(Value) || !Pop(Element))
                    return false;
                Set->WriteMember(SheetId, *RowWord, Member, Value, Element, &Vm);
                return Push(Value);
        }
    }

    bool Switch(const JxInstruction& I)
    {
        JxInstruction Next;
        int32 Value = 0;
        if (!TakeNext(Next) || !Pop(Value))
            return false;
        for (int64 K = Next.Operand;; K += 2)
        {
            if (K < 0 || K + 1 >= Vm.Program.IntCount)
                return Fail(TEXT("switch table at constant %d runs outside the %d constants"), Next.Operand,
                            Vm.Program.IntCount);
            const int32 Case = Vm.Program.IntConstants[K];
            const int32 Target = Vm.Program.IntConstants[K + 1];
            if (Target == -1)
            {
                Vm.Pc = I.Operand;
                return true;
            }
            if (Case == Value || (uint32(Target) & 0x80000000u))
            {
                Vm.Pc = int32(uint32(Target) & 0x7FFFFFFFu);
                return true;
            }
        }
    }

    bool CallBuiltin(const JxInstruction& I)
    {
        const int32 Number = int32(uint32(I.Operand) & 0xFFFFu);
        const int32 Count = I.High();
        const BuiltinEntry* Entry = GetBuiltin(uint16(Number));
        if (!Entry)
            return Fail(TEXT("built-in %d does not exist (the table has %d)"), Number, BUILTIN_COUNT);
        if (Count < 0 || Count > BUILTIN_MAX_ARGS)
            return Fail(TEXT("built-in call with %d arguments (at most %d)"), Count, BUILTIN_MAX_ARGS);
        if (Entry->ArgCount >= 0 && Count < Entry->ArgCount)
        {
            const FString Name = Script_WidenBytewise(Entry->Name);
            FJxScriptVM::ScriptCheck(&Vm, TEXT("built-in %s takes %d arguments; %d given"), *Name,
                                     Entry->ArgCount, Count);
            return false;
        }
        if (Vm.Sp + 1 < Count)
            return false;
        const int32 SavedArgumentBase = Vm.ArgumentBase;
        Vm.ArgumentBase = Vm.Sp - Count;
        if (Vm.PushCheck())
            return false;
        Vm.Stack[Vm.Sp] = JxCell{JXCELL_BuiltinCall, 0, uint16(Number), 0};

        BuiltinArgs Args;
        Args.count = Count;
        Args.Script = &Vm;
        Args.Index = Number;
        for (int32 K = 0; K < Count; ++K)
            Args.values[K] = Vm.Stack[Vm.ArgumentBase + 1 + K].Value;
        const int32 Result = Entry->Function(&Args);

        Vm.Sp -= Count + 1;
        // The caller's arguments stay reachable after the call.
        Vm.ArgumentBase = SavedArgumentBase;
        return Push(Result);
    }

    bool Enter(const JxInstruction& I)
    {
        const int32 Locals = I.Low();
        const int32 Args = I.High();
        const int32 NewBase = Vm.FrameBase - Locals;
        if (NewBase < 0 || NewBase > JX_VARIABLES)
            return Fail(TEXT("a function with %d locals does not fit the variables (frame base %d)"), Locals,
                        Vm.FrameBase);
        Vm.FrameBase = NewBase;
        if (!Push(Vm.ArgumentBase) || !Push(Vm.ArrayTop))
            return false;
        Vm.ArgumentBase = Vm.Sp - Args - 3;
        if (Vm.ArgumentBase < -1)
            return Fail(TEXT("a function with %d arguments was entered with %d cells"), Args, Vm.Sp + 1);
        return true;
    }

    // Answers false when the run stops; sets Ended when the outermost function returned.
    bool Return(const JxInstruction& I, bool& Ended)
    {
        int32 Result = -1;
        if (I.Byte7() != 0 && !Pop(Result))
            return false;
        int32 SavedArrayTop = 0;
        int32 SavedArgumentBase = 0;
        if (!Pop(SavedArrayTop) || !Pop(SavedArgumentBase) || Vm.Sp < 0)
            return false;
        const JxCell Call = Vm.Stack[Vm.Sp--];
        if (Call.Kind != JXCELL_NativeCall && Call.Kind != JXCELL_ScriptCall)
            return Fail(TEXT("return without a call (cell kind %d)"), Call.Kind);
        if (SavedArrayTop < 0 || SavedArrayTop > JX_ARRAY_STORE || SavedArgumentBase < -1 ||
            SavedArgumentBase >= JX_STACK_CELLS)
            return Fail(TEXT("return finds a damaged frame (array top %d, argument base %d)"), SavedArrayTop,
                        SavedArgumentBase);
        const int32 NewFrameBase = Vm.FrameBase + I.Low();
        if (NewFrameBase < 0 || NewFrameBase > JX_VARIABLES)
            return Fail(TEXT("return with %d locals leaves the variables (frame base %d)"), I.Low(),
                        Vm.FrameBase);
        if (Vm.Sp + 1 < I.Byte6())
            return false;
        Vm.ArrayTop = SavedArrayTop;
        Vm.ArgumentBase = SavedArgumentBase;
        Vm.Pc = Call.Value;
        Vm.FrameBase = NewFrameBase;
        Vm.Sp -= I.Byte6();
        if (!Push(Result))
            return false;
        Ended = Vm.Pc == -1;
        return true;
    }

    bool Argument(int32 Cell, int32& Out)
    {
        const int64 Index = int64(Vm.ArgumentBase) + Cell;
        if (Index < 0 || Index > Vm.Sp)
            return Fail(TEXT("argument cell %d is outside the stack (sp %d)"), int32(Index), Vm.Sp);
        Out = Vm.Stack[Index].Value;
        return true;
    }

    bool Print(const JxInstruction& I)
    {
        JxInstruction Next;
        if (!TakeNext(Next))
            return false;
        const FScriptTextSource Source{true, Vm.Program.Blob, Vm.Program.BlobSize};
        const std::string_view Format = Source.Resolve(I.Operand);
        if (Format.data() == nullptr)
            return Fail(TEXT("print format at blob offset %d is outside the blob (%d bytes)"), I.Operand,
                        Vm.Program.BlobSize);
        const int32 N = (Next.Operand >= 1 && Next.Operand <= 30) ? Next.Operand : 0;
        if (Vm.Sp + 1 < N)
            return false;
        PTRINT Values[30] = {};
        for (int32 K = 0; K < N; ++K)
            Values[K] = Vm.Stack[Vm.Sp - N + 1 + K].Value;
        Vm.Sp -= N;
        ScriptDebug_Write(
            Script_FormatNarrow(Format, Values, N, Source, JX_PRINT_FORMAT_CHARS, JX_PRINTF_CHARS));
        return true;
    }

    // One instruction. False stops the run; Ended is set when the outermost
    // function returned.
    bool Step(const JxInstruction& I, bool& Ended)
    {
        int32* V = nullptr;
        int32* T = nullptr;
        int32 X = 0;
        int32 Y = 0;
        switch (I.Opcode)
        {
            case JXOP_Add:
            case JXOP_Sub:
            case JXOP_Mul:
            case JXOP_Div:
            case JXOP_Mod:
            case JXOP_Shl:
            case JXOP_Shr:
            case JXOP_BitAnd:
            case JXOP_BitOr:
            case JXOP_BitXor:
            case JXOP_LogAnd:
            case JXOP_LogOr:
            case JXOP_Eq:
            case JXOP_Ne:
            case JXOP_Lt:
            case JXOP_Gt:
            case JXOP_Le:
            case JXOP_Ge:
                return Binary([&](int32 L, int32 R, int32& Out) { return Arith(I.Opcode, L, R, Out); });
            case JXOP_LogNot:
                return Unary([](int32 A) { return A == 0 ? 1 : 0; });
            case JXOP_Neg:
                return Unary([](int32 A) { return appWrapNeg(A); });
            case JXOP_Complement:
                return Unary([](int32 A) { return ~A; });
            case JXOP_PushConst:
                return Push(I.Operand);
            case JXOP_PushHigh:
                return Push(I.High());
            case JXOP_PushVar:
                return Var(I.Operand, V) && Push(*V);
            case JXOP_PreInc:
                return Var(I.Operand, V) && Push(*V = appWrapAdd(*V, 1));
            case JXOP_PreDec:
                return Var(I.Operand, V) && Push(*V = appWrapSub(*V, 1));
            case JXOP_PostInc:
                if (!Var(I.Operand, V) || !Push(*V))
                    return false;
                *V = appWrapAdd(*V, 1);
                return true;
            case JXOP_PostDec:
                if (!Var(I.Operand, V) || !Push(*V))
                    return false;
                *V = appWrapSub(*V, 1);
                return true;
            case JXOP_Store:
                if (!Var(I.Operand, V) || !Top(T))
                    return false;
                *V = *T;
                return true;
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
            {
                if (!Var(I.Operand, V) || !Top(T))
                    return false;
                return Arith(JxStoreOperators[I.Opcode - JXOP_AddStore], *V, *T, *V);
            }
            case JXOP_ArrayRead:
            {
                int32* Element = nullptr;
                if (!Pop(X) || !Var(I.Operand, V))
                    return false;
                if (!ArrayOf(*V, X, u"配列　dimMax=%d  dim=%d  読み込みエラーです", Element))
                    return false;
                return Push(*Element);
            }
            case JXOP_ArrayWrite:
            {
                int32* Element = nullptr;
                if (!Pop(Y) || !Pop(X) || !Var(I.Operand, V))
                    return false;
                if (!ArrayOf(*V, X, u"配列　dimMax=%d  dim=%d  書き込みエラーです", Element))
                    return false;
                *Element = Y;
                return Push(Y);
            }
            case JXOP_SheetRead:
            case JXOP_SheetReadIndexed:
            case JXOP_SheetWrite:
            case JXOP_SheetWriteIndexed:
                return Sheet(I.Opcode, I);
            case JXOP_CastRowWord:
            {
                if (!Pop(Y) || !Pop(X))
                    return false;
                UQuorPlanDataBase* Set = SheetSet();
                return Set && Push(Set->GetCastOffset(I.Low(), X, Y, &Vm));
            }
            case JXOP_Pop:
                return Pop(X);
            case JXOP_Jump:
            case JXOP_Jump2:
            case JXOP_Jump3:
                Vm.Pc = I.Operand;
                return true;
            case JXOP_JumpIfZero:
            case JXOP_JumpIfZero2:
                if (!Pop(X))
                    return false;
                if (X == 0)
                    Vm.Pc = I.Operand;
                return true;
            case JXOP_JumpIfNotZero:
                if (!Pop(X))
                    return false;
                if (X != 0)
                    Vm.Pc = I.Operand;
                return true;
            case JXOP_Switch:
                return Switch(I);
            case JXOP_NewArray:
            {
                JxInstruction Next;
                if (!TakeNext(Next))
                    return false;
                const int32 Handle = Vm.AllocArray(I.Operand, Next.Operand);
                return !Vm.IsHalted() && Push(Handle);
            }
            case JXOP_CallBuiltin:
                return CallBuiltin(I);
            case JXOP_Call:
                if (Vm.PushCheck())
                    return false;
                Vm.Stack[Vm.Sp] = JxCell{JXCELL_ScriptCall, 0, 0, Vm.Pc};
                Vm.Pc = I.Operand;
                return true;
            case JXOP_Enter:
                return Enter(I);
            case JXOP_Return:
                return Return(I, Ended);
            case JXOP_PushArg:
                return Pop(X) && Argument(int32(int64(X) + 1), Y) && Push(Y);
            case JXOP_LoadArg:
                return Var(I.Low(), V) && Argument(I.High(), *V);
            case JXOP_Print:
                return Print(I);
            case JXOP_PrintInt:
                if (!Pop(X))
                    return false;
                ScriptDebug_Write(FString::Printf(TEXT("%d"), X));
                return true;
            case JXOP_End:
            case JXOP_End2:
                Vm.Sp = -1;
                Ended = true;
                return true;
            default: // 0, 60, 64, 66 and above 68
                return true;
        }
    }
};
