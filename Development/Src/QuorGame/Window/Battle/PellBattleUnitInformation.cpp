/*
 * Registers the panel's class; its behaviour all comes from UPellGeneralWindow.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnitInformation.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellBattleUnitInformation)
