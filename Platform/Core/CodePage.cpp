#include "Platform/Core/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <iconv.h>

namespace
{
// One conversion descriptor per thread and direction (iconv state is not shared).
class FIconv
{
public:
    FIconv(const char* To, const char* From) : Cd(iconv_open(To, From)) {}
    ~FIconv()
    {
        if (Valid())
            iconv_close(Cd);
    }
    FIconv(const FIconv&) = delete;
    FIconv& operator=(const FIconv&) = delete;
    bool Valid() const { return Cd != reinterpret_cast<iconv_t>(-1); }

    // Converts In; at a sequence it cannot convert it appends Replacement and
    // skips SkipUnit bytes of input (twice that for a UTF-16 surrogate pair).
    std::string Convert(const char* In, size_t InSize, const std::string& Replacement, size_t SkipUnit)
    {
        std::string Out;
        if (!Valid())
            return Out;
        iconv(Cd, nullptr, nullptr, nullptr, nullptr);
        char* Src = const_cast<char*>(In);
        size_t SrcLeft = InSize;
        char Buffer[1024];
        while (SrcLeft > 0)
        {
            char* Dst = Buffer;
            size_t DstLeft = sizeof(Buffer);
            const size_t R = iconv(Cd, &Src, &SrcLeft, &Dst, &DstLeft);
            Out.append(Buffer, size_t(Dst - Buffer));
            if (R != size_t(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ (bad or unmappable) or EINVAL (cut short at the end).
            Out += Replacement;
            size_t Skip = std::min(SkipUnit, SrcLeft);
            if (SkipUnit == 2 && SrcLeft >= 4)
            {
                const uint16 Unit = uint16(uint8(Src[0]) | (uint8(Src[1]) << 8));
                const uint16 Next = uint16(uint8(Src[2]) | (uint8(Src[3]) << 8));
                if (Unit >= 0xD800 && Unit <= 0xDBFF && Next >= 0xDC00 && Next <= 0xDFFF)
                    Skip = 4;
            }
            Src += Skip;
            SrcLeft -= Skip;
            iconv(Cd, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush any shift state.
        char* Dst = Buffer;
        size_t DstLeft = sizeof(Buffer);
        iconv(Cd, nullptr, nullptr, &Dst, &DstLeft);
        Out.append(Buffer, size_t(Dst - Buffer));
        return Out;
    }

private:
    iconv_t Cd;
};
} // namespace

FString appFromCP932(std::string_view Bytes)
{
    thread_local FIconv Conv("UTF-16LE", "CP932");
    const std::string Wide = Conv.Convert(Bytes.data(), Bytes.size(), std::string("?\0", 2), 1);
    std::u16string Out(Wide.size() / 2, u'\0');
    for (size_t I = 0; I < Out.size(); ++I)
        Out[I] = TCHAR(uint8(Wide[2 * I]) | (uint8(Wide[2 * I + 1]) << 8));
    return FString(std::move(Out));
}

std::string appToCP932(const FString& Text)
{
    thread_local FIconv Conv("CP932", "UTF-16LE");
    std::string Wide(size_t(Text.Len()) * 2, '\0');
    for (int32 I = 0; I < Text.Len(); ++I)
    {
        Wide[2 * size_t(I)] = char(Text[I] & 0xFF);
        Wide[2 * size_t(I) + 1] = char(Text[I] >> 8);
    }
    return Conv.Convert(Wide.data(), Wide.size(), "?", 2);
}
