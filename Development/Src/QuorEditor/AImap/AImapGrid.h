// The designers' AI-map bitmaps: a 512 x 512 Windows bitmap of 24 bits per
// pixel whose colours mark the cells, and the run stream the battle decodes
// (UQuorBattleAImap::DecodeCells) made of it.
#pragma once

#include "Platform/Core/FString.h"

inline constexpr int32 AIMAP_BITMAP_SIDE = 512;
inline constexpr int32 AIMAP_BITMAP_ROW_BYTES = AIMAP_BITMAP_SIDE * 3;
inline constexpr int32 AIMAP_BITMAP_PIXEL_BYTES = AIMAP_BITMAP_ROW_BYTES * AIMAP_BITMAP_SIDE;

// Pixels of colours outside the table in the bitmap being imported (set to 0
// by every import).
extern int32 GAImapBadColourCount;

// The cell value of pixel (X, Y), Y counted from the top, of bottom-up
// blue-green-red pixel data: 1 for white, 0 for the table's other colours.
// Any other colour is reported with the asset name and its position and
// colour, counted in GAImapBadColourCount, and answers -1.
int32 AImap_ClassifyPixel(const uint8* PixelData, int32 X, int32 Y, const FString& AssetName);

// Appends one run of Value and Length (1 to 262,144) and counts it: the value
// byte, then the length in 1 byte (up to 255), 3 bytes (0, high, low; up to
// 65,535) or 5 bytes (0, 0, bits 16-23, 8-15, 0-7). A Value of -1 appends nothing.
void AImap_AppendRun(TArray<uint8>& Grid, int32& RunCount, int32 Value, int32 Length);

// The pixel data of a bitmap file's bytes: width 512 (offset 18), height 512
// (offset 22), 24 bits per pixel (offset 28), and the 786,432 pixel bytes at
// the offset stored at byte 10 inside the file. Null with OutError saying
// what is wrong otherwise.
const uint8* AImap_FindBitmapPixels(const uint8* Data, size_t Size, FString& OutError);

// The run stream of checked pixel data (AImap_FindBitmapPixels), cells row
// by row from the top; a colour outside the table becomes 1.
TArray<uint8> AImap_EncodeBitmap(const uint8* PixelData, const FString& AssetName);
