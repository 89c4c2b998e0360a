#include "Development/Src/VFX/Particle/VFXManager.h"
#include "VFXTestKit.h"

#include <cstring>

namespace
{
// Stacking slots handed out in turn (registry order), or none.
class FStackingHook : public CVFXAbstractClass
{
public:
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
    void SetStackSlot(int32 InSlot) override { Slot = InSlot; }
    int32 GetStackSlot() const override { return Slot; }
    int32 Slot = -1;
};

class VFXTransformTest : public FVFXTest
{
protected:
    void TearDown() override
    {
        SetVFXHook(nullptr);
        FVFXTest::TearDown();
    }
    // Instance over E, whose emitter node lifts particles 10 units.
    void StartRaised(FEffect& E, FVFXParticleEmitterInstanceBase& Instance)
    {
        E.Emitter->Matrix = Make<UVFXMatrix>(E.Emitter);
        SetVector(E.Emitter->Matrix->Translation, E.Emitter->Matrix, FVector(0, 0, 10));
        Instance.InitParameters(E.Emitter, Play(E));
        Instance.Init();
    }
    // A particle record of Instance at Location, with its blocks.
    FBaseParticle* AddParticle(FVFXParticleEmitterInstanceBase& Instance, const FVector& Location)
    {
        if (Instance.ActiveParticles >= Instance.MaxActiveParticles)
            Instance.Resize(Instance.MaxActiveParticles + 4);
        FBaseParticle* P = Instance.GetSpawningParticle();
        std::memset(static_cast<void*>(P), 0, size_t(Instance.ParticleStride));
        P->Location = Location;
        P->Size = FVector(1, 1, 1);
        P->OneOverMaxLifetime = 1.0f;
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
        Instance.InitParameters(E.Emitter, Component);
        Instance.Init();
        Instance.VFXFlags |= VFXIF_NumericFont;
        FBaseParticle* P = AddParticle(Instance, FVector(0, 100, 0));
        Instance.UpdateParticleTransform(P, 0.0f);
        Heights[I] = P->Location.Y;
        if (I == 3)
        {
            EXPECT_TRUE(P->Flags & VFXPF_TransformSkipped) << "no slot left: the particle is not placed";
        }
    }
    EXPECT_EQ(Heights[0], 100.0f);
    EXPECT_EQ(Heights[2], Heights[0] - 60.0f);
    EXPECT_EQ(Slots[1].Slot, 1);
    // A second frame keeps the slot it has.
    FBaseParticle* P = Slots[1].GetParticle(0);
    P->Location = FVector(0, 100, 0);
    Slots[1].UpdateParticleTransform(P, 0.0f);
    EXPECT_EQ(P->Location.Y, 70.0f);
    EXPECT_EQ(Hook.NextSlot, 3);
}

TEST_F(VFXTransformTest, TheOwnerMovesParticlesByItsFollowFactor)
{
    for (const float Follow : {1.0f, 0.0f, 0.5f})
    {
        FEffect E = MakeEffect();
        E.Required->bUseLocalSpace = true; // positions relative to the owner
        E.Emitter->FollowFactor = Follow;
        auto* Component = Play(E);
        FVFXParticleEmitterInstanceBase Instance;
        Instance.InitParameters(E.Emitter, Component);
        Instance.Init();
        EXPECT_EQ(Instance.SpawnTransformBlockOffset > 0, Follow != 1.0f);
        FBaseParticle* P = AddParticle(Instance, FVector(1, 0, 0));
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
            EXPECT_TRUE(P->Location.Equals(Where + Offset, 1e-3f))
                << (bLocalSpace ? "local" : "world") << " space: at " << P->Location.X << ", "
                << P->Location.Y;
        }
        const FBox Box = Instance->GetBoundingBox();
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
    P->Size = FVector(2, 3, 4);
    Instance.UpdateParticleTransform(P, 0.0f);
    EXPECT_TRUE(P->Location.Equals(FVector(5, 0, 10))) << "the emitter node moves it up";
    EXPECT_TRUE(P->Size.Equals(FVector(2, 2, 2))) << "square sprites take the X size";
    EXPECT_TRUE(Instance.GetCore(P)->RenderOffset.Equals(FVector(0, 0, 10)));
    EXPECT_EQ(Instance.GetCore(P)->Transform[3][2], 10.0f);

    // A transform-skipped particle is left as it is, unless forced.
    FBaseParticle* Skipped = AddParticle(Instance, FVector(1, 1, 1));
    Skipped->Flags = VFXPF_TransformSkipped;
    Instance.UpdateParticleTransform(Skipped, 0.0f);
    EXPECT_EQ(Skipped->Location, FVector(1, 1, 1));
    Skipped->Flags |= VFXPF_TransformForced;
    Instance.UpdateParticleTransform(Skipped, 0.0f);
    EXPECT_TRUE(Skipped->Location.Equals(FVector(1, 1, 11)));
}

TEST_F(VFXTransformTest, ALandedParticleIgnoresTheChainAndTheOwner)
{
    FEffect E = MakeEffect();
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
    P->Location = Instance.GetCore(P)->SavedLocation;
    Instance.UpdateParticleTransform(P, 0.0f);
    EXPECT_NEAR(P->Location.X, Before.X, 1e-3f);
    EXPECT_NEAR(P->Location.Z, Before.Z, 1e-3f);
}
