/*
 * Runs the particles of one effect emitter on top of the engine's emitter instance, falling back
 * to the engine's own behaviour when the template is not an effect emitter. Init first lays out
 * the extra per-particle blocks and then resets the instance's clocks, flags and matrix state from
 * the template. Each tick goes through TickVFX in a fixed order: kill, spawn, reset working values
 * from base values, run the modules, then move the particles and rebuild the bounds and draw
 * order. The block offsets, the emitter clock, the loop window and the matrix play state are
 * shared by nearly all of these steps. Particles give back their lights, trails and module data
 * through ReleaseParticle before their slots are freed.
 */
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXModules.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXTrailPayload.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Takes the world of the component's owner, or GWorld when there is no component or owner. On
// false OutLocation is left unwritten, so callers must test the result before reading it.
bool FirstPlayerCamera(const UParticleSystemComponent* Component, FVector& OutLocation)
{
    UWorld* World = Component && Component->GetOwner() ? Component->GetOwner()->GetWorld() : GWorld;
    APlayerController* Player = World ? World->GetPlayerController(0) : nullptr;
    if (!Player)
        return false;
    FRotator Rotation;
    Player->GetPlayerViewPoint(OutLocation, Rotation);
    return true;
}

// Holds a usable function at all times, since SetVFXCameraQuery swaps a null for the default;
// callers therefore invoke it without a check.
FVFXCameraQuery GCameraQuery = &FirstPlayerCamera;

// A null object gives false, so an absent module or type data needs no test of its own. IsA also
// accepts derived classes, which makes the order of an else-if chain built on this significant.
template <class T> bool IsOfClass(const UObject* Obj)
{
    return Obj && Obj->IsA(T::StaticClass());
}

// Whether the quality reduction and the distance fade apply to Instance.
bool UsesQualityReduction(const FVFXParticleEmitterInstanceBase& Instance, int32& OutLevel)
{
    const CVFXAbstractClass* Hook = GetVFXHook();
    // Editor sessions, and emitters whose particles carry a light block, keep their full spawn
    // count. OutLevel is written only on true, so the caller's starting value stands otherwise.
    if (!Hook || !FVFXVorlManager::IsInGame() || GIsEditor || Instance.LightBlockOffset != 0)
        return false;
    OutLevel = Hook->GetEffectLevel();
    return true;
}
} // namespace

// Carries the origin of Node's space outwards: the node's own transform is applied first, then its
// parent's, and so on up the chain. It reads the cached translation, rotation and scale, so the
// result is only as recent as those. The limit of 64 links ends the walk even if the parents form
// a ring.
FVector MatrixChainPoint(const UVFXMatrix* Node)
{
    FVector Point;
    for (int32 Depth = 0; Node && Depth < 64; Node = Node->Parent, ++Depth)
    {
        FVector Translation = Node->CachedTranslation;
        FVector Scale = Node->CachedScale;
        // A weight of zero or less leaves the translation as it is instead of collapsing it to
        // zero; the scale below is treated the same way.
        if (Node->PositionScaleWeight > 0.0f)
            Translation *= Node->PositionScaleWeight;
        if (Node->RotationScaleWeight > 0.0f)
            Scale *= Node->RotationScaleWeight;
        FMatrix Link;
        BuildTransform(Link, Translation, Node->CachedRotation, Scale, Node->RotationOrder,
                       Node->TransformOrder);
        Point = FVector(Link.TransformFVector(Point));
    }
    return Point;
}

// Passing null brings back the first player's view, so a caller can undo its own query without
// knowing the default.
void SetVFXCameraQuery(FVFXCameraQuery Query)
{
    GCameraQuery = Query ? Query : &FirstPlayerCamera;
}

// Orders the pairs by their second value, largest first. Three quicker paths are tried before the
// comb sort: already sorted, slots over a narrow key range, and a plain sort of a copy. The last
// two are accepted only when all keys differ, so the order among equal keys is still the comb
// sort's own.
void CombSortDescending(TArray<std::pair<int32, int32>>& Entries)
{
    const size_t N = Entries.size();
    if (N < 2)
        return;
    const auto Larger = [](const std::pair<int32, int32>& A, const std::pair<int32, int32>& B)
    { return A.second > B.second; };
    // In order already: the comb sort would swap nothing.
    if (std::is_sorted(Entries.begin(), Entries.end(), Larger))
        return;
    // Distinct keys (spawn serials) have one order, whatever sorts them; the
    // comb sort's own order matters only among equal keys. Serials of live
    // particles lie close together: each takes its slot in their range.
    static thread_local TArray<std::pair<int32, int32>> Sorted;
    static thread_local TArray<int32> Slots;
    const auto [LoIt, HiIt] = std::minmax_element(
        Entries.begin(), Entries.end(), [](const auto& A, const auto& B) { return A.second < B.second; });
    // Worked out in 64 bits because the difference of two int32 keys can overflow 32 bits.
    const int64 Range = int64(HiIt->second) - int64(LoIt->second) + 1;
    bool bDistinct = true;
    // With keys 7, 9 and 5 the range is 5, within 3 * 4, so the entries land in slots 2, 4 and 0;
    // reading the slots from the top gives 9, 7, 5. The factor of 4 bounds the slot table to four
    // times the entry count.
    if (Range <= int64(N) * 4)
    {
        const int32 Lo = LoIt->second;
        Slots.assign(size_t(Range), -1);
        for (size_t I = 0; I < N && bDistinct; ++I)
        {
            int32& Slot = Slots[size_t(int64(Entries[I].second) - Lo)];
            // A slot already filled means a repeated key. The loop then stops, and Entries has not
            // been touched, so the comb sort starts from the caller's order.
            bDistinct = Slot < 0;
            Slot = int32(I);
        }
        if (bDistinct)
        {
            Sorted.clear();
            for (size_t S = size_t(Range); S-- > 0;)
                if (Slots[S] >= 0)
                    Sorted.push_back(Entries[size_t(Slots[S])]);
        }
    }
    else
    {
        // The sort works on a copy because equal keys may still turn up; in that case the copy is
        // dropped and Entries keeps its original order for the comb sort.
        Sorted.assign(Entries.begin(), Entries.end());
        std::sort(Sorted.begin(), Sorted.end(), Larger);
        bDistinct = std::adjacent_find(Sorted.begin(), Sorted.end(),
                                       [](const auto& A, const auto& B)
                                       { return A.second == B.second; }) == Sorted.end();
    }
    if (bDistinct)
    {
        // The swap hands over the result without copying and leaves the old storage in the
        // thread's buffer for the next call.
        Entries.swap(Sorted);
        return;
    }
    size_t Gap = N;
    bool bSwapped = true;
    while (Gap > 1 || bSwapped)
    {
        // For ten entries the gap runs 8, 7, 6, 5, 4, 3, 2, 1 and then stays at 1. The loop ends
        // only after a pass at gap 1 without a swap, which proves the order; equal keys are not
        // swapped, so it cannot run forever.
        Gap = Max<size_t>(1, Gap * 7 / 8);
        bSwapped = false;
        for (size_t J = 0; J + Gap < N; ++J)
            if (Entries[J].second < Entries[J + Gap].second)
            {
                std::swap(Entries[J], Entries[J + Gap]);
                bSwapped = true;
            }
    }
}

// ---------------------------------------------------------------------------
// Life

FVFXParticleEmitterInstanceBase::FVFXParticleEmitterInstanceBase() = default;

FVFXParticleEmitterInstanceBase::~FVFXParticleEmitterInstanceBase()
{
    // The first parent matrix belongs to the instance; the others are only referenced.
    if (!ParentMatrices.empty() && ParentMatrices[0])
    {
        // The matrix is taken out of the root set before it is destroyed, since a rooted object is
        // kept alive by the garbage collector.
        ParentMatrices[0]->RemoveFromRoot();
        ParentMatrices[0]->ConditionalBeginDestroy();
    }
}

UVFXParticleSpriteEmitter* FVFXParticleEmitterInstanceBase::GetVFXTemplate() const
{
    return Cast<UVFXParticleSpriteEmitter>(SpriteTemplate);
}

void FVFXParticleEmitterInstanceBase::Init()
{
    // An engine emitter's instance on this base runs as the engine's.
    if (!GetVFXTemplate())
    {
        GameBlockBytes = 0;
        FParticleEmitterInstance::Init();
        return;
    }
    // The layout has to come before InitVFX, which reads LightBlockOffset and the Light2 flag set
    // here to decide whether the template may choose the orientation mode.
    GameBlockBytes = LayoutParticleBlocks(0);
    InitVFX();
    FParticleEmitterInstance::Init();
    // The effect clock starts at 0; the delay is taken off inside each tick.
    EmitterTime = 0.0f;
}

// Gives each needed block an offset counted from the start of the particle record, and returns the
// running byte total. With Bytes at 0 the core block sits right after FBaseParticle and the next
// block VFXBLOCK_Core bytes further on. An offset of 0 means the block is absent, which is
// unambiguous because a block handed out from a non-negative Bytes lies behind the FBaseParticle
// header.
int32 FVFXParticleEmitterInstanceBase::LayoutParticleBlocks(int32 Bytes)
{
    const int32 P = int32(sizeof(FBaseParticle));
    int32 A = Bytes;
    auto Take = [&](int32& Field, int32 Size)
    {
        Field = P + A;
        A += Size;
    };
    // Clears what an earlier layout left, so a block whose module is gone reads as absent. The
    // core and motion offsets are missing from the list because both are assigned on every run.
    TextureMatrixBlockOffset = TextureMatrixIDBlockOffset = SpawnTransformBlockOffset = 0;
    BoundBlockOffset = StatusColorBlockOffset = StatusColorIDBlockOffset = SpriteRateBlockOffset = 0;
    PivotBlockOffset = AccelerationMulBlockOffset = ConstantBlockOffset = TextureBlockOffset = 0;
    VectorBlockOffset = LightBlockOffset = 0;

    Take(CoreBlockOffset, VFXBLOCK_Core);
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    // A follow factor of exactly 1 needs no record of where the owner stood at spawn, so the bytes
    // are saved; InitSpawnedParticle fills the block only where it exists.
    if (Template && Template->FollowFactor != 1.0f)
        Take(SpawnTransformBlockOffset, VFXBLOCK_SpawnTransform);
    const UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    // The walk uses level 0's modules, whichever level is current, so a particle keeps the same
    // layout when the detail level changes.
    if (Level0)
        for (const UParticleModule* Module : Level0->Modules)
        {
            if (IsOfClass<UVFXParticleModuleTextureMatrixID>(Module))
            {
                // The zero test makes several modules of this kind share one block; the sprite
                // rate, constant and vector groups below do the same across their related classes.
                if (!TextureMatrixIDBlockOffset)
                    Take(TextureMatrixIDBlockOffset, VFXBLOCK_TextureMatrixID);
            }
            else if (IsOfClass<UVFXParticleModuleTextureMatrix>(Module))
                Take(TextureMatrixBlockOffset, VFXBLOCK_TextureMatrix);
            else if (IsOfClass<UVFXParticleModuleBound>(Module) ||
                     IsOfClass<UVFXParticleModuleBound2>(Module))
                Take(BoundBlockOffset, VFXBLOCK_Bound);
            else if (IsOfClass<UVFXParticleModuleStatusColorID>(Module))
                Take(StatusColorIDBlockOffset, VFXBLOCK_StatusColorID);
            else if (IsOfClass<UVFXParticleModuleStatusColor>(Module))
                Take(StatusColorBlockOffset, VFXBLOCK_StatusColor);
            else if (IsOfClass<UVFXParticleModuleSpriteRate>(Module) ||
                     IsOfClass<UVFXParticleModuleSpriteRateInit>(Module))
            {
                if (!SpriteRateBlockOffset)
                    Take(SpriteRateBlockOffset, VFXBLOCK_SpriteRate);
            }
            else if (IsOfClass<UVFXParticleModulePivotOffset>(Module))
                Take(PivotBlockOffset, VFXBLOCK_Pivot);
            else if (IsOfClass<UVFXParticleModuleAccelerationMul>(Module))
                Take(AccelerationMulBlockOffset, VFXBLOCK_AccelerationMul);
            else if (IsOfClass<UVFXParticleModuleConstant>(Module) ||
                     IsOfClass<UVFXParticleModuleConstantInit>(Module) ||
                     IsOfClass<UVFXParticleModuleConstantMul>(Module))
            {
                if (!ConstantBlockOffset)
                    Take(ConstantBlockOffset, VFXBLOCK_Constant);
            }
            else if (IsOfClass<UVFXParticleModuleTexture>(Module))
                Take(TextureBlockOffset, VFXBLOCK_Texture);
            else if (IsOfClass<UVFXParticleModuleVector>(Module) ||
                     IsOfClass<UVFXParticleModuleVectorInit>(Module) ||
                     IsOfClass<UVFXParticleModuleVectorMul>(Module))
            {
                if (!VectorBlockOffset)
                    Take(VectorBlockOffset, VFXBLOCK_Vector);
            }
            else if (IsOfClass<UVFXParticleModuleLight>(Module))
            {
                Take(LightBlockOffset, VFXBLOCK_Light);
                // A light module fixes the orientation mode here, and InitVFX leaves it alone when
                // it finds the light block.
                OrientationMode = 1;
                if (IsOfClass<UVFXParticleModuleLight2>(Module))
                    VFXFlags |= VFXIF_Light2;
            }
        }
    Take(MotionBlockOffset, VFXBLOCK_Motion);
    return A;
}

void FVFXParticleEmitterInstanceBase::InitVFX()
{
    ModuleStates.clear();
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    if (!Template)
        return;
    const uint32 Flags = Template->EmitterFlags;
    // Zero makes the first ComputeSpawnRate call with a positive interval spawn whatever the
    // interval is. Starting from a full interval also spawns at once if the interval is unchanged,
    // but an interval that has since become longer, for example through the quality reduction,
    // makes the first spawn wait.
    TimeSinceSpawn = (Flags & VFXEMIT_SpawnAtOnce) ? 0.0f : Template->SpawnInterval.Evaluate(0.0f, Component);
    VFXFlags = (VFXFlags & ~VFXIF_LoopWindow) | ((Flags & VFXEMIT_LoopWindow) ? VFXIF_LoopWindow : 0u);
    LoopWindow.LoopCount = Template->LoopCount;
    LoopWindow.StartTime = FVFXUtility::FramesToSeconds(float(Template->LoopStartFrame));
    LoopWindow.EndTime = FVFXUtility::FramesToSeconds(float(Template->LoopEndFrame));
    LoopWindow.LoopsDone = 0;

    if (!(VFXFlags & VFXIF_Light2) && !LightBlockOffset)
        OrientationMode = Template->OrientationMode;
    const auto* System = Component ? Cast<UVFXParticleSystem>(Component->Template) : nullptr;
    AttachMode = System ? System->AttachMode : 0;
    Matrix = Template->Matrix;
    if (Component)
        OwnerToWorld = Component->LocalToWorld;
    FollowFactor = Template->FollowFactor;

    auto SetIf = [&](uint32 Bit, bool bOn) { VFXFlags = bOn ? (VFXFlags | Bit) : (VFXFlags & ~Bit); };
    SetIf(VFXIF_SpawnDisabled, (Flags & VFXEMIT_SpawnDisabled) != 0);
    SetIf(VFXIF_TemplateDisabled, Template->Enabled == 0);
    // Moves template flag bits 3 to 5 into bits 1 to 3 of the copy and leaves its other bits
    // alone. Flags of 0x28 shift down to 5 and are stored as 0xA.
    TemplateFlagsCopy = (TemplateFlagsCopy & ~0xEu) | (((Flags >> 3) & 0x7u) << 1);
    const UParticleLODLevel* Level0 = SpriteTemplate->GetLODLevel(0);
    const UParticleModule* TypeData = Level0 ? Level0->TypeDataModule : nullptr;
    SetIf(VFXIF_NumericFont, IsOfClass<UVFXParticleModuleTypeDataDamageFont>(TypeData) ||
                                 IsOfClass<UVFXParticleModuleTypeDataPopupFont>(TypeData));
    SetIf(VFXIF_OnePass, (Flags & VFXEMIT_OnePass) != 0);
    SetIf(VFXIF_OwnerFacing, (Flags & VFXEMIT_OwnerFacing) != 0);
    SetIf(VFXIF_MotionScaled, (Flags & VFXEMIT_MotionScaled) != 0);

    // The matrix object belongs to the template, not to this instance, so both the object and the
    // instance's own copy of the play state start from the default.
    if (Matrix)
        Matrix->SetPlayState(FVFXMatrixPlayState());
    MatrixPlayState = FVFXMatrixPlayState();
    MatrixVelocity = FVector();
}

// ---------------------------------------------------------------------------
// The frame

void FVFXParticleEmitterInstanceBase::Tick(float DeltaTime, bool bSuppressSpawning)
{
    if (!GetVFXTemplate())
        return FParticleEmitterInstance::Tick(DeltaTime, bSuppressSpawning);
    // Null levels make TickVFX use the level selected from the component and run the modules
    // without blending.
    TickVFX(nullptr, nullptr, 0.0f, DeltaTime, bSuppressSpawning, false);
}

void FVFXParticleEmitterInstanceBase::TickEditor(UParticleLODLevel* HighLODLevel,
                                                 UParticleLODLevel* LowLODLevel, float Multiplier,
                                                 float DeltaTime, bool bSuppressSpawning)
{
    if (!GetVFXTemplate())
        return FParticleEmitterInstance::TickEditor(HighLODLevel, LowLODLevel, Multiplier, DeltaTime,
                                                    bSuppressSpawning);
    TickVFX(HighLODLevel, LowLODLevel, Multiplier, DeltaTime, bSuppressSpawning, true);
}

// Puts this instance's play state into the template's matrix before the matrix is evaluated;
// StoreMatrixPlayState takes it back afterwards. The time is set on a local copy, so
// MatrixPlayState itself changes only when the state is stored.
void FVFXParticleEmitterInstanceBase::LoadMatrixPlayState(float Time)
{
    if (!Matrix)
        return;
    FVFXMatrixPlayState State = MatrixPlayState;
    State.DefaultTime = Time;
    Matrix->SetPlayState(State);
}

void FVFXParticleEmitterInstanceBase::StoreMatrixPlayState()
{
    if (Matrix)
        MatrixPlayState = Matrix->GetPlayState();
}

// One frame of the emitter, for both the game and the editor tick. A zero DeltaTime changes
// nothing at all. Between the lines that take Delay off EmitterTime and EmitterDuration and the
// last two lines that add it back, both values are free of the delay, so an early return added in
// that stretch would leave the clock shifted for good.
void FVFXParticleEmitterInstanceBase::TickVFX(UParticleLODLevel* HighLODLevel, UParticleLODLevel* LowLODLevel,
                                              float Multiplier, float DeltaTime, bool bSuppressSpawning,
                                              bool bEditorTick)
{
    const UParticleModuleRequired* Required = GetRequiredModule();
    if (DeltaTime == 0.0f || !SpriteTemplate || !Required || !CurrentLODLevel)
        return;
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    CVFXAbstractClass* Hook = GetVFXHook();
    ScaledTime += DeltaTime * (Hook ? Hook->GetTimeScale() : 1.0f) * FVFXVorlManager::GetTimeScale() *
                  FVFXVorlManager::GetExtraTimeScale();
    // Runs before the modules, so they start from the base rotation rate, and before the
    // velocities are reset, so the alignment uses the velocity left by the last frame.
    if (HasRotationBlock())
        ShiftRotationBlocks(GetRotationBlockOffset());
    if (Component)
        OwnerToWorld = Component->LocalToWorld;
    UpdateNormalizedTime();

    // An editor tick with a given high level keeps that level; otherwise the component decides,
    // and CurrentLODLevel is read only after this choice.
    if (!(bEditorTick && HighLODLevel) && Component)
        SelectLODLevel(Component->LODLevel);
    UParticleLODLevel* Level = bEditorTick && HighLODLevel ? HighLODLevel : CurrentLODLevel;

    if (!(VFXFlags & VFXIF_ParentRelative) && Component)
    {
        const FVector Origin = Component->LocalToWorld.GetOrigin();
        // On the frame of attachment the old and new positions are made equal, so the jump to the
        // new parent does not count as movement.
        if (Component->bJustAttached)
            Location = OldLocation = Origin;
        else
        {
            OldLocation = Location;
            Location = Origin;
        }
    }

    const float Delay = Required->bDelayFirstLoopOnly && LoopCount >= 1 ? 0.0f : Required->EmitterDelay;
    // Tested before the clock advances, so a tick that starts exactly at the end of the delay
    // still counts as inside it. With a delay of 0 and a clock at 0, the first tick is therefore a
    // delay tick.
    bool bInDelay = SecondsSinceCreation - Delay <= 0.0f;
    SecondsSinceCreation += DeltaTime;

    const UParticleLODLevel* Level0 = SpriteTemplate->GetLODLevel(0);
    // While the delay lasts, the enabled effect modules among level 0's update modules get a Spawn
    // call at time 0 every tick, apart from the kinds listed here. Data offsets are looked up
    // through level 0, the level the payload offsets are keyed to.
    if (bInDelay && Level0)
        for (UParticleModule* Module : Level0->UpdateModules)
        {
            auto* VFXModule = Cast<UVFXParticleModule>(Module);
            if (!VFXModule || !VFXModule->IsEnabled() || IsOfClass<UVFXParticleModuleLight>(VFXModule) ||
                IsOfClass<UVFXParticleModuleBurstEmitter>(VFXModule) ||
                IsOfClass<UVFXParticleModuleSound>(VFXModule) ||
                IsOfClass<UVFXParticleModuleConstant>(VFXModule) ||
                IsOfClass<UVFXParticleModuleConstantInit>(VFXModule) ||
                IsOfClass<UVFXParticleModuleConstantMul>(VFXModule) ||
                IsOfClass<UVFXParticleModuleVector>(VFXModule) ||
                IsOfClass<UVFXParticleModuleVectorInit>(VFXModule) ||
                IsOfClass<UVFXParticleModuleVectorMul>(VFXModule) ||
                IsOfClass<UVFXParticleModuleTexture>(VFXModule) ||
                IsOfClass<UVFXParticleModuleSpriteRateInit>(VFXModule))
                continue;
            VFXModule->Spawn(this, GetModuleDataOffset(Level0->GetModuleIndex(VFXModule)), 0.0f);
        }

    // Records the state before the loop window is handled; a jump back to the start below changes
    // only the local bInDelay.
    InDelay = bInDelay ? 1 : 0;
    EmitterTime += DeltaTime;
    // With a delay of 2, a clock of 1.75 and a step of 0.25, the time becomes 0 here, so modules
    // and curves see the effect start at 0.
    EmitterTime -= Delay;
    EmitterDuration -= Delay;

    // A loop count of 0 repeats without end. A count of 3 allows jumps while LoopsDone is 0 or 1,
    // so the third run plays on past the window.
    if ((VFXFlags & VFXIF_LoopWindow) && LoopWindow.StartTime < LoopWindow.EndTime &&
        (LoopWindow.LoopsDone < LoopWindow.LoopCount - 1 || LoopWindow.LoopCount == 0) && !bInDelay)
    {
        EmitterTime = FVFXUtility::LoopTimeJump(LoopWindow, EmitterTime);
        // Landing on this value counts as a fresh start: a one-shot emitter may spawn again, and
        // bInDelay lets the spawn below pass the duration test and resets the travelled distance.
        if (EmitterTime == Delay)
        {
            VFXFlags &= ~VFXIF_IntervalSpawned;
            bInDelay = true;
        }
        // More than 1000 live particles end the looping, because every further jump would add to
        // them. The flag stays off until InitVFX or SetParticlesVisible sets it again.
        if (ActiveParticles > 1000)
            VFXFlags &= ~VFXIF_LoopWindow;
    }

    LoadMatrixPlayState(EmitterTime);
    // Ages advance later in the tick, in ResetPerFrameValues, so a particle that passes the end of
    // its life in one tick is updated and bounded once more and removed here in the next.
    KillParticles();

    if (Template && Template->SpawnDistance.Distribution &&
        Template->SpawnDistance.Evaluate(EmitterTime, Component) > 0.0f)
    {
        const FVector Chain = MatrixChainPoint(Matrix);
        const FVector Point = Component ? FVector(Component->LocalToWorld.TransformFVector(Chain)) : Chain;
        // The distance is measured at the matrix chain's point in world space, so motion of the
        // matrix counts as well as motion of the owner. During the delay the sum stays 0 while the
        // last point still follows, and the first distance after the delay covers one step only.
        DistanceTravelled = bInDelay ? 0.0f : DistanceTravelled + (Point - LastOwnerLocation).Size();
        LastOwnerLocation = Point;
    }

    const bool bWindowEndless = (VFXFlags & VFXIF_LoopWindow) && LoopWindow.LoopCount == 0;
    const bool bLoopsLeft = LoopWindow.LoopsDone < LoopWindow.LoopCount - 1;
    if (!bSuppressSpawning && EmitterTime >= 0.0f &&
        (bWindowEndless || bLoopsLeft || EmitterTime < EmitterDuration || bInDelay) &&
        !((VFXFlags & VFXIF_OnePass) && LoopWindow.LoopsDone > 0))
    {
        if (bEditorTick)
        {
            // The spawn blends the modules of the two levels (see PostSpawn).
            EditorBlend = {HighLODLevel, LowLODLevel, Multiplier};
            SpawnFraction = SpawnEditor(HighLODLevel, LowLODLevel, Multiplier, DeltaTime);
            EditorBlend = {};
        }
        else
            SpawnFraction = Spawn(DeltaTime);
    }

    // Follows the spawn so that new particles also get their working values, and precedes the
    // modules because these add to or scale what is written here.
    ResetPerFrameValues(DeltaTime);

    UParticleModuleTypeDataBase* TypeData = Level ? Level->TypeDataModule : nullptr;
    if (bEditorTick && HighLODLevel && LowLODLevel && Level0)
        UpdateModulesBlended(*HighLODLevel, *LowLODLevel, *Level0, Multiplier, DeltaTime);
    else
        UpdateModules(Level, DeltaTime);
    if (TypeData && TypeData->IsEnabled())
        TypeData->Update(this, TypeDataOffset, DeltaTime);

    if (Component)
        Component->MatrixOrigin = FVector();
    IntegrateAndBound(DeltaTime);
    bIsDirty = true;

    if (Matrix)
    {
        UVFXMatrix::SetDefaultTime(Matrix, EmitterTime);
        // The matrix moves on only after the particles were integrated, and the advanced state is
        // saved at once because the template's matrix does not belong to this instance.
        Matrix->IntegrateVelocity(EmitterTime, DeltaTime, MatrixVelocity, bInDelay);
        StoreMatrixPlayState();
    }
    EmitterTime += Delay;
    EmitterDuration += Delay;
}

// Adds the particles due by time and by distance to InOutCount and returns the matching rate,
// count divided by step. The order matters: the quality reduction changes the interval and amount
// first, the camera fade then thins the timed part, and distance spawning is added last, without
// the fade.
float FVFXParticleEmitterInstanceBase::ComputeSpawnRate(float& InOutDeltaTime, int32& InOutCount)
{
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    if (!Template || (VFXFlags & VFXIF_SpawnDisabled) ||
        ((Template->EmitterFlags & VFXEMIT_LimitCount) && Template->MaxParticles < ActiveParticles) ||
        EmitterTime < 0.0f)
        return 0.0f;
    float Interval = Template->SpawnInterval.Evaluate(EmitterTime, Component);
    float PerSpawn = Template->ParticleCount.Evaluate(EmitterTime, Component) * float(CountMultiplier);
    const bool bOneShot = (Template->EmitterFlags & VFXEMIT_OneShot) != 0;
    if ((bOneShot && (VFXFlags & VFXIF_IntervalSpawned)) || !(PerSpawn > 0.0f))
    {
        InOutCount = 0;
        return 0.0f;
    }
    // The lower limit keeps the divisions by the step finite.
    InOutDeltaTime = Max(InOutDeltaTime, 1e-5f);
    const float Dt = InOutDeltaTime;
    // Intervals this short are treated as none, which turns timed spawning off and leaves only
    // spawning by distance.
    if (Interval <= 0.003333f)
        Interval = 0.0f;

    int32 Level = 2;
    const bool bReduce = UsesQualityReduction(*this, Level);
    if (bReduce && (Level == 0 || Level == 1))
    {
        // At level 0 an interval of 0.3 grows to about 1 second and a count of 10 falls to about
        // 3. Counts below 3 and intervals above 30 seconds are left alone, so sparse effects do
        // not vanish.
        const float Factor = Level == 0 ? 0.3f : 0.65f;
        if (Interval <= 30.0f)
            Interval /= Factor;
        if (PerSpawn >= 3.0f)
            PerSpawn *= Factor;
    }

    float Rate = 0.0f;
    if (Interval > 0.0f)
    {
        if (bOneShot)
        {
            const float Frames = Interval * 30.0f;
            // A one-shot interval shorter than a thirtieth of a second raises the count instead: 4
            // particles at an interval of 0.015625 give 0.46875 frames and N = 8. Longer intervals
            // use the count as it is, cut to a whole number.
            const int32 N = int32(Frames < 1.0f ? PerSpawn / Frames : PerSpawn);
            InOutCount += N;
            VFXFlags |= VFXIF_IntervalSpawned;
            Rate = float(N) / Dt;
        }
        else if (Interval <= TimeSinceSpawn || TimeSinceSpawn == 0.0f)
        {
            // Rounds to the nearest number of intervals passed, so a long frame catches up. With
            // an interval of 0.25 and 0.55 seconds waited, K is 2, and 2.5 particles per spawn
            // round up to 3, giving 6.
            const float K = TimeSinceSpawn == 0.0f ? 1.0f : std::floor(TimeSinceSpawn / Interval + 0.5f);
            const int32 N = int32(std::ceil(PerSpawn) * K);
            InOutCount += N;
            TimeSinceSpawn = 0.0f;
            VFXFlags |= VFXIF_IntervalSpawned;
            Rate = float(N) / Dt;
        }
    }

    FVector Camera;
    if (bReduce && Component && Component->VFXLODLevel > 0 && GCameraQuery(Component, Camera))
    {
        const float D = FDist(Component->LocalToWorld.GetOrigin(), Camera);
        if (D > 2000.0f)
        {
            // The fade begins at 2000 units and reaches zero at 4000. At 3000 F is 0.5, so a count
            // of 5 becomes 3 while the rate is halved exactly; where less than 0.3 of a particle
            // per spawn would remain, nothing is spawned.
            const float F = Max(0.0f, 1.0f - (D - 2000.0f) * 0.0005f);
            InOutCount = int32(std::ceil(float(InOutCount) * F));
            if (F * PerSpawn < 0.3f)
            {
                InOutCount = 0;
                return 0.0f;
            }
            Rate *= F;
        }
    }

    // Added after the interval test, so a spawn that has just set the timer to 0 ends above 0. A
    // timer left at 0 would mean spawn now in the next call.
    TimeSinceSpawn += Dt;

    float Step = Template->SpawnDistance.Evaluate(EmitterTime, Component);
    if ((Template->EmitterFlags & VFXEMIT_DistanceScaled) && Component)
        Step *= std::fabs(Component->Scale3D.X);
    if (Step > 0.0f && Step <= DistanceTravelled)
    {
        // A step of 100 and a travelled distance of 250 give K = 2, so 3 particles per spawn add
        // 6. The remaining 50 units are dropped by the reset to 0.
        const float K = std::floor(DistanceTravelled / Step);
        InOutCount += int32(K * PerSpawn);
        DistanceTravelled = 0.0f;
        Rate += K * PerSpawn / Dt;
    }
    // Starts the numbering of the coming batch afresh; InitSpawnedParticle advances it particle by
    // particle.
    RepeatCounter = 0;
    return Rate;
}

void FVFXParticleEmitterInstanceBase::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                float SpawnTime)
{
    // An editor spawn over two levels: the blending modules spawn again with
    // their values blended with the lower level's.
    if (EditorBlend.High && EditorBlend.Low)
    {
        const TArray<UParticleModule*>& High = EditorBlend.High->SpawnModules;
        const TArray<UParticleModule*>& Low = EditorBlend.Low->SpawnModules;
        for (size_t I = 0; I < High.size(); ++I)
            if (IVFXLODBlendModule* Blended = AsLODBlendModule(High[I]))
                Blended->SpawnWithLODBlend(
                    this, GetModuleDataOffset(EditorBlend.High->GetModuleIndex(High[I])), SpawnTime,
                    I < Low.size() ? Low[I] : nullptr, EditorBlend.Multiplier);
    }
    FParticleEmitterInstance::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    // Comes after the modules and the engine's PostSpawn, so the flags, sprite choice and random
    // age set here are the last word on a new particle.
    InitSpawnedParticle(Particle);
}

// Pairs the modules of the levels by position in their update lists. A disabled high module gives
// way to the low one, which then runs plainly; blending happens only when the high module itself
// runs and supports it. The data offset comes from level 0 whichever module runs, because the
// payload is laid out from that level.
void FVFXParticleEmitterInstanceBase::UpdateModulesBlended(UParticleLODLevel& High, UParticleLODLevel& Low,
                                                           const UParticleLODLevel& Level0, float Multiplier,
                                                           float DeltaTime)
{
    for (size_t I = 0; I < High.UpdateModules.size() && I < Level0.UpdateModules.size(); ++I)
    {
        UParticleModule* HighModule = High.UpdateModules[I];
        UParticleModule* LowModule = I < Low.UpdateModules.size() ? Low.UpdateModules[I] : nullptr;
        UParticleModule* Run = HighModule && HighModule->IsEnabled() ? HighModule
                               : LowModule && LowModule->IsEnabled() ? LowModule
                                                                     : nullptr;
        if (!Run)
            continue;
        const int32 Offset = GetModuleDataOffset(Level0.GetModuleIndex(Level0.UpdateModules[I]));
        IVFXLODBlendModule* Blended = Run == HighModule ? AsLODBlendModule(Run) : nullptr;
        if (Blended)
            Blended->UpdateWithLODBlend(this, Offset, DeltaTime, LowModule, Multiplier);
        else
            Run->Update(this, Offset, DeltaTime);
    }
}

// Gives a new particle its random flags and start value and records in its core block the matrix
// times and rotations of the moment it was born. Without an effect template, a utility object or a
// core block it does nothing, and no serial is used up.
void FVFXParticleEmitterInstanceBase::InitSpawnedParticle(FBaseParticle* Particle)
{
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    FVFXUtility* Utility = GetVFXUtility();
    FVFXCoreBlock* Core = GetCore(Particle);
    if (!Template || !Utility || !Core)
        return;
    const uint32 Flags = Template->EmitterFlags;
    Particle->Flags |= VFXPF_SpawnedThisFrame;
    if (Flags & VFXEMIT_RandomAge)
        Particle->RelativeTime = Utility->RandomFloat(1.0f);
    if ((Flags & VFXEMIT_RandomMirrorU) && Utility->RandomBit())
        Particle->Flags |= VFXPF_MirrorU;
    if ((Flags & VFXEMIT_RandomMirrorV) && Utility->RandomBit())
        Particle->Flags |= VFXPF_MirrorV;
    if (Flags & VFXEMIT_SpriteSetTimeAlone)
        Particle->Flags |= VFXPF_StartValueAlone;

    if (Flags & VFXEMIT_SpriteSetStartValue)
    {
        const UVFXSpriteSet* Set = Template->SpriteSet;
        const uint32 Count = Set ? uint32(Set->Layers.size()) : 0u;
        if (Count > 0)
        {
            // Marks which layers were drawn, and a new size keeps the marks already there. Each
            // layer is drawn once before one repeats: with three layers, every run of three spawns
            // shows all three in random order.
            SpriteSetEntryUsed.resize(Count, 0);
            uint32 Entry = Utility->RandomInt(Count);
            // Draws again until an unused layer comes up. This ends because the marks are cleared
            // as soon as the last layer is used, leaving at least one free for the next spawn.
            while (SpriteSetEntryUsed[Entry])
                Entry = Utility->RandomInt(Count);
            SpriteSetEntryUsed[Entry] = 1;
            const UVFXSpriteInfo* Layer = Set->Layers[Entry];
            Core->StartValue = Layer ? float(Layer->LayerValue) : 0.0f;
            if (std::all_of(SpriteSetEntryUsed.begin(), SpriteSetEntryUsed.end(), [](uint8 U) { return U; }))
                std::fill(SpriteSetEntryUsed.begin(), SpriteSetEntryUsed.end(), 0);
        }
        else
            Core->StartValue = Utility->RandomFloat(1.0f);
        Particle->Flags |= VFXPF_StartValueTime;
    }

    const float T = Max(EmitterTime, 0.0f);
    float Shift = 0.0f;
    if (Matrix)
    {
        const float Rel = T - Matrix->DefaultTime;
        const float Period = Template->SpawnInterval.Evaluate(T, Component);
        if (Period > 0.0f && Rel / Period > 1.0f && T > 0.0f)
        {
            // The upper 16 bits of RepeatCounter hold the current repeat and the lower 16 count
            // the particles spawned in it. Once that count passes the rounded-up particle count,
            // the repeat goes up by one and the lower half returns to 0.
            const uint32 P = RepeatCounter >> 16;
            Shift = std::floor(T / Period) * Period + float(P + 1) * Period - Matrix->DefaultTime;
            RepeatCounter = (RepeatCounter & 0xFFFF0000u) | ((RepeatCounter + 1) & 0xFFFFu);
            if (float(RepeatCounter & 0xFFFFu) > std::ceil(Template->ParticleCount.Evaluate(T, Component)))
                RepeatCounter = (P + 1) << 16;
        }
        LoadMatrixPlayState(EmitterTime);
        Core->MatrixTime = Matrix->DefaultTime - Shift;
        Core->EmitterRotation = Matrix->GetRotationAt(Core->MatrixTime, true);
        // Only the stored time is held at zero or above; the rotation has already been read at the
        // time before this limit.
        Core->MatrixTime = Max(Core->MatrixTime, 0.0f);
    }
    const auto* System = Component ? Cast<UVFXParticleSystem>(Component->Template) : nullptr;
    if (System && System->Matrix)
    {
        UVFXMatrix* SystemMatrix = System->Matrix;
        // The time is read before SetPlayState puts the component's own play state into the
        // system's matrix, which could replace it.
        Core->SystemMatrixTime = SystemMatrix->DefaultTime - Shift;
        SystemMatrix->SetPlayState(GetComponentPlayState(*Component));
        Core->SystemRotation = SystemMatrix->GetRotationAt(Core->SystemMatrixTime, true);
    }
    if ((VFXFlags & VFXIF_ParentRelative) && !ParentMatrices.empty() && ParentMatrices[0])
    {
        Core->ParentMatrixTime = ParentMatrices[0]->DefaultTime;
        if (ParentMatrices.size() > 1 && ParentMatrices[1])
        {
            UVFXMatrix* Second = ParentMatrices[1];
            const uint32 Saved = Second->MatrixFlags;
            // The flag is cleared for this one call, so that the rotation is asked for at the
            // particle's parent time, and put back right after because the second matrix is only
            // referenced, not owned.
            Second->MatrixFlags &= ~VFXMATRIX_UseCached;
            Core->ParentRotation = Second->GetRotationAt(Core->ParentMatrixTime, true);
            Second->MatrixFlags = Saved;
        }
    }
    if (auto* Spawned = GetBlock<FVFXSpawnTransformBlock>(Particle, SpawnTransformBlockOffset))
    {
        FVector Camera;
        Spawned->Position = OwnerToWorld.GetOrigin();
        // In attach modes 1 to 4 the camera's position replaces the owner's; if no camera is
        // found, the owner's position set above stays.
        if (AttachMode >= 1 && AttachMode <= 4 && GCameraQuery(Component, Camera))
            Spawned->Position = Camera;
        const FRotator R = OwnerToWorld.Rotator();
        Spawned->Rotation[0] = R.Pitch;
        Spawned->Rotation[1] = R.Yaw;
        Spawned->Rotation[2] = R.Roll;
        Spawned->Scale = FVector(OwnerToWorld.GetAxis(0).Size(), OwnerToWorld.GetAxis(1).Size(),
                                 OwnerToWorld.GetAxis(2).Size());
    }
    // The instance's state is copied to the particle, so one born while the emitter is hidden is
    // hidden too. SetParticlesVisible changes only particles that already exist.
    if (VFXFlags & VFXIF_ParentRelative)
        Particle->Flags |= VFXPF_ParentRelative;
    if (VFXFlags & VFXIF_Hidden)
        Particle->Flags |= VFXPF_Hidden;
    // Serials grow by one per particle and are the sort key for the draw order in
    // IntegrateAndBound.
    Core->SpawnSerial = SpawnSerial++;
}

// Rebuilds each particle's working velocity, rotation rate, size and colour from its base values,
// so that what the modules did last frame does not pile up. It also advances the particle's age.
void FVFXParticleEmitterInstanceBase::ResetPerFrameValues(float DeltaTime)
{
    TArray<int32> OrbitOffsets;
    const UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    if (CurrentLODLevel && Level0)
        for (size_t I = 0; I < CurrentLODLevel->OrbitModules.size() && I < Level0->OrbitModules.size(); ++I)
            if (const int32 Offset = GetModuleDataOffset(Level0->GetModuleIndex(Level0->OrbitModules[I])))
                OrbitOffsets.push_back(Offset);
    const int32 DelayOffset = GetStartDelayBlockOffset();
    for (int32 I = ActiveParticles - 1; I >= 0; --I)
    {
        FBaseParticle& P = *GetParticle(I);
        float C = 1.0f;
        if (auto* Wait = GetBlock<FVFXStartDelayBlock>(&P, DelayOffset); Wait && Wait->Enabled > 0)
        {
            // Mode 1 waits until Started is set from elsewhere, mode 0 until the delay has run
            // out. With a delay of 0.5 and steps of 0.25, a particle waits for two ticks and
            // starts on the third. While it waits, C is 0, so it has no size, colour or speed and
            // does not age.
            if ((!Wait->Started && Wait->Mode == 1) || (Wait->Mode == 0 && Wait->Delay > Wait->Elapsed))
            {
                Wait->Elapsed += DeltaTime;
                if (Wait->Mode == 0)
                    ++Wait->WaitCounter;
                C = 0.0f;
            }
            else
                Wait->Started = 1;
        }
        P.Velocity = P.BaseVelocity * C;
        P.RotationRate = P.BaseRotationRate * C;
        P.Size = P.BaseSize * C;
        P.Color = FLinearColor(P.BaseColor.R * C, P.BaseColor.G * C, P.BaseColor.B * C, P.BaseColor.A * C);
        P.RelativeTime += P.OneOverMaxLifetime * C * DeltaTime;
        if (FVFXMotionBlock* Motion = GetMotion(&P))
            Motion->Velocity = Motion->BaseVelocity;
        if (!AccelerationMulBlockOffset)
            P.OldLocation = P.Location;
        // A particle spawned in this tick keeps its fresh position. Later ticks bring back the
        // saved position and rotation, because the last transform left the particle at its world
        // position; going on from there would apply the transform on top of itself.
        if (P.Flags & VFXPF_SpawnedThisFrame)
            P.Flags &= ~VFXPF_SpawnedThisFrame;
        else if (const FVFXCoreBlock* Core = GetCore(&P))
        {
            P.Location = Core->SavedLocation;
            P.Rotation = Core->SavedRotation;
            if (auto* Rotation =
                    GetBlock<FVFXRotationBlock>(&P, HasRotationBlock() ? GetRotationBlockOffset() : 0))
                Rotation->Rotation = Core->SavedRotation3;
        }
        for (int32 Offset : OrbitOffsets)
        {
            float* F = reinterpret_cast<float*>(reinterpret_cast<uint8*>(&P) + Offset);
            // The order of the copies matters: the vector at 3 is moved to 15 before the one at 0
            // overwrites it.
            std::memcpy(F + 15, F + 3, sizeof(float) * 3);
            std::memcpy(F + 3, F + 0, sizeof(float) * 3);
            std::memcpy(F + 12, F + 9, sizeof(float) * 3);
        }
    }
}

// Multiplies the component's scale by its owner's, each made of a vector and a uniform factor;
// without a component the scale is 1.
FVector FVFXParticleEmitterInstanceBase::GetComponentScale() const
{
    if (!Component)
        return FVector(1.0f, 1.0f, 1.0f);
    FVector S = Component->Scale3D * Component->Scale;
    if (const AActor* Owner = Component->GetOwner())
        S *= Owner->DrawScale3D * Owner->DrawScale;
    return S;
}

// Moves one particle by a frame using the working values the modules have left. The transform
// comes last, since it needs the new position and rotation.
void FVFXParticleEmitterInstanceBase::StepParticle(FBaseParticle& P, float DeltaTime)
{
    const FVFXCoreBlock* Core = GetCore(&P);
    if (auto* Mul = GetBlock<FVFXAccelerationMulBlock>(&P, AccelerationMulBlockOffset))
        P.Velocity += Mul->Accumulated;
    P.OldLocation = P.Location + (Core ? Core->RenderOffset : FVector());
    if (!(P.Flags & VFXPF_Frozen))
    {
        // A landed particle stops moving but may still turn; a frozen one does neither.
        if (!(P.Flags & (VFXPF_NoMove | VFXPF_Landed)))
            P.Location += P.Velocity * DeltaTime;
        if (!(P.Flags & VFXPF_NoRotate))
            P.Rotation += P.RotationRate * DeltaTime;
    }
    // fmod keeps the sign, so the angle stays between minus and plus one full turn and loses no
    // precision as a long-lived particle keeps spinning.
    P.Rotation = std::fmod(P.Rotation, 2.0f * PI);
    if (FVFXMotionBlock* Motion = GetMotion(&P))
        Motion->Offset += Motion->Velocity * DeltaTime *
                          ((VFXFlags & VFXIF_MotionScaled) ? Component->Scale3D : FVector(1.0f, 1.0f, 1.0f));
    if (HasRotationBlock() && !(P.Flags & VFXPF_NoRotate))
        if (auto* Rotation = GetBlock<FVFXRotationBlock>(&P, GetRotationBlockOffset()))
            Rotation->Rotation += Rotation->Rate * DeltaTime;
    UpdateParticleTransform(&P, DeltaTime);
}

// Steps every particle and, in the same pass, gathers the bounding box and the draw order. Without
// a component nothing moves and the old box stays.
void FVFXParticleEmitterInstanceBase::IntegrateAndBound(float DeltaTime)
{
    if (!Component)
        return;
    const FVector Scale = GetComponentScale();
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    const bool bDrawOrder = !(Template && (Template->EmitterFlags & VFXEMIT_NoDrawOrder));
    const FVector ScreenScale = FVFXUtility::ScreenEffectScale(AttachMode, ProjectionMode != 0, nullptr,
                                                               (VFXFlags & VFXIF_NumericFont) != 0, false);
    // A negative value stands for no orbit modules; zero or above allows the offset of the last
    // one to be looked up below.
    float OrbitReach = -1.0f;
    if (CurrentLODLevel && !CurrentLODLevel->OrbitModules.empty())
        OrbitReach = 0.0f;
    const int32 OrbitOffset =
        OrbitReach >= 0.0f
            ? GetModuleDataOffset(CurrentLODLevel->GetModuleIndex(CurrentLODLevel->OrbitModules.back()))
            : 0;
    const bool bGrowBox = !(Component->ComponentFlags & 0x80000000u);

    DrawOrder.clear();
    DrawOrder.reserve(size_t(ActiveParticles));
    // The limits start inside out, so the first particle sets both; bAny keeps these starting
    // values from becoming a box when nothing was added.
    FVector Lo(BIG_NUMBER, BIG_NUMBER, BIG_NUMBER), Hi(-BIG_NUMBER, -BIG_NUMBER, -BIG_NUMBER);
    bool bAny = false;
    float Radius = 0.0f;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle& P = *GetParticle(I);
        FVFXCoreBlock* Core = GetCore(&P);
        StepParticle(P, DeltaTime);
        if ((P.Flags & VFXPF_SpawnedThisFrame) && Core)
            P.OldLocation += Core->RenderOffset;
        if (float* Bound = GetBlock<float>(&P, BoundBlockOffset); Bound && !(P.Flags & VFXPF_Landed))
            Bound[25] = Max(Bound[25], P.Location.Z);

        const FVector Extent = P.Size * Scale * ScreenScale;
        if (bGrowBox)
        {
            FVector Reach;
            if (OrbitOffset > 0)
            {
                const float* F =
                    reinterpret_cast<const float*>(reinterpret_cast<const uint8*>(&P) + OrbitOffset);
                // The orbit can swing a particle to any side, so the length of its offset widens
                // the box equally along all three axes.
                const float L = FVector(F[3], F[4], F[5]).Size();
                Reach = FVector(L, L, L);
            }
            Lo = FVector(Min(Lo.X, P.Location.X - Reach.X), Min(Lo.Y, P.Location.Y - Reach.Y),
                         Min(Lo.Z, P.Location.Z - Reach.Z));
            Hi = FVector(Max(Hi.X, P.Location.X + Reach.X), Max(Hi.Y, P.Location.Y + Reach.Y),
                         Max(Hi.Z, P.Location.Z + Reach.Z));
            bAny = true;
        }
        Radius = Max(Radius, Max(std::fabs(Extent.X), Max(std::fabs(Extent.Y), std::fabs(Extent.Z))));
        FBox ParticleBox(P.Location - Extent, P.Location + Extent);
        OnParticleBounds(&P, ParticleBox, Extent);
        if (bDrawOrder)
            DrawOrder.emplace_back(int32(ParticleIndices[size_t(I)]), Core ? Core->SpawnSerial : 0);
    }
    FBox Box;
    if (bAny)
    {
        // Half the diagonal of a square with side Radius: a largest size of 10 widens the box by
        // about 7.07 on every side, enough for a sprite of that size turned to any angle in its
        // plane.
        const float R = 0.707107f * Radius;
        Box = FBox(Lo - FVector(R, R, R), Hi + FVector(R, R, R));
    }
    // The transform left every particle at its world position, local-space
    // emitters' too: the box is in world space already.
    ParticleBoundingBox = Box;

    if (bDrawOrder && DrawOrder.size() > 1)
    {
        // Newest particles come first, as the serials rise with each spawn. Only the index list is
        // rearranged, not the records, and as each index occurs once no particle is lost.
        CombSortDescending(DrawOrder);
        for (size_t I = 0; I < DrawOrder.size(); ++I)
            ParticleIndices[I] = uint16(DrawOrder[I].first);
    }
}

// ---------------------------------------------------------------------------
// Ends

void FVFXParticleEmitterInstanceBase::ReleaseParticle(FBaseParticle* Particle)
{
    const UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    if (!Level0)
        return;
    // Modules get the particle first, while its light and trail still exist. Callers must run this
    // before the slot is given up, because the blocks are read from the record.
    for (size_t I = 0; I < Level0->Modules.size(); ++I)
        if (auto* Module = Cast<UVFXParticleModule>(Level0->Modules[I]))
            Module->KillParticle(Particle, GetModuleDataOffset(int32(I)));
    if (LightBlockOffset > 0)
        DestroyParticleLight(*Particle, LightBlockOffset);
    if (const int32 Trail = GetTrailBlockOffset(); Trail > 0)
    {
        // The payload sits at a 4-byte offset of the record: copied out and back.
        uint8* Bytes = reinterpret_cast<uint8*>(Particle) + Trail;
        FVFXTrailPayload Payload;
        std::memcpy(static_cast<void*>(&Payload), Bytes, sizeof(Payload));
        ReleaseTrailBlocks(Payload);
        std::memcpy(Bytes, static_cast<const void*>(&Payload), sizeof(Payload));
    }
    else if (const int32 Morph = GetMorphBlockOffset(); Morph > 0)
        std::memset(reinterpret_cast<uint8*>(Particle) + Morph, 0, sizeof(int32) * 3);
}

void FVFXParticleEmitterInstanceBase::KillParticles()
{
    if (!GetVFXTemplate())
        return FParticleEmitterInstance::KillParticles();
    // Goes from the last slot to the first, so removing a particle does not disturb the lower
    // slots still to be visited. An age of exactly 1 survives.
    for (int32 I = ActiveParticles - 1; I >= 0; --I)
        if (GetParticle(I)->RelativeTime > 1.0f)
        {
            ReleaseParticle(GetParticle(I));
            KillParticleAt(I);
        }
}

void FVFXParticleEmitterInstanceBase::KillParticlesForced()
{
    if (GetVFXTemplate() && ParticleData)
        for (int32 I = ActiveParticles - 1; I >= 0; --I)
            ReleaseParticle(GetParticle(I));
    FParticleEmitterInstance::KillParticlesForced();
}

void FVFXParticleEmitterInstanceBase::KillAllParticles()
{
    for (int32 I = ActiveParticles - 1; I >= 0; --I)
    {
        ReleaseParticle(GetParticle(I));
        KillParticleAt(I);
    }
}

void FVFXParticleEmitterInstanceBase::ResetModules()
{
    const UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    if (!Level0)
        return;
    for (UParticleModule* Module : Level0->UpdateModules)
        if (auto* VFXModule = Cast<UVFXParticleModule>(Module))
            VFXModule->ResetModule(this, GetModuleDataOffset(Level0->GetModuleIndex(VFXModule)), 0.0f);
}

void FVFXParticleEmitterInstanceBase::UpdateNormalizedTime()
{
    // The divisor is the upper end of the first lifetime module's range, or 1 without such a
    // module. A range of 1 to 4 seconds at an emitter time of 2 gives 0.5; an upper end of 0
    // leaves the time undivided.
    MaxLifetime = 1.0f;
    const UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    if (Level0)
        for (UParticleModule* Module : Level0->Modules)
            if (auto* Lifetime = Cast<UParticleModuleLifetime>(Module))
            {
                float Lo = 0.0f, Hi = 0.0f;
                Lifetime->Lifetime.GetOutRange(Lo, Hi);
                MaxLifetime = Hi;
                break;
            }
    NormalizedEmitterTime = MaxLifetime != 0.0f ? EmitterTime / MaxLifetime : EmitterTime;
}

// Restores the working rotation rate from its base value, as ResetPerFrameValues does for the
// other values, and refreshes the facing angles of velocity-aligned sprites.
void FVFXParticleEmitterInstanceBase::ShiftRotationBlocks(int32 Offset)
{
    if (Offset <= 0)
        return;
    const bool bVelocityAligned =
        SpriteTemplate && Cast<UParticleSpriteEmitter>(SpriteTemplate) &&
        static_cast<UParticleSpriteEmitter*>(SpriteTemplate)->ScreenAlignment == PSA_Velocity;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle* P = GetParticle(I);
        auto* Block = GetBlock<FVFXRotationBlock>(P, Offset);
        Block->Rate = Block->BaseRate;
        if (bVelocityAligned)
        {
            Block->VelocityAligned = VelocityFacingDegrees(P->Velocity);
        }
    }
}

// Asking has side effects: once the duration is reached, every call counts a loop and kills the
// remaining particles. The raised LoopCount is what switches off a delay meant for the first loop
// only. An endless loop window does not complete.
bool FVFXParticleEmitterInstanceBase::HasCompletedVFX()
{
    if (!SpriteTemplate)
        return true;
    if (((VFXFlags & VFXIF_LoopWindow) && LoopWindow.LoopCount == 0) || EmitterDuration > EmitterTime)
        return false;
    ++LoopCount;
    if (ActiveParticles > 0)
        KillAllParticles();
    // An emitter marked as never completing still has its loop counted and its particles killed;
    // only the answer differs.
    return !(VFXFlags & VFXIF_NeverComplete);
}

bool FVFXParticleEmitterInstanceBase::HasCompleted() const
{
    if (!GetVFXTemplate())
        return FParticleEmitterInstance::HasCompleted();
    // The check counts the loop and ends its particles, as effects expect.
    return const_cast<FVFXParticleEmitterInstanceBase*>(this)->HasCompletedVFX();
}

bool FVFXParticleEmitterInstanceBase::IsLoopWindowRunning() const
{
    // Applies the same window test as TickVFX, without its delay condition, so it is already true
    // while the emitter waits.
    return (VFXFlags & VFXIF_LoopWindow) && LoopWindow.EndTime > LoopWindow.StartTime &&
           (LoopWindow.LoopsDone < LoopWindow.LoopCount - 1 || LoopWindow.LoopCount == 0);
}

bool FVFXParticleEmitterInstanceBase::HasParticleFlags() const
{
    for (int32 I = 0; I < ActiveParticles; ++I)
        if (GetParticle(I)->Flags != 0)
            return true;
    return false;
}

void FVFXParticleEmitterInstanceBase::SetParticlesVisible(bool bVisible)
{
    if (bVisible)
    {
        // Showing again resumes a loop window only where the template has one.
        const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
        if (Template && (Template->EmitterFlags & VFXEMIT_LoopWindow))
            VFXFlags |= VFXIF_LoopWindow;
        VFXFlags &= ~VFXIF_Hidden;
    }
    else
    {
        VFXFlags |= VFXIF_Hidden;
        // Stops the loop window while hidden, so that time runs on towards the duration instead of
        // jumping back.
        VFXFlags &= ~VFXIF_LoopWindow;
    }
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle* P = GetParticle(I);
        P->Flags = bVisible ? (P->Flags & ~VFXPF_Hidden) : (P->Flags | VFXPF_Hidden);
    }
}

// Returns roll, pitch and yaw in that order as degrees. Rotators count 65536 units to a full turn,
// so a yaw of 16384 becomes 90.
FVector VelocityFacingDegrees(const FVector& Velocity)
{
    const FRotator R = FVFXUtility::MakeFacingBasis(FVector(0, 0, 1), Velocity.SafeNormal(1e-8f)).Rotator();
    return FVector(float(R.Roll), float(R.Pitch), float(R.Yaw)) * (360.0f / 65536.0f);
}
