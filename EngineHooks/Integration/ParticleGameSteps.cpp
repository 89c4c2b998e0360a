/*
 * Supplies the particle system with the game's effect behaviour: time steps, axis locks, mesh
 * facing and the material proxy of a sub-UV batch. Many hooks merely forward to the object from
 * GetVFXHookOrDefaults, which is asked for again at each call, and convert between int and bool on
 * the way. The longer steps are plain functions that the installer puts into the same hook table.
 * When a batch is prepared, its reference particle is found, that particle's data blocks are
 * copied into a new proxy, and the draw interface takes the proxy over.
 */
#include "EngineHooks/Integration/ParticleGameSteps.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXMeshEmitter.h"
#include "Development/Src/VFX/Particle/VFXModuleStatus.h"
#include "Development/Src/VFX/Particle/VFXModuleTexture.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "EngineHooks/Render/VFXParameterProxy.h"
#include "Platform/Core/Handles.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <iterator>
#include <memory>

bool Particle_SkipInactivityTest(const UParticleSystemComponent* Component)
{
    // Any one of the three is enough, so in game the test is skipped for every component.
    return FVFXVorlManager::IsInGame() || Component->bWarmingUp || Component->bForceVFX2D;
}

float Particle_GetFixedTimeStep(const UParticleSystemComponent* Component, float DeltaTime)
{
    const float Scale = FVFXVorlManager::GetTimeScale() * FVFXVorlManager::GetExtraTimeScale();
    // A scale of 0 means stopped effect time; it returns a step of 0 here because the division
    // below has no result for it.
    if (!(Scale != 0.0f))
        return 0.0f;
    // Dividing takes the time scale out of the delta: 0.02 at scale 0.5 gives 0.04. In the scaled
    // fixed mode the effect's own rate then applies, so a rate of 2 makes it 0.08.
    float Step = DeltaTime / Scale;
    if (Component->Template && Component->Template->SystemUpdateMode == EPSUM_FixedTimeScaled)
        Step *= Component->EffectRate;
    return Step;
}

float Particle_GetEditorPreviewDelta(UParticleSystemComponent* Component, float DeltaTime)
{
    const UParticleSystem* Template = Component->Template;
    // Real-time effects pass their delta through unless the override is 1 or more, which puts them
    // on the fixed step too.
    if (!Template || (Template->SystemUpdateMode == EPSUM_RealTime && Component->UpdateModeOverride < 1))
        return DeltaTime;
    float Scale = FVFXVorlManager::GetExtraTimeScale() * FVFXVorlManager::GetTimeScale();
    // Override 2 brings in the effect rate whatever mode the template has.
    if (Template->SystemUpdateMode == EPSUM_FixedTimeScaled || Component->UpdateModeOverride == 2)
        Scale *= Component->EffectRate;
    const float FixedStep = Template->UpdateTime_Delta;
    // LoopEndTimer, the field that script's setLoopEndTimer writes, gathers time between fixed
    // steps here. With a step of 0.03, a delta of 0.02 and a scale of 1, the first call reaches
    // 0.02 and returns 0; the second reaches 0.04 and returns 0.03. A scale below 1 adds a whole
    // step per call in place of the delta.
    Component->LoopEndTimer += Scale < 1.0f ? FixedStep : DeltaTime;
    if (Component->LoopEndTimer < FixedStep)
        return 0.0f;
    // Starts again from 0, so the excess, 0.01 in that example, is not carried over.
    Component->LoopEndTimer = 0.0f;
    return FixedStep;
}

// True means that OutRight and OutUp were written. On false they are untouched, and the lock mode
// has changed only if the axis was a positive main axis.
bool Particle_AdjustSubUVAxisLock(const FVector& Axis, const FMatrix& ViewMatrix, uint8& InOutLockMode,
                                  FVector& OutRight, FVector& OutUp)
{
    const bool bX = Axis.X != 0.0f, bY = Axis.Y != 0.0f, bZ = Axis.Z != 0.0f;
    if (!bX && !bY && !bZ)
        return false;
    // Only the direction counts, not the length: (0, 0, 2) gives mode 10. A negative axis such as
    // (0, 0, -1) or a slanted one such as (1, 1, 0) has no mode here and goes to the last branch.
    if (bX && !bY && !bZ && Axis.X > 0.0f)
        InOutLockMode = 8;
    else if (!bX && bY && !bZ && Axis.Y > 0.0f)
        InOutLockMode = 9;
    else if (!bX && !bY && bZ && Axis.Z > 0.0f)
        InOutLockMode = 10;
    else
    {
        const FVector ViewRow(ViewMatrix.M[1][0], ViewMatrix.M[1][1], ViewMatrix.M[1][2]);
        OutUp = Axis;
        // The cross product is at right angles to the axis, which lets the sprite turn about it.
        // OutRight is normalised, while OutUp keeps the length of Axis.
        OutRight = (ViewRow ^ Axis).SafeNormal(1e-8f);
        return true;
    }
    return false;
}

FMatrix Particle_MakeMeshFacingRotation(const FVector& Location, const FVector& ViewOrigin,
                                        const FMatrix& ViewMatrix, int32 FacingMode, int32 AxisMode,
                                        const FVector& Axis)
{
    // SafeNormal gives a zero vector when the view origin coincides with the location. A proper
    // direction has a squared length near 1, so the 0.5 test tells the two apart and X stands in.
    FVector Way = (ViewOrigin - Location).SafeNormal();
    if ((Way | Way) < 0.5f)
        Way = FVector(1, 0, 0);
    // In the engine's row-vector convention, column J of the view matrix holds the world direction
    // of view axis J.
    const auto Column = [&ViewMatrix](int32 J)
    { return FVector(ViewMatrix.M[0][J], ViewMatrix.M[1][J], ViewMatrix.M[2][J]); };
    // AxisMode 2 wins over FacingMode. The installed mesh hook passes FacingMode 0, so through it
    // the choice is between Axis and Column(1).
    const FVector Second = AxisMode == 2 ? Axis : FacingMode == 2 ? -Column(2) : Column(1);
    FMatrix Basis = FVFXUtility::MakeFacingBasis(Second, Way);
    // A side vector with almost no length means that Second and Way gave no usable basis, as when
    // they are parallel. Axes 1 and 2 are then rebuilt from X.
    if (const FVector Side = Basis.GetAxis(1); (Side | Side) < 0.5f)
    {
        Basis.SetAxis(1, FVector(1, 0, 0));
        Basis.SetAxis(2, FVector(1, 0, 0) ^ Way);
    }
    return Basis;
}

// A batch gets a single proxy, so values of one particle fit it only when that particle is alone;
// otherwise the result is null. The pointer leads into Data's own source and must not outlive it.
const FBaseParticle* Particle_GetReferenceParticle(const FDynamicSpriteEmitterDataBase& Data)
{
    if (const auto* Effect = dynamic_cast<const FDynamicVFXSubUVEmitterData*>(&Data))
    {
        // The cursor is tested at both ends before it is used as an index, since a negative value
        // cast to size_t would become huge.
        if (Effect->Source.ActiveParticleCount != 1 || Effect->DrawCursor < 0 ||
            size_t(Effect->DrawCursor) >= Effect->DrawList.size())
            return nullptr;
        return &Effect->Source.GetParticle(Effect->DrawList[size_t(Effect->DrawCursor)].first);
    }
    if (const auto* Engine = dynamic_cast<const FDynamicVFXEngineSubUVEmitterData*>(&Data))
        return Engine->DrawOrder.size() == 1 ? &Engine->Source.GetParticle(Engine->DrawOrder[0]) : nullptr;
    return nullptr;
}

void Particle_TakeOverBlocks(const FDynamicVFXEmitterDataBase& Data, const FBaseParticle& Particle,
                             VFXParameterProxy& Proxy)
{
    // Each block is optional: a null from GetBlock skips it and leaves that part of the proxy as
    // Reset made it.
    if (const auto* Head = Data.GetBlock<uint8>(Particle, Data.TextureMatrixIDBlockOffset))
    {
        // The entries begin behind a head of VFXTextureMatrixIDHead bytes, which is why the block
        // is fetched as plain bytes.
        const auto* Entries = reinterpret_cast<const FVFXTextureMatrixEntry*>(Head + VFXTextureMatrixIDHead);
        for (int32 I = 0; I < VFXTextureMatrixEntries; ++I)
            if (const FVFXTextureMatrixEntry& E = Entries[I]; E.Used)
                Proxy.AddSubUVEntry(E.MatrixID, E.OffsetU, E.OffsetV, E.ScaleU, E.ScaleV);
    }
    if (const auto* Status = Data.GetBlock<FVFXStatusColourBlock>(Particle, Data.StatusColorBlockOffset))
    {
        FVFXStatusBlock Block;
        // The copy length comes from the source arrays, so the colours in FVFXStatusBlock must be
        // at least as long as those in the particle's block.
        std::copy(std::begin(Status->ColourA), std::end(Status->ColourA), Block.StatusColour);
        std::copy(std::begin(Status->ColourB), std::end(Status->ColourB), Block.FresnelColour);
        Block.FresnelExponent = Status->Params[0];
        Block.ClampMin = Status->Params[1];
        Block.Percent = Status->Params[2];
        Proxy.SetStatus(Block);
    }
    // Entries in use fill the tables from their first slot, in block order.
    if (const auto* Entries = Data.GetBlock<FVFXConstantEntry>(Particle, Data.ConstantBlockOffset))
        for (int32 I = 0, N = 0; I < VFXParameterEntries; ++I)
            if (Entries[I].Used)
                Proxy.NamedScalars[N++] = {Entries[I].Value, Entries[I].Key};
    // N moves on only for entries in use: entries 0 and 3 land in slots 0 and 1. It never passes
    // I, so a table of VFXParameterEntries slots is enough.
    if (const auto* Entries = Data.GetBlock<FVFXVectorEntry>(Particle, Data.VectorBlockOffset))
        for (int32 I = 0, N = 0; I < VFXParameterEntries; ++I)
            if (const FVFXVectorEntry& E = Entries[I]; E.Used)
                Proxy.NamedVectors[N++] = {{E.Value[0], E.Value[1], E.Value[2], E.Value[3]}, E.Key};
    if (const auto* Entries = Data.GetBlock<FVFXTextureEntry>(Particle, Data.TextureBlockOffset))
        for (int32 I = 0, N = 0; I < VFXParameterEntries; ++I)
            if (const FVFXTextureEntry& E = Entries[I]; E.Used)
            {
                // An entry whose handle resolves to nothing still takes its slot, with its key and
                // a null resource.
                const auto* Texture = static_cast<const UTexture*>(appResolveHandle(E.Texture));
                Proxy.NamedTextures[N++] = {Texture ? Texture->Resource : nullptr, E.Key};
            }
}

bool Particle_PrepareSubUVBatch(FDynamicSpriteEmitterDataBase& Data, FPrimitiveDrawInterface& PDI,
                                const FMaterialRenderProxy*& InOutProxy)
{
    const auto* Effect = dynamic_cast<const FDynamicVFXEmitterDataBase*>(&Data);
    // Data outside the effect base is accepted with its material proxy unchanged.
    if (!Effect)
        return true;
    const FBaseParticle* Reference = Particle_GetReferenceParticle(Data);
    // False reports a batch whose only particle would show nothing, being fully transparent or
    // without size. The test needs the visible flag, and is not made when there are several
    // particles, as there is no reference then.
    if (Reference && (Effect->Flags & VFXRF_Visible) &&
        (Reference->Color.A <= 0.0f || Reference->Size == FVector(0, 0, 0)))
        return false;
    auto Proxy = std::make_unique<VFXParameterProxy>();
    // Reset comes first with the incoming material; the depth bias and the particle's blocks are
    // put in after it.
    Proxy->Reset(InOutProxy);
    Proxy->DepthBiasScale = Effect->DepthBias;
    if (Reference)
        Particle_TakeOverBlocks(*Effect, *Reference, *Proxy);
    // Ownership moves to the draw interface, and the caller's pointer now names the kept proxy.
    // The local Proxy is empty from here on.
    InOutProxy = PDI.KeepMaterialProxy(std::move(Proxy));
    return true;
}

void Particle_InstallHooks(FParticleSystemHooks& Hooks)
{
    // Component tick and activation.
    Hooks.TickComponentTimers = [](UParticleSystemComponent* C, float Delta)
    { return GetVFXHookOrDefaults().TickComponentTimers(C, Delta) != 0; };
    Hooks.OnComponentCompleted = [](UParticleSystemComponent* C)
    { GetVFXHookOrDefaults().OnComponentDeactivated(C); };
    Hooks.InitComponentVFXParams = [](UParticleSystemComponent* C)
    { GetVFXHookOrDefaults().InitComponentVFXParams(C); };
    Hooks.GetTimeScale = [] { return GetVFXHookOrDefaults().GetTimeScale(); };
    Hooks.UsesViewTickCulling = [](UParticleSystemComponent* C)
    { return GetVFXHookOrDefaults().QueryComponentSystemFlag1(C) != 0; };
    Hooks.AdjustWarmupTime = [](UParticleSystem* T, float Warmup)
    { return GetVFXHookOrDefaults().AdjustWarmupTime(T, Warmup); };
    Hooks.SetWarmupActive = [](bool bActive) { GetVFXHookOrDefaults().SetWarmupActive(bActive ? 1 : 0); };
    Hooks.AdjustComponentLODLevel = [](UParticleSystemComponent* C, int32* Level)
    { GetVFXHookOrDefaults().AdjustLODLevel(C, Level); };
    Hooks.ResetComponentVFXParams = [](UParticleSystemComponent* C)
    { GetVFXHookOrDefaults().ResetComponentVFXParams(C); };
    // ---- Matinee timeline-effect fade (the component's fade request) ----
    Hooks.FadeEmitters = [](UParticleSystemComponent* C) { GetVFXHookOrDefaults().FadeEmitters(C); };
    // ---- end Matinee timeline-effect fade ----
    Hooks.SkipInactivityTest = [](UParticleSystemComponent* C) { return Particle_SkipInactivityTest(C); };
    Hooks.GetFixedTimeStep = [](UParticleSystemComponent* C, float Delta)
    { return Particle_GetFixedTimeStep(C, Delta); };
    Hooks.GetEditorPreviewDelta = [](UParticleSystemComponent* C, float Delta)
    { return Particle_GetEditorPreviewDelta(C, Delta); };

    // Assets.
    Hooks.GetSpriteEmitterClass = [] { return GetVFXHookOrDefaults().GetSpriteEmitterClass(); };
    Hooks.CheckEmitterMaterialMode = [](UParticleSystem* S, UParticleEmitter* E)
    { return GetVFXHookOrDefaults().CheckEmitterMaterialMode(S, E) != 0; };
    Hooks.CreateRequiredModule = [](UObject* Outer)
    { return GetVFXHookOrDefaults().CreateRequiredModule(Outer, NAME_None); };

    // Instances: the engine's kinds on the effect base.
    Hooks.CreateSpriteInstance = [](UParticleEmitter* Emitter,
                                    UParticleSystemComponent*) -> FParticleEmitterInstance*
    {
        const UParticleLODLevel* Level0 = Emitter ? Emitter->GetLODLevel(0) : nullptr;
        // LOD level 0 alone decides the kind. A missing emitter, level or required module falls
        // back to the plain sprite instance. The new object is kept nowhere here, so it belongs to
        // the receiver.
        if (Level0 && Level0->RequiredModule && Level0->RequiredModule->InterpolationMethod != PSUVIM_None)
            return new FVFXEngineSubUVEmitterInstance();
        return new FVFXEngineSpriteEmitterInstance();
    };
    Hooks.CreateMeshInstance = [](UParticleEmitter*, UParticleSystemComponent*) -> FParticleEmitterInstance*
    { return new FVFXEngineMeshEmitterInstance(); };

    // Spawning.
    Hooks.GetExtraSpawnRate = [](FParticleEmitterInstance* I, float* Delta, int32* Burst)
    { return GetVFXHookOrDefaults().GetExtraSpawnCount(I, Delta, Burst); };
    Hooks.ClampSpawnCount = [](FParticleEmitterInstance* I, int32* Count, int32 Active)
    { GetVFXHookOrDefaults().ClampSpawnCount(I, Count, Active); };
    Hooks.SetEmitterInstanceMark = [](FParticleEmitterInstance* I, bool bFirst)
    { GetVFXHookOrDefaults().SetEmitterInstanceMark(I, bFirst ? 1 : 0); };

    // Render data and the proxy.
    Hooks.CreateSpriteEmitterDynamicData =
        [](FParticleEmitterInstance* I, int32 Active, int32 Stride, bool bSort, const FMaterialRenderProxy* M)
    { return GetVFXHookOrDefaults().CreateSpriteEmitterDynamicData(I, Active, Stride, bSort, M); };
    Hooks.CreateSubUVEmitterDynamicData =
        [](FParticleEmitterInstance* I, int32 Active, int32 Stride, bool bSort, const FMaterialRenderProxy* M)
    { return GetVFXHookOrDefaults().CreateSubUVEmitterDynamicData(I, Active, Stride, bSort, M); };
    Hooks.CreateMeshEmitterDynamicData =
        [](FParticleEmitterInstance* I, int32 Active, int32 Stride, bool bSort, const FMaterialRenderProxy* M,
           uint8 Alignment, float Time, UStaticMesh* Mesh, UStaticMeshComponent* MeshComponent, int32 MaxDraw)
    {
        return GetVFXHookOrDefaults().CreateMeshEmitterDynamicData(I, Active, Stride, bSort, M, Alignment,
                                                                   Time, Mesh, MeshComponent, MaxDraw);
    };
    Hooks.CreateParticleSceneProxy = [](UParticleSystemComponent* C)
    { return GetVFXHookOrDefaults().CreateParticleSceneProxy(C); };

    // Render steps (rendering thread).
    Hooks.GetScreenMode = [] { return GetVFXHookOrDefaults().GetScreenMode(); };
    Hooks.AdjustSubUVAxisLock = &Particle_AdjustSubUVAxisLock;
    Hooks.UsesExtendedTrailVertex = [] { return GetVFXHookOrDefaults().IsVFXTrailVertexFormat() != 0; };
    Hooks.PrepareSubUVBatch = &Particle_PrepareSubUVBatch;
    // The effect mesh data gives its facing mode (2: along its axis); other
    // mesh data faces with mode 0.
    Hooks.GetMeshFacingRotation = [](const FDynamicSpriteEmitterDataBase& Data, const FVector& Location,
                                     const FSceneView& View, FMatrix& OutRotation)
    {
        // The cast gives null for mesh data of other kinds, which then use AxisMode 0 and ignore
        // the axis. With MeshFacingMode 2, VFXAxis becomes the second direction of the basis. The
        // hook answers true in both cases, so OutRotation is always written.
        const auto* Effect = dynamic_cast<const FDynamicVFXMeshEmitterData*>(&Data);
        OutRotation =
            Particle_MakeMeshFacingRotation(Location, FVector(View.ViewOrigin), View.ViewMatrix, 0,
                                            Effect ? Effect->MeshFacingMode : 0, Data.Source.VFXAxis);
        return true;
    };
}

void Particle_InstallWorldHooks(FWorldHooks& Hooks)
{
    // Sets a single slot that InstallGameWorldHooks does not touch, so the two installers can run
    // on one table in either order.
    Hooks.SendMeshStatus = [](USkeletalMeshComponent* Mesh)
    {
        if (Mesh)
            Mesh->SendVFXStatus();
    };
}
