// Damage and death of a unit, the kill presentation's questions, the drop and
// the growth after a victory.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitDamage.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/RewardFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ExtraBattleRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleActionDataCases.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using FStatusList = std::vector<std::pair<int32, int32>>;
using FWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;

constexpr int32 EQUIPMENT = PLANDTID_equipment_data;
constexpr int32 PC = 0;   // party record 0, character 1
constexpr int32 ALLY = 1; // same union as PC
constexpr int32 MON = 41; // monster row 2, character 2

// Fixture for damage, death and growth. Units 0 and 1 share union 0, unit 5 belongs to union 1,
// and unit 41 is the enemy. This gives the damage rules a target of the same union, one of the
// same side and one of the other side. Status changes are observed as recorded calls, not read
// back from the units.
class BattleUnitDamage : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 4);
        Sheets->Rows<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 1);
        Sheets->Rows<FQuorPlanDatabattle_specials_impressSt>(PLANDTID_battle_specials_impress, 4);
        Sheets->EnterUnit(PC, 0);
        Sheets->EnterUnit(ALLY, 1);
        Sheets->EnterUnit(5, 2);
        Sheets->EnterUnit(MON, -1, 2);
        // A party unit finds its character through its party record, a monster through its monster
        // row. Both party units point at character 1 and the monster at character 2, so a test can
        // tell which route was taken.
        Sheets->Param(0).km_chara_pc_id = 1;
        Sheets->Param(1).km_chara_pc_id = 1;
        Monster(2).km_chara_id = 2;
        // -1 stands for no weapon. The weapon tests put pieces here when they need them.
        Monster(2).km_eq_main = -1;
        Monster(2).km_eq_sub = -1;
        for (int32 U : {PC, ALLY, 5, MON})
            Hp(U, 100, 200);
        Builtins->TrackStatusChanges();
    }
    void Hp(int32 U, int32 Now, int32 Max)
    {
        Sheets->Unit(U).km_hp_now = Now;
        Sheets->Unit(U).km_hp_max = Max;
    }
    FUnitCharactersRow& Character(int32 R)
    {
        return Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, R);
    }
    FUnitMonsterRow& Monster(int32 R)
    {
        return Sheets->Row<FUnitMonsterRow>(PLANDTID_unit_battle_monster, R);
    }
    FWeaponRow& Weapon(int32 R) { return Sheets->Row<FWeaponRow>(PLANDTID_t_unit_equipment_weapon, R); }
    // The recorded calls as pairs of unit and status number, in the order made. In these tests
    // status 0 is low HP, 1 dead and 2 escaped.
    FStatusList Applied() const { return Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus); }
    FStatusList Released() const
    {
        return Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus);
    }
    std::vector<std::string> Reports() const { return Builtins->FailedAsserts(); }
};

TEST_F(BattleUnitDamage, DamageAndHealingKeepTheLowHpAndDeadStatuses)
{
    // Damage is negative for healing. Killed is the function's answer, and the lists hold the
    // status calls expected from that single hit.
    struct FCase
    {
        const char* Name;
        int32 Now, Max, Damage;
        int32 Hp, Killed;
        FStatusList Applied, Released;
    };
    // Low HP means at most 30 % of hp_max: 60 of 200 is 30 % and applies status 0, 62 of 200 is 31
    // % and releases it. One of the two calls is made in each case, even when HP is 0. Healing
    // from 0 HP also releases the dead status. A kill is only returned as 1 and status 1 is not
    // applied here, which leaves that step to the caller.
    const FCase Cases[] = {
        {"down to 15 %", 50, 200, 20, 30, 0, {{PC, 0}}, {}},
        {"killed", 50, 200, 60, 0, 1, {{PC, 0}}, {}},
        {"exactly to 0 kills", 50, 200, 50, 0, 1, {{PC, 0}}, {}},
        {"a dead unit healed", 0, 200, -40, 40, 0, {{PC, 0}}, {{PC, 1}}},
        {"healing stops at hp_max", 100, 200, -500, 200, 0, {}, {{PC, 0}}},
        {"30 % is low", 61, 200, 1, 60, 0, {{PC, 0}}, {}},
        {"31 % is not", 63, 200, 1, 62, 0, {}, {{PC, 0}}},
        {"a dead unit hit again", 0, 200, 10, 0, 1, {{PC, 0}}, {}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Hp(PC, C.Now, C.Max);
        EXPECT_EQ(BattleUnit_AddDamage(PC, C.Damage), C.Killed) << C.Name;
        EXPECT_EQ(Sheets->Unit(PC).km_hp_now, C.Hp) << C.Name;
        EXPECT_EQ(Applied(), C.Applied) << C.Name;
        EXPECT_EQ(Released(), C.Released) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BattleUnit_bStatusChange), C.Killed ? 0 : 1)
            << C.Name << ": a survivor's change is shown";
        EXPECT_EQ(Reports(), std::vector<std::string>{}) << C.Name;
    }
}

TEST_F(BattleUnitDamage, NoHpMaxIsReportedAndLeavesTheLowHpStatus)
{
    // With a maximum of 0 there is no percentage to compare with the 30 % limit. The low HP status
    // is neither applied nor released, and the answer is "not killed".
    Hp(PC, 50, 0);
    EXPECT_EQ(BattleUnit_AddDamage(PC, 10), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid hp_max detected.(unitIdx = %d)\n"});
    EXPECT_EQ(Applied(), FStatusList{});
    EXPECT_EQ(Released(), FStatusList{});
}

TEST_F(BattleUnitDamage, DamageToAUnitOutsideTheRecordIsReported)
{
    for (int32 Bad : {-1, 80})
    {
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_AddDamage(Bad, 10), 0) << Bad;
        EXPECT_EQ(Reports().size(), 1u) << Bad;
        // The zero count shows that the call ends early: an ordinary hit that does not kill asks
        // for one status display.
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BattleUnit_bStatusChange), 0) << Bad;
    }
}

TEST_F(BattleUnitDamage, OwnUnionNeverKillsALivingUnit)
{
    // Damage is the amount before the correction and Expected the amount after it. The function
    // only answers a number; the target's HP is set by the test.
    struct FCase
    {
        const char* Name;
        int32 Caster, Target, Hp;
        bool bDead;
        int32 Damage, Expected;
    };
    // Within a union the damage is capped at one less than the target's HP. With 50 HP, 80 and 50
    // both become 49, and 49 passes unchanged. Unit 5 is on the same side but in another union, so
    // its damage is not capped. Healing is negative and stays below the cap.
    const FCase Cases[] = {
        {"own union leaves 1 HP", ALLY, PC, 50, false, 80, 49},
        {"exactly the HP", ALLY, PC, 50, false, 50, 49},
        {"one short of the HP", ALLY, PC, 50, false, 49, 49},
        {"a dead target", ALLY, PC, 50, true, 80, 80},
        {"another union of the side", 5, PC, 50, false, 80, 80},
        {"an enemy", MON, PC, 50, false, 80, 80},
        {"no caster", -1, PC, 50, false, 80, 80},
        {"a heal", ALLY, PC, 50, false, -30, -30},
    };
    for (const FCase& C : Cases)
    {
        // The status is written in each case, also when it is false, so the dead target does not
        // carry over into the next case. The dead case keeps 50 HP: death is judged by the status,
        // not by HP.
        Builtins->SetUnitStatus(C.Target, 1, C.bDead);
        Sheets->Unit(C.Target).km_hp_now = C.Hp;
        EXPECT_EQ(BattleUnit_AddDamageCorrection(C.Caster, C.Target, C.Damage), C.Expected) << C.Name;
    }
    EXPECT_EQ(Reports(), std::vector<std::string>{});
    // Unit 3 would belong to the caster's union by its number, but it is not in the battle. It is
    // reported and the damage is returned without the cap.
    EXPECT_EQ(BattleUnit_AddDamageCorrection(ALLY, 3, 80), 80) << "a target that is not entered";
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid Unit detected.\n"});
}

TEST_F(BattleUnitDamage, DropIsTheRewardDrawOfAMonster)
{
    // 1 only when the monster's drops wrote a monster item into the reward work.
    struct FCase
    {
        const char* Name;
        int32 Unit;
        int32 SureDrop; // -1 none
        int32 Expected;
    };
    // The tool shows the difference between dropping something and the answer: it is written into
    // the reward work like the monster item, yet the function answers 0.
    const FCase Cases[] = {
        {"a party unit draws nothing", PC, RewardMonsItemKey(0), 0},
        {"a monster item", MON, RewardMonsItemKey(0), 1},
        {"a tool", MON, (PLANDTID_item_dougu << 16) | 0, 0},
        {"no drop", MON, -1, 0},
    };
    for (const FCase& C : Cases)
    {
        // The reward sheets are laid out anew for each case, so slot 0 cannot still hold the item
        // of the case before.
        RewardSheets(*Sheets);
        RewardSureDrop(*Sheets, 2, C.SureDrop);
        EXPECT_EQ(BattleUnit_DropItem(C.Unit), C.Expected) << C.Name;
        // For the party unit the slot must still be empty (-1), although monster row 2 has a sure
        // drop waiting. The draw must not run at all.
        EXPECT_EQ(Sheets->Row<FRewardSlotRow>(PLANDTID_t_battle_reward, 0).km_rew_item,
                  C.Unit == MON ? C.SureDrop : -1)
            << C.Name;
    }
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(BattleUnitDamage, SpecialTargetAsksTheSpecialBattleAboutTheMonsterRow)
{
    EXPECT_EQ(BattleUnit_IsSpecialTargetUnit(MON), 0) << "no special battle condition";
    // The special battle names monster rows, not units. Row 2 is the one unit 41 was entered with,
    // while unit 42 below uses row 1 and is no target.
    SetSpecialBattleTargets(*Sheets, {2});
    EXPECT_EQ(BattleUnit_IsSpecialTargetUnit(MON), 1);
    // A player unit carrying the target's monster row is never a target.
    Sheets->Unit(PC).km_id_mons = 2;
    EXPECT_EQ(BattleUnit_IsSpecialTargetUnit(PC), 0) << "never asked for a player unit";
    Sheets->EnterUnit(42, -1, 1);
    EXPECT_EQ(BattleUnit_IsSpecialTargetUnit(42), 0);

    Sheets->Unit(42).km_id_mons = -1;
    Builtins->Clear();
    EXPECT_EQ(BattleUnit_IsSpecialTargetUnit(42), 0);
    // Only the last report is compared, because a lookup with row -1 may report on its way before
    // the final message.
    EXPECT_EQ(Reports().back(), "Invalid sBTL_MONS detected.(unitIdx = %d, m = %d)\n");
}

TEST_F(BattleUnitDamage, CharacterFlagsAndRagdollWeightByBreed)
{
    struct FCase
    {
        int32 Breed, Sex;
        int32 Rate; // -1: none set
    };
    // The rate depends on the breed, and for breed 0 also on the sex: sex 1 gets 200 and sex 0
    // none. A breed without a rate, like 1 or -1, must cause no call at all, so that the unit
    // keeps its present weight.
    const FCase Cases[] = {{0, 0, -1},   {0, 1, 200},  {2, 0, 300}, {29, 0, 425}, {35, 1, 325},
                           {36, 0, 275}, {45, 0, 180}, {1, 1, -1},  {-1, 0, -1}};
    // Each breed is tried on both a party unit and a monster, since they reach their character row
    // by different routes.
    for (const FCase& C : Cases)
        for (int32 U : {PC, MON})
        {
            Builtins->Clear();
            FUnitCharactersRow& Row = Character(U == PC ? 1 : 2);
            Row.km_breed = s_short(C.Breed);
            Row.km_sex_type = u_char(C.Sex);
            EXPECT_EQ(BattleUnit_SetRagdollWeightParam(U), -1);
            const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_SetUnitRagdollWeightRate);
            // This has to be an ASSERT: Calls[0] is read below and must not be reached when the
            // list is empty.
            ASSERT_EQ(Calls.size(), C.Rate < 0 ? 0u : 1u) << C.Breed << " " << C.Sex;
            if (C.Rate >= 0)
            {
                EXPECT_EQ(Calls[0].Args, (std::vector<int32>{U, C.Rate})) << C.Breed << " " << C.Sex;
            }
        }

    Character(1).km_capture_deny = 1;
    // Each flag is set on one character only, so reading the other flag or the other character
    // gives a wrong answer. The 3 checks that any value other than 0 is answered as 1.
    Character(2).km_ragdoll_deny = 3;
    EXPECT_EQ(BattleUnit_IsCaptureDeny(PC), 1);
    EXPECT_EQ(BattleUnit_IsRagdollDeny(PC), 0);
    EXPECT_EQ(BattleUnit_IsCaptureDeny(MON), 0);
    EXPECT_EQ(BattleUnit_IsRagdollDeny(MON), 1);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(BattleUnitDamage, MissingCharacterIsReportedAndDeniesNothing)
{
    Sheets->Param(0).km_chara_pc_id = 9; // past the sheet
    // Three ways to have no character: a row past the sheet for the party unit, -1 for the
    // monster, and a unit outside the record. Each must end without a ragdoll call and with at
    // least one report.
    Monster(2).km_chara_id = -1;
    for (int32 U : {PC, MON, 80})
    {
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_IsCaptureDeny(U), 0) << U;
        EXPECT_EQ(BattleUnit_IsRagdollDeny(U), 0) << U;
        EXPECT_EQ(BattleUnit_SetRagdollWeightParam(U), -1) << U;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetUnitRagdollWeightRate), 0) << U;
        EXPECT_FALSE(Reports().empty()) << U;
    }
}

TEST_F(BattleUnitDamage, DemiseIsReadOnlyForAMonster)
{
    Monster(2).km_demise = 7;
    // Unit 42 is in the battle but its monster row does not exist, while unit 43 was not entered.
    // Together with the party unit and unit 80 this gives four different ways to the answer -1.
    Sheets->EnterUnit(42, -1, 9); // past the sheet
    EXPECT_EQ(BattleUnit_GetDemise(MON), 7);
    EXPECT_EQ(BattleUnit_GetDemise(PC), -1);
    EXPECT_EQ(BattleUnit_GetDemise(43), -1) << "no monster row";
    EXPECT_EQ(BattleUnit_GetDemise(42), -1);
    EXPECT_EQ(BattleUnit_GetDemise(80), -1);
}

// Weapons: party unit PC carries weapon rows 0 (main) and 1 (sub), the keys
// MAIN and SUB (or SHIELD). Each piece has one death timeline: MAIN 3, SUB 4,
// SHIELD 1, the monster's pieces 2 (row 4) and 0 (row 2).
class BattleUnitWeapon : public BattleUnitDamage
{
protected:
    // Rows of the equipment sheet. They are reached through the weapon sheet: the party record
    // holds a weapon row, whose global key names the sheet and the row of the piece.
    static constexpr int32 MAIN = 3, SUB = 5, SHIELD = 6;
    void SetUp() override
    {
        BattleUnitDamage::SetUp();
        Sheets->Param(0).km_eq_id_main = 0;
        Sheets->Param(0).km_eq_id_sub = -1;
        Weapon(0).km_eq_globalkey = Key(MAIN);
        Weapon(1).km_eq_globalkey = Key(SUB);
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 10);
        // Pairs of equipment row and timeline number. The timeline becomes a single bit, for
        // example 1 << 3 = 8 for MAIN, so the draw within a piece has one possible result and the
        // answer shows which piece was chosen.
        const int32 Timelines[][2] = {{MAIN, 3}, {SUB, 4}, {SHIELD, 1}, {4, 2}, {2, 0}};
        for (const auto& T : Timelines)
            Pieces->Piece(T[0], T[0] == SHIELD ? 1 : 0).km_internal_attr_control = 1u << T[1];
        // A draw of the piece's own timeline has one candidate; the choice
        // between two weapons answers what a case queues.
        Builtins->Answer(EBuiltin::_Prog_GetRandom, [this](const BuiltinArgs& A)
                         { return A.Int(1) == 2 && !Picks.empty() ? Pick() : 0; });
    }
    // Takes the oldest queued answer and removes it, so each queued number serves one draw. The
    // queue must not be empty, which the callback checks first.
    int32 Pick()
    {
        const int32 P = Picks.front();
        Picks.erase(Picks.begin());
        return P;
    }
    // The draws between two weapons (_Prog_GetRandom(2)).
    int32 WeaponDraws() const
    {
        int32 N = 0;
        for (const FBuiltinCall& Call : Builtins->CallsOf(EBuiltin::_Prog_GetRandom))
            N += Call.Args == std::vector<int32>{2} ? 1 : 0;
        return N;
    }
    std::vector<int32> Picks;
    std::unique_ptr<FEquipmentRows> Pieces;
    static int32 Key(int32 Row) { return Common_MakeGlobalKey(EQUIPMENT, Row); }
    // The sub weapon's key, or none for -1.
    void Sub(int32 SubKey)
    {
        Sheets->Param(0).km_eq_id_sub = SubKey == -1 ? -1 : 1;
        Weapon(1).km_eq_globalkey = SubKey;
    }
};

TEST_F(BattleUnitWeapon, DeathTimelineOfTheMainShieldOrEitherWeapon)
{
    // SubFlag 0 asks for a timeline of the weapons carried, 1 for that of the shield. Random is
    // the answer queued for the draw between two weapons: 0 takes the main weapon, 1 the sub
    // weapon.
    struct FCase
    {
        const char* Name;
        int32 SubKey; // -1: none
        int32 SubFlag;
        int32 Random; // -1: no draw
        int32 Expected;
        std::vector<std::string> Reports;
    };
    // A shield is no candidate for flag 0, so main and shield needs no draw. With flag 1 a report
    // does not always end the search: a sub weapon that is no shield is reported and its timeline
    // 4 is still returned. A missing piece or a key of another sheet goes on to a last report and
    // gives -1, which explains the lists of three and two texts.
    const FCase Cases[] = {
        {"main only", -1, 0, -1, 3, {}},
        {"main and shield", Key(SHIELD), 0, -1, 3, {}},
        {"the shield asked for", Key(SHIELD), 1, -1, 1, {}},
        {"two weapons, first drawn", Key(SUB), 0, 0, 3, {}},
        {"two weapons, second drawn", Key(SUB), 0, 1, 4, {}},
        {"shield asked, none worn",
         -1,
         1,
         -1,
         -1,
         {"Invalid subweapon detected.(not equip)(unitid = %d)\n",
          "Invalid subweapon detected.(kind error)(unitId = %d)\n",
          "Invalid sid detected.(sid = %d, subWeaponid = %d)\n"}},
        {"shield asked, a weapon worn",
         Key(SUB),
         1,
         -1,
         4,
         {"Invalid subweapon detected.(kind error)(unitId = %d)\n"}},
        {"sub key of another sheet",
         Common_MakeGlobalKey(136, 2),
         1,
         -1,
         -1,
         {"Invalid subweapon detected.(kind error)(unitId = %d)\n",
          "Invalid sid detected.(sid = %d, subWeaponid = %d)\n"}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Sub(C.SubKey);
        Picks.clear();
        if (C.Random >= 0)
            Picks.push_back(C.Random);
        EXPECT_EQ(BattleUnit_GetWeaponDeadRagdollVorlId(PC, C.SubFlag), C.Expected) << C.Name;
        // Besides the result, the number of draws is checked: a needless draw would shift the
        // random sequence for whatever draws next.
        EXPECT_EQ(WeaponDraws(), C.Random >= 0 ? 1 : 0) << C.Name;
        EXPECT_EQ(Reports(), C.Reports) << C.Name;
    }
}

TEST_F(BattleUnitWeapon, DeathTimelineWithoutAMainWeaponIsReported)
{
    Sheets->Param(0).km_eq_id_main = -1;
    EXPECT_EQ(BattleUnit_GetWeaponDeadRagdollVorlId(PC, 0), -1);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid mainweapon detected.(unitid = %d)\n"});
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0) << "no piece's timeline drawn";

    Builtins->Clear();
    Sheets->Param(0).km_eq_id_main = 20; // past the weapon rows
    EXPECT_EQ(BattleUnit_GetWeaponDeadRagdollVorlId(PC, 0), -1);
    EXPECT_EQ(Reports().size(), 2u) << "the weapon row and the main weapon";

    Builtins->Clear();
    // Cuts the chain one step earlier, at the party record. Only the first report is compared,
    // because the steps after it may report the missing weapon as well.
    Sheets->Unit(PC).km_id_pc = -1;
    EXPECT_EQ(BattleUnit_GetWeaponDeadRagdollVorlId(PC, 0), -1);
    EXPECT_EQ(Reports().front(), "Invalid pc id detected.(SLabel_sUNIT_BATTLE_WORK : %d -> %d)\n");
}

TEST_F(BattleUnitWeapon, MonsterWeaponsComeFromItsMonsterRow)
{
    // A monster row names the equipment row directly, without a weapon row between. Row 4 has
    // timeline 2.
    Monster(2).km_eq_main = 4;
    EXPECT_EQ(BattleUnit_GetWeaponDeadRagdollVorlId(MON, 0), 2);
    Monster(2).km_eq_sub = 2;
    Picks = {1};
    // The queued 1 picks the sub weapon, row 2, whose timeline is 0. Here 0 is a real result;
    // failure would be -1.
    EXPECT_EQ(BattleUnit_GetWeaponDeadRagdollVorlId(MON, 0), 0);
    // One draw for both calls together: the first call had a single weapon to choose from.
    EXPECT_EQ(WeaponDraws(), 1);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(BattleUnitWeapon, AttributeTimelineOfTheMainWeaponsImpression)
{
    auto Equipment = [&](int32 R) -> FQuorPlanDataequipment_dataSt&
    { return Sheets->Row<FQuorPlanDataequipment_dataSt>(EQUIPMENT, R); };
    // Clears the impression of each row used here, so that only MAIN and row 4 lead on to an
    // impression row.
    for (int32 R = 0; R < 8; ++R)
        Equipment(R).km_impress_row = -1;
    Equipment(MAIN).km_impress_row = 2;
    Equipment(4).km_impress_row = 9; // past the impression rows
    Sheets->Row<FQuorPlanDatabattle_specials_impressSt>(PLANDTID_battle_specials_impress, 2).km_attr_vorl_id =
        66;
    struct FCase
    {
        const char* Name;
        int32 MainKey;
        int32 Expected;
        size_t Reports;
    };
    // The chain runs from the main weapon's key to the equipment row, on to its impression row and
    // then to the timeline, 66. An impression of -1 is a normal state and silent, while a broken
    // link is reported once. The last key has the row number of MAIN but another sheet: a lookup
    // that ignored the sheet would find 66.
    const FCase Cases[] = {
        {"impression with a timeline", Key(MAIN), 66, 0},
        {"no impression", Key(1), -1, 0},
        {"impression past the sheet", Key(4), -1, 1},
        {"equipment past the sheet", Key(20), -1, 1},
        {"no main weapon", -1, -1, 1},
        {"a key of another sheet", Common_MakeGlobalKey(136, MAIN), -1, 1},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Weapon(0).km_eq_globalkey = C.MainKey;
        EXPECT_EQ(BattleUnit_GetWeaponAttrVorlId(PC), C.Expected) << C.Name;
        EXPECT_EQ(Reports().size(), C.Reports) << C.Name;
    }
}

TEST_F(BattleUnitDamage, GrowthAfterVictoryForLivingPartyUnitsAtTheMonstersMeanLevel)
{
    auto& Rank = Sheets->Row<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 0);
    Sheets->EnterUnit(10, 3); // union 2: a guest
    Sheets->EnterUnit(15, 4); // union 3: a summon
    Sheets->Union(2).km_union_type = 1;
    // The union type decides who may grow: 1 marks guests and 2 summons, and neither takes part.
    // With unit 0 dead, units 1 and 5 remain.
    Sheets->Union(3).km_union_type = 2;
    Builtins->SetUnitStatus(PC, 1); // dead
    constexpr int32 RESERVE = 3;    // a leader outside every union
    Sheets->Param(RESERVE).km_is_party_member = 1;
    Sheets->Param(RESERVE).km_is_party_leader = 1;
    Sheets->Param(RESERVE).km_union_id = -1;
    Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
    struct FCase
    {
        int32 Count, Total, Mean;
    };
    // The mean is an integer division: 25 / 2 = 12. A count of 0 must give 0 and not divide, and a
    // negative total, -9 / 3 = -3, is raised to 0.
    for (const FCase& C : {FCase{2, 25, 12}, FCase{0, 25, 0}, FCase{3, 0, 0}, FCase{3, -9, 0}})
    {
        // Clear drops the recorded calls but keeps the unit statuses, so unit 0 stays dead through
        // all four rounds.
        Builtins->Clear();
        Rank.km_entered_monster_count = u_short(C.Count);
        Rank.km_entered_monster_level_total = C.Total;
        EXPECT_EQ(BattleUnitPlayer_Growth_AfterBattle(), -1);
        // The lotteries of each grown unit print its level difference to the
        // mean (battle rank 0); the reserve share runs once, after the first.
        std::vector<std::vector<int32>> Lines;
        // Growth is followed through its printed lines. The values of a format start at Args[3],
        // so in the first format Args[3] is the unit and Args[5] the level difference. Reserve
        // lines get -1 in front to tell them from units.
        for (const FBuiltinCall& Call : Builtins->CallsOf(EBuiltin::_Prog_Printff))
            if (Call.Format == "UnitGrowthParam_Extra -> %d start. symbol = %d, rank_diff = %d\n")
                Lines.push_back({Call.Args[3], Call.Args[5]});
            else if (Call.Format == "growth reserve unit = %d\n")
                Lines.push_back({-1, Call.Args[3]});
        // The sequence is part of the check: unit 1 grows first, the reserve share follows at
        // once, and unit 5 comes after it without a second share.
        const std::vector<std::vector<int32>> Expected = {{ALLY, C.Mean}, {-1, RESERVE}, {5, C.Mean}};
        EXPECT_EQ(Lines, Expected) << C.Count << " " << C.Total;
    }
}

TEST_F(BattleUnitDamage, VictoryWithOnlyGuestsAndSummonsAliveGrowsNobody)
{
    Sheets->EnterUnit(10, 3);
    Sheets->EnterUnit(15, 4);
    Sheets->Union(2).km_union_type = 1;
    Sheets->Union(3).km_union_type = 2;
    // Escaped units are left out of the growth just as dead ones are. Units 10 and 15 are alive
    // but belong to a guest and a summon union, so nobody is left.
    for (int32 U : {PC, ALLY, 5})
        Builtins->SetUnitStatus(U, 2); // escaped
    Builtins->Clear();
    BattleUnitPlayer_Growth_AfterBattle();
    // Neither a unit's growth nor the reserve share prints its opening line.
    for (const std::string& Line : Builtins->Traces())
    {
        EXPECT_EQ(Line.find("UnitGrowthParam_BtlAlive"), std::string::npos) << Line;
        EXPECT_EQ(Line.find("growth reserve unit"), std::string::npos) << Line;
    }
}
TEST(BattleUnitDamageTable, EveryFunctionIsRegisteredWithItsArgumentCount)
{
    // The second number is the argument count under which each function is registered. It has to
    // follow the C++ signature, so a changed parameter list needs a change here too.
    ExpectRegistered({{"BattleUnit_AddDamage", 2},
                      {"BattleUnit_AddDamageCorrection", 3},
                      {"BattleUnit_CalcDamage", 0},
                      {"BattleUnit_DropItem", 1},
                      {"BattleUnit_IsSpecialTargetUnit", 1},
                      {"BattleUnit_IsCaptureDeny", 1},
                      {"BattleUnit_IsRagdollDeny", 1},
                      {"BattleUnit_SetRagdollWeightParam", 1},
                      {"BattleUnit_GetDemise", 1},
                      {"BattleUnit_GetWeaponDeadRagdollVorlId", 2},
                      {"BattleUnit_GetWeaponAttrVorlId", 1},
                      {"BattleUnitPlayer_Growth_AfterBattle", 0}});
    // BattleUnit_CalcDamage is called without any fixture, so it has to answer -1 with no battle
    // sheets set up by this test.
    EXPECT_EQ(BattleUnit_CalcDamage(), -1);
}

} // namespace
