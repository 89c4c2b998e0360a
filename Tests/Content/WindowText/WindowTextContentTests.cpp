// The built fonts hold a glyph for every character the game draws: the menu
// data, the plan data's message and word sheets, the movies' subtitles and
// the message listings; ASCII keeps its codes, 127 is the missing
// character's box, and the font manager shows a missing character as "@".
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace
{
const char* const Fonts[] = {
    "EngineFonts.SmallFont",
    "QUOR_FONT_00_JA.sy_fo_tukudb_18_04",
    "QUOR_FONT_00_JA.sy_fo_beachn_18_03",
    "QUOR_FONT_00_JA.ta_fo_eigaji_22_03",
    "QUOR_FONT_00_INTER.sy_fo_beachn_18_03",
    "QUOR_FONT_00_INTER.ta_fo_Bangle_18_03",
    "QUOR_FONT_00_INTER.ta_fo_Bangle_22_03",
};

std::string ReadText(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

// Every drawable character of the drawn texts, with a file that holds it.
std::map<TCHAR, std::string> DrawnCharacters()
{
    namespace fs = std::filesystem;
    const fs::path Content = fs::path(VDK_SOURCE_DIR) / "Content";
    std::vector<fs::path> Files;
    for (const char* Dir : {"MenuData", "Messages"})
        if (fs::is_directory(Content / Dir))
            for (const auto& E : fs::recursive_directory_iterator(Content / Dir))
                if (E.is_regular_file())
                    Files.push_back(E.path());
    for (const auto& E : fs::directory_iterator(Content / "PlanData"))
    {
        const std::string Name = E.path().filename().string();
        if (Name.rfind("msg_", 0) == 0 || Name.rfind("word_", 0) == 0)
            Files.push_back(E.path());
    }
    for (const auto& E : fs::directory_iterator(Content / "Movies"))
        if (E.path().extension() == ".txt")
            Files.push_back(E.path());
    std::map<TCHAR, std::string> Out;
    for (const fs::path& File : Files)
    {
        const FString Text = FString::FromUtf8(ReadText(File));
        for (const TCHAR C : Text.Str())
            if (C >= 0x20 && C != 0x7F && C != 0xFEFF)
                Out.emplace(C, File.filename().string());
    }
    return Out;
}

class WindowTextContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }
    void TearDown() override { UObject::StaticExit(); }
    static UFont* Load(const std::string& Path)
    {
        const size_t Dot = Path.find('.');
        return UFont::Load(FString::FromUtf8(Path.substr(0, Dot)), FString::FromUtf8(Path.substr(Dot + 1)));
    }
};

TEST_F(WindowTextContentTest, EveryDrawnCharacterHasAGlyphInEveryFont)
{
    const std::map<TCHAR, std::string> Drawn = DrawnCharacters();
    ASSERT_GT(Drawn.size(), 100u);
    ASSERT_TRUE(Drawn.count(FString::FromUtf8("味")[0])) << "the menu data's texts are read";
    for (const char* Name : Fonts)
    {
        SCOPED_TRACE(Name);
        UFont* Font = Load(Name);
        ASSERT_NE(Font, nullptr);
        int32 Missing = 0;
        for (const auto& [Char, File] : Drawn)
            if (Font->RemapChar(Char) == UFont::NULLCHARACTER && ++Missing <= 10)
                ADD_FAILURE() << "U+" << std::hex << int(Char) << " '" << FString(std::u16string(1, Char)).ToUtf8()
                              << "' of " << File << " has no glyph";
        EXPECT_EQ(Missing, 0);
    }
}

TEST_F(WindowTextContentTest, AsciiKeepsItsIndexesAnd127IsTheBoxThatShowsAsCharacter64)
{
    for (const char* Name : Fonts)
    {
        SCOPED_TRACE(Name);
        const UFont* Font = Load(Name);
        ASSERT_NE(Font, nullptr);
        ASSERT_GE(Font->Characters.size(), 128u);
        for (TCHAR C = 32; C <= 126; ++C)
        {
            EXPECT_EQ(Font->RemapChar(C), uint16(C)) << int(C);
            EXPECT_GT(Font->Characters[C].VSize, 0) << int(C);
        }
        const FFontCharacter& Box = Font->Characters[UFont::NULLCHARACTER];
        EXPECT_GT(Box.USize, 0);
        EXPECT_GT(Box.VSize, 0);
        EXPECT_NE(Box, Font->Characters[64]);

        // The windows show a character the font lacks as "@", not as the box.
        const PellFontManager& Manager = PellFontManager::Get();
        FPellGlyph Glyph;
        EXPECT_FALSE(Manager.GetGlyph(Font, TCHAR(0xE000), Glyph));
        EXPECT_EQ(Glyph.StartU, Font->Characters[64].StartU);
        EXPECT_EQ(Glyph.SizeU, Font->Characters[64].USize);
        EXPECT_NE(Glyph.Texture, nullptr);
        EXPECT_TRUE(Manager.GetGlyph(Font, TCHAR('@'), Glyph));
    }
}

TEST_F(WindowTextContentTest, TheSampleMenuDataLoadsByPackageAndTable)
{
    UPellMenuData* UnionType = UPellMenuData::Load(TEXT("BTL_MENU_DAT_JA"), TEXT("union_type"));
    ASSERT_NE(UnionType, nullptr);
    EXPECT_EQ(UnionType->GetRowCount(), 8) << "union types 0 to 6 and the empty slot's 7";
    EXPECT_EQ(UnionType->GetColumnCount(), 20) << "with the navigation map's colours in 16 to 19";
    EXPECT_EQ(UnionType->GetCell(3, 0), TEXT("enemy"));
    UPellMenuData* Sounds = UPellMenuData::Load(TEXT("RES_FUNC_DAT_JA"), TEXT("se_list"));
    ASSERT_NE(Sounds, nullptr);
    EXPECT_EQ(Sounds->GetCell(0, 2), TEXT("SE_SYS_CURSOR"));
    FLogCapture Warnings(NAME_Warning);
    EXPECT_EQ(UPellMenuData::Load(TEXT("NO_SUCH_DAT"), TEXT("x")), nullptr);
    EXPECT_NE(Warnings.All().find("no package NO_SUCH_DAT"), std::string::npos) << Warnings.All();
}
class FTextBoxTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

struct FTextBoxCase
{
    const char* Font;
    float BoxW, BoxH;
    const char* Text; // "\n" breaks the line
    int32 Drawn;      // glyphs drawn, all on the first line
};

// The built fonts' cells are taller than some boxes the windows give their
// captions (24 texels for "所持数"): such a box shows its first line whole
// and nothing below it.
TEST_F(WindowTextContentTest, ABoxShorterThanTheFontShowsItsFirstLineWhole)
{
    const FTextBoxCase Cases[] = {
        {"QUOR_FONT_00_JA.sy_fo_tukudb_18_04", 110, 24, "所持数", 3},
        {"QUOR_FONT_00_JA.sy_fo_beachn_18_03", 110, 24, "所持数", 3},
        {"QUOR_FONT_00_JA.ta_fo_eigaji_22_03", 110, 24, "所持数", 3},
        {"QUOR_FONT_00_JA.sy_fo_tukudb_18_04", 200, 24, "決定", 2},
        {"QUOR_FONT_00_JA.sy_fo_tukudb_18_04", 110, 24, "所持\n数", 2},
        // Too narrow for the line: the break puts the rest below the box.
        {"QUOR_FONT_00_JA.sy_fo_tukudb_18_04", 40, 24, "所持数", 2},
    };
    UPellMenuManager* Menu = UPellMenuManager::CreateInstance();
    Menu->PrepareResident(); // present glyphs draw once the residents load
    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.Init();
    FTextBoxTarget Target;
    for (const FTextBoxCase& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Font) + " " + Case.Text);
        UFont* Font = Load(Case.Font);
        ASSERT_NE(Font, nullptr);
        FPellCodes Codes;
        const FString Text = FString::FromUtf8(Case.Text);
        for (const TCHAR C : Text.Str())
            PellMessage_WriteCode(Codes, C == u'\n' ? PELLCODE_LineBreak : uint16(C));
        PellMessage_Close(Codes);
        const int32 Cell = Font->Characters[Font->RemapChar(Text.Str()[0])].VSize;
        EXPECT_GT(float(Cell), Case.BoxH) << "the case needs a cell taller than the box";

        FCanvas Canvas(&Target);
        Messages.DrawTextImmediate(&Canvas, 100, 50, Codes, Font, 1, 1, 1, 1, 1, 1, 0, 0, Case.BoxW, Case.BoxH,
                                   0, 0);
        std::vector<float> Tops;
        for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                float Top = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                    Top = std::min(Top, Batch.Vertices[J].Position.Y);
                Tops.push_back(Top);
            }
        Canvas.TakeDrawCommand(); // nothing renders here
        EXPECT_EQ(Tops, std::vector<float>(size_t(Case.Drawn), 50.0f)) << "cell " << Cell;
    }
    Messages.Init();
    UPellMenuManager::DestroyInstance();
}
} // namespace
