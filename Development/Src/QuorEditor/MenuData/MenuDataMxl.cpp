#include "Development/Src/QuorEditor/MenuData/MenuDataMxl.h"

#include <utility>

namespace
{
constexpr TCHAR ReplacementCharacter = 0xFFFD;

struct FColumnPrefix
{
    std::u16string Prefix;
    int32 Column = 0;
};

// Where the first U+FFFD stands (1-based line and cell); false when none does.
bool _FindReplacement(std::u16string_view Text, int32& OutLine, int32& OutCell)
{
    int32 Line = 1, Cell = 1;
    for (const TCHAR Ch : Text)
    {
        if (Ch == ReplacementCharacter)
        {
            OutLine = Line;
            OutCell = Cell;
            return true;
        }
        if (Ch == u'\n')
        {
            ++Line;
            Cell = 1;
        }
        else if (Ch == u'\t')
            ++Cell;
    }
    return false;
}

// The column prefixes of every "#PREFIX" line, in text order; "#end" does not
// stop this pass.
TArray<FColumnPrefix> _ReadPrefixes(std::u16string_view Text)
{
    TArray<FColumnPrefix> Prefixes;
    std::u16string Cell;
    int32 Column = 0;
    bool bPrefixLine = false;
    for (const TCHAR Ch : Text)
    {
        if (Ch == u'\n')
        {
            // A cell the line feed ends is no prefix.
            Cell.clear();
            Column = 0;
            bPrefixLine = false;
        }
        else if (Ch == u'\t')
        {
            if (bPrefixLine)
            {
                if (!Cell.empty())
                    Prefixes.push_back({Cell, Column});
            }
            else if (appStricmp(Cell, u"#PREFIX") == 0)
                bPrefixLine = true;
            Cell.clear();
            ++Column;
        }
        else if (Ch != 0)
            Cell += Ch;
    }
    return Prefixes;
}
} // namespace

bool MenuData_ReadMxl(std::u16string_view Text, TArray<FMenuDataMxlCell>& OutCells, FString& OutError)
{
    OutCells.clear();
    int32 BadLine = 0, BadCell = 0;
    if (_FindReplacement(Text, BadLine, BadCell))
    {
        OutError = FString::Printf(TEXT("line %d, cell %d: the text is not UTF-8"), BadLine, BadCell);
        return false;
    }
    const TArray<FColumnPrefix> Prefixes = _ReadPrefixes(Text);

    TArray<FMenuDataMxlCell> Cells;
    int32 Row = 0, Column = 0;
    std::u16string Pending;
    bool bAfterTab = false; // the last character taken was a tab
    const auto Store = [&]
    {
        std::u16string Stored = Pending;
        if (!Stored.empty())
            for (const FColumnPrefix& Entry : Prefixes)
                if (Entry.Column == Column)
                {
                    Stored = Entry.Prefix + Stored;
                    break;
                }
        Cells.push_back({Row, Column, FString(std::move(Stored))});
    };

    const size_t Size = Text.size();
    bool bStopped = false;
    for (size_t I = 0; I < Size && !bStopped;)
    {
        const TCHAR Ch = Text[I];
        if (Ch == u'#')
        {
            size_t End = I;
            for (; End < Size && Text[End] != u'\t' && Text[End] != u'\n'; ++End)
                if (Text[End] != 0)
                    Pending += appToLower(Text[End]);
            const size_t LineFeed = Text.find(u'\n', End);
            if (Pending == u"#end" || LineFeed == std::u16string_view::npos)
            {
                bStopped = true;
                break;
            }
            // The comment's cell and the rest of the line are dropped; cells
            // stored before it make a row.
            Pending.clear();
            if (Column != 0)
                ++Row;
            Column = 0;
            I = LineFeed + 1;
            continue;
        }
        if (Ch == u'\n')
        {
            if (!bAfterTab)
                Store();
            Pending.clear();
            ++Row;
            Column = 0;
        }
        else if (Ch == u'\t')
        {
            Store();
            Pending.clear();
            ++Column;
            bAfterTab = true;
        }
        else
        {
            if (Ch != 0)
                Pending += Ch;
            bAfterTab = false;
        }
        ++I;
    }
    // A last line without its line feed ends as a line feed would end it.
    if (!bStopped && Size > 0 && Text[Size - 1] != u'\n' && !bAfterTab)
        Store();
    OutCells = std::move(Cells);
    return true;
}
