/*
 * Checks how units, obstacles and meshes are hidden when they get in the camera's way. Unit boxes
 * are projected to the screen, the covered share becomes an alpha target, and the view alpha moves
 * towards it in real time; the product of a pawn's alpha factors then reaches its meshes.
 * Obstacles are found by rays and name prefix, hidden, and shown again on the next update. Hide
 * requests travel as actor flags, which ApplyActorVisibility copies to the meshes. The tuning
 * values are global, so tests that change them put the old ones back.
 */
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/SceneView.h"
#include "VorlTestKit.h"

#include <cmath>

namespace
{
// A mesh that counts how often it was attached.
class UViewHideTestMesh : public UStaticMeshComponent
{
    DECLARE_CLASS(UViewHideTestMesh, UStaticMeshComponent, CLASS_None, QuorGame)
public:
    // Changing a hidden flag has to reattach the mesh, so the difference between two readings
    // tells whether ApplyActorVisibility did so.
    int32 Attaches = 0;

protected:
    void OnAttach(FSceneInterface* InScene) override
    {
        ++Attaches;
        Super::OnAttach(InScene);
    }
};
IMPLEMENT_CLASS(UViewHideTestMesh)

class VFXViewHidingTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        // The tuning is one global object. It is copied here and reset to its defaults, so that
        // the expected numbers do not depend on earlier changes.
        Saved = GetVorlViewTuning();
        GetVorlViewTuning() = FVorlViewTuning();
        // At the origin looking down +x, 90 degrees wide, 1280 x 720.
        View = std::make_unique<FSceneView>(
            &Family, 0.0f, 0.0f, 1280.0f, 720.0f,
            MakeLookAtViewMatrix(FVector(), FVector(1.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 1.0f)),
            MakePerspectiveProjection(0.7853982f, 1280.0f / 720.0f, 10.0f));
    }
    void TearDown() override
    {
        GetVorlViewTuning() = Saved;
        FVorlTest::TearDown();
    }

    // Makes a pawn that is not spawned into the world; UpdateViewLineHiding gets its pawns as an
    // array. ViewBits are the VIEWHIDE_ flags that decide whether the pawn is protected, may cover
    // others or hides by distance.
    AQuorPawnBase* Pawn(const FVector& Location, uint32 ViewBits, float Radius = 20.0f, float Height = 40.0f)
    {
        auto* P = Keep(ConstructObject<AQuorPawnBase>());
        P->Location = Location;
        P->CollisionRadius = Radius;
        P->CollisionHeight = Height;
        P->BattleStateBits = ViewBits;
        return P;
    }
    // The frame only borrows the view, so it must not outlive the fixture. With Delta 0 the
    // targets can be tested without any alpha moving.
    FVorlViewLineFrame ViewFrame(float Delta = 0.0f, bool bImportant = true) const
    {
        FVorlViewLineFrame Frame;
        Frame.View = View.get();
        Frame.Delta = Delta;
        Frame.bImportant = bImportant;
        return Frame;
    }

    FVorlViewTuning Saved;
    // Declared before View, which is built with its address: members are destroyed in reverse
    // order, so the family outlives the view.
    FSceneViewFamily Family;
    std::unique_ptr<FSceneView> View;
};

TEST(VFXViewHiding, CoverageBecomesAnAlphaTargetWithSnapsAtBothEnds)
{
    // The fields are MinX, MinY, MaxX, MaxY, then near and far depth. The fraction is the overlap
    // divided by the area of the first box, not of this one: a 10 x 10 box inside this 100 x 100
    // box gives 1.0, and one from x = 50 to 150 gives 50 * 100 / 10000 = 0.5.
    const FVorlScreenBox Protected{0.0f, 0.0f, 100.0f, 100.0f, 10.0f, 20.0f};
    struct FCase
    {
        const char* What;
        FVorlScreenBox Cover;
        float Fraction;
        float Target;
    };
    // The target is 1 minus the fraction, so 0.97 gives 0.03. From 0.98 up it snaps to 0, and down
    // from 0.001 it snaps to 1. A box without area counts as covering nothing, which avoids a
    // division by zero.
    const FCase Cases[] = {
        {"wholly over it", {10.0f, 10.0f, 20.0f, 20.0f, 5, 6}, 1.0f, 0.0f},
        {"99 %", {1.0f, 0.0f, 101.0f, 100.0f, 5, 6}, 0.99f, 0.0f},
        {"97 %", {3.0f, 0.0f, 103.0f, 100.0f, 5, 6}, 0.97f, 0.03f},
        {"half", {50.0f, 0.0f, 150.0f, 100.0f, 5, 6}, 0.5f, 0.5f},
        {"0.05 %", {99.95f, 0.0f, 199.95f, 100.0f, 5, 6}, 0.0005f, 1.0f},
        {"beside it", {100.0f, 0.0f, 200.0f, 100.0f, 5, 6}, 0.0f, 1.0f},
        {"no area", {10.0f, 10.0f, 10.0f, 20.0f, 5, 6}, 0.0f, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        const float Fraction = CoveredFraction(C.Cover, Protected);
        EXPECT_NEAR(Fraction, C.Fraction, 2e-4f) << C.What;
        EXPECT_NEAR(CoverageAlphaTarget(Fraction), C.Target, 2e-4f) << C.What;
    }
    // Both limits belong to their snap: 0.98 already gives 0 and 0.001 already gives 1, while
    // values just inside them still give 1 minus the fraction.
    const float Thresholds[][2] = {{0.98f, 0.0f}, {0.979f, 0.021f}, {0.001f, 1.0f}, {0.0011f, 0.9989f}};
    for (const auto& T : Thresholds)
        EXPECT_NEAR(CoverageAlphaTarget(T[0]), T[1], 1e-6f) << T[0];
}

TEST_F(VFXViewHidingTest, UnitsInFrontOfAnImportantUnitFadeAndOthersStay)
{
    AQuorPawnBase* Important = Pawn(FVector(1000.0f, 0.0f, 0.0f), VIEWHIDE_Important);
    struct FCase
    {
        const char* What;
        FVector Location;
        uint32 Bits;
        bool bImportantView;
        float Target;
    };
    // Each row changes one condition of the first, the only one that hides. The unit off to the
    // side is still on screen: its centre is 640 * 400 / 500 = 512 pixels from the middle, less
    // than the 640 to the edge, so it stays because nothing overlaps.
    const FCase Cases[] = {
        {"in front", FVector(500.0f, 0.0f, 0.0f), VIEWHIDE_MayCover, true, 0.0f},
        {"in front, no view-line test", FVector(500.0f, 0.0f, 0.0f), VIEWHIDE_MayCover, false, 1.0f},
        {"in front, excluded", FVector(500.0f, 0.0f, 0.0f), VIEWHIDE_MayCover | VIEWHIDE_Excluded, true,
         1.0f},
        {"in front, may not cover", FVector(500.0f, 0.0f, 0.0f), 0, true, 1.0f},
        {"off to the side", FVector(500.0f, 400.0f, 0.0f), VIEWHIDE_MayCover, true, 1.0f},
        {"behind it", FVector(1500.0f, 0.0f, 0.0f), VIEWHIDE_MayCover, true, 1.0f},
        {"out of view", FVector(-500.0f, 0.0f, 0.0f), VIEWHIDE_MayCover, true, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        // A new pawn for each row, so no target is left over from the row before.
        AQuorPawnBase* Cover = Pawn(C.Location, C.Bits);
        // The null entry in the middle has to be skipped without ending the loop over the pawns.
        AQuorPawnBase* const Pawns[] = {Important, nullptr, Cover};
        UpdateViewLineHiding(Pawns, ViewFrame(0.0f, C.bImportantView));
        EXPECT_FLOAT_EQ(Cover->ViewAlphaTarget, C.Target) << C.What;
        EXPECT_FLOAT_EQ(Important->ViewAlphaTarget, 1.0f) << C.What;
    }
    // A covering unit half behind the camera does not project: hidden.
    AQuorPawnBase* Straddling = Pawn(FVector(5.0f, 0.0f, 0.0f), VIEWHIDE_MayCover);
    // With a radius of 20 at x = 5 the box reaches from -15 to 25, so some of its corners lie
    // behind the camera.
    AQuorPawnBase* const Pawns[] = {Important, Straddling};
    UpdateViewLineHiding(Pawns, ViewFrame());
    EXPECT_FLOAT_EQ(Straddling->ViewAlphaTarget, 0.0f);
}

TEST_F(VFXViewHidingTest, ProjectedBoxesSpanTheCornersWithTheirViewDepth)
{
    FVorlScreenBox Box;
    // The view looks along x, so the depths are the distance minus and plus the radius: 1000 - 20
    // and 1000 + 20.
    ASSERT_TRUE(ProjectUnitBox(*View, FVector(1000.0f, 0.0f, 0.0f), 20.0f, 40.0f, Box));
    EXPECT_NEAR(Box.NearZ, 980.0f, 1e-2f);
    EXPECT_NEAR(Box.FarZ, 1020.0f, 1e-2f);
    // Centred on screen, wider at the near face: 20 / 980 of half the width.
    EXPECT_NEAR((Box.MinX + Box.MaxX) * 0.5f, 640.0f, 1e-2f);
    // At 90 degrees, half the screen width spans as many units as the depth. The near face
    // therefore reaches 640 * 20 / 980, about 13.06 pixels from the centre.
    EXPECT_NEAR(Box.MaxX - 640.0f, 640.0f * 20.0f / 980.0f, 1e-2f);
    const FVorlScreenBox Before = Box;
    EXPECT_FALSE(ProjectUnitBox(*View, FVector(-100.0f, 0.0f, 0.0f), 20.0f, 40.0f, Box));
    EXPECT_EQ(Box.MinX, Before.MinX); // a failed projection leaves the box
    // Scaling keeps the centre. MinX + MaxX is twice the centre, so the sum must not change while
    // the width doubles.
    const FVorlScreenBox Grown = Box.Scaled(2.0f);
    EXPECT_NEAR(Grown.Width(), Box.Width() * 2.0f, 1e-3f);
    EXPECT_NEAR(Grown.MinX + Grown.MaxX, Box.MinX + Box.MaxX, 1e-3f);
}

TEST(VFXViewHiding, CameraDistanceFadesByTheNearerRangeEdges)
{
    // Radius 10, height 10: horizontal range 30 (fade from 27), vertical range 80 (fade from 64).
    struct FCase
    {
        const char* What;
        float Distance, Gap;
        int32 Larger;
        float Target;
    };
    // Each fade runs from 0 at its start to 1 at the edge of its range. At distance 29.4 the
    // horizontal one is (29.4 - 27) / 3 = 0.8, and at a gap of 72 the vertical one is (72 - 64) /
    // 16 = 0.5. CamHideIsLerge picks the larger when 1 and the smaller when 0.
    const FCase Cases[] = {
        {"0.9 of the range starts the fade", 27.0f, 0.0f, 1, 0.0f},
        {"0.95 of the range is half", 28.5f, 0.0f, 1, 0.5f},
        {"inside the fade start: the vertical fade", 20.0f, 0.0f, 1, 0.0f},
        {"inside, half way up the vertical fade", 20.0f, 72.0f, 1, 0.5f},
        {"both fades, the larger", 29.4f, 72.0f, 1, 0.8f},
        {"both fades, the smaller", 29.4f, 72.0f, 0, 0.5f},
        {"beyond the horizontal range", 30.0f, 0.0f, 1, 1.0f},
        {"above the vertical range", 10.0f, 80.0f, 1, 1.0f},
    };
    FVorlViewTuning& Tuning = GetVorlViewTuning();
    // This test does not use the fixture, so it saves and restores the global tuning itself. The
    // EXPECT checks do not leave the function, so the restore is reached even when a case fails.
    const FVorlViewTuning Saved = Tuning;
    for (const FCase& C : Cases)
    {
        Tuning.CamHideIsLerge = C.Larger;
        // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the horizontal
        // distance is exactly Distance. The camera stands at height 100, which leaves Gap as the
        // vertical distance.
        const FVector Unit(C.Distance * 0.6f, C.Distance * 0.8f, 100.0f + C.Gap);
        EXPECT_NEAR(CameraDistanceAlphaTarget(1.0f, Unit, 10.0f, 10.0f, FVector(0.0f, 0.0f, 100.0f)),
                    C.Target, 1e-4f)
            << C.What;
    }
    Tuning = Saved;
}

TEST_F(VFXViewHidingTest, ViewAlphaApproachesItsTargetInRealTimeWhateverTheTimeScale)
{
    struct FCase
    {
        float TimeScale, Delta;
        float From;
        bool bHide; // target 0 (next to the camera), else 1
        float Alpha;
    };
    // The step is 2 per real second, and real time is Delta / TimeScale: 0.1 / 1 and 0.05 / 0.5
    // both give 0.1 s and a step of 0.2. At time scale 0 nothing moves. From 0.1 the step would
    // end at -0.1, so it stops at 0.
    const FCase Cases[] = {
        {1.0f, 0.1f, 1.0f, true, 0.8f},   {0.5f, 0.05f, 1.0f, true, 0.8f},
        {0.0f, 0.1f, 1.0f, true, 1.0f},   {1.0f, 0.1f, 0.1f, true, 0.0f}, // passing the target stops on it
        {0.5f, 0.05f, 0.5f, false, 0.7f},                                 // up at the plus rate
    };
    for (const FCase& C : Cases)
    {
        // At x = 5 the unit is within the hide distance of the camera at the origin. At y = 500 it
        // is far outside, so its target is 1.
        FVector Place = C.bHide ? FVector(5.0f, 0.0f, 0.0f) : FVector(0.0f, 500.0f, 0.0f);
        AQuorPawnBase* P = Pawn(Place, VIEWHIDE_DistanceHide, 10.0f, 10.0f);
        P->AlphaFactors[PAWNALPHA_View] = C.From;
        P->AlphaFactors[PAWNALPHA_Fade] = 0.5f;
        P->FadeRate = -1.0f;
        AQuorPawnBase* const Pawns[] = {P};
        // The view-line test is switched off, so only the distance decides the target.
        FVorlViewLineFrame Frame = ViewFrame(C.Delta, false);
        Frame.TimeScale = C.TimeScale;
        UpdateViewLineHiding(Pawns, Frame);
        EXPECT_NEAR(P->AlphaFactors[PAWNALPHA_View], C.Alpha, 1e-5f) << C.TimeScale << " " << C.From;
        // Mirrors the rule for a stopped clock: no real time passes, and nothing is divided by
        // zero. The fade factor runs on the same clock with its own rate, so 0.1 s at -1 takes it
        // from 0.5 to 0.4.
        const float RealDelta = C.TimeScale != 0.0f ? C.Delta / C.TimeScale : 0.0f;
        EXPECT_NEAR(P->AlphaFactors[PAWNALPHA_Fade], 0.5f - RealDelta, 1e-5f) << C.TimeScale;
    }
}

TEST_F(VFXViewHidingTest, ImportantUnitsLinedUpOnScreenDriftTheCameraYaw)
{
    AQuorPawnBase* Far = Pawn(FVector(1000.0f, 0.0f, 0.0f), VIEWHIDE_Important);
    AQuorPawnBase* Near = Pawn(FVector(300.0f, 0.0f, 0.0f), VIEWHIDE_Important);
    AQuorPawnBase* Aside = Pawn(FVector(300.0f, -250.0f, 0.0f), VIEWHIDE_Important);
    struct FCase
    {
        const char* What;
        AQuorPawnBase* B;
        bool bPlayUnits;
        float Drift;
    };
    // The drift is a rate times Delta: 10922 * 0.1 = 1092.2. It needs the two units to be named in
    // the frame as well as lined up. Aside is 640 * 250 / 300, about 533 pixels left of the
    // middle, so it does not overlap the far unit.
    const FCase Cases[] = {
        {"the nearer one over the farther", Near, true, 10922.0f * 0.1f},
        {"not the play's units", Near, false, 0.0f},
        {"the nearer one far to the left", Aside, true, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        AQuorPawnBase* const Pawns[] = {Far, C.B};
        FVorlViewLineFrame Frame = ViewFrame(0.1f);
        Frame.bDriftTest = true;
        Frame.UnitA = C.bPlayUnits ? Far : nullptr;
        Frame.UnitB = C.bPlayUnits ? C.B : nullptr;
        EXPECT_NEAR(UpdateViewLineHiding(Pawns, Frame), C.Drift, 1e-2f) << C.What;
    }
}

TEST(VFXViewHiding, ObstacleNamesBeginWithTheFullPrefixInAnyCase)
{
    // The whole prefix, underscore included, must stand at the very start. "OBS_PT" is one letter
    // short and "XOBS_PTN" has it one place too late.
    const std::pair<const char16_t*, bool> Cases[] = {
        {u"OBS_PTN_01", true}, {u"obs_ptn_01", true}, {u"Obs_Ptn", true},    {u"OBSPTN_01", false},
        {u"OBS_PT", false},    {u"XOBS_PTN", false},  {u"OBS-PTN01", false},
    };
    for (const auto& [Name, bObstacle] : Cases)
        EXPECT_EQ(IsObstacleName(FString(Name)), bObstacle) << FString(Name).ToUtf8();
}

TEST_F(VFXViewHidingTest, ObstaclesOnTheViewRaysAreHiddenAndShownAgainNextTime)
{
    auto SpawnProp = [&](const char* Name, const FVector& Location)
    {
        AActor* Prop = World->SpawnActor(AActor::StaticClass(), FName(*FString::FromUtf8(Name)), Location);
        auto* Cyl = ConstructObject<UCylinderComponent>(Prop);
        Cyl->SetCylinderSize(30.0f, 100.0f);
        // The rays need something to hit: the cylinder becomes the collision component and
        // collision is switched on below.
        Prop->CollisionComponent = Cyl;
        Prop->SetCollision(true, true);
        return Prop;
    };
    AActor* Near = SpawnProp("obs_ptn_near", FVector(300.0f, 0.0f, 0.0f));
    AActor* Far = SpawnProp("OBS_PTN_far", FVector(900.0f, 0.0f, 0.0f));
    AActor* Plain = SpawnProp("OBSPTN_plain", FVector(600.0f, 0.0f, 0.0f));
    AActor* Beyond = SpawnProp("OBS_PTN_beyond", FVector(2000.0f, 0.0f, 0.0f));
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    // Near, Plain and Far stand in one line, so a ray must not end at its first hit, or Far would
    // stay visible.
    HideObstaclesOnRays(*Global, *World, FVector(), FRotator());
    EXPECT_TRUE(Near->bHidden);
    EXPECT_TRUE(Far->bHidden);
    EXPECT_FALSE(Plain->bHidden);
    EXPECT_FALSE(Beyond->bHidden); // past the 1500 of the rays
    // The comparison includes the order, so the nearer obstacle has to come first.
    EXPECT_EQ(Global->HiddenObstacles, (TArray<AActor*>{Near, Far}));

    // The next frame shows them first; a group hide keeps its obstacle hidden.
    Far->HideGroup = 3;
    UpdateObstacleHiding(Global); // no player view: nothing is hidden again
    EXPECT_FALSE(Near->bHidden);
    EXPECT_TRUE(Far->bHidden);
    EXPECT_TRUE(Global->HiddenObstacles.empty());
}

TEST_F(VFXViewHidingTest, RequestedHideBitsReachTheMeshesWithAReattach)
{
    AQuorPawnBase* P = Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass()));
    auto* Mesh = ConstructObject<UViewHideTestMesh>(P);
    P->AttachComponent(Mesh);
    P->AttachedComponents.push_back(Mesh); // listed twice: changed once
    struct FCase
    {
        uint32 Requested;
        bool bHidden, bNoShadow;
        bool bReattached;
    };
    // The rows build on each other, so their order matters. Bit 0x400 hides the mesh and 0x800 its
    // shadow. A reattach is expected only when the request differs from the row before, and just
    // one even when the mesh is listed twice.
    const FCase Cases[] = {
        {0x400, true, false, true}, {0x400, true, false, false}, {0xc00, true, true, true},
        {0x800, false, true, true}, {0, false, false, true},     {0, false, false, false},
    };
    for (const FCase& C : Cases)
    {
        const int32 Before = Mesh->Attaches;
        // Replaces the request bits alone. The applied bits stay as the last call left them.
        P->ActorFlags = (P->ActorFlags & ~ACTORBATTLE_HideRequested) | C.Requested;
        ApplyActorVisibility(P);
        EXPECT_EQ(Mesh->HiddenGame, C.bHidden) << C.Requested;
        EXPECT_EQ(Mesh->HiddenShadow, C.bNoShadow) << C.Requested;
        EXPECT_EQ(Mesh->Attaches - Before, C.bReattached ? 1 : 0) << C.Requested;
        // The applied bits lie two places below the requested ones: 0x400 becomes 0x100, and 0xc00
        // becomes 0x300.
        EXPECT_EQ(P->ActorFlags & ACTORBATTLE_HideApplied, C.Requested >> 2) << C.Requested;
    }
}

TEST_F(VFXViewHidingTest, HideRequestsAreDroppedByUnitsAndMeshActorsOnly)
{
    AActor* Unit = World->SpawnActor(AQuorPawnBase::StaticClass());
    AActor* MeshActor = World->SpawnActor(ASkeletalMeshActor::StaticClass());
    AActor* Other = World->SpawnActor(AActor::StaticClass());
    // 0xf00 sets the request bits 0xc00 and the applied bits 0x300 together. Clearing must drop
    // only the requests, so 0x300 remains; the plain actor is not touched at all.
    for (AActor* A : {Unit, MeshActor, Other})
        A->ActorFlags |= 0xf00;
    ClearHideRequests(World);
    EXPECT_EQ(Unit->ActorFlags & 0xf00, 0x300u);
    EXPECT_EQ(MeshActor->ActorFlags & 0xf00, 0x300u);
    EXPECT_EQ(Other->ActorFlags & 0xf00, 0xf00u);
}

TEST_F(VFXViewHidingTest, UnitMeshesTakeTheProductOfTheAlphaFactors)
{
    AQuorPawnBase* P = Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass()));
    auto* Weapon = ConstructObject<UViewHideTestMesh>(P);
    P->AttachedComponents.push_back(Weapon);
    P->AlphaFactors[PAWNALPHA_View] = 0.5f;
    P->AlphaFactors[PAWNALPHA_Fade] = 0.5f;
    // 0.5 * 0.5 * 0.8 = 0.2, which holds only if the factors not set here start at 1.
    P->AlphaFactors[4] = 0.8f;
    ApplyActorVisibility(P);
    EXPECT_FLOAT_EQ(P->MeshAlpha, 0.2f);
    EXPECT_FLOAT_EQ(Weapon->Opacity, 0.2f);

    auto* MeshActor = Cast<ASkeletalMeshActor>(World->SpawnActor(ASkeletalMeshActor::StaticClass()));
    MeshActor->SkeletalMeshComponent = ConstructObject<USkeletalMeshComponent>(MeshActor);
    // A mesh actor has a single alpha instead of factors, and it is passed on as it is.
    MeshActor->ActorAlpha = 0.25f;
    ApplyActorVisibility(MeshActor);
    EXPECT_FLOAT_EQ(MeshActor->SkeletalMeshComponent->Opacity, 0.25f);
}

TEST(VFXViewHiding, TuningValuesAreSetAndReadByTheirConsoleKeys)
{
    const FVorlViewTuning Saved = GetVorlViewTuning();
    // Keys ignore case but must match in full, so "ObsHideLen" is refused below. The value arrives
    // as a float even for an integer setting, whose text then reads "0".
    EXPECT_TRUE(SetVorlViewTuning(FString(u"camhideislerge"), 0.0f));
    EXPECT_TRUE(SetVorlViewTuning(FString(u"ObsHideLength"), 900.0f));
    EXPECT_FALSE(SetVorlViewTuning(FString(u"ObsHideLen"), 1.0f));
    EXPECT_EQ(GetVorlViewTuning().CamHideIsLerge, 0);
    EXPECT_FLOAT_EQ(GetVorlViewTuning().ObsHideLength, 900.0f);
    EXPECT_EQ(GetVorlViewTuningText(FString(u"CamHideIsLerge")).ToUtf8(), "0");
    EXPECT_TRUE(GetVorlViewTuningText(FString(u"nothing")).IsEmpty());
    GetVorlViewTuning() = Saved;
}
} // namespace
