// The adventure screen's detail panel.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelHelp.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <array>

// Draws the details of the adventure at the controller's tab and cursor, and owns two particle
// effects. SetUpScene makes the three text records and the hint effect. Draw refills the
// description when the list generation, tab or cursor differs from the last seen values, then
// looks the entry up in the guild's lists and draws from it. StartClearEffect and
// IsClearEffectDone handle effect 0 apart from Draw. OnRemove and FinishDestroy both release the
// effects before the base class goes on.
IMPLEMENT_CLASS(UDaxMenuGuildAdvPanelHelp)

namespace
{
constexpr int32 Root = 50;
constexpr int32 ClearEffect = 5;
constexpr int32 Caption = 6;
constexpr int32 OpenMark = 9;
constexpr int32 Selected = 10;
constexpr int32 IconList = 11;
constexpr int32 Icon = 12;
constexpr int32 ClearedMark = 49;
constexpr int32 Description = 55;
constexpr int32 AchievedMark = 72;
constexpr int32 AchievedHint = 73;
constexpr int32 AchievedCaption = 180;
constexpr std::array<int32, 4> Decorations = {19, 25, 26, 58};

// Text records.
constexpr int32 CaptionText = 0;
constexpr int32 DescriptionText = 1;
constexpr int32 AchievedText = 2;

// Returns null for a missing guild or a tab or row out of range, so callers need one test. The
// pointer leads into the guild's own array and must not be kept after that array changes.
const FDaxGuildAdventureEntry* EntryAt(const UDaxMenuGuildAdvCtrl& Ctrl, int32 Tab, int32 Row)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UDaxMenuGuild* Guild = Menus ? Menus->GetMenuGuild() : nullptr;
    (void)Ctrl;
    if (!Guild || Tab < 0 || size_t(Tab) >= Guild->m_AdvLists.size())
        return nullptr;
    const TArray<FDaxGuildAdventureEntry>& List = Guild->m_AdvLists[size_t(Tab)];
    return Row >= 0 && size_t(Row) < List.size() ? &List[size_t(Row)] : nullptr;
}
} // namespace

void UDaxMenuGuildAdvPanelHelp::OnRemove()
{
    PellHelp_ReleasePageEffects(Effects);
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuGuildAdvPanelHelp::FinishDestroy()
{
    PellHelp_ReleasePageEffects(Effects);
    UPellMenuScreenPanel::FinishDestroy();
}

void UDaxMenuGuildAdvPanelHelp::SetUpScene()
{
    DaxGuildAdv_MakeTextRecord(*this, CaptionText, Caption, nullptr, false);
    DaxGuildAdv_MakeTextRecord(*this, AchievedText, AchievedCaption, nullptr, false);
    const FPellCodes Unknown = DaxGuildAdv_SheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    DaxGuildAdv_MakeTextRecord(*this, DescriptionText, Description, &Unknown, true);
    // Effects still held are released before assign overwrites their pointers. Record 0 then stays
    // null until StartClearEffect fills it.
    PellHelp_ReleasePageEffects(Effects);
    Effects.assign(2, nullptr);
    Effects[1] = DaxGuildAdv_MakeWidgetEffect(*this, AchievedHint);
}

void UDaxMenuGuildAdvPanelHelp::Draw(FCanvas* Canvas)
{
    // The hint is switched off ahead of the early returns, so it doesn't linger when the panel
    // turns inactive or the cursor leaves an achieved entry. The achieved case below switches it
    // on again.
    if (Effects.size() > 1)
        PellHelp_SetEffectShown(Effects[1], false);
    const UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
    if (!IsActive() || !Ctrl)
        return;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UDaxMenuGuild* Guild = Menus ? Menus->GetMenuGuild() : nullptr;
    const int32 Generation = Guild ? Guild->m_ListGeneration : 0;
    // The generation catches a list that changed under an unmoved cursor. The seen values start at
    // -1, so a first draw with generation 0 fills the text.
    if (Generation != ListGenerationSeen || Ctrl->Tab != TabSeen || Ctrl->Cursor != CursorSeen)
    {
        ListGenerationSeen = Generation;
        TabSeen = Ctrl->Tab;
        CursorSeen = Ctrl->Cursor;
        if (const FDaxGuildAdventureEntry* Entry = EntryAt(*Ctrl, TabSeen, CursorSeen))
            DaxGuildAdv_SetRecordText(*this, DescriptionText, Entry->Text);
    }
    for (int32 Id : Decorations)
        DaxGuildAdv_DrawImage(*this, Canvas, Id, Root);
    const FDaxGuildAdventureEntry* Entry = EntryAt(*Ctrl, TabSeen, CursorSeen);
    if (!Entry)
        return;
    DaxGuildAdv_DrawText(*this, Canvas, DescriptionText, Root);
    DaxGuildAdv_DrawText(*this, Canvas, CaptionText, Root);
    DaxGuildAdv_DrawImage(*this, Canvas, Selected, Root);
    // A cleared entry gets its own mark alone, an achieved one gets its mark and the open mark,
    // and the remaining states get the open mark.
    if (Entry->State == DAXGUILD_ADV_STATE_CLEARED)
        DaxGuildAdv_DrawImage(*this, Canvas, ClearedMark, Root);
    else if (Entry->State == DAXGUILD_ADV_STATE_ACHIEVED)
    {
        DaxGuildAdv_DrawImage(*this, Canvas, AchievedMark, Root);
        DaxGuildAdv_DrawImage(*this, Canvas, OpenMark, Root);
    }
    else
        DaxGuildAdv_DrawImage(*this, Canvas, OpenMark, Root);
    if (Entry->State == DAXGUILD_ADV_STATE_ACHIEVED)
    {
        DaxGuildAdv_DrawText(*this, Canvas, AchievedText, Root);
        if (Effects.size() > 1)
            DaxGuildAdv_ShowEffectAtWidget(*this, Effects[1], AchievedHint, Root);
    }
    auto* List = Cast<UPellUIList>(FindChildWidget(IconList));
    if (!List)
        return;
    // The list's cells cap the icons: with 2 rows of 5 columns and a second value of 12, 10 are
    // drawn.
    const int32 Items = List->m_RowCount * List->m_ColumnCount;
    // The fallback of 1 keeps the remainder and division below defined for any column count.
    const int32 Columns = List->m_ColumnCount > 0 ? List->m_ColumnCount : 1;
    const FVector2D First = List->GetCellOffset(Icon, 0, 0);
    for (int32 M = 0; M < Items && M < Entry->SecondValue; ++M)
    {
        FPellMenuWidgetDraw Draw;
        if (!PrepareWidget(Icon, Root, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
            break;
        const FVector2D At = List->GetCellOffset(Icon, M % Columns, M / Columns);
        // The icon is prepared at its own place, so it moves by the cell's distance from the first
        // cell. With 5 columns, M = 7 takes column 2 of row 1.
        Draw.X += At.X - First.X;
        Draw.Y += At.Y - First.Y;
        DrawPreparedWidget(Canvas, Draw);
    }
}

void UDaxMenuGuildAdvPanelHelp::StartClearEffect()
{
    if (Effects.size() < 2)
        Effects.resize(2, nullptr);
    PellHelp_ReleasePageEffect(Effects[0]);
    Effects[0] = DaxGuildAdv_MakeWidgetEffect(*this, ClearEffect);
    // Record 0 stays null when no effect could be made, and IsClearEffectDone then reports done,
    // so a waiting controller isn't held up.
    if (!Effects[0])
        return;
    DaxGuildAdv_ShowEffectAtWidget(*this, Effects[0], ClearEffect, Root);
    PellHelp_RestartEffect(Effects[0]);
}

bool UDaxMenuGuildAdvPanelHelp::IsClearEffectDone() const
{
    return DaxGuildAdv_IsEffectDone(Effects.empty() ? nullptr : Effects[0]);
}
