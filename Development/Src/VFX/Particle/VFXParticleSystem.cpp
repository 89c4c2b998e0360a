/*
 * Turns effect templates into running emitter instances and offers free functions that place,
 * query and step an effect component. An emitter template copies its frame-based settings into the
 * required module of LOD level 0, and CreateInstance builds the instance from that level. The
 * screen functions use a 1280 by 720 layout whose centre, (640, 360), is the component's origin.
 * StepVFXComponent handles pause, start delay and timed deactivation before it advances the
 * system's matrix. The matrix belongs to the template, so each component keeps its own play state
 * in a flat array of twelve floats that is loaded before the step and stored after it.
 */
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXEmitterRenderData.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Material.h"

IMPLEMENT_CLASS(UVFXParticleSystem)
IMPLEMENT_CLASS(UVFXParticleSystemComponent)

void UVFXParticleSystemComponent::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The texture is reported next to the base's references so that garbage collection sees it as
    // in use while the component points to it.
    Super::AddReferencedObjects(Out);
    if (OverrideTexture)
        Out.push_back(OverrideTexture);
}
IMPLEMENT_CLASS(UVFXParticleSpriteEmitter)
IMPLEMENT_CLASS(AVFXEmitter)

// ---------------------------------------------------------------------------
// The system asset

void UVFXParticleSystem::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleSystem, Colour, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, Matrix, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, AttachMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, GroundHeight, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, EffectKind, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, DrawLayer, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, VFXOptions, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, RandomWarmupRange, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSystem, bSortParticles, CPF_Edit);
}

// Drops empty module slots, but only in the editor. In the game the lists are left as loaded, so
// code that walks Modules has to cope with null entries.
void UVFXParticleSystem::PostLoad()
{
    Super::PostLoad();
    if (!GIsEditor)
        return;
    for (UParticleEmitter* Emitter : Emitters)
        if (Emitter)
            for (UParticleLODLevel* Level : Emitter->LODLevels)
                if (Level)
                    std::erase(Level->Modules, nullptr);
}

void UVFXParticleSystem::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Matrix)
        Out.push_back(Matrix);
}

// False throughout the editor, whatever the attach mode, so there a screen effect is treated like
// any other effect.
bool UVFXParticleSystem::IsScreenEffect() const
{
    return !GIsEditor && AttachMode == VFXATTACH_ScreenEffect;
}

// ---------------------------------------------------------------------------
// The emitter template

void UVFXParticleSpriteEmitter::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleSpriteEmitter, SpawnValue, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, EmitterFlags, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, EmitterMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, OrientationMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, Enabled, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, BlendFactor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, FollowFactor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, EmitterParamA, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, EmitterParamB, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, TrackParameter, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, DelayFrames, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, DurationFrames, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, LoopCount, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, LoopStartFrame, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, LoopEndFrame, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, ParticleCount, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, SpawnInterval, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, SpawnDistance, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, MaxParticles, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, Matrix, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, SpriteSet, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, SpriteSetMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, ColourOverTime, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, AlphaOverTime, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, DepthFade, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, OwnerScaleFactor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, ColorScaleA, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, ColorScaleB, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, BlendMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, BlendVariant, CPF_Edit);
    VDK_PROPERTY(UVFXParticleSpriteEmitter, MaterialPasses, CPF_Edit);
}

void UVFXParticleSpriteEmitter::PostLoad()
{
    Super::PostLoad();
    // Runs after the base has loaded, and covers the distributions held directly by this emitter;
    // those of the modules are not reached from here.
    InitializeRawDistributions(this);
    if (UParticleLODLevel* Level0 = GetLODLevel(0); Level0 && Level0->RequiredModule)
    {
        // The template's own Material and ScreenAlignment win over what was saved in the required
        // module. The other settings of UpdateRequiredModule are not copied at load.
        Level0->RequiredModule->Material = Material;
        Level0->RequiredModule->ScreenAlignment = ScreenAlignment;
    }
    CachedReferences.clear();
    // Clearing alone keeps the capacity; this asks the array to give the memory back too.
    CachedReferences.shrink_to_fit();
}

// Brings edited values into range and passes them on. SetToSensibleDefaults also calls it, with a
// null property, to run the same steps on a new emitter.
void UVFXParticleSpriteEmitter::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    InitializeRawDistributions(this);
    LoopCount = Max(LoopCount, 0);
    BlendFactor = Clamp(BlendFactor, 0.0f, 1.0f);
    FollowFactor = Clamp(FollowFactor, 0.0f, 1.0f);
    // Comes last, so the required module is filled from the corrected state of the template.
    UpdateRequiredModule();
}

// Derives the required module's fields from the template's. They are overwritten each time, so a
// change made directly in the required module to one of these fields lasts until the next edit.
void UVFXParticleSpriteEmitter::UpdateRequiredModule()
{
    UParticleLODLevel* Level0 = GetLODLevel(0);
    UParticleModuleRequired* Required = Level0 ? Level0->RequiredModule : nullptr;
    if (!Required)
        return;
    Required->bCurvesAsColor = (EmitterFlags & VFXEMIT_RandomAge) ? 1 : 0; // flag word bit 6
    // A MaxParticles of 0 or less is handed on as -1, so an unset value does not turn into a draw
    // limit of zero particles: 50 stays 50, 0 becomes -1.
    Required->MaxDrawCount = MaxParticles > 0 ? MaxParticles : -1;
    // Fixed at one loop whatever the template's LoopCount says; that count is not passed on here.
    Required->EmitterLoops = 1;
    // The template counts in frames while the required module counts in seconds, hence the
    // conversion for both times.
    Required->EmitterDuration = FVFXUtility::FramesToSeconds(float(DurationFrames));
    Required->EmitterDelay = FVFXUtility::FramesToSeconds(float(DelayFrames));
    Required->Material = Material;
    Required->ScreenAlignment = ScreenAlignment;
}

void UVFXParticleSpriteEmitter::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Matrix)
        Out.push_back(Matrix);
    if (SpriteSet)
        Out.push_back(SpriteSet);
    // The loop variable hides the emitter's Material member, which is not reported by this loop.
    for (UMaterialInterface* Material : MaterialPasses)
        if (Material)
            Out.push_back(Material);
    // Adds the objects behind the emitter's own distributions, such as the colour and alpha
    // curves.
    GetRawDistributionObjects(this, Out);
}

// Sets up a new emitter that spawns nothing by rate and whose particles, once spawned, live one
// second at unit size in opaque white. It needs LOD level 0 to exist after the base call and stops
// there otherwise.
void UVFXParticleSpriteEmitter::SetToSensibleDefaults()
{
    Super::SetToSensibleDefaults();
    UParticleLODLevel* Level = GetLODLevel(0);
    if (!Level)
        return;
    if (UParticleModuleRequired* Required = Level->RequiredModule)
    {
        Required->bUseLocalSpace = Required->bKillOnDeactivate = Required->bKillOnCompleted = true;
        Required->EmitterLoops = 1;
        // Each distribution is constructed with its module as outer, so it belongs to the object
        // that uses it.
        auto* Rate = ConstructObject<UDistributionFloatConstant>(Required);
        Rate->Constant = 0.0f;
        Required->SpawnRate.Distribution = Rate;
        // Needed here because the required module is not part of the loop below that initializes
        // the other modules.
        Required->SpawnRate.Initialize();
    }
    auto* Lifetime = ConstructObject<UParticleModuleLifetime>(this);
    auto* LifeRange = ConstructObject<UDistributionFloatUniform>(Lifetime);
    // A uniform range with equal ends yields a constant 1, yet leaves a minimum and maximum to be
    // spread apart in the editor.
    LifeRange->Min = LifeRange->Max = 1.0f;
    Lifetime->Lifetime.Distribution = LifeRange;
    auto* Size = ConstructObject<UParticleModuleSize>(this);
    auto* SizeRange = ConstructObject<UDistributionVectorUniform>(Size);
    SizeRange->Min = SizeRange->Max = FVector(1.0f, 1.0f, 1.0f);
    Size->StartSize.Distribution = SizeRange;
    auto* Colour = ConstructObject<UParticleModuleColor>(this);
    auto* White = ConstructObject<UDistributionVectorConstant>(Colour);
    White->Constant = FVector(1.0f, 1.0f, 1.0f);
    Colour->StartColor.Distribution = White;
    auto* Opaque = ConstructObject<UDistributionFloatConstant>(Colour);
    Opaque->Constant = 1.0f;
    Colour->StartAlpha.Distribution = Opaque;
    // The casts give the list one common element type; without them the three module classes could
    // not stand in one initializer list.
    for (UParticleModule* Module :
         {static_cast<UParticleModule*>(Lifetime), static_cast<UParticleModule*>(Size),
          static_cast<UParticleModule*>(Colour)})
    {
        InitializeRawDistributions(Module);
        Level->Modules.push_back(Module);
    }
    // The level sorts its modules into derived lists, so these must be rebuilt after the three
    // additions.
    Level->UpdateModuleLists();
    PostEditChange(nullptr);
}

// Builds a running instance for a component. It returns null when level 0 or its required module
// is missing, or when the type data creates nothing, so callers have to check the result.
FParticleEmitterInstance* UVFXParticleSpriteEmitter::CreateInstance(UParticleSystemComponent* InComponent)
{
    UpdateModuleLists();
    UParticleLODLevel* Level0 = GetLODLevel(0);
    if (!Level0 || !Level0->RequiredModule)
        return nullptr;
    // Hangs the emitter's matrix under the system's. The link is written to the template's matrix
    // and not to a copy per instance; a system without a matrix clears it.
    if (Matrix && InComponent)
        if (const auto* System = Cast<UVFXParticleSystem>(InComponent->Template))
            Matrix->Parent = System->Matrix;
    // Type data decides the kind of instance, for example mesh or morph; an emitter without it
    // gets the sub-UV sprite kind.
    FParticleEmitterInstance* Instance = Level0->TypeDataModule
                                             ? Level0->TypeDataModule->CreateInstance(this, InComponent)
                                             : new FVFXParticleSpriteSubUVEmitterInstance();
    if (!Instance)
        return nullptr;
    // The order matters: the instance first receives its template and component, then its LOD
    // level, and Init comes last, when all of these are set.
    Instance->InitParameters(this, InComponent);
    Instance->SetCurrentLODIndex(0);
    Instance->Init();
    return Instance;
}

void UVFXParticleSpriteEmitter::ShiftCurveKeys(float Offset)
{
    UParticleLODLevel* Level0 = GetLODLevel(0);
    if (!Level0)
        return;
    // The required module is not a UVFXParticleModule and so has no virtual shift; the utility is
    // called on it directly.
    FVFXUtility::ShiftObjectCurveKeys(Level0->RequiredModule, Offset);
    // The cast passes over null entries and modules that are not derived from UVFXParticleModule,
    // so their keys stay where they are.
    for (UParticleModule* Module : Level0->Modules)
        if (auto* VFXModule = Cast<UVFXParticleModule>(Module))
            VFXModule->ShiftCurveKeys(Offset);
}

FLinearColor GetEmitterColourAtTime(const UVFXParticleSpriteEmitter& Emitter,
                                    const FParticleEmitterInstance& Instance)
{
    // The curve counts as missing only when it has neither an object nor a baked table. The result
    // is then opaque white, and AlphaOverTime is not consulted.
    if (!Emitter.ColourOverTime.Distribution && !Emitter.ColourOverTime.HasLookupTable())
        return FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const FVector C = Emitter.ColourOverTime.Evaluate(Instance.EmitterTime);
    return FLinearColor(C.X, C.Y, C.Z, Emitter.AlphaOverTime.Evaluate(Instance.EmitterTime));
}

// ---------------------------------------------------------------------------
// Component operations

namespace
{
// The vector holds roll, pitch and yaw in X, Y and Z, while the rotator takes pitch, yaw and roll.
// A turn given in X alone, as for the screen rotation, therefore becomes pure roll.
FRotator DegreesToRotator(const FVector& Degrees)
{
    return FRotator(FVFXUtility::DegreesToUnits(Degrees.Y), FVFXUtility::DegreesToUnits(Degrees.Z),
                    FVFXUtility::DegreesToUnits(Degrees.X));
}
} // namespace

void SetComponentScreenPosition(UParticleSystemComponent& Component, float X, float Y, float Z)
{
    // Layout coordinates are made relative to the centre before scaling: X = 960 gives
    // ScaleScreenX(320), and (640, 360) lands on the origin. Z is passed through unscaled.
    Component.Translation = FVector(ScaleScreenX(X - 640.0f), ScaleScreenY(Y - 360.0f), Z);
    Component.VFXFlags |= PSCFLAG_ScreenPlacement;
    // The identity stands in for a parent transform, so the component's own fields alone decide
    // its placement.
    Component.SetTransformAndUpdate(FMatrix::Identity);
}

// Projects a world point to layout coordinates through the first local player's view. On failure
// it returns false and leaves Out untouched, so a caller can fill in a fallback beforehand.
bool ProjectWorldToScreen(const FVector& Point, FVector2D& Out)
{
    const ULocalPlayer* Player = GetLocalPlayer(0);
    FMatrix ViewProjection;
    if (!Player || !Player->GetViewProjection(ViewProjection))
        return false;
    const FVector4 Clip = ViewProjection.TransformFVector(Point);
    // Rejects points behind the viewer or almost level with it, where the division by W would flip
    // the image or blow up.
    if (Clip.W <= 0.1f)
        return false;
    // Maps -1..1 to the layout, with Y turned over because clip space points up: X = 1, Y = 1, W =
    // 2 gives 0.5 on both axes and so (960, 180).
    Out = FVector2D(Clip.X / Clip.W * 640.0f + 640.0f, Clip.Y / Clip.W * -360.0f + 360.0f);
    return true;
}

void UVFXParticleSystemComponent::SetWorldAnchor(float X, float Y, float Z, float Depth)
{
    bWorldAnchored = true;
    WorldAnchor = FVector(X, Y, Z);
    // The screen centre is the fallback: when the projection fails, At keeps this value and the
    // effect is placed there.
    FVector2D At(640.0f, 360.0f);
    ProjectWorldToScreen(WorldAnchor, At);
    SetComponentScreenPosition(*this, At.X, At.Y, Depth);
}

// Undoes SetComponentScreenPosition. Dividing by the scaled value of 1 works as long as the scale
// functions are plain factors without an offset.
FVector GetComponentScreenPosition(const UParticleSystemComponent& Component)
{
    return FVector(Component.Translation.X / ScaleScreenX(1.0f) + 640.0f,
                   Component.Translation.Y / ScaleScreenY(1.0f) + 360.0f, Component.Translation.Z);
}

void SetComponentScreenRotation(UParticleSystemComponent& Component, float Degrees)
{
    Component.Rotation = DegreesToRotator(FVector(Degrees, 0.0f, 0.0f));
    Component.SetTransformAndUpdate(FMatrix::Identity);
}

// Takes the translation as it is, with no shift from the layout's centre and no scaling, and does
// not set the screen placement flag; a position in layout coordinates has to be converted first.
void SetComponentScreenTransform(UParticleSystemComponent& Component, const FVector& Translation,
                                 const FVector& Angles, const FVector& Scale3D)
{
    Component.Translation = Translation;
    Component.Rotation = DegreesToRotator(Angles);
    Component.Scale3D = Scale3D;
    Component.SetTransformAndUpdate(FMatrix::Identity);
}

void SetComponentScreenOffset(UParticleSystemComponent& Component, float X, float Y)
{
    Component.ScreenOffset = FVector2D(X, Y);
}

// Splits the position: the depth goes to the translation, X and Y to the screen offset. The fields
// are stored without a transform update, unlike in SetComponentScreenPosition.
void SetComponentScreenPlacement(UParticleSystemComponent& Component, float Value, float X, float Y, float Z)
{
    Component.VFXFlags |= PSCFLAG_ScreenPlacement;
    Component.Translation = FVector(0.0f, 0.0f, Z);
    Component.ScreenOffset = FVector2D(X, Y);
    Component.ScreenPlacementValue = Value;
    Component.ScreenKey = VFXScreenKeyPoint;
}

// Tells whether the emitter's level 0 material is lit. Each step of the chain passes a null on, so
// a missing emitter, level, module, material or resource gives false, the same as an unlit
// material.
bool CheckEmitterMaterial(const UParticleEmitter* Emitter)
{
    const auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter);
    const UParticleLODLevel* Level = Sprite ? Sprite->GetLODLevel(0) : nullptr;
    UMaterialInterface* Material = Level && Level->RequiredModule ? Level->RequiredModule->Material : nullptr;
    const UMaterial* Root = Material ? Material->GetMaterial() : nullptr;
    const FMaterial* Resource = Root ? Root->GetMaterialResource() : nullptr;
    return Resource && Resource->GetLightingModel() != MLM_Unlit;
}

void SetComponentDisplayValue(UParticleSystemComponent& Component, int32 Value)
{
    Component.DisplayValue = Value;
}

void SetComponentTrackValue(UParticleSystemComponent& Component, int32 Value)
{
    // The flag marks the value as set, so a TrackValue of 0 can be told from none at all.
    Component.VFXFlags |= PSCFLAG_TrackValue;
    Component.TrackValue = Value;
}

FLinearColor GetComponentColour(const UParticleSystemComponent& Component)
{
    // Without a template the result is white, and the component's own colour is ignored.
    if (!Component.Template)
        return FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    FLinearColor C = Component.ComponentColour;
    // Multiplied channel by channel, alpha included, and not clamped: 0.5 on the component and 0.5
    // on the system give 0.25.
    if (const auto* System = Cast<UVFXParticleSystem>(Component.Template))
        C = FLinearColor(C.R * System->Colour.R, C.G * System->Colour.G, C.B * System->Colour.B,
                         C.A * System->Colour.A);
    return C;
}

// Returns the value of the first light module found, going through emitters, levels and modules in
// order. A first light without data ends the search with 1, which is also the answer when there is
// no light.
int32 GetComponentLightDataValue(const UParticleSystemComponent& Component)
{
    if (!Component.Template)
        return 1;
    for (const UParticleEmitter* Emitter : Component.Template->Emitters)
        if (Emitter)
            for (const UParticleLODLevel* Level : Emitter->LODLevels)
                if (Level)
                    for (const UParticleModule* Module : Level->Modules)
                        if (const auto* Light = Cast<UVFXParticleModuleLight>(Module))
                            return Light->LightData ? Light->LightData->LightValueA : 1;
    return 1;
}

// Writes to the template and not to the component, so the new value is seen by every component
// that uses the same template.
void SetTemplateTrackParameter(UParticleSystemComponent& Component, int32 Value)
{
    if (!Component.Template)
        return;
    for (UParticleEmitter* Emitter : Component.Template->Emitters)
        if (auto* VFXEmitter = Cast<UVFXParticleSpriteEmitter>(Emitter))
            VFXEmitter->TrackParameter = Value;
}

UVFXParticleSystem* FindVFXParticleSystem(UObject* Outer, const FString& Name)
{
    return FindObject<UVFXParticleSystem>(Outer, Name);
}

// Advances one component by DeltaTime. It returns false only when the component is paused; a
// component still waiting for its start returns true.
bool StepVFXComponent(UParticleSystemComponent& Component, float DeltaTime)
{
    if (Component.PausedValue == 1)
        return false;
    if (Component.VFXFlags & PSCFLAG_StartDelay)
    {
        Component.StartDelay -= DeltaTime;
        // While the delay runs, neither the deactivation timer nor the matrix advances.
        if (Component.StartDelay > 0.0f)
            return true;
        // The flag goes out together with the timer, so the delay runs once. A delay of 0.02 with
        // a step of 0.05 ends here, and the rest of the function uses the full 0.05.
        Component.VFXFlags &= ~PSCFLAG_StartDelay;
        Component.StartDelay = 0.0f;
    }
    if (Component.VFXFlags & PSCFLAG_AutoDeactivate)
    {
        if (Component.DeactivationTimer > 0.0f)
            Component.DeactivationTimer -= DeltaTime;
        // Tested apart from the countdown, so a timer that is already at zero deactivates the
        // system on this very step.
        if (Component.DeactivationTimer <= 0.0f)
        {
            // Cleared before the call, so later steps do not deactivate the system again.
            Component.VFXFlags &= ~PSCFLAG_AutoDeactivate;
            Component.DeactivationTimer = 0.0f;
            Component.DeactivateSystem();
        }
    }
    const auto* System = Cast<UVFXParticleSystem>(Component.Template);
    if (System && System->Matrix)
    {
        UVFXMatrix* Node = System->Matrix;
        // The matrix node is shared through the template, so this component's state is loaded into
        // it first. Without that it would continue from the state left by the component stepped
        // before.
        Node->SetPlayState(GetComponentPlayState(Component));
        // Filled by the call below as an output; this function makes no use of it.
        FVector Velocity;
        Node->IntegrateVelocity(Component.MatrixTime, DeltaTime, Velocity,
                                (Component.VFXFlags & PSCFLAG_VFXParamsSet) == 0);
        // Saves the advanced state back to the component before another one borrows the node.
        SetComponentPlayState(Component, Node->GetPlayState());
    }
    return true;
}

FVFXMatrixPlayState GetComponentPlayState(const UParticleSystemComponent& Component)
{
    FVFXMatrixPlayState State;
    // The time is taken over in any case; the vectors keep their defaults until a state has been
    // stored for this component.
    State.DefaultTime = Component.MatrixTime;
    if (!Component.bVFXParamsCopied)
        return State;
    const float* P = Component.VFXParams;
    // Twelve floats in four groups of three: translation, rotation, scale, offset.
    // SetComponentPlayState writes the same layout, so the two must change together.
    State.CachedTranslation = FVector(P[0], P[1], P[2]);
    State.CachedRotation = FVector(P[3], P[4], P[5]);
    State.CachedScale = FVector(P[6], P[7], P[8]);
    State.AccumulatedOffset = FVector(P[9], P[10], P[11]);
    return State;
}

void SetComponentPlayState(UParticleSystemComponent& Component, const FVFXMatrixPlayState& State)
{
    const FVector* Vectors[4] = {&State.CachedTranslation, &State.CachedRotation, &State.CachedScale,
                                 &State.AccumulatedOffset};
    for (int32 V = 0; V < 4; ++V)
        for (int32 A = 0; A < 3; ++A)
            Component.VFXParams[V * 3 + A] = (*Vectors[V])[A];
    // From now on GetComponentPlayState reads the array instead of returning default vectors.
    Component.bVFXParamsCopied = true;
    Component.MatrixTime = State.DefaultTime;
}
