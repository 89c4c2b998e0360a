#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataBattleHead.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/EditorMessage.h"

#include <fstream>
#include <sstream>

using namespace PlanTest;

namespace
{
class PlanSourcesTest : public FPlanTest
{
protected:
    FString Native(const std::u16string& Text, const char16_t* Name = u"t_x")
    {
        FPlanSheetBuild B;
        EXPECT_TRUE(PlanData_ParseStructure(Text, FString(Name), B));
        return PlanData_MakeNativeStruct(B, FString(Name));
    }
    FString Script(const std::u16string& Text, const char16_t* Name = u"t_x")
    {
        FPlanSheetBuild B;
        EXPECT_TRUE(PlanData_ParseStructure(Text, FString(Name), B));
        return PlanData_MakeUnrealScriptStruct(B, FString(Name));
    }
};

struct FStructCase
{
    const char* What;
    std::u16string Text;
    const char16_t* Expected;
};

TEST_F(PlanSourcesTest, NativeStructsMirrorTheRowByteForByte)
{
    const FStructCase Cases[] = {
        {"three bytes and a filler",
         Btx({"#TYPE\tUCHAR\tCHAR\tUCHAR", "#COMMENT\tHP", "#MEMBER\thp\tmp\tsp"}),
         u"\nstruct "
         u"FQuorPlanDatat_xSt\n{\n\tu_char\t\tkm_hp;\t//HP\n\ts_char\t\tkm_mp;\t//\n\tu_char\t\tkm_sp;\t//\n"
         u"\ts_char\tcdummy0;\n};\nstatic_assert(sizeof(FQuorPlanDatat_xSt) == 4, \"FQuorPlanDatat_xSt row "
         u"size\");\n\n"},
        {"four bytes need no filler", Btx({"#TYPE\tUCHAR\tUCHAR\tUCHAR\tUCHAR"}),
         u"\nstruct FQuorPlanDatat_xSt\n{\n\tu_char\t\tkm_;\t//\n\tu_char\t\tkm_;\t//\n\tu_char\t\tkm_;\t//\n"
         u"\tu_char\t\tkm_;\t//\n};\nstatic_assert(sizeof(FQuorPlanDatat_xSt) == 4, \"FQuorPlanDatat_xSt row "
         u"size\");\n\n"},
        {"an array fills to the row size", Btx({"#DIM\t3", "#TYPE\tUCHAR", "#MEMBER\tv"}),
         u"\nstruct FQuorPlanDatat_xSt\n{\n\tu_char\t\tkm_v[3];\t//\n\ts_char\tcdummy0;\n};\n"
         u"static_assert(sizeof(FQuorPlanDatat_xSt) == 4, \"FQuorPlanDatat_xSt row size\");\n\n"},
        {"a lone short fills to the row size", Btx({"#TYPE\tUSHORT", "#MEMBER\tv"}),
         u"\nstruct "
         u"FQuorPlanDatat_xSt\n{\n\tu_short\t\tkm_v;\t//\n\ts_char\tcdummy0;\n\ts_char\tcdummy1;\n};\n"
         u"static_assert(sizeof(FQuorPlanDatat_xSt) == 4, \"FQuorPlanDatat_xSt row size\");\n\n"},
        {"a BIT array of 20 is 3 bytes", Btx({"#DIM\t20", "#TYPE\tBIT\tUCHAR", "#MEMBER\tflags\tv"}),
         u"\nstruct FQuorPlanDatat_xSt\n{\n\tu_char\t\tkm_flags[3];\t//\n\tu_char\t\tkm_v;\t//\n};\n"
         u"static_assert(sizeof(FQuorPlanDatat_xSt) == 4, \"FQuorPlanDatat_xSt row size\");\n\n"},
        {"bits, then a byte in the next word",
         Btx({"#WORK", "#TYPE\t8bit\tf\t\t\t\t\t\t\tUCHAR\tGLOBAL\tstring\tUINT\tSHORT\tINT",
              "#MEMBER\ta\tb\tc\td\te\tg\th\ti\tv\tw\tx\ty\tz\tq"}),
         u"\nstruct FQuorPlanDatat_xSt\n{\n\tBITFIELD\t\tkm_f_a:1;\t//\n\tBITFIELD\t\tkm_f_b:1;\t//\n"
         u"\tBITFIELD\t\tkm_f_c:1;\t//\n\tBITFIELD\t\tkm_f_d:1;\t//\n\tBITFIELD\t\tkm_f_e:1;\t//\n"
         u"\tBITFIELD\t\tkm_f_g:1;\t//\n\tBITFIELD\t\tkm_f_h:1;\t//\n\tBITFIELD\t\tkm_f_i:1;\t//\n"
         u"\ts_char\tcdummy0;\n\ts_char\tcdummy1;\n\ts_char\tcdummy2;\n\tu_char\t\tkm_v;\t//\n"
         u"\ts_char\tcdummy3;\n\ts_char\tcdummy4;\n\ts_char\tcdummy5;\n\tint\t\t\tkm_w;\t//\n"
         u"\tint\t\t\tkm_StrNo_x;\t//\n\tu_int\t\tkm_y;\t//\n\ts_short\t\tkm_z;\t//\n\ts_char\tcdummy6;\n"
         u"\ts_char\tcdummy7;\n\ts_int\t\tkm_q;\t//\n};\n"
         u"static_assert(sizeof(FQuorPlanDatat_xSt) == 28, \"FQuorPlanDatat_xSt row size\");\n\n"},
        {"label members are never written", Btx({"#TYPE\tSlabel\tELabel\tINT", "#MEMBER\ts\te\tv"}),
         u"\nstruct FQuorPlanDatat_xSt\n{\n\ts_int\t\tkm_v;\t//\n};\n"
         u"static_assert(sizeof(FQuorPlanDatat_xSt) == 4, \"FQuorPlanDatat_xSt row size\");\n\n"},
    };
    for (const FStructCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(Native(C.Text).Str(), C.Expected);
    }
}

TEST_F(PlanSourcesTest, StructNamesAreLowerCase)
{
    EXPECT_EQ(Native(Btx({"#TYPE\tINT"}), u"outlet_shop_ASC")
                  .Str()
                  .rfind(u"\nstruct FQuorPlanDataoutlet_shop_ascSt\n", 0),
              0u);
}

TEST_F(PlanSourcesTest, UnrealScriptStructsUseByteIntAndBool)
{
    EXPECT_EQ(
        Script(Btx({"#EXPORTUCI", "#TYPE\tUCHAR\tSHORT", "#COMMENT\tHP", "#MEMBER\thp\tmp"})).Str(),
        u"\nstruct native QuorPlanDatat_xSt\n{\n\tvar byte\tkm_hp;\t//HP\n\tvar int\t\tkm_mp;\t//\n};\n\n");
    EXPECT_EQ(
        Script(Btx({"#EXPORTUCI", "#WORK", "#TYPE\t8bit\tf\t\t\t\t\t\t\tUCHAR", "#MEMBER\ta"}))
            .Str()
            .rfind(u"\nstruct native QuorPlanDatat_xSt\n{\n\tvar bool\tkm_f_a;\t//\n\tvar bool\tkm_f_;\t//\n",
                   0),
        0u);
    // A byte-only struct: 3 - (offset of the last member mod 4) fillers.
    EXPECT_EQ(Script(Btx({"#EXPORTUCI", "#TYPE\tUCHAR\tUCHAR"})).Str(),
              u"\nstruct native QuorPlanDatat_xSt\n{\n\tvar byte\tkm_;\t//\n\tvar byte\tkm_;\t//\n"
              u"\tvar byte\tcdummy0;\n\tvar byte\tcdummy1;\n};\n\n");
}

TEST_F(PlanSourcesTest, TypeNames)
{
    const struct
    {
        uint8 Type;
        const char16_t* Native;
        const char16_t* Script;
    } Cases[] = {{3, u"int\t\t", u"int\t"},  {4, u"u_char\t", u"byte"},    {5, u"u_short\t", u"int\t"},
                 {6, u"u_int\t", u"int\t"},  {7, u"s_char\t", u"int\t"},   {8, u"s_short\t", u"int\t"},
                 {9, u"s_int\t", u"int\t"},  {10, u"BITFIELD\t", u"bool"}, {12, u"BITFIELD\t", u"bool"},
                 {13, u"u_char\t", u"byte"}, {14, u"int\t\t", u"int\t"},   {1, u"FName\t", u"name"},
                 {2, u"FName\t", u"name"},   {0, u"error", u"error"},      {15, u"error", u"error"}};
    for (const auto& C : Cases)
    {
        EXPECT_EQ(std::u16string(PlanData_GetTypeName(C.Type, false)), C.Native) << int(C.Type);
        EXPECT_EQ(std::u16string(PlanData_GetTypeName(C.Type, true)), C.Script) << int(C.Type);
    }
}

TEST_F(PlanSourcesTest, LabelHeaderDefinesEverySlabelButContinuations)
{
    PlanData_PrescanSheet(
        Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tPRE\tpre_", "#DATA", "\tABC\ta", "\t@\tb", "\tDef\tc"}),
        FString(u"a"), nullptr, 0);
    PlanData_PrescanSheet(Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tEmpty\tempty_"}), FString(u"b"), nullptr,
                          1);
    FPlanOutputFile File(FString(u"unused"));
    GPlanLabelRegistry->WriteLabelHeader(File);
    EXPECT_EQ(
        File.GetText().Str(),
        u"#if 0\npre\nempty\n#endif\n#ifndef QUOR_PLAN_LABEL_DEFINE_H_\n#define QUOR_PLAN_LABEL_DEFINE_H_\n\n"
        u"\n///////////////////////////////////////////////////////////////////////\n//  Prefix=pre\n"
        u"#define pre_abc\t\t0\n#define pre_def\t\t2\n"
        u"\n///////////////////////////////////////////////////////////////////////\n//  Prefix=empty\n"
        u"\n\n#endif\n\n");
}

std::string ReadFile(const std::filesystem::path& P)
{
    std::ifstream In(P, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

class PlanBattleHeadTest : public FPlanTest
{
protected:
    void SetUp() override
    {
        FPlanTest::SetUp();
        PlanData_SetSourceDir(FString::FromUtf8((Dir.Path / "src").string()));
        PlanData_SetGeneratedSourceDir(FString::FromUtf8((Dir.Path / "gen").string()));
        appSetEditorMessageSink([this](const FString& Text) { Boxes.push_back(Text); });
    }
    void TearDown() override
    {
        appSetEditorMessageSink(nullptr);
        PlanData_SetGeneratedSourceDir(FString());
        FPlanTest::TearDown();
    }
    std::filesystem::path Inc(const char* File) const { return Dir.Path / "gen" / "QuorGame" / "Inc" / File; }
    std::filesystem::path Classes(const char* File) const
    {
        return Dir.Path / "gen" / "QuorGame" / "Classes" / File;
    }

    FTestScratchDir Dir{"battle_head"};
    TArray<FString> Boxes;
};

TEST_F(PlanBattleHeadTest, WritesIdsStructsLabelsAndScriptIncludes)
{
    WriteSheetSet(Dir.Path / "src",
                  {{"battle_lockup", Btx({"#TYPE\tSlabel\tELabel\tUCHAR", "#PREFIX\tLOCK\tlock_",
                                          "#MEMBER\t\t\tkind", "#DATA", "\tOne\tone\t1", "\tTwo\ttwo\t2"})},
                   {"battle_situation", Btx({"no layout here"})},
                   {"outlet_shop_ASC", Btx({"#EXPORTUCI", "#TYPE\tUCHAR", "#MEMBER\tv"})}});
    ASSERT_EQ(PlanData_MakeBattleHead(), 0);

    const std::string Id = ReadFile(Inc("QuorPlanDataID.h"));
    EXPECT_EQ(Id.rfind("#ifndef QUOR_PLAN_DATA_ID_H_\n#define QUOR_PLAN_DATA_ID_H_\n\nenum "
                       "{\n\tPLANDTID_msg_active_help=0,\n",
                       0),
              0u);
    EXPECT_NE(Id.find("\tPLANDTID_battle_lockup=64,\n\tPLANDTID_battle_act_category_eq=66,\n"),
              std::string::npos);
    EXPECT_EQ(Id.find("battle_situation"), std::string::npos);
    EXPECT_NE(Id.find("\tPLANDTID_outlet_shop_ASC=157,\n"), std::string::npos);
    EXPECT_NE(Id.find("\tPLANDTID_t_battle_calc_temp=319,\n};\n\n#endif\n\n"), std::string::npos);

    const std::string Head = ReadFile(Inc("QuorPlanDataHead.h"));
    EXPECT_EQ(Head.rfind("#ifndef QUOR_PLAN_DATA_HEAD_H_\n#define QUOR_PLAN_DATA_HEAD_H_\n\ntypedef unsigned "
                         "char\t\tu_char;\n",
                         0),
              0u);
    EXPECT_NE(Head.find("\nstruct FQuorPlanDatabattle_lockupSt\n{\n\tu_char\t\tkm_kind;\t//\n"),
              std::string::npos);
    EXPECT_EQ(Head.find("outlet_shop_asc"), std::string::npos);
    EXPECT_EQ(Head.substr(Head.size() - 12), "\n\n\n\n#endif\n\n");

    EXPECT_EQ(ReadFile(Classes("QuorPlanDataBase.uc")),
              "// Auto Generate function OnImportQuorPlanBattleHead\n\nclass QuorPlanDataBase extends "
              "Object\n\tnative\n"
              "\thidecategories(Object);\n\n`include(QuorPlanDataBaseTop.uci)\n\n`include(QuorPlanDataoutlet_"
              "shop_ASC.uci)\n"
              "\n\n`include(QuorPlanDataBaseBottom.uci)\n\n");
    EXPECT_EQ(
        ReadFile(Classes("QuorPlanDataoutlet_shop_ASC.uci")),
        "\nstruct native QuorPlanDataoutlet_shop_ascSt\n{\n\tvar byte\tkm_v;\t//\n\tvar byte\tcdummy0;\n"
        "\tvar byte\tcdummy1;\n\tvar byte\tcdummy2;\n};\n\n");
    EXPECT_NE(ReadFile(Inc("QuorPlanLabelDefine.h")).find("#define lock_one\t\t0\n#define lock_two\t\t1\n"),
              std::string::npos);
}

TEST_F(PlanBattleHeadTest, UnchangedTextLeavesTheFilesAlone)
{
    WriteSheetSet(Dir.Path / "src");
    ASSERT_EQ(PlanData_MakeBattleHead(), 0);
    std::filesystem::last_write_time(Inc("QuorPlanDataHead.h"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    std::filesystem::last_write_time(Inc("QuorPlanDataID.h"),
                                     std::filesystem::last_write_time(Inc("QuorPlanDataHead.h")));
    const auto Old = std::filesystem::last_write_time(Inc("QuorPlanDataHead.h"));

    // A row added to a sheet changes no layout: the headers keep their time.
    WriteUtf8(Dir.Path / "src" / "battle_lockup.btx",
              Btx({"#TYPE\tULONG", "#MEMBER\treserve", "#DATA", "\t5", "#END"}));
    ASSERT_EQ(PlanData_MakeBattleHead(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(Inc("QuorPlanDataHead.h")), Old);
    EXPECT_EQ(std::filesystem::last_write_time(Inc("QuorPlanDataID.h")), Old);

    // A new member does change it.
    WriteUtf8(Dir.Path / "src" / "battle_lockup.btx",
              Btx({"#TYPE\tULONG\tUCHAR", "#MEMBER\treserve\tkind", "#DATA"}));
    ASSERT_EQ(PlanData_MakeBattleHead(), 0);
    EXPECT_NE(std::filesystem::last_write_time(Inc("QuorPlanDataHead.h")), Old);
    EXPECT_EQ(std::filesystem::last_write_time(Inc("QuorPlanDataID.h")), Old);
}

TEST_F(PlanBattleHeadTest, FailuresWriteNothingAndAnswerOne)
{
    WriteSheetSet(Dir.Path / "src");
    std::filesystem::remove(Dir.Path / "src" / "t_unit_param.btx");
    EXPECT_EQ(PlanData_MakeBattleHead(), 1);
    EXPECT_FALSE(std::filesystem::exists(Dir.Path / "gen"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].StartsWith(FString(u"cannot open ")));

    // A compiler message fails the run; the files are written all the same.
    WriteSheetSet(Dir.Path / "src", {{"battle_lockup", Btx({"#TYPE\tFLOAT"})}});
    EXPECT_EQ(PlanData_MakeBattleHead(), 1);
    EXPECT_TRUE(std::filesystem::exists(Inc("QuorPlanDataID.h")));
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_EQ(Messages.Lines[0].Str(), u"BTX [" + PlanData_GetSourcePath(64).Str() +
                                           u":l=1:c=B] で メンバー変数の タイプ FLOAT がおかしい");
}

TEST_F(PlanBattleHeadTest, ARowPastOneMebibyteFailsTheRunAndTheStructKeepsARealSize)
{
    WriteSheetSet(
        Dir.Path / "src",
        {{"battle_lockup", Btx({"#DIM\t\t600000000", "#TYPE\tUCHAR\tINT", "#MEMBER\ta\tb", "#DATA"})}});
    EXPECT_EQ(PlanData_MakeBattleHead(), 1);
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_EQ(Messages.Lines[0].Str(), u"BTX [" + PlanData_GetSourcePath(64).Str() +
                                           u":l=2:c=C] で #DIM 600000000 makes the row larger than "
                                           u"1048576 bytes; the member keeps one element");
    EXPECT_NE(
        ReadFile(Inc("QuorPlanDataHead.h")).find("static_assert(sizeof(FQuorPlanDatabattle_lockupSt) == 8,"),
        std::string::npos);
}

TEST_F(PlanBattleHeadTest, CommandletTakesOnlyItsSwitches)
{
    UObject::StaticInitClasses();
    UCommandlet* C = ConstructObject<UOrvoQuorPlanBattleHeadMakeCommandlet>();
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->Main(FString(u"extra")), -1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].StartsWith(FString(u"Usage: VendrakeEd OrvoQuorPlanBattleHeadMake")));
}
} // namespace
