// The render side of a light: a copy of what the light component says,
// made on the game thread and owned by the scene on the rendering thread,
// with the static meshes it lights per depth group and static-shadowing
// policy.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/PrimitiveSceneProxy.h"

class FStaticMesh;
class FPrimitiveSceneInfo;

enum ELightType : uint8
{
    LightType_Directional,
    LightType_Point,
    LightType_Spot,
    LightType_MAX
};

// "FDirectionalLightPolicy", "FPointLightPolicy", "FSpotLightPolicy".
const TCHAR* GetLightPolicyName(uint8 LightType);

class FLightSceneInfo
{
public:
    const void* LightComponent = nullptr;
    ELightType LightType = LightType_Directional;
    FVector Position;                         // point and spot
    FVector Direction{1, 0, 0};               // directional and spot: the way the light travels (unit)
    FLinearColor Color = FLinearColor::White; // colour times brightness
    float Radius = 1024.0f;                   // point and spot
    float FalloffExponent = 2.0f;
    float InnerConeAngle = 0.0f; // spot, radians from the axis
    float OuterConeAngle = PI / 4.0f;
    uint32 LightingChannels = 1;
    bool bCastShadows = true;
    bool bCastDynamicShadows = true;
    uint32 LightFlags = 0;

    // Whether it lights a primitive: a channel in common, and (point, spot)
    // the primitive's sphere inside the radius.
    bool AffectsPrimitive(const FPrimitiveSceneProxy& Proxy) const;
    // Light reaching a point (0 outside the radius or the outer cone).
    float GetAttenuation(const FVector& WorldPoint) const;

    // Per depth group, the lit static meshes by static-shadowing policy:
    // the engine light policy's set (DPGInfos) and the game's desaturation
    // and background-colour sets.
    struct FDPGInfo
    {
        TArray<const FStaticMesh*> Meshes[SSP_MAX];
    };
    FDPGInfo DPGInfos[SDPG_MAX];
    FDPGInfo VFXDPGInfos[2][SDPG_MAX];
    // The set a mesh's attach or dynamic draw is under (0 outside one).
    mutable int32 LightVFXKind = 0;
    // The group's draw data of set 1 or 2 when LightVFXKind is, else the engine's.
    FDPGInfo& GetDPGInfo(uint32 Group)
    {
        return LightVFXKind == 1 || LightVFXKind == 2 ? VFXDPGInfos[LightVFXKind - 1][Group]
                                                      : DPGInfos[Group];
    }
    const FDPGInfo& GetDPGInfo(uint32 Group, uint32 Set) const
    {
        return Set == 1 || Set == 2 ? VFXDPGInfos[Set - 1][Group] : DPGInfos[Group];
    }
    // Shadow-casting static meshes (built, not drawn: shadows are not projected).
    TArray<const FStaticMesh*> ShadowDepthMeshes;

    void RemoveMeshesOf(const FPrimitiveSceneInfo* Primitive);
};
