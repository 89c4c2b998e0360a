// What the tests of the help menu's callers read of it: which help is on
// screen (its first page opening, open or showing again) and a weapon help
// whose model view is busy (both model preloads pending).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"

#include <vector>

// The page is coming or on screen: not unopened, closed, hiding or hidden.
inline bool PellHelpTest_IsUp(const UPellWindow* Page)
{
    if (!Page)
        return false;
    const int32 State = Page->GetState();
    return State == PELLWINDOW_OPENING || State == PELLWINDOW_OPEN || State == PELLWINDOW_SHOWING;
}

// Which controllers have their first page up, as kinds 1 weapon, 2 shield,
// 3 accessory, 4 item (in that order).
inline std::vector<int32> PellHelpTest_UpHelps(const UPellHelpMenu* Help)
{
    std::vector<int32> Up;
    if (!Help || Help->IsFailed())
        return Up;
    const FPellHelpPages* Controllers[] = {Help->GetWeaponHelp(), Help->GetShieldHelp(), Help->GetAccessoryHelp(),
                                           Help->GetDouguHelp()};
    for (int32 N = 0; N < 4; ++N)
        if (Controllers[N] && PellHelpTest_IsUp(Controllers[N]->FindPage(1)))
            Up.push_back(N + 1);
    return Up;
}

// Which pages of a controller are up, by page number.
inline std::vector<int32> PellHelpTest_UpPages(const FPellHelpPages* Pages)
{
    std::vector<int32> Up;
    for (int32 N = 1; Pages && N <= Pages->GetPageCount(); ++N)
        if (PellHelpTest_IsUp(Pages->FindPage(N)))
            Up.push_back(N);
    return Up;
}

// Kind, target and sub-value the help menu holds.
inline std::vector<int32> PellHelpTest_Target(const UPellHelpMenu* Help)
{
    if (!Help)
        return {};
    return {int32(Help->GetHelpKind()), Help->GetHelpTarget(), Help->GetSubValue()};
}

// Both preloads of the weapon model page pending (busy) or none (idle).
// While busy the preload service reports no preload done, so the page's
// ticks keep them pending; idle gives the service its answer at once back.
inline void PellHelpTest_SetWeaponModelsLoading(UPellHelpMenu* Help, bool bBusy)
{
    UPellWeaponHelpWindow4* Page = Help && Help->GetWeaponHelp() ? Help->GetWeaponHelp()->GetPageWindow4() : nullptr;
    if (!Page)
        return;
    Page->m_PreloadHandles[0] = bBusy ? 1 : -1;
    Page->m_PreloadHandles[1] = bBusy ? 2 : -1;
    MenuModel_GetPreloadService().IsPreloadDone = nullptr;
    if (bBusy)
        MenuModel_GetPreloadService().IsPreloadDone = [](int32) { return -1; };
}
