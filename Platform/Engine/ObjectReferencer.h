// An object that holds others: while it lives (kept by the root set, say),
// the collector keeps everything it references.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

class UObjectReferencer : public UObject
{
    DECLARE_CLASS(UObjectReferencer, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    TArray<UObject*> ReferencedObjects;
};
