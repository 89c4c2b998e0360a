// The battle HUD bar of the battle-wide morale (the menu tension, 0-1000):
// a filled and an empty part split at the ratio, an icon effect on the
// boundary and a burst effect there on every rise or fall. The shown value
// runs toward the battle's over half a second; the gauge reads it itself.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLGAUGE_SCENE = 64;
inline constexpr float PELLGAUGE_COUNT_SECONDS = 0.5f;
inline constexpr int32 PELLGAUGE_COMMAND_SITUATION = 8;
inline constexpr float PELLGAUGE_OFFSET_Y = -50.0f; // outside command input
inline constexpr int32 PELLGAUGE_MENU_ENABLE = 1;   // the menu manager's enable entry
// Bursts: index 0 on a rise, 1 on a fall.
inline constexpr int32 PELLGAUGE_BURST_RISE = 0;
inline constexpr int32 PELLGAUGE_BURST_FALL = 1;

class UPellBattleTotalTensionGauge : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleTotalTensionGauge, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    UPellBattleTotalTensionGauge();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Effects still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: UI scene 64, the icon and the two bursts, the three layers.
    void Init() override;
    // Showing; menu enable entry 1 on.
    void Show() override;
    // Hiding (unless closing or closed); menu enable entry 1 off.
    void Hide() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // The effects released, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opening, the counter at the battle's value at once (no burst).
    virtual void Open();
    using UPellGeneralWindow::Open;
    // 50 px higher outside command input; menu enable entry 1 only in it.
    virtual void SetSituation(int32 Situation);
    // The menu tension of the battle (0 without the work sheet).
    static int32 ReadTension();
    // The shown fill, 0..1.
    float GetRatio() const { return m_TensionCount.GetValue() * 0.001f; }
    // The burst of an index, null when there is none.
    UParticleSystemComponent* GetBurst(int32 Index) const
    {
        return Index >= 0 && size_t(Index) < m_MoraleBursts.size() ? m_MoraleBursts[size_t(Index)] : nullptr;
    }

    // Fields, in their order.
    FPellCountNumber m_TensionCount;
    UParticleSystemComponent* m_MoralIcon = nullptr;
    TArray<UParticleSystemComponent*> m_MoraleBursts;
    int32 m_BurstIndex = 0;
    float m_BrightOrDark = 0.0f;
    float m_AnimSwitch = 0.0f;
    float m_AnimSpeed = 0.0f;
    // The bar's own instances of the filled and empty parts' materials
    // (owned; null without the widget's material): a shared instance draws in
    // the colour another window set on it last, so each holds the colour its
    // material had at Init.
    UMaterialInstanceConstant* m_FilledMatIns = nullptr;
    UMaterialInstanceConstant* m_EmptyMatIns = nullptr;
};
