// The subtitle window: one line of text at the foot of the screen, for
// cinematics and full-screen movies. The movie player draws it over the
// picture while the game thread starts, ticks and closes it, so every
// operation runs under one lock shared by all subtitle windows.
//
// A new line: a closed window opens with it, an open one shows it in place
// of its text, a closing one keeps it and opens with it once closed; an
// empty line closes the window.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <functional>
#include <mutex>

// What the subtitle window asks of the field: whether a subtitle must go at
// once (the player controller's back-to-title bit, the field manager's
// watched value). Empty: never.
struct FPellSubtitleWindowLinks
{
    std::function<bool()> ShouldCloseAtOnce;
};
FPellSubtitleWindowLinks& PellSubtitle_GetLinks();

// The lock of every subtitle window.
std::recursive_mutex& PellSubtitle_GetLock();

// The number of the UI scene the window lays itself out from.
inline constexpr int32 PELLSUBTITLE_SCENE = 2;
inline constexpr int32 PELLSUBTITLE_TEXT_WIDGET = 1;
inline constexpr int32 PELLSUBTITLE_PANEL_WIDGET = 2;

class UPellSubtitleWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellSubtitleWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    // Removed once closed and on close-all; no text.
    UPellSubtitleWindow();

    // Opens the window with Text: 1, or 0 when it is open already (the text
    // is left) or UI scene 2 cannot be had.
    int32 StartSubtitle(const FString& Text);
    // A line as written (a movie's subtitle file); Label names where the
    // line comes from.
    void ShowLine(const FString& Label, const FString& Line);
    // The message TextLabel of the message table Table (loaded when it is not).
    void ShowMessage(const FString& Table, const FString& TextLabel);
    // The one show operation both go through (an empty text closes).
    void ShowText(const FPellCodes& Codes);

    void Close() override;
    void Tick(float DeltaSeconds) override;
    // Drawn only while the menu manager's subtitle setting is on; off, the
    // text still runs on.
    void Draw(FCanvas* Canvas) override;
    // The text and the UI scene go.
    void OnRemove() override;

    bool HasPendingLine() const { return bPending; }

    // Fields, in their order.
    FString SubtitleText;
    int32 FontIndex = 0;

private:
    int32 StartCodes(const FPellCodes& Codes);
    void ReleaseTextAndScene();

    // The line that came while the window was closing.
    bool bPending = false;
    FPellCodes PendingCodes;
};
