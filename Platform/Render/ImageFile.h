// Images as RGBA8 pixels and their PNG files (screenshots, imported
// textures, image tests).
#pragma once

#include "Platform/Core/FString.h"

// Pixels R, G, B, A of each row, top row first.
struct FImage
{
    int32 SizeX = 0;
    int32 SizeY = 0;
    TArray<uint8> Pixels; // SizeX * SizeY * 4 bytes

    FImage() = default;
    FImage(int32 InSizeX, int32 InSizeY)
        : SizeX(InSizeX), SizeY(InSizeY), Pixels(size_t(InSizeX) * InSizeY * 4)
    {
    }

    bool IsEmpty() const { return SizeX <= 0 || SizeY <= 0; }
    uint8* GetPixel(int32 X, int32 Y) { return &Pixels[(size_t(Y) * SizeX + X) * 4]; }
    const uint8* GetPixel(int32 X, int32 Y) const { return &Pixels[(size_t(Y) * SizeX + X) * 4]; }
};

// Largest width or height a PNG may have when read (larger is refused
// before any pixel memory is taken).
inline constexpr int32 GMaxPngDimension = 16384;

// Decodes a PNG of any colour type and depth into RGBA8. False, with the
// reason in OutError, for anything that is not a whole, readable PNG; Out
// is then empty.
bool appDecodePng(const uint8* Data, size_t Size, FImage& Out, FString& OutError);
// Reads a PNG file (a game path). The error names the file.
bool appLoadPng(const FString& Path, FImage& Out, FString& OutError);

// Encodes RGBA8 pixels as a PNG.
bool appEncodePng(const FImage& Image, TArray<uint8>& Out, FString& OutError);
// Writes a PNG file (a game path) through a temporary file renamed into
// place, so a failed write leaves no half file. The error names the file.
bool appSavePng(const FString& Path, const FImage& Image, FString& OutError);
