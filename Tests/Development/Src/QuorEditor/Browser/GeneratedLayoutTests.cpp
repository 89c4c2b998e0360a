// The structs that the content build generates agree with the rows the
// compiler lays out for the same sheets.
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "QuorGame/Inc/QuorPlanDataID.h"
#include "QuorGame/Inc/QuorPlanLabelDefine.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <cstddef>
#include <cstring>

using namespace PlanTest;

namespace
{
// Sets two layouts side by side: the one the C++ compiler gives the generated structs, through
// sizeof and offsetof, and the one the plan compiler works out from the sheet text. Game code
// reads rows through the former while the import writes them by the latter, so a difference would
// make fields read the wrong bytes.
class GeneratedLayoutTest : public FPlanTest
{
protected:
    // Works out a sheet's layout from the real content file, in two steps: the define sheet is
    // prescanned first, then the sheet's structure is parsed against it. The checks are EXPECT
    // because gtest's ASSERT macros need a function returning void; after a failure the build is
    // still returned, as far as it was filled.
    FPlanSheetBuild Compile(const char* Sheet)
    {
        // The defines of the content that the layouts use.
        FString Defines;
        EXPECT_TRUE(GFileManager->LoadFileToString(
            Defines, FString::FromUtf8(VDK_SOURCE_DIR) + u"/Content/PlanData/define_battle_party_max.btx"));
        PlanData_PrescanSheet(Defines.Str(), FString(u"define_battle_party_max"), nullptr,
                              QuorPlanSheet::define_battle_party_max);
        FString Text;
        EXPECT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(VDK_SOURCE_DIR) +
                                                             u"/Content/PlanData/" +
                                                             FString::FromUtf8(Sheet) + u".btx"));
        FPlanSheetBuild B;
        EXPECT_TRUE(PlanData_ParseStructure(Text.Str(), FString::FromUtf8(Sheet), B));
        return B;
    }
    // Searches by name and returns a reference into B, so the build has to outlive the result. An
    // unknown name is recorded as a failure and the first member stands in for it, because a
    // reference must refer to something; this needs a build with at least one member.
    static const FPlanSheetMember& Member(const FPlanSheetBuild& B, const char16_t* Name)
    {
        for (const FPlanSheetMember& M : B.Members)
            if (M.Name.Str() == Name)
                return M;
        ADD_FAILURE() << FString(Name).ToUtf8();
        return B.Members.front();
    }
    // The 32-bit word at Offset of a struct with one bit member set.
    template <class S> static uint32 Word(const S& Value, int32 Offset)
    {
        // Copying the bytes avoids an unaligned or wrongly typed read. Offset must leave four
        // bytes inside the struct.
        uint32 W = 0;
        std::memcpy(&W, reinterpret_cast<const uint8*>(&Value) + Offset, 4);
        return W;
    }
};

TEST_F(GeneratedLayoutTest, IdsAreTheCatalogue)
{
    // The generated PLANDTID constants and the catalogue's enum are separate definitions of the
    // same sheet numbers. The literals 0 and 319 pin both ends of the 320 sheets, so a sheet
    // inserted in one place shows up here.
    EXPECT_EQ(PLANDTID_msg_active_help, 0);
    EXPECT_EQ(PLANDTID_t_unit_param, QuorPlanSheet::t_unit_param);
    EXPECT_EQ(PLANDTID_outlet_shop_ASC, QuorPlanSheet::outlet_shop_ASC);
    EXPECT_EQ(PLANDTID_t_battle_calc_temp, 319);
    EXPECT_EQ(btlpc_btlfriquor, 0);
}

TEST_F(GeneratedLayoutTest, MemberOffsetsAgree)
{
    const FPlanSheetBuild Unit = Compile("t_unit_param");
    EXPECT_EQ(int32(sizeof(FQuorPlanDatat_unit_paramSt)), Unit.RowSize);
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_unit_paramSt, km_btl_pc_id)),
              Member(Unit, u"km_btl_pc_id").Offset);
    // A fixed number beside the comparison: the two layouts could move together and still agree,
    // while code that reads this field at byte 6 would break.
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_unit_paramSt, km_btl_pc_id)), 6);
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_unit_paramSt, km_class_id)), Member(Unit, u"km_class_id").Offset);

    const FPlanSheetBuild Pc = Compile("unit_battle_pc");
    EXPECT_EQ(int32(sizeof(FQuorPlanDataunit_battle_pcSt)), Pc.RowSize);
    EXPECT_EQ(int32(offsetof(FQuorPlanDataunit_battle_pcSt, km_unit_param_id)), 2);
    EXPECT_EQ(int32(offsetof(FQuorPlanDataunit_battle_pcSt, km_class_start)), 10);
    EXPECT_EQ(int32(offsetof(FQuorPlanDataunit_battle_pcSt, km_hp_start)), Member(Pc, u"km_hp_start").Offset);

    // The skill-help screen's choice of panel.
    const FPlanSheetBuild Action = Compile("battle_action_data");
    // The screen reads this field through a constant of its own, so the constant is held against
    // both the generated struct and the compiled sheet. Moving the column means changing the
    // constant too.
    EXPECT_EQ(int32(offsetof(FQuorPlanDatabattle_action_dataSt, km_category_sub)), DAXSKILLHELP_CATEGORY_SUB_OFFSET);
    EXPECT_EQ(Member(Action, u"km_category_sub").Offset, DAXSKILLHELP_CATEGORY_SUB_OFFSET);
    const FPlanSheetBuild Sub = Compile("battle_act_category_sub");
    EXPECT_EQ(int32(offsetof(FQuorPlanDatabattle_act_category_subSt, km_main_category)),
              DAXSKILLHELP_MAIN_CATEGORY_OFFSET);
    EXPECT_EQ(Member(Sub, u"km_main_category").Offset, DAXSKILLHELP_MAIN_CATEGORY_OFFSET);

    // The save summary's battle rank.
    const FPlanSheetBuild Work = Compile("t_system_work");
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_system_workSt, km_battle_rank)), DAXSAVELOAD_BATTLE_RANK_OFFSET);
    // The width matters as well as the place: the field is two bytes, and a wider or narrower read
    // at the right offset would still give a wrong rank.
    EXPECT_EQ(int32(sizeof(FQuorPlanDatat_system_workSt::km_battle_rank)), 2);
    EXPECT_EQ(Member(Work, u"km_battle_rank").Offset, DAXSAVELOAD_BATTLE_RANK_OFFSET);

    const FPlanSheetBuild Damage = Compile("t_battle_calc_damage");
    EXPECT_EQ(int32(sizeof(FQuorPlanDatat_battle_calc_damageSt)), Damage.RowSize);
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_battle_calc_damageSt, km_TG_UNIT_HP_CHANGE)),
              Member(Damage, u"km_TG_UNIT_HP_CHANGE").Offset);
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_battle_calc_damageSt, km_TG_UNIT_STATUS)),
              Member(Damage, u"km_TG_UNIT_STATUS").Offset);
    // The cast members are described by a count and a starting offset. Here there are two, and the
    // start must be where the generated struct has km_TG_UNIT_HP_CHANGE.
    EXPECT_EQ(Damage.CastCount, 2);
    EXPECT_EQ(Damage.CastBase, int32(offsetof(FQuorPlanDatat_battle_calc_damageSt, km_TG_UNIT_HP_CHANGE)));
}

TEST_F(GeneratedLayoutTest, BitMembersAreTheBitsOfTheirWord)
{
    const FPlanSheetBuild Unit = Compile("t_unit_battle");
    EXPECT_EQ(int32(sizeof(FQuorPlanDatat_unit_battleSt)), Unit.RowSize);
    struct FBitCase
    {
        const char16_t* Name;
        // A setter function is used because C++ allows neither offsetof nor a pointer to member on
        // a bit-field. The lambdas capture nothing, so they convert to plain function pointers.
        void (*Set)(FQuorPlanDatat_unit_battleSt&);
    };
    const FBitCase Cases[] = {
        {u"km_style_oh_oh", [](FQuorPlanDatat_unit_battleSt& S) { S.km_style_oh_oh = 1; }},
        {u"km_style_oh_th", [](FQuorPlanDatat_unit_battleSt& S) { S.km_style_oh_th = 1; }},
        {u"km_style_th_th", [](FQuorPlanDatat_unit_battleSt& S) { S.km_style_th_th = 1; }},
        {u"km_style_s_th", [](FQuorPlanDatat_unit_battleSt& S) { S.km_style_s_th = 1; }},
    };
    for (const FBitCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        FQuorPlanDatat_unit_battleSt S;
        // Clears the whole struct, padding included, so that the word read back holds nothing but
        // the bit set next.
        std::memset(&S, 0, sizeof(S));
        C.Set(S);
        const FPlanSheetMember& M = Member(Unit, C.Name);
        // Comparing the whole word shows that the right bit is set and no neighbour with it. A
        // member with Bit 3, for example, must give 1 << 3, which is 8.
        EXPECT_EQ(Word(S, M.Offset), 1u << M.Bit);
    }
    // An ordinary member, so offsetof works on it. It shows that the plan compiler gives the bit
    // members the same room as the C++ compiler does.
    EXPECT_EQ(int32(offsetof(FQuorPlanDatat_unit_battleSt, km_eq_style)),
              Member(Unit, u"km_eq_style").Offset);
}
} // namespace
