// The designers' form of a menu-data table, "<table>.mxl".
//
// A line ends at a line feed (a carriage return is kept in the cell), a tab
// ends a cell, and each tab advances the column. A "#" starts a comment: the
// cell it stands in and the rest of the line are dropped (a line whose first
// cell holds one yields no row). A cell "#end" (any case) ends the data. A
// line with a tab-ended cell "#PREFIX" (any case) gives each later non-empty
// tab-ended cell of that line as the prefix of the column it stands in (the
// first such for a column wins), wherever the line is. Every other line is a
// row, the empty line included. NULs are skipped.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

// One cell the text sets: its place and its text, prefix included.
struct FMenuDataMxlCell
{
    int32 Row = 0;
    int32 Column = 0;
    FString Text;

    bool operator==(const FMenuDataMxlCell&) const = default;
};

// The cells of an ".mxl" text in the order they are set (an empty cell is
// set too: it grows the table). A line ended by a tab sets no cell at its
// line feed, and the empty lines straight after it set none either (their
// rows still count). A last line without a line feed is read as if it had
// one. False, with OutError "line N, cell M: ..." and no cells,
// when the text holds U+FFFD (it was not UTF-8).
bool MenuData_ReadMxl(std::u16string_view Text, TArray<FMenuDataMxlCell>& OutCells, FString& OutError);
