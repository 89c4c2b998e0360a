/*
 * Finds an emitter name that no other emitter of a particle system uses, trying the base name
 * first and then numbered variants. With Spark and Spark_0 taken, Spark becomes Spark_1.
 */
#include "Development/Src/VFXEditor/Module/VFXEditorSupport.h"

#include "Platform/Core/FString.h"
#include "Platform/Engine/ParticleEmitter.h"

namespace
{
bool IsTaken(const UParticleSystem* System, const UParticleEmitter* Excluded, FName Candidate)
{
    // Null slots are skipped, and so is Excluded, which lets an emitter being renamed keep the
    // name it already has.
    for (const UParticleEmitter* Emitter : System->Emitters)
        if (Emitter && Emitter != Excluded && Emitter->EmitterName == Candidate)
            return true;
    return false;
}
} // namespace

FName FVFXEditorSupport::MakeUniqueEmitterName(const UParticleSystem* System,
                                               const UParticleEmitter* Excluded, FName BaseName)
{
    if (!System)
        return BaseName;
    FName Candidate = BaseName;
    // Every emitter holds at most one name, so at most Emitters.size() + 1
    // candidates are ever tried.
    for (int32 K = 0; IsTaken(System, Excluded, Candidate); ++K)
        Candidate = FName(*FString::Printf(TEXT("%s_%d"), *BaseName.GetPlainName(), K));
    return Candidate;
}
