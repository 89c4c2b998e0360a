// The large unit-info screen's item-choice tabs: for a weapon slot one tab
// per weapon category, the chosen one bright, the others dimmed, with two
// arrow effects while the sort menu is closed; for any other slot the one
// accessory tab. Below them, the chosen category's name.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// Texture entries of the tabs: blade, breaker, pole, shield, two unused,
// accessory.
inline constexpr int32 DAXEQUIPTAB_TEXTURES = 7;
inline constexpr int32 DAXEQUIPTAB_ACCESSORY = 6;

// The tab texture of entry Index in the tab package; null for none.
const TCHAR* DaxEquipItemTab_IconName(int32 Index);
// The "word_menu_command" label of the category's name for a slot; null
// for a weapon slot's category outside 0-3.
const TCHAR* DaxEquipItemTab_CategoryLabel(int32 Slot, int32 Category);

class UDaxMenuPartyUnitInfoBigPanelEquipItemTab : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelEquipItemTab, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the tab icons ("MENU_9100_01" with the language suffix), the
    // name text ("item_category_all"), the two effects.
    void Init() override;
    // Effects off; while active with its controller: the name for a new
    // slot or category, the tabs, the name and, for a weapon slot with the
    // sort menu closed, the effects.
    void Draw(FCanvas* Canvas) override;

    // The name text's handle; 0 or below when none.
    int32 GetNameHandle() const;

    // -1 until the first draw, so that it names the category at once.
    int32 m_CachedSlot = -1;
    int32 m_CachedCategory = -1;
    int32 NameText = -1; // index into OwnedTexts
};
