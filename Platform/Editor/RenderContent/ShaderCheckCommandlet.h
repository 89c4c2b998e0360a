// "VendrakeEd ShaderCheck [-validator=<program>] [-shaders=<dir>] [-types=<text>] [-file=<name>]":
// assembles the stage of
// every registered shader type under each define set the registry admits
// (global types once; mesh-material types per vertex factory and per
// sample material of every blend mode and lighting model) and validates
// each with glslangValidator. A failure is logged as "File(Line): message"
// of the shader file and the commandlet answers 1. -types= checks only the
// types whose name holds the text, -file= only the types of that shader file
// (the build runs one check per file, side by side).
#pragma once

#include "Platform/Editor/Commandlet.h"
#include "Platform/Render/ShaderCore.h"

class UShaderCheckCommandlet : public UCommandlet
{
    DECLARE_CLASS(UShaderCheckCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

// One stage the check validates.
struct FShaderCheckStage
{
    FShaderStageSource Source;
    EShaderFrequency Frequency = SF_Vertex;
};

// Every stage of the registry's types whose name holds TypeFilter and whose
// shader file is FileFilter (either: all when empty), identical sources once.
// Assembly failures (a file that does not read, a bad #include) go to OutErrors.
TArray<FShaderCheckStage> CollectShaderCheckStages(const FString& TypeFilter, TArray<FString>& OutErrors,
                                                   const FString& FileFilter = FString());

// Runs the validator on one stage; false with OutErrors mapped to shader
// files and lines. A validator that cannot be run is an error too.
bool ValidateShaderStage(const FString& Validator, const FShaderCheckStage& Stage, FString& OutErrors);
