// The mascot screen: its tracks and skills read from the sheets, the cursor
// over the skills and the way back, the parameter gauges and pips, the skill
// rows with the shared cursor, the help that follows the cursor, and the
// model with the menu lights.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/LightComponent.h"

#include <gtest/gtest.h>

#include <cmath>

// The class is declared in an included kit header. This macro defines its static data, so it may
// stand in only one source file of a program; a second one would define the same symbols twice.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace MascotKit;

// Each case writes one track into the work row and reads the status straight from the sheets,
// without opening the screen.
TEST_F(FDaxPartyMascotTest, TracksTakeTheirLevelRowAndTheNextOnes)
{
    struct FCase
    {
        const char* Name;
        int32 Track;
        int32 WorkLevel, Experience;
        int32 Level, Progress, Span;
        std::u16string LevelName;
    };
    // Progress is the experience above the level's own threshold, and Span is the distance to the
    // next one. For Str at level 2 with 150 that is 150 - 100 = 50 of 300 - 100 = 200; for See at
    // level 2 with 300 it is 300 - 200 = 100 of 600 - 200 = 400. The last level has no next row
    // and reads 1 of 1. A level without a row keeps its raw experience over a span of 1.
    const std::vector<FCase> Cases = {
        {"a level below 1 is level 1", DAXMASCOT_TRACK_STR, 0, 50, 1, 50, 100, u"L1"},
        {"within level 2", DAXMASCOT_TRACK_STR, 2, 150, 2, 50, 200, u"L2"},
        {"See's own thresholds", DAXMASCOT_TRACK_SEE, 2, 300, 2, 100, 400, u"L2"},
        {"Art's own thresholds", DAXMASCOT_TRACK_ART, 2, 300, 2, 0, 600, u"L2"},
        {"two levels of one threshold: a span of 0", DAXMASCOT_TRACK_STR, 3, 300, 3, 0, 0, u"L3"},
        {"the last level is full", DAXMASCOT_TRACK_STR, 5, 900, 5, 1, 1, u"L5"},
        {"a last level without a word", DAXMASCOT_TRACK_ART, 5, 2000, 5, 1, 1, u""},
        {"20 is 16, which has no row", DAXMASCOT_TRACK_SEE, 20, 777, 16, 777, 1, u""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FWorkRow& W = Work();
        // All three tracks go back to level 1 without experience, so nothing from the case before
        // can reach the track under test.
        W.km_str_level = W.km_see_level = W.km_art_level = 1;
        W.km_str_exp = W.km_see_exp = W.km_art_exp = 0;
        (C.Track == DAXMASCOT_TRACK_STR ? W.km_str_level : C.Track == DAXMASCOT_TRACK_SEE ? W.km_see_level
                                                                                       : W.km_art_level) =
            s_char(C.WorkLevel);
        (C.Track == DAXMASCOT_TRACK_STR ? W.km_str_exp : C.Track == DAXMASCOT_TRACK_SEE ? W.km_see_exp
                                                                                     : W.km_art_exp) = C.Experience;
        const FDaxMascotStatus Status = DaxMascot_ReadStatus();
        const FDaxMascotTrack& T = Status.Tracks[size_t(C.Track)];
        EXPECT_EQ(T.Level, C.Level);
        EXPECT_EQ(T.Progress, C.Progress);
        EXPECT_EQ(T.Span, C.Span);
        // A missing word must give codes with nothing in them at all, not a text that holds just
        // its end mark.
        EXPECT_EQ(T.Name, C.LevelName.empty() ? FPellCodes() : FCodes().Text(C.LevelName).End());
    }

    // Without the mascot's row nothing is known and nothing is listed.
    Sheets.SetRows(QuorPlanSheet::t_mascot_work, int32(sizeof(FWorkRow)), 0);
    const FDaxMascotStatus None = DaxMascot_ReadStatus();
    for (const FDaxMascotTrack& T : None.Tracks)
    {
        EXPECT_EQ(T.Level, 0);
        EXPECT_EQ(T.Progress, 0);
        // The span is 1 and not 0 because a gauge with a span of 0 counts as full; 0 of 1 leaves
        // an unknown track at its lowest mark.
        EXPECT_EQ(T.Span, 1);
        EXPECT_TRUE(T.Name.empty());
    }
    EXPECT_TRUE(None.Skills.empty());
}

// A slot is listed only when its id has a row, the skill is learned, and both its name and its
// help can be found. One failed condition drops the whole skill and the later ones move up.
TEST_F(FDaxPartyMascotTest, SkillsAreTheAvailableSlotsWithBothTextsInSlotOrder)
{
    // Skill 2 is not learned (level 0); 4's name and 5's help have no row.
    SheetRow<FSkillRow>(QuorPlanSheet::mascot_skill, 2).km_skill_level = 0;
    // The word sheet has 16 rows and the help sheet 6, so name row 40 and help row 9 both lie past
    // the end.
    SheetRow<FSkillRow>(QuorPlanSheet::mascot_skill, 4).km_name_id = 40;
    SheetRow<FSkillRow>(QuorPlanSheet::mascot_skill, 5).km_help_id = 9;
    // Slot by slot: 3 stays, 2 is not learned, 99 has no row, 4 lacks its name, 5 lacks its help,
    // 1 stays and -1 is no id. That leaves 3 and then 1, in the order of the slots and not of the
    // ids.
    SetSkills({3, 2, 99, 4, 5, 1, -1});
    const FDaxMascotStatus Status = DaxMascot_ReadStatus();
    ASSERT_EQ(Status.Skills.size(), size_t(2));
    EXPECT_EQ(Status.Skills[0].Name, FCodes().Text(u"s3").End());
    EXPECT_EQ(Status.Skills[0].Help, FCodes().Text(u"h3").End());
    EXPECT_EQ(Status.Skills[1].Name, FCodes().Text(u"s1").End());
    EXPECT_EQ(Status.Skills[1].Help, FCodes().Text(u"h1").End());
}

TEST_F(FDaxPartyMascotTest, TheCursorWrapsOnlyOnAFreshPressAndCancelGoesBack)
{
    struct FCase
    {
        const char* Name;
        std::array<int32, 7> Skills;
        // The move gives the starting row, the key, whether the press is fresh, and the expected
        // row.
        FCursorMove Move;
        std::vector<int32> Sounds;
    };
    // With three skills the rows run from 0 to 2. A held key stops at either end, so it cannot run
    // round the list, while a fresh press goes from 0 to 2 or from 2 to 0. The sound is expected
    // only when the cursor really moves, which is why a list of one skill stays silent.
    const std::vector<FCase> Cases = {
        {"held up at the top stays", {1, 2, 3}, {0, UP, false, 0}, {}},
        {"a fresh up at the top wraps", {1, 2, 3}, {0, UP, true, 2}, {DAXMASCOT_SE_MOVE}},
        {"held down at the bottom stays", {1, 2, 3}, {2, DOWN, false, 2}, {}},
        {"a fresh down at the bottom wraps", {1, 2, 3}, {2, DOWN, true, 0}, {DAXMASCOT_SE_MOVE}},
        {"held down moves", {1, 2, 3}, {1, DOWN, false, 2}, {DAXMASCOT_SE_MOVE}},
        {"held up moves", {1, 2, 3}, {1, UP, false, 0}, {DAXMASCOT_SE_MOVE}},
        {"one skill: up does nothing", {4}, {0, UP, true, 0}, {}},
        {"one skill: down does nothing", {4}, {0, DOWN, true, 0}, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetSkills(C.Skills);
        UDaxMenuPartyMascotCtrl* Ctrl = OpenMascot();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->SkillCursor = C.Move.From;
        // The sounds of opening the screen are dropped here, so that the comparison below sees
        // those of the key alone.
        Played();
        if (C.Move.bFresh)
            Press(C.Move.Key);
        else
            Hold(C.Move.Key);
        EXPECT_EQ(Ctrl->SkillCursor, C.Move.To);
        EXPECT_EQ(Played(), C.Sounds);
        Party->SwitchToMascot(0);
        // The closing screen gets these frames to finish, so that the next case opens it afresh
        // with its own skills.
        for (int32 I = 0; I < 60; ++I)
            Frame();
    }

    // Cancel plays its sound and leaves the screen, with or without skills.
    for (const std::array<int32, 7>& Skills : {std::array<int32, 7>{1, 2}, std::array<int32, 7>{}})
    {
        SetSkills(Skills);
        ASSERT_NE(OpenMascot(), nullptr);
        Played();
        Press(CANCEL);
        const std::vector<int32> Sounds = Played();
        // The list must be known to hold something before front() is called on it. Only the first
        // sound is compared, which leaves room for others that closing may play.
        ASSERT_FALSE(Sounds.empty());
        EXPECT_EQ(Sounds.front(), DAXMASCOT_SE_CANCEL);
        EXPECT_EQ(Mascot(), nullptr) << "the screen closed";
        for (int32 I = 0; I < 60; ++I)
            Frame();
    }
}

TEST_F(FDaxPartyMascotTest, KeysWaitForTheSkillListAndTheHelpShowsOnlyWithSkills)
{
    SetSkills({1, 2, 3});
    // The screen is opened by hand because OpenMascot would run frames until the list is open, and
    // the key must arrive before that.
    Party->SwitchToMascot(1);
    UDaxMenuPartyMascotCtrl* Ctrl = Mascot();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_NE(List()->GetState(), PELLWINDOW_OPEN);
    Press(DOWN);
    EXPECT_EQ(Ctrl->SkillCursor, 0) << "the list is still opening";
    // The same opening is now run to its end.
    ASSERT_NE(OpenMascot(), nullptr);
    EXPECT_TRUE(Help()->IsActive());
    Party->SwitchToMascot(0);
    for (int32 I = 0; I < 60; ++I)
        Frame();

    SetSkills({});
    ASSERT_NE(OpenMascot(), nullptr);
    // Param is checked as well, to show that the help alone stays away and the rest of the screen
    // is up.
    EXPECT_FALSE(Help()->IsActive()) << "no skill, no help";
    EXPECT_TRUE(Param()->IsActive());
}

TEST_F(FDaxPartyMascotTest, GaugesShowTheShareOfTheLevelAndNeverNaN)
{
    struct FCase
    {
        int32 Progress, Span;
        float Fraction;
    };
    // The expected share is Progress / Span * 0.997 + 0.003, so an empty gauge still shows a
    // sliver: 50 of 100 gives 0.5 * 0.997 + 0.003 = 0.5015. A span of 0 or below counts as full,
    // which avoids dividing 0 by 0.
    const FCase Fractions[] = {{0, 100, 0.003f}, {50, 100, 0.5015f}, {1, 1, 1.0f}, {0, 0, 1.0f}, {5, -3, 1.0f}};
    for (const FCase& C : Fractions)
    {
        const float F = DaxMascot_GaugeFraction(C.Progress, C.Span);
        EXPECT_FALSE(std::isnan(F));
        EXPECT_NEAR(F, C.Fraction, 1e-6f) << C.Progress << "/" << C.Span;
    }
    // The lit pips are the level, capped at the number of pips there are: level 12 over 10 pips
    // lights 10.
    EXPECT_EQ(DaxMascot_FilledPips(12, 10), 10);
    EXPECT_EQ(DaxMascot_FilledPips(3, 16), 3);
    EXPECT_EQ(DaxMascot_FilledPips(0, 16), 0);

    // On the screen: Str within level 2, See at the shared threshold, Art last.
    SetTracks(2, 150, 3, 600, 5, 1800);
    ASSERT_NE(OpenMascot(), nullptr);
    UDaxMenuPartyMascotPanelParam* Panel = Param();
    const std::vector<FDrawnGlyph> Tiles = DrawAlone(Panel);
    struct FGauge
    {
        const char* Name;
        int32 Key, EmptyList, FullList;
        float Fraction;
        int32 Level;
    };
    // Str has 150 - 100 = 50 of its 200, which makes 0.25 * 0.997 + 0.003 = 0.25225 of the width.
    // See stands exactly on the threshold that levels 3 and 4 share, so its span is 0 and the
    // gauge is full. Art is at the last level, full as 1 of 1.
    const FGauge Gauges[] = {{"Str", 85, 86, 88, 50.0f / 200.0f * 0.997f + 0.003f, 2},
                             {"See", 220, 38, 49, 1.0f, 3},
                             {"Art", 75, 76, 78, 1.0f, 5}};
    for (const FGauge& G : Gauges)
    {
        SCOPED_TRACE(G.Name);
        const UUIObject* Gauge = Panel->FindChildWidget(G.Key);
        ASSERT_NE(Gauge, nullptr);
        const FVector2D At = Panel->GetWidgetPosition(G.Key);
        int32 Found = 0;
        // The tile must keep the widget's corner and full height while its width alone shrinks to
        // the share. More than one tile may cover the same rectangle, hence the test for at least
        // one.
        for (const FDrawnGlyph& Tile : Tiles)
            if (std::fabs(Tile.X - At.X) < 0.01f && std::fabs(Tile.Y - At.Y) < 0.01f &&
                std::fabs(Tile.H - Gauge->Size.Y) < 0.01f && std::fabs(Tile.W - Gauge->Size.X * G.Fraction) < 0.01f)
                ++Found;
        EXPECT_GE(Found, 1) << "the gauge squeezed to its share";
        // Pips: the empty ones fill their list, the lit ones stop at the level.
        const auto* Full = Cast<UPellUIList>(Panel->FindChildWidget(G.FullList));
        ASSERT_NE(Full, nullptr);
        // Each list of lit pips has its own pip widget, whose position is that of the first cell:
        // 89 for list 88, 51 for list 49 and 79 for list 78.
        const int32 PipKey = G.FullList == 88 ? 89 : G.FullList == 49 ? 51 : 79;
        const FVector2D Pip = Panel->GetWidgetPosition(PipKey);
        int32 Lit = 0;
        // The cell shift moves the first pip's place to column K. Only tiles with a strong red
        // count as lit, so a darker pip drawn at the same place is not taken for one.
        for (int32 K = 0; K < Full->m_ColumnCount; ++K)
            for (const FDrawnGlyph& Tile : Tiles)
                if (std::fabs(Tile.X - (Pip.X + Full->GetCellShift(K, 0).X)) < 0.01f &&
                    std::fabs(Tile.Y - Pip.Y) < 0.01f && Tile.Color.R > 0.9f)
                    ++Lit;
        EXPECT_EQ(Lit, G.Level);
    }
    // The names came from the controller: Art's last level has none.
    EXPECT_EQ(Chars(Tiles), u"L3L2") << "See, then Art (blank), then Str";
}

TEST_F(FDaxPartyMascotTest, SkillRowsLightTheCursorAndTheSharedCursorStaysOnListedRows)
{
    SetSkills({1, 2, 3});
    UDaxMenuPartyMascotCtrl* Ctrl = OpenMascot();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuPartyMascotPanelSkillList* Panel = List();
    auto* Rows = Cast<UPellUIList>(Panel->FindChildWidget(20));
    ASSERT_NE(Rows, nullptr);

    struct FCase
    {
        const char* Name;
        int32 Cursor;
        int32 ListRows;
        bool bCursorPlaced;
    };
    // In the last case the cursor is on the third skill while the list has two rows. The row it
    // points at is not drawn, so there must be no lit row and no request for the shared cursor.
    const FCase Cases[] = {
        {"first row", 0, 7, true},
        {"third row", 2, 7, true},
        {"a skill beyond the list's rows: no row, no shared cursor", 2, 2, false},
    };
    // Widget 21 gives the shared cursor's place on the first row; the other rows are reached by
    // adding the list's cell shift.
    const FVector2D Point = Panel->GetWidgetPosition(21);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Rows->m_RowCount = C.ListRows;
        Ctrl->SkillCursor = C.Cursor;
        CursorPoints.clear();
        // Drawing the panel is itself what asks for the shared cursor, through the link the
        // fixture replaced, so one draw must leave exactly one point.
        const std::vector<FDrawnGlyph> Tiles = DrawAlone(Panel);
        EXPECT_EQ(Chars(Tiles), C.ListRows == 2 ? u"s1s2" : u"s1s2s3");
        if (C.bCursorPlaced)
        {
            ASSERT_EQ(CursorPoints.size(), size_t(1));
            EXPECT_FLOAT_EQ(CursorPoints[0].X, Point.X);
            EXPECT_FLOAT_EQ(CursorPoints[0].Y, Point.Y + Rows->GetCellShift(0, C.Cursor).Y);
        }
        else
            EXPECT_TRUE(CursorPoints.empty());
        // The lit row is half grey whatever the widget's colour.
        const FVector2D Lit = Panel->GetWidgetPosition(23);
        // A lit tile is known by its place on the cursor's row and by red and green near 0.5.
        int32 Grey = 0;
        for (const FDrawnGlyph& Tile : Tiles)
            if (std::fabs(Tile.Y - (Lit.Y + Rows->GetCellShift(0, C.Cursor).Y)) < 0.01f &&
                std::fabs(Tile.X - Lit.X) < 0.01f && std::fabs(Tile.Color.R - 0.5f) < 0.01f &&
                std::fabs(Tile.Color.G - 0.5f) < 0.01f)
                ++Grey;
        EXPECT_EQ(Grey, C.bCursorPlaced ? 1 : 0);
    }
    // The row count was written straight into the live widget, so it is put back before the rest
    // of the test goes on.
    Rows->m_RowCount = 7;

    // No skill: the caption, the cursor back to 0, no shared cursor.
    Party->SwitchToMascot(0);
    for (int32 I = 0; I < 60; ++I)
        Frame();
    SetSkills({});
    Ctrl = OpenMascot();
    ASSERT_NE(Ctrl, nullptr);
    // A cursor left on row 4 has no skill to stand on. Drawing the empty list must write 0 back
    // into the controller, so this draw changes state as well as making tiles.
    Ctrl->SkillCursor = 4;
    CursorPoints.clear();
    DrawAlone(List());
    EXPECT_EQ(Ctrl->SkillCursor, 0);
    EXPECT_TRUE(CursorPoints.empty());
}

TEST_F(FDaxPartyMascotTest, TheHelpFollowsTheCursorAndAnEmptyHelpShowsNothing)
{
    // Skill 2 has a help row whose text is empty, which differs from having no row: the skill
    // stays listed. That is why cursor 2 still reaches "h3" below.
    TextRows(QuorPlanSheet::msg_mascot_skill, 6, {{1, u"h1"}, {2, u""}, {3, u"h3"}});
    SetSkills({1, 2, 3});
    UDaxMenuPartyMascotCtrl* Ctrl = OpenMascot();
    ASSERT_NE(Ctrl, nullptr);
    struct FCase
    {
        int32 Cursor;
        std::u16string Shown;
    };
    // The order matters. Cursor 7 follows the empty help of cursor 1, so the text it leaves
    // standing is empty; straight after cursor 2 it would be "h3". The last case shows that the
    // text returns once the cursor is back on a listed skill.
    const FCase Cases[] = {{0, u"h1"}, {2, u"h3"}, {1, u""}, {7, u""}, {0, u"h1"}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Cursor);
        Ctrl->SkillCursor = C.Cursor;
        // A cursor outside the list leaves the text as it was (empty here).
        EXPECT_EQ(Chars(DrawAlone(Help())), C.Shown);
        // The panel notes the cursor it last drew for even when that lies outside the list, as
        // with 7.
        EXPECT_EQ(Help()->ShownSkill, C.Cursor);
    }
}

TEST_F(FDaxPartyMascotTest, TheModelStandsThreeTimesLargerAndTheLightsComeBackOnClose)
{
    // The character row has to be there before the screen opens, because the model panel makes its
    // model from it.
    MascotCharacter();
    ASSERT_NE(OpenMascot(), nullptr);
    UDaxMenuPartyMascotPanelModelDisp* Panel = Model();
    ASSERT_NE(Panel, nullptr);
    const int32 Handle = Panel->GetModel();
    // A handle of 0 is a valid model; -1 means that none was made.
    ASSERT_GE(Handle, 0) << "the model was made from the MASCOT row";
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Handle);
    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->DrawScale3D, FVector(3.0f, 3.0f, 3.0f));
    EXPECT_FALSE(Actor->bHidden) << "shown while the panel is open";
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    for (int32 I = 0; I < 3; ++I)
    {
        SCOPED_TRACE(I);
        ADirectionalLight* Light = Menus->GetMenuLight(I);
        ASSERT_NE(Light, nullptr);
        // Each light takes its pitch and yaw from the mascot's own table, with no roll, and its
        // Screen colour while the panel is open. The Default colour of the same table is expected
        // after closing.
        EXPECT_EQ(Light->Rotation, FRotator(DaxMascot_Light(I).Pitch, DaxMascot_Light(I).Yaw, 0));
        EXPECT_EQ(Light->LightComponent->LightColor, DaxMascot_Light(I).Screen.ToColor());
    }
    EXPECT_TRUE(DrawAlone(Panel).empty()) << "the 3D scene draws the model, the panel nothing";

    // Closing: hidden from the first closing frame, the lights back once closed.
    Party->SwitchToMascot(0);
    Frame();
    EXPECT_TRUE(Actor->bHidden);
    // The id is taken while the panel still exists. The loop then looks the window up by id and
    // leaves Panel alone, since the window may be gone after any of these frames.
    const int32 Id = Panel->WindowId;
    for (int32 I = 0; I < 60; ++I)
    {
        const UPellWindow* Still = Windows->FindWindow(Id);
        // A window that is no longer found counts as closed, just like one that still reports the
        // closed state.
        if (!Still || Still->GetState() == PELLWINDOW_CLOSED)
            break;
        Frame();
    }
    // One more frame runs after the close is seen, so that the lights have been put back before
    // their colours are compared.
    Frame();
    for (int32 I = 0; I < 3; ++I)
        EXPECT_EQ(Menus->GetMenuLight(I)->LightComponent->LightColor, DaxMascot_Light(I).Default.ToColor()) << I;
}

TEST_F(FDaxPartyMascotTest, WithoutTheMascotRowNoModelIsMadeAndTheRestDraws)
{
    // The row and its mesh are both there and only the label differs, so what is tested is the
    // search by label and not a missing mesh.
    MascotCharacter(TEXT("NOT_THE_MASCOT"));
    ASSERT_NE(OpenMascot(), nullptr);
    EXPECT_EQ(Model()->GetModel(), -1);
    EXPECT_FALSE(DrawAlone(Param()).empty());
    EXPECT_FALSE(DrawAlone(List()).empty());
    // A further frame shows that the screen also keeps updating without a model, beyond drawing
    // its panels once.
    Frame();
    EXPECT_NE(Mascot(), nullptr) << "the screen runs on";
}
