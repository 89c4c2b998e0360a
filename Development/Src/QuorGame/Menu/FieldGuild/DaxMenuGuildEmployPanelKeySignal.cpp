// The employment screen's key hint panel.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"

// Draws one hint and one key caption, and copes with the scene arriving at either of two moments.
// Init takes the scene from the controller if there is one; otherwise AttachScene supplies it
// later. Both end in CreateTexts, which fills the two text entries that DrawWidgets draws by
// index.
IMPLEMENT_CLASS(UDaxMenuGuildEmployPanelKeySignal)

namespace
{
constexpr int32 ANCHOR = 113;
constexpr int32 HINT_BOX = 114;
constexpr int32 KEY_TEXT = 180;
} // namespace

void UDaxMenuGuildEmployPanelKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UDaxMenuGuildEmployCtrl* Ctrl = DaxGuildEmploy_FindCtrl())
        UIScene = Ctrl->GetUIScene();
    CreateTexts();
}

void UDaxMenuGuildEmployPanelKeySignal::AttachScene(UUIScene* InScene)
{
    if (UIScene)
        return;
    UIScene = InScene;
    CreateTexts();
}

// Returns early without a scene or once entries exist, so calls from both Init and AttachScene
// cannot add the texts twice and shift indexes 0 and 1.
void UDaxMenuGuildEmployPanelKeySignal::CreateTexts()
{
    if (!UIScene || !OwnedTexts.empty())
        return;
    FPellCodes Hint;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, FString(TEXT("ks_check_unit_status")), Hint))
        Hint.clear();
    // Entry 0 the hint, entry 1 the key's own caption; a missing widget
    // leaves its entry empty so the indexes hold.
    if (AddWidgetText(HINT_BOX, &Hint) < 0)
        OwnedTexts.push_back({0, 0, HINT_BOX});
    if (AddWidgetText(KEY_TEXT) < 0)
        OwnedTexts.push_back({0, 0, KEY_TEXT});
}

void UDaxMenuGuildEmployPanelKeySignal::DrawWidgets(FCanvas* Canvas)
{
    if (!DaxGuildEmploy_FindCtrl())
        return;
    DrawTextEntry(Canvas, 0, ANCHOR);
    DrawTextEntry(Canvas, 1, ANCHOR);
}
