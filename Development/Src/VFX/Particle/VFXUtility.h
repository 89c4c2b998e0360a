// The shared utility of the effect layer: the one random stream every
// effect draws from, time and angle conversions at 30 frames a second, the
// 1280 x 720 virtual-screen projections and small geometry helpers.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Class.h"

class FCanvas;
class FPrimitiveDrawInterface;
class FProperty;
class UInterpCurveEdSetup;

class FSceneView;
class UParticleSystemComponent;

// A loop window as effects store it: frames (derived at load) and times.
// A loop count of 1 plays once, 0 or less loops for ever.
struct FVFXLoopWindow
{
    DECLARE_STRUCT(FVFXLoopWindow)
    static void StaticRegisterProperties(UScriptStruct*);

    int32 StartFrame = 0;
    int32 EndFrame = 0;
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    int32 LoopCount = 1;
    int32 LoopsDone = 0;

    // Frames from the times (after load).
    void DeriveFrames();
};

class FVFXUtility
{
public:
    static constexpr int32 StateWords = 4;
    static constexpr float SecondsPerFrame = 0.033333335f; // 1/30 as a float
    static constexpr float ScreenWidth = 1280.0f;
    static constexpr float ScreenHeight = 720.0f;

    // Random stream (a Mersenne twister with a four-word state).
    void SeedByWord(uint32 Seed);
    void SeedByArray(const uint32* Key, int32 Length);
    uint32 RandomWord();
    uint32 RandomBit() { return (RandomWord() >> 24) & 1u; }
    // 0 for 0 (no draw); bit 24 of a word for 2; else a word modulo N.
    uint32 RandomInt(uint32 N);
    // Uniform over [0, X).
    float RandomFloat(float X);
    // Uniform over [-X, X).
    float RandomSignedFloat(float X) { return 2.0f * RandomFloat(X) - X; }
    // RandomInt(N) or its negation, chosen by bit 24 of one further word.
    int32 RandomSignedInt(uint32 N);

    // Conversions.
    static int32 SecondsToFrames(float Seconds);
    static float FramesToSeconds(float Frames) { return Frames * SecondsPerFrame; }
    static float DegreesToRadians(float Degrees) { return float(double(Degrees) * 0.017453292519943295); }
    static float RadiansToDegrees(float Radians)
    {
        return float(double(Radians) * 180.0 * 0.3183098861837907);
    }
    // Degrees to rotator units as the effect layer truncates them.
    static int32 DegreesToUnits(float Degrees) { return appTrunc(Degrees * 182.04445f); }

    // Virtual screen. The viewport size is the view's, else 1280 x 720.
    static void GetViewportSize(const FSceneView* View, float& OutWidth, float& OutHeight);
    // (x, y, 0) in 1280 x 720 units; relative to the screen centre unless bAbsolute.
    static FVector ProjectToScreenUnits(const FSceneView& View, const FVector& WorldPoint, bool bAbsolute);
    // The view-space direction through a point of the virtual screen.
    static FVector ScreenToViewDirection(const FSceneView& View, float X, float Y);
    // The scale that keeps a screen-space effect at its apparent size.
    static FVector ScreenEffectScale(int32 Mode, bool bSkip, const FSceneView* View, bool bUnitScale,
                                     bool bHalfScale);

    // Rows -direction, normalise(direction x up), and their cross product.
    static FMatrix MakeFacingBasis(const FVector& Up, const FVector& Direction);
    // A Catmull-Rom point at Parameter (0 .. Count - 1) over at least four
    // points; returns the segment. Outside the range the end points.
    static int32 EvaluateSpline(FVector& Out, const FVector* Points, int32 Count, float Parameter,
                                float Tension);
    // Reset: second and third become the first; else the three turn by one.
    template <class T> static void RotateBufferTriple(T* Triple[3], bool bReset)
    {
        if (bReset)
        {
            Triple[1] = Triple[2] = Triple[0];
            return;
        }
        T* const First = Triple[0];
        Triple[0] = Triple[1];
        Triple[1] = Triple[2];
        Triple[2] = First;
    }
    static FLinearColor MakeColourWithAlpha(const FVector& Rgb, float Alpha)
    {
        return FLinearColor(Rgb.X, Rgb.Y, Rgb.Z, Alpha);
    }
    // An effect size vector (depth, width, height) in sprite axes: (Y, Z, X),
    // or X on every axis for uniform (square) sprites.
    static FVector ConvertSizeAxes(const FVector& Size, bool bUniform)
    {
        return bUniform ? FVector(Size.X, Size.X, Size.X) : FVector(Size.Y, Size.Z, Size.X);
    }

    // Loop times: the start time when Time passed the end of a window that
    // still loops (Jump), or Time wrapped into the window (Wrap).
    static float LoopTimeJump(FVFXLoopWindow& Window, float Time);
    static float LoopTimeWrap(FVFXLoopWindow& Window, float Time);

    // Bytes the component's particles take.
    static int32 EstimateComponentMemory(const UParticleSystemComponent& Component);
    // Hides the particles of every effect instance of the component.
    static void HideComponentParticles(UParticleSystemComponent& Component);

    // Curve editor: every curve distribution Object's properties hold goes
    // into the setup's current tab under its property's name (float curves
    // in blue, vector curves in olive; other kinds stay out); the life and
    // over-time modules' curves start hidden. Remove takes them out of every
    // tab; RemoveTabCurves empties the current tab.
    static void AddObjectCurvesToEditor(UObject* Object, UInterpCurveEdSetup* Setup, bool bVisible);
    static void RemoveObjectCurvesFromEditor(UObject* Object, UInterpCurveEdSetup* Setup);
    static void RemoveTabCurves(UInterpCurveEdSetup* Setup);
    // Adds every distribution the object's properties hold to the current
    // tab as a floating-point colour curve in Colour, the float ones kept
    // in [0, 1] when bClampFloats.
    static void AddObjectColourCurvesToEditor(UObject* Object, UInterpCurveEdSetup* Setup,
                                              const FColor& Colour, bool bClampFloats);
    // Every key of every distribution an object's properties hold moves by Offset seconds.
    static void ShiftObjectCurveKeys(UObject* Object, float Offset);
    // Frame numbers and the third value not below 0; times from the frames.
    struct FFrameRange
    {
        int32 StartFrame = 0;
        int32 EndFrame = 0;
        float StartTime = 0.0f;
        float EndTime = 0.0f;
        int32 Extra = 0;
    };
    static void NormaliseFrameRange(FFrameRange& Range);
    // The distribution a VFX raw-distribution struct property of Object
    // holds; null for any other property.
    static UObject* GetVFXRawDistribution(const FProperty& Property, UObject* Object);

    // Debug drawing: arrows of Length from the matrix's origin along its
    // axes (X red, Y green, Z blue) in the foreground group.
    static void DrawAxes(FPrimitiveDrawInterface* PDI, const FMatrix& Matrix, float Length, float ArrowSize);
    // Text at the pixel where the view sees Point, in the engine's small
    // font; nothing for a point behind the view or without a font.
    static void DrawTextAtWorldPoint(const FSceneView& View, FCanvas* Canvas, const FVector& Point,
                                     const FString& Text, const FLinearColor& Colour);

private:
    void Regenerate();

    uint32 State[StateWords] = {};
    int32 Left = 1;
    int32 Initialised = 0;
    int32 Next = 0;
};

// The one utility: made with the hook object, seeded once.
void CreateVFXUtility();
void DestroyVFXUtility();
FVFXUtility* GetVFXUtility();
