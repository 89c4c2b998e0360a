/*
 * Checks particle modules by running their Spawn and Update on a running emitter instance and
 * reading what they leave in the particle, its motion and payload blocks, or the instance. The
 * usual path is to build an effect, add modules and set their curves, call Start, and then spawn
 * and update by hand, one module at a time, so that a result can be traced to a single call.
 * Modules go in before Start because the instance's block and payload offsets are read straight
 * afterwards. Expected values are worked out by hand from the constants set in the same test.
 */
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "VFXTestKit.h"

#include <cstring>

namespace
{
class VFXModuleTest : public FVFXModuleTest
{
};
} // namespace

TEST(VFXModuleMath, SafeNormalUsesTheRefinedRoot)
{
    struct FCase
    {
        FVector In;
        FVector Expected;
    };
    // A length of 1e-5 must give the zero vector, not a unit vector along X. (3, 0, 4) has length
    // 5 and so becomes (0.6, 0, 0.8).
    const FCase Cases[] = {{FVector(1, 0, 0), FVector(1, 0, 0)},
                           {FVector(1e-5f, 0, 0), FVector()},
                           {FVector(3, 0, 4), FVector(0.6f, 0, 0.8f)},
                           {FVector(0, -10, 0), FVector(0, -1, 0)}};
    for (const FCase& C : Cases)
        EXPECT_TRUE(VFXSafeNormal(C.In).Equals(C.Expected, 1e-4f)) << C.In.X << " " << C.In.Z;
}

TEST_F(VFXModuleTest, StartVelocityTurnsWithTheComponentAndAddsRadialSpeed)
{
    FEffect E = MakeEffect();
    auto* Velocity = AddModule<UVFXParticleModuleVelocity>(E);
    SetVector(Velocity->StartVelocity, Velocity, FVector(10, 0, 0));
    SetFloat(Velocity->StartVelocityRadial, Velocity, 5.0f);
    Start(E);
    // A quarter turn of yaw and a far translation: only the turn reaches the velocity.
    Instance->Component->LocalToWorld = FRotationTranslationMatrix(FRotator(0, 16384, 0), FVector(500, 0, 0));
    // Radial speed points from this location to the particle. The first particle sits exactly
    // here, has no such direction, and so gets just the turned start velocity, (10, 0, 0) becoming
    // (0, 10, 0).
    Instance->Location = FVector(500, 0, 0);
    FBaseParticle* AtEmitter = SpawnWith(Velocity);
    AtEmitter->Location = FVector(500, 0, 0);
    EXPECT_TRUE(Instance->GetMotion(AtEmitter)->Velocity.Equals(FVector(0, 10, 0), 1e-3f));

    // Spawned by hand so that the location can be set between PreSpawn and the module's Spawn,
    // which reads it. The offset (0, 0, 2) normalises to (0, 0, 1), and a speed of 5 adds 5 to Z
    // whatever the distance.
    FBaseParticle* P = Instance->GetSpawningParticle();
    Instance->PreSpawn(P);
    P->Location = FVector(500, 0, 2); // above the emitter: radial speed points up
    Velocity->Spawn(Instance, 0, 0.0f);
    const FVFXMotionBlock* Motion = Instance->GetMotion(P);
    EXPECT_TRUE(Motion->Velocity.Equals(FVector(0, 10, 5), 1e-3f));
    // Both copies must agree, since the per-frame reset restores Velocity from BaseVelocity and
    // would otherwise drop the spawn velocity.
    EXPECT_EQ(Motion->BaseVelocity, Motion->Velocity);
    EXPECT_EQ(P->Velocity, FVector()) << "the engine velocity is not touched";
}

TEST_F(VFXModuleTest, AccelerationAddsNothingAtSpawnTimeZeroThenEveryUpdate)
{
    FEffect E = MakeEffect();
    auto* Accel = AddModule<UVFXParticleModuleAcceleration>(E);
    SetVector(Accel->Acceleration, Accel, FVector(0, 0, -30));
    auto* OverLife = AddModule<UVFXParticleModuleVelocityOverLifetime>(E);
    SetVector(OverLife->VelOverLife, OverLife, FVector(0, 0, 0));
    Start(E);
    // The second argument is the spawn time handed to the module. It scales the first step: 0 adds
    // nothing, while 0.5 adds -30 * 0.5 = -15.
    FBaseParticle* OnBoundary = SpawnWith(Accel, 0.0f);
    FBaseParticle* Earlier = SpawnWith(Accel, 0.5f);
    EXPECT_EQ(Instance->GetMotion(OnBoundary)->Velocity, FVector());
    EXPECT_EQ(Instance->GetMotion(Earlier)->Velocity, FVector(0, 0, -15));
    UpdateWith(Accel, 0.1f);
    EXPECT_TRUE(Instance->GetMotion(OnBoundary)->BaseVelocity.Equals(FVector(0, 0, -3)));

    // A zero factor over life stops this frame only.
    UpdateWith(OverLife, 0.1f);
    EXPECT_EQ(Instance->GetMotion(OnBoundary)->Velocity, FVector());
    // The over-life factor had zeroed Velocity but not BaseVelocity, so the reset brings back the
    // -30 * 0.1 = -3 gained in the update.
    Instance->ResetPerFrameValues(0.0f);
    EXPECT_TRUE(Instance->GetMotion(OnBoundary)->Velocity.Equals(FVector(0, 0, -3)));
}

TEST_F(VFXModuleTest, AccelerationMultiplyAccumulatesAndItsLifeScaleRescalesTheStep)
{
    FEffect E = MakeEffect();
    auto* Mul = AddModule<UVFXParticleModuleAccelerationMul>(E);
    SetVector(Mul->Acceleration, Mul, FVector(10, 0, 0));
    auto* Scale = AddModule<UVFXParticleModuleAccelerationMulOverLifetime>(E);
    SetVector(Scale->AccelerationScale, Scale, FVector(0.5f, 1, 1));
    Start(E);
    // GetBlock below needs a real offset; a positive one shows that the instance reserved the
    // block for these modules.
    ASSERT_GT(Instance->AccelerationMulBlockOffset, 0);
    FBaseParticle* P = SpawnWith(Mul, 0.1f);
    auto* Block = Instance->GetBlock<FVFXAccelerationMulBlock>(P, Instance->AccelerationMulBlockOffset);
    EXPECT_TRUE(Block->Accumulated.Equals(FVector(1, 0, 0)));
    UpdateWith(Mul, 0.2f);   // step 2
    UpdateWith(Scale, 0.2f); // step halved: 1
    // Spawn left 10 * 0.1 = 1 and the first update raised the sum to 3 with its step of 2. Halving
    // the step to 1 must also take the surplus 1 back out of the sum, leaving 2, and the copy has
    // to follow.
    EXPECT_TRUE(Block->Step.Equals(FVector(1, 0, 0)));
    EXPECT_TRUE(Block->Accumulated.Equals(FVector(2, 0, 0)));
    EXPECT_TRUE(Block->AccumulatedCopy.Equals(FVector(2, 0, 0)));
}

TEST_F(VFXModuleTest, ModulesOfAnEngineInstanceLeaveItAlone)
{
    FEffect E = MakeEffect();
    auto* Velocity = AddModule<UVFXParticleModuleVelocity>(E);
    SetVector(Velocity->StartVelocity, Velocity, FVector(1, 2, 3));
    auto* Depth = AddModule<UVFXParticleModuleDepthBias>(E);
    Depth->DepthBias = 4.0f;
    // This test does not go through Start, so the module lists are brought up to date by hand.
    E.Level->UpdateModuleLists();
    FParticleSpriteEmitterInstance Engine;
    Engine.InitParameters(E.Emitter, nullptr);
    Engine.Init();
    ASSERT_TRUE(Engine.Resize(1));
    FBaseParticle* P = Engine.GetSpawningParticle();
    Engine.PreSpawn(P);
    // Taken after PreSpawn, so a difference can come only from the two module calls. The
    // comparison covers the FBaseParticle part and not any payload behind it.
    const FBaseParticle Before = *P;
    Velocity->Spawn(&Engine, 0, 0.0f);
    Depth->Spawn(&Engine, 0, 0.0f);
    EXPECT_EQ(std::memcmp(&Before, P, sizeof(FBaseParticle)), 0);
    EXPECT_FALSE(IsVFXInstance(&Engine));
}

TEST_F(VFXModuleTest, EditorTicksBlendTheRotationWithTheLowerLevelsModule)
{
    // Level 0 starts at 90 degrees and turns 40 over life; level 1 starts at
    // 30 and turns 0; ticked at a blend of 0.25 toward level 0.
    FEffect E = MakeEffect(30.0f, 10.0f);
    auto* High = AddModule<UVFXParticleModuleRotation>(E);
    SetFloat(High->StartRotation, High, 90.0f);
    SetFloat(High->RotationOverLife, High, 40.0f);
    auto* LowLevel = Make<UParticleLODLevel>(E.Emitter);
    LowLevel->RequiredModule = E.Required;
    auto* Low = Make<UVFXParticleModuleRotation>(E.Emitter);
    SetFloat(Low->StartRotation, Low, 30.0f);
    SetFloat(Low->RotationOverLife, Low, 0.0f);
    LowLevel->Modules.push_back(Low);
    LowLevel->UpdateModuleLists();
    E.Emitter->LODLevels.push_back(LowLevel);
    Start(E);
    const float Blend = 0.25f;
    Instance->TickEditor(E.Level, LowLevel, Blend, 1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 0);
    // 22.5 + 22.5 gives a start of 45 degrees, and the curves add 10 + 0, so the particle shows 55
    // degrees. Angles are set in degrees and stored in radians.
    const float Start = (0.25f * 90.0f + 0.75f * 30.0f) * float(PI / 180.0);
    const float Life = (0.25f * 40.0f) * float(PI / 180.0);
    FBaseParticle* P = Instance->GetParticle(0);
    EXPECT_NEAR(PayloadOf<float>(P, High), Start, 1e-5f) << "the spawn blends the start angles";
    EXPECT_NEAR(P->Rotation, Start + Life, 1e-5f) << "the update blends the curves";

    // A plain tick takes the current level alone.
    Instance->Tick(1.0f / 30.0f, false);
    // The blended start of 45 degrees was fixed at spawn and stays in the payload. Only the curve
    // part changes, to the full 40, which makes 85 degrees.
    EXPECT_NEAR(P->Rotation, Start + 40.0f * float(PI / 180.0), 1e-5f);
}

TEST_F(VFXModuleTest, RotationKeepsItsStartAngleAndAddsTheCurve)
{
    FEffect E = MakeEffect();
    auto* Rotation = AddModule<UVFXParticleModuleRotation>(E);
    SetFloat(Rotation->StartRotation, Rotation, 180.0f);
    SetFloat(Rotation->RotationOverLife, Rotation, 0.0f);
    Start(E);
    FBaseParticle* P = SpawnWith(Rotation);
    const int32 Offset = Instance->GetModuleDataOffset(E.Level->GetModuleIndex(Rotation));
    EXPECT_NEAR(*reinterpret_cast<float*>(reinterpret_cast<uint8*>(P) + Offset), PI, 1e-6f);
    // A stray value shows that the update assigns start plus curve and does not add to the
    // rotation already there.
    P->Rotation = 1.0f;
    UpdateWith(Rotation, 0.1f);
    EXPECT_NEAR(P->Rotation, PI, 1e-6f);
    P->Flags |= VFXPF_Frozen;
    P->Rotation = 1.0f;
    UpdateWith(Rotation, 0.1f);
    EXPECT_EQ(P->Rotation, 1.0f) << "frozen particles are skipped";
}

TEST_F(VFXModuleTest, MeshRotationWritesTheSubUVRotationBlock)
{
    FEffect E = MakeEffect();
    auto* Mesh = AddModule<UVFXParticleModuleMeshRotation>(E);
    SetVector(Mesh->StartRotation, Mesh, FVector(10, 20, 30));
    SetVector(Mesh->RotationOverLife, Mesh, FVector(1, 1, 1));
    Start(E);
    // The cast is unchecked: the effect's emitter has to create an instance of this kind.
    auto* Kind = static_cast<FVFXParticleSpriteSubUVEmitterInstance*>(Instance);
    EXPECT_EQ(Kind->OrientationMode, 1) << "a mesh rotation module asks for the 3-axis block";
    EXPECT_TRUE(Kind->InstanceFlags & FVFXParticleSpriteSubUVEmitterInstance::PerParticleDraw);
    FBaseParticle* P = SpawnWith(Mesh);
    UpdateWith(Mesh, 0.1f);
    // Start (10, 20, 30) plus curve (1, 1, 1), kept in the units they were set in, with no
    // conversion to radians.
    EXPECT_EQ(Kind->GetBlock<FVFXRotationBlock>(P, Kind->GetRotationBlockOffset())->Rotation,
              FVector(11, 21, 31));
}

TEST_F(VFXModuleTest, SettingsAreCopiedAtSpawn)
{
    FEffect E = MakeEffect();
    auto* Lock = AddModule<UVFXParticleModuleLockAxisBillboard>(E);
    Lock->LockAxis = FVector(0, 0, 2);
    auto* First = AddModule<UVFXParticleModulePerspective>(E);
    First->ProjectionMode = 1;
    First->ProjectionValue = 30.0f;
    auto* Second = AddModule<UVFXParticleModulePerspective>(E);
    Second->ProjectionMode = 2;
    Second->ProjectionValue = 60.0f;
    auto* Pivot = AddModule<UVFXParticleModulePivotOffset>(E);
    Pivot->PivotOffset = FVector2D(0.25f, -0.5f);
    auto* Order = AddModule<UVFXParticleModuleCalcOrder>(E);
    Order->TransformOrder = 0;
    Order->RotationOrder = 0;
    Start(E);
    // ActiveParticles is not raised in this test, so the later Spawn calls work on this same
    // particle and P stays the one to look at.
    FBaseParticle* P = Instance->GetSpawningParticle();
    Instance->PreSpawn(P);
    // Cleared so that the comparisons of the whole flag word see nothing but the bits the modules
    // set.
    P->Flags = 0;
    for (UParticleModule* Module : E.Level->SpawnModules)
        Module->Spawn(Instance, 0, 0.0f);
    // The axis was set with length 2 and is stored normalised.
    EXPECT_EQ(Instance->RotationOverride, FVector(0, 0, 1));
    EXPECT_EQ(Instance->ProjectionMode, 2) << "the later module wins";
    EXPECT_EQ(Instance->ProjectionValue, 60.0f);
    EXPECT_EQ(*Instance->GetBlock<FVector2D>(P, Instance->PivotBlockOffset), FVector2D(0.25f, -0.5f));
    EXPECT_EQ(P->Flags, VFXPF_ExplicitOrder) << "orders 0 still take the explicit path";

    Order->TransformOrder = 3;
    Order->RotationOrder = 5;
    P->Flags = 0;
    Order->Spawn(Instance, 0, 0.0f);
    // The transform order starts at bit 17 and the rotation order at bit 20, so the first has
    // three bits, 0 to 7, before it would run into the second. Orders 3 and 5 give 0x60000 and
    // 0x500000 beside the explicit flag.
    EXPECT_EQ(P->Flags, VFXPF_ExplicitOrder | (3u << 17) | (5u << 20));
    // A zero axis has no direction; spawning with it clears the override left by the earlier
    // spawn.
    Lock->LockAxis = FVector();
    Lock->Spawn(Instance, 0, 0.0f);
    EXPECT_EQ(Instance->RotationOverride, FVector());
}
