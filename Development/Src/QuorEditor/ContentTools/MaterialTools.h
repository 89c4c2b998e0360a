// Batch tools over every package file: ZwReCompileMaterial recompiles every
// material's shaders and saves the packages it rebuilt; ZwSerchVFXBurstEmitterData
// lists the burst-emitter modules of the event and effect packages.
#pragma once

#include "Platform/Editor/Commandlet.h"

// The package files both tools walk, in the package file cache's order: with
// bUpkFile only names holding one of Tokens (case-sensitive); never the
// shader caches; with bSkipMaps no file of the map extension.
TArray<FString> FilterToolPackageFiles(const TArray<FString>& Files, bool bUpkFile,
                                       const TArray<FString>& Tokens, bool bSkipMaps);

// Whether a package file lies in a content folder named EVENT or EFFECT
// (a whole path part, case-sensitive).
bool IsEventOrEffectPackageFile(const FString& File);

// "ZwReCompileMaterial [names ...] [-UpkFile] [-SkipMaps] [-VERIFY]
// [-AutoCheckOutPackages]": materials that fail to compile are logged with
// the shader file and line of each fault, so the run answers 1 through the
// error count; 0 otherwise.
class UZwReCompileMaterialCommandlet : public UCommandlet
{
    DECLARE_CLASS(UZwReCompileMaterialCommandlet, UCommandlet, CLASS_None, VFXEditor)

public:
    int32 Main(const FString& Params) override;
};

// "ZwSerchVFXBurstEmitterData [names ...] [-UpkFile] [-SkipMaps]": each
// burst-emitter module found is printed to the log and stdout as
// "<package file>: <module path>"; a count per package and in all follows.
class UZwSerchVFXBurstEmitterDataCommandlet : public UCommandlet
{
    DECLARE_CLASS(UZwSerchVFXBurstEmitterDataCommandlet, UCommandlet, CLASS_None, VFXEditor)

public:
    int32 Main(const FString& Params) override;
};
