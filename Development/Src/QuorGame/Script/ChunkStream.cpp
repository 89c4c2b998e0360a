/*
 * Writes and reads a little-endian stream of nested chunks, each with a header of tag, body size,
 * value and flag. When writing, ChunkWriter_Begin leaves the size open and ChunkWriter_End fills
 * it in, so the two must pair like brackets. When reading, ChunkReader_Next moves between
 * neighbours, while ChunkReader_Enter and ChunkReader_Leave go down into a body and back up. The
 * first failure sets bError, after which reads and writes do nothing, so a caller can check once
 * at the end. The buffer belongs to the caller.
 */
#include "Development/Src/QuorGame/Script/ChunkStream.h"

#include "Platform/Core/ByteOrder.h"

#include <cstring>

namespace
{
int64 AlignUp(int64 Value, int64 N)
{
    // Rounds up to a multiple of N: 13 becomes 16 for N = 4, and 16 stays 16. Working in int64
    // keeps positions near the int32 limit from overflowing.
    return (Value + N - 1) / N * N;
}

bool CanWrite(ChunkStream& S, int64 Count)
{
    if (S.bError || !S.WriteStart || Count < 0 || int64(S.Cursor) + Count > S.Capacity)
    {
        S.bError = true;
        return false;
    }
    return true;
}

// Aligns the read cursor to N and checks that Count bytes follow inside the chunk.
bool CanRead(ChunkStream& S, int64 Align, int64 Count)
{
    // The cursor moves to the aligned position only when the check succeeds, so a failed read
    // leaves it where it was.
    const int64 At = AlignUp(S.Cursor, Align);
    if (S.bError || !S.ReadStart || Count < 0 || At + Count > S.ReadLimit)
    {
        S.bError = true;
        return false;
    }
    S.Cursor = int32(At);
    return true;
}
} // namespace

void ChunkWriter_Init(ChunkStream& S, uint8* Buffer, int32 Capacity)
{
    S = ChunkStream();
    S.WriteStart = Buffer;
    S.Capacity = Capacity;
}

void ChunkStream_AlignTo(ChunkStream& S, int32 N)
{
    const int64 To = AlignUp(S.Cursor, N);
    if (!S.WriteStart)
    {
        // Reading: the next read checks that it stays inside the chunk.
        S.Cursor = int32(To);
        return;
    }
    if (!CanWrite(S, To - S.Cursor))
        return;
    // Padding is cleared so that old bytes of the buffer do not end up in the stream.
    std::memset(S.WriteStart + S.Cursor, 0, size_t(To - S.Cursor));
    S.Cursor = int32(To);
}

void ChunkStream_WriteInt(ChunkStream& S, int32 Value)
{
    ChunkStream_AlignTo(S, 4);
    if (!CanWrite(S, 4))
        return;
    appStoreLittle32(S.WriteStart + S.Cursor, uint32(Value));
    S.Cursor += 4;
}

void ChunkStream_WriteString(ChunkStream& S, std::u16string_view Text)
{
    ChunkStream_AlignTo(S, 2);
    // Room for the whole text and its closing zero is checked before the first unit, so a string
    // is never written in part: "abc" needs 8 bytes.
    if (!CanWrite(S, (int64(Text.size()) + 1) * 2))
        return;
    for (TCHAR C : Text)
    {
        appStoreLittle16(S.WriteStart + S.Cursor, uint16(C));
        S.Cursor += 2;
    }
    S.WriteStart[S.Cursor++] = 0;
    S.WriteStart[S.Cursor++] = 0;
}

void ChunkStream_WriteBytes(ChunkStream& S, const void* Source, int32 Count)
{
    if (!CanWrite(S, Count))
        return;
    if (Count > 0)
        std::memcpy(S.WriteStart + S.Cursor, Source, size_t(Count));
    S.Cursor += Count;
}

void ChunkWriter_Begin(ChunkStream& S, uint32 Tag, uint32 Value, uint32 Flag)
{
    ChunkStream_WriteInt(S, int32(Tag));
    // Remembers where the size goes; the 0 written next is a placeholder until ChunkWriter_End
    // knows the length.
    const int32 SizePos = S.Cursor;
    ChunkStream_WriteInt(S, 0);
    ChunkStream_WriteInt(S, int32(Value));
    ChunkStream_WriteInt(S, int32(Flag));
    if (!S.bError)
        S.OpenChunks.push_back(SizePos);
}

void ChunkWriter_End(ChunkStream& S)
{
    // Aligning before the size is worked out makes the padding part of the body: 5 bytes of
    // content give a size of 8.
    ChunkStream_AlignTo(S, 4);
    if (S.bError || S.OpenChunks.empty())
        return;
    const int32 SizePos = S.OpenChunks.back();
    S.OpenChunks.pop_back();
    // Size, value and flag take 12 bytes, so the body starts at SizePos + 12. For a chunk at 0
    // with the cursor at 24, SizePos is 4 and the size 24 - 16 = 8.
    appStoreLittle32(S.WriteStart + SizePos, uint32(S.Cursor - (SizePos + 12)));
}

void ChunkWriter_EndWithCount(ChunkStream& S, uint32 Count)
{
    if (S.bError || S.OpenChunks.empty())
        return;
    // Must be read before ChunkWriter_End removes it from the stack. The count then replaces the
    // value given at the start, 4 bytes after the size.
    const int32 SizePos = S.OpenChunks.back();
    ChunkWriter_End(S);
    if (!S.bError)
        appStoreLittle32(S.WriteStart + SizePos + 4, Count);
}

ChunkMark ChunkWriter_Mark(const ChunkStream& S)
{
    return ChunkMark{S.Cursor, S.OpenChunks.size()};
}

void ChunkWriter_Rewind(ChunkStream& S, const ChunkMark& Mark)
{
    // Takes back everything since the mark, including chunks opened after it and the error, so an
    // entry that did not fit can be dropped and writing can go on. A chunk open at the mark must
    // still be open here, as its position cannot be brought back.
    if (S.WriteStart && S.Cursor > Mark.Cursor)
        std::memset(S.WriteStart + Mark.Cursor, 0, size_t(S.Cursor - Mark.Cursor));
    S.Cursor = Mark.Cursor;
    S.OpenChunks.resize(Mark.OpenCount);
    S.bError = false;
}

void ChunkReader_Init(ChunkStream& S, const uint8* Stream, int32 Size)
{
    S = ChunkStream();
    S.ReadStart = Stream;
    S.Capacity = Size < 0 ? 0 : Size;
    S.Level.End = S.Capacity;
    // The length of the outer level comes from the low 24 bits of the second word. Fewer than 8
    // bytes give 0, so the first ChunkReader_Next ends at once.
    S.Level.Extent = S.Capacity >= 8 ? int64(appLoadLittle32(Stream + 4) & 0xFFFFFFu) : 0;
    S.ReadLimit = 0;
}

int32 ChunkReader_Next(ChunkStream& S, ChunkHeader& Out)
{
    ChunkStream::FLevel& L = S.Level;
    if (S.bError)
        return 0;
    // A CurrentSize of -1 means that no chunk is current yet, so the first call does not move.
    // Later calls skip the whole chunk however much of it was read: a size of 5 advances by 8 plus
    // the header.
    const int64 Advance = L.CurrentSize < 0 ? 0 : AlignUp(L.CurrentSize, 4) + CHUNK_HEADER_SIZE;
    L.Consumed += Advance;
    L.HeaderPos += Advance;
    L.CurrentSize = -1;
    // Closes the read window, so that after the last chunk a read fails instead of returning bytes
    // of the one before.
    S.ReadLimit = L.HeaderPos;
    if (L.Consumed >= L.Extent)
        return 0;
    const int64 Header = AlignUp(L.HeaderPos, 4);
    if (Header + CHUNK_HEADER_SIZE > L.End)
    {
        S.bError = true;
        return 0;
    }
    const uint8* P = S.ReadStart + Header;
    Out.Tag = appLoadLittle32(P);
    Out.Size = appLoadLittle32(P + 4);
    Out.Value = appLoadLittle32(P + 8);
    Out.Flag = appLoadLittle32(P + 12);
    // The body must lie inside this level and so inside the message.
    if (int64(Out.Size) > L.End - (Header + CHUNK_HEADER_SIZE))
    {
        S.bError = true;
        return 0;
    }
    L.HeaderPos = Header;
    L.CurrentSize = Out.Size;
    S.Cursor = int32(Header + CHUNK_HEADER_SIZE);
    S.ReadLimit = Header + CHUNK_HEADER_SIZE + Out.Size;
    return 1;
}

void ChunkReader_Enter(ChunkStream& S)
{
    if (S.bError || S.Level.CurrentSize < 0)
    {
        S.bError = true;
        return;
    }
    // The inner level starts at the cursor, not at the body's start, so fields may be read ahead
    // of the children: 8 bytes read from a body of 40 leave 32 for them.
    const int64 BodyEnd = S.Level.HeaderPos + CHUNK_HEADER_SIZE + S.Level.CurrentSize;
    S.Levels.push_back(S.Level);
    ChunkStream::FLevel Inner;
    Inner.HeaderPos = S.Cursor;
    Inner.Extent = BodyEnd - S.Cursor;
    Inner.End = BodyEnd;
    S.Level = Inner;
    S.ReadLimit = S.Cursor;
}

void ChunkReader_Leave(ChunkStream& S)
{
    if (S.Levels.empty())
    {
        S.bError = true;
        return;
    }
    S.Level = S.Levels.back();
    S.Levels.pop_back();
    // Opens the parent's body for reading again but leaves the cursor where the inner level
    // stopped; the next ChunkReader_Next works from HeaderPos and is not affected.
    S.ReadLimit = S.Level.HeaderPos + CHUNK_HEADER_SIZE + (S.Level.CurrentSize < 0 ? 0 : S.Level.CurrentSize);
}

int32 ChunkStream_ReadInt(ChunkStream& S)
{
    if (!CanRead(S, 4, 4))
        return 0;
    const int32 V = int32(appLoadLittle32(S.ReadStart + S.Cursor));
    S.Cursor += 4;
    return V;
}

FString ChunkStream_ReadString(ChunkStream& S)
{
    if (!CanRead(S, 2, 0))
        return FString();
    std::u16string Text;
    for (int64 P = S.Cursor; P + 2 <= S.ReadLimit; P += 2)
    {
        const TCHAR C = TCHAR(appLoadLittle16(S.ReadStart + P));
        if (C == 0)
        {
            S.Cursor = int32(P + 2);
            return FString(std::move(Text));
        }
        Text += C;
    }
    S.bError = true; // no terminating zero inside the chunk
    return FString();
}

const uint8* ChunkStream_ViewBytes(ChunkStream& S, int32 Count)
{
    if (!CanRead(S, 1, Count))
        return nullptr;
    // Points into the stream's own buffer without a copy, so it is valid only as long as that
    // buffer.
    const uint8* P = S.ReadStart + S.Cursor;
    S.Cursor += Count;
    return P;
}

void ChunkStream_ReadBytes(ChunkStream& S, void* Destination, int32 Count)
{
    // The cursor advances even when Destination is null, which skips the bytes.
    const uint8* P = ChunkStream_ViewBytes(S, Count);
    if (P && Destination && Count > 0)
        std::memcpy(Destination, P, size_t(Count));
}
