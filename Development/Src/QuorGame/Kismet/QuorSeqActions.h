// The game module's "Quor" Kismet actions (package "Engine"): menu control,
// loading covers, the disc-swap step, the union check, the benchmark loop
// and a few system actions. They set the impulses of their outputs
// themselves and do their immediate work when an input impulse arrives.
#pragma once

#include "Platform/Engine/Sequence.h"

#include <functional>

// What the actions ask of the game core without linking it: the loading
// screen and the resident loading. Filled by the core at start-up; an empty
// slot does nothing (the rate reads 0, as with no panel; the residents read
// not ready).
struct FQuorSeqActionLinks
{
    std::function<void(int32 Kind)> NowLoadingStart;
    std::function<void()> NowLoadingEnd;
    std::function<float()> NowLoadingGetRate;
    std::function<void()> StartResidentLoading;
    std::function<bool()> PollResidentLoading;
};
FQuorSeqActionLinks& QuorSeqAction_GetLinks();

// Sets the impulse of output Index directly (a disabled output too) and
// queues its linked inputs. False for an output that does not exist.
bool QuorSeqAction_SetOutputImpulse(USequenceOp* Op, int32 Index);

// Where the benchmark loop goes back to, and the movie it shows on the way.
inline constexpr const TCHAR* QUOR_BENCHMARK_LOOP_MAP = TEXT("BNC_0101");
inline constexpr const TCHAR* QUOR_LOADING_MOVIE = TEXT("Movies\\loading.bik");

// At the end of a benchmark run: with the loop flag set, output 0, the
// measurement stopped, the loading movie, the jump back to the start map and
// a new measurement; otherwise output 1.
class USeqAct_QuorBenchmarkIsLoop : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorBenchmarkIsLoop, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorBenchmarkIsLoop();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
    void OnReceivedImpulse() override;

private:
    void ReceiveInput(int32 Index);
};

// Opens the guild menu of GuildLabel and waits until it has closed.
class USeqAct_QuorGuildMenu : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorGuildMenu, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorGuildMenu();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateOp(float DeltaTime) override;

    FString GuildLabel; // a row label of "unit_emblem"
    bool bGuildOption = false;
};

// Sets (input 0) or clears (input 1) a line of the field message panel and
// waits until the line is no longer busy. MessageLine 0 is the panel's line 1.
class USeqAct_QuorFieldMessage : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorFieldMessage, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorFieldMessage();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateOp(float DeltaTime) override;
    int32 GetPanelLine() const { return MessageLine == 0 ? 1 : 0; }

    uint8 MessageLine = 0;
    FString MessageLabel;
    bool bMessageOption = false;

private:
    void ReceiveInput(int32 Index);
};

// Opens a menu or screen by MenuCommand (0..11), fires output 0, and fires
// output 1 once that menu has closed.
class USeqAct_QuorMenuCtrl : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorMenuCtrl, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorMenuCtrl();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateOp(float DeltaTime) override;

    uint8 MenuCommand = 0;
    FString GuildLabel; // commands 3 and 7

private:
    void ReceiveInput(int32 Index);
    // Whether the menu of MenuCommand is still up.
    bool IsAwaitedMenuOpen() const;
};

// Stores NaviDispGroup in the menu manager.
class USeqAct_QuorNaviDispGroup : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorNaviDispGroup, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorNaviDispGroup();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 NaviDispGroup = 0;
};

// A loading cover: input 0 starts it, input 1 ends it (output 0 at once);
// output 1 once the screen's rate or the fade has got there.
class USeqAct_QuorNowLoading : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorNowLoading, USequenceAction, CLASS_None, Engine)

public:
    enum ELoadingKind : uint8
    {
        Loading_Panel = 0,     // the now-loading panel (loading screen kind 3)
        Loading_Screen = 1,    // loading screen kind 2
        Loading_FadeBlack = 2, // fade layer 1 to black
        Loading_FadeWhite = 3, // fade layer 1 to white
        Loading_Screen4 = 4,   // loading screen kind 4
    };
    USeqAct_QuorNowLoading();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateOp(float DeltaTime) override;

    uint8 LoadingKind = 0;
    int32 PanelParam = -1; // negative: no panel
    float FadeTime = 0.0f;
    bool bLoadingStarted = false;

private:
    void ReceiveInput(int32 Index);
};

// The disc-swap step: output 0 on the impulse, output 1 on the next update
// (and on the impulse too when the swap is skipped or another input came).
class USeqAct_QuorDiskSwap : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorDiskSwap, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorDiskSwap();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateOp(float DeltaTime) override;

    uint8 bSkipSwap = 0;

private:
    void ReceiveInput(int32 Index);
};

// Opens the party menu on its union board when no union is usable or a party
// unit needs it, and fires output 0 once the menu has closed.
class USeqAct_QuorIllegalUnionCheck : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorIllegalUnionCheck, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorIllegalUnionCheck();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateOp(float DeltaTime) override;
    // Whether the sheets ask for the party menu.
    static bool NeedsPartyMenu();

private:
    void ReceiveInput(int32 Index);
};

// The start of a menu scene: kind 0 opens the title screen, kind 1 the
// location map, kind 2 the party menu with the field paused. Nothing inside
// the editor.
class USeqAct_QuorMenuStarting : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorMenuStarting, USequenceAction, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    uint8 MenuKind = 0;
};

// The scenario entries of the field menu panels (menu enable entries
// 13..22): input 0 shows them, 1 hides them, 2 turns each over.
class USeqAct_QuorToggleFieldMenu : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorToggleFieldMenu, USequenceAction, CLASS_None, Engine)

public:
    static constexpr int32 FirstEntry = 13;
    static constexpr int32 LastEntry = 22;
    USeqAct_QuorToggleFieldMenu();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Keeps the screen saver off (input 1 "Disable": the display is required)
// or lets it run again (input 0 "Enable").
class USeqAct_SetScreenSaverEnable : public USequenceAction
{
    DECLARE_CLASS(USeqAct_SetScreenSaverEnable, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_SetScreenSaverEnable();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Set while a sequence puts the field's core work to sleep (input 0
// "Sleep"); cleared by input 1 "Wake". The field menu closes its panels
// every frame while it is set.
extern int32 GQuorSleepCoreTask;

class USeqAct_QuorSleepCoreTaskOnEvent : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorSleepCoreTaskOnEvent, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorSleepCoreTaskOnEvent();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Starts the game's resident loading (once per run: later starts do nothing).
class USeqAct_QuorStaticDataLoad : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorStaticDataLoad, USequenceAction, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// The residents' ready test: output 0 "Ready" or output 1 "Not Ready".
class USeqAct_QuorStaticDataCheck : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorStaticDataCheck, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorStaticDataCheck();
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Sets the seconds between the worlds' garbage purges (0 or less: by request only).
class USeqAct_QuorAutoGcTimeSet : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorAutoGcTimeSet, USequenceAction, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    float GcTime = 0.0f;
};

// An achievement counter of the menu's system data: input 0 "Set" to
// Value, input 1 "Add" Value. Output 0 when the counter's group is
// complete afterwards, output 1 otherwise.
class USeqAct_QuorAchievementCtrl : public USequenceAction
{
    DECLARE_CLASS(USeqAct_QuorAchievementCtrl, USequenceAction, CLASS_None, Engine)

public:
    USeqAct_QuorAchievementCtrl();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    int32 AchievementIndex = 0; // 0..127
    int32 Value = 0;
};

// Hides (input 0), shows (1) or turns over (2) its target actors.
class USeqAct_ToggleHidden : public USeqAct_Toggle
{
    DECLARE_CLASS(USeqAct_ToggleHidden, USeqAct_Toggle, CLASS_None, Engine)

public:
    USeqAct_ToggleHidden();
    static void StaticRegisterProperties(UClass*) {}
    void ApplyToggle(UObject* Target, EToggle How) override;
};
