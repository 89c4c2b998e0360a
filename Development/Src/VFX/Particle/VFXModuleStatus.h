// Modules that give each particle values for the effect material
// expressions: two status colours with three scalars (plain, or tagged by
// an ID), and named scalar, colour and texture parameters in per-particle
// tables that an expression finds by name. The owning component can
// override a named parameter or add one of its own.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Engine/Distribution.h"

class UTexture;
class UVFXParticleSystemComponent;

inline constexpr int32 VFXParameterEntries = 16;

// The status colour block.
struct FVFXStatusColourBlock
{
    float ColourA[4];
    float ColourB[4];
    float Params[3];
};
static_assert(sizeof(FVFXStatusColourBlock) == 44);

// One tagged entry of the status colour ID block.
struct FVFXStatusColourEntry
{
    float ID;
    FVFXStatusColourBlock Values;
    int32 Used;
};
static_assert(sizeof(FVFXStatusColourEntry) == 52);

struct FVFXConstantEntry
{
    float Value;
    float BaseValue;
    float Key; // the parameter name's table index
    int32 Used;
};
static_assert(sizeof(FVFXConstantEntry) == 16);

struct FVFXVectorEntry
{
    float Value[4]; // X, Y, Z, alpha
    float BaseValue[4];
    float Key;
    int32 Used;
};
static_assert(sizeof(FVFXVectorEntry) == 40);

struct FVFXTextureEntry
{
    uint32 Texture; // a 32-bit handle
    float Key;
    int32 Used;
};
static_assert(sizeof(FVFXTextureEntry) == 12);

// The key a parameter name is found by: its table index (not its number).
inline float VFXNameKey(FName Name)
{
    return float(Name.GetIndex());
}

class UVFXParticleModuleStatusColor : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleStatusColor, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleStatusColor() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    // The five values at Time (no data), alphas 1.
    FVFXStatusColourBlock Evaluate(float Time) const;

    FRawDistributionVector ColorA;
    FRawDistributionVector ColorB;
    FRawDistributionFloat Param1;
    FRawDistributionFloat Param2;
    FRawDistributionFloat Param3;
};

class UVFXParticleModuleStatusColorID : public UVFXParticleModuleStatusColor
{
    DECLARE_CLASS(UVFXParticleModuleStatusColorID, UVFXParticleModuleStatusColor, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(int32); }
    int32 StatusID = 0;
};

// The scalar parameter: claims an entry at spawn, follows its curve.
class UVFXParticleModuleConstant : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleConstant, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleConstant() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(int32); }
    FRawDistributionFloat Value;
    FName ParameterName;
};

// An entry with its base value, at the emitter's time.
class UVFXParticleModuleConstantInit : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleConstantInit, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleConstantInit() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionFloat Value;
    FName ParameterName;
};

// Scales the base value an init module gave (stands behind it).
class UVFXParticleModuleConstantMul : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleConstantMul, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleConstantMul() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionFloat Value;
    FName ParameterName;
};

class UVFXParticleModuleVector : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleVector, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleVector() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(int32); }
    FRawDistributionVector Value;
    FRawDistributionFloat Alpha;
    FName ParameterName;
};

class UVFXParticleModuleVectorInit : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleVectorInit, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleVectorInit() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionVector Value;
    FRawDistributionFloat Alpha;
    FName ParameterName;
};

class UVFXParticleModuleVectorMul : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleVectorMul, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleVectorMul() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionVector Value;
    FRawDistributionFloat Alpha;
    FName ParameterName;
};

class UVFXParticleModuleTexture : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleTexture, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleTexture() { bSpawnModule = 1; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(int32); }
    UTexture* Texture = nullptr;
    FName ParameterName;
};
