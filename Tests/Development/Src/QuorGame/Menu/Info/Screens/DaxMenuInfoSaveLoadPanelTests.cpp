// The save and load screen's panels over the game's layout of scene 44,
// drawn on the recording canvas: the slot rows, the progress gauge and its
// flash, the page marks, the title, and what an opening leaves behind.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelDataList.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelPage.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelProgress.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelTitle.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SaveLoadTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr uint8 Load = uint8(EDaxSaveLoadMode::Load);
constexpr uint8 Save = uint8(EDaxSaveLoadMode::Save);

// Layout of scene 44: the list at (140, 128), rows 92 apart; the progress
// panel at (340, 190), drawn 250 lower; the page panel at (980, 44).
constexpr float ListX = 140.0f, ListY = 128.0f, RowPitch = 92.0f;
constexpr float ProgressX = 340.0f, ProgressY = 190.0f;

// The image kit's content helpers.
struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    using FPellBattleImageTest::ImportMenuMaterials;
    using FPellBattleImageTest::LoadBenchDigits;
    // GoogleTest declares TestBody pure virtual, so this empty override makes the struct concrete.
    // The kit is used through its static functions alone, and the using lines above make those
    // names public here.
    void TestBody() override {}
};

// Tests set fields on the controller (Ctrl), draw a single panel with DrawOnly, then look for
// tiles by place and size or read the panel's texts by entry. Expected places are sums of the
// panel's place, the row offset and the widget's place inside the panel, so a layout change must
// be carried into these constants.
class DaxMenuInfoSaveLoadPanelTest : public FSaveLoadScreenTest
{
protected:
    void SetUp() override
    {
        (void)UDaxMenuInfoPanelCursor::StaticClass();
        FSaveLoadScreenTest::SetUp();
        // The textures are flat white because the tests compare the place, size and colour of
        // recorded tiles, not the pixels of a glyph. The digits can therefore be counted but not
        // read.
        FImageKit::FillNamed(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"), FColor(255, 255, 255, 255), 64);
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        // The texts are short, distinct ASCII words, so a failed comparison shows at once which
        // label was picked. SheetRows replaces the sheet's rows, which a later test uses to take
        // labels away.
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"???").Close()},
                   {TEXT("empty_slot_text"), FCodes().Text(u"Empty").Close()},
                   {TEXT("no_free_space"), FCodes().Text(u"Full").Close()},
                   {TEXT("save_broken_data"), FCodes().Text(u"Broken").Close()},
                   {TEXT("new_game"), FCodes().Text(u"NewGame").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("save_auto_caption"), FCodes().Text(u"Auto").Close()},
                   {TEXT("save_rank_caption"), FCodes().Text(u"Rank").Close()},
                   {TEXT("save_clear_caption"), FCodes().Text(u"Clears").Close()},
                   {TEXT("save_slot_caption"), FCodes().Text(u"No").Close()},
                   {TEXT("save_page_caption"), FCodes().Text(u"Page").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("load"), FCodes().Text(u"Load").Close()}, {TEXT("save"), FCodes().Text(u"Save").Close()}});
        SheetRows(QuorPlanSheet::msg_system_message,
                  {{TEXT("prg_save"), FCodes().Text(u"Saving").Close()},
                   {TEXT("prg_load"), FCodes().Text(u"Loading").Close()},
                   {TEXT("prg_data_check"), FCodes().Text(u"Checking").Close()}});
    }

    // Cast gives null when the window is of another class, so a wrong panel in a slot shows up as
    // a null pointer rather than a wrongly typed one.
    template <class T> T* Panel(int32 Slot) { return Cast<T>(Ctrl->FindPanelWindow(Slot)); }
    UDaxMenuInfoSaveLoadPanelDataList* List() { return Panel<UDaxMenuInfoSaveLoadPanelDataList>(DAXSAVELOAD_PANEL_DATA_LIST); }

    // The plain text of a panel's entry.
    static std::u16string EntryText(const UPellGeneralWindow* Window, int32 Index)
    {
        if (!Window || Index < 0 || size_t(Index) >= Window->OwnedTexts.size())
            return u"<none>";
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(Window->OwnedTexts[size_t(Index)].Handle);
        return Text ? PellMessageManager::ToPlainText(Text->Codes).Str() : u"<gone>";
    }
    // What one panel alone draws now.
    std::vector<FDrawnGlyph> DrawOnly(UPellWindow* Window)
    {
        // A new canvas for each call, so the result holds the tiles of this one draw. Tests rely
        // on that when they expect an empty list or compare two draws in a row.
        Canvas = std::make_unique<FCanvas>(&Target);
        Window->Draw(Canvas.get());
        return Glyphs();
    }
    // The tiles of a kind (text glyphs are 20 high, digits 16) whose
    // top-left lies in the rectangle.
    static std::vector<FDrawnGlyph> In(const std::vector<FDrawnGlyph>& G, float X, float Y, float W, float H,
                                       float TileHeight)
    {
        // The left and top edges allow half a pixel of rounding, while the right and bottom edges
        // are exclusive. The height test tells text from digits where both could lie in one box.
        std::vector<FDrawnGlyph> Out;
        for (const FDrawnGlyph& D : G)
            if (D.X >= X - 0.5f && D.X < X + W && D.Y >= Y - 0.5f && D.Y < Y + H &&
                std::fabs(D.H - TileHeight) < 0.5f)
                Out.push_back(D);
        return Out;
    }
    static std::vector<FDrawnGlyph> TextIn(const std::vector<FDrawnGlyph>& G, float X, float Y, float W, float H)
    {
        return In(G, X, Y, W, H, GlyphHeight);
    }
    static std::vector<FDrawnGlyph> Digits(const std::vector<FDrawnGlyph>& G, float X, float Y, float W)
    {
        // The box is one pixel high, so Y has to be the digits' own top edge: for Y = 64, tops
        // from 63.5 up to but not including 65 are taken.
        return In(G, X, Y, W, 1.0f, 16.0f);
    }
    // TextIn above can use this constant because member function bodies are compiled as if the
    // whole class had been declared.
    static constexpr float GlyphHeight = 20.0f;
    // The tile of exactly that place and width, if drawn.
    static const FDrawnGlyph* Tile(const std::vector<FDrawnGlyph>& G, float X, float Y, float W)
    {
        // The first match wins and the height is not compared. The pointer goes into G, so the
        // caller must keep that vector alive and unchanged while using it; passing a temporary
        // would leave it dangling.
        for (const FDrawnGlyph& D : G)
            if (std::fabs(D.X - X) < 0.5f && std::fabs(D.Y - Y) < 0.5f && std::fabs(D.W - W) < 0.5f)
                return &D;
        return nullptr;
    }
    void UntilPanelOpen(int32 Slot)
    {
        // The bound of 100 frames turns a panel that never opens into a failure instead of an
        // endless loop. The ASSERT below leaves just this helper, so a caller that must stop as
        // well checks HasFatalFailure afterwards.
        for (int32 I = 0; I < 100 && Ctrl->FindPanelWindow(Slot)->GetState() != PELLWINDOW_OPEN; ++I)
            Step();
        ASSERT_EQ(Ctrl->FindPanelWindow(Slot)->GetState(), PELLWINDOW_OPEN);
    }
    // The five fixture slots: auto-save, a save, a cleared save, a place of
    // one separator, a damaged file.
    void CopyFiveFixtures()
    {
        CopyFixture("autosave00.sav", 0);
        CopyFixture("valid01.sav", 1);
        CopyFixture("cleared02.sav", 2);
        CopyFixture("town03.sav", 3);
        CopyFixture("baddigest03.sav", 4);
    }
};

struct FRowCase
{
    // The row on the page, which is also the slot index here because the test stays on page 0.
    int32 Row;
    std::u16string Place, Date;
    // The numbers as the list panel stores them for its row. Rank -1 means no rank is drawn, while
    // 0 is a real rank; ClearCount 0 draws nothing.
    int32 Empty, Rank, ClearCount, AutoSave, Extra;
    bool bNumber; // the slot number rather than the auto-save caption
};

TEST_F(DaxMenuInfoSaveLoadPanelTest, TheRowsOfTheFixtureSlotsOnLoadAndSave)
{
    CopyFiveFixtures();
    // The cases cover the edges of the two conditions: row 3 has rank 0 and still shows its
    // caption, row 4 is damaged and has rank -1 and no date, and rows with a clear count of 0 show
    // no count. Row 2 is cleared, so its place reads "NewGame" and its extra mark is set.
    const FRowCase Cases[] = {
        {0, u"", u"24/05/06 07:08:09", 0, 5, 0, 1, 0, false},
        {1, u"", u"24/05/06 07:08:09", 0, 12, 2, 0, 0, true},
        {2, u"NewGame", u"24/06/07 08:09:10", 0, 40, 3, 0, 1, true},
        {3, u"AREA::TOWN", u"24/05/06 07:08:09", 0, 0, 0, 0, 0, true},
        {4, u"Broken", u"", 0, -1, 0, 0, 0, true},
    };
    for (uint8 Mode : {Load, Save})
    {
        SCOPED_TRACE(Mode == Load ? "load" : "save");
        OpenScreen(Mode);
        ASSERT_FALSE(HasFatalFailure());
        UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
        UDaxMenuInfoSaveLoadPanelDataList* L = List();
        ASSERT_NE(L, nullptr);
        EXPECT_EQ(L->m_ShownPage, 0);
        // Pinned to row 0, since the cursor row is drawn at full strength and the others at a
        // quarter; the factors below depend on it.
        Ctrl->CursorRow = 0;
        const std::vector<FDrawnGlyph> G = DrawOnly(L);
        for (const FRowCase& C : Cases)
        {
            SCOPED_TRACE(C.Row);
            const size_t R = size_t(C.Row);
            EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_PLACE + C.Row), C.Place);
            EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_DATE + C.Row), C.Date);
            EXPECT_EQ(L->m_RowEmpty[R], C.Empty);
            EXPECT_EQ(L->m_RowRank[R], C.Rank);
            EXPECT_EQ(L->m_RowClearCount[R], C.ClearCount);
            EXPECT_EQ(L->m_RowAutoSave[R], C.AutoSave);
            EXPECT_EQ(L->m_RowExtra[R], C.Extra);
            // Row 2, for example, starts at 128 + 92 * 2 = 312.
            const float Y = ListY + RowPitch * float(C.Row);
            // The row body (widget 3): 0.10 red times the row factor, halved
            // on a save screen's auto-save row.
            const FDrawnGlyph* Body = Tile(G, ListX + 16.0f, Y, 968.0f);
            ASSERT_NE(Body, nullptr);
            // On the load screen row 0 gives a red of 0.10 and the other rows 0.025. On the save
            // screen the auto-save row, here also the cursor row, drops to 0.05.
            float Factor = C.Row == 0 ? 1.0f : 0.25f;
            if (Mode == Save && C.AutoSave)
                Factor *= 0.5f;
            EXPECT_NEAR(Body->Color.R, 0.10f * Factor, 1e-4f);
            // Slot number digits (16 x 16) or the auto-save caption.
            const auto Number = Digits(G, ListX + 28.0f, Y + 34.0f, 32.0f);
            // The number and the caption exclude each other, so both are checked on each row: one
            // has to be there and the other has to be missing.
            EXPECT_EQ(!Number.empty(), C.bNumber);
            EXPECT_EQ(Chars(TextIn(G, ListX + 28.0f, Y + 28.0f, 160.0f, 28.0f)), C.bNumber ? u"" : u"Auto");
            // Rank caption and number when the rank is 0 or more; the clear
            // count only above 0.
            EXPECT_EQ(!Digits(G, ListX + 880.0f, Y + 18.0f, 48.0f).empty(), C.Rank >= 0);
            EXPECT_EQ(Chars(TextIn(G, ListX + 740.0f, Y + 12.0f, 120.0f, 28.0f)), C.Rank >= 0 ? u"Rank" : u"");
            EXPECT_EQ(!Digits(G, ListX + 880.0f, Y + 54.0f, 48.0f).empty(), C.ClearCount > 0);
            EXPECT_EQ(Chars(TextIn(G, ListX + 740.0f, Y + 48.0f, 120.0f, 28.0f)), C.ClearCount > 0 ? u"Clears" : u"");
        }
        // The latest save is the cleared one (newest outside the auto-save).
        EXPECT_EQ(L->m_RowLatest, (TArray<int32>{0, 0, 1, 0, 0}));
        // The next mode opens a screen of its own, so this one is asked to close, stepped until it
        // reports closed, and then given 60 more frames before the loop goes on.
        DaxMenuInfo_SetSaveLoadOpen(0);
        for (int32 I = 0; I < 100 && DaxMenuInfo_IsSaveLoadOpen(); ++I)
            Step();
        for (int32 I = 0; I < 60; ++I)
            Step();
    }
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, AnExtraRankIsRedAndAnEmptyRowShowsTheEmptyOrNoRoomText)
{
    CopyFixture("cleared02.sav", 2);
    OpenScreen(Load);
    UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
    UDaxMenuInfoSaveLoadPanelDataList* L = List();
    // With the cursor on row 0, rows 1 and 2 below are both drawn at the 0.25 row factor.
    Ctrl->CursorRow = 0;
    std::vector<FDrawnGlyph> G = DrawOnly(L);
    const float Y2 = ListY + RowPitch * 2.0f;
    const auto Rank = Digits(G, ListX + 880.0f, Y2 + 18.0f, 48.0f);
    ASSERT_FALSE(Rank.empty());
    // Red is 1.0 and green 0.05 before the row factor, so the expected values are 0.25 and 0.0125.
    EXPECT_NEAR(Rank[0].Color.R, 0.25f, 1e-4f);
    EXPECT_NEAR(Rank[0].Color.G, 0.05f * 0.25f, 1e-4f);
    // Row 1 is empty: "Empty" in the place box, its slot number at half.
    const float Y1 = ListY + RowPitch;
    const auto Place = TextIn(G, ListX + 200.0f, Y1 + 12.0f, 520.0f, 28.0f);
    EXPECT_EQ(Chars(Place), u"Empty");
    const auto Number = Digits(G, ListX + 28.0f, Y1 + 34.0f, 32.0f);
    ASSERT_FALSE(Number.empty());
    // The row factor 0.25 is halved for an empty slot, giving 0.125.
    EXPECT_NEAR(Number[0].Color.R, 0.25f * 0.5f, 1e-4f);

    // The flag takes effect on the next draw without a rebuild of the rows: m_ShownPage is left
    // alone here, yet the text changes from "Empty" to "Full".
    Ctrl->StatusFlags |= DAXSAVELOAD_NO_ROOM;
    G = DrawOnly(L);
    EXPECT_EQ(Chars(TextIn(G, ListX + 200.0f, Y1 + 12.0f, 520.0f, 28.0f)), u"Full");
    const auto Halved = Digits(G, ListX + 28.0f, Y1 + 34.0f, 32.0f);
    ASSERT_FALSE(Halved.empty());
    // The lack of room halves the number a second time: 0.25 * 0.5 * 0.5 = 0.0625.
    EXPECT_NEAR(Halved[0].Color.R, 0.25f * 0.25f, 1e-4f) << "halved again without room";
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, BrokenHeadersShowAsBrokenOrUnknownAndNeverReachATable)
{
    // A label without a row shows "unknown"; a huge rank is held to the
    // number widget's digits.
    SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"???").Close()}});
    // A place made of separators alone has no name to look up, and the row is expected to show it
    // as it stands.
    WriteSave(1, FSaveDate{24, 1, 1, 0, 0, 0}, TEXT("::"));
    CopyFixture("wrongsize02.sav", 2);
    OpenScreen(Load);
    UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
    // The slots are changed in memory after the panel has built its rows, so these values reach
    // the drawing code without passing through the file reader. The rank has to be held to 999,
    // and -7 counts as no clears because it is not above 0.
    Ctrl->Slots[1].BattleRank = 100000;
    Ctrl->Slots[1].ClearCount = -7;
    // Slot 3 has no file. Marking it as present and cleared makes the row ask for the new_game
    // label, whose row was taken away above.
    Ctrl->Slots[3].bCleared = true;
    Ctrl->Slots[3].bExists = true;
    // The page number has not changed, so the panel would keep the rows it built from the old
    // values; -1 matches no page and forces a rebuild on the next draw.
    List()->m_ShownPage = -1;
    const std::vector<FDrawnGlyph> G = DrawOnly(List());
    UDaxMenuInfoSaveLoadPanelDataList* L = List();
    EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_PLACE + 1), u"::");
    EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_PLACE + 2), u"???") << "save_broken_data has no row";
    EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_PLACE + 3), u"???") << "new_game has no row";
    EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_EMPTY), u"???");
    const auto Rank = Digits(G, ListX + 880.0f, ListY + RowPitch + 18.0f, 48.0f);
    EXPECT_EQ(Rank.size(), 3u) << "999 in three digits";
    EXPECT_TRUE(Digits(G, ListX + 880.0f, ListY + RowPitch + 54.0f, 48.0f).empty()) << "no negative count";
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, AFailedSaveShowsTheEmptyTextAtOnceAndAPagePastTheCountNoRows)
{
    CopyFixture("valid01.sav", 1);
    OpenScreen(Save);
    UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
    UDaxMenuInfoSaveLoadPanelDataList* L = List();
    DrawOnly(L);
    // The starting state: the fixture's slot counts as filled, so the change to 1 further down
    // comes from the failed save.
    EXPECT_EQ(L->m_RowEmpty[1], 0);
    // What the controller does when a save fails: broken, not there, rebuilt.
    Ctrl->Slots[1].bBroken = true;
    // A broken slot that does not exist is shown as empty, unlike a damaged file, which exists and
    // reads "Broken". The missing file decides the row, so its rank becomes -1 and "Empty"
    // appears.
    Ctrl->Slots[1].bExists = false;
    L->m_ShownPage = -1;
    std::vector<FDrawnGlyph> G = DrawOnly(L);
    EXPECT_EQ(L->m_ShownPage, 0);
    EXPECT_EQ(L->m_RowEmpty[1], 1);
    EXPECT_EQ(L->m_RowRank[1], -1);
    EXPECT_EQ(Chars(TextIn(G, ListX + 200.0f, ListY + RowPitch + 12.0f, 520.0f, 28.0f)), u"Empty");

    // Pages count from 0, so PageCount is the first index past the end. The panel then sets its
    // shown page to -1 and draws nothing at all.
    Ctrl->Page = Ctrl->PageCount;
    G = DrawOnly(L);
    EXPECT_EQ(L->m_ShownPage, -1);
    EXPECT_TRUE(G.empty()) << "no rows past the page count";
    Ctrl->Page = 0;
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, TheCursorIsAskedForOnTheCursorRowOnlyInSlotSelect)
{
    OpenScreen(Load);
    UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
    // The screens' links are installed as the screen opens.
    std::vector<FVector2D> Points;
    // A copy by value, while DaxMenuInfo_GetLinks hands out the shared links themselves. The hook
    // set next captures the local Points by reference, so it has to be replaced by this copy
    // before the test ends.
    const FDaxMenuInfoLinks Saved = DaxMenuInfo_GetLinks();
    DaxMenuInfo_GetLinks().CursorPlaceAt = [&](UPellWindow*, float X, float Y) { Points.push_back({X, Y}); };
    Ctrl->CursorRow = 3;
    Points.clear();
    DrawOnly(List());
    ASSERT_EQ(Points.size(), 1u);
    // The point lies 6 left of the list and 42 below the top of row 3: x = 140 - 6 = 134, y = 128
    // + 276 + 42 = 446.
    EXPECT_FLOAT_EQ(Points[0].X, ListX - 6.0f);
    EXPECT_FLOAT_EQ(Points[0].Y, ListY + 3.0f * RowPitch + 42.0f);
    // Nothing but the state changes, so the missing request comes from leaving slot select and not
    // from the cursor row.
    Ctrl->CurrentState = uint8(EDaxSaveLoadState::SaveConfirm);
    Points.clear();
    DrawOnly(List());
    EXPECT_TRUE(Points.empty());
    Ctrl->CurrentState = uint8(EDaxSaveLoadState::SlotSelect);
    DaxMenuInfo_GetLinks() = Saved;
}

// ---- Progress ----

struct FGaugeCase
{
    // Rate goes into the controller's ProgressRate and Flash into its SettleTime.
    float Rate, Flash;
    float FillWidth; // -1: no fill tile
    float FlashAlpha; // -1: no flash
};

TEST_F(DaxMenuInfoSaveLoadPanelTest, TheGaugeFillsWithTheRateAndFlashesOnceFull)
{
    OpenScreen(Save);
    Ctrl->StatusFlags |= DAXSAVELOAD_LABEL_SHOWN | DAXSAVELOAD_GAUGE_SHOWN;
    Ctrl->ProgressLabel = TEXT("prg_save");
    UntilPanelOpen(DAXSAVELOAD_PANEL_PROGRESS);
    auto* P = Panel<UDaxMenuInfoSaveLoadPanelProgress>(DAXSAVELOAD_PANEL_PROGRESS);
    // The gauge's top-left corner is (380, 552), from 340 + 40 and 190 + 112 + 250.
    const float GaugeX = ProgressX + 40.0f, GaugeY = ProgressY + 112.0f + 250.0f;
    // The flash's strength follows half a sine wave over the settle time: sin(pi * 0.25) and
    // sin(pi * 0.75) are both about 0.7071, and the peak of 1 lies at 0.5.
    const float Sin45 = std::sqrt(0.5f);
    // The fill is 520 wide times the rate, so 0.99 gives 514.8. The cases at 0.5 and 0.99 carry a
    // settle time of 0.5 and still expect no flash, which shows that the flash needs the full
    // rate. At rate 1 a settle time of 0 has no flash yet either.
    const FGaugeCase Cases[] = {
        {0.0f, 0.0f, 0.0f, -1.0f},     {0.5f, 0.5f, 260.0f, -1.0f},  {0.99f, 0.5f, 514.8f, -1.0f},
        {1.0f, 0.0f, 520.0f, -1.0f},   {1.0f, 0.25f, 520.0f, Sin45}, {1.0f, 0.5f, 520.0f, 1.0f},
        {1.0f, 0.75f, 520.0f, Sin45},
    };
    for (const FGaugeCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "rate " << C.Rate << " flash " << C.Flash);
        Ctrl->ProgressRate = C.Rate;
        Ctrl->SettleTime = C.Flash;
        const std::vector<FDrawnGlyph> G = DrawOnly(P);
        EXPECT_FLOAT_EQ(P->m_Rate, C.Rate);
        ASSERT_NE(Tile(G, GaugeX, GaugeY, 520.0f), nullptr) << "the gauge base";
        // The base and the fill share their place and height, so both land in this list; the fill
        // is picked out by its full blue.
        const auto Fill = In(G, GaugeX, GaugeY, 520.0f, 1.0f, 16.0f);
        // Starting from 0 lets the empty gauge pass whether the panel draws a fill of no width or
        // leaves the tile out.
        float Widest = 0.0f;
        for (const FDrawnGlyph& D : Fill)
            if (std::fabs(D.Color.B - 1.0f) < 1e-3f)
                Widest = std::max(Widest, D.W);
        EXPECT_NEAR(Widest, C.FillWidth, 0.05f);
        // The flash's middle image (widget 32, alpha 0.6 authored).
        const FDrawnGlyph* Flash = Tile(G, GaugeX, GaugeY - 4.0f, 520.0f);
        if (C.FlashAlpha < 0.0f)
            EXPECT_EQ(Flash, nullptr);
        else
        {
            ASSERT_NE(Flash, nullptr);
            // The authored alpha is multiplied by the flash's strength: at a settle time of 0.25
            // it is 0.6 * 0.7071, about 0.424.
            EXPECT_NEAR(Flash->Color.A, 0.6f * C.FlashAlpha, 1e-3f);
        }
    }
    // The message 250 below its authored place.
    EXPECT_EQ(EntryText(P, 0), u"Saving");
    const std::vector<FDrawnGlyph> G = DrawOnly(P);
    EXPECT_EQ(Chars(TextIn(G, ProgressX + 40.0f, ProgressY + 20.0f + 250.0f, 520.0f, 28.0f)), u"Saving");
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, TheMessageChangesOnANewLabelOrTheLabelBitNotOnCase)
{
    OpenScreen(Save);
    Ctrl->StatusFlags |= DAXSAVELOAD_LABEL_SHOWN;
    Ctrl->ProgressLabel = TEXT("prg_save");
    UntilPanelOpen(DAXSAVELOAD_PANEL_PROGRESS);
    auto* P = Panel<UDaxMenuInfoSaveLoadPanelProgress>(DAXSAVELOAD_PANEL_PROGRESS);
    DrawOnly(P);
    ASSERT_EQ(EntryText(P, 0), u"Saving");
    const int32 Handle = P->OwnedTexts[0].Handle;
    // Overwrites the panel's text through the message manager without the panel knowing. If "mark"
    // is still there after a draw, the panel did not set its message again.
    auto Mark = [&] { PellMessageManager::Get().SetTextString(Handle, FCodes().Text(u"mark").Close()); };

    Mark();
    Ctrl->ProgressLabel = TEXT("PRG_SAVE");
    DrawOnly(P);
    EXPECT_EQ(EntryText(P, 0), u"mark") << "the same label in another case";
    EXPECT_EQ(P->m_Label, TEXT("prg_save"));

    // The draw between the two changes is needed: the panel has to see the bit off once, or
    // clearing and setting it would leave nothing to notice.
    Ctrl->StatusFlags &= ~DAXSAVELOAD_LABEL_SHOWN;
    DrawOnly(P);
    Ctrl->StatusFlags |= DAXSAVELOAD_LABEL_SHOWN;
    DrawOnly(P);
    EXPECT_EQ(EntryText(P, 0), u"Saving") << "the bit off and on again";

    Ctrl->ProgressLabel = TEXT("prg_missing");
    DrawOnly(P);
    // The message becomes empty here; it does not fall back to the "unknown" text as the list's
    // labels do.
    EXPECT_EQ(EntryText(P, 0), u"") << "a label without a row";
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, TheEffectsFollowTheLooksAndStandApart)
{
    OpenScreen(Save);
    Ctrl->StatusFlags |= DAXSAVELOAD_LABEL_SHOWN | DAXSAVELOAD_WORK_LOOK;
    UntilPanelOpen(DAXSAVELOAD_PANEL_PROGRESS);
    auto* P = Panel<UDaxMenuInfoSaveLoadPanelProgress>(DAXSAVELOAD_PANEL_PROGRESS);
    Ctrl->StatusFlags |= DAXSAVELOAD_CHECK_LOOK;
    DrawOnly(P);
    // The positions below dereference both effects, so the test has to stop here if either is
    // missing.
    ASSERT_NE(DaxMenuInfo_GetWidgetEffect(*P, 0), nullptr);
    ASSERT_NE(DaxMenuInfo_GetWidgetEffect(*P, 1), nullptr);
    EXPECT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*P, 0));
    EXPECT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*P, 1));
    const FVector Work = GetComponentScreenPosition(*DaxMenuInfo_GetWidgetEffect(*P, 0));
    const FVector Check = GetComponentScreenPosition(*DaxMenuInfo_GetWidgetEffect(*P, 1));
    // The work effect stands at (640, 524), and the check effect 450 to its left and 30 lower, at
    // (190, 554).
    EXPECT_FLOAT_EQ(Work.X, ProgressX + 300.0f);
    EXPECT_FLOAT_EQ(Work.Y, ProgressY + 250.0f + 84.0f);
    EXPECT_FLOAT_EQ(Check.X - Work.X, -450.0f);
    EXPECT_FLOAT_EQ(Check.Y - Work.Y, 30.0f);

    // With both looks off the effects must be hidden on the very next draw, without a step in
    // between.
    Ctrl->StatusFlags &= ~(DAXSAVELOAD_WORK_LOOK | DAXSAVELOAD_CHECK_LOOK);
    DrawOnly(P);
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*P, 0));
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*P, 1));
}

// ---- Page and title ----

struct FPageCase
{
    // Page counts from 0 as in the controller; the panel shows it plus one.
    int32 Page, Pages;
    uint8 State;
    bool bPrevious, bNext;
};

TEST_F(DaxMenuInfoSaveLoadPanelTest, PageMarksShowOnlyWhereAPageLiesInSlotSelect)
{
    // Set before the opening, which works out the page count from it: 15 slots at five to a page
    // make 3 pages.
    PellMenu_SetSaveValues(FPellMenuSaveValues{15});
    OpenScreen(Load);
    ASSERT_EQ(Ctrl->PageCount, 3);
    UntilPanelOpen(DAXSAVELOAD_PANEL_PAGE);
    auto* P = Panel<UDaxMenuInfoSaveLoadPanelPage>(DAXSAVELOAD_PANEL_PAGE);
    constexpr uint8 Select = uint8(EDaxSaveLoadState::SlotSelect);
    constexpr uint8 Confirm = uint8(EDaxSaveLoadState::SaveConfirm);
    // The first three cases walk from the first page to the last. The fourth has a single page and
    // so no neighbour, and the fifth has neighbours on both sides but hides both marks because the
    // state is not slot select.
    const FPageCase Cases[] = {
        {0, 3, Select, false, true}, {1, 3, Select, true, true},    {2, 3, Select, true, false},
        {0, 1, Select, false, false}, {1, 3, Confirm, false, false},
    };
    const int32 Pages = Ctrl->PageCount;
    for (const FPageCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "page " << C.Page + 1 << " of " << C.Pages << " state " << int(C.State));
        Ctrl->Page = C.Page;
        Ctrl->PageCount = C.Pages;
        Ctrl->CurrentState = C.State;
        const std::vector<FDrawnGlyph> G = DrawOnly(P);
        EXPECT_EQ(P->m_CurrentPage, C.Page + 1);
        EXPECT_EQ(P->m_PageCount, C.Pages);
        // Widget effect 0 is the mark for the previous page and 1 the mark for the next.
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*P, 0), C.bPrevious);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*P, 1), C.bNext);
        // The numbers: the current page right-aligned before 152, the count from 1160.
        EXPECT_EQ(Digits(G, 980.0f + 180.0f, 64.0f, 32.0f).size(), 1u);
        // Both numbers are below 10 in these cases, so each box holds exactly one digit.
        EXPECT_EQ(Digits(G, 980.0f + 120.0f, 64.0f, 32.0f).size(), 1u);
    }
    Ctrl->Page = 0;
    Ctrl->PageCount = Pages;
    Ctrl->CurrentState = Select;
}

TEST_F(DaxMenuInfoSaveLoadPanelTest, TheTitleReadsTheModeEveryFrame)
{
    OpenScreen(Load);
    UntilPanelOpen(DAXSAVELOAD_PANEL_TITLE);
    auto* T = Panel<UDaxMenuInfoSaveLoadPanelTitle>(DAXSAVELOAD_PANEL_TITLE);
    EXPECT_EQ(T->GetLayer(), 7);
    // The mode goes back to Load at the end, so a title that followed just the first change would
    // fail.
    for (const auto& [Mode, Text] : {std::pair{Load, u"Load"}, std::pair{Save, u"Save"}, std::pair{Load, u"Load"}})
    {
        Ctrl->Mode = Mode;
        const std::vector<FDrawnGlyph> G = DrawOnly(T);
        EXPECT_EQ(EntryText(T, 0), Text);
        EXPECT_EQ(Chars(TextIn(G, 60.0f + 24.0f, 44.0f + 14.0f, 312.0f, 28.0f)), Text);
    }
}

// ---- Openings ----

TEST_F(DaxMenuInfoSaveLoadPanelTest, TenOpeningsLeaveTheEffectActorAndTheTextsAsTheyWere)
{
    // Counts the message slots in use, taking a handle above 0 as a live text. A panel that kept a
    // text after closing would raise this number.
    auto LiveTexts = []
    {
        int32 N = 0;
        const PellMessageManager& M = PellMessageManager::Get();
        for (int32 I = 0; I < M.GetSlotCount(); ++I)
            N += M.GetSlot(I).Handle > 0 ? 1 : 0;
        return N;
    };
    AActor* Actor = PellUI_GetEffectActor();
    ASSERT_NE(Actor, nullptr);
    // One frame before the starting counts are taken, so work still pending from the set-up is not
    // put down to the first opening.
    Step();
    const size_t Components = Actor->GetComponents().size();
    const int32 Texts = LiveTexts();
    // Load and save take turns, five openings of each, and a leak of even one component or text
    // per opening would add up to a clear difference at the end.
    for (int32 Opening = 0; Opening < 10; ++Opening)
    {
        SCOPED_TRACE(Opening);
        OpenScreen(Opening % 2 ? Save : Load);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(Actor->GetComponents().size(), Components) << "the page and progress effects hang on it";
        DaxMenuInfo_SetSaveLoadOpen(0);
        // The effects and texts may outlast the moment the screen reports closed, so 100 more
        // frames follow before the next opening.
        for (int32 I = 0; I < 200 && DaxMenuInfo_IsSaveLoadOpen(); ++I)
            Step();
        for (int32 I = 0; I < 100; ++I)
            Step();
        Played();
    }
    EXPECT_EQ(Actor->GetComponents().size(), Components);
    EXPECT_EQ(LiveTexts(), Texts);
}
} // namespace

namespace
{
TEST_F(DaxMenuInfoSaveLoadPanelTest, TheKeyGuideSitsAtThePanelsOwnPlace)
{
    // This replaces the whole command sheet, so the load and save titles have no row in this test;
    // it looks at the key guide alone.
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("ks_save_load"), FCodes().Text(u"Keys").Close()}});
    OpenScreen(Load);
    auto* K = Panel<UDaxMenuInfoSaveLoadPanelKeySignal>(DAXSAVELOAD_PANEL_KEY_SIGNAL);
    ASSERT_NE(K, nullptr);
    EXPECT_FALSE(K->IsActive()) << "the screen keeps it hidden";
    EXPECT_TRUE(DrawOnly(K).empty());
    // Shown for the test alone at its layout place: the text authored at
    // (12, 8) in its panel stands at the panel's place.
    K->State = PELLWINDOW_OPEN;
    K->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    K->X = 900.0f;
    K->Y = 652.0f;
    const std::vector<FDrawnGlyph> G = DrawOnly(K);
    ASSERT_FALSE(G.empty());
    EXPECT_EQ(Chars(G), u"Keys");
    // The expected x is 900 and not 912: the authored offset of 12 is not added to the panel's
    // place.
    EXPECT_NEAR(G[0].X, 900.0f, 1.0f);
}
} // namespace

namespace
{
TEST_F(DaxMenuInfoSaveLoadPanelTest, TurningThePageAndBackRebuildsTheRowsEachTime)
{
    // Ten slots at five to a page give the two pages this test turns between.
    PellMenu_SetSaveValues(FPellMenuSaveValues{10});
    // Slot 6 is row 1 of the second page (5 * 1 + 1). The same row on the first page is slot 1,
    // which has no file, so rows left over from the other page would show at once.
    WriteSave(6, FSaveDate{24, 2, 3, 4, 5, 6}, TEXT("Camp"));
    OpenScreen(Load);
    ASSERT_EQ(Ctrl->PageCount, 2);
    UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
    UDaxMenuInfoSaveLoadPanelDataList* L = List();
    // m_ShownPage is not reset here, so the change of page alone has to trigger the rebuild. Going
    // to page 1 a second time checks that coming back fills the row again.
    for (int32 Page : {1, 0, 1})
    {
        SCOPED_TRACE(Page);
        Ctrl->Page = Page;
        const std::vector<FDrawnGlyph> G = DrawOnly(L);
        EXPECT_EQ(L->m_ShownPage, Page);
        EXPECT_EQ(L->m_RowEmpty[1], Page == 1 ? 0 : 1);
        EXPECT_EQ(EntryText(L, DAXSAVELIST_TEXT_DATE + 1), Page == 1 ? u"24/02/03 04:05:06" : u"");
        // Slot numbers run on from the page: row 1 shows 6 on the second page.
        EXPECT_EQ(Digits(G, ListX + 28.0f, ListY + RowPitch + 34.0f, 32.0f).size(), 1u);
    }
}
} // namespace
