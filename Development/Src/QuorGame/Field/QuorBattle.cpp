#include "Development/Src/QuorGame/Field/QuorBattle.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorBattle)

bool QuorBattle_IsRunning()
{
    for (TObjectIterator<AQuorBattle> It; It; ++It)
        if (!It->IsPendingKill() && It->bBattleRunning)
            return true;
    return false;
}
