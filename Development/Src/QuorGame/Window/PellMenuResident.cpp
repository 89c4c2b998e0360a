// The resident menu resources: the loader run at start-up and on a new
// game, the field icon effect lists and their background loading.
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

namespace
{
// Fills the resident part of FPellMenuResources from data tables, which name packages and objects
// cell by cell. LoadResidents empties the previous state and then runs the table readers in turn;
// on the benchmark map it loads a short fixed sound list instead and leaves the menu tables to be
// read on request. The icon tables it stores in MenuTables drive two later steps:
// QueueMenuEffectLoads loads their effects in the background and counts them, and
// LoadMenuEffectLists then places the effects by icon number. The small helpers at the top share
// one convention: an empty cell means the default, or no object. The getters check their ranges
// and answer null, zero or an empty string outside them.
constexpr const TCHAR* RES_FUNC_DAT = u"RES_FUNC_DAT";
constexpr const TCHAR* SE_SYSTEM = u"SE_SYSTEM_00";
constexpr const TCHAR* SE_BENCH = u"SE_BENCH_000";
constexpr const TCHAR* RESIDENT_IMAGE_PACKAGE = u"MENU_9900_00_INTER";

// The benchmark's system sounds, numbers 1..7.
constexpr const TCHAR* GBenchSounds[PELL_SYSTEM_SOUND_BENCH_COUNT] = {
    u"SE_SY_MD_001", u"SE_SY_MD_003", u"SE_SY_MD_004", u"SE_SY_MD_008",
    u"SE_SY_MD_019", u"SE_SY_MD_021", u"SE_SY_MD_022",
};

// The field icon effect lists and the package of their effects.
struct FFieldIconList
{
    EPellMenuTable Table;
    const TCHAR* Package;
};
// The position here is the List number that GetFieldIconEffect takes and the index into
// FieldIconEffects, so reordering the entries changes what callers get.
constexpr FFieldIconList GFieldIconLists[PELL_FIELD_ICON_LIST_COUNT] = {
    {EPellMenuTable::IconFieldHead, u"MENU_9100_10_INTER"},
    {EPellMenuTable::IconFieldMons, u"MENU_9100_10_INTER"},
    {EPellMenuTable::IconFieldNavi, u"MENU_1020_00_INTER"},
};

// "define_menu": which values are integers and which frame counts.
constexpr bool IsIntegerValue(int32 K)
{
    return K == 0 || K == 1 || K == 5 || K == 6 || K == 7;
}
constexpr bool IsFrameValue(int32 K)
{
    // Value 13 sits between the two ranges and is not a frame count, so it is stored undivided.
    return K == 10 || K == 11 || K == 12 || (K >= 14 && K <= 20);
}
// Frame counts are divided by this and so stored as seconds: a cell of 15 becomes 0.5.
constexpr float FRAMES_PER_SECOND = 30.0f;

// "union_type": the 36 layout values come from rows 0 and 1, columns 3-15
// (13 each), then row 7, columns 3-12.
struct FUnionTypeCells
{
    int32 Row;
    int32 FirstColumn;
    int32 Count;
};
// The counts must add up to the 36 values: row 0 fills values 0-12, row 1 fills 13-25 and row 7
// fills 26-35. Value 15, for example, is row 1, column 5.
constexpr FUnionTypeCells GUnionTypeCells[] = {{0, 3, 13}, {1, 3, 13}, {7, 3, 10}};

bool IsPresent(const FString& Cell)
{
    return !Cell.IsEmpty();
}

// Only an empty cell takes the default; a cell holding 0 overrides it with 0.
float CellFloat(const UPellMenuData& Table, int32 Row, int32 Column, float Default)
{
    const FString Cell = Table.GetCell(Row, Column);
    return IsPresent(Cell) ? float(Cell.ToDouble()) : Default;
}

// An empty package or object name gives null without a load being tried, so callers can pass table
// cells straight in.
template <class T> T* LoadNamed(const FString& Package, const FString& Name)
{
    if (Package.IsEmpty() || Name.IsEmpty())
        return nullptr;
    return LoadObject<T>(*Package, *Name);
}

// Grows Array with default entries to Index + 1 and answers entry Index.
template <class T> T& GrowTo(TArray<T>& Array, int32 Index)
{
    // Index must not be negative, since the cast would turn it into a huge size; callers test the
    // result of RowIndex first. The array only grows here, and the reference returned is good
    // until the next growth.
    if (size_t(Index) >= Array.size())
        Array.resize(size_t(Index) + 1);
    return Array[size_t(Index)];
}

// The index a table row names in column 1 (icon numbers, effect and message
// indexes); -1, after a warning for a number past the limit, when the cell is
// empty, negative or too large to index an array.
constexpr int32 INDEX_LIMIT = 65536;
int32 RowIndex(const UPellMenuData& Table, int32 Row)
{
    const FString Cell = Table.GetCell(Row, 1);
    if (!IsPresent(Cell))
        return -1;
    // A negative number is returned as it stands and without a warning, which is why callers test
    // for Index >= 0 and not for -1 alone.
    const int32 Index = Cell.ToInt();
    // The limit keeps one mistyped cell from making GrowTo allocate a huge array: 65535 is
    // accepted, 65536 is refused.
    if (Index >= INDEX_LIMIT)
    {
        GLog->Logf(NAME_Warning, TEXT("Menu data %s row %d: index %d is not below %d; the row is skipped"),
                   *Table.GetName(), Row, Index, INDEX_LIMIT);
        return -1;
    }
    return Index;
}

// Eight numbers from Column on: colour R, G, B, A, caption scale, spacing,
// offset x, offset y.
int32 ReadVariantNumbers(const UPellMenuData& Table, int32 Row, int32 Column, FPellKeyFrameVariant& V)
{
    // Each field is passed as its own default, so an empty cell leaves the value the variant
    // already had.
    V.Colour.R = CellFloat(Table, Row, Column + 0, V.Colour.R);
    V.Colour.G = CellFloat(Table, Row, Column + 1, V.Colour.G);
    V.Colour.B = CellFloat(Table, Row, Column + 2, V.Colour.B);
    V.Colour.A = CellFloat(Table, Row, Column + 3, V.Colour.A);
    V.CaptionScale = CellFloat(Table, Row, Column + 4, V.CaptionScale);
    V.CaptionSpacing = CellFloat(Table, Row, Column + 5, V.CaptionSpacing);
    V.CaptionOffsetX = CellFloat(Table, Row, Column + 6, V.CaptionOffsetX);
    V.CaptionOffsetY = CellFloat(Table, Row, Column + 7, V.CaptionOffsetY);
    // Returns the first column after the block, which lets the callers chain blocks without
    // counting columns themselves. A number added to the block moves every column read after it.
    return Column + 8;
}

// Reads the eight numbers of each variant in turn, then three for the part as a whole. A part with
// two variants takes 2 * 8 + 3 = 19 columns.
int32 ReadPartNumbers(const UPellMenuData& Table, int32 Row, int32 Column, FPellKeyFramePart& Part)
{
    for (FPellKeyFrameVariant& V : Part.Variants)
        Column = ReadVariantNumbers(Table, Row, Column, V);
    Part.OffsetX = CellFloat(Table, Row, Column + 0, Part.OffsetX);
    Part.OffsetY = CellFloat(Table, Row, Column + 1, Part.OffsetY);
    Part.ExtraAdvance = CellFloat(Table, Row, Column + 2, Part.ExtraAdvance);
    return Column + 3;
}

FPellKeyFrameSkin ReadKeyFrameSkin(const UPellMenuData& Table, int32 Row)
{
    // Fields whose cells are empty keep the values that the skin is constructed with.
    FPellKeyFrameSkin Skin;
    const FString Package = Table.GetCell(Row, 2);
    for (int32 I = 0; I < 2; ++I)
        Skin.Kind1.Variants[size_t(I)].Material =
            LoadNamed<UMaterialInstanceConstant>(Package, Table.GetCell(Row, 3 + I));
    // One frame texture is loaded and shared by all variants of the other kind, which differ only
    // in their numbers.
    UTexture2D* Frame = LoadNamed<UTexture2D>(Package, Table.GetCell(Row, 5));
    for (FPellKeyFrameVariant& V : Skin.Other.Variants)
        V.Texture = Frame;
    // The trigger materials start at column 6 and the numbers at column 10, so the columns leave
    // room for four of them.
    for (size_t I = 0; I < Skin.CriticalTrigger.size(); ++I)
        Skin.CriticalTrigger[I].Material =
            LoadNamed<UMaterialInstanceConstant>(Package, Table.GetCell(Row, 6 + int32(I)));
    // The order of these reads is the column order of the table: kind 1 from column 10, the other
    // kind directly after it, then the critical trigger variants. Swapping two reads would hand
    // one part's numbers to another.
    int32 Column = ReadPartNumbers(Table, Row, 10, Skin.Kind1);
    Column = ReadPartNumbers(Table, Row, Column, Skin.Other);
    for (FPellKeyFrameVariant& V : Skin.CriticalTrigger)
        Column = ReadVariantNumbers(Table, Row, Column, V);
    return Skin;
}
} // namespace

USoundCue* FPellMenuResources::GetSystemSound(int32 N) const
{
    // Sounds are numbered from 1, so sound 3 is entry 2. Null can also mean that the entry exists
    // but has no cue.
    return N >= 1 && N <= int32(SystemSounds.size()) ? SystemSounds[size_t(N - 1)] : nullptr;
}

// Null covers an index out of range as well as a slot whose effect has not been placed by
// LoadMenuEffectLists.
UParticleSystem* FPellMenuResources::GetFieldIconEffect(int32 List, int32 Index) const
{
    if (List < 0 || List >= PELL_FIELD_ICON_LIST_COUNT || Index < 0)
        return nullptr;
    const TArray<UParticleSystem*>& Effects = FieldIconEffects[size_t(List)];
    return size_t(Index) < Effects.size() ? Effects[size_t(Index)] : nullptr;
}

// Counts slots, not loaded effects: LoadIconTables sizes the list with null entries before any
// effect is there.
int32 FPellMenuResources::GetFieldIconEffectCount(int32 List) const
{
    return List >= 0 && List < PELL_FIELD_ICON_LIST_COUNT ? int32(FieldIconEffects[size_t(List)].size()) : 0;
}

FString FPellMenuResources::GetMonsterStatusMessage(int32 Index) const
{
    return Index >= 0 && size_t(Index) < MonsterStatusMessages.size() ? MonsterStatusMessages[size_t(Index)]
                                                                      : FString();
}

void FPellMenuResources::KeepResident(UObject* Object)
{
    // Null and objects already listed are ignored, so load results can be passed in unchecked and
    // an object named by several lists is held once.
    if (Object && std::find(ResidentObjects.begin(), ResidentObjects.end(), Object) == ResidentObjects.end())
        ResidentObjects.push_back(Object);
}

// Can be run again for a new game, because everything the later steps append to or count up is
// emptied first.
void FPellMenuResources::LoadResidents()
{
    const FString Suffix = Pell_CurrentLanguageSuffix();
    // "MENU_0060_00" + suffix, loaded here too, is a UI scene package, read
    // with the first of its scenes asked for (the preloads below).
    if (!bBenchmarkStartMap)
        LoadPackage(RES_FUNC_DAT + Suffix);

    ResidentObjects.clear();
    // QueueMenuEffectLoads adds to these counters and does not reset them, so they have to start
    // from zero here.
    ResidentExpected = 0;
    ResidentLoaded = 0;
    bResidentAllLoaded = false;
    for (TArray<UParticleSystem*>& Effects : FieldIconEffects)
        Effects.clear();
    if (Voices)
        Voices->ResetSlots();
    // Both sound loaders append, so without this a second run would put the new sounds behind the
    // old ones and GetSystemSound would go on answering the old ones.
    SystemSounds.clear();

    if (bBenchmarkStartMap)
    {
        // Tables already loaded stay in use; clearing the marks only gives those that failed to
        // load another try in GetMenuTable.
        MenuTablesTried.fill(false);
        for (const TCHAR* Cue : GBenchSounds)
            SystemSounds.push_back(LoadObject<USoundCue>(SE_BENCH, Cue));
        return;
    }

    LoadDefineMenu(Suffix);
    LoadUnionType(Suffix);
    LoadSystemSounds();
    LoadEmbeddedImages();
    // Has to run before QueueMenuEffectLoads and LoadMenuEffectLists, which read MenuTables
    // directly and pass over a table that is null.
    LoadIconTables(Suffix);
    LoadResidentLists();
    PreloadMenus();
}

void FPellMenuResources::LoadDefineMenu(const FString& Suffix)
{
    // Without the table every value stays 0, apart from value 7, which is raised to its minimum
    // below.
    Constants.DefineMenu.fill(0.0f);
    const UPellMenuData* Table = UPellMenuData::Load(TEXT("DEFINE_MENU") + Suffix, TEXT("define_menu"));
    for (int32 K = 0; Table && K < PELL_DEFINE_MENU_COUNT; ++K)
    {
        const FString Cell = Table->GetCell(K, 1);
        float Value = IsIntegerValue(K) ? float(Cell.ToInt()) : float(Cell.ToDouble());
        if (IsFrameValue(K))
            Value /= FRAMES_PER_SECOND;
        Constants.DefineMenu[size_t(K)] = Value;
    }
    // The menus index with value 6; value 7 is the save-slot count, at
    // least 5, also when the table is missing. The save slots take it.
    Constants.DefineMenu[6] = std::min(Constants.DefineMenu[6], 2.0f);
    Constants.DefineMenu[7] = std::max(Constants.DefineMenu[7], 5.0f);
    // The save values are read, changed in one field and written back, so the other fields keep
    // what they held. This follows the limit on value 7, so a cell of 3 gives 5 save slots.
    FPellMenuSaveValues SaveValues = PellMenu_GetSaveValues();
    SaveValues.SaveSlotCount = Constants.GetDefineMenuInt(7);
    PellMenu_SetSaveValues(SaveValues);
}

void FPellMenuResources::LoadUnionType(const FString& Suffix)
{
    Constants.UnionType.fill(0.0f);
    const UPellMenuData* Table = UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Suffix, TEXT("union_type"));
    if (!Table)
        return;
    // Runs on across all three blocks, packing the separate cell ranges into consecutive values.
    size_t Value = 0;
    for (const FUnionTypeCells& Cells : GUnionTypeCells)
        for (int32 C = 0; C < Cells.Count; ++C)
            Constants.UnionType[Value++] = CellFloat(*Table, Cells.Row, Cells.FirstColumn + C, 0.0f);
}

void FPellMenuResources::LoadSystemSounds()
{
    const UPellMenuData* Table =
        UPellMenuData::Load(RES_FUNC_DAT + Pell_CurrentLanguageSuffix(), TEXT("se_list"));
    if (!Table)
        return;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        const FString Cue = Table->GetCell(Row, 2);
        // A row without a cue still adds a null entry. Skipping it would shift the number of every
        // later sound, since sound N is row N - 1.
        SystemSounds.push_back(IsPresent(Cue) ? LoadObject<USoundCue>(SE_SYSTEM, *Cue) : nullptr);
    }
}

// Each list row: column 1 the icon number, column 2 the package, column 3
// the object; the texture list adds its texel rectangle in columns 4-7 (the
// whole texture when UL or VL is empty).
void FPellMenuResources::LoadEmbeddedImages()
{
    const FString Package = RES_FUNC_DAT + Pell_CurrentLanguageSuffix();
    IconMaterials.clear();
    IconTextures.clear();
    IconParticleSystems.clear();
    KeyFrameSkins.clear();

    // Shared walk over the three icon lists: a missing table gives no rows, and a row without an
    // object name or a usable icon number is passed over. Each receives only an Index that GrowTo
    // can take.
    auto ForEachIcon = [&Package](const TCHAR* TableName, auto&& Each)
    {
        const UPellMenuData* Table = UPellMenuData::Load(Package, TableName);
        for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
        {
            if (!IsPresent(Table->GetCell(Row, 3)))
                continue;
            if (const int32 Index = RowIndex(*Table, Row); Index >= 0)
                Each(*Table, Row, Index);
        }
    };
    ForEachIcon(TEXT("embed_image_list"),
                [this](const UPellMenuData& T, int32 Row, int32 Index)
                {
                    // The icon number, not the row, picks the entry. Numbers that no row names
                    // stay null, and when two rows name the same number the later one wins.
                    GrowTo(IconMaterials, Index) =
                        LoadNamed<UMaterialInstanceConstant>(T.GetCell(Row, 2), T.GetCell(Row, 3));
                });
    ForEachIcon(TEXT("embed_image_list_tex"),
                [this](const UPellMenuData& T, int32 Row, int32 Index)
                {
                    FPellIconTexture& Icon = GrowTo(IconTextures, Index);
                    // Clears what an earlier row with the same number may have left.
                    Icon = {};
                    Icon.Texture = LoadNamed<UTexture2D>(T.GetCell(Row, 2), T.GetCell(Row, 3));
                    Icon.U = CellFloat(T, Row, 4, 0.0f);
                    Icon.V = CellFloat(T, Row, 5, 0.0f);
                    // The texture's size is the default for the rectangle: with a 256 by 128
                    // texture and columns 6 and 7 empty, UL is 256 and VL is 128. Without a
                    // texture both default to 0.
                    const float Width = Icon.Texture ? float(Icon.Texture->GetSurfaceWidth()) : 0.0f;
                    const float Height = Icon.Texture ? float(Icon.Texture->GetSurfaceHeight()) : 0.0f;
                    Icon.UL = CellFloat(T, Row, 6, Width);
                    Icon.VL = CellFloat(T, Row, 7, Height);
                });
    ForEachIcon(TEXT("embed_image_list_vfx"),
                [this](const UPellMenuData& T, int32 Row, int32 Index) {
                    GrowTo(IconParticleSystems, Index) =
                        LoadNamed<UParticleSystem>(T.GetCell(Row, 2), T.GetCell(Row, 3));
                });

    // Every row adds a skin, even one with empty cells, so a skin's position in the list is its
    // row number.
    if (const UPellMenuData* Table = UPellMenuData::Load(Package, TEXT("win_assign_image")))
        for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
            KeyFrameSkins.push_back(ReadKeyFrameSkin(*Table, Row));
    LoadKeyCaptions(Package);
}

// Each row: column 1 the key name, 2 the key type, 3 the caption, 4-7 the
// frame sizes (kind 1, then the others), 8 the keyboard type (empty or -1:
// any keyboard). The message manager's list is replaced only when the
// table is there.
void FPellMenuResources::LoadKeyCaptions(const FString& Package)
{
    const UPellMenuData* Table = UPellMenuData::Load(Package, TEXT("key_caption"));
    if (!Table)
        return;
    // The list is built aside and moved over in one step at the end, so the message manager never
    // holds a half-read one.
    TArray<FPellKeyCaptionRecord> Captions;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        FPellKeyCaptionRecord Record;
        Record.KeyName = Table->GetCell(Row, 1);
        // Rows without a key name are left out, so a record's position in the list need not be its
        // row number.
        if (Record.KeyName.IsEmpty())
            continue;
        // Goes through CellFloat for its handling of empty cells; the cast then drops any
        // fraction, so 24.5 becomes 24.
        auto Int = [&](int32 Column, int32 Default) { return int32(CellFloat(*Table, Row, Column, float(Default))); };
        Record.KeyType = Int(2, 0);
        Record.Caption = Table->GetCell(Row, 3);
        Record.Kind1Width = Int(4, 0);
        Record.Kind1Height = Int(5, 0);
        Record.OtherWidth = Int(6, 0);
        Record.OtherHeight = Int(7, 0);
        Record.KeyboardType = Int(8, -1);
        Captions.push_back(std::move(Record));
    }
    PellMessageManager::Get().KeyCaptions = std::move(Captions);
}

// Off the benchmark map this only hands out what LoadIconTables stored, null for a table that did
// not load. On the benchmark map, where LoadIconTables is not run, a table is loaded when it is
// first asked for.
UPellMenuData* FPellMenuResources::GetMenuTable(EPellMenuTable Table) const
{
    const size_t Index = size_t(Table);
    if (!MenuTables[Index] && bBenchmarkStartMap && !MenuTablesTried[Index])
    {
        // Marked whatever the outcome of the load, so a missing table is not looked for again on
        // every call.
        MenuTablesTried[Index] = true;
        MenuTables[Index] =
            UPellMenuData::Load(RES_FUNC_DAT + Pell_CurrentLanguageSuffix(), PellMenu_GetMenuTableName(Table));
    }
    return MenuTables[Index];
}

void FPellMenuResources::LoadIconTables(const FString& Suffix)
{
    const FString Package = RES_FUNC_DAT + Suffix;
    // The enum value is the index into MenuTables, so the values have to run from 0 to
    // PELL_MENU_TABLE_COUNT - 1 without gaps.
    for (int32 T = 0; T < PELL_MENU_TABLE_COUNT; ++T)
        MenuTables[size_t(T)] = UPellMenuData::Load(Package, PellMenu_GetMenuTableName(EPellMenuTable(T)));
    // Gives each list one empty slot per row, so its count is known before the effects arrive. The
    // row count is only a first size: a table of 10 rows that names icon 14 makes
    // LoadMenuEffectLists grow its list to 15.
    for (int32 L = 0; L < PELL_FIELD_ICON_LIST_COUNT; ++L)
        if (const UPellMenuData* Table = MenuTables[size_t(GFieldIconLists[L].Table)])
            FieldIconEffects[size_t(L)].assign(size_t(Table->GetRowCount()), nullptr);

    // Emptied before the load, so a missing table leaves no messages from an earlier run.
    MonsterStatusMessages.clear();
    const UPellMenuData* Messages =
        UPellMenuData::Load(TEXT("FLD_MSG_DATA") + Suffix, TEXT("fld_mons_status_msg"));
    if (!Messages)
        return;
    MonsterStatusMessages.resize(size_t(Messages->GetRowCount()));
    for (int32 Row = 0; Row < Messages->GetRowCount(); ++Row)
    {
        // The message goes to the index in column 1, not to its row; an index that no row names
        // keeps an empty string.
        if (const int32 Index = RowIndex(*Messages, Row); Index >= 0)
            GrowTo(MonsterStatusMessages, Index) = Messages->GetCell(Row, 2);
    }
}

// Each row: column 2 the package (the textures and materials always come
// from MENU_9900_00_INTER), column 3 the object.
void FPellMenuResources::LoadResidentLists()
{
    const FString Package = RES_FUNC_DAT + Pell_CurrentLanguageSuffix();
    // Passes on only rows that name an object. A row without a package still reaches the callback,
    // where LoadNamed answers null and KeepResident ignores it.
    auto ForEachRow = [&Package](const TCHAR* TableName, auto&& Each)
    {
        const UPellMenuData* Table = UPellMenuData::Load(Package, TableName);
        for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
            if (IsPresent(Table->GetCell(Row, 3)))
                Each(Table->GetCell(Row, 2), Table->GetCell(Row, 3));
    };
    ForEachRow(TEXT("resident_shadercache_list"),
               [this](const FString& P, const FString& O) { KeepResident(LoadNamed<UObject>(P, O)); });
    ForEachRow(TEXT("resident_scene_list"),
               [this](const FString& P, const FString& O)
               {
                   FString Error; // the loader warns
                   KeepResident(UUIScene::LoadScene(P, O, Error));
               });
    ForEachRow(TEXT("resident_texture_list"), [this](const FString&, const FString& O)
               { KeepResident(LoadNamed<UTexture2D>(RESIDENT_IMAGE_PACKAGE, O)); });
    ForEachRow(TEXT("resident_material_list"), [this](const FString&, const FString& O)
               { KeepResident(LoadNamed<UMaterialInstanceConstant>(RESIDENT_IMAGE_PACKAGE, O)); });
    ForEachRow(TEXT("resident_vfx_list"), [this](const FString& P, const FString& O)
               { KeepResident(LoadNamed<UParticleSystem>(P, O)); });
}

// So that the information window, subtitles, system messages and the
// config scene open without loading.
void FPellMenuResources::PreloadMenus()
{
    // The results are not used here; the calls are made for the loading they cause.
    GetWindowSkin(0);
    for (int32 N = 0; N <= 4; ++N)
        GetScrollBarMaterial(N);
    GetMenuVfx(0);
    for (int32 Scene : {1, 2, 4, 5})
        GetUIScene(Scene);
}

// Works from the tables that LoadIconTables stored, so it must follow LoadResidents. The effects
// are only loaded and kept here; LoadMenuEffectLists puts them into their slots.
void FPellMenuResources::QueueMenuEffectLoads()
{
    // The callbacks may run after this object is gone. The weak pointer lets them notice that
    // without prolonging the token's life, as a shared pointer would.
    std::weak_ptr<int32> Alive = LifeToken;
    for (const FFieldIconList& List : GFieldIconLists)
    {
        const UPellMenuData* Table = MenuTables[size_t(List.Table)];
        for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
        {
            const FString Object = Table->GetCell(Row, 3);
            if (!IsPresent(Object))
                continue;
            // Built now and captured by value, because the row's strings no longer exist when the
            // callback runs.
            const FString FullName = FString::Printf(TEXT("%s.%s"), List.Package, *Object);
            ++ResidentExpected;
            LoadObjectAsync(List.Package, Object, nullptr,
                            [this, Alive, FullName](UObject* Loaded)
                            {
                                // Has to come before any use of a member, since the captured this
                                // pointer is dangling once the token has expired.
                                if (Alive.expired())
                                    return;
                                if (Loaded)
                                {
                                    // The package is kept along with the effect itself.
                                    KeepResident(Loaded->GetOutermost());
                                    KeepResident(Loaded);
                                }
                                else
                                {
                                    GLog->Logf(NAME_Warning, TEXT("Menu effect %s not loaded"), *FullName);
                                }
                                // A failed load is counted as well. With three effects queued and
                                // one missing, the count still reaches 3 and the loading can
                                // finish.
                                if (++ResidentLoaded >= ResidentExpected)
                                    bResidentAllLoaded = true;
                            });
        }
    }
    // With no effect queued no callback would set the flag, and anything waiting for it would wait
    // forever.
    if (ResidentExpected == 0)
        bResidentAllLoaded = true;
}

// Fills the slots by icon number. Running it again overwrites the slots that the rows name and
// leaves the others as they are.
void FPellMenuResources::LoadMenuEffectLists()
{
    // Background loads still pending are processed before the same effects are asked for by name
    // below.
    if (appGetNumAsyncLoads() > 0)
        appProcessAsyncLoading();
    for (int32 L = 0; L < PELL_FIELD_ICON_LIST_COUNT; ++L)
    {
        const UPellMenuData* Table = MenuTables[size_t(GFieldIconLists[L].Table)];
        TArray<UParticleSystem*>& Effects = FieldIconEffects[size_t(L)];
        for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
        {
            const FString Object = Table->GetCell(Row, 3);
            if (!IsPresent(Object))
                continue;
            // A row without a usable icon number is skipped here although its effect was queued
            // and counted, because the queue looks only at the object name.
            if (const int32 Index = RowIndex(*Table, Row); Index >= 0)
                GrowTo(Effects, Index) = LoadNamed<UParticleSystem>(GFieldIconLists[L].Package, Object);
        }
    }
    // The package loader reads a whole file and closes it, so the resident
    // packages hold no file handles that would need releasing here.
}
