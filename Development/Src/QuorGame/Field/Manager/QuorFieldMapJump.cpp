// The map jump: the request, target resolution and classification, the
// level-streaming, map-jump and world-map machines, fades, player locks,
// menu mode and the player's placement at a start.
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// Passed to the window fades as their length. Fade-out kind 4 instead counts it down in FadeTime,
// because it asks the window for a fade of zero length.
constexpr float FADE_SECONDS = 1.5f;
// How long map jump state 4 lasts, however far the pawn got: it is a time limit on the walk, not
// an arrival test.
constexpr float WALK_SECONDS = 2.0f;
// Menu-disable masks of menu types 1-8 (bit n: menu entry n).
constexpr int32 MenuDisableMasks[9] = {0, 2046, 1788, 2044, 1788, 1788, 2046, 2044, 2044};

AWorldInfo* GetWorldInfo()
{
    return GWorld ? GWorld->GetWorldInfo() : nullptr;
}

void SetPawnPhysics(APawn* Pawn, uint8 Mode)
{
    if (Pawn)
        Pawn->SetPhysics(Mode);
}

void SetFieldPause(int32 Value)
{
    if (GWorld)
        GWorld->FieldPause = Value;
}

// "CallSetCinematicMode" on the player controller (a controller without the
// script event ignores it).
void SendCinematicMode(APlayerController* Controller, bool bOn)
{
    // ResolveJumpTarget and the states run without a controller too, so a missing one just means
    // there is nothing to lock.
    if (!Controller)
        return;
    // ProcessEvent receives this struct as a raw parameter block, so the order and size of its
    // fields have to match the parameters of the script event. Movement, turning and buttons are
    // affected, while the HUD and the player's visibility are left alone.
    struct
    {
        int32 bOn, bHidePlayer, bAffectsHUD, bAffectsMovement, bAffectsTurning, bAffectsButtons;
    } Params{bOn ? 1 : 0, 0, 0, 1, 1, 1};
    Controller->ProcessEvent(FName(TEXT("CallSetCinematicMode")), &Params);
}

FString TextOf(const char* Text)
{
    return Text ? FString::FromUtf8(Text) : FString();
}
} // namespace

// Only records the request and locks the player. The fade, the streaming and the level change
// happen later in UpdateMapJump, starting from the state chosen here. Returns 1 when the request
// was taken and 0 when a jump is already running, in which case that jump's settings stay
// untouched.
int32 UQuorField::RequestMapJump(const FString& Target, int32 Entry, int32 FadeIn, int32 FadeOut,
                                 int32 Loading, float WalkX, float WalkY, float WalkZ, int32 InWalkMode,
                                 int32 bInStay, int32 bInKeepLocked, int32 bInKeepLevelSet)
{
    if (MapJumpState != 0)
        return 0;
    TargetMapName = Target;
    EntryNumber = Entry;
    State->EntryNumber = Entry;
    FadeInKind = FadeIn;
    FadeOutKind = FadeOut;
    LoadingKind = Loading;
    WalkTarget = FVector(WalkX, WalkY, WalkZ);
    WalkMode = InWalkMode;
    bStay = bInStay != 0;
    bKeepLocked = bInKeepLocked != 0;
    bKeepLevelSet = bInKeepLevelSet != 0;
    // An all-zero walk target means no walk. A target of (0, 0, 50) still counts as one and starts
    // in state 3, although the walk itself uses only X and Y; (0, 0, 0) starts in state 8 and goes
    // straight to the departure.
    const bool bWalk = WalkX != 0.0f || WalkY != 0.0f || WalkZ != 0.0f;
    MapJumpState = bWalk ? 3 : 8;
    bPawnRuns = WalkMode == 2;
    LockPlayerForJump();
    return 1;
}

// Stops the player at the moment of the request, before the first state runs. LOCK_PAWN_INPUT is
// deliberately not in the list, because the departure step in UpdateMapJump looks at its earlier
// value to decide whether to keep it.
void UQuorField::LockPlayerForJump()
{
    APlayerController* Controller = GetPlayerController();
    if (!Controller)
        return;
    for (const int32 Lock : {LOCK_ALL, LOCK_TRANSIENT, LOCK_MOVE, LOCK_TURN, LOCK_BUTTONS, LOCK_INPUT_RESET})
        PlayerLocks[Lock] = 1;
    // Clearing both matters: an acceleration left over would build up speed again after the
    // velocity was zeroed.
    if (APawn* Pawn = Controller->Pawn)
        Pawn->Velocity = Pawn->Acceleration = FVector();
    PlayerLocks[LOCK_TRANSIENT] = 0;
    SendCinematicMode(Controller, true);
}

// The short form of RequestMapJump: no walk, and no player lock until the departure step. The fade
// kinds and the loading kind are not set here, so the jump uses whatever values those members
// already hold.
int32 UQuorField::RequestSimpleMapJump(const FString& Target, int32 Entry)
{
    if (MapJumpState != 0)
        return 0;
    TargetMapName = Target;
    EntryNumber = Entry;
    State->EntryNumber = Entry;
    MapJumpState = 8;
    return 1;
}

// Starts the streaming machine, which UpdateLevelStreaming then advances. Returns 0 without
// touching the target when streaming is already under way.
int32 UQuorField::StartLevelStreaming()
{
    if (LevelStreamingState != 0)
        return 0;
    // With handed-in levels the target name is used exactly as given, with no area code or map
    // screen name worked out from it. The label is cleared so that a leftover one does not open a
    // map screen on arrival.
    if (HandedInLevels.empty())
        ResolveJumpTarget();
    else if (WorldMapState == 0)
        WorldMapLabel.Empty();
    LevelStreamingState = 1;
    return 1;
}

// Turns the requested name into an area code of three characters and a map name of at most eight.
// It has to run before streaming state 4 replaces CurrentLocation, or PreviousLocation would hold
// the new place.
void UQuorField::ResolveJumpTarget()
{
    PreviousLocation = CurrentLocation;
    FString Target = TargetMapName;
    AreaCode = Target.Left(3);
    // A map screen's name ("wm_", "cm_") is kept: the screen opens on it once
    // the jump has arrived on the screen's level.
    if (WorldMapState == 0)
        WorldMapLabel = AreaCode == TEXT("wm_") || AreaCode == TEXT("cm_") ? Target : FString();
    if (AreaCode == TEXT("wm_"))
    {
        AreaCode = TEXT("WLD");
        Target = TEXT("WLD_WRLD");
    }
    else if (AreaCode == TEXT("cm_"))
    {
        // The prefix "cm_zone_label_" that GetZoneLabel writes is 14 characters long, so the zone
        // code starts at index 14. For example, "cm_zone_label_ABC" gives the area code "ABC" and
        // the target "ABC_CITY".
        AreaCode = Target.Mid(14, 3);
        Target = AreaCode + TEXT("_CITY");
    }
    else if (CurrentLocation == TEXT("WLD") && Target.Mid(4, 4) == TEXT("CITY"))
        AreaCode = TEXT("WLD");
    TargetMapName = Target.Left(8);
}

// Sorts the jump by area code, gate letter and whether the map changes, and stores the result in
// JumpKind, which decides what happens on arrival. It compares against CurrentMapName, so it must
// run before map jump state 9 overwrites that name.
int32 UQuorField::ClassifyJump()
{
    if (AreaCode.Equals(TEXT("TTL"), ESearchCase::CaseSensitive))
        return JumpKind = JUMP_TITLE;
    // The gate letter: character 6 of the target's level-set label.
    TCHAR Gate = 0;
    const int32 Row = Tables.LevelSet.IsLoaded() ? Tables.LevelSet.FindLevelSetRow(TargetMapName.Str()) : -1;
    if (Row >= 0)
    {
        const FString Label = TextOf(Tables.LevelSet.GetText(2));
        // Index 5 is the sixth character, so a label needs at least six. A shorter label leaves
        // the gate at 0, which matches no letter and ends in JUMP_SAME_OR_OTHER.
        Gate = Label.Len() > 5 ? Label[5] : 0;
    }
    const bool bOtherMap = !TargetMapName.Equals(CurrentMapName);
    if (Gate >= TEXT('A') && Gate <= TEXT('F'))
    {
        // Gates A to F become a city jump only if the map table has the target and its byte column
        // 3 is not zero. Otherwise the result depends on whether the map changes: another map
        // gives JUMP_NEW_MAP_I, the same map JUMP_SAME_OR_OTHER.
        if (Tables.Maps.IsLoaded() && Tables.Maps.FindRowSorted(1, TargetMapName.Str()) >= 0)
        {
            Tables.Maps.SetRow(Tables.Maps.FindRowSorted(1, TargetMapName.Str()));
            if (Tables.Maps.GetByte(3) != 0)
                return JumpKind = JUMP_CITY;
        }
        return JumpKind = bOtherMap ? JUMP_NEW_MAP_I : JUMP_SAME_OR_OTHER;
    }
    if ((Gate == TEXT('R') || Gate == TEXT('I')) && bOtherMap)
        return JumpKind = Gate == TEXT('R') ? JUMP_NEW_MAP_R : JUMP_NEW_MAP_I;
    return JumpKind = JUMP_SAME_OR_OTHER;
}

// Fills the lists that map jump state 2 hands to the engine, and the remote events that state 11
// fires. It reads CurrentLocation and CurrentSubLevel, so streaming state 4 must have set them
// first.
void UQuorField::BuildLevelLists()
{
    LevelsToLoad.clear();
    FlaggedLevels.clear();
    RemoteEvents.clear();
    if (!HandedInLevels.empty())
    {
        // A handed-in list: its entries from the fourth on.
        for (size_t I = 3; I < HandedInLevels.size(); ++I)
            LevelsToLoad.push_back(HandedInLevels[I]);
        // The list serves one jump only. Left in place, it would make the next StartLevelStreaming
        // skip resolving its target. A list of five entries loads those at index 3 and 4; one of
        // three or fewer loads nothing.
        HandedInLevels.clear();
        return;
    }
    auto AddLevel = [this](const char* Name, int32 Flag)
    {
        if (IsNoneText(Name) || !*Name)
            return;
        const FString Level = FString::FromUtf8(Name);
        // A level named by several slots is loaded once, but the flag is still looked at for each
        // of them. A level first added without a flag can therefore be flagged by a later slot.
        if (std::find(LevelsToLoad.begin(), LevelsToLoad.end(), Level) == LevelsToLoad.end())
            LevelsToLoad.push_back(Level);
        if (Flag == 1)
            FlaggedLevels.push_back(Level);
    };
    // The sub-level goes in first, so it leads the load order, and a slot that names it again adds
    // no second entry.
    if (!CurrentSubLevel.IsEmpty())
        LevelsToLoad.push_back(CurrentSubLevel);
    FQuorKeyedBinaryTable& Set = Tables.LevelSet;
    if (!Set.IsLoaded() || Set.FindLevelSetRow(CurrentLocation.Str()) < 0)
        return;
    if (const char* Event = Set.GetText(8); !IsNoneText(Event) && *Event)
        RemoteEvents.push_back(FString::FromUtf8(Event));
    for (int32 Slot = 0; Slot < FIELD_SLOT_COUNT; ++Slot)
        AddLevel(GetSlotText(Set, EFieldSlotGroup::LevelSetLevels, Slot),
                 GetSlotInt(Set, EFieldSlotGroup::LevelSetFlags, Slot));
    // Byte column 3 of the level-set row says whether the area has quest rows to look at; zero
    // skips the search.
    if (Set.GetByte(3) == 0 || !Tables.QuestLevelSets.IsLoaded())
        return;
    // The quest rows of the area whose condition holds: their level (column
    // 19) and their eight slots.
    FQuorBinaryTable& Quest = Tables.QuestLevelSets;
    // Each search resumes one row after the last match, so every quest row found for the area adds
    // its levels. Row + 1 is what moves the loop forward.
    for (int32 Row = Quest.FindQuestLevelRow(AreaCode.Str(), 0); Row >= 0;
         Row = Quest.FindQuestLevelRow(AreaCode.Str(), Row + 1))
    {
        AddLevel(Quest.GetText(19), 0);
        for (int32 Slot = 0; Slot < FIELD_SLOT_COUNT; ++Slot)
            AddLevel(GetSlotText(Quest, EFieldSlotGroup::QuestLevelLevels, Slot),
                     GetSlotInt(Quest, EFieldSlotGroup::QuestLevelFlags, Slot));
    }
}

// Advances the streaming machine by at most one state per call. The usual path is 1, 3, 4, 5, 9,
// 0, or 5, 6, 7, 8, 9, 0 at the end when bKeepLevelSet is set. UpdateMapJump waits in its state 1
// until this machine has left states 1 to 11.
void UQuorField::UpdateLevelStreaming(float /*DeltaSeconds*/)
{
    AWorldInfo* Info = GetWorldInfo();
    switch (LevelStreamingState)
    {
        case 1:
            // The target's sets are in already: nothing to load.
            if (TargetMapName.Equals(CurrentLocation) && Tables.LevelSet.CurrentKey.Equals(TargetMapName))
            {
                LevelStreamingState = 5;
                break;
            }
            [[fallthrough]];
        case 2:
        {
            // The waiting state is set before the load is requested, because the callback acts
            // only in state 3. This way it also works if the callback runs before LoadPackageAsync
            // returns.
            LevelStreamingState = 3;
            StreamingResumeState = 4;
            const FString Target = TargetMapName;
            UQuorField* Self = this;
            LoadPackageAsync(MakeMapDataPackageName(Target),
                             [Self](UObject*)
                             {
                                 // The callback may come late. Comparing the pointer with
                                 // GQuorField first means the object's state is read only while it
                                 // is still the live field, and the state test drops a callback
                                 // that no longer has anyone waiting.
                                 if (GQuorField == Self && Self->LevelStreamingState == 3)
                                     Self->LevelStreamingState = Self->StreamingResumeState;
                             });
            break;
        }
        case 3:
            break;
        case 4:
        {
            Tables.LoadMapSets(TargetMapName);
            FQuorKeyedBinaryTable& Set = Tables.LevelSet;
            if (Set.IsLoaded() && Set.FindLevelSetRow(TargetMapName.Str()) >= 0)
            {
                CurrentSubLevel = TextOf(Set.GetText(1));
                CurrentLocation = TargetMapName;
            }
            else
            {
                // No row for the target: both names are emptied so that nothing of the old
                // location is mistaken for the new one. State 6 then has no sub-level to load and
                // moves on to 9.
                CurrentSubLevel.Empty();
                CurrentLocation.Empty();
            }
            LevelStreamingState = 5;
            break;
        }
        case 5:
            CurrentJumpKind = ClassifyJump();
            ReleaseKeptObjects();
            // With bKeepLevelSet the sub-level is changed here, in states 6 to 8, before map jump
            // state 2 prepares the full list.
            LevelStreamingState = bKeepLevelSet ? 6 : 9;
            break;
        case 6:
            // The two machines meet here. Map jump state 1 is reached only after the walk and the
            // fade-out, so the sub-level is not swapped in view; that state in turn waits until
            // this machine finishes.
            if (MapJumpState != 1)
                break;
            if (CurrentSubLevel.IsEmpty() || !Info)
            {
                LevelStreamingState = 9;
                break;
            }
            SetPawnPhysics(GetPlayerPawn(), 0);
            RunJumpDeparture();
            Info->PrepareMapChange({FName(CurrentSubLevel)});
            LevelStreamingState = 7;
            break;
        case 7:
            // A change the engine dropped (a level that did not load) counts as ready.
            if (!Info || Info->IsMapChangeReady() || !Info->IsPreparingMapChange())
            {
                // A dropped change also gets this far but has nothing to commit, hence the second
                // test.
                if (Info && Info->IsMapChangeReady())
                    Info->CommitMapChange(false, false);
                LevelStreamingState = 8;
            }
            break;
        case 8:
            // Committing may take more than one update, so the machine stays here until the engine
            // reports no change in progress.
            if (!Info || !Info->IsPreparingMapChange())
                LevelStreamingState = 9;
            break;
        case 10:
            // Reloading the location's actor packages comes with the field pawns.
            LevelStreamingState = 12;
            break;
        case 11:
            if (IsPackageLoadComplete())
                LevelStreamingState = 12;
            break;
        case 9:
        case 12:
        default:
            LevelStreamingState = 0;
            break;
    }
}

// Advances the jump by at most one state per call. A plain jump runs 8, 5, 1, 2, 9, 10, 11 and
// then, depending on its kind, 12, 5, 14, 0. A walk starts with 3 and 4 instead of 8, and loading
// kinds above 1 add waits in 6 and 7. State 5 is shared by both fades and goes on to
// MapJumpReturnState.
void UQuorField::UpdateMapJump(float DeltaSeconds)
{
    FQuorFieldLinks& Links = GetFieldLinks();
    AWorldInfo* Info = GetWorldInfo();
    APlayerController* Controller = GetPlayerController();
    APawn* Pawn = Controller ? Controller->Pawn : nullptr;
    // Streaming, freezing and locking before the fade-out.
    auto Depart = [&]()
    {
        FadeOutForJump();
        StartLevelStreaming();
        SetFieldActorsMode(true, 6, nullptr, true);
        // This has to be read before SetControlLock, which sets both locks. The pawn input lock
        // survives only if it was already held together with LOCK_ALL; otherwise it is taken off
        // again.
        const bool bKeepPawnLock = PlayerLocks[LOCK_ALL] && PlayerLocks[LOCK_PAWN_INPUT];
        SetControlLock(true);
        if (!bKeepPawnLock)
            PlayerLocks[LOCK_PAWN_INPUT] = 0;
        SendCinematicMode(Controller, true);
    };
    auto FadeThen = [&](int32 Next)
    {
        StartFadeOut(FadeOutKind);
        // A zero step asks whether a fade is running without using up any of its time. If none is,
        // state 5 is skipped.
        if (IsFading(0.0f))
        {
            MapJumpReturnState = Next;
            MapJumpState = 5;
        }
        else
            MapJumpState = Next;
    };
    switch (MapJumpState)
    {
        case 3:
            if (Pawn)
            {
                const FVector Delta = WalkTarget - Pawn->Location;
                WalkTargetDistance = std::sqrt(Delta.X * Delta.X + Delta.Y * Delta.Y);
                WalkDistance = 0.0f;
                FRotator Facing = Pawn->Rotation;
                // Converts radians to rotator units, 65536 to a full turn, and wraps negative
                // angles. A target straight along +Y gives about 16384; one along -Y gives about
                // -16384, which the mask turns into about 49152.
                Facing.Yaw = int32(std::atan2(Delta.Y, Delta.X) * 32768.0f / 3.14159265f) & 0xFFFF;
                Pawn->SetRotation(Facing);
                Controller->SetRotation(Facing);
            }
            WalkTime = 0.0f;
            // A stay request only walks: it starts no streaming and ends in state 0 when the walk
            // time is up.
            if (!bStay)
                Depart();
            StartFadeOut(FadeOutKind);
            MapJumpState = 4;
            break;
        case 4:
            WalkTime += DeltaSeconds;
            // UpdatePlayerFrame moves the pawn while this state lasts; here only the time is
            // counted.
            if (WalkTime < WALK_SECONDS)
                break;
            if (bStay)
            {
                MapJumpState = 0;
                break;
            }
            SetPawnPhysics(Pawn, 0);
            if (IsFading(0.0f))
            {
                MapJumpReturnState = 1;
                MapJumpState = 5;
            }
            else
                MapJumpState = 1;
            break;
        case 8:
            if (bStay)
            {
                MapJumpState = 0;
                break;
            }
            Depart();
            FadeThen(1);
            break;
        case 5:
            if (!IsFading(DeltaSeconds))
                MapJumpState = MapJumpReturnState;
            break;
        case 1:
            // Streaming state 12 is left out of the wait because nothing remains to be done there
            // except the return to 0.
            if (LevelStreamingState >= 1 && LevelStreamingState <= 11)
                break;
            // With bKeepLevelSet the streaming machine has its own departure call in state 6, so
            // this one covers the other case.
            if (!bKeepLevelSet)
            {
                SetPawnPhysics(Pawn, 0);
                RunJumpDeparture();
            }
            SetFieldPause(1);
            CallFieldLink(Links.StartLoadingScreen, LoadingKind);
            // Loading kinds above 1 must not start the level change until their panel covers the
            // screen, which state 6 checks.
            MapJumpState = LoadingKind > 1 ? 6 : 2;
            break;
        case 6:
            // Waits only while a loading panel exists.
            if (!AskFieldLink(Links.HasLoadingPanel, false) || AskFieldLink(Links.IsLoadingScreenShown, true))
                MapJumpState = 2;
            break;
        case 2:
            if (!Info)
            {
                MapJumpState = 9;
                break;
            }
            // Drops a change still in progress so that the list built next is the one the engine
            // prepares.
            if (Info->IsPreparingMapChange())
                Info->CancelPendingMapChange();
            BuildLevelLists();
            {
                TArray<FName> Load, Flagged;
                for (const FString& Level : LevelsToLoad)
                    Load.push_back(FName(Level));
                for (const FString& Level : FlaggedLevels)
                    Flagged.push_back(FName(Level));
                Info->PrepareMapChange(Load, Flagged, false);
            }
            MapJumpState = 9;
            break;
        case 9:
        {
            // A change the engine dropped (a level that did not load) counts as ready.
            const bool bReady = !Info || Info->IsMapChangeReady() || !Info->IsPreparingMapChange();
            if (!bReady)
                break;
            if (LoadingKind >= 2 && LoadingKind <= 4 && AskFieldLink(Links.HasLoadingPanel, false) &&
                !AskFieldLink(Links.IsLoadingScreenShown, true))
                break;
            SetPawnPhysics(Pawn, 0);
            // The old name is saved before it is overwritten. From here on CurrentMapName means
            // the target, which the visit mark, the player starts and the map memory rely on.
            PreviousMapName = CurrentMapName;
            CurrentMapName = TargetMapName;
            PreviousJumpKind = CurrentJumpKind;
            CurrentJumpKind = JumpKind;
            Tables.Locations.SelectLocation(CurrentLocation.Str());
            MarkMapVisited();
            if (JumpKind == JUMP_NEW_MAP_R || JumpKind == JUMP_NEW_MAP_I)
                SetLocationEncountInfo();
            else if (JumpKind == JUMP_SAME_OR_OTHER)
            {
                bReleaseRequested = true;
                ReleaseKeptObjects();
            }
            RunArrivalReset();
            MapJumpState = 10;
            break;
        }
        case 10:
            SetFieldActorsMode(false, 0, nullptr, true);
            // The pause set in state 1 ends before the new levels are committed.
            SetFieldPause(0);
            if (Info && Info->IsMapChangeReady())
                Info->CommitMapChange(false, false);
            MapJumpState = 11;
            break;
        case 11:
        {
            // The arrival steps wait for the commit to finish, because the events fired below are
            // looked up in the loaded levels.
            if (Info && Info->IsPreparingMapChange())
                break;
            RunArrivalFollowUp();
            GLog->Logf(NAME_Log, TEXT("Map jump: arrived at %s (kind %d, sub-level %s)"), *CurrentMapName,
                       JumpKind, CurrentSubLevel.IsEmpty() ? TEXT("none") : *CurrentSubLevel);
            // The new location's music and ambient cues, before the fade-in restarts them.
            if (!bKeepLevelSet)
                StartLocationMusic();
            int32 Next = 0;
            MapJumpAfterFadeState = 0;
            // The label counts only while no map screen is open. It overrides the city case, so a
            // city reached through a "cm_" name goes on to state 13 instead of ending here.
            const bool bMapScreen = WorldMapState == 0 && !WorldMapLabel.IsEmpty();
            if (JumpKind == JUMP_CITY && !bMapScreen)
            {
                SetControlLock(false);
                SendCinematicMode(Controller, false);
                SetMenuLock(true, 7);
            }
            else
            {
                if (JumpKind == JUMP_SAME_OR_OTHER && !bSavedPlayerTransformValid)
                    RotateMapMemory(CurrentMapName);
                if (bRestorePlayerAfterLoad)
                {
                    RestorePlayerTransform();
                    bRestorePlayerAfterLoad = false;
                }
                // From now on GetPlayerLocation reports the pawn's own position instead of the
                // saved one.
                bSavedPlayerTransformValid = false;
                if (JumpKind == JUMP_NEW_MAP_R || JumpKind == JUMP_NEW_MAP_I || bMapScreen)
                {
                    SetControlLock(false);
                    SetMenuLock(true, 7);
                    Next = 13;
                }
                else if (JumpKind == JUMP_TITLE)
                {
                    SetControlLock(false);
                    SetMenuLock(true, 6);
                }
                else
                {
                    bool bFiredEvent = false;
                    if (RemoteEvents.empty())
                    {
                        if (PlayerLocks[LOCK_PAWN_INPUT])
                            SetControlLock(false);
                        SetPawnPhysics(Pawn, 2);
                        Next = 14;
                    }
                    else
                    {
                        // The result is true only if an event called "Event" was fired. Then the
                        // physics mode, the remaining locks and the fade-in are left alone here;
                        // any other event gets the locks cleared and the fade as usual.
                        bFiredEvent = FireRemoteEvents(RemoteEvents) != 0;
                        RemoteEvents.clear();
                        SetControlLock(false);
                        SendCinematicMode(Controller, false);
                        SetMenuLock(true, 6);
                        if (!bFiredEvent)
                        {
                            PlayerLocks.fill(0);
                            SetPawnPhysics(Pawn, 2);
                        }
                    }
                    // The fade-in comes first; the state after it follows its fade.
                    if (FadeInKind != 0 && !bFiredEvent)
                    {
                        // The fade-in is put in front of the chosen state. With no events,
                        // FadeInKind 1 and no wait for a panel, the path is 11, 12, 5, 14, 0.
                        MapJumpAfterFadeState = Next;
                        Next = 12;
                    }
                }
            }
            if (LoadingKind <= 4)
                CallFieldLink(Links.EndLoadingScreen);
            if (LoadingKind > 1 && AskFieldLink(Links.HasLoadingPanel, false) &&
                !AskFieldLink(Links.IsLoadingScreenHidden, true))
            {
                // The return state is free for this use, since no fade is waiting on it. If Next
                // is 12, that state stores its own return value only after state 7 has read this
                // one.
                MapJumpReturnState = Next; // taken once the loading screen is gone
                MapJumpState = 7;
                break;
            }
            MapJumpState = Next;
            break;
        }
        case 12:
            StartFadeIn(FadeInKind);
            RestartFieldMusic();
            MapJumpReturnState = MapJumpAfterFadeState;
            MapJumpState = 5;
            break;
        case 13:
            // A jump to a map screen's name opens that screen, not the level's name.
            RequestWorldMapChoice(WorldMapLabel.IsEmpty() ? CurrentMapName : WorldMapLabel);
            MapJumpState = 0;
            break;
        case 14:
            // A menu opened meanwhile has set its own locks through SetMenuMode, and releasing
            // them here would let the player move behind it.
            if (!bKeepLocked && !MenuModeOn)
            {
                SetControlLock(false);
                SendCinematicMode(Controller, false);
            }
            MapJumpState = 0;
            break;
        case 7:
            if (!AskFieldLink(Links.HasLoadingPanel, false) ||
                AskFieldLink(Links.IsLoadingScreenHidden, true))
                MapJumpState = MapJumpReturnState;
            break;
        default:
            MapJumpState = 0;
            break;
    }
}

// Queues a map screen for UpdateWorldMapChoice to open. Returns 0 and keeps the present label
// while another choice is in progress.
int32 UQuorField::RequestWorldMapChoice(const FString& Label)
{
    if (WorldMapState != 0)
        return 0;
    WorldMapLabel = Label;
    WorldMapState = 1;
    return 1;
}

// Opens the screen in one update and polls it in the following ones. A finished choice closes the
// screen and becomes an ordinary map jump.
void UQuorField::UpdateWorldMapChoice(float /*DeltaSeconds*/)
{
    FQuorFieldLinks& Links = GetFieldLinks();
    if (WorldMapState == 1)
    {
        CallFieldLink(Links.OpenMapScreen, WorldMapLabel);
        WorldMapState = 2;
        return;
    }
    FQuorMapScreenChoice Choice;
    // Without a map screen there is nothing to choose: the choice ends.
    if (!Links.PollMapScreen)
    {
        WorldMapState = 0;
        return;
    }
    if (!Links.PollMapScreen(Choice))
    {
        // A poll without a result normally means the player is still choosing; bNoScreen ends the
        // wait instead.
        if (Choice.bNoScreen)
            WorldMapState = 0;
        return;
    }
    CallFieldLink(Links.CloseMapScreen);
    static constexpr int32 FadeByType[4] = {2, 1, 3, 0};
    // The same kind is used for both fades. Type 2, for example, gives kind 3, the battle
    // transition on the way out; a type outside 0 to 3 gives no fade.
    const int32 Fade = Choice.Type >= 0 && Choice.Type < 4 ? FadeByType[Choice.Type] : 0;
    if (Choice.bOption)
        ReleaseKeptObjects();
    RequestMapJump(Choice.Map, Choice.Entry, Fade, Fade, Choice.LoadingKind, 0, 0, 0, 0, 0, 0, 0);
    // Idle again before the jump resolves its target, which lets ResolveJumpTarget replace the
    // label. Otherwise the label of this screen would survive and open it again on arrival.
    WorldMapState = 0;
}

// Moves the pawn during map jump state 4, on X and Y only. It stops once WalkDistance reaches the
// distance measured in state 3.
void UQuorField::UpdatePlayerFrame(float DeltaSeconds)
{
    APawn* Pawn = GetPlayerPawn();
    if (MapJumpState != 4 || !Pawn || WalkDistance >= WalkTargetDistance)
        return;
    // Walk along the facing toward the target.
    const FVector Delta = WalkTarget - Pawn->Location;
    const float Length = std::sqrt(Delta.X * Delta.X + Delta.Y * Delta.Y);
    // Guards the division below when the pawn already stands on the target.
    if (Length <= 0.0f)
        return;
    const float Speed = Pawn->GetGroundSpeed() * (bPawnRuns ? 1.5f : 1.0f);
    // Capped so the pawn does not overshoot. At speed 400 and a frame of 0.05 s a running pawn
    // steps 30 units, but with 10 units left it steps 10.
    const float Step = std::min(Speed * DeltaSeconds, WalkTargetDistance - WalkDistance);
    Pawn->SetLocation(Pawn->Location + FVector(Delta.X / Length * Step, Delta.Y / Length * Step, 0.0f));
    WalkDistance += Step;
}

// Opens or closes menu mode: menu entries, player locks and field actors together. Type 2 locks
// movement but leaves turning free, while type 1 locks both.
void UQuorField::SetMenuMode(bool bOn, int32 Type, AActor* Spared)
{
    MenuModeOn = bOn ? 1 : 0;
    MenuModeType = Type;
    SetMenuLock(bOn, Type);
    APlayerController* Controller = GetPlayerController();
    if (bOn)
    {
        FieldActorsFrozen = 1;
        const bool bMove = Type >= 1 && Type <= 8;
        const bool bTurn = Type == 1 || Type == 3 || Type >= 6;
        PlayerLocks[LOCK_ALL] = 1;
        PlayerLocks[LOCK_MOVE] = bMove;
        PlayerLocks[LOCK_TURN] = bTurn;
        PlayerLocks[LOCK_BUTTONS] = 1;
        PlayerLocks[LOCK_INPUT_RESET] = 1;
        SendCinematicMode(Controller, true);
        // The last argument is false because the menu lock was already set above.
        SetFieldActorsMode(true, Type, Spared, false);
    }
    else
    {
        FieldActorsFrozen = 0;
        // Closing clears every player lock, including any that were set before the menu opened.
        PlayerLocks.fill(0);
        SendCinematicMode(Controller, false);
        SetFieldActorsMode(false, Type, nullptr, false);
    }
}

// Freezes or releases the field. Only type 8 sets the pause when turning on, while turning off
// ends it for any type; the pause during a jump is set separately in UpdateMapJump.
void UQuorField::SetFieldActorsMode(bool bOn, int32 Type, AActor* /*Spared*/, bool bAlsoMenuLock)
{
    if (bOn && Type == 8)
        SetFieldPause(1);
    else if (!bOn)
        SetFieldPause(0);
    FieldActorsFrozen = bOn ? 1 : 0;
    // Hiding and freezing field pawns by the type's mask comes with the field
    // pawns: no other pawn is a field pawn.
    if (bAlsoMenuLock)
        SetMenuLock(bOn, Type);
}

void UQuorField::SetMenuLock(bool bOn, int32 Type)
{
    MenuLockOn = bOn ? 1 : 0;
    FQuorFieldLinks& Links = GetFieldLinks();
    if (bOn)
    {
        MenuLockType = Type;
        // Type 6 has mask 2046, bits 1 to 10, so all ten entries go off. Type 7 has 2044 and
        // spares entry 1; type 2 has 1788 and spares entries 1 and 8. A type outside 1 to 8
        // disables none.
        const int32 Mask = Type >= 1 && Type <= 8 ? MenuDisableMasks[Type] : 0;
        for (int32 Entry = 1; Entry <= 10; ++Entry)
            if (Mask & (1 << Entry))
                CallFieldLink(Links.SetMenuEntryEnabled, Entry, false);
    }
    else
        for (int32 Entry = 1; Entry <= 10; ++Entry)
            CallFieldLink(Links.SetMenuEntryEnabled, Entry, true);
}

// WhichLocks is a bit mask over the lock indices; locks whose bit is not set keep their value,
// except LOCK_TRANSIENT, which is cleared on every call.
void UQuorField::SetPlayerLock(int32 Value, uint32 WhichLocks)
{
    for (int32 Lock = 0; Lock < LOCK_COUNT; ++Lock)
        if (WhichLocks & (1u << Lock))
            PlayerLocks[Lock] = Value;
    // Tests the lock itself, not the mask, so any call made while the input reset is held stops
    // the pawn again.
    if (PlayerLocks[LOCK_INPUT_RESET])
        if (APawn* Pawn = GetPlayerPawn())
            Pawn->Velocity = Pawn->Acceleration = FVector();
    PlayerLocks[LOCK_TRANSIENT] = 0;
}

void UQuorField::SetControlLock(bool bOn)
{
    SetPlayerLock(bOn ? 1 : 0, (1u << LOCK_ALL) | (1u << LOCK_PAWN_INPUT) | (1u << LOCK_MOVE) |
                                   (1u << LOCK_TURN) | (1u << LOCK_BUTTONS) | (1u << LOCK_INPUT_RESET));
}

// Starts the fade and returns at once; IsFading tells when it is over. Kinds outside 1 to 4 start
// nothing.
void UQuorField::StartFadeOut(int32 Kind)
{
    FQuorFieldLinks& Links = GetFieldLinks();
    FadeTime = 0.0f;
    switch (Kind)
    {
        case 1:
        case 2:
            CallFieldLink(Links.StartWindowFadeOut, Kind == 1 ? 1 : 0, FADE_SECONDS);
            break;
        case 3:
            CallFieldLink(Links.StartBattleTransition);
            break;
        case 4:
            // The encounter link display comes with encounters; the screen goes black at once.
            CallFieldLink(Links.StartWindowFadeOut, 1, 0.0f);
            // The window is black immediately, so this timer is what makes the jump wait: IsFading
            // stays true until it has run down.
            FadeTime = FADE_SECONDS;
            break;
        default:
            break;
    }
    // IsFading needs the kind to know whether it should ask about the battle transition.
    FadeOutKind = Kind;
}

void UQuorField::StartFadeIn(int32 Kind)
{
    // Indexed by the fade kind: kinds 1 and 3 use window type 1, kind 2 uses type 0. The range
    // test before the lookup keeps other kinds out of the table.
    static constexpr int32 Types[4] = {0, 1, 0, 1};
    if (Kind >= 1 && Kind <= 3)
        CallFieldLink(GetFieldLinks().StartWindowFadeIn, Types[Kind], FADE_SECONDS);
    FadeTime = 0.0f;
}

// Both a query and the clock of the fade timer, so each update should pass its time only once. The
// call that uses up the last of the timer still returns true; the end shows on the next call.
bool UQuorField::IsFading(float DeltaSeconds)
{
    FQuorFieldLinks& Links = GetFieldLinks();
    if (FadeTime > 0.0f)
    {
        FadeTime -= DeltaSeconds;
        return true;
    }
    if (FadeOutKind == 3 && AskFieldLink(Links.IsBattleTransitionRunning, false))
        return true;
    return AskFieldLink(Links.IsWindowFading, false);
}

void UQuorField::StopFade()
{
    // Ends only the timed wait. A window fade or battle transition that is still running keeps
    // IsFading true.
    FadeTime = 0.0f;
}

// Moves the pawn if the place accepts it and otherwise puts it back; the rotation is applied
// either way. The controller gets only the yaw, so the view starts level.
void UQuorField::SetPlayerTransform(const FVector& Location, const FRotator& Rotation)
{
    APlayerController* Controller = GetPlayerController();
    APawn* Pawn = Controller ? Controller->Pawn : nullptr;
    if (!Pawn)
        return;
    const FVector Old = Pawn->Location;
    if (!Pawn->SetLocation(Location))
        Pawn->SetLocation(Old);
    Pawn->SetRotation(Rotation);
    // Dropping the pawn to the ground comes with the field services.
    Controller->SetRotation(FRotator(0, Rotation.Yaw, 0));
}

void UQuorField::RestorePlayerTransform()
{
    const FQuorFieldState& S = *State;
    SetPlayerTransform(FVector(S.PlayerLocation[0], S.PlayerLocation[1], S.PlayerLocation[2]),
                       FRotator(S.PlayerRotation[0], S.PlayerRotation[1], S.PlayerRotation[2]));
}

FVector UQuorField::GetPlayerLocation() const
{
    // While a saved position is pending the pawn may still stand elsewhere, so the saved one is
    // reported.
    if (bSavedPlayerTransformValid)
        return FVector(State->PlayerLocation[0], State->PlayerLocation[1], State->PlayerLocation[2]);
    const APawn* Pawn = GetPlayerPawn();
    return Pawn ? Pawn->Location : FVector();
}

// Puts the player at the start with the given number; a negative number means the entry of the
// current jump. With a level given only that level's starts count, otherwise those whose level
// name begins with the current map's eight characters.
void UQuorField::PlacePlayerAtStart(ULevel* Level, int32 Number)
{
    if (Number < 0)
        Number = EntryNumber;
    if (Number < 0 || !GWorld)
        return;
    const FString Map = CurrentMapName.Left(8);
    for (AActor* Actor : GWorld->GetActors())
    {
        AQuorFieldPlayerStart* Start = Cast<AQuorFieldPlayerStart>(Actor);
        if (!Start || Start->bDeleteMe || Start->Number != Number)
            continue;
        // The start's level: the streamed level it came with, else the persistent one.
        ULevel* StartLevel = Cast<ULevel>(Start->GetOuter());
        if (!StartLevel)
            StartLevel = GWorld->GetPersistentLevel();
        if (Level ? StartLevel != Level
                  : !StartLevel || !StartLevel->LevelName.ToString().Left(8).Equals(Map))
            continue;
        SetPlayerTransform(Start->Location, Start->Rotation);
        // The entry is used up, so a later call with a negative number does not move the player
        // again. If no start matched, the number is kept for another try.
        EntryNumber = -1;
        if (APlayerController* Controller = GetPlayerController())
            if (Controller->Pawn)
                Controller->SetRotation(FRotator(0, Controller->Pawn->Rotation.Yaw, 0));
        return;
    }
}

FString UQuorField::GetZoneLabel()
{
    // Selects the row that GetText reads below, so it has to come first.
    if (SelectCurrentMapRow() < 0)
        return FString();
    const char* Zone = Tables.Maps.GetText(4);
    return Zone && *Zone ? FString::Printf(TEXT("cm_zone_label_%s"), *FString::FromUtf8(Zone)) : FString();
}

// Fires the named events in the persistent level and then in each streamed one; a name found in
// several places fires in all of them. The result is no count: it is 1 only if an event called
// "Event" was among those fired.
int32 UQuorField::FireRemoteEvents(const TArray<FString>& Names)
{
    int32 bNamedEvent = 0;
    if (!GWorld)
        return 0;
    AWorldInfo* Info = GWorld->GetWorldInfo();
    TArray<ULevel*> Levels = GWorld->GetStreamingLevels();
    if (GWorld->GetPersistentLevel())
        Levels.insert(Levels.begin(), GWorld->GetPersistentLevel());
    for (ULevel* Level : Levels)
    {
        USequence* Sequence = Cast<USequence>(Level->GameSequence);
        if (!Sequence)
            continue;
        TArray<USequenceObject*> Actions;
        Sequence->FindSeqObjectsByClass(USeqAct_ActivateRemoteEvent::StaticClass(), Actions);
        for (USequenceObject* Object : Actions)
        {
            // The search above asked for this class only, which is what allows the unchecked cast.
            auto* Action = static_cast<USeqAct_ActivateRemoteEvent*>(Object);
            const FString Name = Action->EventName.ToString();
            if (std::find(Names.begin(), Names.end(), Name) == Names.end())
                continue;
            Action->FireRemoteEvents(Info);
            if (Name == TEXT("Event"))
                bNamedEvent = 1;
        }
    }
    return bNamedEvent;
}
