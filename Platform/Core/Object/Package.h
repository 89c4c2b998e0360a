// Packages: outermost objects, saved to and loaded from our own ".upk" format.
//
// File layout (all numbers in the file's byte order; a byte-swapped file
// starts with the magic reversed):
//   summary   FPackageSummary (tag, version, licensee version, flags, table
//             counts and offsets, total size)
//   names     NameCount x FString (plain name texts)
//   imports   ImportCount x { int32 ClassPackage, int32 ClassName (name indices),
//                             int32 OuterIndex, int32 ObjectName, int32 ObjectNumber }
//   exports   ExportCount x { int32 ClassPackage, int32 ClassName, int32 OuterIndex,
//                             int32 ObjectName, int32 ObjectNumber, uint64 ObjectFlags,
//                             int32 SerialOffset, int32 SerialSize }
//   data      each export as its Serialize writes it
// Inside export data a name is (int32 name index, int32 number) and an object
// reference is a package index: 0 none, N > 0 export N-1, N < 0 import -N-1.
// An OuterIndex is a package index too; 0 means the package itself (exports)
// or "outermost" (imports: the import is a package).
#pragma once

#include <functional>

#include "Platform/Core/Object/Class.h"

class UPackage : public UObject
{
    DECLARE_CLASS(UPackage, UObject, CLASS_None, Core)

public:
    // The game path the package was loaded from or last saved to.
    const FString& GetFileName() const { return FileName; }
    void SetFileName(const FString& Path) { FileName = Path; }
    uint32 PackageFlags = 0;
    // The licensee version of the file the package was loaded from (ours
    // for a package made in memory).
    int32 LinkerLicenseeVersion = GPackageFileLicenseeVersion;

private:
    FString FileName;
};

inline constexpr uint32 PACKAGE_FILE_TAG = 0x4B504456; // "VDPK" in a little-endian file
inline constexpr int32 PACKAGE_FILE_VERSION = GPackageFileVersion;
inline constexpr int32 PACKAGE_FILE_LICENSEE_VERSION = GPackageFileLicenseeVersion;
inline constexpr uint32 PKG_ByteSwapped = 1u << 0; // numbers stored big-endian

struct FPackageSummary
{
    uint32 Tag = PACKAGE_FILE_TAG;
    int32 Version = PACKAGE_FILE_VERSION;
    int32 LicenseeVersion = PACKAGE_FILE_LICENSEE_VERSION;
    uint32 PackageFlags = 0;
    int32 NameCount = 0;
    int32 NameOffset = 0;
    int32 ImportCount = 0;
    int32 ImportOffset = 0;
    int32 ExportCount = 0;
    int32 ExportOffset = 0;
    int32 TotalSize = 0; // bytes in the whole file
    static constexpr int32 SerializedSize = 44;
};

// Save options.
inline constexpr uint32 SAVE_None = 0;
inline constexpr uint32 SAVE_ByteSwap = 1u << 0; // write the numbers big-endian

// The top-level package of that name, made when missing.
UPackage* CreatePackage(const FString& Name);

// Writes every non-transient object inside Package (Package itself excluded)
// to GamePath, through a temporary file renamed into place. References to
// objects of other packages become imports; references to transient objects
// are saved as none. False on failure, the old file then untouched: the
// fault goes to OutError when it is given (the caller reports it), otherwise
// to a logged warning.
bool SavePackage(UPackage* Package, const FString& GamePath, uint32 SaveFlags = SAVE_None,
                 FString* OutError = nullptr);

// Answers the package when it is in memory already; otherwise finds
// "<Name>.upk" in the search paths (or takes NameOrPath as a file path when
// it has a separator or the ".upk" extension), checks the whole file, makes
// its objects, reads them and calls PostLoad. Imports load their packages.
// On any failure nothing of the package stays in memory, a warning naming the
// package and the fault is logged, OutError receives the same text and the
// answer is nullptr.
UPackage* LoadPackage(const FString& NameOrPath, FString* OutError = nullptr);

// Consulted by LoadPackage for a package name (not a path) before anything
// else: true with OutName to load OutName instead. One at a time; an empty
// function removes it.
void SetPackageNameRedirector(std::function<bool(const FString& Name, FString& OutName)> Redirector);

// Makes and reads again from its file the objects of an in-memory package
// that the collector has taken; the objects still there are kept as they are.
// False for a package not loaded from a file or being loaded, and when the
// file fails (a warning is logged, OutError set, nothing of the package
// changes).
bool ReloadCollectedObjects(UPackage* Package, FString* OutError = nullptr);

// Loads PackageName and finds ObjectName (a path inside it) of Class. With a
// null PackageName, ObjectName is "Package.Object". nullptr with a warning
// when the package, the object or its class does not fit.
UObject* StaticLoadObject(UClass* Class, const TCHAR* PackageName, const TCHAR* ObjectName,
                          FString* OutError = nullptr);
template <class T>
T* LoadObject(const TCHAR* PackageName, const TCHAR* ObjectName, FString* OutError = nullptr)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), PackageName, ObjectName, OutError));
}

// Directories (game paths) searched for "<Name>.upk", without regard to case.
// The default list is "..\QuorGame\CookedPC" alone.
void AddPackageSearchPath(const FString& Dir);
void ResetPackageSearchPaths();
const TArray<FString>& GetPackageSearchPaths();
// The game path of "<Name>.upk" in the search paths; false when none holds it.
bool FindPackageFile(const FString& Name, FString& OutPath);
