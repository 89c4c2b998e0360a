// Equipment on battle models: the attach requests for two- and four-armed
// breeds with the hiding of what the style does not show, the style-change
// requests, the dead unit's weapon timeline, the critical-trigger button,
// the style-change timeline and the battle copies of a worn weapon.
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/EquipmentFixture.h"

#include <utility>

namespace
{
// Drives the code that puts equipment on battle models and compares the requests it makes to the
// pawn, in the order they were made. The fixture gives each piece its own model and timeline
// numbers, so a request shows which piece and which model slot it came from. A setup attaches the
// main piece, then the sub piece, hides what the style does not show and sets the motion last. The
// remaining tests cover parts that make no such requests: weapon timelines, trigger buttons,
// style-change timelines and the battle copies of stored values.
constexpr int32 PAWN = 17;
constexpr int32 SWORD = 1;  // models 11 (flag 3, timeline 21) and 13 (flag 4, timeline 23)
constexpr int32 DAGGER = 2; // models 12 and 14, no timelines
constexpr int32 SHIELD = 3; // model 15, attribute kind 6
constexpr int32 TWO_ARMED = 0;
// Four-armed breeds take the route that uses a piece's second model and the second arm pair.
constexpr int32 FOUR_ARMED = 3;

// One request to the pawn: M model, V timeline, N show, F hide, T motion set.
using FRequest = std::pair<char, std::vector<int32>>;
using FRequests = std::vector<FRequest>;

// Sets up pieces with distinct model data and turns recorded builtin calls into short tagged
// requests. The helpers below build the expected requests with the same argument order as the
// calls, so whole sequences can be compared at once.
class EquipmentModel : public FEquipmentTest
{
protected:
    void SetUp() override
    {
        FEquipmentTest::SetUp();
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 10);
        FDataRow& S = Pieces->Piece(SWORD, 0);
        S.km_model_row = 11;
        S.km_model_flag = 3;
        S.km_vorl_id = 21;
        S.km_model_row_2 = 13;
        S.km_model_flag_2 = 4;
        S.km_vorl_id_2 = 23;
        FDataRow& D = Pieces->Piece(DAGGER, 0);
        D.km_model_row = 12;
        D.km_model_row_2 = 14;
        FDataRow& H = Pieces->Piece(SHIELD, 1);
        H.km_model_row = 15;
        // The shield's kind comes from its attribute row, here 6. The sword and the dagger have no
        // attribute row, so their model requests carry -1.
        H.km_attribute_row = 1;
        Sheets->Row<FAttributeRow>(PLANDTID_battle_specials_attribute, 1).km_vorl_attr = 6;
        Sheets->Rows<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 7);
        // Motion types are the style plus 1, so a request that passed the style itself would not
        // match.
        for (int32 Style = 0; Style < 7; ++Style)
            Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, Style).km_motion_type =
                u_char(Style + 1);
        // An answer of 1 means that the request found its model. The style change collects the
        // misses, so the default here is that nothing is missed.
        Builtins->Fixed(EBuiltin::_Prog_ScaleOnUnitEquipWeapon, 1);
        Builtins->Fixed(EBuiltin::_Prog_ScaleOffUnitEquipWeapon, 1);
    }
    // The requests made to pawns, in order.
    FRequests Requests() const
    {
        const std::pair<EBuiltin, char> Kinds[] = {{EBuiltin::_Prog_UnitSetEquipModel, 'M'},
                                                   {EBuiltin::_Prog_UnitSetEquipVorl, 'V'},
                                                   {EBuiltin::_Prog_ScaleOnUnitEquipWeapon, 'N'},
                                                   {EBuiltin::_Prog_ScaleOffUnitEquipWeapon, 'F'},
                                                   {EBuiltin::_Prog_UnitSetMotionType, 'T'}};
        FRequests Out;
        // The outer loop follows the calls and not the kinds, which keeps the order in which the
        // requests were made. Calls to other builtins are dropped.
        for (const FBuiltinCall& C : Builtins->Calls)
            for (const auto& [Id, Tag] : Kinds)
                if (C.Id == Id)
                    Out.push_back({Tag, C.Args});
        return Out;
    }
    static FRequest Model(int32 Model, int32 Hand, int32 Shield, int32 Pair, int32 Flag, int32 Kind)
    {
        return {'M', {PAWN, Model, Hand, Shield, Pair, Flag, Kind}};
    }
    static FRequest Vorl(int32 Hand, int32 Shield, int32 Pair, int32 Vorl)
    {
        return {'V', {PAWN, Hand, Shield, Pair, Vorl}};
    }
    // Hand, shield and arm pair together name the place on the model, in the same order for
    // showing, hiding and timelines.
    static FRequest Hide(int32 Hand, int32 Shield, int32 Pair) { return {'F', {PAWN, Hand, Shield, Pair}}; }
    static FRequest Show(int32 Hand, int32 Shield, int32 Pair) { return {'N', {PAWN, Hand, Shield, Pair}}; }
    static FRequest Motion(int32 Style) { return {'T', {PAWN, Style + 1}}; }
};

TEST_F(EquipmentModel, TwoArmedCharacterAttachesMainToHandOneAndHidesWhatTheStyleDoesNotShow)
{
    // A two-armed character uses the first model of the sword, 11. Model 13 must not appear in the
    // expected lists.
    const FRequest Main[] = {Model(11, 1, 0, 0, 3, -1), Vorl(1, 0, 0, 21)};
    // The dagger has no timeline, so its model request is not followed by a timeline request.
    const FRequest SubDagger = Model(12, 0, 0, 0, 0, -1);
    const FRequest SubShield = Model(15, 0, 1, 0, 0, 6);
    struct FCase
    {
        const char* Name;
        int32 Sub, Style;
        FRequests Expected;
    };
    // Style 0 hides a sub weapon but leaves a shield visible, style 1 hides both, and style 2
    // hides neither. The piece is attached in each case and hidden afterwards, so a later style
    // change can show it.
    const FCase Cases[] = {
        {"sword alone", -1, 0, {Main[0], Main[1], Motion(0)}},
        {"sub weapon in oh_oh", DAGGER, 0, {Main[0], Main[1], SubDagger, Hide(0, 0, 0), Motion(0)}},
        {"sub weapon in oh_th", DAGGER, 1, {Main[0], Main[1], SubDagger, Hide(0, 0, 0), Motion(1)}},
        {"sub weapon in oh_ww", DAGGER, 2, {Main[0], Main[1], SubDagger, Motion(2)}},
        {"shield in oh_oh", SHIELD, 0, {Main[0], Main[1], SubShield, Motion(0)}},
        {"shield in oh_th", SHIELD, 1, {Main[0], Main[1], SubShield, Hide(0, 1, 0), Motion(1)}},
        {"shield in oh_ww", SHIELD, 2, {Main[0], Main[1], SubShield, Motion(2)}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Wear(0, TWO_ARMED, SWORD, C.Sub, C.Style);
        // -1 is the normal answer of the setup and does not signal a failure.
        EXPECT_EQ(Equipment_Setup(0, TWO_ARMED, C.Style, PAWN), -1);
        EXPECT_EQ(Requests(), C.Expected) << C.Name;
        EXPECT_TRUE(Reports().empty()) << C.Name;
    }
}

TEST_F(EquipmentModel, FourArmedCharacterPutsEachPieceOnItsOwnArmPair)
{
    // The main piece goes to arm pair 0 and the sub piece to pair 1. On each pair the first model
    // takes hand 1 and the second model hand 0.
    const FRequests Attach = {Model(11, 1, 0, 0, 3, -1), Vorl(1, 0, 0, 21),
                              Model(13, 0, 0, 0, 4, -1), Vorl(0, 0, 0, 23),
                              Model(12, 1, 0, 1, 0, -1), Model(14, 0, 0, 1, 0, -1)};
    struct FCase
    {
        int32 Style;
        FRequests Hidden;
    };
    // Style 4 shows both pairs. The other two styles hide pair 1, hand 1 before hand 0.
    const FCase Cases[] = {{4, {}}, {5, {Hide(1, 0, 1), Hide(0, 0, 1)}}, {0, {Hide(1, 0, 1), Hide(0, 0, 1)}}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Wear(0, FOUR_ARMED, SWORD, DAGGER, C.Style);
        Equipment_Setup(0, FOUR_ARMED, C.Style, PAWN);
        // The attach requests are the same for each style; hides follow them and the motion closes
        // the list.
        FRequests Expected = Attach;
        Expected.insert(Expected.end(), C.Hidden.begin(), C.Hidden.end());
        Expected.push_back(Motion(C.Style));
        EXPECT_EQ(Requests(), Expected) << "style " << C.Style;
    }
    // Without a sub piece nothing is hidden; a piece without a second model
    // gives only its first.
    Builtins->Clear();
    Data(SWORD).km_model_row_2 = -1;
    Wear(0, FOUR_ARMED, SWORD, -1, 5);
    // The attach step is called directly, so no motion request follows. In style 5 a sub piece
    // would have been hidden.
    Equipment_AttachWeapon_OnlyTharrans(PAWN, 0);
    EXPECT_EQ(Requests(), (FRequests{Attach[0], Attach[1]}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EquipmentModel, BadRecordsAndKeysAreReported)
{
    struct FCase
    {
        const char* Name;
        int32 MainRecord, SubRecord, MainKey;
        FStrings Reports;
        size_t Models;
    };
    // The main piece is attached before the sub record is looked at, so a bad sub record still
    // leaves one model, while a bad main record or key leaves none.
    const FCase Cases[] = {
        {"main record -1", -1, 1, Key(SWORD), {"Invalid EQIdMain. Must over 0.\n"}, 0},
        {"sub record -1", 0, -1, Key(SWORD), {"Invalid EQIdSub. Must over 0.\n"}, 1},
        {"main key of another sheet", 0, 1, 0x880000 + SWORD, {"Invalid Globalkey found.(main)"}, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Wear(0, TWO_ARMED, SWORD, -1);
        // These lines must follow Wear, which writes the same fields and would undo them.
        Param(0).km_eq_id_main = s_short(C.MainRecord);
        Param(0).km_eq_id_sub = s_short(C.SubRecord);
        Record(0).km_eq_globalkey = C.MainKey;
        Equipment_AttachWeapon_NotTharrans(PAWN, 0);
        EXPECT_EQ(Reports(), C.Reports) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_UnitSetEquipModel), int32(C.Models)) << C.Name;
    }
    Builtins->Clear();
    Wear(0, TWO_ARMED, SWORD, -1);
    // An empty sub record, with key -1, is accepted in silence; a key of another sheet is not.
    Record(1).km_eq_globalkey = 0x880000;
    Equipment_AttachWeapon_NotTharrans(PAWN, 0);
    EXPECT_EQ(Reports(), FStrings{"Invalid Globalkey found.(sub)"});
}

TEST_F(EquipmentModel, MonsterWeaponsComeFromItsRowAndHideNothing)
{
    // The monster's breed is found through its character row, so changing km_chara_id from 0 to 2
    // later switches it to the four-armed route.
    Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, 2).km_breed = FOUR_ARMED;
    auto& M = Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 1);
    M.km_eq_main = SWORD;
    M.km_eq_sub = SHIELD;
    M.km_chara_id = 0; // breed 0
    EXPECT_EQ(MonsterEquipment_Setup(1, 0, PAWN), -1);
    EXPECT_EQ(Requests(),
              (FRequests{Model(11, 1, 0, 0, 3, -1), Vorl(1, 0, 0, 21), Model(15, 0, 1, 0, 0, 6), Motion(0)}));
    Builtins->Clear();
    M.km_chara_id = 2; // the four-armed breed, in a style that would hide pair 1
    MonsterEquipment_Setup(1, 5, PAWN);
    // The shield goes to pair 1 with hand and shield both 1, where the two-armed breed has hand 0
    // and pair 0. Style 5 would hide pair 1 on a character, but a monster keeps it visible.
    EXPECT_EQ(Requests(), (FRequests{Model(11, 1, 0, 0, 3, -1), Vorl(1, 0, 0, 21), Model(13, 0, 0, 0, 4, -1),
                                     Vorl(0, 0, 0, 23), Model(15, 1, 1, 1, 0, 6), Motion(5)}));
    EXPECT_TRUE(Reports().empty());
    Builtins->Clear();
    M.km_eq_main = -1;
    M.km_eq_sub = -1;
    MonsterEquipment_AttachWeapon_NotTharrans(PAWN, 1);
    // Both pieces are missing but there is one report, so the count does not follow the number of
    // missing pieces.
    EXPECT_EQ(Reports(), FStrings{"Invalid weapon id detected.(Uid = %d)\n"});
    EXPECT_EQ(Equipment_SetupMotion(PAWN, 3), 0);
}

TEST_F(EquipmentModel, StyleChangeShowsAndHidesItsRequestsAndAnswersTheMisses)
{
    struct FCase
    {
        int32 Style;
        FRequests Expected;
        int32 MissedAll; // when every request finds nothing
    };
    // Each miss sets a bit. Shows use the low byte: 1 for hand 0, 2 for hand 1, 4 and 8 for pair
    // 1, 0x10 for the shield. Hides use the same bits shifted left by 8. Style 0 misses hand 1,
    // the shield and the hide of hand 0: 2 + 0x10 + 0x100 = 0x112.
    const FCase Cases[] = {
        {0, {Show(1, 0, 0), Show(0, 1, 0), Hide(0, 0, 0)}, 0x112},
        {1, {Show(1, 0, 0), Hide(0, 0, 0), Hide(0, 1, 0)}, 0x1102},
        {2, {Show(0, 0, 0), Show(1, 0, 0), Hide(0, 1, 0)}, 0x1003},
        {4, {Show(0, 0, 0), Show(1, 0, 0), Show(0, 0, 1), Show(1, 0, 1)}, 0xF},
        {5, {Show(0, 0, 0), Show(1, 0, 0), Hide(0, 0, 1), Hide(1, 0, 1)}, 0xC03},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Builtins->Fixed(EBuiltin::_Prog_ScaleOnUnitEquipWeapon, 1);
        Builtins->Fixed(EBuiltin::_Prog_ScaleOffUnitEquipWeapon, 1);
        EXPECT_EQ(EquipmentCommon_SetWeaponScaleMax(PAWN, C.Style), 0) << C.Style;
        // Compared before the second call, whose requests would be added to the same list.
        EXPECT_EQ(Requests(), C.Expected) << C.Style;
        Builtins->Fixed(EBuiltin::_Prog_ScaleOnUnitEquipWeapon, 0);
        Builtins->Fixed(EBuiltin::_Prog_ScaleOffUnitEquipWeapon, 0);
        EXPECT_EQ(EquipmentCommon_SetWeaponScaleMax(PAWN, C.Style), C.MissedAll) << C.Style;
    }
    // Only the hides of style 1 find nothing.
    Builtins->Fixed(EBuiltin::_Prog_ScaleOnUnitEquipWeapon, 1);
    // The hide answer is still 0 from the last case above, so the misses are hand 0 and the
    // shield: 0x100 + 0x1000.
    EXPECT_EQ(EquipmentCommon_SetWeaponScaleMax(PAWN, 1), 0x1100);
    // Styles without a list of shows and hides answer -1 and must leave the pawn untouched. Styles
    // 3 and 6 do have motion rows, so a valid style number alone is not enough.
    for (int32 Style : {3, 6, 7, -1})
    {
        Builtins->Clear();
        EXPECT_EQ(EquipmentCommon_SetWeaponScaleMax(PAWN, Style), -1) << Style;
        EXPECT_TRUE(Requests().empty()) << Style;
    }
}

TEST_F(EquipmentModel, HidingStepOnItsOwn)
{
    struct FCase
    {
        int32 FourArmed, Style, SubKind;
        FRequests Expected;
    };
    // The last number is the sub piece: 0 for none, 1 for a weapon, 2 for a shield. Two-armed
    // breeds hide the hand or the shield by that kind, while four-armed breeds hide both hands of
    // pair 1.
    const FCase Cases[] = {
        {0, 0, 1, {Hide(0, 0, 0)}},
        {0, 0, 2, {}},
        {0, 1, 2, {Hide(0, 1, 0)}},
        {0, 2, 1, {}},
        {0, 1, 0, {}},
        {1, 4, 1, {}},
        {1, 0, 2, {Hide(1, 0, 1), Hide(0, 0, 1)}},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(_EquipmentAttach_StyleWeaponScaleOff(PAWN, C.FourArmed, C.Style, C.SubKind), -1);
        EXPECT_EQ(Requests(), C.Expected) << C.FourArmed << " " << C.Style << " " << C.SubKind;
    }
}

TEST_F(EquipmentModel, DeadWeaponTimelineIsOneOfTheSetBitsAtEqualChance)
{
    // Bits 1 and 4 are candidates, but bit 14 is not: the draw is asked for a range of 2.
    Data(SWORD).km_internal_attr_control = (1u << 1) | (1u << 4) | (1u << 14);
    struct FCase
    {
        int32 Draw, Expected;
    };
    // A draw outside the range (a scripted generator) stays on the candidates.
    for (const FCase& C : {FCase{0, 1}, FCase{1, 4}, FCase{7, 4}, FCase{-3, 1}})
    {
        Builtins->Clear();
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
        EXPECT_EQ(EquipmentCommon_GetDeadVorlId(SWORD), C.Expected);
        ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 1);
        EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args, std::vector<int32>{2});
    }
    Builtins->Clear();
    Data(SWORD).km_internal_attr_control = 1u << 5; // not a timeline bit
    EXPECT_EQ(EquipmentCommon_GetDeadVorlId(SWORD), -1);
    EXPECT_EQ(EquipmentCommon_GetDeadVorlId(8), -1);
    // With no candidate the random generator is not called, so the sequence of later draws does
    // not shift.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
}

TEST_F(EquipmentModel, CriticalTriggerButtonComesFromTheMainWeaponsCategory)
{
    Sheets->Rows<FQuorPlanDatadefine_critical_trigger_eqSt>(PLANDTID_define_critical_trigger_eq, 3);
    Sheets->Row<FQuorPlanDatadefine_critical_trigger_eqSt>(PLANDTID_define_critical_trigger_eq, 1)
        .km_button_3 = 1;
    auto& Two =
        Sheets->Row<FQuorPlanDatadefine_critical_trigger_eqSt>(PLANDTID_define_critical_trigger_eq, 2);
    Two.km_button_0 = 1;
    Two.km_button_4 = 1;
    // Unit 3 is tied to character row 0, so the weapon is found from the unit through that row to
    // record 0.
    Sheets->EnterUnit(3, 0);
    Wear(0, TWO_ARMED, SWORD, -1);
    struct FCase
    {
        const char* Name;
        int32 Category, All, Draw, DrawRange, Expected;
    };
    // The draw picks among the candidates in ascending order, and the candidate is then mapped to
    // a button: 0 to 3, 1 to 4, 2 to 2, 3 to 1 and 4 to 5. In the second case candidates 0 and 4
    // are set, so draw 0 gives button 3. With All set the flags are ignored and the range is 5,
    // even for a row with no flag.
    const FCase Cases[] = {
        {"only candidate 3", 1, 0, 0, 1, 1},           {"candidates 0 and 4, first", 2, 0, 0, 2, 3},
        {"candidates 0 and 4, second", 2, 0, 1, 2, 5}, {"all five, third", 1, 1, 2, 5, 2},
        {"all five, second", 0, 1, 1, 5, 4},           {"a draw past the candidates", 2, 0, 9, 2, 5},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Data(SWORD).km_ct_category = s_short(C.Category);
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
        EXPECT_EQ(CTWeapon_GetUnitWeaponCategoryType(3), C.Category) << C.Name;
        EXPECT_EQ(CTWeapon_GetButtonFromUnitWeapon(3, C.All), C.Expected) << C.Name;
        // One draw after both calls shows that asking for the category does not use up a random
        // number.
        ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 1) << C.Name;
        EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args, std::vector<int32>{C.DrawRange});
    }
    Builtins->Clear();
    Data(SWORD).km_ct_category = 0; // a row with no flag
    // Buttons start at 1, so 0 is free to mean that none was found.
    EXPECT_EQ(CTWeapon_GetButtonFromUnitWeapon(3, 0), 0);
    EXPECT_EQ(Reports(), FStrings{"Invalid searchButtonIndex detected.\n"});
    Data(SWORD).km_ct_category = -1;
    // The row has to exist even when all five candidates are allowed; category -1 gives no button.
    EXPECT_EQ(CTWeapon_GetButtonFromUnitWeapon(3, 1), 0);
    EXPECT_EQ(CTWeapon_GetUnitWeaponCategoryType(40), -1);
    EXPECT_EQ(CTWeapon_GetButtonFromUnitWeapon(40, 1), 0);
    Builtins->Clear();
    Record(0).km_eq_globalkey = -1;
    EXPECT_EQ(CTWeapon_GetUnitWeaponCategoryType(3), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid weapon id detected."});
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
}

TEST_F(EquipmentModel, StyleChangeTimelineOfAnAction)
{
    // The calculation's timelines: 59 from style 2 to style 1, 58 from the
    // free style 4 to any other.
    Sheets->Action(2).km_action_eq_style = 1;
    // An action with style -1 keeps the unit's current style, so it has no timeline.
    Sheets->Action(3).km_action_eq_style = -1;
    Sheets->Unit(4).km_eq_style = 2;
    EXPECT_EQ(EquipmentCalc_StyleChangeVorlId(4, 2), 59);
    Sheets->Unit(4).km_eq_style = 4;
    EXPECT_EQ(EquipmentCalc_StyleChangeVorlId(4, 2), 58);
    EXPECT_EQ(EquipmentCalc_StyleChangeVorlId(4, 3), -1) << "no style change";
    EXPECT_EQ(EquipmentCalc_StyleChangeVorlId(4, 8), -1) << "no such action";
    EXPECT_EQ(EquipmentCalc_StyleChangeVorlId(80, 2), -1) << "no such unit";
    Sheets->Unit(4).km_eq_style = 1;
    EXPECT_EQ(EquipmentCalc_StyleChangeVorlId(4, 2), -1) << "already in the style";
    // The style after the change is read from the action: action 2 was given style 1 above.
    EXPECT_EQ(EquipmentCalc_GetEQStyleAfterChangeStyleCallback(2), 1);
    EXPECT_EQ(EquipmentCalc_GetEQStyleAfterChangeStyleCallback(2136), 4);
    EXPECT_EQ(EquipmentCalc_GetEQStyleAfterChangeStyleCallback(8), -1);
}

TEST_F(EquipmentModel, BattleCopiesOfAWornWeapon)
{
    // The current values, named now, are copied into the btl fields. A change to the current
    // values after this setup needs another setup to reach them.
    FRecordRow& W = Record(4);
    W.km_phy_atk_now = 250;
    W.km_mgc_guard_ratio_now = 90;
    W.km_co_exec_now = -4;
    W.km_cd_success_now = 9;
    W.km_attr_atk_zan_now = 200;
    W.km_attr_atk_kan_now = 7;
    W.km_impress_value_1 = -3;
    W.km_impress_value_5 = 120;
    W.km_extra_value_0 = 60000;
    W.km_extra_value_15 = 5;
    EXPECT_EQ(UnitEquipmentWeapon_SetupBattle(4), 0);
    EXPECT_EQ(W.km_phy_atk_btl, 250);
    EXPECT_EQ(W.km_mgc_guard_ratio_btl, 90);
    EXPECT_EQ(W.km_co_exec_btl, -4);
    EXPECT_EQ(W.km_cd_success_btl, 9);
    EXPECT_EQ(W.km_attr_atk_zan_btl, 200);
    EXPECT_EQ(W.km_attr_atk_kan_btl, 7);
    // -3 is stored in a narrower signed field and widened into an unsigned 16-bit one, so it reads
    // as 0xFFFD. A copy without the sign would differ.
    EXPECT_EQ(W.km_impress_btl_1, 0xFFFD) << "sign-extended";
    EXPECT_EQ(W.km_impress_btl_5, 120);
    EXPECT_EQ(W.km_extra_btl_0, 60000);
    EXPECT_EQ(W.km_extra_btl_15, 5);
    // Pins the layout of the extra values: they lie 6 bytes apart from byte 98, which puts entry
    // 15 at byte 188.
    EXPECT_EQ(Sheets->Peek<u_short>(PLANDTID_t_unit_equipment_weapon, 4, 98), 60000);
    EXPECT_EQ(Sheets->Peek<u_short>(PLANDTID_t_unit_equipment_weapon, 4, 98 + 6 * 15), 5);
    // The answer is 1 on failure and 0 on success. A row past the sheet fails quietly, while -1
    // also warns.
    EXPECT_EQ(UnitEquipmentWeapon_SetupBattle(8), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 0);
    EXPECT_EQ(UnitEquipmentWeapon_SetupBattle(-1), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1);
}
} // namespace
