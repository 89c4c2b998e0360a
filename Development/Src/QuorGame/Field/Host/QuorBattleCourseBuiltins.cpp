// The battle's course: encounters from the field, the battle's end, the
// sheet store reload, the in-place sorts of the encounter, turn and remains
// sheets, the AI map and the selection indicators.
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleExtraBattle.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/EngineGlobals.h"

#include <cmath>
#include <cstring>
#include <cwctype>
#include <iterator>

namespace
{
// Also the result of the services that only act, so a script can't tell their success from an
// early exit by the return value.
constexpr int32 None = -1;
constexpr int32 FinishToField = 1;
constexpr int32 FinishToTitle = 2;
// Has bit 7 set, so a row marked with it passes the NotYetOrdered test in _SortRemains. A row that
// gets no place keeps this value.
constexpr uint8 Unordered = 0xFF;
// Used both as a bit mask and as the limit for places: given places run from 0 to 127 and so leave
// this bit clear.
constexpr uint8 NotYetOrdered = 0x80;
// A remains row: present byte, order byte, an int32 value at byte 4.
constexpr int32 RemainsRowBytes = 8;

using FEncountInfo = FQuorPlanDatat_encount_infoSt;
using FEncountData = FQuorPlanDatat_encount_dataSt;
using FActionTurn = FQuorPlanDatat_battle_action_turnSt;

// Gives a pointer into the loaded sheet set, or null when no set is loaded or the id is not valid
// in it. Don't keep the pointer across _ReloadSheets, which replaces the set and then collects
// garbage.
FQuorPlanSheet* _Sheet(int32 Id)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    return Set && Set->IsValidSheet(Id) ? &Set->Sheets[size_t(Id)] : nullptr;
}

// Moves row From to place To (To < From); the rows between move down by one.
void _MoveRow(FQuorPlanSheet& S, int32 From, int32 To)
{
    // The row is copied out first, because the shift below overwrites its place. With From 3 and
    // To 1, row 3 is saved, rows 1 and 2 move to 2 and 3, and the saved row lands in 1.
    TArray<uint8> Saved(S.GetRow(From), S.GetRow(From) + S.RowSize);
    // The source and target ranges overlap as soon as two or more rows move, which memmove allows
    // and memcpy does not.
    std::memmove(S.GetRow(To + 1), S.GetRow(To), size_t(S.RowSize) * size_t(From - To));
    std::memcpy(S.GetRow(To), Saved.data(), size_t(S.RowSize));
}

// Sorts the first Count rows of a sheet by laying Row over their raw bytes. Whole rows of RowSize
// bytes are moved, so columns beyond sizeof(Row) travel with their row. Before must be a strict
// comparison: true when its first row belongs ahead of its second.
template <class Row, class FBefore> void _SortSheet(int32 Id, int32 Count, FBefore Before)
{
    FQuorPlanSheet* S = _Sheet(Id);
    // In a narrower sheet the cast below would read into the next row, or past the sheet's end on
    // the last one.
    if (!S || S->RowSize < int32(sizeof(Row)))
        return;
    // Callers may pass a count taken from another sheet, so it is held to the rows that exist
    // here.
    Count = Min(Count, S->RowCount);
    Battle_StableSelectionSort(
        Count,
        [&](int32 A, int32 B) {
            // The rows are looked up again by index at each comparison, since a move changes which
            // row stands at an index.
            return Before(*reinterpret_cast<const Row*>(S->GetRow(A)),
                          *reinterpret_cast<const Row*>(S->GetRow(B)));
        },
        [&](int32 From, int32 To) { _MoveRow(*S, From, To); });
}

// Ranks the rows without moving them: the place of a row is written to its byte 1. With
// bSmallestFirst set, the values 30, 10 and 20 get the places 2, 0 and 1; with 0 they get 0, 2 and
// 1. Rows whose present byte is 0 get no place.
int32 _SortRemains(int32 Id, int32 bSmallestFirst)
{
    FQuorPlanSheet* S = _Sheet(Id);
    if (!S || S->RowSize < RemainsRowBytes)
    {
        warnf(TEXT("remains sheet %d is missing or its rows are narrower than %d bytes"), Id,
              RemainsRowBytes);
        return None;
    }
    // Places from an earlier sort must go first, or the pass below would take those rows as
    // already placed.
    for (int32 R = 0; R < S->RowCount; ++R)
        S->GetRow(R)[1] = Unordered;
    // Each round places one row, the best of those still unplaced. The loop has no condition of
    // its own and ends through the break below.
    for (uint8 Next = 0;; ++Next)
    {
        int32 Pick = -1;
        int32 PickValue = 0;
        for (int32 R = 0; R < S->RowCount; ++R)
        {
            const uint8* Row = S->GetRow(R);
            // Skips absent rows and the rows that an earlier round has placed.
            if (Row[0] == 0 || !(Row[1] & NotYetOrdered))
                continue;
            int32 Value;
            // Copied byte by byte, so that the value needs no aligned address inside the row.
            std::memcpy(&Value, Row + 4, sizeof(Value));
            // The comparison is strict, so of two equal values the lower row is placed first.
            if (Pick < 0 || (bSmallestFirst ? Value < PickValue : Value > PickValue))
            {
                Pick = R;
                PickValue = Value;
            }
        }
        // Stops when no unplaced row is left, or after 128 places. A place of 128 would carry the
        // NotYetOrdered bit, so its row would be picked again in the next round. Further rows stay
        // Unordered.
        if (Pick < 0 || Next >= NotYetOrdered)
            break;
        S->GetRow(Pick)[1] = Next;
    }
    return None;
}

// Files the request with the timeline manager and doesn't tear the battle down itself.
// FQuorBattleHost::StepBattle leaves its frame early while the manager reports a request, and
// InitBattle resets it to 0. The guests are sent out even when there is no manager.
int32 _Finish(int32 Request)
{
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
        Manager->SetFinishBattle(Request, Request == FinishToTitle ? 1 : 0);
    SpecialBattle_ForceGuestOutCharacters();
    return None;
}

// The sheet store of the current language, loaded before the old one goes;
// refused during a battle, the old kept when the new does not load.
bool _ReloadSheets()
{
    // A filled link replaces the whole procedure, including the refusal during a battle.
    if (const auto& Reload = GetQuorCourseLinks().ReloadSheets)
        return Reload();
    // The encounter, turn and remains sheets that the built-ins write to are part of this store. A
    // swap in mid-battle would put freshly loaded rows in their place.
    if (QuorBattle_IsRunning())
    {
        warnf(TEXT("the sheet store is not reloaded during a battle"));
        return false;
    }
    FString Error;
    UQuorPlanDataBase* Fresh = PlanData_LoadSheetSet(appGetLanguage(), &Error);
    if (!Fresh)
    {
        warnf(TEXT("the sheet store does not reload (%s); the loaded one stays"), *Error);
        return false;
    }
    // Rooted before it is put in use, so that the collection at the end of this function can't
    // take it.
    Fresh->AddToRoot();
    // Must be read before the setter runs, since afterwards the getter gives the new set.
    UQuorPlanDataBase* Old = PlanData_GetSheetSet();
    PlanData_SetSheetSet(Fresh);
    if (Old)
        Old->RemoveFromRoot();
    // Runs after the old set has lost its root, so its memory can be released now and two stores
    // need not stay loaded.
    UObject::CollectGarbage();
    return true;
}

// Shows the named indicator on the actor once, ending another one it holds.
void _DrawIndicator(AActor* Actor, UVFXVorlComponent*& Held, const TCHAR* Name, int32 Colour)
{
    const FString Wanted(Name);
    // The part after the dot is the asset's own name: "EF_QJ_BTL_01.CursorA02" gives "CursorA02",
    // which is what the held play's asset is compared with.
    const FString Object = Wanted.Mid(Wanted.InStr(TEXT(".")) + 1);
    // A held play without an asset counts as a different one and is ended too. The start below
    // happens only when Held is null, so a change of kind within one call relies on EndOwnedPlay
    // clearing it.
    if (Held && !(Held->GetAsset() && Held->GetAsset()->GetName() == Object))
        EndOwnedPlay(Held);
    // While the same indicator is still held nothing is restarted, so a new Colour alone has no
    // effect until the play has ended.
    if (!Held)
    {
        FVorlPlayParam Request;
        Request.Caster = Actor;
        Request.ExtraValue = uint32(Colour);
        const int32 Serial = FVFXVorlManager::StartVorl(Request, Wanted);
        // A start that fails leaves Held null, so the next draw call tries again.
        Held = Serial > 0 ? FVFXVorlManager::FindRunningVorl(Serial) : nullptr;
    }
}

// Slots filled by other layers. The code in this file tests a slot before calling it, so an empty
// one means a default or no action.
FQuorCourseLinks GCourseLinks;

// The battle logic's set-ups (a layer above), found by name.
FBattleFunctionRef GNewGameCallback{"Script_NewGameCallback", 2};
// The number matches the arguments passed after Result: two for the new-game and load-game
// callbacks, none for the boot initialisation.
FBattleFunctionRef GLoadGameCallback{"Script_LoadGameCallback", 2};
FBattleFunctionRef GBootInitialize{"Script_BattleWork_BootInitialize", 0};
} // namespace

// Without a ReloadSheets link, false means that a battle is running or that the new store did not
// load. The store in use is unchanged in both cases.
bool QuorBattle_ReloadSheets()
{
    return _ReloadSheets();
}

// The callback must follow the reload, so that whatever it sets up goes into the fresh store. When
// the reload fails the callback is not run at all.
bool QuorBattle_NewGameSheets()
{
    if (!_ReloadSheets())
        return false;
    int32 Result = 0;
    GNewGameCallback.Call(Result, 1, 1);
    return true;
}

// Unlike the new-game path this doesn't reload the sheets: the callback works on the store that is
// already loaded.
void QuorBattle_LoadGameSheets()
{
    int32 Result = 0;
    GLoadGameCallback.Call(Result, 1, 1);
}

// The count and the list come from two sheets and are not matched here. OutCount keeps the
// caller's value when the info row is missing. OutList is added to, not emptied, and receives a
// value for each row of the data sheet, whatever the count says.
void QuorBattle_CopyEncounterDestroyList(uint8& OutCount, TArray<int32>& OutList)
{
    using FDestroyInfo = FQuorPlanDatat_encount_destroy_infoSt;
    if (const auto* Info = BattleRecord_FindRow<FDestroyInfo>(PLANDTID_t_encount_destroy_info, 0))
        OutCount = Info->km_count;
    FQuorPlanSheet* S = _Sheet(PLANDTID_t_encount_destroy_data);
    // The tests for a missing sheet and for narrow rows stand in the loop condition, ahead of the
    // row count, so that a null sheet ends the loop before it is read.
    for (int32 R = 0; S && S->RowSize >= int32(sizeof(int32)) && R < S->RowCount; ++R)
    {
        int32 Value;
        std::memcpy(&Value, S->GetRow(R), sizeof(Value));
        OutList.push_back(Value);
    }
}

// The boot initialisation is left out in the editor-like case, when not running as a game, and on
// the benchmark map.
void QuorBattle_FieldStart(bool bRunningAsGame, bool bBenchmarkMap)
{
    int32 Result = 0;
    if (bRunningAsGame && !bBenchmarkMap)
        GBootInitialize.Call(Result);
}

FQuorCourseLinks& GetQuorCourseLinks()
{
    return GCourseLinks;
}

namespace
{
// The indicator of each kind; other kinds show the Other one.
constexpr const TCHAR* UnitIndicators[] = {TEXT("EF_QJ_BTL_01.CursorA01"), TEXT("EF_QJ_BTL_01.CursorA02"),
                                           TEXT("EF_QJ_BTL_01.CursorA03")};
// The last entry doubles as the fallback for kinds outside the table, so a new kind has to go in
// before it.
constexpr const TCHAR* UnionIndicators[] = {
    TEXT("EF_QJ_BTL_01.UnionSelect01"), TEXT("EF_QJ_BTL_01.UnionSelect02"),
    TEXT("EF_QJ_BTL_01.UnionSelect03"), TEXT("EF_QJ_BTL_01.UnionSelect04")};

// Kind is tested for being negative before the cast, which would turn -1 into a huge index. Other
// must itself be a valid index, as it is used unchecked.
template <size_t N> const TCHAR* _IndicatorOf(const TCHAR* const (&Names)[N], int32 Kind, size_t Other)
{
    return Kind >= 0 && size_t(Kind) < N ? Names[Kind] : Names[Other];
}
} // namespace

// Falls back to the first name: kind 2 gives CursorA03, while 3 and -1 give CursorA01.
const TCHAR* QuorBattle_UnitIndicatorName(int32 Kind)
{
    return _IndicatorOf(UnitIndicators, Kind, 0);
}

// Falls back to the last name: kind 0 gives UnionSelect01, while 7 and -1 give UnionSelect04.
const TCHAR* QuorBattle_UnionIndicatorName(int32 Kind)
{
    return _IndicatorOf(UnionIndicators, Kind, std::size(UnionIndicators) - 1);
}

// Unpacks alpha, red, green and blue from the highest byte to the lowest, each scaled to 0..1.
// 0x80FF4000 gives red 1.0, green about 0.25, blue 0 and alpha about 0.5.
FLinearColor QuorBattle_IndicatorColour(int32 Colour)
{
    const uint32 C = uint32(Colour);
    return FLinearColor(float((C >> 16) & 0xFF) / 255.0f, float((C >> 8) & 0xFF) / 255.0f,
                        float(C & 0xFF) / 255.0f, float((C >> 24) & 0xFF) / 255.0f);
}

namespace QuorBattleBuiltins
{
// ---- Encounters and the field ----

int32 _Prog_SetEncountInfo()
{
    // Prepares the sheets that the battle's entry reads: the info row first, then the enemy
    // records, then the real count. _Prog_SortEncountData later relies on that count.
    auto* Info = BattleRecord_FindRow<FEncountInfo>(PLANDTID_t_encount_info, 0);
    if (!Info)
    {
        warnf(TEXT("_Prog_SetEncountInfo: t_encount_info has no row"));
        return None;
    }
    // The field's battle-data row names the special battle; clearing it to 0
    // would make every encounter special battle 0.
    Info->km_special_battle_id =
        GetQuorCourseLinks().EncounterBattleRow ? GetQuorCourseLinks().EncounterBattleRow() : -1;
    Info->km_enemy_advantage = 0;
    Info->km_pad_5 = 0;
    // Zero until the records are in, and overwritten below with the number that was really copied.
    Info->km_encount_count = 0;
    TArray<uint8> Records;
    const int32 Count =
        GetQuorCourseLinks().EncounterRecords ? GetQuorCourseLinks().EncounterRecords(Records) : 0;
    int32 Copied = 0;
    // Both the reported count and the bytes delivered limit the copy, and a partial record at the
    // end is left out. A count of 5 with bytes for 3 records copies 3.
    for (int32 I = 0; I < Count && size_t(I + 1) * sizeof(FEncountData) <= Records.size(); ++I)
    {
        auto* Row = BattleRecord_FindRow<FEncountData>(PLANDTID_t_encount_data, Copied);
        // The sheet has a fixed number of rows, and records beyond it are dropped.
        if (!Row)
            break;
        std::memcpy(Row, Records.data() + size_t(I) * sizeof(FEncountData), sizeof(FEncountData));
        ++Copied;
    }
    // The battle's entry reads this count: it is the number of rows copied.
    Info->km_encount_count = uint8(Copied);
    // Clears the first four bytes of the row and leaves its other columns alone.
    if (auto* Destroy =
            BattleRecord_FindRow<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 0))
        std::memset(Destroy, 0, sizeof(int32));
    return None;
}
// The number given to BATTLE_SERVICE equals the count of the function's int32 parameters, so the
// two must be changed together.
BATTLE_SERVICE(_Prog_SetEncountInfo, 0)

int32 _Prog_GetBattleLocationIndex()
{
    // Finds the location whose name starts with the same three characters as the current map and
    // returns its row. The first match wins. Without a link the map name is empty and the result
    // is None.
    const FString Map =
        GetQuorCourseLinks().CurrentMapName ? GetQuorCourseLinks().CurrentMapName() : FString();
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    FQuorPlanSheet* S = _Sheet(PLANDTID_define_battle_location);
    if (!Set || !S || Map.Len() < 3)
        return None;
    for (int32 R = 0; R < S->RowCount; ++R)
    {
        int32 Index;
        // The row's first column is an index into the set's strings, not the text itself.
        std::memcpy(&Index, S->GetRow(R), sizeof(Index));
        // A negative index or one without an entry skips the row, and the search goes on.
        const TArray<uint8>* Entry = Index >= 0 ? Set->GetStringEntry(Index) : nullptr;
        if (!Entry)
            continue;
        const FString Name = Set->GetStringBytewise(Index);
        // Case is ignored: a map "abc_02" matches a location named "ABC01". Names under three
        // characters can't match, just as short map names are turned away above.
        if (Name.Len() >= 3 && Name.Left(3).ToUpper() == Map.Left(3).ToUpper())
            return R;
    }
    return None;
}
BATTLE_SERVICE(_Prog_GetBattleLocationIndex, 0)

int32 _Prog_SetBattleEndInfo()
{
    return None;
}
BATTLE_SERVICE(_Prog_SetBattleEndInfo, 0)

int32 _Prog_FinishBattle()
{
    return _Finish(FinishToField);
}
BATTLE_SERVICE(_Prog_FinishBattle, 0)

int32 _Prog_FinishBattleGoTitleGoTitile()
{
    return _Finish(FinishToTitle);
}
BATTLE_SERVICE(_Prog_FinishBattleGoTitleGoTitile, 0)

int32 _Prog_InitBattleWorkData()
{
    // The outcome is not passed on, so the script gets None whether or not the sheets were
    // reloaded.
    _ReloadSheets();
    return None;
}
BATTLE_SERVICE(_Prog_InitBattleWorkData, 0)

// The battle script's reports raise the Kismet battle events.
#define QUOR_KISMET_REPORT_VALUE(Name, Raise)                                                                \
    int32 Name(int32 Value)                                                                                  \
    {                                                                                                        \
        Raise(Value);                                                                                        \
        return None;                                                                                         \
    }                                                                                                        \
    BATTLE_SERVICE(Name, 1)
#define QUOR_KISMET_REPORT(Name, Raise)                                                                      \
    int32 Name()                                                                                             \
    {                                                                                                        \
        Raise;                                                                                               \
        return None;                                                                                         \
    }                                                                                                        \
    BATTLE_SERVICE(Name, 0)
QUOR_KISMET_REPORT_VALUE(_Prog_ZevGetDeadUnionCount, RaiseDeadUnionCount)
QUOR_KISMET_REPORT_VALUE(_Prog_ZevGetDeadUnionLabel, RaiseDeadUnionLabel)
QUOR_KISMET_REPORT_VALUE(_Prog_ZevGetDeadUnitLabelPC, RaiseDeadUnitLabelPC)
QUOR_KISMET_REPORT_VALUE(_Prog_ZevGetDeadUnitLabelMons, RaiseDeadUnitLabelMons)
QUOR_KISMET_REPORT_VALUE(_Prog_ZevGetDamagedUnion, RaiseDamagedUnion)
QUOR_KISMET_REPORT(_Prog_ZevGetTurnCount, RaiseTurnCount())
QUOR_KISMET_REPORT(_Prog_ZevBGP_BattleStart, RaiseBattleGimmickPlay(0))
QUOR_KISMET_REPORT(_Prog_ZevBGP_TurnStart, RaiseBattleGimmickPlay(1))
QUOR_KISMET_REPORT(_Prog_ZevBGP_SequenceEnd, RaiseBattleGimmickPlay(2))
QUOR_KISMET_REPORT(_Prog_ZevBGP_TurnEnd, RaiseBattleGimmickPlay(3))
QUOR_KISMET_REPORT(_Prog_ZevBGP_AllEnemyDead, RaiseBattleGimmickPlay(4))
#undef QUOR_KISMET_REPORT_VALUE
#undef QUOR_KISMET_REPORT

int32 _Prog_ZevBattleWon()
{
    // Goes through the course links rather than raising an event as the reports above do. With the
    // slot empty nothing happens.
    if (const auto& Won = GetQuorCourseLinks().BattleWon)
        Won();
    return None;
}
BATTLE_SERVICE(_Prog_ZevBattleWon, 0)

// ---- Sorting in place ----

int32 _Prog_SortEncountData()
{
    const auto* Info = BattleRecord_FindRow<FEncountInfo>(PLANDTID_t_encount_info, 0);
    FQuorPlanSheet* S = _Sheet(PLANDTID_t_encount_data);
    if (!S || S->RowSize < int32(sizeof(FEncountData)))
        return None;
    // Without an info row the whole sheet is sorted. With one, the rows past the encounter count
    // are left where they are.
    const int32 Count = Info ? Min(int32(Info->km_encount_count), S->RowCount) : S->RowCount;
    for (int32 R = 0; R < Count; ++R)
    {
        auto& Row = *reinterpret_cast<FEncountData*>(S->GetRow(R));
        // The distance from the origin, with the fraction cut off: a position of 300, 400 gives
        // 500. The products are taken in float, so large coordinates can't overflow an integer. It
        // must be filled in for these rows before the sort, which compares it.
        Row.km_distance =
            uint16(std::sqrt(float(Row.km_pos_x) * Row.km_pos_x + float(Row.km_pos_y) * Row.km_pos_y));
    }
    // Direct entries come first, then the nearer ones, then the larger pad bytes. Rows with flag
    // and distance (0, 500), (1, 900) and (0, 300) end as 900, 300, 500.
    _SortSheet<FEncountData>(PLANDTID_t_encount_data, Count,
                             [](const FEncountData& P, const FEncountData& Q)
                             {
                                 // Read as signed, so a flag byte of 0xFF counts as -1 and sorts
                                 // after 0.
                                 const int8 Pp = int8(P.km_is_direct_entry), Qp = int8(Q.km_is_direct_entry);
                                 if (Pp != Qp)
                                     return Pp > Qp;
                                 if (P.km_distance != Q.km_distance)
                                     return P.km_distance < Q.km_distance;
                                 if (P.km_pad_20[1] != Q.km_pad_20[1])
                                     return P.km_pad_20[1] > Q.km_pad_20[1];
                                 return P.km_pad_20[0] > Q.km_pad_20[0];
                             });
    return None;
}
BATTLE_SERVICE(_Prog_SortEncountData, 0)

int32 _Prog_SortBattleActionTurn()
{
    FQuorPlanSheet* S = _Sheet(PLANDTID_t_battle_action_turn);
    // Needed here as well as in _SortSheet, because the count below already reads rows through the
    // cast.
    if (!S || S->RowSize < int32(sizeof(FActionTurn)))
        return None;
    int32 Count = 0;
    // A row with unit -1 ends the list, and that row and those after it stay in place. A full
    // sheet has no such row, so the row count stops the search.
    while (Count < S->RowCount && reinterpret_cast<const FActionTurn*>(S->GetRow(Count))->km_unit != -1)
        ++Count;
    // The lowest turn value acts first, and equal values go by unit number, which keeps the order
    // fixed. Units 5, 2 and 9 with the values 20, 20 and 10 end as 9, 2, 5.
    _SortSheet<FActionTurn>(PLANDTID_t_battle_action_turn, Count,
                            [](const FActionTurn& P, const FActionTurn& Q)
                            {
                                if (P.km_turn_value != Q.km_turn_value)
                                    return P.km_turn_value < Q.km_turn_value;
                                return P.km_unit < Q.km_unit;
                            });
    return None;
}
BATTLE_SERVICE(_Prog_SortBattleActionTurn, 0)

int32 _Prog_SortRemainUnit(int32 bSmallestFirst)
{
    return _SortRemains(PLANDTID_t_battle_remains_unit, bSmallestFirst);
}
BATTLE_SERVICE(_Prog_SortRemainUnit, 1)

int32 _Prog_SortRemainUnion(int32 bSmallestFirst)
{
    return _SortRemains(PLANDTID_t_battle_remains_union, bSmallestFirst);
}
BATTLE_SERVICE(_Prog_SortRemainUnion, 1)

int32 _Prog_SortRemainPurpose(int32 bSmallestFirst)
{
    return _SortRemains(PLANDTID_t_battle_remains_purpose, bSmallestFirst);
}
BATTLE_SERVICE(_Prog_SortRemainPurpose, 1)

// ---- AI map and indicators ----

int32 _Prog_LoadBattleAIMap(int32 Map)
{
    AQuorBattle* Host = FQuorBattleHost::Get();
    if (!Host)
    {
        warnf(TEXT("_Prog_LoadBattleAIMap %d: no battle host"), Map);
        return None;
    }
    LoadAIMap(*Host, Map);
    return None;
}
BATTLE_SERVICE(_Prog_LoadBattleAIMap, 1)

int32 _Prog_GetAIMapSizeX()
{
    const AQuorBattle* Host = FQuorBattleHost::Get();
    // None separates a missing map from a real size. FQuorBattleHost::EndBattle clears the map, so
    // the sizes are None again after a battle.
    return Host && Host->AIMap ? int32(Host->AIMap->size_x) : None;
}
BATTLE_SERVICE(_Prog_GetAIMapSizeX, 0)

int32 _Prog_GetAIMapSizeY()
{
    const AQuorBattle* Host = FQuorBattleHost::Get();
    return Host && Host->AIMap ? int32(Host->AIMap->size_y) : None;
}
BATTLE_SERVICE(_Prog_GetAIMapSizeY, 0)

int32 _Prog_CheckID_OpenSpace(int32 Unit, int32 Angle, int32 Distance)
{
    // Answers 1 for open ground, 0 for blocked and None when it can't tell. Just the end point is
    // tested, not the ground between it and the unit.
    const AQuorBattle* Host = FQuorBattleHost::Get();
    const AQuorPawnBase* Pawn = Host ? Host->GetUnitPawn(Unit) : nullptr;
    // Pawn is null whenever Host is, so the first test also protects the read of Host->AIMap.
    if (!Pawn || !Host->AIMap)
    {
        warnf(TEXT("_Prog_CheckID_OpenSpace: unit %d has no pawn or no AI map is loaded"), Unit);
        return None;
    }
    // A full turn is 0x10000 angle units. From a pawn at 100, 50 an angle of 0x4000 and a distance
    // of 200 give the point 100, 250.
    const float X = Pawn->Location.X + float(Distance) * GMath.CosTab(Angle);
    const float Y = Pawn->Location.Y + float(Distance) * GMath.SinTab(Angle);
    return UQuorBattleAImap::IsOpenCellValue(Host->AIMap->GetCellAtWorld(X, Y)) ? 1 : 0;
}
BATTLE_SERVICE(_Prog_CheckID_OpenSpace, 3)

int32 _Prog_DrawUnitIndicater(int32 Unit, int32 Colour, int32 Kind)
{
    const AQuorBattle* Host = FQuorBattleHost::Get();
    AQuorPawnBase* Pawn = Host ? Host->GetUnitPawn(Unit) : nullptr;
    if (!Pawn)
        return None;
    _DrawIndicator(Pawn, Pawn->IndicatorTimeline, QuorBattle_UnitIndicatorName(Kind), Colour);
    // StepBattle sets this bit before the logic step and afterwards ends the indicators that still
    // have it. The script therefore has to draw an indicator again in each step to keep it.
    Pawn->BattleStateBits &= ~BATTLESTATE_IndicatorUnseen;
    return None;
}
BATTLE_SERVICE(_Prog_DrawUnitIndicater, 3)

int32 _Prog_DrawUnionIndicater(int32 Union, int32 Colour, int32 Kind)
{
    AQuorBattle* Host = FQuorBattleHost::Get();
    FQuorUnionMove* Move = Host ? Host->GetUnionMove(Union) : nullptr;
    // The leader is looked up by the number of the union's first unit, not by the union number.
    AQuorPawnBase* Leader = Move ? Host->GetUnionLeaderPawn(Union * QUOR_UNITS_PER_UNION) : nullptr;
    if (!Leader)
        return None;
    // The play hangs on the leader's pawn but is held in the union's move record, where StepBattle
    // and EndBattle look for it.
    _DrawIndicator(Leader, Move->IndicatorTimeline, QuorBattle_UnionIndicatorName(Kind), Colour);
    Move->MoveFlags &= ~UNIONMOVE_IndicatorUnseen;
    return None;
}
BATTLE_SERVICE(_Prog_DrawUnionIndicater, 3)
} // namespace QuorBattleBuiltins
