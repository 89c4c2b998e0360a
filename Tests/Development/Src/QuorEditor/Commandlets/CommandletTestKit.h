// A scratch game tree for the game's commandlets: the editor classes
// registered, the editor's message boxes collected, packages written into
// the tree and dropped from memory again.
#pragma once

#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class FCommandletTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* Sub : {"Binaries", "QuorGame/CookedPC"})
            std::filesystem::create_directories(Dir.Path / Sub);
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        ResetPackageSearchPaths();
        QuorEditor_RegisterClasses();
        UObject::StaticInitClasses();
        appSetEditorMessageSink([this](const FString& Text) { Boxes.push_back(Text.ToUtf8()); });
        FPackageFileCache::Get().CachePaths();
    }
    void TearDown() override
    {
        appSetEditorMessageSink(nullptr);
        UObject::StaticExit();
        ResetPackageSearchPaths();
        GFileManager->SetBaseDir(FString());
        FPackageFileCache::Get().CachePaths();
    }

    // A folder of the tree (path with '/').
    std::filesystem::path Native(const std::string& Rel) const { return Dir.Path / Rel; }
    // The game path of a file of the tree, from Binaries.
    static FString GamePath(const std::string& Rel)
    {
        std::string Path = "..\\" + Rel;
        for (char& C : Path)
            if (C == '/')
                C = '\\';
        return FString::FromUtf8(Path);
    }
    // Makes a folder of the tree a package search path.
    void AddSearchPath(const std::string& Rel)
    {
        std::filesystem::create_directories(Native(Rel));
        AddPackageSearchPath(GamePath(Rel));
    }
    // Saves Package to the tree's file Rel and frees it from memory.
    static void SaveAndDrop(UPackage* Package, const std::string& Rel)
    {
        FString Error;
        ASSERT_TRUE(SavePackage(Package, GamePath(Rel), SAVE_None, &Error)) << Error.ToUtf8();
        UObject::StaticDestroyObject(Package);
    }
    static void Drop(const TCHAR* PackageName)
    {
        if (UPackage* Package = FindObject<UPackage>(nullptr, PackageName))
            UObject::StaticDestroyObject(Package);
    }
    static int32 Run(const std::string& CommandLine) { return RunCommandlet(FString::FromUtf8(CommandLine)); }

    FTestScratchDir Dir;
    std::vector<std::string> Boxes;
};
