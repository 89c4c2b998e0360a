// The battle's periphery: the last battle's labels, event actors' weapons,
// special monster modes, the captured unit's ragdoll and the resident check.
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/PartyItemRows.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace
{
// Keys in these tests carry their sheet number in the upper bits and the row in the lower 16, so
// this value decides which sheet a key points into.
constexpr int32 EQUIPMENT_SHEET = 127;

// Packs a row into an equipment key: row 5 gives (127 << 16) | 5 = 0x7F0005. Row has to stay
// within 0 to 65535, because a larger or negative value would spill into the sheet bits.
int32 EquipmentKey(int32 Row)
{
    return (EQUIPMENT_SHEET << 16) | Row;
}

// Global flags answered from a map; the label flags set are recorded there.
class BattleLastLabel : public FBattleTest
{
protected:
    // Builds a state in which no label condition holds, so a case has to arrange just the
    // condition it is about. The table test also calls this by hand, so it must fully reset
    // whatever a case changes.
    void SetUp() override
    {
        FBattleTest::SetUp();
        // The table test runs SetUp repeatedly on one fixture object, so without this a label set
        // by one case would still be found by Earned() in the next.
        Flags.clear();
        using FKillRow = FQuorPlanDatat_monster_kill_countSt;
        Sheets->Rows<FKillRow>(PLANDTID_t_monster_kill_count, 424);
        // The type column repeats the row number, which is what the kill checks compare against; a
        // later test breaks this for row 397 to provoke the report.
        for (int32 R = 0; R < 424; ++R)
            Sheets->Row<FKillRow>(PLANDTID_t_monster_kill_count, R).km_kill_count_type = s_short(R);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 40);
        // Every accessory obtained once and both key items held: nothing earned.
        Sheets->Rows<FQuorPlanDatat_accessory_get_logSt>(PLANDTID_t_accessory_get_log, 4);
        // The four log rows name equipment 30 to 33, which is why the equipment sheet above needs
        // at least 34 rows.
        for (int32 I = 0; I < 4; ++I)
        {
            Log(I).km_eq_row = s_short(30 + I);
            Log(I).km_is_get = 1;
        }
        // 0x88 is 136, so these two keys are rows 219 and 220 of sheet 136. Setting the count of
        // either one to 0 is enough to earn label 109010.
        PutInBag(*Sheets, 0x8800DB, 1);
        PutInBag(*Sheets, 0x8800DC, 1);
        // Arguments are numbered from 1 here, while the Args of a recorded call count from 0.
        // Reading through operator[] inserts a missing flag as 0, so a flag that was never set
        // reads as clear.
        Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag,
                         [this](const BuiltinArgs& A) { return Flags[A.Int(1)]; });
        Builtins->Answer(EBuiltin::_Prog_SetGlobalFlag,
                         [this](const BuiltinArgs& A)
                         {
                             // Writes land in the same map that answers the reads, so a second
                             // check sees the labels the first one set.
                             Flags[A.Int(1)] = A.Int(2);
                             return 0;
                         });
    }
    FQuorPlanDatat_accessory_get_logSt& Log(int32 R)
    {
        return Sheets->Row<FQuorPlanDatat_accessory_get_logSt>(PLANDTID_t_accessory_get_log, R);
    }
    // The count is narrowed to 16 unsigned bits, so values above 65535 would wrap around.
    void Kills(int32 Row, int32 Count)
    {
        Sheets->Row<FQuorPlanDatat_monster_kill_countSt>(PLANDTID_t_monster_kill_count, Row).km_kill_count =
            u_short(Count);
    }
    // Label flags now at 1.
    std::vector<int32> Earned()
    {
        // Flags are visited in ascending order, so the result is sorted and can be compared with a
        // literal list whatever order the labels were set in. A flag holding a value other than 1
        // is left out.
        std::vector<int32> Out;
        for (int32 F = 109010; F <= 109016; ++F)
            if (Flags[F] == 1)
                Out.push_back(F);
        return Out;
    }
    std::map<int32, int32> Flags;
};

// Pairs each threshold with its near miss: 77776 against 77777 for the quest flag, 999 against
// 1000 battles, one against two accessories. The last case meets the conditions together to show
// that earning one label does not block another.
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
             // One cleared log row earns nothing, as the case above shows, so a second accessory
             // has to drop out as well. Row 3 keeps its obtained mark but is pointed at equipment
             // 5, which leaves equipment 33 without a log row.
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
        // The framework has already run SetUp before the body and runs TearDown after it, so
        // tearing down first keeps the calls paired while giving each case a new state.
        TearDown();
        SetUp();
        C.Arrange();
        // The script entry returns -1 whatever was earned; the outcome can be read from the flags
        // alone.
        EXPECT_EQ(Script_LastBattleLabelCheck(), -1);
        EXPECT_EQ(Earned(), C.Earned) << C.Name;
        EXPECT_TRUE(Builtins->FailedAsserts().empty()) << C.Name;
    }
}

TEST_F(BattleLastLabel, LabelsAreNeverClearedAndBadCountRowsAreReported)
{
    Kills(423, 1);
    LastBattleLabelCheck();
    // Takes the kill back after label 109015 was earned, so the second check finds the condition
    // false while the flag is already 1.
    Kills(423, 0);
    // Writes the map directly instead of going through the builtin, so this label does not add to
    // the count of SetGlobalFlag calls below.
    Flags[109012] = 1;
    LastBattleLabelCheck();
    EXPECT_EQ(Earned(), (std::vector<int32>{109012, 109015})) << "an earned label stays earned";
    // The single write is the first check setting 109015. The second check writes nothing, neither
    // a 0 for a condition that no longer holds nor a repeated 1.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetGlobalFlag), 1);

    // Row 397 now carries type 5 instead of 397. The mismatch is reported, yet the check still
    // reads the count from that row, so 2 kills return 1.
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
        // Param row P gets character id 100 + P, so id 103 resolves to row 3 and id 107 to row 7.
        for (int32 P = 0; P < 8; ++P)
            Sheets->Param(P).km_chara_pc_id = u_short(100 + P);
        Weapon(1).km_eq_globalkey = EquipmentKey(5);
        // Sheet 136 is not the equipment sheet 127, so this weapon row exists but its key must be
        // refused by the code that looks up a model.
        Weapon(2).km_eq_globalkey = (136 << 16) | 2;
        auto& E = Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 5);
        E.km_model_row = 10;
        E.km_model_flag = 3;
        // -1 means no effect for the first model, so a single effect call is expected although two
        // models are attached.
        E.km_vorl_id = -1;
        E.km_model_row_2 = 11;
        E.km_model_flag_2 = 4;
        E.km_vorl_id_2 = 7;
    }
    FQuorPlanDatat_unit_equipment_weaponSt& Weapon(int32 W)
    {
        return Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, W);
    }
    // Reduces the recorded calls of one builtin to their arguments in call order, so one
    // comparison checks number, order and values together.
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
    // Gives row 4 the id 12, yet looking up 12 is expected to return 0. Low ids are therefore
    // resolved by fixed rules before the party rows are searched: 0, 11 and 12 give row 0, while 1
    // and 13 give row 294.
    Sheets->Param(4).km_chara_pc_id = 12;
    struct FCase
    {
        int32 Id;
        int32 Row;
    };
    for (const FCase& C : {FCase{0, 0}, FCase{11, 0}, FCase{12, 0}, FCase{1, 294}, FCase{13, 294},
                           FCase{103, 3}, FCase{107, 7}, FCase{99, -1}})
        EXPECT_EQ(EventSkeltalMeshActor_SearchPlayerUnit(C.Id), C.Row) << C.Id;
    // The two script results are inverted from a truth value: 1 reports that no row was found for
    // the id, 0 that the actor was handled.
    EXPECT_EQ(Script_EventSkeltalMeshActor_EquipWeapon(ACTOR, 99), 1) << "no such character";
    EXPECT_EQ(Script_EventSkeltalMeshActor_EquipWeapon(ACTOR, 103), 0);
}

TEST_F(BattleEventModel, WeaponModelsAndEffectsGoOnTheActor)
{
    // The lookup runs from id 103 to param row 3, from its main slot to worn weapon 1, and from
    // that weapon's key to equipment 5. The models 10 and 11 expected below come from that last
    // row.
    Sheets->Param(3).km_eq_id_main = 1;
    EXPECT_EQ(Script_EventSkeltalMeshActor_EquipWeapon(ACTOR, 103), 0);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel),
              (std::vector<std::vector<int32>>{{ACTOR, 10, 1, 0, 0, 3}, {ACTOR, 11, 0, 0, 0, 4}}));
    // The effect call carries the same 0 in its second argument as the call for model 11, which
    // ties effect 7 to the second model and not to the first.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipVorl),
              (std::vector<std::vector<int32>>{{ACTOR, 0, 0, 0, 7}}));
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // An empty main slot shows nothing and says nothing; a key of another sheet
    // is reported and shows nothing.
    for (int32 Main : {-1, 2})
    {
        // Drops the calls recorded so far; otherwise the two model calls from the first half would
        // break the count of 0 below.
        Builtins->Clear();
        Sheets->Param(3).km_eq_id_main = s_short(Main);
        // Unlike the script entry, which is given 103, this function takes the param row itself,
        // so 3 means the same character here.
        EventSkeltalMeshActor_EquipWeapon(ACTOR, 3);
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SkeletalMeshActorSetEquipModel), 0) << Main;
        EXPECT_EQ(Builtins->FailedAsserts(), Main < 0 ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"Invalid Weapon equiped."});
    }
}

// Model -1 stands for removal. The four calls run through both values of the third argument for
// each value of the fifth. The second pass expects the same four again, so the function must not
// remember that it has already detached.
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

// Runs the three mode changes one after another on the same unit. Each expects a different style,
// so a value left by the previous case cannot make the next one pass.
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
        // Only the demon change hides the equipped weapons and applies status 39; for the two gate
        // changes an empty list proves that neither call was made.
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_ScaleOffUnitEquipWeaponAll),
                  C.bDemon ? std::vector<std::vector<int32>>{{45}} : std::vector<std::vector<int32>>{});
        const auto Applied = Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus);
        using FApplied = std::vector<std::pair<int32, int32>>;
        // The outer parentheses are needed because the preprocessor does not treat braces as
        // grouping: without them the comma in {45, 39} would split the macro's arguments.
        EXPECT_EQ(Applied, (C.bDemon ? FApplied{{45, 39}} : FApplied{})) << C.Name;
    }
}

TEST_F(BattleEventModel, CapturedUnitIsBlownAwayAsARagdoll)
{
    EXPECT_EQ(Script_PlayRagdoll(42, 3, 10, 20, 30), -1);
    const auto Blow = ArgsOf(EBuiltin::_Prog_BlowRagdoll);
    // A fatal check, since the lines below index Blow[0] and would read past the end of an empty
    // vector.
    ASSERT_EQ(Blow.size(), 1u);
    // Compares the unit and the three numbers after it; the two arguments that follow are left
    // open, and positions 6 and 7 are checked on their own.
    EXPECT_EQ(std::vector<int32>(Blow[0].begin(), Blow[0].begin() + 4), (std::vector<int32>{42, 10, 20, 30}));
    EXPECT_EQ(Blow[0][6], 2) << "the captured side";
    EXPECT_EQ(Blow[0][7], -1) << "no caster, no bound timeline";
    EXPECT_EQ(Script_RagdollDeadCallback(), -1);
}

TEST_F(BattleEventModel, ResidentCheckReportsWornWeaponsOfOtherSheets)
{
    // Row 1 mixes a bad main weapon with a good sub weapon and row 2 has a bad sub weapon, so the
    // report must tell the slots apart and not just the characters.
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
    // Each pair is the param row and the slot, 0 for main and 1 for sub. Row 3 wears the same bad
    // weapon but is missing here because it is not a party member.
    EXPECT_EQ(Reported, (std::vector<std::vector<int32>>{{1, 0}, {2, 1}}));
    EXPECT_EQ(Builtins->FailedAsserts().front(),
              "Invalid t_unit_equipment_weapon found.(Index = %d, Main/Sub = %d)");
    EXPECT_EQ(DebugBattleGameResident_StartLoad(), -1);
}
} // namespace

namespace
{
using FHelpRow = FQuorPlanDatat_component_helpSt;
using FUsableRow = FQuorPlanDatat_unit_skill_usableSt;

// Component item 1 names action types 5 and 6 (actions 2 and 6 are of type
// 5, action 4 of type 6); item 2 names none. Party: union 0 (order 2) holds
// character 2 first and 1 third, union 1 (order 1) character 3 second,
// characters 4 and 5 have no union (menu orders 7 and 3), 6 is no member and
// 7 is in guest union 2. Everyone can use action 6.
class ComponentHelp : public FBattleTest
{
protected:
    // Sets up sheets in which param rows, usable-skill rows and character numbers coincide, so a
    // number in an expected list can be traced straight to its row.
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FHelpRow>(PLANDTID_t_component_help, 2);
        Help(0).km_item_id = (137 << 16) | 1;
        Help(1).km_item_id = (137 << 16) | 2;
        Sheets->Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 3);
        // The middle type is left at -1 on purpose: action 4 can be found only if the search skips
        // an empty type instead of stopping at it.
        SetItemTypes(1, 5, -1, 6);
        SetItemTypes(2, -1, -1, -1);
        Sheets->Action(2).km_btl_act_type_id = 5;
        Sheets->Action(4).km_btl_act_type_id = 6;
        Sheets->Action(6).km_btl_act_type_id = 5;
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 4);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 3);
        SetUnion(0, 2, 0, {2, -1, 1, -1, -1});
        SetUnion(1, 1, 0, {-1, 3, -1, -1, -1});
        SetUnion(2, 0, 1, {7, -1, -1, -1, -1});
        Sheets->Rows<FUsableRow>(PLANDTID_t_unit_skill_usable, 8);
        // Indexed by character. Characters 0, 4, 5 and 6 get no union; these ids have to agree
        // with the member slots filled by SetUnion above, as the two sides are stored separately.
        const int32 Unions[] = {-1, 0, 0, 1, -1, -1, -1, 2};
        for (int32 C = 0; C < 8; ++C)
        {
            FUnitParamRow& P = Sheets->Param(C);
            // Character 0 starts outside the party too, so that the learning test can let it join
            // later.
            P.km_is_party_member = C == 0 || C == 6 ? 0 : 1;
            P.km_union_id = s_char(Unions[C]);
            P.km_menu_sort_id = s_short(C == 4 ? 7 : C == 5 ? 3 : 0);
            P.km_skill_usable = s_short(C);
            // Empty slots hold -1, since 0 is itself an action number. Action 6 then goes into
            // slot 3 behind three empty ones, so a search that gave up at the first gap would miss
            // it.
            for (s_short& A : Usable(C).km_action)
                A = -1;
            Usable(C).km_action[3] = 6;
        }
    }
    FHelpRow& Help(int32 R) { return Sheets->Row<FHelpRow>(PLANDTID_t_component_help, R); }
    FUsableRow& Usable(int32 R) { return Sheets->Row<FUsableRow>(PLANDTID_t_unit_skill_usable, R); }
    void SetItemTypes(int32 Row, int32 A, int32 B, int32 C)
    {
        auto& I = Sheets->Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, Row);
        I.km_btl_act_type_1 = s_short(A);
        I.km_btl_act_type_2 = s_short(B);
        I.km_btl_act_type_3 = s_short(C);
    }
    // Writes the union side of a membership only; the character's own km_union_id has to be set
    // separately to match. A member of -1 is an empty position, and the positions decide the order
    // within the union.
    void SetUnion(int32 Union, int32 Order, int32 Type, std::array<int32, 5> Members)
    {
        FUnionParamRow& U = Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, Union);
        U.km_menu_sort_id = s_short(Order);
        U.km_union_type = s_char(Type);
        // The ids are separate fields rather than an array, so a table of pointers lets the loop
        // fill them by position.
        s_short* Slots[] = {&U.km_charcter_id0, &U.km_charcter_id1, &U.km_charcter_id2, &U.km_charcter_id3,
                            &U.km_charcter_id4};
        for (int32 I = 0; I < 5; ++I)
            *Slots[I] = s_short(Members[size_t(I)]);
    }
    // Skips -1 wherever it stands, so the comparison covers the contents and their order but would
    // not show a gap between filled slots.
    std::vector<int32> Actions(int32 R)
    {
        std::vector<int32> Out;
        for (s_short A : Help(R).km_action_id)
            if (A != -1)
                Out.push_back(A);
        return Out;
    }
    std::vector<int32> Members(int32 R)
    {
        std::vector<int32> Out;
        for (s_short U : Help(R).km_unit_id)
            if (U != -1)
                Out.push_back(U);
        return Out;
    }
};

TEST_F(ComponentHelp, ActionListsFollowTheItemsActionTypes)
{
    EXPECT_EQ(Script_ComponentHelp_SetUseAction(), -1);
    // Type 5 comes first and collects actions 2 and 6, then type 6 adds action 4. Sorting by
    // action number alone would have given 2, 4, 6.
    EXPECT_EQ(Actions(0), (std::vector<int32>{2, 6, 4})) << "type by type, actions ascending";
    EXPECT_TRUE(Actions(1).empty());
    EXPECT_EQ(Help(0).km_unit_num, 0);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // More actions than slots: the rest is dropped with a report.
    Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 20, 164);
    // With 20 actions of type 5 and 15 slots, actions 0 to 14 are kept and 15 to 19 are dropped
    // with one report each, hence 5 reports.
    for (int32 A = 0; A < 20; ++A)
        Sheets->Action(A).km_btl_act_type_id = 5;
    ComponentHelp_SetUseAction();
    EXPECT_EQ(Actions(0).size(), 15u);
    EXPECT_EQ(Actions(0).back(), 14);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 5u);
    EXPECT_EQ(Builtins->FailedAsserts()[0], "btl_action slot is short in t_component_help");

    // An item key of another sheet leaves the row empty.
    Builtins->Clear();
    // The row still holds 15 actions from the step before. Expecting it empty shows that old
    // entries are cleared even when the item key is refused.
    Help(0).km_item_id = (136 << 16) | 1;
    ComponentHelp_SetUseAction();
    EXPECT_TRUE(Actions(0).empty());
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"t_component_help.item_id is wrong! (%d)"});
    // An item has three type columns, so number 4 is out of range: it is reported and answered
    // with -1, the same value an empty type has.
    EXPECT_EQ(ComponentHelp_GetBtlActionType_from_item_dougu(1, 4), -1);
    EXPECT_EQ(Builtins->FailedAsserts().back(), "Invalid Jx! wrong act_type_number (%d)");
}

TEST_F(ComponentHelp, MembersAreListedInPartyOrder)
{
    // The action lists are built first because a member is listed for the actions the item names;
    // item 2 names none and so ends up with no members.
    ComponentHelp_SetUseAction();
    EXPECT_EQ(Script_ComponentHelp_SetUseUnit(), -1);
    // Union 1 (order 1) first, then union 0 by position, then the members
    // without a union by their menu order; no guest and no outsider.
    EXPECT_EQ(Members(0), (std::vector<int32>{3, 2, 1, 5, 4}));
    EXPECT_EQ(Help(0).km_unit_num, 5);
    EXPECT_TRUE(Members(1).empty());
    EXPECT_EQ(Help(1).km_unit_num, 0);
    // The action comes first and the character second: character 1 has action 6 in its list but
    // not action 2.
    EXPECT_EQ(ComponentHelp_CheckSkillUsable(6, 1), 1);
    EXPECT_EQ(Script_ComponentHelp_CheckSkillUsable(2, 1), 0);
}

TEST_F(ComponentHelp, LearningANewSkillJoinsOnlyNewMembers)
{
    ComponentHelp_SetUseAction();
    ComponentHelp_SetUseUnit();
    struct FCase
    {
        const char* Name;
        int32 Character;
        int32 Action;
        std::vector<int32> Members;
    };
    // The cases share one state and run in order. The first three must leave the list untouched,
    // and the joining case comes last because it changes the party and union 1 for good.
    const FCase Cases[] = {
        {"an outsider", 6, 2, {3, 2, 1, 5, 4}},
        {"a listed member", 1, 2, {3, 2, 1, 5, 4}},
        {"an action the item does not name", 0, 3, {3, 2, 1, 5, 4}},
        {"a new member first in union 1", 0, 2, {0, 3, 2, 1, 5, 4}},
    };
    for (const FCase& C : Cases)
    {
        if (C.Character == 0 && C.Action == 2)
        {
            Sheets->Param(0).km_is_party_member = 1;
            Sheets->Param(0).km_union_id = 1;
            // Character 0 takes the first position of union 1 and pushes character 3 to the
            // second. It is then expected at the head of the list, so a new member is sorted in
            // rather than appended.
            SetUnion(1, 1, 0, {0, 3, -1, -1, -1});
        }
        EXPECT_EQ(ComponentHelp_SetUseUnit_GetNewSkill(C.Character, C.Action), -1);
        EXPECT_EQ(Members(0), C.Members) << C.Name;
        EXPECT_EQ(Help(0).km_unit_num, int32(C.Members.size())) << C.Name;
    }
}

TEST_F(ComponentHelp, SortKeepsMembersTheTempWorkCannotHold)
{
    // Four union orders but two temp rows: the last groups are still listed.
    Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 2);
    Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, 4);
    // Orders run against the character numbers, 4 for character 1 down to 1 for character 4, so a
    // list that was never sorted would be noticed.
    SetUnion(0, 4, 0, {1, -1, -1, -1, -1});
    SetUnion(1, 3, 0, {2, -1, -1, -1, -1});
    SetUnion(2, 2, 0, {3, -1, -1, -1, -1});
    SetUnion(3, 1, 0, {4, -1, -1, -1, -1});
    for (int32 C = 1; C <= 4; ++C)
        Sheets->Param(C).km_union_id = s_char(C - 1);
    Help(0).km_unit_id[0] = 1;
    Help(0).km_unit_id[1] = 2;
    Help(0).km_unit_id[2] = 3;
    Help(0).km_unit_id[3] = 4;
    // Unused slots must be -1; a 0 left there would count as character 0.
    for (int32 S = 4; S < COMPONENT_HELP_UNITS; ++S)
        Help(0).km_unit_id[S] = -1;
    ComponentHelp_SortUnitId_Raw(0);
    const auto Sorted = Members(0);
    ASSERT_EQ(Sorted.size(), 4u) << "nobody is lost";
    // Characters 4 and 3 have the two lowest orders and are sorted first. The order of the two
    // that did not fit is left open; the size check above only requires that they are still
    // present.
    EXPECT_EQ(std::vector<int32>(Sorted.begin(), Sorted.begin() + 2), (std::vector<int32>{4, 3}));
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
}
} // namespace

namespace
{
// A text drawn on the screen: position, format and values.
struct FScreenText
{
    // Filled by the PrintScreen answer below. The format is kept unexpanded next to its values, so
    // a test can check both without parsing a finished string.
    int32 X, Y;
    std::string Format;
    std::vector<int32> Values;
    // The defaulted comparison covers each member, which lets whole texts and vectors of them be
    // compared in one expectation.
    bool operator==(const FScreenText&) const = default;
};

// Collects what the debug drawing prints in the order it is printed. The data book tests build on
// this fixture as well.
class BattleDebugText : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        // -1 marks a battle without a special id and selects the normal heading; 0 would not do,
        // as it could be read as an id.
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = -1;
        Builtins->Answer(EBuiltin::_Prog_PrintScreen,
                         [this](const BuiltinArgs& A)
                         {
                             // The third slot carries a pointer to the format. Building a
                             // std::string from it copies the characters, so the recorded text
                             // does not depend on that memory afterwards.
                             FScreenText T{A.Int(1), A.Int(2), reinterpret_cast<const char*>(A.Slot(3)), {}};
                             // Arguments count from 1, so the last one is at index count and the
                             // bound has to be inclusive.
                             for (int32 I = 4; I <= A.count; ++I)
                                 T.Values.push_back(A.Int(I));
                             Texts.push_back(T);
                             return 0;
                         });
    }
    std::vector<FScreenText> Texts;
};

TEST_F(BattleDebugText, StatusBlockShowsTheStepsAndEveryUnion)
{
    FBattleMainWorkRow& W = BattleMain_GetRow();
    W.km_main_step = 1;
    W.km_battle_step = 12;
    W.km_turn = 3;
    W.km_tension_menu = 640;
    W.km_defeat_count = 4;
    Sheets->EnterUnit(0, 0);
    Sheets->EnterUnit(40, -1, 0);
    Sheets->Union(0).km_is_turn_end = 1;
    // A lockup slot is free at -1 and taken at any index including 0, so the slots have to be
    // filled with -1 before a union can show as free.
    for (s_char& L : Sheets->Union(0).km_lockup)
        L = -1;
    for (s_char& L : Sheets->Union(8).km_lockup)
        L = -1;
    // One slot naming 0 is enough for union 8 to be drawn as locked, giving the 1 expected at
    // (276, 50).
    Sheets->Union(8).km_lockup[2] = 0;
    Sheets->Unit(40).km_command = 7;
    EXPECT_EQ(DebugScript_BattleMain_DrawStatus(), -1);

    const auto Tiles = Builtins->CallsOf(EBuiltin::_Prog_DrawTile);
    ASSERT_EQ(Tiles.size(), 5u);
    EXPECT_EQ(Tiles[0].Args, (std::vector<int32>{0, 0, 1280, 16, 0x7F000000}));
    EXPECT_EQ(Tiles[4].Args, (std::vector<int32>{0, 36, 1280, 30, 0x7F000000}));
    ASSERT_FALSE(Texts.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that ignores the rest of the format.
    EXPECT_EQ(Texts[0].Format.rfind("[BattleMain (Normal)]", 0), 0u);
    EXPECT_EQ(Texts[0].Values, (std::vector<int32>{1, 12, 3, 640, 0, 0}));
    // Union columns: union 0 turn ended and free, union 8 locked up, a comma
    // column before the enemy side, "-" for the unions not in the battle.
    auto At = [&](int32 X, int32 Y) -> const FScreenText*
    {
        // Returns the first text at the position or null. The pointer refers into Texts and is
        // valid only until that vector is cleared or grows.
        for (const FScreenText& T : Texts)
            if (T.X == X && T.Y == Y)
                return &T;
        return nullptr;
    };
    ASSERT_NE(At(168, 36), nullptr);
    EXPECT_EQ(*At(168, 36), (FScreenText{168, 36, "%d", {1}}));
    EXPECT_EQ(*At(168, 50), (FScreenText{168, 50, "%d", {0}}));
    EXPECT_EQ(At(180, 36)->Format, "-");
    EXPECT_EQ(At(264, 50)->Format, ",");
    EXPECT_EQ(*At(276, 36), (FScreenText{276, 36, "%d", {0}}));
    EXPECT_EQ(*At(276, 50), (FScreenText{276, 50, "%d", {1}}));
    EXPECT_EQ(At(360, 36)->Format, "-") << "union 15";
    EXPECT_EQ(At(384, 50)->Values, std::vector<int32>{7});

    // Recorded texts pile up over several draws; without this Texts[0] would still be the normal
    // heading from the first one.
    Texts.clear();
    Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = 30;
    DebugScript_BattleMain_DrawStatus();
    EXPECT_EQ(Texts[0].Format.rfind("[BattleMain (SpecialID : %d)]", 0), 0u);
    // The special id is placed ahead of the step values, which shifts them by one compared with
    // the normal heading.
    EXPECT_EQ(Texts[0].Values.front(), 30);
}

TEST_F(BattleDebugText, CountersTurnAndCentre)
{
    auto& S = Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0);
    S.km_critical_offence_success = 5;
    S.km_critical_offence_failed = 2;
    S.km_critical_defence_success = 7;
    S.km_critical_defence_failed = 1;
    BattleMain_GetRow().km_all_union_center_x = 120;
    BattleMain_GetRow().km_all_union_center_y = -40;
    DebugScript_BattleMain_DrawCTCounter();
    DebugScript_BattleMain_DrawAllUnionCenter();
    // Offence comes before defence and success before failure, so the four different counts reveal
    // a swapped pair. The negative centre value checks that the sign survives.
    EXPECT_EQ(Texts, (std::vector<FScreenText>{{528, 18, "[CTCount] O:%d / %d, D:%d / %d", {5, 2, 7, 1}},
                                               {768, 18, "[UnionAllCenter]:%04d, %04d", {120, -40}}}));
    EXPECT_EQ(DebugScript_BattleMain_SetTurn(9), -1);
    EXPECT_EQ(BattleMain_GetRow().km_turn, 9);
    EXPECT_EQ(DebugScript_BattleMain_ForceEnd(), -1);
}

// Monster 0 of character 1 (name row 2, text 500; breed 3, text 600), party
// character 0 of character 1. Item names: text 700 + row for the monster
// items, 800 + row for the equipment.
class DataBook : public BattleDebugText
{
protected:
    // Gives each text a number that tells its origin, so a printed list shows which sheet and row
    // was reached: 701 is monster item 1 and 804 is equipment 4.
    void SetUp() override
    {
        BattleDebugText::SetUp();
        Sheets->Rows<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 2);
        Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 2);
        Sheets->Rows<FQuorPlanDataword_characterSt>(PLANDTID_word_character, 4);
        Sheets->Rows<FQuorPlanDataunit_breedSt>(PLANDTID_unit_breed, 4);
        Sheets->Rows<FQuorPlanDataword_unit_breedSt>(PLANDTID_word_unit_breed, 4);
        Sheets->Rows<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, 4);
        Sheets->Rows<FQuorPlanDataword_item_monsSt>(PLANDTID_word_item_mons, 4);
        Sheets->Rows<FQuorPlanDataword_equipmentSt>(PLANDTID_word_equipment, 8);
        auto& C = Sheets->Row<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
        C.km_name_id = 2;
        C.km_breed = 3;
        C.km_lockup_max = 4;
        C.km_is_leader = 1;
        C.km_sex_type = 2;
        // The name is reached in one step, from name id 2 to word row 2. The breed takes two:
        // breed 3 holds word row 1, and that row holds text 600.
        Sheets->Poke<s_int>(PLANDTID_word_character, 2, 0, 500);
        Sheets->Poke<s_short>(PLANDTID_unit_breed, 3, 0, 1);
        Sheets->Poke<s_int>(PLANDTID_word_unit_breed, 1, 0, 600);
        for (int32 R = 0; R < 4; ++R)
        {
            Sheets->Row<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, R).km_name_word_row = s_short(R);
            Sheets->Poke<s_int>(PLANDTID_word_item_mons, R, 0, 700 + R);
        }
        for (int32 R = 0; R < 8; ++R)
        {
            Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, R).km_name_word_row =
                s_short(R);
            Sheets->Poke<s_int>(PLANDTID_word_equipment, R, 0, 800 + R);
        }
        // Empty drops are all ones, the unsigned form of -1. A zero would instead be a key with
        // sheet 0 and row 0.
        auto& M = Monster();
        M.km_chara_id = 1;
        for (uint32* Drop :
             {&M.km_sure_drop_item, &M.km_drop_draw_item_0, &M.km_drop_draw_item_1, &M.km_drop_draw_item_2,
              &M.km_drop_draw_item_3, &M.km_special_drop_item_0, &M.km_special_drop_item_1})
            *Drop = 0xFFFFFFFFu;
        auto& P = Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 0);
        P.km_chara_id = 1;
        P.km_hp_start = 300;
        P.km_unit_param_id = 6;
        // Start equipment is stored as a plain equipment row, not as a key with a sheet number; -1
        // leaves the sub slot empty.
        P.km_eq_main_start = 5;
        P.km_eq_sub_start = -1;
    }
    FQuorPlanDataunit_battle_monsterSt& Monster()
    {
        return Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0);
    }
    // Lists the text numbers in the order they were printed, which the expectations below rely on.
    std::vector<int32> Printed()
    {
        std::vector<int32> Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_PrintXlsDataString))
            Out.push_back(C.Args[0]);
        return Out;
    }
};

TEST_F(DataBook, StartValuesAndTraitsOfAPartyCharacter)
{
    Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 5).km_category_size_row = 2;
    struct FCase
    {
        int32 Index;
        int32 Value;
    };
    // Index 0 reads the start HP and index 10 the param id. The neighbours on both sides, -1 and
    // 11, are refused with -1 and one report each.
    for (const FCase& C : {FCase{0, 300}, FCase{10, 6}, FCase{11, -1}, FCase{-1, -1}})
        EXPECT_EQ(DebugBook_GetBTLPCFirstParam(0, C.Index), C.Value) << C.Index;
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"invalud paramIdx detected.\n", "invalud paramIdx detected.\n"}));
    EXPECT_EQ(DebugBook_BTLPCIsLeader(0), 1);
    EXPECT_EQ(DebugBook_BTLPCGetSexType(0), 2);
    // The second argument picks the slot, 1 for main and 0 for sub. Main leads to equipment 5 and
    // its category size row 2.
    EXPECT_EQ(DebugBook_GetBTLPCEquipWeaponType(0, 1), 2);
    EXPECT_EQ(DebugBook_GetBTLPCEquipWeaponType(0, 0), -1) << "empty sub slot";
    DebugBook_PrintBTLPC_Name(0);
    DebugBook_PrintBTLPC_Breed(0);
    EXPECT_EQ(Printed(), (std::vector<int32>{500, 600}));
}

TEST_F(DataBook, GuildRecordsAndAimAccessories)
{
    using FGuildRow = FQuorPlanDataoutlet_guild_unitSt;
    Sheets->Rows<FGuildRow>(PLANDTID_outlet_guild_unit, 3);
    auto& G = Sheets->Row<FGuildRow>(PLANDTID_outlet_guild_unit, 2);
    G.km_pc_id = 9;
    G.km_price = 40;
    G.km_btl_rank_min = 12;
    G.km_unique_flag = -5;
    // The guild place is returned as the position of the set switch, so index 7 gives 17. Row 0
    // has none set and gives -1 without a report, unlike the bad index 11.
    G.km_list_switch[17] = 1;
    // Two rows share id 1, so the search has to return the first match, row 0.
    Sheets->Row<FGuildRow>(PLANDTID_outlet_guild_unit, 0).km_pc_id = 1;
    Sheets->Row<FGuildRow>(PLANDTID_outlet_guild_unit, 1).km_pc_id = 1;
    EXPECT_EQ(DebugBook_SearchBTLPC_from_OutletGuildUnit(9), 2);
    EXPECT_EQ(DebugBook_SearchBTLPC_from_OutletGuildUnit(1), 0);
    EXPECT_EQ(DebugBook_SearchBTLPC_from_OutletGuildUnit(4), -1);
    struct FCase
    {
        int32 Index;
        int32 Value;
    };
    for (const FCase& C : {FCase{0, 40}, FCase{3, 12}, FCase{7, 17}, FCase{10, -5}, FCase{11, -1}})
        EXPECT_EQ(DebugBook_Get_GuildInfo(2, C.Index), C.Value) << C.Index;
    EXPECT_EQ(DebugBook_Get_GuildInfo(0, 7), -1) << "no guild place";
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid paramIdx detected.\n"});

    using FAimRow = FQuorPlanDataunit_growth_aim_accessorySt;
    Sheets->Rows<FAimRow>(PLANDTID_unit_growth_aim_accessory, 2);
    // The stored 3 must not be returned: the result is the position of the set flag, 5. A row
    // without flags and a row of -1 both give -1.
    Sheets->Row<FAimRow>(PLANDTID_unit_growth_aim_accessory, 1).km_param_flag[5] = 3;
    EXPECT_EQ(__DebugBook_GetGAAP_GrowthAimAccessoryData(1), 5);
    EXPECT_EQ(__DebugBook_GetGAAP_GrowthAimAccessoryData(0), -1);
    EXPECT_EQ(__DebugBook_GetGAAP_GrowthAimAccessoryData(-1), -1);
}

TEST_F(DataBook, MonsterSheetListsDropsAndTheLastMonsterItemsScraps)
{
    // Without drops: the name and breed, no drop, no scrap.
    EXPECT_EQ(BookDebug_Print_MonsterDropItem(0), -1);
    DebugBook_PrintMonsterDropFENQFormat(0);
    EXPECT_EQ(Printed(), (std::vector<int32>{500, 600}));
    EXPECT_EQ(__BookDebug_Get_MonsterLockupMax(0), 4);

    // Drops of the monster-item, equipment and an unprinted sheet; item 2's
    // scraps are monster item 3 and equipment 1.
    Builtins->Clear();
    Monster().km_sure_drop_item = (139u << 16) | 1;
    Monster().km_drop_draw_item_1 = (127u << 16) | 4;
    Monster().km_drop_draw_item_2 = (200u << 16) | 1;
    Monster().km_special_drop_item_1 = (139u << 16) | 2;
    // Item 2 has four scrap keys spaced 8 apart from offset 24. The second and fourth are -1, so
    // the third is found only if an empty key does not end the list.
    Sheets->Poke<s_int>(PLANDTID_item_mons, 2, 24, (139 << 16) | 3);
    Sheets->Poke<s_int>(PLANDTID_item_mons, 2, 32, -1);
    Sheets->Poke<s_int>(PLANDTID_item_mons, 2, 40, (127 << 16) | 1);
    Sheets->Poke<s_int>(PLANDTID_item_mons, 2, 48, -1);
    DebugBook_PrintMonsterDropFENQFormat(0);
    // Name and breed come first, then the drops 701, 804 and 702, then the scraps 703 and 801. The
    // key of sheet 200 prints nothing, and item 2 supplies the scraps because it is the last
    // monster item.
    EXPECT_EQ(Printed(), (std::vector<int32>{500, 600, 701, 804, 702, 703, 801}));
    // Returns the row of the last monster-item drop, 2 here, against -1 for the monster without
    // drops.
    EXPECT_EQ(BookDebug_Print_MonsterDropItem(0), 2);
}
TEST_F(DataBook, PresetArtsPrintTheSubCategoriesOfTheirSkills)
{
    using FMagicRow = FQuorPlanDataunit_action_magicSt;
    using FCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
    Sheets->Rows<FMagicRow>(PLANDTID_unit_action_magic, 4);
    Sheets->Rows<FQuorPlanDataunit_action_itemSt>(PLANDTID_unit_action_item, 1);
    Sheets->Rows<FCategoryRow>(PLANDTID_battle_act_skill_category, 3);
    Sheets->Rows<FQuorPlanDatabattle_act_category_subSt>(PLANDTID_battle_act_category_sub, 3);
    Sheets->Rows<FQuorPlanDataword_battle_act_category_subSt>(PLANDTID_word_battle_act_category_sub, 2);
    // Rows 1-3 are the preset of id 7: row 1 and 3 name a skill, row 2 none;
    // category 1 opens sub-category 2 (text 900), category 2 an equipment.
    auto Magic = [&](int32 R) -> FMagicRow& { return Sheets->Row<FMagicRow>(PLANDTID_unit_action_magic, R); };
    Magic(0).km_group_id = 3;
    Magic(1).km_group_id = 7;
    // The first row of a preset holds its length: 3 rows from row 1 cover rows 1 to 3. Rows 2 and
    // 3 need no group id of their own.
    Magic(1).km_check_num = 3;
    Magic(1).km_growth_category = 1;
    Magic(1).km_action_id_0 = 5;
    // Shares category 1 with row 1 but names no skill. If it were not skipped, text 900 would be
    // printed twice.
    Magic(2).km_action_id_0 = -1;
    Magic(2).km_growth_category = 1;
    Magic(3).km_growth_category = 2;
    // Action 0 is a real action, so this row is not skipped; it prints nothing because its
    // category opens a key of sheet 127 instead of sheet 68.
    Magic(3).km_action_id_0 = 0;
    Sheets->Row<FCategoryRow>(PLANDTID_battle_act_skill_category, 1).km_open_category_key = (68 << 16) | 2;
    Sheets->Row<FCategoryRow>(PLANDTID_battle_act_skill_category, 2).km_open_category_key = (127 << 16) | 2;
    Sheets->Poke<s_short>(PLANDTID_battle_act_category_sub, 2, 0, 1);
    Sheets->Poke<s_int>(PLANDTID_word_battle_act_category_sub, 1, 0, 900);
    auto& P = Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 0);
    P.km_preset_skill[1] = 7;
    // No preset has id 99, so the lookup gives -1 and the slot must be passed over without
    // printing.
    P.km_preset_skill[2] = 99;
    EXPECT_EQ(__DebugBook_Search_PresetMagicSkillIndex(7), 1);
    EXPECT_EQ(__DebugBook_Search_PresetItemSkillIndex(99), -1);
    EXPECT_EQ(DebugBook_Print_PresetArtsSkillCategory(0), -1);
    EXPECT_EQ(Printed(), std::vector<int32>{900});
}
} // namespace
