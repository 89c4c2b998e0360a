// The battle test's pawns take their bodies from the battle host's model set-up.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

namespace
{
[[maybe_unused]] const bool GPawnModelLinkInstalled = []
{
    FVFXVorlManager::Links().SetupPawnModel = [](AQuorPawnBase* Pawn, const FString& ModelText)
    { SetupUnitPawnModel(Pawn, ModelText); };
    return true;
}();
} // namespace
