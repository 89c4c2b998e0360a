/*
 * Tests the collision emitters, which turn particles into flat hit shapes (circle, rectangle,
 * swept cylinder), report the units those shapes touch, and draw the shapes as lines in the
 * editor. Most tests start an emitter with StartCollision, place particles by hand with SpawnAt
 * and call IntegrateAndBound, which both writes the shape into the particle and tests the units.
 * Hits then come back through the fixture's Hits list. The drawing tests go one step further: they
 * fetch the render record and let it draw into a line recorder. Placing the particles by hand and
 * integrating over zero time keeps the numbers exact.
 */
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Tests/Development/Src/VFX/Particle/VFXCollisionTestKit.h"

#include <memory>
#include <vector>

namespace
{
// Keeps the lines drawn.
class FLinePDI : public FPrimitiveDrawInterface
{
public:
    FLinePDI() : FPrimitiveDrawInterface(nullptr) {}
    // Meshes are counted, not kept: the collision kinds derive from the mesh emitter, and a test
    // needs to see that their records draw lines and no mesh.
    void DrawMesh(const FMeshElement&) override { ++Meshes; }
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, uint8) override
    {
        Lines.push_back({Start, End, Color});
    }
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    struct FLine
    {
        FVector Start, End;
        FLinearColor Color;
    };
    std::vector<FLine> Lines;
    int32 Meshes = 0;
};

class VFXCollisionEmitterTest : public FVFXCollisionTest
{
protected:
    // The extent a particle of size 1 gets (the emitter's screen scale).
    float UnitExtent() const
    {
        // Attach and projection modes are taken from the playing instance, so the scale is the one
        // that applies to its particles; the circle test asserts that it is 100 before it relies
        // on its radii.
        return FVFXUtility::ScreenEffectScale(Instance->AttachMode, Instance->ProjectionMode != 0, nullptr,
                                              false, false)
            .X;
    }
    // This frame's render data of the playing instance, made by the manager
    // as in the game.
    std::unique_ptr<FDynamicVFXCollisionEmitterDataBase> RenderData()
    {
        // The hook installed below captures this local manager by reference, so the saved hooks
        // must be put back before the function returns, or the global table would keep a call into
        // a dead object.
        CVFXManager Manager(false);
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        const FParticleSystemHooks Saved = Hooks;
        Hooks.CreateMeshEmitterDynamicData =
            [&Manager](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M,
                       uint8 Align, float Time, UStaticMesh* Mesh, UStaticMeshComponent* C, int32 Max)
        { return Manager.CreateMeshEmitterDynamicData(I, A, S, B, M, Align, Time, Mesh, C, Max); };
        FDynamicEmitterDataBase* Data = Instance->GetDynamicData(false);
        Hooks = Saved;
        // The caller owns the record. The cast is unchecked and relies on the playing instance
        // being a collision kind; the callers compare EmitterType with the expected tag.
        return std::unique_ptr<FDynamicVFXCollisionEmitterDataBase>(
            static_cast<FDynamicVFXCollisionEmitterDataBase*>(Data));
    }
};
} // namespace

TEST_F(VFXCollisionEmitterTest, EachKindIsAMeshKindAndTheSerialsCountOnWhateverTheKind)
{
    struct FCase
    {
        UClass* TypeData;
        const FParticleEmitterInstanceType* Kind;
        // Bytes of the shape record at the end of the particle: four corner vectors (4 x 12 = 48),
        // one float radius (4), or the start, end and radius vectors (3 x 12 = 36).
        int32 ShapeBytes;
    };
    const FCase Cases[] = {
        {UVFXParticleModuleTypeDataCollisionRect::StaticClass(),
         &FVFXParticleCollisionRectEmitterInstance::StaticType, 48},
        {UVFXParticleModuleTypeDataCollision::StaticClass(),
         &FVFXParticleCollisionEmitterInstance::StaticType, 4},
        {UVFXParticleModuleTypeDataCollisionCylinder::StaticClass(),
         &FVFXParticleCollisionCylinderEmitterInstance::StaticType, 36},
    };
    int32 Last = 0;
    for (const FCase& Case : Cases)
    {
        FEffect E = MakeEffect();
        auto* TypeData =
            Cast<UVFXParticleModuleTypeDataMesh>(StaticConstructObject(Case.TypeData, E.Emitter));
        ASSERT_NE(TypeData, nullptr);
        TypeData->Mesh = MakeHitMesh();
        // The type data has to be in the level before Start, since it decides which kind of
        // instance is made.
        E.Level->TypeDataModule = TypeData;
        EXPECT_TRUE(IsVFXCollisionTypeData(TypeData));
        Start(E);
        ASSERT_NE(Instance, nullptr);
        EXPECT_EQ(Instance->Type(), Case.Kind);
        EXPECT_EQ(Instance->Type()->Super, &FVFXParticleMeshEmitterInstance::StaticType);
        // The shape record is the last part of the particle.
        EXPECT_EQ(Collision()->ShapeOffset + Case.ShapeBytes,
                  Instance->PayloadOffset + int32(Instance->RequiredBytes()));
        // The stride may be larger than the payload's end, but never smaller, or the shape would
        // run into the next particle.
        EXPECT_LE(Collision()->ShapeOffset + Case.ShapeBytes, Instance->ParticleSize);
        // The first pass has nothing to compare with: the serial may already have been raised by
        // other tests in the same process, so it is only checked to be at least 1. After that each
        // new instance takes the next number, across the three kinds.
        if (Last != 0)
        {
            EXPECT_EQ(Collision()->CollisionSerial, Last + 1);
        }
        EXPECT_GE(Collision()->CollisionSerial, 1);
        EXPECT_EQ(Collision()->GetCollisionOwner(), Director);
        Last = Collision()->CollisionSerial;
    }
    // A plain mesh type data is not a collision one although the collision kinds build on it, and
    // null is answered with false, not followed.
    EXPECT_FALSE(IsVFXCollisionTypeData(Make<UVFXParticleModuleTypeDataMesh>()));
    EXPECT_FALSE(IsVFXCollisionTypeData(nullptr));
}

TEST_F(VFXCollisionEmitterTest, ACircleHitsAUnitWhoseReachOverlapsItsRadius)
{
    StartCollision<UVFXParticleModuleTypeDataCollision>();
    // Mesh radius 2 and extent 2 (size 0.02 at the effects' scale of 100):
    // radius 0.45 x 2 x 2 = 1.8, so a unit of reach 50 is hit below 51.8;
    // heights do not count.
    ASSERT_EQ(UnitExtent(), 100.0f);
    struct FCase
    {
        FVector At;
        bool bHit;
    };
    // On the diagonal (36.5, 36.5) is 51.62 away and hit, while (-40, -40) is 56.57 away and
    // missed, so the distance is a true circle and not a box. 51.8 itself misses: the limit is
    // exclusive.
    const FCase Cases[] = {
        {FVector(51.7f, 0, 0), true},     {FVector(51.8f, 0, 0), false}, {FVector(0, -51.7f, 400), true},
        {FVector(36.5f, 36.5f, 0), true}, {FVector(-40, -40, 0), false},
    };
    // The units go into slots 0, 7, 14, 21 and 28, so the empty slots between them must be skipped
    // and not end the search.
    for (size_t I = 0; I < std::size(Cases); ++I)
        AddUnit(int32(I * 7), Cases[I].At, 50.0f);
    FBaseParticle* P = SpawnAt(FVector(), FVector(0.02f, 0.02f, 0.02f));
    Collision()->IntegrateAndBound(0.0f);
    EXPECT_EQ(Collision()->GetShape<FVFXCollisionCircle>(P)->Radius, 1.8f);
    std::vector<AQuorPawnBase*> Expected;
    for (size_t I = 0; I < std::size(Cases); ++I)
        if (Cases[I].bHit)
            Expected.push_back(Battle->UnitPawns[I * 7]);
    // The comparison includes the order: hits are reported by rising slot.
    EXPECT_EQ(HitUnits(), Expected);
}

TEST_F(VFXCollisionEmitterTest, ARectangleSpansFiftyTimesItsSizeEachWayAndHitsTheBoxesItOverlaps)
{
    StartCollision<UVFXParticleModuleTypeDataCollisionRect>();
    // Units whose boxes (radius 10) touch or miss the 100 x 200 rectangle
    // about (1000, 0).
    struct FCase
    {
        FVector At;
        bool bHit;
    };
    // The rectangle covers x 950..1050 and y -100..100. A unit at x 1059.5 has its box start at
    // 1049.5 and overlaps; at 1060.5 it starts at 1050.5 and misses. The case at height 900 is
    // still hit, as heights are ignored here too.
    const FCase Cases[] = {
        {FVector(1059.5f, 0, 0), true},        {FVector(1060.5f, 0, 0), false},
        {FVector(1000, 109.5f, 0), true},      {FVector(1000, -110.5f, 0), false},
        {FVector(940.5f, -109.5f, 900), true}, {FVector(939.5f, 0, 0), false},
    };
    // The reach of 1 is far smaller than the box radius of 10, so the near-edge hits can only come
    // from the box.
    for (size_t I = 0; I < std::size(Cases); ++I)
        AddUnit(int32(I), Cases[I].At, 1.0f, 10.0f);
    FBaseParticle* P = SpawnAt(FVector(1000, 0, 30), FVector(1, 2, 5));
    Collision()->IntegrateAndBound(0.0f);
    const FVFXCollisionRect& Rect = *Collision()->GetShape<FVFXCollisionRect>(P);
    // The corners run around the outline, which the edge drawing depends on. They keep the
    // particle's height of 30, and the size's z of 5 has no effect.
    const FVector Corners[] = {FVector(950, -100, 30), FVector(1050, -100, 30), FVector(1050, 100, 30),
                               FVector(950, 100, 30)};
    for (int32 I = 0; I < 4; ++I)
        EXPECT_EQ(Rect.Corners[I], Corners[I]) << I;
    std::vector<AQuorPawnBase*> Expected;
    for (size_t I = 0; I < std::size(Cases); ++I)
        if (Cases[I].bHit)
            Expected.push_back(Battle->UnitPawns[I]);
    EXPECT_EQ(HitUnits(), Expected);
}

// The number of samples is the flat distance over the radius's x, rounded up, and the first sample
// lies one radius away from the start, not on it. The last check would ask for 1e6 / 1e-3 = 1e9
// samples and gets the cap of 1024.
TEST(VFXCylinderSamplesTest, SamplesStepByTheRadiusFromStartTowardTheEnd)
{
    struct FCase
    {
        FVFXCollisionCylinder Cylinder;
        std::vector<FVector> Samples;
    };
    const FCase Cases[] = {
        // ceil(100 / 49.5) = 3 samples, the last past the end; heights stay the start's.
        {{FVector(0, 0, 5), FVector(100, 0, 80), FVector(49.5f, 1, 1)},
         {FVector(49.5f, 0, 5), FVector(99, 0, 5), FVector(148.5f, 0, 5)}},
        {{FVector(10, 10, 0), FVector(10, 70, 0), FVector(30, 0, 0)},
         {FVector(10, 40, 0), FVector(10, 70, 0)}},
        // Start on the end: no sample.
        {{FVector(5, 5, 0), FVector(5, 5, 90), FVector(49.5f, 1, 1)}, {}},
        // A radius x of 0 or less takes none (it would divide by it).
        {{FVector(), FVector(100, 0, 0), FVector(0, 5, 5)}, {}},
        {{FVector(), FVector(100, 0, 0), FVector(-3, 5, 5)}, {}},
    };
    for (const FCase& Case : Cases)
    {
        const TArray<FVector> Samples = GetCylinderSamples(Case.Cylinder);
        ASSERT_EQ(Samples.size(), Case.Samples.size());
        // X and Y come out of a normalised direction and repeated steps, so they get a tolerance;
        // Z is copied from the start and must match exactly.
        for (size_t I = 0; I < Samples.size(); ++I)
        {
            EXPECT_NEAR(Samples[I].X, Case.Samples[I].X, 1e-3f);
            EXPECT_NEAR(Samples[I].Y, Case.Samples[I].Y, 1e-3f);
            EXPECT_EQ(Samples[I].Z, Case.Samples[I].Z);
        }
    }
    // A tiny radius over a long sweep stays bounded.
    EXPECT_EQ(GetCylinderSamples({FVector(), FVector(1e6f, 0, 0), FVector(1e-3f, 1, 1)}).size(), 1024u);
}

TEST_F(VFXCollisionEmitterTest, ACylinderReportsAUnitOnceForEverySampleItReaches)
{
    StartCollision<UVFXParticleModuleTypeDataCollisionCylinder>();
    // Component at the origin, particle at (100, 0): samples at 49.5, 99 and
    // 148.5, each reaching reach + 49.5.
    AQuorPawnBase* Between = AddUnit(3, FVector(74.25f, 0, 0), 1.0f); // 24.75 from two samples
    AQuorPawnBase* Far = AddUnit(4, FVector(300, 0, 0), 1.0f);        // none
    AQuorPawnBase* Wide = AddUnit(80, FVector(99, 0, 0), 60.0f);      // all three
    // Sizes 1, 2 and 3 give radii of 49.5, 99 and 148.5, but the samples use the x radius both as
    // their step and as their reach.
    FBaseParticle* P = SpawnAt(FVector(100, 0, 0), FVector(1, 2, 3));
    Collision()->IntegrateAndBound(0.0f);
    const FVFXCollisionCylinder& Shape = *Collision()->GetShape<FVFXCollisionCylinder>(P);
    EXPECT_EQ(Shape.Start, FVector());
    EXPECT_EQ(Shape.End, FVector(100, 0, 0));
    EXPECT_EQ(Shape.Radius, FVector(49.5f, 99.0f, 148.5f));
    // Hits are grouped by unit and then by sample. Between is 24.75 from the first two samples and
    // 74.25 from the third, against a limit of 1 + 49.5 = 50.5, so it counts twice. Wide is at
    // most 49.5 from each, against 109.5, so it counts three times. Whoever receives the hits must
    // expect such repeats.
    EXPECT_EQ(HitUnits(), (std::vector<AQuorPawnBase*>{Between, Between, Wide, Wide, Wide}));
    (void)Far;

    // The particle on the component: no sample, no report.
    Hits.clear();
    // Start and end now coincide, so the sweep has no length and no direction. The units stay
    // where they were, which shows that the missing reports come from the empty sample list.
    P->Location = FVector();
    Collision()->IntegrateAndBound(0.0f);
    EXPECT_TRUE(Hits.empty());
}

// Each pass closes one condition and expects no hit, with the open gate as the control. The unit
// stands at 10 with a reach of 50, well inside the shape, so a missing hit is due to the gate and
// not to the geometry.
TEST_F(VFXCollisionEmitterTest, TheGateKeepsTheShapesButTestsNoUnit)
{
    enum class EGate
    {
        Open,
        NoOwner,
        OwnerFinished,
        OwnerGone,
        NoBattle,
        EditorPreview,
        EmptySlots,
    };
    for (EGate Gate : {EGate::Open, EGate::NoOwner, EGate::OwnerFinished, EGate::OwnerGone, EGate::NoBattle,
                       EGate::EditorPreview, EGate::EmptySlots})
    {
        SCOPED_TRACE(int32(Gate));
        Hits.clear();
        bDirectorFinished = Gate == EGate::OwnerFinished;
        Effects->Current->DirectorInstance = Gate == EGate::NoOwner ? nullptr : Director;
        // The battle outlives a pass, so the slots are emptied first; a unit left from the pass
        // before would spoil the count.
        for (AQuorPawnBase*& Slot : Battle->UnitPawns)
            Slot = nullptr;
        if (Gate != EGate::EmptySlots)
            AddUnit(12, FVector(10, 0, 0), 50.0f);
        else // a pawn without a collision component is no unit either
            Battle->UnitPawns[13] =
                Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass(), NAME_None, FVector()));
        Effect = MakeEffect();
        auto* TypeData = Make<UVFXParticleModuleTypeDataCollision>(Effect.Emitter);
        TypeData->Mesh = MakeHitMesh();
        Effect.Level->TypeDataModule = TypeData;
        Effect.Level->UpdateModuleLists();
        UParticleSystemComponent* Component = nullptr;
        if (Gate == EGate::EditorPreview)
        {
            // The preview is told apart by the component's class, so this pass builds its
            // component itself and does not go through Play.
            Component = Keep(ConstructObject<UCascadeParticleSystemComponent>());
            Component->SetTemplate(Effect.System);
        }
        else
            Component = Play(Effect);
        Instance = InstanceOf(Component);
        ASSERT_NE(Instance, nullptr);
        ASSERT_TRUE(Instance->Resize(4));
        // The owner is marked, and the battle removed, only after the instance exists: the gate
        // has to notice a change that happens while the effect plays.
        if (Gate == EGate::OwnerGone)
            Director->MarkPendingKill();
        if (Gate == EGate::NoBattle)
            World->DestroyKeyedActor(VORLKEY_Host);
        FBaseParticle* P = SpawnAt(FVector(), FVector(2, 2, 2));
        Collision()->IntegrateAndBound(0.0f);
        // The radius is written even with the gate closed, as the drawing reads the shape whether
        // or not units are tested.
        EXPECT_GT(Collision()->GetShape<FVFXCollisionCircle>(P)->Radius, 0.0f);
        EXPECT_EQ(Hits.size(), Gate == EGate::Open ? 1u : 0u);
        // The director is shared by the passes that follow, so the mark must be taken off again.
        if (Gate == EGate::OwnerGone)
            Director->ClearFlags(RF_PendingKill);
        // The destroyed battle is replaced and Battle pointed at the new one, because the next
        // pass writes to its slots at once.
        if (Gate == EGate::NoBattle)
            Battle = Cast<AQuorBattle>(World->GetOrSpawnKeyedActor(VORLKEY_Host, AQuorBattle::StaticClass()));
    }
}

TEST_F(VFXCollisionEmitterTest, TheOwnerIsTheDirectorOfTheBattlePlayElseOfTheBattleTest)
{
    auto* Global =
        Cast<AVFXGlobalActor>(World->GetOrSpawnKeyedActor(VORLKEY_Global, AVFXGlobalActor::StaticClass()));
    auto* TestPlay = Make<UVFXVorlComponent>(Global);
    auto* TestDirector = Make<UVFXTrackInstanceDirector>(TestPlay);
    TestPlay->DirectorInstance = TestDirector;
    Global->BattleTestComponent = TestPlay;
    // A stand-out object that is neither director. It separates an owner that was left untouched
    // from one that was set to null, which the expected values treat as different results.
    UObject* const Unset = Make<UVFXTrackInstanceDirector>();
    struct FCase
    {
        bool bEditor, bGame, bBattleActor, bCurrent, bTest;
        UObject* Expected;
    };
    // The third case does not fall back to the battle test: an existing battle actor decides the
    // answer even when it gives null. The fourth is the editor without a running game, where the
    // test's director wins although a battle actor exists. In the last, nothing is found and the
    // output keeps its old value.
    const FCase Cases[] = {
        {false, false, true, true, true, Director},    {true, true, true, true, true, Director},
        {false, false, true, false, true, nullptr}, // the battle's play has no director
        {true, false, true, true, true, TestDirector}, {false, false, false, false, true, TestDirector},
        {false, false, false, false, false, Unset},
    };
    for (const FCase& Case : Cases)
    {
        // The index comes from the element's address, so Case must stay a reference into the
        // array; a copy would make the subtraction meaningless.
        SCOPED_TRACE(&Case - Cases);
        FModeScope Mode(Case.bEditor, Case.bGame);
        if (!Case.bBattleActor)
            World->DestroyKeyedActor(VORLKEY_Battle);
        else if (!World->FindKeyedActor(VORLKEY_Battle))
        {
            // After a case without a battle actor, the actor, its play and its director all have
            // to be made anew, and Effects must follow, since the line after this block writes
            // through it.
            Effects = Cast<AVFXBattleActor>(
                World->GetOrSpawnKeyedActor(VORLKEY_Battle, AVFXBattleActor::StaticClass()));
            Effects->Current = Make<UVFXVorlComponent>(Effects);
            Effects->Current->DirectorInstance = Director;
        }
        if (Case.bBattleActor)
            Effects->Current->DirectorInstance = Case.bCurrent ? Director : nullptr;
        Global->BattleTestComponent = Case.bTest ? TestPlay : nullptr;
        UObject* Owner = Unset;
        FVFXVorlManager::GetCollisionOwner(Owner);
        EXPECT_EQ(Owner, Case.Expected);
        // A hit goes to the same director (or nowhere).
        Hits.clear();
        // The unit only serves as the hit's payload; the notification is called directly, so no
        // shape or distance is involved.
        AQuorPawnBase* Unit = AddUnit(0, FVector(), 10.0f);
        FVFXVorlManager::NotifyCollisionHit(Unit);
        if (Case.Expected && Case.Expected != Unset)
        {
            ASSERT_EQ(Hits.size(), 1u);
            EXPECT_EQ(Hits[0].first, Case.Expected);
            EXPECT_EQ(Hits[0].second, Unit);
        }
        else
            EXPECT_TRUE(Hits.empty());
    }
}

TEST_F(VFXCollisionEmitterTest, TheShapesAreDrawnOutsideARunningGameOnly)
{
    struct FCase
    {
        bool bEditor, bGame;
        size_t Lines;
    };
    // Two circles of 32 segments.
    const FCase Cases[] = {{true, false, 64}, {false, false, 0}, {true, true, 0}};
    StartCollision<UVFXParticleModuleTypeDataCollision>();
    SpawnAt(FVector(10, 0, 0), FVector(2, 2, 2));
    SpawnAt(FVector(-10, 0, 0), FVector(4, 4, 4));
    // The particle is still active and gets integrated like the others. If the drawing took it,
    // the editor case would count 96 lines and not 64.
    SpawnAt(FVector(0, 0, 0), FVector(8, 8, 8))->RelativeTime = 1000.0f; // kill mark: not drawn
    Collision()->IntegrateAndBound(0.0f);
    for (const FCase& Case : Cases)
    {
        FModeScope Mode(Case.bEditor, Case.bGame);
        // The record is made in each mode, also where no line is drawn: the mode is looked at when
        // the record renders, so a null record here is an error and not a way of hiding the
        // shapes.
        std::unique_ptr<FDynamicVFXCollisionEmitterDataBase> Data = RenderData();
        ASSERT_NE(Data, nullptr);
        EXPECT_EQ(Data->EmitterType, VFXDET_Collision);
        EXPECT_EQ(Data->ShapeOffset, Collision()->ShapeOffset);
        FLinePDI Pdi;
        FVFXTestView View;
        Data->Render(nullptr, &Pdi, View.Get(), SDPG_World);
        ASSERT_EQ(Pdi.Lines.size(), Case.Lines);
        EXPECT_EQ(Pdi.Meshes, 0);
        for (const auto& Line : Pdi.Lines)
        {
            EXPECT_EQ(Line.Color, FLinearColor(FColor(0xFF00FF00u)));
            EXPECT_EQ(Line.Start.Z, 0.0f);
        }
        if (Case.Lines == 0)
            continue;
        // Last particle first: radius 0.45 x 2 x 400 = 360 about (-10, 0), then 180 about (10, 0).
        EXPECT_NEAR((Pdi.Lines[0].Start - FVector(-10, 0, 0)).Size(), 360.0f, 1e-3f);
        // Each circle takes 32 lines in a row, so index 32 is the first line of the second circle
        // drawn.
        EXPECT_NEAR((Pdi.Lines[32].Start - FVector(10, 0, 0)).Size(), 180.0f, 1e-3f);
    }
}

TEST_F(VFXCollisionEmitterTest, RectanglesDrawTheirEdgesAndCylindersACirclePerSample)
{
    FModeScope Mode(true, false);
    struct FCase
    {
        bool bRect;
        uint8 Tag;
        size_t Lines;
    };
    // The cylinder sweeps from the component at the origin to the particle at (100, 0), which
    // gives ceil(100 / 49.5) = 3 circles.
    for (const FCase& Case :
         {FCase{true, VFXDET_CollisionRect, 4}, FCase{false, VFXDET_CollisionCylinder, 3 * 32}})
    {
        if (Case.bRect)
            StartCollision<UVFXParticleModuleTypeDataCollisionRect>();
        else
            StartCollision<UVFXParticleModuleTypeDataCollisionCylinder>();
        SpawnAt(FVector(100, 0, 0), FVector(1, 2, 1));
        Collision()->IntegrateAndBound(0.0f);
        std::unique_ptr<FDynamicVFXCollisionEmitterDataBase> Data = RenderData();
        ASSERT_NE(Data, nullptr);
        EXPECT_EQ(Data->EmitterType, Case.Tag);
        FLinePDI Pdi;
        FVFXTestView View;
        Data->Render(nullptr, &Pdi, View.Get(), SDPG_World);
        ASSERT_EQ(Pdi.Lines.size(), Case.Lines);
        if (Case.bRect)
        {
            // The rectangle about (100, 0) with size (1, 2) spans x 50..150 and y -100..100. The
            // fourth edge ends where the first began, so the outline is closed.
            EXPECT_EQ(Pdi.Lines[0].Start, FVector(50, -100, 0));
            EXPECT_EQ(Pdi.Lines[0].End, FVector(150, -100, 0));
            EXPECT_EQ(Pdi.Lines[3].End, FVector(50, -100, 0));
        }
        else // circles of radius 49.5 about x = 49.5, 99, 148.5
            EXPECT_NEAR((Pdi.Lines[64].Start - FVector(148.5f, 0, 0)).Size(), 49.5f, 1e-3f);
    }
}

TEST_F(VFXCollisionEmitterTest, TheMaximumDrawCountLimitsTheShapesDrawn)
{
    FModeScope Mode(true, false);
    StartCollision<UVFXParticleModuleTypeDataCollision>();
    // With a limit of 1, the first particle is the one kept. A limit applied after the backward
    // walk had begun would draw the second instead, with a radius of 360 about (-10, 0).
    Effect.Required->MaxDrawCount = 1;
    SpawnAt(FVector(10, 0, 0), FVector(2, 2, 2));
    SpawnAt(FVector(-10, 0, 0), FVector(4, 4, 4));
    Collision()->IntegrateAndBound(0.0f);
    std::unique_ptr<FDynamicVFXCollisionEmitterDataBase> Data = RenderData();
    ASSERT_NE(Data, nullptr);
    FLinePDI Pdi;
    FVFXTestView View;
    Data->Render(nullptr, &Pdi, View.Get(), SDPG_World);
    // Walked from the last of the first MaxDrawCount particles.
    ASSERT_EQ(Pdi.Lines.size(), 32u);
    EXPECT_NEAR((Pdi.Lines[0].Start - FVector(10, 0, 0)).Size(), 180.0f, 1e-3f);
}
