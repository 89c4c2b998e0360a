/*
 * Fills the info menu manager's link slots with functions that cast the window they are given to
 * the controller they serve, then open it or set its mode or skill. A window of another class is
 * left alone. A static initialiser at the end runs the installation when the library is loaded,
 * and a repeated call assigns the same functions again.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"

void DaxMenuInfoScreens_InstallLinks()
{
    DaxMenuInfoPanels_InstallLinks();
    FDaxMenuInfoLinks& Links = DaxMenuInfo_GetLinks();
    // Each controller's own opening.
    Links.OpenScreen = [](UPellWindow* Window)
    {
        // The general screen controller is tested last, because a controller derived from it would
        // match there before its own Open was reached.
        if (auto* Config = Cast<UDaxMenuInfoConfigCtrl>(Window))
            Config->Open();
        else if (auto* SaveLoad = Cast<UDaxMenuInfoSaveLoadCtrl>(Window))
            SaveLoad->Open();
        else if (auto* SkillHelp = Cast<UDaxMenuInfoSkillHelpCtrl>(Window))
            SkillHelp->Open();
        else if (auto* Screen = Cast<UPellMenuScreenCtrl>(Window))
            Screen->CreatePanels();
    };
    Links.SetConfigMode = [](UPellWindow* Window, uint8 Mode, int32 CursorRow)
    {
        auto* Ctrl = Cast<UDaxMenuInfoConfigCtrl>(Window);
        if (!Ctrl)
            return;
        Ctrl->Mode = Mode;
        // A negative row means that only the mode is set; the cursor and the main panel stay as
        // they are.
        if (CursorRow < 0)
            return;
        Ctrl->CursorRow = CursorRow;
        if (UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel())
            Panel->SnapCounter = 5;
    };
    Links.SetSaveLoadMode = [](UPellWindow* Window, uint8 Mode)
    {
        if (auto* Ctrl = Cast<UDaxMenuInfoSaveLoadCtrl>(Window))
            Ctrl->Mode = Mode;
    };
    Links.SetSkillHelpSkill = [](UPellWindow* Window, int32 Action)
    {
        if (auto* Ctrl = Cast<UDaxMenuInfoSkillHelpCtrl>(Window))
            Ctrl->SetSkill(Action, -1);
    };
}

namespace
{
// Whatever loads this library gets the manager's links to it.
const bool GScreenLinksInstalled = (DaxMenuInfoScreens_InstallLinks(), true);
} // namespace
