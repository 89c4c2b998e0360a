/*
 * Writes the objects inside a package to one file and makes them again from it. SavePackage
 * serializes the exports into buffers first, which fills the name and import tables of
 * FSaveContext, then lays out header, tables and data. LoadPackage hands the file to
 * FPackageLoader, which checks the tables, lets the fix-up helper change the imports, resolves
 * them through VerifyImport, makes the exports and only then reads their data. Resolving an import
 * can load further packages, so loads nest; LoadingPackages is the shared stack that stops a
 * circle.
 */
#include "Platform/Core/Object/Package.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/Object/ObjectPrivate.h"
#include "Platform/Core/Object/ObjectRedirector.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

IMPLEMENT_CLASS(UPackage)

namespace
{
// Five int32 fields, 20 bytes. Table positions and bounds are computed from it, so it must change
// together with SerializeImport.
constexpr int32 ImportEntrySize = 5 * 4;
// Five int32 fields, the 64-bit flags and two more int32 fields make 36 bytes; it must match
// SerializeExport in the same way.
constexpr int32 ExportEntrySize = 5 * 4 + 8 + 2 * 4;

// Reverses the byte order: 0x11223344 becomes 0x44332211. ReadTables uses it to recognise the tag
// of a file written in the other order.
uint32 SwapBytes32(uint32 V)
{
    return (V >> 24) | ((V >> 8) & 0xFF00u) | ((V << 8) & 0xFF0000u) | (V << 24);
}

struct FSearchPaths
{
    TArray<FString> Dirs{FString(TEXT("..\\QuorGame\\CookedPC"))};
};
FSearchPaths& SearchPaths()
{
    static TNoDestroy<FSearchPaths> S;
    return S.Get();
}

// Packages being loaded right now, to refuse circular imports.
TArray<FString>& LoadingPackages()
{
    static TNoDestroy<TArray<FString>> L;
    return L.Get();
}

// An import row as stored. The class and object names are positions in the name table. OuterIndex
// is 0 for an outermost object, otherwise negative: -1 is import row 0.
struct FImportEntry
{
    int32 ClassPackage = 0;
    int32 ClassName = 0;
    int32 OuterIndex = 0;
    int32 ObjectName = 0;
    int32 ObjectNumber = 0;
};

// An export row as stored. OuterIndex is 0 for an object directly in the package, otherwise the
// outer's row plus one, so 3 means row 2. SerialOffset counts from the start of the file.
struct FExportEntry
{
    int32 ClassPackage = 0;
    int32 ClassName = 0;
    int32 OuterIndex = 0;
    int32 ObjectName = 0;
    int32 ObjectNumber = 0;
    uint64 ObjectFlags = 0;
    int32 SerialOffset = 0;
    int32 SerialSize = 0;
};

// One routine serves reading and writing, so the field order here is the file layout.
// FPackageSummary::SerializedSize must equal the bytes handled here, since SavePackage puts the
// name table right after them.
void SerializeSummary(FArchive& Ar, FPackageSummary& S)
{
    Ar << S.Tag << S.Version << S.LicenseeVersion << S.PackageFlags << S.NameCount << S.NameOffset
       << S.ImportCount << S.ImportOffset << S.ExportCount << S.ExportOffset << S.TotalSize;
}

void SerializeImport(FArchive& Ar, FImportEntry& E)
{
    Ar << E.ClassPackage << E.ClassName << E.OuterIndex << E.ObjectName << E.ObjectNumber;
}

void SerializeExport(FArchive& Ar, FExportEntry& E)
{
    Ar << E.ClassPackage << E.ClassName << E.OuterIndex << E.ObjectName << E.ObjectNumber << E.ObjectFlags
       << E.SerialOffset << E.SerialSize;
}

// ---- Saving ----

struct FSaveContext
{
    UPackage* Package = nullptr;
    TArray<FName> Names; // plain names, by table index
    // Keyed by the name's index without its number, so names that differ only in their number
    // share one table entry; the number is stored beside each use.
    std::unordered_map<int32, int32> NameMap;
    std::unordered_map<UObject*, int32> ExportMap; // object -> package index (> 0)
    TArray<UObject*> Exports;
    std::unordered_map<UObject*, int32> ImportMap; // object -> package index (< 0)
    TArray<UObject*> Imports;

    int32 NameIndex(FName N)
    {
        auto It = NameMap.find(N.GetIndex());
        if (It != NameMap.end())
            return It->second;
        const int32 Index = int32(Names.size());
        Names.push_back(FName(*N.GetPlainName(), 0, FNAME_Add));
        NameMap.emplace(N.GetIndex(), Index);
        return Index;
    }

    // Package index of a reference: exports, imports (made on first use), 0 for none.
    int32 ObjectIndex(UObject* Obj)
    {
        if (!Obj || Obj == Package)
            return 0;
        if (auto It = ExportMap.find(Obj); It != ExportMap.end())
            return It->second;
        if (Obj->IsIn(Package))
            return 0; // inside the package but not saved (transient)
        // An outside object that is transient, pending kill or below a transient outer is stored
        // as no reference, so the file does not import something that lives only in memory.
        if (Obj->HasAnyFlags(RF_Transient | RF_PendingKill) || Obj->IsIn(GetTransientPackage()))
            return 0;
        for (const UObject* O = Obj; O; O = O->GetOuter())
            if (O->HasAnyFlags(RF_Transient))
                return 0;
        if (auto It = ImportMap.find(Obj); It != ImportMap.end())
            return It->second;
        // The outer first, so an import's outer is always known when it is read.
        if (Obj->GetOuter())
            ObjectIndex(Obj->GetOuter());
        Imports.push_back(Obj);
        // The first import gets -1, the second -2; the loader turns -2 back into row 1. The outer
        // has been added by now, so its row comes earlier.
        const int32 Index = -int32(Imports.size());
        ImportMap.emplace(Obj, Index);
        return Index;
    }
};

// Collects one export's bytes in memory. Names and object references go out as table indices, and
// looking them up in the shared FSaveContext adds missing entries, so serializing an object is
// also what discovers the names and imports it needs.
class FPackageSaveArchive : public FArchive
{
public:
    FPackageSaveArchive(TArray<uint8>& Bytes, FSaveContext& InContext, bool Swap)
        : Writer(Bytes), Context(InContext)
    {
        ArIsSaving = true;
        ArForceByteSwapping = Swap;
    }
    void Serialize(void* Data, int64 Length) override { Writer.Serialize(Data, Length); }
    int64 Tell() override { return Writer.Tell(); }
    int64 TotalSize() override { return Writer.TotalSize(); }
    void Seek(int64 Pos) override { Writer.Seek(Pos); }
    void SerializeName(FName& N) override
    {
        int32 Index = Context.NameIndex(N);
        int32 Number = N.GetNumber();
        *this << Index << Number;
    }
    void SerializeObject(UObject*& Obj) override
    {
        int32 Index = Context.ObjectIndex(Obj);
        *this << Index;
    }

private:
    FMemoryWriter Writer;
    FSaveContext& Context;
};

// A caller that takes the error reports it; otherwise it is warned here, so
// the fault is printed once.
bool SaveFailed(UPackage* Package, const FString& Why, FString* OutError)
{
    const FString Text =
        FString::Printf(TEXT("SavePackage '%s': %s"), Package ? *Package->GetName() : TEXT("None"), *Why);
    if (OutError)
        *OutError = Text;
    else
        warnf(TEXT("%s"), *Text);
    return false;
}

// Decides what becomes an export. Anything below a transient outer is left out too, as that outer
// is not saved. The walk passes over packages; SavePackage has already refused a transient one.
bool ShouldSave(UObject* Obj)
{
    if (Obj->HasAnyFlags(RF_Transient | RF_PendingKill | RF_ClassDefaultObject))
        return false;
    if (Obj->GetClass()->HasAnyClassFlags(CLASS_Transient))
        return false;
    for (const UObject* O = Obj->GetOuter(); O; O = O->GetOuter())
        if (O->HasAnyFlags(RF_Transient) && !O->IsA(UPackage::StaticClass()))
            return false;
    return true;
}
} // namespace

// Answers the existing package of that name if there is one. A None name gives nullptr, and so
// does a name held by a top-level object that is not a package, because the Cast fails.
UPackage* CreatePackage(const FString& Name)
{
    const FName PackageName(Name);
    if (PackageName.IsNone())
        return nullptr;
    if (UObject* Existing = FObjectTable::FindInOuter(nullptr, PackageName))
        return Cast<UPackage>(Existing);
    UClass* PackageClass = UPackage::StaticClass();
    PackageClass->Link();
    return static_cast<UPackage*>(
        FObjectTable::ConstructInternal(PackageClass, nullptr, PackageName, RF_NoFlags));
}

// Builds the whole file in memory and writes it in one call. The order matters: object data first,
// then the export and import rows, then the name table, because each earlier step can still add
// names or imports. The package's file name and flags change only after the file is written.
bool SavePackage(UPackage* Package, const FString& GamePath, uint32 SaveFlags, FString* OutError)
{
    if (!Package)
        return SaveFailed(Package, TEXT("no package given"), OutError);
    if (Package->HasAnyFlags(RF_Transient))
        return SaveFailed(Package, TEXT("the package is transient"), OutError);
    const bool Swap = (SaveFlags & SAVE_ByteSwap) != 0;

    FSaveContext Context;
    Context.Package = Package;
    TArray<UObject*> Inside;
    GetObjectsWithOuter(Package, Inside, true);
    for (UObject* Obj : Inside)
        if (ShouldSave(Obj))
        {
            // The position in Exports plus one is the package index, so the first saved object
            // gets 1. The map is complete before serializing starts, so exports can refer to each
            // other in either direction.
            Context.Exports.push_back(Obj);
            Context.ExportMap.emplace(Obj, int32(Context.Exports.size()));
        }

    // Export data first: it decides the names and imports.
    TArray<TArray<uint8>> Data(Context.Exports.size());
    for (size_t I = 0; I < Context.Exports.size(); ++I)
    {
        UObject* Obj = Context.Exports[I];
        FPackageSaveArchive Ar(Data[I], Context, Swap);
        Obj->Serialize(Ar);
        if (Ar.IsError())
            return SaveFailed(Package, FString::Printf(TEXT("%s: %s"), *Obj->GetFullName(), *Ar.GetError()),
                              OutError);
        if (Data[I].size() > size_t(INT32_MAX / 2))
            return SaveFailed(Package, FString::Printf(TEXT("%s is too large"), *Obj->GetFullName()),
                              OutError);
    }

    TArray<FExportEntry> ExportTable(Context.Exports.size());
    for (size_t I = 0; I < Context.Exports.size(); ++I)
    {
        UObject* Obj = Context.Exports[I];
        FExportEntry& E = ExportTable[I];
        E.ClassPackage = Context.NameIndex(Obj->GetClass()->GetPackageName());
        E.ClassName = Context.NameIndex(Obj->GetClass()->GetFName());
        // The outer's row may come after this one, as exports stand in object table order;
        // CreateExport copes by making outers first.
        E.OuterIndex = Obj->GetOuter() == Package ? 0 : Context.ObjectIndex(Obj->GetOuter());
        E.ObjectName = Context.NameIndex(Obj->GetFName());
        E.ObjectNumber = Obj->GetFName().GetNumber();
        E.ObjectFlags = Obj->GetFlags() & RF_LoadContextFlags;
        E.SerialSize = int32(Data[I].size());
    }
    // Imports may grow while their outers are added, so index by position.
    TArray<FImportEntry> ImportTable;
    for (size_t I = 0; I < Context.Imports.size(); ++I)
    {
        UObject* Obj = Context.Imports[I];
        FImportEntry E;
        E.ClassPackage = Context.NameIndex(Obj->GetClass()->GetPackageName());
        E.ClassName = Context.NameIndex(Obj->GetClass()->GetFName());
        E.OuterIndex = Obj->GetOuter() ? Context.ObjectIndex(Obj->GetOuter()) : 0;
        E.ObjectName = Context.NameIndex(Obj->GetFName());
        E.ObjectNumber = Obj->GetFName().GetNumber();
        ImportTable.push_back(E);
    }

    TArray<uint8> NameBytes;
    {
        FMemoryWriter W(NameBytes);
        W.SetByteSwapping(Swap);
        for (FName N : Context.Names)
        {
            FString Text = N.GetPlainName();
            W << Text;
        }
    }

    // Header, names, import rows, export rows and export data follow each other without gaps. With
    // names ending at byte 500, two imports and three exports, the export rows start at 540 and
    // the data at 648.
    FPackageSummary Summary;
    Summary.PackageFlags = Swap ? PKG_ByteSwapped : 0;
    Summary.NameCount = int32(Context.Names.size());
    Summary.NameOffset = FPackageSummary::SerializedSize;
    Summary.ImportCount = int32(ImportTable.size());
    Summary.ImportOffset = Summary.NameOffset + int32(NameBytes.size());
    Summary.ExportCount = int32(ExportTable.size());
    Summary.ExportOffset = Summary.ImportOffset + Summary.ImportCount * ImportEntrySize;
    int64 Offset = int64(Summary.ExportOffset) + int64(Summary.ExportCount) * ExportEntrySize;
    for (size_t I = 0; I < ExportTable.size(); ++I)
    {
        ExportTable[I].SerialOffset = int32(Offset);
        Offset += ExportTable[I].SerialSize;
    }
    if (Offset > INT32_MAX)
        return SaveFailed(Package, TEXT("the package is larger than 2 GB"), OutError);
    Summary.TotalSize = int32(Offset);

    TArray<uint8> File;
    File.reserve(size_t(Offset));
    FMemoryWriter W(File);
    W.SetByteSwapping(Swap);
    SerializeSummary(W, Summary);
    // The name bytes and the export data were already swapped where needed when their buffers were
    // filled, so they are appended as raw bytes.
    W.Serialize(NameBytes.data(), int64(NameBytes.size()));
    for (FImportEntry& E : ImportTable)
        SerializeImport(W, E);
    for (FExportEntry& E : ExportTable)
        SerializeExport(W, E);
    for (TArray<uint8>& D : Data)
        W.Serialize(D.data(), int64(D.size()));

    // The package's loaders go before its file is replaced; the installed
    // fix-up helper stays.
    ResetPackageLoaders(Package, GImportMapFixupHelper);
    if (!GFileManager->SaveArrayToFile(File, GamePath))
        return SaveFailed(Package, FString::Printf(TEXT("cannot write %s"), *GamePath), OutError);
    Package->SetFileName(GamePath);
    Package->PackageFlags = Summary.PackageFlags;
    return true;
}

// ---- Loading ----

namespace
{
// Reads one export's slice of the file, so Tell and Seek are relative to that slice. The tables
// are held by reference and must outlive the archive. Exports already holds objects whose data may
// not be read yet, which lets references point forward or in circles.
class FPackageLoadArchive : public FArchive
{
public:
    FPackageLoadArchive(const uint8* Data, int64 Size, bool Swap, const TArray<FString>& InNames,
                        const TArray<UObject*>& InExports, const TArray<UObject*>& InImports)
        : Reader(Data, Size), Names(InNames), Exports(InExports), Imports(InImports)
    {
        ArIsLoading = true;
        ArForceByteSwapping = Swap;
    }
    void Serialize(void* Data, int64 Length) override
    {
        Reader.Serialize(Data, Length);
        if (Reader.IsError() && !IsError())
            SetError(Reader.GetError());
    }
    int64 Tell() override { return Reader.Tell(); }
    int64 TotalSize() override { return Reader.TotalSize(); }
    void Seek(int64 Pos) override
    {
        Reader.Seek(Pos);
        if (Reader.IsError() && !IsError())
            SetError(Reader.GetError());
    }
    void SerializeName(FName& N) override
    {
        int32 Index = 0;
        int32 Number = 0;
        *this << Index << Number;
        N = FName();
        if (IsError())
            return;
        if (Index < 0 || Index >= int32(Names.size()) || Number < 0)
        {
            SetError(
                FString::Printf(TEXT("name index %d out of range (%d names)"), Index, int32(Names.size())));
            return;
        }
        N = FName(*Names[Index], Number, FNAME_Add);
    }
    void SerializeObject(UObject*& Obj) override
    {
        int32 Index = 0;
        *this << Index;
        Obj = nullptr;
        if (IsError() || Index == 0)
            return;
        // Undoes FSaveContext::ObjectIndex: 1 is Exports[0], -1 is Imports[0]. The negative side
        // is computed in 64 bits because negating the smallest int32 would overflow.
        if (Index > 0 && Index <= int32(Exports.size()))
            Obj = Exports[Index - 1];
        else if (Index < 0 && -int64(Index) <= int64(Imports.size()))
            Obj = Imports[size_t(-int64(Index) - 1)];
        else
            SetError(FString::Printf(TEXT("object index %d out of range"), Index));
    }

private:
    FMemoryReader Reader;
    const TArray<FString>& Names;
    const TArray<UObject*>& Exports;
    const TArray<UObject*>& Imports;
};

// One load: the file's tables, checked, and what was made from them.
class FPackageLoader
{
public:
    FPackageLoader(const FString& InName, const FString& InPath) : PackageName(InName), Path(InPath) {}

    // For a package not in memory yet. Until Prepare has succeeded no object of this package
    // exists, so a failure there has nothing to undo; after that the half-made package is
    // destroyed together with the objects inside it.
    UPackage* Load(FString& Error)
    {
        if (!GFileManager->LoadFileToArray(Bytes, Path))
        {
            Error = FString::Printf(TEXT("cannot read %s"), *Path);
            return nullptr;
        }
        if (!Prepare(Error))
            return nullptr;
        if (!CreateExports(Error) || !ReadExports(Error))
        {
            if (Package)
                UObject::StaticDestroyObject(Package);
            return nullptr;
        }
        for (UObject* Obj : Exports)
        {
            // Runs after the last export has been read, so PostLoad can rely on the data of the
            // other exports. Their own PostLoad may still be to come: later rows keep
            // RF_NeedPostLoad until their turn.
            Obj->ClearFlags(RF_NeedLoad | RF_NeedPostLoad);
            Obj->PostLoad();
        }
        Package->SetFileName(Path);
        Package->PackageFlags = Summary.PackageFlags;
        return Package;
    }

    // The package is in memory but the collector has taken some of its
    // objects: those are made and read again from the file, the ones still
    // there are kept untouched. On a failure only the objects made here go.
    bool ReloadCollected(FString& Error)
    {
        bKeepExisting = true;
        if (!GFileManager->LoadFileToArray(Bytes, Path))
        {
            Error = FString::Printf(TEXT("cannot read %s"), *Path);
            return false;
        }
        if (!Prepare(Error))
            return false;
        if (!CreateExports(Error) || !ReadExports(Error))
        {
            for (size_t I = 0; I < Exports.size(); ++I)
                if (Exports[I] && !Kept[I])
                    UObject::StaticDestroyObject(Exports[I]);
            return false;
        }
        for (size_t I = 0; I < Exports.size(); ++I)
            if (!Kept[I])
            {
                Exports[I]->ClearFlags(RF_NeedLoad | RF_NeedPostLoad);
                Exports[I]->PostLoad();
            }
        return true;
    }

    // The tables alone, checked, as names; no object is made.
    bool ReadTablesOnly(FPackageTables& Out, FString& Error)
    {
        if (!GFileManager->LoadFileToArray(Bytes, Path))
        {
            Error = FString::Printf(TEXT("cannot read %s"), *Path);
            return false;
        }
        // No fix-up and no class or import lookup happens here, so the rows come out as the file
        // stores them, and a file naming classes this program does not have can still be listed.
        if (!ReadTables(Error) || !CheckRows(Error))
            return false;
        MakeLinker();
        Out.Summary = Summary;
        Out.Names = Names;
        Out.Imports.clear();
        for (const FLinkerImport& Row : Linker.ImportMap)
            Out.Imports.push_back({Row.ClassPackage, Row.ClassName, Row.OuterIndex, Row.ObjectName});
        Out.Exports = Linker.ExportMap;
        return true;
    }

private:
    const FString& Name(int32 Index) const { return Names[Index]; }

    // Each test prepares the next step: the tag gives the byte order needed to read the header,
    // and the table bounds are checked before the header's counts are used to size arrays.
    bool ReadTables(FString& Error)
    {
        const int64 FileSize = int64(Bytes.size());
        if (FileSize < FPackageSummary::SerializedSize)
        {
            Error = FString::Printf(TEXT("file of %lld bytes is too short for a package header"),
                                    (long long)FileSize);
            return false;
        }
        uint32 RawTag = 0;
        std::memcpy(&RawTag, Bytes.data(), 4);
        // The first four bytes are taken in this machine's order. A match means the file has the
        // same order; a match with the reversed tag means values must be swapped while reading.
        if (RawTag == PACKAGE_FILE_TAG)
            Swap = false;
        else if (RawTag == SwapBytes32(PACKAGE_FILE_TAG))
            Swap = true;
        else
        {
            Error = FString::Printf(TEXT("bad magic 0x%08X, not a package"), RawTag);
            return false;
        }
        FMemoryReader R(Bytes);
        R.SetByteSwapping(Swap);
        SerializeSummary(R, Summary);
        if (Summary.Version != PACKAGE_FILE_VERSION)
        {
            Error = FString::Printf(TEXT("version %d, expected %d"), Summary.Version, PACKAGE_FILE_VERSION);
            return false;
        }
        // Licensee data newer than this program knows cannot be read.
        if (Summary.LicenseeVersion < 0 || Summary.LicenseeVersion > PACKAGE_FILE_LICENSEE_VERSION)
        {
            Error = FString::Printf(TEXT("licensee version %d, expected at most %d"), Summary.LicenseeVersion,
                                    PACKAGE_FILE_LICENSEE_VERSION);
            return false;
        }
        if (((Summary.PackageFlags & PKG_ByteSwapped) != 0) != Swap)
        {
            Error = TEXT("byte order flag does not match the header");
            return false;
        }
        if (Summary.TotalSize != FileSize)
        {
            Error = FString::Printf(TEXT("file is %lld bytes, its header says %d (truncated or damaged)"),
                                    (long long)FileSize, Summary.TotalSize);
            return false;
        }
        // Multiplies in 64 bits so that a huge count cannot wrap. In a file of 1000 bytes with an
        // offset of 900, five import rows of 20 bytes fit and six do not. Names vary in length, so
        // their 4 is just a minimum.
        auto TableFits = [&](const TCHAR* What, int32 Count, int32 Offset, int64 EntryMin)
        {
            if (Count < 0 || Offset < FPackageSummary::SerializedSize || Offset > FileSize ||
                int64(Count) * EntryMin > FileSize - Offset)
            {
                Error = FString::Printf(TEXT("%s table (%d entries at %d) outside the file"), What, Count,
                                        Offset);
                return false;
            }
            return true;
        };
        if (!TableFits(TEXT("name"), Summary.NameCount, Summary.NameOffset, 4) ||
            !TableFits(TEXT("import"), Summary.ImportCount, Summary.ImportOffset, ImportEntrySize) ||
            !TableFits(TEXT("export"), Summary.ExportCount, Summary.ExportOffset, ExportEntrySize))
            return false;

        R.Seek(Summary.NameOffset);
        Names.resize(size_t(Summary.NameCount));
        for (FString& N : Names)
        {
            R << N;
            if (R.IsError())
            {
                Error = FString::Printf(TEXT("name table: %s"), *R.GetError());
                return false;
            }
            if (N.IsEmpty())
            {
                Error = TEXT("name table: empty name");
                return false;
            }
        }
        R.Seek(Summary.ImportOffset);
        ImportTable.resize(size_t(Summary.ImportCount));
        for (FImportEntry& E : ImportTable)
            SerializeImport(R, E);
        R.Seek(Summary.ExportOffset);
        ExportTable.resize(size_t(Summary.ExportCount));
        for (FExportEntry& E : ExportTable)
            SerializeExport(R, E);
        if (R.IsError())
        {
            Error = FString::Printf(TEXT("tables: %s"), *R.GetError());
            return false;
        }
        return true;
    }

    bool NameOk(int32 Index, FString& Error) const
    {
        if (Index >= 0 && Index < int32(Names.size()))
            return true;
        Error = FString::Printf(TEXT("name index %d out of range (%d names)"), Index, int32(Names.size()));
        return false;
    }

    // Name indices, outers and data ranges. Classes are looked up after
    // the import fix-up, which may rename them.
    bool CheckRows(FString& Error)
    {
        const int64 DataStart = int64(Summary.ExportOffset) + int64(Summary.ExportCount) * ExportEntrySize;
        // Import row 2 may name outer 0, -1 or -2; -3 would be the row itself. Outers that point
        // only backwards cannot form a loop, so these rows need no walk like the one for exports
        // below.
        for (size_t I = 0; I < ImportTable.size(); ++I)
        {
            const FImportEntry& E = ImportTable[I];
            if (!NameOk(E.ClassPackage, Error) || !NameOk(E.ClassName, Error) || !NameOk(E.ObjectName, Error))
                return false;
            // An import's outer is an earlier import (saving writes outers first).
            if (E.OuterIndex > 0 || -int64(E.OuterIndex) > int64(I) || E.ObjectNumber < 0)
            {
                Error = FString::Printf(TEXT("import %d: bad outer %d"), int32(I), E.OuterIndex);
                return false;
            }
        }
        for (size_t I = 0; I < ExportTable.size(); ++I)
        {
            const FExportEntry& E = ExportTable[I];
            if (!NameOk(E.ClassPackage, Error) || !NameOk(E.ClassName, Error) || !NameOk(E.ObjectName, Error))
                return false;
            if (E.ObjectNumber < 0)
            {
                Error = FString::Printf(TEXT("export %d: bad name number %d"), int32(I), E.ObjectNumber);
                return false;
            }
            const FString ObjName = FName(*Name(E.ObjectName), E.ObjectNumber, FNAME_Add).ToString();
            // The offset is compared with the file size before the data size is, so the
            // subtraction cannot go negative. Data that ends exactly at the end of the file is
            // accepted.
            if (E.SerialSize < 0 || E.SerialOffset < DataStart ||
                int64(E.SerialOffset) > int64(Bytes.size()) ||
                int64(E.SerialSize) > int64(Bytes.size()) - E.SerialOffset)
            {
                Error = FString::Printf(TEXT("export %d (%s): data at %d size %d outside the file"), int32(I),
                                        *ObjName, E.SerialOffset, E.SerialSize);
                return false;
            }
            if (E.OuterIndex < 0 || E.OuterIndex > int32(ExportTable.size()) || E.OuterIndex == int32(I) + 1)
            {
                Error =
                    FString::Printf(TEXT("export %d (%s): bad outer %d"), int32(I), *ObjName, E.OuterIndex);
                return false;
            }
        }
        // Outer chains must end at the package.
        for (size_t I = 0; I < ExportTable.size(); ++I)
        {
            int32 Outer = ExportTable[I].OuterIndex;
            // A chain longer than the number of rows must visit a row twice, as when row 0 has
            // outer 2 and row 1 has outer 1. CreateExport recurses along the same chain and would
            // not end on a loop.
            for (size_t Steps = 0; Outer != 0; ++Steps)
            {
                if (Steps > ExportTable.size())
                {
                    Error = FString::Printf(TEXT("export %d: its outers form a loop"), int32(I));
                    return false;
                }
                Outer = ExportTable[size_t(Outer - 1)].OuterIndex;
            }
        }
        return true;
    }

    // The checked tables as names, as the fix-up helper sees them.
    void MakeLinker()
    {
        Linker.PackageName = PackageName;
        Linker.FileName = Path;
        Linker.Summary = Summary;
        Linker.ImportMap.clear();
        for (const FImportEntry& E : ImportTable)
        {
            FLinkerImport Row;
            Row.ClassPackage = FName(Name(E.ClassPackage));
            Row.ClassName = FName(Name(E.ClassName));
            Row.OuterIndex = E.OuterIndex;
            Row.ObjectName = FName(*Name(E.ObjectName), E.ObjectNumber, FNAME_Add);
            Linker.ImportMap.push_back(Row);
        }
        Linker.ExportMap.clear();
        for (const FExportEntry& E : ExportTable)
        {
            FPackageExportRow Row;
            Row.ClassPackage = FName(Name(E.ClassPackage));
            Row.ClassName = FName(Name(E.ClassName));
            Row.OuterIndex = E.OuterIndex;
            Row.ObjectName = FName(*Name(E.ObjectName), E.ObjectNumber, FNAME_Add);
            Row.ObjectFlags = E.ObjectFlags;
            Linker.ExportMap.push_back(Row);
        }
    }

    bool CheckExportClasses(FString& Error)
    {
        // Classes are taken from Linker.ExportMap, not ExportTable, so names changed by the fix-up
        // count. The result is used by export row number, so both tables must stay alike row for
        // row.
        ExportClasses.assign(Linker.ExportMap.size(), nullptr);
        for (size_t I = 0; I < Linker.ExportMap.size(); ++I)
        {
            const FPackageExportRow& E = Linker.ExportMap[I];
            const FString ObjName = E.ObjectName.ToString();
            UClass* Class = FindClass(E.ClassPackage.ToString() + TEXT(".") + E.ClassName.ToString());
            if (!Class)
            {
                Error = FString::Printf(TEXT("export %d (%s): unknown class %s.%s"), int32(I), *ObjName,
                                        *E.ClassPackage.ToString(), *E.ClassName.ToString());
                return false;
            }
            if (Class->IsChildOf(UPackage::StaticClass()))
            {
                Error = FString::Printf(TEXT("export %d (%s): a package cannot be an export"), int32(I),
                                        *ObjName);
                return false;
            }
            ExportClasses[I] = Class;
        }
        return true;
    }

    // Tables read and checked, the fix-up run, classes and imports found.
    bool Prepare(FString& Error)
    {
        if (!ReadTables(Error) || !CheckRows(Error))
            return false;
        MakeLinker();
        Linker.FixupImportMap();
        return CheckExportClasses(Error) && ResolveImports(Error);
    }

    bool ResolveImports(FString& Error)
    {
        // Loads the imported packages as a side effect, before any object of this package is made.
        // The plain array is filled afterwards in row order, since the load archive picks imports
        // by position; rows added by the fix-up are included.
        for (size_t I = 0; I < Linker.ImportMap.size(); ++I)
            if (!Linker.VerifyImport(int32(I), Error))
                return false;
        Imports.assign(Linker.ImportMap.size(), nullptr);
        for (size_t I = 0; I < Linker.ImportMap.size(); ++I)
            Imports[I] = Linker.ImportMap[I].XObject;
        return true;
    }


    UObject* CreateExport(size_t I, FString& Error)
    {
        // Already made as the outer of an earlier row. If row 0 has outer 3, row 2 is made during
        // the first call and merely answered when the loop in CreateExports gets there.
        if (Exports[I])
            return Exports[I];
        const FExportEntry& E = ExportTable[I];
        UObject* Outer = Package;
        if (E.OuterIndex > 0)
        {
            Outer = CreateExport(size_t(E.OuterIndex - 1), Error);
            if (!Outer)
                return nullptr;
        }
        const FName ObjName(*Name(E.ObjectName), E.ObjectNumber, FNAME_Add);
        // When reloading, an object of the right name, outer and class is kept and marked, so that
        // it is neither read nor post-loaded. An object of another class is not kept;
        // StaticConstructObject then refuses the taken name and the reload fails.
        if (bKeepExisting)
            if (UObject* Existing = FObjectTable::FindInOuter(Outer, ObjName);
                Existing && Existing->IsA(ExportClasses[I]))
            {
                Kept[I] = 1;
                return Exports[I] = Existing;
            }
        // The stored flags are masked again, so a file cannot set flags outside
        // RF_LoadContextFlags. The two need flags stay until Load or ReloadCollected clears them.
        Exports[I] =
            StaticConstructObject(ExportClasses[I], Outer, ObjName,
                                  (E.ObjectFlags & RF_LoadContextFlags) | RF_NeedLoad | RF_NeedPostLoad);
        if (!Exports[I])
            Error = FString::Printf(TEXT("export %d (%s): cannot be made"), int32(I), *ObjName.ToString());
        return Exports[I];
    }

    bool CreateExports(FString& Error)
    {
        Package = CreatePackage(PackageName);
        if (!Package)
        {
            Error = TEXT("cannot make the package object");
            return false;
        }
        Package->LinkerLicenseeVersion = Summary.LicenseeVersion;
        Exports.assign(ExportTable.size(), nullptr);
        Kept.assign(ExportTable.size(), 0);
        for (size_t I = 0; I < ExportTable.size(); ++I)
            if (!CreateExport(I, Error))
                return false;
        return true;
    }

    bool ReadExports(FString& Error)
    {
        for (size_t I = 0; I < ExportTable.size(); ++I)
        {
            if (Kept[I])
                continue;
            const FExportEntry& E = ExportTable[I];
            UObject* Obj = Exports[I];
            FPackageLoadArchive Ar(Bytes.data() + E.SerialOffset, E.SerialSize, Swap, Names, Exports,
                                   Imports);
            // The file's versions are passed on, so a Serialize that checks them can read the data
            // as it was stored.
            Ar.SetVer(Summary.Version);
            Ar.SetLicenseeVer(Summary.LicenseeVersion);
            Obj->Serialize(Ar);
            if (Ar.IsError())
            {
                Error =
                    FString::Printf(TEXT("export %d (%s): %s"), int32(I), *Obj->GetName(), *Ar.GetError());
                return false;
            }
            // An object must use up exactly its own bytes. A Serialize that ends elsewhere does
            // not match what was written, and the load stops instead of keeping wrong values.
            if (Ar.Tell() != E.SerialSize)
            {
                Error = FString::Printf(TEXT("export %d (%s): read %lld of %d bytes"), int32(I),
                                        *Obj->GetName(), (long long)Ar.Tell(), E.SerialSize);
                return false;
            }
        }
        return true;
    }

    FString PackageName;
    FString Path;
    TArray<uint8> Bytes;
    bool Swap = false;
    FPackageSummary Summary;
    TArray<FString> Names;
    TArray<FImportEntry> ImportTable;
    TArray<FExportEntry> ExportTable;
    TArray<UClass*> ExportClasses;
    TArray<UObject*> Imports;
    FLinkerLoad Linker;
    TArray<UObject*> Exports;
    TArray<uint8> Kept; // 1: the export was in memory and is kept as it is
    bool bKeepExisting = false;
    UPackage* Package = nullptr;
};

// "..\Dir\Name.upk" -> "Name".
FString BaseFileName(const FString& Path)
{
    int32 Start = 0;
    for (int32 I = 0; I < Path.Len(); ++I)
        if (Path[I] == u'\\' || Path[I] == u'/')
            Start = I + 1;
    FString Base = Path.Mid(Start);
    const int32 Dot = Base.InStr(TEXT("."), true);
    return Dot > 0 ? Base.Left(Dot) : Base;
}

// Unlike SaveFailed, it prints the warning even when the caller takes the text. It answers nullptr
// so that LoadPackage can return its result directly.
UPackage* LoadFailed(const FString& Name, const FString& Why, FString* OutError)
{
    const FString Text = FString::Printf(TEXT("LoadPackage '%s': %s"), *Name, *Why);
    warnf(TEXT("%s"), *Text);
    if (OutError)
        *OutError = Text;
    return nullptr;
}
} // namespace

namespace
{
std::function<bool(const FString&, FString&)>& PackageNameRedirector()
{
    static std::function<bool(const FString&, FString&)> Redirector;
    return Redirector;
}
} // namespace

void SetPackageNameRedirector(std::function<bool(const FString& Name, FString& OutName)> Redirector)
{
    // Replaces the former redirector; an empty function turns redirection off, since LoadPackage
    // tests it before calling.
    PackageNameRedirector() = std::move(Redirector);
}

// Answers the package in memory if there is one, otherwise loads its file. For a path the base
// file name is the package name, so a package of that name already in memory is answered whatever
// file it came from.
UPackage* LoadPackage(const FString& InNameOrPath, FString* OutError)
{
    FString NameOrPath = InNameOrPath;
    const auto LooksLikePath = [](const FString& S)
    { return S.InStr(TEXT("\\")) >= 0 || S.InStr(TEXT("/")) >= 0 || S.EndsWith(TEXT(".upk")); };
    bool IsPath = LooksLikePath(NameOrPath);
    FString Redirected;
    // Redirects plain names only, and once: the new name is not redirected again. It may be a
    // path, so IsPath is worked out anew; an empty answer leaves the name as it was.
    if (!IsPath && PackageNameRedirector() && PackageNameRedirector()(NameOrPath, Redirected) &&
        !Redirected.IsEmpty())
    {
        NameOrPath = Redirected;
        IsPath = LooksLikePath(NameOrPath);
    }
    const FString PackageName = IsPath ? BaseFileName(NameOrPath) : NameOrPath;
    if (PackageName.IsEmpty() || PackageName.InStr(TEXT(".")) >= 0)
        return LoadFailed(NameOrPath, TEXT("not a package name"), OutError);
    if (UObject* Existing = FObjectTable::FindInOuter(nullptr, FName(PackageName, FNAME_Find)))
        if (UPackage* InMemory = Cast<UPackage>(Existing))
            return InMemory;
    FString Path = NameOrPath;
    if (!IsPath && !FindPackageFile(PackageName, Path))
        return LoadFailed(PackageName, TEXT("no file for the package in the search paths"), OutError);

    // The name stays on the stack while the loader resolves imports. A return between push and pop
    // would leave the package counted as loading for good.
    LoadingPackages().push_back(PackageName);
    FPackageLoader Loader(PackageName, Path);
    FString Error;
    UPackage* Result = Loader.Load(Error);
    LoadingPackages().pop_back();
    if (!Result)
        return LoadFailed(PackageName, Error, OutError);
    return Result;
}

// Answers false without a message when there is nothing to reload from: a null package, one
// without a file, or one being loaded at the moment. VerifyImportRow relies on the null case, as
// its outer may not be a package.
bool ReloadCollectedObjects(UPackage* Package, FString* OutError)
{
    if (!Package || Package->GetFileName().IsEmpty())
        return false;
    const FString Name = Package->GetName();
    for (const FString& Busy : LoadingPackages())
        if (Busy.Equals(Name))
            return false;
    LoadingPackages().push_back(Name);
    FPackageLoader Loader(Name, Package->GetFileName());
    FString Error;
    const bool bDone = Loader.ReloadCollected(Error);
    LoadingPackages().pop_back();
    if (!bDone)
        LoadFailed(Name, Error, OutError);
    return bDone;
}

UObject* StaticLoadObject(UClass* Class, const TCHAR* PackageName, const TCHAR* ObjectName, FString* OutError)
{
    FString Package = PackageName ? FString(PackageName) : FString();
    FString Object = ObjectName ? FString(ObjectName) : FString();
    // Without a package name, the object name is split at its first dot: Pack.Group.Thing gives
    // package Pack and object Group.Thing, which StaticFindObject then descends into.
    if (Package.IsEmpty())
    {
        const int32 Dot = Object.InStr(TEXT("."));
        if (Dot > 0)
        {
            Package = Object.Left(Dot);
            Object = Object.Mid(Dot + 1);
        }
    }
    auto Fail = [&](const FString& Why) -> UObject*
    {
        const FString Text = FString::Printf(TEXT("LoadObject '%s.%s': %s"), *Package, *Object, *Why);
        warnf(TEXT("%s"), *Text);
        if (OutError)
            *OutError = Text;
        return nullptr;
    };
    if (Package.IsEmpty() || Object.IsEmpty())
        return Fail(TEXT("package and object names are needed"));
    FString Error;
    UPackage* Pkg = LoadPackage(Package, &Error);
    if (!Pkg)
        return Fail(Error);
    // Looked up without a class, so that a redirector under the name is found too and an object of
    // the wrong class gets its own message below.
    UObject* Found = StaticFindObject(nullptr, Pkg, Object);
    // The package can be in memory while the collector has freed the object; one reload from the
    // file can bring it back.
    if (!Found && ReloadCollectedObjects(Pkg))
        Found = StaticFindObject(nullptr, Pkg, Object);
    if (!Found)
        return Fail(TEXT("no such object in the package"));
    // A moved object is found through the redirector left in its place.
    if (Found->IsA(UObjectRedirector::StaticClass()) &&
        !(Class && Class->IsChildOf(UObjectRedirector::StaticClass())))
    {
        Found = FollowRedirectors(Found);
        if (!Found)
            return Fail(TEXT("its redirector leads nowhere"));
    }
    if (Class && !Found->IsA(Class))
        return Fail(
            FString::Printf(TEXT("it is a %s, not a %s"), *Found->GetClass()->GetName(), *Class->GetName()));
    return Found;
}

// The order of calls is the order of search, as FindPackageFile takes the first hit. A directory
// already listed keeps its place.
void AddPackageSearchPath(const FString& Dir)
{
    for (const FString& D : SearchPaths().Dirs)
        if (D.Equals(Dir))
            return;
    SearchPaths().Dirs.push_back(Dir);
}

void ResetPackageSearchPaths()
{
    // Repeats the initial value of FSearchPaths::Dirs; the two must be changed together.
    SearchPaths().Dirs = {FString(TEXT("..\\QuorGame\\CookedPC"))};
}

const TArray<FString>& GetPackageSearchPaths()
{
    return SearchPaths().Dirs;
}

bool FindPackageFile(const FString& Name, FString& OutPath)
{
    for (const FString& Dir : SearchPaths().Dirs)
    {
        FString Candidate = Dir;
        // Adds a separator only where one is missing. An empty directory gives the bare file name,
        // relative to wherever the file manager looks.
        if (!Candidate.IsEmpty() && !Candidate.EndsWith(TEXT("\\")) && !Candidate.EndsWith(TEXT("/")))
            Candidate += TEXT("\\");
        Candidate += Name + TEXT(".upk");
        if (GFileManager->FileExists(Candidate))
        {
            OutPath = Candidate;
            return true;
        }
    }
    return false;
}

// ---- Tables without objects, the import fix-up ----

FFixupImportMapHelper* GImportMapFixupHelper = nullptr;
bool GIsRunningCommandlet = false;

bool ReadPackageTables(const FString& GamePathOrName, FPackageTables& Out, FString& OutError)
{
    // A dot anywhere makes the argument a path here, while LoadPackage asks for a slash or the
    // .upk ending.
    const bool IsPath = GamePathOrName.InStr(TEXT("\\")) >= 0 || GamePathOrName.InStr(TEXT("/")) >= 0 ||
                        GamePathOrName.InStr(TEXT(".")) >= 0;
    FString Path = GamePathOrName;
    if (!IsPath && !FindPackageFile(GamePathOrName, Path) &&
        !FPackageFileCache::Get().FindPackageFile(GamePathOrName, Path))
    {
        OutError = FString::Printf(TEXT("ReadPackageTables '%s': no file for the package"), *GamePathOrName);
        return false;
    }
    FPackageLoader Loader(BaseFileName(Path), Path);
    FString Error;
    if (!Loader.ReadTablesOnly(Out, Error))
    {
        OutError = FString::Printf(TEXT("ReadPackageTables '%s': %s"), *Path, *Error);
        return false;
    }
    return true;
}

void ResetPackageLoaders(UPackage* Package, FFixupImportMapHelper* Helper)
{
    (void)Package;
    // Outside a commandlet the call changes nothing. Within one, Helper replaces the installed
    // helper and null removes it; SavePackage passes the installed one and so keeps it.
    if (GIsRunningCommandlet)
        GImportMapFixupHelper = Helper;
}

void FLinkerLoad::FixupImportMap()
{
    // Runs once per linker. The flag is set even with no helper installed, so one installed later
    // does not touch rows that may already be resolved.
    if (bImportMapFixedUp)
        return;
    if (GImportMapFixupHelper)
        GImportMapFixupHelper->FixupImportMap(this);
    bImportMapFixedUp = true;
}

namespace
{
// Finds the object of one import row, its outers first by recursion, and stores it in the row. If
// row 1 has outer -1, row 0 loads its package first and row 1 is then looked up inside it.
bool VerifyImportRow(FLinkerLoad& L, int32 Index, FString& Error, size_t Depth)
{
    if (Index < 0 || Index >= int32(L.ImportMap.size()))
    {
        Error = FString::Printf(TEXT("import %d: no such row"), Index);
        return false;
    }
    // Resolved rows are answered at once, so a shared outer is looked up once. SetImportRow clears
    // XObject to force a new lookup.
    if (L.ImportMap[size_t(Index)].XObject)
        return true;
    // CheckRows admits backward outers only, but a fix-up helper can write rows afterwards, so
    // loops must be caught here as well.
    if (Depth > L.ImportMap.size())
    {
        Error = FString::Printf(TEXT("import %d: its outers form a loop"), Index);
        return false;
    }
    const FLinkerImport Row = L.ImportMap[size_t(Index)];
    const FString ClassPath = Row.ClassPackage.ToString() + TEXT(".") + Row.ClassName.ToString();
    const FString ObjName = Row.ObjectName.ToString();
    UClass* Class = FindClass(ClassPath);
    if (!Class)
    {
        Error = FString::Printf(TEXT("import %s: unknown class %s"), *ObjName, *ClassPath);
        return false;
    }
    UObject* Found = nullptr;
    if (Row.OuterIndex == 0)
    {
        if (!Class->IsChildOf(UPackage::StaticClass()))
        {
            Error = FString::Printf(TEXT("import %s: an outermost import must be a package"), *ObjName);
            return false;
        }
        // Load resolves imports before it calls CreatePackage, so the in-memory test of
        // LoadPackage would not find a package still at this stage. If A imports B and B imports
        // A, the second A is stopped here instead of loading without end.
        for (const FString& Busy : LoadingPackages())
            if (Busy.Equals(ObjName))
            {
                Error = FString::Printf(TEXT("circular import of package %s"), *ObjName);
                return false;
            }
        FString ImportError;
        Found = LoadPackage(ObjName, &ImportError);
        if (!Found)
        {
            Error = FString::Printf(TEXT("imported package %s failed to load"), *ObjName);
            return false;
        }
    }
    else if (Row.OuterIndex > 0)
    {
        Error = FString::Printf(TEXT("import %s: bad outer %d"), *ObjName, Row.OuterIndex);
        return false;
    }
    else
    {
        // Outer -3 is row 2; 64 bits keep the negation valid for the smallest int32.
        const int64 OuterRow = -int64(Row.OuterIndex) - 1;
        if (OuterRow >= int64(L.ImportMap.size()))
        {
            Error = FString::Printf(TEXT("import %s: bad outer %d"), *ObjName, Row.OuterIndex);
            return false;
        }
        if (!VerifyImportRow(L, int32(OuterRow), Error, Depth + 1))
            return false;
        UObject* Outer = L.ImportMap[size_t(OuterRow)].XObject;
        // The outer may be a package that has lost this object to the collector, so it is reloaded
        // once. For an outer that is not a package, Cast gives nullptr and no reload happens.
        Found = FObjectTable::FindInOuter(Outer, Row.ObjectName);
        if (!Found && ReloadCollectedObjects(Cast<UPackage>(Outer)))
            Found = FObjectTable::FindInOuter(Outer, Row.ObjectName);
        // An object moved away is reached through its redirector.
        if (Found && !Found->IsA(Class) && Found->IsA(UObjectRedirector::StaticClass()))
            Found = FollowRedirectors(Found);
        if (!Found || !Found->IsA(Class))
        {
            Error = FString::Printf(TEXT("import %s.%s (%s) not found"), *Outer->GetPathName(), *ObjName,
                                    *ClassPath);
            return false;
        }
    }
    // Written on success only, so a failed row stays open for another try.
    L.ImportMap[size_t(Index)].XObject = Found;
    L.ImportMap[size_t(Index)].SourceIndex = Found->GetIndex();
    return true;
}
} // namespace

bool FLinkerLoad::VerifyImport(int32 Index, FString& OutError)
{
    return VerifyImportRow(*this, Index, OutError, 0);
}

// Compares all four values and answers the first matching row. OuterIndex is in the file's form,
// so an object directly in the package of row 0 is searched for with -1.
int32 FFixupImportMapHelper::FindImportRow(FLinkerLoad* Linker, FName ClassPackage, FName ClassName,
                                           FName ObjectName, int32 OuterIndex)
{
    if (!Linker)
        return INDEX_NONE;
    for (size_t I = 0; I < Linker->ImportMap.size(); ++I)
    {
        const FLinkerImport& Row = Linker->ImportMap[I];
        if (Row.ClassPackage == ClassPackage && Row.ClassName == ClassName && Row.ObjectName == ObjectName &&
            Row.OuterIndex == OuterIndex)
            return int32(I);
    }
    return INDEX_NONE;
}

void FFixupImportMapHelper::SetImportRow(FLinkerLoad* Linker, int32 Index, FName ClassPackage, FName ClassName,
                                         FName ObjectName, int32 OuterIndex)
{
    if (!Linker || Index < 0 || Index >= int32(Linker->ImportMap.size()))
        return;
    FLinkerImport& Row = Linker->ImportMap[size_t(Index)];
    Row.ClassPackage = ClassPackage;
    Row.ClassName = ClassName;
    Row.ObjectName = ObjectName;
    Row.OuterIndex = OuterIndex;
    // Without this, VerifyImport would take the row as done and keep the object of the old name.
    Row.XObject = nullptr;
    Row.SourceIndex = INDEX_NONE;
    // A failure is not reported here: the row stays unresolved, and during a load ResolveImports
    // tries it again after the fix-up and reports the error.
    FString Dropped;
    Linker->VerifyImport(Index, Dropped);
}

int32 FFixupImportMapHelper::AddImportRow(FLinkerLoad* Linker, const FLinkerImport& Row)
{
    if (!Linker)
        return INDEX_NONE;
    // Added at the end, because export data refers to imports by position and existing rows must
    // not move. Row must not lie inside ImportMap itself, as growing the array can move its
    // elements.
    Linker->ImportMap.push_back(FLinkerImport());
    const int32 Index = int32(Linker->ImportMap.size()) - 1;
    SetImportRow(Linker, Index, Row.ClassPackage, Row.ClassName, Row.ObjectName, Row.OuterIndex);
    Linker->Summary.ImportCount = int32(Linker->ImportMap.size());
    // A row position, not a package index: to use row 4 as an outer, pass -5. It is answered even
    // when the row could not be resolved.
    return Index;
}
