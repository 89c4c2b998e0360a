// The adventure screen's category tabs: one tab per adventure list, the
// shown one at full colour and the others at a quarter, the shown list's
// name, and two hint effects while the list takes input.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvScenePanel.h"

class UParticleSystemComponent;
class UTexture2D;

// The dimming of a tab that is not shown.
inline constexpr float DAXGUILDADV_TAB_DIM = 0.25f;

// The word_menu_command label of a tab's name; null for no tab.
const TCHAR* DaxGuildAdvTab_NameLabel(int32 Tab);

class UDaxMenuGuildAdvPanelAdvTab : public UDaxMenuGuildAdvScenePanel
{
    DECLARE_CLASS(UDaxMenuGuildAdvPanelAdvTab, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;
    void OnRemove() override;

    // Once: the scene from the controller and the tab icons.
    void Init() override;
    FString GetPanelName() const override { return TEXT("adv_tab"); }
    void BindPanelAnimations() { BindAnimations(); }
    // Hint effects off, then (active, with a controller) the tabs and name.
    void Draw(FCanvas* Canvas) override;

    // The tab whose name the text holds; none at first.
    int32 TabShown = -1;
    TArray<UTexture2D*> TabIcons;
    // Record 0 (widget 314) and 1 (widget 313): the hint effects.
    TArray<UParticleSystemComponent*> Effects;

private:
    // Once: the name text and the two hint effects.
    void SetUpScene() override;
};
