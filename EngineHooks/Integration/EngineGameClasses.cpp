#include "EngineHooks/Integration/EngineGameClasses.h"

#include "EngineHooks/Integration/EngineGameClassList.h"
#include "EngineHooks/Integration/ParticleComponentNatives.h"

namespace
{
#define VDK_CLASS_BUILT(TClass, Config)                                                                      \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), &TClass::StaticClass, nullptr},
#define VDK_CLASS_PENDING(TClass, Config)                                                                    \
    FClassListRow{EClassListStep::Class, TEXT(#TClass), TEXT(#Config), nullptr, nullptr},
// A class of this package with natives brings its lookup function EngineNativeLookup_<Class>.
#define VDK_CLASS_NATIVES(TClass)                                                                            \
    FClassListRow{EClassListStep::Natives, TEXT(#TClass), nullptr, nullptr, &EngineNativeLookup_##TClass},

constexpr FClassListRow EngineGameClasses[] = {
    VDK_ENGINE_GAME_CLASS_LIST(VDK_CLASS_BUILT, VDK_CLASS_PENDING, VDK_CLASS_NATIVES)};

#undef VDK_CLASS_BUILT
#undef VDK_CLASS_PENDING
#undef VDK_CLASS_NATIVES
} // namespace

FClassList GetEnginePackageGameClassList()
{
    return {TEXT("Engine"), EngineGameClasses};
}

void RegisterEnginePackageGameClasses(int32& LookupCount)
{
    RunClassList(GetEnginePackageGameClassList(), LookupCount);
    RegisterParticleComponentNatives(LookupCount);
}

void EnginePackageGameClassRegistrant()
{
    int32 Count = int32(GetNativeLookups().size());
    RegisterEnginePackageGameClasses(Count);
}
