/*
 * Gives the package tool tests an engine state of their own: a directory tree, a base directory
 * inside it, freshly initialised classes and a package file cache built from that tree. SetUp and
 * TearDown switch these global settings over and back, and the helpers write, reload and patch
 * packages in between. Commandlets and helpers thus reach the same files through paths relative to
 * Binaries.
 */
#include "PackageToolsFixture.h"

#include "Development/Src/QuorEditor/PackageTools/DependPackage.h"
#include "Development/Src/QuorEditor/PackageTools/LangReplace.h"
#include "Development/Src/QuorEditor/PackageTools/MoveScript.h"
#include "Development/Src/QuorEditor/PackageTools/PackageMerge.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <fstream>

IMPLEMENT_CLASS(UPkgToolThing)
IMPLEMENT_CLASS(UMovedWidget)

void UPkgToolThing::StaticRegisterProperties(UClass*)
{
    // Registered properties are what a saved package carries, so tests can read Value and Ref back
    // after a reload.
    VDK_PROPERTY(UPkgToolThing, Value, CPF_Edit);
    VDK_PROPERTY(UPkgToolThing, Ref, CPF_Edit);
}

void UMovedWidget::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UMovedWidget, Value, CPF_Edit);
}

// The order matters: the StaticClass calls come before StaticInitClasses so that it covers these
// classes, the old base directory is read before it is replaced, and the cache scan comes last,
// once the paths are set.
void FPackageToolsTest::SetUp()
{
    UObject::StaticExit();
    GConfig->Reset();
    UQvMoveScriptCommandlet::StaticClass();
    UQvMergePackagesCommandlet::StaticClass();
    UQvSplitPackageCommandlet::StaticClass();
    UPellDependPackageCommandlet::StaticClass();
    UQuorLangReplaceCommandlet::StaticClass();
    UPkgToolThing::StaticClass();
    UMovedWidget::StaticClass();
    std::filesystem::create_directories(Dir.Path / "Binaries");
    std::filesystem::create_directories(Cooked());
    std::filesystem::create_directories(Dir.Path / "QuorGame" / "Config");
    SavedBaseDir = GFileManager->GetBaseDir();
    GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    ResetPackageSearchPaths();
    UObject::StaticInitClasses();
    FPackageFileCache::Get().CachePaths();
}

void FPackageToolsTest::TearDown()
{
    UObject::StaticExit();
    GConfig->Reset();
    GFileManager->SetBaseDir(SavedBaseDir);
    ResetPackageSearchPaths();
    FPackageFileCache::Get().CachePaths();
}

FString FPackageToolsTest::CookedPath(const char* Name)
{
    return FString(TEXT("..\\QuorGame\\CookedPC\\")) + FString::FromUtf8(Name) + TEXT(".upk");
}

// Destroys the package after saving, so a later load has to read the file. The file cache is not
// rescanned here; callers do that before looking a package up by name.
void FPackageToolsTest::WriteThings(const char* Package,
                                    std::initializer_list<std::pair<const char*, int32>> Things)
{
    UPackage* Pkg = CreatePackage(FString::FromUtf8(Package));
    for (const auto& [Name, Value] : Things)
    {
        auto* T = ConstructObject<UPkgToolThing>(Pkg, FName(FString::FromUtf8(Name)), RF_Public | RF_Standalone);
        ASSERT_NE(T, nullptr);
        T->Value = Value;
    }
    ASSERT_TRUE(SavePackage(Pkg, CookedPath(Package)));
    UObject::StaticDestroyObject(Pkg);
}

// UObject pointers taken before this call must not be used after it. The rescan also picks up
// files written since the last one.
void FPackageToolsTest::DropAll()
{
    UObject::StaticExit();
    UObject::StaticInitClasses();
    FPackageFileCache::Get().CachePaths();
}

UPackage* FPackageToolsTest::Load(const char* Name)
{
    return LoadPackage(FString::FromUtf8(Name));
}

// A file that cannot be opened reads as an empty string, without an error.
std::string FPackageToolsTest::ReadFile(const std::filesystem::path& P) const
{
    std::ifstream In(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

void FPackageToolsTest::WriteFile(const std::filesystem::path& P, const std::string& Bytes) const
{
    std::filesystem::create_directories(P.parent_path());
    std::ofstream Out(P, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), std::streamsize(Bytes.size()));
}

// Names are matched as UTF-16, two bytes a character, and only the first match is replaced. Equal
// lengths keep every offset stored in the package valid: MoveScriptNew and MoveScriptOld are both
// 13 characters, so 26 bytes replace 26.
void FPackageToolsTest::PatchName(const std::filesystem::path& P, std::u16string_view From,
                                  std::u16string_view To) const
{
    ASSERT_EQ(From.size(), To.size());
    std::string Bytes = ReadFile(P);
    const std::string F(reinterpret_cast<const char*>(From.data()), From.size() * 2);
    const std::string T(reinterpret_cast<const char*>(To.data()), To.size() * 2);
    const size_t At = Bytes.find(F);
    ASSERT_NE(At, std::string::npos) << P;
    Bytes.replace(At, F.size(), T);
    WriteFile(P, Bytes);
}

// Only the three write bits change; passing false adds them for owner, group and others alike,
// whatever was set before.
void FPackageToolsTest::SetReadOnly(const std::filesystem::path& P, bool bReadOnly)
{
    using std::filesystem::perms;
    std::filesystem::permissions(P, perms::owner_write | perms::group_write | perms::others_write,
                                 bReadOnly ? std::filesystem::perm_options::remove
                                           : std::filesystem::perm_options::add);
}
