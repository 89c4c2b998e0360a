// The battle effect survey: for every timeline of the battle effect
// packages, the names that the first director entry's resource references
// hold without their resource, and whether each contains "vfx".
#pragma once

#include "Platform/Editor/Commandlet.h"

class UVFXVorl;
class UVFXTrackDirector;

inline constexpr const TCHAR* VorlListSelectedPath = TEXT("quorgame\\content\\effect\\battle");

// The text after the last "." of Text; all of Text without one.
FString GetTextAfterLastDot(const FString& Text);

// One finding: a reference of the first director entry known by name only.
struct FVorlListFinding
{
    FString AssetName;           // the asset's name after its last "."
    const TCHAR* Slot = nullptr; // "Primary1" ... "Secondary5"
    FString ResourceName;
    bool bHasVfx = false; // the name contains "vfx", without case

    // "<asset>\t<slot>\t<name>\tvfx", the last field "-" without "vfx".
    FString ToString() const;
};

// The findings of one asset, in reference order (primary 1, 2, 3, secondary
// 3, primary 4, secondary 4, primary 5, secondary 5), references that hold
// their object or no name left out; none for a director without entries.
// Each is written to the log and to stdout.
TArray<FVorlListFinding> VorlList_ExamineAsset(UVFXVorl* Asset, UVFXTrackDirector* Director);

class UOrvoVorlListCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoVorlListCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    // "[tokens] [-UpkFile]": lists the findings of every timeline with a
    // director in the packages under VorlListSelectedPath, then a summary;
    // changes and saves nothing. 0; 1 when a selected package did not load;
    // -1 for an unknown switch.
    int32 Main(const FString& Params) override;
};
