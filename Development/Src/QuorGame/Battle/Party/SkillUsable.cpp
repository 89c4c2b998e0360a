// The usable-skill list of a character: one entry per skill (unique_id), the
// sub categories its actions open, and the equipment-only skills.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"

namespace
{
constexpr const char* FullListMessage =
    "t_unit_skill_usable is full! please fix dim_number in t_unit_skill_usable";

// Compares skills rather than actions: two different actions match when they share a unique id. An
// id without an action row matches nothing, not even itself.
bool _SameId(int32 ListAction, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(ListAction);
    const FSkillActionRow* B = SkillData_Action(Action);
    return A && B && A->km_unique_id == B->km_unique_id;
}
} // namespace

int32 SkillGrowthCommon_InitSkillUsable(int32 Character)
{
    // Clears the skill entries and the sub categories. The km_not_use marks are not touched here.
    if (FSkillUsableRow* U = SkillData_Usable(Character))
    {
        for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
        {
            U->km_action[E] = -1;
            U->km_usable_battle[E] = 0;
            U->km_menu_disp[E] = 0;
        }
        for (s_short& C : U->km_usable_category)
            C = -1;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowthCommon_InitSkillUsable, 1)

int32 SkillGrowth_SkillUsable_FindSameSkill(int32 Character, int32 Action)
{
    // Matches the exact action id and looks through the whole array without stopping at empty
    // entries. That lets SkillGrowth_SkillUsable_FindVoidDim search for -1 with it.
    if (const FSkillUsableRow* U = SkillData_Usable(Character))
        for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
            if (U->km_action[E] == Action)
                return E;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_FindSameSkill, 2)

int32 SkillGrowth_SkillUsable_FindSameIdSkill(int32 Character, int32 Action)
{
    // Matches by unique id, so it also finds an entry holding another action of the same skill.
    // Empty entries are skipped, not taken as the end.
    if (const FSkillUsableRow* U = SkillData_Usable(Character))
        for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
            if (U->km_action[E] != -1 && _SameId(U->km_action[E], Action))
                return E;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_FindSameIdSkill, 2)

int32 SkillGrowthCommon_IsNotUsableSkill(int32 Character, int32 Action)
{
    // Stops at the first empty entry and so relies on a list without gaps, which
    // SkillGrowth_SkillUsable_CloseUpSkill keeps when it removes a skill. A character without a
    // list gets 1, not usable.
    if (const FSkillUsableRow* U = SkillData_Usable(Character))
        for (int32 E = 0; E < SKILL_USABLE_COUNT && U->km_action[E] != -1; ++E)
            if (_SameId(U->km_action[E], Action))
                return 0;
    return 1;
}
BATTLE_FUNCTION(SkillGrowthCommon_IsNotUsableSkill, 2)

int32 SkillGrowth_SkillUsable_FindVoidDim(int32 Character)
{
    // An empty entry holds action -1, so looking for -1 gives the first free one, or -1 when the
    // list is full.
    return SkillGrowth_SkillUsable_FindSameSkill(Character, -1);
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_FindVoidDim, 1)

int32 SkillGrowth_SkillUsable_WriteSkill(int32 Character, int32 Action, int32 Entry, int32 MenuDisp)
{
    FSkillUsableRow* U = SkillData_Usable(Character);
    // The range check also catches the -1 that the search functions return for "not found".
    if (!U || Entry < 0 || Entry >= SKILL_USABLE_COUNT)
        return -1;
    U->km_action[Entry] = s_short(Action);
    U->km_usable_battle[Entry] = 1;
    // Only 0 and 1 are valid. With another code the action and battle flag are already written by
    // now, and the entry keeps its former menu flag.
    if (MenuDisp == 0 || MenuDisp == 1)
        U->km_menu_disp[Entry] = u_char(MenuDisp);
    else
        Battle_Assert(0, "Invalid menu display code!");
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_WriteSkill, 4)

int32 SkillGrowth_SkillUsable_AddSkill_Raw(int32 Character, int32 Action, int32 MenuDisp)
{
    // Takes a free entry without looking for the same skill, unlike SkillGrowthUsable_AddSkill. A
    // caller that needs one entry per skill must check for itself.
    const int32 Entry = SkillGrowth_SkillUsable_FindVoidDim(Character);
    if (Entry < 0)
    {
        Battle_Assert(0, FullListMessage);
        return -1;
    }
    return SkillGrowth_SkillUsable_WriteSkill(Character, Action, Entry, MenuDisp);
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_AddSkill_Raw, 3)

int32 SkillGrowthUsable_AddSkill(int32 Character, int32 Action, int32 MenuDisp)
{
    // Returns before the search so that a character without a list is not reported as having a
    // full one.
    if (!SkillData_Usable(Character))
        return -1;
    // Another action of the same skill is replaced in place. If entry 4 holds action 120 and
    // action 121 has the same unique id, adding 121 overwrites entry 4, which keeps its position
    // and its not_use mark.
    int32 Entry = SkillGrowth_SkillUsable_FindSameIdSkill(Character, Action);
    if (Entry < 0)
        Entry = SkillGrowth_SkillUsable_FindVoidDim(Character);
    // Reached only when the skill is new and no entry is free. A full list still accepts a
    // replacement.
    if (Entry < 0)
    {
        Battle_Assert(0, FullListMessage);
        return -1;
    }
    return SkillGrowth_SkillUsable_WriteSkill(Character, Action, Entry, MenuDisp);
}
BATTLE_FUNCTION(SkillGrowthUsable_AddSkill, 3)

int32 SkillGrowthUsable_FindSameCategory_Raw(int32 Row, int32 Category)
{
    // Categories are filled from the front, so the first -1 ends the search. Asking for category
    // -1 therefore gives -1, never a free slot.
    if (const FSkillUsableRow* U = SkillData_UsableRow(Row))
        for (int32 I = 0; I < SKILL_USABLE_CATEGORY_COUNT && U->km_usable_category[I] != -1; ++I)
            if (U->km_usable_category[I] == Category)
                return I;
    return -1;
}
BATTLE_FUNCTION(SkillGrowthUsable_FindSameCategory_Raw, 2)

int32 SkillGrowthUsable_FindSameCategory(int32 Character, int32 Category)
{
    return SkillGrowthUsable_FindSameCategory_Raw(SkillGetSlabel_t_unit_skill_usable(Character), Category);
}
BATTLE_FUNCTION(SkillGrowthUsable_FindSameCategory, 2)

int32 SkillGrowthUsable_FindVoidCategorySlot_Raw(int32 Row)
{
    // Gives -1 when all slots are taken. SkillGrowthUsable_WriteSkillCategory passes that straight
    // on as an index.
    if (const FSkillUsableRow* U = SkillData_UsableRow(Row))
        for (int32 I = 0; I < SKILL_USABLE_CATEGORY_COUNT; ++I)
            if (U->km_usable_category[I] == -1)
                return I;
    return -1;
}
BATTLE_FUNCTION(SkillGrowthUsable_FindVoidCategorySlot_Raw, 1)

int32 SkillGrowthUsable_FindVoidCategorySlot(int32 Character)
{
    return SkillGrowthUsable_FindVoidCategorySlot_Raw(SkillGetSlabel_t_unit_skill_usable(Character));
}
BATTLE_FUNCTION(SkillGrowthUsable_FindVoidCategorySlot, 1)

int32 SkillGrowthUsable_WriteSkillCategory_Raw(int32 Row, int32 Index, int32 Value)
{
    FSkillUsableRow* U = SkillData_UsableRow(Row);
    // The range check turns the -1 of a full category list into a write that does nothing. No
    // assert is raised, unlike for a full skill list.
    if (U && Index >= 0 && Index < SKILL_USABLE_CATEGORY_COUNT)
        U->km_usable_category[Index] = s_short(Value);
    return -1;
}
BATTLE_FUNCTION(SkillGrowthUsable_WriteSkillCategory_Raw, 3)

int32 SkillGrowthUsable_WriteSkillCategory(int32 Character, int32 Category)
{
    // The row is resolved once, so the search for a free slot and the write work on the same list.
    const int32 Row = SkillGetSlabel_t_unit_skill_usable(Character);
    return SkillGrowthUsable_WriteSkillCategory_Raw(Row, SkillGrowthUsable_FindVoidCategorySlot_Raw(Row),
                                                    Category);
}
BATTLE_FUNCTION(SkillGrowthUsable_WriteSkillCategory, 2)

int32 SkillGrowthUsable_AddSkillCategory(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // -1 must be kept out because it marks a free slot. A category already listed is skipped, so
    // several skills of one sub category take up a single slot.
    if (A && A->km_category_sub != -1 &&
        SkillGrowthUsable_FindSameCategory(Character, A->km_category_sub) < 0)
        SkillGrowthUsable_WriteSkillCategory(Character, A->km_category_sub);
    return -1;
}
BATTLE_FUNCTION(SkillGrowthUsable_AddSkillCategory, 2)

int32 SkillGrowth_SkillUsable_AddSkill(int32 Character, int32 Action, int32 MenuDisp)
{
    SkillGrowthUsable_AddSkill(Character, Action, MenuDisp);
    // Works from the action's own row, not from the entry just written, so it does not depend on
    // which entry the skill got.
    SkillGrowthUsable_AddSkillCategory(Character, Action);
    Party_CallByName("ComponentHelp_SetUseUnit_GetNewSkill", -1, Character, Action);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_AddSkill, 3)

// The whole entry moves up, so the player's exclusion mark (not_use) and the
// battle flag stay with their skill.
int32 SkillGrowth_SkillUsable_CloseUpSkill(int32 Row, int32 Entry)
{
    FSkillUsableRow* U = SkillData_UsableRow(Row);
    if (!U || Entry < 0 || Entry >= SKILL_USABLE_COUNT)
        return -1;
    int32 E = Entry;
    // Each entry takes over the one below it until an empty entry is reached, so the closing -1
    // moves up too. From A, B, C, -1, removing entry 1 copies C to 1 and -1 to 2, then stops at 3.
    for (; E + 1 < SKILL_USABLE_COUNT && U->km_action[E] != -1; ++E)
    {
        U->km_action[E] = U->km_action[E + 1];
        U->km_menu_disp[E] = U->km_menu_disp[E + 1];
        U->km_usable_battle[E] = U->km_usable_battle[E + 1];
        U->km_not_use[E] = U->km_not_use[E + 1];
    }
    const int32 Last = SKILL_USABLE_COUNT - 1;
    // Reached when the list is used up to its end or the last entry itself is removed. Nothing
    // follows that could be copied in, so it is cleared here; otherwise the last skill would be
    // listed twice.
    if (E == Last)
    {
        U->km_action[Last] = -1;
        U->km_menu_disp[Last] = 0;
        U->km_usable_battle[Last] = 0;
        U->km_not_use[Last] = 0;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_CloseUpSkill, 2)

int32 SkillGrowth_SkillUsable_SetOnUsableFlag_CharaOnlySkill(int32 Unit, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    FSkillUsableRow* U = SkillData_Usable(SkillData_CharacterOfUnit(Unit));
    // Only actions bound to a character, with km_only_chara other than -1, are switched.
    if (!A || !U || A->km_only_chara == -1)
        return -1;
    // Switches the menu flag of entries already in the list and adds none. The action id must
    // match exactly; another action of the same skill is not enough.
    for (int32 E = 0; E < SKILL_USABLE_COUNT; ++E)
        if (U->km_action[E] == Action && U->km_menu_disp[E] == 0)
            U->km_menu_disp[E] = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_SetOnUsableFlag_CharaOnlySkill, 2)

int32 SkillGrowth_SkillUsable_SetOffUsableFlag_EqOnlySkill(int32 Character, int32 Key)
{
    // Key -1 means no equipment. Without this check it would match the actions whose km_only_eq is
    // -1 and take them off the list.
    if (Key == -1)
        return -1;
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, "Invalid unit! (t_unit_param : index = %d)", Character);
        return -1;
    }
    // The loop index is both the row in the action table and the action id looked for in the list.
    for (int32 A = 0; A < SkillData_ActionCount(); ++A)
        if (SkillData_Action(A)->km_only_eq == Key)
            if (const int32 E = SkillGrowth_SkillUsable_FindSameSkill(Character, A); E >= 0)
                SkillGrowth_SkillUsable_CloseUpSkill(SkillGetSlabel_t_unit_skill_usable(Character), E);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_SkillUsable_SetOffUsableFlag_EqOnlySkill, 2)

int32 SkillUsable_CheckCanUse_WeaponCategory_Raw(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // An unknown action, or one that needs no equipment category, passes.
    if (!A || A->km_need_act_eq_category == -1)
        return 1;
    return Skill_GetEqCategory_from_Action(Action) == Skill_GetEqCategory_MainSlot(Character) ? 1 : 0;
}
BATTLE_FUNCTION(SkillUsable_CheckCanUse_WeaponCategory_Raw, 2)

int32 SkillUsable_CheckCanUse_WeaponCategory(int32 Unit, int32 Action)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    // A unit without a character cannot use the action, whatever the action needs.
    return C < 0 ? 0 : SkillUsable_CheckCanUse_WeaponCategory_Raw(C, Action);
}
BATTLE_FUNCTION(SkillUsable_CheckCanUse_WeaponCategory, 2)

int32 SkillGetWork_Usable_ActionID_Direct(int32 Row, int32 Entry)
{
    // A negative row is turned away before the lookup. -1 comes back for a bad row, a bad entry
    // and an empty entry alike.
    const FSkillUsableRow* U = Row < 0 ? nullptr : SkillData_UsableRow(Row);
    return U && Entry >= 0 && Entry < SKILL_USABLE_COUNT ? U->km_action[Entry] : -1;
}
BATTLE_FUNCTION(SkillGetWork_Usable_ActionID_Direct, 2)

int32 SkillGetWork_Usable_IsUsableBattle_Direct(int32 Row, int32 Entry)
{
    // Bad rows and entries read as 0, so a caller may loop over entries without checking the row
    // first.
    const FSkillUsableRow* U = SkillData_UsableRow(Row);
    return U && Entry >= 0 && Entry < SKILL_USABLE_COUNT ? U->km_usable_battle[Entry] : 0;
}
BATTLE_FUNCTION(SkillGetWork_Usable_IsUsableBattle_Direct, 2)

int32 SkillGetWork_Usable_IsNotUse_Direct(int32 Row, int32 Entry)
{
    const FSkillUsableRow* U = SkillData_UsableRow(Row);
    return U && Entry >= 0 && Entry < SKILL_USABLE_COUNT ? U->km_not_use[Entry] : 0;
}
BATTLE_FUNCTION(SkillGetWork_Usable_IsNotUse_Direct, 2)
