// Files stored compressed: the engine's compressed chunk stream (compression
// flag 2, LZO1X blocks), the form in which fully compressed files are
// written. A file is one or more chunks; each chunk is
//   int32 Tag (PACKAGE_FILE_TAG), int32 BlockSize,
//   int32 CompressedSize, int32 UncompressedSize      (the chunk's totals)
//   per block: int32 CompressedSize, int32 UncompressedSize
//   the blocks' compressed bytes, in order
// little-endian; every block but the last of a chunk holds BlockSize bytes.
#pragma once

#include "Platform/Core/FString.h"

// Decodes one LZO1X block of InSize bytes into exactly OutSize bytes. False
// with OutError (and Out's content unspecified) when the block is damaged,
// reaches outside its input or output, or does not fill the output exactly.
bool Lzo1xDecompress(const uint8* In, size_t InSize, uint8* Out, size_t OutSize, FString& OutError);

// The bytes of a compressed file Stored, which must decompress to exactly
// ExpectedSize bytes (the size the file's ".uncompressed_size" gives). False
// with OutError for a damaged file or another size; nothing larger than
// ExpectedSize is ever allocated or written.
bool ReadCompressedFile(const TArray<uint8>& Stored, int64 ExpectedSize, TArray<uint8>& Out,
                        FString& OutError);

// The compressed form of Bytes in chunks of BlockSize, each block one LZO1X
// literal run (valid for any reader, though not smaller than Bytes).
TArray<uint8> StoreCompressedFile(const TArray<uint8>& Bytes, int32 BlockSize = 131072);
