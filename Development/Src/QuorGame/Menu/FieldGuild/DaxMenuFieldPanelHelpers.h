// Small steps the action signal, map-jump guide, dash gauge and player
// status share: their UI scene, their text tables' package and sheet texts.
#pragma once

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"

// The menu scene of that number; null without a menu manager.
inline UUIScene* DaxMenuField_MenuScene(int32 Number)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetUIScene(Number) : nullptr;
}

// The menu-data package of the field's texts in the current language.
inline FString DaxMenuField_MessagePackage()
{
    return TEXT("FLD_MSG_DATA") + Pell_CurrentLanguageSuffix();
}

// The text of a sheet row by its label; the blank text when the row is
// missing or empty.
inline FPellCodes DaxMenuField_SheetTextOrBlank(int32 Sheet, const FString& Label)
{
    FPellCodes Codes;
    if (!PellWindow_FindSheetText(Sheet, Label, Codes) || Codes.empty())
        Codes = PellMenuScreen_BlankText();
    return Codes;
}

// Every live text entry of the window advanced by the frame (its glyphs
// fade in and show; the entries are skipped, so whole at once).
inline void DaxMenuField_UpdateTexts(UPellGeneralWindow& Window, float DeltaSeconds)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    for (const UPellGeneralWindow::FOwnedText& Text : Window.OwnedTexts)
        if (Text.Handle > 0)
            Messages.UpdateText(DeltaSeconds, Text.Handle);
}
