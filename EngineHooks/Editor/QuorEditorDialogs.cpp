/*
 * Builds and shows small editor dialogs whose texts appear as the caller gave them. The warning
 * box lays itself out in its constructor, while the string and combo entries hand the work to the
 * engine's generic dialogs. The combo entry also keeps its texts between Show and ShowModal.
 */
#include "EngineHooks/Editor/QuorEditorDialogs.h"

#include "Platform/Core/Log.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace
{
constexpr const TCHAR* NonLocalizePositionKey = TEXT("QuorEdDialogNonLocalize");
} // namespace

WxDlgQuorWarning::WxDlgQuorWarning(const FString& Title, const FString& Message, wxWindow* Parent)
    : wxDialog(Parent ? Parent : WxGetEditorParent(), wxID_ANY, ToWx(Title), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxTAB_TRAVERSAL)
{
    wxBoxSizer* Sizer = new wxBoxSizer(wxVERTICAL);
    wxStaticText* Text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    Text->SetLabelText(ToWx(Message)); // an '&' is shown, not taken for a mnemonic
    Sizer->Add(Text, 0, wxALIGN_CENTER | wxALL, 4);
    Sizer->Add(new wxButton(this, wxID_OK, wxT("OK")), 0, wxALIGN_CENTER | wxALL, 4);
    SetSizer(Sizer);
    // Fit comes after both items are added, since it measures them to size the window.
    Sizer->Fit(this);
}

WxDlgGenericStringEntryNonLocalize::WxDlgGenericStringEntryNonLocalize(wxWindow* Parent)
    : WxDlgGenericStringEntry(Parent, NonLocalizePositionKey)
{
}

int WxDlgGenericStringEntryNonLocalize::Show(const FString& Title, const FString& Caption,
                                             const FString& DefaultText, bool bLocalize)
{
    return ShowEntry(Title, Caption, DefaultText, bLocalize);
}

WxDlgGenericComboEntryNonLocalize::WxDlgGenericComboEntryNonLocalize(wxWindow* Parent)
    : WxDlgGenericComboEntry(Parent)
{
}

int WxDlgGenericComboEntryNonLocalize::Show(const FString& Title, const FString& Caption,
                                            const TArray<FString>& Options, int32 InitialIndex)
{
    // Kept before the base Show runs, because ShowModal below puts these texts back over whatever
    // labels the dialog holds by then. A ShowModal without an earlier Show would set an empty
    // title and caption.
    TitleText = Title;
    CaptionText = Caption;
    return WxDlgGenericComboEntry::Show(Title, Caption, Options, InitialIndex);
}

int WxDlgGenericComboEntryNonLocalize::ShowModal()
{
    SetTitle(ToWx(TitleText));
    if (GetCaption())
        GetCaption()->SetLabelText(ToWx(CaptionText));
    return WxDlgGenericComboEntry::ShowModal();
}
