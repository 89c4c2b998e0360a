// Random programs run on the machine give exactly the results, reports and
// state recorded in the golden table. VDK_SCRIPT_CORPUS_WRITE=<file> writes
// the table from the machine as it is instead of checking it.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/Environment.h"

#include "JxScriptCorpus.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
struct FGolden
{
    uint64 Seed;
    bool bSoup;
    uint64 Hash;
};

const std::vector<FGolden> GGolden = {
#include "JxScriptVMCorpusGolden.inc"
};

constexpr uint64 ProgramsPerKind = 1500;

JxCorpus::FProgram Make(uint64 Seed, bool bSoup)
{
    JxCorpus::FGenerator Generator(Seed * 2 + (bSoup ? 1 : 0));
    return bSoup ? Generator.Soup() : Generator.Structured();
}

TEST(JxScriptVMCorpus, RandomProgramsRunAsRecorded)
{
    PlanData_SetSheetSet(nullptr);
    auto Vm = std::make_unique<FJxScriptVM>();
    if (const char* Path = appGetEnvNonEmpty("VDK_SCRIPT_CORPUS_WRITE"))
    {
        FILE* Out = std::fopen(Path, "w");
        ASSERT_NE(Out, nullptr) << Path;
        for (bool bSoup : {false, true})
            for (uint64 Seed = 1; Seed <= ProgramsPerKind; ++Seed)
                std::fprintf(Out, "{%" PRIu64 ", %s, 0x%016" PRIx64 "ull},\n", Seed, bSoup ? "true" : "false",
                             JxCorpus::RunProgram(*Vm, Make(Seed, bSoup)).Hash);
        std::fclose(Out);
        GTEST_SKIP() << "wrote " << Path;
    }
    ASSERT_EQ(GGolden.size(), size_t(2 * ProgramsPerKind));
    int32 Failures = 0;
    for (const FGolden& G : GGolden)
    {
        const JxCorpus::FProgram Program = Make(G.Seed, G.bSoup);
        const JxCorpus::FRunRecord Run = JxCorpus::RunProgram(*Vm, Program);
        if (Run.Hash != G.Hash && ++Failures <= 5)
            ADD_FAILURE() << (G.bSoup ? "soup" : "structured") << " program " << G.Seed << " ("
                          << Program.Code.size() << " instructions) runs differently; results "
                          << ::testing::PrintToString(Run.Results) << ", texts: " << Run.Texts;
    }
    EXPECT_EQ(Failures, 0);
}

// The pre-decoded run and the reference run agree on every program of the
// corpus, and on recursion that fills the stack in the middle of a fused
// sequence.
TEST(JxScriptVMCorpus, DecodedRunMatchesTheReferenceRun)
{
    PlanData_SetSheetSet(nullptr);
    auto Fast = std::make_unique<FJxScriptVM>();
    auto Reference = std::make_unique<FJxScriptVM>();
    Reference->SetFastRun(false);
    std::vector<JxCorpus::FProgram> Programs;
    for (bool bSoup : {false, true})
        for (uint64 Seed = ProgramsPerKind + 1; Seed <= ProgramsPerKind + 300; ++Seed)
            Programs.push_back(Make(Seed, bSoup));
    // down(n) { v = n; return down(v + 1 & 7) }: the overflow comes at each
    // instruction of the body in turn as the frame grows by one cell.
    for (int32 Pad = 0; Pad < 6; ++Pad)
    {
        JxCorpus::FProgram P;
        P.Functions.push_back(JxFunctionRecord{0, FString(TEXT("down"))});
        P.Code.push_back(JxInstruction{JXOP_Enter, 0, 1, JxCorpus::Halves(1, 1)});
        P.Code.push_back(JxInstruction{JXOP_LoadArg, 0, 2, JxCorpus::Halves(0, 1)});
        for (int32 K = 0; K < Pad; ++K)
            P.Code.push_back(JxInstruction{JXOP_PushConst, 0, 3, K});
        P.Code.push_back(JxInstruction{JXOP_PushVar, 1, 4, 0});
        P.Code.push_back(JxInstruction{JXOP_PushConst, 1, 5, 1});
        P.Code.push_back(JxInstruction{JXOP_Add, 1, 6, 0});
        P.Code.push_back(JxInstruction{JXOP_PushConst, 1, 7, 7});
        P.Code.push_back(JxInstruction{JXOP_BitAnd, 1, 8, 0});
        P.Code.push_back(JxInstruction{JXOP_Call, 1, 9, 0});
        P.Code.push_back(JxInstruction{JXOP_Return, 1, 10, int32(1u | (1u << 16) | (1u << 24))});
        P.Calls.push_back({0, {3}});
        Programs.push_back(std::move(P));
    }
    for (const JxCorpus::FProgram& Program : Programs)
    {
        const JxCorpus::FRunRecord A = JxCorpus::RunProgram(*Fast, Program);
        const JxCorpus::FRunRecord B = JxCorpus::RunProgram(*Reference, Program);
        ASSERT_EQ(A.Hash, B.Hash) << "results " << ::testing::PrintToString(A.Results) << " against "
                                  << ::testing::PrintToString(B.Results) << "\ntexts: " << A.Texts
                                  << "\nagainst: " << B.Texts;
    }
}

// Under an instruction budget the two runs still agree on every program,
// budgets that stop them included.
TEST(JxScriptVMCorpus, DecodedRunMatchesTheReferenceRunUnderABudget)
{
    PlanData_SetSheetSet(nullptr);
    auto Fast = std::make_unique<FJxScriptVM>();
    auto Reference = std::make_unique<FJxScriptVM>();
    Reference->SetFastRun(false);
    int32 Stopped = 0;
    for (bool bSoup : {false, true})
        for (uint64 Seed = 1; Seed <= 80; ++Seed)
        {
            const JxCorpus::FProgram Program = Make(Seed, bSoup);
            for (int64 Budget : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 377})
            {
                Fast->SetInstructionBudget(Budget);
                Reference->SetInstructionBudget(Budget);
                const JxCorpus::FRunRecord A = JxCorpus::RunProgram(*Fast, Program);
                const JxCorpus::FRunRecord B = JxCorpus::RunProgram(*Reference, Program);
                ASSERT_EQ(A.Hash, B.Hash)
                    << (bSoup ? "soup" : "structured") << " program " << Seed << ", budget " << Budget
                    << "\ntexts: " << A.Texts << "\nagainst: " << B.Texts;
                Stopped += A.Texts.find("used its budget") != std::string::npos;
            }
        }
    EXPECT_GT(Stopped, 300);
}

// The corpus reaches the paths it is meant to: finished runs, halted ones and reports.
TEST(JxScriptVMCorpus, CorpusCoversFinishedAndStoppedRuns)
{
    PlanData_SetSheetSet(nullptr);
    auto Vm = std::make_unique<FJxScriptVM>();
    int32 Finished = 0;
    int32 Checks = 0;
    for (bool bSoup : {false, true})
        for (uint64 Seed = 1; Seed <= 300; ++Seed)
        {
            const JxCorpus::FRunRecord Run = JxCorpus::RunProgram(*Vm, Make(Seed, bSoup));
            Finished += Run.Results.back() != -1;
            Checks += Run.Texts.find("SCRIPT CHECK") != std::string::npos;
        }
    EXPECT_GT(Finished, 120);
    EXPECT_GT(Checks, 60);
}
} // namespace
