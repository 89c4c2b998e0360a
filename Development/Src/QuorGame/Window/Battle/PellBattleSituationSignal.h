// The battle HUD signal of the lock-up situation between two unions: a big
// signal and a direction signal, two effects at one widget of the window.
// During the command input the command window asks for the pair it
// commands; outside it the signal follows the pair the battle marks, every
// frame from the battle menu's tick. The effect components belong to the
// battle menu; the window makes them on demand and drops them when hidden.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLSIGNAL_SCENE = 56;
inline constexpr float PELLSIGNAL_BIG_DEPTH = 0.5f;

class UPellBattleMenu;
class UParticleSystem;

class UPellBattleSituationSignal : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleSituationSignal, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Once: no frame, UI scene 56, the three layers.
    void Init() override;
    // Showing, then UpdateSignal.
    void Show() override;
    void Hide() override { UPellGeneralWindow::Hide(); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // The UI scene closed; the effects stay the battle menu's.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // No signal kind, then the open animation.
    virtual void Open();
    using UPellGeneralWindow::Open;
    // Stored only.
    virtual void SetSituation(int32 Situation) { m_Situation = Situation; }
    // The big signal kind of the pair's lock-up situation (-1 for none);
    // stores both kinds and, unless a query, starts the missing effects.
    virtual int32 SetUnionSignal(int32 UnionA, int32 UnionB, bool bQueryOnly);
    // Outside the command input: follows the marked pair.
    virtual void UpdateSignal();
    // During the command input: shows the window again with its effects.
    virtual void RestoreSignal();
    virtual int32 GetSignalKind() const { return m_SignalKind; }
    void SetSignalKind(int32 Kind) { m_SignalKind = Kind; }

    // The lock-up situation row of a pair, -1 for none.
    static int32 FindSituation(int32 UnionA, int32 UnionB);

    // Fields, in their order.
    int32 m_Situation = 0;
    int32 m_SignalKind = -1;
    int32 m_BigKind = -1;
    int32 m_DirKind = 0;
    uint8 m_PrevState = 0;

    // The battle menu whose effects and flags the window uses; the menu
    // manager's when not set.
    UPellBattleMenu* Menu = nullptr;

private:
    UPellBattleMenu* GetMenu() const;
    bool ReadKinds(int32 Situation);
    void StartEffects(bool bBig, bool bDir);
    void DropEffects();
};
