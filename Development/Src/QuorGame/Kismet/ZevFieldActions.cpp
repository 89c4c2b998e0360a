/*
 * Carries out Kismet actions on the field: map jumps, event battles, loading covers, control
 * limits, music and sound fades, timelines, toggles, character changes and script interrupts. Most
 * work through the global field manager and do nothing without it. An action that takes time
 * starts in Activated, is polled through UpdateLatent until that returns true, and may fire its
 * closing output in DeActivated. Some actions depend on each other through the field's state: a
 * control limit sets ActionLimitOn, ActionEnd winds it down, and a map jump that follows leaves
 * the player locked until MapJumpEnd.
 */
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"

#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldColumns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SoundAmbient.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <bit>

IMPLEMENT_CLASS(UZevSeqAct_MapJump)
IMPLEMENT_CLASS(UZevSeqAct_MapJumpEnd)
IMPLEMENT_CLASS(UZevSeqAct_EventConnection)
IMPLEMENT_CLASS(UZevSeqAct_EventBattle)
IMPLEMENT_CLASS(UZevSeqAct_SetLoading)
IMPLEMENT_CLASS(UZevSeqAct_FinishLoading)
IMPLEMENT_CLASS(UZevSeqAct_UnLoadResidentReserve)
IMPLEMENT_CLASS(UZevSeqAct_ReLoadResidentReserve)
IMPLEMENT_CLASS(UZevSeqAct_QuestProgress)
IMPLEMENT_CLASS(UZevSeqAct_InitLocaFlag)
IMPLEMENT_CLASS(UZevSeqAct_ActionEnd)
IMPLEMENT_CLASS(UZevSeqAct_ControlLimitation)
IMPLEMENT_CLASS(UZevSeqAct_ChangeFieldBGM)
IMPLEMENT_STRUCT(FZevFieldSoundEntry)
IMPLEMENT_CLASS(UZevSeqAct_ChangeFieldSE)
IMPLEMENT_CLASS(UZevSeqAct_SetFieldBGM)
IMPLEMENT_CLASS(UZevSeqAct_PlayVorl)
IMPLEMENT_CLASS(UZevSeqAct_ToggleActor)
IMPLEMENT_CLASS(UZevSeqAct_ToggleKeyInput)
IMPLEMENT_CLASS(UZevSeqAct_ChangeCharacterModel)
IMPLEMENT_CLASS(UZevSeqAct_ChangeCollisionSize)
IMPLEMENT_CLASS(UZevSeqAct_ChangeActionZone)
IMPLEMENT_CLASS(UZevSeqAct_GetPlayerStatus)
IMPLEMENT_CLASS(UZevSeqAct_SetPlayerStatus)
IMPLEMENT_CLASS(UZevSeqAct_ScriptInterrupt)

int32 ZevLoadingFadeKind(int32 LoadingKind)
{
    // The kind comes from level data, so it is checked before it indexes the table. Callers treat
    // -1 as no fade.
    if (LoadingKind < 0 || LoadingKind >= int32(ZEV_LOADING_FADE_KINDS.size()))
        return -1;
    return ZEV_LOADING_FADE_KINDS[size_t(LoadingKind)];
}

namespace
{
// Inside the editor, or while the first player's controller is in a
// scripted scene, the jump and battle actions do nothing.
bool IsFieldRequestBlocked()
{
    if (GIsEditor)
        return true;
    const APlayerController* Controller = KismetAction_FirstPlayerController();
    // Without a controller the request is not blocked, as no scripted scene can be holding the
    // player.
    return Controller && Controller->bCinematicMode;
}

// The actor property when set, else the first actor of the "Target" link.
AActor* ResolveActor(const USequenceOp* Op, AActor* Property)
{
    return Property ? Property : KismetAction_LinkedActor(Op, TEXT("Target"));
}

FVector ActorPosition(const AActor* Actor)
{
    // A missing target is no error: the jump requests then carry a default vector as their
    // position.
    return Actor ? Actor->Location : FVector();
}

// The player locks a limit kind leaves: movement first, turning second.
void SetInputLocks(UQuorField* Field, int32 Move, int32 Turn)
{
    // The first argument is the lock's new value, the second a mask of the locks it applies to, so
    // each call leaves the other locks alone.
    Field->SetPlayerLock(Move, 1u << LOCK_MOVE);
    Field->SetPlayerLock(Turn, 1u << LOCK_TURN);
}

void ReleaseInputLocks(UQuorField* Field)
{
    // The mask has a bit for each lock: were LOCK_COUNT 3, it would be 8 - 1 = 7. Taking it from
    // the count keeps later locks included.
    Field->SetPlayerLock(0, (1u << LOCK_COUNT) - 1u);
}

// A player pawn of the game's own class starts its idle clock where the
// scene left it, so that the scene does not count as idle time.
void ResetPlayerPawnPlace(UQuorField* Field)
{
    if (auto* Pawn = Cast<AQuorPawn>(Field->GetPlayerPawn()))
    {
        Pawn->IdleLocation = Pawn->Location;
        Pawn->IdleRotation = Pawn->DesiredRotation;
        Pawn->IdleSince = -1.0;
    }
}

void ReleasePlayer(UQuorField* Field)
{
    // Undoes what the control limits and a pending jump leave on the player: the input locks, the
    // menu lock and the idle clock. MapJumpEnd and ActionEnd share it so that both hand control
    // back in the same state.
    ReleaseInputLocks(Field);
    Field->SetMenuLock(false, 0);
    ResetPlayerPawnPlace(Field);
}

UPellWindowManager* Windows()
{
    return UPellWindowManager::GetInstance();
}

UAudioComponent* PlayingMusic()
{
    UAudioComponent* Music = GQuorField ? GQuorField->MusicComponent : nullptr;
    // A component that exists but is silent counts as no music, so callers need not test IsPlaying
    // again.
    return Music && Music->IsPlaying() ? Music : nullptr;
}

// Every ambient sound actor of the world whose name is in Sounds.
TArray<AAmbientSound*> ListedAmbientSounds(const TArray<FZevFieldSoundEntry>& Sounds)
{
    TArray<AAmbientSound*> Out;
    if (!GWorld)
        return Out;
    for (AActor* Actor : GWorld->GetActors())
    {
        auto* Ambient = Cast<AAmbientSound>(Actor);
        if (!Ambient || Ambient->bDeleteMe)
            continue;
        const FString Name = Ambient->GetName();
        // Names are compared without regard to case, and entries left at None are skipped. An
        // actor listed twice is still added once, which matters because the callers act on each
        // result.
        if (std::any_of(Sounds.begin(), Sounds.end(), [&](const FZevFieldSoundEntry& E)
                        { return E.SoundName != NAME_None && Name.Equals(E.SoundName.ToString(),
                                                                          ESearchCase::IgnoreCase); }))
            Out.push_back(Ambient);
    }
    return Out;
}

// A sound machine's start: an input reaching a running machine is ignored;
// otherwise the machine enters StartState and fires "Out".
void StartSoundMachine(USequenceOp& Op, int32& State, float& Timer, int32 StartState)
{
    // State 0 means idle in both sound machines. A StartState of 0, given for an unknown input,
    // leaves the machine idle, and its next update ends the action.
    if (State != 0)
        return;
    State = StartState;
    Timer = 0.0f;
    Op.ActivateOutputLink(0);
}

// A sound machine's wait: counts Timer down by the frame's time (taken once
// a frame); true while it still waits, else the machine goes to NextState.
bool SoundMachineWaits(int32& State, int32 NextState, float& Timer, float& DeltaTime)
{
    Timer -= DeltaTime;
    // Clearing the caller's frame time keeps a second wait in the same frame from spending it
    // again. With 0.1 left and a frame of 0.5 the timer drops to -0.4 and the machine moves on;
    // the rest is not carried over.
    DeltaTime = 0.0f;
    if (Timer > 0.0f)
        return true;
    State = NextState;
    return false;
}

// Actor kinds 5 to 9 are all enemies: kind 5.
int32 InterruptKind(int32 Kind)
{
    // Kinds 7 and 9 both become 5 and so compare equal, while kind 4 stays 4.
    return Kind >= 5 && Kind <= 9 ? 5 : Kind;
}
} // namespace

// ---- Map jump and event connection ----

UZevSeqAct_MapJump::UZevSeqAct_MapJump()
{
    SetLinkNames({TEXT("In")}, {TEXT("Out")});
}

void UZevSeqAct_MapJump::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_MapJump, MapName, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_MapJump, JumpSetting, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_MapJump, TargetActor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_MapJump, LoadingByte, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_MapJump, WalkByte, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_MapJump, Options, CPF_Edit);
}

int32 UZevSeqAct_MapJump::GetFadeInMode() const
{
    // The Alt bit wins when both are set, so the result is 0, 1 or 2 and never a sum.
    return (Options & Option_FadeInAlt) ? 2 : ((Options & Option_FadeIn) ? 1 : 0);
}

int32 UZevSeqAct_MapJump::GetFadeOutMode() const
{
    return (Options & Option_FadeOutAlt) ? 2 : ((Options & Option_FadeOut) ? 1 : 0);
}

void UZevSeqAct_MapJump::Activated()
{
    // A blocked or nameless jump is dropped, not queued. UpdateLatent then sees whatever jump
    // state the field is in.
    if (!GQuorField || IsFieldRequestBlocked() || MapName.IsEmpty())
        return;
    const FVector Position = ActorPosition(ResolveActor(this, TargetActor));
    GQuorField->RequestMapJump(MapName, JumpSetting, GetFadeInMode(), GetFadeOutMode(), LoadingByte, Position.X,
                               Position.Y, Position.Z, WalkByte, 0, (Options & Option_KeepLocked) ? 1 : 0,
                               (Options & Option_KeepLevelSet) ? 1 : 0);
}

bool UZevSeqAct_MapJump::UpdateLatent(float)
{
    // A state of 0 means no jump is under way. A lost field also ends the wait, so the action
    // cannot hang on it.
    return !GQuorField || GQuorField->MapJumpState == 0;
}

bool UZevSeqAct_MapJumpEnd::UpdateLatent(float)
{
    if (!GQuorField)
        return true;
    // Control comes back only once the jump is over, since releasing earlier would let the player
    // move in the middle of it. With no jump running, the first update releases at once.
    if (GQuorField->MapJumpState != 0)
        return false;
    ReleasePlayer(GQuorField);
    return true;
}

UZevSeqAct_EventConnection::UZevSeqAct_EventConnection()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Out"), TEXT("Finished")});
}

void UZevSeqAct_EventConnection::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_EventConnection, TargetActor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventConnection, WalkByte, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventConnection, Options, CPF_Edit);
}

void UZevSeqAct_EventConnection::Activated()
{
    if (GQuorField)
    {
        const FVector Position = ActorPosition(ResolveActor(this, TargetActor));
        // The higher bit wins here too: options 0x3 give 2, 0x1 gives 1 and 0 gives 0.
        const int32 FadeIn = (Options & 0x2) ? 2 : int32(Options & 0x1);
        // The same request as a map jump, but with "None" for the map and -1 for the setting. The
        // argument after WalkByte is 1 here and 0 for a real jump. Scripted scenes do not block
        // this action.
        GQuorField->RequestMapJump(TEXT("None"), -1, FadeIn, 0, 0, Position.X, Position.Y, Position.Z, WalkByte,
                                   1, 0, 0);
    }
    // "Out" fires even without a field, so the sequence goes on; "Finished" follows from
    // DeActivated.
    ActivateOutputLink(0);
}

bool UZevSeqAct_EventConnection::UpdateLatent(float)
{
    return !GQuorField || GQuorField->MapJumpState == 0;
}

void UZevSeqAct_EventConnection::DeActivated()
{
    ActivateOutputLink(1);
}

// ---- Event battle ----

void UZevSeqAct_EventBattle::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_EventBattle, BattleLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventBattle, DataLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventBattle, ReturnLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventBattle, ReturnEntry, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventBattle, BattleId, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventBattle, Options, CPF_Edit);
}

void UZevSeqAct_EventBattle::Activated()
{
    // A request made during an event hold is dropped as well, not kept for later.
    if (!GQuorField || IsFieldRequestBlocked() || GQuorField->EventHold != 0 || BattleLabel.IsEmpty())
        return;
    // The two option bits are independent: options 0x5 pass 1 and 3 as the last arguments, options
    // 0 pass 0 and 2.
    GQuorField->RequestEventBattle(BattleLabel, DataLabel, BattleId, ReturnLabel, ReturnEntry,
                                   (Options & 0x1) ? 1 : 0, (Options & 0x4) ? 3 : 2);
}

bool UZevSeqAct_EventBattle::UpdateLatent(float)
{
    // The wait covers any encounter the field is running, not just one this action asked for.
    return !GQuorField || GQuorField->EncounterState == 0;
}

// ---- Loading covers ----

void UZevSeqAct_SetLoading::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_SetLoading, LoadingKind, CPF_Edit);
}

void UZevSeqAct_SetLoading::Activated()
{
    const int32 FadeKind = ZevLoadingFadeKind(LoadingKind);
    // The range is logged from the table's own size, so the message stays right when kinds are
    // added.
    if (FadeKind < 0)
    {
        GLog->Logf(NAME_Warning, TEXT("%s: loading kind %d is outside 0-%d; no fade"), *GetName(), LoadingKind,
                   int32(ZEV_LOADING_FADE_KINDS.size()) - 1);
        return;
    }
    if (UPellWindowManager* W = Windows())
        W->FadeOut(FadeKind, 0.0f);
}

void UZevSeqAct_FinishLoading::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_FinishLoading, LoadingKind, CPF_Edit);
}

void UZevSeqAct_FinishLoading::Activated()
{
    // The loading screen's end call is made for kinds above 0 and only when it is bound; the fade
    // is stopped for every kind.
    if (LoadingKind > 0)
        if (const auto& End = QuorSeqAction_GetLinks().NowLoadingEnd)
            End();
    if (UPellWindowManager* W = Windows())
        W->StopFade(1);
}

bool UZevSeqAct_FinishLoading::UpdateLatent(float)
{
    // The comparison is negated on purpose of its meaning: 0, a negative rate and one that is not
    // a number all end the wait.
    return !(KismetAction_NowLoadingRate() > 0.0f);
}

void UZevSeqAct_UnLoadResidentReserve::Activated()
{
    if (GQuorField)
        GQuorField->UnloadResidentRequest = 1;
}

void UZevSeqAct_ReLoadResidentReserve::Activated()
{
    if (GQuorField)
        GQuorField->ReloadResidentRequest = 1;
}

// ---- Flags ----

void UZevSeqAct_QuestProgress::Activated()
{
    if (GQuorField)
        GQuorField->ApplyQuestFlagSet();
}

void UZevSeqAct_InitLocaFlag::Activated()
{
    if (GQuorField)
        GQuorField->ClearLocationFlagSet();
}

// ---- The end of a field action and control limits ----

void UZevSeqAct_ActionEnd::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ActionEnd, State, CPF_Transient);
}

void UZevSeqAct_ActionEnd::Activated()
{
    // ActionLimitOn is set by ControlLimitation. Without a limit to end, State keeps its idle
    // value and the first update finishes the action.
    if (GQuorField && GQuorField->ActionLimitOn)
        State = 10;
}

bool UZevSeqAct_ActionEnd::IsMapJumpLinked() const
{
    // Looks one link deep on each output. A map jump behind another action, such as a delay, is
    // not noticed.
    for (const FSeqOpOutputLink& Out : OutputLinks)
        for (const FSeqOpOutputInputLink& L : Out.Links)
            if (L.LinkedOp && L.LinkedOp->IsA(UZevSeqAct_MapJump::StaticClass()))
                return true;
    return false;
}

bool UZevSeqAct_ActionEnd::UpdateLatent(float)
{
    UQuorField* Field = GQuorField;
    if (!Field)
    {
        State = 0;
        return true;
    }
    switch (State)
    {
        case 10:
            // State 4 is also what ControlLimitation waits for. Once it is there, this action
            // moves the field on to 5 and itself to 20; until then it clears LimitActiveOn on each
            // update.
            if (Field->ControlLimitState == 4)
            {
                Field->ControlLimitState = 5;
                State = 20;
            }
            else
                Field->LimitActiveOn = 0;
            return false;
        case 20:
        {
            // The field has to bring its limit back to 0 before anything is undone, otherwise the
            // menu and actor would be released under a limit that still runs.
            if (Field->ControlLimitState != 0)
                return false;
            const bool bJumpFollows = IsMapJumpLinked();
            Field->ActionLimitOn = 0;
            Field->SetMenuMode(false, 0, nullptr);
            Field->SetLatentHold(false, nullptr, nullptr, nullptr);
            Field->EndActorAction();
            // When a map jump follows, the player's locks stay and the menu is locked too, so
            // nothing can be done between this action and the jump. Otherwise control is handed
            // back here.
            if (bJumpFollows)
                Field->SetMenuLock(true, 6);
            else
                ReleasePlayer(Field);
            // Back to idle so that a later activation starts from 10 again.
            State = 0;
            return true;
        }
        default:
            return true;
    }
}

UZevSeqAct_ControlLimitation::UZevSeqAct_ControlLimitation()
{
    KismetAction_SetCodeLinks(this, {TEXT("In")}, {TEXT("Success"), TEXT("Time Up")});
}

void UZevSeqAct_ControlLimitation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ControlLimitation, Options, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ControlLimitation, LimitKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ControlLimitation, LimitValue, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ControlLimitation, TargetActor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ControlLimitation, TimeLimit, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ControlLimitation, ElapsedTime, CPF_Transient);
}

uint32 UZevSeqAct_ControlLimitation::GetLimitOptions() const
{
    // Bits 0 to 2 keep their place; bits 3 to 5 move up by one, which leaves bit 3 of the result
    // clear. Options 0x0F give 0x07 | 0x10 = 0x17.
    return (Options & 0x7u) | ((Options & 0x38u) << 1);
}

void UZevSeqAct_ControlLimitation::Activated()
{
    UQuorField* Field = GQuorField;
    AActor* Target = ResolveActor(this, TargetActor);
    // StartControlLimit may refuse. Leaving here keeps the locks, the menu mode and ActionLimitOn
    // as they were, so there is nothing for ActionEnd to undo.
    if (!Field || !Field->StartControlLimit(GetLimitOptions(), LimitValue, Target))
        return;
    Field->ActionLimitOn = 1;
    // Kinds 1 and 3 lock moving and turning, 2, 4 and 5 lock moving only, and 6 and up clear both
    // locks. Kind 0 differs from those: it does not touch the locks at all.
    if (LimitKind == 1 || LimitKind == 3)
        SetInputLocks(Field, 1, 1);
    else if (LimitKind >= 6)
        SetInputLocks(Field, 0, 0);
    else if (LimitKind != 0)
        SetInputLocks(Field, 1, 0);
    Field->SetMenuMode(true, LimitKind, Target);
    Field->SetLatentHold(true, Target, this, nullptr);
    Field->BeginActorAction(Target);
    // A node can be activated again, so its clock starts over with each accepted limit.
    ElapsedTime = 0.0f;
}

bool UZevSeqAct_ControlLimitation::UpdateLatent(float DeltaTime)
{
    const bool bReached = !GQuorField || GQuorField->ControlLimitState == 4;
    // Without a time limit, or once it has run out, only the field's limit state ends the action.
    // A TimeLimit of 0 is met from the start, so "Time Up" does not fire for it.
    if (OutputLinks.size() <= 1 || ElapsedTime >= TimeLimit)
        return bReached;
    ElapsedTime += DeltaTime;
    if (ElapsedTime >= TimeLimit)
    {
        // Fires once, in the update that crosses the limit, because later updates leave through
        // the test above. The action itself may stay active after that until the field reports
        // state 4.
        ActivateOutputLink(1);
        return bReached;
    }
    return false;
}

void UZevSeqAct_ControlLimitation::DeActivated()
{
    // An end without success fires nothing here; "Time Up" has its own place in UpdateLatent.
    if (GQuorField && GQuorField->LimitSuccessOn)
        ActivateOutputLink(0);
}

// ---- Field music ----

UZevSeqAct_ChangeFieldBGM::UZevSeqAct_ChangeFieldBGM()
{
    KismetAction_SetCodeLinks(this, {TEXT("Play"), TEXT("Fade Out"), TEXT("Stop")}, {TEXT("Out"), TEXT("Finished")});
}

void UZevSeqAct_ChangeFieldBGM::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, Music, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, FadeInTime, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, PlaySetting, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, FadeOutTime, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, MinimumFade, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, State, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, NextState, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldBGM, Timer, CPF_Transient);
}

void UZevSeqAct_ChangeFieldBGM::Activated()
{
    // Entry states in input order: "Play" starts at 1, "Fade Out" at 5 and "Stop" at 7. Any other
    // input gives 0, which ends the action without touching the music.
    static constexpr int32 StateOfInput[] = {1, 5, 7};
    StartSoundMachine(*this, State, Timer,
                      ActiveInputIdx >= 0 && ActiveInputIdx < 3 ? StateOfInput[ActiveInputIdx] : 0);
}

bool UZevSeqAct_ChangeFieldBGM::UpdateLatent(float DeltaTime)
{
    UQuorField* Field = GQuorField;
    // Steps that do not wait run on in the same frame; the machine never
    // takes more than a handful of them between two waits.
    for (int32 Step = 0; Step < 8; ++Step)
    {
        switch (State)
        {
            case 1:
                // Music that is still playing has to fade out first, through state 3; otherwise
                // the new piece starts directly in state 2.
                if (PlayingMusic())
                {
                    State = 3;
                    break;
                }
                [[fallthrough]];
            case 2:
                if (!Field || !Music)
                {
                    State = 0;
                    break;
                }
                // The cue is set before PlayMusic, which is given only the fade time and the
                // volume.
                Field->MusicCue = Music;
                Field->PlayMusic(FadeInTime, 1.0f);
                Timer = FadeInTime;
                NextState = 0;
                State = 4;
                break;
            case 3:
                if (UAudioComponent* Playing = PlayingMusic())
                    Playing->FadeOut(FadeInTime, 0.0f);
                Timer = FadeInTime;
                NextState = 2;
                State = 4;
                break;
            case 4:
                // The one waiting state; NextState, set by the step before, says where to go on. A
                // time of 0 passes through in the same frame.
                if (SoundMachineWaits(State, NextState, Timer, DeltaTime))
                    return false;
                break;
            case 5:
            case 7:
            {
                // A timed fade holds back while a map jump is in any state but 0 and 5. A fade
                // time of 0 does not wait for the jump.
                if (FadeOutTime > 0.0f && Field && Field->MapJumpState != 0 && Field->MapJumpState != 5)
                    return false;
                UAudioComponent* Playing = PlayingMusic();
                if (!Playing)
                {
                    State = 0;
                    break;
                }
                if (State == 7)
                {
                    // Stopping fades to silence, which ends the music.
                    Playing->FadeOut(FadeOutTime, 0.0f);
                    NextState = 0;
                }
                else
                {
                    // The floor of 0.01 keeps a fade-out from reaching silence, which would end
                    // the music. A MinimumFade of 0.3 leaves it playing at 0.3; a MinimumFade of 0
                    // fades to 0.01 and then pauses in state 6, so it can be resumed.
                    Playing->FadeOut(FadeOutTime, std::max(MinimumFade, 0.01f));
                    NextState = MinimumFade <= 0.01f ? 6 : 0;
                }
                Timer = FadeOutTime;
                State = 4;
                break;
            }
            case 6:
                // Asked for again instead of being kept from state 5, since the music may have
                // ended or changed during the wait.
                if (UAudioComponent* Playing = PlayingMusic())
                    Playing->SetPaused(true);
                State = 0;
                break;
            default:
                // Reached when idle, and for any unknown state, which is reset so that the next
                // input is accepted.
                State = 0;
                return true;
        }
    }
    return false;
}

void UZevSeqAct_ChangeFieldBGM::DeActivated()
{
    ActivateOutputLink(1);
}

void UZevSeqAct_SetFieldBGM::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_SetFieldBGM, MusicName, CPF_Edit);
}

void UZevSeqAct_SetFieldBGM::Activated()
{
    if (GQuorField)
        GQuorField->MusicName = MusicName;
}

// ---- Field sound ----

void FZevFieldSoundEntry::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FZevFieldSoundEntry, SoundName, CPF_Edit);
    VDK_PROPERTY(FZevFieldSoundEntry, Value, CPF_Edit);
}

UZevSeqAct_ChangeFieldSE::UZevSeqAct_ChangeFieldSE()
{
    KismetAction_SetCodeLinks(this, {TEXT("Fade Down"), TEXT("Fade Up")}, {TEXT("Out"), TEXT("Finished")});
}

void UZevSeqAct_ChangeFieldSE::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, bLocationSound, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, FadeTime, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, SecondTime, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, Sounds, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, State, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, NextState, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_ChangeFieldSE, Timer, CPF_Transient);
}

void UZevSeqAct_ChangeFieldSE::Activated()
{
    // "Fade Down" enters at 2 and "Fade Up" at 4. Other inputs give 0 and end the action at the
    // next update.
    StartSoundMachine(*this, State, Timer, ActiveInputIdx == 0 ? 2 : (ActiveInputIdx == 1 ? 4 : 0));
}

bool UZevSeqAct_ChangeFieldSE::UpdateLatent(float DeltaTime)
{
    UAudioComponent* Location = GQuorField ? GQuorField->AmbientComponent : nullptr;
    for (int32 Step = 0; Step < 8; ++Step)
    {
        switch (State)
        {
            case 1:
                // The wait is state 1 in this machine, not 4 as in the music one, so state numbers
                // cannot be shared between them.
                if (SoundMachineWaits(State, NextState, Timer, DeltaTime))
                    return false;
                break;
            case 2:
            case 4:
            {
                // Down to the fade time's level (at least 0.01), or up to full.
                const bool bUp = State == 4;
                // FadeTime is used as a volume here and SecondTime as the duration. A FadeTime of
                // 0.4 and a SecondTime of 3 lower the sounds to 0.4 over 3 seconds.
                const float Level = bUp ? 1.0f : std::max(FadeTime, 0.01f);
                if (bLocationSound && Location)
                {
                    // State 3 pauses this component after a full fade down, so it has to run again
                    // before its volume can be heard rising.
                    if (bUp)
                        Location->SetPaused(false);
                    Location->AdjustVolume(SecondTime, Level);
                }
                for (AAmbientSound* Ambient : ListedAmbientSounds(Sounds))
                    if (UAudioComponent* Component = Ambient->AudioComponent)
                    {
                        if (bUp)
                            Component->SetPaused(false);
                        Component->AdjustVolume(SecondTime, Level);
                    }
                // State 3 follows only a fade down to the floor. A level such as 0.4 leaves the
                // sounds playing quietly, and a fade up ends after its wait.
                NextState = !bUp && FadeTime <= 0.01f ? 3 : 0;
                Timer = SecondTime;
                State = 1;
                break;
            }
            case 3:
                if (bLocationSound && Location)
                    Location->SetPaused(true);
                // The actors are looked up again because some may have been destroyed while the
                // fade ran; keeping the pointers from state 2 would not notice that.
                for (AAmbientSound* Ambient : ListedAmbientSounds(Sounds))
                    if (UAudioComponent* Component = Ambient->AudioComponent)
                        Component->Stop();
                State = 0;
                break;
            default:
                State = 0;
                return true;
        }
    }
    return false;
}

void UZevSeqAct_ChangeFieldSE::DeActivated()
{
    ActivateOutputLink(1);
}

// ---- Timelines on field actors ----

FZevTimelineLinks& ZevAction_GetTimelineLinks()
{
    // One table for the whole program, built at the first call. An entry may be unbound, so the
    // callers in this file test each one before they use it.
    static FZevTimelineLinks Links;
    return Links;
}

namespace
{
// The index of Actor in the field manager's actor list, added when missing.
int32 FieldActorIndexOf(UQuorField* Field, AActor* Actor)
{
    // A reference, so that the actor is added to the field's own list. In a list of three actors a
    // new one gets index 3. Indices handed out earlier stay right, as new actors go to the end.
    TArray<AActor*>& List = Field->RegisteredActors;
    const auto It = std::find(List.begin(), List.end(), Actor);
    if (It != List.end())
        return int32(It - List.begin());
    List.push_back(Actor);
    return int32(List.size()) - 1;
}

// The field pawn of that kind and key: from the field manager's list first,
// else the world's; null when there is none.
AActor* FindFieldPawn(const UQuorField* Field, int32 Kind, int32 Key)
{
    // A negative key stands for no pawn, so no search is made.
    if (Key < 0)
        return nullptr;
    const auto Matches = [&](AActor* Actor)
    {
        const auto* Pawn = Cast<AQuorPawnFieldBase>(Actor);
        return Pawn && !Pawn->bDeleteMe && Pawn->PawnKind == Kind && Pawn->PawnId == Key;
    };
    // Registered actors are searched first and so win over another pawn of the same kind and key
    // in the world.
    for (AActor* Actor : Field->RegisteredActors)
        if (Matches(Actor))
            return Actor;
    if (GWorld)
        for (AActor* Actor : GWorld->GetActors())
            if (Matches(Actor))
                return Actor;
    return nullptr;
}
} // namespace

UZevSeqAct_PlayVorl::UZevSeqAct_PlayVorl()
{
    KismetAction_SetCodeLinks(this, {TEXT("Play"), TEXT("Stop")}, {TEXT("Out"), TEXT("Finished")});
}

void UZevSeqAct_PlayVorl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_PlayVorl, TargetActor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, ActorKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, ActorKey, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, Timeline, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, Options, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, FieldActorIndex, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, Handle, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_PlayVorl, Component, CPF_Transient);
}

void UZevSeqAct_PlayVorl::Activated()
{
    const FZevTimelineLinks& Links = ZevAction_GetTimelineLinks();
    // "Stop" ends both ways a timeline can run and resets both marks. UpdateLatent then finds
    // nothing playing and finishes the action.
    if (ActiveInputIdx == 1)
    {
        if (Handle != -1 && Links.Stop)
            Links.Stop(Handle);
        if (Component && Links.StopComponent)
            Links.StopComponent(Component);
        Handle = -1;
        Component = nullptr;
        return;
    }
    if (ActiveInputIdx != 0 || !IsIdle())
        return;
    AActor* Actor = nullptr;
    // Cleared before the search so that an index from an earlier play cannot pass the test below
    // when no actor is found this time.
    FieldActorIndex = -1;
    if (GQuorField)
    {
        Actor = ResolveActor(this, TargetActor);
        // The kind and key are the last resort, used when neither the property nor the "Target"
        // link names an actor.
        if (!Actor)
            Actor = FindFieldPawn(GQuorField, ActorKind, ActorKey);
        if (Actor)
            FieldActorIndex = FieldActorIndexOf(GQuorField, Actor);
    }
    if (FieldActorIndex >= 0 && Timeline)
    {
        // A game pawn plays the timeline itself and is tracked by Handle; any other actor gets a
        // spawned component. At most one of the two is set by a play, which is why UpdateLatent
        // can test them in turn.
        if (Cast<AQuorPawnBase>(Actor))
        {
            if (Links.PlayOnActor)
                Handle = std::max(Links.PlayOnActor(Actor, Timeline), -1);
        }
        else if (Links.SpawnComponent)
            Component = Links.SpawnComponent(Actor, Timeline);
        // An unbound link ends here too, as it leaves both marks unset.
        if (IsIdle())
            warnf(TEXT("Kismet: %s could not play %s"), *GetName(), *Timeline->GetName());
    }
    // Fires even when nothing could be played, so a missing timeline does not stop the sequence.
    ActivateOutputLink(0);
}

void UZevSeqAct_PlayVorl::OnReceivedImpulse()
{
    // Lets an input reach an action that is still running, which is how "Stop" gets through. A
    // second "Play" is turned away in Activated, so the running timeline is not restarted.
    if (!IsIdle())
        Activated();
}

bool UZevSeqAct_PlayVorl::UpdateLatent(float)
{
    const FZevTimelineLinks& Links = ZevAction_GetTimelineLinks();
    if (Component)
    {
        // Without a bound check the component counts as finished, since nothing could ever report
        // its end.
        if (Links.IsComponentFinished && !Links.IsComponentFinished(Component))
            return false;
        Component = nullptr;
        return true;
    }
    if (Handle == -1)
        return true;
    // With this option the action ends at the loop point and stops the timeline itself, because a
    // looping timeline might otherwise go on after the action is done.
    if (Options & Option_EndAtLoop)
    {
        if (Links.HasReachedLoop && !Links.HasReachedLoop(Handle))
            return false;
        if (Links.Stop)
            Links.Stop(Handle);
    }
    else if (Links.IsPlaying && Links.IsPlaying(Handle))
        return false;
    // The handle is given up so that the next "Play" finds the action idle.
    Handle = -1;
    return true;
}

void UZevSeqAct_PlayVorl::DeActivated()
{
    ActivateOutputLink(1);
}

// ---- Toggles ----

UZevSeqAct_ToggleActor::UZevSeqAct_ToggleActor()
{
    SetLinkNames({TEXT("Show"), TEXT("Hide"), TEXT("Toggle")}, {TEXT("Out")});
}

void UZevSeqAct_ToggleActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ToggleActor, PawnKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ToggleActor, Actor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ToggleActor, Options, CPF_Edit);
}

void UZevSeqAct_ToggleActor::Activated()
{
    // The input index is passed on as the mode, 0 show, 1 hide and 2 toggle, so anything else is
    // turned away first.
    if (!GQuorField || ActiveInputIdx < 0 || ActiveInputIdx > 2)
        return;
    // An actor that is no game pawn becomes null here, and the field is then left with PawnKind to
    // go by.
    auto* Pawn = Cast<AQuorPawnBase>(ResolveActor(this, Actor));
    GQuorField->ToggleActors(ActiveInputIdx, int32(Options & 0x3u), Pawn, PawnKind);
}

UZevSeqAct_ToggleKeyInput::UZevSeqAct_ToggleKeyInput()
{
    SetLinkNames({TEXT("Enable"), TEXT("Disable"), TEXT("Enable All"), TEXT("Toggle")}, {TEXT("Out")});
}

void UZevSeqAct_ToggleKeyInput::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ToggleKeyInput, Keys, CPF_Edit);
}

void UZevSeqAct_ToggleKeyInput::Activated()
{
    const APlayerController* Controller = KismetAction_FirstPlayerController();
    // The key masks belong to the game's own input class; with any other input object the action
    // does nothing.
    auto* Input = Controller ? Cast<UQuorPlayerInput>(Controller->PlayerInput) : nullptr;
    if (!Input)
        return;
    switch (ActiveInputIdx)
    {
        case 0:
        case 1:
            // A set mask means the key is disabled, so input 1, "Disable", passes true and
            // "Enable" passes false.
            for (const uint8 Key : Keys)
                Input->SetVKeyMask(Key, ActiveInputIdx == 1);
            break;
        case 2:
            // Goes over all key slots and not just Keys, so it also frees keys that another action
            // disabled.
            for (int32 Key = 0; Key < KeySlotCount; ++Key)
                if (Input->GetVKeyMask(uint8(Key)))
                    Input->SetVKeyMask(uint8(Key), false);
            break;
        case 3:
            // Each entry flips the current state, so a key listed twice ends up as it was.
            for (const uint8 Key : Keys)
                Input->SetVKeyMask(Key, !Input->GetVKeyMask(Key));
            break;
        default:
            break;
    }
}

// ---- Characters ----

void UZevSeqAct_ChangeCharacterModel::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ChangeCharacterModel, CharacterLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeCharacterModel, ModelLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeCharacterModel, UnitLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeCharacterModel, UnitModelLabel, CPF_Edit);
}

void UZevSeqAct_ChangeCharacterModel::Activated()
{
    // The two label pairs are independent: the field model can change without the battle unit and
    // the other way round. A pair with an empty label is skipped.
    if (GQuorField && !CharacterLabel.IsEmpty() && !ModelLabel.IsEmpty())
        GQuorField->SetChangeModel(CharacterLabel, ModelLabel);
    if (UnitLabel.IsEmpty() || UnitModelLabel.IsEmpty() || !GQuorPlanData)
        return;
    const int32 Unit = PlanSheet_FindRowIndex_t_unit_param(FName(UnitLabel), 0);
    // Both labels must resolve before the battle function is called, so it is not given a negative
    // row.
    if (Unit < 0)
        return;
    const int32 Model = PlanSheet_FindRowIndex_unit_characters(FName(UnitModelLabel), 0);
    if (Model < 0)
        return;
    ZevCallBattleFunction("ChangeCharacterClothes", {Unit, Model});
}

UZevSeqAct_ChangeCollisionSize::UZevSeqAct_ChangeCollisionSize()
{
    SetLinkNames({TEXT("Set And Get"), TEXT("Set")}, {TEXT("Out")});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Radius")), true});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Height")), true});
}

void UZevSeqAct_ChangeCollisionSize::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ChangeCollisionSize, Actor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeCollisionSize, Radius, CPF_Transient);
    VDK_PROPERTY(UZevSeqAct_ChangeCollisionSize, Height, CPF_Transient);
}

void UZevSeqAct_ChangeCollisionSize::Activated()
{
    AActor* Target = ResolveActor(this, Actor);
    if (!Target || !GQuorField)
        return;
    // The actor's own values, unless its model row gives others.
    float NewRadius = 0.0f;
    float NewHeight = 0.0f;
    // An actor without a cylinder keeps 0 for both, unless its table row below supplies values.
    if (const auto* Cylinder = Cast<UCylinderComponent>(Target->CollisionComponent))
    {
        NewRadius = Cylinder->CollisionRadius;
        NewHeight = Cylinder->CollisionHeight;
    }
    const auto* FieldPawn = Cast<AQuorPawnFieldBase>(Target);
    if (FieldPawn || Target->IsA(AQuorPawn::StaticClass()))
    {
        FQuorBinaryTable& Properties = GQuorField->Tables.ActorProperties;
        // Field pawns are looked up by their model label and the player's pawn class by its actor
        // name, so renaming such an actor changes the row it finds.
        const FString Label = FieldPawn ? FieldPawn->ModelLabel.ToString() : Target->GetName();
        const int32 Row = Properties.IsLoaded() ? Properties.FindRowSorted(2, Label.Str()) : -1;
        if (Row >= 0)
        {
            // The row must be selected first: the column readers take no argument and read from
            // the table's current row.
            Properties.SetRow(Row);
            NewRadius = float(FieldColumn_PropertyRadius());
            NewHeight = float(FieldColumn_PropertyHeight());
        }
    }
    // The way through int16 drops the fraction, so a radius of 34.8 is applied and reported as 34.
    Radius = int32(int16(NewRadius));
    Height = int32(int16(NewHeight));
    // "Set" leaves linked variables alone; "Set And Get" also reports the size that is applied
    // below.
    if (ActiveInputIdx == 0)
    {
        KismetAction_WriteIntVars(*this, TEXT("Radius"), Radius);
        KismetAction_WriteIntVars(*this, TEXT("Height"), Height);
    }
    // The field takes the height before the radius, the reverse of the order used above.
    GQuorField->SetActorCollisionSize(Target, float(Height), float(Radius));
}

void UZevSeqAct_ChangeActionZone::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ChangeActionZone, FieldActor, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ChangeActionZone, ZoneActor, CPF_Edit);
}

void UZevSeqAct_ChangeActionZone::Activated()
{
    // Other kinds of actor are ignored. An unset ZoneActor is written as well and so clears the
    // pawn's zone.
    if (auto* Pawn = Cast<AQuorPawnFieldActor>(ResolveActor(this, FieldActor)))
        Pawn->ActionZone = ZoneActor;
}

// ---- Player status values ----

namespace
{
AQuorPlayerController* StatusController()
{
    // The field's own controller is preferred; the first player's is a fallback for when there is
    // no field at all.
    APlayerController* Controller = GQuorField ? GQuorField->GetPlayerController() : KismetAction_FirstPlayerController();
    return Cast<AQuorPlayerController>(Controller);
}
} // namespace

UZevSeqAct_GetPlayerStatus::UZevSeqAct_GetPlayerStatus()
{
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Status")), true});
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Value")), true});
}

void UZevSeqAct_GetPlayerStatus::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_GetPlayerStatus, StatusId, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_GetPlayerStatus, StatusValue, CPF_Edit);
}

void UZevSeqAct_GetPlayerStatus::Activated()
{
    const AQuorPlayerController* Controller = StatusController();
    // Without the game's controller both values read as 0, and the links are still written, so no
    // old value remains in them.
    StatusId = Controller ? Controller->KismetStatusValues[0] : 0;
    StatusValue = Controller ? Controller->KismetStatusValues[1] : 0;
    KismetAction_WriteIntVars(*this, TEXT("Status"), StatusId);
    // The stored integer is taken as the bits of a float, not converted: 0x3F800000 comes out as
    // 1.0. StatusValue itself keeps the integer.
    KismetAction_WriteFloatVars(*this, TEXT("Value"), std::bit_cast<float>(StatusValue));
}

UZevSeqAct_SetPlayerStatus::UZevSeqAct_SetPlayerStatus()
{
    SetLinkNames({TEXT("Set"), TEXT("Clear")}, {TEXT("Out")});
}

void UZevSeqAct_SetPlayerStatus::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_SetPlayerStatus, StatusId, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_SetPlayerStatus, StatusValue, CPF_Edit);
}

void UZevSeqAct_SetPlayerStatus::Activated()
{
    AQuorPlayerController* Controller = StatusController();
    if (!Controller)
        return;
    // A reference to the controller's own array, so the writes below take effect there. Its size
    // of 2 is part of the type.
    int32(&Values)[2] = Controller->KismetStatusValues;
    if (ActiveInputIdx == 1)
    {
        // "Clear" resets both slots whatever StatusId says.
        Values[0] = Values[1] = 0;
        return;
    }
    if (ActiveInputIdx != 0)
        return;
    // StatusId indexes the two slots directly, so it is checked before the write.
    if (StatusId < 0 || StatusId > 1)
    {
        GLog->Logf(NAME_Warning, TEXT("%s: status id %d is outside 0-1; nothing set"), *GetName(), StatusId);
        return;
    }
    Values[StatusId] = StatusValue;
}

// ---- Script interrupts ----

void UZevSeqAct_ScriptInterrupt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_ScriptInterrupt, ActorKind, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ScriptInterrupt, ActorKey, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_ScriptInterrupt, InterruptValue, CPF_Edit);
}

void UZevSeqAct_ScriptInterrupt::Activated()
{
    // A negative key means no target was chosen.
    if (ActorKey < 0 || !GWorld)
        return;
    const int32 Kind = InterruptKind(ActorKind);
    for (AActor* Actor : GWorld->GetActors())
    {
        const auto* Pawn = Cast<AQuorPawnFieldBase>(Actor);
        // Both kinds are folded before they are compared, so an ActorKind of 5 finds a pawn of
        // kind 8 with the same key.
        if (!Pawn || Pawn->bDeleteMe || Pawn->PawnId != ActorKey || InterruptKind(Pawn->PawnKind) != Kind)
            continue;
        if (auto* Drone = Cast<AQuorFieldAI_Drone>(Pawn->Controller))
        {
            // The event gets the address of a copy, so a handler that writes to its parameter does
            // not change the action's own value.
            int32 Value = InterruptValue;
            Drone->ProcessEvent(FName(TEXT("KismetInterrupt")), &Value);
        }
        // The first matching pawn ends the search, even when it has no drone controller and
        // nothing was sent.
        return;
    }
}
