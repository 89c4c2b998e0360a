// The battle windows that the battle menu makes at battle start and that
// come with later work: the union lists and union windows, the command
// window, the critical trigger, growth, status info, the result counters,
// rewards, the navigation map and the 2-D cursor.
//
// Least bodies: each is a window of its class that records the operations
// the battle menu calls, with their arguments, in order; they show nothing.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleGrowthWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMagicChance.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardPanels.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCriticalTrigger.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnitInformation.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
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
    // A command decided for the marked union, and the last one taken back.
    virtual void PushDecision(int32 Union, int32 Target, int32 Command)
    {
        Record("PushDecision", {Union, Target, Command});
    }
    virtual void PopDecision() { Record("PopDecision"); }

    // The battle's fast speed, switched by the command window.
    bool bFastSpeed = false;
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
    // Places the cursor at once; GetPosition answers the last place.
    virtual void SetPosition(float X, float Y);
    virtual FVector2D GetPosition() const { return Position; }

    FVector2D Position{0.0f, 0.0f};
};
