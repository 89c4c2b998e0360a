#include "Platform/Engine/Volume.h"

IMPLEMENT_CLASS(AVolume)
