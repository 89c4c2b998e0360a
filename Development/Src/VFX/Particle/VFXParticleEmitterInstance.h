// The game-thread state of one running effect emitter: the game's blocks
// behind the engine's particle record, the per-frame step (delay, loop
// window, spawning, reset, modules, integration, bounds and draw order) and
// the release of particles. Every effect kind derives from it, and so do
// the engine's sprite, sub-UV and mesh kinds when effects use them.
//
// Words of other descriptions and the names here:
//   coordinate mode = AttachMode        per-particle rotation 0/1/2 = OrientationMode
//   option bits 2, 6, 12 = VFXFlags 0x4, 0x40, 0x1000
//   AddVFXParticleBytes = LayoutParticleBlocks   InitInstanceVFX = InitVFX
//   InitParticleVFX = InitSpawnedParticle        GetDelayBlockOffset = GetStartDelayBlockOffset
//   GetMorphPayloadOffset = GetMorphBlockOffset  GetAttachmentBlockOffset = LightBlockOffset
//   36-byte block = spawn transform block; its position = the stored origin
//   stored matrix = core block bytes 80-143     48-byte block = 3-axis rotation block
//   space mode = OrientationMode
#pragma once

#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/ParticleEmitterInstances.h"

class UParticleLODLevel;
class UVFXParticleSpriteEmitter;

// Particle flag bits of effect particles.
enum EVFXParticleFlags : uint32
{
    VFXPF_Frozen = 0x1,
    VFXPF_NoMove = 0x4,
    VFXPF_NoRotate = 0x8,
    VFXPF_MirrorU = 0x20,
    VFXPF_MirrorV = 0x40,
    VFXPF_HalfTurn = 0x80,
    VFXPF_StartValueTime = 0x1000,
    VFXPF_StartValueAlone = 0x2000,
    VFXPF_ParentRelative = 0x4000,
    VFXPF_Hidden = 0x8000,
    VFXPF_ExplicitOrder = 0x10000,
    VFXPF_TransformSkipped = 0x800000,
    VFXPF_SpawnedThisFrame = 0x1000000,
    VFXPF_Landed = 0x2000000,
    VFXPF_TransformForced = 0x4000000,
};
inline constexpr int32 VFXPF_TransformOrderShift = 17;
inline constexpr int32 VFXPF_RotationOrderShift = 20;

// VFXFlags bits of an instance.
enum EVFXInstanceFlags : uint32
{
    VFXIF_TemplateDisabled = 0x1,
    VFXIF_IntervalSpawned = 0x2,
    VFXIF_LoopWindow = 0x4,
    VFXIF_SpawnDisabled = 0x10,
    VFXIF_ParentRelative = 0x20,
    VFXIF_Hidden = 0x40,
    VFXIF_NeverComplete = 0x80,
    VFXIF_NumericFont = 0x100,
    VFXIF_OnePass = 0x200,
    VFXIF_OwnerFacing = 0x400,
    VFXIF_FirstOfBatch = 0x1000,
    VFXIF_MotionScaled = 0x2000,
    VFXIF_Light2 = 0x4000,
};

// The 208-byte core block.
struct FVFXCoreBlock
{
    float StartValue;
    float MatrixTime;
    float ParentMatrixTime;
    FVector ParentRotation;
    float SystemMatrixTime;
    FVector RenderOffset;
    FVector SavedLocation;
    float SavedRotation;
    FVector SavedRotation3;
    uint8 Reserved0[12];
    float Transform[4][4];
    FVector PreviousTransformed;
    FVector EmitterRotation;
    FVector SystemRotation;
    int32 SpawnSerial;
    FVector LastOwnerLocation;
    uint8 Reserved1[12];
};
static_assert(sizeof(FVFXCoreBlock) == 208);
static_assert(offsetof(FVFXCoreBlock, Transform) == 80);
static_assert(offsetof(FVFXCoreBlock, SpawnSerial) == 180);

// The 36-byte spawn transform block: the owner at spawn.
struct FVFXSpawnTransformBlock
{
    FVector Position;
    int32 Rotation[3];
    FVector Scale;
};
static_assert(sizeof(FVFXSpawnTransformBlock) == 36);

// The 48-byte motion block.
struct FVFXMotionBlock
{
    FVector ExtraOffset;
    FVector Offset;
    FVector Velocity;
    FVector BaseVelocity;
};
static_assert(sizeof(FVFXMotionBlock) == 48);

// The 36-byte acceleration multiply block.
struct FVFXAccelerationMulBlock
{
    FVector Accumulated;
    FVector AccumulatedCopy;
    FVector Step;
};
static_assert(sizeof(FVFXAccelerationMulBlock) == 36);

// A kind's start-delay block.
struct FVFXStartDelayBlock
{
    int32 Enabled;
    float Delay;
    float Elapsed;
    int32 Reserved;
    int32 Mode; // 0 waits for the delay, 1 until started
    int32 WaitCounter;
    int32 Started;
};

// The 48-byte 3-axis rotation block.
struct FVFXRotationBlock
{
    FVector Rotation;
    FVector VelocityAligned;
    FVector Rate;
    FVector BaseRate;
};
static_assert(sizeof(FVFXRotationBlock) == 48);

// Bound block floats (the bound modules fill them).
enum EBoundField : int32
{
    BOUND_RadiusFactor = 0,
    BOUND_Restitution = 1,
    BOUND_Friction = 2,
    BOUND_RestitutionStep = 3,
    BOUND_LastBounceTime = 4,
    BOUND_FloorOffset = 5,
    BOUND_AimSpread = 6,
    BOUND_AimRotation = 7, // three words
    BOUND_SpinHigh = 10,
    BOUND_SpinLow = 13,
    BOUND_BounceRotation = 16,
    BOUND_StoredVelocity = 19,
    BOUND_Gravity = 22,
    BOUND_FrictionStep = 23,
    BOUND_FallAcceleration = 24,
    BOUND_HighestHeight = 25,
    BOUND_ScatterLow = 26,
    BOUND_ScatterHigh = 27,
    BOUND_HeightOffset = 28,
    BOUND_Trajectory = 29,
    BOUND_RotationSum = 30,
};

// The block sizes the layout gives.
inline constexpr int32 VFXBLOCK_Core = 208;
inline constexpr int32 VFXBLOCK_SpawnTransform = 36;
inline constexpr int32 VFXBLOCK_TextureMatrixID = 404;
inline constexpr int32 VFXBLOCK_TextureMatrix = 36;
inline constexpr int32 VFXBLOCK_Bound = 132;
inline constexpr int32 VFXBLOCK_StatusColorID = 832;
inline constexpr int32 VFXBLOCK_StatusColor = 44;
inline constexpr int32 VFXBLOCK_SpriteRate = 4;
inline constexpr int32 VFXBLOCK_Pivot = 8;
inline constexpr int32 VFXBLOCK_AccelerationMul = 36;
inline constexpr int32 VFXBLOCK_Constant = 256;
inline constexpr int32 VFXBLOCK_Texture = 192;
inline constexpr int32 VFXBLOCK_Vector = 640;
inline constexpr int32 VFXBLOCK_Light = 4;
inline constexpr int32 VFXBLOCK_Motion = 48;

// Where the camera of the first player is; false when there is none. Tests
// and tools may replace it.
using FVFXCameraQuery = bool (*)(const UParticleSystemComponent* Component, FVector& OutLocation);
void SetVFXCameraQuery(FVFXCameraQuery Query);

// State a module keeps for one instance beyond its raw per-instance bytes
// (lists and the like); it lives and dies with the instance.
struct FVFXModuleInstanceState
{
    virtual ~FVFXModuleInstanceState() = default;
};

class FVFXParticleEmitterInstanceBase : public FParticleEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleEmitterInstanceBase",
                                         &FParticleEmitterInstance::StaticType)
public:
    FVFXParticleEmitterInstanceBase();
    ~FVFXParticleEmitterInstanceBase() override;

    // Engine operations the base replaces.
    void Init() override;
    uint32 RequiredBytes() const override { return uint32(GameBlockBytes); }
    void Tick(float DeltaTime, bool bSuppressSpawning) override;
    void TickEditor(UParticleLODLevel* HighLODLevel, UParticleLODLevel* LowLODLevel, float Multiplier,
                    float DeltaTime, bool bSuppressSpawning) override;
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    // Ends the loop as effects do (see HasCompletedVFX).
    bool HasCompleted() const override;
    // Releases and removes the particles past their life.
    void KillParticles() override;
    // Every particle goes, released first (its light, sound and child links).
    void KillParticlesForced() override;

    // Operations of the effect instances.
    virtual void IntegrateAndBound(float DeltaTime);
    virtual void ResetPerFrameValues(float DeltaTime);
    virtual void KillAllParticles();
    virtual void ReleaseParticle(FBaseParticle* Particle);
    // The particle's world transform into its core block (see VFXTransform.cpp).
    virtual void UpdateParticleTransform(FBaseParticle* Particle, float DeltaTime);
    virtual void ApplyOwnerTransform(FBaseParticle* Particle, FMatrix& Transform, int32 Flag,
                                     float DeltaTime);
    virtual void OnParticleBounds(FBaseParticle* /*Particle*/, FBox& /*Box*/, const FVector& /*Extent*/) {}
    virtual int32 GetStartDelayBlockOffset() const { return 0; }
    virtual bool HasRotationBlock() const { return false; }
    virtual int32 GetRotationBlockOffset() const { return 0; }
    virtual void SetRotationBlockOffset(int32 /*Offset*/) {}
    virtual int32 GetTrailBlockOffset() const { return 0; }
    virtual int32 GetMorphBlockOffset() const { return 0; }
    virtual bool UsesMeshRotation() const { return false; }
    virtual bool HasLight2() const { return (VFXFlags & VFXIF_Light2) != 0; }
    virtual void SetStackSlot(int32 /*Slot*/) {}
    virtual int32 GetStackSlot() const { return -1; }

    // Start of play from the template.
    void InitVFX();
    // The per-frame step.
    void TickVFX(UParticleLODLevel* HighLODLevel, UParticleLODLevel* LowLODLevel, float Multiplier,
                 float DeltaTime, bool bSuppressSpawning, bool bEditorTick);
    // Lays the game blocks out behind Bytes (past the base record); the new total.
    int32 LayoutParticleBlocks(int32 Bytes);
    // The game's part of spawning Particle.
    void InitSpawnedParticle(FBaseParticle* Particle);
    // Particles a second to add to the engine's rate; may add to InOutCount.
    float ComputeSpawnRate(float& InOutDeltaTime, int32& InOutCount);
    void ApplyMatrixChain(FBaseParticle* Particle, FMatrix& Transform, const FVector& Point, float DeltaTime);
    void ApplyBounce(FBaseParticle* Particle, FMatrix& Transform, float DeltaTime, FVFXCoreBlock& Core);
    void ScatterBounce(FBaseParticle* Particle, const FMatrix& Transform, float* Bound);
    void ResetModules();
    void UpdateNormalizedTime();
    void ShiftRotationBlocks(int32 Offset);
    // True when the emitter's last loop is over (counts the loop and kills).
    bool HasCompletedVFX();
    bool IsLoopWindowRunning() const;
    bool HasParticleFlags() const;
    void SetParticlesVisible(bool bVisible);
    // The template as an effect emitter (null for any other template).
    UVFXParticleSpriteEmitter* GetVFXTemplate() const;

    // Module's state for this instance, made empty on first use; every
    // state is dropped at the start of play.
    template <class T> T& GetModuleState(const UObject* Module)
    {
        for (auto& [Key, State] : ModuleStates)
            if (Key == Module)
                return static_cast<T&>(*State);
        ModuleStates.emplace_back(Module, std::make_unique<T>());
        return static_cast<T&>(*ModuleStates.back().second);
    }

    template <class T> T* GetBlock(FBaseParticle* Particle, int32 Offset) const
    {
        return Offset > 0 ? reinterpret_cast<T*>(reinterpret_cast<uint8*>(Particle) + Offset) : nullptr;
    }
    FVFXCoreBlock* GetCore(FBaseParticle* Particle) const
    {
        return GetBlock<FVFXCoreBlock>(Particle, CoreBlockOffset);
    }
    FVFXMotionBlock* GetMotion(FBaseParticle* Particle) const
    {
        return GetBlock<FVFXMotionBlock>(Particle, MotionBlockOffset);
    }

    int32 ProjectionMode = 0;
    float ProjectionValue = 0.0f;
    int32 TextureMatrixBlockOffset = 0;
    int32 TextureMatrixIDBlockOffset = 0;
    int32 CoreBlockOffset = 0;
    int32 SpawnTransformBlockOffset = 0;
    FMatrix OwnerToWorld;
    UVFXMatrix* Matrix = nullptr;
    int32 OrientationMode = 0;
    int32 AttachMode = 0;
    float FollowFactor = 1.0f;
    int32 MotionBlockOffset = 0;
    int32 BoundBlockOffset = 0;
    float DepthBias = 0.0f;
    int32 StatusColorBlockOffset = 0;
    int32 StatusColorIDBlockOffset = 0;
    int32 SpriteRateBlockOffset = 0;
    int32 AccelerationMulBlockOffset = 0;
    int32 PivotBlockOffset = 0;
    int32 ConstantBlockOffset = 0;
    int32 TextureBlockOffset = 0;
    int32 VectorBlockOffset = 0;
    int32 LightBlockOffset = 0;
    int32 SpawnSerial = 0;
    FVFXMatrixPlayState MatrixPlayState;
    FVector MatrixVelocity;
    float ScaledTime = 0.0f;
    float NormalizedEmitterTime = 0.0f;
    float MaxLifetime = 1.0f;
    TArray<UVFXMatrix*> ParentMatrices;
    FVFXParticleEmitterInstanceBase* ParentInstance = nullptr;
    FVFXLoopWindow LoopWindow;
    float TimeSinceSpawn = 0.0f;
    FVector RotationOverride;
    int32 CountMultiplier = 1;
    uint32 RepeatCounter = 0;
    FVector LastOwnerLocation;
    float DistanceTravelled = 0.0f;
    uint32 TemplateFlagsCopy = 0;
    int32 InDelay = 0;
    uint32 VFXFlags = 0;

protected:
    // Runs Fn on the matrix with this instance's play state swapped in.
    void LoadMatrixPlayState(float Time);
    void StoreMatrixPlayState();
    // The effect-layer scale of particle extents.
    FVector GetComponentScale() const;
    // One particle's integration step: velocity, rotation (wrapped), motion
    // offset and rotation block, then its transform.
    void StepParticle(FBaseParticle& P, float DeltaTime);

    // An editor tick over two LOD levels: the update modules at each place
    // of the high level, their values blended with the low level's.
    void UpdateModulesBlended(UParticleLODLevel& High, UParticleLODLevel& Low,
                              const UParticleLODLevel& Level0, float Multiplier, float DeltaTime);

    struct FEditorBlend
    {
        UParticleLODLevel* High = nullptr;
        UParticleLODLevel* Low = nullptr;
        float Multiplier = 0.0f;
    };
    FEditorBlend EditorBlend; // set while an editor tick spawns
    int32 GameBlockBytes = 0;
    TArray<uint8> SpriteSetEntryUsed;          // per sprite-set layer, for distinct start values
    TArray<std::pair<int32, int32>> DrawOrder; // (index, serial), reused every frame
    TArray<std::pair<const UObject*, std::unique_ptr<FVFXModuleInstanceState>>> ModuleStates;
};

// Whether Instance is one of the effect layer's (its type chain has the base's).
inline bool IsVFXInstance(const FParticleEmitterInstance* Instance)
{
    return Instance && Instance->IsA(&FVFXParticleEmitterInstanceBase::StaticType);
}
inline FVFXParticleEmitterInstanceBase* AsVFXInstance(FParticleEmitterInstance* Instance)
{
    return IsVFXInstance(Instance) ? static_cast<FVFXParticleEmitterInstanceBase*>(Instance) : nullptr;
}

// Where the matrix chain from Node up to its root puts the owner's origin:
// each node's cached translation (times its position weight when above 0)
// through its scale (times its rotation weight when above 0) and rotation,
// in its own orders.
FVector MatrixChainPoint(const UVFXMatrix* Node);

// The start orientation (roll, pitch, yaw in degrees) that faces Velocity:
// the facing basis with up +Z (a zero velocity: the zero direction's).
FVector VelocityFacingDegrees(const FVector& Velocity);

// Draw order: (index, key) pairs sorted by key, largest first, by comb sort.
void CombSortDescending(TArray<std::pair<int32, int32>>& Entries);
