// Three numbers of a translation, a rotation or a scale, laid out by the
// resource "ID_DLG_INPUT_SRT".
#pragma once

#include "Platform/Core/Math.h"

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

class WxDlgInputSRT : public wxDialog
{
public:
    // Mode is the editor's widget mode: 0 translate (" Trans X/Y/Z", start
    // values 0), 1 rotate (" Pitch", " Roll", " Yaw", 0), 2 scale and 3
    // non-uniform scale (" Scale X/Y/Z", 1.0). Labels go through the
    // locale's translation when one is set.
    explicit WxDlgInputSRT(int32 Mode);

    // Whether the resource loaded with all six controls; a dialog without
    // them refuses to show (wxID_CANCEL).
    bool IsLoaded() const { return TextCtrls[2] != nullptr; }

    void SetValues(const FVector& InValues);
    FVector GetValues() const { return FVector(Values[0], Values[1], Values[2]); }
    // Writes each value into its field with "%f", then the modal loop.
    int ShowModal() override;

    // Each non-empty field becomes its leading number (0 when there is
    // none); an empty field, or one whose number is not a finite float,
    // keeps its value.
    void OnOK(wxCommandEvent& Event);

    float Values[3] = {0.0f, 0.0f, 0.0f};
    wxStaticText* Labels[3] = {nullptr, nullptr, nullptr};
    wxTextCtrl* TextCtrls[3] = {nullptr, nullptr, nullptr};

private:
    wxDECLARE_EVENT_TABLE();
};
