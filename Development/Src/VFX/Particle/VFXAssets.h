// The effect assets: sprite sets and their layers, vertex sets, light
// descriptions and the lights the light modules spawn.
#pragma once

#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/LightComponent.h"

class UStaticMesh;

// One key of a layer's time line: the sub-image rectangle and mirror bits.
struct FVFXUVKey
{
    DECLARE_STRUCT(FVFXUVKey)
    static void StaticRegisterProperties(UScriptStruct*);

    int32 Frame = 0; // derived from Time at load
    float Time = 0.0f;
    float U0 = 0.0f, V0 = 0.0f, U1 = 1.0f, V1 = 1.0f;
    uint32 Flip = 0; // bit 0 mirrors U, bit 1 mirrors V
};

// SpriteInfoFlags: the layer is shown.
inline constexpr uint32 VFXSPRITEINFO_Shown = 0x2;

class UVFXSpriteInfo : public UObject
{
    DECLARE_CLASS(UVFXSpriteInfo, UObject, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The keys around Time and the weight of B; false (both zero) without keys.
    bool GetUVKeysAt(float Time, FVFXUVKey& KeyA, FVFXUVKey& KeyB, float& Fraction) const;
    // Key times from their frames (after the frames were edited).
    void SetKeyTimesFromFrames();

    int32 LayerValue = 0;
    int32 StartFrame = 0;
    int32 EndFrame = 0;
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    int32 LayerParamA = 0;
    int32 LayerParamB = 0;
    TArray<FVFXUVKey> UVKeys;
    FRawDistributionVector LayerOffset;
    FRawDistributionFloat LayerAngle; // degrees
    FRawDistributionVector LayerScale;
    FRawDistributionVector LayerColour;
    FRawDistributionFloat LayerAlpha;
    int32 LayerParamC = 0;
    int32 LayerParamD = 0;
    FVFXLoopWindow LoopWindow;
    uint32 SpriteInfoFlags = VFXSPRITEINFO_Shown;
    TArray<int32> KeyScratch; // one per key, rebuilt at load
};

class UVFXSpriteSet : public UObject
{
    DECLARE_CLASS(UVFXSpriteSet, UObject, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    float ClampToLength(float Time) const { return Min(Time, Length); }
    // Appends every layer active at Time, in layer order; answers how many.
    int32 GetLayersAt(float Time, TArray<UVFXSpriteInfo*>& Out) const;

    int32 LengthFrames = 0;
    float Length = 0.0f;
    int32 SetValue = 0;
    FVFXLoopWindow LoopWindow;
    int32 SetParamA = 0;
    int32 SetParamB = 0;
    TArray<UVFXSpriteInfo*> Layers;
};

// A weighted vertex of the set's mesh.
struct FVFXVertexSetEntry
{
    DECLARE_STRUCT(FVFXVertexSetEntry)
    static void StaticRegisterProperties(UScriptStruct*);

    int32 VertexIndex = 0;
    int32 Weight = 0;
};

class UVFXVertexSet : public UObject
{
    DECLARE_CLASS(UVFXVertexSet, UObject, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    int32 GetEntryCount() const { return int32(Entries.size()); }
    // An entry index: uniform, or by weight out of TotalWeight (0 when none matches).
    int32 PickEntry(bool bWeighted) const;
    // The entry's mesh vertex times Scale; false (Out untouched) when the
    // mesh, the entry or the vertex does not exist.
    bool GetEntryPosition(int32 Index, FVector& OutPosition) const;
    bool PickPosition(FVector& OutPosition, bool bWeighted = true) const
    {
        return GetEntryPosition(PickEntry(bWeighted), OutPosition);
    }

    FVector Scale{1.0f, 1.0f, 1.0f};
    UStaticMesh* Mesh = nullptr;
    TArray<FVFXVertexSetEntry> Entries;
    int32 TotalWeight = 0;
};

// LightKind values.
enum EVFXLightKind : int32
{
    VFXLIGHT_Point = 0,
    VFXLIGHT_Spot = 1,
};

class UVFXLightData : public UObject
{
    DECLARE_CLASS(UVFXLightData, UObject, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    int32 LightKind = VFXLIGHT_Point;
    FRawDistributionVector LightColour;
    FRawDistributionFloat Brightness;
    FRawDistributionFloat Radius;
    FRawDistributionFloat InnerConeAngle;
    FRawDistributionFloat OuterConeAngle;
    uint32 LightFlags = 0;
    int32 LightValueA = 0;
    int32 LightValueB = 0;
};

class AVFXPointLight : public APointLight
{
    DECLARE_CLASS(AVFXPointLight, APointLight, CLASS_Placeable, VFX)
};

class AVFXSpotLight : public ASpotLight
{
    DECLARE_CLASS(AVFXSpotLight, ASpotLight, CLASS_Placeable, VFX)
};
