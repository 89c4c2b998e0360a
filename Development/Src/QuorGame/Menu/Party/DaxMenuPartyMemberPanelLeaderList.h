// The member screen's row of free units: one scrolling row of face plates
// read every frame from the member controller's free list, with the count,
// a marker on the cursor's unit, a scroll bar, the sort key text and four
// effects lit by the focus. In the guild's dismissal the units that may not
// leave are dimmed.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyMemberCtrl;

// The panel's scene keys.
inline constexpr int32 DAXMEMBERLEADERS_KEY_ROOT = 144;
inline constexpr int32 DAXMEMBERLEADERS_KEY_LIST = 165;
inline constexpr int32 DAXMEMBERLEADERS_KEY_PLATE = 167;
inline constexpr int32 DAXMEMBERLEADERS_KEY_FACE = 168;
inline constexpr int32 DAXMEMBERLEADERS_KEY_MARKER = 204;
inline constexpr int32 DAXMEMBERLEADERS_KEY_COUNT = 305;
inline constexpr int32 DAXMEMBERLEADERS_KEY_FRAME = 310;
inline constexpr int32 DAXMEMBERLEADERS_BACK_KEYS[3] = {164, 163, 162};
// Text entries: the empty-list text, the caption, the sort key text.
inline constexpr int32 DAXMEMBERLEADERS_TEXT_EMPTY = 0;
inline constexpr int32 DAXMEMBERLEADERS_TEXT_CAPTION = 1;
inline constexpr int32 DAXMEMBERLEADERS_TEXT_SORT = 2;
inline constexpr int32 DAXMEMBERLEADERS_TEXT_KEYS[3] = {176, 306, 170};
// Effect entries: the row's two ends, the way up to the unions, the way
// down from the unions.
inline constexpr int32 DAXMEMBERLEADERS_EFFECT_KEYS[4] = {210, 211, 171, 172};
inline constexpr int32 DAXMEMBERLEADERS_EFFECTS = 4;
// The column effect 1 is authored at.
inline constexpr int32 DAXMEMBERLEADERS_END_COLUMN = 5;
inline constexpr uint32 DAXMEMBERLEADERS_REFRESH = 0x1;

// How a drawn unit looks: plate and face tints, "saido", "anim_switch" and
// the alpha factor.
struct FDaxMemberPlateLook
{
    float PlateTint = 0.0f; // factor on (0.3, 0.5, 1.5)
    float FaceTint = 0.0f;
    float PlateSaido = 0.0f;
    float FaceSaido = 0.0f;
    float PlateAnim = 0.0f;
    float Alpha = 1.0f;
};
// The look of a free unit: enabled, under the cursor, row active,
// dismissal mode.
FDaxMemberPlateLook DaxPartyMemberLeaders_Look(bool bEnabled, bool bCursor, bool bActive, bool bPartyOut);
// The first shown entry for a cursor on a list of Length with Visible
// positions, from the first shown before.
int32 DaxPartyMemberLeaders_Page(int32 First, int32 Cursor, int32 Length, int32 Visible);
// Whether a free unit may be chosen in the dismissal (always outside it).
bool DaxPartyMember_CanChooseToLeave(int32 Unit, bool bPartyOut);

class UDaxMenuPartyMemberPanelLeaderList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMemberPanelLeaderList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, no skin, the three texts and the four effects
    // once the scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    void Draw(FCanvas* Canvas) override;
    void RequestRefresh() { m_Flags |= DAXMEMBERLEADERS_REFRESH; }

    uint32 m_Flags = 0;
    // Index of the first shown free unit.
    int32 m_FirstShown = 0;

private:
    void MakeContent();
    void DrawUnit(FCanvas* Canvas, int32 Position, int32 Unit, bool bCursor, bool bActive, bool bPartyOut,
                  const FVector2D& Offset);
    bool bContentMade = false;
};
