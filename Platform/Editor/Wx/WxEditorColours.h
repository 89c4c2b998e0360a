// Colour schemes the editor windows share.
#pragma once

class wxWindow;

// The dark panel look of the effect editors' side panels: background
// (56, 56, 56), text (171, 171, 171). Nothing for a null window.
void SetDarkPanelColours(wxWindow* Window);
