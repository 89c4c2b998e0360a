#include "Development/Src/QuorEditor/Dialogs/InputSRTDialog.h"

#include "Platform/Core/FString.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>

namespace
{
constexpr const char* ResourceName = "ID_DLG_INPUT_SRT";

struct FSRTMode
{
    const char* Labels[3];
    float Start;
};

// By widget mode: translate, rotate, scale, non-uniform scale.
constexpr FSRTMode GModes[] = {
    {{" Trans X", " Trans Y", " Trans Z"}, 0.0f},
    {{" Pitch", " Roll", " Yaw"}, 0.0f},
    {{" Scale X", " Scale Y", " Scale Z"}, 1.0f},
    {{" Scale X", " Scale Y", " Scale Z"}, 1.0f},
};
} // namespace

WxDlgInputSRT::WxDlgInputSRT(int32 Mode)
{
    if (!WxLoadDialogResource(this, nullptr, ResourceName))
        return;
    wxStaticText* FoundLabels[3];
    wxTextCtrl* FoundTexts[3];
    bool bAll = true;
    for (int32 I = 0; I < 3; ++I)
    {
        const std::string Index = std::to_string(I + 1);
        FoundLabels[I] = WxFindDialogControl<wxStaticText>(this, ("label_" + Index).c_str(), ResourceName);
        FoundTexts[I] = WxFindDialogControl<wxTextCtrl>(this, ("text_ctrl_" + Index).c_str(), ResourceName);
        bAll = bAll && FoundLabels[I] && FoundTexts[I];
    }
    if (!bAll)
        return; // IsLoaded stays false
    if (Mode < 0 || Mode >= int32(std::size(GModes)))
    {
        GLog->Logf(NAME_Warning, TEXT("SRT entry: widget mode %d is none of 0-3; taken as translate"), Mode);
        Mode = 0;
    }
    for (int32 I = 0; I < 3; ++I)
    {
        Labels[I] = FoundLabels[I];
        TextCtrls[I] = FoundTexts[I];
        // The text itself when no locale is set.
        Labels[I]->SetLabel(wxGetTranslation(wxString::FromUTF8(GModes[Mode].Labels[I])));
        Values[I] = GModes[Mode].Start;
    }
}

void WxDlgInputSRT::SetValues(const FVector& InValues)
{
    Values[0] = InValues.X;
    Values[1] = InValues.Y;
    Values[2] = InValues.Z;
}

int WxDlgInputSRT::ShowModal()
{
    if (!IsLoaded())
        return WxRefuseToShowDialog(ResourceName);
    for (int32 I = 0; I < 3; ++I)
        TextCtrls[I]->SetValue(ToWx(FString::Printf(TEXT("%f"), double(Values[I]))));
    return wxDialog::ShowModal();
}

void WxDlgInputSRT::OnOK(wxCommandEvent& Event)
{
    if (IsLoaded())
        for (int32 I = 0; I < 3; ++I)
        {
            const FString Text = FromWx(TextCtrls[I]->GetValue());
            if (Text.IsEmpty())
                continue;
            // The run-time's conversion: the longest leading number, 0 when none.
            const float Value = float(Text.ToDouble());
            if (!std::isfinite(Value))
            {
                GLog->Logf(NAME_Warning, TEXT("SRT entry: \"%s\" is no finite number; the value %f is kept"),
                           *Text, double(Values[I]));
                continue;
            }
            Values[I] = Value;
        }
    // wxDialog's own OK handling ends the modal loop with wxID_OK.
    Event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(WxDlgInputSRT, wxDialog)
    EVT_BUTTON(wxID_OK, WxDlgInputSRT::OnOK)
wxEND_EVENT_TABLE()
