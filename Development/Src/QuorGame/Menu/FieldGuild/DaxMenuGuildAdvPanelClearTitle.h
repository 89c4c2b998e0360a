// The banner of a reported adventure: its number and title, shown while the
// reward is up.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvScenePanel.h"

class UDaxMenuGuildAdvPanelClearTitle : public UDaxMenuGuildAdvScenePanel
{
    DECLARE_CLASS(UDaxMenuGuildAdvPanelClearTitle, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    FString GetPanelName() const override { return TEXT("adv_clear_title"); }
    void BindPanelAnimations() { BindAnimations(); }
    void DrawWidgets(FCanvas* Canvas) override;

    // The number kept and the title text replaced (the empty text for an
    // empty title); nothing without the title text.
    void SetTitle(int32 InNumber, const FPellCodes& Title);

    int32 Number = 0;

private:
    // Once: the caption and the title text.
    void SetUpScene() override;
};
