// The battle's chain count on the HUD: large digits with a label. It comes
// into view with an effect when the chain reaches 2, counts up to each new
// value with an effect chosen by its digits and a sound, and goes with a
// closing effect and a sound when the chain falls to 0. It watches the
// chain every frame, hidden or not.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLCHAIN_SCENE = 66;
inline constexpr int32 PELLCHAIN_EFFECTS = 9;
inline constexpr int32 PELLCHAIN_SOUND_COUNT = 287;
inline constexpr int32 PELLCHAIN_SOUND_CLOSE = 288;
inline constexpr float PELLCHAIN_COUNT_SECONDS = 0.5f;
inline constexpr float PELLCHAIN_OFFSET_X = 170.0f; // while the navigation map is not shown
inline constexpr float PELLCHAIN_OFFSET_Y = -50.0f; // outside command input
inline constexpr int32 PELLCHAIN_COMMAND_SITUATION = 8;

// Effect indexes.
inline constexpr int32 PELLCHAIN_EFFECT_CLOSE = 0; // 0..3 by the digits shown
inline constexpr int32 PELLCHAIN_EFFECT_APPEAR = 4;
inline constexpr int32 PELLCHAIN_EFFECT_COUNT = 5; // 5..8 by the digits of the chain

// Chain flag bits.
inline constexpr uint32 PELLCHAIN_SHOWN = 0x01;

class UPellBattleChainNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleChainNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    UPellBattleChainNum();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Effects still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: UI scene 66, the three layers, the nine effects.
    void Init() override;
    // Shows only while the chain is above 1.
    void Show() override;
    void Hide() override { UPellGeneralWindow::Hide(); }
    void Close() override;
    // The effects released, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Loaded and waiting hidden, offsets 0.
    void OpenHidden();
    // 50 px higher except in command input.
    void SetSituation(int32 Situation);

    // The effect of a number by its digits: Base + 0 below 10, + 1 below
    // 100, + 2 below 1000, else + 3.
    static int32 EffectByDigits(int32 Base, int32 Value);

    // Fields, in their order.
    FPellCountNumber m_ChainCounter;
    TArray<UParticleSystemComponent*> m_ChainEffects;
    uint32 m_ChainFlags = 0; // PELLCHAIN_* bits
    int32 m_LastChain = 0;
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;

private:
    void StartEffect(int32 Index);
};
