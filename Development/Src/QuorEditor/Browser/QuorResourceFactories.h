// The import factories of the game's byte-container assets: message
// resources (".msg") and binary resources (".bin"), each the file's bytes
// unchanged. Also the find-or-make step the game's factories share.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Editor/Factory.h"

// The object Name of class T directly in InParent, made there with Flags
// when there is none; null (logged) when another class holds the name.
template <class T>
T* QuorEditor_FindOrMakeAsset(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags)
{
    if (UObject* Existing = FindObject<UObject>(InParent, Name.ToString()))
    {
        if (Existing->GetOuter() == InParent)
        {
            if (Existing->IsA(T::StaticClass()))
                return static_cast<T*>(Existing);
            GLog->Logf(NAME_Error, TEXT("%s: the name is taken by a %s"), *Existing->GetPathName(),
                       *Existing->GetClass()->GetName());
            return nullptr;
        }
    }
    return ConstructObject<T>(Class && Class->IsChildOf(T::StaticClass()) ? Class : T::StaticClass(),
                              InParent, Name, Flags);
}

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
