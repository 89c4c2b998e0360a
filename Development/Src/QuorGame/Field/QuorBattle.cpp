/*
 * Keeps the battle host's pawn table and union records and answers lookups into them by slot, unit
 * or union. Units map to unions by dividing by five, and lookups outside the tables give null.
 * ResetUnitTables empties both tables and decides whether move records are handed out at all.
 */
#include "Development/Src/QuorGame/Field/QuorBattle.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(AQuorBattle)
IMPLEMENT_CLASS(AQuorBattleCameraActor)

AQuorBattle::AQuorBattle() = default;
AQuorBattle::~AQuorBattle() = default;

void AQuorBattle::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (AQuorPawnBase* Pawn : UnitPawns)
        if (Pawn)
            Out.push_back(Pawn);
    if (BattleCamera)
        Out.push_back(BattleCamera);
    if (AIMap)
        Out.push_back(AIMap);
}

AQuorPawnBase* AQuorBattle::GetUnitPawn(int32 Index, bool /*bFlag*/) const
{
    return Index >= 0 && Index < QUOR_UNIT_PAWN_SLOTS ? UnitPawns[Index] : nullptr;
}

AQuorPawnBase* AQuorBattle::GetUnionLeaderPawn(int32 Unit) const
{
    const int32 Union = Unit / QUOR_UNITS_PER_UNION;
    // Unit is tested itself because -3 / 5 truncates to 0 and would pass as union 0. Unions 16 and
    // 17 cover the demise ring: unit 83 searches slots 80 to 84.
    if (Unit < 0 || Union >= 18)
        return nullptr;
    for (int32 Slot = Union * QUOR_UNITS_PER_UNION; Slot < (Union + 1) * QUOR_UNITS_PER_UNION; ++Slot)
        if (UnitPawns[Slot])
            return UnitPawns[Slot];
    return nullptr;
}

FQuorUnionMove* AQuorBattle::GetUnionMove(int32 Union)
{
    return bUnitTables && Union >= 0 && Union < QUOR_UNION_MOVES ? &UnionMoves[size_t(Union)] : nullptr;
}

FQuorUnionMove* AQuorBattle::GetUnionMoveOfUnit(int32 Unit)
{
    return Unit >= 0 ? GetUnionMove(Unit / QUOR_UNITS_PER_UNION) : nullptr;
}

void AQuorBattle::ResetUnitTables(bool bLive)
{
    for (AQuorPawnBase*& Slot : UnitPawns)
        Slot = nullptr;
    for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
    {
        UnionMoves[size_t(U)] = FQuorUnionMove();
        // Set in either mode; bLive only decides whether GetUnionMove returns the records.
        UnionMoves[size_t(U)].FirstUnit = U * QUOR_UNITS_PER_UNION;
    }
    bUnitTables = bLive;
}

bool QuorBattle_IsRunning()
{
    // A host about to be destroyed does not count, even with its running flag still set.
    for (TObjectIterator<AQuorBattle> It; It; ++It)
        if (!It->IsPendingKill() && It->IsRunning())
            return true;
    return false;
}
