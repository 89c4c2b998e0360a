// The top screen's current location panel: a plate, a caption and the name
// of the place where the party is, composed once when the panel is made.
// Also the text step the top's information panels share.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The panel's scene keys.
inline constexpr int32 DAXTOPNOW_KEY_ROOT = 7;
inline constexpr int32 DAXTOPNOW_KEY_PLATE = 8;
inline constexpr int32 DAXTOPNOW_KEY_NAME = 9;
inline constexpr int32 DAXTOPNOW_KEY_CAPTION = 10;

// Text entry Index made from widget Key when that widget is of class Kind
// (UPellUIText or UPellUITextBox), with Text or, for a one-line text, its
// own label. The table is first grown to Index entries with empty ones
// (handle -1), and a missing widget or one of another class leaves an empty
// entry, so every entry keeps its place. Index when made, else -1 (also for
// an entry made before).
int32 DaxPartyTopInfo_CreateTextAt(UDaxMenuPartyPanel& Panel, int32 Index, int32 Key, UClass* Kind,
                                   const FPellCodes* Text = nullptr);
// Whether entry Index holds a text (a handle of 1 or more).
bool DaxPartyTopInfo_HasText(const UDaxMenuPartyPanel& Panel, int32 Index);

class UDaxMenuPartyTopPanelNow : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyTopPanelNow, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, then the caption (entry 0) and the location name
    // (entry 1) once the scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active: the plate, the caption, the name.
    void Draw(FCanvas* Canvas) override;

private:
    void MakeTexts();
    bool bTextsMade = false;
};
