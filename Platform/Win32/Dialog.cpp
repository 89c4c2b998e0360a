/*
 * Runs a modal dialog as data rather than as a drawn window: the controls are records holding
 * text, and one question put to the user stands in for the clicking. DialogBox builds an FDialog
 * on its stack, sends it through the procedure to be filled, gets an answer and passes that back
 * as a button command. The free functions reach the same records through the window handle and a
 * control id. That handle is good only until DialogBox returns, so a procedure must not keep it.
 */
#include "Platform/Win32/Dialog.h"

#include "Platform/Core/CodePage.h"
#include "Platform/Core/Environment.h"
#include "Platform/Core/Log.h"
#include "Platform/Win32/RtfText.h"
#include "Platform/Win32/UserPrompt.h"

#include <SDL.h>
#include <array>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Run-time copy of one template control. The template is const and keeps its own text, so it can
// serve for another dialog; position and size are not taken over.
struct FControlState
{
    int32 Id = 0;
    EDialogControl Kind = EDialogControl::Static;
    FString Text;
    bool bModified = false;
};

class FDialog : public FWindow
{
public:
    explicit FDialog(const FDialogTemplate& Template) : FWindow(int32(getpid()))
    {
        for (const FDialogControl& C : Template.Controls)
            Controls.push_back(FControlState{C.Id, C.Kind, C.Text, false});
    }

    // The pointer stays valid as long as the dialog, because Controls is filled in the constructor
    // and never grows or shrinks afterwards. With duplicate ids the first control in template
    // order wins.
    FControlState* Find(int32 Id)
    {
        for (FControlState& C : Controls)
            if (C.Id == Id)
                return &C;
        return nullptr;
    }

    // Text a reader sees: every rich-edit control, in template order.
    FString BodyText() const
    {
        FString Body;
        for (const FControlState& C : Controls)
        {
            if (C.Kind != EDialogControl::RichEdit)
                continue;
            // The separator depends on what was collected so far, not on the control's index:
            // texts "", "A" and "B" give "A", a newline and "B", with no blank line in front.
            if (!Body.IsEmpty())
                Body += TEXT("\n");
            Body += C.Text;
        }
        return Body;
    }

    bool bEnded = false;
    INT_PTR Result = -1;

private:
    std::vector<FControlState> Controls;
};

// Null for a null handle and for a window of another type; the callers turn that into false, an
// empty string or 0.
FDialog* AsDialog(HWND Window)
{
    return dynamic_cast<FDialog*>(Window);
}

// Gathers the whole stream before converting it, since a chunk border may fall inside an RTF
// control word or a two-byte character. After an error the bytes gathered so far still become the
// text and their count is returned, so a caller learns of the failure from dwError alone.
LRESULT StreamIn(FControlState& Control, WPARAM Format, EDITSTREAM* Stream)
{
    if (!Stream || !Stream->pfnCallback)
        return 0;
    std::string Bytes;
    std::array<uint8, 4096> Buffer;
    Stream->dwError = 0;
    for (;;)
    {
        LONG Read = 0;
        const DWORD Error = Stream->pfnCallback(Stream->dwCookie, Buffer.data(), LONG(Buffer.size()), &Read);
        if (Error != 0)
        {
            Stream->dwError = Error;
            break;
        }
        if (Read <= 0)
            break;
        // The count comes from the callback; without the clamp a larger one would make the append
        // read past the buffer.
        if (Read > LONG(Buffer.size()))
            Read = LONG(Buffer.size());
        // The chunk that would cross the limit is left out whole. 4096 full chunks of 4096 bytes
        // make exactly 16777216 and pass; one more byte ends the stream with an error.
        if (int64(Bytes.size()) + Read > MaxRichEditStreamBytes)
        {
            Stream->dwError = DWORD(-1);
            GLog->Logf(NAME_Warning, TEXT("Rich edit %d: stream longer than %lld bytes, cut off"), Control.Id,
                       (long long)MaxRichEditStreamBytes);
            break;
        }
        Bytes.append(reinterpret_cast<const char*>(Buffer.data()), size_t(Read));
    }
    Control.Text = (Format & SF_RTF) ? appRtfToText(Bytes) : appFromCP932(Bytes);
    Control.bModified = true;
    return LRESULT(Bytes.size());
}

constexpr const char* LicenceAnswerVariable = "VENDRAKE_EULA";

bool AskInWindow(FDialog& Dialog, const FDialogTemplate& Template, int32& Answer)
{
    // SDL's structures hold bare pointers, so these strings must live until the message box has
    // returned.
    const std::string Caption = Template.Caption.ToUtf8();
    const std::string Body = Dialog.BodyText().ToUtf8();
    const std::string AcceptText = GetDlgItemText(&Dialog, Template.AcceptButtonId).ToUtf8();
    const std::string RefuseText = GetDlgItemText(&Dialog, Template.RefuseButtonId).ToUtf8();
    const SDL_MessageBoxButtonData Buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Template.AcceptButtonId, AcceptText.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Template.RefuseButtonId, RefuseText.c_str()},
    };
    SDL_MessageBoxData Data = {};
    Data.flags = SDL_MESSAGEBOX_INFORMATION;
    Data.title = Caption.c_str();
    Data.message = Body.c_str();
    Data.numbuttons = 2;
    Data.buttons = Buttons;
    int Pressed = -1;
    if (SDL_ShowMessageBox(&Data, &Pressed) != 0)
        return false;
    // SDL leaves -1 when the box is closed without a button, so whatever is not the accept button
    // counts as refusing.
    Answer = Pressed == Template.AcceptButtonId ? Template.AcceptButtonId : Template.RefuseButtonId;
    return true;
}

int32 AskOnTerminal(FDialog& Dialog, const FDialogTemplate& Template)
{
    const std::string AcceptText = GetDlgItemText(&Dialog, Template.AcceptButtonId).ToUtf8();
    const std::string RefuseText = GetDlgItemText(&Dialog, Template.RefuseButtonId).ToUtf8();
    UserPrompt::WriteOut(Dialog.BodyText().ToUtf8() + "\n\n" + Template.Caption.ToUtf8() + ": " + AcceptText +
                         " (y) / " + RefuseText + " (n)? ");
    std::string Line;
    if (!UserPrompt::ReadLine(Line))
        return Template.RefuseButtonId;
    return UserPrompt::IsYes(Line, AcceptText) ? Template.AcceptButtonId : Template.RefuseButtonId;
}

int32 GetAnswer(FDialog& Dialog, const FDialogTemplate& Template)
{
    // Tested first, so a run with the variable set shows no question even where a display or
    // terminal exists.
    if (const char* Given = appGetEnv(LicenceAnswerVariable))
        return FString::FromUtf8(Given).Trim() == TEXT("agree") ? Template.AcceptButtonId
                                                                : Template.RefuseButtonId;
    int32 Answer = 0;
    // A message box that fails to open returns false, and the question moves on to the terminal.
    if (UserPrompt::HasDisplay() && AskInWindow(Dialog, Template, Answer))
        return Answer;
    if (UserPrompt::IsTerminal())
        return AskOnTerminal(Dialog, Template);
    UserPrompt::WriteErr(
        "The licence agreement needs an answer: run on a terminal or set VENDRAKE_EULA=agree\n");
    return Template.RefuseButtonId;
}
} // namespace

INT_PTR DialogBox(const FDialogTemplate& Template, const DLGPROC& Proc, LPARAM InitParam)
{
    FDialog Dialog(Template);
    if (Proc)
        Proc(&Dialog, WM_INITDIALOG, 0, InitParam);
    // The procedure may already end the dialog while handling WM_INITDIALOG; then nobody is asked.
    if (!Dialog.bEnded)
    {
        const int32 Button = GetAnswer(Dialog, Template);
        // The low word carries the button id and the high word the notification, so an id must fit
        // in 16 bits to arrive unchanged. The command is sent once, with no loop behind it: a
        // procedure that ignores it gets the warning below.
        if (Proc)
            Proc(&Dialog, WM_COMMAND, MAKEWPARAM(WORD(Button), WORD(BN_CLICKED)), 0);
    }
    if (!Dialog.bEnded)
    {
        GLog->Logf(NAME_Warning, TEXT("Dialog %d: the dialog procedure did not end the dialog"), Template.Id);
        return -1;
    }
    return Dialog.Result;
}

// Leaves the modified flag as it was, unlike a stream-in, which sets it.
bool SetDlgItemText(HWND Window, int32 Id, const TCHAR* Text)
{
    FDialog* Dialog = AsDialog(Window);
    FControlState* Control = Dialog ? Dialog->Find(Id) : nullptr;
    if (!Control)
        return false;
    Control->Text = FString(Text);
    return true;
}

FString GetDlgItemText(HWND Window, int32 Id)
{
    FDialog* Dialog = AsDialog(Window);
    FControlState* Control = Dialog ? Dialog->Find(Id) : nullptr;
    return Control ? Control->Text : FString();
}

// Only records the outcome; the procedure runs on until it returns. A second call replaces the
// result of the first.
bool EndDialog(HWND Window, INT_PTR Result)
{
    FDialog* Dialog = AsDialog(Window);
    if (!Dialog)
        return false;
    Dialog->bEnded = true;
    Dialog->Result = Result;
    return true;
}

LRESULT SendDlgItemMessage(HWND Window, int32 Id, UINT Message, WPARAM WParam, LPARAM LParam)
{
    FDialog* Dialog = AsDialog(Window);
    FControlState* Control = Dialog ? Dialog->Find(Id) : nullptr;
    if (!Control)
        return 0;
    switch (Message)
    {
        case WM_SETTEXT:
            Control->Text = FString(reinterpret_cast<const TCHAR*>(LParam));
            return 1;
        case EM_STREAMIN:
            if (Control->Kind != EDialogControl::RichEdit)
                return 0;
            return StreamIn(*Control, WParam, reinterpret_cast<EDITSTREAM*>(LParam));
        case EM_SETTARGETDEVICE:
            return Control->Kind == EDialogControl::RichEdit ? 1 : 0;
        // Answers 0 whichever way the flag was set; EM_GETMODIFY reads it back. Both work on every
        // kind of control, while streaming needs a rich edit.
        case EM_SETMODIFY:
            Control->bModified = WParam != 0;
            return 0;
        case EM_GETMODIFY:
            return Control->bModified ? 1 : 0;
        default:
            return 0;
    }
}
