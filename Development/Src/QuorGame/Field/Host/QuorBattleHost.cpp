// The battle host: start, per-frame step and end of a battle, and its
// lock-up and reinforcement scenes.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHostRows.h"

#include "Development/Src/QuorGame/Battle/AI/LogicPlacement.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenu.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEnd.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceCallbacks.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"
#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Battle/Party/MascotCollect.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleExtraBattle.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMusic.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
// ---- The Zev actions' call into the battle-function table ----
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
// ---- end of the Zev actions' call ----
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
// Calling an empty std::function throws, so an unfilled link slot is passed over here.
void _Call(const std::function<void()>& Slot)
{
    if (Slot)
        Slot();
}

// Ends the play of Serial when it runs; Serial becomes -1.
void _EndSerial(int32& Serial)
{
    // Just positive serials stand for a play. The reset to -1 below makes a second call harmless.
    if (Serial > 0)
        FVFXVorlManager::EndVorlBySerial(Serial);
    Serial = -1;
}

// Counts the lock-up slots in use, where a negative value marks a free one: 4, -1, 7 gives 2.
// StartLockupScene picks the scene's point by it.
int32 _LockupEntries(const FUnionBattleRow& Row)
{
    int32 N = 0;
    for (int32 I = 0; I < 3; ++I)
        N += Row.km_lockup[I] >= 0;
    return N;
}

// Matches the start of the tag in any letter case, so "obs_ptn_03" counts as an obstacle.
bool _TagIsObstacle(FName Tag)
{
    const FString Text = Tag.ToString();
    return Text.Len() >= 7 && Text.Left(7).Equals(TEXT("OBS_PTN"), ESearchCase::IgnoreCase);
}

// Must run before the scene writes new places, because the row's current position and angle are
// what gets saved.
void _SaveUnionLayout(FQuorUnionMove& Move, const FUnionBattleRow& Row)
{
    Move.SavedPos[0] = float(Row.km_pos_x);
    Move.SavedPos[1] = float(Row.km_pos_y);
    Move.SavedAngle = Row.km_angle;
}

// The player's input actor in or out of battle mode.
void _SetInputBattleMode(APlayerController* PC, bool bOn)
{
    // A controller of another class, or one without its input actor, is left as it is.
    if (auto* Quor = Cast<AQuorPlayerController>(PC); Quor && Quor->QuorInput)
        Quor->QuorInput->SetBattleMode(bOn);
}

// Counts (or, with Step -1, uncounts) a scene on the pawn of Unit.
void _CountScene(AQuorBattle& Host, int32 Unit, int32 Step)
{
    // Held at 0 from below, so taking back a scene that was not counted can't leave a negative
    // count. A unit without a pawn is ignored.
    if (AQuorPawnBase* P = Host.GetUnitPawn(Unit))
        P->SceneCount = Max(P->SceneCount + Step, 0);
}
} // namespace

// The scene record's words are the sequence row's columns.
static_assert(sizeof(FSequenceRow) == sizeof(FQuorSceneRecord));
// The record is filled by a plain copy of the row, so a word's index times four must be its
// column's offset. These checks stop the build when a column moves.
static_assert(offsetof(FSequenceRow, km_caster_unit) == 4 * FQuorSceneRecord::UnionA);
static_assert(offsetof(FSequenceRow, km_calc_work_id) == 4 * FQuorSceneRecord::UnionB);
static_assert(offsetof(FSequenceRow, km_angle) == 4 * FQuorSceneRecord::FacingAngle);
static_assert(offsetof(FSequenceRow, km_reaction_sub) == 4 * FQuorSceneRecord::MenuFlag);

FQuorSceneRecord SceneRecordOf(const FSequenceRow& Row)
{
    FQuorSceneRecord Record;
    // The copy is as long as the record, and the size check above makes that the whole row.
    std::memcpy(Record.Word, &Row, sizeof(Record.Word));
    return Record;
}

// Built on first use, so code that runs before this file's globals are set up can still fill the
// links.
FQuorBattleHostLinks& GetBattleHostLinks()
{
    static FQuorBattleHostLinks Links;
    return Links;
}

FQuorBattleHost& GetQuorBattleHost()
{
    static FQuorBattleHost Host;
    return Host;
}

// Asks the timeline manager afresh on each call and may give null. The host can also change during
// a call into the logic, which is why StepBattle compares the result again.
AQuorBattle* FQuorBattleHost::Get()
{
    return FVFXVorlManager::GetQuorBattle();
}

// Connects the battle host to the layers that can't call it directly. It has to run before the
// first battle: InitBattle passes over empty slots without a warning, so the battle menu, for one,
// would not be created.
void QuorBattleHost_Install()
{
    // Without a battle camera this one connection is left out, while the links below are still
    // set.
    if (FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera())
        Camera->BattleHost = &GetQuorBattleHost();
    FVorlManagerLinks& Links = FVFXVorlManager::Links();
    Links.ForceGuestOut = [] { SpecialBattle_ForceGuestOutCharacters(); };
    Links.AddPlayTime = [](int32 Seconds) { GuildEmploy_AddPlayTime2(Seconds); };
    // The point track's union places and formation offsets.
    FVorlPointLinks& Point = VorlPointLinks();
    Point.GetUnionPosition = &GetUnionPosition;
    Point.GetUnionFacing = &GetUnionFacing;
    Point.RotateUnitLayoutPosition = &GetUnitLayoutOffset;
    // The field actor's rewards of collecting points, treasure spots and map treasures.
    FQuorFieldLinks& Field = GetFieldLinks();
    Field.MakeGatherRewardWork = &MascotSaisyu_MakeRewardWork;
    Field.MakeTreasureSpotRewardWork = &MascotSaisyu_MakeRewardWork_MapZaiho;
    Field.MakeMapTreasureRewardWork = &FieldReward_MakeRewardWork_MapTreasure;
    // The battle waits while the window manager's fade layer 1 runs.
    GetBattleHostLinks().IsFadeRunning = []
    {
        // Without a window manager no fade is reported, so the battle doesn't wait.
        const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        return Windows && Windows->IsFading(1);
    };
    // The menu manager's battle menu lives from the battle's start to its end.
    GetBattleHostLinks().WindowBattleStart = []
    {
        // The manager is looked up when the battle starts, not at installation, so it may be
        // created later than this link.
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->CreateBtlMenu();
    };
    GetBattleHostLinks().WindowBattleEnd = []
    {
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->ReleaseBtlMenu();
    };
    // The game-over screen fades the battle music out when the player presses.
    PellCommonWindow_GetLinks().FadeOutBattleMusic = [] { Script_BattleSound_FadeOut_from_Menu(); };
    // ---- The Zev actions' call into the battle-function table ----
    ZevAction_GetLinks().CallBattleFunction = &BattleFunction_Call;
    // ---- end of the Zev actions' call ----
}

// ---------------------------------------------------------------------------
// Start, step and end

void FQuorBattleHost::InitBattle()
{
    AQuorBattle* Host = Get();
    if (!Host)
        return;
    // Set from here to the end of InitBattle and of EndBattle. Both call out to the logic and to
    // other layers in between, and a start or end asked for from there is refused rather than
    // nested.
    if (bInBattleChange)
    {
        warnf(TEXT("InitBattle refused: the battle host is already starting or ending a battle"));
        return;
    }
    // A battle still running is ended first, so that its pawns go with it.
    if (Host->HasUnitTables())
        EndBattle();
    // Set after the EndBattle above, which would otherwise refuse to run. EndBattle also clears
    // the flag when it returns.
    bInBattleChange = true;
    FQuorBattleHostLinks& L = GetBattleHostLinks();

    // What the manager's host lookup leaves for the host to clear before a battle.
    for (TArray<FQuorReinforceRecord>& List : Host->ReinforceLists)
        List.clear();
    Host->OpeningCameraHandle = Host->EntryCameraHandle = -1;
    Host->BattleFlags |= QBATTLE_Started;
    Host->SceneRecord.reset();
    // A finish request left from the last battle would make StepBattle leave each frame early.
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
        Manager->SetFinishBattle(0, 0);
    _Call(L.WindowBattleStart);
    // The scene and delayed-end bits must go, or the first step would carry on the last battle's
    // work. Running allows the logic and camera steps.
    Host->BattleFlags =
        (Host->BattleFlags & ~(QBATTLE_Ended | QBATTLE_Scene | QBATTLE_DelayedEnd)) | QBATTLE_Running;
    Host->bBattleRunning = true;

    UWorld* World = GWorld;
    if (APlayerController* PC = World ? World->GetPlayerController(0) : nullptr)
    {
        // EndBattle puts this rotation back, so it has to be saved before the battle turns the
        // controller.
        Host->SavedDesiredRotation = PC->DesiredRotation;
        // Keys held on the field and the pawn's acceleration are dropped, so the walk doesn't
        // carry on into the battle.
        if (PC->PlayerInput)
            PC->PlayerInput->ResetInput();
        _SetInputBattleMode(PC, true);
        if (APawn* Pawn = PC->Pawn)
            Pawn->Acceleration = FVector();
    }

    Host->ResetUnitTables(true);
    // Back to the first ring slot on purpose: the ring went with the last
    // battle's pawns, and a battle's ring slots should not depend on the
    // battles before it.
    Host->DemiseRingIndex = 0;
    Host->MoveDepth = 0;
    Host->SequenceUnionA = Host->SequenceUnionB = -1;
    // -1 stands for no play. StepScene also reads a hold handle of -1 as a hold timeline that is
    // still to be started.
    Host->SceneHoldHandle = Host->SceneTimelineHandle = Host->DelayedEndHandle = -1;
    if (L.PrepareIdleSlots)
        L.PrepareIdleSlots(VorlSheet_RowCount(TEXT("t_battle_idle_list")));

    Host->ElapsedTime = Host->ElapsedAux[0] = Host->ElapsedAux[1] = 0.0f;
    Host->BattleCamera = nullptr;
    CreateBattleCamera(*Host);
    // The current place and both ends of the blend are the same point, so a blend evaluated before
    // a new target is set has no distance to cover.
    Host->CameraLocation = Host->BlendFromLocation = Host->BlendToLocation = Host->DesiredLocation =
        FVector(0.0f, 2000.0f, 1000.0f);
    Host->CameraLookAt = Host->BlendFromLookAt = Host->BlendToLookAt = Host->DesiredLookAt = FVector();
    // Taken from the two places just set, so it must follow them. From 0, 2000, 1000 to the origin
    // it is about 2236.
    Host->CameraFollowDistance = (Host->DesiredLocation - Host->DesiredLookAt).Size();
    Host->CameraBlend = 0.0f;
    Host->AIPath.reset();

    // The counterpart of the forced exit in _Finish. It comes before the logic's set-up, so that
    // the set-up runs with the guests already in.
    SpecialBattle_ForceGuestInCharacters();
    // A filled link replaces the script's own set-up, in the same way that StepLogic replaces the
    // script's step in StepBattle.
    if (L.InitLogic)
        L.InitLogic();
    else
        Script_InitBattleMain();
    _Call(L.WindowLogicReady);

    // Marks the level actors that have a static mesh component as shown, whatever state the last
    // battle left them in.
    if (World)
        for (AActor* Actor : World->GetActors())
            if (Actor && !Actor->bDeleteMe &&
                std::any_of(Actor->GetComponents().begin(), Actor->GetComponents().end(),
                            [](UActorComponent* C)
                            { return C && C->IsA(UStaticMeshComponent::StaticClass()); }))
                Actor->ActorFlags |= ACTORBATTLE_Shown;

    RebuildCameraSettings(*Host);
    ApplyCameraSetting(*Host);

    // The opening camera move is played only while the debug menu is off.
    if (!tvarnik_debug_menu_is_enable())
    {
        FVorlPlayParam Request;
        Host->OpeningCameraHandle = FVFXVorlManager::StartVorl(Request, TEXT("EF_QJ_BTL_01.MoveCam03"));
    }
    Host->MoveCameraForceUnit = -1;

    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
    {
        // Emptied before the search, as the actors in it may belong to another level. EndBattle
        // empties the list again, so that it doesn't hold actors between battles.
        Global->HiddenObstacles.clear();
        if (World)
            for (AActor* Actor : World->GetActors())
                if (Actor && !Actor->bDeleteMe && _TagIsObstacle(Actor->Tag))
                    Global->HiddenObstacles.push_back(Actor);
    }
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
        Manager->SetPlayOrder(VORL_FirstPlayOrder);
    // Still inside the change flag, so a listener that tries to start or end a battle from here is
    // refused.
    _Call(L.FieldBattleStarted);
    bInBattleChange = false;
}

// Runs one frame in a fixed order: indicator marks, logic, indicator clean-up, moves, delayed end,
// scene, camera, ambient timers. Several exits on the way skip the rest, so the place of a step
// decides when it is held back.
void FQuorBattleHost::StepBattle(float Delta)
{
    AQuorBattle* Host = Get();
    if (!Host || !Host->HasUnitTables())
        return;
    FQuorBattleHostLinks& L = GetBattleHostLinks();
    ++Host->FrameCount;

    // Keep-alive marks: the indicator built-ins clear them during the logic step.
    for (AQuorPawnBase* P : Host->UnitPawns)
        if (P)
            P->BattleStateBits |= BATTLESTATE_IndicatorUnseen;
    for (FQuorUnionMove& Move : Host->UnionMoves)
        Move.MoveFlags |= UNIONMOVE_IndicatorUnseen;

    // The logic's waits (_Prog_GetQuorBattleWaitTimer) run on the frames' time.
    Builtin_AdvanceBattleWaitTimer(Delta);
    // The logic runs ahead of the tests for a finish request and a fade, so neither of them holds
    // it back.
    if (Host->BattleFlags & QBATTLE_Running)
    {
        if (L.StepLogic)
            L.StepLogic();
        else
            Script_StepBattleMain();
    }
    // The logic may have ended the battle from inside its step.
    if (Get() != Host || !Host->HasUnitTables())
        return;
    // While a request stands, the rest of the frame is left out: moves, scenes, the camera and the
    // ambient timers stand still.
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get(); Manager && Manager->IsFinishBattleRequested())
        return;

    // The second half of the marks set above. A bit that is still set means the logic did not draw
    // this indicator in the step, so its play ends.
    for (AQuorPawnBase* P : Host->UnitPawns)
        if (P && (P->BattleStateBits & BATTLESTATE_IndicatorUnseen))
            EndOwnedPlay(P->IndicatorTimeline);
    for (FQuorUnionMove& Move : Host->UnionMoves)
        if (Move.MoveFlags & UNIONMOVE_IndicatorUnseen)
            EndOwnedPlay(Move.IndicatorTimeline);

    // Outside the game the moves, the delayed end, scenes and the wait for a fade are skipped,
    // while the camera and timers below still run.
    if (FVFXVorlManager::IsInGame())
    {
        // The leader bit is cleared on all unit slots before it is given out again, so when a
        // union changes its leader the former one doesn't keep it.
        for (int32 Slot = 0; Slot < QUOR_UNIT_SLOTS; ++Slot)
            if (AQuorPawnBase* P = Host->UnitPawns[Slot])
                P->BattleStateBits &= ~(BATTLESTATE_Leader | BATTLESTATE_Step);
        for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
            if (AQuorPawnBase* Leader = Host->GetUnionLeaderPawn(U * QUOR_UNITS_PER_UNION))
                Leader->BattleStateBits |= BATTLESTATE_Leader;

        // Idle and stopping pawns are handled first, then the unions move, then the single units,
        // which thus see their union's new place in the same frame.
        UpdateIdleAndStopPawns(*Host, Delta);
        for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
            StepUnionMove(*Host, U, Delta);
        for (int32 Unit = 0; Unit < QUOR_UNIT_SLOTS; ++Unit)
            StepUnitMove(*Host, Unit, Delta);

        // Counts down to the next sequence command, once per delay.
        if (Host->BattleFlags & QBATTLE_DelayedEnd)
        {
            Host->DelayedEndTimer -= Delta;
            if (Host->DelayedEndTimer <= 0.0f)
            {
                _Call(L.CloseSequenceMessage);
                _EndSerial(Host->DelayedEndHandle);
                // Cleared before the sequence goes on, so that the next command can set up a delay
                // of its own without losing it here.
                Host->BattleFlags &= ~QBATTLE_DelayedEnd;
                _Call(L.SequenceNext);
            }
        }
        if (Host->BattleFlags & QBATTLE_Scene)
            StepScene(*Host);
        // A running fade holds the camera, the ambient timers and the elapsed time. The moves and
        // scenes above have already had their step.
        if (L.IsFadeRunning && L.IsFadeRunning())
            return;
    }

    // Tested again, because the logic or the sequence may have cleared the bit earlier in this
    // frame.
    if (Host->BattleFlags & QBATTLE_Running)
    {
        ReadCameraControls(*Host);
        UpdateBattleCamera(*Host);
    }

    // The same countdown for both ambient channels, first the common one, then the spot one.
    for (bool bSpot : {false, true})
    {
        float& Timer = bSpot ? Host->SpotAmbientPauseTimer : Host->AmbientPauseTimer;
        // Zero means that no countdown is running.
        if (Timer > 0.0f)
        {
            Timer -= Delta;
            if (Timer <= 0.0f)
            {
                // Set to exactly 0, so StopAmbient is called once per pause. A pause of 1.5
                // seconds with steps of 0.5 calls it in the third step.
                Timer = 0.0f;
                if (L.StopAmbient)
                    L.StopAmbient(bSpot);
            }
        }
    }
    // Frames that left early don't count, so this is the time of completed steps and not of the
    // clock.
    Host->ElapsedTime += Delta;
}

void FQuorBattleHost::EndBattle()
{
    AQuorBattle* Host = Get();
    if (!Host)
        return;
    // The logic may call this from inside its own step, where the flag is clear. StepBattle then
    // finds the unit tables gone and stops. A call from within InitBattle is refused.
    if (bInBattleChange)
    {
        warnf(TEXT("EndBattle refused: the battle host is already starting or ending a battle"));
        return;
    }
    bInBattleChange = true;
    FQuorBattleHostLinks& L = GetBattleHostLinks();
    BattleMain_SpeedCtrl_SetNormalSpeed_At_BattleEnd();
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        Global->HiddenObstacles.clear();
    // Just the channels whose pause bit is set are resumed, and the bit is cleared with it.
    for (auto [Bit, bSpot] :
         {std::pair{QBATTLE_AmbientPaused, false}, std::pair{QBATTLE_SpotAmbientPaused, true}})
        if (Host->BattleFlags & Bit)
        {
            Host->BattleFlags &= ~Bit;
            if (L.ResumeAmbient)
                L.ResumeAmbient(bSpot, 0.3f, 1.0f);
        }
    // InitBattle doesn't reset these timers. Time left over here would stop the ambient sound some
    // way into the next battle.
    Host->AmbientPauseTimer = Host->SpotAmbientPauseTimer = 0.0f;
    // The path works on the map, so it goes before the map pointer is cleared.
    Host->AIPath.reset();
    Host->AIMap = nullptr;
    if (FVFXVorlManager::IsInGame())
    {
        _Call(L.WindowBattleEnd);
        if (UWorld* World = GWorld)
            if (APlayerController* PC = World->GetPlayerController(0))
            {
                // Gives back the rotation that InitBattle saved and takes the input actor out of
                // battle mode.
                PC->DesiredRotation = Host->SavedDesiredRotation;
                _SetInputBattleMode(PC, false);
            }
    }
    // Cleared before the camera is destroyed, since StepBattle updates the camera only while this
    // bit is set.
    Host->BattleFlags &= ~QBATTLE_Running;
    DestroyBattleCamera(*Host);

    // Walks over a copy of the table, so that removing a pawn can change the table's slots without
    // upsetting the loop.
    for (AQuorPawnBase* Pawn : TArray<AQuorPawnBase*>(std::begin(Host->UnitPawns), std::end(Host->UnitPawns)))
        if (Pawn && !Pawn->IsPendingKill())
            RemoveUnitPawn(*Host, Pawn, true);
    // These plays are held by the unions' move records, not by the pawns, and must end before the
    // tables are reset.
    for (FQuorUnionMove& Move : Host->UnionMoves)
        EndOwnedPlay(Move.IndicatorTimeline);
    Host->ResetUnitTables(false);
    for (TArray<FQuorReinforceRecord>& List : Host->ReinforceLists)
        List.clear();
    Host->SceneRecord.reset();

    // Comes ahead of the collection, so that objects the field lets go of here can be collected at
    // once.
    _Call(L.FieldBattleEnded);
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
    // The closing marks are set last, so a listener in the calls above still sees the battle as
    // not yet ended.
    Host->BattleFlags |= QBATTLE_Ended;
    Host->bBattleRunning = false;
    bInBattleChange = false;
}

// ---------------------------------------------------------------------------
// Host view operations of the timeline manager and camera

void FQuorBattleHost::HideUnitsAroundPoint(int32 Group, AActor* Centre, float Radius, AActor* KeepA,
                                           AActor* KeepB)
{
    if (AQuorBattle* Host = Get(); Host && Centre)
        HideUnitsNear(*Host, Group, Centre->Location, Radius, KeepA, KeepB);
}

void FQuorBattleHost::ShowFadeGroup(int32 Group, float FadeTime)
{
    if (AQuorBattle* Host = Get())
        ShowHiddenUnits(*Host, Group, FadeTime);
}

// Undoes hiding and fading in one go, without a fade time and without regard to the group a unit
// was hidden in.
void FQuorBattleHost::ResetUnitCameraAlpha()
{
    if (AQuorBattle* Host = Get())
        for (AQuorPawnBase* P : Host->UnitPawns)
            if (P)
            {
                P->ActorFlags |= ACTORBATTLE_Shown;
                P->ActorAlpha = 1.0f;
            }
}

void FQuorBattleHost::MarkUnitsMovedByTimeline()
{
    if (AQuorBattle* Host = Get())
        for (AQuorPawnBase* P : Host->UnitPawns)
            if (P && !(P->ActorFlags & ACTORBATTLE_MovedByTimeline))
            {
                // The flag in the condition makes this happen once. Saving again later would
                // replace the unit's own place with one the timeline gave it.
                P->SaveTransform();
                P->ActorFlags |= ACTORBATTLE_MovedByTimeline;
                P->ForceUpdateComponents();
            }
}

void FQuorBattleHost::SetLodAndShadowMode(int32 Mode)
{
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    if (AQuorBattle* Host = Get())
        ::SetLodAndShadowMode(*Host, Mode);
}

void FQuorBattleHost::ResetViewTarget()
{
    if (AQuorBattle* Host = Get())
        ::ResetViewTarget(*Host);
}


// Notes which unions take part in the current sequence: union A for units below 40, union B for
// the others.
void FQuorBattleHost::UpdateSequenceUnions()
{
    AQuorBattle* Host = Get();
    const FQuorBattleHostLinks& L = GetBattleHostLinks();
    if (!Host || !L.CurrentSequencePawns)
        return;
    AActor *Caster = nullptr, *Target = nullptr;
    L.CurrentSequencePawns(Caster, Target);
    // With neither pawn known, the unions of the previous call stay in place.
    if (!Caster && !Target)
        return;
    // Cleared together, so a side that has no pawn in this sequence reads -1 and not an old union.
    Host->SequenceUnionA = Host->SequenceUnionB = -1;
    // Unit 12 sets union A and unit 43 sets union B. When both pawns are on the same side, the
    // target is handled last and its union stays. Actors that are not unit pawns, or have a
    // negative unit number, are passed over.
    for (AActor* Actor : {Caster, Target})
        if (const auto* Pawn = Cast<AQuorPawnBase>(Actor); Pawn && Pawn->UnitIndex >= 0)
            (Pawn->UnitIndex / 40 != 0 ? Host->SequenceUnionB : Host->SequenceUnionA) =
                Pawn->UnitIndex / QUOR_UNITS_PER_UNION;
}

// Frames are counted at 30 a second, so 45 gives 1.5 seconds. With 0 frames the bit is set but no
// countdown runs, and it stays until ContinueAmbient or EndBattle clears it.
void FQuorBattleHost::PauseAmbient(bool bSpot, int32 Frames)
{
    if (AQuorBattle* Host = Get())
    {
        Host->BattleFlags |= bSpot ? QBATTLE_SpotAmbientPaused : QBATTLE_AmbientPaused;
        (bSpot ? Host->SpotAmbientPauseTimer : Host->AmbientPauseTimer) = float(Frames) / 30.0f;
    }
}

// Clears the timer along with the bit, so StepBattle no longer stops this channel and EndBattle
// has nothing to resume on it.
void FQuorBattleHost::ContinueAmbient(bool bSpot)
{
    if (AQuorBattle* Host = Get())
    {
        Host->BattleFlags &= ~(bSpot ? QBATTLE_SpotAmbientPaused : QBATTLE_AmbientPaused);
        (bSpot ? Host->SpotAmbientPauseTimer : Host->AmbientPauseTimer) = 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Scenes

namespace
{
// The scene's common start: its timeline, LOD and the scene bit.
void _BeginScene(AQuorBattle& Host, const FQuorSceneRecord& Record, int32 UnitA, int32 UnitB)
{
    // The counts are taken back in FinishRunningScene.
    _CountScene(Host, UnitA, 1);
    // A scene of one union passes -1 here.
    if (UnitB >= 0)
        _CountScene(Host, UnitB, 1);
    FVorlPlayParam Request;
    Host.SceneTimelineHandle =
        FVFXVorlManager::PlayVorlBySheetId(Request, Record[FQuorSceneRecord::TimelineRow]);
    // Tells StepScene that the hold timeline of this scene is still to come.
    Host.SceneHoldHandle = -1;
    SetLodAndShadowMode(Host, 0);
    // From now on StepBattle calls StepScene, which needs the scene record. Both callers store it
    // before they get here.
    Host.BattleFlags |= QBATTLE_Scene;
    if (const auto& Relayout = GetBattleHostLinks().RelayoutUnits)
        Relayout();
}

void _StopGlobalPlays()
{
    // Works on a copy of the list, because stopping a play may take it out of the original.
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        for (UVFXVorlComponent* Play : TArray<UVFXVorlComponent*>(Global->RunningVorls))
            if (Play && !Play->IsPendingKill())
                Play->StopAll();
}
} // namespace

// Out is written by the search below only when it succeeds, so callers must test the result before
// they use it.
bool FindReinforceSpot(AQuorBattle& Host, int32 Union, float Radius, FVector& Out)
{
    // A filled link replaces the search on the AI map, and its answer is final even when it finds
    // nothing.
    if (const auto& Find = GetBattleHostLinks().FindReinforceSpot)
        return Find(Union, Radius, Out);
    if (!Host.AIMap)
        return false;
    // A random side of the board, walked in towards the centre.
    CQuorAIPath Path(*Host.AIMap);
    FAImapPoint Edge;
    if (!Path.FindOpenFromEdge(appRand() * 2, Radius * 2.0f, Edge))
        return false;
    Out = FVector(Edge.X, Edge.Y, 0.0f);
    return true;
}

// Works out a meeting point and a line of approach, sets both unions facing each other on it and
// starts the scene's timeline. The unions' former places are kept in their move records.
bool FQuorBattleHost::StartLockupScene(const FQuorSceneRecord& Record)
{
    AQuorBattle* Host = Get();
    const int32 UA = Record[FQuorSceneRecord::UnionA], UB = Record[FQuorSceneRecord::UnionB];
    FUnionBattleRow* Ra = QuorBattle_UnionRow(UA);
    FUnionBattleRow* Rb = QuorBattle_UnionRow(UB);
    FQuorUnionMove* Ma = Host ? Host->GetUnionMove(UA) : nullptr;
    FQuorUnionMove* Mb = Host ? Host->GetUnionMove(UB) : nullptr;
    // Everything is checked before the first change, so a refusal leaves the running plays, the
    // pawns and the scene record alone.
    if (!Host || !Ra || !Rb || !Ma || !Mb)
        return false;
    _StopGlobalPlays();
    // The host keeps its own copy, since StepScene goes on reading it after the caller's record
    // may be gone.
    Host->SceneRecord = std::make_unique<FQuorSceneRecord>(Record);
    ResetUnitPawnsAfterTurn(*Host);
    _SaveUnionLayout(*Ma, *Ra);
    _SaveUnionLayout(*Mb, *Rb);

    const bool bNoPlaceB = Record[FQuorSceneRecord::UnionBPlacementRow] < 0;
    // The meeting point is union B's place, or the middle when few lock-ups exist. With A at 0, 0
    // and B at 1000, 400 the middle is 500, 200. With a placement row for B, one lock-up on each
    // side gives the middle, and two on either side give B's place.
    const int32 EntriesA = _LockupEntries(*Ra), EntriesB = _LockupEntries(*Rb);
    FVector Point(float(Rb->km_pos_x), float(Rb->km_pos_y), 0.0f);
    if ((bNoPlaceB && EntriesA == 0) || (!bNoPlaceB && EntriesA <= 1 && EntriesB <= 1))
        Point = FVector(float(Ra->km_pos_x + Rb->km_pos_x) * 0.5f, float(Ra->km_pos_y + Rb->km_pos_y) * 0.5f,
                        0.0f);

    const int32 Da = Record[FQuorSceneRecord::UnionADistance], Db = Record[FQuorSceneRecord::UnionBDistance];
    // With distances of 600 and 900 this is 600 + 2000 = 2600 when B has no placement row, and 900
    // + 1000 = 1900 when it has one.
    const float Distance = float(bNoPlaceB ? Da + 2000 : Max(Da, Db) + 1000);
    int32 Angle = Record[FQuorSceneRecord::FacingAngle];
    // Without a path object the point and the recorded angle are used as they are.
    if (CQuorAIPath* Path = Host->AIPath.get())
    {
        // Uses 1.2 times the larger radius, cut to whole units: radii of 150 and 200 give 240.
        Path->FindOpenSpot(Point, float(int32(1.2f * float(Max(Ra->km_radius, Rb->km_radius)))));
        // The line of the scene, fitted to open ground.
        const FVector Dir(GMath.CosTab(Angle), GMath.SinTab(Angle), 0.0f);
        // Without a placement row for B the line runs up to Point; otherwise it starts there. In
        // both cases it follows the recorded angle from Start to End.
        const FVector Start = bNoPlaceB ? Point - Dir * Distance : Point;
        const FVector End = bNoPlaceB ? Point : Point + Dir * Distance;
        // A segment of its own, so that the host's path object keeps its nodes.
        CQuorAIPath Line(Path->GetMap());
        // The node is added with empty bounds, which are filled in below. It has the larger of the
        // two radii, so the line is fitted for the wider union.
        const int32 Node =
            Line.AddNode(0.0f, 0.0f, 0.0f, float(Max(Ra->km_radius, Rb->km_radius)), -1, false);
        // Taken after the node is added, as adding one could move the nodes in memory.
        FQuorAINode& Segment = Line.GetNode(Node);
        Segment.min_x = Start.X;
        Segment.min_y = Start.Y;
        Segment.max_x = End.X;
        Segment.max_y = End.Y;
        Line.OrientNodeSegment(Node, bNoPlaceB);
        const FQuorAINode& Fitted = Line.GetNode(Node);
        // The fitted line may have turned, so the angle is measured again from its ends, y before
        // x, and wrapped to 0..0xFFFF.
        Angle = AIPath_AngleOf(Fitted.max_y - Fitted.min_y, Fitted.max_x - Fitted.min_x) & 0xFFFF;
    }
    // Both unions share the same scene position, and their distance from it is given to the
    // placement below.
    Ma->ScenePos[0] = Mb->ScenePos[0] = Point.X;
    Ma->ScenePos[1] = Mb->ScenePos[1] = Point.Y;
    Ma->MoveFlags |= UNIONMOVE_PlacedByScene;
    Mb->MoveFlags |= UNIONMOVE_PlacedByScene;

    HideUnitsNear(*Host, 1, Point, 2000.0f, nullptr, nullptr);
    PlaceUnionForScene(*Host, UA, Point, Angle, Record[FQuorSceneRecord::UnionAPlacementRow], float(Da));
    // Half a turn from union A, so the two face each other: 0x2000 becomes 0xA000. The mask brings
    // a negative difference back into range.
    PlaceUnionForScene(*Host, UB, Point, (Angle - 0x8000) & 0xFFFF,
                       Record[FQuorSceneRecord::UnionBPlacementRow], float(Db));
    _BeginScene(*Host, Record, Record[FQuorSceneRecord::ScenePawnUnitA],
                Record[FQuorSceneRecord::ScenePawnUnitB]);
    return true;
}

// Replaces the union's pawns with the waiting reinforcements, finds them a free spot and starts
// their entry scene.
bool FQuorBattleHost::StartReinforceScene(const FQuorSceneRecord& Record)
{
    AQuorBattle* Host = Get();
    const int32 U = Record[FQuorSceneRecord::UnionA];
    FUnionBattleRow* Row = QuorBattle_UnionRow(U);
    FQuorUnionMove* Move = Host ? Host->GetUnionMove(U) : nullptr;
    if (!Host || !Row || !Move)
        return false;
    _StopGlobalPlays();
    Host->SceneRecord = std::make_unique<FQuorSceneRecord>(Record);

    const int32 First = U * QUOR_UNITS_PER_UNION;
    // The old pawns leave first, because the newcomers are created under unit numbers of their own
    // and may need the same slots.
    for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
        if (AQuorPawnBase* P = Host->GetUnitPawn(First + I))
            RemoveUnitPawn(*Host, P, false);
    // The list is taken out of the host before the pawns are created, so each record is used once.
    // A moved-from vector has no promised content, hence the clear.
    TArray<FQuorReinforceRecord> List = std::move(Host->ReinforceLists[size_t(U)]);
    Host->ReinforceLists[size_t(U)].clear();
    for (const FQuorReinforceRecord& R : List)
    {
        FQuorPawnCreation Creation;
        Creation.Radius = R.Radius;
        Creation.Height = R.Height;
        AQuorPawnBase* P = CreateBattleUnitPawn(*Host, R.Unit, R.CharacterRow, R.X, R.Y, Creation);
        // A unit whose pawn can't be created is left out, along with its equipment, and the others
        // still come.
        if (!P)
            continue;
        if (R.bMonster)
            MonsterEquipment_Setup(R.Equip[0], R.Equip[1], R.Equip[2]);
        else
            Equipment_Setup(R.Equip[0], R.Equip[1], R.Equip[2], R.Unit);
        P->ActorFlags |= ACTORBATTLE_Shown;
    }

    // A free spot of the union's radius, turned towards the nearest player union in play.
    int32 Facing = -1;
    float Best = 0.0f;
    // Unions 0 to 7 are the player's. One of those looks for no opponent here and keeps its row's
    // angle.
    if (U >= 8)
        for (int32 Other = 0; Other < 8; ++Other)
        {
            const FUnionBattleRow* O = QuorBattle_UnionRow(Other);
            const FQuorUnionMove* M = Host->GetUnionMove(Other);
            if (!O || !M || O->km_is_enable == 0)
                continue;
            const float Dx = M->MovePoint.X - Move->MovePoint.X, Dy = M->MovePoint.Y - Move->MovePoint.Y;
            // The squared distance is enough to compare, so no root is taken. It is measured from
            // where the union stood before the new spot is found.
            const float D = Dx * Dx + Dy * Dy;
            // The first union in play is taken whatever its distance, and of two equally near ones
            // the lower number stays.
            if (Facing < 0 || D < Best)
            {
                Facing = Other;
                Best = D;
            }
        }
    FVector Spot;
    bool bFound = false;
    // The default search starts from a random edge, so another try can succeed where the last one
    // failed. The loop ends at the first success.
    for (int32 Try = 0; Try < QuorBattleReinforceTries && !bFound; ++Try)
        bFound = FindReinforceSpot(*Host, U, float(Row->km_radius), Spot);
    if (!bFound)
    {
        // The scene bit is not set yet, so dropping the record is enough to keep StepScene from
        // running this scene.
        Host->SceneRecord.reset();
        return false;
    }
    // Must come before the row's position and angle are overwritten below.
    _SaveUnionLayout(*Move, *Row);
    Move->MovePoint = Spot;
    // The row holds whole numbers and loses the fraction, while the move record keeps the exact
    // spot.
    Row->km_pos_x = int32(Spot.X);
    Row->km_pos_y = int32(Spot.Y);
    // The row's own angle stands when no player union was found, that is when Facing is still -1.
    int32 Angle = Row->km_angle;
    if (const FQuorUnionMove* To = Host->GetUnionMove(Facing))
        Angle = AIPath_AngleOf(To->MovePoint.Y - Spot.Y, To->MovePoint.X - Spot.X) & 0xFFFF;
    Row->km_angle = Angle;
    Move->ScenePos[0] = Spot.X;
    Move->ScenePos[1] = Spot.Y;
    HideUnitsNear(*Host, 1, Spot, 2000.0f, nullptr, nullptr);
    PlaceUnionForScene(*Host, U, Spot, Angle, Record[FQuorSceneRecord::UnionAPlacementRow],
                       float(Record[FQuorSceneRecord::UnionADistance]));
    AQuorPawnBase* Leader = Host->GetUnionLeaderPawn(First);
    // Only one union takes part, so the second unit is -1 and isn't counted.
    _BeginScene(*Host, Record, Leader ? Leader->UnitIndex : -1, -1);
    return true;
}

// Runs once per frame while the scene bit is set: it keeps the rows in step with the pawns, starts
// the hold timeline once the scene's timeline has finished, and then closes the scene.
void FQuorBattleHost::StepScene(AQuorBattle& Host)
{
    const FQuorSceneRecord* Record = Host.SceneRecord.get();
    // A scene bit without a record has nothing to play, so it is cleared and not tried again in
    // the next frame.
    if (!Record)
    {
        Host.BattleFlags &= ~QBATTLE_Scene;
        return;
    }
    const bool bPair = (*Record)[FQuorSceneRecord::SceneKind] == BTLSEQ_CMDTYPE_LOCKUP;
    for (int32 Which : {int32(FQuorSceneRecord::UnionA), int32(FQuorSceneRecord::UnionB)})
    {
        // In scenes other than a lock-up the second word is not treated as a union here.
        if (Which == FQuorSceneRecord::UnionB && !bPair)
            break;
        const int32 U = Record->Word[Which];
        float Cx, Cy;
        // The timeline moves the pawns, so the centre is read back from them into the row. Cx and
        // Cy are used only when the centre could be found.
        if (FUnionBattleRow* Row = QuorBattle_UnionRow(U); Row && UnionPawnCentre(Host, U, Cx, Cy))
        {
            Row->km_center_pos_x = Row->km_navi_pos_x = int32(Cx);
            Row->km_center_pos_y = Row->km_navi_pos_y = int32(Cy);
        }
        // The idle bit is taken away in each frame of the scene, so that units are not handled as
        // idle while the timeline moves them. The range test in the condition skips union numbers
        // outside the table.
        for (int32 I = 0; U >= 0 && U < QUOR_UNION_MOVES && I < QUOR_UNITS_PER_UNION; ++I)
            if (AQuorPawnBase* P = Host.GetUnitPawn(U * QUOR_UNITS_PER_UNION + I))
                P->BattleStateBits &= ~BATTLESTATE_Idle;
    }
    UVFXVorlComponent* Scene = FVFXVorlManager::FindRunningVorl(Host.SceneTimelineHandle);
    // The handle being -1 limits this to one start, and the component must still exist to be seen
    // as finished.
    if (Host.SceneHoldHandle == -1 && Scene && Scene->IsFinished(nullptr))
    {
        // The hold timeline: the lock-up message between both leaders, or the scene's own.
        FVorlPlayParam Request;
        Request.Caster = Host.GetUnionLeaderPawn((*Record)[FQuorSceneRecord::UnionA] * QUOR_UNITS_PER_UNION);
        if (bPair)
        {
            Request.Target =
                Host.GetUnionLeaderPawn((*Record)[FQuorSceneRecord::UnionB] * QUOR_UNITS_PER_UNION);
            const FString Name = VorlSheet_ReadString(
                TEXT("battle_lockup"), (*Record)[FQuorSceneRecord::MessageRow], TEXT("StrNo_vorl"));
            Host.SceneHoldHandle = FVFXVorlManager::StartVorl(Request, Name);
            // Without the link the lock-up play is reported for sequence 0.
            const auto& Index = GetBattleHostLinks().CurrentSequenceIndex;
            Script_BattleSequence_PlayLockupVorl(Index ? Index() : 0);
        }
        else
            Host.SceneHoldHandle =
                FVFXVorlManager::PlayVorlBySheetId(Request, (*Record)[FQuorSceneRecord::MessageRow]);
    }
    // Waits only for a timeline that is still playing. One that has gone or did not start counts
    // as done, so the sequence can't hang on it.
    if (Scene && !Scene->IsFinished(nullptr))
        return;
    FinishRunningScene(Host);
}

// The scene record must exist, since it is read without a test. StepScene, which calls this, has
// already checked it.
void FQuorBattleHost::FinishRunningScene(AQuorBattle& Host)
{
    // A copy, because the host's record is destroyed further down.
    const FQuorSceneRecord Record = *Host.SceneRecord;
    const FQuorBattleHostLinks& L = GetBattleHostLinks();
    // A negative flag means this scene has no message to close.
    if (Record[FQuorSceneRecord::MenuFlag] >= 0)
        _Call(L.CloseSequenceMessage);
    _Call(L.ResetLockupCamera);
    // Takes back the counts made in _BeginScene, through whichever pawns lead the unions now.
    // Words outside the table of unions are skipped.
    for (int32 Which : {int32(FQuorSceneRecord::UnionA), int32(FQuorSceneRecord::UnionB)})
        if (const int32 U = Record.Word[Which]; U >= 0 && U < QUOR_UNION_MOVES)
            if (AQuorPawnBase* Leader = Host.GetUnionLeaderPawn(U * QUOR_UNITS_PER_UNION))
                _CountScene(Host, Leader->UnitIndex, -1);
    if (Record[FQuorSceneRecord::SceneKind] == BTLSEQ_CMDTYPE_LOCKUP)
    {
        // In end mode 1 the scene's timeline is cut here. In other modes, or without the link, it
        // is left to itself.
        if (L.SceneEndMode && L.SceneEndMode() == 1)
            _EndSerial(Host.SceneTimelineHandle);
        FinishScene(Host, Record);
    }
    Host.SceneRecord.reset();
    _Call(L.SequenceNext);
    Host.BattleFlags &= ~QBATTLE_Scene;
    Host.SceneHoldHandle = -1;
}
