// The skill help of a command category.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"

IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelCategory)

void UDaxMenuInfoSkillHelpPanelCategory::Init()
{
    DaxSkillHelp_InitPanel(*this, DAXSKILLHELP_SCENE_CATEGORY);
}

void UDaxMenuInfoSkillHelpPanelCategory::DrawWidgets(FCanvas* Canvas)
{
    (void)Canvas;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::CategoryId, LastCategory, ShownCategory);
}
