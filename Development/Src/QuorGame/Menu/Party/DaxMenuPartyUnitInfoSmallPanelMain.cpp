#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoSmallPanelMain)
