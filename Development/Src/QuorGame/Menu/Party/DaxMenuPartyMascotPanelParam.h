// The mascot's three parameters: per track a caption, the level's name, an
// experience gauge and a row of level pips.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

// The gauge's share of its width for experience Progress of a level of
// Span: a small minimum, full at the last level; a span of 0 or below (two
// levels with one threshold) draws full, never a fraction that is not a
// number.
float DaxMascot_GaugeFraction(int32 Progress, int32 Span);

// The number of filled pips of a level over a pip list of Columns cells.
int32 DaxMascot_FilledPips(int32 Level, int32 Columns);

// Bit of the flags word: the level names wait to be copied into the texts.
inline constexpr uint32 DAXMASCOTPARAM_COPY_NAMES = 0x1;

class UDaxMenuPartyMascotPanelParam : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMascotPanelParam, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the captions from their widgets, the three name boxes "unknown".
    void Init() override;
    // While active and the controller is there: the names copied once, then
    // the See, Art and Str blocks.
    void Draw(FCanvas* Canvas) override;

    uint32 Flags = 0;
    // The text entries: Str caption, Str name, Art caption, Art name, See
    // caption, See name (-1 for a widget the scene lacks).
    std::array<int32, 6> Texts{-1, -1, -1, -1, -1, -1};

private:
    void DrawGauge(FCanvas* Canvas, int32 Key, float Fraction);
    void DrawPips(FCanvas* Canvas, int32 ListKey, int32 PipKey, int32 Count);
};
