// Fonts: glyph rectangles on one-channel atlas textures, looked up by
// character code directly or through a remap table; objects of font
// packages, loaded by package and object name.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/RenderResource.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

// One character: its rectangle in texels of texture TextureIndex, and how
// far below the line's top its rectangle starts.
struct FFontCharacter
{
    int32 StartU = 0;
    int32 StartV = 0;
    int32 USize = 0;
    int32 VSize = 0;
    uint8 TextureIndex = 0;
    int32 VerticalOffset = 0;
    bool operator==(const FFontCharacter&) const = default;
};

// An atlas page: one 8-bit channel (coverage), top row first.
class FFontTexture : public FTexture
{
public:
    int32 SizeX = 0;
    int32 SizeY = 0;
    TArray<uint8> Pixels;

    void InitRHI() override;
    uint32 GetSizeX() const override { return uint32(SizeX); }
    uint32 GetSizeY() const override { return uint32(SizeY); }
    FString GetFriendlyName() const override { return TEXT("font texture"); }
};

class UFont : public UObject
{
    DECLARE_CLASS(UFont, UObject, CLASS_None, Engine)

public:
    // The index that stands for a character the font lacks.
    static constexpr uint16 NULLCHARACTER = 127;

    TArray<FFontCharacter> Characters;
    TArray<std::unique_ptr<FFontTexture>> Textures;
    // Without remapping a character's index is its code.
    bool IsRemapped = false;
    std::unordered_map<uint16, uint16> CharRemap;
    // Pixels from one line's top to the next.
    int32 LineHeight = 0;

    // The character's index, NULLCHARACTER when the font lacks it.
    uint16 RemapChar(TCHAR Char) const;
    // Logs a warning naming the font and the character it lacks, once per
    // character (text draws it as NULLCHARACTER's entry).
    void ReportMissingCharacter(TCHAR Char) const;
    // Size in texels of the character (of NULLCHARACTER's entry when it is
    // missing); 0, 0 when the font has neither.
    void GetCharSize(TCHAR Char, float& Width, float& Height) const;
    // The character's texture, null when it has none.
    const FFontTexture* GetCharTexture(const FFontCharacter& Character) const;

    // Characters, textures (size and pixels) and the remap table after the
    // declared properties. Counts and rectangles that do not fit the data or
    // the textures are an error naming the font; nothing is kept then.
    void Serialize(FArchive& Ar) override;
    // The textures are made on the rendering thread.
    void PostLoad() override;
    void BeginDestroy() override;
    // Makes the textures' render resources (after building a font in memory).
    void InitTextures();
    // Drops the textures' render resources, waiting for the rendering thread
    // when any was made (before the pages are replaced or go).
    void ReleaseTextures();

    // The font ObjectName of package PackageName, loading the package when it
    // is not in memory. A package that has no file answers nullptr with one
    // warning line; a package that does not read, or an object that is missing
    // or is no font, answers nullptr with the loader's warning.
    static UFont* Load(const FString& PackageName, const FString& ObjectName);

private:
    // The characters reported missing so far.
    mutable std::mutex ReportedMutex;
    mutable std::unordered_set<uint16> ReportedMissing;
};
