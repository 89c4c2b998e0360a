// The general window: three animation layers bound from UI-scene animation
// panels, the animation steps the state machine drives, slides and the tick.
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UPellGeneralWindow)

namespace
{
// Animation panels author durations and delays in frames of 1/30 s.
constexpr float FramesToSeconds = 0.033333335f;

float _Distance(const FVector2D& A, const FVector2D& B)
{
    return std::sqrt((A.X - B.X) * (A.X - B.X) + (A.Y - B.Y) * (A.Y - B.Y));
}

// Start and main layers keep seconds and no reserved values.
void _PrepareBoundLayer(int32 Type, FPellWindowLayer& Layer)
{
    if (Type != PELLWINDOW_LAYER_START && Type != PELLWINDOW_LAYER_MAIN)
        return;
    Layer.Reserved = {};
    if (Layer.Duration != 0.0f)
        Layer.Duration *= FramesToSeconds;
    if (Layer.Delay != 0.0f)
        Layer.Delay *= FramesToSeconds;
}
} // namespace

UPellGeneralWindow::UPellGeneralWindow()
{
    // A slide takes a quarter second unless the owner sets another time.
    SlideTime = 0.25f;
}

void UPellGeneralWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellWindow::AddReferencedObjects(Out);
    for (UObject* Object : ObjectList)
        if (Object)
            Out.push_back(Object);
    if (UIScene)
        Out.push_back(UIScene);
    if (SubclassRef)
        Out.push_back(SubclassRef);
    AddOwnedReferences(Out);
}

FPellWindowLayer* UPellGeneralWindow::GetLayerRecord(int32 Type)
{
    switch (Type)
    {
    case PELLWINDOW_LAYER_START:
        return &StartLayer;
    case PELLWINDOW_LAYER_MAIN:
        return &MainLayer;
    case PELLWINDOW_LAYER_END:
        return &EndLayer;
    default:
        return nullptr;
    }
}

const FPellWindowLayer* UPellGeneralWindow::GetLayerRecord(int32 Type) const
{
    return const_cast<UPellGeneralWindow*>(this)->GetLayerRecord(Type);
}

bool UPellGeneralWindow::GetHideDuration(float& OutDuration) const
{
    OutDuration = MainLayer.Duration;
    return true;
}

void UPellGeneralWindow::SetPosition(const FVector2D& Position)
{
    SetBasePosition(Position.X, Position.Y);
}

void UPellGeneralWindow::SetBasePosition(float InX, float InY)
{
    X = BaseX = InX;
    Y = BaseY = InY;
}

void UPellGeneralWindow::SetDrawOffset(float InX, float InY)
{
    DrawOffsetX = InX;
    DrawOffsetY = InY;
}

void UPellGeneralWindow::SetState(int32 NewState)
{
    const uint8 C = State;
    const uint8 N = uint8(NewState);
    if (N != C)
    {
        // Which layer's delay runs.
        if (C != PELLWINDOW_OPEN && (N == PELLWINDOW_OPENING || N == PELLWINDOW_SHOWING))
        {
            StartLayer.SetDelayRunning(true);
            MainLayer.SetDelayRunning(false);
            DelayTimer = 0.0f;
        }
        else if (!(C == PELLWINDOW_HIDING && N == PELLWINDOW_CLOSING) &&
                 (N == PELLWINDOW_CLOSING || N == PELLWINDOW_HIDING))
        {
            MainLayer.SetDelayRunning(true);
            StartLayer.SetDelayRunning(false);
            DelayTimer = 0.0f;
        }

        // A turn mid-way mirrors the timer so the window goes on from where
        // it stands (never before the animation's start).
        if ((C == PELLWINDOW_OPENING || C == PELLWINDOW_SHOWING) && N == PELLWINDOW_HIDING)
        {
            SetFlag(PELLWINDOW_HIDE_HOLD, true);
            StateTimer = std::max(0.0f, MainLayer.Duration - StateTimer);
        }
        else if (C == PELLWINDOW_HIDING && N == PELLWINDOW_SHOWING)
            StateTimer = std::max(0.0f, StartLayer.Duration - StateTimer);
        else if (N == PELLWINDOW_HIDING)
            SetFlag(PELLWINDOW_HIDE_HOLD, true);
    }
    UPellWindow::SetState(NewState);
}

void UPellGeneralWindow::BindLayer(int32 Type, UPellUIAnimPanel* Panel)
{
    if (!Panel)
    {
        warnf(TEXT("Window %d: no animation panel to bind as layer %d"), WindowId, Type);
        return;
    }
    BoundFlags |= 1u;
    FPellWindowLayer* Layer = GetLayerRecord(Type);
    if (!Layer)
        return;
    Layer->Curve = Panel->m_Curve;
    Layer->Duration = Panel->m_Duration;
    Layer->Delay = Panel->m_Delay;
    Layer->Color = Panel->GetColor();
    const float Left = Panel->GetLeft();
    const float Top = Panel->GetTop();
    const float W = Panel->GetWidth();
    const float H = Panel->GetHeight();
    Layer->Corners = {FVector2D(Left, Top), FVector2D(Left, Top + H), FVector2D(Left + W, Top + H),
                      FVector2D(Left + W, Top)};
    _PrepareBoundLayer(Type, *Layer);
}

void UPellGeneralWindow::BindLayerRaw(int32 Type, const FPellWindowLayer& Record)
{
    BoundFlags |= 1u;
    FPellWindowLayer* Layer = GetLayerRecord(Type);
    if (!Layer)
        return;
    *Layer = Record;
    _PrepareBoundLayer(Type, *Layer);
}

int32 UPellGeneralWindow::MoveLayerEdge(int32 Type, int32 Kind, float Amount)
{
    FPellWindowLayer* Layer = GetLayerRecord(Type);
    if (!Layer)
        return Kind;
    FVector2D& TL = Layer->Corners[0];
    FVector2D& BL = Layer->Corners[1];
    FVector2D& BR = Layer->Corners[2];
    FVector2D& TR = Layer->Corners[3];
    const float Half = Amount * 0.5f;
    switch (Kind)
    {
    case PELLWINDOW_EDGE_TOP:
        TL.Y += Amount;
        TR.Y += Amount;
        TL.Y = std::min(TL.Y, BL.Y);
        TR.Y = std::min(TR.Y, BR.Y);
        break;
    case PELLWINDOW_EDGE_BOTTOM:
        BL.Y += Amount;
        BR.Y += Amount;
        BL.Y = std::max(BL.Y, TL.Y);
        BR.Y = std::max(BR.Y, TR.Y);
        break;
    case PELLWINDOW_EDGE_LEFT:
        TL.X += Amount;
        BL.X += Amount;
        TL.X = std::min(TL.X, TR.X);
        BL.X = std::min(BL.X, BR.X);
        break;
    case PELLWINDOW_EDGE_RIGHT:
        TR.X += Amount;
        BR.X += Amount;
        BR.X = std::max(BR.X, TL.X);
        TR.X = std::max(TR.X, BL.X);
        break;
    case PELLWINDOW_EDGE_VERTICAL_INWARD:
        TL.Y += Half;
        TR.Y += Half;
        BL.Y -= Half;
        BR.Y -= Half;
        TL.Y = std::min(TL.Y, BL.Y);
        TR.Y = std::min(TR.Y, BR.Y);
        BL.Y = std::max(BL.Y, TL.Y);
        BR.Y = std::max(BR.Y, TR.Y);
        break;
    case PELLWINDOW_EDGE_HORIZONTAL_INWARD:
        TL.X += Half;
        BL.X += Half;
        TR.X -= Half;
        BR.X -= Half;
        TL.X = std::min(TL.X, TR.X);
        BL.X = std::min(BL.X, BR.X);
        BR.X = std::max(BR.X, TL.X);
        TR.X = std::max(TR.X, BL.X);
        break;
    default:
        break;
    }
    return Kind;
}

int32 UPellGeneralWindow::OpenStyled(float InX, float InY, float InWidth, float InHeight, uint8 Style, float Speed)
{
    X = InX;
    Y = InY;
    Width = InWidth;
    Height = InHeight;
    FrameStyle = Style;
    if (Speed >= 0.0f)
        OpenSpeed = Speed;
    ScratchValue = 0.0f;
    UIScene = nullptr;
    SubclassRef = nullptr;
    StateTimer = 0.0f;
    SetState(PELLWINDOW_OPENING);
    return 1;
}

void UPellGeneralWindow::InterpolateGeometry(FPellWindowLayer To, FPellWindowLayer From)
{
    const float D = From.Duration;
    ProgressA = ProgressB = 1.0f;
    if (StateTimer > D)
        StateTimer = D;
    if (D > 0.0f)
        ProgressA = ProgressB = StateTimer / D;
    const float P = GetProgress();
    const float T = StateTimer;
    const FVector2D Offset(DrawOffsetX, DrawOffsetY);

    std::array<FVector2D, 4> Corners;
    for (size_t I = 0; I < Corners.size(); ++I)
    {
        const FVector2D Dest = To.Corners[I] + Offset;
        const FVector2D Origin = From.Corners[I] + Offset;
        const float L = _Distance(Dest, Origin);
        const FVector2D Unit = L < 1e-8f ? FVector2D() : (Dest - Origin) * (1.0f / L);
        if (L <= 1.0f || D <= 0.0f)
        {
            Corners[I] = Dest;
            continue;
        }
        float Travelled;
        if (From.Curve == 0 || From.Curve == 1)
        {
            // Uniform acceleration from start speed S that covers L in D.
            const float S = From.Curve == 0 ? 0.0f : L * 0.5f;
            Travelled = ((L - S * D) * 2.0f / (D * D)) * T * T * 0.5f + T * S;
        }
        else
            Travelled = L * P; // 2, and any other curve, is linear
        Corners[I] = Origin + Unit * Travelled;
    }
    X = Corners[0].X;
    Y = Corners[0].Y;
    Width = _Distance(Corners[0], Corners[3]);
    Height = _Distance(Corners[0], Corners[1]);
}

void UPellGeneralWindow::InterpolateColor(FPellWindowLayer To, FPellWindowLayer From)
{
    const float P = GetProgress();
    Color = FLinearColor(From.Color.R + (To.Color.R - From.Color.R) * P, From.Color.G + (To.Color.G - From.Color.G) * P,
                         From.Color.B + (To.Color.B - From.Color.B) * P, From.Color.A + (To.Color.A - From.Color.A) * P);
}

namespace
{
// Ends a layer's delay once the delay timer has reached it.
void _EndDelayWhenDue(FPellWindowLayer& Layer, float& DelayTimer)
{
    if (Layer.IsDelayRunning() && DelayTimer >= Layer.Delay)
    {
        DelayTimer = 0.0f;
        Layer.SetDelayRunning(false);
    }
}
} // namespace

void UPellGeneralWindow::StopDelays()
{
    // Without layers no delay is waited for: a running delay bit would keep
    // the state timer standing (and a slide from moving) for good.
    StartLayer.SetDelayRunning(false);
    MainLayer.SetDelayRunning(false);
    DelayTimer = 0.0f;
}

void UPellGeneralWindow::StepOpen()
{
    if (!AreLayersBound())
    {
        StopDelays();
        SetState(PELLWINDOW_OPEN);
        return;
    }
    _EndDelayWhenDue(StartLayer, DelayTimer);
    InterpolateGeometry(MainLayer, StartLayer);
    InterpolateColor(MainLayer, StartLayer);
    if (StateTimer == StartLayer.Duration)
        SetState(PELLWINDOW_OPEN);
}

void UPellGeneralWindow::StepShow()
{
    StepOpen();
}

void UPellGeneralWindow::StepRest()
{
    if (!AreLayersBound())
        return;
    InterpolateGeometry(MainLayer, StartLayer);
    InterpolateColor(MainLayer, StartLayer);
}

void UPellGeneralWindow::StepClose()
{
    if (!AreLayersBound())
    {
        StopDelays();
        SetState(PELLWINDOW_CLOSED);
        return;
    }
    _EndDelayWhenDue(MainLayer, DelayTimer);
    InterpolateGeometry(EndLayer, MainLayer);
    InterpolateColor(EndLayer, MainLayer);
    if (StateTimer == MainLayer.Duration)
        SetState(PELLWINDOW_CLOSED);
}

void UPellGeneralWindow::StepHide()
{
    if (!AreLayersBound())
    {
        StopDelays();
        SetState(PELLWINDOW_HIDDEN);
        return;
    }
    _EndDelayWhenDue(MainLayer, DelayTimer);
    InterpolateGeometry(EndLayer, MainLayer);
    InterpolateColor(EndLayer, MainLayer);
    if (StateTimer != MainLayer.Duration)
        return;
    // One tick at the end look before the window is hidden.
    Color = EndLayer.Color;
    if (HasFlag(PELLWINDOW_HIDE_HOLD))
        SetFlag(PELLWINDOW_HIDE_HOLD, false);
    else
        SetState(PELLWINDOW_HIDDEN);
}

void UPellGeneralWindow::StepSlide()
{
    // A slide covers its whole distance in the slide time whatever the frame
    // rate: each tick moves by the share of the distance the tick took. No
    // slide time at all puts the window at the slide's end at once.
    const bool bTimed = SlideTime > 0.0f;
    const float Share = bTimed ? StateTimer / SlideTime : 0.0f;
    switch (State)
    {
    case PELLWINDOW_SLIDE_UP:
        if (bTimed && Y + Height > 0.0f)
        {
            Y -= Share * (BaseY + Height);
            StateTimer = 0.0f;
        }
        else
        {
            Y = -(BaseY + Height);
            SetState(PELLWINDOW_SLID_OUT);
        }
        break;
    case PELLWINDOW_SLIDE_DOWN:
        if (bTimed && Y < PELLWINDOW_SCREEN_HEIGHT)
        {
            Y += Share * (PELLWINDOW_SCREEN_HEIGHT - BaseY);
            StateTimer = 0.0f;
        }
        else
        {
            Y = PELLWINDOW_SCREEN_HEIGHT;
            SetState(PELLWINDOW_SLID_OUT);
        }
        break;
    case PELLWINDOW_SLIDE_RIGHT:
        if (bTimed && X < PELLWINDOW_SCREEN_WIDTH)
        {
            X += Share * (PELLWINDOW_SCREEN_WIDTH - BaseX);
            StateTimer = 0.0f;
        }
        else
        {
            X = PELLWINDOW_SCREEN_WIDTH;
            SetState(PELLWINDOW_SLID_OUT);
        }
        break;
    case PELLWINDOW_SLIDE_LEFT:
        if (bTimed && X + Width > 0.0f)
        {
            X -= Share * (BaseX + Width);
            StateTimer = 0.0f;
        }
        else
        {
            X = -(BaseX + Width);
            SetState(PELLWINDOW_SLID_OUT);
        }
        break;
    default:
        break;
    }
}

void UPellGeneralWindow::Tick(float DeltaSeconds)
{
    if (IsOpen())
    {
        if (StartLayer.IsDelayRunning() || MainLayer.IsDelayRunning())
            DelayTimer += DeltaSeconds;
        else
            StateTimer += DeltaSeconds;

        switch (State)
        {
        case PELLWINDOW_OPENING:
            StepOpen();
            break;
        case PELLWINDOW_OPEN:
            StepRest();
            break;
        case PELLWINDOW_CLOSING:
            StepClose();
            break;
        case PELLWINDOW_SHOWING:
            StepShow();
            break;
        case PELLWINDOW_HIDING:
            StepHide();
            break;
        case PELLWINDOW_SLIDE_UP:
        case PELLWINDOW_SLIDE_DOWN:
        case PELLWINDOW_SLIDE_RIGHT:
        case PELLWINDOW_SLIDE_LEFT:
            StepSlide();
            break;
        case PELLWINDOW_RETURNING:
        {
            const float DX = (BaseX - X) * 0.25f;
            const float DY = (BaseY - Y) * 0.25f;
            if (std::sqrt(DX * DX + DY * DY) > 1.0f)
            {
                X += DX;
                Y += DY;
            }
            else
            {
                X = BaseX;
                Y = BaseY;
                SetState(PELLWINDOW_RETURNED);
            }
            break;
        }
        case PELLWINDOW_RETURNED:
            SetState(PELLWINDOW_OPEN);
            break;
        default:
            break;
        }
    }
    for (const FOwnedText& Text : OwnedTexts)
        if (Text.Handle > 0)
            PellMessageManager::Get().UpdateText(DeltaSeconds, Text.Handle);
}
