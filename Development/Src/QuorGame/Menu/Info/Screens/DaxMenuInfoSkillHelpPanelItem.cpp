// The skill help of an item skill.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"

IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelItem)

void UDaxMenuInfoSkillHelpPanelItem::Init()
{
    DaxSkillHelp_InitPanel(*this, DAXSKILLHELP_SCENE_ITEM);
}

void UDaxMenuInfoSkillHelpPanelItem::DrawWidgets(FCanvas* Canvas)
{
    (void)Canvas;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::ActionId, LastAction, ShownAction);
}
