// The reward item list's companions: the tab strip's icons and arrows, the
// slot count window and the sort-key guide, opened by the list over party
// sheets of the row builder.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardItemTestKit.h"

#include <cmath>

using namespace PellRewardItemTest;

// Judges the companions mostly by what they draw: TextOf and TabIcons each draw one window once
// and sort the recorded glyphs into text or icon columns.
class PellRewardItemWindowsTest : public FPellRewardItemTest
{
protected:
    void SetUp() override
    {
        // The kit comes first, since the textures below need the object system it sets up.
        FPellRewardItemTest::SetUp();
        // The tab icons of MENU_9100_01 in the current language.
        UPackage* Package = CreatePackage(TEXT("MENU_9100_01") + Pell_CurrentLanguageSuffix());
        // These are the names the tab asks for, in the package of the current language. Textures
        // that are already there, from an earlier test or from the content, are left as they are.
        for (const TCHAR* Name : {u"me1x_itemtab_icon01a", u"me1x_skilltab_icon01a", u"me1x_skilltab_icon02a",
                                  u"me1x_skilltab_icon03a", u"me1x_itemtab_icon03a", u"me1x_itemtab_icon04a"})
            if (!FindObject<UTexture2D>(Package, Name))
            {
                auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(Name));
                Texture->Init(8, 8, TArray<uint8>(8 * 8 * 4, 255), false);
                Texture->UpdateResource();
            }
    }
    // The text drawn by one drawing of the window.
    std::u16string TextOf(UPellWindow* Window)
    {
        // The first reading is thrown away: it empties the record, so the loop below sees this
        // drawing and nothing drawn before it.
        Glyphs();
        Window->Draw(Canvas.get());
        std::u16string Text;
        for (const FDrawnGlyph& T : Glyphs())
            if (T.Char)
                Text += T.Char;
        return Text;
    }
    // The columns of the tab icons drawn, and their alphas.
    std::vector<std::pair<int32, float>> TabIcons(UPellRewardCategoryTab* Tab)
    {
        Glyphs();
        Tab->Draw(Canvas.get());
        std::vector<std::pair<int32, float>> Out;
        // The tab's icons are known by their size, 30 x 26. The column comes from undoing the
        // scene's layout: 10 for the list and 2 for the icon inset make 12, and columns are 40
        // apart, so an icon at Tab->X + 52 is in column 1. Rounding absorbs small float errors.
        for (const FDrawnGlyph& T : Glyphs())
            if (std::abs(T.W - TabIconW) < 0.01f && std::abs(T.H - TabIconH) < 0.01f)
                Out.push_back({int32(std::lround((T.X - Tab->X - 12.0f) / 40.0f)), T.Color.A});
        return Out;
    }
};

TEST_F(PellRewardItemWindowsTest, TabIconsStandRightAlignedWithTheCurrentOneBright)
{
    // Weapons of categories 2 and 4: all four weapon tabs from column 1.
    SetPieces({{.Icon = 1, .Kind = 1}, {.Icon = 2, .Kind = 3}, {.Icon = 3}});
    SetWeapons({{.Piece = 0, .Sort = 0}, {.Piece = 1, .Sort = 1}});
    SetAccessories({{.Piece = 2, .Sort = 0}});
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    UPellRewardCategoryTab* Tab = TabOf(List);
    ASSERT_NE(Tab, nullptr);
    // Taken from the window rather than assumed to be 1, so the expected alphas follow whatever
    // the window has at that moment.
    const float A = Tab->Color.A;
    // Four tabs right-aligned in five columns start at 5 - 4 = 1. The list opens on the breakers,
    // kind 1, since kind 0 has no piece here, and that is the second tab, column 2. Halving a
    // float is exact, so comparing with == is sound.
    EXPECT_EQ(TabIcons(Tab),
              (std::vector<std::pair<int32, float>>{{1, A * 0.5f}, {2, A}, {3, A * 0.5f}, {4, A * 0.5f}}));
    EXPECT_NE(TextOf(Tab).find(u"breaker"), std::u16string::npos);
    for (UParticleSystemComponent* Arrow : Tab->m_YajiIcon)
    {
        ASSERT_NE(Arrow, nullptr);
        EXPECT_TRUE(Arrow->IsDisp());
    }
    // The next OpenList makes a new list with new companions, so the tab has to be fetched again
    // afterwards.
    List->Close();
    // Accessories: one icon in the last column, no arrows.
    List = OpenList(3);
    ASSERT_NE(List, nullptr);
    Tab = TabOf(List);
    // One tab, right-aligned, stands in column 5 - 1 = 4 and is the current one, so it has the
    // full alpha.
    EXPECT_EQ(TabIcons(Tab), (std::vector<std::pair<int32, float>>{{4, Tab->Color.A}}));
    EXPECT_NE(TextOf(Tab).find(u"acce"), std::u16string::npos);
    // Both a missing arrow and a hidden one count as no arrow.
    for (UParticleSystemComponent* Arrow : Tab->m_YajiIcon)
        EXPECT_FALSE(Arrow && Arrow->IsDisp());
}

TEST_F(PellRewardItemWindowsTest, TabOfAnEmptyListKeepsItsCategoryAndOffersNothing)
{
    SetPieces({});
    // The sheet has one slot and that slot is empty, so the list comes out empty because of its
    // contents and not for want of rows.
    SetWeapons({{.Piece = -1}});
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    UPellRewardCategoryTab* Tab = TabOf(List);
    ASSERT_NE(Tab, nullptr);
    // With nothing to offer, the tab stays on category 0 and still shows a caption, although it
    // draws no icon.
    EXPECT_EQ(Tab->m_CurrentTab, 0);
    EXPECT_EQ(List->m_Category, 0);
    EXPECT_EQ(PellMessageManager::ToPlainText(Tab->m_Caption).ToUtf8(), "all");
    EXPECT_TRUE(TabIcons(Tab).empty());
    EXPECT_TRUE(List->m_Items.empty());
}

TEST_F(PellRewardItemWindowsTest, CountWindowShowsTheSlotsOfTheKindsSheet)
{
    SetBlades(3);
    // Replaces the three weapon rows that SetBlades laid but keeps its pieces 0 to 2. Three of the
    // five slots are filled, so a window that counted pieces would answer 3 and fail the expected
    // 5.
    SetWeapons({{.Piece = 0}, {.Piece = -1}, {.Piece = 1}, {.Piece = -1}, {.Piece = 2}});
    SetAccessories({{.Piece = -1}, {.Piece = -1}});
    struct FCase
    {
        int32 Kind;
        int32 Slots;
        const char16_t* Label;
    };
    // Kinds 1 and 2 both count the weapon slots, and kind 3 counts the accessory slots, empty ones
    // included.
    const FCase Cases[] = {{1, 5, u"wp"}, {2, 5, u"wp"}, {3, 2, u"ac"}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Kind);
        UPellRewardItemList* List = OpenList(C.Kind);
        ASSERT_NE(List, nullptr);
        auto* Count = Windows->FindWindow<UPellRewardItemNumWindow>(List->m_ItemNumWindowId);
        ASSERT_NE(Count, nullptr);
        // OpenList waits for the list alone; the count window is brought to its open state here
        // before it is drawn.
        UntilOpen(Count);
        EXPECT_EQ(Count->GetSlotCount(), C.Slots);
        const std::u16string Text = TextOf(Count);
        EXPECT_EQ(Text.find(C.Label), 0u) << "the kind's label first";
        EXPECT_NE(Text.find(u"/"), std::u16string::npos);
        List->Close();
    }
}

TEST_F(PellRewardItemWindowsTest, KeyGuideIsDrawnOnlyWhileSortingIsPossible)
{
    struct FCase
    {
        int32 Blades;
        bool bShown;
    };
    // One weapon leaves nothing to sort; two are the fewest for which the guide appears.
    for (const FCase C : {FCase{1, false}, FCase{2, true}})
    {
        SCOPED_TRACE(C.Blades);
        SetBlades(C.Blades);
        UPellRewardItemList* List = OpenList(1);
        ASSERT_NE(List, nullptr);
        UPellRewardKeySignal* Signal = SignalOf(List);
        ASSERT_NE(Signal, nullptr);
        UntilOpen(Signal);
        EXPECT_EQ(TextOf(Signal) == u"sort", C.bShown);
        List->Close();
    }
    // Withdrawn while the sort submenu is open, back when it closes.
    UPellRewardItemList* List = OpenList(1);
    // The last round of the loop left two blades in the sheet, so sorting is possible for this
    // list as well.
    UPellRewardKeySignal* Signal = SignalOf(List);
    // This press opens the sort submenu within its one frame.
    Keys({41});
    EXPECT_EQ(TextOf(Signal), u"");
    // The answer is only put in place here; the list takes it up in the empty frame that follows.
    DaxPartyCallers_AnswerSort(-1);
    Keys({});
    EXPECT_EQ(TextOf(Signal), u"sort");
}

TEST_F(PellRewardItemWindowsTest, CompanionsHideShowAndCloseWithTheList)
{
    SetBlades(2);
    UPellRewardItemList* List = OpenList(1);
    ASSERT_NE(List, nullptr);
    // Gathered before anything is hidden, so the same three windows are followed through all the
    // states.
    UPellWindow* Companions[] = {TabOf(List), Windows->FindWindow(List->m_ItemNumWindowId), SignalOf(List)};
    List->Hide();
    for (UPellWindow* W : Companions)
        EXPECT_EQ(W->GetState(), PELLWINDOW_HIDING);
    // Show is asked of a list that is fully hidden, so the wait stands between the two.
    UntilState(List, PELLWINDOW_HIDDEN);
    List->Show();
    for (UPellWindow* W : Companions)
        EXPECT_EQ(W->GetState(), PELLWINDOW_SHOWING);
    UntilOpen(List);
    List->Close();
    for (UPellWindow* W : Companions)
        EXPECT_EQ(W->GetState(), PELLWINDOW_CLOSING);
    // The closing tab can still be found by its id, but it no longer counts as running.
    EXPECT_FALSE(TabOf(List)->IsRunning());
}

// The game's scene 9 holds every widget the four windows look up, of the
// kinds they read.
TEST_F(PellRewardItemWindowsTest, ContentSceneNineHoldsTheWidgetsOfTheFourWindows)
{
    // Made with Create and not Make, so the window keeps the scene it found for itself, which is
    // the one under test.
    auto* List = Create<UPellRewardItemList>();
    ASSERT_NE(List, nullptr);
    ASSERT_NE(List->UIScene, nullptr) << "scene 9 of the content";
    // A fatal assertion inside the lambda leaves the lambda only, so a missing widget is reported
    // with its id and the remaining ones are still checked.
    auto Expect = [](UPellGeneralWindow* Window, int32 Id, UClass* Class)
    {
        UUIObject* Widget = Window->FindChildWidget(Id);
        ASSERT_NE(Widget, nullptr) << "widget " << Id;
        EXPECT_TRUE(Widget->IsA(Class)) << "widget " << Id;
    };
    for (int32 Id : {20, 29, 34, 31})
        Expect(List, Id, UPellUIAnimPanel::StaticClass());
    Expect(List, 30, UPellUIList::StaticClass());
    for (int32 Id : {33, 13})
        Expect(List, Id, UPellUIImage::StaticClass());
    Expect(List, 12, UPellUITextBox::StaticClass());
    Expect(List, 19, UPellUIText::StaticClass());

    auto* Tab = Create<UPellRewardCategoryTab>();
    ASSERT_NE(Tab, nullptr);
    // Any kind of widget will do here, as with 160 below; the check is that the id exists.
    Expect(Tab, 22, UUIObject::StaticClass());
    Expect(Tab, 23, UPellUIList::StaticClass());
    Expect(Tab, 24, UPellUIImage::StaticClass());
    Expect(Tab, 27, UPellUITextBox::StaticClass());
    for (int32 Id : {313, 314})
        Expect(Tab, Id, UPellUIVFX::StaticClass());
    auto* Count = Create<UPellRewardItemNumWindow>();
    ASSERT_NE(Count, nullptr);
    Expect(Count, 160, UUIObject::StaticClass());
    for (int32 Id : {51, 70, 53})
        Expect(Count, Id, UPellUIText::StaticClass());
    for (int32 Id : {157, 52})
        Expect(Count, Id, UPellUIBitmapFont::StaticClass());
    // These panels are looked up by name rather than by id. The empty suffix stands for the middle
    // panel, so six names are checked.
    for (const char* Name : {"goods_itemtab_Panel", "goods_num_Panel"})
        for (const char* Suffix : {"_start", "", "_end"})
        {
            const std::string Full = std::string(Name) + Suffix;
            // The cast gives null for a missing widget and for one of another class, so this one
            // check covers both.
            EXPECT_TRUE(
                Cast<UPellUIAnimPanel>(List->UIScene->FindChildByName(FName(*FString::FromUtf8(Full)))))
                << Full;
        }
    auto* Signal = Create<UPellRewardKeySignal>();
    ASSERT_NE(Signal, nullptr);
    for (int32 Id : {112, 113, 116})
        Expect(Signal, Id, UPellUIAnimPanel::StaticClass());
    Expect(Signal, 180, UPellUIText::StaticClass());
}
