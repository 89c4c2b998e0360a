#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"

#include "Platform/Core/Object/Class.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UPellBattleUnionStatusList)
IMPLEMENT_CLASS(UPellBattleSwitchTargetList)
IMPLEMENT_CLASS(UPellBattleCommandWindow)
IMPLEMENT_CLASS(UPellBattleActiveUnionWindow)
IMPLEMENT_CLASS(UPellBattleTargetUnionWindow)
IMPLEMENT_CLASS(UPellBattleUnitInformation)
IMPLEMENT_CLASS(UPellBattleNaviMap)
IMPLEMENT_CLASS(UPellBattleCriticalTrigger)
IMPLEMENT_CLASS(UPellBattleGrowthController)
IMPLEMENT_CLASS(UPellBattleMagicChance)
IMPLEMENT_CLASS(UPellBattleResultTurnNum)
IMPLEMENT_CLASS(UPellBattleResultDefeatNum)
IMPLEMENT_CLASS(UPellBattleResultRankNum)
IMPLEMENT_CLASS(UPellBattleResultChainNum)
IMPLEMENT_CLASS(UPellBattleRewardList)
IMPLEMENT_CLASS(UPellBattleDismantleInfo)
IMPLEMENT_CLASS(UPellBattleRewardHaveNum)
IMPLEMENT_CLASS(UPellNegotiationsTalk)
IMPLEMENT_CLASS(UPellNegotiationsCharaName)
IMPLEMENT_CLASS(UPellBattleStatusInfo)
IMPLEMENT_CLASS(UPellCursor2D)

namespace
{
// The union windows show themselves in every situation but 0 and 5 to 9.
bool _ShownInSituation(int32 N)
{
    return N != 0 && !(N >= 5 && N <= 9);
}
} // namespace

int32 FPellCallLog::CountOf(const char* Name) const
{
    return int32(std::count_if(Calls.begin(), Calls.end(), [Name](const FCall& C) { return C.Name == Name; }));
}

// Opening puts a window into state 1, as every window's open does.
void UPellBattleUnionStatusList::CreatePanels()
{
    Record("CreatePanels");
    SetState(PELLWINDOW_OPENING);
}

void UPellBattleUnionStatusList::SetMode(int32 N)
{
    Record("SetMode", {N});
    Mode = N;
}

void UPellBattleSwitchTargetList::CreatePanels()
{
    Record("CreatePanels");
    SetState(PELLWINDOW_OPENING);
}

void UPellBattleSwitchTargetList::SetSituation(int32 N)
{
    Record("SetSituation", {N});
    Situation = N;
}

void UPellBattleCommandWindow::CreatePanels()
{
    Record("CreatePanels");
    SetState(PELLWINDOW_OPENING);
}

void UPellBattleActiveUnionWindow::SetSituation(int32 N)
{
    Record("SetSituation", {N});
    bShownInSituation = _ShownInSituation(N);
}

void UPellBattleTargetUnionWindow::SetSituation(int32 N)
{
    Record("SetSituation", {N});
    bShownInSituation = _ShownInSituation(N);
}

void UPellBattleNaviMap::Reset()
{
    Record("Reset");
    SetState(PELLWINDOW_OPENING);
}

void UPellBattleRewardList::CreatePanels()
{
    Record("CreatePanels");
    SetState(PELLWINDOW_OPENING);
}

void UPellBattleRewardList::Close()
{
    Record("Close");
    UPellSelectWindow::Close();
}

void UPellBattleStatusInfo::OpenInfo()
{
    Record("OpenInfo");
    SetState(PELLWINDOW_OPENING);
}

void UPellCursor2D::MoveTo(float X, float Y, float Speed)
{
    Record("MoveTo", {int32(std::lround(X)), int32(std::lround(Y)), int32(std::lround(Speed))});
}

void UPellCursor2D::SetColor(float R, float G, float B, float A)
{
    // Colour channels in 1/255 steps.
    auto Step = [](float V) { return int32(std::lround(V * 255.0f)); };
    Record("SetColor", {Step(R), Step(G), Step(B), Step(A)});
}
