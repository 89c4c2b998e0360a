// Battle music choice and the sound layer over the sound built-ins.
#include "Development/Src/QuorGame/Battle/Flow/BattleMusic.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FBgmCtrlRow = FQuorPlanDatat_battle_bgm_ctrlSt;
using FExtraBattleRow = FQuorPlanDataentry_extra_battle_dataSt;
using FMonsterUnionRow = FQuorPlanDataentry_monster_unionSt;
using FLocationRow = FQuorPlanDatadefine_battle_locationSt;

constexpr int32 FIRST_CONQUEROR_BATTLE = 29;
constexpr int32 LAST_CONQUEROR_BATTLE = 36;
constexpr int32 DEMON_MODE_STATUS = 39;
constexpr int32 DEFAULT_LOCATION = 67;
constexpr int32 LOCATION_SINGLE_FOE = 2;
constexpr int32 STORY_FLAG = 0;
constexpr int32 STORY_LATE = 5000;
constexpr int32 TENSION_GOOD = 700;
constexpr int32 TENSION_BAD = 300;
constexpr int32 TENSION_HIGH = 500;
constexpr int32 DEFAULT_FADE_FRAMES = 30;
constexpr int32 VOICE_DUCK_VOLUME = 50;
constexpr int32 VOICE_DUCK_FRAMES = 10;
constexpr int32 FULL_VOLUME = 100;

// Sticky flag bits.
constexpr uint32 FLAG_BOSSES_LOW = 1u << 0;
// Once set, these bits stay until _BGMControl_Init replaces the row, so a choice made on them does
// not swing back when hp or status recovers.
constexpr uint32 FLAG_CONQUEROR_DEMON = 1u << 1;
constexpr uint32 FLAG_CONQUEROR_UNION_LOW = 1u << 2;

FBgmCtrlRow* _Ctrl()
{
    return BattleRecord_FindRow<FBgmCtrlRow>(PLANDTID_t_battle_bgm_ctrl, 0);
}

// Reads go to a zero row when the work sheet is missing.
FBgmCtrlRow& C()
{
    // A write through this row is lost at the next call, which clears it again; turn counts, flags
    // and the tension state then stay at zero.
    static FBgmCtrlRow None;
    if (FBgmCtrlRow* R = _Ctrl())
        return *R;
    None = FBgmCtrlRow{};
    return None;
}

FBattleMainWorkRow& W()
{
    return BattleMain_GetRow();
}

const FExtraBattleRow* _ExtraBattle(int32 Id)
{
    return BattleRecord_FindRow<FExtraBattleRow>(PLANDTID_entry_extra_battle_data, Id);
}

bool _IsConquerorBattle(int32 Id)
{
    return Id >= FIRST_CONQUEROR_BATTLE && Id <= LAST_CONQUEROR_BATTLE;
}

// location_type of the battle's location, -1 without its row.
int32 _LocationType()
{
    int32 Row = Battle_Builtin(EBuiltin::_Prog_GetBattleLocationIndex, 0);
    if (Row < 0)
        Row = DEFAULT_LOCATION;
    const auto* L = BattleRecord_FindRow<FLocationRow>(PLANDTID_define_battle_location, Row);
    return L ? int32(L->km_location_type) : -1;
}

const FMonsterUnionRow* _MonsterUnion(int32 Union)
{
    // Two steps: the union's battle row names an entry id, which is looked up in the monster union
    // table. Null stands for a missing row as well as for a union without an entry.
    const FUnionBattleRow* N = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    if (!N || N->km_entry_monster_union_id < 0)
        return nullptr;
    return BattleRecord_FindRow<FMonsterUnionRow>(PLANDTID_entry_monster_union, N->km_entry_monster_union_id);
}

bool _UnionEnabled(int32 Union)
{
    const FUnionBattleRow* N = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    return N && N->km_is_enable != 0;
}

// Unions of a side that entered the battle.
int32 _EnteredUnions(bool bPlayerSide)
{
    // The player side fills unions 0 to PARTY_UNION_COUNT - 1 and the other side the block right
    // behind it. The force rules set this count against the living unions to see that a side has
    // shrunk to its last one.
    const int32 First = bPlayerSide ? 0 : PARTY_UNION_COUNT;
    int32 Count = 0;
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
        Count += _UnionEnabled(Union) ? 1 : 0;
    return Count;
}

bool _StoryIsLate()
{
    // From 5000 on the good music is track 4 instead of 2, and the bad music track 5 instead of 3.
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, STORY_FLAG) >= STORY_LATE;
}

void _MarkChange()
{
    if (FBgmCtrlRow* R = _Ctrl())
        R->km_last_change_turn = W().km_turn;
}

// Counts a turn: +1 while Hold, else back to 0.
int32 _Count(int32 Value, bool bHold)
{
    return bHold ? appWrapAdd(Value, 1) : 0;
}

// Moves the tension state by Step within -1 to 1; true when it changed.
bool _StepState(int32 Step)
{
    FBgmCtrlRow& R = C();
    // Clamping makes a step past the end do nothing: state 1 with Step 1 stays 1 and gives false,
    // while state 1 with Step -1 becomes 0 and gives true.
    const int32 Old = R.km_tension_state;
    R.km_tension_state = Clamp(appWrapAdd(Old, Step), -1, 1);
    return R.km_tension_state != Old;
}

// The force rules decide first; at a turn start the basic rules follow.
int32 _TensionStateControl(int32 RuleFlags, bool bTurnStart)
{
    const int32 State = C().km_tension_state;
    // Good is tested before bad, and a match ends the call even at state 1, where nothing moves.
    // One call moves at most one step, so going from 1 to -1 takes two.
    if (_BGMControl_IsMatchTensionGoodForceRule(RuleFlags))
        return State < 1 && _StepState(1) ? 1 : 0;
    if (_BGMControl_IsMatchTensionBadForceRule(RuleFlags))
        return State >= 0 && _StepState(-1) ? 1 : 0;
    // The basic rules rest on counts that are renewed at a turn start, so an interrupt stops here.
    if (!bTurnStart)
        return 0;
    if (_BGMControl_IsMatchTensionGoodBasicRule())
        return _StepState(1) ? 1 : 0;
    if (_BGMControl_IsMatchTensionBadBasicRule())
        return _StepState(-1) ? 1 : 0;
    return 0;
}

// Conqueror battles: their own music, else the special battle's; -1 for none.
int32 _ConquerorOrSpecial(int32 Special, int32 bBattleStart)
{
    if (!_IsConquerorBattle(Special))
        return -1;
    const int32 Bgm = _BGMControl_GetSpecialBattleSpecialDefaultBGM(Special);
    // This can still be -1, for instance at the start of a battle marked km_bgm_nonstop; the
    // callers then go on with their other rules.
    return Bgm != -1 ? Bgm : _BGMControl_GetSpecialBattleBasicBGM(bBattleStart);
}

int32 _FadeOut(int32 Frames)
{
    // The handle and the last id are kept, so the faded track can still be stopped or set to
    // another volume.
    if (W().km_bgm_handle >= 0)
        Battle_Builtin(EBuiltin::_Prog_BGMVolumeFadeOut, 2, W().km_bgm_handle, Frames);
    return -1;
}

// An ambience fade over Frames: a negative count is reported and refused.
int32 _Ambient(EBuiltin Fade, int32 Frames, const char* Format)
{
    Battle_Assert(Frames >= 0, Format, Frames);
    if (Frames >= 0)
        Battle_Builtin(Fade, 1, Frames);
    return -1;
}
} // namespace

// ---- Music choice ----

int32 _BGMControl_Init()
{
    if (FBgmCtrlRow* R = _Ctrl())
    {
        *R = FBgmCtrlRow{};
        // A cleared row would hold 0 here, and _BGMControl_KeepTensionTurnControl would then take
        // turn 0 as already counted.
        R->km_counted_turn = -1;
    }
    return 1;
}
BATTLE_FUNCTION(_BGMControl_Init, 0)

int32 _BGMControl_PlayBGM(int32 Bgm, int32 Volume)
{
    // -1 leaves the music alone, -2 stops it, and other ids are track numbers. The return value
    // repeats the request when it was carried out and is -1 otherwise.
    if (Bgm == -1)
        return -1;
    if (Bgm == -2)
    {
        BattleSound_Stop();
        _MarkChange();
        return -2;
    }
    // The turn start may ask for the same track turn after turn, so a repeat must be dropped here;
    // playing it would restart both the track and the two-turn wait.
    if (Bgm == W().km_last_bgm_id)
        return -1;
    BattleSound_PlayDirect(Bgm, Volume);
    _MarkChange();
    return Bgm;
}
BATTLE_FUNCTION(_BGMControl_PlayBGM, 2)

int32 BGMControl_PlayBGMAtBattleStart(int32 Volume)
{
    // The reset must come before the choice, since choosing can already set flags for the new
    // battle. The other way round they would be lost, and flags of the last battle would count.
    _BGMControl_Init();
    return _BGMControl_PlayBGM(_BGMControl_GetBGM_New(1), Volume);
}
BATTLE_FUNCTION(BGMControl_PlayBGMAtBattleStart, 1)

int32 BGMControl_PlayBGMAtTurnStart(int32 Volume)
{
    return _BGMControl_PlayBGM(_BGMControl_GetBGM_New(0), Volume);
}
BATTLE_FUNCTION(BGMControl_PlayBGMAtTurnStart, 1)

int32 BGMControl_StopBGMAtBattleEnd()
{
    BattleSound_Stop();
    _MarkChange();
    return 1;
}
BATTLE_FUNCTION(BGMControl_StopBGMAtBattleEnd, 0)

int32 BGMControl_PlayBGMAtInterrupt()
{
    return -1;
}
BATTLE_FUNCTION(BGMControl_PlayBGMAtInterrupt, 0)

int32 _BGMControl_GetBGM_New(int32 bBattleStart)
{
    // -1 asks for the running battle. The answer is negative for no special battle and for an id
    // past the table, and both are then treated as a normal battle.
    const int32 Special = _BGMControl_GetSpecialBattleId(-1);
    const int32 Own = _ConquerorOrSpecial(Special, bBattleStart);
    if (Own != -1)
        return Own;
    // The start of a battle leaves this wait out, because it needs a turn above 2. Conqueror music
    // has returned before this point and can change on any turn.
    if (!bBattleStart && !_BGMControl_IsMatchCommonBasicRule())
        return -1;
    if (Special >= 0)
    {
        const FExtraBattleRow& R = *_ExtraBattle(Special);
        if (bBattleStart && R.km_bgm_nonstop)
            return -1;
        if (R.km_bgm_only)
            return bBattleStart ? int32(R.km_bgm_id) : -1;
    }
    const int32 Tension = W().km_tension_menu;
    // This choice reads the tension itself, while _BGMControl_GetBGM reads the stepped state. 700
    // gives good music, 300 bad, and 301 to 699 normal.
    if (Tension >= TENSION_GOOD)
        return _BGMControl_GetTensionGoodBGM();
    if (Tension <= TENSION_BAD)
        return _BGMControl_GetTensionBadBGM();
    return _BGMControl_GetTensionNormalBGM(0);
}
BATTLE_FUNCTION(_BGMControl_GetBGM_New, 1)

int32 _BGMControl_GetBGM(int32 Flag)
{
    const int32 Special = _BGMControl_GetSpecialBattleId(-1);
    const int32 Own = _ConquerorOrSpecial(Special, Flag);
    if (Own != -1)
        return Own;
    if (Special >= 0 && _ExtraBattle(Special)->km_bgm_only)
        return Flag ? _BGMControl_GetTensionNormalBGM(Flag) : -1;
    switch (C().km_tension_state)
    {
        case 1:
            return _BGMControl_GetTensionGoodBGM();
        case -1:
            return _BGMControl_GetTensionBadBGM();
        default:
            return _BGMControl_GetTensionNormalBGM(Flag);
    }
}
BATTLE_FUNCTION(_BGMControl_GetBGM, 1)

int32 _BGMControl_KeepTensionTurnControl()
{
    FBgmCtrlRow& R = C();
    const int32 Turn = W().km_turn;
    // One count per turn number: a second call in the same turn changes nothing and gives 0.
    if (Turn == R.km_counted_turn)
        return 0;
    R.km_counted_turn = Turn;
    const int32 Tension = W().km_tension_menu;
    // A run is broken by one turn outside its range: tensions 750, 720 and 650 give km_good_turns
    // 1, 2 and 0. At 750 km_high_turns_bad_force grows as well, since it only needs 500.
    R.km_good_turns = _Count(R.km_good_turns, Tension >= TENSION_GOOD);
    R.km_low_turns_good_force = _Count(R.km_low_turns_good_force, Tension < TENSION_BAD);
    R.km_low_turns = _Count(R.km_low_turns, Tension < TENSION_BAD);
    R.km_high_turns_bad_force = _Count(R.km_high_turns_bad_force, Tension >= TENSION_HIGH);
    return 1;
}
BATTLE_FUNCTION(_BGMControl_KeepTensionTurnControl, 0)

int32 _BGMControl_TensionStateControlAtTurnStart()
{
    // The rules called next read these counts, so they must be renewed first.
    _BGMControl_KeepTensionTurnControl();
    return _TensionStateControl(0, true);
}
BATTLE_FUNCTION(_BGMControl_TensionStateControlAtTurnStart, 0)

int32 _BGMControl_TensionStateControlAtInterrupt(int32 RuleFlags)
{
    return _TensionStateControl(RuleFlags, false);
}
BATTLE_FUNCTION(_BGMControl_TensionStateControlAtInterrupt, 1)

int32 _BGMControl_IsMatchCommonBasicRule()
{
    const int32 Turn = W().km_turn;
    // After _BGMControl_Init the earliest turn that passes is 3. After a change on turn 5, turn 6
    // fails and turn 7 passes.
    return Turn >= appWrapAdd(C().km_last_change_turn, 2) && Turn > 2 ? 1 : 0;
}
BATTLE_FUNCTION(_BGMControl_IsMatchCommonBasicRule, 0)

int32 _BGMControl_IsMatchTensionGoodBasicRule()
{
    return _BGMControl_IsMatchCommonBasicRule() && C().km_good_turns > 1 ? 1 : 0;
}
BATTLE_FUNCTION(_BGMControl_IsMatchTensionGoodBasicRule, 0)

int32 _BGMControl_IsMatchTensionBadBasicRule()
{
    return _BGMControl_IsMatchCommonBasicRule() && C().km_low_turns > 1 ? 1 : 0;
}
BATTLE_FUNCTION(_BGMControl_IsMatchTensionBadBasicRule, 0)

int32 _BGMControl_IsMatchTensionGoodForceRule(int32 RuleFlags)
{
    const int32 Alive = BattleUnion_GetAliveUnionCount(0);
    // Besides a low-tension turn one trigger is needed: flag 1, 2 or 4, or a side that entered
    // with at least two unions and has one or none left. With RuleFlags 0 only the union count can
    // trigger it.
    if (C().km_low_turns_good_force >= 1 &&
        ((RuleFlags & 1) || (_EnteredUnions(false) >= 2 && Alive <= 1) || (RuleFlags & 2) || (RuleFlags & 4)))
        return 1;
    // These two cases hold whatever the low-tension count is, so they can also raise the state at
    // a turn start, where no flags are passed.
    return _BGMControl_IsLess30AllBossHp() || (_LocationType() == LOCATION_SINGLE_FOE && Alive <= 1) ? 1 : 0;
}
BATTLE_FUNCTION(_BGMControl_IsMatchTensionGoodForceRule, 1)

int32 _BGMControl_IsMatchTensionBadForceRule(int32 RuleFlags)
{
    const int32 Alive = BattleUnion_GetAliveUnionCount(1);
    if (C().km_high_turns_bad_force >= 1 && ((RuleFlags & 8) || (_EnteredUnions(true) >= 2 && Alive <= 1) ||
                                             (RuleFlags & 16) || (RuleFlags & 32)))
        return 1;
    return _LocationType() == LOCATION_SINGLE_FOE && Alive <= 1 ? 1 : 0;
}
BATTLE_FUNCTION(_BGMControl_IsMatchTensionBadForceRule, 1)

int32 _BGMControl_IsLess30AllBossHp()
{
    FBgmCtrlRow& R = C();
    if (R.km_flags & FLAG_BOSSES_LOW)
        return 1;
    int32 Bosses = 0;
    for (int32 Union = PARTY_UNION_COUNT; Union < BATTLE_UNION_COUNT; ++Union)
    {
        if (!_BGMControl_IsBossUnion(Union))
            continue;
        const FUnionBattleRow& N = *BattleRecord_UnionBattle(Union);
        // A maximum below 1 is treated as not low, which also keeps it out of the division. 2999
        // of 10000 gives 29 and passes; 3000 gives 30 and ends the search, since one boss that is
        // not low is enough for 0.
        if (N.km_hp_max < 1 || appWrapDiv(appWrapMul(N.km_hp_now, 100), N.km_hp_max, 0) >= 30)
            return 0;
        ++Bosses;
    }
    // Without this test a battle that has no boss would look like one where all bosses are low,
    // and the flag would be set.
    if (Bosses == 0)
        return 0;
    R.km_flags |= FLAG_BOSSES_LOW;
    return 1;
}
BATTLE_FUNCTION(_BGMControl_IsLess30AllBossHp, 0)

int32 _BGMControl_IsBossUnion(int32 Union)
{
    const FMonsterUnionRow* M = _MonsterUnion(Union);
    return M && M->km_is_boss_union != 0 ? 1 : 0;
}
BATTLE_FUNCTION(_BGMControl_IsBossUnion, 1)

int32 _BGMControl_GetSpecialBattleId(int32 Id)
{
    if (Id == -1)
        Id = BattleMain_GetSpecialBattleId();
    if (Id < 0)
        return -1;
    return Id >= PartyData_RowCount(PLANDTID_entry_extra_battle_data) ? -2 : Id;
}
BATTLE_FUNCTION(_BGMControl_GetSpecialBattleId, 1)

int32 _BGMControl_GetSpecialBattleBasicBGM(int32 bBattleStart)
{
    const int32 Special = _BGMControl_GetSpecialBattleId(-1);
    const FExtraBattleRow* R = Special < 0 ? nullptr : _ExtraBattle(Special);
    if (!R || (bBattleStart && R->km_bgm_nonstop))
        return -1;
    return R->km_bgm_id;
}
BATTLE_FUNCTION(_BGMControl_GetSpecialBattleBasicBGM, 1)

int32 _BGMControl_GetSpecialBattleSpecialDefaultBGM(int32 SpecialBattle)
{
    if (!_IsConquerorBattle(SpecialBattle))
        return -1;
    const int32 Conqueror = BattleUnit_SearchConquerorUnitId();
    if (Conqueror < 0)
        return -1;
    FBgmCtrlRow& R = C();
    if (BattleUnion_GetHPRate_Direct(BattleRecord_UnionOfUnit(Conqueror)) < 10)
        R.km_flags |= FLAG_CONQUEROR_UNION_LOW;
    if (Battle_Builtin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Conqueror, DEMON_MODE_STATUS))
        R.km_flags |= FLAG_CONQUEROR_DEMON;
    // Both events are recorded before either is tested, and low hp wins: with both flags set the
    // track is 2, not 12. A status seen once still gives 12 after it has worn off.
    if (R.km_flags & FLAG_CONQUEROR_UNION_LOW)
        return 2;
    if (R.km_flags & FLAG_CONQUEROR_DEMON)
        return 12;
    return -1;
}
BATTLE_FUNCTION(_BGMControl_GetSpecialBattleSpecialDefaultBGM, 1)

int32 _BGMControl_GetSpecialBattleSpecialBGM(int32 SpecialBattle)
{
    if (!_IsConquerorBattle(SpecialBattle))
        return -1;
    const int32 Bgm = _BGMControl_GetSpecialBattleSpecialDefaultBGM(SpecialBattle);
    if (Bgm != -1)
        return Bgm;
    // Reads the row of the given battle directly, so km_bgm_nonstop has no say here, unlike in
    // _BGMControl_GetSpecialBattleBasicBGM.
    const FExtraBattleRow* R = _ExtraBattle(SpecialBattle);
    return R ? int32(R->km_bgm_id) : -1;
}
BATTLE_FUNCTION(_BGMControl_GetSpecialBattleSpecialBGM, 1)

int32 _BGMControl_GetNormalBattleSpecialDefaultBGM()
{
    for (int32 Union = PARTY_UNION_COUNT; Union < BATTLE_UNION_COUNT; ++Union)
    {
        if (!_UnionEnabled(Union))
            continue;
        const FMonsterUnionRow* M = _MonsterUnion(Union);
        // The first enabled union with a kind from 1 to 5 decides, and later ones are not looked
        // at. Kind 1 gives track 6, kind 5 track 10.
        if (M && M->km_bgm_kind >= 1 && M->km_bgm_kind <= 5)
            return 5 + int32(M->km_bgm_kind);
    }
    return -1;
}
BATTLE_FUNCTION(_BGMControl_GetNormalBattleSpecialDefaultBGM, 0)

int32 _BGMControl_GetNormalBattleBasicBGM()
{
    const int32 Bgm = _BGMControl_GetNormalBattleSpecialDefaultBGM();
    if (Bgm != -1)
        return Bgm;
    const int32 Type = _LocationType();
    // Location types 0 and 1 serve as track ids themselves; other types give -1, which
    // _BGMControl_PlayBGM takes as no change.
    return Type == 0 || Type == 1 ? Type : -1;
}
BATTLE_FUNCTION(_BGMControl_GetNormalBattleBasicBGM, 0)

int32 _BGMControl_GetTensionNormalBGM(int32 Flag)
{
    if (_BGMControl_GetSpecialBattleId(-1) >= 0)
        return _BGMControl_GetSpecialBattleBasicBGM(Flag);
    return _BGMControl_GetNormalBattleBasicBGM();
}
BATTLE_FUNCTION(_BGMControl_GetTensionNormalBGM, 1)

int32 _BGMControl_GetTensionGoodBGM()
{
    return _StoryIsLate() ? 4 : 2;
}
BATTLE_FUNCTION(_BGMControl_GetTensionGoodBGM, 0)

int32 _BGMControl_GetTensionBadBGM()
{
    return _StoryIsLate() ? 5 : 3;
}
BATTLE_FUNCTION(_BGMControl_GetTensionBadBGM, 0)

// ---- Sound layer ----

int32 BattleSound_Init()
{
    // 0 would pass for a playing track, since the handle tests ask for >= 0. With the last id at
    // -1, the first track requested is not taken for a repeat.
    W().km_bgm_handle = -1;
    W().km_last_bgm_id = -1;
    W().km_sound_mode = 0;
    return -1;
}
BATTLE_FUNCTION(BattleSound_Init, 0)

int32 BattleSound_PlayDirect(int32 Sound, int32 Volume)
{
    // The old track must be stopped while its handle is still stored, because the new handle
    // overwrites it below.
    BattleSound_Stop();
    W().km_last_bgm_id = Sound;
    W().km_bgm_handle = Battle_Builtin(EBuiltin::_Prog_BGMPlay, 2, Sound, Volume);
    return W().km_bgm_handle;
}
BATTLE_FUNCTION(BattleSound_PlayDirect, 2)

int32 BattleSound_Play(int32 ConfigRow, int32 Volume)
{
    const auto* R = BattleRecord_FindRowReported<FQuorPlanDatat_battle_bgm_configSt>(
        PLANDTID_t_battle_bgm_config, ConfigRow, "Invalid bgm config row detected.(row = %d)\n");
    return R ? BattleSound_PlayDirect(R->km_bgm_id, Volume) : -1;
}
BATTLE_FUNCTION(BattleSound_Play, 2)

int32 BattleSound_Stop()
{
    if (W().km_bgm_handle >= 0)
    {
        Battle_Builtin(EBuiltin::_Prog_BGMStop, 1, W().km_bgm_handle);
        // Clearing the handle keeps a second stop from reaching the built-in. km_last_bgm_id
        // stays, so BattleSound_GetLastPlayBGMId still names the stopped track.
        W().km_bgm_handle = -1;
    }
    return -1;
}
BATTLE_FUNCTION(BattleSound_Stop, 0)

int32 BattleSound_FadeOut()
{
    return _FadeOut(DEFAULT_FADE_FRAMES);
}
BATTLE_FUNCTION(BattleSound_FadeOut, 0)

int32 BattleSound_FadeOut_with_Timer(int32 Frames)
{
    return _FadeOut(Frames);
}
BATTLE_FUNCTION(BattleSound_FadeOut_with_Timer, 1)

int32 Script_BattleSound_FadeOut_from_Menu()
{
    _FadeOut(DEFAULT_FADE_FRAMES);
    return 0;
}
BATTLE_FUNCTION(Script_BattleSound_FadeOut_from_Menu, 0)

int32 Script_BattleSound_FadeOut_from_Vorl_Time30F()
{
    _FadeOut(DEFAULT_FADE_FRAMES);
    return 0;
}
BATTLE_FUNCTION(Script_BattleSound_FadeOut_from_Vorl_Time30F, 0)

int32 Script_BattleSound_SetBGMVolume(int32 Volume, int32 Frames)
{
    if (W().km_bgm_handle < 0)
        return 0;
    Battle_Builtin(EBuiltin::_Prog_BGMVolumeSet, 3, W().km_bgm_handle, Volume, Frames);
    return 1;
}
BATTLE_FUNCTION(Script_BattleSound_SetBGMVolume, 2)

int32 Script_BattleSound_SetBGMVolumeVoiceStart()
{
    return Script_BattleSound_SetBGMVolume(VOICE_DUCK_VOLUME, VOICE_DUCK_FRAMES);
}
BATTLE_FUNCTION(Script_BattleSound_SetBGMVolumeVoiceStart, 0)

int32 Script_BattleSound_SetBGMVolumeVoiceEnd()
{
    // Goes back to 100 over 10 frames, not to the volume that was set before the voice.
    return Script_BattleSound_SetBGMVolume(FULL_VOLUME, VOICE_DUCK_FRAMES);
}
BATTLE_FUNCTION(Script_BattleSound_SetBGMVolumeVoiceEnd, 0)

int32 BattleSound_GetLastPlayBGMId()
{
    return W().km_last_bgm_id;
}
BATTLE_FUNCTION(BattleSound_GetLastPlayBGMId, 0)

int32 BattleSound_SetMode(int32 Mode)
{
    const bool bValid = Mode == 0 || Mode == 1;
    Battle_Assert(bValid, "Invalid SoundMode detected.\n");
    // A bad mode is refused: the voices keep the way they are played.
    if (bValid)
        W().km_sound_mode = u_char(Mode);
    return -1;
}
BATTLE_FUNCTION(BattleSound_SetMode, 1)

int32 BattleSound_GetMode()
{
    return int32(s_char(W().km_sound_mode));
}
BATTLE_FUNCTION(BattleSound_GetMode, 0)

int32 BattleSound_PlayVoice(int32 Unit, int32 Voice)
{
    // A voice is dropped without a report in two cases, the debug switch and a missing row. The
    // result is -1 then as well as after playing, so callers cannot tell them apart.
    if (DebugBattle_GetVoiceOff() != 0)
        return -1;
    const auto* R = BattleRecord_FindRow<FQuorPlanDatadefine_battle_voice_ctrlSt>(
        PLANDTID_define_battle_voice_ctrl, Voice);
    if (!R)
        return -1;
    // Only mode 1 uses the cache built-in; mode 0, set by BattleSound_Init, uses the ordinary one.
    const EBuiltin Play =
        W().km_sound_mode == 1 ? EBuiltin::_Prog_CasterVoicePlayOnCache : EBuiltin::_Prog_CasterVoicePlay;
    Battle_Builtin(Play, 3, Unit, int32(R->km_cue_id), int32(R->km_variation));
    return -1;
}
BATTLE_FUNCTION(BattleSound_PlayVoice, 2)

int32 BattleSound_MapAmbientFadeOut(int32 Frames)
{
    // Fading out pauses the ambience and fading in continues it, so the two belong together. The
    // Spot pair below does the same through the spot built-ins.
    return _Ambient(EBuiltin::_Prog_AllAmbPause, Frames, "Invalid fadeoutFrame(val = %d)");
}
BATTLE_FUNCTION(BattleSound_MapAmbientFadeOut, 1)

int32 BattleSound_MapAmbientFadeIn(int32 Frames)
{
    return _Ambient(EBuiltin::_Prog_AllAmbContinue, Frames, "Invalid fadeinFrame(val = %d)");
}
BATTLE_FUNCTION(BattleSound_MapAmbientFadeIn, 1)

int32 BattleSound_MapAmbientSpotFadeOut(int32 Frames)
{
    return _Ambient(EBuiltin::_Prog_SpotAmbPause, Frames, "Invalid fadeoutFrame(val = %d)");
}
BATTLE_FUNCTION(BattleSound_MapAmbientSpotFadeOut, 1)

int32 BattleSound_MapAmbientSpotFadeIn(int32 Frames)
{
    return _Ambient(EBuiltin::_Prog_SpotAmbContinue, Frames, "Invalid fadeinFrame(val = %d)");
}
BATTLE_FUNCTION(BattleSound_MapAmbientSpotFadeIn, 1)
