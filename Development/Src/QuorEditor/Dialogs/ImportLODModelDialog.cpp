/*
 * Shows the import options for a LOD model and keeps the answers in plain fields the caller can
 * read. The constructor loads the dialog resource, binds five controls and fills the fields from
 * their initial state. OnOK fills them again from what the user left. If the resource or a control
 * is missing, the dialog counts as not loaded and ShowModal refuses to open it.
 */
#include "Development/Src/QuorEditor/Dialogs/ImportLODModelDialog.h"

#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

namespace
{
constexpr const char* ResourceName = "ID_DLG_IMPORTLODMODEL";
} // namespace

WxDlgImportLODModel::WxDlgImportLODModel(int32 bEnableUVOptions)
{
    if (!WxLoadDialogResource(this, nullptr, ResourceName))
        return;
    DiscardVertexColorCtrl = WxFindDialogControl<wxCheckBox>(this, "bDiscardVertexColor", ResourceName);
    DiscardVertexNormalCtrl = WxFindDialogControl<wxCheckBox>(this, "bDiscardVertexNormal", ResourceName);
    DiscardUVChannelCtrl = WxFindDialogControl<wxCheckBox>(this, "bDiscardUVChannel", ResourceName);
    CalculationMethodCtrl = WxFindDialogControl<wxChoice>(this, "CalculationMethod", ResourceName);
    wxTextCtrl* Text = WxFindDialogControl<wxTextCtrl>(this, "ReferenceUVChannel", ResourceName);
    if (!DiscardVertexColorCtrl || !DiscardVertexNormalCtrl || !DiscardUVChannelCtrl ||
        !CalculationMethodCtrl || !Text)
        return; // IsLoaded stays false
    // Assigned only after all five controls are found, so a partly bound dialog does not pass for
    // a loaded one.
    ReferenceUVChannelCtrl = Text;
    // Gives the fields the resource's initial values, which stand if the dialog closes without OK.
    // Disabling the UV controls below does not stop ReadControls from reading them.
    ReadControls();
    const bool bEnable = bEnableUVOptions != 0;
    DiscardUVChannelCtrl->Enable(bEnable);
    CalculationMethodCtrl->Enable(bEnable);
    ReferenceUVChannelCtrl->Enable(bEnable);
    WxLocalizeWindow(this);
}

int WxDlgImportLODModel::ShowModal()
{
    if (!IsLoaded())
        return WxRefuseToShowDialog(ResourceName);
    return wxDialog::ShowModal();
}

int32 WxDlgImportLODModel::ParseReferenceUVChannel(const wxString& Text)
{
    // wx's whole-text conversion: leading blanks pass, anything after the
    // digits (a blank too) does not; a number outside int does not either.
    int Value = 0;
    // "3" gives 3; "3a" and an empty text give 0.
    return Text.ToInt(&Value, 10) ? int32(Value) : 0;
}

void WxDlgImportLODModel::ReadControls()
{
    bDiscardVertexColor = DiscardVertexColorCtrl->GetValue() ? 1 : 0;
    bDiscardVertexNormal = DiscardVertexNormalCtrl->GetValue() ? 1 : 0;
    bDiscardUVChannel = DiscardUVChannelCtrl->GetValue() ? 1 : 0;
    // Only the second entry gives 1; the first, or no selection (-1), gives 0.
    CalculationMethod = CalculationMethodCtrl->GetSelection() == 1 ? 1 : 0;
    ReferenceUVChannel = ParseReferenceUVChannel(ReferenceUVChannelCtrl->GetValue());
}

void WxDlgImportLODModel::OnOK(wxCommandEvent& Event)
{
    if (IsLoaded())
        ReadControls();
    // wxDialog's own OK handling ends the modal loop with wxID_OK.
    Event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(WxDlgImportLODModel, wxDialog)
    EVT_BUTTON(wxID_OK, WxDlgImportLODModel::OnOK)
wxEND_EVENT_TABLE()
