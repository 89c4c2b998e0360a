#include "Platform/Engine/Pawn.h"

IMPLEMENT_CLASS(APawn)
