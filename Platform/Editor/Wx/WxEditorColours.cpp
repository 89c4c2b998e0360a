/*
 * Sets one window's background and text colours; no repaint is asked for here.
 */
#include "Platform/Editor/Wx/WxEditorColours.h"

#include <wx/window.h>

void SetDarkPanelColours(wxWindow* Window)
{
    if (!Window)
        return;
    Window->SetBackgroundColour(wxColour(56, 56, 56));
    Window->SetForegroundColour(wxColour(171, 171, 171));
}
