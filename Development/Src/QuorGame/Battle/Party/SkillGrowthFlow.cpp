// When skills grow: the battle reset, the ready, action and survival growth of
// styles and categories, learning on a category level change, the after-battle
// growth and the reserve members' share.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 GrowthTrace = 10;
constexpr int32 GrowthTraceMask = 0x40000;
// Compared with the equipment category of the sub slot. It decides whether the sub slot's
// experience also counts for the main weapon.
constexpr int32 ShieldCategory = 6;
constexpr int32 DebugRateRow = 1;

// The number printed with this message is the character index, the row of t_unit_param, and not a
// battle unit.
const char* const InvalidUnit = "Invalid unit! (t_unit_param : index_id = %d)";
const char* const InvalidAddExp = "Invalid Add Exp (%d)";

const FUnitBattleRow* _Unit(int32 Unit)
{
    return BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

bool _RowInside(int32 Sheet, int32 Row)
{
    // The table lookups return -1 for a character without a row, so this one test covers both a
    // missing row and an index past the end.
    return Row >= 0 && Row < PartyData_RowCount(Sheet);
}

// The level correction and h1 of one growth moment, with the action whose
// base experiences count and whether the debug rates apply.
struct FMoment
{
    // A factor in ten-thousandths: 10000 leaves the base as it is and 15000 makes 120 into 180.
    int32 H1;
    int32 H2;
    // Selects the base experience, and in _Category also names the category that receives the
    // amount. Survival growth sets it to 0, and its category code picks the receivers by use flag
    // instead.
    int32 Action;
    bool bRated;
};
FMoment _ActionMoment(int32 Unit, int32 Action)
{
    // Ready and action growth differ only in where H2 comes from. The aggregate inits in these
    // three builders depend on the field order H1, H2, Action, bRated.
    return {10000, SkillGrowthCommon_GetAllTargetLvdifHosei(Unit), Action, true};
}
FMoment _ReadyMoment(int32 Unit, int32 Target, int32 Action)
{
    return {10000, SkillGetData_GetLvDifHosei(Unit, Target), Action, true};
}
FMoment _AliveMoment(int32 Unit, int32 Level)
{
    // Survival has no acting skill, so the base experiences are those of action 0. The battle rank
    // takes the place of h1, and bRated is false, which keeps the debug rates out.
    return {SkillGetData_GetBtlRankHosei(), SkillGrowthCommon_GetLvDifHosei_BtlAlive(Unit, Level), 0, false};
}

int32 _Base(const FMoment& M, int32 Kind)
{
    return SkillGrowthCommon_GetReadyBaseExp(M.Action, Kind);
}
int32 _Rated(const FMoment& M, int32 Amount, int32 Mode)
{
    return M.bRated ? SkillGrowth_ApplyDebugRate(Amount, Mode) : Amount;
}

// ---- Style ----

int32 _EqStyleExp(int32 Unit, const FMoment& M)
{
    // A base of 0 ends the work before the weapons are looked at.
    const int32 Base = _Base(M, GROWTH_EQSTYLE);
    return Base == 0 ? 0 : SkillGrowth_EqStyle_GetExp_AllWeapon(Unit, M.H1, M.H2, Base);
}
void _EqStyle(int32 Unit, const FMoment& M)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    // The quiet row test comes first because SkillGrowth_EqStyle_Raw raises an assertion for a
    // missing row. Units without a character or a style row are simply passed over here.
    if (C < 0 || !_RowInside(PLANDTID_t_unit_skill_eqstyle, SkillGetSlabel_t_unit_skill_eq_style(C)))
        return;
    const int32 Amount = _Rated(M, _EqStyleExp(Unit, M), 1);
    // The whole amount goes to the style the unit has at this moment, not to a style named by the
    // action.
    if (Amount > 0)
        SkillGrowth_EqStyle_Raw(C, _Unit(Unit)->km_eq_style, Amount);
}

// ---- Equipment categories ----

void _EqCategory(int32 Unit, const FMoment& M, bool bPrint)
{
    const int32 Base = _Base(M, GROWTH_EQCATEGORY);
    const int32 C = SkillData_CharacterOfUnit(Unit);
    // All four pieces are computed from the same base, so a base of 0 would leave nothing to add
    // to either side.
    if (Base == 0 || C < 0 ||
        !_RowInside(PLANDTID_t_unit_skill_eqcategory, SkillGetSlabel_t_unit_skill_eq_category(C)))
        return;
    const FUnitParamRow* P = PartyData_Character(C);
    const int32 Keys[4] = {SkillData_WeaponKey(C, 0), SkillData_WeaponKey(C, 1), P->km_eq_accessory1,
                           P->km_eq_accessory2};
    // Slots that are skipped below keep a 0 and so add nothing to the sums. The main slot is asked
    // even when its key is -1, so a character without a main weapon can still earn experience.
    int32 Piece[4] = {};
    for (int32 Slot = 0; Slot < 4; ++Slot)
        if (Slot == 0 || Keys[Slot] != -1)
            Piece[Slot] = SkillGrowth_EqCategory_GetExp_OneWeapon(Unit, Keys[Slot], M.H1, M.H2, Base, Slot);
    int32 Main = Piece[0];
    int32 Sub = Piece[1];
    const int32 SubCategory = Skill_GetEqCategory_SubSlot(C);
    // A shield's experience counts twice: it is added to the main weapon's category and also stays
    // in Sub for the shield category.
    if (Sub > 0 && SubCategory == ShieldCategory)
        Main = appWrapAdd(Main, Sub);
    // Accessory experience goes to the main side, and to the sub side as well if that holds
    // something other than a shield. With pieces 10, 4, 2 and 0, a shield gives main 10 + 4 + 2 =
    // 16 and sub 4, while a second weapon gives main 12 and sub 6.
    for (int32 Slot = 2; Slot < 4; ++Slot)
        if (Piece[Slot] > 0)
        {
            Main = appWrapAdd(Main, Piece[Slot]);
            if (SubCategory != -1 && SubCategory != ShieldCategory)
                Sub = appWrapAdd(Sub, Piece[Slot]);
        }
    // The rate is applied to the finished sums, after the shield and accessories have been added.
    // Applying it to the pieces as well would multiply them twice.
    Main = _Rated(M, Main, 2);
    Sub = _Rated(M, Sub, 2);
    const int32 Sides[2][2] = {{Main, Skill_GetEqCategory_MainSlot(C)}, {Sub, SubCategory}};
    for (int32 Side = 0; Side < 2; ++Side)
    {
        // The trace stands before the test for a positive amount, so survival growth also reports
        // sides that earned nothing.
        if (bPrint)
            Battle_Trace(GrowthTrace, GrowthTraceMask,
                         Side == 0 ? "get_exp_main = %d\n" : "get_exp_sub = %d\n", Sides[Side][0]);
        if (Sides[Side][0] <= 0)
            continue;
        const int32 Category = Sides[Side][1];
        // Main and sub are added one after the other, each with its own level check. A sub
        // category of -1 does no harm to this call, since the adder turns down categories out of
        // range with -1.
        if (SkillGrowth_EqCategory_Raw(C, Category, Sides[Side][0]) == 1)
        {
            // The level is read after the adder has run, so the battle unit receives the new
            // level. Reading it earlier would pass on the old one. The order unit, category, level
            // is that of the called function's arguments.
            const int32 Values[3] = {Unit, Category,
                                     SkillGrowth_EqCategory_GetUnitLvBase_EqCate(
                                         SkillGetSlabel_t_unit_skill_eq_category(C), Category)};
            int32 Ignored = 0;
            BattleFunction_Call("BattleUnit_SetEqCategoryLv", Values, 3, Ignored);
        }
    }
}

// ---- Magic and item categories ----

struct FCategoryFamily
{
    int32 Kind;
    // The debug rate mode, 1 to 8. Styles use 1 and equipment categories 2, so the two families
    // below go on with 3 and 4.
    int32 Mode;
    int32 Sheet;
    // Gives the character's row in Sheet, and the two have to belong to the same table because the
    // result is checked against Sheet's row count.
    int32 (*Link)(int32 Character);
    int32 (*Raw)(int32 Character, int32 Category, int32 Amount);
    // Tells whether the category was used in this battle. Only survival growth asks for it, and
    // the battle reset clears it.
    int32 (*UseFlag)(int32 Character, int32 Category);
    int32 (*IsCategory)(int32 Category);
    int32 (*AllWeapon)(int32 Unit, int32 H1, int32 H2, int32 Base);
};
// The initializers follow the field order of FCategoryFamily. Several members share a function
// type, so swapped entries of the same type would still compile.
const FCategoryFamily MgcFamily{GROWTH_MGCCATEGORY,
                                3,
                                PLANDTID_t_unit_skill_mgc_category,
                                &SkillGetSlabel_t_unit_skill_mgc_category,
                                &SkillGrowth_MgcCategory_Raw,
                                &SkillGrowth_MgcCategory_GetUseFlag,
                                &SkillGetData_GetIsMgcCateFlag_Raw,
                                &SkillGrowth_MgcCategory_GetExp_AllWeapon};
const FCategoryFamily ItemFamily{GROWTH_ITEMCATEGORY,
                                 4,
                                 PLANDTID_t_unit_skill_item_category,
                                 &SkillGetSlabel_t_unit_skill_item_category,
                                 &SkillGrowth_ItemCategory_Raw,
                                 &SkillGrowth_ItemCategory_GetUseFlag,
                                 &SkillGetData_GetIsItemCateFlag_Raw,
                                 &SkillGrowth_ItemCategory_GetExp_AllWeapon};

int32 _CategoryExp(const FCategoryFamily& F, int32 Unit, const FMoment& M)
{
    // M.H1 is not used here: magic and item categories get 10000 even for survival growth, where
    // M.H1 holds the battle rank correction. Only the level correction H2 varies with the moment.
    const int32 Base = _Base(M, F.Kind);
    return Base == 0 ? 0 : F.AllWeapon(Unit, 10000, M.H2, Base);
}
void _Category(const FCategoryFamily& F, int32 Unit, const FMoment& M)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0 || !_RowInside(F.Sheet, F.Link(C)))
        return;
    const int32 Amount = _Rated(M, _CategoryExp(F, Unit, M), F.Mode);
    // Both families run for every action. The Raw adder returns -1 for a category that is not its
    // own, so an item action adds nothing to the magic table and a magic action nothing to the
    // item table.
    if (Amount > 0)
        F.Raw(C, SkillGetData_GetNeedActCategory(M.Action), Amount);
}
// Survival: one amount for every category used in the battle.
void _CategoryAlive(const FCategoryFamily& F, int32 Unit, const FMoment& M)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0 || !_RowInside(F.Sheet, F.Link(C)))
        return;
    const int32 Amount = _CategoryExp(F, Unit, M);
    if (Amount <= 0)
        return;
    // The amount is not divided: with 8 earned and three categories used, each of the three gets
    // 8. The IsCategory test comes first so that UseFlag is asked only about categories of this
    // family.
    for (int32 Category = 0; Category < SkillData_CategoryCount(); ++Category)
        if (F.IsCategory(Category) == 1 && F.UseFlag(C, Category) == 1)
            F.Raw(C, Category, Amount);
}

// The checks shared by the style and category adders; false ends the add.
bool _AddChecks(int32 Character, int32 Amount)
{
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, InvalidUnit, Character);
        return false;
    }
    // Zero passes this test and is added like any other amount. Only negative amounts are reported
    // and refused.
    if (Amount < 0)
    {
        Battle_Assert(0, InvalidAddExp, Amount);
        return false;
    }
    return true;
}
// The reporting counterpart of _RowInside, for the adders: they can be called directly with any
// character, whereas the moment functions have already filtered out missing rows in silence.
bool _RowCheck(int32 Sheet, int32 Row, const char* Message)
{
    if (_RowInside(Sheet, Row))
        return true;
    Battle_Assert(0, Message, Row);
    return false;
}
} // namespace

int32 SkillGrowth_ApplyDebugRate(int32 Amount, int32 Mode)
{
    const auto* D =
        BattleRecord_FindRow<const FQuorPlanDatat_debug_workSt>(PLANDTID_t_debug_work, DebugRateRow);
    if (!D || Mode < 1 || Mode > 8)
        return Amount;
    // Modes count from 1 and the array from 0. A rate of 3 turns 50 into 150, while a rate of 1, 0
    // or less leaves 50 untouched, so an unset rate cannot wipe out the growth.
    const int32 Rate = D->km_growth_exp_rate[Mode - 1];
    return Rate >= 2 ? appWrapMul(Amount, Rate) : Amount;
}

int32 SkillGrowth_GetDebugRate(int32 Mode)
{
    const auto* D =
        BattleRecord_FindRow<const FQuorPlanDatat_debug_workSt>(PLANDTID_t_debug_work, DebugRateRow);
    return D && Mode >= 1 && Mode <= 8 ? D->km_growth_exp_rate[Mode - 1] : 0;
}

// ---- Adders ----

int32 SkillGrowth_EqStyle_Raw(int32 Character, int32 Style, int32 Amount)
{
    // A bad character is reported before the style is checked, while a style outside its sheet
    // only returns.
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, InvalidUnit, Character);
        return -1;
    }
    if (!_RowInside(PLANDTID_equipment_eqstyle, Style))
        return -1;
    if (!_AddChecks(Character, Amount))
        return -1;
    const int32 Row = SkillGetSlabel_t_unit_skill_eq_style(Character);
    if (!_RowCheck(PLANDTID_t_unit_skill_eqstyle, Row,
                   "Invalid Slabel(t_unit_skill_eqstyle : index_id = %d)"))
        return -1;
    // The experience has to be added before the level check, which is what decides whether new
    // arts can be learned. The result is -1 on every path, so callers cannot tell from it whether
    // the level changed.
    SkillGrowth_EqStyle_AddExp2nd(Row, Style, Amount);
    if (SkillGrowth_EqStyle_LevelUpCheck(Row, Style) == 1)
        SkillGrowth_EqStyle_SkillGetCheck(Character, Style);
    return -1;
}
// The second argument of BATTLE_FUNCTION is the number of parameters in each use here. Changing a
// signature means changing that number too.
BATTLE_FUNCTION(SkillGrowth_EqStyle_Raw, 3)

int32 SkillGrowth_EqCategory_Raw(int32 Character, int32 Category, int32 Amount)
{
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, InvalidUnit, Character);
        return -1;
    }
    if (Category < 0 || Category >= SKILL_EQ_CATEGORY_COUNT)
        return -1;
    if (!_AddChecks(Character, Amount))
        return -1;
    const int32 Row = SkillGetSlabel_t_unit_skill_eq_category(Character);
    if (!_RowCheck(PLANDTID_t_unit_skill_eqcategory, Row,
                   "Invalid Slabel(t_unit_skill_eqcategory : index_id = %d)"))
        return -1;
    SkillGrowth_EqCategory_AddExp2nd(Row, Category, Amount);
    // The only adder of the four with a telling result: 1 for a level change, 0 for none and -1
    // for refused input. _EqCategory depends on the 1 to update the battle unit's level.
    if (SkillGrowth_EqCategory_LevelUpCheck(Row, Category) != 1)
        return 0;
    SkillGrowth_EqCategory_SkillGetCheck(Character, Category);
    return 1;
}
BATTLE_FUNCTION(SkillGrowth_EqCategory_Raw, 3)

int32 SkillGrowth_MgcCategory_Raw(int32 Character, int32 Category, int32 Amount)
{
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, InvalidUnit, Character);
        return -1;
    }
    // Also acts as the filter for _Category, which hands over the category of any action. A
    // category of another kind ends here without an assertion, since that is an ordinary case.
    if (SkillGetData_GetIsMgcCateFlag_Raw(Category) != 1 || !_AddChecks(Character, Amount))
        return -1;
    const int32 Row = SkillGetSlabel_t_unit_skill_mgc_category(Character);
    if (!_RowCheck(PLANDTID_t_unit_skill_mgc_category, Row,
                   "Invalid Slabel(t_unit_skill_mgc_category : index_id = %d)"))
        return -1;
    SkillGrowth_MgcCategory_AddExp2nd(Row, Category, Amount);
    // A level change in a magic category teaches nothing by itself. It runs a chance check with
    // odds row 3, where SkillGrowth_Ready uses row 0 for each magic action.
    if (SkillGrowth_MgcCategory_LevelUpCheck(Row, Category) == 1)
        SkillGrowth_MagicChance_GetFlagCheck(Character, 3);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_Raw, 3)

int32 SkillGrowth_ItemCategory_Raw(int32 Character, int32 Category, int32 Amount)
{
    if (!PartyData_Character(Character))
    {
        Battle_Assert(0, InvalidUnit, Character);
        return -1;
    }
    if (SkillGetData_GetIsItemCateFlag_Raw(Category) != 1 || !_AddChecks(Character, Amount))
        return -1;
    const int32 Row = SkillGetSlabel_t_unit_skill_item_category(Character);
    if (!_RowCheck(PLANDTID_t_unit_skill_item_category, Row,
                   "Invalid Slabel(t_unit_skill_item_category : index_id = %d)"))
        return -1;
    SkillGrowth_ItemCategory_AddExp2nd(Row, Category, Amount);
    // Unlike magic, an item category teaches its skills at once on a level change.
    if (SkillGrowth_ItemCategory_LevelUpCheck(Row, Category) == 1)
        SkillGrowth_ItemCategory_SkillGetCheck(Character, Category);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_Raw, 3)

// ---- Growth of one moment ----

#define VDK_GROWTH_MOMENTS(Family, ActionBody, ReadyBody, AliveBody)                                         \
    int32 SkillGrowth_##Family(int32 Unit, int32 Action)                                                     \
    {                                                                                                        \
        const FMoment M = _ActionMoment(Unit, Action);                                                       \
        ActionBody;                                                                                          \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family, 2)                                                                 \
    int32 SkillGrowth_##Family##_Ready(int32 Unit, int32 Target, int32 Action)                               \
    {                                                                                                        \
        const FMoment M = _ReadyMoment(Unit, Target, Action);                                                \
        ReadyBody;                                                                                           \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_Ready, 3)                                                         \
    int32 SkillGrowth_##Family##_BtlAlive(int32 Unit, int32 Level)                                           \
    {                                                                                                        \
        const FMoment M = _AliveMoment(Unit, Level);                                                         \
        AliveBody;                                                                                           \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_BtlAlive, 2)
VDK_GROWTH_MOMENTS(EqStyle, _EqStyle(Unit, M), _EqStyle(Unit, M), _EqStyle(Unit, M))
VDK_GROWTH_MOMENTS(EqCategory, _EqCategory(Unit, M, false), _EqCategory(Unit, M, false),
                   _EqCategory(Unit, M, true))
VDK_GROWTH_MOMENTS(MgcCategory, _Category(MgcFamily, Unit, M), _Category(MgcFamily, Unit, M),
                   _CategoryAlive(MgcFamily, Unit, M))
VDK_GROWTH_MOMENTS(ItemCategory, _Category(ItemFamily, Unit, M), _Category(ItemFamily, Unit, M),
                   _CategoryAlive(ItemFamily, Unit, M))
#undef VDK_GROWTH_MOMENTS

#define VDK_GROWTH_GETTERS(Family, Body)                                                                     \
    int32 SkillGrowth_##Family##_GetExp(int32 Unit, int32 Action)                                            \
    {                                                                                                        \
        const FMoment M = _ActionMoment(Unit, Action);                                                       \
        return Body;                                                                                         \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_GetExp, 2)                                                        \
    int32 SkillGrowth_##Family##_Ready_GetExp(int32 Unit, int32 Target, int32 Action)                        \
    {                                                                                                        \
        const FMoment M = _ReadyMoment(Unit, Target, Action);                                                \
        return Body;                                                                                         \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_Ready_GetExp, 3)                                                  \
    int32 SkillGrowth_##Family##_BtlAlive_GetExp(int32 Unit, int32 Level)                                    \
    {                                                                                                        \
        const FMoment M = _AliveMoment(Unit, Level);                                                         \
        return Body;                                                                                         \
    }                                                                                                        \
    BATTLE_FUNCTION(SkillGrowth_##Family##_BtlAlive_GetExp, 2)
VDK_GROWTH_GETTERS(EqStyle, _EqStyleExp(Unit, M))
VDK_GROWTH_GETTERS(MgcCategory, _CategoryExp(MgcFamily, Unit, M))
VDK_GROWTH_GETTERS(ItemCategory, _CategoryExp(ItemFamily, Unit, M))
#undef VDK_GROWTH_GETTERS

// ---- Learning checks ----

int32 SkillGrowthCommon_CheckCharaOnly_Raw(int32 PcId, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // An action without a restriction is open to everyone. With km_only_chara at 2, only a PcId of
    // 2 gives 1, and an unknown action gives 0.
    return A && (A->km_only_chara == -1 || A->km_only_chara == PcId) ? 1 : 0;
}
BATTLE_FUNCTION(SkillGrowthCommon_CheckCharaOnly_Raw, 2)

int32 SkillGrowthCommon_CheckCharaOnly(int32 Character, int32 Action)
{
    // The restriction is compared with the character's km_btl_pc_id, not with the character index,
    // so the id has to be read from the row first.
    const FUnitParamRow* P = PartyData_Character(Character);
    return P ? SkillGrowthCommon_CheckCharaOnly_Raw(P->km_btl_pc_id, Action) : 0;
}
BATTLE_FUNCTION(SkillGrowthCommon_CheckCharaOnly, 2)

int32 SkillGrowthCommon_CheckEqOnly(int32 Character, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    const FUnitParamRow* P = PartyData_Character(Character);
    if (!A || !P)
        return 0;
    if (A->km_only_eq == -1)
        return 1;
    // The item counts from any of five places: both weapons, both accessories and the special
    // accessory. The int32 casts give the braced list a single element type, which the range-based
    // loop needs.
    for (const int32 Key :
         {SkillData_WeaponKey(Character, 0), SkillData_WeaponKey(Character, 1), int32(P->km_eq_accessory1),
          int32(P->km_eq_accessory2), int32(P->km_eq_accessory_special)})
        if (Key != -1 && Key == A->km_only_eq)
            return 1;
    return 0;
}
BATTLE_FUNCTION(SkillGrowthCommon_CheckEqOnly, 2)

int32 SkillGrowth_EqStyle_CheckCanGetArts_CheckAlreadyGet(int32 Character, int32 Action)
{
    // Despite the name, 1 means that the skill has not been got yet. Both places are searched, the
    // usable list and the stored new skills, because a skill found in either must not be learned
    // again.
    return SkillGrowth_SkillUsable_FindSameIdSkill(Character, Action) < 0 &&
                   SkillGrowthCommon_CheckIsStored_SameIdNewGetSkill(Character, Action) == 0
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_CheckCanGetArts_CheckAlreadyGet, 2)

int32 SkillGrowth_EqStyle_CheckNeedStyleLv_Raw(int32 Row, int32 Action)
{
    const int32 Style = SkillGetData_GetEqStyle(Action);
    // An action without a style sets no style requirement, so it passes whatever the row holds.
    if (Style < 0)
        return 1;
    return SkillGrowth_EqStyle_GetUnitLvBase_EqStyle(Row, Style) >=
                   SkillData_Action(Action)->km_need_act_category_lv
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_CheckNeedStyleLv_Raw, 2)

int32 SkillGrowth_EqCategory_GetNeedWeaponCategory(int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    // Returns -1 when the action requires no weapon category, even if one could be derived from
    // the action. The scan for a category level change relies on this to match only actions with a
    // real requirement.
    return A && A->km_need_act_eq_category != -1 ? Skill_GetEqCategory_from_Action(Action) : -1;
}
BATTLE_FUNCTION(SkillGrowth_EqCategory_GetNeedWeaponCategory, 1)

int32 SkillGrowth_EqCategory_CheckNeedCategoryLv_Raw(int32 Row, int32 Action)
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return 0;
    // No requirement counts as met, but an unknown action above counts as failed. The level must
    // be at least the required one, so with a need of 3 a level of 3 passes and 2 does not.
    if (A->km_need_act_eq_category == -1)
        return 1;
    return SkillGrowth_EqCategory_GetUnitLvBase_EqCate(
               Row, SkillGrowth_EqCategory_GetNeedWeaponCategory(Action)) >= A->km_need_eq_category_lv
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_EqCategory_CheckNeedCategoryLv_Raw, 2)

namespace
{
// Shared by magic and items, with the family's own category test and level lookup passed in. The
// level lookup is reached only with a category that belongs to the family.
int32 _CategoryNeed(int32 Row, int32 Action, int32 (*IsCategory)(int32), int32 (*LvBase)(int32, int32))
{
    const FSkillActionRow* A = SkillData_Action(Action);
    if (!A)
        return 0;
    if (A->km_need_act_category == -1)
        return 1;
    // A requirement from the other family fails instead of being ignored, so an action that needs
    // an item category never passes the magic check.
    if (IsCategory(A->km_need_act_category) != 1)
        return 0;
    return LvBase(Row, A->km_need_act_category) >= A->km_need_act_category_lv ? 1 : 0;
}
} // namespace

int32 SkillGrowth_MgcCategory_CheckNeedCategoryLv_Raw(int32 Row, int32 Action)
{
    return _CategoryNeed(Row, Action, &SkillGetData_GetIsMgcCateFlag_Raw,
                         &SkillGrowth_MgcCategory_GetUnitLvBase_ActCate);
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_CheckNeedCategoryLv_Raw, 2)

int32 SkillGrowth_ItemCategory_CheckNeedCategoryLv_Raw(int32 Row, int32 Action)
{
    return _CategoryNeed(Row, Action, &SkillGetData_GetIsItemCateFlag_Raw,
                         &SkillGrowth_ItemCategory_GetUnitLvBase_ActCate);
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_CheckNeedCategoryLv_Raw, 2)

#define VDK_NEED_CHECK(Name, Link)                                                                           \
    int32 Name(int32 Character, int32 Action)                                                                \
    {                                                                                                        \
        const int32 Row = Link(Character);                                                                   \
        return Row == -1 ? 0 : Name##_Raw(Row, Action);                                                      \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
VDK_NEED_CHECK(SkillGrowth_EqStyle_CheckNeedStyleLv, SkillGetSlabel_t_unit_skill_eq_style)
VDK_NEED_CHECK(SkillGrowth_EqCategory_CheckNeedCategoryLv, SkillGetSlabel_t_unit_skill_eq_category)
VDK_NEED_CHECK(SkillGrowth_MgcCategory_CheckNeedCategoryLv, SkillGetSlabel_t_unit_skill_mgc_category)
VDK_NEED_CHECK(SkillGrowth_ItemCategory_CheckNeedCategoryLv, SkillGetSlabel_t_unit_skill_item_category)
#undef VDK_NEED_CHECK

namespace
{
bool _CanGetCommon(int32 Character, int32 Action)
{
    // The conditions that arts, magic and items have in common. The && chain stops at the first
    // failure, so a skill already known costs no further lookups.
    return SkillGrowth_EqStyle_CheckCanGetArts_CheckAlreadyGet(Character, Action) == 1 &&
           SkillGrowthCommon_CheckCharaOnly(Character, Action) == 1 &&
           SkillGrowthCommon_CheckEqOnly(Character, Action) == 1;
}
} // namespace

int32 SkillGrowth_EqStyle_CheckCanGetArts(int32 Character, int32 Action)
{
    // Arts need both the style level and the weapon category level, and both scans use this test.
    // If an art needs style level 5 and category level 3 and the style gets there first, the style
    // scan turns it down and the later category scan teaches it.
    return _CanGetCommon(Character, Action) && SkillGrowth_EqStyle_CheckNeedStyleLv(Character, Action) == 1 &&
                   SkillGrowth_EqCategory_CheckNeedCategoryLv(Character, Action) == 1
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_CheckCanGetArts, 2)

int32 SkillGrowth_MgcCategory_CheckCanGetMagic(int32 Character, int32 Action)
{
    // Magic is held to its act category alone. Neither the style level nor the weapon category
    // level is asked for, as they are for arts.
    return _CanGetCommon(Character, Action) &&
                   SkillGrowth_MgcCategory_CheckNeedCategoryLv(Character, Action) == 1
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_CheckCanGetMagic, 2)

int32 SkillGrowth_ItemCategory_CheckCanGetItem(int32 Character, int32 Action)
{
    return _CanGetCommon(Character, Action) &&
                   SkillGrowth_ItemCategory_CheckNeedCategoryLv(Character, Action) == 1
               ? 1
               : 0;
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_CheckCanGetItem, 2)

namespace
{
// Learning on a level change: every growing first-level action that Matches
// the index and passes the test.
template <class FMatch> void _SkillGetCheck(int32 Character, FMatch Matches, int32 (*CanGet)(int32, int32))
{
    for (int32 Action = 0; Action < SkillData_ActionCount(); ++Action)
    {
        const FSkillActionRow* A = SkillData_Action(Action);
        // Only first-level actions that may grow are candidates. The cheap field tests and the
        // match come before CanGet, which does several lookups. CanGet runs anew for each action,
        // so it sees what earlier rounds of the loop have taught.
        if (A->km_no_growth == 0 && A->km_skill_lv <= 1 && Matches(Action) && CanGet(Character, Action) == 1)
            SkillGrowth_GetNewSkill(Character, Action);
    }
}
} // namespace

int32 SkillGrowth_EqStyle_SkillGetCheck(int32 Character, int32 Style)
{
    _SkillGetCheck(
        Character, [Style](int32 A) { return SkillGetData_GetEqStyle(A) == Style; },
        &SkillGrowth_EqStyle_CheckCanGetArts);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_SkillGetCheck, 2)

int32 SkillGrowth_EqCategory_SkillGetCheck(int32 Character, int32 Category)
{
    _SkillGetCheck(
        Character,
        [Category](int32 A) { return SkillGrowth_EqCategory_GetNeedWeaponCategory(A) == Category; },
        &SkillGrowth_EqStyle_CheckCanGetArts);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_EqCategory_SkillGetCheck, 2)

int32 SkillGrowth_ItemCategory_SkillGetCheck(int32 Character, int32 Category)
{
    _SkillGetCheck(
        Character, [Category](int32 A) { return SkillGetData_GetNeedActCategory(A) == Category; },
        &SkillGrowth_ItemCategory_CheckCanGetItem);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_SkillGetCheck, 2)

int32 SkillGrowth_EqStyle_CheckUseBreed(int32 Character, int32 Style)
{
    // Follows character, battle id and character id through three tables. Each step keeps a null
    // from the step before, so one test at the end covers a break anywhere in the chain.
    const FUnitParamRow* P = PartyData_Character(Character);
    const auto* Pc = P ? BattleRecord_FindRow<const FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc,
                                                                                   P->km_btl_pc_id)
                       : nullptr;
    const auto* Chara = Pc ? BattleRecord_FindRow<const FQuorPlanDataunit_charactersSt>(
                                 PLANDTID_unit_characters, Pc->km_chara_id)
                           : nullptr;
    if (!Chara)
        return 0;
    const int32 Breed = Chara->km_breed;
    // Breeds 0 to 2 may use styles 0 to 3 and breed 3 may use styles 4 to 6. For example, style 4
    // gives 0 for breed 1 and 1 for breed 3, and any other breed gets 0 for every style.
    if (Breed >= 0 && Breed <= 2)
        return Style >= 0 && Style <= 3 ? 1 : 0;
    if (Breed == 3)
        return Style >= 4 && Style <= 6 ? 1 : 0;
    return 0;
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_CheckUseBreed, 2)

// ---- Battle reset ----

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitEqStyle(int32 Character)
{
    // The reset functions clear the experience gained in battle and leave a character without a
    // row in the table alone.
    const int32 Row = SkillGetSlabel_t_unit_skill_eq_style(Character);
    if (Row != -1)
        for (int32 S = 0; S < SKILL_STYLE_COUNT; ++S)
            SkillGrowth_EqStyle_SetUnitExp2nd_EqStyle(Row, S, 0);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitEqStyle, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitEqCategory(int32 Character)
{
    // The loop covers all skill categories, and only those with a weapon type have a value in this
    // table to clear.
    const int32 Row = SkillGetSlabel_t_unit_skill_eq_category(Character);
    if (Row != -1)
        for (int32 C = 0; C < SkillData_CategoryCount(); ++C)
            if (SkillData_Category(C)->km_weapon_type != -1)
                SkillGrowth_EqCategory_SetUnitExp2nd_ActCate(Row, C, 0);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitEqCategory, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitMgcCategory(int32 Character)
{
    // The use flag has to be cleared together with the experience. Survival growth pays every
    // flagged category, so a flag left over from the last battle would earn experience for magic
    // not used in this one.
    const int32 Row = SkillGetSlabel_t_unit_skill_mgc_category(Character);
    if (Row != -1)
        for (int32 C = 0; C < SkillData_CategoryCount(); ++C)
            if (SkillGetData_GetIsMgcCateFlag_Raw(C) == 1)
            {
                SkillGrowth_MgcCategory_SetUnitExp2nd_ActCate(Row, C, 0);
                SkillGrowth_MgcCategory_SetUseFlag_ActCate(Row, C, 0);
            }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitMgcCategory, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitItemCategory(int32 Character)
{
    const int32 Row = SkillGetSlabel_t_unit_skill_item_category(Character);
    if (Row != -1)
        for (int32 C = 0; C < SkillData_CategoryCount(); ++C)
            if (SkillGetData_GetIsItemCateFlag_Raw(C) == 1)
            {
                SkillGrowth_ItemCategory_SetUnitExp2nd_ActCate(Row, C, 0);
                SkillGrowth_ItemCategory_SetUseFlag_ActCate(Row, C, 0);
            }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitItemCategory, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitArtsSkill(int32 Character)
{
    // Arts are stored in one row per style, and a missing row skips that style only. The highest
    // skill number is itself valid, hence the <= in the inner loop. Each number holds two values,
    // the skill experience and the direction experience.
    for (int32 Style = 0; Style < SKILL_STYLE_COUNT; ++Style)
        if (const int32 Row = SkillGetSlabelRaw_t_unit_skill_arts(Character, Style); Row != -1)
            for (int32 N = 0; N <= SkillGetData_GetMaxSkillNumber_Arts(); ++N)
            {
                SkillGrowth_ArtsSkill_SetUnitExp2nd(Row, N, 0);
                SkillGrowth_ArtsSkill_SetUnitDirExp2nd(Row, N, 0);
            }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitArtsSkill, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicSkill(int32 Character)
{
    for (int32 C = SKILL_MGC_FIRST; C <= SKILL_MGC_LAST; ++C)
        if (const int32 Row = SkillGetSlabel_t_unit_skill_magic(Character, C); Row != -1)
            for (int32 N = 0; N <= SkillGetData_GetMaxSkillNumber_Mgc(); ++N)
                SkillGrowth_MagicSkill_SetUnitExp2nd(Row, N, 0);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicSkill, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitItemSkill(int32 Character)
{
    for (int32 C = SKILL_ITEM_FIRST; C <= SKILL_ITEM_LAST; ++C)
        if (const int32 Row = SkillGetSlabel_t_unit_skill_item(Character, C); Row != -1)
            for (int32 N = 0; N <= SkillGetData_GetMaxSkillNumber_Item(); ++N)
                SkillGrowth_ItemSkill_SetUnitExp2nd(Row, N, 0);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitItemSkill, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicChanceFlag(int32 Character)
{
    // The forced flag is cleared along with km_chance_on, because
    // SkillGrowth_AfterBattle_MagicChanceFlag would otherwise turn a forced chance from an earlier
    // battle into a new one.
    if (FMagicChanceFlagRow* F = SkillData_MagicChanceFlag(Character))
        F->km_chance_on = F->km_chance_force = F->km_chance_me_effect = 0;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicChanceFlag, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicChanceGetSkill(int32 Character)
{
    // Empty entries are marked with -1 and not 0, since 0 is a valid action index.
    if (FMagicChanceListRow* L = SkillData_MagicChanceList(Character))
        for (s_short& A : L->km_get_skill)
            A = -1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicChanceGetSkill, 1)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_Findvoidslot_t_unit_skill_battle_new_skill()
{
    // A row is free while its owner is -1, and the first free one is taken. The row is not
    // reserved here: that happens only when the caller writes km_owner.
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_unit_battle_new_skill); ++R)
        if (SkillData_NewSkillRow(R)->km_owner == -1)
            return R;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_Findvoidslot_t_unit_skill_battle_new_skill, 0)

int32 SkillGrowth_InitUnitSkill_BeforeBattle_SetBattleNewSkill(int32 Character)
{
    FUnitParamRow* P = PartyData_Character(Character);
    if (!P)
        return -1;
    const int32 Row = SkillGrowth_InitUnitSkill_BeforeBattle_Findvoidslot_t_unit_skill_battle_new_skill();
    if (Row == -1)
    {
        Battle_Assert(0, "can't find void slot!");
        // With no free row the link is set to -1, so the character does not keep pointing at a row
        // from an earlier battle that may now belong to someone else.
        P->km_new_skill = -1;
        return -1;
    }
    // Owner and link are set as a pair, one pointing at the character and the other back at the
    // row. Writing the owner also takes the row out of the search for the next unit.
    SkillData_NewSkillRow(Row)->km_owner = s_short(Character);
    P->km_new_skill = decltype(P->km_new_skill)(Row);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_InitUnitSkill_BeforeBattle_SetBattleNewSkill, 1)

int32 Script_SkillGrowth_InitUnitSkill_BeforeBattle_OneUnit(int32 Unit)
{
    // Everything below works on the character, and the unit number matters again only for the
    // new-skill row at the end.
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0)
        return -1;
    SkillGrowth_InitUnitSkill_BeforeBattle_InitEqStyle(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitEqCategory(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitMgcCategory(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitItemCategory(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitArtsSkill(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicSkill(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitItemSkill(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicChanceFlag(C);
    SkillGrowth_InitUnitSkill_BeforeBattle_InitMagicChanceGetSkill(C);
    // Units 35-39 keep no new-skill work.
    if (Unit < 35)
        SkillGrowth_InitUnitSkill_BeforeBattle_SetBattleNewSkill(C);
    return -1;
}
BATTLE_FUNCTION(Script_SkillGrowth_InitUnitSkill_BeforeBattle_OneUnit, 1)

int32 Script_SkillGrowth_InitUnitSkill_BeforeBattle_AllUnit()
{
    int32 Ignored = 0;
    BattleFunction_Call("UnitGrowth_InitBeforeBattle_InitBattleGrowthLog", nullptr, 0, Ignored);
    // Has to come before the loop, in which the units claim their new-skill rows by looking for an
    // owner of -1. With all rows free and characters in units 0, 1 and 3, those three get rows 0,
    // 1 and 2.
    SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill();
    for (int32 Unit = 0; Unit < PartyData_RowCount(PLANDTID_t_unit_battle); ++Unit)
        Script_SkillGrowth_InitUnitSkill_BeforeBattle_OneUnit(Unit);
    return -1;
}
BATTLE_FUNCTION(Script_SkillGrowth_InitUnitSkill_BeforeBattle_AllUnit, 0)

// ---- The four moments ----

int32 SkillGrowth_Ready(int32 Unit, int32 Target, int32 Action)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    const FSkillActionRow* A = SkillData_Action(Action);
    // The null test on A stands before the read of km_no_growth, and the || chain keeps it
    // effective. These conditions stop all growth of the action, not just that of the individual
    // skill.
    if (C < 0 || !A || SkillGrowth_ActionIsNewSkill_ForCalc(Unit, Action) == 1 || A->km_no_growth != 0 ||
        UnitGrowthCommon_CheckNoGrowthBattleUnit(Unit) == 1)
        return -1;
    SkillGrowth_EqStyle_Ready(Unit, Target, Action);
    SkillGrowth_EqCategory_Ready(Unit, Target, Action);
    SkillGrowth_MgcCategory_Ready(Unit, Target, Action);
    SkillGrowth_ItemCategory_Ready(Unit, Target, Action);
    // Skills reserved for one character or one piece of equipment still raise styles and
    // categories, which is why this test stands after those four calls. They gain no skill
    // experience of their own.
    if (A->km_only_chara != -1 || A->km_only_eq != -1)
        return -1;
    switch (SkillGetData_GetSkillType(Action))
    {
        case 0:
            SkillGrowth_ArtsSkill_Ready(Unit, Target, Action);
            break;
        case 1:
            // The chance check belongs to the use of magic as such and runs before the skill's
            // experience is added. Skill type 0 means arts, 1 magic and 2 items, and any other
            // type gets no individual growth.
            SkillGrowth_MagicChance_GetFlagCheck(C, 0);
            SkillGrowth_MagicSkill_Ready(Unit, Target, Action);
            break;
        case 2:
            SkillGrowth_ItemSkill_Ready(Unit, Target, Action);
            break;
        default:
            break;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_Ready, 3)

int32 Script_SkillGrowth(int32 Unit, int32 Action)
{
    // The style and category calls find their own character and pass over units without one. The
    // new-skill and no-growth tests of SkillGrowth_Ready are not made at this level.
    SkillGrowth_EqStyle(Unit, Action);
    SkillGrowth_EqCategory(Unit, Action);
    SkillGrowth_MgcCategory(Unit, Action);
    SkillGrowth_ItemCategory(Unit, Action);
    SkillGrowth_IndividualSkill(Unit, Action);
    return -1;
}
BATTLE_FUNCTION(Script_SkillGrowth, 2)

int32 SkillGrowth_BtlAlive(int32 Unit, int32 Level)
{
    // Surviving raises styles and categories only, with no call for individual skills.
    SkillGrowth_EqStyle_BtlAlive(Unit, Level);
    SkillGrowth_EqCategory_BtlAlive(Unit, Level);
    SkillGrowth_MgcCategory_BtlAlive(Unit, Level);
    SkillGrowth_ItemCategory_BtlAlive(Unit, Level);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_BtlAlive, 2)

int32 SkillGrowth_AfterBattle_MagicChanceFlag(int32 Character)
{
    // A forced chance is turned into an ordinary one. If force is not 1, km_chance_on keeps
    // whatever the battle left there.
    if (FMagicChanceFlagRow* F = SkillData_MagicChanceFlag(Character); F && F->km_chance_force == 1)
        F->km_chance_on = 1;
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_MagicChanceFlag, 1)

int32 SkillGrowth_AfterBattle(int32 Unit, int32 Level)
{
    const int32 C = SkillData_CharacterOfUnit(Unit);
    if (C < 0)
        return -1;
    // Survival growth comes first because it adds to the same battle experience as the actions
    // did, and can itself cause level changes. The after-battle steps then work on the complete
    // amounts.
    SkillGrowth_BtlAlive(Unit, Level);
    SkillGrowth_AfterBattle_EqStyle(C);
    SkillGrowth_AfterBattle_EqCategory(C);
    SkillGrowth_AfterBattle_MgcCategory(C);
    SkillGrowth_AfterBattle_ItemCategory(C);
    SkillGrowth_AfterBattle_ArtsSkill(C);
    SkillGrowth_AfterBattle_MagicSkill(C);
    SkillGrowth_AfterBattle_ItemSkill(C);
    SkillGrowth_AfterBattle_MagicChanceFlag(C);
    // Needs the flag settled by the line above. The result log follows last, when growth and magic
    // chance are both done, and its temporary work is started afresh for each character.
    SkillGrowth_MagicChance(C);
    SkillGrowth_SetResultLog_InitTemp();
    SkillGrowth_SetResultLog_MakeTemp(C);
    SkillGrowth_SetResultLog_MakeResultLog(C);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle, 2)

// ---- The reserve members' share ----

namespace
{
// The category families of the share: which action skill categories count,
// character 0's battle gain of one, and what a reserve member receives.
struct FShareFamily
{
    bool (*Counts)(int32 Category);
    // Both Gain and Give receive the skill category index, also in the style family, where the
    // category stands in for the style it belongs to.
    int32 (*Gain)(int32 Character, int32 Category);
    int32 (*Give)(int32 Character, int32 Category, int32 Amount);
};
bool _HasStyle(int32 C)
{
    return SkillData_Category(C)->km_eq_style != -1;
}
bool _WeaponOnly(int32 C)
{
    // Categories with a style are left to _HasStyle, so none is shared out under both families.
    return SkillData_Category(C)->km_eq_style == -1 && SkillData_Category(C)->km_weapon_type != -1;
}
bool _ShareMagic(int32 C)
{
    // SKILL_KINKI is left out of both the sum and the handing out, because _ShareSum and
    // _ShareGive use the same test.
    return SkillGetData_GetIsMgcCateFlag_Raw(C) == 1 && C != SKILL_KINKI;
}
bool _ShareItem(int32 C)
{
    return SkillGetData_GetIsItemCateFlag_Raw(C) == 1;
}
const FShareFamily ShareStyle{&_HasStyle, &SkillGrowth_EqStyle_GetUnitExp2nd,
                              &PlayerUnit_GetReEmergenceExp_SkillEqStyle};
const FShareFamily ShareEqCategory{&_WeaponOnly, &SkillGrowth_EqCategory_GetUnitExp2nd,
                                   &PlayerUnit_GetReEmergenceExp_SkillEqCategory};
const FShareFamily ShareMgc{&_ShareMagic, &SkillGrowth_MgcCategory_GetUnitExp2nd,
                            &PlayerUnit_GetReEmergenceExp_SkillMgcCategory};
const FShareFamily ShareItem{&_ShareItem, &SkillGrowth_ItemCategory_GetUnitExp2nd,
                             &PlayerUnit_GetReEmergenceExp_SkillItemCategory};

int32 _ShareSum(const FShareFamily& F)
{
    int32 Sum = 0;
    // The gains are always those of character 0, added over all the categories the family counts.
    // The sum wraps on overflow, and the caller then drops it if it comes out negative.
    for (int32 C = 0; C < SkillData_CategoryCount(); ++C)
        if (F.Counts(C))
            Sum = appWrapAdd(Sum, F.Gain(0, C));
    return Sum;
}
void _ShareGive(const FShareFamily& F, int32 Character, int32 Amount)
{
    // Every counted category receives the full Amount, whichever categories character 0 actually
    // trained.
    for (int32 C = 0; C < SkillData_CategoryCount(); ++C)
        if (F.Counts(C))
            F.Give(Character, C, Amount);
}

// Skills of one kind in a character's usable list, up to the first -1.
template <class FVisit> void _EachUsableSkill(int32 Character, int32 Kind, FVisit Visit)
{
    const FSkillUsableRow* U = SkillData_Usable(Character);
    if (!U)
        return;
    // The list ends at the first -1, so entries behind a gap would be neither counted nor given
    // anything. Actions without a skill number are passed over because the experience tables are
    // indexed by it.
    for (int32 E = 0; E < SKILL_USABLE_COUNT && U->km_action[E] != -1; ++E)
        if (SkillGetData_GetSkillType(U->km_action[E]) == Kind &&
            SkillGetData_GetSkillNumber(U->km_action[E]) != -1)
            Visit(int32(U->km_action[E]));
}
void _GiveSkills(int32 Character, int32 Kind, int32 Amount, int32 (*Give)(int32, int32, int32))
{
    // The lambda captures by reference, which is fine because _EachUsableSkill calls it before
    // returning and does not keep it.
    _EachUsableSkill(Character, Kind, [&](int32 Action) { Give(Character, Action, Amount); });
}
} // namespace

int32 SkillGrowth_EqStyle_GrowthReserveMember(int32 Character, int32 Amount)
{
    _ShareGive(ShareStyle, Character, Amount);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_EqStyle_GrowthReserveMember, 2)
int32 SkillGrowth_EqCategory_GrowthReserveMember(int32 Character, int32 Amount)
{
    _ShareGive(ShareEqCategory, Character, Amount);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_EqCategory_GrowthReserveMember, 2)
int32 SkillGrowth_MgcCategory_GrowthReserveMember(int32 Character, int32 Amount)
{
    _ShareGive(ShareMgc, Character, Amount);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MgcCategory_GrowthReserveMember, 2)
int32 SkillGrowth_ItemCategory_GrowthReserveMember(int32 Character, int32 Amount)
{
    _ShareGive(ShareItem, Character, Amount);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemCategory_GrowthReserveMember, 2)

int32 SkillGrowth_ArtsSkill_GrowthReserveMember(int32 Character, int32 Amount)
{
    _GiveSkills(Character, 0, Amount, &PlayerUnit_GetReEmergenceExp_SkillArts);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkill_GrowthReserveMember, 2)

int32 SkillGrowth_ArtsSkillDir_GrowthReserveMember(int32 Character, int32 Amount)
{
    // Kept as the game has it: the direction share is never positive, so a
    // leader's gain toward +2 moves the reserve members toward -2.
    _GiveSkills(Character, 0, Amount > 0 ? -Amount : Amount, &PlayerUnit_GetReEmergenceExp_SkillArtsDir);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ArtsSkillDir_GrowthReserveMember, 2)

int32 SkillGrowth_MagicSkill_GrowthReserveMember(int32 Character, int32 Amount)
{
    _GiveSkills(Character, 1, Amount, &PlayerUnit_GetReEmergenceExp_SkillMagic);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicSkill_GrowthReserveMember, 2)

int32 SkillGrowth_ItemSkill_GrowthReserveMember(int32 Character, int32 Amount)
{
    _GiveSkills(Character, 2, Amount, &PlayerUnit_GetReEmergenceExp_SkillItem);
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_ItemSkill_GrowthReserveMember, 2)

int32 SkillGrowth_AfterBattle_ReserveMember_All()
{
    if (!PartyData_Character(0))
        return -1;
    // All sums are taken before anything is given out, so every reserve member gets a share of the
    // same totals whatever their order in the table.
    const int32 A = _ShareSum(ShareStyle);
    const int32 B = _ShareSum(ShareEqCategory);
    const int32 C = _ShareSum(ShareMgc);
    const int32 D = _ShareSum(ShareItem);
    int32 SA = 0, SD = 0, SM = 0, SI = 0;
    _EachUsableSkill(0, 0,
                     [&](int32 Action)
                     {
                         const int32 Row = SkillGetSlabel_t_unit_skill_arts_From_BtlAction(0, Action);
                         // Row and number together address the skill, and the same pair is used
                         // for the experience and the direction value. SD can be negative, as
                         // directions run both ways.
                         const int32 N = SkillGetData_GetSkillNumber(Action);
                         SA = appWrapAdd(SA, SkillGrowth_ArtsSkill_GetUnitExp2nd(Row, N));
                         SD = appWrapAdd(SD, SkillGrowth_ArtsSkill_GetUnitDirExp2nd(Row, N));
                     });
    _EachUsableSkill(0, 1,
                     [&](int32 Action)
                     {
                         // Skills of SKILL_KINKI stay out of the magic sum, in line with the
                         // category share, which leaves that category out too.
                         if (SkillGetData_GetNeedActCategory(Action) != SKILL_KINKI)
                             SM = appWrapAdd(SM,
                                             SkillGrowth_MagicSkill_GetUnitExp2nd(
                                                 SkillGetSlabel_t_unit_skill_magic_From_BtlAction(0, Action),
                                                 SkillGetData_GetSkillNumber(Action)));
                     });
    _EachUsableSkill(0, 2,
                     [&](int32 Action)
                     {
                         SI = appWrapAdd(SI, SkillGrowth_ItemSkill_GetUnitExp2nd(
                                                 SkillGetSlabel_t_unit_skill_item_From_BtlAction(0, Action),
                                                 SkillGetData_GetSkillNumber(Action)));
                     });
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_unit_param); ++R)
    {
        // Only characters for whom this returns 1 get a share. The totals are not split among
        // them: each one receives the full third or fifth.
        if (UnitGrowthCommon_IsOutOfUnionLeader(R) != 1)
            continue;
        // The category shares are a third, cut off, with no minimum: a sum of 10 gives 3 to each
        // counted category, and a sum of 2 gives 0.
        if (A > 0)
            SkillGrowth_EqStyle_GrowthReserveMember(R, A / 3);
        if (B > 0)
            SkillGrowth_EqCategory_GrowthReserveMember(R, B / 3);
        if (C > 0)
            SkillGrowth_MgcCategory_GrowthReserveMember(R, C / 3);
        if (D > 0)
            SkillGrowth_ItemCategory_GrowthReserveMember(R, D / 3);
        // Skill shares are a fifth but at least 1, so a sum of 3 still gives 1 to each arts skill
        // in the member's usable list, and 12 gives 2.
        if (SA > 0)
            SkillGrowth_ArtsSkill_GrowthReserveMember(R, Max(SA / 5, 1));
        // The test is for nonzero because the direction sum may be negative. The callee makes
        // positive values negative: 12 becomes 2 and is given as -2, -12 is given as -2, and both
        // 3 and -3 become 1 here and are given as -1.
        if (SD != 0)
            SkillGrowth_ArtsSkillDir_GrowthReserveMember(R, SD / 5 != 0 ? SD / 5 : 1);
        if (SM > 0)
            SkillGrowth_MagicSkill_GrowthReserveMember(R, Max(SM / 5, 1));
        if (SI > 0)
            SkillGrowth_ItemSkill_GrowthReserveMember(R, Max(SI / 5, 1));
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_AfterBattle_ReserveMember_All, 0)
