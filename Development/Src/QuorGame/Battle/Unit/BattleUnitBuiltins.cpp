// The unit and union built-ins that need no pawn: unit numbers, packed
// positions and the status bits of the battle records. They are installed in
// the built-in table at start-up. The pawn queries are the battle host's;
// without its library (the logic alone) they answer "no pawn".
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"

namespace
{
constexpr int32 SideUnitCount = 40;
constexpr int32 StatusCount = 64;
constexpr int32 StatusWordBits = 32;

// The two status words of a unit or union row.
struct FStatusWords
{
    s_int* Words[2];
};

FStatusWords _UnitWords(FUnitBattleRow& R)
{
    return {{&R.km_bad_status1, &R.km_bad_status2}};
}
FStatusWords _UnionWords(FUnionBattleRow& R)
{
    return {{&R.km_bad_status1, &R.km_bat_status2}};
}

// The row named by argument 1, or nullptr with a report naming the built-in.
template <class Row> Row* _RowOf(const BuiltinArgs* Args, int32 Sheet, const TCHAR* Builtin)
{
    const int32 Index = Args->Int(1);
    Row* R = BattleRecord_FindRow<Row>(Sheet, Index);
    if (!R)
        Builtin_Warn(Args, TEXT("%s: invalid index %d"), Builtin, Index);
    return R;
}

bool _IsStatus(int32 Status)
{
    return Status >= 0 && Status < StatusCount;
}

s_int& _WordOf(const FStatusWords& W, int32 Status)
{
    return *W.Words[Status / StatusWordBits];
}
uint32 _BitOf(int32 Status)
{
    return 1u << (Status % StatusWordBits);
}

enum class EStatusOp
{
    Apply,
    Release,
    Test,
};

int32 _StatusOp(FStatusWords W, int32 Status, EStatusOp Op)
{
    if (!_IsStatus(Status))
    {
        // Nothing changes; release answers 1 for a number outside 0-63.
        if (Op == EStatusOp::Release)
            return 1;
        return Op == EStatusOp::Test ? 0 : -1;
    }
    s_int& Word = _WordOf(W, Status);
    switch (Op)
    {
        case EStatusOp::Apply:
            Word = s_int(uint32(Word) | _BitOf(Status));
            return -1;
        case EStatusOp::Release:
            Word = s_int(uint32(Word) & ~_BitOf(Status));
            return 0;
        case EStatusOp::Test:
            break;
    }
    return (uint32(Word) & _BitOf(Status)) != 0 ? 1 : 0;
}

// Neutral answer of a status op on a row that does not exist.
int32 _NoRow(EStatusOp Op)
{
    return Op == EStatusOp::Apply ? -1 : 0;
}

int32 _UnitStatus(BuiltinArgs* Args, EStatusOp Op, const TCHAR* Builtin)
{
    FUnitBattleRow* R = _RowOf<FUnitBattleRow>(Args, PLANDTID_t_unit_battle, Builtin);
    return R ? _StatusOp(_UnitWords(*R), Args->Int(2), Op) : _NoRow(Op);
}

int32 _UnionStatus(BuiltinArgs* Args, EStatusOp Op, const TCHAR* Builtin)
{
    FUnionBattleRow* R = _RowOf<FUnionBattleRow>(Args, PLANDTID_t_union_battle, Builtin);
    return R ? _StatusOp(_UnionWords(*R), Args->Int(2), Op) : _NoRow(Op);
}

// A pawn query: the battle host's battle function of that name, or without
// the host's library a report and Answer ("no pawn").
int32 _PawnQuery(BuiltinArgs* Args, FBattleFunctionRef& Host, EBuiltin Which, int32 Answer)
{
    if (const FBattleFunctionInvoker F = Host.Get())
    {
        const int32 Values[1] = {Args->Int(1)};
        return F(Values);
    }
    Args->Index = int32(Which);
    Builtin_NotAvailableYet(Args);
    return Answer;
}
FBattleFunctionRef GHostIsLiveUnit{"_Prog_IsLiveUnit", 1};
FBattleFunctionRef GHostIsVoidUnion{"_Prog_IsVoidUnion", 1};
FBattleFunctionRef GHostUnitIsRagdolling{"_Prog_UnitIsRagdolling", 1};
} // namespace

// ---- Numbers and bits ----

int32 _Prog_MakeUnitId(BuiltinArgs* Args)
{
    return Args->Int(1) * SideUnitCount + Args->Int(2) * UNION_SLOT_COUNT + Args->Int(3);
}

int32 _Prog_IsFriend(BuiltinArgs* Args)
{
    return Args->Int(1) / SideUnitCount == 0 ? 1 : 0;
}

int32 _Prog_IsEnemy(BuiltinArgs* Args)
{
    return Args->Int(1) / SideUnitCount == 1 ? 1 : 0;
}

int32 _Prog_GetUnionIdx(BuiltinArgs* Args)
{
    return Args->Int(1) / UNION_SLOT_COUNT;
}

int32 _Prog_GetUnitIdx(BuiltinArgs* Args)
{
    return Args->Int(1) % UNION_SLOT_COUNT;
}

int32 _Prog_xy2x(BuiltinArgs* Args)
{
    return int16(uint32(Args->Int(1)) & 0xFFFFu);
}

int32 _Prog_xy2y(BuiltinArgs* Args)
{
    return int16(uint32(Args->Int(1)) >> 16);
}

// ---- Status bits ----

int32 _Prog_BattleUnit_ApplyBadStatus(BuiltinArgs* Args)
{
    return _UnitStatus(Args, EStatusOp::Apply, TEXT("_Prog_BattleUnit_ApplyBadStatus"));
}

int32 _Prog_BattleUnit_ReleaseBadStatus(BuiltinArgs* Args)
{
    return _UnitStatus(Args, EStatusOp::Release, TEXT("_Prog_BattleUnit_ReleaseBadStatus"));
}

int32 _Prog_BattleUnit_IsBadStatus(BuiltinArgs* Args)
{
    return _UnitStatus(Args, EStatusOp::Test, TEXT("_Prog_BattleUnit_IsBadStatus"));
}

int32 _Prog_BattleUnion_ApplyBadStatus(BuiltinArgs* Args)
{
    return _UnionStatus(Args, EStatusOp::Apply, TEXT("_Prog_BattleUnion_ApplyBadStatus"));
}

int32 _Prog_BattleUnion_ReleaseBadStatus(BuiltinArgs* Args)
{
    return _UnionStatus(Args, EStatusOp::Release, TEXT("_Prog_BattleUnion_ReleaseBadStatus"));
}

int32 _Prog_BattleUnion_IsBadStatus(BuiltinArgs* Args)
{
    return _UnionStatus(Args, EStatusOp::Test, TEXT("_Prog_BattleUnion_IsBadStatus"));
}

// ---- Pawn queries ----

int32 _Prog_IsLiveUnit(BuiltinArgs* Args)
{
    return _PawnQuery(Args, GHostIsLiveUnit, EBuiltin::_Prog_IsLiveUnit, 0);
}

int32 _Prog_IsVoidUnion(BuiltinArgs* Args)
{
    return _PawnQuery(Args, GHostIsVoidUnion, EBuiltin::_Prog_IsVoidUnion, 1);
}

int32 _Prog_UnitIsRagdolling(BuiltinArgs* Args)
{
    return _PawnQuery(Args, GHostUnitIsRagdolling, EBuiltin::_Prog_UnitIsRagdolling, 0);
}

namespace
{
// Every B entry of the built-in list gets its body here, by table index.
[[maybe_unused]] const bool GUnitBuiltinsInstalled = []
{
#define VDK_BUILTIN_NOT_HERE(Name, ArgCount)
#define VDK_BUILTIN_INSTALL(Name, ArgCount) Builtin_Install(EBuiltin::Name, &Name);
    VDK_BUILTIN_LIST(VDK_BUILTIN_NOT_HERE, VDK_BUILTIN_NOT_HERE, VDK_BUILTIN_INSTALL)
#undef VDK_BUILTIN_NOT_HERE
#undef VDK_BUILTIN_INSTALL
    return true;
}();
} // namespace

bool BattleStatus_ReadHeldBits(EBuiltin Test, int32 Holder, uint64& OutBits)
{
    if (Test == EBuiltin::_Prog_BattleUnit_IsBadStatus && BattleRecord_IsOwnUnitStatusTest())
    {
        if (const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Holder))
        {
            OutBits = BattleRecord_StatusBits(*R);
            return true;
        }
    }
    else if (Test == EBuiltin::_Prog_BattleUnion_IsBadStatus && BattleRecord_IsOwnUnionStatusTest())
    {
        if (const FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Holder))
        {
            OutBits = BattleRecord_StatusBits(*R);
            return true;
        }
    }
    return false;
}
