// The fixture tones the build makes (Tones/<name>.ogg of the test's build folder).
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <fstream>
#include <iterator>
#include <string>

inline TArray<uint8> ReadTone(const std::string& Name)
{
    std::ifstream In(std::string(VDK_TONE_DIR) + "/" + Name + ".ogg", std::ios::binary);
    return TArray<uint8>(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}
