// The union status list over a small scene of its own (known geometry), the
// union rows laid out as the game's generated records lay them, and the
// battle menu made by the menu manager.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Material.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleStatusTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleSceneTextKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// One tick of the list; 15 of them make the half second in which a figure counts to its new value.
constexpr float Dt = 1.0f / 30.0f;

// What the battle logic answers in these tests, and the voices it was asked for.
std::vector<int32> GVoices;
// By union id, the three partners that the lockup query gives for slots 0 to 2.
std::map<int32, std::array<int32, 3>> GPartners;
// Answers the mini situation query with the union, the target and a third argument. Empty, it
// makes the query answer -1.
std::function<int32(int32, int32, int32)> GMini;
// The initialiser runs once, before the tests. The installed functions capture nothing and read
// the globals above, so a test changes an answer by changing a global and need not install
// anything again.
const bool GInstalled = []
{
    // The comma expression notes the first argument and then returns 0.
    BattleFunction_Override(1, "VoiceControl_PlayVoiceAtCommandInputEach",
                            [](const int32* A) { return GVoices.push_back(A[0]), 0; });
    BattleFunction_Override(2, "Script2Menu_Lockup_GetTargetUnionId",
                            [](const int32* A)
                            {
                                // The slot is checked before it is used as an index. With partners
                                // {9, -1, 11} for union 0, slot 2 gives 11, while slot 3 or an
                                // unknown union gives -1.
                                auto Found = GPartners.find(A[0]);
                                return Found == GPartners.end() || A[1] < 0 || A[1] > 2
                                           ? -1
                                           : Found->second[size_t(A[1])];
                            });
    BattleFunction_Override(3, "Script2Menu_Lockup_GetMiniSituation",
                            [](const int32* A) { return GMini ? GMini(A[0], A[1], A[2]) : -1; });
    return true;
}();

// The fixture scene: panel 91 at (100, 200), row list 117 of 8 cells 40 high.
constexpr float PanelX = 100.0f, PanelY = 200.0f, CellHeight = 40.0f;

// Kind is the prefix of the resource's name: "mi" for a material instance, "tx" for a texture.
// SetUp makes an mi_ or tx_ object for the ids used in the scene, so an image added here needs its
// id in the matching list there.
std::string Image(int32 Id, const char* Kind, float X, float Y, float W, float H)
{
    return PellSceneText::Image("TEST_UNIONLIST_INTER", Id, Kind, X, Y, W, H);
}
using PellSceneText::List;
using PellSceneText::Widget;
// The three panels share one place and size; 320 high is exactly the eight cells of 40.
std::string Panel(const char* Name, int32 Id, const std::string& Children)
{
    return PellSceneText::Panel(Name, Id, PanelX, PanelY, 320.0f, 320.0f, 1, 1.0f, Children);
}
// Builds the scene text the list is tested on: a start, a main and an end panel, of which only the
// main one has content. The drawing tests compute their expected positions from the numbers here,
// so moving a widget or changing a cell's height changes what they must expect.
std::string FixtureScene()
{
    // One row of five cells, one for each unit slot of a union.
    const std::string Units = List(138, 60.0f, 24.0f, 12.0f, 12.0f, 1, 5,
                                   Image(139, "tx", 0, 0, 12, 12) + Image(268, "mi", 2, 2, 8, 8) +
                                       Widget("PellUIVFX", 289, 0, 0, 12, 12, " m_Scale=1.000000\n"));
    // One row of three cells, matching the three lockup partners of a union.
    const std::string Lockups = List(13, 250.0f, 0.0f, 16.0f, 16.0f, 1, 3,
                                     Image(11, "tx", 0, 0, 16, 16) + Image(159, "tx", 0, 0, 16, 16) +
                                         Widget("PellUITextBox", 12, 0, 0, 16, 16));
    // The cell repeated for each union. Effect 262 lies at (230, 0) and is 20 by 20, so its centre
    // is (240, 10) in the row; the position tests build on that point.
    std::string Row =
        Image(119, "mi", 0, 0, 300, 36) + Image(7, "mi", 0, 0, 36, 36) + Image(2, "mi", 0, 0, 300, 36) +
        Image(278, "mi", 280, 0, 8, 8) + Image(277, "mi", 290, 0, 8, 8) + Image(121, "mi", 2, 2, 32, 32) +
        Image(123, "tx", 40, 2, 20, 10) + Widget("PellUIBitmapFont", 124, 40, 14, 10, 10) +
        Image(135, "mi", 70, 4, 100, 6) + Image(5, "mi", 70, 4, 100, 6) +
        Widget("PellUIBitmapFont", 136, 70, 12, 40, 10) + Image(134, "mi", 70, 14, 100, 4) +
        Image(133, "mi", 180, 2, 6, 30) + Image(3, "mi", 190, 2, 8, 8) + Image(271, "mi", 190, 12, 8, 8) +
        Image(273, "mi", 200, 2, 8, 8) + Image(274, "mi", 200, 12, 8, 8) +
        Widget("PellUIVFX", 137, 210, 0, 20, 20, " m_Scale=1.000000\n") +
        Widget("PellUIVFX", 262, 230, 0, 20, 20, " m_Scale=1.000000\n") +
        Widget("PellUIVFX", 249, 230, 20, 20, 20, " m_Scale=1.000000\n") + Lockups + Units +
        Image(132, "tx", 300, 0, 16, 16) + Image(131, "tx", 300, 0, 20, 20) +
        Image(129, "tx", 320, 0, 20, 20) + Image(15, "tx", 320, 0, 20, 20) +
        Widget("PellUITextBox", 160, 340, 0, 16, 16) + Widget("PellUIBitmapFont", 14, 340, 0, 16, 16);
    const std::string Main =
        List(117, 0.0f, 0.0f, 300.0f, CellHeight, 8, 1, Row) + Image(6, "mi", 0, -30, 100, 20);
    return "Begin Object Class=PellUIScene Name=test_union_list\n" +
           Panel("mini_uinion_Panel_start", 90, "") + Panel("mini_uinion_Panel", 91, Main) +
           Panel("mini_uinion_Panel_end", 92, "") + "End Object\n";
}

// One union row as a test writes it.
struct FUnion
{
    // Also the row of t_union_battle that SetUnion writes.
    int32 Id = 0;
    // Types 0 to 2 are listed and 3 is not. Only type 0 counts among the unions that take
    // commands.
    int32 Type = 0;
    int32 SortId = 0;
    bool bEnabled = true;
    // Unit ids by slot, five at most; -1 leaves a slot empty without moving the later ones.
    std::vector<int32> Units = {};
    // Ap already includes ApAdd, and the list shows the difference: 500 with 200 to be added reads
    // 300.
    int32 Hp = 1000, HpMax = 1000, Ap = 100, ApMax = 100, ApAdd = 0, Morale = 500;
    // The word sheet in the high 16 bits, the row of that sheet in the low 16.
    int32 NameId = 0;
    // One bit for each status. Bit n belongs to row n + 1 of the status table, so 1u << 1 is
    // status 1 in row 2.
    uint32 Status1 = 0;
};

// Sets up a battle menu whose union status list runs on the fixture scene and on small tables in
// place of the game's. A test writes union rows with SetUnion, then calls RebuildList, or OpenList
// when it needs the window open and ticking. Rows of m_UnionInfo are rebuilt each time, so a
// reference to one must be taken again after a rebuild.
class PellBattleUnionStatusListTest : public FPellBattleStatusTest
{
protected:
    using FUnionRow = FQuorPlanDatat_union_battleSt;
    using FUnitRow = FQuorPlanDatat_unit_battleSt;

    void SetUp() override
    {
        UPellBattleMenu::StaticClass();
        UPellBattleUnionStatusList::StaticClass();
        FPellBattleStatusTest::SetUp();
        // These globals outlive a test; without the reset, one test's voices and answers would
        // reach the next.
        GVoices.clear();
        GPartners.clear();
        GMini = nullptr;
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 16);
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), 80);
        // 64 bytes are enough for the one field used here, the active union at byte 52.
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, 64, 1);
        // Four rows of 8 bytes; the mini situation test writes the signal kind into byte 3 of a
        // row.
        Sheets.SetRows(QuorPlanSheet::battle_lockup, 8, 4);
        for (int32 Unit = 0; Unit < 80; ++Unit)
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, Unit, offsetof(FUnitRow, km_id_pc), -1);
        SetActiveUnion(-1);
        // The small situation signal of kind k is "sit_k"; kind 2 has none.
        for (const char* Name : {"sit_0", "sit_1", "fumble_a", "fumble_b"})
            MakeTemplate(TEXT("MENU_1030_00_INTER"), Name);

        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        // Indexed by signal kind. With three entries, kinds such as 7 and 255 lie past the end and
        // must give no signal.
        B->m_SmallSitSigList = {Template("sit_0"), Template("sit_1"), nullptr};
        // StartFumble takes its two effects from entries 3 and 5; the others stay null.
        B->m_MiscSgnlList = {nullptr, nullptr, nullptr, Template("fumble_a"), nullptr, Template("fumble_b")};
        // Status 1 (table row 2) takes the command away; no effects.
        Status = NewTable();
        for (int32 R = 0; R < 4; ++R)
            Status->SetCell(R, 0, TEXT("0"));
        B->m_UnionStatusTable = Status;
        B->m_UnitStatusTable = nullptr;
        Types = NewTable();
        // Each cell gets a value of its own: row 0 holds 54 to 66, row 1 105 to 117 and row 2 156
        // to 168. A colour read from a wrong row or column therefore shows, and all values stay
        // below 255.
        for (int32 Type = 0; Type < 3; ++Type)
            for (int32 C = 3; C <= 15; ++C)
                Types->SetCell(Type, C, FString::Printf(TEXT("%d"), 51 * (Type + 1) + C));
        B->m_UnionTypeTable = Types;

        // The scene text refers to these instances and to the textures below by name, so they are
        // made before the import.
        for (int32 Id : {7, 119, 2, 278, 277, 121, 135, 5, 134, 133, 3, 271, 273, 274, 268, 6})
            ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(),
                                                       CreatePackage(TEXT("TEST_UNIONLIST_INTER")),
                                                       FName(*FString::Printf(TEXT("mi_%d"), Id)));
        for (int32 Id : {139, 11, 159, 123, 132, 131, 129, 15})
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(),
                                        CreatePackage(TEXT("TEST_UNIONLIST_INTER")),
                                        FName(*FString::Printf(TEXT("tx_%d"), Id)));
        TArray<UUIScene*> Scenes;
        FString Error;
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(FixtureScene()), TEXT("TEST_UNIONLIST"),
                                               Scenes, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Scenes.size(), 1u);
        List = B->GetUnionStatusList();
        ASSERT_NE(List, nullptr);
        UUISceneClient* Client = GetUISceneClient();
        ASSERT_NE(Client, nullptr);
        // Assigned by hand, so the list works on the fixture's geometry. BindPoses has to follow,
        // since it binds to the scene the list holds at that moment.
        List->UIScene = Client->OpenScene(Scenes[0], nullptr);
        ASSERT_NE(List->UIScene, nullptr);
        List->BindPoses();
    }
    void TearDown() override
    {
        // The menu goes first, while the tables it points to are still kept alive by the root; the
        // base tears down last.
        Menu->ReleaseBtlMenu(); // the list closes its scene
        for (UPellMenuData* Table : {Status, Types})
            Table->RemoveFromRoot();
        FPellBattleStatusTest::TearDown();
    }

    // T must have the width of the field at Offset: an int32 written to an int16 field such as
    // km_sort_id would also overwrite its neighbour.
    template <class T> void PokeUnion(int32 Union, size_t Offset, T Value)
    {
        Sheets.Poke<T>(QuorPlanSheet::t_union_battle, Union, int32(Offset), Value);
    }
    void SetUnion(const FUnion& U)
    {
        PokeUnion<uint8>(U.Id, offsetof(FUnionRow, km_is_enable_menu), U.bEnabled ? 1 : 0);
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_union_type), int16(U.Type));
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_sort_id), int16(U.SortId));
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_name_id), U.NameId);
        // Writes all five slots, with -1 past the end of Units, so no unit of an earlier SetUnion
        // stays in the row. The ids are consecutive int16 fields, hence the step of 2 bytes.
        for (int32 S = 0; S < 5; ++S)
            PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_unit_id0) + 2 * size_t(S),
                             int16(S < int32(U.Units.size()) ? U.Units[size_t(S)] : -1));
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_hp_now), U.Hp);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_hp_max), U.HpMax);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_ap_now), U.Ap);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_ap_max), U.ApMax);
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_ap_add), U.ApAdd);
        PokeUnion<int16>(U.Id, offsetof(FUnionRow, km_tension_menu), int16(U.Morale));
        PokeUnion<int32>(U.Id, offsetof(FUnionRow, km_bad_status1), int32(U.Status1));
    }
    // Byte 52 of the work row holds the active union's id, and -1 stands for none.
    void SetActiveUnion(int32 Union) { Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 52, Union); }
    // Only adds its flag. Rebuilding afterwards is what places the cursor for the command input,
    // so this comes before RebuildList or OpenList.
    void EnterCommandInput() { B->StateFlags |= PELLBTLMENU_COMMAND_INPUT; }

    std::vector<int32> UnionIds() const
    {
        std::vector<int32> Out;
        for (const FPellUnionInfo& Row : List->m_UnionInfo)
            Out.push_back(Row.m_UnionId);
        return Out;
    }
    // Narrows each code to a char, which suits the ASCII names used here.
    static std::string Text(const FPellCodes& Codes) { return std::string(Codes.begin(), Codes.end()); }

    // The screen point where the row's status effect lands when drawn.
    FVector EffectPoint(FPellUnionInfo& Row)
    {
        // A row without an effect is given one, which it keeps. The drawing is what places the
        // effect, so its position is read only after Draw.
        if (Row.m_StatSgnl2.empty())
        {
            Row.m_StatSgnl2 = {PellBattle_CreateScreenEffect(Template("sit_0"))};
            Row.m_StatSgnl2Count = 1;
        }
        List->Draw(Canvas.get());
        return GetComponentScreenPosition(*Row.m_StatSgnl2[0]);
    }
    // The scene's own instance, not a copy, so it holds what the last drawn row wrote. The gauge
    // test therefore lists a single union.
    static UMaterialInstanceConstant* Material(int32 Id)
    {
        return FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("TEST_UNIONLIST_INTER")),
                                                     FString::Printf(TEXT("mi_%d"), Id));
    }
    static FLinearColor Vector(int32 Id, const TCHAR* Name)
    {
        // A parameter that was never written reads -1 and cannot be taken for an empty gauge.
        FLinearColor Value(-1, -1, -1, -1);
        Material(Id)->GetVectorParameterValue(FName(Name), Value);
        return Value;
    }
    void OpenList()
    {
        // Creates the rows from the sheets, so the unions must be written before this call. The
        // 200 ticks are only a limit for a window that never opens.
        List->CreatePanels();
        for (int32 I = 0; I < 200 && List->GetState() != PELLWINDOW_OPEN; ++I)
            List->Tick(Dt);
        ASSERT_EQ(List->GetState(), PELLWINDOW_OPEN);
    }

    UPellBattleMenu* B = nullptr;
    UPellBattleUnionStatusList* List = nullptr;
    // Both tables are kept from collection by the root until TearDown removes them.
    UPellMenuData* Status = nullptr;
    UPellMenuData* Types = nullptr;
};

// ---- Rebuild ----

TEST_F(PellBattleUnionStatusListTest, RebuildListsEnabledUnionsOfTypesZeroToTwoStablyBySortId)
{
    // Union 1 falls out by its type and union 3 because it is disabled. Unions 4 and 5 share sort
    // id 1, so only a stable sort is sure to keep 4 ahead of 5.
    SetUnion({.Id = 0, .Type = 0, .SortId = 2});
    SetUnion({.Id = 1, .Type = 3, .SortId = 0});
    SetUnion({.Id = 2, .Type = 1, .SortId = 0});
    SetUnion({.Id = 3, .Type = 0, .SortId = 0, .bEnabled = false});
    SetUnion({.Id = 4, .Type = 2, .SortId = 1});
    SetUnion({.Id = 5, .Type = 0, .SortId = 1});
    // A leftover count, to show that a rebuild starts the count afresh: adding to it would give
    // 11.
    B->TrailingUnionCount = 9;
    List->RebuildList();
    EXPECT_EQ(UnionIds(), (std::vector<int32>{2, 4, 5, 0})) << "equal sort ids keep their row order";
    EXPECT_EQ(List->ItemCount, 4);
    EXPECT_EQ(B->TrailingUnionCount, 2) << "the type-1 and type-2 unions";
    EXPECT_EQ(List->GetCommandUnionCount(), 2);
}

TEST_F(PellBattleUnionStatusListTest, NamesComeFromTheSheetTheNameIdsHighHalfNames)
{
    // Rows of 4 bytes hold just the string reference, and row 3 is the last of each sheet.
    Sheets.SetRows(QuorPlanSheet::word_battle_union, 4, 4);
    Sheets.SetRows(QuorPlanSheet::word_character, 4, 4);
    Sheets.SetRows(QuorPlanSheet::word_union_suffix, 4, 4);
    Sheets.Poke<int32>(QuorPlanSheet::word_battle_union, 3, 0, Sheets.AddString("UNION3"));
    Sheets.Poke<int32>(QuorPlanSheet::word_character, 3, 0, Sheets.AddString("CHAR3"));
    Sheets.Poke<int32>(QuorPlanSheet::word_union_suffix, 0, 0, Sheets.AddString("SFX"));
    struct FCase
    {
        int32 NameId;
        const char* Name;
    };
    // High halves 35 and 36 pick the union and the character words; 37 and 0 name neither sheet
    // and give an empty name. The suffix is found in all four cases.
    const FCase Cases[] = {{35 << 16 | 3, "UNION3"}, {36 << 16 | 3, "CHAR3"}, {37 << 16 | 3, ""}, {3, ""}};
    for (const FCase& C : Cases)
    {
        SetUnion({.Id = 0, .NameId = C.NameId});
        List->RebuildList();
        ASSERT_EQ(List->m_UnionInfo.size(), 1u);
        EXPECT_EQ(Text(List->m_UnionInfo[0].m_Name), C.Name) << std::hex << C.NameId;
        EXPECT_EQ(Text(List->m_UnionInfo[0].m_Suffix), "SFX");
    }
}

TEST_F(PellBattleUnionStatusListTest, RebuildSetsTheFiguresAtOnceAndTheUnitsBySlot)
{
    SetUnion({.Id = 0,
              .Units = {3, 4, -1, 6},
              .Hp = 2400,
              .HpMax = 3000,
              .Ap = 500,
              .ApMax = 900,
              .ApAdd = 200,
              .Morale = 750});
    // FUnion has no field for the total damage, so it is written directly.
    PokeUnion<int32>(0, offsetof(FUnionRow, km_total_damage), 123);
    GPartners[0] = {9, -1, 11};
    List->RebuildList();
    ASSERT_EQ(List->m_UnionInfo.size(), 1u);
    const FPellUnionInfo& Row = List->m_UnionInfo[0];
    EXPECT_EQ(Row.m_Hp.GetValue(), 2400);
    EXPECT_EQ(Row.m_Ap.GetValue(), 300) << "AP about to be added is not shown yet";
    EXPECT_EQ(Row.m_Morale.GetValue(), 750);
    EXPECT_EQ(Row.m_TotalDamage.GetValue(), 123);
    // The first figures are set and not counted up from 0; the half second applies to later
    // changes.
    EXPECT_FALSE(Row.m_Hp.IsCounting());
    EXPECT_FLOAT_EQ(Row.m_Hp.Duration, 0.5f);
    EXPECT_FLOAT_EQ(Row.m_HpMax, 3000.0f);
    EXPECT_FLOAT_EQ(Row.m_ApAdd, 200.0f);
    EXPECT_EQ(Row.m_ApRecoverState, -1);
    EXPECT_EQ(Row.m_TargetUnion, -1);
    EXPECT_EQ(Row.m_LockupTarget, (std::array<int32, 3>{9, -1, 11}));
    std::vector<std::pair<int32, int32>> Units;
    // The empty slot is left out, but the units keep their slot numbers: unit 6 stays in slot 3
    // and does not move up to 2.
    for (const FPellUnitInfo& Unit : Row.m_UnitInfo)
        Units.push_back({Unit.m_UnitId, Unit.m_Slot});
    EXPECT_EQ(Units, (std::vector<std::pair<int32, int32>>{{3, 0}, {4, 1}, {6, 3}}));
    // Type colours of "union_type" row 0 (cells 51 + column), alpha first.
    EXPECT_FLOAT_EQ(Row.m_TypeColor.A, (51 + 12) / 255.0f);
    // Red follows alpha, so it is column 13: 51 + 13 = 64. In the same order the gauge's blue in
    // column 6 is 57 and the front's green in column 10 is 61.
    EXPECT_FLOAT_EQ(Row.m_TypeColor.R, (51 + 13) / 255.0f);
    EXPECT_FLOAT_EQ(Row.m_HpGaugeColor.B, (51 + 6) / 255.0f);
    EXPECT_FLOAT_EQ(Row.m_FrontColor.G, (51 + 10) / 255.0f);
}

TEST_F(PellBattleUnionStatusListTest, PlateInstancesTakeTheirParentsCrosswise)
{
    auto* Seven = ConstructObject<UMaterial>(GetTransientPackage());
    auto* OneNineteen = ConstructObject<UMaterial>(GetTransientPackage());
    // The parents are set before the rebuild, which is when the row's instances take them. Two
    // different materials make a swap of the plates visible.
    Material(7)->SetParent(Seven);
    Material(119)->SetParent(OneNineteen);
    SetUnion({.Id = 0});
    List->RebuildList();
    ASSERT_EQ(List->m_UnionInfo.size(), 1u);
    EXPECT_EQ(List->m_UnionInfo[0].m_BPMatIns->Parent, Seven);
    EXPECT_EQ(List->m_UnionInfo[0].m_FPMatIns->Parent, OneNineteen);
}

TEST_F(PellBattleUnionStatusListTest, TheCursorStartsOnTheFirstCommandableUnionInTheInputElseOnTheActiveOne)
{
    // Sorted, the rows are unions 0, 1, 3, 2. Row 0 has lost its command and row 1 is of type 1,
    // so the cursor lands on row 2. It holds a row index, not a union id.
    SetUnion({.Id = 0, .Type = 0, .SortId = 0, .Status1 = 1u << 1}); // status 1: no command
    SetUnion({.Id = 1, .Type = 1, .SortId = 1});
    SetUnion({.Id = 2, .Type = 0, .SortId = 3});
    SetUnion({.Id = 3, .Type = 0, .SortId = 2});
    SetActiveUnion(1);
    EnterCommandInput();
    List->RebuildList();
    EXPECT_EQ(List->Cursor, 2) << "union 3, the commandable one with the lowest sort id";
    EXPECT_EQ(List->GetCommandUnionCount(), 2);
    EXPECT_FALSE(List->m_UnionInfo[0].CanReceiveCommand());
    EXPECT_EQ(GVoices, (std::vector<int32>{0})) << "the first row's voice";
    // Without the command input the same rows give another cursor: active union 1 is in row 1,
    // though it takes no commands.
    B->StateFlags &= ~PELLBTLMENU_COMMAND_INPUT;
    List->RebuildList();
    EXPECT_EQ(List->Cursor, 1) << "the active union's row";
}

TEST_F(PellBattleUnionStatusListTest, RebuildPrimesTheActiveUnionWindowAndAnEmptyOneLeavesItAlone)
{
    UPellBattleActiveUnionWindow* Active = B->GetActiveUnionWindow();
    ASSERT_NE(Active, nullptr);
    SetUnion({.Id = 0});
    List->RebuildList();
    // The window points into the list's own rows, so each rebuild has to give it a new pointer, or
    // null when no row is left.
    EXPECT_EQ(Active->m_UnionInfo, &List->m_UnionInfo[0]);
    EXPECT_TRUE(Active->GetState() == PELLWINDOW_HIDING || Active->GetState() == PELLWINDOW_HIDDEN)
        << "opened, then hidden";
    const int32 Hidden = Active->GetState();
    PokeUnion<uint8>(0, offsetof(FUnionRow, km_is_enable_menu), 0);
    // Drops the voice of the first rebuild, so that the check below sees only what the empty one
    // asks for.
    GVoices.clear();
    List->RebuildList();
    EXPECT_TRUE(List->m_UnionInfo.empty());
    EXPECT_EQ(Active->m_UnionInfo, nullptr) << "no pointer into the rows let go";
    EXPECT_EQ(Active->GetState(), Hidden) << "otherwise untouched";
    EXPECT_TRUE(GVoices.empty());
}

// ---- Updates ----

TEST_F(PellBattleUnionStatusListTest, UpdatesCountToTheRecordsWithinHalfASecond)
{
    SetUnion({.Id = 0, .Hp = 1000, .HpMax = 1000, .Ap = 100, .Morale = 500});
    OpenList();
    PokeUnion<int32>(0, offsetof(FUnionRow, km_hp_now), 400);
    // The shown AP goes from 100 to 250 - 50 = 200; both fields are written before the update so
    // that it sees them together.
    PokeUnion<int32>(0, offsetof(FUnionRow, km_ap_add), 50);
    PokeUnion<int32>(0, offsetof(FUnionRow, km_ap_now), 250);
    PokeUnion<int16>(0, offsetof(FUnionRow, km_tension_menu), 900);
    List->UpdateUnionValues();
    FPellUnionInfo& Row = List->m_UnionInfo[0];
    EXPECT_EQ(Row.m_ApRecoverState, -1);
    List->Tick(Dt);
    // The HP falls by 600 over 15 ticks, about 40 a tick, so after one tick it is still far above
    // 400.
    EXPECT_GT(Row.m_Hp.GetValue(), 400) << "counting, not set";
    // Starts at 1 for the tick already made: 15 in all, half a second.
    for (int32 I = 1; I < 15; ++I)
        List->Tick(Dt);
    EXPECT_EQ(Row.m_Hp.GetValue(), 400);
    EXPECT_EQ(Row.m_Ap.GetValue(), 200);
    EXPECT_EQ(Row.m_Morale.GetValue(), 900);
}

TEST_F(PellBattleUnionStatusListTest, AStatusChangeRefreshesOnlyItsRecord)
{
    // Status 0 (row 1) sets image bit 2.
    Status->SetCell(1, 40, TEXT("1"));
    SetUnion({.Id = 0, .SortId = 0});
    SetUnion({.Id = 1, .SortId = 1});
    List->RebuildList();
    // Written straight into the record. It survives only if the update leaves row 0 alone, which
    // makes a needless refresh visible.
    List->m_UnionInfo[0].m_ImageBits = 0x80; // a mark a refresh would clear
    // Bit 0 is status 0, whose table row now sets image bit 2, the value 0x4.
    PokeUnion<int32>(1, offsetof(FUnionRow, km_bad_status1), 1);
    List->UpdateUnionValues();
    EXPECT_EQ(List->m_UnionInfo[0].m_ImageBits, 0x80u) << "unchanged bits: no refresh";
    EXPECT_EQ(List->m_UnionInfo[1].m_ImageBits & 0x4u, 0x4u);
    EXPECT_EQ(List->m_UnionInfo[1].m_BadStatus1, 1u);
}

// ---- Cursor, situations ----

TEST_F(PellBattleUnionStatusListTest, CursorStepsSkipRowsWithoutCommandAndNeverWrap)
{
    SetUnion({.Id = 0, .SortId = 0});
    SetUnion({.Id = 1, .SortId = 1, .Status1 = 1u << 1});
    SetUnion({.Id = 2, .SortId = 2});
    SetUnion({.Id = 3, .SortId = 3, .Status1 = 1u << 1});
    EnterCommandInput();
    List->RebuildList();
    // The rebuild itself asks for a voice; cleared, the list holds only those of the steps.
    GVoices.clear();
    struct FStep
    {
        bool bNext;
        int32 Cursor;
    };
    // From row 0 the first step passes row 1 and stops on 2. The second finds only row 3, which
    // takes no command, and stays. The way back mirrors this: 0, then 0 again.
    const FStep Steps[] = {{true, 2}, {true, 2}, {false, 0}, {false, 0}};
    for (const FStep& S : Steps)
    {
        S.bNext ? List->StepCursorNext() : List->StepCursorPrev();
        EXPECT_EQ(List->Cursor, S.Cursor);
    }
    EXPECT_EQ(GVoices, (std::vector<int32>{2, 0})) << "a voice only when the cursor moved";
}

TEST_F(PellBattleUnionStatusListTest, SituationTenDropsTheListAndEightBringsItBack)
{
    List->SetSituation(10);
    EXPECT_FLOAT_EQ(List->DrawOffsetY, 130.0f);
    // SetMode is used for the way back, to show that it sets the situation and the offset as
    // SetSituation does.
    List->SetMode(8);
    EXPECT_FLOAT_EQ(List->DrawOffsetY, 0.0f);
    EXPECT_EQ(List->m_Situation, 8);
}

TEST_F(PellBattleUnionStatusListTest, MiniSituationsReplaceKeepOrDropTheSignal)
{
    // Byte 3 of a lockup row is the signal kind: answer 1 leads to kind 1, answer 2 to 255 and
    // answer 3 to 7.
    Sheets.Poke<uint8>(QuorPlanSheet::battle_lockup, 1, 3, 1);
    Sheets.Poke<uint8>(QuorPlanSheet::battle_lockup, 2, 3, 255);
    Sheets.Poke<uint8>(QuorPlanSheet::battle_lockup, 3, 3, 7); // past the situation icons
    SetUnion({.Id = 0});
    EnterCommandInput();
    OpenList();
    FPellUnionInfo& Row = List->m_UnionInfo[0];
    int32 Answer = 1;
    std::vector<std::array<int32, 3>> Asked;
    // Refers to this test's locals; SetUp clears GMini before the next test.
    GMini = [&](int32 U, int32 T, int32 C) { return Asked.push_back({U, T, C}), Answer; };
    // Marks the row, gives it a target and ticks once. The tick must ask for the situation and
    // clear the mark, or the row would ask again on each later tick.
    auto Query = [&](int32 Result)
    {
        Answer = Result;
        Row.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
        Row.m_TargetUnion = 9;
        List->Tick(Dt);
        EXPECT_EQ(Row.m_RowFlags & PELLUNION_SIGNAL_DIRTY, 0u);
    };
    Query(1);
    ASSERT_NE(Row.m_SituSgnl, nullptr);
    EXPECT_EQ(Row.m_SituSgnl->Template, Template("sit_1"));
    EXPECT_EQ(Asked.back(), (std::array<int32, 3>{0, 9, -1}));
    UParticleSystemComponent* First = Row.m_SituSgnl;
    // The answer 1000 means keep: the same component must stay, not a new one with the same
    // template.
    Query(1000);
    EXPECT_EQ(Row.m_SituSgnl, First) << "unchanged";
    Query(-1);
    EXPECT_EQ(Row.m_SituSgnl, nullptr);
    // Puts a signal back, so that the null after the next answer shows a removal and not merely an
    // empty row.
    Query(1);
    Query(2);
    EXPECT_EQ(Row.m_SituSgnl, nullptr) << "kind 255";
    Query(1);
    Query(3);
    EXPECT_EQ(Row.m_SituSgnl, nullptr) << "a kind past the list";
    const size_t Count = Asked.size();
    List->Tick(Dt);
    EXPECT_EQ(Asked.size(), Count) << "asked only for a row marked";
}

TEST_F(PellBattleUnionStatusListTest, FumbleRestartsBothEffectsOfTheUnionsRow)
{
    SetUnion({.Id = 4});
    List->RebuildList();
    // Union 5 has no row, and the call must pass over it; the next one names union 4, which sits
    // in row 0.
    List->StartFumble(5); // no row: nothing
    List->StartFumble(4);
    FPellUnionInfo& Row = List->m_UnionInfo[0];
    ASSERT_NE(Row.m_Fumble[0], nullptr);
    ASSERT_NE(Row.m_Fumble[1], nullptr);
    EXPECT_EQ(Row.m_Fumble[0]->Template, Template("fumble_a"));
    EXPECT_EQ(Row.m_Fumble[1]->Template, Template("fumble_b"));
    EXPECT_FALSE(Row.m_Fumble[0]->bDisp) << "the windows that place them show them";
    // Kept only to compare addresses: a restart makes new components and does not reuse the old
    // ones.
    UParticleSystemComponent* Old = Row.m_Fumble[1];
    List->StartFumble(4);
    EXPECT_NE(Row.m_Fumble[1], Old);
}

TEST_F(PellBattleUnionStatusListTest, EffectsCycleAtTheIntervalAndWrap)
{
    SetUnion({.Id = 0});
    OpenList();
    FPellUnionInfo& Row = List->m_UnionInfo[0];
    for (int32 I = 0; I < 3; ++I)
    {
        Row.m_StatSgnl2.push_back(PellBattle_CreateScreenEffect(Template("sit_0")));
        Row.m_StatSgnl1.push_back(PellBattle_CreateScreenEffect(Template("sit_0")));
        // Only entry 1 is marked as having no second signal. The first index thus goes from 0 to
        // 2, 0, 2, 0, while the second visits every entry: 1, 2, 0, 1.
        Row.m_StatSgnl2Used.push_back(I == 1 ? 0 : 1);
    }
    Row.m_StatSgnl1Count = Row.m_StatSgnl2Count = 3;
    std::vector<std::pair<int32, int32>> Seen;
    for (int32 I = 0; I < 4; ++I)
    {
        List->Tick(Dt); // the test's intervals are 0: a step every tick
        Seen.push_back({Row.m_StatSgnl1Index, Row.m_StatSgnl2Index});
    }
    // Outside the command input the first set passes over entries without a second signal.
    EXPECT_EQ(Seen, (std::vector<std::pair<int32, int32>>{{2, 1}, {0, 2}, {2, 0}, {0, 1}}));
    for (UParticleSystemComponent* Effect : Row.m_StatSgnl2)
        EXPECT_FALSE(Effect->bDisp) << "the drawing shows the current one";
}

TEST_F(PellBattleUnionStatusListTest, RowsSlideHalfWayEachTickOnlyInTheCommandChoice)
{
    SetUnion({.Id = 0, .SortId = 0});
    SetUnion({.Id = 1, .SortId = 1});
    EnterCommandInput();
    OpenList();
    // The slide belongs to situation 8, so it starts from 0 here, after the opening ticks.
    List->SetSituation(8);
    std::vector<float> Slides;
    for (int32 I = 0; I < 3; ++I)
    {
        List->Tick(Dt);
        Slides.push_back(List->m_UnionInfo[0].m_SlideX);
    }
    // Each tick covers half of the way left to -16: -8, then -12, then -14. Halves are exact in a
    // float, so the values can be compared directly.
    EXPECT_EQ(Slides, (std::vector<float>{-8.0f, -12.0f, -14.0f}));
    EXPECT_FLOAT_EQ(List->m_UnionInfo[1].m_SlideX, 0.0f);
    List->StepCursorNext();
    List->Tick(Dt);
    // The row left by the cursor goes half way back to 0, from -14 to -7, while the new one starts
    // out to -8. In situation 10 that row returns as well, from -8 to -4.
    EXPECT_FLOAT_EQ(List->m_UnionInfo[0].m_SlideX, -7.0f);
    EXPECT_FLOAT_EQ(List->m_UnionInfo[1].m_SlideX, -8.0f);
    List->SetSituation(10);
    List->Tick(Dt);
    EXPECT_FLOAT_EQ(List->m_UnionInfo[1].m_SlideX, -4.0f);
}

// ---- Drawing ----

TEST_F(PellBattleUnionStatusListTest, RowsFillTheBottomCellsAndGuestsSitFivePixelsLower)
{
    // The cell is 8 - rows + row, so the last row always sits in cell 7. Three rows start in cell
    // 5; ten rows would start in cell -2, outside the list.
    EXPECT_EQ(UPellBattleUnionStatusList::GetCellOfRow(0, 3), 5);
    EXPECT_EQ(UPellBattleUnionStatusList::GetCellOfRow(0, 10), -2);
    // The sort ids put the type-1 union in the middle, so a shift carried over from the guest
    // would show in the row after it.
    SetUnion({.Id = 0, .Type = 0, .SortId = 2});
    SetUnion({.Id = 1, .Type = 1, .SortId = 1});
    SetUnion({.Id = 2, .Type = 0, .SortId = 0});
    OpenList();
    List->SetSituation(8);
    // Noted before the drawing, which may shift rows but must leave the window where it was.
    const float X0 = List->X, Y0 = List->Y;
    const FVector Top = EffectPoint(List->m_UnionInfo[0]);
    const FVector Guest = EffectPoint(List->m_UnionInfo[1]);
    const FVector Last = EffectPoint(List->m_UnionInfo[2]);
    // Effect centre: panel + list cell + (240, 10) in the row.
    EXPECT_NEAR(Top.Y, Y0 + 5 * CellHeight + 10.0f, 1e-3f) << "three rows: cells 5, 6, 7";
    EXPECT_NEAR(Guest.Y, Y0 + 6 * CellHeight + 10.0f + 5.0f, 1e-3f);
    EXPECT_NEAR(Last.Y, Y0 + 7 * CellHeight + 10.0f, 1e-3f) << "the row after a guest is in its own cell";
    EXPECT_FLOAT_EQ(List->X, X0);
    EXPECT_FLOAT_EQ(List->Y, Y0) << "the window's place is unchanged";
}

TEST_F(PellBattleUnionStatusListTest, MoreThanEightRowsLeaveTheFirstOnesUndrawn)
{
    // Nine rows for eight cells: row 0 gets cell 8 - 9 = -1 and row 1 gets cell 0.
    for (int32 U = 0; U < 9; ++U)
        SetUnion({.Id = U, .SortId = U});
    OpenList();
    List->SetSituation(8);
    FPellUnionInfo& First = List->m_UnionInfo[0];
    First.m_StatSgnl2 = {PellBattle_CreateScreenEffect(Template("sit_0"))};
    First.m_StatSgnl2Count = 1;
    // Hidden by hand first, so that being visible afterwards could only come from Draw.
    First.m_StatSgnl2[0]->SetDisp2(false, true);
    List->Draw(Canvas.get());
    EXPECT_FALSE(First.m_StatSgnl2[0]->bDisp) << "cell -1 is not drawn";
    const FVector Second = EffectPoint(List->m_UnionInfo[1]);
    EXPECT_NEAR(Second.Y, List->Y + 10.0f, 1e-3f) << "cell 0";
}

TEST_F(PellBattleUnionStatusListTest, GaugesFillByTheShownFigures)
{
    struct FCase
    {
        int32 Hp, HpMax, Ap, ApMax, Morale;
        float HpFill, ApFill, MoraleFill;
    };
    // Half and quarter fills, an empty gauge, maxima of 0 that must give 0 and not a division, and
    // figures past the maximum that stop at 1. Morale is measured against 1000, so 1200 also fills
    // to 1.
    const FCase Cases[] = {{1500, 3000, 25, 100, 1000, 0.5f, 0.25f, 1.0f},
                           {0, 3000, 100, 100, 500, 0.0f, 1.0f, 0.5f},
                           {10, 0, 10, 0, 0, 0.0f, 0.0f, 0.0f},
                           {4000, 3000, 150, 100, 1200, 1.0f, 1.0f, 1.0f}};
    for (const FCase& C : Cases)
    {
        SetUnion({.Id = 0, .Hp = C.Hp, .HpMax = C.HpMax, .Ap = C.Ap, .ApMax = C.ApMax, .Morale = C.Morale});
        List->RebuildList();
        // Sets the open state directly and skips the opening animation, since only the drawing
        // matters here.
        List->SetState(PELLWINDOW_OPEN);
        List->SetSituation(8);
        List->Draw(Canvas.get());
        EXPECT_FLOAT_EQ(Vector(135, TEXT("Scale")).R, C.HpFill) << C.Hp;
        EXPECT_FLOAT_EQ(Vector(134, TEXT("Scale")).R, C.ApFill) << C.Ap;
        // The morale gauge fills upwards, so its share is in G; the HP and AP gauges fill sideways
        // and use R.
        EXPECT_FLOAT_EQ(Vector(133, TEXT("Scale")).G, C.MoraleFill) << C.Morale;
    }
    // Type 2 draws the full gauge.
    SetUnion({.Id = 0, .Type = 2, .Hp = 10, .HpMax = 100});
    // HP is 10 of 100, yet image 5 must read 1 and not 0.1.
    List->RebuildList();
    List->Draw(Canvas.get());
    EXPECT_FLOAT_EQ(Vector(5, TEXT("Scale")).R, 1.0f);
}

TEST_F(PellBattleUnionStatusListTest, CommandMarksGoToRowsThatTakeCommandsAndShowTheirKind)
{
    auto* Kind = FindObject<UTexture2D>(CreatePackage(TEXT("TEST_UNIONLIST_INTER")), TEXT("tx_129"));
    auto* Other = FindObject<UTexture2D>(CreatePackage(TEXT("TEST_UNIONLIST_INTER")), TEXT("tx_15"));
    for (UTexture2D* T : {Kind, Other})
    {
        // 4 by 4 texels of 4 bytes make the 64 bytes. The resource made by the update is what the
        // drawn batches are matched by.
        T->Init(4, 4, TArray<uint8>(64, 255), false);
        T->UpdateResource();
    }
    SetUnion({.Id = 0, .SortId = 0});
    SetUnion({.Id = 1, .SortId = 1, .Status1 = 1u << 1});
    SetUnion({.Id = 2, .SortId = 2});
    SetUnion({.Id = 3, .SortId = 3});
    EnterCommandInput();
    OpenList();
    List->SetSituation(8);
    // Two marks for three rows that take commands: they go to rows 0 and 2 in order, passing row
    // 1, and row 3 gets none.
    List->m_CommandMarks = {{.m_Kind = 3}, {.m_Kind = 4}};
    // A new canvas, so its pending batches hold this one drawing and nothing from the opening.
    Canvas = std::make_unique<FCanvas>(&Target);
    List->Draw(Canvas.get());
    // The kind images drawn, by texture, with their row.
    std::vector<std::pair<const UTexture2D*, int32>> Drawn;
    // Reads each quad's first vertex, scales its Y back to layout units and divides the distance
    // from the window by the cell height. Rounding gives the cell, since a mark lies within a few
    // pixels of its cell's top.
    for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
        for (const UTexture2D* T : {Kind, Other})
            if (Batch.Texture && Batch.Texture == T->Resource)
                for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
                    Drawn.push_back(
                        {T, int32(std::lround((Batch.Vertices[I].Position.Y / GScreenScaleY - List->Y) /
                                              CellHeight))});
    EXPECT_EQ(Drawn, (std::vector<std::pair<const UTexture2D*, int32>>{{Kind, 4}, {Other, 6}}))
        << "rows 0 and 2 (cells 4 and 6); kind 3 on image 129, kind 4 on image 15";
}
} // namespace
