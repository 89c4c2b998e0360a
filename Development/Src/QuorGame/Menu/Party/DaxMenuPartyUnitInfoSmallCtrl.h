// The controller of the small unit-info screen beside another screen: the
// unit its one panel shows, the four preview switches and values the panel
// reads, and whether the screen has shown the menu background.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

#include <array>

class UDaxMenuPartyUnitInfoSmallPanelMain;

inline constexpr int32 DAXPARTYSMALL_SCENE = 41;
// States: hidden and shown.
inline constexpr uint8 DAXPARTYSMALL_STATE_HIDDEN = 0;
inline constexpr uint8 DAXPARTYSMALL_STATE_SHOWN = 1;
// Option bits: the menu background shown by the screen, then the preview
// switch of kind k at 2 << k.
inline constexpr uint32 DAXPARTYSMALL_BACK_PANEL = 0x1;
inline constexpr int32 DAXPARTYSMALL_PREVIEW_KINDS = 4;
inline constexpr uint32 DaxPartySmall_PreviewBit(int32 Kind) { return 2u << Kind; }

class UDaxMenuPartyUnitInfoSmallCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoSmallCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // The frame's close, then the menu background hidden once when the
    // screen had shown it.
    void Close() override;

    int32 GetSceneNumber() const override { return DAXPARTYSMALL_SCENE; }
    int32 GetPanelSlotCount() const override { return 2; }
    UClass* GetPanelClass(int32 Slot) const override;
    // The main panel only in the shown state with a unit.
    bool IsPanelShown(int32 Slot, uint8 S) const override;

    // ---- What the manager sets ----
    void SetShown(bool bShown) { RequestState(bShown ? DAXPARTYSMALL_STATE_SHOWN : DAXPARTYSMALL_STATE_HIDDEN); }
    void SetUnit(int32 InUnit) { Unit = InUnit; }
    int32 GetUnit() const { return Unit; }
    bool HasBackPanel() const { return (OptionBits & DAXPARTYSMALL_BACK_PANEL) != 0; }
    void SetBackPanel(bool bOn);
    // Kind 0 to 3: its switch and its value (a party item reference);
    // another kind changes nothing.
    void SetPreview(int32 Kind, bool bOn, int32 Value);
    bool IsPreviewOn(int32 Kind) const;
    int32 GetPreviewValue(int32 Kind) const;
    // The main panel, null when it is not there.
    UDaxMenuPartyUnitInfoSmallPanelMain* GetMainPanel() const;

    // Negative: none.
    int32 Unit = 0;
    uint32 OptionBits = 0;
    std::array<int32, DAXPARTYSMALL_PREVIEW_KINDS> PreviewValues{-1, -1, -1, -1};
    // The unit the main panel last built its texts for; -1 has it build
    // them again.
    int32 MainPanelUnit = -1;
};
