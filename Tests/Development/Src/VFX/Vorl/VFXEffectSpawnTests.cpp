/*
 * Checks the helpers that turn names and numbers into effect assets and start them as particle
 * components, timelines, emitter actors or sounds. The tests first make named assets in memory,
 * which the helpers then find by path, so an asset that was not made stands for a missing one.
 * Most of the checks look at where the result is attached, whether it runs and what a failed
 * request answers. A second fixture puts a fresh world in GWorld for the tests that need actors, a
 * scene or a player controller.
 */
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <algorithm>

namespace
{
class VFXEffectSpawnTest : public FVorlResourceTest
{
protected:
    // FullName is package and object joined by a dot. The system has to exist before the helper
    // under test runs, since the helpers look it up by that path.
    UVFXParticleSystem* MakeSystem(const std::string& FullName)
    {
        return Keep(MakeNamed<UVFXParticleSystem>(FullName));
    }
    // Compares by pointer and stops at the first match. Out receives a copy of the entry and stays
    // unchanged when nothing matches, so it may be read after a true answer and not otherwise.
    static bool IsAttachedTo(const USkeletalMeshComponent* Mesh, const UParticleSystemComponent* Component,
                             FAttachment* Out = nullptr)
    {
        for (const FAttachment& A : Mesh->GetAttachments())
            if (A.Component == Component)
            {
                if (Out)
                    *Out = A;
                return true;
            }
        return false;
    }
    // A battle pawn with a one-bone ("Root") body mesh.
    AQuorPawnBase* MakePawn() { return Keep(MakeUnitPawn("SpawnPkg.Body", "")); }
};

TEST_F(VFXEffectSpawnTest, LoadersFindAssetsByPathAndRefuseTheEmptyAndMinusOnePaths)
{
    UVFXVorl* Asset = Keep(MakeNamed<UVFXVorl>("LoadPkg.Tl01"));

    EXPECT_EQ(LoadVorl(TEXT("LoadPkg.Tl01"), true), Asset);
    // The asset remembers the path it was loaded by.
    EXPECT_EQ(Asset->LoadName.Str(), u"LoadPkg.Tl01");
    EXPECT_EQ(LoadVorlByParts(TEXT("LoadPkg"), TEXT("Tl01"), true), Asset);
    EXPECT_EQ(LoadVorlChecked(TEXT("LoadPkg.Tl01"), true), Asset);
    for (const char16_t* Refused : {u"", u"-1"})
    {
        SCOPED_TRACE(FString(Refused).ToUtf8());
        EXPECT_EQ(LoadVorlChecked(Refused, false), nullptr);
    }
    EXPECT_EQ(LoadVorl(TEXT("LoadPkg.Missing"), true), nullptr);
    // Names keep whole characters: U+334E narrowed to its low byte would be
    // 'N' and find "N01".
    UVFXVorl* Wide = Keep(MakeNamed<UVFXVorl>("LoadPkg.炎01"));
    // The decoy that a narrowed name would hit. Without it the null expected for U+334E would
    // prove nothing.
    Keep(MakeNamed<UVFXVorl>("LoadPkg.N01"));
    EXPECT_EQ(LoadVorl(FString::FromUtf8("LoadPkg.炎01"), true), Wide);
    EXPECT_EQ(LoadVorl(FString(u"LoadPkg.\u334E01"), true), nullptr);
    // A timeline is not a particle system.
    EXPECT_EQ(LoadParticleSystem(TEXT("LoadPkg.Tl01"), true), nullptr);
}

TEST(VFXEffectNames, FixedPatternsFormatTheNumber)
{
    struct FCase
    {
        FString (*Make)(int32);
        int32 N;
        const char16_t* Expected;
    };
    // The widths are minimums: 7 is padded to 00007, while 123456 keeps its six digits. The sign
    // counts towards the width, so -1 in three places becomes -01. The object part of the movie
    // name stays the same for both numbers.
    const FCase Cases[] = {
        {MakeSystemEffectName, 7, u"EF_MENU_0001.EF_SYS_00007"},
        {MakeSystemEffectName, 123456, u"EF_MENU_0001.EF_SYS_123456"},
        {MakeBattleMenuEffectName, 42, u"EF_MENU_0002.EF_BTL_00042"},
        {MakeCursorEffectName, 3, u"EF_MN_BTL_00.CURSOR01_03"},
        {MakeEventVorlName, 1, u"EF_EV0015_00.EV_0015_01"},
        {MakeMovieVorlName, 2, u"MV_00_00_002.MOVIE_000000"},
        {MakeMovieVorlName, -1, u"MV_00_00_-01.MOVIE_000000"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Expected).ToUtf8());
        EXPECT_EQ(C.Make(C.N).Str(), C.Expected);
    }
}

TEST_F(VFXEffectSpawnTest, SystemEffectSpawnsTheTemplateOfItsFiveDigitNameAndPlays)
{
    // The name has to match the padded form of the number, so 7 finds this template and 8, which
    // would need EF_SYS_00008, finds none.
    UVFXParticleSystem* Template = MakeSystem("EF_MENU_0001.EF_SYS_00007");

    UParticleSystemComponent* Component = Keep(SpawnSystemEffectAt(7));
    ASSERT_NE(Component, nullptr);
    EXPECT_EQ(Component->Template, Template);
    EXPECT_TRUE(Component->bIsActive);
    EXPECT_TRUE(Component->IsAttached());
    EXPECT_EQ(Component->GetOwner(), FVFXVorlManager::GetVFXGlobalActor()) << "no owner: the global effect actor";
    EXPECT_TRUE(Component->HasAnyFlags(RF_Transient));

    EXPECT_EQ(SpawnSystemEffectAt(8), nullptr) << "no such template";
    EXPECT_EQ(SpawnEffect(nullptr, nullptr, NAME_None, FVector(), FRotator(), 0, true), nullptr);
}

TEST_F(VFXEffectSpawnTest, SpawnEffectAtLeavesTheEffectStoppedAtItsPlace)
{
    UVFXParticleSystem* Template = MakeSystem("SpawnPkg.Fx");
    UParticleSystemComponent* Component =
        Keep(SpawnEffectAt(Template, FVector(1.0f, 2.0f, 3.0f), FRotator(0, 16384, 0)));
    ASSERT_NE(Component, nullptr);
    // The caller has to start the effect itself, unlike with SpawnSystemEffectAt, which answers a
    // running one.
    EXPECT_FALSE(Component->bIsActive);
    EXPECT_EQ(Component->Translation, FVector(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Component->Rotation.Yaw, 16384);
}

TEST_F(VFXEffectSpawnTest, EffectOnABoneOfThePawnFollowsItAtTheOffset)
{
    UVFXParticleSystem* Template = MakeSystem("SpawnPkg.Fx");
    AQuorPawnBase* Pawn = MakePawn();
    // Collects the log from here on, so the check at the end shows that a bone that is found
    // causes no warning.
    FLogCapture Warnings;

    UParticleSystemComponent* Component = Keep(
        SpawnEffect(Template, Pawn, FName(TEXT("Root")), FVector(0.0f, 5.0f, 0.0f), FRotator(), 0, true));
    ASSERT_NE(Component, nullptr);
    FAttachment Attached;
    ASSERT_TRUE(IsAttachedTo(Pawn->GetBodyMesh(), Component, &Attached));
    EXPECT_EQ(Attached.BoneName, FName(TEXT("Root")));
    // The offset is kept relative to the bone and not turned into a world position, which is what
    // lets the effect follow the pawn.
    EXPECT_EQ(Attached.RelativeTransform.GetOrigin(), FVector(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(Component->bIsActive);
    EXPECT_TRUE(Warnings.Lines.empty());
}

TEST_F(VFXEffectSpawnTest, UnknownBoneWarnsOnceAndLeavesTheEffectUnattachedAndStopped)
{
    UVFXParticleSystem* Template = MakeSystem("SpawnPkg.Fx");
    AQuorPawnBase* Pawn = MakePawn();
    FLogCapture Warnings;

    // A missing bone is not reported by a null answer. A caller that needs to know has to ask the
    // component whether it is attached.
    UParticleSystemComponent* Component =
        Keep(SpawnEffect(Template, Pawn, FName(TEXT("NoSuchBone")), FVector(), FRotator(), 0, true));
    ASSERT_NE(Component, nullptr) << "the call still answers the component";
    EXPECT_FALSE(IsAttachedTo(Pawn->GetBodyMesh(), Component));
    EXPECT_FALSE(Component->IsAttached());
    EXPECT_FALSE(Component->bIsActive);
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    // The message names the pawn, the bone and the template, the last by its object name alone: Fx
    // and not SpawnPkg.Fx. The comparison is byte for byte in UTF-8, so the line breaks and the
    // full-width colons count too.
    const std::string Expected = "VFX WARNING:\nPawn: " + Pawn->GetName().ToUtf8() +
                                 " で骨が見つからない。\n骨名：NoSuchBone エフェクトキャンセル：Fx\n";
    EXPECT_EQ(Warnings.Lines[0], Expected);
}

TEST_F(VFXEffectSpawnTest, EffectWithoutBoneJoinsTheOwner)
{
    UVFXParticleSystem* Template = MakeSystem("SpawnPkg.Fx");
    AQuorPawnBase* Pawn = MakePawn();

    UParticleSystemComponent* Component =
        Keep(SpawnEffect(Template, Pawn, NAME_None, FVector(), FRotator(), 0, false));
    ASSERT_NE(Component, nullptr);
    // Without a bone name the component goes into the pawn's own component list, and the body mesh
    // gets no attachment.
    const auto& Components = Pawn->GetComponents();
    EXPECT_NE(std::find(Components.begin(), Components.end(), Component), Components.end());
    EXPECT_FALSE(IsAttachedTo(Pawn->GetBodyMesh(), Component));
}

TEST_F(VFXEffectSpawnTest, CursorEffectSitsAboveTheActorByItsCollisionHeight)
{
    MakeSystem("EF_MN_BTL_00.CURSOR01_02");
    AQuorPawnBase* Pawn = MakePawn();
    Pawn->CollisionHeight = 50.0f;
    // The cursor hangs on this bone, which the one-bone test mesh lacks.
    Pawn->GetBodyMesh()->SkeletalMesh->RefSkeleton.push_back(FMeshBone{FName(TEXT("plan_trans"))});
    // The inverse reference matrices are kept per bone, so they have to be worked out again once
    // the skeleton has grown.
    Pawn->GetBodyMesh()->SkeletalMesh->CalculateInvRefMatrices();

    struct FCase
    {
        const FVector* Offset;
        FVector Expected;
    };
    const FVector Given(1.0f, 2.0f, 3.0f);
    // Above the actor is towards negative Y in the space of this bone: a collision height of 50
    // gives -110. A given offset is added to that for each axis, so (1, 2, 3) becomes (1, 2 - 110,
    // 3) = (1, -108, 3).
    const FCase Cases[] = {
        {nullptr, FVector(0.0f, -110.0f, 0.0f)},
        {&Given, FVector(1.0f, -108.0f, 3.0f)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Offset ? "offset given" : "no offset");
        UParticleSystemComponent* Component = Keep(SpawnCursorEffect(Pawn, 2, 77, C.Offset));
        ASSERT_NE(Component, nullptr);
        FAttachment Attached;
        ASSERT_TRUE(IsAttachedTo(Pawn->GetBodyMesh(), Component, &Attached));
        EXPECT_EQ(Attached.BoneName, FName(TEXT("plan_trans")));
        EXPECT_NEAR(Attached.RelativeTransform.GetOrigin().X, C.Expected.X, 1e-4f);
        EXPECT_NEAR(Attached.RelativeTransform.GetOrigin().Y, C.Expected.Y, 1e-4f);
        EXPECT_NEAR(Attached.RelativeTransform.GetOrigin().Z, C.Expected.Z, 1e-4f);
        // The third argument does not affect the place; it arrives as the value the effect
        // displays.
        EXPECT_EQ(Component->DisplayValue, 77);
    }
    // Without an actor the cursor stands alone at the origin.
    UParticleSystemComponent* Alone = Keep(SpawnCursorEffect(nullptr, 2, 0, &Given));
    ASSERT_NE(Alone, nullptr);
    EXPECT_EQ(Alone->Translation, FVector());
    // Cursor 9 would need CURSOR01_09, which was not made, so even a valid pawn gets null.
    EXPECT_EQ(SpawnCursorEffect(Pawn, 9, 0, nullptr), nullptr);
}

TEST_F(VFXEffectSpawnTest, TurnIconPicksItsOneOfTwoTemplates)
{
    // Both templates exist, so a wrong pick shows up as the other template.
    UVFXParticleSystem* First = MakeSystem("EF_MENU_0001.qj_btl_icn_001_01");
    UVFXParticleSystem* Second = MakeSystem("EF_MENU_0001.qj_btl_icn_001_02");
    EXPECT_EQ(Keep(SpawnTurnIcon(false))->Template, First);
    EXPECT_EQ(Keep(SpawnTurnIcon(true))->Template, Second);
}

TEST_F(VFXEffectSpawnTest, EventAndMovieTimelinesPlayTheirRequests)
{
    Keep(MakeNamed<UVFXVorl>("EF_EV0015_00.EV_0015_04"));
    Keep(MakeNamed<UVFXVorl>("MV_00_00_002.MOVIE_000000"));
    FVorlPlayParam Request;
    // A value that differs from the zero expected of the movie, so that a request passed on can be
    // told from a cleared one.
    Request.SeqIdx = 12;

    UVFXVorlComponent* Event = PlayEventVorl(4, Request);
    ASSERT_NE(Event, nullptr);
    EXPECT_EQ(Event->PlayParam.SeqIdx, 12);

    UVFXVorlComponent* Movie = PlayMovieVorl(2);
    ASSERT_NE(Movie, nullptr);
    // Completely zeroed, not the default request.
    EXPECT_EQ(Movie->PlayParam.SeqIdx, 0);
    EXPECT_EQ(Movie->PlayParam.HitMask, 0u);
    EXPECT_EQ(Movie->PlayParam.HideRadius, 0);
    EXPECT_EQ(Movie->PlayParam.ResidentRequestSerial, 0);
    EXPECT_EQ(Movie->PlayParam.BoneName, NAME_None);

    // Both play on the global effect actor.
    const auto& Plays = FVFXVorlManager::GetVFXGlobalActor()->GetComponents();
    // One component for each timeline. The exact count also shows that the global actor held none
    // before.
    EXPECT_EQ(Plays.size(), 2u);
    // A number without an asset answers null and leaves nothing behind on the actor, as the count
    // below confirms.
    EXPECT_EQ(PlayEventVorl(5, Request), nullptr);
    EXPECT_EQ(PlayMovieVorl(3), nullptr);
    EXPECT_EQ(Plays.size(), 2u);
}
} // namespace

namespace
{
// Runs each test in a world of its own with one player controller. GWorld is a global, so the
// world that was there before is kept and put back.
class VFXEffectWorldTest : public VFXEffectSpawnTest
{
protected:
    void SetUp() override
    {
        VFXEffectSpawnTest::SetUp();
        SavedWorld = GWorld;
        GWorld = ConstructObject<UWorld>();
        // Rooted so that a garbage collection during the test does not take the world.
        GWorld->AddToRoot();
        PC = GWorld->SpawnActor<APlayerController>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the world is cleaned up while GWorld still points at it, and the
        // old world is back before the base fixture tears down what it made there.
        GWorld->CleanupWorld();
        GWorld->RemoveFromRoot();
        GWorld = SavedWorld;
        VFXEffectSpawnTest::TearDown();
    }
    UWorld* SavedWorld = nullptr;
    APlayerController* PC = nullptr;
};

TEST_F(VFXEffectWorldTest, EmitterActorPlaysTheTemplateAndGoesWhenItEnds)
{
    UVFXParticleSystem* Template = MakeSystem("SpawnPkg.Fx");
    AEmitter* Emitter = SpawnEmitterActor(Template, FVector(4.0f, 5.0f, 6.0f), FRotator(0, 100, 0));
    ASSERT_NE(Emitter, nullptr);
    // The answer is typed as the base emitter, but the actor has to be of the effects' own class.
    EXPECT_TRUE(Emitter->IsA(AVFXEmitter::StaticClass()));
    EXPECT_EQ(Emitter->Location, FVector(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(Emitter->Rotation.Yaw, 100);
    ASSERT_NE(Emitter->ParticleSystemComponent, nullptr);
    EXPECT_EQ(Emitter->ParticleSystemComponent->Template, Template);
    // This flag is what removes the actor after its effect. The test checks the flag and does not
    // run the effect to its end.
    EXPECT_TRUE(Emitter->bDestroyOnSystemFinish);
    EXPECT_EQ(SpawnEmitterActor(nullptr, FVector(), FRotator()), nullptr);
}

// An effect without an owner plays in the world's scene with the global
// effect actor: the actor's refresh leaves the place its user gave it, and
// released it leaves the actor and the scene at once.
TEST_F(VFXEffectWorldTest, EffectWithoutOwnerPlaysWithTheGlobalActorWhereItsUserPutsIt)
{
    FScene Scene;
    // The scene lives on the stack of this test, so the world may not keep the pointer past its
    // end.
    GWorld->Scene = &Scene;
    UVFXParticleSystem* Template = MakeSystem("SpawnPkg.Fx");
    UParticleSystemComponent* Component =
        Keep(SpawnEffect(Template, nullptr, NAME_None, FVector(), FRotator(), 0, true));
    ASSERT_NE(Component, nullptr);
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Global, nullptr);
    EXPECT_EQ(Component->GetOwner(), Global);
    EXPECT_EQ(Component->GetScene(), &Scene);
    const FVector Place(300.0f, -40.0f, 90.0f);
    // The place is set on the component, while the actor stays where it is. A refresh that worked
    // out the transform from the actor would lose it.
    Component->SetTransformAndUpdate(FTranslationMatrix(Place));
    GWorld->Tick(1.0f / 30.0f);
    EXPECT_EQ(Component->LocalToWorld.GetOrigin(), Place) << "the world's refresh of the actor's components";

    // Checked without another tick: the release itself has to take the component out of the scene
    // and out of the actor's list.
    FVFXVorlManager::StopAndReleaseEffect(Component);
    EXPECT_FALSE(Component->IsAttached());
    EXPECT_EQ(Scene.GetNumPrimitives(), 0);
    EXPECT_TRUE(std::find(Global->GetComponents().begin(), Global->GetComponents().end(), Component) ==
                Global->GetComponents().end());
    // The world is emptied while the scene still exists, and the pointer is cleared after that.
    // TearDown cleans the world up again, by then without a scene.
    GWorld->CleanupWorld();
    GWorld->Scene = nullptr;
}

TEST_F(VFXEffectWorldTest, SoundComponentPlaysAtTheLocationAndIsKeptByTheCaller)
{
    FAudioDevice Device;
    ASSERT_TRUE(Device.Init(false));
    USoundCue* Cue = Keep(ConstructObject<USoundCue>());

    UAudioComponent* Sound = CreateSoundComponent(Cue, FVector(7.0f, 8.0f, 9.0f));
    ASSERT_NE(Sound, nullptr);
    EXPECT_EQ(Sound->SoundCue, Cue);
    // The test passes no owner; the helper finds the player controller of the current world.
    EXPECT_EQ(Sound->Owner, PC);
    EXPECT_EQ(Sound->GetSoundLocation(), FVector(7.0f, 8.0f, 9.0f));
    EXPECT_TRUE(Sound->AudioFlags & AC_StopWhenOwnerDestroyed);
    // Without the auto-destroy flag the component is not removed when its sound ends, so the
    // caller can go on using it and has to let it go.
    EXPECT_FALSE(Sound->AudioFlags & AC_AutoDestroy);
    EXPECT_EQ(CreateSoundComponent(nullptr, FVector()), nullptr);
    Device.Teardown();
}
} // namespace
