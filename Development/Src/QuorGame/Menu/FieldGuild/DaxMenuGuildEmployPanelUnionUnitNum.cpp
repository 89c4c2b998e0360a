// The employment screen's unit count panel.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

// Shows how many party leaders there are against the party limit. Both numbers are cached: Init
// and outside callers set a refresh bit through RequestRefresh, and the next draw reads them again
// and clears it. A change in the party therefore stays unseen here until someone asks for a
// refresh.
IMPLEMENT_CLASS(UDaxMenuGuildEmployPanelUnionUnitNum)

namespace
{
constexpr int32 ANCHOR = 98;
constexpr int32 CAPTION_BOX = 106;
constexpr int32 MAX_NUMBER = 94;
constexpr int32 COUNT_NUMBER = 96;
// Entries: 0 the caption, 1 widget 95, 2 widget 93.
constexpr int32 OWN_LABELS[] = {95, 93};
constexpr float FULL_TINT = 0.3f;
} // namespace

void UDaxMenuGuildEmployPanelUnionUnitNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    RequestRefresh();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXGUILDEMPLOY_LIST_SCENE);
    if (!UIScene)
        return;
    FPellCodes Caption;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_caption, FString(TEXT("unit_count_caption")), Caption))
        Caption.clear();
    // The caption must be added first and the labels in array order, since DrawWidgets addresses
    // them as 0, 1 and 2; an empty entry stands in for a missing widget.
    if (AddWidgetText(CAPTION_BOX, &Caption) < 0)
        OwnedTexts.push_back({0, 0, CAPTION_BOX});
    for (int32 Id : OWN_LABELS)
        if (AddWidgetText(Id) < 0)
            OwnedTexts.push_back({0, 0, Id});
}

void UDaxMenuGuildEmployPanelUnionUnitNum::DrawWidgets(FCanvas* Canvas)
{
    if (m_bRefresh & DAXGUILDEMPLOY_COUNT_REFRESH)
    {
        // Only this bit is cleared, before the reads, so the numbers are fetched once per request
        // and not at each draw.
        m_bRefresh &= ~DAXGUILDEMPLOY_COUNT_REFRESH;
        m_UnitMax = SystemWork_GetPartyUnitMax();
        m_LeaderCount = PlayerUnit_GetLeaderUnitCount();
    }
    DrawWidget(Canvas, 102, ANCHOR);
    DrawTextEntry(Canvas, 2, ANCHOR);
    DrawWidgetNumber(Canvas, MAX_NUMBER, ANCHOR, m_UnitMax);
    DrawTextEntry(Canvas, 1, ANCHOR);
    // Reaching the limit already counts as full: with a limit of 8, 7 leaders draw white, while 8
    // or more draw with green and blue cut to 0.3.
    const FLinearColor Tint = m_LeaderCount >= m_UnitMax ? FLinearColor(1.0f, FULL_TINT, FULL_TINT, 1.0f)
                                                         : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    DrawWidgetNumber(Canvas, COUNT_NUMBER, ANCHOR, m_LeaderCount, Tint);
    DrawTextEntry(Canvas, 0, ANCHOR);
}
