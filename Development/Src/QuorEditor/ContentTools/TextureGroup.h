// Batch rewrites of one property over a folder of content packages:
// QuorSetTextureGroup moves textures between texture LOD groups,
// QuorSetAlwaysLocalise sets or clears the always-localise flag of sound
// waves. Each saves the packages it changed.
#pragma once

#include "Platform/Editor/Commandlet.h"

#include <unordered_map>

// The texture LOD groups, index = the value of a texture's LODGroup.
inline constexpr int32 NumTextureGroups = 23;
const TCHAR* GetTextureGroupName(int32 Group);
// The group of that name (any letter case); INDEX_NONE when none.
int32 FindTextureGroup(const FString& Name);
// The group's "<name>NormalMap" group; INDEX_NONE when it has none.
int32 GetNormalMapVariant(int32 Group);

// Whether the package file lies in Folder (relative to one of ContentPaths):
// the file's folder is "<path>\<folder>" or below it, compared by whole path
// parts and without regard to case ("CHARA" is not "CHARACTER").
bool IsPackageInContentFolder(const FString& PackageFile, const TArray<FString>& ContentPaths,
                              const FString& Folder);

// The content paths the folder is relative to: the multi-valued key "Paths"
// of [Core.System] in the engine ini, or the package search paths when it
// has none.
TArray<FString> GetContentPaths();

// "QuorSetTextureGroup folder from to [from to ...] [-Q] [-COMPRESS] [-H]":
// -1 for a group name not in the table or a pair without its to-group (no
// package is touched then), 0 otherwise.
class UQuorSetTextureGroupCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQuorSetTextureGroupCommandlet, UCommandlet, CLASS_None, QuorEditor)

public:
    int32 Main(const FString& Params) override;
};

// "QuorSetAlwaysLocalise folder [value] [-Q] [-H]": "0" or "false" clears the
// flag, any other value (or none) sets it. Always 0.
class UQuorSetAlwaysLocaliseCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQuorSetAlwaysLocaliseCommandlet, UCommandlet, CLASS_None, QuorEditor)

public:
    int32 Main(const FString& Params) override;
};
