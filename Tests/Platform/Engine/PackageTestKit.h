// Writes small packages into the scratch game tree's CookedPC folder and
// drops them from memory again, so that tests load them as the game does.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

struct FPackageTestKit
{
    struct FExport
    {
        UClass* Class;
        const TCHAR* Name;
    };

    // Root is the scratch tree (its Binaries folder is the base directory).
    explicit FPackageTestKit(const std::filesystem::path& Root)
    {
        std::filesystem::create_directories(Root / "QuorGame" / "CookedPC");
        ResetPackageSearchPaths();
    }

    // Saves a package holding the given objects and frees it from memory.
    static void Write(const TCHAR* PackageName, std::initializer_list<FExport> Exports)
    {
        UPackage* Package = CreatePackage(PackageName);
        for (const FExport& E : Exports)
            ASSERT_NE(StaticConstructObject(E.Class, Package, FName(E.Name), RF_Public | RF_Standalone),
                      nullptr);
        SaveAndDrop(Package);
    }

    // Saves a package built by the test and frees it from memory.
    static void SaveAndDrop(UPackage* Package)
    {
        FString Error;
        ASSERT_TRUE(SavePackage(Package, TEXT("..\\QuorGame\\CookedPC\\") + Package->GetName() + TEXT(".upk"),
                                SAVE_None, &Error))
            << Error.ToUtf8();
        UObject::StaticDestroyObject(Package);
    }
};
