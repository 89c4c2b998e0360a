// The guild's adventure screen: a controller that draws nothing, owns the
// six panels and the reward window, reads the player's keys and keeps the
// cursor and the tab (which of the guild manager's three adventure lists
// shows). Reporting an achieved adventure waits for the list's decide effect
// and the detail panel's clear effect, then clears it and opens the reward.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

struct FDaxGuildAdventureEntry;
struct FDaxGuildListKeys;

// Controller states.
enum : uint8
{
    DAXGUILDADV_STATE_LIST = 0,
    DAXGUILDADV_STATE_REWARD = 1,
    DAXGUILDADV_STATE_LEAVING = 3,
};

// Panel slots (0 and 7 hold none).
enum : int32
{
    DAXGUILDADV_PANEL_LIST = 1,
    DAXGUILDADV_PANEL_TAB = 2,
    DAXGUILDADV_PANEL_CLEAR_TITLE = 3,
    DAXGUILDADV_PANEL_TITLE = 4,
    DAXGUILDADV_PANEL_HELP = 5,
    DAXGUILDADV_PANEL_MASK = 6,
};

// "ui_adv_01" of "MENU_0050_00".
inline constexpr int32 DAXGUILDADV_SCENE = 22;
// The three lists of the guild manager: all, entered, cleared.
inline constexpr int32 DAXGUILDADV_TABS = 3;
// Pending flag bit: an achieved adventure was decided and waits for its effects.
inline constexpr uint32 DAXGUILDADV_PENDING = 0x1;
// The longest wait for the two report effects: after it the clear is made
// whatever the effects do, so the sheet, the reward and the display agree.
inline constexpr float DAXGUILDADV_EFFECT_WAIT = 2.0f;

// Menu sounds.
inline constexpr int32 DAXGUILDADV_SOUND_CURSOR = 269;
inline constexpr int32 DAXGUILDADV_SOUND_REPORT = 270;
inline constexpr int32 DAXGUILDADV_SOUND_REFUSED = 271;
inline constexpr int32 DAXGUILDADV_SOUND_CANCEL = 272;
inline constexpr int32 DAXGUILDADV_SOUND_PAGE = 273;
inline constexpr int32 DAXGUILDADV_SOUND_TAB = 274;

class UDaxMenuGuildAdvCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuGuildAdvCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: eight empty panel slots and scene 22.
    void Init() override;
    // Opening and input; the guidance line, the menu background shown, the
    // missing panels created (list, tab, clear title, help, mask, title),
    // bound and hidden at once; saved cursor 22 forgotten.
    void CreatePanels() override;
    // The reward window and the panels closed, the menu background hidden
    // (once: only by the close of a running screen), input off, closing.
    void Close() override;

    int32 GetSceneNumber() const override { return DAXGUILDADV_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    bool CallsLeaveHandler() const override { return true; }

    // The scene the panels draw from.
    UUIScene* GetUIScene() const { return Scene; }
    void SetRequestedState(uint8 S) { RequestedState = S; }

    // The guild manager's list of the current tab; null without a manager or
    // for a tab out of range.
    TArray<FDaxGuildAdventureEntry>* GetShownList() const;
    int32 GetShownCount() const;
    // The entry under the cursor; null when the cursor is off the list.
    FDaxGuildAdventureEntry* GetCursorEntry() const;
    bool IsPending() const { return (PendingFlags & DAXGUILDADV_PENDING) != 0; }

    // The reward window's id, -1 when none.
    int32 RewardWindow = -1;
    int32 Tab = 0;
    uint32 PendingFlags = 0;
    // Seconds left before a pending report is cleared without its effects.
    float PendingTimer = 0.0f;
    // Screen place of the cursor row, written by the list panel's draw.
    FVector2D CursorRowPosition{0.0f, -100.0f};
    // A cursor or tab change (or a state entered) waits for the change step.
    bool bChanged = false;

private:
    void UpdatePending(float DeltaSeconds);
    void UpdateList();
    void UpdateReward();
    // The new bit of the entry under the cursor cleared in the sheet, the
    // guidance line by the achieved flag.
    void RunChangeStep();
    void Decide();
    bool StepTab(const FDaxGuildListKeys& Keys);
};

// The guild manager's adventure controller; null when none or gone.
UDaxMenuGuildAdvCtrl* DaxMenuGuildAdv_FindCtrl();
// The guidance line: the msg_active_help text of the label in slot 1.
void DaxMenuGuildAdv_SetGuidance(const TCHAR* Label);
