// The union board's member rows of the chosen union: row 0 the leader, rows
// 1 to 4 the other members, each a background, the name, a two-part bar, the
// face, the role mark and the slot number; a slot without a unit an empty
// row. While the members are checked or set, the row under the controller's
// cursor slides left and is highlighted, and while they are checked the
// menu cursor points at it. The names are rebuilt only when the union
// changes or a rebuild is forced.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

// The unit list's scene keys.
inline constexpr int32 DAXBOARDUNITS_KEY_ROOT = 89;
inline constexpr int32 DAXBOARDUNITS_KEY_LIST = 90;
inline constexpr int32 DAXBOARDUNITS_KEY_CURSOR = 91;
inline constexpr int32 DAXBOARDUNITS_KEY_BACK = 92;
inline constexpr int32 DAXBOARDUNITS_KEY_BACK_2 = 337;
inline constexpr int32 DAXBOARDUNITS_KEY_NAME = 96;
inline constexpr int32 DAXBOARDUNITS_KEY_EMPTY = 295;
inline constexpr int32 DAXBOARDUNITS_KEY_BAR = 296;
inline constexpr int32 DAXBOARDUNITS_KEY_BAR_2 = 387;
inline constexpr int32 DAXBOARDUNITS_KEY_FACE = 95;
inline constexpr int32 DAXBOARDUNITS_KEY_ROLE = 218;
inline constexpr int32 DAXBOARDUNITS_KEY_NUMBER = 219;
inline constexpr int32 DAXBOARDUNITS_ROWS = 5;
// Groups of four texts made (three labels never drawn, then the name).
inline constexpr int32 DAXBOARDUNITS_TEXT_GROUPS = 11;
// How far a row slides out, and how fast it goes and comes back (a second).
inline constexpr float DAXBOARDUNITS_SLIDE = -20.0f;
inline constexpr float DAXBOARDUNITS_SLIDE_OUT = 160.0f;
inline constexpr float DAXBOARDUNITS_SLIDE_BACK = 80.0f;

// The slides of the five rows after DeltaSeconds with Target the row being
// checked or set (-1 none).
void DaxPartyBoardUnits_StepSlides(std::array<float, DAXBOARDUNITS_ROWS>& Slides, int32 Target,
                                   float DeltaSeconds);

class UDaxMenuPartyUnionBoardPanelUnitList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelUnitList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the frame's opening, the empty-row text, the name texts of the
    // eleven groups and the bar's authored width.
    void Init() override;
    // The frame's tick, then the rows' slides while the controller is there.
    void Tick(float DeltaSeconds) override;
    // The names rebuilt on a union change, then the rows and the cursor.
    void Draw(FCanvas* Canvas) override;

    // The union to show; Force rebuilds the names even for the same row.
    void SetUnion(int32 Union, int32 Force);
    int32 m_Union = -1;
    int32 m_ShownUnion = -1;
    float m_BarWidth = 128.0f;
    std::array<float, DAXBOARDUNITS_ROWS> m_RowSlide{};
    // The text table's entries (index into the owned texts; -1 none).
    TArray<int32> m_Texts;

    // The handle of text entry I; 0 when there is none.
    int32 TextHandle(int32 I) const;

private:
    void RebuildNames();
};
