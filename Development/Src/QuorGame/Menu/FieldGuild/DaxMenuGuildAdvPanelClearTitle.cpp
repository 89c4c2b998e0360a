// The banner of a reported adventure.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelClearTitle.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <array>

// Draws a frame, a number and two texts for one adventure. SetUpScene makes text record 0, the
// caption, and record 1, the title, which holds the "unknown" text until SetTitle replaces it.
// SetTitle also keeps the number, which DrawWidgets reads afresh at each draw, and nothing is
// drawn while the controller can't be found.
IMPLEMENT_CLASS(UDaxMenuGuildAdvPanelClearTitle)

namespace
{
constexpr int32 Root = 66;
constexpr int32 Caption = 57;
constexpr int32 NumberWidget = 59;
constexpr int32 TitleBox = 62;
constexpr std::array<int32, 5> Frame = {52, 53, 54, 64, 56};
} // namespace

void UDaxMenuGuildAdvPanelClearTitle::SetUpScene()
{
    DaxGuildAdv_MakeTextRecord(*this, 0, Caption, nullptr, false);
    const FPellCodes Unknown = DaxGuildAdv_SheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    DaxGuildAdv_MakeTextRecord(*this, 1, TitleBox, &Unknown, true);
}

void UDaxMenuGuildAdvPanelClearTitle::SetTitle(int32 InNumber, const FPellCodes& Title)
{
    Number = InNumber;
    DaxGuildAdv_SetRecordText(*this, 1, Title);
}

void UDaxMenuGuildAdvPanelClearTitle::DrawWidgets(FCanvas* Canvas)
{
    if (!DaxMenuGuildAdv_FindCtrl())
        return;
    // The frame images go first so that the title, number and caption lie on top of them.
    for (int32 Id : Frame)
        DaxGuildAdv_DrawImage(*this, Canvas, Id, Root);
    DaxGuildAdv_DrawText(*this, Canvas, 1, Root);
    DrawWidgetNumber(Canvas, NumberWidget, Root, Number);
    DaxGuildAdv_DrawText(*this, Canvas, 0, Root);
}
