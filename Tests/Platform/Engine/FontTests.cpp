/*
 * Checks that fonts can be found or loaded by package and object name, and that damaged font data
 * is refused. Most tests build a package in memory, have FPackageTestKit save and drop it, and
 * then call UFont::Load so that the data really passes through the file. Failures are judged by a
 * null result together with the captured log lines. Loaded packages live in a process-wide object
 * system, so loops that reuse a package name destroy what a failed load left behind before the
 * next round.
 */
#include "EngineTestTree.h"
#include "PackageTestKit.h"

#include "Platform/Engine/Font.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
class FontTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        // Constructed with the tree's root before the static Write is used, so the package goes
        // into the scratch tree.
        FPackageTestKit Kit(Root);
        // The UWorld entry is there to be asked for as a font, which tests the class check apart
        // from the missing-object case.
        FPackageTestKit::Write(TEXT("EngineFonts"), {{UFont::StaticClass(), TEXT("SmallFont")},
                                                     {UWorld::StaticClass(), TEXT("NotAFont")}});
    }
    void TearDown() override
    {
        // Objects are torn down while the tree still exists; the base TearDown removes it
        // afterwards.
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }
    static int WarningCount(const FCategoryLogCapture& Log)
    {
        int N = 0;
        // The capture puts the category in front of each line, so a prefix test is enough; the
        // comparison adds 1 or 0.
        for (const std::string& L : Log.Lines)
            N += L.rfind("Warning: ", 0) == 0;
        return N;
    }
};

struct FFontCase
{
    const char* Label;
    const TCHAR* Package;
    const TCHAR* Object;
    bool bLoads;
    const char* Warning; // text the one warning line holds; null when none is expected
};

TEST_F(FontTest, LoadsByPackageAndObjectNameAndRefusesWhatIsNoFont)
{
    const std::vector<FFontCase> Cases = {
        {"font", TEXT("EngineFonts"), TEXT("SmallFont"), true, nullptr},
        {"any case", TEXT("enginefonts"), TEXT("smallfont"), true, nullptr},
        {"package without a file", TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"), false,
         "no package QUOR_FONT_00_JA"},
        {"object missing", TEXT("EngineFonts"), TEXT("LargeFont"), false, "no such object"},
        {"object of another class", TEXT("EngineFonts"), TEXT("NotAFont"), false, "not a Font"},
    };
    for (const FFontCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // A fresh capture for each case keeps the warning counts from adding up.
        FCategoryLogCapture Log;
        UFont* Font = UFont::Load(C.Package, C.Object);
        EXPECT_EQ(Font != nullptr, C.bLoads);
        if (Font)
        {
            EXPECT_EQ(Font->GetPathName().ToUtf8(), "EngineFonts.SmallFont");
            // This second load falls within the same capture, so it must not warn either.
            EXPECT_EQ(UFont::Load(C.Package, C.Object), Font); // loaded once, found afterwards
        }
        if (C.Warning)
        {
            ASSERT_EQ(WarningCount(Log), 1);
            // The count above guarantees a line to look at; the warning also has to be the last
            // thing logged.
            EXPECT_NE(Log.Lines.back().find(C.Warning), std::string::npos) << Log.Lines.back();
        }
        else
        {
            EXPECT_EQ(WarningCount(Log), 0);
        }
    }
}

TEST_F(FontTest, FontPackageMadeInMemoryNeedsNoFile)
{
    UPackage* Package = CreatePackage(TEXT("QUOR_FONT_00_INTER"));
    UFont* Made = ConstructObject<UFont>(Package, FName(TEXT("ta_fo_Bangle_18_03")));
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(UFont::Load(TEXT("QUOR_FONT_00_INTER"), TEXT("ta_fo_Bangle_18_03")), Made);
}

// A font of two characters on a 4 x 2 page, remapped.
UFont* MakeTinyFont(UPackage* Package)
{
    UFont* Font = ConstructObject<UFont>(Package, FName(TEXT("Tiny")));
    Font->SetFlags(RF_Public | RF_Standalone);
    // Two 2 x 2 characters stand side by side and fill the page exactly: the second starts at
    // column 2 and ends at 2 + 2 = 4. Moving it by one column is therefore enough to make it
    // invalid.
    Font->Characters = {{0, 0, 2, 2, 0, 0}, {2, 0, 2, 2, 0, 1}};
    auto Page = std::make_unique<FFontTexture>();
    Page->SizeX = 4;
    Page->SizeY = 2;
    // One byte per pixel, so the count must equal 4 * 2 = 8.
    Page->Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    Font->Textures.push_back(std::move(Page));
    Font->IsRemapped = true;
    // Maps a character code to an index into Characters. A code without an entry, such as 'B',
    // gives NULLCHARACTER from RemapChar.
    Font->CharRemap = {{uint16(0x6226), 0}, {uint16('A'), 1}};
    Font->LineHeight = 2;
    return Font;
}

TEST_F(FontTest, CharactersTexturesAndRemapSurviveTheirPackage)
{
    // The lambda is called on the spot and hands over its package. Once that is dropped, the Load
    // below has to read the file instead of finding the font in memory.
    FPackageTestKit::SaveAndDrop(
        []
        {
            UPackage* P = CreatePackage(TEXT("TinyFonts"));
            MakeTinyFont(P);
            return P;
        }());
    UFont* Font = UFont::Load(TEXT("TinyFonts"), TEXT("Tiny"));
    ASSERT_NE(Font, nullptr);
    EXPECT_EQ(Font->Characters, (TArray<FFontCharacter>{{0, 0, 2, 2, 0, 0}, {2, 0, 2, 2, 0, 1}}));
    ASSERT_EQ(Font->Textures.size(), 1u);
    EXPECT_EQ(Font->Textures[0]->Pixels, (TArray<uint8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Font->IsRemapped);
    EXPECT_EQ(Font->LineHeight, 2);
    EXPECT_EQ(Font->RemapChar(TCHAR(0x6226)), 0);
    EXPECT_EQ(Font->RemapChar(TCHAR('A')), 1);
    EXPECT_EQ(Font->RemapChar(TCHAR('B')), UFont::NULLCHARACTER);
}

struct FBadFontCase
{
    const char* Label;
    std::function<void(UFont*)> Spoil;
};

TEST_F(FontTest, FontDataThatDoesNotFitIsAnErrorNamingTheFont)
{
    // Each case breaks one field of an otherwise valid font: 3 + 2 = 5 passes the width of 4,
    // index 4 exceeds the single page, and a size is negative.
    const std::vector<FBadFontCase> Cases = {
        {"rectangle past its page", [](UFont* F) { F->Characters[1].StartU = 3; }},
        {"texture index past the pages", [](UFont* F) { F->Characters[1].TextureIndex = 4; }},
        {"negative size", [](UFont* F) { F->Characters[0].USize = -2; }},
    };
    for (const FBadFontCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        UPackage* P = CreatePackage(TEXT("BadFonts"));
        C.Spoil(MakeTinyFont(P));
        FPackageTestKit::SaveAndDrop(P);
        FCategoryLogCapture Log;
        EXPECT_EQ(UFont::Load(TEXT("BadFonts"), TEXT("Tiny")), nullptr);
        bool bNamed = false;
        for (const std::string& L : Log.Lines)
            bNamed |= L.find("font Tiny: a character lies outside its texture") != std::string::npos;
        EXPECT_TRUE(bNamed);
        // A refused font can leave its package in memory. The next round creates "BadFonts" again
        // and must not meet the old one.
        if (UPackage* Loaded = FindObject<UPackage>(nullptr, TEXT("BadFonts")))
            UObject::StaticDestroyObject(Loaded);
    }
}

TEST_F(FontTest, CutShortFontPackagesLoadNothing)
{
    UPackage* P = CreatePackage(TEXT("CutFonts"));
    MakeTinyFont(P);
    FPackageTestKit::SaveAndDrop(P);
    const std::filesystem::path File = Root / "QuorGame" / "CookedPC" / "CutFonts.upk";
    const auto Size = std::filesystem::file_size(File);
    // The sizes must go down, because resize_file would pad a file with zeros when asked for a
    // larger size. Size is measured once, before the first cut.
    for (const auto Keep : {Size - 1, Size - 9, Size / 2})
    {
        SCOPED_TRACE(Keep);
        std::filesystem::resize_file(File, Keep);
        FCategoryLogCapture Log;
        EXPECT_EQ(UFont::Load(TEXT("CutFonts"), TEXT("Tiny")), nullptr);
        // At least one, not exactly one, since the place of the cut may decide how many warnings
        // follow.
        EXPECT_GE(WarningCount(Log), 1);
        // Without this, the next Load could find the leftover package in memory and never read the
        // shorter file.
        if (UPackage* Loaded = FindObject<UPackage>(nullptr, TEXT("CutFonts")))
            UObject::StaticDestroyObject(Loaded);
    }
}
} // namespace
