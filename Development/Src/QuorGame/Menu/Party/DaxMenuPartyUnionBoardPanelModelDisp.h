// The union board's 3D board: a five by five board of pieces, the members of
// the union under the board's cursor standing on their formation's cells,
// and the number icons (no screen opens it).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"

#include <array>

// Model slots: pieces of variant 0 (open rows) and 1 (closed rows), the
// leader's piece (2), the members' pieces (3), the piece of the place being
// chosen (4); then the five members' models.
inline constexpr int32 DAXBOARDMODEL_OPEN_FIRST = 0;
inline constexpr int32 DAXBOARDMODEL_CLOSED_FIRST = 26;
inline constexpr int32 DAXBOARDMODEL_LEADER = 52;
inline constexpr int32 DAXBOARDMODEL_MEMBER_FIRST = 53;
inline constexpr int32 DAXBOARDMODEL_MEMBER_PIECES = 4;
inline constexpr int32 DAXBOARDMODEL_CHOOSING = 58;
inline constexpr int32 DAXBOARDMODEL_PIECE_SLOTS = 59;
inline constexpr int32 DAXBOARDMODEL_UNIT_FIRST = 59;
inline constexpr int32 DAXBOARDMODEL_SLOTS = 64;
inline constexpr int32 DAXBOARDMODEL_ICONS = 10;
inline constexpr float DAXBOARDMODEL_SCALE = 1.125f;
// One cell's step on the layout before the scale.
inline constexpr float DAXBOARDMODEL_CELL_STEP = 40.0f;

// The board's piece row of unit_characters.
inline constexpr const TCHAR* DAXBOARDMODEL_PIECE_LABEL = TEXT("UNION_BOARD");
inline constexpr const TCHAR* DAXBOARDMODEL_ICON_PACKAGE = TEXT("MENU_9100_10_INTER");

// The piece variant a model slot holds; -1 for a slot without a piece.
int32 DaxBoardModel_SlotVariant(int32 Slot);

// What stands on one cell: the model slot of its piece (-1 none) and the
// union position whose member stands there (-1 none).
struct FDaxBoardModelCell
{
    int32 Piece = -1;
    int32 Position = -1;
};
// The board as placed for a formation, cell 5 * row + column; Choosing is
// the position being chosen in the member placement, -1 outside it.
std::array<FDaxBoardModelCell, DAXBOARDFORM_CELLS> DaxBoardModel_Layout(const FDaxBoardFormation& Formation,
                                                                       int32 Choosing);

class UDaxMenuPartyUnionBoardPanelModelDisp : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelModelDisp, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the layout defaults, the placement frame, the number icons and
    // the board's pieces.
    void Init() override;
    // The members animated; every model hidden and every icon off, then the
    // board and the union's members placed while visible and the
    // controller is there.
    void Tick(float DeltaSeconds) override;
    // The models are drawn by the 3D scene; only the controller is looked up.
    void Draw(FCanvas* Canvas) override;

    // The handle held in a model slot, -1 none.
    int32 GetModel(int32 Slot) const;
    // Where a cell's models are placed on the layout (X, Y, depth).
    FVector CellPlace(int32 Row, int32 Column) const;

    FString m_LanguageSuffix;
    // Inputs last seen: the formation and the union, and the members shown.
    int32 m_Formation = -1;
    int32 m_Union = -1;
    std::array<int32, 5> m_Units{-1, -1, -1, -1, -1};
    FDaxBoardFormation m_Layout;
    // The placement frame.
    float m_AnchorX = 580.0f;
    float m_AnchorY = 370.0f;
    float m_AnchorDepth = 0.0f;
    int32 m_Pitch = -3000;
    int32 m_Yaw = 5000;
    int32 m_Roll = -1000;
    std::array<FVector, 3> m_Axes{};

private:
    void ReplaceModel(int32 Slot, int32 CharacterRow, int32 Variant);
    bool bLayoutRead = false;
};
