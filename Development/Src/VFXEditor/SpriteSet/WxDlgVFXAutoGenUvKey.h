// The UV key generation dialog: the number of cells across and down of the
// selected sprite's flip-book texture; "作成" replaces the sprite's keys by
// one key per cell.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXUVKeyGenerator.h"

#include <wx/dialog.h>

class UVFXSpriteInfo;
class WxVFXSpriteSetEditor;
class wxTextCtrl;

class WxDlgVFXAutoGenUvKey : public wxDialog
{
public:
    WxDlgVFXAutoGenUvKey(WxVFXSpriteSetEditor* InEditor, UVFXSpriteInfo* InSprite);
    ~WxDlgVFXAutoGenUvKey() override;

    // The modal loop; wxID_OK when keys were generated, else wxID_CANCEL.
    int ShowModal() override;
    // The keys from the two counts after the dialog ended with OK; wxID_OK
    // when keys were generated (a bad count is told in a message box).
    int GenerateFromFields();

    wxTextCtrl* CellsXText = nullptr;
    wxTextCtrl* CellsYText = nullptr;
    WxVFXSpriteSetEditor* SpriteSetEditor = nullptr;
    UVFXSpriteInfo* SpriteInfo = nullptr;
    // The cell size of the last generation (texels).
    FVFXUvGridResult LastResult;

private:
    void OnClose(wxCommandEvent& Event);
    wxDECLARE_EVENT_TABLE();
};
