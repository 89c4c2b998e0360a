// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Platform/Editor/EditorMessage.h"

#include "Development/Src/VFXEditor/SpriteSet/WxDlgVFXAutoGenUvKey.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
const TCHAR* const PlaceKey = TEXT("WxDlgVFXAutoGenUvKey");
} // namespace

wxBEGIN_EVENT_TABLE(WxDlgVFXAutoGenUvKey, wxDialog)
    // wxID_OK and wxID_CANCEL: the base ends the modal loop with them.
    EVT_BUTTON(wxID_CLOSE, WxDlgVFXAutoGenUvKey::OnClose) wxEND_EVENT_TABLE()

        WxDlgVFXAutoGenUvKey::WxDlgVFXAutoGenUvKey(WxVFXSpriteSetEditor* InEditor, UVFXSpriteInfo* InSprite)
    : wxDialog(WxGetEditorParent(), wxID_ANY, wxString::FromUTF8("UV生成オプション"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxTAB_TRAVERSAL),
      SpriteSetEditor(InEditor), SpriteInfo(InSprite)
{
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(Sizer);
    Sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("コマの数(x、y)")), 0,
               wxALIGN_CENTER_HORIZONTAL | wxALL, 4);

    auto* Counts = new wxBoxSizer(wxHORIZONTAL);
    CellsXText = new wxTextCtrl(this, wxID_ANY, wxT("1"));
    CellsYText = new wxTextCtrl(this, wxID_ANY, wxT("1"));
    Counts->Add(CellsXText, 0, wxALL, 0);
    Counts->Add(CellsYText, 0, wxALL, 0);
    Sizer->Add(Counts, 0, wxALIGN_CENTER | wxALL, 4);

    auto* Buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* Create = new wxButton(this, wxID_OK, wxString::FromUTF8("作成"));
    Buttons->Add(Create, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    Buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")), 1,
                 wxALIGN_CENTER_VERTICAL | wxALL, 4);
    Sizer->Add(Buttons, 0, wxALIGN_CENTER | wxALL, 4);
    // Fits the dialog to its contents and makes that its minimum size, so every control must be in
    // the sizer by now.
    Sizer->SetSizeHints(this);
    Create->SetDefault();

    // Comes after the fitting above, which would otherwise resize the dialog after its stored
    // place was loaded.
    LoadWindowPlace(this, PlaceKey);
}

WxDlgVFXAutoGenUvKey::~WxDlgVFXAutoGenUvKey()
{
    SaveWindowPlace(this, PlaceKey);
}

int WxDlgVFXAutoGenUvKey::ShowModal()
{
    // OK ends the loop by hiding the dialog, not destroying it, so the two text fields can still
    // be read afterwards. The caller gets the result of the generation rather than the button: OK
    // with a bad count returns wxID_CANCEL.
    if (wxDialog::ShowModal() != wxID_OK)
        return wxID_CANCEL;
    return GenerateFromFields();
}

int WxDlgVFXAutoGenUvKey::GenerateFromFields()
{
    int32 CellsX = 0, CellsY = 0;
    // If the first field has no number the second is not read and CellsY stays 0; bRead is tested
    // before either count is used.
    const bool bRead = ReadCellCount(FromWx(CellsXText->GetValue()), CellsX) &&
                       ReadCellCount(FromWx(CellsYText->GetValue()), CellsY);
    int32 W = 0, H = 0;
    // A null sprite or editor ends the chain before the texture is looked up.
    const bool bTexture =
        SpriteInfo && SpriteSetEditor && GetTextureSize(SpriteSetEditor->GetSpriteTexture(SpriteInfo), W, H);
    // The generator stands last in the chain because it replaces the keys: it runs once both
    // counts and the texture size are known to be usable. Its own refusal, such as 300 x 300 cells
    // (90000, above MaxGridUvKeys), ends in the same message.
    if (!bRead || CellsX < 1 || CellsY < 1 || !bTexture ||
        !GenerateGridUvKeys(*SpriteInfo, CellsX, CellsY, W, H, &LastResult))
    {
        appMsgf(AMT_OK, TEXT("入力された値がおかしいです(０より小さい値がある)。処理をキャンセルします。"));
        return wxID_CANCEL;
    }
    return wxID_OK;
}

void WxDlgVFXAutoGenUvKey::OnClose(wxCommandEvent& /*Event*/)
{
    Destroy();
}
