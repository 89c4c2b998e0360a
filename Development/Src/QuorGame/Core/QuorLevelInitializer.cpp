#include "Development/Src/QuorGame/Core/QuorLevelInitializer.h"

IMPLEMENT_CLASS(UQuorLevelInitializer)
