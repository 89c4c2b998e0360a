// The camera actor of the map screens; the menu manager spawns one as the
// owner of its audio components. Least body until the map screens are
// built: a plain camera actor.
#pragma once

#include "Platform/Engine/Camera.h"

class APellCameraActor : public ACameraActor
{
    DECLARE_CLASS(APellCameraActor, ACameraActor, CLASS_None, QuorGame)
};
