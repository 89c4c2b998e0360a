// Cameras: the player camera that computes the view of its view target and
// blends between view targets, and the camera actor placed as a view target.
#pragma once

#include "Platform/Engine/Actor.h"

class APlayerController;

// A point of view.
struct FTPOV
{
    FVector Location;
    FRotator Rotation;
    float FOV = 90.0f;
};

enum EViewTargetBlendFunction : uint8
{
    VTBlend_Linear = 0,
    VTBlend_Cubic = 1,
    VTBlend_EaseIn = 2,
    VTBlend_EaseOut = 3,
    VTBlend_EaseInOut = 4,
};

struct FViewTargetTransitionParams
{
    float BlendTime = 0.0f; // seconds; 0 or less cuts
    uint8 BlendFunction = VTBlend_Cubic;
    float BlendExp = 2.0f; // for the ease functions
};

// The blend weight of a function at Pct (0..1) of the blend.
float ViewTargetBlendAlpha(const FViewTargetTransitionParams& Params, float Pct);

struct FTViewTarget
{
    AActor* Target = nullptr;
    FTPOV POV;
    float AspectRatio = 0.0f;
};

class ACamera : public AActor
{
    DECLARE_CLASS(ACamera, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    void InitializeFor(APlayerController* PC);
    // Cuts to the target, or starts a blend to it over Params.BlendTime.
    void SetViewTarget(AActor* NewTarget, const FViewTargetTransitionParams& Params = {});
    // The target being viewed: the blend's destination while one runs.
    AActor* GetViewTarget() const;
    // Computes this frame's view (with the blend) into the camera cache.
    void UpdateCamera(float DeltaSeconds);
    // The view of one target: a camera actor's place and field of view, a
    // pawn's eyes, or any other actor's place, with the default field of view.
    virtual void UpdateViewTarget(FTViewTarget& OutVT, float DeltaSeconds);
    // The plain view of a target (what UpdateViewTarget does by default).
    static void GetViewOf(FTViewTarget& OutVT, float DefaultFOV = 90.0f);
    static FTPOV BlendViewTargets(const FTPOV& A, const FTPOV& B, float Alpha);

    const FTPOV& GetCameraCache() const { return CameraCache; }
    bool IsBlending() const { return PendingViewTarget.Target != nullptr; }
    float GetFOVAngle() const { return CameraCache.FOV; }

    APlayerController* PCOwner = nullptr;
    float DefaultFOV = 90.0f;
    float DefaultAspectRatio = 1.3333334f;
    bool bConstrainAspectRatio = false;
    float AspectRatio = 1.3333334f; // of the last view computed

private:
    FTViewTarget ViewTarget;
    FTViewTarget PendingViewTarget;
    FViewTargetTransitionParams BlendParams;
    float BlendTimeToGo = 0.0f;
    FTPOV CameraCache;
};

// The engine's post-process settings record: bloom, depth of field, motion
// blur and the scene's tone. Kept with a view, not drawn (the post-process
// chain is kept, not drawn).
struct FPostProcessSettings
{
    DECLARE_STRUCT(FPostProcessSettings)
    static void StaticRegisterProperties(UScriptStruct*);

    bool bEnableBloom = true;
    bool bEnableDOF = false;
    bool bEnableMotionBlur = false;
    bool bEnableSceneEffect = true;
    float Bloom_Scale = 1.0f;
    float DOF_FalloffExponent = 4.0f;
    float DOF_BlurKernelSize = 16.0f;
    float DOF_MaxNearBlurAmount = 1.0f;
    float DOF_MaxFarBlurAmount = 1.0f;
    float DOF_FocusInnerRadius = 2000.0f;
    float DOF_FocusDistance = 0.0f;
    float MotionBlur_MaxVelocity = 1.0f;
    float MotionBlur_Amount = 0.5f;
    float Scene_Desaturation = 0.0f;
    FVector Scene_HighLights{1.0f, 1.0f, 1.0f};
    FVector Scene_MidTones{1.0f, 1.0f, 1.0f};
    FVector Scene_Shadows{0.0f, 0.0f, 0.0f};

    bool operator==(const FPostProcessSettings&) const = default;
};

// A camera placed in the world; a view target with its own field of view
// and, while bCamOverridePostProcess is set, its own post-process settings.
class ACameraActor : public AActor
{
    DECLARE_CLASS(ACameraActor, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    bool bConstrainAspectRatio = true;
    float AspectRatio = 1.7777778f;
    float FOVAngle = 90.0f;
    bool bCamOverridePostProcess = false;
    FPostProcessSettings CamOverridePostProcess;
};
