/*
 * Reads, checks and looks up bitmap fonts and manages the render resources of their atlas pages.
 * Load finds the font object, Serialize fills its characters, pages and remap table, and PostLoad
 * queues the pages for the rendering thread. Text code then goes from a character through
 * RemapChar to an entry in Characters, and through GetCharTexture to its page. The rendering
 * thread works on pages the font owns, so ReleaseTextures has to run before they are freed.
 */
#include "Platform/Engine/Font.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/RenderingThread.h"

IMPLEMENT_CLASS(UFont)

void FFontTexture::InitRHI()
{
    TextureRHI = RHICreateTexture2D(uint32(SizeX), uint32(SizeY), PF_G8, 1, TexCreate_None);
    // A page without pixels still gets its texture and sampler; only the upload is left out.
    if (TextureRHI && !Pixels.empty())
        RHIUpdateTexture2D(TextureRHI, 0, Pixels.data(), uint32(Pixels.size()));
    SamplerStateRHI = TStaticSamplerState<SF_Bilinear>::GetRHI();
}

// In a font of 256 characters without remapping, code 65 gives 65 and code 0x3042 gives 127. The
// answer may still lie beyond Characters, in a font with fewer than 128 entries for instance, so
// callers check it as GetCharSize does.
uint16 UFont::RemapChar(TCHAR Char) const
{
    const uint16 Code = uint16(Char);
    if (!IsRemapped)
        return Code < Characters.size() ? Code : NULLCHARACTER;
    const auto It = CharRemap.find(Code);
    return It != CharRemap.end() ? It->second : NULLCHARACTER;
}

void UFont::ReportMissingCharacter(TCHAR Char) const
{
    {
        // The lock covers only the set, so the logging below does not hold up other threads.
        std::lock_guard Lock(ReportedMutex);
        if (!ReportedMissing.insert(uint16(Char)).second)
            return;
    }
    // Control characters and surrogate halves cannot be shown on their own, so they are logged by
    // code alone.
    const bool bPrintable = Char >= 32 && (Char < 0xD800 || Char > 0xDFFF);
    GLog->Logf(NAME_Warning, TEXT("Font %s lacks U+%04X%s; drawn as its box (NULLCHARACTER)"), *GetPathName(),
               uint32(Char),
               bPrintable ? *(FString(TEXT(" '")) + FString(std::u16string(1, Char)) + TEXT("'")) : TEXT(""));
}

void UFont::GetCharSize(TCHAR Char, float& Width, float& Height) const
{
    Width = Height = 0.0f;
    const uint16 Index = RemapChar(Char);
    if (Index < Characters.size())
    {
        Width = float(Characters[Index].USize);
        Height = float(Characters[Index].VSize);
    }
}

const FFontTexture* UFont::GetCharTexture(const FFontCharacter& Character) const
{
    return Character.TextureIndex < Textures.size() ? Textures[Character.TextureIndex].get() : nullptr;
}

// One routine both loads and saves, so the order of the fields here is the file format. When
// loading, each count is checked before memory is taken for it.
void UFont::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    if (Ar.IsError())
        return;
    // Empties all three containers, so a failed load leaves no entry pointing at a missing page.
    const auto Fail = [&](const TCHAR* Why)
    {
        Ar.SetError(FString::Printf(TEXT("font %s: %s"), *GetName(), Why));
        Characters.clear();
        Textures.clear();
        CharRemap.clear();
    };

    int32 NumCharacters = int32(Characters.size());
    Ar << NumCharacters;
    // An entry takes 21 bytes: five 32-bit values and one byte. A count of 100 thus needs 2100
    // bytes left in the archive; the test is skipped when the total size is negative.
    if (Ar.IsLoading() && (NumCharacters < 0 || NumCharacters > 65536 ||
                           (Ar.TotalSize() >= 0 && int64(NumCharacters) * 21 > Ar.TotalSize() - Ar.Tell())))
        return Fail(TEXT("character count out of range"));
    if (Ar.IsLoading())
        Characters.assign(size_t(NumCharacters), {});
    for (FFontCharacter& C : Characters)
        Ar << C.StartU << C.StartV << C.USize << C.VSize << C.TextureIndex << C.VerticalOffset;

    int32 NumTextures = int32(Textures.size());
    Ar << NumTextures;
    // A character names its page in one byte, which bounds the useful number of pages.
    if (Ar.IsLoading() && (NumTextures < 0 || NumTextures > 255))
        return Fail(TEXT("texture count out of range"));
    if (Ar.IsLoading())
    {
        Textures.clear();
        for (int32 I = 0; I < NumTextures; ++I)
            Textures.push_back(std::make_unique<FFontTexture>());
    }
    for (std::unique_ptr<FFontTexture>& T : Textures)
    {
        Ar << T->SizeX << T->SizeY;
        if (Ar.IsError())
            return Fail(TEXT("texture cut short"));
        // Multiplied in 64 bits, so even absurd sizes do not overflow before the range check.
        const int64 Bytes = int64(T->SizeX) * T->SizeY;
        if (Ar.IsLoading())
        {
            if (T->SizeX <= 0 || T->SizeY <= 0 || T->SizeX > 8192 || T->SizeY > 8192 ||
                (Ar.TotalSize() >= 0 && Bytes > Ar.TotalSize() - Ar.Tell()))
                return Fail(TEXT("texture size out of range"));
            T->Pixels.resize(size_t(Bytes));
        }
        Ar.Serialize(T->Pixels.data(), Bytes);
    }

    // Goes through a byte, so that any nonzero value read becomes a proper true.
    uint8 bRemapped = IsRemapped;
    int32 NumRemapped = int32(CharRemap.size());
    Ar << bRemapped << NumRemapped << LineHeight;
    IsRemapped = bRemapped != 0;
    if (Ar.IsLoading() &&
        (NumRemapped < 0 || (Ar.TotalSize() >= 0 && int64(NumRemapped) * 4 > Ar.TotalSize() - Ar.Tell())))
        return Fail(TEXT("remap count out of range"));
    if (Ar.IsLoading())
    {
        CharRemap.clear();
        for (int32 I = 0; I < NumRemapped && !Ar.IsError(); ++I)
        {
            uint16 Code = 0, Index = 0;
            Ar << Code << Index;
            // If a code occurs twice, the later pair wins.
            CharRemap[Code] = Index;
        }
    }
    else
    {
        // Written in code order so the same font makes the same bytes.
        TArray<std::pair<uint16, uint16>> Pairs(CharRemap.begin(), CharRemap.end());
        std::sort(Pairs.begin(), Pairs.end());
        for (auto& [Code, Index] : Pairs)
            Ar << Code << Index;
    }
    if (Ar.IsError())
        return Fail(TEXT("data cut short"));

    // Every rectangle lies on its texture.
    if (Ar.IsLoading())
        for (const FFontCharacter& C : Characters)
        {
            // An empty rectangle draws nothing, so it needs no valid page.
            if (C.USize == 0 || C.VSize == 0)
                continue;
            const FFontTexture* T = GetCharTexture(C);
            // The sums are 64-bit so that a huge start cannot wrap round. On a page 256 wide, 248
            // + 8 fits and 250 + 8 is refused.
            if (!T || C.StartU < 0 || C.StartV < 0 || C.USize < 0 || C.VSize < 0 ||
                int64(C.StartU) + C.USize > T->SizeX || int64(C.StartV) + C.VSize > T->SizeY)
                return Fail(TEXT("a character lies outside its texture"));
        }
}

void UFont::InitTextures()
{
    for (std::unique_ptr<FFontTexture>& T : Textures)
        BeginInitResource(T.get());
}

void UFont::PostLoad()
{
    Super::PostLoad();
    InitTextures();
}

// The release is only queued, so the flush waits until the rendering thread is done with the
// pages; without it the owner could free them too early. Fonts with no initialized page skip the
// wait.
void UFont::ReleaseTextures()
{
    bool bAny = false;
    for (std::unique_ptr<FFontTexture>& T : Textures)
        if (T->IsInitialized())
        {
            BeginReleaseResource(T.get());
            bAny = true;
        }
    if (bAny)
        FlushRenderingCommands();
}

void UFont::BeginDestroy()
{
    ReleaseTextures();
    Super::BeginDestroy();
}

UFont* UFont::Load(const FString& PackageName, const FString& ObjectName)
{
    FString Path;
    // Memory is searched first, so a package that exists only there needs no file.
    if (!FindObject<UPackage>(nullptr, PackageName) && !FindPackageFile(PackageName, Path))
    {
        GLog->Logf(NAME_Warning, TEXT("Font %s.%s not loaded: no package %s"), *PackageName, *ObjectName,
                   *PackageName);
        return nullptr;
    }
    return LoadObject<UFont>(*PackageName, *ObjectName);
}
