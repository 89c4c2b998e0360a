// The quest tab panel: icons drawn from the panel's own textures over the
// tab image, moved into the last cells of the tab row, and the caption of
// the current category.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelQuestTab.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

// Init loads one texture per category into ObjectList, and Draw paints them all through a single
// image widget by shifting it from cell to cell. LastCategory ties the parts together: a change of
// it renews the caption, and the icon that matches it stays bright. The tabs and the current
// category are read from the controller in each active Draw, so the panel keeps no tab list of its
// own.
IMPLEMENT_CLASS(UDaxMenuPartyQuestPanelQuestTab)

namespace
{
constexpr int32 ROW = 23, ICON = 24, CAPTION = 27;
constexpr int32 FIRST_ARROW = 314, LAST_ARROW = 313;
// Darkening of a tab that is not the current one.
constexpr float DIM = 0.25f;

// Indexed by category. The numbers in the names do not follow the category numbers, so a new
// category needs its name at its own position.
const TCHAR* const Icons[DAXQUEST_CATEGORY_COUNT] = {TEXT("me1x_questtab_icon06a"), TEXT("me1x_questtab_icon01a"),
                                                     TEXT("me1x_questtab_icon02a"), TEXT("me1x_questtab_icon03a"),
                                                     TEXT("me1x_questtab_icon05a")};
} // namespace

const TCHAR* DaxQuestTab_IconName(int32 Category)
{
    return Category >= 0 && Category < DAXQUEST_CATEGORY_COUNT ? Icons[Category] : nullptr;
}

void UDaxMenuPartyQuestPanelQuestTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const FString Package = FString(TEXT("MENU_9100_02")) + Pell_CurrentLanguageSuffix();
    // The list is only ever enlarged, so that slots 0 to 4 exist before the icons are stored.
    if (ObjectList.size() < size_t(DAXQUEST_CATEGORY_COUNT))
        ObjectList.resize(size_t(DAXQUEST_CATEGORY_COUNT), nullptr);
    for (int32 C = 0; C < DAXQUEST_CATEGORY_COUNT; ++C)
        ObjectList[size_t(C)] = LoadTexture2D(Package, Icons[C]);
    // Without a text box CaptionText keeps its -1, which Draw tests before it uses the entry.
    if (Cast<UPellUITextBox>(FindChildWidget(CAPTION)))
        CaptionText = CreateWidgetLabelText(CAPTION, 0, DaxQuest_CategoryCaption(DAXQUEST_CATEGORY_ALL));
    CreateWidgetEffect(0, FIRST_ARROW);
    CreateWidgetEffect(1, LAST_ARROW);
    // Matches the caption just made, so the first Draw on this category has no text to set.
    LastCategory = DAXQUEST_CATEGORY_ALL;
}

void UDaxMenuPartyQuestPanelQuestTab::Draw(FCanvas* Canvas)
{
    HideWidgetEffects();
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyQuestCtrl>();
    if (!Ctrl)
        return;
    // List 0 holds every quest, so when it is empty there is nothing in any tab. The outer list is
    // tested first because the log may have no lists at all.
    const bool bAny = !Ctrl->Log.Lists.empty() && !Ctrl->Log.Lists[DAXQUEST_CATEGORY_ALL].empty();
    // Without a tab the row stands as for no quest at all.
    const int32 Category = bAny ? Ctrl->GetShownTab() : DAXQUEST_CATEGORY_ALL;
    if (Category != LastCategory)
    {
        LastCategory = Category;
        if (bAny && DaxQuest_CategoryCaption(Category) && CaptionText >= 0 &&
            OwnedTexts[size_t(CaptionText)].Handle > 0)
            PellMessageManager::Get().SetTextString(
                OwnedTexts[size_t(CaptionText)].Handle,
                DaxPartyPanel_LabelText(0, DaxQuest_CategoryCaption(Category)));
    }

    auto* Row = Cast<UPellUIList>(FindChildWidget(ROW));
    const int32 N = Row ? Row->m_ColumnCount : 1;
    // Gives the distance of a column from column 0, the amount by which the icon widget has to
    // move from its own place. Without the row widget nothing moves.
    const auto CellShift = [Row](int32 Column)
    {
        if (!Row)
            return FVector2D(0.0f, 0.0f);
        const FVector2D At = Row->GetCellPosition(ICON, Column, 0);
        const FVector2D Origin = Row->GetCellPosition(ICON, 0, 0);
        return FVector2D(At.X - Origin.X, At.Y - Origin.Y);
    };
    // Category -1, the controller's answer without a tab, gives null here instead of an index
    // outside the list.
    const auto Icon = [this](int32 C)
    {
        return C >= 0 && size_t(C) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(C)]) : nullptr;
    };
    const int32 Tabs = Ctrl->GetTabCount();
    if (!bAny || Ctrl->IsSingleCategory() || Tabs <= 0)
    {
        // A lone icon goes into the last cell, where the last of several tabs would stand too.
        const FVector2D Shift = CellShift(N - 1);
        DrawImageWidgetWithTexture(Canvas, ICON, Icon(bAny ? LastCategory : DAXQUEST_CATEGORY_ALL), Shift.X,
                                   Shift.Y);
    }
    else
    {
        for (int32 K = 0; K < Tabs; ++K)
        {
            const int32 C = Ctrl->Log.Tabs[size_t(K)];
            // Right-aligns the tabs: with 6 columns and 4 tabs, tabs 0 to 3 take columns 2 to 5.
            const FVector2D Shift = CellShift(N - Tabs + K);
            // Only the colour is scaled; alpha stays 1, so the other tabs turn darker and not
            // transparent.
            const float Dim = C == LastCategory ? 1.0f : DIM;
            DrawImageWidgetWithTexture(Canvas, ICON, Icon(C), Shift.X, Shift.Y, FLinearColor(Dim, Dim, Dim, 1.0f));
        }
    }
    DrawWidgetText(Canvas, CaptionText);

    if (Tabs <= 1)
        return;
    // The first arrow moves with the first tab, to column 2 in the case of 4 tabs in 6 columns.
    // The last arrow needs no shift, as the tabs always end in the last column.
    const FVector2D Shift = CellShift(N - Tabs);
    PlaceWidgetEffect(0, FIRST_ARROW, Shift.X, Shift.Y);
    PlaceWidgetEffect(1, LAST_ARROW);
}
