// A scratch game tree for the package commandlets, small asset classes and
// helpers that write, drop and patch packages.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <string>

// An asset with a value and a reference.
class UPkgToolThing : public UObject
{
    DECLARE_CLASS(UPkgToolThing, UObject, CLASS_None, PkgToolsTest)
public:
    static void StaticRegisterProperties(UClass*);
    int32 Value = 0;
    UObject* Ref = nullptr;
};

// A script class that moved into "MoveScriptNew" (its files still say
// "MoveScriptOld" once patched).
class UMovedWidget : public UObject
{
    DECLARE_CLASS(UMovedWidget, UObject, CLASS_None, MoveScriptNew)
public:
    static void StaticRegisterProperties(UClass*);
    int32 Value = 0;
};

// The game tree {Binaries, QuorGame/CookedPC, QuorGame/Config}; the file
// manager starts in Binaries, commandlet classes registered. Every object is
// freed before and after, and the package file cache is scanned afresh.
class FPackageToolsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Cooked() const { return Dir.Path / "QuorGame" / "CookedPC"; }
    // "..\QuorGame\CookedPC\<Name>.upk"
    static FString CookedPath(const char* Name);

    // Saves a package of UPkgToolThing objects (name, value) and drops it.
    void WriteThings(const char* Package, std::initializer_list<std::pair<const char*, int32>> Things);
    // Drops every object, as a new run starts.
    static void DropAll();
    // Loads a package from the game tree (null when it does not load).
    static UPackage* Load(const char* Name);

    std::string ReadFile(const std::filesystem::path& P) const;
    void WriteFile(const std::filesystem::path& P, const std::string& Bytes) const;
    // Replaces a name of a package file's name table by one of the same length.
    void PatchName(const std::filesystem::path& P, std::u16string_view From, std::u16string_view To) const;
    static void SetReadOnly(const std::filesystem::path& P, bool bReadOnly);

    FTestScratchDir Dir;
    FString SavedBaseDir;
};
