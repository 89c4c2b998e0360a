/*
 * Shows the party's leader count against its limit in a small panel placed by one anchor widget.
 * Init loads the texts and requests a refresh; the next draw reads both numbers into fields, and
 * later draws use those fields until RequestRefresh is called again. The texts are drawn by their
 * index, so the order in which Init adds them must match the numbers used in DrawWidgets.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelUnionUnitNum.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

IMPLEMENT_CLASS(UDaxMenuGuildTopPanelUnionUnitNum)

namespace
{
constexpr int32 W_ANCHOR = 98;
constexpr int32 W_PLATE = 102;
constexpr int32 W_CAPTION = 106;
constexpr int32 W_MAX = 94;
constexpr int32 W_COUNT = 96;
// Text entries 1 and 2, each with its own label.
constexpr int32 W_OWN_LABELS[] = {95, 93};
// Green and blue of the count at the limit; red stays at 1, which makes the number reddish.
constexpr float FULL_TINT = 0.3f;
} // namespace

void UDaxMenuGuildTopPanelUnionUnitNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    RequestRefresh();
    Skin = nullptr;
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXGUILD_TOP_SCENE);
    // Entry 0 is the caption; a missing widget keeps its entry, so that the
    // indexes stay.
    FPellCodes Caption;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_caption, FString(TEXT("unit_count_caption")),
                                  Caption))
        Caption = PellMenuScreen_BlankText();
    if (AddWidgetText(W_CAPTION, &Caption) < 0)
        OwnedTexts.push_back({0, 0, W_CAPTION});
    // Widget 95 becomes entry 1 and widget 93 entry 2, so changing the array's order would swap
    // the labels.
    for (int32 Id : W_OWN_LABELS)
        if (AddWidgetText(Id) < 0)
            OwnedTexts.push_back({0, 0, Id});
}

void UDaxMenuGuildTopPanelUnionUnitNum::DrawWidgets(FCanvas* Canvas)
{
    if (m_Refresh & DAXGUILDTOP_COUNT_REFRESH)
    {
        // Only this bit is cleared, so the two party queries run once per request and not on every
        // draw.
        m_Refresh &= ~DAXGUILDTOP_COUNT_REFRESH;
        m_UnitMax = SystemWork_GetPartyUnitMax();
        m_LeaderCount = PlayerUnit_GetLeaderUnitCount();
    }
    DrawWidget(Canvas, W_PLATE, W_ANCHOR);
    DrawTextEntry(Canvas, 2, W_ANCHOR);
    DrawWidgetNumber(Canvas, W_MAX, W_ANCHOR, m_UnitMax);
    DrawTextEntry(Canvas, 1, W_ANCHOR);
    // With a limit of 4, three leaders are drawn white; four or more get the tint.
    const FLinearColor Tint = m_LeaderCount < m_UnitMax ? FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)
                                                        : FLinearColor(1.0f, FULL_TINT, FULL_TINT, 1.0f);
    DrawWidgetNumber(Canvas, W_COUNT, W_ANCHOR, m_LeaderCount, Tint);
    DrawTextEntry(Canvas, 0, W_ANCHOR);
}
