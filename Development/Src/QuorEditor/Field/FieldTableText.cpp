#include "Development/Src/QuorEditor/Field/FieldTableText.h"

#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"
#include "Platform/Core/ByteOrder.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{
enum class EKind : uint8
{
    None,
    Int,
    Real,
    Byte,
    U16,
    Text,
    Inline,
    Cond,
};

struct FColumnDef
{
    EKind Kind = EKind::None;
    uint16 Size = 0;
    uint16 Offset = 0;
};

bool _IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\r';
}

bool _ParseInt(std::string_view Word, int64& Out)
{
    bool bNegative = false;
    if (!Word.empty() && (Word[0] == '-' || Word[0] == '+'))
    {
        bNegative = Word[0] == '-';
        Word.remove_prefix(1);
    }
    int Base = 10;
    if (Word.size() > 2 && Word[0] == '0' && (Word[1] == 'x' || Word[1] == 'X'))
    {
        Base = 16;
        Word.remove_prefix(2);
    }
    uint64 V = 0;
    const auto [End, Ec] = std::from_chars(Word.data(), Word.data() + Word.size(), V, Base);
    if (Word.empty() || Ec != std::errc() || End != Word.data() + Word.size() || V > 0xFFFFFFFFull)
        return false;
    Out = bNegative ? -int64(V) : int64(V);
    return true;
}

// ---- Conditions ------------------------------------------------------------

struct FExpr
{
    uint8 Operation = 0;
    uint8 WorkKind = 0;
    int32 Value = 0;
    std::unique_ptr<FExpr> Left, Right;
};

class FExprParser
{
public:
    explicit FExprParser(std::string_view InText) : Text(InText) {}

    std::unique_ptr<FExpr> ParseAll(FString& OutError)
    {
        std::unique_ptr<FExpr> E = ParseOr();
        Skip();
        if (E && At < Text.size())
            Fail("unexpected \"" + std::string(Text.substr(At, 8)) + "\"");
        if (!Error.empty())
        {
            OutError = FString::FromUtf8(Error);
            return nullptr;
        }
        return E;
    }

private:
    void Fail(const std::string& Why)
    {
        if (Error.empty())
            Error = Why;
    }
    void Skip()
    {
        while (At < Text.size() && (_IsSpace(Text[At]) || Text[At] == '\n'))
            ++At;
    }
    bool Take(std::string_view Token)
    {
        Skip();
        if (Text.substr(At, Token.size()) != Token)
            return false;
        At += Token.size();
        return true;
    }
    static std::unique_ptr<FExpr> Node(uint8 Op, std::unique_ptr<FExpr> L, std::unique_ptr<FExpr> R)
    {
        auto E = std::make_unique<FExpr>();
        E->Operation = Op;
        E->Left = std::move(L);
        E->Right = std::move(R);
        return E;
    }
    std::unique_ptr<FExpr> ParseOr()
    {
        std::unique_ptr<FExpr> L = ParseAnd();
        while (L && Take("||"))
            L = Node(CO_Or, std::move(L), ParseAnd());
        return L;
    }
    std::unique_ptr<FExpr> ParseAnd()
    {
        std::unique_ptr<FExpr> L = ParseCompare();
        while (L && Take("&&"))
            L = Node(CO_And, std::move(L), ParseCompare());
        return L;
    }
    std::unique_ptr<FExpr> ParseCompare()
    {
        std::unique_ptr<FExpr> L = ParsePrimary();
        if (!L)
            return L;
        // Two-character operators first.
        static const std::pair<std::string_view, uint8> Ops[] = {
            {"==", CO_Equal},     {"!=", CO_NotEqual}, {">=", CO_GreaterEqual},
            {"<=", CO_LessEqual}, {">", CO_Greater},   {"<", CO_Less},
        };
        for (const auto& [Token, Op] : Ops)
            if (Take(Token))
                return Node(Op, std::move(L), ParsePrimary());
        return L;
    }
    bool ParseNumber(int64& Out)
    {
        Skip();
        size_t End = At;
        while (End < Text.size() && (std::isalnum(uint8(Text[End])) || (End == At && Text[End] == '-')))
            ++End;
        if (!_ParseInt(Text.substr(At, End - At), Out))
            return false;
        At = End;
        return true;
    }
    std::unique_ptr<FExpr> ParsePrimary()
    {
        if (!Error.empty())
            return nullptr;
        if (Take("("))
        {
            if (++Depth > CONDITION_MAX_DEPTH)
            {
                Fail("parentheses nest too deep");
                return nullptr;
            }
            std::unique_ptr<FExpr> E = ParseOr();
            --Depth;
            if (!Take(")"))
                Fail("a \")\" is missing");
            return Error.empty() ? std::move(E) : nullptr;
        }
        for (const bool bBool : {false, true})
            if (Take(bBool ? "bool" : "int"))
            {
                int64 Kind = 0, Index = 0;
                if (!Take("(") || !ParseNumber(Kind) || !Take(",") || !ParseNumber(Index) || !Take(")"))
                {
                    Fail(std::string(bBool ? "bool" : "int") + " takes (kind, index)");
                    return nullptr;
                }
                if (Kind < 0 || Kind > 255 || Index < 0 || Index > (bBool ? 255 : 0x7FFFFFFF))
                {
                    Fail("a work kind of 0-255 and an index of 0-255 (bool) are needed");
                    return nullptr;
                }
                auto E = std::make_unique<FExpr>();
                E->Operation = CO_Work;
                E->WorkKind = uint8(Kind);
                E->Value = int32(Index) | (bBool ? CONDITION_BOOL_WORK_BIT : 0);
                return E;
            }
        int64 V = 0;
        if (!ParseNumber(V) || V < INT32_MIN || V > INT32_MAX)
        {
            Fail(At < Text.size() ? "\"" + std::string(Text.substr(At, 8)) + "\" is not a value"
                                  : std::string("a value is missing"));
            return nullptr;
        }
        auto E = std::make_unique<FExpr>();
        E->Operation = CO_Constant;
        E->Value = int32(V);
        return E;
    }

    std::string_view Text;
    size_t At = 0;
    int32 Depth = 0;
    std::string Error;
};

// Appends E's nodes, itself first; the index of its node, or -1 past 256.
int32 _Emit(const FExpr& E, std::vector<uint8>& Nodes, size_t First)
{
    const size_t Index = (Nodes.size() - First) / CONDITION_NODE_SIZE;
    if (Index >= size_t(CONDITION_MAX_NODES))
        return -1;
    Nodes.resize(Nodes.size() + CONDITION_NODE_SIZE, 0);
    int32 L = 0, R = 0;
    if (E.Left && (L = _Emit(*E.Left, Nodes, First)) < 0)
        return -1;
    if (E.Right && (R = _Emit(*E.Right, Nodes, First)) < 0)
        return -1;
    uint8* P = Nodes.data() + First + Index * CONDITION_NODE_SIZE;
    P[0] = E.Operation;
    P[1] = uint8(L);
    P[2] = uint8(R);
    P[3] = E.WorkKind;
    appStoreLittle32(P + 4, uint32(E.Value));
    return int32(Index);
}

// ---- Tables ----------------------------------------------------------------

// The words of a row line: plain words, "texts" and {conditions}.
struct FWord
{
    enum EForm : uint8
    {
        Plain,
        Quoted,
        Braced
    } Form;
    std::string Text;
};

bool _SplitWords(std::string_view Line, std::vector<FWord>& Out, std::string& Error)
{
    size_t I = 0;
    while (I < Line.size())
    {
        if (_IsSpace(Line[I]))
        {
            ++I;
            continue;
        }
        if (Line[I] == '#')
            break;
        if (Line[I] == '"')
        {
            std::string Text;
            for (++I; I < Line.size() && Line[I] != '"'; ++I)
            {
                if (Line[I] == '\\' && I + 1 < Line.size())
                    ++I;
                Text += Line[I];
            }
            if (I >= Line.size())
            {
                Error = "a text has no closing quote";
                return false;
            }
            ++I;
            Out.push_back({FWord::Quoted, Text});
            continue;
        }
        if (Line[I] == '{')
        {
            const size_t Close = Line.find('}', I);
            if (Close == std::string_view::npos)
            {
                Error = "a condition has no closing brace";
                return false;
            }
            Out.push_back({FWord::Braced, std::string(Line.substr(I + 1, Close - I - 1))});
            I = Close + 1;
            continue;
        }
        const size_t Start = I;
        while (I < Line.size() && !_IsSpace(Line[I]) && Line[I] != '#')
            ++I;
        Out.push_back({FWord::Plain, std::string(Line.substr(Start, I - Start))});
    }
    return true;
}

class FTableBuilder
{
public:
    std::string Name;
    std::vector<FColumnDef> Columns;
    uint32 RowSize = 0;
    std::vector<uint8> Rows, Strings, Nodes;
    std::map<std::string, int32> StringOffsets;

    bool AddColumn(const std::vector<FWord>& Words, std::string& Error)
    {
        if (!Rows.empty())
            return Error = "columns come before the rows", false;
        if (Words.size() < 2 || Words[1].Form != FWord::Plain)
            return Error = "Column needs a kind", false;
        const std::string& K = Words[1].Text;
        FColumnDef C;
        static const std::pair<const char*, EKind> Kinds[] = {
            {"none", EKind::None}, {"int", EKind::Int},   {"real", EKind::Real}, {"byte", EKind::Byte},
            {"u16", EKind::U16},   {"text", EKind::Text}, {"cond", EKind::Cond},
        };
        bool bKnown = false;
        for (const auto& [Word, Kind] : Kinds)
            if (K == Word)
                C.Kind = Kind, bKnown = true;
        if (!bKnown && K.rfind("inline:", 0) == 0)
        {
            int64 N = 0;
            if (!_ParseInt(std::string_view(K).substr(7), N) || N < 1 || N > 4096)
                return Error = "inline:N needs a size of 1-4096", false;
            C.Kind = EKind::Inline;
            C.Size = uint16(N);
            bKnown = true;
        }
        if (!bKnown)
            return Error = "\"" + K + "\" is not a column kind", false;
        if (C.Kind == EKind::Byte)
            C.Size = 1;
        else if (C.Kind == EKind::U16)
            C.Size = 2;
        else if (C.Kind != EKind::None && C.Kind != EKind::Inline)
            C.Size = 4;
        if (C.Size != 0)
        {
            // Four-byte cells start on a multiple of 4, two-byte cells on an even byte.
            const uint32 Align = C.Size >= 4 && C.Kind != EKind::Inline ? 4 : (C.Size == 2 ? 2 : 1);
            RowSize = (RowSize + Align - 1) / Align * Align;
            C.Offset = uint16(RowSize);
            RowSize += C.Size;
            if (RowSize > 0xFFFF)
                return Error = "the row grows past 65535 bytes", false;
        }
        if (Columns.size() >= 0xFFFF)
            return Error = "too many columns", false;
        Columns.push_back(C);
        return true;
    }

    int32 AddString(const std::string& Text)
    {
        const auto Found = StringOffsets.find(Text);
        if (Found != StringOffsets.end())
            return Found->second;
        const int32 Offset = int32(Strings.size());
        Strings.insert(Strings.end(), Text.begin(), Text.end());
        Strings.push_back(0);
        StringOffsets.emplace(Text, Offset);
        return Offset;
    }

    bool AddRow(const std::vector<FWord>& Words, std::string& Error)
    {
        const uint32 Stored = (RowSize + 3) / 4 * 4;
        if (Stored == 0)
            return Error = "a table needs a column that is not none before its rows", false;
        size_t W = 1;
        std::vector<uint8> Row(Stored, 0);
        for (size_t K = 0; K < Columns.size(); ++K)
        {
            const FColumnDef& C = Columns[K];
            if (C.Kind == EKind::None)
                continue;
            if (W >= Words.size())
                return Error = "the row ends before column " + std::to_string(K + 1), false;
            if (!PutCell(C, Words[W++], Row.data() + C.Offset, Error))
                return Error = "column " + std::to_string(K + 1) + ": " + Error, false;
        }
        if (W != Words.size())
            return Error = "the row has more cells than columns", false;
        Rows.insert(Rows.end(), Row.begin(), Row.end());
        return true;
    }

    bool PutCell(const FColumnDef& C, const FWord& Word, uint8* Cell, std::string& Error)
    {
        const bool bNone = Word.Form == FWord::Plain && Word.Text == "-";
        if (C.Kind == EKind::Text || C.Kind == EKind::Inline)
        {
            if (bNone && C.Kind == EKind::Text)
                return appStoreLittle32(Cell, uint32(-1)), true;
            if (Word.Form != FWord::Quoted)
                return Error = "a text in quotes is needed", false;
            for (const char Ch : Word.Text)
                if (uint8(Ch) >= 0x80 || Ch == 0)
                    return Error = "texts are 7-bit ASCII", false;
            if (C.Kind == EKind::Inline)
            {
                if (Word.Text.size() >= C.Size)
                    return Error = "the text does not fit the inline cell", false;
                std::memcpy(Cell, Word.Text.data(), Word.Text.size());
                return true;
            }
            appStoreLittle32(Cell, uint32(AddString(Word.Text)));
            return true;
        }
        if (C.Kind == EKind::Cond)
        {
            if (bNone)
                return appStoreLittle32(Cell, uint32(-1)), true;
            if (Word.Form != FWord::Braced)
                return Error = "a condition in braces is needed", false;
            FString Why;
            const int32 Offset = int32(Nodes.size());
            if (!FieldTable_CompileCondition(Word.Text, Nodes, Why))
                return Error = Why.ToUtf8(), false;
            appStoreLittle32(Cell, uint32(Offset));
            return true;
        }
        if (Word.Form != FWord::Plain)
            return Error = "a number is needed", false;
        if (C.Kind == EKind::Real)
        {
            float F = 0.0f;
            const auto [End, Ec] = std::from_chars(Word.Text.data(), Word.Text.data() + Word.Text.size(), F);
            if (Ec != std::errc() || End != Word.Text.data() + Word.Text.size())
                return Error = "\"" + Word.Text + "\" is not a real number", false;
            uint32 Bits;
            std::memcpy(&Bits, &F, 4);
            appStoreLittle32(Cell, Bits);
            return true;
        }
        int64 V = 0;
        if (!_ParseInt(Word.Text, V))
            return Error = "\"" + Word.Text + "\" is not a number", false;
        const std::pair<int64, int64> Range = C.Kind == EKind::Byte ? std::pair<int64, int64>{0, 255}
                                              : C.Kind == EKind::U16
                                                  ? std::pair<int64, int64>{0, 65535}
                                                  : std::pair<int64, int64>{INT32_MIN, UINT32_MAX};
        if (V < Range.first || V > Range.second)
            return Error = "\"" + Word.Text + "\" is out of range", false;
        if (C.Kind == EKind::Byte)
            *Cell = uint8(V);
        else if (C.Kind == EKind::U16)
            appStoreLittle16(Cell, uint16(V));
        else
            appStoreLittle32(Cell, uint32(V));
        return true;
    }

    std::vector<uint8> Build() const
    {
        const uint32 Stored = (RowSize + 3) / 4 * 4;
        const uint32 RowsAt = 52 + uint32(Columns.size()) * 4;
        const uint32 StringsAt = RowsAt + uint32(Rows.size());
        const uint32 ConditionsAt = StringsAt + uint32(Strings.size());
        std::vector<uint8> Image(ConditionsAt + Nodes.size(), 0);
        const uint32 Directory[][2] = {
            {BTS_Columns, 48}, {BTS_Rows, RowsAt}, {BTS_Strings, StringsAt}, {BTS_Conditions, ConditionsAt}};
        for (size_t E = 0; E < 4; ++E)
        {
            appStoreLittle32(Image.data() + E * 8, Directory[E][0]);
            appStoreLittle32(Image.data() + E * 8 + 4, Directory[E][1]);
        }
        appStoreLittle16(Image.data() + 48, uint16(Columns.size()));
        appStoreLittle16(Image.data() + 50, uint16(Stored));
        for (size_t K = 0; K < Columns.size(); ++K)
        {
            appStoreLittle16(Image.data() + 52 + K * 4, Columns[K].Offset);
            appStoreLittle16(Image.data() + 54 + K * 4, Columns[K].Size);
        }
        std::copy(Rows.begin(), Rows.end(), Image.begin() + RowsAt);
        std::copy(Strings.begin(), Strings.end(), Image.begin() + StringsAt);
        std::copy(Nodes.begin(), Nodes.end(), Image.begin() + ConditionsAt);
        return Image;
    }
};
} // namespace

bool FieldTable_CompileCondition(std::string_view Expression, std::vector<uint8>& Nodes, FString& OutError)
{
    FExprParser Parser(Expression);
    const std::unique_ptr<FExpr> Root = Parser.ParseAll(OutError);
    if (!Root)
        return false;
    const size_t First = Nodes.size();
    if (_Emit(*Root, Nodes, First) < 0)
    {
        Nodes.resize(First);
        OutError = FString::Printf(TEXT("a condition holds more than %d nodes"), CONDITION_MAX_NODES);
        return false;
    }
    return true;
}

bool FieldTable_ReadText(std::string_view Text, std::vector<FFieldTableSource>& Out, FString& OutError)
{
    std::vector<FFieldTableSource> Tables;
    std::optional<FTableBuilder> Current;
    int32 LineNumber = 0;
    auto Fail = [&](const std::string& Why)
    {
        OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, *FString::FromUtf8(Why));
        return false;
    };
    size_t At = 0;
    while (At <= Text.size())
    {
        const size_t End = std::min(Text.find('\n', At), Text.size());
        const std::string_view Line = Text.substr(At, End - At);
        At = End + 1;
        ++LineNumber;
        std::vector<FWord> Words;
        std::string Error;
        if (!_SplitWords(Line, Words, Error))
            return Fail(Error);
        if (Words.empty())
            continue;
        const std::string& Head = Words[0].Text;
        if (Words[0].Form != FWord::Plain)
            return Fail("a line starts with Table, Column, Row or End");
        if (Head == "Table")
        {
            if (Current)
                return Fail("the table " + Current->Name + " has no End");
            if (Words.size() != 2 || Words[1].Form != FWord::Plain)
                return Fail("Table needs one name");
            for (const FFieldTableSource& T : Tables)
                if (T.Name.ToUtf8() == Words[1].Text)
                    return Fail("a second table " + Words[1].Text);
            Current.emplace();
            Current->Name = Words[1].Text;
        }
        else if (!Current)
            return Fail("\"" + Head + "\" outside a table");
        else if (Head == "Column")
        {
            if (!Current->AddColumn(Words, Error))
                return Fail(Error);
        }
        else if (Head == "Row")
        {
            if (!Current->AddRow(Words, Error))
                return Fail(Error);
        }
        else if (Head == "End")
        {
            if (Current->Columns.empty())
                return Fail("the table " + Current->Name + " has no columns");
            if (Current->RowSize == 0)
                return Fail("the table " + Current->Name + " needs a column that is not none");
            Tables.push_back({FString::FromUtf8(Current->Name), Current->Build()});
            Current.reset();
        }
        else
            return Fail("\"" + Head + "\" is not Table, Column, Row or End");
    }
    if (Current)
        return Fail("the table " + Current->Name + " has no End");
    Out = std::move(Tables);
    return true;
}
