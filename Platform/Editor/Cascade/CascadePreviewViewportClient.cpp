#include "Platform/Editor/Cascade/CascadePreviewViewportClient.h"

#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Scene.h"

void DrawDashedLine(FPrimitiveDrawInterface* PDI, const FVector& Start, const FVector& End,
                    const FLinearColor& Color, float DashSize, uint8 DepthPriorityGroup)
{
    if (!PDI)
        return;
    const FVector LineDir = End - Start;
    const float Length = LineDir.Size();
    if (DashSize <= 0.0f || Length <= DashSize * 2.0f)
    {
        PDI->DrawLine(Start, End, Color, DepthPriorityGroup);
        return;
    }
    const FVector Dir = LineDir / Length;
    // A dash, then a gap as long, until the end.
    for (float Along = 0.0f; Along < Length; Along += DashSize * 2.0f)
    {
        const float DashEnd = Min(Along + DashSize, Length);
        PDI->DrawLine(Start + Dir * Along, Start + Dir * DashEnd, Color, DepthPriorityGroup);
    }
}

FCascadePreviewViewportClient::FCascadePreviewViewportClient(FCascadeEditor* InCascade)
    : Cascade(InCascade), PreviewScene(std::make_unique<FScene>())
{
    ShowFlags = (ShowFlags & ~(SHOW_ModeWidgets | SHOW_Grid)) | SHOW_Editor;
    bDrawAxes = false;
    bRealtime = true;
    BackgroundColor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (Cascade)
    {
        Cascade->PreviewVC = this;
        if (Cascade->EditorOptions)
        {
            BackgroundColor = FLinearColor(Cascade->EditorOptions->BackgroundColor);
            SetShowFlags(SHOW_Grid, (Cascade->EditorOptions->Flags & CASCADE_OPTION_GRID) != 0);
        }
        if (Cascade->PartSysComp)
        {
            Cascade->PartSysComp->Attach(nullptr, PreviewScene.get(), FMatrix::Identity);
            Cascade->PartSysComp->ActivateSystem();
        }
    }
    // A light from above and in front, for lit materials.
    PreviewLight = ConstructObject<UDirectionalLightComponent>(GetTransientPackage());
    PreviewLight->AddToRoot();
    PreviewLight->LightToWorld = FRotationMatrix(FRotator(-8192, 8192, 0));
    PreviewLight->CastShadows = false;
    PreviewLight->CastDynamicShadows = false;
    PreviewLight->AttachToScene(PreviewScene.get());
    UpdateOrbitCamera();
}

FCascadePreviewViewportClient::~FCascadePreviewViewportClient()
{
    if (PreviewLight)
    {
        PreviewLight->DetachFromScene();
        PreviewLight->RemoveFromRoot();
    }
    if (Cascade)
    {
        if (Cascade->PartSysComp)
            Cascade->PartSysComp->DetachIfAttached();
        if (Cascade->PreviewVC == this)
            Cascade->PreviewVC = nullptr;
    }
}

void FCascadePreviewViewportClient::UpdateOrbitCamera()
{
    ViewRotation = OrbitRotation;
    ViewLocation = LookAt - OrbitRotation.Vector() * OrbitDistance;
}

void FCascadePreviewViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);

    UParticleSystemComponent* Component = Cascade ? Cascade->PartSysComp : nullptr;
    if (Component && !Component->IsAttached())
        Component->Attach(nullptr, PreviewScene.get(), FMatrix::Identity);
    FlushPendingParticleUpdates(PPL_World);

    FSceneViewFamily Family;
    Family.TargetSizeX = InViewport->GetRenderTargetSizeX();
    Family.TargetSizeY = InViewport->GetRenderTargetSizeY();
    Family.ShowFlags = ShowFlags;
    Family.Scene = PreviewScene.get();
    Family.CurrentRealTime = float(TotalTime);
    Family.CurrentWorldTime = float(TotalTime);
    const FSceneView& View = CalcSceneView(Family, InViewport->GetSizeX(), InViewport->GetSizeY());
    RenderViewFamilyIntoCanvas(*Canvas, Family);

    FEditorViewportDrawInterface PDI(&View, Canvas, this);
    DrawElements(&View, &PDI);
    DrawEmitterStats(Canvas);
    TakeCanvasHitRecords(*Canvas);
}

void FCascadePreviewViewportClient::DrawElements(const FSceneView* /*View*/, FPrimitiveDrawInterface* PDI)
{
    if (!Cascade || !PDI)
        return;
    if (IsShowFlagSet(SHOW_Grid))
    {
        // The floor: 21 lines each way, 50 apart.
        for (int32 I = -10; I <= 10; ++I)
        {
            const float P = float(I) * 50.0f;
            const FLinearColor Color(0.25f, 0.25f, 0.25f, 1.0f);
            PDI->DrawLine({P, -500.0f, 0.0f}, {P, 500.0f, 0.0f}, Color, SDPG_World);
            PDI->DrawLine({-500.0f, P, 0.0f}, {500.0f, P, 0.0f}, Color, SDPG_World);
        }
    }
    if (Cascade->bBounds && Cascade->PartSysComp && Cascade->PartSysComp->Bounds.IsValid)
        DrawWireBox(PDI, Cascade->PartSysComp->Bounds.Min, Cascade->PartSysComp->Bounds.Max,
                    FLinearColor(1.0f, 1.0f, 0.0f, 1.0f));
    if (Cascade->bWireSphere)
        DrawWireSphere(PDI, FVector(0.0f, 0.0f, 0.0f), FLinearColor(1.0f, 0.0f, 1.0f, 1.0f), 100.0f, 32);
}

void FCascadePreviewViewportClient::DrawEmitterStats(FCanvas* Canvas)
{
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    UParticleSystemComponent* Component = Cascade ? Cascade->PartSysComp : nullptr;
    if (!Font || !Component || (!bDrawParticleCounts && !bDrawParticleTimes))
        return;
    // One line per emitter, from the bottom left upwards, in the emitter's colour.
    const float SizeY = Viewport ? float(Viewport->GetSizeY()) : 0.0f;
    float Y = SizeY - 5.0f;
    for (auto It = Component->EmitterInstances.rbegin(); It != Component->EmitterInstances.rend(); ++It)
    {
        const FParticleEmitterInstance* Instance = *It;
        if (!Instance || !Instance->SpriteTemplate)
            continue;
        FString Line;
        if (bDrawParticleCounts)
            Line += FString::Printf(TEXT("%4d/%4d"), Instance->ActiveParticles, Instance->MaxActiveParticles);
        if (bDrawParticleTimes)
            Line += FString::Printf(TEXT("%s%8.4f/%8.4f"), Line.IsEmpty() ? TEXT("") : TEXT(" "),
                                    Instance->EmitterTime, Instance->EmitterDuration);
        float W = 0.0f;
        float H = 0.0f;
        MeasureCanvasString(Line, Font, 1.0f, 1.0f, W, H);
        Y -= H;
        DrawCanvasString(Canvas, 5.0f, Y, Line, Font, FLinearColor(Instance->SpriteTemplate->EmitterEditorColor));
    }
}

void FCascadePreviewViewportClient::Tick(float DeltaSeconds)
{
    TotalTime += DeltaSeconds;
    if (!Cascade || !Cascade->bResetOnFinish || !Cascade->PartSysComp)
        return;
    if (Cascade->bPendingReset)
    {
        if (TotalTime > Cascade->ResetTime)
            Cascade->RestartSimulation();
    }
    else if (Cascade->PartSysComp->AllEmittersComplete())
    {
        Cascade->bPendingReset = true;
        Cascade->ResetTime = TotalTime + 0.5;
    }
}

bool FCascadePreviewViewportClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                             EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    if (InViewport)
        Viewport = InViewport;
    const FEditorInputKeys& K = EditorInputKeys();
    const bool bDown = Event == EInputEvent::Pressed || Event == EInputEvent::DoubleClick;
    if (Key == K.LeftMouseButton && Event != EInputEvent::Repeat)
        bDragging = bDown;
    else if (Key == K.RightMouseButton && Event != EInputEvent::Repeat)
        bZooming = bDown;
    else if (Event == EInputEvent::Pressed && (Key == K.MouseScrollUp || Key == K.MouseScrollDown))
    {
        OrbitDistance = Clamp(OrbitDistance * (Key == K.MouseScrollUp ? 0.9f : 1.1f), 1.0f, 1e6f);
        UpdateOrbitCamera();
        Invalidate();
    }
    return true;
}

bool FCascadePreviewViewportClient::InputAxis(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                              float Delta, float /*DeltaTime*/, bool /*bGamepad*/)
{
    if (InViewport)
        Viewport = InViewport;
    const bool bMouseX = Key == EditorInputKeys().MouseX;
    const bool bMouseY = Key == EditorInputKeys().MouseY;
    if (!bMouseX && !bMouseY)
        return false;
    if (bDragging)
    {
        const int32 Step = appTrunc(Delta * 65536.0f / 360.0f);
        if (bMouseX)
            OrbitRotation.Yaw += Step;
        else
            OrbitRotation.Pitch = Clamp(OrbitRotation.Pitch + Step, -16000, 16000);
    }
    else if (bZooming && bMouseY)
        OrbitDistance = Clamp(OrbitDistance + Delta, 1.0f, 1e6f);
    else
        return false;
    if (Cascade && Cascade->bOrbitMode)
        UpdateOrbitCamera();
    Invalidate();
    return true;
}
