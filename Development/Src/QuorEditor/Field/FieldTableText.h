// The text form of the field's binary data tables and its compiler into
// table images (the bytes of a `UQuorBinaryResource`).
//
//   # a comment runs to the end of the line
//   Table DATA_MAP
//   Column text MAP_NAME        # column 1; the name is a note only
//   Column none                 # column 2, absent (size 0)
//   Column byte FLAG            # column 3
//   Column cond VALID           # column 4
//   Row "TSW_0000" 1 { bool(3, 5) == 1 && int(2, 7) >= 3 }
//   End
//
// Column kinds: int (signed 32-bit), real (float), byte (0-255), u16
// (0-65535), text (a string of the strings section), inline:N (a string of
// at most N - 1 characters held in the row), cond (a condition program) and
// none. A row gives one cell per column that is not none, in order; "-"
// stands for no text or no program (-1). Texts are 7-bit ASCII in double
// quotes (\" and \\ escape). Conditions are expressions in braces: numbers,
// int(kind, index), bool(kind, index), the comparisons == != > >= < <=, &&
// and || (in rising order of binding: ||, &&, comparisons), and parentheses.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>
#include <vector>

struct FFieldTableSource
{
    FString Name;
    std::vector<uint8> Image;
};

// Compiles one condition expression into nodes appended to Nodes (the root
// first); false with OutError, Nodes unchanged.
bool FieldTable_CompileCondition(std::string_view Expression, std::vector<uint8>& Nodes, FString& OutError);

// Reads every table of Text into images; false with OutError naming the
// line and its fault (Out then holds nothing).
bool FieldTable_ReadText(std::string_view Text, std::vector<FFieldTableSource>& Out, FString& OutError);
