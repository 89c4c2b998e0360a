// The base window: geometry, colour, skin, passes and the state machine by
// which every window opens, closes, hides and shows again.
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

IMPLEMENT_CLASS(UPellWindow)

UPellWindow::UPellWindow() : FTickableObject(false)
{
    // Entered into the engine's list like every tickable object; the window
    // answers IsTickable false, so only the window manager ticks it.
    if (!IsTemplate())
        Register();
}

void UPellWindow::FinishDestroy()
{
    OnRemove();
    UObject::FinishDestroy();
}

void UPellWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    if (Skin)
        Out.push_back(Skin);
}

void UPellWindow::Tick(float)
{
    // A plain window has no animation: it is open from its first tick, and a
    // close or hide ends at once. A closed or hidden window stays so (the
    // manager ticks closed windows before it removes them).
    switch (State)
    {
    case PELLWINDOW_CLOSING:
        State = PELLWINDOW_CLOSED;
        break;
    case PELLWINDOW_HIDING:
        State = PELLWINDOW_HIDDEN;
        break;
    case PELLWINDOW_CLOSED:
    case PELLWINDOW_HIDDEN:
        break;
    default:
        State = PELLWINDOW_OPEN;
        break;
    }
}

void UPellWindow::SetPosition(float InX, float InY)
{
    X = InX;
    Y = InY;
}

void UPellWindow::SetPosition(const FVector2D& Position)
{
    X = Position.X;
    Y = Position.Y;
}

void UPellWindow::SetColor(float R, float G, float B, float A)
{
    Color = FLinearColor(Clamp(R, 0.0f, 1.0f), Clamp(G, 0.0f, 1.0f), Clamp(B, 0.0f, 1.0f), Clamp(A, 0.0f, 1.0f));
}

void UPellWindow::SetSkin(UTexture2D* InSkin)
{
    if (InSkin)
        Skin = InSkin;
}

void UPellWindow::SetState(int32 NewState)
{
    const uint8 C = State;
    const uint8 N = uint8(NewState);
    if (N == C)
        return;

    // An open window ignores open and show, a hidden one ignores hide.
    if ((C == PELLWINDOW_OPEN && (N == PELLWINDOW_OPENING || N == PELLWINDOW_SHOWING)) ||
        (C == PELLWINDOW_HIDDEN && N == PELLWINDOW_HIDING))
    {
        SetFlag(PELLWINDOW_HIDE_HOLD, false);
        return;
    }
    if (C == PELLWINDOW_UNOPENED && N == PELLWINDOW_CLOSING)
    {
        State = PELLWINDOW_CLOSED;
        return;
    }
    if ((C == PELLWINDOW_UNOPENED || C == PELLWINDOW_OPENING) && N == PELLWINDOW_HIDING)
    {
        float Duration = 0.0f;
        if (GetHideDuration(Duration) && StateTimer >= Duration)
        {
            SetFlag(PELLWINDOW_HIDE_HOLD, false);
            State = PELLWINDOW_HIDDEN;
            return;
        }
    }
    if (C == PELLWINDOW_HIDDEN && N == PELLWINDOW_CLOSING)
    {
        State = PELLWINDOW_CLOSED;
        return;
    }

    // The general path. A turn or continuation keeps the timer where the
    // animation stands.
    const bool bFromHiding = C == PELLWINDOW_HIDING && (N == PELLWINDOW_CLOSING || N == PELLWINDOW_SHOWING);
    const bool bKeepTimer = bFromHiding || (C == PELLWINDOW_OPENING && N == PELLWINDOW_SHOWING) ||
                            (C == PELLWINDOW_OPENING && N == PELLWINDOW_HIDING) ||
                            (C == PELLWINDOW_SHOWING && N == PELLWINDOW_HIDING);
    if (bFromHiding)
        SetFlag(PELLWINDOW_HIDE_HOLD, false);
    if (!bKeepTimer)
    {
        if (C == PELLWINDOW_UNOPENED && N == PELLWINDOW_HIDING)
            StateTimer = 100000.0f; // the hide counts as already run
        else if (N != PELLWINDOW_OPEN && N < 15)
            StateTimer = 0.0f;
    }
    State = N;
    OnStateChanged();
}

void UPellWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        SetSkin(Menus->Resources.GetWindowSkin(0));
    SetFlag(PELLWINDOW_INITIALISED, true);
}

void UPellWindow::Hide()
{
    if (State != PELLWINDOW_CLOSING && State != PELLWINDOW_CLOSED)
        SetState(PELLWINDOW_HIDING);
}

int32 UPellWindow::Open(float InX, float InY, float InWidth, float InHeight)
{
    X = InX;
    Y = InY;
    Width = InWidth;
    Height = InHeight;
    State = PELLWINDOW_OPENING;
    return 1;
}

void UPellWindow::Draw(FCanvas* Canvas)
{
    if (!Canvas || !Skin)
        return;
    DrawCanvasTileScaled(Canvas, X, Y, Width, Height, 0.0f, 0.0f, 1.0f, 1.0f, Color, Skin->Resource, true);
}
