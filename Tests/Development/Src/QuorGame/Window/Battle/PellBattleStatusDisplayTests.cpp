/*
 * Runs the battle's union and unit status refresh over small text tables and checks the records,
 * effects and windows they leave behind. A test writes table rows, row 0 for the base look and row
 * s + 1 for status s, then hands a list of statuses to RefreshUnion or RefreshUnit. These pack the
 * list into two 32-bit words on the record and call the refresh. The menu, the tables and the two
 * records belong to the fixture, so they live through several refreshes inside one test, and some
 * tests depend on what the previous refresh left. Windows the refresh writes to must exist, with
 * their ids stored in the menu, before it is called.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleStatusTestKit.h"

#include "Platform/Engine/ParticleSystemComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{
// Cells of one table row: column -> text.
using FCells = std::map<int32, std::string>;

// Union and Unit are plain members, so a test starts with new records, while Battle is an engine
// object that SetUp roots and TearDown unroots by hand.
class PellBattleStatusDisplayTest : public FPellBattleStatusTest
{
protected:
    void SetUp() override
    {
        // StaticClass is called for its effect of bringing the class into being; the returned
        // pointers are not needed.
        UPellBattleMenu::StaticClass();
        UPellBattleTotalTensionGauge::StaticClass();
        UPellBattleNaviMap::StaticClass();
        FPellBattleStatusTest::SetUp();
        Battle = ConstructObject<UPellBattleMenu>(GetTransientPackage());
        // Rooting keeps the menu from garbage collection, since the fixture's raw pointer does not
        // count as a reference.
        Battle->AddToRoot();
        Battle->m_UnionStatusTable = NewTable();
        Battle->m_UnitStatusTable = NewTable();
        // Tests can name these effects in a table cell and compare against Template(name).
        // "fx_missing" is left out on purpose: one test needs a name that resolves to nothing.
        for (const char* Name : {"ui_btl_union_status_002", "ui_btl_union_status_102", "ui_btl_unit_death_001",
                                 "fx_poison", "fx_sleep", "fx_stun", "fx_second"})
            MakeTemplate(TEXT("MENU_1030_00_INTER"), Name);
        for (int32 I = 0; I < 3; ++I)
            Battle->m_UnionSgnlList.push_back(Template("ui_btl_union_status_002"));
        Battle->m_StatSgnl1List.push_back(Template("ui_btl_union_status_102"));
        // The death signal is taken from index 2, so the two entries before it are null fillers
        // that keep the position right.
        Battle->m_MiscSgnlList = {nullptr, nullptr, Template("ui_btl_unit_death_001")};
        // Status names: status s names word row 10 + s, whose text is "ST<s>".
        Sheets.SetRows(QuorPlanSheet::battle_status_union, 80, 64);
        // The arguments are the sheet, the bytes per row and the number of rows. The 64 rows match
        // the 64 bits of the two status words; the word sheet needs at least 74 rows, as status 63
        // names row 10 + 63 = 73.
        Sheets.SetRows(QuorPlanSheet::battle_status_unit, 80, 64);
        Sheets.SetRows(QuorPlanSheet::word_battle_status, 4, 80);
        for (int32 S = 0; S < 64; ++S)
        {
            // Both sheets point at the same word rows, so status 4 reads "ST4" on a union and on a
            // unit alike.
            Sheets.Poke<uint16>(QuorPlanSheet::battle_status_union, S, 0, uint16(10 + S));
            Sheets.Poke<uint16>(QuorPlanSheet::battle_status_unit, S, 0, uint16(10 + S));
            Sheets.Poke<int32>(QuorPlanSheet::word_battle_status, 10 + S,
                               0, Sheets.AddString("ST" + std::to_string(S)));
        }
    }
    void TearDown() override
    {
        // The effects held by the two records are released first, while the menu, the tables and
        // the base fixture are still up; the roots go next and the base comes last.
        PellBattle_ReleaseUnionSignals(Union);
        PellBattle_ReleaseUnitSignals(Unit);
        Battle->m_UnionStatusTable->RemoveFromRoot();
        Battle->m_UnitStatusTable->RemoveFromRoot();
        Battle->RemoveFromRoot();
        FPellBattleStatusTest::TearDown();
    }

    // Row R of Table (row 0 the base look, row s + 1 status s).
    static void Row(UPellMenuData* Table, int32 R, const FCells& Cells)
    {
        // Column 0 is filled even when Cells is empty, so that the row exists. The columns left
        // out read as -1, which several tests use to switch a group or an entry off.
        Table->SetCell(R, 0, TEXT("0"));
        for (const auto& [Column, Text] : Cells)
            Table->SetCell(R, Column, FString::FromUtf8(Text));
    }
    void UnionRow(int32 R, const FCells& Cells) { Row(Battle->m_UnionStatusTable, R, Cells); }
    void UnitRow(int32 R, const FCells& Cells) { Row(Battle->m_UnitStatusTable, R, Cells); }

    // Narrows each code to one char, which is enough for the ASCII names used here.
    static std::string Text(const FPellCodes& Codes) { return std::string(Codes.begin(), Codes.end()); }
    static std::vector<std::string> Names(const TArray<FPellCodes>& Names)
    {
        std::vector<std::string> Out;
        for (const FPellCodes& Name : Names)
            Out.push_back(Text(Name));
        return Out;
    }
    static void SetBits(uint32& Bits1, uint32& Bits2, std::initializer_list<int32> Statuses)
    {
        // Both words are cleared first, so the list is the whole set of statuses and not an
        // addition to the last one. Status 5 sets bit 5 of Bits1 (value 32); status 33 would set
        // bit 33 - 32 = 1 of Bits2 (value 2).
        Bits1 = Bits2 = 0;
        for (int32 S : Statuses)
            (S < 32 ? Bits1 : Bits2) |= 1u << (S % 32);
    }
    void RefreshUnion(std::initializer_list<int32> Statuses)
    {
        // The new bits replace the old ones on the same record, so calling this again with a
        // shorter list plays a recovery. An empty list leaves just the base row to apply.
        SetBits(Union.m_BadStatus1, Union.m_BadStatus2, Statuses);
        PellBattle_RefreshUnionStatusDisplay(*Battle, Union);
    }
    void RefreshUnit(std::initializer_list<int32> Statuses)
    {
        SetBits(Unit.m_BadStatus1, Unit.m_BadStatus2, Statuses);
        PellBattle_RefreshUnitStatusDisplay(*Battle, Unit);
    }
    // The action order list with one entry for unit Caster.
    UPellBattleActionOrderList* OrderWithEntry(int32 Caster)
    {
        // The battle code finds the list through the id in Battle->Ids, so the id has to be stored
        // before the refresh under test runs. The entry is matched to a unit by m_Caster.
        const int32 Id = Windows->CreateWindow<UPellBattleActionOrderList>();
        Battle->Ids.ActOrderList = Id;
        auto* Order = Windows->FindWindow<UPellBattleActionOrderList>(Id);
        Order->m_ActOrdList.emplace_back().m_Caster = Caster;
        return Order;
    }
    static FLinearColor Rgba(float R, float G, float B, float A) { return FLinearColor(R, G, B, A); }

    UPellBattleMenu* Battle = nullptr;
    FPellUnionInfo Union;
    FPellUnitInfo Unit;
};

// Uses EXPECT and not ASSERT, so one run reports all four channels that differ. What names the
// case, as the callers loop over several colours.
void ExpectColour(const FLinearColor& Got, const FLinearColor& Want, const std::string& What)
{
    EXPECT_FLOAT_EQ(Got.R, Want.R) << What;
    EXPECT_FLOAT_EQ(Got.G, Want.G) << What;
    EXPECT_FLOAT_EQ(Got.B, Want.B) << What;
    EXPECT_FLOAT_EQ(Got.A, Want.A) << What;
}

// ---- Colours, priorities, values ----

TEST_F(PellBattleStatusDisplayTest, ColourGroupsAreReadAlphaRedGreenBlueAndStoredRgba)
{
    struct FCase
    {
        const char* What;
        // Column of the alpha cell; red, green and blue follow in the next three columns.
        int32 First;
        std::function<FLinearColor(const FPellUnionInfo&)> Field;
    };
    const FCase Cases[] = {
        {"name", 2, [](const FPellUnionInfo& I) { return I.m_NameColor; }},
        {"hp number", 6, [](const FPellUnionInfo& I) { return I.m_HpNumberColor; }},
        {"ap number", 10, [](const FPellUnionInfo& I) { return I.m_ApNumberColor; }},
        {"extra", 14, [](const FPellUnionInfo& I) { return I.m_ExtraColor; }},
        {"face", 19, [](const FPellUnionInfo& I) { return I.m_FaceColor; }},
        {"plate", 28, [](const FPellUnionInfo& I) { return I.m_PlateColor; }},
    };
    // Columns 18 and 27 are the priorities of the face and plate groups. The reset leaves those
    // priorities at -1 and a row must be higher to win, so without the "0" here the two colours
    // would be passed over.
    FCells Cells = {{18, "0"}, {27, "0"}};
    for (const FCase& Case : Cases)
    {
        // Four different values make any swap of channels visible. For the name group, columns 2
        // to 5 hold 0.25, 0.5, 0.75, 1.0 and must come out as red 0.5, green 0.75, blue 1.0, alpha
        // 0.25.
        Cells[Case.First] = "0.25";     // alpha
        Cells[Case.First + 1] = "0.5";  // red
        Cells[Case.First + 2] = "0.75"; // green
        Cells[Case.First + 3] = "1.0";  // blue
    }
    UnionRow(0, Cells);
    RefreshUnion({});
    for (const FCase& Case : Cases)
        ExpectColour(Case.Field(Union), Rgba(0.5f, 0.75f, 1.0f, 0.25f), Case.What);
}

TEST_F(PellBattleStatusDisplayTest, AColourWhoseRedCellIsMinusOneStaysAsItWas)
{
    Union.m_NameColor = Rgba(0.1f, 0.2f, 0.3f, 0.4f);
    // Red is column 3. The other three cells hold 0.9, so a refresh that skipped just the red
    // channel would still change the colour and fail the check.
    UnionRow(0, {{2, "0.9"}, {3, "-1"}, {4, "0.9"}, {5, "0.9"}});
    RefreshUnion({});
    ExpectColour(Union.m_NameColor, Rgba(0.1f, 0.2f, 0.3f, 0.4f), "name");
}

TEST_F(PellBattleStatusDisplayTest, EachPriorityGroupTakesOnlyTheHighestRowWhateverTheOrder)
{
    struct FCase
    {
        // One case per group that has a priority column. Colour is the red column, so alpha sits
        // at Colour - 1 and green and blue at Colour + 1 and Colour + 2.
        const char* What;
        int32 Priority;
        int32 Colour; // red cell
        int32 Value;  // a float of the group
        std::function<FLinearColor(const FPellUnionInfo&)> Field;
        std::function<float(const FPellUnionInfo&)> FieldValue;
        std::function<int32(const FPellUnionInfo&)> FieldPriority;
    };
    const FCase Cases[] = {
        {"face", 18, 20, 23, [](const FPellUnionInfo& I) { return I.m_FaceColor; },
         [](const FPellUnionInfo& I) { return I.m_FaceSaido; }, [](const FPellUnionInfo& I) { return I.m_FacePriority; }},
        {"plate", 27, 29, 49, [](const FPellUnionInfo& I) { return I.m_PlateColor; },
         [](const FPellUnionInfo& I) { return I.m_PlateValue; },
         [](const FPellUnionInfo& I) { return I.m_PlatePriority; }},
        {"front", 51, 53, 56, [](const FPellUnionInfo& I) { return I.m_FrontColor; },
         [](const FPellUnionInfo& I) { return I.m_FrontValue; },
         [](const FPellUnionInfo& I) { return I.m_FrontPriority; }},
    };
    for (const FCase& Case : Cases)
    {
        // The rows of the previous group must go, since the cases share one table and one union.
        Battle->m_UnionStatusTable->Clear();
        // Builds a row that fills one group and leaves the other columns unset, so the two groups
        // not under test keep priority -1.
        auto Look = [&](const char* Priority, const char* Red, const char* Value)
        {
            return FCells{{Case.Priority, Priority}, {Case.Colour - 1, "1"}, {Case.Colour, Red},
                          {Case.Colour + 1, "0"},    {Case.Colour + 2, "0"}, {Case.Value, Value}};
        };
        UnionRow(0, Look("0", "0.1", "0.5"));
        UnionRow(4, Look("2", "0.3", "0.7")); // status 3
        UnionRow(6, Look("1", "0.2", "0.6")); // status 5: lower, comes later
        UnionRow(8, Look("2", "0.9", "0.9")); // status 7: equal, not higher
        // Going through the rows: the base row wins with 0 against the reset's -1, status 3 wins
        // with 2, status 5 loses with 1 and status 7 loses with an equal 2. Red 0.3, value 0.7 and
        // priority 2 therefore all come from status 3.
        RefreshUnion({3, 5, 7});
        EXPECT_FLOAT_EQ(Case.Field(Union).R, 0.3f) << Case.What;
        EXPECT_FLOAT_EQ(Case.FieldValue(Union), 0.7f) << Case.What;
        EXPECT_EQ(Case.FieldPriority(Union), 2) << Case.What;
    }
}

// In the front group the base row acts differently from a status row: its own colour cells are
// ignored and m_TypeColorBase is copied instead. The 0.9 cells and the white start colour are
// there to show up if either survived.
TEST_F(PellBattleStatusDisplayTest, RowZeroOfTheFrontGroupRestoresTheTypeColour)
{
    Union.m_TypeColorBase = Rgba(0.2f, 0.4f, 0.6f, 0.8f);
    Union.m_FrontColor = Rgba(1, 1, 1, 1);
    UnionRow(0, {{51, "0"}, {52, "1"}, {53, "0.9"}, {54, "0.9"}, {55, "0.9"}});
    RefreshUnion({});
    ExpectColour(Union.m_FrontColor, Union.m_TypeColorBase, "front");
}

TEST_F(PellBattleStatusDisplayTest, ValuesImageBitsAndTheGaugeSettingsGoWhereTheirColumnsSay)
{
    // Columns 36 to 38 are written to this window and not to the union, so it must be created and
    // its id stored before the refresh.
    Battle->Ids.TotalTensionGauge = Windows->CreateWindow<UPellBattleTotalTensionGauge>();
    auto* Gauge = Windows->FindWindow<UPellBattleTotalTensionGauge>(Battle->Ids.TotalTensionGauge);
    ASSERT_NE(Gauge, nullptr);
    // Bit 7 starts set so that the "0" in column 46 has something to clear; on an empty mask a
    // refresh that merely sets bits would pass too.
    Union.m_ImageBits = 1u << 7; // cleared by column 46 = 0
    UnionRow(0, {{18, "0"}, {24, "3"}, {48, "1.5"}, {27, "0"}, {32, "4"}, {50, "2.5"}, {51, "0"}, {57, "5"},
                 {58, "3.5"}, {33, "6"}, {34, "7"}, {35, "0.25"}, {36, "1"}, {37, "2"}, {38, "0.75"},
                 {40, "1"}, {41, "0"}, {42, "3"}, {43, "-1"}, {45, "1"}, {46, "0"}});
    RefreshUnion({});
    EXPECT_EQ(Union.m_FaceAnimSwitch, 3);
    EXPECT_FLOAT_EQ(Union.m_FaceAnimSpeed, 1.5f);
    EXPECT_EQ(Union.m_PlateAnimSwitch, 4);
    EXPECT_FLOAT_EQ(Union.m_PlateAnimSpeed, 2.5f);
    EXPECT_EQ(Union.m_FrontAnimSwitch, 5);
    EXPECT_FLOAT_EQ(Union.m_FrontAnimSpeed, 3.5f);
    EXPECT_EQ(Union.m_MoraleBrightOrDark, 6);
    EXPECT_EQ(Union.m_MoraleAnimSwitch, 7);
    EXPECT_FLOAT_EQ(Union.m_MoraleAnimSpeed, 0.25f);
    EXPECT_FLOAT_EQ(Gauge->m_BrightOrDark, 1.0f);
    EXPECT_FLOAT_EQ(Gauge->m_AnimSwitch, 2.0f);
    EXPECT_FLOAT_EQ(Gauge->m_AnimSpeed, 0.75f);
    // Bit 0 of columns 40, 41, 42, 43, 45, 46 into bits 2..7; -1 leaves bit 5.
    EXPECT_EQ(Union.m_ImageBits, (1u << 2) | (1u << 4) | (1u << 6));
}

// ---- Signal entries ----

TEST_F(PellBattleStatusDisplayTest, AUnionDropsLowerSignalLevelsWhileAUnitKeepsThem)
{
    // Status 4 at level 2, then status 6 at level 1.
    UnionRow(0, {{25, "-1"}});
    // For a union, column 25 is the level, 39 the weight and 26 the effect name.
    UnionRow(5, {{25, "2"}, {39, "1"}, {26, "fx_poison"}});
    UnionRow(7, {{25, "1"}, {39, "1"}, {26, "fx_sleep"}});
    // Status 4 raises the level from -1 to 2, so status 6 at level 1 comes too late and adds
    // neither a name nor an effect.
    RefreshUnion({4, 6});
    EXPECT_EQ(Names(Union.m_StatusNames), (std::vector<std::string>{"ST4"}));
    ASSERT_EQ(Union.m_StatSgnl1.size(), 1u);
    ASSERT_NE(Union.m_StatSgnl1[0], nullptr);
    EXPECT_EQ(Union.m_StatSgnl1[0]->Template, Template("fx_poison"));
    EXPECT_EQ(Union.m_StatSgnl1Count, 1);
    EXPECT_EQ(Union.m_StatSgnlPriority, 2);

    UnitRow(0, {{8, "-1"}});
    // For a unit the level is column 8, the effect name column 19, and columns 18 and 21 carry an
    // int and a float that are stored beside the effect, at the same index.
    UnitRow(5, {{8, "2"}, {19, "fx_poison"}, {18, "4"}, {21, "0.5"}});
    UnitRow(7, {{8, "1"}, {19, "fx_sleep"}, {18, "6"}, {21, "0.25"}});
    RefreshUnit({4, 6});
    EXPECT_EQ(Names(Unit.m_StatusNames), (std::vector<std::string>{"ST4", "ST6"}));
    ASSERT_EQ(Unit.m_StatSgnl.size(), 2u);
    EXPECT_EQ(Unit.m_StatSgnl[1]->Template, Template("fx_sleep"));
    EXPECT_EQ(Unit.m_StatParamInt, (TArray<int32>{4, 6}));
    EXPECT_EQ(Unit.m_StatParamFloat, (TArray<float>{0.5f, 0.25f}));
    EXPECT_EQ(Unit.m_StatSgnlCount, 2);
    // The recorded level is the highest one met, although the lower entry from status 6 was kept
    // as well.
    EXPECT_EQ(Unit.m_StatSgnlPriority, 2);
}

TEST_F(PellBattleStatusDisplayTest, AHigherLevelClearsTheEntriesGatheredSoFar)
{
    UnionRow(0, {{25, "0"}, {39, "1"}, {61, "1"}, {26, "fx_second"}});
    UnionRow(4, {{25, "0"}, {39, "1"}, {26, "fx_sleep"}, {61, "0"}});
    UnionRow(5, {{25, "1"}, {39, "1"}, {26, "fx_stun"}, {61, "0"}});
    // The base row and status 3 share level 0, so both entries are gathered; status 4 at level 1
    // then empties the lists and stays alone. An equal level adds, a higher one starts over.
    RefreshUnion({3, 4});
    EXPECT_EQ(Names(Union.m_StatusNames), (std::vector<std::string>{"ST4"}));
    EXPECT_TRUE(Union.m_StatSgnl2.empty()) << "the base row's second signal went with it";
    EXPECT_EQ(Union.m_StatSgnl2Count, 0);
    // One flag per remaining entry: the single entry left has no second signal, hence one 0.
    EXPECT_EQ(Union.m_StatSgnl2Used, (TArray<int32>{0}));
}

TEST_F(PellBattleStatusDisplayTest, NoEntryForLevelMinusOneOrWeightZero)
{
    // The two rows fail for different reasons. The base row has a weight but level -1, and status
    // 3 has level 3 but weight 0; an entry needs both a level above -1 and a weight other than 0.
    UnionRow(0, {{25, "-1"}, {39, "1"}, {26, "fx_poison"}, {2, "1"}, {3, "0.5"}, {4, "0.5"}, {5, "0.5"}});
    UnionRow(4, {{25, "3"}, {39, "0"}, {26, "fx_poison"}});
    RefreshUnion({3});
    EXPECT_TRUE(Union.m_StatSgnl1.empty());
    EXPECT_TRUE(Union.m_StatusNames.empty());
    EXPECT_EQ(Union.m_StatSgnl1Count, 0);
    EXPECT_FLOAT_EQ(Union.m_NameColor.R, 0.5f) << "the colours still apply";
}

TEST_F(PellBattleStatusDisplayTest, SecondSignalsOffsetsAndEmptyEffectSlots)
{
    UnionRow(0, {{25, "-1"}});
    // Column 61 asks for a second signal, and columns 59 and 60 are the X and Y offset. The three
    // statuses share level 1, so none of them pushes out another.
    UnionRow(3, {{25, "1"}, {39, "1"}, {26, "fx_poison"}, {61, "1"}, {59, "12.5"}, {60, "-3"}});
    UnionRow(4, {{25, "1"}, {39, "1"}, {26, ""}, {61, "1"}, {59, "-1"}, {60, "-1"}});
    UnionRow(5, {{25, "1"}, {39, "1"}, {26, "fx_missing"}, {61, "0"}, {59, "4"}, {60, "5"}});
    RefreshUnion({2, 3, 4});
    ASSERT_EQ(Union.m_StatSgnl1.size(), 3u);
    EXPECT_EQ(Union.m_StatSgnl1[0]->Template, Template("ui_btl_union_status_102")) << "status 2: the big signal";
    EXPECT_EQ(Union.m_StatSgnl1[1], nullptr) << "an empty name holds an empty slot";
    EXPECT_EQ(Union.m_StatSgnl1[2], nullptr) << "a missing effect holds an empty slot";
    // The second list has a slot just for the entries that asked for one, so three entries give
    // two slots and its indices need not match the first list. m_StatSgnl2Used tells which entries
    // own a slot.
    ASSERT_EQ(Union.m_StatSgnl2.size(), 2u);
    EXPECT_EQ(Union.m_StatSgnl2[0]->Template, Template("fx_poison"));
    EXPECT_EQ(Union.m_StatSgnl2[1], nullptr);
    EXPECT_EQ(Union.m_StatSgnl2Count, 2) << "an empty second slot still counts";
    EXPECT_EQ(Union.m_StatSgnl2Used, (TArray<int32>{1, 1, 0}));
    ASSERT_EQ(Union.m_StatSgnlOffset.size(), 3u);
    EXPECT_FLOAT_EQ(Union.m_StatSgnlOffset[0].X, 12.5f);
    // Other negative offsets pass through unchanged, as -3 shows; the value -1 itself means "no
    // offset" and cannot be used as one.
    EXPECT_FLOAT_EQ(Union.m_StatSgnlOffset[0].Y, -3.0f);
    // An offset cell of -1 gives 0.
    EXPECT_FLOAT_EQ(Union.m_StatSgnlOffset[1].X, 0.0f);
    EXPECT_FLOAT_EQ(Union.m_StatSgnlOffset[1].Y, 0.0f);
    // The entry whose effect could not be found still keeps its offset, so the offset list stays
    // in step with the first signal list.
    EXPECT_FLOAT_EQ(Union.m_StatSgnlOffset[2].X, 4.0f);
}

// The refresh must rebuild its lists and not append to them. Without the reset, the second pass
// would double each count checked in the loop.
TEST_F(PellBattleStatusDisplayTest, ASecondRefreshGivesTheSameRecord)
{
    UnionRow(0, {{25, "0"}, {39, "1"}, {26, "fx_sleep"}, {59, "1"}, {60, "2"}, {61, "1"}, {18, "0"},
                 {19, "1"}, {20, "0.5"}, {21, "0.5"}, {22, "0.5"}});
    UnionRow(4, {{25, "0"}, {39, "1"}, {26, "fx_poison"}, {61, "1"}, {59, "3"}, {60, "4"}});
    UnitRow(0, {{8, "0"}, {19, "fx_sleep"}, {9, "1"}, {10, "0.5"}, {11, "0.5"}, {12, "0.5"}});
    UnitRow(4, {{8, "0"}, {19, "fx_poison"}});
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        RefreshUnion({3});
        RefreshUnit({3});
        // The base row makes an entry as well, but it stands for no status and so has an empty
        // name.
        EXPECT_EQ(Names(Union.m_StatusNames), (std::vector<std::string>{"", "ST3"})) << Pass;
        EXPECT_EQ(Union.m_StatSgnl1.size(), 2u) << Pass;
        EXPECT_EQ(Union.m_StatSgnl2.size(), 2u) << Pass;
        EXPECT_EQ(Union.m_StatSgnl2Used, (TArray<int32>{1, 1})) << Pass;
        EXPECT_EQ(Union.m_StatSgnlOffset.size(), 2u) << Pass;
        EXPECT_EQ(Union.m_StatSgnl1Count, 2) << Pass;
        EXPECT_EQ(Union.m_StatSgnl2Count, 2) << Pass;
        EXPECT_EQ(Names(Unit.m_StatusNames), (std::vector<std::string>{"", "ST3"})) << Pass;
        EXPECT_EQ(Unit.m_StatSgnl.size(), 2u) << Pass;
        // The status row sets no colour cells, yet the colour lists still get an element for it,
        // which keeps them the same length as the effect list.
        EXPECT_EQ(Unit.m_StatColorA.size(), 2u) << Pass;
        EXPECT_EQ(Unit.m_StatColorB.size(), 2u) << Pass;
        EXPECT_EQ(Unit.m_StatSgnlCount, 2) << Pass;
    }
    // The effects of the first pass were let go: only the second pass's live.
    int32 Live = 0;
    // A destroyed component can still be met by the iterator until garbage collection, so those
    // pending kill are left out. The union holds 2 first and 2 second signals and the unit 2
    // effects, which makes 6; effects left over from the first pass would raise that to as much as
    // 12.
    for (TObjectIterator<UParticleSystemComponent> It; It; ++It)
        if (!It->IsPendingKill() && It->Template)
            ++Live;
    EXPECT_EQ(Live, 6);
}

TEST_F(PellBattleStatusDisplayTest, AnEmptyTableLeavesTheRecordAsTheResetMadeIt)
{
    // Stale data is planted in the record to tell apart what the reset clears (names, offsets, the
    // no-command flag, priorities) from what it leaves alone (the colours).
    Union.m_NameColor = Rgba(0.1f, 0.2f, 0.3f, 0.4f);
    Union.m_StatusNames.push_back(FPellCodes{'x'});
    Union.m_StatSgnlOffset.push_back({1, 1});
    Union.m_RowFlags = PELLUNION_NO_COMMAND | PELLUNION_SIGNAL_DIRTY;
    // Neither status has a row in the table, so neither has any effect. Even status 1, which
    // raises PELLUNION_NO_COMMAND once its row exists, raises nothing here.
    RefreshUnion({1, 5});
    EXPECT_TRUE(Union.m_StatusNames.empty());
    EXPECT_TRUE(Union.m_StatSgnlOffset.empty());
    EXPECT_EQ(Union.m_RowFlags, PELLUNION_SIGNAL_DIRTY);
    EXPECT_EQ(Union.m_FacePriority, -1);
    EXPECT_EQ(Union.m_StatSgnlPriority, -1);
    ExpectColour(Union.m_NameColor, Rgba(0.1f, 0.2f, 0.3f, 0.4f), "name");
}

// ---- Big signal, death display ----

TEST_F(PellBattleStatusDisplayTest, TheBigSignalShowsOutsideCommandInputOnly)
{
    UnionRow(0, {{25, "0"}, {39, "1"}, {26, "fx_sleep"}});
    // Rows for statuses 1 and 2 must exist for the refresh to take notice of them. Being blank,
    // they read level -1 and add no entries, so the single slot comes from the base row.
    UnionRow(2, {});
    UnionRow(3, {});
    for (const bool bInput : {false, true})
    {
        Battle->StateFlags = bInput ? PELLBTLMENU_COMMAND_INPUT : 0;
        RefreshUnion({1, 2});
        // The no-command flag follows the status whether or not commands are being entered; it is
        // the effect shown that depends on the input state.
        EXPECT_EQ(Union.m_RowFlags & PELLUNION_NO_COMMAND, PELLUNION_NO_COMMAND) << bInput;
        // The big signal takes over the first slot instead of adding one, so the count stays 1 in
        // both states and also with two statuses that ask for it.
        ASSERT_EQ(Union.m_StatSgnl1.size(), 1u) << bInput;
        UParticleSystemComponent* First = Union.m_StatSgnl1[0];
        ASSERT_NE(First, nullptr);
        if (bInput)
        {
            EXPECT_EQ(First->Template, Template("fx_sleep")) << "no big signal during command input";
            continue;
        }
        EXPECT_EQ(First->Template, Template("ui_btl_union_status_102")) << "one big signal for statuses 1 and 2";
        EXPECT_TRUE(First->IsDisp());
        const FVector At = GetComponentScreenPosition(*First);
        EXPECT_FLOAT_EQ(At.X, -100.0f);
        EXPECT_FLOAT_EQ(At.Y, -100.0f);
        EXPECT_FLOAT_EQ(At.Z, 0.0f);
    }
}

TEST_F(PellBattleStatusDisplayTest, DeathDisplayAndTheGreyActionOrderFace)
{
    Unit.m_UnitId = 7;
    // The entry's caster equals the unit id set above; that match is how the refresh finds the
    // face to grey out.
    UPellBattleActionOrderList* Order = OrderWithEntry(7);
    // The base row supplies one ordinary effect, so there is a first slot for the death display to
    // replace later. Status 1 needs its blank row merely to be seen.
    UnitRow(0, {{8, "0"}, {19, "fx_sleep"}});
    UnitRow(2, {});

    // During command input: the grey face, no death signals.
    Battle->StateFlags = PELLBTLMENU_COMMAND_INPUT;
    RefreshUnit({1});
    FPellActOrdInfo* Entry = Order->FindEntry(7);
    ASSERT_NE(Entry, nullptr);
    EXPECT_TRUE(Entry->m_bGray);
    ASSERT_NE(Entry->m_FacePSC, nullptr);
    EXPECT_EQ(Entry->m_FacePSC->Template, Template("ui_btl_union_status_102"));
    EXPECT_TRUE(Entry->m_FacePSC->IsDisp());
    EXPECT_FLOAT_EQ(GetComponentScreenPosition(*Entry->m_FacePSC).X, -100.0f);
    EXPECT_EQ(Unit.m_DeathSgnl[0], nullptr);
    EXPECT_EQ(Unit.m_DeathSgnl[1], nullptr);
    EXPECT_TRUE(Unit.IsDown());
    ASSERT_EQ(Unit.m_StatSgnl.size(), 1u);
    EXPECT_EQ(Unit.m_StatSgnl[0]->Template, Template("fx_sleep"));
    // Kept to prove that the next refresh makes a new component, as the template alone would look
    // the same.
    UParticleSystemComponent* InputFace = Entry->m_FacePSC;

    // The first refresh after the input: the face renewed, death signals added.
    Battle->StateFlags = 0;
    RefreshUnit({1});
    EXPECT_TRUE(Entry->m_bGray);
    ASSERT_NE(Entry->m_FacePSC, nullptr);
    EXPECT_NE(Entry->m_FacePSC, InputFace);
    EXPECT_TRUE(InputFace->IsPendingKill());
    for (UParticleSystemComponent* Death : Unit.m_DeathSgnl)
    {
        ASSERT_NE(Death, nullptr);
        EXPECT_EQ(Death->Template, Template("ui_btl_unit_death_001"));
        EXPECT_FALSE(Death->IsDisp()) << "made hidden; the list shows it";
    }
    ASSERT_EQ(Unit.m_StatSgnl.size(), 1u);
    EXPECT_EQ(Unit.m_StatSgnl[0]->Template, Template("ui_btl_union_status_002")) << "the first effect replaced";
    EXPECT_TRUE(Unit.IsDown());

    // Recovered: the death signals and the grey face go.
    UParticleSystemComponent* Death = Unit.m_DeathSgnl[0];
    // The record's pointer is cleared by this refresh, which is why the component was remembered
    // just before it.
    RefreshUnit({});
    EXPECT_FALSE(Unit.IsDown());
    EXPECT_EQ(Unit.m_DeathSgnl[0], nullptr);
    EXPECT_TRUE(Death->IsPendingKill());
    EXPECT_FALSE(Entry->m_bGray);
    EXPECT_EQ(Entry->m_FacePSC, nullptr);
}

TEST_F(PellBattleStatusDisplayTest, UnitColoursPrioritiesAndDefaultsOfAnEntry)
{
    UnitRow(0, {{2, "0"}, {3, "1"}, {4, "0.5"}, {5, "0.5"}, {6, "0.5"}, {7, "2"}, {8, "0"}});
    // Columns 2 to 7 are the dot's priority, its alpha, red, green and blue, and its animation
    // switch. Columns 9 to 12 and 13 to 16 hold the text and face colours of the entry, again with
    // alpha first.
    UnitRow(4, {{2, "3"}, {3, "0.5"}, {4, "0.1"}, {5, "0.2"}, {6, "0.3"}, {7, "9"}, {8, "0"},
                {9, "0.4"}, {10, "0.6"}, {11, "0.7"}, {12, "0.8"}, {13, "1"}, {14, "0.9"}, {15, "0.8"}, {16, "0.7"}});
    UnitRow(6, {{2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "5"}});
    // The dot's priority runs 0, then 3 from status 3, and then 1 from status 5, which loses.
    // Status 5 competes for the dot although it makes no entry, as the two are decided by
    // different columns.
    RefreshUnit({3, 5});
    ExpectColour(Unit.m_DotColor, Rgba(0.1f, 0.2f, 0.3f, 0.5f), "dot: the highest priority");
    EXPECT_EQ(Unit.m_DotAnimSwitch, 9);
    EXPECT_EQ(Unit.m_DotPriority, 3);
    ASSERT_EQ(Unit.m_StatColorA.size(), 2u) << "status 5 has no entry (column 8 is -1)";
    ExpectColour(Unit.m_StatColorA[0], Rgba(1, 1, 1, 1), "row 0 leaves the text colour out: white");
    ExpectColour(Unit.m_StatColorA[1], Rgba(0.6f, 0.7f, 0.8f, 0.4f), "text colour");
    ExpectColour(Unit.m_StatColorB[1], Rgba(0.9f, 0.8f, 0.7f, 1.0f), "face colour");
}

TEST_F(PellBattleStatusDisplayTest, TheNavigationMarkerFollowsZeroOrOneOnly)
{
    Union.m_UnionId = 3;
    // The marker lives in this window, so it is created and its id stored before the first
    // refresh.
    const int32 Id = Windows->CreateWindow<UPellBattleNaviMap>();
    Battle->Ids.NaviMap = Id;
    auto* Map = Windows->FindWindow<UPellBattleNaviMap>(Id);
    // Other values leave the marker as it was.
    for (auto [Cell, bVisible] : {std::pair{"0", false}, std::pair{"2", false}, std::pair{"1", true},
                                  std::pair{"-1", true}, std::pair{"0", false}})
    {
        // The order of the values matters: "2" is tried while the marker is hidden and "-1" while
        // it shows, so a value wrongly taken as show or hide would be noticed.
        UnionRow(0, {{47, Cell}});
        RefreshUnion({});
        EXPECT_EQ(Map->IsUnionMarkerVisible(3), bVisible) << Cell;
    }
    // Union 4 was not refreshed, so its marker still has its visible default; the hiding is
    // limited to the union with the matching id.
    EXPECT_TRUE(Map->IsUnionMarkerVisible(4));
}
} // namespace
