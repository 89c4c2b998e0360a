// The equipment-slot screen's panel: the five slots of the controller's unit
// as rows (name, level for the weapons, icon), the cursor's row highlighted
// and drawn on top with the shared menu cursor, and while the controller is
// locked on a slot that row slid to the reference place, the others faded.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

class UTexture2D;

// The panel's own flag bits beside the controller's.
inline constexpr uint32 DAXPARTYSLOT_TWO_HANDED = 0x08;  // no sub-weapon row; the note beside the main weapon
inline constexpr uint32 DAXPARTYSLOT_PLACEHOLDER = 0x10; // the main weapon is a placeholder: no skill icon
inline constexpr int32 DAXPARTYSLOT_SKILL_ICONS = 9;
// The icon texture of an equipment style id ("MENU_9100_00_INTER"); null
// outside 0 to 8.
const TCHAR* DaxPartySlot_StyleIconName(int32 Style);
// Text entries: rows 0-4, then the two-handed note.
inline constexpr int32 DAXPARTYSLOT_TEXT_ENTRIES = 7;
inline constexpr int32 DAXPARTYSLOT_NOTE_ENTRY = 6;

// What one slot holds: its item key (negative: empty) and, for the weapon
// rows, its level.
struct FDaxPartySlotContent
{
    int32 Key = -1;
    int32 Level = 0;
    bool operator==(const FDaxPartySlotContent&) const = default;
};

// The slots of a t_unit_param row in row order, and its equipment style;
// false without the row.
bool DaxPartySlot_ReadContents(int32 Unit, std::array<FDaxPartySlotContent, 5>& Out, int32& OutStyle);

// Image widget Key of a party panel moved down by OffsetY and faded by
// Factor. With a Parameter it shows Icon: a material widget through its
// copy at Slot with that texture parameter set, a texture widget with Icon
// in place of its own texture. False when nothing was drawn.
bool DaxPartyPanel_DrawIconWidget(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, int32 Key, float OffsetY,
                                  const FLinearColor& Factor, int32 Slot = -1, const TCHAR* Parameter = nullptr,
                                  UTexture2D* Icon = nullptr);

// The texture of the first "icon_item" row whose column 1 is Number (of
// MENU_9100_00_INTER); null when no row names one or it does not load.
UTexture2D* DaxPartyPanel_LoadItemIcon(int32 Number);

class UDaxMenuPartyEquipSlotPanelMain : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyEquipSlotPanelMain, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: the switches on, the texts, the skill icons and the slide and
    // highlight measures.
    void Init() override;
    // The rows' offsets and alphas moved toward their targets.
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    // The slots are read and the rows rebuilt at the next draw.
    void ForgetContents() { bHaveContents = false; }

    // Copied from the controller at every draw.
    int32 SlotCursor = -1;
    uint32 Flags = 0;
    std::array<int32, 5> Switches{1, 1, 1, 1, 1};

    // What the rows were built from.
    bool bHaveContents = false;
    std::array<FDaxPartySlotContent, 5> Contents{};
    int32 Style = 0;

    // Per row: vertical offset and alpha factor, current and target.
    std::array<float, 5> Offsets{};
    std::array<float, 5> OffsetTargets{};
    std::array<float, 5> Alphas{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 5> AlphaTargets{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    // Measured at Init: each row's slide to the reference place, and the
    // shift of every widget while highlighted.
    std::array<float, 5> SlideOffsets{};
    float HighlightShift = 0.0f;

    std::array<UTexture2D*, 5> ItemIcons{};
    std::array<UTexture2D*, DAXPARTYSLOT_SKILL_ICONS> SkillIcons{};
    // Index into OwnedTexts per entry; -1 none.
    std::array<int32, DAXPARTYSLOT_TEXT_ENTRIES> Texts{-1, -1, -1, -1, -1, -1, -1};

private:
    void RebuildRows(int32 Unit);
    void DrawRow(FCanvas* Canvas, int32 Row, float ShiftY);
};
