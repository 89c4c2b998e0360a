/*
 * Reads small text files and picks numbers or keyed values out of them. Read fetches the whole
 * file, ReadLine cuts its first line and ReadNumber parses that line, so a failure lower down
 * reaches the caller as an empty optional. Values works on text already in memory and touches no
 * file.
 */
#include "Platform/D3D9/SysFiles.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace SysFiles
{
std::optional<std::string> Read(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return std::nullopt;
    std::ostringstream Out;
    // Copies until the end of the stream without asking for a size, since /proc files report a
    // size of zero.
    Out << In.rdbuf();
    if (In.bad())
        return std::nullopt;
    return Out.str();
}

std::string Trim(std::string_view Text)
{
    const auto IsSpace = [](char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; };
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    return std::string(Text);
}

std::optional<std::string> ReadLine(const std::string& Path)
{
    std::optional<std::string> Text = Read(Path);
    if (!Text)
        return std::nullopt;
    // Without a line break find gives npos, and substr then takes the whole text.
    return Trim(std::string_view(*Text).substr(0, Text->find('\n')));
}

std::optional<uint64> ReadNumber(const std::string& Path)
{
    std::optional<std::string> Line = ReadLine(Path);
    if (!Line || Line->empty())
        return std::nullopt;
    std::string_view S = *Line;
    int Base = 10;
    if (S.starts_with("0x") || S.starts_with("0X"))
    {
        S.remove_prefix(2);
        Base = 16;
    }
    uint64 Value = 0;
    const auto R = std::from_chars(S.data(), S.data() + S.size(), Value, Base);
    // Only the leading digits must parse: "12 kB" gives 12, while "-1" and a bare "0x" give
    // nothing.
    if (R.ec != std::errc() || S.empty())
        return std::nullopt;
    return Value;
}

std::vector<std::string> Values(std::string_view Text, std::string_view Key)
{
    std::vector<std::string> Out;
    while (!Text.empty())
    {
        const size_t End = Text.find('\n');
        const std::string_view Line = Text.substr(0, End);
        Text = End == std::string_view::npos ? std::string_view() : Text.substr(End + 1);
        const size_t Colon = Line.find(':');
        if (Colon == std::string_view::npos)
            continue;
        // The whole trimmed key must match, so "apicid" does not pick up "initial apicid" lines.
        // Only the first colon splits, so a value may contain more of them.
        if (Trim(Line.substr(0, Colon)) == Key)
            Out.push_back(Trim(Line.substr(Colon + 1)));
    }
    return Out;
}
} // namespace SysFiles
