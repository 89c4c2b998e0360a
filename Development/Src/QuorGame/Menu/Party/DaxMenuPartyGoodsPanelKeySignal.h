// The key signals of the party menu: a one-line button hint in a text box
// of the screen's scene, made once from a fixed label and drawn every frame.
// The goods and the member screens each have one; both run the same steps
// over the variant table.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// One key signal: its screen, its label (sheet "word_menu_command") and the
// text box it is made in; the goods one follows the controller's offset.
struct FDaxPartyKeySignalVariant
{
    EDaxPartyScreen Screen;
    const TCHAR* Label;
    int32 TextKey;
    bool bFollowsGoodsOffset;
};

inline constexpr int32 DAXPARTYKS_GOODS = 0;
inline constexpr int32 DAXPARTYKS_MEMBER = 1;
// How far the goods hint rises while the category cursor is 2 or more.
inline constexpr float DAXPARTYKS_GOODS_RISE = 40.0f;

const FDaxPartyKeySignalVariant& DaxPartyKeySignal_Variant(int32 Which);
// The text from the variant's text box into entry 0; nothing without a box.
void DaxPartyKeySignal_Init(UDaxMenuPartyPanel& Panel, const FDaxPartyKeySignalVariant& Variant);
// Entry 0 at its box, moved by the variant's offset; nothing without the
// variant's controller or a text.
void DaxPartyKeySignal_Draw(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, const FDaxPartyKeySignalVariant& Variant);

class UDaxMenuPartyGoodsPanelKeySignal : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelKeySignal, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: "ks_sort_item" in text box 114.
    void Init() override;
    // While active: the hint at its box plus the goods panel offset, 40 higher
    // from category 2 on.
    void DrawWidgets(FCanvas* Canvas) override;
};
