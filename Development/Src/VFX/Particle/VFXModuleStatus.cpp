#include "Development/Src/VFX/Particle/VFXModuleStatus.h"

#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Texture2D.h"

#include <unordered_map>

IMPLEMENT_CLASS(UVFXParticleModuleStatusColor)
IMPLEMENT_CLASS(UVFXParticleModuleStatusColorID)
IMPLEMENT_CLASS(UVFXParticleModuleConstant)
IMPLEMENT_CLASS(UVFXParticleModuleConstantInit)
IMPLEMENT_CLASS(UVFXParticleModuleConstantMul)
IMPLEMENT_CLASS(UVFXParticleModuleVector)
IMPLEMENT_CLASS(UVFXParticleModuleVectorInit)
IMPLEMENT_CLASS(UVFXParticleModuleVectorMul)
IMPLEMENT_CLASS(UVFXParticleModuleTexture)

namespace
{
template <class TEntry> TEntry* EntriesAt(FVFXParticleEmitterInstanceBase& Instance, FBaseParticle& P, int32 Offset)
{
    return Instance.GetBlock<TEntry>(&P, Offset);
}

// The first entry not in use, or -1.
template <class TEntry> int32 FirstFree(const TEntry* Entries)
{
    for (int32 I = 0; I < VFXParameterEntries; ++I)
        if (!Entries[I].Used)
            return I;
    return -1;
}

// One kind of named parameter of the component: its name and its value.
template <class TValue> struct FOverride
{
    FName Name;
    TValue Value{};
    bool IsSet() const { return !Name.IsNone(); }
};

FOverride<float> ScalarOverride(const UParticleSystemComponent* Component)
{
    const auto* C = Cast<UVFXParticleSystemComponent>(Component);
    return C ? FOverride<float>{C->OverrideScalarName, C->OverrideScalar} : FOverride<float>{};
}

FOverride<FLinearColor> ColourOverride(const UParticleSystemComponent* Component)
{
    const auto* C = Cast<UVFXParticleSystemComponent>(Component);
    return C ? FOverride<FLinearColor>{C->OverrideColourName, FLinearColor(C->OverrideColour)}
             : FOverride<FLinearColor>{};
}

FOverride<UTexture*> TextureOverride(const UParticleSystemComponent* Component)
{
    const auto* C = Cast<UVFXParticleSystemComponent>(Component);
    return C ? FOverride<UTexture*>{C->OverrideTextureName, C->OverrideTexture} : FOverride<UTexture*>{};
}

// The spawn claim of a named parameter: the module's value under its name,
// or the component's value when the component overrides that name; a
// component value under another name takes a second entry. Answers the
// first entry claimed, -1 when none was free.
template <class TEntry, class TValue, class TFill>
int32 ClaimNamed(TEntry* Entries, FName Name, TValue Value, const FOverride<TValue>& Override, TFill&& Fill)
{
    float Key = VFXNameKey(Name);
    int32 Claims = 1;
    if (Override.IsSet() && VFXNameKey(Override.Name) == Key)
    {
        Value = Override.Value;
        Key = VFXNameKey(Override.Name);
    }
    else if (Override.IsSet())
        Claims = 2;
    int32 First = -1;
    for (int32 Claimed = 0; Claimed < Claims; ++Claimed)
    {
        const int32 I = FirstFree(Entries);
        if (I < 0)
            break;
        if (Claimed == 0)
        {
            Fill(Entries[I], Value, Key);
            First = I;
        }
        else
            Fill(Entries[I], Override.Value, VFXNameKey(Override.Name));
        Entries[I].Used = 1;
    }
    return First;
}

// Textures are long-lived assets: each keeps one handle, so that the
// particles' entries hold no handle of their own to give back.
uint32 TextureRef(UTexture* Texture)
{
    static std::unordered_map<const UTexture*, uint32> Refs;
    if (!Texture)
        return 0;
    uint32& Ref = Refs[Texture];
    if (!Ref || appResolveHandle(Ref) != Texture)
        Ref = appRegisterHandle(Texture);
    return Ref;
}

void SetVector4(float (&Out)[4], const FLinearColor& C)
{
    Out[0] = C.R;
    Out[1] = C.G;
    Out[2] = C.B;
    Out[3] = C.A;
}
} // namespace

// ---------------------------------------------------------------------------
// Status colours

void UVFXParticleModuleStatusColor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleStatusColor, ColorA, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleStatusColor, ColorB, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleStatusColor, Param1, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleStatusColor, Param2, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleStatusColor, Param3, CPF_Edit);
}

FVFXStatusColourBlock UVFXParticleModuleStatusColor::Evaluate(float Time) const
{
    const FVector A = ColorA.Evaluate(Time, nullptr);
    const FVector B = ColorB.Evaluate(Time, nullptr);
    return {{A.X, A.Y, A.Z, 1.0f},
            {B.X, B.Y, B.Z, 1.0f},
            {Param1.Evaluate(Time, nullptr), Param2.Evaluate(Time, nullptr), Param3.Evaluate(Time, nullptr)}};
}

void UVFXParticleModuleStatusColor::Spawn(FParticleEmitterInstance* Owner, int32, float SpawnTime)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || Instance->ActiveParticles < 1 || !Instance->StatusColorBlockOffset)
        return;
    *Instance->GetBlock<FVFXStatusColourBlock>(Instance->GetSpawningParticle(), Instance->StatusColorBlockOffset) =
        Evaluate(SpawnTime);
}

void UVFXParticleModuleStatusColor::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->StatusColorBlockOffset)
        return;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              *Instance->GetBlock<FVFXStatusColourBlock>(&P, Instance->StatusColorBlockOffset) =
                                  Evaluate(P.RelativeTime);
                          });
}

void UVFXParticleModuleStatusColorID::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleStatusColorID, StatusID, CPF_Edit);
}

void UVFXParticleModuleStatusColorID::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || Instance->ActiveParticles < 1 || !Instance->StatusColorIDBlockOffset || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    auto* Entries = EntriesAt<FVFXStatusColourEntry>(*Instance, P, Instance->StatusColorIDBlockOffset);
    const int32 I = FirstFree(Entries);
    if (I >= 0)
        Entries[I] = {float(StatusID), Evaluate(SpawnTime), 1};
    VFXPayload<int32>(P, Offset) = I;
}

void UVFXParticleModuleStatusColorID::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->StatusColorIDBlockOffset || Offset <= 0)
        return;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              const int32 I = VFXPayload<int32>(P, Offset);
                              if (I >= 0 && I < VFXParameterEntries)
                                  EntriesAt<FVFXStatusColourEntry>(*Instance, P, Instance->StatusColorIDBlockOffset)[I]
                                      .Values = Evaluate(P.RelativeTime);
                          });
}

// ---------------------------------------------------------------------------
// Scalars

void UVFXParticleModuleConstant::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleConstant, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleConstant, ParameterName, CPF_Edit);
}

void UVFXParticleModuleConstant::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->ConstantBlockOffset || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    VFXPayload<int32>(P, Offset) =
        ClaimNamed(EntriesAt<FVFXConstantEntry>(*Instance, P, Instance->ConstantBlockOffset), ParameterName,
                   Value.Evaluate(SpawnTime, nullptr), ScalarOverride(Instance->Component),
                   [](FVFXConstantEntry& E, float V, float Key)
                   {
                       E.Value = V;
                       E.Key = Key;
                   });
}

void UVFXParticleModuleConstant::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->ConstantBlockOffset || Offset <= 0)
        return;
    const FOverride<float> Override = ScalarOverride(Instance->Component);
    const float Key = VFXNameKey(ParameterName);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              const int32 I = VFXPayload<int32>(P, Offset);
                              if (I < 0 || I >= VFXParameterEntries)
                                  return;
                              FVFXConstantEntry& E =
                                  EntriesAt<FVFXConstantEntry>(*Instance, P, Instance->ConstantBlockOffset)[I];
                              E.Key = Key;
                              E.Value = Override.IsSet() && VFXNameKey(Override.Name) == Key
                                            ? Override.Value
                                            : Value.Evaluate(P.RelativeTime, nullptr);
                          });
}

void UVFXParticleModuleConstantInit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleConstantInit, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleConstantInit, ParameterName, CPF_Edit);
}

void UVFXParticleModuleConstantInit::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->ConstantBlockOffset)
        return;
    auto* Entries =
        EntriesAt<FVFXConstantEntry>(*Instance, *Instance->GetSpawningParticle(), Instance->ConstantBlockOffset);
    if (const int32 I = FirstFree(Entries); I >= 0)
    {
        const float V = Value.Evaluate(Instance->EmitterTime, Instance->Component);
        Entries[I] = {V, V, VFXNameKey(ParameterName), 1};
    }
}

void UVFXParticleModuleConstantMul::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleConstantMul, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleConstantMul, ParameterName, CPF_Edit);
}

void UVFXParticleModuleConstantMul::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->ConstantBlockOffset)
        return;
    const float Key = VFXNameKey(ParameterName);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              auto* Entries = EntriesAt<FVFXConstantEntry>(*Instance, P, Instance->ConstantBlockOffset);
                              for (int32 I = 0; I < VFXParameterEntries; ++I)
                                  if (Entries[I].Used && Entries[I].Key == Key)
                                  {
                                      Entries[I].Value = Value.Evaluate(P.RelativeTime, nullptr) * Entries[I].BaseValue;
                                      break;
                                  }
                          });
}

// ---------------------------------------------------------------------------
// Colours

namespace
{
FLinearColor ColourAt(const FRawDistributionVector& Value, const FRawDistributionFloat& Alpha, float Time,
                      UParticleSystemComponent* Data)
{
    return FVFXUtility::MakeColourWithAlpha(Value.Evaluate(Time, Data), Alpha.Evaluate(Time, Data));
}
} // namespace

void UVFXParticleModuleVector::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVector, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVector, Alpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVector, ParameterName, CPF_Edit);
}

void UVFXParticleModuleVector::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->VectorBlockOffset || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    VFXPayload<int32>(P, Offset) =
        ClaimNamed(EntriesAt<FVFXVectorEntry>(*Instance, P, Instance->VectorBlockOffset), ParameterName,
                   ColourAt(Value, Alpha, SpawnTime, nullptr), ColourOverride(Instance->Component),
                   [](FVFXVectorEntry& E, const FLinearColor& V, float Key)
                   {
                       SetVector4(E.Value, V);
                       E.Key = Key;
                   });
}

void UVFXParticleModuleVector::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->VectorBlockOffset || Offset <= 0)
        return;
    const FOverride<FLinearColor> Override = ColourOverride(Instance->Component);
    const float Key = VFXNameKey(ParameterName);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              const int32 I = VFXPayload<int32>(P, Offset);
                              if (I < 0 || I >= VFXParameterEntries)
                                  return;
                              FVFXVectorEntry& E =
                                  EntriesAt<FVFXVectorEntry>(*Instance, P, Instance->VectorBlockOffset)[I];
                              E.Key = Key;
                              SetVector4(E.Value, Override.IsSet() && VFXNameKey(Override.Name) == Key
                                                      ? Override.Value
                                                      : ColourAt(Value, Alpha, P.RelativeTime, nullptr));
                          });
}

void UVFXParticleModuleVectorInit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVectorInit, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorInit, Alpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorInit, ParameterName, CPF_Edit);
}

void UVFXParticleModuleVectorInit::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->VectorBlockOffset)
        return;
    auto* Entries =
        EntriesAt<FVFXVectorEntry>(*Instance, *Instance->GetSpawningParticle(), Instance->VectorBlockOffset);
    if (const int32 I = FirstFree(Entries); I >= 0)
    {
        const FLinearColor V = ColourAt(Value, Alpha, Instance->EmitterTime, Instance->Component);
        SetVector4(Entries[I].Value, V);
        SetVector4(Entries[I].BaseValue, V);
        Entries[I].Key = VFXNameKey(ParameterName);
        Entries[I].Used = 1;
    }
}

void UVFXParticleModuleVectorMul::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVectorMul, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorMul, Alpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorMul, ParameterName, CPF_Edit);
}

void UVFXParticleModuleVectorMul::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->VectorBlockOffset)
        return;
    const float Key = VFXNameKey(ParameterName);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              auto* Entries = EntriesAt<FVFXVectorEntry>(*Instance, P, Instance->VectorBlockOffset);
                              for (int32 I = 0; I < VFXParameterEntries; ++I)
                                  if (Entries[I].Used && Entries[I].Key == Key)
                                  {
                                      const FLinearColor M =
                                          ColourAt(Value, Alpha, P.RelativeTime, Instance->Component);
                                      const float Scale[4] = {M.R, M.G, M.B, M.A};
                                      for (int32 K = 0; K < 4; ++K)
                                          Entries[I].Value[K] = Entries[I].BaseValue[K] * Scale[K];
                                      break;
                                  }
                          });
}

// ---------------------------------------------------------------------------
// Textures

void UVFXParticleModuleTexture::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTexture, Texture, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTexture, ParameterName, CPF_Edit);
}

void UVFXParticleModuleTexture::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Texture)
        Out.push_back(Texture);
}

void UVFXParticleModuleTexture::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->TextureBlockOffset || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    VFXPayload<int32>(P, Offset) =
        ClaimNamed(EntriesAt<FVFXTextureEntry>(*Instance, P, Instance->TextureBlockOffset), ParameterName, Texture,
                   TextureOverride(Instance->Component),
                   [](FVFXTextureEntry& E, UTexture* T, float Key)
                   {
                       E.Texture = TextureRef(T);
                       E.Key = Key;
                   });
}
