#include "Platform/Engine/Camera.h"

#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"

#include <cmath>

IMPLEMENT_CLASS(ACamera)
IMPLEMENT_CLASS(ACameraActor)
IMPLEMENT_STRUCT(FPostProcessSettings)

float ViewTargetBlendAlpha(const FViewTargetTransitionParams& Params, float Pct)
{
    const float A = Clamp(Pct, 0.0f, 1.0f);
    switch (Params.BlendFunction)
    {
        case VTBlend_Linear:
            return A;
        case VTBlend_Cubic:
            return A * A * (3.0f - 2.0f * A);
        case VTBlend_EaseIn:
            return std::pow(A, Params.BlendExp);
        case VTBlend_EaseOut:
            return 1.0f - std::pow(1.0f - A, Params.BlendExp);
        case VTBlend_EaseInOut:
            return A < 0.5f ? 0.5f * std::pow(2.0f * A, Params.BlendExp)
                            : 1.0f - 0.5f * std::pow(2.0f * (1.0f - A), Params.BlendExp);
        default:
            return A;
    }
}

void ACamera::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ACamera, PCOwner, CPF_Transient);
    VDK_PROPERTY(ACamera, DefaultFOV, CPF_Edit);
    VDK_PROPERTY(ACamera, DefaultAspectRatio, CPF_Edit);
    VDK_PROPERTY(ACamera, bConstrainAspectRatio, CPF_Edit);
}

void ACamera::InitializeFor(APlayerController* PC)
{
    PCOwner = PC;
    CameraCache.FOV = DefaultFOV;
    SetViewTarget(PC ? PC->GetViewTarget() : nullptr);
    UpdateCamera(0.0f);
}

void ACamera::SetViewTarget(AActor* NewTarget, const FViewTargetTransitionParams& Params)
{
    if (!NewTarget)
        NewTarget = PCOwner ? static_cast<AActor*>(PCOwner) : this;
    if (Params.BlendTime <= 0.0f)
    {
        ViewTarget.Target = NewTarget;
        PendingViewTarget = FTViewTarget();
        BlendTimeToGo = 0.0f;
        return;
    }
    if (PendingViewTarget.Target == NewTarget)
        return;
    if (ViewTarget.Target == NewTarget && !PendingViewTarget.Target)
        return;
    // A blend in progress carries on from where the view is now.
    if (PendingViewTarget.Target)
    {
        ViewTarget.Target = PendingViewTarget.Target;
        ViewTarget.POV = CameraCache;
    }
    PendingViewTarget = FTViewTarget();
    PendingViewTarget.Target = NewTarget;
    BlendParams = Params;
    BlendTimeToGo = Params.BlendTime;
}

AActor* ACamera::GetViewTarget() const
{
    return PendingViewTarget.Target ? PendingViewTarget.Target : ViewTarget.Target;
}

void ACamera::GetViewOf(FTViewTarget& OutVT, float InDefaultFOV)
{
    AActor* Target = OutVT.Target;
    OutVT.POV.FOV = InDefaultFOV;
    if (!Target)
        return;
    if (const ACameraActor* Cam = Cast<ACameraActor>(Target))
    {
        OutVT.POV.Location = Cam->Location;
        OutVT.POV.Rotation = Cam->Rotation;
        OutVT.POV.FOV = Cam->FOVAngle;
        OutVT.AspectRatio = Cam->bConstrainAspectRatio ? Cam->AspectRatio : 0.0f;
        return;
    }
    if (const APawn* Pawn = Cast<APawn>(Target))
    {
        OutVT.POV.Location = Pawn->GetPawnViewLocation();
        OutVT.POV.Rotation = Pawn->Controller ? Pawn->Controller->Rotation : Pawn->Rotation;
        return;
    }
    OutVT.POV.Location = Target->Location;
    OutVT.POV.Rotation = Target->Rotation;
}

void ACamera::UpdateViewTarget(FTViewTarget& OutVT, float)
{
    GetViewOf(OutVT, DefaultFOV);
}

FTPOV ACamera::BlendViewTargets(const FTPOV& A, const FTPOV& B, float Alpha)
{
    FTPOV Out;
    Out.Location = A.Location + (B.Location - A.Location) * Alpha;
    Out.Rotation = A.Rotation + (B.Rotation - A.Rotation).Normalize() * Alpha;
    Out.FOV = A.FOV + (B.FOV - A.FOV) * Alpha;
    return Out;
}

void ACamera::UpdateCamera(float DeltaSeconds)
{
    if (ViewTarget.Target && ViewTarget.Target->bDeleteMe)
        ViewTarget.Target = PCOwner ? static_cast<AActor*>(PCOwner) : this;
    UpdateViewTarget(ViewTarget, DeltaSeconds);
    FTPOV POV = ViewTarget.POV;
    float Aspect = ViewTarget.AspectRatio;
    if (PendingViewTarget.Target)
    {
        BlendTimeToGo -= DeltaSeconds;
        UpdateViewTarget(PendingViewTarget, DeltaSeconds);
        if (BlendTimeToGo > 0.0f && !PendingViewTarget.Target->bDeleteMe)
        {
            const float Pct = (BlendParams.BlendTime - BlendTimeToGo) / BlendParams.BlendTime;
            POV = BlendViewTargets(ViewTarget.POV, PendingViewTarget.POV,
                                   ViewTargetBlendAlpha(BlendParams, Pct));
        }
        else
        {
            ViewTarget = PendingViewTarget;
            PendingViewTarget = FTViewTarget();
            BlendTimeToGo = 0.0f;
            POV = ViewTarget.POV;
            Aspect = ViewTarget.AspectRatio;
        }
    }
    bConstrainAspectRatio = Aspect > 0.0f;
    AspectRatio = Aspect > 0.0f ? Aspect : DefaultAspectRatio;
    CameraCache = POV;
    Location = POV.Location;
    Rotation = POV.Rotation;
}

void ACameraActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ACameraActor, bConstrainAspectRatio, CPF_Edit);
    VDK_PROPERTY(ACameraActor, AspectRatio, CPF_Edit);
    VDK_PROPERTY(ACameraActor, FOVAngle, CPF_Edit);
    VDK_PROPERTY(ACameraActor, bCamOverridePostProcess, CPF_Edit);
    VDK_PROPERTY(ACameraActor, CamOverridePostProcess, CPF_Edit);
}

void FPostProcessSettings::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FPostProcessSettings, bEnableBloom, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, bEnableDOF, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, bEnableMotionBlur, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, bEnableSceneEffect, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, Bloom_Scale, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, DOF_FalloffExponent, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, DOF_BlurKernelSize, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, DOF_MaxNearBlurAmount, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, DOF_MaxFarBlurAmount, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, DOF_FocusInnerRadius, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, DOF_FocusDistance, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, MotionBlur_MaxVelocity, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, MotionBlur_Amount, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, Scene_Desaturation, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, Scene_HighLights, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, Scene_MidTones, CPF_Edit);
    VDK_PROPERTY(FPostProcessSettings, Scene_Shadows, CPF_Edit);
}
