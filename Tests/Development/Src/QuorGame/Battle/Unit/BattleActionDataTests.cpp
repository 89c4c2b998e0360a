// The readers of battle_action_data: fields by their byte offsets, flag bits,
// the hit split, the ragdoll choices and the lookups through other sheets.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleActionDataCases.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Default row for Poke and the readers. As it is not 0, a reader that fell back to row 0 would
// miss the poked values and fail.
constexpr int32 ACT = 3;
// Tests poke rows as high as 2695 and query id 2696, so the sheet has to reach past them. The same
// number serves as the first id outside the sheet in the out-of-range test.
constexpr int32 ACTION_ROWS = 2700; // past the fixed state-change ids
// Every offset poked here must stay below this size; the highest one is 146.
constexpr int32 ACTION_ROW_SIZE = 164;

// Fixture for the readers. Values go in by raw byte offset instead of by field name, so a test
// fails when a reader or the row layout moves away from the stored format.
class BattleActionData : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already works through Sheets.
        FBattleTest::SetUp();
        Sheets->Rows<FActionDataRow>(PLANDTID_battle_action_data, ACTION_ROWS, ACTION_ROW_SIZE);
    }
    // V decides how many bytes are written. Poke<uint8>(85, 6) changes one byte, while a four-byte
    // V at 84 would also overwrite 85 to 87, so the type must match the width of the field.
    template <class V> void Poke(int32 Offset, V Value, int32 Action = ACT)
    {
        Sheets->Poke<V>(PLANDTID_battle_action_data, Action, Offset, Value);
    }
    // Hit n has its share in the byte at 126 + n, so hit 0 is at 126 and hit 19 at 145. Shares
    // that are not listed keep what they held, and a list of more than twenty would run into the
    // bytes behind them.
    void Rates(std::initializer_list<int32> Percents, int32 Action = ACT)
    {
        int32 Hit = 0;
        for (int32 P : Percents)
            Poke<uint8>(126 + Hit++, uint8(P), Action);
    }
    // Yields the raw format texts of the failed assertions, with %d still unexpanded. Expected
    // reports must therefore be written as formats, not as finished messages.
    std::vector<std::string> Reports() const { return Builtins->FailedAsserts(); }
};

TEST_F(BattleActionData, FieldsReadTheirBytesWithTheirSign)
{
    // The columns are name, reader, byte offset, width in bytes, stored value and expected value.
    // Two-byte 0xFFF0 is 65520 and must come back as 65520 - 65536 = -16, whereas the one-byte 200
    // and 250 must stay positive; read with a sign they would be -56 and -6.
    const FFieldReadCase Cases[] = {
        {"seq_msg", BattleActionData_GetSeqMsg, 6, 2, 0xFFF0, -16},
        {"exe_cost", BattleActionData_GetExeCost, 83, 1, 200, 200},
        {"cost_ap", BattleActionData_GetAPCost, 84, 1, 250, 250},
        {"act_range", BattleActionData_GetActRange, 85, 1, 7, 7},
        {"use_item1 none", BattleActionData_GetUseItem1, 86, 2, 0xFFFF, -1},
        {"use_item1", BattleActionData_GetUseItem1, 86, 2, 12, 12},
        {"use_item1_num", BattleActionData_GetUseItem1Num, 88, 1, 3, 3},
        {"use_item2 none", BattleActionData_GetUseItem2, 90, 2, 0xFFFF, -1},
        {"use_item2_num", BattleActionData_GetUseItem2Num, 92, 1, 9, 9},
        {"btl_act_type_id", BattleActionData_GetBtlActTypeId, 16, 2, 75, 75},
        {"logic_power", BattleActionData_GetLogicPower, 99, 1, 180, 180},
        {"category_sub", BattleActionData_GetSubCategory, 12, 2, 14, 14},
        {"add_attribute", BattleActionData_Get_add_attribute, 66, 2, 0xFFFF, -1},
        {"add_impress", BattleActionData_Get_add_impress, 68, 2, 31, 31},
        {"attach_effect", BattleActionData_Get_attach_effect, 70, 2, 5, 5},
        {"action_eq_style", BattleActionData_Get_ActionEqStyle, 26, 2, 0xFFFF, -1},
        {"in_sync_action", BattleActionData_GetInSyncAction, 24, 2, 2136, 2136},
    };
    ExpectFieldReads(*Sheets, PLANDTID_battle_action_data, ACT, Cases);
    // A stored -1 means "none" here and must not count as a bad reference, so no read may raise a
    // report.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BattleActionData, EachFlagTestReadsOneBitOfItsWord)
{
    // The last two columns are the byte offset of the 32-bit word and the bit in it. Some bits
    // answer to two readers: bits 1, 2 and 6 of word 108 and bit 17 of word 112 each appear twice,
    // so changing the meaning of one of them changes both functions.
    const FBitCase Cases[] = {
        {"target unit", BattleActionData_GetTarget_TargetUnit, 108, 0},
        {"target union", BattleActionData_GetTarget_TargetUnionSingle, 108, 1},
        {"multi vs union", BattleActionData_IsMultiAttackAction_vs_Union, 108, 1},
        {"target side", BattleActionData_GetTarget_TargetUnionAll, 108, 2},
        {"multi vs team", BattleActionData_IsMultiAttackAction_vs_Team, 108, 2},
        {"target all", BattleActionData_GetTarget_AllUnit, 108, 6},
        {"multi vs any", BattleActionData_IsMultiAttackAction_vs_Any, 108, 6},
        {"escape", BattleActionData_IsEscapeAction, 108, 10},
        {"no action order", BattleAcitionData_IsNoActionOrder, 108, 13},
        {"friend call", BattleActionData_GetFriendCallAction, 108, 15},
        {"summon call", BattleActionData_IsSummonCallAction, 108, 16},
        {"anonymous", BattleAcitionData_IsAnonymous, 108, 31},
        {"hp recover", BattleActionData_IsHPRecoverAction, 112, 3},
        {"ap recover", BattleActionData_IsAPRecoverAction, 112, 4},
        {"physical", BattleActionData_IsPhysicalAttack, 112, 8},
        {"magic", BattleActionData_IsMagicAttack, 112, 9},
        {"arts skill", BattleActionData_IsArtsSkill, 112, 13},
        {"magic skill", BattleActionData_IsMagicSkill, 112, 14},
        {"item skill", BattleActionData_IsItemSkill, 112, 15},
        {"big arts", BattleActionData_IsBigArts, 112, 16},
        {"rebirth", BattleActionData_IsRebirthAction, 112, 17},
        {"union resurrection", BattleActionData_IsResurrection_Union, 112, 17},
        {"weapon arts", BattleActionData_IsWeaponArts, 112, 21},
        {"confuse", BattleActionData_CanUseInConfuse, 116, 13},
    };
    // The three offsets cover every word the table refers to.
    ExpectBitTests(*Sheets, PLANDTID_battle_action_data, ACT, {108, 112, 116}, Cases);
}

TEST_F(BattleActionData, LogicAttributeMaskTurnsTheStoredBitsAround)
{
    struct FCase
    {
        uint32 Stored;
        int32 Mask;
    };
    // Stored bit k moves to bit 31 - k. Bits 8 and 3 thus become 23 and 28, and bit 31 becomes bit
    // 0. Stored bit 0 would land on the sign bit and is dropped, so even a full word gives
    // 0x7FFFFFFF and the mask is never negative.
    const FCase Cases[] = {
        {1u << 0, 0}, // attribute 31 is not carried
        {1u << 31, 1}, {1u << 1, 1 << 30}, {(1u << 8) | (1u << 3), (1 << 23) | (1 << 28)}, {~0u, 0x7FFFFFFF},
    };
    for (const FCase& C : Cases)
    {
        // The poke replaces the whole word, so no bits of the previous case survive.
        Poke<uint32>(112, C.Stored);
        EXPECT_EQ(BattleActionData_GetLogicActionAttr(ACT), C.Mask) << std::hex << C.Stored;
    }
    // Every stored bit but bit 0 lands on its mirror place.
    for (int32 K = 1; K < 32; ++K)
        EXPECT_EQ(BattleActionData_AttrMask(1u << K), 1 << (31 - K)) << K;
}

TEST_F(BattleActionData, AttackCountCountsLeadingSharesAndReportsBadSplits)
{
    struct FCase
    {
        const char* Name;
        std::vector<int32> Rates;
        int32 Action;
        uint32 Seigyo;
        int32 Count;
        std::vector<std::string> Reports;
    };
    // Raised when an action that ought to hit has no share at all.
    const std::string NoHits = "Invalid BtlActionHitCount detected.(SLabel_sBTL_ACTION = %d)\n";
    // The doubled percent sign stays as it is, because the comparison is with the format text
    // before any formatting.
    const std::string Not100 = "Invalid dmg rate found(not 100%%) index = %d\n";
    // Round brackets matter: they build twenty elements of 5, which add up to 100. With braces the
    // vector would hold just the two numbers 20 and 5.
    const std::vector<int32> Twenty(20, 5);
    // Counting ends at the first zero share. {40, 60, 0, 30} gives 2 hits and a sum of 100; taking
    // in the 30 would make 130 and raise Not100. An action without hits raises both reports, in
    // this order, unless its id is a state change or bit 15 or 16 of word 108 marks it as a call.
    const FCase Cases[] = {
        {"trailing share after a gap", {40, 60, 0, 30}, ACT, 0, 2, {}},
        {"one hit", {100}, ACT, 0, 1, {}},
        {"all twenty", Twenty, ACT, 0, 20, {}},
        {"short of 100", {50, 40}, ACT, 0, 2, {Not100}},
        {"no hits", {}, ACT, 0, 0, {NoHits, Not100}},
        {"conqueror change", {}, 2567, 0, 0, {}},
        {"hell-gate change", {}, 2695, 0, 0, {}},
        {"summon call", {}, ACT, 1u << 16, 0, {}},
        {"friend call", {}, ACT, 1u << 15, 0, {}},
    };
    for (const FCase& C : Cases)
    {
        // Laying the sheet out anew wipes the shares of the case before. Without it the twenty
        // shares of one case would still stand behind the two of the next.
        Sheets->Rows<FActionDataRow>(PLANDTID_battle_action_data, ACTION_ROWS, ACTION_ROW_SIZE);
        int32 Hit = 0;
        for (int32 P : C.Rates)
            Poke<uint8>(126 + Hit++, uint8(P), C.Action);
        // Word 108 goes into the row of the case's own action, which is not ACT for the two state
        // changes.
        Poke<uint32>(108, C.Seigyo, C.Action);
        // Failures pile up in the recorder, so each case has to start with an empty list.
        Builtins->Clear();
        EXPECT_EQ(BattleActionData_GetAttackCount(C.Action), C.Count) << C.Name;
        // Comparing whole vectors checks the number and the order of the reports as well as their
        // texts.
        EXPECT_EQ(Reports(), C.Reports) << C.Name;
    }
}

TEST_F(BattleActionData, AttackRateReadsHitsZeroToNineteen)
{
    Rates({10, 20});
    // Byte 145 is 126 + 19, the last share.
    Poke<uint8>(145, 33);
    // Byte 146 is where hit 20 would be read without a range check. The 99 makes such a read
    // visible, as the case expects -1.
    Poke<uint8>(146, 99); // past the shares
    struct FCase
    {
        int32 Hit, Rate;
        bool bReport;
    };
    // Hits 0 and 19 are the ends of the valid range. The numbers 20 and -1 lie just outside it and
    // must give both -1 and a report.
    const FCase Cases[] = {{0, 10, false}, {1, 20, false}, {19, 33, false}, {20, -1, true}, {-1, -1, true}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(BattleActionData_GetAttackRate(ACT, C.Hit), C.Rate) << C.Hit;
        EXPECT_EQ(Reports().size(), C.bReport ? 1u : 0u) << C.Hit;
    }
    // The list was emptied before each case, so this single entry comes from the last one, hit -1.
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid attackNoCnt detected.(Action : %d-> %d)\n"});
}

TEST_F(BattleActionData, MultiAttackNeedsAWideTarget)
{
    struct FCase
    {
        uint32 Attr, Seigyo;
        int32 Multi;
        bool bReport;
    };
    // Bit 10 of word 112 alone decides the answer. The target bits 1, 2 and 6 of word 108 decide
    // only whether a report is raised: with bit 0, or with no target bit, the result is still 1
    // but the data is reported as inconsistent.
    const FCase Cases[] = {
        {0, 0, 0, false},
        {1u << 10, 1u << 1, 1, false},
        {1u << 10, 1u << 2, 1, false},
        {1u << 10, 1u << 6, 1, false},
        {1u << 10, 1u << 0, 1, true}, // a single target
        {1u << 10, 0, 1, true},
    };
    for (const FCase& C : Cases)
    {
        Poke<uint32>(112, C.Attr);
        Poke<uint32>(108, C.Seigyo);
        Builtins->Clear();
        EXPECT_EQ(BattleActionData_IsMultiAttackAction(ACT), C.Multi);
        EXPECT_EQ(Reports().size(), C.bReport ? 1u : 0u) << std::hex << C.Attr << "/" << C.Seigyo;
    }
}

TEST_F(BattleActionData, WeaponAttackIsAPhysicalAttackThatIsNoMagicOrItemSkill)
{
    struct FCase
    {
        uint32 Attr;
        int32 Expected;
    };
    // Both bits are required, since either one alone gives 0 in the cases below.
    constexpr uint32 Attack = 1u << 1, Physical = 1u << 8;
    // Bits 14 and 15, the magic and item skill flags, each rule the action out. Bits 13 and 21,
    // arts skill and weapon arts, do not, so a weapon art still counts as a weapon attack.
    const FCase Cases[] = {
        {Attack | Physical, 1},
        {Attack | Physical | (1u << 13) | (1u << 21), 1},
        {Attack, 0},
        {Physical, 0},
        {Attack | Physical | (1u << 14), 0},
        {Attack | Physical | (1u << 15), 0},
    };
    for (const FCase& C : Cases)
    {
        Poke<uint32>(112, C.Attr);
        EXPECT_EQ(BattleActionData_IsUnitWeaponAttackAction(ACT), C.Expected) << std::hex << C.Attr;
    }
}

TEST_F(BattleActionData, StateChangeActionsAreKnownByTheirIds)
{
    // The ids sit on the edges of the two ranges: 2566 and 2571 just outside 2567 to 2570, 2693
    // and 2696 just outside 2694 to 2695.
    for (int32 Action : {2566, 2567, 2570, 2571, 2693, 2694, 2695, 2696})
    {
        // The bool on the right compares as 0 or 1, so a reader that answered with some other
        // non-zero value would fail.
        EXPECT_EQ(BattleActionData_IsConquerorStateChangeAction(Action), Action >= 2567 && Action <= 2570)
            << Action;
        EXPECT_EQ(BattleActionData_IsHellgateStateChangeAction(Action), Action == 2694 || Action == 2695)
            << Action;
    }
}

TEST_F(BattleActionData, DeadRagdollIsDrawnAmongTheFlaggedKinds)
{
    // No kind is flagged in the fresh row. The answer is -1, and the random generator must not be
    // called with an empty range.
    EXPECT_EQ(BattleActionData_GetDeadRagdollVorlId(ACT), -1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0) << "nothing to draw";

    // 0x12 is binary 10010, so the candidates are 1 and 4 in rising order.
    Poke<uint32>(72, 0x12u); // kinds 1 and 4
    // The draw is an index into the flagged kinds, not a kind: 0 picks kind 1 and 1 picks kind 4.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0, 1});
    EXPECT_EQ(BattleActionData_GetDeadRagdollVorlId(ACT), 1);
    EXPECT_EQ(BattleActionData_GetDeadRagdollVorlId(ACT), 4);
    const auto Draws = Builtins->CallsOf(EBuiltin::_Prog_GetRandom);
    // An ASSERT is needed here because the next line indexes Draws, which would be out of bounds
    // if nothing had been drawn.
    ASSERT_EQ(Draws.size(), 2u);
    // The generator is given the number of flagged kinds as its range.
    EXPECT_EQ(Draws[0].Args, std::vector<int32>{2});

    // 0xE0 sets bits 5, 6 and 7 only, so the word is non-zero and still offers nothing to choose.
    Poke<uint32>(72, 0xE0u); // bits past kind 4 are no kinds
    EXPECT_EQ(BattleActionData_GetDeadRagdollVorlId(ACT), -1);
}

TEST_F(BattleActionData, RagdollBlowByTheActionOrTheDebugSwitch)
{
    Sheets->Rows<FForcingRow>(PLANDTID_t_debug_varnik, 1);
    FForcingRow& Switches = Sheets->Row<FForcingRow>(PLANDTID_t_debug_varnik, 0);
    // Zero is a live value for km_ragdoll_power_fix, as the cases below show, so a zeroed row does
    // not mean "off". The switches have to be turned off explicitly.
    DebugForcing_SetOff(Switches);
    struct FCase
    {
        uint8 Blow;
        int16 Fix;
        int32 Expected;
    };
    // Either source is enough. The fix counts from 0 upwards and any negative value leaves it off,
    // so {0, 0} gives 1 while {0, -1} and {0, -32768} give 0.
    const FCase Cases[] = {{0, -1, 0}, {1, -1, 1}, {0, 0, 1}, {0, 250, 1}, {0, -32768, 0}};
    for (const FCase& C : Cases)
    {
        Poke<uint8>(96, C.Blow);
        Switches.km_ragdoll_power_fix = C.Fix;
        // Without the cast the uint8 would be printed as a character.
        EXPECT_EQ(BattleActionData_IsRagdollBlowAttack(ACT), C.Expected) << int32(C.Blow) << "/" << C.Fix;
    }
}

TEST_F(BattleActionData, LookupsThroughTheReferencedSheets)
{
    Sheets->Rows<FQuorPlanDatabattle_act_category_subSt>(PLANDTID_battle_act_category_sub, 4);
    // Row 2 holds a negative category at byte 6, so the lookup must also keep the sign of the
    // field it reaches.
    Sheets->Poke<int16>(PLANDTID_battle_act_category_sub, 2, 6, -3);
    Sheets->Rows<FQuorPlanDatabattle_action_attach_effectSt>(PLANDTID_battle_action_attach_effect, 3);
    // The two effect fields of row 1 get different values, so readers that mixed up bytes 0 and 2
    // would be noticed.
    Sheets->Poke<int16>(PLANDTID_battle_action_attach_effect, 1, 0, 41);
    Sheets->Poke<int16>(PLANDTID_battle_action_attach_effect, 1, 2, 42);
    // This sheet is not laid out here. It must already exist after the set-up, with row 2 inside
    // it and row 4 outside, or the motion cases below lose their meaning.
    Sheets->Poke<uint8>(PLANDTID_equipment_eqstyle, 2, 2, 9);

    struct FCase
    {
        const char* Name;
        int32 (*Read)(int32);
        int32 Offset; // of the reference in the action row
        int16 Reference;
        int32 Expected;
        bool bReport;
    };
    // Each "past" case uses the first row number behind its sheet or a later one, such as 4 for a
    // sheet of four rows. A reference of -1 and a row past the sheet both answer -1, but only the
    // second is reported.
    const FCase Cases[] = {
        {"main category", BattleActionData_GetMainCategory, 12, 2, -3, false},
        {"main category past the sheet", BattleActionData_GetMainCategory, 12, 4, -1, true},
        {"motion of no style", BattleActionData_Get_ActionMotionId, 26, -1, -1, false},
        {"motion of a style", BattleActionData_Get_ActionMotionId, 26, 2, 9, false},
        {"motion past the styles", BattleActionData_Get_ActionMotionId, 26, 4, -1, true},
        {"skill level effect", BattleActionData_Get_skill_lv_effectid, 70, 1, 41, false},
        {"arts type effect", BattleActionData_Get_arts_type_effect_id, 70, 1, 42, false},
        {"no effect", BattleActionData_Get_skill_lv_effectid, 70, -1, -1, false},
        {"effect past the sheet", BattleActionData_Get_arts_type_effect_id, 70, 3, -1, true},
    };
    for (const FCase& C : Cases)
    {
        Poke<int16>(C.Offset, C.Reference);
        Builtins->Clear();
        EXPECT_EQ(C.Read(ACT), C.Expected) << C.Name;
        EXPECT_EQ(Reports().size(), C.bReport ? 1u : 0u) << C.Name;
    }
    // These two take a row of the effect sheet directly, with no action in between.
    EXPECT_EQ(BattleActionAttachEffect_Get_skill_lv(1), 41);
    EXPECT_EQ(BattleActionAttachEffect_Get_arts_type(1), 42);
}

TEST_F(BattleActionData, ActionOutsideTheSheetIsReportedAndReadsAsNone)
{
    struct FCase
    {
        const char* Name;
        int32 (*Read)(int32);
        int32 Expected;
    };
    // What "none" looks like depends on the reader: -1 for ids and references, 0 for costs and
    // flags.
    const FCase Cases[] = {
        {"use_item1", BattleActionData_GetUseItem1, -1},
        {"attach_effect", BattleActionData_Get_attach_effect, -1},
        {"action_eq_style", BattleActionData_Get_ActionEqStyle, -1},
        {"cost_ap", BattleActionData_GetAPCost, 0},
        {"physical", BattleActionData_IsPhysicalAttack, 0},
        {"skill level effect", BattleActionData_Get_skill_lv_effectid, -1},
    };
    // ACTION_ROWS is the first id behind the last row, so an off-by-one in the range check would
    // show.
    for (int32 Action : {-1, ACTION_ROWS})
        for (const FCase& C : Cases)
        {
            Builtins->Clear();
            EXPECT_EQ(C.Read(Action), C.Expected) << C.Name << " of " << Action;
            // Exactly one report is allowed, even for the skill level effect, which goes on to a
            // second sheet: the -1 from the first step has to end the lookup quietly.
            EXPECT_EQ(Reports(),
                      std::vector<std::string>{"Invalid action id detected.(SLabel_sBTL_ACTION = %d)\n"})
                << C.Name;
        }
}

// Adds a two-row sequence list whose row 1 queues ACT, so a range is reached in two steps, from
// list row to action to byte 85.
class BattleActionRange : public BattleActionData
{
protected:
    void SetUp() override
    {
        BattleActionData::SetUp();
        Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 2);
        Poke<uint8>(85, 6);
        // Row 1 is used so that a list row and the action id 3 cannot be confused. The command
        // type stays as laid out, which is a kind the function accepts.
        Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 1).km_action =
            ACT;
    }
};

TEST_F(BattleActionRange, IsTheRangeOfTheQueuedAction)
{
    // The argument is a row of the list: row 1 names action 3, whose byte 85 holds 6.
    EXPECT_EQ(Script_GetBattleActionRange(1), 6);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BattleActionRange, EntryOfAnotherKindIsReportedAndStillRead)
{
    Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 1).km_command_type =
        100;
    // The wrong kind is only reported. The function does not return early, so the range of the
    // stored action still comes back.
    EXPECT_EQ(Script_GetBattleActionRange(1), 6);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid sequence id detected.(cmdTableIdx = %d)\n"});
}

TEST_F(BattleActionRange, EntryOutsideTheListIsReported)
{
    // The list has rows 0 and 1, so these are the nearest numbers on either side.
    for (int32 Row : {-1, 2})
    {
        Builtins->Clear();
        EXPECT_EQ(Script_GetBattleActionRange(Row), -1) << Row;
        // One report means the function stops there; going on with a missing action would raise
        // another.
        EXPECT_EQ(Reports().size(), 1u) << Row;
    }
}

TEST(BattleActionDataTable, EveryReaderIsRegisteredWithItsArgumentCount)
{
    // Functions with their own logic are listed by hand, with the argument count scripts must
    // pass. GetAttackRate is the one with two, an action and a hit.
    std::vector<std::pair<std::string, int32>> Names = {
        {"BattleActionAttachEffect_Get_skill_lv", 1},
        {"BattleActionAttachEffect_Get_arts_type", 1},
        {"BattleActionData_GetLogicActionAttr", 1},
        {"BattleActionData_GetMainCategory", 1},
        {"BattleActionData_Get_ActionMotionId", 1},
        {"BattleActionData_Get_skill_lv_effectid", 1},
        {"BattleActionData_Get_arts_type_effect_id", 1},
        {"BattleActionData_IsUnitWeaponAttackAction", 1},
        {"BattleActionData_IsHellgateStateChangeAction", 1},
        {"BattleActionData_IsConquerorStateChangeAction", 1},
        {"BattleActionData_GetAttackRate", 2},
        {"BattleActionData_GetAttackCount", 1},
        {"BattleActionData_IsMultiAttackAction", 1},
        {"BattleActionData_GetDeadRagdollVorlId", 1},
        {"BattleActionData_IsRagdollBlowAttack", 1},
        {"Script_GetBattleActionRange", 1},
    };
    // The two lists supply the names of the plain field and bit readers, so a reader added to them
    // is covered here without another entry. Each takes one argument, the action.
    VDK_ACTION_DATA_FIELDS(VDK_ONE_ARGUMENT_NAME)
    VDK_ACTION_DATA_BITS(VDK_ONE_ARGUMENT_NAME)
    ExpectRegistered(Names);
}

// The sample actions, classes and status packages of the game tree: every
// reference resolves and every split adds up, so a battle on them reports nothing.
class BattleActionContent : public FBattleContentTest
{
};

TEST_F(BattleActionContent, ActionRowsAreConsistent)
{
    const int32 Count = Loaded->Sheets[PLANDTID_battle_action_data].RowCount;
    // The checks after the loop read actions 1 to 3, so a shorter sheet has to stop the test here.
    ASSERT_GE(Count, 4);
    for (int32 Action = 1; Action < Count; ++Action)
    {
        Builtins->Clear();
        // The results are dropped on purpose. These calls are made for the assertions they raise
        // on bad splits, targets and references.
        BattleActionData_GetAttackCount(Action);
        BattleActionData_IsMultiAttackAction(Action);
        BattleActionData_GetMainCategory(Action);
        BattleActionData_Get_ActionMotionId(Action);
        BattleActionData_Get_skill_lv_effectid(Action);
        // Statuses 0 to 63 fill the two 32-bit words of a package.
        for (int32 Status = 0; Status < 64; ++Status)
        {
            // One set query and one reset query are enough to resolve both package references of
            // the action.
            L_BattleStatus_GetStatusSet2Unit(Action, Status);
            L_BattleStatus_GetStatusReset2Union(Action, Status);
        }
        // Comparing with an empty vector, rather than testing empty(), prints the failed texts
        // along with the action.
        EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{}) << "action " << Action;
    }
    EXPECT_EQ(BattleActionData_IsUnitWeaponAttackAction(1), 1);
    EXPECT_EQ(BattleActionData_Get_skill_lv_effectid(1), 3);
    EXPECT_EQ(L_BattleStatus_GetStatusSet2Unit(2, 5), 1);
    EXPECT_EQ(L_BattleStatus_GetStatusReset2Unit(3, 5), 1);
    EXPECT_EQ(BattleActionData_IsRebirthAction(3), 1);
    // Together with the next line this shows that the release of status 1 depends on the action: 3
    // carries the rebirth flag, 1 does not.
    EXPECT_EQ(L_BattleStatus_GetStatusReset2Unit(3, 1), 1) << "reviving: logic attribute row 17";
    EXPECT_EQ(L_BattleStatus_GetStatusReset2Unit(1, 1), 0);
    // Item 0 is a real item; only -1 stands for no item.
    EXPECT_EQ(BattleActionData_GetUseItem1(3), 0);
    EXPECT_EQ(BattleActionData_GetUseItem2(3), -1);
}

TEST_F(BattleActionContent, EveryPartyClassHasANameAndNoDefaultTargets)
{
    const int32 Count = Loaded->Sheets[PLANDTID_unit_class].RowCount;
    ASSERT_GE(Count, 3);
    for (int32 Class = 0; Class < Count; ++Class)
    {
        // The key is the row number added to a fixed base, so class 2 has 0x3C0002.
        EXPECT_EQ(ClassUtil_GetNameGlobalkey(Class), 0x3C0000 + Class) << Class;
        EXPECT_EQ(ClassUtil_GetLTUo(Class), -1) << Class;
        EXPECT_EQ(ClassUtil_GetLTU(Class), -1) << Class;
    }
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}
} // namespace
