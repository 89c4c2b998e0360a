// The move-script fix-up: rewrites a package's import rows (and our export
// rows, which name their class directly) from classes that moved to where
// they are now, while the package is read.
#pragma once

#include "Platform/Core/Object/Package.h"

// One moved class: names compare by index and number.
struct FQvScriptMoveEntry
{
    FName SrcPackage;
    FName SrcClass;
    FName DstPackage;
    FName DstClass;
};

class QvMoveScriptHelper : public FFixupImportMapHelper
{
public:
    // The table stays the caller's; the helper neither changes nor frees it.
    explicit QvMoveScriptHelper(const TArray<FQvScriptMoveEntry>* InMoveTable) : MoveTable(InMoveTable) {}
    void FixupImportMap(FLinkerLoad* Linker) override;

    const TArray<FQvScriptMoveEntry>* MoveTable = nullptr;
};
