// A scratch directory for file tests, removed afterwards; points the file
// manager's base at it while the test runs.
#pragma once

#include "Platform/Core/FileManager.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class FScratchDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scratch.emplace();
        Root = Scratch->Path;
        OldBase = GFileManager->GetBaseDir();
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        std::filesystem::create_directories(Root / "Binaries");
    }
    void TearDown() override
    {
        GFileManager->SetBaseDir(FString());
        Scratch.reset();
    }

    // Writes a file below the scratch root (path with '/').
    void Write(const std::string& Rel, const std::string& Text) { Scratch->Write(Rel, Text); }
    std::string Read(const std::string& Rel) { return Scratch->Read(Rel); }
    size_t CountFiles()
    {
        size_t N = 0;
        for (auto& E : std::filesystem::recursive_directory_iterator(Root))
            N += E.is_regular_file();
        return N;
    }

    std::optional<FTestScratchDir> Scratch;
    std::filesystem::path Root;
    FString OldBase;
};
