// The expression language: tokens, numbers, channel references, the 18
// functions, precedence and the backtracking between call, number and
// reference, trees compared in their printed form (ExprTreePrint.h).
#include "Development/Src/QuorEditor/AnimExpression/ExprParser.h"

#include "Tests/Development/Src/QuorEditor/AnimExpression/ExprTreePrint.h"
#include "Tests/Support/TestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using T = EExprNodeType;

// "%g" keeps six significant digits and drops trailing zeros, so 1500 prints as "1500" and
// 2147483647 as "2.14748e+09". Expected trees have to be written with that rounding in mind.
std::string Number(float Value)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof(Buffer), "%g", double(Value));
    return Buffer;
}

// A null answer means "not an operator". PrintExprTree relies on it to move on to the function
// names, then to the channels.
const char* OperatorName(T Type)
{
    switch (Type)
    {
        case T::Add:
            return "+";
        case T::Sub:
            return "-";
        case T::Mul:
            return "*";
        case T::Div:
            return "/";
        case T::Mod:
            return "%";
        case T::Equal:
            return "==";
        case T::Greater:
            return ">";
        case T::GreaterEqual:
            return ">=";
        case T::Less:
            return "<";
        case T::LessEqual:
            return "<=";
        case T::And:
            return "&&";
        case T::Or:
            return "||";
        default:
            return nullptr;
    }
}

const char* FunctionName(T Type)
{
    static const char* const Names[] = {"sin", "cos", "tan",  "asin",     "acos",     "atan",
                                        "log", "exp", "abs",  "sqrt",     "pow",      "MIN",
                                        "MAX", "av",  "cond", "at_frame", "ctr_dist", "fmod"};
    // The index is the distance from T::Sin, so Names must follow the order of the 18 enumerators
    // that start there. A type declared before Sin gives a negative index and a type past the last
    // function gives 18 or more; both answer null.
    const int32 Index = int32(Type) - int32(T::Sin);
    return Index >= 0 && Index < 18 ? Names[Index] : nullptr;
}

const char* ChannelName(T Type)
{
    static const char* const Names[] = {"tx", "ty", "tz", "rx", "ry", "rz", "sx", "sy", "sz", "vis"};
    // Works as in FunctionName, with ten channels counted from T::TranslationX: the third
    // enumerator has index 2 and prints "tz". Reordering the enumerators without this table would
    // print wrong channels.
    const int32 Index = int32(Type) - int32(T::TranslationX);
    return Index >= 0 && Index < 10 ? Names[Index] : nullptr;
}
} // namespace

// Prints a node by trying the families in turn: operator, function, channel, then the single
// types. Operators and functions recurse into their children, so one string comparison checks the
// shape of the whole tree as well as its leaves.
std::string PrintExprTree(const FExprTreeNode* Node)
{
    // A missing operand becomes visible text instead of a null access, so an incomplete tree fails
    // its comparison with a readable difference.
    if (!Node)
        return "<none>";
    if (const char* Op = OperatorName(Node->Type))
        return std::string("(") + Op + " " + PrintExprTree(Node->Left.get()) + " " +
               PrintExprTree(Node->Right.get()) + ")";
    if (const char* Function = FunctionName(Node->Type))
    {
        std::string Out = std::string("(") + Function;
        // Arguments form a chain: the function's Left is the first cell, a cell's Left holds the
        // argument and its Right leads to the next cell. "av(1, 2, 6)" walks three cells and
        // prints "(av 1 2 6)"; "av()" has no cell and prints "(av)".
        for (const FExprTreeNode* Cell = Node->Left.get(); Cell; Cell = Cell->Right.get())
            Out += " " + (Cell->Type == T::ListCell ? PrintExprTree(Cell->Left.get()) : "<not a cell>");
        return Out + ")";
    }
    // Text is the object name and may be empty: a bare "posx" prints ":tx".
    if (const char* Channel = ChannelName(Node->Type))
        return Node->Text + ":" + Channel + (Node->IsGlobal ? "@g" : "");
    switch (Node->Type)
    {
        case T::Number:
            return Number(Node->Value);
        case T::Pi:
            // The value is printed beside the name because a sign can be folded into the constant:
            // "- - PI" holds PI=-3.14159 under a multiplication by -1.
            return "PI=" + Number(Node->Value);
        case T::E:
            return "E=" + Number(Node->Value);
        case T::FrameCurrent:
            return "Fc";
        case T::FrameStart:
            return "Fs";
        case T::FrameEnd:
            return "Fe";
        case T::RawName:
            return "'" + Node->Text + "'";
        default:
            return "<type " + std::to_string(int32(Node->Type)) + ">";
    }
}

namespace
{
// Tokenizes and parses with a new parser on each call, so no state passes from one case to the
// next. A null root is reported as "error", the word the case tables use for a refusal.
std::string Parse(const std::string& Text)
{
    FExprParser Parser;
    Parser.Tokenize(Text);
    std::unique_ptr<FExprTreeNode> Root = Parser.ParseExpression();
    return Root ? PrintExprTree(Root.get()) : "error";
}

struct FTokenCase
{
    const char* Text;
    std::vector<std::string> Tokens;
};

TEST(ExprTokenizeTest, CutsWordsDelimitersAndPairs)
{
    // Pairs are cut greedily from the left: "<<==" gives "<", then "<=", then "=". There is no
    // "!=" pair, so "!" sticks to the word before it, as in "a!". The last case splits its literal
    // before "b" because "b" is a hex digit and would otherwise be read as part of the \x85
    // escape.
    const FTokenCase Cases[] = {
        {"1.5", {"1", ".", "5"}},
        {"bone.kine.local.posx", {"bone", ".", "kine", ".", "local", ".", "posx"}},
        {"5e", {"5e"}},
        {"a!=b", {"a!", "=", "b"}},
        {"a<=b>=c==d", {"a", "<=", "b", ">=", "c", "==", "d"}},
        {"a&&b||c&d|e", {"a", "&&", "b", "||", "c", "&", "d", "|", "e"}},
        {"<<==", {"<", "<=", "="}},
        {" \t(x_1 ,\r\ny)\v\f", {"(", "x_1", ",", "y", ")"}},
        {"%*+-/", {"%", "*", "+", "-", "/"}},
        {"", {}},
        // Bytes above 127 are word characters, never white space or
        // delimiters: a name in the system code page stays whole.
        {"\x8a\xe7.rotx", {"\x8a\xe7", ".", "rotx"}},
        {"a\xa0\x85"
         "b",
         {"a\xa0\x85"
          "b"}},
    };
    for (const FTokenCase& C : Cases)
    {
        FExprParser Parser;
        Parser.Tokenize(C.Text);
        EXPECT_EQ(Parser.GetTokens(), C.Tokens) << C.Text;
    }
}

struct FParseCase
{
    const char* Text;
    const char* Tree; // "error" when it does not parse
};

void ExpectParses(const std::vector<FParseCase>& Cases)
{
    for (const FParseCase& C : Cases)
        EXPECT_EQ(Parse(C.Text), C.Tree) << "'" << C.Text << "'";
}

TEST(ExprParseTest, Numbers)
{
    // An exponent needs its own "e" token: "1.5 e + 3" is 1.5 times 1000, while "1.5e+3" yields
    // the token "5e" and fails. The sign after "e" is required. A leading minus becomes a
    // multiplication by -1, a second sign goes into the number itself, and a third is refused.
    // Whole numbers too large for 32 bits stop at 2147483647.
    ExpectParses({
        {"7", "7"},
        {"1.5", "1.5"},
        {".5", "0.5"},
        {"3.", "3"},
        {"1.5 e + 3", "1500"},
        {"2 E - 1", "0.2"},
        {"1.5e+3", "error"},
        {"2E+3", "error"},
        {"1.5 e 3", "error"},
        {"1 e +", "error"},
        {"-2", "(* -1 2)"},
        {"--2", "(* -1 -2)"},
        {"+-2", "-2"},
        {"---2", "error"},
        {"PI", "PI=3.14159"},
        {"E", "E=2.71828"},
        {"- - PI", "(* -1 PI=-3.14159)"},
        {"99999999999", "2.14748e+09"},
        {"1.x", "error"},
        {". 5", "0.5"},
        {".", "error"},
    });
}

TEST(ExprParseTest, ChannelReferences)
{
    // The last word selects the channel and the tokens before it make up the object name. One
    // trailing "global" or "local" is trimmed first, then one "kine", so "x.kine.global.kine.posx"
    // loses only its last "kine". "a + 1" fails because the name never reaches a channel word,
    // whereas in "a.posz + b.sclx" the channel ends the reference and "+" is an operator.
    ExpectParses({
        {"bone.kine.global.rotx", "bone:rx@g"},
        {"bone.kine.local.rotx", "bone:rx"},
        {"bone.kine.rotx", "bone:rx"},
        {"bone.rotx", "bone:rx"},
        {"posx", ":tx"},
        {"arm.L.etrny", "arm.L:ty"},
        {"a.posz + b.sclx - c.scly * d.sclz", "(- (+ a:tz b:sx) (* c:sy d:sz))"},
        {"a.scalx a.scaly", "error"},
        {"x.scaly", "x:sy"},
        {"x.scalz", "x:sz"},
        {"x.roty", "x:ry"},
        {"x.rotz", "x:rz"},
        {"x.etrnx", "x:tx"},
        {"x.etrnz", "x:tz"},
        {"x.posy", "x:ty"},
        {"bone.nvisib", "bone:vis"},
        {"-a.posx", "(* -1 a:tx)"},
        {"- -a.posx", "(* -1 (* -1 a:tx))"},
        // Operators are collected like any token in primary position.
        {"a+b.posx", "a+b:tx"},
        {"a + 1", "error"},
        {"a.b=c", "error"},
        // Only a part ending with "." is trimmed, and only as far as the rules say.
        {"x.global.posx", "x:tx@g"},
        {"x.kine.global.kine.posx", "x.kine.global:tx"},
        {".kine.posx", ".kine:tx"},
        {".global.posx", ".global:tx"},
        {"bone.kine.posx", "bone:tx"},
        {"kine.posx", "kine:tx"},
        {"bonePOSX", "error"},
        {"Fc", "Fc"},
        {"Fs + Fe", "(+ Fs Fe)"},
        {"-Fc", "(* -1 Fc)"},
        {"Fc.posx", "error"},
    });
}

TEST(ExprParseTest, TheEighteenFunctions)
{
    // Commas between arguments may be left out and a trailing one is accepted, but a leading one
    // is not. Only "av" takes a free number of arguments. "ctr_dist" takes raw names, insists on
    // its comma, and joins tokens without their blanks: "hand . L" becomes 'hand.L'.
    ExpectParses({
        {"sin(1)", "(sin 1)"},
        {"cos(1)", "(cos 1)"},
        {"tan(1)", "(tan 1)"},
        {"asin(1)", "(asin 1)"},
        {"acos(1)", "(acos 1)"},
        {"atan(1)", "(atan 1)"},
        {"log(1)", "(log 1)"},
        {"exp(1)", "(exp 1)"},
        {"abs(1)", "(abs 1)"},
        {"sqrt(1)", "(sqrt 1)"},
        {"pow(2, 3)", "(pow 2 3)"},
        {"MIN(a.posx, 1)", "(MIN a:tx 1)"},
        {"MAX(1, 2)", "(MAX 1 2)"},
        {"av(1, 2, 6)", "(av 1 2 6)"},
        {"cond(a.posx, 1, 2)", "(cond a:tx 1 2)"},
        {"at_frame(10, a.posx)", "(at_frame 10 a:tx)"},
        {"ctr_dist( hand . L , foot.L )", "(ctr_dist 'hand.L' 'foot.L')"},
        {"fmod(7, 2)", "(fmod 7 2)"},
        // Argument counts.
        {"av()", "(av)"},
        {"av(1 2 3)", "(av 1 2 3)"},
        {"av(1, 2,)", "(av 1 2)"},
        {"av(,1)", "error"},
        {"MIN(1)", "error"},
        {"MIN(1, 2, 3)", "error"},
        {"cond(1, 2)", "error"},
        {"sin(1, 2)", "error"},
        {"sin()", "error"},
        {"ctr_dist(, b)", "error"},
        {"ctr_dist(a, )", "error"},
        {"ctr_dist(a b)", "error"},
        {"sin(1", "error"},
        // A function word not followed by "(" is not a call.
        {"sin", "error"},
        {"sin.posx", "sin:tx"},
        {"Sin(1)", "error"},
        {"sin(sin(sin(1)))", "(sin (sin (sin 1)))"},
    });
}

TEST(ExprParseTest, PrecedenceAndAssociativity)
{
    // "&&" and "||" share one level and group from the left, so "a || b && c" is (a || b) && c,
    // unlike C++. Comparisons do not chain without parentheses. Input left over after a complete
    // expression, as in "1)" or "1 2", is an error.
    ExpectParses({
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"1 - 2 - 3", "(- (- 1 2) 3)"},
        {"8 / 4 / 2 % 3", "(% (/ (/ 8 4) 2) 3)"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        {"-(1 + 2)", "(* -1 (+ 1 2))"},
        {"a.posx == b.posx", "(== a:tx b:tx)"},
        {"a.posx != b.posx", "error"},
        {"1 + 2 > 3 - 4", "(> (+ 1 2) (- 3 4))"},
        {"1 >= 2", "(>= 1 2)"},
        {"1 <= 2", "(<= 1 2)"},
        {"a.posx < b.posx < c.posx", "error"},
        {"(a.posx < b.posx) < c.posx", "(< (< a:tx b:tx) c:tx)"},
        {"a.posx && b.posx || c.posx", "(|| (&& a:tx b:tx) c:tx)"},
        {"a.posx || b.posx && c.posx", "(&& (|| a:tx b:tx) c:tx)"},
        {"1 < 2 && 3 == 4", "(&& (< 1 2) (== 3 4))"},
        {"", "error"},
        {"1 +", "error"},
        {"(1", "error"},
        {"1)", "error"},
        {"()", "error"},
        {"1 2", "error"},
        {"1 & 2", "error"},
    });
}

TEST(ExprParseTest, TooLongOrTooDeepIsRefusedNotRecursedInto)
{
    // One level above the limit is refused although the parentheses balance, and one level below
    // it still parses. The depth exactly at MaxNesting is not pinned down here.
    std::string Deep(FExprParser::MaxNesting + 1, '(');
    Deep += "1" + std::string(FExprParser::MaxNesting + 1, ')');
    EXPECT_EQ(Parse(Deep), "error");
    std::string Nested(FExprParser::MaxNesting - 1, '(');
    Nested += "1" + std::string(FExprParser::MaxNesting - 1, ')');
    EXPECT_EQ(Parse(Nested), "1");

    std::string Long = "1";
    // Each round adds two tokens to the first "1". With an even limit of 10, five rounds give 11
    // tokens, one too many.
    for (size_t I = 0; I < FExprParser::MaxTokens / 2; ++I)
        Long += "+1";
    EXPECT_EQ(Parse(Long), "error") << "more tokens than the limit";
    // The answer is "error" for the missing closings anyway; what matters is that the call returns
    // instead of exhausting the stack.
    EXPECT_EQ(Parse(std::string(100000, '(')), "error");
}
} // namespace
