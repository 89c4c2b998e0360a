// The options of a mesh file imported as a level of detail of an existing
// mesh, laid out by the resource "ID_DLG_IMPORTLODMODEL".
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class WxDlgImportLODModel : public wxDialog
{
public:
    // bEnableUVOptions non-zero: the UV channel discard, the calculation
    // method and the reference UV channel can be changed (a static mesh);
    // zero disables them (a skeletal mesh). The controls' states are read
    // into the members as OK reads them. Labels are localised.
    explicit WxDlgImportLODModel(int32 bEnableUVOptions);

    // Whether the resource loaded with all five controls; a dialog without
    // them refuses to show (wxID_CANCEL).
    bool IsLoaded() const { return ReferenceUVChannelCtrl != nullptr; }
    int ShowModal() override;

    void OnOK(wxCommandEvent& Event);

    int32 bDiscardVertexColor = 0;
    int32 bDiscardVertexNormal = 0;
    // The text as a whole base-10 number, 0 when it is not one.
    int32 ReferenceUVChannel = 0;
    int32 bDiscardUVChannel = 0;
    // 1 when the second entry of "CalculationMethod" is chosen, else 0.
    uint8 CalculationMethod = 0;

    wxCheckBox* DiscardVertexColorCtrl = nullptr;
    wxCheckBox* DiscardVertexNormalCtrl = nullptr;
    wxCheckBox* DiscardUVChannelCtrl = nullptr;
    wxChoice* CalculationMethodCtrl = nullptr;
    wxTextCtrl* ReferenceUVChannelCtrl = nullptr;

    // "ReferenceUVChannel"'s rule: the whole text a base-10 int (leading
    // blanks allowed), else 0.
    static int32 ParseReferenceUVChannel(const wxString& Text);

private:
    void ReadControls();

    wxDECLARE_EVENT_TABLE();
};
