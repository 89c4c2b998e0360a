/*
 * Checks FVFXUtility against expected values worked out apart from it. The random stream is the
 * only part tested through objects, either the global one or local pairs in equal states;
 * everything else goes through static functions that are handed their state, such as a loop
 * window, a view, a curve setup or a canvas. The fixtures with global state build it in SetUp and
 * drop it in TearDown, while line drawing and text output are caught in memory and compared there.
 */
#include "Development/Src/VFX/Particle/VFXUtility.h"

#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Font.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/SceneView.h"
#include "VFXTestKit.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// Gives each test a newly created global utility. TearDown destroys whatever object is global at
// that moment, so a test that destroys the utility itself has to create another before it ends.
class VFXUtilityTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateVFXUtility(); }
    void TearDown() override { DestroyVFXUtility(); }
    // Looks the global up on every call, so after a destroy and create it reaches the new object.
    // It must not be called between the two, when the pointer is null.
    FVFXUtility& Utility() { return *GetVFXUtility(); }
};

// Two results of this function are separate streams in the same state. The tests put one through
// the draw being checked and read raw words from the other, which tells them both what the draw
// saw and how many words it used.
FVFXUtility SeededCopy()
{
    FVFXUtility U;
    static constexpr uint32 Key[4] = {0x123, 0x234, 0x345, 0x456};
    U.SeedByArray(Key, 4);
    return U;
}
} // namespace

TEST_F(VFXUtilityTest, CreationSeedsTheStreamWithTheFixedKey)
{
    // These are consecutive outputs, so their order matters. One extra word drawn during creation
    // would shift the whole sequence and fail from word 0 on.
    static constexpr std::array<uint32, 8> Golden = {467899469u,  2324382056u, 1897989445u, 4285025603u,
                                                     2903713381u, 568563495u,  3071068327u, 351302835u};
    for (size_t I = 0; I < Golden.size(); ++I)
        EXPECT_EQ(Utility().RandomWord(), Golden[I]) << "word " << I;
}

TEST_F(VFXUtilityTest, DestroyClearsTheGlobalAndCreateStartsAFreshStream)
{
    // Moves the old stream off its start. If its state survived the destroy and create, the last
    // check would see the second word, 2324382056, in place of the first.
    Utility().RandomWord();
    DestroyVFXUtility();
    EXPECT_EQ(GetVFXUtility(), nullptr);
    CreateVFXUtility();
    EXPECT_EQ(Utility().RandomWord(), 467899469u);
}

TEST(VFXUtilityStream, AnUnseededStreamSeedsItselfWithTheDefaultWord)
{
    FVFXUtility Unseeded, Seeded;
    Seeded.SeedByWord(5489u);
    for (int32 I = 0; I < 9; ++I)
        EXPECT_EQ(Unseeded.RandomWord(), Seeded.RandomWord()) << "word " << I;
}

// Each N is drawn from A while B reads the stated number of words. The streams agree on their next
// word only if A used exactly that many: none for N = 0, but one for N = 1 even though the result
// can only be 0.
TEST(VFXUtilityStream, IntegerDrawsConsumeWordsAsStated)
{
    struct FCase
    {
        uint32 N;
        int32 WordsUsed;
    };
    for (const FCase& C : {FCase{0, 0}, FCase{1, 1}, FCase{2, 1}, FCase{7, 1}})
    {
        FVFXUtility A = SeededCopy(), B = SeededCopy();
        const uint32 Value = A.RandomInt(C.N);
        uint32 Word = 0;
        for (int32 I = 0; I < C.WordsUsed; ++I)
            Word = B.RandomWord();
        // N = 2 takes bit 24 of the word, not its lowest bit as a remainder would. The word
        // 351302835 shows the difference: its top byte is 20, so the draw gives 0, though the word
        // is odd.
        if (C.N == 0 || C.N == 1)
            EXPECT_EQ(Value, 0u) << "n " << C.N;
        else if (C.N == 2)
            EXPECT_EQ(Value, (Word >> 24) & 1u);
        else
            EXPECT_EQ(Value, Word % C.N);
        EXPECT_EQ(A.RandomWord(), B.RandomWord()) << "n " << C.N << " used the wrong number of words";
    }
}

TEST(VFXUtilityStream, FloatAndSignedDrawsFollowTheWord)
{
    FVFXUtility A = SeededCopy(), B = SeededCopy();
    // The word is scaled by N / 2^32, so 2147483648 would give 5.0 for N = 10. The expected value
    // is computed in double and narrowed last, since a float can't hold every 32-bit word exactly.
    const uint32 W = B.RandomWord();
    EXPECT_FLOAT_EQ(A.RandomFloat(10.0f), float(double(W) * 10.0 / 4294967296.0));

    // A signed draw uses two words, in this order: bit 24 of the first picks the sign (set means
    // positive), and the second modulo 7 gives the size. Results therefore run from -6 to 6.
    const uint32 W1 = B.RandomWord();
    const uint32 W2 = B.RandomWord();
    const int32 Signed = A.RandomSignedInt(7);
    EXPECT_EQ(Signed, ((W1 >> 24) & 1u) ? int32(W2 % 7) : -int32(W2 % 7));
    // Zero takes no words at all. The comparison after it relies on that: A has used one word for
    // the float and two for the signed draw, the same three B has read.
    EXPECT_EQ(A.RandomSignedInt(0), 0);
    EXPECT_EQ(A.RandomWord(), B.RandomWord());
}

TEST(VFXUtilityConversions, SecondsToFramesRoundsHalfUp)
{
    struct FCase
    {
        float Seconds;
        int32 Frames;
    };
    // At 30 frames a second, 0.5 / 30 s is half a frame and goes up to 1, while -0.01 s is -0.3
    // frames and gives 0. The -0.5 s case needs a true floor: -15 + 0.5 = -14.5 must become -15,
    // where cutting toward zero would give -14.
    for (const FCase& C : {FCase{0.5f / 30.0f, 1}, FCase{-0.01f, 0}, FCase{1.0f, 30}, FCase{0.5f, 15},
                           FCase{-0.5f, -15}, FCase{0.01f, 0}})
        EXPECT_EQ(FVFXUtility::SecondsToFrames(C.Seconds), C.Frames) << C.Seconds;
    EXPECT_FLOAT_EQ(FVFXUtility::FramesToSeconds(15.0f), 15.0f * 0.033333335f);
    EXPECT_NEAR(FVFXUtility::DegreesToRadians(180.0f), 3.14159265f, 1e-6f);
    EXPECT_NEAR(FVFXUtility::RadiansToDegrees(3.14159265f), 180.0f, 1e-4f);
}

// The parameter counts in points, so 1.5 lies halfway between points 1 and 2. The returned segment
// is one less than its whole part and not below 0: 2.5 returns 1, and both 0.5 and 1.5 return 0.
TEST(VFXUtilitySpline, PassesThroughItsPointsAndScalesByTension)
{
    const FVector Line[4] = {FVector(0, 0, 0), FVector(10, 0, 0), FVector(20, 0, 0), FVector(30, 0, 0)};
    const FVector Bent[5] = {FVector(0, 0, 0), FVector(10, 5, 0), FVector(20, -5, 0), FVector(30, 5, 0),
                             FVector(40, 0, 0)};
    struct FCase
    {
        const FVector* Points;
        int32 Count;
        float Parameter;
        float Tension;
        FVector Expected;
        int32 Segment;
    };
    // The hand-worked row weights the four points around the segment by -1, 9, 9, -1 over 16. For
    // y that is (-5 - 45 + 45 - 0) / 16 = -0.3125, and for x (-10 + 180 + 270 - 40) / 16 = 25.
    const FCase Cases[] = {
        {Line, 4, 0.0f, 1.0f, Line[0], 0},
        {Line, 4, 1.0f, 1.0f, Line[1], 0},
        {Line, 4, 1.5f, 1.0f, FVector(15, 0, 0), 0}, // even points: a straight line
        {Line, 4, 0.5f, 1.0f, FVector(5, 0, 0), 0},
        {Line, 4, 2.5f, 1.0f, FVector(25, 0, 0), 1},
        {Line, 4, 1.5f, 0.0f, Line[1], 0}, // tension 0 keeps only the constant term
        {Bent, 5, 2.0f, 1.0f, Bent[2], 1},
        {Bent, 5, 3.0f, 1.0f, Bent[3], 2},
        // Middle segment 1 at t = 0.5: the full cubic by hand.
        {Bent, 5, 2.5f, 1.0f, FVector(25.0f, -0.3125f, 0.0f), 1},
    };
    for (const FCase& C : Cases)
    {
        FVector Out;
        EXPECT_EQ(FVFXUtility::EvaluateSpline(Out, C.Points, C.Count, C.Parameter, C.Tension), C.Segment)
            << C.Parameter;
        EXPECT_TRUE(Out.Equals(C.Expected, 1e-4f)) << C.Parameter << ": " << Out.X << ", " << Out.Y;
    }
    // Just short of the last point the curve must already be close to it, with no jump at the end.
    // A parameter beyond the end, such as 7, is held at the last point and has to match it
    // exactly.
    FVector End;
    FVFXUtility::EvaluateSpline(End, Line, 4, 2.9999f, 1.0f);
    EXPECT_TRUE(End.Equals(Line[3], 1e-2f));
    FVFXUtility::EvaluateSpline(End, Line, 4, 7.0f, 1.0f);
    EXPECT_EQ(End, Line[3]);
}

TEST(VFXUtilityLoops, JumpReturnsToTheStartUntilTheLastLoop)
{
    FVFXLoopWindow Window;
    Window.StartTime = 1.0f;
    Window.EndTime = 2.0f;
    Window.LoopCount = 3;
    // These calls share one window and depend on their order. A time at or past EndTime jumps to
    // StartTime and raises LoopsDone; three loops mean two jumps, so 2.0 and 2.1 go back to 1.0
    // and 2.2 runs on with the count still at 2.
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Window, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Window, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Window, 2.1f), 1.0f);
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Window, 2.2f), 2.2f);
    EXPECT_EQ(Window.LoopsDone, 2);

    FVFXLoopWindow Endless = Window;
    Endless.LoopCount = 0;
    // An endless window does not add up its loops: a count of 5 becomes 1 after the jump, not 6.
    Endless.LoopsDone = 5;
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Endless, 3.0f), 1.0f);
    EXPECT_EQ(Endless.LoopsDone, 1);

    FVFXLoopWindow Once = Window;
    Once.LoopCount = 1;
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Once, 3.0f), 3.0f);
    FVFXLoopWindow Empty = Window;
    Empty.EndTime = Empty.StartTime;
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeJump(Empty, 3.0f), 3.0f);
}

TEST(VFXUtilityLoops, WrapFoldsTimePastTheEndIntoTheWindow)
{
    FVFXLoopWindow Window;
    Window.StartTime = 1.0f;
    Window.EndTime = 3.0f;
    Window.LoopCount = 0;
    // The end belongs to the window here, unlike in LoopTimeJump, which already goes back when the
    // time equals EndTime.
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeWrap(Window, 3.0f), 3.0f); // at the end: unchanged
    EXPECT_FLOAT_EQ(FVFXUtility::LoopTimeWrap(Window, 4.5f), 1.5f);
    EXPECT_EQ(Window.LoopsDone, 1);
}

TEST(VFXUtilityGeometry, FacingBasisAndBufferTriple)
{
    // Axis 2 is the direction, axis 1 is up x direction = (1,0,0) x (0,0,1) = (0,-1,0), and axis 0
    // is axis 1 x axis 2 = (-1,0,0). Axis 0 thus points away from the up vector, and swapping
    // either product would flip a sign.
    const FMatrix M = FVFXUtility::MakeFacingBasis(FVector(0, 0, 1), FVector(1, 0, 0));
    EXPECT_EQ(M.GetAxis(0), FVector(-1, 0, 0));
    EXPECT_EQ(M.GetAxis(1), FVector(0, -1, 0));
    EXPECT_EQ(M.GetAxis(2), FVector(0, 0, 1));
    EXPECT_EQ(M.GetOrigin(), FVector());
    // Up along the direction: the cross product stays zero.
    const FMatrix Degenerate = FVFXUtility::MakeFacingBasis(FVector(0, 0, 1), FVector(0, 0, 1));
    // An exact comparison also rules out NaN, which dividing the zero vector by its own length
    // would produce.
    EXPECT_EQ(Degenerate.GetAxis(1), FVector());

    int32 A = 0, B = 1, C = 2;
    int32* Triple[3] = {&A, &B, &C};
    FVFXUtility::RotateBufferTriple(Triple, false);
    EXPECT_EQ(Triple[0], &B);
    EXPECT_EQ(Triple[1], &C);
    EXPECT_EQ(Triple[2], &A);
    // The slots hold B, C, A at this point, and a plain turn would make them C, A, B. With the
    // flag set, the middle slot gets the same pointer as the last one, so both refer to B.
    FVFXUtility::RotateBufferTriple(Triple, true);
    EXPECT_EQ(Triple[1], &B);
    EXPECT_EQ(Triple[2], &B);
}

TEST(VFXUtilityScreen, EffectScaleFollowsTheCameraFieldOfView)
{
    FSceneViewFamily Family;
    // Only the address is used, as a non-null owner for the views.
    static int32 Owner = 0;
    auto MakeView = [&](float FOVDegrees)
    {
        FSceneView View(&Family, 0, 0, 1280, 720, FMatrix::Identity,
                        MakePerspectiveProjection(FOVDegrees * 0.5f * PI / 180.0f, 1280.0f / 720.0f, 10.0f));
        View.ViewActor = &Owner;
        return View;
    };
    const FSceneView View45 = MakeView(45.0f);
    const FSceneView View90 = MakeView(90.0f);
    // Has the same 90 degree lens as View90, so its expected 100 can only come from the missing
    // owner.
    FSceneView Unowned = MakeView(90.0f);
    Unowned.ViewActor = nullptr;
    struct FCase
    {
        int32 Mode;
        bool bSkip;
        const FSceneView* View;
        bool bUnit, bHalf;
        float Expected;
    };
    // From mode 5 on, the base size is multiplied by tan(half the field of view) / tan(22.5
    // degrees). At 45 degrees the factor is 1; at 90 it is 1 / 0.41421 = 2.41421, which turns 100
    // into 241.42. The base is 100 by default, 1 with bUnit and 0.5 with bHalf.
    const FCase Cases[] = {
        {4, false, &View90, false, false, 100.0f}, // below mode 5: the view is not looked at
        {5, false, &View45, false, false, 100.0f},
        {5, false, &View90, false, false, 241.42134f},
        {5, true, &View90, false, false, 100.0f},
        {5, false, nullptr, false, false, 100.0f},
        {5, false, &Unowned, false, false, 100.0f},
        {5, false, &View90, true, true, 2.4142134f}, // unit scale wins over half scale
        {0, false, nullptr, false, true, 0.5f},
    };
    for (const FCase& C : Cases)
    {
        const FVector S = FVFXUtility::ScreenEffectScale(C.Mode, C.bSkip, C.View, C.bUnit, C.bHalf);
        EXPECT_NEAR(S.X, C.Expected, 1e-3f) << "mode " << C.Mode;
        EXPECT_EQ(S.X, S.Z);
    }
}

TEST(VFXUtilityScreen, ProjectionsUseTheVirtualScreen)
{
    FSceneViewFamily Family;
    // Looking down +X from the origin, 90 degrees across.
    const FMatrix ViewMatrix = MakeLookAtViewMatrix(FVector(), FVector(1, 0, 0), FVector(0, 0, 1));
    const FSceneView View(&Family, 0, 0, 640, 360, ViewMatrix,
                          MakePerspectiveProjection(PI / 4.0f, 640.0f / 360.0f, 1.0f));
    // The view is 640 x 360, yet its centre comes out at (640, 360), the middle of a 1280 x 720
    // screen: the units don't follow the view's size. With the last argument false, the result is
    // measured from that centre instead.
    const FVector Centre = FVFXUtility::ProjectToScreenUnits(View, FVector(100, 0, 0), true);
    EXPECT_NEAR(Centre.X, 640.0f, 1e-3f);
    EXPECT_NEAR(Centre.Y, 360.0f, 1e-3f);
    EXPECT_EQ(Centre.Z, 0.0f);
    const FVector Relative = FVFXUtility::ProjectToScreenUnits(View, FVector(100, 0, 0), false);
    EXPECT_NEAR(Relative.X, 0.0f, 1e-3f);

    // (1280, 0) is the top right corner, +1 on both projected axes. Dividing by the projection's
    // scales undoes the lens: about 1 across and 360 / 640 = 0.5625 up, at depth 1.
    const FVector Dir = FVFXUtility::ScreenToViewDirection(View, 1280.0f, 0.0f);
    EXPECT_NEAR(Dir.X, 1.0f / View.ProjectionMatrix.M[0][0], 1e-5f);
    EXPECT_NEAR(Dir.Y, 1.0f / View.ProjectionMatrix.M[1][1], 1e-5f);
    EXPECT_EQ(Dir.Z, 1.0f);
}

TEST(VFXUtilityEditing, FrameRangesAreNormalised)
{
    // Both times start out stale at 9.0 and must be rebuilt from the frames. The start time
    // follows the frame after it is raised from -4 to 0, and the end time is 45 / 30 = 1.5 s.
    FVFXUtility::FFrameRange Range{-4, 45, 9.0f, 9.0f, -1};
    FVFXUtility::NormaliseFrameRange(Range);
    EXPECT_EQ(Range.StartFrame, 0);
    EXPECT_EQ(Range.Extra, 0);
    EXPECT_FLOAT_EQ(Range.StartTime, 0.0f);
    EXPECT_FLOAT_EQ(Range.EndTime, 45.0f * 0.033333335f);
}

namespace
{
// Keeps the lines it is given and drops meshes and points, so DrawAxes can be checked without a
// renderer. An axis drawn by any other call than DrawLine would not be seen.
class FLinePDI : public FPrimitiveDrawInterface
{
public:
    struct FLine
    {
        FVector Start, End;
        FLinearColor Colour;
        uint8 Group;
    };
    FLinePDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement&) override {}
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Colour, uint8 Group) override
    {
        Lines.push_back({Start, End, Colour, Group});
    }
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<FLine> Lines;
};
} // namespace

TEST(VFXUtilityDebug, AxesAreThreeColouredArrowsAlongTheMatrix)
{
    // Turned a quarter about Z and moved: X points along +Y, Y along -X.
    FMatrix M = FRotationMatrix(FRotator(0, 16384, 0));
    M.SetOrigin(FVector(5, 6, 7));
    FLinePDI PDI;
    FVFXUtility::DrawAxes(&PDI, M, 10.0f, 2.0f);
    // Each tip is the origin plus 10 times a turned axis: X gives (5, 6 + 10, 7), Y gives (5 - 10,
    // 6, 7) and Z gives (5, 6, 7 + 10).
    const FVector Tips[3] = {FVector(5, 16, 7), FVector(-5, 6, 7), FVector(5, 6, 17)};
    const FLinearColor Colours[3] = {FLinearColor(1, 0, 0, 1), FLinearColor(0, 1, 0, 1),
                                     FLinearColor(0, 0, 1, 1)};
    int32 Found = 0;
    // Only lines running from the origin to a tip are counted; other strokes, such as those of an
    // arrow head, fail the match. The draw group is checked afterwards on every line.
    for (int32 Axis = 0; Axis < 3; ++Axis)
        for (const FLinePDI::FLine& L : PDI.Lines)
            if (L.Start.Equals(FVector(5, 6, 7), 1e-3f) && L.End.Equals(Tips[Axis], 1e-3f))
            {
                EXPECT_EQ(L.Colour, Colours[Axis]) << "axis " << Axis;
                ++Found;
            }
    EXPECT_EQ(Found, 3);
    for (const FLinePDI::FLine& L : PDI.Lines)
        EXPECT_EQ(L.Group, SDPG_Foreground);
    FVFXUtility::DrawAxes(nullptr, M, 10.0f, 2.0f); // no drawer: nothing
}

namespace
{
// An object with one raw distribution of each naming.
class UVFXRawHolder : public UObject
{
    DECLARE_CLASS(UVFXRawHolder, UObject, CLASS_None, VFXTests)
public:
    // Makes the members findable by name through the class. The curve test expects the Float entry
    // ahead of the Vector one, which is also their order here.
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(UVFXRawHolder, Engine, CPF_Edit);
        VDK_PROPERTY(UVFXRawHolder, Float, CPF_Edit);
        VDK_PROPERTY(UVFXRawHolder, Vector, CPF_Edit);
        VDK_PROPERTY(UVFXRawHolder, Count, CPF_Edit);
    }
    FRawDistributionFloat Engine;
    FVFXRawDistributionFloat Float;
    FVFXRawDistributionVector Vector;
    int32 Count = 0;
};
IMPLEMENT_CLASS(UVFXRawHolder)

class VFXRawDistributionTest : public FVFXTest
{
};
} // namespace

TEST_F(VFXRawDistributionTest, OnlyTheEffectStructsAnswerTheirDistribution)
{
    auto* Holder = Make<UVFXRawHolder>();
    // Engine gets a distribution too, so its null answer below comes from the struct's type and
    // not from an empty member.
    Holder->Engine.Distribution = FloatConstant(Holder, 1.0f);
    Holder->Float.Distribution = FloatConstant(Holder, 2.0f);
    Holder->Vector.Distribution = VectorConstant(Holder, FVector(1, 2, 3));
    struct FCase
    {
        const char* Property;
        UObject* Expected;
    };
    const FCase Cases[] = {
        {"Engine", nullptr},
        {"Float", Holder->Float.Distribution},
        {"Vector", Holder->Vector.Distribution},
        {"Count", nullptr},
    };
    for (const FCase& C : Cases)
    {
        const FProperty* P = UVFXRawHolder::StaticClass()->FindProperty(FString::FromUtf8(C.Property));
        ASSERT_NE(P, nullptr) << C.Property;
        EXPECT_EQ(FVFXUtility::GetVFXRawDistribution(*P, Holder), C.Expected) << C.Property;
        EXPECT_EQ(FVFXUtility::GetVFXRawDistribution(*P, nullptr), nullptr);
    }
    EXPECT_EQ(FVFXRawDistributionFloat::StaticStruct()->GetName(), FString(TEXT("VFXRawDistributionFloat")));
}

TEST_F(VFXRawDistributionTest, CurvesGoIntoTheEditorsCurrentTabByKind)
{
    auto* Holder = Make<UVFXRawHolder>();
    Holder->Engine.Distribution = FloatConstant(Holder, 1.0f); // a constant stays out
    Holder->Float.Distribution = Make<UVFXDistributionFloatConstantCurve>(Holder);
    Holder->Vector.Distribution = Make<UVFXDistributionVectorUniformCurve>(Holder);
    // This curve is of the platform's own kind. It is added like the others but comes out hidden
    // even though the call passes true, whereas the effect kinds follow that flag.
    auto* Lifetime = Make<UParticleModuleLifetime>();
    Lifetime->Lifetime.Distribution = Make<UDistributionFloatConstantCurve>(Lifetime);
    auto* Setup = Make<UInterpCurveEdSetup>();

    FVFXUtility::AddObjectCurvesToEditor(Holder, Setup, true);
    FVFXUtility::AddObjectCurvesToEditor(Holder, Setup, true); // no second entries
    FVFXUtility::AddObjectCurvesToEditor(Lifetime, Setup, true);
    ASSERT_EQ(Setup->Tabs.size(), 1u);
    // This reference points into the first tab. Adding the second tab can move the tabs in memory,
    // so the checks after that go through Setup again.
    const TArray<FCurveEdEntry>& Curves = Setup->Tabs[0].Curves;
    ASSERT_EQ(Curves.size(), 3u);
    struct FExpect
    {
        UObject* Curve;
        const char* Name;
        FColor Colour;
        bool bHidden;
    };
    const FExpect Expected[] = {
        {Holder->Float.Distribution, "Float", FColor(128, 128, 255, 255), false},
        {Holder->Vector.Distribution, "Vector", FColor(128, 128, 64, 255), false},
        {Lifetime->Lifetime.Distribution, "Lifetime", FColor(128, 128, 255, 255), true},
    };
    for (size_t I = 0; I < 3; ++I)
    {
        EXPECT_EQ(Curves[I].CurveObject, Expected[I].Curve) << I;
        EXPECT_EQ(Curves[I].CurveName.ToUtf8(), Expected[I].Name);
        EXPECT_EQ(Curves[I].CurveColor, Expected[I].Colour) << I;
        EXPECT_EQ(Curves[I].bHideCurve, Expected[I].bHidden) << I;
    }

    // A second tab shows the holder too; removing it clears both tabs.
    Setup->Tabs.push_back(FCurveEdTab{FString(TEXT("Second")), {}});
    // Curves are added to the active tab, but removing an object's curves reaches every tab. Tab 0
    // then keeps one entry of three, the lifetime curve, which belongs to another object.
    Setup->ActiveTab = 1;
    FVFXUtility::AddObjectCurvesToEditor(Holder, Setup, false);
    EXPECT_TRUE(Setup->Tabs[1].Curves[0].bHideCurve);
    FVFXUtility::RemoveObjectCurvesFromEditor(Holder, Setup);
    EXPECT_EQ(Setup->Tabs[0].Curves.size(), 1u);
    EXPECT_TRUE(Setup->Tabs[1].Curves.empty());
    // RemoveTabCurves works on the active tab, so tab 0 has to be selected before its last curve
    // can go.
    Setup->ActiveTab = 0;
    FVFXUtility::RemoveTabCurves(Setup);
    EXPECT_TRUE(Setup->Tabs[0].Curves.empty());
    FVFXUtility::AddObjectCurvesToEditor(Holder, nullptr, true); // no setup: nothing
}

namespace
{
// A canvas over a 640 x 360 target (its batches are only looked at) and an
// engine whose small font has two glyphs, 'A' 4 x 6 and 'B' 3 x 6.
class VFXWorldTextTest : public ::testing::Test
{
protected:
    class FTarget : public FRenderTarget
    {
    public:
        uint32 GetRenderTargetSizeX() const override { return 640; }
        uint32 GetRenderTargetSizeY() const override { return 360; }
    };

    void SetUp() override
    {
        // The text function takes its font from this global engine rather than from an argument,
        // so the engine must exist before any drawing.
        GEngine = ConstructObject<UGameEngine>();
        Font = ConstructObject<UFont>();
        auto Texture = std::make_unique<FFontTexture>();
        Texture->SizeX = Texture->SizeY = 16;
        // One value per texel: 16 x 16 = 256.
        Texture->Pixels.assign(256, 255);
        Font->Textures.push_back(std::move(Texture));
        Font->Characters = {FFontCharacter{0, 0, 4, 6, 0, 0}, FFontCharacter{4, 0, 3, 6, 0, 0}};
        Font->IsRemapped = true;
        // The font has just two glyphs, at indices 0 and 1, so the character codes 65 and 66 can't
        // serve as indices and need this map.
        Font->CharRemap = {{uint16('A'), 0}, {uint16('B'), 1}};
        GEngine->SmallFont = Font;
    }
    void TearDown() override
    {
        Canvas.TakeDrawCommand(); // nothing is sent to the rendering thread
        GEngine = nullptr;
    }

    // The top-left corners of the glyph tiles waiting on the canvas.
    std::vector<FVector2D> GlyphCorners() const
    {
        std::vector<FVector2D> Corners;
        for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
            for (size_t I = 0; I + 4 <= Batch.Vertices.size(); I += 4)
            {
                // Starts from the tile's first vertex and takes the minimum over all four, so the
                // order in which a tile's corners are stored doesn't matter.
                FVector2D Corner(Batch.Vertices[I].Position.X, Batch.Vertices[I].Position.Y);
                for (size_t V = I; V < I + 4; ++V)
                {
                    Corner.X = Min(Corner.X, Batch.Vertices[V].Position.X);
                    Corner.Y = Min(Corner.Y, Batch.Vertices[V].Position.Y);
                }
                Corners.push_back(Corner);
            }
        return Corners;
    }

    // Must stay ahead of Canvas, which is built with this object's address and is destroyed before
    // it.
    FTarget Target;
    FCanvas Canvas{&Target};
    UFont* Font = nullptr;
};
} // namespace

// The text starts at the projected pixel: the half size plus the projected
// offset cut toward zero (not rounded down), y flipped; a point behind the
// eye draws nothing.
TEST_F(VFXWorldTextTest, TextLandsAtTheProjectedPixel)
{
    FSceneViewFamily Family;
    // Looking down +X, 90 degrees across: (100, y, z) is x = y / 100,
    // screen y = z / 100 x 640 / 360.
    const FSceneView View(&Family, 0, 0, 640, 360,
                          MakeLookAtViewMatrix(FVector(), FVector(1, 0, 0), FVector(0, 0, 1)),
                          MakePerspectiveProjection(PI / 4.0f, 640.0f / 360.0f, 1.0f));
    struct FCase
    {
        FVector Point;
        bool bDrawn;
        FVector2D Pixel;
    };
    // x is 31 / 100 x 320 = 99.2, cut to 99, which lands on 320 + 99 = 419. The mirrored point
    // tells cutting from flooring: -99.2 becomes -99 and lands on 221, where flooring would give
    // 220.
    const FCase Cases[] = {
        {FVector(100, 0, 0), true, FVector2D(320, 180)},
        {FVector(100, 31, 7), true, FVector2D(419, 158)},   // +99.2, -22.4
        {FVector(100, -31, -7), true, FVector2D(221, 202)}, // -99.2, +22.4
        {FVector(-100, 0, 0), false, FVector2D()},          // behind the eye
    };
    const FLinearColor Colour(1.0f, 0.5f, 0.25f, 1.0f);
    for (const FCase& C : Cases)
    {
        // Empties the canvas of the previous case's tiles, which would otherwise be counted again.
        Canvas.TakeDrawCommand();
        FVFXUtility::DrawTextAtWorldPoint(View, &Canvas, C.Point, FString(TEXT("AB")), Colour);
        const std::vector<FVector2D> Corners = GlyphCorners();
        if (!C.bDrawn)
        {
            EXPECT_TRUE(Corners.empty()) << C.Point.X;
            continue;
        }
        ASSERT_EQ(Corners.size(), 2u) << C.Point.Y;
        EXPECT_FLOAT_EQ(Corners[0].X, C.Pixel.X) << C.Point.Y;
        EXPECT_FLOAT_EQ(Corners[0].Y, C.Pixel.Y) << C.Point.Z;
        EXPECT_FLOAT_EQ(Corners[1].X, C.Pixel.X + 4.0f) << "B follows A";
        EXPECT_EQ(Canvas.GetPendingBatches()[0].Vertices[0].Color, Colour);
    }

    // Without a canvas or a font nothing is drawn.
    Canvas.TakeDrawCommand();
    // The null canvas is tried while the font is still set, and the null font with a real canvas,
    // so each is tested alone.
    FVFXUtility::DrawTextAtWorldPoint(View, nullptr, FVector(100, 0, 0), FString(TEXT("A")), Colour);
    GEngine->SmallFont = nullptr;
    FVFXUtility::DrawTextAtWorldPoint(View, &Canvas, FVector(100, 0, 0), FString(TEXT("A")), Colour);
    EXPECT_TRUE(GlyphCorners().empty());
}
