// The skill help of an art and of another battle command.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"

IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelArts)
IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelEtc)

void UDaxMenuInfoSkillHelpPanelArts::Init()
{
    DaxSkillHelp_InitPanel(*this, DAXSKILLHELP_SCENE_ARTS);
}

void UDaxMenuInfoSkillHelpPanelArts::DrawWidgets(FCanvas* Canvas)
{
    (void)Canvas;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::ActionId, LastAction, ShownAction);
}

void UDaxMenuInfoSkillHelpPanelEtc::Init()
{
    DaxSkillHelp_InitPanel(*this, DAXSKILLHELP_SCENE_ETC);
}

void UDaxMenuInfoSkillHelpPanelEtc::DrawWidgets(FCanvas* Canvas)
{
    (void)Canvas;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::ActionId, LastAction, ShownAction);
}
