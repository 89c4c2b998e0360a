// The game-over screen: UI scene 69 with its animation and effect; it waits
// for one press, then fades the screen to black while the battle music fades
// out. The battle menu controller starts it on defeat, polls its result and
// closes it.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLGAMEOVER_SCENE = 69;
inline constexpr int32 PELLGAMEOVER_SOUND_START = 76;
inline constexpr int32 PELLGAMEOVER_SOUND_PRESS = 77;
inline constexpr float PELLGAMEOVER_FADE_SECONDS = 1.0f;

class UPellGameOverMenu : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellGameOverMenu, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // An effect still held (no OnRemove ran) is let go.
    void FinishDestroy() override;

    // Once: UI scene 69 and its effect, attached to the UI effect actor and inactive.
    void Init() override;
    // Sound 76, opening, the layers, the input; the effect from its start.
    virtual void Start();
    // -1 while the screen waits or fades, 0 once the fade to black is over.
    virtual int32 GetResult() const { return Result; }
    void Close() override;
    // The effect off the actor and destroyed, the scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override { UPellGeneralWindow::Draw(Canvas); }
    void Tick(float DeltaSeconds) override;

    bool HasPressed() const { return (PressFlags & 1u) != 0; }

    // Fields, in their order.
    int32 Result = -1;
    uint32 PressFlags = 0; // bit 0: the player has pressed
    UParticleSystemComponent* Effect = nullptr;
};
