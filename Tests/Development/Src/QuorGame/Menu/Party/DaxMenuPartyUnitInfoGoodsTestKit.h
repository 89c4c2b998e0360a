// The tests of the large unit-info screen's goods and money panels: the goods
// list kit (scenes, digit strip, tiles, numbers and text) with a large
// unit-info controller that only holds its fields (the test sets them; its
// tick does nothing), the item icons of "icon_item" as small textures, a few
// items of the item sheets with their names, and both panels made and
// opened as the controller makes them.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelGoods.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMoney.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsListTestKit.h"

#include <functional>
#include <string>
#include <vector>

// The large controller with the frame's Init alone (its scene 40) and no
// state machine.
class UDaxBigGoodsTestCtrl : public UDaxMenuPartyUnitInfoBigCtrl
{
    DECLARE_CLASS(UDaxBigGoodsTestCtrl, UDaxMenuPartyUnitInfoBigCtrl, CLASS_Transient, QuorGame)
public:
    void Init() override { UDaxMenuPartyScreenCtrl::Init(); }
    void Tick(float) override {}
};

namespace BigGoodsKit
{
inline constexpr const TCHAR* ICON_PACKAGE = TEXT("MENU_9100_00_INTER");
// Icon numbers of "icon_item"; MISSING_ICON is named by no row.
inline constexpr int32 ICON_TOOL = 1, ICON_ORE = 2, ICON_BLADE = 3, MISSING_ICON = 99;
// Rows of the item sheets.
enum : int32
{
    HERB = 0,      // item_dougu, "Herb", tool icon
    SALVE = 1,     // item_dougu, "Salve", an icon no row names
    NAMELESS = 2,  // item_dougu, name row -1, tool icon
    FAR_NAME = 3,  // item_dougu, name row past its sheet, tool icon
    TOOL_ROWS = 4,
};
inline constexpr int32 ORE = 0;   // item_material, "Ore"
inline constexpr int32 BLADE = 0; // equipment_data, "Blade"
inline constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}
// The content's layout: rows 44 apart.
inline constexpr float ROW_PITCH = 44.0f;
// The units: 0 the main character, 2 and 3 others.
inline constexpr int32 MAIN_UNIT = 0;
} // namespace BigGoodsKit

class FDaxBigGoodsTest : public FDaxGoodsListTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxBigGoodsTestCtrl::StaticClass(), UDaxMenuPartyUnitInfoBigPanelGoods::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelMoney::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxGoodsListTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        IconTable();
        ASSERT_FALSE(HasFatalFailure());
        for (const TCHAR* Name : {TEXT("tx_icon_item_dougu"), TEXT("tx_icon_item_material"),
                                  TEXT("tx_icon_item_blade"), TEXT("tx_icon_item_none"),
                                  TEXT("tx_icon_item_money")})
            ItemIcons[Name] = FindObject<UTexture2D>(CreatePackage(ICONS_PACKAGE()), Name)
                                  ? Stub(ICONS_PACKAGE(), Name, 4)
                                  : Texture(ICONS_PACKAGE(), Name);
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                                  {TEXT("unitinfo_goods_none"), FCodes().Text(u"none").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("unitinfo_goods_caption"), FCodes().Text(u"GOODS").Close()}});
        Items();

        Party->UnitInfoBigCtrlId = Windows->CreateWindow<UDaxBigGoodsTestCtrl>();
        Big = Windows->FindWindow<UDaxBigGoodsTestCtrl>(Party->UnitInfoBigCtrlId);
        ASSERT_NE(Big, nullptr);
        ASSERT_NE(Big->GetUIScene(), nullptr);
        Big->m_UnitIndices = {0, 2, 3};
        Big->CurrentState = Big->RequestedState = DAXPARTYBIG_STATE_GOODS;
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 1;
    }
    void TearDown() override
    {
        if (Party)
            Party->UnitInfoBigCtrlId = -1;
        FDaxGoodsListTest::TearDown();
    }
    static const TCHAR* ICONS_PACKAGE() { return BigGoodsKit::ICON_PACKAGE; }

    // The item icons of "icon_item", read by the menu manager made anew.
    void IconTable()
    {
        using namespace BigGoodsKit;
        auto* Icons = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("icon_item")));
        const std::pair<int32, const TCHAR*> Rows[] = {{ICON_TOOL, TEXT("tx_icon_item_dougu")},
                                                       {ICON_ORE, TEXT("tx_icon_item_material")},
                                                       {ICON_BLADE, TEXT("tx_icon_item_blade")}};
        for (int32 R = 0; R < 3; ++R)
        {
            Icons->SetCell(R, 1, FString::Printf(TEXT("%d"), Rows[R].first));
            Icons->SetCell(R, 3, Rows[R].second);
        }
        RestartMenu();
        ASSERT_NE(Menu->Resources.GetMenuTable(EPellMenuTable::IconItem), nullptr);
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
    }
    // Tools, an ore and a blade with their names and icon numbers.
    void Items()
    {
        using namespace BigGoodsKit;
        using FTool = FQuorPlanDataitem_douguSt;
        using FOre = FQuorPlanDataitem_materialSt;
        using FPiece = FQuorPlanDataequipment_dataSt;
        Sheets.SetRows(QuorPlanSheet::item_dougu, int32(sizeof(FTool)), TOOL_ROWS);
        const int16 Names[TOOL_ROWS] = {0, 1, -1, 7};
        const uint16 Icons[TOOL_ROWS] = {ICON_TOOL, MISSING_ICON, ICON_TOOL, ICON_TOOL};
        for (int32 R = 0; R < TOOL_ROWS; ++R)
        {
            Sheets.Poke<int16>(QuorPlanSheet::item_dougu, R, 0, Names[R]);
            Sheets.Poke<uint16>(QuorPlanSheet::item_dougu, R, 6, Icons[R]);
        }
        SheetRows(QuorPlanSheet::word_item_dougu, {{TEXT("herb"), FCodes().Text(u"Herb").Close()},
                                                   {TEXT("salve"), FCodes().Text(u"Salve").Close()}});
        Sheets.SetRows(QuorPlanSheet::item_material, int32(sizeof(FOre)), 1);
        Sheets.Poke<uint16>(QuorPlanSheet::item_material, ORE, 6, ICON_ORE);
        SheetRows(QuorPlanSheet::word_item_material, {{TEXT("ore"), FCodes().Text(u"Ore").Close()}});
        Sheets.SetRows(QuorPlanSheet::equipment_data, int32(sizeof(FPiece)), 1);
        Sheets.Poke<uint16>(QuorPlanSheet::equipment_data, BLADE, 16, ICON_BLADE);
        SheetRows(QuorPlanSheet::word_equipment, {{TEXT("blade"), FCodes().Text(u"Blade").Close()}});
    }

    // The goods list the controller would hold: {key, count}.
    void Goods(const std::vector<std::pair<int32, int32>>& Entries)
    {
        Big->m_GoodsList.clear();
        for (const auto& [Key, Count] : Entries)
            Big->m_GoodsList.push_back({Key, Count});
    }
    // The unit shown: the position of the controller's list.
    static void Show(int32 Position) { UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = Position; }

    // Both panels made, bound and open.
    bool MakePanels()
    {
        GoodsPanel = Make<UDaxMenuPartyUnitInfoBigPanelGoods>();
        MoneyPanel = Make<UDaxMenuPartyUnitInfoBigPanelMoney>();
        return GoodsPanel && MoneyPanel && GoodsPanel->GetState() == PELLWINDOW_OPEN &&
               MoneyPanel->GetState() == PELLWINDOW_OPEN;
    }
    UTexture2D* Icon(const TCHAR* Name) { return ItemIcons[Name]; }
    // The icons drawn by widget 310, top to bottom.
    std::vector<const FTexture*> RowIcons(const std::vector<GoodsListKit::FTile>& Tiles)
    {
        std::vector<const FTexture*> Out;
        const UUIObject* Widget = GoodsPanel->FindChildWidget(310);
        if (!Widget)
            return Out;
        const FVector2D At = GoodsPanel->GetWidgetPosition(310);
        for (const GoodsListKit::FTile& T : Tiles)
            if (std::fabs(T.X - At.X) < 0.5f && std::fabs(T.W - Widget->Size.X) < 0.5f &&
                std::fabs(T.H - Widget->Size.Y) < 0.5f)
                Out.push_back(T.Texture);
        return Out;
    }

    UDaxBigGoodsTestCtrl* Big = nullptr;
    UDaxMenuPartyUnitInfoBigPanelGoods* GoodsPanel = nullptr;
    UDaxMenuPartyUnitInfoBigPanelMoney* MoneyPanel = nullptr;
};
