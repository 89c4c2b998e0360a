/*
 * Answers cell reads, row searches, sorts and conditions from a private copy of a little-endian
 * table image. Load fetches the asset and hands its bytes to Assign, which has Parse check and
 * copy them and then puts the cursor on row 0. Readers rely on the column bounds Parse has
 * checked, so what remains for them is the row, the column number, the cell width and where the
 * cell points. The halving searches need rows already sorted on the searched column. Conditions go
 * from a cell through GetConditionProgram to _Eval, which may read live works from GQuorField.
 */
#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace
{
int32 _Load32(const uint8* P)
{
    return int32(appLoadLittle32(P));
}

// Folds a-z to upper case on purpose, so '_' sorts after the letters: the
// content's sorted tables are sorted with the same fold, and the binary
// searches must agree with them.
char16_t _FoldAZ(char16_t C)
{
    return C >= u'a' && C <= u'z' ? char16_t(C - (u'a' - u'A')) : C;
}

// Evaluation of one node; bFailed is set by a stray child or too deep a chain.
int32 _Eval(const FQuorConditionProgram& Program, int32 Index, int32 Depth, bool& bFailed)
{
    // Once a node has failed, the rest unwinds without evaluating more. Otherwise a cycle with two
    // looping children would double the work at each level down to the depth limit.
    if (bFailed)
        return 0;
    if (Index < 0 || Index >= Program.NodeCount || Depth >= CONDITION_MAX_DEPTH)
    {
        bFailed = true;
        return 0;
    }
    const FQuorConditionNode Node = Program.GetNode(Index);
    // Works and constants return before the children are touched, so their Left and Right bytes
    // may hold anything.
    if (Node.Operation == CO_Work)
        return ReadConditionWork(Node.WorkKind, Node.Value);
    if (Node.Operation == CO_Constant)
        return Node.Value;
    // And and Or do not short-circuit: a stray right child fails the whole program even when the
    // left side already decides the result.
    const int32 L = _Eval(Program, Node.Left, Depth + 1, bFailed);
    const int32 R = _Eval(Program, Node.Right, Depth + 1, bFailed);
    switch (Node.Operation)
    {
        case CO_Equal:
            return L == R;
        case CO_NotEqual:
            return L != R;
        case CO_Greater:
            return L > R;
        case CO_GreaterEqual:
            return L >= R;
        case CO_Less:
            return L < R;
        case CO_LessEqual:
            return L <= R;
        case CO_And:
            return L != 0 && R != 0;
        case CO_Or:
            return L != 0 || R != 0;
        default:
            return -1;
    }
}
} // namespace

FQuorConditionNode FQuorConditionProgram::GetNode(int32 Index) const
{
    // Does no range check of its own; _Eval tests Index against NodeCount first.
    const uint8* P = Nodes + size_t(Index) * CONDITION_NODE_SIZE;
    return {P[0], P[1], P[2], P[3], _Load32(P + 4)};
}

int32 EvalWorkCondition(const FQuorConditionProgram& Program, int32 Index)
{
    bool bFailed = false;
    const int32 Result = _Eval(Program, Index, 0, bFailed);
    // The result of a failed run is dropped because it can look true: an Equal node with two stray
    // children computes 0 == 0, which is 1.
    return bFailed ? 0 : Result;
}

int32 ReadConditionWork(int32 Kind, int32 Selector)
{
    if (!GQuorField)
        return 0;
    // The low 8 bits are the index here, so selector 0x1005 reads bool work 5. Without the flag
    // the selector is passed on whole.
    if (Selector & CONDITION_BOOL_WORK_BIT)
        return GQuorField->GetBoolWork(Kind, Selector & 0xFF) == 1 ? 1 : 0;
    return GQuorField->GetIntWork(Kind, Selector);
}

int32 CompareTableText(const char* Text, std::u16string_view Label)
{
    size_t I = 0;
    for (;; ++I)
    {
        // The uint8 cast keeps bytes from 0x80 up positive. A signed char 0xE9 would otherwise
        // widen to 0xFFE9 and sort after every label unit below that.
        const char16_t A = _FoldAZ(char16_t(uint8(Text[I])));
        // The label's end reads as 0, matching the text's terminator, so a prefix sorts first:
        // "AB" against "ABC" compares 0 with 'C' and gives -1. The loop cannot pass the
        // terminator, since a 0 in Text either differs or ends the match.
        const char16_t B = I < Label.size() ? _FoldAZ(Label[I]) : u'\0';
        if (A != B)
            return A < B ? -1 : 1;
        if (A == u'\0')
            return 0;
    }
}

bool FQuorBinaryTable::Load(const FString& Package, const FString& Name)
{
    FString Error;
    UQuorBinaryResource* Asset = LoadObject<UQuorBinaryResource>(*Package, *Name, &Error);
    if (!Asset)
        return bIsLoaded;
    if (!Assign(&Asset->BinaryData, &Error))
    {
        GLog->Logf(NAME_Warning, TEXT("The table %s.%s is refused: %s"), *Package, *Name, *Error);
        return bIsLoaded;
    }
    if (!GIsEditor)
    {
        // The table keeps its own copy. A package left with nothing in it is
        // dropped too, so that a later load reads its file again.
        UPackage* Package = Asset->GetOutermost();
        // Assign has already copied the bytes and the outermost package has been fetched, so
        // nothing below needs the asset.
        UObject::StaticDestroyObject(Asset);
        // The scan stops at the first live object still inside the package. The package itself and
        // objects pending kill do not count as contents.
        bool bEmpty = true;
        for (TObjectIterator<UObject> It; *It && bEmpty; ++It)
            bEmpty = *It == Package || It->GetOutermost() != Package || It->IsPendingKill();
        if (Package && bEmpty)
            UObject::StaticDestroyObject(Package);
    }
    bIsLoaded = true;
    return bIsLoaded;
}

bool FQuorBinaryTable::Assign(const std::vector<uint8>* Image, FString* OutError)
{
    if (Image)
    {
        if (!Parse(*Image, OutError))
            return false;
        // Parse leaves the cursor on no row. In a table without rows this call does too.
        SetRow(0);
        return true;
    }
    Bytes.clear();
    // Offsets become None while RowCount becomes 0, so RowData returns null before any of these
    // offsets is used.
    Columns = Rows = Strings = Conditions = None;
    ColumnCount = RowSize = RowCount = 0;
    CurrentRow = None;
    CurrentRowIndex = -1;
    AbsentColumn = {};
    return true;
}

bool FQuorBinaryTable::Parse(std::span<const uint8> Image, FString* OutError)
{
    auto Refuse = [OutError](const FString& Why)
    {
        if (OutError)
            *OutError = Why;
        return false;
    };
    const size_t L = Image.size();
    // 52 bytes cover six directory entries of 8 bytes and the two 16-bit counts at 48 and 50, so
    // the reads up to the descriptors need no further check.
    if (L < size_t(BINARY_TABLE_HEADER_SIZE))
        return Refuse(FString::Printf(TEXT("%d bytes are shorter than the table header"), int32(L)));

    // Indexed by section id; slot 0 stays unused.
    std::array<size_t, 5> Section{None, None, None, None, None};
    for (int32 E = 0; E < BINARY_TABLE_DIRECTORY_ENTRIES; ++E)
    {
        const uint32 Id = appLoadLittle32(Image.data() + E * 8);
        const uint32 Offset = appLoadLittle32(Image.data() + E * 8 + 4);
        if (Id == 0 && Offset == 0)
            break;
        // The first entry of an id wins. Repeated ids, unknown ids and zero offsets are passed
        // over.
        if (Id >= BTS_Columns && Id <= BTS_Conditions && Section[Id] == None && Offset != 0)
            Section[Id] = Offset;
    }
    static const TCHAR* const Names[] = {TEXT(""), TEXT("columns"), TEXT("rows"), TEXT("strings"),
                                         TEXT("conditions")};
    for (uint32 Id = BTS_Columns; Id <= BTS_Conditions; ++Id)
    {
        if (Section[Id] == None)
            return Refuse(FString::Printf(TEXT("the %s section is missing"), Names[Id]));
        // An offset equal to the image size is allowed and describes an empty section at the end.
        if (Section[Id] > L)
            return Refuse(FString::Printf(TEXT("the %s section starts past the image (%d of %d bytes)"),
                                          Names[Id], int32(Section[Id]), int32(L)));
    }
    if (Section[BTS_Columns] != 48)
        return Refuse(TEXT("the columns section does not follow the directory"));
    // The section sizes below are unsigned differences of neighbouring offsets and would wrap if
    // the order were broken. Equal offsets are fine and mean an empty section.
    if (Section[BTS_Rows] < Section[BTS_Columns] || Section[BTS_Strings] < Section[BTS_Rows] ||
        Section[BTS_Conditions] < Section[BTS_Strings])
        return Refuse(TEXT("the sections are not in the order columns, rows, strings, conditions"));

    const uint32 N = appLoadLittle16(Image.data() + 48);
    const uint32 S = appLoadLittle16(Image.data() + 50);
    // The row count is a division by this size.
    if (S == 0)
        return Refuse(TEXT("the row size is 0"));
    if (52 + size_t(N) * 4 > Section[BTS_Rows])
        return Refuse(FString::Printf(TEXT("%d column descriptors run past the columns section"), int32(N)));
    // Column numbers start at 1 and the counts fill the first 4 bytes, so descriptor K sits at 48
    // + 4 * K: column 1 has its offset at 52 and its size at 54.
    for (uint32 K = 1; K <= N; ++K)
    {
        const uint32 Offset = appLoadLittle16(Image.data() + 48 + 4 * K);
        const uint32 Size = appLoadLittle16(Image.data() + 50 + 4 * K);
        // In a row of 12 bytes, 4 bytes at 8 fit exactly and 8 bytes at 8 are refused. A column of
        // size 0 counts as absent and its offset goes unchecked, so readers must test the size
        // before using the offset.
        if (Size != 0 && Offset + Size > S)
            return Refuse(FString::Printf(TEXT("column %d (%d bytes at %d) runs past the row of %d bytes"),
                                          int32(K), int32(Size), int32(Offset), int32(S)));
    }

    // Everything checked: copy what the sections describe, padding left zero.
    std::vector<uint8> Copy(L, 0);
    std::memcpy(Copy.data(), Image.data(), 52 + size_t(N) * 4);
    const size_t RowsAt = Section[BTS_Rows], StringsAt = Section[BTS_Strings],
                 ConditionsAt = Section[BTS_Conditions];
    // Bytes after the last whole row are not a row: 100 bytes with a row size of 24 give 4 rows,
    // and the last 4 bytes stay zero in the copy.
    const uint32 Count = uint32((StringsAt - RowsAt) / S);
    for (uint32 R = 0; R < Count; ++R)
    {
        // Copying column by column leaves bytes no column covers at zero, which also ends an
        // inline text that runs out of its own column.
        const size_t Row = RowsAt + size_t(R) * S;
        for (uint32 K = 1; K <= N; ++K)
        {
            const uint32 Offset = appLoadLittle16(Image.data() + 48 + 4 * K);
            const uint32 Size = appLoadLittle16(Image.data() + 50 + 4 * K);
            std::memcpy(Copy.data() + Row + Offset, Image.data() + Row + Offset, Size);
        }
    }
    std::memcpy(Copy.data() + StringsAt, Image.data() + StringsAt, ConditionsAt - StringsAt);
    // Nodes are taken as they are on purpose: an operation outside 1-10
    // evaluates as -1 instead of costing the table all its rows.
    const size_t NodeBytes = (L - ConditionsAt) / CONDITION_NODE_SIZE * CONDITION_NODE_SIZE;
    std::memcpy(Copy.data() + ConditionsAt, Image.data() + ConditionsAt, NodeBytes);

    // No refusal can follow, so the old table is replaced in one go. The copy has the image's size
    // and layout, which keeps the section offsets valid in it.
    Bytes = std::move(Copy);
    Columns = Section[BTS_Columns];
    Rows = RowsAt;
    Strings = StringsAt;
    Conditions = ConditionsAt;
    ColumnCount = N;
    RowSize = S;
    RowCount = Count;
    AbsentColumn = {};
    CurrentRow = None;
    CurrentRowIndex = -1;
    return true;
}

void FQuorBinaryTable::SetRow(int32 I)
{
    // Clamping comes before the unsigned comparison, where a negative index would turn into a huge
    // one and select no row.
    I = std::max(I, 0);
    if (uint32(I) >= RowCount)
    {
        CurrentRow = None;
        CurrentRowIndex = -1;
        return;
    }
    CurrentRow = Rows + size_t(I) * RowSize;
    CurrentRowIndex = I;
}

FQuorBinaryTable::FColumn FQuorBinaryTable::GetColumn(int32 Column) const
{
    // Column 0 must be stopped here, as its descriptor address would be that of the two counts.
    // The absent column's size of 0 makes every cell read fail.
    if (Column < 1 || uint32(Column) > ColumnCount)
        return AbsentColumn;
    const uint8* P = Bytes.data() + Columns + 4 * size_t(Column);
    return {appLoadLittle16(P), appLoadLittle16(P + 2)};
}

const uint8* FQuorBinaryTable::RowData(int32 Row) const
{
    // Also catches the cursor value -1, so readers can pass CurrentRowIndex unchecked.
    if (Row < 0 || uint32(Row) >= RowCount)
        return nullptr;
    return Bytes.data() + Rows + size_t(Row) * RowSize;
}

namespace
{
// The cell of C in Row, or null when absent or narrower than Width.
const uint8* _Cell(const uint8* Row, uint16 Offset, uint16 Size, uint16 Width)
{
    // A wider cell is accepted and its lowest bytes are read: GetByte on a 4-byte cell holding
    // 0x0102 gives 2. A narrower one is not widened, so GetInt on a 2-byte cell gives 0.
    return Row && Size >= Width ? Row + Offset : nullptr;
}
} // namespace

int32 FQuorBinaryTable::GetIntAt(int32 Row, int32 Column) const
{
    const FColumn C = GetColumn(Column);
    const uint8* P = _Cell(RowData(Row), C.Offset, C.Size, 4);
    return P ? _Load32(P) : 0;
}

int32 FQuorBinaryTable::GetInt(int32 Column) const
{
    return GetIntAt(CurrentRowIndex, Column);
}

float FQuorBinaryTable::GetFloat(int32 Column) const
{
    const uint32 Bits = uint32(GetInt(Column));
    float F;
    std::memcpy(&F, &Bits, sizeof(F));
    return F;
}

uint8 FQuorBinaryTable::GetByte(int32 Column) const
{
    const FColumn C = GetColumn(Column);
    const uint8* P = _Cell(RowData(CurrentRowIndex), C.Offset, C.Size, 1);
    return P ? *P : 0;
}

uint16 FQuorBinaryTable::GetUInt16(int32 Column) const
{
    const FColumn C = GetColumn(Column);
    const uint8* P = _Cell(RowData(CurrentRowIndex), C.Offset, C.Size, 2);
    return P ? appLoadLittle16(P) : 0;
}

const char* FQuorBinaryTable::TextFromCell(int32 Cell) const
{
    // The cell is a byte offset from the start of the strings section.
    if (Cell < 0 || Strings + size_t(Cell) >= Conditions)
        return nullptr;
    const uint8* Begin = Bytes.data() + Strings + size_t(Cell);
    const uint8* End = Bytes.data() + Conditions;
    // A text without a terminator inside the section counts as none, so callers can walk the
    // result to its 0. The pointer refers into Bytes and ends with the next Parse or Clear;
    // sorting moves only rows and leaves it valid.
    return std::find(Begin, End, uint8(0)) == End ? nullptr : reinterpret_cast<const char*>(Begin);
}

const char* FQuorBinaryTable::GetTextAt(int32 Row, int32 Column) const
{
    const FColumn C = GetColumn(Column);
    const uint8* P = _Cell(RowData(Row), C.Offset, C.Size, 4);
    return P ? TextFromCell(_Load32(P)) : nullptr;
}

const char* FQuorBinaryTable::GetText(int32 Column) const
{
    return GetTextAt(CurrentRowIndex, Column);
}

std::string_view FQuorBinaryTable::GetInlineText(int32 Column) const
{
    const FColumn C = GetColumn(Column);
    const uint8* Row = RowData(CurrentRowIndex);
    if (!Row || C.Size == 0)
        return {};
    const char* Begin = reinterpret_cast<const char*>(Row + C.Offset);
    // Cannot wrap: Parse has bounded the offset of every column whose size is not 0.
    const size_t Room = RowSize - C.Offset;
    return std::string_view(Begin, strnlen(Begin, Room));
}

FQuorConditionProgram FQuorBinaryTable::GetConditionProgram(int32 Column) const
{
    const FColumn C = GetColumn(Column);
    const uint8* P = _Cell(RowData(CurrentRowIndex), C.Offset, C.Size, 4);
    if (!P)
        return {};
    const int32 Cell = _Load32(P);
    // Counts whole nodes only, as Parse copied them.
    const size_t Available = (Bytes.size() - Conditions) / CONDITION_NODE_SIZE;
    if (Cell < 0 || Cell % CONDITION_NODE_SIZE != 0 || size_t(Cell) / CONDITION_NODE_SIZE >= Available)
        return {};
    const size_t First = size_t(Cell) / CONDITION_NODE_SIZE;
    // Child indices count from this first node. With 10 nodes stored, cell 24 starts at node 3 and
    // leaves 7. A child index is one byte, so nodes past the 256th could not be reached anyway.
    return {Bytes.data() + Conditions + size_t(Cell),
            int32(std::min<size_t>(Available - First, CONDITION_MAX_NODES))};
}

bool FQuorBinaryTable::EvalCondition(int32 Column) const
{
    const FQuorConditionProgram Program = GetConditionProgram(Column);
    // A malformed cell yields an empty program and therefore holds, while a program that fails
    // during evaluation gives 0 and does not.
    return !Program || EvalWorkCondition(Program, 0) != 0;
}

int32 FQuorBinaryTable::FindRowByLabel(int32 Column, std::u16string_view Label) const
{
    // Goes through the rows in order, so it needs no sorting and finds the first of several equal
    // labels.
    for (uint32 R = 0; R < RowCount; ++R)
        if (const char* Text = GetTextAt(int32(R), Column); Text && CompareTableText(Text, Label) == 0)
            return int32(R);
    return -1;
}

int32 FQuorBinaryTable::FindRowByInlineText(int32 Column, std::u16string_view Label) const
{
    const FColumn C = GetColumn(Column);
    if (C.Size == 0)
        return -1;
    for (uint32 R = 0; R < RowCount; ++R)
    {
        const char* Begin = reinterpret_cast<const char*>(RowData(int32(R)) + C.Offset);
        // The copy adds the terminator CompareTableText needs; a text that fills the row to its
        // end would otherwise be read on into the next row.
        const std::string Text(Begin, strnlen(Begin, RowSize - C.Offset));
        if (CompareTableText(Text.c_str(), Label) == 0)
            return int32(R);
    }
    return -1;
}

int32 FQuorBinaryTable::FindRowSorted(int32 Column, std::u16string_view Label) const
{
    const FColumn C = GetColumn(Column);
    // The probes below read the cell directly, without _Cell, so width and row count are settled
    // here.
    if (RowCount == 0 || C.Size < 4)
        return -1;
    // The rows must be in SortByText order for this column. The comparison is negated because it
    // puts the row first while the search wants the key first: row "ABC" against label "ABD" gives
    // -1, turned into 1 to move up.
    const uint8* Found = BinarySearch(Bytes.data() + Rows, RowCount, RowSize,
                                      [&](const uint8* Row)
                                      {
                                          const char* Text = TextFromCell(_Load32(Row + C.Offset));
                                          // Rows without text sort first.
                                          return Text ? -CompareTableText(Text, Label) : 1;
                                      });
    return Found ? int32((Found - (Bytes.data() + Rows)) / RowSize) : -1;
}

int32 FQuorBinaryTable::FindRowByInt(int32 Column, int32 Key) const
{
    const FColumn C = GetColumn(Column);
    if (RowCount == 0 || C.Size < 4)
        return -1;
    // Needs the rows ascending by signed value, as SortByInt leaves them. Comparing instead of
    // subtracting avoids overflow for keys far apart.
    const uint8* Found = BinarySearch(Bytes.data() + Rows, RowCount, RowSize,
                                      [&](const uint8* Row)
                                      {
                                          const int32 Cell = _Load32(Row + C.Offset);
                                          return Key < Cell ? -1 : (Key > Cell ? 1 : 0);
                                      });
    return Found ? int32((Found - (Bytes.data() + Rows)) / RowSize) : -1;
}

void FQuorBinaryTable::SortRows(const std::vector<uint32>& Order)
{
    // Order[I] is the old index of the row that goes to place I, and Order must name each row
    // once. A separate buffer is needed because rows would be overwritten before they are moved.
    std::vector<uint8> Sorted(size_t(RowCount) * RowSize);
    for (size_t I = 0; I < Order.size(); ++I)
        std::memcpy(Sorted.data() + I * RowSize, Bytes.data() + Rows + size_t(Order[I]) * RowSize, RowSize);
    std::copy(Sorted.begin(), Sorted.end(), Bytes.begin() + std::ptrdiff_t(Rows));
    // Row indices obtained before the sort now name other rows, so the cursor starts over.
    SetRow(0);
}

void FQuorBinaryTable::SortByText(int32 Column)
{
    std::vector<uint32> Order(RowCount);
    std::iota(Order.begin(), Order.end(), 0u);
    std::vector<std::u16string> Keys(RowCount);
    // Kept apart from Keys, since a row without text and one with a text of length 0 both have an
    // empty key.
    std::vector<bool> HasText(RowCount);
    for (uint32 R = 0; R < RowCount; ++R)
        if (const char* Text = GetTextAt(int32(R), Column))
        {
            HasText[R] = true;
            for (const char* P = Text; *P; ++P)
                Keys[R].push_back(char16_t(uint8(*P)));
        }
    // Only Order moves during the sort, so GetTextAt still sees the old rows. Keys holds 16-bit
    // copies because CompareTableText takes an 8-bit text on the left and a 16-bit one on the
    // right.
    std::sort(Order.begin(), Order.end(),
              [&](uint32 A, uint32 B)
              {
                  if (HasText[A] != HasText[B])
                      return !HasText[A];
                  // Two rows without text must compare as equal; answering true both ways would
                  // break the ordering std::sort requires.
                  if (!HasText[A])
                      return false;
                  return CompareTableText(GetTextAt(int32(A), Column), Keys[B]) < 0;
              });
    SortRows(Order);
}

void FQuorBinaryTable::SortByInt(int32 Column)
{
    std::vector<uint32> Order(RowCount);
    std::iota(Order.begin(), Order.end(), 0u);
    std::vector<int32> Keys(RowCount);
    // A column that is absent or narrower than 4 bytes gives every row the key 0.
    for (uint32 R = 0; R < RowCount; ++R)
        Keys[R] = GetIntAt(int32(R), Column);
    std::sort(Order.begin(), Order.end(), [&](uint32 A, uint32 B) { return Keys[A] < Keys[B]; });
    SortRows(Order);
}

void FQuorBinaryTable::Clear()
{
    Assign(nullptr);
    // Assign keeps the flag when it empties the table, so it is reset here.
    bIsLoaded = false;
}
