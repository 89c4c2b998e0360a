// The battle-only package: the battle's resident assets, listed in the sheet
// battle_only_resident, moved into one package "BTL_PKG_ONLY" with the table
// "NetIndexTbl" of their places in their source packages.
#pragma once

#include "Platform/Editor/Commandlet.h"

class UPackage;

inline constexpr const TCHAR* BattleOnlyPackageName = TEXT("BTL_PKG_ONLY");
inline constexpr const TCHAR* BattleOnlyNetIndexTableName = TEXT("NetIndexTbl");
inline constexpr const TCHAR* BattleOnlyPackagePath = TEXT("..\\QuorGame\\Content\\BATTLE\\BTL_PKG_ONLY.upk");

// A group of "BTL_PKG_ONLY": the objects that came from one source package,
// under that package's name. Our package files hold no packages, so a group
// is an object of its own class.
class UBattleOnlyPackageGroup : public UObject
{
    DECLARE_CLASS(UBattleOnlyPackageGroup, UObject, CLASS_None, OrvoQuorEditor)
};

// The objects of Package in the order SavePackage writes them: the
// package's object list, whose positions the table holds.
TArray<UObject*> BattleOnly_GetPackageObjectList(UPackage* Package);

// The path names of a package's object list: its file's export table when it
// was loaded from one, else the objects in memory as BattleOnly_GetPackageObjectList
// orders them. False with OutError when the file's tables do not read.
bool BattleOnly_GetSourceObjectPaths(UPackage* Package, TArray<FString>& OutPaths, FString& OutError);

class UOrvoMakeBattleOnlyPackageCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoMakeBattleOnlyPackageCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    // No parameters. Reads the rows of battle_only_resident from the sheet
    // set of the current language, moves what they name into the groups of
    // "BTL_PKG_ONLY", writes it to BattleOnlyPackagePath, reads it back,
    // fills "NetIndexTbl" and writes it again. A row whose object or package
    // does not load, or whose object cannot move, is reported and skipped.
    // 0 on success; 1 when a row was skipped (the package is written
    // without it); -1 for parameters, a sheet set that does not load, an
    // old file that cannot be deleted or replaced, or a failed save.
    int32 Main(const FString& Params) override;
};
