// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Browser/VFXEffectBrowserTypes.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Development/Src/VFXEditor/VertexSet/VFXVertexSetPreview.h"

#include "Development/Src/VFXEditor/Browser/WxVFXEffectEditorHooks.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/VertexSet/WxVFXVertexSetEditor.h"

// Fills the shared table the browser types read on each open request, so it must run before the
// first one. The lambdas capture nothing and can outlive this call; a second call just assigns the
// same callbacks again.
void InstallVFXEffectEditorWindowHooks()
{
    FVFXEffectEditorWindowHooks& Hooks = GetVFXEffectEditorWindowHooks();
    Hooks.OpenSpriteSetEditor = [](UVFXSpriteSet* Set) { WxOpenVFXSpriteSetEditor(Set); };
    Hooks.OpenVertexSetEditor = [](UVFXVertexSet* Set) { WxOpenVFXVertexSetEditor(Set); };
}
