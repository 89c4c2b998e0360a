/*
 * Sets up pawns and the union, unit and lock-up rows of a test battle, calls the pawn and union
 * built-ins through the built-in table, and checks both their answers and what they leave in
 * pawns, rows and host lists. Most tests fill the rows or place pawns first, since the built-ins
 * find them by unit or union number; five units in a row make one union, so unit 17 belongs to
 * union 3. Tests that start a timeline must create it under its full name before the call. The
 * move-list fixture adds lock-up pairs on top of that, and the last test walks the built-in list
 * itself.
 */
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"
#include "Tests/Support/TestSupport.h"

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Core/Object/Package.h"

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
using QuorBattlePawnBuiltinsTest = FBattleHostTest;

// A built-in called through the table, as the battle logic calls it.
template <class... A> int32 Call(EBuiltin Id, A... Values)
{
    // The count is taken from the pack, so Call(Id, 8, 3) passes 2, 8, 3.
    return Battle_CallBuiltin(Id, int32(sizeof...(A)), Values...);
}

// Builds the packed position the built-ins answer: y in the upper 16 bits, x in the lower. X is
// masked so that the sign bits of a negative x don't run over y: Pack(-200, 100) is 0x0064FF38.
// Shifting y as unsigned avoids shifting a negative number.
int32 Pack(int32 X, int32 Y)
{
    return int32((uint32(Y) << 16) | (uint32(X) & 0xFFFFu));
}

// A trackless timeline under its full name, for the plays the built-ins start.
UVFXVorl* NamedTimeline(const TCHAR* FullName)
{
    const FString Name(FullName);
    // Splits at the first dot: "EF_QJ_BTL_02.RT01" becomes the package EF_QJ_BTL_02 and the object
    // RT01. The position is used unchecked, so the name must contain a dot.
    const int32 Dot = Name.InStr(TEXT("."));
    UPackage* Package = CreatePackage(Name.Left(Dot));
    return ConstructObject<UVFXVorl>(Package, FName(*Name.Mid(Dot + 1)), RF_Public);
}

// The rows have different argument counts known only at run time, so the test below fills a
// BuiltinArgs itself and does not go through Call.
struct FNoPawnCase
{
    const char* What;
    EBuiltin Id;
    std::vector<int32> Args;
    int32 Expected;
};

// Without a pawn (an empty slot, a unit outside 0..89, a union outside
// 0..15) every built-in answers its neutral value and changes nothing.
TEST_F(QuorBattlePawnBuiltinsTest, BuiltinsWithoutAPawnAnswerTheirNeutralValue)
{
    // After the reset, unit 0 gets the only pawn. That makes slot 3 an empty one and slot 0 the
    // taken one the create case needs.
    Host->ResetUnitTables(true);
    Pawn(0, 0.0f, 0.0f);
    // The neutral value depends on the question: a missing unit is not live (0), a missing union
    // is void (1), and positions, distances and angles answer -1. The numbers sit on the limits:
    // 90 is the first unit past 89, and 80 is the first past the reinforcements' 79 and falls into
    // union 80 / 5 = 16.
    const std::vector<FNoPawnCase> Cases = {
        {"live, empty slot", EBuiltin::_Prog_IsLiveUnit, {3}, 0},
        {"live, below 0", EBuiltin::_Prog_IsLiveUnit, {-1}, 0},
        {"live, past 89", EBuiltin::_Prog_IsLiveUnit, {90}, 0},
        {"void, leader slot empty", EBuiltin::_Prog_IsVoidUnion, {1}, 1},
        {"void, union 16", EBuiltin::_Prog_IsVoidUnion, {16}, 1},
        {"void, union -1", EBuiltin::_Prog_IsVoidUnion, {-1}, 1},
        {"ragdoll, empty slot", EBuiltin::_Prog_UnitIsRagdolling, {3}, 0},
        {"position, empty slot", EBuiltin::_Prog_GetPosUnitModelXY, {3}, -1},
        {"yaw, past 89", EBuiltin::_Prog_GetPosUnitModelRot, {90}, -1},
        {"unit distance, past 89", EBuiltin::_Prog_CalcDistanceUnit2Unit, {0, 90}, -1},
        {"unit-union distance, union 16", EBuiltin::_Prog_CalcDistanceUnit2Union, {0, 16}, -1},
        {"union distance, union 16", EBuiltin::_Prog_GetUnionDistance, {0, 16}, -1},
        {"union angle, union -1", EBuiltin::_Prog_GetUnionDiffAngle, {-1, 0}, -1},
        {"unit angle, empty slot", EBuiltin::_Prog_GetUnitDiffAngle, {0, 3}, -1},
        {"nearest, empty slot", EBuiltin::_Prog_GetNearestUnit, {3, 0}, -1},
        {"captured, empty slot", EBuiltin::_Prog_CreateCaputuredUnit, {3, 0, 0, 0, 0}, -1},
        {"place, below 0", EBuiltin::_Prog_SetPosUnitModel, {-1, 0, 0, 0}, -1},
        {"blow, past 89", EBuiltin::_Prog_BlowRagdoll, {90, 0, 0, -1, 0, 0, 1, 0}, -1},
        {"create, past 89", EBuiltin::_Prog_CreateUnitModel, {90, -1, 0, 0, 0, 0, 0, 0}, -1},
        {"create, taken slot", EBuiltin::_Prog_CreateUnitModel, {0, -1, 0, 0, 0, 0, 0, 0}, -1},
        {"reinforce, past 79",
         EBuiltin::_Prog_CreateUnitModelReinForce,
         {80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         -1},
        {"union position, union 16", EBuiltin::_Prog_TrySetUnionPos, {80, 1, 2, 3, 0}, -1},
        {"motion type, empty slot", EBuiltin::_Prog_UnitSetMotionType, {3, 2}, -1},
        {"weapon scale, empty slot", EBuiltin::_Prog_ScaleOnUnitEquipWeapon, {3, 0, 0, 0}, 0},
    };
    for (const FNoPawnCase& C : Cases)
    {
        // A new capture for each case, so a message is charged to the case that caused it.
        FLogCapture Log;
        BuiltinArgs Args;
        Args.count = int32(C.Args.size());
        for (size_t I = 0; I < C.Args.size(); ++I)
            Args.values[I] = C.Args[I];
        Args.Index = int32(C.Id);
        // The entry is taken from the active table and called directly with the prepared
        // arguments.
        EXPECT_EQ(Builtin_GetActiveTable()[int32(C.Id)].Function(&Args), C.Expected) << C.What;
        // An entry without a body could happen to give the expected number too; the log tells the
        // two apart.
        EXPECT_FALSE(Log.Contains("not available yet")) << C.What;
    }
    EXPECT_EQ(Host->GetUnitPawn(0)->UnitIndex, 0) << "the taken slot keeps its pawn";
    // Reinforcing with unit 80 was refused, so it must not have left a record in a list either.
    for (const TArray<FQuorReinforceRecord>& List : Host->ReinforceLists)
        EXPECT_TRUE(List.empty());
}

TEST_F(QuorBattlePawnBuiltinsTest, APawnlessUnitIsReportedWithItsEntryState)
{
    Host->ResetUnitTables(true);
    // These three values together make the entry state 0x3 that the message must show. The answer
    // is only -1, so the log is where the reason can be read.
    Unit(3).km_is_entry = 1;
    Unit(3).km_id_pc = 2;
    Unit(3).km_id_mons = -1;
    FLogCapture Log;
    EXPECT_EQ(Call(EBuiltin::_Prog_GetPosUnitModelXY, 3), -1);
    EXPECT_TRUE(Log.Contains("battle unit 3 has no pawn (entry state 0x3)")) << Log.All();
}

TEST_F(QuorBattlePawnBuiltinsTest, PawnQueriesReadTheHostsPawns)
{
    AQuorPawnBase* P = Pawn(5, 100.0f, -200.0f);
    // One and a half turns: 0x18000 lies past the full turn of 0x10000, so the yaw answered below
    // is the remaining 0x8000.
    P->Rotation.Yaw = 0x18000;
    EXPECT_EQ(Call(EBuiltin::_Prog_IsLiveUnit, 5), 1);
    EXPECT_EQ(Call(EBuiltin::_Prog_IsVoidUnion, 1), 0) << "unit 5 leads union 1";
    EXPECT_EQ(Call(EBuiltin::_Prog_UnitIsRagdolling, 5), 0);
    // The ragdoll question is answered from this state bit, so setting it by hand is enough and no
    // blow is needed.
    P->BattleStateBits |= BATTLESTATE_MoveLocked;
    EXPECT_EQ(Call(EBuiltin::_Prog_UnitIsRagdolling, 5), 1);

    // Taking the packed value apart must bring back the sign: the upper half is 0xFF38, which
    // _Prog_xy2y has to read as -200 and not as 65336.
    const int32 Packed = Call(EBuiltin::_Prog_GetPosUnitModelXY, 5);
    EXPECT_EQ(Packed, Pack(100, -200));
    EXPECT_EQ(Call(EBuiltin::_Prog_xy2x, Packed), 100);
    EXPECT_EQ(Call(EBuiltin::_Prog_xy2y, Packed), -200);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetPosUnitModelRot, 5), 0x8000);
}

TEST_F(QuorBattlePawnBuiltinsTest, PawnSettersKeepTheirValues)
{
    AQuorPawnBase* P = Pawn(8, 0.0f, 0.0f);
    // The angle 0x14000 is more than a full turn and must reach the pawn as 0x4000. Position and
    // angle are whole numbers here and become floats on the pawn.
    EXPECT_EQ(Call(EBuiltin::_Prog_SetPosUnitModel, 8, 300, -400, 0x14000), 1);
    EXPECT_EQ(P->Location, FVector(300.0f, -400.0f, 0.0f)) << "no ground here: height 0";
    EXPECT_EQ(P->Rotation, FRotator(0, 0x4000, 0));
    EXPECT_EQ(Call(EBuiltin::_Prog_UnitSetMotionType, 8, 3), 1);
    EXPECT_EQ(P->WeaponType, 3) << "the motion type is the weapon type the timeline names read";
    // The rate is given in percent: 50 is kept as the factor 0.5.
    Call(EBuiltin::_Prog_SetUnitRagdollWeightRate, 8, 50);
    EXPECT_FLOAT_EQ(P->MassFactor, 0.5f) << "the blow divides by it";
    // The material number ends up in MotionVariant, which is why that field is read back.
    EXPECT_EQ(Call(EBuiltin::_Prog_ChangeUnitMaterial, 8, 2), 1);
    EXPECT_EQ(P->MotionVariant, 2);
}

struct FAngleCase
{
    int32 X, Y, Angle;
};

TEST_F(QuorBattlePawnBuiltinsTest, AnglesAreSixteenBitTurnsOfTheVector)
{
    // A full turn is 65536, counted from +x towards +y, so (1, 1) at 45 degrees is 65536 / 8 =
    // 8192. Negative angles wrap into 0..65535: (3, -4) lies at about -53.13 degrees, or -9672,
    // which becomes 55864.
    const FAngleCase Cases[] = {
        {1, 0, 0}, {1, 1, 8192}, {0, 1, 16384}, {-1, 0, 32768}, {0, -1, 49152}, {3, -4, 55864},
    };
    for (const FAngleCase& C : Cases)
        EXPECT_EQ(Call(EBuiltin::_Prog_GetPosAngle, C.X, C.Y), C.Angle) << C.X << "," << C.Y;
}

TEST_F(QuorBattlePawnBuiltinsTest, UnionAnglesAndDistancesUseTheirPositions)
{
    // Only the rows are filled here. The three union queries that follow need no pawns.
    Union(2).km_pos_x = 0;
    Union(2).km_pos_y = 0;
    Union(2).km_angle = 0x1000;
    Union(9).km_pos_x = 0;
    Union(9).km_pos_y = 300;
    Union(9).km_angle = 0x2000;
    // 2 -> 9 points along +y (16384).
    EXPECT_EQ(Call(EBuiltin::_Prog_GetUnionDistance, 2, 9), 300);
    // The first union's heading less the direction to the second: 4096 - 16384 = -12288, and the
    // mask makes it 53248.
    EXPECT_EQ(Call(EBuiltin::_Prog_GetUnionDiffAngle, 2, 9), (0x1000 - 16384) & 0xFFFF);
    // Here the second union's heading and a further half turn are taken from the direction: 16384
    // - 8192 - 32768 = -24576, which wraps to 40960.
    EXPECT_EQ(Call(EBuiltin::_Prog_GetUnionAngleAtan2, 2, 9), (16384 - 0x2000 - 0x8000) & 0xFFFF);

    Pawn(10, 0.0f, 0.0f); // union 2's leader
    Pawn(45, 400.0f, 0.0f);
    // The unit's heading is read from its row and not from the pawn's rotation, so it is set
    // there.
    Unit(10).km_angle = 0x100;
    EXPECT_EQ(Call(EBuiltin::_Prog_CalcDistanceUnit2Unit, 10, 45), 400);
    // Unit 45 stands at (400, 0) and union 9's row says (0, 300), which gives the 3-4-5 triangle
    // with 500. The union's position comes from its row, even though unit 45 itself belongs to
    // union 9.
    EXPECT_EQ(Call(EBuiltin::_Prog_CalcDistanceUnit2Union, 45, 9), 500);
    // The direction from unit 10 to unit 45 is +x, angle 0, so the unit's own 0x100 is left.
    // Towards union 9 it is 256 - 16384, which wraps to 49408.
    EXPECT_EQ(Call(EBuiltin::_Prog_GetUnitDiffAngle, 10, 45), 0x100);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetUnit2UnionDiffAngle, 10, 9), (0x100 - 16384) & 0xFFFF);
}

// Cell holds the column in its upper four bits and the row in the lower four, and X and Y are the
// field position expected for it.
struct FBoardCase
{
    int32 Cell, Grid, Angle, CellSize, X, Y;
};

TEST_F(QuorBattlePawnBuiltinsTest, BoardCellsTurnIntoFieldPositions)
{
    // With a grid of 4 and cells of 100, x is (column - 2) * 100 and y is (1 - row) * 100: column
    // 3, row 1 gives (100, 0). The angle then turns the result about the origin, and a quarter
    // turn takes (x, y) to (-y, x), so (-200, 100) becomes (-100, -200).
    const FBoardCase Cases[] = {
        {0x00, 4, 0, 100, -200, 100},      // column 0, row 0
        {0x31, 4, 0, 100, 100, 0},         // column 3, row 1
        {0x00, 4, 16384, 100, -100, -200}, // a quarter turn
    };
    for (const FBoardCase& C : Cases)
        EXPECT_EQ(Call(EBuiltin::_Prog_GetBoardPosition, C.Cell, C.Grid, C.Angle, C.CellSize), Pack(C.X, C.Y))
            << std::hex << C.Cell << " " << std::dec << C.Angle;
}

// The nearest other unit: pawn placed, row entered, not carrying the
// excluded status, on the filtered side.
TEST_F(QuorBattlePawnBuiltinsTest, NearestUnitHonoursItsFilters)
{
    // Makes a pawn that the search accepts. The placed bit has to be added by hand, which the pawn
    // of unit 42 further down shows by going without it.
    auto Placed = [&](int32 Slot, float X)
    {
        AQuorPawnBase* P = Pawn(Slot, X, 0.0f);
        P->StatusByte |= PAWNSTATUS_Placed;
        return P;
    };
    Placed(0, 0.0f);
    Placed(1, 300.0f);  // same side, farther
    Placed(2, 100.0f);  // same side, nearest
    Placed(41, 200.0f); // other side
    // At a distance of 50 this would be the nearest unit of all, so the answers 2 and 41 below
    // hold only if the missing placed bit is respected.
    AQuorPawnBase* Unplaced = Pawn(42, 50.0f, 0.0f);
    (void)Unplaced;
    // The last value chooses the side: 0 takes both, 1 the searcher's own, 2 the other one. That
    // is why filter 2 answers unit 41 at 200, although unit 2 stands at 100.
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 0), 2);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 1), 2);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 2), 41) << "unit 42 is not placed";
    // With unit 2 out, filter 1 must go on to unit 1 at 300 and not to unit 41 at 200, which is
    // nearer but on the other side.
    Unit(2).km_is_entry = 0;
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 1), 1) << "a row not entered is skipped";
    // The first value is the union to leave out, the second the searching unit, the third the
    // side. Unit 1 is the only candidate left on the own side and belongs to union 0, so the
    // answer is -1. With both sides allowed, unit 41 of union 8 is found.
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnitInUnion, 0, 0, 1), -1) << "union 0 excluded";
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnitInUnion, 0, 0, 0), 41);
    Unit(41).km_is_entry = 0;
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 2), -1) << "no candidate left";
}

// The status each search leaves out is found by its label.
TEST_F(QuorBattlePawnBuiltinsTest, NearestUnitSkipsTheLabelledStatus)
{
    // The row number of a label is also its bit in km_bad_status1: "unit_status_002" in row 2 is
    // tested as 1 << 2, "fail" in row 3 as 1 << 3.
    Sheets->Rows<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, 4);
    Sheets->Set->Sheets[PLANDTID_battle_status_unit].Labels[2] = FName(TEXT("unit_status_002"));
    Sheets->Set->Sheets[PLANDTID_battle_status_unit].Labels[3] = FName(TEXT("fail"));
    // The units stand at 0, 100 and 200, so the answer is unit 1 when its status is ignored and
    // unit 2 when it is skipped.
    for (int32 Slot : {0, 1, 2})
        Pawn(Slot, float(Slot) * 100.0f, 0.0f)->StatusByte |= PAWNSTATUS_Placed;
    Unit(1).km_bad_status1 = 1 << 2;
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 0), 2);
    // None of the three units is in union 5, so leaving that union out has no effect and the
    // status alone decides.
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnitInUnion, 5, 0, 0), 1) << "only \"fail\" counts here";
    Unit(1).km_bad_status1 = 1 << 3;
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnit, 0, 0), 1);
    EXPECT_EQ(Call(EBuiltin::_Prog_GetNearestUnitInUnion, 5, 0, 0), 2);
}

TEST_F(QuorBattlePawnBuiltinsTest, CreatedPawnsAreShownOrHiddenAndEnteredInTheirRow)
{
    Host->ResetUnitTables(true);
    // The row value -1 is accepted and a pawn is still created, which the checks below depend on.
    EXPECT_EQ(Call(EBuiltin::_Prog_CreateUnitModel, 12, -1, 150, -50, 0, 0, 0, 0), 1);
    // The logic's order: unit, row, x, y, angle, cylinder radius, height, material.
    EXPECT_EQ(Call(EBuiltin::_Prog_CreateUnitModelHide, 13, -1, 10, 20, 16384, 30, 40, 5), 1);
    EXPECT_EQ(Call(EBuiltin::_Prog_CreateUnitModelReinForceEvent, 60, -1, 0, 0, 0, 0, 0, 0), 1);
    AQuorPawnBase* Shown = Host->GetUnitPawn(12);
    AQuorPawnBase* Hidden = Host->GetUnitPawn(13);
    // The three pointers are used without further checks, so a pawn that was not created must stop
    // the test here.
    ASSERT_TRUE(Shown && Hidden && Host->GetUnitPawn(60));
    EXPECT_EQ(Shown->ActorAlpha, 1.0f);
    EXPECT_TRUE(Shown->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_EQ(Hidden->ActorAlpha, 0.0f);
    EXPECT_FALSE(Hidden->ActorFlags & ACTORBATTLE_Shown);
    EXPECT_EQ(Hidden->CollisionRadius, 30.0f) << "the cylinder, not the angle, reaches the pawn";
    EXPECT_EQ(Hidden->CollisionHeight, 20.0f) << "half the height";
    // Creating the pawn also writes the position into the unit's row, so queries that read the row
    // agree with the pawn.
    EXPECT_EQ(Unit(12).km_pos_x, 150);
    EXPECT_EQ(Unit(12).km_pos_y, -50);
    // Unit 12 is member 2 of union 2, since 12 = 2 * 5 + 2. The tag is the member plus 16 times
    // the union plus 16, here 50.
    EXPECT_EQ(Shown->UnitTag, 2 + 2 * 16 + 16);
    // The same sum would give 0 + 192 + 16 = 208 for unit 60, but it gets the fixed tag 255.
    EXPECT_EQ(Host->GetUnitPawn(60)->UnitTag, 255) << "union 12";
}

TEST_F(QuorBattlePawnBuiltinsTest, ReinforcementRecordsGoToTheirUnionsList)
{
    Host->ResetUnitTables(true);
    // Unit 47 belongs to union 47 / 5 = 9, so the record goes to list 9. No pawn is asked for
    // here: the call only stores the values. The ninth one tells a monster (1) from a character
    // (0), and the last three are the equipment.
    EXPECT_EQ(Call(EBuiltin::_Prog_CreateUnitModelReinForce, 47, 3, 100, 200, 16384, 60, 120, 5, 1, 7, 8, 9), 1);
    EXPECT_EQ(Call(EBuiltin::_Prog_CreateUnitModelReinForce, 48, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3), 1);
    const TArray<FQuorReinforceRecord>& List = Host->ReinforceLists[9];
    // The size is asserted before the list is indexed. Unit 48 is in the same union and so comes
    // second in the same list.
    ASSERT_EQ(List.size(), 2u);
    EXPECT_EQ(List[0].Unit, 47);
    EXPECT_EQ(List[0].CharacterRow, 3);
    EXPECT_EQ(List[0].X, 100.0f);
    EXPECT_EQ(List[0].Radius, 60.0f) << "the cylinder follows the angle";
    EXPECT_EQ(List[0].Height, 120.0f);
    EXPECT_TRUE(List[0].bMonster);
    EXPECT_EQ(List[0].Equip[2], 9);
    EXPECT_FALSE(List[1].bMonster);
    // The Init call empties the lists. R and other references into them must not be used past this
    // point.
    EXPECT_EQ(Call(EBuiltin::_Prog_CreateUnitModelReinForceInit), 1);
    EXPECT_TRUE(Host->ReinforceLists[9].empty());
}

TEST_F(QuorBattlePawnBuiltinsTest, TheEleventhCapturedUnitReusesSlotEighty)
{
    // The answers are collected first and compared afterwards, because the eleventh only makes
    // sense against the first ten.
    std::vector<int32> Slots;
    // The captured units use the ten slots 80 to 89. The eleventh capture finds them all taken and
    // starts again at 80.
    for (int32 I = 0; I < 11; ++I)
    {
        Pawn(40 + I, float(I) * 200.0f, 0.0f);
        Slots.push_back(Call(EBuiltin::_Prog_CreateCaputuredUnit, 40 + I, 0, 0, 0, 0));
    }
    for (int32 I = 0; I < 10; ++I)
        EXPECT_EQ(Slots[size_t(I)], 80 + I);
    EXPECT_EQ(Slots[10], 80);
    // The pawn now in slot 80 must know its new number and not keep the unit number it was
    // captured under.
    EXPECT_EQ(Host->GetUnitPawn(80)->UnitIndex, 80);
    // A capture moves the pawn out of its unit slot and does not copy it, so slot 40 is empty
    // afterwards.
    EXPECT_EQ(Host->GetUnitPawn(40), nullptr) << "the unit slot is free again";
}

// The blow as passed to the built-in and the one that must be kept on the pawn.
struct FBlowCase
{
    FVector In;
    FVector Out;
};

// A blow's direction never points more than 0.7 of its length downwards;
// its length stays.
TEST_F(QuorBattlePawnBuiltinsTest, RagdollBlowsAreClampedDownwardsKeepingTheirLength)
{
    AQuorPawnBase* P = Pawn(7, 0.0f, 0.0f);
    // Straight down stays as it was: the direction's z is cut from -1 to -0.7, but with no
    // sideways part, restoring the length leads back to the same vector. The zero blow must stay
    // zero, since it has no length to divide by.
    const FBlowCase Cases[] = {
        {FVector(0, 0, -1), FVector(0, 0, -1)},
        {FVector(0, 0, -10), FVector(0, 0, -10)},
        {FVector(10, 0, 0), FVector(10, 0, 0)},
        {FVector(0, 0, 0), FVector(0, 0, 0)},
    };
    for (const FBlowCase& C : Cases)
    {
        // The direction goes through the table as whole numbers, so the cases use whole components
        // only.
        Call(EBuiltin::_Prog_BlowRagdoll, 7, int32(C.In.X), int32(C.In.Y), int32(C.In.Z), 0, 0, 1, 0);
        const FVector Got = QuorBattle_PawnBuiltinState(P).LastBlow;
        EXPECT_NEAR(Got.X, C.Out.X, 1e-4f);
        EXPECT_NEAR(Got.Z, C.Out.Z, 1e-4f);
    }
    // This blow does get turned. Its length is about 10.44 and its direction about (0.287, 0,
    // -0.958). The z part is cut to -0.7, the shortened vector of length 0.757 is scaled back to
    // 10.44, and the result is about (3.96, 0, -9.66).
    Call(EBuiltin::_Prog_BlowRagdoll, 7, 3, 0, -10, 0, 0, 1, 0);
    const FVector Got = QuorBattle_PawnBuiltinState(P).LastBlow;
    const float Length = std::sqrt(109.0f);
    const float Nx = 3.0f / Length;
    // 0.49 is 0.7 squared: the length of the direction after the cut and before it is scaled up
    // again.
    const float Turned = std::sqrt(Nx * Nx + 0.49f);
    EXPECT_NEAR(Got.X, Nx / Turned * Length, 1e-3f);
    EXPECT_NEAR(Got.Z, -0.7f / Turned * Length, 1e-3f);
    EXPECT_NEAR(Got.Size(), Length, 1e-3f);
}

TEST_F(QuorBattlePawnBuiltinsTest, ADeathBlowPlaysItsVariantAndMarksThePawn)
{
    // The timeline must exist under this very name before the blow, because the built-in looks it
    // up by name.
    NamedTimeline(TEXT("EF_QJ_BTL_01.ACT_DLL_death_31"));
    FVFXVorlManager::EnsureWorldActors();
    AQuorPawnBase* P = Pawn(7, 0.0f, 0.0f);
    const int32 Handle = Call(EBuiltin::_Prog_BlowRagdoll, 7, 0, 10, 0, 30, 5, 1, 2);
    // A positive handle stands for a running play. The test stops here without one, as the lookup
    // below would have nothing to find.
    ASSERT_GT(Handle, 0);
    UVFXVorlComponent* Play = FVFXVorlManager::FindRunningVorl(Handle);
    ASSERT_NE(Play, nullptr);
    EXPECT_EQ(Play->GetAsset()->GetName(), TEXT("ACT_DLL_death_31"));
    // The first blow leaves the same bit that the ragdoll query reads. The second call meets it
    // and starts no further timeline, hence its -1.
    EXPECT_TRUE(P->BattleStateBits & BATTLESTATE_MoveLocked);
    EXPECT_EQ(Call(EBuiltin::_Prog_BlowRagdoll, 7, 0, 10, 0, 30, 5, 1, 2), -1)
        << "a ragdolling pawn only takes the blow";
}

TEST_F(QuorBattlePawnBuiltinsTest, UnionPositionsFollowTheBuiltins)
{
    Host->ResetUnitTables(true);
    // The union comes from the unit: 17 / 5 = 3. The answer is -1 here too, the same as for a
    // union outside the range, so only the row shows that the position was taken.
    EXPECT_EQ(Call(EBuiltin::_Prog_TrySetUnionPos, 17, 300, -400, 0x4000, 0), -1);
    const FUnionBattleRow& R = Union(3);
    EXPECT_EQ(R.km_is_enable, 1);
    // One call fills the position, the centre and the navigation position alike, so one coordinate
    // of each is checked, and then the host's move point.
    EXPECT_EQ(R.km_pos_x, 300);
    EXPECT_EQ(R.km_center_pos_y, -400);
    EXPECT_EQ(R.km_navi_pos_x, 300);
    EXPECT_EQ(R.km_angle, 0x4000);
    EXPECT_EQ(Host->UnionMoves[3].MovePoint, FVector(300.0f, -400.0f, 0.0f));

    // The 0x4 is an unrelated bit: the notification must clear the two named flags and leave the
    // others alone.
    Host->UnionMoves[3].MoveFlags = UNIONMOVE_IndicatorUnseen | UNIONMOVE_PlacedByScene | 0x4;
    Call(EBuiltin::_Prog_NotifyCreateUnion, 3);
    EXPECT_EQ(Host->UnionMoves[3].MoveFlags, 0x4u);
    // The notification also copies the union's position into the saved and the anchor position;
    // one coordinate of each is enough to see it.
    EXPECT_EQ(Host->UnionMoves[3].SavedPos[0], 300.0f);
    EXPECT_EQ(Host->UnionMoves[3].AnchorPos[1], -400.0f);

    // Units 15, 16 and 19 are members of union 3. The union is put at the middle of their extent,
    // not at their average: y runs from -300 to 100, so the middle is -100, while the average
    // would be about -67.
    Pawn(15, 0.0f, 0.0f);
    Pawn(16, 200.0f, 100.0f);
    Pawn(19, 100.0f, -300.0f);
    Call(EBuiltin::_Prog_SetUnit2CenterUnionAll);
    EXPECT_EQ(R.km_pos_x, 100);
    EXPECT_EQ(R.km_pos_y, -100);
    EXPECT_EQ(R.km_navi_pos_y, -100);
}

TEST_F(QuorBattlePawnBuiltinsTest, LowHpMarkIsSetOnceAndItsEndPlayed)
{
    // Created before the status changes, because RT01 is looked up by name when the mark ends.
    NamedTimeline(TEXT("EF_QJ_BTL_02.RT01"));
    FVFXVorlManager::EnsureWorldActors();
    AQuorPawnBase* P = Pawn(4, 0.0f, 0.0f);
    // The built-in is told only the unit and reads the status from its row, so the row must be
    // changed before each call.
    Unit(4).km_bad_status1 = 1;
    Call(EBuiltin::_Prog_BattleUnit_bStatusChange, 4);
    EXPECT_TRUE(P->BattleStateBits & BATTLESTATE_LowHp);
    // Counted after the mark was set, so a play started at that point does not spoil the
    // difference of one.
    const size_t Before = FVFXVorlManager::GetRunningVorls().size();
    Unit(4).km_bad_status1 = 0;
    Call(EBuiltin::_Prog_BattleUnit_bStatusChange, 4);
    EXPECT_EQ(FVFXVorlManager::GetRunningVorls().size(), Before + 1) << "RT01 plays";
}
} // namespace

namespace
{
using FLockupRow = FQuorPlanDatat_battle_lockup_infoSt;

// Fills the lock-up sheet and the unions' positions for the move-list tests. The built-ins sort
// the sheet in place, so after a call Lockup(0) is the first in the new order and no longer the
// first pair given.
class QuorBattleMoveListTest : public FBattleHostTest
{
protected:
    // Lock-up pairs (caster, target, speed, priority).
    void Pairs(std::initializer_list<std::array<int32, 4>> Rows)
    {
        Sheets->Rows<FLockupRow>(PLANDTID_t_battle_lockup_info, int32(Rows.size()));
        int32 I = 0;
        for (const auto& R : Rows)
        {
            FLockupRow& L = Lockup(I++);
            L.km_caster_union_id = R[0];
            L.km_target_union_id = R[1];
            // Speed and priority are narrowed to the width of the row's fields, so the values in
            // the tests must fit into 16 and 8 bits.
            L.km_move_spd = int16(R[2]);
            L.km_priority = uint8(R[3]);
        }
    }
    FLockupRow& Lockup(int32 I) { return Sheets->Row<FLockupRow>(PLANDTID_t_battle_lockup_info, I); }
    // Writes only the union's row; pawns that are already placed stay where they are.
    void Place(int32 U, int32 X, int32 Y)
    {
        Union(U).km_pos_x = X;
        Union(U).km_pos_y = Y;
    }
};

TEST_F(QuorBattleMoveListTest, PairsMeetByTheirCombinedSpeedsAndSortByTime)
{
    Place(0, 0, 0);
    Place(8, 1000, 0);
    Place(1, 0, 0);
    Place(9, 0, 400);
    // Unions 0 and 8 aim at each other, so both speeds count towards their meeting. Union 9 has no
    // row as a caster and stands still. The caster -1 marks an unset pair.
    Pairs({{0, 8, 100, 0}, {8, 0, 100, 0}, {1, 9, 100, 0}, {-1, 9, 100, 0}});
    Call(EBuiltin::_Prog_CalcMoveList);
    // 1 -> 9: 400 at 100 alone; 0 <-> 8: 1000 at 200 together; the unset pair last.
    EXPECT_EQ(Lockup(0).km_caster_union_id, 1);
    // Times are distance * 4096 / speed: 400 at 100 gives 16384, and 1000 at 200 gives 20480, so
    // the shorter way comes first.
    EXPECT_EQ(Lockup(0).km_arrive_time, 400 * 4096 / 100);
    EXPECT_EQ(Lockup(1).km_arrive_time, 1000 * 4096 / 200);
    EXPECT_EQ(Lockup(2).km_arrive_time, 1000 * 4096 / 200);
    EXPECT_EQ(Lockup(1).km_caster_union_id, 0) << "equal times keep their order";
    // The unset pair gets the largest possible time, which puts it behind all real ones.
    EXPECT_EQ(Lockup(3).km_arrive_time, INT_MAX);
    // Both unions move at 100, so they meet halfway along the 1000. Union 9 does not move, so its
    // pair meets at y 400, where it stands.
    EXPECT_EQ(Lockup(1).km_meet_pos_x, 500);
    EXPECT_EQ(Lockup(2).km_meet_pos_x, 500);
    EXPECT_EQ(Lockup(0).km_meet_pos_y, 400);
    // Union 8 starts at x 1000 and heads for 500, that is along -x, half a turn. Union 1 heads
    // along +y, a quarter turn.
    EXPECT_EQ(Union(8).km_angle, 32768) << "8 turns towards the meeting point";
    EXPECT_EQ(Union(1).km_angle, 16384);
}

TEST_F(QuorBattleMoveListTest, TheSecondFormOrdersByPriorityFirst)
{
    Place(0, 0, 0);
    Place(8, 100, 0);
    Place(1, 0, 0);
    Place(9, 5000, 0);
    // The first pair would arrive after 4096, the second only after 204800, but the second has the
    // lower priority number.
    Pairs({{0, 8, 100, 3}, {1, 9, 100, 1}});
    Call(EBuiltin::_Prog_CalcMoveList2);
    EXPECT_EQ(Lockup(0).km_caster_union_id, 1) << "priority 1 before 3, though slower";
    // Run on the rows the call before has already reordered: this form goes by time alone and
    // brings the pair of union 0 back to the front.
    Call(EBuiltin::_Prog_CalcMoveList);
    EXPECT_EQ(Lockup(0).km_caster_union_id, 0);
}

TEST_F(QuorBattleMoveListTest, MembersFaceAwayFromTheUnionsHeading)
{
    Host->ResetUnitTables(true);
    Place(0, 0, 0);
    Place(8, 0, 1000);
    // Placed away from the origin on purpose: the x of 0 checked at the end can then only come
    // from the move list moving the pawn.
    Pawn(0, 50.0f, 50.0f);
    Pairs({{0, 8, 100, 0}});
    // Stands in for the real layout with an offset of ten times the unit number along x. For unit
    // 0 that is no offset, so the pawn must land on the union's own position.
    GetBattleHostLinks().RotateUnitLayoutPosition = [](int32 Unit, int32)
    { return FVector(float(Unit) * 10.0f, 0, 0); };
    Call(EBuiltin::_Prog_CalcMoveList);
    EXPECT_EQ(Union(0).km_angle, 16384);
    // The union faces +y with 16384 and its member is half a turn from that, at 49152.
    EXPECT_EQ(Unit(0).km_angle, 16384 + 0x8000);
    EXPECT_EQ(Host->GetUnitPawn(0)->Location.X, 0.0f) << "placed around the union's position";
}
} // namespace

namespace
{
// Every R entry of the list has its body: a battle function of the same name
// and argument count, reached through the table.
TEST(QuorBattleBuiltinTable, EveryHostEntryIsInstalledWithItsBattleFunction)
{
    // Count takes in each R entry, Registered only those for which a battle function of the same
    // name is found.
    int32 Count = 0, Registered = 0;
// The list calls one macro for each entry, chosen by the entry's kind. Three kinds are given this
// empty one, so only the R entries produce code.
#define VDK_NOT_HOST(Name, N)
// Expands to one block per entry inside this test, which is how it reaches both counters. #Name
// turns the entry's name into the text the battle functions are looked up by, and the argument
// counts are compared only where one is found.
#define VDK_HOST(Name, N)                                                                                    \
    {                                                                                                        \
        ++Count;                                                                                             \
        EXPECT_NE(GBuiltinTable[int32(EBuiltin::Name)].Function, &Builtin_NotAvailableYet) << #Name;         \
        if (const FBattleFunctionEntry* F = BattleFunction_Find(#Name))                                      \
        {                                                                                                    \
            ++Registered;                                                                                    \
            EXPECT_EQ(F->ArgCount, N) << #Name;                                                              \
        }                                                                                                    \
    }
    VDK_BUILTIN_LIST_ALL(VDK_NOT_HOST, VDK_NOT_HOST, VDK_NOT_HOST, VDK_HOST)
#undef VDK_NOT_HOST
#undef VDK_HOST
    EXPECT_EQ(Count, 206) << "the R entries of the list";
    // The other 67 of the 206 find no battle function by name and are checked for an installed
    // body only. The fixed number would reveal a registration that was lost, which the block above
    // passes over silently.
    EXPECT_EQ(Registered, 139) << "this library's battle functions and the party's sorts";
    // An entry that already has its function refuses another one, so this call must fail and
    // cannot put the default body back.
    EXPECT_FALSE(Builtin_Install(EBuiltin::_Prog_IsLiveUnit, &Builtin_NotAvailableYet)) << "installed once";
}
} // namespace
