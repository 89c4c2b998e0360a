/*
 * Reads flags, then width, then precision in one pass from left to right, each part optional.
 * "-08.3f" gives flags "-0", width 8, precision 3 and the index of 'f'. The flag and digit views
 * point into Text, so they hold only while its characters live.
 */
#include "Platform/Core/PrintfConversion.h"

#include <algorithm>

namespace
{
bool IsFlag(char16_t C)
{
    return C == u'-' || C == u'+' || C == u' ' || C == u'#' || C == u'0';
}
bool IsDigit(char16_t C)
{
    return C >= u'0' && C <= u'9';
}
// The digits from At on; Value is held at MaxField.
size_t ParseDigits(std::u16string_view Text, size_t At, int32 MaxField, std::u16string_view& Digits,
                   int32& Value)
{
    const size_t Start = At;
    while (At < Text.size() && IsDigit(Text[At]))
    {
        // Value comes in as -1 for a width, so the max starts it from 0. Clamping at every digit
        // keeps long numbers from growing: with MaxField 100, "250" goes 2, 25, 100.
        Value = std::min(MaxField, std::max(Value, 0) * 10 + int32(Text[At] - u'0'));
        ++At;
    }
    Digits = Text.substr(Start, At - Start);
    return At;
}
} // namespace

size_t appParsePrintfPrefix(std::u16string_view Text, size_t At, int32 MaxField, FPrintfConversionPrefix& Out)
{
    Out = FPrintfConversionPrefix();
    const size_t FlagsStart = At;
    while (At < Text.size() && IsFlag(Text[At]))
        Out.bLeftAlign |= Text[At++] == u'-';
    Out.Flags = Text.substr(FlagsStart, At - FlagsStart);

    if (At < Text.size() && Text[At] == u'*')
    {
        Out.bWidthStar = true;
        ++At;
    }
    else
        At = ParseDigits(Text, At, MaxField, Out.WidthDigits, Out.Width);

    if (At < Text.size() && Text[At] == u'.')
    {
        ++At;
        Out.bPrecision = true;
        Out.Precision = 0;
        if (At < Text.size() && Text[At] == u'*')
        {
            Out.bPrecisionStar = true;
            ++At;
        }
        else
            At = ParseDigits(Text, At, MaxField, Out.PrecisionDigits, Out.Precision);
    }
    return At;
}
