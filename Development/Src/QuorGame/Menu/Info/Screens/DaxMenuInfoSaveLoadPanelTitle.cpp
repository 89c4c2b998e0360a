// The save and load screen's title.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelTitle.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKit.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

IMPLEMENT_CLASS(UDaxMenuInfoSaveLoadPanelTitle)

namespace
{
constexpr int32 ANCHOR = 12;
constexpr int32 TITLE_BOX = 18;
constexpr int32 FRAME_IMAGES[] = {15, 14, 13, 17};
} // namespace

void UDaxMenuInfoSaveLoadPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSaveLoadPanel_Start(*this);
    SetOverlayPass(true);
    // Without a text box no entry is made; DrawWidgets then finds OwnedTexts empty and sets no
    // title.
    if (!Cast<UPellUITextBox>(FindChildWidget(TITLE_BOX)))
        return;
    // The word is only a start value that gives the entry its handle, since DrawWidgets sets the
    // title again from the mode.
    const FPellCodes Title = DaxSaveLoadPanel_SheetText(QuorPlanSheet::word_menu_command, FString(TEXT("load")));
    AddWidgetText(TITLE_BOX, &Title);
}

void UDaxMenuInfoSaveLoadPanelTitle::DrawWidgets(FCanvas* Canvas)
{
    const UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
    // The words are replaced through the existing handle, so the entry made in Init is used again
    // and none is added per frame. Without a controller the last title stays.
    if (Ctrl && !OwnedTexts.empty() && OwnedTexts[0].Handle > 0)
        PellMessageManager::Get().SetTextString(
            OwnedTexts[0].Handle,
            DaxSaveLoadPanel_SheetText(QuorPlanSheet::word_menu_command,
                                       FString(Ctrl->IsSaveMode() ? TEXT("save") : TEXT("load"))));
    // The images go first so that the title drawn after them lies on top.
    for (int32 Id : FRAME_IMAGES)
        DrawWidget(Canvas, Id, ANCHOR);
    DrawTextEntry(Canvas, 0, ANCHOR);
}
