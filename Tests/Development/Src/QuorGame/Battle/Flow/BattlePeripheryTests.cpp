// The battle's periphery: the last battle's labels, event actors' weapons,
// special monster modes, the captured unit's ragdoll and the resident check.
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/PartyItemRows.h"

#include <functional>
#include <map>
#include <string>

namespace
{
constexpr int32 EQUIPMENT_SHEET = 127;

int32 EquipmentKey(int32 Row)
{
    return (EQUIPMENT_SHEET << 16) | Row;
}

// Global flags answered from a map; the label flags set are recorded there.
class BattleLastLabel : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Flags.clear();
        using FKillRow = FQuorPlanDatat_monster_kill_countSt;
        Sheets->Rows<FKillRow>(PLANDTID_t_monster_kill_count, 424);
        for (int32 R = 0; R < 424; ++R)
            Sheets->Row<FKillRow>(PLANDTID_t_monster_kill_count, R).km_kill_count_type = s_short(R);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 40);
        // Every accessory obtained once and both key items held: nothing earned.
        Sheets->Rows<FQuorPlanDatat_accessory_get_logSt>(PLANDTID_t_accessory_get_log, 4);
        for (int32 I = 0; I < 4; ++I)
        {
            Log(I).km_eq_row = s_short(30 + I);
            Log(I).km_is_get = 1;
        }
        PutInBag(*Sheets, 0x8800DB, 1);
        PutInBag(*Sheets, 0x8800DC, 1);
        Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag,
                         [this](const BuiltinArgs& A) { return Flags[A.Int(1)]; });
        Builtins->Answer(EBuiltin::_Prog_SetGlobalFlag,
                         [this](const BuiltinArgs& A)
                         {
                             Flags[A.Int(1)] = A.Int(2);
                             return 0;
                         });
    }
    FQuorPlanDatat_accessory_get_logSt& Log(int32 R)
    {
        return Sheets->Row<FQuorPlanDatat_accessory_get_logSt>(PLANDTID_t_accessory_get_log, R);
    }
    void Kills(int32 Row, int32 Count)
    {
        Sheets->Row<FQuorPlanDatat_monster_kill_countSt>(PLANDTID_t_monster_kill_count, Row).km_kill_count =
            u_short(Count);
    }
    // Label flags now at 1.
    std::vector<int32> Earned()
    {
        std::vector<int32> Out;
        for (int32 F = 109010; F <= 109016; ++F)
            if (Flags[F] == 1)
                Out.push_back(F);
        return Out;
    }
    std::map<int32, int32> Flags;
};

TEST_F(BattleLastLabel, EachConditionEarnsItsOwnLabel)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<int32> Earned;
    };
    const FCase Cases[] = {
        {"nothing", [] {}, {}},
        {"end quest finished", [this] { Flags[3109] = 77777; }, {109016}},
        {"end quest under way", [this] { Flags[3109] = 77776; }, {}},
        {"Morrowgast defeated", [this] { Kills(423, 1); }, {109015}},
        {"the seventh added boss defeated", [this] { Kills(420, 3); }, {109014}},
        {"the god defeated", [this] { Kills(397, 1); }, {109013}},
        {"999 battles",
         [this] {
             Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_count_encount =
                 999;
         },
         {}},
        {"1000 battles",
         [this] {
             Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_count_encount =
                 1000;
         },
         {109012}},
        {"one accessory never obtained", [this] { Log(1).km_is_get = 0; }, {}},
        {"two accessories never obtained",
         [this]
         {
             Log(1).km_is_get = 0;
             Log(3).km_eq_row = 5;
         },
         {109011}},
        {"one key item missing", [this] { PutInBag(*Sheets, 0x8800DC, 0); }, {109010}},
        {"everything",
         [this]
         {
             Flags[3109] = 77777;
             Kills(423, 1);
             Kills(420, 1);
             Kills(397, 1);
             Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_count_encount =
                 2000;
             Log(0).km_is_get = Log(2).km_is_get = 0;
             PutInBag(*Sheets, 0x8800DB, 0);
         },
         {109010, 109011, 109012, 109013, 109014, 109015, 109016}},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        C.Arrange();
        EXPECT_EQ(Script_LastBattleLabelCheck(), -1);
        EXPECT_EQ(Earned(), C.Earned) << C.Name;
        EXPECT_TRUE(Builtins->FailedAsserts().empty()) << C.Name;
    }
}

TEST_F(BattleLastLabel, LabelsAreNeverClearedAndBadCountRowsAreReported)
{
    Kills(423, 1);
    LastBattleLabelCheck();
    Kills(423, 0);
    Flags[109012] = 1;
    LastBattleLabelCheck();
    EXPECT_EQ(Earned(), (std::vector<int32>{109012, 109015})) << "an earned label stays earned";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetGlobalFlag), 1);

    Sheets->Row<FQuorPlanDatat_monster_kill_countSt>(PLANDTID_t_monster_kill_count, 397).km_kill_count_type =
        5;
    Kills(397, 2);
    EXPECT_EQ(LastBattleLabelCheck_CheckKill_God(), 1) << "the check goes on with the row's count";
    EXPECT_EQ(Builtins->FailedAsserts(),
              std::vector<std::string>{"eBTL_MONS_COUNT_TYPE != eMONS_KILL_COUNT"});
}

// Party rows 0-5 of characters 100-105; worn weapon 1 is equipment 5 with two
// models and an effect on the second; worn weapon 2 names an item sheet.
class BattleEventModel : public FBattleTest
{
protected:
    static constexpr int32 ACTOR = 77;

    void SetUp() override
    {
        FBattleTest::SetUp();
        for (int32 P = 0; P < 8; ++P)
            Sheets->Param(P).km_chara_pc_id = u_short(100 + P);
        Weapon(1).km_eq_globalkey = EquipmentKey(5);
        Weapon(2).km_eq_globalkey = (136 << 16) | 2;
        auto& E = Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 5);
        E.km_model_row = 10;
        E.km_model_flag = 3;
        E.km_vorl_id = -1;
        E.km_model_row_2 = 11;
        E.km_model_flag_2 = 4;
        E.km_vorl_id_2 = 7;
    }
    FQuorPlanDatat_unit_equipment_weaponSt& Weapon(int32 W)
    {
        return Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, W);
    }
    std::vector<std::vector<int32>> ArgsOf(EBuiltin Id)
    {
        std::vector<std::vector<int32>> Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(Id))
            Out.push_back(C.Args);
        return Out;
    }
};

TEST_F(BattleEventModel, CharacterIdsFindTheirPartyRow)
{
    Sheets->Param(4).km_chara_pc_id = 12;
    struct FCase
    {
        int32 Id;
        int32 Row;
    };
    for (const FCase& C : {FCase{0, 0}, FCase{11, 0}, FCase{12, 0}, FCase{1, 294}, FCase{13, 294},
                           FCase{103, 3}, FCase{107, 7}, FCase{99, -1}})
        EXPECT_EQ(EventSkeltalMeshActor_SearchPlayerUnit(C.Id), C.Row) << C.Id;
    EXPECT_EQ(Script_EventSkeltalMeshActor_EquipWeapon(ACTOR, 99), 1) << "no such character";
    EXPECT_EQ(Script_EventSkeltalMeshActor_EquipWeapon(ACTOR, 103), 0);
}

TEST_F(BattleEventModel, WeaponModelsAndEffectsGoOnTheActor)
{
    Sheets->Param(3).km_eq_id_main = 1;
    EXPECT_EQ(Script_EventSkeltalMeshActor_EquipWeapon(ACTOR, 103), 0);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel),
              (std::vector<std::vector<int32>>{{ACTOR, 10, 1, 0, 0, 3}, {ACTOR, 11, 0, 0, 0, 4}}));
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipVorl),
              (std::vector<std::vector<int32>>{{ACTOR, 0, 0, 0, 7}}));
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // An empty main slot shows nothing and says nothing; a key of another sheet
    // is reported and shows nothing.
    for (int32 Main : {-1, 2})
    {
        Builtins->Clear();
        Sheets->Param(3).km_eq_id_main = s_short(Main);
        EventSkeltalMeshActor_EquipWeapon(ACTOR, 3);
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel), 0) << Main;
        EXPECT_EQ(Builtins->FailedAsserts(), Main < 0 ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"Invalid Weapon equiped."});
    }
}

TEST_F(BattleEventModel, DetachRemovesTheFourAttachmentsEveryTime)
{
    const std::vector<std::vector<int32>> Four = {
        {ACTOR, -1, 1, 0, 0, 0}, {ACTOR, -1, 0, 0, 0, 0}, {ACTOR, -1, 1, 0, 1, 0}, {ACTOR, -1, 0, 0, 1, 0}};
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        Builtins->Clear();
        EXPECT_EQ(Script_EventSkeltalMeshActor_DetachWeapon(ACTOR, 103), 0);
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel), Four) << Pass;
        EXPECT_TRUE(Builtins->FailedAsserts().empty());
    }
}

TEST_F(BattleEventModel, SpecialMonsterModesSetStyleAndMotion)
{
    Sheets->EnterUnit(45, -1, 0);
    struct FCase
    {
        const char* Name;
        int32 (*Change)(int32);
        int32 Style;
        int32 Motion;
        bool bDemon;
    };
    const FCase Cases[] = {
        {"gate closes", MonsSpActionCBFfunc_HellGate_ChangeMode_close, 15, 2, false},
        {"gate opens", MonsSpActionCBFfunc_HellGate_ChangeMode_open, 14, 1, false},
        {"demon", MonsSpActionCBFfunc_Conqueror_ChangeMode_Demon, 11, 2, true},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(C.Change(45), 0);
        EXPECT_EQ(Sheets->Unit(45).km_eq_style, C.Style) << C.Name;
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetMotionType),
                  (std::vector<std::vector<int32>>{{45, C.Motion}}));
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_ScaleOffUnitEquipWeaponAll),
                  C.bDemon ? std::vector<std::vector<int32>>{{45}} : std::vector<std::vector<int32>>{});
        const auto Applied = Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus);
        using FApplied = std::vector<std::pair<int32, int32>>;
        EXPECT_EQ(Applied, (C.bDemon ? FApplied{{45, 39}} : FApplied{})) << C.Name;
    }
}

TEST_F(BattleEventModel, CapturedUnitIsBlownAwayAsARagdoll)
{
    EXPECT_EQ(Script_PlayRagdoll(42, 3, 10, 20, 30), -1);
    const auto Blow = ArgsOf(EBuiltin::_Prog_BlowRagdoll);
    ASSERT_EQ(Blow.size(), 1u);
    EXPECT_EQ(std::vector<int32>(Blow[0].begin(), Blow[0].begin() + 4), (std::vector<int32>{42, 10, 20, 30}));
    EXPECT_EQ(Blow[0][6], 2) << "the captured side";
    EXPECT_EQ(Blow[0][7], -1) << "no caster, no bound timeline";
    EXPECT_EQ(Script_RagdollDeadCallback(), -1);
}

TEST_F(BattleEventModel, ResidentCheckReportsWornWeaponsOfOtherSheets)
{
    Sheets->Param(1).km_is_party_member = 1;
    Sheets->Param(1).km_eq_id_main = 2;
    Sheets->Param(1).km_eq_id_sub = 1;
    Sheets->Param(2).km_is_party_member = 1;
    Sheets->Param(2).km_eq_id_sub = 2;
    Sheets->Param(3).km_eq_id_main = 2; // not in the party
    EXPECT_EQ(BattleGameResident_SaveDataLoadComplete_Callback(), -1);
    std::vector<std::vector<int32>> Reported;
    for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_Assert))
        Reported.push_back({C.Args[2], C.Args[3]});
    EXPECT_EQ(Reported, (std::vector<std::vector<int32>>{{1, 0}, {2, 1}}));
    EXPECT_EQ(Builtins->FailedAsserts().front(),
              "Invalid t_unit_equipment_weapon found.(Index = %d, Main/Sub = %d)");
    EXPECT_EQ(DebugBattleGameResident_StartLoad(), -1);
}
} // namespace
