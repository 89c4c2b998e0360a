// The controller of the top screen: the party's commands, unions, place, money and battle rank.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

// The top's commands, in display order.
enum EDaxPartyTopItem : uint8
{
    DAXPARTYTOP_EQUIPMENT = 0,
    DAXPARTYTOP_SKILL = 1,
    DAXPARTYTOP_UNION_BOARD = 2,
    DAXPARTYTOP_MEMBER = 3,
    DAXPARTYTOP_INVENTORY = 4,
    DAXPARTYTOP_QUEST = 5,
    DAXPARTYTOP_MASCOT = 6,
    DAXPARTYTOP_CONFIG = 7,
    DAXPARTYTOP_SAVE = 8,
    DAXPARTYTOP_TITLE_JUMP = 9,
    DAXPARTYTOP_ITEM_COUNT = 10,
};

// The top's states.
enum EDaxPartyTopState : uint8
{
    DAXPARTYTOP_STATE_MENU = 0,
    DAXPARTYTOP_STATE_EQUIPMENT = 1,
    DAXPARTYTOP_STATE_SKILL = 2,
    DAXPARTYTOP_STATE_CONFIG = 3,
    DAXPARTYTOP_STATE_SAVE = 4,
    DAXPARTYTOP_STATE_TITLE_JUMP = 5,
    DAXPARTYTOP_STATE_IDLE = 6,
    DAXPARTYTOP_STATE_CLOSED = 7,
};

// The mode the top was opened in.
enum EDaxPartyTopMode : uint8
{
    DAXPARTYTOP_MODE_NORMAL = 0,
    DAXPARTYTOP_MODE_UNITINFO = 1,
    DAXPARTYTOP_MODE_SAVE = 2,
};

// Status bit: the union unit count panel shows (the union board is listed).
inline constexpr uint32 DAXPARTYTOP_SHOW_UNIT_COUNT = 0x1;
// The field work kind and first index that decide the commands 0 to 8.
inline constexpr int32 DAXPARTYTOP_WORK_KIND = 6;
inline constexpr int32 DAXPARTYTOP_WORK_FIRST = 189;
// The title jump's fade time, and the player controller's returning bits.
inline constexpr float DAXPARTYTOP_TITLE_FADE_SECONDS = 1.5f;
inline constexpr uint32 DAXPARTYTOP_TITLE_STATUS_BITS = 0xC00;

// The caption ("word_menu_command") and help ("msg_active_help") labels of
// command Item; empty out of range.
const TCHAR* DaxPartyTop_CaptionLabel(int32 Item);
const TCHAR* DaxPartyTop_HelpLabel(int32 Item);

class UDaxMenuPartyTopCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyTopCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // The mode from the manager's open flags, the commands, the cursor on
    // the last chosen one, the help line, then the six panels hidden.
    void CreatePanels() override;
    // The dialog, the panels; the command under the cursor kept as the last
    // chosen one unless opened for one screen alone.
    void Close() override;
    // The frame's tick; then, while still running, the small unit-info
    // screen shown exactly in states 1 and 2.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return 34; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    void OnDialogAnswer(int32 Choice) override;

    // The commands and their flags from the field's work values: 0 or below
    // leaves a command out, 1 lists it, 2 or more lists it greyed; command 9
    // always, enabled. Listing the union board sets the unit count bit.
    void RebuildMenuItems();
    // The help label of the command under the cursor as the guidance line;
    // nothing without commands.
    void RefreshHelpLine();
    // The command under the cursor, -1 without one.
    int32 GetCursorItem() const;

    // Fields the top's panels read.
    uint8 Mode = DAXPARTYTOP_MODE_NORMAL;
    TArray<uint8> MenuItems;   // command ids, ascending
    TArray<int32> ItemEnabled; // 1 enabled, 0 greyed; parallel to MenuItems
    int32 Cursor = 0;          // index into MenuItems
    uint32 StatusFlags = 0;    // DAXPARTYTOP_SHOW_UNIT_COUNT
    float TitleJumpTimer = 0.0f;

    // The command chosen when a top last closed, shared by every top.
    static uint8 LastChosenItem;

private:
    void UpdateMenu();
    void DecideItem(int32 Item);
    void CloseMenu();
};
