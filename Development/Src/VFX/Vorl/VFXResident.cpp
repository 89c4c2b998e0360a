/*
 * Finds battle resources by name, loads them at once or requests them ahead, and keeps requested
 * ones rooted. The state shared here is one process-wide record, whose request list ties an
 * asynchronous load to its caller by serial. RequestResidentData adds an entry and starts the
 * load; OnResidentLoaded later finds the entry by serial, registers the result, and keeps or drops
 * the entry. Callers poll IsResidentRequestDone, then fetch the object through
 * FindOrLoadResidentObject, which ends the hold of a matching kept entry. The name builders at
 * both ends must agree, so immediate loads and requests share them.
 */
#include "Development/Src/VFX/Vorl/VFXResident.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXLoadQueue.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

namespace
{
FVFXResidentState GResidentState;

bool _IsPackageClass(const UClass* Class)
{
    return !Class || Class == UPackage::StaticClass();
}

// A loaded object of Class by canonical full name, or the loaded package.
UObject* _FindLoaded(UClass* Class, const FString& Canonical, const FString& Package)
{
    // For a package only the part before the first dot counts; an object part in the name is
    // ignored.
    if (_IsPackageClass(Class))
        return StaticFindObject(UPackage::StaticClass(), nullptr, Package);
    return StaticFindObject(Class, nullptr, Canonical);
}

// The reference points into the array, so it holds only until an entry is added or removed.
FResidentRequest& _NewResidentEntry(FVFXResidentState& State)
{
    FResidentRequest& Entry = State.Requests.emplace_back();
    Entry.Serial = NextResidentSerial(State);
    return Entry;
}

int32 _FindEntryPosition(int32 Serial)
{
    // A kept entry has serial -1, so a search for an issued serial finds pending entries only.
    const TArray<FResidentRequest>& Requests = GResidentState.Requests;
    for (size_t I = 0; I < Requests.size(); ++I)
        if (Requests[I].Serial == Serial)
            return int32(I);
    return INDEX_NONE;
}

// The serial before S in the cyclic range 1..RESIDENT_SerialMax.
int32 _PreviousSerial(int32 S)
{
    // Mirrors the wrap in NextResidentSerial: the serial before 1 is RESIDENT_SerialMax, and 0 is
    // never reached.
    return S <= 1 ? RESIDENT_SerialMax : S - 1;
}

bool _IsBattlePackage(const FString& Package)
{
    return Package.InStr(TEXT("EF_ALL")) != INDEX_NONE || Package.InStr(TEXT("EF_QJ_BTL")) != INDEX_NONE;
}

} // namespace

FVFXResidentState& GetVFXResidentState()
{
    return GResidentState;
}

void ResetVFXResidentState()
{
    // The entries must be released before the record is overwritten, or their objects would stay
    // rooted with nothing left to unroot them. The fresh record starts its counter at 0, so the
    // next serial is 1.
    ReleaseAllResidentEntries();
    ReleaseAllResidentData();
    GResidentState = FVFXResidentState();
}

int32 NextResidentSerial(FVFXResidentState& State)
{
    // Testing before adding keeps the counter in range: 2147483632 gives 2147483633, and
    // 2147483633 gives 1.
    State.SerialCounter = State.SerialCounter > RESIDENT_SerialMax - 1 ? 1 : State.SerialCounter + 1;
    return State.SerialCounter;
}

FString SplitFullNamePackage(const FString& FullName)
{
    const int32 Dot = FullName.InStr(TEXT("."));
    return Dot == INDEX_NONE ? FullName : FullName.Left(Dot);
}

FString SplitFullNameObject(const FString& FullName)
{
    const int32 Dot = FullName.InStr(TEXT("."), true);
    return Dot == INDEX_NONE ? FString() : FullName.Mid(Dot + 1);
}

FString MakeCanonicalFullName(const FString& FullName)
{
    // With more than one dot the middle parts drop out: "A.B.C" has package "A" and object "C", so
    // it becomes "A.C".
    const FString Object = SplitFullNameObject(FullName);
    const FString Package = SplitFullNamePackage(FullName);
    return Object.IsEmpty() ? Package : Package + TEXT(".") + Object;
}

bool ResidentEntryMatches(const FResidentRequest& Entry, const FString& FullName)
{
    // A pending entry has no object yet and so matches no name.
    if (!Entry.Object)
        return false;
    if (Entry.Flags & RESIDENT_Package)
        return SplitFullNamePackage(Entry.Name).Equals(SplitFullNamePackage(FullName));
    return Entry.Name.Equals(FullName);
}

void MarkResidentObject(UObject* Object)
{
    if (!Object)
        return;
    Object->AddToRoot();
    if (Object->IsA<UPackage>())
    {
        TArray<UObject*> Inner;
        GetObjectsWithOuter(Object, Inner);
        for (UObject* O : Inner)
            O->AddToRoot();
    }
}

void UnmarkResidentObject(UObject* Object)
{
    if (!Object)
        return;
    if (Object->IsA<UPackage>())
    {
        TArray<UObject*> Inner;
        GetObjectsWithOuter(Object, Inner);
        for (UObject* O : Inner)
            O->RemoveFromRoot();
        Object->RemoveFromRoot();
        return;
    }
    for (UObject* O = Object; O; O = O->GetOuter())
        O->RemoveFromRoot();
}

UObject* FindOrLoadResidentObject(UClass* Class, const FString& FullName, uint32 LoadFlags, bool bNoLoad)
{
    (void)LoadFlags; // the platform's loader takes no flags
    if (FullName.IsEmpty())
        return nullptr;
    const FString Package = SplitFullNamePackage(FullName);
    const FString Object = SplitFullNameObject(FullName);
    const FString Canonical = MakeCanonicalFullName(FullName);
    if (UObject* Found = _FindLoaded(Class, Canonical, Package))
    {
        // The caller takes over here: the entry that kept the object is unrooted and erased, so
        // the caller must hold its own reference if the object is to survive collection. The loop
        // has to stop after the removal, because erasing shifts the array under R.
        TArray<FResidentRequest>& Requests = GResidentState.Requests;
        for (size_t I = 0; I < Requests.size(); ++I)
        {
            FResidentRequest& R = Requests[I];
            if (ResidentEntryMatches(R, Canonical))
            {
                UnmarkResidentObject(R.Object);
                R.Object = nullptr;
                RemoveResidentEntryAt(int32(I));
                break;
            }
        }
        return Found;
    }
    // A name without an object part is only looked up, never loaded, by this function.
    if (bNoLoad || Package.IsEmpty() || Object.IsEmpty())
        return nullptr;
    if (QuorBattle_IsRunning())
    {
        FString File;
        // Null during a battle; said, as what asked for it goes on without it.
        if (_IsBattlePackage(Package))
        {
            // This lookup only chooses the wording of the warning; both cases return null.
            if (FindObject<UPackage>(nullptr, *Package))
                warnf(TEXT("%s not found in the resident package %s"), *FullName, *Package);
            else
                warnf(TEXT("%s not found: battle package %s is not resident"), *FullName, *Package);
            return nullptr;
        }
        // File is not used afterwards; only whether the package file exists matters.
        if (!FindPackageFile(Package, File))
        {
            warnf(TEXT("%s not found: no file for package %s"), *FullName, *Package);
            return nullptr;
        }
    }
    return StaticLoadObject(_IsPackageClass(Class) ? nullptr : Class, *Package, *Object);
}

USkeletalMesh* LoadSkeletalMesh(const FString& Name)
{
    return FindOrLoadResident<USkeletalMesh>(Name, 0);
}

UPhysicsAsset* LoadPhysicsAsset(const FString& Name, uint32 LoadFlags)
{
    return FindOrLoadResident<UPhysicsAsset>(Name, LoadFlags);
}

UMaterialInterface* LoadMaterialInterface(const FString& Name, uint32 LoadFlags)
{
    return FindOrLoadResident<UMaterialInterface>(Name, LoadFlags);
}

FString MakeWeaponMeshName(const FString& WeaponCode)
{
    // The third character is skipped: "AB1CDEFGH" gives family "AB" and model "CDEFGH", hence
    // "AB_000000000.CDEFGH_SK_00".
    const FString Family = WeaponCode.Left(2);
    const FString Model = WeaponCode.Mid(3, 6);
    return FString::Printf(TEXT("%s_000000000.%s_SK_00"), *Family, *Model);
}

USkeletalMesh* LoadWeaponMesh(const FString& WeaponCode)
{
    return LoadSkeletalMesh(MakeWeaponMeshName(WeaponCode));
}

UPhysicsAsset* LoadUnitPhysicsAsset(USkeletalMeshComponent* SkelComp)
{
    FString Model;
    if (!GetMeshModelText(SkelComp, Model, 0))
        return nullptr;
    return LoadPhysicsAsset(FString::Printf(TEXT("%s_MOT_0.%s_PH_00"), *Model, *Model), 0);
}

UAnimTree* LoadUnitAttackAnimTree(AQuorPawnBase* Pawn, int32 N)
{
    FString Model;
    if (!GetMotionModelText(Pawn, Model, 0))
        return nullptr;
    // The number is padded to two digits, so N = 3 ends the name in "_AT_03".
    return FindOrLoadResident<UAnimTree>(FString::Printf(TEXT("%s_MOT_0.%s_AT_%02d"), *Model, *Model, N), 0);
}

UAnimSet* LoadArtsSkillAnimSet(AQuorPawnBase* Pawn, int32 SkillNumber)
{
    if (SkillNumber < 50)
        return nullptr;
    // Styles are tried in the order 0, 1, 2 and the first set that is found or loads wins; a style
    // without a name, or whose set is missing, falls through to the next.
    for (int32 Style = 0; Style < 3; ++Style)
    {
        FString Name;
        if (GetArtsSkillName(Pawn, SkillNumber, Name, Style))
            if (UAnimSet* Set = FindOrLoadResident<UAnimSet>(Name, 0))
                return Set;
    }
    return nullptr;
}

void LoadCharaResources(const FString& CharaCode, bool bMeshOnly)
{
    FCharaResourceNames Names;
    BuildCharaResourceNames(CharaCode, Names, true);
    // The results are dropped: the calls serve only to bring the resources into memory, and
    // nothing here roots them.
    LoadSkeletalMesh(Names.SkeletalMesh);
    if (bMeshOnly)
        return;
    FindOrLoadResident<UAnimSet>(Names.AnimSet, 0);
    FindOrLoadResident<UAnimTree>(Names.AnimTree, 0);
    LoadPhysicsAsset(Names.Physics, 0);
}

int32 RequestResidentData(int32* OutSerial, UClass* Class, const FString& FullName, int32 Type, int32 Index)
{
    const FString Package = SplitFullNamePackage(FullName);
    const FString Canonical = MakeCanonicalFullName(FullName);
    FString File;
    // Both failure returns, like the -2 below, leave OutSerial untouched, so a caller's preset
    // value survives.
    if (Package.IsEmpty())
        return -1;
    if (!FindPackageFile(Package, File))
    {
        // What waits for it would wait for nothing: said, so it is not missed.
        warnf(TEXT("Resident data %s: package %s not found"), *FullName, *Package);
        return -1;
    }
    UObject* Found = _FindLoaded(Class, Canonical, Package);
    // With type -1 a loaded object is not registered here; it goes on to get an entry, which is
    // what keeps it rooted.
    if (Found && Type != -1)
    {
        RecordResidentData(Found, -2, Type, Index);
        return -2;
    }
    FResidentRequest& Entry = _NewResidentEntry(GResidentState);
    // Copied out because completion finds the entry by serial and may move or erase it; Entry must
    // not be used once a load or completion has been started.
    const int32 Serial = Entry.Serial;
    Entry.Type = Type;
    Entry.Index = Index;
    if (_IsPackageClass(Class))
    {
        Entry.Flags = RESIDENT_Package;
        Entry.Name = Package;
        LoadPackageAsync(Package, [Serial](UObject* Loaded) { OnResidentLoaded(Loaded, Serial); });
    }
    else
    {
        Entry.Name = Canonical;
        Entry.Class = Class;
        // Only type -1 gets here with a found object. It completes at once, so the serial returned
        // already counts as done.
        if (Found)
            OnResidentLoaded(Found, Serial);
        else
            LoadPackageAsync(Package,
                             [Serial, Class, Canonical](UObject* Loaded) {
                                 // The whole package is loaded first and the object then looked up
                                 // in memory. A failed load or an absent object completes the
                                 // request with null, so a waiting caller is still released.
                                 OnResidentLoaded(
                                     Loaded ? StaticFindObject(Class, nullptr, Canonical) : nullptr, Serial);
                             });
    }
    if (OutSerial)
        *OutSerial = Serial;
    return Serial;
}

void OnResidentLoaded(UObject* Loaded, int32 Serial)
{
    // A load that finishes after its entry was released finds no position and is ignored.
    const int32 Position = _FindEntryPosition(Serial);
    if (Position == INDEX_NONE)
        return;
    FResidentRequest& Entry = GResidentState.Requests[size_t(Position)];
    // Entry is read again below, so this call must not add or remove requests.
    RecordResidentData(Loaded, Serial, Entry.Type, Entry.Index);
    if (Loaded && !(Entry.Flags & RESIDENT_Cancelled) && (Entry.Type < 0 || Entry.Index < 0))
    {
        Entry.Object = Loaded;
        MarkResidentObject(Loaded);
        // Frees the serial for IsResidentRequestDone while the entry stays in the list to hold the
        // object.
        Entry.Serial = -1;
        return;
    }
    // Null results, cancelled requests and those with both type and index set end here; the entry
    // goes without having rooted anything.
    RemoveResidentEntryAt(Position);
}

bool IsResidentRequestDone(int32 Serial, int32 N)
{
    if (Serial < 1)
        return true;
    // For Serial 1 and N 2 the serials checked are 1, 2147483633 and 2147483632. A negative N
    // checks none and gives true.
    int32 S = Serial;
    for (int32 I = 0; I <= N; ++I)
    {
        if (!IsResidentSerialFree(S))
            return false;
        S = _PreviousSerial(S);
    }
    return true;
}

FResidentRequest* FindResidentEntry(int32 Serial)
{
    const int32 Position = _FindEntryPosition(Serial);
    return Position == INDEX_NONE ? nullptr : &GResidentState.Requests[size_t(Position)];
}

bool IsResidentSerialFree(int32 Serial)
{
    return _FindEntryPosition(Serial) == INDEX_NONE;
}

bool CancelResidentEntry(int32 Serial)
{
    FResidentRequest* Entry = FindResidentEntry(Serial);
    if (!Entry)
        return false;
    // The load itself runs on and the serial stays pending until it returns; the flag only stops
    // OnResidentLoaded from keeping the object.
    Entry->Flags |= RESIDENT_Cancelled;
    return true;
}

void RemoveResidentEntryAt(int32 Position)
{
    // Does not unroot: a caller removing a kept entry must call UnmarkResidentObject first. Later
    // entries move down by one, and positions outside the list are ignored.
    TArray<FResidentRequest>& Requests = GResidentState.Requests;
    if (Position >= 0 && Position < int32(Requests.size()))
        Requests.erase(Requests.begin() + Position);
}

void ReleaseAllResidentEntries()
{
    for (FResidentRequest& R : GResidentState.Requests)
        UnmarkResidentObject(R.Object);
    // Swapping with an empty array also gives back the memory, which clear would keep.
    TArray<FResidentRequest>().swap(GResidentState.Requests);
}

int32 RequestSkeletalMesh(const FString& Name, int32 Type, int32 Index)
{
    // Stays -2 when nothing is queued, both for a mesh already loaded and for a package file not
    // found.
    int32 Serial = -2;
    RequestResidentData(&Serial, USkeletalMesh::StaticClass(), Name, Type, Index);
    return Serial;
}

int32 RequestWeaponMesh(const FString& WeaponCode, int32 Type, int32 Index)
{
    return RequestSkeletalMesh(MakeWeaponMeshName(WeaponCode), Type, Index);
}

int32 RequestCharaResources(const FString& CharaCode, const FString& ExtraPackageA,
                            const FString& ExtraPackageB, int32 Type, int32 Index, bool bMeshOnly)
{
    FCharaResourceNames Names;
    BuildCharaResourceNames(CharaCode, Names, true);
    // Each queued request overwrites this, so the result is the last serial taken, or -2 if none
    // was. Up to six requests take consecutive serials, which lets IsResidentRequestDone count
    // back from the last one.
    int32 Serial = -2;
    RequestResidentData(&Serial, USkeletalMesh::StaticClass(), Names.SkeletalMesh, Type, Index);
    if (bMeshOnly)
        return Serial;
    RequestResidentData(&Serial, UAnimSet::StaticClass(), Names.AnimSet, Type, Index);
    RequestResidentData(&Serial, UAnimTree::StaticClass(), Names.AnimTree, Type, Index);
    RequestResidentData(&Serial, UPhysicsAsset::StaticClass(), Names.Physics, Type, Index);
    // An empty text or "-1" means no extra package. The null class requests the package as a
    // whole.
    for (const FString* Extra : {&ExtraPackageA, &ExtraPackageB})
        if (!Extra->IsEmpty() && Extra->Compare(TEXT("-1"), ESearchCase::CaseSensitive) != 0)
            RequestResidentData(&Serial, nullptr, *Extra, Type, Index);
    return Serial;
}
