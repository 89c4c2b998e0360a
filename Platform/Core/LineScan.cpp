/*
 * Reads numbers and words out of a line, either one at a time or driven by a format. The single
 * scans work from a shared position At and move it only on success; appScanLine strings them
 * together and stops at the first failure. It returns nothing, so callers preset their targets to
 * recognise what was not read.
 */
#include "Platform/Core/LineScan.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

void appScanSkipWhitespace(std::u16string_view Line, size_t& At)
{
    while (At < Line.size() && appIsWhitespace(Line[At]))
        ++At;
}

bool appScanInt(std::u16string_view Line, size_t& At, int32& Out, EScanIntRange Range)
{
    size_t I = At;
    bool bNegative = false;
    if (I < Line.size() && (Line[I] == u'+' || Line[I] == u'-'))
        bNegative = Line[I++] == u'-';
    const size_t Digits = I;
    uint32 Wrapped = 0;
    int64 Held = 0;
    for (; I < Line.size() && Line[I] >= u'0' && Line[I] <= u'9'; ++I)
    {
        Wrapped = Wrapped * 10u + uint32(Line[I] - u'0');
        // Holding at 2147483648, one above INT32_MAX, stops overflow on long digit runs and still
        // lets a negative number reach INT32_MIN exactly.
        Held = std::min<int64>(Held * 10 + (Line[I] - u'0'), int64(INT32_MAX) + 1);
    }
    if (I == Digits)
        return false;
    if (Range == EScanIntRange::Wrap)
        Out = int32(bNegative ? 0u - Wrapped : Wrapped);
    else
        Out = int32(bNegative ? -Held : std::min<int64>(Held, INT32_MAX));
    At = I;
    return true;
}

bool appScanFloat(std::u16string_view Line, size_t& At, float& Out)
{
    std::string Ascii;
    for (size_t I = At; I < Line.size() && Line[I] < 0x80 && !appIsWhitespace(Line[I]); ++I)
        Ascii += char(Line[I]);
    // from_chars accepts "-" but not "+", so the plus is stepped over here; "+-5" must then be
    // refused by hand.
    const size_t Skip = !Ascii.empty() && Ascii[0] == '+' ? 1 : 0;
    if (Skip && Ascii.size() > 1 && (Ascii[1] == '+' || Ascii[1] == '-'))
        return false;
    double Value = 0.0;
    auto [Ptr, Ec] = std::from_chars(Ascii.data() + Skip, Ascii.data() + Ascii.size(), Value);
    if (Ec != std::errc() || !std::isfinite(Value) || std::fabs(Value) > double(FLT_MAX))
        return false;
    Out = float(Value);
    // Measured from the start of Ascii, so a skipped plus is counted; "+1.5x" advances 4.
    At += size_t(Ptr - Ascii.data());
    return true;
}

namespace
{
bool _ScanWord(std::u16string_view Line, size_t& At, FString& Out)
{
    size_t End = At;
    while (End < Line.size() && !appIsWhitespace(Line[End]))
        ++End;
    if (End == At)
        return false;
    Out = FString(Line.substr(At, End - At));
    At = End;
    return true;
}
} // namespace

void appScanLine(std::u16string_view Line, std::u16string_view Format, const FLineScanTargets& Targets)
{
    float* const* Floats = Targets.Floats;
    int32* const* Ints = Targets.Ints;
    size_t At = 0;
    for (size_t F = 0; F < Format.size(); ++F)
    {
        const TCHAR Ch = Format[F];
        if (appIsWhitespace(Ch))
        {
            appScanSkipWhitespace(Line, At);
            continue;
        }
        if (Ch == u'%' && F + 1 < Format.size())
        {
            const TCHAR Conversion = Format[++F];
            appScanSkipWhitespace(Line, At);
            bool bRead = false;
            if (Conversion == u'f')
                bRead = Floats && appScanFloat(Line, At, **Floats++);
            else if (Conversion == u'd')
                bRead = Ints && appScanInt(Line, At, **Ints++, Targets.IntRange);
            else if (Conversion == u's')
                bRead = Targets.Word && _ScanWord(Line, At, *Targets.Word);
            if (!bRead)
                return;
            continue;
        }
        if (At >= Line.size() || Line[At] != Ch)
            return;
        ++At;
    }
}
