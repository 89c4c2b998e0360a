// The skill tabs: icons drawn from the panel's own textures over the tab
// image, one per column of the tab row, the category's name, and the arrow
// effects at their widgets.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillTab.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

#include <iterator>

// Init loads one texture per category into ObjectList and makes the name text and the effects;
// Draw then works from those and from the controller's m_SkillCategory. m_CachedCategory links the
// two: it decides when the name string is set again and which tab is drawn bright. The two free
// functions bound-check the category, so the name lookup in Draw can take whatever the controller
// holds.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelSkillTab)

namespace
{
constexpr int32 ROW = 267, ICON = 268, NAME = 271;
// The position in this array is the effect's entry number: entry 0 sits at widget 314 and entry 1
// at 313. Init and Draw both walk it, so the entries stay matched.
constexpr int32 EFFECT_WIDGETS[] = {314, 313};
constexpr float DIM = 0.25f;

const TCHAR* const IconNames[DAXPARTYBIG_SKILL_TABS] = {
    TEXT("me1x_itemtab_icon01a"), TEXT("me1x_skilltab_icon11a"), TEXT("me1x_skilltab_icon12a"),
    TEXT("me1x_skilltab_icon13a"), TEXT("me1x_skilltab_icon14a")};
const TCHAR* const Labels[DAXPARTYBIG_SKILL_TABS] = {
    TEXT("item_category_all"), TEXT("skill_category_arts"), TEXT("skill_category_magic"),
    TEXT("skill_category_item"), TEXT("skill_category_extra")};
} // namespace

const TCHAR* DaxSkillTab_IconName(int32 Category)
{
    return Category >= 0 && Category < DAXPARTYBIG_SKILL_TABS ? IconNames[Category] : nullptr;
}

const TCHAR* DaxSkillTab_CategoryLabel(int32 Category)
{
    return Category >= 0 && Category < DAXPARTYBIG_SKILL_TABS ? Labels[Category] : nullptr;
}

void UDaxMenuPartyUnitInfoBigPanelSkillTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const FString Package = FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix();
    // A texture's slot is its category number, and Draw indexes by column, so the order of
    // IconNames must stay that of the tabs.
    ObjectList.assign(size_t(DAXPARTYBIG_SKILL_TABS), nullptr);
    for (int32 I = 0; I < DAXPARTYBIG_SKILL_TABS; ++I)
        ObjectList[size_t(I)] = LoadTexture2D(Package, IconNames[I]);
    if (Cast<UPellUITextBox>(FindChildWidget(NAME)))
        NameText = CreateWidgetLabelText(NAME, 0, Labels[0]);
    for (int32 E = 0; E < int32(std::size(EFFECT_WIDGETS)); ++E)
        CreateWidgetEffect(E, EFFECT_WIDGETS[E]);
}

int32 UDaxMenuPartyUnitInfoBigPanelSkillTab::GetNameHandle() const
{
    return NameText >= 0 && size_t(NameText) < OwnedTexts.size() ? OwnedTexts[size_t(NameText)].Handle : -1;
}

void UDaxMenuPartyUnitInfoBigPanelSkillTab::Draw(FCanvas* Canvas)
{
    // This comes before the active check, so a panel that has gone inactive leaves no arrow lit.
    HideWidgetEffects();
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    // The cache starts at -1 and Invalidate puts it back there, so the next draw with a controller
    // on a real category sets the name.
    if (Ctrl && Ctrl->m_SkillCategory != m_CachedCategory)
    {
        // A category outside the five only updates the cache.
        m_CachedCategory = Ctrl->m_SkillCategory;
        if (const TCHAR* Label = DaxSkillTab_CategoryLabel(m_CachedCategory); Label && GetNameHandle() > 0)
            PellMessageManager::Get().SetTextString(GetNameHandle(), DaxPartyPanel_LabelText(0, Label));
    }

    if (auto* Row = Cast<UPellUIList>(FindChildWidget(ROW)))
    {
        const FName IconName = FindChildWidget(ICON) ? FindChildWidget(ICON)->GetFName() : FName();
        // Cell offsets are taken relative to column 0, because the icon widget already stands at
        // the first tab. With column 0 at X 40 and column 2 at X 120, the third tab is shifted by
        // 80.
        const FVector2D Origin = Row->GetCellOffsetByName(IconName, 0, 0);
        // As many tabs as the row has columns; one past the textures draws
        // the widget's own image.
        for (int32 I = 0; I < Row->m_ColumnCount; ++I)
        {
            const FVector2D At = Row->GetCellOffsetByName(IconName, I, 0);
            auto* Texture = size_t(I) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(I)]) : nullptr;
            // Without a controller the last cached category stays bright; while the cache is -1
            // every tab is dimmed to a quarter, with alpha left at 1.
            const float Bright = I == m_CachedCategory ? 1.0f : DIM;
            DrawImageWidgetWithTexture(Canvas, ICON, Texture, At.X - Origin.X, At.Y - Origin.Y,
                                       FLinearColor(Bright, Bright, Bright, 1.0f));
        }
    }
    DrawWidgetText(Canvas, GetNameHandle() > 0 ? NameText : -1);
    if (Ctrl &&
        (Ctrl->CurrentState == DAXPARTYBIG_STATE_MAIN || Ctrl->CurrentState == DAXPARTYBIG_STATE_SKILL))
        for (int32 E = 0; E < int32(std::size(EFFECT_WIDGETS)); ++E)
            PlaceWidgetEffect(E, EFFECT_WIDGETS[E]);
}
