// The effect layer's particle system asset, its component, its emitter
// template and the placeable effect actor, with the component operations
// that place effects on the 1280 x 720 virtual screen.
#pragma once

#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"

class FParticleEmitterInstance;
class UVFXMatrix;
class UVFXSpriteSet;

// AttachMode: the screen-effect mode the engine's query tests for.
inline constexpr uint8 VFXATTACH_ScreenEffect = 6;

class UVFXParticleSystem : public UParticleSystem
{
    DECLARE_CLASS(UVFXParticleSystem, UParticleSystem, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    bool IsScreenEffect() const override;

    FLinearColor Colour{1.0f, 1.0f, 1.0f, 1.0f};
    UVFXMatrix* Matrix = nullptr;
    uint8 AttachMode = 0;      // 1-4 follow the camera, above 4 the world origin
    float GroundHeight = 0.0f; // the floor bouncing particles land on
    // Render settings: the effect kind (6 a canvas effect), the draw layer
    // (1 foreground, 2 non-post-process, 3 2D foreground), the option word
    // (VFXSYS_*), the random warm-up range in frames and the depth-sort switch.
    uint8 EffectKind = 0;
    uint8 DrawLayer = 0;
    uint32 VFXOptions = 0;
    float RandomWarmupRange = 0.0f;
    uint8 bSortParticles = 0;
};

// VFXOptions bits of the system.
enum EVFXSystemOptions : uint32
{
    VFXSYS_TickWhenSeen = 0x2,
    VFXSYS_ShowUnhidden = 0x8,
    VFXSYS_NoEffectSetup = 0x10,
};
inline constexpr uint8 VFXKIND_Canvas = 6;

// Being of this class marks a component as a game effect component.
class UVFXParticleSystemComponent : public UParticleSystemComponent
{
    DECLARE_CLASS(UVFXParticleSystemComponent, UParticleSystemComponent, CLASS_None, VFX)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Named material parameters that override (same name) or join (another
    // name) the ones the parameter modules give its particles.
    float OverrideScalar = 0.0f;
    FName OverrideScalarName;
    FColor OverrideColour;
    FName OverrideColourName;
    class UTexture* OverrideTexture = nullptr;
    FName OverrideTextureName;

    // Anchors the component to a world point: it stands where the first
    // local player sees the point on the 1280 x 720 screen, at depth Depth;
    // at the screen's centre while the point is not in front of the view.
    void SetWorldAnchor(float X, float Y, float Z, float Depth);
    bool bWorldAnchored = false;
    FVector WorldAnchor;
};

// EmitterFlags bits of the emitter template.
enum EVFXEmitterFlags : uint32
{
    VFXEMIT_SpriteSetStartValue = 0x2, // the start value is a sprite-set entry's
    VFXEMIT_SpriteSetTimeAlone = 0x4,  // the sprite-set time is the start value alone
    VFXEMIT_RandomMirrorU = 0x40,
    VFXEMIT_RandomMirrorV = 0x80,
    VFXEMIT_NoDrawOrder = 0x100, // particles draw in spawn order
    VFXEMIT_RandomAge = 0x400,   // also mirrored into the required module (bit 6)
    VFXEMIT_LoopWindow = 0x1000,
    VFXEMIT_SpawnAtOnce = 0x2000, // the first interval spawn happens at once
    VFXEMIT_OneShot = 0x8000,
    VFXEMIT_LimitCount = 0x10000, // no more than MaxParticles alive
    VFXEMIT_OnePass = 0x20000,
    VFXEMIT_OwnerFacing = 0x40000,
    VFXEMIT_SpawnDisabled = 0x200000,
    VFXEMIT_DistanceScaled = 0x800000, // the spawn distance times the component's X scale
    VFXEMIT_MotionScaled = 0x2000000,
};

class UVFXParticleSpriteEmitter : public UParticleSpriteEmitter
{
    DECLARE_CLASS(UVFXParticleSpriteEmitter, UParticleSpriteEmitter, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    void PostLoad() override;
    void PostEditChange(FProperty* PropertyThatChanged) override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The type data's instance, else an effect sub-UV sprite instance.
    FParticleEmitterInstance* CreateInstance(UParticleSystemComponent* InComponent) override;
    // A new emitter of the editor: a local-space required module that kills
    // its particles, spawns by its own settings only and plays one loop; a
    // lifetime, size and colour module of 1.
    void SetToSensibleDefaults() override;
    // Moves every key of the emitter's distributions by Offset seconds.
    virtual void ShiftCurveKeys(float Offset);
    // Keeps the required module of LOD level 0 in step with the emitter.
    void UpdateRequiredModule();

    int32 SpawnValue = 0;
    uint32 EmitterFlags = 0;
    uint8 EmitterMode = 0; // copied into each emitter instance
    int32 OrientationMode = 0; // 0 screen-plane rotation, 1 a 3-axis rotation block
    int32 Enabled = 1;
    float BlendFactor = 1.0f;  // kept in 0..1
    float FollowFactor = 1.0f; // kept in 0..1; 1 follows the owner
    int32 EmitterParamA = 0;
    int32 EmitterParamB = 0;
    int32 TrackParameter = 0;
    int32 DelayFrames = 0;
    int32 DurationFrames = 30;
    int32 LoopCount = 0;
    int32 LoopStartFrame = 0;
    int32 LoopEndFrame = 0;
    FRawDistributionFloat ParticleCount;
    FRawDistributionFloat SpawnInterval;
    FRawDistributionFloat SpawnDistance;
    int32 MaxParticles = 0;
    UVFXMatrix* Matrix = nullptr;
    UVFXSpriteSet* SpriteSet = nullptr;
    uint8 SpriteSetMode = 0; // 0: a particle's three per-axis values are made equal at spawn
    TArray<UObject*> CachedReferences; // emptied at load
    FRawDistributionVector ColourOverTime;
    FRawDistributionFloat AlphaOverTime;
    // Render settings: depth fade (near start and length, far end and
    // length), the owner-scale factor, two colour multipliers, and the blend
    // mode (0-15) and variant (0 the manager's choice, 1, 2).
    float DepthFade[4] = {};
    float OwnerScaleFactor = 0.0f;
    FLinearColor ColorScaleA{1.0f, 1.0f, 1.0f, 1.0f};
    FLinearColor ColorScaleB{1.0f, 1.0f, 1.0f, 1.0f};
    uint8 BlendMode = 0;
    uint8 BlendVariant = 0;
    // Materials the sub-UV sprite is drawn with once each (empty: its own).
    TArray<UMaterialInterface*> MaterialPasses;
};

// (colour, alpha) at the instance's emitter time, or opaque white.
FLinearColor GetEmitterColourAtTime(const UVFXParticleSpriteEmitter& Emitter,
                                    const FParticleEmitterInstance& Instance);

class AVFXEmitter : public AEmitter
{
    DECLARE_CLASS(AVFXEmitter, AEmitter, CLASS_Placeable, VFX)
};

// Component operations. Positions are in 1280 x 720 screen units.
void SetComponentScreenPosition(UParticleSystemComponent& Component, float X, float Y, float Z);
FVector GetComponentScreenPosition(const UParticleSystemComponent& Component);
// Degrees, as roll.
void SetComponentScreenRotation(UParticleSystemComponent& Component, float Degrees);
// Degrees (roll, pitch, yaw) for the three angles.
void SetComponentScreenTransform(UParticleSystemComponent& Component, const FVector& Translation,
                                 const FVector& Angles, const FVector& Scale3D);
void SetComponentScreenOffset(UParticleSystemComponent& Component, float X, float Y);
// Where the first local player sees a world point, in 1280 x 720 screen
// units; false without a local player's view or for a point not in front
// of it (its projected w at most 0.1).
bool ProjectWorldToScreen(const FVector& Point, FVector2D& Out);
// A panel's placement: screen offset (X, Y) at depth Z, with the panel's
// effect value; the screen key says the effect anchors at that point.
void SetComponentScreenPlacement(UParticleSystemComponent& Component, float Value, float X, float Y, float Z);
void SetComponentDisplayValue(UParticleSystemComponent& Component, int32 Value);
void SetComponentTrackValue(UParticleSystemComponent& Component, int32 Value);
// The component's colour times its asset's (opaque white without a template).
FLinearColor GetComponentColour(const UParticleSystemComponent& Component);
// The light data value of the template's first light module; 1 when none.
int32 GetComponentLightDataValue(const UParticleSystemComponent& Component);
void SetTemplateTrackParameter(UParticleSystemComponent& Component, int32 Value);
// Whether an effect emitter's material (its required module's) is lit: its
// resource exists and is not unlit. False for other emitters and without one.
bool CheckEmitterMaterial(const UParticleEmitter* Emitter);
// An effect system by name inside Outer (any outer when null); null when none.
UVFXParticleSystem* FindVFXParticleSystem(UObject* Outer, const FString& Name);
// The matrix play state a component keeps in its twelve parameters
// (translation, rotation, scale, offset) and its matrix time; the default
// state until the parameters were first written.
struct FVFXMatrixPlayState;
FVFXMatrixPlayState GetComponentPlayState(const UParticleSystemComponent& Component);
void SetComponentPlayState(UParticleSystemComponent& Component, const FVFXMatrixPlayState& State);
// The per-frame step of an effect component; false while it is paused.
bool StepVFXComponent(UParticleSystemComponent& Component, float DeltaTime);
