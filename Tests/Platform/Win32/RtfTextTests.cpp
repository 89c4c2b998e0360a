/*
 * Runs short RTF snippets, one table row each, through appRtfToText and compares the result with a
 * UTF-16 literal. The table feeds a parameterised test whose cases take their names from the rows.
 * A separate test gives the same function the licence file of the source tree and looks for
 * phrases that must, or must not, come out.
 */
#include "Platform/Win32/RtfText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FRtfCase
{
    // Becomes part of the test's name, so it must be unique in the table and use only characters
    // that gtest accepts there.
    const char* Name;
    // Built from a C string, so it ends at the first zero byte of the literal.
    std::string Rtf;
    std::u16string Text;
};
// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// bytes.
void PrintTo(const FRtfCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

const FRtfCase RtfCases[] = {
    {"PlainWords", R"({\rtf1\ansi Hello world})", u"Hello world"},
    {"ControlWordSpaceIsDelimiter", R"({\rtf1\ansi\b bold\b0  text})", u"bold text"},
    {"ParagraphsAndLines", "{\\rtf1 one\\par\r\ntwo\\line three}", u"one\ntwo\nthree"},
    {"TabAndQuotes", R"({\rtf1 a\tab b \ldblquote q\rdblquote})", u"a\tb \u201Cq\u201D"},
    {"FontAndColourTablesSkipped",
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}}{\colortbl;\red255\green0\blue0;}\f0 Text})", u"Text"},
    {"IgnorableDestinationSkipped", R"({\rtf1{\*\generator Writer 1.0;}Body})", u"Body"},
    {"InfoGroupSkipped", R"({\rtf1{\info{\title Secret}{\author Me}}Shown})", u"Shown"},
    {"EscapedSymbols", R"({\rtf1 \{braces\} and \\ slash})", u"{braces} and \\ slash"},
    {"HexEscapeIsCp932DoubleByte", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82\'a2})", u"\u3042\u3044"},
    {"HexEscapeUpperCaseDigits", R"({\rtf1 \'93\'AF\'88\'D3})", u"\u540C\u610F"},
    {"RawCp932BytesInText", "{\\rtf1 \x93\xaf\x88\xd3}", u"\u540C\u610F"},
    {"UnicodeSkipsOneFallback", R"({\rtf1 \u12354?\u12356?})", u"\u3042\u3044"},
    {"UnicodeFallbackEscapeSkipped", R"({\rtf1\uc1 \u12354\'3f!})", u"\u3042!"},
    {"UnicodeTwoByteFallback", R"({\rtf1\uc2 \u12354\'82\'a0x})", u"\u3042x"},
    {"UnicodeNoFallback", R"({\rtf1\uc0 \u12354 x})", u"\u3042x"},
    {"UnicodeNegativeValue", R"({\rtf1 \u-3?})", u"\uFFFD"},
    {"UcScopedToGroup", R"({\rtf1{\uc2 \u12354??}\u12356?})", u"\u3042\u3044"},
    {"NonBreakingSpace", R"({\rtf1 a\~b})", u"a\u00A0b"},
    {"BinaryDataSkipped", "{\\rtf1 {\\pict\\bin4 \x01{}\x02}after}", u"after"},
    {"UnbalancedCloseIgnored", R"({\rtf1 a}} b})", u"a b"},
    {"UnclosedGroupKeepsText", R"({\rtf1 open {\b bold)", u"open bold"},
    {"TruncatedHexEscape", R"({\rtf1 ok\'8)", u"ok"},
    {"TrailingBackslash", "{\\rtf1 ok\\", u"ok"},
    {"BadHexDigits", R"({\rtf1 a\'zzb})", u"ab"},
    {"NotRtfIsPlainCp932", "plain \x82\xa0 text", u"plain \u3042 text"},
    {"EmptyInput", "", u""},
};

class RtfToTextTest : public ::testing::TestWithParam<FRtfCase>
{
};

TEST_P(RtfToTextTest, GivesTheShownText)
{
    const FRtfCase& Case = GetParam();
    EXPECT_EQ(appRtfToText(Case.Rtf).Str(), Case.Text);
}

INSTANTIATE_TEST_SUITE_P(Snippets, RtfToTextTest, ::testing::ValuesIn(RtfCases),
                         [](const ::testing::TestParamInfo<FRtfCase>& Info)
                         { return std::string(Info.param.Name); });

TEST(RtfToText, LicenceFileReadsBothLanguages)
{
    std::string Rtf;
    {
        FILE* F = std::fopen(VDK_SOURCE_DIR "/Content/Binaries/eula.rtf", "rb");
        ASSERT_NE(F, nullptr);
        char Buffer[4096];
        size_t N;
        // The last block is usually shorter than the buffer, so N bytes are appended, not the
        // whole buffer.
        while ((N = std::fread(Buffer, 1, sizeof(Buffer), F)) > 0)
            Rtf.append(Buffer, N);
        std::fclose(F);
    }
    const FString Text = appRtfToText(Rtf);
    EXPECT_NE(Text.InStr(FString(u"\u540C\u610F\u3059\u308B")), INDEX_NONE); // 同意する
    EXPECT_NE(Text.InStr(FString(TEXT("Software Licence Agreement"))), INDEX_NONE);
    // A font name in the text would mean that a skipped group had leaked through.
    EXPECT_EQ(Text.InStr(FString(TEXT("Arial"))), INDEX_NONE);
    EXPECT_EQ(Text.InStr(FString(TEXT("Vendrake;"))), INDEX_NONE);
}
} // namespace
