// The magic chance window: the skill list of the source row (grouped order,
// icons), the cursor with 8-row paging, the decision with and without the
// confirm dialog, a second chance in one battle, the tutorial and the
// fading rows.
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMagicChance.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Key numbers handed to Frame, in its list of pressed keys, its list of repeating keys, or both.
constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_DOWN = 36;

using FActionRow = FQuorPlanDatabattle_action_dataSt;
using FSubRow = FQuorPlanDatabattle_act_category_subSt;
using FSourceRow = FQuorPlanDatat_unit_magic_chance_get_skillSt;

// One battle action as the source row names it.
struct FTestSkill
{
    // Written to km_sort_index. The list puts lower keys first.
    uint16 SortKey = 0;
    // Written to km_log_order of the skill's own category row. It orders the skills that share a
    // SortKey, lower first.
    uint16 SortSub = 0;
    uint8 Icon = 0; // icon number of its category
    // Written at byte 20 of the action row and expected back as m_Marker.
    int8 Marker = 0;
};

// Holds one magic chance window over sheets that each test fills itself. SetSkills or
// SetPlainSkills must run before CreatePanels, since that call builds the list from the sheets;
// calling it again on the same window builds a new list.
class PellBattleMagicChanceTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        // The skill help opens by class name: a static program holds it only when named.
        ASSERT_NE(UDaxMenuInfoSkillHelpCtrl::StaticClass(), nullptr);
        // "icon_skill": numbers 1 and 2 (number 2 twice: the last row wins); no row for 3.
        auto* Icons = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("icon_skill")));
        const TCHAR* Rows[][2] = {{TEXT("1"), TEXT("icon_fire")}, {TEXT("2"), TEXT("icon_old")},
                                  {TEXT("2"), TEXT("icon_ice")}};
        for (int32 R = 0; R < 3; ++R)
        {
            // Column 1 is the number a category refers to and column 3 the texture's name. The
            // texture is created under the same name, so that an icon which resolves is a real
            // object the tests can compare by pointer.
            Icons->SetCell(R, 1, Rows[R][0]);
            Icons->SetCell(R, 3, Rows[R][1]);
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9100_00_INTER")),
                                        FName(Rows[R][1]));
        }
        FPellCommonWindowTest::SetUp();
        SheetRows(QuorPlanSheet::msg_system_message, {{TEXT("ttrl_MENU_magicchance"), Codes(u"Magic chance")}});
        SheetRows(QuorPlanSheet::msg_system_dialog, {{TEXT("rew_magic_chance"), Codes(u"Learn it?")}});
        SheetRows(QuorPlanSheet::msg_active_help, {{TEXT("rew_magic_chance"), Codes(u"Choose a skill")}});
        // Marks the tutorial as already seen, which keeps it from holding the input in the other
        // tests. The tutorial's own test clears this flag again.
        Menu->m_TutorialFlags |= PELLTUTORIAL_MAGIC_CHANCE;
        // Created here without its panels, so a test can set up its skills first and then call
        // CreatePanels.
        Chance = Create<UPellBattleMagicChance>();
        ASSERT_NE(Chance, nullptr);
    }

    static FPellCodes Codes(std::u16string_view Text) { return PellMessage_FromString(Text); }

    // Battle actions 0..n-1 named "S0".."Sn-1", each with its own category
    // row; the source row "PC_000" names Order (then -1 unless full).
    void SetSkills(const std::vector<FTestSkill>& Skills, const std::vector<int16>& Order)
    {
        const int32 N = int32(Skills.size());
        Sheets.SetRows(QuorPlanSheet::battle_action_data, int32(sizeof(FActionRow)), N);
        Sheets.SetRows(QuorPlanSheet::battle_act_category_sub, int32(sizeof(FSubRow)), N);
        Sheets.SetRows(QuorPlanSheet::word_battle_action, 4, N);
        for (int32 I = 0; I < N; ++I)
        {
            const FTestSkill& S = Skills[size_t(I)];
            // One digit, plus a '+' from 10 on, keeps names short and distinct up to 20 skills:
            // action 1 is "S1" and action 11 is "S1+".
            const std::u16string Name = u"S" + std::u16string(1, char16_t(u'0' + I % 10)) +
                                        (I >= 10 ? std::u16string(1, u'+') : std::u16string());
            const FPellCodes Text = Codes(Name);
            // The cell stores what AddString returns, not the text. The view is given its length
            // explicitly, so a zero byte among the codes would not cut it short.
            Sheets.Poke<int32>(QuorPlanSheet::word_battle_action, I, 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Text.data()),
                                                                 Text.size())));
            Sheets.Poke<uint16>(QuorPlanSheet::battle_action_data, I, offsetof(FActionRow, km_name_id), uint16(I));
            Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, offsetof(FActionRow, km_sort_index),
                               int16(S.SortKey));
            Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, offsetof(FActionRow, km_category_sub),
                               int16(I));
            Sheets.Poke<int8>(QuorPlanSheet::battle_action_data, I, 20, S.Marker);
            Sheets.Poke<uint8>(QuorPlanSheet::battle_act_category_sub, I, 4, S.Icon);
            Sheets.Poke<int16>(QuorPlanSheet::battle_act_category_sub, I, offsetof(FSubRow, km_log_order),
                               int16(S.SortSub));
        }
        const int32 Source = QuorPlanSheet::t_unit_magic_chance_get_skill;
        Sheets.SetRows(Source, int32(sizeof(FSourceRow)), 2);
        // A decoy row comes first, with every entry naming action 0. Taking the first row instead
        // of the one labelled "PC_000" would therefore give a visibly wrong list.
        Set->Sheets[size_t(Source)].Labels[0] = FName(TEXT("PC_999"));
        Set->Sheets[size_t(Source)].Labels[1] = FName(TEXT("PC_000"));
        for (int32 I = 0; I < PELLMAGICCHANCE_MAX_SKILLS; ++I)
        {
            Sheets.Poke<int16>(Source, 0, 2 * I, 0);
            Sheets.Poke<int16>(Source, 1, 2 * I, I < int32(Order.size()) ? Order[size_t(I)] : int16(-1));
        }
    }
    // N skills of one sort key, in source order.
    void SetPlainSkills(int32 N)
    {
        std::vector<int16> Order;
        for (int32 I = 0; I < N; ++I)
            Order.push_back(int16(I));
        SetSkills(std::vector<FTestSkill>(size_t(N), FTestSkill{1, 1, 1}), Order);
    }
    // The action indices in list order, for comparing a whole order at once.
    std::vector<int32> Actions() const
    {
        std::vector<int32> Out;
        for (const FPellMagicChanceSkill& S : Chance->m_SkillList)
            Out.push_back(S.m_ActionIdx);
        return Out;
    }
    // Builds the list, waits for the window to open and drops the opening sound, so a later Played
    // reports what the test itself caused.
    void OpenChance()
    {
        Chance->CreatePanels();
        UntilOpen(Chance);
        Played();
    }
    // A key press: down in this frame, so also repeating.
    void Press(uint8 Key) { Frame({Key}, 1.0f / 30.0f, {Key}); }
    // Looked up by id at each call instead of being kept, so a dialog that is gone shows as null
    // and not as a stale pointer.
    UPellConfirmDialogWindow* Dialog() const
    {
        return Windows->FindWindow<UPellConfirmDialogWindow>(Chance->m_ConfirmDialogId);
    }
    // Frames until the dialog takes input.
    void UntilDialogOpen()
    {
        ASSERT_NE(Dialog(), nullptr);
        UntilOpen(Dialog());
    }

    UPellBattleMagicChance* Chance = nullptr;
};

// ---------------------------------------------------------------------------
// The list

TEST_F(PellBattleMagicChanceTest, TheListGroupsBySortKeyThenSubKeyAndKeepsTheSourceOrderOfTies)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::pair<uint16, uint16>> Keys; // (key, sub) of actions 0..n-1
        std::vector<int16> Order;
        std::vector<int32> Expected;
    };
    // In the first case key 2 comes first with actions 1 and 3 in source order, then key 5 with
    // action 0, then key 9 with action 2. In the second, key 1 puts action 2 in front; within key
    // 2, sub key 3 brings actions 1 and 3 before action 0 with its 9. In the last, action 2 stands
    // behind the -1 and is not taken.
    const FCase Cases[] = {
        {"keys 5, 2, 9, 2", {{5, 0}, {2, 7}, {9, 0}, {2, 7}}, {0, 1, 2, 3}, {1, 3, 0, 2}},
        {"sub keys inside a group", {{2, 9}, {2, 3}, {1, 5}, {2, 3}}, {0, 1, 2, 3}, {2, 1, 3, 0}},
        {"the source order, not the row order", {{4, 0}, {4, 0}, {4, 0}}, {2, 0, 1}, {2, 0, 1}},
        {"the third entry ends the row", {{3, 0}, {1, 0}, {2, 0}}, {0, 1, -1, 2}, {1, 0}},
    };
    for (const FCase& C : Cases)
    {
        std::vector<FTestSkill> Skills;
        for (const auto& [Key, Sub] : C.Keys)
            Skills.push_back({Key, Sub, 1});
        // All cases reuse one window, so each CreatePanels must also replace the list of the case
        // before.
        SetSkills(Skills, C.Order);
        Chance->CreatePanels();
        EXPECT_EQ(Actions(), C.Expected) << C.Name;
    }
}

TEST_F(PellBattleMagicChanceTest, ASkillTakesNameMarkerAndTheLastIconOfItsNumberAndAMissingNumberGivesNone)
{
    // Action 1's category has icon number 3, which the table lacks: no icon,
    // not the icon of the skill before it.
    SetSkills({{1, 0, 2, 1}, {1, 1, 3, 0}, {1, 2, 1, 0}}, {0, 1, 2});
    Chance->CreatePanels();
    // An ASSERT, because the elements are indexed below.
    ASSERT_EQ(Chance->m_SkillList.size(), 3u);
    auto* Ice = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9100_00_INTER")), TEXT("icon_ice"));
    auto* Fire = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9100_00_INTER")), TEXT("icon_fire"));
    const FPellMagicChanceSkill& First = Chance->m_SkillList[0];
    EXPECT_EQ(First.m_Name, Codes(u"S0"));
    EXPECT_EQ(First.m_Marker, 1);
    EXPECT_EQ(First.m_IconTex, Ice) << "the last row of the number";
    EXPECT_EQ(Chance->m_SkillList[1].m_IconTex, nullptr);
    EXPECT_EQ(Chance->m_SkillList[1].m_Marker, 0);
    EXPECT_EQ(Chance->m_SkillList[2].m_IconTex, Fire);
    // Drawing a skill without an icon does not fail.
    UntilOpen(Chance);
    // Moves the cursor onto action 1, the skill without an icon, so that it is also handled as the
    // chosen row.
    Press(KEY_DOWN);
    Frame();
}

TEST_F(PellBattleMagicChanceTest, OpeningPlaysItsSoundShowsTheHelpAndGuidanceAndHidingTakesThemBack)
{
    SetPlainSkills(3);
    Chance->CreatePanels();
    EXPECT_EQ(Played(), std::vector<int32>{80});
    EXPECT_EQ(Chance->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
    EXPECT_TRUE(Menu->GetMenuInfo()->IsSkillHelpOpen());
    EXPECT_EQ(Menu->GetMenuInfo()->InfoMessages[1].Text.ToUtf8(), "Choose a skill");
    UntilOpen(Chance);
    Chance->Hide();
    // No frame runs between Hide and these checks: help and guidance go in the call itself, not
    // when the window has finished hiding.
    EXPECT_EQ(Chance->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(Menu->GetMenuEnable(1), 0);
    EXPECT_FALSE(Menu->GetMenuInfo()->IsSkillHelpOpen());
}

// ---------------------------------------------------------------------------
// Cursor

TEST_F(PellBattleMagicChanceTest, CursorStepsPageAndWrapByTheTable)
{
    struct FCase
    {
        int32 Count, Cursor, Top, Row;
        bool bDown;
        int32 Step;
        // The state wanted after the step. A Sound of 0 means the step is silent.
        int32 WantCursor, WantTop, WantRow, Sound;
    };
    // Eight rows are shown, and in every case Row = Cursor - Top. With 12 skills Top therefore
    // ends at 12 - 8 = 4. Paging down from 6 aims at 14, stops at the last skill 11, and gives Top
    // 4 and Row 7. Paging up from 10 lands on 2, above the old Top of 4, so Top becomes 2 and Row
    // 0. In these cases a single step wraps at the ends, while a page stops there.
    const FCase Cases[] = {
        {12, 11, 4, 7, true, 1, 0, 0, 0, 81},    // down on the last wraps to the top
        {12, 3, 0, 3, true, 8, 11, 4, 7, 236},   // page down past the window
        {12, 6, 0, 6, true, 8, 11, 4, 7, 236},   // page down past the end
        {5, 2, 0, 2, true, 8, 4, 0, 4, 236},     // page down past the end of a short list
        {12, 7, 0, 7, true, 1, 8, 1, 7, 81},     // down scrolls a row
        {5, 0, 0, 0, false, 1, 4, 0, 4, 81},     // up on the first wraps to the end
        {12, 0, 0, 0, false, 1, 11, 4, 7, 81},   // the same with a page more than shown
        {12, 5, 2, 3, false, 8, 0, 0, 0, 236},   // page up past the start
        {12, 4, 4, 0, false, 1, 3, 3, 0, 81},    // up scrolls a row
        {12, 10, 4, 6, false, 8, 2, 2, 0, 236},  // page up inside the list
        {1, 0, 0, 0, true, 1, 0, 0, 0, 0},       // one skill: nothing
        {1, 0, 0, 0, false, 8, 0, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SetPlainSkills(C.Count);
        Chance->CreatePanels();
        Played();
        // Set after CreatePanels, which puts the cursor back to the start. The three values must
        // agree with each other, as the step works from all of them.
        Chance->Cursor = C.Cursor;
        Chance->m_TopRow = C.Top;
        Chance->m_CursorRow = C.Row;
        if (C.bDown)
            Chance->CursorDown(C.Step);
        else
            Chance->CursorUp(C.Step);
        const std::string Name = std::to_string(C.Count) + " skills, cursor " + std::to_string(C.Cursor) +
                                 (C.bDown ? " down " : " up ") + std::to_string(C.Step);
        EXPECT_EQ(Chance->Cursor, C.WantCursor) << Name;
        EXPECT_EQ(Chance->m_TopRow, C.WantTop) << Name;
        EXPECT_EQ(Chance->m_CursorRow, C.WantRow) << Name;
        // The page sound (236) lies beyond the kit's cues 1..100: no cue is heard for it.
        EXPECT_EQ(Played(), C.Sound == 81 ? std::vector<int32>{81} : std::vector<int32>{}) << Name;
    }
}

TEST_F(PellBattleMagicChanceTest, KeysMoveTheCursorAndTheListScrollsAFifthOfTheWayEachTick)
{
    SetPlainSkills(12);
    OpenChance();
    // The key is given as repeating but not as pressed, so paging is shown to answer to the repeat
    // list. The cursor goes from 0 to 8, one past the eight rows shown, which moves the top row to
    // 1.
    Frame({}, 1.0f / 30.0f, {KEY_PAGE_DOWN});
    EXPECT_EQ(Chance->Cursor, 8);
    EXPECT_EQ(Chance->m_TopRow, 1);
    auto* List = Cast<UPellUIList>(Chance->FindChildWidget(275));
    ASSERT_NE(List, nullptr);
    // Scroll positions are negative multiples of the row height: top row 1 means minus one height.
    const float Target = -List->GetHeight();
    EXPECT_FLOAT_EQ(Chance->m_ScrollTarget, Target);
    EXPECT_FLOAT_EQ(Chance->m_ScrollPos, Target * 0.2f);
    Frame();
    // Each tick covers a fifth of what is left, not of the whole way: 0.2 after the first tick,
    // then 0.2 + 0.8 * 0.2 = 0.36 of the target.
    EXPECT_FLOAT_EQ(Chance->m_ScrollPos, Target * 0.2f + (Target - Target * 0.2f) * 0.2f);
    Press(KEY_UP);
    EXPECT_EQ(Chance->Cursor, 7);
    // Cancel only sounds: a skill must be chosen.
    Played();
    Press(KEY_CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{83});
    EXPECT_EQ(Chance->GetState(), PELLWINDOW_OPEN);
    EXPECT_FALSE(Chance->IsDecided());
}

// ---------------------------------------------------------------------------
// Decision

TEST_F(PellBattleMagicChanceTest, OneSkillDecidesWithoutTheDialog)
{
    SetPlainSkills(1);
    OpenChance();
    Press(KEY_DECIDE);
    const std::vector<int32> Sounds = Played();
    EXPECT_EQ(Sounds, std::vector<int32>{82});
    Frame();
    EXPECT_TRUE(Chance->IsDecided());
    EXPECT_EQ(Chance->GetCursorAction(), 0);
    // The dialog exists from the start and is merely left unopened, so a missing dialog would be
    // an error here.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsActive()) << "never shown";
}

TEST_F(PellBattleMagicChanceTest, NoInTheDialogReturnsToTheListAndDecidingAgainAsksAgain)
{
    SetPlainSkills(3);
    OpenChance();
    Press(KEY_DOWN);
    ASSERT_EQ(Chance->Cursor, 1);
    Press(KEY_DECIDE);
    UntilDialogOpen();
    // The dialog opens on "no", so pressing decide twice in a row does not take the skill.
    EXPECT_EQ(Dialog()->Cursor, PELLCONFIRM_NO);
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("skill_name"));
    // Checked before use, because a negative slot would turn into a huge index in the next line.
    ASSERT_GE(Slot, 0);
    EXPECT_EQ(Menu->NameSlots[size_t(Slot)], Codes(u"S1")) << "the message names the skill";
    // Input goes to the dialog: the list's cursor stays.
    Press(KEY_DOWN);
    EXPECT_EQ(Chance->Cursor, 1);
    // "No" (the cursor back on the second choice).
    if (Dialog()->Cursor != PELLCONFIRM_NO)
        Press(KEY_DOWN);
    ASSERT_EQ(Dialog()->Cursor, PELLCONFIRM_NO);
    Press(KEY_DECIDE);
    Frame();
    // "No" leaves the result at -1, the same value as before any answer. A yes is thus the one
    // answer that makes IsDecided true.
    EXPECT_EQ(Dialog()->GetResult(), -1);
    EXPECT_FALSE(Chance->IsDecided());
    // Waits until the dialog is fully hidden, so that the next decide key is meant for the list
    // again.
    UntilState(Dialog(), PELLWINDOW_HIDDEN);
    EXPECT_EQ(Chance->Cursor, 1) << "the cursor is kept";
    // Again, and "yes".
    Press(KEY_DECIDE);
    UntilDialogOpen();
    EXPECT_FALSE(Chance->IsDecided());
    Press(KEY_UP);
    ASSERT_EQ(Dialog()->Cursor, PELLCONFIRM_YES);
    Press(KEY_DECIDE);
    Frame();
    EXPECT_TRUE(Chance->IsDecided());
    EXPECT_EQ(Chance->GetCursorAction(), 1);
}

TEST_F(PellBattleMagicChanceTest, AnEmptyListDecidesAtOnceWithNoSkill)
{
    // One action exists, but the source row begins with its end mark, so the list stays empty
    // although the action sheet is not.
    SetSkills({{1, 0, 1}}, {-1});
    Chance->CreatePanels();
    EXPECT_TRUE(Chance->m_SkillList.empty());
    // True right after CreatePanels, before the window has opened or any key was pressed. Code
    // waiting for a decision gets through, and an action of -1 tells it that there is no skill.
    EXPECT_TRUE(Chance->IsDecided());
    EXPECT_EQ(Chance->GetCursorAction(), -1);
    // Input and drawing hold nothing.
    UntilOpen(Chance);
    Press(KEY_DECIDE);
    Press(KEY_DOWN);
    EXPECT_EQ(Chance->GetCursorAction(), -1);
}

TEST_F(PellBattleMagicChanceTest, ASecondChanceInOneBattleBuildsTheListAnewAndAsksAgain)
{
    SetPlainSkills(2);
    OpenChance();
    Press(KEY_DOWN);
    Press(KEY_DECIDE);
    UntilDialogOpen();
    Press(KEY_UP);
    Press(KEY_DECIDE);
    Frame();
    ASSERT_TRUE(Chance->IsDecided());
    Chance->Hide();
    // The window is hidden, not destroyed, so the second chance meets the same window and the same
    // dialog, along with whatever state they kept.
    UntilState(Chance, PELLWINDOW_HIDDEN);

    SetPlainSkills(3);
    Chance->CreatePanels();
    EXPECT_EQ(Actions(), (std::vector<int32>{0, 1, 2})) << "not appended to the first list";
    EXPECT_FALSE(Chance->IsDecided());
    EXPECT_EQ(Chance->Cursor, 0);
    // A yes left in the dialog would decide the new list before the player had chosen anything.
    EXPECT_EQ(Dialog()->GetResult(), -1) << "the first answer is forgotten";
    UntilOpen(Chance);
    // Runs some ticks with no input, because a leftover answer might be picked up by a tick and
    // not by CreatePanels.
    for (int32 I = 0; I < 10; ++I)
        Frame();
    EXPECT_FALSE(Chance->IsDecided());
}

TEST_F(PellBattleMagicChanceTest, TheDialogAnswerAndTheTutorialStartWithNone)
{
    EXPECT_EQ(Chance->m_TutorialMsgId, -1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetResult(), -1);
    SetPlainSkills(2);
    OpenChance();
    Frame();
    EXPECT_FALSE(Chance->IsDecided()) << "no answer is no yes";
}

// ---------------------------------------------------------------------------
// Tutorial

TEST_F(PellBattleMagicChanceTest, TheTutorialHoldsTheInputOnceUntilThePlayerClosesIt)
{
    // Undoes the flag that SetUp set, so this window meets the tutorial as unseen.
    Menu->m_TutorialFlags &= ~PELLTUTORIAL_MAGIC_CHANCE;
    SetPlainSkills(3);
    OpenChance();
    ASSERT_NE(Chance->m_TutorialMsgId, -1);
    auto* Box = Windows->FindWindow<UPellSystemMessageWindow>(Chance->m_TutorialMsgId);
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->IsOpen());
    Press(KEY_DOWN);
    EXPECT_EQ(Chance->Cursor, 0) << "held by the tutorial";
    // The flag is still clear while the message stands; it is set once the message is gone, as
    // checked further down.
    EXPECT_EQ(Menu->m_TutorialFlags & PELLTUTORIAL_MAGIC_CHANCE, 0u);
    // The player closes it.
    int32 Id = Chance->m_TutorialMsgId;
    // Removing the message window stands in for the player closing it. The window needs the
    // following frame to notice that the id no longer finds anything.
    Windows->DestroyWindow(Id);
    Frame();
    EXPECT_NE(Menu->m_TutorialFlags & PELLTUTORIAL_MAGIC_CHANCE, 0u);
    EXPECT_EQ(Chance->m_TutorialMsgId, -1);
    Press(KEY_DOWN);
    EXPECT_EQ(Chance->Cursor, 1);
}

TEST_F(PellBattleMagicChanceTest, ASeenTutorialLeavesTheInputFreeInTheFirstOpenTick)
{
    SetPlainSkills(3);
    Chance->CreatePanels();
    // Opened by hand instead of with OpenChance: the loop stops at the first frame that reports
    // the open state, so the key falls in the very next tick.
    for (int32 I = 0; I < 200 && Chance->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    Press(KEY_DOWN);
    EXPECT_EQ(Chance->Cursor, 1);
    EXPECT_EQ(Chance->m_TutorialMsgId, -1);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(PellBattleMagicChanceTest, RowsFadeOutAFullRowBeyondTheBoundsAndTheCursorFollowsItsRowAlpha)
{
    SetPlainSkills(12);
    OpenChance();
    auto* List = Cast<UPellUIList>(Chance->FindChildWidget(275));
    ASSERT_NE(List, nullptr);
    const float H = List->GetHeight();
    ASSERT_GT(H, 0.0f);
    // Scroll state is set directly, past the gradual scrolling. At -3 heights row R stands at (R -
    // 3) heights: row 3 at 0, row 10 at 7, row 2 at -1 and row 11 at 8.
    Chance->m_TopRow = 3;
    Chance->m_ScrollPos = -H * 3.0f;
    struct FCase
    {
        int32 Cursor;
        int32 Alpha; // of the particle cursor, in 1/255 steps
    };
    // Rows 3..10 stand inside the bounds; rows 2 and 11 a full row beyond them.
    const FCase Cases[] = {{3, 255}, {10, 255}, {2, 0}, {11, 0}};
    auto* Cursor = Chance->m_Cursor;
    ASSERT_NE(Cursor, nullptr);
    ASSERT_NE(Cursor->m_PSComp, nullptr);
    // Rounded to steps of 1/255, so small float errors do not matter in the comparison.
    auto Alpha = [Cursor] { return int32(std::lround(Cursor->m_PSComp->ComponentColour.A * 255.0f)); };
    for (const FCase& C : Cases)
    {
        Chance->Cursor = C.Cursor;
        // Alpha and TargetY get -1, a value the draw is not expected to produce, so a change
        // proves that this draw wrote them and that nothing is left from the case before.
        Cursor->m_PSComp->ComponentColour.A = -1.0f;
        Cursor->TargetY = -1.0f;
        Chance->Draw(Canvas.get());
        EXPECT_EQ(Alpha(), C.Alpha) << "cursor on " << C.Cursor;
        EXPECT_NE(Cursor->TargetY, -1.0f) << "the cursor moves also when faded out";
    }
    // Half a row beyond a bound: the window alpha.
    Chance->Cursor = 2;
    // Only the scroll position moves while m_TopRow stays 3, which shows that a row's alpha
    // follows the scroll position and not the top row.
    Chance->m_ScrollPos = -H * 2.0f;
    Cursor->m_PSComp->ComponentColour.A = -1.0f;
    Chance->Draw(Canvas.get());
    EXPECT_EQ(Alpha(), 255);
}

TEST_F(PellBattleMagicChanceTest, AnEmptyListDrawsNoRowsAndLeavesTheCursorAlone)
{
    SetSkills({{1, 0, 1}}, {-1});
    Chance->CreatePanels();
    UntilOpen(Chance);
    UPellCursor2D* Cursor = Chance->m_Cursor;
    ASSERT_NE(Cursor, nullptr);
    ASSERT_NE(Cursor->m_PSComp, nullptr);
    // Marks that must survive the draw: if any of them changes, the empty list has still moved or
    // coloured the cursor.
    Cursor->TargetX = Cursor->TargetY = -1.0f;
    Cursor->m_PSComp->ComponentColour.A = -1.0f;
    Chance->Draw(Canvas.get());
    EXPECT_EQ(Cursor->TargetX, -1.0f) << "no move";
    EXPECT_EQ(Cursor->TargetY, -1.0f) << "no move";
    EXPECT_EQ(Cursor->m_PSComp->ComponentColour.A, -1.0f) << "no colour";
    // The window's fixed parts are drawn all the same, so an empty list does not skip the whole
    // draw.
    EXPECT_FALSE(Glyphs().empty()) << "backdrop, frame and plate";
}
} // namespace
