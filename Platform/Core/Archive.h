// Archives: one interface for loading, saving and counting memory.
#pragma once

#include "Platform/Core/FName.h"

#include <memory>

class UObject;

// The versions of the data written now: our package format's version and
// the licensee version (the game's own data revisions, 9). Archives start
// with these; a package loader sets the ones its file was written with.
inline constexpr int32 GPackageFileVersion = 2;
inline constexpr int32 GPackageFileLicenseeVersion = 9;

class FArchive
{
public:
    virtual ~FArchive() = default;

    // Moves Length raw bytes in the archive's direction.
    virtual void Serialize(void* Data, int64 Length) = 0;
    // Names and object references: the default stores a name's text and
    // refuses object references; package archives override both.
    virtual void SerializeName(FName& N);
    virtual void SerializeObject(UObject*& Obj);
    // Memory counting archives add the bytes an object keeps.
    virtual void CountBytes(SIZE_T /*InNum*/, SIZE_T /*InMax*/) {}

    virtual int64 Tell() { return INDEX_NONE; }
    virtual int64 TotalSize() { return INDEX_NONE; }
    virtual void Seek(int64 /*Pos*/) {}
    virtual bool Close() { return !ArIsError; } // false when anything failed
    bool AtEnd() { return Tell() >= TotalSize(); }

    bool IsLoading() const { return ArIsLoading; }
    bool IsSaving() const { return ArIsSaving; }
    bool IsCountingMemory() const { return ArIsCountingMemory; }
    bool IsError() const { return ArIsError; }
    bool ForceByteSwapping() const { return ArForceByteSwapping; }
    void SetByteSwapping(bool Swap) { ArForceByteSwapping = Swap; }
    // Marks the archive failed; the first message is kept for the report.
    void SetError(const FString& Why);
    const FString& GetError() const { return ArError; }

    // Versions of the data read or written (newer fields are gated on them).
    int32 Ver() const { return ArVer; }
    int32 LicenseeVer() const { return ArLicenseeVer; }
    void SetVer(int32 InVer) { ArVer = InVer; }
    void SetLicenseeVer(int32 InVer) { ArLicenseeVer = InVer; }

    // Moves a value of Size bytes, reversing its bytes when byte swapping.
    void ByteOrderSerialize(void* V, int32 Size);

    friend FArchive& operator<<(FArchive& Ar, int8& V)
    {
        Ar.Serialize(&V, 1);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, uint8& V)
    {
        Ar.Serialize(&V, 1);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, int16& V)
    {
        Ar.ByteOrderSerialize(&V, 2);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, uint16& V)
    {
        Ar.ByteOrderSerialize(&V, 2);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, int32& V)
    {
        Ar.ByteOrderSerialize(&V, 4);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, uint32& V)
    {
        Ar.ByteOrderSerialize(&V, 4);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, int64& V)
    {
        Ar.ByteOrderSerialize(&V, 8);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, uint64& V)
    {
        Ar.ByteOrderSerialize(&V, 8);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, float& V)
    {
        Ar.ByteOrderSerialize(&V, 4);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, double& V)
    {
        Ar.ByteOrderSerialize(&V, 8);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, char16_t& V)
    {
        Ar.ByteOrderSerialize(&V, 2);
        return Ar;
    }
    friend FArchive& operator<<(FArchive& Ar, FName& N)
    {
        Ar.SerializeName(N);
        return Ar;
    }

protected:
    bool ArIsLoading = false;
    bool ArIsSaving = false;
    bool ArIsCountingMemory = false;
    bool ArIsError = false;
    bool ArForceByteSwapping = false;
    int32 ArVer = GPackageFileVersion;
    int32 ArLicenseeVer = GPackageFileLicenseeVersion;
    FString ArError;
};

// Arrays of plain values: int32 count, then each element.
template <class T> FArchive& operator<<(FArchive& Ar, TArray<T>& A)
{
    int32 Count = static_cast<int32>(A.size());
    Ar << Count;
    if (Ar.IsLoading())
    {
        if (Count < 0 || (Ar.TotalSize() >= 0 && Count > Ar.TotalSize() - Ar.Tell()))
        {
            Ar.SetError(FString::Printf(TEXT("array count %d out of range"), Count));
            A.clear();
            return Ar;
        }
        A.clear();
        A.resize(Count);
    }
    for (int32 I = 0; I < Count && !Ar.IsError(); ++I)
        Ar << A[I];
    return Ar;
}

// Reads from a byte buffer it does not own. Reading past the end sets the error.
class FMemoryReader : public FArchive
{
public:
    explicit FMemoryReader(const TArray<uint8>& InBytes)
        : FMemoryReader(InBytes.data(), int64(InBytes.size()))
    {
    }
    FMemoryReader(const void* InData, int64 InSize);
    void Serialize(void* Data, int64 Length) override;
    int64 Tell() override { return Pos; }
    int64 TotalSize() override { return Size; }
    void Seek(int64 InPos) override;

private:
    const uint8* Bytes;
    int64 Size;
    int64 Pos = 0;
};

// Writes into a byte buffer, growing it. Append keeps the buffer's bytes and
// writes after them; otherwise the buffer is emptied first.
class FMemoryWriter : public FArchive
{
public:
    explicit FMemoryWriter(TArray<uint8>& InBytes, bool Append = false);
    void Serialize(void* Data, int64 Length) override;
    int64 Tell() override { return Pos; }
    int64 TotalSize() override { return int64(Bytes.size()); }
    void Seek(int64 InPos) override { Pos = InPos; }

private:
    TArray<uint8>& Bytes;
    int64 Pos = 0;
};

// Counts the memory an object keeps through CountBytes and Serialize.
class FArchiveCountMem : public FArchive
{
public:
    FArchiveCountMem() { ArIsCountingMemory = true; }
    void Serialize(void*, int64) override {}
    void CountBytes(SIZE_T InNum, SIZE_T InMax) override
    {
        Num += InNum;
        Max += InMax;
    }
    SIZE_T GetNum() const { return Num; }
    SIZE_T GetMax() const { return Max; }

private:
    SIZE_T Num = 0;
    SIZE_T Max = 0;
};
