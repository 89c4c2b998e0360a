/*
 * Builds and runs a one-emitter particle system that shows the edited sprite set in a scene of its
 * own. InitPreview makes the scene and the two components, then BuildPreviewParticleSystem makes a
 * system around the set and hands it to PartSysComp. Every second Tick copies the set's length
 * into the live emitter, then either advances the component or pins it at the time line's time,
 * and restarts a finished system after a short wait. Draw renders the scene with TotalTime as its
 * clock. The components and the system stay in the root set until the destructor releases them.
 */
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Scene.h"

IMPLEMENT_CLASS(UVFXSpriteSetPreviewComponent)

namespace
{
// Both materials are looked up with FindObject, which finds objects already in memory and loads
// nothing, so either lookup may give null.
const TCHAR* const DefaultParticleMaterial = TEXT("EngineMaterials.DefaultParticle");
const TCHAR* const BackgroundMaterialName = TEXT("EditorMaterials.Cascade.CASC_BackgroundCube_MATInst");

class FSpriteSetPreviewMarkerProxy : public FPrimitiveSceneProxy
{
public:
    explicit FSpriteSetPreviewMarkerProxy(const void* Owner) : FPrimitiveSceneProxy(Owner, SDPG_World) {}
    void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* /*View*/, uint32 DPGIndex) override
    {
        // The point sits at the world's origin, which is also the emitter's origin because
        // InitPreview attaches both components with the identity matrix. The group test keeps
        // calls for other depth groups from drawing it again.
        if (PDI && DPGIndex == SDPG_World)
            PDI->DrawPoint(FVector(0.0f, 0.0f, 0.0f), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f), 20.0f, SDPG_World);
    }
};
} // namespace

FPrimitiveSceneProxy* UVFXSpriteSetPreviewComponent::CreateSceneProxy()
{
    return new FSpriteSetPreviewMarkerProxy(this);
}

FVFXSpriteSetPreviewClient::FVFXSpriteSetPreviewClient()
{
    bRealtime = true;
    ShowFlags = (ShowFlags & ~SHOW_ModeWidgets) | SHOW_Grid;
    // A zero rotation looks along +X, so from X = -200 the origin lies in the centre of the view.
    ViewLocation = FVector(-200.0f, 0.0f, 0.0f);
    ViewRotation = FRotator(0, 0, 0);
    BackgroundColor = FLinearColor(BackgroundColour);
}

FVFXSpriteSetPreviewClient::~FVFXSpriteSetPreviewClient()
{
    // This body runs before the PreviewScene member is destroyed, so the components leave the
    // scene while it still exists. Nothing is deleted here: once out of the root set, the objects
    // are left to the garbage collector.
    for (UPrimitiveComponent* Component : {static_cast<UPrimitiveComponent*>(PartSysComp),
                                           static_cast<UPrimitiveComponent*>(PreviewComponent)})
        if (Component)
        {
            if (Component->IsAttached())
                Component->Detach();
            Component->RemoveFromRoot();
        }
    if (PartSys)
        PartSys->RemoveFromRoot();
}

UMaterialInterface* FVFXSpriteSetPreviewClient::GetBrowserMaterial() const
{
    USelection* Selection = GEditor ? GEditor->GetSelectedObjects() : nullptr;
    return Selection ? Selection->GetTop<UMaterialInterface>() : nullptr;
}

void FVFXSpriteSetPreviewClient::InitPreview(void* InSpriteSetEditor)
{
    // Kept apart from the constructor because building the system calls GetSpriteSet, which is
    // pure virtual here and needs the derived object. The scene comes first, since both components
    // are attached to it.
    PreviewScene = std::make_unique<FScene>();
    BackgroundMaterial = FindObject<UMaterialInstanceConstant>(nullptr, BackgroundMaterialName);
    SetPreviewBackground(BackgroundColour);
    if (CVFXManager* Manager = GetVFXManager())
        PartSysComp = Manager->CreateParticleSystemComponent(nullptr, GetTransientPackage(), NAME_None);
    // Without a manager, or when it gives no component, a plain one is constructed, so the code
    // below can use PartSysComp unchecked.
    if (!PartSysComp)
        PartSysComp = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    PartSysComp->AddToRoot();
    PartSysComp->Attach(nullptr, PreviewScene.get(), FMatrix::Identity);
    PreviewComponent = ConstructObject<UVFXSpriteSetPreviewComponent>(GetTransientPackage());
    PreviewComponent->SpriteSetEditor = InSpriteSetEditor;
    PreviewComponent->AddToRoot();
    PreviewComponent->Attach(nullptr, PreviewScene.get(), FMatrix::Identity);
    BuildPreviewParticleSystem();
}

void FVFXSpriteSetPreviewClient::SetPreviewBackground(const FColor& Colour)
{
    // Two members hold the colour: BackgroundColour is the tool bar's setting, BackgroundColor the
    // linear value Draw clears with. Change them through here so they stay equal.
    BackgroundColour = Colour;
    BackgroundColor = FLinearColor(Colour);
    if (BackgroundMaterial)
        BackgroundMaterial->SetVectorParameterValue(FName(TEXT("Color")), FLinearColor(Colour));
}

void FVFXSpriteSetPreviewClient::BuildPreviewParticleSystem()
{
    UVFXSpriteSet* Set = GetSpriteSet();
    if (!Set || !PartSysComp)
        return;
    // A rebuild lets go of the previous system before making the next; without this each rebuild
    // would leave one more system in the root set.
    if (PartSys)
        PartSys->RemoveFromRoot();
    // The set is the outer, and RF_Transient keeps the preview system from being saved with it.
    PartSys = ConstructObject<UVFXParticleSystem>(Set, NAME_None, RF_Transactional | RF_Transient);
    PartSys->AddToRoot();

    auto* Emitter = ConstructObject<UVFXParticleSpriteEmitter>(PartSys, NAME_None, RF_Transactional);
    if (!Emitter->GetLODLevel(0))
        Emitter->CreateLODLevel(0);
    Emitter->SetToSensibleDefaults();
    UMaterialInterface* Material = GetBrowserMaterial();
    if (!Material)
        Material = FindObject<UMaterialInterface>(nullptr, DefaultParticleMaterial);
    Emitter->Material = Material;
    for (UParticleLODLevel* Level : Emitter->LODLevels)
    {
        if (!Level)
            continue;
        Level->SetFlags(RF_Transactional);
        if (UParticleModuleRequired* Required = Level->RequiredModule)
        {
            Required->SetFlags(RF_Transactional);
            Required->bUpdateModule = 0;
            Required->bCurvesAsColor = 0;
            Required->Material = Material;
        }
        for (UParticleModule* Module : Level->Modules)
            if (Module)
                Module->SetFlags(RF_Transactional);
    }
    Emitter->EmitterName = FVFXEditorSupport::MakeUniqueEmitterName(PartSys, Emitter, Emitter->EmitterName);
    PartSys->Emitters.push_back(Emitter);
    // Each further LOD level gets a distance 2500 units larger: three levels give 0, 2500 and
    // 5000.
    if (PartSys->LODDistances.empty())
        for (size_t I = 0; I < Emitter->LODLevels.size(); ++I)
            PartSys->LODDistances.push_back(float(I) * 2500.0f);
    PartSys->PostEditChange(nullptr);

    if (UParticleLODLevel* Level0 = Emitter->GetLODLevel(0); Level0 && Level0->RequiredModule)
    {
        // One particle at time 0 stands for the whole set. ParticleCount is set to 0 below when it
        // is a constant, and Initialize then makes the raw distribution take up the new value.
        FParticleBurst Burst;
        Burst.Count = 1;
        Burst.CountLow = 1;
        Burst.Time = 0.0f;
        Level0->RequiredModule->BurstList = {Burst};
    }
    if (auto* Constant = Cast<UDistributionFloatConstant>(Emitter->ParticleCount.Distribution))
    {
        Constant->Constant = 0.0f;
        Emitter->ParticleCount.Initialize();
    }

    // The flags, the mode and the set are in place before SetTemplate, so the component receives
    // an emitter already bound to the edited set.
    Emitter->EmitterFlags |= VFXEMIT_SpriteSetPreview;
    Emitter->EmitterMode = 0;
    PartSys->EffectKind = VFXKIND_SpriteSetPreview;
    Emitter->SpriteSetMode = 1;
    Emitter->SpriteSet = Set;
    PartSysComp->SetTemplate(PartSys);

    if (UParticleLODLevel* Level0 = Emitter->GetLODLevel(0))
    {
        // The module is pushed into Modules by hand, so UpdateModuleLists has to follow; the
        // emitter's derived module lists would lack it otherwise.
        auto* LifeLoop = ConstructObject<UVFXParticleModuleLifeLoop>(PartSys, NAME_None, RF_Transactional);
        Level0->Modules.push_back(LifeLoop);
        Emitter->UpdateModuleLists();
    }
    ApplySpriteSetLoop(PartSys, Set);
    UpdatePreviewLength();
    Emitter->PostEditChange(nullptr);
    PartSys->PostEditChange(nullptr);
    PartSysComp->ActivateSystem();
}

void FVFXSpriteSetPreviewClient::UpdatePreviewLength()
{
    const UVFXSpriteSet* Set = GetSpriteSet();
    if (!Set || !PartSysComp)
        return;
    // Reaches the emitter through the component's live instances, so it does nothing while there
    // are none; Tick repeats it, which also carries a changed set length over without a rebuild.
    for (FParticleEmitterInstance* Instance : PartSysComp->EmitterInstances)
    {
        if (!Instance || !Instance->SpriteTemplate)
            continue;
        if (UParticleLODLevel* Level0 = Instance->SpriteTemplate->GetLODLevel(0); Level0 && Level0->RequiredModule)
            Level0->RequiredModule->EmitterDuration = Set->Length;
        if (!Instance->CurrentLODLevel)
            continue;
        for (UParticleModule* Module : Instance->CurrentLODLevel->Modules)
            if (auto* Lifetime = Cast<UParticleModuleLifetime>(Module))
                if (auto* Uniform = Cast<UDistributionFloatUniform>(Lifetime->Lifetime.Distribution))
                {
                    // Equal Min and Max leave the uniform distribution no spread: for a set of 2
                    // seconds the lifetime is exactly 2.
                    Uniform->Min = Uniform->Max = Set->Length;
                    Lifetime->Lifetime.Initialize();
                    Uniform->PostEditChange(nullptr);
                }
    }
}

void FVFXSpriteSetPreviewClient::FreezeAt(float T)
{
    const UVFXSpriteSet* Set = GetSpriteSet();
    if (!PartSysComp)
        return;
    const float Length = Set ? Set->Length : 0.0f;
    // A set of length 0 shows time 0.
    const float Time = Length > 0.0f ? T : 0.0f;
    // Relative time is the share of the set already played: T = 0.5 in a set of 2 seconds gives
    // 0.25.
    const float Relative = Length > 0.0f ? T / Length : 0.0f;
    for (FParticleEmitterInstance* Instance : PartSysComp->EmitterInstances)
    {
        if (!Instance)
            continue;
        Instance->EmitterTime = Time;
        Instance->SecondsSinceCreation = Time;
        for (int32 I = 0; I < Instance->ActiveParticles; ++I)
            if (FBaseParticle* Particle = Instance->GetParticle(I))
                Particle->RelativeTime = Relative;
    }
    // A tick of 0 makes the component take up the times written above without moving past them.
    PartSysComp->Tick(0.0f);
}

void FVFXSpriteSetPreviewClient::Tick(float DeltaSeconds)
{
    // The toggle starts at 0, so the first call does the work and the second returns. The skipped
    // call's DeltaSeconds is not added anywhere.
    bTickToggle = !bTickToggle;
    if (!bTickToggle)
        return;
    UpdatePreviewLength();
    // A TimeScale of 0.0001 or less pauses the preview: neither the component nor TotalTime moves
    // on, so a pending restart waits as well.
    if (TimeScale > 0.0001f && PartSysComp)
    {
        if (bRealtime)
            PartSysComp->Tick(TimeScale * DeltaSeconds);
        else
            FreezeAt(GetTimeLineTime());
        TotalTime += TimeScale * DeltaSeconds;
    }
    FEditorLevelViewportClient::Tick(DeltaSeconds);
    if (!bResetOnFinish || !PartSysComp)
        return;
    if (bPendingReset)
    {
        if (TotalTime > ResetTime)
        {
            PartSysComp->ResetParticles();
            PartSysComp->ActivateSystem();
            bPendingReset = 0;
        }
    }
    else if (PartSysComp->bWasCompleted)
    {
        // A restart takes two steps. If the system completes at TotalTime 2.0, it is reset on the
        // first working tick with TotalTime above 2.1. The wait is in scaled time, so at half
        // speed it lasts 0.2 real seconds.
        ResetTime = TotalTime + 0.1f;
        bPendingReset = 1;
    }
}

void FVFXSpriteSetPreviewClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);
    FlushPendingParticleUpdates(PPL_World);
    FSceneViewFamily Family;
    Family.TargetSizeX = InViewport->GetRenderTargetSizeX();
    Family.TargetSizeY = InViewport->GetRenderTargetSizeY();
    Family.ShowFlags = ShowFlags;
    Family.Scene = PreviewScene.get();
    // Both clocks follow TotalTime, so time-driven materials slow down and pause with TimeScale.
    Family.CurrentRealTime = TotalTime;
    Family.CurrentWorldTime = TotalTime;
    CalcSceneView(Family, InViewport->GetSizeX(), InViewport->GetSizeY());
    if (PreviewScene)
        RenderViewFamilyIntoCanvas(*Canvas, Family);
    if (bShowCross)
    {
        const float W = float(InViewport->GetSizeX()), H = float(InViewport->GetSizeY());
        const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
        Canvas->DrawLine(FVector2D(W / 2.0f, 0.0f), FVector2D(W / 2.0f, H), White);
        Canvas->DrawLine(FVector2D(0.0f, H / 2.0f), FVector2D(W, H / 2.0f), White);
    }
    TakeCanvasHitRecords(*Canvas);
}

bool FVFXSpriteSetPreviewClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                                          float AmountDepressed, bool bGamepad)
{
    const FEditorInputKeys& K = EditorInputKeys();
    // For a mouse button, any event other than Pressed or Repeat counts as letting go. Other keys
    // leave the three flags, and so the capture, as they were.
    const bool bDown = Event == EInputEvent::Pressed || Event == EInputEvent::Repeat;
    if (Key == K.LeftMouseButton)
        bLeftDown = bDown;
    else if (Key == K.MiddleMouseButton)
        bMiddleDown = bDown;
    else if (Key == K.RightMouseButton)
        bRightDown = bDown;
    bCapturingMouse = bLeftDown || bMiddleDown || bRightDown;
    FEditorLevelViewportClient::InputKey(InViewport, ControllerId, Key, Event, AmountDepressed, bGamepad);
    return true;
}

void FVFXSpriteSetPreviewClient::AddReferencedObjects(TArray<UObject*>& Out) const
{
    // The background material is the one object here that this class never adds to the root set,
    // so this report is what keeps it referenced.
    for (UObject* Object : {static_cast<UObject*>(PartSysComp), static_cast<UObject*>(PartSys),
                            static_cast<UObject*>(PreviewComponent), static_cast<UObject*>(BackgroundMaterial)})
        if (Object)
            Out.push_back(Object);
}
