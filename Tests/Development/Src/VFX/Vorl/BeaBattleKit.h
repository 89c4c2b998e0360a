// The fixture battle row of VT_BeaBattle, for the end-to-end test and the
// benchmark: its timelines imported from the text asset, the spark its attack
// spawns and the caster's clip its director watches.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/AnimSet.h"

#include <fstream>
#include <sstream>
#include <string>

// What the fixture made: every object to keep alive, and the attack (null,
// with Error set, when the text does not import).
struct FBeaBattle
{
    TArray<UObject*> Objects;
    UVFXVorl* Attack = nullptr;
    UAnimSet* Clips = nullptr;
    std::string Error;
};

// Imports VT_BeaBattle into its package and makes the spark and the clip set
// (BeaSwing, key time 0.4 s: the director's K0) for the casters' meshes.
inline FBeaBattle BeaBattle_Make()
{
    FBeaBattle Out;
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Tests/Fixtures/Timelines/VT_BeaBattle.t3d");
    std::stringstream Text;
    Text << In.rdbuf();
    UPackage* Package = CreatePackage(TEXT("VT_BeaBattle"));
    Out.Objects.push_back(Package);
    FString Error;
    TArray<UObject*> Imported;
    if (ImportObjectsText(FString::FromUtf8(Text.str()), Package, Imported, Error))
        Out.Attack = FindObject<UVFXVorl>(Package, TEXT("Attack"));
    else
        Out.Error = Error.ToUtf8();
    Out.Objects.insert(Out.Objects.end(), Imported.begin(), Imported.end());
    Out.Objects.push_back(
        ConstructObject<UVFXParticleSystem>(CreatePackage(TEXT("BeaFx")), FName(TEXT("Spark")), RF_Public));
    Out.Clips = ConstructObject<UAnimSet>(Package, FName(TEXT("Clips")));
    auto* Swing = ConstructObject<UAnimSequence>(Out.Clips);
    Swing->SequenceName = FName(TEXT("BeaSwing"));
    auto* Keys = ConstructObject<UVFXVorlAnimSequenceExtraData>(Swing);
    Keys->KeyTimes = {0.4f};
    Swing->ExtraData.push_back(Keys);
    Out.Clips->Sequences.push_back(Swing);
    Out.Objects.push_back(Out.Clips);
    return Out;
}
