// What the timeline side asks of the host: the demise ring swap, the move
// camera's unit and the all-union run (the built-ins), the battle's centres
// and pawn deletes (the global effect actor's frame).
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"

#include "Development/Src/QuorGame/Field/Host/QuorBattleHostRows.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"

#include <algorithm>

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

// Per side (unions 0-7, 8-15): the middle of the enabled unions' bounding
// rectangle and their mean yaw (the first row's yaw plus the mean signed
// 16-bit difference of the others); a side without unions keeps its values.
// The battle's centre and yaw are those of the two sides taken together.
void FQuorBattleHost::UpdateBattleCentres()
{
    AQuorBattle* Host = Get();
    if (!Host)
        return;
    for (int32 Side = 0; Side < 2; ++Side)
    {
        float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
        int32 Base = 0, Diffs = 0, Count = 0;
        for (int32 U = Side * 8; U < Side * 8 + 8; ++U)
        {
            const FUnionBattleRow* Row = QuorBattle_UnionRow(U);
            if (!Row || Row->km_is_enable == 0)
                continue;
            const float X = float(Row->km_pos_x), Y = float(Row->km_pos_y);
            const int32 Yaw = Row->km_angle & 0xFFFF;
            if (Count == 0)
            {
                MinX = MaxX = X;
                MinY = MaxY = Y;
                Base = Yaw;
            }
            else
            {
                MinX = std::min(MinX, X);
                MaxX = std::max(MaxX, X);
                MinY = std::min(MinY, Y);
                MaxY = std::max(MaxY, Y);
                Diffs += int16(uint16(Yaw - Base));
            }
            ++Count;
        }
        if (Count == 0)
            continue;
        Host->SideCentre[Side] = FVector((MinX + MaxX) * 0.5f, (MinY + MaxY) * 0.5f, 0.0f);
        Host->SideYaw[Side] = (Base + Diffs / Count) & 0xFFFF;
    }
    Host->BattleCentre = FVector((Host->SideCentre[0].X + Host->SideCentre[1].X) * 0.5f,
                                 (Host->SideCentre[0].Y + Host->SideCentre[1].Y) * 0.5f, 0.0f);
    Host->BattleYaw = (Host->SideYaw[0] + int16(uint16(Host->SideYaw[1] - Host->SideYaw[0])) / 2) & 0xFFFF;
    FrameBattleCentre(*Host);
}

void FQuorBattleHost::DeleteUnitPawn(AActor* Pawn, bool bForce)
{
    AQuorBattle* Host = Get();
    if (auto* Unit = Cast<AQuorPawnBase>(Pawn); Host && Unit)
        ::DeleteUnitPawn(*Host, Unit, bForce);
}
