// What the timeline built-ins ask of the host: the demise ring swap, the move
// camera's unit and the all-union run.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"

AActor* FQuorBattleHost::SwapInDemisePawn(int32 Unit)
{
    AQuorBattle* Host = Get();
    if (!Host)
        return nullptr;
    const int32 Ring = MoveUnitPawnToDemiseRing(*Host, Host->GetUnitPawn(Unit));
    return Ring >= 0 ? Host->GetUnitPawn(Ring) : nullptr;
}

void FQuorBattleHost::SetMoveCameraForceUnit(int32 Unit)
{
    if (AQuorBattle* Host = Get())
        Host->MoveCameraForceUnit = Unit;
}

void FQuorBattleHost::StartUnionRun(int32 Union)
{
    if (AQuorBattle* Host = Get())
        ::StartUnionRun(*Host, Union);
}

void FQuorBattleHost::StopUnionRun(int32 Union)
{
    if (AQuorBattle* Host = Get())
        ::StopUnionRun(*Host, Union);
}

void FQuorBattleHost::EndUnitPawnVorls()
{
    if (AQuorBattle* Host = Get())
        EndUnitPawnWalks(*Host);
}
