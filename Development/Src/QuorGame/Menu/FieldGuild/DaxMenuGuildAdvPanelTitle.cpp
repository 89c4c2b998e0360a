// The adventure screen's title.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelTitle.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <array>

// Draws the screen's heading as one text over four frame images. SetUpScene looks the text up in
// the command word sheet and stores it as record 0, so DrawWidgets needs no lookup of its own.
// Without a controller nothing is drawn.
IMPLEMENT_CLASS(UDaxMenuGuildAdvPanelTitle)

namespace
{
constexpr int32 Root = 1;
constexpr int32 TitleBox = 7;
constexpr std::array<int32, 4> Frame = {4, 3, 2, 41};
} // namespace

void UDaxMenuGuildAdvPanelTitle::SetUpScene()
{
    const FPellCodes Title = DaxGuildAdv_SheetText(QuorPlanSheet::word_menu_command, TEXT("guild_adventure"));
    DaxGuildAdv_MakeTextRecord(*this, 0, TitleBox, &Title, false);
}

void UDaxMenuGuildAdvPanelTitle::DrawWidgets(FCanvas* Canvas)
{
    if (!DaxMenuGuildAdv_FindCtrl())
        return;
    for (int32 Id : Frame)
        DaxGuildAdv_DrawImage(*this, Canvas, Id, Root);
    DaxGuildAdv_DrawText(*this, Canvas, 0, Root);
}
