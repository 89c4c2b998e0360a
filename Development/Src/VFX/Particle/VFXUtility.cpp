/*
 * Keeps the effect layer's one random stream and gives effects helpers for time, screen, geometry,
 * debug drawing and curve editing. CreateVFXUtility has to run before GetVFXUtility returns an
 * object, and DestroyVFXUtility ends that object's life. Random draws go through RandomWord, which
 * hands out four stored words and then calls Regenerate, so one extra draw anywhere shifts every
 * later result. The other helpers are static and leave the stream alone; the loop functions keep
 * their progress in the caller's window. The curve editor functions share one walk over an
 * object's distribution properties.
 */
#include "Development/Src/VFX/Particle/VFXUtility.h"

#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "Development/Src/VFX/Particle/VFXModuleColour.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/SceneView.h"

#include <cmath>
#include <memory>

namespace
{
// Sole owner of the utility; GetVFXUtility lends out a raw pointer that must not be deleted.
std::unique_ptr<FVFXUtility> GVFXUtility;

constexpr uint32 MatrixWord = 0x9908B0DFu;

// Joins the top bit of U to the low 31 bits of V, shifts right by one, and mixes in MatrixWord
// when V is odd. U = 0x80000000 and V = 3 give 0x40000001 ^ 0x9908B0DF = 0xD908B0DE.
uint32 Twist(uint32 U, uint32 V)
{
    return (((U & 0x80000000u) | (V & 0x7FFFFFFFu)) >> 1) ^ ((V & 1u) ? MatrixWord : 0u);
}
} // namespace

IMPLEMENT_STRUCT(FVFXLoopWindow)

void FVFXLoopWindow::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVFXLoopWindow, StartFrame, CPF_None);
    VDK_PROPERTY(FVFXLoopWindow, EndFrame, CPF_None);
    VDK_PROPERTY(FVFXLoopWindow, StartTime, CPF_Edit);
    VDK_PROPERTY(FVFXLoopWindow, EndTime, CPF_Edit);
    VDK_PROPERTY(FVFXLoopWindow, LoopCount, CPF_Edit);
    // Running state that LoopTimeJump and LoopTimeWrap update, unlike the editable times and
    // count, so it is marked transient.
    VDK_PROPERTY(FVFXLoopWindow, LoopsDone, CPF_Transient);
}

// Call this again after changing StartTime or EndTime, because the setters of those fields do not
// touch the frames. A window of 0.5 to 1.5 seconds gives frames 15 and 45.
void FVFXLoopWindow::DeriveFrames()
{
    StartFrame = FVFXUtility::SecondsToFrames(StartTime);
    EndFrame = FVFXUtility::SecondsToFrames(EndTime);
}

// The fixed key makes the stream start the same way each time. A second call destroys the previous
// utility, so pointers fetched earlier dangle.
void CreateVFXUtility()
{
    GVFXUtility = std::make_unique<FVFXUtility>();
    static constexpr uint32 Key[4] = {0x123, 0x234, 0x345, 0x456};
    GVFXUtility->SeedByArray(Key, 4);
}

void DestroyVFXUtility()
{
    GVFXUtility.reset();
}

// Null before CreateVFXUtility and after DestroyVFXUtility.
FVFXUtility* GetVFXUtility()
{
    return GVFXUtility.get();
}

// ---------------------------------------------------------------------------
// Random stream

void FVFXUtility::SeedByWord(uint32 Seed)
{
    // Each word depends on the one before it plus its index, so even seed 0 spreads: State[1]
    // becomes 1.
    State[0] = Seed;
    for (uint32 I = 1; I < StateWords; ++I)
        State[I] = 1812433253u * (State[I - 1] ^ (State[I - 1] >> 30)) + I;
    // The next draw decrements this to 0 and regenerates before reading, so raw seed words are
    // never handed out. Next needs no reset here because Regenerate sets it.
    Left = 1;
    Initialised = 1;
}

void FVFXUtility::SeedByArray(const uint32* Key, int32 Length)
{
    // The key is mixed into this fixed starting state, which is also what remains when the key is
    // null or empty.
    SeedByWord(19650218u);
    if (!Key || Length <= 0)
        return;
    uint32 I = 1;
    int32 J = 0;
    // Runs for the longer of state and key, so every key word is used at least once and every
    // state word from 1 up is mixed. Short keys repeat through J.
    for (int32 K = Max(StateWords, Length); K > 0; --K)
    {
        State[I] = (State[I] ^ ((State[I - 1] ^ (State[I - 1] >> 30)) * 1664525u)) + Key[J] + uint32(J);
        if (++I >= StateWords)
        {
            // Word 0 takes the last word's value so that the next step, at index 1, still chains
            // from the word mixed just before it.
            State[0] = State[StateWords - 1];
            I = 1;
        }
        if (++J >= Length)
            J = 0;
    }
    for (int32 K = StateWords - 1; K > 0; --K)
    {
        State[I] = (State[I] ^ ((State[I - 1] ^ (State[I - 1] >> 30)) * 1566083941u)) - I;
        if (++I >= StateWords)
        {
            State[0] = State[StateWords - 1];
            I = 1;
        }
    }
    // Sets the top bit, the only bit of word 0 that Twist uses, so the state can never be all
    // zero; an all-zero state would yield zeros for ever.
    State[0] = 0x80000000u;
    Left = 1;
    Initialised = 1;
}

void FVFXUtility::Regenerate()
{
    // Covers a utility that was never seeded. It must come before Left is set, since SeedByWord
    // puts Left back to 1.
    if (!Initialised)
        SeedByWord(5489u);
    Left = StateWords;
    Next = 0;
    // The update is in place and its order matters: words 2 and 3 read the new words 0 and 1, and
    // the last Twist wraps round to the new word 0.
    State[0] = State[2] ^ Twist(State[0], State[1]);
    State[1] = State[3] ^ Twist(State[1], State[2]);
    State[2] = State[0] ^ Twist(State[2], State[3]);
    State[3] = State[1] ^ Twist(State[3], State[0]);
}

uint32 FVFXUtility::RandomWord()
{
    // After a regeneration Left is 4, so this draw and the next three read State[0] to State[3];
    // the fifth brings Left to 0 and regenerates.
    if (--Left <= 0)
        Regenerate();
    uint32 Y = State[Next++];
    // Tempering changes only the returned copy. The stored word stays raw, as Regenerate needs it.
    Y ^= Y >> 11;
    Y ^= (Y << 7) & 0x9D2C5680u;
    Y ^= (Y << 15) & 0xEFC60000u;
    Y ^= Y >> 18;
    return Y;
}

uint32 FVFXUtility::RandomInt(uint32 N)
{
    if (N == 0)
        return 0;
    // Taking the general path here would use bit 0 of the word instead of bit 24 and change the
    // results for N = 2.
    if (N == 2)
        return RandomBit();
    return RandomWord() % N;
}

float FVFXUtility::RandomFloat(float X)
{
    // A float cannot hold every 32-bit word exactly, so the product is formed in long double and
    // narrowed once. Word 0x80000000 with X = 10 gives 5.
    const long double Word = RandomWord();
    return float(Word * (long double)X * (1.0L / 4294967296.0L));
}

int32 FVFXUtility::RandomSignedInt(uint32 N)
{
    if (N == 0)
        return 0;
    // The sign is drawn before the value, so a non-zero N uses two words, and swapping the draws
    // would change the results. N = 3 gives -2 to 2, with 0 reached from both signs.
    const bool bPositive = (RandomWord() >> 24) & 1u;
    const int32 Value = int32(RandomInt(N));
    return bPositive ? Value : -Value;
}

// ---------------------------------------------------------------------------
// Conversions and the virtual screen

int32 FVFXUtility::SecondsToFrames(float Seconds)
{
    // Rounds to the nearest frame with halves going up, also below zero: 0.25 s is 7.5 frames and
    // gives 8, while -0.25 s gives -7.
    return int32(std::floor(Seconds * 30.0f + 0.5f));
}

void FVFXUtility::GetViewportSize(const FSceneView* View, float& OutWidth, float& OutHeight)
{
    // Both sides must be above 0 for the view's size to count, so callers can divide by the
    // results.
    if (View && View->SizeX > 0.0f && View->SizeY > 0.0f)
    {
        OutWidth = View->SizeX;
        OutHeight = View->SizeY;
        return;
    }
    OutWidth = ScreenWidth;
    OutHeight = ScreenHeight;
}

FVector FVFXUtility::ProjectToScreenUnits(const FSceneView& View, const FVector& WorldPoint, bool bAbsolute)
{
    FVector2D Pixel;
    View.WorldToPixel(WorldPoint, Pixel);
    float W, H;
    GetViewportSize(&View, W, H);
    // Pixels are rescaled to the virtual screen. In a 1920 x 1080 view, pixel (960, 270) becomes
    // (640, 180), or (0, -180) relative to the centre.
    FVector Out(Pixel.X / W * ScreenWidth, Pixel.Y / H * ScreenHeight, 0.0f);
    if (!bAbsolute)
    {
        Out.X -= ScreenWidth * 0.5f;
        Out.Y -= ScreenHeight * 0.5f;
    }
    return Out;
}

FVector FVFXUtility::ScreenToViewDirection(const FSceneView& View, float X, float Y)
{
    const FMatrix& P = View.ProjectionMatrix;
    // Undoes the projection at depth 1, so the result is not unit length. The centre (640, 360)
    // gives (0, 0, 1), and Y is negated because screen Y grows downwards. Both projection terms
    // must be non-zero.
    return {(X / 640.0f - 1.0f) / P.M[0][0], -(Y / 360.0f - 1.0f) / P.M[1][1], 1.0f};
}

FVector FVFXUtility::ScreenEffectScale(int32 Mode, bool bSkip, const FSceneView* View, bool bUnitScale,
                                       bool bHalfScale)
{
    FVector Scale(100.0f, 100.0f, 100.0f);
    // bUnitScale wins when both flags are set; with neither, the base stays 100.
    if (bUnitScale)
        Scale = FVector(1.0f, 1.0f, 1.0f);
    else if (bHalfScale)
        Scale = FVector(0.5f, 0.5f, 0.5f);
    // Modes below 5 and views without an actor keep the base scale. The zero test protects the
    // division below, which for a 90 degree view (first term 1) turns 100 into about 241.4.
    if (Mode < 5 || bSkip || !View || !View->ViewActor || View->ProjectionMatrix.M[0][0] == 0.0f)
        return Scale;
    // The view's projection is the camera's perspective: its first term is
    // 1 / tan(F / 2), and the scale is tan(F / 2) / tan(22.5 degrees).
    return Scale * (2.4142134f / View->ProjectionMatrix.M[0][0]);
}

// ---------------------------------------------------------------------------
// Geometry

FMatrix FVFXUtility::MakeFacingBasis(const FVector& Up, const FVector& Direction)
{
    // Up need not be unit length or perpendicular to Direction, but must not be parallel to it, or
    // the cross product vanishes. Direction is not normalised, so it should come in at unit
    // length. Direction (1, 0, 0) with up (0, 0, 1) gives Y = (0, -1, 0) and Z = (0, 0, 1).
    FVector Y = Direction ^ Up;
    Y.Normalize(1e-8f);
    const FVector X = -Direction;
    const FVector Z = Y ^ Direction;
    return FMatrix(X, Y, Z, FVector());
}

// Null or empty input leaves Out unwritten. Tension scales everything but the span's first point:
// 1 makes the curve reach the next point, 0 holds it at the first.
int32 FVFXUtility::EvaluateSpline(FVector& Out, const FVector* Points, int32 Count, float Parameter,
                                  float Tension)
{
    if (!Points || Count <= 0)
        return 0;
    // With fewer than four points there is no interpolation: the result is the first point until
    // Parameter reaches the last index, then the last point.
    if (Count < 4 || Parameter < 0.0f || Parameter >= float(Count - 1))
    {
        Out = Parameter >= float(Count - 1) ? Points[Count - 1] : Points[0];
        return Parameter >= float(Count - 1) ? Max(Count - 3, 0) : 0;
    }
    const float Whole = float(appTrunc(Parameter));
    // S is the first point of the group used, not the span number. With five points, parameters
    // 0.5 and 1.5 both give 0, 2.5 gives 1 and 3.5 gives 2.
    const int32 S = Clamp(int32(Whole) - 1, 0, Count - 3);
    const float T = Parameter - Whole;
    const float B = Tension;
    const FVector& P0 = Points[S];
    const FVector& P1 = Points[S + 1];
    const FVector& P2 = Points[S + 2];
    // The first and last spans lack a neighbour on one side, so each uses a quadratic over three
    // points. Reading Points[S + 3] in the last span would run past the array.
    if (Parameter < 1.0f)
        Out =
            (P0 * 2.0f + (P1 * 4.0f - P0 * 3.0f - P2) * (T * B) + (P0 - P1 * 2.0f + P2) * (T * T * B)) * 0.5f;
    else if (S == Count - 3)
        Out = (P1 * 2.0f + (P2 - P0) * (T * B) + (P0 - P1 * 2.0f + P2) * (T * T * B)) * 0.5f;
    else
    {
        const FVector& P3 = Points[S + 3];
        Out = (P1 * 2.0f + (P2 - P0) * (T * B) + (P0 * 2.0f - P1 * 5.0f + P2 * 4.0f - P3) * (T * T * B) +
               (-P0 + P1 * 3.0f - P2 * 3.0f + P3) * (T * T * T * B)) *
              0.5f;
    }
    return S;
}

// ---------------------------------------------------------------------------
// Loop times

float FVFXUtility::LoopTimeJump(FVFXLoopWindow& Window, float Time)
{
    // A Time exactly at EndTime already restarts. An empty or reversed window never loops.
    if (Window.LoopCount == 1 || Time < Window.EndTime || Window.EndTime <= Window.StartTime)
        return Time;
    if (Window.LoopCount <= 0)
    {
        // Endless loops only mark that a loop has happened, so the counter cannot grow without
        // limit.
        Window.LoopsDone = 1;
        return Window.StartTime;
    }
    // A count of 3 jumps back twice, for three plays in all; after that Time runs on past the end.
    // Any overshoot is dropped, since the result is exactly StartTime.
    if (Window.LoopsDone < Window.LoopCount - 1)
    {
        ++Window.LoopsDone;
        return Window.StartTime;
    }
    return Time;
}

float FVFXUtility::LoopTimeWrap(FVFXLoopWindow& Window, float Time)
{
    // Unlike in LoopTimeJump, a Time equal to EndTime is still inside the window. The last test
    // also keeps the divisor of fmod above 0.
    if (Window.LoopCount == 1 || Time <= Window.EndTime || Window.EndTime <= Window.StartTime)
        return Time;
    ++Window.LoopsDone;
    return Window.StartTime + std::fmod(Time, Window.EndTime - Window.StartTime);
}

// ---------------------------------------------------------------------------
// Components and editing

int32 FVFXUtility::EstimateComponentMemory(const UParticleSystemComponent& Component)
{
    int32 Bytes = 0;
    // Counts active particles rather than reserved room, plus a fixed 232 for each instance with a
    // sprite template. A stride of 100 with 10 active particles gives 1232.
    for (const FParticleEmitterInstance* Instance : Component.EmitterInstances)
        if (Instance && Instance->SpriteTemplate)
            Bytes += Instance->ParticleStride * Instance->ActiveParticles + 232;
    return Bytes;
}

void FVFXUtility::HideComponentParticles(UParticleSystemComponent& Component)
{
    // Instances for which AsVFXInstance returns null are left as they are.
    for (FParticleEmitterInstance* Instance : Component.EmitterInstances)
        if (FVFXParticleEmitterInstanceBase* Effect = AsVFXInstance(Instance))
            Effect->SetParticlesVisible(false);
}

void FVFXUtility::ShiftObjectCurveKeys(UObject* Object, float Offset)
{
    if (!Object)
        return;
    TArray<UObject*> Distributions;
    GetRawDistributionObjects(Object, Distributions);
    for (UObject* Obj : Distributions)
    {
        // The interface pointer is reached through the concrete type, so each kind is cast first;
        // distributions of neither kind are skipped.
        FCurveEdInterface* Curve = nullptr;
        if (auto* F = Cast<UDistributionFloat>(Obj))
            Curve = F;
        else if (auto* V = Cast<UDistributionVector>(Obj))
            Curve = V;
        if (!Curve)
            continue;
        // Every key moves by the same amount, so walking from the end keeps
        // each key's index while it moves.
        const int32 Keys = Curve->GetNumKeys();
        // Keys 0, 1, 2 moved by 1.5 from the end become 3.5, 2.5, 1.5 without one passing another;
        // from the front, key 0 would jump over key 1. The range test covers both directions and a
        // curve without keys.
        for (int32 K = Offset > 0.0f ? Keys - 1 : 0; K >= 0 && K<Keys; K += Offset> 0.0f ? -1 : 1)
            Curve->SetKeyIn(K, Curve->GetKeyIn(K) + Offset);
    }
}

void FVFXUtility::NormaliseFrameRange(FFrameRange& Range)
{
    // Clamping comes first because the times are rebuilt from the clamped frames, and the incoming
    // times are discarded. Frames -5 and 45 become 0 and 45, with times 0 and about 1.5.
    Range.StartFrame = Max(Range.StartFrame, 0);
    Range.EndFrame = Max(Range.EndFrame, 0);
    Range.Extra = Max(Range.Extra, 0);
    Range.StartTime = FramesToSeconds(float(Range.StartFrame));
    Range.EndTime = FramesToSeconds(float(Range.EndFrame));
}

UObject* FVFXUtility::GetVFXRawDistribution(const FProperty& Property, UObject* Object)
{
    if (!Object || Property.Type != EPropertyType::Struct || !Property.Struct)
        return nullptr;
    void* Value = Property.ContainerPtrToValuePtr(FProperty::ContainerOf(Property, Object), 0);
    // The struct type must match exactly, which is what makes the cast from the untyped value
    // valid. A matching struct can still hold a null distribution.
    if (Property.Struct == FVFXRawDistributionFloat::StaticStruct())
        return static_cast<FVFXRawDistributionFloat*>(Value)->Distribution;
    if (Property.Struct == FVFXRawDistributionVector::StaticStruct())
        return static_cast<FVFXRawDistributionVector*>(Value)->Distribution;
    return nullptr;
}

void FVFXUtility::DrawAxes(FPrimitiveDrawInterface* PDI, const FMatrix& Matrix, float Length, float ArrowSize)
{
    if (!PDI)
        return;
    const FLinearColor Colours[3] = {FLinearColor(1, 0, 0, 1), FLinearColor(0, 1, 0, 1),
                                     FLinearColor(0, 0, 1, 1)};
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        // The arrow drawer points along its matrix's first row.
        FMatrix Arrow = Matrix;
        // Swaps the wanted axis into the first row. Both reads come from Matrix, not Arrow, as
        // Arrow's first row is already overwritten by then.
        Arrow.SetAxis(0, Matrix.GetAxis(Axis));
        Arrow.SetAxis(Axis, Matrix.GetAxis(0));
        DrawDirectionalArrow(PDI, Arrow, Colours[Axis], Length, ArrowSize, SDPG_Foreground);
    }
}

void FVFXUtility::DrawTextAtWorldPoint(const FSceneView& View, FCanvas* Canvas, const FVector& Point,
                                       const FString& Text, const FLinearColor& Colour)
{
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    if (!Canvas || !Font)
        return;
    const FVector4 Screen = View.ProjectToScreen(Point);
    if (Screen.W <= 0.0f)
        return;
    const float HalfW = View.SizeX * 0.5f, HalfH = View.SizeY * 0.5f;
    // Screen.X and Screen.Y are taken as -1 to 1 with Y upwards, hence the minus sign. In a 1280 x
    // 720 view, (0.5, 0.5) lands on pixel (960, 180). Truncating the offset keeps text on whole
    // steps from the centre.
    const float X = HalfW + float(appTrunc(HalfW * Screen.X));
    const float Y = HalfH + float(appTrunc(-Screen.Y * HalfH));
    DrawCanvasTextClipped(Canvas, X, Y, Text, Font, Colour, 1.0f, 1.0f);
}

namespace
{
// The distribution a raw-distribution property (the engine's or the effect
// layer's) of Object holds, else null.
UObject* RawDistributionOf(const FProperty& Property, UObject* Object)
{
    if (Property.Type != EPropertyType::Struct)
        return nullptr;
    // The effect layer's structs are tried first; a null result falls through to the engine's
    // struct types.
    if (UObject* VFX = FVFXUtility::GetVFXRawDistribution(Property, Object))
        return VFX;
    void* Value = Property.ContainerPtrToValuePtr(FProperty::ContainerOf(Property, Object), 0);
    if (Property.Struct == FRawDistributionFloat::StaticStruct())
        return static_cast<FRawDistributionFloat*>(Value)->Distribution;
    if (Property.Struct == FRawDistributionVector::StaticStruct())
        return static_cast<FRawDistributionVector*>(Value)->Distribution;
    return nullptr;
}

// Calls Fn only for properties that hold a distribution. One held by two properties is passed
// twice, once under each name.
template <class TFn> void ForEachRawDistributionProperty(UObject* Object, TFn&& Fn)
{
    if (!Object)
        return;
    for (FProperty* Property : Object->GetClass()->GetProperties())
        if (UObject* Distribution = RawDistributionOf(*Property, Object))
            Fn(*Property, Distribution);
}
} // namespace

void FVFXUtility::AddObjectCurvesToEditor(UObject* Object, UInterpCurveEdSetup* Setup, bool bVisible)
{
    if (!Setup)
        return;
    // The listed module classes override bVisible, but their curves are still added, only hidden.
    // The null test is needed because Object is checked only later, in the walk.
    const bool bShown =
        bVisible && !(Object && (Object->IsA(UVFXOrvoParticleModuleSizeMultiplyTime::StaticClass()) ||
                                 Object->IsA(UVFXOrvoParticleModuleColorOverTime::StaticClass()) ||
                                 Object->IsA(UParticleModuleLifetime::StaticClass())));
    ForEachRawDistributionProperty(
        Object,
        [&](const FProperty& Property, UObject* Distribution)
        {
            // The effect layer's curve kinds derive from the engine's.
            const bool bFloat = Distribution->IsA(UDistributionFloatConstantCurve::StaticClass()) ||
                                Distribution->IsA(UDistributionFloatUniformCurve::StaticClass());
            const bool bVector = Distribution->IsA(UDistributionVectorConstantCurve::StaticClass()) ||
                                 Distribution->IsA(UDistributionVectorUniformCurve::StaticClass());
            if (bFloat || bVector)
                Setup->AddCurveToCurrentTab(Distribution, Property.Name.ToString(),
                                            bFloat ? FColor(128, 128, 255, 255) : FColor(128, 128, 64, 255),
                                            bShown);
        });
}

void FVFXUtility::RemoveObjectCurvesFromEditor(UObject* Object, UInterpCurveEdSetup* Setup)
{
    // Passes every held distribution without testing its kind, so curves added by either Add
    // function are covered.
    if (Setup)
        ForEachRawDistributionProperty(Object, [&](const FProperty&, UObject* Distribution)
                                       { Setup->RemoveCurve(Distribution); });
}

void FVFXUtility::AddObjectColourCurvesToEditor(UObject* Object, UInterpCurveEdSetup* Setup,
                                                const FColor& Colour, bool bClampFloats)
{
    if (!Setup)
        return;
    ForEachRawDistributionProperty(
        Object,
        [&](const FProperty& Property, UObject* Distribution)
        {
            // Vector distributions are never clamped, whatever bClampFloats says. Constant kinds
            // are added here too, unlike in AddObjectCurvesToEditor.
            const bool bClamp = bClampFloats && Distribution->IsA(UDistributionFloat::StaticClass());
            Setup->AddCurveToCurrentTab(Distribution, Property.Name.ToString(), Colour, true, true, true,
                                        bClamp, 0.0f, 1.0f);
        });
}

void FVFXUtility::RemoveTabCurves(UInterpCurveEdSetup* Setup)
{
    if (Setup)
        Setup->GetCurrentTab().Curves.clear();
}
