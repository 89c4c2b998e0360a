// Image tests of screens drawn as the game draws them: the built game tree
// as the file base (its packages found first), the language set, and the
// tree's JA font in every font slot; undone in two steps, the font before
// the fixture's own teardown and the tree after it.
#pragma once

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Font.h"

#include <gtest/gtest.h>

#include <string>

class FGameTreeForTest
{
public:
    // The tree in Language (empty: the language stays).
    void UseTree(const TCHAR* Language = TEXT("ja"))
    {
        SavedLanguage = appGetLanguage();
        bTree = true;
        if (Language && *Language)
            appSetLanguage(Language);
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }
    // The tree and its JA font in every slot; false (with a failure)
    // without the font.
    bool UseTreeAndFont(const TCHAR* Language = TEXT("ja"))
    {
        UseTree(Language);
        UFont* Font = UFont::Load(TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"));
        if (!Font)
        {
            ADD_FAILURE() << "the game tree's JA font (FontContent)";
            return false;
        }
        Font->InitTextures();
        Slots() = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&SlotSource);
        return true;
    }
    void ReleaseFont()
    {
        PellFontManager::SetFontSlotSource(nullptr);
        Slots().clear();
    }
    void RestoreTree()
    {
        if (!bTree)
            return;
        bTree = false;
        GFileManager->SetBaseDir(FString());
        ResetPackageSearchPaths();
        appSetLanguage(SavedLanguage);
    }

private:
    static TArray<UFont*>& Slots()
    {
        static TArray<UFont*> Fonts;
        return Fonts;
    }
    static const TArray<UFont*>* SlotSource() { return &Slots(); }
    FString SavedLanguage;
    bool bTree = false;
};
