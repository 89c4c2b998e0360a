/*
 * Exercises the pop-up side of a hit: the number shown, its colour, the resist pop-up, and the
 * event messages for damaged or dead unions and units. The tests write values into sheet rows,
 * call the popup functions directly, and read back return values, recorded built-in calls and
 * failed asserts. Result work Work carries the stored hit values, and its km_FLAG bits decide
 * whether a number appears, so tests that depend on those bits set the flag themselves.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcDamagePopup.h"
#include "Tests/Development/Src/QuorGame/Battle/Calc/CalcDamageTestFixture.h"

namespace
{
class CalcDamagePopup : public FCalcDamageTest
{
protected:
    void SetUp() override
    {
        FCalcDamageTest::SetUp();
        // Two main hits (120, -45) and two additional ones (33, -7). The magnitudes all differ, so
        // a wrong array or index gives a wrong number, and each array has a negative value to
        // check that the sign is dropped.
        auto& W = Sheets->Work(Work);
        W.km_TADAN_HIT = 2;
        W.km_TADAN_DAMAGE[0] = 120;
        W.km_TADAN_DAMAGE[1] = -45;
        W.km_ADD_HIT = 2;
        W.km_ADD_DAMAGE[0] = 33;
        W.km_ADD_DAMAGE[1] = -7;
    }
};

TEST_F(CalcDamagePopup, ValueIsTheHitsAbsoluteDamage)
{
    struct FCase
    {
        int32 Flags;
        int32 AttackIndex;
        int32 HitLevel;
        // -1 stands for nothing to show.
        int32 Expected;
    };
    // Hit level 0 picks the main hit by AttackIndex. A higher level picks additional hit HitLevel
    // - 1 instead: level 2 reads km_ADD_DAMAGE[1] = -7 and gives 7, although attack index 5 is
    // beyond the main hits.
    const FCase Cases[] = {
        {0, 0, 0, 120}, {0, 1, 0, 45}, // a recovery shows its absolute value
        {0, 2, 0, -1},                 // beyond the stored hits: nothing
        {0, 0, 1, 33},  {0, 5, 2, 7},  // additional attacks by hit level
        {4, 0, 0, -1},                 // no pop-up
    };
    for (const FCase& C : Cases)
    {
        // Bit 0 marks the work as in use and is kept in each case, so that bit 4 alone accounts
        // for the suppressed number.
        Sheets->Work(Work).km_FLAG = 1 | C.Flags;
        EXPECT_EQ(UnitDamage_CalcPopUpDamage(C.AttackIndex, C.HitLevel, 2, Work), C.Expected)
            << C.Flags << " " << C.AttackIndex << " " << C.HitLevel;
    }
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}

TEST_F(CalcDamagePopup, MissingOrFreeResultWorkShowsNothing)
{
    EXPECT_EQ(UnitDamage_CalcPopUpDamage(0, 0, 0, -1), -1);
    EXPECT_EQ(UnitDamage_CalcPopUpDamage(0, 0, 0, 4095), -1);
    // The recorder is not cleared between the two calls, so this is their combined list, compared
    // in order.
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"Invalid calcWorkId detected.(%d)\n",
                                                                   "Invalid work refercence occured.",
                                                                   "Invalid work refercence occured."}));
}

TEST_F(CalcDamagePopup, ColourFollowsTheSideAndTheKindOfValue)
{
    // Bits 8 and 9 pair with different target statuses: 22 turns a bit 8 action into a recovery
    // colour, 24 does so for bit 9, and the crossed pairs stay at colour 0.
    constexpr uint32 Physical = 1u << 8;
    constexpr uint32 Bit9 = 1u << 9;
    constexpr uint32 HpRecover = 1u << 3;
    constexpr uint32 Revive = 1u << 17;
    struct FCase
    {
        uint32 Attr;
        int32 Caster;
        int32 Target;
        int32 TargetStatus; // -1 none
        int32 Expected;
    };
    // 0 is damage to a monster, 1 damage to a player unit, 2 and 3 the recovery colours of the
    // player and monster side. With bit 4 the caster's side counts: monster 40 acting on player 0
    // gives 3.
    const FCase Cases[] = {
        {0, 0, 41, -1, 0},          {0, 41, 1, -1, 1},     {Physical, 0, 41, -1, 0}, {HpRecover, 0, 1, -1, 2},
        {HpRecover, 41, 40, -1, 3}, {Revive, 1, 0, -1, 2}, {1u << 4, 40, 0, -1, 3},  {Physical, 0, 41, 22, 3},
        {Physical, 41, 0, 22, 2},   {Bit9, 0, 41, 24, 3},  {Bit9, 0, 41, 22, 0},     {Physical, 0, 41, 24, 0},
    };
    for (const FCase& C : Cases)
    {
        // A fresh recorder drops the status set by the previous case, which would otherwise change
        // the colour of the next one. The old recorder is destroyed before its successor is built.
        Builtins.reset();
        Builtins = std::make_unique<FRecordingBuiltins>();
        if (C.TargetStatus >= 0)
            Builtins->SetUnitStatus(C.Target, C.TargetStatus);
        Sheets->Action(2).km_action_attr = C.Attr;
        EXPECT_EQ(UnitDamage_CalcPopUpDamageColor(2, C.Caster, C.Target, Work), C.Expected)
            << std::hex << C.Attr << std::dec << " " << C.Caster << "->" << C.Target;
    }
}

TEST_F(CalcDamagePopup, DisplayShowsTheNumberAndTheResistPopup)
{
    // Unit 41 is monster 0, character 0, whose pop-ups sit at ground level.
    Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
    Sheets->Row<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 0).km_popup_ground = 1;
    Sheets->Work(Work).km_FLAG = 1 | 0x10;
    // The second main hit is shown, so -45 appears as 45 in the recorded arguments. Flag 0x10 adds
    // timeline 93 over the target.
    EXPECT_EQ(UnitDamage_DispPopupDamage(0, 41, 1, 1, 0, 0, Work), 0);
    const auto Shown = Builtins->CallsOf(EBuiltin::_Prog_RunDamageNumberVorl);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Args, (std::vector<int32>{41, 45, 41, 0, 1}));
    EXPECT_EQ(Timelines(), (std::vector<std::array<int32, 3>>{{41, 93, 41}}));

    // No pop-up flag: no number, and the resist pop-up only when flagged.
    Builtins->Clear();
    StandIns->Calls.clear();
    Sheets->Work(Work).km_FLAG = 1 | 4;
    UnitDamage_DispPopupDamage(0, 41, 1, 0, 0, 0, Work);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunDamageNumberVorl), 0);
    EXPECT_TRUE(Timelines().empty());
}

TEST_F(CalcDamagePopup, ColourOutsideTheFourIsRefused)
{
    for (int32 Colour : {-1, 4, 9})
    {
        // Cleared per colour, so the assert list below holds the one message of this colour.
        Builtins->Clear();
        EXPECT_EQ(UnitDamage_RunNumberVorl(41, Colour, 10, 0), -1);
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunDamageNumberVorl), 0) << Colour;
        EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"Invalid Damage Color Detected.(%d)"}))
            << Colour;
    }
    // 3 is the highest accepted colour. The last refused colour recorded no number, so the count
    // is exactly 1.
    UnitDamage_RunNumberVorl(41, 3, 10, 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunDamageNumberVorl), 1);
}

TEST_F(CalcDamagePopup, EventMessagesNameTheUnionEntryAndTheDeadUnit)
{
    // Four entry ids for four outcomes: 10 is sent, 7 is reported by an assert, -1 is skipped
    // silently, and union 0 sends nothing even with id 5.
    Sheets->Union(8).km_entry_monster_union_id = 10;
    Sheets->Union(9).km_entry_monster_union_id = 7;
    Sheets->Union(10).km_entry_monster_union_id = -1;
    Sheets->Union(0).km_entry_monster_union_id = 5;
    Sheets->Union(8).km_union_type = 3;

    UnitDamage_SendEventMessageUnionDamaged(8);
    UnitDamage_SendEventMessageUnionDamaged(10);
    UnitDamage_SendEventMessageUnionDamaged(0);
    // Stops the test on a wrong count, because the next line reads the first call and needs it to
    // exist.
    ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_ZevGetDamagedUnion), 1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_ZevGetDamagedUnion)[0].Args, (std::vector<int32>{10}));
    UnitDamage_SendEventMessageUnionDamaged(9);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{
                  "Invalid entry_monster_union_id detected(unionIdx = %d val = %d -> not 5)"}));

    // A dead union sends two messages: the count takes the union type (3), the label takes the
    // entry id (10).
    EXPECT_EQ(UnitDamage_SendEventMessageUnionDead(8), 0);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_ZevGetDeadUnionCount)[0].Args, (std::vector<int32>{3}));
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_ZevGetDeadUnionLabel)[0].Args, (std::vector<int32>{10}));

    // A dead player unit is named by the km_btl_pc_id of its parameter row, here 6 for unit 1,
    // while monster unit 41 is named by its monster id 0.
    Sheets->Param(1).km_btl_pc_id = 6;
    UnitDamage_SendEventMessageUnitDead(41);
    UnitDamage_SendEventMessageUnitDead(1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_ZevGetDeadUnitLabelMons)[0].Args, (std::vector<int32>{0}));
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_ZevGetDeadUnitLabelPC)[0].Args, (std::vector<int32>{6}));
}
} // namespace
