// The unit information panel of the battle HUD: a plain general window (it
// opens, animates, draws its frame and closes as one). The battle menu keeps
// an id for it; nothing in the HUD's construction makes one.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

class UPellBattleUnitInformation : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleUnitInformation, UPellGeneralWindow, CLASS_Transient, QuorGame)
};
