// The engine's languages as the content tools see them: the codes a
// package or object name ends in, and a language switch that lasts one step.
#pragma once

#include "Platform/Core/FString.h"

#include <iterator>

// The language codes in the engine's order.
inline constexpr const TCHAR* GEditorLanguageCodes[] = {TEXT("ja"), TEXT("us"), TEXT("fr"),
                                                        TEXT("de"), TEXT("it"), TEXT("es")};
inline constexpr int32 GEditorLanguageCount = int32(std::size(GEditorLanguageCodes));

// The index in GEditorLanguageCodes of the code that Name ends in after a
// "_" (the code without case, the first of the table that fits); -1 when
// Name carries no language suffix ("VOICE_JA" 0, "FONT_JAPAN" -1).
int32 FindLanguageSuffix(const FString& Name);

// Makes Language (upper-cased) the engine's language while it lives, every
// object told (appChangeLanguage), and puts the one before back when it goes.
// Nothing changes when Language is the current one already.
class FScopedEngineLanguage
{
public:
    explicit FScopedEngineLanguage(const FString& Language);
    ~FScopedEngineLanguage();
    FScopedEngineLanguage(const FScopedEngineLanguage&) = delete;
    FScopedEngineLanguage& operator=(const FScopedEngineLanguage&) = delete;

private:
    FString Saved;
    bool bChanged = false;
};
