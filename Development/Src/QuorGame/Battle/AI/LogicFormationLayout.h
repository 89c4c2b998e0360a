// Whole-battle placements on the solver of LogicPlacement.h: the entry
// layout of the unions' formation groups, the lock-up layout that gathers
// locked-up unions and turns them to face each other, the relayout that
// pushes unit models apart onto open ground, and the turn-around of all
// unions. Models and union movement records are reached through the battle
// host's board services; FBattlePawnTable stands in for the host until it exists.
#pragma once

#include "Development/Src/QuorGame/Battle/AI/LogicPlacement.h"

#include <array>

inline constexpr int32 BATTLE_PAWN_COUNT = 90;

// What the layouts use of a unit's model.
struct FBattlePawn
{
    FVector Location;
    int32 Yaw = 0; // 65536 a turn
    float CollisionRadius = 0.0f;
    bool bPendingTurn = false; // set by the effect actor while it turns the model
};

// What the layouts use of a union's movement record.
struct FBattleUnionMove
{
    FVector Position;                 // current position
    float MeetX = 0.0f, MeetY = 0.0f; // lock-up meeting point
};

// The battle host's board services.
class FQuorBattleBoard
{
public:
    virtual ~FQuorBattleBoard() = default;
    // The unit's model (0-89), null for an empty slot or another index.
    virtual FBattlePawn* GetUnitPawn(int32 Unit) = 0;
    // The union's movement record (0-15), null for another index.
    virtual FBattleUnionMove* GetUnionMove(int32 Union) = 0;
    // The unit's offset within its union's formation turned by a 16-bit angle.
    virtual FVector RotateUnitLayoutPosition(int32 Unit, int32 Angle) = 0;
    // The model's location with z lowered to its ground point.
    virtual FVector GetPawnGroundLocation(const FBattlePawn& Pawn) = 0;
    // The battle main menu is open.
    virtual bool IsMainMenuOpen() const = 0;
    // The current AI map's solver, or null.
    virtual CQuorAIPath* GetAIPath() = 0;
};

// The board services the layouts use (null: the layouts do nothing).
void BattleBoard_SetHost(FQuorBattleBoard* Host);
FQuorBattleBoard* BattleBoard_GetHost();

// Stand-in for the battle host: a table of models and movement records, the
// ground at height 0, and each unit's formation offset taken from its
// pos_jin_x, pos_jin_y turned through the engine's sine table. It installs
// itself as the host while it lives.
class FBattlePawnTable : public FQuorBattleBoard
{
public:
    explicit FBattlePawnTable(const UQuorBattleAImap& Map);
    ~FBattlePawnTable() override;
    FBattlePawnTable(const FBattlePawnTable&) = delete;
    FBattlePawnTable& operator=(const FBattlePawnTable&) = delete;

    // Gives the unit a model at (X, Y, Z) of collision radius Radius.
    FBattlePawn& AddPawn(int32 Unit, float X, float Y, float Z, float Radius);
    void RemovePawn(int32 Unit) { bHasPawn[size_t(Unit)] = false; }

    FBattlePawn* GetUnitPawn(int32 Unit) override;
    FBattleUnionMove* GetUnionMove(int32 Union) override;
    FVector RotateUnitLayoutPosition(int32 Unit, int32 Angle) override;
    FVector GetPawnGroundLocation(const FBattlePawn& Pawn) override;
    bool IsMainMenuOpen() const override { return bMainMenuOpen; }
    CQuorAIPath* GetAIPath() override { return &Path; }

    bool bMainMenuOpen = false;

private:
    CQuorAIPath Path;
    std::array<FBattlePawn, BATTLE_PAWN_COUNT> Pawns{};
    std::array<bool, BATTLE_PAWN_COUNT> bHasPawn{};
    std::array<FBattleUnionMove, 16> Moves{};
    FQuorBattleBoard* Previous = nullptr;
};

// (A - 32768) AND 65535.
int32 Layout_TurnRound(int32 Angle);
// Turns every enabled union and its entered units round (models stay); -1.
int32 TurnAllUnionsAround();
