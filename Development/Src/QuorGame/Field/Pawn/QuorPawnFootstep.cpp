/*
 * Builds footstep sets from the exports of a sound package and an effect package and shares them
 * between pawns. Initialize parses export names into a kind and a material, then merges sound and
 * effect into one entry per pair. Sets are kept in no list of their own: they are found by walking
 * the live objects and asking each whether it matches. Preloading only queues the packages; the
 * set itself is built when a pawn asks for it, and clearing detaches the pawns before marking the
 * sets.
 */
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnFootstep.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/SoundCue.h"

#include <algorithm>
#include <array>

IMPLEMENT_CLASS(UQuorPawnFootstep)

namespace
{
// "Package.Object" split at the first ".".
void SplitResourceName(const FString& Name, FString& OutPackage, FString& OutObject)
{
    // A name without a dot is all package and leaves the object empty; "A.B.C" gives "A" and
    // "B.C".
    const int32 Dot = Name.InStr(TEXT("."));
    OutPackage = Dot < 0 ? Name : Name.Left(Dot);
    OutObject = Dot < 0 ? FString() : Name.Mid(Dot + 1);
}

struct FExportName
{
    FString Prefix;
    int32 Kind = 0;
    FName Material;
};

// "<prefix>_<kind>_<material>": false unless the kind is a number.
bool SplitExportName(const FString& Name, FExportName& Out)
{
    // Parsed from the right, so the prefix may hold underscores: "SE_FOOT_12_sand" gives prefix
    // "SE_FOOT", kind 12 and material "sand". Out is written only after all checks have passed.
    const int32 Last = Name.InStr(TEXT("_"), true);
    if (Last <= 0)
        return false;
    const FString Head = Name.Left(Last);
    const int32 Before = Head.InStr(TEXT("_"), true);
    if (Before <= 0)
        return false;
    const FString Kind = Head.Mid(Before + 1);
    // Digits only, so a sign or an empty kind rejects the name before ToInt could turn it into
    // some number.
    if (Kind.IsEmpty() ||
        !std::all_of(Kind.Str().begin(), Kind.Str().end(), [](TCHAR C) { return C >= u'0' && C <= u'9'; }))
        return false;
    Out.Prefix = Head.Left(Before);
    Out.Kind = Kind.ToInt();
    Out.Material = FName(Name.Mid(Last + 1));
    return true;
}

UPackage* FindOrLoadPackage(const FString& Name)
{
    if (Name.IsEmpty())
        return nullptr;
    // Looks in memory first, so a package that is already there is not loaded again.
    if (UPackage* Found = FindObject<UPackage>(nullptr, Name))
        return Found;
    return LoadPackage(Name);
}

bool HasMaterial(const TArray<FName>& List, FName Material)
{
    return std::find(List.begin(), List.end(), Material) != List.end();
}
} // namespace

void UQuorPawnFootstep::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Entries hold plain pointers, so the objects are reported here by hand; another object
    // pointer in the entry would need the same.
    for (const FQuorFootstepEntry& E : Entries)
    {
        if (E.Sound)
            Out.push_back(E.Sound);
        if (E.Effect)
            Out.push_back(E.Effect);
    }
}

void UQuorPawnFootstep::Initialize(const FString& SoundName, const FString& EffectName,
                                   const TArray<FName>& InMaterials)
{
    SplitResourceName(SoundName, SoundPackage, SoundObject);
    SplitResourceName(EffectName, EffectPackage, EffectObject);
    // The list is started afresh with "sp", and the duplicate check below keeps a caller's own
    // "sp" from being added twice.
    Materials.assign(1, FName(TEXT("sp")));
    for (FName M : InMaterials)
        if (!HasMaterial(Materials, M))
            Materials.push_back(M);
    Entries.clear();

    auto Fill = [this](const FString& PackageName, const FString& Prefix, bool bSound)
    {
        UPackage* Package = FindOrLoadPackage(PackageName);
        if (!Package)
            return;
        TArray<UObject*> Exports;
        GetObjectsWithOuter(Package, Exports, false);
        for (UObject* Export : Exports)
        {
            FExportName Parts;
            // An empty prefix, from a name without a dot, accepts the exports of any prefix;
            // otherwise the prefix must match exactly.
            if (!SplitExportName(Export->GetName(), Parts) || !HasMaterial(Materials, Parts.Material) ||
                (!Prefix.IsEmpty() && !(Parts.Prefix == Prefix)))
                continue;
            USoundCue* Cue = bSound ? Cast<USoundCue>(Export) : nullptr;
            UObject* Effect = bSound ? nullptr : Export;
            if (bSound && !Cue)
                continue;
            // Material and kind together are the key, so a sound and an effect for the same pair
            // end up in one entry, and a later export of the same pair overwrites the earlier one.
            auto It = std::find_if(Entries.begin(), Entries.end(),
                                   [&](const FQuorFootstepEntry& E)
                                   { return E.Material == Parts.Material && E.FootKind == Parts.Kind; });
            if (It == Entries.end())
            {
                Entries.push_back({Parts.Material, Parts.Kind, nullptr, nullptr});
                // push_back may move the array, so the iterator is taken again from the end.
                It = Entries.end() - 1;
            }
            if (Cue)
                It->Sound = Cue;
            if (Effect)
                It->Effect = Effect;
        }
    };
    // Sounds go first, so effect-only pairs are appended after them; an entry may keep a null
    // sound or a null effect.
    Fill(SoundPackage, SoundObject, true);
    Fill(EffectPackage, EffectObject, false);
}

int32 UQuorPawnFootstep::GetFootstepInfoIndex(int32 FootKind, FName Material) const
{
    // The index is a position in Entries and holds only until Initialize rebuilds them.
    for (size_t I = 0; I < Entries.size(); ++I)
        if (Entries[I].Material == Material && Entries[I].FootKind == FootKind)
            return int32(I);
    return -1;
}

void UQuorPawnFootstep::GetFootstepInfo(int32 FootKind, FName Material, USoundCue*& OutSound,
                                        UObject*& OutEffect) const
{
    // Both outputs are written in either case, so the caller need not clear them.
    const int32 I = GetFootstepInfoIndex(FootKind, Material);
    OutSound = I >= 0 ? Entries[size_t(I)].Sound : nullptr;
    OutEffect = I >= 0 ? Entries[size_t(I)].Effect : nullptr;
}

bool UQuorPawnFootstep::Matches(const FString& SoundName, const FString& EffectName,
                                const TArray<FName>& Wanted) const
{
    FString SP, SO, EP, EO;
    SplitResourceName(SoundName, SP, SO);
    SplitResourceName(EffectName, EP, EO);
    if (!(SP == SoundPackage) || !(SO == SoundObject) || !(EP == EffectPackage) || !(EO == EffectObject))
        return false;
    // A superset is enough: a set made for sand and rock serves a request for sand, but not the
    // reverse. An empty list matches on the names alone.
    return std::all_of(Wanted.begin(), Wanted.end(), [this](FName M) { return HasMaterial(Materials, M); });
}

namespace
{
UQuorPawnFootstep* FindFootstep(const FString& SoundName, const FString& EffectName,
                                const TArray<FName>& Materials)
{
    for (TObjectIterator<UQuorPawnFootstep> It; It; ++It)
        if (It->Matches(SoundName, EffectName, Materials))
            return *It;
    return nullptr;
}
} // namespace

void SetPawnFootstep(AQuorPawnBase* Pawn, const FString& SoundName, const FString& EffectName,
                     const TArray<FName>& Materials)
{
    if (!Pawn)
        return;
    UQuorPawnFootstep* Set = FindFootstep(SoundName, EffectName, Materials);
    if (!Set)
    {
        // Initialize loads missing packages on the spot, so this call can wait on loading unless
        // they are already in memory.
        Set = ConstructObject<UQuorPawnFootstep>();
        Set->Initialize(SoundName, EffectName, Materials);
    }
    Pawn->Footstep = Set;
}

int32 PreloadFootstep(const FString& SoundName, const FString& EffectName, const TArray<FName>& Materials)
{
    // Tested before a number is drawn, so requests answered with -1 use none up.
    if (FindFootstep(SoundName, EffectName, Materials))
        return -1;
    static int32 NextRequest = 0;
    const int32 Request = NextRequest++;
    for (const FString* Name : {&SoundName, &EffectName})
    {
        FString Package, Object;
        SplitResourceName(*Name, Package, Object);
        // The callback does nothing: the load brings the package in, and SetPawnFootstep later
        // builds the set from it.
        if (!Package.IsEmpty())
            LoadPackageAsync(Package, [](UObject*) {});
    }
    return Request;
}

void ClearFootsteps()
{
    // Pawns let go first, so none still points at a set once it is marked.
    for (TObjectIterator<AQuorPawnBase> It; It; ++It)
        It->Footstep = nullptr;
    // Sets are collected before marking, so no object changes state while the iterator is walking.
    TArray<UQuorPawnFootstep*> Sets;
    for (TObjectIterator<UQuorPawnFootstep> It; It; ++It)
        Sets.push_back(*It);
    for (UQuorPawnFootstep* Set : Sets)
        Set->MarkPendingKill();
}

namespace
{
// Order matters: 0 to 12 are sounds, and from FirstDefaultEffect on they are effects. Too short a
// list still compiles and leaves null names at the end.
constexpr std::array<const TCHAR*, DEFAULT_FOOTSTEP_COUNT> DefaultFootstepNames = {
    TEXT("SE_B_FOOT_30"), TEXT("SE_B_FOOT_31"), TEXT("SE_B_FOOT_32"), TEXT("SE_B_FOOT_33"),
    TEXT("SE_B_FOOT_34"), TEXT("SE_B_FOOT_35"), TEXT("SE_B_FOOT_36"), TEXT("SE_B_FOOT_37"),
    TEXT("SE_B_FOOT_38"), TEXT("SE_B_FOOT_39"), TEXT("SE_B_FOOT_40"), TEXT("SE_B_FOOT_41"),
    TEXT("SE_B_FOOT_XX"), TEXT("EF_SYS_FT_01"), TEXT("EF_SYS_FT_02"),
};
constexpr int32 FirstDefaultEffect = 13;
} // namespace

const TCHAR* GetDefaultFootstepName(int32 Index)
{
    return Index >= 0 && Index < DEFAULT_FOOTSTEP_COUNT ? DefaultFootstepNames[size_t(Index)] : nullptr;
}

UObject* GetDefaultFootstepResource(int32 Index)
{
    if (Index < 0 || Index >= DEFAULT_FOOTSTEP_COUNT)
        return nullptr;
    // Index 12 is looked up as a sound cue and 13 as "VFXVorl". That class is found by name, so it
    // may be absent, which gives null.
    UClass* Class = Index < FirstDefaultEffect ? USoundCue::StaticClass() : FindClass(TEXT("VFXVorl"));
    return Class ? StaticFindObject(Class, nullptr, DefaultFootstepNames[size_t(Index)]) : nullptr;
}
