/*
 * Runs a subtitle from its first line to the release of its text and UI scene. StartSubtitle and
 * ShowText both open the window through StartCodes, which takes position, size, font and colour
 * from the scene's text widget. Close only begins the closing; Tick later sees the closed state,
 * frees the text and scene, and starts any line kept in PendingCodes. A kept line therefore
 * appears only if the window goes on being ticked.
 */
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/UIScene.h"

#include <string_view>

IMPLEMENT_CLASS(UPellSubtitleWindow)

FPellSubtitleWindowLinks& PellSubtitle_GetLinks()
{
    static FPellSubtitleWindowLinks Links;
    return Links;
}

// Recursive because locked operations call each other: ShowText and Tick call Close, which locks
// again on the same thread. A plain mutex would deadlock there.
std::recursive_mutex& PellSubtitle_GetLock()
{
    static std::recursive_mutex Lock;
    return Lock;
}

namespace
{
using FGuard = std::lock_guard<std::recursive_mutex>;

// Judged on the plain form, so codes that convert to no visible characters count as empty too.
bool IsEmptyText(const FPellCodes& Codes)
{
    return PellMessageManager::ToPlainText(Codes).IsEmpty();
}
} // namespace

UPellSubtitleWindow::UPellSubtitleWindow()
{
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED | PELLWINDOW_REMOVE_ON_CLOSE_ALL, true);
    TextHandle = -1;
}

int32 UPellSubtitleWindow::StartSubtitle(const FString& Text)
{
    FGuard Guard(PellSubtitle_GetLock());
    return StartCodes(PellMessage_FromString(std::u16string_view(*Text, size_t(Text.Len()))));
}

// Takes no lock itself; StartSubtitle, ShowText and Tick hold it when they call. Returns 1 when
// the window was opened and 0 when nothing was done.
int32 UPellSubtitleWindow::StartCodes(const FPellCodes& Codes)
{
    if (IsOpen())
        return 0;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UUIScene* Scene = Menus ? Menus->GetUIScene(PELLSUBTITLE_SCENE) : nullptr;
    auto* TextWidget = Cast<UPellUIText>(PellUI_FindChildWidget(Scene, PELLSUBTITLE_TEXT_WIDGET));
    auto* Panel = Cast<UPellUIAnimPanel>(PellUI_FindChildWidget(Scene, PELLSUBTITLE_PANEL_WIDGET));
    // Tested before any member changes, so a failed start leaves the window closed with its old
    // fields.
    if (!TextWidget || !Panel)
    {
        warnf(
            TEXT("Subtitle window %d: UI scene %d has no text widget %d and panel %d; the line is not shown"),
            WindowId, PELLSUBTITLE_SCENE, PELLSUBTITLE_TEXT_WIDGET, PELLSUBTITLE_PANEL_WIDGET);
        return 0;
    }
    SetDrawOverMovie(true);
    UIScene = Scene;
    // One panel serves the start, main and end layers alike.
    BindLayer(PELLWINDOW_LAYER_START, Panel);
    BindLayer(PELLWINDOW_LAYER_MAIN, Panel);
    BindLayer(PELLWINDOW_LAYER_END, Panel);
    X = TextWidget->GetLeft();
    Y = TextWidget->GetTop();
    Width = TextWidget->GetWidth();
    Height = TextWidget->GetHeight();

    SubtitleText = PellMessageManager::ToPlainText(Codes);
    Skin = nullptr;
    FrameStyle = 0;
    FontIndex = TextWidget->m_FontNo;
    const UFont* Font = PellFontManager::GetFont(uint32(FontIndex));
    SetState(PELLWINDOW_OPENING);

    PellMessageManager& Messages = PellMessageManager::Get();
    // The previous text is released before its handle is overwritten; afterwards nothing would
    // refer to it.
    Messages.ReleaseText(TextHandle);
    const FLinearColor C = TextWidget->GetColor();
    TextHandle = Messages.CreateText(Codes, X, Y, Font, C.R, C.G, C.B, C.A, TextWidget->m_FontScale[0],
                                     TextWidget->m_FontScale[1], float(TextWidget->m_Spacing), 0.0f,
                                     TextWidget->m_HAlign, TextWidget->m_VAlign, Width, Height);
    Messages.SetTextTemporary(TextHandle, HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL) ? 1 : 0);
    return 1;
}

void UPellSubtitleWindow::ShowLine(const FString& Label, const FString& Line)
{
    (void)Label; // a movie's lines are shown as its subtitle file writes them
    ShowText(PellMessage_FromString(std::u16string_view(*Line, size_t(Line.Len()))));
}

void UPellSubtitleWindow::ShowMessage(const FString& Table, const FString& TextLabel)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.LoadMessageResource(Table, FString()); // once per table
    ShowText(Messages.GetMessageText(TextLabel));
}

void UPellSubtitleWindow::ShowText(const FPellCodes& Codes)
{
    FGuard Guard(PellSubtitle_GetLock());
    if (IsEmptyText(Codes))
    {
        // An empty text also cancels a line waiting for the close to end, so the window does not
        // reopen with it.
        bPending = false;
        PendingCodes.clear();
        if (IsOpen() && State != PELLWINDOW_CLOSING)
            Close();
        return;
    }
    if (State == PELLWINDOW_CLOSING)
    {
        // Shown once the window has closed.
        bPending = true;
        // Only one line is kept: if A and then B arrive during the closing, B replaces A.
        PendingCodes = Codes;
        return;
    }
    if (!IsOpen())
    {
        StartCodes(Codes);
        return;
    }
    SubtitleText = PellMessageManager::ToPlainText(Codes);
    PellMessageManager& Messages = PellMessageManager::Get();
    // The open window keeps its handle and state, so a new line does not play the opening again.
    // Position and size stay those taken in StartCodes.
    if (Messages.HasText(TextHandle))
        Messages.SetTextString(TextHandle, Codes);
}

void UPellSubtitleWindow::Close()
{
    FGuard Guard(PellSubtitle_GetLock());
    SetState(PELLWINDOW_CLOSING);
}

void UPellSubtitleWindow::ReleaseTextAndScene()
{
    PellMessageManager::Get().ReleaseText(TextHandle);
    TextHandle = -1;
    if (UIScene)
    {
        if (UUISceneClient* Client = UIScene->GetSceneClient())
            Client->CloseScene(UIScene);
        UIScene = nullptr;
    }
}

void UPellSubtitleWindow::Tick(float DeltaSeconds)
{
    FGuard Guard(PellSubtitle_GetLock());
    UPellGeneralWindow::Tick(DeltaSeconds);
    const FPellSubtitleWindowLinks& Links = PellSubtitle_GetLinks();
    // Comes before the closed check below, so the text and scene are released in this same tick,
    // without a closing phase. The waiting line is dropped first, or that check would open the
    // window again.
    if (IsOpen() && Links.ShouldCloseAtOnce && Links.ShouldCloseAtOnce())
    {
        bPending = false; // the scene the line belonged to has ended
        PendingCodes.clear();
        SetState(PELLWINDOW_CLOSED);
    }
    PellMessageManager& Messages = PellMessageManager::Get();
    if (State == PELLWINDOW_OPEN && TextHandle != -1)
    {
        Messages.UpdateText(DeltaSeconds, TextHandle);
        // The text's own end starts the closing, so a line needs no caller to take it down.
        if (Messages.GetTextMode(TextHandle) == PTM_EndedFlag0)
            Close();
    }
    if (State == PELLWINDOW_CLOSED)
    {
        // The old scene is closed before StartCodes asks for it again; the other way round, the
        // release would take down the new line.
        ReleaseTextAndScene();
        if (bPending)
        {
            bPending = false;
            // Moved to a local so that the member is already empty while StartCodes runs.
            const FPellCodes Codes = std::move(PendingCodes);
            PendingCodes.clear();
            StartCodes(Codes);
        }
    }
}

void UPellSubtitleWindow::Draw(FCanvas* Canvas)
{
    FGuard Guard(PellSubtitle_GetLock());
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const bool bOn = Menus && Menus->SystemData.IsSubtitleOn();
    if (bOn)
        UPellGeneralWindow::Draw(Canvas);
    if (IsShown() && TextHandle != -1)
    {
        // With subtitles off the text's pass still runs, drawing nothing, so
        // the line goes on and ends as it would on screen.
        PellMessageManager& Messages = PellMessageManager::Get();
        Messages.SetTextColor(TextHandle, Color.R, Color.G, Color.B, Color.A);
        Messages.DrawText(bOn ? Canvas : nullptr, TextHandle);
    }
}

void UPellSubtitleWindow::OnRemove()
{
    FGuard Guard(PellSubtitle_GetLock());
    bPending = false;
    PendingCodes.clear();
    // Skipped when Tick has already released both.
    if (TextHandle != -1 || UIScene)
        ReleaseTextAndScene();
}
