// The field manager's life: creation per world, reset, the frame step, the
// table set-up, begin-play and clean-up, the package callback and the
// game-resident steps.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorField)

UQuorField* GQuorField = nullptr;

namespace
{
// Bumped with every new manager: a package callback of an older one is dropped.
uint32 GFieldSerial = 0;
// The engine's no-preload flag (editor operations only).
bool GFieldNoPreload = false;

// Calls Fn with the package of every STATIC_VORL and STATIC_SE row kept for
// the world's life (rows with column 3 set are skipped).
template <class TFn> void ForEachStaticPackage(FQuorFieldTables& Tables, TFn&& Fn)
{
    for (FQuorBinaryTable* Static : {&Tables.StaticTimelines, &Tables.StaticSounds})
        for (uint32 Row = 0; Row < Static->GetRowCount(); ++Row)
        {
            // The getters read the selected row, so SetRow comes first; the walk leaves the last
            // row of each table selected.
            Static->SetRow(int32(Row));
            if (Static->GetInt(3) == 0 && !IsNoneText(Static->GetText(2)))
                Fn(FString::FromUtf8(Static->GetText(2)));
        }
}
} // namespace

FQuorFieldLinks& GetFieldLinks()
{
    static FQuorFieldLinks Links;
    return Links;
}

UQuorField::UQuorField() : State(std::make_unique<FQuorFieldState>())
{
    ResetFieldState();
}

UQuorField* CreateQuorField()
{
    if (GQuorField)
    {
        GQuorField->RemoveFromRoot();
        GQuorField = nullptr;
    }
    // The resident callbacks hold a plain pointer to their manager and compare this number before
    // using it, so it must change before a new manager can queue packages.
    ++GFieldSerial;
    UQuorField* Field = ConstructObject<UQuorField>(GetTransientPackage());
    // Set before Initialize, so code reached from there already finds the new manager through the
    // global.
    GQuorField = Field;
    Field->Initialize();
    Field->AddToRoot();
    return Field;
}

void UQuorField::Initialize()
{
    ResetFieldManager();
    LoadFieldPawnClasses();
    PreloadedAssets.clear();
    Timelines = FQuorAssetRegistry();
    Sounds = FQuorAssetRegistry();
    bFirstFrameDone = false;
}

void UQuorField::ResetFieldManager()
{
    CurrentMapName = TEXT("None");
    PreviousMapName = TEXT("None");
    CurrentJumpKind = PreviousJumpKind = JUMP_NONE;
    // ReleaseKeptObjects returns at once unless this is set, so the order of the two lines
    // matters.
    bReleaseRequested = true;
    ReleaseKeptObjects();
    LevelStreamingState = MapJumpState = WorldMapState = EncounterState = 0;
    EntryNumber = SavedEntryNumber = -1;
    LoadingKind = 2;
    FieldResetFlag = 1;
    PlayerLocks.fill(0);
    MenuModeOn = MenuModeType = FieldActorsFrozen = MenuLockOn = MenuLockType = 0;
    EncounterActive = EventBattle = 0;
    Encounter = FQuorEncounterBlock();
    bApplyPlayerModelChange = true;
    LanguageSuffix = TEXT("_") + appGetLanguage().ToUpper();
    PackagesExpected = PackagesLoaded = 0;
    ResetMusicState();
    TalkFacingState = 0;
    ResetFieldState();
    ResetFieldCast();
}

// The machines are stepped in a fixed order and each state is read only when its turn comes, so
// one started by an earlier step can run in the same tick, while one started by a later step waits
// for the next.
void UQuorField::Tick(float DeltaSeconds)
{
    RunFirstFrameSetUp();
    if (LevelStreamingState != 0)
        UpdateLevelStreaming(DeltaSeconds);
    if (MapJumpState != 0)
        UpdateMapJump(DeltaSeconds);
    if (WorldMapState != 0)
        UpdateWorldMapChoice(DeltaSeconds);
    if (TalkFacingState != 0)
        UpdateTalkFacing(DeltaSeconds);
    if (EncounterState != 0)
        UpdateEncount();
}

void UQuorField::RunFirstFrameSetUp()
{
    if (bFirstFrameDone || !GIsEditor || GIsGame)
        return;
    bFirstFrameDone = true;
    const FString Map = GWorld ? GetMapBaseName(GWorld->GetMapName() + TEXT(".")) : FString();
    const FMapLabelParts Parts = SplitMapLabel(Map);
    SetUpDataTables();
    EnterMap(Map.Left(8));
    // EnterMap has just set the area to the first three characters of the map; the parsed area
    // replaces it, so this line must follow.
    AreaCode = Parts.Area;
    // SetUpDataTables built the remap before EnterMap loaded the map's sets; it is built again now
    // that they are in.
    RebuildModelRemap();
}

void UQuorField::EnterMap(const FString& Map)
{
    Tables.LoadMapSets(Map);
    TargetMapName = CurrentMapName = Map;
    AreaCode = Map.Left(3);
    CurrentLocation.Empty();
    CurrentSubLevel.Empty();
    // Without a level-set row both the location and the sub-level stay empty. GetText reads the
    // row that FindLevelSetRow found, so the search must run before it.
    if (Tables.LevelSet.IsLoaded() && Tables.LevelSet.FindLevelSetRow(Map.Str()) >= 0)
    {
        CurrentLocation = Map;
        const char* SubLevel = Tables.LevelSet.GetText(1);
        CurrentSubLevel = SubLevel ? FString::FromUtf8(SubLevel) : FString();
    }
    Tables.Locations.SelectLocation(Map.Str());
    MarkMapVisited();
}

void UQuorField::SetUpDataTables()
{
    Tables.LoadGlobalTables();
    RebuildModelRemap();
    // With the flag set the tables are loaded, but the static assets and the object lists are not.
    if (GFieldNoPreload)
        return;
    ForEachStaticPackage(Tables,
                         [this](const FString& Package) { LoadPackageWithParts(Package, PreloadedAssets); });
    LoadObjectTimelines();
    LoadObjectSounds();
}

void UQuorField::OnWorldBeginPlay()
{
    // With the level set kept, the registered timelines, the sounds and the music are left as they
    // are, and only the navigation map is rebuilt.
    if (!bKeepLevelSet)
    {
        ClearTimelines();
        ClearSounds();
        StartLocationMusic();
        ApplyPlayerModelChange();
        ApplyPlayerCollision(nullptr);
    }
    RebuildLocationNaviMap();
}

void UQuorField::OnWorldCleanup()
{
    CallFieldLink(GetFieldLinks().EndLocationNaviMap);
    ReleaseFieldCast();
    // The registries and the music go now.
    Timelines.Free(true);
    Sounds.Free(true);
    // Only the pointers are dropped here, so AddReferencedObjects no longer reports the components
    // to the collector.
    for (UAudioComponent** Component : {&MusicComponent, &AmbientComponent})
        *Component = nullptr;
    MusicCue = PreviousMusicCue = AmbientCue = nullptr;
    MusicName = AmbientName = TEXT("None");
    bReleaseRequested = true;
    ReleaseKeptObjects();
    CallFieldLink(GetFieldLinks().ReleaseTemporaryTexts);
}

// Much narrower than ResetFieldManager: map names, player locks, registries and the jump and
// streaming states are left alone.
void UQuorField::ResetForNewGame()
{
    TalkFacingState = 0;
    Encounter.Kind = ENCOUNT_AREA;
    MusicOverrideFlag = 0;
    ResetFieldState();
}

void UQuorField::ReloadLanguageAssets()
{
    LanguageSuffix = TEXT("_") + appGetLanguage().ToUpper();
    ReloadLocalisedTimelines();
    ReloadLocalisedSounds();
}

void UQuorField::ReleaseKeptObjects()
{
    if (!bReleaseRequested)
        return;
    // The request is used up by one release, so objects kept afterwards stay until it is set
    // again.
    bReleaseRequested = false;
    KeptObjects.clear();
}

void UQuorField::KeepObject(UObject* Object)
{
    // Null is refused and an object is listed once, however often it is kept; one release
    // therefore drops it, as nothing counts the calls.
    if (Object && std::find(KeptObjects.begin(), KeptObjects.end(), Object) == KeptObjects.end())
        KeptObjects.push_back(Object);
}

void UQuorField::OnPackageLoaded(UObject* Loaded)
{
    // A null result is counted too, so IsPackageLoadComplete can still reach PackagesExpected;
    // only a real package adds assets.
    ++PackagesLoaded;
    if (Loaded && Loaded->IsA(UPackage::StaticClass()))
        AppendPackageWithParts(Loaded, PreloadedAssets);
}

APlayerController* UQuorField::GetPlayerController() const
{
    // No player field AI exists yet: the world's first player controller.
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}

APawn* UQuorField::GetPlayerPawn() const
{
    APlayerController* Controller = GetPlayerController();
    return Controller ? Controller->Pawn : nullptr;
}

void UQuorField::PrepareResident()
{
    ResidentPending = 0;
    const uint32 Serial = GFieldSerial;
    ForEachStaticPackage(Tables,
                         [this, Serial](const FString& Package)
                         {
                             // Counted before the request is made, so a callback that came at once
                             // would still find its own package in the count. With no matching
                             // rows the count stays 0 and the manager is ready immediately.
                             ++ResidentPending;
                             LoadPackageAsync(Package,
                                              [this, Serial](UObject* Loaded)
                                              {
                                                  // After a change of manager the captured this may be
                                                  // gone; the test uses only the captured number and
                                                  // the global, and must stay ahead of every member
                                                  // access.
                                                  if (Serial != GFieldSerial)
                                                      return;
                                                  if (Loaded)
                                                      AppendPackageWithParts(Loaded, PreloadedAssets);
                                                  // Null results count down as well, so a package that
                                                  // does not load cannot hold up IsResidentReady. The
                                                  // floor of 0 matters because that test asks for
                                                  // exactly 0.
                                                  ResidentPending = std::max(0, ResidentPending - 1);
                                              });
                         });
}

void UQuorField::OnGameResidentLoaded()
{
    LoadObjectTimelines();
    LoadObjectSounds();
}

void QuorField_PrepareResident()
{
    if (GQuorField)
        GQuorField->PrepareResident();
}

bool QuorField_IsResidentReady()
{
    return !GQuorField || GQuorField->IsResidentReady();
}

void QuorField_OnGameResidentLoaded()
{
    if (GQuorField)
        GQuorField->OnGameResidentLoaded();
}

void UQuorField::StorePlayerAndCamera()
{
    const APawn* Pawn = GetPlayerPawn();
    // Without a pawn the block keeps the values of the last store, camera included.
    if (!Pawn)
        return;
    StoreActorTransform(*Pawn, State->PlayerLocation, State->PlayerRotation);
    if (const AQuorPlayerController* PC = Cast<AQuorPlayerController>(GetPlayerController()))
        PC->GetCameraSnapshot(State->Camera);
}

void UQuorField::StorePlayerAndEnemies()
{
    StorePlayerAndCamera();
    // The controller's timed field effects are its bad conditions: the block
    // keeps the first slot and the mask.
    if (const AQuorPlayerController* PC = Cast<AQuorPlayerController>(GetPlayerController()))
    {
        State->TimedEffectId = PC->BadConditions.Slots[0].Condition;
        State->TimedEffectTime = PC->BadConditions.Slots[0].Time;
        State->ActiveEffectMask = PC->BadConditions.Mask;
    }
    StoreLiveEnemies();
}

void UQuorField::RestorePlayerControllerEffects()
{
    AQuorPlayerController* PC = Cast<AQuorPlayerController>(GetPlayerController());
    if (!PC)
        return;
    PC->SetCameraSnapshot(State->Camera);
    // The second slot is not saved: what the controller ran before the load goes.
    FQuorBadConditions& Effects = PC->BadConditions;
    // Clear must come first, or it would wipe the slot and the mask written below, which are the
    // values StorePlayerAndEnemies saved.
    Effects.Clear();
    Effects.Slots[0] = {State->TimedEffectId, State->TimedEffectTime};
    Effects.Mask = State->ActiveEffectMask;
}

void UQuorField::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The collector learns of the manager's plain object pointers through this list, so a new
    // member that holds an object must be added here, or the object can be destroyed while still
    // in use. Kept objects need no null test, since KeepObject refuses null.
    Super::AddReferencedObjects(Out);
    Out.insert(Out.end(), KeptObjects.begin(), KeptObjects.end());
    Out.insert(Out.end(), PreloadedAssets.begin(), PreloadedAssets.end());
    AddFieldCastReferences(Out);
    for (const FQuorAssetRegistry* Registry : {&Timelines, &Sounds})
    {
        for (UObject* Asset : Registry->Assets)
            if (Asset)
                Out.push_back(Asset);
        for (UObject* Component : Registry->Components)
            if (Component)
                Out.push_back(Component);
    }
    for (UObject* Object : {static_cast<UObject*>(MusicCue), static_cast<UObject*>(PreviousMusicCue),
                            static_cast<UObject*>(AmbientCue), static_cast<UObject*>(MusicComponent),
                            static_cast<UObject*>(AmbientComponent)})
        if (Object)
            Out.push_back(Object);
}
