// The settings pull-down: its row texts, the list the controller fills, and
// the frame, rows, scroll bar and cursor drawn at the row's anchor.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelPulldown.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UDaxMenuInfoSettingPanelPulldown)

namespace
{
constexpr int32 OpenSound = 200;
// Without the list: the row step and the window height.
constexpr float DefaultRowHeight = 28.0f;
// Stands in for the window piece's height when that image is missing.
constexpr float DefaultWindowHeight = 240.0f;
// The list window stays between these lines of the 1280 x 720 screen; the
// frame adds this much around the rows.
constexpr float ListLowest = 688.0f;
constexpr float ListHighest = 100.0f;
// Counted into the list's depth when the anchor is kept on the screen.
constexpr float FrameMargin = 64.0f;
// The fade band around the root's height: in over -11..4, out over h-5..h+10.
constexpr float BandFadeInStart = -11.0f;
constexpr float BandFadeInEnd = 4.0f;
// The two fade-out values are relative to the root's height: a root 300 high fades out from 295 to
// 310.
constexpr float BandFadeOutStart = -5.0f;
constexpr float BandFadeOutEnd = 10.0f;
// The glide: 15 times the distance a second, never below 10 of it.
constexpr float GlideRate = 15.0f;
constexpr float GlideLeast = 10.0f;

constexpr int32 FixedPieces[] = {43, 44, 45};
// These grow or shrink with the number of rows, while the next group keeps its size and moves by
// the same difference to stay at the lower edge.
constexpr int32 StretchedPieces[] = {49, 50, 51};
constexpr int32 MovedPieces[] = {52, 53, 54};
// Also one of the stretched pieces: its authored height is the base the stretch and the shift are
// worked out from.
constexpr int32 WindowPiece = 50;

const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

// ---- Texts and band ----

void UDaxMenuInfoSettingPanelPulldown::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    // The scene must be set before BuildFromScene, which does nothing without one. If there is no
    // controller yet, AttachScene makes up for it later.
    if (const UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl())
        UIScene = Ctrl->GetScene();
    BuildFromScene();
}

void UDaxMenuInfoSettingPanelPulldown::AttachScene(UUIScene* InScene)
{
    // A scene already taken from the controller is kept; the one passed in only fills a gap.
    if (!UIScene)
        UIScene = InScene;
    BuildFromScene();
}

void UDaxMenuInfoSettingPanelPulldown::BuildFromScene()
{
    // The flag is set only once a scene is there, so an early call without one does not use up the
    // single build.
    if (bSceneBuilt || !UIScene)
        return;
    bSceneBuilt = true;
    const FPellCodes Start = DaxSettingMain_LabelText(TEXT("unknown"));
    // The first set takes entries 0 to 100 and the second 101 to 201. GetRowText relies on this
    // layout.
    for (int32 I = 0; I < DAXSETTINGPULLDOWN_SET_TEXTS; ++I)
        AddRowText(DAXSETTINGPULLDOWN_FIRST_TEXT, I, Start);
    for (int32 I = 0; I < DAXSETTINGPULLDOWN_SET_TEXTS; ++I)
        AddRowText(DAXSETTINGPULLDOWN_SECOND_TEXT, DAXSETTINGPULLDOWN_SET_TEXTS + I, Start);
    // Without the root the band stays at zeros. A root 300 high gives -11, 4, 295 and 310.
    if (const auto* Root = Cast<UPellUIAnimPanel>(FindChildWidget(DAXSETTINGPULLDOWN_ROOT)))
    {
        const float H = std::fabs(Root->GetBottom() - Root->GetTop());
        m_FadeBand[0] = BandFadeInStart;
        m_FadeBand[1] = BandFadeInEnd;
        m_FadeBand[2] = H + BandFadeOutStart;
        m_FadeBand[3] = H + BandFadeOutEnd;
    }
}

void UDaxMenuInfoSettingPanelPulldown::AddRowText(int32 WidgetId, int32 Entry, const FPellCodes& Start)
{
    const auto* Box = Cast<UPellUITextBox>(FindChildWidget(WidgetId));
    if (!Box)
        return;
    // Fills entries left out by missing widgets with handle -1, so later texts keep their numbers.
    // If the first set's widget is missing, 101 fillers go in before entry 101.
    if (OwnedTexts.size() < size_t(Entry))
        OwnedTexts.resize(size_t(Entry), FOwnedText{-1, 0, 0});
    // An entry that did not land at its expected number gets no text box.
    if (AddWidgetText(WidgetId, &Start) != Entry)
        return;
    const int32 Handle = OwnedTexts[size_t(Entry)].Handle;
    if (Handle > 0)
        PellMessageManager::Get().SetTextBox(Handle, Box->Size.X, Box->Size.Y);
}

// ---- Layers, tick, close ----

UPellUIAnimPanel* UDaxMenuInfoSettingPanelPulldown::FindAnimation(int32 Type) const
{
    (void)Type;
    return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(TEXT("pulldown")))) : nullptr;
}

void UDaxMenuInfoSettingPanelPulldown::BindAnimations()
{
    UPellMenuScreenPanel::BindAnimations();
    PellWindow_PlaySound(OpenSound);
}

void UDaxMenuInfoSettingPanelPulldown::Close()
{
    // Only starts the closing; the scene itself is let go in Tick once the window is closed.
    SetState(PELLWINDOW_CLOSING);
}

void UDaxMenuInfoSettingPanelPulldown::Tick(float DeltaSeconds)
{
    // Runs before the state is read, so a change of state made by the base tick counts in the same
    // frame.
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        // Without a scene client the scene stays held and the close is
        // tried again on the next tick.
        if (UIScene)
            if (UUISceneClient* Client = GetUISceneClient())
            {
                Client->CloseScene(UIScene);
                // Cleared so that later ticks do not close the scene again.
                UIScene = nullptr;
            }
        return;
    }
    if (m_ScrollOffset == m_ScrollTarget)
        return;
    // A distance of 28 at 1/60 s moves 28 * 15 / 60 = 7. A distance of 5 is treated as 10 and
    // moves 2.5; without that floor the steps would keep shrinking and the glide would drag on.
    const float Distance = m_ScrollTarget - m_ScrollOffset;
    const float Step = std::max(std::fabs(Distance), GlideLeast) * DeltaSeconds * GlideRate;
    // Landing exactly on the target prevents overshooting on long frames and lets the equality
    // test above end the glide.
    if (Step >= std::fabs(Distance))
        m_ScrollOffset = m_ScrollTarget;
    else
        m_ScrollOffset += Distance > 0.0f ? Step : -Step;
}

// ---- The list ----

void UDaxMenuInfoSettingPanelPulldown::ResetList(int32 Mode)
{
    m_ItemCount = 0;
    // Only bit 0 of Mode counts, and the other list flags are kept.
    m_ListFlags =
        (m_ListFlags & ~DAXSETTINGPULLDOWN_FIRST_SET) | (uint32(Mode) & DAXSETTINGPULLDOWN_FIRST_SET);
    // No real count equals -1, so the next draw with items jumps to its scroll position even if
    // the new list is as long as the old one.
    m_LastItemCount = -1;
    bWarnedFull = false;
}

bool UDaxMenuInfoSettingPanelPulldown::TakesItem()
{
    if (m_ItemCount < MaxItems)
        return true;
    if (!bWarnedFull)
        GLog->Logf(NAME_Warning,
                   TEXT("Settings pull-down: the list holds %d items; item %d and later are left out"),
                   MaxItems, MaxItems + 1);
    bWarnedFull = true;
    return false;
}

int32 UDaxMenuInfoSettingPanelPulldown::GetRowText(int32 I) const
{
    if (I < 0)
        return -1;
    // In the second set row 5 is entry 5 + 101 = 106. The callers here pass rows below 100, which
    // stay inside their own set.
    const int32 Entry = (m_ListFlags & DAXSETTINGPULLDOWN_FIRST_SET) ? I : I + DAXSETTINGPULLDOWN_SET_TEXTS;
    // Fillers and texts that were never created have no positive handle and count as no text.
    return size_t(Entry) < OwnedTexts.size() && OwnedTexts[size_t(Entry)].Handle > 0 ? Entry : -1;
}

void UDaxMenuInfoSettingPanelPulldown::AddItem(const FPellCodes& Text)
{
    if (!TakesItem())
        return;
    // An item without its text still counts as a row.
    const int32 Entry = GetRowText(m_ItemCount);
    // An empty item still writes the blank text; otherwise the row would show the string of an
    // earlier list.
    if (Entry >= 0)
        PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Entry)].Handle,
                                                Text.empty() ? PellMenuScreen_BlankText() : Text);
    ++m_ItemCount;
}

void UDaxMenuInfoSettingPanelPulldown::AddItemString(const FString& Text)
{
    // Asked first so that a refused string is not encoded. AddItem asks again, but the warning
    // flag keeps that from logging twice.
    if (TakesItem())
        AddItem(DaxSettingMain_StringText(Text));
}

const FPellCodes* UDaxMenuInfoSettingPanelPulldown::GetItem(int32 I) const
{
    // Texts past the count may still hold strings of an earlier, longer list, so they are not
    // handed out.
    if (I < 0 || I >= m_ItemCount)
        return nullptr;
    const int32 Entry = GetRowText(I);
    const FPellTextEntry* Shown =
        Entry >= 0 ? PellMessageManager::Get().FindText(OwnedTexts[size_t(Entry)].Handle) : nullptr;
    // The pointer leads into the message manager's entry; the caller does not own it.
    return Shown ? &Shown->Codes : nullptr;
}

// ---- Drawing ----

float UDaxMenuInfoSettingPanelPulldown::GetRowHeight(UPellUIList* List) const
{
    if (!List)
        return DefaultRowHeight;
    // The distance between the highlight's cells in rows 0 and 1, so it includes any gap between
    // rows.
    return List->GetCellOffset(DAXSETTINGPULLDOWN_HIGHLIGHT, 0, 1).Y -
           List->GetCellOffset(DAXSETTINGPULLDOWN_HIGHLIGHT, 0, 0).Y;
}

FVector2D UDaxMenuInfoSettingPanelPulldown::RowOffset(UPellUIList& List, const UUIObject& Widget, int32 I)
{
    const FName Name = Widget.GetWidgetName();
    const FVector2D At = List.GetCellOffsetByName(Name, 0, I);
    const FVector2D First = List.GetCellOffsetByName(Name, 0, 0);
    // Row 0 is taken off because the widget's own place already stands for the first row; row 0
    // itself gives (0, 0).
    return FVector2D(At.X - First.X, At.Y - First.Y);
}

void UDaxMenuInfoSettingPanelPulldown::DrawFramePiece(FCanvas* Canvas, int32 Id, float AnchorX, float AnchorY,
                                                      float Scale, float Shift)
{
    FPellMenuWidgetDraw Piece;
    if (!PrepareWidget(Id, DAXSETTINGPULLDOWN_ROOT, White, Piece))
        return;
    Piece.X += AnchorX;
    Piece.Y += AnchorY + Shift;
    // Only the height is scaled, so a stretched piece keeps its top edge and grows downward.
    Piece.Height *= Scale;
    DrawPreparedWidget(Canvas, Piece);
}

void UDaxMenuInfoSettingPanelPulldown::Draw(FCanvas* Canvas)
{
    if (!IsActive() || !Canvas)
        return;
    const UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl();
    if (!Ctrl)
        return;
    // Cursor and anchor are copied on every draw; the controller's values remain the ones that
    // count, and the clamp below changes only this copy.
    m_Cursor = Ctrl->PulldownCursor;
    m_AnchorX = Ctrl->PulldownAnchor.X;
    m_AnchorY = Ctrl->PulldownAnchor.Y;
    if (m_ItemCount <= 0)
        return;

    // Geometry.
    const int32 Count = m_ItemCount;
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXSETTINGPULLDOWN_LIST));
    const int32 Visible = List ? List->m_RowCount : 0;
    const float RowH = GetRowHeight(List);
    float WindowH = DefaultWindowHeight;
    if (const auto* Window = Cast<UPellUIImage>(FindChildWidget(WindowPiece)))
        WindowH = Window->Size.Y;
    float Fill = 1.0f, Shift = 0.0f;
    // A list that just fits does not scroll. Without the list widget only the frame is drawn.
    const bool bScrolls = List && Count > Visible;
    if (bScrolls)
    {
        // Done only for a scrolling list. In a short list a cursor out of range simply shows
        // neither highlight nor cursor.
        m_Cursor = std::clamp(m_Cursor, 0, Count - 1);
        m_TopRow = UDaxMenuTitleloopBenchtitlePanelPulldown::FirstRowFor(m_Cursor, Count, Visible, m_TopRow);
        // Negative because the rows move up: top row 3 with a step of 28 gives -84.
        m_ScrollTarget = -(float(m_TopRow) * RowH);
    }
    else
    {
        m_ScrollTarget = 0.0f;
        m_ScrollOffset = 0.0f;
        m_TopRow = 0;
        // A window piece of no height leaves the frame as authored.
        Fill = WindowH > 0.0f ? float(Count) * RowH / WindowH : 1.0f;
        // Five rows of 28 need 140; in a window of 240 the stretched pieces shrink to 140 / 240,
        // about 0.58, and the lower ones move by -100.
        Shift = float(Count) * RowH - WindowH;
    }
    if (Count != m_LastItemCount)
    {
        m_LastItemCount = Count;
        // A list of a new length starts at its scroll position instead of gliding there from the
        // old one.
        m_ScrollOffset = m_ScrollTarget;
    }
    const float AnchorX = m_AnchorX;
    float AnchorY = m_AnchorY;
    if (List)
    {
        // Eight visible rows of 28 give a depth of 224 + 64 = 288, so an anchor at 500 is pulled
        // up to 688 - 288 = 400. The upper limit is tested last and wins if a list is too deep for
        // both.
        const float Depth = float(std::min(Visible, Count)) * RowH + FrameMargin;
        if (AnchorY + Depth > ListLowest)
            AnchorY = ListLowest - Depth;
        if (AnchorY < ListHighest)
            AnchorY = ListHighest;
    }

    // The frame goes first so that the rows lie on top of it.
    for (int32 Id : FixedPieces)
        DrawFramePiece(Canvas, Id, AnchorX, AnchorY, 1.0f, 0.0f);
    for (int32 Id : StretchedPieces)
        DrawFramePiece(Canvas, Id, AnchorX, AnchorY, Fill, 0.0f);
    for (int32 Id : MovedPieces)
        DrawFramePiece(Canvas, Id, AnchorX, AnchorY, 1.0f, Shift);
    if (!List)
        return;

    // Rows: the band is the window's y plus the anchor's.
    const float Base = Y + AnchorY;
    const float Band[4] = {Base + m_FadeBand[0], Base + m_FadeBand[1], Base + m_FadeBand[2],
                           Base + m_FadeBand[3]};
    const float Scroll = bScrolls ? m_ScrollOffset : 0.0f;
    const UUIObject* Highlight = FindChildWidget(DAXSETTINGPULLDOWN_HIGHLIGHT);
    // Goes through all items, not just those in the window; a scrolling list passes the band along
    // so that rows can fade at its edges.
    for (int32 Row = 0; Row < Count; ++Row)
    {
        FPellMenuRowPlace Place;
        Place.FadeBand = bScrolls ? Band : nullptr;
        if (Row == m_Cursor && Highlight)
        {
            const FVector2D Offset = RowOffset(*List, *Highlight, Row);
            Place.OffsetX = AnchorX + Offset.X;
            Place.OffsetY = AnchorY + Offset.Y + Scroll;
            // Drawn before the row's text, which would otherwise be covered.
            DrawRowWidget(Canvas, DAXSETTINGPULLDOWN_HIGHLIGHT, DAXSETTINGPULLDOWN_ROOT, Place, nullptr);
        }
        const int32 Entry = GetRowText(Row);
        // Value2 is used here as the id of the widget the text belongs to. A row without a text is
        // skipped, but its highlight has been drawn by then.
        const UUIObject* TextWidget =
            Entry >= 0 ? FindChildWidget(OwnedTexts[size_t(Entry)].Value2) : nullptr;
        if (!TextWidget)
            continue;
        const FVector2D Offset = RowOffset(*List, *TextWidget, Row);
        Place.OffsetX = AnchorX + Offset.X;
        Place.OffsetY = AnchorY + Offset.Y + Scroll;
        DrawRowTextEntry(Canvas, Entry, DAXSETTINGPULLDOWN_ROOT, Place);
    }
    // The bar follows the top row, not the gliding offset, so it moves in whole rows at once.
    if (bScrolls)
        DrawVerticalScrollBar(Canvas, DAXSETTINGPULLDOWN_ROOT, DAXSETTINGPULLDOWN_LIST, Count, Visible,
                              m_TopRow, -(float(m_TopRow) * List->GetHeight()), AnchorX, AnchorY);

    // The shared cursor, open only, on a row of the list that is wholly in view.
    const UUIObject* Marker = FindChildWidget(DAXSETTINGPULLDOWN_CURSOR);
    if (GetState() != PELLWINDOW_OPEN || !Marker || m_Cursor < 0 || m_Cursor >= Count)
        return;
    // The marker widget only supplies the position; the menu info shows the actual cursor there.
    const FVector2D At = GetWidgetPlace(Marker, DAXSETTINGPULLDOWN_ROOT);
    const FVector2D Cell = List->GetCellOffset(DAXSETTINGPULLDOWN_CURSOR, 0, m_Cursor);
    const FVector2D First = List->GetCellOffset(DAXSETTINGPULLDOWN_CURSOR, 0, 0);
    const float CursorX = At.X + Cell.X - First.X + AnchorX;
    const float CursorY = At.Y + Cell.Y - First.Y + AnchorY + Scroll;
    // Between the end of the fade-in and the start of the fade-out. While the list glides, the
    // cursor stays unshown until its row has come inside these lines.
    if (bScrolls && !(Band[1] <= CursorY && CursorY <= Band[2]))
        return;
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->ShowCursorAt(CursorX, CursorY);
}
