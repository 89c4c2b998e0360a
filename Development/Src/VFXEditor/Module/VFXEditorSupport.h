// The effect editors' shared record as the editors see it. The record and
// its life (made by the VFX manager in editor mode) are in the VFX runtime;
// this module adds the editor-only unique emitter naming.
#pragma once

#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
