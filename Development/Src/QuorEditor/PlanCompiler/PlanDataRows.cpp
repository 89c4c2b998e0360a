/*
 * Walks a sheet text line by line and turns its cells into row bytes and string table entries. The
 * first cell of a line picks the handler: marker lines set up excluded columns, label tables and
 * the board, and after "#DATA" a line with an empty first cell fills the next row. Columns lead to
 * members through an index built from the layout, which must therefore be finished beforehand.
 * Numeric and label cells pass through PlanData_ParseCellValue, which remembers the column's last
 * value. Board positions are gathered across lines and reach the row bytes only at "UB_END".
 */
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataRows.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Platform/Core/ByteOrder.h"

#include <algorithm>

namespace
{
// The board size when "UNION_BOARD" carries no number.
constexpr int32 DefaultBoardSize = 5;
constexpr int32 BoardEntries = 256; // unit numbers 1-255

// Expects a hexadecimal digit. The tests go from the highest character range down, so 'f' gives
// 15, 'F' gives 15 and '7' gives 7.
int32 _HexDigit(TCHAR C)
{
    if (C >= u'a')
        return C - u'a' + 10;
    if (C >= u'A')
        return C - u'A' + 10;
    return C - u'0';
}

// The state of one pass over one text. It keeps references to the name, the build and the string
// table, so these must outlive it.
class FRowCompiler
{
public:
    FRowCompiler(const FString& InName, FPlanSheetBuild& InBuild, TArray<TArray<uint8>>& InStrings)
        : Name(InName), Build(InBuild), Strings(InStrings), MembersByColumn(FPlanTextReader::MaxColumns + 1)
    {
        for (size_t I = 0; I < Build.Members.size(); ++I)
        {
            // Members sharing a column are listed in member order, which matters because a data
            // cell goes to the first of them. A member with a column outside the reader's range is
            // left out and gets no cells.
            const int32 C = Build.Members[I].Column;
            if (C >= 0 && C <= FPlanTextReader::MaxColumns)
                MembersByColumn[C].push_back(int32(I));
        }
        Previous.fill(0);
        Board.fill(0);
    }

    void Run(std::u16string_view Text)
    {
        // All rows are made before reading starts, so a row pointer or a recorded row index stays
        // valid for the whole pass. A negative count or size is taken as zero.
        Build.Rows.clear();
        Build.Rows.resize(size_t(Build.RowCount > 0 ? Build.RowCount : 0));
        for (FPlanRowBuild& Row : Build.Rows)
            Row.Bytes.assign(size_t(Build.RowSize > 0 ? Build.RowSize : 0), 0);

        Reader.Init(Text);
        std::u16string_view First;
        while (Reader.NextLine())
        {
            if (!Reader.NextCell(First))
                continue;
            // The named markers must be tested before the general '#' case, which would otherwise
            // take them for board marks. After "#DATA", a line whose first cell holds other text
            // fills no row, but it can still carry board cells once a union board is declared.
            if (First == u"##")
                ReadExcluded();
            else if (PlanData_CellEquals(First, TEXT("#DATA")))
                bData = true;
            else if (PlanData_CellEquals(First, TEXT("#END")))
                return;
            else if (PlanData_CellEquals(First, TEXT("#SPECIAL")))
                ReadSpecial();
            else if (!First.empty() && First[0] == u'#')
                ReadBoardMarks();
            else if (bData && First.empty())
                ReadDataRow();
            else if (bData && bUnionBoard)
                ReadLine(nullptr);
        }
    }

private:
    FPlanTextContext At() const { return FPlanTextContext::At(Name, Reader); }

    // Marks add up over several "##" lines; a column once excluded stays excluded to the end of
    // the text.
    void ReadExcluded()
    {
        std::u16string_view Cell;
        while (Reader.NextCell(Cell))
            if (Cell == u"#_")
                Excluded[Reader.GetColumn()] = true;
    }

    // Each cell applies to all members of its column. An empty cell drops their label tables, so
    // their cells are read as plain numbers from then on, while columns past the last cell keep
    // what they had.
    void ReadSpecial()
    {
        std::u16string_view Cell;
        while (Reader.NextCell(Cell))
        {
            for (int32 MemberIndex : MembersByColumn[Reader.GetColumn()])
            {
                FPlanSheetMember& M = Build.Members[MemberIndex];
                if (Cell.empty())
                    M.LabelTables.clear();
                else if (Cell.find(u"UNION_BOARD") != std::u16string_view::npos)
                {
                    M.LabelTables.clear();
                    M.Flags |= QPMF_UnionBoard;
                    bUnionBoard = true;
                    SetBoardSize(Cell);
                }
                else if (Cell == u"MESSAGE")
                    M.Flags |= QPMF_MessageText;
                else if (M.Type == QPMT_Global)
                {
                    // "AA;BB" gives "AA" from 0 to 2, then "BB" from 3 to 5, and Start becomes 6,
                    // which ends the loop. A trailing ';' gives an empty piece, which is skipped.
                    size_t Start = 0;
                    while (Start <= Cell.size())
                    {
                        const size_t Semi = Cell.find(u';', Start);
                        const size_t End = Semi == std::u16string_view::npos ? Cell.size() : Semi;
                        const std::u16string_view Piece = Cell.substr(Start, End - Start);
                        if (!Piece.empty())
                            AddTable(M, Piece);
                        Start = End + 1;
                    }
                }
                else
                {
                    // An unknown name is reported and leaves the list as it was.
                    const int32 Table = GPlanLabelRegistry ? GPlanLabelRegistry->FindTable(Cell) : -1;
                    if (Table < 0)
                        PlanData_ReportAt(At(), TEXT(" で SPECIAL [%s] が見つからない"), *FString(Cell));
                    else
                        M.LabelTables.push_back(Table);
                }
            }
        }
    }

    void AddTable(FPlanSheetMember& M, std::u16string_view Prefix)
    {
        const int32 Table = GPlanLabelRegistry ? GPlanLabelRegistry->FindTable(Prefix) : -1;
        // The -1 of an unknown table is kept on purpose of the list's length: a list that is not
        // empty keeps the member's cells on the label path, and -1 never matches a table found
        // there.
        M.LabelTables.push_back(Table);
        if (Table < 0)
            PlanData_ReportAt(At(), TEXT(" で SPECIAL [%s] が見つからない"), *FString(Prefix));
    }

    void SetBoardSize(std::u16string_view Cell)
    {
        // "UNION_BOARD7" gives 7. The plain word, or a cell that has other text before it, gives
        // the default of 5.
        BoardSize = DefaultBoardSize;
        constexpr std::u16string_view Word = u"UNION_BOARD";
        if (Cell.substr(0, Word.size()) == Word && PlanData_StartsWithNumber(Cell.substr(Word.size())))
            BoardSize = PlanData_ParseNumber(Cell.substr(Word.size()));
        // Unit numbers up to the board size index Board, so the size must stay at 255 or below.
        if (BoardSize >= BoardEntries)
        {
            PlanData_ReportAt(At(), TEXT(" UNION_BOARD size %d is above %d"), BoardSize, BoardEntries - 1);
            BoardSize = BoardEntries - 1;
        }
    }

    void ReadBoardMarks()
    {
        if (!bUnionBoard)
            return;
        std::u16string_view Cell;
        while (Reader.NextCell(Cell))
        {
            if (PlanData_CellEquals(Cell, TEXT("UB_START")))
            {
                // A new board forgets the units and the recorded bytes of the one before. The row
                // starts at -1 because StartBoardRow counts up before it reads, which makes the
                // first row 0.
                Board.fill(0);
                BoardCell = 0;
                BoardRow = -1;
                Recorded.clear();
            }
            else if (PlanData_CellEquals(Cell, TEXT("UB_END")))
            {
                // The order of recording gives the unit number: the second recorded byte belongs
                // to unit 2 and gets Board[2]. A unit that was not placed gives 0. The offsets
                // were checked when they were recorded.
                for (size_t K = 0; K < Recorded.size(); ++K)
                {
                    const int32 Unit = int32(K) + 1;
                    const int32 Position = Unit < BoardEntries ? Board[Unit] : 0;
                    Build.Rows[Recorded[K].Row].Bytes[Recorded[K].Offset] = uint8(Position);
                }
            }
        }
    }

    void ReadDataRow()
    {
        // The layout fixes the number of rows, so a surplus data line is reported and dropped
        // rather than added.
        if (NextRow >= int32(Build.Rows.size()))
        {
            PlanData_ShowMessageAt(At(), TEXT(" で 日本語版(%d行)よりデータ行が長いです"), Build.RowCount);
            return;
        }
        ReadLine(&Build.Rows[NextRow]);
        ++NextRow;
    }

    // The cells of a data row (Row) or of a board line (Row null).
    void ReadLine(FPlanRowBuild* Row)
    {
        CurrentRow = Row;
        RowIndex = Row ? int32(Row - Build.Rows.data()) : -1;
        // A board row ends with its line, even when it had fewer cells than the board size.
        bInBoardRow = false;
        std::u16string_view Cell;
        while (Reader.NextCell(Cell))
        {
            const int32 C = Reader.GetColumn();
            // Tested before the board branch, so an excluded column inside a board row does not
            // use up a board cell.
            if (Excluded[C])
                continue;
            // With size 5 the member's own column is cell 0 and the next four columns that are not
            // excluded are cells 1 to 4. The column after those is an ordinary one again.
            if (bInBoardRow && BoardCell < BoardSize)
            {
                ReadBoardCell(Cell);
                continue;
            }
            // A board line has no row to write to, so only the start of a board row is looked for
            // and other cells are passed over.
            if (!Row)
            {
                if (IsUnionBoardColumn(C))
                    StartBoardRow(Cell);
                continue;
            }
            if (!MembersByColumn[C].empty())
                WriteMember(Build.Members[MembersByColumn[C].front()], Cell);
        }
    }

    bool IsUnionBoardColumn(int32 C) const
    {
        for (int32 MemberIndex : MembersByColumn[C])
        {
            const FPlanSheetMember& M = Build.Members[MemberIndex];
            if (M.Type == QPMT_UChar && (M.Flags & QPMF_UnionBoard))
                return true;
        }
        return false;
    }

    // Counts the row up first, then reads the starting cell itself as cell 0.
    void StartBoardRow(std::u16string_view Cell)
    {
        ++BoardRow;
        bInBoardRow = true;
        BoardCell = 0;
        ReadBoardCell(Cell);
    }

    void ReadBoardCell(std::u16string_view Cell)
    {
        const int32 N = PlanData_ParseNumber(Cell);
        // A position is row times 16 plus cell, so row 2, cell 3 gives 35. Empty cells and 0 place
        // no unit, and the upper limit on N keeps the index inside Board.
        if (!Cell.empty() && Cell != u" " && N != 0)
        {
            if (N >= 1 && N <= BoardSize)
                Board[N] = BoardRow * 16 + BoardCell;
            else
                PlanData_ReportAt(At(), TEXT(" で UNION_BOARD の値が %d でおかしい"), N);
        }
        // Counted for empty and refused cells too, so the cells after them keep their place.
        ++BoardCell;
    }

    // Whether Width bytes at Offset lie inside the row; reports when they do not.
    bool Fits(int32 Offset, int64 Width)
    {
        // The sum is made in 64 bits, so a large offset cannot wrap round and pass the test.
        if (Offset >= 0 && int64(Offset) + Width <= Build.RowSize)
            return true;
        PlanData_ShowMessageAt(At(), TEXT(" で size=%d dtype.m_dtSize=%d を超えた"), Offset, Build.RowSize);
        return false;
    }

    // Needs a current row and an offset that Fits has accepted.
    uint8* RowByte(int32 Offset) { return CurrentRow->Bytes.data() + Offset; }

    // Writes the cell as the member's first element, at the offset the
    // structure pass gave the member.
    void WriteMember(const FPlanSheetMember& M, std::u16string_view Cell)
    {
        const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(M.Type);
        if (M.Type == QPMT_SLabel)
        {
            // The space is only reported; the label is stored with it.
            if (Cell.find(u' ') != std::u16string_view::npos)
                PlanData_ReportAt(At(), TEXT(" で sLabel (%s) に空白が含まれている"), *FString(Cell));
            CurrentRow->Label = FName(FString(Cell));
        }
        else if (Info.Alignment == 0)
            return; // ELabel cells are read by the label pass
        else if ((M.Flags & QPMF_UnionBoard) && (M.Type == QPMT_UChar || M.Type == QPMT_SChar))
        {
            // The position is not known until the whole board has been read, so the place of the
            // byte is noted here and filled at "UB_END".
            if (Fits(M.Offset, 1))
                Recorded.push_back({RowIndex, M.Offset});
            StartBoardRow(Cell);
        }
        else if (Info.GroupBits != 0)
        {
            // Bit Bit of the 32-bit word at Offset; the group's first bit clears the word.
            if (M.Bit == 0 && Fits(M.Offset, 4))
                appStoreLittle32(RowByte(M.Offset), 0);
            // Bit 10 falls in the byte at Offset + 1 with mask 4. Any value other than 0 sets the
            // bit, while 0 writes nothing and relies on the word having been cleared by the
            // group's first bit.
            const int32 Value = PlanData_ParseCellValue(Cell, M, Previous, At());
            const int32 Byte = M.Offset + M.Bit / 8;
            if (Value != 0 && Fits(Byte, 1))
                *RowByte(Byte) |= uint8(1u << (M.Bit % 8));
        }
        else if (Info.bBitArray)
        {
            const int32 Bytes = PlanData_GetMemberStorage(M);
            if (Fits(M.Offset, Bytes))
                std::fill_n(RowByte(M.Offset), Bytes, uint8(0));
        }
        else if (M.Type == QPMT_String)
            WriteString(M, Cell);
        else
        {
            // Parsed before the size check, so a later "@" in the column sees this value even when
            // the member does not fit.
            const int32 Value = PlanData_ParseCellValue(Cell, M, Previous, At());
            if (!Fits(M.Offset, Info.ElementBytes))
                return;
            // Only the low bytes are kept: in one byte -1 becomes 255, and 300, already reported
            // as too large, becomes 44.
            if (Info.ElementBytes == 1)
                *RowByte(M.Offset) = uint8(Value);
            else if (Info.ElementBytes == 2)
                appStoreLittle16(RowByte(M.Offset), uint16(Value));
            else
                appStoreLittle32(RowByte(M.Offset), uint32(Value));
        }
    }

    void WriteString(const FPlanSheetMember& M, std::u16string_view Cell)
    {
        // Checked first, so no string is added that no row refers to.
        if (!Fits(M.Offset, 4))
            return;
        TArray<uint8> Bytes;
        if (M.Flags & QPMF_MessageText)
        {
            // Two digits make one byte: "4A0B" gives 0x4A and 0x0B. An odd last digit is dropped.
            for (size_t I = 0; I + 1 < Cell.size(); I += 2)
                Bytes.push_back(uint8(_HexDigit(Cell[I]) * 16 + _HexDigit(Cell[I + 1])));
        }
        else
        {
            bool bWide = false;
            for (TCHAR C : Cell)
            {
                // A wide character keeps its low byte; the message comes once per cell, after the
                // loop.
                bWide |= C > 0xFF;
                Bytes.push_back(uint8(C));
            }
            if (bWide)
                PlanData_ReportAt(At(), TEXT(" string %s has characters that do not fit in one byte"),
                                  *FString(Cell));
        }
        // The row holds the index of the string, so it must be taken before the string is added.
        appStoreLittle32(RowByte(M.Offset), uint32(Strings.size()));
        Strings.push_back(std::move(Bytes));
    }

    struct FBoardSlot
    {
        int32 Row;
        int32 Offset;
    };

    const FString& Name;
    FPlanSheetBuild& Build;
    TArray<TArray<uint8>>& Strings;
    std::vector<TArray<int32>> MembersByColumn;
    FPlanTextReader Reader;

    std::array<bool, FPlanColumnOptions::Size> Excluded{};
    FPlanPreviousValues Previous;

    int32 BoardSize = DefaultBoardSize;
    std::array<int32, BoardEntries> Board;
    int32 BoardCell = 0;
    int32 BoardRow = 0;
    TArray<FBoardSlot> Recorded;
    bool bUnionBoard = false;
    bool bData = false;
    int32 NextRow = 0;

    // Null while a board line is read.
    FPlanRowBuild* CurrentRow = nullptr;
    int32 RowIndex = -1;
    bool bInBoardRow = false;
};
} // namespace

int32 PlanData_ParseCellValue(std::u16string_view Cell, const FPlanSheetMember& M,
                              FPlanPreviousValues& Previous, const FPlanTextContext& Context)
{
    int32 Value = 0;
    if (!M.LabelTables.empty())
    {
        PlanLabelRegistry* Registry = GPlanLabelRegistry.get();
        if (M.Type == QPMT_Global)
        {
            // A cell that starts with a number is used as it is, without asking for a declared
            // table.
            if (PlanData_StartsWithNumber(Cell))
                Value = PlanData_ParseNumber(Cell);
            else
            {
                // The table is found from the cell's own text and must also be among those
                // declared for the member; otherwise the value is -1. A missing registry ends the
                // same way, which is why Registry can be used below without a test.
                const int32 T = Registry ? Registry->FindTableInText(Cell) : -1;
                bool bDeclared = false;
                for (int32 L : M.LabelTables)
                    bDeclared |= T >= 0 && L == T;
                if (!bDeclared)
                {
                    PlanData_ReportAt(Context, TEXT(" で %s は GLOBAL 使用宣言されてないラベル"),
                                      *FString(Cell));
                    Value = -1;
                }
                else
                {
                    FPlanLabelTable& Table = Registry->Tables[T];
                    // Cut to the cell's length, because substr throws when it starts past the end.
                    const size_t Skip =
                        size_t(Table.EPrefix.Len()) < Cell.size() ? size_t(Table.EPrefix.Len()) : Cell.size();
                    const int32 I = Table.Lookup(Cell.substr(Skip), Context, true);
                    // The sheet id goes into the upper 16 bits and the label's index into the
                    // lower: sheet 3, label 7 gives 196615. Unsigned arithmetic avoids signed
                    // overflow.
                    Value = int32(uint32(Table.SheetId) * 65536u + uint32(I % 65536));
                }
            }
        }
        else
        {
            // Members of other types look only in their first table; an index outside the registry
            // gives -1.
            const int32 T = M.LabelTables.front();
            Value = Registry && T >= 0 && T < int32(Registry->Tables.size())
                        ? Registry->Tables[T].Lookup(Cell, Context, true)
                        : -1;
        }
    }
    else
    {
        const size_t C = size_t(M.Column) < Previous.size() ? size_t(M.Column) : 0;
        // Only the first character is tested for '@'. Before the column has had a value, the row
        // compiler's table gives 0.
        Value = !Cell.empty() && Cell[0] == u'@' ? Previous[C] : PlanData_ParseNumber(Cell);
        // -1 is let through for all types, the unsigned ones included. Other values out of range
        // are reported but still returned.
        if (Value != -1)
        {
            switch (M.Type)
            {
                case QPMT_UChar:
                    if (Value < 0 || Value > 255)
                        PlanData_ReportAt(Context, TEXT(" で 型 UCHAR が %d でオーバーしている"), Value);
                    break;
                case QPMT_UShort:
                    if (Value < 0 || Value > 65535)
                        PlanData_ReportAt(Context, TEXT(" で 型 USHORT が %d でオーバーしている"), Value);
                    break;
                case QPMT_SChar:
                    if (Value < -128 || Value > 127)
                        PlanData_ReportAt(Context, TEXT(" で 型 SCHAR が %d でオーバーしている"), Value);
                    break;
                case QPMT_SShort:
                    if (Value < -32768 || Value > 32767)
                        PlanData_ReportAt(Context, TEXT(" で 型 SSHORT が %d でオーバーしている"), Value);
                    break;
                default:
                    break;
            }
        }
    }
    const size_t C = size_t(M.Column) < Previous.size() ? size_t(M.Column) : 0;
    // Label values and values out of range are remembered as well. A column beyond the table
    // shares slot 0.
    Previous[C] = Value;
    return Value;
}

void PlanData_CompileRows(const FString& Name, FPlanSheetBuild& Build, TArray<TArray<uint8>>& StringTable,
                          std::u16string_view Text)
{
    // Goes over the whole text first, so its messages come before those about single cells.
    PlanData_ReportRefusedLines(Text, Name);
    FRowCompiler Compiler(Name, Build, StringTable);
    Compiler.Run(Text);
}
