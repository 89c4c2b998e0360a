// Tagged chunk streams: a 16-byte header (tag, size, value, flag) and a body
// of fields and child chunks. Chunk headers and 32-bit fields start at a
// multiple of 4 from the stream start, UTF-16 texts at a multiple of 2.
// Integers are 32-bit little-endian.
//
// Every write is checked against the buffer's capacity and every read against
// the bytes of the chunk being read: a write or read that does not fit sets
// the stream's error and moves nothing.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

inline constexpr uint32 CHUNK_TAG_SNAM = 0x534E414D; // 'SNAM'
inline constexpr uint32 CHUNK_TAG_SHTS = 0x53485453; // 'SHTS'
inline constexpr uint32 CHUNK_TAG_SHET = 0x53484554; // 'SHET'
inline constexpr uint32 CHUNK_TAG_VDAT = 0x56444154; // 'VDAT'
inline constexpr int32 CHUNK_HEADER_SIZE = 16;

struct ChunkHeader
{
    uint32 Tag = 0;
    uint32 Size = 0; // body bytes after the header
    uint32 Value = 0;
    uint32 Flag = 0;
};

struct ChunkStream
{
    // Writing.
    uint8* WriteStart = nullptr;
    // Reading.
    const uint8* ReadStart = nullptr;
    int32 Capacity = 0; // bytes from the start that may be written or read
    int32 Cursor = 0;   // from the start
    bool bError = false;

    // Writer: where the size words of the open chunks lie.
    TArray<int32> OpenChunks;

    // Reader: one level of chunks.
    struct FLevel
    {
        int64 Extent = 0;       // bytes of chunks at this level
        int64 Consumed = 0;     // bytes passed at this level
        int64 HeaderPos = 0;    // header of the current chunk
        int64 CurrentSize = -1; // size of the current chunk, -1 before the first
        int64 End = 0;          // no chunk of this level reaches past this
    };
    FLevel Level;
    TArray<FLevel> Levels;
    // Reads of fields stay before this: the body end of the current chunk.
    int64 ReadLimit = 0;
};

// ---- Writing ----
void ChunkWriter_Init(ChunkStream& S, uint8* Buffer, int32 Capacity);
void ChunkWriter_Begin(ChunkStream& S, uint32 Tag, uint32 Value, uint32 Flag);
// Closes the innermost open chunk: its size is the aligned distance from its
// header's end to the cursor.
void ChunkWriter_End(ChunkStream& S);
void ChunkWriter_EndWithCount(ChunkStream& S, uint32 Count);
void ChunkStream_WriteInt(ChunkStream& S, int32 Value);
void ChunkStream_WriteString(ChunkStream& S, std::u16string_view Text); // with its terminating zero
void ChunkStream_WriteBytes(ChunkStream& S, const void* Source, int32 Count);
// Moves the cursor to the next multiple of N from the start (writing zeros
// when writing).
void ChunkStream_AlignTo(ChunkStream& S, int32 N);

// A writer position to return to, dropping what was written after it.
struct ChunkMark
{
    int32 Cursor = 0;
    size_t OpenCount = 0;
};
ChunkMark ChunkWriter_Mark(const ChunkStream& S);
void ChunkWriter_Rewind(ChunkStream& S, const ChunkMark& Mark);

// ---- Reading ----
// The top level of a received stream of Size bytes: the extent is the low 24
// bits of the first chunk's size word, so only the first chunk is read.
void ChunkReader_Init(ChunkStream& S, const uint8* Stream, int32 Size);
// 1 with the next chunk's header at this level; 0 at the end of the level or
// when the chunk does not fit (then bError is set).
int32 ChunkReader_Next(ChunkStream& S, ChunkHeader& Out);
// The rest of the current chunk's body becomes the level being read.
void ChunkReader_Enter(ChunkStream& S);
void ChunkReader_Leave(ChunkStream& S);
int32 ChunkStream_ReadInt(ChunkStream& S);
FString ChunkStream_ReadString(ChunkStream& S);
// Copies Count bytes; with a null Destination the bytes are only stepped over.
void ChunkStream_ReadBytes(ChunkStream& S, void* Destination, int32 Count);
// The address of the next Count bytes, stepped over; nullptr when they do not fit.
const uint8* ChunkStream_ViewBytes(ChunkStream& S, int32 Count);
