// A sparse form of a large, mostly zero image, so its seeds stay small:
// records of (uint32 offset, uint16 length, length bytes), little-endian,
// laid over zeros. Records that reach past the image are cut.
#pragma once

#include "Platform/Core/ByteOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> Fuzz_ExpandSegments(const uint8_t* Data, size_t Size, size_t ImageSize)
{
    std::vector<uint8_t> Image(ImageSize, 0);
    size_t At = 0;
    while (At + 6 <= Size)
    {
        const size_t Offset = appLoadLittle32(Data + At);
        const size_t Length = std::min<size_t>(appLoadLittle16(Data + At + 4), Size - At - 6);
        At += 6;
        if (Offset < ImageSize)
            std::copy_n(Data + At, std::min(Length, ImageSize - Offset),
                        Image.begin() + std::ptrdiff_t(Offset));
        At += Length;
    }
    return Image;
}

// The records of every run of non-zero bytes (short gaps of zeros join runs).
inline std::vector<uint8_t> Fuzz_MakeSegments(const std::vector<uint8_t>& Image)
{
    std::vector<uint8_t> Out;
    size_t I = 0;
    while (I < Image.size())
    {
        if (Image[I] == 0)
        {
            ++I;
            continue;
        }
        size_t End = I;
        size_t Zeros = 0;
        while (End < Image.size() && Zeros < 8 && End - I < 0xFFFF)
            Zeros = Image[End++] == 0 ? Zeros + 1 : 0;
        End -= Zeros;
        uint8 Head[6];
        appStoreLittle32(Head, uint32(I));
        appStoreLittle16(Head + 4, uint16(End - I));
        Out.insert(Out.end(), Head, Head + 6);
        Out.insert(Out.end(), Image.begin() + std::ptrdiff_t(I), Image.begin() + std::ptrdiff_t(End));
        I = End;
    }
    return Out;
}
