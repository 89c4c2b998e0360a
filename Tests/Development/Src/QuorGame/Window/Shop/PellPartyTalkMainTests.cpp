// The party talk screen over the common windows' kit: lines of
// "t_party_talk_msg" written by the test (the list maker answered), each
// typed and closed, a choice with and without its answer line, and the
// embedded word.
#include "Development/Src/QuorGame/Window/Shop/PellPartyTalkMain.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
// While on, the party-talk logic is answered here: the list is the test's
// and every choice taken is logged.
struct FPartyTalkScript
{
    // The overrides below stay installed for the whole run of the program, so this switch decides
    // on each call whether the test or the real logic answers.
    static inline bool bOn = false;
    static inline std::vector<std::pair<int32, int32>> Taken;
};
// Runs while static objects are initialised, before any test starts. The bool exists only to give
// the lambda an initialiser to run in.
const bool GPartyTalkInstalled = []
{
    // Returning 0 without touching the list leaves the sheet rows exactly as Lines() wrote them.
    BattleFunction_Override(0, "Script_PartyTalk_MakeList",
                            [](const int32*) -> int32
                            { return FPartyTalkScript::bOn ? 0 : Script_PartyTalk_MakeList(); });
    BattleFunction_Override(2, "Script_PartyTalk_Exe",
                            [](const int32* A) -> int32
                            {
                                if (!FPartyTalkScript::bOn)
                                    return Script_PartyTalk_Exe(A[0], A[1]);
                                FPartyTalkScript::Taken.emplace_back(A[0], A[1]);
                                return 0;
                            });
    return true;
}();

// Rows of "msg_party_talk".
enum : int32
{
    MsgHello,
    MsgAsk,
    MsgA,
    MsgB,
    MsgAnswerB,
    MsgBye,
};

class PellPartyTalkTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        UPellPartyTalkMain::StaticClass();
        UPellTalkCharaNameWindow::StaticClass();
        UPellTalkCharaFaceWindow::StaticClass();
        UPellTalkSelectWindow::StaticClass();
        FPellCommonWindowTest::SetUp();
        FPartyTalkScript::bOn = true;
        FPartyTalkScript::Taken.clear();
        SheetRows(QuorPlanSheet::msg_party_talk, {{TEXT("m0"), Line(u"hello")},
                                                  {TEXT("m1"), Line(u"which?")},
                                                  {TEXT("m2"), Line(u"A")},
                                                  {TEXT("m3"), Line(u"B")},
                                                  {TEXT("m4"), Line(u"B it is")},
                                                  {TEXT("m5"), Line(u"bye")}});
    }
    void TearDown() override
    {
        // Switched off again so that later tests in the same program reach the real party-talk
        // logic.
        FPartyTalkScript::bOn = false;
        FPellCommonWindowTest::TearDown();
    }

    // Builds the text with its end code. The same function fills the sheets and gives the expected
    // values, so comparisons cover the whole code sequence and not just the letters.
    static FPellCodes Line(std::u16string_view Text)
    {
        return FCodes().Text(Text).Code(PELLCODE_MessageEnd).C;
    }

    // One row of the talk. A Speaker of -1 ends the list, and -1 in Choices or Answers means there
    // is none at that position. Default is the list position where the cursor starts, and Embedded
    // holds a sheet in its upper 16 bits and a row in its lower.
    struct FLine
    {
        int32 Speaker;
        int32 Text;
        int32 Choices[3] = {-1, -1, -1};
        int32 Answers[3] = {-1, -1, -1};
        uint8 Default = 0;
        uint32 Embedded = 0;
    };
    // Writes the rows at fixed byte offsets in records of 40 bytes. Each choice is followed by its
    // answer, and the pairs are 4 bytes apart: choice 1 is at 26 + 4 = 30 and its answer at 32.
    // The Poke types set the field widths, so they matter as much as the offsets.
    void Lines(std::initializer_list<FLine> Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_party_talk_msg;
        // Sets the number of rows before any is written, which also lets a test call Lines() again
        // for its next case.
        Sheets.SetRows(Sheet, 40, int32(Rows.size()));
        int32 Row = 0;
        for (const FLine& L : Rows)
        {
            Sheets.Poke<int16>(Sheet, Row, 2, int16(L.Speaker));
            Sheets.Poke<int16>(Sheet, Row, 16, int16(L.Text));
            Sheets.Poke<uint32>(Sheet, Row, 20, L.Embedded);
            Sheets.Poke<uint8>(Sheet, Row, 24, L.Default);
            for (int32 I = 0; I < 3; ++I)
            {
                Sheets.Poke<int16>(Sheet, Row, 26 + 4 * I, int16(L.Choices[I]));
                Sheets.Poke<int16>(Sheet, Row, 28 + 4 * I, int16(L.Answers[I]));
            }
            ++Row;
        }
    }
    UPellPartyTalkMain* Start()
    {
        auto* Talk = Create<UPellPartyTalkMain>();
        Talk->PlayerInput = Input;
        Talk->Start();
        return Talk;
    }
    // Frames until the text shown is Text, or the talk has no line left.
    bool UntilShowing(UPellPartyTalkMain* Talk, const FPellCodes& Text)
    {
        // The limit of 300 frames keeps a talk that never shows the text from hanging the test;
        // the caller then gets false.
        for (int32 I = 0; I < 300; ++I)
        {
            // The entry is looked up anew each frame, because the handle may have no text yet and
            // the talk moves on to other lines.
            const FPellTextEntry* Entry = Messages().FindText(Talk->m_TextHandle);
            if (Entry && Entry->Codes == Text && Talk->GetState() == PELLWINDOW_OPEN)
                return true;
            Frame();
        }
        return false;
    }
    // Gives up silently after 300 frames, so callers compare the state once more afterwards.
    void UntilState(UPellPartyTalkMain* Talk, int32 TalkState)
    {
        for (int32 I = 0; I < 300 && Talk->GetTalkState() != TalkState; ++I)
            Frame();
    }
};

TEST_F(PellPartyTalkTest, LinesWithoutChoicesCloseAsTheyEndAndTheNextOpens)
{
    Lines({{0, MsgHello}, {0, MsgAsk}, {0, MsgBye}, {-1, 0}});
    UPellPartyTalkMain* Talk = Start();
    // Start() itself opens the first line: the talk is running and its window opening before any
    // frame has passed.
    EXPECT_EQ(Talk->GetTalkState(), PELLPARTYTALK_RUNNING);
    EXPECT_EQ(Talk->GetState(), PELLWINDOW_OPENING);
    // Each wait goes on from where the last one stopped, so a line shown out of order would be
    // missed and fail. No key is pressed at any point.
    for (int32 Msg : {MsgHello, MsgAsk, MsgBye})
        EXPECT_TRUE(UntilShowing(Talk, Line(Msg == MsgHello ? u"hello"
                                            : Msg == MsgAsk ? u"which?"
                                                            : u"bye")))
            << Msg;
    UntilState(Talk, PELLPARTYTALK_NONE_LEFT);
    EXPECT_EQ(Talk->GetTalkState(), PELLPARTYTALK_NONE_LEFT);
    // Three lines were shown, rows 0 to 2, and the index rests on row 3, the one with speaker -1.
    EXPECT_EQ(Talk->m_LineIndex, 3);
    EXPECT_TRUE(FPartyTalkScript::Taken.empty());
}

TEST_F(PellPartyTalkTest, AnEmptyListOpensNothing)
{
    // The text of this row is a real one; the speaker of -1 alone makes the list empty.
    Lines({{-1, MsgHello}});
    UPellPartyTalkMain* Talk = Start();
    EXPECT_EQ(Talk->GetTalkState(), PELLPARTYTALK_NONE_LEFT);
    EXPECT_EQ(Talk->GetState(), PELLWINDOW_UNOPENED);
}

TEST_F(PellPartyTalkTest, AChoiceTellsTheLogicAndShowsItsAnswerLineWhenThereIsOne)
{
    struct FCase
    {
        const char* Name;
        int32 Pick; // list position
        std::pair<int32, int32> Expected;
        bool bAnswer;
    };
    // The logic is told the choice counted from 1, while the list position counts from 0: picking
    // position 1 is logged as {0, 2}.
    const FCase Cases[] = {{"A has no answer", 0, {0, 1}, false}, {"B has one", 1, {0, 2}, true}};
    for (const FCase& C : Cases)
    {
        // Both cases run in one test, so the first case's entry has to go or the second would find
        // two.
        FPartyTalkScript::Taken.clear();
        FLine Ask{0, MsgAsk};
        Ask.Choices[0] = MsgA;
        Ask.Choices[1] = MsgB;
        Ask.Answers[1] = MsgAnswerB;
        Ask.Default = 1;
        Lines({Ask, {-1, 0}});
        UPellPartyTalkMain* Talk = Start();
        ASSERT_TRUE(UntilShowing(Talk, Line(u"which?"))) << C.Name;
        UPellTalkSelectWindow* Select = nullptr;
        // The select window does not exist as soon as the question is showing, so frames are run
        // until its id leads to a window.
        for (int32 I = 0; I < 300 && !Select; ++I)
        {
            Frame();
            Select = Windows->FindWindow<UPellTalkSelectWindow>(Talk->m_SelectWindowId);
        }
        ASSERT_NE(Select, nullptr) << C.Name;
        EXPECT_EQ(Select->Cursor, 1) << "the default choice is the first cursor";
        // The third choice was left at -1 and takes no place in the list.
        EXPECT_EQ(Select->ItemCount, 2);
        // The pick is set on the window directly and no key is pressed; a single frame is then
        // enough for the talk to take it up.
        Select->Cursor = C.Pick;
        Select->SetDecided();
        Frame();
        EXPECT_EQ(FPartyTalkScript::Taken, (std::vector<std::pair<int32, int32>>{C.Expected})) << C.Name;
        // Without an answer line the talk runs out by itself, with no key needed.
        if (!C.bAnswer)
        {
            UntilState(Talk, PELLPARTYTALK_NONE_LEFT);
            EXPECT_EQ(Talk->GetTalkState(), PELLPARTYTALK_NONE_LEFT) << C.Name;
            continue;
        }
        ASSERT_TRUE(UntilShowing(Talk, Line(u"B it is"))) << C.Name;
        // An answer line does not close as it ends, unlike a plain line. The flag tells that it
        // now waits for a key.
        for (int32 I = 0; I < 300 && !Talk->HasTalkFlag(PELLPARTYTALK_END_ICON); ++I)
            Frame();
        EXPECT_TRUE(Talk->HasTalkFlag(PELLPARTYTALK_END_ICON)) << "the answer waits";
        Frame();
        EXPECT_EQ(Talk->GetTalkState(), PELLPARTYTALK_RUNNING);
        // Drops the sounds played so far, so the next call returns only what the key press causes.
        Played();
        Frame({PELLKEY_CANCEL});
        EXPECT_EQ(Played(), std::vector<int32>{20});
        UntilState(Talk, PELLPARTYTALK_NONE_LEFT);
        EXPECT_EQ(Talk->GetTalkState(), PELLPARTYTALK_NONE_LEFT);
    }
}

TEST_F(PellPartyTalkTest, TheEmbeddedWordOfAListedSheetBecomesThePartyTalkWord)
{
    SheetRows(QuorPlanSheet::word_equipment,
              {{TEXT("e0"), Line(u"dagger")}, {TEXT("e1"), Line(u"sword")}, {TEXT("e2"), Line(u"axe")}});
    // Emptied first, so that a word left in the slot from before cannot satisfy the checks.
    Menu->NameSlots[9].clear();
    FLine Row{0, MsgHello};
    // Sheet in the upper half, row 2 in the lower, which is "axe". The shift binds tighter than
    // the |, so no brackets are needed.
    Row.Embedded = uint32(QuorPlanSheet::word_equipment) << 16 | 2;
    FLine Other{0, MsgBye};
    Other.Embedded = uint32(QuorPlanSheet::word_character) << 16 | 1; // not a word sheet of the tag
    Lines({Row, Other, {-1, 0}});
    UPellPartyTalkMain* Talk = Start();
    // The word is already in place when Start() returns, before any frame has run.
    EXPECT_EQ(Menu->NameSlots[9], Line(u"axe"));
    ASSERT_TRUE(UntilShowing(Talk, Line(u"bye")));
    EXPECT_EQ(Menu->NameSlots[9], Line(u"axe")) << "another sheet leaves the word";
}
} // namespace
