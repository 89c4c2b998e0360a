/*
 * Rewrites one property on the textures or sound waves in the packages of a content folder. Both
 * commandlets take the folder from the first token, let FolderPackageFiles choose the files, and
 * hand a callback to RewritePackage. That template loads the package, runs the callback on each
 * object of the class, and saves if a callback reported a change. The callback's return value is
 * therefore what decides whether a file is written. The texture tool checks all its group names
 * before the first package is loaded.
 */
#include "Development/Src/QuorEditor/ContentTools/TextureGroup.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/SoundNode.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorSetTextureGroupCommandlet)
IMPLEMENT_CLASS(UQuorSetAlwaysLocaliseCommandlet)

namespace
{
// The position is the value stored in a texture's LODGroup, so reordering names would change what
// saved textures mean. A name missing from the end would leave a null pointer that the lookups
// below would read. GetNormalMapVariant also relies on the "NormalMap" spelling.
const TCHAR* const TextureGroupNames[NumTextureGroups] = {
    TEXT("World"),
    TEXT("WorldNormalMap"),
    TEXT("WorldSpecular"),
    TEXT("Character"),
    TEXT("CharacterNormalMap"),
    TEXT("CharacterSpecular"),
    TEXT("Weapon"),
    TEXT("WeaponNormalMap"),
    TEXT("WeaponSpecular"),
    TEXT("Vehicle"),
    TEXT("VehicleNormalMap"),
    TEXT("VehicleSpecular"),
    TEXT("Effects"),
    TEXT("Skybox"),
    TEXT("UI"),
    TEXT("LightAndShadowMap"),
    TEXT("RenderTarget"),
    TEXT("WorldNoMipmap"),
    TEXT("WorldNormalMapNoMipmap"),
    TEXT("WorldSpecularNoMipmap"),
    TEXT("CharacterNoMipmap"),
    TEXT("CharacterNormalMapNoMipmap"),
    TEXT("CharacterSpecularNoMipmap"),
};

// The folder where the editor saves new maps: its files are never rewritten here.
const TCHAR* const EditorMapsDir = TEXT("..\\QuorGame\\Maps");

FString Normalised(const FString& Path)
{
    FString Out = Path.Replace(TEXT("/"), TEXT("\\"));
    // Trailing backslashes go so that equal folders compare equal; a lone "\" is kept.
    while (Out.Len() > 1 && Out[Out.Len() - 1] == u'\\')
        Out = Out.Left(Out.Len() - 1);
    return Out;
}

FString DirectoryOf(const FString& File)
{
    // Searches from the end, so only the file name is cut off. Expects backslashes, which is why
    // callers normalise first.
    const int32 Slash = File.InStr(TEXT("\\"), true);
    return Slash < 0 ? FString() : File.Left(Slash);
}

bool IsInsideDir(const FString& Path, const FString& Dir)
{
    const FString P = Normalised(Path).ToUpper();
    const FString D = Normalised(Dir).ToUpper();
    // The added backslash makes the match end at a whole path part: "..\QuorGame\MapsOld" is not
    // inside "..\QuorGame\Maps". Both sides are already upper case, so the case-sensitive test
    // ignores case. The comparison is purely textual, and ".." parts are not resolved.
    return P == D || P.StartsWith(D + TEXT("\\"), ESearchCase::CaseSensitive);
}

bool HasSwitch(const TArray<FString>& Switches, const TCHAR* Name)
{
    return std::any_of(Switches.begin(), Switches.end(), [&](const FString& S) { return S.Equals(Name); });
}

// The package files of the folder that the tools rewrite, in list order.
TArray<FString> FolderPackageFiles(const FString& Folder)
{
    TArray<FString> Out;
    const TArray<FString> ContentPaths = GetContentPaths();
    for (const FString& File : GetContentPackageFiles())
    {
        // The normalised copy is used for the tests only; the list keeps the path as the package
        // file cache gave it.
        const FString Path = Normalised(File);
        if (HasFileExtension(Path, TEXT("u")) || IsInsideDir(Path, EditorMapsDir) || IsShaderCacheFile(Path))
            continue;
        if (IsPackageInContentFolder(Path, ContentPaths, Folder))
            Out.push_back(File);
    }
    return Out;
}

// Asks a yes/no question; a run nobody answers takes No.
bool Confirm(const FString& Question)
{
    return appMessageBox(AMT_YesNo, FString(), Question) == AMA_Yes;
}

// Applies Change to every object of class T inside the package of File and
// saves the package when anything changed.
template <class T, class TChange>
void RewritePackage(const TCHAR* Tool, const FString& File, TChange&& Change)
{
    UPackage* Package = LoadPackage(File);
    if (!Package)
        return;
    bool bChanged = false;
    // Changes objects in place and saves once after the loop, so a package with many changes is
    // still written a single time.
    for (TObjectIterator<T> It; *It; ++It)
        if ((*It)->IsIn(Package))
            bChanged = Change(*It) || bChanged;
    if (bChanged)
        SaveContentPackage(Tool, Package, File);
}
} // namespace

const TCHAR* GetTextureGroupName(int32 Group)
{
    return Group >= 0 && Group < NumTextureGroups ? TextureGroupNames[Group] : TEXT("?");
}

int32 FindTextureGroup(const FString& Name)
{
    for (int32 I = 0; I < NumTextureGroups; ++I)
        if (Name.Equals(TextureGroupNames[I]))
            return I;
    return INDEX_NONE;
}

int32 GetNormalMapVariant(int32 Group)
{
    if (Group < 0 || Group >= NumTextureGroups)
        return INDEX_NONE;
    // World (0) gives WorldNormalMap (1). Effects gives INDEX_NONE, as the table has no
    // EffectsNormalMap, and so does WorldNormalMap itself.
    return FindTextureGroup(FString(TextureGroupNames[Group]) + TEXT("NormalMap"));
}

bool IsPackageInContentFolder(const FString& PackageFile, const TArray<FString>& ContentPaths,
                              const FString& Folder)
{
    // With the path "..\QuorGame\Content" and the folder "CHARA", the file
    // "..\QuorGame\Content\CHARA\Body\A.upk" has its directory below "..\QuorGame\Content\CHARA"
    // and matches. One match among the content paths is enough.
    const FString Dir = DirectoryOf(Normalised(PackageFile));
    for (const FString& Path : ContentPaths)
        if (IsInsideDir(Dir, Normalised(Path) + TEXT("\\") + Normalised(Folder)))
            return true;
    return false;
}

TArray<FString> GetContentPaths()
{
    TArray<FString> Paths;
    // A key that is present but yields no paths falls through to the search paths too.
    if (GConfig->GetArray(TEXT("Core.System"), TEXT("Paths"), Paths, GEngineIni) && !Paths.empty())
        return Paths;
    return GetPackageSearchPaths();
}

int32 UQuorSetTextureGroupCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (GetContentPackageFiles().empty() || HasSwitch(Switches, TEXT("H")) || Tokens.empty())
        return 0;

    std::unordered_map<int32, int32> Moves;
    // Token 0 is the folder, so pairs start at 1. For "CHARA World UI Weapon", the step to 3 finds
    // Weapon with no token 4 and stops the run.
    for (size_t I = 1; I < Tokens.size(); I += 2)
    {
        const int32 From = FindTextureGroup(Tokens[I]);
        if (From == INDEX_NONE)
        {
            GLog->Logf(NAME_Error, TEXT("QuorSetTextureGroup: %s is no texture group"), *Tokens[I]);
            return -1;
        }
        if (I + 1 >= Tokens.size())
        {
            GLog->Logf(NAME_Error, TEXT("QuorSetTextureGroup: the group %s has no group to move to"),
                       *Tokens[I]);
            return -1;
        }
        const int32 To = FindTextureGroup(Tokens[I + 1]);
        if (To == INDEX_NONE)
        {
            GLog->Logf(NAME_Error, TEXT("QuorSetTextureGroup: %s is no texture group"), *Tokens[I + 1]);
            return -1;
        }
        // If a from-group is given twice, the later pair wins. Moves do not chain: each texture is
        // looked up once, by the group it has on loading.
        Moves[From] = To;
    }
    const bool bAsk = HasSwitch(Switches, TEXT("Q"));
    const bool bCompress = HasSwitch(Switches, TEXT("COMPRESS"));

    for (const FString& File : FolderPackageFiles(Tokens[0]))
        RewritePackage<UTexture>(
            TEXT("QuorSetTextureGroup"), File,
            [&](UTexture* Texture)
            {
                // Textures whose group is not a key in Moves are left alone and cause no save.
                const auto Move = Moves.find(Texture->LODGroup);
                if (Move == Moves.end())
                    return false;
                int32 NewGroup = Move->second;
                const int32 Variant = GetNormalMapVariant(NewGroup);
                // With World to Character and -COMPRESS, a texture whose setting is 1 or 3 goes to
                // CharacterNormalMap (4) instead of Character (3). A target without such a variant
                // is kept as given.
                if (bCompress && (Texture->CompressionSettings == 1 || Texture->CompressionSettings == 3) &&
                    Variant != INDEX_NONE)
                    NewGroup = Variant;
                // Asked after the variant is chosen, so the question shows the group that will
                // really be stored. A No leaves the texture unchanged.
                if (bAsk && !Confirm(FString::Printf(TEXT("%s:%s ---> %s"), *Texture->GetFullName(),
                                                     GetTextureGroupName(Texture->LODGroup),
                                                     GetTextureGroupName(NewGroup))))
                    return false;
                // The cast loses nothing, since NewGroup is a table index below 23.
                Texture->LODGroup = uint8(NewGroup);
                return true;
            });
    return 0;
}

int32 UQuorSetAlwaysLocaliseCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (GetContentPackageFiles().empty() || HasSwitch(Switches, TEXT("H")) || Tokens.empty())
        return 0;
    const bool bWanted = !(Tokens.size() > 1 && (Tokens[1] == TEXT("0") || Tokens[1].Equals(TEXT("false"))));
    const bool bAsk = HasSwitch(Switches, TEXT("Q"));

    const FKeepRooted KeepSelf(this);
    for (const FString& File : FolderPackageFiles(Tokens[0]))
    {
        // Runs before each load, so what the previous package left behind can be released first.
        CollectGarbageKeepingNative();
        RewritePackage<USoundNodeWave>(TEXT("QuorSetAlwaysLocalise"), File,
                                       [&](USoundNodeWave* Wave)
                                       {
                                           // A wave that already has the wanted value is neither
                                           // asked about nor counted as a change, so a second run
                                           // with the same arguments saves nothing. Comparing with
                                           // != 0 treats any nonzero flag as set.
                                           if ((Wave->bAlwaysLocalise != 0) == bWanted)
                                               return false;
                                           if (bAsk &&
                                               !Confirm(FString::Printf(TEXT("%s ?"), *Wave->GetFullName())))
                                               return false;
                                           Wave->bAlwaysLocalise = bWanted ? 1 : 0;
                                           return true;
                                       });
    }
    return 0;
}
