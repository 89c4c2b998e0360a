// The effect and two-point effect tracks on an effect of the VFX runtime.
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx2point.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlContent.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
// Constant curves: scale (1, 1, 1), colour (0.5, 0.25, 1), alpha 0.8, scalar 3.
const std::string Curves = "        Begin Object Class=DistributionVectorConstant Name=ScaleC\n"
                           "            Constant=(X=1.000000,Y=1.000000,Z=1.000000)\n"
                           "        End Object\n"
                           "        ScaleCurve=(Distribution=DistributionVectorConstant'ScaleC')\n"
                           "        Begin Object Class=DistributionVectorConstant Name=ColourC\n"
                           "            Constant=(X=0.500000,Y=0.250000,Z=1.000000)\n"
                           "        End Object\n"
                           "        ColourCurve=(Distribution=DistributionVectorConstant'ColourC')\n"
                           "        Begin Object Class=DistributionFloatConstant Name=AlphaC\n"
                           "            Constant=0.800000\n"
                           "        End Object\n"
                           "        AlphaCurve=(Distribution=DistributionFloatConstant'AlphaC')\n"
                           "        Begin Object Class=DistributionFloatConstant Name=ScalarC\n"
                           "            Constant=3.000000\n"
                           "        End Object\n"
                           "        ScalarCurve=(Distribution=DistributionFloatConstant'ScalarC')\n";

// Every test here plays a timeline in which "Fx" is the track under test and "A" and "B" are plain
// point tracks. The tests write the locations of the points by hand, run frames, and then read the
// spawned effect component, so no real point track has to work for these results to hold.
class VFXTrackEfxTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        // The tests of placement, colour, flags and light use this named system as it is. A test
        // that needs another template, or none, replaces System before it calls PlayEfx, because
        // PlayEfx reads it once while it builds the asset.
        System = Keep(MakeNamed<UVFXParticleSystem>("EfxPkg.Sys"));
    }
    // A play of one effect track Fx (Kind, EffectFlags) over [0, End] with
    // point tracks A and B; the track's template is System.
    UVFXVorlComponent* PlayEfx(const char* Kind, uint32 EffectFlags, const FVorlPlayParam& R,
                               uint32 TrackFlags = VORLTRACK_Enabled, const std::string& Extra = {},
                               float End = 1.0f)
    {
        // Both points are A, so moving A moves the effect. Extra is appended after the curves,
        // which lets a test add single properties such as LoopStart or EndPointName without
        // repeating this block.
        const std::string Props = "        EffectFlags=" + std::to_string(EffectFlags) + "\n" +
                                  "        LocationPoint=A\n        RotationPoint=A\n" + Curves + Extra;
        // The order of this list matters: Fx is the third entry and is looked up as Tracks[2]
        // below. A and B span the whole two seconds, so the points are still there when Fx ends
        // earlier at End.
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Efx", 2.0f,
                                            {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 2.0f},
                                             {"VorlTestTrack", "B", VORLTRACK_Enabled, 0.0f, 2.0f},
                                             {Kind, "Fx", TrackFlags, 0.0f, End, Props}}));
        if (!Asset)
            return nullptr;
        // Kind decides which of the two casts succeeds; the other gives null and is skipped. The
        // template is set on the object and not through the text, and it has to be in place before
        // PlayVorl starts the play. With System null the track is left without a template.
        if (auto* Efx = Cast<UVFXTrackEfx>(Asset->Tracks[2]))
            Efx->EffectTemplate = System;
        if (auto* Efx = Cast<UVFXTrackEfx2point>(Asset->Tracks[2]))
            Efx->EffectTemplate = System;
        return PlayVorl(Asset, R);
    }
    // Gives the effect held by the Fx instance of either kind. The result is null when the
    // instance holds no effect, which the test without a template relies on, and also when Fx is
    // of neither kind.
    static UParticleSystemComponent* EffectOf(UVFXVorlComponent* Play)
    {
        UVFXTrackInstance* Instance = InstanceOf(Play, "Fx");
        if (auto* Efx = Cast<UVFXTrackInstanceEfx>(Instance))
            return Efx->Effect;
        if (auto* Efx = Cast<UVFXTrackInstanceEfx2point>(Instance))
            return Efx->Effect;
        return nullptr;
    }
    // Writes to the point's instance and not to its track, so it can only be called once the play
    // exists, and the effect shows the new place after the next Frame. Point must be the name of a
    // track in the play.
    static void Place(UVFXVorlComponent* Play, const char* Point, const FVector& Location)
    {
        InstanceOf(Play, Point)->Location = Location;
    }
    // Caster weapon slot Slot: a mesh with the "wepstart" socket turned a
    // quarter turn about Z and scaled 3 (so Y and Z must be normalised).
    USkeletalMeshComponent* GiveWeapon(AQuorPawnBase* Pawn, int32 Slot)
    {
        // The slots are set up first, because the weapon is stored by index at the end. Slot must
        // be a valid index into WeaponSlots.
        InitPawnWeaponSlots(Pawn);
        auto* Weapon = ConstructObject<USkeletalMeshComponent>(Pawn);
        Weapon->SkeletalMesh = MakeNamed<USkeletalMesh>("EfxPkg.Weapon");
        GiveWeaponSockets(Weapon->SkeletalMesh);
        auto* Socket = ConstructObject<USkeletalMeshSocket>(Weapon->SkeletalMesh);
        Socket->SocketName = FName(VORLEFX2_WeaponSocket);
        Socket->BoneName = FName(TEXT("Root"));
        // A full turn is 65536 rotator units, so a yaw of 16384 is 90 degrees. That turns the
        // socket's X row to +Y and its Y row to -X, which the two-point cases expect to find
        // again.
        Socket->RelativeRotation = FRotator(0, 16384, 0);
        Socket->RelativeScale = FVector(3, 3, 3);
        Weapon->SkeletalMesh->Sockets.push_back(Socket);
        Pawn->WeaponSlots[size_t(Slot)].Mesh = Weapon;
        return Weapon;
    }
    // Compares each component within an absolute 0.0001, since rotated axes carry small rounding
    // errors. A failure is reported at these lines and not at the caller, so in a table test it is
    // the SCOPED_TRACE text that tells which case failed.
    static void ExpectNear(const FVector& A, const FVector& B)
    {
        EXPECT_NEAR(A.X, B.X, 1e-4f);
        EXPECT_NEAR(A.Y, B.Y, 1e-4f);
        EXPECT_NEAR(A.Z, B.Z, 1e-4f);
    }

    // The template that the next PlayEfx gives to its track; null means a track without one.
    UVFXParticleSystem* System = nullptr;
};

// The expected scales fit height / 100 for the height flag, radius / 50 for the radius flag, and
// the sum / 150 for both. For the caster that is 150 / 100 = 1.5, 150 / 50 = 3 and (150 + 150) /
// 150 = 2; averaging the two ratios would give 2.25 instead. For the target, 50 / 100 and (50 +
// 25) / 150 are both 0.5.
TEST_F(VFXTrackEfxTest, TheSizeUnitsCollisionScalesTheEffect)
{
    struct FCase
    {
        uint32 Flags;
        float Scale;
    };
    // Caster 150 high and 150 wide; the target 50 and 25.
    const FCase Cases[] = {
        {0, 1.0f},
        {VORLEFX_ScaleHeight | VORLEFX_ScaleRadius, 2.0f},
        {VORLEFX_ScaleHeight, 1.5f},
        {VORLEFX_ScaleRadius, 3.0f},
        {VORLEFX_ScaleHeight | VORLEFX_SizeOnTarget, 0.5f},
        {VORLEFX_ScaleHeight | VORLEFX_ScaleRadius | VORLEFX_SizeOnTarget, 0.5f},
    };
    // The caster's three results all differ, so mixing up the height and radius flags would show.
    // The two target cases share one result; what they prove is that the size is taken from the
    // target and not from the caster.
    Caster->CollisionHeight = Caster->CollisionRadius = 150.0f;
    Target->CollisionHeight = 50.0f;
    Target->CollisionRadius = 25.0f;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Flags);
        UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", C.Flags, Request());
        Frame(Play, 0.1f);
        UParticleSystemComponent* Effect = EffectOf(Play);
        ASSERT_NE(Effect, nullptr);
        ExpectNear(Effect->Scale3D, FVector(C.Scale, C.Scale, C.Scale));
        // Ends the play before the next case starts its own on the same two units.
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackEfxTest, AnEffectFollowsItsPointWithTheCurvesColourAndIsStoppedAtTheEnd)
{
    // VORLEFX_Option is set only so that its counterpart PSCFLAG_EffectOption can be looked for on
    // the component below.
    UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", VORLEFX_Option, Request());
    Place(Play, "A", FVector(10, 20, 30));
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = EffectOf(Play);
    ASSERT_NE(Effect, nullptr);
    // The play must list this effect and no other, so a second spawn for the same track would fail
    // here too.
    EXPECT_EQ(Play->SpawnedEffects, TArray<UObject*>{Effect});
    EXPECT_TRUE(Effect->bIsActive);
    ExpectNear(Effect->GetParentToWorld().GetOrigin(), FVector(10, 20, 30));
    // Two curves meet in one value: red, green and blue come from ColourCurve and alpha from
    // AlphaCurve. The scalar curve's 3 arrives separately in VFXScalar.
    EXPECT_EQ(Effect->ComponentColour, FLinearColor(0.5f, 0.25f, 1.0f, 0.8f));
    EXPECT_EQ(Effect->VFXScalar, 3.0f);
    EXPECT_NE(Effect->VFXFlags & PSCFLAG_EffectOption, 0u);
    // Without VORLEFX_OnEquipMesh the effect follows the caster's body mesh; the weapon test
    // further down shows the other choice.
    EXPECT_EQ(Effect->FollowedMesh, Caster->GetBodyMesh());

    // Moving the point a second time proves that the transform is taken again on a later frame and
    // not just once at the spawn.
    Place(Play, "A", FVector(-5, 0, 0));
    Frame(Play, 0.1f);
    ExpectNear(Effect->GetParentToWorld().GetOrigin(), FVector(-5, 0, 0));
    // The instance is fetched before the play ends so that its cleared Effect can be read
    // afterwards. The local Effect pointer is needed for the same reason, because the instance no
    // longer leads to the component after the stop.
    auto* Instance = Cast<UVFXTrackInstanceEfx>(InstanceOf(Play, "Fx"));
    FVFXVorlManager::EndVorl(Play);
    EXPECT_FALSE(Effect->bIsActive) << "deactivated at the stop";
    EXPECT_EQ(Effect->FollowedMesh, nullptr);
    EXPECT_EQ(Instance->Effect, nullptr);
}

// The loop covers 0 to 0.5 of the track. While it is held the deactivated bit stays clear; the
// frame after ReleaseLoops switches the effect off and sets the bit.
TEST_F(VFXTrackEfxTest, AReleasedLoopDeactivatesTheEffectOnceAndKeepsItsTransformMoving)
{
    UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", 0, Request(), VORLTRACK_Enabled | VORLTRACK_Loop,
                                      "        LoopStart=0.0\n        LoopEnd=0.5\n");
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = EffectOf(Play);
    ASSERT_NE(Effect, nullptr);
    auto* Instance = Cast<UVFXTrackInstanceEfx>(InstanceOf(Play, "Fx"));
    EXPECT_EQ(Instance->EfxState & VORLEFXSTATE_Deactivated, 0u);
    Play->ReleaseLoops();
    Frame(Play, 0.1f);
    EXPECT_FALSE(Effect->bIsActive);
    EXPECT_NE(Instance->EfxState & VORLEFXSTATE_Deactivated, 0u);
    // The effect is switched on again by hand to tell one deactivation from a repeated one. If the
    // instance deactivated it on every frame after the release, the next Frame would turn it off
    // again.
    Effect->ActivateSystem();
    Place(Play, "A", FVector(7, 0, 0));
    Frame(Play, 0.1f);
    EXPECT_TRUE(Effect->bIsActive) << "deactivated once only";
    // The released instance still updates, so the effect that remains visible keeps following its
    // point.
    ExpectNear(Effect->GetParentToWorld().GetOrigin(), FVector(7, 0, 0));
}

TEST_F(VFXTrackEfxTest, WaitingForEmittersKeepsAnInstancePastItsEndUnfinished)
{
    // An effect from the content folder is loaded here, because the test needs emitters that are
    // alive at first and complete after a while.
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/VFX_ColourSize.t3d");
    std::stringstream Text;
    Text << In.rdbuf();
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text.str()), Keep(CreatePackage(TEXT("EfxLive"))),
                                  Objects, Error))
        << Error.ToUtf8();
    // The system is expected as the last imported object. If that object is of another class the
    // cast gives null and the next check ends the test.
    System = Cast<UVFXParticleSystem>(Objects.back());
    ASSERT_NE(System, nullptr);

    for (const bool bWait : {false, true})
    {
        SCOPED_TRACE(bWait);
        UVFXVorlComponent* Play =
            PlayEfx("VFXTrackEfx", bWait ? VORLEFX_WaitEmitters : 0, Request(), VORLTRACK_Enabled, {}, 0.2f);
        UVFXTrackInstance* Instance = InstanceOf(Play, "Fx");
        Frame(Play, 0.1f);
        UParticleSystemComponent* Effect = EffectOf(Play);
        ASSERT_NE(Effect, nullptr);
        // One tick brings the effect to a state with unfinished emitters. The check after it makes
        // sure of that, since otherwise the wait flag would make no difference below.
        Effect->Tick(0.1f);
        ASSERT_FALSE(Effect->AllEmittersComplete());
        // The local time is set by hand past the track's end of 0.2, so the time rule is met and
        // only the emitters can hold the instance back. Without the flag it is finished at once;
        // with the flag it is not.
        Instance->LocalTime = 0.5f;
        EXPECT_EQ(Instance->IsFinished(), !bWait);
        // At most 60 ticks of 0.1, six seconds of effect time, so an effect that never completes
        // fails the check below instead of hanging the test.
        for (int32 Tick = 0; Tick < 60 && !Effect->AllEmittersComplete(); ++Tick)
            Effect->Tick(0.1f);
        ASSERT_TRUE(Effect->AllEmittersComplete());
        EXPECT_TRUE(Instance->IsFinished());
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackEfxTest, WithoutATemplateNothingIsSpawnedAndTheInstanceEndsByTime)
{
    // This has to come before PlayEfx, which then leaves the track's template null. The resource
    // name in the text leads to no effect either, so the track has nothing to spawn from.
    System = nullptr;
    UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", 0, Request(), VORLTRACK_Enabled,
                                      "        ResourceTemplate=\"NoPkg.NoEffect\"\n", 0.2f);
    Frame(Play, 0.1f);
    EXPECT_EQ(EffectOf(Play), nullptr);
    EXPECT_TRUE(Play->SpawnedEffects.empty());
    // Past the end at 0.2, time alone finishes the instance, although there is no effect to ask.
    InstanceOf(Play, "Fx")->LocalTime = 0.5f;
    EXPECT_TRUE(InstanceOf(Play, "Fx")->IsFinished());
}

// The extra light bits arrive shifted down by eight: 0x400 becomes 0x4 and 0xC00 becomes 0xC,
// added to the template's own 0x1. A mark flag adds one more light bit and also sets a bit in the
// ActorFlags of the unit it names. The last row shows that the mark flags do nothing unless
// VORLEFX_LightOverride is set as well.
TEST_F(VFXTrackEfxTest, TheLightOverrideTakesItsBitsAndMarksTheUnitsEachFrame)
{
    struct FCase
    {
        uint32 Flags;
        uint32 Light;
        uint32 CasterMark, TargetMark;
    };
    // A template without a light module has the light flags 1.
    const FCase Cases[] = {
        {VORLEFX_LightOverride, 0x1, 0, 0},
        {VORLEFX_LightOverride | 0x400, 0x1 | 0x4, 0, 0},
        {VORLEFX_LightOverride | 0xC00 | VORLEFX_MarkCaster, 0x1 | 0xC | 0x100000, 0x400, 0},
        {VORLEFX_LightOverride | VORLEFX_MarkTarget, 0x1 | 0x200000, 0, 0x800},
        {VORLEFX_MarkCaster | VORLEFX_MarkTarget, 0, 0, 0}, // no override: nothing
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Flags);
        // Both units are shared by all cases, so their marks are cleared first. Otherwise the
        // 0x400 that the third case leaves on the caster would still be there in the fourth, which
        // expects 0.
        Caster->ActorFlags &= ~ACTORBATTLE_HideRequested;
        Target->ActorFlags &= ~ACTORBATTLE_HideRequested;
        UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", C.Flags, Request());
        Frame(Play, 0.1f);
        UParticleSystemComponent* Effect = EffectOf(Play);
        ASSERT_NE(Effect, nullptr);
        EXPECT_EQ(Effect->LightOverrideFlags, C.Light);
        EXPECT_EQ(Caster->ActorFlags & ACTORBATTLE_HideRequested, C.CasterMark);
        EXPECT_EQ(Target->ActorFlags & ACTORBATTLE_HideRequested, C.TargetMark);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackEfxTest, ARequestHandsItsRegistryIdAndExtraValueAndAnIdlePlayGivesTheEffectToTheBattleActor)
{
    // The battle actor is made before the play, so that it is there to receive the effect.
    AVFXBattleActor* Battle = MakeBattle();
    FVorlPlayParam R = Request();
    R.RegistryId = 12;
    R.ExtraValue = 250;
    R.PlayFlags = VORLPLAY_CopyExtraValue | VORLPLAY_NotSequenceStep;
    UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", 0, R);
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = EffectOf(Play);
    ASSERT_NE(Effect, nullptr);
    // In the group of the id, where the stacking of its numbers finds it.
    EXPECT_EQ(Effect->GroupID, 12);
    const TArray<FVFXRegistryEntry>* Registry = GetVFXHookOrDefaults().GetRegistry();
    ASSERT_NE(Registry, nullptr);
    // One entry must carry both the component and the id; finding each of them in a different
    // entry would not be enough.
    EXPECT_TRUE(std::any_of(Registry->begin(), Registry->end(), [&](const FVFXRegistryEntry& E)
                            { return E.Component == Effect && E.GroupId == 12; }));
    // The request's ExtraValue of 250 reaches the component as its DisplayValue, with
    // VORLPLAY_CopyExtraValue set in the play flags.
    EXPECT_EQ(Effect->DisplayValue, 250);
    EXPECT_EQ(Battle->KeptParticles, TArray<UParticleSystemComponent*>{Effect});
}

TEST_F(VFXTrackEfxTest, AnEffectOnAWeaponFadesOutWithAHiddenWeapon)
{
    // The weapon is put in the slot before the play. With VORLEFX_OnEquipMesh the effect then
    // follows the weapon mesh, where the earlier test without the flag expects the body mesh.
    USkeletalMeshComponent* Weapon = GiveWeapon(Caster, 1);
    UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx", VORLEFX_OnEquipMesh, Request());
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = EffectOf(Play);
    ASSERT_NE(Effect, nullptr);
    EXPECT_EQ(Effect->FollowedMesh, Weapon);
    EXPECT_NE(Effect->VFXFlags & PSCFLAG_FollowMesh, 0u);
    EXPECT_FLOAT_EQ(Effect->ComponentColour.A, 0.8f);
    // The alpha curve still gives 0.8, so the drop to 0 comes from the weapon's scale alone. The
    // test only pins that 0.2 counts as hidden, not where the limit lies.
    Weapon->Scale = 0.2f;
    Frame(Play, 0.1f);
    EXPECT_EQ(Effect->ComponentColour.A, 0.0f);
}

// ---------------------------------------------------------------------------

TEST_F(VFXTrackEfxTest, TwoPointAxesRunBetweenThePointsAndFollowTheWeaponSocket)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        bool bEndPoint;
        FVector X, Y, Z;
    };
    // A at (100, 0, 0), B at (100, 500, 0): 500 apart along Y. The socket
    // is turned a quarter turn about Z: its Y row is -X, its Z row Z.
    const FCase Cases[] = {
        {"unscaled", 0, true, {0, 5, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"Y and Z by the distance",
         VORLEFX2_ScaleY | VORLEFX2_ScaleZ,
         true,
         {0, 5, 0},
         {-5, 0, 0},
         {0, 0, 5}},
        {"no end point: towards the origin", 0, false, {-1, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    // One weapon serves all the cases, since none of them changes it.
    GiveWeapon(Caster, 1);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The end point is given only through the appended text, so the case without one leaves
        // the track's EndPointName unset.
        UVFXVorlComponent* Play = PlayEfx("VFXTrackEfx2point", C.Flags, Request(), VORLTRACK_Enabled,
                                          C.bEndPoint ? "        EndPointName=B\n" : "");
        Place(Play, "A", FVector(100, 0, 0));
        Place(Play, "B", FVector(100, 500, 0));
        Frame(Play, 0.1f);
        UParticleSystemComponent* Effect = EffectOf(Play);
        ASSERT_NE(Effect, nullptr);
        const FMatrix& M = Effect->GetParentToWorld();
        ExpectNear(M.GetAxis(0), C.X);
        ExpectNear(M.GetAxis(1), C.Y);
        ExpectNear(M.GetAxis(2), C.Z);
        // The effect sits at its start point A in every case; the end point affects the axes only.
        ExpectNear(M.GetOrigin(), FVector(100, 0, 0));
        FVFXVorlManager::EndVorl(Play);
    }
}

// No weapon is given to the caster here, so there is no socket to take Y and Z from. The effect is
// still spawned, but its matrix stays the identity even though B lies 500 away.
TEST_F(VFXTrackEfxTest, TwoPointWithoutTheWeaponSocketLeavesTheEffectWhereItWas)
{
    UVFXVorlComponent* Play =
        PlayEfx("VFXTrackEfx2point", 0, Request(), VORLTRACK_Enabled, "        EndPointName=B\n");
    Place(Play, "B", FVector(0, 500, 0));
    Frame(Play, 0.1f);
    UParticleSystemComponent* Effect = EffectOf(Play);
    ASSERT_NE(Effect, nullptr);
    EXPECT_EQ(Effect->GetParentToWorld(), FMatrix::Identity);
}

TEST_F(VFXTrackEfxTest, TwoPointWeaponSlotByteSelectsTheSlot)
{
    // GetWeaponSlot needs only the track's own byte and its argument, so a bare object will do and
    // nothing is played.
    auto* Copy = Keep(ConstructObject<UVFXTrackEfx2point>());
    // The byte counts slots from one, so 1 to 4 mean slots 0 to 3. Values outside that range, here
    // 0 and 5, fall back to the argument, which is 2.
    for (const auto& [Byte, Slot] : {std::pair{1, 0}, {2, 1}, {4, 3}, {0, 2}, {5, 2}})
    {
        SCOPED_TRACE(Byte);
        Copy->WeaponSlot = uint8(Byte);
        EXPECT_EQ(Copy->GetWeaponSlot(2), Slot);
    }
}
} // namespace

namespace
{
// These checks read timeline data as it was imported. Nothing is played, so the battle fixture
// with its caster and target is not needed.
class VFXDamageNumberContentTest : public FVorlTest
{
};

TEST_F(VFXDamageNumberContentTest, EveryNumberTimelineShowsItsFontThroughAnEffectTrack)
{
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Timelines/EF_QJ_BTL_01.t3d");
    std::stringstream Text;
    Text << In.rdbuf();
    UPackage* Package = Keep(CreatePackage(TEXT("EF_QJ_BTL_01")));
    FString Error;
    ASSERT_TRUE(ImportVorlText(FString::FromUtf8(Text.str()), Package, Error)) << Error.ToUtf8();
    TArray<std::pair<std::string, std::string>> Cases{{"Number01", "VFX_PopupFont.VFX_PopupFont"}};
    // Adds eight names, Number01B to Number04B and Number01C to Number04C, which share one font.
    // With Number01 and its own font that makes nine timelines.
    for (const char* Kind : {"B", "C"})
        for (const char* N : {"01", "02", "03", "04"})
            Cases.push_back({std::string("Number") + N + Kind, "VFX_DamageFont.VFX_DamageFont"});
    for (const auto& [Name, Font] : Cases)
    {
        SCOPED_TRACE(Name);
        auto* Asset = FindObject<UVFXVorl>(Package, FString::FromUtf8(Name));
        ASSERT_NE(Asset, nullptr);
        // The point over the unit's head first, then the effect placed at it.
        ASSERT_EQ(Asset->Tracks.size(), 2u);
        const auto* At = Cast<UVFXTrackPoint>(Asset->Tracks[0]);
        ASSERT_NE(At, nullptr);
        EXPECT_EQ(At->Mode, 0) << "at the request's caster, the unit the number is about";
        const auto* Efx = Cast<UVFXTrackEfx>(Asset->Tracks[1]);
        ASSERT_NE(Efx, nullptr);
        // The effect track finds its point by name, so the name stored here must be the one the
        // point track carries.
        EXPECT_EQ(Efx->LocationPoint, At->m_strName);
        EXPECT_EQ(Efx->ResourceTemplate.ToUtf8(), Font);
        // Alpha 1 and scale 1 mean that the track itself neither fades nor resizes the number at
        // this time.
        EXPECT_EQ(Efx->AlphaCurve.Evaluate(0.5f), 1.0f);
        EXPECT_EQ(Efx->ScaleCurve.Evaluate(0.5f), FVector(1, 1, 1));
        // The effect track must last as long as the timeline, because an effect is deactivated
        // when its track stops.
        EXPECT_FLOAT_EQ(Efx->EndTime, Asset->Length);
    }
}
} // namespace
