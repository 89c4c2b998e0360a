// The goods category menu, drawn from the goods controller's cursor, state
// and the party menu's item counts every frame.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelMainMenu.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/UIScene.h"

#include <iterator>

// Draws the category menu afresh each frame from two sources: the goods controller gives the
// selected category and state, the party menu gives the item counts. One category number indexes
// GRows, OwnedTexts and the counts alike, so Init keeps a text entry even for a category whose
// text can't be made. Drawing runs from back to front: frame, highlight, then names.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelMainMenu)

namespace
{
const FDaxGoodsMenuRow GRows[DAXPARTYGOODS_CATEGORIES] = {
    {TEXT("cmd_weapons_and_shields"), 38, 67}, {TEXT("item_category_accessary"), 37, 64},
    {TEXT("item_category_dougu"), 36, 61},     {TEXT("item_category_material"), 72, 58},
    {TEXT("item_category_monster"), 71, 55},   {TEXT("item_category_daiji"), 69, 49},
};
// The frame, in drawing order.
constexpr int32 GFrame[] = {45, 44, 43, 47, 46};
const FLinearColor GEmpty(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

const FDaxGoodsMenuRow* DaxPartyGoodsMenu_Row(int32 Category)
{
    return Category >= 0 && Category < int32(std::size(GRows)) ? &GRows[Category] : nullptr;
}

void UDaxMenuPartyGoodsPanelMainMenu::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    for (const FDaxGoodsMenuRow& Row : GRows)
    {
        // The index comes from the row's address, so the loop has to bind Row by reference; a copy
        // would not lie inside GRows.
        const size_t Entry = size_t(&Row - GRows);
        if (!Cast<UPellUITextBox>(FindChildWidget(Row.TextKey)) ||
            CreateWidgetLabelText(Row.TextKey, 0, Row.Label) != int32(Entry))
        {
            // The entries stay the categories' own.
            OwnedTexts.resize(Entry + 1);
            // If category 2 has no text box, two entries exist, the resize makes three and entry 2
            // gets handle -1. Category 3 then still lands at index 3, and DrawWidgets skips entry
            // 2.
            OwnedTexts[Entry] = FOwnedText{-1, 0, 0};
        }
    }
}

void UDaxMenuPartyGoodsPanelMainMenu::DrawWidgets(FCanvas* Canvas)
{
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Ctrl || !Party)
        return;
    for (int32 Key : GFrame)
        DrawImageWidget(Canvas, Key);
    const TArray<int32>& Counts = Party->GetItemCounts();
    for (int32 I = 0; I < DAXPARTYGOODS_CATEGORIES; ++I)
    {
        if (I == Ctrl->m_Category)
            DrawImageWidget(Canvas, GRows[I].HighlightKey);
        if (size_t(I) >= OwnedTexts.size() || OwnedTexts[size_t(I)].Handle < 1)
            continue;
        // A category beyond the end of the counts is drawn as empty, which covers the cleared
        // lists before a rebuild.
        const bool bEmpty = size_t(I) >= Counts.size() || Counts[size_t(I)] < 1;
        DrawWidgetText(Canvas, I, 0.0f, 0.0f, bEmpty ? GEmpty : GWhite);
    }

    const FDaxGoodsMenuRow* Selected = DaxPartyGoodsMenu_Row(Ctrl->m_Category);
    if (GetState() != PELLWINDOW_OPEN || Ctrl->CurrentState != DAXPARTYGOODS_STATE_CATEGORY || !Selected)
        return;
    const UUIObject* Highlight = PellUI_FindChildWidget(Ctrl->GetUIScene(), Selected->HighlightKey);
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Highlight || !Info)
        return;
    const FVector2D At = GetWidgetPosition(Selected->HighlightKey);
    // Half the highlight's height puts the cursor at the row's vertical middle: a top at 100 and a
    // height of 30 give 115.
    Info->ShowCursorAt(At.X, At.Y + Highlight->Size.Y * 0.5f);
}
