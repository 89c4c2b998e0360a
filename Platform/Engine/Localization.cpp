/*
 * Finds translated texts in ini-style files chosen by the current language. A language name is
 * looked up in a table for its folder and extension, these form the file path, and Localize reads
 * the key from that file, then from the INT one. If both fail, the caller gets a visible marker
 * instead of an empty text.
 */
#include "Platform/Engine/Localization.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/EngineGlobals.h"

#include <array>

namespace
{
struct FLanguageFiles
{
    const TCHAR* Language;
    const TCHAR* Folder;
    const TCHAR* Extension;
};

// The first entry must stay the INT one, since FilesOf returns it for a name it cannot find.
constexpr std::array<FLanguageFiles, 12> LanguageTable = {{
    {TEXT("US"), TEXT("INT"), TEXT("int")},
    {TEXT("JA"), TEXT("JPN"), TEXT("jpn")},
    {TEXT("FR"), TEXT("FRA"), TEXT("fra")},
    {TEXT("IT"), TEXT("ITA"), TEXT("ita")},
    {TEXT("DE"), TEXT("DEU"), TEXT("deu")},
    {TEXT("ES"), TEXT("ESN"), TEXT("esn")},
    {TEXT("INT"), TEXT("INT"), TEXT("int")},
    {TEXT("JPN"), TEXT("JPN"), TEXT("jpn")},
    {TEXT("FRA"), TEXT("FRA"), TEXT("fra")},
    {TEXT("ITA"), TEXT("ITA"), TEXT("ita")},
    {TEXT("DEU"), TEXT("DEU"), TEXT("deu")},
    {TEXT("ESN"), TEXT("ESN"), TEXT("esn")},
}};

const FLanguageFiles& FilesOf(const FString& Language)
{
    for (const FLanguageFiles& L : LanguageTable)
        if (Language == L.Language)
            return L;
    return LanguageTable[0];
}

bool ReadText(const TCHAR* Section, const TCHAR* Key, const TCHAR* Package, const FString& Language,
              FString& Out)
{
    // The ini reader has already removed the one pair of surrounding quotes.
    return GConfig->GetString(Section, Key, Out, appLocalizationFile(Package, Language));
}
} // namespace

FString appLanguageFolder(const FString& Language)
{
    return FilesOf(Language).Folder;
}
FString appLanguageExtension(const FString& Language)
{
    return FilesOf(Language).Extension;
}

FString appLocalizationFile(const TCHAR* Package, const FString& Language)
{
    // Package "Menu" in "JA" gives ..\QuorGame\Localization\JPN\Menu.jpn, relative to the working
    // directory.
    return FString(TEXT("..\\QuorGame\\Localization\\")) + appLanguageFolder(Language) + TEXT("\\") +
           Package + TEXT(".") + appLanguageExtension(Language);
}

FString Localize(const TCHAR* Section, const TCHAR* Key, const TCHAR* Package)
{
    FString Text;
    if (ReadText(Section, Key, Package, appGetLanguage(), Text))
        return Text;
    // Folders are compared rather than names, so "US", which already reads the INT files, does not
    // search them twice.
    if (appLanguageFolder(appGetLanguage()) != TEXT("INT") &&
        ReadText(Section, Key, Package, TEXT("INT"), Text))
        return Text;
    return FString::Printf(TEXT("<?%s.%s.%s?>"), Package, Section, Key);
}

void appChangeLanguage(const FString& Language)
{
    // The language is set before the objects are told, so texts they fetch in LanguageChange come
    // out in the new one.
    appSetLanguage(Language);
    for (TObjectIterator<UObject> It; It; ++It)
        It->LanguageChange();
}
