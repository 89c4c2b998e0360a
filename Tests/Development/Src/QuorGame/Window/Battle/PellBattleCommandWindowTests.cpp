// The battle command window and its confirm dialog over the battle menu's
// real union lists: union rows, command list rows and battle_command rows
// laid out as the generated records lay them, a small scene 60 of their
// widgets in memory, the lock-up kinds of pairs answered by a situation
// signal of the test, and the battle logic's calls recorded.
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleStatusTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleSceneTextKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// The battle logic's side of the input, recorded; the marker goes into the
// main work as the battle logic writes it.
int32 Script_BattleMenu_SetUnionMarker(int32 Union, int32 Target)
{
    // The found row is read-only to its callers, so the const is cast away to write into the sheet
    // itself. Without a row the write is skipped, but the call is still recorded. Bytes 52 and 56
    // take the union and the target; the lock overlay test writes byte 52 directly to mark a
    // union.
    if (auto* Row = const_cast<uint8*>(PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, 60)))
    {
        std::memcpy(Row + 52, &Union, 4);
        std::memcpy(Row + 56, &Target, 4);
    }
    return BattleStandIn("Script_BattleMenu_SetUnionMarker", -1, Union, Target);
}
// The number in the override matches the parameters of the function above it: 2 here, 3 for the
// command call and 0 for those without arguments. Change both together.
BATTLE_FUNCTION_OVERRIDE(Script_BattleMenu_SetUnionMarker, 2)
int32 Script_BattleMenu_SetTarget_and_Command(int32 ListRow, int32 Target, int32 Command)
{
    return BattleStandIn("Script_BattleMenu_SetTarget_and_Command", -1, ListRow, Target, Command);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleMenu_SetTarget_and_Command, 3)
int32 Script_BattleMain_BattleMainMenu_EndCallback()
{
    return BattleStandIn("Script_BattleMain_BattleMainMenu_EndCallback", -1);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleMain_BattleMainMenu_EndCallback, 0)
int32 BattleMain_SpeedCtrl_SetHiSpeed()
{
    return BattleStandIn("BattleMain_SpeedCtrl_SetHiSpeed", 0);
}
BATTLE_FUNCTION_OVERRIDE(BattleMain_SpeedCtrl_SetHiSpeed, 0)
int32 BattleMain_SpeedCtrl_SetNormalSpeed()
{
    return BattleStandIn("BattleMain_SpeedCtrl_SetNormalSpeed", 0);
}
BATTLE_FUNCTION_OVERRIDE(BattleMain_SpeedCtrl_SetNormalSpeed, 0)

// The lock-up kind of each union pair a test sets; -1 for the rest.
std::map<std::pair<int32, int32>, int32>& Kinds()
{
    // A static inside the function gives the signal class and the fixtures one shared map. It
    // lives until the program ends, so entries set by one test would reach the next if SetUp and
    // TearDown did not clear it.
    static std::map<std::pair<int32, int32>, int32> Map;
    return Map;
}
} // namespace

// A situation signal whose pairs' kinds the test gives.
class UPellTestCommandSignal : public UPellBattleSituationSignal
{
    DECLARE_CLASS(UPellTestCommandSignal, UPellBattleSituationSignal, CLASS_Transient, QuorGame)

public:
    int32 SetUnionSignal(int32 A, int32 B, bool bQueryOnly) override
    {
        // The key is an ordered pair, the marked union first: an entry for {0, 8} does not answer
        // a question about {8, 0}. A pair that is not in the map gives -1, and kind 0 is the one
        // the tests use for a lock-up.
        const auto Found = Kinds().find({A, B});
        m_BigKind = Found == Kinds().end() ? -1 : Found->second;
        if (!bQueryOnly)
            ++Started;
        return m_BigKind;
    }
    int32 Started = 0;
};
IMPLEMENT_CLASS(UPellTestCommandSignal)

namespace
{
// CommandScene places the panels with these numbers, and the list's five cells of 40 fill the
// panel's height of 200. The frame test counts on that height when it expects 120 for three rows.
constexpr float PanelX = 100.0f, PanelY = 300.0f, CellHeight = 40.0f;

std::string Image(int32 Id, const char* Kind, float X, float Y, float W, float H)
{
    // The package name is the one MakeScene fills with textures and materials. An image added to
    // the scene with a new id also needs that id in one of MakeScene's two lists, under "tx" or
    // "mi" as its kind says.
    return PellSceneText::Image("TEST_CMDWIN_INTER", Id, Kind, X, Y, W, H);
}
using PellSceneText::Widget;
std::string Panel(const char* Name, int32 Id, float X, float Y, float W, float H, const std::string& Children)
{
    return PellSceneText::Panel(Name, Id, X, Y, W, H, 2, 0.1f, Children);
}
// Panel 62 at (100, 300), 300 x 200; list 67 of five cells 40 high at (10, 0).
std::string CommandScene()
{
    // The children of one list cell, placed relative to the cell. The cell's own images are 36
    // high within a cell height of 40.
    const std::string Cell = Image(70, "tx", 0, 0, 280, 36) + Image(7, "mi", 0, 0, 280, 36) +
                             Widget("PellUITextBox", 72, 40, 8, 150, 20) + Image(20, "mi", 250, 4, 24, 24) +
                             Image(73, "tx", 4, 4, 28, 28) + Image(74, "tx", 2, 2, 32, 32) +
                             Widget("PellUIText", 295, 200, 8, 40, 20) +
                             Widget("PellUIBitmapFont", 71, 200, 8, 40, 20) +
                             Image(209, "tx", 240, 2, 30, 30) + Image(14, "mi", 240, 2, 30, 30) +
                             Widget("PellUIBitmapFont", 210, 245, 8, 20, 20) + Image(68, "tx", 0, 18, 4, 4);
    const std::string Main =
        Image(64, "tx", 0, 0, 300, 200) + Image(66, "tx", 0, 0, 300, 30) + Image(65, "tx", 0, 0, 300, 30) +
        PellSceneText::List(67, 10, 0, 280, CellHeight, 5, 1, Cell) +
        Image(76, "tx", 0, -40, 40, 40) + Image(75, "tx", 260, -40, 40, 40);
    // The effect widget's place, size and scale are checked by the dialog effect test: at (100,
    // 20) and 80 x 60, its centre lies at (140, 50) within the panel, and its scale is 2.
    const std::string Confirm = Widget("PellUIVFX", 10, 100, 20, 80, 60, " m_Scale=2.000000\n") +
                                Widget("PellUIText", 32, 20, 80, 240, 30);
    return "Begin Object Class=PellUIScene Name=test_command_window\n" +
           Panel("cmd_start", 78, PanelX, PanelY, 300, 200, "") +
           Panel("cmd", 62, PanelX, PanelY, 300, 200, Main) +
           Panel("cmd_end", 77, PanelX, PanelY, 300, 200, "") +
           Panel("confirm_start", 4, 500, 200, 280, 120, "") +
           Panel("confirm", 3, 500, 200, 280, 120, Confirm) +
           Panel("confirm_end", 5, 500, 200, 280, 120, "") + "End Object\n";
}

// One slot of a target block.
struct FSlot
{
    // -1 stands for an empty slot, so a default FSlot is what SetListRows writes where a test
    // gives fewer than five.
    int32 Command = -1;
    int32 Value = -1;
    int32 Union = -1; // the union the command concerns; -1: the block's target
};
// One target block.
struct FBlock
{
    int32 Target = -1;
    std::vector<FSlot> Slots;
};
// One battle_command row.
struct FCommand
{
    int32 Icon = 0;
    bool bBreaks = false;
    bool bDisabled = false;
    bool bAll = false;
};

using FUnionRow = FQuorPlanDatat_union_battleSt;
using FUnitRow = FQuorPlanDatat_unit_battleSt;
using FListRow = FQuorPlanDatat_battle_menu_command_listSt;

void SetCommandRow(FPlanDataBuilder& Sheets, int32 C, const FCommand& Spec)
{
    // Every field is written on each call, so what a spec leaves out goes back to its default.
    // Command 1 starts with icon kind 1, and SetCommandRow with only bDisabled set turns that into
    // kind 0. The row must already exist in the sheet.
    const int32 Sheet = QuorPlanSheet::battle_command;
    Sheets.Poke<int16>(Sheet, C, 0, int16(C));
    Sheets.Poke<int16>(Sheet, C, 2, int16(C));
    Sheets.Poke<uint16>(Sheet, C, 4, uint16(Spec.Icon));
    Sheets.Poke<uint8>(Sheet, C, 8, Spec.bBreaks ? 1 : 0);
    Sheets.Poke<uint8>(Sheet, C, 14, Spec.bDisabled ? 1 : 0);
    Sheets.Poke<uint8>(Sheet, C, 15, Spec.bAll ? 1 : 0);
}
// Union Id: its type, sort id and default target.
void SetUnionRow(FPlanDataBuilder& Sheets, int32 Id, int32 Type, int32 Sort, int32 Default)
{
    const int32 Sheet = QuorPlanSheet::t_union_battle;
    // Setting this flag is what makes the union one that can be commanded; a test clears it again
    // to get a battle with nothing to command.
    Sheets.Poke<uint8>(Sheet, Id, offsetof(FUnionRow, km_is_enable_menu), 1);
    Sheets.Poke<int16>(Sheet, Id, offsetof(FUnionRow, km_union_type), int16(Type));
    Sheets.Poke<int16>(Sheet, Id, offsetof(FUnionRow, km_sort_id), int16(Sort));
    Sheets.Poke<int16>(Sheet, Id, offsetof(FUnionRow, km_target_union_id_default), int16(Default));
    // The five unit ids lie one after the other as 16-bit values, so id K is 2 * K bytes past the
    // first. All are set to -1, which leaves the union without units.
    for (int32 K = 0; K < 5; ++K)
        Sheets.Poke<int16>(Sheet, Id, int32(offsetof(FUnionRow, km_unit_id0)) + 2 * K, -1);
    Sheets.Poke<int32>(Sheet, Id, offsetof(FUnionRow, km_hp_now), 100);
    Sheets.Poke<int32>(Sheet, Id, offsetof(FUnionRow, km_hp_max), 100);
}
// Command list rows, each {union, blocks}.
void SetListRows(FPlanDataBuilder& Sheets, const std::vector<std::pair<int32, std::vector<FBlock>>>& Rows)
{
    const int32 Sheet = QuorPlanSheet::t_battle_menu_command_list;
    // The sheet gets exactly as many rows as the test gives, so a shorter list leaves no rows over
    // from an earlier one.
    Sheets.SetRows(Sheet, int32(sizeof(FListRow)), int32(Rows.size()));
    for (int32 R = 0; R < int32(Rows.size()); ++R)
    {
        Sheets.Poke<int32>(Sheet, R, 0, Rows[size_t(R)].first);
        for (int32 K = 0; K < 8; ++K)
        {
            // The eight blocks lie 384 bytes apart: block 0 starts at km_record_0, block 1 at 384
            // and block 2 at 768 bytes past it.
            const int32 At = int32(offsetof(FListRow, km_record_0)) + 384 * K;
            // Blocks the test does not give are written as well, with target -1 and empty slots,
            // so that they match no target union.
            const FBlock Block =
                K < int32(Rows[size_t(R)].second.size()) ? Rows[size_t(R)].second[size_t(K)] : FBlock{};
            Sheets.Poke<int32>(Sheet, R, At, Block.Target);
            for (int32 I = 0; I < 5; ++I)
            {
                const FSlot S = I < int32(Block.Slots.size()) ? Block.Slots[size_t(I)] : FSlot{};
                // Within a block the target comes first, then five commands from byte 4, five
                // values from byte 24 and five unions from byte 44. Slot 2, for example, has its
                // command at 12, its value at 32 and its union at 52.
                Sheets.Poke<int32>(Sheet, R, At + 4 + 4 * I, S.Command);
                Sheets.Poke<int32>(Sheet, R, At + 24 + 4 * I, S.Value);
                // A slot that names no union is written with the block's own target, so a command
                // counts as being for another union only when the test says so.
                Sheets.Poke<int32>(Sheet, R, At + 44 + 4 * I, S.Union == -1 ? Block.Target : S.Union);
            }
        }
    }
}
// The commands' word and message rows (C<n>, H<n>) and battle_command rows 0..9, icon kind n % 3.
void SetCommandSheets(FPlanDataBuilder& Sheets)
{
    Sheets.SetRows(QuorPlanSheet::battle_command, int32(sizeof(FQuorPlanDatabattle_commandSt)), 10);
    Sheets.SetRows(QuorPlanSheet::word_battle_command, 4, 10);
    Sheets.SetRows(QuorPlanSheet::msg_battle_command, 4, 10);
    for (int32 C = 0; C < 10; ++C)
    {
        Sheets.Poke<int32>(QuorPlanSheet::word_battle_command, C, 0,
                           Sheets.AddString("C" + std::to_string(C)));
        Sheets.Poke<int32>(QuorPlanSheet::msg_battle_command, C, 0,
                           Sheets.AddString("H" + std::to_string(C)));
        // The remainder spreads the ten commands over three icon kinds: commands 1 and 4 get kind
        // 1, command 3 gets kind 0 and command 5 gets kind 2. Tests that compare icons rely on
        // this unless they set the row again.
        SetCommandRow(Sheets, C, {.Icon = C % 3});
    }
}
// icon_btl_command: kinds 0, 1, 1 (the last of a kind counts), 2; their
// textures in MENU_1030_00_INTER, made when missing.
void MakeIconTable()
{
    UPellMenuData* Table = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("icon_btl_command")));
    const std::pair<int32, const TCHAR*> Rows[] = {
        {0, TEXT("tx_icon_a")}, {1, TEXT("tx_icon_b")}, {1, TEXT("tx_icon_c")}, {2, TEXT("tx_icon_d")}};
    int32 R = 0;
    for (const auto& [Kind, Name] : Rows)
    {
        // Column 0 holds the row's number, column 1 the icon kind and column 3 the texture's name.
        // Kind 1 stands in rows 1 and 2, so a lookup that lets the last row win must give
        // tx_icon_c.
        Table->SetCell(R, 0, FString::Printf(TEXT("%d"), R));
        Table->SetCell(R, 1, FString::Printf(TEXT("%d"), Kind));
        Table->SetCell(R, 3, Name);
        ++R;
        // The package can still hold the texture from an earlier call, so a second one of the same
        // name is made only when none is found.
        if (!FindObject<UTexture2D>(CreatePackage(TEXT("MENU_1030_00_INTER")), Name))
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_1030_00_INTER")),
                                        FName(Name));
    }
}

class PellBattleCommandWindowTest : public FPellBattleStatusTest
{
protected:
    void SetUp() override
    {
        UPellBattleMenu::StaticClass();
        UPellBattleCommandWindow::StaticClass();
        UPellBattleCommandConfirmDialog::StaticClass();
        UPellTestCommandSignal::StaticClass();
        UPellSystemMessageWindow::StaticClass();
        FPellBattleStatusTest::SetUp();
        UObject::StaticInitClasses();
        // GIsGame is global to the program. Its former value is kept here and put back in
        // TearDown, so other tests see it as it was.
        SavedIsGame = GIsGame;
        GIsGame = true;
        Kinds().clear();
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FQuorPlanDatat_battle_mainworkSt)), 1);
        // Twelve rows allow union ids 0 to 11. Only those passed to SetUnion are enabled, so union
        // 11 has a row without being listed, which the test of commands for other unions needs.
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 12);
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), 80);
        for (int32 Unit = 0; Unit < 80; ++Unit)
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, Unit, offsetof(FUnitRow, km_id_pc), -1);
        // The list starts without rows; a test fills it through Battle or SetList before it opens
        // the input.
        Sheets.SetRows(QuorPlanSheet::t_battle_menu_command_list, int32(sizeof(FListRow)), 0);
        SetCommandSheets(Sheets);
        MakeIconTable();
        MakeScene();

        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        // The test's signal in place of the menu's.
        Windows->DestroyWindow(B->Ids.SituationSignal);
        B->Ids.SituationSignal = Windows->CreateWindow<UPellTestCommandSignal>();
        Signal = Cast<UPellTestCommandSignal>(B->GetSituationSignal());
        ASSERT_NE(Signal, nullptr);
        Command = B->GetCommandWindow();
        ASSERT_NE(Command, nullptr);
        // The window is moved to the small test scene, and the widgets it had gathered are
        // dropped, so that none from its former scene remain.
        Command->UIScene = Scene;
        Command->ChildWidgets.clear();
        Unions = B->GetUnionStatusList();
        Targets = B->GetSwitchTargetList();
        // Both tutorials seen, unless a test says otherwise.
        Menu->m_TutorialFlags = PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP;
        Menu->SystemData.SetLockupBrakeWarningEnabled(true);
        Played();
    }
    void TearDown() override
    {
        // The battle menu is released while GIsGame is still true and before the base class takes
        // down what the menu stands on. The window pointers kept by the fixture must not be used
        // after this.
        Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        Kinds().clear();
        FPellBattleStatusTest::TearDown();
    }

    void MakeScene()
    {
        UPackage* Package = CreatePackage(TEXT("TEST_CMDWIN_INTER"));
        auto* Parent = ConstructObject<UMaterial>(UMaterial::StaticClass(), Package, FName(TEXT("m_parent")));
        for (int32 Id : {7, 20, 14})
        {
            const FString Name = FString::Printf(TEXT("mi_%d"), Id);
            // Objects from an earlier test can still be in the package, so each one is looked for
            // before it is made.
            if (!FindObject<UMaterialInstanceConstant>(Package, Name))
                ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(), Package,
                                                           FName(*Name))
                    ->SetParent(Parent);
        }
        for (int32 Id : {70, 73, 74, 209, 64, 66, 65, 76, 75, 68})
        {
            const FString Name = FString::Printf(TEXT("tx_%d"), Id);
            auto* Texture = FindObject<UTexture2D>(Package, Name);
            if (!Texture)
                Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(*Name));
            // Each texture is filled anew on every run: 8 x 8 pixels of 4 bytes, 256 bytes in all,
            // each 255.
            Texture->Init(8, 8, TArray<uint8>(8 * 8 * 4, 255), false);
            Texture->UpdateResource();
        }
        TArray<UUIScene*> Scenes;
        FString Error;
        ASSERT_TRUE(
            UUIScene::ImportScenesText(FString::FromUtf8(CommandScene()), TEXT("TEST_CMDWIN"), Scenes, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Scenes.size(), 1u);
        UUISceneClient* Client = GetUISceneClient();
        ASSERT_NE(Client, nullptr);
        // OpenScene's return value is kept, not the imported Scenes[0]; the command window and the
        // dialog test must both use this opened one.
        Scene = Client->OpenScene(Scenes[0], nullptr);
        ASSERT_NE(Scene, nullptr);
    }

    void SetCommand(int32 C, const FCommand& Spec) { SetCommandRow(Sheets, C, Spec); }
    void SetUnion(int32 Id, int32 Type, int32 Sort, int32 Default = -1)
    {
        SetUnionRow(Sheets, Id, Type, Sort, Default);
    }
    void SetList(const std::vector<std::pair<int32, std::vector<FBlock>>>& Rows)
    {
        SetListRows(Sheets, Rows);
    }
    // Player unions 0..n-1 (sort = id), each aiming at target union 8 by default;
    // target unions 8 and 9. Every union has a block for 8 and 9: commands
    // 10 * 0 + ... as given.
    void Battle(int32 PlayerUnions, std::vector<FSlot> Slots = {{1, 5}, {2, -1}, {3, 7}})
    {
        // Player ids run from 0 and must stay below 8, since 8 and 9 are the targets set next.
        // Rows of unions are only written, not removed: a second call with fewer unions in the
        // same test leaves the others enabled.
        for (int32 U = 0; U < PlayerUnions; ++U)
            SetUnion(U, 0, U, 8);
        SetUnion(8, 3, 0);
        SetUnion(9, 4, 1);
        std::vector<std::pair<int32, std::vector<FBlock>>> Rows;
        // Row U of the list belongs to union U, so the list row in a recorded call equals the
        // union's id. Target 9 has the single command 4, whatever slots the test asks for at
        // target 8.
        for (int32 U = 0; U < PlayerUnions; ++U)
            Rows.push_back({U, {{8, Slots}, {9, {{4, 1}}}}});
        SetList(Rows);
    }
    // A command input open (the first one makes the panels) and its window in state 2.
    void Open()
    {
        B->OpenMainMenu();
        for (int32 I = 0; I < 200 && Command->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        ASSERT_EQ(Command->GetState(), PELLWINDOW_OPEN);
        // One more frame once the window is open. Then the sounds and calls of the opening are
        // thrown away, so a test sees only what its own input causes.
        Frame();
        Played();
        Calls.Reset();
    }
    std::vector<int32> Rows() const
    {
        std::vector<int32> Out;
        for (const FPellBattleCommandRow& Row : Command->m_Rows)
            Out.push_back(Row.Command);
        return Out;
    }
    std::vector<std::vector<int32>> Written() const
    {
        std::vector<std::vector<int32>> Out;
        // One entry for each recorded call, in the order they were made: list row, target union,
        // command. {1, 8, 2} means that row 1 was given command 2 against union 8.
        for (const FStandInCall& C : Calls.CallsOf("Script_BattleMenu_SetTarget_and_Command"))
            Out.push_back(C.Args);
        return Out;
    }
    UPellBattleCommandConfirmDialog* Dialog() const
    {
        return Windows->FindWindow<UPellBattleCommandConfirmDialog>(Command->m_ConfirmDialog);
    }
    // Frames until the confirm dialog takes answers.
    // Two player unions, both decided: the first on its first command, the
    // second one row down; the last decision asks for the confirmation.
    void DecideBothUnions()
    {
        Battle(2);
        Open();
        Frame({PELLKEY_DECIDE});
        // A frame without keys follows a decision, so that the next press reaches the window after
        // it has moved on to the next union.
        Frame();
        // The first list holds keys pressed anew in this frame, the last one keys that are held. A
        // real press of a cursor key is both, while a key in the last list alone plays a held one.
        Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN});
        Frame({PELLKEY_DECIDE});
    }
    void UntilDialogOpen()
    {
        // Ends at once when there is no dialog, as the loop would otherwise use a null pointer.
        // The loop stops after 200 frames, so a dialog that does not open gives a failure and not
        // an endless test.
        ASSERT_NE(Dialog(), nullptr);
        for (int32 I = 0; I < 200 && Dialog()->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        ASSERT_EQ(Dialog()->GetState(), PELLWINDOW_OPEN);
    }

    FRecordingStandIns Calls;
    // These point at windows belonging to the battle menu. They are set in SetUp and hold until
    // the menu is released.
    UPellBattleMenu* B = nullptr;
    UPellBattleCommandWindow* Command = nullptr;
    UPellBattleUnionStatusList* Unions = nullptr;
    UPellBattleSwitchTargetList* Targets = nullptr;
    UPellTestCommandSignal* Signal = nullptr;
    UUIScene* Scene = nullptr;
    bool SavedIsGame = false;
};

// ---------------------------------------------------------------------------
// The command list

TEST_F(PellBattleCommandWindowTest, TheListTakesTheFirstRowOfTheUnionWithABlockForTheTarget)
{
    SetUnion(0, 0, 0, 8);
    SetUnion(8, 3, 0);
    SetUnion(9, 3, 1);
    struct FCase
    {
        const char* Name;
        std::vector<std::pair<int32, std::vector<FBlock>>> List;
        std::vector<int32> Commands;
        int32 ListRow;
    };
    // Each case gives the list rows, the commands expected and the list row they must come from.
    // In the second, row 0 belongs to union 0 but has only target 9, so row 1 is taken, and there
    // the second block is the one that matches target 8.
    const std::vector<FCase> Cases = {
        {"another union's row is passed over", {{1, {{8, {{5}}}}}, {0, {{8, {{1}, {2}}}}}}, {1, 2}, 1},
        {"a row without the target's block is passed over",
         {{0, {{9, {{5}}}}}, {0, {{9, {{6}}}, {8, {{3}}}}}},
         {3},
         1},
        {"the first matching row wins", {{0, {{8, {{1}}}}}, {0, {{8, {{2}}}}}}, {1}, 0},
        {"empty slots are left out", {{0, {{8, {{-1}, {4}, {-1}, {7}}}}}}, {4, 7}, 0},
        {"no row: no rows", {{1, {{8, {{1}}}}}}, {}, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetList(C.List);
        // BuildCommandList takes positions in the two lists and not union ids, so both lists must
        // be rebuilt from the sheets first. Position 0 is union 0 in one and union 8 in the other,
        // which has the lowest sort id.
        Unions->RebuildList();
        Targets->RebuildList();
        Command->BuildCommandList(0, 0);
        EXPECT_EQ(Rows(), C.Commands);
        for (const FPellBattleCommandRow& Row : Command->m_Rows)
            EXPECT_EQ(Row.ListRow, C.ListRow);
    }
}

TEST_F(PellBattleCommandWindowTest, RowsTakeNamesHelpIconsValuesAndFlagsFromTheirCommand)
{
    // Command 3 is left out on purpose, so row 2 shows command 4 and row 3 command 5: the position
    // of a row and the number of its command differ.
    Battle(1, {{1, 5}, {2, -1}, {4, 0}, {5, 9}});
    // These rows come after Battle but before BuildCommandList, which is what reads them into the
    // window's rows.
    SetCommand(2, {.Icon = 1, .bBreaks = true});
    SetCommand(4, {.Icon = 2, .bDisabled = true});
    SetCommand(5, {.Icon = 7, .bAll = true});
    Unions->RebuildList();
    Targets->RebuildList();
    Command->BuildCommandList(0, 0);
    ASSERT_EQ(Command->m_Rows.size(), 4u);
    const auto& R = Command->m_Rows;
    EXPECT_EQ(std::string(R[0].Name.begin(), R[0].Name.end()), "C1");
    EXPECT_EQ(std::string(R[1].Help.begin(), R[1].Help.end()), "H2");
    auto Icon = [](const TCHAR* Name)
    { return FindObject<UTexture2D>(CreatePackage(TEXT("MENU_1030_00_INTER")), Name); };
    EXPECT_EQ(R[0].Icon, Icon(TEXT("tx_icon_c"))) << "the last icon of kind 1";
    EXPECT_EQ(R[2].Icon, Icon(TEXT("tx_icon_d")));
    EXPECT_EQ(R[3].Icon, nullptr) << "no icon of kind 7";
    EXPECT_EQ((std::vector<int32>{R[0].Value, R[1].Value, R[2].Value, R[3].Value}),
              (std::vector<int32>{5, -1, 0, 9}));
    EXPECT_EQ((std::vector<uint32>{R[0].Flags, R[1].Flags, R[2].Flags, R[3].Flags}),
              (std::vector<uint32>{0, PELLCMDROW_BREAKS_LOCKUP, PELLCMDROW_UNAVAILABLE,
                                   PELLCMDROW_APPLIES_TO_ALL}));
}

TEST_F(PellBattleCommandWindowTest, TheLockOverlayMarksBreaksAndCommandsThatLeaveTheOwnLockUp)
{
    // The marked union is 0; its default target is 8 and the block's target 9.
    struct FCase
    {
        bool bBreaks;
        bool bDisabled;
        int32 OwnKind;
        int32 TargetKind;
        bool bOverlay;
    };
    // The expected rule: a command that breaks shows the overlay in any case. Another one shows it
    // only if it is available, the marked union's own pair is of kind 0 and the pair with the
    // block's target is not. Own 0 with target 1 or -1 gives it, own 0 with target 0 does not.
    const FCase Cases[] = {
        {true, false, -1, -1, true},  {true, true, 0, 0, true},    {false, false, 0, 1, true},
        {false, false, 0, -1, true},  {false, true, 0, 1, false},  {false, false, 1, 1, false},
        {false, false, -1, 0, false}, {false, false, 0, 0, false},
    };
    Battle(1);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message()
                     << C.bBreaks << C.bDisabled << " own " << C.OwnKind << " target " << C.TargetKind);
        SetList({{0, {{9, {{3}}}}}});
        SetCommand(3, {.bBreaks = C.bBreaks, .bDisabled = C.bDisabled});
        // Pairs left from the case before would answer for this one. A kind of -1 needs no entry,
        // since a missing pair already gives -1.
        Kinds().clear();
        if (C.OwnKind != -1)
            Kinds()[{0, 8}] = C.OwnKind;
        if (C.TargetKind != -1)
            Kinds()[{0, 9}] = C.TargetKind;
        // Marks union 0 in the main work row, at the same byte the recorded marker function
        // writes.
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 52, 0);
        Unions->RebuildList();
        Targets->RebuildList();
        Command->m_UnionIndex = 0;
        // Position 1 of the target list is union 9, while union 0 aims at 8 by default. That makes
        // the own pair {0, 8} and the block's pair {0, 9} two different ones.
        Command->BuildCommandList(0, 1);
        ASSERT_EQ(Command->m_Rows.size(), 1u);
        EXPECT_EQ(Command->m_Rows[0].LockOverlay != nullptr, C.bOverlay);
    }
}

TEST_F(PellBattleCommandWindowTest, ACommandForAnotherUnionCarriesThatUnionsNumberAndColour)
{
    Battle(3);
    // Slot 0 for the target, slot 1 for player union 2, slot 2 for union 11 (not listed).
    SetList({{0, {{8, {{1, -1, -1}, {2, -1, 2}, {3, -1, 11}}}}}});
    Unions->RebuildList();
    Targets->RebuildList();
    // The colour is put into the union list after its rebuild and before the rows are built, so
    // the row can only have got it from that list.
    Unions->m_UnionInfo[2].m_TypeColor = FLinearColor(0.25f, 0.5f, 0.75f, 1.0f);
    Command->BuildCommandList(0, 0);
    ASSERT_EQ(Command->m_Rows.size(), 3u);
    const auto& R = Command->m_Rows;
    EXPECT_EQ(R[0].UnionMark, nullptr);
    EXPECT_EQ(R[0].UnionNumber, -1);
    // Slot 1 names union 2, whose sort id is also 2; the number shown counts from 1, so it is 3.
    EXPECT_NE(R[1].UnionMark, nullptr);
    EXPECT_EQ(R[1].UnionNumber, 3) << "sort id 2, shown as 3";
    EXPECT_EQ(R[1].UnionColor, FLinearColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_NE(R[2].UnionMark, nullptr) << "the mark is made before the union is looked for";
    EXPECT_EQ(R[2].UnionNumber, -1);
    EXPECT_EQ(R[2].UnionColor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

// ---------------------------------------------------------------------------
// Cursor

TEST_F(PellBattleCommandWindowTest, OneRowNeitherMovesNorSounds)
{
    Battle(1, {{1}});
    Open();
    // With one row a wrap would end on the same row, so the cursor alone cannot show whether a
    // move took place. The missing sound does.
    for (uint8 Key : {PELLKEY_UP, PELLKEY_DOWN})
    {
        Frame({Key}, 1.0f / 30.0f, {Key});
        EXPECT_EQ(Command->Cursor, 0);
    }
    EXPECT_EQ(Played(), std::vector<int32>{});
}

TEST_F(PellBattleCommandWindowTest, HoldingStopsAtTheEndsAndOnlyAFreshPressWraps)
{
    Battle(1);
    Open();
    // Four frames with the key held go from row 0 to 1 and 2 and then stay. The first two moves
    // sound and the two frames at the end do not, which gives two cues and not four.
    for (int32 I = 0; I < 4; ++I)
        Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Command->Cursor, 2) << "held at the last of three rows";
    EXPECT_EQ(Played(), (std::vector<int32>{59, 59}));
    // Pressed anew at the last row, the key wraps from 2 to 0. The last check finds two more cues,
    // one for each wrap, and none for the held key at row 0.
    Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Command->Cursor, 0);
    Frame({}, 1.0f / 30.0f, {PELLKEY_UP});
    EXPECT_EQ(Command->Cursor, 0) << "held at the first";
    Frame({PELLKEY_UP}, 1.0f / 30.0f, {PELLKEY_UP});
    EXPECT_EQ(Command->Cursor, 2);
    EXPECT_EQ(Played(), (std::vector<int32>{59, 59}));
}

TEST_F(PellBattleCommandWindowTest, WithoutRowsDecideAndTheCursorDoNothing)
{
    Battle(2);
    // The only list row belongs to union 1. Union 0 is commanded first and so finds no rows.
    SetList({{1, {{8, {{1}}}}}}); // nothing for union 0
    Open();
    ASSERT_TRUE(Command->m_Rows.empty());
    for (uint8 Key : {PELLKEY_DOWN, PELLKEY_UP, PELLKEY_DECIDE})
        Frame({Key}, 1.0f / 30.0f, {Key});
    EXPECT_EQ(Command->Cursor, 0);
    EXPECT_TRUE(Command->m_Decisions.empty());
    EXPECT_TRUE(Unions->m_CommandMarks.empty());
    EXPECT_EQ(Played(), std::vector<int32>{});
}

// ---------------------------------------------------------------------------
// Decide and take back

TEST_F(PellBattleCommandWindowTest, DecisionsMarkTheUnionsAndCancelTakesBackTheLastWithItsCursor)
{
    Battle(3);
    Open();
    // The moves and decisions are traced by the sounds below: 59 for one step down and 61 for
    // union 0's decision, then 59 twice and 61 for union 1.
    Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN}); // row 1 for union 0
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Unions->Cursor, 1) << "on to union 1";
    EXPECT_EQ(Command->Cursor, 0);
    Frame();
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN}); // row 2 for union 1
    Frame({PELLKEY_DECIDE});
    Frame();
    ASSERT_EQ(Command->m_Decisions.size(), 2u);
    EXPECT_EQ(Unions->Cursor, 2);
    ASSERT_EQ(Unions->m_CommandMarks.size(), 2u);
    const FPellUnionInfo* Target = Targets->FindEntry(8);
    ASSERT_NE(Target, nullptr);
    // Union 0 chose row 1, which is command 2 against union 8. Union 1 chose row 2, which is
    // command 3 with icon kind 3 % 3 = 0.
    EXPECT_EQ(Unions->m_CommandMarks[0].m_Value, Target->m_Letter) << "the target's letter";
    EXPECT_EQ(Unions->m_CommandMarks[0].m_Kind, 3);
    EXPECT_EQ(Unions->m_CommandMarks[1].m_Icon, 0) << "command 3's icon kind";
    EXPECT_EQ(Unions->FindRow(0)->m_TargetUnion, 8);
    EXPECT_EQ(Played(), (std::vector<int32>{59, 61, 59, 59, 61}));

    // Only union 1's decision is taken back. Its row 2 is restored as the cursor, and union 0
    // keeps command 2, as the checks on the decided list show.
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Played(), std::vector<int32>{62});
    EXPECT_EQ(Unions->Cursor, 1) << "back to the second union";
    EXPECT_EQ(Command->Cursor, 2) << "the cursor it had there";
    EXPECT_EQ(Command->m_Decisions.size(), 1u);
    EXPECT_EQ(Unions->m_CommandMarks.size(), 1u);
    EXPECT_EQ(B->GetNaviMap()->m_HistoryActors.size(), 1u) << "the map's history follows the decisions";
    EXPECT_EQ(Command->GetDecidedCount(), 1);
    EXPECT_EQ(Command->GetDecidedCommand(0), 2);
    EXPECT_EQ(Command->GetDecidedTarget(0), 8);
    // Asking past the last decision gives -1 and not an old entry: after the cancel only index 0
    // is filled.
    EXPECT_EQ(Command->GetDecidedCommand(1), -1);
}

TEST_F(PellBattleCommandWindowTest, CancelWithNothingDecidedPlays63AndChangesNothing)
{
    Battle(2);
    Open();
    // A cue of its own, 63, tells a cancel that had nothing to undo from the 62 of one that took a
    // decision back.
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Played(), std::vector<int32>{63});
    EXPECT_EQ(Unions->Cursor, 0);
    EXPECT_TRUE(Command->m_Decisions.empty());
}

TEST_F(PellBattleCommandWindowTest, AnUnavailableCommandDecidesNothing)
{
    Battle(2);
    // Set before Open, since opening builds the rows and takes the flag from the command's sheet
    // row.
    SetCommand(1, {.bDisabled = true});
    Open();
    Frame({PELLKEY_DECIDE});
    // Its sound, 279, lies past the kit's hundred cues: no decision sound either.
    EXPECT_EQ(Played(), std::vector<int32>{});
    EXPECT_TRUE(Command->m_Decisions.empty());
    EXPECT_TRUE(Unions->m_CommandMarks.empty());
}

TEST_F(PellBattleCommandWindowTest, ApplyToAllOnTheSecondOfFourUnionsDecidesForEveryUnionLeft)
{
    struct FCase
    {
        const char* Name;
        int32 Trailing;
        std::vector<std::vector<int32>> Written;
    };
    // Union 0 has decided command 1 by itself, and union 1 chooses command 5. The unions after it
    // are expected with command 1, not 5. With one trailing union, union 3 gets no call at all.
    const FCase Cases[] = {
        {"every union", 0, {{0, 8, 1}, {1, 8, 5}, {2, 8, 1}, {3, 8, 1}}},
        {"the trailing union left out", 1, {{0, 8, 1}, {1, 8, 5}, {2, 8, 1}}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Reset for the second case, so that both start the same way; the case's own number is set
        // only after union 0 has decided.
        B->TrailingUnionCount = 0;
        Battle(4, {{1}, {5}});
        SetCommand(5, {.bAll = true});
        Open();
        Command->Cursor = 0;     // the last input left it elsewhere
        Frame({PELLKEY_DECIDE}); // command 1 for union 0
        Frame();
        B->TrailingUnionCount = C.Trailing;
        Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN});
        Frame({PELLKEY_DECIDE}); // command 5 for union 1, for all
        EXPECT_EQ(Written(), C.Written);
        // The end callback must come exactly once for the whole input, however many unions were
        // written.
        EXPECT_EQ(Calls.CountOf("Script_BattleMain_BattleMainMenu_EndCallback"), 1);
        EXPECT_EQ(Unions->m_CommandMarks.size(), 1u) << "only the first union's mark";
        EXPECT_FALSE(B->IsCommandInput());
        EXPECT_EQ(Command->GetState(), PELLWINDOW_HIDING);
        EXPECT_EQ(Unions->GetState(), PELLWINDOW_HIDING);
        EXPECT_EQ(Signal->m_Situation, 0);
        // Moves and decisions sound as well, so only the last cue is compared: 71, the same one
        // that a yes in the confirm dialog gives.
        const std::vector<int32> Sounds = Played();
        EXPECT_EQ(Sounds.back(), 71);
    }
}

// ---------------------------------------------------------------------------
// Confirmation

TEST_F(PellBattleCommandWindowTest, TheLastDecisionOpensTheConfirmDialogWhoseYesWritesEveryDecision)
{
    DecideBothUnions();
    EXPECT_TRUE(Command->IsConfirmPending());
    EXPECT_TRUE(Targets->IsDecided());
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_CONFIRM);
    UntilDialogOpen();
    // The decisions are held in the command window until the dialog is answered; the battle logic
    // hears of none of them before that.
    EXPECT_EQ(Written(), (std::vector<std::vector<int32>>{})) << "nothing before the answer";
    Played();
    Frame({PELLKEY_DECIDE});
    // One frame more after the press, so that the command window can take up the dialog's answer.
    Frame();
    // Union 0 decided on its first row, command 1. Union 1 went one row down, to command 2.
    EXPECT_EQ(Written(), (std::vector<std::vector<int32>>{{0, 8, 1}, {1, 8, 2}}));
    EXPECT_EQ(Calls.CountOf("Script_BattleMain_BattleMainMenu_EndCallback"), 1);
    EXPECT_EQ(Played(), std::vector<int32>{71});
    EXPECT_FALSE(Command->IsConfirmPending());
    EXPECT_FALSE(B->IsCommandInput());
    EXPECT_EQ(Command->m_ConfirmDialog, -1);
}

TEST_F(PellBattleCommandWindowTest, TheDialogsEffectSitsAtTheCentreOfItsWidgetAndGoesWithTheDialog)
{
    auto* Effect = Cast<UPellUIVFX>(PellUI_FindChildWidget(Scene, 10));
    ASSERT_NE(Effect, nullptr);
    // The template must be in the widget before Start, because the dialog's component is expected
    // right after it with this template.
    Effect->m_Template = MakeTemplate(TEXT("TEST_CMDWIN_INTER"), "confirm_effect");
    // The dialog is made directly, without a command window, and given the test scene by hand,
    // just as SetUp does for the command window.
    const int32 Id = Windows->CreateWindow<UPellBattleCommandConfirmDialog>();
    auto* D = Windows->FindWindow<UPellBattleCommandConfirmDialog>(Id);
    ASSERT_NE(D, nullptr);
    D->UIScene = Scene;
    D->ChildWidgets.clear();
    D->Start();
    ASSERT_NE(D->m_PSC, nullptr);
    EXPECT_EQ(D->m_PSC->Template, Effect->m_Template);
    for (int32 I = 0; I < 20 && D->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    ASSERT_EQ(D->GetState(), PELLWINDOW_OPEN);
    D->Draw(Canvas.get());
    // Panel 3 at (500, 200); the widget at (100, 20), 80 x 60.
    const FVector At = GetComponentScreenPosition(*D->m_PSC);
    // The centre is the dialog's corner plus the widget's offset plus half its size: 100 + 40
    // across and 20 + 30 down.
    EXPECT_NEAR(At.X, D->X + 100 + 40, 0.01f);
    EXPECT_NEAR(At.Y, D->Y + 20 + 30, 0.01f);
    EXPECT_FLOAT_EQ(D->m_PSC->Scale, 2.0f);
    // Kept apart from the dialog, as the window is gone from the manager by the end and D must no
    // longer be used then.
    UParticleSystemComponent* Component = D->m_PSC;
    D->Close();
    for (int32 I = 0; I < 40 && Windows->FindWindow(Id); ++I)
        Frame();
    EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "removed once closed";
    EXPECT_TRUE(Component->IsPendingKill()) << "its effect let go";
}

TEST_F(PellBattleCommandWindowTest, TheConfirmDialogsCancelTakesBackTheLastDecisionOnly)
{
    DecideBothUnions();
    UntilDialogOpen();
    Played();
    Frame({PELLKEY_CANCEL});
    Frame();
    EXPECT_FALSE(Command->IsConfirmPending());
    EXPECT_FALSE(Targets->IsDecided());
    EXPECT_EQ(Command->m_Decisions.size(), 1u);
    EXPECT_EQ(Unions->Cursor, 1) << "stays on the last union";
    EXPECT_EQ(Command->Cursor, 1) << "the cursor it had there";
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_COMMAND);
    // One press on the open dialog gives two 62 cues, whereas a cancel in the command window gives
    // one.
    EXPECT_EQ(Played(), (std::vector<int32>{62, 62}));
    EXPECT_TRUE(B->IsCommandInput());
}

TEST_F(PellBattleCommandWindowTest, TheDialogIgnoresEarlyAndSecondPressesAndCancelWithNothingToCommand)
{
    Battle(2);
    for (int32 U = 0; U < 2; ++U)
        Sheets.Poke<uint8>(QuorPlanSheet::t_union_battle, U, offsetof(FUnionRow, km_is_enable_menu), 0);
    // The input is opened twice: the first opening makes the panels, and the second finds no union
    // to command and goes straight to the confirmation.
    B->OpenMainMenu(); // first opening: the panels
    for (int32 I = 0; I < 20; ++I)
        Frame();
    B->OpenMainMenu(); // nothing to command: straight to the confirmation
    ASSERT_EQ(Unions->GetCommandUnionCount(), 0);
    ASSERT_TRUE(Command->IsConfirmPending());
    UPellBattleCommandConfirmDialog* D = Dialog();
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->GetState(), PELLWINDOW_OPENING);
    // The dialog is still opening here, so the press must leave its result at -1, which means no
    // answer yet.
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(D->GetResult(), -1) << "ignored while opening";
    UntilDialogOpen();
    Played();
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Played(), std::vector<int32>{63});
    EXPECT_EQ(D->GetResult(), -1) << "still waiting";
    // The answered state is set by hand, and then a cancel is sent. Tick is called directly and
    // not through Frame, so the pressed keys are put in place and removed by the test itself.
    D->m_Decided = 1;
    D->m_Result = 0;
    D->Tick(0.0f);
    Pressed = {PELLKEY_CANCEL};
    D->Tick(0.0f);
    Pressed.clear();
    EXPECT_EQ(D->GetResult(), 0) << "the first answer stays";
}

// ---------------------------------------------------------------------------
// Lock-up warning

TEST_F(PellBattleCommandWindowTest, ABreakInALockUpAsksFirstUnlessTheWarningIsOff)
{
    struct FCase
    {
        const char* Name;
        bool bWarning;
        int32 Answer; // -1: no dialog
        bool bChecked;
        bool bDecided;
        bool bWarningAfter;
    };
    // A yes decides and a no does not. A yes with the box checked also turns the warning off for
    // later, and with the warning already off the break is decided without a question.
    const FCase Cases[] = {
        {"no", true, PELLCONFIRM_NO, false, false, true},
        {"yes", true, PELLCONFIRM_YES, false, true, true},
        {"yes, checked", true, PELLCONFIRM_YES, true, true, false},
        {"warning off", false, -1, false, true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Battle(2);
        SetCommand(1, {.bBreaks = true});
        // Kind 0 for union 0 and its default target 8 is what makes this pair locked up. Without
        // it the break would be decided at once, as the next test shows.
        Kinds()[{0, 8}] = 0; // the marked pair is locked up
        Menu->SystemData.SetLockupBrakeWarningEnabled(C.bWarning);
        Open();
        ASSERT_EQ(Signal->GetSignalKind(), 0);
        UPellConfirmDialogWindow* Warning = B->GetConfirmDialog();
        ASSERT_NE(Warning, nullptr);
        // 99 is no answer the dialog gives. If the question is asked the value becomes -1, and if
        // not it stays 99, so the check below can tell the two apart.
        Warning->Result = 99; // opening the question sets it to -1
        Frame({PELLKEY_DECIDE});
        EXPECT_EQ(Warning->Result == -1, C.bWarning) << "asked";
        // The flag is set even when the warning is off. In both cases the decision waits for a
        // later frame, so the list is still empty here.
        EXPECT_NE(Command->m_CommandFlags & PELLCMDWIN_WARNING, 0u);
        EXPECT_TRUE(Command->m_Decisions.empty()) << "not yet";
        if (C.Answer != -1)
        {
            Frame();
            EXPECT_TRUE(Command->m_Decisions.empty()) << "waits for the answer";
            // The answer is written into the dialog itself instead of being entered by keys; the
            // next frame of the command window picks it up.
            Warning->Options |= C.bChecked ? (PELLCONFIRM_CHECK_BOX | PELLCONFIRM_CHECKED) : 0u;
            Warning->Result = C.Answer;
        }
        Frame();
        EXPECT_EQ(Command->m_CommandFlags & PELLCMDWIN_WARNING, 0u);
        ASSERT_EQ(Command->m_Decisions.size(), C.bDecided ? 1u : 0u);
        if (C.bDecided)
        {
            EXPECT_EQ(Command->m_Decisions[0].Flags, PELLCMDDECISION_BREAK);
        }
        EXPECT_EQ(Menu->SystemData.IsLockupBrakeWarningEnabled(), C.bWarningAfter);
        // All cases use the same dialog window, so a checked box left behind would count in the
        // next one.
        Warning->Options = 0;
    }
}

TEST_F(PellBattleCommandWindowTest, ABreakOutsideALockUpIsDecidedAtOnce)
{
    Battle(2);
    SetCommand(1, {.bBreaks = true});
    Open();
    Open();
    ASSERT_NE(Signal->GetSignalKind(), 0);
    Frame({PELLKEY_DECIDE});
    ASSERT_EQ(Command->m_Decisions.size(), 1u);
    EXPECT_EQ(Command->m_Decisions[0].Flags, 0u);
    EXPECT_EQ(B->GetConfirmDialog()->GetState(), PELLWINDOW_UNOPENED) << "not asked";
}

// ---------------------------------------------------------------------------
// Tutorials

TEST_F(PellBattleCommandWindowTest, TheTutorialsShowTheirStepsOneAfterTheOtherAndHoldTheInput)
{
    struct FCase
    {
        const char* Name;
        uint32 Bits;
        int32 Kind;
        std::vector<std::string> Labels;
        uint32 BitsAfter;
    };
    // The first case has neither tutorial seen and no locked-up pair, so only the command tutorial
    // can run. The second has that one seen and union 0 locked up with union 8. Each must add just
    // its own bit.
    const FCase Cases[] = {
        {"command", 0, -1, {"ttrl_MENU_btlcommand", "ttrl_MENU_btlcommand_2"}, PELLTUTORIAL_BATTLE_COMMAND},
        {"lock-up",
         PELLTUTORIAL_BATTLE_COMMAND,
         0,
         {"ttrl_MENU_lockup_1", "ttrl_MENU_lockup_2", "ttrl_MENU_lockup_3", "ttrl_MENU_lockup_4"},
         PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Battle(2);
        Kinds().clear();
        if (C.Kind != -1)
            Kinds()[{0, 8}] = C.Kind;
        // Set before Open, because the first box must already be up when Open returns.
        Menu->m_TutorialFlags = C.Bits;
        Open();
        // The case before ends with the cursor on row 1, and the checks that the input is held
        // expect row 0.
        Command->Cursor = 0;
        for (size_t Step = 0; Step < C.Labels.size(); ++Step)
        {
            SCOPED_TRACE(C.Labels[Step]);
            EXPECT_EQ(Command->m_TutorialStep, int32(Step));
            ASSERT_NE(Command->m_TutorialWindow, -1);
            auto* Box = Windows->FindWindow<UPellSystemMessageWindow>(Command->m_TutorialWindow);
            ASSERT_NE(Box, nullptr);
            EXPECT_TRUE(Command->IsTutorialPending());
            Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN});
            EXPECT_EQ(Command->Cursor, 0) << "held";
            Box->Close();
            // After a box closes the step number moves on. After the last one the flags change
            // instead of a further step being reached, so the loop ends on either.
            for (int32 I = 0;
                 I < 100 && Command->m_TutorialStep == int32(Step) && Menu->m_TutorialFlags == C.Bits; ++I)
                Frame();
            Frame(); // the next step's box
        }
        Frame();
        EXPECT_EQ(Command->m_TutorialStep, 0);
        EXPECT_EQ(Menu->m_TutorialFlags, C.BitsAfter);
        EXPECT_EQ(Menu->SystemData.IsLockupBrakeWarningDisp(), (C.BitsAfter & PELLTUTORIAL_LOCKUP) != 0);
        EXPECT_FALSE(Command->IsTutorialPending());
        // The same key press that did nothing while a box was up now moves the cursor.
        Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN});
        EXPECT_EQ(Command->Cursor, 1) << "the input is back";
    }
}

TEST_F(PellBattleCommandWindowTest, TheLockUpTutorialWaitsForALockedUpPair)
{
    // Kinds is empty here, so every pair answers -1 and the tutorial still to be seen has no
    // reason to start.
    Battle(2);
    Menu->m_TutorialFlags = PELLTUTORIAL_BATTLE_COMMAND;
    Open();
    Command->Cursor = 0;
    EXPECT_FALSE(Command->IsTutorialPending());
    EXPECT_EQ(Command->m_TutorialWindow, -1);
    Frame({PELLKEY_DOWN}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Command->Cursor, 1);
}

// ---------------------------------------------------------------------------
// Speed, view and config screen

TEST_F(PellBattleCommandWindowTest, TheSpeedKeyTogglesBetweenFastAndNormal)
{
    Battle(2);
    Open();
    Frame({PELLCMDWIN_KEY_SPEED});
    EXPECT_TRUE(B->GetNaviMap()->IsHiSpeed());
    Frame({PELLCMDWIN_KEY_SPEED});
    EXPECT_FALSE(B->GetNaviMap()->IsHiSpeed());
    // Cue 39 goes with the change to fast and 40 with the one back, and each makes exactly one
    // call to the battle logic.
    EXPECT_EQ(Played(), (std::vector<int32>{39, 40}));
    EXPECT_EQ(Calls.CountOf("BattleMain_SpeedCtrl_SetHiSpeed"), 1);
    EXPECT_EQ(Calls.CountOf("BattleMain_SpeedCtrl_SetNormalSpeed"), 1);
}

TEST_F(PellBattleCommandWindowTest, TheViewKeySwapsTheUnionListAndThePlayerUnitList)
{
    Battle(2);
    Open();
    Frame({PELLCMDWIN_KEY_VIEW});
    EXPECT_EQ(Command->m_CommandFlags & PELLCMDWIN_UNION_VIEW, 0u);
    EXPECT_EQ(Unions->GetState(), PELLWINDOW_HIDING);
    // The player unit list opens for the first time here, so it is in its opening state. The union
    // list was already open once and so comes back through showing.
    EXPECT_EQ(B->GetPcUnitList()->GetState(), PELLWINDOW_OPENING);
    Frame({PELLCMDWIN_KEY_VIEW});
    EXPECT_EQ(Unions->GetState(), PELLWINDOW_SHOWING);
    EXPECT_EQ(Played(), (std::vector<int32>{67, 67}));
}

TEST_F(PellBattleCommandWindowTest, TheConfigScreenOpensFromBattleAndItsCloseBringsTheInputBack)
{
    Battle(2);
    Open();
    // No battle option is turned on yet, so this press must do nothing at all. Turning one on
    // below makes the same key work.
    Frame({PELLCMDWIN_KEY_CONFIG});
    EXPECT_EQ(Played(), std::vector<int32>{}) << "no battle option shown in the config screen";
    Menu->SystemData.SetCriticalTriggerOffenceDisp(true);
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    Frame({PELLCMDWIN_KEY_CONFIG});
    EXPECT_EQ(Played(), std::vector<int32>{67});
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_RESULT);
    EXPECT_EQ(Command->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
    EXPECT_EQ(Info->m_MenuBackCount, 1);
    // The config screen up (a window of ours standing in for its controller).
    if (!Info->IsConfigOpen())
        Info->m_ConfigCtrl = Windows->CreateWindow<UPellGeneralWindow>();
    for (int32 I = 0; I < 5; ++I)
        Frame();
    // Hiding may or may not be over after five frames, so both states are allowed; what matters is
    // that the window has not come back.
    EXPECT_TRUE(Command->GetState() == PELLWINDOW_HIDING || Command->GetState() == PELLWINDOW_HIDDEN)
        << "waits while the screen is up";
    // The close of the screen is played by destroying the window and setting the id to -1. A
    // single frame must then be enough to bring the input back.
    Windows->DestroyWindow(Info->m_ConfigCtrl);
    Info->m_ConfigCtrl = -1;
    Frame();
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_COMMAND);
    EXPECT_EQ(Command->GetState(), PELLWINDOW_SHOWING);
    EXPECT_EQ(Played(), std::vector<int32>{68});
    EXPECT_EQ(Info->m_MenuBackCount, 0);
    // Further frames with the screen closed must not bring the input back a second time, which
    // another 68 would show.
    for (int32 I = 0; I < 5; ++I)
        Frame();
    EXPECT_EQ(Played(), std::vector<int32>{}) << "once";
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(PellBattleCommandWindowTest, TheFrameShrinksWithTheRowsAndTheCursorRowSlidesLeft)
{
    Battle(1);
    Open();
    // The row slides over several frames, so ten pass before its place is compared, with a small
    // tolerance.
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_NEAR(Command->m_Rows[0].SlideX, PELLCMDWIN_CURSOR_SLIDE, 0.1f);
    EXPECT_EQ(Command->m_Rows[1].SlideX, 0.0f);
    UPellCursor2D* Cursor = Command->m_Cursor;
    ASSERT_NE(Cursor, nullptr);
    // Both targets get a value the draw would not give, so the comparison below proves that this
    // Draw placed the cursor.
    Cursor->TargetX = Cursor->TargetY = -1.0f;
    // Drops what was drawn until now, so that the tiles read after Draw are only those of this one
    // call.
    Glyphs();
    Command->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    // Three rows of five: the body (200 high) is 2 x 40 shorter.
    bool bBody = false;
    // Searches for one tile at the window's corner, 300 wide and 200 - 2 * 40 = 120 high. The
    // order in which tiles are drawn does not matter.
    for (const FDrawnGlyph& T : Tiles)
        if (std::abs(T.X - Command->X) < 0.01f && std::abs(T.Y - Command->Y) < 0.01f &&
            std::abs(T.W - 300) < 0.01f && std::abs(T.H - 120) < 0.01f)
            bBody = true;
    EXPECT_TRUE(bBody);
    // The 10 is the list's own offset within panel 62.
    EXPECT_NEAR(Cursor->TargetX, Command->X + 10 - 24 + 0, 0.5f);
    EXPECT_NEAR(Cursor->TargetY, Command->Y + 18, 0.5f);
}
} // namespace

// ---------------------------------------------------------------------------
// Drawn headless over the game's scenes

#include "Platform/Render/Canvas.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <filesystem>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

// The command window and the strip over the content's scenes at half the
// layout's size: every image of their scenes in a flat colour of its own
// (the row copies of material images are left out by that), the digit
// strip of the content tree; the kit's font has no glyphs on this backend,
// so names and the dialog's caption are the table tests' part.
class PellBattleCommandWindowImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleMenu, UPellBattleUnionStatusList,
                   UPellBattleSwitchTargetList, UPellBattleCommandWindow, UPellBattleCommandConfirmDialog,
                   UPellTestCommandSignal, UMaterial>();
        StartManagers();
        SavedIsGame = GIsGame;
        GIsGame = true;
    }
    void TearDown() override
    {
        // B stays null when the test ends before MakeBattle has made the battle menu, so there is
        // nothing to release then.
        if (B)
            Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        FPellBattleImageTest::TearDown();
    }

    // Every image below Widget shows a flat texture in a colour of its id.
    static void Flatten(UUIObject* Widget)
    {
        if (!Widget)
            return;
        if (auto* Image = Cast<UPellUIImage>(Widget); Image && Image->GetImageComponent())
        {
            const uint32 Id = uint32(Widget->GetWidgetId());
            // Each channel is 60 plus a remainder below 180, so it lies between 60 and 239 and
            // fits its byte. Id 70 gives (170, 190, 70). The colour depends on the id alone, so it
            // is the same on every run and the pictures can be compared with their fixtures.
            const FColor C(uint8(60 + Id * 53 % 180), uint8(60 + Id * 97 % 180), uint8(60 + Id * 31 % 180),
                           255);
            Image->GetImageComponent()->SetImage(
                FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), C));
        }
        // Goes on below widgets that are not images too, since images can lie anywhere under them.
        for (UUIObject* Child : Widget->GetChildren())
            Flatten(Child);
    }

    void MakeBattle()
    {
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
        // A fatal assertion in a helper leaves only that helper, so each step is followed by this
        // check to keep the rest from running on a half-made set-up.
        ASSERT_FALSE(HasFatalFailure());
        LoadBenchDigits();
        ASSERT_FALSE(HasFatalFailure());
        MakeIconTable();
        // MakeIconTable has made these textures without any content, so they are filled here,
        // after it, with one flat colour.
        for (const TCHAR* Name : {TEXT("tx_icon_a"), TEXT("tx_icon_b"), TEXT("tx_icon_c"), TEXT("tx_icon_d")})
            FillNamed(TEXT("MENU_1030_00_INTER"), Name, FColor(250, 200, 60, 255));
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FQuorPlanDatat_battle_mainworkSt)), 1);
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 10);
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), 40);
        for (int32 Unit = 0; Unit < 40; ++Unit)
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, Unit, offsetof(FUnitRow, km_id_pc), -1);
        SetCommandSheets(Sheets);
        // Situations 8 and 10 show the union list and the strip.
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        for (int32 N : {PELLBTLMENU_SITUATION_COMMAND, PELLBTLMENU_SITUATION_CONFIRM})
            for (int32 Offset : {28, 32})
                Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, N, Offset, 1);
        // Two player unions against unions 8 and 9; union 0 has four commands,
        // the second for union 1, the third unavailable, the last with a value.
        SetUnionRow(Sheets, 0, 0, 0, 8);
        SetUnionRow(Sheets, 1, 0, 1, 8);
        SetUnionRow(Sheets, 8, 3, 0, -1);
        SetUnionRow(Sheets, 9, 4, 1, -1);
        SetCommandRow(Sheets, 3, {.Icon = 0, .bDisabled = true});
        SetListRows(Sheets, {{0, {{8, {{1, -1}, {2, -1, 1}, {3, -1}, {4, 25}}}}}, {1, {{8, {{1, -1}}}}}});
        // The images are replaced before the battle menu and its windows are made.
        for (UUIScene* Scene : {Menu->GetUIScene(PELLCMDWIN_SCENE), Menu->GetUIScene(PELLSWITCH_SCENE)})
        {
            ASSERT_NE(Scene, nullptr);
            Flatten(Scene);
        }
        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        B->OpenMainMenu();
        Command = B->GetCommandWindow();
        for (int32 I = 0; I < 200 && Command->GetState() != PELLWINDOW_OPEN; ++I)
            Windows->Tick(1.0f / 30.0f);
        ASSERT_EQ(Command->GetState(), PELLWINDOW_OPEN);
        // The cursor goes to the second command, the one for union 1, and 20 ticks let its row
        // finish sliding before the picture is taken.
        Command->Cursor = 1;
        for (int32 I = 0; I < 20; ++I)
            Windows->Tick(1.0f / 30.0f);
        ASSERT_EQ(Command->m_Rows.size(), 4u);
    }

    // The command window, the strip and the dialog drawn on a cleared
    // half-size target, kept as Name beside the test and compared with the
    // fixture of that name.
    void Shoot(FImageTestContext& Context, const char* Name)
    {
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f),
                                {B->GetSwitchTargetList(), Command, Windows->FindWindow(Command->m_ConfirmDialog)},
                                Name);
    }

    UPellBattleMenu* B = nullptr;
    UPellBattleCommandWindow* Command = nullptr;
    bool SavedIsGame = false;
};

TEST_F(PellBattleCommandWindowImageTest, FourCommandsOverTheStripThenTheConfirmation)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    MakeBattle();
    ASSERT_FALSE(HasFatalFailure());
    Shoot(Context, "BattleCommandWindowFourCommands.png");
    // Both unions decided: the confirmation, the command window hidden and the strip lower.
    Command->DecideCommand(false);
    // Union 0 decided with the cursor on its second row. Union 1 has a single command, so the
    // cursor is put back to 0 for it.
    Command->Cursor = 0;
    for (int32 I = 0; I < 3; ++I)
        Windows->Tick(1.0f / 30.0f);
    Command->DecideCommand(false);
    ASSERT_TRUE(Command->IsConfirmPending());
    // Sixty ticks are two seconds, enough for the dialog, the hiding window and the strip to come
    // to rest before the second picture.
    for (int32 I = 0; I < 60; ++I)
        Windows->Tick(1.0f / 30.0f);
    Shoot(Context, "BattleCommandConfirm.png");
}
} // namespace
