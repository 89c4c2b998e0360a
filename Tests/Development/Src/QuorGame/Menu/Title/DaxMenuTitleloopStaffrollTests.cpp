/*
 * Checks the staff roll screen by feeding it a small command script and stepping it one frame at a
 * time. SetUp builds the script object and the name sheet, a test fills the script with SetScript,
 * and Open then has the title-loop manager create the controller, which checks the script at once
 * and runs its rows from the first Frame on. Most checks read the controller's own state (next
 * row, items, speed, wait), while one draws the roll and inspects the recorded glyphs. A frame
 * lasts 1/30 s and script values count in frames, so a speed of 30 means 900 pixels a second.
 */
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopStaffroll.h"

#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Win32/Display.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A row of the script: command, A, B, label 1, label 2.
struct FRow
{
    // The command has no default, so a row such as {TEXT("as_off")} is complete and its other
    // cells stay empty.
    const TCHAR* Command;
    // A and B hold numbers as text, because the script's cells are text and the controller parses
    // them itself.
    const TCHAR* A = TEXT("");
    const TCHAR* B = TEXT("");
    const TCHAR* Label1 = TEXT("");
    const TCHAR* Label2 = TEXT("");
};

// The staff roll opened through the title-loop manager over the game's scene
// "ui_staff_01" (text boxes 10-12, images 20 and 21), with a script the
// test writes, two staff names, and the movies and the loading screen's end
// recorded.
class DaxStaffrollTest : public FMenuScreenTest
{
protected:
    // The links are copied before NowLoadingEnd is replaced, so that TearDown can put the earlier
    // ones back.
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        UDaxMenuTitleloopStaffrollCtrl::StaticClass();
        UObject::StaticInitClasses();
        appForceHeadless(true);
        // The package name carries the suffix of the current language. The rows reach the
        // controller through this name, as nothing hands it the object directly.
        Script = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("STAFF_ROLL_0") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("staff_roll")));
        // The labels used in scripts are keys of this sheet: "role" shows "Program" and "name"
        // shows "Ann".
        SheetRows(QuorPlanSheet::word_staff_name, {{TEXT("role"), FCodes().Text(u"Program").Close()},
                                                   {TEXT("name"), FCodes().Text(u"Ann").Close()}});
        SavedTitleLinks = DaxMenuTitleloopTitle_GetLinks();
        DaxMenuTitleloopTitle_GetLinks().NowLoadingEnd = [this] { ++LoadingEnds; };
        RecordMovies();
    }
    // The replaced link captures this fixture, so it must be gone before the fixture is destroyed;
    // a later call would reach a dead object.
    void TearDown() override
    {
        StopMovies();
        DaxMenuTitleloopTitle_GetLinks() = SavedTitleLinks;
        appForceHeadless(false);
        FMenuScreenTest::TearDown();
    }

    // Writes one script row per entry: the row number, the command, A, B and the two labels in
    // columns 0 to 5. It has to run before Open(), which already examines the script for its
    // "as_on" row.
    void SetScript(std::initializer_list<FRow> Rows)
    {
        // A test may write several scripts in turn; without the clearing, a shorter one would keep
        // the tail of the one before.
        Script->Clear();
        int32 I = 0;
        for (const FRow& R : Rows)
        {
            Script->SetCell(I, 0, FString::Printf(TEXT("%d"), I));
            Script->SetCell(I, 1, R.Command);
            Script->SetCell(I, 2, R.A);
            Script->SetCell(I, 3, R.B);
            Script->SetCell(I, 4, R.Label1);
            Script->SetCell(I, 5, R.Label2);
            ++I;
        }
    }
    // Opens the roll without running a frame, so the script still stands at its first row when
    // this returns.
    UDaxMenuTitleloopStaffrollCtrl* Open()
    {
        Titleloop()->SetStaffroll(1);
        auto* Ctrl =
            Cast<UDaxMenuTitleloopStaffrollCtrl>(Titleloop()->FindScreen(EDaxTitleloopScreen::Staffroll));
        // ASSERT_NE returns without a value and cannot be used in a function with a result, so
        // each caller asserts on the pointer again.
        EXPECT_NE(Ctrl, nullptr);
        return Ctrl;
    }

    UPellMenuData* Script = nullptr;
    FDaxTitleLinks SavedTitleLinks;
    // Counts the calls of the NowLoadingEnd link, so a test can tell one call from several.
    int32 LoadingEnds = 0;
};

// The whole text must be a number once the spaces around it are dropped: " 7 " gives 7, but "1x"
// gives 0 and not 1. A result of 0 therefore does not tell a real zero from unreadable text.
TEST(DaxStaffrollValues, CellsReadAsIntegersAndTheTargetIsFramedAs16By9)
{
    const std::pair<const TCHAR*, int32> Numbers[] = {
        {TEXT("12"), 12}, {TEXT("-3"), -3}, {TEXT(" 7 "), 7}, {TEXT(""), 0},
        {TEXT("abc"), 0}, {TEXT("1x"), 0},  {TEXT("-"), 0},
    };
    for (const auto& [Text, Value] : Numbers)
        EXPECT_EQ(DaxStaffroll_ParseInt(Text), Value) << FString(Text).ToUtf8();

    struct FCase
    {
        int32 W, H;
        bool bBars;
        // Each bar is x, y, width and height in target pixels.
        float First[4], Second[4];
    };
    // The picture keeps 16 by 9 and the rest is split evenly. At 1280x1024 the picture is 1280 * 9
    // / 16 = 720 high, which leaves 304, so 152 above and 152 below from y 872. At 2560x1080 it is
    // 1920 wide, which leaves 320 on each side.
    const FCase Cases[] = {
        {1920, 1080, false, {}, {}},
        {1280, 720, false, {}, {}},
        {1920, 1200, true, {0, 0, 1920, 60}, {0, 1140, 1920, 60}},
        {1280, 1024, true, {0, 0, 1280, 152}, {0, 872, 1280, 152}},
        {2560, 1080, true, {0, 0, 320, 1080}, {2240, 0, 320, 1080}},
    };
    for (const FCase& C : Cases)
    {
        float First[4] = {}, Second[4] = {};
        ASSERT_EQ(DaxStaffroll_BlackBars(C.W, C.H, First, Second), C.bBars) << C.W << "x" << C.H;
        // Without bars the two rectangles have no agreed content, so they are not compared.
        if (!C.bBars)
            continue;
        for (int32 K = 0; K < 4; ++K)
        {
            EXPECT_FLOAT_EQ(First[K], C.First[K]) << C.W << "x" << C.H << " first " << K;
            EXPECT_FLOAT_EQ(Second[K], C.Second[K]) << C.W << "x" << C.H << " second " << K;
        }
    }
}

// Rows run one after another within a single tick until a "wait" or an "as_off" stops them or the
// script ends. NextRow is the row to run next, so in the first case it is 1 and Speed is still 0,
// because "as_on" lies behind the wait. Skipped and failing rows still advance NextRow.
TEST_F(DaxStaffrollTest, TheFirstTickRunsTheScriptsCommandsUpToAWaitOrAHold)
{
    struct FCase
    {
        const char* Name;
        std::initializer_list<FRow> Rows;
        int32 NextRow;
        int32 Items;
        float Speed, Wait, Spacing;
    };
    const FCase Cases[] = {
        {"wait 30 waits a second",
         {{TEXT("wait"), TEXT("30")}, {TEXT("as_on"), TEXT("2")}},
         1,
         0,
         0.0f,
         1.0f,
         0.0f},
        {"as_on 2 is 60 pixels a second", {{TEXT("as_on"), TEXT("2")}}, 1, 0, 60.0f, 0.0f, 0.0f},
        {"commands in any case", {{TEXT("AS_SPACE"), TEXT("12")}}, 1, 0, 0.0f, 0.0f, 12.0f},
        {"an unknown row is skipped",
         {{TEXT("scroll"), TEXT("5")}, {TEXT("as_image"), TEXT("20")}},
         2,
         1,
         0,
         0,
         0},
        {"as_off holds the next rows", {{TEXT("as_off")}, {TEXT("as_image"), TEXT("20")}}, 1, 0, 0, 0, 0},
        {"as_image of a text box adds nothing", {{TEXT("as_image"), TEXT("11")}}, 1, 0, 0, 0, 0},
        {"as_text of two columns",
         {{TEXT("as_text"), TEXT("11"), TEXT("12"), TEXT("role"), TEXT("name")}},
         1,
         2,
         0,
         0,
         0},
        {"as_text with no second column",
         {{TEXT("as_text"), TEXT("11"), TEXT("-1"), TEXT("role"), TEXT("name")}},
         1,
         1,
         0,
         0,
         0},
        {"as_text with an empty first label",
         {{TEXT("as_text"), TEXT("11"), TEXT("12"), TEXT(""), TEXT("name")}},
         1,
         1,
         0,
         0,
         0},
        {"as_text of an image adds nothing",
         {{TEXT("as_text"), TEXT("20"), TEXT("-1"), TEXT("role")}},
         1,
         0,
         0,
         0,
         0},
    };
    for (const FCase& C : Cases)
    {
        SetScript(C.Rows);
        UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
        ASSERT_NE(Ctrl, nullptr) << C.Name;
        Frame();
        EXPECT_EQ(Ctrl->NextRow, C.NextRow) << C.Name;
        EXPECT_EQ(int32(Ctrl->Items.size()), C.Items) << C.Name;
        EXPECT_EQ(Ctrl->VisibleCount, C.Items) << C.Name;
        EXPECT_FLOAT_EQ(Ctrl->Speed, C.Speed) << C.Name;
        EXPECT_FLOAT_EQ(Ctrl->Wait, C.Wait) << C.Name;
        EXPECT_FLOAT_EQ(Ctrl->Spacing, C.Spacing) << C.Name;
        // The next case expects the counters of a newly opened roll, so this one is closed and
        // given a frame first.
        Titleloop()->SetStaffroll(0);
        Frame();
    }
}

// The items are set by hand and no frame runs, so the script serves just to open the screen.
TEST_F(DaxStaffrollTest, ALineStartsBelowTheTallerColumnOfTheLineBefore)
{
    SetScript({{TEXT("wait"), TEXT("300")}});
    UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    using FItems = std::vector<FDaxStaffrollItem>;
    struct FCase
    {
        const char* Name;
        FItems Items;
        float NextY;
    };
    // The next line starts at the lower bottom edge of the last line that still shows: columns at
    // 720 with heights 40 and 20 give 760. In the last case the hidden image 21 is passed over and
    // image 20 gives 650 + 10 = 660, so the result is not held at the bottom edge of 720.
    const FCase Cases[] = {
        {"nothing shows", {}, 720.0f},
        {"one item", {{1, 20, 0, 700.0f, 30.0f, DAXSTAFFROLL_VISIBLE}}, 730.0f},
        {"the first column taller",
         {{0, 11, 0, 720.0f, 40.0f, DAXSTAFFROLL_VISIBLE}, {0, 12, 1, 720.0f, 20.0f, DAXSTAFFROLL_VISIBLE}},
         760.0f},
        {"the second column taller",
         {{0, 11, 0, 720.0f, 20.0f, DAXSTAFFROLL_VISIBLE}, {0, 12, 1, 720.0f, 40.0f, DAXSTAFFROLL_VISIBLE}},
         760.0f},
        {"the line before does not count",
         {{0, 11, 0, 600.0f, 200.0f, DAXSTAFFROLL_VISIBLE}, {1, 20, 0, 800.0f, 10.0f, DAXSTAFFROLL_VISIBLE}},
         810.0f},
        {"the last shown item, searched back",
         {{1, 20, 0, 650.0f, 10.0f, DAXSTAFFROLL_VISIBLE}, {1, 21, 0, -50.0f, 10.0f, 0}},
         660.0f},
    };
    for (const FCase& C : Cases)
    {
        Ctrl->Items = C.Items;
        // VisibleCount is a separate count beside the items' flags, so it has to be brought in
        // step with the hand-made items.
        Ctrl->VisibleCount = 0;
        for (const FDaxStaffrollItem& Item : C.Items)
            Ctrl->VisibleCount += Item.IsVisible() ? 1 : 0;
        EXPECT_FLOAT_EQ(Ctrl->NextLineY(), C.NextY) << C.Name;
    }
}

// With nothing shown, the first line starts at 720 plus the spacing of 8. Both columns take that
// y, and the image goes 8 below the lower end of the two.
TEST_F(DaxStaffrollTest, TwoColumnsShareTheirLineAndTheNextLineFollowsBelow)
{
    SetScript({{TEXT("as_space"), TEXT("8")},
               {TEXT("as_text"), TEXT("11"), TEXT("12"), TEXT("role"), TEXT("name")},
               {TEXT("as_image"), TEXT("20")}});
    UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Frame();
    ASSERT_EQ(Ctrl->Items.size(), 3u);
    const FDaxStaffrollItem& Role = Ctrl->Items[0];
    const FDaxStaffrollItem& Name = Ctrl->Items[1];
    EXPECT_FLOAT_EQ(Role.Y, 728.0f) << "the bottom edge and the spacing";
    EXPECT_FLOAT_EQ(Name.Y, Role.Y) << "one line";
    EXPECT_EQ(Role.TextIndex, 0);
    EXPECT_EQ(Name.TextIndex, 1);
    EXPECT_EQ(Ctrl->TextCount, 2);
    // The count of text objects may exceed the two in use, so this just makes the indexing below
    // valid.
    ASSERT_GE(Ctrl->OwnedTexts.size(), 2u);
    EXPECT_GT(Ctrl->OwnedTexts[0].Handle, 0);
    EXPECT_EQ(Ctrl->OwnedTexts[1].Value2, 12) << "bound to its widget";
    EXPECT_GT(Role.Height, 0.0f);
    const float Taller = std::max(Role.Y + Role.Height, Name.Y + Name.Height);
    EXPECT_FLOAT_EQ(Ctrl->Items[2].Y, Taller + 8.0f);
    EXPECT_EQ(Ctrl->Items[2].Kind, 1);
    EXPECT_FLOAT_EQ(Ctrl->Items[2].Height, 2.0f) << "the image's height";
}

// The image is placed directly below the text, so it tells how far the whole roll has moved and
// also bounds where the letters may lie.
TEST_F(DaxStaffrollTest, ItemsDrawAtTheirWidgetsMovedUpByTheirScroll)
{
    SetScript({{TEXT("as_on"), TEXT("30")},
               {TEXT("as_text"), TEXT("11"), TEXT(""), TEXT("role")},
               {TEXT("as_image"), TEXT("20")}});
    UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Frame();
    ASSERT_EQ(Ctrl->Items.size(), 2u);
    // At 30 pixels a frame the image needs a few frames to pass 650; the limit of 20 ends the loop
    // if the roll stands still.
    for (int32 I = 0; I < 20 && Ctrl->Items[1].Y > 650.0f; ++I)
        Frame();
    // The references are taken after the last frame, since a frame can add items and move the
    // stored ones.
    const FDaxStaffrollItem& Role = Ctrl->Items[0];
    const FDaxStaffrollItem& Line = Ctrl->Items[1];
    ASSERT_LT(Line.Y, 700.0f);
    ASSERT_LT(Role.Y, Line.Y);

    // What earlier frames drew is taken and dropped here; otherwise the count of letters would
    // include them.
    Glyphs();
    Ctrl->Draw(Canvas.get());
    bool bLine = false;
    int32 Letters = 0;
    for (const FDrawnGlyph& G : Glyphs())
    {
        // The image is recognised by its size of 400 by 2, as it has no character to go by.
        if (G.W == 400.0f && G.H == 2.0f)
        {
            bLine = true;
            EXPECT_FLOAT_EQ(G.X, 440.0f) << "the image's widget place";
            EXPECT_NEAR(G.Y, Line.Y, 1e-3f) << "its authored y of 720 moved by the scroll";
        }
        else if (G.Char > u' ')
        {
            ++Letters;
            EXPECT_GE(G.X, 200.0f) << "inside the role's box";
            EXPECT_LT(G.X, 620.0f) << "inside the role's box";
            EXPECT_GE(G.Y, Role.Y - 1e-3f) << "at the role's line";
            EXPECT_LT(G.Y, Line.Y) << "above the image below it";
        }
    }
    EXPECT_TRUE(bLine);
    EXPECT_EQ(Letters, 7) << "\"Program\"";
}

TEST_F(DaxStaffrollTest, TheRollScrollsFromAShortFirstStepAndItsHoldWaitsUntilTheScreenIsEmpty)
{
    // 900 pixels a second: 30 a frame; the line (2 high) leaves after 25.
    SetScript({{TEXT("as_on"), TEXT("30")},
               {TEXT("as_image"), TEXT("20")},
               {TEXT("as_off")},
               {TEXT("as_image"), TEXT("21")}});
    UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Frame();
    EXPECT_EQ(LoadingEnds, 1);
    EXPECT_EQ(Movies, (std::vector<std::string>{"EV1540_MV_01"})) << "the looping movie";
    ASSERT_EQ(Ctrl->Items.size(), 1u);
    EXPECT_FLOAT_EQ(Ctrl->Items[0].Y, 720.0f) << "nothing moves in the starting tick";
    Frame();
    EXPECT_NEAR(Ctrl->Items[0].Y, 720.0f - 0.9f, 1e-3f) << "the first frame after the start is 0.001 s";
    int32 Ticks = 0;
    while (Ctrl->Items[0].IsVisible() && Ticks < 100)
    {
        EXPECT_EQ(Ctrl->NextRow, 3) << "held while the line shows";
        Frame();
        ++Ticks;
    }
    EXPECT_EQ(Ticks, 25);
    EXPECT_EQ(Ctrl->VisibleCount, 0);
    EXPECT_EQ(Ctrl->NextRow, 3) << "the hold ends in the tick the screen is empty";
    EXPECT_EQ(Titleloop()->IsStaffrollOpen(), 1);
    Frame();
    EXPECT_EQ(Ctrl->NextRow, 4) << "the next row runs in the tick after";
    // An item that has left keeps its place in Items and loses its visible flag, so the new image
    // is at index 1.
    ASSERT_EQ(Ctrl->Items.size(), 2u);
    EXPECT_FLOAT_EQ(Ctrl->Items[1].Y, 720.0f) << "placed at the bottom edge, nothing shown above it";

    // The roll ends once the last item has gone.
    for (int32 I = 0; I < 60 && Titleloop()->IsStaffrollOpen(); ++I)
        Frame();
    EXPECT_EQ(Titleloop()->IsStaffrollOpen(), 0);
    EXPECT_FALSE(Ctrl->IsRunning());
}

// Without "as_on" the speed stays 0, so the three items never leave the screen and the roll has no
// moment at which it could end.
TEST_F(DaxStaffrollTest, AScriptWithoutAsOnIsReportedAtInitAndNeverEnds)
{
    SetScript({{TEXT("as_text"), TEXT("11"), TEXT("12"), TEXT("role"), TEXT("name")},
               {TEXT("as_text"), TEXT("11"), TEXT("-1"), TEXT("role")}});
    // The capture has to exist before Open(), because the warning is logged there and not in a
    // frame.
    TLogCapture<std::string> Warnings;
    UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_TRUE(Warnings.Contains("has no \"as_on\" row")) << Warnings.All();
    for (int32 I = 0; I < 100; ++I)
        Frame();
    EXPECT_EQ(Titleloop()->IsStaffrollOpen(), 1);
    EXPECT_EQ(Ctrl->VisibleCount, 3);
    for (const FDaxStaffrollItem& Item : Ctrl->Items)
        EXPECT_GE(Item.Y, 720.0f) << "nothing moved";
}

// The label "nobody" is no key of the name sheet. The item is created all the same, so a lost name
// does not shift the lines after it.
TEST_F(DaxStaffrollTest, AMissingNameShowsBlankAndIsReported)
{
    SetScript({{TEXT("as_on"), TEXT("1")}, {TEXT("as_text"), TEXT("11"), TEXT("-1"), TEXT("nobody")}});
    TLogCapture<std::string> Warnings;
    UDaxMenuTitleloopStaffrollCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    Frame();
    EXPECT_EQ(Ctrl->Items.size(), 1u) << "the line keeps its place";
    EXPECT_TRUE(Warnings.Contains("no name \"nobody\" in word_staff_name")) << Warnings.All();
}
} // namespace
