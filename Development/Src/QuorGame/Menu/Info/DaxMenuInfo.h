// The info menu manager: it opens and closes the system screens (config,
// save/load, settings, skill help), keeps the shared panels (information,
// cursor, now-loading, menu back, white and black screens, benchmark), the
// quit confirmation, the sign-out message, the auto-save messages and the
// benchmark frame measurement. Every window is held by its window id (-1 for
// none) and found again on every use, so a window that is gone is a no-op.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Engine/Tickable.h"

#include <array>
#include <functional>

class UClass;
class UPellWindow;

// The program-wide counters of the benchmark run.
struct FDaxBenchmarkCounters
{
    static constexpr int32 RingSize = 20;

    int32 Frames = 0;      // frames counted in the current run
    double Seconds = 0.0;  // summed duration of the counted frames
    double LastTime = 0.0; // clock at the end of the last sample
    int32 PrevFrames = 0;
    double PrevSeconds = 0.0;
    int32 RunFrames = 0;  // sum of Frames over the runs started since the last stop
    int32 RunSeconds = 0; // sum of whole seconds over those runs
    int32 RingIndex = 0;  // newest entry of FrameTimes
    int32 FrameLogStart = 0; // frames in the benchmark log when the run started
    double FrameTimes[RingSize] = {};
};
FDaxBenchmarkCounters& DaxMenuInfo_GetBenchmarkCounters();
// The measurement's clock: the engine's seconds with its fixed offset.
double DaxMenuInfo_BenchmarkClock();

// Bits of the manager's flag word.
enum : uint32
{
    DAXMENUINFO_CONFIG_CANCELLED = 0x01,
    DAXMENUINFO_SAVELOAD_LEFT = 0x02,
    DAXMENUINFO_SAVELOAD_CLOSED = 0x04,
    DAXMENUINFO_SETTING_FLAG3 = 0x08,
    DAXMENUINFO_RESTART_NEEDED = 0x10,
    DAXMENUINFO_INFO_ALWAYS = 0x20,
    DAXMENUINFO_KEEP_LOADING_KIND = 0x40,
};

// What the manager asks of the libraries above it (the screens and panels,
// the game core, the field): filled where the game installs its links. An
// empty slot does nothing and answers 0, false or null.
struct FDaxMenuInfoLinks
{
    // ---- The screens' controllers ----
    // The controller's own opening, right after it was created.
    std::function<void(UPellWindow* Ctrl)> OpenScreen;
    // The config controller's mode and, at 0 or above, its cursor row; the
    // main panel's snap counter then 5.
    std::function<void(UPellWindow* Ctrl, uint8 Mode, int32 CursorRow)> SetConfigMode;
    std::function<void(UPellWindow* Ctrl, uint8 Mode)> SetSaveLoadMode;
    std::function<void(UPellWindow* Ctrl, int32 Action)> SetSkillHelpSkill;

    // ---- The shared panels ----
    std::function<void(UPellWindow* Panel, int32 Id, const FString& Text, float Seconds)> InfoAddMessage;
    std::function<void(UPellWindow* Panel, int32 Id)> InfoRemoveMessage;
    std::function<void(UPellWindow* Panel, int32 Id, const FString& Text)> InfoAppendText;
    std::function<void(UPellWindow* Panel)> InfoSkipFade;
    std::function<int32(UPellWindow* Panel)> InfoMessageCount;
    std::function<void(UPellWindow* Panel, float X, float Y)> CursorPlaceAt;
    std::function<FVector2D(UPellWindow* Panel)> CursorTakePosition;
    std::function<void(UPellWindow* Panel, int32 Tip, int32 Flag)> NowLoadingShow;
    std::function<void(UPellWindow* Panel)> NowLoadingStop;
    std::function<void(UPellWindow* Panel, float& OutBackdrop, float& OutContent)> NowLoadingFades;
    std::function<float(UPellWindow* Panel)> WhiteScreenFade;
    // The benchmark panel's measuring flags (bit 0) and timer.
    std::function<uint32*(UPellWindow* Panel)> BenchmarkFlags;
    std::function<float*(UPellWindow* Panel)> BenchmarkTimer;

    // ---- The game ----
    std::function<bool()> IsBenchmarkMap;
    // The field manager's map-jump state; -1 without a field manager.
    std::function<int32()> GetMapJumpState;
    // The first player controller's soft-reset bit.
    std::function<bool()> IsSoftResetting;
    // Pause reason 0 (the modal menu) set or cleared, then the pause state.
    std::function<void(bool bOn)> SetModalPause;
    // All pause reasons cleared, then the pause state.
    std::function<void()> ClearPauseReasons;
    // The auto-save of slot 0 (location, battle rank, play time, summary):
    // 1 started, 2 refused; its poll: 0 pending, 1 written, 2 failed.
    std::function<int32()> StartAutoSave;
    std::function<int32()> PollAutoSave;
    // The OpenAutomate driver.
    std::function<void()> StartHarnessBenchmark;
    std::function<void(float Score)> AddHarnessScore;
    std::function<void()> EndHarnessBenchmark;
    // After a measured run has ended and handed its score.
    std::function<void()> BenchmarkPassEnded;
    // The sign-out steps of the game after the pad's force feedback
    // stopped: a playing movie stopped, the loading screen ended.
    std::function<void()> StopForSignOut;
};
FDaxMenuInfoLinks& DaxMenuInfo_GetLinks();

class UDaxMenuInfo : public UObject, public FTickableObject
{
    DECLARE_CLASS(UDaxMenuInfo, UObject, CLASS_Transient, QuorGame)

public:
    UDaxMenuInfo();
    void BeginDestroy() override;
    // Made inside Outer (the menu manager) and rooted.
    static UDaxMenuInfo* Create(UObject* Outer);

    // The tickable part: auto-save end and the information panel's
    // visibility; nothing on the benchmark map.
    void Tick(float DeltaSeconds) override;

    // ---- Screens ----
    void SetConfigOpen(bool bOpen);
    void SetSaveLoadOpen(bool bOpen);
    void SetSettingOpen(bool bOpen);
    void SetSkillHelpOpen(bool bOpen);
    bool IsConfigOpen() const { return m_ConfigCtrl > 0; }
    bool IsSaveLoadOpen() const { return m_SaveLoadCtrl > 0; }
    bool IsSettingOpen() const { return m_SettingCtrl > 0; }
    bool IsSkillHelpOpen() const { return m_SkillHelpCtrl > 0; }
    bool IsInfoPanelOpen() const { return m_InfoPanel > 0; }
    UPellWindow* GetConfigCtrl() const { return FindCtrl(m_ConfigCtrl, TEXT("DaxMenuInfoConfigCtrl")); }
    UPellWindow* GetSaveLoadCtrl() const { return FindCtrl(m_SaveLoadCtrl, TEXT("DaxMenuInfoSaveLoadCtrl")); }
    UPellWindow* GetSettingCtrl() const { return FindCtrl(m_SettingCtrl, TEXT("DaxMenuInfoSettingCtrl")); }
    UPellWindow* GetSkillHelpCtrl() const
    {
        return FindCtrl(m_SkillHelpCtrl, TEXT("DaxMenuInfoSkillHelpCtrl"));
    }
    bool IsConfigCancelled() const { return (m_MenuFlags & DAXMENUINFO_CONFIG_CANCELLED) != 0; }
    bool IsSaveLoadLeft() const { return (m_MenuFlags & DAXMENUINFO_SAVELOAD_LEFT) != 0; }
    bool IsSettingFlag3() const { return (m_MenuFlags & DAXMENUINFO_SETTING_FLAG3) != 0; }
    bool IsRestartNeeded() const { return (m_MenuFlags & DAXMENUINFO_RESTART_NEEDED) != 0; }
    // 0 title, 1 party menu, 2 battle (cursor on the first shown battle
    // option row of 13, 14, 15, else 12).
    void SetConfigMode(uint8 Mode);
    void SetSaveLoadMode(uint8 Mode);
    void SetSkillHelpSkill(int32 Action);

    // ---- Information panel ----
    void SetInfoPanelOpen(bool bOpen);
    void AddInfoMessage(int32 Id, const FString& Text, float Seconds);
    void RemoveInfoMessage(int32 Id);
    void SetInfoMessageText(int32 Id, const FString& Text);
    void SkipInfoPanelFade();
    // The last text given to each of the menu manager's five slots.
    struct FInfoMessage
    {
        bool bShown = false;
        FString Text;
        float Seconds = 0.0f;
    };
    std::array<FInfoMessage, 5> InfoMessages;

    // ---- Cursor ----
    void ShowCursorAt(float X, float Y);
    FVector2D GetCursorPosition();

    // ---- Now-loading ----
    void EnsureNowLoadingPanel();
    void ShowNowLoading(int32 Tip, int32 Flag);
    void StopNowLoading();
    // The panel's window, null when none is open.
    UPellWindow* GetNowLoadingPanel() const;
    // The panel's two fades (backdrop, content); false without a panel.
    bool GetNowLoadingFades(float& OutBackdrop, float& OutContent) const;

    // ---- Menu back, white and black screens ----
    void SetMenuBackPanelVisible(bool bVisible);
    void HideMenuBackPanel();
    void SetWhiteScreenVisible(bool bVisible);
    float GetWhiteScreenAlpha() const;
    void SetBlackScreenVisible(bool bVisible);

    // ---- Quit confirmation and sign-out ----
    void OpenQuitConfirm();
    // 1 when answered or none is open, 0 while waiting.
    int32 UpdateQuitConfirm();
    bool IsQuitRequested() const { return (m_QuitFlags & 1u) != 0; }
    void ShowSignOutMessage();
    int32 IsSignOutMessageGone();

    // ---- All windows, auto-save ----
    void CloseAllWindows();
    void StartAutoSave();
    bool IsAutoSaving() const { return m_AutoSaveState != 0; }

    // ---- Benchmark measurement ----
    void EnsureBenchmarkPanel();
    void StartBenchmarkMeasure();
    void StopBenchmarkMeasure();
    // A run cut short: the measurement stopped without a score, the
    // harness's run ended, and the run's frames kept out of the benchmark log.
    void AbandonBenchmarkMeasure();
    // Once per frame from the engine loop, before the engine tick.
    void SampleBenchmarkFrame();
    void GetBenchmarkResult(double& OutSeconds, int32& OutFrames) const;
    void GetLastBenchmarkResult(double& OutSeconds, int32& OutFrames) const;
    // The benchmark panel's measuring bit.
    bool IsMeasuringBenchmarkScore() const;

    // Members, in order: window ids (-1 for none), then the words.
    int32 m_ConfigCtrl = -1;
    int32 m_SaveLoadCtrl = -1;
    int32 m_SettingCtrl = -1;
    int32 m_SkillHelpCtrl = -1;
    int32 m_InfoPanel = -1;
    int32 m_CursorPanel = -1;
    int32 m_NowLoadingPanel = -1;
    int32 m_MenuBackPanel = -1;
    int32 m_WhiteScreen = -1;
    int32 m_BlackScreen = -1;
    int32 m_SignOutMessage = -1;
    int32 m_QuitConfirm = -1;
    int32 m_BenchmarkPanel = -1;
    uint32 m_MenuFlags = 0;
    int32 m_MenuBackCount = 0;
    uint32 m_QuitFlags = 0;
    int32 m_AutoSaveState = 0;

    // The names the screens and the window manager use for the same members.
    int32& ConfigHandle = m_ConfigCtrl;
    int32& SaveLoadHandle = m_SaveLoadCtrl;
    int32& SettingHandle = m_SettingCtrl;
    int32& SkillHelpHandle = m_SkillHelpCtrl;
    int32& ExclusiveWindowId = m_QuitConfirm;
    uint32& ConfigFlags = m_MenuFlags;
    uint32& SaveLoadFlags = m_MenuFlags;
    uint32& SettingFlags = m_MenuFlags;
    uint32& StateWord = m_MenuFlags;

private:
    void EndBenchmarkMeasure(bool bReport);
    // The window of Id when it is of the class named (or derives from it).
    UPellWindow* FindOfClass(int32 Id, const TCHAR* ClassName) const;
    UPellWindow* FindCtrl(int32 Id, const TCHAR* ClassName) const { return FindOfClass(Id, ClassName); }
    // A controller of the class named, created and opened unless open.
    void OpenCtrl(int32& Id, const TCHAR* ClassName);
    // A panel of the class named, created and its animations bound, unless
    // Id names one; the panel.
    UPellWindow* EnsurePanel(int32& Id, const TCHAR* ClassName);
    // The window's Close when it is there; the id -1 in any case.
    static void CloseWindow(int32& Id);
    UPellWindow* FindBenchmarkPanel() const
    {
        return FindOfClass(m_BenchmarkPanel, TEXT("DaxMenuInfoPanelBenchmark"));
    }
    void ShowActiveHelp(const TCHAR* Label, float Seconds);
};
