// Modulated-shadow volume pass: the shadow's modulate colour. Shadows are
// not projected by the renderer; the types are compiled all the same.
#include "ModShadowCommon.glsl"

void Main()
{
    OutColor = ModShadowColor(1.0);
}
