// What the package commandlets share: their message box, the package file
// extensions, the commandlet mode of a run and the object move with the
// redirector it leaves.
#pragma once

#include "Platform/Core/Object/Package.h"

// The engine's debug message box (titled "appDebugMessagef"); nothing is
// shown when the engine runs unattended.
void PackageTools_DebugMessage(const FString& Text);

// The map extension ([URL] MapExt of the engine ini, "umap" when empty), the
// script extension ("u") and the package extension (the first of [Core.System]
// Extensions that is neither of those, without case; "upk" when none).
void GetPackageExtensions(FString& OutMapExtension, FString& OutScriptExtension, FString& OutPackageExtension);

// "<Dir>\<Name>.<Extension>".
FString PackageTools_OutputFile(const FString& Dir, const FString& Name, const FString& Extension);

// A name that can be a file name inside its folder: not empty, no path
// separator, no "..".
bool PackageTools_IsPlainFileName(const FString& Name);

// "..\Dir\Name.upk" -> "Name"; "Name.upk" -> "Name".
FString PackageTools_BaseName(const FString& Path);
// "..\Dir\Name.upk" -> "upk" (empty without a dot in the file name).
FString PackageTools_Extension(const FString& Path);
// "..\Dir\Name.upk" -> "..\Dir" (the text before the last "\" or "/").
FString PackageTools_Directory(const FString& Path);

// Moves Obj into NewOuter as NewName, as the engine's rename does outside the
// game: a public object leaves a redirector under its old name and outer.
// False, and nothing changed, when the name is taken there.
bool PackageTools_RenameLeavingRedirector(UObject* Obj, FName NewName, UObject* NewOuter);

// Whether the name is free for Obj in Outer: no other object bears it there.
bool PackageTools_IsNameFree(UObject* Obj, FName Name, UObject* Outer);

