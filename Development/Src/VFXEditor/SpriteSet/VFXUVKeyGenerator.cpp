/*
 * Turns typed cell counts into numbers and rebuilds a sprite's UV keys as an even grid, making
 * every check before the first write to the sprite.
 */
#include "Development/Src/VFXEditor/SpriteSet/VFXUVKeyGenerator.h"

#include "Platform/Core/LineScan.h"

bool ReadCellCount(const FString& Text, int32& OutCount)
{
    size_t At = 0;
    appScanSkipWhitespace(Text.Str(), At);
    return appScanInt(Text.Str(), At, OutCount, EScanIntRange::Clamp);
}

bool GenerateGridUvKeys(UVFXSpriteInfo& Sprite, int32 CellsX, int32 CellsY, int32 TextureWidth,
                        int32 TextureHeight, FVFXUvGridResult* OutResult)
{
    if (CellsX < 1 || CellsY < 1)
        return false;
    const int64 Count64 = int64(CellsX) * int64(CellsY);
    // Multiplied in 64 bits because 65536 x 65536 wraps to 0 in 32 bits and would pass this limit.
    if (Count64 > MaxGridUvKeys)
        return false;
    const int32 Count = int32(Count64);
    // The length only grows: a sprite already longer than the grid keeps its EndFrame.
    if (Sprite.EndFrame < Count)
    {
        Sprite.EndFrame = Count;
        Sprite.EndTime = FVFXUtility::FramesToSeconds(float(Count));
    }
    if (OutResult)
    {
        // Integer division drops the remainder: 100 texels over 3 cells reports 33, while the keys
        // keep exact thirds.
        OutResult->CellSizeX = float(TextureWidth / CellsX);
        OutResult->CellSizeY = float(TextureHeight / CellsY);
    }
    Sprite.UVKeys.clear();
    Sprite.UVKeys.reserve(size_t(Count));
    int32 Frame = 0;
    for (int32 Row = 0; Row < CellsY; ++Row)
        for (int32 Column = 0; Column < CellsX; ++Column)
        {
            FVFXUVKey Key;
            Key.Frame = Frame;
            Key.Time = FVFXUtility::FramesToSeconds(float(Frame));
            // In a 4 x 2 grid frame 5 is column 1, row 1: U 0.25 to 0.5, V 0.5 to 1.
            Key.U0 = float(Column) / float(CellsX);
            Key.V0 = float(Row) / float(CellsY);
            Key.U1 = float(Column + 1) / float(CellsX);
            Key.V1 = float(Row + 1) / float(CellsY);
            Key.Flip = 0;
            Sprite.UVKeys.push_back(Key);
            ++Frame;
        }
    Sprite.SetKeyTimesFromFrames();
    return true;
}
