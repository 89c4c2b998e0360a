// The unit arrows of the large unit-info screen: the effects go off at the
// start of every draw and on again only while the arrows are seen, so they
// vanish as soon as the panel stops drawing.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitArrow.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelUnitArrow)

namespace
{
// Caption widget and effect widget of each arrow, by entry.
struct FArrow
{
    int32 Caption;
    int32 Effect;
};
constexpr FArrow ARROWS[2] = {{480, 208}, {481, 209}};
} // namespace

void UDaxMenuPartyUnitInfoBigPanelUnitArrow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    for (size_t Entry = 0; Entry < std::size(ARROWS); ++Entry)
    {
        // Each caption keeps its own entry, a missing one with no text.
        if (!Cast<UPellUIText>(FindChildWidget(ARROWS[Entry].Caption)) ||
            CreateWidgetText(ARROWS[Entry].Caption) != int32(Entry))
        {
            OwnedTexts.resize(Entry + 1);
            OwnedTexts[Entry] = FOwnedText{-1, 0, 0};
        }
    }
    for (size_t Entry = 0; Entry < std::size(ARROWS); ++Entry)
        CreateWidgetEffect(int32(Entry), ARROWS[Entry].Effect);
}

bool UDaxMenuPartyUnitInfoBigPanelUnitArrow::AreArrowsShown() const
{
    if (!IsActive())
        return false;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    return Ctrl && Ctrl->m_UnitIndices.size() > 1 && DaxPartyBig_ShownUnitRow(*Ctrl) >= 0;
}

void UDaxMenuPartyUnitInfoBigPanelUnitArrow::Draw(FCanvas* Canvas)
{
    HideWidgetEffects();
    if (!AreArrowsShown())
        return;
    for (size_t Entry = 0; Entry < std::size(ARROWS); ++Entry)
    {
        if (Entry < OwnedTexts.size() && OwnedTexts[Entry].Handle >= 1)
            DrawWidgetText(Canvas, int32(Entry));
        PlaceWidgetEffect(int32(Entry), ARROWS[Entry].Effect);
    }
}
