// The skill help of a command category.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

class UDaxMenuInfoSkillHelpPanelCategory : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelCategory, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void AttachScene(UUIScene*) override {}
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("skillcategory_help"); }
    void DrawWidgets(FCanvas* Canvas) override;

    int32 LastCategory = -1;
    int32 ShownCategory = -1;
};
