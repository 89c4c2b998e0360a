/*
 * Implements the shared archive behaviour and the in-memory reader and writer. Typed values pass
 * through ByteOrderSerialize to the virtual Serialize, which moves raw bytes and advances Pos.
 * Failures are recorded in the archive rather than thrown, so callers check IsError afterwards.
 */
#include "Platform/Core/Archive.h"

#include <algorithm>
#include <cstring>

void FArchive::SerializeName(FName& N)
{
    FString Text;
    if (!IsLoading())
        Text = N.ToString();
    *this << Text;
    // A failed load gives the default name, not one built from damaged text.
    if (IsLoading())
        N = IsError() ? FName() : FName(Text);
}

void FArchive::SerializeObject(UObject*& Obj)
{
    SetError(u"object references need a package archive");
    if (IsLoading())
        Obj = nullptr;
}

void FArchive::SetError(const FString& Why)
{
    if (!ArIsError)
        ArError = Why;
    ArIsError = true;
}

void FArchive::ByteOrderSerialize(void* V, int32 Size)
{
    if (!ArForceByteSwapping || Size <= 1)
    {
        Serialize(V, Size);
        return;
    }
    uint8* Bytes = static_cast<uint8*>(V);
    if (IsLoading())
    {
        Serialize(V, Size);
        std::reverse(Bytes, Bytes + Size);
        return;
    }
    // Saving must not change the caller's value.
    uint8 Swapped[16];
    // The widest value the header's operators pass is 8 bytes, which fits. Saving 01 02 03 04
    // writes 04 03 02 01 and leaves V untouched.
    const int32 N = std::min<int32>(Size, sizeof(Swapped));
    std::reverse_copy(Bytes, Bytes + N, Swapped);
    Serialize(Swapped, N);
}

FMemoryReader::FMemoryReader(const void* InData, int64 InSize)
    : Bytes(static_cast<const uint8*>(InData)), Size(InData ? std::max<int64>(InSize, 0) : 0)
{
    ArIsLoading = true;
}

void FMemoryReader::Serialize(void* Data, int64 Length)
{
    if (Length <= 0)
        return;
    // A read is all or nothing: 4 bytes wanted at position 6 of 8 gives four zeros, an error and
    // Pos 8, without copying the 2 that remain.
    if (Length > Size - Pos)
    {
        SetError(FString::Printf(u"read of %lld bytes at %lld past the end (%lld bytes)", (long long)Length,
                                 (long long)Pos, (long long)Size));
        std::memset(Data, 0, size_t(Length));
        Pos = Size;
        return;
    }
    std::memcpy(Data, Bytes + Pos, size_t(Length));
    Pos += Length;
}

void FMemoryReader::Seek(int64 InPos)
{
    // Seeking to Size is allowed; a refused seek leaves Pos unchanged, which keeps Size - Pos from
    // going negative.
    if (InPos < 0 || InPos > Size)
    {
        SetError(FString::Printf(u"seek to %lld outside %lld bytes", (long long)InPos, (long long)Size));
        return;
    }
    Pos = InPos;
}

FMemoryWriter::FMemoryWriter(TArray<uint8>& InBytes, bool Append) : Bytes(InBytes)
{
    ArIsSaving = true;
    if (Append)
        Pos = int64(Bytes.size());
    else
        Bytes.clear();
}

void FMemoryWriter::Serialize(void* Data, int64 Length)
{
    if (Length <= 0)
        return;
    if (Pos < 0)
    {
        SetError(u"write before the start of the buffer");
        return;
    }
    // The buffer only grows when the write passes its end: 4 bytes at position 10 of 12 make it
    // 14, while 4 at position 2 overwrite in place.
    if (size_t(Pos + Length) > Bytes.size())
        Bytes.resize(size_t(Pos + Length));
    std::memcpy(Bytes.data() + Pos, Data, size_t(Length));
    Pos += Length;
}
