// Formations for tests: the position corrections of a battle_jin_data row and
// the front or rear place of its slots.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <functional>

using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FJinCellRow = FQuorPlanDatabattle_jin_formationSt;

// Sets the corrections of every slot (0-4) and stored statistic kind of row
// Jin to Correction(Slot, Kind); the sheet must already hold the row.
inline void SetJinPositionHosei(FBattleFixture& Sheets, int32 Jin,
                                const std::function<int32(int32 Slot, int32 Kind)>& Correction)
{
    struct FKind
    {
        int32 Kind;
        u_char FJinRow::*Fields[5];
    };
#define VDK_JIN_TEST_KIND(Kind, Field)                                                                       \
    FKind                                                                                                    \
    {                                                                                                        \
        Kind,                                                                                                \
        {                                                                                                    \
            &FJinRow::km_hosei0_##Field, &FJinRow::km_hosei1_##Field, &FJinRow::km_hosei2_##Field,           \
                &FJinRow::km_hosei3_##Field, &FJinRow::km_hosei4_##Field                                     \
        }                                                                                                    \
    }
    const FKind Kinds[] = {
        VDK_JIN_TEST_KIND(100, phy_atk), VDK_JIN_TEST_KIND(102, phy_def), VDK_JIN_TEST_KIND(101, mgc_atk),
        VDK_JIN_TEST_KIND(103, mgc_def), VDK_JIN_TEST_KIND(2, str),       VDK_JIN_TEST_KIND(3, mgc),
        VDK_JIN_TEST_KIND(4, spd),
    };
#undef VDK_JIN_TEST_KIND
    FJinRow& Row = Sheets.Row<FJinRow>(PLANDTID_battle_jin_data, Jin);
    for (const FKind& K : Kinds)
        for (int32 Slot = 0; Slot < 5; ++Slot)
            Row.*K.Fields[Slot] = u_char(Correction(Slot, K.Kind));
}

// Gives formation Jin the five battle_jin_formation rows from FirstCell on
// (the sheet must already hold them): slot K lies in board row K, whose
// front_rear is Places[K]; a negative place puts the slot off the board.
inline void SetJinFrontRear(FBattleFixture& Sheets, int32 Jin, int32 FirstCell, const int32 (&Places)[5])
{
    constexpr int32 BoardRowCells = 16;
    constexpr int32 OffBoard = 5 * BoardRowCells;
    Sheets.Row<FJinRow>(PLANDTID_battle_jin_data, Jin).km_formation_label_id = s_short(FirstCell);
    for (int32 K = 0; K < 5; ++K)
    {
        FJinCellRow& Cell = Sheets.Row<FJinCellRow>(PLANDTID_battle_jin_formation, FirstCell + K);
        Cell.km_position = u_char(Places[K] < 0 ? OffBoard : K * BoardRowCells);
        Cell.km_front_rear = u_char(Places[K] < 0 ? 0 : Places[K]);
    }
}
