/*
 * Checks the string class by what it returns: formatting, comparison, search, slicing, trimming,
 * splitting, number parsing, UTF-8 conversion and archive storage. Most tests walk a local table
 * of inputs and expected values and attach the row's name or text to a failure. Results are
 * compared through Str() as std::u16string, because FString's own == ignores case and would let a
 * wrong letter case pass. The tests share no state, so they can run in any order.
 */
#include "Platform/Core/Archive.h"
#include "Platform/Core/FString.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// One formatting check. Got is filled while the table is being built, so each Printf call has
// already run before the loop compares the first row.
struct FPrintfCase
{
    const char* Name;
    FString Got;
    const TCHAR* Expected;
};

TEST(FStringPrintf, ConversionsMatchTheRuntime)
{
    // Target for the %n row. It must still be 0 at the end, which shows that %n takes its pointer
    // argument but stores nothing through it.
    int Dummy = 0;
    // Rows whose results need working out: %hd keeps the low 16 bits, so 70000 - 65536 = 4464;
    // %hhd keeps the low 8, so 300 - 256 = 44. A negative star width means left alignment. 2.25 is
    // an exact tie in binary and rounds to the even digit, 2.2. An unknown conversion such as %y
    // is copied out and takes no argument, so the 3 goes to the %d after it.
    const FPrintfCase Cases[] = {
        {"plain", FString::Printf(u"no conversions"), u"no conversions"},
        {"percent", FString::Printf(u"100%%"), u"100%"},
        {"int", FString::Printf(u"%d %i", -42, 7), u"-42 7"},
        {"width", FString::Printf(u"[%5d][%-5d][%05d]", 42, 42, 42), u"[   42][42   ][00042]"},
        {"plus space", FString::Printf(u"[%+d][% d]", 5, 5), u"[+5][ 5]"},
        {"star width", FString::Printf(u"[%*d][%*d]", 4, 1, -4, 1), u"[   1][1   ]"},
        {"unsigned", FString::Printf(u"%u", 4294967295u), u"4294967295"},
        {"hex", FString::Printf(u"%x %X %#x %08X", 255, 255, 255, 0xBEEFu), u"ff FF 0xff 0000BEEF"},
        {"octal", FString::Printf(u"%o", 8), u"10"},
        {"long long", FString::Printf(u"%lld %llu", -9000000000LL, 18446744073709551615ULL),
         u"-9000000000 18446744073709551615"},
        {"I64", FString::Printf(u"%I64d", 9000000000LL), u"9000000000"},
        {"short", FString::Printf(u"%hd %hu", 70000, 70000), u"4464 4464"},
        {"char length", FString::Printf(u"%hhd", 300), u"44"},
        {"size_t", FString::Printf(u"%zu", size_t(123456789012)), u"123456789012"},
        {"long", FString::Printf(u"%ld", -5L), u"-5"},
        {"float", FString::Printf(u"%f %.2f %8.3f", 1.5, 3.14159, -2.0), u"1.500000 3.14   -2.000"},
        {"float padding", FString::Printf(u"%6.2f", 3.14159f), u"  3.14"},
        {"exp", FString::Printf(u"%e %.1E", 12345.678, 0.5), u"1.234568e+04 5.0E-01"},
        {"general", FString::Printf(u"%g %g", 0.0001, 1e20), u"0.0001 1e+20"},
        {"star precision", FString::Printf(u"%.*f", 1, 2.25), u"2.2"},
        {"wide string", FString::Printf(u"<%s>", u"日本"), u"<日本>"},
        {"narrow string", FString::Printf(u"<%hs>", "abc"), u"<abc>"},
        {"narrow utf8", FString::Printf(u"<%hs>", "\xE5\x90\x8C"), u"<同>"},
        {"string width", FString::Printf(u"[%5s][%-5s]", u"ab", u"ab"), u"[   ab][ab   ]"},
        {"string precision", FString::Printf(u"[%.2s][%.9s]", u"abcdef", u"ab"), u"[ab][ab]"},
        {"null string", FString::Printf(u"%s", static_cast<const TCHAR*>(nullptr)), u"(null)"},
        {"char", FString::Printf(u"%c%c", int(u'A'), int(u'意')), u"A意"},
        {"char width", FString::Printf(u"[%3c]", int(u'x')), u"[  x]"},
        {"unknown kept", FString::Printf(u"%y %d", 3), u"%y 3"},
        {"trailing percent", FString::Printf(u"50%"), u"50%"},
        {"n never writes", FString::Printf(u"a%nb", &Dummy), u"ab"},
        {"mixed", FString::Printf(u"%s=%d (%hs) %.1f%%", u"HP", 120, "ok", 99.5), u"HP=120 (ok) 99.5%"},
    };
    for (const FPrintfCase& C : Cases)
        EXPECT_EQ(C.Got.Str(), std::u16string(C.Expected)) << C.Name;
    EXPECT_EQ(Dummy, 0);
}

TEST(FStringPrintf, LongOutputIsNotTruncated)
{
    const FString S = FString::Printf(u"%300d|%f", 1, 1e300);
    EXPECT_EQ(S.InStr(u"|"), 300);
    // 300 padded characters, the bar, the 301 integer digits of 1e300, then the point and six
    // decimals, which make the 7.
    EXPECT_EQ(S.Len(), 300 + 1 + 301 + 7);
}

TEST(FStringCompare, CaseFoldsAsciiAndFullWidthOnly)
{
    struct
    {
        const TCHAR* A;
        const TCHAR* B;
        // Expected sign of the comparison: -1, 0 or 1.
        int Sign;
    } const Cases[] = {
        {u"Actor", u"actor", 0}, {u"ＡＢＣ", u"ａｂｃ", 0}, // full-width letters fold
        {u"ＡＢＣ", u"ABC", 1},                             // but are not ASCII
        {u"abc", u"abd", -1},    {u"ab", u"abc", -1},       {u"", u"", 0},
        {u"日本", u"日本", 0},   {u"ä", u"Ä", 1}, // outside the folded ranges
        {u"a_b", u"A[B", 1}, // '_' (0x5F) sorts after '[' (0x5B) once folded to upper case
    };
    for (const auto& C : Cases)
    {
        const int32 Got = appStricmp(C.A, C.B);
        // Only the sign of appStricmp is relied on, so the result is reduced to -1, 0 or 1 first:
        // a difference of 32 gives 1 - 0 = 1.
        EXPECT_EQ((Got > 0) - (Got < 0), C.Sign) << FString(C.A).ToUtf8() << " vs " << FString(C.B).ToUtf8();
        // Operator == has to agree with appStricmp, being true exactly where the folded comparison
        // gives 0.
        EXPECT_EQ(FString(C.A) == FString(C.B), C.Sign == 0);
    }
    EXPECT_NE(FString(u"Actor").Compare(u"actor", ESearchCase::CaseSensitive), 0);
    // Strings that compare equal must hash equal, or a hashed container would miss them. The first
    // letter is full-width and the rest ASCII, so both folded ranges are covered.
    EXPECT_EQ(FStringNoCaseHash()(FString(u"ＡctoR")), FStringNoCaseHash()(FString(u"ａCTOr")));
}

TEST(FStringSearch, InStrStartsEndsReplace)
{
    const FString S(u"Path\\To\\File.INI");
    EXPECT_EQ(S.InStr(u"\\"), 4);
    // The second argument searches from the end, so this finds the backslash after "To" at 7
    // instead of the first one at 4.
    EXPECT_EQ(S.InStr(u"\\", true), 7);
    EXPECT_EQ(S.InStr(u".ini"), 12);
    EXPECT_EQ(S.InStr(u".ini", false, ESearchCase::CaseSensitive), INDEX_NONE);
    // The needle is longer than the text, which must give INDEX_NONE and not a read past the end.
    EXPECT_EQ(S.InStr(u"a very long needle that does not fit"), INDEX_NONE);
    EXPECT_TRUE(S.StartsWith(u"path"));
    EXPECT_TRUE(S.EndsWith(u".ini"));
    EXPECT_FALSE(S.EndsWith(u"x.File.INI"));
    EXPECT_EQ(S.Replace(u"\\", u"/").Str(), u"Path/To/File.INI");
    // Matching ignores case by default, so all three letters are replaced and the text grows from
    // 3 to 6 characters.
    EXPECT_EQ(FString(u"aAa").Replace(u"a", u"bb").Str(), u"bbbbbb");
    EXPECT_EQ(FString(u"aAa").Replace(u"a", u"b", ESearchCase::CaseSensitive).Str(), u"bAb");
    // An empty search text matches nowhere and leaves the string as it was.
    EXPECT_EQ(FString(u"abc").Replace(u"", u"x").Str(), u"abc");
}

TEST(FStringSlice, LeftRightMidClampOutOfRange)
{
    const FString S(u"abcdef");
    EXPECT_EQ(S.Left(2).Str(), u"ab");
    EXPECT_EQ(S.Left(99).Str(), u"abcdef");
    EXPECT_EQ(S.Left(-1).Str(), u"");
    EXPECT_EQ(S.Right(2).Str(), u"ef");
    EXPECT_EQ(S.Right(99).Str(), u"abcdef");
    EXPECT_EQ(S.Mid(2).Str(), u"cdef");
    EXPECT_EQ(S.Mid(2, 2).Str(), u"cd");
    // The range is clipped, not shifted: positions -2 to 1 are asked for and only 0 and 1 exist,
    // which gives "ab" and not "abcd".
    EXPECT_EQ(S.Mid(-2, 4).Str(), u"ab");
    EXPECT_EQ(S.Mid(10, 2).Str(), u"");
    EXPECT_EQ(S.Mid(3, -1).Str(), u"");
}

TEST(FStringTrimSplit, EdgeCases)
{
    EXPECT_EQ(FString(u"  \t x y \r\n").Trim().Str(), u"x y");
    EXPECT_EQ(FString(u" \t ").Trim().Str(), u"");
    EXPECT_EQ(FString(u"").Trim().Str(), u"");
    EXPECT_EQ(FString(u"\x3000x").Trim().Str(), u"\x3000x"); // ideographic space is text

    // Culling drops empty pieces: "a,,b," gives two pieces with it and four without, the last one
    // being the empty text after the final comma. Empty text without culling is still one empty
    // piece. In "a--b---c" the delimiter is taken from the left, so the third dash stays with
    // "-c". An empty delimiter returns the whole text.
    struct
    {
        const TCHAR* Text;
        const TCHAR* Delim;
        bool Cull;
        std::vector<std::u16string> Expected;
    } const Cases[] = {
        {u"a,b,c", u",", true, {u"a", u"b", u"c"}},
        {u"a,,b,", u",", true, {u"a", u"b"}},
        {u"a,,b,", u",", false, {u"a", u"", u"b", u""}},
        {u",", u",", false, {u"", u""}},
        {u"", u",", true, {}},
        {u"", u",", false, {u""}},
        {u"a--b---c", u"--", true, {u"a", u"b", u"-c"}},
        {u"abc", u"", true, {u"abc"}},
        {u"xAx", u"a", true, {u"xAx"}}, // the delimiter matches exactly
    };
    for (const auto& C : Cases)
    {
        std::vector<std::u16string> Got;
        // Before C++23 the temporary FString is destroyed before the first pass of the loop, so
        // the pieces must not point into it.
        for (const FString& P : FString(C.Text).Split(C.Delim, C.Cull))
            Got.push_back(P.Str());
        EXPECT_EQ(Got, C.Expected) << FString(C.Text).ToUtf8() << " / " << FString(C.Delim).ToUtf8();
    }
}

TEST(FStringNumbers, ToIntBehavesLikeAtoi)
{
    // Leading spaces and a sign are accepted, reading stops at the first character that is not a
    // digit, and text without digits gives 0. Values outside 32 bits stop at the nearest limit and
    // do not wrap.
    struct
    {
        const TCHAR* Text;
        int32 Expected;
    } const Cases[] = {
        {u"42", 42},
        {u"  -17xyz", -17},
        {u"+8", 8},
        {u"abc", 0},
        {u"", 0},
        {u"2147483647", INT32_MAX},
        {u"99999999999", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"-99999999999", INT32_MIN},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FString(C.Text).ToInt(), C.Expected) << FString(C.Text).ToUtf8();
    EXPECT_DOUBLE_EQ(FString(u" 2.5e1x").ToDouble(), 25.0);
    // The value does not fit in 32 bits, so FromInt has to take a wider integer.
    EXPECT_EQ(FString::FromInt(-1234567890123).Str(), u"-1234567890123");
}

TEST(FStringUtf8, RoundTripAndMalformedInput)
{
    // The last character lies above U+FFFF: a surrogate pair here and four bytes in UTF-8.
    const std::u16string Text = u"同意する A \U0001F600";
    EXPECT_EQ(FString::FromUtf8(FString(Text).ToUtf8()).Str(), Text);
    // The literals are split because "b" is also a hex digit and would otherwise become part of
    // the escape before it.
    EXPECT_EQ(FString::FromUtf8("a\xFF"
                                "b")
                  .Str(),
              u"a\xFFFD"
              "b");
    // Here and in the next check two bad bytes give one replacement character, not one per byte.
    EXPECT_EQ(FString::FromUtf8("\xE5\x90").Str(), u"\xFFFD");                 // cut short
    EXPECT_EQ(FString::FromUtf8("\xC0\xAF").Str(), u"\xFFFD");                 // overlong
    EXPECT_EQ(FString(std::u16string(1, u'\xD800')).ToUtf8(), "\xEF\xBF\xBD"); // lone surrogate
}

TEST(FStringArchive, RoundTripAndBadLength)
{
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    FString Out(u"同意 ok");
    Writer << Out;
    // A 4-byte length and then five UTF-16 units of two bytes each, 14 bytes in all, with no room
    // for a terminator.
    ASSERT_EQ(Bytes.size(), 4u + 2u * 5u);
    FMemoryReader Reader(Bytes);
    FString In;
    Reader << In;
    EXPECT_FALSE(Reader.IsError());
    EXPECT_EQ(In.Str(), Out.Str());

    // A length larger than the data is refused before anything is allocated.
    const uint8 Bad[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
    FMemoryReader BadReader(Bad, sizeof(Bad));
    // Starts with text in it, so the last check shows that a failed load clears the target and
    // does not leave the old value.
    FString Lost(u"old");
    BadReader << Lost;
    EXPECT_TRUE(BadReader.IsError());
    EXPECT_TRUE(Lost.IsEmpty());
}
} // namespace
