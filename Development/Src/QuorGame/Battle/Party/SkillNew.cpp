// The battle new-skill work: skills learned or changed in a battle, the order
// in which the pending ones are performed (do numbers), learning a new skill
// and the skills that become usable after the battle.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Platform/Core/Math.h"

// Records newly gained actions in a row of slots reached through the character, and gives those to
// be performed a number that sets their turn. Learning starts in SkillGrowth_GetNewSkill, which
// picks from the action's restrictions and kind what to record and which level to set. The write
// step then retires weaker entries of the same type, chooses a number and shifts later ones. Most
// readers stop at the first slot whose action is -1, so rows must be reset first and filled
// without gaps. After the battle the rows are walked to make skills usable, while grants from
// newly worn equipment bypass them.
int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill()
{
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_unit_battle_new_skill); ++R)
    {
        FNewSkillRow* W = SkillData_NewSkillRow(R);
        W->km_owner = -1;
        for (int32 S = 0; S < NEW_SKILL_COUNT; ++S)
        {
            // -1 marks a slot as void and also ends the list for the loops that walk it. A stale
            // value left here would be read as a recorded skill.
            W->km_action[S] = -1;
            // -1 means recorded but not to be performed; 0 and above is the place in the
            // performing order.
            W->km_do_number[S] = -1;
            W->km_growth_category[S] = 0;
        }
    }
    return -1;
}
// The number matches the function's parameter count, as it does in the other registrations here.
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill, 0)

int32 SkillGrowth_WriteNewSkillWork_FindVoidSlot(int32 Row)
{
    // A void slot holds action -1, so searching for -1 yields the first free slot, or -1 when the
    // row is full or absent.
    return SkillGrowth_FindSameActionDim_BtlNewSkill(Row, -1);
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork_FindVoidSlot, 1)

int32 SkillGrowth_FindSameActionDim_BtlNewSkill(int32 Row, int32 Action)
{
    if (const FNewSkillRow* W = SkillData_NewSkillRow(Row))
        for (int32 S = 0; S < NEW_SKILL_COUNT; ++S)
            if (W->km_action[S] == Action)
                return S;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_FindSameActionDim_BtlNewSkill, 2)

int32 SkillGrowth_WriteNewSkillWork_AddActToTempWork(int32 Action)
{
    return SkillGrowth_TempWork_Add(Action);
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork_AddActToTempWork, 1)

int32 SkillGrowth_WriteNewSkillWork_DrawLotDoneFlag(int32 Base)
{
    // The temp work must hold just the peers of the new entry at this point. With two peers whose
    // lowest number is 2, the result is 2 + Battle_Random(3), so the new entry can land among its
    // peers instead of at a fixed place.
    return appWrapAdd(Base, Battle_Random(1 + SkillGrowth_TempWork_CountFilled()));
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork_DrawLotDoneFlag, 1)

namespace
{
// What the ordering knows of a recorded entry or of the new one.
struct FDoEntry
{
    // A lower rank goes earlier wherever rank decides.
    int32 Rank;
    int32 Kind;
    int32 Category;
    bool bEquipment;
};
FDoEntry _DoEntry(int32 Action, int32 Category)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // An action without a row counts as rank 0 and not tied to equipment.
    return {A ? A->km_skill_rank : 0, SkillGetData_GetSkillType(Action), Category, A && A->km_only_eq != -1};
}

// Peers are entries the new one ties with, so that its place among them is drawn by lot. The test
// is not symmetric: the equipment flag of N is looked at first, and the category of X is then
// ignored.
bool _IsPeer(const FDoEntry& N, const FDoEntry& X)
{
    if (X.Rank != N.Rank || X.Kind != N.Kind)
        return false;
    if (N.bEquipment)
        return X.bEquipment;
    switch (N.Category)
    {
        case 0:
            return X.Category == 0;
        case 1:
            return X.Category == 1 && !X.bEquipment;
        default:
            // Categories 2 and 3 form one group, here and in the ordering below.
            return X.Category == 2 || X.Category == 3;
    }
}

// Tells whether N must be performed ahead of X. Roughly, equipment skills lead, then category 1,
// then 2 and 3 together, then 0, with lower ranks first inside a group. It is asked only after
// _IsPeer has said no, so equal entries have already been dealt with.
bool _GoesBefore(const FDoEntry& N, const FDoEntry& X)
{
    const bool bLower = N.Rank < X.Rank;
    if (N.bEquipment)
        return !X.bEquipment || bLower || X.Category != 1;
    switch (N.Category)
    {
        case 0:
            if (X.Category != 0)
                return false;
            // Kind 0 goes ahead of kind 2 whatever the ranks: a kind 0 entry of rank 5 still
            // precedes a kind 2 entry of rank 1. Other kinds only pass a kind 2 entry of higher
            // rank.
            return N.Kind == 0 ? (X.Kind == 0 && bLower) || X.Kind == 2 : X.Kind == 2 && bLower;
        case 1:
            if (X.Category != 1)
                return true;
            if (X.bEquipment)
                return false;
            // Same kind and rank rule as for category 0, reached only when X is category 1 and not
            // tied to equipment.
            return N.Kind == 0 ? X.Kind == 2 || (X.Kind == 0 && bLower) : X.Kind == 2 && bLower;
        default:
            // Kind plays no part for this group; only category and rank count.
            return X.Category == 0 || ((X.Category == 2 || X.Category == 3) && bLower);
    }
}
} // namespace

// Picks the number for an entry that is not in the row yet, without writing it. The caller stores
// the result and then runs SkillGrowth_WriteNewSkillWork_SortDoNumber to open the gap.
int32 SkillGrowth_WriteNewSkillWork_GetNextDoNumber(int32 Row, int32 Action, int32 Category)
{
    const FNewSkillRow* W = SkillData_NewSkillRow(Row);
    if (!W)
        return 0;
    const FDoEntry N = _DoEntry(Action, Category);
    // The temp work is shared, and the lot is sized by what is filled in it, so leftovers from an
    // earlier use would widen the draw.
    SkillGrowthCommon_InitTempWork();
    int32 PeerLow = -1;
    int32 BeforeLow = -1;
    int32 Largest = -1;
    for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
    {
        const int32 Do = W->km_do_number[S];
        // Entries that are not to be performed have no place in the order and must not influence
        // it.
        if (Do < 0)
            continue;
        const FDoEntry X = _DoEntry(W->km_action[S], W->km_growth_category[S]);
        Largest = Max(Largest, Do);
        if (_IsPeer(N, X))
        {
            PeerLow = PeerLow < 0 ? Do : Min(PeerLow, Do);
            SkillGrowth_WriteNewSkillWork_AddActToTempWork(W->km_action[S]);
        }
        else if (_GoesBefore(N, X))
            BeforeLow = BeforeLow < 0 ? Do : Min(BeforeLow, Do);
    }
    // Peers take precedence over the entries to be overtaken, so a tie is settled by lot even when
    // some other entry should come later.
    if (PeerLow >= 0)
        return SkillGrowth_WriteNewSkillWork_DrawLotDoneFlag(PeerLow);
    // Taking the lowest number among the entries to be overtaken puts the new one ahead of all of
    // them once they are shifted.
    if (BeforeLow >= 0)
        return BeforeLow;
    // Nothing to tie with or overtake, so it goes last. With no numbered entries Largest is still
    // -1 and the first number is 0.
    return Largest + 1;
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork_GetNextDoNumber, 3)

int32 SkillGrowth_WriteNewSkillWork_SortDoNumber(int32 Row, int32 Slot)
{
    FNewSkillRow* W = SkillData_NewSkillRow(Row);
    if (!W || Slot < 0 || Slot >= NEW_SKILL_COUNT)
        return -1;
    // The slot must already hold its number, 0 or above. With others at 0, 1 and 2 and a new 1,
    // they become 0, 2 and 3. Entries at -1 stay below New and so remain unperformed; a New of -1
    // would lift them into the order.
    const int32 New = W->km_do_number[Slot];
    for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
        if (S != Slot && W->km_do_number[S] >= New)
            ++W->km_do_number[S];
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork_SortDoNumber, 2)

int32 SkillGrowth_WriteNewSkillWork_Raw(int32 Row, int32 Action, int32 Perform, int32 Category)
{
    FNewSkillRow* W = SkillData_NewSkillRow(Row);
    const FSkillActionRow* New = SkillData_Action(Action);
    // With no free slot the new skill is dropped without an assert. The return value is -1 on
    // success too, so callers cannot tell the difference.
    const int32 Slot = SkillGrowth_WriteNewSkillWork_FindVoidSlot(Row);
    if (!W || !New || Slot < 0)
        return -1;
    bool bSuperseded = false;
    for (int32 S = 0; S < Slot; ++S)
    {
        const FSkillActionRow* Old = SkillData_Action(W->km_action[S]);
        // Only entries sharing km_btl_act_type_id compete; the rest keep their numbers.
        if (!Old || Old->km_btl_act_type_id != New->km_btl_act_type_id)
            continue;
        // Skill level decides first, then the distance of the direction level from 0. At equal
        // skill level, -2 beats 1, while -1 against 1 is a tie.
        const bool bBetter = New->km_skill_lv > Old->km_skill_lv ||
                             (New->km_skill_lv == Old->km_skill_lv &&
                              Abs(int32(New->km_dir_level)) > Abs(int32(Old->km_dir_level)));
        // A weaker old entry stays recorded but loses its place, even if the new one is not to be
        // performed. A tie counts against the new entry, so recording the same action twice never
        // gives the second copy a number.
        if (bBetter)
            W->km_do_number[S] = -1;
        else
            bSuperseded = true;
    }
    // The entry is recorded before the early returns below, so an unperformed or superseded skill
    // still shows up in the row with number -1.
    W->km_action[Slot] = s_short(Action);
    W->km_growth_category[Slot] = u_char(Category);
    W->km_do_number[Slot] = -1;
    if (Perform != 1 || bSuperseded)
        return -1;
    if (Category < 0 || Category > 3)
    {
        Battle_Assert(0, "Invalid skill growth category (%d)", Category);
        return -1;
    }
    // The new entry is not yet counted while its place is chosen.
    W->km_action[Slot] = -1;
    const int32 Do = SkillGrowth_WriteNewSkillWork_GetNextDoNumber(Row, Action, Category);
    // The action goes back in with its number before the sort, which reads that number from the
    // slot and skips the slot itself.
    W->km_action[Slot] = s_short(Action);
    W->km_do_number[Slot] = s_short(Do);
    SkillGrowth_WriteNewSkillWork_SortDoNumber(Row, Slot);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork_Raw, 4)

int32 SkillGrowth_WriteNewSkillWork(int32 Character, int32 Action, int32 Perform, int32 Category)
{
    const int32 Row = SkillGetSlabel_t_unit_battle_new_skill(Character);
    return Row == -1 ? -1 : SkillGrowth_WriteNewSkillWork_Raw(Row, Action, Perform, Category);
}
BATTLE_FUNCTION(SkillGrowth_WriteNewSkillWork, 4)

int32 SkillGrowth_ActionIsNewSkill(int32 Unit, int32 Action)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0)
        return 0;
    // Being recorded is enough here, whatever the do number; SkillGrowth_ActionIsNewSkill_ForCalc
    // is stricter.
    return SkillGrowth_FindSameActionDim_BtlNewSkill(SkillGetSlabel_t_unit_battle_new_skill(C), Action) >= 0
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_ActionIsNewSkill, 2)

int32 SkillGrowth_ActionIsNewSkill_ForCalc(int32 Unit, int32 Action)
{
    // The unit's character row is looked up once for its number and its link.
    const FUnitBattleRow* U = BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    const FUnitParamRow* P = U ? PartyData_Character(U->km_id_pc) : nullptr;
    const FNewSkillRow* W = P ? SkillData_NewSkillRow(P->km_new_skill) : nullptr;
    // A skill already in the usable list no longer counts as new for the calculation, even while
    // its entry is still numbered.
    if (!W || Action == -1 || SkillGrowth_SkillUsable_FindSameSkill(U->km_id_pc, Action) >= 0)
        return 0;
    for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
        if (W->km_action[S] == Action && W->km_do_number[S] >= 0)
            return 1;
    return 0;
}
BATTLE_FUNCTION(SkillGrowth_ActionIsNewSkill_ForCalc, 2)

int32 Script_SkillGrowth_ActionIsNewSkill(int32 Unit, int32 Action)
{
    return SkillGrowth_ActionIsNewSkill(Unit, Action);
}
BATTLE_FUNCTION(Script_SkillGrowth_ActionIsNewSkill, 2)

int32 Script_SkillGrowth_ActionIsNewSkill_ForCalc(int32 Unit, int32 Action)
{
    return SkillGrowth_ActionIsNewSkill_ForCalc(Unit, Action);
}
BATTLE_FUNCTION(Script_SkillGrowth_ActionIsNewSkill_ForCalc, 2)

int32 SkillGrowthCommon_CheckIsStored_SameIdNewGetSkill(int32 Character, int32 Action)
{
    const FNewSkillRow* W = SkillData_NewSkillRow(SkillGetSlabel_t_unit_battle_new_skill(Character));
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!W || !A)
        return 0;
    // Matching goes by km_unique_id, so a different action number with the same id also counts as
    // stored.
    for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
        if (const FSkillActionRow* B = SkillData_Action(W->km_action[S]);
            B && B->km_unique_id == A->km_unique_id)
            return 1;
    return 0;
}
BATTLE_FUNCTION(SkillGrowthCommon_CheckIsStored_SameIdNewGetSkill, 2)

int32 SkillGrowthCommon_GetBattleNewSkill(int32 Row, int32 Slot)
{
    const FNewSkillRow* W = SkillData_NewSkillRow(Row);
    return W && Slot >= 0 && Slot < NEW_SKILL_COUNT ? W->km_action[Slot] : -1;
}
BATTLE_FUNCTION(SkillGrowthCommon_GetBattleNewSkill, 2)

int32 SkillGrowthCommon_GetBattleNewSkillDoneFlag(int32 Row, int32 Slot)
{
    const FNewSkillRow* W = SkillData_NewSkillRow(Row);
    return W && Slot >= 0 && Slot < NEW_SKILL_COUNT ? W->km_do_number[Slot] : -1;
}
BATTLE_FUNCTION(SkillGrowthCommon_GetBattleNewSkillDoneFlag, 2)

int32 Script_SkillGrowth_SetOffDoneFlag(int32 Unit, int32 Action)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    FNewSkillRow* W = C < 0 ? nullptr : SkillData_NewSkillRow(SkillGetSlabel_t_unit_battle_new_skill(C));
    if (!W || Action == -1)
        return 0;
    for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
        if (W->km_action[S] == Action && W->km_do_number[S] >= 0)
        {
            // Clearing the number makes a second call for the same action return 0, so the skill
            // is handed over once. The other numbers are not closed up, as only their relative
            // order matters.
            W->km_do_number[S] = -1;
            SkillGrowth_SkillUsable_AddSkill(C, Action, 1);
            return 1;
        }
    return 0;
}
BATTLE_FUNCTION(Script_SkillGrowth_SetOffDoneFlag, 2)

// ---- Learning ----

int32 SkillGrowth_ArtsSkill_GetNewSkill(int32 Character, int32 Action)
{
    const int32 Style = SkillGetData_GetEqStyle(Action);
    if (Style < 0)
    {
        Battle_Assert(0, "Invalid eq_style! (%d)", Style);
        return -1;
    }
    if (FArtsRecord* R = SkillData_ArtsRecord(SkillGetSlabelRaw_t_unit_skill_arts(Character, Style), Action))
        R->km_lv = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GetNewSkill, 2)

int32 SkillGrowth_MagicSkill_GetNewSkill(int32 Character, int32 Action)
{
    if (FSkillRecord* R = SkillData_MagicRecord(
            SkillGetSlabel_t_unit_skill_magic_From_BtlAction(Character, Action), Action))
        R->km_lv = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_GetNewSkill, 2)

int32 SkillGrowth_ItemSkill_GetNewSkill(int32 Character, int32 Action)
{
    if (FSkillRecord* R =
            SkillData_ItemRecord(SkillGetSlabel_t_unit_skill_item_From_BtlAction(Character, Action), Action))
        R->km_lv = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill_GetNewSkill, 2)

int32 SkillGrowth_ArtsSkill_WriteDirAquireFlag_Raw(int32 Row, int32 Number, int32 DirLevel)
{
    if (DirLevel < -2 || DirLevel > 2)
    {
        Battle_Assert(0, "Invalid arts_dir_level! (%d)", DirLevel);
        return -1;
    }
    // The five direction levels -2 to 2 map to indexes 0 to 4, for example -1 to 1; the range
    // check above keeps the index inside.
    if (FArtsDirRecord* R = SkillData_Record<FArtsDirRecord>(PLANDTID_t_unit_skill_arts_dir, Row, Number))
        R->km_dir_acquire[DirLevel + 2] = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_WriteDirAquireFlag_Raw, 3)

int32 SkillGrowth_ArtsSkill_WriteDirAquireFlag(int32 Character, int32 Action)
{
    const int32 Style = SkillGetData_GetEqStyle(Action);
    if (Style < 0 || Style >= SKILL_STYLE_COUNT)
        return -1;
    return SkillGrowth_ArtsSkill_WriteDirAquireFlag_Raw(
        SkillGetSlabel_t_unit_skill_arts_dir(Character, Style), SkillGetData_GetSkillNumber(Action),
        SkillGetData_GetDirLevel(Action));
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_WriteDirAquireFlag, 2)

void SkillGrowth_MakeUsable(int32 Character, int32 Action, int32 MenuDisp)
{
    SkillGrowthUsable_AddSkill(Character, Action, MenuDisp);
    SkillGrowthUsable_AddSkillCategory(Character, Action);
    // The help is reached by name, so renaming that function means changing this string as well.
    Party_CallByName("ComponentHelp_SetUseUnit_GetNewSkill", -1, Character, Action);
}

int32 SkillGrowth_GetNewSkill(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return -1;
    // Tested before the equipment restriction, so an action with both is treated as the
    // character's own. It becomes usable at once with menu display 0 and is not recorded in the
    // row.
    if (A->km_only_chara != -1)
    {
        SkillGrowth_MakeUsable(Character, Action, 0);
        return -1;
    }
    // An equipment skill is only queued to be performed; no level record is touched.
    if (A->km_only_eq != -1)
        return SkillGrowth_WriteNewSkillWork(Character, Action, 1, 1);
    switch (SkillGetData_GetSkillType(Action))
    {
        case 0:
            SkillGrowth_WriteNewSkillWork(Character, Action, 1, 1);
            SkillGrowth_ArtsSkill_GetNewSkill(Character, Action);
            SkillGrowth_ArtsSkill_WriteDirAquireFlag(Character, Action);
            break;
        case 1:
            // Perform is 0 for this kind, so the entry is kept with number -1 and takes no turn,
            // unlike kinds 0 and 2.
            SkillGrowth_WriteNewSkillWork(Character, Action, 0, 1);
            SkillGrowth_MagicSkill_GetNewSkill(Character, Action);
            break;
        case 2:
            SkillGrowth_WriteNewSkillWork(Character, Action, 1, 1);
            SkillGrowth_ItemSkill_GetNewSkill(Character, Action);
            break;
        default:
            Battle_Assert(0, "Invalid skill(%d) to get new", Action);
            break;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_GetNewSkill, 2)

// ---- After the battle ----

int32 SkillGrowth_AfterBattle_SetUsable(int32 Character)
{
    const FNewSkillRow* W = SkillData_NewSkillRow(SkillGetSlabel_t_unit_battle_new_skill(Character));
    if (!W)
        return -1;
    for (int32 S = 0; S < NEW_SKILL_COUNT && W->km_action[S] != -1; ++S)
    {
        const int32 Action = W->km_action[S];
        // Arts qualify even without a number, so one that was superseded still becomes usable.
        // Other skills need a number of 0 or above.
        const bool bArts = SkillGetData_GetEqStyle(Action) != -1 && SkillGetData_GetSkillNumber(Action) != -1;
        if ((W->km_do_number[S] >= 0 || bArts) &&
            SkillGrowth_SkillUsable_FindSameSkill(Character, Action) < 0)
            SkillGrowth_MakeUsable(Character, Action, 1);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_SetUsable, 1)

int32 SkillGrowth_GetExtraArts_withRotto(int32 Character)
{
    const int32 Action = Character == 228 ? 2141 : Character == 294 ? 2139 : -1;
    if (Action == -1)
        return -1;
    // The draw stands first in the condition, so it uses up a random number even when the
    // character already has the skill. Characters other than the two above never reach it.
    if (Battle_Random(20) == 0 && SkillGrowthCommon_IsNotUsableSkill(Character, Action) == 1)
    {
        SkillGrowth_SkillUsable_AddSkill(Character, Action, 1);
        // Perform 0 lists the skill as new without giving it a turn.
        SkillGrowth_WriteNewSkillWork(Character, Action, 0, 1);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_GetExtraArts_withRotto, 1)

int32 SkillGrowth_AfterBattle_SetUsable_All()
{
    for (int32 Unit = 0; Unit < PLAYER_UNIT_COUNT; ++Unit)
    {
        const FUnitBattleRow* U = BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
        const FUnionBattleRow* N = BattleRecord_FindRow<const FUnionBattleRow>(
            PLANDTID_t_union_battle, BattleRecord_UnionOfUnit(Unit));
        // Skips units that did not enter, those with the low bit of km_is_entry_model clear, and
        // unions of type 2.
        if (!U || !N || !U->km_is_entry || (U->km_is_entry_model & 1) == 0 || N->km_union_type == 2)
            continue;
        const int32 C = SkillData_CharacterOfUnit(Unit);
        if (C < 0)
            continue;
        // The roll comes first so that the walk over the row also covers an entry it has just
        // added.
        SkillGrowth_GetExtraArts_withRotto(C);
        SkillGrowth_AfterBattle_SetUsable(C);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_SetUsable_All, 0)

int32 Script_SkillGrowth_AfterBattle_SetUsable_All()
{
    return SkillGrowth_AfterBattle_SetUsable_All();
}
BATTLE_FUNCTION(Script_SkillGrowth_AfterBattle_SetUsable_All, 0)

namespace
{
// A fixed grant: usable with menu display 1, its sub category, the component
// help, and (bRecord) the new-skill work.
int32 _FixedGrant(int32 Character, int32 Action, bool bRecord)
{
    if (!PartyData_Character(Character))
        return -1;
    SkillGrowth_MakeUsable(Character, Action, 1);
    if (bRecord)
        SkillGrowth_WriteNewSkillWork(Character, Action, 0, 1);
    return -1;
}
} // namespace

int32 SkillGrowth_QuorGetMultiCast()
{
    // The only fixed grant here that leaves the new-skill work untouched.
    return _FixedGrant(0, 2137, false);
}
BATTLE_FUNCTION(SkillGrowth_QuorGetMultiCast, 0)
int32 SkillGrowth_QuorGetCyclops()
{
    return _FixedGrant(0, 2145, true);
}
BATTLE_FUNCTION(SkillGrowth_QuorGetCyclops, 0)
int32 SkillGrowth_QuorGetTalismanGuard()
{
    return _FixedGrant(0, 2138, true);
}
BATTLE_FUNCTION(SkillGrowth_QuorGetTalismanGuard, 0)
int32 SkillGrowth_LisseGetSennadrift()
{
    return _FixedGrant(162, 2140, true);
}
BATTLE_FUNCTION(SkillGrowth_LisseGetSennadrift, 0)

// ---- Skills granted by equipment ----

int32 SkillGrowth_GetNewSkill_ByEquipItem_Raw(int32 Character, int32 Action)
{
    FSkillUsableRow* U = SkillData_Usable(Character);
    // Leaving early for a listed skill prevents duplicate entries and makes repeated grants
    // harmless.
    if (!U || SkillGrowth_SkillUsable_FindSameSkill(Character, Action) >= 0)
        return -1;
    const int32 Entry = SkillGrowth_SkillUsable_FindVoidDim(Character);
    if (Entry < 0)
    {
        Battle_Assert(0, "t_unit_skill_usable is short volume! please add dim");
        return -1;
    }
    // The usable-in-battle flag is left as it is.
    U->km_action[Entry] = s_short(Action);
    U->km_menu_disp[Entry] = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_GetNewSkill_ByEquipItem_Raw, 2)

int32 SkillGrowth_GetNewSkill_ByEquipItem(int32 Character, int32 Key)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    if (!P)
    {
        Battle_Assert(0, "Invalid unit! (t_unit_param : index_id = %d)", Character);
        return -1;
    }
    const int32 StyleRow = SkillGetSlabel_t_unit_skill_eq_style(Character);
    const int32 CategoryRow = SkillGetSlabel_t_unit_skill_eq_category(Character);
    // Key -1 must be refused: km_only_eq is -1 on actions not tied to equipment, so the scan below
    // would match all of those.
    if (Key == -1 || StyleRow == -1 || CategoryRow == -1)
        return -1;
    for (int32 Action = 0; Action < SkillData_ActionCount(); ++Action)
    {
        const FSkillActionRow* A = SkillData_Action(Action);
        if (A->km_only_eq != Key || SkillGrowth_EqStyle_CheckNeedStyleLv_Raw(StyleRow, Action) != 1 ||
            SkillGrowth_EqCategory_CheckNeedCategoryLv_Raw(CategoryRow, Action) != 1)
            continue;
        // The restriction is compared with km_btl_pc_id, not with the Character index passed in.
        if (A->km_only_chara == -1 || A->km_only_chara == P->km_btl_pc_id)
            SkillGrowth_GetNewSkill_ByEquipItem_Raw(Character, Action);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_GetNewSkill_ByEquipItem, 2)

namespace
{
// Grants the skills of each piece of New that is not in Old, then takes away
// those of each piece of Old that is not in New.
void _ChangePieces(int32 Character, const int32 (&New)[2], const int32 (&Old)[2])
{
    auto In = [](int32 Key, const int32(&Set)[2]) { return Key == Set[0] || Key == Set[1]; };
    // No test for -1 is needed on this side, since the grant itself refuses that key; the removal
    // loop has to check.
    for (const int32 Key : New)
        if (!In(Key, Old))
            SkillGrowth_GetNewSkill_ByEquipItem(Character, Key);
    for (const int32 Key : Old)
        if (Key != -1 && !In(Key, New))
            SkillGrowth_SkillUsable_SetOffUsableFlag_EqOnlySkill(Character, Key);
}
} // namespace

int32 SkillGrowth_ByChangeEquip(int32 Character, int32 OldMain, int32 OldSub, int32 OldAccessory1,
                                int32 OldAccessory2)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    if (!P)
        return -1;
    // The new pieces are read from the character, so the change must already be stored there and
    // the caller must pass the previous keys.
    const int32 NewWeapons[2] = {SkillData_WeaponKey(Character, 0), SkillData_WeaponKey(Character, 1)};
    const int32 NewAccessories[2] = {P->km_eq_accessory1, P->km_eq_accessory2};
    const int32 OldWeapons[2] = {OldMain, OldSub};
    const int32 OldAccessories[2] = {OldAccessory1, OldAccessory2};
    // Grants first for both kinds, then removals, as the game does.
    auto In = [](int32 Key, const int32(&Set)[2]) { return Key == Set[0] || Key == Set[1]; };
    for (const auto* Pair : {&NewWeapons, &NewAccessories})
    {
        const auto& Old = Pair == &NewWeapons ? OldWeapons : OldAccessories;
        // Pieces are compared as a set within their own kind. Swapping main and sub, from 5 and 7
        // to 7 and 5, grants and removes nothing.
        for (const int32 Key : *Pair)
            if (!In(Key, Old))
                SkillGrowth_GetNewSkill_ByEquipItem(Character, Key);
    }
    for (const auto* Pair : {&OldWeapons, &OldAccessories})
    {
        const auto& New = Pair == &OldWeapons ? NewWeapons : NewAccessories;
        for (const int32 Key : *Pair)
            if (Key != -1 && !In(Key, New))
                SkillGrowth_SkillUsable_SetOffUsableFlag_EqOnlySkill(Character, Key);
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ByChangeEquip, 5)

int32 SkillGrowth_ByChangeDaijiEquip(int32 Character, int32 NewSpecial)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    // Here the character must still hold the old piece, the reverse of SkillGrowth_ByChangeEquip.
    // If the new key were stored first, the two would match and nothing would happen.
    if (!P || NewSpecial == P->km_eq_accessory_special)
        return -1;
    // A single piece is passed twice to fill the pair. The second pass repeats the first, and its
    // grants stop at the skills already listed.
    _ChangePieces(Character, {NewSpecial, NewSpecial},
                  {int32(P->km_eq_accessory_special), int32(P->km_eq_accessory_special)});
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ByChangeDaijiEquip, 2)
