/*
 * Runs the functions that fill party, union, mascot, load-queue and encounter data with test
 * values, and reads the result back. The items fixture supplies characters, weapons and items; a
 * test adds the further sheets it needs, makes its call, then compares fields or the recorded
 * built-in arguments. Union slots and the characters' union ids describe the same membership from
 * two sides, so both start out empty and both are checked when members change. Rows next to the
 * written ones are checked where a limit matters.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugFakeData.h"

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <array>
#include <utility>
#include <vector>

namespace
{
using FMascotWorkRow = FQuorPlanDatat_mascot_workSt;
using FMascotLevelRow = FQuorPlanDatamascot_levelSt;
using FCalls = std::vector<std::vector<int32>>;

class DebugFakeData : public FItemsTest
{
protected:
    void SetUp() override
    {
        FItemsTest::SetUp();
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, PARTY_UNION_COUNT);
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        {
            // 0 is a valid character, so zeroed rows would put character 0 into each slot. All
            // five slots are set to -1, the mark for empty.
            s_short* Slots[5] = {&Union(U).km_charcter_id0, &Union(U).km_charcter_id1,
                                 &Union(U).km_charcter_id2, &Union(U).km_charcter_id3,
                                 &Union(U).km_charcter_id4};
            for (s_short* S : Slots)
                *S = -1;
        }
        // The other side of the membership: without this the characters would seem to belong to
        // union 0.
        for (int32 P = 0; P < 8; ++P)
            Param(P).km_union_id = -1;
    }
    FUnionParamRow& Union(int32 U) { return Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, U); }
    // The arguments of every call of built-in Id.
    FCalls ArgsOf(EBuiltin Id) const
    {
        // Keeps one entry per call in call order, so a single comparison pins the number, the
        // order and the arguments of the calls.
        FCalls Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(Id))
            Out.push_back(C.Args);
        return Out;
    }
};

// Union U receives characters 5 * U to 5 * U + 4, so row 6 holds 30 to 34. Row 7 keeps the -1 from
// SetUp.
TEST_F(DebugFakeData, UnionTestValuesFillRowsZeroToSix)
{
    DebugScript_ImplementUnionParamData();
    const FUnionParamRow& U = Union(6);
    EXPECT_EQ((std::array<int32, 5>{U.km_charcter_id0, U.km_charcter_id1, U.km_charcter_id2,
                                    U.km_charcter_id3, U.km_charcter_id4}),
              (std::array<int32, 5>{30, 31, 32, 33, 34}));
    EXPECT_EQ(U.km_hp_now, 256);
    EXPECT_EQ(U.km_ap_charge_now, 11);
    EXPECT_EQ(U.km_str_base, 16) << "the first of the fourteen bytes at 42";
    EXPECT_EQ(U.km_mgc_def_now, 29) << "the last of them";
    EXPECT_EQ(U.km_hero_point00, 30);
    // Steps twelve fields on from the first hero point, which relies on them lying side by side
    // with one type. The values count up from 30, so this one is 30 + 12 = 42.
    EXPECT_EQ((&U.km_hero_point00)[12], 42);
    EXPECT_EQ(Union(7).km_charcter_id0, -1) << "union 7 is left alone";
}

TEST_F(DebugFakeData, UnitTestValuesFillEveryCharacter)
{
    DebugScript_ImplementUnitParamData();
    // The first and the last character stand for the whole range.
    for (int32 P : {0, 7})
    {
        const FUnitParamRow& R = Param(P);
        EXPECT_EQ(R.km_is_appear, 1);
        EXPECT_EQ(R.km_hp_base, 12);
        EXPECT_EQ(R.km_idn_now, 73);
        EXPECT_EQ(R.km_type_def_poison_now, 51);
        EXPECT_EQ(R.km_weight_now, 61);
        EXPECT_EQ(R.km_eq_accessory2, 0x7F047B);
        EXPECT_EQ(R.km_money, 777);
    }
}

// Each field keeps the low bytes of the value that fit it.
TEST_F(DebugFakeData, FakeCharacterTakesTheValueAtEachFieldsWidth)
{
    // Known weapon records are worn beforehand, because the function also changes the records
    // behind both hands: the main one gets a new key, the sub one -1.
    Param(2).km_eq_id_main = 4;
    Param(2).km_eq_id_sub = 5;
    Param(2).km_union_id = 3;
    DebubScript_CreateFakeUnitParam(2, 300);
    const FUnitParamRow& R = Param(2);
    EXPECT_EQ(R.km_hp_exp, 300);
    EXPECT_EQ(R.km_hp_now, 300);
    // 300 = 256 + 44, so a one-byte field keeps 44 while the wider ones hold 300.
    EXPECT_EQ(R.km_hp_level, 44) << "a byte";
    EXPECT_EQ(R.km_attr_def_kan_now, 44);
    EXPECT_EQ(R.km_tension_now, 300);
    EXPECT_EQ(R.km_is_party_member, 1);
    EXPECT_EQ(R.km_union_id, -1);
    EXPECT_EQ(R.km_eq_accessory1, 0x7F047B);
    EXPECT_EQ(R.km_eq_accessory2, 0x7F047C);
    EXPECT_EQ(Record(4).km_eq_globalkey, 0x7F0036);
    EXPECT_EQ(Record(5).km_eq_globalkey, -1);

    DebubScript_CreateFakeUnitParam(8, 1);
    EXPECT_EQ(Builtins->Warnings().size(), 1u) << "a row the table lacks";
}

TEST_F(DebugFakeData, SaveWorkGetsOneRandomIdPerCharacterInBothWeaponSlots)
{
    // Holds both ends of the range, 0 and 32767, so that a value lost in the slot's width or taken
    // as empty would show.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {7, 32767, 0, 1, 2, 3, 4, 5});
    DebugBattle_WriteSaveWork_for_Initialize();
    const int32 Expected[8] = {7, 32767, 0, 1, 2, 3, 4, 5};
    for (int32 P = 0; P < 8; ++P)
    {
        EXPECT_EQ(Param(P).km_eq_id_main, Expected[P]) << P;
        EXPECT_EQ(Param(P).km_eq_id_sub, Expected[P]) << P;
    }
    // Exactly eight draws for sixteen slots: main and sub share one number per character.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_GetRandom), FCalls(8, {32768}));
}

// Emptying a slot must also clear the union id of the character who held it; otherwise character 6
// would still point at union 1 without a place there. The second call puts the same character back
// and restores both sides.
TEST_F(DebugFakeData, UnionMemberWithNegativeLastSlotEmptiesItAndReleasesItsCharacter)
{
    Union(1).km_charcter_id4 = 6;
    Param(6).km_union_id = 1;
    DebugScript_SetUnionMember(1, 0, 1, 2, 3, -1);
    EXPECT_EQ(Union(1).km_charcter_id0, 0);
    EXPECT_EQ(Union(1).km_charcter_id3, 3);
    EXPECT_EQ(Union(1).km_charcter_id4, -1);
    EXPECT_EQ(Param(6).km_union_id, -1);
    EXPECT_EQ(Param(3).km_union_id, 1);

    DebugScript_SetUnionMember(1, 0, 1, 2, 3, 6);
    EXPECT_EQ(Union(1).km_charcter_id4, 6);
    EXPECT_EQ(Param(6).km_union_id, 1);
}

TEST_F(DebugFakeData, ClearingPartyItemsDeletesOnlyHeldCounts)
{
    PartyItem(0).km_num = 3;
    PartyItem(1).km_num = 0;
    DebugScript_ClearPartyItemData();
    EXPECT_EQ(PartyItem(0).km_num, 0);
    EXPECT_EQ(PartyItem(0).km_globalkey, HERB) << "the slot keeps its item";
    EXPECT_EQ(PartyItem(1).km_globalkey, TOOL);
}

TEST_F(DebugFakeData, PartyLimitOfAnUnknownLabelChangesNothing)
{
    Sheets->Rows<FQuorPlanDatadefine_battle_party_maxSt>(PLANDTID_define_battle_party_max, 2);
    // Removes calls made during set-up, which would disturb the counts below.
    Builtins->Calls.clear();
    Script_Debug_SetPartyMax(12345);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetGlobalFlag), 0);
    DebugScript_CheckPartyMaxSysMes(12345);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SetGlobalFlag), (FCalls{{0, 12345}})) << "only the story progress";
}

// Levels are held between 1 and the highest in the level sheet: 0 becomes 1, 9 becomes 3, and 2
// stays. The kinds do not follow the byte order: kind 0 is at offset 0, kind 1 at 16 and kind 2 at
// 8.
TEST_F(DebugFakeData, MascotLevelIsRaisedToOneAndCappedAtTheTop)
{
    Sheets->Rows<FMascotWorkRow>(PLANDTID_t_mascot_work, 1);
    Sheets->Rows<FMascotLevelRow>(PLANDTID_mascot_level, 3);
    for (int32 L = 0; L < 3; ++L)
        Sheets->Row<FMascotLevelRow>(PLANDTID_mascot_level, L).km_level = u_char(L + 1);
    struct FCase
    {
        int32 Kind, Level, Offset, Stored;
    };
    for (const FCase C : {FCase{1, 0, 16, 1}, FCase{0, 9, 0, 3}, FCase{2, 2, 8, 2}})
    {
        DebugBattle_SetMascotParamLevel(C.Kind, C.Level);
        EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_t_mascot_work, 0, C.Offset), C.Stored) << C.Kind;
    }
    EXPECT_EQ(DebugBattle_GetMascotParamLvMax(), 3);
    DebugBattle_SetMascotParamLevel(3, 1);
    EXPECT_EQ(Builtins->Warnings().size(), 1u) << "kind 3 is refused";
}

// A character is queued with type 0 and a weapon model with type 1, each member's weapons right
// after the member. The sword has two models, and member 1 wears nothing and adds the character
// alone. A first argument of 0 queues the data without starting the load.
TEST_F(DebugFakeData, ResidentDataOfMembersAndTheirWeaponModels)
{
    Data(SWORD).km_model_row = 21;
    Data(SWORD).km_model_row_2 = 22;
    Data(SHIELD).km_model_row = 23;
    Param(0).km_chara_pc_id = 100;
    Param(1).km_chara_pc_id = 101;
    Wear(0, 0, SWORD, SHIELD);
    Wear(1, 0, -1, -1);
    Builtins->Calls.clear();
    DbgParty_Load_Resident(1, 5);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_AddLoadQueue), (FCalls{{0, 100}, {1, 21}, {1, 22}, {1, 23}, {0, 101}}));
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_StartLoadQueue), (FCalls{{1}}));
    DbgParty_Release_Resident();
    // One release for each of the five entries queued above.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_ReleaseResidentData).size(), 5u);

    // A worn key that is not equipment is reported and queues no model.
    Record(0).km_eq_globalkey = HERB;
    Builtins->Calls.clear();
    DbgParty_Load_Resident(0, 0);
    EXPECT_EQ(Reports(), (FStrings{"Invalid equipment_data found.\n"}));
    // Both sword models are missing while the shield's model and the next member are still queued,
    // so a bad key skips its own weapon and does not end the loop.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_AddLoadQueue), (FCalls{{0, 100}, {1, 23}, {0, 101}}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_StartLoadQueue), 0);
}

TEST_F(DebugFakeData, EveryEncounterSymbolIsMarkedKilled)
{
    Sheets->Rows<FQuorPlanDatat_encount_dataSt>(PLANDTID_t_encount_data, 8);
    // The count is 3 although four rows get an id below. Id 13 in the fourth row must not be
    // copied, which the last check confirms by a 0.
    Sheets->Poke<u_char>(PLANDTID_t_encount_info, 0, 6, 3);
    for (int32 I = 0; I < 4; ++I)
        Sheets->Poke<u_char>(PLANDTID_t_encount_data, I, 2, u_char(10 + I));
    DebugScript_AllKillFieldEncountSymbol();
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_t_encount_destroy_info, 0, 0), 3);
    for (int32 I = 0; I < 3; ++I)
        EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_t_encount_destroy_data, I, 0), 10 + I);
    EXPECT_EQ(Sheets->Peek<u_char>(PLANDTID_t_encount_destroy_data, 3, 0), 0);
}
} // namespace
