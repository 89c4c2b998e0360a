// The import entries of the binary-to-package commandlet: one from the
// command line, or one per line of a ".lst" list file
//   AddBinFile.*** , TargetUpkFile.upk [, GroupName [, ResourceName]]
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

// One file to import and the package it goes into. The names are kept as
// typed; each entry carries its own extensions.
struct FQuorBinImportEntry
{
    FString SrcBinaryFileName;
    FString AddPackageFileName;
    FString BinaryBaseName;  // without folder, cut at the first "."
    FString BinaryExtension; // after that "."; "bin" for a name without one
    FString PackageBaseName;
    FString PackageExtension; // "upk" for a name without one
    FString GroupName;        // may be empty
    FString ResourceName;     // the binary base name when none was given
};

// Extensions of a name without a ".".
inline constexpr const TCHAR* GQuorBinDefaultBinaryExtension = TEXT("bin");
inline constexpr const TCHAR* GQuorBinDefaultPackageExtension = TEXT("upk");

// The longest list line that is read as one line, line end excluded.
inline constexpr int32 GQuorBinListMaxLineLength = 1022;

// The name without its folder (the text after the last "/", then after the
// last "\"), cut at its first "."; OutExtension is the text after that "."
// and is left as it is for a name without one.
void QuorBin2Upk_SplitFileName(const FString& FileName, FString& OutBaseName, FString& OutExtension);

// The entry of a source file, a target package file, a group and a resource name.
FQuorBinImportEntry QuorBin2Upk_MakeEntry(const FString& Source, const FString& Target, const FString& Group,
                                          const FString& Resource);

// A list line cleaned: line feeds, carriage returns and tabs removed, then
// every " ," made ",", every ", " made "," and every " , " made ",".
FString QuorBin2Upk_CleanListLine(const FString& Line);

enum class EQuorBinListLine : uint8
{
    Skipped,     // empty, or a "#" comment
    Entry,       // OutEntry is set
    FormatError, // no source or no target, or longer than a line may be
};

// One line of a list file (without its line end).
EQuorBinListLine QuorBin2Upk_ParseListLine(const FString& Line, FQuorBinImportEntry& OutEntry);

// A list file's text: its entries in order, and the lines that are format
// errors as they stand. Lines end at LF; a CR before it is part of the line
// end.
void QuorBin2Upk_ReadList(std::u16string_view Text, TArray<FQuorBinImportEntry>& OutEntries,
                          TArray<FString>& OutBadLines);

// Where an output file named Typed goes below BaseDir (a game path; empty:
// the working folder). False with OutError for a name that is empty or
// absolute, or whose ".." parts climb out of BaseDir.
bool QuorBin2Upk_ResolveOutputPath(const FString& BaseDir, const FString& Typed, FString& OutPath,
                                   FString& OutError);
// A source file named Typed, read relative to BaseDir unless it is absolute.
FString QuorBin2Upk_ResolveSourcePath(const FString& BaseDir, const FString& Typed);
