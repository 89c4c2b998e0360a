// UTF-16 text: the engine's string type.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

class FArchive;

enum class ESearchCase
{
    CaseSensitive,
    IgnoreCase,
};

class FString
{
public:
    FString() = default;
    FString(const TCHAR* S) : Data(S ? S : u"") {}
    FString(std::u16string S) : Data(std::move(S)) {}
    FString(std::u16string_view S) : Data(S) {}
    FString(const TCHAR* S, int32 Count) : Data(S && Count > 0 ? S : u"", S && Count > 0 ? size_t(Count) : 0)
    {
    }

    // UTF-8 in and out (source literals, file names, terminal output).
    static FString FromUtf8(std::string_view Utf8);
    std::string ToUtf8() const;

    // printf-style formatting. %s takes a const TCHAR*, %hs a const char*,
    // %c a TCHAR (passed as int); %d %i %u %x %X %o %f %e %g %p %% with
    // flags, width, precision and the l/ll/h/z length modifiers as in printf.
    static FString Printf(const TCHAR* Fmt, ...);
    static FString VPrintf(const TCHAR* Fmt, va_list Args);

    const TCHAR* operator*() const { return Data.c_str(); }
    const std::u16string& Str() const { return Data; }
    std::u16string& Str() { return Data; }
    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty() { Data.clear(); }
    TCHAR operator[](int32 I) const { return Data[I]; }
    TCHAR& operator[](int32 I) { return Data[I]; }

    FString& operator+=(const FString& O)
    {
        Data += O.Data;
        return *this;
    }
    FString& operator+=(const TCHAR* O)
    {
        Data += O;
        return *this;
    }
    FString& operator+=(TCHAR C)
    {
        Data += C;
        return *this;
    }
    friend FString operator+(FString A, const FString& B)
    {
        A += B;
        return A;
    }
    friend FString operator+(FString A, const TCHAR* B)
    {
        A += B;
        return A;
    }
    friend FString operator+(const TCHAR* A, const FString& B) { return FString(A) + B; }

    // The engine compares strings without case.
    friend bool operator==(const FString& A, const FString& B) { return A.Compare(B) == 0; }
    friend bool operator==(const FString& A, const TCHAR* B) { return A.Compare(B) == 0; }
    int32 Compare(const FString& O, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool Equals(const FString& O, ESearchCase Case = ESearchCase::IgnoreCase) const
    {
        return Compare(O, Case) == 0;
    }
    // Exact ordering, so FString can key std::map.
    friend bool operator<(const FString& A, const FString& B) { return A.Data < B.Data; }

    int32 InStr(const FString& Sub, bool FromEnd = false, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool StartsWith(const FString& Prefix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString Mid(int32 Start, int32 Count = INT32_MAX) const;
    FString ToUpper() const;
    FString ToLower() const;
    FString Trim() const; // leading and trailing white space removed
    FString Replace(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase) const;
    // Splits at every occurrence of Delim; empty pieces are dropped when CullEmpty.
    TArray<FString> Split(const FString& Delim, bool CullEmpty = true) const;

    int32 ToInt() const; // like atoi: leading sign and digits, 0 otherwise
    double ToDouble() const;
    static FString FromInt(int64 V);

    // Stored as int32 count of UTF-16 units followed by the units (no terminator).
    friend FArchive& operator<<(FArchive& Ar, FString& S);

private:
    std::u16string Data;
};

// Case-insensitive compare of UTF-16 text; ASCII and full-width Latin letters fold.
int32 appStricmp(std::u16string_view A, std::u16string_view B);
TCHAR appToUpper(TCHAR C);
TCHAR appToLower(TCHAR C);
// Space, tab, CR, LF, VT and FF.
bool appIsWhitespace(TCHAR C);

// Hash for unordered containers keyed without case.
struct FStringNoCaseHash
{
    size_t operator()(const FString& S) const;
};
struct FStringNoCaseEqual
{
    bool operator()(const FString& A, const FString& B) const { return A.Compare(B) == 0; }
};
