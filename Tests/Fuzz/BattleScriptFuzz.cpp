// Battle scripts from bytes: the asset's reader (declared counts, then the
// arrays), then every function it names run on the script machine with its
// own number of arguments. Each run is capped by the machine's instruction
// budget; the machine's reports must stay bounded.
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Platform/Core/Archive.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Fuzz/Support/FuzzSheetSet.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

namespace
{
constexpr int64 RunBudget = 200'000; // instructions per call
constexpr size_t MaxReportChars = 8u << 20;
constexpr int32 MaxCalls = 16;

size_t ReportChars = 0;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static FJxScriptVM* Vm = []
    {
        Fuzz_QuietLog();
        Fuzz_InstallSheetSet();
        ScriptDebug_SetSink([](const FString& Text) { ReportChars += size_t(Text.Len()); });
        FJxScriptVM* Machine = new FJxScriptVM;
        Machine->SetInstructionBudget(RunBudget);
        return Machine;
    }();
    static UQuorBattleScript* Script = []
    {
        UQuorBattleScript* S = ConstructObject<UQuorBattleScript>(GetTransientPackage());
        S->AddToRoot();
        return S;
    }();

    FMemoryReader Reader(Data, int64(Size));
    Script->SetProgram({}, {}, {}, {}, {});
    Script->Serialize(Reader);
    if (Reader.IsError())
        return 0;

    ReportChars = 0;
    Vm->Init();
    Vm->Attach(Script);
    for (int32 F = 0; F < int32(Script->Functions.size()) && F < MaxCalls; ++F)
    {
        const FString& Name = Script->Functions[F].Name;
        const int32 Count = Vm->GetArgCount(*Name);
        if (Count < 0 || Count > 64)
            continue;
        const int32 Entry = Vm->PrepareCall(*Name, Count);
        if (Entry < 0)
            continue;
        bool bPushed = true;
        for (int32 I = 0; I < Count && bPushed; ++I)
            bPushed = Vm->Push(I + 1);
        if (!bPushed)
            continue;
        Vm->RunFunction(Entry);
    }
    Vm->Attach(nullptr);
    FUZZ_CHECK(ReportChars <= MaxReportChars, "the script machine wrote over 8 M characters of reports");
    return 0;
}
