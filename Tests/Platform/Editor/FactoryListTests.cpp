/*
 * Declares a small asset class and five factories for the tests, then checks which of them the
 * factory lists hold, how an import factory is found by extension and how a new asset is made. The
 * lists can also hold factories from elsewhere in the program, so the tests pick out their own by
 * class name or by class. The object system is started and shut down around each test, so no
 * factory or asset pointer may be kept from one test to the next.
 */
#include "Platform/Editor/Factory.h"

#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class UFactoryListAsset : public UObject
{
    DECLARE_CLASS(UFactoryListAsset, UObject, CLASS_None, EditorTests)

public:
    int32 Value = 7; // a class default the new asset keeps
};

// Declared and registered ahead of the Alpha factory, so a list left in that order fails the check
// of the new asset list.
class UFactoryListNewBeta : public UFactory
{
    DECLARE_CLASS(UFactoryListNewBeta, UFactory, CLASS_None, EditorTests)

public:
    UFactoryListNewBeta()
    {
        SupportedClass = UFactoryListAsset::StaticClass();
        Description = TEXT("FactoryList beta");
        bCreateNew = true;
        bEditAfterNew = true;
    }
};

class UFactoryListNewAlpha : public UFactory
{
    DECLARE_CLASS(UFactoryListNewAlpha, UFactory, CLASS_None, EditorTests)

public:
    UFactoryListNewAlpha()
    {
        SupportedClass = UFactoryListAsset::StaticClass();
        // The lower-case start matters: a comparison that minds case would sort this after
        // "FactoryList beta", while the test expects it first.
        Description = TEXT("factorylist Alpha");
        bCreateNew = true;
        // Makes new assets and imports: listed for new assets only.
        bEditorImport = true;
        Formats = {TEXT("fla;Alpha")};
    }
};

class UFactoryListImport : public UFactory
{
    DECLARE_CLASS(UFactoryListImport, UFactory, CLASS_None, EditorTests)

public:
    UFactoryListImport()
    {
        SupportedClass = UFactoryListAsset::StaticClass();
        Description = TEXT("FactoryList import");
        bEditorImport = true;
        Formats = {TEXT("flx;List source"), TEXT("flsrc;Long list source")};
    }
};

// Formats but no import switch: never an importer.
class UFactoryListNotImporting : public UFactory
{
    DECLARE_CLASS(UFactoryListNotImporting, UFactory, CLASS_None, EditorTests)

public:
    UFactoryListNotImporting() { Formats = {TEXT("fln;Not imported")}; }
};

// Wants to make new assets but is abstract, so no instance is made and it must appear in no list.
class UFactoryListAbstract : public UFactory
{
    DECLARE_CLASS(UFactoryListAbstract, UFactory, CLASS_Abstract, EditorTests)

public:
    UFactoryListAbstract()
    {
        bCreateNew = true;
        Description = TEXT("FactoryList abstract");
    }
};
} // namespace

// These stand outside the unnamed namespace; the class names still resolve because its members are
// visible in the rest of the file.
IMPLEMENT_CLASS(UFactoryListAsset)
IMPLEMENT_CLASS(UFactoryListNewBeta)
IMPLEMENT_CLASS(UFactoryListNewAlpha)
IMPLEMENT_CLASS(UFactoryListImport)
IMPLEMENT_CLASS(UFactoryListNotImporting)
IMPLEMENT_CLASS(UFactoryListAbstract)

namespace
{
class FactoryListTest : public ::testing::Test
{
protected:
    void SetUp() override { UObject::StaticInitClasses(); }
    void TearDown() override { UObject::StaticExit(); }

    // The names of this file's factories in a list, in its order.
    static std::vector<std::string> Mine(const TArray<UFactory*>& List)
    {
        std::vector<std::string> Out;
        // The class name drops the leading U, so UFactoryListImport is found as FactoryListImport.
        for (UFactory* F : List)
            if (F->GetClass()->GetName().StartsWith(TEXT("FactoryList")))
                Out.push_back(F->GetClass()->GetName().ToUtf8());
        return Out;
    }
};

TEST_F(FactoryListTest, EveryConcreteFactoryIsMadeOnce)
{
    const TArray<UFactory*> First = GetFactories();
    // Same pointers in the same order: the second call makes nothing new.
    EXPECT_EQ(GetFactories(), First);
    std::vector<std::string> Names = Mine(First);
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, (std::vector<std::string>{"FactoryListImport", "FactoryListNewAlpha",
                                               "FactoryListNewBeta", "FactoryListNotImporting"}));
    // A collection must not free the factories, although the test holds them by plain pointers
    // alone.
    UObject::CollectGarbage();
    EXPECT_EQ(GetFactories(), First);

    // An emptied object table makes them again.
    UObject::StaticExit();
    // First now holds dead pointers, so from here on just fresh lists are looked at.
    UObject::StaticInitClasses();
    EXPECT_EQ(Mine(GetFactories()).size(), 4u);
    // Each factory must sit in the new table at its own index, which a pointer left from the old
    // table would not.
    for (UFactory* F : GetFactories())
        EXPECT_EQ(UObject::GetIndexedObject(F->GetIndex()), F);
}

TEST_F(FactoryListTest, NewAssetListHoldsCreateNewFactoriesByDescription)
{
    const TArray<UFactory*> New = GetNewAssetFactories();
    EXPECT_EQ(Mine(New), (std::vector<std::string>{"FactoryListNewAlpha", "FactoryListNewBeta"}));
    // Checks the whole list, other factories of the program included, not just the ones declared
    // here.
    for (size_t I = 0; I < New.size(); ++I)
    {
        EXPECT_TRUE(New[I]->bCreateNew) << New[I]->GetClass()->GetName().ToUtf8();
        if (I > 0)
        {
            EXPECT_LE(New[I - 1]->Description.Compare(New[I]->Description), 0);
        }
    }
}

TEST_F(FactoryListTest, ImportListHoldsImportersThatMakeNothingNew)
{
    const TArray<UFactory*> Import = GetImportFactories();
    // The Alpha factory imports too, but its bCreateNew keeps it out.
    EXPECT_EQ(Mine(Import), std::vector<std::string>{"FactoryListImport"});
    for (UFactory* F : Import)
        EXPECT_TRUE(F->bEditorImport && !F->bCreateNew) << F->GetClass()->GetName().ToUtf8();
}

TEST_F(FactoryListTest, ImportFactoryByExtension)
{
    UFactory* Import = nullptr;
    for (UFactory* F : GetImportFactories())
        if (F->IsA(UFactoryListImport::StaticClass()))
            Import = F;
    ASSERT_NE(Import, nullptr);
    // Case and one leading dot are ignored, but the whole extension has to match: fl is too short
    // and flxx too long for flx. An empty one or a lone dot finds nothing.
    const std::pair<const TCHAR*, UFactory*> Cases[] = {
        {TEXT("flx"), Import},  {TEXT("FLX"), Import},   {TEXT(".flx"), Import}, {TEXT("flsrc"), Import},
        {TEXT("fl"), nullptr},  {TEXT("flxx"), nullptr}, {TEXT(""), nullptr},    {TEXT("."), nullptr},
        {TEXT("fla"), nullptr}, // only a create-new factory reads it
        {TEXT("fln"), nullptr}, // not an importer
    };
    for (const auto& [Extension, Expected] : Cases)
        EXPECT_EQ(FindImportFactory(Extension), Expected) << FString(Extension).ToUtf8();
}

TEST_F(FactoryListTest, CreateNewMakesTheClassDefaultsOrRefusesATakenName)
{
    UFactory* Beta = nullptr;
    for (UFactory* F : GetNewAssetFactories())
        if (F->IsA(UFactoryListNewBeta::StaticClass()))
            Beta = F;
    ASSERT_NE(Beta, nullptr);
    EXPECT_TRUE(Beta->bEditAfterNew);
    UPackage* Package = CreatePackage(TEXT("FactoryListPkg"));

    UObject* Made = Beta->FactoryCreateNew(UFactoryListAsset::StaticClass(), Package, FName(TEXT("Fresh")),
                                           RF_Public | RF_Standalone, nullptr);
    UFactoryListAsset* Asset = Cast<UFactoryListAsset>(Made);
    ASSERT_NE(Asset, nullptr);
    EXPECT_EQ(Asset->GetOuter(), Package);
    EXPECT_EQ(Asset->GetName(), TEXT("Fresh"));
    EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_Standalone));
    EXPECT_EQ(Asset->Value, 7);

    // No class given: the factory's own.
    EXPECT_NE(Cast<UFactoryListAsset>(
                  Beta->FactoryCreateNew(nullptr, Package, FName(TEXT("Second")), RF_Public, nullptr)),
              nullptr);

    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    // The name is taken in this package, so the answer is null with a warning, and the first asset
    // stays under that name.
    EXPECT_EQ(Beta->FactoryCreateNew(UFactoryListAsset::StaticClass(), Package, FName(TEXT("Fresh")),
                                     RF_Public, nullptr),
              nullptr);
    EXPECT_FALSE(Warnings.Lines.empty());
    EXPECT_EQ(FindObject<UFactoryListAsset>(Package, TEXT("Fresh")), Asset);

    UFactory* NoClass = nullptr;
    for (UFactory* F : GetFactories())
        if (F->IsA(UFactoryListNotImporting::StaticClass()))
            NoClass = F;
    ASSERT_NE(NoClass, nullptr);
    // This factory sets no SupportedClass, so with no class passed either there is nothing to
    // make.
    EXPECT_EQ(NoClass->FactoryCreateNew(nullptr, Package, FName(TEXT("Nothing")), RF_Public, nullptr),
              nullptr);
}
} // namespace
