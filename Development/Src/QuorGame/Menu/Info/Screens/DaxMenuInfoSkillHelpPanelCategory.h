// The skill help of a command category: its help message in one text box
// over four images of the panel's scene.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

// Widgets of the category panel's scene.
inline constexpr int32 DAXSKILLHELP_CATEGORY_TEXT_WIDGET = 45;
inline constexpr int32 DAXSKILLHELP_CATEGORY_IMAGES[] = {4, 3, 2, 8};

class UDaxMenuInfoSkillHelpPanelCategory : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelCategory, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: scene 26 and the help text (empty until the first category).
    void Init() override;
    void AttachScene(UUIScene*) override {}
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("skillcategory_help"); }
    // The controller's category followed (the text rebuilt when it changes
    // to one of 0 or above), then the images and the text.
    void DrawWidgets(FCanvas* Canvas) override;

    // The controller's category last seen (-1 before the first draw) and
    // the one whose help shows (-1 for none yet).
    int32 LastCategory = -1;
    int32 ShownCategory = -1;
};

// The help message of category Category (0 or above) into text 0; the empty
// text when a row is missing on the way.
void DaxSkillHelp_RefreshCategory(UPellMenuScreenPanel& Panel, int32 Category);
