// Folding and compilation: folded trees (degrees, logic, "%", av, cond),
// the records each construct compiles to, the compile errors, and folded
// constants against the game's evaluation of the same records unfolded.
#include "Development/Src/QuorEditor/AnimExpression/ExprCompiler.h"

#include "Tests/Development/Src/QuorEditor/AnimExpression/ExprTreePrint.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/Object/Object.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace
{
// The folded tree of Text, or "error: <why>".
std::string Fold(const std::string& Text)
{
    // A null root from ParseExpression means the text did not parse. Its result has to be tested
    // first, because FoldConstants takes the tree by reference.
    FExprParser Parser;
    Parser.Tokenize(Text);
    std::unique_ptr<FExprTreeNode> Root = Parser.ParseExpression();
    if (!Root)
        return "error: parse";
    FString Why;
    // Folding changes the tree in place, so the Root printed below is already the folded one. Why
    // is read only when folding fails.
    if (!FoldConstants(*Root, &Why))
        return "error: " + Why.ToUtf8();
    return PrintExprTree(Root.get());
}

// Records as "c<value>" for constants, "<op>:<name>" for channel reads and
// "<op>(<first>,<second>)" otherwise, joined by " | ".
std::string PrintRecords(const TArray<FAnimExprNode>& Nodes, const TArray<FString>& Names, size_t From = 0)
{
    // From skips records at the front, but the operand indexes printed stay positions in the whole
    // array. With From 2, a product of records 2 and 3 still prints as "21(2,3)".
    std::string Out;
    for (size_t I = From; I < Nodes.size(); ++I)
    {
        const FAnimExprNode& N = Nodes[I];
        char Buffer[64];
        // Both %g here and the expected strings keep six significant digits, so PI reads
        // "c3.14159". For a channel read Left is an index into Names; an index outside Names falls
        // through to the plain form instead of reading past the array.
        if (N.Op == EXPR_Constant)
            std::snprintf(Buffer, sizeof(Buffer), "c%g", double(N.Constant));
        else if (N.Op >= EXPR_TranslationX && N.Op <= EXPR_LastOp && N.Left >= 0 &&
                 size_t(N.Left) < Names.size())
            std::snprintf(Buffer, sizeof(Buffer), "%d:%s", N.Op, Names[size_t(N.Left)].ToUtf8().c_str());
        else
            std::snprintf(Buffer, sizeof(Buffer), "%d(%d,%d)", N.Op, N.Left, N.Right);
        if (!Out.empty())
            Out += " | ";
        Out += Buffer;
        // Records other than constants must leave Constant at 0. A stray value adds "!value" to
        // the text, which makes the comparison with the expected records fail.
        if (N.Op != EXPR_Constant && N.Constant != 0.0f)
            Out += "!value";
    }
    return Out;
}

struct FFoldCase
{
    const char* Text;
    // Either the printed tree or the whole "error: ..." text that Fold returns, so one table form
    // serves both successes and failures.
    const char* Folded;
};

void ExpectFolds(const std::vector<FFoldCase>& Cases)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong cases, each
    // with its source text.
    for (const FFoldCase& C : Cases)
        EXPECT_EQ(Fold(C.Text), C.Folded) << "'" << C.Text << "'";
}

TEST(ExprFoldTest, FunctionsTakeAndGiveDegrees)
{
    // Channel reads print in a short form: a.rotx as "a:rx", a.posx as "a:tx". A call with a
    // channel among its arguments stays a call, yet its constant arguments still fold: at_frame(5
    // * 2, a.posx) keeps the node and turns 5 * 2 into 10.
    ExpectFolds({
        {"sin(90)", "1"},
        {"cos(60)", "0.5"},
        {"tan(45)", "1"},
        {"asin(1)", "90"},
        {"acos(0.5)", "60"},
        {"atan(1)", "45"},
        {"log(E)", "1"},
        {"exp(0)", "1"},
        {"abs(-3)", "3"},
        {"sqrt(16)", "4"},
        {"pow(2, 10)", "1024"},
        {"fmod(7.5, 2)", "1.5"},
        {"fmod(-7.5, 2)", "-1.5"},
        {"MIN(2, 1)", "1"},
        {"MAX(2, 1)", "2"},
        {"av(1, 2, 6)", "3"},
        {"av(1 2)", "1.5"},
        {"PI", "3.14159"},
        {"-E", "-2.71828"},
        {"sin(a.rotx)", "(sin a:rx)"},
        {"sin(45 + 45)", "1"},
        {"MIN(a.posx, 1)", "(MIN a:tx 1)"},
        {"av(1, a.posx)", "(av 1 a:tx)"},
        {"at_frame(5 * 2, a.posx)", "(at_frame 10 a:tx)"},
    });
    // Within float rounding: the factors are floats near pi/180 and 180/pi.
    FExprParser Parser;
    Parser.Tokenize("asin(1)");
    std::unique_ptr<FExprTreeNode> Root = Parser.ParseExpression();
    // The && keeps FoldConstants away from a null Root, and ASSERT stops the test before the lines
    // below read through it.
    ASSERT_TRUE(Root && FoldConstants(*Root));
    // Compares the float itself, since the six digits of the printed form would hide an error in
    // the last places.
    EXPECT_NEAR(Root->Value, 90.0f, 1e-4f);
    EXPECT_EQ(Root->Type, EExprNodeType::Number);
}

TEST(ExprFoldTest, ArithmeticComparisonsAndRemainders)
{
    // "%" works on integers: both sides are truncated toward zero and the result takes the sign of
    // the left side, so 7.9 % 3 is 7 % 3 = 1, -7 % 3 is -1 and 7 % -3 is 1. The case -2147483648 %
    // -1 needs care because that division overflows 32 bits in C++; its result is 0. Division by 0
    // gives inf and is no error, and a negated channel becomes a product with -1.
    ExpectFolds({
        {"2 * 3 + a.posx", "(+ 6 a:tx)"},
        {"1 - 2 - 3", "-4"},
        {"7 / 2", "3.5"},
        {"1 / 0", "inf"},
        {"-a.posx", "(* -1 a:tx)"},
        {"--2", "2"},
        {"7 % 3", "1"},
        {"-7 % 3", "-1"},
        {"7.9 % 3", "1"},
        {"7 % -3", "1"},
        {"-2147483648 % -1", "0"},
        {"a.posx % 3", "(% a:tx 3)"},
        {"1 == 1", "1"},
        {"2 > 1", "1"},
        {"1 >= 2", "0"},
        {"1 < 2", "1"},
        {"2 <= 1", "0"},
        {"(0 / 0) == (0 / 0)", "0"},
        {"Fs + 1", "(+ Fs 1)"},
        {"Fc * 2", "(* Fc 2)"},
    });
}

TEST(ExprFoldTest, LogicAndChoiceKeepTheUndecidedSide)
{
    // A deciding constant replaces the whole expression, and a neutral one drops out. The
    // remaining side then stands as it is: "a.posx && 1" gives the channel's own value, not 0 or
    // 1, while "a.posx || 2" gives 1. cond takes its first branch for anything but 0, NaN
    // included, so cond(sqrt(-1), 1, 2) is 1.
    ExpectFolds({
        {"0 && a.posx", "0"},
        {"a.posx && 0", "0"},
        {"a.posx && 1", "a:tx"},
        {"1 && a.posx", "a:tx"},
        {"1 || a.posx", "1"},
        {"a.posx || 2", "1"},
        {"0 || a.posx", "a:tx"},
        {"a.posx || 0", "a:tx"},
        {"a.posx && b.posx", "(&& a:tx b:tx)"},
        {"1 < 2 && 3 > 4", "0"},
        // NaN is not 0.
        {"(0 / 0) && a.posx", "a:tx"},
        {"cond(1, a.rotx, b.rotx)", "a:rx"},
        {"cond(0, a.rotx, b.rotx)", "b:rx"},
        {"cond(2 > 1, a.rotx * 2, 0)", "(* a:rx 2)"},
        {"cond(sqrt(-1), 1, 2)", "1"},
        {"cond(a.posx, 1, 2)", "(cond a:tx 1 2)"},
        {"cond(a.posx, 1 + 1, 2)", "(cond a:tx 2 2)"},
    });
}

TEST(ExprFoldTest, RemaindersWithoutValueAndAvOfNothingAreErrors)
{
    // A divisor is judged after truncation, so 0.5 and -0.9 count as 0, and it is refused even
    // when the left side is a channel. "3 e + 10" is read as the number 3e10, too large for 32
    // bits. cond(0, av(), 1) fails although that branch would not be chosen: an error in a dropped
    // branch still counts.
    ExpectFolds({
        {"7 % 0", "error: \"%\" by a divisor that truncates to 0"},
        {"7 % 0.5", "error: \"%\" by a divisor that truncates to 0"},
        {"7 % -0.9", "error: \"%\" by a divisor that truncates to 0"},
        {"a.posx % 0", "error: \"%\" by a divisor that truncates to 0"},
        {"a.posx + 1 % (2 - 2)", "error: \"%\" by a divisor that truncates to 0"},
        {"3 e + 10 % 7", "error: an operand of \"%\" has no 32-bit integer"},
        {"(0 / 0) % 7", "error: an operand of \"%\" has no 32-bit integer"},
        {"av()", "error: av() of nothing has no value"},
        {"a.posx + av()", "error: av() of nothing has no value"},
        {"cond(0, av(), 1)", "error: av() of nothing has no value"},
        {"sin(av())", "error: av() of nothing has no value"},
    });
}

struct FCompileCase
{
    const char* Text;
    const char* Records; // "error" when it does not compile
};

TEST(ExprCompileTest, RecordsOfEachConstruct)
{
    // Lists are chained from the back. In cond(a.posx, 1, 2) records 0 to 2 are the arguments;
    // cell 3 holds record 2 and ends with -1, cell 4 holds 1 and points to 3, cell 5 holds 0 and
    // points to 4, and op 15 takes cell 5. For ctr_dist both operands are name indexes. Fs
    // compiles to a constant 0 but does not fold, so "Fs + 1" keeps three records.
    const FCompileCase Cases[] = {
        {"2 * 3 + a.posx", "c6 | 33:a | 19(0,1)"},
        {"sin(90)", "c1"},
        {"PI", "c3.14159"},
        {"cond(1, a.rotx, b.rotx)", "36:a"},
        {"cond(a.posx, 1, 2)", "33:a | c1 | c2 | 42(2,-1) | 42(1,3) | 42(0,4) | 15(5,-1)"},
        {"av(a.posx, b.posy)", "33:a | 34:b | 42(1,-1) | 42(0,2) | 14(3,-1)"},
        {"0 && a.posx", "c0"},
        {"a.posx && 1", "33:a"},
        {"1 || a.posx", "c1"},
        {"at_frame(10, a.posx)", "c10 | 33:a | 16(0,1)"},
        {"at_frame(a.posx, b.sclz)", "33:a | 41:b | 16(0,1)"},
        {"ctr_dist(hand.L, foot.L)", "17(0,1)"},
        {"Fs + 1", "c0 | c1 | 19(0,1)"},
        {"Fe", "c0"},
        {"Fc", "31(-1,-1)"},
        {"bone.kine.global.posx", "33:bone"},
        {"bone.kine.local.posx", "33:bone"},
        {"x.posy - x.posz", "34:x | 35:x | 20(0,1)"},
        {"x.rotx / x.roty", "36:x | 37:x | 22(0,1)"},
        {"x.rotz % x.sclx", "38:x | 39:x | 23(0,1)"},
        {"x.scly * x.sclz", "40:x | 41:x | 21(0,1)"},
        {"x.posx == 1", "33:x | c1 | 24(0,1)"},
        {"x.posx > 1", "33:x | c1 | 25(0,1)"},
        {"x.posx >= 1", "33:x | c1 | 26(0,1)"},
        {"x.posx < 1", "33:x | c1 | 27(0,1)"},
        {"x.posx <= 1", "33:x | c1 | 28(0,1)"},
        {"x.posx && x.posy", "33:x | 34:x | 29(0,1)"},
        {"x.posx || x.posy", "33:x | 34:x | 30(0,1)"},
        {"pow(x.posx, 2)", "33:x | c2 | 10(0,1)"},
        {"MIN(x.posx, 2)", "33:x | c2 | 12(0,1)"},
        {"MAX(x.posx, 2)", "33:x | c2 | 13(0,1)"},
        {"fmod(x.posx, 2)", "33:x | c2 | 18(0,1)"},
        {"sin(x.posx)", "33:x | 1(0,-1)"},
        {"cos(x.posx)", "33:x | 2(0,-1)"},
        {"tan(x.posx)", "33:x | 3(0,-1)"},
        {"asin(x.posx)", "33:x | 4(0,-1)"},
        {"acos(x.posx)", "33:x | 5(0,-1)"},
        {"atan(x.posx)", "33:x | 6(0,-1)"},
        {"log(E * E)", "c2"},
        {"exp(x.posx)", "33:x | 8(0,-1)"},
        {"abs(x.posx)", "33:x | 9(0,-1)"},
        {"sqrt(x.posx)", "33:x | 11(0,-1)"},
        // What parses but does not compile.
        {"a.nvisib", "error"},
        {"a.nvisib + 1", "error"},
        {"at_frame(10, 5)", "error"},
        {"at_frame(10, -a.posx)", "error"},
        {"at_frame(10, Fc)", "error"},
        {"7 % 0", "error"},
        {"av()", "error"},
        // Op 7 plays as an arc tangent: a log without a value here is refused.
        {"log(x.posx)", "error"},
        {"1 + log(abs(x.posx))", "error"},
        {"", "error"},
        {"1 +", "error"},
    };
    for (const FCompileCase& C : Cases)
    {
        // New arrays for each case make record and name indexes start at 0, as the expected
        // strings assume.
        TArray<FAnimExprNode> Nodes;
        TArray<FString> Names;
        FString Why;
        const int32 Root = CompileExpression(Nodes, Names, C.Text, &Why);
        // The conversion to std::string compares the characters; comparing two const char pointers
        // would compare addresses.
        if (std::string(C.Records) == "error")
        {
            EXPECT_EQ(Root, -1) << C.Text;
            EXPECT_FALSE(Why.IsEmpty()) << C.Text << ": a failure names its cause";
            continue;
        }
        ASSERT_GE(Root, 0) << C.Text << ": " << Why.ToUtf8();
        EXPECT_EQ(Root, int32(Nodes.size()) - 1) << C.Text << ": the root is the last record";
        EXPECT_EQ(PrintRecords(Nodes, Names), C.Records) << C.Text;
        for (size_t I = 0; I < Nodes.size(); ++I)
        {
            const uint8 Op = Nodes[I].Op;
            // Name indexes and record indexes are unrelated numbers, so the order check would mean
            // nothing for these ops. List cells are numbered above the channel reads but point to
            // records, so they are still checked. An unused operand of -1 passes by itself.
            if (Op == EXPR_CtrDist || (Op >= EXPR_TranslationX && Op != EXPR_ListCell))
                continue; // operands are names
            for (int32 Operand : {Nodes[I].Left, Nodes[I].Right})
                EXPECT_LT(Operand, int32(I)) << C.Text << ": operands come before their user";
        }
    }
}

TEST(ExprCompileTest, NamesAreSharedFoundWithoutCaseAndReadFromTheCodePage)
{
    // Two records and one name already stand in the arrays, so appended records start at 2: reads
    // at 2 and 3, product at 4, Arm at 5 and the sum at 6. Both spellings of neck must find slot
    // 0, which leaves Arm as the only new name.
    TArray<FAnimExprNode> Nodes = {FAnimExprNode(), FAnimExprNode()};
    TArray<FString> Names = {FString(TEXT("Neck"))};
    ASSERT_EQ(CompileExpression(Nodes, Names, "NECK.posx * neck.posy + Arm.rotx"), 6);
    EXPECT_EQ(PrintRecords(Nodes, Names, 2), "33:Neck | 34:Neck | 21(2,3) | 36:Arm | 19(4,5)");
    ASSERT_EQ(Names.size(), 2u);
    EXPECT_TRUE(Names[1].Equals(TEXT("Arm"), ESearchCase::CaseSensitive));

    // The two bytes make one character, the name 顔. ctr_dist adds a single record, at index 7,
    // which refers to the existing Arm and the new name by their slots 1 and 2.
    ASSERT_EQ(CompileExpression(Nodes, Names, "ctr_dist(arm, \x8a\xe7)"), 7);
    ASSERT_EQ(Names.size(), 3u);
    EXPECT_EQ(Names[2].Str(), u"顔");
    EXPECT_EQ(Nodes[7].Left, 1);
    EXPECT_EQ(Nodes[7].Right, 2);
    EXPECT_EQ(FindOrAddObjectName(Names, "\x8a\xe7"), 2);

    // A failed compilation leaves what it had appended; names stay added.
    const size_t Before = Nodes.size();
    EXPECT_EQ(CompileExpression(Nodes, Names, "fresh.posx + b.nvisib"), -1);
    // The left side is compiled before the right side fails, so its one channel read stays behind.
    // A caller that wants all or nothing has to cut the array back itself.
    EXPECT_EQ(Nodes.size(), Before + 1);
    EXPECT_EQ(FindOrAddObjectName(Names, "FRESH"), 3);
}

// The game's evaluation of folded records against that of the same
// records compiled without folding: both give each operation one meaning.
TEST(ExprCompileTest, FoldingAgreesWithTheAssetsEvaluation)
{
    // The class is registered before StaticInitClasses runs, and the object is constructed only
    // after that.
    UAnimExpressionAsset::StaticClass();
    UObject::StaticInitClasses();
    UAnimExpressionAsset* Asset = ConstructObject<UAnimExpressionAsset>(GetTransientPackage());
    const char* const Texts[] = {
        "sin(30)",     "cos(60)",       "tan(45)",       "asin(0.5)",    "acos(0.5)", "atan(1)",
        "exp(1)",      "abs(-2)",       "sqrt(2)",       "pow(2, 0.5)",  "MIN(1, 2)", "MAX(1, 2)",
        "av(1, 2, 6)", "cond(0, 1, 2)", "cond(3, 1, 2)", "fmod(7.5, 2)", "1 + 2",     "3 - 5",
        "2 * 3",       "7 / 2",         "7 % 3",         "-7 % 3",       "7.9 % 3",   "1 == 1",
        "2 > 1",       "1 >= 2",        "1 < 2",         "2 <= 1",       "0 && 1",    "1 && 1",
        "0 || 0",      "1 || 0",        "PI * 2",        "Fs + Fe + 1",  "-(2 + 3)",  "sin(E * 10)",
    };
    for (const char* Text : Texts)
    {
        FExprParser Parser;
        Parser.Tokenize(Text);
        std::unique_ptr<FExprTreeNode> Root = Parser.ParseExpression();
        ASSERT_TRUE(Root) << Text;
        TArray<FAnimExprNode> Nodes;
        TArray<FString> Names;
        // CompileNode takes the parsed tree as it is, while CompileExpression folds first. That
        // difference gives the two record lists to compare.
        const int32 Unfolded = CompileNode(Nodes, Names, *Root);
        ASSERT_GE(Unfolded, 0) << Text;
        Asset->ExprNodes = Nodes;
        const float Evaluated = Asset->Evaluate(Unfolded);

        TArray<FAnimExprNode> Folded;
        const int32 FoldedRoot = CompileExpression(Folded, Names, Text);
        ASSERT_GE(FoldedRoot, 0) << Text;
        // Fs and Fe stay out of folding, so that one text keeps more than one record and is
        // compared by value only.
        if (!std::string_view(Text).starts_with("Fs"))
        {
            EXPECT_EQ(Folded.size(), 1u) << Text << ": folds to one constant";
        }
        Asset->ExprNodes = Folded;
        // The tolerance is 1e-5 up to a magnitude of 1 and grows with the value beyond that: for
        // asin(0.5), about 30, it is about 3e-4.
        EXPECT_NEAR(Asset->Evaluate(FoldedRoot), Evaluated, 1e-5f * std::max(1.0f, std::fabs(Evaluated)))
            << Text;
    }
    UObject::StaticExit();
}
} // namespace
