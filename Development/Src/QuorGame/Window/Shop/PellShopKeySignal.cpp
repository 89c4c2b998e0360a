#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"

IMPLEMENT_CLASS(UPellShopKeySignal)
