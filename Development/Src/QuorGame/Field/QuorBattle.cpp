#include "Development/Src/QuorGame/Field/QuorBattle.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorBattle)

AQuorPawnBase* AQuorBattle::GetUnitPawn(int32 Index, bool /*bFlag*/) const
{
    return Index >= 0 && Index < QUOR_UNIT_PAWN_SLOTS ? UnitPawns[Index] : nullptr;
}

bool QuorBattle_IsRunning()
{
    for (TObjectIterator<AQuorBattle> It; It; ++It)
        if (!It->IsPendingKill() && It->bBattleRunning)
            return true;
    return false;
}
