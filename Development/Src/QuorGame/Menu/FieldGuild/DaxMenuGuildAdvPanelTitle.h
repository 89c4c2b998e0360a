// The adventure screen's title: "guild_adventure" in its frame, shown in
// the list state.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvScenePanel.h"

inline constexpr uint8 DAXGUILDADV_TITLE_LAYER = 7;

class UDaxMenuGuildAdvPanelTitle : public UDaxMenuGuildAdvScenePanel
{
    DECLARE_CLASS(UDaxMenuGuildAdvPanelTitle, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXGUILDADV_TITLE_LAYER; }
    FString GetPanelName() const override { return TEXT("adv_hierarchy"); }
    void BindPanelAnimations() { BindAnimations(); }
    // While active and the controller is there: the frame, then the title.
    void DrawWidgets(FCanvas* Canvas) override;

private:
    // Once: the title text.
    void SetUpScene() override;
};
