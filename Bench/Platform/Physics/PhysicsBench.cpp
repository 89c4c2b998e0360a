// Line traces per second on the fixture level: through the world (actor
// selection, trace flags, the hit's physical material) against Bullet's own
// closest-hit ray test over the same shapes. The program ends by printing the
// world's speed as a fraction of raw Bullet's.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Engine/WorldCollision.h"

#include "Bench/Support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Also the item count of one iteration, since each benchmark iteration traces the whole list.
constexpr int32 RayCount = 1024;

struct FRay
{
    FVector Start, End;
};

// Rays from above down across the level (walls, step, volume, both ground halves), and some along it.
const std::vector<FRay>& Rays()
{
    // Built once from a fixed seed, so both benchmarks, and every run of the program, trace the
    // same rays.
    static const std::vector<FRay> List = []
    {
        std::vector<FRay> Out;
        uint32 Seed = 12345;
        // A linear congruential step that wraps at 32 bits. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, and dividing by 2^24 gives a value from 0 up to but not
        // including 1.
        auto Next = [&] { return float((Seed = Seed * 1664525u + 1013904223u) >> 8) / float(1 << 24); };
        for (int32 I = 0; I < RayCount; ++I)
        {
            // Maps each draw to -1000 up to 1000, at height 400.
            const FVector Top(Next() * 2000 - 1000, Next() * 2000 - 1000, 400);
            // Every fourth ray, 256 of the 1024, runs level at height 50, 800 along X and 300
            // along Y. The other 768 drop straight from 400 to -100.
            if (I % 4 == 3)
                Out.push_back({FVector(Top.X, Top.Y, 50), FVector(Top.X + 800, Top.Y + 300, 50)});
            else
                Out.push_back({Top, FVector(Top.X, Top.Y, -100)});
        }
        return Out;
    }();
    return List;
}

UWorld* FixtureWorld()
{
    // Loads the map once and shares it; FRawLevel copies its shapes from this same world. Base
    // directory and classes must be set up before LoadMap. A failed load ends the program, so
    // callers never see null.
    static UWorld* const World = []
    {
        GLog->SetEcho(false);
        GFileManager->SetBaseDir(FString::FromUtf8(VDK_GAME_DIR "/Binaries"));
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        FString Error;
        UWorld* W = UWorld::LoadMap(TEXT("PhysicsFixture"), Error);
        if (!W)
        {
            std::fprintf(stderr, "PhysicsFixture: %s\n", Error.ToUtf8().c_str());
            std::exit(1);
        }
        // Rooted for the rest of the process, because the static pointer alone doesn't keep the
        // world from being collected.
        W->AddToRoot();
        return W;
    }();
    return World;
}

// The same level's shapes in a bare Bullet collision world.
struct FRawLevel
{
    // Declaration order is construction order: the dispatcher takes the configuration's address,
    // and the world takes all three, so World has to come after them.
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
    // Bullet stores plain pointers from object to shape and from shape to triangle mesh and takes
    // no ownership. These three vectors own them; moving a unique_ptr into a vector leaves the
    // pointee's address unchanged.
    std::vector<std::unique_ptr<btTriangleMesh>> Meshes;
    std::vector<std::unique_ptr<btCollisionShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Objects;

    FRawLevel()
    {
        for (AActor* Actor : FixtureWorld()->GetActors())
        {
            std::unique_ptr<btCollisionShape> Shape;
            if (auto* Mesh = Cast<UStaticMeshCollisionComponent>(Actor->CollisionComponent))
            {
                auto Tris = std::make_unique<btTriangleMesh>();
                // Looks up a corner through the index list. Vertices are flat triples of floats,
                // so index value 5 reads floats 15, 16 and 17.
                const auto V = [&](int32 I)
                {
                    const size_t K = size_t(Mesh->Indices[size_t(I)]) * 3;
                    return btVector3(Mesh->Vertices[K], Mesh->Vertices[K + 1], Mesh->Vertices[K + 2]);
                };
                // Three indices make a triangle: T = 2 uses entries 6, 7 and 8.
                for (int32 T = 0; T < Mesh->GetTriangleCount(); ++T)
                    Tris->addTriangle(V(T * 3), V(T * 3 + 1), V(T * 3 + 2));
                // The true asks for quantized bounds in the tree, which take less memory. The
                // shape refers to Tris, so the mesh is kept in Meshes.
                Shape = std::make_unique<btBvhTriangleMeshShape>(Tris.get(), true);
                Meshes.push_back(std::move(Tris));
            }
            else if (auto* Brush = Cast<UBrushComponent>(Actor->CollisionComponent);
                     Brush && Brush->GetBrush())
            {
                const TArray<float> Points = Brush->GetBrush()->GetCollisionPoints();
                auto Hull = std::make_unique<btConvexHullShape>();
                // Points are flat triples too. Testing I + 2 stops before an incomplete one: with
                // 7 floats it reads those at 0 and 3 and leaves the last float.
                for (size_t I = 0; I + 2 < Points.size(); I += 3)
                    Hull->addPoint(btVector3(Points[I], Points[I + 1], Points[I + 2]));
                Shape = std::move(Hull);
            }
            // Actors whose collision is neither a mesh nor a brush with a model add nothing to the
            // raw world.
            if (!Shape)
                continue;
            // The object keeps its default identity transform, so the vertices and hull points act
            // as world coordinates.
            auto Obj = std::make_unique<btCollisionObject>();
            Obj->setCollisionShape(Shape.get());
            World.addCollisionObject(Obj.get());
            Shapes.push_back(std::move(Shape));
            Objects.push_back(std::move(Obj));
        }
    }
};

void BM_WorldLineTrace(benchmark::State& State)
{
    UWorld* World = FixtureWorld();
    int64 Hits = 0;
    for (auto _ : State)
        for (const FRay& R : Rays())
        {
            FCheckResult Hit;
            // The end point comes before the start. A true result means the path was clear, so it
            // counts as 0 and a hit as 1.
            Hits += World->SingleLineCheck(Hit, nullptr, R.End, R.Start,
                                           TRACE_World | TRACE_Volumes | TRACE_Material)
                        ? 0
                        : 1;
        }
    benchmark::DoNotOptimize(Hits);
    State.SetItemsProcessed(State.iterations() * RayCount);
}
BENCHMARK(BM_WorldLineTrace);

void BM_BulletRayTest(benchmark::State& State)
{
    // Static because the library may call this function several times; the shapes are copied and
    // the trees built once, ahead of the timed loop.
    static FRawLevel Level;
    int64 Hits = 0;
    for (auto _ : State)
        for (const FRay& R : Rays())
        {
            const btVector3 From(R.Start.X, R.Start.Y, R.Start.Z), To(R.End.X, R.End.Y, R.End.Z);
            // A fresh callback for each ray, as it remembers the closest fraction found so far and
            // would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback Callback(From, To);
            Level.World.rayTest(From, To, Callback);
            Hits += Callback.hasHit() ? 1 : 0;
        }
    benchmark::DoNotOptimize(Hits);
    State.SetItemsProcessed(State.iterations() * RayCount);
}
BENCHMARK(BM_BulletRayTest);

} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const auto Ours = Reporter.Seconds.find("BM_WorldLineTrace");
    const auto Raw = Reporter.Seconds.find("BM_BulletRayTest");
    // Times are compared, so raw Bullet goes on top: 1000 ns against 1250 ns for the world prints
    // 0.80. Both cover the same rays per iteration.
    if (Ours != Reporter.Seconds.end() && Raw != Reporter.Seconds.end() && Ours->second > 0)
        std::printf(
            "line traces, %d rays: world %.0f ns, raw Bullet %.0f ns; the world traces at %.2f of raw "
            "Bullet's speed (goal 0.80)\n",
            RayCount, Ours->second, Raw->second, Raw->second / Ours->second);
    return 0;
}
