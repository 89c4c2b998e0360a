// The member screen's union columns: up to seven unions side by side, each
// with its five slots from top to bottom (a tinted plate and the unit's face,
// or the empty-slot text), the union's number and, for a guest union, the
// guest label. The union and slot under the member controller's cursor are
// marked and the shared menu cursor stands beside that slot. In the guild's
// dismissal the units that may not leave are greyed out. Everything is read
// from the controller and the sheets every frame.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

// The panel's scene keys.
inline constexpr int32 DAXMEMBERUNITS_KEY_ROOT = 91;
inline constexpr int32 DAXMEMBERUNITS_KEY_UNION_LIST = 92;
inline constexpr int32 DAXMEMBERUNITS_KEY_SLOT_LIST = 106;
inline constexpr int32 DAXMEMBERUNITS_KEY_PLATE = 108;
inline constexpr int32 DAXMEMBERUNITS_KEY_FACE = 109;
inline constexpr int32 DAXMEMBERUNITS_KEY_MARK = 111;
inline constexpr int32 DAXMEMBERUNITS_KEY_NUMBER = 112;
inline constexpr int32 DAXMEMBERUNITS_KEY_GUEST = 113;
inline constexpr int32 DAXMEMBERUNITS_KEY_EMPTY = 114;
inline constexpr int32 DAXMEMBERUNITS_KEY_CURSOR_COLUMN = 244;
inline constexpr int32 DAXMEMBERUNITS_BACK_KEYS[3] = {153, 154, 155};
inline constexpr int32 DAXMEMBERUNITS_COLUMN_KEYS[5] = {119, 118, 116, 107, 105};
// Text entries: nine guest labels, then 41 empty-slot texts (5 i + s).
inline constexpr int32 DAXMEMBERUNITS_GUEST_TEXTS = 9;
inline constexpr int32 DAXMEMBERUNITS_EMPTY_TEXTS = 41;
inline constexpr int32 DAXMEMBERUNITS_SLOTS = 5;
// Material copies: the cursor column's image, then plate and face per slot.
inline constexpr int32 DAXMEMBERUNITS_COPY_CURSOR_COLUMN = 1;
inline constexpr int32 DAXMEMBERUNITS_COPY_SLOTS_AT = 22;
// The menu cursor stands this far left of the column.
inline constexpr float DAXMEMBERUNITS_CURSOR_LEFT = 10.0f;

// How a slot looks: plate tint (r, g, b) and saturation, face tint and
// saturation, highlight.
struct FDaxMemberSlotLook
{
    std::array<float, 3> PlateTint{};
    float PlateSaido = 0.0f;
    float FaceTint = 1.0f;
    float FaceSaido = 1.0f;
    float Highlight = 0.0f;
};
// The look of a slot: holding a unit, of a guest union, enabled, under the
// cursor.
FDaxMemberSlotLook DaxPartyMemberUnits_Look(bool bUnit, bool bGuest, bool bEnabled, bool bCursor);

class UDaxMenuPartyMemberPanelUnitList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMemberPanelUnitList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, no skin, the union-type colours, then the 50
    // texts once the scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    void Draw(FCanvas* Canvas) override;

    // The mark colours (third colour) of type rows 0, 1 and 7.
    std::array<FLinearColor, 3> MarkColours;

private:
    void MakeTexts();
    bool bTextsMade = false;
};
