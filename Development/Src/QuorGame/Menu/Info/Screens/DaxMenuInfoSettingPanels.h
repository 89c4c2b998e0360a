// The settings screen's panels: the main panel (category row, OK button and
// the pages), the pull-down list and the analog-stick dialog.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelAnalogSet.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelPulldown.h"
