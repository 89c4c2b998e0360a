// The import factories of battle scripts, message resources and binary
// resources: what they make, where, and what a re-import or a damaged file
// leaves behind.
#include "Development/Src/QuorEditor/Browser/QuorBattleScriptFactory.h"
#include "Development/Src/QuorEditor/Browser/QuorResourceFactories.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Development/Src/VFXEditor/BattleScriptImageTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

class QuorFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { UObject::StaticInitClasses(); }
    // The parameterised tests run once per resource kind under the same package names, such as
    // RES_T1, so what a test made is destroyed here; otherwise the next case would start with the
    // previous assets inside.
    void TearDown() override
    {
        for (UPackage* P : Made)
            UObject::StaticDestroyObject(P);
    }

    UPackage* Package(const char16_t* Name)
    {
        UPackage* P = CreatePackage(FString(Name));
        Made.push_back(P);
        return P;
    }

    // The objects directly inside Outer.
    static std::vector<UObject*> Inside(UObject* Outer)
    {
        // Walks the live objects and compares the direct outer, so objects nested deeper are not
        // counted, while one left over by a failed import is.
        std::vector<UObject*> Out;
        for (TObjectIterator<UObject> It; *It; ++It)
            if ((*It)->GetOuter() == Outer)
                Out.push_back(*It);
        return Out;
    }

    static UObject* Import(UFactory* Factory, UObject* Parent, const TCHAR* Name,
                           const std::vector<uint8>& Bytes, EObjectFlags Flags = RF_Standalone)
    {
        // An empty vector gives equal begin and end pointers, which may both be null.
        return Factory->CreateFromBinary(Factory->SupportedClass, Parent, FName(Name), Flags, nullptr,
                                         TEXT(""), Bytes.data(), Bytes.data() + Bytes.size());
    }

    std::vector<UPackage*> Made;
};

std::vector<uint8> ScriptImage(std::u16string Function)
{
    FBattleScriptImageContent S = SampleBattleScriptContent();
    // Replaces the sample's functions with a single one, so tests can tell images apart by its
    // name.
    S.Functions = {{5, std::move(Function)}};
    return BuildBattleScriptImage(S);
}
} // namespace

TEST_F(QuorFactoryTest, FactoriesDescribeTheirFiles)
{
    struct FCase
    {
        UFactory* Factory;
        UClass* Supported;
        const char* Format;
        const char* Description;
    };
    const FCase Cases[] = {
        {ConstructObject<UQuorBattleScriptFactory>(), UQuorBattleScript::StaticClass(), "jxx;BattleScript",
         "Battle Plan Script"},
        {ConstructObject<UQuorMessageFactory>(), UQuorMessageResource::StaticClass(), "msg;message file",
         "message data"},
        {ConstructObject<UQuorBinaryFactory>(), UQuorBinaryResource::StaticClass(), "bin;binary file",
         "binary data"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Format);
        ASSERT_NE(C.Factory, nullptr);
        EXPECT_EQ(C.Factory->SupportedClass, C.Supported);
        ASSERT_EQ(C.Factory->Formats.size(), 1u);
        EXPECT_EQ(Utf8(C.Factory->Formats[0]), C.Format);
        EXPECT_EQ(Utf8(C.Factory->Description), C.Description);
        // Bytes, handed over as they are.
        EXPECT_TRUE(C.Factory->bEditorImport);
        EXPECT_FALSE(C.Factory->bText);
        EXPECT_FALSE(C.Factory->bCreateNew);
    }
}

// ---- Battle script ----

TEST_F(QuorFactoryTest, AnyFileNameFillsThePackagesOneScript)
{
    UPackage* P = Package(u"PLAN_BTL_SC_T1");
    UFactory* Factory = ConstructObject<UQuorBattleScriptFactory>();
    // The file name is passed but not used for the object: the package gets one script under a
    // fixed name.
    UObject* First = Import(Factory, P, TEXT("battle_main"), ScriptImage(u"first"));
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Utf8(First->GetName()), "QUOR_PLAN_SCRIPT");
    EXPECT_EQ(First->GetOuter(), P);

    // A second file of another name refills the same object in place.
    UObject* Second = Import(Factory, P, TEXT("other"), ScriptImage(u"second"));
    EXPECT_EQ(Second, First);
    EXPECT_EQ(Inside(P).size(), 1u);
    const UQuorBattleScript* Script = static_cast<UQuorBattleScript*>(Second);
    // One function, not two: the refill replaces the program instead of adding to it.
    ASSERT_EQ(Script->FunctionCount, 1);
    EXPECT_EQ(Utf8(Script->Functions[0].Name), "second");
}

TEST_F(QuorFactoryTest, ADamagedScriptIsRefusedAndLosesNothing)
{
    std::vector<uint8> Damaged = ScriptImage(u"bad");
    Damaged.resize(Damaged.size() - 1); // cuts the name's terminator
    UFactory* Factory = ConstructObject<UQuorBattleScriptFactory>();

    // Into an empty package: nothing made.
    UPackage* Empty = Package(u"PLAN_BTL_SC_T2");
    {
        // The inner block ends this capture before the second one starts below, so each check sees
        // the errors of its own import.
        FLogCapture Errors(NAME_Error, ELogEcho::Mute);
        EXPECT_EQ(Import(Factory, Empty, TEXT("x"), Damaged), nullptr);
        EXPECT_TRUE(Errors.Contains("function 0 name")) << Errors.All();
    }
    // An object created before the image was checked and then left behind would show up here.
    EXPECT_TRUE(Inside(Empty).empty());

    // Over an imported script: it keeps its program.
    UPackage* P = Package(u"PLAN_BTL_SC_T3");
    UObject* Script = Import(Factory, P, TEXT("x"), ScriptImage(u"kept"));
    ASSERT_NE(Script, nullptr);
    {
        FLogCapture Errors(NAME_Error, ELogEcho::Mute);
        EXPECT_EQ(Import(Factory, P, TEXT("x"), Damaged), nullptr);
        EXPECT_TRUE(Errors.Contains("QUOR_PLAN_SCRIPT")) << Errors.All();
    }
    // Holds if the new image is checked before the old program is given up. Calling at(0) throws
    // on an emptied list, where plain indexing would be undefined.
    EXPECT_EQ(Utf8(static_cast<UQuorBattleScript*>(Script)->Functions.at(0).Name), "kept");
}

TEST_F(QuorFactoryTest, ScriptFilesImportThroughTheEngineImport)
{
    FTestScratchDir Dir;
    const std::vector<uint8> Image = ScriptImage(u"fromfile");
    // The size is passed along because image bytes may include zeros, which would end a C string
    // early.
    Dir.Write("SCRIPT_A.jxx", std::string_view(reinterpret_cast<const char*>(Image.data()), Image.size()));
    UPackage* P = Package(u"PLAN_BTL_SC_T4");
    // This local hides the fixture's list of the same name. The package is already recorded there
    // by Package, so TearDown still destroys it.
    UObject* Made =
        UFactory::StaticImportObject(UQuorBattleScript::StaticClass(), P, FName(TEXT("SCRIPT_A")),
                                     RF_Standalone, FString::FromUtf8((Dir.Path / "SCRIPT_A.jxx").string()),
                                     nullptr, ConstructObject<UQuorBattleScriptFactory>());
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Utf8(Made->GetName()), "QUOR_PLAN_SCRIPT");
    EXPECT_EQ(Utf8(static_cast<UQuorBattleScript*>(Made)->Functions.at(0).Name), "fromfile");
}

// ---- Message and binary resources ----

struct FResourceCase
{
    const char* What;
    // A function rather than a ready factory: the case values are built when gtest registers the
    // tests, before SetUp has initialised the classes.
    UFactory* (*MakeFactory)();
    const TArray<uint8>& (*Bytes)(UObject*);
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FResourceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FResourceCase& C, std::ostream* Os)
{
    *Os << C.What;
}

class QuorResourceFactoryTest : public QuorFactoryTest, public ::testing::WithParamInterface<FResourceCase>
{
};

TEST_P(QuorResourceFactoryTest, StoresTheFilesBytesExactly)
{
    const FResourceCase& C = GetParam();
    UPackage* P = Package(u"RES_T1");
    UFactory* Factory = C.MakeFactory();
    // Zeros, high bytes and a last byte without any terminator after it.
    const std::vector<uint8> Bytes = {0x00, 0xFF, 0x0B, 0xE0, 0x80, 0x00, 0x41};
    UObject* Asset = Import(Factory, P, TEXT("SYSTEM_MSG"), Bytes, RF_Standalone);
    ASSERT_NE(Asset, nullptr);
    EXPECT_EQ(Utf8(Asset->GetName()), "SYSTEM_MSG");
    EXPECT_EQ(Asset->GetOuter(), P);
    // Import was given RF_Standalone alone, so RF_Public is the factory's own addition.
    EXPECT_TRUE(Asset->HasAnyFlags(RF_Public));
    EXPECT_TRUE(Asset->HasAnyFlags(RF_Standalone));
    // Seven bytes in, seven out: a reader that stopped at the first zero would keep none, and one
    // that added a terminator would give eight.
    EXPECT_EQ(C.Bytes(Asset), Bytes);
}

TEST_P(QuorResourceFactoryTest, AnEmptyFileMakesAnEmptyAsset)
{
    const FResourceCase& C = GetParam();
    // An empty range is valid input and gives an asset without bytes, not a refusal.
    UObject* Asset = Import(C.MakeFactory(), Package(u"RES_T2"), TEXT("EMPTY"), {});
    ASSERT_NE(Asset, nullptr);
    EXPECT_TRUE(C.Bytes(Asset).empty());
}

TEST_P(QuorResourceFactoryTest, AReimportReplacesTheBytesInPlace)
{
    const FResourceCase& C = GetParam();
    UPackage* P = Package(u"RES_T3");
    UFactory* Factory = C.MakeFactory();
    // Eight bytes first, then one, so a tail left from the longer file would show.
    UObject* First = Import(Factory, P, TEXT("TABLE"), {1, 2, 3, 4, 5, 6, 7, 8});
    UObject* Second = Import(Factory, P, TEXT("TABLE"), {9});
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Second, First);
    EXPECT_EQ(C.Bytes(Second), (TArray<uint8>{9}));
    EXPECT_EQ(Inside(P).size(), 1u);

    // Another name is another asset.
    EXPECT_NE(Import(Factory, P, TEXT("TABLE2"), {1}), First);
    // The count also shows that the import above made something, as a null result would pass the
    // inequality too.
    EXPECT_EQ(Inside(P).size(), 2u);
}

TEST_P(QuorResourceFactoryTest, ANameTakenByAnotherClassIsRefused)
{
    const FResourceCase& C = GetParam();
    UPackage* P = Package(u"RES_T4");
    UObject* Other = ConstructObject<UQuorBattleScript>(P, FName(TEXT("TAKEN")));
    ASSERT_NE(Other, nullptr);
    FLogCapture Errors(NAME_Error, ELogEcho::Mute);
    EXPECT_EQ(Import(C.MakeFactory(), P, TEXT("TAKEN"), {1, 2}), nullptr);
    EXPECT_TRUE(Errors.Contains("taken")) << Errors.All();
    // One object, the script constructed above: the refusal leaves no half-made resource next to
    // it.
    EXPECT_EQ(Inside(P).size(), 1u);
}

// The casts to UFactory* and the written return types matter: without them the lambdas would
// return a derived pointer or a copy of the array and not convert to the function pointers of
// FResourceCase. The last lambda makes the test names end in Message and Binary.
INSTANTIATE_TEST_SUITE_P(
    Resources, QuorResourceFactoryTest,
    ::testing::Values(
        FResourceCase{"Message",
                      [] { return static_cast<UFactory*>(ConstructObject<UQuorMessageFactory>()); },
                      [](UObject* O) -> const TArray<uint8>&
                      { return CastChecked<UQuorMessageResource>(O)->MessageData; }},
        FResourceCase{"Binary", [] { return static_cast<UFactory*>(ConstructObject<UQuorBinaryFactory>()); },
                      [](UObject* O) -> const TArray<uint8>&
                      { return CastChecked<UQuorBinaryResource>(O)->BinaryData; }}),
    [](const auto& Info) { return std::string(Info.param.What); });
