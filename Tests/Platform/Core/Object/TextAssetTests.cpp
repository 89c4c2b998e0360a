/*
 * Checks the text form of objects in both directions: ExportObjectText writes an object and its
 * inner objects as nested Begin Object and End Object blocks, and ImportObjectsText builds objects
 * from such text inside a given package. The first test sends one filled object through both. The
 * next three import hand-written text and check which object a reference picks when several could
 * answer. The last one imports bad text and checks both the message and that the package stays
 * empty. Package names matter throughout, because they are part of the paths in the texts and
 * messages.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

namespace
{
using TextAssetTest = FObjectTest;

TEST_F(TextAssetTest, ExportedTextReadsBackToTheSameValues)
{
    UPackage* Src = CreatePackage(TEXT("Src"));
    UTestAsset* Door = ConstructObject<UTestAsset>(Src, FName(TEXT("Door")));
    UTestAsset* Key = ConstructObject<UTestAsset>(Src, FName(TEXT("Key")));
    // The outer is Door, not Src, so the export nests Hinge in Door's block and its path is
    // Src.Door.Hinge.
    UTestPart* Hinge = ConstructObject<UTestPart>(Door, FName(TEXT("Hinge")));
    Hinge->PartValue = -3;
    Door->ByteValue = 7;
    Door->Kind = TK_First;
    Door->IntValue = -42;
    // All 32 bits are set: a value passed through int32 on the way would come out as -1.
    Door->UIntValue = 0xFFFFFFFFu;
    Door->bFlagB = 1;
    Door->bPlain = true;
    // 0.1 has no exact binary form and the copy is compared with plain equality, so the text has
    // to carry enough digits to give back the same float.
    Door->FloatValue = 0.1f;
    Door->NameValue = FName(TEXT("Name With Space"));
    // The quote and the backslash have to be escaped inside a quoted string, and the last two
    // characters lie outside ASCII.
    Door->StrValue = FString(u"say \"hi\" \\ 日本");
    Door->OtherAsset = Key;
    Door->ObjRef = Hinge;
    Door->Fixed[1] = 5;
    // Inside a struct value a comma separates members and a parenthesis ends the list, so this
    // label only survives if the reader respects the quotes.
    Door->Item.Label = TEXT("x,y)");
    Door->Item.Inner.Bytes = {1, 2};
    // Element 0 keeps its defaults. The copy must still have two elements, with the changed one at
    // index 1.
    Door->Items.resize(2);
    Door->Items[1].Id = 9;
    Door->Items[1].Values = {3, 4};
    // The empty array in the middle must keep its place, or {2, 3} would move from index 2 to
    // index 1.
    Door->Blobs = {{1}, {}, {2, 3}};
    Door->Strings = {TEXT("s")};
    Door->Refs = {Key, nullptr};
    // Moved off its default of 0, so its absence from the text cannot be put down to an unchanged
    // value.
    Door->TransientValue = 5;
    const FString Text = ExportObjectText(Door);
    // InStr gives -1 when the text is not found and its position otherwise, so "at least 0" in the
    // checks below means "contains".
    EXPECT_EQ(Text.InStr(TEXT("TransientValue")), -1);
    EXPECT_GE(Text.InStr(TEXT("Begin Object Class=TestAsset Name=Door\n")), 0);
    // Each level of nesting adds four spaces, to the Begin and End lines as well as to the
    // properties between them.
    EXPECT_GE(Text.InStr(
                  TEXT("    Begin Object Class=TestPart Name=Hinge\n        PartValue=-3\n    End Object\n")),
              0)
        << Text.ToUtf8();
    EXPECT_GE(Text.InStr(TEXT("    OtherAsset=TestAsset'Src.Key'\n")), 0);
    EXPECT_GE(Text.InStr(TEXT("    Blobs(2)=(2,3)\n")), 0);

    // Into another package: "Src.Key" still names the original Key there.
    UPackage* Dst = CreatePackage(TEXT("Dst"));
    TArray<UObject*> Made;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(Text, Dst, Made, Error)) << Error.ToUtf8();
    // Made lists the top-level objects only. Hinge was made too, but is reached through its outer
    // below.
    ASSERT_EQ(Made.size(), 1u);
    UTestAsset* Copy = Cast<UTestAsset>(Made[0]);
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->GetPathName(), FString(TEXT("Dst.Door")));
    UTestPart* CopyHinge = FindObject<UTestPart>(Copy, TEXT("Hinge"));
    ASSERT_NE(CopyHinge, nullptr);
    EXPECT_EQ(CopyHinge->PartValue, -3);
    EXPECT_EQ(Copy->ByteValue, 7);
    EXPECT_EQ(Copy->Kind, TK_First);
    EXPECT_EQ(Copy->IntValue, -42);
    EXPECT_EQ(Copy->UIntValue, 0xFFFFFFFFu);
    // Both flags are one-bit fields side by side, so reading bFlagB must leave its neighbour
    // clear.
    EXPECT_FALSE(Copy->bFlagA);
    EXPECT_TRUE(Copy->bFlagB);
    EXPECT_TRUE(Copy->bPlain);
    EXPECT_EQ(Copy->FloatValue, 0.1f);
    EXPECT_EQ(Copy->NameValue, FName(TEXT("Name With Space")));
    EXPECT_EQ(Copy->StrValue.Str(), u"say \"hi\" \\ 日本");
    EXPECT_EQ(Copy->OtherAsset, Key);
    EXPECT_EQ(Copy->ObjRef, Hinge); // the path written was Src.Door.Hinge
    EXPECT_EQ(Copy->Fixed[1], 5);
    EXPECT_EQ(Copy->Item.Label.Str(), u"x,y)");
    EXPECT_EQ(Copy->Item.Inner.Bytes, (TArray<uint8>{1, 2}));
    ASSERT_EQ(Copy->Items.size(), 2u);
    EXPECT_EQ(Copy->Items[1].Id, 9);
    EXPECT_EQ(Copy->Items[1].Values, (TArray<int32>{3, 4}));
    EXPECT_EQ(Copy->Blobs, (TArray<TArray<uint8>>{{1}, {}, {2, 3}}));
    EXPECT_EQ(Copy->Strings.size(), 1u);
    EXPECT_EQ(Copy->Refs, (TArray<UObject*>{Key, nullptr}));
    // No line of the text sets it, so the copy has the value from its own construction, not the 5
    // of the source.
    EXPECT_EQ(Copy->TransientValue, 0);
}

TEST_F(TextAssetTest, ReferencesResolveAmongTheTextsOwnObjectsFirst)
{
    // First names Second before Second's block begins, and names its own Bit before that block
    // too, so references can only be resolved once the objects of the whole text exist. The class
    // is given both bare and with its package, and both forms must find UTestAsset.
    const FString Text = TEXT("Begin Object Class=TestAsset Name=First\n"
                              "    OtherAsset=Second\n"
                              "    Refs(1)=TestPart'First.Bit'\n"
                              "    Begin Object Class=TestPart Name=Bit\n"
                              "    End Object\n"
                              "End Object\n"
                              "// a comment\n"
                              "\n"
                              "Begin Object Class=VdkTest.TestAsset Name=Second\n"
                              "    Items=((Id=1,Label=\"a\"),(Id=2,Inner=(Bytes=(5,6))))\n"
                              "    Fixed(2)=0x10\n"
                              "End Object\n");
    UPackage* Pkg = CreatePackage(TEXT("Level"));
    TArray<UObject*> Made;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(Text, Pkg, Made, Error)) << Error.ToUtf8();
    ASSERT_EQ(Made.size(), 2u);
    UTestAsset* First = Cast<UTestAsset>(Made[0]);
    UTestAsset* Second = Cast<UTestAsset>(Made[1]);
    ASSERT_TRUE(First && Second);
    EXPECT_EQ(First->OtherAsset, Second);
    // Only index 1 was written, into an empty array: the array grows to two elements to hold it.
    ASSERT_EQ(First->Refs.size(), 2u);
    EXPECT_EQ(First->Refs[1], FindObject<UTestPart>(First, TEXT("Bit")));
    ASSERT_EQ(Second->Items.size(), 2u);
    EXPECT_EQ(Second->Items[0].Label.Str(), u"a");
    EXPECT_EQ(Second->Items[1].Inner.Bytes, (TArray<uint8>{5, 6}));
    // Numbers may be hexadecimal: 0x10 is 16.
    EXPECT_EQ(Second->Fixed[2], 16);
}

TEST_F(TextAssetTest, ABareNameMeansTheTextsOwnInnerObjectOverOneElsewhereInMemory)
{
    // This First.Bit exists before the import, so a search by bare name through all of memory
    // could return it instead of the one the text makes.
    UPackage* Other = CreatePackage(TEXT("Other"));
    UTestAsset* OtherFirst = ConstructObject<UTestAsset>(Other, FName(TEXT("First")));
    ConstructObject<UTestPart>(OtherFirst, FName(TEXT("Bit")));
    const FString Text = TEXT("Begin Object Class=TestAsset Name=First\n"
                              "    Begin Object Class=TestPart Name=Bit\n"
                              "    End Object\n"
                              "    ObjRef=TestPart'Bit'\n"
                              "End Object\n");
    UPackage* Pkg = CreatePackage(TEXT("Level"));
    TArray<UObject*> Made;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(Text, Pkg, Made, Error)) << Error.ToUtf8();
    UTestAsset* First = Cast<UTestAsset>(Made[0]);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->ObjRef, FindObject<UTestPart>(First, TEXT("Bit")));
}

// Objects of one text that each name an inner object the same way (two
// materials, each with its own "Colour") each get their own; a sibling's
// inner object is found from its sibling, and from inside one of them.
TEST_F(TextAssetTest, ABareNameMeansTheNearestObjectOfThatName)
{
    // The search starts at the object holding the reference and moves outwards. Inner has no Bit
    // of its own, so its outer B supplies one. C and its package have none directly inside them,
    // so the first Bit in the text, A's, is taken.
    const FString Text = TEXT("Begin Object Class=TestAsset Name=A\n"
                              "    Begin Object Class=TestPart Name=Bit\n"
                              "    End Object\n"
                              "    ObjRef=TestPart'Bit'\n"
                              "End Object\n"
                              "Begin Object Class=TestAsset Name=B\n"
                              "    Begin Object Class=TestPart Name=Bit\n"
                              "    End Object\n"
                              "    Begin Object Class=TestAsset Name=Inner\n"
                              "        ObjRef=TestPart'Bit'\n"
                              "    End Object\n"
                              "    ObjRef=TestPart'Bit'\n"
                              "    OtherAsset=Inner\n"
                              "End Object\n"
                              "Begin Object Class=TestAsset Name=C\n"
                              "    ObjRef=TestPart'Bit'\n"
                              "End Object\n");
    UPackage* Pkg = CreatePackage(TEXT("Level"));
    TArray<UObject*> Made;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(Text, Pkg, Made, Error)) << Error.ToUtf8();
    ASSERT_EQ(Made.size(), 3u);
    auto* A = Cast<UTestAsset>(Made[0]);
    auto* B = Cast<UTestAsset>(Made[1]);
    auto* C = Cast<UTestAsset>(Made[2]);
    ASSERT_TRUE(A && B && C);
    auto* ABit = FindObject<UTestPart>(A, TEXT("Bit"));
    auto* BBit = FindObject<UTestPart>(B, TEXT("Bit"));
    // The two must be different objects, otherwise the checks below could not tell a right choice
    // from a wrong one.
    ASSERT_TRUE(ABit && BBit && ABit != BBit);
    EXPECT_EQ(A->ObjRef, ABit);
    EXPECT_EQ(B->ObjRef, BBit);
    ASSERT_NE(B->OtherAsset, nullptr);
    EXPECT_EQ(B->OtherAsset->ObjRef, BBit) << "from inside B, B's own";
    EXPECT_EQ(C->ObjRef, ABit) << "none of its own: the text's first";
}

TEST_F(TextAssetTest, BadLinesNameTheirLineAndMakeNothing)
{
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Error;
    };
    const FCase Cases[] = {
        {TEXT("Begin Object Class=NoSuch Name=A\nEnd Object\n"), TEXT("line 1: unknown class \"NoSuch\"")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  IntValue=1\n"),
         TEXT("line 1: Begin Object without End Object")},
        {TEXT("End Object\n"), TEXT("line 1: End Object without Begin Object")},
        {TEXT("IntValue=1\n"), TEXT("line 1: property line outside an object")},
        {TEXT("Begin Object Class=TestAsset Name=A\n\n  Nope=1\nEnd Object\n"),
         TEXT("line 3: TestAsset has no property Nope")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  TransientValue=1\nEnd Object\n"),
         TEXT("line 2: TestAsset has no property TransientValue")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  IntValue=abc\nEnd Object\n"),
         TEXT("line 2: IntValue: expected a whole number")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  ByteValue=256\nEnd Object\n"),
         TEXT("line 2: ByteValue: expected a number from 0 to 255")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  IntValue=1 2\nEnd Object\n"),
         TEXT("line 2: unexpected text after the value of IntValue")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  bPlain=maybe\nEnd Object\n"),
         TEXT("line 2: bPlain: expected True or False")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  StrValue=\"open\nEnd Object\n"),
         TEXT("line 2: a string without its closing quote")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  StrValue=bare\nEnd Object\n"),
         TEXT("line 2: StrValue: expected a quoted string")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  Fixed(3)=1\nEnd Object\n"),
         TEXT("line 2: index 3 of Fixed out of range (3 elements)")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  Fixed(x)=1\nEnd Object\n"), TEXT("line 2: bad index")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  Item=(Id=1,Wrong=2)\nEnd Object\n"),
         TEXT("line 2: Item: TestItem has no member Wrong")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  Items=((Id=1)\nEnd Object\n"),
         TEXT("line 2: Items: expected ',' or ')' between elements")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  OtherAsset=TestAsset'Nowhere.Thing'\nEnd Object\n"),
         TEXT("line 2: OtherAsset: no object Nowhere.Thing")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  OtherAsset=A.P\n  Begin Object Class=TestPart Name=P\n"
              "  End Object\nEnd Object\n"),
         TEXT("line 2: OtherAsset: TestPart Level.A.P is not a TestAsset")},
        {TEXT("Begin Object Class=TestAsset Name=A\nEnd Object\nBegin Object Class=TestAsset Name=A\nEnd "
              "Object\n"),
         TEXT("line 3: the name A is taken in Level")},
        {TEXT("Begin Object Class=TestPart Name=P\nEnd Object\n"), TEXT("line 1: cannot make a TestPart")},
        {TEXT("Begin Object Class=TestAsset Name=A\n  IntValue\nEnd Object\n"),
         TEXT("line 2: expected Name=Value")},
    };
    // The cases share one package and nearly all reuse the name A, so an object left by one case
    // would make later ones fail with "the name A is taken".
    UPackage* Pkg = CreatePackage(TEXT("Level"));
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Error).ToUtf8());
        TArray<UObject*> Made;
        FString Error;
        EXPECT_FALSE(ImportObjectsText(C.Text, Pkg, Made, Error));
        // The expected text may stand anywhere in the message, so wording around it is free to
        // change.
        EXPECT_GE(Error.InStr(C.Error), 0) << Error.ToUtf8();
        EXPECT_TRUE(Made.empty());
        TArray<UObject*> Inside;
        // An empty Made is not enough: a half-built object could still sit in the package without
        // being listed.
        GetObjectsWithOuter(Pkg, Inside);
        EXPECT_TRUE(Inside.empty());
    }
}
} // namespace
