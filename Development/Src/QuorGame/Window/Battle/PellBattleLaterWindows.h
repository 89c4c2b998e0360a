// The battle windows that the battle menu makes at battle start and that
// come with later work: the union lists and union windows, the command
// window, the critical trigger, growth, status info, the result counters,
// rewards, the navigation map and the 2-D cursor.
//
// Least bodies: each is a window of its class that records the operations
// the battle menu calls, with their arguments, in order; they show nothing.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/FString.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The calls a least body got, in order.
struct FPellCallLog
{
    struct FCall
    {
        FCall(std::string InName, std::vector<int32> InArgs = {}) : Name(std::move(InName)), Args(std::move(InArgs)) {}
        std::string Name;
        std::vector<int32> Args;
        bool operator==(const FCall&) const = default;
    };
    std::vector<FCall> Calls;

    void Record(const char* Name, std::initializer_list<int32> Args = {}) { Calls.push_back({Name, Args}); }
    // How many calls of that name were recorded.
    int32 CountOf(const char* Name) const;
};

// The command window of the player's input.
class UPellBattleCommandWindow : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleCommandWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void CreatePanels();
    virtual void StartCommandInput() { Record("StartCommandInput"); }
    virtual void OpenConfirm() { Record("OpenConfirm"); }
};

class UPellBattleUnitInformation : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleUnitInformation, UPellGeneralWindow, CLASS_Transient, QuorGame)
};

// The battle navigation map (the radar of unions).
class UPellBattleNaviMap : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleNaviMap, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // First-time set-up: open and refresh.
    virtual void Reset();
    virtual void Refresh() { Record("Refresh"); }
    virtual void SetSituation(int32 N) { Record("SetSituation", {N}); }
    // The battle logic's update switch.
    virtual void SetUpdate(int32 bOn) { Record("SetUpdate", {bOn}); }
};

// The critical trigger's prompt and verdict.
class UPellBattleCriticalTrigger : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleCriticalTrigger, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void Start() { Record("Start"); }
    virtual void End() { Record("End"); }
    virtual void StartJT() { Record("StartJT"); }
    virtual void EndJT() { Record("EndJT"); }
    // Pressed button, verdict, defence flag.
    virtual void SetResult(int32 Button, int32 Verdict, int32 Defence)
    {
        Record("SetResult", {Button, Verdict, Defence});
    }
};

// The growth windows after a won battle.
class UPellBattleGrowthController : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleGrowthController, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void Start() { Record("Start"); }
    // 0 while it runs; 1 or 2 once done.
    virtual int32 GetProgress() const { return Progress; }

    int32 Progress = 0;
};

class UPellBattleMagicChance : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleMagicChance, UPellSelectWindow, CLASS_Transient, QuorGame)
};

// The four result counters: Start takes the value and opens.
class UPellBattleResultTurnNum : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleResultTurnNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void Start() { Record("Start"); }
};

class UPellBattleResultDefeatNum : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleResultDefeatNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void Start() { Record("Start"); }
};

class UPellBattleResultRankNum : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleResultRankNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void Start() { Record("Start"); }
};

class UPellBattleResultChainNum : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleResultChainNum, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    virtual void Start() { Record("Start"); }
};

// The rewards: 0 while it runs, 1 decided, 2 finished without a decision.
class UPellBattleRewardList : public UPellSelectWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleRewardList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void CreatePanels() override;
    void Close() override;
    virtual int32 GetResult() const { return Result; }

    int32 Result = 0;
};

class UPellBattleDismantleInfo : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleDismantleInfo, UPellGeneralWindow, CLASS_Transient, QuorGame)
};

class UPellBattleRewardHaveNum : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleRewardHaveNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
};

class UPellNegotiationsTalk : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellNegotiationsTalk, UPellGeneralWindow, CLASS_Transient, QuorGame)
};

class UPellNegotiationsCharaName : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellNegotiationsCharaName, UPellGeneralWindow, CLASS_Transient, QuorGame)
};

// The status information cycler.
class UPellBattleStatusInfo : public UPellGeneralWindow, public FPellCallLog
{
    DECLARE_CLASS(UPellBattleStatusInfo, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // Empties the list.
    virtual void Reset() { Record("Reset"); }
    // Reset, rebuild, then open.
    virtual void OpenInfo();
};

// The 2-D cursor effect of the map screens.
class UPellCursor2D : public UObject, public FPellCallLog
{
    DECLARE_CLASS(UPellCursor2D, UObject, CLASS_Transient, QuorGame)

public:
    virtual void CreateEffect(int32 Style) { Record("CreateEffect", {Style}); }
    virtual void SetVisible(int32 bOn) { Record("SetVisible", {bOn}); }
    // Towards (X, Y) at Speed; the values are kept whole in the record.
    virtual void MoveTo(float X, float Y, float Speed);
    virtual void SetColor(float R, float G, float B, float A);
    virtual void Release() { Record("Release"); }
};
