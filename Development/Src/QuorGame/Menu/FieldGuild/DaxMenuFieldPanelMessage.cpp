// The field message panel: the line records' slides and their text entries.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMessage.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>

// Shows short field messages as framed lines that slide in from the left, wait, and slide out
// again. Callers only set texts and request bits on the line records; the tick carries them out,
// so a new text waits until the old one has left. Each line's record and its text entry share one
// index, so the entry list must keep one slot per line, even when making an entry fails. Drawing
// reads the slide, the offset and the text height, and stretches the frame to fit the text.
IMPLEMENT_CLASS(UDaxMenuFieldPanelMessage)

namespace
{
// The anchor of the panel's widgets: its animation panel "message01_Panel".
constexpr int32 AnchorWidget = 10;
// Slide speeds are per 1/30 s frame count, and move this many pixels a second per unit.
constexpr float SlideUnits = 1024.0f;
constexpr float InstantSpeed = 1000.0f;

// Turns the animation panel's length in frames into a slide speed. A length of 15 gives 30 / 15 =
// 2, which is 2048 pixels a second after SlideUnits. A length of 1 or less takes the instant
// speed, which also avoids a division by zero. A widget that is not an animation panel gives the
// fallback.
float SpeedOf(UUIObject* Widget, float Fallback)
{
    const auto* Panel = Cast<UPellUIAnimPanel>(Widget);
    if (!Panel)
        return Fallback;
    return Panel->m_Duration <= 1.0f ? InstantSpeed : 30.0f / Panel->m_Duration;
}
} // namespace

void UDaxMenuFieldPanelMessage::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    ResetMessages();
    AttachScene(DaxMenuField_MenuScene(DAXMSG_SCENE));
    const FPellCodes Unknown = DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    OwnedTexts.clear();
    // MakeLineEntry grows the list and cuts it back before the push, so slot numbers stay equal to
    // line numbers.
    for (int32 Line = 0; Line < DAXMSG_LINES; ++Line)
        OwnedTexts.push_back({MakeLineEntry(Unknown), PELLMENUSCREEN_TEXT_FROM_WIDGET, DAXMSG_TEXT_WIDGET});
    SlideInSpeed = SpeedOf(FindChildWidget(DAXMSG_SLIDE_IN_WIDGET), 1.0f);
    SlideOutSpeed = SpeedOf(FindChildWidget(DAXMSG_SLIDE_OUT_WIDGET), 1.0f);
}

// One panel serves every animation type, so Type is ignored. Null without a scene.
UPellUIAnimPanel* UDaxMenuFieldPanelMessage::FindAnimation(int32 Type) const
{
    (void)Type;
    return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(TEXT("message01_Panel"))))
                   : nullptr;
}

// Only changes the state: the line records stay as they are, and the lines go on ticking until the
// window is closed.
void UDaxMenuFieldPanelMessage::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UDaxMenuFieldPanelMessage::OnRemove()
{
    ResetMessages();
    UPellMenuScreenPanel::OnRemove();
}

int32 UDaxMenuFieldPanelMessage::MakeLineEntry(const FPellCodes& Text)
{
    // The widget's text step makes the entry; it is moved into the line's slot.
    const size_t Before = OwnedTexts.size();
    if (PellMenuScreen_AddWidgetText(*this, DAXMSG_TEXT_WIDGET, &Text) < 0)
        return -1;
    const int32 Handle = OwnedTexts.back().Handle;
    // Drops the list record only; the handle lives on and now belongs to the caller.
    OwnedTexts.resize(Before);
    return Handle;
}

void UDaxMenuFieldPanelMessage::ReplaceLineEntry(int32 Line, const FPellCodes& Text)
{
    while (OwnedTexts.size() < size_t(DAXMSG_LINES))
        OwnedTexts.push_back({-1, PELLMENUSCREEN_TEXT_FROM_WIDGET, DAXMSG_TEXT_WIDGET});
    PellMessageManager& Messages = PellMessageManager::Get();
    if (OwnedTexts[size_t(Line)].Handle > 0)
        Messages.ReleaseText(OwnedTexts[size_t(Line)].Handle);
    // Made first: the text step grows the entry list.
    const int32 Handle = MakeLineEntry(Text.empty() ? PellMenuScreen_BlankText() : Text);
    // Stored even when it is -1, so the slot never keeps the handle released above.
    OwnedTexts[size_t(Line)].Handle = Handle;
    if (Handle <= 0)
        return;
    Messages.SetTextSkip(Handle, 0);
    // Setting the string again restarts the typing display.
    Messages.SetTextString(Handle, Text.empty() ? PellMenuScreen_BlankText() : Text);
}

void UDaxMenuFieldPanelMessage::ResetMessages()
{
    for (FieldMessageLine& Line : Lines)
    {
        Line.State = 0;
        Line.Request = 0;
        Line.Slide = 0.0f;
        Line.OffsetY = 0.0f;
        // Swapping with an empty temporary also gives the text's memory back, which a clear need
        // not do.
        FPellCodes().swap(Line.Text);
    }
}

// Queues the text; nothing on screen changes until TickLine opens it. A second call before then
// replaces the first text. The auto-close wish is held in its own bit, because the line still
// showing goes by its own setting until it has left.
void UDaxMenuFieldPanelMessage::SetLineText(int32 Line, const FPellCodes& Text, bool bAutoClose)
{
    if (!IsLine(Line))
        return;
    FieldMessageLine& L = Lines[size_t(Line)];
    L.Text = Text;
    L.SetRequest(DAXMSG_AUTO_CLOSE_REQUEST, bAutoClose);
    L.SetRequest(DAXMSG_PENDING, true);
}

// Drops the queued text too, or the line would open again once it had slid out. It stays visible
// while it slides.
void UDaxMenuFieldPanelMessage::ClearLine(int32 Line)
{
    if (!IsLine(Line))
        return;
    Lines[size_t(Line)].SetState(DAXMSG_SHOWN, false);
    Lines[size_t(Line)].SetRequest(DAXMSG_PENDING, false);
}

void UDaxMenuFieldPanelMessage::SetLineTucked(int32 Line, bool bTucked)
{
    if (IsLine(Line))
        Lines[size_t(Line)].SetRequest(DAXMSG_TUCKED, bTucked);
}

// Height of the entry now on screen, not of a queued text. 0 for a bad line or a missing entry.
float UDaxMenuFieldPanelMessage::GetLineTextHeight(int32 Line) const
{
    if (!IsLine(Line) || OwnedTexts.size() <= size_t(Line) || OwnedTexts[size_t(Line)].Handle <= 0)
        return 0.0f;
    return PellMessageManager::Get().GetTextSize(OwnedTexts[size_t(Line)].Handle, 0).Height;
}

void UDaxMenuFieldPanelMessage::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(UIScene);
        return;
    }
    for (int32 Line = 0; Line < DAXMSG_LINES; ++Line)
        TickLine(Line, DeltaSeconds);
}

void UDaxMenuFieldPanelMessage::TickLine(int32 Index, float DeltaSeconds)
{
    FieldMessageLine& L = Lines[size_t(Index)];
    const float InStep = SlideInSpeed * DeltaSeconds * SlideUnits;
    const float OutStep = SlideOutSpeed * DeltaSeconds * SlideUnits;
    if (L.IsShown())
    {
        L.SetState(DAXMSG_VISIBLE, true);
        // A tucked line slides out but stays shown, so lifting the request slides the same text
        // back in.
        if (L.HasRequest(DAXMSG_TUCKED))
        {
            if (L.Slide > 0.0f)
            {
                L.Slide -= OutStep;
                if (L.Slide < 0.0f)
                {
                    L.Slide = 0.0f;
                    L.SetState(DAXMSG_VISIBLE, false);
                }
            }
        }
        else if (L.Slide < DAXMSG_SLIDE_IN)
            L.Slide = std::min(L.Slide + InStep, DAXMSG_SLIDE_IN);
        // A queued text ends the current one at once, whether or not it has finished.
        if (L.HasRequest(DAXMSG_PENDING))
            L.SetState(DAXMSG_SHOWN, false);
        else if (L.HasRequest(DAXMSG_AUTO_CLOSE) && OwnedTexts.size() > size_t(Index) &&
                 OwnedTexts[size_t(Index)].Handle > 0 &&
                 PellMessageManager::Get().GetTextMode(OwnedTexts[size_t(Index)].Handle) == PTM_Ended)
            L.SetState(DAXMSG_SHOWN, false);
    }
    if (!L.IsShown() && L.Slide > 0.0f)
    {
        L.Slide -= OutStep;
        if (L.Slide <= 0.0f)
        {
            L.Slide = 0.0f;
            L.SetState(DAXMSG_VISIBLE, false);
        }
    }
    if (!L.IsShown() && L.Slide <= 0.0f && L.HasRequest(DAXMSG_PENDING))
    {
        L.SetState(DAXMSG_SHOWN | DAXMSG_VISIBLE, true);
        L.SetRequest(DAXMSG_AUTO_CLOSE, L.HasRequest(DAXMSG_AUTO_CLOSE_REQUEST));
        // A new message opens untucked, even if the last one was tucked.
        L.SetRequest(DAXMSG_TUCKED, false);
        ReplaceLineEntry(Index, L.Text);
        if (Index == 1)
            L.OffsetY = Lines[0].IsVisible() ? GetLineTextHeight(0) + DAXMSG_LINE_GAP : 0.0f;
        L.SetRequest(DAXMSG_PENDING, false);
    }
    if (Index == 0)
    {
        L.OffsetY = 0.0f;
        return;
    }
    const float Target = GetLineTextHeight(0) + DAXMSG_LINE_GAP;
    const float Glide = DAXMSG_GLIDE_SPEED * DeltaSeconds;
    if (Lines[0].IsVisible())
    {
        if (L.OffsetY < Target)
            L.OffsetY = std::min(L.OffsetY + Glide, Target);
    }
    else
        L.OffsetY = std::max(L.OffsetY - Glide, 0.0f);
}

void UDaxMenuFieldPanelMessage::DrawWidgets(FCanvas* Canvas)
{
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const UUIObject* Middle = FindChildWidget(DAXMSG_FRAME_MIDDLE_WIDGET);
    const float MiddleHeight = Middle ? Middle->Size.Y : 0.0f;
    for (int32 Index = 0; Index < DAXMSG_LINES; ++Index)
    {
        const FieldMessageLine& L = Lines[size_t(Index)];
        if (!L.IsVisible())
            continue;
        // Zero when fully in; at Slide 0 the line stands DAXMSG_SLIDE_IN pixels to the left of its
        // place.
        const float ShiftX = L.Slide - DAXMSG_SLIDE_IN;
        const float ShiftY = L.OffsetY;
        const float TextHeight = GetLineTextHeight(Index);
        FPellMenuWidgetDraw Piece;
        if (PrepareWidget(DAXMSG_FRAME_TOP_WIDGET, AnchorWidget, White, Piece))
        {
            Piece.X += ShiftX;
            Piece.Y += ShiftY;
            DrawPreparedWidget(Canvas, Piece);
        }
        if (PrepareWidget(DAXMSG_FRAME_MIDDLE_WIDGET, AnchorWidget, White, Piece))
        {
            Piece.X += ShiftX;
            Piece.Y += ShiftY;
            if (MiddleHeight > 0.0f)
                Piece.Height *= TextHeight / MiddleHeight;
            DrawPreparedWidget(Canvas, Piece);
        }
        if (PrepareWidget(DAXMSG_FRAME_BOTTOM_WIDGET, AnchorWidget, White, Piece))
        {
            Piece.X += ShiftX;
            Piece.Y += ShiftY + TextHeight - MiddleHeight;
            DrawPreparedWidget(Canvas, Piece);
        }
        DrawTextEntry(Canvas, Index, AnchorWidget, ShiftX, ShiftY);
    }
}
