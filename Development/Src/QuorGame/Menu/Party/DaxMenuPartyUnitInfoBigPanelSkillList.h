// The large unit-info screen's skill list: the shown unit's skills of the
// chosen tab, each group under a heading row naming its sub-category, one
// row per skill with icon and name, marked skills (and wholly marked
// groups) dimmed with their mark, skill rows tinted by the group's kind,
// gliding to keep the cursor in view with rows fading at the band's edges,
// a scroll bar, the shared menu cursor and the mark key guide.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigCtrl;
class UTexture2D;
struct FDaxBigSkillTab;

// Rows that have their own name texts and icon entries; later rows draw
// without them.
inline constexpr int32 DAXSKILLLIST_NAMED_ROWS = 228;
// Text entries: the empty-tab text, the two mark guides, the skill names,
// the group names.
inline constexpr int32 DAXSKILLLIST_TEXT_EMPTY = 0;
inline constexpr int32 DAXSKILLLIST_TEXT_MARK_ON = 1;
inline constexpr int32 DAXSKILLLIST_TEXT_MARK_OFF = 2;
inline constexpr int32 DAXSKILLLIST_TEXT_SKILL = 3;
inline constexpr int32 DAXSKILLLIST_TEXT_GROUP = DAXSKILLLIST_TEXT_SKILL + DAXSKILLLIST_NAMED_ROWS;
inline constexpr int32 DAXSKILLLIST_TEXTS = DAXSKILLLIST_TEXT_GROUP + DAXSKILLLIST_NAMED_ROWS;
// The texture entry of the group-end strip.
inline constexpr int32 DAXSKILLLIST_GROUP_END = DAXSKILLLIST_NAMED_ROWS;

// The "icon_skill" texture name of icon id Icon: column 3 of the first row
// whose column 1 reads as Icon; empty when none does.
FString DaxSkillList_IconName(int32 Icon);
// The icon id of a battle_act_category_sub row (byte 4); -1 without a row.
int32 DaxSkillList_CategoryIcon(int32 Category);
// The icon id of an action: of its own (byte 8), its equipment category's
// and its sub-category's, the first the icon table knows; -1 when none.
int32 DaxSkillList_ActionIcon(int32 Action);
// The name of a sub-category and of an action through their word sheets;
// the blank text when a link is missing.
FPellCodes DaxSkillList_CategoryName(int32 Category);
FPellCodes DaxSkillList_ActionName(int32 Action);

class UDaxMenuPartyUnitInfoBigPanelSkillList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelSkillList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the empty-tab text, the mark guides, the 228 + 228 name texts,
    // the group-end texture, the band from the height of the root panel.
    void Init() override;
    // While active with its controller: rows rebuilt for a new unit, tab or
    // list version; for a valid unit the frame, the rows (or the empty
    // text), the mark guide, the scroll bar and the shared cursor.
    void Draw(FCanvas* Canvas) override;
    // The frame's tick; unless closed, the scroll offset glides to its target.
    void Tick(float DeltaSeconds) override;

    // The next draw rebuilds the rows.
    void Invalidate();

    // The index into OwnedTexts of text entry Entry; -1 when not made.
    int32 GetTextIndex(int32 Entry) const;
    // The handle of text entry Entry; 0 or below when none.
    int32 GetTextHandle(int32 Entry) const;
    // The texture entry Index (a row's icon, or the group-end strip); null
    // when none.
    UTexture2D* GetTextureEntry(int32 Index) const;
    int32 GetRowCount() const { return int32(m_RowIsGroup.size()); }

    int32 m_CachedUnitIndex = -1;
    int32 m_CachedCategory = -1;
    int32 m_CachedListVersion = -1;
    int32 m_TopRow = 0;
    float m_ScrollOffset = 0.0f;
    float m_ScrollTarget = 0.0f;
    float m_BandTop = 0.0f;
    float m_FadeInEnd = 0.0f;
    float m_FadeOutStart = 0.0f;
    float m_BandBottom = 0.0f;
    TArray<int32> m_RowIsGroup;
    TArray<int32> m_RowKind;
    TArray<int32> m_RowMarked;

private:
    void Rebuild(const FDaxBigSkillTab* Tab);
    void SetRowName(int32 Entry, const FPellCodes& Name);
    void DrawRows(FCanvas* Canvas, const UDaxMenuPartyUnitInfoBigCtrl& Ctrl);
    void PlaceMenuCursor(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl);

    // Text entry k's index into OwnedTexts (-1 none).
    TArray<int32> TextEntries;
    bool bWarnedRows = false;
};
