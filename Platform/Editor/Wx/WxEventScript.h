// Replays a text script of designer actions as real wx events, one command a
// line ('#' at a line's or a word's start begins a comment):
//   menu <id> [<frame>]          wxEVT_MENU to the frame (default: the last shown frame)
//   tool <id>                    a tool-bar click
//   button <id|name>             a button of the active top-level window (also a modal dialog)
//   text <control> <text...>     SetValue (or the choice's string) with its event
//   property <window> <row> <text...>  a property window's row (its display
//                                path, "Rate.Distribution") set from text as
//                                typed; the text "..." presses the row's button
//   key <window> <key>           key down/char/up; keys like "a", "Enter", "Ctrl+S", "F5"
//   click <window> <x> <y> [left|right|double]   (double: a left double-click)
//   drag <window> <x0> <y0> <x1> <y1> [left|right]
//                                the button may carry held keys: ctrl+left, shift+right
//   wait <ticks>                 lets <ticks> steps of the script pass
//   answer <yes|no|ok|cancel>    the next message box's answer
//   file <path|cancel>           the next file dialog's answer
//   shot <name>                  the active top-level window to <name>.png
//   close                        ends the modal dialog (Cancel) or closes the active window
// Ids are numbers, wx stock names (wxID_OK) or XRC names. Windows are found
// by their wx or XRC name, first in the active top-level window. The script
// steps from a timer, so it goes on inside modal dialogs; an error stops it
// with a message naming the line.
#pragma once

#include "Platform/Core/FString.h"

#include <memory>

class FEditorEventScript
{
public:
    FEditorEventScript();
    ~FEditorEventScript();
    FEditorEventScript(const FEditorEventScript&) = delete;
    FEditorEventScript& operator=(const FEditorEventScript&) = delete;

    // Parses the script; false with the error (naming the line) when a line
    // is not a command.
    bool Load(const FString& Text, FString& OutError);
    bool LoadFile(const FString& Path, FString& OutError);

    // Where "shot" writes (default: the working directory).
    void SetShotDirectory(const FString& Directory);
    // How long a command waits for its window to appear (default 2000 ms).
    void SetFindTimeout(int32 Milliseconds);

    // Starts playing from the event loop.
    void Start();
    // Starts (if not yet) and returns when the script ends; true when every
    // line played. A modal dialog still open at the end, or at the timeout,
    // is cancelled so that control comes back.
    bool Run();
    bool RunToEnd(int32 TimeoutMs);
    void Stop();

    bool IsRunning() const;
    bool HasFailed() const;
    // "line <n>: <what went wrong>"; empty while none.
    const FString& GetError() const;

    // Whether any script is playing (the dialog handlers then show nothing).
    static bool IsAnyRunning();

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
