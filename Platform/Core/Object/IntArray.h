// An object holding one array of integers (a package's tables of numbers).
#pragma once

#include "Platform/Core/Object/Class.h"

class UIntArray : public UObject
{
    DECLARE_CLASS(UIntArray, UObject, CLASS_None, Core)

public:
    static void StaticRegisterProperties(UClass* Class);

    TArray<int32> Data;
};
