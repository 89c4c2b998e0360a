// Pieces every test program shares: a capture of logged lines and a scratch
// folder of the running test.
#pragma once

#include "Platform/Core/Environment.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

// With VENDRAKE_UPDATE_FIXTURES=1 a test that compares with a fixture writes
// it instead.
inline bool ShouldUpdateFixtures()
{
    const char* Update = appGetEnv("VENDRAKE_UPDATE_FIXTURES");
    return Update && std::string_view(Update) == "1";
}

// Whether a capture keeps the log's echo to stdout while it lives.
enum class ELogEcho
{
    Keep,
    Mute, // echo off while alive, back on afterwards
};

// How a captured line reads: the text alone, or "Category: text".
enum class ELogLine
{
    Text,
    WithCategory,
};

// Tag: capture the lines of every category.
struct FAnyLogCategory
{
};
inline constexpr FAnyLogCategory AnyLogCategory{};

// The lines logged while it lives, of one category or of all; each line is
// kept as TLine (std::string as UTF-8, or FString).
template <class TLine> class TLogCapture : public FOutputDevice
{
    static_assert(std::is_same_v<TLine, std::string> || std::is_same_v<TLine, FString>);

public:
    explicit TLogCapture(FName InCategory = NAME_Warning, ELogEcho InEcho = ELogEcho::Keep,
                         ELogLine InForm = ELogLine::Text)
        : Category(InCategory), Echo(InEcho), Form(InForm)
    {
        Attach();
    }
    explicit TLogCapture(FAnyLogCategory, ELogEcho InEcho = ELogEcho::Keep, ELogLine InForm = ELogLine::Text)
        : Echo(InEcho), Form(InForm)
    {
        Attach();
    }
    ~TLogCapture() override
    {
        GLog->RemoveOutputDevice(this);
        if (Echo == ELogEcho::Mute)
            GLog->SetEcho(true);
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    void Serialize(const TCHAR* Text, FName InCategory) override
    {
        if (Category && InCategory != *Category)
            return;
        FString Line =
            Form == ELogLine::WithCategory ? InCategory.ToString() + TEXT(": ") + Text : FString(Text);
        if constexpr (std::is_same_v<TLine, FString>)
            Lines.push_back(std::move(Line));
        else
            Lines.push_back(Line.ToUtf8());
    }

    // Whether a line is exactly Line.
    bool Has(const TLine& Line) const { return Count(Line) > 0; }
    // How many lines are exactly Line.
    int Count(const TLine& Line) const { return int(std::count(Lines.begin(), Lines.end(), Line)); }

    // Whether a line holds Part.
    bool Contains(const TLine& Part) const
    {
        return std::any_of(Lines.begin(), Lines.end(), [&](const TLine& L) { return Holds(L, Part); });
    }
    // Every line, each ended by LF.
    TLine All() const
    {
        TLine Out;
        for (const TLine& L : Lines)
        {
            if constexpr (std::is_same_v<TLine, FString>)
                Out += L + TEXT("\n");
            else
                (Out += L) += '\n';
        }
        return Out;
    }

    std::vector<TLine> Lines;

private:
    void Attach()
    {
        if (Echo == ELogEcho::Mute)
            GLog->SetEcho(false);
        GLog->AddOutputDevice(this);
    }
    static bool Holds(const TLine& Line, const TLine& Part)
    {
        if constexpr (std::is_same_v<TLine, FString>)
            return Line.InStr(Part) >= 0;
        else
            return Line.find(Part) != std::string::npos;
    }

    std::optional<FName> Category; // none: every category
    ELogEcho Echo;
    ELogLine Form;
};

using FLogCapture = TLogCapture<std::string>;

// A folder of the running test in the working directory,
// scratch_<suite>_<test>[_<tag>]_<pid> (ctest runs test processes side by side
// in one folder), made fresh and removed with its content when the object goes.
class FTestScratchDir
{
public:
    explicit FTestScratchDir(std::string_view Tag = {}) : Path(std::filesystem::absolute(Name(Tag)))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FTestScratchDir()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
    FTestScratchDir(const FTestScratchDir&) = delete;
    FTestScratchDir& operator=(const FTestScratchDir&) = delete;

    // Writes a file below the folder (path with '/'), making its folders.
    void Write(const std::string& Rel, std::string_view Bytes) const
    {
        const std::filesystem::path File = Path / Rel;
        std::filesystem::create_directories(File.parent_path());
        std::ofstream Out(File, std::ios::binary | std::ios::trunc);
        Out.write(Bytes.data(), std::streamsize(Bytes.size()));
        EXPECT_TRUE(Out.good()) << File;
    }
    // A file below the folder; empty when missing.
    std::string Read(const std::string& Rel) const
    {
        std::ifstream In(Path / Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    const std::filesystem::path Path;

private:
    static std::string Name(std::string_view Tag)
    {
        std::string Out = "scratch";
        if (const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info())
            ((Out += '_') += Info->test_suite_name()) += std::string("_") + Info->name();
        if (!Tag.empty())
            (Out += '_') += Tag;
        Out += "_" + std::to_string(::getpid());
        std::replace(Out.begin(), Out.end(), '/', '_');
        return Out;
    }
};
