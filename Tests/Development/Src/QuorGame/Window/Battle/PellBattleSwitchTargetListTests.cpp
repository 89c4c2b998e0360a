// The switch-target list over the battle menu and the common windows' kit:
// union rows laid out as the game's generated records lay them, a small
// scene of the strip's widgets in memory, and the lock-up answers of the
// battle logic given by the tests.
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Platform/Engine/Material.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleStatusTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// The strip's widgets: eight cards 100 wide under a panel 800 wide.
constexpr const char* GStripScene = R"(
Begin Object Class=PellUIScene Name=ui_switch_test
    Begin Object Class=PellUIAnimPanel Name=strip_start
        WidgetId=166
        Position=(X=200.000000,Y=40.000000)
        Size=(X=800.000000,Y=120.000000)
        m_Name="strip_start"
        m_Curve=2
        m_Duration=1.000000
        m_Color(3)=0.000000
    End Object
    Begin Object Class=PellUIAnimPanel Name=strip
        WidgetId=143
        Position=(X=200.000000,Y=40.000000)
        Size=(X=800.000000,Y=120.000000)
        m_Name="strip"
        m_Curve=2
        m_Duration=1.000000
        Begin Object Class=PellUIList Name=cards
            WidgetId=150
            Position=(X=0.000000,Y=0.000000)
            Size=(X=100.000000,Y=100.000000)
            m_RowCount=1
            m_ColumnCount=8
            Begin Object Class=PellUIImage Name=front
                WidgetId=154
                Position=(X=0.000000,Y=0.000000)
                Size=(X=100.000000,Y=60.000000)
                Begin Object Class=UIComp_DrawImage Name=frontDraw
                    Begin Object Class=UITexture Name=frontTexture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_front'
                    End Object
                    ImageRef=UITexture'frontTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=back
                WidgetId=3
                Position=(X=0.000000,Y=0.000000)
                Size=(X=100.000000,Y=60.000000)
                Begin Object Class=UIComp_DrawImage Name=backDraw
                    Begin Object Class=UITexture Name=backTexture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_back'
                    End Object
                    ImageRef=UITexture'backTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=glow
                WidgetId=1
                Position=(X=0.000000,Y=0.000000)
                Size=(X=100.000000,Y=60.000000)
                Begin Object Class=UIComp_DrawImage Name=glowDraw
                    Begin Object Class=UITexture Name=glowTexture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_glow'
                    End Object
                    ImageRef=UITexture'glowTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=mark7
                WidgetId=278
                Position=(X=0.000000,Y=0.000000)
                Size=(X=10.000000,Y=10.000000)
                Begin Object Class=UIComp_DrawImage Name=mark7Draw
                    Begin Object Class=UITexture Name=mark7Texture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_glow'
                    End Object
                    ImageRef=UITexture'mark7Texture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=face
                WidgetId=155
                Position=(X=5.000000,Y=5.000000)
                Size=(X=30.000000,Y=30.000000)
                Begin Object Class=UIComp_DrawImage Name=faceDraw
                    Begin Object Class=UITexture Name=faceTexture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_face'
                    End Object
                    ImageRef=UITexture'faceTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=gauge
                WidgetId=157
                Position=(X=10.000000,Y=50.000000)
                Size=(X=80.000000,Y=8.000000)
                Begin Object Class=UIComp_DrawImage Name=gaugeDraw
                    Begin Object Class=UITexture Name=gaugeTexture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_gauge'
                    End Object
                    ImageRef=UITexture'gaugeTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=gauge_full
                WidgetId=17
                Position=(X=10.000000,Y=50.000000)
                Size=(X=80.000000,Y=8.000000)
                Begin Object Class=UIComp_DrawImage Name=gauge_fullDraw
                    Begin Object Class=UITexture Name=gauge_fullTexture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_gauge'
                    End Object
                    ImageRef=UITexture'gauge_fullTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=type_a
                WidgetId=159
                Position=(X=40.000000,Y=5.000000)
                Size=(X=20.000000,Y=20.000000)
                Begin Object Class=UIComp_DrawImage Name=type_aDraw
                    Begin Object Class=UITexture Name=type_aTexture
                        ImageTexture=Texture2D'U2_SWITCH_TEST.tx_type'
                    End Object
                    ImageRef=UITexture'type_aTexture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=type_b
                WidgetId=15
                Position=(X=40.000000,Y=5.000000)
                Size=(X=20.000000,Y=20.000000)
                Begin Object Class=UIComp_DrawImage Name=type_bDraw
                    Begin Object Class=UITexture Name=type_bTexture
                        ImageTexture=Texture2D'U2_SWITCH_TEST.tx_type'
                    End Object
                    ImageRef=UITexture'type_bTexture'
                End Object
            End Object
            Begin Object Class=PellUITextBox Name=letter
                WidgetId=160
                Position=(X=70.000000,Y=5.000000)
                Size=(X=20.000000,Y=20.000000)
                m_FontNo=0
            End Object
            Begin Object Class=PellUIImage Name=mark0
                WidgetId=10
                Position=(X=0.000000,Y=0.000000)
                Size=(X=8.000000,Y=8.000000)
                Begin Object Class=UIComp_DrawImage Name=mark0Draw
                    Begin Object Class=UITexture Name=mark0Texture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_glow'
                    End Object
                    ImageRef=UITexture'mark0Texture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=mark1
                WidgetId=271
                Position=(X=0.000000,Y=0.000000)
                Size=(X=8.000000,Y=8.000000)
                Begin Object Class=UIComp_DrawImage Name=mark1Draw
                    Begin Object Class=UITexture Name=mark1Texture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_glow'
                    End Object
                    ImageRef=UITexture'mark1Texture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=mark2
                WidgetId=273
                Position=(X=0.000000,Y=0.000000)
                Size=(X=8.000000,Y=8.000000)
                Begin Object Class=UIComp_DrawImage Name=mark2Draw
                    Begin Object Class=UITexture Name=mark2Texture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_glow'
                    End Object
                    ImageRef=UITexture'mark2Texture'
                End Object
            End Object
            Begin Object Class=PellUIImage Name=mark3
                WidgetId=274
                Position=(X=0.000000,Y=0.000000)
                Size=(X=8.000000,Y=8.000000)
                Begin Object Class=UIComp_DrawImage Name=mark3Draw
                    Begin Object Class=UITexture Name=mark3Texture
                        ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_glow'
                    End Object
                    ImageRef=UITexture'mark3Texture'
                End Object
            End Object
            Begin Object Class=PellUIVFX Name=situation
                WidgetId=161
                Position=(X=60.000000,Y=0.000000)
                Size=(X=20.000000,Y=20.000000)
                m_Scale=1.000000
            End Object
            Begin Object Class=PellUIVFX Name=status
                WidgetId=262
                Position=(X=80.000000,Y=0.000000)
                Size=(X=20.000000,Y=20.000000)
                m_Scale=1.000000
            End Object
            Begin Object Class=PellUIList Name=partners
                WidgetId=18
                Position=(X=0.000000,Y=70.000000)
                Size=(X=20.000000,Y=10.000000)
                m_RowCount=1
                m_ColumnCount=3
                Begin Object Class=PellUIImage Name=partner_plate
                    WidgetId=123
                    Position=(X=0.000000,Y=0.000000)
                    Size=(X=20.000000,Y=10.000000)
                    Begin Object Class=UIComp_DrawImage Name=partner_plateDraw
                        Begin Object Class=UITexture Name=partner_plateTexture
                            ImageTexture=Texture2D'U2_SWITCH_TEST.tx_partner'
                        End Object
                        ImageRef=UITexture'partner_plateTexture'
                    End Object
                End Object
                Begin Object Class=PellUIBitmapFont Name=partner_number
                    WidgetId=124
                    Position=(X=0.000000,Y=0.000000)
                    Size=(X=20.000000,Y=10.000000)
                    m_DigitCount=2
                    m_CellSize=8
                    m_DigitTexture=Texture2D'U2_SWITCH_TEST.tx_digits'
                End Object
            End Object
            Begin Object Class=PellUIList Name=units
                WidgetId=162
                Position=(X=0.000000,Y=85.000000)
                Size=(X=16.000000,Y=8.000000)
                m_RowCount=1
                m_ColumnCount=5
                Begin Object Class=PellUIImage Name=unit_base
                    WidgetId=163
                    Position=(X=0.000000,Y=0.000000)
                    Size=(X=16.000000,Y=8.000000)
                    Begin Object Class=UIComp_DrawImage Name=unit_baseDraw
                        Begin Object Class=UITexture Name=unit_baseTexture
                            ImageTexture=Texture2D'U2_SWITCH_TEST.tx_unit'
                        End Object
                        ImageRef=UITexture'unit_baseTexture'
                    End Object
                End Object
                Begin Object Class=PellUIImage Name=unit_dot
                    WidgetId=268
                    Position=(X=4.000000,Y=2.000000)
                    Size=(X=8.000000,Y=4.000000)
                    Begin Object Class=UIComp_DrawImage Name=unit_dotDraw
                        Begin Object Class=UITexture Name=unit_dotTexture
                            ImageTexture=MaterialInstanceConstant'U2_SWITCH_TEST.mi_dot'
                        End Object
                        ImageRef=UITexture'unit_dotTexture'
                    End Object
                End Object
            End Object
            Begin Object Class=PellUIImage Name=cursor_point
                WidgetId=151
                Position=(X=50.000000,Y=100.000000)
                Size=(X=2.000000,Y=2.000000)
                Begin Object Class=UIComp_DrawImage Name=cursor_pointDraw
                    Begin Object Class=UITexture Name=cursor_pointTexture
                        ImageTexture=Texture2D'U2_SWITCH_TEST.tx_none'
                    End Object
                    ImageRef=UITexture'cursor_pointTexture'
                End Object
            End Object
        End Object
        Begin Object Class=PellUIImage Name=bar
            WidgetId=145
            Position=(X=0.000000,Y=100.000000)
            Size=(X=800.000000,Y=20.000000)
            Begin Object Class=UIComp_DrawImage Name=barDraw
                Begin Object Class=UITexture Name=barTexture
                    ImageTexture=Texture2D'U2_SWITCH_TEST.tx_bar'
                End Object
                ImageRef=UITexture'barTexture'
            End Object
        End Object
        Begin Object Class=PellUIImage Name=bar_left
            WidgetId=147
            Position=(X=0.000000,Y=100.000000)
            Size=(X=30.000000,Y=20.000000)
            Begin Object Class=UIComp_DrawImage Name=bar_leftDraw
                Begin Object Class=UITexture Name=bar_leftTexture
                    ImageTexture=Texture2D'U2_SWITCH_TEST.tx_bar'
                End Object
                ImageRef=UITexture'bar_leftTexture'
            End Object
        End Object
        Begin Object Class=PellUIImage Name=bar_right
            WidgetId=146
            Position=(X=770.000000,Y=100.000000)
            Size=(X=30.000000,Y=20.000000)
            Begin Object Class=UIComp_DrawImage Name=bar_rightDraw
                Begin Object Class=UITexture Name=bar_rightTexture
                    ImageTexture=Texture2D'U2_SWITCH_TEST.tx_bar'
                End Object
                ImageRef=UITexture'bar_rightTexture'
            End Object
        End Object
        Begin Object Class=PellUIImage Name=label_a
            WidgetId=149
            Position=(X=300.000000,Y=60.000000)
            Size=(X=40.000000,Y=10.000000)
            Begin Object Class=UIComp_DrawImage Name=label_aDraw
                Begin Object Class=UITexture Name=label_aTexture
                    ImageTexture=Texture2D'U2_SWITCH_TEST.tx_bar'
                End Object
                ImageRef=UITexture'label_aTexture'
            End Object
        End Object
        Begin Object Class=PellUIImage Name=label_b
            WidgetId=148
            Position=(X=350.000000,Y=60.000000)
            Size=(X=60.000000,Y=10.000000)
            Begin Object Class=UIComp_DrawImage Name=label_bDraw
                Begin Object Class=UITexture Name=label_bTexture
                    ImageTexture=Texture2D'U2_SWITCH_TEST.tx_bar'
                End Object
                ImageRef=UITexture'label_bTexture'
            End Object
        End Object
    End Object
    Begin Object Class=PellUIAnimPanel Name=strip_end
        WidgetId=165
        Position=(X=200.000000,Y=40.000000)
        Size=(X=800.000000,Y=120.000000)
        m_Name="strip_end"
        m_Curve=2
        m_Duration=1.000000
        m_Color(3)=0.000000
    End Object
End Object
)";

// Byte offset that SetBattleTarget hands to Poke for an int32 write into row 0. The union cells
// are addressed with offsetof instead, so this number has to be kept in step with the row layout
// by hand.
constexpr int32 GMenuTarget = 56; // t_battle_mainwork: the active union's target

// The battle logic's lock-up answers in these tests.
struct FLockupAnswers
{
    // Three partner ids per union, picked by the N that the LockupTarget link receives, so N has
    // to be 0, 1 or 2. A union without an entry here gets -1 for all three slots.
    std::map<int32, std::array<int32, 3>> Partners;
    // A negative value means no situation and drops the signal. The fallback of 1000 leaves the
    // signal as it is, so tests that set nothing here see no effect made.
    std::map<int32, int32> Mini; // union -> mini situation (1000 when absent)
    // The MiniSituation link appends the union to this log on each call, which lets a test prove
    // that a frame asked nothing at all.
    std::vector<int32> MiniAsked;
};
// One shared set of answers, reached through a function so that the lambdas for LockupTarget and
// MiniSituation need no capture. Being static it outlives a test, so SetUp and TearDown both reset
// it.
FLockupAnswers& Lockup()
{
    static FLockupAnswers Answers;
    return Answers;
}

// One row of the union sheet in short form. The tests fill it by position, so the member order
// matters: {3, 9, true, {7, 8}} is type 3, sort 9, enabled, with units 7 and 8.
struct FUnionSpec
{
    // Type 0 keeps the row in the sheet but out of the list, which is how the tests make a union
    // leave without renumbering the others. Type 2 is not listed either.
    int32 Type = 3;
    // Entries are ordered by this value, low to high, and equal values keep the row order.
    int32 Sort = 0;
    // When false the row is left out of the list even if its type would be listed.
    bool bEnabled = true;
    // SetUnion writes five unit cells: missing ones become -1 and ids past the fifth are ignored.
    std::vector<int16> Units = {};
};

// Puts a real battle menu and its switch-target list over sheets held in memory. Tests describe
// union rows, let the list rebuild, then drive it with frames or direct calls and read its
// entries, the sounds played and the tiles drawn. The battle logic is replaced by links that read
// this fixture's fields, so changing a field takes effect at the next question the list asks.
class PellBattleSwitchTargetListTest : public FPellBattleStatusTest
{
protected:
    using FUnionRow = FQuorPlanDatat_union_battleSt;
    using FUnitRow = FQuorPlanDatat_unit_battleSt;

    // The order matters: classes first, then the sheets the menu will read, then the scene, then
    // the menu, and last the links and the swap of scenes, which both need the finished list.
    void SetUp() override
    {
        FPellBattleStatusTest::SetUp();
        // Answers are static, so anything an earlier test left there is dropped before the list
        // can ask.
        Lockup() = {};
        UPellBattleMenu::StaticClass();
        UPellBattleSwitchTargetList::StaticClass();
        // Runs after the two StaticClass calls so that the classes they register are part of this
        // initialisation.
        UObject::StaticInitClasses();
        // GIsGame is a global shared by the whole test program. The old value is kept here and put
        // back in TearDown.
        SavedIsGame = GIsGame;
        GIsGame = true;
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FQuorPlanDatat_battle_mainworkSt)), 1);
        // Union ids are row numbers starting at 0, so 0 would name a real union. -1 stands for no
        // target and leaves the cursor on the first entry.
        SetBattleTarget(-1);
        // The unit ids used in the tests index these rows, so an id of 80 or more would need a
        // larger sheet here.
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), 80);
        Sheets.SetRows(QuorPlanSheet::battle_lockup, int32(sizeof(FQuorPlanDatabattle_lockupSt)), 4);
        // Starts with a union sheet of no rows. Each test describes its own unions before it opens
        // the list.
        SetUnions({});
        // The scene has to exist before the list below is pointed at it, and its pictures are made
        // first because the scene text refers to them by name.
        MakeStripScene();
        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        List = B->GetSwitchTargetList();
        ASSERT_NE(List, nullptr);
        // The strip's scene in place of the one the menu manager has.
        List->UIScene = StripScene;
        // Emptied along with the change of scene, so that the lookups below find the widgets of
        // the test scene and not ones gathered from the scene that was there before.
        List->ChildWidgets.clear();
        // 166, 143 and 165 are the WidgetId values of strip_start, strip and strip_end in the
        // scene text. They become the opening, main and closing layers, and the positions the
        // drawing tests expect come from them.
        List->BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(List->FindChildWidget(166)));
        List->BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(List->FindChildWidget(143)));
        List->BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(List->FindChildWidget(165)));
        // The player's union being commanded, and the lock-up kinds of pairs.
        Active.m_UnionId = 0;
        // A reference to the one link table of the program. It is cleared before it is filled, so
        // a link not set below, such as PlayerEntry, stays empty unless a test sets it.
        auto& Links = PellBattleSwitchTargetList_GetLinks();
        Links = {};
        // The list writes the chosen target and the signal marks into this entry, so tests read
        // the outcome of a move from Active.
        Links.ActiveEntry = [this] { return &Active; };
        // The pair is ordered: with Kinds holding {100, 1}, a question about (1, 100) is not
        // answered by it. An unknown pair gives -1, and with that the cursor moves without a
        // question in the key tests.
        Links.KindBetween = [this](int32 A, int32 Bu)
        {
            const auto Found = Kinds.find({A, Bu});
            return Found == Kinds.end() ? -1 : Found->second;
        };
        // Reads the field at the time of the call, so a test can hold and free the keys between
        // two frames.
        Links.CommandFlags = [this] { return CommandFlags; };
        // The index is used unchecked once the union is found, so N must stay within the three
        // slots. An unknown union gives -1, meaning no partner.
        Links.LockupTarget = [](int32 Union, int32 N)
        {
            const auto Found = Lockup().Partners.find(Union);
            return Found == Lockup().Partners.end() ? -1 : Found->second[size_t(N)];
        };
        // Logs the question before answering it, so even a union with no stored answer leaves a
        // trace in MiniAsked.
        Links.MiniSituation = [](int32 Union)
        {
            Lockup().MiniAsked.push_back(Union);
            const auto Found = Lockup().Mini.find(Union);
            return Found == Lockup().Mini.end() ? 1000 : Found->second;
        };
        // Reading the played sounds also empties the record. The result is thrown away so that
        // sounds from the set-up do not show up in a test's first check.
        Played();
    }
    // The links go first because they capture this fixture. The menu is released while GIsGame
    // still has the value it was created under, and the base class comes last because the menu
    // uses its managers.
    void TearDown() override
    {
        PellBattleSwitchTargetList_GetLinks() = {};
        Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        Lockup() = {};
        FPellBattleStatusTest::TearDown();
    }

    void MakeStripScene()
    {
        // This name has to match the package in the scene's image references, such as
        // U2_SWITCH_TEST.mi_front, or the import would not find the objects made here.
        UPackage* Package = CreatePackage(TEXT("U2_SWITCH_TEST"));
        auto* Parent = ConstructObject<UMaterial>(UMaterial::StaticClass(), Package, FName(TEXT("m_plate")));
        // Made only when missing, as an object from an earlier test may still be in the package.
        // Each instance needs a parent material, and one plain material serves all six.
        for (const TCHAR* Name : {TEXT("mi_front"), TEXT("mi_back"), TEXT("mi_glow"), TEXT("mi_face"),
                                  TEXT("mi_gauge"), TEXT("mi_dot")})
            if (!FindObject<UMaterialInstanceConstant>(Package, Name))
                ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(), Package,
                                                           FName(Name))
                    ->SetParent(Parent);
        // Unlike the materials, a texture that is found again is still refilled, so its texels do
        // not depend on an earlier test.
        for (const TCHAR* Name : {TEXT("tx_type"), TEXT("tx_partner"), TEXT("tx_unit"), TEXT("tx_none"),
                                  TEXT("tx_bar"), TEXT("tx_digits")})
        {
            auto* Texture = FindObject<UTexture2D>(Package, Name);
            if (!Texture)
                Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(Name));
            // 8 x 8 texels of four bytes make 256 bytes, all 255, which is opaque white.
            TArray<uint8> Pixels(8 * 8 * 4, 255);
            Texture->Init(8, 8, Pixels, false);
            Texture->UpdateResource();
        }
        TArray<UUIScene*> Scenes;
        FString Error;
        // Imports the text only after the pictures it names exist. The importer's own message is
        // printed on failure, since a slip in the scene text would otherwise be hard to find.
        ASSERT_TRUE(
            UUIScene::ImportScenesText(FString::FromUtf8(GStripScene), TEXT("U2_SWITCH_TEST"), Scenes, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Scenes.size(), 1u);
        UUISceneClient* Client = GetUISceneClient();
        ASSERT_NE(Client, nullptr);
        // The list works on the opened scene that the client returns, not on the imported one, so
        // this result is what is kept.
        StripScene = Client->OpenScene(Scenes[0], nullptr);
        ASSERT_NE(StripScene, nullptr);
    }

    // Union rows 0..n-1; empty specs leave a row out of the list (type 0).
    void SetUnions(const std::vector<FUnionSpec>& Specs)
    {
        // Sets the number of rows as well as their contents, so unions beyond the given specs
        // disappear. The position in Specs becomes the row number, and with it the union id.
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), int32(Specs.size()));
        for (int32 R = 0; R < int32(Specs.size()); ++R)
            SetUnion(R, Specs[size_t(R)]);
    }
    // Rewrites one row and leaves the row count alone. The list does not notice until it is
    // rebuilt or updated.
    void SetUnion(int32 R, const FUnionSpec& S)
    {
        const int32 Sheet = QuorPlanSheet::t_union_battle;
        Sheets.Poke<uint8>(Sheet, R, offsetof(FUnionRow, km_is_enable_menu), S.bEnabled ? 1 : 0);
        Sheets.Poke<int16>(Sheet, R, offsetof(FUnionRow, km_union_type), int16(S.Type));
        Sheets.Poke<int16>(Sheet, R, offsetof(FUnionRow, km_sort_id), int16(S.Sort));
        // The target is cleared to -1 because 0 would name the union in row 0. The rebuild test
        // reads this value back from an entry.
        Sheets.Poke<int16>(Sheet, R, offsetof(FUnionRow, km_target_union_id_default), -1);
        // The five unit ids are int16 cells side by side, so cell K lies 2 * K bytes after
        // km_unit_id0: unit 3 is at 6. Unused cells get -1 because 0 is a usable unit id.
        for (int32 K = 0; K < 5; ++K)
            Sheets.Poke<int16>(Sheet, R, int32(offsetof(FUnionRow, km_unit_id0)) + 2 * K,
                               K < int32(S.Units.size()) ? S.Units[size_t(K)] : int16(-1));
        // Every row starts at full HP. A test that wants other values must call SetHp after
        // SetUnion or SetUnions, or they are overwritten here.
        SetHp(R, 1000, 1000);
    }
    // Changes the sheet alone. The entry's counter follows at the next rebuild, which sets it at
    // once, or at the next update, which lets it count.
    void SetHp(int32 R, int32 Now, int32 Max)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_union_battle, R, offsetof(FUnionRow, km_hp_now), Now);
        Sheets.Poke<int32>(QuorPlanSheet::t_union_battle, R, offsetof(FUnionRow, km_hp_max), Max);
    }
    // Writes the target that the battle itself holds. This is separate from Active.m_TargetUnion,
    // which the list writes when the player moves the cursor.
    void SetBattleTarget(int32 Union)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, GMenuTarget, Union);
    }

    // Ids of the entries in display order, and their letters.
    std::vector<int32> Ids() const
    {
        std::vector<int32> Out;
        for (const FPellUnionInfo& E : List->m_UnionInfo)
            Out.push_back(E.m_UnionId);
        return Out;
    }
    std::string Letters() const
    {
        std::string Out;
        // m_Letter holds the character itself, so a plain cast gives "A", "B" and so on.
        for (const FPellUnionInfo& E : List->m_UnionInfo)
            Out.push_back(char(E.m_Letter));
        return Out;
    }
    // Letters by union id, in row order.
    std::string LettersByRow() const
    {
        // The map sorts by union id, which turns display order into row order. With the order 1,
        // 2, 6, 0 and the letters B, C, D, A the result reads "ABCD".
        std::map<int32, char> ByRow;
        for (const FPellUnionInfo& E : List->m_UnionInfo)
            ByRow[E.m_UnionId] = char(E.m_Letter);
        std::string Out;
        for (const auto& [Row, Letter] : ByRow)
            Out.push_back(Letter);
        return Out;
    }
    // The list open with these unions, in the command choice.
    void OpenWith(const std::vector<FUnionSpec>& Specs)
    {
        // The rows have to be in place first, because CreatePanels builds the entries from them.
        // The situation is set once the list is open, and the sounds made on the way are dropped
        // so that a test sees just its own.
        SetUnions(Specs);
        List->CreatePanels();
        UntilOpen(List);
        List->SetSituation(PELLBTLMENU_SITUATION_COMMAND);
        Played();
    }
    // The first drawn tile of that rectangle (x and y from the strip's panel), or null.
    const FDrawnGlyph* FindTile(const std::vector<FDrawnGlyph>& Tiles, float X, float Y, float W,
                                float H) const
    {
        // Drawn tiles are in screen units, so the list's own position is taken off before
        // comparing. The tolerance of 0.01 absorbs rounding but still tells neighbouring columns
        // apart.
        for (const FDrawnGlyph& T : Tiles)
            if (std::abs(T.X - List->X - X) < 0.01f && std::abs(T.Y - List->Y - Y) < 0.01f &&
                std::abs(T.W - W) < 0.01f && std::abs(T.H - H) < 0.01f)
                return &T;
        return nullptr;
    }
    std::vector<FDrawnGlyph> DrawnTiles()
    {
        // The first call empties the record of glyphs drawn so far, so that the second returns the
        // tiles of this one Draw and nothing from earlier frames.
        Glyphs();
        List->Draw(Canvas.get());
        return Glyphs();
    }

    UPellBattleMenu* B = nullptr;
    UPellBattleSwitchTargetList* List = nullptr;
    UUIScene* StripScene = nullptr;
    // Stands for the union that is giving the command. It is no row of the sheet, and several
    // tests give it the id 100 so that it cannot be mistaken for a listed union.
    FPellUnionInfo Active;
    // Lock-up kind by (commanding union, target union). Pairs left out count as -1.
    std::map<std::pair<int32, int32>, int32> Kinds;
    uint32 CommandFlags = 0;
    bool SavedIsGame = false;
};

// ---------------------------------------------------------------------------
// Rebuild and letters

TEST_F(PellBattleSwitchTargetListTest, RebuildListsEnabledOtherSideUnionsInStableSortOrder)
{
    // Set before opening, because the entries take their partners during the rebuild. The -1 in
    // the middle checks that an empty slot stays in place and is not closed up.
    Lockup().Partners[2] = {4, -1, 5};
    // Rows 3, 4 and 5 drop out through type 0, type 2 and the disabled flag. Of the rest, rows 1
    // and 2 share sort 5 and keep their order, then comes row 6 with 9 and row 0 with 20, which
    // gives 1, 2, 6, 0.
    OpenWith({{3, 20}, {4, 5}, {6, 5}, {0, 1}, {2, 2}, {5, 3, false}, {3, 9, true, {7, 8}}});
    EXPECT_EQ(Ids(), (std::vector<int32>{1, 2, 6, 0}));
    EXPECT_EQ(List->ItemCount, 4);
    EXPECT_EQ(LettersByRow(), "ABCD") << "letters follow the rows, not the order";
    // Index 1 in display order is union 2, the one that was given partners above.
    const FPellUnionInfo& E = List->m_UnionInfo[1];
    EXPECT_EQ(E.m_UnionType, 6);
    EXPECT_EQ(E.m_Hp.GetValue(), 1000) << "counters are set at once";
    EXPECT_EQ(E.m_TargetUnion, -1);
    EXPECT_EQ(E.m_ApRecoverState, -1);
    EXPECT_EQ(E.m_LockupTarget, (std::array<int32, 3>{4, -1, 5}));
    EXPECT_NE(E.m_BPMatIns, nullptr);
    EXPECT_NE(E.m_FPMatIns, nullptr);
    // Index 2 in display order is union 6, the only row with units. Its three empty unit cells
    // make no unit entries, hence a size of 2.
    const FPellUnionInfo& WithUnits = List->m_UnionInfo[2];
    ASSERT_EQ(WithUnits.m_UnitInfo.size(), 2u);
    EXPECT_EQ(WithUnits.m_UnitInfo[1].m_UnitId, 8);
    EXPECT_NE(WithUnits.m_UnitInfo[0].m_FaceMatIns, nullptr);
    EXPECT_NE(WithUnits.m_UnitInfo[0].m_DotMatIns, nullptr);
}

TEST_F(PellBattleSwitchTargetListTest, RebuildTakesTheTypeColoursAndPutsTheCursorOnTheBattlesTarget)
{
    auto* Types = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), GetTransientPackage());
    // Cells of 0..255, as the content's table holds them.
    for (int32 Column = 3; Column <= 15; ++Column)
        Types->SetCell(4, Column, FString::Printf(TEXT("%d"), 10 * Column));
    // The rebuild copies the colours into the entries, so the table has to be in place before the
    // list opens. Its row is chosen by the union type, here 4.
    B->m_UnionTypeTable = Types;
    SetBattleTarget(2);
    OpenWith({{3, 0}, {4, 1}, {4, 2}});
    EXPECT_EQ(List->Cursor, 2);
    const FPellUnionInfo& E = List->m_UnionInfo[1];
    // A cell holds ten times its column number, so a colour tells which column it came from: 90 is
    // column 9 and 80 is column 8. The alpha is in the column before red. Dividing by 255 brings
    // the cell into 0..1.
    EXPECT_FLOAT_EQ(E.m_FrontColor.R, 90 / 255.0f);
    EXPECT_FLOAT_EQ(E.m_FrontColor.A, 80 / 255.0f);
    EXPECT_FLOAT_EQ(E.m_TypeColor.G, 140 / 255.0f);
    EXPECT_FLOAT_EQ(E.m_TypeColor.A, 120 / 255.0f);
    EXPECT_FLOAT_EQ(E.m_HpGaugeColor.B, 60 / 255.0f);
    EXPECT_FLOAT_EQ(E.m_HpGaugeColor.A, 30 / 255.0f);
    EXPECT_EQ(E.m_TypeColorBase, E.m_FrontColor);
    // No union has this id, so the rebuild cannot place the cursor by target and falls back to
    // index 0.
    SetBattleTarget(9);
    List->RebuildList();
    EXPECT_EQ(List->Cursor, 0) << "no entry of the target: the first";
}

TEST_F(PellBattleSwitchTargetListTest, LettersAreKeptAcrossRebuildsAndNewUnionsTakeTheNextFreeOne)
{
    OpenWith({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_EQ(LettersByRow(), "ABC");
    // Type 0 takes union 1 off the list while rows 0 and 2 keep their numbers. Their letters A and
    // C are carried by union id, which leaves a gap at B.
    SetUnion(1, {0, 1}); // union 1 leaves
    List->RebuildList();
    EXPECT_EQ(LettersByRow(), "AC");
    // Union 3 is new. The rebuild continues after the highest letter held, C, and gives D,
    // although B is free.
    SetUnions({{3, 0}, {0, 1}, {3, 2}, {3, 3}});
    List->RebuildList();
    EXPECT_EQ(LettersByRow(), "ACD") << "a new union never takes a letter still held";
    // Union 1 had B earlier, but its letter went when it left. A, C and D are held now, so it gets
    // E.
    SetUnion(1, {3, 1});
    List->RebuildList();
    EXPECT_EQ(LettersByRow(), "AECD") << "a returning union is new again";

    // Opening again keeps the letters and hands out free ones from "A".
    SetUnions({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}});
    // Opening treats new unions differently from a rebuild: it looks for the first free letter
    // from A on. A, C, D and E are held, so union 4 gets B.
    List->CreatePanels();
    EXPECT_EQ(LettersByRow(), "AECDB");

    // After removal nothing is carried: "A" on again in row order.
    List->OnRemove();
    SetUnions({{3, 4}, {3, 3}, {3, 2}});
    List->CreatePanels();
    EXPECT_EQ(LettersByRow(), "ABC");
}

TEST_F(PellBattleSwitchTargetListTest, MoreThanTwentySixUnionsReuseTheLettersInOrder)
{
    std::vector<FUnionSpec> Specs;
    // The sort value equals the row, so display order and row order agree and Letters can be
    // compared directly. Rows 26 to 29 start again with A to D.
    for (int32 R = 0; R < 30; ++R)
        Specs.push_back({3, R});
    OpenWith(Specs);
    EXPECT_EQ(Letters(), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
    List->RebuildList();
    EXPECT_EQ(Letters(), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD") << "the carried letters stay with their unions";
}

TEST_F(PellBattleSwitchTargetListTest, AUnionThatCannotBeCommandedGivesUpItsLetter)
{
    OpenWith({{3, 0}, {3, 1}});
    // The flag is set on the entry itself, as the sheet row has no part in it here. The rebuild
    // then carries only B for union 1 and treats union 0 as new, so it gets the next letter, C.
    List->m_UnionInfo[0].m_RowFlags |= PELLUNION_NO_COMMAND;
    List->RebuildList();
    EXPECT_EQ(LettersByRow(), "CB");
}

// ---------------------------------------------------------------------------
// Moves, keys and the lock-up question

TEST_F(PellBattleSwitchTargetListTest, KeysRepeatUpToTheEndsAndOnlyAFreshPressWraps)
{
    // A case is one frame from a given cursor. A fresh press is listed in both key sets and a held
    // key in Repeated alone, which is what separates wrapping from stopping at an end.
    struct FCase
    {
        const char* Name;
        int32 Start;
        std::set<uint8> Pressed;
        std::set<uint8> Repeated;
        int32 Cursor;
    };
    // In these frames 31 moves to the next entry and 30 to the previous one. With four entries the
    // ends are 0 and 3.
    const std::vector<FCase> Cases = {
        {"repeat next", 1, {}, {31}, 2},
        {"repeat next at the end", 3, {}, {31}, 3},
        {"press next at the end", 3, {31}, {31}, 0},
        {"repeat previous at the start", 0, {}, {30}, 0},
        {"press previous at the start", 0, {30}, {30}, 3},
        {"press previous", 2, {30}, {30}, 1},
    };
    OpenWith({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        List->Cursor = C.Start;
        // Reset for each case, so that the check below can tell a target written in this frame
        // from one left by the case before.
        Active.m_TargetUnion = -1;
        Frame(C.Pressed, 1.0f / 30.0f, C.Repeated);
        EXPECT_EQ(List->Cursor, C.Cursor);
        const bool bMoved = C.Cursor != C.Start;
        // One sound per completed move. A repeat that is stopped at an end stays silent and writes
        // no target.
        EXPECT_EQ(Played(), bMoved ? std::vector<int32>{60} : std::vector<int32>{});
        EXPECT_EQ(Active.m_TargetUnion, bMoved ? C.Cursor : -1) << "every completed move writes the target";
    }
    List->Cursor = 0;
    // Six repeats are more than the three steps from 0 to 3, so the last ones have to be swallowed
    // at the end and not wrap to 0.
    for (int32 I = 0; I < 6; ++I)
        Frame({}, 1.0f / 30.0f, {31});
    EXPECT_EQ(List->Cursor, 3) << "held, the cursor runs to the last entry and stops";
}

TEST_F(PellBattleSwitchTargetListTest, KeysDoNothingWithoutEntriesOrWhileHeld)
{
    // No rows at all. Both the key path and a direct call must cope with a count of 0 and leave
    // the target alone.
    OpenWith({});
    Frame({31}, 1.0f / 30.0f, {31});
    EXPECT_EQ(List->Cursor, 0);
    List->SelectNextTarget();
    EXPECT_EQ(Active.m_TargetUnion, -1);

    // With a single entry, wrapping would land on the same entry, so this counts as no move and
    // makes no sound.
    OpenWith({{3, 0}});
    Frame({31}, 1.0f / 30.0f, {31});
    EXPECT_EQ(List->Cursor, 0);
    EXPECT_EQ(Played(), std::vector<int32>{}) << "one entry: no sound";

    OpenWith({{3, 0}, {3, 1}});
    // Two entries are open here, so the key would move the cursor if the command flag did not stop
    // it.
    for (uint32 Flags : {0x2u})
    {
        CommandFlags = Flags;
        Frame({31}, 1.0f / 30.0f, {31});
        EXPECT_EQ(List->Cursor, 0) << "the command window holds the keys";
    }
    CommandFlags = 0;
    // The flag is cleared first, so the decided state alone is what stops the key. It lasts until
    // the next rebuild.
    List->SetDecided();
    Frame({31}, 1.0f / 30.0f, {31});
    EXPECT_EQ(List->Cursor, 0) << "decided";
    List->RebuildList();
    EXPECT_FALSE(List->IsDecided()) << "a rebuild clears the decided bit";
}

TEST_F(PellBattleSwitchTargetListTest, AMoveBetweenUnlockedPairsWritesTheTargetAndALockUpMarksTheSignals)
{
    OpenWith({{3, 0}, {3, 1}, {3, 2}});
    UPellBattleSituationSignal* Signal = B->GetSituationSignal();
    ASSERT_NE(Signal, nullptr);
    // An id outside the list, so that the pairs in Kinds cannot be confused with pairs of listed
    // unions.
    Active.m_UnionId = 100;
    // Kind 0 for the pair moved to, together with signal kind 0, is the free case: the move
    // completes within the call and marks no signal.
    Kinds[{100, 1}] = 0;
    Signal->SetSignalKind(0);
    List->SelectNextTarget();
    EXPECT_EQ(List->Cursor, 1);
    EXPECT_EQ(Active.m_TargetUnion, 1);
    EXPECT_EQ(List->m_UnionInfo[0].m_RowFlags & PELLUNION_SIGNAL_DIRTY, 0u);

    // The signal kind describes the pair that is being left. Leaving a kind 2 for a free pair
    // moves without a question, but all listed entries and the active one are marked so that their
    // signals are worked out again.
    Signal->SetSignalKind(2); // locked up now; the move leaves for a free pair
    Kinds[{100, 2}] = 0;
    List->SelectNextTarget();
    EXPECT_EQ(Active.m_TargetUnion, 2);
    for (const FPellUnionInfo& E : List->m_UnionInfo)
        EXPECT_NE(E.m_RowFlags & PELLUNION_SIGNAL_DIRTY, 0u);
    EXPECT_NE(Active.m_RowFlags & PELLUNION_SIGNAL_DIRTY, 0u);
}

TEST_F(PellBattleSwitchTargetListTest, GivingUpALockUpAsksFirstAndTheAnswerDecides)
{
    // Each case runs one move twice over: a frame that raises the question, then a frame that
    // carries out the answer. The last two fields are the results expected from it.
    struct FCase
    {
        const char* Name;
        bool bWarning;
        bool bPromptsOff;
        // 0 is yes and 1 is no, as they are written into the dialog's result.
        int32 Answer; // -1: no dialog
        // Independent of the answer: a ticked box turns the warning off for later moves even when
        // the player says no to this one.
        bool bDontAskAgain;
        bool bMoved;
        bool bWarningAfter;
    };
    // The last two cases open no dialog, one because the warning is off and one because prompts
    // are off. Both count as yes, and the second leaves the warning setting as it was.
    const std::vector<FCase> Cases = {
        {"asked, yes", true, false, 0, false, true, true},
        {"asked, no", true, false, 1, false, false, true},
        {"asked, yes, do not ask again", true, false, 0, true, true, false},
        {"asked, no, do not ask again", true, false, 1, true, false, false},
        {"warning off", false, false, -1, false, true, false},
        {"early progress", true, true, -1, false, true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Every case opens the list anew, which puts the cursor back to 0. The fields below carry
        // over between cases as well and are therefore reset by hand.
        OpenWith({{3, 0}, {3, 1}, {3, 2}});
        Active.m_UnionId = 100;
        Active.m_TargetUnion = -1;
        Active.m_RowFlags = 0;
        // Kind 3 for the pair moved to, with signal kind 0 for the present one, is the combination
        // that needs an answer.
        Kinds = {{{100, 1}, 3}};
        B->GetSituationSignal()->SetSignalKind(0);
        Menu->SystemData.SetLockupBrakeWarningEnabled(C.bWarning);
        B->PromptFlags = C.bPromptsOff ? PELLBTLMENU_PROMPTS_OFF : 0;
        UPellConfirmDialogWindow* Dialog = B->GetConfirmDialog();
        ASSERT_NE(Dialog, nullptr);
        // The case before leaves the dialog hiding, and IsOpen is checked below, so it starts from
        // the unopened state each time.
        Dialog->SetState(PELLWINDOW_UNOPENED);

        // The move is not made in this frame. It is stored as pending with its direction, and the
        // bit for a previous move stays clear because the key was next.
        Frame({31}, 1.0f / 30.0f, {31});
        EXPECT_EQ(List->Cursor, 0) << "the cursor waits for the answer";
        EXPECT_NE(List->m_LockupConfirm & PELLSWITCH_CONFIRM_PENDING, 0u);
        EXPECT_EQ(List->m_LockupConfirm & PELLSWITCH_CONFIRM_PREV, 0u);
        // The sound 35 comes between the two others only when the dialog opens. The order is part
        // of what is compared.
        const std::vector<int32> Asked =
            C.Answer == -1 ? std::vector<int32>{60, 60} : std::vector<int32>{60, 35, 60};
        EXPECT_EQ(Played(), Asked);
        EXPECT_EQ(Dialog->IsOpen(), C.Answer != -1);
        if (C.Answer != -1)
        {
            // A second press while the question is open must neither move the cursor nor replace
            // the pending move.
            Frame({31}, 1.0f / 30.0f, {31});
            EXPECT_EQ(List->Cursor, 0) << "no answer yet: no keys";
            // Both bits are needed for the tick to count: the box has to be present and checked.
            if (C.bDontAskAgain)
                Dialog->Options |= PELLCONFIRM_CHECK_BOX | PELLCONFIRM_CHECKED;
            // Takes the place of the player's choice. The list picks the result up in the next
            // frame.
            Dialog->Result = C.Answer;
        }
        // The pending move is settled here, in all cases. Without a dialog this is the frame after
        // the key press, so even an unasked move is one frame late.
        Frame();
        EXPECT_EQ(List->m_LockupConfirm & PELLSWITCH_CONFIRM_PENDING, 0u);
        EXPECT_EQ(List->Cursor, C.bMoved ? 1 : 0);
        EXPECT_EQ(Active.m_TargetUnion, C.bMoved ? 1 : -1);
        // The marks depend on the move being made: after a no the lock-up stays as it was and its
        // signal need not be worked out again.
        EXPECT_EQ((Active.m_RowFlags & PELLUNION_SIGNAL_DIRTY) != 0, C.bMoved);
        EXPECT_EQ(Played(), C.bMoved ? std::vector<int32>{60} : std::vector<int32>{});
        if (C.Answer != -1)
        {
            EXPECT_EQ(Dialog->GetState(), PELLWINDOW_HIDING);
        }
        EXPECT_EQ(Menu->SystemData.IsLockupBrakeWarningEnabled(), C.bWarningAfter);
    }
}

TEST_F(PellBattleSwitchTargetListTest, APreviousMoveThatNeedsTheAnswerGoesBackOnYes)
{
    OpenWith({{3, 0}, {3, 1}, {3, 2}});
    Active.m_UnionId = 100;
    // Going back from entry 0 wraps to entry 2, so the pair that needs an answer is the one with
    // union 2.
    Kinds = {{{100, 2}, 1}};
    B->GetSituationSignal()->SetSignalKind(0);
    // With the warning off no dialog opens, but the move still passes through the pending state.
    // That is enough to see the stored direction.
    Menu->SystemData.SetLockupBrakeWarningEnabled(false);
    // Passed as a fresh press as well as a repeat, since a repeat alone would not wrap from the
    // first entry.
    Frame({30}, 1.0f / 30.0f, {30});
    EXPECT_NE(List->m_LockupConfirm & PELLSWITCH_CONFIRM_PREV, 0u);
    EXPECT_EQ(List->Cursor, 0);
    // The second frame carries out the stored move. Without the previous bit it would go forward
    // to entry 1.
    Frame();
    EXPECT_EQ(List->Cursor, 2) << "wrapped to the last entry";
    EXPECT_EQ(Active.m_TargetUnion, 2);
}

// ---------------------------------------------------------------------------
// Situations, slide and live values

TEST_F(PellBattleSwitchTargetListTest, SituationTenDropsTheStripAndOnlyEightBringsItBack)
{
    UPellWindow* Command = static_cast<UPellWindow*>(B->GetCommandWindow());
    ASSERT_NE(Command, nullptr);
    // Set to open by hand, so that the hiding and showing checked below can be put down to the
    // change of situation.
    Command->SetState(PELLWINDOW_OPEN);
    List->SetSituation(PELLBTLMENU_SITUATION_CONFIRM);
    EXPECT_FLOAT_EQ(List->DrawOffsetY, 100.0f);
    EXPECT_EQ(Command->GetState(), PELLWINDOW_HIDING);
    // The drop is undone by situation 8 and not by leaving 10, so an unrelated number such as 5
    // leaves both the offset and the hidden command window as they are.
    List->SetSituation(5);
    EXPECT_FLOAT_EQ(List->DrawOffsetY, 100.0f) << "leaving 10 for another number keeps the drop";
    EXPECT_EQ(Command->GetState(), PELLWINDOW_HIDING);
    List->SetSituation(PELLBTLMENU_SITUATION_CONFIRM);
    List->SetSituation(PELLBTLMENU_SITUATION_COMMAND);
    EXPECT_FLOAT_EQ(List->DrawOffsetY, 0.0f);
    EXPECT_EQ(Command->GetState(), PELLWINDOW_SHOWING);
    EXPECT_EQ(List->m_Situation, PELLBTLMENU_SITUATION_COMMAND);
}

TEST_F(PellBattleSwitchTargetListTest, TheCursorEntrySlidesHalfWayEachTickAndBackOutsideTheChoice)
{
    OpenWith({{3, 0}, {3, 1}});
    std::vector<float> Down, Up;
    for (int32 I = 0; I < 3; ++I)
    {
        // The cursor entry closes half of the distance to 16 in each tick: 0, 8, 12, 14. The other
        // entry's resting place is 0, so it does not move.
        Frame();
        Down.push_back(List->m_UnionInfo[0].m_SlideY);
        EXPECT_FLOAT_EQ(List->m_UnionInfo[1].m_SlideY, 0.0f);
    }
    EXPECT_EQ(Down, (std::vector<float>{8.0f, 12.0f, 14.0f}));
    // Starts from the full slide so that the way back has exact halves: 16, 8, 4, 2, 1. In
    // situation 5 even the cursor entry heads for 0.
    List->m_UnionInfo[0].m_SlideY = 16.0f;
    List->SetSituation(5);
    for (int32 I = 0; I < 4; ++I)
    {
        Frame(); // the halving is per tick, whatever the frame time
        Up.push_back(List->m_UnionInfo[0].m_SlideY);
    }
    EXPECT_EQ(Up, (std::vector<float>{8.0f, 4.0f, 2.0f, 1.0f}));
}

TEST_F(PellBattleSwitchTargetListTest, UpdatesCountWithinHalfASecondAndFollowOnlyListedUnions)
{
    OpenWith({{3, 0}, {0, 1}});
    // Written after opening, because SetUnion puts HP to 1000. Row 1 is changed too, although its
    // type 0 keeps it off the list, to show that an update does not add it.
    SetHp(0, 600, 1000);
    SetHp(1, 10, 20);
    B->BattleMenuUpdate(); // the script's per-update built-in
    // The reference stays usable through the frames below because updates change entries in place
    // and do not alter the vector.
    FPellUnionInfo& E = List->m_UnionInfo[0];
    EXPECT_EQ(E.m_Hp.GetValue(), 1000);
    // The update only sets where the counter is going, so the value is still 1000 before this
    // frame. Half of the 0.5 seconds covers half of the 400 to lose, giving 800, and the next
    // quarter second ends at 600.
    Frame({}, 0.25f);
    EXPECT_EQ(E.m_Hp.GetValue(), 800);
    Frame({}, 0.25f);
    EXPECT_EQ(E.m_Hp.GetValue(), 600);
    EXPECT_EQ(List->m_UnionInfo.size(), 1u) << "updates add no entry";
    Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, 0, offsetof(FUnionRow, km_sort_id), 7);
    Sheets.Poke<int32>(QuorPlanSheet::t_union_battle, 0, offsetof(FUnionRow, km_bad_status1), 4);
    // The new sort value is copied into the entry. Other fields such as the status bits follow in
    // the same pass, without a rebuild.
    List->UpdateUnionValues();
    EXPECT_EQ(E.m_SortId, 7);
    EXPECT_EQ(E.m_BadStatus1, 4u);
}

TEST_F(PellBattleSwitchTargetListTest, TheTargetWindowFollowsTheBattlesTargetOutsideTheCommandInput)
{
    OpenWith({{3, 0}, {3, 1}});
    UPellWindow* Target = static_cast<UPellWindow*>(B->GetTargetUnionWindow());
    ASSERT_NE(Target, nullptr);
    // This flag is set before the update, as the target window is expected to follow once the
    // active union is shown.
    B->StateFlags |= PELLBTLMENU_ACTIVE_UNION_SHOWN;
    Target->SetState(PELLWINDOW_HIDDEN);
    SetBattleTarget(1);
    // The target has changed from none to union 1, which is listed, so the hidden window starts to
    // show.
    List->UpdateUnionValues();
    EXPECT_EQ(List->m_ShownTargetUnion, 1);
    EXPECT_EQ(Target->GetState(), PELLWINDOW_SHOWING);
    SetBattleTarget(-1);
    List->UpdateUnionValues();
    EXPECT_EQ(List->m_ShownTargetUnion, -1);
    EXPECT_EQ(Target->GetState(), PELLWINDOW_HIDING);
    Target->SetState(PELLWINDOW_HIDDEN);
    // Union 5 has no row and no entry. The update then keeps the last shown target, here -1, and
    // does not bring the window up.
    SetBattleTarget(5);
    List->UpdateUnionValues();
    EXPECT_EQ(List->m_ShownTargetUnion, -1) << "no entry of the union: unchanged";
}

// ---------------------------------------------------------------------------
// Effects

TEST_F(PellBattleSwitchTargetListTest, MiniSituationsReplaceOrDropTheSignal)
{
    UParticleSystem* Icon = MakeTemplate(TEXT("MENU_1030_00_INTER"), "ui_test_situation_icon");
    // Two icons, so the kind 1 written below has one and the kind 9 lies past the end.
    B->m_SmallSitSigList = {Icon, Icon};
    // Rows: 0 icon 1, 1 no icon, 2 an icon past the list.
    for (auto [Row, Kind] : {std::pair{0, 1}, std::pair{1, 255}, std::pair{2, 9}})
        Sheets.Poke<uint8>(QuorPlanSheet::battle_lockup, Row, 3, uint8(Kind));
    OpenWith({{3, 0}});
    // Set after opening and before the frames below, which are the ones that work out the signals.
    B->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
    FPellUnionInfo& E = List->m_UnionInfo[0];
    struct FCase
    {
        const char* Name;
        int32 Mini;
        bool bSignal;
        bool bSame;
    };
    // The cases build on one another, since each starts from the signal the last one left. Answer
    // 0 makes a new component even when one is there, 1000 keeps it, and -1, kind 255 and a kind
    // past the list all drop it.
    const std::vector<FCase> Cases = {
        {"a signal", 0, true, false},  {"no change", 1000, true, true},    {"a new one", 0, true, false},
        {"kind 255", 1, false, false}, {"again", 0, true, false},          {"none", -1, false, false},
        {"again", 0, true, false},     {"past the list", 2, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Taken before the frame, so that a kept component can be told from one that was replaced.
        UParticleSystemComponent* Before = E.m_SituSgnl;
        Lockup().Mini[0] = C.Mini;
        // An entry is asked about only while this bit is set, and the frame clears it, so each
        // case has to set it again.
        E.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
        Frame();
        EXPECT_EQ(E.m_RowFlags & PELLUNION_SIGNAL_DIRTY, 0u);
        EXPECT_EQ(E.m_SituSgnl != nullptr, C.bSignal);
        if (C.bSignal)
        {
            EXPECT_EQ(E.m_SituSgnl == Before, C.bSame);
        }
    }
    E.m_RowFlags &= ~PELLUNION_SIGNAL_DIRTY;
    // The earlier cases filled the log. Emptied here, it shows whether the next frame asks for an
    // entry that is not marked.
    Lockup().MiniAsked.clear();
    Frame();
    EXPECT_TRUE(Lockup().MiniAsked.empty()) << "only marked entries ask";
}

TEST_F(PellBattleSwitchTargetListTest, FumbleReplacesBothEffectsOfItsUnionOnly)
{
    // Made large enough for the two slots that fumble uses, 3 and 5. The others stay null.
    B->m_MiscSgnlList.resize(7);
    B->m_MiscSgnlList[3] = MakeTemplate(TEXT("MENU_1030_01_JA"), "ui_btl_union_status_004");
    B->m_MiscSgnlList[5] = MakeTemplate(TEXT("MENU_1030_01_JA"), "ui_btl_union_status_104");
    OpenWith({{3, 0}, {3, 1}});
    // The request goes through the menu and reaches the entry by union id, so the two templates
    // can be checked in the order the entry keeps them.
    B->RequestFumbleSignal(1); // the script's fumble built-in
    FPellUnionInfo* E = List->FindEntry(1);
    ASSERT_NE(E, nullptr);
    UParticleSystemComponent* First = E->m_Fumble[0];
    ASSERT_NE(First, nullptr);
    ASSERT_NE(E->m_Fumble[1], nullptr);
    EXPECT_EQ(First->Template, B->m_MiscSgnlList[3]);
    EXPECT_EQ(E->m_Fumble[1]->Template, B->m_MiscSgnlList[5]);
    // A second start while the effects are running puts new components in place of the old ones
    // instead of keeping both.
    List->StartFumble(1);
    EXPECT_NE(E->m_Fumble[0], First) << "replaced";
    // No entry has this id, so the call does nothing, and union 0 stays without effects
    // throughout.
    List->StartFumble(7);
    EXPECT_EQ(List->FindEntry(0)->m_Fumble[0], nullptr);
}

TEST_F(PellBattleSwitchTargetListTest, TheSecondStatusListCyclesOnlyWithTwoOrMoreEffects)
{
    UParticleSystem* Status = MakeTemplate(TEXT("MENU_1030_00_INTER"), "ui_test_status");
    OpenWith({{3, 0}, {3, 1}});
    FPellUnionInfo& One = List->m_UnionInfo[0];
    FPellUnionInfo& Two = List->m_UnionInfo[1];
    // One effect has nothing to switch to, so its index stays at 0. With two, the index runs 1, 0,
    // 1 over three frames.
    One.m_StatSgnl2 = {PellBattle_CreateScreenEffect(Status)};
    Two.m_StatSgnl2 = {PellBattle_CreateScreenEffect(Status), PellBattle_CreateScreenEffect(Status)};
    std::vector<int32> Indices;
    for (int32 I = 0; I < 3; ++I)
    {
        Frame();
        Indices.push_back(Two.m_StatSgnl2Index);
        EXPECT_EQ(One.m_StatSgnl2Index, 0);
    }
    EXPECT_EQ(Indices, (std::vector<int32>{1, 0, 1})) << "an interval of 0 switches every frame";
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(PellBattleSwitchTargetListTest, TheBarStartsAfterTheEmptyColumns)
{
    struct FCase
    {
        int32 Entries;
        int32 Situation;
        bool bBar;
        // Worked through with a panel 800 wide: 2 entries leave 800 x 0.125 x 6 = 600 empty and 5
        // leave 300. For 10 entries the formula gives -200, which is held at 0.
        float Empty; // s = P x 0.125 x (8 - n), never below 0
    };
    // A single entry draws no bar, and neither does situation 10, however many entries there are.
    const std::vector<FCase> Cases = {
        {1, 8, false, 0.0f},  {2, 8, true, 600.0f}, {5, 8, true, 300.0f},
        {2, 10, false, 0.0f}, {10, 8, true, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Entries);
        OpenWith(std::vector<FUnionSpec>(size_t(C.Entries), FUnionSpec{3, 0}));
        // Written directly, because SetSituation would also shift the strip down by 100 for
        // situation 10 and touch the command window.
        List->m_Situation = C.Situation;
        const auto Tiles = DrawnTiles();
        const float BarX = C.Empty;
        // The bar reaches from the end of the empty columns to the panel's right edge. With 2
        // entries it starts at 600 and is 200 wide.
        const FDrawnGlyph* Bar = FindTile(Tiles, BarX, 100.0f, 800.0f - C.Empty, 20.0f);
        EXPECT_EQ(Bar != nullptr, C.bBar);
        if (!C.bBar)
            continue;
        // The caps overlap the bar by 10. With the bar starting at 600 the left cap covers 580 to
        // 610, and the right one covers 790 to 820 whatever the count.
        EXPECT_NE(FindTile(Tiles, BarX - 30.0f + 10.0f, 100.0f, 30.0f, 20.0f), nullptr) << "left cap";
        EXPECT_NE(FindTile(Tiles, 790.0f, 100.0f, 30.0f, 20.0f), nullptr) << "right cap";
        // The label pieces around the visible bar's centre: span 40 + 60 - 110.
        const float Centre = BarX + (800.0f - C.Empty) * 0.5f;
        // The gap of 10 between the two labels is centred on the bar, not the pair as a whole.
        // With 2 entries the centre is 700, so label 149 covers 655 to 695 and label 148 covers
        // 705 to 765.
        EXPECT_NE(FindTile(Tiles, Centre + 5.0f, 60.0f, 60.0f, 10.0f), nullptr) << "label 148";
        EXPECT_NE(FindTile(Tiles, Centre - 5.0f - 40.0f, 60.0f, 40.0f, 10.0f), nullptr) << "label 149";
    }
}

TEST_F(PellBattleSwitchTargetListTest, EntriesFillTheLastColumnsAndExtraOnesAreNotDrawn)
{
    for (int32 N : {1, 3, 10})
    {
        SCOPED_TRACE(N);
        OpenWith(std::vector<FUnionSpec>(size_t(N), FUnionSpec{3, 0}));
        const auto Tiles = DrawnTiles();
        int32 Plates = 0;
        // Looks for the type plate of a card, a 20 x 20 tile at (40, 5), in each of the eight
        // columns. With 3 entries it may appear in columns 5, 6 and 7 alone.
        for (int32 Column = 0; Column < 8; ++Column)
            if (FindTile(Tiles, 100.0f * float(Column) + 40.0f, 5.0f, 20.0f, 20.0f))
            {
                ++Plates;
                EXPECT_GE(Column, 8 - N);
            }
        // Ten entries stay in the list, but there are eight columns to draw them in.
        EXPECT_EQ(Plates, std::min(N, 8));
    }
}

TEST_F(PellBattleSwitchTargetListTest, GaugesFillFromTheRightEdge)
{
    struct FCase
    {
        int32 Type;
        int32 Hp;
        int32 HpMax;
        float Width; // 0: none drawn
    };
    // Types 3 and 6 show HP as a share of 80, so 500 of 1000 is 40 wide. Types 4 and 5 draw the
    // full width whatever their HP. A maximum of 0 with type 3 draws no gauge rather than dividing
    // by it.
    const std::vector<FCase> Cases = {{3, 500, 1000, 40.0f},
                                      {6, 1000, 1000, 80.0f},
                                      {3, 0, 0, 0.0f},
                                      {4, 10, 1000, 80.0f},
                                      {5, 0, 0, 80.0f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Type);
        // OpenWith is not used here because HP has to be set between the rows and the opening. The
        // rebuild then takes the values at once, with no counting to wait for.
        SetUnions({{C.Type, 0}});
        SetHp(0, C.Hp, C.HpMax);
        List->CreatePanels();
        UntilOpen(List);
        const auto Tiles = DrawnTiles();
        // Column 7, the gauge at (10, 50) of the card, 80 x 8.
        const float Right = 700.0f + 10.0f + 80.0f;
        // The right edge is fixed at 790 and the left edge moves: a gauge of 40 starts at 750.
        EXPECT_EQ(FindTile(Tiles, Right - C.Width, 50.0f, C.Width, 8.0f) != nullptr, C.Width > 0.0f);
        for (const FDrawnGlyph& T : Tiles)
        {
            if (C.Width == 0.0f)
            {
                // For a width of 0 the search above proves little, so any tile in the gauge's row
                // and of its height is ruled out here, whatever its width.
                EXPECT_FALSE(std::abs(T.Y - List->Y - 50.0f) < 0.01f && std::abs(T.H - 8.0f) < 0.01f)
                    << "no gauge";
            }
        }
    }
}

TEST_F(PellBattleSwitchTargetListTest, UnitsUseTheLastColumnsAndPartnersWithoutARowAreSkipped)
{
    FPellUnionInfo Partner;
    Partner.m_UnionId = 4;
    Partner.m_SortId = 2;
    // Answers for union 4 alone, so the partner ids below cover the three outcomes: 4 has an
    // entry, -1 is an empty slot and 6 is an id without an entry.
    PellBattleSwitchTargetList_GetLinks().PlayerEntry = [&](int32 Union)
    { return Union == 4 ? &Partner : nullptr; };
    Lockup().Partners[0] = {4, -1, 6};
    // Three of five units leave the first two columns empty, so they are drawn at 732, 748 and
    // 764.
    OpenWith({{3, 0, true, {1, 2, 3}}});
    const auto Tiles = DrawnTiles();
    // Card in column 7 at x 700; units of 16 at (0, 85); partners of 20 at (0, 70).
    for (int32 Column = 0; Column < 5; ++Column)
        EXPECT_EQ(FindTile(Tiles, 700.0f + 16.0f * float(Column), 85.0f, 16.0f, 8.0f) != nullptr, Column >= 2)
            << Column;
    // Partners keep the column of their slot and are not moved up or to the right: slot 0 is at
    // 700 and slot 2 would be at 740.
    EXPECT_NE(FindTile(Tiles, 700.0f, 70.0f, 20.0f, 10.0f), nullptr) << "partner 0";
    EXPECT_EQ(FindTile(Tiles, 740.0f, 70.0f, 20.0f, 10.0f), nullptr) << "partner 2 has no row";
}

TEST_F(PellBattleSwitchTargetListTest, CloseReleasesEverythingTheListMade)
{
    OpenWith({{3, 0, true, {1}}, {3, 1}});
    UMaterialInstanceConstant* Plate = List->m_UnionInfo[0].m_BPMatIns;
    ASSERT_NE(Plate, nullptr);
    List->Close();
    // Closing takes time, since the list plays its end layer first. The limit of 200 ticks, about
    // 6.7 seconds, keeps a list that does not finish from hanging the test.
    for (int32 I = 0; I < 200 && List->GetState() != PELLWINDOW_CLOSED; ++I)
        List->Tick(1.0f / 30.0f);
    // The list must hold no entries, letters, cursor or scene after closing. Forgetting the
    // letters here means that a later opening starts again at A.
    EXPECT_TRUE(List->m_UnionInfo.empty());
    EXPECT_TRUE(List->m_LetterPairs.empty());
    EXPECT_EQ(List->m_Cursor, nullptr);
    EXPECT_EQ(List->UIScene, nullptr);
}
} // namespace

// ---------------------------------------------------------------------------
// The strip drawn headless by the OpenGL backend at half the layout's size:
// two cards of the strip's test scene in flat colours, the second under the
// cursor in the command choice, half its HP shown.

#include "Platform/Engine/Canvas.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <filesystem>

namespace
{
// Draws the same strip into a real image. It has no battle menu: the window is made directly by
// the window manager, and the one link set is LockupTarget.
class PellBattleSwitchTargetListImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleSwitchTargetList, UMaterial>();
        StartManagers();
    }
    void TearDown() override
    {
        // The link table is shared by the program, so what this test put there is removed before
        // the managers go.
        PellBattleSwitchTargetList_GetLinks() = {};
        FPellBattleImageTest::TearDown();
    }

    // A texture of 8 x 8 texels of one colour.
    static UTexture2D* Flat(FColor C) { return FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), C); }
};

TEST_F(PellBattleSwitchTargetListImageTest, TwoCardsWithTheBarAndAHalfGauge)
{
    FImageTestContext Context(640, 360);
    // The drawing needs an OpenGL context, so this stands before any scene work.
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UPackage* Package = CreatePackage(TEXT("U2_SWITCH_TEST"));
    auto* Parent = ConstructObject<UMaterial>(UMaterial::StaticClass(), Package, FName(TEXT("m_plate")));
    for (const TCHAR* Name : {TEXT("mi_front"), TEXT("mi_back"), TEXT("mi_glow"), TEXT("mi_face"),
                              TEXT("mi_gauge"), TEXT("mi_dot")})
        ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(), Package,
                                                   FName(Name))
            ->SetParent(Parent);
    const std::pair<const TCHAR*, FColor> Textures[] = {
        {TEXT("tx_type"), FColor(230, 70, 60, 255)},   {TEXT("tx_partner"), FColor(80, 160, 255, 255)},
        {TEXT("tx_unit"), FColor(240, 200, 170, 255)}, {TEXT("tx_none"), FColor(0, 0, 0, 0)},
        {TEXT("tx_bar"), FColor(60, 90, 150, 200)},    {TEXT("tx_digits"), FColor(255, 255, 255, 255)}};
    // Each kind of tile gets its own colour so that the parts can be told apart in the picture.
    // The texture under the cursor point is fully clear and leaves no mark.
    for (const auto& [Name, C] : Textures)
        FillFlat(ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(Name)), C);
    TArray<UUIScene*> Scenes;
    FString Error;
    ASSERT_TRUE(
        UUIScene::ImportScenesText(FString::FromUtf8(GStripScene), TEXT("U2_SWITCH_TEST"), Scenes, Error))
        << Error.ToUtf8();
    UUIScene* Scene = GetUISceneClient()->OpenScene(Scenes[0], nullptr);
    ASSERT_NE(Scene, nullptr);
    // The material images in flat colours, so that what the list places shows.
    for (auto [Id, C] : {std::pair{154, FColor(20, 30, 60, 220)}, std::pair{3, FColor(40, 60, 110, 160)},
                         std::pair{1, FColor(255, 230, 120, 90)}, std::pair{155, FColor(240, 200, 170, 255)},
                         std::pair{157, FColor(90, 220, 90, 255)}, std::pair{17, FColor(220, 220, 90, 255)},
                         std::pair{268, FColor(255, 255, 255, 255)}})
    {
        // The widgets are looked up by the numbers in the scene text, and their material images
        // are swapped for flat textures before the list is opened on the scene.
        auto* Image = Cast<UPellUIImage>(PellUI_FindChildWidget(Scene, Id));
        ASSERT_NE(Image, nullptr) << Id;
        Image->GetImageComponent()->SetImage(Flat(C));
    }

    using FUnionRow = FQuorPlanDatat_union_battleSt;
    const int32 Sheet = QuorPlanSheet::t_union_battle;
    Sheets.SetRows(Sheet, int32(sizeof(FUnionRow)), 2);
    Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FQuorPlanDatat_unit_battleSt)), 8);
    for (int32 R = 0; R < 2; ++R)
    {
        Sheets.Poke<uint8>(Sheet, R, offsetof(FUnionRow, km_is_enable_menu), 1);
        // Both rows have 500 of 1000 HP, but type 4 draws a full gauge. The half gauge therefore
        // shows on the second card alone.
        Sheets.Poke<int16>(Sheet, R, offsetof(FUnionRow, km_union_type), int16(R == 0 ? 4 : 3));
        Sheets.Poke<int16>(Sheet, R, offsetof(FUnionRow, km_sort_id), int16(R));
        // Row 0 gets units 0 and 1, row 1 gets 0, 1 and 2, so the two cards differ in how far
        // their unit rows reach to the left.
        for (int32 K = 0; K < 5; ++K)
            Sheets.Poke<int16>(Sheet, R, int32(offsetof(FUnionRow, km_unit_id0)) + 2 * K,
                               int16(K < 2 + R ? K : -1));
        Sheets.Poke<int32>(Sheet, R, offsetof(FUnionRow, km_hp_now), 500);
        Sheets.Poke<int32>(Sheet, R, offsetof(FUnionRow, km_hp_max), 1000);
    }
    PellBattleSwitchTargetList_GetLinks().LockupTarget = [](int32, int32) { return -1; };

    auto* List = Windows->FindWindow<UPellBattleSwitchTargetList>(
        Windows->CreateWindow<UPellBattleSwitchTargetList>());
    ASSERT_NE(List, nullptr);
    List->UIScene = Scene;
    // The same swap as in the first fixture: old widgets out, then the three layers bound by their
    // ids, all before the panels are created.
    List->ChildWidgets.clear();
    List->BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(List->FindChildWidget(166)));
    List->BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(List->FindChildWidget(143)));
    List->BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(List->FindChildWidget(165)));
    List->CreatePanels();
    List->SetSituation(PELLBTLMENU_SITUATION_COMMAND);
    // Set after CreatePanels, because building the list places the cursor itself.
    List->Cursor = 1;
    // 60 ticks are 2 seconds, longer than the 1 second the opening layer takes, and enough for the
    // halving slide of the cursor card to come to rest close to 16.
    for (int32 I = 0; I < 60; ++I)
        List->Tick(1.0f / 30.0f);
    ASSERT_EQ(List->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(List->m_UnionInfo.size(), 2u);
    PellBattle_ShootWindows(Context, 640, 360, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f), {List},
                            "BattleSwitchTargetListTwoCards.png");
}
} // namespace
