// The union board's formation board: five by five cells, the current
// union's units on the cells the current formation gives its five slots,
// empty cells tinted by their board row's front or rear class, the slot
// being filled highlighted during placement, the faces flashing once when a
// special formation is announced and the whole board raised while the
// formation, the placement or the member list is shown.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

inline constexpr int32 DAXBOARDFORM_SIZE = 5;
inline constexpr int32 DAXBOARDFORM_CELLS = DAXBOARDFORM_SIZE * DAXBOARDFORM_SIZE;
// How far the raised board stands above its place.
inline constexpr float DAXBOARDFORM_RAISE = 48.0f;

// The board of a formation: per board row 1 for a front row (else 0), per
// slot its board row and column. Without the formation's row (or for a
// negative one) the line: rows 0-2 front, every slot in row 2 at column s;
// a missing board row keeps that slot's line place.
struct FDaxBoardFormation
{
    std::array<int32, DAXBOARDFORM_SIZE> FrontRows{1, 1, 1, 0, 0};
    std::array<int32, 2 * DAXBOARDFORM_SIZE> Places{2, 0, 2, 1, 2, 2, 2, 3, 2, 4};
};
FDaxBoardFormation DaxBoardForm_ReadFormation(int32 Formation);
// The slot standing on each cell (5 * row + column); -1 for none. Of two
// slots on one cell the later one stands there.
std::array<int32, DAXBOARDFORM_CELLS>
DaxBoardForm_CellMap(const std::array<int32, 2 * DAXBOARDFORM_SIZE>& Places);

class UDaxMenuPartyUnionBoardPanelFormBoard : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelFormBoard, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the line board and five empty members.
    void Init() override;
    // The frame's tick; until closed, the flash and the raise follow the
    // union board controller.
    void Tick(float DeltaSeconds) override;
    // While active with a union board controller: the formation read again
    // when it changed, the union's members read, then the board of an
    // enabled union with a formation.
    void Draw(FCanvas* Canvas) override;

    // The union to show; Force makes the next draw take it as new (-1, or -2
    // for the union -1).
    void SetUnion(int32 Union, int32 Force);
    // The formation to show; Force makes the next draw read its board again
    // even when it is the one shown (-1, or -2 for the formation -1).
    void SetFormation(int32 Formation, int32 Force);

    // "battle_jin_data" row to show (negative: none) and the one whose board
    // the places hold.
    int32 m_Formation = 0;
    int32 m_AppliedFormation = 0;
    // "t_union_param" row to show and the one the last draw took.
    int32 m_Union = 0;
    int32 m_AppliedUnion = 0;
    TArray<int32> m_FrontRows;
    // Slot s: board row at 2s, column at 2s + 1.
    TArray<int32> m_Places;
    // "t_unit_param" row per slot; negative: empty.
    TArray<int32> m_Members;
    // Brightness boost of the faces (0-1) and the time since the special
    // formation's announcement began (0-0.5).
    float m_Flash = 0.0f;
    float m_FlashTime = 0.0f;
    // How far the board is raised (1: DAXBOARDFORM_RAISE pixels).
    float m_Slide = 0.0f;
};
