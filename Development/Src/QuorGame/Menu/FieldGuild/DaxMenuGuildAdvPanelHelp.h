// The adventure screen's detail panel: for the adventure under the cursor
// its description, state mark and a row of as many icons as its second
// value; for an achieved one a caption and a hint effect. It plays the clear
// effect of a report, which the controller waits for.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvScenePanel.h"

class UParticleSystemComponent;

inline constexpr uint8 DAXGUILDADV_HELP_LAYER = 7;

class UDaxMenuGuildAdvPanelHelp : public UDaxMenuGuildAdvScenePanel
{
    DECLARE_CLASS(UDaxMenuGuildAdvPanelHelp, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void FinishDestroy() override;
    void OnRemove() override;

    uint8 GetPanelLayer() const override { return DAXGUILDADV_HELP_LAYER; }
    FString GetPanelName() const override { return TEXT("adv"); }
    void BindPanelAnimations() { BindAnimations(); }
    // Hint effect off, then (active, with a controller) the details.
    void Draw(FCanvas* Canvas) override;

    // The clear effect at its widget, started afresh.
    void StartClearEffect();
    // No clear effect, or all its emitters have completed.
    bool IsClearEffectDone() const;

    int32 ListGenerationSeen = -1;
    int32 CursorSeen = -1;
    int32 TabSeen = -1;
    // Record 0 the clear effect (widget 5), 1 the achieved hint (widget 73).
    TArray<UParticleSystemComponent*> Effects;

private:
    // Once: the caption, the description and the achieved caption, the
    // hint effect.
    void SetUpScene() override;
};
