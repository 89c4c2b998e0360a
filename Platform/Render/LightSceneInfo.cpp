#include "Platform/Render/LightSceneInfo.h"

#include "Platform/Render/Scene.h"

#include <algorithm>

const TCHAR* GetLightPolicyName(uint8 LightType)
{
    switch (LightType)
    {
        case LightType_Directional:
            return TEXT("FDirectionalLightPolicy");
        case LightType_Point:
            return TEXT("FPointLightPolicy");
        case LightType_Spot:
            return TEXT("FSpotLightPolicy");
        default:
            return TEXT("?");
    }
}

bool FLightSceneInfo::AffectsPrimitive(const FPrimitiveSceneProxy& Proxy) const
{
    if (!(LightingChannels & Proxy.LightingChannels))
        return false;
    if (LightType == LightType_Directional)
        return true;
    return (Proxy.BoundsOrigin - Position).SizeSquared() <= Square(Radius + Proxy.SphereRadius);
}

float FLightSceneInfo::GetAttenuation(const FVector& WorldPoint) const
{
    if (LightType == LightType_Directional)
        return 1.0f;
    const FVector ToPoint = WorldPoint - Position;
    const float Distance = ToPoint.Size();
    const float Radial = std::pow(Clamp(1.0f - Square(Distance / Radius), 0.0f, 1.0f), FalloffExponent);
    if (LightType == LightType_Point || Distance < SMALL_NUMBER)
        return Radial;
    const float CosOuter = std::cos(OuterConeAngle), CosInner = std::cos(InnerConeAngle);
    const float Cone =
        Clamp(((ToPoint / Distance) | Direction) - CosOuter, 0.0f, 1.0f) / Max(CosInner - CosOuter, 1e-4f);
    return Radial * Square(Min(Cone, 1.0f));
}

void FLightSceneInfo::RemoveMeshesOf(const FPrimitiveSceneInfo* Primitive)
{
    const auto Drop = [Primitive](TArray<const FStaticMesh*>& List)
    {
        List.erase(std::remove_if(List.begin(), List.end(),
                                  [Primitive](const FStaticMesh* M)
                                  { return M->PrimitiveSceneInfo == Primitive; }),
                   List.end());
    };
    for (FDPGInfo& Info : DPGInfos)
        for (auto& List : Info.Meshes)
            Drop(List);
    for (auto& Set : VFXDPGInfos)
        for (FDPGInfo& Info : Set)
            for (auto& List : Info.Meshes)
                Drop(List);
    Drop(ShadowDepthMeshes);
}
