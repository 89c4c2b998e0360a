// The employment screen's title panel.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Draws the screen's title over four frame images, with wording that depends on the guild's flags.
// The scene comes from the controller in Init or, failing that, from AttachScene, and either path
// leads to CreateTexts. The wording is chosen there once, so DrawWidgets only draws the finished
// entry.
IMPLEMENT_CLASS(UDaxMenuGuildEmployPanelTitle)

namespace
{
constexpr int32 ANCHOR = 65;
constexpr int32 TITLE_BOX = 71;
constexpr int32 FRAME_IMAGES[] = {68, 67, 66, 70};
} // namespace

void UDaxMenuGuildEmployPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    SetOverlayPass(true);
    if (UDaxMenuGuildEmployCtrl* Ctrl = DaxGuildEmploy_FindCtrl())
        UIScene = Ctrl->GetUIScene();
    CreateTexts();
}

void UDaxMenuGuildEmployPanelTitle::AttachScene(UUIScene* InScene)
{
    if (UIScene)
        return;
    UIScene = InScene;
    CreateTexts();
}

void UDaxMenuGuildEmployPanelTitle::CreateTexts()
{
    // Checking the text box before adding anything leaves OwnedTexts empty when the scene lacks
    // it.
    if (!UIScene || !OwnedTexts.empty() || !Cast<UPellUITextBox>(FindChildWidget(TITLE_BOX)))
        return;
    const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    // A null guild counts as not full and gives "guild2_employ". The flag is read only here, so a
    // later change to it does not alter a title already made.
    const bool bFull = Guild && (Guild->m_StateFlags & DAXGUILD_FULL);
    FPellCodes Title;
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command,
                                  FString(bFull ? TEXT("guilds_employ") : TEXT("guild2_employ")), Title))
        Title.clear();
    AddWidgetText(TITLE_BOX, &Title);
}

void UDaxMenuGuildEmployPanelTitle::DrawWidgets(FCanvas* Canvas)
{
    if (!UIScene)
        return;
    for (int32 Id : FRAME_IMAGES)
        DrawWidget(Canvas, Id, ANCHOR);
    DrawTextEntry(Canvas, 0, ANCHOR);
}
