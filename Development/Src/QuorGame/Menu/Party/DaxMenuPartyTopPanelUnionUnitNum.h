// The top screen's count box: the unions formed against the most the party
// may form, and the leaders standing in unions against the leaders allowed
// in battle; a count that reached its maximum is drawn in the full colour.
// The counts are read at the first frame after Init (or a refresh request)
// and kept.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr int32 DAXTOPCOUNT_KEY_ROOT = 98;
// Bits of the panel's flags word.
inline constexpr uint32 DAXTOPCOUNT_REFRESH = 0x1;
inline constexpr uint32 DAXTOPCOUNT_TROOPERS = 0x2;
// The full colour: green and blue of a count at its maximum times this.
inline constexpr float DAXTOPCOUNT_FULL_FACTOR = 0.3f;

// The text widgets of entries 0 to 8, each from its own label.
inline constexpr int32 DAXTOPCOUNT_TEXT_KEYS[9] = {157, 90, 91, 97, 95, 93, 331, 333, 335};

// One count row: its image, the entries of its three texts, the number
// widgets of its maximum and its current count.
struct FDaxTopCountRow
{
    int32 Image;
    int32 TextA;
    int32 MaxKey;
    int32 TextB;
    int32 CurrentKey;
    int32 TextC;
};
// The unions row and the battle leaders row, in drawing order.
inline constexpr FDaxTopCountRow DAXTOPCOUNT_ROWS[2] = {
    {101, 2, 92, 1, 158, 0},
    {102, 5, 94, 4, 96, 3},
};

// The factor on the widget's colour of a current count against its maximum:
// white below it, else red kept and green and blue times 0.3.
FLinearColor DaxPartyTopCount_Factor(int32 Current, int32 Maximum);
// One count row of a count box: its image, its texts and its two numbers,
// the current count red at or above its maximum.
void DaxPartyTopCount_DrawRow(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, const FDaxTopCountRow& Row,
                              int32 Maximum, int32 Current);

class UDaxMenuPartyTopPanelUnionUnitNum : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyTopPanelUnionUnitNum, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, the refresh request, then the nine texts once the
    // scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active: a pending refresh reads the counts again; then the two
    // rows. The trooper row (image 336, numbers 334 and 332, texts 6 to 8)
    // is never drawn: nothing sets its option and every refresh clears it.
    void Draw(FCanvas* Canvas) override;
    void RequestRefresh() { CountFlags |= DAXTOPCOUNT_REFRESH; }

    uint32 CountFlags = 0;
    int32 UnionMax = 0;
    int32 UnionsFormed = 0;
    int32 LeaderMax = 0;
    int32 LeadersInUnions = 0;
    int32 BattleUnitMax = 0; // trooper option only
    int32 UnitsInUnions = 0; // trooper option only

private:
    void MakeTexts();
    bool bTextsMade = false;
};
