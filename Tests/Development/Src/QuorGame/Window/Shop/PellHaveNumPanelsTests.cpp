// The have-num panels per kind: caption, held count, separator and limit,
// or the frame alone when there is nothing single to count.
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

namespace
{
// An item key packs one number into the upper 16 bits and a second into the lower: 137 << 16 is
// 8978432, so TOOL is 8978435. A key of -1 in the cases below means that no single item is chosen.
constexpr int32 TOOL = (137 << 16) | 3;
constexpr int32 KEY_ITEM = (136 << 16) | 1;
constexpr int32 ACCESSORY = (127 << 16) | 9;

class PellHaveNumPanelsTest : public FPellShopPanelsTest
{
protected:
    void SetUp() override
    {
        FPellShopPanelsTest::SetUp();
        // The first total is the one shown for weapons and shields, the second for accessories.
        // Tools and key items are counted one by one through Held instead, so each source has its
        // own number: 12, 7, 5 and 1.
        SetTotals(12, 7);
        FShopLogicScript::Held[TOOL] = 5;
        FShopLogicScript::Held[KEY_ITEM] = 1;
    }
    struct FShown
    {
        std::u16string Text; // caption and separator
        std::vector<std::string> Numbers; // count and limit
    };
    // Runs one whole frame and reads the result back from the tiles drawn, so a count is judged by
    // what appears on screen and not by the panel's fields.
    FShown Shown()
    {
        Frame();
        const auto Drawn = Tiles();
        return {Text(Drawn), Numbers(Drawn)};
    }
};

// One selection and what the panel must show for it. An empty Text together with empty Numbers
// means the frame alone.
struct FKindCase
{
    const char* Name;
    uint8 Kind;
    int32 Key;
    std::u16string Text;
    std::vector<std::string> Numbers;
};
} // namespace

TEST_F(PellHaveNumPanelsTest, ShopCounterShowsTheHeldCountOfEachKind)
{
    // The weapon, shield and accessory keys have no entry in Held, so their 12 and 7 can only come
    // from the totals; only the tool's 5 is a count of the item itself.
    const FKindCase Cases[] = {
        {"weapon", 1, (127 << 16) | 2, u"EQ/", {"12", "100"}},
        {"shield", 2, (127 << 16) | 4, u"EQ/", {"12", "100"}},
        {"accessory", 3, ACCESSORY, u"AC/", {"7", "50"}},
        {"tool", 4, TOOL, u"IT/", {"5", "100"}},
        {"key item: frame only", 8, KEY_ITEM, u"", {}},
        {"no single item: frame only", 5, -1, u"", {}},
    };
    auto* Panel = Make<UPellShopHaveNum>();
    Panel->Open();
    UntilOpen(Panel);
    // Nothing selected yet: the frame alone.
    EXPECT_EQ(Shown().Numbers, std::vector<std::string>{});
    // One panel goes through all cases in order, so the frame-only cases after the tool also prove
    // that its count of 5 is not left on screen.
    for (const FKindCase& C : Cases)
    {
        Panel->SetItem(C.Kind, C.Key);
        const FShown S = Shown();
        EXPECT_EQ(S.Text, C.Text) << C.Name;
        EXPECT_EQ(S.Numbers, C.Numbers) << C.Name;
    }
    // A key of -1 must be turned away before the count is asked for, not merely hidden when
    // drawing.
    EXPECT_EQ(std::count(FShopLogicScript::CountReads.begin(), FShopLogicScript::CountReads.end(), -1), 0);
    EXPECT_FALSE(Warnings.Contains("Invalid Globalkey")) << Warnings.All();
}

TEST_F(PellHaveNumPanelsTest, ShopCounterFollowsAPurchaseAtOnce)
{
    auto* Panel = Make<UPellShopHaveNum>();
    Panel->Open();
    UntilOpen(Panel);
    Panel->SetItem(4, TOOL);
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"5", "100"}));
    // There is no SetItem between the change and the next frame: this panel reads the held count
    // anew when it draws.
    FShopLogicScript::Held[TOOL] = 8;
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"8", "100"}));
    // A total wider than the two digits shows all nines.
    SetTotals(120, 7);
    Panel->SetItem(1, (127 << 16) | 2);
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"99", "100"}));
}

TEST_F(PellHaveNumPanelsTest, CreateCounterOfACategoryWithoutASingleItemDrawsTheFrameOnly)
{
    auto* Panel = Make<UPellCustomizeShopCreateHaveNum>();
    Panel->Open();
    UntilOpen(Panel);
    // Equipment and accessories have totals, so a key of -1 still gives a number there, while
    // tools and key items need a real key. A key item is counted here, though the shop counter
    // shows only the frame for it.
    const FKindCase Cases[] = {
        {"weapons tab", 1, -1, u"EQ/", {"12", "100"}},
        {"accessories tab", 3, -1, u"AC/", {"7", "50"}},
        {"tools tab", 4, -1, u"", {}},
        {"key items tab", 8, -1, u"", {}},
        {"a tool row", 4, TOOL, u"IT/", {"5", "100"}},
        {"a key item row", 8, KEY_ITEM, u"IT/", {"1", "100"}},
    };
    for (const FKindCase& C : Cases)
    {
        // This panel takes the key first and the kind second, the reverse of UPellShopHaveNum.
        // Both are integers, so a swapped call would still compile.
        Panel->SetItem(C.Key, C.Kind);
        const FShown S = Shown();
        EXPECT_EQ(S.Text, C.Text) << C.Name;
        EXPECT_EQ(S.Numbers, C.Numbers) << C.Name;
    }
    EXPECT_EQ(std::count(FShopLogicScript::CountReads.begin(), FShopLogicScript::CountReads.end(), -1), 0);
    EXPECT_FALSE(Warnings.Contains("Invalid Globalkey")) << Warnings.All();
    // The count was worked out at SetItem: a later change shows only after the next one.
    FShopLogicScript::Held[KEY_ITEM] = 4;
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"1", "100"}));
    // The key and kind are the same as in the last case, so SetItem must count again even when the
    // selection has not changed.
    Panel->SetItem(KEY_ITEM, 8);
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"4", "100"}));
}

TEST_F(PellHaveNumPanelsTest, DismantleCounterCountsEquipmentOnlyAndStrengthenAlwaysShowsTheEquipmentLimit)
{
    auto* Dismantle = Make<UPellCustomizeShopDismantleHaveNum>();
    Dismantle->Open();
    UntilOpen(Dismantle);
    Dismantle->SetItem(TOOL, 4);
    EXPECT_EQ(Shown().Numbers, std::vector<std::string>{});
    // Five of the tool are held, yet the kind is refused before any count is read.
    EXPECT_EQ(int32(FShopLogicScript::CountReads.size()), 0);
    SetTotals(30, 7);
    Dismantle->SetItem(-1, 1);
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"30", "100"}));
    Dismantle->SetItem(-1, 3);
    EXPECT_EQ(Shown().Numbers, (std::vector<std::string>{"7", "50"}));
    // Shown() gathers the tiles of the whole frame, so the first panel has to be closed before the
    // next one is measured.
    Dismantle->Close();
    UntilState(Dismantle, PELLWINDOW_CLOSED);

    auto* Strengthen = Make<UPellCustomizeShopStrengthenHaveNum>();
    Strengthen->Open();
    UntilOpen(Strengthen);
    // The count follows the accessory total, 7, but the caption and limit stay those of equipment:
    // 100, not 50.
    Strengthen->SetItem(ACCESSORY, 3);
    const FShown S = Shown();
    EXPECT_EQ(S.Text, u"EQ/");
    EXPECT_EQ(S.Numbers, (std::vector<std::string>{"7", "100"}));
}

TEST_F(PellHaveNumPanelsTest, PanelOutsideTheOpenStatesDrawsNoWidgets)
{
    auto* Panel = Make<UPellShopHaveNum>();
    Panel->Open();
    UntilOpen(Panel);
    Panel->SetItem(4, TOOL);
    for (uint8 State : {PELLWINDOW_UNOPENED, PELLWINDOW_CLOSED, PELLWINDOW_HIDDEN})
    {
        // The state is written directly and Draw called by hand, with earlier tiles taken away
        // first, so that only this one drawing is judged.
        Panel->State = State;
        Tiles();
        Panel->Draw(Canvas.get());
        EXPECT_TRUE(Numbers(Tiles()).empty()) << int32(State);
    }
}
