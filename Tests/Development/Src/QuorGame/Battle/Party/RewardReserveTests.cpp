// Reservation of reward slots by the party characters and their hand-out.
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/AimFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/RewardFixture.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using FCandidateRow = FQuorPlanDatat_battle_reward_reserveSt;
using FLootRow = FQuorPlanDataunit_growth_lootmegSt;

constexpr int32 ORE = (PLANDTID_item_material << 16) | 0;
constexpr int32 CharacterCount = 4;

class RewardReserve : public FItemsTest
{
protected:
    void SetUp() override
    {
        FItemsTest::SetUp();
        RewardSheets(*Sheets);
        Sheets->Rows<FQuorPlanDatat_aim_eq_tempSt>(PLANDTID_t_aim_eq_temp, 8);
        Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1);
        Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_sell_price = 30;
        // Character c has unit_battle_pc row c (breed 0) and claim messages
        // 10c + type; 1-3 fight in union 0, the hero too.
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, 8);
        Sheets->Rows<FLootRow>(PLANDTID_unit_growth_lootmeg, 8);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 8);
        AimTables(*Sheets, 8);
        for (int32 C = 0; C < CharacterCount; ++C)
        {
            AimNone(Param(C));
            Wear(C, C, -1, -1);
            Param(C).km_is_party_member = 1;
            Param(C).km_union_id = 0;
            Param(C).km_aim_type = 2;
            Pc(C).km_reserve_eor = 5;
            Pc(C).km_lootmes = s_short(C);
            FLootRow& L = Sheets->Row<FLootRow>(PLANDTID_unit_growth_lootmeg, C);
            s_short* Mes[] = {&L.km_loot_mes_0, &L.km_loot_mes_1, &L.km_loot_mes_2, &L.km_loot_mes_3,
                              &L.km_loot_mes_4};
            for (int32 Type = 0; Type < 5; ++Type)
                *Mes[Type] = s_short(10 * C + Type);
        }
        Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 1);
        Data(SWORD).km_eq_rank = 1;
        Data(SWORD2).km_eq_rank = 1;
        Data(GREAT).km_eq_rank = 2;
    }
    FUnitPcRow& Pc(int32 R) { return Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, R); }
    FRewardSlotRow& Slot(int32 S) { return Sheets->Row<FRewardSlotRow>(PLANDTID_t_battle_reward, S); }
    void Drop(int32 Slot, int32 Item, int32 Level = 0, int32 Count = 1)
    {
        BattleReward_WriteRewardWork(Slot, Item, Level, Count, 0, 0, 0, 0);
    }
    // Characters who aim for Item with their main aim at the given cast.
    void AimMain(std::map<int32, int32> CastByCharacter, int32 Item)
    {
        for (const auto& [C, Cast] : CastByCharacter)
        {
            Param(C).km_aim_main = s_char(Cast);
            AimCast(C, Param(C).km_aim_type, Cast).km_main_weapon = s_short(Item & 0xFFFF);
        }
    }
    void Draws(std::initializer_list<int32> Values) { Builtins->Queue(EBuiltin::_Prog_GetRandom, Values); }
    void Reserve()
    {
        Builtins->Clear();
        BattleReward_SetReserve();
    }
};

TEST_F(RewardReserve, NothingIsReservedWhileTheGameValueIsClear)
{
    Drop(0, Key(SWORD));
    AimMain({{1, 0}}, Key(SWORD));
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0);
    Reserve();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetGlobalFlag)[0].Args,
              std::vector<int32>{REWARD_RESERVE_FLAG});
}

TEST_F(RewardReserve, FightersFirstThenTheMostEagerThenADraw)
{
    struct FCase
    {
        const char* Name;
        std::vector<int32> Eor;     // characters 1-3
        std::vector<bool> Fighting; // characters 1-3
        std::vector<int32> Draw;    // queued draws
        int32 Expected;
    };
    const FCase Cases[] = {
        {"a fighter of eagerness 3 before a reserve member of 9", {3, 9, 0}, {true, false, true}, {0}, 1},
        {"the first of two fighters of 5", {5, 5, 2}, {true, true, true}, {0}, 1},
        {"the second of two fighters of 5", {5, 5, 2}, {true, true, true}, {1}, 2},
        {"only reserve members", {0, 4, 6}, {false, false, false}, {0}, 3},
        {"eagerness 0 never reserves", {0, 0, 0}, {true, true, true}, {}, -1},
    };
    for (const FCase& C : Cases)
    {
        BattleReward_InitRewardWork();
        Drop(0, Key(SWORD));
        for (int32 K = 0; K < 3; ++K)
        {
            Pc(K + 1).km_reserve_eor = u_char(C.Eor[size_t(K)]);
            Param(K + 1).km_union_id = C.Fighting[size_t(K)] ? 0 : -1;
        }
        AimMain({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, Key(SWORD));
        for (int32 D : C.Draw)
            Draws({D});
        Reserve();
        EXPECT_EQ(Slot(0).km_rew_rsv_unit, C.Expected) << C.Name;
        if (C.Expected > 0)
        {
            EXPECT_EQ(Slot(0).km_rew_rsv_mes, 10 * C.Expected + 4) << C.Name;
            EXPECT_EQ(Slot(0).km_rew_rsv_mes2, 10 * C.Expected + 3) << C.Name;
            EXPECT_EQ(Slot(0).km_rew_rsv_last, -1) << C.Name;
            EXPECT_EQ(Param(C.Expected).km_reserve_main, 1) << C.Name;
        }
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), int32(C.Draw.size())) << C.Name;
    }
}

TEST_F(RewardReserve, TheHeroGuestsAndNeverReservedPiecesAreLeftOut)
{
    AimMain({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, Key(SWORD));
    Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 8);
    Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, 1).km_union_type = UNION_TYPE_GUEST;
    Param(1).km_union_id = 1;
    Pc(2).km_reserve_eor = 0;
    Pc(3).km_reserve_eor = 0;
    Drop(0, Key(SWORD));
    Reserve();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1) << "the hero, a guest and two who never reserve";
    Param(1).km_union_id = 0;
    Data(SWORD).km_no_buy_flag = 1;
    Reserve();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1) << "a piece that is never reserved";
    Data(SWORD).km_no_buy_flag = 0;
    Reserve();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, 1);
}

TEST_F(RewardReserve, HigherPrioritiesGoFirstAndAReservedSlotTakesNoSecond)
{
    // A sword at level 3 (priority 23) after a sword at level 1 (21): the more
    // eager character 1 gets the better one, character 2 the other.
    Drop(0, Key(SWORD), 1);
    Drop(1, Key(SWORD2), 3);
    Pc(1).km_reserve_eor = 9;
    Pc(3).km_reserve_eor = 0;
    for (int32 C = 1; C < CharacterCount; ++C)
    {
        Param(C).km_aim_main = 1;
        AimCast(C, 2, 1).km_main_weapon = SWORD;
        AimCast(C, 2, 2).km_main_weapon = SWORD2;
    }
    Reserve();
    EXPECT_EQ(Slot(1).km_rew_rsv_unit, 1);
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, 2);
    EXPECT_EQ(Slot(0).km_rew_aim_slot, 0);
    EXPECT_EQ(Slot(0).km_rew_aim_cast, 1);
}

TEST_F(RewardReserve, TheSixTriesFillTheAimSlotAndCast)
{
    struct FCase
    {
        const char* Name;
        int32 SubAimCast;                  // the sub aim's cast wanting the sword, -1 none
        int32 LesserSide;                  // the side wearing a lesser sword of its size, -1 none
        int32 WornMainLevel, WornSubLevel; // worn SWORD levels, -99 none
        int32 AimSlot, AimCast;
    };
    const FCase Cases[] = {
        {"the sub aim", 3, -1, -99, -99, 1, 3},
        {"the same piece in hand at a lower level", -1, -1, 1, -99, 0, REWARD_AIM_CAST_UPGRADE},
        {"in the sub hand", -1, -1, 5, 1, 1, REWARD_AIM_CAST_UPGRADE},
        {"a main extra aim", -1, 0, -99, -99, 0, REWARD_AIM_CAST_EXTRA},
        {"a sub extra aim", -1, 1, -99, -99, 1, REWARD_AIM_CAST_EXTRA},
        {"nothing the character wants", -1, -1, 2, 2, -2, 0},
    };
    constexpr int32 LESSER = 6; // a sword of rank 0 and the sword's size
    Pieces->Piece(LESSER, 0);
    for (const FCase& C : Cases)
    {
        BattleReward_InitRewardWork();
        Drop(0, Key(SWORD), 2);
        for (int32 K : {2, 3})
            Pc(K).km_reserve_eor = 0;
        Param(1).km_aim_sub = s_char(C.SubAimCast);
        AimCast(1, 2, 3).km_sub_weapon = C.SubAimCast < 0 ? -1 : SWORD;
        Wear(1, 1, C.WornMainLevel == -99 ? -1 : SWORD, C.WornSubLevel == -99 ? -1 : SWORD);
        if (C.LesserSide >= 0)
            Record(2 + C.LesserSide).km_eq_globalkey = Key(LESSER);
        Record(2).km_eq_lv = s_char(C.WornMainLevel);
        Record(3).km_eq_lv = s_char(C.WornSubLevel);
        Reserve();
        if (C.AimSlot == -2)
        {
            EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1) << C.Name;
            continue;
        }
        EXPECT_EQ(Slot(0).km_rew_rsv_unit, 1) << C.Name;
        EXPECT_EQ(Slot(0).km_rew_aim_slot, C.AimSlot) << C.Name;
        EXPECT_EQ(Slot(0).km_rew_aim_cast, C.AimCast) << C.Name;
        EXPECT_EQ(C.AimSlot == 0 ? Param(1).km_reserve_main : Param(1).km_reserve_sub, 1) << C.Name;
    }
}

TEST_F(RewardReserve, AnAccessoryGoesToTheSlotWhoseAimItSuitsAndBeats)
{
    Data(RING).km_eq_rank = 3;
    Data(HIDDEN).km_eq_rank = 3;
    Data(RING).km_acce_aim_flags[0] = 1; // aim type 1
    for (int32 K : {2, 3})
        Pc(K).km_reserve_eor = 0;
    AimAccessoryType(*Sheets, 1, 2, 1);
    AimAccessoryType(*Sheets, 1, 3, 1);
    Drop(0, Key(RING));
    Param(1).km_eq_accessory1 = Key(HIDDEN);
    Reserve();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, 1);
    EXPECT_EQ(Param(1).km_reserve_acce_02, 1) << "accessory 1 already ranks 3";
    EXPECT_EQ(Param(1).km_reserve_acce_01, 0);
    EXPECT_EQ(Slot(0).km_rew_rsv_name, ItemCommon_GetItemName(Key(RING)));
    // Another ring: accessory 2 is reserved now, accessory 1 is not beaten.
    Drop(1, Key(RING));
    Reserve();
    EXPECT_EQ(Slot(1).km_rew_rsv_unit, -1);
}

class RewardReserveMaterial : public RewardReserve
{
protected:
    void SetUp() override
    {
        RewardReserve::SetUp();
        for (int32 K : {2, 3})
            Pc(K).km_reserve_eor = 0;
        // The improvement that needs the great sword as its base.
        Sheets->Rows<FQuorPlanDataoutlet_customise_improvingSt>(PLANDTID_outlet_customise_improving, 1);
        Sheets->Row<FQuorPlanDataoutlet_customise_improvingSt>(PLANDTID_outlet_customise_improving, 0)
            .km_base_eq = Key(GREAT);
    }
};

TEST_F(RewardReserveMaterial, TheClaimMessageFollowsTheNeedsAndTheShortCounts)
{
    // Names: 1 the material's, 2 the main aim weapon's, 3 the sub aim
    // weapon's, -1 none. A needed base weapon that is not in hand keeps a
    // side from being complete.
    struct FCase
    {
        const char* Name;
        int32 NeedMain, NeedSub; // -1 not needed
        int32 MoneySub;
        int32 ShortMain, ShortSub, Count;
        bool bBaseInHand;
        int32 Mes, NameOf;
        int32 SellPrice = 30;
    };
    const FCase Cases[] = {
        {"the main aim lacks more than there is", 3, -1, 0, 3, 0, 2, false, 0, -1},
        {"the main aim gets what it lacks", 3, -1, 0, 2, 0, 2, false, 1, 1},
        {"and completes its aim", 3, -1, 0, 2, 0, 2, true, 2, 2},
        {"the sub aim gets what it lacks", -1, 2, 0, 0, 1, 1, false, 1, 1},
        {"half sold: the rest pays the sub aim's money", 2, -1, 30, 2, 0, 4, false, 102, 3},
        {"half sold: the rest does not cover it", 2, -1, 90, 2, 0, 4, false, 1, 1},
        // 98 at 30,000,000 pass 32 bits: taken whole, the rest covers it.
        {"half sold: a rest past 32 bits", 2, -1, 90, 2, 0, 100, false, 102, 3, 30000000},
        {"both aims: the sub side when the main needs none", 0, 2, 0, 0, 3, 2, false, 0, -1},
        {"needed by neither", 0, -1, 0, 0, 0, 2, false, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        BattleReward_InitRewardWork();
        Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_sell_price = C.SellPrice;
        Param(1).km_need_item_main_02 = C.NeedMain < 0 ? -1 : ORE;
        Param(1).km_need_num_main_02 = s_char(C.NeedMain < 0 ? 0 : C.ShortMain);
        Param(1).km_need_item_sub_03 = C.NeedSub < 0 ? -1 : ORE;
        Param(1).km_need_num_sub_03 = s_char(C.NeedSub < 0 ? 0 : C.ShortSub);
        Param(1).km_need_money_main = 0;
        Param(1).km_need_money_sub = C.MoneySub;
        Param(1).km_aim_main_weapon_id = Key(SWORD);
        Param(1).km_aim_sub_weapon_id = Key(SHIELD);
        Param(1).km_aim_main_customise = Param(1).km_aim_sub_customise =
            C.bBaseInHand ? -1 : (PLANDTID_outlet_customise_improving << 16);
        BattleReward_WriteRewardWork(0, ORE, 0, C.Count, 0, 0, 0, 0);
        Reserve();
        if (C.Mes < 0)
        {
            EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1) << C.Name;
            continue;
        }
        EXPECT_EQ(Slot(0).km_rew_rsv_unit, 1) << C.Name;
        EXPECT_EQ(Slot(0).km_rew_rsv_mes, 10 + (C.Mes == 102 ? 2 : C.Mes)) << C.Name;
        const int32 Names[] = {-1, ItemCommon_GetItemName(ORE), ItemCommon_GetItemName(Key(SWORD)),
                               ItemCommon_GetItemName(Key(SHIELD))};
        EXPECT_EQ(Slot(0).km_rew_rsv_name, Names[C.NameOf < 0 ? 0 : C.NameOf]) << C.Name;
        EXPECT_EQ(Slot(0).km_rew_rsv_mes2, 13) << C.Name;
    }
}

TEST_F(RewardReserveMaterial, SellModeComparesTheSaleWithTheSidesNeededMoney)
{
    Param(1).km_need_money_main = 60;
    Param(1).km_need_money_sub = 61;
    EXPECT_EQ(BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(1, 0, ORE, 2), 2);
    EXPECT_EQ(BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(1, 1, ORE, 2), 0);
    EXPECT_EQ(BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(1, 2, ORE, 0), 2)
        << "no side: 0";
    // 100 pieces at 30,000,000 pass 32 bits: taken whole, they cover the need.
    Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_sell_price = 30000000;
    EXPECT_EQ(BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(1, 0, ORE, 100), 2);
}

TEST_F(RewardReserve, TheHeroClaimsASlotInsideTheWork)
{
    EXPECT_EQ(BattleReward_SetReserve_GetQuor(2), 0);
    EXPECT_EQ(Slot(2).km_rew_hero_taken, 1);
    EXPECT_EQ(Script_BattleReward_SetReserve_GetQuor(8), 1);
    EXPECT_EQ(BattleReward_SetReserve_GetReservedFlag(1, 7), 1);
    EXPECT_EQ(Reports(), FStrings{"Invalid reserved slot (%d)"});
}

TEST_F(RewardReserve, TheOlderPathReservesByLevelAimFirstThenPiecesInHand)
{
    // Character 1 aims for the sword with its main aim; character 2 holds
    // one at level 0. The level-5 sword goes to the aim, the level-2 one to
    // the piece in hand.
    Pc(3).km_reserve_eor = 0;
    Param(1).km_aim_main_weapon_id = Key(SWORD);
    Wear(2, 2, SWORD, -1);
    Record(4).km_eq_lv = 0;
    Drop(0, Key(SWORD), 2);
    Drop(1, Key(SWORD), 5);
    BattleReward_SetReserve_EqWeapon();
    EXPECT_EQ(Slot(1).km_rew_rsv_unit, 1);
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, 2);
    EXPECT_EQ(Slot(0).km_rew_rsv_mes, 24);
    EXPECT_EQ(Param(2).km_reserve_main, 1);

    // A sub aim needs a main weapon held in one hand.
    BattleReward_InitRewardWork();
    Param(1).km_aim_main_weapon_id = -1;
    Param(1).km_aim_sub_weapon_id = Key(SWORD);
    Param(1).km_eq_style = 3;
    Wear(2, 2, -1, -1);
    Drop(0, Key(SWORD), 2);
    BattleReward_SetReserve_EqWeapon();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1);
    Param(1).km_eq_style = 0;
    BattleReward_SetReserve_EqWeapon();
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, 1);
    EXPECT_EQ(Param(1).km_reserve_sub, 1);
}

TEST_F(RewardReserve, TheOlderPathGivesAccessoriesFromTheHighestRankDown)
{
    Data(RING).km_eq_rank = 4;
    Data(RING).km_acce_aim_flags[0] = 1;
    Data(HIDDEN).km_eq_rank = 2;
    Data(HIDDEN).km_acce_aim_flags[0] = 1;
    Pc(3).km_reserve_eor = 0;
    Pc(1).km_reserve_eor = 9;
    for (int32 C : {1, 2})
        AimAccessoryType(*Sheets, C, 2, 1);
    Drop(0, Key(HIDDEN));
    Drop(1, Key(RING));
    EXPECT_EQ(BattleReward_SetReserve_EqAccessory_GetSecondRank(0x7FFFFFFF), 4);
    EXPECT_EQ(BattleReward_SetReserve_EqAccessory_GetSecondRank(2), -2);
    BattleReward_SetReserve_EqAccessory();
    EXPECT_EQ(Slot(1).km_rew_rsv_unit, 1) << "the rank-4 ring first, to the most eager";
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, 2);
}

// ---------------------------------------------------------------------------
// Hand-out.

class RewardHandout : public RewardReserve
{
protected:
    // Slot S reserved by character C for an aim slot and cast.
    void Reserved(int32 S, int32 Item, int32 C, int32 AimSlot, int32 AimCast, int32 Level = 0)
    {
        Drop(S, Item, Level);
        BattleReward_SetReserve_WriteReserve(S, C, 0, 0, 0, -1);
        BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(S, AimSlot, AimCast);
    }
    int32 Main(int32 C) { return Record(2 * C).km_eq_globalkey; }
    int32 Sub(int32 C) { return Record(2 * C + 1).km_eq_globalkey; }
    // A later cast of character 1's aim (type 2) wants a better sword of rank
    // 2 in Side: once a piece is handed out, the aim moves on from the cast
    // the hand-out wrote to the first later cast that beats what is worn.
    static constexpr int32 BETTER = 6;
    void LaterAim(int32 Side, int32 Cast)
    {
        Pieces->Piece(BETTER, 0);
        Data(BETTER).km_eq_rank = 2;
        (Side == 0 ? AimCast(1, 2, Cast).km_main_weapon : AimCast(1, 2, Cast).km_sub_weapon) = BETTER;
    }
};

TEST_F(RewardHandout, AReservedWeaponIsEquippedUnlessTheHeroTookIt)
{
    LaterAim(0, 1);
    LaterAim(0, 4);
    Reserved(0, Key(SWORD), 1, 0, 2, 3);
    Reserved(1, Key(SWORD2), 2, 0, 0);
    BattleReward_SetReserve_GetQuor(1);
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 0) << "the last handled slot succeeded";
    EXPECT_EQ(Main(1), Key(SWORD));
    EXPECT_EQ(Record(2).km_eq_lv, 3);
    EXPECT_EQ(Param(1).km_aim_main, 4) << "moved on from cast 2";
    EXPECT_EQ(Param(1).km_aim_main_weapon_id, Key(BETTER));
    EXPECT_EQ(Main(2), -1) << "the hero took it";
    BattleReward_InitRewardWork();
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 1) << "nothing to hand out";
}

TEST_F(RewardHandout, ATwoHandedMainWeaponRemovesTheSubWeapon)
{
    Wear(1, 1, SWORD, SHIELD);
    Param(1).km_aim_sub_weapon_id = Key(SHIELD);
    Param(1).km_phy_atk_count = 9;
    LaterAim(1, 3);
    LaterAim(1, 6);
    Reserved(0, Key(GREAT), 1, 0, 4);
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 0);
    EXPECT_EQ(Main(1), Key(GREAT));
    EXPECT_EQ(Sub(1), -1);
    EXPECT_EQ(Param(1).km_aim_sub, 6) << "moved on from cast 4";
    EXPECT_EQ(Param(1).km_aim_sub_weapon_id, Key(BETTER));
    EXPECT_EQ(Param(1).km_phy_atk_count, 0);
}

TEST_F(RewardHandout, ATwoHandedPieceNeverGoesToTheSubSlot)
{
    Wear(1, 1, SWORD, -1);
    Reserved(0, Key(GREAT), 1, 1, 0);
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 1);
    EXPECT_EQ(Sub(1), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid Data! two_handed weapon is set for sub slot!"});
}

TEST_F(RewardHandout, TheOlderHandOutKeepsTheAimCastsAndTheSubAimsMoney)
{
    Wear(1, 1, -1, SWORD);
    Param(1).km_aim_main = 3;
    Param(1).km_aim_sub = 5;
    Param(1).km_need_money_sub = 700;
    Param(1).km_need_money_mode_sub = 1;
    LaterAim(0, 5);
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal_Eq(1, Key(SWORD2), 2, 0), 0);
    EXPECT_EQ(Main(1), Key(SWORD2));
    EXPECT_EQ(Param(1).km_aim_main, 5) << "moved on from cast 3";
    EXPECT_EQ(Param(1).km_aim_sub, 5);
    EXPECT_EQ(Param(1).km_need_money_sub, 700);
    // The aim-driven hand-out sets the cast and works the sub aim's money out.
    LaterAim(0, 4);
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal_EqNew(1, Key(SWORD), 1, 0, 3), 0);
    EXPECT_EQ(Param(1).km_aim_main, 4) << "moved on from cast 3";
    EXPECT_EQ(Param(1).km_need_money_sub, 0) << "no base weapon or material to buy";
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal_Eq(1, Key(SWORD2), 2, 2), 1) << "no weapon slot";
}

TEST_F(RewardHandout, TheSubAimsMoneyIsItsPurchasesLessMoneyAndSurplus)
{
    // The sub aim still needs the great sword (500) and 3 ore (40 each); the
    // character has 10 and 2 surplus pieces of the second material (25 each).
    Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 2);
    Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_buy_price = 40;
    Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1).km_sell_price = 25;
    Data(GREAT).km_buy_price = 500;
    Param(1).km_money = 10;
    // The sub way improves the great sword with 3 ore and 1 of the second
    // material, of which the character carries 3; it wears a shield.
    using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;
    Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, 1);
    FImproveRow& Way = Sheets->Row<FImproveRow>(PLANDTID_outlet_customise_improving, 0);
    Way.km_create_item = Way.km_base_eq = Key(GREAT);
    Way.km_need_daiji = -1;
    Way.km_mat_item_1 = ORE;
    Way.km_mat_num_1 = 3;
    Way.km_mat_item_2 = ORE + 1;
    Way.km_mat_num_2 = 1;
    Way.km_mat_item_3 = Way.km_mat_item_4 = -1;
    Wear(1, 1, -1, SHIELD);
    Param(1).km_aim_sub_customise = PLANDTID_outlet_customise_improving << 16;
    Param(1).km_need_item_sub_01 = ORE;
    Param(1).km_need_item_sub_02 = ORE + 1;
    Param(1).km_item1 = ORE + 1;
    Param(1).km_num1 = 3;
    struct FCase
    {
        int32 Mode, Expected;
        int32 OreBuyPrice = 40;
    };
    // Mode 2: 500 / 5 + 3 x 40 / 5 - 10 - 2 x 25; mode 1: 500 - 10 - 50; mode 0: nothing.
    // 3 ore at 1,000,000,000 pass 32 bits: the purchases hold at the cap.
    const FCase Cases[] = {{2, 64}, {1, 440}, {0, 0}, {2, PARTY_MONEY_MAX - 60, 1000000000}};
    for (const FCase& C : Cases)
    {
        Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_buy_price = C.OreBuyPrice;
        Param(1).km_need_money_mode_sub = u_char(C.Mode);
        Param(1).km_need_money_sub = 999;
        EXPECT_EQ(BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew(1, 0, Key(SWORD2), 0, 0), 0);
        EXPECT_EQ(Param(1).km_need_money_sub, C.Expected) << C.Mode;
    }
}

TEST_F(RewardHandout, AnAccessoryMustBeatTheOneItReplaces)
{
    Data(RING).km_eq_rank = 2;
    Data(RING).km_acce_aim_flags[0] = 1;
    Data(HIDDEN).km_eq_rank = 2;
    AimAccessoryType(*Sheets, 1, 2, 1);
    AimAccessoryType(*Sheets, 1, 3, 1);
    Param(1).km_eq_accessory1 = Param(1).km_eq_accessory2 = Key(HIDDEN);
    Reserved(0, Key(RING), 1, -1, -1);
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 1) << "no better than either";
    Param(1).km_eq_accessory2 = -1;
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 0);
    EXPECT_EQ(Param(1).km_eq_accessory1, Key(HIDDEN));
    EXPECT_EQ(Param(1).km_eq_accessory2, Key(RING));
}

TEST_F(RewardHandout, AMaterialLandsInTheCharactersOwnSlotForItFirst)
{
    struct FCase
    {
        int32 HaveSlot, FreeSlot;
        int32 Expected, Slot; // the result and the slot counted into (-1 none)
        bool bNewSlot;
    };
    const FCase Cases[] = {{3, 5, 0, 3, false}, {-1, 5, 0, 5, true}, {-1, -1, 1, -1, false}};
    s_int* Items[] = {&Param(1).km_item1, &Param(1).km_item2, &Param(1).km_item3, &Param(1).km_item4,
                      &Param(1).km_item5, &Param(1).km_item6, &Param(1).km_item7, &Param(1).km_item8};
    s_char* Nums[] = {&Param(1).km_num1, &Param(1).km_num2, &Param(1).km_num3, &Param(1).km_num4,
                      &Param(1).km_num5, &Param(1).km_num6, &Param(1).km_num7, &Param(1).km_num8};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        BattleReward_InitRewardWork();
        // Slots before the free one hold other items (1 each); the ore's own
        // slot holds 1.
        for (int32 H = 1; H <= 8; ++H)
        {
            const bool bFree = C.FreeSlot > 0 && H >= C.FreeSlot;
            *Items[H - 1] = H == C.HaveSlot ? ORE : bFree ? -1 : Key(RING);
            *Nums[H - 1] = s_char(bFree ? 0 : 1);
        }
        BattleReward_WriteRewardWork(0, ORE, 0, 4, 0, 0, 0, 0);
        BattleReward_SetReserve_WriteReserve(0, 1, 0, 0, 0, -1);
        EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), C.Expected) << C.HaveSlot;
        if (C.Slot < 0)
        {
            EXPECT_EQ(AimEquipment_GetHaveSlot(1, ORE), -1);
            EXPECT_EQ(Reports(), FStrings{"Can't Find Void Slot in Unit Item! Invalid Program!"});
            continue;
        }
        EXPECT_EQ(AimEquipment_GetHaveSlot(1, ORE), C.Slot);
        EXPECT_EQ(*Nums[C.Slot - 1], C.bNewSlot ? 4 : 5);
    }
}

TEST_F(RewardHandout, SurplusMaterialPaysTheMoneyTheAimsStillNeed)
{
    Param(1).km_need_item_main_01 = ORE;
    Param(1).km_need_num_main_01 = 3;
    Param(1).km_need_money_main = 100;
    BattleReward_WriteRewardWork(0, ORE, 0, 5, 0, 0, 0, 0);
    BattleReward_SetReserve_WriteReserve(0, 1, 0, 0, 0, -1);
    BattleReward_SetReserve_GetPersonal();
    EXPECT_EQ(Param(1).km_need_money_main, 100 - 2 * 30) << "two pieces beyond the need of three";
}

TEST_F(RewardHandout, AnUpgradeForTheMainSideTurnsSubWhenTheHeroTookTheSubPiece)
{
    Wear(1, 1, SWORD, -1);
    Record(2).km_eq_lv = 0;
    Reserved(0, Key(SWORD2), 1, 1, 2);
    BattleReward_SetReserve_GetQuor(0);
    Reserved(1, Key(SWORD), 1, 0, REWARD_AIM_CAST_UPGRADE, 4);
    Param(1).km_aim_sub = 0;
    AimCast(1, 2, 6).km_sub_weapon = SWORD;
    EXPECT_EQ(BattleReward_SetReserve_GetPersonal(), 0);
    EXPECT_EQ(Slot(1).km_rew_aim_slot, 1);
    EXPECT_EQ(Slot(1).km_rew_aim_cast, 6);
    EXPECT_EQ(Sub(1), Key(SWORD));
    EXPECT_EQ(Record(3).km_eq_lv, 4);
    EXPECT_EQ(Main(1), Key(SWORD)) << "the main weapon stays";
}

TEST_F(RewardHandout, ASubUpgradeTurnsMainWhenBothAreUpgradesAndTheHeroTookTheMainOne)
{
    struct FCase
    {
        const char* Name;
        int32 MainCast, SubCast, bInHandLower;
        int32 AimSlot, AimCast;
    };
    const FCase Cases[] = {
        {"both upgrades of the piece in hand", REWARD_AIM_CAST_UPGRADE, REWARD_AIM_CAST_UPGRADE, 1, 0,
         REWARD_AIM_CAST_UPGRADE},
        {"not in hand at a lower level", REWARD_AIM_CAST_UPGRADE, REWARD_AIM_CAST_UPGRADE, 0, 1,
         REWARD_AIM_CAST_UPGRADE},
        {"one extra aim", REWARD_AIM_CAST_EXTRA, REWARD_AIM_CAST_UPGRADE, 1, 1, REWARD_AIM_CAST_UPGRADE},
        {"both casts of the aims: the main cast it meets", 1, 2, 0, 0, 7},
    };
    for (const FCase& C : Cases)
    {
        BattleReward_InitRewardWork();
        // The sword is held in the main hand at a lower level, or not at all;
        // the main aim wants it at cast 7.
        Wear(1, 1, C.bInHandLower ? SWORD : -1, -1);
        Record(2).km_eq_lv = -1;
        Param(1).km_aim_main = 0;
        AimCast(1, 2, 7).km_main_weapon = SWORD;
        Reserved(0, Key(SWORD2), 1, 0, C.MainCast);
        BattleReward_SetReserve_GetQuor(0);
        Reserved(1, Key(SWORD), 1, 1, C.SubCast);
        BattleReward_SetReserve_GetPersonal_ConvertMainSub(1);
        EXPECT_EQ(Slot(1).km_rew_aim_slot, C.AimSlot) << C.Name;
        EXPECT_EQ(Slot(1).km_rew_aim_cast, C.AimCast) << C.Name;
    }
}

} // namespace
