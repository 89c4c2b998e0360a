// The skill help of an item skill.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

class UDaxMenuInfoSkillHelpPanelItem : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelItem, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void AttachScene(UUIScene*) override {}
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("itemskill_help"); }
    void DrawWidgets(FCanvas* Canvas) override;

    int32 LastAction = -1;
    int32 ShownAction = -1;
};
