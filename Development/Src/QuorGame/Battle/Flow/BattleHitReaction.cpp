/*
 * Plays the pop-ups and signals that answer each outcome of a hit and passes on the hits that land
 * to the shared damage code. The handlers keep no state here: they work from their arguments and
 * the effect sheet, and reach the engine through Battle_Builtin. A plain hit and the three
 * counters end in UnitDamage_HitCommon and return its result, while avoid, guard, shield and
 * compete only show something and return 0. The reaction pop-ups go through
 * BattleVorl_RunReactionVorlBindCaster, which picks the standing or the ground set for the unit.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleHitReaction.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcDamagePopup.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
// The pop-up type of an effect row; -1 (a plain timeline) for a row the sheet
// lacks.
int32 _PopupType(int32 Vorl)
{
    const auto* Row =
        BattleRecord_FindRow<const FQuorPlanDatadefine_effect_nameSt>(PLANDTID_define_effect_name, Vorl);
    return Row ? int32(Row->km_popup_type) : -1;
}

int32 _HitSignal(int32 Target, int32 Kind)
{
    return Battle_Builtin(EBuiltin::_PellMenu_RequestHitSignal, 2, Target, Kind);
}

int32 _GuardReaction(int32 Action)
{
    // Only physical attacks get the weapon guard pop-up, so a guarded spell or other action shows
    // the general one.
    return BattleActionData_IsPhysicalAttack(Action) ? REACTION_GUARD_PHYSICAL : REACTION_GUARD_OTHER;
}

// A counter of the target on the caster: the fixed counter action shows its
// damage, the reaction pop-up plays over the caster and the hit lands.
struct FCounterKind
{
    // Written to the damage calls as the action of the hit, and also what the sequence line must
    // carry as its counter action.
    int32 Action;
    const char* BadAction;
    int32 Reaction;
    // Handed to UnitDamage_HitCommon in the place where a plain hit passes 1, so the three
    // counters stay distinguishable there by 4, 7 and 8.
    int32 HitKind;
};

int32 _CounterHit(const FCounterKind& K, int32 Line, int32 Count, int32 Caster, int32 PosX, int32 PosY,
                  int32 PosZ, int32 Target, int32 CalcWork)
{
    // The line is read only for the two checks below; the damage and the pop-up use K.Action
    // rather than the line's own value.
    const FQuorPlanDatat_battle_sequence_listSt& L = _UnitDamage_ReadLine(Line);
    Battle_Assert(L.km_command_type == BTLSEQ_CMDTYPE_SINGLE, "Invalid Sequence detected.\n");
    Battle_Assert(L.km_counter_action == K.Action, K.BadAction);
    // Attack index, hit level and its maximum are all 0, since a counter's handlers receive none
    // of them.
    UnitDamage_DispPopupDamage(Caster, Target, K.Action, 0, 0, 0, CalcWork);
    BattleVorl_RunReactionVorlBindCaster(Caster, K.Reaction);
    return UnitDamage_HitCommon(Line, Count, K.HitKind, Caster, K.Action, Target, PosX, PosY, PosZ, CalcWork);
}

constexpr FCounterKind WeaponBash{COUNTER_ACTION_WEAPON_BASH, "Invalid counter(weaponbash) action.\n",
                                  REACTION_WEAPON_BASH, 4};
constexpr FCounterKind ShieldBash{COUNTER_ACTION_SHIELD_BASH, "Invalid counter(shieldbash) action.\n",
                                  REACTION_SHIELD_BASH, 7};
constexpr FCounterKind Counter{COUNTER_ACTION_COUNTER, "Invalid counter(counter) action.\n", REACTION_COUNTER,
                               8};
} // namespace

// ---- Timelines ----

int32 BattleVorl_RunCommonVorl(int32 Vorl, int32 Bind)
{
    return Battle_Builtin(EBuiltin::_Prog_RunCommonVorl, 2, Vorl, Bind);
}
// The number is the parameter count, unnamed parameters included, and has to change together with
// the signature.
BATTLE_FUNCTION(BattleVorl_RunCommonVorl, 2)

int32 BattleVorl_RunCommonVorlBindCaster(int32 Unit, int32 Vorl, int32 Bind)
{
    const int32 Popup = _PopupType(Vorl);
    // Without a pop-up type the four-argument built-in has nothing to be told, so the plain
    // timeline is started instead.
    if (Popup < 0)
        return Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, Unit, Vorl, Bind);
    return Battle_Builtin(EBuiltin::_Prog_RunPopUpVorlBindCaster, 4, Unit, Vorl, Bind, Popup);
}
BATTLE_FUNCTION(BattleVorl_RunCommonVorlBindCaster, 3)

int32 BattleVorl_RunReactionVorlBindCaster(int32 Unit, int32 Reaction)
{
    // A unit without a character row is reported and shows the standing set.
    const int32 First =
        BattleUnit_IsDamagePopupPositionGround(Unit) ? REACTION_VORL_GROUND_FIRST : REACTION_VORL_FIRST;
    // The kinds run from 0 to 5 in both sets: a shield bash (5) is 85 + 5 = 90 over a standing
    // unit and 94 + 5 = 99 for a ground one.
    const int32 Vorl = Reaction + First;
    return Battle_Builtin(EBuiltin::_Prog_RunPopUpVorlBindCaster, 4, Unit, Vorl, Unit, _PopupType(Vorl));
}
BATTLE_FUNCTION(BattleVorl_RunReactionVorlBindCaster, 2)

int32 BattleVorl_RunBadStatusPopUpVorlBindCaster(int32 Unit, int32, int32 bOn, int32 Status)
{
    const bool bValid = Status >= 0 && Status < STATUS_POPUP_COUNT;
    Battle_Assert(bValid, "Invalid badStatusId detected.");
    // A status outside the table shows no pop-up rather than another set's.
    if (!bValid)
        return -1;
    // The three choices add up to a set number from 0 to 7. Status 3 switched on for a standing
    // monster gives set 4 + 0 + 1 = 5 and so the id 103 + 64 * 5 + 3 = 426.
    const int32 Set = (Unit >= PLAYER_UNIT_COUNT ? 4 : 0) +
                      (BattleUnit_IsDamagePopupPositionGround(Unit) ? 2 : 0) + (bOn != 0 ? 1 : 0);
    return BattleVorl_RunCommonVorlBindCaster(
        Unit, STATUS_POPUP_VORL_FIRST + STATUS_POPUP_COUNT * Set + Status, Unit);
}
BATTLE_FUNCTION(BattleVorl_RunBadStatusPopUpVorlBindCaster, 4)

// ---- Hit reactions ----

int32 VFX_BR_Function_Hit(int32 Line, int32 Count, int32, int32 Caster, int32 PosX, int32 PosY, int32 PosZ,
                          int32 Target, int32 Action, int32 AttackIndex, int32 bVisual, int32 HitLevel,
                          int32 HitLevelMax, int32 CalcWork)
{
    Battle_Assert(HitLevelMax >= HitLevel, "Invalid HitLevel detected.");
    // The damage pop-up is asked for before the visual-only test, so it is requested for attacks
    // that land no damage as well.
    UnitDamage_DispPopupDamage(Caster, Target, Action, AttackIndex, HitLevel, HitLevelMax, CalcWork);
    if (UnitDamage_isMitameAttack(Action, AttackIndex, bVisual, HitLevel, HitLevelMax))
        return 0;
    return UnitDamage_HitCommon(Line, Count, 1, Caster, Action, Target, PosX, PosY, PosZ, CalcWork);
}
BATTLE_FUNCTION(VFX_BR_Function_Hit, 14)

int32 VFX_BR_Function_Avoid(int32, int32, int32, int32, int32, int32, int32, int32 Target, int32 Action,
                            int32 AttackIndex, int32, int32, int32, int32)
{
    // An action with several attacks shows one avoid: with three attacks, indexes 0 and 1 stay
    // silent and index 2 plays it.
    if (AttackIndex + 1 >= BattleActionData_GetAttackCount(Action))
    {
        BattleVorl_RunReactionVorlBindCaster(Target, REACTION_AVOID);
        _HitSignal(Target, 0);
    }
    return 0;
}
BATTLE_FUNCTION(VFX_BR_Function_Avoid, 14)

int32 VFX_BR_Function_Weapon(int32, int32, int32, int32, int32, int32, int32, int32 Target, int32 Action,
                             int32 AttackIndex, int32 bVisual, int32 HitLevel, int32 HitLevelMax, int32)
{
    // Visual-only attacks are skipped, so one guarded blow does not repeat its pop-up and signal
    // for them.
    if (!UnitDamage_isMitameAttack(Action, AttackIndex, bVisual, HitLevel, HitLevelMax))
    {
        BattleVorl_RunReactionVorlBindCaster(Target, _GuardReaction(Action));
        _HitSignal(Target, 1);
    }
    return 0;
}
BATTLE_FUNCTION(VFX_BR_Function_Weapon, 14)

int32 VFX_BR_Function_Shield(int32, int32, int32, int32 Caster, int32, int32, int32, int32 Target,
                             int32 Action, int32, int32 bVisual, int32, int32, int32)
{
    // Leaves before the growth call too, so a visual-only attack cannot earn shield experience.
    if (bVisual != 0)
        return 0;
    BattleVorl_RunReactionVorlBindCaster(Target, _GuardReaction(Action));
    _HitSignal(Target, 0);
    // Guests (union type 1) gain no shield experience.
    if (BattleUnion_GetUnionTypeDirect(BattleRecord_UnionOfUnit(Target)) != 1)
        Script_EquipGrowth_Shield(Caster, Target);
    return 0;
}
BATTLE_FUNCTION(VFX_BR_Function_Shield, 14)

int32 VFX_BR_Function_WeaponBash(int32 Line, int32 Count, int32, int32 Caster, int32 PosX, int32 PosY,
                                 int32 PosZ, int32 Target, int32, int32 CalcWork)
{
    // The handler's own action argument is unnamed and ignored; the counter action comes from the
    // WeaponBash entry.
    return _CounterHit(WeaponBash, Line, Count, Caster, PosX, PosY, PosZ, Target, CalcWork);
}
BATTLE_FUNCTION(VFX_BR_Function_WeaponBash, 10)

int32 VFX_BR_Function_ShieldBash(int32 Line, int32 Count, int32, int32 Caster, int32 PosX, int32 PosY,
                                 int32 PosZ, int32 Target, int32, int32 CalcWork)
{
    return _CounterHit(ShieldBash, Line, Count, Caster, PosX, PosY, PosZ, Target, CalcWork);
}
BATTLE_FUNCTION(VFX_BR_Function_ShieldBash, 10)

int32 VFX_BR_Function_Counter(int32 Line, int32 Count, int32, int32 Caster, int32 PosX, int32 PosY,
                              int32 PosZ, int32 Target, int32, int32 CalcWork)
{
    return _CounterHit(Counter, Line, Count, Caster, PosX, PosY, PosZ, Target, CalcWork);
}
BATTLE_FUNCTION(VFX_BR_Function_Counter, 10)

int32 VFX_BR_Function_Compete(int32, int32, int32, int32, int32, int32, int32, int32 Target, int32, int32,
                              int32, int32, int32, int32)
{
    // Sends the signal alone, with no pop-up and no damage; the other arguments are there to keep
    // the 14-argument form shared with the hit handler.
    _HitSignal(Target, 0);
    return 0;
}
BATTLE_FUNCTION(VFX_BR_Function_Compete, 14)
