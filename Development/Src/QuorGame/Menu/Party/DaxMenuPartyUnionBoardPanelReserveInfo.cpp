// The candidate count plate.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveInfo.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>

// Shows a count plate that slides by a fixed distance while the candidate list's window is open.
// Tick looks that window up through the controller's panel handles and moves m_Blend between 0 and
// 1; Draw turns the blend into one offset shared by everything on the plate. The count and the key
// signal are worked out from the controller's state at each draw, so no change has to be reported
// to this panel.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelReserveInfo)

namespace
{
constexpr int32 PLATE = 310, CAPTION = 306, KEY_SIGNAL = 309, COUNT = 305;
constexpr int32 ANCHOR_FROM = 304, ANCHOR_TO = 313;
constexpr int32 TEXT_CAPTION = 0, TEXT_KEY_SIGNAL = 1;

bool IsCandidateListOpen(const UDaxMenuPartyUnionBoardCtrl& Board)
{
    // The handle array may still be too short for this panel, so its size is tested before the
    // index is used.
    if (Board.PanelHandles.size() <= size_t(DAXPARTYBOARD_PANEL_RESERVE_SELECT))
        return false;
    const int32 Id = Board.PanelHandles[size_t(DAXPARTYBOARD_PANEL_RESERVE_SELECT)];
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const auto* Select = Id > 0 && Windows
                             ? Cast<UDaxMenuPartyUnionBoardPanelReserveSelect>(Windows->FindWindow(Id))
                             : nullptr;
    // A list in any other state, such as closed, counts as not open, and the plate slides back.
    return Select && (Select->GetState() == PELLWINDOW_OPEN || Select->GetState() == PELLWINDOW_SHOWING);
}
} // namespace

int32 DaxBoardReserve_Count(const TArray<int32>& Reserve)
{
    const int32 N = int32(Reserve.size());
    // Only the last entry is tested: {12, 7, -1} gives 2, {-1} gives 0 and an empty list gives 0.
    return N > 0 && Reserve.back() < 0 ? N - 1 : N;
}

bool DaxBoardReserve_ShowsKeySignal(const UDaxMenuPartyUnionBoardCtrl& Board, float Blend)
{
    const uint8 State = Board.CurrentState;
    // The blend test can rely on reaching zero, because Tick clamps it to exactly 0 on the way
    // back.
    return (!Board.m_ReserveList.empty() || !Board.m_TrooperList.empty()) &&
           !(Board.m_BoardFlags & (DAXPARTYBOARD_BROWSING | DAXPARTYBOARD_UNIT_INFO_OPEN)) && Blend <= 0.0f &&
           (State == DAXPARTYBOARD_STATE_UNIONS || State == DAXPARTYBOARD_STATE_COMMANDS ||
            State == DAXPARTYBOARD_STATE_FORMATION);
}

void UDaxMenuPartyUnionBoardPanelReserveInfo::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    m_Texts.assign(2, -1);
    if (Cast<UPellUIText>(FindChildWidget(CAPTION)))
        m_Texts[TEXT_CAPTION] = CreateWidgetText(CAPTION);
    if (Cast<UPellUITextBox>(FindChildWidget(KEY_SIGNAL)))
        m_Texts[TEXT_KEY_SIGNAL] = CreateWidgetLabelText(KEY_SIGNAL, 0, TEXT("ks_check_party_status"));
    const auto* From = Cast<UPellUIAnimPanel>(FindChildWidget(ANCHOR_FROM));
    const auto* To = Cast<UPellUIAnimPanel>(FindChildWidget(ANCHOR_TO));
    // Without both anchors the distance stays 0 and the plate does not move.
    if (From && To)
        m_SlideDistance = To->GetTop() - From->GetTop();
}

void UDaxMenuPartyUnionBoardPanelReserveInfo::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Board)
        return;
    // At 8 per second a full slide takes an eighth of a second. The clamps hold the ends, and a
    // reversal in mid-slide starts from the present blend, without a jump.
    m_Blend = IsCandidateListOpen(*Board) ? std::min(m_Blend + 8.0f * DeltaSeconds, 1.0f)
                                          : std::max(m_Blend - 8.0f * DeltaSeconds, 0.0f);
}

void UDaxMenuPartyUnionBoardPanelReserveInfo::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Board)
        return;
    // With a distance of 60 and a blend of 0.5 everything is drawn 30 lower.
    const float Offset = m_SlideDistance * m_Blend;
    const auto Handle = [this](int32 Entry)
    {
        // A missing text gives 0, so the callers' test for a handle above 0 covers both a failed
        // creation and an index of -1.
        const int32 Index = Entry < int32(m_Texts.size()) ? m_Texts[size_t(Entry)] : -1;
        return Index >= 0 && size_t(Index) < OwnedTexts.size() ? OwnedTexts[size_t(Index)].Handle : 0;
    };
    DrawImageWidgetWithTexture(Canvas, PLATE, nullptr, 0.0f, Offset);
    if (Handle(TEXT_CAPTION) > 0)
        DrawWidgetText(Canvas, m_Texts[TEXT_CAPTION], 0.0f, Offset);
    DrawBitmapFontNumber(Canvas, COUNT, DaxBoardReserve_Count(Board->m_ReserveList),
                         FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, Offset);
    if (DaxBoardReserve_ShowsKeySignal(*Board, m_Blend) && Handle(TEXT_KEY_SIGNAL) > 0)
        DrawWidgetText(Canvas, m_Texts[TEXT_KEY_SIGNAL], 0.0f, Offset);
}
