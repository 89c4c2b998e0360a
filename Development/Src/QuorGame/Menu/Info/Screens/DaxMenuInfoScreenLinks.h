// The info menu manager reaches its screens' controllers and shared panels
// through its links: this fills those slots (opening, the config, save/load
// and skill-help modes, the panels' operations). Loading the library fills
// them once; calling it again fills them again.
#pragma once

void DaxMenuInfoScreens_InstallLinks();
