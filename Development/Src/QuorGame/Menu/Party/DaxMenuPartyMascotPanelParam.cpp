// The mascot parameter panel: the level names taken once from the
// controller, then every frame the three blocks (See, Art, Str) with their
// gauges squeezed to the experience within the level and the pips up to
// the level.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelParam.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuPartyMascotPanelParam)

namespace
{
// A block's widgets, in drawing order.
struct FTrackWidgets
{
    int32 Track; // of the controller
    int32 Images[5];
    int32 Gauge;
    int32 EmptyList, EmptyPip;
    int32 FullList, FullPip;
    int32 NameText, CaptionText; // indices into the panel's text entries
};
// Drawn See, then Art, then Str.
constexpr FTrackWidgets Blocks[] = {
    {DAXMASCOT_TRACK_SEE, {114, 115, 116, 27, 58}, 220, 38, 39, 49, 51, 5, 4},
    {DAXMASCOT_TRACK_ART, {111, 112, 113, 80, 74}, 75, 76, 77, 78, 79, 3, 2},
    {DAXMASCOT_TRACK_STR, {100, 101, 102, 90, 84}, 85, 86, 87, 88, 89, 1, 0},
};
constexpr int32 CommonImages[] = {153, 154, 155, 0};
// The widgets of the six text entries, and which of them are name boxes.
constexpr int32 TextWidgets[6] = {92, 91, 82, 81, 32, 30};
// Name entry of each controller track.
constexpr int32 NameEntry[DAXMASCOT_TRACK_COUNT] = {1, 5, 3};
} // namespace

float DaxMascot_GaugeFraction(int32 Progress, int32 Span)
{
    if (Span <= 0)
        return 1.0f;
    return float(Progress) / float(Span) * 0.997f + 0.003f;
}

int32 DaxMascot_FilledPips(int32 Level, int32 Columns)
{
    return std::max(0, std::min(Level, Columns));
}

void UDaxMenuPartyMascotPanelParam::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    Flags |= DAXMASCOTPARAM_COPY_NAMES;
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    for (size_t I = 0; I < Texts.size(); ++I)
        Texts[I] = CreateWidgetText(TextWidgets[I], I % 2 == 1 ? &Unknown : nullptr);
}

void UDaxMenuPartyMascotPanelParam::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyMascotCtrl>();
    if (!Ctrl)
        return;
    if (Flags & DAXMASCOTPARAM_COPY_NAMES)
    {
        Flags &= ~DAXMASCOTPARAM_COPY_NAMES;
        for (int32 T = 0; T < DAXMASCOT_TRACK_COUNT; ++T)
        {
            const int32 Entry = Texts[size_t(NameEntry[T])];
            if (Entry < 0 || size_t(Entry) >= OwnedTexts.size() || OwnedTexts[size_t(Entry)].Handle <= 0)
                continue;
            const FPellCodes& Name = Ctrl->GetTrack(T).Name;
            PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Entry)].Handle,
                                                    Name.empty() ? PellMenuScreen_BlankText() : Name);
        }
    }
    for (int32 Key : CommonImages)
        DrawImageWidget(Canvas, Key);
    for (const FTrackWidgets& Block : Blocks)
    {
        for (int32 Key : Block.Images)
            DrawImageWidget(Canvas, Key);
        const FDaxMascotTrack& Track = Ctrl->GetTrack(Block.Track);
        DrawGauge(Canvas, Block.Gauge, DaxMascot_GaugeFraction(Track.Progress, Track.Span));
        const auto* Empty = Cast<UPellUIList>(FindChildWidget(Block.EmptyList));
        const auto* Full = Cast<UPellUIList>(FindChildWidget(Block.FullList));
        DrawPips(Canvas, Block.EmptyList, Block.EmptyPip, Empty ? Empty->m_ColumnCount : 0);
        DrawPips(Canvas, Block.FullList, Block.FullPip,
                 DaxMascot_FilledPips(Track.Level, Full ? Full->m_ColumnCount : 0));
        DrawWidgetText(Canvas, Texts[size_t(Block.NameText)]);
        DrawWidgetText(Canvas, Texts[size_t(Block.CaptionText)]);
    }
}

void UDaxMenuPartyMascotPanelParam::DrawGauge(FCanvas* Canvas, int32 Key, float Fraction)
{
    FPellMenuWidgetDraw Gauge;
    if (!Canvas || !PrepareWidget(Key, GetRootKey(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Gauge))
        return;
    // Squeezed, not clipped: place, height, colour and texture stay.
    Gauge.Width *= Fraction;
    DrawPreparedWidget(Canvas, Gauge);
}

void UDaxMenuPartyMascotPanelParam::DrawPips(FCanvas* Canvas, int32 ListKey, int32 PipKey, int32 Count)
{
    const auto* List = Cast<UPellUIList>(FindChildWidget(ListKey));
    if (!List)
        return;
    for (int32 K = 0; K < Count; ++K)
    {
        const FVector2D Shift = List->GetCellShift(K, 0);
        DrawImageWidgetWithTexture(Canvas, PipKey, nullptr, Shift.X, Shift.Y);
    }
}
