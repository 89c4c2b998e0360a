// The save and load screen's progress report.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelProgress.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKit.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_CLASS(UDaxMenuInfoSaveLoadPanelProgress)

namespace
{
constexpr int32 ANCHOR = 22;
constexpr int32 MESSAGE_BOX = 27;
constexpr int32 EFFECT = 26;
constexpr int32 FRAME_IMAGES[] = {25, 24, 23};
constexpr int32 GAUGE_BASE = 29;
constexpr int32 GAUGE_FILL = 30;
constexpr int32 FLASH_IMAGES[] = {31, 32, 33};
constexpr int32 WORK_EFFECT = 0;
constexpr int32 CHECK_EFFECT = 1;
} // namespace

float DaxSaveProgress_FlashPulse(float T)
{
    // T = 0.5 gives the full 1, T = 0.25 about 0.71, and T = 0 or 1 gives 0. Between 1 and 2 the
    // sine is negative, and the clamp keeps the flash dark.
    return std::clamp(std::sin(T * std::numbers::pi_v<float>), 0.0f, 1.0f);
}

void UDaxMenuInfoSaveLoadPanelProgress::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSaveLoadPanel_Start(*this);
    // This word only gives the text entry something to start with; CopyFromCtrl replaces it
    // through the entry's handle once the controller shows a label.
    const FPellCodes Placeholder = DaxSaveLoadPanel_SheetText(QuorPlanSheet::word_menu_command, FString(TEXT("load")));
    if (Cast<UPellUITextBox>(FindChildWidget(MESSAGE_BOX)))
        AddWidgetText(MESSAGE_BOX, &Placeholder);
    // Both effects come from the same widget but have their own slots, so that they can be
    // switched and placed independently.
    DaxMenuInfo_MakeWidgetEffect(*this, WORK_EFFECT, EFFECT);
    DaxMenuInfo_MakeWidgetEffect(*this, CHECK_EFFECT, EFFECT);
}

void UDaxMenuInfoSaveLoadPanelProgress::CopyFromCtrl()
{
    const UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
    if (!Ctrl)
        return;
    const uint32 Status = Ctrl->StatusFlags;
    const bool bLabel = (Status & DAXSAVELOAD_LABEL_SHOWN) != 0;
    // Label and bit are compared with the copies from the last frame, so the sheet is searched
    // only after a change. A label that arrives while hidden is stored without its text; the bit
    // coming on later enters this branch again and sets it.
    if (bLabel != ((m_Flags & DAXSAVEPROGRESS_LABEL) != 0) || Ctrl->ProgressLabel.Compare(m_Label) != 0)
    {
        m_Flags = bLabel ? (m_Flags | DAXSAVEPROGRESS_LABEL) : (m_Flags & ~DAXSAVEPROGRESS_LABEL);
        m_Label = Ctrl->ProgressLabel;
        if (bLabel && !m_Label.IsEmpty() && !OwnedTexts.empty() && OwnedTexts[0].Handle > 0)
            PellMessageManager::Get().SetTextString(
                OwnedTexts[0].Handle, DaxSaveLoadPanel_SheetText(QuorPlanSheet::msg_system_message, m_Label));
    }
    // Copies one bit in both directions: a bit that the controller has cleared is cleared here
    // too.
    auto Copy = [&](uint32 From, uint32 To) { m_Flags = (Status & From) ? (m_Flags | To) : (m_Flags & ~To); };
    Copy(DAXSAVELOAD_GAUGE_SHOWN, DAXSAVEPROGRESS_GAUGE);
    Copy(DAXSAVELOAD_WORK_LOOK, DAXSAVEPROGRESS_WORK_EFFECT);
    Copy(DAXSAVELOAD_CHECK_LOOK, DAXSAVEPROGRESS_CHECK_EFFECT);
    m_Rate = Ctrl->ProgressRate;
    m_FlashTime = Ctrl->SettleTime;
}

void UDaxMenuInfoSaveLoadPanelProgress::Draw(FCanvas* Canvas)
{
    // The effects are hidden before the base draws, because DrawWidgets shows them only for bits
    // that are set and never hides one.
    DaxMenuInfo_HideWidgetEffects(*this);
    UPellMenuScreenPanel::Draw(Canvas);
}

void UDaxMenuInfoSaveLoadPanelProgress::DrawWidgets(FCanvas* Canvas)
{
    CopyFromCtrl();
    auto Image = [&](int32 Id, float WidthFactor, float AlphaFactor)
    {
        FPellMenuWidgetDraw Draw;
        if (!PrepareWidget(Id, ANCHOR, FLinearColor(1.0f, 1.0f, 1.0f, AlphaFactor), Draw))
            return;
        Draw.Y += DAXSAVEPROGRESS_DROP;
        // Only the width is scaled and the position is kept: a fill 400 wide at rate 0.25 is drawn
        // 100 wide.
        Draw.Width *= WidthFactor;
        DrawPreparedWidget(Canvas, Draw);
    };
    for (int32 Id : FRAME_IMAGES)
        Image(Id, 1.0f, 1.0f);
    if (m_Flags & DAXSAVEPROGRESS_LABEL)
        DrawTextEntry(Canvas, 0, ANCHOR, 0.0f, DAXSAVEPROGRESS_DROP);
    if (m_Flags & DAXSAVEPROGRESS_WORK_EFFECT)
        DaxMenuInfo_ShowWidgetEffect(*this, WORK_EFFECT, EFFECT, ANCHOR, 0.0f, DAXSAVEPROGRESS_DROP);
    if (m_Flags & DAXSAVEPROGRESS_CHECK_EFFECT)
        DaxMenuInfo_ShowWidgetEffect(*this, CHECK_EFFECT, EFFECT, ANCHOR, DAXSAVEPROGRESS_CHECK_X,
                                     DAXSAVEPROGRESS_CHECK_Y);
    // Everything below belongs to the gauge, so without its bit the drawing ends here.
    if (!(m_Flags & DAXSAVEPROGRESS_GAUGE))
        return;
    Image(GAUGE_BASE, 1.0f, 1.0f);
    Image(GAUGE_FILL, m_Rate, 1.0f);
    // The flash needs both a full gauge and a running timer; its three images share one pulse as
    // their alpha.
    if (m_Rate >= 1.0f && m_FlashTime > 0.0f)
    {
        const float Pulse = DaxSaveProgress_FlashPulse(m_FlashTime);
        for (int32 Id : FLASH_IMAGES)
            Image(Id, 1.0f, Pulse);
    }
}
