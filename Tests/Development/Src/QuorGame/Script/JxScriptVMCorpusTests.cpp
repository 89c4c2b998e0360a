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
