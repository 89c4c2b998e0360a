/*
 * Narrows a bit set of candidate unions or units by one numbered condition.
 * LogicGambit_ApplySubject looks the number up in an index built from the constant row tables on
 * first use. The entry's family decides how its row runs: members are tested one by one, ranked
 * against each other, or kept or dropped together by one battle-wide question. The call record
 * gives the mode, the caster and the values V1, V2 and Row1, and the set's bits are decoded
 * through it. Conditions can therefore be chained by passing one result to the next call with the
 * same mode and caster union.
 */
#include "Development/Src/QuorGame/Battle/AI/LogicGambitSubjects.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleLogicTest.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"

#include "Platform/Core/WrapMath.h"

#include <array>
#include <iterator>

namespace
{
using FCall = FGambitCall;
using FValue = int32 (*)(int32);
// A test's answer: 0 false, 1 true, or Kept: the candidate stays under either id.
using FTestFn = int32 (*)(const FCall&, int32 Candidate, int32 Bit);
using FUnitTest = bool (*)(const FCall&, int32 Unit);
using FWideFn = bool (*)(const FCall&);
using FSetFn = int32 (*)(const FCall&, int32 Set, bool bFirst);

// The filters look for this value before they look at true or false, so a test has to answer
// exactly 0 or 1 otherwise. That is why the rows end in a comparison such as != 0: a raw answer of
// 2 from a battle call would be taken as Kept and the candidate would stay under both ids.
constexpr int32 Kept = 2;
constexpr int16 AnySheet = -1; // the value is not asserted to be of a sheet

// _OutOfScope turns away just the two single-mode values. Both and BothUnion are treated alike
// there; they record whether the row's expression reads the candidate X or its union U, so
// choosing one over the other does not change what is tested.
enum class EScope : uint8
{
    Both,      // union mode tests the union, unit mode the unit
    BothUnion, // union mode tests the union, unit mode the unit's union
    UnitOnly,
    UnionOnly,
};

// The upper bound is excluded: with Low 20 and High 50 the values 20 to 49 hold and 50 does not.
// Equal or reversed bounds hold for no value.
bool _InRange(int32 X, int32 Low, int32 High)
{
    return Low <= X && X < High;
}
// Keeps X >= Low or X < High: with Low > High the values outside [High, Low).
bool _Outside(int32 X, int32 Low, int32 High)
{
    // The bounds have to come in descending order to exclude something. Low 50 and High 20 keep 10
    // and 50 but drop 30; Low 20 and High 50 let each value through, since 30 >= 20 already holds.
    return X >= Low || X < High;
}
// X mod M compared with V; a modulus of 0 never holds.
bool _ModEq(int32 X, int32 M, int32 V)
{
    return M != 0 && appWrapRem(X, M, 0) == V;
}
// With X 7, M 5 and V 2 the remainder is 2, so this holds, and with V 3 it does not. A modulus of
// 0 answers false before any division, which means that the negated id of the same row then keeps
// the set.
bool _ModGe(int32 X, int32 M, int32 V)
{
    return M != 0 && appWrapRem(X, M, 0) >= V;
}
// Distances in conditions are written in hundreds, so a V1 of 3 means 300. The product goes
// through appWrapMul because overflow of a plain signed multiplication is undefined in C++.
int32 _Hundreds(int32 V)
{
    return appWrapMul(V, 100);
}
// Unit indexes run union by union, as _CountUnits builds them, so dividing by the slot count gives
// the union: with S slots, unit 2 * S + 1 belongs to union 2. The unit index must not be negative,
// because the division truncates toward zero and -1 would read as union 0.
int32 _UnionOf(const FCall& C, int32 Candidate)
{
    return C.bUnionMode ? Candidate : Candidate / UNION_SLOT_COUNT;
}
// Conditions 490-493 add 1 to this value, so a V1 of 1 there stands for a counter of 0. The
// entry-turn conditions 354 and 355 use the plain difference of two turn numbers instead, where 0
// is the turn of entry.
int32 _Turn0()
{
    return BattleMain_GetTurn();
}
bool _Bit(int32 Set, int32 I)
{
    return (uint32(Set) >> I) & 1u;
}
int32 _MemberCount(const FCall& C)
{
    return C.bUnionMode ? BATTLE_UNION_COUNT : GAMBIT_SET_BITS;
}
// In unit mode a bit has a meaning only together with C.CasterUnion, whose array it indexes. The
// same set read with another caster union would name other units.
int32 _Candidate(const FCall& C, int32 Bit)
{
    return C.bUnionMode ? Bit : BattleUnion_GetTargetUnitArrayDirect(C.CasterUnion, Bit);
}
// Reports a value of V1 that is not a global key of Sheet; its row is used all the same.
void _CheckSheet(const FCall& C, int32 Sheet)
{
    // Many rows use V1 as a plain number, such as a threshold or a flag index. Looking up a sheet
    // for those would raise the assert on valid input.
    if (Sheet == AnySheet)
        return;
    const int32 Found = LogicAction_KeySheet(C.V1);
    Battle_Assert(Found == Sheet ? 1 : 0, "arg1 is wrong target : %d", Found);
}

// ---- Values of a candidate ----

// Distance from the caster union or unit, negative distances as 0.
int32 _Distance(const FCall& C, int32 X)
{
    const int32 D = C.bUnionMode ? Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, C.CasterUnion, X)
                                 : LogicCommon_GetDistance(C.CasterUnit, X);
    // A negative answer becomes the nearest possible distance. Such a candidate passes subject 3
    // when V1 is 0 and V2 is positive, and it is among the winners of the lowest-distance subject
    // 10.
    return D < 0 ? 0 : D;
}
// Angle test of ids 4 / 12: the caster itself and an unknown union angle stay.
int32 _AngleAbove(const FCall& C, int32 X)
{
    if (C.bUnionMode)
    {
        const int32 A = LogicCommon_GetUnionDiffAngle(C.CasterUnion, X, C.V2);
        // Kept rather than true matters here: the caster and a union with angle -1 must survive
        // subject 12 as well, which keeps candidates whose test is false.
        return X == C.CasterUnion || A == -1 ? Kept : A > C.V1;
    }
    if (X == C.CasterUnit)
        return Kept;
    const int32 A = LogicCommon_GetUnitDiffAngle(C.CasterUnit, X, C.V2);
    // Unlike in union mode, a negative angle is not exempt but counts as 0. With V1 30 such a unit
    // is removed by subject 4 and stays under subject 12.
    return (A < 0 ? 0 : A) > C.V1;
}
int32 _HpRate(const FCall& C, int32 X, bool bUnion)
{
    // bUnion makes a unit candidate answer with the rate of its whole union. In union mode the
    // flag changes nothing, so 418 and 420 then give the same result and differ just for unit
    // candidates.
    return C.bUnionMode || bUnion ? BattleUnion_GetHPRate_Direct(_UnionOf(C, X)) : BattleUnit_GetHPRate(X);
}
int32 _ApRate(const FCall& C, int32 X, bool bUnion)
{
    return C.bUnionMode || bUnion ? BattleUnion_GetAPRate_Direct(_UnionOf(C, X)) : BattleUnit_GetAPRate(X);
}
// The integer division rounds down: a union tension of 128 gives 12800 / 255 = 50, and 254 gives
// 99. With tension in 0-255, only 255 reaches 100, so a range whose V2 is 100 leaves out fully
// tensed unions.
int32 _TensionRate(const FCall& C, int32 X, bool bUnion)
{
    // A union's tension runs 0-255 like a unit's; its rate is taken the same way.
    if (C.bUnionMode || bUnion)
        return BattleUnion_GetTension_Direct(_UnionOf(C, X)) * 100 / 255;
    return BattleUnit_GetTensionRate(X);
}
// The loss is in hit points, not percent, so the V1 and V2 of 209 and 305 are absolute amounts. A
// union with a maximum of 1000 and 700 left gives 300.
int32 _HpLost(int32 Union)
{
    return appWrapSub(BattleUnion_GetHPMax_Direct(Union), BattleUnion_GetHPNow_Direct(Union));
}
// The answer is a union index in union mode and a unit index in unit mode. Whatever it is compared
// with has to follow the same mode, as subject 576 and _AimsAtCharacter do, because the two index
// spaces overlap and a mix-up would go unnoticed.
int32 _AimOf(const FCall& C, int32 X)
{
    return C.bUnionMode ? BattleUnion_GetSubTarget(X) : BattleUnit_GetTargetUnit_Direct(X);
}
// Negative counts are raised to 0 in unit mode only; the union count is passed on as it comes.
int32 _Targeted(const FCall& C, int32 X)
{
    if (C.bUnionMode)
        return BattleUnion_GetTargetedCount(X);
    const int32 N = BattleUnit_GetTargetedCount(X);
    return N < 0 ? 0 : N;
}
// The unused third parameter gives this overload the FTestFn signature. In GRanks the type of the
// Value field picks it over the two-argument version, which the rows of GTests call directly.
int32 _Targeted(const FCall& C, int32 X, int32)
{
    return _Targeted(C, X);
}
int32 _Distance(const FCall& C, int32 X, int32)
{
    return _Distance(C, X);
}

// ---- Tests on one unit ----

enum class ECmp : uint8
{
    Ge,
    Eq,
    Lt,
};
// The operator is a template argument, not a run-time one, so that each combination made by _And
// is a function of its own whose address fits a table cell.
template <ECmp Op> bool _Compare(int32 X, int32 V)
{
    return Op == ECmp::Ge ? X >= V : Op == ECmp::Eq ? X == V : X < V;
}

// Here and in _CurrentAction the key V1 itself is compared. The class, impress, breed, emblem,
// style and action-filter tests take Row1 instead, so for them V1 should be a key of the sheet
// named in the table row.
bool _IsCharacter(const FCall& C, int32 U)
{
    return BattleUnit_IsBTL_XX_GLOBAL(U, C.V1) != 0;
}
bool _IsClass(const FCall& C, int32 U)
{
    return BattleUnit_IsClassXX(U, C.Row1) != 0;
}
bool _IsClassType(const FCall& C, int32 U)
{
    return BattleUnit_IsClassTypeXX(U, C.Row1) != 0;
}
bool _IsCategory(const FCall& C, int32 U)
{
    return BattleUnit_IsClassCategoryXX(U, C.Row1) != 0;
}
bool _HasImpress(const FCall& C, int32 U)
{
    return BattleUnit_IsImpressXX(U, C.Row1) != 0;
}
bool _IsRace(const FCall& C, int32 U)
{
    return BattleUnit_IsRaceXX(U, C.Row1) != 0;
}
bool _IsEmblem(const FCall& C, int32 U)
{
    return BattleUnit_IsEmblemXX(U, C.Row1) != 0;
}
bool _IsStyle(const FCall& C, int32 U)
{
    return BattleUnit_IsEQStyleXX(U, C.Row1) != 0;
}
bool _DoneAction(const FCall& C, int32 U)
{
    return LogicCommon_CheckDoneAction(U, C.Row1) != 0;
}
bool _AffectedAction(const FCall& C, int32 U)
{
    return LogicCommon_CheckAffectedAction(U, C.Row1) != 0;
}
bool _CurrentAction(const FCall& C, int32 U)
{
    return LogicCommon_CheckCurrentAction(U, C.V1) != 0;
}
// The sheet is taken from V1 at run time and not fixed by the table, which is why rows 165 and 261
// assert no sheet. Zero is a valid success answer; only a negative one means that the action
// cannot be used.
bool _CanUseAction(const FCall& C, int32 U)
{
    return LogicAction_CanUseAction(U, LogicAction_KeySheet(C.V1), C.Row1, 0, 1) >= 0;
}
bool _Targetable(const FCall&, int32 U)
{
    return BattleUnit_IsBadStatus_LogicActNoTarget(U) == 0;
}
// All three conditions are needed: a living unit that can think but fails the skill AP check does
// not count. The AP check has to answer exactly 1, so another non-zero answer also fails.
bool _Able(const FCall&, int32 U)
{
    return BattleUnit_IsBadStatus_Dead(U) == 0 && BattleUnit_IsBadStatus_NoThink(U) == 0 &&
           LogicAction_CheckUsableSkillAP_Unit(U) == 1;
}
// Passes whatever _CountUnits offers, so subjects 627 and 659 rank unions by the number of entered
// units.
bool _Every(const FCall&, int32)
{
    return true;
}
// Is(unit) and Get(unit) compared with V2: class level or rank.
template <FUnitTest Is, FValue Get, ECmp Op> bool _And(const FCall& C, int32 U)
{
    return Is(C, U) && _Compare<Op>(Get(U), C.V2);
}
constexpr FUnitTest TypeLvGe = _And<_IsClassType, BattleUnit_GetClassLevel, ECmp::Ge>;
constexpr FUnitTest TypeLvLt = _And<_IsClassType, BattleUnit_GetClassLevel, ECmp::Lt>;
constexpr FUnitTest CatLvGe = _And<_IsCategory, BattleUnit_GetClassLevel, ECmp::Ge>;
constexpr FUnitTest CatLvEq = _And<_IsCategory, BattleUnit_GetClassLevel, ECmp::Eq>;
constexpr FUnitTest CatLvLt = _And<_IsCategory, BattleUnit_GetClassLevel, ECmp::Lt>;
constexpr FUnitTest CatRankGe = _And<_IsCategory, BattleUnit_GetClassRank, ECmp::Ge>;
constexpr FUnitTest CatRankEq = _And<_IsCategory, BattleUnit_GetClassRank, ECmp::Eq>;
constexpr FUnitTest CatRankLt = _And<_IsCategory, BattleUnit_GetClassRank, ECmp::Lt>;

// The sheets that values of class, impress and action-filter tests are keys of.
constexpr int16 SheetClass = PLANDTID_unit_class;
constexpr int16 SheetClassType = PLANDTID_unit_class_type;
constexpr int16 SheetCategory = PLANDTID_unit_class_category;
constexpr int16 SheetImpress = PLANDTID_battle_specials_impress;
constexpr int16 SheetBreed = PLANDTID_unit_breed;
constexpr int16 SheetEmblem = PLANDTID_unit_emblem;
constexpr int16 SheetStyle = PLANDTID_equipment_eqstyle;
constexpr int16 SheetFilter = PLANDTID_logic_action_attr;

// Units of union U that pass Test (slots that hold an entered unit).
template <class F> int32 _CountUnits(int32 U, F Test)
{
    int32 N = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = U * UNION_SLOT_COUNT + Slot;
        if (BattleUnit_IsEnable(Unit) && Test(Unit))
            ++N;
    }
    return N;
}

// How a unit test is applied to a candidate.
enum class EOver : uint8
{
    Unit,         // unit mode: the candidate unit
    AnyUnit,      // union mode: true when a unit of the union passes
    AnyButCaster, // the same; with candidate kind 13 the caster unit is not tested
    Count,        // union mode: the number of passing units >= V2 (first id) / < V2
    CountOnly,    // union mode: the units are counted, no candidate is removed
    Leader,       // union mode: the leader (slot 0); a union without one stays
};
struct FUnitTestRow
{
    int16 First, Second; // keep if true / keep if false (-1: none)
    EOver Over;
    int16 Sheet;
    FUnitTest Test;
};
// The second id is the first plus 96 in each row. Watch the meaning of V2, which depends on the
// column Over: for 179 it is a minimum class level and one matching unit is enough, while for 189
// it is the number of units needed and their level plays no part.
constexpr FUnitTestRow GUnitTests[] = {
    {146, 242, EOver::Unit, AnySheet, _IsCharacter},
    {147, 243, EOver::Unit, SheetClassType, TypeLvGe},
    {148, 244, EOver::Unit, SheetClass, _IsClass},
    {149, 245, EOver::Unit, SheetImpress, _HasImpress},
    {150, 246, EOver::Unit, SheetBreed, _IsRace},
    {151, 247, EOver::Unit, SheetEmblem, _IsEmblem},
    {152, 248, EOver::Unit, SheetCategory, CatLvGe},
    {153, 249, EOver::Unit, SheetCategory, CatLvEq},
    {154, 250, EOver::Unit, SheetStyle, _IsStyle},
    {155, 251, EOver::Unit, SheetCategory, CatRankGe},
    {156, 252, EOver::Unit, SheetCategory, CatRankEq},
    {159, 255, EOver::Unit, SheetFilter, _DoneAction},
    {160, 256, EOver::Unit, SheetFilter, _AffectedAction},
    {164, 260, EOver::Unit, AnySheet, _CurrentAction},
    {165, 261, EOver::Unit, AnySheet, _CanUseAction},
    {178, 274, EOver::AnyUnit, AnySheet, _IsCharacter},
    {179, 275, EOver::AnyUnit, SheetClassType, TypeLvGe},
    {184, 280, EOver::AnyUnit, SheetCategory, CatLvGe},
    {185, 281, EOver::AnyUnit, SheetCategory, CatLvEq},
    {187, 283, EOver::AnyUnit, SheetCategory, CatRankGe},
    {188, 284, EOver::AnyUnit, SheetCategory, CatRankEq},
    {195, 291, EOver::AnyButCaster, AnySheet, _CurrentAction},
    {180, 276, EOver::Count, SheetClass, _IsClass},
    {181, 277, EOver::Count, SheetImpress, _HasImpress},
    {182, 278, EOver::Count, SheetBreed, _IsRace},
    {183, 279, EOver::Count, SheetEmblem, _IsEmblem},
    {186, 282, EOver::Count, SheetStyle, _IsStyle},
    {189, 285, EOver::Count, SheetClassType, _IsClassType},
    {190, 286, EOver::Count, SheetCategory, _IsCategory},
    {193, 289, EOver::CountOnly, SheetFilter, _DoneAction},
    {194, 290, EOver::CountOnly, SheetFilter, _AffectedAction},
    {210, 306, EOver::Leader, AnySheet, _IsCharacter},
    {211, 307, EOver::Leader, SheetClassType, TypeLvGe},
    {212, 308, EOver::Leader, SheetClass, _IsClass},
    {213, 309, EOver::Leader, SheetImpress, _HasImpress},
    {214, 310, EOver::Leader, SheetBreed, _IsRace},
    {215, 311, EOver::Leader, SheetEmblem, _IsEmblem},
    {216, 312, EOver::Leader, SheetCategory, CatLvGe},
    {217, 313, EOver::Leader, SheetCategory, CatLvEq},
    {218, 314, EOver::Leader, SheetStyle, _IsStyle},
    {219, 315, EOver::Leader, SheetCategory, CatRankGe},
    {220, 316, EOver::Leader, SheetCategory, CatRankEq},
    {221, 317, EOver::Leader, SheetFilter, _DoneAction},
    {222, 318, EOver::Leader, SheetFilter, _AffectedAction},
};

// The test of one row on a candidate union or unit.
int32 _UnitTestOn(const FUnitTestRow& R, const FCall& C, int32 X)
{
    // Binds the row and the call, because _CountUnits hands over just the unit index.
    const auto Pass = [&](int32 Unit) { return R.Test(C, Unit); };
    switch (R.Over)
    {
        case EOver::Unit:
            return R.Test(C, X);
        case EOver::AnyUnit:
            // The second id keeps the union when this is false, so it reads as "no unit passes",
            // not as "some unit fails". A union with one matching and four other units is removed
            // by it, and an empty union stays.
            return _CountUnits(X, Pass) > 0;
        case EOver::AnyButCaster:
            // For candidate kind 13 the caster's own current action must not satisfy the test on
            // its behalf, so its slot is left out; another unit of the same union can still pass.
            return _CountUnits(X, [&](int32 Unit)
                               { return !(C.Kind == 13 && Unit == C.CasterUnit) && Pass(Unit); }) > 0;
        case EOver::Count:
            // With V2 2, a union that has three matching units stays under 180 and is removed
            // under 276. A V2 of 0 or less is met by each union, so the first id keeps the whole
            // set and the second empties it.
            return _CountUnits(X, Pass) >= C.V2;
        case EOver::CountOnly:
            _CountUnits(X, Pass);
            return Kept;
        case EOver::Leader:
        {
            const int32 Leader = X * UNION_SLOT_COUNT;
            // The enable check guards the test against an empty leader slot. Answering false there
            // instead of Kept would make the first id drop unions that have no leader.
            return BattleUnit_IsEnable(Leader) ? R.Test(C, Leader) : Kept;
        }
    }
    return 0;
}

// Most (first id) / fewest (second id) units passing a test; a union with
// none is removed.
struct FMostRow
{
    int16 First, Second; // most / fewest
    int16 Sheet;
    FUnitTest Test;
};
// Second ids are the first plus 32. Where a row compares levels or ranks, V2 is that level or
// rank; the number of units is never compared with a value of the condition, only between the
// candidate unions.
constexpr FMostRow GMost[] = {
    {608, 640, SheetClass, _IsClass},
    {609, 641, SheetClassType, _IsClassType},
    {610, 642, SheetClassType, TypeLvGe},
    {611, 643, SheetClassType, TypeLvLt},
    {612, 644, SheetCategory, _IsCategory},
    {613, 645, SheetCategory, CatLvEq},
    {614, 646, SheetCategory, CatLvGe},
    {615, 647, SheetCategory, CatLvLt},
    {616, 648, SheetCategory, CatRankEq},
    {617, 649, SheetCategory, CatRankGe},
    {618, 650, SheetCategory, CatRankLt},
    {619, 651, SheetBreed, _IsRace},
    {620, 652, SheetEmblem, _IsEmblem},
    {621, 653, SheetStyle, _IsStyle},
    {622, 654, SheetImpress, _HasImpress},
    {623, 655, AnySheet, _Targetable},
    {624, 656, AnySheet, _Able},
    {625, 657, SheetFilter, _DoneAction},
    {626, 658, SheetFilter, _AffectedAction},
    {627, 659, AnySheet, _Every},
};

// Highest (first id) / lowest (second id) of a statistic. Without a union
// getter the subject is empty in union mode.
struct FStatRow
{
    // The getters take a bare index and no call record, so a statistic cannot depend on the caster
    // or on V1 and V2. Values that need the caster belong in GRanks.
    int16 First, Second; // highest / lowest
    FValue Union, Unit;
};
// Second ids are the first plus 64. The values are compared as the getters return them, without
// the clamping to 0 that _Distance does. A null union getter marks a subject that only unit mode
// can answer, and ApplySubject must see it before the call.
constexpr FStatRow GStats[] = {
    {18, 82, BattleUnion_GetHPNow_Direct, BattleUnit_GetHP},
    {19, 83, BattleUnion_GetAPNow_Direct, BattleUnit_GetAPNow_Direct},
    {20, 84, BattleUnion_GetHPMax_Direct, BattleUnit_GetHPMax_Direct},
    {21, 85, BattleUnion_GetAPMax_Direct, BattleUnit_GetAPMax_Direct},
    {22, 86, BattleUnion_GetSTR_Direct, BattleUnit_GetSTR_Direct},
    {23, 87, BattleUnion_GetMGC_Direct, BattleUnit_GetMGC_Direct},
    {24, 88, BattleUnion_GetSpeed, BattleUnit_GetSPD_Direct},
    {25, 89, BattleUnion_GetWeight_Direct, BattleUnit_GetWeight_Direct},
    {26, 90, BattleUnion_GetPhyATK_Direct, BattleUnit_GetAPButsu},
    {27, 91, BattleUnion_GetMgcATK_Direct, BattleUnit_GetAPMgc},
    {28, 92, BattleUnion_GetPhyDEF_Direct, BattleUnit_GetDPButsu},
    {29, 93, BattleUnion_GetMgcDEF_Direct, BattleUnit_GetDPMgc},
    {30, 94, nullptr, BattleUnit_GetEVA_W_Butsu},
    {31, 95, nullptr, BattleUnit_GetEVA_W_Mgc},
    {32, 96, BattleUnion_GetTension_Direct, BattleUnit_GetTension_Direct},
    {33, 97, BattleUnion_GetHPRate_Direct, BattleUnit_GetHPRate},
    {34, 98, BattleUnion_GetAPRate_Direct, BattleUnit_GetAPRate},
    {59, 123, nullptr, BattleUnit_GetAttrDefZan_Direct},
    {60, 124, nullptr, BattleUnit_GetAttrDefDa_Direct},
    {61, 125, nullptr, BattleUnit_GetAttrDefSyo_Direct},
    {62, 126, nullptr, BattleUnit_GetAttrDefKan_Direct},
    {63, 127, nullptr, BattleUnit_GetTypeDefFire_Direct},
    {64, 128, nullptr, BattleUnit_GetTypeDefThunder_Direct},
    {65, 129, nullptr, BattleUnit_GetTypeDefIce_Direct},
    {66, 130, nullptr, BattleUnit_GetTypeDefAcid_Direct},
    {67, 131, nullptr, BattleUnit_GetTypeDefPoison_Direct},
};

// Highest / lowest over a value that is not a unit statistic, both modes.
struct FRankRow
{
    int16 First, Second; // highest / lowest
    // The type is shared with the tests, but the answer is a number to be ranked. _KeepExtreme
    // does not look for Kept, so a count of 2 is simply 2; the same function used as a test in
    // GTests would need a comparison around it.
    FTestFn Value;
};
constexpr FRankRow GRanks[] = {
    {2, 10, _Distance},
    {578, 586, _Targeted},
};

// 441-443: the action would change a status of the candidate unit's union
// (442), of the unit (443) or of either (441), and may be aimed at the unit.
template <int32 Kind> int32 _ActionChanges(const FCall& C, int32 X, int32 Bit)
{
    // The mask names this candidate alone: bit 3 gives 8. Handing over the whole set would answer
    // for the group and not show which unit is affected. An Action of -1 means there is nothing to
    // check, so the candidate is removed.
    if (C.Action == -1 || LogicAction_IsActionEffected2AnyUnit(C.Action, int32(1u << Bit), C.CasterUnion,
                                                               C.StatusContext, Kind) == -1)
        return 0;
    // An action with attribute 17 may be aimed at a unit that is otherwise not targetable; for
    // other actions the unit must be free of the no-target status.
    return L_BattleActionData_IsAttrXX(C.Action, 17) != 0 || BattleUnit_IsBadStatus_LogicActNoTarget(X) == 0;
}

// Keep if true (first id) / keep if false (second id, -1: none).
struct FTestRow
{
    // The second id negates the whole expression, not its parts. For 380, the partner of 348, a
    // union stays when it does not accept a side attack or when it is already locked up with the
    // caster union. A condition whose counterpart is not a plain negation gets a row of its own
    // and -1 here.
    int16 First, Second; // keep if true / keep if false (-1: none)
    EScope Scope;
    int16 Sheet;
    FTestFn Test;
};
// The lambda captures nothing, so it converts to the plain function pointer the table stores. Expr
// can use C, X, Bit and U; U is the candidate itself in union mode and the owning union in unit
// mode. The void casts silence warnings in rows that leave some of them unused.
#define VDK_T(Expr)                                                                                          \
    [](const FCall& C, int32 X, int32 Bit) -> int32                                                          \
    {                                                                                                        \
        (void)C;                                                                                             \
        (void)X;                                                                                             \
        (void)Bit;                                                                                           \
        const int32 U = _UnionOf(C, X);                                                                      \
        (void)U;                                                                                             \
        return (Expr);                                                                                       \
    }
// Range conditions come as two rows because the outside form needs its bounds the other way round.
// Subject 3 with V1 2 and V2 5 keeps distances 200 to 499; subject 11 keeps what lies outside that
// range when it is given V1 5 and V2 2. Subject 287 also takes the lower bound from V2: V1 3 and
// V2 1 keep unions with one or two surviving units.
constexpr FTestRow GTests[] = {
    // Distance and angle.
    {3, -1, EScope::Both, AnySheet, VDK_T(_InRange(_Distance(C, X), _Hundreds(C.V1), _Hundreds(C.V2)))},
    {11, -1, EScope::Both, AnySheet, VDK_T(_Outside(_Distance(C, X), _Hundreds(C.V1), _Hundreds(C.V2)))},
    {4, 12, EScope::Both, AnySheet, VDK_T(_AngleAbove(C, X))},
    // The candidate unit.
    {157, 253, EScope::UnitOnly, AnySheet, VDK_T(X % UNION_SLOT_COUNT == 0)},
    {161, 257, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_LogicFlag_bCheck(X, C.V1) != 0)},
    {162, 258, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_GetLogicArray(X, C.V1) == C.V2)},
    {163, 259, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_GetLogicArray(X, C.V1) >= C.V2)},
    {402, 410, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_IsJinPositionEqFront(X) != 0)},
    {403, 411, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_IsJinPositionEqRear(X) != 0)},
    {438, 454, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_IsBadStatus_Bad(X) != 0)},
    {439, 455, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_IsBadStatus_Good(X) != 0)},
    {440, 456, EScope::UnitOnly, AnySheet, VDK_T(BattleUnit_IsBadStatus(X, C.Row1) != 0)},
    {441, -1, EScope::UnitOnly, AnySheet, _ActionChanges<441>},
    {442, -1, EScope::UnitOnly, AnySheet, _ActionChanges<442>},
    {443, -1, EScope::UnitOnly, AnySheet, _ActionChanges<443>},
    // Counts of a union's targetable units; 191 compares with V1 (as if V2 were V1).
    {191, -1, EScope::UnionOnly, AnySheet, VDK_T(LogicCommon_GetSurvivedUnitNumInUnion(X) >= C.V1)},
    {287, -1, EScope::UnionOnly, AnySheet,
     VDK_T(_InRange(LogicCommon_GetSurvivedUnitNumInUnion(X), C.V2, C.V1))},
    // The union, or the candidate unit's union.
    {192, 288, EScope::BothUnion, AnySheet, VDK_T(LogicAction_CheckUsableSkillAP(U) == 0)},
    {338, 370, EScope::BothUnion, PLANDTID_define_union_type,
     VDK_T(BattleUnion_IsUnionTypeEqXX(U, C.Row1) != 0)},
    {339, 371, EScope::BothUnion, PLANDTID_battle_jin_data, VDK_T(BattleUnion_IsJinEqXX(U, C.Row1) != 0)},
    {340, 372, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsLockUp(U) != 0)},
    {341, 373, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsSideAttack(U) != 0)},
    {342, 374, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsRearAssault(U) != 0)},
    {343, 375, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsMassiveStrike(U) != 0)},
    {344, 376, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsLockUp2Target(U, C.CasterUnion) != 0)},
    {345, 377, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsSideAttack2Target(U, C.CasterUnion) != 0)},
    {346, 378, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsRearAssault2Target(U, C.CasterUnion) != 0)},
    {347, 379, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsMassiveStrike2Target(U, C.CasterUnion) != 0)},
    {348, 380, EScope::BothUnion, AnySheet,
     VDK_T(BattleUnion_IsSideAttackAcceptable(U) != 0 && BattleUnion_IsLockUp2Target(U, C.CasterUnion) == 0)},
    {349, 381, EScope::BothUnion, AnySheet,
     VDK_T(BattleUnion_IsRearAssaultAcceptable(U) != 0 &&
           BattleUnion_IsLockUp2Target(U, C.CasterUnion) == 0)},
    {350, 382, EScope::BothUnion, AnySheet, VDK_T(U == C.CasterUnion)},
    {351, 383, EScope::BothUnion, AnySheet,
     VDK_T(BattleUnion_IsMassiveStrikeAcceptable(C.CasterUnion, U) != 0)},
    {352, 384, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_LogicFlag_bCheck(U, 0) != 0)},
    {353, 385, EScope::BothUnion, AnySheet,
     VDK_T(U == BattleUnion_GetDefaultTargetUnionDirect(C.CasterUnion))},
    {354, 386, EScope::BothUnion, AnySheet, VDK_T(_Turn0() - BattleUnion_GetEntryTurnNo(U) == C.V1)},
    {355, 387, EScope::BothUnion, AnySheet, VDK_T(_Turn0() - BattleUnion_GetEntryTurnNo(U) >= C.V1)},
    {356, 388, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_GetLockupEnable(U) != 0)},
    {357, 389, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_Get_IsTurnEnd(U) != 0)},
    {358, 390, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsSideAttacked(U) != 0)},
    {359, 391, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsRearAssaulted(U) != 0)},
    {360, 392, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsMassiveStruck(U) != 0)},
    {361, 393, EScope::BothUnion, AnySheet,
     VDK_T(BattleUnion_IsSideAttacked(U) || BattleUnion_IsRearAssaulted(U) ||
           BattleUnion_IsMassiveStruck(U))},
    {362, 394, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_LogicFlag_bCheck(U, C.V1) != 0)},
    {363, 395, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_GetLogicArray(U, C.V1) == C.V2)},
    {364, 396, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_GetLogicArray(U, C.V1) >= C.V2)},
    {366, 398, EScope::BothUnion, AnySheet, VDK_T(L_BattleUnion_IsRaidLocked(U) != 0)},
    {367, 399, EScope::BothUnion, AnySheet,
     VDK_T(L_BattleUnion_IsSideAttackContinueEnable(C.CasterUnion, U) != 0)},
    {368, 400, EScope::BothUnion, AnySheet,
     VDK_T(L_BattleUnion_IsRearAssaultContinueEnable(C.CasterUnion, U) != 0)},
    {369, 401, EScope::BothUnion, AnySheet, VDK_T(L_BattleUnion_IsMultiLockEnable(U) != 0)},
    {446, 462, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsBadStatus_Bad(U) != 0)},
    {447, 463, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsBadStatus_Good(U) != 0)},
    {448, 464, EScope::BothUnion, AnySheet, VDK_T(BattleUnion_IsBadStatus(U, C.Row1) != 0)},
    // Rates: own (the candidate) or of the candidate's union.
    {209, -1, EScope::BothUnion, AnySheet, VDK_T(_InRange(_HpLost(U), C.V1, C.V2))},
    {305, -1, EScope::BothUnion, AnySheet, VDK_T(_Outside(_HpLost(U), C.V1, C.V2))},
    {418, 422, EScope::Both, AnySheet, VDK_T(_HpRate(C, X, false) == 100)},
    {419, 423, EScope::Both, AnySheet, VDK_T(_ApRate(C, X, false) == 100)},
    {420, 424, EScope::Both, AnySheet, VDK_T(_HpRate(C, X, true) == 100)},
    {421, 425, EScope::Both, AnySheet, VDK_T(_ApRate(C, X, true) == 100)},
    {426, -1, EScope::Both, AnySheet, VDK_T(_InRange(_HpRate(C, X, false), C.V1, C.V2))},
    {427, -1, EScope::Both, AnySheet, VDK_T(_InRange(_ApRate(C, X, false), C.V1, C.V2))},
    {428, -1, EScope::Both, AnySheet, VDK_T(_InRange(_TensionRate(C, X, false), C.V1, C.V2))},
    {429, -1, EScope::Both, AnySheet, VDK_T(_InRange(_HpRate(C, X, true), C.V1, C.V2))},
    {430, -1, EScope::Both, AnySheet, VDK_T(_InRange(_ApRate(C, X, true), C.V1, C.V2))},
    {431, -1, EScope::Both, AnySheet, VDK_T(_InRange(_TensionRate(C, X, true), C.V1, C.V2))},
    {432, -1, EScope::Both, AnySheet, VDK_T(_Outside(_HpRate(C, X, false), C.V1, C.V2))},
    {433, -1, EScope::Both, AnySheet, VDK_T(_Outside(_ApRate(C, X, false), C.V1, C.V2))},
    {434, -1, EScope::Both, AnySheet, VDK_T(_Outside(_TensionRate(C, X, false), C.V1, C.V2))},
    {435, -1, EScope::Both, AnySheet, VDK_T(_Outside(_HpRate(C, X, true), C.V1, C.V2))},
    {436, -1, EScope::Both, AnySheet, VDK_T(_Outside(_ApRate(C, X, true), C.V1, C.V2))},
    {437, -1, EScope::Both, AnySheet, VDK_T(_Outside(_TensionRate(C, X, true), C.V1, C.V2))},
    // Targeting.
    {576, 584, EScope::Both, AnySheet, VDK_T(_AimOf(C, X) == (C.bUnionMode ? C.CasterUnion : C.CasterUnit))},
    {577, 585, EScope::Both, AnySheet, VDK_T(_Targeted(C, X) >= C.V1)},
};
#undef VDK_T

// The members whose test answers bFirst (or Kept).
int32 _Filter(const FCall& C, int32 Set, bool bFirst, FTestFn Test)
{
    // The result starts empty and gains members of Set only, so filtering can never add a
    // candidate. Bits at or above the member count are dropped.
    int32 Out = 0;
    for (int32 I = 0; I < _MemberCount(C); ++I)
    {
        if (!_Bit(Set, I))
            continue;
        const int32 R = Test(C, _Candidate(C, I), I);
        if (R == Kept || (R != 0) == bFirst)
            Out |= int32(1u << I);
    }
    return Out;
}

// Keeps the members whose value equals the largest (bHigh) or the smallest.
template <class F> int32 _KeepExtreme(const FCall& C, int32 Set, bool bHigh, F Value)
{
    // Left uninitialised on purpose of speed or not, only the entries of set members are written;
    // the second loop repeats the bit check before it reads one.
    int32 Values[GAMBIT_SET_BITS];
    // The -1 is a placeholder that is never compared with: while bAny is false the first value
    // replaces it. Values below -1 therefore rank correctly, and of -5 and -3 the highest is -3.
    int32 Best = -1;
    bool bAny = false;
    for (int32 I = 0; I < _MemberCount(C); ++I)
    {
        if (!_Bit(Set, I))
            continue;
        Values[I] = Value(_Candidate(C, I), I);
        if (!bAny || (bHigh ? Values[I] > Best : Values[I] < Best))
            Best = Values[I];
        bAny = true;
    }
    // A second pass is needed because ties stay together and the best value is known only at the
    // end. Values 40, 70 and 70 leave two members for the highest and one for the lowest. An empty
    // set gives 0.
    int32 Out = 0;
    for (int32 I = 0; I < _MemberCount(C); ++I)
        if (_Bit(Set, I) && Values[I] == Best)
            Out |= int32(1u << I);
    return Out;
}

// ---- Subjects that look at the whole set ----

int32 _InFront(const FCall&, int32 X, int32)
{
    return BattleUnit_IsJinPositionEqFront(X) != 0;
}
int32 _InRear(const FCall&, int32 X, int32)
{
    return BattleUnit_IsJinPositionEqRear(X) != 0;
}
// 158 / 254: with front-row and other candidates both present, a draw against
// the front-selection ratio removes the rear row (ratio above the draw) or the
// front row.
int32 _FormationRow(const FCall& C, int32 Set, bool)
{
    // Rows of a formation belong to single units, so union mode has no answer here. The unnamed
    // last parameter means that 158 and 254 do the same thing.
    if (C.bUnionMode)
        return 0;
    int32 Front = 0, Others = 0;
    for (int32 I = 0; I < GAMBIT_SET_BITS; ++I)
        if (_Bit(Set, I))
            ++(_InFront(C, _Candidate(C, I), I) ? Front : Others);
    // With one group missing there is nothing to choose. Returning before the draw also prevents
    // the set from being emptied and leaves the random sequence untouched.
    if (Front == 0 || Others == 0)
        return Set;
    // With a ratio of 70, a draw of 69 keeps the front and a draw of 70 keeps the rear. One draw
    // decides for the whole set, so the members cannot be split by separate rolls.
    const bool bKeepFront = LogicCommon_GetSelectFrontRatio(C.CasterUnion, C.GivenUnion) > Battle_Random(100);
    // The unwanted row is filtered out instead of the wanted one being picked. A unit that stands
    // in neither row is counted among the others and stays whichever way the draw falls.
    return _Filter(C, Set, false, bKeepFront ? _InRear : _InFront);
}
// 365 / 397: leader level above the battle rank by V1 or more; one candidate
// union without a leader level empties the set.
int32 _LeaderAboveRank(const FCall& C, int32 Set, bool bFirst)
{
    // This scan has to come before the filter. A negative level would otherwise just lower the
    // difference, and for a usual V1 subject 397 would keep the leaderless union as one below the
    // rank.
    for (int32 I = 0; I < _MemberCount(C); ++I)
        if (_Bit(Set, I) && L_BattleUnion_GetLeaderLv(_UnionOf(C, _Candidate(C, I))) < 0)
            return 0;
    return _Filter(C, Set, bFirst,
                   [](const FCall& C, int32 X, int32) -> int32 {
                       // With a leader at level 30, a battle rank of 25 and V1 5, the difference
                       // of 5 meets the condition: 365 keeps the union and 397 removes it. A
                       // negative V1 lets leaders below the rank pass too.
                       return L_BattleUnion_GetLeaderLv(_UnionOf(C, X)) - SystemWork_GetBattleRank() >= C.V1;
                   });
}
// 579 / 587: the candidate aims at the union or unit of character key V1;
// nothing stays when that character is not in the battle.
int32 _AimsAtCharacter(const FCall& C, int32 Set, bool bFirst)
{
    const int32 Aim = C.bUnionMode ? L_BattleUnion_GetUnionIndex_From_BTL_XX_Global(C.V1)
                                   : L_BattleUnit_GetUnitIndex_From_BTL_XX_Global(C.V1);
    // The second id makes this return necessary: without it, 587 would keep each candidate whose
    // aim is not -1, although the character cannot be aimed at.
    if (Aim == -1)
        return 0;
    int32 Out = 0;
    for (int32 I = 0; I < _MemberCount(C); ++I)
        if (_Bit(Set, I) && (_AimOf(C, _Candidate(C, I)) == Aim) == bFirst)
            Out |= int32(1u << I);
    return Out;
}
struct FSetRow
{
    int16 First, Second; // keep if true / keep if false
    FSetFn Apply;
};
constexpr FSetRow GSetRows[] = {
    {158, 254, _FormationRow},
    {365, 397, _LeaderAboveRank},
    {579, 587, _AimsAtCharacter},
};

// ---- Battle-wide conditions: the set stays whole when the test holds ----

int32 _SurvivingUnits(const FCall& C, int32 bOwn)
{
    // bOwn is passed through to choose the side as seen from the caster union. Conditions on both
    // sides, such as 470, add the answers for 1 and 0.
    return LogicCommon_GetSurvivedUnitNum(C.CasterUnion, bOwn);
}
int32 _SurvivingUnions(const FCall& C, int32 bOwn)
{
    return LogicCommon_GetSurvivedUnionNum(C.CasterUnion, bOwn);
}
int32 _Encounters()
{
    return SystemWork_GetBattleCount_Encount();
}
int32 _GlobalFlag(int32 Id)
{
    // The number after the builtin's name is the count of arguments that follow it, 1 here and 2
    // for the union distance. It has to be kept in step with the list.
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, Id);
}
// 560: every other enabled, targetable union stands nearer than V1 * 100.
bool _AllUnionsNear(const FCall& C)
{
    // With V1 5 a union at 499 is near and one at 500 makes the answer false. When no other union
    // qualifies, the loop finds nothing to object to and the answer is true. The distance is used
    // unclamped here, unlike in _Distance.
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (Union != C.CasterUnion && BattleUnion_IsEnable(Union) != 0 &&
            BattleUnion_IsBadStatus_LogicActNoTarget(Union) == 0 &&
            Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, C.CasterUnion, Union) >= _Hundreds(C.V1))
            return false;
    return true;
}

// The second id (-1: none) holds when the first does not. A union-only row
// gives 0 in unit mode.
struct FWideRow
{
    // The test sees no candidate, so the pair decides between the whole set and nothing. Rows with
    // -1 in the second column have no negated id of their own.
    int16 First, Second; // holds / does not hold
    EScope Scope;
    int16 Sheet;
    FWideFn Test;
};
// As with the candidate tests, a lambda without captures becomes a plain function pointer; here
// the call record is all that an expression can use.
#define VDK_W(Expr)                                                                                          \
    [](const FCall& C) -> bool                                                                               \
    {                                                                                                        \
        (void)C;                                                                                             \
        return (Expr);                                                                                       \
    }
// A value in [V1, V2) (first id) / outside (second id).
#define VDK_RANGE(In, Out, Value)                                                                            \
    {In, -1, EScope::Both, AnySheet, VDK_W(_InRange(Value, C.V1, C.V2))},                                    \
    {                                                                                                        \
        Out, -1, EScope::Both, AnySheet, VDK_W(_Outside(Value, C.V1, C.V2))                                  \
    }
// Subject 531 adds the caster union's index so that unions take turns: with 4 encounters, turn
// counter 1, V1 3 and V2 0, union 1 gives 6 mod 3 = 0 and holds, while unions 0 and 2 do not.
// Subject 494 counts from the caster's entry, with the entry turn as 1: entered at 2 and now at 6
// gives 5. Subjects 476 and 483 are not opposites, as both hold when the sides have equally many
// unions.
const FWideRow GWide[] = {
    {470, 477, EScope::Both, AnySheet, VDK_W(_SurvivingUnits(C, 1) + _SurvivingUnits(C, 0) >= C.V1)},
    {471, 478, EScope::Both, AnySheet, VDK_W(_SurvivingUnits(C, 0) >= C.V1)},
    {472, 479, EScope::Both, AnySheet, VDK_W(_SurvivingUnits(C, 1) >= C.V1)},
    {473, 480, EScope::Both, AnySheet, VDK_W(_SurvivingUnions(C, 1) + _SurvivingUnions(C, 0) >= C.V1)},
    {474, 481, EScope::Both, AnySheet, VDK_W(_SurvivingUnions(C, 0) >= C.V1)},
    {475, 482, EScope::Both, AnySheet, VDK_W(_SurvivingUnions(C, 1) >= C.V1)},
    {476, -1, EScope::Both, AnySheet, VDK_W(_SurvivingUnions(C, 0) >= _SurvivingUnions(C, 1))},
    {483, -1, EScope::Both, AnySheet, VDK_W(_SurvivingUnions(C, 0) <= _SurvivingUnions(C, 1))},
    {484, 486, EScope::Both, AnySheet, VDK_W(_GlobalFlag(C.V1) == C.V2)},
    {485, 487, EScope::Both, AnySheet, VDK_W(_GlobalFlag(C.V1) >= C.V2)},
    {488, 489, EScope::Both, AnySheet, VDK_W(Script_ItemCheck_CountItemNum(C.V1) >= C.V2)},
    {490, 498, EScope::Both, AnySheet, VDK_W(_Turn0() + 1 == C.V1)},
    {491, 499, EScope::Both, AnySheet, VDK_W(_Turn0() + 1 >= C.V1)},
    {492, 500, EScope::Both, AnySheet, VDK_W(_ModEq(_Turn0() + 1, C.V1, C.V2))},
    {493, 501, EScope::Both, AnySheet, VDK_W(_ModGe(_Turn0() + 1, C.V1, C.V2))},
    {494, 502, EScope::Both, AnySheet,
     VDK_W(_ModEq(appWrapAdd(_Turn0() - BattleUnion_GetEntryTurnNo(C.CasterUnion), 1), C.V1, C.V2))},
    {506, 508, EScope::Both, AnySheet, VDK_W(BattleMain_GetSpecialBattleId() == -1)},
    {507, 509, EScope::Both, PLANDTID_entry_extra_battle_data,
     VDK_W(BattleMain_ISSpecialBattleIdEQArg(C.Row1) == 1)},
    VDK_RANGE(510, 542, BattleMain_GetTensionMenuRate()),
    VDK_RANGE(511, 543, BattleMain_GetTensionInternalRate()),
    VDK_RANGE(512, 544, SystemWork_GetBattleRank()),
    VDK_RANGE(513, 545, BattleMain_GetBattleChain()),
    VDK_RANGE(514, 546, BattleMain_GetDefeatCounter()),
    VDK_RANGE(515, 547, BattleLockup_GetLockupCountNow_PC()),
    VDK_RANGE(516, 548, _Encounters()),
    {517, 549, EScope::Both, AnySheet, VDK_W(_ModEq(_Encounters(), C.V1, C.V2))},
    {518, 550, EScope::Both, AnySheet, VDK_W(_ModEq(appWrapAdd(_Encounters(), _Turn0()), C.V1, C.V2))},
    {531, 563, EScope::Both, AnySheet,
     VDK_W(_ModEq(appWrapAdd(appWrapAdd(_Encounters(), _Turn0()), C.CasterUnion), C.V1, C.V2))},
    {519, 551, EScope::Both, AnySheet, VDK_W(BattleMain_LogicFlag_bCheck(0) != 0)},
    {520, 552, EScope::Both, AnySheet, VDK_W(LogicCommon_GetNotTurnEndUnionCount() >= C.V1)},
    {521, 553, EScope::Both, AnySheet, VDK_W(BattleMain_LogicFlag_bCheck(C.V1) != 0)},
    {522, 554, EScope::Both, AnySheet, VDK_W(BattleMain_GetLogicArray(C.V1) == C.V2)},
    {523, 555, EScope::Both, AnySheet, VDK_W(BattleMain_GetLogicArray(C.V1) >= C.V2)},
    {524, 556, EScope::Both, AnySheet,
     VDK_W(LogicGambit_IsUnitBattleLabelInRange(C.CasterUnion, C.CasterUnit, C.V1, C.V2) == 1)},
    VDK_RANGE(525, 557, appWrapAdd(BattleMain_GetLogicArray(2), BattleMain_GetLogicArray(1))),
    VDK_RANGE(526, 558, BattleMain_GetLogicArray(1)),
    VDK_RANGE(527, 559, BattleMain_GetLogicArray(2)),
    {528, -1, EScope::Both, AnySheet, VDK_W(LogicGambit_IsNotUnionInRange(C.CasterUnion, -1, 0, C.V1) == 1)},
    {529, -1, EScope::Both, AnySheet, VDK_W(LogicGambit_IsNotUnionInRange(C.CasterUnion, 1, 0, C.V1) == 1)},
    {530, -1, EScope::Both, AnySheet, VDK_W(LogicGambit_IsNotUnionInRange(C.CasterUnion, 0, 0, C.V1) == 1)},
    {561, -1, EScope::Both, AnySheet, VDK_W(LogicGambit_IsNotUnionInRange(C.CasterUnion, 1, 1, C.V1) == 1)},
    {562, -1, EScope::Both, AnySheet, VDK_W(LogicGambit_IsNotUnionInRange(C.CasterUnion, 0, 1, C.V1) == 1)},
    {560, -1, EScope::Both, AnySheet, _AllUnionsNear},
    {574, 575, EScope::Both, PLANDTID_define_battle_sys_mons_ctype, VDK_W(MonsKillCount_Get(C.Row1) >= C.V2)},
    // Special checks; only the hell gate also answers in unit mode.
    {592, 600, EScope::UnionOnly, AnySheet,
     VDK_W(LogicGambit_CheckSummonCommand(C.CasterUnion, C.GivenUnion, C.Row1) == 1)},
    {593, 601, EScope::UnionOnly, AnySheet,
     VDK_W(LogicGambit_CheckWendrakeArtsCommand(C.CasterUnion, C.GivenUnion, C.Row1) == 1)},
    {594, 602, EScope::UnionOnly, AnySheet,
     VDK_W(LogicGambit_CheckInsyncCommand(C.CasterUnion, C.GivenUnion, C.Row1) == 1)},
    {595, 603, EScope::UnionOnly, AnySheet, VDK_W(LogicGambit_CheckEV0830SummonCommand() == 1)},
    {596, 604, EScope::Both, AnySheet, VDK_W(LogicGambit_CheckHellGate(C.CasterUnion) == 1)},
    {597, 605, EScope::UnionOnly, AnySheet, VDK_W(LogicGambit_CheckDaiji(C.V1) == 1)},
    {598, 606, EScope::UnionOnly, AnySheet, VDK_W(LogicGambit_CheckSPWait(C.CasterUnion) == 1)},
    {599, 607, EScope::UnionOnly, AnySheet, VDK_W(LogicGambit_CheckWeaponArts(C.CasterUnion) == 1)},
};
#undef VDK_RANGE
#undef VDK_W

// ---- The subject index: one entry per id ----

enum class EFamily : uint8
{
    None, // no subject: the call answers 0
    Keep, // 0: the set stays
    Stat,
    Rank,
    Test,
    UnitTest,
    Most,
    Set,
    Wide,
};
// The defaults describe an id without a subject, so whatever the tables leave out of the index
// answers 0. Row is a position in the table that belongs to Family and means nothing without it.
struct FEntry
{
    EFamily Family = EFamily::None;
    uint8 bFirst = 0; // the first id of its pair: highest, most, keep if true
    uint16 Row = 0;
};
// One more than the highest id in the tables, 659. It has to grow along with a higher id, because
// _Index silently skips ids outside the range and such a subject would just answer 0.
constexpr int32 SubjectCount = 660;
using FIndex = std::array<FEntry, SubjectCount>;

// Enters a row under both its ids, which differ only in bFirst; a second id of -1 falls out
// through the range check. An id used twice ends up with the entry written last, so ids must stay
// unique across the tables. Row order is free, as positions are recorded here.
template <class R, size_t N> void _Index(FIndex& T, EFamily Family, const R (&Rows)[N])
{
    for (size_t I = 0; I < N; ++I)
        for (const auto& [Id, bFirst] : {std::pair{Rows[I].First, true}, std::pair{Rows[I].Second, false}})
            if (Id >= 0 && Id < SubjectCount)
                T[size_t(Id)] = {Family, uint8(bFirst), uint16(I)};
}

const FIndex& _Subjects()
{
    // The table is built on the first call and shared from then on; C++ guarantees that a local
    // static is initialised once even when threads arrive together.
    static const FIndex Table = []
    {
        FIndex T{};
        // Subject 0 stands in no row table, so it is entered by hand. Its effect equals that of
        // -1, which ApplySubject handles before the lookup.
        T[0] = {EFamily::Keep, 1, 0};
        _Index(T, EFamily::Stat, GStats);
        _Index(T, EFamily::Rank, GRanks);
        _Index(T, EFamily::Test, GTests);
        _Index(T, EFamily::UnitTest, GUnitTests);
        _Index(T, EFamily::Most, GMost);
        _Index(T, EFamily::Set, GSetRows);
        _Index(T, EFamily::Wide, GWide);
        return T;
    }();
    return Table;
}

bool _OutOfScope(const FCall& C, EScope Scope)
{
    return (Scope == EScope::UnitOnly && C.bUnionMode) || (Scope == EScope::UnionOnly && !C.bUnionMode);
}
} // namespace

// Tells only that a number has an entry, not that it works in the current mode: 157 is known, yet
// it gives 0 for a set of unions.
bool LogicGambit_IsKnownSubject(int32 Subject)
{
    return Subject == -1 ||
           (Subject >= 0 && Subject < SubjectCount && _Subjects()[size_t(Subject)].Family != EFamily::None);
}

// The result is a subset of Set, so conditions can be applied one after another. A 0 may mean that
// no candidate passed, that the number has no subject or that the subject does not exist in this
// mode; the caller cannot tell these apart from the result.
int32 LogicGambit_ApplySubject(const FGambitCall& C, int32 Set, int32 Subject)
{
    if (Subject == -1)
        return Set;
    // The range check has to come before the array access, because operator[] of std::array does
    // not check its index.
    if (Subject < 0 || Subject >= SubjectCount)
        return 0;
    const FEntry& E = _Subjects()[size_t(Subject)];
    const bool bFirst = E.bFirst != 0;
    switch (E.Family)
    {
        case EFamily::None:
            return 0;
        case EFamily::Keep:
            return Set;
        case EFamily::Stat:
        {
            const FStatRow& R = GStats[E.Row];
            // This keeps a null getter from being called when a unit-only statistic is asked of
            // unions.
            if (C.bUnionMode && !R.Union)
                return 0;
            const FValue Get = C.bUnionMode ? R.Union : R.Unit;
            return _KeepExtreme(C, Set, bFirst, [Get](int32 X, int32) { return Get(X); });
        }
        case EFamily::Rank:
        {
            const FTestFn Value = GRanks[E.Row].Value;
            return _KeepExtreme(C, Set, bFirst, [&](int32 X, int32 Bit) { return Value(C, X, Bit); });
        }
        case EFamily::Test:
        {
            const FTestRow& R = GTests[E.Row];
            if (_OutOfScope(C, R.Scope))
                return 0;
            // The sheet is checked after the scope, so a condition used in the wrong mode gives 0
            // without a report about its value.
            _CheckSheet(C, R.Sheet);
            return _Filter(C, Set, bFirst, R.Test);
        }
        case EFamily::UnitTest:
        {
            const FUnitTestRow& R = GUnitTests[E.Row];
            if (_OutOfScope(C, R.Over == EOver::Unit ? EScope::UnitOnly : EScope::UnionOnly))
                return 0;
            _CheckSheet(C, R.Sheet);
            int32 Out = 0;
            for (int32 I = 0; I < _MemberCount(C); ++I)
            {
                if (!_Bit(Set, I))
                    continue;
                const int32 Pass = _UnitTestOn(R, C, _Candidate(C, I));
                // Kept is looked at before bFirst, so a union without a leader stays under both
                // ids of a leader row.
                if (Pass == Kept || (Pass != 0) == bFirst)
                    Out |= int32(1u << I);
            }
            return Out;
        }
        case EFamily::Most:
        {
            const FMostRow& R = GMost[E.Row];
            if (!C.bUnionMode)
                return 0;
            _CheckSheet(C, R.Sheet);
            // Counting comes before ranking, so that fewest means the fewest among unions with at
            // least one match. Counts of 0, 2 and 3 leave the union with 3 for most and the one
            // with 2 for fewest, not the one with 0.
            int32 Counts[BATTLE_UNION_COUNT] = {};
            int32 Counted = 0;
            for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
                if (_Bit(Set, U) &&
                    (Counts[U] = _CountUnits(U, [&](int32 Unit) { return R.Test(C, Unit); })) > 0)
                    Counted |= int32(1u << U);
            if (Counted == 0)
                return 0;
            // Ranks only the unions in Counted and reads the stored counts, so the unit tests are
            // not run a second time. Unions with equal counts stay together.
            return _KeepExtreme(C, Counted, bFirst, [&](int32 U, int32) { return Counts[U]; });
        }
        case EFamily::Set:
            return GSetRows[E.Row].Apply(C, Set, bFirst);
        case EFamily::Wide:
        {
            const FWideRow& R = GWide[E.Row];
            if (_OutOfScope(C, R.Scope))
                return 0;
            _CheckSheet(C, R.Sheet);
            // The test runs once per call and not once per member, so a chance roll such as the
            // one behind 592 decides for the whole set. Applying 592 and then 600 rolls twice; the
            // two answers need not be opposites.
            return R.Test(C) == bFirst ? Set : 0;
        }
    }
    return 0;
}
