// A stand-in left under an object's old name and outer when the object moves
// to another package, so references stored elsewhere still find it.
#pragma once

#include "Platform/Core/Object/Class.h"

class UObjectRedirector : public UObject
{
    DECLARE_CLASS(UObjectRedirector, UObject, CLASS_None, Core)

public:
    void Serialize(FArchive& Ar) override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The moved object.
    UObject* DestinationObject = nullptr;
};

// Obj itself, or the object its chain of redirectors ends at (nullptr for a
// redirector without a destination or a chain that loops).
UObject* FollowRedirectors(UObject* Obj);
