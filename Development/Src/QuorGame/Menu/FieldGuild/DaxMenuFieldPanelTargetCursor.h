// The target cursor: a particle cursor that glides to the projected marker
// point of the player's locked target, in one of three looks.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class AActor;
class UParticleSystemComponent;

// The cursor's package and its three looks, effect entries 0, 1 and 2.
inline constexpr const TCHAR* DAXCURSOR_PACKAGE = TEXT("MENU_9100_10_INTER");
inline constexpr int32 DAXCURSOR_LOOKS = 3;
// Where the idle cursor stands.
inline constexpr float DAXCURSOR_CENTRE_X = 640.0f;
inline constexpr float DAXCURSOR_CENTRE_Y = 360.0f;

class UDaxMenuFieldPanelTargetCursor : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelTargetCursor, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: kept through close-all, removed once closed, the cursor at the
    // centre, the three looks made and attached to the effect actor.
    void Init() override;
    // Opening only: the panel binds no animation.
    void BindPanelAnimations() { SetState(PELLWINDOW_OPENING); }
    // Follows the locked target of the target mode. Reaching the closed
    // state switches the cursor off.
    void Tick(float DeltaSeconds) override;
    // Places the look of the target's kind at the cursor, or resets it.
    void Draw(FCanvas* Canvas) override;
    // The three looks detached from the effect actor and handed back.
    void OnRemove() override;

    // The component of look Index (0..2), null when none.
    UParticleSystemComponent* GetLook(int32 Index) const;
    // The look the controller's target-kind bits pick: bit 22 look 2, else
    // bit 23 look 0, else look 1.
    static int32 PickLook(uint32 ControllerFlags);
    void HideLooks();

    // Fields, in their order.
    float CursorX = DAXCURSOR_CENTRE_X;
    float CursorY = DAXCURSOR_CENTRE_Y;
    AActor* CursorTarget = nullptr;
    float FollowTime = 0.0f;
};
