// The player controller's dash: its slow motion, its sounds and effect
// timelines and the pawn's dash animation.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <algorithm>

bool AQuorPlayerController::SpRunIsEnable() const
{
    // With no field object the answer is false, so no dash can start there.
    return GQuorField && GQuorField->GetBoolWork(7, 198) == 1;
}

bool AQuorPlayerController::SpRunIsKeyInput() const
{
    const UQuorPlayerInput* Input = GetQuorInput();
    return Input && Input->IsVKeyTrg(VKEY_DASH);
}

// Sets one level on all sound classes except the fixed ones and the three named here. Muting and
// restoring both go through this method, so the same classes are skipped each time and music, menu
// sounds and the QuorSpRun class keep their level.
void AQuorPlayerController::SetSoundClassLevels(float Level)
{
    FAudioDevice* Device = GetAudioDevice();
    if (!Device)
        return;
    for (FSoundClassEntry& Entry : Device->GetSoundClasses())
    {
        if (Entry.bFixed || Entry.Name == FName(TEXT("BGM")) || Entry.Name == FName(TEXT("QuorSpRun")) ||
            Entry.Name == FName(TEXT("MenuSE")))
            continue;
        Device->SetSoundClassLevel(Entry.Name, Level);
    }
}

void AQuorPlayerController::ExecFieldDashCheck(float DeltaTime)
{
    // A dash under way is still handled after dashing has been disabled, so that it can drain and
    // end. With neither a dash nor permission, the gauge does not refill.
    if (!SpRunIsEnable() && !(StateA & QPCA_DASH))
        return;
    if (!(StateA & QPCA_DASH))
    {
        // Starting takes a fresh press, not a held key, so a dash that ended on an empty gauge
        // does not restart by itself while the key stays down.
        if (SpRunIsEnable() && SpRunIsKeyInput() && !IsSpRunDisableTime() && DashGauge > 0.0f)
        {
            SpRunInitSetting();
            SpRunMotStart();
        }
        else if (DashRefillSeconds > 0.0f)
            DashGauge = std::min(1.0f, DashGauge + DeltaTime / DashRefillSeconds);
        else
            DashGauge = 1.0f;
    }
    else
    {
        // The gauge runs from 1 to 0 in DashDrainSeconds: with 5 seconds, a step of 0.1 takes
        // 0.02. A drain time of zero or less empties it at once, and the test below then ends the
        // dash in the same call.
        DashGauge = DashDrainSeconds > 0.0f ? std::max(0.0f, DashGauge - DeltaTime / DashDrainSeconds) : 0.0f;
        const UQuorPlayerInput* Input = GetQuorInput();
        if (!Input || !Input->IsVKeyPrs(VKEY_DASH) || DashGauge <= 0.0f)
            SpRunForceCancel(false);
    }
    // Runs after a possible cancel, which leaves QPCA_DASH_RAMP set. This call then takes the
    // recovery branch, writes normal speed and clears that flag.
    SpRunUpdate(DeltaTime);
}

void AQuorPlayerController::SpRunInitSetting()
{
    StateA = (StateA | QPCA_DASH | QPCA_DASH_RAMP) & ~QPCA_DASH_BRAKE;
    if (Pawn)
        DashSavedGroundSpeed = Pawn->GroundSpeed;
    FQuorPlayerLinks& Links = GetPlayerLinks();
    UObject* Timelines[2] = {DashStartTimeline, DashLoopTimeline};
    // A slot that is still filled is kept, so a running timeline component is not overwritten and
    // lost before SpRunResetSetting can stop it.
    for (int32 I = 0; I < 2; ++I)
        if (!DashTimelineComponents[I] && Links.SpawnTimeline && Timelines[I])
            DashTimelineComponents[I] = Links.SpawnTimeline(Timelines[I], Pawn);
    if (DashStartSound)
        CreateAudioComponent(DashStartSound, Pawn, true, true);
    if (DashLoopSound && !DashLoopComponent)
        DashLoopComponent = CreateAudioComponent(DashLoopSound, Pawn, true, true);
    Achievement_CountAdd(7, 1);
    SetSoundClassLevels(0.0f);
}

void AQuorPlayerController::UpdateDashTimeDilations()
{
    // The inverse cancels the world's slow motion for the player: at a dilation of 0.25 the factor
    // is 4, and 0.25 * 4 = 1. Outside 0.01 to 1 the factor is 1, which also rules out a division
    // by zero.
    const float Own = DashDilation > 0.01f && DashDilation < 1.0f ? 1.0f / DashDilation : 1.0f;
    CustomTimeDilation = Own;
    if (Pawn)
        Pawn->CustomTimeDilation = Own;
    if (PlayerCamera)
        PlayerCamera->CustomTimeDilation = Own;
}

void AQuorPlayerController::SpRunUpdate(float DeltaTime)
{
    // The mute is written again on each update of the dash, even when the ramp below has nothing
    // to do.
    if (StateA & QPCA_DASH)
        SetSoundClassLevels(0.0f);
    if (!(StateA & QPCA_DASH_RAMP))
        return;
    // The ramp flag stays set while slowing, even at the lowest dilation, and is cleared only once
    // recovery reaches 1. With a lowest value of 0.2 and a ramp time of 0.5, a step of 0.1 changes
    // the dilation by 0.1 / 0.5 * (0.2 - 1) = -0.16, so 1 becomes 0.84.
    const bool bSlowing = (StateA & QPCA_DASH) && !(StateA & QPCA_DASH_BRAKE);
    if (!bSlowing)
    {
        DashDilation = DeltaTime >= DashRampTime || DashRecoveryTime <= 0.0f
                           ? 1.0f
                           : DashDilation + DeltaTime / DashRecoveryTime * (1.0f - DashLowestDilation);
        if (DashDilation >= 1.0f)
        {
            DashDilation = 1.0f;
            StateA &= ~QPCA_DASH_RAMP;
        }
    }
    else
        DashDilation = DeltaTime >= DashRampTime || DashRampTime <= 0.0f
                           ? DashLowestDilation
                           : std::max(DashLowestDilation,
                                      DashDilation + DeltaTime / DashRampTime * (DashLowestDilation - 1.0f));
    if (AWorldInfo* Info = GetWorld() ? GetWorld()->GetWorldInfo() : nullptr)
        Info->TimeDilation = DashDilation;
    UpdateDashTimeDilations();
}

void AQuorPlayerController::SpRunResetSetting()
{
    CustomTimeDilation = 1.0f;
    if (Pawn)
        Pawn->CustomTimeDilation = 1.0f;
    if (PlayerCamera)
        PlayerCamera->CustomTimeDilation = 1.0f;
    // The speed is put back only if SpRunInitSetting stored a positive one, so an unset value
    // cannot stop the pawn.
    if (Pawn && DashSavedGroundSpeed > 0.0f)
        Pawn->GroundSpeed = DashSavedGroundSpeed;
    FQuorPlayerLinks& Links = GetPlayerLinks();
    for (UObject*& Component : DashTimelineComponents)
    {
        if (Component)
            CallFieldLink(Links.StopTimeline, Component);
        // Emptying the slot lets the next dash spawn its timeline again.
        Component = nullptr;
    }
    if (DashLoopComponent)
        DashLoopComponent->Stop();
    DashLoopComponent = nullptr;
    if (Links.SpawnTimeline && DashEndTimeline)
        Links.SpawnTimeline(DashEndTimeline, Pawn);
    if (DashEndSound)
        CreateAudioComponent(DashEndSound, Pawn, true, true);
    SetSoundClassLevels(1.0f);
}

void AQuorPlayerController::SetDashAnimation(float HubWeight, int32 Child, float BlendTime)
{
    const AQuorPawnBase* QuorPawn = GetQuorPawn();
    USkeletalMeshComponent* Mesh = QuorPawn ? QuorPawn->GetBodyMesh() : nullptr;
    if (!Mesh)
        return;
    UAnimNodeBlend* Hub = Cast<UAnimNodeBlend>(Mesh->FindAnimNode(FName(TEXT("SpRunHub"))));
    if (!Hub)
        return;
    // The hub weight blends the whole dash pose in or out, while the list below it picks the
    // phase. A missing list leaves the hub blend in effect.
    Hub->SetBlendTarget(HubWeight, 0.3f);
    if (auto* Core = Cast<UAnimNodeBlendList>(Hub->FindAnimNode(FName(TEXT("SpRunCore")))))
        Core->SetActiveChild(Child, BlendTime);
}

void AQuorPlayerController::SpRunMotStart()
{
    SetDashAnimation(1.0f, 0, 0.0f);
}

void AQuorPlayerController::SpRunMotChangeBrake()
{
    SetDashAnimation(1.0f, 1, 0.3f);
}

void AQuorPlayerController::SpRunMotChangeTired()
{
    SetDashAnimation(1.0f, 2, 0.3f);
}

void AQuorPlayerController::SpRunMotEnd()
{
    // The huge blend time leaves the child list practically where it is while the hub fades out in
    // 0.3 seconds, so the pose does not jump to child 0 on the way.
    SetDashAnimation(0.0f, 0, 10000.0f);
}

bool AQuorPlayerController::IsSpRunDisableTime() const
{
    return GQuorField && GQuorField->MenuModeOn != 0;
}

void AQuorPlayerController::SpRunResetEnableCount()
{
    DashCount = DashDefaultCount;
    SpRunForceCancel(true);
    // Must follow the cancel, which empties the gauge of a running dash when given true.
    DashGauge = 1.0f;
    CallFieldLink(GetPlayerLinks().ResetDashGaugeWindow, 1.0f);
}

// Ends a dash at once, without the gradual recovery of SpRunUpdate, and does nothing when none is
// running. The end sound and timeline therefore play once per dash.
void AQuorPlayerController::SpRunForceCancel(bool bResetGauge)
{
    if (!(StateA & QPCA_DASH))
        return;
    StateA &= ~(QPCA_DASH | QPCA_DASH_BRAKE);
    // True empties the gauge, while false leaves what remains for the next dash.
    if (bResetGauge)
        DashGauge = 0.0f;
    DashSpare = 0.0f;
    DashDilation = 1.0f;
    if (AWorldInfo* Info = GetWorld() ? GetWorld()->GetWorldInfo() : nullptr)
        Info->TimeDilation = DashDilation;
    SpRunResetSetting();
    SpRunMotEnd();
}
