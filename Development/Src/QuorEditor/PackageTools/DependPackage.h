// The depend-package commandlet: for each package, the other packages that
// loading it brings into memory.
#pragma once

#include "Platform/Editor/Commandlet.h"

// "PellDependPackage <output directory> <package> [<package> ...]": writes
// "<dir>/<package>.txt" for each package that loads: the line of its own
// name and a tab-led line per top-level package that its load (and its
// world's streaming levels) brought in, in object table order. 0; 1 when an
// output file could not be made or a package's name cannot name one (the
// other packages are still written). Fewer than two tokens do nothing.
class UPellDependPackageCommandlet : public UCommandlet
{
    DECLARE_CLASS(UPellDependPackageCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

// The text of one dependency list as its writer stores it: one byte per
// character (127 above 255), each line ended by CR LF.
TArray<uint8> PellDependPackage_EncodeLines(const TArray<FString>& Lines);
