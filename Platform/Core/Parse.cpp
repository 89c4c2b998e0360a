/*
 * Finds keys, switches, tokens, command words and numbers in null-terminated text. The Parse
 * overloads rest on FindValue: the string one cuts the value out of the stream, and the number
 * ones call that and check the result with LeadingNumber before converting. ParseParam walks the
 * stream with ParseToken, on a pointer of its own. Output values are written only on success, so a
 * caller can preset a default and ignore a false answer.
 */
#include "Platform/Core/Parse.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
bool IsWordChar(TCHAR C)
{
    return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_';
}

// The terminator counts as a mismatch, so a stream shorter than Text stops the loop there and
// nothing past its end is read.
bool MatchNoCase(const TCHAR* At, std::u16string_view Text)
{
    for (size_t I = 0; I < Text.size(); ++I)
    {
        if (At[I] == 0 || appToUpper(At[I]) != appToUpper(Text[I]))
            return false;
    }
    return true;
}

// Where the value after Match begins, or nullptr.
const TCHAR* FindValue(const TCHAR* Stream, const TCHAR* Match)
{
    if (!Stream || !Match || !*Match)
        return nullptr;
    const std::u16string_view M(Match);
    const bool HasEquals = M.back() == u'=';
    for (const TCHAR* P = Stream; *P; ++P)
    {
        // A key must start a word: "Key=" is not found inside "MyKey=3" but is in "-Key=3".
        // Testing P against Stream first keeps P[-1] inside the text.
        if (P != Stream && IsWordChar(P[-1]))
            continue;
        if (!MatchNoCase(P, M))
            continue;
        const TCHAR* V = P + M.size();
        if (HasEquals)
            return V;
        // Without '=' right after it the hit is dropped and the scan goes on: "Key" in "Keys=1
        // Key=2" gives 2.
        if (*V == u'=')
            return V + 1;
    }
    return nullptr;
}

// The number text at the start of Value, in ASCII; empty when none.
std::string LeadingNumber(const FString& Value, bool Float)
{
    std::string Out;
    for (TCHAR C : Value.Str())
    {
        if (C >= 0x80)
            break;
        Out += char(C);
    }
    // Digits must come first (after a sign), so "inf", "nan" and " 5" are refused.
    size_t I = (!Out.empty() && (Out[0] == '+' || Out[0] == '-')) ? 1 : 0;
    auto IsDigit = [&](size_t At) { return At < Out.size() && Out[At] >= '0' && Out[At] <= '9'; };
    if (!IsDigit(I) && !(Float && I < Out.size() && Out[I] == '.' && IsDigit(I + 1)))
        return std::string();
    const char* Begin = Out.c_str();
    char* End = nullptr;
    if (Float)
        (void)std::strtod(Begin, &End);
    else
        (void)std::strtoll(Begin, &End, 10);
    // End marks where the conversion stopped, so "12abc" gives "12".
    return Out.substr(0, size_t(End - Begin));
}
} // namespace

bool ParseParam(const TCHAR* Stream, const TCHAR* Param)
{
    if (!Stream || !Param || !*Param)
        return false;
    FString Token;
    const TCHAR* P = Stream;
    while (ParseToken(P, Token))
    {
        const TCHAR* Word = *Token;
        if (*Word == u'-')
            ++Word;
        if (appStricmp(Word, Param) == 0)
            return true;
    }
    return false;
}

bool Parse(const TCHAR* Stream, const TCHAR* Match, FString& Value)
{
    const TCHAR* V = FindValue(Stream, Match);
    if (!V)
        return false;
    std::u16string Out;
    if (*V == u'"')
    {
        // A missing closing quote takes everything up to the end of the stream.
        for (++V; *V && *V != u'"'; ++V)
            Out += *V;
    }
    else
    {
        for (; *V && !appIsWhitespace(*V) && *V != u','; ++V)
            Out += *V;
    }
    Value = FString(std::move(Out));
    return true;
}

bool Parse(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
    FString Text;
    if (!Parse(Stream, Match, Text) || LeadingNumber(Text, false).empty())
        return false;
    Value = Text.ToInt();
    return true;
}

bool Parse(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
    FString Text;
    if (!Parse(Stream, Match, Text))
        return false;
    const std::string Number = LeadingNumber(Text, true);
    if (Number.empty())
        return false;
    Value = std::strtof(Number.c_str(), nullptr);
    return true;
}

bool ParseToken(const TCHAR*& Stream, FString& Token)
{
    if (!Stream)
        return false;
    while (appIsWhitespace(*Stream))
        ++Stream;
    if (!*Stream)
        return false;
    std::u16string Out;
    bool InQuotes = false;
    // Quotes only switch the state, so "" alone yields an empty token and still answers true.
    for (; *Stream && (InQuotes || !appIsWhitespace(*Stream)); ++Stream)
    {
        if (*Stream == u'"')
            InQuotes = !InQuotes;
        else
            Out += *Stream;
    }
    Token = FString(std::move(Out));
    return true;
}

bool ParseCommand(const TCHAR*& Stream, const TCHAR* Match)
{
    if (!Stream || !Match || !*Match)
        return false;
    auto IsBlank = [](TCHAR C) { return C == u' ' || C == u'\t'; };
    auto IsAlnum = [](TCHAR C) { return IsWordChar(C) && C != u'_'; };
    const TCHAR* P = Stream;
    while (IsBlank(*P))
        ++P;
    const std::u16string_view M(Match);
    // After a match, P[M.size()] is at worst the terminator. "GETX" fails for "GET", while "GET_X"
    // matches and leaves Stream at "_X".
    if (!MatchNoCase(P, M) || IsAlnum(P[M.size()]))
        return false;
    P += M.size();
    while (IsBlank(*P))
        ++P;
    Stream = P;
    return true;
}

bool ParseFloatText(const FString& Text, float& Out)
{
    const FString Trimmed = Text.Trim();
    std::string Narrow;
    for (TCHAR C : Trimmed.Str())
    {
        if (C >= 0x80)
            return false;
        Narrow += char(C);
    }
    if (Narrow.empty())
        return false;
    char* End = nullptr;
    const double V = std::strtod(Narrow.c_str(), &End);
    // End must reach the last character, so "1.5x" is refused; strtod also reads "inf" and "nan",
    // which isfinite turns away. The bound lies just below the largest float, keeping the
    // narrowing finite.
    if (End != Narrow.c_str() + Narrow.size() || !std::isfinite(V) || std::fabs(V) > 3.0e38)
        return false;
    Out = float(V);
    return true;
}
