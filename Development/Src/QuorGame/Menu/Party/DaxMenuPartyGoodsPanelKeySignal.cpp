// The key-signal steps both variants share, and the goods screen's hint.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelKeySignal.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Makes a one-line hint text when its panel is initialised and draws it every frame. The free
// functions take the panel and a variant row, so a panel class picks only its row. Init creates
// the text in the panel's OwnedTexts and Draw reads it back at index 0, so Init has to run first
// and the hint has to stay the panel's first text.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelKeySignal)

namespace
{
const FDaxPartyKeySignalVariant GVariants[] = {
    {EDaxPartyScreen::Goods, TEXT("ks_sort_item"), 114, true},
    {EDaxPartyScreen::Member, TEXT("ks_check_unit_status"), 117, false},
};
} // namespace

const FDaxPartyKeySignalVariant& DaxPartyKeySignal_Variant(int32 Which)
{
    // Goods is the fallback: a number other than DAXPARTYKS_MEMBER gives row 0, so the index stays
    // inside the table.
    return GVariants[Which == DAXPARTYKS_MEMBER ? 1 : 0];
}

void DaxPartyKeySignal_Init(UDaxMenuPartyPanel& Panel, const FDaxPartyKeySignalVariant& Variant)
{
    if (!Cast<UPellUITextBox>(Panel.FindChildWidget(Variant.TextKey)))
        return;
    Panel.CreateWidgetLabelText(Variant.TextKey, 0, Variant.Label);
}

void DaxPartyKeySignal_Draw(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, const FDaxPartyKeySignalVariant& Variant)
{
    UDaxMenuPartyScreenCtrl* Ctrl = Panel.FindController();
    if (!Ctrl)
        return;
    float OX = 0.0f, OY = 0.0f;
    if (Variant.bFollowsGoodsOffset)
    {
        const auto* Goods = Cast<UDaxMenuPartyGoodsCtrl>(Ctrl);
        if (!Goods)
            return;
        OX = Goods->m_PanelOffset[0];
        OY = Goods->m_PanelOffset[1];
        // With a panel offset of 10 and category 2, OY becomes 10 - 40 = -30; in category 1 it
        // stays 10.
        if (Goods->m_Category >= 2)
            OY -= DAXPARTYKS_GOODS_RISE;
    }
    if (Panel.OwnedTexts.empty() || Panel.OwnedTexts[0].Handle < 1)
        return;
    Panel.DrawWidgetText(Canvas, 0, OX, OY);
}

void UDaxMenuPartyGoodsPanelKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxPartyKeySignal_Init(*this, DaxPartyKeySignal_Variant(DAXPARTYKS_GOODS));
}

void UDaxMenuPartyGoodsPanelKeySignal::DrawWidgets(FCanvas* Canvas)
{
    DaxPartyKeySignal_Draw(*this, Canvas, DaxPartyKeySignal_Variant(DAXPARTYKS_GOODS));
}
