/*
 * Tests copying an object tree with StaticDuplicateObject and setting a property from text with
 * appEditProperty. The copy tests build a template tree, duplicate it and compare values and
 * pointers with the originals; the refusal cases also compare the object count before and after.
 * The edit tests use a small class that records its PostEditChange calls, so they can tell a
 * successful edit, which notifies once, from a failed one, which must neither notify nor change a
 * value.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

namespace
{
// Remembers what an edit told it.
class UTestEdited : public UObject
{
    DECLARE_CLASS(UTestEdited, UObject, CLASS_None, VdkTest)
public:
    static void StaticRegisterProperties(UClass*)
    {
        // Count and Values are registered as properties, which lets appEditProperty find them by
        // name. Edits and LastChanged stay plain members that hold the record of the calls.
        VDK_PROPERTY(UTestEdited, Count, CPF_Edit);
        VDK_PROPERTY(UTestEdited, Values, CPF_Edit);
    }
    void PostEditChange(FProperty* Changed) override
    {
        ++Edits;
        // A null property is recorded as "None", so such a call is accepted too.
        LastChanged = Changed ? Changed->Name.ToString() : FString(TEXT("None"));
    }
    int32 Count = 0;
    TArray<int32> Values;
    int32 Edits = 0;
    FString LastChanged;
};
IMPLEMENT_CLASS(UTestEdited)

using DuplicateTest = FObjectTest;

// A template asset with a part and a nested asset (with its own part) inside,
// references between them, one reference outside and native data.
struct FTemplate
{
    UPackage* Package = nullptr;
    UTestAsset* Root = nullptr;
    UTestPart* Part = nullptr;
    UTestAsset* Nested = nullptr;
    UTestPart* NestedPart = nullptr;
    UTestAsset* Outside = nullptr;
};

FTemplate MakeTemplate()
{
    // Outers decide what belongs to the tree: Tree holds Part and Nested, and Nested holds Leaf.
    // Outside sits next to Tree in the package, so references to it must not lead to a copy of it.
    FTemplate T;
    T.Package = CreatePackage(TEXT("DupSource"));
    T.Outside = ConstructObject<UTestAsset>(T.Package, FName(TEXT("Outside")));
    T.Root = ConstructObject<UTestAsset>(T.Package, FName(TEXT("Tree")));
    T.Part = ConstructObject<UTestPart>(T.Root, FName(TEXT("Part")));
    T.Nested = ConstructObject<UTestAsset>(T.Root, FName(TEXT("Nested")));
    T.NestedPart = ConstructObject<UTestPart>(T.Nested, FName(TEXT("Leaf")));
    T.Root->IntValue = 7;
    T.Root->StrValue = TEXT("root");
    T.Root->ObjRef = T.Part;
    T.Root->OtherAsset = T.Nested;
    // One entry for each way a reference can be treated: to the root itself, to an object two
    // levels down, to an object outside the tree, and null.
    T.Root->Refs = {T.Root, T.NestedPart, T.Outside, nullptr};
    T.Root->NativeData = {1, 2, 3};
    // Set to something other than 0, so that a copy which wrongly took the value would show it.
    T.Root->TransientValue = 99;
    T.Part->PartValue = 5;
    T.Nested->ObjRef = T.Root;
    T.Nested->OtherAsset = T.Outside;
    T.NestedPart->PartValue = 6;
    return T;
}

TEST_F(DuplicateTest, CopiesTheTreeAndPointsInnerReferencesAtTheCopies)
{
    const FTemplate T = MakeTemplate();
    UPackage* Dest = CreatePackage(TEXT("DupDest"));
    auto* Copy = Cast<UTestAsset>(StaticDuplicateObject(T.Root, Dest, FName(TEXT("Instance"))));
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->GetPathName().ToUtf8(), "DupDest.Instance");

    auto* Part = FindObject<UTestPart>(Copy, TEXT("Part"));
    auto* Nested = FindObject<UTestAsset>(Copy, TEXT("Nested"));
    ASSERT_NE(Part, nullptr);
    ASSERT_NE(Nested, nullptr);
    auto* Leaf = FindObject<UTestPart>(Nested, TEXT("Leaf"));
    ASSERT_NE(Leaf, nullptr);
    // The lookups above start from Copy, but a pointer to the template's own part would be wrong
    // too, so the copies must be different objects.
    EXPECT_NE(Part, T.Part);
    EXPECT_NE(Leaf, T.NestedPart);

    EXPECT_EQ(Copy->IntValue, 7);
    EXPECT_EQ(Copy->StrValue.ToUtf8(), "root");
    EXPECT_EQ(Copy->NativeData, (TArray<int32>{1, 2, 3}));
    EXPECT_EQ(Copy->TransientValue, 0); // not saved, so not copied
    EXPECT_EQ(Part->PartValue, 5);
    EXPECT_EQ(Leaf->PartValue, 6);

    EXPECT_EQ(Copy->ObjRef, Part);
    EXPECT_EQ(Copy->OtherAsset, Nested);
    // Entry by entry: Root became Copy, NestedPart became Leaf, Outside stayed the same object and
    // null stayed null. Order and length are kept.
    EXPECT_EQ(Copy->Refs, (TArray<UObject*>{Copy, Leaf, T.Outside, nullptr}));
    EXPECT_EQ(Nested->ObjRef, Copy);
    EXPECT_EQ(Nested->OtherAsset, T.Outside); // outside the tree: shared

    // The template is untouched.
    EXPECT_EQ(T.Root->ObjRef, T.Part);
    EXPECT_EQ(T.Nested->ObjRef, T.Root);
}

TEST_F(DuplicateTest, CopiesInTheSameOuterGetUniqueNames)
{
    const FTemplate T = MakeTemplate();
    // No name is passed, and both copies go into the package that already holds Tree, so each must
    // be given a name that is free there.
    UObject* A = StaticDuplicateObject(T.Root, T.Package);
    UObject* B = StaticDuplicateObject(T.Root, T.Package);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    EXPECT_NE(A->GetFName(), B->GetFName());
    // Inner objects may share the name Part because their outers differ. Two failed lookups would
    // both be null and compare equal, so this check also fails if neither copy has a part.
    EXPECT_NE(FindObject<UTestPart>(A, TEXT("Part")), FindObject<UTestPart>(B, TEXT("Part")));
}

TEST_F(DuplicateTest, RefusedCopiesLeaveNothingBehind)
{
    const FTemplate T = MakeTemplate();
    struct FCase
    {
        const char* What;
        UObject* Source;
        UObject* Outer;
        const TCHAR* Name;
    };
    UPackage* Dest = CreatePackage(TEXT("DupTaken"));
    ConstructObject<UTestAsset>(Dest, FName(TEXT("Taken")));
    const FCase Cases[] = {
        {"name taken", T.Root, Dest, TEXT("Taken")},
        {"outer of the wrong class", T.Part, Dest, TEXT("Stray")},
        {"no source", nullptr, Dest, TEXT("Nothing")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Counted after the template and the object named Taken exist, so any difference comes
        // from the refused call. A copy that was begun and then dropped halfway would raise the
        // count.
        const int32 Before = UObject::GetObjectCount();
        FLogCapture Log;
        EXPECT_EQ(StaticDuplicateObject(C.Source, C.Outer, FName(C.Name)), nullptr);
        EXPECT_EQ(UObject::GetObjectCount(), Before);
    }
}

TEST_F(DuplicateTest, EditPropertySetsTheValueAndTellsTheObject)
{
    auto* Obj = ConstructObject<UTestEdited>();
    FString Error;
    ASSERT_TRUE(appEditProperty(Obj, TEXT("Count"), TEXT("12"), Error)) << Error.ToUtf8();
    EXPECT_EQ(Obj->Count, 12);
    EXPECT_EQ(Obj->Edits, 1);
    EXPECT_EQ(Obj->LastChanged.ToUtf8(), "Count");
    // The name is given in lower case and still finds the property; LastChanged then shows the
    // registered spelling, "Values", and not the text passed in.
    ASSERT_TRUE(appEditProperty(Obj, TEXT("values"), TEXT("(1,2)"), Error)) << Error.ToUtf8();
    EXPECT_EQ(Obj->Values, (TArray<int32>{1, 2}));
    EXPECT_EQ(Obj->LastChanged.ToUtf8(), "Values");
}

TEST_F(DuplicateTest, FailedEditsChangeNothingAndNameTheCause)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Property;
        const TCHAR* Text;
        const char* InError;
    };
    const FCase Cases[] = {
        {"unknown property", TEXT("Missing"), TEXT("1"), "no property Missing"},
        {"text that does not read", TEXT("Count"), TEXT("many"), "Count"},
        {"array text cut short", TEXT("Values"), TEXT("(4,5"), "Values"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // A new object for each case starts with Edits at 0 and carries nothing over from the case
        // before.
        auto* Obj = ConstructObject<UTestEdited>();
        Obj->Count = 3;
        Obj->Values = {9};
        FString Error;
        EXPECT_FALSE(appEditProperty(Obj, C.Property, C.Text, Error));
        // The message has to contain the given text but may say more, so its wording can change
        // around the property name.
        EXPECT_NE(Error.ToUtf8().find(C.InError), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Obj->Count, 3);
        EXPECT_EQ(Obj->Values, (TArray<int32>{9}));
        EXPECT_EQ(Obj->Edits, 0);
    }
}
} // namespace
