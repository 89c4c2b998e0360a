// The skill-help screen's choice of panel, its four panels and the info
// menu's opening and closing of it.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"

#include <cstddef>

IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpCtrl)

namespace
{
// Main categories of battle_act_category_sub that have a panel of their own.
constexpr int32 MainCategoryItem = 3;
constexpr int32 MainCategoryEtcA = 2;
constexpr int32 MainCategoryEtcB = 5;

UUIScene* FindScene(int32 Number)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetUIScene(Number) : nullptr;
}

// Whether Id (0 or above) names no row of Sheet; warned.
bool IsBeyondSheet(int32 Id, int32 Sheet, const TCHAR* What)
{
    const int32 Rows = PellSheet_RowCount(Sheet);
    if (Id < Rows)
        return false;
    GLog->Logf(NAME_Warning, TEXT("Skill help: %s %d is beyond its sheet (%d rows)"), What, Id, Rows);
    return true;
}

// The category-sub of an action row; 0 when negative or the row is short.
int32 ActionCategorySub(int32 Action)
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::battle_action_data, Action,
                                         DAXSKILLHELP_CATEGORY_SUB_OFFSET + 2);
    const int32 Sub = Row ? PellSheet_ReadShort(Row, DAXSKILLHELP_CATEGORY_SUB_OFFSET) : 0;
    return Sub < 0 ? 0 : Sub;
}

// The panel for an action (0 or above) by the main category of its
// category-sub, or for a category alone; both within their sheets.
EDaxSkillHelpState ChooseState(int32 Action, int32 Category)
{
    if (Action < 0)
        return Category < 0 ? EDaxSkillHelpState::None : EDaxSkillHelpState::Category;
    const int32 Sub = ActionCategorySub(Action);
    if (IsBeyondSheet(Sub, QuorPlanSheet::battle_act_category_sub, TEXT("category of the action")))
        return EDaxSkillHelpState::None;
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::battle_act_category_sub, Sub,
                                         DAXSKILLHELP_MAIN_CATEGORY_OFFSET + 2);
    const int32 Kind = Row ? PellSheet_ReadShort(Row, DAXSKILLHELP_MAIN_CATEGORY_OFFSET) : 0;
    if (Kind == MainCategoryEtcA || Kind == MainCategoryEtcB)
        return EDaxSkillHelpState::Etc;
    if (Kind == MainCategoryItem)
        return EDaxSkillHelpState::Item;
    return EDaxSkillHelpState::Arts;
}

} // namespace

// ---- Controller ----

void UDaxMenuInfoSkillHelpCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    SetRemoveOnCloseAll(false);
}

void UDaxMenuInfoSkillHelpCtrl::Open()
{
    CreatePanels();
}

UClass* UDaxMenuInfoSkillHelpCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
        case DAXSKILLHELP_SLOT_ARTS:
            return UDaxMenuInfoSkillHelpPanelArts::StaticClass();
        case DAXSKILLHELP_SLOT_ITEM:
            return UDaxMenuInfoSkillHelpPanelItem::StaticClass();
        case DAXSKILLHELP_SLOT_ETC:
            return UDaxMenuInfoSkillHelpPanelEtc::StaticClass();
        case DAXSKILLHELP_SLOT_CATEGORY:
            return UDaxMenuInfoSkillHelpPanelCategory::StaticClass();
        default:
            return nullptr;
    }
}

void UDaxMenuInfoSkillHelpCtrl::SetSkill(int32 Action, int32 Category)
{
    const bool bActionBeyond =
        Action >= 0 && IsBeyondSheet(Action, QuorPlanSheet::battle_action_data, TEXT("action"));
    const bool bCategoryBeyond =
        Category >= 0 && IsBeyondSheet(Category, QuorPlanSheet::battle_act_category_sub, TEXT("category"));
    // The panels read these: none names a row beyond its sheet.
    ActionId = bActionBeyond ? -1 : Action;
    CategoryId = bCategoryBeyond ? -1 : Category;
    const bool bNone = bActionBeyond || (Action < 0 && bCategoryBeyond);
    RequestState(uint8(bNone ? EDaxSkillHelpState::None : ChooseState(ActionId, CategoryId)));
}

// ---- Shared by the panels ----

// A panel's opening: the frame's, then its own scene.
void DaxSkillHelp_InitPanel(UPellMenuScreenPanel& Panel, int32 Scene)
{
    if (Panel.HasFlag(PELLWINDOW_INITIALISED))
        return;
    Panel.UPellMenuScreenPanel::Init();
    Panel.UIScene = FindScene(Scene);
}

// A panel's frame: the controller's id (Id) followed, when it is there.
void DaxSkillHelp_FollowCtrl(int32 UDaxMenuInfoSkillHelpCtrl::*Id, int32& Last, int32& Shown)
{
    if (const UDaxMenuInfoSkillHelpCtrl* Ctrl = DaxMenuInfo_GetSkillHelpCtrl())
    {
        const int32 Now = Ctrl->*Id;
        if (Now == Last)
            return;
        Last = Now;
        if (Now >= 0)
            Shown = Now;
    }
}

// ---- The info menu's part ----

void DaxMenuInfo_SetSkillHelpOpen(bool bOpen)
{
    DaxMenuInfoScreens_InstallLinks();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSkillHelpOpen(bOpen);
}

bool DaxMenuInfo_IsSkillHelpOpen()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info && Info->IsSkillHelpOpen();
}

UDaxMenuInfoSkillHelpCtrl* DaxMenuInfo_GetSkillHelpCtrl()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info ? Cast<UDaxMenuInfoSkillHelpCtrl>(Info->GetSkillHelpCtrl()) : nullptr;
}

void DaxMenuInfo_SetSkillHelpSkill(int32 Action)
{
    DaxMenuInfoScreens_InstallLinks();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSkillHelpSkill(Action);
}
