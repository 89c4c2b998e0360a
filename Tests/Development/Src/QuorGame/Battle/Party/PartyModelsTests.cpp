/*
 * Tests which models and weapons of a party character are loaded or released at a map jump. The
 * fixture seats one character with a model, a main weapon of two resources and a sub weapon of
 * one, and km_is_loaded keeps one bit for each of these three. A refresh compares the bits with
 * what the character needs, queues or releases the difference and then updates the bits. The tests
 * set the bits, run a call and read the recorded load and release calls back as pairs of kind and
 * id, where kind 0 is a model and 1 a weapon.
 */
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

namespace
{
class PartyModels : public FPartyTest
{
protected:
    void SetUp() override
    {
        FPartyTest::SetUp();
        // Weapons: equipment row 1 has two resources (11, 12), row 2 one (21).
        auto& E1 = Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 1);
        E1.km_model_row = 11;
        E1.km_model_row_2 = 12;
        auto& E2 = Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 2);
        E2.km_model_row = 21;
        // There is no second resource, so this weapon adds a single entry to the queue.
        E2.km_model_row_2 = -1;
        // Worn records 0 (row 1) and 1 (row 2).
        Sheets->Row<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, 0).km_eq_globalkey = 0x7F0001;
        Sheets->Row<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, 1).km_eq_globalkey = 0x7F0002;
        for (int32 R = 2; R < 8; ++R)
            Sheets->Row<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, R).km_eq_globalkey = -1;
        Seat(0, 0, 0);
        Sheets->Param(0).km_chara_pc_id = 7;
        Sheets->Param(0).km_eq_id_main = 0; // record 0 keeps its own switch
        Sheets->Param(0).km_eq_id_sub = 1;
    }
    std::vector<std::pair<int32, int32>> Queued()
    {
        return Builtins->StatusCallsOf(EBuiltin::_Prog_AddLoadQueue);
    }
    std::vector<std::pair<int32, int32>> Released()
    {
        return Builtins->StatusCallsOf(EBuiltin::_Prog_ReleaseResidentData);
    }
};

using FPairs = std::vector<std::pair<int32, int32>>;

TEST_F(PartyModels, RefreshLoadsWhatEachSlotLacks)
{
    struct FCase
    {
        const char* Name;
        int32 Loaded;
        FPairs Queued;
        // Count is the number of queued resources, Request the number of slots. With nothing
        // resident the main weapon is one slot but two resources, hence 4 against 3.
        int32 Count, Request;
    } Cases[] = {
        {"nothing resident", 0, {{0, 7}, {1, 11}, {1, 12}, {1, 21}}, 4, 3},
        {"model resident, new main weapon", RESIDENT_MODEL | RESIDENT_SUB_WEAPON, {{1, 11}, {1, 12}}, 2, 1},
        {"weapons resident, no model", RESIDENT_MAIN_WEAPON | RESIDENT_SUB_WEAPON, {{0, 7}}, 1, 1},
        {"all resident", 7, {}, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Sheets->Param(0).km_is_loaded = s_char(C.Loaded);
        // The request count has to be read first, since the refresh sets the bits it is worked out
        // from.
        EXPECT_EQ(PlayerUnitResident_GetLoadRequestCount_At_MapJump(), C.Request) << C.Name;
        EXPECT_EQ(PlayerUnitResident_Refresh_At_MapJump(0, 1), C.Count) << C.Name;
        EXPECT_EQ(Queued(), C.Queued) << C.Name;
        EXPECT_EQ(Sheets->Param(0).km_is_loaded, 7) << C.Name;
        // The queue is started once for the whole batch, and not at all when it is empty.
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_StartLoadQueue), C.Count > 0 ? 1 : 0) << C.Name;
    }
}

TEST_F(PartyModels, ACharacterWhoLeftReleasesEverySlotByItsOwnBit)
{
    struct FCase
    {
        const char* Name;
        int32 Loaded;
        FPairs Released;
    } Cases[] = {
        // The main weapon's record is 0: it is released all the same.
        {"everything", 7, {{0, 7}, {1, 11}, {1, 12}, {1, 21}}},
        {"main weapon only", RESIDENT_MAIN_WEAPON, {{1, 11}, {1, 12}}},
        {"model only", RESIDENT_MODEL, {{0, 7}}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Sheets->Param(0).km_is_party_member = 0;
        Sheets->Param(0).km_is_loaded = s_char(C.Loaded);
        // The upper 16 bits of the request count hold the slots to release, so this equals the
        // number of set bits: 3 for 7.
        EXPECT_EQ(PlayerUnitResident_GetLoadRequestCount_At_MapJump() >> 16,
                  __builtin_popcount(unsigned(C.Loaded)))
            << C.Name;
        EXPECT_EQ(PlayerUnitResident_Refresh_At_MapJump(0, 0), 0) << C.Name;
        EXPECT_EQ(Released(), C.Released) << C.Name;
        EXPECT_EQ(Sheets->Param(0).km_is_loaded, 0) << C.Name;
    }
    Sheets->Param(0).km_is_loaded = 0;
    // Nothing resident answers 0, while -1 is kept for an index that is no character.
    EXPECT_EQ(PlayerUnitResident_ReleaseUnitResident(0), 0);
    EXPECT_EQ(PlayerUnitResident_ReleaseUnitResident(-1), -1);
    Sheets->Param(0).km_is_loaded = RESIDENT_SUB_WEAPON;
    Builtins->Clear();
    EXPECT_EQ(PlayerUnitResident_ReleaseUnitResident(0), 1);
    EXPECT_EQ(Released(), (FPairs{{1, 21}}));
}

TEST_F(PartyModels, UnloadSwitchesAndTrash)
{
    Sheets->Param(0).km_is_loaded = 7;
    // The last two arguments pick the main and the sub weapon; here just the sub weapon goes and
    // its bit with it.
    PlayerUnitResident_Unload_UnitWeapon(0, 0, 1);
    EXPECT_EQ(Sheets->Param(0).km_is_loaded, RESIDENT_MODEL | RESIDENT_MAIN_WEAPON);
    EXPECT_EQ(Released(), (FPairs{{1, 21}}));
    // Everything goes in one release call instead of one for each slot, so the bits have to be
    // cleared along with it.
    EXPECT_EQ(PlayerUnitResident_TrashAll_At_MapJump(1), 0);
    EXPECT_EQ(Sheets->Param(0).km_is_loaded, 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ReleaseResidentDataAll), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ForceExecGarbageCollection), 1);
}
} // namespace
