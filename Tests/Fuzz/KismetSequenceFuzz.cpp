// A level's Kismet sequence from its text form: every sequence read is set
// up, every event fired and every interp action played for a few frames, as
// a loaded level runs them.
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Interp.h"
#include "Tests/Fuzz/Support/FuzzClasses.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready =
        (Fuzz_QuietLog(), Fuzz_ScratchTree(), appRegisterEngineClasses(), Fuzz_InitClasses(), true);
    (void)Ready;

    UPackage* Outer = CreatePackage(TEXT("FuzzKismetInput"));
    TArray<UObject*> Objects;
    Fuzz_ImportText(Data, Size, Outer, Objects);
    for (UObject* Obj : Objects)
    {
        USequence* Seq = Cast<USequence>(Obj);
        if (!Seq)
            continue;
        Seq->InitializeSequence();
        TArray<USequenceObject*> Ops;
        Seq->FindSeqObjectsByClass(USequenceOp::StaticClass(), Ops);
        for (USequenceObject* Op : Ops)
        {
            if (USequenceEvent* Event = Cast<USequenceEvent>(Op))
                Event->CheckActivate(nullptr, nullptr);
            else if (USeqAct_Interp* Interp = Cast<USeqAct_Interp>(Op))
                Interp->ActivateInput(0);
        }
        for (int32 Frame = 0; Frame < 4; ++Frame)
            Seq->UpdateOp(1.0f / 60.0f);
        for (USequenceObject* Op : Ops)
            if (USeqAct_Interp* Interp = Cast<USeqAct_Interp>(Op))
                Interp->TermInterp();
    }
    Outer->MarkPendingKill();
    Fuzz_CollectObjects();
    return 0;
}
