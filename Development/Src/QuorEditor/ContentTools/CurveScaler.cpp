/*
 * Holds two commandlets that edit particle systems in packages and save them back. One stretches
 * or shrinks the time axis of distribution curves by a ratio, the other clears an option bit. Both
 * parse their arguments and pass an action to RunOverEffectPackages, which loads, edits and saves
 * one package after another. For the ratio, ScaleParticleSystemCurves walks emitters and modules,
 * GetScaledDistributions picks the distributions by module class, and ScaleCurveDistribution
 * rewrites the keys.
 */
#include "Development/Src/QuorEditor/ContentTools/CurveScaler.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_CLASS(UZwRatioCurveScalerCommandlet)
IMPLEMENT_CLASS(UZwVisvleCheckCommandlet)

namespace
{
// The curve kinds, by registered class name (the class itself, not its
// subclasses: the per-frame kinds keep their own timing).
const TCHAR* const CurveClasses[] = {
    TEXT("DistributionFloatConstantCurve"),  TEXT("VFXDistributionFloatConstantCurve"),
    TEXT("DistributionVectorConstantCurve"), TEXT("VFXDistributionVectorConstantCurve"),
    TEXT("DistributionFloatUniformCurve"),   TEXT("VFXDistributionFloatUniformCurve"),
    TEXT("DistributionVectorUniformCurve"),  TEXT("VFXDistributionVectorUniformCurve"),
};

enum class EScaleRule
{
    All,                 // the first Count distributions
    NoneWithOption,      // none when the first option bit is set
    SecondWithoutOption, // the first always, the second only when the option bit is clear
    LightData,           // the first Count of the light description it refers to
};

struct FModuleKind
{
    // Count is an upper limit on the slots taken, in the order GetRawDistributionSlots returns
    // them. SecondWithoutOption does not read it and uses 1 or 2 directly.
    const TCHAR* ClassName;
    int32 Count;
    EScaleRule Rule;
};

// Checked in this order; the first kind the module is an instance of decides.
const FModuleKind ModuleKinds[] = {
    {TEXT("ParticleModuleCollision"), 1, EScaleRule::All},
    {TEXT("ParticleModuleLocationDirect"), 2, EScaleRule::All},
    {TEXT("ParticleModuleRotationOverLifetime"), 1, EScaleRule::All},
    {TEXT("ParticleModuleSizeMultiplyVelocity"), 1, EScaleRule::All},
    {TEXT("ParticleModuleSizeMultiplyLife"), 1, EScaleRule::All},
    {TEXT("ParticleModuleSizeScale"), 1, EScaleRule::All},
    {TEXT("ParticleModuleRotationRateMultiplyLife"), 1, EScaleRule::All},
    {TEXT("ParticleModuleAcceleration"), 1, EScaleRule::All},
    {TEXT("ParticleModuleAccelerationOverLifetime"), 1, EScaleRule::All},
    {TEXT("ParticleModuleUberLTISIVCL"), 2, EScaleRule::All},
    {TEXT("ParticleModuleUberLTISIVCLIL"), 2, EScaleRule::All},
    {TEXT("ParticleModuleUberLTISIVCLILIRSSBLIRR"), 3, EScaleRule::All},
    {TEXT("ParticleModuleVelocityOverLifetime"), 1, EScaleRule::All},
    {TEXT("ParticleModuleColorOverLife"), 2, EScaleRule::All},
    {TEXT("ParticleModuleColorScaleOverLife"), 2, EScaleRule::NoneWithOption},
    {TEXT("ParticleModuleAttractorParticle"), 2, EScaleRule::SecondWithoutOption},
    {TEXT("VFXParticleModuleLight"), 5, EScaleRule::LightData},
    {TEXT("VFXParticleModuleTextureMatrix"), 5, EScaleRule::All},
    {TEXT("VFXParticleModuleRotation"), 1, EScaleRule::All},
    {TEXT("VFXParticleModuleMeshRotation"), 1, EScaleRule::All},
    {TEXT("VFXParticleModuleVelocityOverLifetime"), 1, EScaleRule::All},
    {TEXT("VFXParticleModuleAccelerationOverLifetime"), 1, EScaleRule::All},
};

// Compares names up the superclass chain, so subclasses of a listed module match too, unlike the
// exact comparison used for curve classes. The inner break ends the walk at a class that is its
// own superclass.
bool IsInstanceOfClassNamed(const UObject* Obj, const TCHAR* ClassName)
{
    for (UClass* C = Obj->GetClass(); C; C = C->GetSuperClass())
    {
        if (C->GetName() == ClassName)
            return true;
        if (C == C->GetSuperClass())
            break;
    }
    return false;
}

// The cast goes through the concrete distribution type so that the compiler can convert to its
// interface base; null means the object is neither kind.
FCurveEdInterface* CurveInterfaceOf(UObject* Obj)
{
    if (UDistributionFloat* F = Cast<UDistributionFloat>(Obj))
        return F;
    if (UDistributionVector* V = Cast<UDistributionVector>(Obj))
        return V;
    return nullptr;
}

// The module's first option bit: its first boolean property whose name
// begins with "b"; clear when it has none.
bool FirstOptionBit(UObject* Module)
{
    for (FProperty* P : Module->GetClass()->GetProperties())
    {
        // Byte properties are let through as well, and any value other than 0 counts as set.
        if (P->Type != EPropertyType::Bool && P->Type != EPropertyType::Byte)
            continue;
        const FString Name = P->Name.ToString();
        // The second letter must be a capital: bLoop is taken as an option, blend is not.
        if (Name.Len() < 2 || Name[0] != u'b' || !(Name[1] >= u'A' && Name[1] <= u'Z'))
            continue;
        const void* Value = P->ContainerPtrToValuePtr(FProperty::ContainerOf(*P, Module));
        return P->Type == EPropertyType::Bool ? P->GetBool(Value) : *static_cast<const uint8*>(Value) != 0;
    }
    return false;
}

// Returns fewer than Count entries when the owner has fewer slots. Entries may be null;
// ScaleCurveDistribution skips those.
TArray<UObject*> FirstSlots(UObject* Owner, int32 Count)
{
    TArray<UObject*> Out;
    for (UObject* D : GetRawDistributionSlots(Owner))
    {
        if (int32(Out.size()) >= Count)
            break;
        Out.push_back(D);
    }
    return Out;
}

// With ratio 2 a key at 0.5 moves to 1.0. A negative or non-finite result becomes 0.
float ScaledTime(float Time, float Ratio)
{
    const float T = Time * Ratio;
    return std::isfinite(T) && T >= 0.0f ? T : 0.0f;
}

// A tangent is a change of value per unit of time, so it is divided where the time is multiplied:
// with ratio 2 a slope of 4 becomes 2, and the curve keeps its shape. A quotient that is not
// finite becomes 0.
float ScaledTangent(float Tangent, float Ratio)
{
    if (Tangent == 0.0f)
        return 0.0f;
    const float T = Tangent / Ratio;
    return std::isfinite(T) ? T : 0.0f;
}

// The objects of a package at its top level or one group deep.
TArray<UObject*> TopLevelObjects(UPackage* Package)
{
    TArray<UObject*> Out;
    for (TObjectIterator<UObject> It; *It; ++It)
    {
        UObject* Obj = *It;
        // Objects without an outer, such as packages themselves, are dropped here, so the next
        // test can call GetOuter on the outer.
        if (Obj->HasAnyFlags(RF_Transient | RF_ClassDefaultObject) || !Obj->GetOuter())
            continue;
        if (Obj->GetOuter() == Package || Obj->GetOuter()->GetOuter() == Package)
            Out.push_back(Obj);
    }
    return Out;
}

// Loads each named package, applies Action to its game particle systems, then
// saves it to its file and lets its objects go.
void RunOverEffectPackages(const TCHAR* Tool, const TArray<FString>& Packages,
                           void (*Action)(UVFXParticleSystem*, float), float Ratio)
{
    for (const FString& Name : Packages)
    {
        FString Error;
        UPackage* Package = LoadPackage(Name, &Error);
        // A package that does not load is skipped, and the remaining names are still processed.
        if (!Package)
            continue;
        for (UObject* Obj : TopLevelObjects(Package))
        {
            if (!Obj->IsA<UParticleSystem>())
                continue;
            // Other particle systems are not edited, only taken out of the root set.
            if (UVFXParticleSystem* System = Cast<UVFXParticleSystem>(Obj))
                Action(System, Ratio);
            else
                Obj->RemoveFromRoot();
        }
        FString File;
        if (!FindContentPackageFile(Name, File))
            continue;
        // The result is not needed: SaveContentPackage has already warned about a read-only file
        // or a failed save.
        SaveContentPackage(Tool, Package, File);
        // Reaches objects at any depth of the package, not just the two levels TopLevelObjects
        // returns.
        for (TObjectIterator<UObject> It; *It; ++It)
            if ((*It)->GetOutermost() == Package)
                (*It)->ClearFlags(RF_Standalone);
    }
}

// The unnamed float is there only to fit the Action signature. The other option bits keep their
// values.
void ClearVisibleCheck(UVFXParticleSystem* System, float)
{
    System->VFXOptions &= ~uint32(VFXSYS_TickWhenSeen);
}
} // namespace

// Returns true when the object is one of the listed curve classes and has been rewritten, false
// when it was left alone. The caller uses this to decide whether tables must be baked again.
bool ScaleCurveDistribution(UObject* Distribution, float Ratio)
{
    if (!Distribution)
        return false;
    const FString ClassName = Distribution->GetClass()->GetName();
    bool bKnown = false;
    for (const TCHAR* Name : CurveClasses)
        bKnown = bKnown || ClassName == Name;
    FCurveEdInterface* Curve = bKnown ? CurveInterfaceOf(Distribution) : nullptr;
    if (!Curve)
        return false;

    // Times and tangents are all copied before the first write, so each new value comes from the
    // old curve. Tangents lie key by key: with 2 sub-curves, key 1 of sub-curve 1 is at 1 * 2 + 1
    // = 3.
    const int32 Keys = Curve->GetNumKeys();
    const int32 Subs = Curve->GetNumSubCurves();
    TArray<float> Times(size_t(Keys), 0.0f);
    TArray<float> Arrive(size_t(Keys * Subs), 0.0f);
    TArray<float> Leave(size_t(Keys * Subs), 0.0f);
    for (int32 K = 0; K < Keys; ++K)
    {
        Times[size_t(K)] = Curve->GetKeyIn(K);
        for (int32 S = 0; S < Subs; ++S)
            Curve->GetTangents(S, K, Arrive[size_t(K * Subs + S)], Leave[size_t(K * Subs + S)]);
    }
    // Last to first: a stretch keeps the keys' order.
    for (int32 K = Keys - 1; K >= 0; --K)
        Curve->SetKeyIn(K, ScaledTime(Times[size_t(K)], Ratio));
    // Tangents are set after all the times, so whatever moving a key does to them, the scaled
    // copies are what remains.
    for (int32 K = 0; K < Keys; ++K)
        for (int32 S = 0; S < Subs; ++S)
            Curve->SetTangents(S, K, ScaledTangent(Arrive[size_t(K * Subs + S)], Ratio),
                               ScaledTangent(Leave[size_t(K * Subs + S)], Ratio));
    return true;
}

// The first kind that matches ends the search, even if it yields no distributions. A null module
// or one outside the table gives an empty list.
TArray<UObject*> GetScaledDistributions(UParticleModule* Module)
{
    if (!Module)
        return {};
    for (const FModuleKind& Kind : ModuleKinds)
    {
        if (!IsInstanceOfClassNamed(Module, Kind.ClassName))
            continue;
        switch (Kind.Rule)
        {
            case EScaleRule::All:
                return FirstSlots(Module, Kind.Count);
            case EScaleRule::NoneWithOption:
                // The option bit is read from the module itself.
                return FirstOptionBit(Module) ? TArray<UObject*>() : FirstSlots(Module, Kind.Count);
            case EScaleRule::SecondWithoutOption:
                return FirstSlots(Module, FirstOptionBit(Module) ? 1 : 2);
            case EScaleRule::LightData:
            {
                UVFXParticleModuleLight* Light = Cast<UVFXParticleModuleLight>(Module);
                // The slots belong to the light description, a separate object, so a module
                // without one has nothing to scale.
                return Light && Light->LightData ? FirstSlots(Light->LightData, Kind.Count)
                                                 : TArray<UObject*>();
            }
        }
    }
    return {};
}

void ScaleParticleSystemCurves(UVFXParticleSystem* System, float Ratio)
{
    auto DropNulls = [](auto& List)
    { List.erase(std::remove(List.begin(), List.end(), nullptr), List.end()); };
    // The list is rewritten only if it holds a null; afterwards the loop can use each emitter
    // without a test.
    if (std::find(System->Emitters.begin(), System->Emitters.end(), nullptr) != System->Emitters.end())
        DropNulls(System->Emitters);
    for (UParticleEmitter* Emitter : System->Emitters)
    {
        // Dropping the nulls moves the first real level to index 0: [null, A, B] becomes [A, B]
        // and A is scaled. An emitter left with no level is skipped.
        if (Emitter->LODLevels.empty() || !Emitter->LODLevels[0])
        {
            DropNulls(Emitter->LODLevels);
            if (Emitter->LODLevels.empty())
                continue;
        }
        // Only this level's modules are walked; the curves of further levels are not visited from
        // here.
        UParticleLODLevel* Level = Emitter->LODLevels[0];
        if (std::find(Level->Modules.begin(), Level->Modules.end(), nullptr) != Level->Modules.end())
            DropNulls(Level->Modules);
        for (UParticleModule* Module : Level->Modules)
        {
            bool bScaled = false;
            // The call stands before the || on purpose. The other way round, the first scaled
            // curve would short-circuit the rest and leave them unscaled.
            for (UObject* Distribution : GetScaledDistributions(Module))
                bScaled = ScaleCurveDistribution(Distribution, Ratio) || bScaled;
            if (!bScaled)
                continue;
            // The baked tables follow the curves.
            InitializeRawDistributions(Module);
            // The light description has its own baked tables, and its distributions are the ones
            // that were scaled, so it is baked again as well.
            if (UVFXParticleModuleLight* Light = Cast<UVFXParticleModuleLight>(Module);
                Light && Light->LightData)
                InitializeRawDistributions(Light->LightData);
        }
    }
}

int32 UZwRatioCurveScalerCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const bool bRatioGiven =
        std::any_of(Switches.begin(), Switches.end(), [](const FString& S) { return S.Equals(TEXT("x")); });
    // Without -x the ratio stays 1, and the run ends below before a package is loaded.
    float Ratio = 1.0f;
    if (bRatioGiven)
    {
        // The ratio is the last token; it is no package.
        const std::string Text = Tokens.empty() ? std::string() : Tokens.back().ToUtf8();
        char* End = nullptr;
        const double Value = Text.empty() ? 0.0 : std::strtod(Text.c_str(), &End);
        // End must reach the end of the text, so 2x or a package name in the last place is refused
        // instead of being read in part. Zero, negative and infinite ratios are refused too.
        if (Text.empty() || End != Text.c_str() + Text.size() || !std::isfinite(Value) || Value <= 0.0)
        {
            appEditorMessage(FString::Printf(TEXT("ZwRatioCurveScaler: -x needs a ratio above 0 as the last "
                                                  "argument (%s)"),
                                             Tokens.empty() ? TEXT("none given") : *Tokens.back()));
            return -1;
        }
        Ratio = float(Value);
        // Taken off before the check for packages, so a ratio with no package name gets the usage
        // message.
        Tokens.pop_back();
    }
    if (Tokens.empty())
    {
        appEditorMessage(FString(u"effect_package [effect_packageN ...] [-x 倍率]"));
        return -1;
    }
    // A ratio of 1 changes no curve: nothing is loaded or rewritten.
    if (Ratio == 1.0f)
        return 0;
    RunOverEffectPackages(TEXT("ZwRatioCurveScaler"), Tokens, &ScaleParticleSystemCurves, Ratio);
    return 0;
}

int32 UZwVisvleCheckCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.empty())
    {
        appEditorMessage(FString(u"package [packageN ...]"));
        return -1;
    }
    // ClearVisibleCheck ignores the ratio; 1 only fills the parameter.
    RunOverEffectPackages(TEXT("ZwVisvleCheck"), Tokens, &ClearVisibleCheck, 1.0f);
    return 0;
}
