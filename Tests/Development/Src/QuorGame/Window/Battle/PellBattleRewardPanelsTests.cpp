// The panels beside the battle reward list: the have-count panel (held and
// most by reward kind, read anew each draw) and the dismantle info (the parts
// of a captured monster with the party's stock, tinted at 0 and 100).
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardPanels.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using FPartyItemRow = FQuorPlanDatat_party_itemSt;

// Fixture over three faked sheets: item_material for the materials, row 0 of t_system_work for the
// equipment and accessory counts, and t_party_item for the item stacks. A test fills the stores,
// creates a panel and gives its number widgets digits, then checks the panel's fields or the tiles
// it draws.
class PellBattleRewardPanelsTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        // Four materials; the store rows of row 0 of t_system_work.
        Sheets.SetRows(QuorPlanSheet::item_material, 8, 4);
        // The row has the size of the whole struct because SetStore writes at byte offsets inside
        // it.
        Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FQuorPlanDatat_system_workSt)), 1);
        SetParty({});
    }
    // Builds a global key with the sheet id in the upper 16 bits and the row in the lower 16, so
    // Material(2) is the sheet id times 65536 plus 2. With four rows set up, rows 0 to 3 name
    // existing materials.
    static int32 Material(int32 Row) { return (QuorPlanSheet::item_material << 16) | Row; }
    // The number widgets of a window get a digit strip of ten 8-texel cells
    // (the content's strip is an empty texture here).
    static void GiveDigits(UPellGeneralWindow* Window, std::initializer_list<int32> Ids)
    {
        // Built on the first call and shared by the later ones through the static pointer.
        static UTexture2D* Strip = []
        {
            // Ten cells of 8 texels by 8 rows at 4 bytes each make 2560 bytes. All are 255, so the
            // strip is opaque white and does not alter the tint a widget draws with.
            TArray<uint8> Pixels(80 * 8 * 4, 255);
            auto* Texture = ConstructObject<UTexture2D>(GetTransientPackage());
            // A static pointer is not seen by the garbage collector, so the root set has to keep
            // the texture alive between tests.
            Texture->AddToRoot();
            Texture->Init(80, 8, Pixels, false);
            Texture->UpdateResource();
            return Texture;
        }();
        // An id whose widget is not a UPellUIBitmapFont is passed over without a failure.
        for (int32 Id : Ids)
            if (auto* Digits = Cast<UPellUIBitmapFont>(Window->FindChildWidget(Id)))
            {
                Digits->m_DigitTexture = Strip;
                // Has to agree with the strip: 80 texels divided by ten digits.
                Digits->m_CellSize = 8;
            }
    }
    // The party's item store: (globalkey, count) rows.
    void SetParty(const std::vector<std::pair<int32, uint8>>& Items)
    {
        Sheets.SetRows(QuorPlanSheet::t_party_item, int32(sizeof(FPartyItemRow)), 8);
        // Writes all eight rows on each call, so that nothing from an earlier call remains: after
        // a call with two items, rows 2 to 7 hold key -1 and count 0. Items past the eighth are
        // not stored.
        for (int32 R = 0; R < 8; ++R)
        {
            const bool bUsed = R < int32(Items.size());
            Sheets.Poke<int32>(QuorPlanSheet::t_party_item, R, offsetof(FPartyItemRow, km_globalkey),
                               bUsed ? Items[size_t(R)].first : -1);
            Sheets.Poke<uint8>(QuorPlanSheet::t_party_item, R, offsetof(FPartyItemRow, km_num),
                               bUsed ? Items[size_t(R)].second : uint8(0));
        }
    }
    // Sets both counts of row 0 at once, so a test that changes one has to repeat the other, as
    // SetStore(38, 12) does after SetStore(37, 12).
    void SetStore(int16 Equipment, int16 Accessories)
    {
        Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, PELLREWARDPANEL_EQUIPMENT_COUNT_AT, Equipment);
        Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, PELLREWARDPANEL_ACCESSORY_COUNT_AT, Accessories);
    }
    std::vector<FDrawnGlyph> DrawnBy(UPellWindow* Window)
    {
        // Called to discard the tiles recorded so far, so that the returned ones come from this
        // draw alone and their number can be compared between draws.
        Glyphs();
        Window->Draw(Canvas.get());
        return Glyphs();
    }
    // The tiles inside a widget's rectangle at At.
    static std::vector<FDrawnGlyph> Inside(const std::vector<FDrawnGlyph>& Tiles, const FVector2D& At,
                                           const UUIObject* Widget)
    {
        std::vector<FDrawnGlyph> Out;
        // The height is held tightly, with half a pixel of slack at the top, while the width
        // reaches one widget width to either side for digits that do not start at the widget's
        // left edge. A widget at X 100 with width 40 takes tiles from 60 up to, but not including,
        // 180.
        for (const FDrawnGlyph& T : Tiles)
            if (T.Y >= At.Y - 0.5f && T.Y < At.Y + Widget->Size.Y && T.X >= At.X - Widget->Size.X &&
                T.X < At.X + 2.0f * Widget->Size.X)
                Out.push_back(T);
        return Out;
    }
    static FPellRewardItemLine Part(int32 Key, UTexture2D* Icon = nullptr, int32 Count = 2)
    {
        FPellRewardItemLine Line;
        Line.m_GlobalKey = Key;
        Line.m_Name = PellMessage_FromString(u"Fang");
        Line.m_IconTex = Icon;
        // The amount belonging to the line itself. It is separate from the party's stock, which
        // the dismantle info finds by the key.
        Line.m_Num.SetValue(Count);
        Line.m_Kind = PELLREWARD_KIND_MATERIAL;
        return Line;
    }
};

// ---------------------------------------------------------------------------
// Have-count panel

TEST_F(PellBattleRewardPanelsTest, HeldAndMostFollowTheKindFromTheStoreRowOrTheItemStock)
{
    SetStore(37, 12);
    SetParty({{Material(1), 5}, {Material(2), 99}});
    struct FCase
    {
        uint8 Kind;
        int32 Key;
        bool bShown;
        int32 Held, Max;
    };
    // Weapons and shields share the equipment count and the limit 100, and accessories have their
    // own count and the limit 50, whatever the key is. Items, materials and monsters are looked up
    // by key in the party's stacks: Material(3) has no row, so it is held 0 times but still shown.
    // Key items, money and no kind at all answer false.
    const FCase Cases[] = {
        {PELLREWARD_KIND_WEAPON, 0x250003, true, 37, 100},  {PELLREWARD_KIND_SHIELD, 0x250004, true, 37, 100},
        {PELLREWARD_KIND_ACCESSORY, 0x260001, true, 12, 50}, {PELLREWARD_KIND_ITEM, Material(2), true, 99, 100},
        {PELLREWARD_KIND_MATERIAL, Material(1), true, 5, 100}, {PELLREWARD_KIND_MATERIAL, Material(3), true, 0, 100},
        {PELLREWARD_KIND_MONSTER, Material(1), true, 5, 100},  {PELLREWARD_KIND_KEY, Material(1), false, 0, 0},
        {PELLREWARD_KIND_MONEY, -1, false, 0, 0},            {PELLREWARD_KIND_NONE, -1, false, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        // Both start at 0, so the kinds without a count expect 0 whether the function writes the
        // values or leaves them alone.
        int32 Held = 0, Max = 0;
        EXPECT_EQ(PellRewardPanel_GetHaveCount(C.Kind, C.Key, Held, Max), C.bShown) << int32(C.Kind);
        EXPECT_EQ(Held, C.Held) << int32(C.Kind);
        EXPECT_EQ(Max, C.Max) << int32(C.Kind);
    }
}

TEST_F(PellBattleRewardPanelsTest, TheHaveCountDrawsOnlyItsFrameForMoneyKeyItemsAndWhenEmpty)
{
    SetStore(37, 12);
    auto* Panel = Create<UPellBattleRewardHaveNum>();
    ASSERT_NE(Panel, nullptr);
    GiveDigits(Panel, {169, 200});
    // A new panel starts with a kind that has no count, which is why opening it empty draws the
    // frame alone.
    EXPECT_EQ(Panel->m_Kind, PELLREWARD_KIND_MONEY);
    Panel->OpenEmpty();
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Panel->m_GlobalKey, -1);
    UntilOpen(Panel);
    // Measured once the opening is over, so that the later draws are compared with a settled
    // panel. The checks compare the number of tiles, not their contents.
    const size_t Frame = DrawnBy(Panel).size();
    Panel->SetItem(PELLREWARD_KIND_MONEY, -1);
    EXPECT_EQ(DrawnBy(Panel).size(), Frame);
    Panel->SetItem(PELLREWARD_KIND_KEY, Material(1));
    EXPECT_EQ(DrawnBy(Panel).size(), Frame);
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_OPEN) << "SetItem neither shows nor hides";
    Panel->SetItem(PELLREWARD_KIND_WEAPON, 0x250003);
    EXPECT_GT(DrawnBy(Panel).size(), Frame) << "caption, numbers and separator";
}

TEST_F(PellBattleRewardPanelsTest, TheHeldCountIsReadAnewInEveryDraw)
{
    SetStore(37, 12);
    auto* Panel = Create<UPellBattleRewardHaveNum>();
    GiveDigits(Panel, {169, 200});
    Panel->OpenEmpty();
    UntilOpen(Panel);
    Panel->SetItem(PELLREWARD_KIND_WEAPON, 0x250003);
    auto* Held = Panel->FindChildWidget(169);
    ASSERT_NE(Held, nullptr);
    // The screen position of the number: the window's own position plus the positions summed from
    // the number widget up to widget 165.
    const FVector2D At = FVector2D(Panel->X, Panel->Y) + Held->GetPositionSumTo(Panel->FindChildWidget(165));
    // Draws the panel again on each call and joins the characters found at the number. SetItem is
    // not called in between, so a changed result has to come from the draw's own reading of the
    // store.
    auto Digits = [&]
    {
        std::u16string Out;
        for (const FDrawnGlyph& T : Inside(DrawnBy(Panel), At, Held))
            Out += T.Char;
        return Out;
    };
    const std::u16string Before = Digits();
    EXPECT_FALSE(Before.empty());
    SetStore(38, 12);
    EXPECT_NE(Digits(), Before);
    // Going back to 37 has to bring the first digits back, which shows that they follow the count
    // and do not just differ from draw to draw.
    SetStore(37, 12);
    EXPECT_EQ(Digits(), Before);
}

// ---------------------------------------------------------------------------
// Dismantle info

TEST_F(PellBattleRewardPanelsTest, TheDismantleInfoShowsThePartsUpToTheFirstFreeKeyWithTheirStockTakenOnce)
{
    SetParty({{Material(1), 4}, {Material(2), 7}});
    auto* Info = Create<UPellBattleDismantleInfo>();
    GiveDigits(Info, {64, 117});
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(Info->GetPartCount(), 0);
    FPellBattleRewardItem Monster;
    // Slots 0 and 1 are filled and slot 2 keeps its default free key, which ends the parts: the
    // count becomes 2 although slot 3 is filled as well.
    Monster.m_BreakItems[0] = Part(Material(1));
    Monster.m_BreakItems[1] = Part(Material(2));
    Monster.m_BreakItems[3] = Part(Material(3)); // after a free slot: not a part
    // Hands over the entry, takes the stock of its parts and opens the panel in one call, so no
    // separate Open is needed.
    Info->SetRewardItem(Monster);
    EXPECT_EQ(Info->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Info->GetPartCount(), 2);
    EXPECT_EQ(Info->m_StockNum[0], 4);
    EXPECT_EQ(Info->m_StockNum[1], 7);
    EXPECT_EQ(Info->m_StockNum[3], 0);
    UntilOpen(Info);
    // The stock changes: shown only when the entry is handed over again.
    SetParty({{Material(1), 5}, {Material(2), 7}});
    Frame();
    EXPECT_EQ(Info->m_StockNum[0], 4);
    // Another monster while open: the panel stays open with its parts.
    FPellBattleRewardItem Other;
    Other.m_BreakItems[0] = Part(Material(2));
    Info->SetRewardItem(Other);
    EXPECT_EQ(Info->GetState(), PELLWINDOW_OPEN);
    // The new entry replaces the old parts completely: the count falls from 2 to 1, and slot 0 now
    // stands for Material(2) with its stock of 7.
    EXPECT_EQ(Info->GetPartCount(), 1);
    EXPECT_EQ(Info->m_StockNum[0], 7);
    Info->Hide();
    // The hide has to be finished first, since the next call is meant to meet a hidden panel and
    // bring it back by showing, not by a new opening.
    UntilState(Info, PELLWINDOW_HIDDEN);
    Info->SetRewardItem(Monster);
    EXPECT_EQ(Info->GetState(), PELLWINDOW_SHOWING) << "a hidden panel counts as open";
    // The stock raised to 5 earlier appears now because the entry was handed over again.
    EXPECT_EQ(Info->m_StockNum[0], 5);
}

TEST_F(PellBattleRewardPanelsTest, AStockOfNoneIsDimmedAndAFullStockRedderAndOthersPlain)
{
    SetParty({{Material(1), 100}, {Material(2), 99}, {Material(3), 101}});
    auto* Info = Create<UPellBattleDismantleInfo>();
    GiveDigits(Info, {64, 117});
    FPellBattleRewardItem Monster;
    for (int32 I = 0; I < 4; ++I)
        Monster.m_BreakItems[size_t(I)] = Part(Material(I));
    Info->SetRewardItem(Monster);
    UntilOpen(Info);
    auto* List = Cast<UPellUIList>(Info->FindChildWidget(56));
    ASSERT_NE(List, nullptr);
    const std::vector<FDrawnGlyph> Tiles = DrawnBy(Info);
    std::vector<FLinearColor> Colours;
    for (int32 I = 0; I < 4; ++I)
    {
        UUIObject* Stock = nullptr;
        const FVector2D At = FVector2D(Info->X, Info->Y) + List->GetCellPositionIn(46, 117, 0, I, &Stock);
        ASSERT_NE(Stock, nullptr);
        const std::vector<FDrawnGlyph> Digits = Inside(Tiles, At, Stock);
        ASSERT_FALSE(Digits.empty()) << "row " << I;
        // One tile is enough to stand for the tint of the whole number, and the last one found is
        // taken.
        Colours.push_back(Digits.back().Color);
    }
    // Rows: stock 0, 100, 99, 101.
    const FLinearColor Plain = Colours[2];
    // The tints are checked as factors of the plain colour, so the test does not depend on the
    // widget's base colour. With a plain red of 1.0, a stock of 0 gives 0.25 and a stock of 100
    // gives 1.2. The dimming leaves alpha as it is.
    EXPECT_NEAR(Colours[0].R, Plain.R * 0.25f, 1e-4f);
    EXPECT_NEAR(Colours[0].G, Plain.G * 0.25f, 1e-4f);
    EXPECT_NEAR(Colours[0].A, Plain.A, 1e-4f);
    EXPECT_NEAR(Colours[1].R, Plain.R * 1.2f, 1e-4f);
    EXPECT_NEAR(Colours[1].G, Plain.G, 1e-4f);
    EXPECT_NEAR(Colours[3].R, Plain.R, 1e-4f);
}

TEST_F(PellBattleRewardPanelsTest, APartWithoutAnIconIsDrawnWithoutOneAndNoPartsLeaveThePanelImages)
{
    SetParty({});
    auto* Info = Create<UPellBattleDismantleInfo>();
    GiveDigits(Info, {64, 117});
    // A real texture object for the first row, so that the second row, which has none, would
    // reveal an icon carried over from it.
    auto* Fang = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9100_00_INTER")),
                                             FName(TEXT("icon_fang")));
    FPellBattleRewardItem Monster;
    Monster.m_BreakItems[0] = Part(Material(1), Fang);
    Monster.m_BreakItems[1] = Part(Material(2), nullptr);
    Info->SetRewardItem(Monster);
    UntilOpen(Info);
    auto* List = Cast<UPellUIList>(Info->FindChildWidget(56));
    ASSERT_NE(List, nullptr);
    const std::vector<FDrawnGlyph> Tiles = DrawnBy(Info);
    // Counts the tiles that match the icon widget of a row in both position and size to within
    // 0.01, which keeps text and frame tiles out. A row without an icon widget counts 0.
    auto IconTiles = [&](int32 Row)
    {
        UUIObject* Icon = nullptr;
        const FVector2D At = FVector2D(Info->X, Info->Y) + List->GetCellPositionIn(46, 65, 0, Row, &Icon);
        int32 N = 0;
        for (const FDrawnGlyph& T : Tiles)
            if (Icon && std::abs(T.X - At.X) < 0.01f && std::abs(T.Y - At.Y) < 0.01f &&
                std::abs(T.W - Icon->Size.X) < 0.01f && std::abs(T.H - Icon->Size.Y) < 0.01f)
                ++N;
        return N;
    };
    EXPECT_EQ(IconTiles(0), 1);
    EXPECT_EQ(IconTiles(1), 0) << "no icon, not the row before's";

    // A monster whose first part is free: the frame and the panel images only.
    const size_t WithRows = Tiles.size();
    FPellBattleRewardItem Empty;
    // Slot 0 stays free, so the parts end before this one and it is not shown.
    Empty.m_BreakItems[1] = Part(Material(2), Fang);
    Info->SetRewardItem(Empty);
    EXPECT_EQ(Info->GetPartCount(), 0);
    const size_t WithoutRows = DrawnBy(Info).size();
    // Fewer tiles than with two rows, yet more than none: the rows go while the panel's own images
    // stay.
    EXPECT_LT(WithoutRows, WithRows);
    EXPECT_GT(WithoutRows, 0u);
}
} // namespace
