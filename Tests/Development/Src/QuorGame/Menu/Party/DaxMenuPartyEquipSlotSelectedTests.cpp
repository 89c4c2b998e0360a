// The goods screen's equip-selected panel: from the goods controller's
// state, category, sub-list and cursor it names the entry about to be
// equipped and shows its icon, taking a new entry only in the slot choice
// and only when its item, level or source row differs.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotTestKit.h"

#include "Platform/Engine/MaterialInstance.h"

#include <gtest/gtest.h>

namespace
{
FDaxPartyItemEntry Entry(int32 ItemId, int32 Level, int32 SourceRow, std::u16string_view Name,
                         const TCHAR* Icon)
{
    FDaxPartyItemEntry E;
    E.ItemId = ItemId;
    E.Level = Level;
    E.SourceRow = SourceRow;
    if (!Name.empty())
        E.NameText = FCodes().Text(Name).End();
    E.IconPackage = TEXT("MENU_9100_00_INTER");
    E.IconName = Icon;
    return E;
}
} // namespace

class DaxMenuPartyEquipSelectedTest : public FDaxPartySlotTest
{
protected:
    void SetUp() override
    {
        FDaxPartySlotTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        IconTextures();
        // The goods controller alone, not running: the panel reads its fields.
        const int32 Id = Windows->CreateWindow<UDaxMenuPartyGoodsCtrl>();
        Goods = Windows->FindWindow<UDaxMenuPartyGoodsCtrl>(Id);
        ASSERT_NE(Goods, nullptr);
        Party->GoodsCtrlId = Id;
        // Weapons: one list of three entries; the second differs from the
        // first only by its source row and names no icon; the third has no
        // name.
        Party->ItemLists.clear();
        Party->ItemLists.resize(DAXPARTYITEM_GROUPS);
        Party->ItemLists[0].push_back({Entry(0x7F0000, 3, 0, u"Sword+3", TEXT("tx_icon_item_blade")),
                                       Entry(0x7F0000, 3, 1, u"Sword+3b", TEXT("")),
                                       Entry(0x7F0002, 0, 2, u"", TEXT("tx_icon_item_accessory"))});
        Panel = Create<UDaxMenuPartyGoodsPanelEquipSelected>();
        ASSERT_NE(Panel, nullptr);
        Panel->StartPanel();
        Panel->Show();
        for (int32 I = 0; I < 100 && Panel->GetState() != PELLWINDOW_OPEN; ++I)
            Panel->Tick(0.1f);
        ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPEN);
    }
    void TearDown() override
    {
        if (Party)
            Party->GoodsCtrlId = -1;
        if (Goods)
            Goods->Close();
        FDaxPartySlotTest::TearDown();
    }

    UDaxMenuPartyGoodsCtrl* Goods = nullptr;
    UDaxMenuPartyGoodsPanelEquipSelected* Panel = nullptr;
};

TEST_F(DaxMenuPartyEquipSelectedTest, TheSlotChoiceShowsTheEntryUnderTheGoodsCursor)
{
    EXPECT_EQ(Panel->UIScene, Menu->GetUIScene(DAXPARTYGOODS_SCENE));
    EXPECT_EQ(TextOf(Panel, Panel->NameText), "???");
    struct FCase
    {
        const char* Name;
        uint8 State;
        int32 Cursor;
        std::string Text;
        int32 Icon; // 0 none, 1 blade, 2 accessory
    };
    // In order: each step starts from the one before.
    const FCase Cases[] = {
        {"the first entry", DAXPARTYGOODS_STATE_SLOT, 0, "Sword+3", 1},
        {"outside the slot choice the panel keeps it", DAXPARTYGOODS_STATE_LIST, 2, "Sword+3", 1},
        {"only the source row differs: a new entry, the icon kept", DAXPARTYGOODS_STATE_SLOT, 1, "Sword+3b", 1},
        {"no name: the starting text", DAXPARTYGOODS_STATE_SLOT, 2, "???", 2},
        {"a cursor past the list changes nothing", DAXPARTYGOODS_STATE_SLOT, 7, "???", 2},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Goods->RequestedState = C.State;
        Goods->m_Category = 0;
        Goods->m_SubList = 0;
        Goods->m_Cursor = C.Cursor;
        const std::vector<SlotKit::FTile> Tiles = Draw(Panel);
        EXPECT_EQ(TextOf(Panel, Panel->NameText), C.Text);
        UTexture2D* Expected = C.Icon == 1 ? Blade : C.Icon == 2 ? Accessory : nullptr;
        EXPECT_EQ(Panel->Icon, Expected);
        // The icon widget's material copy is given the icon; it draws after
        // the four layout images.
        ASSERT_FALSE(Panel->MaterialCopies.empty());
        ASSERT_NE(Panel->MaterialCopies[0], nullptr);
        UTexture* Given = nullptr;
        Panel->MaterialCopies[0]->GetTextureParameterValue(FName(TEXT("item_Icon")), Given);
        EXPECT_EQ(Given, Expected);
        const int32 Icon = Find(Tiles, Panel, 377);
        ASSERT_GE(Icon, 0);
        for (int32 Key : {375, 374, 373, 101})
        {
            const int32 Image = Find(Tiles, Panel, Key);
            EXPECT_GE(Image, 0) << Key;
            EXPECT_LT(Image, Icon) << Key;
        }
        EXPECT_TRUE(GlyphsAt(Tiles, Panel->GetWidgetPosition(376), 340.0f, 28.0f));
    }
}

TEST_F(DaxMenuPartyEquipSelectedTest, WithoutTheGoodsControllerNothingIsDrawn)
{
    Goods->RequestedState = DAXPARTYGOODS_STATE_SLOT;
    Party->GoodsCtrlId = -1;
    EXPECT_TRUE(Draw(Panel).empty());
    EXPECT_EQ(Panel->Icon, nullptr);
    EXPECT_EQ(TextOf(Panel, Panel->NameText), "???");
}
