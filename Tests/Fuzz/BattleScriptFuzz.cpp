// Battle scripts from bytes: the asset's reader (declared counts, then the
// arrays), then every function it names run on the script machine with its
// own number of arguments. A run that does not end within its budget is
// halted; the machine's reports must stay bounded.
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Platform/Core/Archive.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Fuzz/Support/FuzzSheetSet.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// The machine has no step counter of its own: a watchdog asks the run to stop
// (FJxScriptVM::Halt, checked before every instruction) once its time is up.
constexpr auto RunBudget = std::chrono::milliseconds(100);
constexpr size_t MaxReportChars = 8u << 20;
constexpr int32 MaxCalls = 16;

class FRunBudget
{
public:
    explicit FRunBudget(FJxScriptVM& Vm)
        : Watchdog(
              [this, &Vm]
              {
                  std::unique_lock Lock(Mutex);
                  if (!Done.wait_for(Lock, RunBudget, [this] { return bFinished; }))
                      Vm.Halt();
              })
    {
    }
    ~FRunBudget()
    {
        {
            std::lock_guard Lock(Mutex);
            bFinished = true;
        }
        Done.notify_one();
        Watchdog.join();
    }

private:
    std::mutex Mutex;
    std::condition_variable Done;
    bool bFinished = false;
    std::thread Watchdog;
};

size_t ReportChars = 0;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static FJxScriptVM* Vm = []
    {
        Fuzz_QuietLog();
        Fuzz_InstallSheetSet();
        ScriptDebug_SetSink([](const FString& Text) { ReportChars += size_t(Text.Len()); });
        return new FJxScriptVM;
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
        FRunBudget Budget(*Vm);
        Vm->RunFunction(Entry);
    }
    Vm->Attach(nullptr);
    FUZZ_CHECK(ReportChars <= MaxReportChars, "the script machine wrote over 8 M characters of reports");
    return 0;
}
