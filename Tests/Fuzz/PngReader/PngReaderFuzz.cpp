// libFuzzer target: any bytes through the PNG reader; it must answer, never crash.
#include "Platform/Render/ImageFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FImage Image;
    FString Error;
    if (appDecodePng(Data, Size, Image, Error) &&
        Image.Pixels.size() != size_t(Image.SizeX) * Image.SizeY * 4)
        __builtin_trap();
    return 0;
}
