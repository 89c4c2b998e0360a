// "VendrakeEd ImportTextures -source=<dir> -package=<Name> [-defaultmaterial]
// [-text=<file>]...": every PNG of the folder becomes a UTexture2D (RGBA8 with
// mips) named after the file in package Name, saved as
// "..\QuorGame\CookedPC\<Name>.upk"; one line is logged per object made.
// -defaultmaterial adds "DefaultMaterial", the engine's lit grey. Each -text
// file (objects in the text form, e.g. materials over those textures, which
// they name without the package) is made into the package after the
// textures; one that does not read writes nothing. Other files of the folder are
// named in a warning. A PNG that does not read is an error naming the file
// and the object; the others are still read, but nothing is written (the old
// package stays as it was) and the commandlet answers 1. A folder with no PNG
// is an error.
#pragma once

#include "Platform/Editor/Commandlet.h"

class UImportTexturesCommandlet : public UCommandlet
{
    DECLARE_CLASS(UImportTexturesCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};
