// What the content commandlets share: the package files they walk, the
// read-only test, the save of a changed package and the collection between
// packages.
#pragma once

#include "Platform/Core/FString.h"

class UObject;
class UPackage;

// Every package file of the package file cache, sorted game paths.
TArray<FString> GetContentPackageFiles();
// The file of the package named Name ("Name" or "Name.ext"); false when the
// cache knows none.
bool FindContentPackageFile(const FString& Name, FString& OutPath);


// Saves Package to GamePath. A read-only file is left as it is: it is named
// in a warning ("<tool>: <file> is read-only, not saved") and the answer is
// false; so is a save that fails, with its fault.
bool SaveContentPackage(const TCHAR* Tool, UPackage* Package, const FString& GamePath);

// Whether Name holds "LocalShaderCache" or "RefShaderCache" (case-sensitive).
bool IsShaderCacheFile(const FString& Name);

// The full collection between packages: only native objects are kept (and
// the root set).
void CollectGarbageKeepingNative();

// Keeps an object (the running commandlet) in the root set while it lives,
// so the collections between packages leave it alone.
class FKeepRooted
{
public:
    explicit FKeepRooted(UObject* InObject);
    ~FKeepRooted();
    FKeepRooted(const FKeepRooted&) = delete;
    FKeepRooted& operator=(const FKeepRooted&) = delete;

private:
    UObject* Object;
    bool bWasRooted;
};

// Whether the file's extension is Extension (without the dot, any case).
bool HasFileExtension(const FString& File, const TCHAR* Extension);

// Writes Line to the log and to stdout (commandlet runs keep the log off the
// terminal).
void PrintFinding(const FString& Line);
