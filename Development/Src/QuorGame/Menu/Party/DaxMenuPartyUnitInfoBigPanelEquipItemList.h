// The large unit-info screen's item choice: the party's items of the chosen
// category for the slot being changed, one row each with icon and name, the
// rows that cannot go into the slot dimmed, a take-off row above them, the
// cursor's row barred, gliding to keep the cursor in view with rows fading
// at the band's edges, a scroll bar and the shared menu cursor.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigCtrl;

// The list set of an equipment slot: 0 (weapons and shields) for the two
// weapon slots, 1 (accessories) above them.
int32 DaxEquipItemList_ListSet(int32 Slot);
// Whether an entry of Flags may go into Slot: the first-slot bit for slots
// 0 and 2, the second-slot bit for 1 and 3, always for any other slot.
bool DaxEquipItemList_IsUsable(int32 Slot, uint32 Flags);
// The first row in view that keeps cursor C visible among N rows with V in
// view, from the previous first row Top.
int32 DaxEquipItemList_TopRow(int32 Top, int32 C, int32 N, int32 V);

class UDaxMenuPartyUnitInfoBigPanelEquipItemList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelEquipItemList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the empty-category and take-off texts, the band from the
    // height of the root panel.
    void Init() override;
    // While active with its controller: rows rebuilt for a new list
    // version, list set or category; the frame, the take-off row, the rows
    // (or the empty text, the cursor then 0), the scroll bar, and while
    // open the shared cursor.
    void Draw(FCanvas* Canvas) override;
    // The frame's tick; unless closed, the scroll offset glides to its target.
    void Tick(float DeltaSeconds) override;

    // The index into OwnedTexts of text entry Entry (0 empty text, 1
    // take-off row, 2 + i the name of row i); -1 when not made.
    int32 GetTextIndex(int32 Entry) const;
    // The handle of text entry Entry; 0 or below when none.
    int32 GetTextHandle(int32 Entry) const;
    // The icon of row Row; null when it has none.
    UTexture2D* GetRowIcon(int32 Row) const;

    int32 m_CachedListVersion = -1;
    int32 m_CachedListSet = -1;
    int32 m_CachedCategory = -1;
    int32 m_TopRow = 0;
    float m_ScrollOffset = 0.0f;
    float m_ScrollTarget = 0.0f;
    float m_BandTop = 0.0f;
    float m_FadeInEnd = 0.0f;
    float m_FadeOutStart = 0.0f;
    float m_BandBottom = 0.0f;

private:
    // The rows of the category and the name texts they need.
    void RebuildRows(const FDaxPartyItemList& Entries);
    void SetTextEntry(int32 Entry, int32 Index);
    void DrawRows(FCanvas* Canvas, UDaxMenuPartyUnitInfoBigCtrl& Ctrl, const FDaxPartyItemList* Entries);
    void PlaceMenuCursor(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl, int32 Count);

    // Text entry k's index into OwnedTexts (-1 none).
    TArray<int32> TextEntries;
};
