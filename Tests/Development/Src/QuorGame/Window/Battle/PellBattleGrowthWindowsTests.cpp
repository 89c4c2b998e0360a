// The growth windows after a won battle: the lists the controller builds
// from the growth log, the line timing, the special lines and the magic
// chance, the scrolling rows and the stacking of the windows.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleResultsTestKit.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The skills the magic chance gave, as the battle logic would hear them.
std::vector<int32> GGivenSkills;
// The bool exists only for its initialiser, which runs before main and so installs the replacement
// before any test starts. It stays in place for the whole program.
const bool GGetSkillInstalled = []
{
    BattleFunction_Override(1, "Script_SkillGrowth_MagicChance_GetSkill",
                            [](const int32* Args)
                            {
                                GGivenSkills.push_back(Args[0]);
                                return -1;
                            });
    return true;
}();

// Message numbers for the log lines. The tests read them back as "Level up", "Learnt a skill" and
// "Magic chance".
constexpr int32 MSG_LEVEL = 0;
constexpr int32 MSG_LEARN = 1;
constexpr int32 MSG_MAGIC = 2;

// The defaults give a plain line: key -1 names no gain, and flag value 1 is what makes a line
// special.
FTestGrowthLine Line(int16 Unit, int16 Message = MSG_LEVEL, int32 Key = -1, uint8 Flags = 0)
{
    return {Unit, Message, Key, Flags};
}

class PellBattleGrowthTest : public FPellBattleResultsTest
{
protected:
    void SetUp() override
    {
        FPellBattleResultsTest::SetUp();
        // The vector is shared by the whole program, so choices made in an earlier test would
        // otherwise still be in it.
        GGivenSkills.clear();
    }

    // Start builds m_Lists at once, but the first window is made only in the next Frame. Tests of
    // the lists can therefore stop here, while tests of windows need a Frame first.
    UPellBattleGrowthController* StartController()
    {
        auto* Controller = Create<UPellBattleGrowthController>();
        Controller->Start();
        return Controller;
    }
    // Frames until the window's current line is Index (or it is done).
    void UntilLine(UPellBattleGrowth* Window, int32 Index, std::set<uint8> Keys = {})
    {
        for (int32 I = 0; I < 400 && Window->m_Current != Index && !(Window->m_Flags & PELLGROWTH_DONE); ++I)
            Frame(Keys);
    }
    // Frames until the window has no opening left to play.
    void UntilWindowOpen(UPellBattleGrowth* Window)
    {
        for (int32 I = 0; I < 100 && Window->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        // ASSERT_EQ needs a function that returns void, and a failure here leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    }
    // The magic chance offers actions 0 and 1; its tutorial was seen.
    void OfferTwoSkills()
    {
        Sheets.SetRows(QuorPlanSheet::battle_action_data, int32(sizeof(FQuorPlanDatabattle_action_dataSt)), 2);
        Sheets.Poke<uint16>(QuorPlanSheet::battle_action_data, 1, 0, 1);
        Sheets.SetRows(QuorPlanSheet::t_unit_magic_chance_get_skill,
                       int32(sizeof(FQuorPlanDatat_unit_magic_chance_get_skillSt)), 1);
        Set->Sheets[size_t(QuorPlanSheet::t_unit_magic_chance_get_skill)].Labels[0] = FName(TEXT("PC_000"));
        // Each cell is an int16, hence the offset 2 * I. The first two cells name actions 0 and 1
        // and the other 54 hold -1, so the choice comes to two skills.
        for (int32 I = 0; I < 56; ++I)
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_magic_chance_get_skill, 0, 2 * I, int16(I < 2 ? I : -1));
        Menu->m_TutorialFlags |= PELLTUTORIAL_MAGIC_CHANCE;
    }
    // The main layer's height.
    static float LayerHeight(const UPellBattleGrowth* Window)
    {
        return Window->MainLayer.Corners[1].Y - Window->MainLayer.Corners[0].Y;
    }
};

// ---------------------------------------------------------------------------
// Lists

TEST_F(PellBattleGrowthTest, TheLogIsGroupedByUnitInLogOrderAndFreeRowsAreSkipped)
{
    // A change of unit starts a new list. Rows 0, 1 and 3 stay together because the free row 2
    // does not break the run, row 4 is unit 2, and row 5 gets a third list although unit 1 already
    // had one. m_LogRow keeps the number in the log, not the position in the list.
    SetLog({Line(1), Line(1, MSG_LEARN, Key(QuorPlanSheet::word_battle_action, 1)), FTestGrowthLine{},
            Line(1), Line(2), Line(1, MSG_LEARN, Key(QuorPlanSheet::word_unit_class, 0))});
    UPellBattleGrowthController* Controller = StartController();
    ASSERT_EQ(Controller->m_Lists.size(), 3u);
    const std::vector<std::vector<int32>> Rows = {{0, 1, 3}, {4}, {5}};
    for (size_t L = 0; L < Rows.size(); ++L)
    {
        std::vector<int32> Got;
        for (const FPellGrowthEntry& E : Controller->m_Lists[L])
            Got.push_back(E.m_LogRow);
        EXPECT_EQ(Got, Rows[L]) << "list " << L;
    }
    const FPellGrowthEntry& First = Controller->m_Lists[0][0];
    EXPECT_EQ(First.m_Character, 1);
    EXPECT_EQ(First.m_BattleCharacter, 11);
    EXPECT_EQ(First.m_Name, Codes(u"Lisse"));
    EXPECT_EQ(First.m_Message, Codes(u"Level up"));
    EXPECT_TRUE(First.m_Argument.empty());
    EXPECT_FLOAT_EQ(First.m_Duration, LineTime);
    EXPECT_EQ(First.m_Effect, nullptr);
    EXPECT_EQ(Controller->m_Lists[0][1].m_Argument, Codes(u"Ice"));
    EXPECT_EQ(Controller->m_Lists[1][0].m_Name, Codes(u"Ande"));
    EXPECT_EQ(Controller->m_Lists[2][0].m_Argument, Codes(u"Knight"));
    EXPECT_EQ(Controller->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Controller->GetResult(), 0);
}

TEST_F(PellBattleGrowthTest, GainedKeysOfTheWordSheetsNameTheGainAndAnyOtherSheetNamesNothing)
{
    struct FCase
    {
        int32 Key;
        std::u16string Argument;
    };
    const FCase Cases[] = {{Key(QuorPlanSheet::word_battle_action, 0), u"Fire"},
                           {Key(QuorPlanSheet::word_unit_class, 0), u"Knight"},
                           {Key(QuorPlanSheet::word_item_dougu, 0), u""},
                           {Key(QuorPlanSheet::word_battle_action, 7), u""}, // no such row
                           {-1, u""}};
    for (const FCase& C : Cases)
    {
        SetLog({Line(1, MSG_LEARN, C.Key)});
        FPellGrowthEntry Entry;
        // The old text shows that a key without a name clears the argument: were it merely left
        // alone, "stale" would still be there.
        Entry.m_Argument = Codes(u"stale");
        // Each case writes its line as row 0 of a new log, so the row passed here is 0 throughout.
        UPellBattleGrowthController::FillEntryTexts(0, Entry);
        EXPECT_EQ(Entry.m_Message, Codes(u"Learnt a skill")) << C.Key;
        EXPECT_EQ(Entry.m_Argument, C.Argument.empty() ? FPellCodes{} : Codes(C.Argument)) << C.Key;
    }
}

TEST_F(PellBattleGrowthTest, SpecialLinesHaveAnEffectAndOneSecondMoreAndCharacterZeroWaitsForItsTexts)
{
    SetLog({Line(1, MSG_LEARN, Key(QuorPlanSheet::word_battle_action, 0), 1), Line(0, MSG_MAGIC, -1, 1)});
    UPellBattleGrowthController* Controller = StartController();
    // The unit changes from 1 to 0, which makes two lists. Character 0 counts as a unit here and
    // is not skipped like a free row.
    ASSERT_EQ(Controller->m_Lists.size(), 2u);
    const FPellGrowthEntry& Special = Controller->m_Lists[0][0];
    EXPECT_EQ(Special.m_Flags & PELLGROWTH_ENTRY_SPECIAL, PELLGROWTH_ENTRY_SPECIAL);
    EXPECT_FLOAT_EQ(Special.m_Duration, LineTime + 1.0f);
    ASSERT_NE(Special.m_Effect, nullptr);
    EXPECT_FALSE(Special.m_Effect->bDisp) << "switched off until the line is current";
    // The effect belongs to the world's keyed effect actor, not to the controller or a window.
    // Lists and windows only hold a pointer to it.
    EXPECT_EQ(Special.m_Effect->GetOwner(), World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY));
    EXPECT_EQ(Special.m_Message, Codes(u"Learnt a skill"));
    const FPellGrowthEntry& Chance = Controller->m_Lists[1][0];
    EXPECT_EQ(Chance.m_Character, 0);
    EXPECT_TRUE(Chance.m_Message.empty()) << "the texts follow the choice";
    ASSERT_NE(Chance.m_Effect, nullptr);
}

TEST_F(PellBattleGrowthTest, AnEmptyLogLeavesTheControllerUnopenedAndDoneAtOnce)
{
    UPellBattleGrowthController* Controller = StartController();
    // The tests tell three results apart: 0 while lines are still being shown, 1 when the last
    // window is done, and 2 when there was nothing to show.
    EXPECT_EQ(Controller->GetResult(), 2);
    EXPECT_EQ(Controller->GetProgress(), 2);
    EXPECT_EQ(Controller->GetState(), PELLWINDOW_UNOPENED);
    Frame();
    EXPECT_TRUE(Controller->m_Windows.empty());
}

// ---------------------------------------------------------------------------
// Windows one after the other

TEST_F(PellBattleGrowthTest, TwoUnitsGiveTwoWindowsTheSecondMadeAfterTheFirstIsDoneAndPlacedBelowIt)
{
    // Two lines for unit 1 and one for unit 2 give lists of two and one, so the first window can
    // show both a change of line and an end of list.
    SetLog({Line(1), Line(1), Line(2)});
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    ASSERT_EQ(Controller->m_Windows.size(), 1u);
    UPellBattleGrowth* First = Controller->GetWindow(0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Played(), (std::vector<int32>{PELLGROWTH_SOUND_OPEN}));
    EXPECT_EQ(First->m_Flags & PELLGROWTH_LAST, 0u);
    const float R = RowHeight();
    // A is the height of a window without its rows: the full panel is A + 12R, so a window with n
    // rows is A + nR tall.
    const float A = PanelHeight() - 12.0f * R;
    EXPECT_FLOAT_EQ(First->m_OffsetY, R);
    EXPECT_FLOAT_EQ(First->DrawOffsetY, R);
    EXPECT_FLOAT_EQ(LayerHeight(First), A + R) << "one row to start";
    // Each line stays the line time.
    int32 Frames = 0;
    while (First->m_Current == 0 && Frames < 200)
        Frame(), ++Frames;
    // A line can end only on a frame, so the count is allowed to be two frames off.
    EXPECT_NEAR(float(Frames) * Dt, LineTime, 2.0f * Dt);
    EXPECT_FLOAT_EQ(LayerHeight(First), A + 2.0f * R) << "a row more";
    for (int32 I = 0; I < 200 && First->GetProgress() != 1; ++I)
        Frame();
    ASSERT_EQ(First->GetProgress(), 1) << "not the last window: done at the end of its list";
    Frame();
    EXPECT_EQ(Controller->m_Current, 1);
    EXPECT_EQ(Controller->m_Windows.size(), 1u) << "the next window comes in the next tick";
    Frame();
    ASSERT_EQ(Controller->m_Windows.size(), 2u);
    UPellBattleGrowth* Second = Controller->GetWindow(1);
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(Second->m_Flags & PELLGROWTH_LAST, 0u);
    EXPECT_EQ(Second->GetState(), PELLWINDOW_OPENING) << "a line ended by its time: the next opens normally";
    // The first window starts at R and is A + 2R tall, so the second starts at A + 3R, exactly at
    // its lower edge.
    EXPECT_FLOAT_EQ(Second->m_OffsetY, (A + 2.0f * R) + R);
    EXPECT_EQ(First->GetState(), PELLWINDOW_OPEN) << "earlier windows stay";
}

TEST_F(PellBattleGrowthTest, AKeyOnTheLastLineOfAWindowOpensTheNextWithoutItsAnimation)
{
    SetLog({Line(1), Line(2)});
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    UPellBattleGrowth* First = Controller->GetWindow(0);
    ASSERT_NE(First, nullptr);
    UntilWindowOpen(First);
    // The window has a single line, so the key takes it straight to the end of its list. The
    // advance flag is not used up there, and it lets the window be done in the next frame with no
    // second key.
    Frame({PELLKEY_DECIDE});
    EXPECT_NE(First->m_Flags & PELLGROWTH_AT_END, 0u);
    EXPECT_NE(First->m_Flags & PELLGROWTH_ADVANCE, 0u) << "kept at the end";
    Frame();
    ASSERT_EQ(First->GetProgress(), 1);
    // Two frames are needed: in one the controller steps m_Current on, in the next it makes the
    // window. The second window must already be open in the frame that makes it.
    Frame();
    Frame();
    ASSERT_EQ(Controller->m_Windows.size(), 2u);
    EXPECT_EQ(Controller->GetWindow(1)->GetState(), PELLWINDOW_OPEN);
}

TEST_F(PellBattleGrowthTest, TheLastWindowWaitsTheEndWaitOrAKeyThenTheControllerIsDone)
{
    // The first pass lets the end wait run out, the second cuts it short with a key. Each pass has
    // its own log and controller.
    for (bool bKey : {false, true})
    {
        SetLog({Line(3)});
        UPellBattleGrowthController* Controller = StartController();
        Frame();
        UPellBattleGrowth* Window = Controller->GetWindow(0);
        ASSERT_NE(Window, nullptr);
        ASSERT_NE(Window->m_Flags & PELLGROWTH_LAST, 0u);
        UntilWindowOpen(Window);
        Frame({PELLKEY_DECIDE}); // to the end of the list
        ASSERT_NE(Window->m_Flags & PELLGROWTH_AT_END, 0u);
        int32 Frames = 0;
        for (; Frames < 200 && Window->GetProgress() == 0; ++Frames)
            Frame({}, Dt, bKey && Frames == 3 ? std::set<uint8>{PELLKEY_CANCEL} : std::set<uint8>{});
        ASSERT_EQ(Window->GetProgress(), 1) << bKey;
        // The key goes in while Frames is 3. Progress turns in that same frame and the loop still
        // adds one, so the count ends at 4. A larger number would mean that the key was taken
        // late.
        if (bKey)
            EXPECT_EQ(Frames, 4);
        else
            EXPECT_NEAR(float(Frames) * Dt, EndWait, 2.0f * Dt);
        EXPECT_EQ(Controller->GetResult(), 0) << "the controller sees it in its next tick";
        Frame();
        Frame();
        EXPECT_EQ(Controller->GetResult(), 1) << bKey;
        Controller->Close();
        UntilState(Controller, PELLWINDOW_CLOSED);
        EXPECT_EQ(Windows->FindWindow(Window->WindowId), nullptr) << "its windows are destroyed with it";
        EXPECT_TRUE(Controller->m_Lists.empty());
    }
}

// ---------------------------------------------------------------------------
// Special lines

TEST_F(PellBattleGrowthTest, ASpecialLineShowsItsEffectAtOnceItsMessageAfterOneSecondAndStaysOneSecondMore)
{
    SetLog({Line(1, MSG_LEARN, -1, 1), Line(1)});
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    UPellBattleGrowth* Window = Controller->GetWindow(0);
    ASSERT_NE(Window, nullptr);
    // The reference points into the window's own vector, so it is good only while no entry is
    // added or taken out. One short window gives up no lines.
    FPellGrowthEntry& Special = Window->m_Entries[0];
    ASSERT_NE(Special.m_Effect, nullptr);
    EXPECT_TRUE(Special.m_Effect->bDisp);
    EXPECT_EQ(Played(), (std::vector<int32>{PELLGROWTH_SOUND_OPEN, PELLGROWTH_SOUND_SPECIAL}));
    EXPECT_EQ(Controller->m_Lists[0][0].m_Effect, nullptr) << "the window took the effect";
    // The count starts at 1 because the Frame that made the window has already shown this line
    // once.
    int32 Frames = 1;
    for (; Frames < 100 && (Special.m_Flags & PELLGROWTH_ENTRY_SPECIAL); ++Frames)
        Frame();
    EXPECT_NEAR(float(Frames) * Dt, 1.0f, 2.0f * Dt);
    EXPECT_EQ(Window->m_Current, 0);
    // The count goes on from the special stage instead of starting again, so it measures the whole
    // stay of the line: one second plus the normal line time.
    for (; Frames < 200 && Window->m_Current == 0; ++Frames)
        Frame();
    EXPECT_NEAR(float(Frames) * Dt, LineTime + 1.0f, 2.0f * Dt);
    EXPECT_TRUE(Played().empty()) << "sound 79 once";
}

TEST_F(PellBattleGrowthTest, AKeyInTheFirstSecondOfASpecialLineEndsItsSpecialStageAndMovesOnInOneTick)
{
    SetLog({Line(1, MSG_LEARN, -1, 1), Line(1)});
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    UPellBattleGrowth* Window = Controller->GetWindow(0);
    ASSERT_NE(Window, nullptr);
    UntilWindowOpen(Window);
    // Opening the window also uses up time of the line. This makes sure that the first second is
    // not over yet, since the key would otherwise meet a plain line.
    ASSERT_NE(Window->m_Entries[0].m_Flags & PELLGROWTH_ENTRY_SPECIAL, 0u);
    Frame({PELLKEY_DECIDE});
    // One key has to do both: end the special stage and go to the next line. If it only ended the
    // stage, m_Current would still be 0.
    EXPECT_EQ(Window->m_Entries[0].m_Flags & PELLGROWTH_ENTRY_SPECIAL, 0u);
    EXPECT_EQ(Window->m_Current, 1);
}

TEST_F(PellBattleGrowthTest, ASpecialLineOfCharacterZeroHoldsUntilTheMagicChanceIsDecided)
{
    // Skills replaces the offered list just before the decision, and Given is what the battle
    // logic must then have heard.
    struct FCase
    {
        const char* Name;
        std::vector<FPellMagicChanceSkill> Skills;
        std::vector<int32> Given;
    };
    // With no skill to take, the choice gives none and the line goes on.
    auto Skill = [](int32 Action)
    {
        FPellMagicChanceSkill S;
        S.m_ActionIdx = Action;
        return S;
    };
    const FCase Cases[] = {{"a skill", {Skill(12), Skill(34)}, {34}}, {"no skill", {}, {}}};
    OfferTwoSkills();
    for (const FCase& C : Cases)
    {
        GGivenSkills.clear();
        // The result is dropped on purpose: the call takes away the sounds of the earlier case, so
        // that sound 80 is counted from nothing below.
        Played();
        // The choice window and the controller both come from the battle menu. Making it anew for
        // each case, and releasing it at the end, keeps one case's decision out of the next.
        Menu->CreateBtlMenu();
        UPellBattleMenu* B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        UPellBattleMagicChance* Chance = B->GetMagicChance();
        ASSERT_NE(Chance, nullptr);
        // The plain second line gives the window somewhere to go once the held line is over.
        SetLog({Line(0, MSG_MAGIC, -1, 1), Line(0)});
        UPellBattleGrowthController* Controller = B->GetGrowthController();
        Controller->Start();
        // Decide is sent in frames 0, 10 and so on up to 80. None of these nine keys may move the
        // held line on, unlike on other special lines.
        for (int32 I = 0; I < 90; ++I) // three seconds undecided
            Frame({I % 10 == 0 ? PELLKEY_DECIDE : uint8(0)});
        UPellBattleGrowth* Window = Controller->GetWindow(0);
        ASSERT_NE(Window, nullptr) << C.Name;
        FPellGrowthEntry& Held = Window->m_Entries[0];
        EXPECT_EQ(Window->m_Current, 0) << C.Name;
        EXPECT_NE(Held.m_Flags & PELLGROWTH_ENTRY_SPECIAL, 0u) << C.Name;
        // Three seconds have passed, yet the line's clock stands at one second. It is held at the
        // end of the special stage, so the normal line time is still to come after the choice.
        EXPECT_FLOAT_EQ(Held.m_Shown, 1.0f) << C.Name;
        const std::vector<int32> Sounds = Played();
        EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), 80), 1) << C.Name << ": opened once";
        EXPECT_EQ(Chance->m_SkillList.size(), 2u) << C.Name;
        EXPECT_TRUE(Chance->IsOpen());
        ASSERT_NE(Held.m_Effect, nullptr);
        EXPECT_FALSE(Held.m_Effect->bDisp) << "the effect goes off with the choice open";
        EXPECT_TRUE(GGivenSkills.empty());
        // The battle logic writes the skill's name into the log row on the choice.
        Sheets.Poke<int32>(QuorPlanSheet::t_unit_battle_growth_log, 0, offsetof(FLogRow, km_log_name),
                           Key(QuorPlanSheet::word_battle_action, 1));
        // Actions 12 and 34 are not among the two offered, so a 34 in GGivenSkills can only come
        // from entry 1 of this list. With the empty list the same cursor points at nothing, and no
        // skill may be given.
        Chance->m_SkillList = C.Skills;
        Chance->Cursor = 1;
        Chance->SetDecided();
        Frame();
        EXPECT_EQ(GGivenSkills, C.Given) << C.Name;
        EXPECT_EQ(Held.m_Flags & PELLGROWTH_ENTRY_SPECIAL, 0u) << C.Name;
        EXPECT_EQ(Held.m_Message, Codes(u"Magic chance")) << C.Name;
        EXPECT_EQ(Held.m_Argument, Codes(u"Ice")) << C.Name;
        EXPECT_TRUE(Chance->GetState() == PELLWINDOW_HIDING || Chance->GetState() == PELLWINDOW_HIDDEN) << C.Name;
        EXPECT_EQ(Window->m_Current, 0) << "the rest of the line's time";
        for (int32 I = 0; I < 200 && Window->m_Current == 0; ++I)
            Frame();
        EXPECT_EQ(Window->m_Current, 1) << C.Name;
        Menu->ReleaseBtlMenu();
    }
}

TEST_F(PellBattleGrowthTest, ASecondMagicChanceInOneBattleOpensTheChoiceAgain)
{
    OfferTwoSkills();
    Menu->CreateBtlMenu();
    UPellBattleMenu* B = Menu->GetBtlMenu();
    ASSERT_NE(B, nullptr);
    UPellBattleMagicChance* Chance = B->GetMagicChance();
    ASSERT_NE(Chance, nullptr);
    // Two lines with a choice follow each other in one window, and a plain line comes after them.
    SetLog({Line(0, MSG_MAGIC, -1, 1), Line(0, MSG_MAGIC, -1, 1), Line(0)});
    UPellBattleGrowthController* Controller = B->GetGrowthController();
    Controller->Start();
    for (int32 I = 0; I < 200 && !Chance->IsOpen(); ++I)
        Frame();
    ASSERT_TRUE(Chance->IsOpen());
    UntilOpen(Chance);
    Chance->Cursor = 1;
    Chance->SetDecided();
    Frame();
    // The offered list is {0, 1}, so cursor 1 gives action 1.
    EXPECT_EQ(GGivenSkills, std::vector<int32>{1});
    UPellBattleGrowth* Window = Controller->GetWindow(0);
    ASSERT_NE(Window, nullptr);
    for (int32 I = 0; I < 200 && Window->m_Current == 0; ++I)
        Frame();
    ASSERT_EQ(Window->m_Current, 1);
    // The second line asks anew: no decision carried over, the line holds.
    for (int32 I = 0; I < 90; ++I)
        Frame();
    // Had the first decision still been standing, the second line would have taken a skill by
    // itself during these 90 frames.
    EXPECT_EQ(GGivenSkills, std::vector<int32>{1});
    EXPECT_EQ(Window->m_Current, 1);
    EXPECT_EQ(Chance->GetState(), PELLWINDOW_OPEN);
    EXPECT_FALSE(Chance->IsDecided());
    EXPECT_EQ(Chance->Cursor, 0);
    // The cursor is left where reopening put it, at 0, so the second choice gives action 0 and the
    // list becomes {1, 0}.
    Chance->SetDecided();
    Frame();
    EXPECT_EQ(GGivenSkills, (std::vector<int32>{1, 0}));
    Menu->ReleaseBtlMenu();
}

// ---------------------------------------------------------------------------
// Rows and stacking

TEST_F(PellBattleGrowthTest, TheThirteenthLineScrollsTheRowsInsteadOfGrowingTheWindow)
{
    // Fourteen lines of one unit make one window, two lines more than the twelve rows it can show.
    SetLog(std::vector<FTestGrowthLine>(14, Line(1)));
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    UPellBattleGrowth* Window = Controller->GetWindow(0);
    ASSERT_NE(Window, nullptr);
    UntilWindowOpen(Window);
    const float R = RowHeight();
    const float A = PanelHeight() - 12.0f * R;
    // The first line is already showing, so the loop starts at two lines and sends one key for
    // each further line.
    for (int32 Lines = 2; Lines <= 14; ++Lines)
    {
        Frame({PELLKEY_DECIDE});
        ASSERT_EQ(Window->m_Current, Lines - 1);
        // Up to twelve lines the window grows and the first row stays 0. At 13 lines it still
        // shows 12 and the first row is 1, at 14 it is 2.
        const int32 Shown = std::min(Lines, 12);
        EXPECT_EQ(Window->m_FirstRow, Lines - Shown) << Lines;
        EXPECT_EQ(Window->GetShownRows(), Shown) << Lines;
        EXPECT_FLOAT_EQ(LayerHeight(Window), A + R * float(Shown)) << Lines;
    }
    EXPECT_EQ(Window->m_Entries.size(), 14u) << "a window alone that fits loses nothing";
}

TEST_F(PellBattleGrowthTest, StackedWindowsTallerThanThePanelTakeLinesFromTheOldestThenCloseIt)
{
    // Five lines for the first window and twelve for the second: alone each fits the panel,
    // together they outgrow it.
    std::vector<FTestGrowthLine> Log(5, Line(1));
    Log.insert(Log.end(), 12, Line(2));
    SetLog(Log);
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    UPellBattleGrowth* First = Controller->GetWindow(0);
    ASSERT_NE(First, nullptr);
    UntilWindowOpen(First);
    for (int32 I = 0; I < 4; ++I)
        Frame({PELLKEY_DECIDE});
    Frame({PELLKEY_DECIDE}); // at the end, with the key: done
    for (int32 I = 0; I < 3 && Controller->m_Windows.size() < 2; ++I)
        Frame();
    ASSERT_EQ(Controller->m_Windows.size(), 2u);
    UPellBattleGrowth* Second = Controller->GetWindow(1);
    UntilWindowOpen(Second);
    const float R = RowHeight();
    const float A = PanelHeight() - 12.0f * R;
    const float H = PanelHeight();
    // Once the two windows are taller than the panel, the oldest gives a row
    // for each new one, until it has one left. The controller lays the
    // windows out before the newest grows in the frame: it sees N - 1 rows.
    int32 FirstRows = 5;
    int32 Given = 0;
    bool bClosed = false;
    for (int32 N = 2; N <= 12; ++N)
    {
        Frame({PELLKEY_DECIDE});
        ASSERT_EQ(Second->GetShownRows(), N);
        // Take A as more than 0 and at most R. At N = 8 the heights are A + 5R and A + 7R,
        // together 2A + 12R against a panel of A + 12R, so a row goes. Each later line does the
        // same: 4 rows at N = 8, then 3, 2, 1 at N = 11, and at N = 12 the window has none to
        // give.
        if ((A + R * float(FirstRows)) + (A + R * float(N - 1)) > H)
        {
            if (FirstRows == 1)
            {
                // The loop stops here because the checks below expect the first window still to be
                // in the stack.
                bClosed = true;
                break;
            }
            --FirstRows;
            ++Given;
        }
        EXPECT_EQ(First->GetShownRows(), FirstRows) << "second window rows " << N;
        // The lines are really taken out of the list, not scrolled out of sight as in a window
        // with more than twelve lines.
        EXPECT_EQ(int32(First->m_Entries.size()), FirstRows);
        EXPECT_FLOAT_EQ(LayerHeight(First), A + R * float(FirstRows));
        EXPECT_FLOAT_EQ(Second->m_OffsetY, A + R * float(FirstRows) + R);
    }
    ASSERT_EQ(Given, 4);
    // A window of one line cannot give one: it closes and leaves the stack.
    ASSERT_TRUE(bClosed);
    EXPECT_EQ(Controller->m_Windows.size(), 1u);
    EXPECT_EQ(Controller->m_Lists.size(), 1u);
    // The list and the window go together, so the index of the current window moves from 1 down to
    // 0 and still means the second window.
    EXPECT_EQ(Controller->m_Current, 0);
    EXPECT_EQ(Controller->GetWindow(0), Second);
    EXPECT_EQ(First->GetState(), PELLWINDOW_CLOSING);
    EXPECT_FLOAT_EQ(Second->m_OffsetY, R) << "the remaining window moves to the top";
    for (int32 I = 0; I < 100 && Windows->FindWindow(First->WindowId); ++I)
        Frame();
    EXPECT_EQ(Windows->FindWindow(First->WindowId), nullptr) << "the closed window leaves the window manager";
}

TEST_F(PellBattleGrowthTest, RowsAreDrawnFromTheFrameAfterTheyComeAndNameTheirGain)
{
    SetLog({Line(1, MSG_LEARN, Key(QuorPlanSheet::word_battle_action, 0)), Line(1)});
    UPellBattleGrowthController* Controller = StartController();
    Frame();
    UPellBattleGrowth* Window = Controller->GetWindow(0);
    ASSERT_NE(Window, nullptr);
    EXPECT_NE(Window->m_Entries[0].m_RowFlags & PELLGROWTH_ROW_DRAWN, 0u);
    // The second line is in the list from the start, but its row must not be drawn before the line
    // becomes current.
    EXPECT_EQ(Window->m_Entries[1].m_RowFlags & PELLGROWTH_ROW_DRAWN, 0u) << "not current yet";
    Frame();
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("param_name"));
    // FindNameSlot gives an index. Without this check a negative one would turn into a huge number
    // in the cast below and read far outside the array.
    ASSERT_GE(Slot, 0);
    EXPECT_EQ(Menu->NameSlots[size_t(Slot)], Codes(u"Fire")) << "the row's gain fills the name slot";
}
} // namespace
