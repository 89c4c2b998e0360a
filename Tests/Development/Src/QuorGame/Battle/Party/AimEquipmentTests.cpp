// The characters' equipment aims: their records, the choice of aims, ways
// and short materials, and the aim step's selling, buying and changing.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/AimFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <string>
#include <vector>

namespace
{
using FCreateRow = FQuorPlanDataoutlet_customise_createSt;
using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;
using FAimEqRow = FQuorPlanDatadefine_battle_sys_aim_eqSt;

// Both keys point into the material sheet, ore at row 0 and dust at row 1. The row constants below
// index the party's stacks instead, so the two kinds of number must not be mixed.
constexpr int32 ORE = (PLANDTID_item_material << 16) | 0;
constexpr int32 DUST = (PLANDTID_item_material << 16) | 1;
constexpr int32 ORE_ROW = 2; // t_party_item rows
constexpr int32 DUST_ROW = 3;
constexpr int32 C = 1; // the character under test, pc row 0 (breed 0)

// Character 1 without aims, on pc row 0's aim tables (physical type
// opened); ore sells for 3 and costs 8, dust sells for 2 and costs 10; the
// party has obtained ore (logged twice) and dust; margin 3, 5 battles
// between aim-type changes, shares 60 % and 30 %.
class AimEquipmentTest : public FItemsTest
{
protected:
    static constexpr int32 BIG = 6;   // a one-handed sword of rank 3
    static constexpr int32 OTHER = 7; // a one-handed sword of rank 2 in no aim row

    void SetUp() override
    {
        // The base fixture has to run first, since everything below writes to its sheets. A sheet
        // also gets its row count through Rows before Row fills one of them.
        FItemsTest::SetUp();
        AimTables(*Sheets, BreedCount);
        // All four characters start without aims; the lines after this give only the character
        // under test an aim type and opened types, so they have to follow the loop.
        for (int32 P = 0; P < 4; ++P)
            AimNone(Param(P));
        Param(C).km_aim_type = 1;
        Param(C).km_heikin_open = Param(C).km_phy_open = 1;
        Sheets->Rows<FAimEqRow>(PLANDTID_define_battle_sys_aim_eq, 1);
        FAimEqRow& Tuning = Sheets->Row<FAimEqRow>(PLANDTID_define_battle_sys_aim_eq, 0);
        // With a margin of 3, a weapon of rank 3 becomes a forced change at battle rank 6.
        Tuning.km_forced_rank_margin = 3;
        Tuning.km_aim_type_battles = 5;
        Tuning.km_phy_share = 60;
        Tuning.km_mgc_share = 30;
        Sheets->Rows<FMaterialRow>(PLANDTID_item_material, 2);
        Material(0) = {};
        Material(0).km_item_category = ITEM_CATEGORY_MATERIAL;
        Material(0).km_buy_price = 8;
        Material(0).km_sell_price = 3;
        Material(1).km_item_category = ITEM_CATEGORY_MATERIAL;
        Material(1).km_buy_price = 10;
        Material(1).km_sell_price = 2;
        // The last argument packs two things: bit 0 says the item was obtained and the bits above
        // it count how often it was logged. Ore has 5 = 2 x 2 + 1, dust has 1 = 0 x 2 + 1.
        Stack(ORE_ROW, ORE, 0, 5);
        Stack(DUST_ROW, DUST, 0, 1);
        // The ranks decide which weapon outranks which: SWORD 1, SWORD2 and OTHER 2, BIG 3. The
        // searches below rely on BIG being above the other three.
        Data(SWORD).km_eq_rank = 1;
        Data(SWORD2).km_eq_rank = 2;
        Pieces->Piece(BIG, 0);
        Data(BIG).km_eq_rank = 3;
        Pieces->Piece(OTHER, 0);
        Data(OTHER).km_eq_rank = 2;
    }
    FMaterialRow& Material(int32 R) { return Sheets->Row<FMaterialRow>(PLANDTID_item_material, R); }
    void Stack(int32 Row, int32 Key, int32 Count, int32 GetFlag)
    {
        PartyStack(PartyItem(Row), Key, Count, GetFlag);
    }
    FCreateRow& Create(int32 Row) { return Sheets->Row<FCreateRow>(PLANDTID_outlet_customise_create, Row); }
    FImproveRow& Improve(int32 Row)
    {
        return Sheets->Row<FImproveRow>(PLANDTID_outlet_customise_improving, Row);
    }
    // Recipe fields: the piece, up to two materials with their counts.
    template <class T> void Recipe(T& R, int32 Piece, int32 M1, int32 N1, int32 M2 = -1, int32 N2 = 0)
    {
        // A second material of -1 with count 0 leaves that place of the recipe empty.
        CustomiseRecipe(R, Piece, 0, M1, N1, M2, N2);
    }
    // Character 1 carries Count of Key in have slot Slot.
    void Carry(int32 Slot, int32 Key, int32 Count)
    {
        // Key and count are separate records of one slot, so both are written. Slots count from 1.
        AimEquipment_SetHaveItem(C, Slot, Key);
        AimEquipment_SetHaveNum(C, Slot, Count);
    }
    // A customise way is one number: a tag for creation or improvement combined with the recipe
    // row. The tag keeps creation 0 and improvement 0 apart.
    int32 Creation(int32 Row) { return EQUIPMENT_KEY_CREATE_RECIPE | Row; }
    int32 Improvement(int32 Row) { return EQUIPMENT_KEY_IMPROVE_RECIPE | Row; }
    // Game work values: the story progress and the two aim values.
    void WorkValues(int32 Progress, int32 Step, int32 Help)
    {
        // The flag id is argument 1 of the call. An id that is neither of the two aim values gets
        // the story progress, and the lambda captures by value because it is called after this
        // method has returned.
        Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag,
                         [=](const BuiltinArgs& A)
                         {
                             const int32 Id = A.Int(1);
                             return Id == AIM_STEP_FLAG ? Step : Id == AIM_HELP_FLAG ? Help : Progress;
                         });
    }
    std::vector<int32> DrawRanges()
    {
        // The first argument of a draw is its range, that is, the number of candidates. Comparing
        // the ranges shows both whether a draw was made and how many choices went into it.
        std::vector<int32> Out;
        for (const auto& Call : Builtins->CallsOf(EBuiltin::_Prog_GetRandom))
            Out.push_back(Call.Args[0]);
        return Out;
    }
};

// ---------------------------------------------------------------------------
// Records.

TEST_F(AimEquipmentTest, CarriedCountsStayWithinZeroToAHundred)
{
    // Result is 1 when the change is refused and 0 when it is carried out. A sum below zero is
    // refused as a whole (2 - 3 leaves 2), while one above the limit is cut (0 + 150 gives 100).
    struct FCase
    {
        const char* Name;
        int32 Slot, Held, Delta, Result, Count, Key;
        const char* Report;
    };
    const FCase Cases[] = {
        {"below zero changes nothing", 3, 2, -3, 1, 2, ORE, nullptr},
        {"down to zero empties the slot", 3, 2, -2, 0, 0, -1, nullptr},
        {"at most a hundred", 3, 0, 150, 0, 100, ORE, nullptr},
        {"a slot outside 1-8", 9, 0, 1, 1, 0, -1, "Invalid item slot number! (%d)"},
    };
    for (const FCase& T : Cases)
    {
        Builtins->Clear();
        AimNone(Param(C));
        // Slot 9 is not filled beforehand, so that only the three calls below can add reports
        // about it.
        if (T.Slot <= AIM_HAVE_SLOTS)
            Carry(T.Slot, ORE, T.Held);
        EXPECT_EQ(AimEquipment_AddHaveNum(C, T.Slot, T.Delta), T.Result) << T.Name;
        // Reaching exactly zero also clears the key, which frees the slot for another item.
        EXPECT_EQ(AimEquipment_GetHaveNum(C, T.Slot), T.Count) << T.Name;
        EXPECT_EQ(AimEquipment_GetHaveItem(C, T.Slot), T.Key) << T.Name;
        // The add and the two reads on the invalid slot leave three reports between them; valid
        // slots leave none, even when the change is refused.
        const FStrings Expected = T.Report ? FStrings{T.Report, T.Report, T.Report} : FStrings{};
        EXPECT_EQ(Reports(), Expected) << T.Name;
    }
    Carry(2, DUST, 4);
    EXPECT_EQ(AimEquipment_GetHaveSlot(C, DUST), 2);
    EXPECT_EQ(AimEquipment_GetHaveNum_from_ItemGlobalkey(C, DUST), 4);
    // An item that is not carried gives -1 rather than 0, so callers that need a count have to
    // allow for it.
    EXPECT_EQ(AimEquipment_GetHaveNum_from_ItemGlobalkey(C, ORE), -1);
    // The search returns the lowest free slot: slot 1 is empty although slot 2 is taken.
    EXPECT_EQ(AimEquipment_FindVoidUnitItemSlot(C), 1);
}

TEST_F(AimEquipmentTest, PaymentsComeOffTheMainNeedFirst)
{
    struct FCase
    {
        int32 Main, Sub, Paid, MainAfter, SubAfter;
    };
    // In the first case 40 is paid: 30 clears the main need and the remaining 10 lowers the sub
    // need from 50 to 40. Paying 90 against 30 + 20 stops at 0 on both sides and the rest is
    // dropped. A main need already below zero is left alone, so all of the 10 goes to the sub
    // need.
    const FCase Cases[] = {
        {30, 50, 40, 0, 40}, {100, 50, 40, 60, 50}, {30, 20, 90, 0, 0},
        {0, 50, 60, 0, 0},   {-5, 50, 10, -5, 40},
    };
    for (const FCase& T : Cases)
    {
        Param(C).km_need_money_main = T.Main;
        Param(C).km_need_money_sub = T.Sub;
        AimEquipment_FixShortMoney(C, T.Paid);
        EXPECT_EQ(AimEquipment_GetShortMoney(C, 0), T.MainAfter) << T.Main << " " << T.Paid;
        EXPECT_EQ(AimEquipment_GetShortMoney(C, 1), T.SubAfter) << T.Main << " " << T.Paid;
    }
    // The full sum uses the values of the last case and counts the negative main need as it
    // stands, giving 35.
    EXPECT_EQ(AimEquipment_GetShortMoneyFull(C), -5 + 40);
}

TEST_F(AimEquipmentTest, OwnMoneyRefusesANegativeSumAndStopsAtTheCap)
{
    Param(C).km_money = 10;
    // 10 - 11 would be -1, so the call returns 1 and the money stays as it was.
    EXPECT_EQ(AimEquipment_SellMode_GetMoney_AddUnitMoney(C, -11), 1);
    EXPECT_EQ(Param(C).km_money, 10);
    // 10 + 99999995 is 100000005, which is cut to the cap and still counts as success.
    EXPECT_EQ(AimEquipment_SellMode_GetMoney_AddUnitMoney(C, 99999995), 0);
    EXPECT_EQ(Param(C).km_money, 99999999);
    EXPECT_EQ(AimEquipment_SellMode_GetMoney_AddUnitMoney(C, INT32_MAX), 0) << "a sum past 32 bits";
    EXPECT_EQ(Param(C).km_money, 99999999);
    Param(C).km_debit = 99999990;
    // Debt has the same upper limit: 99999990 + 20 ends at 99999999.
    AimEquipment_AddUnitDebit(C, 20);
    EXPECT_EQ(Param(C).km_debit, 99999999);
    AimEquipment_AddUnitDebit(C, INT32_MAX);
    EXPECT_EQ(Param(C).km_debit, 99999999) << "a sum past 32 bits";
}

TEST_F(AimEquipmentTest, TheAimRowOfATypeIsTheFirstOfThatTypeElseTheFirst)
{
    // The rows get the types 1, 1 and 2. Type 1 therefore has two candidates and the lower row
    // wins, while type 3 has none and falls back to row 0.
    for (int32 Row = 0; Row < 3; ++Row)
        Sheets->Row<FAimWeaponRow>(PLANDTID_unit_growth_aim_weapon, Row).km_aim_type =
            u_char(Row < 2 ? 1 : 2);
    EXPECT_EQ(AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(C, 3), 0);
    EXPECT_EQ(AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(C, 2), 2);
    EXPECT_EQ(AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(C, 1), 0);
    // Without an aim table there is no row to fall back to, so the result is -1, and no report is
    // made for it.
    Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, 0).km_aim_weapon = -1;
    EXPECT_EQ(AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(C, 1), -1);
    // Equipment slots here are 0 for main and 1 for sub. Slot 2 gives -1 and the single report
    // checked below.
    EXPECT_EQ(AimEquipment_GetCastNumber(C, 2), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid EQ_Slot (%d)"});
}

// ---------------------------------------------------------------------------
// Choosing aims.

TEST_F(AimEquipmentTest, TheAimTypeFollowsTheAttackSharesAfterEnoughBattles)
{
    // Types are 1 balanced, 2 physical and 3 magic. A share is that kind's part of both counts,
    // and reaching the threshold exactly is enough. With 60 and 40 both shares are reached and the
    // physical one wins, so it is tested before magic.
    struct FCase
    {
        const char* Name;
        int32 Physical, Magic, Battles;
        bool bMagicOpen;
        int32 Result, Type;
    };
    const FCase Cases[] = {
        {"50 % physical is below 60 %, 50 % magic reaches 30 %", 50, 50, 5, true, 1, 3},
        {"magic not opened", 50, 50, 5, false, 0, 1},
        {"too few battles since the last change", 50, 50, 4, true, 0, 1},
        {"physical share reached", 60, 40, 5, true, 1, 2},
        {"neither share: balanced, unchanged", 80, 20, 5, true, 0, 1},
        {"no attacks", 0, 0, 5, true, 0, 1},
    };
    for (const FCase& T : Cases)
    {
        Param(C).km_aim_type = 1;
        // With the previous count at 0, the case's battle number is also the number of battles
        // since the last change: 5 - 0 allows a change, 4 - 0 does not.
        Param(C).km_previous_btl_count = 0;
        Param(C).km_phy_atk_count = T.Physical;
        Param(C).km_mgc_atk_count = T.Magic;
        Param(C).km_mgc_open = T.bMagicOpen ? 1 : 0;
        Work().km_battle_count_encount = s_short(T.Battles);
        // The 80/20 case needs a physical threshold of 90, as 80 % would otherwise reach the usual
        // 60 and make the type physical.
        Sheets->Row<FAimEqRow>(PLANDTID_define_battle_sys_aim_eq, 0).km_phy_share =
            T.Physical == 80 ? 90 : 60;
        Sheets->Row<FAimEqRow>(PLANDTID_define_battle_sys_aim_eq, 0).km_mgc_share =
            T.Physical == 80 ? 30 : 30;
        EXPECT_EQ(AimEquipment_SetAim_ChangeAimType(C), T.Result) << T.Name;
        EXPECT_EQ(Param(C).km_aim_type, T.Type) << T.Name;
        // A change stores the current battle count, from which the next waiting time runs. An
        // unchanged type leaves the stamp alone.
        EXPECT_EQ(Param(C).km_previous_btl_count, T.Result ? T.Battles : 0) << T.Name;
    }
    // Attacks count by the action's kind flags.
    Param(C).km_phy_atk_count = Param(C).km_mgc_atk_count = 0;
    // 0x100 marks a physical action and 0x200 a magic one. Action 3 is given neither flag here and
    // must raise neither counter.
    Sheets->Row<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 1).km_action_attr = 0x100;
    Sheets->Row<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 2).km_action_attr = 0x200;
    for (int32 Action : {1, 2, 2, 3})
        AimEquipment_SetAim_CountAttack_Raw(C, Action);
    EXPECT_EQ(Param(C).km_phy_atk_count, 1);
    EXPECT_EQ(Param(C).km_mgc_atk_count, 2);
}

TEST_F(AimEquipmentTest, FreshAimsSearchFromCastZeroForAWeaponOutrankingTheWornOne)
{
    // Casts 0-3 of the balanced row want the sword, the second sword, the big
    // sword and the second sword again; the character wears the second sword.
    const int32 Wanted[] = {SWORD, SWORD2, BIG, SWORD2};
    for (int32 Cast = 0; Cast < 4; ++Cast)
        AimCast(0, 1, Cast).km_main_weapon = s_short(Wanted[Cast]);
    Wear(C, 0, SWORD2, -1);
    // SWORD2 stands in casts 1 and 3, and the later one is taken as the current cast.
    EXPECT_EQ(AimEquipment_SetInit_GetCurrentEqCastNumber(C, 0), 3);
    // The search still starts at cast 0: SWORD (rank 1) and SWORD2 (rank 2) do not outrank the
    // worn rank 2, BIG (rank 3) in cast 2 does. Starting after the current cast 3 would miss it.
    AimEquipment_SetInitUnit_AimEq(C);
    EXPECT_EQ(Param(C).km_aim_main, 2);
    EXPECT_EQ(Param(C).km_aim_main_weapon_id, Key(BIG));
    EXPECT_EQ(Param(C).km_aim_sub, -1);
    EXPECT_EQ(Param(C).km_aim_sub_weapon_id, -1);

    // A worn piece in none of the rows takes the improvement aim instead.
    Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, 1);
    Recipe(Improve(0), Key(BIG), ORE, 1);
    Improve(0).km_base_eq = Key(OTHER);
    Wear(C, 0, OTHER, -1);
    AimEquipment_SetInitUnit_AimEq(C);
    // An improvement aim has no cast, so the cast number is -1 while a weapon and a way are set. A
    // cast of -1 alone does not mean that the character wants nothing.
    EXPECT_EQ(Param(C).km_aim_main, -1);
    EXPECT_EQ(Param(C).km_aim_main_weapon_id, Key(BIG));
    EXPECT_EQ(Param(C).km_aim_main_customise, Improvement(0));
    EXPECT_EQ(Param(C).km_need_item_main_01, ORE);
}

TEST_F(AimEquipmentTest, ANewAimMovesOnToTheNextUsableCast)
{
    AimCast(0, 1, 1).km_main_weapon = SWORD;
    AimCast(0, 1, 4).km_main_weapon = BIG;
    // Makes cast 1 unusable, so the search from cast 0 has to pass over it and the casts up to 4.
    Data(SWORD).km_no_buy_flag = 1;
    Param(C).km_aim_main = 0;
    // A money need left from the old aim, which must go when the aim changes.
    Param(C).km_need_money_main = 50;
    AimEquipment_SetAim_SetNewAimWeapon(C, 0);
    EXPECT_EQ(Param(C).km_aim_main, 4) << "cast 1 wants a piece that is never bought";
    EXPECT_EQ(Param(C).km_aim_main_weapon_id, Key(BIG));
    EXPECT_EQ(Param(C).km_need_money_main, 0);
    // Nothing usable follows cast 4. The search does not wrap round to the start; the aim and its
    // weapon are cleared instead.
    AimEquipment_SetAim_SetNewAimWeapon(C, 0);
    EXPECT_EQ(Param(C).km_aim_main, -1);
    EXPECT_EQ(Param(C).km_aim_main_weapon_id, -1);
}

TEST_F(AimEquipmentTest, TheCustomiseWayComesFromTheFirstStageWithCandidatesAndAScriptedDraw)
{
    // Improvement 0 turns the sword into the big sword; creations 0-2 make it
    // at levels 1, 3 and 3; improvement 1 makes it from the second sword
    // but needs dust, which is never sold.
    Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, 2);
    Recipe(Improve(0), Key(BIG), ORE, 1);
    Improve(0).km_base_eq = Key(SWORD);
    Recipe(Improve(1), Key(BIG), DUST, 1);
    Improve(1).km_base_eq = Key(SWORD2);
    // Dust that cannot be bought rules out improvement 1. With SWORD2 worn, the choice therefore
    // goes on to the creations.
    Material(1).km_no_buy_flag = 1;
    Sheets->Rows<FCreateRow>(PLANDTID_outlet_customise_create, 3);
    for (int32 R = 0; R < 3; ++R)
    {
        Recipe(Create(R), Key(BIG), ORE, 2);
        Create(R).km_create_item_lv = s_char(R == 0 ? 1 : 3);
    }
    struct FCase
    {
        const char* Name;
        int32 Worn, AutoOnly; // the creation made aim-only, -1 none
        std::vector<int32> Draws, Ranges;
        int32 Way;
    };
    // Stages are tried in order and only the candidates of the first one that has any enter the
    // draw. Creations 1 and 2 share the highest level 3, so the range is 2 and draw 1 picks
    // creation 2. Marked aim-only, creation 0 wins alone in spite of its level 1.
    const FCase Cases[] = {
        {"an improvement of the worn piece first", SWORD, -1, {0}, {1}, Improvement(0)},
        {"the highest created level, drawn among two", SWORD2, -1, {1}, {2}, Creation(2)},
        {"the first of the two", SWORD2, -1, {0}, {2}, Creation(1)},
        {"an aim-only creation before the others", SWORD2, 0, {0}, {1}, Creation(0)},
    };
    for (const FCase& T : Cases)
    {
        Builtins->Clear();
        for (int32 R = 0; R < 3; ++R)
            Create(R).km_auto_only = R == T.AutoOnly ? 1 : 0;
        for (int32 D : T.Draws)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {D});
        EXPECT_EQ(AimEquipment_SetAim_SelectCustomiseWay(Key(T.Worn), Key(BIG)), T.Way) << T.Name;
        // A single candidate is still drawn, with range 1, so the choice uses up one random number
        // even when there is nothing to choose.
        EXPECT_EQ(DrawRanges(), T.Ranges) << T.Name;
    }
    EXPECT_EQ(AimEquipment_SetAim_SelectCustomiseWay(Key(SWORD), Key(GREAT)), -1) << "no recipe makes it";
    EXPECT_EQ(AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy(Improvement(1)), 1);
}

TEST_F(AimEquipmentTest, ShortCountsGiveTheCarriedMaterialToThePreferredSide)
{
    // The main way needs 3 ore, the sub way 4; 5 are carried.
    Sheets->Rows<FCreateRow>(PLANDTID_outlet_customise_create, 2);
    Recipe(Create(0), Key(BIG), ORE, 3);
    Recipe(Create(1), Key(SWORD2), ORE, 4);
    Param(C).km_aim_main_customise = Creation(0);
    Param(C).km_aim_sub_customise = Creation(1);
    // The needs of both sides are filled from their ways first, because the count step shares out
    // one carried stack between them.
    AimEquipment_SetAim_SetNeedMaterial(C, 0);
    AimEquipment_SetAim_SetNeedMaterial(C, 1);
    Carry(1, ORE, 5);
    struct FCase
    {
        const char* Name;
        int32 MainMode, SubMode, MainShort, SubShort;
    };
    // With main preferred, its 3 ore come out of the 5, and the 2 left over leave sub short by 4 -
    // 2 = 2. With sub preferred, its 4 come first and the 1 left leaves main short by 3 - 1 = 2.
    // Counting the stack in full for each side would show neither as short.
    const FCase Cases[] = {
        {"main preferred", 0, 0, 0, 2},
        {"main preferred while it wants help too", 2, 3, 0, 2},
        {"sub preferred when only it wants material help", 1, 2, 2, 0},
    };
    for (const FCase& T : Cases)
    {
        AimEquipment_SetHelpMode(C, 0, T.MainMode);
        AimEquipment_SetHelpMode(C, 1, T.SubMode);
        AimEquipment_SetAim_SetNeedMaterialNum(C);
        EXPECT_EQ(AimEquipment_GetShortNum(C, 0, 1), T.MainShort) << T.Name;
        EXPECT_EQ(AimEquipment_GetShortNum(C, 1, 1), T.SubShort) << T.Name;
    }
    // Not carried: short by the whole need, with a have slot kept for it.
    AimNone(Param(C));
    // Clearing the aims also dropped the carried ore and both ways, so the main way is set again.
    Param(C).km_aim_main_customise = Creation(0);
    AimEquipment_SetAim_SetNeedMaterial(C, 0);
    AimEquipment_SetAim_SetNeedMaterialNum(C);
    EXPECT_EQ(AimEquipment_GetShortNum(C, 0, 1), 3);
    // The slot is reserved with the item's key and a count of 0. Finding a slot for an item
    // therefore does not prove that any of it is carried.
    EXPECT_EQ(AimEquipment_GetHaveSlot(C, ORE), 1);
    EXPECT_EQ(AimEquipment_GetHaveNum(C, 1), 0);
}

TEST_F(AimEquipmentTest, TheMaterialHelpTypeFollowsTheRankAndTheStory)
{
    Param(C).km_aim_main_weapon_id = Key(BIG); // rank 3, change rank 3 without a cast
    Data(BIG).km_release_progress = 10;
    struct FCase
    {
        const char* Name;
        int32 BattleRank, Progress, Help, Expected;
    };
    // Battle rank 6 reaches the weapon's rank 3 plus the margin 3 and progress 10 reaches the
    // release value, which gives type 3. One rank less gives type 2. With work value 1, type 2
    // also needs battle rank 3, the weapon's change rank. Progress 9 gives 0 whatever the rank.
    const FCase Cases[] = {
        {"forced: rank 6 reaches 3 + 3", 6, 10, 0, 3},    {"forced but not released yet", 6, 9, 0, 0},
        {"released, below the forced rank", 5, 10, 0, 2}, {"work value 1: rank not reached", 2, 10, 1, 0},
        {"work value 1: rank reached", 3, 10, 1, 2},      {"not released", 3, 9, 0, 0},
    };
    for (const FCase& T : Cases)
    {
        Work().km_battle_rank = s_short(T.BattleRank);
        WorkValues(T.Progress, 1, T.Help);
        EXPECT_EQ(AimEquipment_GetMaterialHelpType(C, 0), T.Expected) << T.Name;
    }
    EXPECT_EQ(AimEquipment_GetMaterialHelpType(C, 1), 0) << "no wanted weapon";
}

// ---------------------------------------------------------------------------
// Selling and buying.

TEST_F(AimEquipmentTest, BuyingFollowsTheHelpMode)
{
    struct FCase
    {
        const char* Name;
        int32 Mode, Short, Logged, Money;
        int32 Bought, Carried, MoneyAfter, Debt;
        int32 BuyPrice = 8;
    };
    // Helped buying costs 8 / 2 = 4 each and takes the smallest of the short count, the logged
    // count and what the money allows: 2 pieces leave 100 - 8 = 92, and 10 buys 2 and leaves 2.
    // Forced buying ignores the logged count and costs 8 / 5 = 1 each in whole numbers, so 3
    // pieces without money become a debt of 3.
    const FCase Cases[] = {
        {"help: the logged count at half price", 2, 3, 2, 100, 1, 2, 92, 0},
        {"help: what the money buys", 2, 5, 5, 10, 1, 2, 2, 0},
        {"help: no money", 2, 3, 2, 3, 0, 0, 3, 0},
        {"forced: all at a fifth, in debt", 3, 3, 0, 0, 1, 3, 0, 3},
        {"on its own: nothing", 1, 3, 2, 100, 0, 0, 100, 0},
        // 100 at 30,000,000 pass 32 bits: the whole cost holds the debt at the cap.
        {"forced: a cost past 32 bits", 3, 100, 0, 0, 1, 100, 0, PARTY_MONEY_MAX, 150000000},
    };
    for (const FCase& T : Cases)
    {
        // Empties the have slots too, so that each case starts without ore and the carried count
        // is what this purchase brought.
        AimNone(Param(C));
        Param(C).km_money = T.Money;
        Param(C).km_debit = 0;
        Material(0).km_buy_price = T.BuyPrice;
        Param(C).km_need_item_main_01 = ORE;
        Param(C).km_need_num_main_01 = s_char(T.Short);
        Param(C).km_need_money_mode_main = u_char(T.Mode);
        // Same packing as in the set-up: the count above bit 0, with the obtained bit set even for
        // a logged count of 0.
        PartyItem(ORE_ROW).km_get_flag = u_char(T.Logged * 2 + 1);
        EXPECT_EQ(AimEquipment_SellMode_BuyMaterial(C, 0), T.Bought) << T.Name;
        // Ore that was not bought has no slot and reads as -1, which the table writes as 0.
        EXPECT_EQ(std::max(AimEquipment_GetHaveNum_from_ItemGlobalkey(C, ORE), 0), T.Carried) << T.Name;
        EXPECT_EQ(Param(C).km_money, T.MoneyAfter) << T.Name;
        EXPECT_EQ(Param(C).km_debit, T.Debt) << T.Name;
    }
}

TEST_F(AimEquipmentTest, AHelpedCharacterBuysOnSevenDrawsInTen)
{
    struct FCase
    {
        const char* Name;
        bool bReserve;
        int32 Mode;
        std::vector<int32> Draws;
        int32 Expected;
    };
    // A helped character buys when the draw out of 100 is below 70. A forced one buys without
    // drawing, and without the reserve mark even a forced one does not buy and no draw is made.
    const FCase Cases[] = {
        {"draw 69", true, 2, {69}, 1},
        {"draw 70", true, 2, {70}, 0},
        {"forced: no draw", true, 3, {}, 1},
        {"no battle since the last step", false, 3, {}, 0},
    };
    for (const FCase& T : Cases)
    {
        Builtins->Clear();
        Param(C).km_style_eqs_reserve = T.bReserve ? 1 : 0;
        // Only the sub side's mode is set; that alone is enough for the check.
        Param(C).km_need_money_mode_sub = u_char(T.Mode);
        for (int32 D : T.Draws)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {D});
        EXPECT_EQ(AimEquipment_SellMode_CheckBuyUnit(C), T.Expected) << T.Name;
        EXPECT_EQ(DrawRanges(), T.Draws.empty() ? std::vector<int32>{} : std::vector<int32>{100}) << T.Name;
    }
}

TEST_F(AimEquipmentTest, SellingKeepsWhatTheAimsNeedAndSellsTheRest)
{
    // Dust is not needed; ore is short by -2 (a surplus of 2).
    Param(C).km_need_item_main_01 = ORE;
    // A negative short count is a surplus: of the 5 ore carried, 3 are needed and 2 may go.
    Param(C).km_need_num_main_01 = -2;
    Carry(1, ORE, 5);
    Carry(2, DUST, 4);
    Carry(3, HERB, 2); // not for sale
    AimEquipment_SellMode_GetMoney(C);
    EXPECT_EQ(Param(C).km_money, 4 * 2) << "without help only what is not needed";
    EXPECT_EQ(AimEquipment_GetHaveSlot(C, DUST), -1);
    EXPECT_EQ(AimEquipment_GetHaveNum_from_ItemGlobalkey(C, HERB), 2);
    // With help on, the surplus is sold as well: 2 ore at 3 raise the money from 8 to 14, and the
    // 3 needed ones stay.
    Param(C).km_need_money_mode_main = 2;
    AimEquipment_SellMode_GetMoney(C);
    EXPECT_EQ(Param(C).km_money, 8 + 2 * 3);
    EXPECT_EQ(AimEquipment_GetHaveNum_from_ItemGlobalkey(C, ORE), 3);
    // The surplus lowers the money the slot still needs.
    Param(C).km_need_num_main_01 = -2;
    Param(C).km_money = 0;
    Param(C).km_need_money_main = 0;
    // The surplus is worth 6, but a need of 0 is not pushed below zero.
    AimEquipment_SellMode_SetShortMoney_Fix(C, 0);
    EXPECT_EQ(Param(C).km_need_money_main, 0);
    Param(C).km_need_money_main = 10;
    AimEquipment_SellMode_SetShortMoney_Fix(C, 0);
    EXPECT_EQ(Param(C).km_need_money_main, 10 - 2 * 3);
}

TEST_F(AimEquipmentTest, ASaleWorthMoreThan32BitsHoldsTheMoneyAtTheCap)
{
    Material(0).km_sell_price = 30000000;
    Carry(1, ORE, 100);
    Param(C).km_money = 5;
    // 3 x 30,000,000 + 5 still fits below the cap and is paid in full.
    AimEquipment_SellMode_GetMoney_SellItem(C, ORE, 3);
    EXPECT_EQ(Param(C).km_money, 90000005);
    EXPECT_EQ(AimEquipment_GetHaveNum(C, 1), 97);
    // 97 x 30,000,000 is 2,910,000,000, more than a signed 32-bit number holds, so the product has
    // to be formed in a wider type before it is cut. The ore leaves the slot in full although the
    // money stops at the cap.
    AimEquipment_SellMode_GetMoney_SellItem(C, ORE, 97);
    EXPECT_EQ(Param(C).km_money, PARTY_MONEY_MAX);
    EXPECT_EQ(AimEquipment_GetHaveSlot(C, ORE), -1) << "all sold";
}

TEST_F(AimEquipmentTest, TheMoneyEstimateAddsTheBaseAndTheMaterialsLessMoneyAndSurplus)
{
    Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, 1);
    Recipe(Improve(0), Key(BIG), ORE, 3, DUST, 1);
    Improve(0).km_base_eq = Key(SWORD2);
    Data(SWORD2).km_buy_price = 500;
    Param(C).km_aim_main_customise = Improvement(0);
    // Fills in the material keys of the way. The short counts are then overwritten by hand, so
    // that ore is missing and dust is in surplus.
    AimEquipment_SetAim_SetNeedMaterial(C, 0);
    Param(C).km_need_num_main_01 = 3;  // ore at 8
    Param(C).km_need_num_main_02 = -2; // dust sells at 2
    Param(C).km_money = 10;
    struct FCase
    {
        int32 Mode, Expected;
    };
    // Mode 2: 500 / 5 + 3 x (8 / 5) - 10 - 2 x 2; mode 1: 500 - 10 - 4; mode 0: nothing.
    for (const FCase& T : {FCase{2, 89}, FCase{3, 89}, FCase{1, 486}, FCase{0, 0}})
    {
        // Modes 2 and 3 estimate alike, with prices cut to a fifth in whole numbers: 100 + 3 - 10
        // - 4 = 89. Mode 1 takes the base at its full price and leaves the ore out: 500 - 10 - 4 =
        // 486.
        Param(C).km_need_money_mode_main = u_char(T.Mode);
        AimEquipment_SellMode_SetShortMoney(C, 0);
        EXPECT_EQ(Param(C).km_need_money_main, T.Expected) << T.Mode;
    }
    // 100 ore at 1,000,000,000 / 5 pass 32 bits: the estimate holds at the cap.
    Material(0).km_buy_price = 1000000000;
    Param(C).km_need_num_main_01 = 100;
    Param(C).km_need_money_mode_main = 2;
    AimEquipment_SellMode_SetShortMoney(C, 0);
    // The cap applies to the cost before money and surplus are taken off, so the result lies 14
    // below it.
    EXPECT_EQ(Param(C).km_need_money_main, PARTY_MONEY_MAX - 10 - 2 * 2);
}

// ---------------------------------------------------------------------------
// Changing equipment.

TEST_F(AimEquipmentTest, AnImprovementWithoutItsBaseCostsOneAndGivesLevelZero)
{
    Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, 1);
    Recipe(Improve(0), Key(BIG), ORE, 2);
    Improve(0).km_base_eq = Key(SWORD);
    struct FCase
    {
        const char* Name;
        int32 Mode, Money;
        int32 Changed, MoneyAfter, Debt;
    };
    // SWORD2 is worn but the recipe starts from SWORD, so the base has to be bought for 1. Mode 1
    // pays it from 5, mode 2 fails with no money and does not borrow, and mode 3 borrows it. Mode
    // 0 does not buy even though it could pay.
    const FCase Cases[] = {
        {"bought for 1", 1, 5, 1, 4, 0},
        {"on its own it does not", 0, 5, 0, 5, 0},
        {"no money", 2, 0, 0, 0, 0},
        {"forced: in debt", 3, 0, 1, 0, 1},
    };
    for (const FCase& T : Cases)
    {
        AimNone(Param(C));
        Wear(C, 0, SWORD2, -1);
        // Record 2 holds character 1's main weapon and record 3 its sub weapon. The level of 4
        // shows whether the change kept the old level or started from 0.
        Record(2).km_eq_lv = 4;
        Param(C).km_aim_main_customise = Improvement(0);
        Param(C).km_need_money_mode_main = u_char(T.Mode);
        Param(C).km_money = T.Money;
        Param(C).km_debit = 0;
        Carry(1, ORE, 2);
        EXPECT_EQ(AimEquipment_ChangeEq(C, 0), T.Changed) << T.Name;
        EXPECT_EQ(Param(C).km_money, T.MoneyAfter) << T.Name;
        EXPECT_EQ(Param(C).km_debit, T.Debt) << T.Name;
        EXPECT_EQ(Record(2).km_eq_globalkey, T.Changed ? Key(BIG) : Key(SWORD2)) << T.Name;
        EXPECT_EQ(Record(2).km_eq_lv, T.Changed ? 0 : 4) << T.Name;
        // Both ore are used up by a change, which frees the slot; a refused change leaves them in
        // slot 1.
        EXPECT_EQ(AimEquipment_GetHaveSlot(C, ORE), T.Changed ? -1 : 1) << T.Name;
    }
    // Wearing the base keeps its level and costs nothing.
    AimNone(Param(C));
    Wear(C, 0, SWORD, -1);
    Record(2).km_eq_lv = 4;
    Param(C).km_aim_main_customise = Improvement(0);
    Carry(1, ORE, 3);
    EXPECT_EQ(AimEquipment_ChangeEq(C, 0), 1);
    EXPECT_EQ(Record(2).km_eq_globalkey, Key(BIG));
    EXPECT_EQ(Record(2).km_eq_lv, 4);
    // Only the 2 ore of the recipe are taken from the 3.
    EXPECT_EQ(AimEquipment_GetHaveNum(C, 1), 1);
}

TEST_F(AimEquipmentTest, AWayStillShortOfMaterialsChangesNothingAndTakesNothing)
{
    Sheets->Rows<FCreateRow>(PLANDTID_outlet_customise_create, 1);
    Recipe(Create(0), Key(BIG), ORE, 2, DUST, 2);
    Param(C).km_aim_main_customise = Creation(0);
    // Ore is complete and dust is one short, so a method that took materials one after another
    // would have removed the ore before finding out. All needs have to be checked before the first
    // is taken.
    Carry(1, ORE, 2);
    Carry(2, DUST, 1);
    EXPECT_EQ(AimEquipment_ChangeEq_UseMaterial(C, Creation(0)), 0);
    EXPECT_EQ(Reports(), FStrings{"Invalid Program!"});
    EXPECT_EQ(AimEquipment_GetHaveNum(C, 1), 2) << "the ore is not taken either";
    // A short count above 0 holds the change back at the outer method as well.
    Param(C).km_need_item_main_02 = DUST;
    Param(C).km_need_num_main_02 = 1;
    EXPECT_EQ(AimEquipment_ChangeEq(C, 0), 0) << "a short count above 0";
}

TEST_F(AimEquipmentTest, ATwoHandedMainWeaponEmptiesTheSubSlot)
{
    Wear(C, 0, SWORD, SWORD2);
    // The great sword needs both hands, so putting it on has to clear the sub weapon in the same
    // step, and without a report.
    AimEquipment_ChangeEq_ExeChange(C, 0, Key(GREAT), 1, 0);
    EXPECT_EQ(Record(2).km_eq_globalkey, Key(GREAT));
    EXPECT_EQ(Record(3).km_eq_globalkey, -1);
    EXPECT_TRUE(Reports().empty());
}

// The aim type of the accessory rows matches the logged ring (type 1).
class AimAccessory : public AimEquipmentTest
{
protected:
    void SetUp() override
    {
        // The weapon fixture goes first, because the lines below build on its sheets and override
        // its battle rank.
        AimEquipmentTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_accessory_get_logSt>(PLANDTID_t_accessory_get_log, 2);
        // The hidden piece is logged in the first row but not marked as obtained; only the ring
        // is.
        Log(0).km_eq_row = s_short(HIDDEN);
        Log(1).km_eq_row = s_short(RING);
        Log(1).km_is_get = 1;
        Data(RING).km_eq_rank = 2;
        Data(RING).km_acce_aim_flags[0] = 1;
        Data(RING).km_buy_price = 500;
        // Gives slot 2, the first accessory, the aim type 1 that the ring's first flag stands for.
        AimAccessoryType(*Sheets, 0, 2, 1);
        Work().km_battle_rank = 5;
    }
    FQuorPlanDatat_accessory_get_logSt& Log(int32 R)
    {
        return Sheets->Row<FQuorPlanDatat_accessory_get_logSt>(PLANDTID_t_accessory_get_log, R);
    }
};

TEST_F(AimAccessory, ALoggedAccessoryIsPutOnOnlyWhenItsPriceIsPaid)
{
    struct FCase
    {
        const char* Name;
        int32 Money, BattleRank;
        int32 Changed, MoneyAfter;
    };
    // The price is 500: 499 is not enough and no debt is made up for it, while 600 leaves 100. At
    // battle rank 1 the ring of rank 2 is refused and nothing is paid.
    const FCase Cases[] = {
        {"money short: not put on", 499, 5, 0, 499},
        {"paid", 600, 5, 1, 100},
        {"above the battle rank", 600, 1, 0, 600},
    };
    for (const FCase& T : Cases)
    {
        // Takes the ring off again, so that a case does not start with what the one before put on.
        Param(C).km_eq_accessory1 = -1;
        Param(C).km_money = T.Money;
        Work().km_battle_rank = s_short(T.BattleRank);
        EXPECT_EQ(AimEquipment_ChangeEq_Accessory(C, 2), T.Changed) << T.Name;
        EXPECT_EQ(Param(C).km_eq_accessory1, T.Changed ? Key(RING) : -1) << T.Name;
        EXPECT_EQ(Param(C).km_money, T.MoneyAfter) << T.Name;
    }
    EXPECT_EQ(AimEquipment_ChangeEq_Accessory(C, 2), 0) << "the worn ring ranks the same";
    EXPECT_EQ(AimEquipment_ChangeEq_Accessory(C, 3), 0) << "slot 3 aims at no type";
}

// ---------------------------------------------------------------------------
// The aim step.

TEST_F(AimEquipmentTest, TheStepRunsOnlyWhileItsWorkValueIsOne)
{
    Carry(1, DUST, 4);
    Param(C).km_style_eqs_reserve = 1;
    // The second value is the step's own switch. At 0 nothing is sold and the reserve mark stays
    // for a later run.
    WorkValues(0, 0, 0);
    EXPECT_EQ(Script_AimEquipment(), -1);
    EXPECT_EQ(Param(C).km_money, 0);
    EXPECT_EQ(AimEquipment_GetHaveNum(C, 1), 4);
    EXPECT_EQ(Param(C).km_style_eqs_reserve, 1);
    WorkValues(0, 1, 0);
    // The script returns -1 whether or not the step ran, so only the characters' records show the
    // difference: 4 dust at 2 give 8, and the reserve mark is used up.
    EXPECT_EQ(Script_AimEquipment(), -1);
    EXPECT_EQ(Param(C).km_money, 8) << "the dust is sold";
    EXPECT_EQ(Param(C).km_style_eqs_reserve, 0);
    EXPECT_EQ(Param(0).km_money, 0) << "the hero has no aims";
}

TEST_F(AimEquipmentTest, TheStepBuysWhatIsShortCustomisesAndAimsAnew)
{
    // The main aim wants the big sword from cast 0, made from 2 ore by
    // creation; the character is forced to replace its weapon and buys.
    AimCast(0, 1, 0).km_main_weapon = BIG;
    Sheets->Rows<FCreateRow>(PLANDTID_outlet_customise_create, 1);
    Recipe(Create(0), Key(BIG), ORE, 2);
    Wear(C, 0, SWORD, -1);
    WorkValues(10, 1, 0);
    // Battle rank 9 is above BIG's rank 3 plus the margin 3, and progress 10 is given for the
    // release check.
    Work().km_battle_rank = 9;
    AimEquipment_SetInitUnit(C);
    // The rest of the test depends on this way having been chosen, so it stops here if another one
    // was.
    ASSERT_EQ(Param(C).km_aim_main_customise, Creation(0));
    EXPECT_EQ(AimEquipment_GetShortNum(C, 0, 1), 2);
    Param(C).km_style_eqs_reserve = 1;
    Param(C).km_need_money_mode_main = 3;
    Param(C).km_money = 3;
    // One call goes through the whole chain: it buys the 2 missing ore, uses them for the big
    // sword, and then looks for the next aim. Buying has to come before the change, as the ore
    // would otherwise be missing for this step.
    EXPECT_EQ(AimEquipment_Raw(C), 1);
    EXPECT_EQ(Record(2).km_eq_globalkey, Key(BIG)) << "customised as soon as it held the ore";
    EXPECT_EQ(AimEquipment_GetHaveSlot(C, ORE), -1);
    // 8 / 5 is 1 in whole numbers, so 2 ore take 2 of the 3 and no debt is needed.
    EXPECT_EQ(Param(C).km_money, 1) << "2 ore at 8 / 5";
    EXPECT_EQ(Param(C).km_aim_main, -1) << "no cast outranks the big sword";
    EXPECT_EQ(Param(C).km_aim_main_customise, -1);
    EXPECT_EQ(Param(C).km_style_eqs_reserve, 0);
}

} // namespace
