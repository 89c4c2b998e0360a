// The adventure screen's category tabs.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvTab.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <array>

// Repeats one image widget over the cells of a list widget to form the tabs, then draws one text
// for the controller's current tab. Init fills the icon array, while SetUpScene makes text record
// 0 and the hint effects that Draw works on. Draw reads the controller on every call and uses
// TabShown to renew the text only when the tab changes.
IMPLEMENT_CLASS(UDaxMenuGuildAdvPanelAdvTab)

namespace
{
constexpr int32 Root = 22;
constexpr int32 TabList = 23;
constexpr int32 TabImage = 24;
constexpr int32 TabName = 27;
// Effect records 0 and 1.
constexpr std::array<int32, 2> HintEffects = {314, 313};

// Indexed by tab number like TabIconNames, so the two arrays must keep the same order.
constexpr std::array<const TCHAR*, DAXGUILDADV_TABS> TabLabels = {
    TEXT("ga_category_all"), TEXT("ga_category_entry"), TEXT("ga_category_clear")};
constexpr std::array<const TCHAR*, DAXGUILDADV_TABS> TabIconNames = {
    TEXT("me1x_questtab_icon06a"), TEXT("me1x_guildtab_icon01a"), TEXT("me1x_questtab_icon04a")};
} // namespace

const TCHAR* DaxGuildAdvTab_NameLabel(int32 Tab)
{
    // The range test comes before the cast, since -1 would turn into a huge index.
    return Tab >= 0 && Tab < DAXGUILDADV_TABS ? TabLabels[size_t(Tab)] : nullptr;
}

void UDaxMenuGuildAdvPanelAdvTab::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    // The icons are held by raw pointers, so reporting them keeps them from being collected; a
    // failed load leaves a null to skip.
    for (UTexture2D* Texture : TabIcons)
        if (Texture)
            Out.push_back(Texture);
}

void UDaxMenuGuildAdvPanelAdvTab::OnRemove()
{
    PellHelp_ReleasePageEffects(Effects);
    UPellMenuScreenPanel::OnRemove();
}

void UDaxMenuGuildAdvPanelAdvTab::FinishDestroy()
{
    PellHelp_ReleasePageEffects(Effects);
    UPellMenuScreenPanel::FinishDestroy();
}

void UDaxMenuGuildAdvPanelAdvTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuGuildAdvScenePanel::Init();
    const FString Package = TEXT("MENU_9100_02") + Pell_CurrentLanguageSuffix();
    // Slots start as null so that a failed load leaves a gap and the later icons keep their tab's
    // index.
    TabIcons.assign(TabIconNames.size(), nullptr);
    for (size_t I = 0; I < TabIconNames.size(); ++I)
    {
        FString Error;
        TabIcons[I] = LoadObject<UTexture2D>(*Package, TabIconNames[I], &Error);
    }
}

void UDaxMenuGuildAdvPanelAdvTab::SetUpScene()
{
    // Placeholder until Draw sees the first tab. The record has to exist by then, because setting
    // the text of a record not made does nothing.
    const FPellCodes Unknown = DaxGuildAdv_SheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    DaxGuildAdv_MakeTextRecord(*this, 0, TabName, &Unknown, true);
    // Releases effects from an earlier setup before their pointers are overwritten.
    PellHelp_ReleasePageEffects(Effects);
    Effects.assign(HintEffects.size(), nullptr);
    for (size_t I = 0; I < HintEffects.size(); ++I)
        Effects[I] = DaxGuildAdv_MakeWidgetEffect(*this, HintEffects[I]);
}

void UDaxMenuGuildAdvPanelAdvTab::Draw(FCanvas* Canvas)
{
    // Done before the early return, so an inactive panel or a missing controller leaves no hint
    // showing.
    for (UParticleSystemComponent* Effect : Effects)
        PellHelp_SetEffectShown(Effect, false);
    const UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
    if (!IsActive() || !Ctrl)
        return;
    if (Ctrl->Tab != TabShown)
    {
        // Stored even when the tab has no label: going from tab 1 to 5 keeps the text of tab 1 and
        // is not retried on each draw.
        TabShown = Ctrl->Tab;
        if (const TCHAR* Label = DaxGuildAdvTab_NameLabel(TabShown))
            DaxGuildAdv_SetRecordText(*this, 0,
                                      DaxGuildAdv_SheetText(QuorPlanSheet::word_menu_command, Label));
    }
    if (auto* List = Cast<UPellUIList>(FindChildWidget(TabList)))
    {
        const int32 Items = List->m_RowCount * List->m_ColumnCount;
        const FVector2D First = List->GetCellOffset(TabImage, 0, 0);
        for (int32 Item = 0; Item < Items; ++Item)
        {
            // Items run along the columns, then down the rows.
            const int32 Columns = List->m_ColumnCount > 0 ? List->m_ColumnCount : 1;
            // With 3 columns, item 4 lands in column 1 of row 1.
            const FVector2D At = List->GetCellOffset(TabImage, Item % Columns, Item / Columns);
            FPellMenuWidgetDraw Draw;
            // Prepared afresh for each item, because the position, surface and colour are changed
            // below.
            if (!PrepareWidget(TabImage, Root, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
                break;
            // The prepared position stands for cell 0, so only the distance from that cell is
            // added.
            Draw.X += At.X - First.X;
            Draw.Y += At.Y - First.Y;
            // A material instance keeps its place, as does the widget's own surface when an item
            // has no loaded icon.
            if (size_t(Item) < TabIcons.size() && TabIcons[size_t(Item)] &&
                !Cast<UMaterialInstanceConstant>(Draw.Surface))
                Draw.Surface = TabIcons[size_t(Item)];
            if (Item != TabShown)
            {
                // Alpha is left alone; a red of 0.8 becomes 0.2.
                Draw.Colour.R *= DAXGUILDADV_TAB_DIM;
                Draw.Colour.G *= DAXGUILDADV_TAB_DIM;
                Draw.Colour.B *= DAXGUILDADV_TAB_DIM;
            }
            DrawPreparedWidget(Canvas, Draw);
        }
    }
    if (Ctrl->CurrentState == DAXGUILDADV_STATE_LIST)
        for (size_t I = 0; I < HintEffects.size() && I < Effects.size(); ++I)
            DaxGuildAdv_ShowEffectAtWidget(*this, Effects[I], HintEffects[I], Root);
    DaxGuildAdv_DrawText(*this, Canvas, 0, Root);
}
