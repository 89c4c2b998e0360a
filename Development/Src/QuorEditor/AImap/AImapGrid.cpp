#include "Development/Src/QuorEditor/AImap/AImapGrid.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Platform/Core/ByteOrder.h"

int32 GAImapBadColourCount = 0;

namespace
{
struct FAImapColour
{
    uint8 R, G, B;
    uint8 Value;
};

// Searched in order; the first match wins.
constexpr FAImapColour ColourTable[] = {
    {0, 0, 0, 0},      {255, 0, 0, 0}, {255, 255, 255, 1}, {204, 255, 255, 0}, {153, 204, 0, 0},
    {51, 153, 102, 0}, {0, 128, 0, 0}, {150, 150, 150, 0}, {0, 255, 0, 0},
};

constexpr size_t BitmapHeaderBytes = 30; // up to the bit depth at offset 28
} // namespace

int32 AImap_ClassifyPixel(const uint8* PixelData, int32 X, int32 Y, const FString& AssetName)
{
    const uint8* Pixel = PixelData + 3 * ((AIMAP_BITMAP_SIDE - 1 - Y) * AIMAP_BITMAP_SIDE + X);
    const uint8 B = Pixel[0], G = Pixel[1], R = Pixel[2];
    for (const FAImapColour& Colour : ColourTable)
        if (Colour.R == R && Colour.G == G && Colour.B == B)
            return Colour.Value;
    PlanData_ReportError(TEXT("FileName=%s  x=%d y=%d  r=%d g=%d b=%d"), *AssetName, X, Y, int32(R), int32(G),
                         int32(B));
    ++GAImapBadColourCount;
    return -1;
}

void AImap_AppendRun(TArray<uint8>& Grid, int32& RunCount, int32 Value, int32 Length)
{
    if (Value == -1)
        return;
    ++RunCount;
    Grid.push_back(uint8(Value));
    if (Length <= 0xFF)
        Grid.push_back(uint8(Length));
    else if (Length <= 0xFFFF)
        Grid.insert(Grid.end(), {0, uint8(Length >> 8), uint8(Length)});
    else
        Grid.insert(Grid.end(), {0, 0, uint8(Length >> 16), uint8(Length >> 8), uint8(Length)});
}

const uint8* AImap_FindBitmapPixels(const uint8* Data, size_t Size, FString& OutError)
{
    if (!Data || Size < BitmapHeaderBytes)
    {
        OutError = FString::Printf(TEXT("a file of %d bytes has no bitmap header"), int32(Size));
        return nullptr;
    }
    const int32 Width = int32(appLoadLittle32(Data + 18));
    const int32 Height = int32(appLoadLittle32(Data + 22));
    const int32 Bits = int32(appLoadLittle16(Data + 28));
    if (Width != AIMAP_BITMAP_SIDE || Height != AIMAP_BITMAP_SIDE || Bits != 24)
    {
        OutError =
            FString::Printf(TEXT("%d x %d pixels of %d bits, not 512 x 512 of 24"), Width, Height, Bits);
        return nullptr;
    }
    const uint64 PixelOffset = appLoadLittle32(Data + 10);
    if (PixelOffset > Size || Size - PixelOffset < uint64(AIMAP_BITMAP_PIXEL_BYTES))
    {
        OutError = FString::Printf(TEXT("the pixels at byte %lld need %d bytes; the file has %lld"),
                                   (long long)PixelOffset, AIMAP_BITMAP_PIXEL_BYTES, (long long)Size);
        return nullptr;
    }
    return Data + PixelOffset;
}

TArray<uint8> AImap_EncodeBitmap(const uint8* PixelData, const FString& AssetName)
{
    TArray<uint8> Grid(4, 0); // room for the run count
    int32 Value = -1, Length = 0, Runs = 0;
    for (int32 Y = 0; Y < AIMAP_BITMAP_SIDE; ++Y)
        for (int32 X = 0; X < AIMAP_BITMAP_SIDE; ++X)
        {
            int32 Cell = AImap_ClassifyPixel(PixelData, X, Y, AssetName);
            if (Cell == -1)
                Cell = 1;
            if (Cell != Value)
            {
                AImap_AppendRun(Grid, Runs, Value, Length);
                Value = Cell;
                Length = 0;
            }
            ++Length;
        }
    AImap_AppendRun(Grid, Runs, Value, Length);
    appStoreLittle32(Grid.data(), uint32(Runs));
    Grid.shrink_to_fit();
    return Grid;
}
