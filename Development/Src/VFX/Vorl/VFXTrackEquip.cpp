/*
 * Plays animations on a pawn's weapon-slot mesh, drives a unit's global animation rate from a
 * curve, and swaps a mesh into a weapon slot until the track stops. The two slot tracks reach
 * their mesh through _SlotMesh, which sets up the pawn's slot table first. The slot animation
 * advances by its own mesh's GlobalAnimRateScale, the same field that the rate track writes on the
 * mesh of its unit. The swap records the old state on its instance at start, and stop uses that
 * record and then clears it, so the two calls belong together.
 */
#include "Development/Src/VFX/Vorl/VFXTrackEquip.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXTrackAnimEquip)
IMPLEMENT_CLASS(UVFXTrackInstanceAnimEquip)
IMPLEMENT_CLASS(UVFXTrackAnimRate)
IMPLEMENT_CLASS(UVFXTrackInstanceAnimRate)
IMPLEMENT_CLASS(UVFXTrackEquip)
IMPLEMENT_CLASS(UVFXTrackInstanceEquip)

namespace
{
// The instance's pawn while it is not in ragdoll.
AQuorPawnBase* _EquipPawn(const UVFXTrackInstanceAnimEquip* Inst)
{
    // Gives null while BATTLESTATE_MoveLocked is set, so start and update leave the slot mesh
    // alone in that state.
    AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Inst->Unit);
    return Pawn && !(Pawn->BattleStateBits & BATTLESTATE_MoveLocked) ? Pawn : nullptr;
}

// The mesh component of an equipment slot, the slot table made first.
USkeletalMeshComponent* _SlotMesh(AQuorPawnBase* Pawn, int32 Slot)
{
    InitPawnWeaponSlots(Pawn);
    // A slot outside the table gives null: with four slots, 0 to 3 pass and 4 doesn't. The stored
    // Mesh can be null as well, so callers test the result.
    if (Slot < 0 || size_t(Slot) >= Pawn->WeaponSlots.size())
        return nullptr;
    return Pawn->WeaponSlots[size_t(Slot)].Mesh;
}

UAnimSequence* _FindSequence(const UVFXVorlComponent* Component, FName Name)
{
    return Component ? Component->FindAnimSequence(Name) : nullptr;
}
} // namespace

// ---- Equipment animation ----

void UVFXTrackAnimEquip::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipAnimUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipSlot, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipAnimName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipAnimFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipBlendInTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipBlendOutTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimEquip, EquipSubBlendTime, CPF_Edit);
}

void UVFXTrackInstanceAnimEquip::StaticRegisterProperties(UClass*)
{
    // Run-time state of one playing instance, hence transient and not editable.
    VDK_PROPERTY(UVFXTrackInstanceAnimEquip, Unit, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceAnimEquip, AnimName, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceAnimEquip, PlayTime, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackAnimEquip::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceAnimEquip>(this, Outer);
}

void UVFXTrackAnimEquip::ResetInstance(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceAnimEquip>(Instance);
    // The unit is cached here and start, update and stop read it from the instance, so reset has
    // to run first. Without an owner the previous value stays.
    if (Inst && Inst->Owner)
        Inst->Unit = Inst->Owner->GetUnit(EquipAnimUnit);
}

void UVFXTrackAnimEquip::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceAnimEquip>(Instance);
    AQuorPawnBase* Pawn = Inst ? _EquipPawn(Inst) : nullptr;
    // A missing instance, pawn or slot mesh all end as a null Mesh, so the one test below covers
    // them.
    USkeletalMeshComponent* Mesh = Pawn ? _SlotMesh(Pawn, EquipSlot) : nullptr;
    if (!Mesh)
        return;
    UAnimSet* Set = nullptr;
    UAnimSequence* Sequence = nullptr;
    // The set is found on the slot mesh, but update, GetDuration and IsFinished ask the owning
    // component for the sequence, so the set is added to the component's AnimSets. Start goes on
    // even when nothing is found.
    if (Inst->Owner && FindAnimInSkeletalComponent(Mesh, EquipAnimName, Set, Sequence))
        AddUnique(Inst->Owner->AnimSets, Set);
    const FVorlBlendNodes Nodes = FindVorlBlendNodes(Mesh);
    if (!Nodes)
        return;
    // Both nodes get the same animation from position 0, so neither side of the sub-blend shows a
    // pose left from an earlier animation.
    for (UAnimNodeSequence* Node : {Nodes.A, Nodes.B})
    {
        Node->SetAnim(EquipAnimName);
        Node->SetPosition(0.0f, false);
        Node->bPlaying = true;
        Node->bLooping = (EquipAnimFlags & EQUIPANIM_Loop) != 0;
    }
    Nodes.Blend->SetBlendAlpha(1.0f, VorlBlendTime(EquipBlendInTime));
    // The sub-blend is first put at 0 with no blend time and then sent to 1. Without the first
    // call a restart would begin where the last run left it, and if that was 1 there would be no
    // fade.
    Nodes.Blend->SetSubBlendAlpha(0.0f, 0.0f);
    Nodes.Blend->SetSubBlendAlpha(1.0f, VorlBlendTime(EquipSubBlendTime));
    Mesh->InitAnimTree();
    // Later lookups of the sequence use this name, and it is recorded only once the blend nodes
    // were found and set up.
    Inst->AnimName = EquipAnimName;
}

void UVFXTrackAnimEquip::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceAnimEquip>(Instance);
    AQuorPawnBase* Pawn = Inst ? _EquipPawn(Inst) : nullptr;
    if (!Pawn)
        return;
    const UAnimSequence* Sequence = _FindSequence(Inst->Owner, Inst->AnimName);
    USkeletalMeshComponent* Mesh = Sequence ? _SlotMesh(Pawn, EquipSlot) : nullptr;
    if (!Mesh)
        return;
    // Advances at the mesh's own rate: a scale of 0.5 and a step of 0.04 add 0.02. The clamp keeps
    // a negative rate from running the time below 0.
    Inst->PlayTime = std::max(0.0f, Inst->PlayTime + Mesh->GlobalAnimRateScale * DeltaSeconds);
    float Applied = Inst->PlayTime;
    // Only the applied copy wraps: with a 2 second sequence, a PlayTime of 5 is applied as 1. The
    // length test keeps a zero length out of the modulo.
    if ((EquipAnimFlags & EQUIPANIM_Loop) && Sequence->SequenceLength > 0.0f)
        Applied = appFmod(Applied, Sequence->SequenceLength);
    if (const FVorlBlendNodes Nodes = FindVorlBlendNodes(Mesh))
        Nodes.B->SetPosition(Applied, false);
}

void UVFXTrackAnimEquip::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceAnimEquip>(Instance);
    AQuorPawnBase* Pawn = Inst ? _EquipPawn(Inst) : nullptr;
    USkeletalMeshComponent* Mesh = Pawn ? _SlotMesh(Pawn, EquipSlot) : nullptr;
    // Only the blend alpha is lowered. The nodes keep their animation, so there is still a pose to
    // fade out from.
    if (const FVorlBlendNodes Nodes = FindVorlBlendNodes(Mesh))
        Nodes.Blend->SetBlendAlpha(0.0f, EquipBlendOutTime);
}

float UVFXTrackAnimEquip::GetDuration(UVFXVorlComponent* Component) const
{
    if (!Component)
        return 0.0f;
    // The cast leaves Live null when no instance has this name or when it belongs to another type
    // of track, and then EquipAnimName is used.
    const auto* Live = Cast<UVFXTrackInstanceAnimEquip>(Component->FindPointInstance(m_strName));
    const UAnimSequence* Sequence = _FindSequence(Component, Live ? Live->AnimName : EquipAnimName);
    return Sequence ? Sequence->SequenceLength : 0.0f;
}

bool UVFXTrackInstanceAnimEquip::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    const auto* EquipTrack = Cast<UVFXTrackAnimEquip>(Track);
    if (!EquipTrack || !(EquipTrack->EquipAnimFlags & EQUIPANIM_Hold))
        return true;
    // A hold lasts while LocalTime is below the length: for a 2 second sequence, 1.5 is unfinished
    // and 2.0 is finished. A sequence that can't be found counts as finished, so a hold can't wait
    // on it forever.
    const UAnimSequence* Sequence = _FindSequence(Owner, AnimName);
    return !(Sequence && Sequence->SequenceLength > LocalTime);
}

// ---- Animation rate ----

void UVFXTrackAnimRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackAnimRate, RateUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimRate, RateCurve, CPF_Edit);
}

void UVFXTrackInstanceAnimRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceAnimRate, CurrentRate, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackAnimRate::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceAnimRate>(this, Outer);
}

namespace
{
// Shared by update and stop, so both pick their mesh by the same rule. The unit is asked for on
// each call and not cached.
USkeletalMeshComponent* _RateMesh(const UVFXTrackAnimRate* Track, const UVFXTrackInstance* Instance)
{
    if (Track->RateUnit == ANIMRATE_NoUnit || !Instance->Owner)
        return nullptr;
    return GetSkeletalComponent(Instance->Owner->GetUnit(Track->RateUnit));
}
} // namespace

void UVFXTrackAnimRate::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    auto* Inst = Cast<UVFXTrackInstanceAnimRate>(Instance);
    if (!Inst)
        return;
    // Stored even when there is no mesh to drive. When there is one, each update overwrites
    // whatever else has set its rate.
    Inst->CurrentRate = RateCurve.Evaluate(Inst->LocalTime - StartTime);
    if (USkeletalMeshComponent* Mesh = _RateMesh(this, Inst))
        Mesh->GlobalAnimRateScale = Inst->CurrentRate;
}

void UVFXTrackAnimRate::OnInstanceStop(UVFXTrackInstance* Instance)
{
    // The rate goes to 1, not to the value from before the track. If two rate tracks share a mesh,
    // the first to stop sets it to 1 until the other one next updates.
    if (USkeletalMeshComponent* Mesh = Instance ? _RateMesh(this, Instance) : nullptr)
        Mesh->GlobalAnimRateScale = 1.0f;
}

// ---- Equipment ----

void UVFXTrackEquip::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackEquip, EquipUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEquip, EquipSlot, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEquip, EquipMesh, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEquip, EquipAnimTree, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEquip, EquipAnimSets, CPF_Edit);
    VDK_PROPERTY(UVFXTrackEquip, EquipFlags, CPF_Edit);
}

void UVFXTrackInstanceEquip::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceEquip, SavedMesh, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceEquip, SavedTree, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceEquip, AddedSets, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackEquip::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceEquip>(this, Outer);
}

void UVFXTrackEquip::ResetInstance(UVFXTrackInstance* Instance)
{
    if (auto* Inst = Cast<UVFXTrackInstanceEquip>(Instance))
    {
        Inst->SavedMesh = nullptr;
        Inst->SavedTree = nullptr;
        // Swapping with an empty array also releases the storage, which clear() would keep.
        TArray<UAnimSet*>().swap(Inst->AddedSets);
    }
}

namespace
{
// Unlike _EquipPawn, this asks the owner for the unit each time and doesn't look at the battle
// state bits.
AQuorPawnBase* _EquipUnit(const UVFXTrackEquip* Track, const UVFXTrackInstance* Instance)
{
    return Instance && Instance->Owner ? Cast<AQuorPawnBase>(Instance->Owner->GetUnit(Track->EquipUnit))
                                       : nullptr;
}
} // namespace

void UVFXTrackEquip::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceEquip>(Instance);
    AQuorPawnBase* Pawn = Inst ? _EquipUnit(this, Inst) : nullptr;
    if (!Pawn)
        return;
    // Has to be read before AttachUnitWeapon, which can change what the slot holds. If the slot
    // has no mesh component, SavedMesh stays null and stop puts nothing back.
    if (USkeletalMeshComponent* Before = _SlotMesh(Pawn, EquipSlot))
        Inst->SavedMesh = Before->SkeletalMesh;
    // Without a mesh the hand keeps what it holds.
    if (!EquipMesh ||
        !AttachUnitWeapon(Pawn, EquipMesh, (EquipFlags & EQUIP_RightHand) != 0,
                          (EquipFlags & EQUIP_Shield) != 0, (EquipFlags & EQUIP_SecondSocket) != 0, -1, -1))
        return;
    // Fetched again, as the attach can have filled the slot or changed its component.
    USkeletalMeshComponent* Mesh = _SlotMesh(Pawn, EquipSlot);
    if (!Mesh)
        return;
    if (EquipAnimTree)
    {
        // Saved only when the track brings its own tree, so otherwise stop leaves the tree alone.
        Inst->SavedTree = Mesh->AnimTreeTemplate;
        Mesh->SetAnimTreeTemplate(EquipAnimTree);
    }
    // Only sets that were not on the mesh before are recorded. If the mesh has one set and the
    // track brings that one and a second, only the second is recorded, so stop doesn't remove a
    // set the mesh already had.
    for (UAnimSet* Set : EquipAnimSets)
        if (Set && AddUnique(Mesh->AnimSets, Set))
            Inst->AddedSets.push_back(Set);
}

void UVFXTrackEquip::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceEquip>(Instance);
    AQuorPawnBase* Pawn = Inst ? _EquipUnit(this, Inst) : nullptr;
    if (!Pawn)
        return;
    USkeletalMeshComponent* Mesh = _SlotMesh(Pawn, EquipSlot);
    if (Inst->SavedMesh && Mesh)
    {
        Mesh->SetSkeletalMesh(Inst->SavedMesh);
        if (Inst->SavedTree)
            Mesh->SetAnimTreeTemplate(Inst->SavedTree);
        // std::remove moves the remaining sets to the front and erase then cuts off the tail.
        for (UAnimSet* Set : Inst->AddedSets)
            Mesh->AnimSets.erase(std::remove(Mesh->AnimSets.begin(), Mesh->AnimSets.end(), Set),
                                 Mesh->AnimSets.end());
    }
    // Clears the saved state, so a repeated stop finds no SavedMesh and doesn't restore an old
    // mesh over a newer one.
    ResetInstance(Inst);
}
