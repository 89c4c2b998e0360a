// The guild's employment screen: the units the guild offers, their unit
// status, a sort menu, and the employment itself (capacity and price
// checked, confirmed, the unit added, paid, announced). The controller draws
// nothing; it owns the screen's five panels and its dialogs.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// Scenes of the employment screen.
inline constexpr int32 DAXGUILDEMPLOY_SCENE = 20;      // "ui_guild_02": controller, title, key hint, money
inline constexpr int32 DAXGUILDEMPLOY_LIST_SCENE = 21; // "ui_guild_03": unit list, unit count

// Controller states.
enum : uint8
{
    DAXGUILDEMPLOY_LIST = 0,
    DAXGUILDEMPLOY_UNIT_STATUS = 1,
    DAXGUILDEMPLOY_CONFIRM = 2,
    DAXGUILDEMPLOY_JOINED = 3,
    DAXGUILDEMPLOY_CANT_EMPLOY = 4,
    DAXGUILDEMPLOY_LEAVING = 6,
};

// Panel slots.
enum : int32
{
    DAXGUILDEMPLOY_PANEL_TITLE = 0,
    DAXGUILDEMPLOY_PANEL_KEY_SIGNAL = 1,
    DAXGUILDEMPLOY_PANEL_MONEY = 2,
    DAXGUILDEMPLOY_PANEL_UNIT_COUNT = 3,
    DAXGUILDEMPLOY_PANEL_UNIT_LIST = 4,
    DAXGUILDEMPLOY_PANELS = 5,
};

// The select window's flag bit that a cursor or state change sets.
inline constexpr uint32 DAXGUILDEMPLOY_CHANGED = 0x2;

// Flags: the sort menu is open.
inline constexpr uint32 DAXGUILDEMPLOY_SORT_OPEN = 0x1;

// Menu sounds.
enum : int32
{
    DAXGUILDEMPLOY_SOUND_CURSOR = 110,
    DAXGUILDEMPLOY_SOUND_DECIDE = 111,
    DAXGUILDEMPLOY_SOUND_REFUSED = 112,
    DAXGUILDEMPLOY_SOUND_CANCEL = 113,
    DAXGUILDEMPLOY_SOUND_UNIT_STATUS = 114,
    DAXGUILDEMPLOY_SOUND_PAGE = 115,
    DAXGUILDEMPLOY_SOUND_SORT_OPEN = 290,
    DAXGUILDEMPLOY_SOUND_SORT_CHOSEN = 134,
};

// The employ sort kind of each sort menu entry.
inline constexpr int32 DAXGUILDEMPLOY_SORT_KINDS[12] = {0, 1, 2, 10, 6, 8, 7, 9, 3, 4, 5, 11};

class UDaxMenuGuildEmployCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuGuildEmployCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's (scene 20, panel ids all -1).
    void Init() override;
    // Opening with input: the guidance line "guilds_employ_list", the menu
    // background shown, the five panels created, bound and hidden at once.
    void CreatePanels() override;
    // The dialogs and panels closed, the menu background and the small unit
    // screen let go, input off, closing.
    void Close() override;
    // State change, panel visibility, the small unit screen, then the sort
    // step or the state's update; nothing while input is off.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return DAXGUILDEMPLOY_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;

    UUIScene* GetUIScene() const { return Scene; }
    void SetRequestedState(uint8 S) { RequestedState = S; }

    // The guild's employ list count (0 without a guild manager).
    int32 GetEntryCount() const;

    // Fields, after the frame's (the cursor is the select window's).
    int32 ConfirmDialog = -1;
    int32 JoinedMessage = -1;
    int32 CantEmployMessage = -1;
    int32 ShownUnit = 0;
    int32 EmployedUnit = -1;
    uint32 EmployFlags = 0;

private:
    void EnterState(uint8 S);
    void UpdateList();
    void UpdateUnitStatus();
    void UpdateConfirm();
    void UpdateJoined();
    void UpdateCantEmploy();
    void UpdateSort();
    void OpenSort();
    // The shown unit and the guidance line follow the entry under the cursor.
    void ChangeStep();
    // The lists built again and the unit count panel asked to read again.
    void Rebuild();
    // The employment of the entry under the cursor: capacity and price
    // checked, the unit added, then paid. True when the unit joined.
    bool Employ();
    void SetSmallBackPanel(int32 bHold) const;
    void PlayMenuSound(int32 N) const;
};

// Guild menu helpers the employment screen and its panels share.
class UDaxMenuGuild;
UDaxMenuGuild* DaxGuildEmploy_GetGuild();
// The employment controller the guild manager holds, null when none.
UDaxMenuGuildEmployCtrl* DaxGuildEmploy_FindCtrl();
// The party money (t_party_common row 0), 0 without the row.
int32 DaxGuildEmploy_GetMoney();
// The encoded name of a t_unit_param row through its battle character,
// character and word rows; empty when a link is missing or negative.
FPellCodes DaxGuildEmploy_UnitName(int32 Unit);
// The battle character (unit_battle_pc row) of a t_unit_param row, -1 when none.
int32 DaxGuildEmploy_BattleCharacter(int32 Unit);
