// The map jump's pieces on a bare manager: target resolution and
// classification, requests and refusals, menu locks, fades, the stage
// steps' decisions, the console command and the level kinds.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldConsole.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <string>
#include <vector>

namespace
{
// A level set whose labels carry the gate letter at index 5, and a map
// table whose column 3 marks city rows.
constexpr const char* GateTables = R"(
Table ABC_0000_LEVEL_SET
Column text SUB_LEVEL
Column text LABEL
Row "ABC_0R10_MP0" "ABC_0R10"
Row "ABC_0I10_MP0" "ABC_0I10"
Row "ABC_0A10_MP0" "ABC_0A10"
Row "ABC_0B10_MP0" "ABC_0B10"
Row "ABC_0010_MP0" "ABC_0010"
End
)";
constexpr const char* MapTable = R"(
Table DATA_MAP
Column text MAP_NAME
Column none
Column byte CITY
Row "ABC_0A10" 1
Row "ABC_0B10" 0
End
)";

class FieldMapJumpTest : public FFieldTest
{
protected:
    void SetUp() override
    {
        FFieldTest::SetUp();
        GetFieldLinks() = FQuorFieldLinks();
        GetFieldLinks().SetMenuEntryEnabled = [this](int32 Entry, bool bOn)
        { MenuCalls.push_back((bOn ? "+" : "-") + std::to_string(Entry)); };
    }
    void TearDown() override
    {
        // The links outlive a test, and the recorder set above captures this fixture. Putting the
        // defaults back keeps a later test from calling into a destroyed object.
        GetFieldLinks() = FQuorFieldLinks();
        FFieldTest::TearDown();
    }
    // Columns count from 1, so the sort goes by MAP_NAME. The function returns void because a
    // failing ASSERT leaves it with a plain return.
    void LoadGateTables()
    {
        PutTableText(TEXT("ABC_0000_DATA_000"), GateTables);
        PutTableText(FIELD_DATA_PACKAGE, MapTable);
        ASSERT_TRUE(Field->Tables.LevelSet.Load(TEXT("ABC_0000_DATA_000"), TEXT("ABC_0000_LEVEL_SET")));
        ASSERT_TRUE(Field->Tables.Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
        Field->Tables.Maps.SortByText(1);
    }

    std::vector<std::string> MenuCalls;
};

TEST_F(FieldMapJumpTest, ClassificationFollowsTheGateLetterAndTheCityRow)
{
    LoadGateTables();
    struct FCase
    {
        const char* Target;
        const char* Current;
        int32 Kind;
    } Cases[] = {
        {"TTL_0000", "ABC_0010", JUMP_TITLE},
        {"ABC_0R10", "ABC_0010", JUMP_NEW_MAP_R},
        {"ABC_0I10", "ABC_0010", JUMP_NEW_MAP_I},
        {"ABC_0A10", "ABC_0010", JUMP_CITY},          // A-F with a city row
        {"ABC_0B10", "ABC_0010", JUMP_NEW_MAP_I},     // A-F without one
        {"ABC_0R10", "ABC_0R10", JUMP_SAME_OR_OTHER}, // the same map
        {"ABC_0010", "ABC_0I10", JUMP_SAME_OR_OTHER}, // no gate letter
        {"XYZ_0R10", "ABC_0010", JUMP_SAME_OR_OTHER}, // no level-set row
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Target);
        Field->TargetMapName = FString::FromUtf8(C.Target);
        Field->CurrentMapName = FString::FromUtf8(C.Current);
        Field->AreaCode = Field->TargetMapName.Left(3);
        EXPECT_EQ(Field->ClassifyJump(), C.Kind);
        EXPECT_EQ(Field->JumpKind, C.Kind);
    }
}

TEST_F(FieldMapJumpTest, TargetResolutionNormalisesWorldAndCityLabels)
{
    // The target's prefix picks the rule: wm_anything leads to WLD_WRLD, and cm_zone_label_KOR
    // takes its last three letters and becomes KOR_CITY. The two KOR_CITY rows differ in where the
    // player stands: from WLD the area stays WLD, from TST_0010 it is the target's first three
    // letters.
    struct FCase
    {
        const char* Target;
        const char* Location;
        const char* Map;
        const char* Area;
    } Cases[] = {
        {"TST_0010", "TSW_0000", "TST_0010", "TST"},
        {"wm_anything", "TST_0010", "WLD_WRLD", "WLD"},
        {"cm_zone_label_KOR", "TST_0010", "KOR_CITY", "KOR"},
        {"KOR_CITY", "WLD", "KOR_CITY", "WLD"},
        {"KOR_CITY", "TST_0010", "KOR_CITY", "KOR"},
        {"TST_0010_EXTRA", "TSW_0000", "TST_0010", "TST"}, // the first 8 characters
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Target);
        Field->TargetMapName = FString::FromUtf8(C.Target);
        Field->CurrentLocation = FString::FromUtf8(C.Location);
        Field->ResolveJumpTarget();
        EXPECT_EQ(U8(Field->TargetMapName), C.Map);
        EXPECT_EQ(U8(Field->AreaCode), C.Area);
        EXPECT_EQ(U8(Field->PreviousLocation), C.Location);
    }
}

TEST_F(FieldMapJumpTest, RequestsStartAtTheWalkOrNoWalkStateAndRefuseWhilePending)
{
    // The second argument ends up as EntryNumber and the fifth as LoadingKind. The entry is also
    // written to the state block at once, so it is there for a save.
    EXPECT_EQ(Field->RequestMapJump(TEXT("TST_0010"), 2, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(Field->MapJumpState, 8);
    EXPECT_EQ(Field->EntryNumber, 2);
    EXPECT_EQ(Field->GetState().EntryNumber, 2);
    EXPECT_EQ(Field->LoadingKind, 3);
    // Pending: both kinds of request are refused and change nothing.
    EXPECT_EQ(Field->RequestMapJump(TEXT("TST_0020"), 1, 0, 0, 0, 5, 5, 5, 1, 0, 0, 0), 0);
    EXPECT_EQ(Field->RequestSimpleMapJump(TEXT("TST_0020"), 1), 0);
    EXPECT_EQ(U8(Field->TargetMapName), "TST_0010");
    EXPECT_EQ(Field->EntryNumber, 2);

    Field->MapJumpState = 0;
    // This request has no entry (-1) but a non-zero position, and a 2 as its ninth argument. It
    // begins at state 3 instead of 8 and makes the pawn run.
    EXPECT_EQ(Field->RequestMapJump(TEXT("TST_0020"), -1, 0, 0, 0, 10, 0, 0, 2, 0, 0, 0), 1);
    EXPECT_EQ(Field->MapJumpState, 3); // a walk-in target
    EXPECT_TRUE(Field->bPawnRuns);
}

TEST_F(FieldMapJumpTest, StayFlagEndsWithoutStreaming)
{
    // The tenth argument is the stay flag. With it a single tick takes the request back to state
    // 0, and level streaming is not started.
    ASSERT_EQ(Field->RequestMapJump(TEXT("TST_0010"), 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0), 1);
    Field->Tick(0.1f);
    EXPECT_EQ(Field->MapJumpState, 0);
    EXPECT_EQ(Field->LevelStreamingState, 0);
}

TEST_F(FieldMapJumpTest, StreamingIsRefusedWhileBusy)
{
    Field->TargetMapName = TEXT("TST_0010");
    EXPECT_EQ(Field->StartLevelStreaming(), 1);
    EXPECT_EQ(Field->LevelStreamingState, 1);
    EXPECT_EQ(Field->StartLevelStreaming(), 0);
}

TEST_F(FieldMapJumpTest, TickWithEveryStateAtZeroChangesNothing)
{
    Field->Tick(0.1f);
    EXPECT_EQ(Field->LevelStreamingState, 0);
    EXPECT_EQ(Field->MapJumpState, 0);
    EXPECT_EQ(Field->WorldMapState, 0);
}

TEST_F(FieldMapJumpTest, MenuLocksDisableTheEntriesOfTheirMask)
{
    // Bit n of the mask stands for menu entry n. 2046 sets bits 1 to 10; 2044 lacks bit 1, so
    // entry 1 stays usable; 1788 is 2046 - 2 - 256 and leaves out entries 1 and 8. Types 0 and 9
    // touch no entry, yet the type is still stored.
    struct FCase
    {
        int32 Type;
        std::vector<std::string> Calls;
    } Cases[] = {
        {1, {"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9", "-10"}}, // 2046
        {2, {"-2", "-3", "-4", "-5", "-6", "-7", "-9", "-10"}},             // 1788
        {3, {"-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9", "-10"}},       // 2044
        {0, {}},
        {9, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Type);
        MenuCalls.clear();
        Field->SetMenuLock(true, C.Type);
        EXPECT_EQ(MenuCalls, C.Calls);
        EXPECT_EQ(Field->MenuLockType, C.Type);
    }
    MenuCalls.clear();
    // Releasing goes over the ten entries whatever type was locked before: the last type was 9,
    // which disabled none, yet ten enable calls arrive, starting with entry 1.
    Field->SetMenuLock(false, 0);
    EXPECT_EQ(MenuCalls.size(), 10u);
    EXPECT_EQ(MenuCalls.front(), "+1");
}

TEST_F(FieldMapJumpTest, MenuModeLocksMovementAndTurningByType)
{
    // Types 1, 6 and 8 hold both movement and turning, types 2, 4 and 5 movement alone, and type 0
    // neither. The field actors are frozen in each case, type 0 included.
    struct FCase
    {
        int32 Type;
        int32 Move, Turn;
    } Cases[] = {{1, 1, 1}, {2, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 1}, {8, 1, 1}, {0, 0, 0}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Type);
        Field->SetMenuMode(true, C.Type, nullptr);
        EXPECT_EQ(Field->PlayerLocks[LOCK_MOVE], C.Move);
        EXPECT_EQ(Field->PlayerLocks[LOCK_TURN], C.Turn);
        EXPECT_EQ(Field->FieldActorsFrozen, 1);
        Field->SetMenuMode(false, C.Type, nullptr);
        for (int32 Lock = 0; Lock < LOCK_COUNT; ++Lock)
            EXPECT_EQ(Field->PlayerLocks[Lock], 0);
    }
}

TEST_F(FieldMapJumpTest, FadeOutKindsUseTheirFadeAndWaitForIt)
{
    std::vector<std::string> Calls;
    bool bWindowFading = false;
    FQuorFieldLinks& Links = GetFieldLinks();
    Links.StartWindowFadeOut = [&](int32 Type, float Seconds)
    { Calls.push_back("window " + std::to_string(Type) + " " + std::to_string(int(Seconds * 10))); };
    Links.StartBattleTransition = [&] { Calls.push_back("battle"); };
    Links.IsWindowFading = [&] { return bWindowFading; };
    // Five kinds leave four entries: 1 and 2 fade the window over 1.5 s (recorded as 15 tenths)
    // with types 1 and 0, 3 starts the battle transition, 4 blackens the window in 0 s, and 0 does
    // nothing.
    for (const int32 Kind : {1, 2, 3, 4, 0})
        Field->StartFadeOut(Kind);
    EXPECT_EQ(Calls, (std::vector<std::string>{"window 1 15", "window 0 15", "battle", "window 1 0"}));

    // Kind 4 holds the screen black for 1.5 s by itself.
    Field->StartFadeOut(4);
    // IsFading also counts the hold down by the time it is given: 1.5 - 1.0 leaves 0.5, and the
    // step of 0.6 uses that up but still reports true. The following call is the first to report
    // the end. An additional call with a non-zero time would therefore shorten the hold.
    EXPECT_TRUE(Field->IsFading(1.0f));
    EXPECT_TRUE(Field->IsFading(0.6f));
    EXPECT_FALSE(Field->IsFading(0.0f));
    bWindowFading = true;
    EXPECT_TRUE(Field->IsFading(0.0f));
}

TEST_F(FieldMapJumpTest, WorldMapChoiceJumpsWithTheFadeOfItsType)
{
    int32 Polls = 0;
    FQuorFieldLinks& Links = GetFieldLinks();
    Links.PollMapScreen = [&](FQuorMapScreenChoice& Out)
    {
        // The first poll finds no choice yet, so the request has to survive an update without a
        // result before the second poll delivers one.
        if (++Polls < 2)
            return false;
        // In order: the map, the entry number, the type that picks the fades, and the loading
        // kind.
        Out = {TEXT("TST_0020"), 2, 0, 4};
        return true;
    };
    EXPECT_EQ(Field->RequestWorldMapChoice(TEXT("TST_0010")), 1);
    EXPECT_EQ(Field->RequestWorldMapChoice(TEXT("TST_0010")), 0);
    for (int32 I = 0; I < 3; ++I)
        Field->UpdateWorldMapChoice(0.0f);
    EXPECT_EQ(Field->WorldMapState, 0);
    EXPECT_EQ(U8(Field->TargetMapName), "TST_0020");
    EXPECT_EQ(Field->FadeInKind, 2); // type 0
    EXPECT_EQ(Field->FadeOutKind, 2);
    EXPECT_EQ(Field->LoadingKind, 4);
    EXPECT_EQ(Field->EntryNumber, 2);
}

TEST_F(FieldMapJumpTest, DepartureDropsResidentUnitsByKindFlagAndBenchmark)
{
    PutTableText(FIELD_DATA_PACKAGE, R"(
Table DATA_LOCA
Column int ID
Column text LABEL
Column none
Column byte FLAG
Row 0 "PLAIN" 0
Row 1 "FLAGGED" 1
End
)");
    ASSERT_TRUE(Field->Tables.Locations.Load(FIELD_DATA_PACKAGE, TEXT("DATA_LOCA")));
    // Units are dropped for the title, and for a same-or-other jump unless the location's FLAG is
    // 1. A location without a row counts as not flagged. The benchmark map overrides both and
    // keeps the units.
    struct FCase
    {
        int32 Kind;
        const char* Location;
        bool bBenchmark;
        int32 Drops;
    } Cases[] = {
        {JUMP_SAME_OR_OTHER, "PLAIN", false, 1},
        {JUMP_SAME_OR_OTHER, "FLAGGED", false, 0},
        {JUMP_TITLE, "FLAGGED", false, 1},
        {JUMP_NEW_MAP_R, "PLAIN", false, 0},
        {JUMP_SAME_OR_OTHER, "UNKNOWN", false, 1},
        {JUMP_SAME_OR_OTHER, "PLAIN", true, 0},
        {JUMP_TITLE, "PLAIN", true, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.Location) + " kind " + std::to_string(C.Kind));
        int32 Drops = 0;
        GetFieldLinks().DropResidentPlayerUnits = [&] { ++Drops; };
        GetFieldLinks().IsBenchmarkMap = [&] { return C.bBenchmark; };
        // The departure looks its location up by label, which moves the table's cursor, for
        // FLAGGED to row 1. Starting from row 0 makes a cursor that was not restored show up
        // below.
        Field->Tables.Locations.SetRow(0);
        Field->JumpKind = C.Kind;
        Field->CurrentLocation = FString::FromUtf8(C.Location);
        Field->RunJumpDeparture();
        EXPECT_EQ(Drops, C.Drops);
        EXPECT_EQ(Field->Tables.Locations.GetCurrentRowIndex(), 0); // the cursor is put back
    }
}

TEST_F(FieldMapJumpTest, FollowUpShowsTheLocationNameExceptOnCityJumpsAndTheBenchmark)
{
    // The eight NAME cells are empty, so the name shown has to come from TEXT_0; its empty
    // condition counts as met.
    PutTableText(FIELD_DATA_PACKAGE, R"(
Table DATA_LOCA
Column int ID
Column text LABEL
Column none
Column byte FLAG
Column text NAME_0
Column text NAME_1
Column text NAME_2
Column text NAME_3
Column text NAME_4
Column text NAME_5
Column text NAME_6
Column text NAME_7
Column text TEXT_0
Column cond TEXT_0_VALID
Row 0 "HERE" 0 - - - - - - - - "Here Town" -
End
)");
    ASSERT_TRUE(Field->Tables.Locations.Load(FIELD_DATA_PACKAGE, TEXT("DATA_LOCA")));
    ASSERT_TRUE(Field->Tables.Locations.SelectLocation(u"HERE"));
    struct FCase
    {
        int32 Kind;
        bool bBenchmark;
        std::vector<std::string> Names;
    } Cases[] = {
        {JUMP_SAME_OR_OTHER, false, {"Here Town"}}, {JUMP_CITY, false, {}}, {JUMP_SAME_OR_OTHER, true, {}}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Kind);
        std::vector<std::string> Names;
        GetFieldLinks().ShowLocationName = [&](const FString& Text, int32) { Names.push_back(U8(Text)); };
        GetFieldLinks().IsBenchmarkMap = [&] { return C.bBenchmark; };
        Field->JumpKind = C.Kind;
        Field->RunArrivalFollowUp();
        EXPECT_EQ(Names, C.Names);
    }
}

TEST(FieldStageStepTest, EventLevelsEndInEvAndADigit)
{
    // The last three characters decide: E and V in either case, then a digit. V0 and the empty
    // name are shorter than that and must be turned down without reading before the string's
    // start.
    struct FCase
    {
        const char16_t* Name;
        bool bEvent;
    } Cases[] = {{u"E75_0000_EV0", true},
                 {u"TST_0010_ev1", true},
                 {u"TST_0010_eV9", true},
                 {u"TST_0010_EVX", false},
                 {u"TST_0010_MP0", false},
                 {u"V0", false},
                 {u"", false}};
    for (const FCase& C : Cases)
        EXPECT_EQ(QuorField_IsEventLevelName(FString(C.Name)), C.bEvent) << FString(C.Name).ToUtf8();
}

TEST(FieldConsoleTest, MapJumpCommandParses)
{
    // The command word is matched whole and in any case, so MJX is not MJ. A left-out start means
    // -1, which is also the lowest number accepted. Trailing letters and values beyond int32 make
    // a bad start instead of being cut or clamped.
    struct FCase
    {
        const char16_t* Cmd;
        EMapJumpParse Result;
        const char* Map;
        int32 Start;
    } Cases[] = {
        {u"MJ TST_0010 1", EMapJumpParse::Ok, "TST_0010", 1},
        {u"mj BNC_0101", EMapJumpParse::Ok, "BNC_0101", -1},
        {u"  MAPJUMP TST_0020 2", EMapJumpParse::Ok, "TST_0020", 2},
        {u"MJ TST_0010 -1", EMapJumpParse::Ok, "TST_0010", -1},
        {u"MJ", EMapJumpParse::NoMap, "", -1},
        {u"MJ   ", EMapJumpParse::NoMap, "", -1},
        {u"MJ TST_0010 x", EMapJumpParse::BadStart, "", -1},
        {u"MJ TST_0010 1x", EMapJumpParse::BadStart, "", -1},
        {u"MJ TST_0010 -2", EMapJumpParse::BadStart, "", -1},
        {u"MJ TST_0010 99999999999", EMapJumpParse::BadStart, "", -1},
        {u"MJ TST_0010 1 2", EMapJumpParse::TooManyWords, "", -1},
        {u"MJX TST_0010", EMapJumpParse::NotMapJump, "", -1},
        {u"JX 1", EMapJumpParse::NotMapJump, "", -1},
        {u"", EMapJumpParse::NotMapJump, "", -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Cmd).ToUtf8());
        FString Map;
        // No case expects 7, so the check below proves that the parser sets the start to -1 even
        // when it fails.
        int32 Start = 7;
        EXPECT_EQ(ParseMapJumpCommand(C.Cmd, Map, Start), C.Result);
        EXPECT_EQ(Map.ToUtf8(), C.Map);
        EXPECT_EQ(Start, C.Start);
    }
}

TEST(FieldConsoleTest, MapJumpWithoutAManagerIsHandledAndLogged)
{
    GQuorField = nullptr;
    FLogCapture Log;
    // True means that the command was recognised, not that a jump began: a missing manager and a
    // missing map are both logged and still count as handled. STAT FPS gives false, which leaves
    // it to other commands.
    EXPECT_TRUE(QuorField_ExecMapJump(u"MJ TST_0010"));
    EXPECT_TRUE(Log.Contains("no field manager"));
    EXPECT_TRUE(QuorField_ExecMapJump(u"MJ"));
    EXPECT_TRUE(Log.Contains("no map given"));
    EXPECT_FALSE(QuorField_ExecMapJump(u"STAT FPS"));
}

TEST(LevelSetUpTest, FieldKindsAreMpQeAndEvInAnyCase)
{
    // The first two letters decide and what follows is free, so mpx passes. M and the empty text
    // are too short, and XMP has the letters in the wrong place.
    struct FCase
    {
        const char16_t* Kind;
        bool bField;
    } Cases[] = {{u"MP0", true},  {u"mpx", true}, {u"QE1", true}, {u"ev2", true},
                 {u"SE0", false}, {u"M", false},  {u"", false},   {u"XMP", false}};
    for (const FCase& C : Cases)
        EXPECT_EQ(Level_IsFieldKind(FString(C.Kind)), C.bField) << FString(C.Kind).ToUtf8();
}
} // namespace

namespace
{
TEST_F(FieldMapJumpTest, LevelListsTakeTheLocationRowAndItsQuestRows)
{
    // Level slots come as name and flag pairs. LEVEL_0 repeats the sub-level, which is in the list
    // already, and "0" marks an unused slot, so its flag of 1 has no effect.
    PutTableText(TEXT("ABC_0010_DATA_000"), R"(
Table ABC_0010_LEVEL_SET
Column text SUB_LEVEL
Column text LABEL
Column byte USE_QUEST_LEVELS
Column none
Column cond VALID
Column none
Column none
Column text EVENT
Column text LEVEL_0
Column int LEVEL_0_FLAG
Column text LEVEL_1
Column int LEVEL_1_FLAG
Column text LEVEL_2
Column int LEVEL_2_FLAG
Row "ABC_0010_MP0" "ABC_0010" 1 - "Arrive" "ABC_0010_MP0" 0 "ABC_0010_SE0" 1 "0" 1
End
)");
    // Of the three rows the first one counts, as its condition is empty. The second fails on { 0
    // }, and the third belongs to another area. LEVEL_EXTRA is column 19, apart from the numbered
    // pairs, and its level is listed ahead of the row's own slots.
    PutTableText(QUEST_DATA_PACKAGE, R"(
Table QUEST_LEVEL_SET
Column text AREA
Column cond VALID
Column text LEVEL_0
Column int LEVEL_0_FLAG
Column text LEVEL_1
Column int LEVEL_1_FLAG
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column none
Column text LEVEL_EXTRA
Row "ABC" - "ABC_0010_QE0" 1 - 0 "ABC_0010_QE1"
Row "ABC" { 0 } "ABC_0010_QE9" 0 - 0 -
Row "XYZ" - "XYZ_0010_QE0" 0 - 0 -
End
)");
    ASSERT_TRUE(Field->Tables.LevelSet.Load(TEXT("ABC_0010_DATA_000"), TEXT("ABC_0010_LEVEL_SET")));
    ASSERT_TRUE(Field->Tables.QuestLevelSets.Load(QUEST_DATA_PACKAGE, TEXT("QUEST_LEVEL_SET")));
    Field->CurrentSubLevel = TEXT("ABC_0010_MP0");
    Field->CurrentLocation = TEXT("ABC_0010");
    Field->AreaCode = TEXT("ABC");
    Field->BuildLevelLists();
    auto Names = [](const TArray<FString>& List)
    {
        std::vector<std::string> Out;
        for (const FString& S : List)
            Out.push_back(U8(S));
        return Out;
    };
    // The sub-level once, slot texts starting with "0" left out, quest rows that hold.
    EXPECT_EQ(Names(Field->LevelsToLoad),
              (std::vector<std::string>{"ABC_0010_MP0", "ABC_0010_SE0", "ABC_0010_QE1", "ABC_0010_QE0"}));
    // A flag of 1 puts a level in this list in addition to LevelsToLoad, not in place of it.
    EXPECT_EQ(Names(Field->FlaggedLevels), (std::vector<std::string>{"ABC_0010_SE0", "ABC_0010_QE0"}));
    EXPECT_EQ(Names(Field->RemoteEvents), (std::vector<std::string>{"Arrive"}));

    // A handed-in list gives its entries from the fourth on.
    Field->HandedInLevels = {TEXT("a"), TEXT("b"), TEXT("c"), TEXT("D1"), TEXT("D2")};
    Field->BuildLevelLists();
    EXPECT_EQ(Names(Field->LevelsToLoad), (std::vector<std::string>{"D1", "D2"}));
    EXPECT_TRUE(Field->HandedInLevels.empty());
}
} // namespace
