// The skill-help screen: a help panel for what another screen has selected,
// an art, an item, another battle command or a command category. The
// controller takes no input and draws nothing; from the action (or, without
// one, the category) it is given it picks the one panel that shows, and the
// panels read what to explain from it.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// The controller's states: the panel that shows.
enum class EDaxSkillHelpState : uint8
{
    None = 0,
    Arts = 1,
    Item = 2,
    Etc = 3,
    Category = 4,
};

// Panel slots of the controller (state n shows slot n - 1).
enum : int32
{
    DAXSKILLHELP_SLOT_ARTS = 0,
    DAXSKILLHELP_SLOT_ITEM = 1,
    DAXSKILLHELP_SLOT_ETC = 2,
    DAXSKILLHELP_SLOT_CATEGORY = 3,
    DAXSKILLHELP_PANELS = 4,
};

// Each panel's own menu scene.
enum : int32
{
    DAXSKILLHELP_SCENE_ARTS = 23,
    DAXSKILLHELP_SCENE_ETC = 24,
    DAXSKILLHELP_SCENE_ITEM = 25,
    DAXSKILLHELP_SCENE_CATEGORY = 26,
};

// The draw layer of the panels.
inline constexpr uint8 DAXSKILLHELP_PANEL_LAYER = 9;
// Sheet layouts the choice of panel reads (signed shorts): km_category_sub
// of battle_action_data, km_main_category of battle_act_category_sub.
inline constexpr int32 DAXSKILLHELP_CATEGORY_SUB_OFFSET = 12;
inline constexpr int32 DAXSKILLHELP_MAIN_CATEGORY_OFFSET = 6;

class UDaxMenuInfoSkillHelpCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    using UPellMenuScreenCtrl::Open;

    // Once: the frame's, and kept (hidden) through the window manager's
    // close-all. The controller has no scene of its own.
    void Init() override;
    // The controller hook of the info menu: running, the four panels
    // created, bound and hidden.
    void Open();

    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override { return S != 0 && Slot == int32(S) - 1; }

    // What to explain: an action (a row of battle_action_data) or, with a
    // negative action, a category (a row of battle_act_category_sub);
    // negative for none. Both are stored and the matching panel requested;
    // the next tick shows it. A value beyond its sheet is warned and stored
    // as -1; an action beyond its sheet, a category beyond its sheet given
    // without an action, and an action whose category-sub is beyond its
    // sheet show no panel.
    void SetSkill(int32 Action, int32 Category);

    // The visible panel and the requested one.
    EDaxSkillHelpState GetShownState() const { return EDaxSkillHelpState(CurrentState); }
    EDaxSkillHelpState GetNextState() const { return EDaxSkillHelpState(RequestedState); }
    UPellWindow* GetPanel(int32 Slot) const { return FindPanelWindow(Slot); }

    int32 ActionId = 0;
    int32 CategoryId = 0;
};

// A panel's opening: the frame's, then its own scene (once).
void DaxSkillHelp_InitPanel(UPellMenuScreenPanel& Panel, int32 Scene);
// A panel's frame: the controller's id (Id) followed, when it is there. A
// change is remembered; one of 0 or above becomes the shown id, a negative
// one leaves what shows.
void DaxSkillHelp_FollowCtrl(int32 UDaxMenuInfoSkillHelpCtrl::*Id, int32& Last, int32& Shown);

// The info menu's skill-help screen: opened (when not open) by true, closed
// by false; the handle lives on the info menu manager.
void DaxMenuInfo_SetSkillHelpOpen(bool bOpen);
bool DaxMenuInfo_IsSkillHelpOpen();
// The open screen's controller, null when none or gone.
UDaxMenuInfoSkillHelpCtrl* DaxMenuInfo_GetSkillHelpCtrl();
// An action with no category, for the open screen; nothing when none.
void DaxMenuInfo_SetSkillHelpSkill(int32 Action);
