#include "Development/Src/QuorGame/Script/JxScriptVM.h"

#include "Development/Src/QuorGame/PlanData/PlanDataReport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Development/Src/QuorGame/Script/ScriptFormat.h"

#include <algorithm>
#include <climits>
#include <cstring>

UQuorBattleScript* GQuorBattleScript = nullptr;

void Jx_SetBattleScript(UQuorBattleScript* Script)
{
    GQuorBattleScript = Script;
}

namespace
{
constexpr int32 PrintfChars = 8191;
constexpr int32 CheckChars = 4095;
constexpr int32 PrintFormatChars = 4090;
constexpr uint16 NoRecord = 0xFFFF;

// The sheet store's checked access reports to the machine that makes the access.
void ForwardPlanDataReport(FJxScriptVM* Context, int32 Level, const FString& Text)
{
    FJxScriptVM::Printf(Context, Level, TEXT("%s"), *Text);
}
const struct FInstallPlanDataReports
{
    FInstallPlanDataReports() { PlanData_SetReportSink(&ForwardPlanDataReport); }
} GInstallPlanDataReports;

int32 WrapAdd(int32 A, int32 B)
{
    return int32(uint32(A) + uint32(B));
}
int32 WrapSub(int32 A, int32 B)
{
    return int32(uint32(A) - uint32(B));
}
int32 WrapMul(int32 A, int32 B)
{
    return int32(uint32(A) * uint32(B));
}
int32 WrapShl(int32 A, int32 B)
{
    return int32(uint32(A) << (uint32(B) & 31u));
}
int32 Shr(int32 A, int32 B)
{
    return A >> (uint32(B) & 31u);
}
} // namespace

// The interpreter's steps; each answers false when the run stops.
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
                Out = WrapAdd(L, R);
                return true;
            case JXOP_Sub:
                Out = WrapSub(L, R);
                return true;
            case JXOP_Mul:
                Out = WrapMul(L, R);
                return true;
            case JXOP_Div:
                if (R == 0)
                    return Fail(TEXT("division by zero (%d / 0)"), L);
                Out = (L == INT32_MIN && R == -1) ? INT32_MIN : L / R;
                return true;
            case JXOP_Mod:
                if (R == 0)
                    return Fail(TEXT("remainder by zero (%d %% 0)"), L);
                Out = (R == -1) ? 0 : L % R;
                return true;
            case JXOP_Shl:
                Out = WrapShl(L, R);
                return true;
            case JXOP_Shr:
                Out = Shr(L, R);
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
        ScriptDebug_Write(Script_FormatNarrow(Format, Values, N, Source, PrintFormatChars, PrintfChars));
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
                return Unary([](int32 A) { return WrapSub(0, A); });
            case JXOP_Complement:
                return Unary([](int32 A) { return ~A; });
            case JXOP_PushConst:
                return Push(I.Operand);
            case JXOP_PushHigh:
                return Push(I.High());
            case JXOP_PushVar:
                return Var(I.Operand, V) && Push(*V);
            case JXOP_PreInc:
                return Var(I.Operand, V) && Push(*V = WrapAdd(*V, 1));
            case JXOP_PreDec:
                return Var(I.Operand, V) && Push(*V = WrapSub(*V, 1));
            case JXOP_PostInc:
                if (!Var(I.Operand, V) || !Push(*V))
                    return false;
                *V = WrapAdd(*V, 1);
                return true;
            case JXOP_PostDec:
                if (!Var(I.Operand, V) || !Push(*V))
                    return false;
                *V = WrapSub(*V, 1);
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
                static constexpr uint8 Ops[] = {JXOP_Add, JXOP_Sub, JXOP_Mul,    JXOP_Div,   JXOP_Mod,
                                                JXOP_Shl, JXOP_Shr, JXOP_BitAnd, JXOP_BitOr, JXOP_BitXor};
                if (!Var(I.Operand, V) || !Top(T))
                    return false;
                return Arith(Ops[I.Opcode - JXOP_AddStore], *V, *T, *V);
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

void FJxScriptVM::Init()
{
    Program = FJxProgramView();
    HaltFlag = 0;
    Pc = 0;
    Sp = -1;
    ArgumentBase = 0;
    FrameBase = JX_START_FRAME_BASE;
    ArrayTop = JX_ARRAY_STORE;
    LastFetched = -1;
    std::fill(std::begin(ArrayStore), std::end(ArrayStore), 0);
    std::fill(std::begin(Variables), std::end(Variables), 0);
}

void FJxScriptVM::Attach(const UQuorBattleScript* Script)
{
    AttachProgram(Script ? Script->GetProgram() : FJxProgramView());
}

void FJxScriptVM::AttachProgram(const FJxProgramView& InProgram)
{
    Program = InProgram;
    LastFetched = -1;
}

void FJxScriptVM::Reset()
{
    for (JxCell& Cell : Stack)
        Cell.Value = int32(0xCDCDCDCDu);
    Pc = 0;
    Sp = -1;
    ArgumentBase = 0;
}

int32 FJxScriptVM::PushCheck()
{
    if (Sp + 1 < 0 || Sp + 1 >= JX_STACK_CELLS)
    {
        DumpCallStack();
        ScriptCheck(this, TEXT("stack overflow (%d cells)"), JX_STACK_CELLS);
        return 1;
    }
    ++Sp;
    return 0;
}

bool FJxScriptVM::Push(int32 Value)
{
    if (PushCheck())
        return false;
    Stack[Sp] = JxCell{JXCELL_Value, 0, 0, Value};
    return true;
}

int32 FJxScriptVM::Pop()
{
    return Sp >= 0 ? Stack[Sp--].Value : 0;
}

int32 FJxScriptVM::PopCheck()
{
    if (Sp <= 0)
        return 1;
    --Sp;
    return 0;
}

int32 FJxScriptVM::AllocArray(int32 Count, int32 InitialValue)
{
    if (Count < 0 || Count > ArrayTop)
    {
        ScriptCheck(this, TEXT("an array of %d elements does not fit the array store (%d free)"), Count,
                    ArrayTop);
        return 0;
    }
    ArrayTop -= Count;
    std::fill(ArrayStore + ArrayTop, ArrayStore + ArrayTop + Count, InitialValue);
    return int32((uint32(Count) << 16) | uint32(ArrayTop));
}

int32 FJxScriptVM::FindFunction(const TCHAR* Name) const
{
    if (!Name)
        return -1;
    for (int32 I = 0; I < Program.FunctionCount; ++I)
        if (appStricmp(*Program.Functions[I].Name, Name) == 0)
            return Program.Functions[I].Entry;
    return -1;
}

int32 FJxScriptVM::GetArgCount(const TCHAR* Name) const
{
    const int32 Entry = FindFunction(Name);
    if (Entry < 0 || Entry >= Program.InstructionCount)
        return -1;
    return Program.Instructions[Entry].High();
}

const JxFunctionRecord* FJxScriptVM::FindRecordByEntry(int32 Entry) const
{
    const int32 Index = FindRecordIndexByEntry(Entry);
    return Index >= 0 ? &Program.Functions[Index] : nullptr;
}

int32 FJxScriptVM::FindRecordIndexByEntry(int32 Entry) const
{
    for (int32 I = 0; I < Program.FunctionCount; ++I)
        if (Program.Functions[I].Entry == Entry)
            return I;
    return -1;
}

int32 FJxScriptVM::PrepareCall(const TCHAR* Name, int32 ArgCount)
{
    const int32 Entry = FindFunction(Name);
    if (Entry < 0 || Entry >= Program.InstructionCount || GetArgCount(Name) != ArgCount)
        return -1;
    Reset();
    return Entry;
}

int32 FJxScriptVM::RunFunction(int32 Entry)
{
    HaltFlag = 0;
    if (PushCheck())
        return -1;
    const int32 Record = FindRecordIndexByEntry(Entry);
    Stack[Sp] =
        JxCell{JXCELL_NativeCall, 0, Record >= 0 && Record < NoRecord ? uint16(Record) : NoRecord, -1};
    Pc = Entry;
    Run();
    if (HaltFlag || Sp < 0)
        return -1;
    return Pop();
}

void FJxScriptVM::Run()
{
    FJxInterpreter Interpreter{*this};
    HaltFlag = 0;
    for (;;)
    {
        if (HaltFlag)
        {
            Sp = -1;
            return;
        }
        if (Pc < 0 || Pc >= Program.InstructionCount)
        {
            ScriptCheck(this, TEXT("pc %d is outside the program (%d instructions)"), Pc,
                        Program.InstructionCount);
            continue;
        }
        LastFetched = Pc;
        const JxInstruction I = Program.Instructions[Pc++];
        bool Ended = false;
        if (!Interpreter.Step(I, Ended))
        {
            // A reported error empties the stack as the halt does; a missing
            // operand stops the run with the stack as it is.
            if (HaltFlag)
                Sp = -1;
            HaltFlag = 1;
            return;
        }
        if (Ended)
            return;
    }
}

int32 FJxScriptVM::CallByName(const TCHAR* Name, int32 Count, const int32* Values)
{
    const int32 Entry = PrepareCall(Name, Count);
    if (Entry < 0)
        return -1;
    for (int32 I = 0; I < Count; ++I)
        if (!Push(Values[I]))
            return -1;
    return RunFunction(Entry);
}

int32 FJxScriptVM::CallByNameV(const TCHAR* Name, int32 Count, va_list Values)
{
    const int32 Entry = PrepareCall(Name, Count);
    if (Entry < 0)
        return -1;
    for (int32 I = 0; I < Count; ++I)
        if (!Push(va_arg(Values, int)))
            return -1;
    return RunFunction(Entry);
}

FString FJxScriptVM::GetSourceFile(int32 FileIndex) const
{
    if (FileIndex < 0 || FileIndex >= Program.StringCount || !Program.Strings)
        return FString();
    return Program.Strings[FileIndex];
}

void FJxScriptVM::Printf(FJxScriptVM* Instance, int32 /*Level*/, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Text = FString::VPrintf(Format, Args);
    va_end(Args);
    if (Text.Len() > PrintfChars)
        Text = Text.Left(PrintfChars);
    if (!Instance)
        ScriptDebug_Write(Text);
}

void FJxScriptVM::ScriptCheck(FJxScriptVM* Instance, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Message = FString::VPrintf(Format, Args);
    va_end(Args);
    if (Message.Len() > CheckChars)
        Message = Message.Left(CheckChars);

    FString File;
    int32 Line = 0;
    if (Instance && Instance->LastFetched >= 0 && Instance->LastFetched < Instance->Program.InstructionCount)
    {
        const JxInstruction& I = Instance->Program.Instructions[Instance->LastFetched];
        File = Instance->GetSourceFile(I.File);
        Line = I.Line;
    }
    static const FString Rule(std::u16string(63, u'S'));
    ScriptDebug_Write(
        FString::Printf(TEXT("%s\n         SCRIPT CHECK   jxfile=%s : line=%d\n\t\t\tmsg : %s\n%s\n"), *Rule,
                        *File, Line, *Message, *Rule));
    if (Instance)
        Instance->HaltFlag = 1;
}

void FJxScriptVM::DumpCallStack() const
{
    if (Sp < 0)
        return;
    FString Text = TEXT("DumpCallStack\n");
    for (int32 Cell = std::min(Sp, JX_STACK_CELLS - 1); Cell >= 0; --Cell)
    {
        const JxCell& C = Stack[Cell];
        int32 ArgCount = 0;
        switch (C.Kind)
        {
            case JXCELL_NativeCall:
            {
                const bool Known = C.Index < Program.FunctionCount;
                Text += FString::Printf(TEXT("sf=%s"), Known ? *Program.Functions[C.Index].Name : TEXT(""));
                if (Known)
                {
                    const int32 Entry = Program.Functions[C.Index].Entry;
                    if (Entry >= 0 && Entry < Program.InstructionCount)
                        ArgCount = Program.Instructions[Entry].High();
                }
                break;
            }
            case JXCELL_ScriptCall:
            {
                const JxFunctionRecord* Record = nullptr;
                if (C.Value >= 1 && C.Value <= Program.InstructionCount)
                {
                    const int32 Entry = Program.Instructions[C.Value - 1].Operand;
                    Record = FindRecordByEntry(Entry);
                    if (Entry >= 0 && Entry < Program.InstructionCount)
                        ArgCount = Program.Instructions[Entry].High();
                }
                Text += FString::Printf(TEXT("uf=%s"), Record ? *Record->Name : TEXT(""));
                break;
            }
            case JXCELL_BuiltinCall:
            {
                const BuiltinEntry* Entry = GetBuiltin(C.Index);
                Text += FString::Printf(TEXT("pf=%hs"), Entry ? Entry->Name : "");
                ArgCount = Entry ? std::max(Entry->ArgCount, 0) : 0;
                break;
            }
            default:
                continue;
        }
        for (int32 K = std::max(0, Cell - ArgCount); K < Cell; ++K)
            Text += FString::Printf(TEXT("  %d"), Stack[K].Value);
        Text += TEXT("\n");
    }
    ScriptDebug_Write(Text);
}

int32 Jx_CallTemporaryArray(const TCHAR* Name, int32 Count, const int32* Values)
{
    if (!GQuorBattleScript)
        return -1;
    auto Vm = std::make_unique<FJxScriptVM>();
    Vm->Init();
    Vm->Attach(GQuorBattleScript);
    return Vm->CallByName(Name, Count, Values);
}
