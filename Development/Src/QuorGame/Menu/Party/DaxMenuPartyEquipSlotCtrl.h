// The controller of the equipment-slot screen: one panel showing the five
// equipment slots of a unit. It takes no input; the goods and unit-info
// screens show, hide and feed it through the party menu manager, and it
// holds what they give (shown or hidden, unit, slot cursor, option bits, the
// four slot switches and an object).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

class UDaxMenuPartyEquipSlotPanelMain;

inline constexpr int32 DAXPARTYSLOT_SCENE = 42;
// States: hidden and shown.
inline constexpr uint8 DAXPARTYSLOT_STATE_HIDDEN = 0;
inline constexpr uint8 DAXPARTYSLOT_STATE_SHOWN = 1;
// Option bits.
inline constexpr uint32 DAXPARTYSLOT_LOCKED = 0x1; // a hide request is ignored
inline constexpr uint32 DAXPARTYSLOT_HIGHLIGHT = 0x2;
inline constexpr uint32 DAXPARTYSLOT_STYLE_VIEW = 0x4;
inline constexpr int32 DAXPARTYSLOT_SWITCHES = 4;
inline constexpr int32 DAXPARTYSLOT_ROWS = 5;

class UDaxMenuPartyEquipSlotCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyEquipSlotCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: the frame's, then every switch on.
    void Init() override;

    int32 GetSceneNumber() const override { return DAXPARTYSLOT_SCENE; }
    // Two slots, the main panel in slot 0.
    int32 GetPanelSlotCount() const override { return 2; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override
    {
        return Slot == 0 && S == DAXPARTYSLOT_STATE_SHOWN;
    }

    int32 SetRequestedState(int32 S)
    {
        RequestState(uint8(S));
        return S;
    }
    void SetUnit(int32 InUnit) { Unit = InUnit; }
    void SetValues(int32 A, int32 B, int32 C, int32 D, UObject* Object);
    bool IsLocked() const { return (Flags & DAXPARTYSLOT_LOCKED) != 0; }
    // The main panel reads the slots again at its next draw.
    void ResetMainPanel();
    UDaxMenuPartyEquipSlotPanelMain* GetMainPanel() const;

    // 0 main weapon, 1 sub weapon, 2 and 3 accessories, 4 special; -1 none.
    int32 SlotCursor = -1;
    // The t_unit_param row shown.
    int32 Unit = 0;
    uint32 Flags = 0;
    int32 Switches[DAXPARTYSLOT_SWITCHES] = {1, 1, 1, 1};
    UObject* SwitchObject = nullptr;
};
