#include "Development/Src/QuorEditor/Commandlets/BattleOnlyPackage.h"

#include "Development/Src/QuorEditor/Commandlets/ContentPackagePass.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/IntArray.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/EngineGlobals.h"

#include <cstring>
#include <optional>
#include <unordered_map>

IMPLEMENT_CLASS(UBattleOnlyPackageGroup)
IMPLEMENT_CLASS(UOrvoMakeBattleOnlyPackageCommandlet)

namespace
{
constexpr const TCHAR* Tool = TEXT("OrvoMakeBattleOnlyPackage");
constexpr const TCHAR* Usage = TEXT("Usage: VendrakeEd OrvoMakeBattleOnlyPackage (no parameters)");

// Object paths to positions; names compare without case, as object names do.
using FNetIndexMap = std::unordered_map<std::u16string, int32>;

std::u16string _Key(const FString& Path)
{
    return Path.ToUpper().Str();
}

bool _IsSaved(const UObject* Obj)
{
    if (Obj->HasAnyFlags(RF_Transient | RF_PendingKill | RF_ClassDefaultObject) ||
        Obj->GetClass()->HasAnyClassFlags(CLASS_Transient))
        return false;
    for (const UObject* O = Obj->GetOuter(); O; O = O->GetOuter())
        if (O->HasAnyFlags(RF_Transient) && !O->IsA(UPackage::StaticClass()))
            return false;
    return true;
}

// The group of the source package named Name, made on first use.
UObject* _FindOrMakeGroup(UPackage* Package, const FString& Name)
{
    if (UBattleOnlyPackageGroup* Group = FindObject<UBattleOnlyPackageGroup>(Package, Name))
        if (Group->GetOuter() == Package)
            return Group;
    return ConstructObject<UBattleOnlyPackageGroup>(Package, FName(Name), RF_Public | RF_Standalone);
}

// map[group] = the size of Source's object list; map["BTL_PKG_ONLY." + path
// of object k] = k.
bool _AddSourceObjects(UPackage* Source, const UObject* Group, FNetIndexMap& Map, FString& OutError)
{
    TArray<FString> Paths;
    if (!BattleOnly_GetSourceObjectPaths(Source, Paths, OutError))
        return false;
    Map[_Key(Group->GetPathName())] = int32(Paths.size());
    for (int32 K = 0; K < int32(Paths.size()); ++K)
        Map[_Key(FString(BattleOnlyPackageName) + TEXT(".") + Paths[size_t(K)])] = K;
    return true;
}

// Moves Obj, keeping its name, into Group; false with OutError when it cannot.
bool _MoveInto(UObject* Obj, UObject* Group, FString& OutError)
{
    UClass* Within = Obj->GetClass()->GetWithinClass();
    if (Within && !Group->IsA(Within))
    {
        OutError = FString::Printf(TEXT("%s must stay inside a %s"), *Obj->GetPathName(), *Within->GetName());
        return false;
    }
    if (!Obj->Rename(Obj->GetFName(), Group))
    {
        OutError = FString::Printf(TEXT("%s cannot move: %s holds that name already"), *Obj->GetPathName(),
                                   *Group->GetPathName());
        return false;
    }
    return true;
}

// Moves what one row names into the group of its source package and numbers
// that package's object list in Map; answers why the row was skipped, or
// nothing.
FString _MoveRow(UPackage* Package, const FString& Row, FNetIndexMap& Map)
{
    const int32 Dot = Row.InStr(TEXT("."));
    const FString SourceName = Dot == INDEX_NONE ? Row : Row.Left(Dot);
    if (SourceName.IsEmpty() || SourceName.Str().find_first_of(u"\\/") != std::u16string::npos ||
        FName(SourceName) == FName(BattleOnlyPackageName))
        return TEXT("names no source package");
    FString Why;
    auto NotLoaded = [&Why]() { return Why.IsEmpty() ? FString(TEXT("does not load")) : Why; };
    if (Dot != INDEX_NONE)
    {
        UObject* Object = StaticLoadObject(UObject::StaticClass(), nullptr, *Row, &Why);
        if (!Object)
            return NotLoaded();
        UPackage* Source = Object->GetOutermost();
        if (Source == Package)
            return TEXT("is in the package already");
        if (Source->GetFileName().IsEmpty())
            return FString::Printf(TEXT("%s is no package file's"), *Object->GetPathName());
        UObject* Group = _FindOrMakeGroup(Package, SourceName);
        if (!Group)
            return FString::Printf(TEXT("cannot make the group %s"), *SourceName);
        if (Map.find(_Key(Group->GetPathName())) == Map.end() && !_AddSourceObjects(Source, Group, Map, Why))
            return Why;
        _MoveInto(Object, Group, Why);
        return Why;
    }
    UPackage* Source = LoadPackage(Row, &Why);
    if (!Source)
        return NotLoaded();
    // The transient and class packages live in memory only; their objects stay there.
    if (Source->GetFileName().IsEmpty())
        return FString::Printf(TEXT("%s is no package file"), *Source->GetName());
    UObject* Group = _FindOrMakeGroup(Package, SourceName);
    if (!Group)
        return FString::Printf(TEXT("cannot make the group %s"), *SourceName);
    if (!_AddSourceObjects(Source, Group, Map, Why))
        return Why;
    TArray<UObject*> TopLevel;
    GetObjectsWithOuter(Source, TopLevel, false);
    for (UObject* Obj : TopLevel)
    {
        FString MoveError;
        if (_IsSaved(Obj) && !_MoveInto(Obj, Group, MoveError))
            Why += (Why.IsEmpty() ? FString() : FString(TEXT("; "))) + MoveError;
    }
    return Why;
}

// Makes "BTL_PKG_ONLY" anew: one left in memory by an earlier run goes first.
UPackage* _MakeFreshPackage()
{
    if (UPackage* Old = FindObject<UPackage>(nullptr, BattleOnlyPackageName))
    {
        TArray<UObject*> Inside;
        GetObjectsWithOuter(Old, Inside, true);
        for (UObject* Obj : Inside)
            Obj->MarkPendingKill();
        Old->MarkPendingKill();
        ContentPass_CollectGarbage();
        if (FindObject<UPackage>(nullptr, BattleOnlyPackageName))
            return nullptr;
    }
    return CreatePackage(BattleOnlyPackageName);
}

// The sheet set of the run is the one the sheet accessors read; the set
// they read before is put back afterwards.
class FSheetSetScope
{
public:
    explicit FSheetSetScope(UQuorPlanDataBase* Set)
        : Previous(PlanData_GetSheetSet()), KeepPrevious(Previous), KeepSet(Set)
    {
        PlanData_SetSheetSet(Set);
    }
    ~FSheetSetScope() { PlanData_SetSheetSet(Previous); }

private:
    UQuorPlanDataBase* Previous;
    FContentPassRoot KeepPrevious;
    FContentPassRoot KeepSet;
};

// The names the rows of battle_only_resident give: the string each row's
// first 32-bit word indexes, "-1" rows left out. False when the rows are too
// short to hold that word.
bool _ReadResidentRows(TArray<FString>& OutNames)
{
    const FQuorPlanSheet& Sheet = PlanData_GetSheetSet()->Sheets[QuorPlanSheet::battle_only_resident];
    const int32 Count = PlanSheet_GetCount_battle_only_resident();
    if (Count > 0 && (Sheet.RowSize < 4 || int64(Sheet.Rows.size()) < int64(Count) * Sheet.RowSize))
        return false;
    for (int32 Row = 0; Row < Count; ++Row)
    {
        int32 Index = 0;
        std::memcpy(&Index, PlanSheet_GetRow_battle_only_resident(Row), sizeof(Index));
        FString Name = PlanData_GetStringBytewise(Index);
        if (!Name.Equals(TEXT("-1")))
            OutNames.push_back(std::move(Name));
    }
    return true;
}

// Reports a fault that ends the run; answers the run's result.
int32 _Fail(const FString& Text)
{
    GLog->Logf(NAME_Error, TEXT("%s: %s"), Tool, *Text);
    return -1;
}

bool _Save(UPackage* Package)
{
    FString Error;
    if (SavePackage(Package, BattleOnlyPackagePath, SAVE_None, &Error))
        return true;
    _Fail(FString::Printf(TEXT("cannot write %s: %s"), BattleOnlyPackagePath, *Error));
    return false;
}
} // namespace

TArray<UObject*> BattleOnly_GetPackageObjectList(UPackage* Package)
{
    TArray<UObject*> Inside;
    TArray<UObject*> List;
    if (!Package)
        return List;
    GetObjectsWithOuter(Package, Inside, true);
    for (UObject* Obj : Inside)
        if (_IsSaved(Obj))
            List.push_back(Obj);
    return List;
}

bool BattleOnly_GetSourceObjectPaths(UPackage* Package, TArray<FString>& OutPaths, FString& OutError)
{
    OutPaths.clear();
    if (Package->GetFileName().IsEmpty())
    {
        for (const UObject* Obj : BattleOnly_GetPackageObjectList(Package))
            OutPaths.push_back(Obj->GetPathName());
        return true;
    }
    FPackageTables Tables;
    if (!ReadPackageTables(Package->GetFileName(), Tables, OutError))
        return false;
    // Outer chains were checked to end at the package.
    TArray<std::optional<FString>> Paths(Tables.Exports.size());
    auto PathOf = [&](auto& Self, size_t I) -> const FString&
    {
        if (!Paths[I])
        {
            const FPackageExportRow& Row = Tables.Exports[I];
            const FString& Outer =
                Row.OuterIndex > 0 ? Self(Self, size_t(Row.OuterIndex - 1)) : Package->GetName();
            Paths[I] = Outer + TEXT(".") + Row.ObjectName.ToString();
        }
        return *Paths[I];
    };
    for (size_t I = 0; I < Tables.Exports.size(); ++I)
        OutPaths.push_back(PathOf(PathOf, I));
    return true;
}

int32 UOrvoMakeBattleOnlyPackageCommandlet::Main(const FString& Params)
{
    if (!Params.Trim().IsEmpty())
    {
        appEditorMessage(Usage);
        return -1;
    }
    FContentPassRoot KeepSelf(this); // the collection of the run keeps only roots
    FString Error;
    UQuorPlanDataBase* Set = PlanData_LoadSheetSet(appGetLanguage(), &Error);
    if (!Set || !Set->IsValidSheet(QuorPlanSheet::battle_only_resident))
        return _Fail(FString::Printf(TEXT("the sheet set of %s does not load: %s"), *appGetLanguage(),
                                     Set ? TEXT("it has no battle_only_resident") : *Error));
    FSheetSetScope SheetSet(Set);
    TArray<FString> Rows;
    if (!_ReadResidentRows(Rows))
        return _Fail(TEXT("the rows of battle_only_resident are too short to name anything"));

    // An old file goes first; source control is not here, so a read-only
    // one stays and the run stops.
    FPackageFileCache& Cache = FPackageFileCache::Get();
    FString OldFile;
    if (Cache.FindPackageFile(BattleOnlyPackageName, OldFile))
    {
        if (GFileManager->IsReadOnly(OldFile) || !GFileManager->Delete(OldFile))
            return _Fail(FString::Printf(TEXT("cannot delete %s"), *OldFile));
        Cache.CachePaths();
    }
    if (GFileManager->IsReadOnly(BattleOnlyPackagePath))
        return _Fail(FString::Printf(TEXT("%s is read-only"), BattleOnlyPackagePath));

    UPackage* Package = _MakeFreshPackage();
    if (!Package)
        return _Fail(TEXT("cannot make the package"));
    if (!ConstructObject<UIntArray>(Package, FName(BattleOnlyNetIndexTableName), RF_Public | RF_Standalone))
        return _Fail(TEXT("cannot make the table"));

    FNetIndexMap Map;
    int32 Skipped = 0;

    for (const FString& Row : Rows)
    {
        const FString Why = _MoveRow(Package, Row, Map);
        if (!Why.IsEmpty())
        {
            GLog->Logf(NAME_Warning, TEXT("%s: row \"%s\" skipped: %s"), Tool, *Row, *Why);
            ++Skipped;
        }
    }

    if (!_Save(Package))
        return -1;

    // Read back as the game reads it, then number its object list.
    Package = nullptr;
    ContentPass_CollectGarbage();
    Package = LoadPackage(BattleOnlyPackagePath, &Error);
    if (!Package)
        return _Fail(FString::Printf(TEXT("%s does not read back: %s"), BattleOnlyPackagePath, *Error));
    UIntArray* Table = FindObject<UIntArray>(Package, BattleOnlyNetIndexTableName);
    if (!Table || Table->GetOuter() != Package)
        return _Fail(
            FString::Printf(TEXT("%s has no %s"), BattleOnlyPackagePath, BattleOnlyNetIndexTableName));
    const TArray<UObject*> Objects = BattleOnly_GetPackageObjectList(Package);
    Table->Data.assign(Objects.size(), INDEX_NONE);
    TArray<FString> Paths;
    for (size_t K = 0; K < Objects.size(); ++K)
    {
        Paths.push_back(Objects[K]->GetPathName());
        const auto Found = Map.find(_Key(Paths.back()));
        if (Found != Map.end())
            Table->Data[K] = Found->second;
    }
    ResetPackageLoaders(Package);
    if (!_Save(Package))
        return -1;

    // The table numbers the file's object list: check that the save kept the order.
    TArray<FString> Saved;
    if (!BattleOnly_GetSourceObjectPaths(Package, Saved, Error))
        return _Fail(FString::Printf(TEXT("%s does not read back: %s"), BattleOnlyPackagePath, *Error));
    if (Saved != Paths)
        return _Fail(
            FString::Printf(TEXT("%s was written in another order than its table"), BattleOnlyPackagePath));
    GLog->Logf(TEXT("%s: %s written, %d object(s), %d row(s) skipped"), Tool, BattleOnlyPackagePath,
               int32(Objects.size()), Skipped);
    return Skipped == 0 ? 0 : 1;
}
