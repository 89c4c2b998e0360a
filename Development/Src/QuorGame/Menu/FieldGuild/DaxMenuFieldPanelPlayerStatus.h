// The player-status panel of the field HUD: up to three status lines (the
// two kinds of bad condition and the enemy flag). A line slides in from the
// left, blinks in its last three seconds and slides out; the lines stack
// upwards. The field menu manager writes the slots every frame.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <array>

// Bits of a slot's SlotFlags.
inline constexpr int32 DAXSTATUS_ACTIVE = 0x1;
inline constexpr int32 DAXSTATUS_VISIBLE = 0x2;
// Bit of a slot's ChangeFlags: a new kind waits.
inline constexpr int32 DAXSTATUS_CHANGE_WAITS = 0x1;

inline constexpr int32 DAXSTATUS_SLOT_COUNT = 3;
// Status kinds 0 to 8 have texts.
inline constexpr int32 DAXSTATUS_KIND_COUNT = 9;
// The remaining time under which a line blinks, and the blink's period.
inline constexpr float DAXSTATUS_BLINK_BELOW = 3.0f;
inline constexpr float DAXSTATUS_BLINK_PERIOD = 0.6f;
// How fast a line glides to its row, in layout units a second.
inline constexpr float DAXSTATUS_ROW_GLIDE = 256.0f;

// The menu scene of the panel ("ui_pc_status_01") and its widgets.
inline constexpr int32 DAXSTATUS_SCENE = 53;
inline constexpr int32 DAXSTATUS_FRAME_WIDGET = 6;
inline constexpr int32 DAXSTATUS_TEXT_WIDGET = 35;
inline constexpr int32 DAXSTATUS_SLIDE_IN_WIDGET = 19;
inline constexpr int32 DAXSTATUS_SLIDE_OUT_WIDGET = 31;

struct FieldStatusSlot
{
    int32 SlotFlags = 0;
    float Slide = 0.0f;   // 0 out, SlideDistance in
    float OffsetY = 0.0f; // 0 or negative
    int32 Kind = -1;
    float Value = 0.0f;
    float BlinkTimer = 0.0f;
    int32 ChangeFlags = 0;
    int32 NewKind = -1;
    float NewValue = 0.0f;

    bool IsActive() const { return (SlotFlags & DAXSTATUS_ACTIVE) != 0; }
    bool IsVisible() const { return (SlotFlags & DAXSTATUS_VISIBLE) != 0; }
};

class UDaxMenuFieldPanelPlayerStatus : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelPlayerStatus, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, scene 53, a placeholder text per slot,
    // the slide speeds and distance, the row height, the status texts.
    void Init() override;
    // Every layer is "status_Panel".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void BindPanelAnimations() { BindAnimations(); }
    // Each slot slides, blinks, takes a waiting kind once fully out, and
    // glides toward its row.
    void Tick(float DeltaSeconds) override;
    // The visible slots: frame and text, shifted by slide and row.
    void DrawWidgets(FCanvas* Canvas) override;

    // Slot |Slot| mod 3 shows Kind with Value remaining. A kind without a
    // text clears the slot; the kind shown already only takes the value;
    // another kind waits until the old line has slid out.
    void SetStatusSlot(int32 Slot, int32 Kind, float Value);
    // The line of slot |Slot| mod 3 slides out; a waiting kind is dropped.
    void ClearStatusSlot(int32 Slot);
    // Every slot empty at once (the field's map start-up).
    void ResetStatusSlots();
    bool IsSlotActive(int32 Slot) const;
    bool IsSlotVisible(int32 Slot) const;
    const FieldStatusSlot& GetSlot(int32 Slot) const { return Slots[SlotIndex(Slot)]; }
    // The blink factor of a slot: 1, or the sine wave while it blinks.
    float GetBlinkFactor(int32 Slot) const;
    // Where slot Slot's row lies: one row up for each lower visible slot.
    float GetRowTarget(int32 Slot) const;

    static int32 SlotIndex(int32 Slot);

    // Fields, in their order. OwnedTexts entry i is the text of slot i.
    std::array<FieldStatusSlot, DAXSTATUS_SLOT_COUNT> Slots{};
    float SlideInSpeed = 1.0f;
    float SlideOutSpeed = 1.0f;
    float SlideDistance = 0.0f;
    float RowHeight = 0.0f;
    TArray<FPellCodes> StatusTexts;

private:
    void ReadStatusTexts();
    // A new text entry for slot I with the slot kind's text.
    void RemakeSlotText(int32 I);
};
