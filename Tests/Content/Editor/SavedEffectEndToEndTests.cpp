// The effect the editor's particle walk edited and saved
// (Tests/Fixtures/Editor/EDT_E2E_VFX.upk) played by a fresh game on
// TST_0000: the system ticks in an emitter's particle component at the
// game's fixed step; the walk's new emitter starts 10 frames in, spawns by
// the count and interval the walk gave it, at the size its curve key was
// dragged to.
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr const TCHAR* LevelName = TEXT("TST_0000_MP0");

class SavedEffectEndToEnd : public FMenuEndToEndTest
{
protected:
    void SetUp() override
    {
        EnterMenuGameTree();
        ASSERT_NO_FATAL_FAILURE(StartMenuGame());
        fs::create_directories(Tree.Path / "QuorGame/CookedPC");
        fs::create_directories(Tree.Path / "QuorGame/Maps");
        fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/Maps/TST_0000_MP0.umap",
                      Tree.Path / "QuorGame/Maps/TST_0000_MP0.umap");
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_E2E_VFX.upk",
                      Tree.Path / "QuorGame/CookedPC/EDT_E2E_VFX.upk");

        AWorldInfo* Info = World->GetWorldInfo();
        ASSERT_TRUE(Info->PrepareMapChange({FName(LevelName)}));
        appProcessAsyncLoading();
        Info->CommitMapChange();
        World->UpdatePendingMapChange();
        ASSERT_NE(World->FindStreamingLevel(FName(LevelName)), nullptr) << "TST_0000 streams in";
        World->GetWorldInfo()->bBegunPlay = true;

        FString Error;
        System = LoadObject<UParticleSystem>(TEXT("EDT_E2E_VFX"), TEXT("PS_Sprite"), &Error);
        ASSERT_NE(System, nullptr) << Error.ToUtf8();
        ASSERT_EQ(System->Emitters.size(), 2u);

        // The effect stands in front of a camera 120 units away, looking
        // along +X.
        Camera = Cast<ACameraActor>(
            World->SpawnActor(ACameraActor::StaticClass(), NAME_None, FVector(-120.0f, 0.0f, 40.0f)));
        ASSERT_NE(Camera, nullptr);
        Controller->SetViewTarget(Camera);
        Effect = Cast<AEmitter>(World->SpawnActor(AEmitter::StaticClass(), NAME_None, FVector(0.0f, 0.0f, 30.0f)));
        ASSERT_NE(Effect, nullptr);
        Effect->SetTemplate(System);
        Component = Effect->ParticleSystemComponent;
        ASSERT_NE(Component, nullptr);
        ASSERT_EQ(Component->EmitterInstances.size(), 2u);
    }
    void TearDown() override
    {
        EndMenuGame();
        LeaveMenuGameTree();
    }

    int32 LiveIn(size_t Emitter) const
    {
        const FParticleEmitterInstance* Instance = Component->EmitterInstances[Emitter];
        return Instance ? Instance->ActiveParticles : 0;
    }

    UParticleSystem* System = nullptr;
    ACameraActor* Camera = nullptr;
    AEmitter* Effect = nullptr;
    UParticleSystemComponent* Component = nullptr;
};

// Frame by frame: the sample's sprites from the first frame on, the new
// emitter's only from its tenth frame; its sprites are half the size the
// sample's reach at the same age.
TEST_F(SavedEffectEndToEnd, TheNewEmitterStartsTenFramesInAtHalfTheSize)
{
    int32 FirstLive = -1;
    for (int32 I = 1; I <= 12; ++I)
    {
        RunFrame();
        SCOPED_TRACE(::testing::Message() << "frame " << I);
        if (I >= 2)
            EXPECT_GT(LiveIn(0), 0) << "the sample's sprites, 20 a second";
        if (FirstLive < 0 && LiveIn(1) > 0)
            FirstLive = I;
    }
    EXPECT_EQ(FirstLive, 11) << "the new emitter waits its 10 frames of delay";
    EXPECT_EQ(LiveIn(1), 2) << "two sprites at its start, the next two a tenth of a second later";

    // The walk dragged the size key from 1 to about a half: every sprite of
    // the new emitter is that part of its start size all its life.
    UParticleLODLevel* Level = System->Emitters[1]->GetLODLevel(0);
    ASSERT_EQ(Level->Modules.size(), 4u);
    auto* Growth = Cast<UParticleModuleSizeMultiplyLife>(Level->Modules[3]);
    ASSERT_NE(Growth, nullptr);
    auto* Curve = Cast<UDistributionVectorConstantCurve>(Growth->LifeMultiplier.Distribution);
    ASSERT_TRUE(Curve && Curve->ConstantCurve.Points.size() == 1);
    const float Half = Curve->ConstantCurve.Points[0].OutVal.X;
    EXPECT_NEAR(Half, 0.5f, 0.01f);
    const FParticleEmitterInstance* Rising = Component->EmitterInstances[1];
    for (int32 I = 0; I < Rising->ActiveParticles; ++I)
    {
        const FBaseParticle& Sprite = *Rising->GetParticle(I);
        EXPECT_NEAR(Sprite.Size.X, Sprite.BaseSize.X * Half, 1e-4f) << "sprite " << I;
    }
}

} // namespace
