// The menu manager's resources: UI scenes, window skins, scroll-bar
// materials, menu effects and character images served by number from their
// caches, and the resident menu resources (menu constants, the system sound
// table, the icon and face tables, the text engine's icon and key-frame
// tables, the resident lists). The menu manager owns one FPellMenuResources
// and calls it; nothing here is a UObject, so the manager reports the held
// objects to the collector through AddReferencedObjects.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <array>
#include <memory>

class UAudioComponent;
class UMaterialInstanceConstant;
class UParticleSystem;
class UPellMenuData;
class USoundCue;
class UTexture2D;
class UUIScene;
class FPellMenuVoices;

// A texture of a package; null, after a warning naming both, when either is
// missing or the object is not a texture.
UTexture2D* LoadTexture2D(const FString& Package, const FString& Name);

// ---- What the text engine reads (the inline icons and key captions) ----

// An icon texture and its rectangle in texels.
struct FPellIconTexture
{
    UTexture2D* Texture = nullptr;
    float U = 0.0f, V = 0.0f, UL = 0.0f, VL = 0.0f;
};

// One look of a key frame: the frame (kind 1 a material with "Color", the
// other kinds a texture), its colour, and the caption's glyph scale,
// spacing and offset.
struct FPellKeyFrameVariant
{
    UMaterialInstanceConstant* Material = nullptr;
    UTexture2D* Texture = nullptr;
    FLinearColor Colour{1.0f, 1.0f, 1.0f, 1.0f};
    float CaptionScale = 1.0f;
    float CaptionSpacing = 0.0f;
    float CaptionOffsetX = 0.0f;
    float CaptionOffsetY = 0.0f;
};

// A frame kind's two variants and the offsets added to a key code's own.
struct FPellKeyFramePart
{
    std::array<FPellKeyFrameVariant, 2> Variants;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float ExtraAdvance = 0.0f;
};

// The critical-trigger window's looks of a key: input window, normal,
// success, failure.
enum class EPellCriticalTriggerLook : int32
{
    InputWindow,
    Normal,
    Success,
    Failure,
    Count
};

// One record of "win_assign_image", per key type (its row): frame kind 1,
// the other kinds and the four critical-trigger looks.
//   column 2       package of the images
//   columns 3, 4   kind 1 variants 0 and 1: materials
//   column 5       the other kinds' texture (both variants)
//   columns 6-9    critical-trigger materials, in EPellCriticalTriggerLook order
//   columns 10 on  numbers: kind 1 then the other kinds, each variant 0 then 1
//                  as R, G, B, A, caption scale, spacing, offset x, offset y
//                  and then the part's offset x, offset y, extra advance
//                  (19 numbers a part); then each critical-trigger look as
//                  R, G, B, A, caption scale, spacing, offset x, offset y.
// An empty number cell keeps the field's default.
struct FPellKeyFrameSkin
{
    FPellKeyFramePart Kind1;
    FPellKeyFramePart Other;
    std::array<FPellKeyFrameVariant, size_t(EPellCriticalTriggerLook::Count)> CriticalTrigger;
};

// ---- The caches ----

inline constexpr int32 PELL_UI_SCENE_COUNT = 76;
inline constexpr int32 PELL_WINDOW_SKIN_COUNT = 4;
inline constexpr int32 PELL_SCROLL_BAR_COUNT = 11;
inline constexpr int32 PELL_MENU_VFX_COUNT = 3;

// Where an asset served by number lives. Localised packages carry the
// language suffix of the moment they are asked for.
struct FPellAssetName
{
    FString Package;
    FString Object;
};
// The package and scene of UI scene Number (0..75); false outside.
bool PellMenu_GetUISceneName(int32 Number, FPellAssetName& Out);
// The package and texture of window skin Number (0..3).
bool PellMenu_GetWindowSkinName(int32 Number, FPellAssetName& Out);
// The package and material of scroll bar Number (0..10); numbers 0..4 come
// from "MENU_BENCH_0" when the start map is the benchmark map.
bool PellMenu_GetScrollBarName(int32 Number, bool bBenchmarkStartMap, FPellAssetName& Out);
// The package and particle system of menu effect Number (0..2).
bool PellMenu_GetMenuVfxName(int32 Number, FPellAssetName& Out);

// The resident menu-data tables kept as pointers.
enum class EPellMenuTable : int32
{
    IconFieldHead,
    IconFieldMons,
    IconFieldNavi,
    IconItem,
    IconEmblem,
    FaceMenu,
    FaceBattle,
    FaceBattleMons,
    IconSkill,
    Count
};
inline constexpr int32 PELL_MENU_TABLE_COUNT = int32(EPellMenuTable::Count);
// The table's name in "RES_FUNC_DAT" ("icon_field_head", ...).
const TCHAR* PellMenu_GetMenuTableName(EPellMenuTable Table);

// The three field icon effect lists: "icon_field_head", "icon_field_mons",
// "icon_field_navi".
inline constexpr int32 PELL_FIELD_ICON_LIST_COUNT = 3;

inline constexpr int32 PELL_DEFINE_MENU_COUNT = 24;
inline constexpr int32 PELL_UNION_TYPE_VALUE_COUNT = 36;
inline constexpr int32 PELL_SYSTEM_SOUND_BENCH_COUNT = 7;
inline constexpr int32 PELL_VOICE_SLOT_COUNT = 9;

// The menu constants of "define_menu" (values 0, 1, 5, 6, 7 integers, the
// others decimals; the frame counts among them stored as seconds) and of
// "union_type" (the battle menu's layout constants).
struct FPellMenuConstants
{
    std::array<float, PELL_DEFINE_MENU_COUNT> DefineMenu{};
    std::array<float, PELL_UNION_TYPE_VALUE_COUNT> UnionType{};

    int32 GetDefineMenuInt(int32 K) const
    {
        return K >= 0 && K < PELL_DEFINE_MENU_COUNT ? int32(DefineMenu[size_t(K)]) : 0;
    }
    float GetDefineMenuFloat(int32 K) const
    {
        return K >= 0 && K < PELL_DEFINE_MENU_COUNT ? DefineMenu[size_t(K)] : 0.0f;
    }
};

// What the scene cache asks of the UI scene system: opening a loaded scene
// (no player) answers the opened instance. Tests install their own.
using FPellSceneOpener = UUIScene* (*)(UUIScene* Loaded);

class FPellMenuResources
{
public:
    FPellMenuResources();
    ~FPellMenuResources();
    FPellMenuResources(const FPellMenuResources&) = delete;
    FPellMenuResources& operator=(const FPellMenuResources&) = delete;

    // Whether the start map is the benchmark map; the manager sets it
    // before its Init. It picks the scroll-bar packages and the resident
    // branch.
    void SetBenchmarkStartMap(bool bBenchmark) { bBenchmarkStartMap = bBenchmark; }
    bool IsBenchmarkStartMap() const { return bBenchmarkStartMap; }

    // The manager's Init: scenes 76 null entries, skins 4, scroll bars 11;
    // the four character-image caches emptied.
    void InitCaches();

    // Served by number; the first request loads (a scene is also opened),
    // later ones answer the cached object. A failed load answers null, is
    // stored as null and is tried again on the next request.
    UUIScene* GetUIScene(int32 Number);
    UTexture2D* GetWindowSkin(int32 Number);
    UMaterialInstanceConstant* GetScrollBarMaterial(int32 Number);
    // A VFX particle system; a plain particle system is cached but not given.
    UParticleSystem* GetMenuVfx(int32 Number);
    // Through the sheets from a unit_battle_pc row.
    UTexture2D* GetEmblemTexture(int32 BattleCharacterRow);
    UTexture2D* GetCharaImageTexture(int32 BattleCharacterRow);
    UTexture2D* GetFaceTexture(int32 BattleCharacterRow);
    // Through the sheets from a unit_battle_monster row.
    UTexture2D* GetMonsterFaceTexture(int32 MonsterRow);

    // Sets one entry to null; a number outside the cache nulls every entry.
    // The cache keeps its size; nothing is closed or unloaded.
    void ForgetUIScene(int32 Number);
    void ForgetWindowSkin(int32 Number);
    void ForgetScrollBarMaterial(int32 Number);
    void ForgetMenuVfx(int32 Number);
    void ForgetEmblemTexture(int32 Number);
    void ForgetCharaImageTexture(int32 Number);
    void ForgetFaceTexture(int32 Number);
    void ForgetMonsterFaceTexture(int32 Number);

    // The sizes of the caches (what the manager's Init and the tests see).
    int32 GetUISceneCacheSize() const { return int32(UIScenes.size()); }
    int32 GetFaceCacheSize() const { return int32(Faces.size()); }
    int32 GetMonsterFaceCacheSize() const { return int32(MonsterFaces.size()); }

    // ---- Resident resources ----

    // The resident loader (at Init and on a new game).
    void LoadResidents();
    // Queues the packages of the three field icon lists for loading in the
    // background; each completion counts toward the all-loaded flag.
    void QueueMenuEffectLoads();
    // Reads the three field icon lists into their effect arrays (pending
    // loads are completed first), then resets the resident packages'
    // loaders.
    void LoadMenuEffectLists();

    // System sound N (from 1), null outside 1..count.
    USoundCue* GetSystemSound(int32 N) const;
    int32 GetSystemSoundCount() const { return int32(SystemSounds.size()); }
    const FPellMenuConstants& GetConstants() const { return Constants; }
    // On the benchmark start map, whose resident load skips the icon and
    // face tables, a table is loaded on its first request (tried once per
    // resident load), for the battle that map plays.
    UPellMenuData* GetMenuTable(EPellMenuTable Table) const;
    // Entry Index of field icon list List (0..2), null when unset.
    UParticleSystem* GetFieldIconEffect(int32 List, int32 Index) const;
    int32 GetFieldIconEffectCount(int32 List) const;
    // The monster status message of Index ("fld_mons_status_msg"), empty when none.
    FString GetMonsterStatusMessage(int32 Index) const;
    const TArray<FString>& GetMonsterStatusMessages() const { return MonsterStatusMessages; }
    // The objects the resident lists keep loaded, and the packages loaded
    // for the menus, in load order.
    const TArray<UObject*>& GetResidentObjects() const { return ResidentObjects; }
    int32 GetResidentExpectedCount() const { return ResidentExpected; }
    int32 GetResidentLoadedCount() const { return ResidentLoaded; }
    bool IsResidentAllLoaded() const { return bResidentAllLoaded; }

    // The text engine's icon tables, indexed by icon number (column 1 of
    // "embed_image_list", "embed_image_list_tex", "embed_image_list_vfx"),
    // and the key-frame skins of "win_assign_image", one per key type.
    TArray<UMaterialInstanceConstant*> IconMaterials;
    TArray<FPellIconTexture> IconTextures;
    TArray<UParticleSystem*> IconParticleSystems;
    TArray<FPellKeyFrameSkin> KeyFrameSkins;

    // The voice part whose slots the loader empties (it attaches itself).
    void AttachVoices(FPellMenuVoices* InVoices) { Voices = InVoices; }

    // Every object held here, for the owner's collector references.
    void AddReferencedObjects(TArray<UObject*>& Out) const;

    // How a loaded scene is opened; the UI scene client's by default.
    static FPellSceneOpener SetSceneOpener(FPellSceneOpener Opener);

private:
    UTexture2D* GetCharacterImage(TArray<UTexture2D*>& Cache, int32 Number, int32 Kind);
    void LoadDefineMenu(const FString& Suffix);
    void LoadUnionType(const FString& Suffix);
    void LoadSystemSounds();
    void LoadEmbeddedImages();
    // The key-caption records of the prompts, into the message manager.
    void LoadKeyCaptions(const FString& Package);
    void LoadIconTables(const FString& Suffix);
    void LoadResidentLists();
    void PreloadMenus();
    void KeepResident(UObject* Object);

    bool bBenchmarkStartMap = false;

    TArray<UUIScene*> UIScenes;
    TArray<UTexture2D*> WindowSkins;
    TArray<UMaterialInstanceConstant*> ScrollBars;
    TArray<UParticleSystem*> MenuVfx;
    TArray<UTexture2D*> Emblems;
    TArray<UTexture2D*> CharaImages;
    TArray<UTexture2D*> Faces;
    TArray<UTexture2D*> MonsterFaces;

    TArray<USoundCue*> SystemSounds;
    FPellMenuConstants Constants;
    mutable std::array<UPellMenuData*, PELL_MENU_TABLE_COUNT> MenuTables{};
    mutable std::array<bool, PELL_MENU_TABLE_COUNT> MenuTablesTried{};
    std::array<TArray<UParticleSystem*>, PELL_FIELD_ICON_LIST_COUNT> FieldIconEffects;
    TArray<FString> MonsterStatusMessages;
    TArray<UObject*> ResidentObjects;
    int32 ResidentExpected = 0;
    int32 ResidentLoaded = 0;
    bool bResidentAllLoaded = false;
    FPellMenuVoices* Voices = nullptr;
    // Background loads hold it weakly: a completion after this object has
    // gone does nothing.
    std::shared_ptr<int32> LifeToken = std::make_shared<int32>(0);
};
