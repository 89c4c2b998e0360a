/*
 * Runs the field menu through whole frames and checks which panels it makes, shows, hides and
 * closes, and when it enters or leaves menu mode. A test writes inputs such as the map name, the
 * player's targets or the menu entries, runs frames with Step, and reads the result from the
 * manager's handles and the panels behind them. Calls such as SetLocationMapOpen and
 * ShowCollectionChain act at once and are checked without a frame. The case tables run in order on
 * one fixture, so several expectations, above all the sound counts, depend on the state the case
 * before left.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldManagerTestKit.h"

#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Platform/Engine/Tickable.h"

#include <algorithm>

// The macro defines the class's static data, so it stands in a source file: two sources of one
// program that both expanded it would define it twice.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
class DaxMenuFieldManagerTest : public FFieldMenuTest
{
protected:
    // Every panel handle, in the order of the manager's fields.
    std::vector<int32> PanelHandles() const
    {
        // The location map and the locked message are left out: they open on request and not by
        // the tick, and the sleep flag does not close the map.
        return {Fields->FieldParamHandle,      Fields->MapJumpGuideHandle, Fields->TargetCursorHandle,
                Fields->FieldIconsHandle,      Fields->ActSignalHandle,    Fields->PlayerStatusHandle,
                Fields->CollectionCountHandle, Fields->MessageHandle};
    }
    // Counts windows of Class or a class derived from it. The list can hold empty entries and
    // windows already closed, and both are passed over.
    int32 CountWindows(UClass* Class) const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            if (Window && Window->IsA(Class) && Window->GetState() != PELLWINDOW_CLOSED)
                ++Count;
        return Count;
    }
    // The icon kind a status slot shows or is about to show; -1 cleared.
    int32 SlotKind(int32 Slot) const
    {
        const auto* Status = Find<UDaxMenuFieldPanelPlayerStatus>(Fields->PlayerStatusHandle);
        // A missing panel gives -2, so it cannot pass for a cleared slot, which is -1.
        if (!Status)
            return -2;
        const FieldStatusSlot& S = Status->GetSlot(Slot);
        // A waiting change is looked at first because Kind still holds the old icon then. This
        // lets a test check a slot one frame after the input.
        if (S.ChangeFlags & DAXSTATUS_CHANGE_WAITS)
            return S.NewKind;
        return S.IsActive() ? S.Kind : -1;
    }
    // Back to no location map, no locked message, out of menu mode.
    void ForgetLocationMap()
    {
        for (int32* Handle : {&Fields->LocationMapHandle, &Fields->LockedMapMessageHandle})
        {
            // Handles of 0 and -1 name no window and are just set back to 0.
            if (*Handle > 0)
                Windows->DestroyWindow(*Handle);
            *Handle = 0;
        }
        // Destroying the windows directly goes past CloseLocationMap, so the menu mode has to be
        // left by hand.
        Field->SetMenuMode(false, 0, nullptr);
    }
};

// The engine's list holds the tickable part of a made field menu (which
// says it is not tickable) until it is destroyed, never the class template's.
TEST_F(DaxMenuFieldManagerTest, OnlyAMadeFieldMenuIsInTheTickableListAndNotTickable)
{
    // The list holds the address of the tickable base part. Passing a field menu converts it to
    // that part, so like is compared with like.
    auto Listed = [](const FTickableObject* Part)
    {
        const TArray<FTickableObject*>& List = FTickableObject::GetTickableObjects();
        return std::find(List.begin(), List.end(), Part) != List.end();
    };
    EXPECT_FALSE(Listed(UDaxMenuField::StaticClass()->GetDefaultObject<UDaxMenuField>()));
    EXPECT_TRUE(Listed(Fields));
    // Listed but not tickable, so the engine's pass over the list skips it. Its rules run from the
    // menu manager's tick.
    EXPECT_FALSE(Fields->IsTickable());
    UDaxMenuField* Made = ConstructObject<UDaxMenuField>();
    ASSERT_NE(Made, nullptr);
    // The part's address is taken while the object lives. After the destroy it is compared with
    // the list's entries but not followed.
    const FTickableObject* MadePart = Made;
    EXPECT_TRUE(Listed(MadePart));
    Made->ConditionalDestroy();
    EXPECT_FALSE(Listed(MadePart));
}

TEST_F(DaxMenuFieldManagerTest, LocationMapOpensOnlyWithTheMapItemOfItsMap)
{
    struct FCase
    {
        const TCHAR* Map;
        // Map item 5 of the HUD_ITEM row is held in the store as 0x880005, that is 0x880000 + 5.
        // Both the id and a count above 0 must match.
        std::vector<std::pair<int32, uint8>> Items;
        // At most one of the two flags is set in a case. With both false nothing opens and menu
        // mode stays off.
        bool bScreen;
        bool bLocked;
    } Cases[] = {
        {TEXT("HUD_FREE"), {}, true, false},               // -2: no item needed
        {TEXT("HUD_NONE"), {{0x880005, 1}}, false, false}, // -1: never, nothing shown
        {TEXT("HUD_BARE"), {}, false, false},              // no location map in the row
        {TEXT("HUD_ITEM"), {}, false, true},
        {TEXT("HUD_ITEM"), {{0x880005, 0}}, false, true}, // held count 0
        {TEXT("HUD_ITEM"), {{0x880006, 1}}, false, true}, // another map's item
        {TEXT("HUD_ITEM"), {{0x890005, 1}}, false, true}, // not a map item
        {TEXT("HUD_ITEM"), {{0x10, 2}, {0x880005, 1}}, true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Map).ToUtf8() + " " + std::to_string(C.Items.size()));
        // A handle left positive by the case before would satisfy the checks below, so each case
        // starts with none.
        ForgetLocationMap();
        Field->CurrentMapName = C.Map;
        SetPartyItems(C.Items);
        Fields->SetLocationMapOpen(true);
        EXPECT_EQ(Fields->LocationMapHandle > 0, C.bScreen);
        EXPECT_EQ(Fields->LockedMapMessageHandle > 0, C.bLocked);
        // The locked message takes menu mode just as the map screen does.
        EXPECT_EQ(Field->MenuModeOn, (C.bScreen || C.bLocked) ? 1 : 0);
        if (C.bScreen || C.bLocked)
        {
            EXPECT_EQ(Field->MenuModeType, DAXFIELD_LOCATION_MAP_MENU_MODE);
        }
        EXPECT_EQ(Fields->IsLocationMapActive(), C.bScreen || C.bLocked);
        if (C.bLocked)
        {
            // A positive handle alone does not tell what was opened, so the window is looked up as
            // a system message.
            const auto* Message = Find<UPellSystemMessageWindow>(Fields->LockedMapMessageHandle);
            ASSERT_NE(Message, nullptr);
        }
    }
}

TEST_F(DaxMenuFieldManagerTest, MenuModeFollowsTheOpensAndTheLastClose)
{
    // Two opens: one screen, menu mode entered each time; one close leaves it.
    Fields->SetLocationMapOpen(true);
    const int32 First = Fields->LocationMapHandle;
    // Menu mode is dropped by hand while the screen stays open, so that the check below proves the
    // second open entered it again.
    Field->SetMenuMode(false, 0, nullptr);
    Fields->SetLocationMapOpen(true);
    EXPECT_EQ(Fields->LocationMapHandle, First);
    EXPECT_EQ(Field->MenuModeOn, 1);
    EXPECT_EQ(CountWindows(UDaxMenuFieldPanelLocationMap::StaticClass()), 1);
    Fields->CloseLocationMap();
    EXPECT_EQ(Fields->LocationMapHandle, -1);
    EXPECT_EQ(Field->MenuModeOn, 0);
    EXPECT_FALSE(Fields->IsLocationMapActive());

    // A close during the return to the title leaves the menu mode to it.
    Fields->SetLocationMapOpen(true);
    Player->StateB |= QPCB_BACK_TO_TITLE;
    Fields->CloseLocationMap();
    EXPECT_EQ(Fields->LocationMapHandle, -1);
    // The handle is given up as in a normal close, but MenuModeOn stays 1 while the title flag is
    // set.
    EXPECT_EQ(Field->MenuModeOn, 1);
    Player->StateB &= ~QPCB_BACK_TO_TITLE;

    // The menus' close-all takes the map and its menu mode; the panels stay.
    Field->SetMenuMode(false, 0, nullptr);
    // The panels have to exist before the close-all, or the check at the end would find no windows
    // behind their handles.
    Step();
    Fields->SetLocationMapOpen(true);
    Menu->CloseAllMenus();
    EXPECT_EQ(Fields->LocationMapHandle, -1);
    EXPECT_EQ(Field->MenuModeOn, 0);
    for (int32 Handle : PanelHandles())
        EXPECT_NE(Find<UPellWindow>(Handle), nullptr);
}

TEST_F(DaxMenuFieldManagerTest, ALockedMessageThatWentLeavesMenuModeOnTheNextQuery)
{
    Field->CurrentMapName = TEXT("HUD_ITEM");
    SetPartyItems({});
    Fields->SetLocationMapOpen(true);
    ASSERT_GT(Fields->LockedMapMessageHandle, 0);
    EXPECT_TRUE(Fields->IsLocationMapActive());
    EXPECT_EQ(Field->MenuModeOn, 1);
    // A copy of the id is passed, so the manager's own handle still names the window that has
    // gone.
    int32 Id = Fields->LockedMapMessageHandle;
    Windows->DestroyWindow(Id);
    // The query itself notices the loss, so this call has to come before the checks of the handle
    // and the menu mode.
    EXPECT_FALSE(Fields->IsLocationMapActive());
    EXPECT_EQ(Fields->LockedMapMessageHandle, -1);
    EXPECT_EQ(Field->MenuModeOn, 0);
}

TEST_F(DaxMenuFieldManagerTest, TheTickMakesEveryPanelOnceAndNeverOnTheBenchmarkMap)
{
    // Set before the first frame, since a single tick without it would already make the panels.
    GetFieldLinks().IsBenchmarkMap = [] { return true; };
    Steps(3);
    for (int32 Handle : PanelHandles())
        EXPECT_EQ(Handle, 0);
    EXPECT_EQ(Windows->Windows.size(), 0u);

    GetFieldLinks().IsBenchmarkMap = [] { return false; };
    Step();
    const std::vector<int32> Made = PanelHandles();
    for (int32 Handle : Made)
        EXPECT_GT(Handle, 0);
    Steps(3);
    // Equal handles show that later ticks kept the panels. The count below would also catch an
    // extra window whose handle was not stored.
    EXPECT_EQ(PanelHandles(), Made);
    EXPECT_EQ(CountWindows(UDaxMenuFieldPanelMessage::StaticClass()), 1);
}

TEST_F(DaxMenuFieldManagerTest, TheSleepFlagClosesThePanelsOnceAndTheyComeBackAfterIt)
{
    Step();
    Fields->SetLocationMapOpen(true);
    const int32 Map = Fields->LocationMapHandle;
    GQuorSleepCoreTask = 1;
    Step();
    for (int32 Handle : PanelHandles())
        EXPECT_EQ(Handle, -1);
    // With the flag still set, further ticks must neither remake the panels nor change the -1 left
    // by the close.
    Steps(10);
    for (int32 Handle : PanelHandles())
        EXPECT_EQ(Handle, -1);
    EXPECT_EQ(CountWindows(UDaxMenuFieldPanelMessage::StaticClass()), 0);
    // The location map is left alone.
    EXPECT_EQ(Fields->LocationMapHandle, Map);

    GQuorSleepCoreTask = 0;
    Step();
    // One frame after the flag clears is enough, because a handle of -1 is filled again just like
    // the 0 at the start.
    for (int32 Handle : PanelHandles())
        EXPECT_GT(Handle, 0);
}

TEST_F(DaxMenuFieldManagerTest, ActionSignalShowsForAnActorWithAnActionAndSoundsForTheActionTarget)
{
    auto* Actor = World->SpawnActor<AQuorPawnFieldActor>();
    auto* Other = World->SpawnActor<AQuorPawnFieldActor>();
    Step();
    // Called for its effect alone: sounds from the frame that made the panels must not count
    // towards the first case.
    Played();
    auto* Signal = Find<UDaxMenuFieldPanelActSignal>(Fields->ActSignalHandle);
    ASSERT_NE(Signal, nullptr);
    struct FCase
    {
        const char* Name;
        uint8 ActionId;
        bool bActionTarget; // else the locked target
        bool bShown;
        int32 Sounds;
        int32 Flags;
    } Cases[] = {
        {"action id 0", 0, true, false, 0, 0},
        {"locked target", 3, false, true, 0, 0},
        {"action target replaces the locked one", 3, true, true, 1, DAXACTSIGNAL_ACTION_TARGET},
        {"the same target again", 3, true, true, 0, DAXACTSIGNAL_ACTION_TARGET},
        {"action id 0 again", 0, true, false, 0, 0},
        {"action target from hidden", 2, true, true, 1, DAXACTSIGNAL_ACTION_TARGET},
    };
    // The order matters: the sound comes when Actor becomes the action target, so the fourth case
    // expects 0 after the third expected 1, and the last expects 1 again after a hidden spell.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Actor->ActionId = C.ActionId;
        Player->ActionTarget = C.bActionTarget ? Actor : nullptr;
        // When Actor is the action target, Other is the locked one, so finding Actor in the signal
        // shows that the action target goes first.
        Player->CurrentTarget = C.bActionTarget ? Other : Actor;
        Steps(12);
        EXPECT_EQ(Signal->IsActive(), C.bShown);
        EXPECT_EQ(CountPlayed(DAXFIELD_SOUND_ACT_SIGNAL), C.Sounds);
        if (C.bShown)
        {
            EXPECT_EQ(Signal->Target, Actor);
            EXPECT_EQ(Signal->SignalFlags, C.Flags);
        }
    }
    // An exhausted gather point: its second text.
    Actor->ActionId = 3;
    Actor->PawnKind = 3;
    Player->GatherCount = 0;
    // The signal is already up from the last case, so one frame is enough for its flags to change.
    Step();
    EXPECT_EQ(Signal->SignalFlags, DAXACTSIGNAL_ACTION_TARGET | DAXACTSIGNAL_GATHER_EXHAUSTED);
    // The action lock hides it.
    Field->ActionLock = 1;
    Steps(12);
    EXPECT_FALSE(Signal->IsActive());
}

TEST_F(DaxMenuFieldManagerTest, MenuEntriesHideTheirPanel)
{
    Steps(15);
    auto* Message = MessagePanel();
    ASSERT_NE(Message, nullptr);
    EXPECT_TRUE(Message->IsActive());
    // Either entry alone hides the panel. Each pass turns its entry back on, so the second pass
    // tests the offset entry with the plain one enabled.
    for (int32 Entry : {DAXFIELD_ENABLE_MESSAGE, DAXFIELD_ENABLE_MESSAGE + DAXFIELD_SCENARIO_ENTRY_OFFSET})
    {
        SCOPED_TRACE(Entry);
        Menu->SetMenuEnable(Entry, 0);
        Steps(15);
        // The panel is hidden and not destroyed, so the same pointer serves for the whole test.
        EXPECT_FALSE(Message->IsActive());
        Menu->SetMenuEnable(Entry, 1);
        Steps(15);
        EXPECT_TRUE(Message->IsActive());
    }
}

TEST_F(DaxMenuFieldManagerTest, MapJumpGuideNamesTheDestinationCentredAndFacing)
{
    Step();
    Played();
    auto* Guide = Find<UDaxMenuFieldPanelMapJumpGuide>(Fields->MapJumpGuideHandle);
    ASSERT_NE(Guide, nullptr);
    EXPECT_FALSE(Guide->IsActive());
    // Builds the expected text. Both pieces carry their own message and stream end codes because
    // PellMessage_AppendText joins complete texts.
    const auto Centred = [](const FPellCodes& Name)
    {
        FPellCodes Front, Back;
        for (uint16 Code : {PELLCODE_CentreLines, PELLCODE_MessageEnd, PELLCODE_StreamEnd})
            PellMessage_WriteCode(Front, Code);
        for (uint16 Code : {PELLCODE_CentreLinesEnd, PELLCODE_MessageEnd, PELLCODE_StreamEnd})
            PellMessage_WriteCode(Back, Code);
        return PellMessage_AppendText(PellMessage_AppendText(Front, Name), Back);
    };
    struct FCase
    {
        int32 State;
        FPellCodes Name;
        bool bShown;
        bool bFacing;
        FPellCodes Shows;
        int32 Sounds; // once per coming up
    } Cases[] = {
        {1, FPellCodes(), true, false, Centred(Text(u"???")), 1},
        {2, Text(u"Harbour"), true, true, Centred(Text(u"Harbour")), 0},
        {0, Text(u"Harbour"), false, false, {}, 0},
        {2, Text(u"Harbour"), true, true, Centred(Text(u"Harbour")), 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.State);
        Field->MapJumpGuideState = C.State;
        Field->MapJumpGuideText = C.Name;
        Steps(12);
        EXPECT_EQ(Guide->IsActive(), C.bShown);
        EXPECT_EQ(CountPlayed(DAXFIELD_SOUND_MAP_JUMP_GUIDE), C.Sounds);
        // A hidden guide's text and facing are not compared, so the empty Shows of that case is no
        // expectation.
        if (!C.bShown)
            continue;
        EXPECT_EQ(Guide->IsFacing(), C.bFacing);
        EXPECT_EQ(Guide->DestinationText, C.Shows);
    }
}

TEST_F(DaxMenuFieldManagerTest, PlayerStatusTakesTheBadConditionRecords)
{
    struct FCase
    {
        const char* Name;
        std::pair<int32, float> Records[2];
        // The mask decides whether the records are scanned at all, and bit 0 also drives slot 2.
        // In the last case just bit 0 is set, yet the record of type 10 still gives kind 5 in slot
        // 1.
        uint32 Mask;
        // Types 1, 2 and 4 show their own number in slot 0, while types 10 and 11 show kinds 5 and
        // 6 in slot 1. Types 2 and 4 share slot 0, so the record read last stays.
        int32 Slot0, Slot1, Slot2;
    } Cases[] = {
        {"type 7 is ignored", {{7, 5.0f}, {0, 0.0f}}, 1u << 7, -1, -1, -1},
        {"the later record wins", {{2, 5.0f}, {4, 6.0f}}, (1u << 2) | (1u << 4), 4, -1, -1},
        {"both slots", {{11, 5.0f}, {1, 6.0f}}, (1u << 11) | (1u << 1), 1, 6, -1},
        {"no flag, no scan", {{2, 5.0f}, {12, 6.0f}}, 0, -1, -1, -1},
        {"bit 0: slot 2", {{0, 0.0f}, {10, 6.0f}}, 1u, -1, 5, 8},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        for (int32 I = 0; I < 2; ++I)
            Player->BadConditions.Slots[I] = {C.Records[I].first, C.Records[I].second};
        Player->BadConditions.Mask = C.Mask;
        Step();
        EXPECT_EQ(SlotKind(0), C.Slot0);
        EXPECT_EQ(SlotKind(1), C.Slot1);
        EXPECT_EQ(SlotKind(2), C.Slot2);
    }
}

TEST_F(DaxMenuFieldManagerTest, GatherCountsAreHeldAtNinetyNine)
{
    const std::pair<int32, int32> Cases[] = {{100, 250}, {99, 99}, {5, 20}};
    for (const auto& [Count, Max] : Cases)
    {
        Player->GatherCount = Count;
        Player->GatherCountMax = Max;
        Step();
        // 100 of 250 reads as 99 of 99, 99 stays as it is, and 5 of 20 passes unchanged.
        EXPECT_EQ(Player->GetGatherCount(), std::min(Count, 99));
        EXPECT_EQ(Player->GetGatherCountMax(), std::min(Max, 99));
    }
}

TEST_F(DaxMenuFieldManagerTest, ChainPopUpsAreNewWindowsAndTheGaugeResetsWithoutItsEffect)
{
    Fields->ShowCollectionChain(3);
    Fields->ShowCollectionChain(25);
    std::vector<int32> Counts;
    for (UPellWindow* Window : Windows->Windows)
        if (auto* Chain = Cast<UDaxMenuFieldPanelCollectionChain>(Window))
            Counts.push_back(Chain->ChainCount);
    // Two entries in opening order show that the second call opened its own window and did not
    // change the first one's count.
    EXPECT_EQ(Counts, (std::vector<int32>{3, 25}));

    Fields->ResetDashGauge(); // no gauge yet: nothing
    Step();
    auto* Gauge = Find<UDaxMenuFieldPanelFieldParam>(Fields->FieldParamHandle);
    ASSERT_NE(Gauge, nullptr);
    // Both values are moved off their reset state first, so the checks below can tell a reset from
    // a gauge that was full anyway.
    Gauge->GaugeValue = 0.25f;
    Gauge->GaugeFlags |= DAXFIELDPARAM_REFILL_REQUEST;
    Fields->ResetFieldParamPanel();
    EXPECT_FLOAT_EQ(Gauge->GaugeValue, 1.0f);
    EXPECT_FALSE(Gauge->IsRefillRequested());
}

TEST_F(DaxMenuFieldManagerTest, FieldActorNativesAndPlayerLinksReachTheFieldMenu)
{
    // The links have to be installed before the calls below can reach the field menu through them.
    // The kit's TearDown takes them out again.
    DaxMenuField_InstallLinks();
    Step();
    auto* Actor = World->SpawnActor<AQuorField>();
    ASSERT_NE(Actor, nullptr);
    // Line 1 (lower), then the natives' remembered line.
    Actor->OpenPanelMessage(TEXT("MSG_A"), 1, false);
    Steps(3);
    EXPECT_TRUE(Fields->IsMessageShown(false));
    EXPECT_FALSE(Fields->IsMessageShown(true));
    EXPECT_TRUE(Actor->IsOpenPanel(-1));
    Actor->ClosePanelMessage(-1);
    // The close lets the line go over several frames, so the panel is asked again after 30 of
    // them.
    Steps(30);
    EXPECT_FALSE(Actor->IsOpenPanel(-1));
    Actor->OpenGatherChain(7);
    int32 Chains = 0;
    for (UPellWindow* Window : Windows->Windows)
        if (auto* Chain = Cast<UDaxMenuFieldPanelCollectionChain>(Window))
            Chains += Chain->ChainCount == 7 ? 1 : 0;
    EXPECT_EQ(Chains, 1);

    FQuorPlayerLinks& Links = GetPlayerLinks();
    Field->CurrentMapName = TEXT("HUD_NONE");
    // Allowed means that something would open, be it the map or the locked message. HUD_NONE opens
    // neither.
    EXPECT_FALSE(Links.IsLocationMapAllowed());
    Field->CurrentMapName = TEXT("HUD_ITEM");
    EXPECT_TRUE(Links.IsLocationMapAllowed()); // the locked message still opens
    Field->CurrentMapName = TEXT("HUD_FREE");
    Links.OpenLocationMap();
    EXPECT_TRUE(Links.IsLocationMapOpen());

    // Before a map loads the icons close and the lines empty; after it they reopen.
    GetFieldLinks().ResetMenuFieldState();
    // No frame runs between the call and these checks: the close and the reopening below happen
    // within the link calls themselves.
    EXPECT_EQ(Fields->FieldIconsHandle, -1);
    EXPECT_FALSE(Fields->IsMessageVisible(false));
    GetFieldLinks().ShowFieldMenu();
    EXPECT_GT(Fields->FieldIconsHandle, 0);
}
} // namespace
