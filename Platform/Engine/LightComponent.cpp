/*
 * Keeps a render-side copy of each light in step with its component. Attaching a component stores
 * the parent's placement, builds a light info through the virtual CreateSceneInfo and hands it to
 * the scene; the point and spot versions start from their base's info and add their own fields. A
 * change of field or placement reaches the renderer only when that copy is remade, which
 * UpdateScene does by detaching and attaching again. ALight makes its component on first use and
 * attaches it when play begins.
 */
#include "Platform/Engine/LightComponent.h"

#include "Platform/Render/RendererHooks.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Render/Scene.h"

IMPLEMENT_CLASS(ULightComponent)
IMPLEMENT_CLASS(UDirectionalLightComponent)
IMPLEMENT_CLASS(UPointLightComponent)
IMPLEMENT_CLASS(USpotLightComponent)
IMPLEMENT_CLASS(ALight)
IMPLEMENT_CLASS(ADirectionalLight)
IMPLEMENT_CLASS(APointLight)
IMPLEMENT_CLASS(ASpotLight)

void ULightComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ULightComponent, Brightness, CPF_Edit);
    VDK_PROPERTY(ULightComponent, LightingChannels, CPF_Edit);
    VDK_PROPERTY(ULightComponent, LightFlags, CPF_Edit);
    VDK_PROPERTY(ULightComponent, bEnabled, CPF_Edit);
    VDK_PROPERTY(ULightComponent, CastShadows, CPF_Edit);
    VDK_PROPERTY(ULightComponent, CastDynamicShadows, CPF_Edit);
}

void UPointLightComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPointLightComponent, Radius, CPF_Edit);
    VDK_PROPERTY(UPointLightComponent, FalloffExponent, CPF_Edit);
}

void USpotLightComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USpotLightComponent, InnerConeAngle, CPF_Edit);
    VDK_PROPERTY(USpotLightComponent, OuterConeAngle, CPF_Edit);
}

void ALight::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ALight, LightComponent, CPF_None);
}

// Class counts only while no component is held; later calls return the existing one. If the
// construction or the cast yields null, the next call tries again.
ULightComponent* ALight::GetOrMakeLightComponent(UClass* Class)
{
    if (!LightComponent)
        LightComponent = Cast<ULightComponent>(StaticConstructObject(Class, this));
    return LightComponent;
}

void ULightComponent::FillSceneInfo(FLightSceneInfo& Info) const
{
    // Directional is the starting value; the point and spot overrides replace it after this has
    // run.
    Info.LightType = LightType_Directional;
    Info.Position = GetOrigin();
    Info.Direction = GetDirection();
    Info.Color = FLinearColor(LightColor) * Brightness;
    // The optional tint runs after the brightness is multiplied in, so it receives the scaled
    // colour.
    if (const auto Tint = GetRendererHooks().TintLightColor)
        Info.Color = Tint(Info.Color);
    Info.LightingChannels = LightingChannels;
    Info.LightFlags = LightFlags;
    Info.bCastShadows = CastShadows;
    Info.bCastDynamicShadows = CastDynamicShadows;
}

FLightSceneInfo* ULightComponent::CreateSceneInfo() const
{
    auto* Info = new FLightSceneInfo;
    FillSceneInfo(*Info);
    return Info;
}

FLightSceneInfo* UPointLightComponent::CreateSceneInfo() const
{
    FLightSceneInfo* Info = ULightComponent::CreateSceneInfo();
    Info->LightType = LightType_Point;
    // A negative radius becomes 0.
    Info->Radius = Max(Radius, 0.0f);
    Info->FalloffExponent = FalloffExponent;
    return Info;
}

FLightSceneInfo* USpotLightComponent::CreateSceneInfo() const
{
    FLightSceneInfo* Info = UPointLightComponent::CreateSceneInfo();
    Info->LightType = LightType_Spot;
    // The inner cone lies inside the outer, both within a half turn.
    const float Outer = Clamp(OuterConeAngle, 0.001f, 89.0f);
    Info->OuterConeAngle = Outer * PI / 180.0f;
    // An inner angle of 60 with an outer of 44 is cut to 44 degrees, so both are stored as about
    // 0.768 radians.
    Info->InnerConeAngle = Clamp(InnerConeAngle, 0.0f, Outer) * PI / 180.0f;
    return Info;
}

void ULightComponent::AttachToScene(FSceneInterface* InScene)
{
    // Detaching comes before the test, so attaching a disabled light, or passing a null scene,
    // still removes the old copy.
    DetachFromScene();
    if (!InScene || !bEnabled)
        return;
    Scene = InScene;
    Scene->AddLight(this, CreateSceneInfo());
}

void ULightComponent::DetachFromScene()
{
    if (Scene)
        Scene->RemoveLight(this);
    Scene = nullptr;
}

void ULightComponent::UpdateScene()
{
    if (FSceneInterface* Current = Scene)
        AttachToScene(Current);
}

void ULightComponent::OnAttach(FSceneInterface* InScene)
{
    // The placement must be set first, because AttachToScene reads position and direction from it.
    LightToWorld = GetParentToWorld();
    AttachToScene(InScene);
}

void ULightComponent::OnDetach()
{
    DetachFromScene();
}

void ULightComponent::UpdateTransform()
{
    // The world refreshes its actors' components every frame: a light that
    // did not move keeps its scene copy.
    if (LightToWorld == GetParentToWorld())
        return;
    // The new matrix is stored before the copy is remade; an unattached light just keeps it for
    // later.
    LightToWorld = GetParentToWorld();
    UpdateScene();
}

void ALight::BeginPlay()
{
    AActor::BeginPlay();
    // The IsAttached test keeps a component that is already attached from being attached twice.
    if (LightComponent && !LightComponent->IsAttached())
        AttachComponent(LightComponent);
}
