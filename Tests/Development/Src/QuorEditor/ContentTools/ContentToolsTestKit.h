// What the content tool tests share: a scratch game tree whose CookedPC holds
// the packages a test writes, the tools' classes registered, packages made
// from the sample source and read back.
#pragma once

#include "Development/Src/QuorEditor/ContentTools/AnimInfo.h"
#include "Development/Src/QuorEditor/ContentTools/CurveScaler.h"
#include "Development/Src/QuorEditor/ContentTools/MakeHash.h"
#include "Development/Src/QuorEditor/ContentTools/MaterialTools.h"
#include "Development/Src/QuorEditor/ContentTools/TextureGroup.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The file manager's base folder, the package search paths, the file cache and the message sink
// are shared by the whole process. SetUp turns them to this test's scratch tree and TearDown turns
// them back, so a derived fixture that overrides either one has to call it.
class FContentToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        RegisterVFXClasses();
        // The StaticClass calls are made for their effect of bringing each commandlet class into
        // being; the results are not used. They come before StaticInitClasses so that it finds the
        // classes.
        UQvAnimInfoCommandlet::StaticClass();
        UQvMakeHashCommandlet::StaticClass();
        UQuorSetTextureGroupCommandlet::StaticClass();
        UQuorSetAlwaysLocaliseCommandlet::StaticClass();
        UZwRatioCurveScalerCommandlet::StaticClass();
        UZwVisvleCheckCommandlet::StaticClass();
        UZwReCompileMaterialCommandlet::StaticClass();
        UZwSerchVFXBurstEmitterDataCommandlet::StaticClass();
        UObject::StaticInitClasses();
        std::filesystem::create_directories(Binaries());
        std::filesystem::create_directories(Cooked());
        // Game paths are relative to Binaries: ..\QuorGame\CookedPC then leads from Game/Binaries
        // to Game/QuorGame/CookedPC, the folder that Cooked() names.
        GFileManager->SetBaseDir(FString::FromUtf8(Binaries().string()));
        ResetPackageSearchPaths();
        // Rebuilt after the paths are reset, so that no package file of an earlier test is still
        // listed.
        FPackageFileCache::Get().CachePaths();
        // The sink holds a pointer to this fixture, which is why TearDown must take it out before
        // the object goes.
        appSetEditorMessageSink([this](const FString& Text) { Messages.push_back(Text.ToUtf8()); });
    }
    void TearDown() override
    {
        appSetEditorMessageSink(nullptr);
        appClearScriptedAnswers();
        DropAll();
        ResetPackageSearchPaths();
        FPackageFileCache::Get().CachePaths();
        GFileManager->SetBaseDir(FString());
    }

    // Lets every package and its objects go.
    static void DropAll() { UObject::CollectGarbage(RF_Native); }

    std::filesystem::path Binaries() const { return Dir.Path / "Game" / "Binaries"; }
    std::filesystem::path Cooked() const { return Dir.Path / "Game" / "QuorGame" / "CookedPC"; }

    static std::string FixtureText(const std::string& Rel)
    {
        // Binary mode keeps the fixture's line ends as they are on disk.
        std::ifstream In(std::filesystem::path(VDK_FIXTURE_DIR) / Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    // Saves the sample source as package Name in CookedPC\<Folder> (a search
    // path from then on) and lets it go from memory; answers its game path.
    FString WriteSamplePackage(const std::string& Name, const std::string& Folder = {})
    {
        return WritePackage(Name, Folder, FixtureText("Editor/ContentSample.t3d"));
    }
    // Builds the package from object text and hands it to SaveAndDrop, so the caller gets a path
    // and no live objects. Failures are recorded with EXPECT, as an ASSERT cannot be used in a
    // function that returns a value.
    FString WritePackage(const std::string& Name, const std::string& Folder, const std::string& Text)
    {
        UPackage* Package = CreatePackage(FString::FromUtf8(Name));
        TArray<UObject*> Made;
        FString Error;
        EXPECT_TRUE(ImportObjectsText(FString::FromUtf8(Text), Package, Made, Error)) << Error.ToUtf8();
        // The text form holds no pixels: each texture gets one.
        for (UObject* Obj : Made)
        {
            if (UTexture2D* Texture = Cast<UTexture2D>(Obj))
            {
                // One pixel of four bytes is enough to give the texture data to save.
                EXPECT_TRUE(Texture->Init(1, 1, TArray<uint8>{128, 128, 255, 255}, false));
            }
        }
        return SaveAndDrop(Package, Folder);
    }
    // The caller's Package pointer must not be used after this returns, because the objects are
    // collected here. The answer is the game path: CA_ONE with an empty Folder gives
    // ..\QuorGame\CookedPC\CA_ONE.upk.
    FString SaveAndDrop(UPackage* Package, const std::string& Folder)
    {
        // This local path hides the scratch folder member of the same name for the rest of the
        // method.
        FString Dir = TEXT("..\\QuorGame\\CookedPC");
        if (!Folder.empty())
            Dir += TEXT("\\") + FString::FromUtf8(Folder);
        std::filesystem::create_directories(GFileManager->ToNativePath(Dir));
        const FString Path = Dir + TEXT("\\") + Package->GetName() + TEXT(".upk");
        FString Error;
        EXPECT_TRUE(SavePackage(Package, Path, SAVE_None, &Error)) << Error.ToUtf8();
        if (!Folder.empty())
        {
            // Looks for the folder first, so that saving several packages into it adds the search
            // path once.
            bool bKnown = false;
            for (const FString& P : GetPackageSearchPaths())
                bKnown = bKnown || P.Equals(Dir);
            if (!bKnown)
                AddPackageSearchPath(Dir);
        }
        // The path was built from the package's name above, before the package is let go here.
        DropAll();
        // The new file, and a folder just added, can be found by name only once the cache has been
        // rebuilt.
        FPackageFileCache::Get().CachePaths();
        return Path;
    }

    // Reads a package written before (nothing of it left in memory first).
    UPackage* Reload(const FString& NameOrPath)
    {
        DropAll();
        FString Error;
        // A failed load is recorded and null is returned, so the test goes on; a caller that uses
        // the result has to check it.
        UPackage* Package = LoadPackage(NameOrPath, &Error);
        EXPECT_NE(Package, nullptr) << Error.ToUtf8();
        return Package;
    }
    // Like Reload, this records a missing object and still returns null.
    template <class T> T* Find(UPackage* Package, const TCHAR* Path)
    {
        T* Obj = FindObject<T>(Package, Path);
        EXPECT_NE(Obj, nullptr) << FString(Path).ToUtf8();
        return Obj;
    }

    static std::string Bytes(const std::filesystem::path& P)
    {
        // A file that cannot be opened reads as an empty text, so a missing output shows up as a
        // failed comparison.
        std::ifstream In(P, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    static void MakeReadOnly(const std::filesystem::path& P)
    {
        // Only the write permissions are taken away; the read permissions stay as they were.
        std::filesystem::permissions(P,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }
    std::filesystem::path Native(const FString& GamePath) const
    {
        return std::filesystem::path(GFileManager->ToNativePath(GamePath));
    }

    FTestScratchDir Dir;
    // The test framework makes a new fixture object for each test, so this list starts empty every
    // time, in the order the messages arrive.
    std::vector<std::string> Messages;
};
