/*
 * Reads and writes a chunked compressed file format whose blocks are LZO1X streams.
 * ReadCompressedFile checks a chunk's header and block table before it grows the output, then
 * hands each block to Lzo1xDecompress, which runs an FLzoReader over it. StoreCompressedFile goes
 * the other way without searching for matches: it wraps the bytes in literal runs that the same
 * reader accepts. Errors travel up as text, from the reader's Fault to the caller's OutError.
 */
#include "Development/Src/QuorEditor/ContentTools/CompressedFile.h"

#include "Platform/Core/Object/Package.h"

#include <algorithm>
#include <cstring>

namespace
{
// The LZO1X instruction reader over one block, every step bounds-checked.
struct FLzoReader
{
    // Lzo1xDecompress fills the first four members by position, so their order matters. Ip and Op
    // are the read and write positions; they never pass InSize and OutSize, which keeps the
    // subtractions in Literals and Match from wrapping.
    const uint8* In;
    size_t InSize;
    uint8* Out;
    size_t OutSize;
    size_t Ip = 0;
    size_t Op = 0;
    const TCHAR* Fault = nullptr;

    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(const TCHAR* Why)
    {
        Fault = Why;
        return false;
    }
    bool Byte(uint32& Value)
    {
        if (Ip >= InSize)
            return Fail(TEXT("the block ends inside an instruction"));
        Value = In[Ip++];
        return true;
    }
    // A length field of Bits bits that was 0: Base plus 255 per zero byte
    // plus the first byte that is not zero.
    bool ExtendedLength(size_t Base, size_t& Length)
    {
        // With Base 15 and the bytes 0, 0, 7 the length is 15 + 255 + 255 + 7 = 532. A run of
        // zeros cannot loop forever, because Byte fails at the block's end.
        Length = Base;
        uint32 Next = 0;
        for (;;)
        {
            if (!Byte(Next))
                return false;
            if (Next != 0)
                break;
            Length += 255;
        }
        Length += Next;
        return true;
    }
    bool Literals(size_t Count)
    {
        if (Count > InSize - Ip)
            return Fail(TEXT("a literal run reaches past the block"));
        if (Count > OutSize - Op)
            return Fail(TEXT("a literal run reaches past the decompressed size"));
        std::memcpy(Out + Op, In + Ip, Count);
        Ip += Count;
        Op += Count;
        return true;
    }
    bool Match(size_t Distance, size_t Length)
    {
        // Distance counts back from the write position, and the callers pass at least 1. Distance
        // 1 with Length 5 repeats the last byte five times, which a memcpy could not be relied on
        // to do.
        if (Distance > Op)
            return Fail(TEXT("a match refers to bytes before the block's start"));
        if (Length > OutSize - Op)
            return Fail(TEXT("a match reaches past the decompressed size"));
        // Byte by byte: a match may overlap the bytes it makes.
        for (size_t I = 0; I < Length; ++I, ++Op)
            Out[Op] = Out[Op - Distance];
        return true;
    }
    bool Le16(uint32& Value)
    {
        uint32 Lo = 0, Hi = 0;
        // The low byte comes first in the stream; the || keeps the two reads in that order.
        if (!Byte(Lo) || !Byte(Hi))
            return false;
        Value = Lo | (Hi << 8);
        return true;
    }

    bool Run()
    {
        if (InSize == 0)
            return Fail(TEXT("the block is empty"));
        // State: literals copied after the last instruction (4: four or more).
        uint32 State = 0;
        // Only the very first byte can have this meaning: a value above 17 is a literal run of
        // that value minus 17, so 20 copies 3 bytes. With a lower value Ip stays 0 and the loop
        // reads the byte as an ordinary instruction.
        if (In[0] > 17)
        {
            Ip = 1;
            const size_t Count = In[0] - 17u;
            if (!Literals(Count))
                return false;
            State = Count < 4 ? uint32(Count) : 4;
        }
        for (;;)
        {
            uint32 T = 0;
            if (!Byte(T))
                return false;
            size_t Length = 0;
            size_t Distance = 0;
            uint32 Trailing = 0;
            // Instructions below 16 depend on State. After no literals they are a long literal
            // run, otherwise a short match, so a wrong State would misread the rest of the block.
            if (T < 16)
            {
                if (State == 0)
                {
                    Length = T;
                    // The shortest run here is 4 bytes (T = 1). T = 0 followed by 10 gives 15 + 10
                    // + 3 = 28.
                    if (Length == 0 && !ExtendedLength(15, Length))
                        return false;
                    if (!Literals(Length + 3))
                        return false;
                    State = 4;
                    continue;
                }
                uint32 H = 0;
                if (!Byte(H))
                    return false;
                // After 1 to 3 literals this is a 2-byte match at distance 1 to 1024; after 4 or
                // more it is a 3-byte match at distance 2049 to 3072.
                Distance = (size_t(H) << 2) + (T >> 2) + (State == 4 ? 2049 : 1);
                Length = State == 4 ? 3 : 2;
                Trailing = T & 3;
            }
            else if (T < 32)
            {
                Length = T & 7;
                if (Length == 0 && !ExtendedLength(7, Length))
                    return false;
                Length += 2;
                uint32 D = 0;
                if (!Le16(D))
                    return false;
                // Bit 3 of T adds another 16384, so real matches here reach back 16385 to 49151
                // bytes.
                Distance = 16384 + (size_t(T & 8) << 11) + (D >> 2);
                // A distance of exactly 16384 is the end mark, the only successful way out of Run.
                // Input and output must both be used up at that point.
                if (Distance == 16384)
                {
                    if (Ip != InSize)
                        return Fail(TEXT("bytes follow the block's end mark"));
                    if (Op != OutSize)
                        return Fail(TEXT("the block is shorter than its decompressed size"));
                    return true;
                }
                Trailing = D & 3;
            }
            else if (T < 64)
            {
                Length = T & 31;
                if (Length == 0 && !ExtendedLength(31, Length))
                    return false;
                Length += 2;
                uint32 D = 0;
                if (!Le16(D))
                    return false;
                // Distances 1 to 16384; the low two bits of D are the literal count, not part of
                // the distance.
                Distance = (D >> 2) + 1;
                Trailing = D & 3;
            }
            else
            {
                uint32 H = 0;
                if (!Byte(H))
                    return false;
                // Lengths are 3 or 4 below 128 and 5 to 8 from there on. T = 100 with H = 2 gives
                // length 4, distance 16 + 1 + 1 = 18 and no trailing literals.
                Length = T < 128 ? 3 + ((T >> 5) & 1) : 5 + ((T >> 5) & 3);
                Distance = (size_t(H) << 3) + ((T >> 2) & 7) + 1;
                Trailing = T & 3;
            }
            // The 0 to 3 literals that follow a match have no instruction of their own. Their
            // number becomes the State by which the next instruction is read.
            if (!Match(Distance, Length) || !Literals(Trailing))
                return false;
            State = Trailing;
        }
    }
};

// The caller must make sure that four bytes are left at At.
int32 ReadInt32(const TArray<uint8>& Bytes, size_t At)
{
    return int32(uint32(Bytes[At]) | uint32(Bytes[At + 1]) << 8 | uint32(Bytes[At + 2]) << 16 |
                 uint32(Bytes[At + 3]) << 24);
}

void WriteInt32(TArray<uint8>& Bytes, int32 Value)
{
    for (int32 Shift = 0; Shift < 32; Shift += 8)
        Bytes.push_back(uint8(uint32(Value) >> Shift));
}
} // namespace

bool Lzo1xDecompress(const uint8* In, size_t InSize, uint8* Out, size_t OutSize, FString& OutError)
{
    FLzoReader Reader{In, InSize, Out, OutSize};
    if (Reader.Run())
        return true;
    OutError = Reader.Fault;
    return false;
}

bool ReadCompressedFile(const TArray<uint8>& Stored, int64 ExpectedSize, TArray<uint8>& Out,
                        FString& OutError)
{
    // Stored and Out must be different arrays, since this would empty the input. After a failure
    // Out may hold some decoded bytes.
    Out.clear();
    if (ExpectedSize < 0)
    {
        OutError = FString::Printf(TEXT("the decompressed size %lld is negative"), (long long)ExpectedSize);
        return false;
    }
    size_t At = 0;
    size_t Filled = 0;
    while (At < Stored.size())
    {
        if (Stored.size() - At < 16)
            return (OutError = TEXT("a chunk header is cut short"), false);
        const uint32 Tag = uint32(ReadInt32(Stored, At));
        const int32 BlockSize = ReadInt32(Stored, At + 4);
        const int32 ChunkCompressed = ReadInt32(Stored, At + 8);
        const int32 ChunkSize = ReadInt32(Stored, At + 12);
        At += 16;
        if (Tag != PACKAGE_FILE_TAG)
            return (OutError = FString::Printf(TEXT("a chunk has the tag 0x%08X"), Tag), false);
        if (BlockSize <= 0 || ChunkCompressed < 0 || ChunkSize < 0)
            return (OutError = TEXT("a chunk header holds a negative or zero size"), false);
        // Filled never exceeds ExpectedSize, so the unsigned subtraction cannot wrap.
        if (uint64(ChunkSize) > uint64(ExpectedSize) - Filled)
            return (OutError = FString::Printf(TEXT("the chunks hold more than the decompressed size %lld"),
                                               (long long)ExpectedSize),
                    false);
        // Rounds up: 300000 bytes in blocks of 131072 make 3 blocks, the last one partial.
        const size_t Blocks = (size_t(ChunkSize) + size_t(BlockSize) - 1) / size_t(BlockSize);
        // Dividing the bytes left by the 8-byte row size avoids a product that could overflow.
        if (Blocks > (Stored.size() - At) / 8)
            return (OutError = TEXT("a chunk's block table is cut short"), false);
        const size_t Table = At;
        At += Blocks * 8;
        int64 SumCompressed = 0;
        int64 SumSize = 0;
        for (size_t B = 0; B < Blocks; ++B)
        {
            const int32 Compressed = ReadInt32(Stored, Table + B * 8);
            const int32 Size = ReadInt32(Stored, Table + B * 8 + 4);
            // No LZO1X instruction makes more than 255 bytes a byte of input (plus its lead).
            if (Compressed < 0 || Size < 0 || Size > BlockSize || int64(Size) > int64(Compressed) * 256 + 256)
                return (OutError = TEXT("a block's sizes do not fit its chunk"), false);
            SumCompressed += Compressed;
            SumSize += Size;
        }
        // The later loop relies on these totals: with them confirmed, the blocks together stay
        // inside both the stored bytes and the resized output.
        if (SumCompressed != ChunkCompressed || SumSize != ChunkSize)
            return (OutError = TEXT("a chunk's totals differ from its blocks"), false);
        if (size_t(ChunkCompressed) > Stored.size() - At)
            return (OutError = TEXT("a chunk's blocks reach past the file's end"), false);
        // Grows by one chunk at a time, and only after its sizes have passed the checks.
        Out.resize(Filled + size_t(ChunkSize));
        for (size_t B = 0; B < Blocks; ++B)
        {
            const size_t Compressed = size_t(ReadInt32(Stored, Table + B * 8));
            const size_t Size = size_t(ReadInt32(Stored, Table + B * 8 + 4));
            FString Why;
            if (!Lzo1xDecompress(Stored.data() + At, Compressed, Out.data() + Filled, Size, Why))
                return (OutError = FString::Printf(TEXT("block %d: %s"), int32(B), *Why), false);
            At += Compressed;
            Filled += Size;
        }
    }
    if (Filled != size_t(ExpectedSize))
    {
        OutError = FString::Printf(TEXT("it decompresses to %lld bytes, not %lld"), (long long)Filled,
                                   (long long)ExpectedSize);
        return false;
    }
    return true;
}

TArray<uint8> StoreCompressedFile(const TArray<uint8>& Bytes, int32 BlockSize)
{
    // Empty input gives a lone 16-byte header with zero totals and no blocks, which
    // ReadCompressedFile accepts for an expected size of 0.
    TArray<uint8> Out;
    if (BlockSize <= 0)
        BlockSize = 131072;
    // One chunk; each block is a single literal run and the end mark.
    TArray<TArray<uint8>> Blocks;
    for (size_t At = 0; At < Bytes.size(); At += size_t(BlockSize))
    {
        const size_t Count = std::min(Bytes.size() - At, size_t(BlockSize));
        TArray<uint8> Block;
        // 238 is the longest run the one-byte form can hold, as 17 + 238 = 255.
        if (Count <= 238)
            Block.push_back(uint8(17 + Count));
        else
        {
            Block.push_back(0);
            // The reader adds 15 and 3 back, hence the 18. The loop stops at 255 or less, so the
            // last byte is never 0, which would be read as a continuation. For 1000 bytes Rest is
            // 982 and the lead is 0, 0, 0, 0, 217: 15 + 3 * 255 + 217 + 3 = 1000.
            size_t Rest = Count - 18;
            for (; Rest > 255; Rest -= 255)
                Block.push_back(0);
            Block.push_back(uint8(Rest));
        }
        Block.insert(Block.end(), Bytes.begin() + std::ptrdiff_t(At),
                     Bytes.begin() + std::ptrdiff_t(At + Count));
        // The end mark: 17 with a zero offset decodes to distance 16384.
        Block.insert(Block.end(), {0x11, 0x00, 0x00});
        Blocks.push_back(std::move(Block));
    }
    int32 Compressed = 0;
    for (const TArray<uint8>& Block : Blocks)
        Compressed += int32(Block.size());
    // The header and block table need the compressed sizes, so the blocks are built first.
    WriteInt32(Out, int32(PACKAGE_FILE_TAG));
    WriteInt32(Out, BlockSize);
    WriteInt32(Out, Compressed);
    WriteInt32(Out, int32(Bytes.size()));
    for (size_t B = 0; B < Blocks.size(); ++B)
    {
        WriteInt32(Out, int32(Blocks[B].size()));
        WriteInt32(Out, int32(std::min(Bytes.size() - B * size_t(BlockSize), size_t(BlockSize))));
    }
    for (const TArray<uint8>& Block : Blocks)
        Out.insert(Out.end(), Block.begin(), Block.end());
    return Out;
}
