// The ground effect track: the effect named after the ground under the
// track's location, placed and coloured every frame, released at the stop.
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackGroundEfx.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Field/GroundTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <fstream>
#include <map>
#include <sstream>

namespace
{
// Constant curves: scale (2, 2, 2), colour (0.5, 0.25, 1), alpha 0.8, scalar 3.
const std::string Curves = "        Begin Object Class=DistributionVectorConstant Name=GScale\n"
                           "            Constant=(X=2.000000,Y=2.000000,Z=2.000000)\n"
                           "        End Object\n"
                           "        GroundScaleCurve=(Distribution=DistributionVectorConstant'GScale')\n"
                           "        Begin Object Class=DistributionVectorConstant Name=GColour\n"
                           "            Constant=(X=0.500000,Y=0.250000,Z=1.000000)\n"
                           "        End Object\n"
                           "        GroundColorCurve=(Distribution=DistributionVectorConstant'GColour')\n"
                           "        Begin Object Class=DistributionFloatConstant Name=GAlpha\n"
                           "            Constant=0.800000\n"
                           "        End Object\n"
                           "        GroundAlphaCurve=(Distribution=DistributionFloatConstant'GAlpha')\n"
                           "        Begin Object Class=DistributionFloatConstant Name=GScalar\n"
                           "            Constant=3.000000\n"
                           "        End Object\n"
                           "        GroundScalarCurve=(Distribution=DistributionFloatConstant'GScalar')\n";

// A world whose ground (top at 0, 2000 units each way) is "rock", and the
// effects "rock_Dust.Sys", "_Dust.Sys" and "water_Dust.Sys" (a live system
// that runs for a while).
class VFXTrackGroundEfxTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        appRegisterPhysicsClasses();
        FVorlBattleTrackTest::SetUp();
        SpawnGroundBrush(World, FName(TEXT("rock")));
        // The map key is the ground name and the package is that name plus "_Dust". The empty key
        // therefore stands for the "_Dust" package, which is used when there is no ground under
        // the point.
        for (const char* Name : {"rock", "", "water"})
            Systems[Name] = MakeSystem(std::string(Name) + "_Dust");
        // Some tests switch GIsGame and GIsEditor. The value is saved here and put back in
        // TearDown, which also runs when an ASSERT ends a test early.
        bSavedGame = GIsGame;
    }
    void TearDown() override
    {
        GIsEditor = false;
        GIsGame = bSavedGame;
        // The preview ground is set through a static call and outlives the fixture, so it is reset
        // here to keep it from choosing the effect in a later test.
        FVFXVorlManager::SetPreviewGroundMaterial(NAME_None);
        FVorlBattleTrackTest::TearDown();
    }
    // The live test system as "<Package>.Sys".
    UVFXParticleSystem* MakeSystem(const std::string& Package)
    {
        // Each call imports the same source text into a package of its own, so the systems differ
        // in name but not in content. The path starts at the source directory and does not depend
        // on where the tests are run.
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/VFX_ColourSize.t3d");
        std::stringstream Text;
        Text << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        UPackage* Outer = Keep(CreatePackage(FString::FromUtf8(Package)));
        EXPECT_TRUE(ImportObjectsText(FString::FromUtf8(Text.str()), Outer, Objects, Error))
            << Error.ToUtf8();
        // The particle system is taken to be the last object the import returns. If the import
        // gave nothing, or the last object is of another class, the result is null and nothing is
        // renamed.
        auto* System = Objects.empty() ? nullptr : Cast<UVFXParticleSystem>(Objects.back());
        if (System)
            System->Rename(FName(TEXT("Sys")), Outer);
        return System;
    }
    UVFXVorlComponent* PlayGround(const FVorlPlayParam& R, uint32 Flags = 0,
                                  uint32 TrackFlags = VORLTRACK_Enabled, const std::string& Extra = {})
    {
        // Track A supplies location and rotation, and track Fx is the ground effect, which ends at
        // 1 second in a 2 second timeline. A comes first, so Fx is Tracks[1] of the asset. Extra
        // is put last among the properties of Fx, while VorlExtra belongs to the timeline and has
        // to be set before this call.
        UVFXVorl* Asset = MakeVorl(VorlText(
            "VT_Ground", 2.0f,
            {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 2.0f},
             {"VFXTrackGroundEfx", "Fx", TrackFlags, 0.0f, 1.0f,
              "        LocationPoint=A\n        RotationPoint=A\n        GroundEfxName=\"Dust.Sys\"\n"
              "        GroundEfxFlags=" +
                  std::to_string(Flags) + "\n        GroundDrawLayer=3\n        GroundSortBias=7\n" + Curves +
                  Extra}},
            {}, VorlExtra));
        return Asset ? PlayVorl(Asset, R) : nullptr;
    }
    static UVFXTrackInstanceGroundEfx* GroundOf(UVFXVorlComponent* Play)
    {
        return Cast<UVFXTrackInstanceGroundEfx>(InstanceOf(Play, "Fx"));
    }
    static void Place(UVFXVorlComponent* Play, const FVector& Location)
    {
        // The location is written straight into the running instance of track A. Call this after
        // the play has started and before the Frame that should use the new place.
        InstanceOf(Play, "A")->Location = Location;
    }

    std::map<std::string, UVFXParticleSystem*> Systems;
    std::string VorlExtra; // property lines of the timeline
    bool bSavedGame = false;
};

TEST_F(VFXTrackGroundEfxTest, TheGroundUnderThePointChoosesTheEffect)
{
    struct FCase
    {
        const char* Name;
        FVector Location;
        bool bPreview;
        const char* PreviewGround;
        const char* Ground; // of the effect spawned
    };
    // The brush reaches 2000 units each way, so x = 100 is over the rock and gives
    // "rock_Dust.Sys", while x = 9000 is past its edge and gives "_Dust.Sys". In a preview the
    // location plays no part, and both places give "water_Dust.Sys".
    const FCase Cases[] = {
        {"on the rock", FVector(100, 0, 10), false, "", "rock"},
        {"off the ground: the name begins with _", FVector(9000, 0, 10), false, "", ""},
        {"an editor preview takes the preview ground", FVector(100, 0, 10), true, "water", "water"},
        {"even off the level", FVector(9000, 0, 10), true, "water", "water"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The two flags are set as opposites, editor without game for a preview and game without
        // editor otherwise. They are set before the play starts because the choice of ground
        // depends on them.
        GIsEditor = C.bPreview;
        GIsGame = !C.bPreview;
        FVFXVorlManager::SetPreviewGroundMaterial(FName(FString::FromUtf8(C.PreviewGround)));
        UVFXVorlComponent* Play = PlayGround(Request());
        Place(Play, C.Location);
        Frame(Play, 0.1f);
        UParticleSystemComponent* Effect = GroundOf(Play)->Effect;
        ASSERT_NE(Effect, nullptr);
        EXPECT_EQ(Effect->Template, Systems[C.Ground]);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackGroundEfxTest, NoEffectOfThatNameLeavesTheTrackIdle)
{
    // The package stays, but "_Dust.Sys" no longer names an object in it, so the lookup for a
    // place without ground finds nothing.
    Systems[""]->Rename(FName(TEXT("Other")));
    UVFXVorlComponent* Play = PlayGround(Request());
    Place(Play, FVector(9000, 0, 10)); // no ground: "_Dust.Sys"
    Frame(Play, 0.1f);
    EXPECT_EQ(GroundOf(Play)->Effect, nullptr);
    EXPECT_TRUE(Play->SpawnedEffects.empty());
    // A second frame and the stop have to cope with an instance that never got an effect.
    Frame(Play, 0.1f);
    FVFXVorlManager::EndVorl(Play);
}

TEST_F(VFXTrackGroundEfxTest, TheEffectIsSpawnedForThePlayAndFollowsTheCurves)
{
    AVFXBattleActor* Battle = MakeBattle();
    FVorlPlayParam R = Request();
    // The copy flag goes with ExtraValue, which is expected in the effect's DisplayValue, and
    // RegistryId is expected in its GroupID.
    R.PlayFlags = VORLPLAY_CopyExtraValue | VORLPLAY_NotSequenceStep;
    R.ExtraValue = 42;
    R.RegistryId = 9;
    Caster->Mesh = ConstructObject<USkeletalMeshComponent>(Caster);
    // The curve's alpha of 0.8 is multiplied by the caster's 0.5 because the timeline fades
    // effects with its units. That gives the 0.4 in the colour checked below.
    Caster->MeshAlpha = 0.5f;
    VorlExtra = "    VorlFlags=1\n"; // effects fade with the units
    UVFXVorlComponent* Play = PlayGround(R);
    Place(Play, FVector(100, 50, 10));
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = GroundOf(Play)->Effect;
    ASSERT_NE(Effect, nullptr);
    EXPECT_TRUE(Effect->bIsActive);
    // The effect is entered both in the play's own list and in the battle actor's list of kept
    // particles.
    EXPECT_EQ(Play->SpawnedEffects, TArray<UObject*>{Effect});
    EXPECT_EQ(Battle->KeptParticles, TArray<UParticleSystemComponent*>{Effect});
    EXPECT_EQ(Effect->DepthPriorityGroup, 3);
    EXPECT_EQ(Effect->DisplayValue, 42);
    EXPECT_EQ(Effect->GroupID, 9);
    // The origin is the point itself, height included. It stays at z = 10 and is not dropped to
    // the ground's top at 0.
    EXPECT_EQ(Effect->GetParentToWorld().GetOrigin(), FVector(100, 50, 10));
    EXPECT_EQ(Effect->Scale3D, FVector(2, 2, 2));
    EXPECT_EQ(Effect->ComponentColour, FLinearColor(0.5f, 0.25f, 1.0f, 0.4f));
    EXPECT_FLOAT_EQ(Effect->VFXScalar, 3.0f);

    Place(Play, FVector(-20, 0, 0));
    Frame(Play, 0.1f);
    EXPECT_EQ(Effect->GetParentToWorld().GetOrigin(), FVector(-20, 0, 0));
    // The instance is fetched while the play is still running, so that its cleared Effect pointer
    // can be checked after the stop. The local Effect pointer serves the same purpose for the
    // system.
    auto* Instance = GroundOf(Play);
    FVFXVorlManager::EndVorl(Play);
    EXPECT_FALSE(Effect->bIsActive);
    EXPECT_EQ(Instance->Effect, nullptr);
}

TEST_F(VFXTrackGroundEfxTest, AReleasedLoopDeactivatesTheEffectOnceAndKeepsMovingIt)
{
    UVFXVorlComponent* Play = PlayGround(Request(), 0, VORLTRACK_Enabled | VORLTRACK_Loop,
                                         "        LoopStart=0.0\n        LoopEnd=0.5\n");
    Place(Play, FVector(100, 0, 10));
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = GroundOf(Play)->Effect;
    ASSERT_NE(Effect, nullptr);
    // Releasing the loop does not touch the effect yet. The next frame deactivates it and sets the
    // Deactivated flag, which keeps later frames from doing it again.
    Play->ReleaseLoops();
    Frame(Play, 0.1f);
    EXPECT_FALSE(Effect->bIsActive);
    EXPECT_NE(GroundOf(Play)->GroundFlags & VORLGROUND_Deactivated, 0u);
    // The system is started again by hand. If the track deactivated it on every frame after the
    // release, the next Frame would turn it off.
    Effect->ActivateSystem();
    Place(Play, FVector(7, 0, 0));
    Frame(Play, 0.1f);
    EXPECT_TRUE(Effect->bIsActive) << "deactivated once only";
    EXPECT_EQ(Effect->GetParentToWorld().GetOrigin(), FVector(7, 0, 0));
}

TEST_F(VFXTrackGroundEfxTest, WaitForEndHoldsTheInstanceWhileTheEmittersRun)
{
    for (const bool bWait : {false, true})
    {
        SCOPED_TRACE(bWait);
        UVFXVorlComponent* Play = PlayGround(Request(), bWait ? VORLGROUND_WaitForEnd : 0);
        Place(Play, FVector(100, 0, 10));
        Frame(Play, 0.1f);
        UParticleSystemComponent* Effect = GroundOf(Play)->Effect;
        ASSERT_NE(Effect, nullptr);
        // Ticking the system once gets its emitters going. The check that follows makes sure there
        // is something to wait for, since otherwise both passes would finish alike.
        Effect->Tick(0.1f);
        ASSERT_FALSE(Effect->AllEmittersComplete());
        // The time is set past the track's end at 1 second without running frames. Only the flag
        // then decides: without it the instance is finished at once, with it the running emitters
        // hold it.
        GroundOf(Play)->LocalTime = 1.5f;
        EXPECT_EQ(GroundOf(Play)->IsFinished(), !bWait);
        // The reported duration is 0 with and without the flag, so the wait comes from IsFinished
        // and not from a longer track.
        EXPECT_FLOAT_EQ(Play->GetAsset()->Tracks[1]->GetDuration(Play), 0.0f);
        FVFXVorlManager::EndVorl(Play);
    }
}
} // namespace
