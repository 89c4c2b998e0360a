// The style page of the large unit-info screen: the shown unit's current
// equipment style (name and icon) and the styles it may change to, at most
// ten rows in a frame that follows their number, with the highlight and the
// shared menu cursor on the chosen row while the style list has the focus.
// Its widgets are those of the equipment-slot scene.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UTexture2D;
class UUIScene;

// Rows drawn at most, and row texts made (the last is never drawn).
inline constexpr int32 DAXBIGSTYLE_ROWS = 10;
inline constexpr int32 DAXBIGSTYLE_ROW_TEXTS = 11;
// The first row's text entry.
inline constexpr int32 DAXBIGSTYLE_FIRST_ROW_TEXT = 4;

// The name of a style: row Style + 1 of "word_equipment_eqstyle"; the blank
// text without that row, or for an empty name.
FPellCodes DaxBigStyle_Name(int32 Style);
// The frame for Rows rows (0 to 10): middle height factor and how far the
// bottom moves down, from the row pitch and the middle's authored height.
struct FDaxBigStyleFrame
{
    float Scale = 1.0f;
    float Offset = 0.0f;
};
FDaxBigStyleFrame DaxBigStyle_Frame(int32 Rows, float Pitch, float MiddleHeight);

// Text entry Index of Panel: a text widget's own label (Label null), or a
// text box's text with Label of "word_menu_misc". A missing widget or one of
// the other class makes nothing; entries skipped before a later one hold the
// handle -1.
void DaxBigPanel_MakeText(UDaxMenuPartyPanel& Panel, int32 Index, int32 Key, const TCHAR* Label = nullptr);
// The string of text entry Index when it exists with a handle above 0.
void DaxBigPanel_SetText(UDaxMenuPartyPanel& Panel, int32 Index, const FPellCodes& Text);
// Text, or the blank text when it holds no character.
FPellCodes DaxBigPanel_TextOrBlank(const FPellCodes& Text);

class UDaxMenuPartyUnitInfoBigPanelStyleChange : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelStyleChange, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the frame's opening on the equipment-slot scene, the captions,
    // the current style's and the rows' texts, the nine style icons.
    void Init() override;
    // Keeps the equipment-slot scene taken at Init: the controller's scene
    // holds none of the page's widgets or layers.
    void AttachScene(UUIScene* InScene) override;
    // While active with its controller: a rebuild for a new unit or data
    // version, then the frame, the rows, the current style and the cursor.
    void Draw(FCanvas* Canvas) override;

    // The icon of a style id; null when it has none.
    UTexture2D* GetStyleIcon(int32 Style) const;

    int32 m_CachedUnitIndex = 0;
    int32 m_CachedListVersion = 0;
    int32 m_CurrentStyle = 0;
    TArray<int32> m_StyleList;

private:
    void Rebuild(int32 Unit, int32 Version, int32 Current, const TArray<int32>& List);
};
