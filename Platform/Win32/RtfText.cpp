/*
 * Turns RTF into plain text in a single pass over the bytes, with a stack of groups for the state
 * that braces save and restore. Plain bytes and hex escapes collect in a buffer that is converted
 * from code page 932 as one run, while Unicode units and character words go straight to the output
 * after that buffer is flushed. Control words are parsed first and then applied, either changing
 * the state, moving the position or adding a character.
 */
#include "Platform/Win32/RtfText.h"

#include "Platform/Core/CodePage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// State that ends with its group: a closing brace brings back the values of the group around it.
struct FRtfGroup
{
    bool bSkip = false;
    int32 UnicodeSkip = 1; // \ucN
};

// Control words that start a destination whose text is not shown.
constexpr std::array<std::string_view, 27> SkippedDestinations = {
    "fonttbl",
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "footnote",
    "object",
    "listtable",
    "listoverridetable",
    "rsidtbl",
    "generator",
    "xmlnstbl",
    "themedata",
    "colorschememapping",
    "latentstyles",
    "datastore",
    "fldinst",
    "filetbl",
    "revtbl",
};

struct FRtfWord
{
    std::string_view Word;
    char16_t Char;
};

// Control words that stand for one character.
constexpr std::array<FRtfWord, 15> CharacterWords = {{
    {"par", u'\n'},
    {"line", u'\n'},
    {"sect", u'\n'},
    {"page", u'\n'},
    {"row", u'\n'},
    {"tab", u'\t'},
    {"cell", u'\t'},
    {"emdash", u'\u2014'},
    {"endash", u'\u2013'},
    {"bullet", u'\u2022'},
    {"lquote", u'\u2018'},
    {"rquote", u'\u2019'},
    {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'},
    {"emspace", u' '},
}};

// Answers -1 for anything but a hex digit, which lets the caller drop a malformed escape.
int32 HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

bool IsLetter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}
bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Serves one Read call, which moves the output away. It only views the input, so the text must
// outlive the reader.
class FRtfReader
{
public:
    explicit FRtfReader(std::string_view InRtf) : Rtf(InRtf) {}

    FString Read()
    {
        // The root entry is never popped, so Group() is valid even when the input has more closing
        // than opening braces.
        Groups.push_back(FRtfGroup{});
        while (Pos < Rtf.size())
        {
            const char C = Rtf[Pos++];
            switch (C)
            {
                case '{':
                    // The new group starts as a copy, so everything nested in a skipped
                    // destination is skipped as well.
                    Groups.push_back(Groups.back());
                    break;
                case '}':
                    // Converting here keeps a lead byte at the end of a group from pairing with a
                    // byte after the brace.
                    FlushBytes();
                    if (Groups.size() > 1)
                        Groups.pop_back();
                    break;
                case '\\':
                    ReadControl();
                    break;
                case '\r':
                case '\n':
                    // Raw line breaks in the source are only layout; visible ones come from
                    // control words or an escaped line break.
                    break;
                default:
                    AddByte(uint8(C));
                    break;
            }
        }
        FlushBytes();
        return FString(std::move(Out));
    }

private:
    FRtfGroup& Group() { return Groups.back(); }

    void AddByte(uint8 B)
    {
        // The skip test comes first, so hidden bytes do not use up the count of fallback
        // characters still to be dropped.
        if (Group().bSkip)
            return;
        if (PendingSkip > 0)
        {
            --PendingSkip;
            return;
        }
        Bytes.push_back(char(B));
    }

    void AddChar(char16_t C)
    {
        if (Group().bSkip)
            return;
        // Buffered bytes precede this character in the document, so they must reach the output
        // before it.
        FlushBytes();
        Out.push_back(C);
    }

    // Bytes of the code page are converted together so that a double-byte
    // character given as two \'hh escapes stays whole.
    void FlushBytes()
    {
        if (Bytes.empty())
            return;
        Out += appFromCP932(Bytes).Str();
        Bytes.clear();
    }

    // Starts just after the backslash. A non-letter is a one-character symbol; otherwise the parts
    // are letters, an optional signed number and one optional space, which belongs to the word and
    // is not shown.
    void ReadControl()
    {
        if (Pos >= Rtf.size())
            return;
        const char C = Rtf[Pos];
        if (!IsLetter(C))
        {
            ++Pos;
            ReadSymbol(C);
            return;
        }
        const size_t Start = Pos;
        while (Pos < Rtf.size() && IsLetter(Rtf[Pos]) && Pos - Start < 32)
            ++Pos;
        const std::string_view Word = Rtf.substr(Start, Pos - Start);
        bool bHasParam = false;
        int64 Param = 0;
        bool bNegative = false;
        // The minus is a sign only when a digit follows; in "\tab-x" it stays in the input and is
        // shown as text.
        if (Pos < Rtf.size() && Rtf[Pos] == '-' && Pos + 1 < Rtf.size() && IsDigit(Rtf[Pos + 1]))
        {
            bNegative = true;
            ++Pos;
        }
        size_t Digits = 0;
        while (Pos < Rtf.size() && IsDigit(Rtf[Pos]))
        {
            // Digits after the tenth are consumed but not counted, so the value stays far below
            // the int64 limit.
            if (Digits < 10)
                Param = Param * 10 + (Rtf[Pos] - '0');
            ++Digits;
            ++Pos;
            bHasParam = true;
        }
        if (bNegative)
            Param = -Param;
        if (Pos < Rtf.size() && Rtf[Pos] == ' ')
            ++Pos;
        ApplyWord(Word, bHasParam, Param);
    }

    void ReadSymbol(char C)
    {
        switch (C)
        {
            case '\'':
            {
                // An escape cut off by the end of the input moves the position to the end, which
                // stops the main loop.
                if (Pos + 2 > Rtf.size())
                {
                    Pos = Rtf.size();
                    return;
                }
                const int32 Hi = HexValue(Rtf[Pos]);
                const int32 Lo = HexValue(Rtf[Pos + 1]);
                Pos += 2;
                if (Hi < 0 || Lo < 0)
                    return;
                // \'82\'a0 arrives as the two bytes 0x82 and 0xA0, which are converted together
                // into one character, U+3042.
                AddByte(uint8(Hi * 16 + Lo));
                break;
            }
            case '\\':
            case '{':
            case '}':
                AddByte(uint8(C));
                break;
            case '~':
                AddChar(u'\u00A0');
                break;
            case '_':
                AddChar(u'\u2011');
                break;
            case '*':
                // Hides the rest of the current group, whatever destination word comes next.
                Group().bSkip = true;
                break;
            case '\r':
            case '\n':
                AddChar(u'\n');
                break;
            default: // \- (optional hyphen) and unknown symbols show nothing
                break;
        }
    }

    void ApplyWord(std::string_view Word, bool bHasParam, int64 Param)
    {
        if (Word == "u" && bHasParam)
        {
            int64 Unit = Param;
            // RTF writes the parameter as a signed 16-bit number, so units above 32767 come as
            // negatives: -4051 + 65536 = 61485.
            if (Unit < 0)
                Unit += 65536;
            if (Unit >= 0 && Unit <= 0xFFFF)
                AddChar(char16_t(Unit));
            if (!Group().bSkip)
                PendingSkip = Group().UnicodeSkip;
            return;
        }
        if (Word == "uc" && bHasParam)
        {
            // The upper bound of 16 keeps a damaged count from swallowing a long stretch of text.
            Group().UnicodeSkip = Param < 0 ? 0 : int32(std::min<int64>(Param, 16));
            return;
        }
        if (Word == "bin")
        {
            // Binary data of Param bytes follows; it is never text.
            const size_t Skip = bHasParam && Param > 0 ? size_t(Param) : 0;
            // The jump is cut at the end of the input. It must pass over the data unread, as
            // braces and backslashes in it would upset the groups.
            Pos = std::min(Rtf.size(), Pos + Skip);
            return;
        }
        // Words are compared whole and with case, so "pard" is not taken for "par" further down.
        for (std::string_view Dest : SkippedDestinations)
        {
            if (Word == Dest)
            {
                FlushBytes();
                Group().bSkip = true;
                return;
            }
        }
        for (const FRtfWord& W : CharacterWords)
        {
            if (Word == W.Word)
            {
                // A character word ends the run of fallback characters, so text after it is not
                // dropped by an unfinished count.
                PendingSkip = 0;
                AddChar(W.Char);
                return;
            }
        }
        // Formatting words (fonts, sizes, colours, paragraph layout) show nothing.
    }

    std::string_view Rtf;
    size_t Pos = 0;
    std::vector<FRtfGroup> Groups;
    std::string Bytes;
    std::u16string Out;
    int32 PendingSkip = 0;
};
} // namespace

FString appRtfToText(std::string_view Rtf)
{
    // All 5 characters must match; shorter input, even empty, simply fails the comparison and
    // takes the plain path.
    if (Rtf.substr(0, 5) != "{\\rtf")
        return appFromCP932(Rtf);
    return FRtfReader(Rtf).Read();
}
