// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"

#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"
#include <wx/colordlg.h>

#include <cmath>
#include <limits>

namespace
{
// A plain power law, not the piecewise sRGB curve. Both helpers share it so that a component
// survives the trip to the dialog and back to within one byte step.
constexpr float Gamma = 2.2f;

// A linear colour component as the dialog's byte, and back.
uint8 ToDialogByte(float Linear)
{
    // Negative components are raised to 0 first, since pow of a negative base with a fractional
    // exponent is NaN. The result is truncated, not rounded: 0.5 gives 186.08 and so 186, which
    // FromDialogByte turns back into about 0.4995. Anything above 1 ends at 255.
    const float V = std::pow(Max(Linear, 0.0f), 1.0f / Gamma) * 255.0f;
    return uint8(Clamp(V, 0.0f, 255.0f));
}
float FromDialogByte(uint8 Byte)
{
    return std::pow(float(Byte) / 255.0f, Gamma);
}

// The sub-curves that hold red, green and blue of a colour curve; false
// for a curve that is not one.
bool ColourSubCurves(int32 NumSubs, int32 (&Subs)[3])
{
    if (NumSubs == 3)
    {
        Subs[0] = 0, Subs[1] = 1, Subs[2] = 2;
        return true;
    }
    if (NumSubs == 6)
    {
        // With six sub-curves the even ones stand for the three channels; 1, 3 and 5 are neither
        // read nor written by the colour editing.
        Subs[0] = 0, Subs[1] = 2, Subs[2] = 4;
        return true;
    }
    return false;
}

const FName& KeyC()
{
    // A function-local static is built on the first call, so no FName is made during static
    // initialisation.
    static const FName Name(TEXT("C"));
    return Name;
}
const FName& KeyV()
{
    static const FName Name(TEXT("V"));
    return Name;
}
} // namespace

// Walks a rising series of steps and returns the first that is wide enough. At 100 pixels per unit
// and a minimum of 35, the seconds series passes 0.1 (10 pixels) and returns 0.5 (50 pixels); the
// frame series passes 1/3 (33.3 pixels) and returns 1.667, which is 50 frames. The result is above
// zero for every input, so callers may divide by it.
float GetVFXCurveGridStep(float PixelsPerUnit, float MinPixels, bool bFrames)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative scales.
    if (!(PixelsPerUnit > 0.0f) || !std::isfinite(PixelsPerUnit))
        return 1.0f;
    if (0.001f * PixelsPerUnit >= MinPixels)
        return 0.001f;
    for (int32 K = 0; K < 40; ++K)
    {
        // K / 2 is meant as an integer division: two neighbouring K share a power of ten, the even
        // one taking the smaller factor. K = 2 gives 100 * 0.5 * 0.001 = 0.05 and K = 3 gives 0.1.
        const double Power = std::pow(10.0, K / 2 + 1);
        const double Factor = K % 2 == 0 ? (bFrames ? 1.0 / 60.0 : 0.5) : (bFrames ? 1.0 / 30.0 : 1.0);
        const double Step = Power * Factor * 0.001;
        if (Step * PixelsPerUnit >= MinPixels)
            return float(Step);
    }
    // Reached only when even the last step, 1e17 in seconds, is too narrow on screen.
    return 1e18f;
}

// Positions are gathered first and drawn afterwards in layers: grid lines, the two white axes,
// then the labels on top. Every position goes through the virtual CurveToScreen, so an editor that
// overrides the mapping gets a matching grid without changes here.
void DrawVFXCurveGrid(FCurveEditor& Ed, FCanvas* Canvas, bool bFrames, const FVFXCurveGridLayout& Layout)
{
    const int32 LW = Layout.AreaLeft >= 0 ? Layout.AreaLeft : Ed.LabelWidth;
    const float W = float(Layout.AreaRight >= 0 ? Layout.AreaRight : Ed.GetViewSizeX());
    const float LabelX = float(Layout.ValueLabelX >= 0 ? Layout.ValueLabelX : LW + 2);
    const float H = float(Ed.GetViewSizeY());
    const FLinearColor Grid(Ed.GridColor);
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    float TextW = 0.0f, TextH = 0.0f;
    // Only the height is used below; the digits merely stand in for any label.
    if (Font)
        MeasureCanvasString(TEXT("0123456789"), Font, 1.0f, 1.0f, TextW, TextH);

    // Input lines are kept further apart than value lines because their labels sit side by side.
    // The value axis never uses the frame series.
    const float InStep = GetVFXCurveGridStep(Ed.PixelsPerIn, 35.0f, bFrames);
    const float OutStep = GetVFXCurveGridStep(Ed.PixelsPerOut, 25.0f, false);
    // A line per pixel at most, however far the view was pushed.
    constexpr int32 MaxLines = 4096;
    TArray<std::pair<float, int32>> InLines, OutLines;
    // The index is clamped while still a float, because converting an out-of-range float to int is
    // undefined. Each position is K times the step rather than a running sum, so rounding errors
    // do not build up. Starting from floor puts the first line at or left of the view's edge.
    for (int32 N = 0, K = int32(Clamp(std::floor(Ed.StartIn / InStep), -1e8f, 1e8f));
         N < MaxLines && float(K) * InStep < Ed.EndIn; ++N, ++K)
    {
        int32 X, Y;
        Ed.CurveToScreen(float(K) * InStep, 0.0f, X, Y);
        InLines.emplace_back(float(K) * InStep, X);
    }
    const bool bBelow = Layout.bValuesBelowEnd;
    // With a start of -0.7 and a step of 0.5, floor begins at -1.0, just outside the view, while
    // ceil begins at -0.5, the first line inside it.
    const float FirstOut = bBelow ? std::floor(Ed.StartOut / OutStep) : std::ceil(Ed.StartOut / OutStep);
    const auto OutInView = [&](float Out) { return bBelow ? Out < Ed.EndOut : Out <= Ed.EndOut; };
    for (int32 N = 0, K = int32(Clamp(FirstOut, -1e8f, 1e8f)); N < MaxLines && OutInView(float(K) * OutStep);
         ++N, ++K)
    {
        int32 X, Y;
        Ed.CurveToScreen(0.0f, float(K) * OutStep, X, Y);
        OutLines.emplace_back(float(K) * OutStep, Y);
    }
    for (const auto& [In, X] : InLines)
        Canvas->DrawLine(FVector2D(float(X), 0.0f), FVector2D(float(X), H), Grid);
    for (const auto& [Out, Y] : OutLines)
        Canvas->DrawLine(FVector2D(float(LW), float(Y)), FVector2D(W, float(Y)), Grid);

    // The axes follow the grid so that white covers the grey line at zero.
    int32 X0, Y0;
    Ed.CurveToScreen(0.0f, 0.0f, X0, Y0);
    Canvas->DrawLine(FVector2D(float(LW), float(Y0)), FVector2D(W, float(Y0)), White);
    Canvas->DrawLine(FVector2D(float(X0), 0.0f), FVector2D(float(X0), H), White);

    if (!Font)
        return;
    const FLinearColor Text(Ed.GridTextColor);
    // Only the text changes to frames; In itself stays in seconds. A line at 1.667 is labelled
    // 50.00.
    for (const auto& [In, X] : InLines)
        DrawCanvasString(Canvas, float(X + 2), H - TextH - 2.0f,
                         FString::Printf(TEXT("%3.2f"), bFrames ? In * 30.0f : In), Font, Text);
    for (const auto& [Out, Y] : OutLines)
        if (H - TextH > float(Y))
            DrawCanvasString(Canvas, LabelX, float(Y) - TextH - 2.0f, FString::Printf(TEXT("%3.2f"), Out),
                             Font, Text);
}

// ---------------------------------------------------------------------------
// The viewport client

FVFXCurveEdViewportClient::FVFXCurveEdViewportClient(WxVFXCurveEditor* InCurveEd) : FCurveEdViewportClient(InCurveEd)
{
}

// The cast holds because the constructor accepts nothing but a WxVFXCurveEditor. The reference is
// formed without a null test, so check CurveEd first, as InputKey does.
WxVFXCurveEditor& FVFXCurveEdViewportClient::VFXEd() const
{
    return *static_cast<WxVFXCurveEditor*>(CurveEd);
}

void FVFXCurveEdViewportClient::RedrawLinked()
{
    // The companion is a plain pointer that this class neither owns nor clears. Whoever links a
    // client must unlink it through SetLinkedViewportClient(nullptr) before destroying it.
    if (LinkedViewportClient)
        LinkedViewportClient->Invalidate();
}

// C and V act as held modifiers: copy, paste and colour picking happen on the left press over a
// key, not on the letter itself. Those three branches return without calling the base class, so
// such a press does not also go through its normal click handling.
bool FVFXCurveEdViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                                         float AmountDepressed, bool bGamepad)
{
    SetMouse(InViewport);
    // Held keys are updated before any early return, so a release is noted even when there is no
    // curve editor. The test on Pressed keeps a repeated press from adding the key twice.
    if (Event == EInputEvent::Pressed && !IsKeyDown(Key))
        HeldKeys.push_back(Key);
    else if (Event == EInputEvent::Released)
        std::erase(HeldKeys, Key);
    if (!CurveEd)
        return false;
    WxVFXCurveEditor& Ed = VFXEd();
    const FEditorInputKeys& K = EditorInputKeys();
    const bool bCtrl = IsCtrlDown();
    const auto Base = [&]
    { return FCurveEdViewportClient::InputKey(InViewport, ControllerId, Key, Event, AmountDepressed, bGamepad); };

    if (Key == K.LeftMouseButton && Event == EInputEvent::Pressed)
    {
        // HitRef stays in a local for the whole branch because Hit is a raw pointer taken from it.
        const FHitProxyRef HitRef = HitAt(MouseX, MouseY);
        HHitProxy* Hit = HitRef.GetReference();
        if (auto* KeyHit = dynamic_cast<HCurveEdKey*>(Hit))
        {
            if (bCtrl && IsKeyDown(KeyC()))
            {
                CopySourceCurve = KeyHit->CurveIndex;
                CopySourceSubCurve = KeyHit->SubIndex;
                // A curve index has meaning only within its tab, so the tab is stored with it.
                // That lets a paste find the source after the user has switched tabs.
                CopySourceTab = Ed.EdSetup ? Ed.EdSetup->ActiveTab : INDEX_NONE;
                CopySourceObject = Ed.GetEntry(KeyHit->CurveIndex) ? Ed.GetEntry(KeyHit->CurveIndex)->CurveObject
                                                                     : nullptr;
                return true;
            }
            if (bCtrl && IsKeyDown(KeyV()))
            {
                PasteSubCurve(KeyHit->CurveIndex, KeyHit->SubIndex);
                return true;
            }
            FCurveEdInterface* Curve = Ed.GetCurve(KeyHit->CurveIndex);
            int32 Subs[3];
            if (!bCtrl && IsKeyDown(KeyC()) && Curve && ColourSubCurves(Curve->GetNumSubCurves(), Subs))
            {
                // The clicked key becomes the whole selection before the dialog opens, so the key
                // being coloured is the one shown as selected.
                Ed.ClearKeySelection();
                Ed.AddKeyToSelection(KeyHit->CurveIndex, KeyHit->SubIndex, KeyHit->KeyIndex);
                Ed.EditKeyColour(KeyHit->CurveIndex, KeyHit->KeyIndex);
                return true;
            }
        }
        bool bTaken;
        if (dynamic_cast<HCurveEdLine*>(Hit) && bCtrl)
        {
            // The base class handles the Ctrl+click on a line. The hooks bracket that call so that
            // a derived editor can set up its own state for the duration, and both run whatever
            // the base returns.
            Ed.BeginAddKey();
            bTaken = Base();
            Ed.EndAddKey();
        }
        else
            bTaken = Base();
        RedrawLinked();
        return bTaken;
    }
    if ((Key == K.MouseScrollUp || Key == K.MouseScrollDown) && Event == EInputEvent::Pressed)
    {
        // Each end of both ranges moves by a tenth of the span.
        const float Sign = Key == K.MouseScrollUp ? 1.0f : -1.0f;
        // Both amounts are taken before either end moves, which keeps the zoom centred. Scrolling
        // up turns 0..10 into 1..9; scrolling down from there gives 0.2..9.8, so the two
        // directions are not exact inverses.
        const float In = Sign * 0.1f * (Ed.EndIn - Ed.StartIn);
        const float Out = Sign * 0.1f * (Ed.EndOut - Ed.StartOut);
        Ed.StartIn += In;
        Ed.EndIn -= In;
        Ed.StartOut += Out;
        Ed.EndOut -= Out;
        Ed.UpdateScales();
        Ed.Redraw();
        RedrawLinked();
        return true;
    }
    const bool bTaken = Base();
    // Releases and the other two buttons come through here too, so the companion is also redrawn
    // when a drag ends.
    if (Key == K.LeftMouseButton || Key == K.RightMouseButton || Key == K.MiddleMouseButton)
        RedrawLinked();
    return bTaken;
}

// Gives every source key a partner in the target curve, then writes the chosen target sub-curve
// key by key. Key inputs and interpolation modes belong to the whole key, so added keys and copied
// modes affect the target's other sub-curves as well.
void FVFXCurveEdViewportClient::PasteSubCurve(int32 CurveIndex, int32 SubIndex)
{
    WxVFXCurveEditor& Ed = VFXEd();
    const FString NoSource = FString(
        u"コピー元のカーブがありません。\nコピーしたいカーブのキーフレーム上でCtrl+Cキーを押してから実行して下さい。");
    if (CopySourceCurve == INDEX_NONE)
    {
        appMessageBox(AMT_OK, FString(), NoSource);
        return;
    }
    if (CurveIndex == CopySourceCurve && SubIndex == CopySourceSubCurve)
        return;
    // A source whose tab or curve is gone (or holds another curve now) counts as none.
    UInterpCurveEdSetup* Setup = Ed.EdSetup;
    const FCurveEdEntry* SourceEntry = nullptr;
    if (Setup && CopySourceTab >= 0 && CopySourceTab < int32(Setup->Tabs.size()))
    {
        const TArray<FCurveEdEntry>& Curves = Setup->Tabs[size_t(CopySourceTab)].Curves;
        // The remembered object is only compared by address and never dereferenced, so it may
        // point to something already gone. The curve that gets used is taken from the entry found
        // in the tab.
        if (CopySourceCurve >= 0 && CopySourceCurve < int32(Curves.size()) &&
            Curves[size_t(CopySourceCurve)].CurveObject == CopySourceObject)
            SourceEntry = &Curves[size_t(CopySourceCurve)];
    }
    auto* F = SourceEntry ? dynamic_cast<FCurveEdInterface*>(SourceEntry->CurveObject) : nullptr;
    FCurveEdInterface* G = Ed.GetCurve(CurveIndex);
    if (!F || CopySourceSubCurve < 0 || CopySourceSubCurve >= F->GetNumSubCurves())
    {
        // The stale source is forgotten, so later pastes stop at the first test until something is
        // copied again.
        CopySourceCurve = INDEX_NONE;
        CopySourceObject = nullptr;
        appMessageBox(AMT_OK, FString(), NoSource);
        return;
    }
    if (!G || SubIndex < 0 || SubIndex >= G->GetNumSubCurves())
        return;

    // Opened only after all the early returns, so it is always matched by the EndEdit below. Only
    // the target is named, since the source is just read.
    Ed.BeginEdit({Ed.GetEntry(CurveIndex)->CurveObject});
    // Each source key's partner in the target: a key within 0.001 of its
    // input, else a new key there.
    TArray<std::pair<int32, int32>> Pairs;
    for (int32 FK = 0; FK < F->GetNumKeys(); ++FK)
    {
        const float In = F->GetKeyIn(FK);
        int32 Found = INDEX_NONE;
        for (int32 GK = 0; GK < G->GetNumKeys() && Found == INDEX_NONE; ++GK)
        {
            const float GIn = G->GetKeyIn(GK);
            if (GIn - 0.001f < In && In <= GIn + 0.001f)
                Found = GK;
        }
        if (Found == INDEX_NONE)
        {
            // With source keys at 0, 0.5 and 1 and target keys at 0 and 1, the second source key
            // is inserted at index 1 and the third then pairs with index 2.
            Found = G->CreateNewKey(In);
            // The keys after the new one moved up by one.
            for (auto& Pair : Pairs)
                if (Pair.second >= Found)
                    ++Pair.second;
        }
        Pairs.emplace_back(FK, Found);
    }
    const int32 FromSub = CopySourceSubCurve;
    for (int32 GK = 0; GK < G->GetNumKeys(); ++GK)
    {
        // If two source keys paired with the same target key, the earlier one wins.
        const auto It = std::find_if(Pairs.begin(), Pairs.end(), [GK](const auto& P) { return P.second == GK; });
        if (It == Pairs.end())
        {
            // A target key with no partner stays and takes the source curve's value at its input.
            // Its mode and tangents are left as they were.
            G->SetKeyOut(SubIndex, GK, F->EvalSub(FromSub, G->GetKeyIn(GK)));
            continue;
        }
        const int32 FK = It->first;
        G->SetKeyOut(SubIndex, GK, F->GetKeyOut(FromSub, FK));
        G->SetKeyInterpMode(GK, F->GetKeyInterpMode(FK));
        float Arrive, Leave;
        F->GetTangents(FromSub, FK, Arrive, Leave);
        G->SetTangents(SubIndex, GK, Arrive, Leave);
    }
    Ed.EndEdit();
    // Selected keys are held by index, and the inserted keys may have shifted those indices.
    Ed.ClearKeySelection();
    Ed.Redraw();
}

// ---------------------------------------------------------------------------
// The editor

WxVFXCurveEditor::WxVFXCurveEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                                   FCurveEdNotifyInterface* InNotify)
    : WxCurveEditor(Parent, Id, InEdSetup, InNotify)
{
    TimeScale = 1.0f;
    bShowFrames = true;
    KeyInOffset = 0.0f;
    LabelWidth = 160;
    // Replaces the base editor's client. GetVFXViewportClient casts without a check, so any client
    // set later must also be an FVFXCurveEdViewportClient.
    SetViewportClient(std::make_unique<FVFXCurveEdViewportClient>(this));
}

FVFXCurveEdViewportClient* WxVFXCurveEditor::GetVFXViewportClient() const
{
    return static_cast<FVFXCurveEdViewportClient*>(ViewportClient.get());
}

void WxVFXCurveEditor::SetLinkedViewportClient(FEditorLevelViewportClient* Client)
{
    if (FVFXCurveEdViewportClient* VC = GetVFXViewportClient())
        VC->LinkedViewportClient = Client;
}

float WxVFXCurveEditor::ToViewInput(const FCurveEdEntry& Entry, float StoredIn) const
{
    // With a TimeScale of 2, a stored 500 becomes 1.0. KeyInOffset is not applied here.
    return IsScaledCurveEntry(Entry) ? StoredIn * TimeScale * 0.001f : StoredIn;
}

FString WxVFXCurveEditor::GetCurveLabelText(const FCurveEdEntry& Entry) const
{
    // The motion curves of the game's modules are in world space.
    struct FWorldName
    {
        const TCHAR* Name;
        UClass* (*Class)();
        const TCHAR* Shown;
    };
    // The table holds function pointers, so each StaticClass runs only when an entry's name has
    // matched.
    static const FWorldName WorldNames[] = {
        {TEXT("StartVelocity"), &UVFXParticleModuleVelocity::StaticClass, TEXT("VelocityWorld")},
        {TEXT("StartVelocityRadial"), &UVFXParticleModuleVelocity::StaticClass, TEXT("VelocityRadialWorld")},
        {TEXT("Acceleration"), &UVFXParticleModuleAcceleration::StaticClass, TEXT("AccelerationWorld")},
        {TEXT("VelOverLife"), &UVFXParticleModuleVelocityOverLifetime::StaticClass, TEXT("VelOverLifeWorld")},
        {TEXT("AccelOverLife"), &UVFXParticleModuleAccelerationOverLifetime::StaticClass,
         TEXT("AccelOverLifeWorld")},
    };
    const UObject* Owner = Entry.CurveObject ? Entry.CurveObject->GetOuter() : nullptr;
    if (Owner)
        for (const FWorldName& W : WorldNames)
            if (Entry.CurveName.Equals(FString(W.Name), ESearchCase::IgnoreCase) && Owner->IsA(W.Class()))
                return FString(W.Shown);
    return Entry.CurveName;
}

void WxVFXCurveEditor::FitViewHorizontally()
{
    // The inverted start values let the first visible curve set both ends. If there is none, Size
    // is negative and the present range is kept, as it is when all keys share one input. Otherwise
    // a tenth is added on each side: 0..2 becomes -0.2..2.2.
    float MinIn = BIG_NUMBER, MaxIn = -BIG_NUMBER;
    for (int32 I = 0; I < NumCurves(); ++I)
    {
        FCurveEdInterface* Curve = GetCurve(I);
        if (!Curve || IsCurveHidden(I))
            continue;
        float Low, High;
        Curve->GetInRange(Low, High);
        MinIn = Min(MinIn, ToViewInput(*GetEntry(I), Low));
        MaxIn = Max(MaxIn, ToViewInput(*GetEntry(I), High));
    }
    const float Size = MaxIn - MinIn;
    if (Size > 0.001f)
    {
        StartIn = MinIn - 0.1f * Size;
        EndIn = MaxIn + 0.1f * Size;
    }
    UpdateScales();
    Redraw();
}

void WxVFXCurveEditor::RemoveCurve(int32 CurveIndex)
{
    WxCurveEditor::RemoveCurve(CurveIndex);
    // Removal shifts the indices of later curves, so a remembered index could name the wrong one.
    // Clearing this field alone is enough, because PasteSubCurve tests it first.
    if (FVFXCurveEdViewportClient* VC = GetVFXViewportClient())
        VC->CopySourceCurve = INDEX_NONE;
}

void WxVFXCurveEditor::CurveChanged()
{
    if (FVFXCurveEdViewportClient* VC = GetVFXViewportClient())
        VC->RedrawLinked();
}

// TimeToKeyIn is the inverse. With a TimeScale of 2, a stored 250 is 0.5 seconds, and 0.5 / 2 *
// 1000 gives 250 again. Unscaled entries pass through both unchanged.
float WxVFXCurveEditor::KeyInToTime(const FCurveEdEntry& Entry, float In) const
{
    if (!IsScaledCurveEntry(Entry))
        return In;
    const float Time = In * TimeScale;
    return Time != 0.0f ? Time / 1000.0f : Time;
}

float WxVFXCurveEditor::TimeToKeyIn(const FCurveEdEntry& Entry, float Time) const
{
    if (!IsScaledCurveEntry(Entry))
        return Time;
    // A scale of 0 has no stored input for a time.
    return TimeScale != 0.0f ? Time / TimeScale * 1000.0f : std::numeric_limits<float>::quiet_NaN();
}

int32 WxVFXCurveEditor::AddNewKeypoint(int32 CurveIndex, int32 /*SubIndex*/, int32 ScreenX, int32 ScreenY,
                                       float Scale)
{
    FCurveEdEntry* Entry = GetEntry(CurveIndex);
    FCurveEdInterface* Curve = GetCurve(CurveIndex);
    if (!Entry || !Curve)
        return INDEX_NONE;
    const bool bScaled = IsScaledCurveEntry(*Entry);
    // A scaled entry ignores the caller's Scale and uses the editor's own; an unscaled one uses
    // neither. A zero scale is refused before the division below.
    if (bScaled)
        Scale = TimeScale;
    if (bScaled && Scale == 0.0f)
        return INDEX_NONE;
    float In, Out;
    ScreenToCurve(ScreenX, ScreenY, In, Out);
    // Snapping comes before the conversion, so it works in the units of the view. With an offset
    // of 0.5 and a scale of 2, a click at 1.5 is stored as (1.5 - 0.5) / 2 * 1000 = 500.
    In = SnapIn(In);
    const float Stored = bScaled ? (In - KeyInOffset) / Scale * 1000.0f : In - KeyInOffset;
    BeginEdit({Entry->CurveObject});
    // The clicked height is not passed on: only the input of the click decides where the key goes.
    const int32 NewKey = Curve->CreateNewKey(Stored);
    Curve->SetKeyInterpMode(NewKey, CIM_CurveAuto);
    EndEdit();
    // Selected keys at or after the new index moved up by one. Without this the selection would
    // slip to the neighbouring keys.
    for (FCurveEdSelKey& K : SelectedKeys)
        if (K.CurveIndex == CurveIndex && K.KeyIndex >= NewKey)
            ++K.KeyIndex;
    Redraw();
    return NewKey;
}

// Converts a distance, so KeyInOffset plays no part. It uses the Scale passed in, not TimeScale: a
// move of 0.1 at scale 2 is 50 stored units. A zero scale returns the distance unconverted.
float WxVFXCurveEditor::GetKeyMoveDeltaIn(int32 CurveIndex, float DeltaIn, float Scale)
{
    const FCurveEdEntry* Entry = GetEntry(CurveIndex);
    if (Entry && IsScaledCurveEntry(*Entry) && Scale != 0.0f)
        return DeltaIn / Scale * 1000.0f;
    return DeltaIn;
}

void WxVFXCurveEditor::MoveTangentHandle(float HandleIn, float HandleOut)
{
    const FCurveEdEntry* Entry = GetEntry(HandleCurveIndex);
    FCurveEdInterface* Curve = GetCurve(HandleCurveIndex);
    if (!Entry || !Curve || HandleKeyIndex < 0 || HandleKeyIndex >= Curve->GetNumKeys() || HandleSubIndex < 0 ||
        HandleSubIndex >= Curve->GetNumSubCurves())
        return;
    const bool bScaled = IsScaledCurveEntry(*Entry);
    // A scaled key's input is brought down by 1000 without applying TimeScale, so HandleIn must be
    // in that same unit.
    const float KeyX = Curve->GetKeyIn(HandleKeyIndex) * (bScaled ? 0.001f : 1.0f);
    const float KeyY = Curve->GetKeyOut(HandleSubIndex, HandleKeyIndex);
    float DX = HandleIn - KeyX, DY = HandleOut - KeyY;
    // The arrive handle lies on the left of its key. Flipping both differences makes DX positive
    // and leaves the slope's sign as it was.
    if (bHandleArrive)
        DX = -DX, DY = -DY;
    // The lower bound avoids a division by zero and keeps the sign of DY when the handle is
    // dragged past its key; the slope just becomes very steep. For a scaled key stored at 500, a
    // handle at 0.75 and 0.5 higher gives 0.5 / 0.25 = 2, stored as 0.002 per thousandth.
    const float Slope = DY / Max(DX, 0.0001f);
    const float Tangent = bScaled ? Slope * 0.001f : Slope;
    float Arrive, Leave;
    Curve->GetTangents(HandleSubIndex, HandleKeyIndex, Arrive, Leave);
    const uint8 Mode = Curve->GetKeyInterpMode(HandleKeyIndex);
    // Only a broken key has independent sides. In the other modes both tangents are set together,
    // so the curve stays smooth through the key.
    if (Mode == CIM_CurveBreak)
        (bHandleArrive ? Arrive : Leave) = Tangent;
    else
    {
        if (Mode == CIM_CurveAuto)
        {
            // Automatic tangents are worked out from the neighbouring keys, so a key shaped by
            // hand has to leave that mode. The tool bar shows the mode and is refreshed with it.
            Curve->SetKeyInterpMode(HandleKeyIndex, CIM_CurveUser);
            UpdateToolBar();
        }
        Arrive = Leave = Tangent;
    }
    Curve->SetTangents(HandleSubIndex, HandleKeyIndex, Arrive, Leave);
    Redraw();
}

void WxVFXCurveEditor::DrawGrid(FViewport* /*Viewport*/, FCanvas* Canvas)
{
    DrawVFXCurveGrid(*this, Canvas, bShowFrames);
}

bool WxVFXCurveEditor::PickColour(FColor& InOutColour)
{
    wxColourData Data;
    Data.SetChooseFull(true);
    Data.SetColour(wxColour(InOutColour.R, InOutColour.G, InOutColour.B));
    wxColourDialog Dialog(this, &Data);
    // On cancel the caller's colour is left untouched.
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour Chosen = Dialog.GetColourData().GetColour();
    InOutColour = FColor(Chosen.Red(), Chosen.Green(), Chosen.Blue(), 255);
    return true;
}

void WxVFXCurveEditor::EditKeyColour(int32 CurveIndex, int32 KeyIndex)
{
    FCurveEdInterface* Curve = GetCurve(CurveIndex);
    int32 Subs[3];
    if (!Curve || KeyIndex < 0 || KeyIndex >= Curve->GetNumKeys() || !ColourSubCurves(Curve->GetNumSubCurves(), Subs))
        return;
    // All three channels pass through the dialog's bytes, so a component of 4.0 is shown as 255
    // and stored as 1.0 once the dialog is accepted.
    FColor Colour(ToDialogByte(Curve->GetKeyOut(Subs[0], KeyIndex)), ToDialogByte(Curve->GetKeyOut(Subs[1], KeyIndex)),
                  ToDialogByte(Curve->GetKeyOut(Subs[2], KeyIndex)), 255);
    if (!PickColour(Colour))
        return;
    // The edit begins only after the dialog was accepted, so cancelling neither opens an edit nor
    // changes the curve.
    BeginEdit({GetEntry(CurveIndex)->CurveObject});
    Curve->SetKeyOut(Subs[0], KeyIndex, FromDialogByte(Colour.R));
    Curve->SetKeyOut(Subs[1], KeyIndex, FromDialogByte(Colour.G));
    Curve->SetKeyOut(Subs[2], KeyIndex, FromDialogByte(Colour.B));
    EndEdit();
    Redraw();
}
