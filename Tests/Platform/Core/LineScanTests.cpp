// Lines read against a format: what each conversion takes, where a scan
// stops, and the two ways a %d beyond 32 bits is kept.
#include "Platform/Core/LineScan.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FScanCase
{
    const char16_t* Line;
    const char16_t* Format;
    EScanIntRange Range;
    // What was stored: the two ints, the float and the word (start values
    // -7, -7, -7.0 and "-" stay where the scan stopped before them).
    int32 A, B;
    float F;
    const char* Word;
};

TEST(LineScanTest, ConversionsStoreUntilTheFirstMismatch)
{
    const FScanCase Cases[] = {
        {u"P(1) Y(-2)", u"P(%d) Y(%d)", EScanIntRange::Clamp, 1, -2, -7.0f, "-"},
        {u"P(  +3)Y(4)", u"P(%d) Y(%d)", EScanIntRange::Clamp, 3, 4, -7.0f, "-"},
        {u"P(1) X(2)", u"P(%d) Y(%d)", EScanIntRange::Clamp, 1, -7, -7.0f, "-"},
        {u"P(x) Y(2)", u"P(%d) Y(%d)", EScanIntRange::Clamp, -7, -7, -7.0f, "-"},
        {u"P(4294967297) Y(-4294967297)", u"P(%d) Y(%d)", EScanIntRange::Wrap, 1, -1, -7.0f, "-"},
        {u"P(4294967297) Y(-4294967297)", u"P(%d) Y(%d)", EScanIntRange::Clamp, INT32_MAX, INT32_MIN, -7.0f, "-"},
        {u"P(2147483648)", u"P(%d)", EScanIntRange::Wrap, INT32_MIN, -7, -7.0f, "-"},
        {u"N: jaw_01 2.5", u"N: %s %f", EScanIntRange::Clamp, -7, -7, 2.5f, "jaw_01"},
        {u"N: 1e39", u"N: %f", EScanIntRange::Clamp, -7, -7, -7.0f, "-"},
        {u"N: nan", u"N: %f", EScanIntRange::Clamp, -7, -7, -7.0f, "-"},
        {u"N: ++1", u"N: %f", EScanIntRange::Clamp, -7, -7, -7.0f, "-"},
        {u"N: +1.5e-3", u"N: %f", EScanIntRange::Clamp, -7, -7, 0.0015f, "-"},
        {u"N: ", u"N: %s", EScanIntRange::Clamp, -7, -7, -7.0f, "-"},
    };
    for (const FScanCase& C : Cases)
    {
        int32 A = -7, B = -7;
        float F = -7.0f;
        FString Word = TEXT("-");
        int32* Ints[] = {&A, &B};
        float* Floats[] = {&F};
        appScanLine(C.Line, C.Format, {Floats, Ints, &Word, C.Range});
        const std::u16string Line(C.Line);
        SCOPED_TRACE(std::string(Line.begin(), Line.end()));
        EXPECT_EQ(A, C.A);
        EXPECT_EQ(B, C.B);
        EXPECT_FLOAT_EQ(F, C.F);
        EXPECT_EQ(Word.ToUtf8(), C.Word);
    }
}

TEST(LineScanTest, ASingleIntMovesPastWhatItRead)
{
    size_t At = 0;
    int32 Value = 0;
    EXPECT_FALSE(appScanInt(u"-x", At, Value, EScanIntRange::Clamp));
    EXPECT_EQ(At, 0u);
    EXPECT_TRUE(appScanInt(u"-12]", At, Value, EScanIntRange::Clamp));
    EXPECT_EQ(Value, -12);
    EXPECT_EQ(At, 3u);
}
} // namespace
