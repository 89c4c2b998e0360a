#include "Development/Src/QuorGame/Field/QuorBattle.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorBattle)
