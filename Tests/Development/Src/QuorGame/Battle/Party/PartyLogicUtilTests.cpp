// The party code's logic helpers: equipment fields by key, the customise
// lookup, the improved weapon of an aim, the symbol bonus, the growth
// lottery and the skill-experience tests.
#include "Development/Src/QuorGame/Battle/Party/PartyLogicUtil.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/AimFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

#include <array>
#include <string>
#include <vector>

namespace
{
using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;
using FCreateRow = FQuorPlanDataoutlet_customise_createSt;
using FListRow = FQuorPlanDatat_customise_listSt;
using FEncountRow = FQuorPlanDatat_encount_infoSt;

constexpr int32 WORN = 0; // rank 2

// Character 1 wears piece row 0 in its main slot and has a physical aim, on top of eight equipment
// rows. The tests below vary the improvements, casts and sheets around that one worn piece.
class PartyLogicUtil : public FEquipmentTest
{
protected:
    void SetUp() override
    {
        FEquipmentTest::SetUp();
        for (int32 R = 0; R < 8; ++R)
            Pieces->Piece(R, 0);
        // An improvement has to beat this rank, so rank 3 is the lowest that can win in the cases
        // below.
        Data(WORN).km_eq_rank = 2;
        Wear(1, 0, WORN, -1);
        Param(1).km_aim_type = 2;
    }
    // Improvements of the worn piece, in row order: (piece row, rank,
    // physical, magic).
    void Improvements(const std::vector<std::array<int32, 4>>& List)
    {
        // The sheet is sized to the list on every call, so rows of a longer earlier case cannot
        // take part in the next one.
        Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, int32(List.size()));
        for (size_t I = 0; I < List.size(); ++I)
        {
            const auto [Row, Rank, P, M] = List[I];
            // Rank and directions go on the resulting piece, not on the improvement row. Pieces of
            // an earlier case keep their values, but the search does not reach them once no
            // improvement row points to them.
            Data(Row).km_eq_rank = u_char(Rank);
            Data(Row).km_direction_butsu = u_char(P);
            Data(Row).km_direction_mgc = u_char(M);
            FImproveRow& R = Sheets->Row<FImproveRow>(PLANDTID_outlet_customise_improving, int32(I));
            // Each improvement starts from the worn piece and leads to Row. The search answers
            // with the key of the resulting piece, which is why Expected holds a piece row.
            R.km_base_eq = Key(WORN);
            R.km_create_item = Key(Row);
        }
    }
};

// The search walks the rows in order and keeps one best piece. Until a piece fits the aim's
// direction, rank alone decides; the first fitting piece then replaces a plain one whatever its
// rank, and after that a fitting piece must have a strictly higher rank. With ranks 5 plain, 3
// physical and 4 physical, the best goes from row 1 to row 2 to row 4.
TEST_F(PartyLogicUtil, AMatchingImprovementBeatsRankAndOnlyAHigherMatchReplacesIt)
{
    struct FCase
    {
        const char* Name;
        // Written to km_aim_type: 1 is balanced, 2 physical and 3 magic, while 0 is none of these.
        int32 Aim;
        std::vector<std::array<int32, 4>> List;
        int32 Expected; // piece row, -1 none
    };
    // The opposite direction is dropped, not just ranked lower: a physical aim answers none for a
    // lone magic piece of rank 6, while a plain piece stays as a fallback. Aim 0 drops nothing and
    // matches nothing, so of ranks 3, 5 and 4 the 5 wins although that piece is physical.
    const FCase Cases[] = {
        {"without a match the highest rank", 2, {{1, 5, 0, 0}}, 1},
        {"a physical one of rank 3 replaces rank 5", 2, {{1, 5, 0, 0}, {2, 3, 1, 0}}, 2},
        {"an equal physical rank does not replace", 2, {{1, 5, 0, 0}, {2, 3, 1, 0}, {3, 3, 1, 0}}, 2},
        {"a physical rank 4 does", 2, {{1, 5, 0, 0}, {2, 3, 1, 0}, {4, 4, 1, 0}}, 4},
        {"after a match a higher plain rank does not", 2, {{2, 3, 1, 0}, {1, 5, 0, 0}}, 2},
        {"a physical aim leaves magic ones out", 2, {{5, 6, 0, 1}}, -1},
        {"a rank not above the worn one", 2, {{2, 2, 1, 0}}, -1},
        {"a balanced aim takes only plain ones", 1, {{2, 6, 1, 0}, {5, 6, 0, 1}, {1, 3, 0, 0}}, 1},
        {"a magic aim", 3, {{1, 5, 0, 0}, {5, 3, 0, 1}}, 5},
        {"another aim never matches: the highest rank", 0, {{1, 3, 0, 0}, {2, 5, 1, 0}, {5, 4, 0, 1}}, 2},
    };
    for (const FCase& C : Cases)
    {
        Param(1).km_aim_type = u_char(C.Aim);
        Improvements(C.List);
        // "None" is a plain -1 and not a key, so it is compared without going through Key.
        EXPECT_EQ(L_AimEquipment_SetAim_SearchExAim(1, 0), C.Expected < 0 ? -1 : Key(C.Expected)) << C.Name;
    }
}

// The physical rank 4 in the second row would beat rank 3 if it were not excluded, so Key(2) shows
// that the exclusion comes before the ranking.
TEST_F(PartyLogicUtil, ExcludedImprovementsAndOtherSourcesAreSkipped)
{
    // The second improvement needs a material that is never sold.
    Improvements({{2, 3, 1, 0}, {4, 4, 1, 0}});
    Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1);
    Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_no_buy_flag = 1;
    // An item key has the sheet number in its upper 16 bits and the row in the lower 16, so this
    // is material row 0. It sits in the second material column, so a check of the first one alone
    // would miss it.
    Sheets->Row<FImproveRow>(PLANDTID_outlet_customise_improving, 1).km_mat_item_2 = PLANDTID_item_material
                                                                                     << 16;
    EXPECT_EQ(L_AimEquipment_SetAim_GetExAim(1, 0), Key(2));
    // With another base piece this row no longer applies to the worn one, and the other row is
    // still excluded, so nothing remains.
    Sheets->Row<FImproveRow>(PLANDTID_outlet_customise_improving, 0).km_base_eq = Key(7);
    EXPECT_EQ(L_AimEquipment_SetAim_GetExAim(1, 0), -1);
    EXPECT_EQ(L_AimEquipment_SetAim_GetExAim(1, 1), -1) << "an empty sub slot";
}

TEST_F(PartyLogicUtil, TheAimWeaponOfACastGoesThroughTheCastsSlot)
{
    // Character 1 (pc row 0) aims at cast 2 of its physical row for its main
    // slot, which wants piece 5; its sub slot has no cast.
    AimTables(*Sheets, 1);
    // The aims are cleared before the main one is set, which leaves the sub slot without a cast
    // for the -1 checks below.
    AimNone(Param(1));
    Param(1).km_aim_main = 2;
    AimCast(0, 2, 2).km_main_weapon = 5;
    EXPECT_EQ(L_AimEquipment_GetAimWeaponFromCastNum(1, 0), 5);
    // The same piece, answered as a key instead of a row. Without a cast this variant must hand on
    // the -1 and not build a key from it.
    EXPECT_EQ(L_AimEquipment_GetAimWeaponGlobalKeyFromCastNum(1, 0), Key(5));
    EXPECT_EQ(L_AimEquipment_GetAimWeaponFromCastNum(1, 1), -1);
    EXPECT_EQ(L_AimEquipment_GetAimWeaponGlobalKeyFromCastNum(1, 1), -1);
}

TEST_F(PartyLogicUtil, EquipmentFieldsByKeyAnswerMinusOneForOtherSheets)
{
    Data(3).km_release_progress = 1200;
    Data(3).km_ignore_force_replace = 1;
    Data(3).km_direction_butsu = 1;
    Data(3).km_direction_mgc = 2;
    EXPECT_EQ(L_EquipmentData_GetReleaseMep(Key(3)), 1200);
    EXPECT_EQ(L_EquipmentData_GetIgnoreForceReplace(Key(3)), 1);
    EXPECT_EQ(L_EquipmentData_GetDirectionButsu(Key(3)), 1);
    // The raw variant takes the equipment row, the others take a whole key.
    EXPECT_EQ(L_EquipmentData_GetDirectionMgc_Raw(3), 2);
    // The lower half is 3, the same row as the piece filled above. A lookup that ignored the sheet
    // half would answer 1200 here instead of -1.
    const int32 Herb = (PLANDTID_item_dougu << 16) | 3;
    EXPECT_EQ(L_EquipmentData_GetReleaseMep(Herb), -1);
    EXPECT_EQ(L_EquipmentData_GetDirectionMgc(-1), -1);
}

TEST_F(PartyLogicUtil, TheCreationRowOfAListEntryMatchesItemRecipeAndMaterials)
{
    Sheets->Rows<FCreateRow>(PLANDTID_outlet_customise_create, 4);
    Sheets->Rows<FListRow>(PLANDTID_t_customise_list, 1);
    // Fills either row type with the same recipe, so that a list entry and a creation row can be
    // compared field by field.
    auto Recipe = [](auto& R, int32 Level, int32 Cost, int32 Ore)
    {
        R.km_mat_item_1 = Ore;
        R.km_mat_num_1 = 2;
        R.km_mat_item_2 = R.km_mat_item_3 = -1;
        // The two row types name level and cost differently. The test is made at compile time, and
        // as R is a template parameter the branch with the missing names is not instantiated.
        if constexpr (requires { R.km_create_item_lv; })
        {
            R.km_create_item_lv = s_char(Level);
            R.km_cost = Cost;
        }
        else
        {
            R.km_new_eq_lv = s_char(Level);
            R.km_price = Cost;
        }
    };
    const int32 Ore = (PLANDTID_item_material << 16) | 0;
    FListRow& L = Sheets->Row<FListRow>(PLANDTID_t_customise_list, 0);
    // The entry has no base piece, and L_Customize_Is_Create answers 1 for it below.
    L.km_base_eq_work = -1;
    Recipe(L, 1, 500, Ore);
    for (int32 R = 0; R < 4; ++R)
    {
        FCreateRow& C = Sheets->Row<FCreateRow>(PLANDTID_outlet_customise_create, R);
        C.km_create_item = Key(2);
        // Sort ids run from 10 to 13, so an id cannot be mistaken for its row index.
        C.km_sort_id = u_short(10 + R);
        Recipe(C, 1, 500, Ore);
    }
    // Rows 0 and 1 are each spoilt in one field: the first is automatic only, the second wants 3
    // ore instead of 2. Row 2 is the first full match.
    Sheets->Row<FCreateRow>(PLANDTID_outlet_customise_create, 0).km_auto_only = 1;
    Sheets->Row<FCreateRow>(PLANDTID_outlet_customise_create, 1).km_mat_num_1 = 3;
    EXPECT_EQ(L_Customize_Is_Create(0), 1);
    // The search goes on after its first match: row 3 raises the warning, yet row 2 stays the
    // answer.
    EXPECT_EQ(L_Customize_Create_SearchIndex_FromEqGlobal(Key(2), 0), 2) << "rows 0 and 1 differ";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1) << "row 3 is the same recipe again";
    EXPECT_EQ(L_Customize_Create_GetSortId(2), 12);
    EXPECT_EQ(L_Customize_Create_GetSortId(-1), -1);
    EXPECT_EQ(Reports(), FStrings{});
    // No row creates piece 3, so here the failure is reported as well as answered with -1.
    EXPECT_EQ(L_Customize_Create_SearchIndex_FromEqGlobal(Key(3), 0), -1);
    EXPECT_EQ(Reports(), FStrings{"Can't find Customize Create Data from eq_globalkey.."});
}

// The result is value * (1 + 1.1 * (symbols - 1)) with the fraction dropped: 100 with 4 symbols
// gives 430, and 7 with 2 symbols gives 14.7, so 14. With 0 symbols the value comes back unscaled,
// and that is reported unless a special battle is set.
TEST_F(PartyLogicUtil, TheSymbolBonusScalesByElevenTenthsASymbolLessOne)
{
    Sheets->Rows<FEncountRow>(PLANDTID_t_encount_info, 1);
    FEncountRow& E = Sheets->Row<FEncountRow>(PLANDTID_t_encount_info, 0);
    struct FCase
    {
        int32 Symbols, Special, Value, Expected;
        bool bReported;
    };
    const FCase Cases[] = {
        {4, -1, 100, 430, false}, {1, -1, 100, 100, false}, {2, -1, 7, 14, false},
        {0, -1, 100, 100, true},  {0, 3, 100, 100, false},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        E.km_encount_count = u_char(C.Symbols);
        E.km_special_battle_id = C.Special;
        EXPECT_EQ(L_UnitGrowthParam_CalcEncountSymbolCountBonus(C.Value), C.Expected) << C.Symbols;
        EXPECT_EQ(Reports().size(), C.bReported ? 1u : 0u) << C.Symbols << " " << C.Special;
    }
}

TEST_F(PartyLogicUtil, TheGrowthLotteryWinsAtTheFirstZeroDraw)
{
    struct FCase
    {
        int32 Tries, Range;
        std::vector<int32> Draws;
        int32 Expected, DrawsMade;
    };
    // Zero tries make no draw at all. A 0 ends the lottery at once, so {3, 5, {0}} makes one draw
    // of its three, while three misses use up the tries.
    const FCase Cases[] = {
        {0, 5, {}, 0, 0},
        {3, 5, {2, 4, 0}, 1, 3},
        {3, 5, {0}, 1, 1},
        {3, 5, {1, 1, 1}, 0, 3},
    };
    for (const FCase& C : Cases)
    {
        // Clearing restarts the call count, so DrawsMade is compared with the draws of this case
        // alone.
        Builtins->Clear();
        for (int32 D : C.Draws)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {D});
        EXPECT_EQ(L_UnitGrowthParam_RottoCore(C.Tries, C.Range), C.Expected) << C.Tries;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), C.DrawsMade);
    }
    Builtins->Clear();
    EXPECT_EQ(L_UnitGrowthParam_RottoCore(4, 0), 1) << "a range of 0 always draws 0";
}

TEST_F(PartyLogicUtil, SkillExperienceOfTheBattleByCategoryFamily)
{
    using FCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
    using FRecord = FQuorPlanDatat_cast_unit_skill_mgc_categorySt;
    for (int32 Sheet : {PLANDTID_t_unit_skill_eqcategory, PLANDTID_t_unit_skill_mgc_category,
                        PLANDTID_t_unit_skill_item_category})
    {
        // One row holds seven records side by side, one for each category of the family.
        Sheets->Rows<FRecord>(Sheet, 2, 7 * int32(sizeof(FRecord)));
        Sheets->Cast(Sheet, 7, 0, int32(sizeof(FRecord)));
    }
    Sheets->Rows<FCategoryRow>(PLANDTID_battle_act_skill_category, 27);
    // Magic categories start at 14 and item categories at 21, and a record's index counts from its
    // family's start. Magic record 6 is thus category 20, while item record 6 would be 27, past
    // the last row 26.
    for (int32 C = 14; C <= 20; ++C)
        Sheets->Row<FCategoryRow>(PLANDTID_battle_act_skill_category, C).km_is_magic_category = 1;
    for (int32 C = 21; C <= 26; ++C)
        Sheets->Row<FCategoryRow>(PLANDTID_battle_act_skill_category, C).km_is_item_category = 1;
    // The growth fields hold rows of the three record sheets; row 1 is the one Exp2nd writes to.
    Param(1).km_eqcategory_growth = 1;
    Param(1).km_mgccategory_growth = 1;
    Param(1).km_itemcategory_growth = 1;
    Sheets->EnterUnit(3, 1);
    auto Exp2nd = [&](int32 Sheet, int32 Cast, int32 Value)
    {
        // The field is found by byte offset, because the row is a run of records: Cast whole
        // records, then the place of km_exp_2nd inside one.
        Sheets->Poke<s_int>(Sheet, 1, Cast * int32(sizeof(FRecord)) + int32(offsetof(FRecord, km_exp_2nd)),
                            Value);
    };
    EXPECT_EQ(L_SkillGrowth_IsGetExp_EqCategory(3), 0);
    EXPECT_EQ(L_SkillGrowth_IsGetExp_MgcCategory(3), 0);
    Exp2nd(PLANDTID_t_unit_skill_eqcategory, 5, 1);
    Exp2nd(PLANDTID_t_unit_skill_mgc_category, 6, 4);  // category 20
    Exp2nd(PLANDTID_t_unit_skill_item_category, 6, 9); // no category 27
    EXPECT_EQ(L_SkillGrowth_IsGetExp_EqCategory(3), 1);
    EXPECT_EQ(L_SkillGrowth_IsGetExp_MgcCategory(3), 1);
    EXPECT_EQ(L_SkillGrowth_IsGetExp_ItemCategory(3), 0);
    Exp2nd(PLANDTID_t_unit_skill_item_category, 0, 2);
    EXPECT_EQ(L_SkillGrowth_IsGetExp_ItemCategory(3), 1);
    // The magic experience written above is still there, so the 0 comes from the missing
    // categories alone.
    Sheets->Rows<FCategoryRow>(PLANDTID_battle_act_skill_category, 0);
    EXPECT_EQ(L_SkillGrowth_IsGetExp_MgcCategory(3), 0) << "no category rows";
}

} // namespace
