// Pictures of windows as the Xvfb screen shows them.
#pragma once

#include "Platform/Render/ImageFile.h"

class wxWindow;

// The window's screen rectangle as RGB pixels (alpha 255), after its
// pending paints are done. Empty when the window is not shown.
FImage CaptureWindowImage(wxWindow* Window);
