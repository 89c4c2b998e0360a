/*
 * Checks how one LOD setting on the engine object becomes a factor, and how that factor moves the
 * LOD choice of static and skeletal meshes. The fixture publishes an engine through GEngine and
 * installs GetModelLodFactor in GEngineHooks, so appGetModelLodFactor answers with it. The tests
 * then change the level and ask the component again. TearDown sets both globals back to null,
 * which the hookless test at the end relies on when it runs in the same process.
 */
#include <gtest/gtest.h>

#include "EngineHooks/Integration/ModelLod.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"

#include <algorithm>
#include <climits>

namespace
{
// An engine object whose LOD setting the factor reads, with the factor
// installed as the engine's hook.
class ModelLodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Engine = ConstructObject<UGameEngine>(GetTransientPackage());
        // Rooted, the engine survives garbage collection for as long as the test runs.
        Engine->AddToRoot();
        GEngine = Engine;
        GEngineHooks.ModelLodFactor = &GetModelLodFactor;
    }
    void TearDown() override
    {
        // The hook and GEngine are cleared before the engine is unrooted and collected, so the
        // factor can no longer be asked of an object that is gone.
        GEngineHooks.ModelLodFactor = nullptr;
        GEngine = nullptr;
        Engine->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    void SetLevel(int32 Level) { Engine->nSettingFieldCharModelLodLevel = Level; }

    // With the default range and ratio, the LOD changes every 2000 / NumLODs units at factor 1: at
    // 1000 for two LODs, at about 667 and 1333.3 for three.
    UStaticMeshComponent* MakeStaticMesh(int32 NumLODs, float Range = 2000.0f, float Ratio = 1.0f)
    {
        UStaticMesh* Mesh = ConstructObject<UStaticMesh>(GetTransientPackage());
        Mesh->LODModels.resize(size_t(NumLODs));
        Mesh->LODMaxRange = Range;
        Mesh->LODDistanceRatio = Ratio;
        UStaticMeshComponent* Component = ConstructObject<UStaticMeshComponent>(GetTransientPackage());
        Component->StaticMesh = Mesh;
        return Component;
    }

    UGameEngine* Engine = nullptr;
};

TEST_F(ModelLodTest, FactorFollowsTheLevelAndAnyOtherLevelIsOne)
{
    // Levels 0 to 9 have a factor of their own. Their neighbours -1 and 10 and both ends of the
    // int32 range must give 1.
    const std::pair<int32, float> Cases[] = {
        {0, 0.15f}, {1, 0.4f}, {2, 0.6f},   {3, 0.8f},  {4, 1.0f},  {5, 2.0f},       {6, 3.0f},
        {7, 4.0f},  {8, 5.0f}, {9, 100.0f}, {10, 1.0f}, {-1, 1.0f}, {INT_MIN, 1.0f}, {INT_MAX, 1.0f},
    };
    for (const auto& [Level, Factor] : Cases)
    {
        SetLevel(Level);
        EXPECT_EQ(GetModelLodFactor(), Factor) << Level;
        EXPECT_EQ(appGetModelLodFactor(), Factor) << Level;
    }
    // Without an engine there is no level to read and the factor falls back to 1. TearDown still
    // unroots the object through the fixture's own pointer.
    GEngine = nullptr;
    EXPECT_EQ(GetModelLodFactor(), 1.0f);
}

TEST_F(ModelLodTest, StaticMeshLODByDistanceScalesWithTheFactor)
{
    struct FCase
    {
        const char* What;
        int32 Level;
        int32 NumLODs;
        float Distance;
        int32 Expected;
    };
    // The expected index is NumLODs / (factor x range) x distance, cut to a whole number and held
    // between 0 and the last LOD. With three LODs at factor 1, 3 / 2000 x 1333 = 1.9995 gives 1,
    // while 1334 gives 2.001 and so 2.
    const FCase Cases[] = {
        {"engine: before the switch", 4, 2, 999.0f, 0},
        {"engine: at the switch", 4, 2, 1000.0f, 1},
        {"engine: far away stays on the last LOD", 4, 2, 1.0e9f, 1},
        {"engine: three LODs", 4, 3, 1333.0f, 1},
        {"engine: three LODs, the last", 4, 3, 1334.0f, 2},
        {"out-of-table level is the engine's", 12, 2, 1000.0f, 1},
        {"negative level is the engine's", -3, 2, 999.0f, 0},
        {"factor 100 keeps LOD 0 up to 100 times", 9, 2, 99999.0f, 0},
        {"factor 100 switches at 100 times", 9, 2, 100000.0f, 1},
        // 2 / (0.15f x 2000) x 150 rounds to just below 1 in single precision.
        {"factor 0.15: the rounded measure stays below the switch", 0, 2, 150.0f, 0},
        {"factor 0.15 switches at 0.15 of the distance", 0, 2, 151.0f, 1},
        {"negative distance", 0, 2, -50.0f, 0},
        {"one LOD", 0, 1, 1.0e6f, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        SetLevel(C.Level);
        EXPECT_EQ(MakeStaticMesh(C.NumLODs)->ChooseLOD(C.Distance), C.Expected);
    }
}

TEST_F(ModelLodTest, StaticMeshWithoutRangeOrRatioOrWithAForcedLODIgnoresTheFactor)
{
    // Level 0 has the smallest factor and leaves LOD 0 soonest, so staying on LOD 0 at a distance
    // of a million shows that a zero range or ratio turns the distance choice off.
    SetLevel(0);
    EXPECT_EQ(MakeStaticMesh(3, 0.0f, 1.0f)->ChooseLOD(1.0e6f), 0);
    EXPECT_EQ(MakeStaticMesh(3, 2000.0f, 0.0f)->ChooseLOD(1.0e6f), 0);
    UStaticMeshComponent* Forced = MakeStaticMesh(3);
    // ForcedLodModel counts from 1: the value 2 selects index 1, near or far and at whatever
    // level.
    Forced->ForcedLodModel = 2;
    for (int32 Level : {0, 4, 9})
    {
        SetLevel(Level);
        EXPECT_EQ(Forced->ChooseLOD(0.0f), 1) << Level;
        EXPECT_EQ(Forced->ChooseLOD(1.0e6f), 1) << Level;
    }
    Forced->ForcedLodModel = 9; // past the mesh's LODs: its last
    EXPECT_EQ(Forced->ChooseLOD(0.0f), 2);
}

TEST_F(ModelLodTest, SkeletalMeasureIsRoundedBeforeTheFactor)
{
    const struct
    {
        int32 Level;
        float Radius, W, Extent, Scale;
    } Cases[] = {
        {4, 50.0f, 500.0f, 640.0f, 1.0f},
        {0, 50.0f, 500.0f, 640.0f, 1.0f},
        {9, 37.3f, 913.7f, 512.3f, 0.7f},
        {1, 41.1f, 0.25f, 360.0f, 1.3f}, // W below 1 counts as 1
    };
    for (const auto& C : Cases)
    {
        SetLevel(C.Level);
        // The product is formed in double and rounded to float once; the factor is then multiplied
        // in as a float. Taking the factor into the double product could change the last bit and
        // fail the exact comparison.
        const float Rounded = float(double(C.Radius) / double(std::max(C.W, 1.0f)) * double(C.Extent) *
                                    double(C.Scale) * 0.003125);
        EXPECT_EQ(SkeletalLODMeasure(C.Radius, C.W, C.Extent, C.Scale), Rounded * GetModelLodFactor())
            << C.Level;
    }
    SetLevel(4);
    // 50 / 500 x 640 x 0.003125 = 0.2 at factor 1.
    EXPECT_FLOAT_EQ(SkeletalLODMeasure(50.0f, 500.0f, 640.0f, 1.0f), 0.2f);
}

TEST_F(ModelLodTest, SkeletalLODChoiceFollowsTheSettingFromTheNextUpdate)
{
    USkeletalMesh* Mesh = ConstructObject<USkeletalMesh>(GetTransientPackage());
    Mesh->LODModels.resize(2);
    Mesh->LODInfo.resize(2);
    // LOD 1 is chosen once the measure falls below this value.
    Mesh->LODInfo[1].DisplayFactor = 0.1f;
    USkeletalMeshComponent* Component = ConstructObject<USkeletalMeshComponent>(GetTransientPackage());
    Component->SkeletalMesh = Mesh;
    // Level 3 gives 0.2 x 0.8 = 0.16, above 0.1, so LOD 0; level 1 gives 0.2 x 0.4 = 0.08, so LOD
    // 1. The order makes one component go to the coarser LOD and back.
    const std::pair<int32, int32> Cases[] = {{4, 0}, {0, 1}, {9, 0}, {3, 0}, {1, 1}}; // measure 0.2 x factor
    for (const auto& [Level, Expected] : Cases)
    {
        SetLevel(Level);
        Component->UpdateDesiredLOD(50.0f, 500.0f, 640.0f, 1.0f);
        EXPECT_EQ(Component->GetLODLevel(), Expected) << Level;
    }
}

TEST(ModelLodDefaultTest, WithoutTheHookTheFactorIsOne)
{
    EXPECT_EQ(appGetModelLodFactor(), 1.0f);
}
} // namespace
