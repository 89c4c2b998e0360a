// The UV keys of a flip-book sheet: a texture laid out as a grid of equal
// cells, one key per cell, row by row, one frame apart.
#pragma once

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Platform/Core/FString.h"

// A cell count as "%d" reads it: leading blanks, a sign and digits; false
// when the text does not begin with a number.
bool ReadCellCount(const FString& Text, int32& OutCount);

// The cell size of the last generation, in texels.
struct FVFXUvGridResult
{
    float CellSizeX = 0.0f;
    float CellSizeY = 0.0f;
};
// More cells than this are refused (the keys would not fit in memory).
inline constexpr int32 MaxGridUvKeys = 65536;

// Replaces Sprite's keys by one key per cell of a CellsX x CellsY grid over
// a TextureWidth x TextureHeight texture, row by row, one frame apart, and
// makes EndFrame reach the key count. False (nothing changed) for a count
// below 1 or more than MaxGridUvKeys cells.
bool GenerateGridUvKeys(UVFXSpriteInfo& Sprite, int32 CellsX, int32 CellsY, int32 TextureWidth,
                        int32 TextureHeight, FVFXUvGridResult* OutResult = nullptr);
