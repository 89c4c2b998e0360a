// Table text for the pawn tests: columns named by number (the rest "none"),
// rows giving the cells of those columns in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct FTableColumn
{
    int Column;
    const char* Kind; // int, byte, u16, text, cond
};

inline std::string MakeTableText(const char* Name, int ColumnCount, const std::vector<FTableColumn>& Columns,
                                 const std::vector<std::string>& Rows)
{
    std::string Out = std::string("Table ") + Name + "\n";
    for (int C = 1; C <= ColumnCount; ++C)
    {
        const char* Kind = "none";
        for (const FTableColumn& Col : Columns)
            if (Col.Column == C)
                Kind = Col.Kind;
        Out += std::string("Column ") + Kind + (std::string(Kind) == "none" ? "" : " C" + std::to_string(C)) +
               "\n";
    }
    for (const std::string& Row : Rows)
        Out += "Row " + Row + "\n";
    return Out + "End\n";
}

// The model and property tables of the pawn tests:
//   ACTOR_MODEL: 1 id, 2 label, 3 mesh package, 4 property label, 16 change slot, 17-20 parameters.
//   ACTOR_PROPERTY: 1 id, 2 label, 4 radius, 5 height, 6 a parameter, 23 set-up name, 37 battle unit.
inline std::string ModelTables(const std::vector<std::string>& Models,
                               const std::vector<std::string>& Properties)
{
    return MakeTableText("ACTOR_MODEL", 20,
                         {{1, "int"},
                          {2, "text"},
                          {3, "text"},
                          {4, "text"},
                          {16, "byte"},
                          {17, "int"},
                          {18, "int"},
                          {19, "int"},
                          {20, "int"}},
                         Models) +
           MakeTableText(
               "ACTOR_PROPERTY", 37,
               {{1, "int"}, {2, "text"}, {4, "u16"}, {5, "u16"}, {6, "u16"}, {23, "text"}, {37, "int"}},
               Properties);
}
