// AI-map bitmaps drawn in a test: 512 x 512 Windows bitmaps of 24 bits per
// pixel, rows stored bottom-up as blue, green, red.
#pragma once

#include <cstdint>
#include <string>

struct FAImapRgb
{
    uint8_t R = 0, G = 0, B = 0;
};

inline constexpr FAImapRgb AImapWhite{255, 255, 255};
inline constexpr FAImapRgb AImapBlack{0, 0, 0};

inline void AImapStore32(std::string& File, size_t At, uint32_t Value)
{
    for (int I = 0; I < 4; ++I)
        File[At + I] = char(uint8_t(Value >> (8 * I)));
}

inline void AImapStore16(std::string& File, size_t At, uint16_t Value)
{
    File[At] = char(uint8_t(Value));
    File[At + 1] = char(uint8_t(Value >> 8));
}

// The file of a bitmap whose pixel (X, Y), Y counted from the top, is
// Pixel(X, Y); its pixels start at PixelOffset (54 or more, the gap zeros).
template <class TPixel> std::string AImapBitmapFile(TPixel Pixel, uint32_t PixelOffset = 54)
{
    constexpr int Side = 512;
    std::string File(PixelOffset + size_t(Side) * Side * 3, '\0');
    File[0] = 'B';
    File[1] = 'M';
    AImapStore32(File, 2, uint32_t(File.size()));
    AImapStore32(File, 10, PixelOffset);
    AImapStore32(File, 14, 40);
    AImapStore32(File, 18, Side);
    AImapStore32(File, 22, Side);
    AImapStore16(File, 26, 1);
    AImapStore16(File, 28, 24);
    AImapStore32(File, 34, uint32_t(Side) * Side * 3);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
        {
            const FAImapRgb C = Pixel(X, Y);
            const size_t At = PixelOffset + (size_t(Side - 1 - Y) * Side + size_t(X)) * 3;
            File[At] = char(C.B);
            File[At + 1] = char(C.G);
            File[At + 2] = char(C.R);
        }
    return File;
}

inline std::string AImapPlainBitmapFile(FAImapRgb Colour)
{
    return AImapBitmapFile([Colour](int, int) { return Colour; });
}
