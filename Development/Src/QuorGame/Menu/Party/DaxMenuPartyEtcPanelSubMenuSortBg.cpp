/*
 * Draws one image of the sort scene behind the submenu: Init fetches that scene from the menu
 * manager once, and Draw reads the image from it for as long as the panel is visible.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

IMPLEMENT_CLASS(UDaxMenuPartyEtcPanelSubMenuSortBg)

void UDaxMenuPartyEtcPanelSubMenuSortBg::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXPARTYSORT_SCENE);
}

void UDaxMenuPartyEtcPanelSubMenuSortBg::Draw(FCanvas* Canvas)
{
    if (!IsVisible() || !Canvas)
        return;
    DrawImageWidget(Canvas, DAXPARTYSORTBG_IMAGE, 0);
}
