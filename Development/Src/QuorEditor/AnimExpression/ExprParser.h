// The expression language of ".expr" files: the tokenizer and the
// recursive-descent parser (with backtracking between the alternatives of a
// primary) that turn one expression text into a syntax tree.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The node types of the syntax tree.
enum class EExprNodeType : int32
{
    None = 256, // a new node
    Sin = 258,
    Cos = 259,
    Tan = 260,
    ASin = 261,
    ACos = 262,
    ATan = 263,
    Log = 264,
    Exp = 265,
    Abs = 266,
    Sqrt = 267,
    Pow = 268,
    Min = 269,
    Max = 270,
    Av = 271,
    Cond = 272,
    AtFrame = 273,
    CtrDist = 274,
    FMod = 275,
    Add = 278,
    Sub = 279,
    Mul = 280,
    Div = 281,
    Mod = 282,
    Equal = 283,
    Greater = 285,
    GreaterEqual = 286,
    Less = 287,
    LessEqual = 288,
    And = 289,
    Or = 290,
    FrameCurrent = 293, // "Fc"
    FrameStart = 294,   // "Fs"
    FrameEnd = 295,     // "Fe"
    Pi = 298,
    E = 299,
    Number = 300,
    TranslationX = 303, // 303-305 translation, 306-308 rotation, 309-311 scale
    TranslationY = 304,
    TranslationZ = 305,
    RotationX = 306,
    RotationY = 307,
    RotationZ = 308,
    ScaleX = 309,
    ScaleY = 310,
    ScaleZ = 311,
    Visibility = 312, // "nvisib"
    ListCell = 314,   // Left: the item, Right: the next cell
    RawName = 315,    // an argument of ctr_dist
};

// Whether Type is a channel reference of translation, rotation or scale.
inline bool IsChannelReference(EExprNodeType Type)
{
    return Type >= EExprNodeType::TranslationX && Type <= EExprNodeType::ScaleZ;
}

// One node of the syntax tree; it owns its children. A function's Left is
// its argument list, a chain of list cells in the order written.
struct FExprTreeNode
{
    EExprNodeType Type = EExprNodeType::None;
    float Value = 0.0f; // of a number (and of "PI" and "E")
    std::string Text;   // object name of a reference, or a raw name
    bool IsGlobal = false;
    std::unique_ptr<FExprTreeNode> Left;
    std::unique_ptr<FExprTreeNode> Right;
};

// The 32-bit floats nearest to e and pi.
inline constexpr float ExprConstantE = 2.7182817f;
inline constexpr float ExprConstantPi = 3.1415927f;

// The C runtime's strtod and strtof in the "C" locale, whatever locale the
// editor runs in (a decimal comma would otherwise cut "1.5" to 1).
double ExprStrtod(const char* Text, char** End);
float ExprStrtof(const char* Text, char** End);

class FExprParser
{
public:
    // Longest expression, in tokens, and deepest nesting of parentheses and
    // calls that parse: a longer or deeper text is refused rather than
    // recursing without bound.
    static constexpr size_t MaxTokens = 4096;
    static constexpr int32 MaxNesting = 128;

    // Cuts Text into tokens and puts the cursor on the first.
    void Tokenize(std::string_view Text);
    // The tree of the whole token list; none when the text is not an
    // expression or tokens are left over (or the text is too long or deep).
    std::unique_ptr<FExprTreeNode> ParseExpression();

    const std::vector<std::string>& GetTokens() const { return Tokens; }

private:
    using FNodePtr = std::unique_ptr<FExprTreeNode>;

    bool ParseLogical(FNodePtr& Out);
    bool ParseComparison(FNodePtr& Out);
    bool ParseAdditive(FNodePtr& Out);
    bool ParseTerm(FNodePtr& Out);
    bool ParseFactor(FNodePtr& Out);
    bool ParsePrimary(FNodePtr& Out);
    bool ParseCall(FNodePtr& Out);
    // Count arguments separated by ","; a negative Count reads arguments
    // until one fails to parse, commas optional (av).
    bool ParseArgs(int32 Count, FNodePtr& Out);
    bool ParseCondArgs(FNodePtr& Out);
    bool ParseDistArgs(FNodePtr& Out);
    bool ParseNumber(FNodePtr& Out);
    bool ParseReference(FNodePtr& Out);

    // The current token, or an empty view at the end.
    std::string_view Peek() const;
    bool AtEnd() const { return Cursor >= Tokens.size(); }
    // Takes the current token when it is exactly Token.
    bool Accept(std::string_view Token);

    // Backtracking: the cursor is saved before an alternative, restored when
    // it fails and the saved place dropped when it succeeds.
    void Save() { Saved.push_back(Cursor); }
    void Restore()
    {
        Cursor = Saved.back();
        Saved.pop_back();
    }
    void Drop() { Saved.pop_back(); }

    std::vector<std::string> Tokens;
    size_t Cursor = 0;
    std::vector<size_t> Saved;
    int32 Nesting = 0;
};
