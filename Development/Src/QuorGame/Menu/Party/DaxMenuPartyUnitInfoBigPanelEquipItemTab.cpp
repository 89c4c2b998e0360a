// The equipment item tabs: icons drawn from the panel's own textures over
// the tab image, the weapon tabs ending at the row's last cell, the
// category's name, and the arrow effects at their widgets.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemTab.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

#include <iterator>

// Shows which item category is chosen for the equipment slot being changed. Init loads the icons
// and makes one name text and two arrow effects; Draw then takes slot and category from the
// controller and rewrites the name only when either has changed. The number of weapon tabs follows
// the party's weapon lists, and the tabs are a single image widget drawn again at different cells
// of a list widget.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelEquipItemTab)

namespace
{
constexpr int32 ROW = 23, ICON = 24, NAME = 27;
// The position here is also the effect's number: Init creates effect E for entry E and Draw places
// it by the same pair.
constexpr int32 EFFECT_WIDGETS[] = {453, 452};
constexpr float DIM = 0.25f;

// Entries 0 to 3 are indexed by weapon category; the null entries 4 and 5 are skipped when
// loading, so their places in ObjectList stay null.
const TCHAR* const IconNames[DAXEQUIPTAB_TEXTURES] = {TEXT("me1x_skilltab_icon01a"),
                                                      TEXT("me1x_skilltab_icon02a"),
                                                      TEXT("me1x_skilltab_icon03a"),
                                                      TEXT("me1x_itemtab_icon03a"),
                                                      nullptr,
                                                      nullptr,
                                                      TEXT("me1x_itemtab_icon04a")};
// Same order as the first four icons, so one category number picks a matching tab and name.
const TCHAR* const WeaponLabels[] = {TEXT("weapon_category_blade"), TEXT("weapon_category_breaker"),
                                     TEXT("weapon_category_pole"), TEXT("item_category_shield")};
} // namespace

const TCHAR* DaxEquipItemTab_IconName(int32 Index)
{
    return Index >= 0 && Index < DAXEQUIPTAB_TEXTURES ? IconNames[Index] : nullptr;
}

const TCHAR* DaxEquipItemTab_CategoryLabel(int32 Slot, int32 Category)
{
    // The category is ignored here: slot 2 with category 3 still gives the accessory label, not
    // the shield's.
    if (Slot > 1)
        return TEXT("item_category_accessary");
    return Category >= 0 && Category < int32(std::size(WeaponLabels)) ? WeaponLabels[Category] : nullptr;
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const FString Package = FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix();
    // Sized before loading so that each texture keeps its own entry number despite the gaps.
    ObjectList.assign(size_t(DAXEQUIPTAB_TEXTURES), nullptr);
    for (int32 I = 0; I < DAXEQUIPTAB_TEXTURES; ++I)
        if (IconNames[I])
            ObjectList[size_t(I)] = LoadTexture2D(Package, IconNames[I]);
    if (Cast<UPellUITextBox>(FindChildWidget(NAME)))
        NameText = CreateWidgetLabelText(NAME, 0, TEXT("item_category_all"));
    for (int32 E = 0; E < int32(std::size(EFFECT_WIDGETS)); ++E)
        CreateWidgetEffect(E, EFFECT_WIDGETS[E]);
}

int32 UDaxMenuPartyUnitInfoBigPanelEquipItemTab::GetNameHandle() const
{
    return NameText >= 0 && size_t(NameText) < OwnedTexts.size() ? OwnedTexts[size_t(NameText)].Handle : -1;
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemTab::Draw(FCanvas* Canvas)
{
    // Comes before the early returns, so the arrows also vanish when the panel is inactive or has
    // no controller.
    HideWidgetEffects();
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Ctrl || !Party)
        return;
    if (Ctrl->m_EquipSlot != m_CachedSlot || Ctrl->m_ItemCategory != m_CachedCategory)
    {
        m_CachedSlot = Ctrl->m_EquipSlot;
        m_CachedCategory = Ctrl->m_ItemCategory;
        const TCHAR* Label = DaxEquipItemTab_CategoryLabel(m_CachedSlot, m_CachedCategory);
        if (Label && GetNameHandle() > 0)
            PellMessageManager::Get().SetTextString(GetNameHandle(), DaxPartyPanel_LabelText(0, Label));
    }

    auto* Row = Cast<UPellUIList>(FindChildWidget(ROW));
    const auto Icon = [this](int32 I)
    { return I >= 0 && size_t(I) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(I)]) : nullptr; };
    if (Row)
    {
        const int32 Columns = Row->m_ColumnCount;
        const FName IconName = FindChildWidget(ICON) ? FindChildWidget(ICON)->GetFName() : FName();
        // Cell 0 is the reference: a tab is shifted by its cell's distance from it, so column 0
        // means no shift.
        const FVector2D Origin = Row->GetCellOffsetByName(IconName, 0, 0);
        const auto DrawTab = [&](int32 Column, UTexture2D* Texture, float Bright)
        {
            const FVector2D At = Row->GetCellOffsetByName(IconName, Column, 0);
            DrawImageWidgetWithTexture(Canvas, ICON, Texture, At.X - Origin.X, At.Y - Origin.Y,
                                       FLinearColor(Bright, Bright, Bright, 1.0f));
        };
        if (m_CachedSlot == 0 || m_CachedSlot == 1)
        {
            const TArray<FDaxPartyItemGroup>& Lists = Party->GetItemLists();
            const int32 Count = Lists.empty() ? 0 : int32(Lists[DAXPARTYITEM_GROUP_WEAPONS].size());
            // Aligns the tabs to the right: with 6 columns and 4 categories, category 0 lands in
            // column 2 and category 3 in column 5, the last one.
            for (int32 I = 0; I < Count; ++I)
                DrawTab(I + (Columns - Count), Icon(I), I == m_CachedCategory ? 1.0f : DIM);
            // The effects were hidden at the top of this draw, so they must be placed again on
            // every draw that shows them.
            if (!(Ctrl->m_Flags & DAXPARTYBIG_SORT_OPEN))
                for (int32 E = 0; E < int32(std::size(EFFECT_WIDGETS)); ++E)
                    PlaceWidgetEffect(E, EFFECT_WIDGETS[E]);
        }
        else
            DrawTab(Columns - 1, Icon(DAXEQUIPTAB_ACCESSORY), 1.0f);
    }
    DrawWidgetText(Canvas, GetNameHandle() > 0 ? NameText : -1);
}
