/*
 * Surveys effect packages without changing them. Main filters the package files by path, loads the
 * selected ones one at a time, and passes each timeline whose DirectorTrack is a UVFXTrackDirector
 * to VorlList_ExamineAsset. That function reports a line for each reference that has a name but no
 * object and returns the findings, which Main only counts. The findings hold text rather than
 * objects, so they do not depend on the package staying in memory.
 */
#include "Development/Src/QuorEditor/Commandlets/VorlList.h"

#include "Development/Src/QuorEditor/Commandlets/ContentPackagePass.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorMessage.h"

#include <cstdio>

IMPLEMENT_CLASS(UOrvoVorlListCommandlet)

namespace
{
constexpr const TCHAR* Usage = TEXT("Usage: VendrakeEd OrvoVorlList [tokens] [-UpkFile]");

// The eight references of a director entry, in the order they are read.
struct FDirectorReference
{
    int32 Variant; // 0-4
    bool bSecondary;
    const TCHAR* Slot;
};
// Variant indexes Entry.Reactions, and bSecondary picks the Counter pair of fields instead of the
// Reaction pair. The row order is the order of the output lines. Variants 0 and 1 have no
// secondary row, so their Counter fields are not examined.
constexpr FDirectorReference DirectorReferences[] = {
    {0, false, TEXT("Primary1")},  {1, false, TEXT("Primary2")},  {2, false, TEXT("Primary3")},
    {2, true, TEXT("Secondary3")}, {3, false, TEXT("Primary4")},  {3, true, TEXT("Secondary4")},
    {4, false, TEXT("Primary5")},  {4, true, TEXT("Secondary5")},
};

// Findings go to the log and, once, to stdout (the commandlet runner keeps
// the log off the terminal).
void _Report(const FString& Line)
{
    GLog->Log(NAME_Log, Line);
    std::printf("%s\n", Line.ToUtf8().c_str());
    std::fflush(stdout);
}
} // namespace

FString GetTextAfterLastDot(const FString& Text)
{
    // The search runs from the end: "A.B.C" gives "C", and a text ending in "." gives an empty
    // string.
    const int32 Dot = Text.InStr(TEXT("."), true);
    return Dot == INDEX_NONE ? Text : Text.Mid(Dot + 1);
}

FString FVorlListFinding::ToString() const
{
    return FString::Printf(TEXT("%s\t%s\t%s\t%s"), *AssetName, Slot ? Slot : TEXT(""), *ResourceName,
                           bHasVfx ? TEXT("vfx") : TEXT("-"));
}

TArray<FVorlListFinding> VorlList_ExamineAsset(UVFXVorl* Asset, UVFXTrackDirector* Director)
{
    TArray<FVorlListFinding> Findings;
    if (!Asset || !Director || Director->Entries.empty())
        return Findings;
    const FString AssetName = GetTextAfterLastDot(Asset->GetName());
    const FVFXDirectorEntry& Entry = Director->Entries[0];
    for (const FDirectorReference& Ref : DirectorReferences)
    {
        const FVFXDirectorReaction& Block = Entry.Reactions[Ref.Variant];
        const UVFXVorl* Object = Ref.bSecondary ? Block.CounterVorl : Block.ReactionVorl;
        const FString& Name = Ref.bSecondary ? Block.CounterVorlName : Block.ReactionVorlName;
        // Only a name without its object is a finding. If variant 2 has no ReactionVorl but the
        // name "VFX_Hit", and its CounterVorl is set, the result is one finding, "Primary3" with
        // bHasVfx true; "Secondary3" is passed over.
        if (Object || Name.IsEmpty())
            continue;
        FVorlListFinding Finding;
        Finding.AssetName = AssetName;
        Finding.Slot = Ref.Slot;
        Finding.ResourceName = Name;
        Finding.bHasVfx = Name.InStr(TEXT("vfx")) != INDEX_NONE;
        _Report(Finding.ToString());
        Findings.push_back(std::move(Finding));
    }
    return Findings;
}

int32 UOrvoVorlListCommandlet::Main(const FString& Params)
{
    const FContentPassParams Args(Params);
    const FString Unknown = Args.FindUnknownSwitch({TEXT("UpkFile")});
    if (!Unknown.IsEmpty())
    {
        appEditorMessage(FString::Printf(TEXT("%s (unknown switch -%s)"), Usage, *Unknown));
        return -1;
    }
    FContentPassRoot KeepSelf(this); // the collections after each package keep only roots
    const bool bUpkFile = Args.HasSwitch(TEXT("UpkFile"));

    int32 Failed = 0;
    int32 Timelines = 0;
    int32 ByName = 0;
    int32 WithVfx = 0;
    for (const FString& File : ContentPass_GetPackageFiles())
    {
        // Tokens count only with -UpkFile; without it they are accepted and have no effect.
        if (bUpkFile && !ContentPass_PathHasToken(File, Args.Tokens))
            continue;
        if (ContentPass_IsShaderCache(File) || ContentPass_IsMapFile(File) ||
            ContentPass_IsScriptPackage(File))
            continue;
        if (!ContentPass_PathContains(File, VorlListSelectedPath))
            continue;
        UPackage* Package = ContentPass_LoadPackageFile(File);
        if (!Package)
        {
            ++Failed; // the loader has said why
            continue;
        }
        for (UVFXVorl* Vorl : ContentPass_ObjectsIn<UVFXVorl>(Package))
            if (UVFXTrackDirector* Director = Cast<UVFXTrackDirector>(Vorl->DirectorTrack))
            {
                ++Timelines;
                for (const FVorlListFinding& Finding : VorlList_ExamineAsset(Vorl, Director))
                {
                    ++ByName;
                    WithVfx += Finding.bHasVfx ? 1 : 0;
                }
            }
        // Runs after the last use of Vorl and Director, which may be freed here; only the counters
        // carry on to the next file.
        ContentPass_CollectGarbage();
    }
    _Report(FString::Printf(TEXT("OrvoVorlList: %d timeline(s) with a director, %d reference(s) by name, %d "
                                 "naming vfx"),
                            Timelines, ByName, WithVfx));
    // Findings do not affect the exit code; only packages that did not load do.
    return Failed == 0 ? 0 : 1;
}
