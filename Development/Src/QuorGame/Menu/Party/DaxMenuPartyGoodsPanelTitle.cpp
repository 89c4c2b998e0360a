// The goods screen's title, and the steps the screen titles share.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <iterator>

// Picks the goods title from the controller's state and category and draws it over the frame
// images. The DaxPartyTitle functions work on a panel passed to them and keep its title in
// OwnedTexts entry 0. DaxPartyTitle_Init has to come first, because the later steps change or draw
// that text and do nothing to it when it is absent.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelTitle)

namespace
{
constexpr int32 GLabelKind = PELLUI_LABEL_MenuCommand;
const TCHAR* const GCategoryLabels[] = {
    TEXT("cmd_weapons_and_shields"), TEXT("item_category_accessary"), TEXT("item_category_dougu"),
    TEXT("item_category_material"),  TEXT("item_category_monster"),   TEXT("item_category_daiji"),
};
} // namespace

const TCHAR* DaxPartyGoodsTitle_Label(int32 State, int32 Category)
{
    // State 2 with category 1 gives "item_category_accessary"; state 2 with category 6 falls back
    // to "party_inventory".
    if (State == 1 || State == 2)
        return Category >= 0 && Category < int32(std::size(GCategoryLabels)) ? GCategoryLabels[Category]
                                                                              : TEXT("party_inventory");
    if (State == 3 || State == 4)
        return TEXT("cmd_change_equip");
    return TEXT("party_inventory");
}

void DaxPartyTitle_Init(UDaxMenuPartyPanel& Panel, const TCHAR* Label)
{
    // Layer and pass are set before the text box is looked for, so a title without its box still
    // draws its images in the right place.
    Panel.SetLayer(DAXPARTYTITLE_LAYER);
    Panel.SetOverlayPass(true);
    if (!Cast<UPellUITextBox>(Panel.FindChildWidget(DAXPARTYTITLE_TEXT_KEY)))
        return;
    Panel.CreateWidgetLabelText(DAXPARTYTITLE_TEXT_KEY, GLabelKind, Label);
}

void DaxPartyTitle_SetLabel(UDaxMenuPartyPanel& Panel, const TCHAR* Label)
{
    if (Panel.OwnedTexts.empty() || Panel.OwnedTexts[0].Handle < 1)
        return;
    // The label is looked up again on each call and written into the existing handle, so no second
    // text is made.
    PellMessageManager::Get().SetTextString(Panel.OwnedTexts[0].Handle, DaxPartyPanel_LabelText(GLabelKind, Label));
}

void DaxPartyTitle_Draw(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, const int32 (&Images)[4])
{
    for (int32 Key : Images)
        Panel.DrawImageWidget(Canvas, Key);
    if (!Panel.OwnedTexts.empty() && Panel.OwnedTexts[0].Handle >= 1)
        Panel.DrawWidgetText(Canvas, 0);
}

void UDaxMenuPartyGoodsPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxPartyTitle_Init(*this, TEXT("party_inventory"));
}

void UDaxMenuPartyGoodsPanelTitle::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    // Without a goods controller the title keeps the label it had last, at first the one from
    // Init.
    if (const auto* Goods = FindControllerAs<UDaxMenuPartyGoodsCtrl>())
        DaxPartyTitle_SetLabel(*this, DaxPartyGoodsTitle_Label(Goods->CurrentState, Goods->m_Category));
    static const int32 Images[4] = {4, 3, 2, 6};
    DaxPartyTitle_Draw(*this, Canvas, Images);
}
