// The top screen's battle rank panel: the party's battle rank as a number
// under a caption, red while the field's rank flag is set. The rank is read
// only at a refresh request, which Init raises, so the first frame shows it.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The panel's scene keys.
inline constexpr int32 DAXTOPRANK_KEY_CAPTION = 115;
inline constexpr int32 DAXTOPRANK_KEY_NUMBER = 116;
inline constexpr int32 DAXTOPRANK_KEY_PLATE = 117;
inline constexpr int32 DAXTOPRANK_KEY_ROOT = 118;
// Bits of the panel's flags word.
inline constexpr uint32 DAXTOPRANK_REFRESH = 0x1;
inline constexpr uint32 DAXTOPRANK_HIGHLIGHT = 0x2;
// The field's bool work flag that draws the rank red.
inline constexpr int32 DAXTOPRANK_FLAG_KIND = 8;
inline constexpr int32 DAXTOPRANK_FLAG_INDEX = 123;
// The colour of a highlighted rank (the widget's alpha kept).
inline constexpr float DAXTOPRANK_RED[3] = {1.0f, 0.05f, 0.05f};

class UDaxMenuPartyTopPanelBattleRank : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyTopPanelBattleRank, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, the refresh request, then the caption (entry 0)
    // once the scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active: a pending refresh reloads the rank (1 without the
    // system work row) and the highlight; then the plate, the caption and
    // the rank.
    void Draw(FCanvas* Canvas) override;
    void RequestRefresh() { RankFlags |= DAXTOPRANK_REFRESH; }

    uint32 RankFlags = 0;
    int32 Rank = 0;

private:
    void MakeTexts();
    bool bTextsMade = false;
};
