/*
 * Runs one timeline inside another: the start spawns a child component from the first entry, each
 * update moves it to the place the track instance follows, and the stop ends it. The instance's
 * ChildComponent links these steps. It stays null when the start gives up early, and the update
 * and the stop then do nothing. The instance also lists the child among its referenced objects and
 * holds back its own finish until the child is done.
 */
#include "Development/Src/VFX/Vorl/VFXTrackVorl.h"

#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"

IMPLEMENT_CLASS(UVFXTrackVorl)
IMPLEMENT_CLASS(UVFXTrackInstanceVorl)
IMPLEMENT_STRUCT(FVorlSubVorlEntry)

void FVorlSubVorlEntry::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVorlSubVorlEntry, Vorl, CPF_Edit);
    VDK_PROPERTY(FVorlSubVorlEntry, VorlNameA, CPF_Edit);
    VDK_PROPERTY(FVorlSubVorlEntry, VorlNameB, CPF_Edit);
    VDK_PROPERTY(FVorlSubVorlEntry, EntryFlags, CPF_Edit);
}

void UVFXTrackVorl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackVorl, SubVorls, CPF_Edit);
    VDK_PROPERTY(UVFXTrackVorl, SubVorlFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackVorl, StopTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackVorl, ResolvedVorl, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackVorl::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceVorl>(this, Outer);
}

void UVFXTrackVorl::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Nested = Cast<UVFXTrackInstanceVorl>(Instance);
    if (!Nested || !Nested->Owner)
        return;
    // Cleared before the early returns below, so that a start that spawns nothing leaves no child
    // of an earlier run for the update to move.
    Nested->ChildComponent = nullptr;
    if (SubVorls.empty())
        return;
    FVorlSubVorlEntry& Entry = SubVorls[0];
    UVFXVorlComponent* Owner = Nested->Owner;
    FVorlPlayParam Copy = Owner->GetPlayParam();
    AActor* Pawn = (Entry.EntryFlags & VORLSUB_UseTarget) ? Copy.Target : Copy.Caster;

    UVFXVorl* Asset = Entry.Vorl;
    if (Asset)
    {
        if (const UVFXVorl* Playing = Owner->GetAsset())
            Asset->LoadName = Playing->LoadName;
    }
    else
    {
        // The pawn is needed only on this path, where its Location is read; an entry with a set
        // asset goes on without one.
        if (!Pawn)
            return;
        Asset = Cast<UVFXVorl>(ResolveTrackResource(Entry.VorlNameB, EVorlResourceKind::Vorl, Pawn, Copy,
                                                    Entry.VorlNameA, Pawn->Location));
    }
    ResolvedVorl = Asset;
    if (!Asset || !FVFXVorlManager::GetVFXGlobalActor())
        return;
    // Brings Location and Rotation up to date first, because the spawn takes them as the child's
    // starting place.
    Nested->FollowSources();
    Nested->ChildComponent =
        FVFXVorlManager::SpawnVorlComponent(Asset, Copy, Owner, false, Nested->Location, Nested->Rotation);
}

void UVFXTrackVorl::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Nested = Cast<UVFXTrackInstanceVorl>(Instance);
    UVFXVorlComponent* Child = Nested ? Nested->ChildComponent : nullptr;
    if (!Child)
        return;
    Nested->FollowSources();
    Child->SetTransformAndUpdate(FRotationTranslationMatrix(Nested->Rotation, Nested->Location));
    // Tested on each update: with StopTime 2.0, an update at 1.9 leaves the loops alone, and those
    // at 2.0 and later call ReleaseLoops again each time.
    if ((SubVorlFlags & VORLSUB_StopChildAt) && Nested->LocalTime >= StopTime)
        Child->ReleaseLoops();
}

void UVFXTrackVorl::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Nested = Cast<UVFXTrackInstanceVorl>(Instance);
    if (!Nested || !Nested->ChildComponent)
        return;
    FVFXVorlManager::EndVorl(Nested->ChildComponent);
    Nested->ChildComponent = nullptr;
}

// ---------------------------------------------------------------------------

void UVFXTrackInstanceVorl::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (ChildComponent)
        Out.push_back(ChildComponent);
}

bool UVFXTrackInstanceVorl::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    // Without a child the base's answer alone decides.
    return !ChildComponent || ChildComponent->IsFinished(nullptr);
}
