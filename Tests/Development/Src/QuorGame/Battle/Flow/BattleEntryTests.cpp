// The game-wide boot work of a new or loaded game and the debug weapon attach,
// called by name as the game side and the console call them.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using FSystemWorkRow = FQuorPlanDatat_system_workSt;
using FPcRow = FQuorPlanDataunit_battle_pcSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;

constexpr int32 AttachPiece = 0x62; // equipment_data row of the debug weapon
constexpr int32 StoreRows = 4;

class BattleBootWork : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FSystemWorkRow>(PLANDTID_t_system_work, 1);
        // Two characters of one unit_battle_pc row whose class is 3.
        Sheets->Rows<FPcRow>(PLANDTID_unit_battle_pc, 1);
        Sheets->Row<FPcRow>(PLANDTID_unit_battle_pc, 0).km_class_start = 3;
        Sheets->Rows<FUnitParamRow>(PLANDTID_t_unit_param, 2);
        Sheets->Rows<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, StoreRows);
        for (int32 R = 0; R < StoreRows; ++R)
            Store(R).km_globalkey = -1;
    }

    FSystemWorkRow& System() { return Sheets->Row<FSystemWorkRow>(PLANDTID_t_system_work, 0); }
    FStoreWeaponRow& Store(int32 R)
    {
        return Sheets->Row<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, R);
    }
    // Calls Name by name with Args; the result, or a failure when no such
    // function is registered with that many arguments.
    static int32 Call(const char* Name, std::initializer_list<int32> Args = {})
    {
        int32 Result = 0;
        EXPECT_TRUE(BattleFunction_Call(Name, Args.begin(), int32(Args.size()), Result)) << Name;
        return Result;
    }
    // The game's state that a new game starts from differs in every field
    // the boot work resets.
    void Played()
    {
        FSystemWorkRow& S = System();
        S.km_battle_rank = 12;
        S.km_battle_rank_exp = 345;
        S.km_battle_chain_count_now = 4;
        S.km_encount_for_employ = 7;
        S.km_play_time = 9999;
        S.km_play_time_add_mode = 0;
        BattleMain_GetRow().km_battle_chain = 4;
        for (int32 C : {0, 1})
        {
            Sheets->Param(C).km_class_id = -1;
            Sheets->Param(C).km_is_loaded = 1;
        }
    }
};

TEST_F(BattleBootWork, NewGameResetsTheRankChainAndPlayTimeAndPresetsEveryCharacter)
{
    Played();
    EXPECT_EQ(Call("Script_NewGameCallback", {1, 1}), -1);
    const FSystemWorkRow& S = System();
    EXPECT_EQ(S.km_battle_rank, 1);
    EXPECT_EQ(S.km_battle_rank_exp, 0);
    EXPECT_EQ(S.km_battle_chain_count_now, 0);
    EXPECT_EQ(BattleMain_GetRow().km_battle_chain, 0);
    EXPECT_EQ(S.km_encount_for_employ, 0);
    EXPECT_EQ(S.km_play_time, 0);
    EXPECT_EQ(S.km_play_time_add_mode, 1);
    for (int32 C : {0, 1})
        EXPECT_EQ(Sheets->Param(C).km_class_id, 3) << "character " << C << " was preset";
}

TEST_F(BattleBootWork, LoadedGameOnlyClearsTheLoadFlags)
{
    Played();
    EXPECT_EQ(Call("Script_LoadGameCallback", {1, 1}), -1);
    for (int32 C : {0, 1})
    {
        EXPECT_EQ(Sheets->Param(C).km_is_loaded, 0) << "character " << C;
        EXPECT_EQ(Sheets->Param(C).km_class_id, -1) << "no preset on load";
    }
    EXPECT_EQ(System().km_battle_rank, 12);
    EXPECT_EQ(BattleMain_GetRow().km_battle_chain, 4);
}

TEST_F(BattleBootWork, TheBootStepsStandAlone)
{
    Played();
    EXPECT_EQ(Call("BattleWork_BootInitialize_BattleStatus"), -1);
    EXPECT_EQ(BattleMain_GetRow().km_battle_chain, 0);
    EXPECT_EQ(System().km_battle_chain_count_now, 0);
    EXPECT_EQ(System().km_battle_rank, 12) << "only the chain";
    EXPECT_EQ(Call("BattleWork_BootInitialize_PlayerUnit"), -1);
    EXPECT_EQ(Sheets->Param(1).km_class_id, 3);
    EXPECT_EQ(Call("DebugBattleWork_BootInitialize"), -1);
    EXPECT_EQ(System().km_battle_rank, 12) << "the debug part leaves the party's work";
}

// The boot work opens and closes with its trace lines, the debug part last.
TEST_F(BattleBootWork, BootTracesFrameTheWorkAndTheDebugPartComesLast)
{
    Call("Script_BattleWork_BootInitialize");
    std::vector<std::string> Frame;
    for (const std::string& T : Builtins->Traces())
        if (T.find("BootInitialize") != std::string::npos)
            Frame.push_back(T);
    EXPECT_EQ(Frame, (std::vector<std::string>{"BattleWork_BootInitialize() : start.\n",
                                               "BattleWork_BootInitialize() : finished.\n",
                                               "---- DebugBattleWork_BootInitialize() : start ----\n",
                                               "---- DebugBattleWork_BootInitialize() : finished ----\n"}));
}

// The debug weapon goes into the store and onto character 0's main slot.
TEST_F(BattleBootWork, DebugWeaponAttachPutsTheAddedPieceOnTheMainSlot)
{
    FEquipmentRows Pieces(*Sheets);
    Pieces.CategorySize(0, FEquipmentRows::Weapon, 0, 2);
    Sheets->Rows<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, AttachPiece + 1);
    Pieces.Piece(AttachPiece, 0);
    // Character 0 is of breed 0 and wears nothing.
    Sheets->Rows<FQuorPlanDatadefine_eqslot_kindSt>(PLANDTID_define_eqslot_kind, 4);
    Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
    Sheets->Param(0).km_eq_id_main = 0;
    Sheets->Param(0).km_eq_id_sub = 1;
    for (int32 R : {0, 1})
        Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, R)
            .km_eq_globalkey = -1;
    EXPECT_EQ(Call("DebugBattleWork_QuorWeaponAttach"), -1);
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 0)
                  .km_eq_globalkey,
              FEquipmentRows::Key(AttachPiece));
    EXPECT_EQ(Store(0).km_globalkey, -1) << "taken from the store";
    for (const std::string& R : Builtins->FailedAsserts())
        EXPECT_NE(R, "attachWeaponIdx is invalid.");
}

// Without the piece in the store (the add failed) nothing is put on.
TEST_F(BattleBootWork, DebugWeaponAttachWithoutThePieceReportsAndChangesNothing)
{
    Sheets->Param(0).km_eq_id_main = 0;
    Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 0).km_eq_globalkey =
        FEquipmentRows::Key(1);
    EXPECT_EQ(Call("DebugBattleWork_QuorWeaponAttach"), -1);
    const std::vector<std::string> Reports = Builtins->FailedAsserts();
    ASSERT_FALSE(Reports.empty());
    EXPECT_EQ(Reports.back(), "attachWeaponIdx is invalid.");
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 0)
                  .km_eq_globalkey,
              FEquipmentRows::Key(1));
    for (int32 R = 0; R < StoreRows; ++R)
        EXPECT_EQ(Store(R).km_globalkey, -1) << "store row " << R;
}
} // namespace
