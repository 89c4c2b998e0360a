/*
 * Exercises the debug pages for models, targets, preloading, menu models and collision through
 * their own start and frame routines, without the top menu. A test runs a page's start, writes its
 * work ints by number, presses buttons through Step and compares the recorded built-in calls and
 * screen. Step opens a new frame, which drops the calls recorded so far but keeps the prepared
 * answers, so call checks cover the latest frame. The pages share one block of ints with different
 * meanings: int 19 is the character on the create-unit page, but the run state on the preload
 * page.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugModelPages.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugScreen.h"
#include "Tests/Development/Src/QuorGame/Battle/Debug/DebugScreenFixture.h"

#include <array>
#include <string>
#include <vector>

namespace
{
using FCharacterRow = FQuorPlanDataunit_charactersSt;
namespace P = DebugPad;

class DebugModelPages : public FDebugScreenTest
{
protected:
    void SetUp() override
    {
        FDebugScreenTest::SetUp();
        // Several expected values rest on these 12 rows: the wrap from 0 to 11, the text "3 / 12"
        // and the preload count that is cut near the end.
        Sheets->Rows<FCharacterRow>(PLANDTID_unit_characters, 12);
        Sheets->Rows<FQuorPlanDataequipment_modelSt>(PLANDTID_equipment_model, 5);
        Sheets->Rows<FQuorPlanDatadefine_eqbind_effectSt>(PLANDTID_define_eqbind_effect, 3);
        // Character 2 has a cylinder and its own material.
        Character(2).km_use_cylinder = 1;
        Character(2).km_cylinder_radius = 60;
        Character(2).km_cylinder_height = 180;
        Character(2).km_default_material_id = 4;
        // The clock stands still unless a test queues its own times, as the preload timing test
        // does.
        Builtins->Fixed(EBuiltin::_Prog_GetTimeMilliSeconds, 0);
    }
    FCharacterRow& Character(int32 Row) { return Sheets->Row<FCharacterRow>(PLANDTID_unit_characters, Row); }

    // Arguments of every call of a built-in.
    std::vector<std::vector<int32>> ArgsOf(EBuiltin Id) const
    {
        // After a Step this holds the calls of that one frame, because Frame empties the
        // recording.
        std::vector<std::vector<int32>> Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(Id))
            Out.push_back(C.Args);
        return Out;
    }
    // One frame of a per-frame routine with the given buttons pressed.
    int32 Step(int32 (*Routine)(), std::initializer_list<int32> Buttons = {})
    {
        // A new frame begins with no button down, so the presses have to come after it.
        Frame();
        for (int32 B : Buttons)
            Press(B);
        return Routine();
    }
};

// ---- Model and motion test ----

TEST_F(DebugModelPages, BackToTheMenuOnlyWhileNoUnitExists)
{
    tvarnik_debug_motion_weapon_init();
    // B jumps to entry 2, A selects it, the next frame finishes the page.
    EXPECT_EQ(Step(&tvarnik_debug_motion_weapon_main, {P::B}), 0);
    EXPECT_EQ(Int(5), 2);
    EXPECT_EQ(TextAt(88, 112), "Back to Main Menu.");
    EXPECT_EQ(Step(&tvarnik_debug_motion_weapon_main, {P::A}), 0);
    EXPECT_EQ(Step(&tvarnik_debug_motion_weapon_main), 1);

    // Once a unit exists the entry ends the battle and the page stays.
    tvarnik_debug_motion_weapon_init();
    // One existing unit is enough to change both the label of entry 2 and what it does.
    tvarnik_debug_motion_createmodel();
    Step(&tvarnik_debug_motion_weapon_main, {P::B});
    EXPECT_EQ(TextAt(88, 112), "Exit(Force Battle End)");
    Step(&tvarnik_debug_motion_weapon_main, {P::A});
    EXPECT_EQ(Step(&tvarnik_debug_motion_weapon_main), 0);
    // The count covers the latest frame only, so the battle ends in the frame after the A press,
    // just as the page finished one frame late above.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattle), 1);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}

TEST_F(DebugModelPages, MainListWrapsAndDrawsItsBox)
{
    tvarnik_debug_motion_weapon_init();
    // Up from entry 0 lands on 2, so the list has three entries.
    Step(&tvarnik_debug_motion_weapon_main, {P::Up});
    EXPECT_EQ(Int(5), 2);
    Step(&tvarnik_debug_motion_weapon_main, {P::Down});
    EXPECT_EQ(Int(5), 0);
    EXPECT_EQ(TextAt(64, 64), "<--Motion & Weapon Test-->");
    EXPECT_EQ(TextAt(68, 80), "-");
    EXPECT_EQ(TextAt(72, 79), ">");
    // The 4-thick bars lie inside the box: 56 + 80 - 4 = 132 for the bottom one and 56 + 256 - 4 =
    // 308 for the right one.
    EXPECT_TRUE(HasTile({56, 56, 256, 80, 0x800000CFu}));
    EXPECT_TRUE(HasTile({56, 132, 256, 4, 0xFFFFFFFFu})); // bottom bar
    EXPECT_TRUE(HasTile({308, 56, 4, 80, 0xFFFFFFFFu}));  // right bar

    // Int 4 is the page's main step. A value without a handler is reported and the frame still
    // returns.
    Int(4) = 7;
    Step(&tvarnik_debug_motion_weapon_main);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"MotWep Debug : Invalid Main step.(%d)\n"});
}

TEST_F(DebugModelPages, CreatedUnitsTakeUnitIdsInCreationOrder)
{
    tvarnik_debug_motion_weapon_init();
    // A side holds 8 unions of 5 units, so 41 units reach one past the first side. The id is side
    // * 40 + union * 5 + unit: 1 * 5 + 2 = 7, 7 * 5 + 4 = 39, and the first unit of side 1 gets
    // 40.
    for (int32 N = 0; N < 41; ++N)
        tvarnik_debug_motion_createmodel();
    const auto Created = ArgsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Created.size(), 41u);
    EXPECT_EQ(Created[7][0], 7);   // union 1, unit 2
    EXPECT_EQ(Created[39][0], 39); // union 7, unit 4
    EXPECT_EQ(Created[40][0], 40); // side 1, union 0, unit 0
    EXPECT_EQ(Int(8), 41);
    EXPECT_EQ(tvarnik_debug_motion_calc_uid(40), 40);
    EXPECT_EQ(tvarnik_debug_motion_calc_uid(47), 47);
}

TEST_F(DebugModelPages, CreationPassesCylinderMaterialAndRotation)
{
    struct FCase
    {
        int32 Character, Material, Angle;
        std::vector<int32> Expected; // character, x, y, rotation, radius, height, material
    };
    // Degrees become a 16-bit turn with the fraction cut off: 90 * 65535 / 360 = 16383.75 gives
    // 16383, and 359 gives 65352. Material -1 means the character's own one, which is 4 for
    // character 2 and 0 for character 3.
    const FCase Cases[] = {
        {2, -1, 90, {2, 150, -300, 16383, 60, 180, 4}}, // the character's cylinder and material
        {2, 7, 359, {2, 150, -300, 65352, 60, 180, 7}}, // a chosen material
        {3, -1, 0, {3, 150, -300, 0, 0, 0, 0}},         // no cylinder
    };
    Character(3).km_cylinder_radius = 99; // counts only with use_cylinder
    for (const FCase& C : Cases)
    {
        tvarnik_debug_motion_weapon_init();
        Builtins->Clear();
        Int(19) = C.Character;
        Int(20) = 150;
        Int(21) = -300;
        Int(22) = C.Angle;
        Int(23) = C.Material;
        tvarnik_debug_motion_createmodel();
        const auto Created = ArgsOf(EBuiltin::_Prog_CreateUnitModel);
        ASSERT_EQ(Created.size(), 1u);
        // The unit id, the first argument, is left out, because Expected begins with the
        // character.
        EXPECT_EQ(std::vector<int32>(Created[0].begin() + 1, Created[0].end()), C.Expected) << C.Character;
    }
}

TEST_F(DebugModelPages, CreateUnitRowsStepWrapAndStopAtTheirLimits)
{
    tvarnik_debug_motion_weapon_init();
    struct FCase
    {
        int32 Row;
        int32 Start;
        std::vector<int32> Buttons;
        int32 Field, Expected;
    };
    // The step is 1 alone, 10 with LB and 100 with RB, and the character wraps over 12 rows: 5 +
    // 10 = 15 gives 3, and 5 + 100 = 105 gives 9. Positions move by 150. The angle moves by 10 and
    // wraps at 360, so 5 - 10 gives 355. Material stops at -1 instead of wrapping.
    const FCase Cases[] = {
        {0, 0, {P::Left}, 19, 11},        // wraps over the 12 characters
        {0, 5, {P::Right, P::LB}, 19, 3}, // step 10
        {0, 5, {P::Right, P::RB}, 19, 9}, // step 100
        {1, -1, {P::Left}, 23, -1},       // material never below -1
        {2, 0, {P::Left}, 20, -150},      // x
        {3, 0, {P::Right}, 21, 150},      // y
        {4, 5, {P::Left}, 22, 355},       // angle wraps to 0-359
        {4, 355, {P::Right}, 22, 5},
    };
    for (const FCase& C : Cases)
    {
        Frame();
        // Int 6 is the page's selected row, and C.Field is the int which that row edits.
        Int(6) = C.Row;
        Int(C.Field) = C.Start;
        for (int32 B : C.Buttons)
            Press(B);
        tvarnik_debug_motion_create_model_ctrl();
        EXPECT_EQ(Int(C.Field), C.Expected) << "row " << C.Row << " from " << C.Start;
    }
}

TEST_F(DebugModelPages, CreateUnitPreloadKeepsEvenAFailedHandle)
{
    tvarnik_debug_motion_weapon_init();
    Int(6) = 5;
    Int(19) = 2;
    Builtins->Fixed(EBuiltin::_Prog_PreLoadUnitCharacter, -3);
    Step(&tvarnik_debug_motion_create_model_ctrl, {P::A});
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_PreLoadUnitCharacter),
              (std::vector<std::vector<int32>>{{2, -1, -1, -1, -1, -1}}));
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"PreLoad Test Failed."});
    EXPECT_EQ(Int(52), -3); // stored, and read as no preload running

    Builtins->Fixed(EBuiltin::_Prog_PreLoadUnitCharacter, 9);
    // The press is accepted again because the stored -3 does not count as a running preload.
    Step(&tvarnik_debug_motion_create_model_ctrl, {P::A});
    EXPECT_EQ(Int(52), 9);
    // A second press waits for the first preload.
    Step(&tvarnik_debug_motion_create_model_ctrl, {P::A});
    // The latest frame made no preload call, since handle 9 is still held.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_PreLoadUnitCharacter), 0);

    // While it runs both boxes are red; once finished the handle is cleared.
    Builtins->Queue(EBuiltin::_Prog_PreLoad_IsFinished, {0, 1});
    // The queued 0 answers this frame, so the preload still runs; the 1 answers the next frame and
    // ends it.
    Step(&tvarnik_debug_motion_create_model_main);
    EXPECT_EQ(TextAt(88, 160), "Now PreLoading!");
    EXPECT_TRUE(HasTile({320, 56, 256, 160, 0x80CF0000u}));
    EXPECT_EQ(Int(52), 9);
    Step(&tvarnik_debug_motion_create_model_main);
    EXPECT_EQ(Int(52), -1);
}

TEST_F(DebugModelPages, CreateUnitPageShowsTheCharacterAttributes)
{
    tvarnik_debug_motion_weapon_init();
    Int(19) = 2;
    Character(2).km_use_shadow = 1;
    Step(&tvarnik_debug_motion_create_model_draw_menu);
    // The position is counted from 1, so row 2 is shown as 3, while the ID remains the row number.
    EXPECT_EQ(TextAt(88, 80), "Model No : 3 / 12 (ID = 2)");
    EXPECT_EQ(TextAt(88, 96), "Material ID : Default");
    EXPECT_EQ(TextAt(328, 80), "Default Material ID : 4");
    EXPECT_EQ(TextAt(328, 96), "Cylinder Radius : 60");
    EXPECT_EQ(TextAt(328, 128), "Use Shadow : Yes");
    EXPECT_TRUE(HasTile({56, 56, 256, 160, 0x80003F3Fu}));
}

TEST_F(DebugModelPages, AutoCreationTakesItsOwnPlaceButThePagesAngle)
{
    tvarnik_debug_motion_weapon_init();
    // Character 1 and position 5, 6 belong to the page and must not reach the call below. Only the
    // angle of 180 does: 180 * 65535 / 360 = 32767.5, cut to 32767.
    Int(19) = 1;
    Int(20) = 5;
    Int(21) = 6;
    Int(22) = 180;
    tvarnik_debug_motion_setauto_param(2, 300, 450, -1, -1, -1, 0);
    const auto Created = ArgsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Created.size(), 1u);
    EXPECT_EQ(Created[0], (std::vector<int32>{0, 2, 300, 450, 32767, 60, 180, 4}));
    EXPECT_EQ(Int(99), 0);
    EXPECT_EQ(Int(8), 1);
    // Both weapons were passed as -1, so nothing is equipped.
    EXPECT_TRUE(ArgsOf(EBuiltin::_Prog_UnitSetEquipModel).empty());
}

// Weapon 1 is a one-model sword, weapon 2 a shield with a second model and
// timelines; style row 1 has motion type 6.
class DebugAutoEquip : public DebugModelPages
{
protected:
    void SetUp() override
    {
        DebugModelPages::SetUp();
        auto& Sword = Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 1);
        Sword.km_model_row = 10;
        Sword.km_model_flag = 2;
        // -1 marks a missing timeline or second model, which the equip routines must pass over.
        Sword.km_vorl_id = -1;
        Sword.km_model_row_2 = -1;
        Sword.km_vorl_id_2 = -1;
        Sword.km_category_size_row = 0;
        auto& Shield = Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 2);
        Shield.km_model_row = 20;
        Shield.km_model_flag = 3;
        Shield.km_vorl_id = 70;
        Shield.km_model_row_2 = 21;
        Shield.km_model_flag_2 = 5;
        Shield.km_vorl_id_2 = 71;
        // Whether a weapon is a shield is found through a chain of rows: the equipment points to
        // category size row 1, that points to type row 2, and the type carries the shield mark.
        // The sword points to category size row 0, which is not set up as a shield.
        Shield.km_category_size_row = 1;
        Sheets->Row<FQuorPlanDataequipment_category_sizeSt>(PLANDTID_equipment_category_size, 1).km_type_row =
            2;
        Sheets->Row<FQuorPlanDataequipment_typeSt>(PLANDTID_equipment_type, 2).km_is_shield = 1;
        Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1).km_motion_type = 6;
    }
};

TEST_F(DebugAutoEquip, TwoArmedBreedsTakeOneWeaponPerHand)
{
    tvarnik_debug_motion_weapon_init();
    tvarnik_debug_motion_setauto_param(2, 0, 0, 1, 1, 2, 1);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetMotionType), (std::vector<std::vector<int32>>{{0, 6}}));
    // The arguments run unit, model, hand, shield, slot, model flag. The first weapon goes to hand
    // 1 and the second to hand 0, both in slot 0, and the shield's second model 21 is not used.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipModel),
              (std::vector<std::vector<int32>>{{0, 10, 1, 0, 0, 2, 1}, {0, 20, 0, 1, 0, 3, 1}}));
    // The shield brings timeline 70; the sword's -1 makes no call.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipVorl), (std::vector<std::vector<int32>>{{0, 0, 1, 0, 70}}));
}

TEST_F(DebugAutoEquip, FourArmedBreedsTakeBothModelsPerSlot)
{
    // Breed 3 selects the four-armed way of equipping.
    Character(2).km_breed = 3;
    tvarnik_debug_motion_weapon_init();
    tvarnik_debug_motion_setauto_param(2, 0, 0, -1, -1, 2, 1);
    EXPECT_TRUE(ArgsOf(EBuiltin::_Prog_UnitSetMotionType).empty());
    // Here a weapon fills a slot, not a hand. The second weapon takes slot 1, with model 20 in
    // hand 1 and model 21 in hand 0, and timelines 70 and 71 follow the same hands. The first
    // weapon is -1, so slot 0 gets nothing.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipModel),
              (std::vector<std::vector<int32>>{{0, 20, 1, 1, 1, 3, 1}, {0, 21, 0, 1, 1, 5, 1}}));
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipVorl),
              (std::vector<std::vector<int32>>{{0, 1, 1, 1, 70}, {0, 0, 1, 1, 71}}));

    // Without effects no timeline; the sword's missing second model is skipped.
    Builtins->Clear();
    tvarnik_debug_motion_setauto_equip_tharrans(5, 1, 2, 0);
    // One model from the sword and two from the shield.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipModel).size(), 3u);
    EXPECT_TRUE(ArgsOf(EBuiltin::_Prog_UnitSetEquipVorl).empty());
}

// ---- Target test ----

class DebugTargetTest : public DebugModelPages
{
protected:
    void SetUp() override
    {
        DebugModelPages::SetUp();
        // The target page works on units that the model page creates and counts, so both pages are
        // started.
        tvarnik_debug_motion_weapon_init();
        tvarnik_debug_motion_weapon_attach_init();
    }
    void Units(int32 Count)
    {
        for (int32 N = 0; N < Count; ++N)
            tvarnik_debug_motion_createmodel();
    }
};

TEST_F(DebugTargetTest, WithoutUnitsOnlyABack)
{
    Step(&tvarnik_debug_motion_weapon_attach_draw_menu);
    EXPECT_EQ(TextAt(88, 80), "No Unit Entry!");
    EXPECT_EQ(TextAt(88, 128), "Press A Button to Back.");
    EXPECT_TRUE(HasTile({56, 56, 256, 96, 0x80CF0000u}));
    // PadUp would move a target, but without units no position is set and the page stays. A is the
    // only way out.
    EXPECT_EQ(Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::PadUp}), 0);
    EXPECT_TRUE(ArgsOf(EBuiltin::_Prog_SetPosUnitModel).empty());
    EXPECT_EQ(Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::A}), 1);
}

TEST_F(DebugTargetTest, PadMovesPlaceTheTargetFromThePagesOwnOrigin)
{
    Units(2);
    // Int 35 is the target, so the second unit has to be the one that moves.
    Int(35) = 1;
    struct FCase
    {
        int32 Button;
        std::vector<int32> Expected;
    };
    // The moves add up from the page's own 0, 0: PadRight adds 10 to x and PadUp takes 10 from y.
    // RT turns back by 1024, which wraps in 16 bits to 65536 - 1024 = 64512, and LT brings it to 0
    // again.
    for (const FCase& C : {FCase{P::PadRight, {1, 10, 0, 0}}, FCase{P::PadUp, {1, 10, -10, 0}},
                           FCase{P::RT, {1, 10, -10, 64512}}, FCase{P::LT, {1, 10, -10, 0}}})
    {
        Step(&tvarnik_debug_motion_weapon_attach_ctrl, {C.Button});
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SetPosUnitModel), (std::vector<std::vector<int32>>{C.Expected}));
    }
    // A frame without a move button sets no position at all.
    Step(&tvarnik_debug_motion_weapon_attach_ctrl);
    EXPECT_TRUE(ArgsOf(EBuiltin::_Prog_SetPosUnitModel).empty());
}

TEST_F(DebugTargetTest, TargetWrapsOverTheCreatedUnits)
{
    Units(41);
    // Left from target 0 goes to the last created unit, 41 - 1 = 40. The motion call below then
    // carries 40, so the target number serves directly as the unit id.
    Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::Left});
    EXPECT_EQ(Int(35), 40);
    Int(7) = 1;
    Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::A});
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetMotionType), (std::vector<std::vector<int32>>{{40, 0}}));
    Int(7) = 0;
    Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::Right});
    EXPECT_EQ(Int(35), 0);
    Step(&tvarnik_debug_motion_weapon_attach_draw_menu);
    // The target is shown counted from 0, unlike the model number on the create-unit page.
    EXPECT_EQ(TextAt(88, 80), "Target  No : 0 / 41");
}

TEST_F(DebugTargetTest, ButtonSetsPickHandAndSlotInOrder)
{
    Units(1);
    // Distinct values show which int reaches which argument: 3 is the model, 2 the model flag, and
    // 6 the last argument of the change call.
    Int(36) = 3;
    Int(40) = 2;
    Int(41) = 6;
    Int(42) = 1;
    Int(38) = 1;
    struct FCase
    {
        std::vector<int32> Buttons;
        int32 Hand, Slot;
    };
    // X and Y choose slot 0, A and B slot 1; X and A choose hand 1, Y and B hand 0. Three cases
    // press two buttons at once to fix which one wins: X over A, Y over B and A over B.
    const FCase Cases[] = {{{P::X, P::A}, 1, 0}, {{P::Y, P::B}, 0, 0}, {{P::A, P::B}, 1, 1}, {{P::B}, 0, 1}};
    for (const FCase& C : Cases)
    {
        // Opens a fresh frame for each row, so the calls read afterwards come from that row alone.
        auto Run = [&](int32 Row)
        {
            Frame();
            Int(7) = Row;
            for (int32 B : C.Buttons)
                Press(B);
            tvarnik_debug_motion_weapon_attach_ctrl();
        };
        Run(2);
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipModel),
                  (std::vector<std::vector<int32>>{{0, 3, C.Hand, 1, C.Slot, 2, 1}}));
        Run(4);
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetEquipVorl),
                  (std::vector<std::vector<int32>>{{0, C.Hand, 1, C.Slot, 1}}));
        Run(7);
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitChangeEquipModel),
                  (std::vector<std::vector<int32>>{{0, C.Hand, 1, C.Slot, 6}}));
    }
}

TEST_F(DebugTargetTest, RagdollAndVoiceRows)
{
    Units(1);
    Int(83) = 90;
    Int(84) = 300;
    Int(86) = 1;
    // Packs a position into one int, with y = -50 in the upper 16 bits and x = 700 in the lower.
    Builtins->Fixed(EBuiltin::_Prog_GetPosUnitModelXY, int32((uint32(uint16(-50)) << 16) | 700u));
    Int(7) = 12;
    Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::A});
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_SetUnitRagdollWeightRate), (std::vector<std::vector<int32>>{{0, 100}}));
    const auto Blows = ArgsOf(EBuiltin::_Prog_BlowRagdoll);
    ASSERT_EQ(Blows.size(), 1u);
    // The expected coordinates come from the unpacking built-ins themselves, given the recorded
    // argument, so the test does not repeat the packing rule. The blows were copied out before
    // these extra calls.
    const int32 X =
        Battle_CallBuiltin(EBuiltin::_Prog_xy2x, 1, Builtins->CallsOf(EBuiltin::_Prog_xy2x)[0].Args[0]);
    const int32 Y =
        Battle_CallBuiltin(EBuiltin::_Prog_xy2y, 1, Builtins->CallsOf(EBuiltin::_Prog_xy2y)[0].Args[0]);
    // The blow starts 100 above the unit's y. 90 degrees is 16384 here, a quarter of 65536,
    // whereas creating a unit turns 90 into 16383, so the two conversions cannot be swapped.
    EXPECT_EQ(Blows[0], (std::vector<int32>{0, X, Y - 100, 170, 16384, 300, 1, -1}));

    struct FCase
    {
        int32 Button, Kind, Variant;
    };
    // A and B play the same kind with variants 1 and 2; X and Y play kinds of their own and pass
    // -1 as the variant.
    for (const FCase& C : {FCase{P::A, 1, 1}, FCase{P::B, 1, 2}, FCase{P::X, 4, -1}, FCase{P::Y, 5, -1}})
    {
        Int(7) = 13;
        Step(&tvarnik_debug_motion_weapon_attach_ctrl, {C.Button});
        EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CasterVoicePlay),
                  (std::vector<std::vector<int32>>{{0, C.Kind, C.Variant}}));
    }

    // Weight steps by 5 and power by 10, neither below 0.
    Int(7) = 10;
    // A full step down from 3 would give -2, which shows that the value is held at 0.
    Int(85) = 3;
    Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::Left});
    EXPECT_EQ(Int(85), 0);
    Int(7) = 9;
    Step(&tvarnik_debug_motion_weapon_attach_ctrl, {P::Right});
    EXPECT_EQ(Int(84), 310);
}

// ---- Preload test ----

TEST_F(DebugModelPages, PreloadRunIsTimedAndCutToTheSheet)
{
    tvarnik_debug_preload_test_init();
    EXPECT_EQ(Int(22), 1);
    // A start row near the end cuts the count.
    Int(21) = 10;
    // Starting at row 10 of 12 leaves two rows, so the count of 5 becomes 2.
    Int(22) = 5;
    Step(&tvarnik_debug_preload_test_main);
    EXPECT_EQ(Int(22), 2);

    Builtins->Queue(EBuiltin::_Prog_PreLoadUnitCharacter, {41, 42});
    // The clock is read when the run starts and when it ends: 2234 - 1000 = 1234 milliseconds,
    // shown as 1.234.
    Builtins->Queue(EBuiltin::_Prog_GetTimeMilliSeconds, {1000, 2234});
    Int(20) = 2;
    Step(&tvarnik_debug_preload_test_main, {P::A});
    EXPECT_EQ(Int(19), 1);
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_PreLoadUnitCharacter),
              (std::vector<std::vector<int32>>{{10, -1, -1, -1, -1, -1}, {11, -1, -1, -1, -1, -1}}));

    // Only the first of the two handles is finished, and the run has to go on until both are.
    Builtins->Answer(EBuiltin::_Prog_PreLoad_IsFinished, [](const BuiltinArgs& A) { return A.Int(1) == 41; });
    Step(&tvarnik_debug_preload_test_main);
    // The text still says 0 although handle 41 is finished, so the count drawn is the one from
    // before this frame's check.
    EXPECT_EQ(TextAt(64, 64), "Now Preloading(0 / 2)");
    EXPECT_EQ(Int(19), 1);
    Builtins->Fixed(EBuiltin::_Prog_PreLoad_IsFinished, 1);
    Step(&tvarnik_debug_preload_test_main);
    EXPECT_EQ(Int(19), 0);
    // The time appears one frame after the run has ended.
    Step(&tvarnik_debug_preload_test_main);
    EXPECT_EQ(TextAt(64, 184), "Took time : 1.234");
    EXPECT_TRUE(HasTile({56, 160, 256, 48, 0x80CF0000u}));
}

TEST_F(DebugModelPages, PreloadWithoutACountCannotStart)
{
    tvarnik_debug_preload_test_init();
    Int(20) = 1;
    // The count starts at 1, so the first Left brings it to 0 and the second must not take it
    // below.
    Step(&tvarnik_debug_preload_test_main, {P::Left});
    Step(&tvarnik_debug_preload_test_main, {P::Left});
    EXPECT_EQ(Int(22), 0);
    Int(20) = 2;
    Step(&tvarnik_debug_preload_test_main, {P::A});
    EXPECT_EQ(Int(19), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_PreLoadUnitCharacter), 0);
    // Row 3 ends the battle, and it works even though the count of 0 blocks the start on row 2.
    Int(20) = 3;
    Step(&tvarnik_debug_preload_test_main, {P::A});
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattle), 1);
}

TEST_F(DebugModelPages, PreloadItemsBeyondThirtyTwoNeverBlock)
{
    // With the usual 12 characters a count of 34 would be cut, so this test needs a larger sheet.
    Sheets->Rows<FCharacterRow>(PLANDTID_unit_characters, 40);
    tvarnik_debug_preload_test_init();
    Int(22) = 34;
    int32 Next = 100;
    Builtins->Answer(EBuiltin::_Prog_PreLoadUnitCharacter, [&Next](const BuiltinArgs&) { return Next++; });
    tvarnik_debug_preload_setup();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_PreLoadUnitCharacter), 32);
    // Handles sit in groups of eight.
    EXPECT_EQ(Int(83), 100);
    EXPECT_EQ(Int(90), 107);
    EXPECT_EQ(Int(99), 108);
    EXPECT_EQ(Int(138), 131);
    Builtins->Fixed(EBuiltin::_Prog_PreLoad_IsFinished, 0);
    // No handle is finished, yet 34 - 32 = 2 items count as done because they got no handle.
    // Without that, a run of more than 32 items could not end.
    EXPECT_EQ(tvarnik_debug_preload_get_done_count(), 2);
}

// ---- Menu-model test ----

TEST_F(DebugModelPages, MenuModelSlotLoadsThenShowsItsActor)
{
    tvarnik_debug_menutest_init();
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_CameraSetFOV), (std::vector<std::vector<int32>>{{0x4000}}));
    Builtins->Fixed(EBuiltin::_Menu_Preload_Weapon, 55);
    Builtins->Fixed(EBuiltin::_Menu_CreateWeaponSkeltalMeshActor, 9);
    // The first check finds the weapon still loading and the second finds it done.
    Builtins->Queue(EBuiltin::_Menu_IsPreload_Weapon_Done, {0, 1});
    Int(100) = 2; // slot
    Int(101) = 4; // model
    Int(102) = 3; // material
    Int(99) = 1;
    Step(&tvarnik_debug_menutest_main, {P::A});
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_Preload_Weapon), (std::vector<std::vector<int32>>{{4}}));
    // Int 19 + slot is the slot's state: 0 idle, 1 loading, 2 loaded. The loaded state lasts until
    // the next frame, which creates, places and shows the actor and sets the slot back to 0.
    EXPECT_EQ(Int(19 + 2), 1);
    Step(&tvarnik_debug_menutest_main);
    EXPECT_EQ(Int(19 + 2), 1);
    Step(&tvarnik_debug_menutest_main);
    EXPECT_EQ(Int(19 + 2), 2);
    Step(&tvarnik_debug_menutest_main);
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_CreateWeaponSkeltalMeshActor),
              (std::vector<std::vector<int32>>{{4, 3}}));
    // Slots stand 571 apart from -2000 on, so slot 2 is at -858.
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_SetWeaponPosition),
              (std::vector<std::vector<int32>>{{9, -2000 + 571 * 2, 0, 3000, 0, 0, 0}}));
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_ShowWeaponSkeltalMeshActor), (std::vector<std::vector<int32>>{{9, 1}}));
    // Int 51 + slot remembers the model on show.
    EXPECT_EQ(Int(51 + 2), 4);
    EXPECT_EQ(Int(19 + 2), 0);
    // Idle with a model shown, the actor turns with the frame counter.
    const int32 FrameCount = Int(104);
    Step(&tvarnik_debug_menutest_main);
    const int32 R = FrameCount * 512;
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_SetWeaponPosition),
              (std::vector<std::vector<int32>>{{9, -858, 0, 3000, R, R / 2, R / 4}}));
}

TEST_F(DebugModelPages, MenuModelLeavesOnlyWhenNoSlotIsBusy)
{
    tvarnik_debug_menutest_init();
    Builtins->Fixed(EBuiltin::_Menu_Preload_Weapon, 55);
    Builtins->Fixed(EBuiltin::_Menu_CreateWeaponSkeltalMeshActor, 9);
    Builtins->Fixed(EBuiltin::_Menu_CreateCharacterSkeltalMeshActor, 12);
    Builtins->Fixed(EBuiltin::_Menu_IsPreload_Weapon_Done, 0);
    Int(101) = 1;
    Step(&tvarnik_debug_menutest_main, {P::A}); // slot 0 requests model 1
    // Row 4 creates its character actor within the same frame, without the loading states a weapon
    // goes through.
    Int(99) = 4;
    Step(&tvarnik_debug_menutest_main, {P::A}); // a character
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_SetCharacterPosition),
              (std::vector<std::vector<int32>>{{12, 0, 0, 3000, 0, 0, 0}}));
    Int(99) = 6;
    EXPECT_EQ(Step(&tvarnik_debug_menutest_main, {P::A}), 0); // still loading
    Builtins->Fixed(EBuiltin::_Menu_IsPreload_Weapon_Done, 1);
    // Two frames are needed before the page may be left: one moves slot 0 from loading to loaded,
    // and the next creates its actor and makes the slot idle.
    Step(&tvarnik_debug_menutest_main);
    Step(&tvarnik_debug_menutest_main);
    EXPECT_EQ(Step(&tvarnik_debug_menutest_main, {P::A}), 1);
    // Leaving removes both actors, the weapon's 9 and the character's 12.
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_DestroyWeaponSkeltalMeshActor), (std::vector<std::vector<int32>>{{9}}));
    EXPECT_EQ(ArgsOf(EBuiltin::_Menu_DestroyCharacterSkeltalMeshActor),
              (std::vector<std::vector<int32>>{{12}}));
}

// ---- Collision setting ----

TEST_F(DebugModelPages, CollisionModelIsRecreatedOnlyWhenItsCylinderChanges)
{
    tvarnik_debug_collision_setting_init();
    Step(&tvarnik_debug_collision_setting_step, {P::Left});
    Step(&tvarnik_debug_collision_setting_step, {P::Left});
    // Character 2 is the one with a cylinder, so the call below has to carry its radius 60 and
    // height 180.
    EXPECT_EQ(Int(21), 2);
    Step(&tvarnik_debug_collision_setting_step, {P::A});
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModel),
              (std::vector<std::vector<int32>>{{0, 2, 0, 0, 0, 60, 180, 0}}));

    Step(&tvarnik_debug_collision_setting_step, {P::RB});
    Step(&tvarnik_debug_collision_setting_step, {P::RB});
    // Only the second RB press is in the recording, and it sends motion type 2. The cylinder has
    // not changed, so the model is kept.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetMotionType), (std::vector<std::vector<int32>>{{0, 2}}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CreateUnitModel), 0);

    // Both buttons act in the same frame, each changing one size by 2, and the model is created
    // again once, not twice.
    Step(&tvarnik_debug_collision_setting_step, {P::Right, P::Down});
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_CreateUnitModel),
              (std::vector<std::vector<int32>>{{0, 2, 0, 0, 0, 62, 182, 0}}));
    EXPECT_EQ(Int(25), 0);
    Step(&tvarnik_debug_collision_setting_step, {P::LB});
    // A step down from the earlier motion type 2 would send 1. The 0 shows that creating the model
    // again had reset it, and that LB does not go below 0.
    EXPECT_EQ(ArgsOf(EBuiltin::_Prog_UnitSetMotionType), (std::vector<std::vector<int32>>{{0, 0}}));

    // RT returns to the page's first state and does not leave the page.
    EXPECT_EQ(Step(&tvarnik_debug_collision_setting_step, {P::RT}), 0);
    EXPECT_EQ(Int(19), 0);
    // State 4 is the finished state: the step returns 1 and draws nothing.
    Int(19) = 4;
    EXPECT_EQ(Step(&tvarnik_debug_collision_setting_step), 1);
    EXPECT_TRUE(Texts.empty());
}
} // namespace
