// Modal dialogs: controls by id, a rich-edit control that text is streamed
// into, and a dialog procedure that ends the dialog on a button command.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Win32/Window.h"

#include <functional>

enum class EDialogControl
{
    Button,
    RichEdit,
    Static,
};

struct FDialogControl
{
    int32 Id = 0;
    EDialogControl Kind = EDialogControl::Static;
    FString Text; // the text in the template; the procedure may change it
    int16 X = 0, Y = 0, Width = 0, Height = 0;
};

struct FDialogTemplate
{
    int32 Id = 0;
    FString Caption;
    int16 Width = 0, Height = 0;
    TArray<FDialogControl> Controls;
    // The buttons an answer from outside the window stands for: agreeing
    // (VENDRAKE_EULA=agree, "y" on the terminal) and refusing.
    int32 AcceptButtonId = 0;
    int32 RefuseButtonId = 0;
};

using DLGPROC = std::function<INT_PTR(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam)>;

// Runs the dialog modally and answers the value the procedure passed to
// EndDialog (-1 when it never ended the dialog). The procedure first gets
// WM_INITDIALOG (LParam = InitParam), then the button command of the answer:
//   VENDRAKE_EULA set: "agree" is the accept button, any other value refuses;
//   else with a display: a message box with the rich-edit text and the two
//     buttons under their run-time texts;
//   else on a terminal: the text, then a prompt naming the two buttons
//     (y, yes or the accept button's text agree);
//   else the refuse button, with a message on stderr saying how to answer.
INT_PTR DialogBox(const FDialogTemplate& Template, const DLGPROC& Proc, LPARAM InitParam = 0);

bool SetDlgItemText(HWND Dialog, int32 Id, const TCHAR* Text);
FString GetDlgItemText(HWND Dialog, int32 Id);
bool EndDialog(HWND Dialog, INT_PTR Result);

// Rich-edit stream-in: the control calls the callback for more bytes until
// it reports 0 bytes or returns non-zero (kept in dwError).
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM
{
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// Messages to a control of the dialog: WM_SETTEXT (LParam = const TCHAR*),
// EM_STREAMIN (WParam = SF_RTF or SF_TEXT, LParam = EDITSTREAM*; answers
// the bytes read), EM_SETTARGETDEVICE (wrapping: accepted, nothing to do),
// EM_SETMODIFY / EM_GETMODIFY. Other messages answer 0.
LRESULT SendDlgItemMessage(HWND Dialog, int32 Id, UINT Message, WPARAM WParam, LPARAM LParam);

// The largest stream a rich-edit control takes; more is an error.
inline constexpr int64 MaxRichEditStreamBytes = 16 * 1024 * 1024;
