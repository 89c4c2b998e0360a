/*
 * Imports message and binary files as assets that hold the file's bytes. The two constructors
 * declare which extension and asset class each factory handles. Both CreateFromBinary overrides
 * hand their arguments to one template, _ImportBytes, and differ only in the asset class and in
 * the member that receives the bytes.
 */
#include "Development/Src/QuorEditor/Browser/QuorResourceFactories.h"

#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"

IMPLEMENT_CLASS(UQuorMessageFactory)
IMPLEMENT_CLASS(UQuorBinaryFactory)

namespace
{
// The asset Name of class T with the bytes from Buffer to BufferEnd, exactly.
template <class T>
T* _ImportBytes(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, const uint8* Buffer,
                const uint8* BufferEnd, TArray<uint8> T::*Bytes)
{
    // RF_Public is added to whatever flags the caller passes. A null here ends the import before
    // any bytes are touched.
    T* Asset = FindOrMakeFactoryAsset<T>(Class, InParent, Name, Flags | RF_Public);
    if (!Asset)
        return nullptr;
    TArray<uint8>& Array = Asset->*Bytes;
    // The old contents go first, so an empty or null buffer leaves an empty array instead of the
    // previous import's bytes.
    Array.clear();
    Array.shrink_to_fit();
    if (Buffer && BufferEnd > Buffer)
        Array.assign(Buffer, BufferEnd);
    return Asset;
}
} // namespace

UQuorMessageFactory::UQuorMessageFactory()
{
    bEditorImport = true;
    SupportedClass = UQuorMessageResource::StaticClass();
    Formats = {FString(TEXT("msg;message file"))};
    bCreateNew = false;
    // Matches the override below, which takes the file as raw bytes.
    bText = false;
    Description = TEXT("message data");
}

UObject* UQuorMessageFactory::CreateFromBinary(UClass* Class, UObject* InParent, FName Name,
                                               EObjectFlags Flags, UObject*, const TCHAR*,
                                               const uint8* Buffer, const uint8* BufferEnd)
{
    return _ImportBytes<UQuorMessageResource>(Class, InParent, Name, Flags, Buffer, BufferEnd,
                                              &UQuorMessageResource::MessageData);
}

UQuorBinaryFactory::UQuorBinaryFactory()
{
    bEditorImport = true;
    SupportedClass = UQuorBinaryResource::StaticClass();
    Formats = {FString(TEXT("bin;binary file"))};
    bCreateNew = false;
    bText = false;
    Description = TEXT("binary data");
}

UObject* UQuorBinaryFactory::CreateFromBinary(UClass* Class, UObject* InParent, FName Name,
                                              EObjectFlags Flags, UObject*, const TCHAR*, const uint8* Buffer,
                                              const uint8* BufferEnd)
{
    return _ImportBytes<UQuorBinaryResource>(Class, InParent, Name, Flags, Buffer, BufferEnd,
                                             &UQuorBinaryResource::BinaryData);
}
