// The pause screen (its input, the pause events of the controller, the
// purge interval, the skip answer) and the sub-menu mask.
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UPellPauseMenu)
IMPLEMENT_CLASS(UPellSubMenuMask)

namespace
{
// Pause screen widgets.
constexpr int32 PAUSE_PANEL_START = 5;
constexpr int32 PAUSE_PANEL_MAIN = 0;
constexpr int32 PAUSE_PANEL_END = 4;
constexpr int32 PAUSE_BACKGROUND = 1;
constexpr int32 PAUSE_GLOW = 3;
constexpr int32 PAUSE_TITLE = 7;
constexpr int32 PAUSE_SKIP_TEXT = 2;
// Mask widgets.
constexpr int32 MASK_PANEL_START = 2;
constexpr int32 MASK_PANEL_MAIN = 0;
constexpr int32 MASK_PANEL_END = 1;
constexpr int32 MASK_IMAGE = 104;

// While paused a purge runs half a second in.
constexpr float PAUSE_PURGE_INTERVAL = 60.0f;
constexpr float PAUSE_PURGE_ELAPSED = 59.5f;

constexpr float MASK_RAISE = -30.0f;

void BindLayers(UPellGeneralWindow& Window, int32 Start, int32 Main, int32 End)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Start)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Main)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(End)));
}

// Every mip of every texture is resident on this platform: bringing the
// textures fully into memory leaves nothing to do but wait for streaming,
// of which there is none.
void LoadTexturesFully()
{
    UTexture2D::FlushResourceStreaming();
}
} // namespace

// ---- Pause menu ----

UPellPauseMenu::UPellPauseMenu()
{
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED | PELLWINDOW_TICK_WHEN_PAUSED, true);
}

void UPellPauseMenu::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (SkipAction)
        Out.push_back(SkipAction);
}

void UPellPauseMenu::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetLateDraw(true);
    SetTopPass(true);
    FrameStyle = 0;
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        UIScene = Menu->GetUIScene(PELLPAUSE_SCENE);
}

void UPellPauseMenu::OpenPause(int32 InMode, UObject* InSkipAction)
{
    SetState(PELLWINDOW_OPENING);
    BindLayers(*this, PAUSE_PANEL_START, PAUSE_PANEL_MAIN, PAUSE_PANEL_END);
    if (!SubclassRef)
        SubclassRef = PellWindow_FindInput();
    Mode = uint8(InMode);
    SetLayer(8);
    SetOverlayPass(true);
    Result = -1;
    PulseTimer = 0.0f;
    SetLayer(7);

    if (UObject* Controller = PellWindow_GetController(SubclassRef))
    {
        const auto& CanPause = PellCommonWindow_GetLinks().CanPause;
        if (!CanPause || CanPause(Controller))
            Controller->ProcessEvent(FName(TEXT("QuorGamePause")));
    }
    SkipAction = InSkipAction;

    if (GEngine && (SavedFlags & 1u) == 0)
    {
        SavedFlags |= 1u;
        SavedPurgeInterval = GEngine->TimeBetweenPurgingPendingKillObjects;
        GEngine->TimeBetweenPurgingPendingKillObjects = PAUSE_PURGE_INTERVAL;
        if (GWorld)
            GWorld->TimeSinceLastPendingKillPurge = PAUSE_PURGE_ELAPSED;
    }
}

void UPellPauseMenu::CloseThroughManager()
{
    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    if (Menu && Menu->GetPauseMenuId() == WindowId && Menu->IsPauseMenuOpen())
        Menu->ClosePauseMenu();
    else
        Close();
}

void UPellPauseMenu::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    const FPellCommonWindowLinks& Links = PellCommonWindow_GetLinks();
    if (IsOpen() && State != PELLWINDOW_CLOSING)
    {
        UObject* Controller = PellWindow_GetController(SubclassRef);
        if (Controller && Links.IsResetRequested && Links.IsResetRequested(Controller))
        {
            Result = 0;
            CloseThroughManager();
            return;
        }
        PulseTimer += DeltaSeconds;
        if (State == PELLWINDOW_OPEN)
        {
            if (SubclassRef && Links.UpdateInput)
                Links.UpdateInput(SubclassRef, DeltaSeconds);
            if (Links.IsPauseBlocked && Links.IsPauseBlocked())
                Result = 0;
            else if (PellWindow_IsVKeyTrg(SubclassRef, PELLKEY_PAUSE))
                Result = 0;
            else if (PellWindow_IsVKeyTrg(SubclassRef, PELLKEY_SKIP) && Mode == PELLPAUSE_MODE_SKIP)
            {
                Result = 1;
                PellWindow_PlaySound(PELLPAUSE_SKIP_SOUND);
            }
            if (Result != -1)
                CloseThroughManager();
        }
    }
    if (State == PELLWINDOW_CLOSED)
    {
        SubclassRef = nullptr;
        PellWindow_CloseScene(UIScene);
    }
}

void UPellPauseMenu::OnStateChanged()
{
    if (State != PELLWINDOW_CLOSING)
        return;
    if (UObject* Controller = PellWindow_GetController(SubclassRef))
        Controller->ProcessEvent(FName(TEXT("ClearPause")));
}

void UPellPauseMenu::Close()
{
    if (SavedFlags & 1u)
    {
        if (GEngine)
            GEngine->TimeBetweenPurgingPendingKillObjects = SavedPurgeInterval;
        SavedFlags &= ~1u;
    }
    if (Result != 0)
        LoadTexturesFully();
    if (SkipAction)
    {
        if (const auto& Answer = PellCommonWindow_GetLinks().SetEventSkipResult)
            Answer(SkipAction, Result);
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->SetFade(0, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    if (Result != 0)
    {
        FFullScreenMovie& Movie = GetFullScreenMovie();
        const FString& Name = Movie.GameThreadGetLastMovieName();
        if (!Name.IsEmpty() && Movie.GameThreadIsMoviePlaying(Name))
            Movie.GameThreadStopMovie(0.0f, true, true);
    }
    SetState(PELLWINDOW_CLOSING);
}

void UPellPauseMenu::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!Canvas || !IsOpen())
        return;
    PellWindow_DrawImageWidget(Canvas, FindChildWidget(PAUSE_BACKGROUND), X, Y, Color);
    if (auto* Glow = Cast<UUIImage>(FindChildWidget(PAUSE_GLOW)))
    {
        float Alpha = std::fabs(std::sin(PulseTimer)) * Color.A + 0.5f;
        if (Glow->ImageComponent && Glow->ImageComponent->IsColorOverridden())
            Alpha *= Glow->ImageComponent->ColorOverride.A;
        Alpha = std::min(Alpha, 1.0f);
        PellWindow_DrawImageWidgetAlpha(Canvas, Glow, X, Y, Color, Alpha);
    }
    PellWindow_DrawTextWidget(Canvas, Cast<UPellUIText>(FindChildWidget(PAUSE_TITLE)), X, Y, Color);
    if (Mode == PELLPAUSE_MODE_SKIP)
        PellWindow_DrawTextWidget(Canvas, Cast<UPellUIText>(FindChildWidget(PAUSE_SKIP_TEXT)), X, Y, Color);
}

bool UPellPauseMenu::IsEventSkipActive()
{
    // The event-skip action comes with the Kismet actions; until its class
    // is registered no sequence holds one.
    UClass* Class = FindClass(TEXT("SeqAct_EventSkipControl"));
    const auto& IsActive = PellCommonWindow_GetLinks().IsEventSkipActive;
    if (!Class || !IsActive || !GWorld)
        return false;
    for (TObjectIterator<UObject> It; It; ++It)
        if (It->IsA(Class) && It->IsIn(GWorld->GetOutermost()) && IsActive(*It))
            return true;
    return false;
}

// ---- Sub-menu mask ----

void UPellSubMenuMask::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        UIScene = Menu->GetUIScene(PELLMASK_SCENE);
    BindLayers(*this, MASK_PANEL_START, MASK_PANEL_MAIN, MASK_PANEL_END);
}

void UPellSubMenuMask::AppearWithOffset(float OffsetYValue)
{
    if (IsOpen())
    {
        UPellWindow::Show();
        return;
    }
    SetOffset(0.0f, OffsetYValue);
    SetState(PELLWINDOW_OPENING);
}

void UPellSubMenuMask::Appear()
{
    AppearWithOffset(MASK_RAISE);
}

void UPellSubMenuMask::AppearInPlace()
{
    AppearWithOffset(0.0f);
}

void UPellSubMenuMask::SetOffset(float InX, float InY)
{
    OffsetX = InX;
    OffsetY = InY;
}

void UPellSubMenuMask::Tick(float DeltaSeconds)
{
    const bool bWasClosed = State == PELLWINDOW_CLOSED;
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (!bWasClosed && State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellSubMenuMask::OnRemove()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        PellWindow_CloseScene(UIScene);
}

void UPellSubMenuMask::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    auto* Image = Cast<UUIImage>(FindChildWidget(MASK_IMAGE));
    if (!Canvas || !IsActive() || !Image || !Image->ImageComponent)
        return;
    // The image at its place in the scene, moved with the window and by the offset.
    const FVector2D At = PellWindow_ScenePosition(Image);
    float U = 0, V = 0, UL = 1, VL = 1;
    Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
    auto* Material = Cast<UMaterialInstanceConstant>(Image->GetSurface());
    if (!Material)
    {
        PellWindow_DrawImageWidget(Canvas, Image, X + OffsetX, Y + OffsetY, Color);
        return;
    }
    Material->SetVectorParameterValue(FName(TEXT("Color")), Color);
    DrawCanvasTriangleScaled(Canvas, X + At.X + OffsetX, Y + At.Y + OffsetY, Image->Size.X, Image->Size.Y, U,
                             V, UL, VL, Material->GetRenderProxy());
}
