// Localised texts: ini-style files per language under QuorGame\Localization.
#pragma once

#include "Platform/Core/FString.h"

// The folder and file extension of a language: "JA" -> "JPN"/"jpn",
// "FR" -> "FRA"/"fra", "IT" -> "ITA"/"ita", "DE" -> "DEU"/"deu",
// "ES" -> "ESN"/"esn"; "US" and anything else -> "INT"/"int". The
// three-letter names map to themselves.
FString appLanguageFolder(const FString& Language);
FString appLanguageExtension(const FString& Language);

// "..\QuorGame\Localization\<LANG>\<Package>.<ext>"
FString appLocalizationFile(const TCHAR* Package, const FString& Language);

// Key of Section in the Package file of the current language, else of INT.
// A missing text answers "<?Package.Section.Key?>". One pair of surrounding
// double quotes is removed from the value.
FString Localize(const TCHAR* Section, const TCHAR* Key, const TCHAR* Package);

// Makes Language the current text language, then tells every object
// (LanguageChange), class defaults excepted.
void appChangeLanguage(const FString& Language);
