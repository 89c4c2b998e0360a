// The union board's union strip: one entry per slot of the controller's
// union list along the columns of the strip's list widget (formed unions
// tinted with their leader's face and number, guest unions with the guest
// label, empty slots with the empty-slot label), the highlight on the union
// cursor, the order a move would give while the chosen union is moved, the
// sort key signal and the two markers at the ends of the strip. Everything
// shown is read from the controller every frame.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The strip's scene keys.
inline constexpr int32 DAXBOARDSTRIP_KEY_ROOT = 105;
inline constexpr int32 DAXBOARDSTRIP_KEY_LIST = 106;
inline constexpr int32 DAXBOARDSTRIP_KEY_PLATE = 108;
inline constexpr int32 DAXBOARDSTRIP_KEY_FACE = 109;
inline constexpr int32 DAXBOARDSTRIP_KEY_NUMBER_PLATE = 111;
inline constexpr int32 DAXBOARDSTRIP_KEY_NUMBER = 112;
inline constexpr int32 DAXBOARDSTRIP_KEY_GUEST = 113;
inline constexpr int32 DAXBOARDSTRIP_KEY_EMPTY = 114;
inline constexpr int32 DAXBOARDSTRIP_KEY_SIGNAL = 117;
inline constexpr int32 DAXBOARDSTRIP_KEY_MARKER_FIRST = 208;
inline constexpr int32 DAXBOARDSTRIP_KEY_MARKER_LAST = 209;
inline constexpr int32 DAXBOARDSTRIP_KEY_HIGHLIGHT = 244;
// Entries that carry their own labels.
inline constexpr int32 DAXBOARDSTRIP_LABELLED = 11;
// Text table: the signal, then the empty-slot and the guest labels.
inline constexpr int32 DAXBOARDSTRIP_TEXT_SIGNAL = 0;
inline constexpr int32 DAXBOARDSTRIP_TEXT_EMPTY = 1;
inline constexpr int32 DAXBOARDSTRIP_TEXT_GUEST = 1 + DAXBOARDSTRIP_LABELLED;
// The column the marker after the last entry is authored at.
inline constexpr int32 DAXBOARDSTRIP_MARKER_COLUMN = 8;

// The column entry D of the union list shows in: D itself, or while the
// union at Cursor is moved to Target, the order that move gives.
int32 DaxPartyBoardStrip_Column(int32 D, int32 Cursor, int32 Target, bool bMoving);

// The parameters an image widget's material copy gets before it draws
// (a negative scalar: not set; a null face: not set).
struct FDaxBoardImageParams
{
    float Saido = -1.0f;
    float AnimSwitch = -1.0f;
    UTexture2D* Face = nullptr;
    const FLinearColor* Colour2 = nullptr;
};

// The image step of the union board's panels with a material copy: widget
// Key placed below the panel's root, moved by (OffsetX, OffsetY), its width
// times WidthScale, its colour times the window's and Factor; a material
// widget draws through its copy at Slot with Params set ("Color" last), a
// texture widget as a plain tile. False when nothing was drawn.
bool DaxPartyBoard_DrawImage(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, int32 Key, int32 Slot,
                             const FDaxBoardImageParams& Params, const FLinearColor& Factor, float OffsetX = 0.0f,
                             float OffsetY = 0.0f, float WidthScale = 1.0f);

class UDaxMenuPartyUnionBoardPanelUnionSelect : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelUnionSelect, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the frame's opening, the signal and the labels, the two markers.
    void Init() override;
    // While active and with the controller: the entries, the signal and the
    // markers.
    void Draw(FCanvas* Canvas) override;

    // Asked by the controller when its chosen union changes; every Draw that
    // finds the controller clears it.
    void RequestRefresh() { m_Flags |= 0x1; }
    uint32 m_Flags = 0;
    // The number plate's colours of union types 0, 1 and any other.
    FLinearColor m_TypeColours[3];
    // The text table's entries (index into the owned texts; -1 none).
    TArray<int32> m_Texts;

private:
    // The handle of text entry I; 0 when there is none.
    int32 TextHandle(int32 I) const;
};
