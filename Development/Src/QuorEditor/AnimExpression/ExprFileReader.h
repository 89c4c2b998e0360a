// The ".expr" file: sections of expressions, base rotations, to-local
// matrices, rotation orders and one export scale, read into an
// animation-expression asset.
//
//   [EXPORTSCALE]   a number (no "=")
//   [EXPRESSION]    object.channel=expression   (the key splits at its last ".")
//   [BASEROT]       object=x,y,z
//   [2LCLMATRIX]    object=m0,...,m15           (row by row)
//   [ROTORDER]      object=n                    (the low 8 bits are kept)
//
// Lines end at CR, LF, CR LF or LF CR; empty lines are skipped; a header is
// the whole line, exact case. Object names are in the system code page and
// compared without case; they become the asset's BoneNames, the export
// scale its UnitScale. The import is all or nothing: a file that cannot be
// opened, or any line in error, leaves the asset as it was, and the error
// names the faulty lines.
#pragma once

#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Platform/Core/Archive.h"

#include <memory>
#include <string_view>
#include <vector>

// The target channel code of a channel word (exact case): 1-3 scale, 4-6
// rotation, 7-9 translation, x y z; 0 when the word is none of them.
int32 FindTargetChannel(std::string_view Word);

// The export scale an import starts from.
inline constexpr float ExprDefaultExportScale = 10.0f;

class FExprFileReader
{
public:
    // At most this many faulty lines are listed in the error; the rest are
    // counted.
    static constexpr int32 MaxListedErrors = 20;

    FExprFileReader() = default;
    FExprFileReader(const FExprFileReader&) = delete;
    FExprFileReader& operator=(const FExprFileReader&) = delete;

    // Fills Asset from the file. False, with GetError() naming the file and
    // each faulty line, when the file cannot be opened or any line is in
    // error (or Asset is null); Asset is then unchanged.
    bool Import(const FString& Path, UAnimExpressionAsset* Asset);
    // The same from an open reader; Name stands for the file in the error.
    bool Import(std::unique_ptr<FArchive> InFile, const FString& Name, UAnimExpressionAsset* Asset);

    // Opens Path for ReadLine; false when it cannot be opened.
    bool Open(const FString& Path);
    void Open(std::unique_ptr<FArchive> InFile);
    // Reads the next line (without its end); false at the end of the file
    // when nothing at all was read.
    bool ReadLine();
    // The line last read.
    std::string_view GetLine() const { return std::string_view(Line.data(), Line.size() - 1); }

    // Empty after a successful import.
    const FString& GetError() const { return Error; }

private:
    int32 ReadByte();

    std::unique_ptr<FArchive> File;
    std::vector<char> Line = {'\0'}; // NUL-terminated
    int32 PushedBack = -1;
    FString Error;
};
