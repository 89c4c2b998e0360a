#include <gtest/gtest.h>

#include "TestClasses.h"

namespace
{
using ClassTest = FObjectTest;

TEST_F(ClassTest, AccessorMakesOneClassObjectWithItsDeclaration)
{
    UClass* Leaf = UTestLeaf::StaticClass();
    EXPECT_EQ(Leaf, UTestLeaf::StaticClass());
    EXPECT_EQ(Leaf->GetName(), FString(TEXT("TestLeaf")));
    EXPECT_EQ(Leaf->GetPackageName(), FName(TEXT("VdkTest")));
    EXPECT_EQ(Leaf->GetPathName(), FString(TEXT("VdkTest.TestLeaf")));
    EXPECT_EQ(Leaf->GetSuperClass(), UTestMiddle::StaticClass());
    EXPECT_EQ(UTestMiddle::StaticClass()->GetSuperClass(), UTestBase::StaticClass());
    EXPECT_EQ(UObject::StaticClass()->GetSuperClass(), nullptr);
    EXPECT_EQ(Leaf->GetConfigName(), FString(TEXT("Engine")));
    EXPECT_EQ(UTestConfigChild::StaticClass()->GetConfigName(), FString(TEXT("VdkTest")));
    EXPECT_TRUE(Leaf->HasAnyClassFlags(CLASS_Native));
    EXPECT_EQ(UTestPart::StaticClass()->GetWithinClass(), UTestAsset::StaticClass());
    EXPECT_EQ(UPackage::StaticClass()->GetPackageName(), FName(NAME_Core));
}

TEST_F(ClassTest, PropertiesOfSupersComeFirstAndAreNotRepeated)
{
    TArray<FString> Names;
    for (FProperty* P : UTestLeaf::StaticClass()->GetProperties())
        Names.push_back(P->Name.ToString());
    EXPECT_EQ(Names, (TArray<FString>{TEXT("BaseValue"), TEXT("MiddleValue")}));
    EXPECT_TRUE(UTestLeaf::StaticClass()->GetOwnProperties().empty());
}

TEST_F(ClassTest, PropertyTypesComeFromMemberTypes)
{
    struct FCase
    {
        const TCHAR* Name;
        EPropertyType Type;
        int32 ArrayDim;
        EPropertyType Inner;
    };
    const FCase Cases[] = {
        {TEXT("ByteValue"), EPropertyType::Byte, 1, EPropertyType::None},
        {TEXT("Kind"), EPropertyType::Byte, 1, EPropertyType::None},
        {TEXT("IntValue"), EPropertyType::Int, 1, EPropertyType::None},
        {TEXT("UIntValue"), EPropertyType::Int, 1, EPropertyType::None},
        {TEXT("bFlagA"), EPropertyType::Bool, 1, EPropertyType::None},
        {TEXT("bPlain"), EPropertyType::Bool, 1, EPropertyType::None},
        {TEXT("FloatValue"), EPropertyType::Float, 1, EPropertyType::None},
        {TEXT("NameValue"), EPropertyType::Name, 1, EPropertyType::None},
        {TEXT("StrValue"), EPropertyType::Str, 1, EPropertyType::None},
        {TEXT("ObjRef"), EPropertyType::Object, 1, EPropertyType::None},
        {TEXT("Fixed"), EPropertyType::Int, 3, EPropertyType::None},
        {TEXT("Item"), EPropertyType::Struct, 1, EPropertyType::None},
        {TEXT("Items"), EPropertyType::Array, 1, EPropertyType::Struct},
        {TEXT("Blobs"), EPropertyType::Array, 1, EPropertyType::Array},
        {TEXT("Refs"), EPropertyType::Array, 1, EPropertyType::Object},
    };
    UClass* Class = UTestAsset::StaticClass();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        FProperty* P = Class->FindProperty(FName(C.Name));
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->Type, C.Type);
        EXPECT_EQ(P->ArrayDim, C.ArrayDim);
        EXPECT_EQ(P->Inner ? P->Inner->Type : EPropertyType::None, C.Inner);
    }
    EXPECT_EQ(Class->FindProperty(FName(TEXT("OtherAsset")))->PropertyClass, UTestAsset::StaticClass());
    EXPECT_EQ(Class->FindProperty(FName(TEXT("Item")))->Struct, FTestItem::StaticStruct());
    EXPECT_EQ(Class->FindProperty(FName(TEXT("Blobs")))->Inner->Inner->Type, EPropertyType::Byte);
    EXPECT_EQ(Class->FindProperty(FName(TEXT("intvalue"))), Class->FindProperty(FName(TEXT("IntValue"))));
}

TEST_F(ClassTest, BitFieldPropertiesSetOnlyTheirBit)
{
    UTestAsset* A = ConstructObject<UTestAsset>();
    FProperty* FlagB = UTestAsset::StaticClass()->FindProperty(FName(TEXT("bFlagB")));
    void* Value = FlagB->ContainerPtrToValuePtr(FProperty::ContainerOf(*FlagB, A));
    FlagB->SetBool(Value, true);
    EXPECT_FALSE(A->bFlagA);
    EXPECT_TRUE(A->bFlagB);
    EXPECT_TRUE(FlagB->GetBool(Value));
}

TEST_F(ClassTest, IsAAndCastFollowTheHierarchy)
{
    UTestBase* Base = ConstructObject<UTestBase>();
    UTestMiddle* Middle = ConstructObject<UTestMiddle>();
    UTestLeaf* Leaf = ConstructObject<UTestLeaf>();
    struct FCase
    {
        UObject* Obj;
        UClass* Class;
        bool Expected;
    };
    const FCase Cases[] = {
        {Base, UObject::StaticClass(), true},      {Base, UTestBase::StaticClass(), true},
        {Base, UTestMiddle::StaticClass(), false}, {Base, UTestLeaf::StaticClass(), false},
        {Middle, UTestBase::StaticClass(), true},  {Middle, UTestMiddle::StaticClass(), true},
        {Middle, UTestLeaf::StaticClass(), false}, {Leaf, UTestBase::StaticClass(), true},
        {Leaf, UTestMiddle::StaticClass(), true},  {Leaf, UTestLeaf::StaticClass(), true},
        {Leaf, UTestAsset::StaticClass(), false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE((C.Obj->GetName() + TEXT(" as ") + C.Class->GetName()).ToUtf8());
        EXPECT_EQ(C.Obj->IsA(C.Class), C.Expected);
    }
    EXPECT_EQ(Cast<UTestMiddle>(Leaf), Leaf);
    EXPECT_EQ(Cast<UTestLeaf>(static_cast<UObject*>(Middle)), nullptr);
    EXPECT_EQ(Cast<UTestBase>(static_cast<UObject*>(nullptr)), nullptr);
    EXPECT_EQ(CastChecked<UTestBase>(static_cast<UObject*>(Leaf)), Leaf);
    EXPECT_EQ(CastChecked<UTestBase>(static_cast<UObject*>(nullptr)), nullptr);
}

TEST_F(ClassTest, FindClassIgnoresCaseAndTakesAnOptionalPackage)
{
    struct FCase
    {
        const TCHAR* Text;
        UClass* Expected;
    };
    const FCase Cases[] = {
        {TEXT("TestLeaf"), UTestLeaf::StaticClass()},
        {TEXT("testleaf"), UTestLeaf::StaticClass()},
        {TEXT("TESTLEAF"), UTestLeaf::StaticClass()},
        {TEXT("VdkTest.TestLeaf"), UTestLeaf::StaticClass()},
        {TEXT("vdktest.testLEAF"), UTestLeaf::StaticClass()},
        {TEXT("Core.Package"), UPackage::StaticClass()},
        {TEXT("Core.TestLeaf"), nullptr},
        {TEXT("UTestLeaf"), nullptr},
        {TEXT(".TestLeaf"), nullptr},
        {TEXT("VdkTest."), nullptr},
        {TEXT(""), nullptr},
        {TEXT("NoSuchClass"), nullptr},
        {TEXT("TestDupe"), UTestDupe::StaticClass()},
        {TEXT("VdkTest.TestDupe"), UTestDupe::StaticClass()},
        {TEXT("VdkOther.TestDupe"), ATestDupe::StaticClass()},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Text).ToUtf8());
        EXPECT_EQ(FindClass(C.Text), C.Expected);
    }
}

TEST_F(ClassTest, UnnamedObjectsGetClassUnderscoreNumberNames)
{
    UObject* First = ConstructObject<UTestNamed>();
    EXPECT_EQ(First->GetName(), FString(TEXT("TestNamed_0")));
    EXPECT_EQ(First->GetFName().GetPlainName(), FString(TEXT("TestNamed")));
    // A name taken by hand is skipped.
    UObject* ByHand = ConstructObject<UTestNamed>(nullptr, FName(TEXT("TestNamed_1")));
    ASSERT_NE(ByHand, nullptr);
    UObject* Third = ConstructObject<UTestNamed>();
    EXPECT_EQ(Third->GetName(), FString(TEXT("TestNamed_2")));
    EXPECT_EQ(Third->GetOuter(), GetTransientPackage());
}

TEST_F(ClassTest, ConstructionRefusesWhatCannotBeMade)
{
    TLogCapture<FString> Warnings;
    UTestAsset* Asset = ConstructObject<UTestAsset>(nullptr, FName(TEXT("Taken")));
    ASSERT_NE(Asset, nullptr);
    // The same name in the same outer; fine in another outer.
    EXPECT_EQ(ConstructObject<UTestBase>(nullptr, FName(TEXT("Taken"))), nullptr);
    EXPECT_TRUE(Warnings.Contains(TEXT("already taken")));
    EXPECT_NE(ConstructObject<UTestBase>(Asset, FName(TEXT("Taken"))), nullptr);
    // Abstract classes and objects outside their within class.
    EXPECT_EQ(StaticConstructObject(UTestAbstract::StaticClass()), nullptr);
    EXPECT_TRUE(Warnings.Contains(TEXT("abstract")));
    EXPECT_EQ(ConstructObject<UTestPart>(), nullptr);
    EXPECT_TRUE(Warnings.Contains(TEXT("must be inside a TestAsset")));
    UTestPart* Part = ConstructObject<UTestPart>(Asset);
    ASSERT_NE(Part, nullptr);
    EXPECT_EQ(Part->GetPathName(), FString(TEXT("Transient.Taken.TestPart_0")));
    EXPECT_EQ(Part->GetFullName(), FString(TEXT("TestPart Transient.Taken.TestPart_0")));
    EXPECT_EQ(StaticConstructObject(nullptr), nullptr);
}

TEST_F(ClassTest, ClassDefaultsAreMadeOnceAndSkippedByIterators)
{
    UObject* Default = UTestLeaf::StaticClass()->GetDefaultObject();
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default, UTestLeaf::StaticClass()->GetDefaultObject());
    EXPECT_TRUE(Default->IsTemplate());
    EXPECT_EQ(Default->GetPathName(), FString(TEXT("VdkTest.Default__TestLeaf")));
    EXPECT_EQ(UTestAbstract::StaticClass()->GetDefaultObject()->GetClass(), UTestAbstract::StaticClass());

    UTestLeaf* Leaf = ConstructObject<UTestLeaf>();
    auto Count = [](bool WithDefaults)
    {
        TArray<UObject*> Seen;
        for (TObjectIterator<UTestMiddle> It(WithDefaults); It; ++It)
            Seen.push_back(*It);
        return Seen;
    };
    EXPECT_EQ(Count(false), TArray<UObject*>{Leaf});
    EXPECT_EQ(Count(true).size(), 3u); // the defaults of UTestMiddle and UTestLeaf too
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(UTestLeaf::StaticClass()->GetDefaultObject(), Default);
}

TEST_F(ClassTest, FindObjectByNameAndPath)
{
    UPackage* Pkg = CreatePackage(TEXT("Level01"));
    UTestAsset* Door = ConstructObject<UTestAsset>(Pkg, FName(TEXT("Door")));
    UTestPart* Hinge = ConstructObject<UTestPart>(Door, FName(TEXT("Hinge")));
    struct FCase
    {
        UObject* Outer;
        const TCHAR* Name;
        UClass* Class;
        UObject* Expected;
    };
    const FCase Cases[] = {
        {nullptr, TEXT("Level01.Door"), UTestAsset::StaticClass(), Door},
        {nullptr, TEXT("level01.door.HINGE"), UObject::StaticClass(), Hinge},
        {nullptr, TEXT("Door"), UTestAsset::StaticClass(), Door},
        {Pkg, TEXT("Door"), UTestAsset::StaticClass(), Door},
        {Pkg, TEXT("Door.Hinge"), UTestPart::StaticClass(), Hinge},
        {Door, TEXT("Hinge"), UTestPart::StaticClass(), Hinge},
        {Pkg, TEXT("Hinge"), UTestPart::StaticClass(), nullptr},
        {nullptr, TEXT("Level01.Door"), UTestPart::StaticClass(), nullptr},
        {nullptr, TEXT("Level01..Door"), UObject::StaticClass(), nullptr},
        {nullptr, TEXT("Nowhere.Door"), UObject::StaticClass(), nullptr},
        {nullptr, TEXT(""), UObject::StaticClass(), nullptr},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        EXPECT_EQ(StaticFindObject(C.Class, C.Outer, C.Name), C.Expected);
    }
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("LEVEL01")), Pkg);
    TArray<UObject*> Inside;
    GetObjectsWithOuter(Pkg, Inside, true);
    EXPECT_EQ(Inside, (TArray<UObject*>{Door, Hinge}));
    Inside.clear();
    GetObjectsWithOuter(Pkg, Inside, false);
    EXPECT_EQ(Inside, TArray<UObject*>{Door});
}

TEST_F(ClassTest, RenameMovesAnObjectAndRefusesTakenNames)
{
    UTestAsset* A = ConstructObject<UTestAsset>(nullptr, FName(TEXT("A")));
    UTestAsset* B = ConstructObject<UTestAsset>(nullptr, FName(TEXT("B")));
    EXPECT_FALSE(B->Rename(FName(TEXT("A"))));
    EXPECT_TRUE(B->Rename(FName(TEXT("C"))));
    EXPECT_EQ(FindObject<UTestAsset>(nullptr, TEXT("C")), B);
    EXPECT_EQ(FindObject<UTestAsset>(nullptr, TEXT("B")), nullptr);
    EXPECT_FALSE(A->Rename(FName(TEXT("X")), A)); // not inside itself
    EXPECT_TRUE(B->Rename(FName(TEXT("Inner")), A));
    EXPECT_EQ(B->GetPathName(), FString(TEXT("Transient.A.Inner")));
}

// ---- Native functions ----

struct FBumpParams
{
    int32 Amount = 0;
    int32 Result = 0;
};

void BaseBump(UObject* Self, void* Params)
{
    auto* P = static_cast<FBumpParams*>(Params);
    static_cast<UTestBase*>(Self)->BaseValue += P->Amount;
    P->Result = static_cast<UTestBase*>(Self)->BaseValue;
}

void MiddleBump(UObject* Self, void* Params)
{
    auto* P = static_cast<FBumpParams*>(Params);
    static_cast<UTestMiddle*>(Self)->MiddleValue += P->Amount;
    P->Result = -1;
}

TEST_F(ClassTest, NativesAreCalledByNameThroughTheClassChain)
{
    UTestBase::StaticClass()->AddNativeFunction(FName(TEXT("Bump")), &BaseBump);
    UTestBase::StaticClass()->AddNativeFunction(FName(TEXT("Other")), &BaseBump);
    UTestMiddle::StaticClass()->AddNativeFunction(FName(TEXT("Other")), &MiddleBump);
    UTestLeaf* Leaf = ConstructObject<UTestLeaf>();
    UTestBase* Base = ConstructObject<UTestBase>();

    FBumpParams Params{5, 0};
    EXPECT_TRUE(Leaf->CallFunctionByName(FName(TEXT("Bump")), &Params)); // inherited
    EXPECT_EQ(Params.Result, 5);
    EXPECT_TRUE(Leaf->ProcessEvent(FName(TEXT("bump")), &Params)); // names ignore case
    EXPECT_EQ(Leaf->BaseValue, 10);

    // The nearest class's function wins.
    EXPECT_TRUE(Leaf->CallFunctionByName(FName(TEXT("Other")), &Params));
    EXPECT_EQ(Leaf->MiddleValue, 5);
    EXPECT_EQ(Leaf->FindFunction(FName(TEXT("Other")))->Owner, UTestMiddle::StaticClass());
    EXPECT_TRUE(Base->CallFunctionByName(FName(TEXT("Other")), &Params));
    EXPECT_EQ(Base->BaseValue, 5);

    // Missing functions do nothing.
    FBumpParams Untouched{1, 42};
    EXPECT_FALSE(Leaf->CallFunctionByName(FName(TEXT("NoSuchFunction")), &Untouched));
    EXPECT_FALSE(Leaf->ProcessEvent(FName(TEXT("NoSuchEvent"))));
    EXPECT_EQ(Untouched.Result, 42);
    EXPECT_EQ(Leaf->FindFunction(FName(TEXT("NoSuchFunction"))), nullptr);

    // Adding a name again replaces its thunk.
    UTestBase::StaticClass()->AddNativeFunction(FName(TEXT("Bump")), &MiddleBump);
    EXPECT_EQ(UTestBase::StaticClass()->GetNativeFunctions().size(), 2u);
    EXPECT_TRUE(Leaf->CallFunctionByName(FName(TEXT("Bump")), &Params));
    EXPECT_EQ(Params.Result, -1);
}
} // namespace

namespace
{
FNativeThunk LookupFirst(const ANSICHAR* Text)
{
    return std::string_view(Text) == "intUTestBaseexecBump" ? &BaseBump : nullptr;
}
FNativeThunk LookupSecond(const ANSICHAR* Text)
{
    return std::string_view(Text) == "intUTestMiddleexecBump" ? &MiddleBump : nullptr;
}

TEST_F(ClassTest, NativeLookupsAreStoredAtTheRunningCount)
{
    const int32 Start = int32(GetNativeLookups().size());
    int32 Count = Start;
    AppendNativeLookup(&LookupFirst, Count);
    AppendNativeLookup(&LookupSecond, Count);
    EXPECT_EQ(Count, Start + 2);
    ASSERT_EQ(GetNativeLookups().size(), size_t(Start + 2));
    EXPECT_EQ(GetNativeLookups()[Start], &LookupFirst);
    EXPECT_EQ(GetNativeLookups()[Start + 1], &LookupSecond);
    EXPECT_EQ(FindNativeByLookupText("intUTestMiddleexecBump"), &MiddleBump);
    EXPECT_EQ(FindNativeByLookupText("intUTestBaseexecBump"), &BaseBump);
    EXPECT_EQ(FindNativeByLookupText("intutestbaseexecbump"), nullptr); // exact text only
    EXPECT_EQ(FindNativeByLookupText("intUTestBaseexec"), nullptr);
}

TEST_F(ClassTest, NativeLookupTableHoldsFourHundredAndRefusesMore)
{
    ClearNativeLookups();
    int32 Count = 0;
    for (int32 N = 0; N < MaxNativeLookups - 1; ++N)
        ASSERT_TRUE(AppendNativeLookup(&LookupSecond, Count));
    EXPECT_TRUE(AppendNativeLookup(&LookupFirst, Count)); // the last slot
    EXPECT_EQ(Count, MaxNativeLookups);
    FLogCapture Errors(NAME_Error, ELogEcho::Mute);
    EXPECT_FALSE(AppendNativeLookup(&LookupFirst, Count));
    EXPECT_EQ(Count, MaxNativeLookups);
    EXPECT_EQ(GetNativeLookups().size(), size_t(MaxNativeLookups));
    EXPECT_TRUE(Errors.Contains("Native lookup table is full"));
    // What was stored still answers.
    EXPECT_EQ(FindNativeByLookupText("intUTestBaseexecBump"), &BaseBump);
    ClearNativeLookups();
}
} // namespace
