#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"

#include "Platform/Core/Object/Class.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UPellBattleNaviMap)
IMPLEMENT_CLASS(UPellCursor2D)

int32 FPellCallLog::CountOf(const char* Name) const
{
    return int32(std::count_if(Calls.begin(), Calls.end(), [Name](const FCall& C) { return C.Name == Name; }));
}

void UPellBattleNaviMap::Reset()
{
    Record("Reset");
    SetState(PELLWINDOW_OPENING);
}

void UPellCursor2D::MoveTo(float X, float Y, float Speed)
{
    Record("MoveTo", {int32(std::lround(X)), int32(std::lround(Y)), int32(std::lround(Speed))});
}

void UPellCursor2D::SetPosition(float X, float Y)
{
    Position = FVector2D(X, Y);
    Record("SetPosition", {int32(std::lround(X)), int32(std::lround(Y))});
}

void UPellCursor2D::SetColor(float R, float G, float B, float A)
{
    // Colour channels in 1/255 steps.
    auto Step = [](float V) { return int32(std::lround(V * 255.0f)); };
    Record("SetColor", {Step(R), Step(G), Step(B), Step(A)});
}
