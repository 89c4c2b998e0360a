/*
 * Shows the engine's message boxes and file questions as modal wx dialogs and turns the wx answers
 * back into the engine's. The two dialog functions are installed as handlers, together with a
 * query that tells the engine when an event script is playing. The multi-file chooser sits beside
 * them: it goes through the engine's file dialog call when an answer is queued, a script plays or
 * wx is not up, and opens its own dialog otherwise.
 */
#include "Platform/Editor/Wx/WxMessageBox.h"

#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEventScript.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{
// Null before the application exists, which gives the dialog no parent.
wxWindow* _Parent()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int32 _ShowBox(EAppMsgType Type, const FString& Title, const FString& Text)
{
    long Style = wxCENTRE;
    switch (Type)
    {
        case AMT_OK:
            Style |= wxOK | wxICON_INFORMATION;
            break;
        case AMT_YesNo:
            Style |= wxYES_NO | wxICON_QUESTION;
            break;
        case AMT_OKCancel:
            Style |= wxOK | wxCANCEL | wxICON_QUESTION;
            break;
        case AMT_YesNoCancel:
            Style |= wxYES_NO | wxCANCEL | wxICON_QUESTION;
            break;
    }
    wxMessageDialog Box(_Parent(), ToWx(Text), ToWx(Title), Style);
    switch (Box.ShowModal())
    {
        case wxID_OK:
        case wxID_YES:
            return AMA_Yes;
        case wxID_CANCEL:
            // Cancel has two engine values: the three-button box answers AMA_Cancel3, the
            // OK/Cancel box AMA_Cancel. OK shares AMA_Yes with Yes.
            return Type == AMT_YesNoCancel ? AMA_Cancel3 : AMA_Cancel;
        default:
            return AMA_No;
    }
}

bool _ShowFileDialog(bool bSave, const FString& Title, const FString& Wildcard, const FString& DefaultDir,
                     FString& OutPath)
{
    const long Style = bSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog Dialog(_Parent(), ToWx(Title), ToWx(DefaultDir), wxEmptyString,
                        Wildcard.IsEmpty() ? wxString(wxFileSelectorDefaultWildcardStr) : ToWx(Wildcard),
                        Style);
    // OutPath is written on OK alone, so a cancel leaves the caller's value in place.
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    OutPath = FromWx(Dialog.GetPath());
    return true;
}
} // namespace

void WxInstallDialogHandlers()
{
    appSetMessageBoxHandler(_ShowBox);
    appSetFileDialogHandler(_ShowFileDialog);
    appSetDialogsUnattendedQuery(&FEditorEventScript::IsAnyRunning);
}

void WxRemoveDialogHandlers()
{
    appSetMessageBoxHandler(nullptr);
    appSetFileDialogHandler(nullptr);
    appSetDialogsUnattendedQuery(nullptr);
}

bool WxChooseFiles(bool bSave, const FString& Title, const FString& Wildcard, const FString& DefaultDir,
                   const FString& DefaultFile, bool bMultiple, TArray<FString>& OutPaths)
{
    OutPaths.clear();
    if (appNumFileDialogAnswers() > 0 || FEditorEventScript::IsAnyRunning() || !wxTheApp)
    {
        FString Path;
        // This route carries one path and has no place for DefaultFile or bMultiple. An empty
        // answer counts as a cancel, so a true result means at least one path.
        if (!appEditorFileDialog(bSave, Title, Wildcard, DefaultDir, Path) || Path.IsEmpty())
            return false;
        OutPaths.push_back(Path);
        return true;
    }
    long Style = bSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (bMultiple)
        Style |= wxFD_MULTIPLE;
    wxFileDialog Dialog(WxGetEditorParent(), ToWx(Title), ToWx(DefaultDir), ToWx(DefaultFile), ToWx(Wildcard),
                        Style);
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    wxArrayString Picked;
    Dialog.GetPaths(Picked);
    for (const wxString& Path : Picked)
        OutPaths.push_back(FromWx(Path));
    return true;
}
