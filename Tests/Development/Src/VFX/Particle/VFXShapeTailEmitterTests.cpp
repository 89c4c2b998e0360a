/*
 * Checks shape-tail emitters, and in passing the blur kinds, from spawning through ticking to the
 * draws they issue. One group of tests plays an effect and inspects the live particle records and
 * their payloads. Another turns an instance into render data, or builds such data by hand, and
 * calls the placing, scaling and transform steps directly. The first tail kind makes every shape a
 * particle of its own, while the second keeps a path per particle and draws several copies along
 * it. Draw interfaces that count meshes or record corners stand in for the renderer, so no picture
 * is needed.
 */
#include "Platform/Engine/ParticleHooks.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <memory>

namespace
{
// Counts the meshes drawn.
struct FDrawCounter : FPrimitiveDrawInterface
{
    FDrawCounter() : FPrimitiveDrawInterface(nullptr) {}
    // Counts calls, not vertices or triangles, so a test can equate the number with the shapes
    // drawn as long as each shape is one mesh.
    void DrawMesh(const FMeshElement&) override { ++Draws; }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    int32 Draws = 0;
};

// Builds type data, plays it at 30 spawns a second and gives access to the raw records. The
// helpers are used in order: MakeTypeData, PlayWith, TickUntil, then Spawned or RenderDataOf.
class VFXShapeTailEmitterTest : public FVFXTest
{
protected:
    // A shape-tail effect spawning 30 particles a second; head size X 10,
    // tail size X 2, size scale 1.
    template <class TTypeData> TTypeData* MakeTypeData(int32 Shapes, float Spacing, int32 bDistance)
    {
        auto* T = Make<TTypeData>();
        // The count is stored as given and PostEditChange is not called, so values below 2 reach
        // the emitter instance just as they would from saved content.
        T->m_iShapeMax = Shapes;
        T->bDistanceMode = bDistance;
        SetFloat(T->Spacing, T, Spacing);
        SetFloat(T->SizeScale, T, 1.0f);
        SetVector(T->HeadSize, T, FVector(10, 10, 10));
        SetVector(T->TailSize, T, FVector(2, 2, 2));
        SetVector(T->HeadColor, T, FVector(1, 1, 1));
        SetVector(T->TailColor, T, FVector(1, 1, 1));
        SetFloat(T->HeadAlpha, T, 1.0f);
        SetFloat(T->TailAlpha, T, 1.0f);
        return T;
    }
    template <class TInstance> TInstance* PlayWith(UParticleModuleTypeDataBase* TypeData)
    {
        // The type data module has to be on the level before Play, because it decides which kind
        // of instance is created.
        FEffect E = MakeEffect(30.0f, 10.0f);
        E.Level->TypeDataModule = TypeData;
        UVFXParticleSystemComponent* Component = Play(E);
        Component->ActivateSystem();
        FParticleEmitterInstance* Instance = Component->EmitterInstances[0];
        // This check backs the static_cast below, which tests nothing itself. TInstance must be
        // the instance kind that belongs to the type data passed in.
        EXPECT_TRUE(Instance->IsA(&TInstance::StaticType));
        return static_cast<TInstance*>(Instance);
    }
    // The particle spawned S-th (the record slot; the index array runs newest first).
    static FBaseParticle* Spawned(FParticleEmitterInstance* Instance, int32 S)
    {
        // Slots lie ParticleStride bytes apart, so the address is the start of the block plus S
        // strides. Slot S holds the S-th spawn only as long as no earlier particle has died and
        // given up its slot. The widening to size_t comes before the multiplication.
        return reinterpret_cast<FBaseParticle*>(Instance->ParticleData.get() +
                                                size_t(S) * Instance->ParticleStride);
    }
    // The instance's render data as the engine makes them: through the effect table.
    static std::unique_ptr<FDynamicEmitterDataBase> RenderDataOf(FParticleEmitterInstance* Instance)
    {
        // The hook is shared by all emitters, so it is swapped only around the one GetDynamicData
        // call and then put back. The caller owns the result, which unique_ptr frees.
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        const auto Saved = Hooks.CreateSubUVEmitterDynamicData;
        Hooks.CreateSubUVEmitterDynamicData = &MakeVFXSubUVRenderData;
        std::unique_ptr<FDynamicEmitterDataBase> Made(Instance->GetDynamicData(false));
        Hooks.CreateSubUVEmitterDynamicData = Saved;
        return Made;
    }
    static void TickUntil(FParticleEmitterInstance* Instance, int32 Count)
    {
        // The limit of 200 frames, about 6.7 s, ends the loop when an emitter never reaches Count.
        // More than Count particles may be alive afterwards.
        for (int32 Frame = 0; Frame < 200 && Instance->ActiveParticles < Count; ++Frame)
            Instance->Tick(1.0f / 30.0f, false);
        // A fatal check inside a helper leaves only the helper. The calling test carries on, so it
        // still has to cope with too few particles or fail by its own checks.
        ASSERT_GE(Instance->ActiveParticles, Count);
    }
};
} // namespace

TEST_F(VFXShapeTailEmitterTest, ChainsNeedTwoShapesWhenEditedAndWhenLoaded)
{
    auto* Edited = MakeTypeData<UVFXParticleModuleTypeDataShapeTail>(1, 0.0f, 0);
    Edited->PostEditChange(nullptr);
    EXPECT_EQ(Edited->m_iShapeMax, 2);
    // Content saved with no shapes still forms chains of two.
    for (const int32 Loaded : {0, -4})
    {
        // No PostEditChange runs on this path, so the instance itself must raise the count: both 0
        // and -4 become 2.
        auto* Tail = PlayWith<FVFXParticleShapeTailEmitterInstance>(
            MakeTypeData<UVFXParticleModuleTypeDataShapeTail>(Loaded, 0.0f, 1));
        EXPECT_EQ(Tail->ShapeCount, 2);
        auto* Tail2 = PlayWith<FVFXParticleShapeTail2EmitterInstance>(
            MakeTypeData<UVFXParticleModuleTypeDataShapeTail2>(Loaded, 0.0f, 1));
        EXPECT_EQ(Tail2->ShapeCount, 2);
        EXPECT_EQ(Tail2->DistanceTableLength, 2);
        TickUntil(Tail2, 2); // the distance table divides by N - 1
    }
}

TEST_F(VFXShapeTailEmitterTest, SpawnsFormChainsThatStartAsCopiesOfTheHead)
{
    auto* Instance = PlayWith<FVFXParticleShapeTailEmitterInstance>(
        MakeTypeData<UVFXParticleModuleTypeDataShapeTail>(3, 15.0f, 0));
    TickUntil(Instance, 5);
    // The gap is the shape's place in the chain times the spacing in frames, over 30 frames a
    // second: shape 1 waits 1 × 15 / 30 = 0.5 s and shape 2 waits 1 s.
    const float Gaps[] = {0.0f, 0.5f, 1.0f}; // 15 frames a step
    for (int32 I = 0; I < 5; ++I)
    {
        FBaseParticle* P = Spawned(Instance, I);
        const auto& Payload = *Instance->ShapePayload<FVFXShapeTailPayload>(P);
        // Spawns fill chains in order, three at a time. Spawn 4 has index 4 % 3 = 1, so it is the
        // first follower in the chain that began with spawn 3.
        EXPECT_EQ(Payload.ShapeIndex, I % 3) << I;
        EXPECT_NEAR(Payload.Gap, Gaps[I % 3], 1e-5f) << I;
        // Subtracting the place in the chain gives the head's slot: for I = 4 that is 4 - 1 = 3,
        // and for a head it is the particle itself.
        const FBaseParticle* Head = Spawned(Instance, I - I % 3);
        EXPECT_TRUE(P->BaseVelocity.Equals(Head->BaseVelocity)) << I;
        EXPECT_EQ(P->BaseColor.A, Head->BaseColor.A) << I;
    }
    // For this kind the start-delay block is found at the shape payload's own offset, so the two
    // offsets must stay equal. The second tail kind reports 0 instead.
    EXPECT_EQ(Instance->GetStartDelayBlockOffset(), Instance->ShapePayloadOffset);
}

TEST_F(VFXShapeTailEmitterTest, TimeModeShapesWaitTheirGapBeforeShowing)
{
    auto* Instance = PlayWith<FVFXParticleShapeTailEmitterInstance>(
        MakeTypeData<UVFXParticleModuleTypeDataShapeTail>(2, 3.0f, 0));
    TickUntil(Instance, 2);
    FBaseParticle* Shape = Spawned(Instance, 1);
    auto& Payload = *Instance->ShapePayload<FVFXShapeTailPayload>(Shape);
    ASSERT_EQ(Payload.ShapeIndex, 1);
    ASSERT_NEAR(Payload.Gap, 0.1f, 1e-5f); // three frames
    // The age at birth is kept because a waiting shape must not grow older; otherwise it would
    // lose lifetime before it was ever seen.
    const float Born = Shape->RelativeTime;
    int32 Frames = 0;
    while (Payload.bVisible == 0 && Frames < 10)
    {
        // True suppresses spawning, unlike in TickUntil, so no new particles disturb the record
        // that Shape and Payload refer to. Payload is a reference and shows each tick's changes.
        Instance->Tick(1.0f / 30.0f, true);
        ++Frames;
        if (!Payload.bVisible)
        {
            // Size zero is what hides a waiting shape, so both its size and its age are checked on
            // every frame of the wait.
            EXPECT_EQ(Shape->Size.X, 0.0f) << Frames;
            EXPECT_EQ(Shape->RelativeTime, Born) << Frames;
        }
    }
    EXPECT_EQ(Payload.bVisible, 1);
    // The shape's own counter must be exact: 0.1 s at 1/30 s a frame is 3. The loop's count gets
    // only a lower bound, since it includes any tick that did not count towards the wait.
    EXPECT_EQ(Payload.FramesWaited, 3); // the gap in frames
    EXPECT_GE(Frames, 3);
}

TEST_F(VFXShapeTailEmitterTest, Tail2HistoryFollowsSpacingAndMode)
{
    struct FCase
    {
        float Spacing;
        int32 bDistance;
        int32 History, Table;
    } Cases[] = {
        {1.0f, 0, 240, 0}, {-3.0f, 0, 480, 0}, {0.0f, 1, 400, 4}, {1.0f, 1, 800, 4}, {-2.0f, 1, 400, 4}};
    // With four shapes, distance mode keeps a table of four entries and time mode keeps none. The
    // history also depends on the sign of the spacing: in distance mode +1 gives 800 entries,
    // while 0 and -2 give 400.
    for (const FCase& C : Cases)
    {
        auto* Instance = PlayWith<FVFXParticleShapeTail2EmitterInstance>(
            MakeTypeData<UVFXParticleModuleTypeDataShapeTail2>(4, C.Spacing, C.bDistance));
        EXPECT_EQ(Instance->HistoryLength, C.History) << C.Spacing << " distance " << C.bDistance;
        EXPECT_EQ(Instance->DistanceTableLength, C.Table) << C.Spacing << " distance " << C.bDistance;
        EXPECT_EQ(Instance->GetStartDelayBlockOffset(), 0);
    }
}

TEST_F(VFXShapeTailEmitterTest, Tail2DistanceTableSumsHalfShapes)
{
    auto* Instance = PlayWith<FVFXParticleShapeTail2EmitterInstance>(
        MakeTypeData<UVFXParticleModuleTypeDataShapeTail2>(5, 0.0f, 1));
    TickUntil(Instance, 1);
    const FVFXShapeTail2Payload Payload =
        ReadShapeTail2Payload(*Instance->GetParticle(0), Instance->ShapePayloadOffset);
    ASSERT_NE(Payload.DistanceTable, nullptr);
    // The table has no block of its own; it starts right after the last path entry. Changing
    // HistoryLength therefore moves the table, and both must fit in the same storage.
    EXPECT_EQ(reinterpret_cast<const void*>(Payload.DistanceTable),
              reinterpret_cast<const void*>(Payload.Path + Instance->HistoryLength));
    // Five shapes from size 10 to 2 have sizes 10, 8, 6, 4, 2. Each step adds half of both
    // neighbours, so that they just touch: (10 + 8) / 2 = 9, then 7, 5 and 3, which sums to 9, 16,
    // 21 and 24.
    const float Expected[] = {0, 9, 16, 21, 24};
    for (int32 I = 0; I < 5; ++I)
        EXPECT_FLOAT_EQ(Payload.DistanceTable[I], Expected[I]) << I;
}

TEST_F(VFXShapeTailEmitterTest, Tail2HandsEachParticleItsOwnCopyOfItsPath)
{
    auto* Instance = PlayWith<FVFXParticleShapeTail2EmitterInstance>(
        MakeTypeData<UVFXParticleModuleTypeDataShapeTail2>(3, 0.0f, 0));
    TickUntil(Instance, 3);
    std::unique_ptr<FDynamicEmitterDataBase> Made = RenderDataOf(Instance);
    auto* Data = dynamic_cast<FDynamicVFXShapeTailEmitterData2*>(Made.get());
    ASSERT_NE(Data, nullptr);
    const int32 Count = Data->Source.ActiveParticleCount;
    ASSERT_GE(Count, 3);
    EXPECT_EQ(Data->HistoryLength, Instance->HistoryLength);
    // The path search starts at the last entry, so the whole history is open to the first particle
    // drawn.
    EXPECT_EQ(Data->PathSearchStart, Instance->HistoryLength - 1);
    // One buffer holds all the copied paths, cut into equal slices: particle I's path starts at I
    // × SliceBytes.
    ASSERT_EQ(Data->Paths.size(), size_t(Data->SliceBytes) * size_t(Count));
    EXPECT_EQ(Data->Values.size(), size_t(Count));
    std::vector<const uint8*> Starts;
    for (int32 I = 0; I < Count; ++I)
    {
        const FVFXShapeTail2Payload CopyPayload =
            ReadShapeTail2Payload(Data->GetMutableParticle(I), Instance->ShapePayloadOffset);
        const FVFXShapeTail2Payload LivePayload =
            ReadShapeTail2Payload(*Instance->GetParticle(I), Instance->ShapePayloadOffset);
        const FVFXShapeTail2Payload* Copy = &CopyPayload;
        const FVFXShapeTail2Payload* Live = &LivePayload;
        const auto* Start = reinterpret_cast<const uint8*>(Copy->Path);
        EXPECT_EQ(Start, Data->Paths.data() + size_t(Data->SliceBytes) * size_t(I)) << I;
        // The copy must not point into the live particle, whose path goes on changing as the
        // emitter ticks while the render data are still in use.
        EXPECT_NE(Copy->Path, Live->Path) << I;
        EXPECT_TRUE(Copy->Path[0].Position.Equals(Live->Path[0].Position)) << I;
        Starts.push_back(Start);
    }
    // Sorting puts equal pointers next to each other, so finding no equal neighbours proves that
    // no two particles share a slice.
    std::sort(Starts.begin(), Starts.end());
    EXPECT_EQ(std::adjacent_find(Starts.begin(), Starts.end()), Starts.end());

    // A particle just filled draws every copy where it was recorded.
    FBaseParticle& Newest = Data->GetMutableParticle(Count - 1);
    const FVector Recorded = ReadShapeTail2Payload(Newest, Instance->ShapePayloadOffset).Path[0].Position;
    for (int32 N = 2; N >= 0; --N)
    {
        // The start of the search is state of the render data, not of the particle, so it is set
        // back before each placement. Without this, one copy's result could depend on the copy
        // placed before it.
        Data->PathSearchStart = Data->HistoryLength - 1;
        ASSERT_TRUE(Data->PlaceShapeCopy(Newest, N)) << N;
        EXPECT_TRUE(Newest.Location.Equals(Recorded)) << N;
        // The payload is read again because ReadShapeTail2Payload returns a value, not a
        // reference. Placing a copy changes the record itself: both its location and the shape
        // index in the payload.
        EXPECT_EQ(ReadShapeTail2Payload(Newest, Instance->ShapePayloadOffset).ShapeIndex, N);
    }
}

TEST_F(VFXShapeTailEmitterTest, DistanceCopiesLieAlongThePathOrAreNotDrawn)
{
    // A straight path 1 unit a step along +X, newest at X = 0.
    FDynamicVFXShapeTailEmitterData2 Data(nullptr, 0, 0, nullptr);
    Data.bDistanceMode = 1;
    Data.HistoryLength = 40;
    // The payload sits directly behind the base particle, and Bytes below is sized to match.
    Data.ShapePayloadOffset = int32(sizeof(FBaseParticle));
    std::vector<FVFXShapePathEntry> Path(40);
    for (int32 I = 0; I < 40; ++I)
        Path[size_t(I)] = {FVector(float(I), 0, 0), 0.0f};
    // The table is in units of particle size. With size 2 the three copies lie 0, 10 and 100 units
    // back along the path.
    float Table[3] = {0.0f, 5.0f, 50.0f};
    std::vector<uint8> Bytes(sizeof(FBaseParticle) + sizeof(FVFXShapeTail2Payload));
    auto& Particle = *reinterpret_cast<FBaseParticle*>(Bytes.data());
    FVFXShapeTail2Payload Payload{};
    Particle.Size = FVector(2, 2, 2);
    // The payload only borrows these pointers, so Path and Table must outlive every PlaceShapeCopy
    // call.
    Payload.Path = Path.data();
    Payload.DistanceTable = Table;
    Payload.Gap = 0.0f;
    WriteShapeTail2Payload(Particle, Data.ShapePayloadOffset, Payload);
    EXPECT_TRUE(Data.PlaceShapeCopy(Particle, 0));
    EXPECT_TRUE(Particle.Location.Equals(FVector(0, 0, 0)));
    // 5 × size 2 = 10 units back along the path.
    EXPECT_TRUE(Data.PlaceShapeCopy(Particle, 1));
    // The path has one unit between entries, so 10 units back falls on entry 10, at X = 10.
    EXPECT_NEAR(Particle.Location.X, 10.0f, 1e-4f);
    // 100 units is past the 38 segments walked.
    EXPECT_FALSE(Data.PlaceShapeCopy(Particle, 2));
    // A copy that does not fit on the path also has its location reset, so the previous copy's X =
    // 10 must not remain.
    EXPECT_TRUE(Particle.Location.Equals(FVector()));
}

TEST_F(VFXShapeTailEmitterTest, ContentPlaysAsItsKind)
{
    struct FCase
    {
        const char* File;
        const FParticleEmitterInstanceType* Kind;
    } Cases[] = {
        {"VFX_Blur.t3d", &FVFXParticleBlurEmitterInstance::StaticType},
        {"VFX_Blur2.t3d", &FVFXParticleBlur2EmitterInstance::StaticType},
        {"VFX_ShapeTailTime.t3d", &FVFXParticleShapeTailEmitterInstance::StaticType},
        {"VFX_ShapeTailDistance.t3d", &FVFXParticleShapeTailEmitterInstance::StaticType},
        {"VFX_ShapeTail2Time.t3d", &FVFXParticleShapeTail2EmitterInstance::StaticType},
        {"VFX_ShapeTail2Distance.t3d", &FVFXParticleShapeTail2EmitterInstance::StaticType},
    };
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Materials/M_VFXBlur.t3d");
    std::stringstream Material;
    Material << In.rdbuf();
    // Created before the material is imported and kept until the test ends, so it covers the
    // import and all the cases.
    FSourceShaderDirectory Shaders;
    for (UObject* Object : ImportAllText(Material.str()))
        Keep(Object);
    for (const FCase& C : Cases)
    {
        UVFXParticleSystem* System = nullptr;
        for (UObject* Object : ImportAllText(ReadEffect(C.File)))
            if (auto* Found = Cast<UVFXParticleSystem>(Object))
                System = Keep(Found);
        ASSERT_NE(System, nullptr) << C.File;
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        Component->ActivateSystem();
        ASSERT_FALSE(Component->EmitterInstances.empty()) << C.File;
        FParticleEmitterInstance* Instance = Component->EmitterInstances[0];
        ASSERT_TRUE(Instance->IsA(C.Kind)) << C.File;
        // IsA also accepts kinds derived from C.Kind, so it could pass for a more special
        // instance. Comparing Type() pins down the exact kind.
        EXPECT_EQ(Instance->Type(), C.Kind) << C.File;
        for (int32 Frame = 0; Frame < 20; ++Frame)
            Instance->Tick(1.0f / 30.0f, false);
        EXPECT_GT(Instance->ActiveParticles, 0) << C.File;
        std::unique_ptr<FDynamicEmitterDataBase> Made = RenderDataOf(Instance);
        ASSERT_NE(Made, nullptr) << C.File;
        // The two blur kinds share one emitter type and base, which is checked before the
        // static_cast. The other branch tests both tail kinds against a single class, so the
        // second kind's data must also be an instance of the first's.
        if (C.Kind == &FVFXParticleBlurEmitterInstance::StaticType ||
            C.Kind == &FVFXParticleBlur2EmitterInstance::StaticType)
        {
            EXPECT_EQ(Made->EmitterType, VFXDET_Blur) << C.File;
            EXPECT_NE(static_cast<FDynamicVFXBlurDataBase*>(Made.get())->Source.MaterialProxy, nullptr)
                << C.File;
        }
        else
            EXPECT_NE(dynamic_cast<FDynamicVFXShapeTailEmitterData*>(Made.get()), nullptr) << C.File;
    }
}

TEST_F(VFXShapeTailEmitterTest, ShapesGoFromTheHeadsValuesToTheTails)
{
    FDynamicVFXShapeTailEmitterData Data(nullptr, 0, 0, nullptr);
    // Five shapes make four steps, so shape K lies K / 4 of the way from head to tail: 0 at K = 0,
    // a half at K = 2 and 1 at K = 4.
    Data.ShapeCount = 5;
    FVFXShapeValues Values;
    Values.HeadSize = FVector(10, 10, 10), Values.TailSize = FVector(2, 4, 6);
    Values.HeadColour = FLinearColor(1, 1, 1, 1), Values.TailColour = FLinearColor(0, 0.5f, 0, 0.2f);
    Values.SizeScale = 0.5f;
    // Square sprites (alignment 0) take the curves' X on every axis; others
    // read them as (depth, width, height).
    struct FCase
    {
        uint8 Alignment;
        int32 K;
        FVector Size;
        FLinearColor Colour;
    } Cases[] = {
        {0, 0, FVector(10, 10, 10), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f)},
        {0, 2, FVector(6, 6, 6), FLinearColor(0.25f, 0.375f, 0.25f, 0.6f)},
        {0, 4, FVector(2, 2, 2), FLinearColor(0.0f, 0.25f, 0.0f, 0.2f)},
        {1, 0, FVector(10, 10, 10), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f)},
        {1, 2, FVector(7, 8, 6), FLinearColor(0.25f, 0.375f, 0.25f, 0.6f)},
        {1, 4, FVector(4, 6, 2), FLinearColor(0.0f, 0.25f, 0.0f, 0.2f)},
    };
    // For K = 2 the curves give size (6, 7, 8). Alignment 0 uses 6 on every axis; alignment 1 puts
    // width, height and depth into X, Y and Z, hence (7, 8, 6). The colour is midway, (0.5, 0.75,
    // 0.5, 0.6), times the particle's own 0.5 grey with alpha 1, which gives (0.25, 0.375, 0.25,
    // 0.6).
    for (const FCase& C : Cases)
    {
        Data.Source.ScreenAlignment = C.Alignment;
        // ScaleShape changes the particle in place, so every case starts from a fresh one. A
        // reused particle would be scaled twice.
        FBaseParticle P{};
        P.Size = FVector(2, 2, 2); // with the size scale 0.5: the curve's sizes
        P.Color = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f);
        Data.ScaleShape(P, Values, C.K);
        EXPECT_TRUE(P.Size.Equals(C.Size, 1e-4f)) << int32(C.Alignment) << " shape " << C.K;
        EXPECT_NEAR(P.Color.R, C.Colour.R, 1e-5f) << C.K;
        EXPECT_NEAR(P.Color.G, C.Colour.G, 1e-5f) << C.K;
        EXPECT_NEAR(P.Color.A, C.Colour.A, 1e-5f) << C.K;
    }
}

namespace
{
// A shape-tail particle record with a core block and a stored origin of
// (1, 2, 3), seen by a camera at (-50, 0, 0) looking down +X.
constexpr int32 TailCoreOffset = int32(sizeof(FBaseParticle));
// The blocks follow one another without gaps: base particle, core block, spawn-transform block.
// Each offset is the one before plus that block's size, and the stride is the end of the last.
constexpr int32 TailSpawnOffset = TailCoreOffset + int32(sizeof(FVFXCoreBlock));
constexpr int32 TailStride = TailSpawnOffset + int32(sizeof(FVFXSpawnTransformBlock));

// Makes render data for one particle whose location, old location and core transform all agree on
// the given place. The stored origin differs from it, so a test can tell which of the two a
// coordinate mode used.
std::unique_ptr<FDynamicVFXShapeTailEmitterData> MakePlacedTail(const FVector& Location)
{
    auto Data = MakeTestRenderData<FDynamicVFXShapeTailEmitterData>(1, TailCoreOffset, TailStride);
    Data->SpawnTransformBlockOffset = TailSpawnOffset;
    Data->ShapeCount = 2;
    FBaseParticle& P = Data->GetMutableParticle(0);
    P.Location = P.OldLocation = Location;
    auto* Core = reinterpret_cast<FVFXCoreBlock*>(reinterpret_cast<uint8*>(&P) + TailCoreOffset);
    const FMatrix T = FTranslationMatrix(Location);
    // Copies the matrix as raw bytes, so the block's Transform must have the same layout and size
    // as FMatrix::M.
    std::memcpy(Core->Transform, T.M, sizeof(T.M));
    reinterpret_cast<FVFXSpawnTransformBlock*>(reinterpret_cast<uint8*>(&P) + TailSpawnOffset)->Position =
        FVector(1, 2, 3);
    return Data;
}

// Records the sub-UV corners drawn.
struct FCornerRecorder : FPrimitiveDrawInterface
{
    FCornerRecorder() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Mesh) override
    {
        // The cast holds only for sub-UV sprite meshes. The vertices are copied, as the data
        // belong to the caller and need not last beyond the draw. Corners of later meshes are
        // appended.
        const auto* V = static_cast<const FParticleSpriteSubUVVertex*>(Mesh.DynamicVertexData);
        Corners.insert(Corners.end(), V, V + Mesh.NumDynamicVertices);
    }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    // The middle of the first quad drawn.
    FVector Centre() const
    {
        // The sum is always divided by four, so the result is a centre only when at least four
        // corners were recorded. Check the corner count first.
        FVector Sum;
        for (size_t I = 0; I < 4 && I < Corners.size(); ++I)
            Sum += Corners[I].Position;
        return Sum / 4.0f;
    }
    std::vector<FParticleSpriteSubUVVertex> Corners;
};
} // namespace

TEST_F(VFXShapeTailEmitterTest, TheTailTransformPlacesShapesAboutTheCameraByCoordinateMode)
{
    const FVFXTestView View(FVector(-50, 0, 0));
    // Camera at P = (-50, 0, 0); its right, up and forward axes are world Y,
    // Z and X; the stored origin O is (1, 2, 3).
    struct FCase
    {
        int32 Mode;
        uint32 ExtraFlags;
        FVector Location, Origin;
    } Cases[] = {
        {0, 0, FVector(100, 5, 0), FVector(100, 5, 0)},
        {0, VFXRF_ViewPlaced, FVector(100, 5, 0), FVector(101, 7, 3)}, // + O
        {1, 0, FVector(100, 5, 0), FVector(50, 5, 0)},                 // + P
        // + P + forward O.x + up O.y + right O.z - O
        {2, 0, FVector(100, 5, 0), FVector(50, 6, -1)},
        {3, 0, FVector(100, 5, 0), FVector(51, 7, 3)}, // + O + P
        // O's (y, z, x) in the camera's frame: 2 right, 3 up, 1 ahead.
        {4, 0, FVector(0, 0, 0), FVector(-49, 2, 3)},
    };
    // Mode 2 traced: (100, 5, 0) + (-50, 0, 0) is (50, 5, 0). Adding 1 forward, 2 up and 3 right
    // gives (51, 8, 2), and taking away (1, 2, 3) leaves (50, 6, -1).
    for (const FCase& C : Cases)
    {
        auto Data = MakePlacedTail(C.Location);
        Data->bPerParticleRotation = 1;
        Data->AttachMode = C.Mode;
        // The flag is added with OR, so the flags already set by MakePlacedTail stay on.
        Data->Flags |= C.ExtraFlags;
        Data->View = View.Get();
        // Called directly rather than through Render, so the view, mode and flags it reads must
        // all be set beforehand.
        Data->BuildParticleTransform(Data->GetMutableParticle(0), false);
        EXPECT_TRUE(Data->ParticleTransform.GetOrigin().Equals(C.Origin, 1e-3f))
            << "mode " << C.Mode << ": " << Data->ParticleTransform.GetOrigin().X << ", "
            << Data->ParticleTransform.GetOrigin().Y << ", " << Data->ParticleTransform.GetOrigin().Z;
    }
}

TEST_F(VFXShapeTailEmitterTest, ShapesOfTheCameraModesAreDrawnWhereTheTransformPutsThem)
{
    const FVFXTestView View(FVector(-50, 0, 0));
    FPassMaterial Material;
    // Unrotated particles: the transform moves the particle's own location,
    // once (the preparation leaves it).
    struct FCase
    {
        int32 Mode;
        FVector Centre;
    } Cases[] = {{0, FVector(100, 5, 0)}, {1, FVector(50, 5, 0)}, {3, FVector(51, 7, 3)}};
    for (const FCase& C : Cases)
    {
        auto Data = MakePlacedTail(FVector(100, 5, 0));
        Data->AttachMode = C.Mode;
        Data->Source.MaterialProxy = &Material;
        FCornerRecorder PDI;
        // The full Render path runs here, to catch a camera offset applied by both the preparation
        // and the transform. In mode 1 the right X is 100 - 50 = 50; applied twice it would be 0.
        Data->Render(nullptr, &PDI, View.Get(), 0);
        // One particle makes one quad, although ShapeCount is 2: for this kind a shape is a
        // particle, not an extra copy. Four corners are also what Centre needs.
        ASSERT_EQ(PDI.Corners.size(), 4u) << C.Mode;
        EXPECT_TRUE(PDI.Centre().Equals(C.Centre, 1e-3f)) << "mode " << C.Mode << ": " << PDI.Centre().X
                                                          << ", " << PDI.Centre().Y << ", " << PDI.Centre().Z;
    }
}

TEST_F(VFXShapeTailEmitterTest, Tail2DrawsEveryCopyItFindsOnce)
{
    auto* Instance = PlayWith<FVFXParticleShapeTail2EmitterInstance>(
        MakeTypeData<UVFXParticleModuleTypeDataShapeTail2>(3, 0.0f, 0));
    TickUntil(Instance, 2);
    std::unique_ptr<FDynamicEmitterDataBase> Made = RenderDataOf(Instance);
    auto* Data = dynamic_cast<FDynamicVFXShapeTailEmitterData2*>(Made.get());
    ASSERT_NE(Data, nullptr);
    FPassMaterial Material;
    Data->Source.MaterialProxy = &Material;
    FDrawCounter PDI;
    FVFXTestView View;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    // With zero spacing in time mode every copy is found, so two particles with three shapes each
    // make 6 draws.
    EXPECT_EQ(PDI.Draws, 3 * Data->Source.ActiveParticleCount);
    // Nothing is drawn without shapes.
    Data->ShapeCount = 0;
    PDI.Draws = 0;
    Data->Render(nullptr, &PDI, View.Get(), 0);
    EXPECT_EQ(PDI.Draws, 0);
}

TEST_F(VFXShapeTailEmitterTest, EveryParticleSearchesItsWholePathForItsCopies)
{
    // Two particles 1 s old on paths of one entry a frame; copies 3 frames apart.
    const int32 History = 30, Payload = int32(sizeof(FBaseParticle));
    // The record is the base particle with the tail payload right behind it and nothing in
    // between.
    const int32 Stride = Payload + int32(sizeof(FVFXShapeTail2Payload));
    FDynamicVFXShapeTailEmitterData2 Data(nullptr, 0, 0, nullptr);
    FPassMaterial Material;
    Data.Flags = VFXRF_Visible;
    Data.ShapeCount = 3, Data.HistoryLength = History, Data.ShapePayloadOffset = Payload;
    Data.Source.MaterialProxy = &Material;
    Data.Source.ParticleStride = Stride;
    Data.Source.ActiveParticleCount = 2;
    // Zeroed storage gives every field not set below a defined value. It must be sized before
    // GetMutableParticle is used, since that returns references into it.
    Data.Source.ParticleData.assign(size_t(2 * Stride), 0);
    Data.Source.ParticleIndices = {0, 1};
    std::vector<FVFXShapePathEntry> Paths[2];
    for (int32 I = 0; I < 2; ++I)
    {
        Paths[I].resize(History);
        // The coordinates label the entry: Y is the particle and Z is how many frames ago it was
        // recorded. The recorded time falls by 1/30 s per entry, from 1.0 at the newest.
        for (int32 E = 0; E < History; ++E)
            Paths[I][size_t(E)] = {FVector(100, float(I), float(E)), 1.0f - float(E) / 30.0f};
        FBaseParticle& P = Data.GetMutableParticle(I);
        P.RelativeTime = 1.0f, P.OneOverMaxLifetime = 1.0f, P.Size = FVector(1, 1, 1);
        FVFXShapeTail2Payload Shape{};
        // For this kind the gap counts frames, not seconds: copy 2 lies 2 × 3 = 6 frames back,
        // which is 0.2 s.
        Shape.Gap = 3.0f;
        Shape.Path = Paths[I].data();
        WriteShapeTail2Payload(P, Payload, Shape);
    }
    FDrawCounter PDI;
    FVFXTestView View;
    Data.Render(nullptr, &PDI, View.Get(), 0);
    // Two particles times three copies. If the search for the second particle began where the
    // first one's had ended, some of its copies would be missed.
    EXPECT_EQ(PDI.Draws, 6); // the second particle's copies too
    // Rendering may have moved the search start, so it is set to the last entry before this direct
    // call.
    Data.PathSearchStart = History - 1;
    FBaseParticle& Second = Data.GetMutableParticle(1);
    ASSERT_TRUE(Data.PlaceShapeCopy(Second, 2));
    // 0.2 s back: the entry of six frames (seven where the frame times round down).
    EXPECT_GE(Second.Location.Z, 6.0f);
    EXPECT_LE(Second.Location.Z, 7.0f);
}

TEST_F(VFXShapeTailEmitterTest, DistanceShapesShowOnceFarEnoughAndBrokenChainsHide)
{
    auto* Instance = PlayWith<FVFXParticleShapeTailEmitterInstance>(
        MakeTypeData<UVFXParticleModuleTypeDataShapeTail>(3, 0.0f, 1));
    TickUntil(Instance, 3);
    // The walk runs from the last index (the oldest spawn here) to the first.
    const int32 Last = Instance->ActiveParticles - 1;
    FBaseParticle* Head = Instance->GetParticle(Last);
    FBaseParticle* Shape = Instance->GetParticle(Last - 1);
    auto* HeadPayload = Instance->ShapePayload<FVFXShapeTailPayload>(Head);
    auto* ShapePayload = Instance->ShapePayload<FVFXShapeTailPayload>(Shape);
    // These checks confirm the assumed order, in which the head has the higher index and its first
    // follower the one below. All that follows depends on it.
    ASSERT_EQ(HeadPayload->ShapeIndex, 0);
    ASSERT_EQ(ShapePayload->ShapeIndex, 1);
    ShapePayload->bVisible = 0;
    // The gap is set by hand, so the limit does not depend on the sizes in the type data.
    ShapePayload->Gap = 50.0f;
    Shape->Location = Head->Location + FVector(49.0f, 0, 0);
    // A zero time step leaves distance as the only thing that can make the shape appear. At 49
    // units, below the gap of 50, it stays hidden.
    Instance->UpdateShapes(0.0f);
    EXPECT_EQ(ShapePayload->bVisible, 0);
    Shape->Location = Head->Location + FVector(0, 50.0f, 0);
    // Exactly 50 units is enough, so the comparison includes the limit. The offset now runs along
    // Y instead of X, which shows that the plain distance counts, not one axis.
    Instance->UpdateShapes(0.0f);
    EXPECT_EQ(ShapePayload->bVisible, 1);
    // A mark above VFXShapeHideMark hides a shape; at or below it the shape may show. This is kept
    // apart from bVisible, which only tells whether the gap has been reached.
    EXPECT_LE(ShapePayload->HideMark, VFXShapeHideMark);

    // A chain whose first particle is no head hides its shapes.
    HeadPayload->ShapeIndex = 1;
    // The walk now meets index 1 first, with no head before it. Both particles must be marked
    // hidden, even the one made visible a moment ago.
    Instance->UpdateShapes(0.0f);
    EXPECT_GT(HeadPayload->HideMark, VFXShapeHideMark);
    EXPECT_GT(ShapePayload->HideMark, VFXShapeHideMark);
}
