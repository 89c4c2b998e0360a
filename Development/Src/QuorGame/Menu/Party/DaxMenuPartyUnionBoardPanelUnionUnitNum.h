// The union board's count box: the party unions formed against the most the
// party may form, and the leaders standing in the party unions against the
// leaders allowed in battle; a count at its limit is drawn red. The counts
// are read at the first active draw after Init or a refresh request and kept
// in between.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr int32 DAXBOARDCOUNT_KEY_ROOT = 318;
// Bit of m_Flags.
inline constexpr uint32 DAXBOARDCOUNT_REFRESH = 0x1;
// The text widgets of entries 0 to 5, each with its own label.
inline constexpr int32 DAXBOARDCOUNT_TEXT_KEYS[6] = {330, 328, 326, 324, 322, 320};

class UDaxMenuPartyUnionBoardPanelUnionUnitNum : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelUnionUnitNum, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, the refresh request, then the six texts once the
    // scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active: a pending refresh reads the counts again; then the union
    // row (image 325) and the leader row (image 319). The scene's trooper
    // group (image 336) is not drawn.
    void Draw(FCanvas* Canvas) override;
    // The counts are read again at the next active draw.
    void RequestRefresh() { m_Flags |= DAXBOARDCOUNT_REFRESH; }

    uint32 m_Flags = DAXBOARDCOUNT_REFRESH;
    int32 m_UnionMax = 0;
    int32 m_UnionsFormed = 0;
    int32 m_LeaderMax = 0;
    int32 m_Leaders = 0;

private:
    void MakeTexts();
    bool bTextsMade = false;
};
