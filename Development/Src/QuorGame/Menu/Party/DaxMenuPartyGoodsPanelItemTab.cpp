// The goods tab panel: icons from the panel's own texture table over the
// tab image, moved into the last cells of the row, the caption of the
// current category and sub-list, and the two arrows.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemTab.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

#include <iterator>

// Draws the tab icons, caption and arrows for the category and sub-list held by the goods
// controller. Init loads the icons into ObjectList at the entry numbers of a fixed table and makes
// the caption and two arrow effects. Each Draw hides the effects, updates the caption if the pair
// changed, draws the icons and then places the arrows again if switching is possible. Icon
// entries, captions and arrow positions come from separate tables that have to agree on the order
// of the sub-lists.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelItemTab)

namespace
{
constexpr int32 ROW = 23, ICON = 24, CAPTION = 27;
constexpr int32 ARROW_FIRST = 314, ARROW_LAST = 313;
constexpr float DIM = 0.25f;

struct FIconEntry
{
    int32 Entry;
    const TCHAR* Name;
};
// The table is sparse: entries not listed, such as 4, 5 and 14 to 16, stay null. Each entry number
// must be below DAXGOODSTAB_TEXTURES, since Init uses it as an index without a check; the highest
// here is 32.
const FIconEntry GIcons[] = {
    {0, TEXT("me1x_skilltab_icon01a")}, {1, TEXT("me1x_skilltab_icon02a")},
    {2, TEXT("me1x_skilltab_icon03a")}, {3, TEXT("me1x_itemtab_icon03a")},
    {6, TEXT("me1x_itemtab_icon01a")},  {7, TEXT("me1x_itemtab_icon52a")},
    {8, TEXT("me1x_itemtab_icon53a")},  {9, TEXT("me1x_itemtab_icon54a")},
    {10, TEXT("me1x_itemtab_icon55a")}, {11, TEXT("me1x_itemtab_icon56a")},
    {12, TEXT("me1x_itemtab_icon58a")}, {13, TEXT("me1x_itemtab_icon57a")},
    {17, TEXT("me1x_itemtab_icon01a")}, {18, TEXT("me1x_itemtab_icon62a")},
    {19, TEXT("me1x_itemtab_icon63a")}, {20, TEXT("me1x_itemtab_icon64a")},
    {21, TEXT("me1x_itemtab_icon65a")}, {22, TEXT("me1x_itemtab_icon66a")},
    {23, TEXT("me1x_itemtab_icon67a")}, {28, TEXT("me1x_itemtab_icon04a")},
    {31, TEXT("me1x_itemtab_icon07a")}, {32, TEXT("me1x_itemtab_icon10a")},
};

// The categories with sub-lists: their first texture entry and icon count.
struct FSplitCategory
{
    int32 Category;
    int32 FirstEntry;
    int32 Icons;
    int32 ArrowCells; // icon widths the first arrow moves right
};
// In each row Icons and ArrowCells add up to 8: 4 + 4, 8 + 0 and 7 + 1. With right-aligned icons
// in eight cells, ArrowCells is the number of free cells on the left, which puts the first arrow
// beside the first icon.
const FSplitCategory GSplit[] = {
    {DAXPARTYITEM_GROUP_WEAPONS, 0, 4, 4},
    {DAXPARTYITEM_GROUP_TOOLS, 6, 8, 0},
    {DAXPARTYITEM_GROUP_MATERIALS, 17, 7, 1},
};

// Null means a category with a single icon; Draw also uses this to leave out the arrows.
const FSplitCategory* FindSplit(int32 Category)
{
    for (const FSplitCategory& Split : GSplit)
        if (Split.Category == Category)
            return &Split;
    return nullptr;
}

// The order of each caption table is the order of the sub-lists, and its length matches the icon
// count of the category in GSplit.
const TCHAR* const GWeaponCaptions[] = {TEXT("weapon_category_blade"), TEXT("weapon_category_breaker"),
                                        TEXT("weapon_category_pole"), TEXT("item_category_shield")};
const TCHAR* const GToolCaptions[] = {
    TEXT("item_category_all"),           TEXT("item_category_dougu_yakusou"), TEXT("item_category_dougu_potion"),
    TEXT("item_category_dougu_rotion"),  TEXT("item_category_dougu_bomb"),    TEXT("item_category_dougu_scroll"),
    TEXT("item_category_dougu_special"), TEXT("item_category_etc")};
const TCHAR* const GMaterialCaptions[] = {
    TEXT("item_category_all"),               TEXT("item_category_material_kobutu"),
    TEXT("item_category_material_syokubutu"), TEXT("item_category_material_kikinzoku"),
    TEXT("item_category_material_tennen"),   TEXT("item_category_material_doubutu"),
    TEXT("item_category_etc")};

// N is deduced from the array, so the bounds check follows a table that grows. An index outside it
// gives null, which leaves the caption unchanged.
template <size_t N> const TCHAR* Pick(const TCHAR* const (&Labels)[N], int32 SubList)
{
    return SubList >= 0 && size_t(SubList) < N ? Labels[SubList] : nullptr;
}
} // namespace

const TCHAR* DaxGoodsTab_IconName(int32 Entry)
{
    for (const FIconEntry& Icon : GIcons)
        if (Icon.Entry == Entry)
            return Icon.Name;
    return nullptr;
}

// Tools start at entry 6 with 8 icons, so sub-list 3 gives 9 and sub-list 8 gives -1. Draw accepts
// -1 and falls back to the tab's own image.
int32 DaxGoodsTab_IconEntry(int32 Category, int32 SubList)
{
    if (const FSplitCategory* Split = FindSplit(Category))
        return SubList >= 0 && SubList < Split->Icons ? Split->FirstEntry + SubList : -1;
    return Category == DAXPARTYITEM_GROUP_ACCESSORIES ? 28 : Category == DAXPARTYITEM_GROUP_MONSTER ? 31 : 32;
}

const TCHAR* DaxGoodsTab_CaptionLabel(int32 Category, int32 SubList)
{
    switch (Category)
    {
    case DAXPARTYITEM_GROUP_WEAPONS:
        return Pick(GWeaponCaptions, SubList);
    case DAXPARTYITEM_GROUP_ACCESSORIES:
        return TEXT("item_category_accessary");
    case DAXPARTYITEM_GROUP_TOOLS:
        return Pick(GToolCaptions, SubList);
    case DAXPARTYITEM_GROUP_MATERIALS:
        return Pick(GMaterialCaptions, SubList);
    case DAXPARTYITEM_GROUP_MONSTER:
        return TEXT("item_category_monster");
    default:
        return TEXT("item_category_daiji");
    }
}

void UDaxMenuPartyGoodsPanelItemTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const FString Package = FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix();
    // Grows the table before the loop writes into it by index, and never shrinks one that is
    // already larger.
    if (ObjectList.size() < size_t(DAXGOODSTAB_TEXTURES))
        ObjectList.resize(size_t(DAXGOODSTAB_TEXTURES), nullptr);
    for (const FIconEntry& Icon : GIcons)
        ObjectList[size_t(Icon.Entry)] = LoadTexture2D(Package, Icon.Name);
    if (Cast<UPellUITextBox>(FindChildWidget(CAPTION)))
        CaptionText = CreateWidgetLabelText(CAPTION, 0, TEXT("item_category_all"));
    CreateWidgetEffect(0, ARROW_FIRST);
    CreateWidgetEffect(1, ARROW_LAST);
}

void UDaxMenuPartyGoodsPanelItemTab::Draw(FCanvas* Canvas)
{
    // Comes before the early returns, so the arrows vanish as soon as the panel is inactive or has
    // no controller; otherwise effects placed in an earlier frame would stay.
    HideWidgetEffects();
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Ctrl || !Party)
        return;

    // The remembered pair is updated even if no label is found, and the rest of Draw reads it in
    // place of the controller's values.
    if (Ctrl->m_Category != LastCategory || Ctrl->m_SubList != LastSubList)
    {
        LastCategory = Ctrl->m_Category;
        LastSubList = Ctrl->m_SubList;
        const TCHAR* Label = DaxGoodsTab_CaptionLabel(LastCategory, LastSubList);
        if (Label && CaptionText >= 0 && OwnedTexts[size_t(CaptionText)].Handle >= 1)
            PellMessageManager::Get().SetTextString(OwnedTexts[size_t(CaptionText)].Handle,
                                                    DaxPartyPanel_LabelText(0, Label));
    }

    // The controller's panel offset is added to icons, arrows and caption alike, so they move
    // together.
    const float OX = Ctrl->m_PanelOffset[0], OY = Ctrl->m_PanelOffset[1];
    auto* Row = Cast<UPellUIList>(FindChildWidget(ROW));
    const int32 N = Row ? Row->m_ColumnCount : 1;
    // Gives the distance of a column from column 0, since the icon image already stands in the
    // first cell. Without the list widget the shift is zero and N counts as 1.
    const auto CellShift = [Row](int32 Column)
    {
        if (!Row)
            return FVector2D(0.0f, 0.0f);
        const FVector2D At = Row->GetCellPosition(ICON, Column, 0);
        const FVector2D Origin = Row->GetCellPosition(ICON, 0, 0);
        return FVector2D(At.X - Origin.X, At.Y - Origin.Y);
    };
    // An entry past the table or left empty draws the tab's own image.
    const auto Icon = [this](int32 Entry)
    {
        return Entry >= 0 && size_t(Entry) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(Entry)])
                                                               : nullptr;
    };

    const FSplitCategory* Split = FindSplit(LastCategory);
    if (Split)
    {
        const TArray<FDaxPartyItemGroup>& Lists = Party->GetItemLists();
        // The number of icons comes from the party's lists, not from GSplit; a category that the
        // lists do not reach yields 0 and draws none.
        const int32 S = size_t(LastCategory) < Lists.size() ? int32(Lists[size_t(LastCategory)].size()) : 0;
        for (int32 I = 0; I < S; ++I)
        {
            // Right-aligns the icons: with N = 8 and S = 4 sub-list 0 goes to cell 4 and sub-list
            // 3 to cell 7. With N = 6 and S = 8 the first two get -2 and -1 and are skipped.
            const int32 Cell = I + N - S;
            if (Cell < 0)
                continue; // more sub-lists than cells: the first ones have no cell
            const FVector2D Shift = CellShift(Cell);
            // Only the colour is darkened; alpha stays 1, so the other tabs remain opaque.
            const float Dim = I == LastSubList ? 1.0f : DIM;
            DrawImageWidgetWithTexture(Canvas, ICON, Icon(DaxGoodsTab_IconEntry(LastCategory, I)), Shift.X + OX,
                                       Shift.Y + OY, FLinearColor(Dim, Dim, Dim, 1.0f));
        }
    }
    else
    {
        // The single icon takes the last cell, in line with the right-aligned rows of the split
        // categories.
        const FVector2D Shift = CellShift(N - 1);
        DrawImageWidgetWithTexture(Canvas, ICON, Icon(DaxGoodsTab_IconEntry(LastCategory, 0)), Shift.X + OX,
                                   Shift.Y + OY);
    }

    // The arrows while the category or the sub-list can be switched (not
    // while the window is still invisible).
    const bool bSwitching = Ctrl->CurrentState == DAXPARTYGOODS_STATE_CATEGORY ||
                            (Ctrl->CurrentState == DAXPARTYGOODS_STATE_LIST &&
                             !(Ctrl->m_Flags & DAXPARTYGOODS_SORT_OPEN));
    if (Split && bSwitching && Color.A > 0.0f)
    {
        const UUIObject* Image = FindChildWidget(ICON);
        const float W = Image ? Image->Size.X : 0.0f;
        // The first arrow moves right by whole icon widths: weapons with an icon 32 wide shift it
        // by 4 * 32 = 128, tools by 0. The last arrow needs no shift because the icons always end
        // in the last cell.
        PlaceWidgetEffect(0, ARROW_FIRST, OX + float(Split->ArrowCells) * W, OY);
        PlaceWidgetEffect(1, ARROW_LAST, OX, OY);
    }
    DrawWidgetText(Canvas, CaptionText, OX, OY);
}
