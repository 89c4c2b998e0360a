// The battle status info window over the common windows' kit: the acting
// union's rows of "t_battle_status_info" in order, the name line's form per
// message, the three-second cycle, one-shot rows cleared, union changes, a
// union message drawn headless; and the bare unit information panel.
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnitInformation.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Platform/Engine/EngineGlobals.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Font.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using FStatusRow = FQuorPlanDatat_battle_status_infoSt;
using FUnionRow = FQuorPlanDatat_union_battleSt;
using FUnitRow = FQuorPlanDatat_unit_battleSt;
using FParamRow = FQuorPlanDatat_unit_paramSt;
using FMainWork = FQuorPlanDatat_battle_mainworkSt;

// Units 0..3: unit U is character U (unit_battle_pc row U -> unit_characters row U -> word_character row U).
constexpr int32 Units = 4;
// Unions 0 and 1: union 0 has units 0 and 1, union 1 has units 2 and 3.
constexpr int32 Unions = 2;

// Builds a small battle in the sheets, two unions of two units and eight status rows, and then has
// the menu create its windows over it. Tests fill status rows with SetRow, pick the acting union
// with SetActing and drive the window with StartMessages and Frame.
class PellBattleStatusInfoTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        UPellBattleMenu::StaticClass();
        UPellBattleUnitInformation::StaticClass();
        // Comes after the StaticClass calls, so the two classes already exist when it runs.
        UObject::StaticInitClasses();
        // GIsGame is a process-wide global; the old value is put back in TearDown so that it does
        // not leak into other tests.
        SavedIsGame = GIsGame;
        GIsGame = true;
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainWork)), 1);
        // With -1 no union is acting while the menu is being built. The sheet needs its row before
        // this can write to it.
        SetActing(-1);

        SheetRows(QuorPlanSheet::word_character,
                  {{TEXT("c0"), Name(u"Aldo")}, {TEXT("c1"), Name(u"Bea")}, {TEXT("c2"), Name(u"Cid")},
                   {TEXT("c3"), Name(u"Dora")}});
        // The row number is the union's name row: union 0 is "Azur" and union 1 is "Gren".
        SheetRows(QuorPlanSheet::word_battle_union, {{TEXT("u0"), Name(u"Azur")}, {TEXT("u1"), Name(u"Gren")}});
        // The suffix expands the union name tag.
        SheetRows(QuorPlanSheet::word_union_suffix,
                  {{TEXT("s0"), FCodes().Code(PELLCODE_InlineName).Str(u"union_name").Word(0).Text(u"#").C}});
        // A status row's km_mes picks from these rows, so message 1 reads "down" and message 3
        // "sleep".
        SheetRows(QuorPlanSheet::msg_battle_status,
                  {{TEXT("m0"), Name(u"up")}, {TEXT("m1"), Name(u"down")}, {TEXT("m2"), Name(u"poison")},
                   {TEXT("m3"), Name(u"sleep")}});
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)), Units);
        Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FQuorPlanDataunit_charactersSt)), Units);
        Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FParamRow)), Units);
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), Units);
        for (int32 U = 0; U < Units; ++U)
        {
            Sheets.Poke<int16>(QuorPlanSheet::unit_battle_pc, U, 0, int16(U));
            Sheets.Poke<uint16>(QuorPlanSheet::unit_characters, U, 0, uint16(U));
            Sheets.Poke<uint16>(QuorPlanSheet::t_unit_param, U, offsetof(FParamRow, km_btl_pc_id), uint16(U));
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, U, offsetof(FUnitRow, km_id_pc), int16(U));
        }
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), Unions);
        for (int32 N = 0; N < Unions; ++N)
        {
            // Type and union number are the same here, so union 1 takes its colour from row 1 of
            // the type table below.
            Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, N, offsetof(FUnionRow, km_union_type), int16(N));
            // A name id packs the sheet number into the upper 16 bits and the row into the lower
            // 16. For union 1 that is row 1 of word_battle_union, "Gren".
            Sheets.Poke<int32>(QuorPlanSheet::t_union_battle, N, offsetof(FUnionRow, km_name_id),
                               (QuorPlanSheet::word_battle_union << 16) | N);
            // Both unions share suffix row 0, whose tag is replaced by the name of the union at
            // hand and followed by "#".
            Sheets.Poke<int32>(QuorPlanSheet::t_union_battle, N, offsetof(FUnionRow, km_name_type_id), 0);
            Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, N, offsetof(FUnionRow, km_unit_id0), int16(2 * N));
            Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, N, offsetof(FUnionRow, km_unit_id1), int16(2 * N + 1));
            // Sort ids 4 and 5 differ from the union numbers and the types, so a check for 5
            // cannot pass by picking up the wrong field.
            Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, N, offsetof(FUnionRow, km_sort_id), int16(4 + N));
        }
        // Eight empty status rows.
        Sheets.SetRows(QuorPlanSheet::t_battle_status_info, int32(sizeof(FStatusRow)), 8);
        // A status row is empty when its union is -1. A row of plain zeros would count as a
        // message for union 0, so all eight are marked here.
        for (int32 Row = 0; Row < 8; ++Row)
            SetRow(Row, -1, -1, 0, 0, 0);

        // The sheets above are filled before the menu and its windows are created, so the windows
        // come up over complete data.
        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        // Type colours: alpha in column 12, red, green and blue from column 13 (0..255).
        SavedTypes = B->m_UnionTypeTable;
        // Replaces the menu's own type table with a known one, rooted because the fixture holds it
        // through a raw pointer. The old table is kept for TearDown.
        Types = ConstructObject<UPellMenuData>(GetTransientPackage());
        Types->AddToRoot();
        for (int32 Type = 0; Type < Unions; ++Type)
            for (const auto& [Column, Value] : std::vector<std::pair<int32, const TCHAR*>>{
                     {12, TEXT("255")}, {13, Type ? TEXT("0") : TEXT("255")}, {14, TEXT("51")}, {15, TEXT("102")}})
                Types->SetCell(Type, Column, Value);
        B->m_UnionTypeTable = Types;
        // The window's tick rebuilds its messages just during command input, so the flag is on by
        // default and a test that needs the other case takes it off.
        B->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
        Info = B->GetStatusInfo();
        ASSERT_NE(Info, nullptr);
    }
    void TearDown() override
    {
        // The menu gets its own table back before it is released, so it no longer points at the
        // test's table once that one is unrooted.
        B->m_UnionTypeTable = SavedTypes;
        Types->RemoveFromRoot();
        Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        FPellCommonWindowTest::TearDown();
    }

    static FPellCodes Name(std::u16string_view Text) { return FCodes().Text(Text).C; }
    void SetActing(int32 Union)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_active_union_caster), Union);
    }
    // Writes a whole status row. A Unit of -1 makes a message about the union itself, Odr is the
    // sort key, Mes the message row, and Flg 1 marks a message that is shown once and then
    // dropped.
    void SetRow(int32 Row, int32 Union, int32 Unit, int32 Odr, int32 Mes, uint8 Flg)
    {
        // Union and unit are single bytes in the sheet, so -1 is stored as 255.
        Sheets.Poke<uint8>(QuorPlanSheet::t_battle_status_info, Row, offsetof(FStatusRow, km_union), uint8(Union));
        Sheets.Poke<uint8>(QuorPlanSheet::t_battle_status_info, Row, offsetof(FStatusRow, km_unit), uint8(Unit));
        Sheets.Poke<int16>(QuorPlanSheet::t_battle_status_info, Row, offsetof(FStatusRow, km_odr), int16(Odr));
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_status_info, Row, offsetof(FStatusRow, km_mes), Mes);
        Sheets.Poke<uint8>(QuorPlanSheet::t_battle_status_info, Row, offsetof(FStatusRow, km_flg), Flg);
    }
    int32 RowUnion(int32 Row) const
    {
        // The byte has to go through int8 to get its sign back: 255 becomes -1, where a direct
        // cast to int32 would give 255.
        return int32(int8(Sheets.Peek<uint8>(QuorPlanSheet::t_battle_status_info, Row, offsetof(FStatusRow, km_union))));
    }
    // Gives the sheet row of each message in the order the window holds them, which lets a test
    // check selection and sorting in one comparison.
    std::vector<int32> HeldRows() const
    {
        std::vector<int32> Out;
        for (const FStatusInfoMessage& M : Info->m_Messages)
            Out.push_back(M.m_Row);
        return Out;
    }
    static std::u16string Plain(const FPellCodes& Codes) { return PellMessageManager::ToPlainText(Codes).Str(); }

    // Frames until the window is fully open again, then the position it shows.
    int32 NextShown()
    {
        // Two waits are needed. The window is usually still open on the old message, so the first
        // loop runs until it leaves that state and the second until it is open again. The limit of
        // 300 frames, about 10 seconds against a 3-second cycle, ends the wait if the window gets
        // stuck.
        for (int32 I = 0; I < 300 && Info->GetState() == PELLWINDOW_OPEN; ++I)
            Frame();
        for (int32 I = 0; I < 300 && Info->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        // Positions count from 1, so the first message is 1 and not 0.
        return Info->m_CurrentPos;
    }

    UPellBattleMenu* B = nullptr;
    UPellBattleStatusInfo* Info = nullptr;
    UPellMenuData* Types = nullptr;
    UPellMenuData* SavedTypes = nullptr;
    bool SavedIsGame = false;
};

TEST_F(PellBattleStatusInfoTest, InitTakesFrameStyleTwoSkinOneSceneSixtyOneAndTheLayers)
{
    EXPECT_EQ(Info->FrameStyle, PELLSTATUSINFO_FRAME_STYLE);
    EXPECT_EQ(Info->GetSkin(), Menu->GetWindowSkin(PELLSTATUSINFO_SKIN));
    ASSERT_NE(Info->UIScene, nullptr);
    EXPECT_EQ(Info->UIScene, Menu->GetUIScene(PELLSTATUSINFO_SCENE));
    EXPECT_TRUE(Info->AreLayersBound());
    // Creating the window does not open it; that is left to StartMessages.
    EXPECT_EQ(Info->GetState(), PELLWINDOW_UNOPENED);
    for (int32 Id : {0, 54, 55, 56, 58, 59, 209, 210})
        EXPECT_NE(Info->FindChildWidget(Id), nullptr) << "widget " << Id;
}

TEST_F(PellBattleStatusInfoTest, TheActingUnionsRowsAreHeldInOrderOfOdrEqualOrdersInRowOrder)
{
    // Row: union, order. Rows of union 1 and empty rows are left out.
    SetRow(0, 0, -1, 5, 0, 0);
    SetRow(1, 1, -1, 0, 0, 0);
    SetRow(2, 0, 0, 2, 1, 0);
    SetRow(3, 0, 1, 5, 2, 0);
    SetRow(4, -1, -1, 0, 3, 0);
    SetRow(5, 0, -1, 1, 3, 1);
    SetRow(6, 0, 1, 2, 0, 0);
    // Rows 0, 2, 3, 5 and 6 belong to union 0, with orders 5, 2, 5, 1 and 2. Sorted, they come as
    // 5, then 2 and 6, then 0 and 3. The two ties need a stable sort to stay in row order.
    SetActing(0);
    Info->StartMessages();
    EXPECT_EQ(HeldRows(), (std::vector<int32>{5, 2, 6, 0, 3}));
    EXPECT_EQ(Info->m_MessageCount, 5);
    EXPECT_EQ(Info->m_Union, 0);
    EXPECT_EQ(Info->m_CurrentPos, 1);
    EXPECT_EQ(Info->GetState(), PELLWINDOW_OPENING);
    // Held first is sheet row 5, the one row written with flag 1, and its message 3 is "sleep".
    EXPECT_TRUE(Info->m_Messages[0].IsOneShot());
    EXPECT_FALSE(Info->m_Messages[1].IsOneShot());
    EXPECT_EQ(Plain(Info->m_Messages[0].m_Text), u"sleep");
}

TEST_F(PellBattleStatusInfoTest, NoRowForTheActingUnionStartsHiddenAndShowsNothing)
{
    // The one filled row belongs to the other union, so the list is empty for a real reason and
    // not because the sheet is blank.
    SetRow(0, 1, -1, 0, 0, 0);
    SetActing(0);
    Info->StartMessages();
    EXPECT_TRUE(Info->m_Messages.empty());
    // Both states are accepted, since the window may still be on its way to hidden right after the
    // start.
    EXPECT_TRUE(Info->GetState() == PELLWINDOW_HIDING || Info->GetState() == PELLWINDOW_HIDDEN);
    UntilState(Info, PELLWINDOW_HIDDEN);
    // 120 frames are 4 seconds, longer than one message cycle, so a timer that reopened the window
    // would be caught.
    for (int32 I = 0; I < 120; ++I)
        Frame();
    EXPECT_EQ(Info->GetState(), PELLWINDOW_HIDDEN) << "stays hidden";
}

TEST_F(PellBattleStatusInfoTest, EachMessageKeepsItsOwnNameLineForm)
{
    // A union message after a unit message and before another: the form is per message.
    SetRow(0, 1, 3, 0, 0, 0);
    // Unit -1 gives the union form, with the union's name and suffix. Its neighbours name units 3
    // and 2, which are "Dora" and "Cid", and carry no suffix.
    SetRow(1, 1, -1, 1, 1, 0);
    SetRow(2, 1, 2, 2, 2, 0);
    SetActing(1);
    Info->StartMessages();
    ASSERT_EQ(Info->m_Messages.size(), 3u);
    struct FCase
    {
        bool bUnionForm;
        std::u16string Name;
        std::u16string Suffix;
    };
    const std::vector<FCase> Cases = {{false, u"Dora", u""}, {true, u"Gren", u"#"}, {false, u"Cid", u""}};
    for (size_t I = 0; I < Cases.size(); ++I)
    {
        SCOPED_TRACE(I);
        const FStatusInfoMessage& M = Info->m_Messages[I];
        EXPECT_EQ(M.IsUnionForm(), Cases[I].bUnionForm);
        EXPECT_EQ(Plain(M.m_Name), Cases[I].Name);
        EXPECT_EQ(Plain(M.m_Suffix), Cases[I].Suffix);
        // Sort id and colour come from the union in both forms: union 1 has sort id 4 + 1 = 5 even
        // where the line shows a character's name.
        EXPECT_EQ(M.m_SortId, 5);
        // Type 1: red 0, green 51, blue 102, alpha 255.
        EXPECT_NEAR(M.m_Color.R, 0.0f, 1e-4f);
        // The table holds 0 to 255, so 51 / 255 gives 0.2 and 102 / 255 gives 0.4.
        EXPECT_NEAR(M.m_Color.G, 0.2f, 1e-4f);
        EXPECT_NEAR(M.m_Color.B, 0.4f, 1e-4f);
        EXPECT_NEAR(M.m_Color.A, 1.0f, 1e-4f);
    }
}

TEST_F(PellBattleStatusInfoTest, TheNameLineDrawsTheUnionNameWithItsSuffixOrTheCharacterAlone)
{
    SetRow(0, 0, -1, 0, 0, 0);
    SetRow(1, 0, 1, 1, 1, 0);
    SetActing(0);
    Info->StartMessages();
    UntilOpen(Info);
    UUIObject* NameBox = Info->FindChildWidget(56);
    UUIObject* Main = Info->FindChildWidget(50);
    ASSERT_NE(NameBox, nullptr);
    // The glyphs on the name line's row, left to right.
    auto NameLine = [&]
    {
        // The first call throws away glyphs drawn earlier, so the loop below sees just those of
        // this Draw.
        Glyphs();
        Info->Draw(Canvas.get());
        // The box position is summed up to the main widget and then moved by the window's Y, which
        // puts it in the same space as the glyphs. Message text outside this band is left out.
        const float Top = Info->Y + NameBox->GetPositionSumTo(Main).Y;
        std::u16string Out;
        for (const FDrawnGlyph& G : Glyphs())
            if (G.Y >= Top - 1.0f && G.Y < Top + NameBox->Size.Y)
                Out.push_back(G.Char);
        return Out;
    };
    EXPECT_EQ(NameLine(), u"Azur#") << "union form: the tag expands to the union's name";
    // Waiting for the second message also means waiting until it is fully open, so the name line
    // is complete when it is drawn.
    EXPECT_EQ(NextShown(), 2);
    EXPECT_EQ(NameLine(), u"Bea") << "unit form: the character's name alone";
}

TEST_F(PellBattleStatusInfoTest, ThreeMessagesCycleEveryThreeSecondsOfFullDisplay)
{
    SetRow(0, 0, -1, 0, 0, 0);
    SetRow(1, 0, 0, 1, 1, 0);
    SetRow(2, 0, 1, 2, 2, 0);
    SetActing(0);
    Info->StartMessages();
    UntilOpen(Info);
    EXPECT_EQ(Info->m_CurrentPos, 1);
    // Open for just under 3 s: still the first.
    for (int32 I = 0; I < 89; ++I)
        Frame();
    // 89 frames at 30 per second are about 2.97 seconds, just short of the change. The two extra
    // frames below make 91, about 3.03 seconds, and the window must then be closing.
    EXPECT_EQ(Info->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Info->m_CurrentPos, 1);
    Frame();
    Frame();
    EXPECT_EQ(Info->GetState(), PELLWINDOW_HIDING) << "closes between messages";
    std::vector<int32> Shown;
    // The window is already hiding here, so the first call goes straight to waiting for message 2.
    // Four steps give 2, 3, 1, 2 and so include the wrap after the last message.
    for (int32 I = 0; I < 4; ++I)
        Shown.push_back(NextShown());
    EXPECT_EQ(Shown, (std::vector<int32>{2, 3, 1, 2}));
    EXPECT_EQ(Info->m_Messages.size(), 3u) << "nothing is removed";
}

TEST_F(PellBattleStatusInfoTest, OneMessageStaysUnlessItIsOneShotThenItsRowIsClearedAndTheWindowHides)
{
    struct FCase
    {
        const char* Name;
        uint8 Flg;
        int32 State;
        size_t Held;
        // The row's union as read back from the sheet: 0 when the row is untouched, -1 when
        // showing the message has cleared it.
        int32 RowUnion;
    };
    const std::vector<FCase> Cases = {
        {"lasting", 0, PELLWINDOW_OPEN, 1, 0},
        {"one-shot", 1, PELLWINDOW_HIDDEN, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetRow(0, 0, 0, 0, 1, C.Flg);
        SetActing(0);
        Info->StartMessages();
        UntilOpen(Info);
        // 150 frames are 5 seconds, well past the 3 that one message lasts. A lone lasting message
        // has nothing to change to and stays open; a lone one-shot is removed and leaves an empty
        // list, which hides the window.
        for (int32 I = 0; I < 150; ++I)
            Frame();
        EXPECT_EQ(Info->GetState(), C.State);
        EXPECT_EQ(Info->m_Messages.size(), C.Held);
        EXPECT_EQ(Info->m_MessageCount, int32(C.Held));
        EXPECT_EQ(RowUnion(0), C.RowUnion);
        // Empties the window so that the second case does not start with the lasting message of
        // the first.
        Info->ClearMessages();
    }
}

TEST_F(PellBattleStatusInfoTest, AfterAOneShotMessageIsRemovedTheNextSlidesIntoItsPlace)
{
    // One-shot first, then two lasting ones: B follows A, not C.
    SetRow(0, 0, -1, 0, 0, 1);
    SetRow(1, 0, 0, 1, 1, 0);
    SetRow(2, 0, 1, 2, 2, 0);
    SetActing(0);
    Info->StartMessages();
    UntilOpen(Info);
    // The position stays at 1 although the message is a new one. Removing row 0 moves row 1 into
    // the first place; stepping on to 2 as well would skip it and show row 2.
    EXPECT_EQ(NextShown(), 1);
    EXPECT_EQ(HeldRows(), (std::vector<int32>{1, 2}));
    EXPECT_EQ(Plain(Info->GetCurrentMessage()->m_Text), u"down");
    EXPECT_EQ(RowUnion(0), -1) << "cleared by the battle logic";
    EXPECT_EQ(NextShown(), 2);
    EXPECT_EQ(NextShown(), 1);
}

TEST_F(PellBattleStatusInfoTest, TheLastOneShotMessageWrapsToTheFirst)
{
    SetRow(0, 0, -1, 0, 0, 0);
    SetRow(1, 0, 0, 1, 1, 1);
    SetActing(0);
    Info->StartMessages();
    UntilOpen(Info);
    EXPECT_EQ(NextShown(), 2);
    // The one-shot at position 2 is removed, which leaves one message, so position 2 no longer
    // exists and the window must go back to 1.
    EXPECT_EQ(NextShown(), 1);
    EXPECT_EQ(HeldRows(), (std::vector<int32>{0}));
    for (int32 I = 0; I < 150; ++I)
        Frame();
    // With one lasting message left there is no more cycling, even after 150 frames.
    EXPECT_EQ(Info->GetState(), PELLWINDOW_OPEN) << "the one left is lasting";
}

TEST_F(PellBattleStatusInfoTest, AChangeOfTheActingUnionRebuildsAtOnceOnlyWhenOpenOrHidden)
{
    SetRow(0, 0, -1, 0, 0, 0);
    // Row 0 belongs to union 0 and row 1 to union 1, so the row held at the end equals the number
    // of the union held.
    SetRow(1, 1, -1, 0, 1, 0);
    struct FCase
    {
        const char* Name;
        int32 State;
        // Where the window has to wait it keeps the old union 0 and its state; the change is not
        // taken up by this call.
        int32 Union; // held after the tick
        int32 After; // state after the tick
    };
    const std::vector<FCase> Cases = {
        {"open: hides and shows the new union", PELLWINDOW_OPEN, 1, PELLWINDOW_SHOWING},
        {"hidden: rebuilds", PELLWINDOW_HIDDEN, 1, PELLWINDOW_SHOWING},
        {"opening: waits", PELLWINDOW_OPENING, 0, PELLWINDOW_OPENING},
        {"showing: waits", PELLWINDOW_SHOWING, 0, PELLWINDOW_SHOWING},
        {"hiding: waits", PELLWINDOW_HIDING, 0, PELLWINDOW_HIDING},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Starting again from union 0 and fully open gives each case the same base, whatever state
        // the one before left.
        SetActing(0);
        Info->StartMessages();
        UntilOpen(Info);
        // The state is written directly, as the moving states are short and hard to stop in by
        // running frames.
        Info->State = uint8(C.State); // as if it were moving there
        SetActing(1);
        Info->RebuildMessages();
        EXPECT_EQ(Info->m_Union, C.Union);
        EXPECT_EQ(Info->GetState(), C.After);
        EXPECT_EQ(HeldRows(), (std::vector<int32>{C.Union}));
    }
}

TEST_F(PellBattleStatusInfoTest, ClearMessagesForgetsTheUnionAndTheNextTickRebuildsOnlyInCommandInput)
{
    SetRow(0, 0, -1, 0, 0, 0);
    SetActing(0);
    Info->StartMessages();
    UntilOpen(Info);
    // Forgetting the union is what brings the messages back: the stored -1 differs from the acting
    // union 0, so the next tick allowed to rebuild sees a change.
    Info->ClearMessages();
    EXPECT_TRUE(Info->m_Messages.empty());
    EXPECT_EQ(Info->m_Union, -1);
    EXPECT_EQ(Info->m_MessageCount, 0);

    // Outside command input the same difference is ignored, so the union must still be -1 after a
    // frame.
    B->StateFlags &= ~PELLBTLMENU_COMMAND_INPUT;
    Frame();
    EXPECT_EQ(Info->m_Union, -1) << "no rebuild outside command input";
    B->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
    Frame();
    EXPECT_EQ(Info->m_Union, 0);
    EXPECT_EQ(HeldRows(), (std::vector<int32>{0}));
}

TEST_F(PellBattleStatusInfoTest, TheBattleMenuStartsTheWindowOnItsFirstOpeningAndClearsItLater)
{
    SetRow(0, 0, -1, 0, 0, 0);
    SetActing(0);
    B->OpenMainMenu();
    EXPECT_EQ(HeldRows(), (std::vector<int32>{0}));
    EXPECT_EQ(Info->GetState(), PELLWINDOW_OPENING);
    // With the union status list open, the same call no longer starts the window but clears its
    // messages and its union.
    B->GetUnionStatusList()->SetState(PELLWINDOW_OPEN);
    B->OpenMainMenu();
    EXPECT_TRUE(Info->m_Messages.empty());
    EXPECT_EQ(Info->m_Union, -1);
}

TEST_F(PellBattleStatusInfoTest, RemovalFreesTheMessagesAndClosesTheScene)
{
    SetRow(0, 0, -1, 0, 0, 0);
    SetActing(0);
    Info->StartMessages();
    // Called directly, without removing the window from its manager, so the members can still be
    // read afterwards.
    Info->OnRemove();
    EXPECT_TRUE(Info->m_Messages.empty());
    EXPECT_EQ(Info->m_MessageCount, 0);
    EXPECT_EQ(Info->UIScene, nullptr);
}

// ---------------------------------------------------------------------------
// Unit information panel

TEST_F(PellBattleStatusInfoTest, TheUnitInformationIsMadeByNobodyAndOnceMadeIsABareGeneralWindow)
{
    // Creating the battle menu does not create this panel, so the getter has nothing to return.
    EXPECT_EQ(B->GetUnitInformation(), nullptr);
    const int32 Id = Windows->CreateWindow<UPellBattleUnitInformation>();
    auto* Panel = Windows->FindWindow<UPellBattleUnitInformation>(Id);
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(B->GetUnitInformation(), nullptr) << "the menu holds no id for it";
    // The menu looks its windows up by stored id, so making the window is not enough; the getter
    // finds it once the id is filled in.
    B->Ids.UnitInformation = Id;
    EXPECT_EQ(B->GetUnitInformation(), Panel);
    // Another window's id is no unit information.
    B->Ids.UnitInformation = B->Ids.StatusInfo;
    // The id is valid but belongs to a window of another class, and the getter gives null instead
    // of a wrongly typed pointer.
    EXPECT_EQ(B->GetUnitInformation(), nullptr);
    // Clears the borrowed id again, so the menu does not go on with the status window's id in this
    // slot.
    B->Ids.UnitInformation = -1;

    // It opens and closes as a general window.
    Panel->Open(10.0f, 20.0f, 100.0f, 50.0f);
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_OPENING);
    UntilOpen(Panel);
    Panel->Close();
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_CLOSING);
    UntilState(Panel, PELLWINDOW_CLOSED);
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_CLOSED);
}
// ---------------------------------------------------------------------------
// The window drawn headless

// Over the game's own scene 61 and the JA font of the built game tree, at
// half the layout's size; its textures are flat colours.
class PellBattleStatusInfoImageTest : public FPellBattleImageTest
{
protected:
    // Makes neither sheets nor the menu; the test does that itself, after the scenes and the font
    // have been loaded.
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleMenu, UPellBattleStatusInfo>();
        StartManagers();
        SavedIsGame = GIsGame;
        GIsGame = true;
    }
    void TearDown() override
    {
        // The test can end before it creates the menu, for example when the font is not there, so
        // there may be nothing to release.
        if (B)
            Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        FPellBattleImageTest::TearDown();
    }

    UPellBattleMenu* B = nullptr;
    bool SavedIsGame = false;
    FSourceShaderDirectory Shaders;
};

// A union message of the second union: its face, name and suffix, its type
// plate and number, the message text in the frame.
TEST_F(PellBattleStatusInfoImageTest, AUnionMessageWithItsFaceNameAndTypePlate)
{
    FImageTestContext Context(640, 360);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
    // A fatal failure inside a helper ends just that helper, so the test has to look for it and
    // stop by itself.
    ASSERT_FALSE(HasFatalFailure());
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(30, 40, 80, 220));
    LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    // Without the font there is nothing meaningful to draw, so the test ends here without a
    // picture.
    if (!UseGameFont())
        return;
    Menu->PrepareResident(); // the font manager draws from here on

    using FMainRow = FQuorPlanDatat_battle_mainworkSt;
    Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainRow)), 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_caster), 1);
    Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
    // Two rows are needed to reach union 1, the acting one; row 0 gets no values as it is not
    // shown.
    Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 2);
    Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, 1, offsetof(FUnionRow, km_union_type), 1);
    Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, 1, offsetof(FUnionRow, km_sort_id), 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_union_battle, 1, offsetof(FUnionRow, km_name_id),
                       (QuorPlanSheet::word_battle_union << 16) | 1);
    // The first unit slot is set to -1, meaning no unit, so no character is there to supply a
    // face.
    Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, 1, offsetof(FUnionRow, km_unit_id0), -1);
    // Row 1 is the name used, and the suffix below expands to that name followed by its own
    // character.
    Words(QuorPlanSheet::word_battle_union, {FCodes().Text(u"アズール").End(), FCodes().Text(u"グレンダ").End()});
    Words(QuorPlanSheet::word_union_suffix,
          {FCodes().Code(PELLCODE_InlineName).Str(u"union_name").Word(0).Text(u"隊").End()});
    Words(QuorPlanSheet::msg_battle_status, {FCodes().Text(u"攻撃力が上がった").End()});
    Sheets.SetRows(QuorPlanSheet::t_battle_status_info, int32(sizeof(FStatusRow)), 1);
    Sheets.Poke<uint8>(QuorPlanSheet::t_battle_status_info, 0, offsetof(FStatusRow, km_union), 1);
    // Unit -1, stored as 255, selects the union form, the one that shows name and suffix together.
    Sheets.Poke<uint8>(QuorPlanSheet::t_battle_status_info, 0, offsetof(FStatusRow, km_unit), uint8(-1));

    Menu->CreateBtlMenu();
    B = Menu->GetBtlMenu();
    ASSERT_NE(B, nullptr);
    ASSERT_NE(B->m_UnionTypeTable, nullptr) << "BTL_MENU_DAT_JA of the game tree (MenuDataContent)";
    B->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
    UPellBattleStatusInfo* Info = B->GetStatusInfo();
    ASSERT_NE(Info, nullptr);
    Info->StartMessages();
    ASSERT_EQ(Info->m_Messages.size(), 1u);
    // The face (the sheets name none): a flat texture.
    auto* Face = FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), FColor(240, 200, 170, 255));
    // Set after StartMessages, because that call builds the message list; there is no message to
    // give a face to before it.
    Info->m_Messages[0].m_Face = Face;
    // Stops as soon as the window is open, so the picture shows it at full size. The limit of 200
    // ticks keeps a stuck window from hanging the test, and the check after the loop reports it.
    for (int32 I = 0; I < 200 && Info->GetState() != PELLWINDOW_OPEN; ++I)
        Windows->Tick(1.0f / 30.0f);
    ASSERT_EQ(Info->GetState(), PELLWINDOW_OPEN);

    PellBattle_ShootWindows(Context, 640, 360, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f), {Info},
                            "BattleStatusInfoUnionMessage.png");
}
} // namespace
