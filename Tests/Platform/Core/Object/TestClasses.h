// Small classes and structs that the object model tests build on.
#pragma once

#include <utility>

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <optional>
#include <string>

struct FTestInner
{
    DECLARE_STRUCT(FTestInner)
    int32 Id = 0;
    TArray<uint8> Bytes;
    UObject* Ref = nullptr;
    static void StaticRegisterProperties(UScriptStruct*);
};

struct FTestItem
{
    DECLARE_STRUCT(FTestItem)
    int32 Id = 0;
    FString Label;
    FName Tag;
    float Weight = 0.f;
    FTestInner Inner;
    TArray<int32> Values;
    void* NativeOnly = nullptr; // not a property
    static void StaticRegisterProperties(UScriptStruct*);
};

enum ETestKind : uint8
{
    TK_None,
    TK_First,
    TK_Second,
};

// Three levels: UTestBase <- UTestMiddle <- UTestLeaf.
class UTestBase : public UObject
{
    DECLARE_CLASS(UTestBase, UObject, CLASS_None, VdkTest)
public:
    static void StaticRegisterProperties(UClass*);
    int32 BaseValue = 0;
};

class UTestMiddle : public UTestBase
{
    DECLARE_CLASS(UTestMiddle, UTestBase, CLASS_None, VdkTest)
public:
    static void StaticRegisterProperties(UClass*);
    int32 MiddleValue = 0;
};

class UTestLeaf : public UTestMiddle
{
    DECLARE_CLASS(UTestLeaf, UTestMiddle, CLASS_None, VdkTest)
    // No properties of its own: must not register its super's twice.
};

// Every property kind, native data after the tagged properties, and a count
// of destroy steps.
class UTestAsset : public UObject
{
    DECLARE_CLASS(UTestAsset, UObject, CLASS_None, VdkTest)
public:
    UTestAsset() : bFlagA(0), bFlagB(0) {}
    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override;
    void BeginDestroy() override;
    void FinishDestroy() override;

    uint8 ByteValue = 0;
    ETestKind Kind = TK_None;
    int32 IntValue = 0;
    uint32 UIntValue = 0;
    UBOOL bFlagA : 1;
    UBOOL bFlagB : 1;
    bool bPlain = false;
    float FloatValue = 0.f;
    FName NameValue;
    FString StrValue;
    UObject* ObjRef = nullptr;
    UTestAsset* OtherAsset = nullptr;
    int32 Fixed[3] = {0, 0, 0};
    FTestItem Item;
    TArray<FTestItem> Items;
    TArray<TArray<uint8>> Blobs;
    TArray<FString> Strings;
    TArray<UObject*> Refs;
    int32 TransientValue = 0; // CPF_Transient
    int32 NativeValue = 0;    // CPF_Native
    TArray<int32> NativeData; // stored by Serialize after the properties
    // The archive's package and licensee versions when it was last loaded.
    std::pair<int32, int32> LoadedVersions{-1, -1};

    static int32 BeginDestroyCount;
    static int32 FinishDestroyCount;
};

// Lives only inside a UTestAsset.
class UTestPart : public UObject
{
    DECLARE_CLASS(UTestPart, UObject, CLASS_None, VdkTest)
    DECLARE_WITHIN(UTestAsset)
public:
    static void StaticRegisterProperties(UClass*);
    int32 PartValue = 0;
};

// Keeps an object through a native pointer only.
class UTestHolder : public UObject
{
    DECLARE_CLASS(UTestHolder, UObject, CLASS_None, VdkTest)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    UObject* NativeRef = nullptr;
};

class UTestAbstract : public UObject
{
    DECLARE_CLASS(UTestAbstract, UObject, CLASS_Abstract, VdkTest)
};

// Used by the unique-name test alone, so its counter starts at 0.
class UTestNamed : public UObject
{
    DECLARE_CLASS(UTestNamed, UObject, CLASS_None, VdkTest)
};

// Two classes of one name in two packages.
class UTestDupe : public UObject
{
    DECLARE_CLASS(UTestDupe, UObject, CLASS_None, VdkTest)
};
class ATestDupe : public UObject
{
    DECLARE_CLASS(ATestDupe, UObject, CLASS_None, VdkOther)
};

// Settings in [VdkTest.TestConfig] of QuorVdkTest.ini.
class UTestConfig : public UObject
{
    DECLARE_CLASS(UTestConfig, UObject, CLASS_Config, VdkTest)
public:
    static const TCHAR* StaticConfigName() { return TEXT("VdkTest"); }
    UTestConfig() : bSwitch(0) {}
    static void StaticRegisterProperties(UClass*);
    int32 Level = 0;
    FString Title;
    UBOOL bSwitch : 1;
    int32 NotConfig = 0;
    TArray<FString> Tags;
};
class UTestConfigChild : public UTestConfig
{
    DECLARE_CLASS(UTestConfigChild, UTestConfig, CLASS_Config, VdkTest)
};

// A scratch game tree per test: {Binaries,QuorGame/CookedPC,QuorGame/Config};
// the file manager starts in Binaries. Every object is freed before and after.
class FObjectTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::optional<FTestScratchDir> Scratch;
    std::filesystem::path Root;
    FString SavedBaseDir;
};

// Objects alive whose outermost package has this name.
int32 CountObjectsInPackage(const FString& PackageName);
