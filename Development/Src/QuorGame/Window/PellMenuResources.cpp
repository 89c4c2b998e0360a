// The UI scene and menu image caches of the menu resources.
#include "Development/Src/QuorGame/Window/PellMenuResources.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

namespace
{
// ---- The asset tables ----

// One line of the scene table: consecutive numbers sharing a package.
struct FSceneRange
{
    // The number of the first entry in Scenes. The rest count up from it, so First 23 with nine
    // scenes covers 23 to 31.
    int32 First;
    const TCHAR* Package;
    // When set, the current language suffix is appended to Package as the name is built, so the
    // table holds the bare package name.
    bool bLocalised;
    // An initializer_list does not own its strings' array. That array lives as long as the table
    // entry it was written in, so entries should not be built in a function and kept beyond it.
    std::initializer_list<const TCHAR*> Scenes;
};

// The ranges follow one another without gap or overlap from 0 to 75, matching PELL_UI_SCENE_COUNT.
// Inserting a scene inside a range shifts the later numbers of that range into the next one, and
// the lookup takes the first range that fits, so the following First values must move too.
const FSceneRange GSceneRanges[] = {
    {0, u"MENU_0080_00", true, {u"ui_loading_01"}},
    {1, u"MENU_0070_00", true, {u"ui_info_02"}},
    {2, u"MENU_0060_00", true, {u"ui_subt_01"}},
    {3, u"MENU_0080_00", true, {u"ui_pause_01"}},
    {4,
     u"MENU_0060_00",
     true,
     {u"ui_syst_01", u"ui_conf_03", u"ui_mask_01", u"ui_talk_01", u"ui_rewa_01", u"ui_equipchange_goods_01",
      u"ui_equipover_conf_01"}},
    {11,
     u"MENU_0050_00",
     true,
     {u"ui_shop_01", u"ui_shop_02", u"ui_shop_03", u"ui_shop_04", u"ui_custom_01", u"ui_custom_02",
      u"ui_custom_03", u"ui_custom_04", u"ui_guild_01", u"ui_guild_02", u"ui_guild_03", u"ui_adv_01"}},
    {23,
     u"MENU_0070_00",
     true,
     {u"ui_help_11", u"ui_help_13", u"ui_help_12", u"ui_help_14", u"ui_help_01", u"ui_help_02", u"ui_help_03",
      u"ui_help_04", u"ui_help_05"}},
    {32,
     u"MENU_0040_00",
     true,
     {u"ui_party_sort_01", u"ui_party_bg_01", u"ui_party_top_01", u"ui_party_goods_01", u"ui_party_member_01",
      u"ui_mascot_01", u"ui_party_que_01", u"ui_party_unionboard_01", u"ui_party_unitinfo_02",
      u"ui_party_unitinfo_01", u"ui_party_equip_01"}},
    {43, u"MENU_0080_00", true, {u"ui_config_01", u"ui_save_01", u"ui_system_01"}},
    {46,
     u"MENU_0020_01",
     true,
     {u"ui_act_signal_01", u"ui_chain_01", u"ui_drill_01", u"ui_dash_01", u"ui_lmap_01", u"ui_mapjump_01",
      u"ui_message_01", u"ui_pc_status_01", u"ui_nmap_01", u"ui_encounter_01"}},
    {56,
     u"MENU_0030_00",
     true,
     {u"ui_battle_01", u"ui_battle_02", u"ui_battle_03", u"ui_battle_04", u"ui_battle_05", u"ui_battle_06",
      u"ui_battle_07", u"ui_battle_08", u"ui_battle_09", u"ui_battle_10", u"ui_battle_11",
      u"ui_critical_trigger_01", u"ui_battle_message_01", u"ui_gameover_01", u"ui_battle_results_01",
      u"ui_battle_results_02", u"ui_battle_talk_01"}},
    {73, u"MENU_0080_00", true, {u"ui_title_01"}},
    {74, u"MENU_0060_99_INTER", false, {u"ui_debug_01"}},
    {75, u"MENU_BENCH_0", false, {u"bench_01"}},
};

struct FAssetEntry
{
    // With null, PellMenu_GetScrollBarName picks the package from the start map. The skin and menu
    // effect lookups pass Package on without a null check, so their tables must name one.
    const TCHAR* Package; // null: the benchmark rule
    const TCHAR* Object;
};

constexpr const TCHAR* MENU_9000 = u"MENU_9000_00_INTER";
constexpr const TCHAR* MENU_1020 = u"MENU_1020_00_INTER";
constexpr const TCHAR* MENU_BENCH = u"MENU_BENCH_0";

constexpr FAssetEntry GWindowSkins[PELL_WINDOW_SKIN_COUNT] = {
    {MENU_9000, u"me1v_window_plate01c"},
    {MENU_9000, u"me1v_window_plate02c"},
    {MENU_1020, u"me1v_navi_jumpline01a"},
    {MENU_9000, u"me1v_window_plate01c"},
};

// Entries 0 to 4 leave the package open and the others fix it. The object names stay the same on
// both kinds of start map.
constexpr FAssetEntry GScrollBars[PELL_SCROLL_BAR_COUNT] = {
    {nullptr, u"me1v_scroll_bar01_v101"},       {nullptr, u"me1v_scroll_bar02_v101"},
    {nullptr, u"me1v_scroll_tri01_v101"},       {nullptr, u"me1v_scroll_tri01_v102"},
    {nullptr, u"me1v_scroll_end01_v101"},       {MENU_9000, u"me1v_scroll_bar01_v102"},
    {MENU_9000, u"me1v_scroll_bar02_v102"},     {MENU_9000, u"me1v_scroll_tri01_v103"},
    {MENU_9000, u"me1v_scroll_tri01_v104"},     {MENU_9000, u"me1v_scroll_end01_v102"},
    {MENU_1020, u"me1v_navi_jumpline01a_v101"},
};

constexpr FAssetEntry GMenuVfx[PELL_MENU_VFX_COUNT] = {
    {MENU_9000, u"ui_vfx_ico_002"},
    {MENU_9000, u"ui_arrow_up_001"},
    {MENU_9000, u"ui_arrow_down_001"},
};

// Indexed by EPellMenuTable, so the order here must follow the enum. A name left out at the end
// would compile and read as null.
constexpr const TCHAR* GMenuTableNames[PELL_MENU_TABLE_COUNT] = {
    u"icon_field_head", u"icon_field_mons", u"icon_field_navi",  u"icon_item",  u"icon_emblem",
    u"face_menu",       u"face_battle",     u"face_battle_mons", u"icon_skill",
};

// Shared by all FPellMenuResources objects. Null stands for OpenWithSceneClient, which GetUIScene
// substitutes when it opens a scene.
FPellSceneOpener GSceneOpener = nullptr;

// Without a scene client the answer is null. GetUIScene then caches null, so the scene is loaded
// and opened afresh on the next request.
UUIScene* OpenWithSceneClient(UUIScene* Loaded)
{
    UUISceneClient* Client = GetUISceneClient();
    return Client ? Client->OpenScene(Loaded, nullptr) : nullptr;
}

// ---- Caches ----

template <class T> T* CacheEntry(TArray<T*>& Cache, int32 Number)
{
    // Growing on demand lets a cache start empty: asking an empty one for 5 makes six null
    // entries. Number must not be negative, since the cast to size_t would turn it into a huge
    // size; callers check the range first. After this call the caller may store at Number without
    // another check.
    if (size_t(Number) >= Cache.size())
        Cache.resize(size_t(Number) + 1, nullptr);
    return Cache[size_t(Number)];
}

template <class T> void Forget(TArray<T*>& Cache, int32 Number)
{
    // A row that is valid in its sheet but was never requested can lie past the end of the cache,
    // and then counts as outside. With five entries, forgetting 3 clears one, while forgetting 9
    // or -1 clears all five.
    if (Number >= 0 && size_t(Number) < Cache.size())
        Cache[size_t(Number)] = nullptr;
    else
        std::fill(Cache.begin(), Cache.end(), nullptr);
}

// Read unsigned, so a face number above 32767 stays positive instead of turning negative.
constexpr int32 CHARA_FACE_OFFSET = 108;   // unsigned 16-bit face number
constexpr int32 CHARA_EMBLEM_OFFSET = 110; // signed 16-bit unit_emblem row

// The unit_characters row of a battle character (unit_battle_pc) or a
// monster (unit_battle_monster) row: its first short; -1 when none.
int32 CharacterOf(int32 Sheet, int32 Row)
{
    // The last argument is the number of bytes needed from the row, here the two of the short read
    // below. The other row lookups in this file follow the same pattern: the end of the furthest
    // field they read.
    const uint8* R = PellSheet_FindRow(Sheet, Row, 2);
    return R ? PellSheet_ReadShort(R, 0) : -1;
}

// Words for the warnings of GetCharacterImage. Kind is not checked and must be 0 to 3.
const TCHAR* CharacterImageKindName(int32 Kind)
{
    static constexpr const TCHAR* Names[] = {u"emblem", u"portrait", u"face", u"monster face"};
    return Names[Kind];
}
} // namespace

// ---- Names ----

bool PellMenu_GetUISceneName(int32 Number, FPellAssetName& Out)
{
    for (const FSceneRange& Range : GSceneRanges)
    {
        // Position inside this range. Number 25 gives 2 in the range starting at 23, hence
        // "ui_help_12"; in the range starting at 11 it gives 14, past its twelve scenes, and the
        // search goes on.
        const int32 Index = Number - Range.First;
        if (Index < 0 || Index >= int32(Range.Scenes.size()))
            continue;
        Out.Package = Range.Package;
        // The suffix is read on each call, so the same number can name another package after a
        // language change.
        if (Range.bLocalised)
            Out.Package += Pell_CurrentLanguageSuffix();
        Out.Object = Range.Scenes.begin()[Index];
        return true;
    }
    return false;
}

bool PellMenu_GetWindowSkinName(int32 Number, FPellAssetName& Out)
{
    if (Number < 0 || Number >= PELL_WINDOW_SKIN_COUNT)
        return false;
    Out = {GWindowSkins[Number].Package, GWindowSkins[Number].Object};
    return true;
}

bool PellMenu_GetScrollBarName(int32 Number, bool bBenchmarkStartMap, FPellAssetName& Out)
{
    if (Number < 0 || Number >= PELL_SCROLL_BAR_COUNT)
        return false;
    const FAssetEntry& E = GScrollBars[Number];
    // For numbers 0 to 4 the start map decides; a package written in the table wins over it.
    Out.Package = E.Package ? E.Package : (bBenchmarkStartMap ? MENU_BENCH : MENU_9000);
    Out.Object = E.Object;
    return true;
}

bool PellMenu_GetMenuVfxName(int32 Number, FPellAssetName& Out)
{
    if (Number < 0 || Number >= PELL_MENU_VFX_COUNT)
        return false;
    Out = {GMenuVfx[Number].Package, GMenuVfx[Number].Object};
    return true;
}

const TCHAR* PellMenu_GetMenuTableName(EPellMenuTable Table)
{
    // No range check: Table must be a real table, as Count would index one past the end.
    return GMenuTableNames[size_t(Table)];
}

UTexture2D* LoadTexture2D(const FString& Package, const FString& Name)
{
    return LoadObject<UTexture2D>(*Package, *Name);
}

// ---- The resources ----

FPellMenuResources::FPellMenuResources() = default;

// The caches hold plain pointers, so destruction closes or unloads nothing. It does drop
// LifeToken, which is how a late background load finds out that this object has gone.
FPellMenuResources::~FPellMenuResources() = default;

FPellSceneOpener FPellMenuResources::SetSceneOpener(FPellSceneOpener Opener)
{
    // The previous opener is returned so that a caller can put it back. It is null while the
    // default is in use, and passing null restores that default.
    FPellSceneOpener Previous = GSceneOpener;
    GSceneOpener = Opener;
    return Previous;
}

// Entries are dropped, not closed or unloaded. The fixed-size caches get their full length at
// once, while the character-image caches start empty and grow with the highest row requested.
void FPellMenuResources::InitCaches()
{
    UIScenes.assign(PELL_UI_SCENE_COUNT, nullptr);
    WindowSkins.assign(PELL_WINDOW_SKIN_COUNT, nullptr);
    ScrollBars.assign(PELL_SCROLL_BAR_COUNT, nullptr);
    Emblems.clear();
    CharaImages.clear();
    Faces.clear();
    MonsterFaces.clear();
}

UUIScene* FPellMenuResources::GetUIScene(int32 Number)
{
    FPellAssetName Name;
    // The name lookup doubles as the range check, so a bad number returns before CacheEntry can
    // grow the cache. The other numbered getters rely on the same order.
    if (!PellMenu_GetUISceneName(Number, Name))
        return nullptr;
    // The cache is keyed by number alone. A scene opened before a language change is still
    // returned afterwards, until ForgetUIScene clears its entry or InitCaches runs.
    if (UUIScene* Cached = CacheEntry(UIScenes, Number))
        return Cached;
    FString Error;
    UUIScene* Loaded = UUIScene::LoadScene(Name.Package, Name.Object, Error);
    UUIScene* Opened = nullptr;
    if (Loaded) // else the loader has warned, naming the package and the scene
    {
        // Cleared on the loaded scene before the opener sees it, so the opening already works
        // without this flag.
        Loaded->SceneFlags &= ~UISCENEFLAG_0800;
        Opened = (GSceneOpener ? GSceneOpener : &OpenWithSceneClient)(Loaded);
        if (Opened)
            Opened->UpdateScene(0.0f);
    }
    // What is kept is the instance the opener returned, not the loaded scene. Null is stored on
    // failure and looks the same as an entry never requested, which is what makes the next request
    // try again.
    UIScenes[size_t(Number)] = Opened;
    return Opened;
}

UTexture2D* FPellMenuResources::GetWindowSkin(int32 Number)
{
    FPellAssetName Name;
    if (!PellMenu_GetWindowSkinName(Number, Name))
        return nullptr;
    if (UTexture2D* Cached = CacheEntry(WindowSkins, Number))
        return Cached;
    return WindowSkins[size_t(Number)] = LoadTexture2D(Name.Package, Name.Object);
}

UMaterialInstanceConstant* FPellMenuResources::GetScrollBarMaterial(int32 Number)
{
    FPellAssetName Name;
    if (!PellMenu_GetScrollBarName(Number, bBenchmarkStartMap, Name))
        return nullptr;
    if (UMaterialInstanceConstant* Cached = CacheEntry(ScrollBars, Number))
        return Cached;
    return ScrollBars[size_t(Number)] = LoadObject<UMaterialInstanceConstant>(*Name.Package, *Name.Object);
}

UParticleSystem* FPellMenuResources::GetMenuVfx(int32 Number)
{
    FPellAssetName Name;
    if (!PellMenu_GetMenuVfxName(Number, Name))
        return nullptr;
    // The entry is filled before the class check below, so a system of the wrong class is not
    // loaded again but is refused, with a warning, on each request.
    UParticleSystem* System = CacheEntry(MenuVfx, Number);
    if (!System)
        System = MenuVfx[size_t(Number)] = LoadObject<UParticleSystem>(*Name.Package, *Name.Object);
    const UClass* VfxClass = FindClass(TEXT("VFXParticleSystem"));
    // If the VFXParticleSystem class itself cannot be found, no system passes. A failed load skips
    // this branch and returns null below without this warning.
    if (System && !(VfxClass && System->IsA(VfxClass)))
    {
        GLog->Logf(NAME_Warning, TEXT("Menu effect %d (%s.%s) is not a VFX particle system"), Number,
                   *Name.Package, *Name.Object);
        return nullptr;
    }
    return System;
}

// Kind: 0 emblem, 1 portrait, 2 face (from a battle character), 3 monster face.
UTexture2D* FPellMenuResources::GetCharacterImage(TArray<UTexture2D*>& Cache, int32 Number, int32 Kind)
{
    if (Number < 0)
        return nullptr;
    const int32 Sheet = Kind == 3 ? QuorPlanSheet::unit_battle_monster : QuorPlanSheet::unit_battle_pc;
    // Besides reporting a bad row, this keeps the cache from growing beyond the sheet's row count.
    if (Number >= PellSheet_RowCount(Sheet))
    {
        GLog->Logf(NAME_Warning, TEXT("No %s texture: row %d is not a row of %s"),
                   CharacterImageKindName(Kind), Number,
                   Kind == 3 ? TEXT("unit_battle_monster") : TEXT("unit_battle_pc"));
        return nullptr;
    }
    if (UTexture2D* Cached = CacheEntry(Cache, Number))
        return Cached;

    // Why stays empty while the search succeeds. The first reason found is the one logged, and any
    // text in it prevents the load.
    FString Package, Texture, Why;
    const int32 Character = CharacterOf(Sheet, Number);
    // Asks for 112 bytes, enough to cover both the face number at 108 and the emblem row at 110.
    const uint8* Chara =
        PellSheet_FindRow(QuorPlanSheet::unit_characters, Character, CHARA_EMBLEM_OFFSET + 2);
    if (!Chara)
    {
        Why = FString::Printf(TEXT("character %d has no unit_characters row"), Character);
    }
    else if (Kind == 0)
    {
        // Two steps: the character gives a unit_emblem row, and byte 2 of that row gives the
        // icon_emblem row whose column 3 names the texture.
        const int32 Emblem = PellSheet_ReadShort(Chara, CHARA_EMBLEM_OFFSET);
        const uint8* EmblemRow = PellSheet_FindRow(QuorPlanSheet::unit_emblem, Emblem, 3);
        UPellMenuData* Table = GetMenuTable(EPellMenuTable::IconEmblem);
        if (!EmblemRow)
            Why = FString::Printf(TEXT("no unit_emblem row %d"), Emblem);
        else if (!Table)
            Why = TEXT("icon_emblem is not loaded");
        else
            Texture = Table->GetCell(EmblemRow[2], 3);
        Package = TEXT("MENU_9300_00_INTER");
    }
    else if (Kind == 1)
    {
        const int32 Face = PellSheet_ReadUShort(Chara, CHARA_FACE_OFFSET);
        UPellMenuData* Table = GetMenuTable(EPellMenuTable::FaceMenu);
        if (!Table)
            Why = TEXT("face_menu is not loaded");
        else
            Texture = Table->GetCell(Face, 3);
        Package = TEXT("MENU_9200_00_INTER");
    }
    else
    {
        const int32 Face = PellSheet_ReadUShort(Chara, CHARA_FACE_OFFSET);
        // The face number, not Kind, chooses the table, so a battle character may also use a
        // monster face. Numbers from 1000 up are monster faces counted from 0: 1005 reads row 5 of
        // face_battle_mons, while 999 reads row 999 of face_battle.
        const bool bMonsterFace = Face > 999;
        UPellMenuData* Table =
            GetMenuTable(bMonsterFace ? EPellMenuTable::FaceBattleMons : EPellMenuTable::FaceBattle);
        const int32 Row = bMonsterFace ? Face - 1000 : Face;
        if (!Table)
        {
            Why = FString::Printf(TEXT("%s is not loaded"),
                                  bMonsterFace ? TEXT("face_battle_mons") : TEXT("face_battle"));
        }
        else
        {
            Texture = Table->GetCell(Row, 3);
            // Unlike emblems and portraits, faces name their package in the table, in column 4 and
            // without the "_INTER" ending. An empty cell leaves Package empty, so the check below
            // reports it instead of loading from a package called just "_INTER".
            const FString Base = Table->GetCell(Row, 4);
            if (!Base.IsEmpty())
                Package = Base + TEXT("_INTER");
        }
    }

    UTexture2D* Loaded = nullptr;
    // Runs only when no reason was set, so a more exact one is not overwritten.
    if (Why.IsEmpty() && (Texture.IsEmpty() || Package.IsEmpty()))
        Why = TEXT("its table row names no texture");
    if (Why.IsEmpty())
        Loaded = LoadTexture2D(Package, Texture);
    else
        GLog->Logf(NAME_Warning, TEXT("No %s texture for row %d: %s"), CharacterImageKindName(Kind), Number,
                   *Why);
    // A failure is stored as null, so the whole search and its warning repeat on the next request
    // for this row.
    Cache[size_t(Number)] = Loaded;
    return Loaded;
}

UTexture2D* FPellMenuResources::GetEmblemTexture(int32 BattleCharacterRow)
{
    return GetCharacterImage(Emblems, BattleCharacterRow, 0);
}

UTexture2D* FPellMenuResources::GetCharaImageTexture(int32 BattleCharacterRow)
{
    return GetCharacterImage(CharaImages, BattleCharacterRow, 1);
}

UTexture2D* FPellMenuResources::GetFaceTexture(int32 BattleCharacterRow)
{
    return GetCharacterImage(Faces, BattleCharacterRow, 2);
}

UTexture2D* FPellMenuResources::GetMonsterFaceTexture(int32 MonsterRow)
{
    // Monster rows index a different sheet from battle character rows, so they need a cache of
    // their own: row 5 means something else in each.
    return GetCharacterImage(MonsterFaces, MonsterRow, 3);
}

void FPellMenuResources::ForgetUIScene(int32 Number)
{
    Forget(UIScenes, Number);
}
void FPellMenuResources::ForgetWindowSkin(int32 Number)
{
    Forget(WindowSkins, Number);
}
void FPellMenuResources::ForgetScrollBarMaterial(int32 Number)
{
    Forget(ScrollBars, Number);
}
void FPellMenuResources::ForgetMenuVfx(int32 Number)
{
    Forget(MenuVfx, Number);
}
void FPellMenuResources::ForgetEmblemTexture(int32 Number)
{
    Forget(Emblems, Number);
}
void FPellMenuResources::ForgetCharaImageTexture(int32 Number)
{
    Forget(CharaImages, Number);
}
void FPellMenuResources::ForgetFaceTexture(int32 Number)
{
    Forget(Faces, Number);
}
void FPellMenuResources::ForgetMonsterFaceTexture(int32 Number)
{
    Forget(MonsterFaces, Number);
}

// The lists hold plain pointers the collector does not know about, so a new member that keeps
// objects must be added here or its objects may be collected while in use. Out is appended to, not
// cleared, and may receive the same object twice: window skins 0 and 3 name the same texture.
void FPellMenuResources::AddReferencedObjects(TArray<UObject*>& Out) const
{
    // Generic so that one lambda serves arrays of different object types, both TArray and
    // std::array. Nulls are normal here, from unrequested entries and failed loads, and are left
    // out.
    auto Add = [&Out](const auto& Objects)
    {
        for (auto* Object : Objects)
            if (Object)
                Out.push_back(Object);
    };
    Add(UIScenes);
    Add(WindowSkins);
    Add(ScrollBars);
    Add(MenuVfx);
    Add(Emblems);
    Add(CharaImages);
    Add(Faces);
    Add(MonsterFaces);
    Add(SystemSounds);
    Add(MenuTables);
    // An array of lists, so it needs one more level than the members above.
    for (const auto& List : FieldIconEffects)
        Add(List);
    Add(ResidentObjects);
    Add(IconMaterials);
    Add(IconParticleSystems);
    for (const FPellIconTexture& Icon : IconTextures)
        if (Icon.Texture)
            Out.push_back(Icon.Texture);
    // A skin holds eight variants: two for kind 1, two for the other kinds and four
    // critical-trigger looks. Either pointer of a variant may be null, so both are tested
    // separately.
    for (const FPellKeyFrameSkin& Skin : KeyFrameSkins)
    {
        auto AddVariant = [&Out](const FPellKeyFrameVariant& V)
        {
            if (V.Material)
                Out.push_back(V.Material);
            if (V.Texture)
                Out.push_back(V.Texture);
        };
        for (const FPellKeyFrameVariant& V : Skin.Kind1.Variants)
            AddVariant(V);
        for (const FPellKeyFrameVariant& V : Skin.Other.Variants)
            AddVariant(V);
        for (const FPellKeyFrameVariant& V : Skin.CriticalTrigger)
            AddVariant(V);
    }
}
