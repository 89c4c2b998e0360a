#include "Development/Src/QuorEditor/Dialogs/ImportLODModelDialog.h"

#include "Platform/Core/Log.h"
#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace
{
constexpr const char* ResourceName = "ID_DLG_IMPORTLODMODEL";

template <class T> T* _FindControl(wxWindow* Dialog, const char* Name)
{
    T* Control = dynamic_cast<T*>(Dialog->FindWindow(wxXmlResource::GetXRCID(Name)));
    if (!Control)
        GLog->Logf(NAME_Error, TEXT("Dialog resource %hs has no control %hs"), ResourceName, Name);
    return Control;
}
} // namespace

WxDlgImportLODModel::WxDlgImportLODModel(int32 bEnableUVOptions)
{
    if (!WxLoadEditorResources() ||
        !wxXmlResource::Get()->LoadDialog(this, WxGetEditorParent(), ResourceName))
    {
        GLog->Logf(NAME_Error, TEXT("Dialog resource %hs not found"), ResourceName);
        return;
    }
    DiscardVertexColorCtrl = _FindControl<wxCheckBox>(this, "bDiscardVertexColor");
    DiscardVertexNormalCtrl = _FindControl<wxCheckBox>(this, "bDiscardVertexNormal");
    DiscardUVChannelCtrl = _FindControl<wxCheckBox>(this, "bDiscardUVChannel");
    CalculationMethodCtrl = _FindControl<wxChoice>(this, "CalculationMethod");
    wxTextCtrl* Text = _FindControl<wxTextCtrl>(this, "ReferenceUVChannel");
    if (!DiscardVertexColorCtrl || !DiscardVertexNormalCtrl || !DiscardUVChannelCtrl ||
        !CalculationMethodCtrl || !Text)
        return; // IsLoaded stays false
    ReferenceUVChannelCtrl = Text;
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
    {
        GLog->Logf(NAME_Error, TEXT("Dialog %hs cannot be shown: its resource did not load"), ResourceName);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

int32 WxDlgImportLODModel::ParseReferenceUVChannel(const wxString& Text)
{
    // wx's whole-text conversion: leading blanks pass, anything after the
    // digits (a blank too) does not; a number outside int does not either.
    int Value = 0;
    return Text.ToInt(&Value, 10) ? int32(Value) : 0;
}

void WxDlgImportLODModel::ReadControls()
{
    bDiscardVertexColor = DiscardVertexColorCtrl->GetValue() ? 1 : 0;
    bDiscardVertexNormal = DiscardVertexNormalCtrl->GetValue() ? 1 : 0;
    bDiscardUVChannel = DiscardUVChannelCtrl->GetValue() ? 1 : 0;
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
