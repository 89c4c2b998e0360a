// The frame every menu screen shares: a controller (a select window) that
// runs numbered states and keeps the handles of its panels (general windows
// drawing widgets of one UI scene). A screen derives both, gives its scene,
// panel classes, visibility table and state handler, and keeps the rest.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class UClass;
class UMaterialInstanceConstant;
class USoundCue;
class UPellMenuScreenPanel;
class UUIComp_DrawImage;

// Bit of a text entry's flags (the owned text's first value): the entry
// takes its colour and place from its widget (the second value).
inline constexpr int32 PELLMENUSCREEN_TEXT_FROM_WIDGET = 0x1;
// Where a widget text is made before its first draw places it.
inline constexpr float PELLMENUSCREEN_TEXT_START_X = 0.0f;
inline constexpr float PELLMENUSCREEN_TEXT_START_Y = -100.0f;

// One image widget of the draw block, placed and coloured, before it draws.
struct FPellMenuWidgetDraw
{
    UUIObject* Widget = nullptr;
    UObject* Surface = nullptr; // a material instance or a 2D texture
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    float UL = 1.0f;
    float VL = 1.0f;
    FLinearColor Colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// The row form of the draw block: what a page and its row add to a
// widget's place, and the fade band of the row list (null: none).
struct FPellMenuRowPlace
{
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    // Top limit, fade-in end, fade-out start, bottom limit.
    const float* FadeBand = nullptr;
};

// The fade band's factor on the alpha of a widget with top Y and height H:
// 0 above the top limit or past the bottom limit, rising over the fade-in
// zone, falling over the fade-out zone, else 1 (also without a band).
float PellMenuScreen_FadeFactor(const float* Band, float Y, float H);

// Panel handle slots; the tick and the close visit the first seven.
inline constexpr int32 PELLMENUSCREEN_PANEL_SLOTS = 8;
inline constexpr int32 PELLMENUSCREEN_VISITED_PANELS = 7;
// The general window's bound-flags bit beside the layers-bound bit: a new
// state was entered and its handler has not yet run to its end.
inline constexpr uint32 PELLMENUSCREEN_STATE_ENTERED = 0x2;

// One step of a cursor over Count places by Step: a held key stops at the
// ends, a fresh press wraps. False when it did not move (also for no places).
bool PellMenuScreen_StepWrapped(int32& Cursor, int32 Step, int32 Count, bool bFresh);

class UPellMenuScreenCtrl : public UPellSelectWindow
{
    DECLARE_CLASS(UPellMenuScreenCtrl, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    UPellMenuScreenCtrl();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: removed when closed, eight empty panel handles, the screen's UI
    // scene and music cue.
    void Init() override;
    // Opening, the input looked up, the running bit, the missing panels
    // created, bound and hidden at once.
    void CreatePanels() override;
    // The music stopped, the panels closed and their handles back to -1,
    // the running bit cleared, the controller closing.
    void Close() override;
    // Removed without its close (a map arrival's reset): its music stops.
    void OnRemove() override;
    // The panels draw; the controller draws nothing.
    void Draw(FCanvas* Canvas) override;
    // The select window's tick, then (while running) the state machine.
    void Tick(float DeltaSeconds) override;

    // ---- What a screen gives ----
    // The menu scene number of the screen, -1 for none.
    virtual int32 GetSceneNumber() const { return -1; }
    // The panel class of slot k, null for an unused slot.
    virtual UClass* GetPanelClass(int32 Slot) const
    {
        (void)Slot;
        return nullptr;
    }
    // Whether slot k shows in controller state S (the visibility table).
    virtual bool IsPanelShown(int32 Slot, uint8 S) const
    {
        (void)Slot;
        (void)S;
        return false;
    }
    // One call of state S's handler; true when it ran to its end (the
    // state-entered bit is then cleared), false when it waits.
    virtual bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
    {
        (void)S;
        (void)bEnter;
        (void)bLeave;
        (void)DeltaSeconds;
        return true;
    }
    // The number of panel slots, and how many of them the tick shows or
    // hides and the close closes (the first ones).
    virtual int32 GetPanelSlotCount() const { return PELLMENUSCREEN_PANEL_SLOTS; }
    virtual int32 GetVisitedPanelCount() const { return PELLMENUSCREEN_VISITED_PANELS; }
    // The slot created Index-th (the slots in their order by default).
    virtual int32 GetPanelCreationSlot(int32 Index) const { return Index; }
    // Whether the state left is called with leaving set before the change.
    virtual bool CallsLeaveHandler() const { return false; }
    // Serves the first open dialog; true when one was served (no state
    // handler runs in that frame).
    virtual bool PollDialogs() { return false; }
    // The screen's music cue by package and object, loaded at Init; false
    // for a screen without music.
    virtual bool GetMusicName(FString& OutPackage, FString& OutObject) const
    {
        (void)OutPackage;
        (void)OutObject;
        return false;
    }

    // ---- Helpers for the screens ----
    void RequestState(uint8 S) { RequestedState = S; }
    bool IsStateEntered() const { return (BoundFlags & PELLMENUSCREEN_STATE_ENTERED) != 0; }
    // Keys of the input; false while there is no input (no player controller).
    bool IsVKeyTrg(uint8 VKey) const;
    bool IsVKeyRpt(uint8 VKey) const;
    bool IsVKeyPrs(uint8 VKey) const;
    // A confirm dialog (UPellConfirmDialogWindow) with the message label, or
    // a system message window that closes when dismissed: its window id, -1
    // when none could open.
    int32 OpenConfirmDialog(const FString& Label) const;
    // Wait: closed by a button (else once its text is out, unless kept);
    // Kind picks the sound; overlay: drawn in the overlay pass.
    int32 OpenSystemMessage(const FString& Label, bool bWait = true, int32 Kind = 0, bool bKeep = false,
                            bool bOverlay = false) const;
    // The answer of the confirm dialog of Handle (-1 waiting); -2 when none
    // or gone. The handle is -1 then and after any answer (the dialog closed).
    int32 TakeDialogAnswer(int32& Handle) const;
    // Whether the window of Handle is there; a handle below 1 or a window
    // gone resets it to -1.
    bool IsWindowThere(int32& Handle) const;
    // System sound N of the menu manager, one-shot.
    void PlaySystemSound(int32 N) const;
    // The vertical cursor over Count entries by keys 28 and 29: a held key
    // stops at either end, a fresh press wraps; sound 1 on every move.
    // True when the cursor moved.
    bool StepVerticalCursor(int32& InOutCursor, int32 Count) const;
    // Whether slot k's panel is there and open (its opening played).
    bool IsPanelOpen(int32 Slot) const;
    // The guidance line: Label's row of msg_active_help, the empty line when
    // the row is missing.
    void ShowGuidance(const TCHAR* Label) const;
    // The panel of slot k, null when the slot is empty or the window gone.
    UPellMenuScreenPanel* FindPanel(int32 Slot) const;
    UPellWindow* FindPanelWindow(int32 Slot) const;
    // The music on the first player controller, faded in over the fade
    // time, once until stopped (the flag is set also when nothing could
    // play); stopping fades this cue's first component there still playing
    // (not fading out already) out, which goes once silent.
    void StartMusic();
    void StopMusic();

    // Fields, in their order.
    UUIScene* Scene = nullptr;
    UObject* PlayerInput = nullptr;
    uint8 CurrentState = 0;
    uint8 RequestedState = 0;
    float StateTime = 0.0f;
    TArray<int32> PanelHandles;
    USoundCue* MusicCue = nullptr;
    float MusicFadeTime = 1.0f;
    bool bMusicPlaying = false;

private:
    // The input when there is none yet: looked up until one is found.
    void FindInput();
};

class UPellMenuScreenPanel : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellMenuScreenPanel, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: kept through close-all, removed when closed, the layer, no late
    // drawing, no skin, no frame.
    void Init() override;
    // The controller's scene, given by the controller that creates the panel.
    virtual void AttachScene(UUIScene* InScene) { UIScene = InScene; }
    // Opening, white, and the three layers bound from the scene's objects
    // named by GetAnimationName.
    virtual void BindAnimations();
    // The general window's tick; once closed, the scene copy is let go.
    void Tick(float DeltaSeconds) override;
    // The widgets while active.
    void Draw(FCanvas* Canvas) override;

    // ---- What a screen gives ----
    // The layer the panel draws in.
    virtual uint8 GetPanelLayer() const { return 0; }
    // The panel's name: its layers are Name "_Panel_start", "_Panel" and
    // "_Panel_end". Empty: none is bound.
    virtual FString GetPanelName() const { return FString(); }
    // The scene object of layer type 1, 2 or 3.
    virtual UPellUIAnimPanel* FindAnimation(int32 Type) const;
    // The panel's widgets, in order, each through DrawWidget.
    virtual void DrawWidgets(FCanvas* Canvas) { (void)Canvas; }

    // The draw block of one image widget: Id's widget placed from the window
    // plus the positions of it and its parents below the widget AnchorId,
    // its colour times the window's and Factor, drawn when the alpha is
    // above 0. A material of slot MaterialSlot (0 or above) is a copy the
    // panel keeps. False when nothing was drawn (no widget, no image, no
    // surface, alpha 0).
    bool DrawWidget(FCanvas* Canvas, int32 Id, int32 AnchorId, int32 MaterialSlot = -1,
                    const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The copy of Material at the slot, made on first use.
    UMaterialInstanceConstant* GetMaterialCopy(int32 Slot, UMaterialInstanceConstant* Material);

    // Where a widget of the scene draws: the window's position plus the
    // position values of the widget and its parents below the parent whose
    // id is AnchorId (0 or below: every parent).
    FVector2D GetWidgetPlace(const UUIObject* Widget, int32 AnchorId) const;
    // The draw block up to the draw, for a screen that hands the result on
    // (a cursor marker) before drawing it: Id's image widget placed, its
    // texture rectangle, its colour (override bit 0) times the window's and
    // Factor. False without an image widget of the id or an image component.
    bool PrepareWidget(int32 Id, int32 AnchorId, const FLinearColor& Factor, FPellMenuWidgetDraw& Out);
    // The draw of a prepared widget: nothing at an alpha of 0 or below; a
    // material (the copy of MaterialSlot when 0 or above) gets "Color" set to
    // the colour and draws as a material tile; a texture draws as an
    // alpha-blended tile. False when nothing was drawn.
    bool DrawPreparedWidget(FCanvas* Canvas, const FPellMenuWidgetDraw& Draw, int32 MaterialSlot = -1);

    // The number step: the bitmap-font number widget Id shows Value at its
    // place moved by (OffsetX, OffsetY), in its colour (or BaseColour when
    // given) times the window's and Factor, with its own alignment, capped at
    // its digits' nines, no leading zeros. False when nothing was drawn (no
    // such widget, alpha 0).
    bool DrawWidgetNumber(FCanvas* Canvas, int32 Id, int32 AnchorId, int32 Value,
                          const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), float OffsetX = 0.0f,
                          float OffsetY = 0.0f, const FLinearColor* BaseColour = nullptr);

    // A text entry for the text widget Id (a UPellUIText or UPellUITextBox),
    // appended to OwnedTexts as {handle, PELLMENUSCREEN_TEXT_FROM_WIDGET, Id}:
    // Text when given, else a text widget's label from the word sheet of its
    // kind; the blank text when that finds nothing (and for a text box).
    // Made at the start place with the widget's font, colour, scale,
    // spacing, alignment and box, shown whole at once, temporary while the
    // window is removed by close-all. The entry's index; -1 without such a
    // widget (nothing appended).
    int32 AddWidgetText(int32 Id, const FPellCodes* Text = nullptr);
    // The text step of entry Index: nothing for a handle of 0 or below; the
    // colour white, or the widget's for an entry from a widget, placed at the
    // widget (below AnchorId) plus the offsets (the window's position alone
    // without a widget), times the window colour and Factor; the alpha also
    // times Fade. Placed, coloured and drawn when the alpha is above 0; false
    // otherwise.
    bool DrawTextEntry(FCanvas* Canvas, int32 Index, int32 AnchorId = 0, float OffsetX = 0.0f,
                       float OffsetY = 0.0f, float Fade = 1.0f,
                       const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));

    // Row form of the image step: PrepareWidget moved by the row's offsets,
    // the alpha times the fade band over the moved widget.
    bool PrepareRowWidget(int32 Id, int32 AnchorId, const FPellMenuRowPlace& Row, const FLinearColor& Factor,
                          FPellMenuWidgetDraw& Out);
    // Row form of the draw block. With a slot counter a material draws
    // through its copy at *SlotCounter (made on first use, drawn or not),
    // and the counter advances by 1 in every case, so each image keeps its
    // copy from frame to frame. False when nothing was drawn.
    bool DrawRowWidget(FCanvas* Canvas, int32 Id, int32 AnchorId, const FPellMenuRowPlace& Row,
                       int32* SlotCounter, const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Row form of the text step: the entry moved by the row's offsets, its
    // alpha times the fade band over its widget's top and height.
    bool DrawRowTextEntry(FCanvas* Canvas, int32 Index, int32 AnchorId, const FPellMenuRowPlace& Row);

    TArray<UMaterialInstanceConstant*> MaterialCopies;
};

// The draw block's steps for any general window that draws widgets of its
// own scene (a controller without panels as well); the panel's members of
// the same names are these over the panel. Materials draw as they are: no
// copy is made.
FVector2D PellMenuScreen_WidgetPlace(const UPellGeneralWindow& Window, const UUIObject* Widget, int32 AnchorId);
bool PellMenuScreen_PrepareWidget(UPellGeneralWindow& Window, int32 Id, int32 AnchorId, const FLinearColor& Factor,
                                  FPellMenuWidgetDraw& Out);
bool PellMenuScreen_DrawPreparedWidget(FCanvas* Canvas, const FPellMenuWidgetDraw& Draw);
bool PellMenuScreen_DrawWidgetNumber(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 AnchorId,
                                     int32 Value, const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
                                     float OffsetX = 0.0f, float OffsetY = 0.0f,
                                     const FLinearColor* BaseColour = nullptr);
int32 PellMenuScreen_AddWidgetText(UPellGeneralWindow& Window, int32 Id, const FPellCodes* Text = nullptr);
bool PellMenuScreen_DrawTextEntry(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Index, int32 AnchorId = 0,
                                  float OffsetX = 0.0f, float OffsetY = 0.0f, float Fade = 1.0f,
                                  const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));

// The UV rule of the draw block: a size below 0.01 becomes -0.01 at an
// offset of 0.99 or more, else 0.01 (zero sizes are never drawn).
float PellMenuScreen_SafeUVSize(float Offset, float Size);

// The texture rectangle of an image component in 0..1: the whole surface,
// or with override bit 2 its texel rectangle over the texture's size (1 x 1
// for a material, so its values stand as they are); then the UV rule on
// both sizes. A texture of no size keeps the whole surface.
void PellMenuScreen_ImageCoordinates(const UUIComp_DrawImage& Component, float& U, float& V, float& UL,
                                     float& VL);

// The blank text: message end, stream end.
FPellCodes PellMenuScreen_BlankText();

// A menu manager's handle of one screen: -1 while none is open (0 is never
// a window id). Opening acts on a handle of 0 or below: the controller of
// Class is created (its Init runs) and, when it is one, its panels; a handle
// above 0 whose window the window manager removed counts as closed. The
// controller; null (and the handle -1) when none could be made.
UPellMenuScreenCtrl* PellMenuScreen_OpenScreen(int32& Handle, UClass* Class);
// Closing acts on a handle above 0: the controller's Close when it is still
// there; the handle is -1 afterwards in any case.
void PellMenuScreen_CloseScreen(int32& Handle);
// Open for a flag set, closed for a flag clear.
void PellMenuScreen_SetScreen(int32& Handle, UClass* Class, int32 bOpen);
// Whether the screen is open: its handle is 0 or above, after a handle
// whose window is gone went back to -1.
bool PellMenuScreen_IsScreenOpen(int32& Handle);
