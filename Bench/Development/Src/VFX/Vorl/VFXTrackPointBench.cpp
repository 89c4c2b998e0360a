// Point-track updates over 16 points of mixed modes (bones, sockets, pawns,
// union and battle places, between two points, a history) and orientation
// types, against a plain loop over 16 records doing the same matrix products:
// the offset and post rotations in their orders, the frame of a direction and
// the two products, then the rotator. Prints updates a second and the ratio.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"

#include <array>
#include <cstdio>

namespace
{
constexpr int32 GPoints = 16;
constexpr float GDelta = 1.0f / 30.0f;

// One row describes one point, and the row index is the point number. bSocket sets the socket flag
// and also picks the name looked up; bHistory adds the history length and its delay curve.
struct FPointSetup
{
    uint8 Mode;
    uint8 DirType;
    bool bSocket;
    bool bHistory;
};
// Mode 2 reads points 0 and 1; type 3 aims at point 5.
constexpr std::array<FPointSetup, GPoints> GSetups = {{
    {0, 0, false, false},
    {1, 2, false, false},
    {3, 1, false, false},
    {4, 10, false, false},
    {5, 12, false, false},
    {29, 14, false, false},
    {7, 4, false, false},
    {8, 8, true, false},
    {12, 16, true, false},
    {26, 2, false, false},
    {28, 0, false, false},
    {30, 13, false, false},
    {31, 15, false, false},
    {2, 3, false, false},
    {0, 7, false, true},
    {32, 5, true, false},
}};

// Numbers start at 1, so point 0 carries number 1 and point 5 number 6. Tracks and the references
// between them both take their names from here; a name built any other way could leave a reference
// without its point.
FName PointName(int32 I)
{
    return FName(TEXT("Point"), I + 1, FNAME_Add);
}

// A curve that gives V at any time, which keeps the inputs the same in every iteration. Outer is
// the track that uses it.
UDistributionVectorConstant* Constant(UObject* Outer, const FVector& V)
{
    auto* D = ConstructObject<UDistributionVectorConstant>(Outer);
    D->Constant = V;
    return D;
}

// The curve values point I runs with.
FVector OffsetOf(int32 I)
{
    return FVector(10.0f + I, -5.0f, 20.0f);
}
// This, OffsetOf and PostTurnOf feed both benchmarks, so the two sides work on equal values. Point
// 4 gets offset (14, -5, 20), offset turn (20, 10, 34) and post turn (0, 12, -15).
FVector OffsetTurnOf(int32 I)
{
    return FVector(5.0f * I, 10.0f, 30.0f + I);
}
FVector PostTurnOf(int32 I)
{
    return FVector(0.0f, 3.0f * I, -15.0f);
}

// A root bone, a child 90 above it and a socket a further 30 above the child. The names must match
// those FScene gives the points and the request, "chara_center" and "wepstart".
USkeletalMesh* MakeSkeleton()
{
    auto* Mesh = ConstructObject<USkeletalMesh>();
    Mesh->AddToRoot();
    Mesh->RefSkeleton = {FMeshBone{FName(TEXT("plan_trans"))}, FMeshBone{FName(TEXT("chara_center"))}};
    Mesh->RefSkeleton[1].ParentIndex = 0;
    Mesh->RefSkeleton[1].Position = FVector(0, 0, 90);
    // Comes after the parent link and position are set, because the inverse reference matrices are
    // derived from them.
    Mesh->CalculateInvRefMatrices();
    auto* Socket = ConstructObject<USkeletalMeshSocket>(Mesh);
    Socket->SocketName = FName(TEXT("wepstart"));
    Socket->BoneName = FName(TEXT("chara_center"));
    Socket->RelativeLocation = FVector(0, 0, 30);
    Mesh->Sockets.push_back(Socket);
    return Mesh;
}

// Both pawns share one skeleton but have their own body component. Yaw is in rotator units, 65536
// to a full turn, so 16384 is 90 degrees.
AQuorPawnBase* MakePawn(UWorld* World, USkeletalMesh* Skeleton, int32 Unit, const FVector& At, int32 Yaw)
{
    auto* Pawn = World->SpawnActor<AQuorPawnBase>();
    Pawn->AddToRoot();
    Pawn->UnitIndex = Unit;
    Pawn->Location = At;
    Pawn->Rotation = FRotator(0, Yaw, 0);
    auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
    Body->SkeletalMesh = Skeleton;
    Body->LocalToWorld = FRotationTranslationMatrix(Pawn->Rotation, At);
    Body->UpdateSkeletonPose();
    Pawn->Mesh = Body;
    // The slots are set up first, then each is pointed at the body component, so no separate
    // weapon mesh has to be built.
    InitPawnWeaponSlots(Pawn);
    for (FQuorWeaponSlot& Slot : Pawn->WeaponSlots)
        Slot.Mesh = Body;
    return Pawn;
}

struct FScene
{
    // The order matters: classes first, then the manager and the world, and GWorld before the
    // battle actor is spawned. The component comes last, once the asset holds all its tracks.
    FScene()
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Manager = std::make_unique<FVFXVorlManager>();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        if (AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle())
        {
            Host->SideCentre[0] = FVector(1000, 0, 0);
            Host->SideCentre[1] = FVector(-1000, 0, 0);
            Host->BattleCentre = FVector(0, 300, 0);
        }
        // The links are held by reference, so these assignments change the shared set that other
        // code reads. The replacements are simple functions of the unit: the caster, unit 3, gets
        // union position (30, 60, 1) and yaw 3000.
        FVorlPointLinks& Links = VorlPointLinks();
        Links.GetUnionPosition = [](const AQuorPawnBase* Pawn)
        { return FVector(10.0f * Pawn->UnitIndex, 20.0f * Pawn->UnitIndex, 1.0f); };
        Links.GetUnionFacing = [](const AQuorPawnBase* Pawn)
        { return FRotator(0, 1000 * Pawn->UnitIndex, 0); };
        Links.RotateUnitLayoutPosition = [](int32 Unit, int32) { return FVector(Unit, 2.0f * Unit, 0.0f); };
        Links.GetPawnHeadHeight = [](AActor* Actor) { return Actor->Location.Z + 150.0f; };

        USkeletalMesh* Skeleton = MakeSkeleton();
        Request.Caster = MakePawn(World, Skeleton, 3, FVector(100, 0, 0), 16384);
        Request.Target = MakePawn(World, Skeleton, 47, FVector(-200, 50, 0), 0);
        Request.BoneName = FName(TEXT("chara_center"));

        Asset = ConstructObject<UVFXVorl>();
        Asset->AddToRoot();
        Asset->Length = -1.0f;
        for (int32 I = 0; I < GPoints; ++I)
        {
            const FPointSetup& S = GSetups[size_t(I)];
            auto* P = ConstructObject<UVFXTrackPoint>(Asset);
            P->m_strName = PointName(I);
            P->TrackFlags = VORLTRACK_Enabled;
            // Far beyond any time the benchmark reaches, so no point's window closes during a run.
            P->EndTime = 1e9f;
            P->Mode = S.Mode;
            P->DirType = P->DirType2 = S.DirType;
            P->UseSocket = S.bSocket ? 1 : 0;
            P->BoneName = FName(S.bSocket ? TEXT("wepstart") : TEXT("chara_center"));
            P->ScaleRole = VPOINT_NoScaleRole;
            // The plain loop repeats both choices from the index: odd points set the offset mode,
            // and the rotation order cycles through 0 to 5. Point 9 has mode 1 and order 3. Change
            // them in both places or the two sides stop doing the same products.
            P->OffsetMode = uint8(I & 1);
            P->OffsetRotationOrder = P->PostRotationOrder = uint8(I % 6);
            // Every point gets all three references, whatever its mode; its Mode and DirType
            // decide whether they matter.
            P->PointA = PointName(0);
            P->PointB = PointName(1);
            P->AimPoint = PointName(5);
            P->OffsetCurve.Distribution = Constant(P, OffsetOf(I));
            P->OffsetRotationCurve.Distribution = Constant(P, OffsetTurnOf(I));
            P->PostRotationCurve.Distribution = Constant(P, PostTurnOf(I));
            if (I % 3 == 0)
                P->OffsetSpinCurve.Distribution = Constant(P, FVector(0, 0, 2));
            if (S.bHistory)
            {
                // The 0.02 s delay is shorter than one step of 1/30 s.
                P->HistoryLength = 5;
                auto* Step = ConstructObject<UDistributionFloatConstant>(P);
                Step->Constant = 0.02f;
                P->HistoryDelayCurve.Distribution = Step;
            }
            // Runs after the last curve of this point is assigned, so that none is left out.
            InitializeRawDistributions(P);
            Asset->Tracks.push_back(P);
        }
        Component = ConstructObject<UVFXVorlComponent>();
        Component->AddToRoot();
        Component->Attach(nullptr, nullptr, FMatrix());
        Component->SetVorl(Asset, Request);
        Component->AdvanceTime(GDelta); // every point starts
    }
    // Held by pointer so that it can be created in the constructor body, after class registration;
    // a plain member would be constructed before that body runs.
    std::unique_ptr<FVFXVorlManager> Manager;
    UWorld* World = nullptr;
    FVorlPlayParam Request;
    UVFXVorl* Asset = nullptr;
    UVFXVorlComponent* Component = nullptr;
};

FScene& Scene()
{
    static FScene S;
    return S;
}

// Calls each track's update directly instead of advancing the component, so the component's own
// per-frame work is not timed. The local time must then be moved by hand before each update.
void BM_PointTrackUpdates(benchmark::State& State)
{
    FScene& S = Scene();
    const TArray<UVFXTrackInstance*>& Instances = S.Component->GetInstances();
    // The item count assumes GPoints updates per iteration, so a different number of instances
    // would give a wrong rate.
    if (Instances.size() != size_t(GPoints))
    {
        State.SkipWithError("the points did not start");
        return;
    }
    for (auto _ : State)
        for (UVFXTrackInstance* Instance : Instances)
        {
            Instance->LocalTime += GDelta;
            Instance->Track->UpdateInstance(Instance, GDelta);
        }
    // Checked after the timed loop, so the test costs nothing in the result. An instance without
    // the flag fails the benchmark rather than reporting a time for partial work.
    for (UVFXTrackInstance* Instance : Instances)
        if (!(Cast<UVFXTrackInstancePoint>(Instance)->PointState & VPOINTSTATE_HasPrevLocation))
            State.SkipWithError("a point ended its update early");
    State.SetItemsProcessed(int64(State.iterations()) * GPoints);
}
BENCHMARK(BM_PointTrackUpdates)->Unit(benchmark::kMicrosecond);

// The same products over plain records: a base place and direction per point.
struct FBarePoint
{
    FVector Offset, OffsetTurn, PostTurn, Base, Direction;
    int32 Order = 0;
    bool bTurnOffset = false;
    FMatrix Result;
    FVector Euler;
};

void BM_PlainMatrixProducts(benchmark::State& State)
{
    std::array<FBarePoint, GPoints> Points;
    for (int32 I = 0; I < GPoints; ++I)
    {
        FBarePoint& P = Points[size_t(I)];
        P.Offset = OffsetOf(I);
        P.OffsetTurn = OffsetTurnOf(I);
        P.PostTurn = PostTurnOf(I);
        P.Base = FVector(100.0f - 20.0f * I, 30.0f * I, 90.0f);
        P.Direction = FVector(-300.0f + 7.0f * I, 50.0f, 0.0f);
        P.Order = I % 6;
        P.bTurnOffset = (I & 1) != 0;
    }
    for (auto _ : State)
    {
        for (FBarePoint& P : Points)
        {
            FMatrix Offset;
            MakeAxisOrderRotationMatrix(Offset, P.Order, P.OffsetTurn);
            // Odd points turn the offset by the rotation just built, even points use it as it is.
            // The matrix still holds only that rotation when it is read; the origin is written
            // afterwards.
            Offset.SetOrigin(P.bTurnOffset ? Offset.TransformNormal(P.Offset) : P.Offset);
            FMatrix Post;
            MakeAxisOrderRotationMatrix(Post, P.Order, P.PostTurn);
            FMatrix Frame;
            MakeMatrixFromDirection(P.Direction, Frame);
            Frame.SetOrigin(P.Base);
            // With row vectors the left factor applies first: the post rotation, then the offset,
            // then the frame placed at the base.
            P.Result = Post * Offset * Frame;
            const FRotator R = P.Result.Rotator();
            // The factor is 360 / 65536, rotator units to degrees, so a yaw of 16384 becomes 90.
            // The vector holds roll, pitch and yaw in that order.
            P.Euler =
                FVector(R.Roll * 0.0054931640625f, R.Pitch * 0.0054931640625f, R.Yaw * 0.0054931640625f);
        }
        benchmark::DoNotOptimize(Points.data());
    }
    State.SetItemsProcessed(int64(State.iterations()) * GPoints);
}
BENCHMARK(BM_PlainMatrixProducts)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Track = Reporter.Seconds["BM_PointTrackUpdates"];
    const double Plain = Reporter.Seconds["BM_PlainMatrixProducts"];
    // Times are in microseconds for all 16 points. A track time of 8 us gives 16 * 1e6 / 8 =
    // 2,000,000 updates a second; against 2 us for the plain loop the ratio is 0.25, and values
    // below 1 mean the tracks are slower.
    if (Track > 0.0 && Plain > 0.0)
        std::printf("%d points: track %.3f us (%.0f updates/s), plain products %.3f us (%.0f/s); "
                    "plain/track %.2f (speed ratio)\n",
                    GPoints, Track, GPoints * 1e6 / Track, Plain, GPoints * 1e6 / Plain, Plain / Track);
    return 0;
}
