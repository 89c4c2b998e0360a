// The goods screen's item list: the rows of the current sub-list with name,
// icon, number held (tools, materials, monster items) and list-top mark,
// the cursor's row barred, gliding so that the cursor stays in view, rows
// fading at the band's edges, a scroll bar, the mark key's hint and the
// shared menu cursor at the cursor's row.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UTexture2D;

// The first visible row that keeps cursor C of N entries in view with V
// rows visible, from the previous first row First.
int32 DaxGoodsList_FirstRow(int32 First, int32 C, int32 N, int32 V);

class UDaxMenuPartyGoodsPanelItemList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelItemList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the empty-category line, the two mark hints and the band from
    // the root's height.
    void Init() override;
    // The frame's tick; the scroll offset glides to its target.
    void Tick(float DeltaSeconds) override;
    // While active with a goods controller: rows rebuilt on a new sub-list
    // or list version, the cursor-row position and the clamped cursor
    // written back, the frame, the rows, the hint, the scroll bar and, while
    // open, the shared cursor.
    void Draw(FCanvas* Canvas) override;

    // Row i's icon, kept in the window's texture table (null: none).
    UTexture2D* GetRowIcon(int32 Row) const;

    int32 LastListVersion = 0;
    int32 LastCategory = -1;
    int32 LastSubList = -1;
    // Indices into OwnedTexts (-1 none): 0 the empty-category line, 1 the
    // hint for setting the mark, 2 for clearing it, 3 + i row i's name.
    TArray<int32> Texts;
    int32 FirstRow = 0;
    float ScrollOffset = 0.0f;
    float ScrollTarget = 0.0f;
    // Below the root's top: limit, fade-in end, fade-out start, limit.
    float Band[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
