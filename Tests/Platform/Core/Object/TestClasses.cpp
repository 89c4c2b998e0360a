/*
 * Supplies the reflected test classes and the fixture that gives each test a fresh object system
 * in a scratch directory. The registration functions tell the property system which members exist
 * and with which flags; members left out of them are handled by the overrides, such as NativeData
 * in UTestAsset::Serialize. SetUp and TearDown mirror each other around global state: objects,
 * config, base directory and package search paths.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"

IMPLEMENT_STRUCT(FTestInner)
IMPLEMENT_STRUCT(FTestItem)
IMPLEMENT_CLASS(UTestBase)
IMPLEMENT_CLASS(UTestMiddle)
IMPLEMENT_CLASS(UTestLeaf)
IMPLEMENT_CLASS(UTestAsset)
IMPLEMENT_CLASS(UTestPart)
IMPLEMENT_CLASS(UTestHolder)
IMPLEMENT_CLASS(UTestAbstract)
IMPLEMENT_CLASS(UTestNamed)
IMPLEMENT_CLASS(UTestDupe)
IMPLEMENT_CLASS(ATestDupe)
IMPLEMENT_CLASS(UTestConfig)
IMPLEMENT_CLASS(UTestConfigChild)

int32 UTestAsset::BeginDestroyCount = 0;
// Both counts are shared by all instances and keep growing until SetUp sets them back to zero.
int32 UTestAsset::FinishDestroyCount = 0;

void FTestInner::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FTestInner, Id, CPF_None);
    VDK_PROPERTY(FTestInner, Bytes, CPF_None);
    VDK_PROPERTY(FTestInner, Ref, CPF_None);
}

void FTestItem::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FTestItem, Id, CPF_None);
    VDK_PROPERTY(FTestItem, Label, CPF_None);
    VDK_PROPERTY(FTestItem, Tag, CPF_None);
    VDK_PROPERTY(FTestItem, Weight, CPF_None);
    VDK_PROPERTY(FTestItem, Inner, CPF_None);
    VDK_PROPERTY(FTestItem, Values, CPF_None);
}

void UTestBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTestBase, BaseValue, CPF_Edit);
}

void UTestMiddle::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTestMiddle, MiddleValue, CPF_Edit);
}

void UTestAsset::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTestAsset, ByteValue, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Kind, CPF_Edit);
    VDK_PROPERTY(UTestAsset, IntValue, CPF_Edit);
    VDK_PROPERTY(UTestAsset, UIntValue, CPF_Edit);
    // C++ cannot form a pointer or reference to a bit-field, so these flags need their own macro,
    // while the ordinary bPlain goes through VDK_PROPERTY.
    VDK_BITFIELD(UTestAsset, bFlagA, CPF_Edit);
    VDK_BITFIELD(UTestAsset, bFlagB, CPF_Edit);
    VDK_PROPERTY(UTestAsset, bPlain, CPF_Edit);
    VDK_PROPERTY(UTestAsset, FloatValue, CPF_Edit);
    VDK_PROPERTY(UTestAsset, NameValue, CPF_Edit);
    VDK_PROPERTY(UTestAsset, StrValue, CPF_Edit);
    VDK_PROPERTY(UTestAsset, ObjRef, CPF_Edit);
    VDK_PROPERTY(UTestAsset, OtherAsset, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Fixed, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Item, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Items, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Blobs, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Strings, CPF_Edit);
    VDK_PROPERTY(UTestAsset, Refs, CPF_Edit);
    VDK_PROPERTY(UTestAsset, TransientValue, CPF_Transient);
    VDK_PROPERTY(UTestAsset, NativeValue, CPF_Native);
}

// NativeData is not a registered property, so it is written by hand after everything the base
// class serializes. Loading and saving share this one order. LoadedVersions changes on load only,
// so saving or memory counting leaves it as it was.
void UTestAsset::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << NativeData;
    if (Ar.IsLoading())
        LoadedVersions = {Ar.Ver(), Ar.LicenseeVer()};
}

void UTestAsset::BeginDestroy()
{
    ++BeginDestroyCount;
    Super::BeginDestroy();
}

// Counted separately from BeginDestroy, so a test can tell an object whose destruction has begun
// from one that has finished. NativeData is released here, before the base class completes its
// part.
void UTestAsset::FinishDestroy()
{
    ++FinishDestroyCount;
    NativeData.clear();
    Super::FinishDestroy();
}

void UTestPart::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTestPart, PartValue, CPF_Edit);
}

// Reports a reference held in a plain member so that the caller learns of it. A null NativeRef
// adds no entry.
void UTestHolder::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (NativeRef)
        Out.push_back(NativeRef);
}

void UTestConfig::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTestConfig, Level, CPF_Config);
    VDK_PROPERTY(UTestConfig, Title, CPF_Config);
    VDK_BITFIELD(UTestConfig, bSwitch, CPF_Config);
    // Registered without CPF_Config, unlike its neighbours, which gives tests a member to contrast
    // with the config ones.
    VDK_PROPERTY(UTestConfig, NotConfig, CPF_None);
    VDK_PROPERTY(UTestConfig, Tags, CPF_Config);
}

void FObjectTest::SetUp()
{
    // Objects and config left from earlier go first, before any path changes.
    UObject::StaticExit();
    GConfig->Reset();
    Scratch.emplace();
    Root = Scratch->Path;
    std::filesystem::create_directories(Root / "Binaries");
    std::filesystem::create_directories(Root / "QuorGame" / "CookedPC");
    std::filesystem::create_directories(Root / "QuorGame" / "Config");
    SavedBaseDir = GFileManager->GetBaseDir();
    // With Binaries as the base, a relative path such as ../QuorGame/Config leads into the scratch
    // tree. The base directory is set before the search paths are reset and the classes are
    // initialized.
    GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
    ResetPackageSearchPaths();
    UObject::StaticInitClasses();
    // Zeroed last, because the StaticExit above may itself destroy assets and raise the counts.
    UTestAsset::BeginDestroyCount = 0;
    UTestAsset::FinishDestroyCount = 0;
}

void FObjectTest::TearDown()
{
    // Objects are shut down while the scratch directory still exists. The directory is released at
    // the very end, once the base directory no longer points into it.
    UObject::StaticExit();
    GConfig->Reset();
    GFileManager->SetBaseDir(SavedBaseDir);
    ResetPackageSearchPaths();
    Scratch.reset();
}

int32 CountObjectsInPackage(const FString& PackageName)
{
    int32 Count = 0;
    // Matching on the outermost object counts nested objects at any depth, not just direct
    // children. The result is 0 when no package has that name.
    for (TObjectIterator<UObject> It(true); It; ++It)
        if (It->GetOutermost()->GetName().Equals(PackageName))
            ++Count;
    return Count;
}
