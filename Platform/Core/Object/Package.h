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
// else: true with OutName to load OutName (a name or a file path) instead.
// One at a time; an empty function removes it.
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

// ---- A package's tables, read without making its objects ----

struct FPackageImportRow
{
    FName ClassPackage;
    FName ClassName;
    int32 OuterIndex = 0; // 0 outermost, -(i+1) import i
    FName ObjectName;
};
struct FPackageExportRow
{
    FName ClassPackage;
    FName ClassName;
    int32 OuterIndex = 0; // 0 the package, N > 0 export N-1
    FName ObjectName;
    uint64 ObjectFlags = 0;
};
struct FPackageTables
{
    FPackageSummary Summary;
    TArray<FString> Names;
    TArray<FPackageImportRow> Imports;
    TArray<FPackageExportRow> Exports;
};

// Reads the summary, names, imports and exports of a package file (a game
// path, or a package name found in the search paths) and checks that they
// fit the file and that every name index is in the name table. Classes are
// not looked up, so a package naming classes that no longer exist reads.
// False with OutError on any fault.
bool ReadPackageTables(const FString& GamePathOrName, FPackageTables& Out, FString& OutError);

// ---- The loader's import table and its fix-up hook ----

// One row of the import table of a package being read.
struct FLinkerImport
{
    FName ObjectName;
    int32 OuterIndex = 0;
    FName ClassPackage;
    FName ClassName;
    UObject* XObject = nullptr; // the resolved object
    int32 SourceIndex = INDEX_NONE;
};

// A package being read: its tables after they were read and checked, before
// its imports are found and its objects made. Our exports name their class
// directly (not through an import), so they are shown to the fix-up too.
class FLinkerLoad
{
public:
    FString PackageName;
    FString FileName;
    FPackageSummary Summary;
    TArray<FLinkerImport> ImportMap;
    TArray<FPackageExportRow> ExportMap;
    bool bImportMapFixedUp = false;

    // Runs the installed fix-up helper once per loader.
    void FixupImportMap();
    // Finds (loading its package when needed) the object of import row
    // Index and its outers; false with OutError when it does not resolve.
    bool VerifyImport(int32 Index, FString& OutError);
};

// Rewrites a loader's import table after it was read, before it resolves.
class FFixupImportMapHelper
{
public:
    virtual ~FFixupImportMapHelper() = default;
    virtual void FixupImportMap(FLinkerLoad* Linker) { (void)Linker; }

    // The first row with these names (index and number) and this outer; -1 when none.
    int32 FindImportRow(FLinkerLoad* Linker, FName ClassPackage, FName ClassName, FName ObjectName,
                        int32 OuterIndex);
    // Writes the row's four fields, forgets what it resolved to and verifies
    // it again (a failure is not reported here: the load reports it).
    void SetImportRow(FLinkerLoad* Linker, int32 Index, FName ClassPackage, FName ClassName, FName ObjectName,
                      int32 OuterIndex);
    // Appends a row filled from Row; answers its index.
    int32 AddImportRow(FLinkerLoad* Linker, const FLinkerImport& Row);
};

// The installed helper, null at start; only ResetPackageLoaders writes it.
extern FFixupImportMapHelper* GImportMapFixupHelper;
// True while a commandlet runs (the only mode that installs a helper).
extern bool GIsRunningCommandlet;

// Detaches the loaders of Package (every package when null). In commandlet
// mode it first installs Helper (null uninstalls); otherwise Helper has no
// effect. Our loaders live only while a package is read, so detaching has
// nothing more to do.
void ResetPackageLoaders(UPackage* Package, FFixupImportMapHelper* Helper = nullptr);
