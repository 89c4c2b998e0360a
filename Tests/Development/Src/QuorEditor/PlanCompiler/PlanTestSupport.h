// Helpers of the plan-data compiler tests: sheet texts, the compiler's
// messages and sheet source files.
#pragma once

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace PlanTest
{
// A sheet text: the lines (UTF-8) each ended by LF.
inline std::u16string Btx(std::initializer_list<std::string> Lines)
{
    std::string Utf8;
    for (const std::string& L : Lines)
        (Utf8 += L) += '\n';
    return FString::FromUtf8(Utf8).Str();
}

inline FString U8(const char* Utf8)
{
    return FString::FromUtf8(Utf8);
}

// Resets the compiler's run state around each test and captures its messages.
class FPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlanData_ResetRegistries();
        GPlanDataErrorCount = 0;
    }
    void TearDown() override
    {
        PlanData_ResetRegistries();
        GPlanDataErrorCount = 0;
        PlanData_SetSourceDir(FString());
    }
    // The compiler's messages (error lines of the engine log).
    TLogCapture<FString> Messages{NAME_Error, ELogEcho::Mute};
};

inline void WriteUtf8(const std::filesystem::path& File, const std::u16string& Text)
{
    std::filesystem::create_directories(File.parent_path());
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out << FString(Text).ToUtf8();
    ASSERT_TRUE(Out.good()) << File;
}

// One minimal base file per sheet of the table in Dir, then the given sheets
// (name, text) over them.
inline void WriteSheetSet(const std::filesystem::path& Dir,
                          std::initializer_list<std::pair<const char*, std::u16string>> Sheets = {})
{
    for (int32 I = 0; I < PlanData_GetSheetCount(); ++I)
    {
        const std::string Name = FString(PlanData_GetSheetName(I)).ToUtf8();
        const bool bWork = Name.rfind("t_", 0) == 0;
        WriteUtf8(Dir / (Name + ".btx"),
                  bWork ? Btx({"#WORK", "#TYPE\tULONG", "#MEMBER\treserve", "#DATA", "#END"})
                        : Btx({"#TYPE\tULONG", "#MEMBER\treserve", "#DATA", "#END"}));
    }
    for (const auto& [Name, Text] : Sheets)
        WriteUtf8(Dir / (std::string(Name) + ".btx"), Text);
}
} // namespace PlanTest
