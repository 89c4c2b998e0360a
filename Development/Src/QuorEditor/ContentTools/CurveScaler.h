// The effect packages' batch tools: ZwRatioCurveScaler stretches the time
// curves of the game's particle systems by a ratio, ZwVisvleCheck clears their
// visible-check flag. Both save and unload each package they change.
#pragma once

#include "Platform/Editor/Commandlet.h"

class UObject;
class UParticleModule;
class UVFXParticleSystem;

// Stretches one curve distribution by Ratio: key times x Ratio (not finite or
// below 0: 0), tangents / Ratio (0 stays 0, not finite: 0). False, with the
// distribution untouched, when its class is not one of the curve kinds.
bool ScaleCurveDistribution(UObject* Distribution, float Ratio);

// The distributions of Module that the scaler stretches, by the module's kind;
// empty for a module of another kind.
TArray<UObject*> GetScaledDistributions(UParticleModule* Module);

// Stretches every scaled distribution of the modules of LOD level 0 of each
// emitter of System.
void ScaleParticleSystemCurves(UVFXParticleSystem* System, float Ratio);

// "ZwRatioCurveScaler package [package ...] [-x ratio]": the ratio is the last
// token when "-x" is given; without "-x" it is 1 and nothing is rewritten.
// Refused (-1, with the usage or the reason): no package, "-x" without a
// number after it, and a ratio that is not above 0 (it would flatten every
// curve to time 0).
class UZwRatioCurveScalerCommandlet : public UCommandlet
{
    DECLARE_CLASS(UZwRatioCurveScalerCommandlet, UCommandlet, CLASS_None, VFXEditor)

public:
    int32 Main(const FString& Params) override;
};

// "ZwVisvleCheck package [package ...]": -1 with no package.
class UZwVisvleCheckCommandlet : public UCommandlet
{
    DECLARE_CLASS(UZwVisvleCheckCommandlet, UCommandlet, CLASS_None, VFXEditor)

public:
    int32 Main(const FString& Params) override;
};
