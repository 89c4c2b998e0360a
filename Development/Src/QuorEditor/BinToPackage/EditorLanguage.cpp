/*
 * Finds the language code a name ends in, and switches the engine's language for the length of a
 * scope.
 */
#include "Development/Src/QuorEditor/BinToPackage/EditorLanguage.h"

#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Localization.h"

int32 FindLanguageSuffix(const FString& Name)
{
    for (int32 I = 0; I < GEditorLanguageCount; ++I)
    {
        const FString Code(GEditorLanguageCodes[I]);
        const int32 At = Name.Len() - Code.Len() - 1;
        // For "VOICE_JA" and "ja", At is 8 - 2 - 1 = 5, the "_"; a name too short gives a negative
        // At.
        if (At >= 0 && Name[At] == u'_' && Name.Mid(At + 1).Equals(Code))
            return I;
    }
    return -1;
}

FScopedEngineLanguage::FScopedEngineLanguage(const FString& Language) : Saved(appGetLanguage())
{
    const FString Wanted = Language.ToUpper();
    if (Wanted.Equals(Saved, ESearchCase::CaseSensitive))
        return;
    appChangeLanguage(Wanted);
    bChanged = true;
}

FScopedEngineLanguage::~FScopedEngineLanguage()
{
    if (bChanged)
        appChangeLanguage(Saved);
}
