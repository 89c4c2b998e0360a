// The window manager: the one owner of every window. It hands out integer
// window ids, ticks the windows by state, pause and the info menu's
// exclusive window, draws them by layer in the viewport's passes, runs the
// two full-screen colour fade layers, keeps screen effects in place and owns
// the shared talk window. Game thread only.
#pragma once

#include "Development/Src/QuorGame/Window/PellManagerTick.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <array>
#include <functional>

class FCanvas;
class UClass;
class UParticleSystemComponent;

// What the manager asks of the libraries above it. An empty slot gives the
// plain answer (time scale 1, effects left where they are).
struct FPellWindowManagerLinks
{
    // The effect timelines' time scale (1.0 outside a battle).
    std::function<float()> EffectTimeScale;
    // Places a screen effect at (X, Y) of the 1280 x 720 layout at depth Z.
    std::function<void(UParticleSystemComponent& Component, float X, float Y, float Z)> PlaceEffect;
    // The class of the shared talk window; empty: the class named "PellTalkWindow".
    std::function<UClass*()> TalkWindowClass;
};
FPellWindowManagerLinks& PellWindowManager_GetLinks();

// What the shared talk window offers the manager; the talk window class
// implements it. The start operations answer non-zero on success.
class IPellTalkWindow
{
public:
    virtual ~IPellTalkWindow() = default;
    virtual int32 StartTalk(const FString& A, const FString& B, int32 C) = 0;
    virtual int32 StartPartyTalk(const FString& A, const FString& B) = 0;
    virtual int32 StartNoNameTalk(const FString& A, const FString& B) = 0;
    // Clears the party-talk and no-name marks (a close-all does).
    virtual void ClearTalkMarks() = 0;
};

// The manager's pass flags: which pass is drawing now.
inline constexpr uint32 PELLPASS_MAIN = 0x1;
inline constexpr uint32 PELLPASS_POST_FADE = 0x2;
inline constexpr uint32 PELLPASS_PRE_FADE = 0x4;
inline constexpr uint32 PELLPASS_MOVIE_OVERLAY = 0x8;

// Window layers: 0..10 drawn by the main, pre-fade and post-fade passes, 12
// by the top-layer pass; 11 and 13 up are never drawn.
inline constexpr uint8 PELLWINDOW_LAST_PLAIN_LAYER = 10;
inline constexpr uint8 PELLWINDOW_TOP_LAYER = 12;

// Fade-out kinds (FadeIn and FadeOut): white and black.
inline constexpr int32 PELLFADE_WHITE = 0;
inline constexpr int32 PELLFADE_BLACK = 1;

// One full-screen fade layer.
struct FPellFadeLayer
{
    uint32 Flags = 0; // bit 0: running
    float Elapsed = 0.0f;
    float Duration = 0.0f;
    FLinearColor Current{0.0f, 0.0f, 0.0f, 0.0f};
    FLinearColor Start{0.0f, 0.0f, 0.0f, 0.0f};
    FLinearColor Target{0.0f, 0.0f, 0.0f, 0.0f};

    bool IsRunning() const { return (Flags & 1u) != 0; }
    void SetRunning(bool bOn) { Flags = bOn ? (Flags | 1u) : (Flags & ~1u); }
};

// A screen effect kept at a point of the layout until its emitters finish.
struct FPellUIParticle
{
    UParticleSystemComponent* Component = nullptr;
    float X = 0.0f;
    float Y = 0.0f;
};

class UPellWindowManager : public UObject, public FPellWorldDrawable
{
    DECLARE_CLASS(UPellWindowManager, UObject, CLASS_Transient, QuorGame)

public:
    UPellWindowManager();
    ~UPellWindowManager() override;
    // Removes every window and lets go of the screen effects.
    void BeginDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The one instance (GPellWindowManager), or nullptr while none exists.
    static UPellWindowManager* GetInstance();
    // Makes the instance in the transient package, roots it and resets it (once).
    static UPellWindowManager* CreateInstance();
    // Unroots the instance and forgets it; the collector frees it later.
    static void ReleaseInstance();
    // Destroys the instance at once (tests and exit).
    static void DestroyInstance();

    // The begin-game steps: Initialize resets the manager; Start registers its
    // tick and puts it into slot DrawableSlot of the world's drawable table.
    void Initialize() { Reset(); }
    void Start(int32 DrawableSlot);
    FTickableObject& GetTickPart() { return TickPart; }

    // ---- Windows by id ----
    // A new window of Class (a UPellWindow class) in the transient package,
    // rooted, initialised and added: its id, or -1 when Class makes no window.
    int32 CreateWindow(UClass* Class);
    template <class T> int32 CreateWindow() { return CreateWindow(T::StaticClass()); }
    // The first free slot from 1 up (slot 0 is never used), else a new one;
    // the index becomes the window's id. -1 for no window.
    int32 AddWindow(UPellWindow* Window);
    // The slot of the window with that id, -1 when none.
    int32 FindWindowIndex(int32 Id) const;
    UPellWindow* FindWindow(int32 Id) const;
    template <class T> T* FindWindow(int32 Id) const { return Cast<T>(FindWindow(Id)); }
    // OnRemove, unrooted, destroyed unless a talk window; the slot empties.
    // 1 when a window was removed, else 0.
    int32 RemoveWindowAt(int32 Index);
    // RemoveWindowAt of the id's slot (0 for an unknown id); Id becomes -1.
    int32 DestroyWindow(int32& Id);
    // Removes the windows marked to go on close-all and hides the others,
    // except the loading, cursor and benchmark panels.
    void CloseAllWindows();

    // ---- The shared talk window ----
    // Make the talk window on first use, then start a talk; 1 on success.
    int32 Talk(const FString& A, const FString& B, int32 C);
    int32 PartyTalk(const FString& A, const FString& B);
    int32 NoNameTalk(const FString& A, const FString& B);
    UPellWindow* GetTalkWindow() const { return TalkWindow; }
    // For the menu manager's new game (ResetMenus): the shared talk window's
    // OnRemove, unrooted, destroyed and forgotten.
    void DestroyTalkWindow();

    // ---- Fades ----
    // Layer 0 or 1; above 1 both. The colour is clamped to 0..1; at once for
    // a time of 0 or less, else linearly over the time.
    void SetFade(int32 Layer, float R, float G, float B, float A, float Time);
    // Layer 1 opaque white (kind 0) or black (kind 1) at once, then clear over Time.
    void FadeIn(int32 Kind, float Time);
    // Layer 1 to opaque white or black over Time; every kind is remembered.
    void FadeOut(int32 Kind, float Time);
    // Whether the layer runs (above 1: either).
    bool IsFading(int32 Layer) const;
    // The layer's alpha; 0 for a layer that does not exist or above 1.
    float GetFadeAlpha(int32 Layer) const;
    // Not running and transparent (above 1: both).
    void StopFade(int32 Layer);
    int32 GetFadeOutKind() const { return FadeOutKind; }
    const TArray<FPellFadeLayer>& GetFadeLayers() const { return FadeLayers; }

    // Empties the windows but the panels a close-all keeps (room for 100
    // kept), forgets the talk window, sets the fade-out kind to black and
    // stops both fade layers.
    void Reset();

    // A screen effect placed at (X, Y) of the layout every tick until done.
    void AddUIParticle(UParticleSystemComponent* Component, float X, float Y);
    const TArray<FPellUIParticle>& GetUIParticles() const { return UIParticles; }

    // ---- Frame ----
    // dt is divided by the world's time dilation and the effect time scale.
    void Tick(float DeltaSeconds);
    // The world drawable: the main pass.
    void Draw(FCanvas* Canvas) override { DrawWindows(Canvas); }
    void DrawWindows(FCanvas* Canvas);
    void DrawPreFadeWindows(FCanvas* Canvas);
    // The fade layers with alpha over the rectangle (pixels), layer 0 first.
    void DrawFades(FCanvas* Canvas, float X, float Y, float Width, float Height);
    void DrawPostFadeWindows(FCanvas* Canvas);
    void DrawTopLayerWindows(FCanvas* Canvas);
    // Windows marked to draw over movies, layers 0..10 then 12.
    void DrawMovieOverlay(FCanvas* Canvas);
    uint32 GetPassFlags() const { return PassFlags; }

    // A slot per window id, null when free; slot 0 is never used.
    TArray<UPellWindow*> Windows;
    // The shared talk window, made on the first talk; null when none.
    UPellWindow* TalkWindow = nullptr;

private:
    class FTickPart : public TPellManagerTick<UPellWindowManager>
    {
    public:
        using TPellManagerTick::TPellManagerTick;
        bool IsTickableWhenPaused() const override { return true; }
    };

    UPellWindow* GetTalkWindowForTalk();
    // Collects the windows of a pass, then draws them under the pass flag.
    template <class TPred>
    void DrawCollected(FCanvas* Canvas, uint32 Flag, bool bPlainLayers, bool bTopLayer, TPred Wanted);
    void TickFades(float DeltaSeconds);
    void TickUIParticles();
    void TickEffectActorWhilePaused(float DeltaSeconds);
    void ReserveStorageDuringMovie();

    int32 FadeOutKind = PELLFADE_BLACK;
    TArray<FPellFadeLayer> FadeLayers;
    TArray<FPellUIParticle> UIParticles;
    uint32 PassFlags = 0;
    FTickPart TickPart;
};

extern UPellWindowManager* GPellWindowManager;
