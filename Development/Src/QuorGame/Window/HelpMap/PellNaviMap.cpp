/*
 * Sets the state that navigation maps share; the numbers are stored as given, without a range
 * check.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMap.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(APellNaviMap)

void APellNaviMap::SetMenuAway(bool bAway)
{
    // Only this bit changes, so hiding the map and sending it away stay independent.
    NaviFlags = bAway ? (NaviFlags | PNMF_MenuAway) : (NaviFlags & ~uint32(PNMF_MenuAway));
}

void APellNaviMap::SetVisible(bool bVisible)
{
    NaviFlags = bVisible ? (NaviFlags | PNMF_Visible) : (NaviFlags & ~uint32(PNMF_Visible));
}

void APellNaviMap::SetMapPosition(float X, float Y)
{
    MapX = X;
    MapY = Y;
}

void APellNaviMap::SetMapSize(float Width, float Height)
{
    MapWidth = Width;
    MapHeight = Height;
}

void APellNaviMap::SetIconSize(float Size)
{
    IconSize = Size;
}
