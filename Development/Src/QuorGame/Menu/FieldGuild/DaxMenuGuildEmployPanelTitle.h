// The employment screen's title: "guilds_employ" in a full guild, else
// "guild2_employ", over its frame.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuGuildEmployPanelTitle : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildEmployPanelTitle, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: layer 7, the later pass, the controller's scene, the title text.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    FString GetPanelName() const override { return TEXT("guild_hierarchy"); }
    uint8 GetPanelLayer() const override { return 7; }
    // Images 68, 67, 66, 70, then the title at text box 71.
    void DrawWidgets(FCanvas* Canvas) override;

private:
    void CreateTexts();
};
