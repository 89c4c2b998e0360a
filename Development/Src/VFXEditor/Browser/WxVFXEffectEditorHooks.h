// The window layer of the effect asset browser types: a double-click on a
// sprite set or vertex set opens a new editor window on it.
#pragma once

// Makes the browser types open WxVFXSpriteSetEditor and WxVFXVertexSetEditor.
void InstallVFXEffectEditorWindowHooks();
