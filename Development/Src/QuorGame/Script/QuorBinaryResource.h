// Binary resources: a data table file's bytes, unchanged, for the field's
// binary table reader.
#pragma once

#include "Platform/Core/Object/Object.h"

class UQuorBinaryResource : public UObject
{
    DECLARE_CLASS(UQuorBinaryResource, UObject, CLASS_None, QuorGame)

public:
    TArray<uint8> BinaryData;

    static void StaticRegisterProperties(UClass* Class);
};
