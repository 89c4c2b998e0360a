// Speed of the built-in call and of the script machine's dispatch.
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
int32 Halves(int32 Low, int32 High)
{
    return int32(uint32(uint16(Low)) | (uint32(uint16(High)) << 16));
}

// loop(n) { s = 0; i = 0; while (i < n) { s += [_Prog_Test(i) or i]; i++ } return s }
// Answers the program; BodyInstructions is what one pass of the loop runs.
struct FLoopProgram
{
    TArray<JxInstruction> Code;
    TArray<FString> Files{FString(TEXT("bench.jx"))};
    TArray<JxFunctionRecord> Functions{JxFunctionRecord{0, FString(TEXT("loop"))}};
    int32 BodyInstructions = 0;

    explicit FLoopProgram(bool bCallBuiltin)
    {
        auto Add = [this](uint8 Op, int32 Operand = 0)
        {
            Code.push_back(JxInstruction{Op, 0, uint16(Code.size() + 1), Operand});
            return int32(Code.size()) - 1;
        };
        Add(JXOP_Enter, Halves(3, 1));
        Add(JXOP_LoadArg, Halves(2, 1));
        Add(JXOP_PushConst, 0);
        Add(JXOP_Store, 0);
        Add(JXOP_Store, 1);
        Add(JXOP_Pop);
        const int32 Top = int32(Code.size());
        Add(JXOP_PushVar, 1);
        Add(JXOP_PushVar, 2);
        Add(JXOP_Lt);
        const int32 Exit = Add(JXOP_JumpIfZero);
        Add(JXOP_PushVar, 1);
        if (bCallBuiltin)
            Add(JXOP_CallBuiltin, Halves(int32(EBuiltin::_Prog_Test), 1));
        Add(JXOP_AddStore, 0);
        Add(JXOP_Pop);
        Add(JXOP_PostInc, 1);
        Add(JXOP_Pop);
        Add(JXOP_Jump, Top);
        BodyInstructions = int32(Code.size()) - Top;
        Code[size_t(Exit)].Operand = int32(Code.size());
        Add(JXOP_PushVar, 0);
        Add(JXOP_Return, int32(3u | (1u << 16) | (1u << 24)));
    }

    FJxProgramView View() const
    {
        FJxProgramView V;
        V.Instructions = Code.data();
        V.InstructionCount = int32(Code.size());
        V.Strings = Files.data();
        V.StringCount = int32(Files.size());
        V.Functions = Functions.data();
        V.FunctionCount = int32(Functions.size());
        return V;
    }
};

void BM_BattleCallBuiltin(benchmark::State& State)
{
    int32 I = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(Battle_CallBuiltin(_Prog_Test, 1, ++I));
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_BattleCallBuiltin);

void BM_BattleCallBuiltinFourValues(benchmark::State& State)
{
    int32 I = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(Battle_CallBuiltin(_Prog_Warning, 4, 1, "unused %d", ++I, 2));
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_BattleCallBuiltinFourValues);

// Items are instructions: the items-per-second figure is the dispatch rate.
void BM_VmLoop(benchmark::State& State)
{
    const bool bCallBuiltin = State.range(1) != 0;
    const FLoopProgram Program(bCallBuiltin);
    auto Vm = std::make_unique<FJxScriptVM>();
    Vm->Init();
    Vm->AttachProgram(Program.View());
    const int32 Passes = int32(State.range(0));
    for (auto _ : State)
        benchmark::DoNotOptimize(Vm->CallByNameN(TEXT("loop"), 1, Passes));
    State.SetItemsProcessed(State.iterations() * int64(Passes) * Program.BodyInstructions);
}
BENCHMARK(BM_VmLoop)->Args({10000, 0})->Args({10000, 1});
} // namespace
