// Lights: directional, point and spot components, and the actors that
// carry a point or spot light. A component enters a scene as a copy, its
// render-side light info.
#pragma once

#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/World.h"

class FLightSceneInfo;

class ULightComponent : public UActorComponent
{
    DECLARE_CLASS(ULightComponent, UActorComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);

    // The render-side copy of the light as it is now.
    virtual FLightSceneInfo* CreateSceneInfo() const;
    void AttachToScene(FSceneInterface* InScene);
    void DetachFromScene();
    // After a change of a field: the scene's copy is remade.
    void UpdateScene();

    // Placement: the light sits at the origin and shines along the X axis.
    FMatrix LightToWorld;
    FColor LightColor{255, 255, 255, 255};
    float Brightness = 1.0f;
    uint32 LightingChannels = 1;
    uint32 LightFlags = 0;
    bool bEnabled = true;
    bool CastShadows = true;
    bool CastDynamicShadows = true;

    FVector GetOrigin() const { return LightToWorld.GetOrigin(); }
    FVector GetDirection() const { return LightToWorld.GetAxis(0).SafeNormal(); }

protected:
    void FillSceneInfo(FLightSceneInfo& Info) const;
    // Attached for an actor: the light stands where its parent does and
    // enters the parent's scene with it.
    void OnAttach(FSceneInterface* InScene) override;
    void OnDetach() override;
    void UpdateTransform() override;
};

// The directional kind: parallel light from infinitely far along X.
class UDirectionalLightComponent : public ULightComponent
{
    DECLARE_CLASS(UDirectionalLightComponent, ULightComponent, CLASS_None, Engine)
};

class UPointLightComponent : public ULightComponent
{
    DECLARE_CLASS(UPointLightComponent, ULightComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    FLightSceneInfo* CreateSceneInfo() const override;

    float Radius = 1024.0f;
    float FalloffExponent = 2.0f;
};

class USpotLightComponent : public UPointLightComponent
{
    DECLARE_CLASS(USpotLightComponent, UPointLightComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    FLightSceneInfo* CreateSceneInfo() const override;

    float InnerConeAngle = 0.0f; // degrees from the axis
    float OuterConeAngle = 44.0f;
};

// An actor carrying one light component, made on first use.
class ALight : public AActor
{
    DECLARE_CLASS(ALight, AActor, CLASS_Abstract, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    // A placed light shines as its actor begins play.
    void BeginPlay() override;
    ULightComponent* LightComponent = nullptr;

protected:
    ULightComponent* GetOrMakeLightComponent(UClass* Class);
};

class ADirectionalLight : public ALight
{
    DECLARE_CLASS(ADirectionalLight, ALight, CLASS_Placeable, Engine)
public:
    UDirectionalLightComponent* GetDirectionalLight()
    {
        return static_cast<UDirectionalLightComponent*>(
            GetOrMakeLightComponent(UDirectionalLightComponent::StaticClass()));
    }
};

class APointLight : public ALight
{
    DECLARE_CLASS(APointLight, ALight, CLASS_Placeable, Engine)
public:
    UPointLightComponent* GetPointLight()
    {
        return static_cast<UPointLightComponent*>(
            GetOrMakeLightComponent(UPointLightComponent::StaticClass()));
    }
};

class ASpotLight : public ALight
{
    DECLARE_CLASS(ASpotLight, ALight, CLASS_Placeable, Engine)
public:
    USpotLightComponent* GetSpotLight()
    {
        return static_cast<USpotLightComponent*>(GetOrMakeLightComponent(USpotLightComponent::StaticClass()));
    }
};
