// The dash gauge of the field HUD: a bar that empties from the top while
// the player sprints, in sprint colours with an effect at its top, and a
// burst with a sound when it is full again.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UMaterialInstanceConstant;
class UParticleSystemComponent;

// Bit of GaugeFlags: play the refill effect once the panel is open.
inline constexpr int32 DAXFIELDPARAM_REFILL_REQUEST = 0x1;
// Bit of a particle entry's flags: placed at its widget.
inline constexpr int32 DAXFIELDPARAM_EFFECT_AT_WIDGET = 0x1;

// The menu scene of the panel ("ui_dash_01") and its widgets.
inline constexpr int32 DAXFIELDPARAM_SCENE = 49;
inline constexpr int32 DAXFIELDPARAM_BAR_WIDGET = 8;
inline constexpr int32 DAXFIELDPARAM_SPRINT_EFFECT_WIDGET = 16;
inline constexpr int32 DAXFIELDPARAM_REFILL_EFFECT_WIDGET = 17;
// The menu sound of the refill.
inline constexpr int32 DAXFIELDPARAM_REFILL_SOUND = 293;

// A screen effect of the panel.
struct FDaxFieldParticleEntry
{
    UParticleSystemComponent* Component = nullptr;
    int32 Flags = 0;
    int32 WidgetIndex = 0;
};

class UDaxMenuFieldPanelFieldParam : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelFieldParam, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The sprint effect comes off the effect actor with the panel.
    void OnRemove() override;
    void FinishDestroy() override;
    // Once: kept through close-all, scene 49, the sprint effect (inactive)
    // on the UI effect actor in particle entry 0.
    void Init() override;
    // "dash_Panel_start", "dash_Panel", "dash_Panel_end".
    FString GetPanelName() const override { return TEXT("dash"); }
    void BindPanelAnimations() { BindAnimations(); }
    // Closed: the scene let go. Open with a refill request: the burst and
    // its sound, once.
    void Tick(float DeltaSeconds) override;
    // The gauge from the player's sprint value: frame, bar, frame; the
    // sprint effect at the bar's top while sprinting.
    void DrawWidgets(FCanvas* Canvas) override;

    // Full, without the refill effect (the manager's ResetDashGauge).
    void ResetGauge();
    bool IsRefillRequested() const { return (GaugeFlags & DAXFIELDPARAM_REFILL_REQUEST) != 0; }
    UParticleSystemComponent* GetSprintEffect() const;
    // The panel's own copy of the bar's material, null until drawn once.
    UMaterialInstanceConstant* GetGaugeMaterial() const;

    // Fields, in their order.
    TArray<FDaxFieldParticleEntry> ParticleEntries;
    TArray<UMaterialInstanceConstant*> GaugeMaterials;
    // A new gauge counts as full, so that its first frame does not play the
    // refill burst.
    float GaugeValue = 1.0f;
    int32 GaugeFlags = 0;

private:
    void PlayRefillEffect();
};
