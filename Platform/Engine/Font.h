// Fonts: objects of font packages, loaded by package and object name.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

class UFont : public UObject
{
    DECLARE_CLASS(UFont, UObject, CLASS_None, Engine)

public:
    // The font ObjectName of package PackageName, loading the package when it
    // is not in memory. A package that has no file answers nullptr with one
    // warning line; a package that does not read, or an object that is missing
    // or is no font, answers nullptr with the loader's warning.
    static UFont* Load(const FString& PackageName, const FString& ObjectName);
};
