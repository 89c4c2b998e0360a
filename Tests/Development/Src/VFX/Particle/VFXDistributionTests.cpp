/*
 * Checks that particle distributions answer in seconds while their curves store keys in frames, 30
 * to the second. A test makes a distribution through the fixture, puts keys straight into its
 * ConstantCurve, then asks both the run-time calls and the curve editor calls, because scaling and
 * axis locks do not reach both alike. Edits made through the editor calls must also set bIsDirty,
 * which marks a baked table as stale. Where a value is random, the test seeds, draws the expected
 * fractions itself and seeds again before the call, so that both sides see the same numbers.
 */
#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "VFXTestKit.h"

#include <functional>

namespace
{
class VFXDistributionTest : public FVFXTest
{
protected:
    // Key positions are frames, as the curve stores them: {15, 1} sits at half a second. AddPoint
    // writes to the curve directly, so the conversion from seconds that CreateNewKey performs does
    // not take place here.
    template <class T> T* MakeCurve(std::initializer_list<std::pair<float, float>> Keys)
    {
        T* D = Make<T>();
        for (const auto& [Frame, Value] : Keys)
            D->ConstantCurve.AddPoint(Frame, Value, CIM_Linear);
        return D;
    }
};
} // namespace

TEST_F(VFXDistributionTest, CurveKindsAskedInSecondsReadFrames)
{
    // The line rises 2 per frame: 0.5 s reads frame 15 and gives 30, while 3 s is frame 90, beyond
    // the last key, and holds 60.
    auto* Float = MakeCurve<UVFXDistributionFloatConstantCurve>({{0, 0}, {30, 60}});
    // A single key makes the curve flat, so both times asked below must give 30 * 0.033333335,
    // about 1.
    auto* Frame = MakeCurve<UVFXDistributionFloatConstantCurveFrame>({{0, 30}});
    struct FCase
    {
        const char* What;
        const UDistributionFloat* Dist;
        float Time;
        float Expected;
    };
    const FCase Cases[] = {
        {"half a second is frame 15", Float, 0.5f, 30.0f},
        {"past the last frame", Float, 3.0f, 60.0f},
        {"per-frame output answered per second", Frame, 0.0f, 30.0f * 0.033333335f},
        {"per-frame output at any time", Frame, 7.0f, 30.0f * 0.033333335f},
    };
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(C.Dist->GetValue(C.Time), C.Expected) << C.What;

    // The editor sees stored outputs unscaled.
    EXPECT_FLOAT_EQ(Frame->GetKeyOut(0, 0), 30.0f);
    EXPECT_FLOAT_EQ(Frame->EvalSub(0, 5.0f), 30.0f);
    float Lo, Hi;
    Frame->GetOutRange(Lo, Hi);
    EXPECT_FLOAT_EQ(Lo, 30.0f);
    EXPECT_FLOAT_EQ(Hi, 30.0f);
}

TEST_F(VFXDistributionTest, KeyInputsAreShownInSecondsAndStoredInFrames)
{
    auto* D = MakeCurve<UVFXDistributionFloatConstantCurve>({{15, 1}});
    EXPECT_FLOAT_EQ(D->GetKeyIn(0), 15.0f * 0.033333335f);
    float MinIn, MaxIn;
    D->GetInRange(MinIn, MaxIn);
    EXPECT_FLOAT_EQ(MaxIn, 0.5f);

    // Cleared by hand so that the check after CreateNewKey proves that the call itself set the
    // flag.
    D->bIsDirty = 0;
    // 1.0 s is stored as frame 30, behind the key at frame 15.
    const int32 New = D->CreateNewKey(1.0f);
    EXPECT_EQ(D->ConstantCurve.Points[size_t(New)].InVal, 30.0f);
    EXPECT_TRUE(D->bIsDirty);
    // The index that SetKeyIn returns is used from here on instead of New, because moving a key
    // past another can change its place in the sorted points.
    const int32 Moved = D->SetKeyIn(New, 2.0f);
    EXPECT_EQ(D->ConstantCurve.Points[size_t(Moved)].InVal, 60.0f);
    // EvalSub takes seconds as well: 0.5 s is frame 15, exactly the first key, which the edits
    // above left at 1.
    EXPECT_FLOAT_EQ(D->EvalSub(0, 0.5f), 1.0f);

    auto* Zero = MakeCurve<UVFXDistributionFloatConstantCurve>({{0, 1}});
    EXPECT_EQ(Zero->GetKeyIn(0), 0.0f);
}

TEST_F(VFXDistributionTest, EmptyCurvesAnswerZero)
{
    auto* F = Make<UVFXDistributionFloatConstantCurve>();
    auto* U = Make<UVFXDistributionFloatUniformCurve>();
    auto* V = Make<UVFXDistributionVectorConstantCurve>();
    auto* VU = Make<UVFXDistributionVectorUniformCurve>();
    EXPECT_EQ(F->GetValue(1.0f), 0.0f);
    EXPECT_EQ(U->GetValue(1.0f), 0.0f);
    EXPECT_EQ(V->GetValue(1.0f), FVector());
    EXPECT_EQ(VU->GetValue(1.0f), FVector());
    // The four pointers have different types, so each is cast to the shared interface to let one
    // list hold them.
    for (const FCurveEdInterface* C :
         {static_cast<const FCurveEdInterface*>(F), static_cast<const FCurveEdInterface*>(U),
          static_cast<const FCurveEdInterface*>(V), static_cast<const FCurveEdInterface*>(VU)})
    {
        // Starting at 1 makes a range call that leaves its outputs untouched fail; an empty curve
        // has to write zeros.
        float A = 1, B = 1, Lo = 1, Hi = 1;
        C->GetInRange(A, B);
        C->GetOutRange(Lo, Hi);
        EXPECT_EQ(C->GetNumKeys(), 0);
        EXPECT_EQ(A, 0.0f);
        EXPECT_EQ(B, 0.0f);
        EXPECT_EQ(Lo, 0.0f);
        EXPECT_EQ(Hi, 0.0f);
    }
}

TEST_F(VFXDistributionTest, FlatFrameKindsPresentOneKey)
{
    auto* C = Make<UVFXDistributionFloatConstantFrame>();
    C->Constant = 4.0f;
    EXPECT_EQ(C->GetValue(3.0f), 4.0f);
    EXPECT_EQ(C->GetNumKeys(), 1);
    EXPECT_EQ(C->GetKeyInterpMode(0), CIM_Constant);
    // There is no curve to add to, so the call hands back index 0, the one key the constant
    // presents.
    EXPECT_EQ(C->CreateNewKey(1.0f), 0);

    auto* U = Make<UVFXDistributionFloatUniformFrame>();
    EXPECT_EQ(U->GetOperation(), RDO_Random);
    EXPECT_EQ(U->GetNumSubCurves(), 2);
    struct FCase
    {
        float Min, Max;
        int32 Sub;
        float Value;
        float ExpectMin, ExpectMax;
    };
    // Sub-curve 0 edits Min and 1 edits Max, and neither may cross the other. Setting Min to 5
    // with Max 3 stops at 3, setting Max to 1 with Min 2 stops at 2, and setting Min to 4 below
    // Max 9 goes through unchanged.
    for (const FCase& K : {FCase{1, 3, 0, 5, 3, 3}, FCase{2, 4, 1, 1, 2, 2}, FCase{0, 9, 0, 4, 4, 9}})
    {
        U->Min = K.Min;
        U->Max = K.Max;
        U->SetKeyOut(K.Sub, 0, K.Value);
        EXPECT_EQ(U->Min, K.ExpectMin);
        EXPECT_EQ(U->Max, K.ExpectMax);
    }
    U->Min = 2.0f;
    U->Max = 6.0f;
    SeedRandomFraction(0);
    const float R = RandomFraction();
    SeedRandomFraction(0);
    // This kind blends from Max towards Min, so a fraction of 0 gives 6 and the result falls as R
    // grows. The float uniform curve runs the other way; swapping the ends would change which
    // value a given seed yields.
    EXPECT_FLOAT_EQ(U->GetValue(), 6.0f + (2.0f - 6.0f) * R);
}

TEST_F(VFXDistributionTest, FloatUniformCurveDrawsFromLowerToUpper)
{
    auto* D = Make<UVFXDistributionFloatUniformCurve>();
    D->ConstantCurve.AddPoint(0.0f, FVector2D(1, 5), CIM_Linear);
    D->ConstantCurve.AddPoint(30.0f, FVector2D(3, 9), CIM_Linear);
    SeedRandomFraction(7);
    const float R = RandomFraction();
    SeedRandomFraction(7);
    // At 1.0 s the curve is on its second key, (3, 9), where X is the lower end and Y the upper.
    EXPECT_FLOAT_EQ(D->GetValue(1.0f), 3.0f + (9.0f - 3.0f) * R);
    EXPECT_EQ(D->GetOperation(), RDO_Random);
    float Values[2];
    // Half a second is frame 15, midway between the keys: the lower end is (1 + 3) / 2 = 2 and the
    // upper (5 + 9) / 2 = 7. The return value is the number of floats written, so the buffer needs
    // room for two.
    EXPECT_EQ(D->InitializeRawEntry(0.5f, Values), 2u);
    EXPECT_FLOAT_EQ(Values[0], 2.0f);
    EXPECT_FLOAT_EQ(Values[1], 7.0f);
    EXPECT_FLOAT_EQ(D->GetMinMaxValue(0.5f).Y, 7.0f);
    EXPECT_EQ(D->GetKeyColor(1, 0, FColor(1, 2, 3)), FColor(0, 255, 0));
}

TEST_F(VFXDistributionTest, VectorConstantCurvesLockAndScale)
{
    auto* D = Make<UVFXDistributionVectorConstantCurve>();
    D->ConstantCurve.AddPoint(0.0f, FVector(1, 2, 3), CIM_Linear);
    D->ConstantCurve.AddPoint(30.0f, FVector(3, 4, 5), CIM_Linear);
    struct FCase
    {
        uint8 Lock;
        FVector Expected;
        int32 SubCurves;
        float Sub2Key0;
    };
    // Unlocked, the curve gives (2, 3, 4) at 0.5 s. A lock copies the first axis it names onto the
    // others: XZ turns that into (2, 3, 2), and YZ into (2, 3, 3). The last column is sub-curve 2
    // of the first key (1, 2, 3) after the same copying, so XZ reads 1 and YZ reads 2.
    const FCase Cases[] = {{EDVLF_None, FVector(2, 3, 4), 3, 3.0f},
                           {EDVLF_XY, FVector(2, 2, 4), 2, 3.0f},
                           {EDVLF_XZ, FVector(2, 3, 2), 2, 1.0f},
                           {EDVLF_YZ, FVector(2, 3, 3), 2, 2.0f},
                           {EDVLF_XYZ, FVector(2, 2, 2), 1, 1.0f}};
    for (const FCase& C : Cases)
    {
        D->LockedAxes = C.Lock;
        EXPECT_TRUE(D->GetValue(0.5f).Equals(C.Expected)) << int32(C.Lock);
        EXPECT_EQ(D->GetNumSubCurves(), C.SubCurves);
        EXPECT_EQ(D->GetKeyOut(2, 0), C.Sub2Key0) << int32(C.Lock);
    }
    D->LockedAxes = EDVLF_XYZ;
    EXPECT_FLOAT_EQ(D->EvalSub(2, 0.0f), 3.0f); // the editor's curves are not locked

    auto* F = Make<UVFXDistributionVectorConstantCurveFrame>();
    F->ConstantCurve.AddPoint(0.0f, FVector(30, 60, 90), CIM_Linear);
    // The stored 30, 60 and 90 are multiplied by 0.033333335, hence the small tolerance around (1,
    // 2, 3).
    EXPECT_TRUE(F->GetValue(2.0f).Equals(FVector(1, 2, 3), 1e-5f));
    FVector Lo, Hi;
    F->GetRange(Lo, Hi);
    EXPECT_EQ(Hi, FVector(30, 60, 90)); // stored values, not per second
}

TEST_F(VFXDistributionTest, VectorUniformCurveMirrorsLocksAndPicksExtremes)
{
    auto* D = Make<UVFXDistributionVectorUniformCurve>();
    // The first vector is the upper end U and the second the lower end L. Mirror makes L.X the
    // negative of U.X, here -1, Same makes L.Y equal U.Y, here 2, and Different leaves L.Z at its
    // stored 0.
    D->ConstantCurve.AddPoint(0.0f, FTwoVectors{FVector(1, 2, 3), FVector(0, 0, 0)}, CIM_Linear);
    D->MirrorFlags[0] = EDVMF_Mirror;
    D->MirrorFlags[1] = EDVMF_Same;
    D->MirrorFlags[2] = EDVMF_Different;

    // Sub-curves U.X, L.X, U.Y, L.Y, U.Z, L.Z after the mirror flags.
    const float Expected[6] = {1, -1, 2, 2, 3, 0};
    for (int32 Sub = 0; Sub < 6; ++Sub)
    {
        EXPECT_EQ(D->GetKeyOut(Sub, 0), Expected[Sub]) << "sub " << Sub;
        EXPECT_EQ(D->EvalSub(Sub, 0.0f), Expected[Sub]) << "sub " << Sub;
    }
    float Lo, Hi;
    // The range is taken after the mirror flags: -1 is stored in no key and comes from mirroring
    // U.X.
    D->GetOutRange(Lo, Hi);
    EXPECT_EQ(Lo, -1.0f);
    EXPECT_EQ(Hi, 3.0f);

    D->bUseExtremes = true;
    EXPECT_EQ(D->GetOperation(), RDO_Extreme);
    SeedRandomFraction(3);
    // The third argument picks the end: -1 gives the upper vector and 1 the lower one, the latter
    // with the mirror flags applied.
    EXPECT_EQ(D->GetValue(0.0f, nullptr, -1.0f), FVector(1, 2, 3));
    EXPECT_EQ(D->GetValue(0.0f, nullptr, 1.0f), FVector(-1, 2, 0));
    EXPECT_EQ(GetRandomFractionSeed(), 3u) << "a chosen extreme draws nothing";

    D->bUseExtremes = false;
    SeedRandomFraction(11);
    // GetValue draws for Z first, then Y, then X, and these declarations run from left to right to
    // match. The Y draw happens even though both ends of Y are equal; leaving Ry out would hand
    // its fraction to Rx.
    const float Rz = RandomFraction(), Ry = RandomFraction(), Rx = RandomFraction();
    SeedRandomFraction(11);
    const FVector V = D->GetValue(0.0f);
    EXPECT_FLOAT_EQ(V.X, -1.0f + 2.0f * Rx);
    EXPECT_FLOAT_EQ(V.Y, 2.0f);
    EXPECT_FLOAT_EQ(V.Z, 3.0f * Rz);
    (void)Ry;
}

TEST_F(VFXDistributionTest, VectorUniformCurveKeepsUpperAboveLower)
{
    auto* D = Make<UVFXDistributionVectorUniformCurve>();
    D->ConstantCurve.AddPoint(0.0f, FTwoVectors{FVector(5, 5, 5), FVector(1, 1, 1)}, CIM_Linear);
    D->bIsDirty = 0;
    D->SetKeyOut(0, 0, 0.0f); // U.X below L.X: held at L.X
    D->SetKeyOut(3, 0, 9.0f); // L.Y above U.Y: held at U.Y
    EXPECT_EQ(D->ConstantCurve.Points[0].OutVal.V1.X, 1.0f);
    EXPECT_EQ(D->ConstantCurve.Points[0].OutVal.V2.Y, 5.0f);
    EXPECT_TRUE(D->bIsDirty);
    EXPECT_EQ(D->GetNumSubCurves(), 6);
    // Sub-curves alternate upper and lower for each axis, so 5 is L.Z. Lower curves show the axis
    // colour at half strength.
    EXPECT_EQ(D->GetKeyColor(5, 0, FColor()), FColor(0, 0, 128));
}

TEST_F(VFXDistributionTest, BakedTablesMatchDirectEvaluation)
{
    auto* D = MakeCurve<UVFXDistributionFloatConstantCurve>({{0, 0}, {60, 120}});
    FRawDistributionFloat Raw;
    Raw.Distribution = D;
    Raw.Initialize();
    // A comparison in which Evaluate asked the distribution itself would prove nothing, so a table
    // has to exist first.
    ASSERT_TRUE(Raw.HasLookupTable());
    // 3.0 lies beyond the last key at frame 60, or 2 s, so the table has to hold its final value
    // there as the curve does.
    for (float T : {0.0f, 0.5f, 1.0f, 2.0f, 3.0f})
        EXPECT_NEAR(Raw.Evaluate(T), D->GetValue(T), 1e-3f) << T;
}

TEST_F(VFXDistributionTest, ClassesLoadFromTheirTextForm)
{
    const TArray<UObject*> Objects = ImportAllText(ReadEffect("VFXDistributions.t3d"));
    ASSERT_EQ(Objects.size(), 8u);
    for (UObject* Obj : Objects)
        EXPECT_EQ(Obj->GetClass()->GetPackageName(), FName(TEXT("VFX"))) << Obj->GetName().ToUtf8();
    // The index relies on the order of objects in the text file, so one inserted ahead of this
    // entry breaks the test; the count check above keeps the index in range.
    auto* Curve = Cast<UVFXDistributionVectorUniformCurve>(Objects[7]);
    ASSERT_NE(Curve, nullptr);
    EXPECT_EQ(Curve->ConstantCurve.Points.size(), 2u);
    EXPECT_EQ(Curve->MirrorFlags[0], EDVMF_Mirror);
    EXPECT_TRUE(Curve->bUseExtremes);
}

TEST_F(VFXDistributionTest, CurveEditorSeesSubCurvesColoursAndRangesOfEachKind)
{
    auto* Vector = Make<UVFXDistributionVectorConstantCurve>();
    Vector->ConstantCurve.AddPoint(0.0f, FVector(1, -5, 9), CIM_Linear);
    Vector->ConstantCurve.AddPoint(30.0f, FVector(2, -6, 3), CIM_Linear);
    struct FLockCase
    {
        uint8 Lock;
        int32 SubCurves;
        float OutMin, OutMax; // over the axes the lock leaves free
        FVector RangeMin, RangeMax;
    };
    // OutMin and OutMax skip the axes that a lock overrides, while the range vectors show them
    // with the copied values. Under XY the values that count are X (1, 2) and Z (9, 3), so the
    // range is 1 to 9 and the -6 of Y drops out.
    const FLockCase Locks[] = {
        {EDVLF_None, 3, -6.0f, 9.0f, FVector(1, -6, 3), FVector(2, -5, 9)},
        {EDVLF_XY, 2, 1.0f, 9.0f, FVector(1, 1, 3), FVector(2, 2, 9)},
        {EDVLF_XZ, 2, -6.0f, 2.0f, FVector(1, -6, 1), FVector(2, -5, 2)},
        {EDVLF_YZ, 2, -6.0f, 2.0f, FVector(1, -6, -6), FVector(2, -5, -5)},
        {EDVLF_XYZ, 1, 1.0f, 2.0f, FVector(1, 1, 1), FVector(2, 2, 2)},
    };
    for (const FLockCase& C : Locks)
    {
        Vector->LockedAxes = C.Lock;
        EXPECT_EQ(Vector->GetNumSubCurves(), C.SubCurves) << int32(C.Lock);
        float Lo = 0, Hi = 0;
        Vector->GetOutRange(Lo, Hi);
        EXPECT_EQ(Lo, C.OutMin) << int32(C.Lock);
        EXPECT_EQ(Hi, C.OutMax) << int32(C.Lock);
        FVector Min, Max;
        Vector->GetRange(Min, Max);
        EXPECT_EQ(Min, C.RangeMin) << int32(C.Lock);
        EXPECT_EQ(Max, C.RangeMax) << int32(C.Lock);
    }

    auto* FloatUniform = Make<UVFXDistributionFloatUniformCurve>();
    FloatUniform->ConstantCurve.AddPoint(0.0f, FVector2D(1, 2), CIM_Linear);
    auto* VectorUniform = Make<UVFXDistributionVectorUniformCurve>();
    VectorUniform->ConstantCurve.AddPoint(0.0f, FTwoVectors(FVector(1, 1, 1), FVector()), CIM_Linear);
    auto* Float = MakeCurve<UVFXDistributionFloatConstantCurve>({{0, 1}});
    // A colour that no kind uses for itself, so a match can come only from handing back the one
    // passed in.
    const FColor Curve(9, 9, 9, 255);
    struct FColourCase
    {
        const char* Name;
        const FCurveEdInterface* Dist;
        int32 Sub;
        FColor Expected;
    };
    const FColourCase Colours[] = {
        {"float curve keeps the curve colour", Float, 0, Curve},
        {"float uniform lower", FloatUniform, 0, FColor(255, 0, 0, 255)},
        {"float uniform upper", FloatUniform, 1, FColor(0, 255, 0, 255)},
        {"vector Z", Vector, 2, FColor(0, 0, 255, 255)},
        {"vector uniform L.X", VectorUniform, 1, FColor(128, 0, 0, 255)},
        {"vector uniform U.Y", VectorUniform, 2, FColor(0, 255, 0, 255)},
        {"vector uniform L.Z", VectorUniform, 5, FColor(0, 0, 128, 255)},
    };
    for (const FColourCase& C : Colours)
        EXPECT_EQ(C.Dist->GetKeyColor(C.Sub, 0, Curve), C.Expected) << C.Name;
}

TEST_F(VFXDistributionTest, EveryCurveEditMarksTheTableStale)
{
    auto* D = MakeCurve<UVFXDistributionFloatConstantCurve>({{0, 0}, {30, 3}, {60, 0}});
    struct FEdit
    {
        const char* Name;
        std::function<void()> Do;
    };
    // The edits share one curve and run in this order. The new key at 0.25 s lands on frame 7.5
    // and becomes index 1, which the next three edits then address.
    const FEdit Edits[] = {
        {"new key", [&] { D->CreateNewKey(0.25f); }},
        {"key out", [&] { D->SetKeyOut(0, 1, 7.0f); }},
        {"interp mode", [&] { D->SetKeyInterpMode(1, CIM_CurveAuto); }},
        {"tangents", [&] { D->SetTangents(0, 1, 0.5f, -0.5f); }},
        {"key in", [&] { D->SetKeyIn(0, 0.1f); }},
        {"delete", [&] { D->DeleteKey(0); }},
    };
    for (const FEdit& E : Edits)
    {
        D->bIsDirty = 0;
        E.Do();
        EXPECT_TRUE(D->bIsDirty) << E.Name;
    }
    // Tangents are set as given, not recomputed.
    const int32 K = 1;
    // One key was added and one deleted, leaving three, so index 1 is the key at frame 30. User
    // mode comes first because an automatic mode would work out its own tangents.
    D->SetKeyInterpMode(K, CIM_CurveUser);
    D->SetTangents(0, K, 2.0f, -3.0f);
    float Arrive = 0, Leave = 0;
    D->GetTangents(0, K, Arrive, Leave);
    EXPECT_EQ(Arrive, 2.0f);
    EXPECT_EQ(Leave, -3.0f);
    EXPECT_EQ(D->GetKeyInterpMode(K), CIM_CurveUser);
}
