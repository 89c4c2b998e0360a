/*
 * Converts, formats, compares, searches, slices and serializes text held as UTF-16 units. Folding
 * through appToUpper underlies the case-insensitive compare, the hash and the substring matcher,
 * so these agree on which strings are equal. Searching, prefix and suffix tests, replacing and
 * splitting go through MatchAt, while formatting rebuilds each conversion as a narrow spec for
 * snprintf or pads text itself. Lengths and positions count units, so a character above U+FFFF
 * counts as two. Only the archive operator changes its string in place; the other operations build
 * new values.
 */
#include "Platform/Core/FString.h"

#include "Platform/Core/Archive.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/PrintfConversion.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

TCHAR appToUpper(TCHAR C)
{
    // Folding maps one unit to one unit, so it never changes a length. Accented, Greek and
    // Cyrillic letters come back unchanged and therefore compare with case.
    if (C >= u'a' && C <= u'z')
        return TCHAR(C - (u'a' - u'A'));
    // Full-width Latin small letters.
    if (C >= 0xFF41 && C <= 0xFF5A)
        return TCHAR(C - 0x20);
    return C;
}

TCHAR appToLower(TCHAR C)
{
    // Covers the same two letter ranges as appToUpper, in the other direction.
    if (C >= u'A' && C <= u'Z')
        return TCHAR(C + (u'a' - u'A'));
    if (C >= 0xFF21 && C <= 0xFF3A)
        return TCHAR(C + 0x20);
    return C;
}

bool appIsWhitespace(TCHAR C)
{
    // Other Unicode spaces, such as U+00A0 and U+3000, do not count, so Trim leaves them in place.
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\v' || C == u'\f';
}

int32 appStricmp(std::u16string_view A, std::u16string_view B)
{
    // Only the common length is compared unit by unit. If it is equal, the shorter string sorts
    // first: "ab" comes before "ABC".
    const size_t N = std::min(A.size(), B.size());
    for (size_t I = 0; I < N; ++I)
    {
        // Folding to upper case also fixes the order of the characters between the two letter
        // ranges: "a" folds to 0x41 and sorts before "_" (0x5F), which folding to lower case would
        // reverse.
        const TCHAR CA = appToUpper(A[I]);
        const TCHAR CB = appToUpper(B[I]);
        if (CA != CB)
            return CA < CB ? -1 : 1;
    }
    if (A.size() == B.size())
        return 0;
    return A.size() < B.size() ? -1 : 1;
}

size_t FStringNoCaseHash::operator()(const FString& S) const
{
    uint64 H = 1469598103934665603ull;
    for (TCHAR C : S.Str())
    {
        // Must fold exactly as appStricmp does. Strings that compare equal have to hash equal, or
        // lookups in unordered containers would miss existing keys.
        H ^= uint16(appToUpper(C));
        H *= 1099511628211ull;
    }
    return size_t(H);
}

// ---------------------------------------------------------------------------
// UTF-8

FString FString::FromUtf8(std::string_view Utf8)
{
    std::u16string Out;
    // Enough for any input: one byte gives at most one unit, and a four-byte sequence gives two.
    Out.reserve(Utf8.size());
    const size_t N = Utf8.size();
    size_t I = 0;
    while (I < N)
    {
        const uint8 B0 = uint8(Utf8[I]);
        uint32 Cp = 0xFFFD;
        size_t Need = 0;
        // Smallest code point that needs this sequence length. It exposes overlong forms: C0 80
        // decodes to 0, which is below 0x80, and is rejected.
        uint32 Min = 0;
        if (B0 < 0x80)
        {
            Out += TCHAR(B0);
            ++I;
            continue;
        }
        if ((B0 & 0xE0) == 0xC0)
        {
            Need = 1;
            Cp = B0 & 0x1F;
            Min = 0x80;
        }
        else if ((B0 & 0xF0) == 0xE0)
        {
            Need = 2;
            Cp = B0 & 0x0F;
            Min = 0x800;
        }
        else if ((B0 & 0xF8) == 0xF0)
        {
            Need = 3;
            Cp = B0 & 0x07;
            Min = 0x10000;
        }
        else
        {
            // A continuation byte with no lead, or a byte from F8 up, cannot start a sequence. It
            // is replaced alone and decoding resumes at the next byte.
            Out += TCHAR(0xFFFD);
            ++I;
            continue;
        }
        // J ends at Need + 1 only if every continuation byte was present. E2 82 AC starts with 2,
        // becomes 0x82, then 0x20AC, the euro sign.
        size_t J = 1;
        for (; J <= Need && I + J < N; ++J)
        {
            const uint8 B = uint8(Utf8[I + J]);
            if ((B & 0xC0) != 0x80)
                break;
            Cp = (Cp << 6) | (B & 0x3F);
        }
        if (J <= Need || Cp < Min || Cp > 0x10FFFF || (Cp >= 0xD800 && Cp <= 0xDFFF))
        {
            // Malformed: one replacement for the lead byte and the continuation bytes read.
            Out += TCHAR(0xFFFD);
            // The byte that broke the sequence is not skipped: in C3 41, J stays 1, so C3 becomes
            // U+FFFD and 41 is then decoded as "A".
            I += std::max<size_t>(1, J);
            continue;
        }
        I += Need + 1;
        if (Cp >= 0x10000)
        {
            // Splits the remaining 20 bits into a surrogate pair. U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            Cp -= 0x10000;
            Out += TCHAR(0xD800 + (Cp >> 10));
            Out += TCHAR(0xDC00 + (Cp & 0x3FF));
        }
        else
        {
            Out += TCHAR(Cp);
        }
    }
    return FString(std::move(Out));
}

// Writes the shortest form for Cp. The caller must already have joined surrogate pairs and
// replaced lone ones, as nothing is checked here.
static void AppendUtf8(std::string& Out, uint32 Cp)
{
    if (Cp < 0x80)
    {
        Out += char(Cp);
    }
    else if (Cp < 0x800)
    {
        Out += char(0xC0 | (Cp >> 6));
        Out += char(0x80 | (Cp & 0x3F));
    }
    else if (Cp < 0x10000)
    {
        Out += char(0xE0 | (Cp >> 12));
        Out += char(0x80 | ((Cp >> 6) & 0x3F));
        Out += char(0x80 | (Cp & 0x3F));
    }
    else
    {
        Out += char(0xF0 | (Cp >> 18));
        Out += char(0x80 | ((Cp >> 12) & 0x3F));
        Out += char(0x80 | ((Cp >> 6) & 0x3F));
        Out += char(0x80 | (Cp & 0x3F));
    }
}

std::string FString::ToUtf8() const
{
    std::string Out;
    // A lower bound only: units from 0x80 up take more than one byte, and the string then grows.
    Out.reserve(Data.size());
    for (size_t I = 0; I < Data.size(); ++I)
    {
        uint32 C = Data[I];
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Data.size() && Data[I + 1] >= 0xDC00 &&
            Data[I + 1] <= 0xDFFF)
        {
            C = 0x10000 + ((C - 0xD800) << 10) + (Data[I + 1] - 0xDC00);
            ++I;
        }
        else if (C >= 0xD800 && C <= 0xDFFF)
        {
            C = 0xFFFD; // lone surrogate
        }
        AppendUtf8(Out, C);
    }
    return Out;
}

// ---------------------------------------------------------------------------
// Formatting

namespace
{
// Length modifier of a conversion. For integers it selects the type read from the argument list;
// for %s and %c only H matters, and for floating point only BigL.
enum class ELength
{
    None,
    HH,
    H,
    L,
    LL,
    Z,
    J,
    T,
    BigL,
};

// Runs snprintf for one narrow conversion and appends the ASCII result.
template <class V> void AppendFormatted(std::u16string& Out, const std::string& Spec, V Value)
{
    // The conversion in Spec must match the type V, because snprintf takes the value through its
    // variadic arguments and cannot convert it.
    char Small[128];
    int N = std::snprintf(Small, sizeof(Small), Spec.c_str(), Value);
    if (N < 0)
        return;
    // N excludes the terminator, so 127 characters still fit in Small. From 128 on, the value is
    // formatted again into a buffer of N + 1 bytes.
    if (size_t(N) < sizeof(Small))
    {
        Out.append(Small, Small + N);
        return;
    }
    std::string Big(size_t(N) + 1, '\0');
    std::snprintf(Big.data(), Big.size(), Spec.c_str(), Value);
    Out.append(Big.begin(), Big.begin() + N);
}

// Pads Text to Width units (spaces; left or right aligned).
void AppendPadded(std::u16string& Out, std::u16string_view Text, int Width, bool LeftAlign)
{
    // Testing Width > 0 first keeps a negative width from turning into a huge size_t. Text longer
    // than Width is not cut: "ab" in width 5 gets three spaces, in width 1 none.
    const size_t Pad = Width > 0 && size_t(Width) > Text.size() ? size_t(Width) - Text.size() : 0;
    if (!LeftAlign)
        Out.append(Pad, u' ');
    Out.append(Text);
    if (LeftAlign)
        Out.append(Pad, u' ');
}

// Upper bound for a field width and a precision, so that a single argument passed for "*" cannot
// demand gigabytes of padding.
constexpr int MaxFieldWidth = 1 << 20;
} // namespace

FString FString::Printf(const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    FString Result = VPrintf(Fmt, Args);
    va_end(Args);
    return Result;
}

// Arguments are taken strictly in format order: a starred width, a starred precision, then the
// value. Each read must use the type the caller passed, or the later arguments are misread as
// well.
FString FString::VPrintf(const TCHAR* Fmt, va_list InArgs)
{
    std::u16string Out;
    if (!Fmt)
        return FString();
    va_list Ap;
    // Reads from a copy, so the caller's list is not advanced. After this point the function
    // leaves only through the end, where va_end pairs with the copy.
    va_copy(Ap, InArgs);
    const std::u16string_view Whole(Fmt);
    const TCHAR* P = Fmt;
    while (*P)
    {
        if (*P != u'%')
        {
            Out += *P++;
            continue;
        }
        // Start stays on the percent sign so that an unfinished or unknown conversion can be
        // copied to the output as written.
        const TCHAR* Start = P++;
        if (*P == u'%')
        {
            Out += u'%';
            ++P;
            continue;
        }
        FPrintfConversionPrefix Prefix;
        // The parser returns an index into the whole format, hence the addition to Fmt. It handles
        // what precedes the length modifier; stars are only flagged, and their arguments are read
        // below.
        P = Fmt + appParsePrintfPrefix(Whole, size_t(P - Fmt), MaxFieldWidth, Prefix);
        std::string Flags(Prefix.Flags.begin(), Prefix.Flags.end());
        bool LeftAlign = Prefix.bLeftAlign;
        int Width = Prefix.Width;
        if (Prefix.bWidthStar)
        {
            Width = va_arg(Ap, int);
            // As in printf, a negative starred width means left alignment: -5 becomes the flag "-"
            // and width 5. INT_MIN is handled apart because its negation overflows int.
            if (Width < 0)
            {
                LeftAlign = true;
                Flags += '-';
                Width = Width == INT_MIN ? MaxFieldWidth : -Width;
            }
        }
        Width = std::min(Width, MaxFieldWidth);
        int Precision = Prefix.Precision;
        if (Prefix.bPrecisionStar)
            Precision = std::min(va_arg(Ap, int), MaxFieldWidth); // negative means none
        ELength Length = ELength::None;
        // The second letter is checked at once, so "hh" and "ll" are not mistaken for "h" or "l"
        // followed by a conversion letter.
        if (*P == u'h')
        {
            ++P;
            Length = ELength::H;
            if (*P == u'h')
            {
                ++P;
                Length = ELength::HH;
            }
        }
        else if (*P == u'l')
        {
            ++P;
            Length = ELength::L;
            if (*P == u'l')
            {
                ++P;
                Length = ELength::LL;
            }
        }
        else if (*P == u'z')
        {
            ++P;
            Length = ELength::Z;
        }
        else if (*P == u'j')
        {
            ++P;
            Length = ELength::J;
        }
        else if (*P == u't')
        {
            ++P;
            Length = ELength::T;
        }
        else if (*P == u'L')
        {
            ++P;
            Length = ELength::BigL;
        }
        else if (P[0] == u'I' && P[1] == u'6' && P[2] == u'4')
        {
            // The condition reads P[1] and P[2] only after the preceding unit has matched, so it
            // cannot run past the terminator.
            P += 3;
            Length = ELength::LL;
        }

        // Builds the narrow spec from the parsed parts, with starred values written as digits.
        // "%-*d" with 6 becomes "%-6lld". A negative width or precision is left out.
        std::string Spec(1, '%');
        Spec += Flags;
        if (Width >= 0)
            Spec += std::to_string(Width);
        if (Precision >= 0)
        {
            Spec += '.';
            Spec += std::to_string(Precision);
        }

        const TCHAR Conv = *P;
        if (Conv == 0)
        {
            // Incomplete conversion at the end: keep it as written.
            Out.append(Start, P);
            break;
        }
        ++P;
        switch (Conv)
        {
            case u'd':
            case u'i':
            {
                // Every signed length is widened to long long, so one "lld" spec serves them all.
                Spec += 'l';
                Spec += 'l';
                Spec += 'd';
                long long V = 0;
                switch (Length)
                {
                    case ELength::HH:
                        // Variadic calls promote small types to int, so int is read and then
                        // narrowed: 300 with "hh" prints 44.
                        V = static_cast<signed char>(va_arg(Ap, int));
                        break;
                    case ELength::H:
                        V = static_cast<short>(va_arg(Ap, int));
                        break;
                    case ELength::L:
                        V = va_arg(Ap, long);
                        break;
                    case ELength::LL:
                        V = va_arg(Ap, long long);
                        break;
                    case ELength::Z:
                    case ELength::T:
                        V = va_arg(Ap, ptrdiff_t);
                        break;
                    case ELength::J:
                        V = va_arg(Ap, intmax_t);
                        break;
                    default:
                        V = va_arg(Ap, int);
                        break;
                }
                AppendFormatted(Out, Spec, V);
                break;
            }
            case u'u':
            case u'x':
            case u'X':
            case u'o':
            {
                Spec += "ll";
                Spec += char(Conv);
                unsigned long long V = 0;
                switch (Length)
                {
                    case ELength::HH:
                        V = static_cast<unsigned char>(va_arg(Ap, unsigned int));
                        break;
                    case ELength::H:
                        V = static_cast<unsigned short>(va_arg(Ap, unsigned int));
                        break;
                    case ELength::L:
                        V = va_arg(Ap, unsigned long);
                        break;
                    case ELength::LL:
                        V = va_arg(Ap, unsigned long long);
                        break;
                    case ELength::Z:
                    case ELength::T:
                        V = va_arg(Ap, size_t);
                        break;
                    case ELength::J:
                        V = va_arg(Ap, uintmax_t);
                        break;
                    default:
                        // Read as unsigned int before widening, so -1 under %x prints eight f
                        // digits where int has 32 bits, not sixteen.
                        V = va_arg(Ap, unsigned int);
                        break;
                }
                AppendFormatted(Out, Spec, V);
                break;
            }
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
            case u'a':
            case u'A':
            {
                if (Length == ELength::BigL)
                {
                    Spec += 'L';
                    Spec += char(Conv);
                    AppendFormatted(Out, Spec, va_arg(Ap, long double));
                }
                else
                {
                    Spec += char(Conv);
                    // A float argument arrives promoted to double, so this branch serves both.
                    AppendFormatted(Out, Spec, va_arg(Ap, double));
                }
                break;
            }
            case u'p':
            {
                Spec += 'p';
                AppendFormatted(Out, Spec, va_arg(Ap, void*));
                break;
            }
            case u'c':
            {
                // With "h" the low byte becomes the unit directly, without UTF-8 decoding. A zero
                // character is still appended, since the view has an explicit length of 1.
                TCHAR C = Length == ELength::H ? TCHAR(uint8(va_arg(Ap, int))) : TCHAR(va_arg(Ap, int));
                AppendPadded(Out, std::u16string_view(&C, 1), Width, LeftAlign);
                break;
            }
            case u's':
            {
                std::u16string Text;
                if (Length == ELength::H)
                {
                    const char* S = va_arg(Ap, const char*);
                    // The decoded FString is a temporary; assigning to Text copies its characters
                    // before it is destroyed.
                    Text = FromUtf8(S ? std::string_view(S) : std::string_view("(null)")).Str();
                }
                else
                {
                    const TCHAR* S = va_arg(Ap, const TCHAR*);
                    Text = S ? S : u"(null)";
                }
                // Precision counts UTF-16 units after decoding, not bytes, and can cut between the
                // halves of a surrogate pair. The argument must be null-terminated even with a
                // precision, because it is read in full first.
                if (Precision >= 0 && size_t(Precision) < Text.size())
                    Text.resize(size_t(Precision));
                AppendPadded(Out, Text, Width, LeftAlign);
                break;
            }
            case u'n':
                // Never writes through the argument.
                (void)va_arg(Ap, void*);
                // The argument is still consumed so that the conversions after it read the right
                // ones.
                break;
            default:
                // Unknown conversion: kept as written, no argument taken.
                Out.append(Start, P);
                break;
        }
    }
    va_end(Ap);
    return FString(std::move(Out));
}

// ---------------------------------------------------------------------------
// Comparison and search

int32 FString::Compare(const FString& O, ESearchCase Case) const
{
    if (Case == ESearchCase::IgnoreCase)
        return appStricmp(Data, O.Data);
    // Exact comparison orders by unit value, reduced to -1, 0 or 1 to match appStricmp.
    const int C = Data.compare(O.Data);
    return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

static bool MatchAt(std::u16string_view Hay, size_t At, std::u16string_view Sub, ESearchCase Case)
{
    // An empty Sub matches at any position up to and including the end of Hay.
    if (At + Sub.size() > Hay.size())
        return false;
    if (Case == ESearchCase::CaseSensitive)
        return Hay.substr(At, Sub.size()) == Sub;
    for (size_t I = 0; I < Sub.size(); ++I)
    {
        if (appToUpper(Hay[At + I]) != appToUpper(Sub[I]))
            return false;
    }
    return true;
}

int32 FString::InStr(const FString& Sub, bool FromEnd, ESearchCase Case) const
{
    // Must come before the subtraction below, which would wrap around for a longer Sub.
    if (Sub.Data.size() > Data.size())
        return INDEX_NONE;
    const size_t Last = Data.size() - Sub.Data.size();
    if (FromEnd)
    {
        for (size_t I = Last + 1; I-- > 0;)
        {
            if (MatchAt(Data, I, Sub.Data, Case))
                return int32(I);
        }
    }
    else
    {
        for (size_t I = 0; I <= Last; ++I)
        {
            if (MatchAt(Data, I, Sub.Data, Case))
                return int32(I);
        }
    }
    return INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase Case) const
{
    return MatchAt(Data, 0, Prefix.Data, Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase Case) const
{
    // The length test guards the subtraction that follows it.
    return Suffix.Data.size() <= Data.size() &&
           MatchAt(Data, Data.size() - Suffix.Data.size(), Suffix.Data, Case);
}

FString FString::Left(int32 Count) const
{
    return FString(Data.substr(0, size_t(Clamp(Count, 0, Len()))));
}

FString FString::Right(int32 Count) const
{
    // Negative counts give an empty string and oversized ones the whole string, as in Left.
    const int32 N = Clamp(Count, 0, Len());
    return FString(Data.substr(size_t(Len() - N)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
    int64 S = Start;
    // Summed in 64 bits because the default Count is INT32_MAX. The end is fixed before Start is
    // clamped, so a negative Start uses up part of Count: Mid(-2, 5) of "abcdef" is "abc".
    int64 E = int64(Start) + int64(Count);
    S = Clamp<int64>(S, 0, Len());
    // Using S as the lower bound turns a negative Count, or a Start past the end, into an empty
    // result.
    E = Clamp<int64>(E, S, Len());
    return FString(Data.substr(size_t(S), size_t(E - S)));
}

FString FString::ToUpper() const
{
    std::u16string Out(Data);
    for (TCHAR& C : Out)
        C = appToUpper(C);
    return FString(std::move(Out));
}

FString FString::ToLower() const
{
    std::u16string Out(Data);
    for (TCHAR& C : Out)
        C = appToLower(C);
    return FString(std::move(Out));
}

FString FString::Trim() const
{
    size_t B = 0;
    size_t E = Data.size();
    while (B < E && appIsWhitespace(Data[B]))
        ++B;
    // Stops at B, so a string of white space alone ends with B equal to E and gives an empty
    // result.
    while (E > B && appIsWhitespace(Data[E - 1]))
        --E;
    return FString(Data.substr(B, E - B));
}

FString FString::Replace(const FString& From, const FString& To, ESearchCase Case) const
{
    // An empty From would match everywhere without advancing I, and the loop would never end.
    if (From.IsEmpty())
        return *this;
    std::u16string Out;
    size_t I = 0;
    while (I < Data.size())
    {
        if (MatchAt(Data, I, From.Data, Case))
        {
            // Inserted text is not searched again, so replacing "a" with "aa" in "aba" gives
            // "aabaa" and terminates.
            Out += To.Data;
            I += From.Data.size();
        }
        else
        {
            Out += Data[I++];
        }
    }
    return FString(std::move(Out));
}

TArray<FString> FString::Split(const FString& Delim, bool CullEmpty) const
{
    TArray<FString> Out;
    auto Add = [&](size_t B, size_t E)
    {
        if (E > B || !CullEmpty)
            Out.emplace_back(std::u16string_view(Data).substr(B, E - B));
    };
    if (Delim.IsEmpty())
    {
        // With no delimiter the whole string is the single piece, still subject to CullEmpty.
        Add(0, Data.size());
        return Out;
    }
    size_t Begin = 0;
    size_t I = 0;
    while (I + Delim.Data.size() <= Data.size())
    {
        // Delimiters match exactly, unlike the default in Replace and InStr: splitting "1x2X3" at
        // "x" gives "1" and "2X3".
        if (MatchAt(Data, I, Delim.Data, ESearchCase::CaseSensitive))
        {
            Add(Begin, I);
            I += Delim.Data.size();
            Begin = I;
        }
        else
        {
            ++I;
        }
    }
    // Adds the piece after the last delimiter. "a,,b" gives "a" and "b", or "a", "" and "b" when
    // empty pieces are kept.
    Add(Begin, Data.size());
    return Out;
}

// ---------------------------------------------------------------------------
// Numbers

int32 FString::ToInt() const
{
    size_t I = 0;
    while (I < Data.size() && appIsWhitespace(Data[I]))
        ++I;
    bool Negative = false;
    if (I < Data.size() && (Data[I] == u'-' || Data[I] == u'+'))
        Negative = Data[I++] == u'-';
    int64 V = 0;
    for (; I < Data.size() && Data[I] >= u'0' && Data[I] <= u'9'; ++I)
    {
        V = V * 10 + (Data[I] - u'0');
        // Capping at one past INT32_MAX on each digit keeps V far from int64 overflow, yet still
        // lets "-2147483648" through exactly. The positive form is clamped to 2147483647 below.
        if (V > int64(INT32_MAX) + 1)
            V = int64(INT32_MAX) + 1; // saturates like the runtime's atoi
    }
    if (Negative)
        V = -V;
    return int32(Clamp<int64>(V, INT32_MIN, INT32_MAX));
}

double FString::ToDouble() const
{
    std::string Narrow;
    // Non-ASCII units become a character that cannot be part of a number, so strtod stops there.
    // Text without a leading number gives 0.
    for (TCHAR C : Data)
        Narrow += C < 0x80 ? char(C) : '\x7f';
    return std::strtod(Narrow.c_str(), nullptr);
}

FString FString::FromInt(int64 V)
{
    const std::string S = std::to_string(V);
    return FString(std::u16string(S.begin(), S.end()));
}

// ---------------------------------------------------------------------------
// Archive form

FArchive& operator<<(FArchive& Ar, FString& S)
{
    int32 Count = S.Len();
    Ar << Count;
    if (Ar.IsError())
        return Ar;
    if (Ar.IsLoading())
    {
        // A negative TotalSize is treated as an unknown size, and then only the sign of Count is
        // checked.
        const int64 Left = Ar.TotalSize() >= 0 ? Ar.TotalSize() - Ar.Tell() : INT64_MAX;
        // Checked before the allocation, so a corrupt count cannot reserve far more memory than
        // the archive has data for. Each unit takes two bytes, and the product is formed in 64
        // bits.
        if (Count < 0 || int64(Count) * 2 > Left)
        {
            Ar.SetError(FString::Printf(u"string length %d out of range", Count));
            S.Empty();
            return Ar;
        }
        S.Data.assign(size_t(Count), u'\0');
    }
    if (Ar.ForceByteSwapping())
    {
        // Goes unit by unit so that each 16-bit value is swapped on its own; the block transfer
        // below passes raw bytes.
        for (TCHAR& C : S.Data)
            Ar << C;
    }
    else if (Count > 0)
    {
        Ar.Serialize(S.Data.data(), int64(Count) * 2);
    }
    // A failed read leaves the string empty instead of holding zeros or part of the text.
    if (Ar.IsLoading() && Ar.IsError())
        S.Empty();
    return Ar;
}
