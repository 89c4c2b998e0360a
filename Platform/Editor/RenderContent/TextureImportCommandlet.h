// "VendrakeEd ImportTextures -source=<dir> -package=<Name> [-defaultmaterial]":
// every PNG of the folder becomes a UTexture2D (RGBA8 with mips) named after
// the file in package Name, saved as "..\QuorGame\CookedPC\<Name>.upk".
// -defaultmaterial adds "DefaultMaterial", the engine's lit grey. A PNG that
// does not read is an error naming the file and the object; the others are
// still imported and saved, and the commandlet answers 1.
#pragma once

#include "Platform/Editor/Commandlet.h"

class UImportTexturesCommandlet : public UCommandlet
{
    DECLARE_CLASS(UImportTexturesCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};
