// The skill help of an art and of another battle command: the action's help
// message, category, special attribute and impress words and AP cost beside
// four captions and six images of the panel's scene.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

// The panel's texts, in the order of the text table.
enum : int32
{
    DAXSKILLHELP_TEXT_HELP = 0,
    DAXSKILLHELP_TEXT_CATEGORY_CAPTION = 1,
    DAXSKILLHELP_TEXT_CATEGORY = 2,
    DAXSKILLHELP_TEXT_ATTRIBUTE_CAPTION = 3,
    DAXSKILLHELP_TEXT_ATTRIBUTE = 4,
    DAXSKILLHELP_TEXT_COST_CAPTION = 5,
    DAXSKILLHELP_TEXT_IMPRESS_CAPTION = 6,
    DAXSKILLHELP_TEXT_IMPRESS = 7,
    DAXSKILLHELP_ACTION_TEXTS = 8,
};

// Widgets of the action panels' scenes.
inline constexpr int32 DAXSKILLHELP_ACTION_TEXT_WIDGETS[DAXSKILLHELP_ACTION_TEXTS] = {45, 39, 38, 37,
                                                                                      36, 35, 10, 9};
inline constexpr int32 DAXSKILLHELP_ACTION_IMAGES[] = {4, 3, 2, 7, 6, 8};
inline constexpr int32 DAXSKILLHELP_COST_DIGITS = 15;
// Positions sum up to (below) the scene's frame widget.
inline constexpr int32 DAXSKILLHELP_ANCHOR = 1;

// Bits of the action panels' flags: the action adds no special attribute
// (its attribute row is 0), no special impress; the captions and words dim.
inline constexpr uint32 DAXSKILLHELP_NO_ATTRIBUTE = 0x1;
inline constexpr uint32 DAXSKILLHELP_NO_IMPRESS = 0x2;

class UDaxMenuInfoSkillHelpPanelArts : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelArts, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: scene 23 and the eight texts (the boxes empty, the captions
    // their labels).
    void Init() override;
    void AttachScene(UUIScene*) override {} // keeps its own scene
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("artsskill_help"); }
    // The controller's action followed (texts rebuilt when it changes to
    // one of 0 or above), then images, texts and AP cost.
    void DrawWidgets(FCanvas* Canvas) override;

    // The controller's action last seen (-1 before the first draw), the
    // action whose texts show (-1 for none yet), its AP cost and flags.
    int32 LastAction = -1;
    int32 ShownAction = -1;
    int32 ApCost = 0;
    uint32 HelpFlags = 0;
};

class UDaxMenuInfoSkillHelpPanelEtc : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelEtc, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // As the arts panel's, over scene 24.
    void Init() override;
    void AttachScene(UUIScene*) override {}
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("etcskill_help"); }
    // As the arts panel's; the category is the sub-category word alone.
    void DrawWidgets(FCanvas* Canvas) override;

    // The controller's action last seen (-1 before the first draw), the
    // action whose texts show (-1 for none yet), its AP cost and flags.
    int32 LastAction = -1;
    int32 ShownAction = -1;
    int32 ApCost = 0;
    uint32 HelpFlags = 0;
};

// The texts of an action panel for Action (0 or above): help message,
// category (with bEquipment, the equipment category joined after the
// "etc_type_divider" word), attribute and impress words, AP cost and flags.
// A row missing on the way gives the empty text.
void DaxSkillHelp_RefreshAction(UPellMenuScreenPanel& Panel, int32 Action, bool bEquipment, int32& OutApCost,
                                uint32& OutFlags);
