// The battle windows that the battle menu makes at battle start and that
// come with later work: the union lists and union windows, the command
// window, the critical trigger, growth, status info, the result counters,
// rewards. The navigation map is in HelpMap/PellBattleNaviMap.h, the 2-D
// cursor in HelpMap/PellCursor.h.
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
#include "Development/Src/QuorGame/Window/HelpMap/PellBattleNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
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
