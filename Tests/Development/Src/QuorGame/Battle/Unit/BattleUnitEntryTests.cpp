// Entry of units: first values, preload requests, the one-model-per-frame
// preload step, the model creation kinds and the summon think set-up.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitEntry.h"

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleEntryTestSupport.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleUnitBuildFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Compared as text, so this must stay letter for letter what the battle code reports, spelling
// included.
constexpr const char* BadCreateType = "Fatal erorr.(model create type is invalid).\n";
// Kept with its %d marks, because the tests look for the format text and not the filled-in
// message. The monster calls report a bad union and slot pair with this same text.
constexpr const char* ArgError = "BattleUnitPlayer_GetDirectIndex() : ArgError(%d, %d)\n";

bool Reported(const FRecordingBuiltins& B, const std::string& Text)
{
    return EntryTest_Reported(B, Text);
}

// Unit indexes in these tests are union * 5 + slot, with 40 added for the monster side: player
// union 1 slot 0 is unit 5, monster union 1 slot 2 is 40 + 5 + 2 = 47.
class BattleUnitEntryTest : public FBattleUnitBuildTest
{
protected:
    // Monster unit U entered with its load at PreloadId.
    void Pending(int32 U, int32 PreloadId, int32 CreateType = 0)
    {
        Unit(U).km_is_entry = 1;
        Unit(U).km_id_mons = 0;
        // The id doubles as a state: -1 is nothing pending, -2 a load that is ready for its model,
        // -3 a collected request that still waits, and 0 or more a load that has to be polled.
        Unit(U).km_preload_id = PreloadId;
        Unit(U).km_create_type = u_char(CreateType);
    }
    // Sums the three creation builtins, so a test can count models without knowing which kind was
    // used. It reads the recorded calls, so the count runs on until the record is cleared.
    int32 Created() const
    {
        return Builtins->CountOf(EBuiltin::_Prog_CreateUnitModel) +
               Builtins->CountOf(EBuiltin::_Prog_CreateUnitModelReinForce) +
               Builtins->CountOf(EBuiltin::_Prog_CreateUnitModelReinForceEvent);
    }
};

TEST_F(BattleUnitEntryTest, ReadyLoadsAreCreatedOnePerFrame)
{
    for (int32 U : {40, 41, 42})
        Pending(U, -2);
    // Answers the row-count query with the full unit count, so that units 40 to 42 lie inside it.
    Builtins->Fixed(EBuiltin::_Prog_GetSheetDataCount, BATTLE_UNIT_COUNT);
    std::vector<int32> Waiting;
    for (int32 Frame = 0; Frame < 3; ++Frame)
        Waiting.push_back(BattleUnit_PreloadStep());
    // The step returns the units still waiting after its one creation: three ready loads leave 2,
    // then 1, then 0. Creating them all in one call would give 0 at once.
    EXPECT_EQ(Waiting, (std::vector<int32>{2, 1, 0}));
    EXPECT_EQ(Created(), 3);
    for (int32 U : {40, 41, 42})
    {
        // Creation sets the id back to -1, which is what stops a later step from making a second
        // model. Bit 0 of km_is_entry_model records that the unit has its model.
        EXPECT_EQ(Unit(U).km_preload_id, -1);
        EXPECT_EQ(Unit(U).km_is_entry_model & 1, 1);
    }
}

TEST_F(BattleUnitEntryTest, PreloadStepStates)
{
    struct FCase
    {
        const char* Name;
        int32 PreloadId;
        int32 Finished; // answer of the load poll
        int32 Live;     // answer of the live-pawn query
        int32 Waiting;
        int32 Models;
        int32 CreatedBit;
    };
    const FCase Cases[] = {
        {"collected request keeps waiting", -3, 0, 0, 1, 0, 0},
        {"load in progress keeps waiting", 7, 0, 0, 1, 0, 0},
        {"finished load is created", 7, 1, 0, 0, 1, 1},
        {"nothing pending is skipped", -1, 1, 0, 0, 0, 0},
        // The pawn already exists: done, and no second model.
        {"live pawn is done", 7, 0, 1, 0, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        // Unit 45 is used by all the cases, so the call record and the model bit are reset first;
        // otherwise the model made by "finished load is created" would count in the cases after
        // it.
        SCOPED_TRACE(C.Name);
        Builtins->Clear();
        Pending(45, C.PreloadId);
        Unit(45).km_is_entry_model = 0;
        Builtins->Fixed(EBuiltin::_Prog_GetSheetDataCount, BATTLE_UNIT_COUNT);
        Builtins->Fixed(EBuiltin::_Prog_PreLoad_IsFinished, C.Finished);
        // In the live-pawn case the load poll still answers 0, so the created bit can only come
        // from this query.
        Builtins->Fixed(EBuiltin::_Prog_IsLiveUnit, C.Live);
        EXPECT_EQ(BattleUnit_PreloadStep(), C.Waiting);
        EXPECT_EQ(Created(), C.Models);
        EXPECT_EQ(Unit(45).km_is_entry_model & 1, C.CreatedBit);
        // A second frame never waits on a unit that was done.
        if (C.Waiting == 0)
        {
            EXPECT_EQ(BattleUnit_PreloadStep(), 0);
        }
    }
}

TEST_F(BattleUnitEntryTest, ModelCreationKinds)
{
    struct FCase
    {
        int32 Unit;
        int32 CreateType;
        EBuiltin Create;
        int32 Model; // the weapon model attached: the monster's or the character's; -1 none
    };
    // The two models differ, so an attachment that looked up the wrong side's equipment fails the
    // check on Args[1].
    constexpr int32 MonsterModel = 21, CharacterModel = 12;
    const FCase Cases[] = {
        {40, 0, EBuiltin::_Prog_CreateUnitModel, MonsterModel},
        {40, 2, EBuiltin::_Prog_CreateUnitModelReinForceEvent, MonsterModel},
        {40, 1, EBuiltin::_Prog_CreateUnitModelReinForce, -1},
        {0, 0, EBuiltin::_Prog_CreateUnitModel, CharacterModel},
        {0, 1, EBuiltin::_Prog_CreateUnitModelReinForce, -1},
    };
    // The monster wears equipment row 1, the character (record 1, weapon
    // record 0) row 2; each has its own model.
    FEquipmentRows Pieces(*Sheets);
    Pieces.CategorySize(0, FEquipmentRows::Weapon, 0, 2);
    Pieces.Piece(1, 0).km_model_row = MonsterModel;
    Pieces.Piece(2, 0).km_model_row = CharacterModel;
    for (int32 Row : {1, 2})
    {
        Equipment(Row).km_vorl_id = -1;
        Equipment(Row).km_attribute_row = -1;
    }
    // The monster names its equipment row directly. The character takes a longer way: Param(1)
    // names weapon record 0, and that record's key names equipment row 2.
    Monster(0).km_eq_main = 1;
    Monster(0).km_eq_sub = -1;
    Sheets->Param(1).km_eq_id_main = 0;
    Weapon(0).km_eq_globalkey = EquipmentKey(2);
    // Both sides point at character row 2, so the first eight creation arguments differ only in
    // the unit index. The values are all different, which makes swapped arguments show up.
    Character(2).km_use_cylinder = 1;
    Character(2).km_cylinder_radius = 40;
    Character(2).km_cylinder_height = 180;
    Character(2).km_default_material_id = 3;
    Character(2).km_breed = 6;
    Monster(0).km_chara_id = 2;
    Sheets->Param(1).km_chara_pc_id = 2;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Unit << " kind " << C.CreateType);
        Builtins->Clear();
        StandIns->Reset();
        Pending(C.Unit, -2, C.CreateType);
        // Must follow Pending(), which sets km_id_mons to 0. A unit has either a character or a
        // monster id, with -1 in the other, and a player unit needs that 0 replaced.
        Unit(C.Unit).km_id_pc = s_short(C.Unit < 40 ? 1 : -1);
        Unit(C.Unit).km_id_mons = s_short(C.Unit < 40 ? -1 : 0);
        Unit(C.Unit).km_pos_x = 300;
        Unit(C.Unit).km_pos_y = -20;
        Unit(C.Unit).km_eq_style = 4;
        // Called directly with union 0 and slot 0, units 0 and 40, so the choice of creation kind
        // is tested without the preload step.
        if (C.Unit < 40)
            BattleUnitPlayer_CreateModel(0, 0);
        else
            BattleUnitMons_CreateModel(0, 0);
        const auto Calls = Builtins->CallsOf(C.Create);
        // An ASSERT, because Calls[0] is read next and an empty list must end the test here.
        ASSERT_EQ(Calls.size(), 1u);
        const std::vector<int32>& A = Calls[0].Args;
        const int32 Side = C.Unit < 40 ? 0 : 1;
        EXPECT_EQ(std::vector<int32>(A.begin(), A.begin() + 8),
                  (std::vector<int32>{Side * 40, 2, 300, -20, 0, 40, 180, 3}));
        // Kind 1 passes four more values, ordered differently by side. The style 4 comes third for
        // the monster (1, 0, 4, -1) but last for the character (0, 1, 6, 4), whose 6 is the breed
        // of character row 2.
        if (C.CreateType == 1)
        {
            EXPECT_EQ(std::vector<int32>(A.begin() + 8, A.end()),
                      Side ? (std::vector<int32>{1, 0, 4, -1}) : (std::vector<int32>{0, 1, 6, 4}));
        }
        // The equipment is attached to the unit's pawn and its motion set
        // chosen, once, for the kinds that attach.
        const auto Attached = Builtins->CallsOf(EBuiltin::_Prog_UnitSetEquipModel);
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_UnitSetMotionType), C.Model >= 0 ? 1 : 0);
        ASSERT_EQ(Attached.size(), C.Model >= 0 ? 1u : 0u);
        if (C.Model >= 0)
        {
            EXPECT_EQ(Attached[0].Args[0], C.Unit);
            EXPECT_EQ(Attached[0].Args[1], C.Model);
        }
    }
}

// A bad kind or a model the game side cannot make is reported; the unit is
// not enabled without a model and the step does not wait on it again.
TEST_F(BattleUnitEntryTest, FailedCreationLeavesTheUnitDisabled)
{
    // Kind 7 is outside the kinds 0 to 2 and fails on the kind itself; kind 0 is valid and fails
    // because the creation builtin answers -1.
    struct FCase
    {
        int32 CreateType;
        int32 Answer;
        const char* Report;
    };
    const FCase Cases[] = {
        {7, 0, BadCreateType},
        {0, -1, "Unit model could not be created.(unitIdx = %d)\n"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.CreateType);
        Builtins->Clear();
        Pending(40, -2, C.CreateType);
        Unit(40).km_is_entry_model = 0;
        Builtins->Fixed(EBuiltin::_Prog_GetSheetDataCount, BATTLE_UNIT_COUNT);
        Builtins->Fixed(EBuiltin::_Prog_CreateUnitModel, C.Answer);
        // A failed unit is not counted as waiting, so a caller that loops until the step returns 0
        // still finishes.
        EXPECT_EQ(BattleUnit_PreloadStep(), 0);
        EXPECT_TRUE(Reported(*Builtins, C.Report));
        EXPECT_EQ(Unit(40).km_is_entry_model & 1, 0);
        // The request is dropped although no model exists. With -1 here the second step skips the
        // unit instead of trying again.
        EXPECT_EQ(Unit(40).km_preload_id, -1);
        EXPECT_EQ(BattleUnit_PreloadStep(), 0);
    }
}

TEST_F(BattleUnitEntryTest, PreloadRequests)
{
    // Union 1 and slot 2 give unit 47. The five ids go to the loader unchanged and in order,
    // followed by the unit index.
    BattleUnitMons_StartPreLoad(1, 2, 9, 10, 11, 12, 13, 1, 1);
    auto Calls = Builtins->CallsOf(EBuiltin::_Prog_PreLoadUnitCharacter);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Args, (std::vector<int32>{9, 10, 11, 12, 13, 47}));
    EXPECT_EQ(Unit(47).km_create_type, 1);
    // The value 2 leaves bit 0 clear: a requested unit does not yet count as having a model.
    EXPECT_EQ(Unit(47).km_is_entry_model, 2);

    // A request the game side refuses is reported and leaves nothing pending.
    Builtins->Fixed(EBuiltin::_Prog_PreLoadUnitCharacter, -1);
    // Takes the unit index itself, 48, where the call above takes a union and a slot.
    BattleUnit_StartPreLoadDirect(48, 9, -1, -1, -1, -1, 0, 0);
    EXPECT_TRUE(Reported(*Builtins, "Unit preload could not be started.(unitIdx = %d)\n"));
    EXPECT_EQ(Unit(48).km_preload_id, -1);

    Builtins->Clear();
    // Union 8 would give 40 + 8 * 5 = 80, one past the last monster unit 79, so it is refused
    // before a load is requested.
    BattleUnitMons_StartPreLoad(8, 0, 9, 10, 11, 12, 13, 0, 0);
    EXPECT_TRUE(Reported(*Builtins, ArgError));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_PreLoadUnitCharacter), 0);
}

TEST_F(BattleUnitEntryTest, PartyPreloadTakesTheWeaponModels)
{
    // A global key holds the sheet id in its upper 16 bits and the row in its lower 16, here row 3
    // of the equipment sheet.
    const int32 EquipmentKey = (PLANDTID_equipment_data << 16) | 3;
    Equipment(3).km_model_row = 31;
    Equipment(3).km_model_row_2 = 32;
    Equipment(4).km_model_row = 41;
    Equipment(4).km_model_row_2 = 42;
    Weapon(0).km_eq_globalkey = EquipmentKey;
    Weapon(1).km_eq_globalkey = (PLANDTID_equipment_data << 16) | 4;
    // Row 4 again, but of the characters sheet. The key must be refused for its sheet, since the
    // row number alone would find models 41 and 42.
    Weapon(2).km_eq_globalkey = (PLANDTID_unit_characters << 16) | 4;
    struct FCase
    {
        int32 Main;
        int32 Sub;
        std::vector<int32> Models;
        bool bInvalid;
    };
    // The main weapon fills the first two models and the sub weapon the last two. A weapon of -1
    // gives -1, -1 without a report; a key to another sheet gives the same pair and is reported.
    const FCase Cases[] = {
        {0, 1, {31, 32, 41, 42}, false},
        {-1, 0, {-1, -1, 31, 32}, false},
        {2, -1, {-1, -1, -1, -1}, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Main << "/" << C.Sub);
        Builtins->Clear();
        Sheets->Param(3).km_eq_id_main = s_short(C.Main);
        Sheets->Param(3).km_eq_id_sub = s_short(C.Sub);
        // Unit 5 is union 1, slot 0. Its character id has to be set before the call, which uses it
        // to find the weapons in Param(3).
        Unit(5).km_id_pc = 3;
        BattleUnitPlayer_StartPreLoad(1, 0, 2, 0);
        const auto Calls = Builtins->CallsOf(EBuiltin::_Prog_PreLoadUnitCharacter);
        ASSERT_EQ(Calls.size(), 1u);
        // Leaves out the first argument, the character, and the last, the unit index, to compare
        // just the four weapon models.
        EXPECT_EQ(std::vector<int32>(Calls[0].Args.begin() + 1, Calls[0].Args.begin() + 5), C.Models);
        EXPECT_EQ(Reported(*Builtins, "Invalid EQ found."), C.bInvalid);
    }
}

TEST_F(BattleUnitEntryTest, MonsterFirstValuesScaleTheCorrectedHp)
{
    Monster(1).km_hp_base = 77;
    Monster(1).km_ap_base = 5;
    Monster(1).km_str_base = 9;
    Monster(1).km_tension = 120;
    Monster(1).km_attr_def[2] = 12;
    Monster(1).km_type_def[4] = 34;
    Monster(1).km_chara_id = 1;
    Character(1).km_collision_weight = 66;
    // The correction answers 1001 for the HP base and 300 for the strength base.
    Builtins->Answer(EBuiltin::_Prog_GrowthPara_GetCorrectionByLevel,
                     [](const BuiltinArgs& A) {
                         // Argument 3 is the base value. Bases other than 77 and 9 come back
                         // unchanged, which is why AP stays 5.
                         return A.Int(3) == 77 ? 1001 : A.Int(3) == 9 ? 300 : A.Int(3);
                     });
    BattleUnitMons_CopyParam_Direct(42, 1, 10, 50);
    // The 50 percent applies after the correction: 1001 * 50 / 100 = 500 in whole numbers. Scaling
    // the base first would ask for the correction of 38 and miss the 1001.
    EXPECT_EQ(Unit(42).km_hp_max, 500);
    EXPECT_EQ(Unit(42).km_hp_now, 500);
    EXPECT_EQ(Unit(42).km_ap_max, 5);
    // Strength is stored in one byte, so 300 becomes 300 - 256 = 44.
    EXPECT_EQ(Unit(42).km_str, 300 & 0xFF);
    EXPECT_EQ(Unit(42).km_id_pc, -1);
    EXPECT_EQ(Unit(42).km_id_mons, 1);
    EXPECT_EQ(Unit(42).km_tension, 120);
    EXPECT_EQ(Unit(42).km_weight, 100);
    // The sheet's arrays are spread over named unit fields: attribute index 2 lands here and type
    // index 4 in the poison field below.
    EXPECT_EQ(Unit(42).km_attr_def_syo, 12);
    EXPECT_EQ(Unit(42).km_type_def_poison, 34);
    EXPECT_EQ(Unit(42).km_ct2_auto, 25);
    EXPECT_EQ(Unit(42).km_collision_weight, 66);
}

TEST_F(BattleUnitEntryTest, SetupRejectsBadPairsAndPlacesTheUnit)
{
    // A refused pair returns 1 and a placed unit 0. Unions end at 7 on the monster side, and slot
    // 5 is past the five slots of a union.
    EXPECT_EQ(BattleUnitMons_SetupUnitParam(8, 0, 0, 1, 100, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(BattleUnitPlayer_SetupUnitParam(0, 5, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_TRUE(Reported(*Builtins, ArgError));
    EXPECT_EQ(Unit(0).km_is_entry, 0);

    EXPECT_EQ(BattleUnitMons_SetupUnitParam(1, 3, 0, 1, 100, 120, -40, 900, 0, 15, 25, 2), 0);
    EXPECT_EQ(Unit(48).km_is_entry, 1);
    EXPECT_EQ(Unit(48).km_pos_x, 120);
    EXPECT_EQ(Unit(48).km_pos_y, -40);
    EXPECT_EQ(Unit(48).km_angle, 900);
    EXPECT_EQ(Unit(48).km_pos_jin_x, 15);
    EXPECT_EQ(Unit(48).km_pos_jin_y, 25);
    EXPECT_EQ(Unit(48).km_ret_pos_x, 120) << "the return position is the entry position";
    EXPECT_EQ(Unit(48).km_ret_pos_y, -40);
}

TEST_F(BattleUnitEntryTest, SummonThinkSetup)
{
    struct FCase
    {
        int32 Unit;
        int32 Flags;
        int32 Result;
        int32 Thinks;
    };
    // Flag value 2 marks a summon, so 1 is not one and 3 is. The last two cases both return -1,
    // and only the union's logic flag shows whether the AI ran.
    const FCase Cases[] = {
        {10, 1, 0, 0},  // not a summon
        {12, 3, -1, 0}, // slot 2 is no leader
        {10, 3, -1, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Unit);
        Sheets->EnterUnit(C.Unit, 0);
        // Units 10 and 12 are both in union 2, so a mark left by one case would be seen by the
        // next.
        Sheets->Union(C.Unit / 5).km_logic_flag = 0;
        EXPECT_EQ(BattleUnitSummons_SetupThink(C.Unit, C.Flags), C.Result);
        EXPECT_EQ(Sheets->Union(C.Unit / 5).km_logic_flag, C.Thinks) << "the AI's set-up marks the union";
    }
    // The think always leaves the union a command (without rules the default
    // one, 8 when it cannot lock up), so the check after it stays quiet.
    Sheets->Union(2).km_command = Sheets->Union(2).km_temp_command = -1;
    Builtins->Clear();
    BattleUnitSummons_SetupThink(10, 3);
    EXPECT_EQ(Sheets->Union(2).km_command, 8);
    EXPECT_FALSE(Reported(*Builtins, "Saishikou shitanoni command ga 0 miman;;(%d)\n"));
}
} // namespace
