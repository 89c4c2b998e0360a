// The import factories of the game's byte-container assets: message
// resources (".msg") and binary resources (".bin"), each the file's bytes
// unchanged.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Editor/Factory.h"

// "<name>.msg" -> the `UQuorMessageResource` Name (made Public), its bytes
// replaced by the file's.
class UQuorMessageFactory : public UFactory
{
    DECLARE_CLASS(UQuorMessageFactory, UFactory, CLASS_None, QuorEditor)

public:
    UQuorMessageFactory();
    UObject* CreateFromBinary(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                              UObject* Context, const TCHAR* Type, const uint8* Buffer,
                              const uint8* BufferEnd) override;
};

// "<name>.bin" -> the `UQuorBinaryResource` Name (made Public), likewise.
class UQuorBinaryFactory : public UFactory
{
    DECLARE_CLASS(UQuorBinaryFactory, UFactory, CLASS_None, QuorEditor)

public:
    UQuorBinaryFactory();
    UObject* CreateFromBinary(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                              UObject* Context, const TCHAR* Type, const uint8* Buffer,
                              const uint8* BufferEnd) override;
};
