/*
 * Checks a camera asset made of models, curves, cameras and clips, from single curve values up to
 * the final camera matrix, and the Euler conversions beneath it. The parts refer to each other by
 * index, with -1 for none: a clip names a camera, a camera names a model and perhaps a target, and
 * a model names its parent and a curve per channel. Calc follows that chain from a local time, to
 * which StartTime is added, while the lookups and curves take asset time directly. The fixture's
 * small asset is shared by most tests, which alter it before evaluating. The rest covers the
 * native entry points, validation, and saving and loading.
 */
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Support/TestSupport.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
// A key reads as mode, time, value, arrive tangent, leave tangent; the short form leaves the
// tangents out.
FQvFBXCurve Curve(std::initializer_list<FQvFBXCurveKey> Keys)
{
    FQvFBXCurve C;
    C.Keys = Keys;
    return C;
}

// Parent is an index into Models, -1 for a root. Rotation is in degrees. Scale and curve indices
// are not set here and keep the type's defaults.
FQvFBXModel Model(const TCHAR* Name, int32 Parent, FVector Translation, FVector Rotation = {0, 0, 0})
{
    FQvFBXModel M;
    M.Name = FName(Name);
    M.Parent = Parent;
    M.Channels[QVCH_RotationX] = Rotation.X;
    M.Channels[QVCH_RotationY] = Rotation.Y;
    M.Channels[QVCH_RotationZ] = Rotation.Z;
    M.Channels[QVCH_TranslationX] = Translation.X;
    M.Channels[QVCH_TranslationY] = Translation.Y;
    M.Channels[QVCH_TranslationZ] = Translation.Z;
    return M;
}

void ExpectMatrixNear(const FMatrix& A, const FMatrix& B, float Tolerance = 2e-3f)
{
    for (int32 R = 0; R < 4; ++R)
        for (int32 C = 0; C < 4; ++C)
            EXPECT_NEAR(A.M[R][C], B.M[R][C], Tolerance) << "row " << R << " column " << C;
}

// A rig, a camera on it and a target; the camera slides along X from 0 to
// 100 over 4 s; clips: camera 0 from 1 to 2 s, camera 1 from 3 to 4 s.
class QvFBXCameraDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UQvFBXCameraData::StaticClass();
        UObject::StaticInitClasses();
        Data = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
        // Other tables and tests use these positions: 0 Rig, 1 Cam (child of Rig), 2 Cam_Target, 3
        // Cam2.
        Data->Models = {Model(TEXT("Rig"), -1, {0, 0, 10}), Model(TEXT("Cam"), 0, {0, 0, 0}),
                        Model(TEXT("Cam_Target"), -1, {50, 0, 0}), Model(TEXT("Cam2"), -1, {0, 5, 0})};
        // Curve 0 now drives this channel in place of its static value.
        Data->Models[1].ChannelCurves[QVCH_TranslationX] = 0;
        // Both curves are straight lines: curve 0 rises by 25 a second, curve 1 from 30 by 10 a
        // second.
        Data->Curves = {Curve({{QvInterpLinear, 0, 0}, {QvInterpLinear, 4, 100}}),
                        Curve({{QvInterpLinear, 0, 30}, {QvInterpLinear, 4, 70}})};
        // The fields are model, interest, roll, field of view, roll curve and field of view curve.
        // The first camera's static 60 gives way to curve 1; the second has no curves and stays at
        // 45.
        Data->Cameras = {{1, -1, 5, 60, -1, 1}, {3, -1, 0, 45, -1, -1}};
        // Camera, start, stop. The first number is an index into Cameras, not Models.
        Data->Clips = {{0, 1, 2}, {1, 3, 4}};
        // Asset time is local time plus this, so local 0.5 is asset time 1.5.
        Data->StartTime = 1;
        Data->EndTime = 4;
    }
    void TearDown() override { UObject::StaticExit(); }

    UQvFBXCameraData* Data = nullptr;
};

TEST_F(QvFBXCameraDataTest, CurvesEvaluateEachSegmentKind)
{
    // Halfway through, the cubic gives 2 + 0.5 - 0.25 = 2.25, where a straight line would give 2.
    FQvFBXCurveKey Cubic{QvInterpCubic, 0, 0, 0, 2};
    FQvFBXCurveKey End{QvInterpLinear, 2, 4, 1, 0};
    // Replaces the fixture's curves with four, so 4 is the first index past the end. The last
    // curve starts with mode 7 to show how modes above the named ones are taken.
    Data->Curves = {Curve({{QvInterpLinear, 1, 7}}),
                    Curve({{QvInterpConstant, 0, 1}, {QvInterpLinear, 1, 3}, {QvInterpLinear, 3, 7}}),
                    Curve({Cubic, End}), Curve({{7, 0, 0, 0, 2}, End})};
    // s = 0.5 of a 2 s cubic from 0 (leave 2) to 4 (arrive 1): 0.5*4 + 0.125*2*2 - 0.125*2*1.
    const float CubicMid = 0.5f * 4 + 0.125f * 2 * 2 - 0.125f * 2 * 1;
    // The first key of a segment sets its kind: curve 1 holds 1 at time 0.5 although the next key
    // is linear. At time 2 it is halfway from 3 to 7, so 5.
    const struct
    {
        int32 Curve;
        float Time;
        float Expected;
    } Cases[] = {
        {0, -5, 7},  {0, 1, 7},  {0, 9, 7},               // one key: its value at any time
        {1, -1, 1},  {1, 0.5f, 1},                        // before the first key; a constant segment
        {1, 1, 3},   {1, 2, 5},  {1, 3, 7}, {1, 4, 7},    // on a key, linear, on and after the last
        {2, 1, CubicMid}, {3, 1, CubicMid},               // any mode above 1 is cubic
        {4, 1, 0},   {-1, 1, 0},                          // no such curve
    };
    for (const auto& C : Cases)
        EXPECT_NEAR(Data->EvalCurve(C.Curve, C.Time), C.Expected, 1e-5f) << C.Curve << " at " << C.Time;
}

TEST_F(QvFBXCameraDataTest, LookupsMatchFirstAndMissReturnMinusOne)
{
    // The new model has index 4 and also matches "Cam"; the lookup must still give 1, the first
    // match.
    Data->Models.push_back(Model(TEXT("cam"), -1, {0, 0, 0})); // names compare without case
    EXPECT_EQ(Data->FindModel(FName(TEXT("Cam"))), 1);
    EXPECT_EQ(Data->FindModel(FName(TEXT("Nobody"))), -1);
    // The argument is a model index and the result a camera index: model 3 belongs to camera 1,
    // while model 2 has no camera.
    EXPECT_EQ(Data->FindCamera(3), 1);
    EXPECT_EQ(Data->FindCamera(2), -1);
    // A clip includes its start and excludes its stop: 1 is in clip 0, 2 is in none.
    const struct
    {
        float Time;
        int32 Clip;
    } Clips[] = {{0.5f, -1}, {1, 0}, {1.99f, 0}, {2, -1}, {2.5f, -1}, {3, 1}, {4, -1}};
    for (const auto& C : Clips)
        EXPECT_EQ(Data->FindClip(C.Time), C.Clip) << C.Time;
}

// Outside the clips a camera is still chosen. Local -0.5 is asset 0.5, before clip 0, and gives
// the first clip; local 1.5 is asset 2.5, in the gap, and gives the last, as does any time past
// the end.
TEST_F(QvFBXCameraDataTest, CalcPicksTheClipsCameraAndFallsBackOutsideThem)
{
    const struct
    {
        float LocalTime;
        int32 Camera;
    } Cases[] = {
        {-0.5f, 0}, // before the first clip: the first clip
        {0.5f, 0},  // asset time 1.5
        {1.5f, 1},  // a gap after the first clip's start: the last clip
        {2.5f, 1},
        {9.0f, 1},
    };
    // The curve is read at the asset time itself, not held to the clip: local -0.5 gives 30 + 10 *
    // 0.5 = 35. At local 0.5 it gives 45, the same as camera 1's static value, so there the index
    // and roll tell the cameras apart.
    for (const auto& C : Cases)
    {
        FMatrix M;
        float Roll = -1, Fov = -1;
        EXPECT_EQ(Data->Calc(C.LocalTime, M, Roll, Fov), C.Camera) << C.LocalTime;
        EXPECT_FLOAT_EQ(Roll, C.Camera == 0 ? 5.0f : 0.0f);
        // Camera 0's field of view follows its curve at asset time, camera 1's is static.
        EXPECT_NEAR(Fov, C.Camera == 0 ? 30 + 10 * (1 + C.LocalTime) : 45.0f, 1e-4f) << C.LocalTime;
    }
}

TEST_F(QvFBXCameraDataTest, NoClipsGiveIdentityAndLeaveRollAndFieldOfView)
{
    Data->Clips.clear();
    // The matrix starts as something other than identity, so the check proves that it was written,
    // whereas 11 and 22 must survive.
    FMatrix M(FVector(2, 0, 0), FVector(0, 2, 0), FVector(0, 0, 2), FVector(1, 2, 3));
    float Roll = 11, Fov = 22;
    EXPECT_EQ(Data->Calc(0, M, Roll, Fov), -1);
    EXPECT_EQ(M, FMatrix::Identity);
    EXPECT_EQ(Roll, 11);
    EXPECT_EQ(Fov, 22);
}

// The camera's world place is its own times its parents', then Y and Z swap.
TEST_F(QvFBXCameraDataTest, CalcComposesParentsAndSwapsYAndZ)
{
    FMatrix M;
    float Roll, Fov;
    ASSERT_EQ(Data->Calc(0.5f, M, Roll, Fov), 0); // asset time 1.5: the camera at X 37.5 below the rig at Z 10
    // In the file's axes the camera is at (37.5, 0, 10); swapping Y and Z gives (37.5, 10, 0).
    // Rows and columns are both swapped, so an unturned camera keeps identity axes.
    ExpectMatrixNear(M, FMatrix(FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1), FVector(37.5f, 10, 0)));

    // A turn of 90 about the file's Z (yaw): X goes to Y, and after the swap to Z;
    // the file's Z axis (now Y) stays.
    Data->Models[1].Channels[QVCH_RotationZ] = 90;
    ASSERT_EQ(Data->Calc(0.5f, M, Roll, Fov), 0);
    // In the file's axes the turned rows are (0, 1, 0), (-1, 0, 0) and (0, 0, 1). Swapping Y and Z
    // within each row, then the second and third rows, gives the matrix expected here.
    ExpectMatrixNear(M, FMatrix(FVector(0, 0, 1), FVector(0, 1, 0), FVector(-1, 0, 0), FVector(37.5f, 10, 0)));
    EXPECT_EQ(M.M[0][3], 0.0f);
    EXPECT_EQ(M.M[3][3], 1.0f);
}

TEST_F(QvFBXCameraDataTest, TargetTurnsTheFirstRowTowardsIt)
{
    Data->Cameras[0].Interest = 2;              // Cam_Target at (50, 0, 0), no parent
    Data->Models[1].Channels[QVCH_RotationZ] = 33; // overridden by the look-at
    FMatrix M;
    float Roll, Fov;
    ASSERT_EQ(Data->Calc(0.0f, M, Roll, Fov), 0); // asset time 1: camera at (25, 0, 10)
    // From (25, 0, 10) to (50, 0, 0) is (25, 0, -10), about 26.93 long, so the direction is
    // roughly (0.928, 0, -0.371).
    const FVector ToTarget = FVector(25, 0, -10) * (1.0f / FVector(25, 0, -10).Size());
    // The first row is the direction in the engine's axes (Y and Z swapped).
    EXPECT_NEAR(M.M[0][0], ToTarget.X, 1e-5f);
    EXPECT_NEAR(M.M[0][1], ToTarget.Z, 1e-5f);
    EXPECT_NEAR(M.M[0][2], ToTarget.Y, 1e-5f);
    EXPECT_NEAR(M.GetOrigin().X, 25, 1e-4f);
    EXPECT_NEAR(M.GetOrigin().Y, 10, 1e-4f);
    // Up is taken from the parent's second row (the file's Y), so the side is horizontal.
    EXPECT_NEAR(FVector(M.M[2][0], M.M[2][2], M.M[2][1]).Z, 0.0f, 1e-5f);
}

TEST_F(QvFBXCameraDataTest, ModelWithoutCurvesIsTheSameAtEveryTime)
{
    // Scale and rotation are set on the same model to show how they combine.
    Data->Models[0].Channels[QVCH_ScaleX] = 2;
    Data->Models[0].Channels[QVCH_RotationX] = 30;
    FMatrix At0, At3;
    Data->CalcMatrix(0, 0, At0);
    Data->CalcMatrix(0, 3, At3);
    EXPECT_EQ(At0, At3);
    // Rotation X is the rotator's roll, Y its pitch, Z its yaw; the scale multiplies the rows.
    FMatrix Expected = FRotationMatrix(FRotator(0, 0, appTrunc(30 * 182.04445f)));
    // Only the X row doubles, and the origin set next is not scaled.
    Expected.SetAxis(0, Expected.GetAxis(0) * 2);
    // The 10 stays in Z: CalcMatrix answers in the file's axes, and the swap of Y and Z belongs to
    // Calc.
    Expected.SetOrigin(FVector(0, 0, 10));
    ExpectMatrixNear(At0, Expected, 1e-6f);
    // Model 9 does not exist. The scaled start value shows that identity is written rather than
    // the matrix left alone.
    FMatrix Missing(FVector(2, 0, 0), FVector(0, 2, 0), FVector(0, 0, 2), FVector(0, 0, 0));
    Data->CalcMatrix(9, 0, Missing);
    EXPECT_EQ(Missing, FMatrix::Identity);
}

TEST(QvEulerTest, AnglesRoundTripInBothOrders)
{
    const FVector Angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 40, 0}, {0, 0, 50}, {10, 20, 30}, {-70, 35, 120}};
    for (int32 Order : {QvEulerOrderXYZ, QvEulerOrderXZY})
        for (const FVector& A : Angles)
        {
            FMatrix M;
            QvEulerToMatrix(FVector(1, 2, 3), A, FVector(4, 5, 6), Order, M);
            // Back goes in as the reference and comes out as the answer. It starts about 3.7
            // degrees off, near enough that the original triple is picked and not an equal one
            // further away.
            FVector T, S, Back = A + FVector(3, -2, 1); // a reference near the answer
            QvMatrixToEuler(M, Order, T, S, Back);
            EXPECT_NEAR((Back - A).Size(), 0.0f, 1e-3f) << "order " << Order << " " << A.X << "," << A.Y << "," << A.Z;
            // The three scales differ, so the angles come out right only if each row's length is
            // taken out first.
            EXPECT_NEAR((S - FVector(1, 2, 3)).Size(), 0.0f, 1e-5f);
            EXPECT_EQ(T, FVector(4, 5, 6));
        }
}

// With Y 30 and Z 60, M[0][1] is 0.75 in the first order and about 0.866 in the second, and
// M[0][2] is -0.5 against -0.25.
TEST(QvEulerTest, OrdersDifferAndMatchTheirTables)
{
    FMatrix M0, M1;
    QvEulerToMatrix({1, 1, 1}, {0, 30, 60}, {0, 0, 0}, QvEulerOrderXYZ, M0);
    QvEulerToMatrix({1, 1, 1}, {0, 30, 60}, {0, 0, 0}, QvEulerOrderXZY, M1);
    // The two long constants are 30 and 60 degrees in radians.
    const float c30 = std::cos(0.5235988f), s30 = std::sin(0.5235988f), c60 = 0.5f, s60 = std::sin(1.0471976f);
    EXPECT_NEAR(M0.M[0][0], c30 * c60, 1e-6f);
    EXPECT_NEAR(M0.M[0][1], c30 * s60, 1e-6f);
    EXPECT_NEAR(M0.M[0][2], -s30, 1e-6f);
    EXPECT_NEAR(M1.M[0][1], s60, 1e-6f);
    EXPECT_NEAR(M1.M[0][2], -s30 * c60, 1e-6f);
    FMatrix Untouched(FVector(2, 0, 0), FVector(0, 2, 0), FVector(0, 0, 2), FVector(1, 1, 1));
    const FMatrix Before = Untouched;
    // Order 2 is neither of the two known ones, so the output must stay as it was; -1 does the
    // same for the decomposition below.
    QvEulerToMatrix({1, 1, 1}, {1, 2, 3}, {0, 0, 0}, 2, Untouched);
    EXPECT_EQ(Untouched, Before);
    FVector T(7, 7, 7), S(7, 7, 7), R(7, 7, 7);
    QvMatrixToEuler(M0, -1, T, S, R);
    EXPECT_EQ(R, FVector(7, 7, 7));
}

TEST(QvEulerTest, DecompositionPicksTheTripleClosestToTheReference)
{
    FMatrix M;
    QvEulerToMatrix({1, 1, 1}, {0, 0, 170}, {0, 0, 0}, QvEulerOrderXYZ, M);
    // One matrix, a turn of 170 about Z, has many triples. 170 - 360 = -190 lies 20 from a
    // reference of -170, and 170 + 360 = 530. The twin of (0, 0, 170) is (180, 180, 350), which is
    // -10 after a whole turn back.
    const struct
    {
        FVector Reference;
        FVector Expected;
    } Cases[] = {
        {{0, 0, 0}, {0, 0, 170}},
        {{0, 0, -170}, {0, 0, -190}}, // unwrapped next to the reference
        {{0, 0, 530}, {0, 0, 530}},   // a whole turn further
        {{180, 180, -10}, {180, 180, -10}}, // the twin triple (X + 180, 180 - Y, Z + 180)
    };
    for (const auto& C : Cases)
    {
        FVector T, S, R = C.Reference;
        QvMatrixToEuler(M, QvEulerOrderXYZ, T, S, R);
        EXPECT_NEAR((R - C.Expected).Size(), 0.0f, 1e-3f) << R.X << "," << R.Y << "," << R.Z;
    }
    // Straight up (Y = -90): X and Z share the turn.
    QvEulerToMatrix({1, 1, 1}, {20, -90, 20}, {0, 0, 0}, QvEulerOrderXYZ, M);
    FVector T, S, R(0, 0, 0);
    // Here many pairs of X and Z give the same turn, so the angles themselves are not compared;
    // the matrix rebuilt from them is.
    QvMatrixToEuler(M, QvEulerOrderXYZ, T, S, R);
    FMatrix Back;
    QvEulerToMatrix(S, R, T, QvEulerOrderXYZ, Back);
    ExpectMatrixNear(Back, M, 1e-4f);
}

TEST(QvEulerTest, InverseUndoesARotationTranslation)
{
    FMatrix M;
    // The offset is not zero, so an inverse that only undid the turn would fail.
    QvEulerToMatrix({1, 1, 1}, {10, 20, 30}, {4, -5, 6}, QvEulerOrderXZY, M);
    ExpectMatrixNear(M * QvInverseRotationTranslation(M), FMatrix::Identity, 1e-5f);
}

TEST_F(QvFBXCameraDataTest, DescriptionGivesSecondsAndFrames)
{
    Data->StartTime = 1.0f;
    Data->EndTime = 3.5f;
    // 3.5 - 1.0 = 2.5 seconds, and at 30 frames a second that is 75 frames.
    EXPECT_EQ(Data->GetDesc().ToUtf8(), "2.50 Sec/ 75 Frame");
    EXPECT_EQ(Data->GetDetailedDescription(0).ToUtf8(), "2.50 Sec/ 75 Frame");
    EXPECT_TRUE(Data->GetDetailedDescription(1).IsEmpty());
}

TEST_F(QvFBXCameraDataTest, NativesReadTheirParametersAndCallTheOperations)
{
    // Finds a thunk by its registered text. The null is cast so that both returns have the same
    // type, which the lambda's deduced return type requires.
    const auto Native = [](const char* Text)
    {
        for (const FQvFBXCameraDataNative& N : UQvFBXCameraData::GetNatives())
            if (std::string(N.Text) == Text)
                return N.Thunk;
        return FNativeThunk(nullptr);
    };
    // Pins the number of natives and the places of the first and last entries.
    ASSERT_EQ(UQvFBXCameraData::GetNatives().size(), 7u);
    EXPECT_STREQ(UQvFBXCameraData::GetNatives()[0].Text, "intUQvFBXCameraDataexecCalc");
    EXPECT_STREQ(UQvFBXCameraData::GetNatives()[6].Text, "intUQvFBXCameraDataexecGetDuration");
    FQvFBXGetDurationParms Duration;
    // A thunk takes the object and a parameter block, and writes its result into the block's
    // ReturnValue.
    Native("intUQvFBXCameraDataexecGetDuration")(Data, &Duration);
    EXPECT_EQ(Duration.ReturnValue, 3.0f);
    FQvFBXFindModelParms Find{FName(TEXT("Cam_Target"))};
    Native("intUQvFBXCameraDataexecFindModel")(Data, &Find);
    EXPECT_EQ(Find.ReturnValue, 2);
    FQvFBXFindCameraParms Camera{3};
    Native("intUQvFBXCameraDataexecFindCamera")(Data, &Camera);
    EXPECT_EQ(Camera.ReturnValue, 1);
    FQvFBXFindClipParms Clip{3.5f};
    Native("intUQvFBXCameraDataexecFindClip")(Data, &Clip);
    EXPECT_EQ(Clip.ReturnValue, 1);
    FQvFBXEvalCurveParms Eval{0, 2.0f};
    Native("intUQvFBXCameraDataexecEvalCurve")(Data, &Eval);
    // Curve 0 climbs 25 a second, so 50 at time 2. The matrix below gets its X from the same curve
    // and time.
    EXPECT_FLOAT_EQ(Eval.ReturnValue, 50.0f);
    FQvFBXCalcMatrixParms Local;
    Local.Model = 1;
    Local.Time = 2.0f;
    Native("intUQvFBXCameraDataexecCalcMatrix")(Data, &Local);
    EXPECT_FLOAT_EQ(Local.Matrix.GetOrigin().X, 50.0f);
    FQvFBXCalcParms Calc;
    // Calc takes local time: 2.5 + 1 = 3.5 falls in clip 1 and so gives camera 1. The 99 must be
    // overwritten by its static 45.
    Calc.LocalTime = 2.5f;
    Calc.FieldOfView = 99;
    Native("intUQvFBXCameraDataexecCalc")(Data, &Calc);
    EXPECT_EQ(Calc.ReturnValue, 1);
    EXPECT_EQ(Calc.FieldOfView, 45.0f);
    // Cam2 stands at Y 5 in the file, which the swap turns into Z 5.
    EXPECT_NEAR(Calc.Matrix.GetOrigin().Z, 5.0f, 1e-5f);
}

// Each malformed asset is refused naming its field, when checked and when loaded.
TEST_F(QvFBXCameraDataTest, MalformedDataIsRefusedNamingTheField)
{
    using FBreak = std::function<void(UQvFBXCameraData&)>;
    // Each entry spoils one field and names the text expected in the message. As -1 means none,
    // the bad values are -2 and below or at least the table's size, such as 4 with four models.
    // Parent loops are refused at any length: model 2 under itself, or model 0 under its own child
    // 1.
    const std::pair<FBreak, std::string> Cases[] = {
        {[](UQvFBXCameraData& D) { D.Models[1].Parent = 4; }, "Models[1].Parent: 4 is not a model"},
        {[](UQvFBXCameraData& D) { D.Models[0].Parent = -2; }, "Models[0].Parent: -2 is not a model"},
        {[](UQvFBXCameraData& D) { D.Models[0].Parent = 1; }, "Models[0].Parent: the model is its own ancestor"},
        {[](UQvFBXCameraData& D) { D.Models[2].Parent = 2; }, "Models[2].Parent: the model is its own ancestor"},
        {[](UQvFBXCameraData& D) { D.Models[1].ChannelCurves[QVCH_RotationY] = 2; },
         "Models[1].ChannelCurves[4]: 2 is not a curve"},
        {[](UQvFBXCameraData& D) { D.Curves[1].Keys.clear(); }, "Curves[1].Keys: a curve needs a key"},
        {[](UQvFBXCameraData& D) { D.Curves[0].Keys[1].Time = -1; }, "Curves[0].Keys[1].Time: -1 is out of time order"},
        {[](UQvFBXCameraData& D) { D.Cameras[0].Model = 4; }, "Cameras[0].Model: 4 is not a model"},
        {[](UQvFBXCameraData& D) { D.Cameras[1].Interest = -3; }, "Cameras[1].Interest: -3 is not a model"},
        {[](UQvFBXCameraData& D) { D.Cameras[0].RollCurve = 7; }, "Cameras[0].RollCurve: 7 is not a curve"},
        {[](UQvFBXCameraData& D) { D.Cameras[0].FieldOfViewCurve = -2; },
         "Cameras[0].FieldOfViewCurve: -2 is not a curve"},
        {[](UQvFBXCameraData& D) { D.Clips[1].Camera = 2; }, "Clips[1].Camera: 2 is not a camera"},
    };
    FString Why;
    // The untouched asset must pass first, so that each refusal below comes from its one change.
    ASSERT_TRUE(Data->Validate(Why)) << Why.ToUtf8();
    FTestScratchDir Dir;
    GFileManager->SetBaseDir(FString::FromUtf8(Dir.Path.string()));
    ResetPackageSearchPaths();
    FLogCapture Refusals(NAME_Warning, ELogEcho::Mute);
    // Gives each case its own package and file name, so no case can pick up another's.
    int32 N = 0;
    for (const auto& [Break, Field] : Cases)
    {
        SCOPED_TRACE(Field);
        const FString Name = FString::Printf(TEXT("BadCamera%d"), N++);
        UPackage* Package = CreatePackage(Name);
        UQvFBXCameraData* Bad = ConstructObject<UQvFBXCameraData>(Package, FName(TEXT("Cam")));
        // Standalone keeps the object alive although nothing refers to it.
        Bad->SetFlags(RF_Public | RF_Standalone);
        Bad->Models = Data->Models;
        Bad->Cameras = Data->Cameras;
        Bad->Curves = Data->Curves;
        Bad->Clips = Data->Clips;
        Break(*Bad);
        EXPECT_FALSE(Bad->Validate(Why));
        EXPECT_NE(Why.ToUtf8().find(Field), std::string::npos) << Why.ToUtf8();
        FString Error;
        // Saving accepts the broken asset; the refusal is expected on loading.
        ASSERT_TRUE(SavePackage(Package, Name + TEXT(".upk"), SAVE_None, &Error)) << Error.ToUtf8();
        // With the package gone from memory, the load has to read the file.
        UObject::StaticDestroyObject(Package);
        EXPECT_EQ(LoadPackage(Name + TEXT(".upk"), &Error), nullptr);
        EXPECT_NE(Error.ToUtf8().find(Field), std::string::npos) << Error.ToUtf8();
    }
    // The base folder is global, so it is put back for later tests.
    GFileManager->SetBaseDir(FString());
}

TEST_F(QvFBXCameraDataTest, ValidDataLoadsBackAsSaved)
{
    FTestScratchDir Dir;
    GFileManager->SetBaseDir(FString::FromUtf8(Dir.Path.string()));
    ResetPackageSearchPaths();
    UPackage* Package = CreatePackage(TEXT("GoodCamera"));
    UQvFBXCameraData* Saved = ConstructObject<UQvFBXCameraData>(Package, FName(TEXT("Cam")));
    Saved->SetFlags(RF_Public | RF_Standalone);
    Saved->Models = Data->Models;
    Saved->Cameras = Data->Cameras;
    Saved->Curves = Data->Curves;
    Saved->Clips = Data->Clips;
    Saved->StartTime = 1;
    Saved->EndTime = 4;
    FString Error;
    ASSERT_TRUE(SavePackage(Package, TEXT("GoodCamera.upk"), SAVE_None, &Error)) << Error.ToUtf8();
    // Saved must not be used after this. The lookup below can then find only the object that came
    // from the file.
    UObject::StaticDestroyObject(Package);
    ASSERT_NE(LoadPackage(TEXT("GoodCamera.upk"), &Error), nullptr) << Error.ToUtf8();
    auto* Loaded = FindObject<UQvFBXCameraData>(FindObject<UPackage>(nullptr, TEXT("GoodCamera")), TEXT("Cam"));
    ASSERT_NE(Loaded, nullptr);
    ASSERT_EQ(Loaded->Models.size(), 4u);
    EXPECT_EQ(Loaded->Models[1].Name, FName(TEXT("Cam")));
    // 0 is a real curve index, distinct from the -1 that means none, so it has to survive the
    // trip.
    EXPECT_EQ(Loaded->Models[1].ChannelCurves[QVCH_TranslationX], 0);
    EXPECT_EQ(Loaded->Curves[1].Keys[1].Value, 70.0f);
    EXPECT_EQ(Loaded->Cameras[0].FieldOfViewCurve, 1);
    EXPECT_EQ(Loaded->Clips[1].Stop, 4.0f);
    EXPECT_EQ(Loaded->GetDuration(), 3.0f);
    GFileManager->SetBaseDir(FString());
}
} // namespace
