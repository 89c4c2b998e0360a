/*
 * Gives the save and load panels a common start, which attaches the open controller's scene, and
 * turns sheet rows or plain strings into message codes, with the shared blank text standing in for
 * whatever is missing or empty.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

void DaxSaveLoadPanel_Start(UPellMenuScreenPanel& Panel)
{
    // The qualified call skips virtual dispatch; a plain Init() would re-enter the panel's own
    // override that called this function.
    Panel.UPellMenuScreenPanel::Init();
    if (const UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl())
        Panel.UIScene = Ctrl->GetScene();
}

FPellCodes DaxSaveLoadPanel_SheetText(int32 Sheet, const FString& Label)
{
    FPellCodes Text;
    if (!PellWindow_FindSheetText(Sheet, Label, Text) || Text.empty())
        return PellMenuScreen_BlankText();
    return Text;
}

FPellCodes DaxSaveLoadPanel_StringText(const FString& Text)
{
    if (Text.IsEmpty())
        return PellMenuScreen_BlankText();
    return PellMessage_FromString(Text.Str());
}
