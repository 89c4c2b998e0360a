#include "Tests/Fuzz/Support/IniSections.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <algorithm>

namespace
{
bool IsAskable(const FString& Name)
{
    return Name.Str().find(u'\0') == std::u16string::npos;
}
} // namespace

TArray<FString> Fuzz_IniSectionNames(const uint8_t* Data, size_t Size)
{
    Fuzz_WriteScratchFile("QuorGame/Config/FuzzSections.txt", Data, Size);
    FString Text;
    GFileManager->LoadFileToString(Text, TEXT("..\\QuorGame\\Config\\FuzzSections.txt"));
    TArray<FString> Names;
    for (const FString& Line : Text.Split(u"\n", false))
    {
        const FString T = Line.Trim();
        const int32 Close = T.InStr(u"]");
        if (!T.StartsWith(u"[") || Close <= 0)
            continue;
        const FString Name = T.Mid(1, Close - 1).Trim();
        if (IsAskable(Name) &&
            std::none_of(Names.begin(), Names.end(), [&](const FString& N) { return N.Equals(Name); }))
            Names.push_back(Name);
    }
    return Names;
}

TArray<std::pair<FString, FString>> Fuzz_AskablePairs(const FString& Section, const FString& File)
{
    TArray<std::pair<FString, FString>> Pairs;
    GConfig->GetSection(*Section, Pairs, File);
    std::erase_if(Pairs, [](const auto& Pair) { return !IsAskable(Pair.first); });
    return Pairs;
}
