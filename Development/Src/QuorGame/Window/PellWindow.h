// The window classes: every window, menu controller and panel is a
// UPellWindow (geometry, colour, skin, state machine, layer, pass flags); a
// UPellGeneralWindow animates between three layers bound from UI-scene
// animation panels and slides; select and message windows add a cursor with
// a decision and a text with a result. The window manager creates, ticks,
// draws and removes them; times are seconds as the manager hands them down.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

#include <array>

class FCanvas;
class UTexture2D;
class UUIScene;
class UUIObject;
class UPellUIAnimPanel;
class UParticleSystemComponent;
class UMaterialInstanceConstant;

// Window flag word.
inline constexpr uint32 PELLWINDOW_REMOVE_WHEN_CLOSED = 0x01;
inline constexpr uint32 PELLWINDOW_INITIALISED = 0x02;
inline constexpr uint32 PELLWINDOW_REMOVE_ON_CLOSE_ALL = 0x04;
inline constexpr uint32 PELLWINDOW_OVERLAY_PASS = 0x08; // before the screen fades
inline constexpr uint32 PELLWINDOW_TOP_PASS = 0x10;     // after the screen fades
inline constexpr uint32 PELLWINDOW_TICK_WHEN_PAUSED = 0x20;
inline constexpr uint32 PELLWINDOW_HIDE_HOLD = 0x40; // the hidden state waits one tick

// Status bits.
inline constexpr uint32 PELLWINDOW_STATUS_RUNNING = 0x1;
inline constexpr uint32 PELLWINDOW_STATUS_VISIBLE = 0x2;

// Window states.
enum : uint8
{
    PELLWINDOW_UNOPENED = 0,
    PELLWINDOW_OPENING = 1,
    PELLWINDOW_OPEN = 2,
    PELLWINDOW_CLOSING = 3,
    PELLWINDOW_CLOSED = 4,
    PELLWINDOW_SHOWING = 5,
    PELLWINDOW_HIDING = 6,
    PELLWINDOW_HIDDEN = 7,
    PELLWINDOW_SLIDE_UP = 8,
    PELLWINDOW_SLIDE_DOWN = 9,
    PELLWINDOW_SLIDE_RIGHT = 10,
    PELLWINDOW_SLIDE_LEFT = 11,
    PELLWINDOW_SLID_OUT = 12,
    PELLWINDOW_RETURNING = 13,
    PELLWINDOW_RETURNED = 14,
};

// Screen space of every window.
inline constexpr float PELLWINDOW_SCREEN_WIDTH = 1280.0f;
inline constexpr float PELLWINDOW_SCREEN_HEIGHT = 720.0f;

class UPellWindow : public UObject, public FTickableObject
{
    DECLARE_CLASS(UPellWindow, UObject, CLASS_Transient, QuorGame)

public:
    // Enters the tickable part into the engine's list (not for class
    // defaults); the window still reports itself as not tickable.
    UPellWindow();
    void FinishDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // ---- Tickable part: the window manager ticks windows itself ----
    void Tick(float DeltaSeconds) override;
    bool IsTickable() const override { return false; }

    // ---- Geometry, colour, skin ----
    virtual void SetPosition(float InX, float InY);
    virtual void SetPosition(const FVector2D& Position);
    virtual FVector2D GetPosition() const { return {X, Y}; }
    virtual void SetWidth(float InWidth) { Width = InWidth; }
    virtual float GetWidth() const { return Width; }
    virtual void SetHeight(float InHeight) { Height = InHeight; }
    virtual float GetHeight() const { return Height; }
    // Each component is clamped to 0..1.
    virtual void SetColor(float R, float G, float B, float A);
    virtual FLinearColor GetColor() const { return Color; }
    // A null skin is ignored.
    virtual void SetSkin(UTexture2D* InSkin);
    virtual UTexture2D* GetSkin() const { return Skin; }

    // ---- State machine ----
    virtual int32 GetState() const { return State; }
    virtual void SetState(int32 NewState);
    // After every change made through the general path of SetState.
    virtual void OnStateChanged() {}

    // ---- Layer and passes ----
    virtual uint8 GetLayer() const { return Layer; }
    virtual void SetLayer(uint8 InLayer) { Layer = InLayer; }
    virtual void SetLateDraw(bool bOn) { bLateDraw = bOn; }
    virtual void SetRemoveOnCloseAll(bool bOn) { SetFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL, bOn); }
    virtual void SetOverlayPass(bool bOn) { SetFlag(PELLWINDOW_OVERLAY_PASS, bOn); }
    virtual void SetTopPass(bool bOn) { SetFlag(PELLWINDOW_TOP_PASS, bOn); }

    // ---- Queries ----
    // State is neither unopened nor closed (true while hidden).
    virtual bool IsOpen() const { return State != PELLWINDOW_UNOPENED && State != PELLWINDOW_CLOSED; }
    // State is none of unopened, closed and hidden.
    virtual bool IsActive() const
    {
        return State != PELLWINDOW_UNOPENED && State != PELLWINDOW_CLOSED && State != PELLWINDOW_HIDDEN;
    }
    virtual bool IsRunning() const { return (StatusBits & PELLWINDOW_STATUS_RUNNING) != 0; }
    virtual bool IsVisible() const { return (StatusBits & PELLWINDOW_STATUS_VISIBLE) != 0; }

    // ---- Life ----
    // Once: the skin becomes window skin 0 of the menu manager.
    virtual void Init();
    virtual void Show() { SetState(PELLWINDOW_SHOWING); }
    virtual void Hide();
    // Sets the rectangle and writes state 1 (no notification); answers 1.
    virtual int32 Open(float InX, float InY, float InWidth, float InHeight);
    // Base: writes state 4 directly.
    virtual void Close() { State = PELLWINDOW_CLOSED; }
    virtual void OnRemove() {}
    // Base: one alpha-blended tile of the skin over the rectangle.
    virtual void Draw(FCanvas* Canvas);

    // The other names of the same operations.
    bool IsShown() const { return IsActive(); }
    bool IsInputEnabled() const { return IsRunning(); }
    void SetDrawOverMovie(bool bOn) { SetLateDraw(bOn); }
    void SetPreFadePass(bool bOn) { SetOverlayPass(bOn); }
    void SetPostFadePass(bool bOn) { SetTopPass(bOn); }

    bool HasFlag(uint32 Flag) const { return (Flags & Flag) != 0; }
    void SetFlag(uint32 Flag, bool bOn) { Flags = bOn ? (Flags | Flag) : (Flags & ~Flag); }

    // Fields, in their order.
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    FLinearColor Color;
    UTexture2D* Skin = nullptr;
    uint8 State = PELLWINDOW_UNOPENED;
    uint8 Layer = 0;
    bool bLateDraw = false; // drawn again in the manager's late pass
    float StateTimer = 0.0f;
    float DelayTimer = 0.0f;
    // Time a slide-out takes; 0 or less puts the window at the slide's end.
    float SlideTime = 0.0f;
    uint32 StatusBits = PELLWINDOW_STATUS_VISIBLE;
    int32 WindowId = 0; // written by the window manager
    uint32 Flags = 0;

protected:
    // The main layer's duration when the window animates, else none: the
    // hide of an unopened or opening window may end at once by it.
    virtual bool GetHideDuration(float& OutDuration) const
    {
        (void)OutDuration;
        return false;
    }
};

// One animation layer: a look of the window (rectangle, colour) and how the
// window moves away from it.
struct FPellWindowLayer
{
    uint8 Curve = 0;        // 0 accelerate from rest, 1 start at half speed, 2 linear
    float Duration = 0.0f;  // seconds once bound (frames of 1/30 s on the widget)
    float Delay = 0.0f;     // seconds once bound
    FLinearColor Color;
    std::array<float, 3> Reserved{};
    // Top-left, bottom-left, bottom-right, top-right.
    std::array<FVector2D, 4> Corners{};
    uint32 DelayFlags = 0; // bit 0: the delay runs

    bool IsDelayRunning() const { return (DelayFlags & 1u) != 0; }
    void SetDelayRunning(bool bOn) { DelayFlags = bOn ? (DelayFlags | 1u) : (DelayFlags & ~1u); }
};

// Layer types.
inline constexpr int32 PELLWINDOW_LAYER_START = 1;
inline constexpr int32 PELLWINDOW_LAYER_MAIN = 2;
inline constexpr int32 PELLWINDOW_LAYER_END = 3;

// Edge kinds of MoveLayerEdge.
enum : int32
{
    PELLWINDOW_EDGE_TOP = 0,
    PELLWINDOW_EDGE_BOTTOM = 1,
    PELLWINDOW_EDGE_LEFT = 2,
    PELLWINDOW_EDGE_RIGHT = 3,
    PELLWINDOW_EDGE_VERTICAL_INWARD = 4,   // top and bottom toward the middle
    PELLWINDOW_EDGE_HORIZONTAL_INWARD = 5, // left and right toward the middle
};

class UPellGeneralWindow : public UPellWindow
{
    DECLARE_CLASS(UPellGeneralWindow, UPellWindow, CLASS_Transient, QuorGame)

public:
    UPellGeneralWindow();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    void Tick(float DeltaSeconds) override;
    void SetPosition(float InX, float InY) override { UPellWindow::SetPosition(InX, InY); }
    // Also sets the base position.
    void SetPosition(const FVector2D& Position) override;
    void SetState(int32 NewState) override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }

    // ---- Slides ----
    virtual void SlideOutUp() { SetState(PELLWINDOW_SLIDE_UP); }
    virtual void SlideOutDown() { SetState(PELLWINDOW_SLIDE_DOWN); }
    virtual void SlideOutRight() { SetState(PELLWINDOW_SLIDE_RIGHT); }
    virtual void SlideOutLeft() { SetState(PELLWINDOW_SLIDE_LEFT); }
    virtual void SlideBack() { SetState(PELLWINDOW_RETURNING); }

    // ---- Animation steps, one a tick in their state ----
    virtual void StepOpen();
    virtual void StepRest();
    virtual void StepClose();
    virtual void StepShow();
    virtual void StepHide();
    // Moves the rectangle from From toward To by the state timer; sets the
    // progress (the state timer is clamped to From's duration).
    virtual void InterpolateGeometry(FPellWindowLayer To, FPellWindowLayer From);
    // Colour from From toward To by the progress of the last geometry step.
    virtual void InterpolateColor(FPellWindowLayer To, FPellWindowLayer From);

    // ---- Layers ----
    // Type 1 start, 2 main, 3 end; any type sets the layers-bound bit.
    virtual void BindLayer(int32 Type, UPellUIAnimPanel* Panel);
    virtual void BindLayerRaw(int32 Type, const FPellWindowLayer& Record);
    // Moves edges of a layer (kinds above); answers the kind.
    virtual int32 MoveLayerEdge(int32 Type, int32 Kind, float Amount);
    virtual void SetDrawOffset(float InX, float InY);
    virtual void SetBasePosition(float InX, float InY);
    // Sets the rectangle and the frame style, stores a speed that is not
    // negative, clears the scratch value and the references, opens; answers 1.
    virtual int32 OpenStyled(float InX, float InY, float InWidth, float InHeight, uint8 Style, float Speed);

    // The layer of a type, or nullptr.
    FPellWindowLayer* GetLayerRecord(int32 Type);
    const FPellWindowLayer* GetLayerRecord(int32 Type) const;
    bool AreLayersBound() const { return (BoundFlags & 1u) != 0; }
    // Mean of the two progress values.
    float GetProgress() const { return (ProgressA + ProgressB) * 0.5f; }

    // The other names of the same operations.
    void UpdateOpening() { StepOpen(); }
    void UpdateOpen() { StepRest(); }
    void UpdateClosing() { StepClose(); }
    void UpdateShowing() { StepShow(); }
    void UpdateHiding() { StepHide(); }
    void ApplyLayerGeometry(const FPellWindowLayer& To, const FPellWindowLayer& From) { InterpolateGeometry(To, From); }
    void ApplyLayerColor(const FPellWindowLayer& To, const FPellWindowLayer& From) { InterpolateColor(To, From); }
    void BindLayerRecord(int32 Type, const FPellWindowLayer& Record) { BindLayerRaw(Type, Record); }

    // Fields, in their order.
    float BaseX = 0.0f;
    float BaseY = 0.0f;
    TArray<UObject*> ObjectList; // kept for subclasses
    float OpenSpeed = 0.0f;
    uint8 FrameStyle = 0;
    float ProgressA = 0.0f;
    float ProgressB = 0.0f;
    uint32 BoundFlags = 0; // bit 0: a layer was bound
    float ScratchValue = 0.0f;
    UUIScene* UIScene = nullptr; // where child widgets are looked up
    UObject* SubclassRef = nullptr;
    FPellWindowLayer StartLayer;
    FPellWindowLayer MainLayer;
    FPellWindowLayer EndLayer;
    float DrawOffsetX = 0.0f;
    float DrawOffsetY = 0.0f;

    // Frames, scroll bars, child widgets and owned resources
    // A text the window owns: a message-manager handle (above 0 while live)
    // and two values of its owner's.
    struct FOwnedText
    {
        int32 Handle = 0;
        int32 Value1 = 0;
        int32 Value2 = 0;
    };
    // An effect the window shows on the screen, at (X, Y).
    struct FOwnedEffect
    {
        UParticleSystemComponent* Component = nullptr;
        float X = 0.0f;
        float Y = 0.0f;
    };
    // A menu model: its handle (0 or above while live); bit 0 of Kind
    // releases it through MenuModel_Remove2, else MenuModel_Remove.
    struct FOwnedModel
    {
        int32 Handle = -1;
        uint32 Kind = 0;
    };
    // A cached widget of the UI scene (null: the scene has none of the id).
    struct FChildWidget
    {
        int32 Id = 0;
        UUIObject* Widget = nullptr;
    };

    // The frame of the frame style, only while active and visible.
    void Draw(FCanvas* Canvas) override;
    // Releases the owned texts, effects and models and empties the lists,
    // then the window's own step.
    void FinishDestroy() override;

    // The widget of the id, from the table; else the UI scene's first widget
    // of the id (depth first, through nested lists), cached also when null.
    virtual UUIObject* FindChildWidget(int32 Id);
    // Inserts before the first entry of a larger id (after equal ids).
    virtual void AddChildWidget(int32 Id, UUIObject* Widget);
    // A scroll bar beside the list widget ListId (a UPellUIList found with
    // FindChildWidget), its cells placed from the widget ContainerId: Total
    // items of which Visible show from item First; ScrollOffset is the list's
    // content offset (0 at the start, negative when scrolled). Nothing
    // without a list widget or a menu manager.
    virtual void DrawVerticalScrollBar(FCanvas* Canvas, int32 ContainerId, int32 ListId, int32 Total,
                                       int32 Visible, int32 First, float ScrollOffset, float OffsetX,
                                       float OffsetY);
    virtual void DrawHorizontalScrollBar(FCanvas* Canvas, int32 ContainerId, int32 ListId, int32 Total,
                                         int32 Visible, int32 First, float ScrollOffset, float OffsetX,
                                         float OffsetY);

    // The other names of the same operations.
    void CacheChildWidget(int32 Id, UUIObject* Widget) { AddChildWidget(Id, Widget); }
    void DrawScrollBar(FCanvas* Canvas, int32 ContainerId, int32 ListId, int32 Total, int32 Visible,
                       int32 First, float ScrollOffset, float OffsetX, float OffsetY)
    {
        DrawVerticalScrollBar(Canvas, ContainerId, ListId, Total, Visible, First, ScrollOffset, OffsetX,
                              OffsetY);
    }
    void DrawScrollBar2(FCanvas* Canvas, int32 ContainerId, int32 ListId, int32 Total, int32 Visible,
                        int32 First, float ScrollOffset, float OffsetX, float OffsetY)
    {
        DrawHorizontalScrollBar(Canvas, ContainerId, ListId, Total, Visible, First, ScrollOffset, OffsetX,
                                OffsetY);
    }

    // The objects these lists hold, for the window's AddReferencedObjects.
    void AddOwnedReferences(TArray<UObject*>& Out) const;

    TArray<FOwnedText> OwnedTexts;
    TArray<FOwnedEffect> OwnedEffects;
    TArray<UObject*> WidgetList; // kept for subclasses
    TArray<UObject*> SecondList; // kept for subclasses
    TArray<FOwnedModel> OwnedModels;
    TArray<FChildWidget> ChildWidgets; // sorted by id

protected:
    bool GetHideDuration(float& OutDuration) const override;

private:
    void StepSlide();
    void StopDelays();
};

class UPellSelectWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellSelectWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Closes, then empties the item texts and values (the count stays).
    void Close() override;

    // The cursor when decided, else -1.
    virtual int32 GetDecidedIndex() const;
    // The value at the cursor when decided, else -1.
    virtual int32 GetDecidedValue() const;
    // Past the last item the cursor wraps to 0 (whatever the overshoot).
    virtual void CursorDown(int32 Step);
    // Below 0 the cursor wraps to the last item.
    virtual void CursorUp(int32 Step);
    virtual bool IsDecided() const { return (DecidedFlags & 1u) != 0; }
    virtual void ClearDecided() { DecidedFlags &= ~1u; }
    // Controllers create their panels here.
    virtual void CreatePanels() {}

    void SetDecided() { DecidedFlags |= 1u; }

    int32 ItemCount = 0;
    int32 Cursor = 0;
    TArray<FString> Items;
    TArray<int32> Values;
    uint32 DecidedFlags = 0; // bit 0: an item was chosen
};

// Message window status bits.
inline constexpr uint32 PELLMESSAGE_TEXT_DONE = 0x1;
inline constexpr uint32 PELLMESSAGE_CANCELLED = 0x2;

class UPellMessageWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellMessageWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual bool IsTextDone() const { return (MessageStatus & PELLMESSAGE_TEXT_DONE) != 0; }
    virtual bool IsCancelled() const { return (MessageStatus & PELLMESSAGE_CANCELLED) != 0; }
    virtual void SetTextHandle(int32 Handle) { TextHandle = Handle; }
    // Stored only while no answer is set (the result is negative).
    virtual void SetResult(int32 Value);
    virtual void SetResultValue(int32 Value) { ResultValue = Value; }
    virtual int32 GetResultValue() const { return ResultValue; }
    virtual int32 GetResult() const { return Result; }
    // Text done, result -1 unless answered, the text released.
    virtual void Finish();
    // Cancelled, result -1 unless answered.
    virtual void Cancel();

    bool IsFinished() const { return IsTextDone(); }

    int32 TextHandle = 0; // the message-manager text; -1 once released
    int32 Result = 0;     // negative while no answer is set
    int32 ResultValue = 0;
    uint32 MessageStatus = 0; // PELLMESSAGE_* bits
};
