// The skill help of a command category.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Shows the help message of the category the controller holds. Init binds one text box as text 0,
// and each draw follows CategoryId, rewrites that text on a change to 0 or above, then draws
// images and text. If the box is missing, the images are still drawn and the refresh does nothing.
IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelCategory)

namespace
{
// The help-message row of a battle_act_category_sub row (a signed short).
constexpr int32 CategoryHelpAt = 2;
} // namespace

void DaxSkillHelp_RefreshCategory(UPellMenuScreenPanel& Panel, int32 Category)
{
    if (Panel.OwnedTexts.empty() || Panel.OwnedTexts[0].Handle <= 0)
        return;
    // The signed short at offset 2 ends at byte 4, hence the row length asked for.
    const uint8* Row =
        PellSheet_FindRow(QuorPlanSheet::battle_act_category_sub, Category, CategoryHelpAt + 2);
    FPellCodes Codes;
    if (Row)
        Codes = PellBattle_WordText(QuorPlanSheet::msg_battle_action_category,
                                    PellSheet_ReadShort(Row, CategoryHelpAt));
    // Covers both a missing category row and a message without text, so the former category's help
    // does not stay on show.
    if (Codes.empty())
        Codes = PellMenuScreen_BlankText();
    PellMessageManager::Get().SetTextString(Panel.OwnedTexts[0].Handle, Codes);
}

void UDaxMenuInfoSkillHelpPanelCategory::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSkillHelp_InitPanel(*this, DAXSKILLHELP_SCENE_CATEGORY);
    UUIObject* Widget = FindChildWidget(DAXSKILLHELP_CATEGORY_TEXT_WIDGET);
    // Leaving here adds no entry to OwnedTexts, which the refresh tests for.
    if (!Cast<UPellUITextBox>(Widget))
        return;
    FPellCodes Unknown;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"), Unknown) || Unknown.empty())
        Unknown = PellMenuScreen_BlankText();
    // The order matters: entry 0 is read only once AddWidgetText has reported that it exists.
    if (AddWidgetText(DAXSKILLHELP_CATEGORY_TEXT_WIDGET, &Unknown) != 0 || OwnedTexts[0].Handle <= 0)
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.SetTextBox(OwnedTexts[0].Handle, Widget->Size.X, Widget->Size.Y);
    Messages.SetTextString(OwnedTexts[0].Handle, PellMenuScreen_BlankText());
}

void UDaxMenuInfoSkillHelpPanelCategory::DrawWidgets(FCanvas* Canvas)
{
    // The follow call overwrites LastCategory, so the old value is needed to see a change.
    const int32 Before = LastCategory;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::CategoryId, LastCategory, ShownCategory);
    if (LastCategory != Before && LastCategory >= 0)
        DaxSkillHelp_RefreshCategory(*this, LastCategory);
    for (int32 Id : DAXSKILLHELP_CATEGORY_IMAGES)
        DrawWidget(Canvas, Id, DAXSKILLHELP_ANCHOR);
    DrawTextEntry(Canvas, 0, DAXSKILLHELP_ANCHOR);
}
