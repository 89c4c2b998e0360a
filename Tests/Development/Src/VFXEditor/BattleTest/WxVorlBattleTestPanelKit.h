// The battle test panel's controls as a designer works them: found by their
// XRC names, typed into, chosen, checked and pressed, each raising the event
// the panel's table takes.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

class FVorlBattleTestPanelKit
{
public:
    wxWindow* Panel = nullptr;

    template <class T> T* Control(const char* Name) const
    {
        auto* Found = dynamic_cast<T*>(Panel->FindWindow(wxXmlResource::GetXRCID(Name)));
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    std::string Text(const char* Name) const { return Control<wxTextCtrl>(Name)->GetValue().ToStdString(); }
    // Typed text: the field's text event comes as from the keyboard.
    void Type(const char* Name, const char* Value) const { Control<wxTextCtrl>(Name)->SetValue(Value); }
    void Choose(const char* Name, int Index) const
    {
        wxComboBox* Combo = Control<wxComboBox>(Name);
        Combo->SetSelection(Index);
        Send(Combo, wxEVT_COMBOBOX, Index);
    }
    void Check(const char* Name) const
    {
        wxCheckBox* Box = Control<wxCheckBox>(Name);
        Box->SetValue(true);
        Send(Box, wxEVT_CHECKBOX, 1);
    }
    void Press(const char* Name) const { Send(Control<wxButton>(Name), wxEVT_BUTTON, 0); }

private:
    static void Send(wxWindow* Control, wxEventType Type, int Value)
    {
        wxCommandEvent Event(Type, Control->GetId());
        Event.SetInt(Value);
        Event.SetEventObject(Control);
        Control->ProcessWindowEvent(Event);
    }
};
