/*
 * Clears a flag on the waves that the selected packages' sound cues can play, and saves what
 * changed. Main filters the package files by path, loads one package at a time and walks each cue
 * from its FirstNode with ClearWaveNodeFlag. The waves that had the flag set are gathered in one
 * list per loaded file, and _SaveChangedPackages turns that list into the packages to write.
 * Saving has to come before the garbage collection that ends each round, because the changes exist
 * only in memory until then.
 */
#include "Development/Src/QuorEditor/Commandlets/VorlResave.h"

#include "Development/Src/QuorEditor/Commandlets/ContentPackagePass.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"

#include <algorithm>

IMPLEMENT_CLASS(UOrvoVorlResaveCommandlet)

namespace
{
constexpr const TCHAR* Usage =
    TEXT("Usage: VendrakeEd OrvoVorlResave [tokens] [-UpkFile] [-SkipMaps] [-AutoCheckOutPackages]");

// Upper-cases as well as changing slashes, so comparisons between two of its results depend on
// neither case nor slash style.
FString _Backslashed(const FString& Text)
{
    std::u16string S = Text.ToUpper().Str();
    std::replace(S.begin(), S.end(), u'/', u'\\');
    return FString(std::move(S));
}

// Path holds the nodes from the root down to this one's parent. A node met again below itself ends
// the descent there, while a node shared by two branches is still walked from both.
void _ClearWaves(USoundNode* Node, TArray<const USoundNode*>& Path, TArray<USoundNodeWave*>* OutCleared)
{
    if (!Node || std::find(Path.begin(), Path.end(), Node) != Path.end())
        return;
    if (USoundNodeWave* Wave = Cast<USoundNodeWave>(Node))
    {
        // The flag is tested before it is cleared, so only waves that really change are listed; a
        // second visit finds it false and adds nothing.
        if (Wave->bForceRealTimeDecompression && OutCleared &&
            std::find(OutCleared->begin(), OutCleared->end(), Wave) == OutCleared->end())
            OutCleared->push_back(Wave);
        Wave->bForceRealTimeDecompression = false;
    }
    const int32 MaxChildren = SoundNode_GetMaxChildNodes(Node);
    Path.push_back(Node);
    for (int32 I = 0; I < int32(Node->ChildNodes.size()); ++I)
    {
        // With a limit of 1 and three children, slot 0 is visited and the loop ends at I = 1; a
        // wave's limit of 0 visits none.
        if (MaxChildren != -1 && I >= MaxChildren)
            break;
        _ClearWaves(Node->ChildNodes[size_t(I)], Path, OutCleared);
    }
    Path.pop_back();
}

// Writes the package of each changed wave back to its file; answers how many
// could not be written (each reported).
int32 _SaveChangedPackages(const TArray<USoundNodeWave*>& Cleared)
{
    // A wave may belong to another package than the cue that plays it, so the packages are taken
    // from the waves. Each is saved once, however many of its waves changed.
    TArray<UPackage*> Packages;
    for (USoundNodeWave* Wave : Cleared)
        if (UPackage* Package = Wave->GetOutermost();
            std::find(Packages.begin(), Packages.end(), Package) == Packages.end())
            Packages.push_back(Package);
    int32 Failed = 0;
    for (UPackage* Package : Packages)
    {
        const FString& File = Package->GetFileName();
        FString Error;
        // Main's filters looked at the file of the cue's package, which need not be this one, so
        // the file name and the read-only state are checked here before writing.
        if (File.IsEmpty())
            Error = TEXT("it has no file");
        else if (GFileManager->IsReadOnly(File))
            Error = FString::Printf(TEXT("%s is read-only"), *File);
        else if (SavePackage(Package, File, SAVE_None, &Error))
        {
            GLog->Logf(TEXT("OrvoVorlResave: saved %s"), *File);
            continue;
        }
        GLog->Logf(NAME_Warning, TEXT("OrvoVorlResave: %s changed and not saved: %s"), *Package->GetName(),
                   *Error);
        ++Failed;
    }
    return Failed;
}
} // namespace

bool VorlResave_PathMatchesEntry(const FString& Path, const FString& Entry)
{
    const FString P = _Backslashed(Path);
    const FString E = _Backslashed(Entry);
    const int32 Star = E.InStr(TEXT("*"));
    if (Star == INDEX_NONE)
        return P.InStr(E) != INDEX_NONE;
    // "<folder>\<prefix>*<suffix>": a file of that folder itself.
    const FString Head = E.Left(Star);
    const FString Tail = E.Mid(Star + 1);
    // Each place where Head occurs is tried, since an earlier one may fail and a later one match.
    // For "BATTLE\*.upk", the path "X\BATTLE\A.upk" leaves the name "A.UPK", which has no
    // backslash and ends in ".UPK", so it matches; "X\BATTLE\OLD\A.upk" leaves "OLD\A.UPK" and
    // does not. Next counts from At + 1, so that offset is added back to get a position in P.
    for (int32 At = P.InStr(Head); At != INDEX_NONE;)
    {
        const FString Name = P.Mid(At + Head.Len());
        if (Name.InStr(TEXT("\\")) == INDEX_NONE && Name.Len() >= Tail.Len() && Name.EndsWith(Tail))
            return true;
        const int32 Next = P.Mid(At + 1).InStr(Head);
        At = Next == INDEX_NONE ? INDEX_NONE : At + 1 + Next;
    }
    return false;
}

bool VorlResave_IsSelectedPath(const FString& Path)
{
    for (const TCHAR* Entry : VorlResaveSelectedPaths)
        if (VorlResave_PathMatchesEntry(Path, Entry))
            return true;
    return false;
}

int32 SoundNode_GetMaxChildNodes(const USoundNode* Node)
{
    if (!Node || Node->IsA<USoundNodeWave>())
        return 0;
    if (Node->IsA<USoundNodeRandom>() || Node->IsA<USoundNodeMixer>())
        return -1;
    return 1;
}

void ClearWaveNodeFlag(USoundNode* Node, TArray<USoundNodeWave*>* OutCleared)
{
    TArray<const USoundNode*> Path;
    _ClearWaves(Node, Path, OutCleared);
}

int32 UOrvoVorlResaveCommandlet::Main(const FString& Params)
{
    const FContentPassParams Args(Params);
    const FString Unknown = Args.FindUnknownSwitch({TEXT("AutoCheckOutPackages"), TEXT("SkipMaps"),
                                                    TEXT("UpkFile"), TEXT("OnlySaveDirtyPackages"),
                                                    TEXT("VERIFY"), TEXT("SKIPFAILS"), TEXT("RESAVECLASS=")});
    if (!Unknown.IsEmpty())
    {
        appEditorMessage(FString::Printf(TEXT("%s (unknown switch -%s)"), Usage, *Unknown));
        return -1;
    }
    FContentPassRoot KeepSelf(this); // the collections after each package keep only roots
    const bool bAutoCheckOut = Args.HasSwitch(TEXT("AutoCheckOutPackages"));
    const bool bSkipMaps = Args.HasSwitch(TEXT("SkipMaps"));
    const bool bUpkFile = Args.HasSwitch(TEXT("UpkFile"));

    int32 Failed = 0;
    int32 Visited = 0;
    for (const FString& File : ContentPass_GetPackageFiles())
    {
        if (bUpkFile && !ContentPass_PathHasToken(File, Args.Tokens))
            continue;
        if (ContentPass_IsShaderCache(File) || (bSkipMaps && ContentPass_IsMapFile(File)))
            continue;
        // Source control is not here: a read-only file is left alone unless asked for.
        if (ContentPass_IsScriptPackage(File) || (GFileManager->IsReadOnly(File) && !bAutoCheckOut))
            continue;
        if (!VorlResave_IsSelectedPath(File))
            continue;
        UPackage* Package = ContentPass_LoadPackageFile(File);
        if (!Package)
        {
            ++Failed; // the loader has said why
            continue;
        }
        ++Visited;
        TArray<USoundNodeWave*> Cleared;
        for (USoundCue* Cue : ContentPass_ObjectsIn<USoundCue>(Package))
            ClearWaveNodeFlag(Cue->FirstNode, &Cleared);
        if (!Cleared.empty())
        {
            GLog->Logf(TEXT("OrvoVorlResave: %s: %d wave flag(s) cleared"), *File, int32(Cleared.size()));
            // Adds one fault per package that could not be written, so a single file can raise
            // Failed by more than one.
            Failed += _SaveChangedPackages(Cleared);
        }
        ContentPass_CollectGarbage();
    }
    GLog->Logf(TEXT("OrvoVorlResave: %d package(s) visited, %d fault(s)"), Visited, Failed);
    // Packages that did not load and packages that could not be saved share the one count, and
    // either kind gives exit code 1.
    return Failed == 0 ? 0 : 1;
}
