// A scratch directory for file tests, removed afterwards; points the file
// manager's base at it while the test runs.
#pragma once

#include "Platform/Core/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class FScratchDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root =
            std::filesystem::absolute(std::string("scratch_") + Info->test_suite_name() + "_" + Info->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
        OldBase = GFileManager->GetBaseDir();
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        std::filesystem::create_directories(Root / "Binaries");
    }
    void TearDown() override
    {
        GFileManager->SetBaseDir(FString());
        std::filesystem::remove_all(Root);
    }

    // Writes a file below the scratch root (path with '/').
    void Write(const std::string& Rel, const std::string& Text)
    {
        std::filesystem::create_directories((Root / Rel).parent_path());
        std::ofstream(Root / Rel, std::ios::binary) << Text;
    }
    std::string Read(const std::string& Rel)
    {
        std::ifstream In(Root / Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    size_t CountFiles()
    {
        size_t N = 0;
        for (auto& E : std::filesystem::recursive_directory_iterator(Root))
            N += E.is_regular_file();
        return N;
    }

    std::filesystem::path Root;
    FString OldBase;
};
