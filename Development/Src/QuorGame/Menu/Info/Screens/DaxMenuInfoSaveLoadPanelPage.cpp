// The save and load screen's page numbers.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelPage.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKit.h"

IMPLEMENT_CLASS(UDaxMenuInfoSaveLoadPanelPage)

namespace
{
constexpr int32 ANCHOR = 36;
constexpr int32 FRAME = 102;
constexpr int32 PREVIOUS_EFFECT = 210;
constexpr int32 NEXT_EFFECT = 211;
constexpr int32 COUNT_NUMBER = 8;
constexpr int32 CURRENT_NUMBER = 7;
constexpr int32 PAGE_CAPTION = 6;
constexpr int32 SEPARATOR = 35;
} // namespace

void UDaxMenuInfoSaveLoadPanelPage::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSaveLoadPanel_Start(*this);
    // Entries 0 and 1 stay at their places when a widget is missing.
    for (int32 Id : {PAGE_CAPTION, SEPARATOR})
        if (AddWidgetText(Id) < 0)
            OwnedTexts.push_back({0, 0, Id});
    // Effect 0 is the previous mark and effect 1 the next one; DrawWidgets shows them by the same
    // indices.
    DaxMenuInfo_MakeWidgetEffect(*this, 0, PREVIOUS_EFFECT);
    DaxMenuInfo_MakeWidgetEffect(*this, 1, NEXT_EFFECT);
}

void UDaxMenuInfoSaveLoadPanelPage::Draw(FCanvas* Canvas)
{
    // DrawWidgets only turns marks on, so last frame's are turned off first. Otherwise the next
    // mark would stay lit after the last page is reached.
    DaxMenuInfo_HideWidgetEffects(*this);
    UPellMenuScreenPanel::Draw(Canvas);
}

void UDaxMenuInfoSaveLoadPanelPage::DrawWidgets(FCanvas* Canvas)
{
    if (const UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl())
    {
        // The controller counts pages from 0 and the panel from 1, so its page 2 is drawn as 3.
        // Without a controller the values copied last are drawn again.
        m_CurrentPage = Ctrl->Page + 1;
        m_PageCount = Ctrl->PageCount;
        m_bSlotSelect = Ctrl->GetScreenState() == EDaxSaveLoadState::SlotSelect;
    }
    const bool bMarks = GetState() == PELLWINDOW_OPEN && m_bSlotSelect;
    DrawWidget(Canvas, FRAME, ANCHOR);
    // With 5 pages, page 1 gets the next mark alone, page 5 the previous mark alone and page 3
    // both; a single page gets neither.
    if (bMarks && m_CurrentPage > 1)
        DaxMenuInfo_ShowWidgetEffect(*this, 0, PREVIOUS_EFFECT, ANCHOR);
    DrawWidgetNumber(Canvas, COUNT_NUMBER, ANCHOR, m_PageCount);
    DrawTextEntry(Canvas, 1, ANCHOR);
    DrawWidgetNumber(Canvas, CURRENT_NUMBER, ANCHOR, m_CurrentPage);
    if (bMarks && m_CurrentPage < m_PageCount)
        DaxMenuInfo_ShowWidgetEffect(*this, 1, NEXT_EFFECT, ANCHOR);
    DrawTextEntry(Canvas, 0, ANCHOR);
}
