// Font import: FreeType rasterises the characters a font needs into
// one-channel atlas pages (1024 x 1024) of a UFont; a commandlet builds the
// game's font packages from a list in Content/Fonts.
#pragma once

#include "Platform/Editor/Commandlet.h"

class UFont;

// Atlas pages are this wide and tall.
inline constexpr int32 GFontAtlasSize = 1024;

struct FFontImportOptions
{
    FString FontFile;     // a TrueType / OpenType file or collection
    int32 FaceIndex = 0;  // the face of a collection
    int32 PixelSize = 16; // the em height in pixels
};

// Characters 0..127 keep their code as index (so index 64 is "@"; 127,
// NULLCHARACTER, is the missing character's box, drawn for any character
// the font lacks); the others follow in code order, reached through the
// remap table. Every character is a cell of the line
// height and its advance width. False, with the reason naming the file,
// when the font does not open, the pixel size is refused, or a line or a
// character (named) does not fit an atlas page; Font is then unchanged.
// The new pages' render resources are made (the old pages' dropped first).
bool ImportFontCharacters(UFont* Font, const FFontImportOptions& Options, const TArray<TCHAR>& Characters,
                          FString& OutError);

// The characters of a font: ASCII 32..126, the kana (U+3040..U+30FF), "@",
// and every character of the given texts; sorted, each once.
TArray<TCHAR> GatherFontCharacters(const TArray<FString>& Texts);

// "FontImport -list=<file> [-text=<dir or file>]... [-out=<dir>]": for each
// line "<Package> <Object> <PixelSize> <FontFile> [FaceIndex]" of the list
// (";" starts a comment), a font of the characters of every text file under
// the text folders and of the text files named, saved as <out>\<Package>.upk (out: the game tree's
// CookedPC). A bad line, a font that
// does not open or a package that does not save fails the run with the file
// and line named; no package is left half written. A line whose package is
// not a plain file name (letters, digits, '_', '-', '.' not first, no "..")
// is left out with a warning naming it.
class UFontImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UFontImportCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};
