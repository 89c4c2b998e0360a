// The sprite set editor's work without windows: the seconds kept after the
// frame numbers, the texture a material
// samples, the curve a sprite property holds and the layer list edits.
#pragma once

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Platform/Core/FString.h"

class FProperty;
class UInterpCurveEdSetup;
class UMaterialInterface;
class UTexture;

// Frame numbers raised to 0, seconds from the frames (the window's count
// raised to 0 too).
void NormaliseLoopWindow(FVFXLoopWindow& Window);
// After an edit of the set: LengthFrames not below 0, Length from it, the
// loop window. The asset lets the designer edit the seconds (the frame
// numbers are derived at load): when Edited is a seconds property (Length,
// LoopWindow), its frames are taken from the edited seconds first, so the
// edit is kept, snapped to whole frames.
void ApplySpriteSetFrameUpkeep(UVFXSpriteSet& Set, const FProperty* Edited = nullptr);
// After an edit of a sprite: key times from their frames, StartFrame and
// EndFrame not below 0, their times, the loop window; an edited StartTime,
// EndTime, LoopWindow or UVKeys gives its frames first.
void ApplySpriteFrameUpkeep(UVFXSpriteInfo& Sprite, const FProperty* Edited = nullptr);

// The texture of the last texture sample (with a texture) of Material's
// base material; null when there is none.
UTexture* FindMaterialSampledTexture(UMaterialInterface* Material);
// A texture's size in texels; false (0 x 0) for one without a size.
bool GetTextureSize(const UTexture* Texture, int32& OutWidth, int32& OutHeight);

// The distribution Property holds in Object when it is a curve property (a
// distribution object property or a raw distribution), else null.
UObject* GetCurvePropertyValue(UObject* Object, const FProperty* Property);
// Every entry of every tab showing Old shows New; the setup is modified for
// undo first. Answers how many entries changed.
int32 ReplaceCurveInSetup(UInterpCurveEdSetup* Setup, UObject* Old, UObject* New);

// Layer list edits: the new sprite (set as outer) appended; the sprite at
// Index removed (false out of range); the sprite at Index swapped with its
// neighbour above (Dir -1) or below (+1), false when there is none. Every
// edit rewrites LayerValue with the layer's position.
UVFXSpriteInfo* AddSpriteLayer(UVFXSpriteSet& Set);
bool RemoveSpriteLayer(UVFXSpriteSet& Set, int32 Index);
bool MoveSpriteLayer(UVFXSpriteSet& Set, int32 Index, int32 Dir);
void RenumberSpriteLayers(UVFXSpriteSet& Set);

// The key a rectangle drawn on a texture shown at Width x Height becomes at
// Time (corners as drawn); false for a texture with no size.
bool MakeRectUvKey(float Time, int32 StartX, int32 StartY, int32 EndX, int32 EndY, int32 Width, int32 Height,
                   FVFXUVKey& OutKey);
// Whether a key of Sprite lies at Time.
bool HasUvKeyAt(const UVFXSpriteInfo& Sprite, float Time);
