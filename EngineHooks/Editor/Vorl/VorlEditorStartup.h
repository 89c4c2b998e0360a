// The editor's start-up and tick changes for the Vorl timeline tools.
#pragma once

class wxWindow;

// After the platform's editor modes: the Vorl editor mode (its bar parented
// to MainFrame), the browser's way into the Vorl editor, the timeline
// manager (made when the program has none) with the battle host as its host
// view, and its step in every editor tick.
void VendrakeEd_StartVorlEditor(wxWindow* MainFrame);
// One editor tick of the timeline system: the manager's frame step, once.
void VendrakeEd_TickVorl(float DeltaSeconds);
