/*
 * Loads the field's binary tables and answers searches and column reads on them. The global tables
 * are loaded from one list that also tells how each is sorted; the per-map sets come from a
 * package named after the map. The searches work by moving a table's current row, and the getters
 * then read columns of that row, so a row has to be selected before its columns are read. A search
 * through FindRowSorted also needs the table sorted on the same column, which the loaders see to.
 */
#include "Development/Src/QuorGame/Field/Data/QuorFieldTables.h"

#include "Platform/Core/Log.h"

namespace
{
// Slot columns per group, in EFieldSlotGroup order; 0 ends a shorter group.
constexpr std::array<std::array<uint8, FIELD_SLOT_COUNT>, 11> SlotColumns = {{
    {5, 6, 7, 8, 9, 10, 11, 12},
    {9, 11, 13, 15, 17, 19, 21, 23},
    {10, 12, 14, 16, 18, 20, 22, 24},
    {3, 5, 7, 9, 11, 13, 15, 17},
    {4, 6, 8, 10, 12, 14, 16, 18},
    {2, 3, 4, 5, 6, 7, 8, 9},
    {5, 6, 7, 8, 9, 10, 11, 12},
    {13, 15, 17, 19, 0, 0, 0, 0},
    {14, 16, 18, 20, 0, 0, 0, 0},
    {4, 6, 8, 10, 12, 14, 16, 18},
    {5, 7, 9, 11, 13, 15, 17, 19},
}};

// A global table: Load then, when it loaded, the sort its searches need.
struct FGlobalTable
{
    // A lambda without captures converts to this plain function pointer, so the static list is
    // bound to no manager; the member is picked when LoadGlobalTables passes itself in.
    FQuorBinaryTable& (*Table)(FQuorFieldTables&);
    const TCHAR* Package;
    const TCHAR* Name;
    enum ESort : uint8
    {
        NoSort,
        Text,
        Int
    } Sort;
    // Read only for Text and Int; the NoSort entries carry 0 here.
    int32 SortColumn;
};
} // namespace

FString MakeMapDataPackageName(const FString& Map)
{
    return FString::Printf(TEXT("%s_DATA_000"), *Map);
}

// Slot and group are both checked before the lookup, so a bad one yields column 0 instead of a
// read outside the array. LevelSetFlags with slot 2 gives column 14; LocationTexts with slot 5
// gives 0, as that group fills only four slots.
int32 GetFieldSlotColumn(EFieldSlotGroup Group, int32 Slot)
{
    if (Slot < 0 || Slot >= FIELD_SLOT_COUNT || size_t(Group) >= SlotColumns.size())
        return 0;
    return SlotColumns[size_t(Group)][size_t(Slot)];
}

// Reads the table's current row, as do the two getters below, so the caller selects the row first.
// A slot outside the group ends up as a read of column 0.
const char* GetSlotText(const FQuorBinaryTable& Table, EFieldSlotGroup Group, int32 Slot)
{
    return Table.GetText(GetFieldSlotColumn(Group, Slot));
}

int32 GetSlotInt(const FQuorBinaryTable& Table, EFieldSlotGroup Group, int32 Slot)
{
    return Table.GetInt(GetFieldSlotColumn(Group, Slot));
}

uint8 GetSlotByte(const FQuorBinaryTable& Table, EFieldSlotGroup Group, int32 Slot)
{
    return Table.GetByte(GetFieldSlotColumn(Group, Slot));
}

// Looks at the first character alone: "0" is none and so is "01", while an empty text is not,
// because its first character is the terminator.
bool IsNoneText(const char* Text)
{
    return !Text || Text[0] == '0';
}

// Map "TST_0010" with the suffix "_NPC_SET" loads TST_0010_NPC_SET from the package
// TST_0010_DATA_000.
bool FQuorKeyedBinaryTable::LoadMapAsset(const FString& Map, const TCHAR* Suffix)
{
    const FString Package = MakeMapDataPackageName(Map);
    const FString Name = Map + Suffix;
    // A set of another map must never answer for this one: start empty.
    Clear();
    const bool bLoaded = Load(Package, Name);
    if (!bLoaded)
        GLog->Logf(NAME_Warning, TEXT("The set %s.%s did not load; it is empty"), *Package, *Name);
    // The key tells which map's set is held; "None" marks a load that failed.
    CurrentKey = bLoaded ? Map : FString(TEXT("None"));
    return bLoaded;
}

bool FQuorKeyedBinaryTable::LoadMapSet(const FString& Map, bool bObjectSet)
{
    return LoadMapAsset(Map, bObjectSet ? TEXT("_OBJ_SET") : TEXT("_NPC_SET"));
}

bool FQuorKeyedBinaryTable::LoadMapEnemySet(const FString& Map)
{
    return LoadMapAsset(Map, TEXT("_ENE_SET"));
}

// No sort follows the load: FindLevelSetRow scans from the top and takes the first match, so the
// stored order of the rows decides between candidates.
bool FQuorBinaryTable::LoadMapLevelSet(const FString& Map)
{
    Clear();
    if (Load(MakeMapDataPackageName(Map), Map + TEXT("_LEVEL_SET")))
        return true;
    GLog->Logf(NAME_Warning, TEXT("The level set of %s did not load; it is empty"), *Map);
    return false;
}

bool FQuorBinaryTable::LoadMapWorkLabels(const FString& Map)
{
    Clear();
    if (!Load(MakeMapDataPackageName(Map), Map + TEXT("_WORK_LABEL")))
    {
        GLog->Logf(NAME_Warning, TEXT("The work labels of %s did not load; they are empty"), *Map);
        return false;
    }
    // FindWorkByLabel looks up column 1 with a sorted search, so the sort has to follow each
    // successful load and use this same column.
    SortByText(1);
    return true;
}

// Takes the result of a search. A row of 0 or more becomes current with Label as its key; for a
// negative one the row index is set to its present value and the key becomes "None". Columns may
// still be readable after a miss, so callers must go by the returned value.
bool FQuorKeyedBinaryTable::SelectRow(int32 Row, std::u16string_view Label)
{
    SetRow(Row < 0 ? CurrentRowIndex : Row);
    CurrentKey = Row < 0 ? FString(TEXT("None")) : FString(std::u16string(Label));
    return Row >= 0;
}

bool FQuorKeyedBinaryTable::SelectLocation(std::u16string_view Label)
{
    // The test for a loaded table comes first, so an unloaded one keeps its row and key and the
    // search is not run.
    return IsLoaded() && SelectRow(FindRowByLabel(2, Label), Label);
}

bool FQuorKeyedBinaryTable::SelectMap(std::u16string_view Name)
{
    // The sorted search relies on LoadGlobalTables having sorted the map table by text 1.
    return IsLoaded() && SelectRow(FindRowSorted(1, Name), Name);
}

// Makes each row current before calling Match, because Match reads its columns through the
// getters. On a hit that row stays current, ready for reading; on a miss the last row tried stays
// current and -1 is returned. A negative Start counts as 0, and a Start at or past RowCount tries
// no row at all.
template <class TMatch> int32 FQuorBinaryTable::FindRowFrom(int32 Start, TMatch&& Match)
{
    for (uint32 R = uint32(std::max(Start, 0)); R < RowCount; ++R)
    {
        SetRow(int32(R));
        if (Match())
            return int32(R);
    }
    return -1;
}

// An absent text matches no label, not even an empty one.
bool FQuorBinaryTable::TextIs(int32 Column, std::u16string_view Label) const
{
    const char* Text = GetText(Column);
    return Text && CompareTableText(Text, Label) == 0;
}

int32 FQuorBinaryTable::FindSetRow(std::u16string_view Label, int32 A, int32 B, bool bNeedCondition)
{
    return FindRowFrom(0,
                       [&] {
                           // The cheap comparisons come first, so the condition in column 2 is
                           // evaluated only for rows that already fit, and only when
                           // bNeedCondition asks for it.
                           return TextIs(1, Label) && GetInt(3) == A && GetInt(4) == B &&
                                  (!bNeedCondition || EvalCondition(2));
                       });
}

int32 FQuorBinaryTable::FindLevelSetRow(std::u16string_view Label)
{
    return FindRowFrom(0, [&] { return TextIs(2, Label) && EvalCondition(5); });
}

// Passing the returned row plus 1 as Start goes on to the next match, so a caller can walk through
// every fitting row of one label.
int32 FQuorBinaryTable::FindQuestLevelRow(std::u16string_view Label, int32 Start)
{
    return FindRowFrom(Start, [&] { return TextIs(1, Label) && EvalCondition(2); });
}

// The outputs are written only on a hit; after a miss they keep the caller's values.
bool FQuorBinaryTable::FindWorkByLabel(std::u16string_view Label, int32& OutKind, int32& OutIndex)
{
    const int32 Row = FindRowSorted(1, Label);
    if (Row < 0)
        return false;
    SetRow(Row);
    OutKind = GetInt(2);
    OutIndex = GetInt(3);
    return true;
}

// Texts and conditions sit in paired columns: slot 0 pairs text 13 with condition 14, slot 3 text
// 19 with condition 20. The first slot with both a text and a condition that holds wins, and null
// means that no slot did.
const char* FQuorBinaryTable::GetFirstValidText() const
{
    for (int32 Slot = 0; Slot < 4; ++Slot)
    {
        const char* Text = GetSlotText(*this, EFieldSlotGroup::LocationTexts, Slot);
        if (Text && EvalCondition(GetFieldSlotColumn(EFieldSlotGroup::LocationConditions, Slot)))
            return Text;
    }
    return nullptr;
}

void FQuorBinaryTable::GetMapColor(FQuorMapColor& Out) const
{
    Out.R = GetFloat(14);
    Out.G = GetFloat(15);
    Out.B = GetFloat(16);
    Out.Value = GetInt(17);
}

int32 FQuorFieldTables::LoadGlobalTables()
{
    using T = FQuorFieldTables;
    // The sort columns must agree with the searches: Maps is sorted by text 1 because SelectMap
    // searches column 1.
    static const FGlobalTable Tables[] = {
        {[](T& F) -> FQuorBinaryTable& { return F.ActorModels; }, FIELD_DATA_PACKAGE, TEXT("ACTOR_MODEL"),
         FGlobalTable::Text, 2},
        {[](T& F) -> FQuorBinaryTable& { return F.ModelChanges; }, FIELD_DATA_PACKAGE, TEXT("CHANGE_MODEL"),
         FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.ActorProperties; }, FIELD_DATA_PACKAGE,
         TEXT("ACTOR_PROPERTY"), FGlobalTable::Text, 2},
        {[](T& F) -> FQuorBinaryTable& { return F.ActorAttributes; }, QUEST_DATA_PACKAGE,
         TEXT("ACTOR_ATTRIBUTE"), FGlobalTable::Text, 1},
        {[](T& F) -> FQuorBinaryTable& { return F.QuestLevelSets; }, QUEST_DATA_PACKAGE,
         TEXT("QUEST_LEVEL_SET"), FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.EnemyDetails; }, FIELD_DATA_PACKAGE, TEXT("ENEMY_DETAIL"),
         FGlobalTable::Text, 2},
        {[](T& F) -> FQuorBinaryTable& { return F.EnemyParameters; }, FIELD_DATA_PACKAGE,
         TEXT("ENEMY_PARAMETER"), FGlobalTable::Int, 1},
        {[](T& F) -> FQuorBinaryTable& { return F.Locations; }, FIELD_DATA_PACKAGE, TEXT("DATA_LOCA"),
         FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.Maps; }, FIELD_DATA_PACKAGE, TEXT("DATA_MAP"),
         FGlobalTable::Text, 1},
        {[](T& F) -> FQuorBinaryTable& { return F.JumpLines; }, FIELD_DATA_PACKAGE, TEXT("DATA_JUMPLINE"),
         FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.StaticTimelines; }, FIELD_DATA_PACKAGE, TEXT("STATIC_VORL"),
         FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.StaticSounds; }, FIELD_DATA_PACKAGE, TEXT("STATIC_SE"),
         FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.QuestFlagSets; }, QUEST_DATA_PACKAGE,
         TEXT("QUEST_FLAG_SET"), FGlobalTable::NoSort, 0},
        {[](T& F) -> FQuorBinaryTable& { return F.LocationFlagSets; }, FIELD_DATA_PACKAGE,
         TEXT("LOCA_FLAG_SET"), FGlobalTable::NoSort, 0},
    };
    int32 Failed = 0;
    for (const FGlobalTable& G : Tables)
    {
        FQuorBinaryTable& Table = G.Table(*this);
        if (!Table.Load(G.Package, G.Name))
        {
            GLog->Logf(NAME_Warning, TEXT("The field table %s.%s did not load"), G.Package, G.Name);
            ++Failed;
            // A failed table skips its sort, and the rest of the list still loads.
            continue;
        }
        if (G.Sort == FGlobalTable::Text)
            Table.SortByText(G.SortColumn);
        else if (G.Sort == FGlobalTable::Int)
            Table.SortByInt(G.SortColumn);
    }
    return Failed;
}

bool FQuorFieldTables::LoadMapSets(const FString& Map)
{
    bool bOk = NpcSet.LoadMapSet(Map, false);
    // The &= operator evaluates its right side even when bOk is already false, so one failed set
    // does not stop the later ones. With a short-circuiting && they would keep the rows of the
    // previous map.
    bOk &= ObjectSet.LoadMapSet(Map, true);
    bOk &= EnemySet.LoadMapEnemySet(Map);
    bOk &= LevelSet.LoadMapLevelSet(Map);
    bOk &= WorkLabels.LoadMapWorkLabels(Map);
    return bOk;
}
