/*
 * Only registers the class; its behaviour comes from ACameraActor.
 */
#include "Development/Src/QuorGame/Window/PellCameraActor.h"

IMPLEMENT_CLASS(APellCameraActor)
