// The skill help of an art and of another battle command.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

class UDaxMenuInfoSkillHelpPanelArts : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelArts, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void AttachScene(UUIScene*) override {} // keeps its own scene
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("artsskill_help"); }
    void DrawWidgets(FCanvas* Canvas) override;

    int32 LastAction = -1;
    int32 ShownAction = -1;
};

class UDaxMenuInfoSkillHelpPanelEtc : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelEtc, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void AttachScene(UUIScene*) override {}
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("etcskill_help"); }
    void DrawWidgets(FCanvas* Canvas) override;

    int32 LastAction = -1;
    int32 ShownAction = -1;
};
