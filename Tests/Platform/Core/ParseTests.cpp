/*
 * Runs tables of command-line text through the parsing functions: ParseParam looks for a switch,
 * Parse reads the value after a name, ParseToken takes the next word and ParseCommand matches a
 * leading command word. The last two move the caller's stream pointer, so their tests also check
 * where it stops.
 */
#include "Platform/Core/Parse.h"

#include <gtest/gtest.h>

namespace
{
TEST(ParseParamTest, SwitchWords)
{
    // A switch has to match as a whole word, in either case. A leading "-" is optional but "/" is
    // not accepted, and "-benchmark=1" is a value, not a switch. An empty name matches nothing.
    const struct
    {
        const TCHAR* Stream;
        const TCHAR* Param;
        bool Expected;
    } Cases[] = {
        {u"BEN_0000_MP0 -openautomate 5", u"openautomate", true},
        {u"BEN_0000_MP0 -OPENAUTOMATE", u"OpenAutomate", true},
        {u"BENCHMARK movietest", u"movietest", true},
        {u"BENCHMARK", u"benchmark", true},
        {u"-benchmarks", u"benchmark", false},
        {u"-nobenchmark", u"benchmark", false},
        {u"-benchmark=1", u"benchmark", false},
        {u"/benchmark", u"benchmark", false},
        {u"\"-windowed\"", u"windowed", true},
        {u"", u"x", false},
        {u"-x", u"", false},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ParseParam(C.Stream, C.Param), C.Expected)
            << FString(C.Stream).ToUtf8() << " / " << FString(C.Param).ToUtf8();
    EXPECT_FALSE(ParseParam(nullptr, u"x"));
}

TEST(ParseValueTest, KeyValueForms)
{
    // An unquoted value ends at a blank or a comma, so "a,b" gives "a". A quoted one runs to the
    // closing quote, or to the end of the text if there is none.
    const struct
    {
        const TCHAR* Stream;
        const TCHAR* Match;
        bool Found;
        const TCHAR* Value;
    } Cases[] = {
        {u"map ResX=1280 ResY=720", u"ResX=", true, u"1280"},
        {u"map -resx=1280", u"RESX=", true, u"1280"},
        {u"map resx=1280", u"ResX", true, u"1280"}, // '=' implied
        {u"map resx 1280", u"ResX", false, u"old"},
        {u"map MaxResX=1", u"ResX=", false, u"old"}, // not at a word start
        {u"Name=\"a b\" next", u"Name=", true, u"a b"},
        {u"Name=\"unclosed", u"Name=", true, u"unclosed"},
        {u"List=a,b", u"List=", true, u"a"},
        {u"Empty= x", u"Empty=", true, u""},
        {u"Title=同意する", u"title=", true, u"同意する"},
    };
    for (const auto& C : Cases)
    {
        // Starts as "old" to show that a failed search leaves the output untouched, while "Empty=
        // x" is found and clears it.
        FString Value(u"old");
        EXPECT_EQ(Parse(C.Stream, C.Match, Value), C.Found) << FString(C.Stream).ToUtf8();
        EXPECT_EQ(Value.Str(), std::u16string(C.Value)) << FString(C.Stream).ToUtf8();
    }
}

TEST(ParseValueTest, NumbersMustBeNumbers)
{
    // Reading stops at the first character that does not fit: "-7x" gives -7, and "2.5" read as an
    // integer gives 2. 99999999999 is too large for int32 and is held at INT32_MAX.
    const struct
    {
        const TCHAR* Stream;
        bool Found;
        int32 Int;
        float Float;
    } Cases[] = {
        {u"N=42", true, 42, 42.0f},
        {u"N=-7x", true, -7, -7.0f},
        {u"N=2.5", true, 2, 2.5f},
        {u"N=abc", false, 99, 99.0f},
        {u"N=", false, 99, 99.0f},
        {u"M=1", false, 99, 99.0f},
        {u"N=99999999999", true, INT32_MAX, 1e11f},
    };
    for (const auto& C : Cases)
    {
        int32 I = 99;
        float F = 99.0f;
        EXPECT_EQ(Parse(C.Stream, u"N=", I), C.Found) << FString(C.Stream).ToUtf8();
        EXPECT_EQ(I, C.Int) << FString(C.Stream).ToUtf8();
        EXPECT_EQ(Parse(C.Stream, u"N=", F), C.Found) << FString(C.Stream).ToUtf8();
        EXPECT_FLOAT_EQ(F, C.Float) << FString(C.Stream).ToUtf8();
    }
    float F = 1.0f;
    EXPECT_FALSE(Parse(u"N=.", u"N=", F));
    EXPECT_TRUE(Parse(u"N=.5", u"N=", F));
    EXPECT_FLOAT_EQ(F, 0.5f);
    // The C library's strtof would accept "nan"; Parse must not.
    EXPECT_FALSE(Parse(u"N=nan", u"N=", F));
}

TEST(ParseTokenTest, WordsAndQuotes)
{
    // Quotes inside a word join it to what they enclose, so a"b c"d becomes "ab cd". The final
    // pair of quotes is an empty token, which still counts as one.
    const TCHAR* Stream = u"  BEN_0000_MP0\t-log \"C:\\My Files\\x\" a\"b c\"d \"\" ";
    std::vector<std::u16string> Tokens;
    FString Token;
    while (ParseToken(Stream, Token))
        Tokens.push_back(Token.Str());
    EXPECT_EQ(Tokens,
              (std::vector<std::u16string>{u"BEN_0000_MP0", u"-log", u"C:\\My Files\\x", u"ab cd", u""}));
    EXPECT_EQ(*Stream, u'\0');
    const TCHAR* Empty = u"   ";
    EXPECT_FALSE(ParseToken(Empty, Token));
}

TEST(ParseCommandTest, MatchesTheWholeWordWithoutCaseAndSkipsTheBlanks)
{
    // A letter or digit after the word spoils the match, an underscore does not. Blanks after a
    // matched word are skipped, those at the end of the line are kept.
    const struct
    {
        const TCHAR* Line;
        const TCHAR* Word;
        bool bMatch;
        const char* Rest; // where the stream is afterwards
    } Cases[] = {
        {u"CHGMODE DEFAULT", u"CHGMODE", true, "DEFAULT"},
        {u" \t chgmode \t DEFAULT ", u"CHGMODE", true, "DEFAULT "},
        {u"CHGMODE", u"CHGMODE", true, ""},
        {u"TOGGLEUI_QUORMENU", u"TOGGLEUI", true, "_QUORMENU"},
        {u"CHGMODEX", u"CHGMODE", false, "CHGMODEX"},
        {u"CHGMODE2", u"CHGMODE", false, "CHGMODE2"},
        {u"CHGMOD", u"CHGMODE", false, "CHGMOD"},
        {u"\nCHGMODE", u"CHGMODE", false, "\nCHGMODE"}, // only blanks and tabs are skipped
        {u"", u"CHGMODE", false, ""},
    };
    for (const auto& C : Cases)
    {
        const TCHAR* Stream = C.Line;
        EXPECT_EQ(ParseCommand(Stream, C.Word), C.bMatch) << FString(C.Line).ToUtf8();
        EXPECT_EQ(FString(Stream).ToUtf8(), C.Rest) << FString(C.Line).ToUtf8();
    }
}
} // namespace
