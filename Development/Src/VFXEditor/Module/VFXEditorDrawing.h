// Drawing and timing helpers the effect editors' time lines, curve editors
// and sprite-set editor share.
#pragma once

#include "Platform/Core/CoreTypes.h"

class FCanvas;
class UParticleSystem;
class UVFXSpriteSet;

// Pushes a translation by (X, Y, 0) onto the canvas's transform stack,
// relative to the current top; PopCanvasTransform pops one entry.
void PushCanvasTranslation(FCanvas* Canvas, float X, float Y);
void PopCanvasTransform(FCanvas* Canvas);

// The grid step of the time rulers and curve grids at zoom Level: for scale
// 1 it runs 5, 10, 50, 100, 500 ... for levels 0, 1, 2, 3, 4 ...; with
// bFrames set each step is divided by 30.
float GetTimeGridStep(int32 Level, uint8 bFrames, float Scale);

// Writes the loop of the set (or of the layer whose loop ends latest) into
// every life-loop module of LOD level 0 of every emitter of PreviewSystem
// (the sprite-set preview's particle system). A loop takes part when its
// count is not 1 and it ends after it starts; with none, 0, 0 and 0.
void ApplySpriteSetLoop(UParticleSystem* PreviewSystem, const UVFXSpriteSet* SpriteSet);
