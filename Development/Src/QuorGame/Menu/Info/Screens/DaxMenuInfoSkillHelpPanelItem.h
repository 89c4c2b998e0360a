// The skill help of an item skill: the action's help message, category,
// special attribute, AP cost, the up to two tools it uses with their counts
// and its special impress, beside five captions and seven images of the
// panel's scene.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

// The item panel's texts, in the order of its text table.
enum : int32
{
    DAXSKILLHELPITEM_TEXT_HELP = 0,
    DAXSKILLHELPITEM_TEXT_CATEGORY_CAPTION = 1,
    DAXSKILLHELPITEM_TEXT_CATEGORY = 2,
    DAXSKILLHELPITEM_TEXT_ATTRIBUTE_CAPTION = 3,
    DAXSKILLHELPITEM_TEXT_ATTRIBUTE = 4,
    DAXSKILLHELPITEM_TEXT_COST_CAPTION = 5,
    DAXSKILLHELPITEM_TEXT_ITEM_CAPTION = 6,
    DAXSKILLHELPITEM_TEXT_ITEM1 = 7,
    DAXSKILLHELPITEM_TEXT_ITEM2 = 8,
    DAXSKILLHELPITEM_TEXT_IMPRESS_CAPTION = 9,
    DAXSKILLHELPITEM_TEXT_IMPRESS = 10,
    DAXSKILLHELPITEM_TEXTS = 11,
};

// Widgets of scene 25: the text of each text number (texts 7 and 8 share
// the item name box), the images drawn first, the AP cost digits, an item
// row's icon and count digits, and the list whose rows place the item rows.
inline constexpr int32 DAXSKILLHELPITEM_TEXT_WIDGETS[DAXSKILLHELPITEM_TEXTS] = {45, 39, 38, 37, 36, 35,
                                                                                49, 50, 50, 10, 9};
inline constexpr int32 DAXSKILLHELPITEM_IMAGES[] = {4, 3, 2, 7, 6, 48, 8};
inline constexpr int32 DAXSKILLHELPITEM_COST_DIGITS = 15;
inline constexpr int32 DAXSKILLHELPITEM_ITEM_ICON = 307;
inline constexpr int32 DAXSKILLHELPITEM_ITEM_DIGITS = 51;
inline constexpr int32 DAXSKILLHELPITEM_ITEM_LIST = 52;
// Positions sum up to (below) the scene's frame widget.
inline constexpr int32 DAXSKILLHELPITEM_ANCHOR = 1;

// Bits of the panel's flags: the action adds no special attribute (its
// attribute row is 0), no special impress; those captions and words dim.
inline constexpr uint32 DAXSKILLHELPITEM_NO_ATTRIBUTE = 0x1;
inline constexpr uint32 DAXSKILLHELPITEM_NO_IMPRESS = 0x2;

class UDaxMenuInfoSkillHelpPanelItem : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSkillHelpPanelItem, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: scene 25 and the eleven texts (the boxes empty, the captions
    // their labels); a widget missing or of another class leaves its text
    // at the handle -1.
    void Init() override;
    void AttachScene(UUIScene*) override {} // keeps its own scene
    uint8 GetPanelLayer() const override { return DAXSKILLHELP_PANEL_LAYER; }
    FString GetPanelName() const override { return TEXT("itemskill_help"); }
    // The controller's action followed (the texts rebuilt when it changes to
    // one of 0 or above), then images, texts, AP cost and the item rows.
    void DrawWidgets(FCanvas* Canvas) override;

    // The texts, cost, counts and flags of Action (0 or above). An action
    // without a battle_action_data row empties the texts and counts; a row
    // missing on the way to a word gives the empty text.
    void Rebuild(int32 Action);

    // The controller's action last seen (-1 before the first draw), the
    // action whose texts show (-1 for none yet), its AP cost, the counts of
    // its two tools and its flags.
    int32 LastAction = -1;
    int32 ShownAction = -1;
    int32 ApCost = 0;
    int32 ItemCount1 = 0;
    int32 ItemCount2 = 0;
    uint32 HelpFlags = 0;
};
