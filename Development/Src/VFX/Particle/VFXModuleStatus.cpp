/*
 * Writes status colours, scalars, vectors and textures into blocks that each particle carries.
 * Apart from the plain status colour, a block is a row of entries marked used or free. Modules
 * that follow a curve claim the first free entry at spawn, keep its index in their payload and
 * refresh that entry at the particle's relative time. Init modules keep no index: multiply modules
 * find the entry by its name key and write curve times base, so the init must have claimed first.
 * An override on the component replaces the value of the same name or takes a second entry.
 */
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
template <class TEntry>
TEntry* EntriesAt(FVFXParticleEmitterInstanceBase& Instance, FBaseParticle& P, int32 Offset)
{
    // The block is a row of VFXParameterEntries entries, and the result points at the first.
    // Callers check that the block offset is not zero before they come here.
    return Instance.GetBlock<TEntry>(&P, Offset);
}

// The first entry not in use, or -1.
template <class TEntry> int32 FirstFree(const TEntry* Entries)
{
    // Used is the sole mark of a free entry, so it has to be zero throughout a new particle's
    // block before the first module claims there. Entries fill from the front, in the order the
    // modules spawn.
    for (int32 I = 0; I < VFXParameterEntries; ++I)
        if (!Entries[I].Used)
            return I;
    return -1;
}

// One kind of named parameter of the component: its name and its value.
template <class TValue> struct FOverride
{
    // A default override has no name, so IsSet is false and its value is not used.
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
    // Names are compared by their float keys, because the key is what an entry stores. Module A
    // with value 1 and an override A of 5 gives one entry, A = 5. With the override under B there
    // are two, A = 1 and B = 5.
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
        // With a single entry free, the module's own value gets it and an override under another
        // name is dropped.
        if (I < 0)
            break;
        // The module's own entry comes first so that the returned index, which goes into the
        // payload, points at the one the update must follow. The second entry keeps the value it
        // gets here; UpdateNamed does not revisit it.
        if (Claimed == 0)
        {
            Fill(Entries[I], Value, Key);
            First = I;
        }
        else
            Fill(Entries[I], Override.Value, VFXNameKey(Override.Name));
        // Marked inside the loop, or the second round would find the same entry and overwrite it.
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
    // A handle can outlive its texture, and a new texture can turn up at an old address. Checking
    // that the handle still leads to this very object covers both cases, and a fresh one is then
    // registered. A texture met for the first time has a zero handle from the map and is
    // registered here too.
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
    // The curves are read without a component. The two colours get a fixed alpha of 1, as their
    // curves give just three channels.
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
    *Instance->GetBlock<FVFXStatusColourBlock>(Instance->GetSpawningParticle(),
                                               Instance->StatusColorBlockOffset) = Evaluate(SpawnTime);
}

void UVFXParticleModuleStatusColor::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->StatusColorBlockOffset)
        return;
    // The whole block is written anew from the particle's own relative time. It has no entries to
    // claim, so where two of these modules run, the colours of the later one stand.
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              *Instance->GetBlock<FVFXStatusColourBlock>(
                                  &P, Instance->StatusColorBlockOffset) = Evaluate(P.RelativeTime);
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
    // The ID is stored as a float, and Used is set in the same assignment, so the next module's
    // search passes over this entry.
    if (I >= 0)
        Entries[I] = {float(StatusID), Evaluate(SpawnTime), 1};
    // Written even when no entry was free: the -1 tells Update to leave the block alone, where an
    // unwritten payload could point at another module's entry.
    VFXPayload<int32>(P, Offset) = I;
}

void UVFXParticleModuleStatusColorID::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->StatusColorIDBlockOffset || Offset <= 0)
        return;
    ForEachMovingParticle(
        *Instance,
        [&](FBaseParticle& P)
        {
            const int32 I = VFXPayload<int32>(P, Offset);
            // Only Values changes, so the ID and the used mark from the spawn stay. The range test
            // skips -1 and keeps the index inside the block.
            if (I >= 0 && I < VFXParameterEntries)
                EntriesAt<FVFXStatusColourEntry>(*Instance, P, Instance->StatusColorIDBlockOffset)[I].Values =
                    Evaluate(P.RelativeTime);
        });
}

// ---------------------------------------------------------------------------
// Scalars and colours: one set of steps over the two entry kinds

namespace
{
// How a value goes into an entry of each kind.
void Store(FVFXConstantEntry& E, float V)
{
    // Overloads on the entry type let the templates below serve scalars and colours with the same
    // steps. Storing the value leaves the base alone.
    E.Value = V;
}
void Store(FVFXVectorEntry& E, const FLinearColor& V)
{
    SetVector4(E.Value, V);
}
void StoreBase(FVFXConstantEntry& E, float V)
{
    // The base is what the multiply modules scale. SpawnInit writes it; the modules that follow a
    // curve do not.
    E.BaseValue = V;
}
void StoreBase(FVFXVectorEntry& E, const FLinearColor& V)
{
    SetVector4(E.BaseValue, V);
}

// The spawn claim of a named module on the new particle's block.
template <class TEntry, class TValue>
void SpawnNamed(FParticleEmitterInstance* Owner, int32 Offset, int32 FVFXParticleEmitterInstanceBase::*Block,
                FName Name, const TValue& Value,
                FOverride<TValue> (*OverrideOf)(const UParticleSystemComponent*))
{
    // Block names the offset field to use and OverrideOf fetches the matching override. The entry
    // type must fit the block: both offsets are plain int32 members, so the compiler would accept
    // a scalar entry on the vector block.
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !(Instance->*Block) || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    VFXPayload<int32>(P, Offset) = ClaimNamed(EntriesAt<TEntry>(*Instance, P, Instance->*Block), Name, Value,
                                              OverrideOf(Instance->Component),
                                              [](TEntry& E, const TValue& V, float Key)
                                              {
                                                  Store(E, V);
                                                  E.Key = Key;
                                              });
}

// Every frame the claimed entry follows the module's curve (ValueAt), or
// holds the component's value when the component overrides the name.
template <class TEntry, class TValue, class TFn>
void UpdateNamed(FParticleEmitterInstance* Owner, int32 Offset, int32 FVFXParticleEmitterInstanceBase::*Block,
                 FName Name, FOverride<TValue> (*OverrideOf)(const UParticleSystemComponent*), TFn&& ValueAt)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !(Instance->*Block) || Offset <= 0)
        return;
    // The override is read on every update, so one under the module's name that is set, changed or
    // cleared during a particle's life takes effect on the entry it already holds. It is the same
    // for all particles and is fetched once, outside the loop.
    const FOverride<TValue> Override = OverrideOf(Instance->Component);
    const float Key = VFXNameKey(Name);
    const bool bOverridden = Override.IsSet() && VFXNameKey(Override.Name) == Key;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              const int32 I = VFXPayload<int32>(P, Offset);
                              if (I < 0 || I >= VFXParameterEntries)
                                  return;
                              TEntry& E = EntriesAt<TEntry>(*Instance, P, Instance->*Block)[I];
                              E.Key = Key;
                              Store(E, bOverridden ? Override.Value : ValueAt(P.RelativeTime));
                          });
}

// The init step: the first free entry gets the value as value and base.
template <class TEntry, class TValue>
void SpawnInit(FParticleEmitterInstance* Owner, int32 FVFXParticleEmitterInstanceBase::*Block, FName Name,
               const TValue& Value)
{
    // No payload index is kept and the component's overrides are not consulted: MultiplyNamed
    // finds the entry again by its key. A full block drops the value.
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !(Instance->*Block))
        return;
    TEntry* Entries = EntriesAt<TEntry>(*Instance, *Instance->GetSpawningParticle(), Instance->*Block);
    if (const int32 I = FirstFree(Entries); I >= 0)
    {
        Store(Entries[I], Value);
        // Value and base start equal, so without a multiply module the entry reads as the plain
        // value.
        StoreBase(Entries[I], Value);
        Entries[I].Key = VFXNameKey(Name);
        Entries[I].Used = 1;
    }
}

// The multiply step on the first used entry of the name, per visited particle.
template <class TEntry, class TFn>
void MultiplyNamed(FParticleEmitterInstance* Owner, int32 FVFXParticleEmitterInstanceBase::*Block, FName Name,
                   TFn&& Scale)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !(Instance->*Block))
        return;
    const float Key = VFXNameKey(Name);
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              TEntry* Entries = EntriesAt<TEntry>(*Instance, P, Instance->*Block);
                              // Searches by key, since these modules keep no index. It stops at
                              // the first match, so of two entries with one name just the first is
                              // scaled. A name that no entry carries changes nothing.
                              for (int32 I = 0; I < VFXParameterEntries; ++I)
                                  if (Entries[I].Used && Entries[I].Key == Key)
                                  {
                                      Scale(Entries[I], P.RelativeTime);
                                      return;
                                  }
                          });
}

FLinearColor ColourAt(const FRawDistributionVector& Value, const FRawDistributionFloat& Alpha, float Time,
                      UParticleSystemComponent* Data)
{
    return FVFXUtility::MakeColourWithAlpha(Value.Evaluate(Time, Data), Alpha.Evaluate(Time, Data));
}

constexpr auto ConstantBlock = &FVFXParticleEmitterInstanceBase::ConstantBlockOffset;
constexpr auto VectorBlock = &FVFXParticleEmitterInstanceBase::VectorBlockOffset;
} // namespace

void UVFXParticleModuleConstant::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleConstant, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleConstant, ParameterName, CPF_Edit);
}

void UVFXParticleModuleConstant::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    // The first value is read from the curve at SpawnTime; Update goes on with the particle's
    // relative time.
    SpawnNamed<FVFXConstantEntry>(Owner, Offset, ConstantBlock, ParameterName,
                                  Value.Evaluate(SpawnTime, nullptr), &ScalarOverride);
}

void UVFXParticleModuleConstant::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    UpdateNamed<FVFXConstantEntry>(Owner, Offset, ConstantBlock, ParameterName, &ScalarOverride,
                                   [&](float T) { return Value.Evaluate(T, nullptr); });
}

void UVFXParticleModuleConstantInit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleConstantInit, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleConstantInit, ParameterName, CPF_Edit);
}

void UVFXParticleModuleConstantInit::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    // The argument below reads Owner before SpawnInit can test it, so the null check has to stand
    // here. The value is taken at the emitter's time, so particles spawned later can start from
    // another point on the curve.
    if (Owner)
        SpawnInit<FVFXConstantEntry, float>(Owner, ConstantBlock, ParameterName,
                                            Value.Evaluate(Owner->EmitterTime, Owner->Component));
}

void UVFXParticleModuleConstantMul::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleConstantMul, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleConstantMul, ParameterName, CPF_Edit);
}

void UVFXParticleModuleConstantMul::Update(FParticleEmitterInstance* Owner, int32, float)
{
    // Scales the base, not the last result, so updates do not compound. A base of 2 and a curve
    // value of 0.5 give 1 however often this runs; scaling Value itself would halve it each time.
    MultiplyNamed<FVFXConstantEntry>(Owner, ConstantBlock, ParameterName,
                                     [&](FVFXConstantEntry& E, float T)
                                     { E.Value = Value.Evaluate(T, nullptr) * E.BaseValue; });
}

void UVFXParticleModuleVector::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVector, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVector, Alpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVector, ParameterName, CPF_Edit);
}

void UVFXParticleModuleVector::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    // The colour and alpha curves are joined before the claim, as an entry holds all four channels
    // together.
    SpawnNamed<FVFXVectorEntry>(Owner, Offset, VectorBlock, ParameterName,
                                ColourAt(Value, Alpha, SpawnTime, nullptr), &ColourOverride);
}

void UVFXParticleModuleVector::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    UpdateNamed<FVFXVectorEntry>(Owner, Offset, VectorBlock, ParameterName, &ColourOverride,
                                 [&](float T) { return ColourAt(Value, Alpha, T, nullptr); });
}

void UVFXParticleModuleVectorInit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVectorInit, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorInit, Alpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorInit, ParameterName, CPF_Edit);
}

void UVFXParticleModuleVectorInit::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (Owner)
        SpawnInit<FVFXVectorEntry, FLinearColor>(
            Owner, VectorBlock, ParameterName, ColourAt(Value, Alpha, Owner->EmitterTime, Owner->Component));
}

void UVFXParticleModuleVectorMul::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVectorMul, Value, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorMul, Alpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVectorMul, ParameterName, CPF_Edit);
}

void UVFXParticleModuleVectorMul::Update(FParticleEmitterInstance* Owner, int32, float)
{
    MultiplyNamed<FVFXVectorEntry>(Owner, VectorBlock, ParameterName,
                                   [&](FVFXVectorEntry& E, float T)
                                   {
                                       const FLinearColor M = ColourAt(Value, Alpha, T, Owner->Component);
                                       const float Scale[4] = {M.R, M.G, M.B, M.A};
                                       // Alpha is scaled like the colour channels: a base of (1,
                                       // 0.5, 0.2, 1) by (0.5, 0.5, 1, 0.5) gives (0.5, 0.25, 0.2,
                                       // 0.5).
                                       for (int32 K = 0; K < 4; ++K)
                                           E.Value[K] = E.BaseValue[K] * Scale[K];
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
    // The texture is settled at spawn. No update step here rewrites it, so a changed override
    // reaches the particles spawned afterwards.
    VFXPayload<int32>(P, Offset) =
        ClaimNamed(EntriesAt<FVFXTextureEntry>(*Instance, P, Instance->TextureBlockOffset), ParameterName,
                   Texture, TextureOverride(Instance->Component),
                   [](FVFXTextureEntry& E, UTexture* T, float Key)
                   {
                       // A module without a texture still claims its entry, with a handle of 0.
                       E.Texture = TextureRef(T);
                       E.Key = Key;
                   });
}
