/*
 * Pins down how the player's own unit is found in the plan sheets. The fixture installs a sheet
 * set in which units point at labelled rows, and the tests rewrite the units or remove the set and
 * ask again. The found index is cached between calls and outlives a test, so TearDown has to clear
 * it.
 */
#include "Development/Src/QuorGame/Core/GameState.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A sheet set with unit_battle_pc rows and t_unit_param units whose uint16
// at byte 6 names their unit_battle_pc row.
class OwnUnitIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Set = ConstructObject<UQuorPlanDataBase>();
        Set->AddToRoot();
        Set->Sheets.resize(QUOR_PLAN_SHEET_COUNT);
        FQuorPlanSheet& Pc = Set->Sheets[QuorPlanSheet::unit_battle_pc];
        Pc.RowSize = 4;
        Pc.RowCount = 4;
        // Four rows of 4 bytes each; the lookup goes by the labels, so the row bytes can stay
        // zero.
        Pc.Rows.assign(16, 0);
        Pc.Labels = {FName(TEXT("BtlFriA")), FName(TEXT("BtlFriB")), FName(TEXT("BtlFriC")),
                     FName(TEXT("BtlFriQuor"))};
        // Units 2 and 3 both point at row 3, labelled BtlFriQuor, so answering 2 shows that the
        // first match wins.
        SetUnits({0, 1, 3, 3});
        PlanData_SetSheetSet(Set);
    }
    void TearDown() override
    {
        PlanData_SetSheetSet(nullptr);
        // Must follow the removal of the sheet set, because with a set in place the call would
        // look up or keep an index.
        Game_GetOwnUnitIndex(); // forgets the cache
        UObject::StaticExit();
    }
    void SetUnits(std::initializer_list<uint16> UnitIds)
    {
        FQuorPlanSheet& Units = Set->Sheets[QuorPlanSheet::t_unit_param];
        Units.RowSize = 8;
        Units.RowCount = static_cast<int32>(UnitIds.size());
        Units.Rows.assign(Units.RowCount * 8, 0);
        int32 Row = 0;
        for (uint16 Id : UnitIds)
        {
            // The id fills bytes 6 and 7, the last two of the 8-byte row.
            std::memcpy(Units.GetRow(Row++) + 6, &Id, sizeof(Id));
        }
    }
    UQuorPlanDataBase* Set = nullptr;
};
} // namespace

TEST_F(OwnUnitIndexTest, FirstUnitOfTheLabelledRowIsFound)
{
    EXPECT_EQ(Game_GetOwnUnitIndex(), 2);
}

TEST_F(OwnUnitIndexTest, CachedWhileTheUnitCountStays)
{
    ASSERT_EQ(Game_GetOwnUnitIndex(), 2);
    SetUnits({3, 0, 1, 2}); // same count: the cached index is answered
    EXPECT_EQ(Game_GetOwnUnitIndex(), 2);
    SetUnits({0, 3, 1}); // the count changed: looked up again
    EXPECT_EQ(Game_GetOwnUnitIndex(), 1);
}

TEST_F(OwnUnitIndexTest, NoMatchAnswersZeroAndIsNotCached)
{
    SetUnits({0, 1, 2});
    EXPECT_EQ(Game_GetOwnUnitIndex(), 0);
    // Byte 22 is the low byte of unit 2's id, so the id goes from 2 to 3 while the count stays 3.
    // A cached 0 would be answered again here.
    Set->Sheets[QuorPlanSheet::t_unit_param].Rows[2 * 8 + 6] = 3; // unit 2 becomes the player's, same count
    EXPECT_EQ(Game_GetOwnUnitIndex(), 2);
}

TEST_F(OwnUnitIndexTest, NoSheetSetAnswersZero)
{
    PlanData_SetSheetSet(nullptr);
    EXPECT_EQ(Game_GetOwnUnitIndex(), 0);
    EXPECT_EQ(Game_CheckOwnUnitIndex(5), 0);
}

TEST_F(OwnUnitIndexTest, CheckAnswersZeroForAnyIndex)
{
    // With four units, -1 lies before the range and 4 and 100 lie past it.
    for (int32 Index : {-1, 0, 2, 4, 100})
    {
        EXPECT_EQ(Game_CheckOwnUnitIndex(Index), 0) << Index;
    }
    EXPECT_EQ(Game_GetOwnUnitIndex(), 2);
}
