// The union board's trooper count panel.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperInfo.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperSelect.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelTrooperInfo)

int32 DaxBoardTrooper_Count(const TArray<int32>& Troopers)
{
    int32 N = int32(Troopers.size());
    // Only the last entry is tested: {4, 9, -1} and {4, 9} both count 2, and an empty list counts
    // 0.
    if (N > 0 && Troopers[size_t(N - 1)] == -1)
        --N;
    return N;
}

void UDaxMenuPartyUnionBoardPanelTrooperInfo::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // The widget's own label in the word sheet of its kind; the blank text
    // without one.
    m_CaptionText = CreateWidgetText(DAXBOARDTROOPER_CAPTION);
    // Vertical distance from the root to the rest position; Draw multiplies it by m_Slide.
    m_SlideDistance = GetWidgetPosition(DAXBOARDTROOPER_SLID).Y - GetWidgetPosition(DAXBOARDTROOPER_ROOT).Y;
}

bool UDaxMenuPartyUnionBoardPanelTrooperInfo::WantsIn(const UDaxMenuPartyUnionBoardCtrl& Ctrl) const
{
    const auto* Troopers = Cast<UDaxMenuPartyUnionBoardPanelTrooperSelect>(
        Ctrl.FindPanelWindow(DAXPARTYBOARD_PANEL_TROOPER_SELECT));
    // Without the card panel the answer is no, even during placement.
    if (!Troopers)
        return false;
    const uint8 S = Troopers->GetState();
    if (S == PELLWINDOW_OPEN || S == PELLWINDOW_SHOWING)
        return true;
    // With the cards off screen, placement still counts for places 0 and 1; from place 2 on the
    // panel slides out.
    return Ctrl.CurrentState == DAXPARTYBOARD_STATE_PLACEMENT && (Ctrl.m_PlacePos == 0 || Ctrl.m_PlacePos == 1);
}

void UDaxMenuPartyUnionBoardPanelTrooperInfo::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        UIScene = nullptr;
        return;
    }
    // Without a board controller id the slide stays where it is; with an id but no controller
    // found, it moves back out.
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party || Party->UnionBoardCtrlId <= 0)
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    // At rate 8 a full slide takes an eighth of a second: a tick of 1/60 s adds about 0.133, so
    // the eighth tick would reach 1.07 and is capped at 1.
    const float Step = DAXBOARDTROOPER_SLIDE_RATE * DeltaSeconds;
    if (Ctrl && WantsIn(*Ctrl))
        m_Slide = std::min(m_Slide + Step, 1.0f);
    else
        m_Slide = std::max(m_Slide - Step, 0.0f);
}

void UDaxMenuPartyUnionBoardPanelTrooperInfo::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Ctrl)
        return;
    // All three draws take the same offset, so plate, caption and number move as one.
    const float Down = m_Slide * m_SlideDistance;
    DrawImageWidgetWithTexture(Canvas, DAXBOARDTROOPER_IMAGE, nullptr, 0.0f, Down);
    DrawWidgetText(Canvas, m_CaptionText, 0.0f, Down);
    DrawBitmapFontNumber(Canvas, DAXBOARDTROOPER_COUNT, DaxBoardTrooper_Count(Ctrl->m_TrooperList),
                         FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, Down);
}
