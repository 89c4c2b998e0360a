// The entries of the binary-to-package commandlet: names and extensions, the
// list file's lines, output paths and the language suffix rule.
#include "Development/Src/QuorEditor/BinToPackage/BinListFile.h"
#include "Development/Src/QuorEditor/BinToPackage/EditorLanguage.h"
#include "Platform/Engine/EngineGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Names are compared as narrow strings so that a failed expectation prints readable text.
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// An entry as "source|target|binary base (ext)|package base (ext)|group|resource".
std::string Describe(const FQuorBinImportEntry& E)
{
    // Joining every field into one string lets a single comparison cover the entry. An empty group
    // shows as two bars in a row.
    return Utf8(E.SrcBinaryFileName) + "|" + Utf8(E.AddPackageFileName) + "|" + Utf8(E.BinaryBaseName) +
           " (" + Utf8(E.BinaryExtension) + ")|" + Utf8(E.PackageBaseName) + " (" + Utf8(E.PackageExtension) +
           ")|" + Utf8(E.GroupName) + "|" + Utf8(E.ResourceName);
}
} // namespace

TEST(BinListEntry, BaseNamesAndExtensionsComeFromEachName)
{
    struct FCase
    {
        const char16_t* Source;
        const char16_t* Target;
        const char16_t* Group;
        const char16_t* Resource;
        const char* Expected;
    };
    // The base name starts after the last slash or backslash and ends at the first dot, so
    // "a.b.bin" splits into "a" and "b.bin". Dots in folder names do not count. Without an
    // extension a source gets "bin" and a target "upk", and an empty resource takes the source's
    // base name. The typed paths keep their separators and their case.
    const FCase Cases[] = {
        {u"a.b.bin", u"P.upk", u"", u"", "a.b.bin|P.upk|a (b.bin)|P (upk)||a"},
        {u"..\\data\\Table.BIN", u"out/sub\\Pkg.u", u"G", u"R",
         "..\\data\\Table.BIN|out/sub\\Pkg.u|Table (BIN)|Pkg (u)|G|R"},
        {u"dir/sub.x/Table", u"Pkg", u"", u"", "dir/sub.x/Table|Pkg|Table (bin)|Pkg (upk)||Table"},
        {u"win\\x.d/y.msg", u"p\\q.v2/P.upk", u"", u"", "win\\x.d/y.msg|p\\q.v2/P.upk|y (msg)|P (upk)||y"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Describe(QuorBin2Upk_MakeEntry(C.Source, C.Target, C.Group, C.Resource)), C.Expected);
}

TEST(BinListLine, CleanedThenSplitIntoAtMostFourFields)
{
    struct FCase
    {
        const char16_t* Line;
        EQuorBinListLine Kind;
        const char* Entry; // Describe() of the entry
    };
    // An empty third field means no group, and a missing fourth means the source's base name. A
    // "#" counts as a comment mark even behind a tab, since tabs are removed first. A lone blank
    // is not an empty line, so it is a format error, as is a line whose source or target is empty.
    const FCase Cases[] = {
        {u"a.bin , P.upk , Grp , Res", EQuorBinListLine::Entry, "a.bin|P.upk|a (bin)|P (upk)|Grp|Res"},
        {u"a.bin,P.upk,Grp", EQuorBinListLine::Entry, "a.bin|P.upk|a (bin)|P (upk)|Grp|a"},
        {u"a.bin , P.upk , , Res", EQuorBinListLine::Entry, "a.bin|P.upk|a (bin)|P (upk)||Res"},
        {u"a.bin , P.upk", EQuorBinListLine::Entry, "a.bin|P.upk|a (bin)|P (upk)||a"},
        // Tabs anywhere go; so do stray line ends.
        {u"\ta.b\tin ,\tP.upk\r", EQuorBinListLine::Entry, "a.bin|P.upk|a (bin)|P (upk)||a"},
        // Text after a fourth comma is dropped.
        {u"a.bin,P.upk,G,R,extra,more", EQuorBinListLine::Entry, "a.bin|P.upk|a (bin)|P (upk)|G|R"},
        // Only the single blanks beside a comma go: the rest stays in the field.
        {u"a.bin  ,P.upk", EQuorBinListLine::Entry, "a.bin |P.upk|a (bin )|P (upk)||a"},
        {u"", EQuorBinListLine::Skipped, ""},
        {u"\t", EQuorBinListLine::Skipped, ""},
        {u"# a.bin , P.upk", EQuorBinListLine::Skipped, ""},
        {u"\t#a.bin,P.upk", EQuorBinListLine::Skipped, ""},
        {u"a.bin", EQuorBinListLine::FormatError, ""},
        {u"a.bin ,", EQuorBinListLine::FormatError, ""},
        {u", P.upk", EQuorBinListLine::FormatError, ""},
        {u" ", EQuorBinListLine::FormatError, ""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(Utf8(C.Line));
        FQuorBinImportEntry Entry;
        // An unexpected kind stops the test here, before the fields of an entry that may not have
        // been filled are looked at.
        ASSERT_EQ(QuorBin2Upk_ParseListLine(C.Line, Entry), C.Kind);
        if (C.Kind == EQuorBinListLine::Entry)
        {
            EXPECT_EQ(Describe(Entry), C.Entry);
        }
    }
}

TEST(BinListLine, ALineLongerThanALineMayBeIsRefusedWhole)
{
    // The C runtime would read the rest as a line of its own.
    const FString Fits =
        FString(u"a.bin,") + FString(std::u16string(GQuorBinListMaxLineLength - 10, u'x')) + u".upk";
    // "a.bin," and ".upk" take 10 characters, so the filler of maximum minus 10 brings the line
    // exactly to the limit, which is still accepted.
    ASSERT_EQ(Fits.Len(), GQuorBinListMaxLineLength);
    FQuorBinImportEntry Entry;
    EXPECT_EQ(QuorBin2Upk_ParseListLine(Fits, Entry), EQuorBinListLine::Entry);
    // One character more is refused as a whole; the line is not cut to the limit and imported
    // under a shortened name.
    EXPECT_EQ(QuorBin2Upk_ParseListLine(Fits + u"x", Entry), EQuorBinListLine::FormatError);
}

TEST(BinListFile, EntriesAndFormatErrorsInFileOrder)
{
    // Both kinds of line end are mixed, and the last line has none and must still be read. Comment
    // and blank lines appear in neither result.
    const std::u16string Text = u"# comment\r\n"
                                u"a.bin , A.upk\r\n"
                                u"broken line\n"
                                u"\n"
                                u"b.msg,\tB_US.upk, Grp ,Res\r\n"
                                u"only.bin ,\r\n"
                                u"c.bin,C.upk"; // no line feed at the end
    TArray<FQuorBinImportEntry> Entries;
    TArray<FString> Bad;
    QuorBin2Upk_ReadList(Text, Entries, Bad);
    std::vector<std::string> Got;
    for (const FQuorBinImportEntry& E : Entries)
        Got.push_back(Describe(E));
    EXPECT_EQ(Got, (std::vector<std::string>{"a.bin|A.upk|a (bin)|A (upk)||a",
                                             "b.msg|B_US.upk|b (msg)|B_US (upk)|Grp|Res",
                                             "c.bin|C.upk|c (bin)|C (upk)||c"}));
    // The size is asserted because the next lines index into the array. A bad line is reported
    // without its line end, and it does not stop the entries after it.
    ASSERT_EQ(Bad.size(), 2u);
    EXPECT_EQ(Utf8(Bad[0]), "broken line");
    EXPECT_EQ(Utf8(Bad[1]), "only.bin ,");
}

TEST(BinListOutputPath, StaysInsideItsFolder)
{
    struct FCase
    {
        const char16_t* Base;
        const char16_t* Typed;
        const char* Path; // null: refused
    };
    // The typed path is resolved step by step: "out\..\P.upk" comes back to the list's folder and
    // is fine, while a second ".." would climb above it and is refused. Absolute paths and drive
    // letters are refused too, and so is "out\..", which leaves no file name. Accepted paths use
    // backslashes, and an empty base becomes ".".
    const FCase Cases[] = {
        {u"lists", u"out\\P.upk", "lists\\out\\P.upk"},
        {u"lists", u"out/./P.upk", "lists\\out\\P.upk"},
        {u"lists", u"out\\..\\P.upk", "lists\\P.upk"},
        {u"", u"P.pkg", ".\\P.pkg"},
        {u"", u"a/b\\P.upk", ".\\a\\b\\P.upk"},
        {u"lists", u"..\\P.upk", nullptr},
        {u"lists", u"out\\..\\..\\P.upk", nullptr},
        {u"", u"..\\QuorGame\\CookedPC\\P.upk", nullptr},
        {u"", u"\\tmp\\P.upk", nullptr},
        {u"", u"/tmp/P.upk", nullptr},
        {u"", u"C:\\P.upk", nullptr},
        {u"", u"out\\..", nullptr},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(Utf8(C.Typed));
        FString Path, Error;
        const bool bOk = QuorBin2Upk_ResolveOutputPath(C.Base, C.Typed, Path, Error);
        ASSERT_EQ(bOk, C.Path != nullptr) << Utf8(Error);
        if (bOk)
        {
            EXPECT_EQ(Utf8(Path), C.Path);
        }
        else
        {
            // A refusal has to come with a reason for the caller to report.
            EXPECT_FALSE(Error.IsEmpty());
        }
    }
    // Sources are not confined like outputs: ".." is joined on unresolved and an absolute path is
    // kept as typed. With an empty base the name stays bare, without the ".\" an output path gets.
    EXPECT_EQ(Utf8(QuorBin2Upk_ResolveSourcePath(u"lists", u"..\\data\\a.bin")), "lists\\..\\data\\a.bin");
    EXPECT_EQ(Utf8(QuorBin2Upk_ResolveSourcePath(u"lists", u"/abs/a.bin")), "/abs/a.bin");
    EXPECT_EQ(Utf8(QuorBin2Upk_ResolveSourcePath(u"", u"a.bin")), "a.bin");
}

TEST(EditorLanguageSuffix, TheLastCharactersAfterAnUnderscore)
{
    // Only an underscore and two letters at the very end count, in either case, so "X_JAX" and
    // "FONT_JAPAN" have no suffix. Nothing needs to stand before the underscore. The number is the
    // position in the language list, and -1 means no match.
    const std::pair<const char16_t*, int32> Cases[] = {
        {u"VOICE_JA", 0}, {u"voice_ja", 0}, {u"MSG_SAMPLE_US", 1}, {u"X_Fr", 2}, {u"X_de", 3},
        {u"X_IT", 4},     {u"X_es", 5},     {u"FONT_JAPAN", -1},   {u"JA", -1},  {u"_JA", 0},
        {u"X-JA", -1},    {u"X_JAX", -1},   {u"X_XX", -1},         {u"", -1},    {u"X_", -1},
    };
    for (const auto& [Name, Index] : Cases)
        EXPECT_EQ(FindLanguageSuffix(Name), Index) << Utf8(Name);
}

TEST(EditorLanguageScope, SwitchesForItsLifetimeAndPutsTheOldOneBack)
{
    // The language is global to the process, so it is saved here and put back at the end for the
    // tests that follow.
    const FString Saved = appGetLanguage();
    appSetLanguage(u"JA");
    {
        // The code is given in lower case and reads back in upper case.
        FScopedEngineLanguage Us(u"us");
        EXPECT_EQ(Utf8(appGetLanguage()), "US");
        {
            // A scope that changes nothing must still restore correctly: when it ends, the
            // language is the outer scope's "US", not the "JA" from before both.
            FScopedEngineLanguage Same(u"US");
            EXPECT_EQ(Utf8(appGetLanguage()), "US");
        }
        EXPECT_EQ(Utf8(appGetLanguage()), "US");
    }
    EXPECT_EQ(Utf8(appGetLanguage()), "JA");
    appSetLanguage(Saved);
}
