// The goods screen's tab row: one icon per sub-list of the weapons,
// tools and materials, right-aligned in the row's cells, the current one
// bright and the others darkened; a single icon for the other categories;
// the current sub-list's caption; and arrow effects while the sub-list can
// be switched.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// Texture-table entries of the icons.
inline constexpr int32 DAXGOODSTAB_TEXTURES = 33;

// The icon texture name of texture-table entry Entry; null for an entry
// that stays empty.
const TCHAR* DaxGoodsTab_IconName(int32 Entry);
// The texture-table entry of sub-list SubList's icon in Category; -1 where
// the category has no icon of that index (weapons 4, tools 8, materials 7).
// Categories without sub-lists have one icon whatever SubList is.
int32 DaxGoodsTab_IconEntry(int32 Category, int32 SubList);
// The caption label of the pair; null where the caption stays as it is.
const TCHAR* DaxGoodsTab_CaptionLabel(int32 Category, int32 SubList);

class UDaxMenuPartyGoodsPanelItemTab : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelItemTab, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the icons ("MENU_9100_01" with the language suffix), the caption
    // "item_category_all" and the two arrow effects.
    void Init() override;
    // Effects off; while active with a goods controller: the caption for a
    // new pair of cursors, the icons, the arrows while the sub-list can be
    // switched, the caption.
    void Draw(FCanvas* Canvas) override;

    int32 LastCategory = 0;
    int32 LastSubList = 0;
    int32 CaptionText = -1;
};
