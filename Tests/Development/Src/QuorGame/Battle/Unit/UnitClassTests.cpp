// The readers of unit_class: fields by their byte offsets, the requirement
// tables by category, the flag bits, and class rows outside the sheet.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitClass.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleActionDataCases.h"

#include <string>
#include <vector>

namespace
{
using FUnitClassRow = FQuorPlanDataunit_classSt;
// A row with neighbours on both sides and an index other than 0, so a reader that ignores its
// class argument shows up.
constexpr int32 CLASS = 2;
// Rows 0 to 3 exist, which makes 4 the first index past the sheet; the last fixture test relies on
// this.
constexpr int32 CLASS_ROWS = 4;

// Gives each test a class sheet of four rows and lets it write raw bytes into row CLASS. Writing
// by offset instead of by field name ties the readers to the layout of the row itself.
class UnitClass : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FUnitClassRow>(PLANDTID_unit_class, CLASS_ROWS);
    }
    // V sets how many bytes are written, so it has to match the width of the field at that offset.
    template <class V> void Poke(int32 Offset, V Value)
    {
        Sheets->Poke<V>(PLANDTID_unit_class, CLASS, Offset, Value);
    }
    std::vector<std::string> Reports() const { return Builtins->FailedAsserts(); }
};

TEST_F(UnitClass, FieldsReadTheirBytes)
{
    // Each case gives the offset, the width in bytes, the raw value and the expected answer. The
    // raw values also settle the sign: byte 200 reads 200, so bytes are unsigned, while half-words
    // 0xFFFF and 0xFFFE read -1 and -2.
    const FFieldReadCase Cases[] = {
        {"name_label none", ClassUtil_GetNameLabel, 0, 2, 0xFFFF, -1},
        {"name_label", ClassUtil_GetNameLabel, 0, 2, 17, 17},
        {"class_ancestry", ClassUtil_GetClassAncestry, 2, 2, 6, 6},
        {"class_rank", ClassUtil_GetClassRank, 4, 1, 200, 200},
        {"class_type", ClassUtil_GetClassType, 6, 2, 0xFFFE, -2},
        {"class_level", ClassUtil_GetClassLevel, 8, 1, 4, 4},
        {"class_rank_up_flag", ClassUtil_GetClassRankUpFlag, 9, 1, 1, 1},
        {"need_mgc_category_cnt", ClassUtil_GetNeedMgcCategory_Cnt, 49, 1, 3, 3},
        {"need_mgc_category_threshold_lv", ClassUtil_GetNeedMgcCategory_ThresholdLv, 50, 1, 12, 12},
        {"ltuo", ClassUtil_GetLTUo, 66, 2, 0xFFFF, -1},
        {"ltu", ClassUtil_GetLTU, 68, 2, 300, 300},
    };
    ExpectFieldReads(*Sheets, PLANDTID_unit_class, CLASS, Cases);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UnitClass, NameKeyLiesOnTheClassWordSheet)
{
    // The key is 0x3C0000 plus the label, so label 5 gives 0x3C0005.
    Poke<uint16>(0, 5);
    EXPECT_EQ(ClassUtil_GetNameGlobalkey(CLASS), 0x3C0005);
    // As a signed half-word this would be -32768 and would spoil the upper part of the key. Just
    // 0xFFFF stands for no label, and it turns the whole key into -1.
    Poke<uint16>(0, 0x8000);
    EXPECT_EQ(ClassUtil_GetNameGlobalkey(CLASS), 0x3C8000) << "the label is taken unsigned";
    Poke<uint16>(0, 0xFFFF);
    EXPECT_EQ(ClassUtil_GetNameGlobalkey(CLASS), -1);
}

TEST_F(UnitClass, RequirementsByParameterTypeAndSkillCategory)
{
    Poke<uint8>(28, 30); // strength
    Poke<uint8>(29, 45); // magic
    // Categories 1 to 19 sit at bytes 30 to 48 and 21 to 26 at bytes 51 to 56. The gap of two
    // bytes holds the magic category count (49) and threshold level (50). Category 20 has no byte
    // of its own; the second formula would put it on byte 50. Storing 100 plus the category makes
    // a shifted offset visible.
    for (int32 Category = 1; Category <= 26; ++Category)
        if (Category != 20)
            Poke<uint8>(Category < 20 ? 29 + Category : 30 + Category, uint8(100 + Category));
    struct FCase
    {
        const char* Name;
        int32 (*Read)(int32, int32);
        int32 Argument, Expected;
        // A null pointer means the call must leave no report.
        const char* Report;
    };
    // Strength and magic are the two parameters with a requirement. Speed and HP are valid types
    // elsewhere but are reported here and answer -1.
    const FCase Cases[] = {
        {"strength", ClassUtil_GetNeedUnitParam, 2, 30, nullptr},
        {"magic", ClassUtil_GetNeedUnitParam, 3, 45, nullptr},
        {"speed", ClassUtil_GetNeedUnitParam, 4, -1, "Invalid param_type (%d)"},
        {"hp", ClassUtil_GetNeedUnitParam, 0, -1, "Invalid param_type (%d)"},
        {"first category", ClassUtil_GetNeedSkillParam, 1, 101, nullptr},
        {"category 19", ClassUtil_GetNeedSkillParam, 19, 119, nullptr},
        {"category 21 at byte 51", ClassUtil_GetNeedSkillParam, 21, 121, nullptr},
        {"last category", ClassUtil_GetNeedSkillParam, 26, 126, nullptr},
        {"category 20", ClassUtil_GetNeedSkillParam, 20, -1, "Invalid Slabel_sACT_SKILL_CATEGORY (%d)"},
        {"category 0", ClassUtil_GetNeedSkillParam, 0, -1, "Invalid Slabel_sACT_SKILL_CATEGORY (%d)"},
        {"category 27", ClassUtil_GetNeedSkillParam, 27, -1, "Invalid Slabel_sACT_SKILL_CATEGORY (%d)"},
    };
    for (const FCase& C : Cases)
    {
        // Reports pile up across calls, so they're dropped before each case to compare exactly one
        // call's output.
        Builtins->Clear();
        EXPECT_EQ(C.Read(CLASS, C.Argument), C.Expected) << C.Name;
        const std::vector<std::string> Expected =
            C.Report ? std::vector<std::string>{C.Report} : std::vector<std::string>{};
        EXPECT_EQ(Reports(), Expected) << C.Name;
    }
}

TEST_F(UnitClass, BonusesOneToFour)
{
    // Four signed half-words at bytes 58, 60, 62 and 64; the next field, ltuo, begins at 66.
    for (int32 N = 0; N < 4; ++N)
        Poke<int16>(58 + 2 * N, int16(-10 * (N + 1)));
    // The reader counts from 1: N = 1 reads byte 58 and gives -10, N = 4 reads byte 64 and gives
    // -40. N = 0 and N = 5 answer -1 without a report. Bonuses may be negative, so -1 alone
    // doesn't prove that N was invalid.
    const int32 Expected[] = {-1, -10, -20, -30, -40, -1};
    for (int32 N = 0; N <= 5; ++N)
        EXPECT_EQ(ClassUtil_GetClassBonus(CLASS, N), Expected[N]) << N;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UnitClass, FlagTestsReadOneBitEach)
{
    // The last two columns are the byte offset of the flag word and the bit within it. Bits 8 and
    // 9 of the same word aren't single flags; together they form the bias type tested below.
    const FBitCase Cases[] = {
        {"param or", ClassUtil_IsParamOr, 24, 0},
        {"style or", ClassUtil_IsEqStyleOr, 24, 1},
        {"category or", ClassUtil_IsEqCategoryOr, 24, 2},
        {"magic category or", ClassUtil_IsMgcCategoryOr, 24, 3},
        {"item category or", ClassUtil_IsItemCategoryOr, 24, 4},
        {"insync all usable", ClassUtil_IsInsyncAllUsable, 24, 10},
        {"ignore skills at level up", ClassUtil_IsIgnoreSkillParamAtLvUp, 24, 14},
        {"ignore class change", ClassUtil_IsIgnoreClassChange, 24, 15},
    };
    ExpectBitTests(*Sheets, PLANDTID_unit_class, CLASS, {24}, Cases);
}

TEST_F(UnitClass, BiasTypeFromBitsEightAndNine)
{
    struct FCase
    {
        uint32 Flags;
        int32 Type;
    };
    // The two bits count in reverse order: bit 9 is worth 1 and bit 8 is worth 2, so shifting the
    // pair down by 8 would swap types 1 and 2. The last case sets every bit but these two and must
    // still give 0.
    const FCase Cases[] = {{0, 0}, {1u << 9, 1}, {1u << 8, 2}, {(1u << 8) | (1u << 9), 3}, {~0x300u, 0}};
    for (const FCase& C : Cases)
    {
        Poke<uint32>(24, C.Flags);
        EXPECT_EQ(ClassUtil_GetMIBiasType(CLASS), C.Type) << std::hex << C.Flags;
    }
}

// Value readers answer -1 for a class outside the sheet, while the flag test and the bias type
// answer 0, which is also a valid result for them.
TEST_F(UnitClass, ClassOutsideTheSheetIsReportedAndReadsAsNone)
{
    struct FCase
    {
        const char* Name;
        int32 (*Read)(int32);
        int32 Expected;
    };
    const FCase Cases[] = {
        {"name key", ClassUtil_GetNameGlobalkey, -1},
        {"name label", ClassUtil_GetNameLabel, -1},
        {"type", ClassUtil_GetClassType, -1},
        {"level", ClassUtil_GetClassLevel, -1},
        {"ltuo", ClassUtil_GetLTUo, -1},
        {"ltu", ClassUtil_GetLTU, -1},
        {"param or", ClassUtil_IsParamOr, 0},
        {"bias", ClassUtil_GetMIBiasType, 0},
    };
    // -1 lies just below the sheet and 4 just past it.
    for (int32 Class : {-1, CLASS_ROWS})
    {
        for (const FCase& C : Cases)
        {
            Builtins->Clear();
            EXPECT_EQ(C.Read(Class), C.Expected) << C.Name << " of " << Class;
            // Exactly one report per call, also for the name key, which depends on the label.
            EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid unit class detected.(%d)\n"}) << C.Name;
        }
        // The readers with two arguments get a valid second argument here, so the -1 comes from
        // the class row.
        EXPECT_EQ(ClassUtil_GetNeedUnitParam(Class, 2), -1);
        EXPECT_EQ(ClassUtil_GetNeedSkillParam(Class, 3), -1);
        EXPECT_EQ(ClassUtil_GetClassBonus(Class, 1), -1);
    }
}

// Needs no sheet, so it uses no fixture. The readers with two arguments and two single-argument
// ones are written out; the rest come from the field and flag lists.
TEST(UnitClassTable, EveryReaderIsRegisteredWithItsArgumentCount)
{
    std::vector<std::pair<std::string, int32>> Names = {
        {"ClassUtil_GetNameGlobalkey", 1},  {"ClassUtil_GetNeedUnitParam", 2},
        {"ClassUtil_GetNeedSkillParam", 2}, {"ClassUtil_GetClassBonus", 2},
        {"ClassUtil_GetMIBiasType", 1},
    };
    // The list macros apply the given macro to their entries, so a reader added to either list is
    // checked here too.
    VDK_UNIT_CLASS_FIELDS(VDK_ONE_ARGUMENT_NAME)
    VDK_UNIT_CLASS_FLAGS(VDK_ONE_ARGUMENT_NAME)
    ExpectRegistered(Names);
}
} // namespace
