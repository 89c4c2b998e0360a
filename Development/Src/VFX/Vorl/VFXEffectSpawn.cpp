/*
 * Loads effects, timelines and sound cues by name and puts them into the world. The spawners for
 * menu, cursor and turn icon effects build a name, load its template and end in SpawnEffect, which
 * creates the component, places it and attaches it to a bone, an actor or the global effect actor.
 * Timelines go from their loader to FVFXVorlManager instead. A missing asset comes back as null
 * from the loaders and is passed on as null by the spawners, so callers must check the result.
 */
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundCue.h"

namespace
{
// Component flag of a spawned effect.
constexpr uint32 SpawnedEffectFlag = 0x20000;
constexpr uint32 ComponentFlagOwnerPlaced = 0x04;

// A pawn answers with its body mesh and a skeletal mesh actor with its component. Other actors
// give null, and SpawnEffect then leaves a bone effect unattached.
USkeletalMeshComponent* GetOwnerMesh(AActor* Owner)
{
    if (auto* Pawn = Cast<AQuorPawnBase>(Owner))
        return Pawn->GetBodyMesh();
    if (auto* MeshActor = Cast<ASkeletalMeshActor>(Owner))
        return MeshActor->SkeletalMeshComponent;
    return nullptr;
}

// Actor must not be null. A pawn's own height goes before its collision component; an actor
// without a cylinder counts as 0 high.
float GetCollisionHeight(const AActor* Actor)
{
    if (const auto* Pawn = Cast<AQuorPawnBase>(Actor))
        return Pawn->CollisionHeight;
    const auto* Cylinder = Cast<UCylinderComponent>(Actor->CollisionComponent);
    return Cylinder ? Cylinder->CollisionHeight : 0.0f;
}

// Loads if needed and starts the effect at once. A failed load needs no check here, since
// SpawnEffect answers null for a null template.
UParticleSystemComponent* SpawnNamedEffect(const FString& Name, AActor* Owner, FName Bone,
                                           const FVector& Location, const FRotator& Rotation)
{
    return SpawnEffect(LoadParticleSystem(Name, false), Owner, Bone, Location, Rotation, 0, true);
}
} // namespace

// Sets the listed fields to zero or no name; the others keep the defaults of FVorlPlayParam.
FVorlPlayParam MakeZeroedPlayParam()
{
    FVorlPlayParam P;
    P.SeqIdx = P.ActionIdx = P.ArtsSkillId = 0;
    P.HitMask = 0;
    P.CasterEquipSlot = P.TargetEquipSlot = 0;
    P.HitLevel = P.LastAttackIdx = P.HideRadius = 0;
    P.ResidentRequestSerial = P.RegistryId = 0;
    P.BoneName = NAME_None;
    P.vfxReaction = 0;
    return P;
}

UVFXParticleSystem* LoadParticleSystem(const FString& Path, bool bNoLoad)
{
    return FindOrLoadResident<UVFXParticleSystem>(Path, 0, bNoLoad);
}

UVFXVorl* LoadVorl(const FString& Path, bool bNoLoad)
{
    UVFXVorl* Vorl = FindOrLoadResident<UVFXVorl>(Path, 0, bNoLoad);
    // The asset remembers the path it was last asked for by, so a later load under another path
    // replaces LoadName.
    if (Vorl)
        Vorl->LoadName = Path;
    return Vorl;
}

UVFXVorl* LoadVorlChecked(const FString& Path, bool bNoLoad)
{
    // The text "-1" stands for no timeline, just as an empty path does, and neither reaches the
    // loader.
    if (Path.IsEmpty() || Path.Equals(TEXT("-1"), ESearchCase::IgnoreCase))
        return nullptr;
    return LoadVorl(Path, bNoLoad);
}

// "Pkg" and "Obj" become "Pkg.Obj". The check for "-1" is not made on this way.
UVFXVorl* LoadVorlByParts(const FString& Package, const FString& Object, bool bNoLoad)
{
    return LoadVorl(FString::Printf(TEXT("%s.%s"), *Package, *Object), bNoLoad);
}

USoundCue* LoadTimelineSoundCue(const FString& Path, bool bNoLoad)
{
    return FindOrLoadResident<USoundCue>(Path, 0, bNoLoad);
}

// A non-null result does not prove that the effect plays or is attached: a missing mesh or bone
// still returns the component. Bone counts only together with an Owner; without one it is ignored.
UParticleSystemComponent* SpawnEffect(UVFXParticleSystem* Template, AActor* Owner, FName Bone,
                                      const FVector& Location, const FRotator& Rotation, int32 /*SortBias*/,
                                      bool bActivate)
{
    if (!Template)
        return nullptr;
    UParticleSystemComponent* Component =
        GetVFXHookOrDefaults().CreateParticleSystemComponent(nullptr, GetTransientPackage(), NAME_None);
    if (!Component)
        return nullptr;
    // Placement is set before the template, so that it is already there when the template is
    // applied.
    Component->Translation = Location;
    Component->Rotation = Rotation;
    Component->SetFlags(RF_Transient);
    Component->ComponentFlags |= SpawnedEffectFlag;
    // Only an asked-for activation starts it.
    Component->bAutoActivate = false;

    if (AActor* Placed = Component->GetOwner())
    {
        // The emitters start where asked, not where the owner stands.
        const FVector SavedLocation = Placed->Location;
        // The owner is moved to the effect's place just for SetTemplate and put back right after,
        // so nothing that needs the owner's true position may come between.
        const FRotator SavedRotation = Placed->Rotation;
        Placed->Location = Location;
        Placed->Rotation = Rotation;
        Component->SetTemplate(Template);
        Placed->Location = SavedLocation;
        Placed->Rotation = SavedRotation;
        Component->ComponentFlags &= ~ComponentFlagOwnerPlaced;
    }
    else
    {
        Component->SetTemplate(Template);
    }
    // Activation comes before attaching, which is why the missing bone case below has to stop the
    // component again.
    if (bActivate)
        Component->ActivateSystem();

    if (Owner && Bone != NAME_None)
    {
        USkeletalMeshComponent* Mesh = GetOwnerMesh(Owner);
        if (!Mesh)
            return Component;
        // A mesh component without a mesh asset is treated like a missing bone. The warning names
        // the pawn, the bone and the cancelled effect.
        if (!Mesh->SkeletalMesh || Mesh->SkeletalMesh->MatchRefBone(Bone) == INDEX_NONE)
        {
            GLog->Log(NAME_Warning,
                      FString::Printf(TEXT("VFX WARNING:\nPawn: %s で骨が見つからない。\n骨名：%s "
                                           "エフェクトキャンセル：%s\n"),
                                      *Owner->GetName(), *Bone.ToString(), *Template->GetName()));
            // Unattached, it would play at the world origin: keep it stopped.
            Component->DeactivateSystem();
            return Component;
        }
        // The scale is reset, and Location and Rotation are handed over as an offset in the bone's
        // space, not as a world position.
        Component->Scale3D = FVector(1.0f, 1.0f, 1.0f);
        Mesh->AttachComponent(Component, Bone, FRotationTranslationMatrix(Rotation, Location));
    }
    else if (Owner)
    {
        Owner->AttachComponent(Component);
    }
    else if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
    {
        // The world ticks and draws it with the global effect actor; its
        // user places it.
        Component->bKeepsOwnPlacement = true;
        Global->AttachComponent(Component);
    }
    else
    {
        Component->Attach(nullptr, nullptr, FMatrix());
    }
    return Component;
}

// Leaves the effect stopped. As automatic activation is off too, the caller has to activate it.
UParticleSystemComponent* SpawnEffectAt(UVFXParticleSystem* Template, const FVector& Location,
                                        const FRotator& Rotation)
{
    return SpawnEffect(Template, nullptr, NAME_None, Location, Rotation, 0, false);
}

// Needs a world, and returns an actor of its own where SpawnEffect returns a component.
AEmitter* SpawnEmitterActor(UVFXParticleSystem* Template, const FVector& Location, const FRotator& Rotation)
{
    if (!Template || !GWorld)
        return nullptr;
    auto* Emitter =
        Cast<AEmitter>(GWorld->SpawnActor(AVFXEmitter::StaticClass(), NAME_None, Location, Rotation));
    if (Emitter)
        Emitter->SetTemplate(Template, true);
    return Emitter;
}

// Player controller 0 is passed along when there is a world, else null. Clearing AC_AutoDestroy
// keeps the component alive after the sound has finished, so whoever asked for it has to let it
// go.
UAudioComponent* CreateSoundComponent(USoundCue* Cue, const FVector& Location)
{
    AActor* Listener = GWorld ? GWorld->GetPlayerController(0) : nullptr;
    UAudioComponent* Component = CreateAudioComponent(Cue, Listener, true, true, &Location);
    if (Component)
        Component->AudioFlags &= ~AC_AutoDestroy;
    return Component;
}

// 7 gives "EF_MENU_0001.EF_SYS_00007". The width is a minimum, so a number of six digits is
// printed in full.
FString MakeSystemEffectName(int32 N)
{
    return FString::Printf(TEXT("EF_MENU_0001.EF_SYS_%05d"), N);
}

FString MakeBattleMenuEffectName(int32 N)
{
    return FString::Printf(TEXT("EF_MENU_0002.EF_BTL_%05d"), N);
}

FString MakeCursorEffectName(int32 N)
{
    return FString::Printf(TEXT("EF_MN_BTL_00.CURSOR01_%02d"), N);
}

// The number picks the object within one package: 4 gives "EF_EV0015_00.EV_0015_04".
FString MakeEventVorlName(int32 N)
{
    return FString::Printf(TEXT("EF_EV0015_00.EV_0015_%02d"), N);
}

// Here the number picks the package and the object name stays the same: 12 gives
// "MV_00_00_012.MOVIE_000000".
FString MakeMovieVorlName(int32 N)
{
    return FString::Printf(TEXT("MV_00_00_%03d.MOVIE_000000"), N);
}

UParticleSystemComponent* SpawnSystemEffect(int32 N, AActor* Owner, FName Bone, const FVector& Location,
                                            const FRotator& Rotation)
{
    return SpawnNamedEffect(MakeSystemEffectName(N), Owner, Bone, Location, Rotation);
}

// Without an owner the effect starts at the origin, and the caller moves it where it belongs.
UParticleSystemComponent* SpawnSystemEffectAt(int32 N)
{
    return SpawnNamedEffect(MakeSystemEffectName(N), nullptr, NAME_None, FVector(), FRotator());
}

UParticleSystemComponent* SpawnBattleMenuEffect(int32 N)
{
    return SpawnNamedEffect(MakeBattleMenuEffectName(N), nullptr, NAME_None, FVector(), FRotator());
}

// Without an Actor the Offset is ignored and the effect starts at the origin with no bone.
UParticleSystemComponent* SpawnCursorEffect(AActor* Actor, int32 N, int32 UserValue, const FVector* Offset)
{
    UVFXParticleSystem* Template = LoadParticleSystem(MakeCursorEffectName(N), false);
    if (!Template)
        return nullptr;
    FVector Place;
    FName Bone = NAME_None;
    if (Actor)
    {
        // The lift runs along negative Y in the space of the bone "plan_trans". A collision height
        // of 40 gives 88, so the place is (0, -88, 0), or (5, -78, 0) with an offset of (5, 10,
        // 0).
        const float Height = GetCollisionHeight(Actor) * 2.2f;
        Place = Offset ? FVector(Offset->X, Offset->Y - Height, Offset->Z) : FVector(0.0f, -Height, 0.0f);
        Bone = FName(TEXT("plan_trans"));
    }
    UParticleSystemComponent* Component = SpawnEffect(Template, Actor, Bone, Place, FRotator(), 0, true);
    // Set after the spawn, as the value belongs to the component and not to the shared template.
    if (Component)
        SetComponentDisplayValue(*Component, UserValue);
    return Component;
}

UParticleSystemComponent* SpawnTurnIcon(bool bSecond)
{
    return SpawnNamedEffect(bSecond ? FString(TEXT("EF_MENU_0001.qj_btl_icn_001_02"))
                                    : FString(TEXT("EF_MENU_0001.qj_btl_icn_001_01")),
                            nullptr, NAME_None, FVector(), FRotator());
}

// The caller's Request is passed on as it is, while PlayMovieVorl below starts from zeroed
// parameters.
UVFXVorlComponent* PlayEventVorl(int32 N, const FVorlPlayParam& Request)
{
    UVFXVorl* Asset = LoadVorlChecked(MakeEventVorlName(N), false);
    return Asset ? FVFXVorlManager::SpawnVorlComponent(Asset, Request) : nullptr;
}

UVFXVorlComponent* PlayMovieVorl(int32 N)
{
    UVFXVorl* Asset = LoadVorlChecked(MakeMovieVorlName(N), false);
    return Asset ? FVFXVorlManager::SpawnVorlComponent(Asset, MakeZeroedPlayParam()) : nullptr;
}
