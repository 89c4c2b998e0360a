// The info menu's shared panels: the one-line information strip, the
// now-loading screen with its tips and movie, the shared menu cursor, the
// menu background, the event white screen, the error black screen and the
// benchmark panel, which runs the benchmark's run overlay. Each is a panel of the menu-screen
// frame that the info menu manager creates on first use and keeps by id.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Platform/Core/Math.h"

#include <array>

class UTexture2D;

// Menu scene numbers of the panels.
inline constexpr int32 DAXPANEL_SCENE_LOADING = 0;    // "ui_loading_01"
inline constexpr int32 DAXPANEL_SCENE_INFO = 1;       // "ui_info_02"
inline constexpr int32 DAXPANEL_SCENE_MENU_BACK = 33; // "ui_party_bg_01"

// Fills the panel slots of the info menu manager's links (the manager's
// library cannot see these classes).
void DaxMenuInfoPanels_InstallLinks();

// ---- Information panel ----

struct FDaxInfoMessage
{
    uint8 Id = 0;     // slot; entries compare by this alone
    uint32 Flags = 0; // bit 0: on screen
    FPellCodes Text;
    float Time = 0.0f; // seconds left; 0 or below: until removed
};

enum : uint32
{
    DAXINFO_REFRESH = 0x1,
    // Toggled by every change: set, entries (0, 1) hold the previous and the
    // shown text; clear, entries (2, 3).
    DAXINFO_PAIR_TOGGLE = 0x2,
    DAXINFO_SKIP_FADE = 0x4,
};
inline constexpr uint32 DAXINFO_ON_SCREEN = 0x1;
// Widgets of scene 1.
inline constexpr int32 DAXINFO_TEXT_WIDGET = 5;
// The slide of a change, in layout units, and its speed (a change takes 0.25 s).
inline constexpr float DAXINFO_SLIDE = 50.0f;
inline constexpr float DAXINFO_FADE_RATE = 4.0f;

class UDaxMenuInfoPanelInfo : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelInfo, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: layer 6, the post-fade pass, scene 1, four texts on widget 5,
    // the spaces around every message.
    void Init() override;
    // Timed messages counted down, the cross-fade advanced, a pending
    // change applied to the texts.
    void Tick(float DeltaSeconds) override;
    void DrawWidgets(FCanvas* Canvas) override;
    uint8 GetPanelLayer() const override { return 6; }
    // "infomation_window_start", "infomation_window", "infomation_window_end".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;

    // A message in slot Id: the same text again only sets its time; any
    // other text replaces the slot's messages.
    void AddMessage(uint8 Id, const FPellCodes& Text, float Seconds);
    void RemoveMessage(uint8 Id);
    // Text appended to the first message of the slot.
    void AppendMessageText(uint8 Id, const FPellCodes& Text);
    // The next change shows at once, without its slide.
    void SkipFade() { m_InfoFlags |= DAXINFO_SKIP_FADE; }
    int32 GetMessageCount() const { return int32(m_Messages.size()); }

    TArray<FDaxInfoMessage> m_Messages; // by id ascending
    FPellCodes m_PrevText;
    FPellCodes m_ShownText;
    FPellCodes m_TextPrefix;
    FPellCodes m_TextSuffix;
    float m_CrossFade = 1.0f;
    uint32 m_InfoFlags = 0;

private:
    void ApplyRefresh();
    void SetEntryText(int32 Entry, const FPellCodes& Text);
};

// ---- Now-loading panel ----

// One row of the tips table.
struct FDaxLoadingTip
{
    int32 Id = 0;
    FString Picture; // picture + "a" and + "b" in MENU_1080_01_INTER
    FString Title;   // label in word_menu_tips_title
    FString Text;    // label in msg_menu_tips_title
    int32 ProgressMin = 0;
    int32 ProgressMax = 0;
    int32 WorkId = -1;
    int32 WorkMin = 0;
    int32 WorkMax = 0;
    int32 Unlock = -1; // menu flag 0..255 that must be set; else none
};

enum : uint32
{
    DAXLOADING_TIP_SHOWN = 0x01,
    DAXLOADING_MOVIE = 0x02,
    DAXLOADING_WHITE = 0x04,
    DAXLOADING_SLOT = 0x08, // the slot filled last
    DAXLOADING_PREPARED = 0x10,
    DAXLOADING_NEXT_TIP = 0x20,
    DAXLOADING_HIDE_TEXT = 0x40,
};
inline constexpr int32 DAXLOADING_TITLE_WIDGET = 13;
inline constexpr int32 DAXLOADING_TEXT_WIDGET = 12;
inline constexpr int32 DAXLOADING_PICTURE_A_WIDGET = 19;
inline constexpr int32 DAXLOADING_PICTURE_B_WIDGET = 20;
inline constexpr float DAXLOADING_FADE_RATE = 4.0f;
inline constexpr float DAXLOADING_MAX_STEP = 0.05f;
inline constexpr float DAXLOADING_HIDDEN_TEXT_SECONDS = 15.0f;
inline constexpr int32 DAXLOADING_MENU_FLAGS = 256;

class UDaxMenuInfoPanelNowLoading : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelNowLoading, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: late drawing, scene 0, four texts, the tips table (none on the
    // benchmark map).
    void Init() override;
    // The kind kept by the flag word, the fades, the loading movie, the
    // next tip prepared while idle.
    void Tick(float DeltaSeconds) override;
    void DrawWidgets(FCanvas* Canvas) override;
    // "load_Panel_start", "load_Panel", "load_Panel_end".
    FString GetPanelName() const override { return TEXT("load"); }

    // Prepares tip Tip by id (0 or above) or an eligible one at random,
    // unseen ones first; Flag 1 loads its pictures in the background.
    void ShowTip(int32 Tip, int32 Flag);
    // The screen cleared, the loading movie stopped.
    void Stop();
    // The loading screen's two figures.
    float GetRate() const { return m_BackdropFade; }
    float GetSecondValue() const { return m_ContentFade; }

    // The per-frame step for loading-screen kind Kind (0 none, 2 backdrop,
    // 3 with a tip, 4 texts hidden); the tick passes the game's kind.
    void UpdateFrame(float DeltaSeconds, int32 Kind);
    // The index of the tip a random choice with r in [0, 1) takes.
    int32 ChooseTip(float R) const;
    // The tips table read from its menu data.
    void ReadTips();

    TArray<FDaxLoadingTip> m_Tips;
    int32 m_TipIndex = -1;
    std::array<UTexture2D*, 2> m_TipPictures{};
    std::array<std::array<UTexture2D*, 2>, 2> m_ShownPictures{};
    int32 m_LastTip = -1; // the id of the tip last put on screen
    uint32 m_LoadingFlags = 0;
    float m_ContentFade = 0.0f;
    float m_BackdropFade = 0.0f;
    int32 m_LoadingKind = 0;
    double m_KindStartTime = 0.0;
    float m_KindElapsed = 0.0f;
    FString m_MovieName;
    int32 m_FrameCounter = 0;

private:
    void UpdateMovie();
    FString MovieFile() const;
    // Bumped by every preparation, so a late picture of an older one is dropped.
    int32 PictureRequest = 0;
};

// ---- Cursor ----

enum : uint32
{
    DAXCURSOR_SHOWN = 0x1,
    DAXCURSOR_MOVED = 0x2,
    DAXCURSOR_READ = 0x4,
};
inline constexpr float DAXCURSOR_IDLE_SECONDS = 0.1f;

class UDaxMenuInfoPanelCursor : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelCursor, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: no scene; the effect "ui_vfx_ico_002" made inactive on the
    // world's UI effect actor, in effect entry 0.
    void Init() override;
    // Opening only; there are no animations.
    void BindAnimations() override { SetState(PELLWINDOW_OPENING); }
    // Shown by a request, hidden once no request came for 0.1 s.
    void Tick(float DeltaSeconds) override;
    // Drives the effect; nothing goes on the canvas.
    void Draw(FCanvas* Canvas) override;
    // The effect released and dropped with the window.
    void OnRemove() override;

    // A request for this frame at (X, Y).
    void PlaceAt(float X, float Y);
    // The current point, kept as the saved point.
    FVector2D TakePosition();
    UParticleSystemComponent* GetEffect() const;

    uint32 m_CursorFlags = 0;
    FVector2D m_CursorPoint;
    FVector2D m_LastPoint;
    FVector2D m_RequestPoint;
    FVector2D m_SavedPoint;
    float m_IdleTime = 0.0f;
};

// ---- Menu back, white and black screens ----

inline constexpr int32 DAXMENUBACK_IMAGE_WIDGET = 4;
inline constexpr int32 DAXMENUBACK_ANCHOR_WIDGET = 1;
inline constexpr float DAXWHITE_FADE_RATE = 0.4f;
inline constexpr uint8 DAXBLACK_LAYER = 9;

class UDaxMenuInfoPanelMenuBackPanel : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelMenuBackPanel, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: layer 3, scene 33.
    void Init() override;
    uint8 GetPanelLayer() const override { return 3; }
    FString GetPanelName() const override { return TEXT("party_bg_color"); }
    void DrawWidgets(FCanvas* Canvas) override;
};

class UDaxMenuInfoPanelEventWhiteScreen : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelEventWhiteScreen, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void BindAnimations() override { SetState(PELLWINDOW_OPENING); }
    uint8 GetPanelLayer() const override { return 10; }
    // The fade rises 0.4 a second to 1.
    void Tick(float DeltaSeconds) override;
    // White between black bars at the top and bottom, at the fade.
    void DrawWidgets(FCanvas* Canvas) override;
    float GetFade() const { return m_Fade; }

    float m_Fade = 0.0f;
};

class UDaxMenuInfoPanelErrorBlackScreen : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelErrorBlackScreen, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void BindAnimations() override { SetState(PELLWINDOW_OPENING); }
    // Opaque black over the whole screen.
    void DrawWidgets(FCanvas* Canvas) override;
};

// ---- Benchmark panel ----

inline constexpr uint32 DAXBENCH_MEASURING = 0x1;
inline constexpr float DAXBENCH_KEY_LOCK_SECONDS = 3.0f;

// What the panel shows of the measurement; Shown is false while a map jump
// is pending, no frame was counted or less than a second was measured.
struct FDaxBenchmarkFigures
{
    bool bShown = false;
    double Rate = 0.0; // 20 over the sum of the last 20 frame times
    int32 Frames = 0;
    double Seconds = 0.0;
    int32 RunFrames = 0;
    int32 RunSeconds = 0;
};

// The run overlay's panel: the benchmark run overlay's tick and draw over
// the panel's flags, key lock and prompt time.
class UDaxMenuInfoPanelBenchmark : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoPanelBenchmark, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, the benchmark screens' scene 75.
    void Init() override;
    // Opening with all three layers bound to "bench_and_result", then the
    // game input's key history started.
    void BindAnimations() override;
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    // Closing; the key history stopped.
    void Close() override;
    // The panel's tick, then while open the overlay's: the loading movie,
    // the key lock, the prompt and the abandon on Escape.
    void Tick(float DeltaSeconds) override;
    // The overlay's figures while measured.
    void DrawWidgets(FCanvas* Canvas) override;
    bool IsMeasuring() const { return (m_MeasureFlags & DAXBENCH_MEASURING) != 0; }
    // The live figures from the program-wide counters.
    FDaxBenchmarkFigures GetLiveFigures() const;
    // An abandoned run, as Escape under the prompt gives it: the measurement
    // stopped, the six run counters cleared, the jump to "BM0_0101".
    void AbandonRun();

    uint32 m_MeasureFlags = 0;
    float m_MeasureTimer = 0.0f; // the key lock
    float m_PromptTime = 0.0f;   // seconds the prompt still shows
};
