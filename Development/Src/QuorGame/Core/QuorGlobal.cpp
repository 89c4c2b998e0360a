/*
 * Keeps the game-wide object GQuorGlobal and, through it, the plan sheet set, the language's fonts
 * and the lists of resident packages and objects. Initialize comes first, since the resident code
 * finds its sheets through that pointer. StartStaticDataLoad or StartResidentLoading then queues
 * asynchronous loads, OnResidentDelivered counts them in, and PollResidentLoading compares the
 * counts and at the end runs the synchronous pass that fills the game lists. The progress state is
 * file-level rather than a member, so it outlives Release, and its started and finished marks go
 * back only through ResetResidentLoadingState.
 */
#include "Development/Src/QuorGame/Core/QuorGlobal.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"

#include <array>
#include <set>
#include <vector>

IMPLEMENT_CLASS(UQuorGlobal)

UQuorGlobal* GQuorGlobal = nullptr;

namespace
{
// The windows' font slots are this object's fonts.
[[maybe_unused]] const bool GFontSlotsRegistered = (PellFontManager::SetFontSlotSource(
                                                        []() -> const TArray<UFont*>*
                                                        { return GQuorGlobal ? &GQuorGlobal->Fonts : nullptr; }),
                                                    true);
} // namespace

namespace
{
// Temporary script calls read the battle script from the global object's slot.
UQuorBattleScript* ReadBattleScriptSlot()
{
    // Reads the pointer afresh at each call, so a script call made before Initialize or after
    // Release gets null instead of a stale object.
    return GQuorGlobal ? GQuorGlobal->BattleScript : nullptr;
}
// Initialising this constant is what makes the call, so the reader is installed during static
// initialisation, before any game code asks for it.
const FJxBattleScriptSlot GInstalledBattleScriptSlot = Jx_SetBattleScriptSlot(&ReadBattleScriptSlot);

// Room kept in the battle-only object array.
constexpr size_t BattleOnlyObjectCapacity = 4096;

struct FFontName
{
    const TCHAR* Package;
    const TCHAR* Object;
};
using FLanguageFonts = std::array<FFontName, QUOR_GLOBAL_FONT_COUNT - 1>;

constexpr FFontName SmallFontName = {TEXT("EngineFonts"), TEXT("SmallFont")};

// Fonts 0-3 by case; font 4 is always the engine's small font.
constexpr FLanguageFonts BenchmarkFonts = {SmallFontName, SmallFontName, SmallFontName, SmallFontName};
constexpr FLanguageFonts JapaneseFonts = {{
    {TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04")},
    {TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_beachn_18_03")},
    {TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04")},
    {TEXT("QUOR_FONT_00_JA"), TEXT("ta_fo_eigaji_22_03")},
}};
constexpr FLanguageFonts InternationalFonts = {{
    {TEXT("QUOR_FONT_00_INTER"), TEXT("sy_fo_beachn_18_03")},
    {TEXT("QUOR_FONT_00_INTER"), TEXT("sy_fo_beachn_18_03")},
    {TEXT("QUOR_FONT_00_INTER"), TEXT("ta_fo_Bangle_18_03")},
    {TEXT("QUOR_FONT_00_INTER"), TEXT("ta_fo_Bangle_22_03")},
}};

const FLanguageFonts& FontsForCurrentLanguage()
{
    // The benchmark test comes before the language test, so a benchmark map gets the small font in
    // all slots whatever the language is.
    if (Game_IsBenchmarkMap())
        return BenchmarkFonts;
    // Lower-casing first lets "JA" and "ja" both pick the Japanese set; every other language falls
    // to the international one.
    return appGetLanguage().ToLower() == TEXT("ja") ? JapaneseFonts : InternationalFonts;
}

// Process-wide resident loading state.
struct FResidentLoading
{
    // bStarted is set once by StartResidentLoading and bFinished by the first poll that finds
    // everything ready after that. Loading is complete when Delivered has caught up with
    // Requested.
    bool bStarted = false;
    bool bFinished = false;
    int32 Requested = 0;
    int32 Delivered = 0;
};
FResidentLoading GResidentLoading;

// The rows of the sheet set the static-data action loaded, as loaded: every
// later run of that action starts from them again.
struct FLoadedSheetRows
{
    // Compared with the current sheet set by address, to tell whether the kept rows belong to it.
    // Rows holds one byte array per sheet, at the same index as in the set's Sheets.
    const UQuorPlanDataBase* Set = nullptr;
    std::vector<TArray<uint8>> Rows;
};
FLoadedSheetRows GLoadedSheetRows;

bool IsObjectPath(const FString& Name)
{
    return Name.InStr(TEXT(".")) != INDEX_NONE;
}

// An object by its path, loaded when missing, marked resident. Any class:
// without one the lookup answers the object's package once it is loaded.
UObject* LoadResidentObject(const FString& Path)
{
    UObject* Object = FindOrLoadResidentObject(UObject::StaticClass(), Path, 0, false);
    MarkResidentObject(Object);
    return Object;
}

UObject* LoadResidentPackage(const FString& Name)
{
    UPackage* Package = LoadPackage(Name);
    if (Package)
    {
        MarkResidentObject(Package);
    }
    return appImportFixup(Package, nullptr);
}

bool IsWindowSystemResidentReady()
{
    const UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    // Without a menu manager there is nothing to wait for, so its absence counts as ready.
    return !Menu || Menu->IsResidentReady();
}
} // namespace

void UQuorGlobal::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorGlobal, SheetSet, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, BattleScript, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, GameResidentPackages, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, GameResidentObjects, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, BattleOnlyResidentPackages, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, BattleOnlyResidentObjects, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, ExtraObjects, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, Fonts, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, LoadedResidentObjects, CPF_Transient);
    VDK_PROPERTY(UQuorGlobal, Flags, CPF_Transient);
}

UQuorGlobal::~UQuorGlobal()
{
    // An object that is destroyed after Release and a new Initialize must not clear the pointer to
    // its successor.
    if (GQuorGlobal == this)
        GQuorGlobal = nullptr;
}

UBOOL UQuorGlobal::Initialize()
{
    // A repeated call keeps the existing object and reloads neither sheets nor fonts.
    if (GQuorGlobal)
        return 1;
    UQuorGlobal* Global = ConstructObject<UQuorGlobal>(StaticClass(), GetTransientPackage());
    if (!Global)
    {
        GLog->Logf(NAME_Error, TEXT("Cannot make the game global object"));
        return 1;
    }
    // The root reference keeps the object from being collected while GQuorGlobal points at it;
    // Release takes it away again and leaves the object to the collector.
    Global->AddToRoot();
    GQuorGlobal = Global;

    Global->Flags &= ~uint32(QGF_First | QGF_Second);
    // On a benchmark map the sheet set is not loaded here, which leaves it to StartStaticDataLoad
    // to load one and keep its rows.
    if (!Game_IsBenchmarkMap())
        Global->LoadSheetSet();
    Global->BattleScript = nullptr;
    Global->ResetBattleOnlyResidents();

    Game_StartupStepHook(TEXT("UQuorGlobal::Initialize() Start LoadDependingLanguageResource"));
    Global->LoadDependingLanguageResource();
    return 1;
}

void UQuorGlobal::Release()
{
    if (GQuorGlobal)
    {
        GQuorGlobal->RemoveFromRoot();
        GQuorGlobal = nullptr;
    }
}

void UQuorGlobal::SetSheetSet(UQuorPlanDataBase* InSheetSet)
{
    // Rows kept for the set before are not this one's.
    GLoadedSheetRows = FLoadedSheetRows();
    SheetSet = InSheetSet;
    // The plan data code holds its own reference to the set, so changing SheetSet without this
    // call would leave the two on different sets.
    PlanData_SetSheetSet(InSheetSet);
}

void UQuorGlobal::LoadSheetSet()
{
    SetSheetSet(PlanData_LoadSheetSet(appGetLanguage()));
    appImportFixup(SheetSet, nullptr);
}

// ---- Fonts ----

UFont* UQuorGlobal::LoadFont(const TCHAR* PackageName, const TCHAR* ObjectName, uint32)
{
    return UFont::Load(PackageName, ObjectName);
}

void UQuorGlobal::LoadDependingLanguageResource()
{
    // The old fonts are left to the collector rather than destroyed: a font
    // destroyed here could not be loaded again from its package in this run,
    // and the engine's small font is in every set.
    TArray<UFont*>().swap(Fonts);
    for (const FFontName& Name : FontsForCurrentLanguage())
        Fonts.push_back(LoadFont(Name.Package, Name.Object));
    Fonts.push_back(LoadFont(SmallFontName.Package, SmallFontName.Object));
    // Four language fonts plus the small font fill the list, so the last index, 4, is the small
    // font just added.
    if (GEngine)
        GEngine->SmallFont = Fonts[QUOR_GLOBAL_FONT_COUNT - 1];
}

void UQuorGlobal::LanguageChange()
{
    Super::LanguageChange();
    // This has to be a copy: the reload empties Fonts and fills it again, and ReplaceFonts needs
    // the old and the new list side by side.
    const TArray<UFont*> OldFonts = Fonts;
    LoadDependingLanguageResource();
    PellMessageManager::Get().ReplaceFonts(OldFonts, Fonts);
}

// ---- Resident lists ----

TArray<FString> QuorGlobal_GetResidentNames(int32 Sheet)
{
    TArray<FString> Names;
    const UQuorPlanDataBase* Set = GQuorGlobal ? GQuorGlobal->SheetSet : nullptr;
    if (!Set || !Set->IsValidSheet(Sheet))
        return Names;
    const FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    // A row's name is its first string member.
    int32 Member = INDEX_NONE;
    for (int32 I = 0; I < int32(S.Members.size()); ++I)
        if (S.Members[size_t(I)].Type == QPMT_String)
        {
            Member = I;
            break;
        }
    if (Member == INDEX_NONE)
        return Names;
    const int32 Offset = S.Members[size_t(Member)].Offset;
    // Trusts the row count only as far as the stored bytes reach: with a count of 10, a row size
    // of 12 and 100 bytes, 100 / 12 gives 8 rows. A row size of zero or less gives none and avoids
    // the division.
    const int32 RowCount = std::min<int64>(S.RowCount, S.RowSize > 0 ? int64(S.Rows.size()) / S.RowSize : 0);
    // The name member takes 4 bytes in the row: with a row size of 12, offset 8 still fits and
    // offset 9 does not.
    if (Offset < 0 || Offset + 4 > S.RowSize)
    {
        GLog->Logf(NAME_Warning, TEXT("Resident sheet %s: its name member lies outside the row"),
                   *S.Name.ToString());
        return Names;
    }
    for (int32 Row = 0; Row < RowCount; ++Row)
    {
        FString Name = Set->GetMemberString(Sheet, Row, Member);
        // A row named "-1" is a placeholder and yields no name, so positions in the result need
        // not match row numbers.
        if (Name.Equals(TEXT("-1")))
            continue;
        Names.push_back(std::move(Name));
    }
    return Names;
}

void UQuorGlobal::ResetBattleOnlyResidents()
{
    // The swap also frees the package list's storage, while the object list keeps its storage and
    // has room for at least 4096 entries before it must grow.
    TArray<UObject*>().swap(BattleOnlyResidentPackages);
    BattleOnlyResidentObjects.clear();
    BattleOnlyResidentObjects.reserve(BattleOnlyObjectCapacity);
}

void UQuorGlobal::LoadResidentSheet(int32 Sheet, TArray<UObject*>& Packages, TArray<UObject*>& Objects)
{
    for (const FString& Name : QuorGlobal_GetResidentNames(Sheet))
    {
        // A dot decides the kind: "Pkg.Obj" is loaded as an object, "Pkg" as a whole package.
        if (IsObjectPath(Name))
            Objects.push_back(LoadResidentObject(Name));
        else
            Packages.push_back(LoadResidentPackage(Name));
    }
}

void UQuorGlobal::LoadGameResidentLists()
{
    // In the editor the lists stay as they are and the field is not notified.
    if (GIsEditor)
        return;
    // Clearing first keeps a second run from listing the same residents twice.
    GameResidentPackages.clear();
    GameResidentObjects.clear();
    LoadResidentSheet(QuorPlanSheet::battle_game_resident, GameResidentPackages, GameResidentObjects);
    QuorField_OnGameResidentLoaded();
}

UBOOL UQuorGlobal::HasBattleOnlyResidents() const
{
    return !BattleOnlyResidentPackages.empty() || !BattleOnlyResidentObjects.empty();
}

void UQuorGlobal::LoadBattleOnlyResidents()
{
    // Entries in either list count as loaded. If the sheet names nothing, both stay empty and the
    // next call reads it again.
    if (HasBattleOnlyResidents())
        return;
    ResetBattleOnlyResidents();
    if (GIsEditor)
        return;
    LoadResidentSheet(QuorPlanSheet::battle_only_resident, BattleOnlyResidentPackages,
                      BattleOnlyResidentObjects);
}

// ---- Asynchronous resident loading ----

void UQuorGlobal::QueueAsyncResidentLoads()
{
    GResidentLoading.Requested = 0;
    GResidentLoading.Delivered = 0;

    TArray<FString> Packages;
    TArray<std::pair<FString, FString>> Objects;
    for (const FString& Name : QuorGlobal_GetResidentNames(QuorPlanSheet::battle_game_resident))
    {
        const int32 Dot = Name.InStr(TEXT("."));
        // The first dot splits the name: "A.B.C" becomes package "A" and object "B.C".
        if (Dot == INDEX_NONE)
            Packages.push_back(Name);
        else
            Objects.emplace_back(Name.Left(Dot), Name.Mid(Dot + 1));
    }

    std::set<FString, bool (*)(const FString&, const FString&)> Queued([](const FString& A, const FString& B)
                                                                       { return A.Compare(B) < 0; });
    for (const FString& Package : Packages)
    {
        // Queued holds package names and full object paths together. For the names "A", "A.B",
        // "C.D" and "C.D" again, "A" and "C.D" are requested once each, "A.B" comes with "A", and
        // Requested ends at 2. Packages must go first for that test to see them.
        if (!Queued.insert(Package).second)
            continue;
        LoadPackageAsync(Package, &UQuorGlobal::OnResidentDelivered);
        ++GResidentLoading.Requested;
    }
    for (const auto& [Package, Object] : Objects)
    {
        // A pair whose whole package is queued comes with it.
        if (Queued.count(Package))
            continue;
        if (!Queued.insert(FString::Printf(TEXT("%s.%s"), *Package, *Object)).second)
            continue;
        LoadObjectAsync(Package, Object, nullptr, &UQuorGlobal::OnResidentDelivered);
        ++GResidentLoading.Requested;
    }
}

void UQuorGlobal::OnResidentDelivered(UObject* Loaded)
{
    if (GQuorGlobal)
    {
        GQuorGlobal->LoadedResidentObjects.push_back(Loaded);
        // A delivered package also brings in the objects directly inside it, so they are listed
        // beside the package itself.
        if (UPackage* Package = Cast<UPackage>(Loaded))
            GetObjectsWithOuter(Package, GQuorGlobal->LoadedResidentObjects);
    }
    // Counted even when the global object is gone; otherwise Delivered would stay below Requested
    // and PollResidentLoading would keep answering 0.
    ++GResidentLoading.Delivered;
}

void UQuorGlobal::StartResidentLoading()
{
    if (GResidentLoading.bStarted)
        return;
    // Set before the work begins, so later calls return at once until ResetResidentLoadingState
    // clears it.
    GResidentLoading.bStarted = true;
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        Menu->PrepareResident();
    QuorField_PrepareResident();
    if (GQuorGlobal)
        GQuorGlobal->QueueAsyncResidentLoads();
}

void UQuorGlobal::StartStaticDataLoad()
{
    UQuorPlanDataBase* Set = GQuorGlobal ? GQuorGlobal->SheetSet : nullptr;
    if (GQuorGlobal && !Set)
    {
        GQuorGlobal->LoadSheetSet();
        if ((Set = GQuorGlobal->SheetSet) != nullptr)
        {
            // The rows are copied only after LoadSheetSet, because SetSheetSet discards whatever
            // was kept before.
            GLoadedSheetRows.Set = Set;
            for (const FQuorPlanSheet& Sheet : Set->Sheets)
                GLoadedSheetRows.Rows.push_back(Sheet.Rows);
        }
    }
    else if (Set && Set == GLoadedSheetRows.Set && Set->Sheets.size() == GLoadedSheetRows.Rows.size())
    {
        // A set loaded at the game's start holds the game's own state: only
        // the one loaded here is put back.
        for (size_t I = 0; I < Set->Sheets.size(); ++I)
            Set->Sheets[I].Rows = GLoadedSheetRows.Rows[I];
    }
    StartResidentLoading();
}

UBOOL UQuorGlobal::PollResidentLoading()
{
    if (GResidentLoading.bFinished)
        return 1;
    // With 12 loads requested and 11 delivered this answers 0; the twelfth delivery lets it
    // through once the window system and the field are ready too.
    if (!IsWindowSystemResidentReady() || !QuorField_IsResidentReady() ||
        GResidentLoading.Delivered < GResidentLoading.Requested)
        return 0;
    // A poll before the start can answer 1 with nothing requested, but it does not mark loading
    // finished, so the closing steps still run after a real start.
    if (GResidentLoading.bStarted)
    {
        // Marked first, so the closing steps below run once and later polls return at the top.
        GResidentLoading.bFinished = true;
        if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
            Menu->FinishResident();
        if (GQuorGlobal)
            GQuorGlobal->LoadGameResidentLists();
    }
    return 1;
}

bool UQuorGlobal::IsResidentLoadingStarted()
{
    return GResidentLoading.bStarted;
}

bool UQuorGlobal::IsResidentLoadingFinished()
{
    return GResidentLoading.bFinished;
}

bool UQuorGlobal::AreAllAsyncLoadsDelivered()
{
    // Also true before anything is queued, since both counts are then 0; IsResidentLoadingStarted
    // tells the two cases apart.
    return GResidentLoading.Delivered >= GResidentLoading.Requested;
}

int32 UQuorGlobal::GetRequestedAsyncLoads()
{
    return GResidentLoading.Requested;
}

int32 UQuorGlobal::GetDeliveredAsyncLoads()
{
    return GResidentLoading.Delivered;
}

void UQuorGlobal::ResetResidentLoadingState()
{
    // Clears the marks and both counts, after which StartResidentLoading does its work again. The
    // lists on the global object are untouched.
    GResidentLoading = FResidentLoading();
}

// ---- Battles ----

void UQuorGlobal::NotifyBattleStart()
{
    // The battle menu lives in the menu manager; without an instance the notification does
    // nothing, and NotifyBattleEnd behaves the same way.
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        Menu->CreateBtlMenu();
}

void UQuorGlobal::NotifyBattleEnd()
{
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        Menu->ReleaseBtlMenu();
}
