// The controller of the equipment-slot screen. Least body: it keeps what the
// manager gives it (shown or hidden, unit, slot cursor, option bits, the four
// slot switches and an object) and shows nothing.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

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

    int32 SetRequestedState(int32 S)
    {
        RequestState(uint8(S));
        return S;
    }
    void SetUnit(int32 InUnit) { Unit = InUnit; }
    void SetValues(int32 A, int32 B, int32 C, int32 D, UObject* Object);
    bool IsLocked() const { return (Flags & DAXPARTYSLOT_LOCKED) != 0; }
    // The main panel's cached selection forgotten: ids -1, counts 0.
    void ResetMainPanel();

    int32 SlotCursor = -1;
    int32 Unit = 0;
    uint32 Flags = 0;
    int32 Switches[DAXPARTYSLOT_SWITCHES] = {1, 1, 1, 1};
    UObject* SwitchObject = nullptr;
    // What the main panel last drew, by row.
    int32 CachedIds[DAXPARTYSLOT_ROWS] = {-1, -1, -1, -1, -1};
    int32 CachedCounts[DAXPARTYSLOT_ROWS] = {0, 0, 0, 0, 0};
};
