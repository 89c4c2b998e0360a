// The small unit-info card: one unit's face, emblem, name and union name,
// its seven parameters with its unique parameter's name, and the values of
// its main and sub slot. While the screen that uses it asks for an
// equipment forecast, the card shows the values after the change, a rise
// tinted blue with a rising arrow, a fall tinted red with a falling arrow.
// The values and flags are read from the sheets at every draw; the three
// texts only when the unit changes or the manager asks for a rebuild.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

class UDaxMenuPartyUnitInfoSmallCtrl;

inline constexpr uint8 DAXSMALLMAIN_LAYER = 8;
inline constexpr int32 DAXSMALLMAIN_KEY_ROOT = 9;
inline constexpr int32 DAXSMALLMAIN_TEXTS = 21;
inline constexpr int32 DAXSMALLMAIN_EFFECTS = 30;
// The text entries of the name, the union name and the unique parameter.
inline constexpr int32 DAXSMALLMAIN_TEXT_NAME = 0;
inline constexpr int32 DAXSMALLMAIN_TEXT_UNION = 4;
inline constexpr int32 DAXSMALLMAIN_TEXT_UNIQUE = 8;
// The text widget of each entry.
inline constexpr int32 DAXSMALLMAIN_TEXT_KEYS[DAXSMALLMAIN_TEXTS] = {
    76, 74, 71, 69, 78, 32, 31, 30, 29, 26, 25, 24, 23, 271, 40, 39, 38, 37, 422, 421, 427};
// The effect widget of each pair of entries (2 k rises, 2 k + 1 falls).
inline constexpr int32 DAXSMALLMAIN_EFFECT_KEYS[DAXSMALLMAIN_EFFECTS / 2] = {81, 80, 79, 57, 56, 55, 54, 53,
                                                                             52, 51, 50, 49, 48, 47, 46};

// Flag word A (m_ShowFlags).
inline constexpr uint32 DAXSMALLA_UNION = 1u << 0;
// Rise bit of parameter P (0 HP ... 6 IDN) at 1 + 2 P, its fall bit after it.
inline constexpr uint32 DaxSmallA_ParamRise(int32 P)
{
    return 1u << (1 + 2 * P);
}
inline constexpr uint32 DaxSmallA_ParamFall(int32 P)
{
    return 1u << (2 + 2 * P);
}
inline constexpr uint32 DAXSMALLA_MAIN_SHOWN = 1u << 15;
inline constexpr uint32 DAXSMALLA_MAIN_HIDDEN = 1u << 16;
// Rise bit of main value V (0 physical attack, 1 physical defence, 2 magic
// attack, 3 magic defence) at 17 + 2 V, its fall bit after it.
inline constexpr uint32 DaxSmallA_MainRise(int32 V)
{
    return 1u << (17 + 2 * V);
}
inline constexpr uint32 DaxSmallA_MainFall(int32 V)
{
    return 1u << (18 + 2 * V);
}
inline constexpr uint32 DAXSMALLA_SUB_SHOWN = 1u << 25;
inline constexpr uint32 DAXSMALLA_SUB_BLOCKED = 1u << 26;
inline constexpr uint32 DAXSMALLA_SUB_SHIELD = 1u << 27;
inline constexpr uint32 DAXSMALLA_SUB_PATK_RISE = 1u << 28;
inline constexpr uint32 DAXSMALLA_SUB_PATK_FALL = 1u << 29;
inline constexpr uint32 DAXSMALLA_SUB_PDEF_RISE = 1u << 30;
inline constexpr uint32 DAXSMALLA_SUB_PDEF_FALL = 1u << 31;
// Flag word B (m_ShowFlags2).
inline constexpr uint32 DAXSMALLB_SUB_MATK_RISE = 1u << 0;
inline constexpr uint32 DAXSMALLB_SUB_MATK_FALL = 1u << 1;
inline constexpr uint32 DAXSMALLB_SUB_MDEF_RISE = 1u << 2;
inline constexpr uint32 DAXSMALLB_SUB_MDEF_FALL = 1u << 3;
inline constexpr uint32 DAXSMALLB_SHIELD_PEVA_RISE = 1u << 4;
inline constexpr uint32 DAXSMALLB_SHIELD_PEVA_FALL = 1u << 5;
inline constexpr uint32 DAXSMALLB_SHIELD_MEVA_RISE = 1u << 6;
inline constexpr uint32 DAXSMALLB_SHIELD_MEVA_FALL = 1u << 7;
inline constexpr uint32 DAXSMALLB_MAIN_TWO_HANDED = 1u << 8;
inline constexpr uint32 DAXSMALLB_FORECAST_TWO_HANDED = 1u << 9;

// A number's tint for its rise and fall bits: red x 0.5 and blue x 3 on a
// rise, else red x 3, green and blue x 0.5 on a fall, else white.
FLinearColor DaxPartySmall_RiseFallTint(bool bRise, bool bFall);

class UDaxMenuPartyUnitInfoSmallPanelMain : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoSmallPanelMain, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXSMALLMAIN_LAYER; }
    // The frame's opening; the texts and the arrow effects once the scene
    // is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active: the update, then the background and the four blocks.
    // Otherwise nothing, and no arrow stays on.
    void Draw(FCanvas* Canvas) override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The next draw builds the three texts again.
    void Invalidate() { m_CachedUnitIndex = -1; }
    // The update at the start of a draw: false (the last data kept) without
    // a controller or when its unit names no t_unit_param row.
    bool UpdateData();

    // The unit whose texts are built; -1 forces a rebuild.
    int32 m_CachedUnitIndex = -1;
    int32 m_BtlPcId = 0;
    uint32 m_ShowFlags = 0;
    uint32 m_ShowFlags2 = 0;
    // HP, AP, AP charge, STR, MGC, SPD, IDN.
    std::array<int32, 7> m_ParamValues{};
    // Physical attack, physical defence, magic attack, magic defence.
    std::array<int32, 4> m_MainValues{};
    // The same, then physical evasion and magic evasion.
    std::array<int32, 6> m_SubValues{};
    // The item keys the two-handed checks were last made for; -2 none.
    int32 m_MainCheckKey = 0;
    int32 m_ForecastCheckKey = 0;
    // The effect widget each arrow entry is placed at; -1 unplaced (the
    // window's position).
    std::array<int32, DAXSMALLMAIN_EFFECTS> m_EffectKeys{};

private:
    void MakeContent();
    void MakeArrow(int32 Entry);
    void BuildTexts(int32 Unit);
    void SetText(int32 Index, const FPellCodes& Codes);
    void UpdateSubForecast(const UDaxMenuPartyUnitInfoSmallCtrl& Ctrl);
    void UpdateMainForecast(const UDaxMenuPartyUnitInfoSmallCtrl& Ctrl);

    void DrawSubSlot(FCanvas* Canvas);
    void DrawMainSlot(FCanvas* Canvas);
    void DrawParameters(FCanvas* Canvas);
    void DrawIdentity(FCanvas* Canvas);
    void DrawImage(FCanvas* Canvas, int32 Key);
    void DrawNumber(FCanvas* Canvas, int32 Key, int32 Value, bool bRise, bool bFall);
    void DrawText(FCanvas* Canvas, int32 Index);
    // Arrow entry Entry on at its widget, when Bit is set.
    void ArrowOn(int32 Entry, bool bBit);
    void ArrowsOff(int32 First, int32 Last);
    // Arrows First-Last off again while the sort submenu is open.
    void SortMenuRule(int32 First, int32 Last);

    bool bContentMade = false;
    // The face and emblem of m_BtlPcId, looked up once per battle record
    // (and again after a rebuild), so that a missing one warns once.
    int32 TexturesOf = -1;
    UTexture2D* FaceTexture = nullptr;
    UTexture2D* EmblemTexture = nullptr;
};
