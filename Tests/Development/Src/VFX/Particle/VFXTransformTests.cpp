/*
 * Checks where the particle transform update puts a particle, given its stacking slot, the
 * emitter's matrix node, the owner's movement, the component's placement and bounces on the floor.
 * Some tests set up an instance by hand with InitParameters and then Init, add a zeroed particle
 * record and call UpdateParticleTransform directly; others tick the instance or component and read
 * the particles back. The update writes its result over the particle's Location, so a test that
 * plays a further frame first puts a starting location back. The bound tests fill the particle's
 * bound block themselves, because AddParticle runs no module spawn.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "VFXTestKit.h"

#include <cstring>

namespace
{
// Stacking slots handed out in turn (registry order), or none.
class FStackingHook : public CVFXAbstractClass
{
public:
    // Ignores both arguments: the first three calls get 0, 1 and 2, later ones get -1 and leave
    // NextSlot at 3.
    int32 AssignRegistryOrder(UParticleSystemComponent*, int32) override
    {
        return NextSlot < 3 ? NextSlot++ : -1;
    }
    int32 NextSlot = 0;
};

// A numeric-font style instance: keeps the slot it was given.
class FStackedInstance : public FVFXParticleEmitterInstanceBase
{
public:
    // Slot stays -1 until the code under test assigns one, and being public it lets the test read
    // back what was given.
    void SetStackSlot(int32 InSlot) override { Slot = InSlot; }
    int32 GetStackSlot() const override { return Slot; }
    int32 Slot = -1;
};

class VFXTransformTest : public FVFXTest
{
protected:
    void TearDown() override
    {
        // The hook is a local of the test body and is already destroyed here, so the registered
        // pointer is cleared before the base teardown and the next test run.
        SetVFXHook(nullptr);
        FVFXTest::TearDown();
    }
    // Instance over E, whose emitter node lifts particles 10 units.
    void StartRaised(FEffect& E, FVFXParticleEmitterInstanceBase& Instance)
    {
        // The node is attached before Play and Init, so the instance is set up with the matrix
        // already in place.
        E.Emitter->Matrix = Make<UVFXMatrix>(E.Emitter);
        SetVector(E.Emitter->Matrix->Translation, E.Emitter->Matrix, FVector(0, 0, 10));
        Instance.InitParameters(E.Emitter, Play(E));
        Instance.Init();
    }
    // A particle record of Instance at Location, with its blocks.
    FBaseParticle* AddParticle(FVFXParticleEmitterInstanceBase& Instance, const FVector& Location)
    {
        // Grows the storage by four when it is full. Resizing may move the records, so don't rely
        // on particle or block pointers taken before an add.
        if (Instance.ActiveParticles >= Instance.MaxActiveParticles)
            Instance.Resize(Instance.MaxActiveParticles + 4);
        FBaseParticle* P = Instance.GetSpawningParticle();
        // Clears the whole stride, not just sizeof(FBaseParticle), because the module blocks lie
        // in the same record. Flags, velocity and relative time therefore start at zero, and only
        // the fields below need other values.
        std::memset(static_cast<void*>(P), 0, size_t(Instance.ParticleStride));
        P->Location = Location;
        P->Size = FVector(1, 1, 1);
        P->OneOverMaxLifetime = 1.0f;
        // Counted last: until now the record was the spawning one, and the next call must get a
        // new one.
        ++Instance.ActiveParticles;
        return P;
    }
};
} // namespace

TEST_F(VFXTransformTest, NumbersStackThirtyUnitsPerSlot)
{
    FStackingHook Hook;
    SetVFXHook(&Hook);
    FEffect E = MakeEffect();
    auto* Component = Play(E);
    FStackedInstance Slots[4];
    float Heights[4];
    for (int32 I = 0; I < 4; ++I)
    {
        FStackedInstance& Instance = Slots[I];
        // Four instances share one emitter and one component, so only the slot can make their
        // heights differ.
        Instance.InitParameters(E.Emitter, Component);
        Instance.Init();
        Instance.VFXFlags |= VFXIF_NumericFont;
        FBaseParticle* P = AddParticle(Instance, FVector(0, 100, 0));
        Instance.UpdateParticleTransform(P, 0.0f);
        Heights[I] = P->Location.Y;
        FMatrix Stored;
        // The core holds its transform as a plain array, so it is copied into a matrix to read the
        // origin.
        std::memcpy(Stored.M, Instance.GetCore(P)->Transform, sizeof(Stored.M));
        if (I < 3)
        {
            EXPECT_EQ(Stored.GetOrigin().Y, P->Location.Y) << "slot " << I << " is drawn stacked";
        }
        if (I == 3)
        {
            EXPECT_TRUE(P->Flags & VFXPF_TransformSkipped) << "no slot left: the particle is not placed";
        }
    }
    EXPECT_EQ(Heights[0], 100.0f);
    // Each slot takes 30 from Y: slot 0 stays at 100, slot 1 ends at 70 and slot 2 at 40.
    EXPECT_EQ(Heights[2], Heights[0] - 60.0f);
    EXPECT_EQ(Slots[1].Slot, 1);
    // A second frame keeps the slot it has.
    FBaseParticle* P = Slots[1].GetParticle(0);
    // The first update left 70 here, so the start height is restored; otherwise the stacking would
    // be taken off twice. The hook has no slots left and would now answer -1, so ending at 70
    // again shows that slot 1 was reused.
    P->Location = FVector(0, 100, 0);
    Slots[1].UpdateParticleTransform(P, 0.0f);
    EXPECT_EQ(P->Location.Y, 70.0f);
    EXPECT_EQ(Hook.NextSlot, 3);
}

TEST_F(VFXTransformTest, TheOwnerMovesParticlesByItsFollowFactor)
{
    // With the owner moved 100 along X, a particle that starts at 1 should end at 101 for factor
    // 1, at 1 for factor 0 and at 51 for factor 0.5.
    for (const float Follow : {1.0f, 0.0f, 0.5f})
    {
        FEffect E = MakeEffect();
        E.Required->bUseLocalSpace = true; // positions relative to the owner
        E.Emitter->FollowFactor = Follow;
        auto* Component = Play(E);
        FVFXParticleEmitterInstanceBase Instance;
        Instance.InitParameters(E.Emitter, Component);
        Instance.Init();
        // The block for the spawn transform is reserved only when the particle doesn't follow the
        // owner fully.
        EXPECT_EQ(Instance.SpawnTransformBlockOffset > 0, Follow != 1.0f);
        FBaseParticle* P = AddParticle(Instance, FVector(1, 0, 0));
        // Must run before OwnerToWorld changes, as partial following is measured from where the
        // owner was at spawn.
        Instance.InitSpawnedParticle(P); // the owner at the origin when it spawns
        Instance.OwnerToWorld = FTranslationMatrix(FVector(100, 0, 0));
        Instance.UpdateParticleTransform(P, 0.0f);
        EXPECT_NEAR(P->Location.X, 1.0f + 100.0f * Follow, 1e-3f) << "follow " << Follow;
    }
}

TEST_F(VFXTransformTest, AComponentOffTheOriginPlacesParticlesAtItsTranslationOnce)
{
    const FVector Where(500, 200, 0);
    for (const bool bLocalSpace : {false, true})
    {
        FEffect E = MakeEffect(30.0f, 10.0f);
        E.Required->bUseLocalSpace = bLocalSpace;
        auto* Lifetime = AddModule<UParticleModuleLifetime>(E);
        // Ten frames of 1/30 s last a third of a second, so with a lifetime of one second no
        // particle dies during the test.
        SetFloat(Lifetime->Lifetime, Lifetime, 1.0f);
        auto* Velocity = AddModule<UVFXParticleModuleVelocity>(E);
        SetVector(Velocity->StartVelocity, Velocity, FVector(30, 0, 0));
        auto* Component = Play(E);
        Component->SetTransform(FTranslationMatrix(Where));
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
        for (int32 Frame = 0; Frame < 10; ++Frame)
            Instance->Tick(1.0f / 30.0f, false);
        ASSERT_GT(Instance->ActiveParticles, 5);
        for (int32 I = 0; I < Instance->ActiveParticles; ++I)
        {
            const FBaseParticle* P = Instance->GetParticle(I);
            const FVector Offset = Instance->GetMotion(const_cast<FBaseParticle*>(P))->Offset;
            // Compared with the motion offset added, since particles of different ages have
            // drifted by different amounts. Applying the component's translation twice would give
            // an X near 1000 instead of 500.
            EXPECT_TRUE(P->Location.Equals(Where + Offset, 1e-3f))
                << (bLocalSpace ? "local" : "world") << " space: at " << P->Location.X << ", "
                << P->Location.Y;
            // The stored transform (what the render data place the particle
            // by) holds the motion offset too.
            FMatrix Stored;
            std::memcpy(Stored.M, Instance->GetCore(const_cast<FBaseParticle*>(P))->Transform,
                        sizeof(Stored.M));
            EXPECT_TRUE(Stored.GetOrigin().Equals(P->Location, 1e-3f)) << I;
        }
        const FBox Box = Instance->GetBoundingBox();
        // At speed 30 for at most a third of a second a particle drifts no more than 10 units, so
        // X stays between 500 and 510; the limits leave room for the sprite's size.
        EXPECT_GT(Box.Min.X, 450.0f) << "the bounds are where the particles are";
        EXPECT_LT(Box.Max.X, 550.0f);
    }
}

TEST_F(VFXTransformTest, MatrixChainAndCalcOrderShapeTheTransform)
{
    FEffect E = MakeEffect();
    FVFXParticleEmitterInstanceBase Instance;
    StartRaised(E, Instance);
    FBaseParticle* P = AddParticle(Instance, FVector(5, 0, 0));
    // Three different sizes, so that the check below can tell X being copied to Y and Z from the
    // sizes being left alone.
    P->Size = FVector(2, 3, 4);
    Instance.UpdateParticleTransform(P, 0.0f);
    EXPECT_TRUE(P->Location.Equals(FVector(5, 0, 10))) << "the emitter node moves it up";
    EXPECT_TRUE(P->Size.Equals(FVector(2, 2, 2))) << "square sprites take the X size";
    EXPECT_TRUE(Instance.GetCore(P)->RenderOffset.Equals(FVector(0, 0, 10)));
    // Row 3 of the matrix holds the translation, so [3][2] is its Z, here the node's lift of 10.
    EXPECT_EQ(Instance.GetCore(P)->Transform[3][2], 10.0f);

    // A transform-skipped particle is left as it is, unless forced.
    FBaseParticle* Skipped = AddParticle(Instance, FVector(1, 1, 1));
    Skipped->Flags = VFXPF_TransformSkipped;
    Instance.UpdateParticleTransform(Skipped, 0.0f);
    EXPECT_EQ(Skipped->Location, FVector(1, 1, 1));
    // Adds to the flags, so the skip bit is still set and the forced bit has to win over it. The
    // node then lifts Z from 1 to 11.
    Skipped->Flags |= VFXPF_TransformForced;
    Instance.UpdateParticleTransform(Skipped, 0.0f);
    EXPECT_TRUE(Skipped->Location.Equals(FVector(1, 1, 11)));
}

TEST_F(VFXTransformTest, ALandedParticleIgnoresTheChainAndTheOwner)
{
    FEffect E = MakeEffect();
    // The module has to be added before the instance is initialised, because that is when the
    // bound block gets its offset in the particle record.
    AddModule<UVFXParticleModuleBound>(E);
    FVFXParticleEmitterInstanceBase Instance;
    StartRaised(E, Instance);
    ASSERT_GT(Instance.BoundBlockOffset, 0);
    Instance.OwnerToWorld = FTranslationMatrix(FVector(100, 0, 0));

    // Falling onto the floor at height 0: it lands and bounces.
    FBaseParticle* P = AddParticle(Instance, FVector(0, 0, -120));
    float* Bound = Instance.GetBlock<float>(P, Instance.BoundBlockOffset);
    Bound[3] = 0.5f; // restitution step
    Bound[2] = 1.0f; // friction
    P->Velocity = FVector(0, 0, -10);
    Instance.UpdateParticleTransform(P, 0.1f);
    ASSERT_TRUE(P->Flags & VFXPF_Landed);
    EXPECT_GE(P->Location.Z, 0.0f) << "lifted onto the floor";

    // The owner and the node move on; the landed particle stays where it landed.
    const FVector Before = P->Location;
    Instance.OwnerToWorld = FTranslationMatrix(FVector(300, 0, 0));
    // Starts the new frame from the location saved in the core. Only the owner's matrix has
    // changed since the landing, from 100 to 300, so a particle still following it would shift 200
    // along X.
    P->Location = Instance.GetCore(P)->SavedLocation;
    Instance.UpdateParticleTransform(P, 0.0f);
    EXPECT_NEAR(P->Location.X, Before.X, 1e-3f);
    EXPECT_NEAR(P->Location.Z, Before.Z, 1e-3f);
}

// A particle spawned by a component away from the origin ends the frame at
// the component, not at twice its offset; one spawned by a local-space
// emitter sits at the component too.
TEST_F(VFXTransformTest, ParticlesOfAPlacedComponentEndAtTheComponent)
{
    for (const bool bLocal : {false, true})
    {
        FEffect E = MakeEffect(30.0f, 1.0f);
        E.Required->bUseLocalSpace = bLocal;
        auto* Component = Play(E);
        // No velocity module is added, so the particle should sit exactly here; a doubled
        // translation would show as (200, -80, 50).
        Component->SetTransform(FTranslationMatrix(FVector(100, -40, 25)));
        Component->Tick(1.0f / 30.0f);
        Component->Tick(1.0f / 30.0f);
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
        ASSERT_NE(Instance, nullptr);
        ASSERT_GE(Instance->ActiveParticles, 1);
        const FBaseParticle& P = *Instance->GetParticle(0);
        EXPECT_TRUE(P.Location.Equals(FVector(100, -40, 25), 1e-3f))
            << "local " << bLocal << ": " << P.Location.X << ", " << P.Location.Y << ", " << P.Location.Z;
    }
}

namespace
{
// A particle on the floor of a system at height 0, bouncing by its bound block.
class VFXBounceTest : public VFXTransformTest
{
protected:
    // Adds the bound module, starts the instance and puts one particle at the origin. Returns that
    // particle's bound block, which the test writes through directly; the pointer is good as long
    // as no further particle is added.
    template <class TModule> float* StartOnTheFloor(FEffect& E, FVFXParticleEmitterInstanceBase& Instance)
    {
        AddModule<TModule>(E);
        Instance.InitParameters(E.Emitter, Play(E));
        Instance.Init();
        // EXPECT rather than ASSERT, because the fatal form of the macro needs a function that
        // returns void.
        EXPECT_GT(Instance.BoundBlockOffset, 0);
        P = AddParticle(Instance, FVector());
        return Instance.GetBlock<float>(P, Instance.BoundBlockOffset);
    }
    // The next frame from where the last one left the particle.
    void Frame(FVFXParticleEmitterInstanceBase& Instance, float DeltaTime)
    {
        // Location holds the final placement of the last frame, so the update must start again
        // from the saved one.
        P->Location = Instance.GetCore(P)->SavedLocation;
        Instance.UpdateParticleTransform(P, DeltaTime);
    }
    // Set by StartOnTheFloor, which has to be called before Frame.
    FBaseParticle* P = nullptr;
};
} // namespace

TEST_F(VFXBounceTest, EveryBounceSlowsTheParticleByTheFrictionStep)
{
    FEffect E = MakeEffect();
    FVFXParticleEmitterInstanceBase Instance;
    float* Bound = StartOnTheFloor<UVFXParticleModuleBound>(E, Instance);
    Bound[BOUND_RestitutionStep] = 1.0f;
    Bound[BOUND_Friction] = Bound[BOUND_FrictionStep] = 0.5f;
    P->Velocity = FVector(10, 0, -10);
    Instance.UpdateParticleTransform(P, 0.1f);
    ASSERT_TRUE(P->Flags & VFXPF_Landed);
    // The first bounce halves the speed (0.5 a frame); every later one halves it again.
    const float Steps[] = {0.5f, 0.5f, 0.25f, 0.125f};
    const float Frictions[] = {0.5f, 0.25f, 0.125f, 0.0625f};
    float X = 0.0f;
    for (int32 I = 0; I < 4; ++I)
    {
        // Frame 0 is the landing update made above, so it is only checked here.
        if (I > 0)
            Frame(Instance, 0.1f);
        EXPECT_NEAR(P->Location.X - X, Steps[I], 1e-4f) << "frame " << I;
        EXPECT_FLOAT_EQ(Bound[BOUND_Friction], Frictions[I]) << "frame " << I;
        EXPECT_EQ(P->Location.Z, 0.0f) << "held on the floor";
        X = P->Location.X;
    }
}

TEST_F(VFXBounceTest, AnAimedBounceTurnsTheVelocityWithinTheSpreadKeepingItsSpeed)
{
    FEffect E = MakeEffect();
    FVFXParticleEmitterInstanceBase Instance;
    float* Bound = StartOnTheFloor<UVFXParticleModuleBound>(E, Instance);
    // The aim rotation is stored as integers inside the float block; this view sees what each
    // ScatterBounce call writes.
    const int32* Aim = reinterpret_cast<const int32*>(Bound) + BOUND_AimRotation;
    for (const float Spread : {0.0f, 20.0f})
    {
        Bound[BOUND_AimSpread] = Spread;
        // Gathers over all eight draws, so a single draw that happens to give no turn doesn't fail
        // the test.
        bool bTurned = false;
        for (int32 Draw = 0; Draw < 8; ++Draw)
        {
            // ScatterBounce turns the velocity in place, so each draw starts again from the same
            // vector.
            P->Velocity = FVector(10, 0, 0);
            Instance.ScatterBounce(P, FMatrix(), Bound);
            EXPECT_NEAR(P->Velocity.Size(), 10.0f, 1e-3f);
            for (int32 Axis = 0; Axis < 2; ++Axis)
            {
                // Half the spread to either side: for 20 the limit is 1820 + 1 = 1821. The extra
                // one allows for rounding, and for spread 0 the bTurned check below still demands
                // exact zeros.
                EXPECT_LE(std::abs(Aim[Axis]), appTrunc(Spread * 0.5f * 182.04445f) + 1);
                bTurned |= Aim[Axis] != 0;
            }
            EXPECT_EQ(Aim[2], 0);
        }
        EXPECT_EQ(bTurned, Spread != 0.0f) << "spread " << Spread;
        EXPECT_EQ(P->Velocity.Equals(FVector(10, 0, 0)), Spread == 0.0f);
    }
}

TEST_F(VFXBounceTest, TheTrajectoryVariantRelaunchesToKeepItsHeight)
{
    FEffect E = MakeEffect();
    FVFXParticleEmitterInstanceBase Instance;
    float* Bound = StartOnTheFloor<UVFXParticleModuleBound2>(E, Instance);
    // Bound-2 spawn marks the variant; a spawn by hand here.
    reinterpret_cast<int32*>(Bound)[BOUND_Trajectory] = 1;
    Bound[BOUND_Gravity] = 10.0f;
    // Equal limits leave nothing to chance, so the scatter factor is exactly 0.5.
    Bound[BOUND_ScatterLow] = Bound[BOUND_ScatterHigh] = 0.5f;
    Bound[BOUND_HighestHeight] = 0.05f;
    // The particle's RelativeTime is still 0. The first launch is expected to use the frame's 0.1
    // s as its flight time, not the span of 1 back to this value.
    Bound[BOUND_LastBounceTime] = -1.0f;
    P->Velocity = FVector(1, 0, -1);

    // Touching down after 0.1 s: up at ((0.05 - 0) / 0.1 + 10 x 0.1 / 2) x 0.5 x 1.8.
    Instance.UpdateParticleTransform(P, 0.1f);
    ASSERT_TRUE(P->Flags & VFXPF_Landed);
    // The sideways speed takes only the scatter factor: 1 x 0.5 here, and 0.5 x 0.5 = 0.25 at the
    // second bounce.
    EXPECT_NEAR(Bound[BOUND_StoredVelocity + 0], 0.5f, 1e-5f);
    EXPECT_NEAR(Bound[BOUND_StoredVelocity + 2], 0.9f, 1e-5f);
    EXPECT_EQ(P->Location.Z, 0.0f);

    // 0.1 s later it flies at 0.9 x 0.1 - 5 x 0.01 = 0.04.
    P->RelativeTime = 0.1f;
    Frame(Instance, 0.1f);
    EXPECT_NEAR(P->Location.Z, 0.04f, 1e-5f);
    // At 0.2 s it is down again and relaunches at ((0.05 / 0.2) + 10 x 0.2 / 2) x 0.9.
    P->RelativeTime = 0.2f;
    Frame(Instance, 0.1f);
    EXPECT_EQ(P->Location.Z, 0.0f);
    EXPECT_NEAR(Bound[BOUND_StoredVelocity + 0], 0.25f, 1e-5f);
    EXPECT_NEAR(Bound[BOUND_StoredVelocity + 2], 1.125f, 1e-5f);
    EXPECT_FLOAT_EQ(Bound[BOUND_LastBounceTime], 0.2f);
}

TEST_F(VFXTransformTest, TheChainPointWeighsEachNodesTranslationAndScale)
{
    struct FCase
    {
        const char* Name;
        FVector ChildTranslation, ParentTranslation, ParentScale;
        float ParentPositionWeight, ParentRotationWeight;
        FVector Expected;
    };
    // A parent's scale multiplies the child's translation but not its own, so Y stays 10 when the
    // scale is 2. A position weight of 0.5 halves the parent's translation to 5. A rotation weight
    // of 3 multiplies the scale, giving 1 x 2 x 3 = 6, while a weight of 0 leaves the scale as it
    // is.
    const FCase Cases[] = {
        {"sum", FVector(1, 0, 0), FVector(0, 10, 0), FVector(1, 1, 1), 0.0f, 0.0f, FVector(1, 10, 0)},
        {"parent scale", FVector(1, 0, 0), FVector(0, 10, 0), FVector(2, 2, 2), 0.0f, 0.0f,
         FVector(2, 10, 0)},
        {"position weight", FVector(1, 0, 0), FVector(0, 10, 0), FVector(1, 1, 1), 0.5f, 0.0f,
         FVector(1, 5, 0)},
        {"rotation weight", FVector(1, 0, 0), FVector(0, 10, 0), FVector(2, 2, 2), 0.0f, 3.0f,
         FVector(6, 10, 0)},
    };
    for (const FCase& C : Cases)
    {
        auto* Parent = Make<UVFXMatrix>();
        auto* Child = Make<UVFXMatrix>();
        Child->Parent = Parent;
        // The cached values are written directly, so the result depends on the chain arithmetic
        // alone.
        Child->CachedTranslation = C.ChildTranslation;
        Parent->CachedTranslation = C.ParentTranslation;
        Parent->CachedScale = C.ParentScale;
        Parent->PositionScaleWeight = C.ParentPositionWeight;
        Parent->RotationScaleWeight = C.ParentRotationWeight;
        EXPECT_TRUE(MatrixChainPoint(Child).Equals(C.Expected)) << C.Name;
    }
    // An emitter without a matrix node gives an empty chain, which adds no offset.
    EXPECT_EQ(MatrixChainPoint(nullptr), FVector());
}

TEST_F(VFXTransformTest, TheComponentKeepsTheLastNodesTranslationOfTheTick)
{
    FEffect E = MakeEffect(30.0f, 10.0f);
    E.Emitter->Matrix = Make<UVFXMatrix>(E.Emitter);
    SetVector(E.Emitter->Matrix->Translation, E.Emitter->Matrix, FVector(0, 0, 10));
    auto* Component = Play(E);
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
    Instance->Tick(1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 0);
    EXPECT_EQ(Component->MatrixOrigin, FVector(0, 0, 10));
    Instance->KillAllParticles();
    // All particles were killed before this tick, so the origin has to return to zero rather than
    // keep (0, 0, 10) from the first one.
    Instance->Tick(1.0f / 30.0f, true);
    EXPECT_EQ(Component->MatrixOrigin, FVector()) << "cleared when no particle went through the chain";
}
