/*
 * Hand-builds tagged property streams in memory, loads them into a fresh UTestMiddle through
 * Serialize, and checks how the loader reacts. A tag that is well formed but does not fit the
 * class must be stepped over with a warning, while a tag whose size or ending is wrong must put
 * the archive in error. The write helpers fix the byte layout that the case tables rely on. The
 * last test runs the same Serialize path with a counting archive instead of stored bytes.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

#include <functional>

namespace
{
using TaggedPropertyTest = FObjectTest;

// Writes one tag the way the tagged format stores it (names as text in a plain archive).
void WriteTag(FMemoryWriter& W, const TCHAR* Name, EPropertyType Type, int32 Size, int32 Index,
              const std::function<void(FMemoryWriter&)>& Detail = nullptr)
{
    // The write order is the format: name, type, size, index, then whatever Detail adds, and last
    // the value that the caller writes. Size is taken as given and not measured, which lets the
    // cases below state a false one.
    FName N(Name);
    uint8 T = uint8(Type);
    W << N << T << Size << Index;
    if (Detail)
        Detail(W);
}
void WriteInt(FMemoryWriter& W, const TCHAR* Name, int32 Value, int32 Index = 0)
{
    WriteTag(W, Name, EPropertyType::Int, 4, Index);
    W << Value;
}
void WriteEnd(FMemoryWriter& W)
{
    // A default-constructed name ends the list; no type, size or index follows it.
    FName None;
    W << None;
}

TEST_F(TaggedPropertyTest, UnknownAndMistypedTagsAreSkippedWithAWarning)
{
    struct FCase
    {
        const char* What;
        std::function<void(FMemoryWriter&)> Write;
        const TCHAR* Warning;
    };
    const FCase Cases[] = {
        {"unknown property", [](FMemoryWriter& W) { WriteInt(W, TEXT("Missing"), 7); },
         TEXT("Tagged property Missing[0] (Int) of TestMiddle: no such property; skipped")},
        {"stored as a string",
         [](FMemoryWriter& W)
         {
             // The size in the next tag, 4 + 8 = 12, has to equal what writing the string
             // produces, because the MiddleValue tag starts right behind it.
             FString S(TEXT("oops"));
             WriteTag(W, TEXT("BaseValue"), EPropertyType::Str, 4 + 8, 0);
             W << S;
         },
         TEXT("BaseValue[0] (Str) of TestMiddle: stored type does not match")},
        {"index past a single value", [](FMemoryWriter& W) { WriteInt(W, TEXT("BaseValue"), 1, 3); },
         TEXT("array index out of range")},
        {"a bool stored for an int",
         [](FMemoryWriter& W)
         {
             // A bool tag has size 0, yet one value byte still follows it. Skipping by size alone
             // would leave that byte to be read as the start of the next name.
             uint8 B = 1;
             WriteTag(W, TEXT("MiddleValue"), EPropertyType::Bool, 0, 0);
             W << B;
         },
         TEXT("MiddleValue[0] (Bool) of TestMiddle: stored type does not match")},
        {"an array of another element type",
         [](FMemoryWriter& W)
         {
             // The size of 8 covers the 4-byte count and one 4-byte float. The element type byte
             // comes from Detail, ahead of the value, and is not part of the size.
             int32 Count = 1;
             float F = 1.f;
             WriteTag(W, TEXT("BaseValue"), EPropertyType::Array, 8, 0,
                      [](FMemoryWriter& D)
                      {
                          uint8 Inner = uint8(EPropertyType::Float);
                          D << Inner;
                      });
             W << Count << F;
         },
         TEXT("(Array) of TestMiddle: stored type does not match")},
        {"an unknown type byte",
         [](FMemoryWriter& W)
         {
             // Nothing but the size tells the loader how to get past a type it does not know, so
             // the two bytes written below must match the 2 given here.
             WriteTag(W, TEXT("BaseValue"), EPropertyType(42), 2, 0);
             uint16 Two = 0;
             W << Two;
         },
         TEXT("BaseValue[0] (?) of TestMiddle: unknown type")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        TArray<uint8> Bytes;
        FMemoryWriter W(Bytes);
        C.Write(W);
        // A good tag after the bad one proves the skip landed on the exact byte: one byte off and
        // 99 would not arrive. In the bool case MiddleValue appears twice, and the second tag is
        // the one that sets it.
        WriteInt(W, TEXT("MiddleValue"), 99);
        WriteEnd(W);

        UTestMiddle* Obj = ConstructObject<UTestMiddle>();
        // The capture has to exist before Serialize runs, since the warnings are logged during the
        // load.
        TLogCapture<FString> Warnings;
        FMemoryReader R(Bytes);
        Obj->Serialize(R);
        EXPECT_FALSE(R.IsError()) << R.GetError().ToUtf8();
        EXPECT_TRUE(R.AtEnd());
        EXPECT_EQ(Obj->BaseValue, 0);
        EXPECT_EQ(Obj->MiddleValue, 99);
        EXPECT_TRUE(Warnings.Contains(C.Warning))
            << (Warnings.Lines.empty() ? "" : Warnings.Lines[0].ToUtf8());
    }
}

TEST_F(TaggedPropertyTest, BrokenTagsFailTheArchiveWithoutCrashing)
{
    struct FCase
    {
        const char* What;
        std::function<void(FMemoryWriter&)> Write;
        const TCHAR* Error;
    };
    const FCase Cases[] = {
        {"size past the end",
         [](FMemoryWriter& W) { WriteTag(W, TEXT("BaseValue"), EPropertyType::Int, 400, 0); },
         TEXT("property BaseValue: size 400 out of range")},
        {"negative size", [](FMemoryWriter& W) { WriteTag(W, TEXT("BaseValue"), EPropertyType::Int, -4, 0); },
         TEXT("size -4 out of range")},
        {"size larger than the value",
         [](FMemoryWriter& W)
         {
             // Eight bytes really are present, so the size fits the stream. The error comes
             // afterwards, when reading the int has used only 4 of them.
             int32 V = 1, Pad = 0;
             WriteTag(W, TEXT("BaseValue"), EPropertyType::Int, 8, 0);
             W << V << Pad;
         },
         TEXT("property BaseValue: read 4 bytes of 8")},
        {"bool with a size",
         [](FMemoryWriter& W) { WriteTag(W, TEXT("BaseValue"), EPropertyType::Bool, 4, 0); },
         TEXT("size 4 out of range")},
        {"no end tag", [](FMemoryWriter& W) { WriteInt(W, TEXT("BaseValue"), 1); }, TEXT("past the end")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        TArray<uint8> Bytes;
        FMemoryWriter W(Bytes);
        C.Write(W);
        // The 16 filler bytes keep a short stream from being the cause of failure: a bool with
        // size 4 is refused although 4 bytes are available, and 400 is still too large. The case
        // without an end tag must go without filler, as running out of data is what it tests.
        if (std::string(C.What) != "no end tag")
        {
            int32 Filler[4] = {};
            W.Serialize(Filler, sizeof(Filler));
        }
        UTestMiddle* Obj = ConstructObject<UTestMiddle>();
        FMemoryReader R(Bytes);
        Obj->Serialize(R);
        EXPECT_TRUE(R.IsError());
        // InStr gives the position of the match, so 0 or more means the text was found.
        EXPECT_GE(R.GetError().InStr(C.Error), 0) << R.GetError().ToUtf8();
    }
}

TEST_F(TaggedPropertyTest, MemoryCountingAddsEveryArrayAndString)
{
    UTestAsset* A = ConstructObject<UTestAsset>();
    A->Blobs = {{1, 2, 3}, {4}};
    A->Strings = {TEXT("ab")};
    A->Item.Label = TEXT("xyz");
    A->Items.resize(1);
    A->Items[0].Values = {1, 2};
    FArchiveCountMem Counter;
    A->Serialize(Counter);
    // Each array or string contributes its elements, not its own header, unless that header is
    // itself an element. Blobs therefore adds two TArray headers plus 3 + 1 bytes, while
    // Item.Label adds just its three characters. The containers left empty add nothing.
    const SIZE_T Expected = 2 * sizeof(TArray<uint8>) + 3 + 1        // Blobs
                            + sizeof(FString) + 2 * sizeof(TCHAR)    // Strings
                            + 3 * sizeof(TCHAR)                      // Item.Label
                            + sizeof(FTestItem) + 2 * sizeof(int32); // Items
    EXPECT_EQ(Counter.GetNum(), Expected);
    EXPECT_GE(Counter.GetMax(), Counter.GetNum());
}

} // namespace
