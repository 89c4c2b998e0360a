// The map base from frame to frame: message runs and their chaining, the
// nearest-location search, moving the selection, the presentation of new
// areas and the input that waits while a dialog is up.
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Shop/PellWCMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellMapBaseTestKit.h"

#include <gtest/gtest.h>

namespace
{
using FMapModes = FPellMapBaseTest;

// One message row: type, label, next, trigger, location, work id and range.
struct FMsg
{
    // The defaults describe an ungated row: no location, and a range wide enough for ordinary work
    // values.
    FMsg(int32 InType, const FString& InLabel, int32 InNext, int32 InTrigger, const FString& InLocation = FString(),
         int32 InWorkId = 0, int32 InMin = 0, int32 InMax = 99999)
        : Type(InType), Label(InLabel), Next(InNext), Trigger(InTrigger), Location(InLocation), WorkId(InWorkId),
          Min(InMin), Max(InMax)
    {
    }
    // The tests here use 4 for a label on the field lines, 1 for a confirm dialog and 0 for a
    // notice box.
    int32 Type;
    FString Label;
    // Counts rows from 1, so 3 names the third row. -1 stands for no forced successor, and 0 or a
    // number past the table names no message either.
    int32 Next;
    int32 Trigger;
    // Compared without regard to case: "WM_A" matches the location wm_a.
    FString Location;
    // The row qualifies while this work's value lies within Min and Max. A value of 5 passes the
    // range 5 to 9 and fails 0 to 4.
    int32 WorkId;
    int32 Min;
    int32 Max;
};

// Turns the rows into table cells of text. The twelve cells follow the table's column order, and
// the order of the rows matters too, because Next refers to a row by its position.
void MessageTable(const TCHAR* Name, const std::vector<FMsg>& Rows)
{
    std::vector<std::vector<FString>> Cells;
    for (const FMsg& M : Rows)
        Cells.push_back({TEXT("m"), FString::FromInt(M.Type), TEXT("0"), TEXT("MAP_MSG"), M.Label,
                         FString::FromInt(M.Next), FString::FromInt(M.Trigger), M.Location, FString::FromInt(M.WorkId),
                         FString::FromInt(M.Min), FString::FromInt(M.Max), TEXT("0")});
    FPellMapBaseTest::Table(Name, Cells);
}

// The labels the run put on the field message lines, until it ends.
std::vector<std::string> RunLabels(UPellMapBase* Map, int32 Trigger)
{
    // Calls made while the map was opened would otherwise be mixed with those of the run.
    PellControllerJournal().clear();
    Map->StartMessages(Trigger);
    // The limit of 50 frames keeps a run that never ends from hanging the test. Callers that care
    // whether it ended check the running flag themselves.
    for (int32 I = 0; I < 50 && (Map->MessageFlags & PMAP_MessagesRunning); ++I)
        Map->UpdateMessages(1.0f / 30.0f);
    std::vector<std::string> Out;
    // The prefix "SetMessageLabel(" is 16 characters, and a one-digit line number with its comma
    // makes 18, where the label starts. "SetMessageLabel(0,opened,0)" yields "opened". A line
    // number of two digits would break this offset.
    for (const std::string& Call : FPellMapBaseTest::FieldCalls())
        if (Call.rfind("SetMessageLabel(", 0) == 0)
            Out.push_back(Call.substr(18, Call.find(',', 18) - 18));
    return Out;
}

TEST_F(FMapModes, MessageRunsChainFromTheOpeningTrigger)
{
    const FString A = TEXT("wm_a"), B = TEXT("wm_b");
    struct FCase
    {
        const char* Name;
        bool bWorld;
        std::vector<FMsg> Rows;
        int32 Trigger;
        std::vector<std::string> Labels;
        // The trigger the run stood on when it ended. A forced message does not change it: in the
        // third case "c" has trigger 9, yet the run ends with 0 and never goes on to "t5".
        int32 LastTrigger;
    } Cases[] = {
        {"world: no trigger 0 goes on to 5 and 2", true,
         {{4, TEXT("t2"), -1, 2}, {4, TEXT("t5"), -1, 5}, {4, TEXT("t6"), -1, 6}}, 0, {"t5", "t2"}, 2},
        {"city: 0, then 6, then 2", false,
         {{4, TEXT("t2"), -1, 2}, {4, TEXT("t0"), -1, 0}, {4, TEXT("t6"), -1, 6}, {4, TEXT("t5"), -1, 5}}, 0,
         {"t0", "t6", "t2"}, 2},
        {"a forced next message of any trigger; above 6 the run ends there", true,
         {{4, TEXT("a"), 3, 0}, {4, TEXT("skipped"), -1, 0, TEXT(""), 7, 1, 1}, {4, TEXT("c"), -1, 9},
          {4, TEXT("t5"), -1, 5}},
         0, {"a", "c"}, 0},
        {"work range gates a record", true,
         {{4, TEXT("low"), -1, 2, TEXT(""), 50, 0, 4}, {4, TEXT("mid"), -1, 2, TEXT(""), 50, 5, 9}}, 2, {"mid"}, 2},
        {"a location record needs the current location", true,
         {{4, TEXT("at_b"), -1, 2, TEXT("wm_b")}, {4, TEXT("at_a"), -1, 2, TEXT("WM_A")},
          {4, TEXT("nowhere"), -1, 2, TEXT("wm_none")}},
         2, {"at_a"}, 2},
        {"trigger 2 stops", true, {{4, TEXT("t5"), -1, 5}}, 2, {}, 2},
        {"a next number outside the table names no message", true,
         {{4, TEXT("a"), 0, 2}, {4, TEXT("b"), 9, 2}, {4, TEXT("c"), -1, 2}}, 2, {"a", "b", "c"}, 2},
    };
    for (const FCase& C : Cases)
    {
        // Both location tables are written for every case, while the message table goes to the one
        // the case's map reads. This has to happen before OpenMap builds the map from them.
        Locations(TEXT("worldmap_data"), {{A}, {B}});
        Locations(TEXT("citymap_data"), {{TEXT("cm_zone_label_ALM_GATE")}});
        MessageTable(C.bWorld ? TEXT("wm_message") : TEXT("cm_message"), C.Rows);
        // Lets "mid" through with its range 5 to 9 and keeps "low" out with 0 to 4.
        Works[50] = 5;
        // The two branches have different pointer types, so one is cast to the base to give the
        // conditional a common type.
        UPellMapBase* Map = C.bWorld ? static_cast<UPellMapBase*>(OpenMap<UPellTestWorldMap>(A))
                                     : OpenMap<UPellTestCityMap>(TEXT("cm_zone_label_ALM_GATE"));
        EXPECT_EQ(RunLabels(Map, C.Trigger), C.Labels) << C.Name;
        EXPECT_EQ(Map->MessageTrigger, C.LastTrigger) << C.Name;
        // Shows that the run finished by itself and was not merely cut off by the frame limit in
        // RunLabels.
        EXPECT_FALSE(Map->MessageFlags & PMAP_MessagesRunning) << C.Name;
    }
}

TEST_F(FMapModes, CityLocationNamesCountOnlyInTheirOwnCity)
{
    Locations(TEXT("citymap_data"), {{TEXT("cm_zone_label_ALM_GATE")}, {TEXT("cm_zone_label_ALM_EXIT")}});
    MessageTable(TEXT("cm_message"), {{4, TEXT("other_city"), -1, 0, TEXT("cm_zone_label_BRG_GATE")},
                                      {4, TEXT("other_city_moved"), -1, 2, TEXT("cm_zone_label_BRG_GATE")},
                                      {4, TEXT("short"), -1, 2, TEXT("cm_x")},
                                      {4, TEXT("leave"), -1, 4, TEXT("cm_zone_label_alm_EXIT")}});
    auto* Map = OpenMap<UPellTestCityMap>(TEXT("cm_zone_label_ALM_GATE"));
    // -1 means that the name was not matched to a location of this map. The name of another city
    // and one too short to hold a city code both end up so.
    EXPECT_EQ(Map->Messages[0].MessageLocation, -1);
    EXPECT_EQ(Map->Messages[2].MessageLocation, -1);
    // The row writes the city code in lower case and still resolves to the second location.
    EXPECT_EQ(Map->Messages[3].MessageLocation, 1);
    // A name of another city matches only the opening triggers.
    EXPECT_EQ(RunLabels(Map, 0), (std::vector<std::string>{"other_city"}));
    // Two rows carry trigger 2, but neither has a location in this city, so the run puts up
    // nothing.
    EXPECT_EQ(RunLabels(Map, 2), std::vector<std::string>{});
    // The leave key matches the city code of the current location.
    EXPECT_EQ(RunLabels(Map, 4), (std::vector<std::string>{"leave"}));
}

TEST_F(FMapModes, ConfirmDialogDecidesAndHoldsTheSelection)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a"), 1, 0.0f, 0.0f, {TEXT("wm_b")}}, {TEXT("wm_b"), 1, 100.0f, 0.0f}});
    Work(TEXT("wm_a"), 1, 3);
    Work(TEXT("wm_b"), 1, 3);
    MessageTable(TEXT("wm_message"), {{1, TEXT("sure"), -1, 1}});
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    // The opening talk and the tutorial would take the input first, so both are marked as done
    // before the map is ticked.
    Map->TalkFlags |= PMAP_TalkDone;
    Menu->m_TutorialFlags |= 1u << 4;
    Map->Mode = PMAPMODE_Normal;
    Map->PlayerInput = Input;
    // The key is down for a single tick. It starts the decision, which must first pass the confirm
    // row with trigger 1.
    Pressed = {32};
    Map->Tick(1.0f / 30.0f);
    Pressed.clear();
    EXPECT_TRUE(Map->InputFlags & PMAP_DecidePending);
    ASSERT_TRUE(Map->MessageFlags & PMAP_MessagesRunning);
    auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Map->Messages[0].MessageWindowRef);
    ASSERT_NE(Dialog, nullptr);
    // While the dialog waits no key moves the selection.
    Repeated = {28};
    // wm_a links up to wm_b, so this key would move the selection to 1 if the dialog did not hold
    // the input. The end of the test proves that with the same key.
    for (int32 I = 0; I < 3; ++I)
        Map->Tick(1.0f / 30.0f);
    Repeated.clear();
    EXPECT_EQ(Map->m_CurLocationNo, 0);
    EXPECT_EQ(Map->Decides, 0);
    // "No": the decision is dropped and input goes on.
    Dialog->Result = 1;
    // The map notices the answer while it is ticked, so it gets a few frames, with a limit in case
    // the decision stays pending.
    for (int32 I = 0; I < 5 && (Map->InputFlags & PMAP_DecidePending); ++I)
        Map->Tick(1.0f / 30.0f);
    EXPECT_EQ(Map->Decides, 0);
    EXPECT_FALSE(Map->InputFlags & PMAP_DecidePending);
    EXPECT_EQ(Map->Decision, PMAP_DECISION_None);
    Repeated = {28};
    Map->Tick(1.0f / 30.0f);
    Repeated.clear();
    EXPECT_EQ(Map->m_CurLocationNo, 1);
}

// ---- The nearest-location search ----

struct FPlace
{
    // By default a place is visible and has threshold 0, which the progress of 5 set by the tests
    // has already reached.
    FPlace(float InX, float InY, int32 InVisible = 1, int32 InThreshold = 0)
        : X(InX), Y(InY), Visible(InVisible), Threshold(InThreshold)
    {
    }
    float X, Y;
    int32 Visible;
    int32 Threshold;
};

UPellTestWorldMap* PlacesMap(const std::vector<FPlace>& Places)
{
    auto* Map = ConstructObject<UPellTestWorldMap>(UPellTestWorldMap::StaticClass(), GetTransientPackage());
    for (size_t I = 0; I < Places.size(); ++I)
    {
        FPellMapLocation L;
        L.LocationId = FString::Printf(TEXT("p%d"), int32(I));
        L.X = Places[I].X;
        L.Y = Places[I].Y;
        L.VisibleWork = Places[I].Visible;
        L.Threshold = Places[I].Threshold;
        // Every place counts as opened, which leaves visibility and threshold as the only reasons
        // to reject one.
        L.AccessWork = 3;
        Map->m_LocationInfo.push_back(L);
    }
    Map->m_CurLocationNo = 0;
    return Map;
}

TEST_F(FMapModes, NeighbourIsTheNearestQualifyingOneInThatDirection)
{
    // Thresholds are measured against this progress: the places with 9 are not reached yet.
    Works[0] = 5;
    struct FCase
    {
        const char* Name;
        std::vector<FPlace> Places; // place 0 is the current one
        int32 Direction;
        const char* Expected; // empty: none
    } Cases[] = {
        {"nearest of the near list", {{0, 0}, {300, 100}, {200, -150}, {500, 0}}, 0, "p2"},
        {"equal distance: the earlier one", {{0, 0}, {300, 100}, {300, -100}}, 0, "p1"},
        {"hidden and unreached ones do not count", {{0, 0}, {100, 0, 0}, {150, 0, 1, 9}, {400, 0}}, 0, "p3"},
        {"the far list when the near one gives none", {{0, 0}, {100, 600}, {-50, 10}}, 0, "p1"},
        {"nothing ahead", {{0, 0}, {-100, 0}, {0, 100}}, 0, ""},
        {"direction 1 is smaller Y", {{0, 0}, {0, 100}, {10, -200}}, 1, "p2"},
        {"direction 2 is smaller X", {{0, 0}, {100, 0}, {-300, 20}}, 2, "p2"},
        {"direction 3 is larger Y", {{0, 0}, {0, -100}, {20, 300}}, 3, "p2"},
        {"a dot below 0.1 is on neither list", {{0, 0}, {10, 200}}, 0, ""},
    };
    // Candidates are sorted by the dot of the unit vector towards them with the direction. (300,
    // 100) and (200, -150) give 0.95 and 0.8, both near, and the second wins with distance 250
    // against 316. (100, 600) gives 0.16 and counts only when the near list is empty. (10, 200)
    // gives 0.05 and is dropped.
    for (const FCase& C : Cases)
    {
        UPellTestWorldMap* Map = PlacesMap(C.Places);
        // A search without a result returns a location with an empty id, which equals the empty
        // expected string.
        EXPECT_EQ(Map->FindNeighbour(C.Direction).LocationId, FString::FromUtf8(C.Expected)) << C.Name;
        Map->MarkPendingKill();
    }
}

TEST_F(FMapModes, MoveCursorFollowsLinksAndFallsBackOnTheSearch)
{
    Works[0] = 5;
    struct FCase
    {
        const char* Name;
        const TCHAR* Link; // the current location's up link
        int32 Expected;    // the selection afterwards
    } Cases[] = {
        {"a plain link", u"p3", 3},
        {"a hidden location: the nearest one up", u"p1", 2},
        {"a location not reached yet", u"p4", 2},
        {"a name of no location", u"p_none", 2},
        {"no link: nothing moves", u"", 0},
    };
    for (const FCase& C : Cases)
    {
        // p1 at 100 is hidden and p4 at 150 is not reached, so the search upwards has to pass both
        // and settle on p2 at 200. p3 is much further away, so it can be selected only through the
        // link.
        UPellTestWorldMap* Map = PlacesMap({{0, 0}, {100, 0, 0}, {200, 0}, {900, 900}, {150, 0, 1, 9}});
        Map->m_LocationInfo[0].Links[0] = C.Link;
        PellControllerJournal().clear();
        Map->MoveCursor(0);
        EXPECT_EQ(Map->m_CurLocationNo, C.Expected) << C.Name;
        // The moved flag must follow the selection: set when it changed and left clear when there
        // was no link.
        EXPECT_EQ((Map->MapFlags1 & PMAP_Moved) != 0, C.Expected != 0) << C.Name;
        Map->MarkPendingKill();
    }
    // A link that ends nowhere leaves the selection and plays nothing.
    UPellTestWorldMap* Alone = PlacesMap({{0, 0}, {100, 0, 0}});
    // The link leads to a hidden place and no other place exists, so the fallback search finds
    // nothing either.
    Alone->m_LocationInfo[0].Links[0] = TEXT("p1");
    // Drops the sounds recorded so far, so that the check below sees just those of this move.
    Played();
    Alone->MoveCursor(0);
    EXPECT_EQ(Alone->m_CurLocationNo, 0);
    EXPECT_TRUE(Played().empty());
    Alone->MarkPendingKill();
}

// ---- Area opening ----

TEST_F(FMapModes, NewAreasArePresentedOnceThenTheOpeningMessagesRun)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}, {TEXT("wm_b"), 2}, {TEXT("wm_c")}, {TEXT("wm_d")}});
    Work(TEXT("wm_a"), 1, 3);
    Work(TEXT("wm_b"), 1, 0);
    Work(TEXT("wm_c"), 0, 0); // hidden: not presented
    Work(TEXT("wm_d"), 2, 2); // to be presented again
    MessageTable(TEXT("wm_message"), {{4, TEXT("opened"), -1, 0}});
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    Map->Mode = PMAPMODE_FindNewArea;
    std::vector<int32> Presented;
    // Drives the opening by hand until the map reaches normal mode. The limit of 400 steps stops a
    // presentation that never finishes, and the assertion after the loop reports it.
    for (int32 Step = 0; Step < 400 && Map->Mode != PMAPMODE_Normal; ++Step)
    {
        // The mode is remembered before the update so that an area is recorded once, at the change
        // from searching to opening, and not on every step of its presentation.
        const uint32 Before = Map->Mode;
        Map->UpdateOpening();
        if (Before == PMAPMODE_FindNewArea && Map->Mode == PMAPMODE_AreaOpening)
            Presented.push_back(Map->m_CurLocationNo);
        // Map->Tick is not called in this loop, so the camera is moved along here.
        if (Map->Camera)
            Map->Camera->UpdateMove();
        // The player closes the notice once it is open.
        if (auto* Notice = Windows->FindWindow<UPellWCMessageWindow>(Map->MessageWindowId))
        {
            // Waits until the notice is fully open before closing it, as a player would. The
            // window manager is ticked as well so that the notice can pass through its states.
            if (Notice->NoticeFlags && Notice->GetState() == PELLWINDOW_OPEN)
                Notice->Close();
            Windows->Tick(1.0f / 30.0f);
        }
    }
    ASSERT_EQ(Map->Mode, uint32(PMAPMODE_Normal));
    // wm_a is already open and wm_c is hidden, which leaves indices 1 and 3, presented in table
    // order.
    EXPECT_EQ(Presented, (std::vector<int32>{1, 3}));
    // Presenting an area raises its access work by one: 0 becomes 1 for a first opening, and 2
    // becomes 3 for a repeated one.
    EXPECT_EQ(Game->WCMap_GetAccessWork(TEXT("wm_b")), 1);
    EXPECT_EQ(Game->WCMap_GetAccessWork(TEXT("wm_d")), 3);
    EXPECT_EQ(Game->WCMap_GetAccessWork(TEXT("wm_c")), 0);
    // The location opened for the first time gets a "new" mark; the one presented again does not.
    EXPECT_NE(Map->m_LocationInfo[1].m_NewPSC, nullptr);
    EXPECT_EQ(Map->m_LocationInfo[3].m_NewPSC, nullptr);
    EXPECT_EQ(Map->m_CurLocationNo, 0); // back on the home location
    EXPECT_TRUE(Map->m_IniLocaEffComp->IsDisp());
    // The opening messages run: trigger 0, then 5 (none) and 2 (none).
    PellControllerJournal().clear();
    // The opening has already started the run by the time normal mode is reached, so StartMessages
    // is not called here.
    for (int32 I = 0; I < 10 && (Map->MessageFlags & PMAP_MessagesRunning); ++I)
        Map->UpdateMessages(1.0f / 30.0f);
    EXPECT_EQ(FieldCalls(), (std::vector<std::string>{"SetMessageLabel(0,opened,0)"}));
    EXPECT_EQ(Map->MessageTrigger, 2);
    // The decision reflects the last trigger of the chain. Trigger 2 found no row, although
    // trigger 0 had shown one.
    EXPECT_EQ(Map->Decision, PMAP_DECISION_NoMessage);
}

TEST_F(FMapModes, SystemMessageHoldsTheLinesUntilClosed)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}});
    MessageTable(TEXT("wm_message"), {{0, TEXT("notice"), -1, 2}});
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    Map->StartMessages(2);
    // The first update opens the notice box and stores its window id in the row. The field lines
    // are hidden from then on.
    Map->UpdateMessages(0.0f);
    const int32 Id = Map->Messages[0].MessageWindowRef;
    ASSERT_GT(Id, 0);
    EXPECT_FALSE(Map->LineFlags & PMAP_LinesShown);
    // Another update with the box still open must not settle the decision.
    Map->UpdateMessages(0.0f);
    EXPECT_EQ(Map->Decision, PMAP_DECISION_None);
    CloseBox(Id);
    // The updates pass no time, so the run advances by calls alone. Three are enough to notice the
    // closed box, bring the lines back and end the run.
    for (int32 I = 0; I < 3; ++I)
        Map->UpdateMessages(0.0f);
    EXPECT_EQ(Map->Decision, PMAP_DECISION_Shown);
    EXPECT_TRUE(Map->LineFlags & PMAP_LinesShown);
    EXPECT_TRUE(Map->Messages[0].MessageBits & PMMB_Shown);
    EXPECT_FALSE(Map->MessageFlags & PMAP_MessagesRunning);
}

TEST_F(FMapModes, TutorialRunsItsThreeStepsOnceOnTheWorldMapOnly)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}});
    Locations(TEXT("citymap_data"), {{TEXT("cm_zone_label_ALM_GATE")}});
    // On a city map the tutorial returns false at once, although its flag is not set yet.
    EXPECT_FALSE(OpenMap<UPellTestCityMap>(TEXT("cm_zone_label_ALM_GATE"))->RunTutorial());
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    std::vector<int32> Steps;
    for (int32 I = 0; I < 20 && !(Menu->m_TutorialFlags & (1u << 4)); ++I)
    {
        EXPECT_TRUE(Map->RunTutorial());
        // Recorded after the call. The first call shows box 0, the second moves on to step 1, the
        // third shows its box, the fourth moves on to step 2, the fifth shows the last box and the
        // sixth sets the done flag. This gives 0, 1, 1, 2, 2, 2.
        Steps.push_back(Map->TutorialStep);
        if (Map->MessageWindowId > 0)
            CloseBox(Map->MessageWindowId);
    }
    EXPECT_TRUE(Menu->m_TutorialFlags & (1u << 4));
    EXPECT_EQ(Map->MessageWindowId, -1);
    EXPECT_FALSE(Map->RunTutorial());
    // Each step shows its box, then moves on once the player closed it.
    EXPECT_EQ(Steps, (std::vector<int32>{0, 1, 1, 2, 2, 2}));
}

TEST_F(FMapModes, OpeningTalkRunsAtMostOnce)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a")}});
    Works[108109] = 1;
    // The permission and the work above are set before the map is opened.
    Maps->Flags |= PMMF_TalkAllowed;
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    // If opening the map had already marked the talk as done, the checks below would prove
    // nothing.
    ASSERT_FALSE(Map->TalkFlags & PMAP_TalkDone);
    // No talk line is left: the talk ends at once and holds the input once.
    EXPECT_TRUE(Map->RunOpeningTalk());
    EXPECT_TRUE(Map->TalkFlags & PMAP_TalkDone);
    EXPECT_EQ(Map->TalkWindowId, -1);
    EXPECT_FALSE(Map->RunOpeningTalk());
}

TEST_F(FMapModes, PartyMenuKeyOpensItAndTheMapWaitsForItsReturn)
{
    Locations(TEXT("worldmap_data"), {{TEXT("wm_a"), 1, 0.0f, 0.0f, {TEXT("wm_b")}}, {TEXT("wm_b"), 1, 100.0f, 0.0f}});
    Work(TEXT("wm_a"), 1, 3);
    Work(TEXT("wm_b"), 1, 3);
    auto* Map = OpenMap<UPellTestWorldMap>(TEXT("wm_a"));
    Map->TalkFlags |= PMAP_TalkDone;
    Menu->m_TutorialFlags |= 1u << 4;
    Map->Mode = PMAPMODE_Normal;
    Map->PlayerInput = Input;
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    // Holds the given keys for exactly one tick and then releases them, so that no key leaks into
    // the next step.
    auto Press = [&](std::set<uint8> Keys, std::set<uint8> Repeats = {})
    {
        Pressed = std::move(Keys);
        Repeated = std::move(Repeats);
        Map->Tick(1.0f / 30.0f);
        Pressed.clear();
        Repeated.clear();
    };
    // Not allowed by the field: nothing.
    Press({62});
    EXPECT_FALSE(Map->InputFlags & PMAP_PartyMenuOpen);

    // The same key did nothing a moment ago; this work is what lets it open the party menu.
    Works[107196] = 1;
    PellControllerJournal().clear();
    Press({62});
    EXPECT_TRUE(Map->InputFlags & PMAP_PartyMenuOpen);
    EXPECT_EQ(Party->GetOpenFlags(), DAXPARTY_OPEN_SHARED) << "the party menu, the field not paused";
    // The check after the menu closes expects just its own two calls with no clear in between, so
    // it relies on this read using up the journal.
    EXPECT_EQ(FieldCalls(), (std::vector<std::string>{"SetMessageFlag(0,1)", "SetMessageFlag(1,1)"}));
    EXPECT_FALSE(Map->Cursor->Effect && Map->Cursor->Effect->IsDisp());
    Press({}, {28});
    EXPECT_EQ(Map->m_CurLocationNo, 0) << "no input while the party menu is up";
    // Closing the party menu does not tell the map directly. The next tick, without any key,
    // notices it and restores the message flags.
    Party->SetOpen(0, 1);
    Press({});
    EXPECT_FALSE(Map->InputFlags & PMAP_PartyMenuOpen);
    EXPECT_EQ(FieldCalls(), (std::vector<std::string>{"SetMessageFlag(0,0)", "SetMessageFlag(1,0)"}));
    Press({}, {28});
    // The key that was ignored while the menu was up now follows the link to wm_b, so the earlier
    // result came from the wait and not from a missing link.
    EXPECT_EQ(Map->m_CurLocationNo, 1);
}
} // namespace
