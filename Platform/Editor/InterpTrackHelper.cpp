#include "Platform/Editor/InterpTrackHelper.h"

#include "Platform/Engine/Interp.h"

IMPLEMENT_CLASS(UInterpTrackHelper)

FInterpEditorContext* GInterpEditorContext = nullptr;

UInterpGroupInst* FindFirstGroupInstOf(USeqAct_Interp* Interp, UInterpGroup* Group)
{
    if (!Interp || !Group)
        return nullptr;
    for (UInterpGroupInst* Inst : Interp->GroupInst)
        if (Inst && Inst->Group == Group)
            return Inst;
    return nullptr;
}

AActor* UInterpTrackHelper::GetGroupActor() const
{
    if (!GInterpEditorContext)
        return nullptr;
    UInterpGroupInst* Inst =
        FindFirstGroupInstOf(GInterpEditorContext->Interp, GInterpEditorContext->ActiveGroup);
    return Inst ? Inst->GetGroupActor() : nullptr;
}

UInterpTrackHelper* FindInterpTrackHelper(const UInterpTrack* Track)
{
    if (!Track)
        return nullptr;
    FString Path = Track->GetEdHelperClassName();
    // "UnrealEd" is the editor package: the class is found by its own name.
    const int32 Dot = Path.InStr(TEXT("."));
    if (Dot >= 0)
        Path = Path.Mid(Dot + 1);
    if (Path.IsEmpty())
        return nullptr;
    UClass* Class = FindClass(Path);
    if (!Class || !Class->IsChildOf(UInterpTrackHelper::StaticClass()))
        return nullptr;
    return static_cast<UInterpTrackHelper*>(Class->GetDefaultObject());
}
