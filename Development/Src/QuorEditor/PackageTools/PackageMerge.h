// Regrouping assets between package files: every top-level object of several
// packages into one, or each top-level object of one package into a package
// of its own.
#pragma once

#include "Platform/Editor/Commandlet.h"

// The objects that move with a package's regrouping: live objects directly
// inside it that are neither class defaults nor transient, in object table
// order.
TArray<UObject*> PackageTools_TopLevelObjects(const TArray<UPackage*>& Packages);

// The first of Name, Name_0, Name_1, ... that is free for Obj in Outer.
FName PackageTools_UniqueMergeName(UObject* Obj, UObject* Outer);

// "QvMergePackages <source> <source> [<source> ...] <new package>": moves the
// sources' objects into the new package (a taken name becomes "%s_%d"), saves
// it beside the first source and saves the sources again with redirectors in
// place of what moved. 0, or -1 for wrong arguments, a source without a
// package file, when no source loads or when the new package cannot be
// written (the sources are then not saved).
class UQvMergePackagesCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQvMergePackagesCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

// "QvSplitPackage <source> <output directory>": each top-level object that is
// not a redirector goes into the package named like it, saved into the
// directory ("TheWorld" with the map extension). An object whose package
// already holds one of its name is not moved (a warning says so). 0, or -1
// for wrong arguments.
class UQvSplitPackageCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQvSplitPackageCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};
