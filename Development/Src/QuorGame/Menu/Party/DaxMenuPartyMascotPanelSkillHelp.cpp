// The mascot skill help panel: the box and the help of the skill under the
// controller's cursor, changed only when the cursor changes.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelSkillHelp.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"

// Keeps one text object and refills it when the controller's SkillCursor differs from ShownSkill.
// Init creates the text with a placeholder, and Draw compares, updates and then draws the images
// and the text.
IMPLEMENT_CLASS(UDaxMenuPartyMascotPanelSkillHelp)

namespace
{
constexpr int32 HELP_BOX = 45;
constexpr int32 IMAGES[] = {4, 3, 2, 8};
} // namespace

void UDaxMenuPartyMascotPanelSkillHelp::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // No cursor value is -1, so the first active draw that finds the controller always fills in
    // the help.
    ShownSkill = -1;
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    HelpText = CreateWidgetText(HELP_BOX, &Unknown);
}

void UDaxMenuPartyMascotPanelSkillHelp::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    if (const auto* Ctrl = FindControllerAs<UDaxMenuPartyMascotCtrl>(); Ctrl && Ctrl->SkillCursor != ShownSkill)
    {
        ShownSkill = Ctrl->SkillCursor;
        const FDaxMascotSkill* Skill = Ctrl->GetSkill(ShownSkill);
        // Stays 0 when the text entry was not created, and the update below is then skipped.
        const int32 Handle =
            HelpText >= 0 && size_t(HelpText) < OwnedTexts.size() ? OwnedTexts[size_t(HelpText)].Handle : 0;
        if (Skill && Handle > 0)
            PellMessageManager::Get().SetTextString(Handle,
                                                    Skill->Help.empty() ? PellMenuScreen_BlankText() : Skill->Help);
    }
    for (int32 Key : IMAGES)
        DrawImageWidget(Canvas, Key);
    // Drawn after the images, so the help lies on top of them.
    DrawWidgetText(Canvas, HelpText);
}
