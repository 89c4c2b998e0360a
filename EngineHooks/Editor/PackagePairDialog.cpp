/*
 * Builds a modal-style dialog of rows, each mapping a left text to a right text, and reads them
 * back as pairs. The constructor creates the window first, then the rows and buttons inside it;
 * the getters read the live fields, so the dialog must still exist when they are called.
 */
#include "EngineHooks/Editor/PackagePairDialog.h"

#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// A text field of a row, in its own sub-sizer; Name finds it ("Left0", "Right7").
wxTextCtrl* _AddField(wxWindow* Dialog, wxBoxSizer* Row, int SubSizerFlags, const wxString& Name)
{
    // The dialog is the field's window parent and destroys it, while Sub belongs to Row once
    // added. Nothing here is deleted by hand.
    wxBoxSizer* Sub = new wxBoxSizer(wxHORIZONTAL);
    wxTextCtrl* Field = new wxTextCtrl(Dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, Name);
    Sub->Add(Field, 0, wxALL, 5);
    Row->Add(Sub, 0, SubSizerFlags, 5);
    return Field;
}
} // namespace

WxDlgOpenSpecPackage::WxDlgOpenSpecPackage(wxWindow* Parent)
{
    // Set before Create, so the window has the style from the start; it keeps command events from
    // propagating to the parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    Create(Parent ? Parent : WxGetEditorParent(), wxID_ANY, ToWx(FString::FromUtf8("パッケージを指定開く")),
           wxDefaultPosition, wxSize(300, 480), wxCAPTION | wxTAB_TRAVERSAL);

    wxBoxSizer* Main = new wxBoxSizer(wxVERTICAL);
    SetSizer(Main);
    for (int32 R = 0; R < NumRows; ++R)
    {
        wxBoxSizer* Row = new wxBoxSizer(wxHORIZONTAL);
        Main->Add(Row, 0, wxEXPAND | wxALL, 5);
        LeftFields[R] = _AddField(this, Row, wxALIGN_CENTER_VERTICAL | wxALL, wxString::Format("Left%d", R));
        wxBoxSizer* Middle = new wxBoxSizer(wxHORIZONTAL);
        Middle->Add(new wxStaticText(this, wxID_ANY, wxT("=>")), 0, wxALL, 5);
        Row->Add(Middle, 0, wxALIGN_CENTRE | wxALL, 5);
        // A horizontal sizer has no right alignment (wx refuses the flag).
        RightFields[R] =
            _AddField(this, Row, wxALIGN_CENTER_VERTICAL | wxALL, wxString::Format("Right%d", R));
        LeftFields[R]->SetValue(wxEmptyString);
        RightFields[R]->SetValue(wxEmptyString);
    }

    wxBoxSizer* Buttons = new wxBoxSizer(wxHORIZONTAL);
    Main->Add(Buttons, 0, wxEXPAND | wxALL, 5);
    // The standard ids let wxDialog's own handling close the dialog with OK or Cancel, so no
    // handlers are bound here.
    wxButton* Ok = new wxButton(this, wxID_OK, ToWx(LocalizeUnrealEd(TEXT("&OK"))));
    Ok->SetDefault();
    Buttons->Add(Ok, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Buttons->Add(new wxButton(this, wxID_CANCEL, ToWx(LocalizeUnrealEd(TEXT("&Cancel")))), 1,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

FString WxDlgOpenSpecPackage::GetLeftText(int32 Row) const
{
    // The range test comes before the array access, so a row below 0 or from NumRows up yields an
    // empty string.
    return Row >= 0 && Row < NumRows && LeftFields[Row] ? FromWx(LeftFields[Row]->GetValue()) : FString();
}

FString WxDlgOpenSpecPackage::GetRightText(int32 Row) const
{
    return Row >= 0 && Row < NumRows && RightFields[Row] ? FromWx(RightFields[Row]->GetValue()) : FString();
}

TArray<std::pair<FString, FString>> WxDlgOpenSpecPackage::GetPairs() const
{
    TArray<std::pair<FString, FString>> Pairs;
    for (int32 R = 0; R < NumRows; ++R)
    {
        FString Left = GetLeftText(R);
        FString Right = GetRightText(R);
        // Half-filled rows are dropped, so an index in the result need not be a row number: rows
        // A=>B, C=>(empty), D=>E give two pairs, with D=>E at index 1. Text is not trimmed, so a
        // lone space counts as filled, and duplicates are kept.
        if (!Left.IsEmpty() && !Right.IsEmpty())
            Pairs.emplace_back(std::move(Left), std::move(Right));
    }
    return Pairs;
}
