#include "Development/Src/QuorGame/Battle/Debug/DebugPrint.h"

#include "BattleDebugFixture.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

namespace
{
class DebugPrint : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        DebugPrintReset();
        Builtins.Clear();
    }
    static int32 Mask() { return Battle_Builtin(EBuiltin::_Prog_GetLogMask, 0); }
    static int32 Level() { return Battle_Builtin(EBuiltin::_Prog_GetLogLevel, 0); }
    static void SetMask(int32 M) { Battle_Builtin(EBuiltin::_Prog_SetLogMask, 1, M); }

    FRecordingBuiltins Builtins;
};

TEST_F(DebugPrint, MaskCommandsSetAndClearBits)
{
    struct FCase
    {
        const char* Name;
        int32 Before;
        int32 (*Command)();
        int32 After;
    };
    const FCase Cases[] = {
        {"set 0x30", 0x0F, [] { return DebugPrintSetting_Mask(0x30, 0); }, 0x3F},
        {"clear 0x03", 0x3F, [] { return DebugPrintSetting_Mask(0x03, 1); }, 0x3C},
        {"set bit 5", 0, [] { return DebugPrintSetting_MaskIndex(5, 0); }, 0x20},
        {"clear bit 31", -1, [] { return DebugPrintSetting_MaskIndex(31, 1); }, 0x7FFFFFFF},
        {"bit 32 refused", 0x11, [] { return DebugPrintSetting_MaskIndex(32, 0); }, 0x11},
        {"bit -1 refused", 0x11, [] { return DebugPrintSetting_MaskIndex(-1, 1); }, 0x11},
        {"setting clears", 0x1FF, [] { return DebugPrintSetting(0xFF, 2); }, 0x100},
        {"all mask", 0, [] { return DebugPrintAllMask(); }, int32(0xCFFFFFFFu)},
        {"reset", 0x1234, [] { return DebugPrintReset(); }, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetMask(C.Before);
        EXPECT_EQ(C.Command(), -1);
        EXPECT_EQ(Mask(), C.After);
    }
    DebugPrintSetting(0, 2);
    EXPECT_EQ(Level(), 2);
    DebugPrintAllMask();
    EXPECT_EQ(Level(), 0);
}

TEST_F(DebugPrint, MaskIndexReportsTheNewMaskOrTheBadIndex)
{
    DebugPrintSetting_MaskIndex(5, 0);
    DebugPrintSetting_MaskIndex(32, 0);
    const auto Prints = Builtins.CallsOf(EBuiltin::_Prog_Printff);
    ASSERT_EQ(Prints.size(), 2u);
    EXPECT_EQ(Prints[0].Format, "DebugPrintSetrtingMaskIndex Done.(Mask = %d)\n");
    EXPECT_EQ(Prints[0].Args[3], 0x20);
    EXPECT_EQ(Prints[1].Format, "DebugPrintSetrtingMaskIndex : Invalid Index(%d)\n");
    EXPECT_EQ(Prints[1].Args[3], 32);
}

TEST_F(DebugPrint, TestLinesSelectTheirChannelByIndexModulo32)
{
    DebugPrintTest_MaskIndex(35);
    mask_printf_debug(7, 9);
    const auto Prints = Builtins.CallsOf(EBuiltin::_Prog_Printff);
    ASSERT_EQ(Prints.size(), 2u);
    EXPECT_EQ(Prints[0].Args[0], 0);
    EXPECT_EQ(Prints[0].Args[1], 8);
    EXPECT_EQ(Prints[1].Args[0], 9);
    EXPECT_EQ(Prints[1].Args[1], 7);
}

TEST_F(DebugPrint, ImmunityFixesEveryDamageToZeroAndOffClearsTheWholeSetting)
{
    DebugBattle_SetFixDamagePC(1, 2, 55, 66);
    ma_kuteki(1);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(3, 500), 0);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(60, 500), 0);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(3, -20), -20);
    ma_kuteki(0);
    EXPECT_EQ(Forcing().km_fix_damage_pc_flags, 0);
    EXPECT_EQ(Forcing().km_fix_damage_pc_mode, 0);
    EXPECT_EQ(Forcing().km_fix_damage_pc_unit, 0);
    EXPECT_EQ(Forcing().km_fix_damage_pc_union, 0);
    EXPECT_EQ(DebugBattle_GetFixDamageUnit(3, 500), 500);
}

TEST_F(DebugPrint, DebugSwitchAndTheFixedPartyTest)
{
    battledebug_enable();
    EXPECT_EQ(Work(0).km_debug_battle_on, 1);
    battledebug_disable();
    EXPECT_EQ(Work(0).km_debug_battle_on, 0);

    // Row 294 is past the fixture's six rows: refused; row 0 still changes.
    EXPECT_EQ(DbgMemPT(), -1);
    EXPECT_EQ(BattleRecord_UnitParam(0)->km_chara_pc_id, 12);
    EXPECT_EQ(Builtins.Warnings().size(), 1u);
}

TEST_F(DebugPrint, ClassChangeLevelsComeFromTheCastRecordOrAreMinusOne)
{
    using FCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
    using FRecord = FQuorPlanDatat_cast_unit_skill_eqstyleSt;
    Rows(PLANDTID_battle_act_skill_category, int32(sizeof(FCategoryRow)), 27, false);
    auto Category = [&](int32 K) -> FCategoryRow&
    { return *reinterpret_cast<FCategoryRow*>(Set->Sheets[PLANDTID_battle_act_skill_category].GetRow(K)); };
    // Style category 3 reads cast 2; magic category 15 (cast 1) is allowed, 16 is not.
    Category(3).km_eq_style = 2;
    Category(1).km_eq_style = -1;
    Category(15).km_is_magic_category = 1;
    Rows(PLANDTID_t_unit_skill_eqstyle, 8 + 7 * int32(sizeof(FRecord)), 2);
    Cast(PLANDTID_t_unit_skill_eqstyle, 7, 8, int32(sizeof(FRecord)));
    Poke<int8>(PLANDTID_t_unit_skill_eqstyle, 1, 8 + 2 * int32(sizeof(FRecord)) + 8, -3);
    Rows(PLANDTID_t_unit_skill_mgc_category, 7 * int32(sizeof(FRecord)), 1);
    Cast(PLANDTID_t_unit_skill_mgc_category, 7, 0, int32(sizeof(FRecord)));
    Poke<int8>(PLANDTID_t_unit_skill_mgc_category, 0, int32(sizeof(FRecord)) + 8, 9);
    FUnitParamRow& R = *BattleRecord_UnitParam(4);
    R.km_eqstyle_growth = 1;
    R.km_mgccategory_growth = 0;
    R.km_itemcategory_growth = -1;

    struct FCase
    {
        int32 Category;
        int32 Level;
    };
    for (const FCase& C : {FCase{3, -3}, FCase{1, -1}, FCase{15, 9}, FCase{16, -1}, FCase{21, -1},
                           FCase{0, -1}, FCase{27, -1}})
        EXPECT_EQ(DebugPrint_GetSkillCategoryLevel(4, C.Category), C.Level) << "category " << C.Category;
    // A growth row outside the sheet is -1, not a read past it.
    R.km_eqstyle_growth = 2;
    EXPECT_EQ(DebugPrint_GetSkillCategoryLevel(4, 3), -1);
}
} // namespace
