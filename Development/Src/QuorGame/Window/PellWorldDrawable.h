// What the window, menu and map managers, the map bases and the cursors
// implement to draw over the world from the current world's drawable list.
#pragma once

#include "Platform/Engine/World.h"

class FPellWorldDrawable : public FWorldDrawable
{
};
