/*
 * One track drives the global time scale from a curve, the other the scale of a weapon mesh on a
 * unit. Play rate tracks may overlap, so each instance draws a ticket from the manager and only
 * the holder of the latest one sets the scale. The weapon track writes its curve straight to the
 * mesh in every update and, if its flags ask for it, puts a scale back when it stops, for which
 * the start may have to save the old value first.
 */
#include "Development/Src/VFX/Vorl/VFXTrackPlayRate.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UVFXTrackPlayRate)
IMPLEMENT_CLASS(UVFXTrackInstancePlayRate)
IMPLEMENT_CLASS(UVFXTrackWeaponScale)
IMPLEMENT_CLASS(UVFXTrackInstanceWeaponScale)

namespace
{
// The manager's next play rate ticket (0 without a manager).
uint8 _NextTicket()
{
    FVFXVorlManager* Manager = FVFXVorlManager::Get();
    // The 0 is not compared with anything as long as there is no manager, since the update returns
    // first.
    return Manager ? Manager->NextPlayRateTicket() : 0;
}
} // namespace

// ---- Play rate ----

void UVFXTrackPlayRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackPlayRate, RateCurve, CPF_Edit);
}

void UVFXTrackInstancePlayRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstancePlayRate, Ticket, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePlayRate, RateFlags, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackPlayRate::CreateInstance(UObject* Outer)
{
    auto* Inst = MakeTrackInstance<UVFXTrackInstancePlayRate>(this, Outer);
    // A track that begins at 0 draws its ticket and applies its first rate on creation, so the
    // scale holds before the first update.
    if (Inst && StartTime == 0.0f)
    {
        Inst->Ticket = _NextTicket();
        FVFXVorlManager::SetTimeScale(RateCurve.Evaluate(0.0f, Inst->Owner));
    }
    return Inst;
}

void UVFXTrackPlayRate::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstancePlayRate>(Instance);
    // A track starting at 0 already has its ticket. A second one here would push it ahead of
    // instances that drew theirs in between.
    if (!Inst || StartTime == 0.0f)
        return;
    Inst->Ticket = _NextTicket();
    // Cleared so that the first update of this run corrects its time again.
    Inst->RateFlags &= ~PLAYRATE_Updated;
}

void UVFXTrackPlayRate::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstancePlayRate>(Instance);
    const FVFXVorlManager* Manager = FVFXVorlManager::Get();
    // An instance whose ticket is no longer the latest leaves the scale and its own time alone.
    if (!Inst || !Manager || Inst->Ticket != Manager->GetPlayRateTicket())
        return;
    const float Rate = RateCurve.Evaluate(Inst->GetTrackTime(), Inst->Owner);
    FVFXVorlManager::SetTimeScale(Rate);
    // Done once per run. With a LocalTime of 1.0, a delta of 0.1 and a rate of 0.5, the time
    // becomes 1.0 - 0.1 + 0.05 = 0.95.
    if (!(Inst->RateFlags & PLAYRATE_Updated))
    {
        // This frame's delta ran under the old scale: it counts at the new rate.
        Inst->LocalTime = Inst->LocalTime - DeltaSeconds + Rate * DeltaSeconds;
        Inst->RateFlags |= PLAYRATE_Updated;
    }
}

// ---- Weapon scale ----

void UVFXTrackWeaponScale::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackWeaponScale, ScaleUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackWeaponScale, ScaleSlot, CPF_Edit);
    VDK_PROPERTY(UVFXTrackWeaponScale, ScaleCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackWeaponScale, ScaleFlags, CPF_Edit);
}

void UVFXTrackInstanceWeaponScale::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceWeaponScale, SavedScale, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackWeaponScale::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceWeaponScale>(this, Outer);
}

namespace
{
// The unit's weapon slot the track scales, when it exists and holds a mesh.
FQuorWeaponSlot* _ScaledSlot(const UVFXTrackWeaponScale* Track, const UVFXTrackInstance* Instance)
{
    // The slot is looked up anew on each call, so a unit or mesh that has gone by then gives null.
    // The pointer leads into the unit's array and should not be kept between calls.
    auto* Pawn = Instance && Instance->Owner ? Cast<AQuorPawnBase>(Instance->Owner->GetUnit(Track->ScaleUnit))
                                             : nullptr;
    if (!Pawn || Track->ScaleSlot >= Pawn->WeaponSlots.size())
        return nullptr;
    FQuorWeaponSlot& Slot = Pawn->WeaponSlots[Track->ScaleSlot];
    return Slot.Mesh ? &Slot : nullptr;
}
} // namespace

void UVFXTrackWeaponScale::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceWeaponScale>(Instance);
    if (!Inst || !(ScaleFlags & WEAPONSCALE_RestoreSaved))
        return;
    // This has to happen before the first update, which overwrites the mesh's scale.
    if (const FQuorWeaponSlot* Slot = _ScaledSlot(this, Inst))
        Inst->SavedScale = Slot->Mesh->Scale;
}

void UVFXTrackWeaponScale::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    // A slot that was found also proves that Instance and its Owner are not null.
    if (FQuorWeaponSlot* Slot = _ScaledSlot(this, Instance))
        Slot->Mesh->Scale = ScaleCurve.Evaluate(Instance->GetTrackTime(), Instance->Owner);
}

void UVFXTrackWeaponScale::OnInstanceStop(UVFXTrackInstance* Instance)
{
    const auto* Inst = Cast<UVFXTrackInstanceWeaponScale>(Instance);
    constexpr uint32 Restoring = WEAPONSCALE_RestoreOne | WEAPONSCALE_RestoreSaved | WEAPONSCALE_RestoreSlot;
    // Without a restoring flag the mesh keeps the last scale the curve gave it.
    FQuorWeaponSlot* Slot = Inst && (ScaleFlags & Restoring) ? _ScaledSlot(this, Inst) : nullptr;
    if (!Slot)
        return;
    // If several flags are set, the slot's own scale wins over the saved one, and that over 1.
    // With a saved 1.2 and a slot scale of 1.5, both flags together give 1.5.
    Slot->Mesh->Scale = (ScaleFlags & WEAPONSCALE_RestoreSlot)    ? Slot->Scale
                        : (ScaleFlags & WEAPONSCALE_RestoreSaved) ? Inst->SavedScale
                                                                  : 1.0f;
}
