/*
 * Cuts an expression into tokens and builds its syntax tree by recursive descent. The parse
 * methods go from loose to tight binding: logic, comparison, sum, product, sign, primary; a
 * primary returns to the logic level for parentheses and call arguments. Each returns false on
 * failure and sets Out only on success, but may leave the cursor moved, so whoever tries something
 * that may fail wraps it in Save and then Drop or Restore. Tokenize must run before
 * ParseExpression, and the tokens stay unchanged while parsing, with Cursor, Saved and Nesting as
 * the shared state.
 */
#include "Development/Src/QuorEditor/AnimExpression/ExprParser.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace
{
using FNodePtr = std::unique_ptr<FExprTreeNode>;

// The C runtime's white space; bytes above 127 are word characters.
bool _IsSpace(uint8 Ch)
{
    return Ch == ' ' || (Ch >= '\t' && Ch <= '\r');
}

// "." is a delimiter, so "1.5" and "a.rotx" are three tokens each; ParseNumber and ParseReference
// join the parts again.
bool _IsDelimiter(uint8 Ch)
{
    switch (Ch)
    {
        case '%':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case '-':
        case '.':
        case '/':
        case '<':
        case '=':
        case '>':
        case '|':
            return true;
        default:
            return false;
    }
}

// "<=", "==", ">=", "&&" and "||" are one token each.
bool _IsPair(uint8 First, uint8 Second)
{
    return (Second == '=' && (First == '<' || First == '=' || First == '>')) ||
           (First == Second && (First == '&' || First == '|'));
}

// The empty test matters: all_of is true for an empty range, and Peek gives an empty view at the
// end of the tokens.
bool _IsDigits(std::string_view Word)
{
    return !Word.empty() &&
           std::all_of(Word.begin(), Word.end(), [](char C) { return C >= '0' && C <= '9'; });
}

struct FNamedType
{
    std::string_view Name;
    EExprNodeType Type;
};

// The functions, sorted by byte value; Arguments -1: any number (av), -2:
// two raw names (ctr_dist).
struct FExprFunction
{
    std::string_view Name;
    int32 Arguments;
    EExprNodeType Type;
};
constexpr std::array<FExprFunction, 18> Functions = {{
    {"MAX", 2, EExprNodeType::Max},
    {"MIN", 2, EExprNodeType::Min},
    {"abs", 1, EExprNodeType::Abs},
    {"acos", 1, EExprNodeType::ACos},
    {"asin", 1, EExprNodeType::ASin},
    {"at_frame", 2, EExprNodeType::AtFrame},
    {"atan", 1, EExprNodeType::ATan},
    {"av", -1, EExprNodeType::Av},
    {"cond", 3, EExprNodeType::Cond},
    {"cos", 1, EExprNodeType::Cos},
    {"ctr_dist", -2, EExprNodeType::CtrDist},
    {"exp", 1, EExprNodeType::Exp},
    {"fmod", 2, EExprNodeType::FMod},
    {"log", 1, EExprNodeType::Log},
    {"pow", 2, EExprNodeType::Pow},
    {"sin", 1, EExprNodeType::Sin},
    {"sqrt", 1, EExprNodeType::Sqrt},
    {"tan", 1, EExprNodeType::Tan},
}};

// The channel keywords of a reference, sorted by byte value.
constexpr std::array<FNamedType, 16> ChannelKeywords = {{
    {"etrnx", EExprNodeType::TranslationX},
    {"etrny", EExprNodeType::TranslationY},
    {"etrnz", EExprNodeType::TranslationZ},
    {"nvisib", EExprNodeType::Visibility},
    {"posx", EExprNodeType::TranslationX},
    {"posy", EExprNodeType::TranslationY},
    {"posz", EExprNodeType::TranslationZ},
    {"rotx", EExprNodeType::RotationX},
    {"roty", EExprNodeType::RotationY},
    {"rotz", EExprNodeType::RotationZ},
    {"scalx", EExprNodeType::ScaleX},
    {"scaly", EExprNodeType::ScaleY},
    {"scalz", EExprNodeType::ScaleZ},
    {"sclx", EExprNodeType::ScaleX},
    {"scly", EExprNodeType::ScaleY},
    {"sclz", EExprNodeType::ScaleZ},
}};

// Binary search of a table sorted by Name; nullptr when Word is not in it.
template <class TEntry, size_t N>
const TEntry* _Find(const std::array<TEntry, N>& Table, std::string_view Word)
{
    // Finds the first entry not less than Word, which may be a different name, hence the equality
    // test below. An entry out of byte order could be missed; capitals sort before small letters,
    // so "MAX" stands before "abs".
    const auto It = std::lower_bound(Table.begin(), Table.end(), Word,
                                     [](const TEntry& Entry, std::string_view W) { return Entry.Name < W; });
    return It != Table.end() && It->Name == Word ? &*It : nullptr;
}

constexpr std::array<FNamedType, 3> FrameConstants = {{
    {"Fc", EExprNodeType::FrameCurrent},
    {"Fe", EExprNodeType::FrameEnd},
    {"Fs", EExprNodeType::FrameStart},
}};

// Searched by _Find, so kept in byte order, where a prefix comes first: "<" before "<=".
constexpr std::array<FNamedType, 5> ComparisonOperators = {{
    {"<", EExprNodeType::Less},
    {"<=", EExprNodeType::LessEqual},
    {"==", EExprNodeType::Equal},
    {">", EExprNodeType::Greater},
    {">=", EExprNodeType::GreaterEqual},
}};

FNodePtr _Leaf(EExprNodeType Type, float Value = 0.0f)
{
    auto Node = std::make_unique<FExprTreeNode>();
    Node->Type = Type;
    Node->Value = Value;
    return Node;
}

FNodePtr _Binary(EExprNodeType Type, FNodePtr Left, FNodePtr Right)
{
    auto Node = _Leaf(Type);
    Node->Left = std::move(Left);
    Node->Right = std::move(Right);
    return Node;
}

// A sign written before a primary: (-1.0) * primary.
FNodePtr _Negated(FNodePtr Node)
{
    // The tree has no node type for negation, so "-a.rotx" becomes a product with -1.
    return _Binary(EExprNodeType::Mul, _Leaf(EExprNodeType::Number, -1.0f), std::move(Node));
}

// Appends a list cell holding Item after *Tail.
void _AppendCell(FNodePtr*& Tail, FNodePtr Item)
{
    *Tail = _Leaf(EExprNodeType::ListCell);
    (*Tail)->Left = std::move(Item);
    // Tail now points at the empty Right of the new cell, so items keep the order written and the
    // chain is never walked to append.
    Tail = &(*Tail)->Right;
}

// atoi of a run of digits, held at the 32-bit limit as the runtime's atoi is.
float _DigitsValue(const std::string& Digits)
{
    // strtoll holds at its own limit for very long runs, so the clamp works for any length.
    // "3000000000" becomes 2147483647, which as a float is 2147483648.
    const long long Wide = std::strtoll(Digits.c_str(), nullptr, 10);
    return float(int32(std::min<long long>(Wide, INT_MAX)));
}

// What an object part keeps: ".global." (marking the reference global),
// ".local." or the last "." comes off an object part ending with ".", and
// after that a trailing ".kine".
void _TrimObject(std::string& Object, bool& IsGlobal)
{
    // "ball.kine.global." loses ".global.", becomes global and then loses ".kine", leaving "ball".
    // The object is empty when the reference is a channel word alone.
    if (Object.empty() || Object.back() != '.')
        return;
    const auto EndsWith = [&](std::string_view Tail) { return std::string_view(Object).ends_with(Tail); };
    // The strict size tests keep a suffix from being cut down to an empty name: ".global." alone
    // only loses its last dot and is not marked global.
    if (Object.size() > 8 && EndsWith(".global."))
    {
        Object.resize(Object.size() - 8);
        IsGlobal = true;
    }
    else if (Object.size() > 7 && EndsWith(".local."))
        Object.resize(Object.size() - 7);
    else
        Object.pop_back();
    if (Object.size() > 5 && EndsWith(".kine"))
        Object.resize(Object.size() - 5);
}

locale_t _CLocale()
{
    // Created on the first call and kept for the life of the process, so number parsing does not
    // build a locale each time.
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return Locale;
}
} // namespace

double ExprStrtod(const char* Text, char** End)
{
    return strtod_l(Text, End, _CLocale());
}

float ExprStrtof(const char* Text, char** End)
{
    return strtof_l(Text, End, _CLocale());
}

// ---- Tokens ----

void FExprParser::Tokenize(std::string_view Text)
{
    Tokens.clear();
    Saved.clear();
    Cursor = 0;
    Nesting = 0;
    size_t At = 0;
    while (At < Text.size())
    {
        const uint8 Ch = uint8(Text[At]);
        if (_IsSpace(Ch))
        {
            ++At;
            continue;
        }
        if (_IsDelimiter(Ch))
        {
            // A pair counts only when its two characters touch: ">=" is one token, "> =" two.
            // "a.rotx>=1.5" gives seven tokens: a . rotx >= 1 . 5
            const size_t Length = At + 1 < Text.size() && _IsPair(Ch, uint8(Text[At + 1])) ? 2 : 1;
            Tokens.emplace_back(Text.substr(At, Length));
            At += Length;
            continue;
        }
        // A word runs to the next blank or delimiter. Ch is neither, so at least one byte is taken
        // and the outer loop always advances.
        const size_t Start = At;
        while (At < Text.size() && !_IsSpace(uint8(Text[At])) && !_IsDelimiter(uint8(Text[At])))
            ++At;
        Tokens.emplace_back(Text.substr(Start, At - Start));
    }
}

std::string_view FExprParser::Peek() const
{
    // No token is empty, so an empty view can only mean the end.
    return AtEnd() ? std::string_view() : std::string_view(Tokens[Cursor]);
}

bool FExprParser::Accept(std::string_view Token)
{
    if (AtEnd() || Tokens[Cursor] != Token)
        return false;
    ++Cursor;
    return true;
}

// ---- Grammar ----

std::unique_ptr<FExprTreeNode> FExprParser::ParseExpression()
{
    Cursor = 0;
    Saved.clear();
    Nesting = 0;
    // Besides the length this bounds the depth of the tree: a chain such as "a+a+a" nests to the
    // left by one node per operator, which the nesting limit does not count.
    if (Tokens.size() > MaxTokens)
        return nullptr;
    FNodePtr Root;
    // Tokens left over fail the text: "1 2" has no tree although "1" alone parses.
    if (!ParseLogical(Root) || !AtEnd())
        return nullptr;
    return Root;
}

bool FExprParser::ParseLogical(FNodePtr& Out)
{
    FNodePtr Left;
    if (!ParseComparison(Left))
        return false;
    // "&&" and "||" bind equally and group from the left, unlike in C: "1 || 0 && 0" is (1 || 0)
    // && 0, which gives 0 where C gives 1.
    for (;;)
    {
        EExprNodeType Type;
        if (Accept("&&"))
            Type = EExprNodeType::And;
        else if (Accept("||"))
            Type = EExprNodeType::Or;
        else
            break;
        FNodePtr Right;
        if (!ParseComparison(Right))
            return false;
        Left = _Binary(Type, std::move(Left), std::move(Right));
    }
    Out = std::move(Left);
    return true;
}

bool FExprParser::ParseComparison(FNodePtr& Out)
{
    FNodePtr Left;
    if (!ParseAdditive(Left))
        return false;
    // At most one comparison per level. "1<2<3" leaves "<3" over and fails, while "(1<2)<3"
    // parses.
    if (const FNamedType* Op = _Find(ComparisonOperators, Peek()))
    {
        ++Cursor;
        FNodePtr Right;
        if (!ParseAdditive(Right))
            return false;
        Left = _Binary(Op->Type, std::move(Left), std::move(Right));
    }
    Out = std::move(Left);
    return true;
}

bool FExprParser::ParseAdditive(FNodePtr& Out)
{
    FNodePtr Left;
    if (!ParseTerm(Left))
        return false;
    // Looping rather than recursing groups from the left: "10-4-3" is (10-4)-3, so 3 and not 9.
    for (;;)
    {
        EExprNodeType Type;
        if (Accept("+"))
            Type = EExprNodeType::Add;
        else if (Accept("-"))
            Type = EExprNodeType::Sub;
        else
            break;
        FNodePtr Right;
        if (!ParseTerm(Right))
            return false;
        Left = _Binary(Type, std::move(Left), std::move(Right));
    }
    Out = std::move(Left);
    return true;
}

bool FExprParser::ParseTerm(FNodePtr& Out)
{
    FNodePtr Left;
    if (!ParseFactor(Left))
        return false;
    // Also from the left, the three operators being equal in rank: "8/4*2" is 4, not 1.
    for (;;)
    {
        EExprNodeType Type;
        if (Accept("*"))
            Type = EExprNodeType::Mul;
        else if (Accept("/"))
            Type = EExprNodeType::Div;
        else if (Accept("%"))
            Type = EExprNodeType::Mod;
        else
            break;
        FNodePtr Right;
        if (!ParseFactor(Right))
            return false;
        Left = _Binary(Type, std::move(Left), std::move(Right));
    }
    Out = std::move(Left);
    return true;
}

bool FExprParser::ParseFactor(FNodePtr& Out)
{
    // The sign binds tighter than any operator: "-2*3" is (-1*2)*3.
    if (Accept("-"))
    {
        FNodePtr Primary;
        if (!ParsePrimary(Primary))
            return false;
        Out = _Negated(std::move(Primary));
        return true;
    }
    Accept("+");
    return ParsePrimary(Out);
}

bool FExprParser::ParsePrimary(FNodePtr& Out)
{
    // Every primary counts, the innermost number too, so 127 pairs of parentheses around a number
    // parse and 128 do not.
    if (AtEnd() || Nesting >= MaxNesting)
        return false;
    // The destructor takes the level back on every return path; a missed one would use up the
    // limit for the rest of the expression.
    struct FNest
    {
        int32& Depth;
        explicit FNest(int32& D) : Depth(D) { ++Depth; }
        ~FNest() { --Depth; }
    } Nest(Nesting);

    // An opening parenthesis decides the case: when its inside fails, no other alternative is
    // tried.
    if (Accept("("))
    {
        FNodePtr Inner;
        if (!ParseLogical(Inner) || !Accept(")"))
            return false;
        Out = std::move(Inner);
        return true;
    }
    // The order matters, since a reference takes in all tokens up to the next channel word. Tried
    // first, it would read "1+a.rotx" as the object "1+a" and "abs(a.rotx)" as the object "abs(a".
    for (bool (FExprParser::*Alternative)(FNodePtr&) :
         {&FExprParser::ParseCall, &FExprParser::ParseNumber, &FExprParser::ParseReference})
    {
        Save();
        FNodePtr Tree;
        if ((this->*Alternative)(Tree))
        {
            Drop();
            Out = std::move(Tree);
            return true;
        }
        Restore();
    }
    return false;
}

bool FExprParser::ParseCall(FNodePtr& Out)
{
    // A function name counts only with "(" as the next token, so an object may carry such a name:
    // "sin.rotx" goes on to ParseReference.
    const FExprFunction* Function = _Find(Functions, Peek());
    if (!Function || Cursor + 1 >= Tokens.size() || Tokens[Cursor + 1] != "(")
        return false;
    Cursor += 2;
    FNodePtr Args;
    const bool bArgs = Function->Type == EExprNodeType::CtrDist ? ParseDistArgs(Args)
                       : Function->Type == EExprNodeType::Cond  ? ParseCondArgs(Args)
                                                                : ParseArgs(Function->Arguments, Args);
    if (!bArgs || !Accept(")"))
        return false;
    Out = _Leaf(Function->Type);
    Out->Left = std::move(Args);
    return true;
}

bool FExprParser::ParseArgs(int32 Count, FNodePtr& Out)
{
    FNodePtr Head;
    FNodePtr* Tail = &Head;
    // The list ends at the first item that fails to parse, usually at ")". "av()" succeeds with no
    // cells, and "av(1 2)" has two items, but "av(1 -2)" has one, because the minus is read as a
    // subtraction.
    if (Count < 0)
    {
        for (;;)
        {
            Save();
            FNodePtr Item;
            if (!ParseLogical(Item))
            {
                Restore();
                break;
            }
            Drop();
            _AppendCell(Tail, std::move(Item));
            Accept(",");
        }
    }
    else
    {
        // Surplus arguments are not seen here; they leave a "," where ParseCall expects ")", and
        // the call fails.
        for (int32 I = 0; I < Count; ++I)
        {
            FNodePtr Item;
            if ((I > 0 && !Accept(",")) || !ParseLogical(Item))
                return false;
            _AppendCell(Tail, std::move(Item));
        }
    }
    Out = std::move(Head);
    return true;
}

bool FExprParser::ParseCondArgs(FNodePtr& Out)
{
    return ParseArgs(3, Out);
}

bool FExprParser::ParseDistArgs(FNodePtr& Out)
{
    std::string First, Second;
    // The names are the raw tokens joined, so blanks vanish: "ctr_dist(ball . a, box)" gives
    // "ball.a" and "box". They do not pass through _TrimObject.
    while (!AtEnd() && Peek() != ",")
        First += Tokens[Cursor++];
    if (!Accept(","))
        return false;
    while (!AtEnd() && Peek() != ")")
        Second += Tokens[Cursor++];
    if (First.empty() || Second.empty())
        return false;
    FNodePtr Head;
    FNodePtr* Tail = &Head;
    for (std::string* Name : {&First, &Second})
    {
        auto Raw = _Leaf(EExprNodeType::RawName);
        Raw->Text = std::move(*Name);
        _AppendCell(Tail, std::move(Raw));
    }
    Out = std::move(Head);
    return true;
}

bool FExprParser::ParseNumber(FNodePtr& Out)
{
    bool bNegative = false;
    // ParseFactor has already taken one sign, so this is a second one: "--2" becomes -1 * -2,
    // which is 2.
    if (Accept("-"))
        bNegative = true;
    else
        Accept("+");
    if (AtEnd())
        return false;
    const float Sign = bNegative ? -1.0f : 1.0f;
    if (Accept("E"))
    {
        Out = _Leaf(EExprNodeType::E, Sign * ExprConstantE);
        return true;
    }
    if (Accept("PI"))
    {
        Out = _Leaf(EExprNodeType::Pi, Sign * ExprConstantPi);
        return true;
    }

    std::string Text;
    bool bReal = false;
    // Accepts "1", "1." and "1.5" here and ".5" in the branch below; the digits must be tokens of
    // their own.
    if (_IsDigits(Peek()))
    {
        Text = Tokens[Cursor++];
        if (Accept("."))
        {
            bReal = true;
            Text += '.';
            if (_IsDigits(Peek()))
                Text += Tokens[Cursor++];
        }
    }
    else if (Accept("."))
    {
        if (!_IsDigits(Peek()))
            return false;
        Text = "." + Tokens[Cursor++];
        bReal = true;
    }
    else
        return false;

    // The letter has to be a separate token and the sign is required: "1.E+3" gives 1000 and "1.5
    // E+3" gives 1500.
    if (Peek() == "E" || Peek() == "e")
    {
        ++Cursor;
        const std::string_view ExponentSign = Peek();
        if (ExponentSign != "+" && ExponentSign != "-")
            return false;
        ++Cursor;
        if (!_IsDigits(Peek()))
            return false;
        ((Text += 'e') += ExponentSign) += Tokens[Cursor++];
        bReal = true;
    }
    // Only a number without point or exponent is held at the 32-bit limit: "3000000000" is cut to
    // it, "3000000000." is not.
    const float Value = bReal ? float(ExprStrtod(Text.c_str(), nullptr)) : _DigitsValue(Text);
    Out = _Leaf(EExprNodeType::Number, Sign * Value);
    return true;
}

bool FExprParser::ParseReference(FNodePtr& Out)
{
    bool bNegative = false;
    if (Accept("-"))
        bNegative = true;
    else
        Accept("+");
    if (AtEnd())
        return false;

    FNodePtr Node;
    // Tested before the object loop, which would otherwise take the frame word into a name:
    // "Fc*a.rotx" would become the object "Fc*a".
    if (const FNamedType* Frame = _Find(FrameConstants, Peek()))
    {
        ++Cursor;
        Node = _Leaf(Frame->Type);
    }
    else
    {
        std::string Object;
        const FNamedType* Channel = nullptr;
        // Tokens of any kind join the object, so names may hold delimiters: "ball-1.rotx" gives
        // "ball-1." and, once trimmed, "ball-1". Without a channel word the loop runs to the end
        // and fails, and ParsePrimary puts the cursor back.
        while (!Channel)
        {
            if (AtEnd())
                return false;
            const std::string& Token = Tokens[Cursor++];
            if (!(Channel = _Find(ChannelKeywords, Token)))
                Object += Token;
        }
        Node = _Leaf(Channel->Type);
        _TrimObject(Object, Node->IsGlobal);
        Node->Text = std::move(Object);
    }
    Out = bNegative ? _Negated(std::move(Node)) : std::move(Node);
    return true;
}
