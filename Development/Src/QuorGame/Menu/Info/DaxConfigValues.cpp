#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"

void FDaxConfigValues::Read(FDaxConfigValues& /*Record*/, int32 /*Item*/) {}

void FDaxConfigValues::Apply(const FDaxConfigValues& /*Record*/, int32 /*Item*/) {}
