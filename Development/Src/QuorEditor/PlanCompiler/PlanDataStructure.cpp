/*
 * Turns the directive lines of a TAB-separated sheet text into a binary row layout: offset, bit
 * number, element count, range, name and comment for each member. PlanData_ParseStructure resets
 * the build and runs four passes over the same text, each with its own reader. Their order
 * matters: options and sheet flags steer types, counts and alignment, while comments and names
 * look up finished members by column. FLayout carries the running offset from member to member, so
 * the layout follows column order. Bad cells are reported and parsing goes on; only a missing
 * "#TYPE" line makes the parse fail.
 */
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataStructure.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"

namespace
{
// One spelling of a "#TYPE" cell with its two codes. The second code is used for sheets with
// QPSF_ExportUci: USHORT becomes QPMT_UInt and SHORT becomes QPMT_SInt there, while UCHAR keeps
// its own code.
struct FTypeWord
{
    const TCHAR* Word;
    uint8 Code;
    uint8 UnrealScriptCode;
};

// Cells are compared whole, so CHAR does not match inside UCHAR and the order of the entries does
// not matter. Several words may share a code, as LONG and INT do.
constexpr FTypeWord TypeWords[] = {
    {TEXT("Slabel"), QPMT_SLabel, QPMT_SLabel}, {TEXT("ELabel"), QPMT_ELabel, QPMT_ELabel},
    {TEXT("GLOBAL"), QPMT_Global, QPMT_Global}, {TEXT("UCHAR"), QPMT_UChar, QPMT_UChar},
    {TEXT("USHORT"), QPMT_UShort, QPMT_UInt},   {TEXT("ULONG"), QPMT_UInt, QPMT_UInt},
    {TEXT("UINT"), QPMT_UInt, QPMT_UInt},       {TEXT("CHAR"), QPMT_SChar, QPMT_SInt},
    {TEXT("SHORT"), QPMT_SShort, QPMT_SInt},    {TEXT("LONG"), QPMT_SInt, QPMT_SInt},
    {TEXT("INT"), QPMT_SInt, QPMT_SInt},        {TEXT("8bit"), QPMT_Bit8, QPMT_Bit8},
    {TEXT("8b"), QPMT_Bit8, QPMT_Bit8},         {TEXT("16bit"), QPMT_Bit16, QPMT_Bit16},
    {TEXT("16b"), QPMT_Bit16, QPMT_Bit16},      {TEXT("32bit"), QPMT_Bit32, QPMT_Bit32},
    {TEXT("32b"), QPMT_Bit32, QPMT_Bit32},      {TEXT("BIT"), QPMT_BitArray, QPMT_BitArray},
    {TEXT("string"), QPMT_String, QPMT_String},
};

// The values a numeric member type holds, its default MIN and MAX, and the
// reports for a MIN or MAX given beyond them.
struct FTypeRange
{
    uint8 Type;
    int32 Min;
    int32 Max;
    // Both reports are used as format strings with the offending value as the one argument, so
    // each needs exactly one %d.
    const TCHAR* LowReport;
    const TCHAR* HighReport;
};

// A type without a row here, such as a label or a string, has no limits to check and gets the
// range 0 to 0 unless the sheet gives one.
constexpr FTypeRange TypeRanges[] = {
    {QPMT_UChar, 0, 255, TEXT(" UCHAR で MIN(%d) 指定が 0 より小さい"),
     TEXT(" UCHAR で MAX(%d) 指定が 255 より大きい")},
    {QPMT_SChar, -128, 127, TEXT(" SCHAR で MIN(%d) 指定が -128 より小さい"),
     TEXT(" SCHAR で MAX(%d) 指定が 127 より大きい")},
    {QPMT_UShort, 0, 65535, TEXT(" USHORT で MIN(%d) 指定が 0 より小さい"),
     TEXT(" USHORT で MAX(%d) 指定が 65535 より大きい")},
    {QPMT_SShort, -32768, 32767, TEXT(" SSHORT で MIN(%d) 指定が -32768 より小さい"),
     TEXT(" SSHORT で MAX(%d) 指定が 32768 より大きい")},
    {QPMT_UInt, 0, 2147483646, TEXT(" ULONG で MIN(%d) 指定が 0 より小さい"),
     TEXT(" ULONG で MAX(%d) 指定が 2147483646 より大きい")},
    {QPMT_SInt, -2147483646, 2147483646, TEXT(" SLONG で MIN(%d) 指定が -2147483646 より小さい"),
     TEXT(" SLONG で MAX(%d) 指定が 2147483646 より大きい")},
    {QPMT_Bit8, 0, 1, TEXT(" ULONG で MIN(%d) 指定が 0 より小さい"),
     TEXT(" ULONG で MAX(%d) 指定が 1 より大きい")},
    {QPMT_Bit16, 0, 1, TEXT(" ULONG で MIN(%d) 指定が 0 より小さい"),
     TEXT(" ULONG で MAX(%d) 指定が 1 より大きい")},
    {QPMT_Bit32, 0, 1, TEXT(" ULONG で MIN(%d) 指定が 0 より小さい"),
     TEXT(" ULONG で MAX(%d) 指定が 1 より大きい")},
    {QPMT_BitArray, 0, 1, TEXT(" ULONG で MIN(%d) 指定が 0 より小さい"),
     TEXT(" ULONG で MAX(%d) 指定が 1 より大きい")},
};

// The type's row of TypeRanges, or null for a type with no range.
const FTypeRange* _FindRange(uint8 Type)
{
    for (const FTypeRange& R : TypeRanges)
        if (R.Type == Type)
            return &R;
    return nullptr;
}

int64 _RoundUp(int64 Value, int64 Alignment)
{
    // Adding Alignment - 1 before the integer division rounds up: 5 to 4 gives 8 / 4 * 4 = 8, and
    // 8 to 4 gives 11 / 4 * 4 = 8. Alignments 0 and 1 return early, which also keeps 0 out of the
    // division.
    return Alignment <= 1 ? Value : (Value + Alignment - 1) / Alignment * Alignment;
}

// The bytes a member of Count elements takes in the row.
int64 _StorageBytes(uint8 Type, int64 Count)
{
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(Type);
    // Alignment 0 marks the types that take no room in the row; _LayoutMember makes the same test.
    if (Info.Alignment == 0)
        return 0;
    if (Info.GroupBits != 0)
        return 4; // the word that holds the bit
    // Bit arrays are packed eight elements to a byte and rounded up, so 9 elements take 2 bytes.
    if (Info.bBitArray)
        return (Count + 7) / 8;
    return Info.ElementBytes * Count;
}

bool _IsNameChar(TCHAR C)
{
    // ASCII only. A digit is accepted even in first place, because the name is appended to a
    // prefix that starts with "km_".
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_';
}

// The running layout of pass 2.
struct FLayout
{
    // Offset is 64-bit so that a huge "#DIM" can be added and compared with the limit before
    // anything is narrowed to int32.
    int64 Offset = 0; // below PLAN_MAX_ROW_BYTES plus one member's bytes
    // The largest alignment since the last "#CAST" column, or since the start of the row. The next
    // "#CAST" column rounds to it.
    int32 Alignment = 4;
    // Bits placed since the last member of whole bytes; 0 means that no bit word is open.
    int32 PendingBits = 0;

    void Round(int32 To) { Offset = _RoundUp(Offset, To); }
    void Raise(int32 To)
    {
        if (Alignment < To)
            Alignment = To;
    }
    // A member of whole bytes after bit members starts at the next word.
    void EndBits()
    {
        // Bit groups come in 8, 16 or 32 bits, so Offset has already moved past the used bytes.
        // After one 8-bit group at 0 it is 1, and rounding gives 4 for the next member.
        if (PendingBits)
        {
            Round(4);
            Raise(4);
            PendingBits = 0;
        }
    }
};

// Pass 1: the options of every column, from every cell of every line.
void _ReadColumnOptions(std::u16string_view Text, const FString& Name, FPlanSheetBuild& Build,
                        FPlanColumnOptions& Options)
{
    // This pass covers the whole text before any member is made, so an option line may stand below
    // the "#TYPE" line. It also sets the sheet flags that _ReadMembers tests.
    FPlanTextReader Reader(Text);
    std::u16string_view Cell;
    while (Reader.NextLine())
    {
        while (Reader.NextCell(Cell))
        {
            // A directive is recognised in any cell, not just the first, and the inner loop then
            // uses up the rest of the line. Here a "#_" cell excludes its column, and the later
            // passes skip excluded columns.
            if (Cell == u"##")
            {
                while (Reader.NextCell(Cell))
                    if (Cell == u"#_")
                        Options.Excluded[Reader.GetColumn()] = true;
            }
            else if (PlanData_CellEquals(Cell, TEXT("#EXPORTUCI")))
                Build.Flags |= QPSF_ExportUci;
            else if (PlanData_CellEquals(Cell, TEXT("#WORK")))
                Build.Flags |= QPSF_Work;
            else if (PlanData_CellEquals(Cell, TEXT("#DIM")))
            {
                while (Reader.NextCell(Cell))
                {
                    const int32 C = Reader.GetColumn();
                    if (Options.Excluded[C])
                        continue;
                    // Set before the test for an empty cell, so a later "#DIM" line with an empty
                    // cell puts an earlier count back to 1.
                    Options.Count[C] = 1;
                    if (Cell.empty())
                        continue;
                    FString Value(Cell);
                    // A cell that names a define is replaced by the define's text before the
                    // number is read. Without a registry the cell itself is parsed, and text with
                    // no leading number gives 0.
                    if (GPlanLabelRegistry)
                        if (const FPlanDefine* Define = GPlanLabelRegistry->FindDefine(Cell))
                            Value = Define->Value;
                    const int32 Count = PlanData_ParseNumber(Value.Str());
                    if (Count < 0)
                    {
                        PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                                          TEXT(" で #DIM の値が %d でおかしい"), Count);
                        Options.Count[C] = 1;
                    }
                    else
                        Options.Count[C] = Count;
                }
            }
            else if (PlanData_CellEquals(Cell, TEXT("#CAST")) || PlanData_CellEquals(Cell, TEXT("#SAVE")) ||
                     PlanData_CellEquals(Cell, TEXT("#MIN")) || PlanData_CellEquals(Cell, TEXT("#MAX")))
            {
                // The second character tells C, S and M apart. The third separates #MIN from #MAX,
                // but it is also A in #CAST and #SAVE, so bMax means something only after those
                // two are ruled out.
                const TCHAR Kind = appToUpper(Cell[1]); // #CAST, #SAVE, #MIN or #MAX
                const bool bMax = appToUpper(Cell[2]) == u'A';
                while (Reader.NextCell(Cell))
                {
                    const int32 C = Reader.GetColumn();
                    // Unlike "#DIM", an empty cell here leaves the value of an earlier line in
                    // place.
                    if (Cell.empty() || Options.Excluded[C])
                        continue;
                    const int32 Value = PlanData_ParseNumber(Cell);
                    if (Kind == u'C')
                    {
                        // The Has arrays tell a given 0 from no value at all. For casts this
                        // matters at once, because the first cast number is 0.
                        Options.HasCast[C] = true;
                        Options.Cast[C] = Value;
                    }
                    else if (Kind == u'S')
                        Options.Saved[C] = Value;
                    else if (bMax)
                    {
                        Options.HasMax[C] = true;
                        Options.Max[C] = Value;
                    }
                    else
                    {
                        Options.HasMin[C] = true;
                        Options.Min[C] = Value;
                    }
                }
            }
            else if (PlanData_CellEquals(Cell, TEXT("#STRUCT_ONLY")))
            {
                while (Reader.NextCell(Cell))
                {
                    if (Cell.empty())
                        continue;
                    // The name must match the sheet table in letter case too. An unknown name is
                    // reported, yet the sheet still becomes a work sheet, with AliasSheet at -1.
                    // With several names the last one stays.
                    const int32 Id = PlanData_FindSheetIndex(Cell);
                    if (Id < 0)
                        PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                                          TEXT(" で #STRUCT_ONLY の シート名 %s がおかしい"), *FString(Cell));
                    Build.Flags |= QPSF_Work;
                    Build.AliasSheet = Id;
                }
            }
        }
    }
}

// Finds the first line whose first cell is Word; the reader is left on it.
bool _FindFirstLine(FPlanTextReader& Reader, const TCHAR* Word)
{
    // Only the first cell is compared, so the word counts only in column 1. That cell is used up,
    // and the caller's next NextCell gives column 2, which keeps column numbers in step with the
    // data rows.
    std::u16string_view Cell;
    while (Reader.NextLine())
        if (Reader.NextCell(Cell) && PlanData_CellEquals(Cell, Word))
            return true;
    return false;
}

// Places M at the running offset of L and moves L past it. Type and Count must be set before the
// call; Count may come back as 1. Members must be passed in row order, since each position depends
// on those before it.
void _LayoutMember(FPlanSheetMember& M, FLayout& L, const FPlanTextContext& Context)
{
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(M.Type);
    // Returning before EndBits means that a label between two bit groups does not close the open
    // word; the second group goes on in it.
    if (Info.Alignment == 0)
    {
        M.Offset = 0; // labels take no bytes
        return;
    }
    if (Info.GroupBits != 0)
    {
        if (M.Count != 1)
            PlanData_ReportAt(Context, TEXT(" で ビットフィールドで配列を使っている"));
        M.Count = 1;
        // The first bit of a run opens a fresh word on a 4-byte boundary. Later groups join the
        // run without rounding.
        if (L.PendingBits == 0)
        {
            L.Round(4);
            L.Raise(4);
        }
        // Offset moves one byte per eight bits, so masking the low two bits finds the word. A
        // second 8-bit group starts with Offset 1 and gets word 0, bits 8 to 15. After 32 bits
        // Offset has moved by 4, and the next bit is bit 0 of the next word.
        M.Offset = int32(L.Offset & ~int64(3));
        M.Bit = uint8(L.PendingBits % 32);
        ++L.PendingBits;
        if (L.PendingBits % 8 == 0)
            ++L.Offset;
        return;
    }
    // Whole bytes after bit members start at the next word.
    L.EndBits();
    if (Info.Alignment > 1)
    {
        L.Round(Info.Alignment);
        L.Raise(Info.Alignment);
    }
    // The test comes after alignment, so padding counts towards the limit. Both operands are
    // int64, so a count at the int32 limit cannot wrap round and slip past.
    if (L.Offset + _StorageBytes(M.Type, M.Count) > PLAN_MAX_ROW_BYTES)
    {
        PlanData_ReportAt(
            Context, TEXT(" で #DIM %d makes the row larger than %d bytes; the member keeps one element"),
            M.Count, PLAN_MAX_ROW_BYTES);
        M.Count = 1;
    }
    M.Offset = int32(L.Offset);
    if (Info.bBitArray)
        M.Bit = 1;
    L.Offset += _StorageBytes(M.Type, M.Count);
}

// Pass 2: the members of the first "#TYPE" line and their layout.
bool _ReadMembers(std::u16string_view Text, const FString& Name, FPlanSheetBuild& Build,
                  const FPlanColumnOptions& Options)
{
    FPlanTextReader Reader(Text);
    // The caller gets false here before RowSize and RowCount are set, so both keep their reset
    // value of 0.
    if (!_FindFirstLine(Reader, TEXT("#TYPE")))
        return false;

    const bool bUnrealScript = (Build.Flags & QPSF_ExportUci) != 0;
    FLayout L;
    int32 PreviousFirst = 0;
    std::u16string_view Cell;
    while (Reader.NextCell(Cell))
    {
        const int32 C = Reader.GetColumn();
        if (Options.Excluded[C])
            continue;
        const uint8 Type = PlanData_ParseTypeWord(Cell, bUnrealScript);
        // An empty cell is a column without a member and is skipped silently. An unknown word is
        // reported and makes no member, so a name given to that column in "#MEMBER" is reported as
        // well.
        if (Type == QPMT_None)
        {
            if (!Cell.empty())
                PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                                  TEXT(" で メンバー変数の タイプ %s がおかしい"), *FString(Cell));
            continue;
        }

        // A cast column starts a repeated block. It is rounded to the largest alignment of the
        // block before it, so equal blocks get equal strides: a block at 0 that uses 3 bytes with
        // alignment 2 puts the next one at 4. The alignment then restarts at 1 for the new block.
        if (Options.HasCast[C])
        {
            L.Round(L.Alignment);
            L.Alignment = 1;
        }

        FString Prefix = Type == QPMT_String ? FString(TEXT("km_StrNo_")) : FString(TEXT("km_"));
        if (Type == QPMT_Bit8 && !(Build.Flags & QPSF_Work))
            PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                              TEXT(" で メンバー変数の タイプ %s はデータシートでは禁止です"),
                              *FString(Cell));
        if (Type == QPMT_BitArray)
            PlanData_ReportAt(FPlanTextContext::At(Name, Reader), TEXT(" で 変数タイプ BIT は使用禁止"));

        int32 MemberCount = 1;
        int32 OptionColumn = C;
        // The cell after a bit-group type holds the group's name, and that cell's column supplies
        // count, saved flag and range for every bit. Without such a cell the name is empty and the
        // type's own column is used.
        if (PlanData_IsGroupBit(Type))
        {
            MemberCount = Type == QPMT_Bit8 ? 8 : Type == QPMT_Bit16 ? 16 : 32;
            std::u16string_view Group;
            if (Reader.NextCell(Group))
                OptionColumn = Reader.GetColumn();
            Prefix = FString(TEXT("km_")) + FString(Group) + TEXT("_");
        }
        // Built after the group cell is read, so messages about a bit group point at its name
        // cell.
        const FPlanTextContext At = FPlanTextContext::At(Name, Reader);

        const int32 FirstIndex = int32(Build.Members.size());
        for (int32 J = 0; J < MemberCount; ++J)
        {
            FPlanSheetMember M;
            // Bit J takes its value from column C + J, although the reader has passed only two
            // cells. The group's other cells are read as ordinary type cells and should be empty,
            // or they make members of their own.
            M.Column = C + J;
            M.Type = Type;
            M.Count = Options.Count[OptionColumn];
            // Only the lowest bit of the "#SAVE" number counts: 1 and 3 set the flag, 2 does not.
            if (Options.Saved[OptionColumn] & 1)
                M.Flags |= QPMF_Saved;
            M.Name = Prefix;
            _LayoutMember(M, L, At);
            PlanData_SetMemberRange(M, Options, OptionColumn, At);
            Build.Members.push_back(std::move(M));
        }

        if (Options.HasCast[OptionColumn])
        {
            const int32 K = Options.Cast[OptionColumn];
            const int32 First = Build.Members[FirstIndex].Offset;
            // Cast numbers must run 0, 1, 2 from left to right. The first block gives the base,
            // the second the stride, and later ones are checked against it. Blocks at 8, 20 and 32
            // give base 8 and stride 12; a third block at 36 would be reported as 12 != 16. A
            // number out of turn is reported and not counted.
            if (K == Build.CastCount)
            {
                if (Build.CastCount == 0)
                    Build.CastBase = First;
                else if (Build.CastCount == 1)
                    Build.CastStride = First - PreviousFirst;
                else if (Build.CastStride != First - PreviousFirst)
                    PlanData_ReportAt(At, TEXT(" で #CAST %d byte != %d byte キャストサイズ がおかしい"),
                                      Build.CastStride, First - PreviousFirst);
                PreviousFirst = First;
                ++Build.CastCount;
            }
            else
                PlanData_ReportAt(At, TEXT(" で #CAST キャスト番号 %d がおかしい"), K);
        }
    }
    // The row is padded to whole 4-byte words, so 5 used bytes give a row size of 8.
    Build.RowSize = int32(_RoundUp(L.Offset, 4));
    Build.RowCount = PlanData_CountDataRows(Text);
    return true;
}

// Pass 3: the first "#COMMENT" line.
void _ReadComments(std::u16string_view Text, FPlanSheetBuild& Build, const FPlanColumnOptions& Options)
{
    FPlanTextReader Reader(Text);
    if (!_FindFirstLine(Reader, TEXT("#COMMENT")))
        return;
    std::u16string_view Cell;
    while (Reader.NextCell(Cell))
    {
        const int32 C = Reader.GetColumn();
        if (Options.Excluded[C])
            continue;
        // Each bit of a group has its own column, so each can have its own comment.
        for (FPlanSheetMember& M : Build.Members)
            if (M.Column == C)
                M.Comment = FString(Cell);
    }
}

// Pass 4: the first "#MEMBER" line.
void _ReadNames(std::u16string_view Text, const FString& Name, FPlanSheetBuild& Build,
                const FPlanColumnOptions& Options)
{
    FPlanTextReader Reader(Text);
    if (!_FindFirstLine(Reader, TEXT("#MEMBER")))
        return;
    std::u16string_view Cell;
    while (Reader.NextCell(Cell))
    {
        const int32 C = Reader.GetColumn();
        if (Cell.empty() || Options.Excluded[C])
            continue;
        // One report per name is enough, hence the break. The name is still appended as it stands.
        for (TCHAR Ch : Cell)
            if (!_IsNameChar(Ch))
            {
                PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                                  TEXT(" で メンバー変数 %s の名前がおかしい"), *FString(Cell));
                break;
            }
        bool bFound = false;
        for (FPlanSheetMember& M : Build.Members)
            if (M.Column == C)
            {
                // Appends to the prefix set by _ReadMembers, so this pass must run after it and
                // once per build. A bit member ends up as "km_", group, "_" and this cell; a
                // member without a name cell keeps the bare prefix.
                M.Name += FString(Cell);
                bFound = true;
            }
        if (!bFound)
            PlanData_ReportAt(FPlanTextContext::At(Name, Reader),
                              TEXT(" で メンバー変数 %s の型宣言がおかしい"), *FString(Cell));
    }
}
} // namespace

uint8 PlanData_ParseTypeWord(std::u16string_view Cell, bool bUnrealScript)
{
    for (const FTypeWord& W : TypeWords)
        if (PlanData_CellEquals(Cell, W.Word))
            return bUnrealScript ? W.UnrealScriptCode : W.Code;
    return QPMT_None;
}

// Stores the values as given; a value outside the type's range is reported but not clamped. UCHAR
// with "#MAX" 300 is reported and keeps Max 300. For a bit group, O is the column of the group's
// name.
void PlanData_SetMemberRange(FPlanSheetMember& M, const FPlanColumnOptions& Options, int32 O,
                             const FPlanTextContext& Context)
{
    const FTypeRange* Range = _FindRange(M.Type);
    M.Min = Options.HasMin[O] ? Options.Min[O] : (Range ? Range->Min : 0);
    M.Max = Options.HasMax[O] ? Options.Max[O] : (Range ? Range->Max : 0);
    // Checked for types without a range too, and against defaults: UCHAR with only "#MIN" 300 has
    // Max 255 and is reported here.
    if (M.Max < M.Min)
        PlanData_ReportAt(Context, TEXT(" MIN MAX 指定 MIN より MAX が小さい"));

    if (!Range)
        return;
    if (Options.HasMin[O] && M.Min < Range->Min)
        PlanData_ReportAt(Context, Range->LowReport, M.Min);
    if (Options.HasMax[O] && M.Max > Range->Max)
        PlanData_ReportAt(Context, Range->HighReport, M.Max);
}

// Build may be reused, since its fields are reset first. Rows stays empty; only their number is
// counted. When the result is false, Flags and AliasSheet still hold what the first pass read.
bool PlanData_ParseStructure(std::u16string_view Text, const FString& Name, FPlanSheetBuild& Build)
{
    Build.Name = FName(Name);
    Build.Flags = 0;
    Build.RowSize = 0;
    Build.RowCount = 0;
    Build.AliasSheet = -1;
    Build.CastCount = 0;
    Build.Members.clear();
    Build.Rows.clear();

    FPlanColumnOptions Options;
    _ReadColumnOptions(Text, Name, Build, Options);
    Build.CastBase = -1;
    Build.CastStride = -1;
    if (!_ReadMembers(Text, Name, Build, Options))
        return false;
    _ReadComments(Text, Build, Options);
    _ReadNames(Text, Name, Build, Options);
    return true;
}

// Each bit member returns the 4 bytes of its shared word, so the sum over all members can exceed
// the row size.
int32 PlanData_GetMemberStorage(const FPlanSheetMember& M)
{
    return int32(_StorageBytes(M.Type, M.Count));
}
