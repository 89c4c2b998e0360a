#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Engine.h"

#include <gtest/gtest.h>

namespace
{
class DistributionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SeedRandomFraction(0);
    }
    void TearDown() override { UObject::CollectGarbage(); }
    template <class T> T* Make() { return ConstructObject<T>(); }
};

TEST_F(DistributionTest, RandomFractionFollowsItsGeneratorFromTheSeed)
{
    struct FRow
    {
        uint32 Seed;
        uint32 NextSeed;
        float Value;
    };
    // seed * 196314165 + 907633515; the low 23 bits as the mantissa of 1.x, minus 1.
    const FRow Rows[] = {
        {0, 907633515u, 0.19834649562835693f},
        {907633515u, 2641306770u, 0.8683035373687744f},
        {12345, 2044445496u, 0.7168951034545898f},
    };
    for (const FRow& R : Rows)
    {
        SeedRandomFraction(R.Seed);
        EXPECT_FLOAT_EQ(RandomFraction(), R.Value) << R.Seed;
        EXPECT_EQ(GetRandomFractionSeed(), R.NextSeed);
    }
}

TEST_F(DistributionTest, CurvesEvaluateLinearConstantAndAutomaticCubicKeys)
{
    struct FRow
    {
        const char* What;
        TArray<std::pair<float, float>> Keys;
        uint8 Mode;
        float At;
        float Expected;
    };
    const FRow Rows[] = {
        {"linear half-way", {{0, 0}, {2, 4}}, CIM_Linear, 0.5f, 1.0f},
        {"constant holds the key", {{0, 3}, {1, 7}}, CIM_Constant, 0.9f, 3.0f},
        {"before the first key", {{1, 5}, {2, 6}}, CIM_Linear, -3.0f, 5.0f},
        {"after the last key", {{1, 5}, {2, 6}}, CIM_Linear, 9.0f, 6.0f},
        // A peak gets a flat tangent: smoothstep between 0 and 1.
        {"auto peak", {{0, 0}, {1, 1}, {2, 0}}, CIM_CurveAuto, 0.25f, 0.15625f},
        // Slope (3 - 0) / (3 - 0) = 1 at the middle key.
        {"auto slope", {{0, 0}, {1, 1}, {3, 3}}, CIM_CurveAuto, 0.5f, 0.375f},
        // At a local extreme a clamped key is flat where an automatic one slopes (1 - 0) / 2.
        {"auto at an extreme", {{0, 0}, {1, 2}, {2, 1}}, CIM_CurveAuto, 0.5f, 0.9375f},
        {"auto clamped at an extreme", {{0, 0}, {1, 2}, {2, 1}}, CIM_CurveAutoClamped, 0.5f, 1.0f},
    };
    for (const FRow& R : Rows)
    {
        FInterpCurveFloat Curve;
        for (const auto& [In, Out] : R.Keys)
            Curve.AddPoint(In, Out, R.Mode);
        Curve.AutoSetTangents(0.0f);
        EXPECT_NEAR(Curve.Eval(R.At, 0.0f), R.Expected, 1e-5f) << R.What;
    }
}

TEST_F(DistributionTest, CurveBoundsAreThePointsPerComponent)
{
    FInterpCurveVector Curve;
    Curve.AddPoint(0, FVector(1, -2, 3));
    Curve.AddPoint(1, FVector(-4, 5, 0));
    FVector Lo, Hi;
    Curve.CalcBounds(Lo, Hi);
    EXPECT_EQ(Lo, FVector(-4, -2, 0));
    EXPECT_EQ(Hi, FVector(1, 5, 3));
    FInterpCurveVector Empty;
    Empty.CalcBounds(Lo, Hi, FVector(7, 7, 7));
    EXPECT_EQ(Lo, FVector(7, 7, 7));
    EXPECT_EQ(Hi, FVector(7, 7, 7));
}

TEST_F(DistributionTest, DirectValuesOfTheFloatKinds)
{
    auto* Constant = Make<UDistributionFloatConstant>();
    Constant->Constant = 5.0f;
    EXPECT_EQ(Constant->GetValue(3.0f), 5.0f);

    // Max + (Min - Max) * r with r = 0.19834649562835693 from seed 0.
    auto* Uniform = Make<UDistributionFloatUniform>();
    Uniform->Min = 2.0f;
    Uniform->Max = 4.0f;
    SeedRandomFraction(0);
    EXPECT_FLOAT_EQ(Uniform->GetValue(), 4.0f - 2.0f * 0.19834649562835693f);

    auto* Curve = Make<UDistributionFloatConstantCurve>();
    Curve->ConstantCurve.AddPoint(0, 10);
    Curve->ConstantCurve.AddPoint(1, 20);
    EXPECT_FLOAT_EQ(Curve->GetValue(0.25f), 12.5f);
    EXPECT_EQ(Make<UDistributionFloatConstantCurve>()->GetValue(0.5f), 0.0f);

    auto* UniformCurve = Make<UDistributionFloatUniformCurve>();
    UniformCurve->ConstantCurve.AddPoint(0, FVector2D(0, 10));
    SeedRandomFraction(0);
    EXPECT_FLOAT_EQ(UniformCurve->GetValue(0.0f), 10.0f - 10.0f * 0.19834649562835693f);
}

// The baked table gives what the object gives at the same times and draws.
TEST_F(DistributionTest, BakedTablesMatchTheObjects)
{
    auto* Constant = Make<UDistributionFloatConstant>();
    Constant->Constant = -3.0f;
    auto* Uniform = Make<UDistributionFloatUniform>();
    Uniform->Min = 1.0f;
    Uniform->Max = 9.0f;
    auto* Linear = Make<UDistributionFloatConstantCurve>();
    Linear->ConstantCurve.AddPoint(0, 0);
    Linear->ConstantCurve.AddPoint(1, 30);
    auto* UniformCurve = Make<UDistributionFloatUniformCurve>();
    UniformCurve->ConstantCurve.AddPoint(0, FVector2D(0, 1));
    UniformCurve->ConstantCurve.AddPoint(2, FVector2D(10, 20));
    UDistributionFloat* Kinds[] = {Constant, Uniform, Linear, UniformCurve};
    const float Times[] = {0.0f, 0.1f, 0.5f, 1.0f, 1.7f, 2.0f};
    for (UDistributionFloat* Dist : Kinds)
    {
        FRawDistributionFloat Raw;
        Raw.Distribution = Dist;
        Raw.Initialize();
        ASSERT_TRUE(Raw.HasLookupTable()) << Dist->GetClass()->GetName().ToUtf8();
        for (float T : Times)
        {
            SeedRandomFraction(77);
            const float Baked = Raw.Evaluate(T);
            SeedRandomFraction(77);
            EXPECT_NEAR(Baked, Dist->GetValue(T), 1e-4f)
                << Dist->GetClass()->GetName().ToUtf8() << " at " << T;
        }
    }

    auto* VectorUniform = Make<UDistributionVectorUniform>();
    VectorUniform->Min = FVector(-1, 0, 2);
    VectorUniform->Max = FVector(1, 4, 3);
    auto* VectorCurve = Make<UDistributionVectorConstantCurve>();
    VectorCurve->ConstantCurve.AddPoint(0, FVector(0, 0, 0));
    VectorCurve->ConstantCurve.AddPoint(1, FVector(3, 6, 9));
    UDistributionVector* VectorKinds[] = {VectorUniform, VectorCurve};
    for (UDistributionVector* Dist : VectorKinds)
    {
        FRawDistributionVector Raw;
        Raw.Distribution = Dist;
        Raw.Initialize();
        for (float T : Times)
        {
            SeedRandomFraction(5);
            const FVector Baked = Raw.Evaluate(T);
            SeedRandomFraction(5);
            const FVector Direct = Dist->GetValue(T);
            EXPECT_NEAR(Baked.X, Direct.X, 1e-4f);
            EXPECT_NEAR(Baked.Y, Direct.Y, 1e-4f);
            EXPECT_NEAR(Baked.Z, Direct.Z, 1e-4f);
        }
    }
}

TEST_F(DistributionTest, TableHeaderNamesOperationEntriesAndValues)
{
    struct FRow
    {
        UObject* Dist;
        uint8 Op, Entries, ValuesPerEntry, ValuesPerSub;
    };
    auto* Constant = Make<UDistributionFloatConstant>();
    auto* Uniform = Make<UDistributionFloatUniform>();
    auto* Curve = Make<UDistributionFloatConstantCurve>();
    Curve->ConstantCurve.AddPoint(0, 0);
    Curve->ConstantCurve.AddPoint(1, 1);
    auto* VectorUniform = Make<UDistributionVectorUniform>();
    auto* Extremes = Make<UDistributionVectorUniform>();
    Extremes->bUseExtremes = true;
    const FRow Rows[] = {
        {Constant, RDO_None, 1, 1, 1},
        {Uniform, RDO_Random, 1, 2, 1},
        // One entry per 1/30 s over [0, 1].
        {Curve, RDO_None, 31, 1, 1},
        {VectorUniform, RDO_Random, 1, 2, 3},
        {Extremes, RDO_Extreme, 1, 2, 3},
    };
    for (const FRow& R : Rows)
    {
        FRawDistribution* Table;
        FRawDistributionFloat F;
        FRawDistributionVector V;
        if (auto* Float = Cast<UDistributionFloat>(R.Dist))
        {
            F.Distribution = Float;
            F.Initialize();
            Table = &F;
        }
        else
        {
            V.Distribution = Cast<UDistributionVector>(R.Dist);
            V.Initialize();
            Table = &V;
        }
        const std::string Name = R.Dist->GetClass()->GetName().ToUtf8();
        EXPECT_EQ(Table->Op, R.Op) << Name;
        EXPECT_EQ(Table->LookupTableNumElements, R.Entries) << Name;
        EXPECT_EQ(Table->LookupTableChunkSize, R.ValuesPerEntry) << Name;
        EXPECT_EQ(Table->LookupTableValuesPerSub, R.ValuesPerSub) << Name;
    }
}

TEST_F(DistributionTest, AnEditMakesEvaluateUseTheObjectUntilBakedAgain)
{
    auto* Constant = Make<UDistributionFloatConstant>();
    Constant->Constant = 1.0f;
    FRawDistributionFloat Raw;
    Raw.Distribution = Constant;
    Raw.Initialize();
    EXPECT_FALSE(Constant->bIsDirty);
    Constant->SetKeyOut(0, 0, 4.0f);
    EXPECT_TRUE(Constant->bIsDirty);
    EXPECT_EQ(Raw.Evaluate(0.0f), 4.0f);
    Raw.Initialize();
    EXPECT_EQ(Raw.Evaluate(0.0f), 4.0f);
    EXPECT_FALSE(Constant->bIsDirty);
}

TEST_F(DistributionTest, NeitherTableNorObjectGivesZero)
{
    FRawDistributionFloat F;
    FRawDistributionVector V;
    F.Initialize();
    V.Initialize();
    EXPECT_EQ(F.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(V.Evaluate(0.5f), FVector());
}

TEST_F(DistributionTest, CurveEditorKeysMoveAndKeepTheirOrder)
{
    auto* Curve = Make<UDistributionFloatConstantCurve>();
    Curve->ConstantCurve.AddPoint(0, 0, CIM_CurveAuto);
    Curve->ConstantCurve.AddPoint(2, 4, CIM_CurveAuto);
    Curve->bIsDirty = 0;
    // A new key takes the curve's value there.
    const int32 Key = Curve->CreateNewKey(1.0f);
    EXPECT_EQ(Key, 1);
    EXPECT_FLOAT_EQ(Curve->GetKeyOut(0, Key), 2.0f);
    EXPECT_TRUE(Curve->bIsDirty);
    // Moving it past the last key reorders the keys.
    EXPECT_EQ(Curve->SetKeyIn(Key, 3.0f), 2);
    EXPECT_EQ(Curve->GetKeyIn(2), 3.0f);
    float MinIn, MaxIn, MinOut, MaxOut;
    Curve->GetInRange(MinIn, MaxIn);
    Curve->GetOutRange(MinOut, MaxOut);
    EXPECT_EQ(MinIn, 0.0f);
    EXPECT_EQ(MaxIn, 3.0f);
    EXPECT_EQ(MinOut, 0.0f);
    EXPECT_EQ(MaxOut, 4.0f);
    Curve->DeleteKey(0);
    EXPECT_EQ(Curve->GetNumKeys(), 2);
    // Out-of-range keys change nothing.
    Curve->SetKeyOut(0, 9, 1.0f);
    Curve->DeleteKey(-1);
    EXPECT_EQ(Curve->GetNumKeys(), 2);
}

TEST_F(DistributionTest, RangeEndsNeverCross)
{
    auto* Uniform = Make<UDistributionFloatUniform>();
    Uniform->Min = 2.0f;
    Uniform->Max = 3.0f;
    Uniform->SetKeyOut(0, 0, 5.0f);
    EXPECT_EQ(Uniform->Min, 3.0f);
    Uniform->Min = 2.0f;
    Uniform->SetKeyOut(1, 0, 1.0f);
    EXPECT_EQ(Uniform->Max, 2.0f);

    auto* Curve = Make<UDistributionVectorUniformCurve>();
    Curve->ConstantCurve.AddPoint(0, FTwoVectors{FVector(1, 1, 1), FVector(0, 0, 0)});
    Curve->SetKeyOut(1, 0, 5.0f); // lower X above the upper
    EXPECT_EQ(Curve->ConstantCurve.Points[0].OutVal.V2.X, 1.0f);
}

TEST_F(DistributionTest, MirrorFlagsAndLocksShapeVectorRanges)
{
    auto* Uniform = Make<UDistributionVectorUniform>();
    Uniform->Max = FVector(1, 2, 3);
    Uniform->Min = FVector(0, 0, 0);
    Uniform->MirrorFlags[0] = EDVMF_Mirror;
    Uniform->MirrorFlags[1] = EDVMF_Same;
    Uniform->MirrorFlags[2] = EDVMF_Different;
    FVector Lo, Hi;
    Uniform->GetLockedRange(Lo, Hi);
    EXPECT_EQ(Lo, FVector(-1, 2, 0));
    EXPECT_EQ(Hi, FVector(1, 2, 3));

    struct FRow
    {
        uint8 Lock;
        FVector Expected;
        int32 SubCurves;
    };
    const FRow Rows[] = {
        {EDVLF_None, FVector(1, 2, 3), 3}, {EDVLF_XY, FVector(1, 1, 3), 2},  {EDVLF_XZ, FVector(1, 2, 1), 2},
        {EDVLF_YZ, FVector(1, 2, 2), 2},   {EDVLF_XYZ, FVector(1, 1, 1), 1},
    };
    for (const FRow& R : Rows)
    {
        auto* Curve = Make<UDistributionVectorConstantCurve>();
        Curve->ConstantCurve.AddPoint(0, FVector(1, 2, 3));
        Curve->LockedAxes = R.Lock;
        EXPECT_EQ(Curve->GetValue(0.0f), R.Expected) << int(R.Lock);
        EXPECT_EQ(Curve->GetNumSubCurves(), R.SubCurves) << int(R.Lock);
    }
}

TEST_F(DistributionTest, ExtremesPickAnEndOfTheRange)
{
    auto* Uniform = Make<UDistributionVectorUniform>();
    Uniform->Max = FVector(5, 5, 5);
    Uniform->Min = FVector(1, 1, 1);
    Uniform->bUseExtremes = true;
    SeedRandomFraction(0);
    EXPECT_EQ(Uniform->GetValue(0, nullptr, -1.0f), FVector(5, 5, 5));
    EXPECT_EQ(Uniform->GetValue(0, nullptr, 1.0f), FVector(1, 1, 1));
    EXPECT_EQ(GetRandomFractionSeed(), 0u); // no draw for a chosen end
    // A draw of 0.198 is not above one half: the lower end.
    EXPECT_EQ(Uniform->GetValue(0, nullptr, 0.0f), FVector(1, 1, 1));
}

TEST_F(DistributionTest, CurvesReadFromTheTextForm)
{
    const FString Text = FString::FromUtf8(
        "Begin Object Class=DistributionFloatConstantCurve Name=TextCurve\n"
        "    ConstantCurve=(Points=((InVal=0.0,OutVal=2.0),(InVal=1.0,OutVal=4.0,InterpMode=2)))\n"
        "End Object\n");
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(Text, nullptr, Objects, Error)) << Error.ToUtf8();
    auto* Curve = Cast<UDistributionFloatConstantCurve>(Objects[0]);
    ASSERT_NE(Curve, nullptr);
    ASSERT_EQ(Curve->GetNumKeys(), 2);
    EXPECT_EQ(Curve->GetKeyInterpMode(1), CIM_Constant);
    EXPECT_FLOAT_EQ(Curve->GetValue(0.5f), 3.0f);
    // The exported text reads back to the same curve.
    TArray<UObject*> Again;
    ASSERT_TRUE(ImportObjectsText(ExportObjectText(Curve).Replace(TEXT("TextCurve"), TEXT("TextCurve2")),
                                  nullptr, Again, Error))
        << Error.ToUtf8();
    EXPECT_FLOAT_EQ(Cast<UDistributionFloatConstantCurve>(Again[0])->GetValue(0.5f), 3.0f);
}

TEST_F(DistributionTest, AnUnknownDistributionClassIsALoadErrorNamingIt)
{
    const FString Text = FString::FromUtf8("Begin Object Class=DistributionFloatWobbly Name=Bad\n"
                                           "End Object\n");
    TArray<UObject*> Objects;
    FString Error;
    EXPECT_FALSE(ImportObjectsText(Text, nullptr, Objects, Error));
    EXPECT_NE(Error.ToUtf8().find("DistributionFloatWobbly"), std::string::npos) << Error.ToUtf8();
}
} // namespace
