#include "Platform/Core/Archive.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct FValues
{
    int8 I8 = -5;
    uint8 U8 = 250;
    int16 I16 = -12345;
    uint16 U16 = 0xBEEF;
    int32 I32 = -123456789;
    uint32 U32 = 0xDEADBEEF;
    int64 I64 = -1234567890123456789LL;
    uint64 U64 = 0x0123456789ABCDEFULL;
    float F = 3.25f;
    double D = -1.0e100;
    char16_t C = u'意';
    TArray<int32> Arr{1, -2, 3};

    void Serialize(FArchive& Ar)
    {
        Ar << I8 << U8 << I16 << U16 << I32 << U32 << I64 << U64 << F << D << C << Arr;
    }
    bool operator==(const FValues&) const = default;
};

TEST(FArchiveRoundTrip, EveryTypeWithAndWithoutSwapping)
{
    for (bool Swap : {false, true})
    {
        TArray<uint8> Bytes;
        FMemoryWriter Writer(Bytes);
        Writer.SetByteSwapping(Swap);
        FValues Out;
        Out.Serialize(Writer);
        const FValues Unchanged;
        EXPECT_EQ(Out, Unchanged) << "saving must not change the values";
        EXPECT_EQ(Bytes.size(), 1u + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8 + 2 + 4 + 12);

        FMemoryReader Reader(Bytes);
        Reader.SetByteSwapping(Swap);
        FValues In;
        In.I8 = 0;
        In.I32 = 0;
        In.D = 0;
        In.Arr.clear();
        In.Serialize(Reader);
        EXPECT_FALSE(Reader.IsError());
        EXPECT_TRUE(Reader.AtEnd());
        EXPECT_EQ(In, Out) << "swap=" << Swap;
    }
}

TEST(FArchiveRoundTrip, SwappedBytesAreReversedAndSwapTwiceRestores)
{
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    Writer.SetByteSwapping(true);
    uint32 V = 0x11223344;
    Writer << V;
    const TArray<uint8> Expected{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(Bytes, Expected);

    uint32 W = 0x01020304;
    uint8 Raw[4];
    std::memcpy(Raw, &W, 4);
    FMemoryReader Reader(Raw, 4);
    Reader.SetByteSwapping(true);
    uint32 Once = 0;
    Reader << Once;
    EXPECT_EQ(Once, 0x04030201u);
    TArray<uint8> Again;
    FMemoryWriter Back(Again);
    Back.SetByteSwapping(true);
    Back << Once;
    uint32 Twice = 0;
    std::memcpy(&Twice, Again.data(), 4);
    EXPECT_EQ(Twice, W);
}

TEST(FArchiveErrors, ReaderPastEndZeroFillsAndKeepsFirstMessage)
{
    const uint8 Data[] = {1, 2, 3};
    FMemoryReader Reader(Data, sizeof(Data));
    int32 V = 77;
    Reader << V;
    EXPECT_TRUE(Reader.IsError());
    EXPECT_EQ(V, 0);
    const FString First = Reader.GetError();
    EXPECT_FALSE(First.IsEmpty());
    Reader.SetError(u"second");
    EXPECT_EQ(Reader.GetError(), First);
    EXPECT_FALSE(Reader.Close());
}

TEST(FArchiveErrors, BadSeekAndArrayCount)
{
    const uint8 Data[] = {0xFF, 0xFF, 0xFF, 0x0F};
    FMemoryReader SeekReader(Data, sizeof(Data));
    SeekReader.Seek(5);
    EXPECT_TRUE(SeekReader.IsError());
    EXPECT_EQ(SeekReader.Tell(), 0);

    FMemoryReader Reader(Data, sizeof(Data));
    TArray<int32> A{9};
    Reader << A;
    EXPECT_TRUE(Reader.IsError());
    EXPECT_TRUE(A.empty());
}

TEST(FArchiveErrors, DefaultArchiveRefusesObjectReferences)
{
    TArray<uint8> Bytes{0, 0, 0, 0};
    FMemoryReader Reader(Bytes);
    UObject* Obj = reinterpret_cast<UObject*>(&Bytes);
    Reader.SerializeObject(Obj);
    EXPECT_EQ(Obj, nullptr);
    EXPECT_TRUE(Reader.IsError());
    EXPECT_EQ(Reader.GetError().Str(), u"object references need a package archive");
}

TEST(FMemoryWriterTest, AppendSeekAndOverwrite)
{
    TArray<uint8> Bytes{9, 9};
    {
        FMemoryWriter Append(Bytes, true);
        uint8 B = 1;
        Append << B;
    }
    EXPECT_EQ(Bytes, (TArray<uint8>{9, 9, 1}));
    FMemoryWriter Fresh(Bytes);
    EXPECT_TRUE(Bytes.empty());
    int32 Placeholder = 0, Value = 5;
    Fresh << Placeholder << Value;
    Fresh.Seek(0);
    int32 Patched = 8;
    Fresh << Patched;
    EXPECT_EQ(Bytes, (TArray<uint8>{8, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(Fresh.TotalSize(), 8);
}

TEST(FArchiveCountMemTest, AddsCountedBytes)
{
    FArchiveCountMem Ar;
    EXPECT_TRUE(Ar.IsCountingMemory());
    Ar.CountBytes(10, 16);
    Ar.CountBytes(1, 2);
    EXPECT_EQ(Ar.GetNum(), 11u);
    EXPECT_EQ(Ar.GetMax(), 18u);
}
} // namespace
