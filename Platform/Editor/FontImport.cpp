#include "Platform/Editor/FontImport.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

IMPLEMENT_CLASS(UFontImportCommandlet)

namespace
{
// Owns the library and face for one import.
struct FFreeTypeFace
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    ~FFreeTypeFace()
    {
        if (Face)
            FT_Done_Face(Face);
        if (Library)
            FT_Done_FreeType(Library);
    }
};

// A glyph's coverage as one byte a texel (0..255), top row first, whatever
// the pixel mode FreeType rendered it in (bitmap fonts give 1 bit a texel).
class FGlyphCoverage
{
public:
    FGlyphCoverage(FT_Library InLibrary, const FT_Bitmap& Source) : Library(InLibrary)
    {
        FT_Bitmap_Init(&Converted);
        if (Source.width == 0 || Source.rows == 0 ||
            (Source.pixel_mode == FT_PIXEL_MODE_GRAY && Source.num_grays == 256))
            Bitmap = &Source;
        else if (FT_Bitmap_Convert(Library, &Source, &Converted, 1) == 0)
            Bitmap = &Converted;
        if (Bitmap && Bitmap->num_grays > 1)
            MaxGray = Bitmap->num_grays - 1;
    }
    ~FGlyphCoverage() { FT_Bitmap_Done(Library, &Converted); }
    FGlyphCoverage(const FGlyphCoverage&) = delete;
    FGlyphCoverage& operator=(const FGlyphCoverage&) = delete;

    // False when the mode is one FreeType cannot convert to gray levels.
    bool IsValid() const { return Bitmap != nullptr; }
    uint8 At(uint32 Col, uint32 Row) const
    {
        // A negative pitch stores the rows bottom first.
        const ptrdiff_t Pitch = Bitmap->pitch;
        const ptrdiff_t Line = Pitch >= 0 ? ptrdiff_t(Row) * Pitch : ptrdiff_t(Bitmap->rows - 1 - Row) * -Pitch;
        return uint8(Min(uint32(Bitmap->buffer[Line + ptrdiff_t(Col)]) * 255 / MaxGray, 255u));
    }

private:
    FT_Library Library;
    FT_Bitmap Converted;
    const FT_Bitmap* Bitmap = nullptr;
    uint32 MaxGray = 255;
};

// "U+0041 'A'" for a message; the code alone for a control or a surrogate.
FString DescribeCharacter(uint16 Code)
{
    if (Code < 32 || (Code >= 0xD800 && Code <= 0xDFFF))
        return FString::Printf(TEXT("U+%04X"), uint32(Code));
    const TCHAR Text[] = {TCHAR(Code), 0};
    return FString::Printf(TEXT("U+%04X '%s'"), uint32(Code), Text);
}

// A package name the commandlet takes as a file name in the out folder:
// letters, digits, '_', '-' and '.' (not first, never two in a row), so it
// names no folder and leaves the folder for none.
bool IsPlainPackageName(std::string_view Name)
{
    if (Name.empty() || Name.front() == '.' || Name.find("..") != std::string_view::npos)
        return false;
    return std::all_of(Name.begin(), Name.end(),
                       [](char C)
                       {
                           return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') ||
                                  C == '_' || C == '-' || C == '.';
                       });
}

std::string ReadFile(const std::filesystem::path& Path, bool& bOk)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    bOk = In.good() || In.eof();
    return S.str();
}
} // namespace

bool ImportFontCharacters(UFont* Font, const FFontImportOptions& Options, const TArray<TCHAR>& Characters,
                          FString& OutError)
{
    if (!Font)
    {
        OutError = TEXT("no font to fill");
        return false;
    }
    if (Options.PixelSize < 4 || Options.PixelSize > 256)
    {
        OutError = FString::Printf(TEXT("%s: pixel size %d is outside 4..256"), *Options.FontFile,
                                   Options.PixelSize);
        return false;
    }
    FFreeTypeFace FT;
    if (FT_Init_FreeType(&FT.Library) != 0)
    {
        OutError = TEXT("FreeType did not start");
        return false;
    }
    if (FT_New_Face(FT.Library, Options.FontFile.ToUtf8().c_str(), Options.FaceIndex, &FT.Face) != 0 ||
        FT_Set_Pixel_Sizes(FT.Face, 0, FT_UInt(Options.PixelSize)) != 0)
    {
        OutError = FString::Printf(TEXT("%s: not a font FreeType reads (face %d)"), *Options.FontFile,
                                   Options.FaceIndex);
        return false;
    }
    // Every cell is a line tall, the missing character's box the first: a
    // line whose ascent or descent passes a page fits no character. Below
    // zero they only shorten the line.
    const int64 FaceAscent = int64(FT.Face->size->metrics.ascender >> 6);
    const int64 FaceDescent = -int64(FT.Face->size->metrics.descender >> 6);
    if (FaceAscent > GFontAtlasSize || FaceDescent > GFontAtlasSize || FaceAscent + FaceDescent > GFontAtlasSize)
    {
        OutError = FString::Printf(TEXT("%s: a line of ascent %lld and descent %lld does not fit a %d atlas page, "
                                        "not even the missing character %s (NULLCHARACTER)"),
                                   *Options.FontFile, (long long)FaceAscent, (long long)FaceDescent,
                                   GFontAtlasSize, *DescribeCharacter(UFont::NULLCHARACTER));
        return false;
    }
    const int32 Ascent = int32(Max<int64>(FaceAscent, -GFontAtlasSize));
    const int32 Descent = int32(Max<int64>(FaceDescent, -GFontAtlasSize));
    const int32 LineHeight = Max(1, Ascent + Descent);

    TArray<FFontCharacter> Chars(128);
    std::unordered_map<uint16, uint16> Remap;
    TArray<std::unique_ptr<FFontTexture>> Pages;
    int32 PenX = GFontAtlasSize, PenY = GFontAtlasSize; // forces the first page
    // A cell Width wide at the pen, on a new row or page when it does not fit.
    const auto Reserve = [&](int32 Width) -> FFontTexture&
    {
        if (PenX + Width > GFontAtlasSize)
        {
            PenX = 0;
            PenY += LineHeight + 1;
        }
        if (PenY + LineHeight > GFontAtlasSize)
        {
            auto Page = std::make_unique<FFontTexture>();
            Page->SizeX = Page->SizeY = GFontAtlasSize;
            Page->Pixels.assign(size_t(GFontAtlasSize) * GFontAtlasSize, 0);
            Pages.push_back(std::move(Page));
            PenX = PenY = 0;
        }
        return *Pages.back();
    };
    const auto Cell = [&](int32 Width)
    {
        FFontCharacter C;
        C.StartU = PenX;
        C.StartV = PenY;
        C.USize = Width;
        C.VSize = LineHeight;
        C.TextureIndex = uint8(Pages.size() - 1);
        PenX += Width + 1;
        return C;
    };
    {
        // The missing character: the outline of a box half an em wide,
        // standing on the baseline, with a texel of room each side.
        const int32 Width = Clamp(Options.PixelSize / 2 + 2, 4, GFontAtlasSize);
        FFontTexture& Page = Reserve(Width);
        const int32 Top = Clamp(Ascent / 5, 0, LineHeight - 1);
        const int32 Bottom = Clamp(Ascent - 1, Top, LineHeight - 1);
        for (int32 Y = Top; Y <= Bottom; ++Y)
            for (int32 X = 1; X <= Width - 2; ++X)
                if (Y == Top || Y == Bottom || X == 1 || X == Width - 2)
                    Page.Pixels[size_t(PenY + Y) * GFontAtlasSize + size_t(PenX + X)] = 255;
        Chars[UFont::NULLCHARACTER] = Cell(Width);
    }
    TArray<TCHAR> Sorted(Characters);
    std::sort(Sorted.begin(), Sorted.end());
    Sorted.erase(std::unique(Sorted.begin(), Sorted.end()), Sorted.end());
    for (const TCHAR Char : Sorted)
    {
        const uint16 Code = uint16(Char);
        if (Code < 32 || Code == UFont::NULLCHARACTER || FT_Get_Char_Index(FT.Face, Code) == 0)
            continue;
        if (FT_Load_Char(FT.Face, Code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot G = FT.Face->glyph;
        const FGlyphCoverage Coverage(FT.Library, G->bitmap);
        if (!Coverage.IsValid())
        {
            OutError = FString::Printf(TEXT("%s: %s is rendered in pixel mode %d, which has no gray levels"),
                                       *Options.FontFile, *DescribeCharacter(Code), int32(G->bitmap.pixel_mode));
            return false;
        }
        // The cell holds the advance and the ink right of the origin; ink
        // left of it or past the line is cut.
        const int64 Advance = (int64(G->advance.x) + 32) >> 6;
        const int64 InkRight = int64(G->bitmap_left) + int64(G->bitmap.width);
        if (Advance > GFontAtlasSize || InkRight > GFontAtlasSize)
        {
            OutError = FString::Printf(TEXT("%s: %s is %lld texels wide (advance %lld), wider than a %d atlas page"),
                                       *Options.FontFile, *DescribeCharacter(Code),
                                       (long long)Max(Advance, InkRight), (long long)Advance, GFontAtlasSize);
            return false;
        }
        const int32 Width = int32(Max<int64>(Max(Advance, InkRight), 1));
        FFontTexture& Page = Reserve(Width);
        for (uint32 Row = 0; Row < G->bitmap.rows; ++Row)
            for (uint32 Col = 0; Col < G->bitmap.width; ++Col)
            {
                const int64 X = int64(G->bitmap_left) + Col, Y = int64(Ascent) - G->bitmap_top + Row;
                if (X < 0 || X >= Width || Y < 0 || Y >= LineHeight)
                    continue;
                Page.Pixels[size_t(PenY + Y) * GFontAtlasSize + size_t(PenX + X)] = Coverage.At(Col, Row);
            }
        FFontCharacter C = Cell(Width);
        C.USize = int32(Max<int64>(Advance, 1));
        if (Code < 128)
        {
            Chars[Code] = C;
            Remap[Code] = Code;
        }
        else
        {
            Remap[Code] = uint16(Chars.size());
            Chars.push_back(C);
        }
        if (Pages.size() > 255)
        {
            OutError =
                FString::Printf(TEXT("%s: too many characters for 255 atlas pages"), *Options.FontFile);
            return false;
        }
    }
    // The old pages leave the device before they go; the new ones go to it,
    // so the font draws as a loaded one does.
    Font->ReleaseTextures();
    Font->Characters = std::move(Chars);
    Font->Textures = std::move(Pages);
    Font->CharRemap = std::move(Remap);
    Font->IsRemapped = true;
    Font->LineHeight = LineHeight;
    Font->InitTextures();
    return true;
}

TArray<TCHAR> GatherFontCharacters(const TArray<FString>& Texts)
{
    std::set<TCHAR> Set;
    for (TCHAR C = 32; C < 127; ++C)
        Set.insert(C);
    for (TCHAR C = 0x3040; C <= 0x30FF; ++C)
        Set.insert(C);
    Set.insert(TCHAR('@'));
    for (const FString& Text : Texts)
        for (const TCHAR C : Text.Str())
            if (C >= 32 && (C < 0xD800 || C > 0xDFFF) && C != 0xFEFF)
                Set.insert(C);
    return TArray<TCHAR>(Set.begin(), Set.end());
}

int32 UFontImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const FString ListFile = SwitchValue(Switches, "list");
    const FString OutDir = SwitchValue(Switches, "out", TEXT("..\\QuorGame\\CookedPC"));
    const TArray<FString> TextDirs = SwitchValues(Switches, "text");
    if (ListFile.IsEmpty())
    {
        GLog->Logf(NAME_Error, TEXT("FontImport: -list=<file> is needed"));
        return 1;
    }
    bool bRead = false;
    const std::string List = ReadFile(ListFile.ToUtf8(), bRead);
    if (!bRead || List.empty())
    {
        GLog->Logf(NAME_Error, TEXT("FontImport: %s does not read"), *ListFile);
        return 1;
    }
    TArray<FString> Texts;
    // A text that does not read would leave its characters out of every font.
    for (const FString& TextDir : TextDirs)
    {
        std::error_code Ec;
        if (std::filesystem::is_regular_file(TextDir.ToUtf8(), Ec))
        {
            bool bOk = false;
            Texts.push_back(FString::FromUtf8(ReadFile(TextDir.ToUtf8(), bOk)));
            if (!bOk)
            {
                GLog->Logf(NAME_Error, TEXT("FontImport: %s does not read"), *TextDir);
                return 1;
            }
            continue;
        }
        for (auto It = std::filesystem::recursive_directory_iterator(TextDir.ToUtf8(), Ec);
             !Ec && It != std::filesystem::recursive_directory_iterator(); It.increment(Ec))
            if (It->is_regular_file())
            {
                bool bOk = false;
                Texts.push_back(FString::FromUtf8(ReadFile(It->path(), bOk)));
                if (!bOk)
                {
                    GLog->Logf(NAME_Error, TEXT("FontImport: %s does not read"),
                               *FString::FromUtf8(It->path().string()));
                    return 1;
                }
            }
        if (Ec)
        {
            GLog->Logf(NAME_Error, TEXT("FontImport: the text folder %s does not read"), *TextDir);
            return 1;
        }
    }
    const TArray<TCHAR> Characters = GatherFontCharacters(Texts);

    // Fonts by package, in list order.
    TArray<std::pair<FString, UPackage*>> Packages;
    std::istringstream Lines(List);
    std::string Line;
    for (int32 LineNo = 1; std::getline(Lines, Line); ++LineNo)
    {
        if (const size_t Semi = Line.find(';'); Semi != std::string::npos)
            Line.resize(Semi);
        std::istringstream Words(Line);
        std::string Package, Object, File;
        int32 PixelSize = 0, Face = 0;
        if (!(Words >> Package))
            continue;
        if (!(Words >> Object >> PixelSize >> File))
        {
            GLog->Logf(NAME_Error, TEXT("%s(%d): expected <Package> <Object> <PixelSize> <FontFile> [Face]"),
                       *ListFile, LineNo);
            return 1;
        }
        Words >> Face;
        const FString PackageName = FString::FromUtf8(Package);
        if (!IsPlainPackageName(Package))
        {
            GLog->Logf(NAME_Warning,
                       TEXT("%s(%d): package name \"%s\" is not a plain file name (letters, digits, '_', '-', "
                            "'.' not first, no \"..\"); nothing is imported for this line"),
                       *ListFile, LineNo, *PackageName);
            continue;
        }
        auto Found = std::find_if(Packages.begin(), Packages.end(),
                                  [&](const auto& P) { return P.first == PackageName; });
        UPackage* Outer = Found != Packages.end() ? Found->second : nullptr;
        if (!Outer)
        {
            Outer = CreatePackage(PackageName);
            Packages.emplace_back(PackageName, Outer);
        }
        UFont* Font = ConstructObject<UFont>(UFont::StaticClass(), Outer, FName(*FString::FromUtf8(Object)));
        FString Error;
        if (!Font ||
            !ImportFontCharacters(Font, {FString::FromUtf8(File), Face, PixelSize}, Characters, Error))
        {
            GLog->Logf(NAME_Error, TEXT("%s(%d): %s"), *ListFile, LineNo, *Error);
            return 1;
        }
        GLog->Logf(TEXT("Font %s.%s: %d characters on %d pages"), *PackageName, *FString::FromUtf8(Object),
                   int32(Font->CharRemap.size()), int32(Font->Textures.size()));
    }
    for (const auto& [Name, Package] : Packages)
    {
        const FString Path = OutDir + TEXT("\\") + Name + TEXT(".upk");
        FString Error;
        if (!SavePackage(Package, Path, SAVE_None, &Error))
        {
            GLog->Logf(NAME_Error, TEXT("FontImport: %s"), *Error);
            return 1;
        }
    }
    return 0;
}
