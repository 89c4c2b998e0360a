// The timeline operations over a unit and the hit handlers that need no
// damage: which timeline each plays, its pop-up form, and the shield growth.
#include "Development/Src/QuorGame/Battle/Flow/BattleHitReaction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GrowthFixture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
using FTimeline = std::array<int32, 3>;
using FEffectRow = FQuorPlanDatadefine_effect_nameSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;

// Unit 40 comes from monster row 0 and so shows character 0's standing pop-ups, while unit 41
// comes from monster row 1, which SetUp points at the ground character. Tests change single effect
// rows and then read the recorded built-in calls back through Timelines and Signals.
class BattleHitReaction : public FBattleTest
{
protected:
    static constexpr int32 Physical = 1;
    static constexpr int32 Magic = 2;

    void SetUp() override
    {
        FBattleTest::SetUp();
        // Every effect a plain timeline unless a test names a pop-up type.
        Sheets->Rows<FEffectRow>(PLANDTID_define_effect_name, 700);
        // The type has to be written out: -1 is what selects the plain form, and the reaction test
        // expects to see this very value handed on.
        for (int32 Row = 0; Row < 700; ++Row)
            Effect(Row).km_popup_type = -1;
        // Character 0 shows its pop-ups standing, character 1 on the ground.
        Sheets->Rows<FCharacterRow>(PLANDTID_unit_characters, 2);
        Sheets->Row<FCharacterRow>(PLANDTID_unit_characters, 1).km_popup_ground = 1;
        Sheets->Rows<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 2);
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 1).km_chara_id = 1;
        Sheets->EnterUnit(0, 0);
        Sheets->EnterUnit(40, -1, 0);
        Sheets->EnterUnit(41, -1, 1);
        // Physical gets an attribute bit and two hit rates, so it makes two attacks and index 1 is
        // its last. Magic gets neither the bit nor a second rate, so index 0 is already its last.
        // The guard cases depend on these differences.
        Sheets->Action(Physical).km_action_attr = 1u << 8;
        Sheets->Action(Physical).km_hit_dmgrate[0] = 50;
        Sheets->Action(Physical).km_hit_dmgrate[1] = 50;
        Sheets->Action(Magic).km_hit_dmgrate[0] = 100;
    }
    FEffectRow& Effect(int32 Row) { return Sheets->Row<FEffectRow>(PLANDTID_define_effect_name, Row); }
    std::vector<FTimeline> Timelines() const { return Builtins->UnitTimelines(); }
    std::vector<std::vector<int32>> Signals() const
    {
        std::vector<std::vector<int32>> Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_PellMenu_RequestHitSignal))
            Out.push_back(C.Args);
        return Out;
    }
};

TEST_F(BattleHitReaction, CommonTimelineTakesThePopupFormItsEffectRowNames)
{
    // The two built-ins answer with different values, so the returned number alone tells which one
    // was run.
    Builtins->Fixed(EBuiltin::_Prog_RunCommonVorlBindCaster, 11);
    Builtins->Fixed(EBuiltin::_Prog_RunPopUpVorlBindCaster, 22);
    Effect(13).km_popup_type = 2;
    EXPECT_EQ(BattleVorl_RunCommonVorlBindCaster(0, 12, -1), 11);
    EXPECT_EQ(BattleVorl_RunCommonVorlBindCaster(0, 13, 40), 22);
    // The sheet ends at row 699, so there is no type to read for 900; the call falls back to the
    // plain form and, as the last check shows, raises no assert.
    EXPECT_EQ(BattleVorl_RunCommonVorlBindCaster(0, 900, -1), 11) << "a row the sheet lacks: plain";
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_RunPopUpVorlBindCaster).at(0).Args,
              (std::vector<int32>{0, 13, 40, 2}));
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}

TEST_F(BattleHitReaction, ReactionAndStatusPopupsPickTheUnitsSet)
{
    struct FCase
    {
        const char* Name;
        int32 Unit, bOn, Status;
        // A status set is 64 timelines long and the first starts at 103. A monster is 4 sets up, a
        // ground character 2, and "on" 1. Unit 41, on, with status 7 is therefore 103 + 64 * 7 + 7
        // = 558.
        int32 Expected; // timeline, -1 none
    };
    const FCase Cases[] = {
        {"player, standing, off", 0, 0, 5, 108},
        {"player, standing, on", 0, 1, 5, 172},
        {"monster, standing, on", 40, 1, 0, 103 + 64 * 5},
        {"monster, ground, off", 41, 0, 63, 103 + 64 * 6 + 63},
        {"monster, ground, on", 41, 1, 7, 103 + 64 * 7 + 7},
        {"status outside the table", 0, 1, 64, -1},
        {"negative status", 41, 0, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        BattleVorl_RunBadStatusPopUpVorlBindCaster(C.Unit, 99, C.bOn, C.Status);
        EXPECT_EQ(Timelines(), (C.Expected < 0 ? std::vector<FTimeline>{}
                                               : std::vector<FTimeline>{{C.Unit, C.Expected, C.Unit}}))
            << C.Name;
        // Status 64 would land on the first timeline of the next set, so it must be refused with
        // exactly one assert and no timeline.
        EXPECT_EQ(Builtins->FailedAsserts(),
                  (C.Expected < 0 ? std::vector<std::string>{"Invalid badStatusId detected."}
                                  : std::vector<std::string>{}))
            << C.Name;
    }
    // Reaction pop-ups are always the pop-up form, with the effect row's type.
    Builtins->Clear();
    // Standing reactions start at 85 and ground ones at 94, so reaction 6 gives 91 and 100. Only
    // row 91 gets a type here; row 100 keeps -1 and still goes through the pop-up built-in with
    // that value.
    Effect(91).km_popup_type = 3;
    BattleVorl_RunReactionVorlBindCaster(40, 6);
    BattleVorl_RunReactionVorlBindCaster(41, 6);
    const auto Popups = Builtins->CallsOf(EBuiltin::_Prog_RunPopUpVorlBindCaster);
    ASSERT_EQ(Popups.size(), 2u);
    EXPECT_EQ(Popups[0].Args, (std::vector<int32>{40, 91, 40, 3}));
    EXPECT_EQ(Popups[1].Args, (std::vector<int32>{41, 100, 41, -1}));
}

TEST_F(BattleHitReaction, UnitWithoutACharacterRowIsReportedAndShowsTheStandingSet)
{
    Sheets->EnterUnit(42, -1, 3); // monster row 3: none
    // With no monster row to name a character, reaction 0 falls back to 85, the first of the
    // standing set, instead of showing nothing.
    BattleVorl_RunReactionVorlBindCaster(42, 0);
    EXPECT_EQ(Timelines(), (std::vector<FTimeline>{{42, 85, 42}}));
    const auto Asserts = Builtins->FailedAsserts();
    // The message is searched for rather than compared with the whole list, so other reports from
    // the same lookup would not fail the test.
    EXPECT_NE(std::find(Asserts.begin(), Asserts.end(),
                        std::string("Invalid unit_characters idx detected.(unitIdx = %d, id = %d)\n")),
              Asserts.end());
}

TEST_F(BattleHitReaction, GuardsAndAvoidsShowOnlyOnTheHitThatCounts)
{
    struct FCase
    {
        const char* Name;
        int32 (*Handler)(int32, int32, int32, int32, int32, int32, int32, int32, int32, int32, int32, int32,
                         int32, int32);
        int32 Action, AttackIndex, bVisual, HitLevel, HitLevelMax;
        // These are standing reactions counted from 85: 0 for an avoid, 2 and 3 for a guard
        // against the physical and the magic action.
        int32 Timeline; // over unit 40, -1 none
        int32 Signal;   // -1 none
    };
    const FCase Cases[] = {
        {"avoid, first of two attacks", &VFX_BR_Function_Avoid, Physical, 0, 0, 0, 0, -1, -1},
        {"avoid, last attack", &VFX_BR_Function_Avoid, Physical, 1, 1, 0, 0, 85, 0},
        {"weapon guard, physical", &VFX_BR_Function_Weapon, Physical, 1, 0, 0, 0, 87, 1},
        {"weapon guard, magic", &VFX_BR_Function_Weapon, Magic, 0, 0, 0, 0, 88, 1},
        {"weapon guard, more hit levels to come", &VFX_BR_Function_Weapon, Magic, 0, 0, 1, 2, -1, -1},
        {"weapon guard, only shown", &VFX_BR_Function_Weapon, Magic, 0, 1, 0, 0, -1, -1},
        {"shield, physical", &VFX_BR_Function_Shield, Physical, 0, 0, 0, 0, 87, 0},
        {"shield, only shown", &VFX_BR_Function_Shield, Physical, 0, 1, 0, 0, -1, -1},
        {"compete", &VFX_BR_Function_Compete, Magic, 0, 1, 0, 0, -1, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // The defender is the eighth argument. The result is 0 whether or not anything is shown.
        EXPECT_EQ(C.Handler(0, 1, 0, 0, 0, 0, 0, 40, C.Action, C.AttackIndex, C.bVisual, C.HitLevel,
                            C.HitLevelMax, -1),
                  0)
            << C.Name;
        EXPECT_EQ(Timelines(),
                  (C.Timeline < 0 ? std::vector<FTimeline>{} : std::vector<FTimeline>{{40, C.Timeline, 40}}))
            << C.Name;
        // Signals are checked apart from timelines because one can come without the other: compete
        // signals but plays nothing. The only-shown flag also differs by handler, silencing the
        // guards but not avoid or compete.
        EXPECT_EQ(Signals(), (C.Signal < 0 ? std::vector<std::vector<int32>>{}
                                           : std::vector<std::vector<int32>>{{40, C.Signal}}))
            << C.Name;
        EXPECT_TRUE(Builtins->FailedAsserts().empty()) << C.Name;
    }
}

// A monster of level 1 (unit 40) attacks character 0 (unit 0), who holds a
// shield in the sub slot; a block is worth 8 before the level correction.
class BattleHitReactionGrowth : public EquipGrowthTest
{
protected:
    static constexpr int32 Monster = 40;

    void SetUp() override
    {
        EquipGrowthTest::SetUp();
        Sheets->EnterUnit(Monster, -1, 0);
        Sheets->Unit(Monster).km_btl_lv = 1;
        SetSource(UNITPRM_SHIELD_BLOCK, 8);
    }
};

TEST_F(BattleHitReactionGrowth, ShieldGrowsTheDefendersShieldOutsideGuestUnions)
{
    struct FCase
    {
        const char* Name;
        int32 UnionType, bVisual;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"a block: 8 x 15000 / 10000", 0, 0, 12},
        {"a guest union", 1, 0, 0},
        {"only shown", 0, 1, 0},
    };
    for (const FCase& C : Cases)
    {
        // The type is set on the defender's union, not on that of the attacking monster.
        Sheets->Union(0).km_union_type = s_short(C.UnionType);
        // The growth lands in the unit's row, which outlives the case; without this reset the 12
        // of the first case would still be there when the next two expect 0.
        Sheets->Unit(UNIT).km_sub_exp2 = 0;
        VFX_BR_Function_Shield(0, 1, 0, Monster, 0, 0, 0, UNIT, ATTACK, 0, C.bVisual, 0, 0, -1);
        EXPECT_EQ(Sheets->Unit(UNIT).km_sub_exp2, C.Expected) << C.Name;
        // The shield sits in the sub slot, so the main slot must gain nothing even from the block
        // that counts.
        EXPECT_EQ(Sheets->Unit(UNIT).km_main_exp2, 0) << C.Name;
    }
}
} // namespace
