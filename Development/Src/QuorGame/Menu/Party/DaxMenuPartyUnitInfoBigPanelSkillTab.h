// The large unit-info screen's skill tabs: the five category tabs (all,
// arts, magic, item, extra), the chosen one bright and the others dimmed,
// the chosen category's name, and two arrow effects while the controller
// takes category changes (its top and skill states).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The tab texture of category Category in the tab package, and the
// "word_menu_command" label of its name; null outside 0-4.
const TCHAR* DaxSkillTab_IconName(int32 Category);
const TCHAR* DaxSkillTab_CategoryLabel(int32 Category);

class UDaxMenuPartyUnitInfoBigPanelSkillTab : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelSkillTab, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the tab icons ("MENU_9100_01" with the language suffix), the
    // name text ("item_category_all"), the two effects.
    void Init() override;
    // Effects off; while active: the name for a new category (with a
    // controller), the tabs, the name and, in the controller's top or skill
    // state, the effects.
    void Draw(FCanvas* Canvas) override;

    // The next draw sets the category's name again.
    void Invalidate() { m_CachedCategory = -1; }

    // The name text's handle; 0 or below when none.
    int32 GetNameHandle() const;

    int32 m_CachedCategory = -1;
    int32 NameText = -1; // index into OwnedTexts
};
