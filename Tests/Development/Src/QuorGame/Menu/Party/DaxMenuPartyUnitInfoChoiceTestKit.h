// The tests of the large unit-info screen's item choice: the party kit with
// the party scenes of the content, the large controller opened by the
// manager and put into its item-choice state with its own three
// item-choice panels open, item lists set by the test, the
// words the panels show, tab and item icons as small textures and the
// shared cursor's requests recorded.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipKeySignal2.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ChoiceKit
{
inline constexpr const TCHAR* ICONS = TEXT("MENU_9100_00_INTER");
inline constexpr uint32 BOTH_SLOTS = DAXPARTYITEM_EQUIP_FIRST | DAXPARTYITEM_EQUIP_SECOND;
// One entry of a test's item list: name, icon texture (empty: none) and
// flags.
struct FItem
{
    std::u16string Name;
    const TCHAR* Icon = TEXT("");
    uint32 Flags = BOTH_SLOTS;
};
using FCategory = std::vector<FItem>;
} // namespace ChoiceKit

class FDaxPartyChoiceTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyUnitInfoBigPanelEquipItemList::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelEquipItemTab::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2::StaticClass(),
                          UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        for (int32 I = 0; I < DAXEQUIPTAB_TEXTURES; ++I)
            if (const TCHAR* Name = DaxEquipItemTab_IconName(I))
                TabIcons[size_t(I)] =
                    Texture(FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix(), Name);
        for (const TCHAR* Name : {TEXT("tx_icon_item_blade"), TEXT("tx_icon_item_breaker"),
                                  TEXT("tx_icon_item_shield"), TEXT("tx_icon_item_accessory")})
            ItemIcons[std::u16string(Name)] = Texture(ChoiceKit::ICONS, Name);
        Words();
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
        FDaxPartyTest::TearDown();
    }

    // The words the panels show (each sheet set whole).
    void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                                  {TEXT("eqitem_list_none"), FCodes().Text(u"none").Close()},
                                                  {TEXT("eqitem_take_off"), FCodes().Text(u"off").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("weapon_category_blade"), FCodes().Text(u"blade").Close()},
                   {TEXT("weapon_category_breaker"), FCodes().Text(u"breaker").Close()},
                   {TEXT("weapon_category_pole"), FCodes().Text(u"pole").Close()},
                   {TEXT("item_category_shield"), FCodes().Text(u"shield").Close()},
                   {TEXT("item_category_accessary"), FCodes().Text(u"acc").Close()},
                   {TEXT("item_category_all"), FCodes().Text(u"all").Close()},
                   {TEXT("ks_sort_item"), FCodes().Text(u"sort").Close()}});
    }

    // A 4 x 4 texture of the package, kept.
    UTexture2D* Texture(const FString& Package, const TCHAR* Name)
    {
        auto* Made =
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
        Made->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Made->UpdateResource();
        Made->AddToRoot();
        KeptObjects.push_back(Made);
        return Made;
    }

    // The manager's item lists: the four weapon categories and the
    // accessories as given, the other groups empty; the version raised.
    void SetLists(const std::vector<ChoiceKit::FCategory>& Weapons, const ChoiceKit::FCategory& Accessories)
    {
        const auto Make = [](const ChoiceKit::FCategory& Items)
        {
            FDaxPartyItemList List;
            for (const ChoiceKit::FItem& Item : Items)
            {
                FDaxPartyItemEntry Entry;
                Entry.ItemId = int32(List.size());
                Entry.NameText = Item.Name.empty() ? FPellCodes() : FCodes().Text(Item.Name).Close();
                Entry.IconPackage = ChoiceKit::ICONS;
                Entry.IconName = Item.Icon;
                Entry.Flags = Item.Flags;
                List.push_back(Entry);
            }
            return List;
        };
        FDaxPartyItemGroup WeaponGroup;
        for (size_t C = 0; C < 4; ++C)
            WeaponGroup.push_back(Make(C < Weapons.size() ? Weapons[C] : ChoiceKit::FCategory{}));
        Party->ItemLists = {WeaponGroup, {Make(Accessories)}, {{}}, {{}}, {{}}, {{}}};
        ++Party->ItemListVersion;
    }

    // The large controller opened by the manager and put into its
    // item-choice state, and its three item-choice panels open; false when
    // any is missing.
    bool OpenChoice()
    {
        Party->SetUnitInfoBigOpen(1);
        Big = Party->GetUnitInfoBigCtrl();
        if (!Big)
            return false;
        Big->SetRequestedState(DAXPARTYBIG_STATE_ITEM_CHOICE);
        List =
            Big->FindBigPanel<UDaxMenuPartyUnitInfoBigPanelEquipItemList>(DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST);
        Tab = Big->FindBigPanel<UDaxMenuPartyUnitInfoBigPanelEquipItemTab>(DAXPARTYBIG_PANEL_EQUIP_ITEM_TAB);
        Signal = Big->FindBigPanel<UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2>(
            DAXPARTYBIG_PANEL_EQUIP_KEY_SIGNAL2);
        if (!List || !Tab || !Signal)
            return false;
        for (int32 I = 0; I < 200 && !(IsOpen(List) && IsOpen(Tab) && IsOpen(Signal)); ++I)
            Frame();
        return Big->CurrentState == DAXPARTYBIG_STATE_ITEM_CHOICE && IsOpen(List) && IsOpen(Tab) &&
               IsOpen(Signal);
    }
    static bool IsOpen(const UPellWindow* W) { return W->GetState() == PELLWINDOW_OPEN; }
    // A panel made alone, outside the controller.
    template <class T> T* MakePanel()
    {
        const int32 Id = Windows->CreateWindow(T::StaticClass());
        T* Panel = Windows->FindWindow<T>(Id);
        if (Panel)
            Panel->BindAnimations();
        return Panel;
    }
    void Choose(int32 Slot, int32 Category, int32 Cursor, uint32 Flags = 0)
    {
        Big->m_EquipSlot = Slot;
        Big->m_ItemCategory = Category;
        Big->m_ItemCursor = Cursor;
        Big->m_Flags = Flags;
    }

    // The red of each character drawn (the last one of that character).
    static std::map<char16_t, float> Reds(const std::vector<FDrawnGlyph>& Tiles)
    {
        std::map<char16_t, float> Out;
        for (const FDrawnGlyph& Tile : Tiles)
            if (Tile.Char >= u'0' && Tile.Char <= u'z')
                Out[Tile.Char] = Tile.Color.R;
        return Out;
    }
    // The tiles of a drawing that stand at widget Key's place with its size.
    std::vector<FDrawnGlyph> TilesAt(const std::vector<FDrawnGlyph>& Tiles, UDaxMenuPartyPanel* Panel,
                                     int32 Key, float OffsetY = 0.0f)
    {
        std::vector<FDrawnGlyph> Out;
        const UUIObject* Widget = Panel->FindChildWidget(Key);
        if (!Widget)
            return Out;
        const FVector2D At = Panel->GetWidgetPosition(Key);
        for (const FDrawnGlyph& Tile : Tiles)
            if (std::fabs(Tile.X - At.X) < 0.5f && std::fabs(Tile.Y - (At.Y + OffsetY)) < 0.5f &&
                std::fabs(Tile.W - Widget->Size.X) < 0.5f && std::fabs(Tile.H - Widget->Size.Y) < 0.5f)
                Out.push_back(Tile);
        return Out;
    }

    UDaxMenuPartyUnitInfoBigCtrl* Big = nullptr;
    UDaxMenuPartyUnitInfoBigPanelEquipItemList* List = nullptr;
    UDaxMenuPartyUnitInfoBigPanelEquipItemTab* Tab = nullptr;
    UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2* Signal = nullptr;
    std::array<UTexture2D*, DAXEQUIPTAB_TEXTURES> TabIcons{};
    std::map<std::u16string, UTexture2D*> ItemIcons;
    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
    std::vector<UObject*> KeptObjects;
};
