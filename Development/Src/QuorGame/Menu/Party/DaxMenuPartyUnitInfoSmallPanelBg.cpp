/*
 * Registers the background panel's class; its layer and drawing stand inline.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelBg.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoSmallPanelBg)
