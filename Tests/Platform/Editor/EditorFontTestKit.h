// The editor's small font as its window tests give it: the printable ASCII
// characters of Noto Sans CJK at 12 pixels.
#pragma once

#include "Platform/Core/Object/Object.h"
#include "Platform/Editor/FontImport.h"
#include "Platform/Engine/Font.h"

#include <gtest/gtest.h>

#include <filesystem>

inline const FString GNotoSansCJK = TEXT("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

// OutFont a rooted font of those characters, or null where the machine
// lacks the font file; a failure carries the import's error.
inline ::testing::AssertionResult ImportEditorSmallFont(UFont*& OutFont)
{
    OutFont = nullptr;
    if (!std::filesystem::exists(GNotoSansCJK.ToUtf8()))
        return ::testing::AssertionSuccess();
    OutFont = ConstructObject<UFont>(GetTransientPackage());
    OutFont->AddToRoot();
    TArray<TCHAR> Ascii;
    for (TCHAR C = 32; C < 127; ++C)
        Ascii.push_back(C);
    FString Error;
    if (!ImportFontCharacters(OutFont, {GNotoSansCJK, 0, 12}, Ascii, Error))
        return ::testing::AssertionFailure() << Error.ToUtf8();
    return ::testing::AssertionSuccess();
}
