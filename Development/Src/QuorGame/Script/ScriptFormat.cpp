/*
 * Formats narrow printf-style text in one pass over the format: literal characters are copied, and
 * each conversion is rebuilt as a small spec of its own and printed by FString::Printf with a
 * single slot value. Texts for %s come through FScriptTextSource::Resolve, from a native address
 * or a blob offset, and are widened byte by byte before printing.
 */
#include "Development/Src/QuorGame/Script/ScriptFormat.h"

#include "Platform/Core/PrintfConversion.h"

#include <cstdint>
#include <cstring>

std::string_view FScriptTextSource::Resolve(PTRINT Value) const
{
    if (!bFromBlob)
    {
        const char* Text = reinterpret_cast<const char*>(Value);
        return Text ? std::string_view(Text) : std::string_view("(null)");
    }
    // The offset must lie in 0..BlobSize-1 and a zero must follow before the blob ends: with
    // BlobSize 10 and Value 8, only bytes 8 and 9 are searched.
    if (!Blob || Value < 0 || Value >= BlobSize)
        return {};
    const auto* Start = Blob + Value;
    const void* End = std::memchr(Start, 0, size_t(BlobSize - Value));
    if (!End)
        return {};
    return std::string_view(reinterpret_cast<const char*>(Start),
                            size_t(static_cast<const uint8*>(End) - Start));
}

FString Script_WidenBytewise(std::string_view Text)
{
    std::u16string Wide(Text.size(), u'\0');
    // The uint8 cast keeps byte 0xE9 as character 0x00E9; a signed char would widen to 0xFFE9.
    for (size_t I = 0; I < Text.size(); ++I)
        Wide[I] = TCHAR(uint8(Text[I]));
    return FString(std::move(Wide));
}

namespace
{
bool IsLength(TCHAR C)
{
    return C == u'h' || C == u'l' || C == u'L' || C == u'z' || C == u'j' || C == u't' || C == u'q' ||
           C == u'I';
}
} // namespace

FString Script_FormatNarrow(std::string_view Format, const PTRINT* Values, int32 Count,
                            const FScriptTextSource& Source, int32 MaxFormatChars, int32 MaxChars)
{
    if (MaxFormatChars >= 0 && Format.size() > size_t(MaxFormatChars))
        Format = Format.substr(0, size_t(MaxFormatChars));
    const std::u16string Fmt = Script_WidenBytewise(Format).Str();

    int32 Next = 0;
    auto NextValue = [&]() -> PTRINT { return Next < Count ? Values[Next++] : (++Next, PTRINT(0)); };

    std::u16string Out;
    size_t I = 0;
    while (I < Fmt.size())
    {
        const TCHAR C = Fmt[I];
        if (C != u'%')
        {
            Out += C;
            ++I;
            continue;
        }
        const size_t Start = I++;
        // One conversion spec, rebuilt without length modifiers.
        FPrintfConversionPrefix Prefix;
        I = appParsePrintfPrefix(Fmt, I, INT32_MAX, Prefix);
        std::u16string Spec = u"%";
        Spec += Prefix.Flags;
        // Star values are taken before the converted value, as printf orders them, and written
        // into the spec as digits, so Printf gets just one argument.
        if (Prefix.bWidthStar)
            Spec += FString::FromInt(int32(NextValue())).Str();
        else
            Spec += Prefix.WidthDigits;
        if (Prefix.bPrecision)
        {
            Spec += u'.';
            if (Prefix.bPrecisionStar)
            {
                const int32 Precision = int32(NextValue());
                Spec += FString::FromInt(Precision < 0 ? 0 : Precision).Str();
            }
            else
                Spec += Prefix.PrecisionDigits;
        }
        // Length modifiers are dropped because the cases below pass arguments of fixed types:
        // "%lld" and "%I64d" both become "%d" with an int.
        while (I < Fmt.size() && IsLength(Fmt[I]))
        {
            if (Fmt[I++] == u'I') // I32, I64
                while (I < Fmt.size() && Fmt[I] >= u'0' && Fmt[I] <= u'9')
                    ++I;
        }
        // The format ended inside a conversion, so the unfinished piece is copied from its percent
        // sign: "ab%5" gives "ab%5".
        if (I >= Fmt.size())
        {
            Out.append(Fmt, Start, std::u16string::npos);
            break;
        }
        const TCHAR Conv = Fmt[I++];
        switch (Conv)
        {
            case u'%':
                Out += u'%';
                break;
            case u'd':
            case u'i':
            case u'c':
                Spec += Conv;
                Out += FString::Printf(Spec.c_str(), int(int32(NextValue()))).Str();
                break;
            case u'u':
            case u'x':
            case u'X':
            case u'o':
                Spec += Conv;
                Out += FString::Printf(Spec.c_str(), unsigned(uint32(int32(NextValue())))).Str();
                break;
            case u'e':
            case u'E':
            case u'f':
            case u'F':
            case u'g':
            case u'G':
                Spec += Conv;
                Out += FString::Printf(Spec.c_str(), double(int32(NextValue()))).Str();
                break;
            case u'p':
                Spec += Conv;
                Out += FString::Printf(Spec.c_str(), reinterpret_cast<void*>(NextValue())).Str();
                break;
            case u's':
            case u'S':
            {
                Spec += u's';
                // Must be read before NextValue moves Next on. A missing value gives an empty
                // text, while a given null address prints "(null)".
                const bool bGiven = Next < Count;
                const PTRINT Value = NextValue();
                const FString Text = bGiven ? Script_WidenBytewise(Source.Resolve(Value)) : FString();
                Out += FString::Printf(Spec.c_str(), *Text).Str();
                break;
            }
            default:
                Out.append(Fmt, Start, I - Start);
                break;
        }
        // This only saves work on later conversions. Literal text can still pass the limit, so the
        // resize after the loop sets the exact length.
        if (MaxChars >= 0 && Out.size() >= size_t(MaxChars))
            break;
    }
    if (MaxChars >= 0 && Out.size() > size_t(MaxChars))
        Out.resize(size_t(MaxChars));
    return FString(std::move(Out));
}
