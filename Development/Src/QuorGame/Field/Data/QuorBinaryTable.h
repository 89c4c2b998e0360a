// Binary data tables: the reader of a table image (a `UQuorBinaryResource`'s
// bytes). An image is a directory of four sections (columns, rows, strings,
// conditions), rows of a fixed size whose cells the accessors read by column
// number, 8-bit strings and condition programs of 8-byte nodes.
#pragma once

#include "Platform/Core/FString.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int32 BINARY_TABLE_HEADER_SIZE = 52; // the directory and the two counts
inline constexpr int32 BINARY_TABLE_DIRECTORY_ENTRIES = 6;
inline constexpr int32 CONDITION_NODE_SIZE = 8;
inline constexpr int32 CONDITION_MAX_NODES = 256;
inline constexpr int32 CONDITION_MAX_DEPTH = 256;

enum EBinaryTableSection : uint32
{
    BTS_Columns = 1,
    BTS_Rows = 2,
    BTS_Strings = 3,
    BTS_Conditions = 4,
};

// Condition node operations.
enum EConditionOperation : uint8
{
    CO_Equal = 1,
    CO_NotEqual = 2,
    CO_Greater = 3,
    CO_GreaterEqual = 4,
    CO_Less = 5,
    CO_LessEqual = 6,
    CO_And = 7,
    CO_Or = 8,
    CO_Work = 9,
    CO_Constant = 10,
};

// Bit of a work selector (node value) that names a boolean work.
inline constexpr int32 CONDITION_BOOL_WORK_BIT = 0x1000;

struct FQuorConditionNode
{
    uint8 Operation = 0;
    uint8 Left = 0;
    uint8 Right = 0;
    uint8 WorkKind = 0;
    int32 Value = 0;
};

// A condition program: the nodes from its first one (index 0, the root) to
// the end of the conditions section, at most CONDITION_MAX_NODES of them.
struct FQuorConditionProgram
{
    const uint8* Nodes = nullptr;
    int32 NodeCount = 0;

    explicit operator bool() const { return Nodes != nullptr; }
    FQuorConditionNode GetNode(int32 Index) const;
};

// Evaluates node Index of a program: the comparisons and logic operations
// evaluate both children first; 9 reads a work of the field manager (0
// without one; a party answer of -1 reads as 0), 10 is the node's value and
// any other operation answers -1. A child outside the program or a chain
// deeper than CONDITION_MAX_DEPTH (a cycle) stops the evaluation: 0.
int32 EvalWorkCondition(const FQuorConditionProgram& Program, int32 Index);

// The work value a condition node of operation 9 reads: the bool work of Kind
// and index Selector & 0xFF when Selector has CONDITION_BOOL_WORK_BIT, else
// the int work of Kind and index Selector. 0 without a field manager.
int32 ReadConditionWork(int32 Kind, int32 Selector);

// Halving search over Count records of RecordSize bytes from First; Compare
// (key, record) answers <0, 0 or >0. The probe order is the stored tables':
// among equal keys the first one a probe meets is found. nullptr when none.
template <class TCompare>
const uint8* BinarySearch(const uint8* First, uint32 Count, uint32 RecordSize, TCompare&& Compare)
{
    uint32 Low = 0;
    uint32 N = Count;
    while (N / 2 > 0)
    {
        const uint32 Half = (N & 1) ? N / 2 : N / 2 - 1;
        const uint32 Probe = Low + Half;
        const uint8* Record = First + size_t(Probe) * RecordSize;
        const int32 C = Compare(Record);
        if (C == 0)
            return Record;
        if (C < 0)
            N = Half;
        else
        {
            Low = Probe + 1;
            N = N / 2;
        }
    }
    if (N == 1 && Compare(First + size_t(Low) * RecordSize) == 0)
        return First + size_t(Low) * RecordSize;
    return nullptr;
}

// Compares an 8-bit table text (each byte one unit) with a 16-bit label,
// folding only the letters A-Z: <0, 0 or >0.
int32 CompareTableText(const char* Text, std::u16string_view Label);

// The map colour of a `DATA_MAP` row: red, green, blue and a fourth value.
struct FQuorMapColor
{
    float R = 0.0f, G = 0.0f, B = 0.0f;
    int32 Value = 0;
};

class FQuorBinaryTable
{
public:
    static constexpr size_t None = size_t(-1);

    virtual ~FQuorBinaryTable() = default;

    // Loads the image of the `UQuorBinaryResource` Name in Package (loading
    // the package when it is not in memory); outside the editor the asset is
    // destroyed once copied. A missing asset or a refused image changes
    // nothing and answers the earlier IsLoaded.
    bool Load(const FString& Package, const FString& Name);
    bool Load(const TCHAR* Package, const TCHAR* Name) { return Load(FString(Package), FString(Name)); }

    // With an image: Parse it and put the cursor on row 0 (false, nothing
    // changed, when it is refused). With none: empty the table, IsLoaded kept.
    bool Assign(const std::vector<uint8>* Image, FString* OutError = nullptr);

    // Copies and indexes an image. Refused (false with OutError, nothing
    // changed): shorter than the header, a section missing, not in the order
    // columns (at 48), rows, strings, conditions, or past the image, column
    // descriptors past the columns section, a row size of 0, a column past
    // the row.
    bool Parse(std::span<const uint8> Image, FString* OutError = nullptr);

    // Cursor to row I; I <= 0 gives row 0, I at or past the row count
    // selects no row (every cell reads empty, CurrentRowIndex -1).
    void SetRow(int32 I);
    int32 GetCurrentRowIndex() const { return CurrentRowIndex; }

    // Cells of the cursor row by column number (from 1); an absent column
    // (above the count or of size 0) or no row reads 0 / null.
    int32 GetInt(int32 Column) const;
    float GetFloat(int32 Column) const;
    uint8 GetByte(int32 Column) const;
    // An unsigned 16-bit cell (the collision sizes of ACTOR_PROPERTY).
    uint16 GetUInt16(int32 Column) const;
    // The text of a text cell; null for -1 or an offset outside the strings.
    const char* GetText(int32 Column) const;
    // The inline text held in the row from the cell on (null when absent);
    // it ends at the row's end when no terminator comes first.
    std::string_view GetInlineText(int32 Column) const;
    FQuorConditionProgram GetConditionProgram(int32 Column) const;
    // Whether the program of the column yields non-zero; a row without a
    // program (cell -1, absent column, no row) holds.
    bool EvalCondition(int32 Column) const;

    // Searches; they do not move the cursor. -1 when nothing matches.
    int32 FindRowByLabel(int32 Column, std::u16string_view Label) const;
    int32 FindRowByInlineText(int32 Column, std::u16string_view Label) const;
    int32 FindRowSorted(int32 Column, std::u16string_view Label) const;
    int32 FindRowByInt(int32 Column, int32 Key) const;
    // Sort the rows ascending (rows without text first); equal keys end in
    // no defined order. The cursor goes to row 0.
    void SortByText(int32 Column);
    void SortByInt(int32 Column);

    uint32 GetColumnCount() const { return ColumnCount; }
    // The size of a column's cells; 0 for an absent column.
    uint16 GetColumnSize(int32 Column) const { return GetColumn(Column).Size; }
    uint32 GetRowSize() const { return RowSize; }
    uint32 GetRowCount() const { return RowCount; }
    bool IsLoaded() const { return bIsLoaded; }
    const std::vector<uint8>& GetBytes() const { return Bytes; }

    // Empties the table and marks it not loaded.
    void Clear();

    // The field's table operations (QuorFieldTables.cpp). The searches move
    // the cursor through the rows they test and leave it on the row found.
    // A failed per-map load empties the table.
    bool LoadMapLevelSet(const FString& Map);
    bool LoadMapWorkLabels(const FString& Map);
    // The first row with text 1 equal to Label, ints 3 and 4 equal to A and B
    // and, when asked, condition 2 holding; -1 when none.
    int32 FindSetRow(std::u16string_view Label, int32 A, int32 B, bool bNeedCondition);
    // The first row with text 2 equal to Label and condition 5 holding.
    int32 FindLevelSetRow(std::u16string_view Label);
    // The first row at or after Start with text 1 equal to Label and
    // condition 2 holding.
    int32 FindQuestLevelRow(std::u16string_view Label, int32 Start);
    // The work of a label in the sorted work-label table: kind (column 2) and
    // index word (column 3); false when not found.
    bool FindWorkByLabel(std::u16string_view Label, int32& OutKind, int32& OutIndex);
    // Of the cursor row of `DATA_LOCA`: the first of the texts 13, 15, 17, 19
    // whose condition (the column after it) holds; null when none.
    const char* GetFirstValidText() const;
    void GetMapColor(FQuorMapColor& Out) const;

    // Text cell of column C in row R, the cursor left alone (the searches' read).
    const char* GetTextAt(int32 Row, int32 Column) const;
    int32 GetIntAt(int32 Row, int32 Column) const;

protected:
    struct FColumn
    {
        uint16 Offset = 0;
        uint16 Size = 0;
    };
    FColumn GetColumn(int32 Column) const;
    const uint8* RowData(int32 Row) const;
    const char* TextFromCell(int32 Cell) const;
    void SortRows(const std::vector<uint32>& Order);
    // The first row from Start on (cursor on it) for which Match() holds; -1.
    template <class TMatch> int32 FindRowFrom(int32 Start, TMatch&& Match);
    // Whether the text of Column in the cursor row equals Label.
    bool TextIs(int32 Column, std::u16string_view Label) const;

    std::vector<uint8> Bytes;
    size_t Columns = None, Rows = None, Strings = None, Conditions = None;
    uint32 ColumnCount = 0, RowSize = 0, RowCount = 0;
    size_t CurrentRow = None;
    int32 CurrentRowIndex = -1;
    FColumn AbsentColumn;
    bool bIsLoaded = false;
};

// A table with the key of what it holds: the label of the row last selected
// through it, or the map whose set it holds; "None" after a failed selection
// or load.
class FQuorKeyedBinaryTable : public FQuorBinaryTable
{
public:
    FString CurrentKey = TEXT("None");

    // The NPC set (or with bObjectSet the object set) of Map from the package
    // Map + "_DATA_000"; CurrentKey becomes Map, or "None" when it fails.
    bool LoadMapSet(const FString& Map, bool bObjectSet);
    bool LoadMapEnemySet(const FString& Map);
    // Select the row of a location (text 2, searched in order) or of a map
    // (text 1, sorted); CurrentKey becomes Label as asked. False when no row
    // matches (CurrentKey "None"), or when the table was never loaded
    // (nothing changed).
    bool SelectLocation(std::u16string_view Label);
    bool SelectMap(std::u16string_view Name);

private:
    bool LoadMapAsset(const FString& Map, const TCHAR* Suffix);
    // Cursor to Row and CurrentKey to Label; a negative Row keeps the cursor, key "None".
    bool SelectRow(int32 Row, std::u16string_view Label);
};
