/*
 * Runs the info menu's panels one by one over the common windows' kit: the information line, the
 * loading screen, the cursor, the full-screen backdrops and the benchmark figures. A case makes
 * its panel through the window manager or the info menu, feeds it requests and chosen time steps,
 * and then checks its state, its effect or the tiles it drew. Glyphs() is called before a draw to
 * discard earlier tiles and after it to collect the new ones. The field manager, the loading kind
 * and the benchmark counters are shared by the whole process, so the fixtures and cases that
 * change them also put them back.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchOverlay.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The benchmark screens' test input (its class made here for this program).
IMPLEMENT_CLASS(UBenchResultTestInput)

namespace
{
constexpr float Frame30 = 1.0f / 30.0f;

// The info menu's panels over the common windows' kit, with the scenes of
// the information line (MENU_0070_00) and the menu background (MENU_0040_00)
// imported from the content tree beside the kit's.
class DaxMenuInfoPanelsTest : public FPellCommonWindowTest
{
protected:
    // The loading kind outlives a single case, so it is ended here to start each one from kind 0.
    // The scenes are imported first, because the panels look theirs up when they are made.
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        ImportContentScenes(TEXT("MENU_0070_00"), "MENU_0070_00_JA.t3d", true);
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        NowLoading_End();
    }
    // The field manager was put in the root set by MakeField. It must leave that set before the
    // pointer is dropped, or garbage collection could never take it.
    void TearDown() override
    {
        NowLoading_End();
        if (GQuorField)
        {
            GQuorField->RemoveFromRoot();
            GQuorField = nullptr;
        }
        FPellCommonWindowTest::TearDown();
    }

    // Makes the window by its class, finds it again by id and binds its animations before the case
    // first ticks or draws it. A failure is recorded and null returned, so callers assert on the
    // result before using it.
    template <class T> T* Create()
    {
        const int32 Id = Windows->CreateWindow(T::StaticClass());
        T* Panel = Windows->FindWindow<T>(Id);
        EXPECT_NE(Panel, nullptr);
        if (Panel)
            Panel->BindAnimations();
        return Panel;
    }
    // The object is rooted because the global pointer alone is not relied on to keep it from being
    // collected. Call this only while GQuorField is null, since TearDown releases just the object
    // the global points to.
    UQuorField* MakeField()
    {
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();
        return GQuorField;
    }
    // The characters of the texts drawn (tiles of the fake font).
    std::u16string Drawn(UPellWindow* Window)
    {
        // Throws away tiles left from earlier draws, so that the text read below comes from this
        // window alone.
        Glyphs();
        Window->Draw(Canvas.get());
        std::u16string Out;
        // Spaces and lower codes are skipped, so the padded line "  A  " reads as "A".
        for (const FDrawnGlyph& G : Glyphs())
            if (G.Char > u' ')
                Out.push_back(G.Char);
        return Out;
    }
    static std::string Plain(const FPellCodes& Codes)
    {
        return PellMessageManager::ToPlainText(Codes).ToUtf8();
    }
    static FPellCodes Text(const char16_t* S) { return PellMessage_FromString(S); }
};

// ---- Information panel ----

TEST_F(DaxMenuInfoPanelsTest, TheInformationLineShowsTheLowestSlotAndSlidesOnlyOnAChangeOfIt)
{
    auto* Info = Create<UDaxMenuInfoPanelInfo>();
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(Info->GetLayer(), 6);
    EXPECT_TRUE(Info->AreLayersBound())
        << "infomation_window_start, infomation_window, infomation_window_end";
    // The panel owns its message texts from the start; each must have a real handle before
    // anything is shown.
    ASSERT_EQ(Info->OwnedTexts.size(), 4u);
    for (const auto& Entry : Info->OwnedTexts)
        EXPECT_GT(Entry.Handle, 0);

    enum class EOp
    {
        Add,
        Remove,
        Append,
    };
    struct FStep
    {
        const char* What;
        EOp Op;
        uint8 Id;
        const char16_t* Text;
        const char* Shown; // after one tick
        bool bSlides;      // a change started in that tick (cross-fade back at 0)
    };
    // The steps build on one another. After the fourth, slot 0 holds B, slot 1 A and slot 3 C, so
    // removing slot 0 brings up A, while removing slot 3 later changes nothing visible. A slide is
    // expected when the shown slot or its whole text is replaced, not when text is appended to it.
    const FStep Steps[] = {
        {"first message", EOp::Add, 1, u"A", "  A  ", true},
        {"a lower slot comes first", EOp::Add, 0, u"B", "  B  ", true},
        {"the same text again only sets its time", EOp::Add, 0, u"B", "  B  ", false},
        {"a higher slot goes behind", EOp::Add, 3, u"C", "  B  ", false},
        {"removing the shown slot brings the next", EOp::Remove, 0, nullptr, "  A  ", true},
        {"appending to the shown text rebuilds it in place", EOp::Append, 1, u"!", "  A!  ", false},
        {"removing a slot behind changes nothing", EOp::Remove, 3, nullptr, "  A!  ", false},
        {"a new text of the shown slot replaces it", EOp::Add, 1, u"D", "  D  ", true},
        {"the last message going empties the line", EOp::Remove, 1, nullptr, "", true},
    };
    for (const FStep& S : Steps)
    {
        switch (S.Op)
        {
            case EOp::Add:
                Info->AddMessage(S.Id, Text(S.Text), 0.0f);
                break;
            case EOp::Remove:
                Info->RemoveMessage(S.Id);
                break;
            case EOp::Append:
                Info->AppendMessageText(S.Id, Text(S.Text));
                break;
        }
        // Settle any earlier slide first, so that a new one shows.
        Info->m_CrossFade = 1.0f;
        // One tick is enough to rebuild the shown text from the slots, and a change begun in it
        // leaves the cross-fade at exactly 0 until the next.
        Info->Tick(Frame30);
        // The panel puts two spaces on either side of the text. An empty line has no padding
        // either.
        EXPECT_EQ(Plain(Info->m_ShownText), S.Shown) << S.What;
        EXPECT_EQ(Info->m_CrossFade == 0.0f, S.bSlides) << S.What;
    }
    EXPECT_EQ(Info->GetMessageCount(), 0);
}

TEST_F(DaxMenuInfoPanelsTest, TheOldTextSlidesLeftWhileTheNewOneComesInFromTheRight)
{
    auto* Info = Create<UDaxMenuInfoPanelInfo>();
    ASSERT_NE(Info, nullptr);
    // The window has to be open before it is drawn, or its opening state would affect which glyphs
    // appear.
    UntilOpen(Info);
    Info->AddMessage(0, Text(u"A"), 0.0f);
    // A tick of zero length takes up the new message without moving the cross-fade. The line after
    // it then jumps to the end of the first slide, so that A stands alone.
    Info->Tick(0.0f);
    Info->m_CrossFade = 1.0f;
    EXPECT_EQ(Drawn(Info), u"A");
    Info->AddMessage(0, Text(u"B"), 0.0f);
    Info->Tick(0.0f);
    ASSERT_EQ(Info->m_CrossFade, 0.0f);

    struct FCase
    {
        float CrossFade;
        std::u16string Drawn;
    };
    // At 0 only the old text is visible and at 1 only the new one; in between both are drawn, the
    // old one first.
    const FCase Cases[] = {{0.0f, u"A"}, {0.5f, u"AB"}, {1.0f, u"B"}};
    float AtHalfA = 0.0f, AtHalfB = 0.0f;
    for (const FCase& C : Cases)
    {
        Info->m_CrossFade = C.CrossFade;
        Glyphs();
        Info->Draw(Canvas.get());
        std::u16string Out;
        for (const FDrawnGlyph& G : Glyphs())
            if (G.Char > u' ')
            {
                Out.push_back(G.Char);
                // The halfway pass notes where each letter stands, so that the distance between
                // the two can be checked after the loop.
                if (C.CrossFade == 0.5f)
                    (G.Char == u'A' ? AtHalfA : AtHalfB) = G.X;
            }
        EXPECT_EQ(Out, C.Drawn) << "cross-fade " << C.CrossFade;
    }
    // Halfway the old text is 25 units left of its place and the new one 25
    // units right of it: 50 apart.
    EXPECT_FLOAT_EQ(AtHalfB - AtHalfA, 50.0f);

    // The request to skip comes before the new message is taken up, so the tick that finds the
    // change ends at 1 instead of starting at 0.
    Info->SkipFade();
    Info->AddMessage(0, Text(u"C"), 0.0f);
    Info->Tick(0.0f);
    EXPECT_EQ(Info->m_CrossFade, 1.0f) << "a skipped fade shows the new text at once";
    EXPECT_EQ(Drawn(Info), u"C");
}

TEST_F(DaxMenuInfoPanelsTest, TimedMessagesGoWhenTheirTimeRunsOut)
{
    auto* Info = Create<UDaxMenuInfoPanelInfo>();
    ASSERT_NE(Info, nullptr);
    struct FCase
    {
        float Seconds;
        float Elapsed;
        bool bKept;
    };
    // The last two rows hold the rule for untimed messages: zero or a negative number of seconds
    // means that the message stays until it is removed.
    const FCase Cases[] = {
        {1.0f, 0.9f, true}, {1.0f, 1.05f, false}, {0.0f, 100.0f, true}, {-1.0f, 100.0f, true}};
    for (const FCase& C : Cases)
    {
        // Empties the slot first, so that a message kept by the case before does not carry its
        // time into this one.
        Info->RemoveMessage(0);
        Info->AddMessage(0, Text(u"T"), C.Seconds);
        Info->Tick(0.0f);
        ASSERT_EQ(Plain(Info->m_ShownText), "  T  ");
        // Runs the time in frames of 1/30 s, with the last one shortened to fit. The margin of
        // half a frame keeps rounding from adding a tiny extra step: 0.9 s takes 27 ticks.
        for (float T = 0.0f; T + Frame30 / 2 < C.Elapsed; T += Frame30)
            Info->Tick(std::min(Frame30, C.Elapsed - T));
        EXPECT_EQ(Info->GetMessageCount(), C.bKept ? 1 : 0) << C.Seconds << " s after " << C.Elapsed;
        EXPECT_EQ(Plain(Info->m_ShownText), C.bKept ? "  T  " : "") << C.Seconds << " s after " << C.Elapsed;
    }
}

TEST_F(DaxMenuInfoPanelsTest, TheManagersLinksReachTheInformationPanel)
{
    // The info menu reaches the panels through a table of functions, which has to be filled before
    // any of its links is called.
    DaxMenuInfoPanels_InstallLinks();
    auto* Info = Create<UDaxMenuInfoPanelInfo>();
    ASSERT_NE(Info, nullptr);
    FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    // The message is added and extended before the first tick, so the line shows the joined text
    // straight away.
    Links.InfoAddMessage(Info, 2, TEXT("Saving"), 0.0f);
    Links.InfoAppendText(Info, 2, TEXT("..."));
    EXPECT_EQ(Links.InfoMessageCount(Info), 1);
    Info->Tick(0.0f);
    EXPECT_EQ(Plain(Info->m_ShownText), "  Saving...  ");
    Links.InfoRemoveMessage(Info, 2);
    // The count falls at once, without a tick; only the shown text waits for one.
    EXPECT_EQ(Links.InfoMessageCount(Info), 0);
    EXPECT_EQ(Links.InfoMessageCount(nullptr), 0) << "no panel";
    Links.InfoAddMessage(nullptr, 0, TEXT("x"), 0.0f); // nothing, no crash
}

TEST_F(DaxMenuInfoPanelsTest, TheInfoMenuFindsEachPanelByItsClassAndReachesItThroughTheLinks)
{
    // Installed before the info menu is used, because its calls below reach the panels through
    // these links.
    DaxMenuInfoPanels_InstallLinks();
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    ASSERT_NE(Info, nullptr);

    Info->SetInfoPanelOpen(true);
    auto* InfoPanel = Windows->FindWindow<UDaxMenuInfoPanelInfo>(Info->m_InfoPanel);
    ASSERT_NE(InfoPanel, nullptr);
    Info->AddInfoMessage(1, TEXT("Guide"), 0.0f);
    EXPECT_EQ(InfoPanel->GetMessageCount(), 1);

    // No cursor panel was asked for beforehand. The request has to make it and also place it, or
    // the first position would be lost.
    Info->ShowCursorAt(10.0f, 20.0f);
    auto* Cursor = Windows->FindWindow<UDaxMenuInfoPanelCursor>(Info->m_CursorPanel);
    ASSERT_NE(Cursor, nullptr) << "made by the first request";
    EXPECT_FLOAT_EQ(Cursor->m_RequestPoint.X, 10.0f) << "and moved in the same call";
    EXPECT_TRUE(Cursor->m_CursorFlags & DAXCURSOR_MOVED);

    Info->EnsureNowLoadingPanel();
    EXPECT_NE(Windows->FindWindow<UDaxMenuInfoPanelNowLoading>(Info->m_NowLoadingPanel), nullptr);

    Info->SetMenuBackPanelVisible(true);
    EXPECT_NE(Windows->FindWindow<UDaxMenuInfoPanelMenuBackPanel>(Info->m_MenuBackPanel), nullptr);

    Info->SetWhiteScreenVisible(true);
    auto* White = Windows->FindWindow<UDaxMenuInfoPanelEventWhiteScreen>(Info->m_WhiteScreen);
    ASSERT_NE(White, nullptr);
    // The white screen rises by 0.4 a second, so 1.25 s gives 0.5, which the info menu must read
    // back from the panel.
    White->Tick(1.25f);
    EXPECT_FLOAT_EQ(Info->GetWhiteScreenAlpha(), 0.5f);

    Info->SetBlackScreenVisible(true);
    auto* Black = Windows->FindWindow<UDaxMenuInfoPanelErrorBlackScreen>(Info->m_BlackScreen);
    ASSERT_NE(Black, nullptr);
    EXPECT_EQ(Black->GetLayer(), DAXBLACK_LAYER);

    // A copy of the shared counters, put back at the end because a measurement writes to them.
    const FDaxBenchmarkCounters Saved = DaxMenuInfo_GetBenchmarkCounters();
    Info->StartBenchmarkMeasure();
    auto* Bench = Windows->FindWindow<UDaxMenuInfoPanelBenchmark>(Info->m_BenchmarkPanel);
    ASSERT_NE(Bench, nullptr);
    EXPECT_TRUE(Bench->IsMeasuring());
    // Starting a measurement fills the key lock, so a key pressed right at the start is not taken
    // for an answer.
    EXPECT_FLOAT_EQ(Bench->m_MeasureTimer, DAXBENCH_KEY_LOCK_SECONDS);
    Info->StopBenchmarkMeasure();
    EXPECT_FALSE(Bench->IsMeasuring());
    DaxMenuInfo_GetBenchmarkCounters() = Saved;
}

// ---- Now-loading panel ----

class DaxMenuInfoNowLoadingTest : public DaxMenuInfoPanelsTest
{
protected:
    // Makes the panel and the two pictures of one tip. A tip stores the name without its last
    // letter, "tips_test", and the panel finds the pair by adding a and b. The objects are made in
    // the package the panel loads from, so a lookup by name succeeds.
    void SetUp() override
    {
        DaxMenuInfoPanelsTest::SetUp();
        Loading = Create<UDaxMenuInfoPanelNowLoading>();
        ASSERT_NE(Loading, nullptr);
        Picture = ConstructObject<UTexture2D>(
            UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_1080_01_INTER")), FName(TEXT("tips_testa")));
        ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_1080_01_INTER")),
                                    FName(TEXT("tips_testb")));
    }
    // The default arguments give a tip that no progress from 0 to 100 and no unlock flag holds
    // back, so a case names only the condition it is about.
    static FDaxLoadingTip Tip(int32 Id, int32 ProgressMin = 0, int32 ProgressMax = 100, int32 Unlock = -1)
    {
        FDaxLoadingTip T;
        T.Id = Id;
        T.Picture = TEXT("tips_test");
        T.ProgressMin = ProgressMin;
        T.ProgressMax = ProgressMax;
        T.Unlock = Unlock;
        return T;
    }
    // Frames of the loading screen's own step with this kind.
    void Step(int32 Kind, int32 Frames = 1)
    {
        // Calls the step directly with a kind, so the loading kind kept by the manager plays no
        // part.
        for (int32 I = 0; I < Frames; ++I)
            Loading->UpdateFrame(Frame30, Kind);
    }

    UDaxMenuInfoPanelNowLoading* Loading = nullptr;
    UTexture2D* Picture = nullptr;
};

TEST_F(DaxMenuInfoNowLoadingTest, TheLoadingScreenTakesSceneZeroWithItsTitleAndTextWidgets)
{
    EXPECT_EQ(Loading->UIScene, Menu->GetUIScene(DAXPANEL_SCENE_LOADING));
    ASSERT_NE(Loading->UIScene, nullptr);
    EXPECT_TRUE(Loading->AreLayersBound()) << "load_Panel_start, load_Panel, load_Panel_end";
    EXPECT_TRUE(Loading->bLateDraw);
    EXPECT_EQ(Loading->m_MovieName, TEXT("loading"));
    ASSERT_EQ(Loading->OwnedTexts.size(), 4u);
    // The four texts come in pairs: entries 0 and 1 belong to the title widget, 2 and 3 to the
    // text widget. Value2 holds the widget's number.
    const int32 Widgets[4] = {DAXLOADING_TITLE_WIDGET, DAXLOADING_TITLE_WIDGET, DAXLOADING_TEXT_WIDGET,
                              DAXLOADING_TEXT_WIDGET};
    for (int32 K = 0; K < 4; ++K)
    {
        EXPECT_GT(Loading->OwnedTexts[size_t(K)].Handle, 0) << "entry " << K;
        EXPECT_EQ(Loading->OwnedTexts[size_t(K)].Value2, Widgets[K]) << "entry " << K;
    }
}

TEST_F(DaxMenuInfoNowLoadingTest, TheTipsTableIsReadByColumnWithEmptyCellsMeaningNone)
{
    // The package name ends in the current language's suffix, and the table must exist under that
    // name before ReadTips looks for it.
    auto* Table = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("LOADING_TIPS") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("loading_tips")));
    // The columns in order are the row's name, id, picture, title, text, lowest and highest
    // progress, work value id with its lowest and highest, and the unlock flag. The first row
    // leaves the last four empty.
    const std::vector<std::vector<const char16_t*>> Rows = {
        {u"tips_000", u"12", u"pic", u"title_a", u"text_a", u"5", u"80", u"", u"", u"", u""},
        {u"tips_001", u"13", u"pic2", u"title_b", u"text_b", u"0", u"99", u"7", u"2", u"4", u"31"},
    };
    for (int32 R = 0; R < int32(Rows.size()); ++R)
        for (int32 C = 0; C < int32(Rows[size_t(R)].size()); ++C)
            Table->SetCell(R, C, Rows[size_t(R)][size_t(C)]);
    Loading->ReadTips();
    ASSERT_EQ(Loading->m_Tips.size(), 2u);
    const FDaxLoadingTip& A = Loading->m_Tips[0];
    EXPECT_EQ(A.Id, 12);
    EXPECT_EQ(A.Picture, TEXT("pic"));
    EXPECT_EQ(A.Title, TEXT("title_a"));
    EXPECT_EQ(A.Text, TEXT("text_a"));
    EXPECT_EQ(A.ProgressMin, 5);
    EXPECT_EQ(A.ProgressMax, 80);
    // An empty cell has to become -1 and not 0, because 0 is itself a valid work value: the
    // progress is kept there.
    EXPECT_EQ(A.WorkId, -1) << "an empty work column needs no work value";
    EXPECT_EQ(A.Unlock, -1) << "an empty unlock needs no flag";
    const FDaxLoadingTip& B = Loading->m_Tips[1];
    EXPECT_EQ(B.WorkId, 7);
    EXPECT_EQ(B.WorkMin, 2);
    EXPECT_EQ(B.WorkMax, 4);
    EXPECT_EQ(B.Unlock, 31);
}

TEST_F(DaxMenuInfoNowLoadingTest, ARandomTipIsAnEligibleOneUnseenFirst)
{
    UQuorField* Field = MakeField();
    Field->SetWorkById(0, 50); // the game's progress
    Field->SetWorkById(7, 3);
    struct FCase
    {
        const char* What;
        std::vector<FDaxLoadingTip> Tips;
        std::vector<int32> Seen; // menu flags set
        int32 LastTip;
        std::vector<int32> Allowed; // indices any r may give
    };
    // Work value 7 is 3 here. This tip asks for 5 to 9 and so is barred; its copy below asks for 0
    // to 9 and is let through.
    FDaxLoadingTip NeedsWork = Tip(4);
    NeedsWork.WorkId = 7;
    NeedsWork.WorkMin = 5;
    NeedsWork.WorkMax = 9;
    FDaxLoadingTip HasWork = NeedsWork;
    HasWork.Id = 5;
    HasWork.WorkMin = 0;
    // Tips are filtered by progress, work value, unlock flag and the last one shown, and unseen
    // ones are preferred among the rest. Seen marks and unlocks use the same menu flags, so in the
    // "unlocked" case flag 200 opens tip 1 while flag 2 marks tip 2 as seen, leaving index 0.
    // Range ends count as inside: progress 50 fits 0 to 50. LastTip is an id, whereas the allowed
    // values are indices.
    const FCase Cases[] = {
        {"two eligible, one unseen", {Tip(1), Tip(2)}, {1}, -1, {1}},
        {"all seen: any eligible", {Tip(1), Tip(2)}, {1, 2}, -1, {0, 1}},
        {"progress outside the range", {Tip(1, 60, 90), Tip(2, 0, 50)}, {}, -1, {1}},
        {"the tip shown last is left out", {Tip(1), Tip(2)}, {}, 2, {0}},
        {"locked until its flag is set", {Tip(1, 0, 100, 200), Tip(2)}, {}, -1, {1}},
        {"unlocked by its flag", {Tip(1, 0, 100, 200), Tip(2)}, {2, 200}, -1, {0}},
        {"an unlock outside 0..255 needs nothing", {Tip(1, 0, 100, 300), Tip(2)}, {2}, -1, {0}},
        {"a further work value out of range", {NeedsWork, HasWork}, {}, -1, {1}},
        {"none eligible: the first", {Tip(1, 90, 99), Tip(2, 90, 99)}, {}, -1, {0}},
    };
    for (const FCase& C : Cases)
    {
        // All flags are cleared first, or the seen marks of one case would decide the next.
        Menu->MenuFlagBits = {};
        for (int32 N : C.Seen)
            Menu->SetMenuFlag(N, true);
        Loading->m_Tips = C.Tips;
        Loading->m_LastTip = C.LastTip;
        // Several draws across the range, since a single one could hit an allowed tip by chance.
        // The highest stays just below 1, so that scaling it by the number of tips stays inside
        // the list.
        for (float R : {0.0f, 0.3f, 0.5f, 0.7f, 0.99999f})
        {
            const int32 Index = Loading->ChooseTip(R);
            EXPECT_NE(std::find(C.Allowed.begin(), C.Allowed.end(), Index), C.Allowed.end())
                << C.What << ": r " << R << " gave " << Index;
        }
    }
    // The draw covers the list: r near 0 takes the first, r near 1 the last.
    Menu->MenuFlagBits = {};
    Loading->m_Tips = {Tip(1), Tip(2), Tip(3)};
    Loading->m_LastTip = -1;
    EXPECT_EQ(Loading->ChooseTip(0.0f), 0);
    EXPECT_EQ(Loading->ChooseTip(0.99999f), 2);
}

TEST_F(DaxMenuInfoNowLoadingTest, TheRandomDrawComesFromTheSharedFractionGenerator)
{
    Loading->m_Tips = {Tip(1), Tip(2), Tip(3), Tip(4)};
    // Seeding, drawing once and seeding again makes the number known that ShowTip will draw next.
    SeedRandomFraction(1234);
    const float R = RandomFraction();
    SeedRandomFraction(1234);
    Loading->ShowTip(-1, 0);
    // The same choice can be repeated after ShowTip because preparing a tip does not yet mark it
    // as seen or remember it as the last one; that happens when it goes on screen.
    EXPECT_EQ(Loading->m_TipIndex, Loading->ChooseTip(R));
    EXPECT_NE(GetRandomFractionSeed(), 1234u) << "one draw taken";
}

TEST_F(DaxMenuInfoNowLoadingTest, ATipGivenByIdIsPreparedWithItsPictures)
{
    FDaxLoadingTip Other = Tip(9);
    Other.Picture = TEXT("missing");
    // The wanted tip is in the second row, so its id 7 cannot be confused with its index 1. The
    // first row names a picture that does not exist.
    Loading->m_Tips = {Other, Tip(7)};
    // With 0 as the second argument the pictures are loaded within the call; with 1 they are
    // queued for background loading.
    Loading->ShowTip(7, 0);
    EXPECT_EQ(Loading->m_TipIndex, 1);
    EXPECT_TRUE(Loading->m_LoadingFlags & DAXLOADING_PREPARED);
    EXPECT_EQ(Loading->m_TipPictures[0], Picture);
    EXPECT_NE(Loading->m_TipPictures[1], nullptr);

    // Falling back to row 0 also shows that the pictures of the tip prepared before are dropped:
    // its missing picture leaves null and not the old one.
    Loading->ShowTip(42, 0);
    EXPECT_EQ(Loading->m_TipIndex, 0) << "an unknown id takes the first tip";
    EXPECT_EQ(Loading->m_TipPictures[0], nullptr) << "a picture that cannot load stays null";

    // With no tips at all the index still ends at 0, so whoever uses it must check the list before
    // indexing.
    Loading->m_Tips.clear();
    Loading->ShowTip(-1, 0);
    EXPECT_EQ(Loading->m_TipIndex, 0);
    EXPECT_EQ(Loading->m_TipPictures[0], nullptr) << "no table: nothing to show";
}

TEST_F(DaxMenuInfoNowLoadingTest, PicturesLoadedInTheBackgroundArriveUnlessAnotherTipWasPrepared)
{
    Loading->m_Tips = {Tip(7)};
    Loading->ShowTip(7, 1);
    EXPECT_EQ(Loading->m_TipPictures[0], nullptr) << "still queued";
    // Runs the queued loads to their end, which delivers both pictures to the panel.
    appProcessAsyncLoading();
    EXPECT_EQ(Loading->m_TipPictures[0], Picture);
    EXPECT_NE(Loading->m_TipPictures[1], nullptr);

    Loading->ShowTip(7, 1);
    // The stop comes between the request and its arrival. The late result must be recognised as no
    // longer wanted, or it would fill a screen that was just cleared.
    Loading->Stop();
    appProcessAsyncLoading();
    EXPECT_EQ(Loading->m_TipPictures[0], nullptr) << "a late picture of a stopped screen is dropped";
}

TEST_F(DaxMenuInfoNowLoadingTest, TheBackdropFadesInAndOutWithTheKind)
{
    struct FCase
    {
        int32 Kind;
        int32 Frames;
        float Backdrop;
        float Content;
        bool bMovieWanted;
    };
    // Frames of 1/30 s: the backdrop rises 4 a second.
    const FCase Cases[] = {
        {2, 3, 0.4f, 0.0f, false},   {2, 5, 1.0f, 1.0f, true}, // reached in 0.25 s, then the content follows
        {0, 1, 1.0f, 0.0f, false},                             // the content goes first
        {0, 1, 0.999f, 0.0f, false}, {0, 3, 0.599f, 0.0f, false}, {0, 10, 0.0f, 0.0f, false},
    };
    for (const FCase& C : Cases)
    {
        // The panel is not reset between cases, so the frames add up. Three frames of 4/30 give
        // 0.4 and five more pass 1 and are held there. On the way out the first frame clears the
        // content, the second takes the backdrop to 0.999, and three more take off 0.4, leaving
        // 0.599.
        Step(C.Kind, C.Frames);
        EXPECT_NEAR(Loading->GetRate(), C.Backdrop, 1e-4f) << "kind " << C.Kind << " +" << C.Frames;
        EXPECT_NEAR(Loading->GetSecondValue(), C.Content, 1e-4f) << "kind " << C.Kind << " +" << C.Frames;
        EXPECT_EQ((Loading->m_LoadingFlags & DAXLOADING_MOVIE) != 0, C.bMovieWanted) << "kind " << C.Kind;
        EXPECT_FALSE(Loading->m_LoadingFlags & DAXLOADING_TIP_SHOWN) << "no tip with kind " << C.Kind;
    }
}

TEST_F(DaxMenuInfoNowLoadingTest, APreparedTipGoesOnScreenInTheNextSlotAndIsMarkedSeenById)
{
    // Ids differ from the rows: the seen mark and the remembered tip are ids.
    Loading->m_Tips = {Tip(30), Tip(40)};
    Loading->ShowTip(40, 0);
    ASSERT_EQ(Loading->m_TipIndex, 1);
    // Eight frames are about 0.27 s, just over the 0.25 s the backdrop needs, so the tip can go on
    // screen within this step.
    Step(3, 8);
    EXPECT_TRUE(Loading->m_LoadingFlags & DAXLOADING_TIP_SHOWN);
    EXPECT_EQ(Loading->m_ShownPictures[0][0], Picture) << "slot 0 first";
    // The flag remembers which of the two slots was filled, so that the next tip goes to the other
    // one.
    EXPECT_TRUE(Loading->m_LoadingFlags & DAXLOADING_SLOT);
    EXPECT_EQ(Loading->m_LastTip, 40);
    EXPECT_TRUE(Menu->GetMenuFlag(40));
    EXPECT_FALSE(Menu->GetMenuFlag(1)) << "not the row index";
    // Once shown, the prepared tip is used up: the index is back at -1 and the prepared flag is
    // off, while NEXT_TIP asks for another to be made ready.
    EXPECT_EQ(Loading->m_TipIndex, -1);
    EXPECT_FALSE(Loading->m_LoadingFlags & DAXLOADING_PREPARED);
    EXPECT_TRUE(Loading->m_LoadingFlags & DAXLOADING_NEXT_TIP);
    EXPECT_FALSE(Loading->m_LoadingFlags & DAXLOADING_HIDE_TEXT);

    // The next loading screen shows the next prepared tip in the other slot.
    Step(0, 20);
    // The twenty frames of kind 0 before this are more than the fade-out needs, so the next step
    // begins a new loading screen and does not continue the old one.
    Loading->ShowTip(30, 0);
    Step(3, 8);
    EXPECT_EQ(Loading->m_ShownPictures[1][0], Picture);
    EXPECT_EQ(Loading->m_ShownPictures[0][0], nullptr) << "the other slot is cleared";
    EXPECT_EQ(Loading->m_LastTip, 30);
}

TEST_F(DaxMenuInfoNowLoadingTest, HiddenTextsShowAfterFifteenSecondsOfKindFour)
{
    Loading->m_Tips = {Tip(1)};
    Loading->ShowTip(1, 0);
    UntilOpen(Loading);
    // Kind 4 shows the tip with its texts hidden, unlike kind 3 in the case above.
    Step(4, 8);
    ASSERT_TRUE(Loading->m_LoadingFlags & DAXLOADING_HIDE_TEXT);
    Loading->Draw(Canvas.get());
    EXPECT_TRUE(Loading->m_LoadingFlags & DAXLOADING_HIDE_TEXT) << "just started";
    // The wait is measured with the real clock and checked in the draw, so moving the start time
    // back 15.5 s replaces waiting for it.
    Loading->m_KindStartTime = appSeconds() - 15.5;
    Loading->Draw(Canvas.get());
    EXPECT_FALSE(Loading->m_LoadingFlags & DAXLOADING_HIDE_TEXT);
}

TEST_F(DaxMenuInfoNowLoadingTest, TheBackdropIsBlackOrWhiteAfterTheScreenFade)
{
    UntilOpen(Loading);
    for (const bool bWhite : {false, true})
    {
        // The colour is settled when the backdrop starts to fade in, so the second pass has to
        // begin from 0 again.
        Loading->m_BackdropFade = 0.0f;
        // A fade running from a full screen of that colour.
        const float Shade = bWhite ? 1.0f : 0.0f;
        // The first call covers the screen at once, with alpha 1 in 0 seconds. The second lets it
        // fade over 10 seconds, so it is still running and keeps its colour when the loading
        // screen starts.
        Windows->SetFade(0, Shade, Shade, Shade, 1.0f, 0.0f);
        Windows->SetFade(0, Shade, Shade, Shade, 0.0f, 10.0f);
        Step(2, 8);
        EXPECT_EQ((Loading->m_LoadingFlags & DAXLOADING_WHITE) != 0, bWhite);
        Glyphs();
        Loading->Draw(Canvas.get());
        const std::vector<FDrawnGlyph> Tiles = Glyphs();
        ASSERT_FALSE(Tiles.empty());
        // The first tile drawn is the backdrop, which has to cover the full 1280 x 720 beneath
        // whatever follows.
        EXPECT_FLOAT_EQ(Tiles[0].W, 1280.0f);
        EXPECT_FLOAT_EQ(Tiles[0].H, 720.0f);
        EXPECT_FLOAT_EQ(Tiles[0].Color.R, bWhite ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Tiles[0].Color.A, 1.0f);
        // Ends the long fade, so that black does not run on into the white pass.
        Windows->StopFade(0);
    }
}

TEST_F(DaxMenuInfoNowLoadingTest, TheFlagWordRestartsALoadingScreenOnlyOnceTheLastHasEnded)
{
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    // While this flag is set, the panel's tick starts a loading screen by itself whenever none is
    // running.
    Info->m_MenuFlags |= DAXMENUINFO_KEEP_LOADING_KIND;
    struct FCase
    {
        int32 Before;
        int32 After;
    };
    // Kind 3 is stored as 2; a kind that runs is left as it is.
    const FCase Cases[] = {{0, 2}, {1, 1}, {2, 2}};
    for (const FCase& C : Cases)
    {
        if (C.Before)
            NowLoading_Start(C.Before);
        else
            NowLoading_End();
        Loading->Tick(Frame30);
        EXPECT_EQ(NowLoading_GetKind(), C.After) << "from kind " << C.Before;
    }
    // With the flag off the same tick must leave an ended loading screen alone.
    Info->m_MenuFlags &= ~DAXMENUINFO_KEEP_LOADING_KIND;
    NowLoading_End();
    Loading->Tick(Frame30);
    EXPECT_EQ(NowLoading_GetKind(), 0);
}

TEST_F(DaxMenuInfoNowLoadingTest, StopClearsTheScreen)
{
    Loading->m_Tips = {Tip(1)};
    Loading->ShowTip(1, 0);
    Step(4, 8);
    Loading->Stop();
    EXPECT_EQ(Loading->GetRate(), 0.0f);
    EXPECT_EQ(Loading->GetSecondValue(), 0.0f);
    EXPECT_EQ(Loading->m_TipIndex, -1);
    // Only these four bits are looked at. The others, such as the one for the last slot, are not
    // part of what is checked here.
    EXPECT_EQ(Loading->m_LoadingFlags &
                  (DAXLOADING_TIP_SHOWN | DAXLOADING_MOVIE | DAXLOADING_PREPARED | DAXLOADING_HIDE_TEXT),
              0u);
}

// ---- Cursor ----

TEST_F(DaxMenuInfoPanelsTest, TheCursorFollowsItsRequestsAndHidesWhenTheyStop)
{
    auto* Cursor = Create<UDaxMenuInfoPanelCursor>();
    ASSERT_NE(Cursor, nullptr);
    UParticleSystemComponent* Effect = Cursor->GetEffect();
    ASSERT_NE(Effect, nullptr);
    EXPECT_FALSE(Effect->bIsActive);
    // The kit's menu effects are plain particle systems, which the menu
    // resources do not give: an empty effect stands in, so that it can run.
    Effect->SetTemplate(ConstructObject<UVFXParticleSystem>());
    // Giving the component a template must not start it; turning it on is left to the cursor's
    // draw.
    EXPECT_FALSE(Effect->bIsActive);
    AActor* Actor = PellUI_GetEffectActor();
    ASSERT_NE(Actor, nullptr);
    // The effect has to be registered on the actor that all the menu's effects share.
    EXPECT_NE(std::find(Actor->GetComponents().begin(), Actor->GetComponents().end(),
                        static_cast<UActorComponent*>(Effect)),
              Actor->GetComponents().end());

    struct FFrame
    {
        std::vector<FVector2D> Requests; // placed before the tick, in order
        bool bShown;
        FVector2D At;
    };
    // Each frame lasts 0.04 s. After the last request the cursor survives 0.04 and 0.08 s without
    // a new one and goes at 0.12 s, past the limit of 0.1. Its point stays where it was until
    // another request moves it and shows it again.
    const FFrame Frames[] = {
        {{}, false, {}},
        {{{100, 200}}, true, {100, 200}},
        {{{120, 210}, {300, 400}}, true, {300, 400}}, // the later request wins
        {{}, true, {300, 400}},
        {{}, true, {300, 400}},
        {{}, false, {300, 400}}, // past 0.1 s after the last request
        {{}, false, {300, 400}},
        {{{50, 60}}, true, {50, 60}},
    };
    int32 N = 0;
    for (const FFrame& F : Frames)
    {
        for (const FVector2D& P : F.Requests)
            Cursor->PlaceAt(P.X, P.Y);
        // The tick takes up the requests and counts the time since the last; the draw turns the
        // effect on or off to match. Both are needed before the effect is checked.
        Cursor->Tick(0.04f);
        Cursor->Draw(Canvas.get());
        EXPECT_EQ((Cursor->m_CursorFlags & DAXCURSOR_SHOWN) != 0, F.bShown) << "frame " << N;
        EXPECT_EQ(Effect->bIsActive, F.bShown) << "frame " << N;
        EXPECT_FLOAT_EQ(Cursor->m_CursorPoint.X, F.At.X) << "frame " << N;
        EXPECT_FLOAT_EQ(Cursor->m_CursorPoint.Y, F.At.Y) << "frame " << N;
        ++N;
    }
    // Reading the position also stores it in the saved point, as the next checks show.
    const FVector2D Read = Cursor->TakePosition();
    EXPECT_FLOAT_EQ(Read.X, 50.0f);
    EXPECT_FLOAT_EQ(Cursor->m_SavedPoint.Y, 60.0f);

    // Still requested every frame, but hidden as a window.
    Cursor->Hide();
    for (int32 I = 0; I < 200 && Cursor->GetState() != PELLWINDOW_HIDDEN; ++I)
    {
        // Requests go on during the hiding, so it cannot be the 0.1 s limit that turns the effect
        // off.
        Cursor->PlaceAt(50, 60);
        // The manager's tick does not draw, which is why the effect still runs when the window has
        // reached its hidden state.
        Windows->Tick(Frame30);
    }
    ASSERT_EQ(Cursor->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_TRUE(Effect->bIsActive) << "until the next draw";
    Cursor->Draw(Canvas.get());
    EXPECT_FALSE(Effect->bIsActive) << "a hidden cursor turns its effect off at the next draw";
}

TEST_F(DaxMenuInfoPanelsTest, ARemovedCursorReleasesItsEffect)
{
    auto* Cursor = Create<UDaxMenuInfoPanelCursor>();
    ASSERT_NE(Cursor, nullptr);
    UParticleSystemComponent* Effect = Cursor->GetEffect();
    ASSERT_NE(Effect, nullptr);
    AActor* Actor = PellUI_GetEffectActor();
    // Destroying the window has to take the component off the shared actor, which outlives the
    // cursor; otherwise each cursor made would leave one behind.
    Windows->DestroyWindow(Cursor->WindowId);
    // The pointer is only compared here and not followed, since the component no longer has an
    // owner to keep it.
    EXPECT_EQ(std::find(Actor->GetComponents().begin(), Actor->GetComponents().end(),
                        static_cast<UActorComponent*>(Effect)),
              Actor->GetComponents().end())
        << "the effect is off the UI effect actor";
}

// ---- Menu back, white and black screens ----

TEST_F(DaxMenuInfoPanelsTest, TheMenuBackDrawsItsImageFromSceneThirtyThree)
{
    auto* Back = Create<UDaxMenuInfoPanelMenuBackPanel>();
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->GetLayer(), 3);
    EXPECT_EQ(Back->UIScene, Menu->GetUIScene(DAXPANEL_SCENE_MENU_BACK));
    ASSERT_NE(Back->UIScene, nullptr);
    EXPECT_TRUE(Back->AreLayersBound()) << "party_bg_color_Panel_start, _Panel, _Panel_end";
    UntilOpen(Back);
    // The image is placed with the help of a second widget as its anchor, and drawing it must
    // report success.
    EXPECT_TRUE(Back->DrawWidget(Canvas.get(), DAXMENUBACK_IMAGE_WIDGET, DAXMENUBACK_ANCHOR_WIDGET, 0));
    EXPECT_EQ(Back->MaterialCopies.size(), 1u) << "its own copy of the material";
}

TEST_F(DaxMenuInfoPanelsTest, TheWhiteScreenFadesInBetweenBlackBars)
{
    auto* White = Create<UDaxMenuInfoPanelEventWhiteScreen>();
    ASSERT_NE(White, nullptr);
    EXPECT_EQ(White->GetLayer(), 10);
    EXPECT_EQ(White->GetFade(), 0.0f);
    struct FCase
    {
        float Seconds; // since opening
        float Fade;
    };
    // The fade rises by 0.4 a second: 0.2 after 0.5 s, 0.5 after 1.25 s and full at 2.5 s, where
    // it is held.
    const FCase Cases[] = {{0.5f, 0.2f}, {1.25f, 0.5f}, {2.5f, 1.0f}, {4.0f, 1.0f}};
    float At = 0.0f;
    for (const FCase& C : Cases)
    {
        // The time runs on from case to case. The small margin keeps the rounding of repeated 0.05
        // steps from adding a tick too many.
        for (; At + 1e-4f < C.Seconds; At += 0.05f)
            White->Tick(0.05f);
        EXPECT_NEAR(White->GetFade(), C.Fade, 1e-4f) << C.Seconds << " s";
    }
    White->m_Fade = 0.5f;
    Glyphs();
    White->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    ASSERT_EQ(Tiles.size(), 3u);
    // Each row holds x, y, width, height, shade and alpha; y, height, shade and alpha are
    // compared. The heights 40 + 640 + 40 fill the 720 units of the screen, with white between two
    // black bars, and all three share the panel's fade as alpha.
    const float Expected[3][6] = {
        {0, 0, 1280, 40, 0, 0.5f}, {0, 40, 1280, 640, 1, 0.5f}, {0, 680, 1280, 40, 0, 0.5f}};
    for (int32 I = 0; I < 3; ++I)
    {
        EXPECT_FLOAT_EQ(Tiles[size_t(I)].Y, Expected[I][1]) << "tile " << I;
        EXPECT_FLOAT_EQ(Tiles[size_t(I)].H, Expected[I][3]) << "tile " << I;
        EXPECT_FLOAT_EQ(Tiles[size_t(I)].Color.G, Expected[I][4]) << "tile " << I;
        EXPECT_FLOAT_EQ(Tiles[size_t(I)].Color.A, Expected[I][5]) << "tile " << I;
    }
}

TEST_F(DaxMenuInfoPanelsTest, TheBlackScreenIsOpaqueFromItsFirstFrame)
{
    auto* Black = Create<UDaxMenuInfoPanelErrorBlackScreen>();
    ASSERT_NE(Black, nullptr);
    // A single frame must be enough. Unlike the white screen, this panel has no fade-in that could
    // let the picture beneath show through.
    Black->Tick(Frame30);
    Glyphs();
    Black->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    ASSERT_EQ(Tiles.size(), 1u);
    EXPECT_FLOAT_EQ(Tiles[0].W, 1280.0f);
    EXPECT_FLOAT_EQ(Tiles[0].H, 720.0f);
    EXPECT_FLOAT_EQ(Tiles[0].Color.R, 0.0f);
    EXPECT_FLOAT_EQ(Tiles[0].Color.A, 1.0f);
}

// ---- Benchmark panel ----

TEST_F(DaxMenuInfoPanelsTest, TheBenchmarkPanelCountsItsKeyLockOnlyWhileMeasuringOnAnIdleField)
{
    auto* Bench = Create<UDaxMenuInfoPanelBenchmark>();
    ASSERT_NE(Bench, nullptr);
    EXPECT_FALSE(Bench->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL)) << "kept through close-all";
    struct FCase
    {
        const char* What;
        bool bMeasuring;
        bool bField;
        int32 MapJump;
        float After; // of 3.0 after one second
    };
    // The timer runs down only if a measurement is on, a field manager exists and no map jump is
    // pending. Each of the last three cases breaks one of these conditions and must leave it at
    // 3.0.
    const FCase Cases[] = {
        {"measuring", true, true, 0, 2.0f},
        {"not measuring", false, true, 0, 3.0f},
        {"no field manager", true, false, 0, 3.0f},
        {"a map jump pending", true, true, 2, 3.0f},
    };
    for (const FCase& C : Cases)
    {
        // Creates or releases the field manager to suit the case. An existing one is reused,
        // because making a second would replace the global while the first is still rooted.
        if (C.bField && !GQuorField)
            MakeField();
        if (!C.bField && GQuorField)
        {
            GQuorField->RemoveFromRoot();
            GQuorField = nullptr;
        }
        if (GQuorField)
            GQuorField->MapJumpState = C.MapJump;
        Bench->m_MeasureFlags = C.bMeasuring ? DAXBENCH_MEASURING : 0u;
        Bench->m_MeasureTimer = 3.0f;
        Bench->Tick(1.0f);
        EXPECT_FLOAT_EQ(Bench->m_MeasureTimer, C.After) << C.What;
    }
    // The last case left a field with a map jump pending, which would stop the clock in the check
    // that follows.
    GQuorField->MapJumpState = 0;
    Bench->m_MeasureFlags = DAXBENCH_MEASURING;
    // Five seconds against the 3.0 still on the timer: the result must be held at 0 and not become
    // -2.
    Bench->Tick(5.0f);
    EXPECT_EQ(Bench->m_MeasureTimer, 0.0f) << "never below 0";
}

TEST_F(DaxMenuInfoPanelsTest, TheBenchmarkFiguresShowOnlyAfterASecondOfCountedFrames)
{
    auto* Bench = Create<UDaxMenuInfoPanelBenchmark>();
    ASSERT_NE(Bench, nullptr);
    FDaxBenchmarkCounters& Counters = DaxMenuInfo_GetBenchmarkCounters();
    // A copy of the values, while Counters above refers to the shared record itself and is
    // overwritten in each case.
    const FDaxBenchmarkCounters Saved = Counters;
    UQuorField* Field = MakeField();
    struct FCase
    {
        const char* What;
        int32 Frames;
        double Seconds;
        int32 MapJump;
        bool bShown;
    };
    // The figures need at least one counted frame, at least a full second and no map jump pending.
    // Exactly 1.0 s is enough, 0.99 s is not, and time without frames does not count.
    const FCase Cases[] = {
        {"a second counted", 30, 1.0, 0, true},
        {"under a second", 29, 0.99, 0, false},
        {"no frame", 0, 5.0, 0, false},
        {"a map jump pending", 30, 1.0, 1, false},
    };
    for (const FCase& C : Cases)
    {
        Counters = {};
        Counters.Frames = C.Frames;
        Counters.Seconds = C.Seconds;
        Field->MapJumpState = C.MapJump;
        EXPECT_EQ(Bench->GetLiveFigures().bShown, C.bShown) << C.What;
    }
    // Ten frames stored of 0.05 s: the rate is 20 over their 0.5 s.
    Counters = {};
    // Ten frames in half a second are 20 a second, but the figure expected below is 40, twice the
    // plain rate.
    for (int32 I = 1; I <= 10; ++I)
        Counters.FrameTimes[I] = 0.05;
    EXPECT_DOUBLE_EQ(Bench->GetLiveFigures().Rate, 40.0);
    Counters = Saved;
}

TEST_F(DaxMenuInfoPanelsTest, AnAbandonedRunClearsTheCountersAndJumpsBack)
{
    auto* Bench = Create<UDaxMenuInfoPanelBenchmark>();
    ASSERT_NE(Bench, nullptr);
    FDaxBenchmarkCounters& Counters = DaxMenuInfo_GetBenchmarkCounters();
    const FDaxBenchmarkCounters Saved = Counters;
    // All six counters are given values other than 0, so one that the clearing leaves out would be
    // noticed. No field manager is made here; the jump itself is checked in the escape case at the
    // end.
    Counters.Frames = 100;
    Counters.Seconds = 4.0;
    Counters.PrevFrames = 50;
    Counters.PrevSeconds = 2.0;
    Counters.RunFrames = 150;
    Counters.RunSeconds = 6;
    Bench->AbandonRun();
    EXPECT_EQ(Counters.Frames, 0);
    EXPECT_EQ(Counters.Seconds, 0.0);
    EXPECT_EQ(Counters.PrevFrames, 0);
    EXPECT_EQ(Counters.PrevSeconds, 0.0);
    EXPECT_EQ(Counters.RunFrames, 0);
    EXPECT_EQ(Counters.RunSeconds, 0);
    Counters = Saved;
}

// The panel as the info menu makes it for a run, over the benchmark screens'
// scene, a field manager and a game input whose keys the test presses.
class DaxMenuInfoBenchmarkPanelTest : public DaxMenuInfoPanelsTest
{
protected:
    // The order matters. The input class is initialised before an object of it is made, and the
    // links, field, input and empty counters are in place before the measurement starts, because
    // the panel begins recording keys on the controller's input as soon as it is bound.
    void SetUp() override
    {
        DaxMenuInfoPanelsTest::SetUp();
        UBenchResultTestInput::StaticClass();
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_BENCH_0"), "MENU_BENCH_0.t3d", false);
        DaxMenuInfoPanels_InstallLinks();
        Field = MakeField();
        Game = ConstructObject<UBenchResultTestInput>(Controller);
        Game->AddToRoot();
        Controller->PlayerInput = Game;
        SavedCounters = DaxMenuInfo_GetBenchmarkCounters();
        DaxMenuInfo_GetBenchmarkCounters() = {};
        Info = Menu->GetMenuInfo();
        ASSERT_NE(Info, nullptr);
        Info->StartBenchmarkMeasure();
        Bench = Windows->FindWindow<UDaxMenuInfoPanelBenchmark>(Info->m_BenchmarkPanel);
        ASSERT_NE(Bench, nullptr);
    }
    // The controller lets go of the test input before that leaves the root set, so it does not
    // keep pointing at an object that may be collected. The counters go back to their values from
    // before the run.
    void TearDown() override
    {
        DaxMenuInfo_GetBenchmarkCounters() = SavedCounters;
        Controller->PlayerInput = nullptr;
        Game->RemoveFromRoot();
        DaxMenuInfoPanelsTest::TearDown();
    }
    // Tiles the panel draws alone.
    size_t DrawnTiles()
    {
        // Drops tiles gathered earlier, so the number returned is that of this one draw.
        Glyphs();
        Bench->Draw(Canvas.get());
        return Glyphs().size();
    }

    UQuorField* Field = nullptr;
    UBenchResultTestInput* Game = nullptr;
    UDaxMenuInfo* Info = nullptr;
    UDaxMenuInfoPanelBenchmark* Bench = nullptr;
    FDaxBenchmarkCounters SavedCounters;
};

TEST_F(DaxMenuInfoBenchmarkPanelTest, ItTakesTheBenchScreensSceneAndCapturesKeysWhileOpen)
{
    EXPECT_EQ(Bench->UIScene, Menu->GetUIScene(DAXBENCHRESULT_SCENE));
    ASSERT_NE(Bench->UIScene, nullptr);
    // The start, main and end layers all come from a single animation object, so looking up either
    // of two layers must give the same pointer.
    UPellUIAnimPanel* Layers = Bench->FindAnimation(PELLWINDOW_LAYER_MAIN);
    ASSERT_NE(Layers, nullptr);
    EXPECT_EQ(Layers->GetName().ToUtf8(), "bench_and_result");
    EXPECT_EQ(Bench->FindAnimation(PELLWINDOW_LAYER_START), Layers) << "all three layers from one object";
    EXPECT_TRUE(Game->bRecording) << "the key history runs from the bind";
    // Recording must stop with the call itself, while the window is still closing, so that keys
    // pressed during the closing animation are not collected.
    Bench->Close();
    EXPECT_EQ(Bench->GetState(), PELLWINDOW_CLOSING);
    EXPECT_FALSE(Game->bRecording) << "and stops at the close";
}

TEST_F(DaxMenuInfoBenchmarkPanelTest, ItsTickAndDrawAreTheOverlaysLockPromptAndEscape)
{
    FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    // The run has well over a second of counted frames, so the figures are drawn. The values are
    // also not 0, which lets the clearing at the end be seen.
    C.Frames = 90;
    C.Seconds = 3.0;
    C.RunFrames = 40;
    C.RunSeconds = 2;
    std::fill(std::begin(C.FrameTimes), std::end(C.FrameTimes), 0.05);
    ASSERT_FLOAT_EQ(Bench->m_MeasureTimer, DAXBENCH_KEY_LOCK_SECONDS);
    // The number of tiles without the prompt, against which the later draw is compared.
    const size_t Plain = DrawnTiles();
    EXPECT_GT(Plain, 0u) << "the figures show after a second of frames";

    struct FStep
    {
        const char* Name;
        const TCHAR* Key; // null: none
        float Seconds;
        float Lock, Prompt; // afterwards
        std::vector<int32> Sounds;
    };
    // The steps follow one another from a lock of 3 s. Escape pressed inside it is dropped while 2
    // s pass, so it cannot act later. Once the lock is at 0, a key opens the prompt at 5.0 with
    // sound 2, and that tick does not yet count it down. The next tick takes it to 4.5 although a
    // key was pressed again.
    const FStep Steps[] = {
        {"a key in the lock is thrown away", TEXT("Escape"), 2.0f, 1.0f, 0.0f, {}},
        {"the lock runs out", nullptr, 1.0f, 0.0f, 0.0f, {}},
        {"a key opens the prompt", TEXT("Space"), 0.5f, 0.0f, 5.0f, {2}},
        {"another key does not extend it", TEXT("Space"), 0.5f, 0.0f, 4.5f, {}},
    };
    for (const FStep& S : Steps)
    {
        if (S.Key)
            Game->Press(S.Key);
        Bench->Tick(S.Seconds);
        EXPECT_FLOAT_EQ(Bench->m_MeasureTimer, S.Lock) << S.Name;
        EXPECT_FLOAT_EQ(Bench->m_PromptTime, S.Prompt) << S.Name;
        // Played() gives the sounds since it was last asked, so a step without a sound must return
        // an empty list.
        EXPECT_EQ(Played(), S.Sounds) << S.Name;
        EXPECT_TRUE(Bench->IsMeasuring()) << S.Name;
    }
    EXPECT_EQ(DrawnTiles(), Plain + 1) << "the prompt is drawn over the figures";

    // The same key that was dropped during the lock now ends the run, because the lock is over and
    // the prompt is showing.
    Game->Press(TEXT("Escape"));
    Bench->Tick(0.5f);
    EXPECT_EQ(Played(), (std::vector<int32>{2}));
    EXPECT_FALSE(Bench->IsMeasuring()) << "the run is given up";
    // Giving up sets a map jump going on the field, with the map named below as its target, and
    // clears the counters in the same tick.
    EXPECT_NE(Field->MapJumpState, 0);
    EXPECT_EQ(Field->TargetMapName.ToUtf8(), "BM0_0101");
    EXPECT_EQ(C.Frames, 0);
    EXPECT_EQ(C.RunSeconds, 0);
    EXPECT_EQ(DrawnTiles(), 0u) << "nothing once the measurement stopped";
}
} // namespace
