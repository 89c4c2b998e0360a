// The menu-screen frame: controller states and panel visibility, panels
// created, bound and hidden, the draw block of image, number and text
// widgets, and a menu manager's open and close of a screen by its handle.
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"

#include <cmath>

// Runs a menu screen as one controller window plus a set of panel windows that it reaches only by
// handle. PellMenuScreen_OpenScreen creates the controller and calls CreatePanels, which makes,
// binds and hides the panels; from then on Tick moves the state machine on, shows or hides each
// visited panel for the current state and calls UpdateState. The panels draw by widget id: a
// prepare step gathers place, coordinates and colour, and a draw step sends them to the canvas.
// Most drawing work sits in free functions that take any general window, with the panel methods as
// thin wrappers that add per-slot material copies and row fading.
IMPLEMENT_CLASS(UPellMenuScreenCtrl)
IMPLEMENT_CLASS(UPellMenuScreenPanel)

UPellMenuScreenCtrl::UPellMenuScreenCtrl() = default;

// Reports the objects held here by plain pointers, so that garbage collection does not take them
// while the window lives. A new object member needs its own entry here.
void UPellMenuScreenCtrl::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (Scene)
        Out.push_back(Scene);
    if (PlayerInput)
        Out.push_back(PlayerInput);
    if (MusicCue)
        Out.push_back(MusicCue);
}

void UPellMenuScreenCtrl::Init()
{
    // The guard makes a second Init harmless: without it the handles below would be set back to -1
    // while their panel windows still exist.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    // One handle per panel slot, with -1 for a slot that has no window. Lookups take only handles
    // above 0 as real.
    PanelHandles.assign(size_t(GetPanelSlotCount()), -1);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // A negative scene number means the screen has no scene, and Scene is then left as it was.
    if (Menus && GetSceneNumber() >= 0)
        Scene = Menus->GetUIScene(GetSceneNumber());
    FString Package, Object;
    // When GetMusicName answers false no cue is loaded, and StartMusic and StopMusic then touch no
    // audio component.
    if (GetMusicName(Package, Object))
        MusicCue = LoadObject<USoundCue>(*Package, *Object);
}

// Looks the input up only while none is held, so Tick can call it every frame and pick the input
// up late. Until then the IsVKey tests answer false.
void UPellMenuScreenCtrl::FindInput()
{
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

// Makes the panel windows in two passes: the first creates and binds in the order
// GetPanelCreationSlot gives, the second hides in slot order. The state and the running bit are
// set before the window manager is looked up, so they change even when there is none and no panel
// is made.
void UPellMenuScreenCtrl::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    FindInput();
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    const int32 Slots = GetPanelSlotCount();
    // Only ever grows the list, so handles of panels that already exist are kept.
    if (PanelHandles.size() < size_t(Slots))
        PanelHandles.resize(size_t(Slots), -1);
    for (int32 Index = 0; Index < Slots; ++Index)
    {
        // The creation order can differ from the slot order. An answer outside 0..Slots-1 skips
        // that step, which lets a screen leave a slot out.
        const int32 Slot = GetPanelCreationSlot(Index);
        if (Slot < 0 || Slot >= Slots)
            continue;
        UClass* Class = GetPanelClass(Slot);
        int32& Handle = PanelHandles[size_t(Slot)];
        // A slot without a class stays empty, and one that already has a window is not given a
        // second, so a repeated call fills only the gaps.
        if (!Class || Handle > 0)
            continue;
        Handle = Windows->CreateWindow(Class);
        if (UPellMenuScreenPanel* Panel = Windows->FindWindow<UPellMenuScreenPanel>(Handle))
        {
            // The scene goes in before the binding, because FindAnimation looks the animation
            // panels up in the scene and finds nothing without one.
            Panel->AttachScene(Scene);
            Panel->BindAnimations();
        }
    }
    // Hidden at once: the hide's animation is over before the first tick.
    for (int32 Slot = 0; Slot < Slots; ++Slot)
    {
        UPellWindow* Window = FindPanelWindow(Slot);
        if (!Window)
            continue;
        Window->Hide();
        if (auto* General = Cast<UPellGeneralWindow>(Window))
        {
            // Both timers are put at the end of the main layer's times, so nothing of the hide is
            // left to play.
            General->StateTimer = General->MainLayer.Duration;
            General->DelayTimer = General->MainLayer.Delay;
        }
    }
}

// Starts the closing: music first, then the visited panels, then the controller's own state. Slots
// at or beyond GetVisitedPanelCount are left alone, as they are in Tick.
void UPellMenuScreenCtrl::Close()
{
    StopMusic();
    for (int32 Slot = 0; Slot < GetVisitedPanelCount() && size_t(Slot) < PanelHandles.size(); ++Slot)
    {
        int32& Handle = PanelHandles[size_t(Slot)];
        if (Handle <= 0)
            continue;
        if (UPellWindow* Window = FindPanelWindow(Slot))
            Window->Close();
        // The handle is forgotten at once although the panel may still be closing. FindPanelWindow
        // gives null for this slot from here on, so the controller no longer shows or hides that
        // panel.
        Handle = -1;
    }
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    SetState(PELLWINDOW_CLOSING);
}

// Stops the music here too, for a window that is removed without Close. After a Close the second
// stop does nothing, since bMusicPlaying is already false.
void UPellMenuScreenCtrl::OnRemove()
{
    StopMusic();
    UPellSelectWindow::OnRemove();
}

void UPellMenuScreenCtrl::Draw(FCanvas* Canvas)
{
    (void)Canvas;
}

// One frame: state change, panel visibility, dialogs, then the state's own update. On a change
// UpdateState can run three times in the same frame: leaving the old state, entering the new one,
// and a first normal update with the real time step.
void UPellMenuScreenCtrl::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (!IsRunning())
        return;
    FindInput();
    // Tested once per frame, so a request made during the enter call or the update takes effect on
    // the next tick. One made in the leave call is still picked up, because RequestedState is read
    // after it.
    if (RequestedState != CurrentState)
    {
        if (CallsLeaveHandler())
            UpdateState(CurrentState, false, true, 0.0f);
        // Set before the enter call, and cleared as soon as an enter or update call returns true.
        // The bit therefore stays on for as long as the state's calls keep answering false.
        BoundFlags |= PELLMENUSCREEN_STATE_ENTERED;
        CurrentState = RequestedState;
        StateTime = 0.0f;
        if (UpdateState(CurrentState, true, false, 0.0f))
            BoundFlags &= ~PELLMENUSCREEN_STATE_ENTERED;
    }
    // While the window closes, each visited panel still found is hidden, whatever the state would
    // show.
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    for (int32 Slot = 0; Slot < GetVisitedPanelCount(); ++Slot)
    {
        UPellWindow* Window = FindPanelWindow(Slot);
        if (!Window)
            continue;
        if (!bClosing && IsPanelShown(Slot, CurrentState))
            Window->Show();
        else
            Window->Hide();
    }
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(Scene);
        return;
    }
    // An answer of true from PollDialogs holds the state still: StateTime does not advance and
    // UpdateState is not called. Panel visibility was already brought up to date above.
    if (PollDialogs())
        return;
    StateTime += DeltaSeconds;
    if (UpdateState(CurrentState, false, false, DeltaSeconds))
        BoundFlags &= ~PELLMENUSCREEN_STATE_ENTERED;
}

// Moves Cursor by Step within 0..Count-1 and wraps only when bFresh is set. With Count 5 and
// Cursor 4, a step of 1 gives 0 when fresh, and otherwise returns false with Cursor still 4. A
// larger step that overshoots also lands on the first or last entry, not on the remainder: 4 plus
// 3 of 6 gives 0.
bool PellMenuScreen_StepWrapped(int32& Cursor, int32 Step, int32 Count, bool bFresh)
{
    if (Count <= 0)
        return false;
    const int32 Next = Cursor + Step;
    if (Next >= 0 && Next < Count)
        Cursor = Next;
    else if (bFresh)
        Cursor = Step < 0 ? Count - 1 : 0;
    else
        return false;
    return true;
}

bool UPellMenuScreenCtrl::IsPanelOpen(int32 Slot) const
{
    const UPellWindow* Window = FindPanelWindow(Slot);
    return Window && Window->GetState() == PELLWINDOW_OPEN;
}

// Puts the help text for Label into the manager's first info message. A null or unknown label
// sends an empty text, which replaces the earlier guidance instead of leaving it standing.
void UPellMenuScreenCtrl::ShowGuidance(const TCHAR* Label) const
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus)
        return;
    FPellCodes Text;
    if (!Label || !PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, FString(Label), Text))
        Text.clear();
    Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Text), 0.0f);
}

bool UPellMenuScreenCtrl::IsVKeyTrg(uint8 VKey) const
{
    return PlayerInput && PellWindow_IsVKeyTrg(PlayerInput, VKey);
}

bool UPellMenuScreenCtrl::IsVKeyRpt(uint8 VKey) const
{
    return PlayerInput && PellWindow_IsVKeyRpt(PlayerInput, VKey);
}

bool UPellMenuScreenCtrl::IsVKeyPrs(uint8 VKey) const
{
    return PlayerInput && PellWindow_IsVKeyPrs(PlayerInput, VKey);
}

// Returns the new dialog's handle, or -1 when there is no window manager or the window was not
// made. The caller keeps the handle and hands it to TakeDialogAnswer until that gives something
// other than -1.
int32 UPellMenuScreenCtrl::OpenConfirmDialog(const FString& Label) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return -1;
    const int32 Handle = Windows->CreateWindow<UPellConfirmDialogWindow>();
    auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Handle);
    if (!Dialog)
        return -1;
    Dialog->OpenConfirm(Label, -1, false, true);
    return Handle;
}

int32 UPellMenuScreenCtrl::OpenSystemMessage(const FString& Label, bool bWait, int32 Kind, bool bKeep,
                                             bool bOverlay) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return -1;
    const int32 Handle = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Handle);
    if (!Message)
        return -1;
    Message->ShowMessageByLabel(Label, bWait ? 1 : 0, Kind);
    if (bKeep)
        Message->Mode &= ~PELLSYSMSG_CLOSE_WHEN_DONE;
    if (bOverlay)
        Message->SetOverlayPass(true);
    return Handle;
}

// Polls a confirm dialog. It returns -1 while there is no answer and Handle is kept, -2 when the
// dialog is gone or was never there, and otherwise the answer. An answer can be taken only once,
// because the dialog is closed and Handle set to -1 along with it.
int32 UPellMenuScreenCtrl::TakeDialogAnswer(int32& Handle) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = Handle > 0 && Windows ? Windows->FindWindow<UPellConfirmDialogWindow>(Handle) : nullptr;
    if (!Dialog)
    {
        Handle = -1;
        return -2;
    }
    const int32 Answer = Dialog->GetResult();
    if (Answer == -1)
        return -1;
    Dialog->Close();
    Handle = -1;
    return Answer;
}

// Also tidies Handle: when its window no longer exists it becomes -1, so a later test does not
// look up a stale number.
bool UPellMenuScreenCtrl::IsWindowThere(int32& Handle) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Handle > 0 && Windows && Windows->FindWindow(Handle))
        return true;
    Handle = -1;
    return false;
}

void UPellMenuScreenCtrl::PlaySystemSound(int32 N) const
{
    PellWindow_PlaySound(N);
}

// Moves a list cursor with the up and down keys and plays the cursor sound only when it moved. The
// repeat test drives the steps, while wrapping past an end also needs the trigger test, so a held
// key stops at the end of the list. With Count 3 at 0, a fresh up gives 2 and a held one returns
// false. Up is tested first and wins over down.
bool UPellMenuScreenCtrl::StepVerticalCursor(int32& InOutCursor, int32 Count) const
{
    if (Count <= 0)
        return false;
    if (IsVKeyRpt(PELLKEY_UP))
    {
        if (InOutCursor > 0)
            --InOutCursor;
        else if (IsVKeyTrg(PELLKEY_UP))
            InOutCursor = Count - 1;
        else
            return false;
        PlaySystemSound(1);
        return true;
    }
    if (IsVKeyRpt(PELLKEY_DOWN))
    {
        if (InOutCursor < Count - 1)
            ++InOutCursor;
        else if (IsVKeyTrg(PELLKEY_DOWN))
            InOutCursor = 0;
        else
            return false;
        PlaySystemSound(1);
        return true;
    }
    return false;
}

namespace
{
APlayerController* FirstPlayerController()
{
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}
} // namespace

// Starts the screen's cue on the first player's controller and keeps no pointer to the component;
// StopMusic finds it again by controller and cue.
void UPellMenuScreenCtrl::StartMusic()
{
    if (bMusicPlaying)
        return;
    if (APlayerController* Controller = FirstPlayerController(); Controller && MusicCue)
        if (UAudioComponent* Music = CreateAudioComponent(MusicCue, Controller, false, false))
        {
            Music->VolumeMultiplier = 1.0f;
            Music->PitchMultiplier = 1.0f;
            // Auto-destroy is off while the music plays; StopMusic turns it back on for the
            // fade-out.
            Music->AudioFlags &= ~(AC_AutoDestroy | AC_AllowSpatialization);
            Music->PlayWithFadeIn(MusicFadeTime, 1.0f);
            Music->AudioFlags &= ~AC_PausedWithGame; // as the menu's own sounds
        }
    // Set even when there was no cue or no controller, so later calls do nothing until StopMusic
    // clears it.
    bMusicPlaying = true;
}

void UPellMenuScreenCtrl::StopMusic()
{
    if (bMusicPlaying && MusicCue)
        if (APlayerController* Controller = FirstPlayerController())
        {
            // Of the components playing this cue, the first one not already fading out is taken. A
            // fade target of 0 marks one that an earlier stop is still fading, and it must not use
            // up this stop.
            for (UAudioComponent* Music : FindAudioComponents(Controller, MusicCue))
                if (Music->IsPlaying() && Music->GetFadeTargetLevel() > 0.0f)
                {
                    // With auto-destroy on, the component can clean itself up once the fade has
                    // ended, as nobody here holds it.
                    Music->AudioFlags |= AC_AutoDestroy;
                    Music->FadeOut(MusicFadeTime, 0.0f);
                    break;
                }
        }
    bMusicPlaying = false;
}

// The way from a slot to its window. It gives null for a slot out of range, an empty slot, a
// missing window manager or a window that is gone, so callers test only the result. The pointer is
// looked up afresh on each call and not stored.
UPellWindow* UPellMenuScreenCtrl::FindPanelWindow(int32 Slot) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows || Slot < 0 || size_t(Slot) >= PanelHandles.size() || PanelHandles[size_t(Slot)] <= 0)
        return nullptr;
    return Windows->FindWindow(PanelHandles[size_t(Slot)]);
}

UPellMenuScreenPanel* UPellMenuScreenCtrl::FindPanel(int32 Slot) const
{
    return Cast<UPellMenuScreenPanel>(FindPanelWindow(Slot));
}

// ---- Panel ----

void UPellMenuScreenPanel::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // The list can hold nulls, since GetMaterialCopy grows it up to the slot asked for and fills
    // only that one.
    for (UMaterialInstanceConstant* Copy : MaterialCopies)
        if (Copy)
            Out.push_back(Copy);
}

void UPellMenuScreenPanel::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetRemoveOnCloseAll(false);
    SetLayer(GetPanelLayer());
    SetLateDraw(false);
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    Skin = nullptr; // SetSkin keeps the skin on null
    FrameStyle = 0;
}

// Finds a layer's animation by name in the scene: a panel named "List" has "List_Panel_start",
// "List_Panel" and "List_Panel_end". A type other than start or end gets the plain "_Panel" name.
// Null comes back without a scene, without a name, or when the widget found is of another class.
UPellUIAnimPanel* UPellMenuScreenPanel::FindAnimation(int32 Type) const
{
    const FString Name = GetPanelName();
    if (!UIScene || Name.IsEmpty())
        return nullptr;
    const TCHAR* Suffix = Type == PELLWINDOW_LAYER_START ? TEXT("_Panel_start")
                          : Type == PELLWINDOW_LAYER_END ? TEXT("_Panel_end")
                                                         : TEXT("_Panel");
    return Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(*(Name + Suffix))));
}

void UPellMenuScreenPanel::BindAnimations()
{
    SetState(PELLWINDOW_OPENING);
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // A layer with no matching widget is simply not bound, so a panel need not have all three
    // animations.
    for (int32 Type : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
        if (UPellUIAnimPanel* Animation = FindAnimation(Type))
            BindLayer(Type, Animation);
}

void UPellMenuScreenPanel::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        PellWindow_CloseScene(UIScene);
}

void UPellMenuScreenPanel::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    DrawWidgets(Canvas);
}

// Keeps a texture extent from being nearly zero. Sizes of at least 0.01 either way pass unchanged,
// so a negative, mirrored extent survives. A smaller one becomes 0.01, or -0.01 when the offset is
// at least 0.99, so that the range reaches back into the texture: offset 1 with size 0 covers 1 to
// 0.99.
float PellMenuScreen_SafeUVSize(float Offset, float Size)
{
    if (std::fabs(Size) >= 0.01f)
        return Size;
    return Offset >= 0.99f ? -0.01f : 0.01f;
}

// Gives each slot its own duplicate of a material, because drawing writes the colour into the
// material and a shared one would carry it to its other users. The copy is made on first use and
// kept, so a slot number must keep standing for the same material: a different one passed later
// still gets the first copy. A negative slot returns the material itself.
UMaterialInstanceConstant* UPellMenuScreenPanel::GetMaterialCopy(int32 Slot, UMaterialInstanceConstant* Material)
{
    if (Slot < 0 || !Material)
        return Material;
    if (MaterialCopies.size() <= size_t(Slot))
        MaterialCopies.resize(size_t(Slot) + 1, nullptr);
    UMaterialInstanceConstant*& Copy = MaterialCopies[size_t(Slot)];
    if (!Copy)
        Copy = Material->Duplicate();
    // A copy that could not be made draws with the material itself.
    return Copy ? Copy : Material;
}

// Works out the image's texture range as fractions. Without an override it is the whole image, 0
// to 1. Overridden coordinates on a texture are divided by its size: U 64 and UL 128 on a 256-wide
// texture give 0.25 and 0.5. On other surfaces the size counts as 1, so the values are used as
// they are.
void PellMenuScreen_ImageCoordinates(const UUIComp_DrawImage& Component, float& U, float& V, float& UL,
                                     float& VL)
{
    U = 0.0f;
    V = 0.0f;
    UL = 1.0f;
    VL = 1.0f;
    if (Component.AreCoordinatesOverridden())
    {
        float SizeX = 1.0f, SizeY = 1.0f;
        const UObject* Surface = Component.GetSurface();
        if (const auto* Texture = Cast<UTexture2D>(Surface))
        {
            SizeX = float(Texture->GetSurfaceWidth());
            SizeY = float(Texture->GetSurfaceHeight());
        }
        if (SizeX > 0.0f && SizeY > 0.0f)
        {
            U = Component.Coordinates.U / SizeX;
            V = Component.Coordinates.V / SizeY;
            UL = Component.Coordinates.UL / SizeX;
            VL = Component.Coordinates.VL / SizeY;
        }
    }
    UL = PellMenuScreen_SafeUVSize(U, UL);
    VL = PellMenuScreen_SafeUVSize(V, VL);
}

// Window position plus the widget's summed position up to an anchor. The anchor is the nearest
// ancestor with the given id; with an id of 0 or less, or one no ancestor has, a null anchor is
// passed on. A null widget gives the window's own corner.
FVector2D PellMenuScreen_WidgetPlace(const UPellGeneralWindow& Window, const UUIObject* Widget, int32 AnchorId)
{
    if (!Widget)
        return FVector2D(Window.X, Window.Y);
    const UUIObject* Anchor = nullptr;
    if (AnchorId > 0)
    {
        Anchor = Widget->GetParent();
        while (Anchor && Anchor->GetWidgetId() != AnchorId)
            Anchor = Anchor->GetParent();
    }
    const FVector2D At = Widget->GetPositionSumTo(Anchor);
    return FVector2D(Window.X + At.X, Window.Y + At.Y);
}

FVector2D UPellMenuScreenPanel::GetWidgetPlace(const UUIObject* Widget, int32 AnchorId) const
{
    return PellMenuScreen_WidgetPlace(*this, Widget, AnchorId);
}

// Collects what one image widget needs for drawing, without drawing it, so that callers can shift
// or fade it first. Out is reset at the start, so it holds defaults after a false. True does not
// promise a surface: with none, the draw step returns false.
bool PellMenuScreen_PrepareWidget(UPellGeneralWindow& Window, int32 Id, int32 AnchorId, const FLinearColor& Factor,
                                  FPellMenuWidgetDraw& Out)
{
    Out = FPellMenuWidgetDraw();
    auto* Image = Cast<UUIImage>(Window.FindChildWidget(Id));
    if (!Image || !Image->ImageComponent)
        return false;
    const UUIComp_DrawImage& Component = *Image->ImageComponent;
    Out.Widget = Image;
    Out.Surface = Component.GetSurface();
    const FVector2D At = PellMenuScreen_WidgetPlace(Window, Image, AnchorId);
    Out.X = At.X;
    Out.Y = At.Y;
    Out.Width = Image->Size.X;
    Out.Height = Image->Size.Y;
    PellMenuScreen_ImageCoordinates(Component, Out.U, Out.V, Out.UL, Out.VL);
    // The colours multiply channel by channel, alpha included: a half-transparent widget in a
    // window at alpha 0.5 is drawn at 0.25.
    Out.Colour = Component.GetDrawColor() * Window.Color * Factor;
    return true;
}

bool UPellMenuScreenPanel::PrepareWidget(int32 Id, int32 AnchorId, const FLinearColor& Factor,
                                         FPellMenuWidgetDraw& Out)
{
    return PellMenuScreen_PrepareWidget(*this, Id, AnchorId, Factor, Out);
}

bool PellMenuScreen_DrawPreparedWidget(FCanvas* Canvas, const FPellMenuWidgetDraw& Draw)
{
    if (!Canvas || Draw.Colour.A <= 0.0f)
        return false;
    if (auto* Drawn = Cast<UMaterialInstanceConstant>(Draw.Surface))
    {
        // The triangle call takes no colour, so it goes in through the material's "Color"
        // parameter. This changes the material object itself, which is why the panel passes
        // copies.
        Drawn->SetVectorParameterValue(FName(TEXT("Color")), Draw.Colour);
        DrawCanvasTriangleScaled(Canvas, Draw.X, Draw.Y, Draw.Width, Draw.Height, Draw.U, Draw.V, Draw.UL,
                                 Draw.VL, Drawn->GetRenderProxy());
        return true;
    }
    if (auto* Texture = Cast<UTexture2D>(Draw.Surface))
    {
        DrawCanvasTileScaled(Canvas, Draw.X, Draw.Y, Draw.Width, Draw.Height, Draw.U, Draw.V, Draw.UL, Draw.VL,
                             Draw.Colour, Texture->Resource, true);
        return true;
    }
    return false;
}

bool UPellMenuScreenPanel::DrawPreparedWidget(FCanvas* Canvas, const FPellMenuWidgetDraw& Draw,
                                              int32 MaterialSlot)
{
    // Tested before a copy is asked for, so a fully transparent widget does not duplicate its
    // material.
    if (!Canvas || Draw.Colour.A <= 0.0f)
        return false;
    auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface);
    if (!Material || MaterialSlot < 0)
        return PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
    FPellMenuWidgetDraw Copy = Draw;
    Copy.Surface = GetMaterialCopy(MaterialSlot, Material);
    return PellMenuScreen_DrawPreparedWidget(Canvas, Copy);
}

bool UPellMenuScreenPanel::DrawWidget(FCanvas* Canvas, int32 Id, int32 AnchorId, int32 MaterialSlot,
                                      const FLinearColor& Factor)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !PrepareWidget(Id, AnchorId, Factor, Draw))
        return false;
    return DrawPreparedWidget(Canvas, Draw, MaterialSlot);
}

bool PellMenuScreen_DrawWidgetNumber(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 AnchorId,
                                     int32 Value, const FLinearColor& Factor, float OffsetX, float OffsetY,
                                     const FLinearColor* BaseColour)
{
    const auto* Number = Cast<UPellUIBitmapFont>(Window.FindChildWidget(Id));
    if (!Canvas || !Number)
        return false;
    // BaseColour replaces only the number widget's own colour; the window's colour and Factor
    // still apply.
    const FLinearColor Colour = (BaseColour ? *BaseColour : Number->GetColor()) * Window.Color * Factor;
    if (Colour.A <= 0.0f)
        return false;
    const FVector2D At = PellMenuScreen_WidgetPlace(Window, Number, AnchorId);
    Number->DrawNumber(Canvas, At.X + OffsetX, At.Y + OffsetY, Value, Number->m_Align, Colour.R, Colour.G, Colour.B, Colour.A, -1,
                       false, true);
    return true;
}

bool UPellMenuScreenPanel::DrawWidgetNumber(FCanvas* Canvas, int32 Id, int32 AnchorId, int32 Value,
                                            const FLinearColor& Factor, float OffsetX, float OffsetY,
                                            const FLinearColor* BaseColour)
{
    return PellMenuScreen_DrawWidgetNumber(*this, Canvas, Id, AnchorId, Value, Factor, OffsetX, OffsetY, BaseColour);
}

// The shortest stream used for a text: an end of message and an end of stream. It lets a widget
// with no content still own a valid text.
FPellCodes PellMenuScreen_BlankText()
{
    FPellCodes Codes;
    PellMessage_WriteCode(Codes, PELLCODE_MessageEnd);
    PellMessage_WriteCode(Codes, PELLCODE_StreamEnd);
    return Codes;
}

// Creates a message text with the widget's font, scale, spacing and alignment, and returns its
// index in the window's OwnedTexts, not the text handle; -1 means the widget is no text. Without
// Text a label supplies its own resolved text, while a text box starts out blank. The start
// position and colour are only provisional, as PellMenuScreen_DrawTextEntry sets both before each
// draw.
int32 PellMenuScreen_AddWidgetText(UPellGeneralWindow& Window, int32 Id, const FPellCodes* Text)
{
    UUIObject* Widget = Window.FindChildWidget(Id);
    auto* Label = Cast<UPellUIText>(Widget);
    auto* Box = Cast<UPellUITextBox>(Widget);
    if (!Label && !Box)
        return -1;
    FPellCodes Codes;
    if (Text)
        Codes = *Text;
    else if (Label)
    {
        Label->ResolveLabel();
        Codes = Label->ResolvedText;
    }
    if (Codes.empty())
        Codes = PellMenuScreen_BlankText();
    const FLinearColor C = Label ? Label->GetColor() : Box->GetColor();
    const int32 FontNo = Label ? Label->m_FontNo : Box->m_FontNo;
    const float* Scale = Label ? Label->m_FontScale : Box->m_FontScale;
    const float Spacing = float(Label ? Label->m_Spacing : Box->m_CharSpacing);
    const float LineSpacing = Label ? 0.0f : float(Box->m_LineSpacing);
    PellMessageManager& Messages = PellMessageManager::Get();
    const int32 Handle = Messages.CreateText(
        Codes, PELLMENUSCREEN_TEXT_START_X, PELLMENUSCREEN_TEXT_START_Y, PellFontManager::GetFont(FontNo), C.R,
        C.G, C.B, C.A, Scale[0], Scale[1], Spacing, LineSpacing, Label ? Label->m_HAlign : Box->m_HAlign,
        Label ? Label->m_VAlign : Box->m_VAlign, Widget->Size.X, Widget->Size.Y);
    Messages.SetTextSkip(Handle, 1);
    Messages.SetTextTemporary(Handle, Window.HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL) ? 1 : 0);
    // The widget's id is kept with the handle, so that each draw can find the widget again and
    // follow its current place and colour.
    Window.OwnedTexts.push_back({Handle, PELLMENUSCREEN_TEXT_FROM_WIDGET, Id});
    return int32(Window.OwnedTexts.size()) - 1;
}

int32 UPellMenuScreenPanel::AddWidgetText(int32 Id, const FPellCodes* Text)
{
    return PellMenuScreen_AddWidgetText(*this, Id, Text);
}

// Draws one owned text by its index. An entry made from a widget takes that widget's colour and
// place; any other starts as white at the window's corner, as does one whose widget is no longer
// found. Fade scales alpha only.
bool PellMenuScreen_DrawTextEntry(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Index, int32 AnchorId,
                                  float OffsetX, float OffsetY, float Fade, const FLinearColor& Factor)
{
    if (!Canvas || Index < 0 || size_t(Index) >= Window.OwnedTexts.size())
        return false;
    const UPellGeneralWindow::FOwnedText& Entry = Window.OwnedTexts[size_t(Index)];
    if (Entry.Handle <= 0)
        return false;
    FLinearColor Colour(1.0f, 1.0f, 1.0f, 1.0f);
    FVector2D At(Window.X, Window.Y);
    if (Entry.Value1 & PELLMENUSCREEN_TEXT_FROM_WIDGET)
    {
        UUIObject* Widget = Window.FindChildWidget(Entry.Value2);
        if (const auto* Label = Cast<UPellUIText>(Widget))
            Colour = Label->GetColor();
        else if (const auto* Box = Cast<UPellUITextBox>(Widget))
            Colour = Box->GetColor();
        At = PellMenuScreen_WidgetPlace(Window, Widget, AnchorId);
    }
    Colour = Colour * Window.Color * Factor;
    Colour.A *= Fade;
    if (Colour.A <= 0.0f)
        return false;
    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.SetTextPosition(Entry.Handle, At.X + OffsetX, At.Y + OffsetY);
    Messages.SetTextColor(Entry.Handle, Colour.R, Colour.G, Colour.B, Colour.A);
    Messages.DrawText(Canvas, Entry.Handle);
    return true;
}

bool UPellMenuScreenPanel::DrawTextEntry(FCanvas* Canvas, int32 Index, int32 AnchorId, float OffsetX,
                                         float OffsetY, float Fade, const FLinearColor& Factor)
{
    return PellMenuScreen_DrawTextEntry(*this, Canvas, Index, AnchorId, OffsetX, OffsetY, Fade, Factor);
}

// Alpha for a row at height Y in a scrolling list, from a band of four rising positions. With the
// band 100, 120, 300, 320 and H 20, Y 110 gives 0.5, Y 200 gives 1, Y 290 (lower edge 310) gives
// 0.5 and Y 90 gives 0. A row that sticks out at either end is hidden whole. A null band means no
// fading.
float PellMenuScreen_FadeFactor(const float* Band, float Y, float H)
{
    if (!Band)
        return 1.0f;
    const float Top = Band[0], FadeInEnd = Band[1], FadeOutStart = Band[2], Bottom = Band[3];
    if (Y < Top || Y + H > Bottom)
        return 0.0f;
    // No division by zero here: Y is at least Top by now, so FadeInEnd lies above it. The same
    // reasoning holds for the lower edge below.
    if (Y < FadeInEnd)
        return (Y - Top) / (FadeInEnd - Top);
    if (Y + H > FadeOutStart)
        return 1.0f - (Y + H - FadeOutStart) / (Bottom - FadeOutStart);
    return 1.0f;
}

bool UPellMenuScreenPanel::PrepareRowWidget(int32 Id, int32 AnchorId, const FPellMenuRowPlace& Row,
                                            const FLinearColor& Factor, FPellMenuWidgetDraw& Out)
{
    if (!PrepareWidget(Id, AnchorId, Factor, Out))
        return false;
    Out.X += Row.OffsetX;
    Out.Y += Row.OffsetY;
    // The fade is taken after the row offset has been added, because the band is given in final
    // drawing positions.
    Out.Colour.A *= PellMenuScreen_FadeFactor(Row.FadeBand, Out.Y, Out.Height);
    return true;
}

bool UPellMenuScreenPanel::DrawRowWidget(FCanvas* Canvas, int32 Id, int32 AnchorId, const FPellMenuRowPlace& Row,
                                         int32* SlotCounter, const FLinearColor& Factor)
{
    // The counter moves on even when the widget turns out missing, so the widgets after it keep
    // the same slot, and with it the same material copy, from frame to frame. Without a counter
    // the material is drawn uncopied.
    const int32 Slot = SlotCounter ? (*SlotCounter)++ : -1;
    FPellMenuWidgetDraw Draw;
    if (!PrepareRowWidget(Id, AnchorId, Row, Factor, Draw))
        return false;
    if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface); Material && Slot >= 0)
        Draw.Surface = GetMaterialCopy(Slot, Material);
    return Canvas && PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
}

bool UPellMenuScreenPanel::DrawRowTextEntry(FCanvas* Canvas, int32 Index, int32 AnchorId,
                                            const FPellMenuRowPlace& Row)
{
    if (Index < 0 || size_t(Index) >= OwnedTexts.size() || OwnedTexts[size_t(Index)].Handle <= 0)
        return false;
    const FOwnedText& Entry = OwnedTexts[size_t(Index)];
    // A text with no widget counts as a line of zero height at the window's Y. With a widget, its
    // full height is used, so the text fades together with images of the same place and size.
    float Y = this->Y, H = 0.0f;
    if (Entry.Value1 & PELLMENUSCREEN_TEXT_FROM_WIDGET)
        if (const UUIObject* Widget = FindChildWidget(Entry.Value2))
        {
            Y = GetWidgetPlace(Widget, AnchorId).Y;
            H = Widget->Size.Y;
        }
    const float Fade = PellMenuScreen_FadeFactor(Row.FadeBand, Y + Row.OffsetY, H);
    return DrawTextEntry(Canvas, Index, AnchorId, Row.OffsetX, Row.OffsetY, Fade);
}

// ---- A menu manager's screen handles ----

UPellMenuScreenCtrl* PellMenuScreen_OpenScreen(int32& Handle, UClass* Class)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows || !Class)
        return nullptr;
    // A screen may have been removed without its owner being told; dropping the stale handle lets
    // a new one be made.
    if (Handle > 0 && !Windows->FindWindow(Handle))
        Handle = -1;
    if (Handle > 0)
        return Windows->FindWindow<UPellMenuScreenCtrl>(Handle);
    Handle = Windows->CreateWindow(Class);
    UPellWindow* Window = Windows->FindWindow(Handle);
    if (!Window)
    {
        Handle = -1;
        return nullptr;
    }
    auto* Ctrl = Cast<UPellMenuScreenCtrl>(Window);
    if (Ctrl)
        Ctrl->CreatePanels();
    return Ctrl;
}

void PellMenuScreen_CloseScreen(int32& Handle)
{
    if (Handle <= 0)
        return;
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        if (UPellWindow* Window = Windows->FindWindow(Handle))
            Window->Close();
    // Forgotten at once, even while the window is still closing, so opening again straight away
    // makes a new window.
    Handle = -1;
}

void PellMenuScreen_SetScreen(int32& Handle, UClass* Class, int32 bOpen)
{
    if (bOpen)
        PellMenuScreen_OpenScreen(Handle, Class);
    else
        PellMenuScreen_CloseScreen(Handle);
}

// Checks the handle against the window manager and sets it to -1 when its window has gone, which
// is why it is taken by reference.
bool PellMenuScreen_IsScreenOpen(int32& Handle)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Handle > 0 && (!Windows || !Windows->FindWindow(Handle)))
        Handle = -1;
    return Handle >= 0;
}
