/*
 * Plays a text script against the live editor windows: each line becomes a command that finds a
 * window, menu item, tool or row and sends it the events a user would cause. Loading parses and
 * checks the whole text before anything runs. A 10 ms timer then takes at most one command per
 * step, retrying while its target is missing or disabled. Commands that may open a dialog are
 * queued to the event loop, so the timer can go on stepping inside the dialog's own loop. Windows
 * are held by weak references between finding and use, as they may be destroyed in the meantime.
 */
#include "Platform/Editor/Wx/WxEventScript.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Wx/WxCapture.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <optional>

namespace
{
// Counts scripts, not runs: FImpl::Count adds a script once at most. IsAnyRunning reads it.
int32 GScriptsRunning = 0;

enum class ECommand
{
    Menu,
    Tool,
    Button,
    Text,
    Key,
    Click,
    Drag,
    Wait,
    Answer,
    File,
    Shot,
    Close,
    Property,
};

// MinArgs and MaxArgs count the words after the command word. _ParseLine enforces them, so the Do
// methods index Args without checking its size again.
struct FCommandInfo
{
    const TCHAR* Word;
    ECommand Command;
    int32 MinArgs;
    int32 MaxArgs; // -1: the rest of the line is one text
};

constexpr FCommandInfo GCommands[] = {
    {TEXT("menu"), ECommand::Menu, 1, 2},     {TEXT("tool"), ECommand::Tool, 1, 1},
    {TEXT("button"), ECommand::Button, 1, 1}, {TEXT("text"), ECommand::Text, 1, -1},
    {TEXT("key"), ECommand::Key, 2, 2},       {TEXT("click"), ECommand::Click, 3, 4},
    {TEXT("drag"), ECommand::Drag, 5, 6},     {TEXT("wait"), ECommand::Wait, 1, 1},
    {TEXT("answer"), ECommand::Answer, 1, 1}, {TEXT("file"), ECommand::File, 1, -1},
    {TEXT("shot"), ECommand::Shot, 1, 1},     {TEXT("close"), ECommand::Close, 0, 0},
    {TEXT("property"), ECommand::Property, 2, -1},
};

struct FStockId
{
    const char* Name;
    int Id;
};

// Matched exactly, case included, in _ResolveId.
constexpr FStockId GStockIds[] = {
    {"wxID_OK", wxID_OK},           {"wxID_CANCEL", wxID_CANCEL},
    {"wxID_YES", wxID_YES},         {"wxID_NO", wxID_NO},
    {"wxID_APPLY", wxID_APPLY},     {"wxID_CLOSE", wxID_CLOSE},
    {"wxID_OPEN", wxID_OPEN},       {"wxID_SAVE", wxID_SAVE},
    {"wxID_SAVEAS", wxID_SAVEAS},   {"wxID_NEW", wxID_NEW},
    {"wxID_EXIT", wxID_EXIT},       {"wxID_UNDO", wxID_UNDO},
    {"wxID_REDO", wxID_REDO},       {"wxID_DELETE", wxID_DELETE},
    {"wxID_COPY", wxID_COPY},       {"wxID_PASTE", wxID_PASTE},
    {"wxID_CUT", wxID_CUT},         {"wxID_HELP", wxID_HELP},
    {"wxID_ABOUT", wxID_ABOUT},     {"wxID_FIND", wxID_FIND},
    {"wxID_REFRESH", wxID_REFRESH}, {"wxID_PROPERTIES", wxID_PROPERTIES},
};

struct FKeyName
{
    const char* Name;
    int Code;
};

// Names are lower case because _ParseKey lowers the script's word before it compares.
constexpr FKeyName GKeyNames[] = {
    {"enter", WXK_RETURN},   {"return", WXK_RETURN},     {"escape", WXK_ESCAPE}, {"esc", WXK_ESCAPE},
    {"tab", WXK_TAB},        {"space", WXK_SPACE},       {"delete", WXK_DELETE}, {"back", WXK_BACK},
    {"backspace", WXK_BACK}, {"insert", WXK_INSERT},     {"home", WXK_HOME},     {"end", WXK_END},
    {"pageup", WXK_PAGEUP},  {"pagedown", WXK_PAGEDOWN}, {"left", WXK_LEFT},     {"right", WXK_RIGHT},
    {"up", WXK_UP},          {"down", WXK_DOWN},
};

struct FKey
{
    // The key code for key down and key up; a letter is stored in upper case, whatever the script
    // wrote.
    int Code = 0;
    // The character typed, or 0 for a named key or a function key, which has none.
    wxChar Char = 0;
    bool bControl = false;
    bool bShift = false;
    bool bAlt = false;
};

// The "Ctrl+", "Shift+" and "Alt+" prefixes of Rest into Key, taken off it;
// false for another prefix.
bool _TakeModifiers(std::string& Rest, FKey& Key)
{
    for (;;)
    {
        const size_t Plus = Rest.find('+');
        // A plus sign at the very end is not a separator, so the plus key itself can be named:
        // "Ctrl++" takes off "Ctrl+" and leaves "+". "Ctrl+" alone stays whole and is later
        // refused as an unknown key.
        if (Plus == std::string::npos || Plus + 1 >= Rest.size())
            return true;
        std::string Mod = wxString::FromUTF8(Rest.substr(0, Plus)).Lower().utf8_string();
        if (Mod == "ctrl" || Mod == "control")
            Key.bControl = true;
        else if (Mod == "shift")
            Key.bShift = true;
        else if (Mod == "alt")
            Key.bAlt = true;
        else
            return false;
        Rest = Rest.substr(Plus + 1);
    }
}

// A mouse button word: "left", "right" or "double" (for a click), with
// modifiers held as in "ctrl+left"; the button (lower case) goes to OutButton.
bool _ParseButton(const FString& Text, bool bClick, wxString& OutButton, FKey& OutMods)
{
    std::string Rest = Text.ToUtf8();
    if (!_TakeModifiers(Rest, OutMods))
        return false;
    OutButton = wxString::FromUTF8(Rest).Lower();
    // "double" is accepted for a click alone; a drag has just the left and right buttons.
    return OutButton == "left" || OutButton == "right" || (bClick && OutButton == "double");
}

// "a", "Enter", "Ctrl+S", "Shift+F5".
std::optional<FKey> _ParseKey(const FString& Text)
{
    FKey Key;
    std::string Rest = Text.ToUtf8();
    if (!_TakeModifiers(Rest, Key))
        return std::nullopt;
    const wxString Name = wxString::FromUTF8(Rest);
    // Printable ASCII without the space, which has to be written as "space".
    if (Name.length() == 1 && Name[0] > 32 && Name[0] < 127)
    {
        const wxChar C = Name[0];
        const bool bLetter = wxIsalpha(C);
        Key.Code = bLetter ? int(wxToupper(C)) : int(C);
        // Shift decides the case, not the script's spelling: "a" and "A" both give code 65 and the
        // character "a", and "Shift+a" gives "A". Characters other than letters are passed on
        // unchanged.
        Key.Char = bLetter ? wxChar(Key.bShift ? wxToupper(C) : wxTolower(C)) : C;
        return Key;
    }
    const std::string Lower = Name.Lower().utf8_string();
    for (const FKeyName& K : GKeyNames)
    {
        if (Lower == K.Name)
        {
            Key.Code = K.Code;
            return Key;
        }
    }
    long F = 0;
    // Takes f1 to f12; a lone "f" has already been handled as a letter. "F5" gives WXK_F1 + 5 - 1.
    if (Lower.size() >= 2 && Lower[0] == 'f' && wxString(Lower.substr(1)).ToLong(&F) && F >= 1 && F <= 12)
    {
        Key.Code = WXK_F1 + int(F) - 1;
        return Key;
    }
    return std::nullopt;
}

bool _ParseInt(const FString& Text, long& Out)
{
    return ToWx(Text).ToLong(&Out);
}

// Tries a decimal number first, then the stock names, then the resource names.
int _ResolveId(const FString& Text)
{
    long Number = 0;
    if (_ParseInt(Text, Number))
        return int(Number);
    const std::string Name = Text.ToUtf8();
    for (const FStockId& S : GStockIds)
        if (Name == S.Name)
            return S.Id;
    // wx hands out a new id for a resource name it has never seen. A misspelt name therefore does
    // not fail here but shows up later as a tool or button that cannot be found.
    return wxXmlResource::GetXRCID(ToWx(Text));
}

// A window being deleted can still be in wx's lists, and sending it events would reach a
// half-destroyed object.
bool _IsUsable(wxWindow* W)
{
    return W && !W->IsBeingDeleted() && W->IsShown();
}

// The innermost modal dialog, else the last shown top-level window.
wxTopLevelWindow* _ActiveTop()
{
    wxTopLevelWindow* Modal = nullptr;
    wxTopLevelWindow* Last = nullptr;
    for (wxWindowList::compatibility_iterator Node = wxTopLevelWindows.GetFirst(); Node;
         Node = Node->GetNext())
    {
        wxTopLevelWindow* Top = dynamic_cast<wxTopLevelWindow*>(Node->GetData());
        if (!_IsUsable(Top))
            continue;
        Last = Top;
        // A later modal dialog in the list replaces an earlier one, so with two open at once the
        // one further down the list is taken.
        if (wxDialog* Dialog = dynamic_cast<wxDialog*>(Top); Dialog && Dialog->IsModal())
            Modal = Dialog;
    }
    return Modal ? Modal : Last;
}

// Used by the menu command when no window is named. Unlike _ActiveTop it passes over dialogs, so
// an open one does not hide the frame's menus.
wxFrame* _LastFrame()
{
    wxFrame* Last = nullptr;
    for (wxWindowList::compatibility_iterator Node = wxTopLevelWindows.GetFirst(); Node;
         Node = Node->GetNext())
        if (wxFrame* Frame = dynamic_cast<wxFrame*>(Node->GetData()); _IsUsable(Frame))
            Last = Frame;
    return Last;
}

// A shown window of that name: first in the active top-level window, then anywhere.
wxWindow* _FindNamed(const FString& Name)
{
    const wxString WxName = ToWx(Name);
    if (wxTopLevelWindow* Top = _ActiveTop())
        if (wxWindow* W = wxWindow::FindWindowByName(WxName, Top); _IsUsable(W))
            return W;
    // The second search covers names outside the active window, such as a control of the main
    // frame while a dialog is open.
    wxWindow* W = wxWindow::FindWindowByName(WxName);
    return _IsUsable(W) ? W : nullptr;
}

// Searches depth first, starting with Root itself, and returns the first match. Root must not be
// null. Callers name T explicitly, since it cannot be deduced from a lambda.
template <class T> T* _FindChildOfType(wxWindow* Root, const std::function<bool(T*)>& Match)
{
    if (T* Self = dynamic_cast<T*>(Root); Self && Match(Self))
        return Self;
    for (wxWindow* Child : Root->GetChildren())
        if (T* Found = _FindChildOfType<T>(Child, Match))
            return Found;
    return nullptr;
}

struct FLine
{
    int32 Number = 0;
    ECommand Command = ECommand::Close;
    TArray<FString> Args;
    FString Rest; // text of "text" and "file"
    // Filled for the key command while parsing, so that a bad key name is reported by Load and not
    // halfway through a run.
    FKey Key;
};

// What a command did: done, try again next step (its window is not there yet), or failed.
struct FOutcome
{
    enum EKind
    {
        Done,
        Retry,
        Failed,
    } Kind = Done;
    // For Retry this is kept as the reason to report if the time for retrying runs out.
    FString Why;
    static FOutcome Ok() { return {}; }
    static FOutcome Again(const FString& Why) { return {Retry, Why}; }
    static FOutcome Fail(const FString& Why) { return {Failed, Why}; }
};
} // namespace

struct FEditorEventScript::FImpl
{
    class FStepTimer : public wxTimer
    {
    public:
        explicit FStepTimer(FImpl& InOwner) : Owner(InOwner) {}
        // Runs from whichever event loop is active, including that of a modal dialog, and this is
        // what lets a script answer the dialog it has just opened.
        void Notify() override { Owner.Step(); }
        FImpl& Owner;
    };

    TArray<FLine> Lines;
    // Index of the command to run next. It moves on when a command is done and stays put while one
    // is being retried.
    size_t Next = 0;
    bool bRunning = false;
    bool bCounted = false;   // counted in GScriptsRunning
    bool bEndModals = false; // RunToEnd: cancel modal dialogs once the script is over
    bool bFailed = false;
    FString Error;
    FString ShotDirectory;
    // How long one command may go on missing its target before the script fails; the time starts
    // anew for each command.
    int32 FindTimeoutMs = 2000;
    int32 WaitSteps = 0;
    std::optional<std::chrono::steady_clock::time_point> RetrySince;
    // Set by RunToEnd alone. A script started with Start has no overall limit.
    std::optional<std::chrono::steady_clock::time_point> Deadline;
    // Set while a dispatched command has not started; shared with the queued call.
    std::shared_ptr<bool> DispatchQueued = std::make_shared<bool>(false);
    std::unique_ptr<FStepTimer> Timer;

    // Stops the timer, gives back the count and disarms a queued call, all of which would
    // otherwise outlive the script.
    ~FImpl() { Release(); }

    void Count(bool bOn)
    {
        // Acts on a change alone, so Release may be called any number of times without the count
        // drifting.
        if (bOn != bCounted)
            GScriptsRunning += bOn ? 1 : -1;
        bCounted = bOn;
    }

    void Release()
    {
        // The timer holds a reference to this object, so it is stopped before it is destroyed.
        if (Timer)
            Timer->Stop();
        Timer.reset();
        bRunning = false;
        bEndModals = false;
        Count(false);
        // A queued call of a gone script does nothing.
        *DispatchQueued = false;
        // A new flag and not the old one reset: a queued call keeps the old flag, which stays
        // false for good. With a shared one, the next run's Dispatch would set it to true again
        // and wake the stale call.
        DispatchQueued = std::make_shared<bool>(false);
    }

    void Start()
    {
        // Starting a running script changes nothing; it goes on from where it is.
        if (bRunning)
            return;
        Next = 0;
        bFailed = false;
        Error = FString();
        WaitSteps = 0;
        RetrySince.reset();
        bRunning = true;
        Count(true);
        Timer = std::make_unique<FStepTimer>(*this);
        Timer->Start(10);
    }

    void Finish()
    {
        bRunning = false;
        // Under RunToEnd the timer has to stay alive after the last command: Step then cancels
        // dialogs the script left open, without which RunToEnd could not return. RunToEnd does the
        // Release itself.
        if (!bEndModals)
            Release();
    }

    void Fail(int32 Number, const FString& Why)
    {
        bFailed = true;
        Error = FString::Printf(TEXT("line %d: %s"), Number, *Why);
        GLog->Log(NAME_Error, FString(TEXT("Event script: ")) + Error);
        // Answers pushed for dialogs that may now never open must not be left over for later ones.
        appClearScriptedAnswers();
        Finish();
    }

    // Runs F from the event loop, so that a modal dialog it opens does not
    // stop the steps; the next command waits until it has started.
    void Dispatch(std::function<void()> F)
    {
        std::shared_ptr<bool> Queued = DispatchQueued;
        *Queued = true;
        wxTheApp->CallAfter(
            [Queued, F = std::move(F)]
            {
                // False when Release ran after the call was queued. The flag is captured and not
                // the script, which may be gone by now.
                if (!*Queued)
                    return;
                *Queued = false;
                // The flag is cleared before F runs. If F opens a modal dialog, it does not return
                // until the dialog closes, and the steps have to go on meanwhile.
                F();
            });
    }

    void EndInnermostModal()
    {
        // One dialog per step: the outer one is cancelled at a later step, after the inner loop
        // has ended.
        wxTopLevelWindow* Top = _ActiveTop();
        if (wxDialog* Dialog = dynamic_cast<wxDialog*>(Top); Dialog && Dialog->IsModal())
        {
            GLog->Log(NAME_Log,
                      FString(TEXT("Event script: cancelled the open dialog ")) + FromWx(Dialog->GetName()));
            Dialog->EndModal(wxID_CANCEL);
        }
    }

    void Step()
    {
        const auto Now = std::chrono::steady_clock::now();
        // Reached after Finish when RunToEnd has kept the timer going.
        if (!bRunning)
        {
            if (bEndModals)
                EndInnermostModal();
            return;
        }
        // Tested before all the waiting below, so a script that is stuck behind a queued call or a
        // long wait still times out.
        if (Deadline && Now > *Deadline)
        {
            // Names the line about to run, which after a wait is the one following it. When all
            // lines are done it is the last line, and 0 for an empty script.
            Fail(Next < Lines.size() ? Lines[Next].Number
                 : Lines.empty()     ? 0
                                     : Lines.back().Number,
                 FString(TEXT("timed out")));
            return;
        }
        // The events of the last command have to be handled before the next one looks for its
        // windows.
        if (*DispatchQueued || wxTheApp->HasPendingEvents())
            return;
        // "wait 3" uses up the next three steps, and the command after it runs at the fourth.
        if (WaitSteps > 0)
        {
            --WaitSteps;
            return;
        }
        if (Next >= Lines.size())
        {
            Finish();
            return;
        }
        const FLine& Line = Lines[Next];
        const FOutcome Outcome = Execute(Line);
        if (Outcome.Kind == FOutcome::Failed)
        {
            Fail(Line.Number, Outcome.Why);
            return;
        }
        if (Outcome.Kind == FOutcome::Retry)
        {
            // The first miss notes the time and later ones compare with it. With the default 2000
            // ms and a step each 10 ms, that makes about 200 attempts before the script fails with
            // the last reason.
            if (!RetrySince)
                RetrySince = Now;
            else if (Now - *RetrySince > std::chrono::milliseconds(FindTimeoutMs))
                Fail(Line.Number, Outcome.Why);
            return;
        }
        // Cleared on success, so that the next command gets the full time.
        RetrySince.reset();
        ++Next;
    }

    FOutcome Execute(const FLine& Line);
    FOutcome DoMenu(const FLine& Line);
    FOutcome DoTool(const FLine& Line);
    FOutcome DoButton(const FLine& Line);
    FOutcome DoText(const FLine& Line);
    FOutcome DoProperty(const FLine& Line);
    FOutcome DoMouse(const FLine& Line);
    FOutcome DoShot(const FLine& Line);
};

namespace
{
FString _Quote(const FString& Text)
{
    return FString(TEXT("'")) + Text + TEXT("'");
}

// Returns true with Out left empty for a blank or comment line; on false OutError holds the line
// number and the reason. Arguments are checked here as far as possible without any window.
bool _ParseLine(const FString& Raw, int32 Number, std::optional<FLine>& Out, FString& OutError)
{
    FString Text = Raw;
    // A '#' inside a word (as in a text "C#") is kept.
    for (int32 I = 0; I < Text.Len(); ++I)
    {
        // Starts a comment at the beginning of the line or after a space or tab: "wait 5 # settle"
        // becomes "wait 5".
        if (Text[I] == u'#' && (I == 0 || Text[I - 1] == u' ' || Text[I - 1] == u'\t'))
        {
            Text = Text.Left(I);
            break;
        }
    }
    Text = Text.Trim();
    if (Text.IsEmpty())
        return true;
    const TCHAR* Stream = *Text;
    FString Word;
    ParseToken(Stream, Word);
    const FCommandInfo* Info = nullptr;
    // Compared as UTF-8 bytes, so command words are case sensitive: "menu" is known and "Menu" is
    // not.
    for (const FCommandInfo& C : GCommands)
        if (Word.ToUtf8() == FString(C.Word).ToUtf8())
            Info = &C;
    if (!Info)
    {
        OutError = FString::Printf(TEXT("line %d: unknown command %s"), Number, *_Quote(Word));
        return false;
    }
    FLine Line;
    Line.Number = Number;
    Line.Command = Info->Command;
    if (Info->MaxArgs < 0)
    {
        // The leading words (one for text, two for property), then the rest
        // of the line as it stands.
        const int32 Words = Info->Command == ECommand::File ? 0 : Info->MinArgs;
        FString First;
        // A file command takes no leading words, although its MinArgs is 1: its one argument is
        // the rest of the line, so a path with spaces needs no quotes.
        while (int32(Line.Args.size()) < Words && ParseToken(Stream, First))
            Line.Args.push_back(First);
        Line.Rest = FString(Stream).Trim();
        // One pair of outer quotes is removed after trimming, so spaces inside them survive: " a "
        // in quotes stays a space, an a and a space. Quotes further inside are kept as text.
        if (Line.Rest.Len() >= 2 && Line.Rest[0] == u'"' && Line.Rest[Line.Rest.Len() - 1] == u'"')
            Line.Rest = Line.Rest.Mid(1, Line.Rest.Len() - 2);
        if (Info->Command == ECommand::File && Line.Rest.IsEmpty())
        {
            OutError = FString::Printf(TEXT("line %d: file wants a path or cancel"), Number);
            return false;
        }
        // Just the control's name is required; an empty rest is allowed and empties the control.
        if (Info->Command == ECommand::Text && Line.Args.empty())
        {
            OutError = FString::Printf(TEXT("line %d: text wants a control name"), Number);
            return false;
        }
        if (Info->Command == ECommand::Property && Line.Args.size() < 2)
        {
            OutError = FString::Printf(TEXT("line %d: property wants a window and a row"), Number);
            return false;
        }
    }
    else
    {
        FString Arg;
        while (ParseToken(Stream, Arg))
            Line.Args.push_back(Arg);
        // For example click takes 3 to 4 words: window, x, y and an optional button.
        if (int32(Line.Args.size()) < Info->MinArgs || int32(Line.Args.size()) > Info->MaxArgs)
        {
            OutError = FString::Printf(TEXT("line %d: %s takes %d to %d words, not %d"), Number, Info->Word,
                                       Info->MinArgs, Info->MaxArgs, int32(Line.Args.size()));
            return false;
        }
    }
    long Number0 = 0;
    switch (Line.Command)
    {
        case ECommand::Wait:
            if (!_ParseInt(Line.Args[0], Number0) || Number0 < 0)
            {
                OutError = FString::Printf(TEXT("line %d: wait wants a tick count, not %s"), Number,
                                           *_Quote(Line.Args[0]));
                return false;
            }
            break;
        case ECommand::Answer:
        {
            const wxString A = ToWx(Line.Args[0]).Lower();
            if (A != "yes" && A != "no" && A != "ok" && A != "cancel")
            {
                OutError = FString::Printf(TEXT("line %d: answer is yes, no, ok or cancel, not %s"), Number,
                                           *_Quote(Line.Args[0]));
                return false;
            }
            break;
        }
        case ECommand::Key:
        {
            const std::optional<FKey> Key = _ParseKey(Line.Args[1]);
            if (!Key)
            {
                OutError = FString::Printf(TEXT("line %d: unknown key %s"), Number, *_Quote(Line.Args[1]));
                return false;
            }
            Line.Key = *Key;
            break;
        }
        case ECommand::Click:
        case ECommand::Drag:
        {
            // The window's name is Args[0], so the pixels are Args[1] and Args[2] for a click and
            // Args[1] to Args[4] for a drag.
            const size_t Coords = Line.Command == ECommand::Click ? 2 : 4;
            for (size_t I = 1; I <= Coords; ++I)
            {
                if (!_ParseInt(Line.Args[I], Number0))
                {
                    OutError =
                        FString::Printf(TEXT("line %d: %s is not a pixel"), Number, *_Quote(Line.Args[I]));
                    return false;
                }
            }
            wxString Button;
            FKey Mods;
            // A click has a button word when there are more than 3 words, at index 3; a drag when
            // there are more than 5, at index 5. The parsed values are dropped here, and DoMouse
            // parses the word again.
            if (Line.Args.size() > Coords + 1 &&
                !_ParseButton(Line.Args[Coords + 1], Line.Command == ECommand::Click, Button, Mods))
            {
                OutError = FString::Printf(TEXT("line %d: the button is left, right or double, not %s"), Number,
                                           *_Quote(Line.Args[Coords + 1]));
                return false;
            }
            break;
        }
        default:
            break;
    }
    Out = std::move(Line);
    return true;
}
} // namespace

// Runs inside a timer step, so it must not open a modal dialog itself; whatever might do so goes
// through Dispatch. Ok then means that the command was queued, not that it has finished.
FOutcome FEditorEventScript::FImpl::Execute(const FLine& Line)
{
    switch (Line.Command)
    {
        case ECommand::Menu:
            return DoMenu(Line);
        case ECommand::Tool:
            return DoTool(Line);
        case ECommand::Button:
            return DoButton(Line);
        case ECommand::Text:
            return DoText(Line);
        case ECommand::Property:
            return DoProperty(Line);
        case ECommand::Key:
        {
            wxWindow* W = _FindNamed(Line.Args[0]);
            if (!W)
                return FOutcome::Again(FString(TEXT("no window ")) + _Quote(Line.Args[0]));
            const FKey Key = Line.Key;
            // The window may be destroyed between this step and the queued call. The weak
            // reference turns null then, and the key is dropped.
            wxWeakRef<wxWindow> Target(W);
            Dispatch(
                [Target, Key]
                {
                    if (!Target)
                        return;
                    auto Make = [&](wxEventType Type, int Code)
                    {
                        wxKeyEvent Event(Type);
                        Event.m_keyCode = Code;
                        // Key down and key up carry the upper-case character, a char event the one
                        // really typed: for "a" that is "A", "a", "A".
                        Event.m_uniChar = Type == wxEVT_KEY_UP || Type == wxEVT_KEY_DOWN
                                              ? (Key.Char ? wxChar(wxToupper(Key.Char)) : wxChar(0))
                                              : Key.Char;
                        Event.SetControlDown(Key.bControl);
                        Event.SetShiftDown(Key.bShift);
                        Event.SetAltDown(Key.bAlt);
                        Event.SetEventObject(Target.get());
                        Event.SetId(Target->GetId());
                        return Event;
                    };
                    wxKeyEvent Down = Make(wxEVT_KEY_DOWN, Key.Code);
                    // As wx does: a key down that is handled makes no character.
                    if (!Target->GetEventHandler()->ProcessEvent(Down) && Target)
                    {
                        // With Ctrl, a letter becomes its control character: Ctrl+S gives 83 - 65
                        // + 1 = 19. Otherwise the typed character is sent, or the key code for
                        // keys that have no character, such as Enter.
                        const int CharCode = Key.bControl && wxIsalpha(Key.Code)
                                                 ? wxToupper(Key.Code) - 'A' + 1
                                             : Key.Char ? int(Key.Char)
                                                        : Key.Code;
                        wxKeyEvent Char = Make(wxEVT_CHAR, CharCode);
                        Target->GetEventHandler()->ProcessEvent(Char);
                    }
                    if (Target)
                    {
                        wxKeyEvent Up = Make(wxEVT_KEY_UP, Key.Code);
                        Target->GetEventHandler()->ProcessEvent(Up);
                    }
                });
            return FOutcome::Ok();
        }
        case ECommand::Click:
        case ECommand::Drag:
            return DoMouse(Line);
        case ECommand::Wait:
        {
            long Ticks = 0;
            _ParseInt(Line.Args[0], Ticks);
            // Counted down by Step. Parsing has already made sure that the number is there and not
            // negative.
            WaitSteps = int32(Ticks);
            return FOutcome::Ok();
        }
        case ECommand::Answer:
        {
            const wxString A = ToWx(Line.Args[0]).Lower();
            // Pushed ahead of time, so an answer line has to stand before the command that opens
            // the message.
            appPushMessageAnswer(A == "yes" || A == "ok" ? AMA_Yes : A == "no" ? AMA_No : AMA_Cancel3);
            return FOutcome::Ok();
        }
        case ECommand::File:
            // The word cancel, in any case, is pushed as an empty path. Like an answer, the line
            // comes before the command that opens the dialog.
            appPushFileDialogAnswer(ToWx(Line.Rest).Lower() == "cancel" ? FString() : Line.Rest);
            return FOutcome::Ok();
        case ECommand::Shot:
            return DoShot(Line);
        case ECommand::Close:
        {
            wxTopLevelWindow* Top = _ActiveTop();
            // Fails at once and does not retry, unlike most commands that look for a window.
            if (!Top)
                return FOutcome::Fail(FString(TEXT("no window to close")));
            wxWeakRef<wxTopLevelWindow> Target(Top);
            Dispatch(
                [Target]
                {
                    if (!Target)
                        return;
                    // A modal dialog is ended with the cancel result, so that the code waiting in
                    // ShowModal goes on.
                    if (wxDialog* Dialog = dynamic_cast<wxDialog*>(Target.get()); Dialog && Dialog->IsModal())
                        Dialog->EndModal(wxID_CANCEL);
                    else
                        Target->Close();
                });
            return FOutcome::Ok();
        }
    }
    return FOutcome::Fail(FString(TEXT("bad command")));
}

// Picks the item in the frame's menu bar if it is there; otherwise a bare menu event with the id
// goes to the window, which also serves windows without a menu bar.
FOutcome FEditorEventScript::FImpl::DoMenu(const FLine& Line)
{
    wxWindow* Target = Line.Args.size() > 1 ? _FindNamed(Line.Args[1]) : _LastFrame();
    if (!Target)
        return FOutcome::Again(Line.Args.size() > 1 ? FString(TEXT("no window ")) + _Quote(Line.Args[1])
                                                    : FString(TEXT("no frame")));
    const int Id = _ResolveId(Line.Args[0]);
    wxFrame* Frame = dynamic_cast<wxFrame*>(Target);
    wxMenuItem* Item = Frame && Frame->GetMenuBar() ? Frame->GetMenuBar()->FindItem(Id) : nullptr;
    // Disabled counts as not ready yet: an earlier command may still be about to enable the item.
    if (Item && !Item->IsEnabled())
        return FOutcome::Again(FString(TEXT("menu item ")) + _Quote(Line.Args[0]) + TEXT(" is disabled"));
    wxWeakRef<wxWindow> Window(Target);
    Dispatch(
        [Window, Id]
        {
            if (!Window)
                return;
            wxFrame* Frame = dynamic_cast<wxFrame*>(Window.get());
            // Looked up again, since the menu bar may have been rebuilt since the step. An item
            // pointer from then could be dangling.
            wxMenuItem* Item = Frame && Frame->GetMenuBar() ? Frame->GetMenuBar()->FindItem(Id) : nullptr;
            if (Item && Item->GetMenu())
            {
                // As a click does: a check item toggles, a radio item gets checked.
                int Checked = -1;
                if (Item->IsCheck())
                {
                    Item->Check(!Item->IsChecked());
                    Checked = Item->IsChecked();
                }
                else if (Item->IsRadio())
                {
                    Item->Check(true);
                    Checked = 1;
                }
                // The state is changed before the event goes out, so handlers read the new one. -1
                // tells wx that the item cannot be checked.
                Item->GetMenu()->SendEvent(Id, Checked);
                return;
            }
            wxCommandEvent Event(wxEVT_MENU, Id);
            Event.SetEventObject(Window.get());
            Window->ProcessWindowEvent(Event);
        });
    return FOutcome::Ok();
}

// Searches the active window for an ordinary tool bar that has the id, then for an AUI one. The
// two share no class that could click a tool, so each has its own way of doing it.
FOutcome FEditorEventScript::FImpl::DoTool(const FLine& Line)
{
    wxTopLevelWindow* Top = _ActiveTop();
    if (!Top)
        return FOutcome::Again(FString(TEXT("no window")));
    const int Id = _ResolveId(Line.Args[0]);
    const FString What = FString(TEXT("tool ")) + _Quote(Line.Args[0]);
    if (wxToolBarBase* Bar = _FindChildOfType<wxToolBarBase>(Top, [Id](wxToolBarBase* B)
                                                             { return B->FindById(Id) != nullptr; }))
    {
        if (!Bar->GetToolEnabled(Id))
            return FOutcome::Again(What + TEXT(" is disabled"));
        wxWeakRef<wxToolBarBase> Target(Bar);
        Dispatch(
            [Target, Id]
            {
                if (!Target)
                    return;
                const wxToolBarToolBase* Tool = Target->FindById(Id);
                bool bDown = false;
                if (Tool && Tool->CanBeToggled())
                {
                    Target->ToggleTool(Id, !Target->GetToolState(Id));
                    bDown = Target->GetToolState(Id);
                }
                // OnLeftClick sends the tool's event with the state it is given but does not
                // switch the tool, which is why that happens just above.
                Target->OnLeftClick(Id, bDown);
            });
        return FOutcome::Ok();
    }
    if (wxAuiToolBar* Bar =
            _FindChildOfType<wxAuiToolBar>(Top, [Id](wxAuiToolBar* B) { return B->FindTool(Id) != nullptr; }))
    {
        if (!Bar->GetToolEnabled(Id))
            return FOutcome::Again(What + TEXT(" is disabled"));
        wxWeakRef<wxAuiToolBar> Target(Bar);
        Dispatch(
            [Target, Id]
            {
                if (!Target)
                    return;
                wxAuiToolBarItem* Tool = Target->FindTool(Id);
                wxCommandEvent Event(wxEVT_TOOL, Id);
                Event.SetEventObject(Target.get());
                // ProcessWindowEvent below does not change the tool either, so a check tool is
                // switched first and its new state put into the event.
                if (Tool && Tool->GetKind() == wxITEM_CHECK)
                {
                    Target->ToggleTool(Id, !Target->GetToolToggled(Id));
                    Event.SetInt(Target->GetToolToggled(Id));
                }
                Target->ProcessWindowEvent(Event);
            });
        return FOutcome::Ok();
    }
    return FOutcome::Again(FString(TEXT("no tool bar has ")) + What);
}

FOutcome FEditorEventScript::FImpl::DoButton(const FLine& Line)
{
    wxTopLevelWindow* Top = _ActiveTop();
    if (!Top)
        return FOutcome::Again(FString(TEXT("no window")));
    const wxString Name = ToWx(Line.Args[0]);
    // The name goes first and the id is the fallback, so a button can be given by its window name,
    // a stock name such as wxID_OK, a resource name or a number.
    wxButton* Button = _FindChildOfType<wxButton>(Top, [&](wxButton* B) { return B->GetName() == Name; });
    if (!Button)
    {
        const int Id = _ResolveId(Line.Args[0]);
        Button = _FindChildOfType<wxButton>(Top, [Id](wxButton* B) { return B->GetId() == Id; });
    }
    const FString Where = FString(TEXT(" in ")) + _Quote(FromWx(Top->GetTitle()));
    // The window's title is part of the message, as a missing button often means that another
    // window is the active one.
    if (!Button || !Button->IsShown())
        return FOutcome::Again(FString(TEXT("no button ")) + _Quote(Line.Args[0]) + Where);
    if (!Button->IsEnabled())
        return FOutcome::Again(FString(TEXT("button ")) + _Quote(Line.Args[0]) + TEXT(" is disabled") +
                               Where);
    wxWeakRef<wxButton> Target(Button);
    Dispatch(
        [Target]
        {
            if (!Target)
                return;
            wxCommandEvent Event(wxEVT_BUTTON, Target->GetId());
            Event.SetEventObject(Target.get());
            // Command runs the button's handlers directly, without any mouse events.
            Target->Command(Event);
        });
    return FOutcome::Ok();
}

FOutcome FEditorEventScript::FImpl::DoText(const FLine& Line)
{
    wxWindow* W = _FindNamed(Line.Args[0]);
    if (!W)
        return FOutcome::Again(FString(TEXT("no control ")) + _Quote(Line.Args[0]));
    const wxString Value = ToWx(Line.Rest);
    if (wxChoice* Choice = dynamic_cast<wxChoice*>(W))
    {
        // Fails without a retry: the control is there, so its list is taken as final.
        if (Choice->FindString(Value) == wxNOT_FOUND)
            return FOutcome::Fail(_Quote(Line.Args[0]) + TEXT(" has no choice ") + _Quote(Line.Rest));
        wxWeakRef<wxChoice> Target(Choice);
        Dispatch(
            [Target, Value]
            {
                if (!Target)
                    return;
                // SetStringSelection sends no event, so the choice event is made by hand for the
                // handlers to notice the change.
                Target->SetStringSelection(Value);
                wxCommandEvent Event(wxEVT_CHOICE, Target->GetId());
                Event.SetEventObject(Target.get());
                Event.SetInt(Target->GetSelection());
                Event.SetString(Value);
                Target->ProcessWindowEvent(Event);
            });
        return FOutcome::Ok();
    }
    // Tests for the text interface and not for one control class, so text fields and editable
    // combo boxes both pass.
    if (!dynamic_cast<wxTextEntry*>(W))
        return FOutcome::Fail(_Quote(Line.Args[0]) + TEXT(" takes no text"));
    wxWeakRef<wxWindow> Target(W);
    Dispatch(
        [Target, Value]
        {
            // SetValue sends the text event.
            if (wxTextEntry* Entry = Target ? dynamic_cast<wxTextEntry*>(Target.get()) : nullptr)
                Entry->SetValue(Value);
        });
    return FOutcome::Ok();
}

FOutcome FEditorEventScript::FImpl::DoProperty(const FLine& Line)
{
    wxWindow* W = _FindNamed(Line.Args[0]);
    if (!W)
        return FOutcome::Again(FString(TEXT("no window ")) + _Quote(Line.Args[0]));
    auto* Window = dynamic_cast<WxPropertyWindow*>(W);
    if (!Window)
        return FOutcome::Fail(_Quote(Line.Args[0]) + TEXT(" is no property window"));
    const FString Row = Line.Args[1];
    // A row under an object made a step before comes with the refresh.
    if (!Window->FindRow(Row))
        return FOutcome::Again(_Quote(Line.Args[0]) + TEXT(" has no row ") + _Quote(Row));
    const FString Text = Line.Rest;
    // Three dots in place of a value press the row's button; any other text, the empty one
    // included, is set as the row's value.
    const bool bButton = Text == TEXT("...");
    wxWeakRef<WxPropertyWindow> Target(Window);
    Dispatch(
        [Target, Row, Text, bButton]
        {
            if (!Target)
                return;
            if (bButton)
                Target->PressRowButton(Row);
            else
                Target->EditRow(Row, Text);
        });
    return FOutcome::Ok();
}

// A click is handled as a drag that ends where it began, so both share one sequence: move to the
// start, press, the moves of a drag, release. Positions are pixels in the named window.
FOutcome FEditorEventScript::FImpl::DoMouse(const FLine& Line)
{
    wxWindow* W = _FindNamed(Line.Args[0]);
    if (!W)
        return FOutcome::Again(FString(TEXT("no window ")) + _Quote(Line.Args[0]));
    const bool bDrag = Line.Command == ECommand::Drag;
    const size_t Coords = bDrag ? 4 : 2;
    long P[4] = {};
    for (size_t I = 0; I < Coords; ++I)
        _ParseInt(Line.Args[I + 1], P[I]);
    if (!bDrag)
    {
        P[2] = P[0];
        P[3] = P[1];
    }
    wxString Button;
    FKey Mods;
    // Without a button word Button stays empty, which counts as the left button with no modifiers.
    if (Line.Args.size() > Coords + 1)
        _ParseButton(Line.Args[Coords + 1], !bDrag, Button, Mods);
    const bool bRight = Button == "right";
    const bool bDouble = Button == "double";
    wxWeakRef<wxWindow> Target(W);
    Dispatch(
        [Target, P0 = wxPoint(int(P[0]), int(P[1])), P1 = wxPoint(int(P[2]), int(P[3])), bRight, bDrag, bDouble,
         Mods]
        {
            auto Send = [&](wxEventType Type, wxPoint At, bool bHeld)
            {
                // Tested for each event, as a handler of the one before may have closed the
                // window.
                if (!Target)
                    return;
                wxMouseEvent Event(Type);
                Event.m_x = At.x;
                Event.m_y = At.y;
                // Tells handlers which button is down during press and moves. On a release bHeld
                // is false, as the button is already up by then.
                Event.m_leftDown = bHeld && !bRight;
                Event.m_rightDown = bHeld && bRight;
                Event.SetControlDown(Mods.bControl);
                Event.SetShiftDown(Mods.bShift);
                Event.SetAltDown(Mods.bAlt);
                Event.SetEventObject(Target.get());
                Event.SetId(Target->GetId());
                Target->GetEventHandler()->ProcessEvent(Event);
            };
            Send(wxEVT_MOTION, P0, false);
            Send(bRight ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN, P0, true);
            if (bDrag)
            {
                constexpr int Steps = 4;
                // Multiplies before dividing, so the last move lands exactly on the end: from (10,
                // 10) to (50, 30) the moves go to (20, 15), (30, 20), (40, 25) and (50, 30).
                for (int I = 1; I <= Steps; ++I)
                    Send(wxEVT_MOTION, P0 + (P1 - P0) * I / Steps, true);
            }
            Send(bRight ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP, P1, false);
            // As the toolkit reports one: the second press comes as the double-click.
            if (bDouble)
            {
                Send(wxEVT_LEFT_DCLICK, P1, true);
                Send(wxEVT_LEFT_UP, P1, false);
            }
        });
    return FOutcome::Ok();
}

// Done within the step and not queued, so the picture is on disk before the next command runs.
FOutcome FEditorEventScript::FImpl::DoShot(const FLine& Line)
{
    wxTopLevelWindow* Top = _ActiveTop();
    if (!Top)
        return FOutcome::Again(FString(TEXT("no window to take")));
    const FImage Image = CaptureWindowImage(Top);
    if (Image.IsEmpty())
        return FOutcome::Fail(FString(TEXT("the window shows nothing to take")));
    // The script gives the name without its extension: "main" becomes "main.png", or
    // "shots/main.png" with the shot directory "shots".
    FString Path = Line.Args[0] + TEXT(".png");
    if (!ShotDirectory.IsEmpty())
        Path = ShotDirectory + TEXT("/") + Path;
    FString Why;
    if (!appSavePng(Path, Image, Why))
        return FOutcome::Fail(Why);
    return FOutcome::Ok();
}

FEditorEventScript::FEditorEventScript() : Impl(std::make_unique<FImpl>()) {}

FEditorEventScript::~FEditorEventScript() = default;

bool FEditorEventScript::Load(const FString& Text, FString& OutError)
{
    // Parsed into a local list first. On an error the old script stays as it was, and goes on if
    // it is running.
    TArray<FLine> Lines;
    int32 Number = 0;
    for (const FString& Raw : Text.Split(FString(TEXT("\n")), false))
    {
        // Counted before parsing, so blank and comment lines have numbers too and an error names
        // the line an editor shows.
        ++Number;
        std::optional<FLine> Line;
        if (!_ParseLine(Raw, Number, Line, OutError))
            return false;
        if (Line)
            Lines.push_back(std::move(*Line));
    }
    // Stops a run of the old script before its lines are replaced. The result of the last run
    // stays readable until the next Start.
    Impl->Release();
    Impl->Lines = std::move(Lines);
    Impl->Next = 0;
    return true;
}

bool FEditorEventScript::LoadFile(const FString& Path, FString& OutError)
{
    FString Text;
    if (!GFileManager->LoadFileToString(Text, Path))
    {
        OutError = FString(TEXT("cannot read the event script ")) + Path;
        return false;
    }
    return Load(Text, OutError);
}

void FEditorEventScript::SetShotDirectory(const FString& Directory)
{
    Impl->ShotDirectory = Directory;
}

void FEditorEventScript::SetFindTimeout(int32 Milliseconds)
{
    Impl->FindTimeoutMs = Milliseconds;
}

void FEditorEventScript::Start()
{
    Impl->Start();
}

bool FEditorEventScript::Run()
{
    return RunToEnd(-1);
}

bool FEditorEventScript::RunToEnd(int32 TimeoutMs)
{
    // A script that Start has already set going is carried on and not begun again.
    if (!Impl->bRunning)
        Impl->Start();
    // Set after Start and before the first events are handled, so that Finish keeps the timer for
    // leftover dialogs.
    Impl->bEndModals = true;
    // A negative timeout, as Run passes, sets no limit.
    if (TimeoutMs >= 0)
        Impl->Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    // Comes back here only once every modal loop the script opened has ended.
    while (Impl->bRunning)
        WxEditor_ProcessEvents(10);
    // Cleared so that a later plain Start does not inherit this limit.
    Impl->Deadline.reset();
    Impl->Release();
    return !Impl->bFailed;
}

void FEditorEventScript::Stop()
{
    // Answers are cleared just for a script that is still running; after a finished one nothing is
    // touched.
    if (Impl->bRunning)
        appClearScriptedAnswers();
    Impl->Release();
}

bool FEditorEventScript::IsRunning() const
{
    return Impl->bRunning;
}

bool FEditorEventScript::HasFailed() const
{
    return Impl->bFailed;
}

const FString& FEditorEventScript::GetError() const
{
    return Impl->Error;
}

bool FEditorEventScript::IsAnyRunning()
{
    // Covers scripts from Start to their Release, so one whose dialogs RunToEnd is still
    // cancelling counts as running here although its own IsRunning is false.
    return GScriptsRunning > 0;
}
