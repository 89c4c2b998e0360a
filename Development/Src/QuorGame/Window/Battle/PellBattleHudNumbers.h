// Small battle windows that pop one number onto the screen and go by
// themselves: the AP an active union regains, the chain bonuses of the
// reward list's money and item rows, and the count of field symbols joined
// into an encounter (with an effect, a label and a sound).
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLHUDNUM_AP_SCENE = 56;
inline constexpr int32 PELLHUDNUM_BONUS_SCENE = 71;
inline constexpr int32 PELLHUDNUM_LINK_SCENE = 55;
inline constexpr int32 PELLHUDNUM_LINK_SOUND = 57;
inline constexpr float PELLHUDNUM_LINK_SHOW_SECONDS = 2.0f;
inline constexpr float PELLHUDNUM_LINK_LEAD_SECONDS = 0.06666f;

class UPellUIBitmapFont;

// The widgets of one pop-up: the animation panels of layers 1-3, the number
// and the widget every position is measured against.
struct FPellHudNumberWidgets
{
    int32 Scene = 0;
    int32 Start = 0;
    int32 Main = 0;
    int32 End = 0;
    int32 Number = 0;
    int32 Reference = 0;
};

// What the three simple pop-ups share: each comes in with its open
// animation, closes the moment it is fully open and leaves the window
// manager once closed; it shows its number while active.
struct FPellHudNumberPopup
{
    // Once: no frame, the UI scene, the three layers.
    static void Init(UPellGeneralWindow& Window, const FPellHudNumberWidgets& W);
    static void SetNumber(UPellGeneralWindow& Window, int32& Number, int32 Value);
    static void Tick(UPellGeneralWindow& Window, float DeltaSeconds);
    static void Draw(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellHudNumberWidgets& W, int32 Number);
    // The UI scene closed.
    static void OnRemove(UPellGeneralWindow& Window);
};

#define PELL_HUD_NUMBER_POPUP_BODY(Scene, Start, Main, End, Number, Reference)                                 \
public:                                                                                                        \
    static constexpr FPellHudNumberWidgets Widgets{Scene, Start, Main, End, Number, Reference};                \
    void Init() override { FPellHudNumberPopup::Init(*this, Widgets); }                                        \
    void Close() override { SetState(PELLWINDOW_CLOSING); }                                                    \
    void OnRemove() override { FPellHudNumberPopup::OnRemove(*this); }                                         \
    void Draw(FCanvas* Canvas) override { FPellHudNumberPopup::Draw(*this, Canvas, Widgets, m_Number); }       \
    void Tick(float DeltaSeconds) override { FPellHudNumberPopup::Tick(*this, DeltaSeconds); }                 \
    /* The number, then the open animation. */                                                                 \
    virtual void SetNumber(int32 Value) { FPellHudNumberPopup::SetNumber(*this, m_Number, Value); }            \
    void SetValue(int32 Value) { SetNumber(Value); }                                                           \
    int32 m_Number = 0;

// The AP the active union has just regained.
class UPellBattleApRecoverNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleApRecoverNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_HUD_NUMBER_POPUP_BODY(PELLHUDNUM_AP_SCENE, 132, 301, 134, 302, 301)
};

// The chain bonus of the reward list's money row.
class UPellBattleChainBonusMoney : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleChainBonusMoney, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_HUD_NUMBER_POPUP_BODY(PELLHUDNUM_BONUS_SCENE, 131, 124, 133, 123, 124)
};

// The chain bonus of an item row of the reward list.
class UPellBattleChainBonusNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleChainBonusNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELL_HUD_NUMBER_POPUP_BODY(PELLHUDNUM_BONUS_SCENE, 132, 125, 134, 122, 125)
};

// The count of enemy field symbols joined into the encounter, shown for two
// seconds with an effect, a label and a sound when it is 2 or more.
class UPellBattleLinkNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleLinkNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // An effect still held (no OnRemove ran) is let go.
    void FinishDestroy() override;

    // Once: no frame, UI scene 55, the effect attached and inactive.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // The effect detached and released, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Reads the link count of the encounter and opens when it is 2 or more.
    virtual void Display();
    // The link count of the encounter (0 without the work sheet).
    static int32 ReadLinkCount();

    int32 m_Number = 0;
    float m_ShowTime = 0.0f;
    UParticleSystemComponent* m_PSC = nullptr;
};

// Draws Value with a bitmap-font number widget at (X, Y), in its colour times
// Tint, capped at what its digits can show, without leading zeros.
void PellBattle_DrawWidgetNumber(FCanvas* Canvas, UPellUIBitmapFont* Widget, float X, float Y, int32 Value,
                                 const FLinearColor& Tint);
