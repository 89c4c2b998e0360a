// Drawing and timing helpers the effect editors' time lines, curve editors
// and sprite-set editor share.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

class FCanvas;
class UFont;
class UParticleSystem;
class UVFXSpriteSet;

// Pushes a translation by (X, Y, 0) onto the canvas's transform stack,
// relative to the current top; PopCanvasTransform pops one entry.
void PushCanvasTranslation(FCanvas* Canvas, float X, float Y);
void PopCanvasTransform(FCanvas* Canvas);

// The border of every game asset's thumbnail in the generic browser.
inline constexpr FColor GQuorEditorBorderColor(255, 128, 192, 255);

// An editor palette colour from 8-bit channels.
FLinearColor EditorRgb(uint8 R, uint8 G, uint8 B, uint8 A = 255);

// Untextured shapes in one colour.
void DrawFlatTile(FCanvas* Canvas, float X, float Y, float W, float H, const FLinearColor& Colour);
void DrawFlatLine(FCanvas* Canvas, float X0, float Y0, float X1, float Y1, const FLinearColor& Colour);
void DrawFlatTriangle(FCanvas* Canvas, FVector2D A, FVector2D B, FVector2D C, const FLinearColor& Colour);

// The times N * Step (N whole) from the last one at or before Start to the
// last one before End; none for a step that is not positive.
TArray<float> GetTimeTicks(float Start, float End, float Step);

// The texts of the particle and sprite-set time lines.
struct FVFXTimeLineText
{
    // The engine's small font unless set.
    const UFont* Font = nullptr;

    const UFont* GetFont() const;
    void DrawText(FCanvas* Canvas, float X, float Y, const FString& Text, const FLinearColor& Color) const;
    float TextHeight(const FString& Text) const;
};

// The grid step of the time rulers and curve grids at zoom Level: for scale
// 1 it runs 5, 10, 50, 100, 500 ... for levels 0, 1, 2, 3, 4 ...; with
// bFrames set each step is divided by 30.
float GetTimeGridStep(int32 Level, uint8 bFrames, float Scale);

// Writes the loop of the set (or of the layer whose loop ends latest) into
// every life-loop module of LOD level 0 of every emitter of PreviewSystem
// (the sprite-set preview's particle system). A loop takes part when its
// count is not 1 and it ends after it starts; with none, 0, 0 and 0.
void ApplySpriteSetLoop(UParticleSystem* PreviewSystem, const UVFXSpriteSet* SpriteSet);
