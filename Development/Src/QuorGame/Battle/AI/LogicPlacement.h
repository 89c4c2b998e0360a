// The placement solver of the battle board: circles (units, unions or
// formation groups) kept as boxes, moved onto open ground of the AI map by a
// ring search over its cells and pushed apart where they overlap. The
// formation layouts that use it are in LogicFormationLayout.h.
#pragma once

#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/Math.h"

// World coordinates of the board have an absolute value below this.
inline constexpr float AIPATH_BOARD_LIMIT = 25600.0f;
inline constexpr int32 AIPATH_MAX_RING = 1024;
inline constexpr int32 AIPATH_MAX_PASSES = 20;

struct FQuorAINode
{
    float min_x = 0.0f, min_y = 0.0f, max_x = 0.0f, max_y = 0.0f; // box, or a segment (start x, y, end x, y)
    float radius = 0.0f;
    int32 id = -1; // a unit, a union, a group index or -1
    uint8 fixed = 0;
    uint8 placed = 0;

    float CenterX() const { return (min_x + max_x) * 0.5f; }
    float CenterY() const { return (min_y + max_y) * 0.5f; }
    // Shifts the whole box so that its centre lands on (X, Y).
    void MoveCenterTo(float X, float Y);
};

struct FQuorAIGroupEntry
{
    float x = 0.0f, y = 0.0f; // the union's formation centre
    int32 id = -1;            // the union's first unit (union * 5)
};

struct FQuorAIGroup
{
    float min_x = 0.0f, min_y = 0.0f, max_x = 0.0f, max_y = 0.0f;
    int32 key = 0;
    float area = 0.0f;
    TArray<FQuorAIGroupEntry> entries;

    float CenterX() const { return (min_x + max_x) * 0.5f; }
    float CenterY() const { return (min_y + max_y) * 0.5f; }
    // The box and every entry shifted by (Dx, Dy), or so that the centre lands on (X, Y).
    void MoveBy(float Dx, float Dy);
    void MoveTo(float X, float Y) { MoveBy(X - CenterX(), Y - CenterY()); }
};

// Cells of a box: columns X0 <= x < X1 and rows Y0 <= y < Y1; a box with
// X1 equal to X0 covers column X0 alone, and the same for rows.
struct FAImapCellBox
{
    int32 X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool operator==(const FAImapCellBox&) const = default;
};

using FAImapCellTest = bool (*)(int32 Value);

class CQuorAIPath
{
public:
    // The solver works on Map, which the battle host holds for as long as the solver lives.
    explicit CQuorAIPath(const UQuorBattleAImap& InMap) : Map(&InMap) {}
    virtual ~CQuorAIPath() = default;

    const UQuorBattleAImap& GetMap() const { return *Map; }

    // Clamps the position into the board and appends a node; its index.
    int32 AddNode(float X, float Y, float Z, float Radius, int32 Id, bool bFixed);
    FQuorAINode& GetNode(int32 Index) { return nodes[size_t(Index)]; }
    const FQuorAINode& GetNode(int32 Index) const { return nodes[size_t(Index)]; }
    int32 GetNodeCount() const { return int32(nodes.size()); }
    // Empties the nodes and every group with its entries.
    void Clear();

    // The cell box of a node's box.
    FAImapCellBox NodeCellBox(const FQuorAINode& Node) const;
    // 1 when a covered cell fails Test (cells off the board read 0).
    int32 IsBoxBlocked(const FAImapCellBox& Box, FAImapCellTest Test) const;
    // 1 when the node was moved onto open ground (its box snapped to cell
    // edges); 0 when it was on open ground already or no place was found.
    int32 MoveNodeToOpenCell(int32 Index);
    // Direction 0-3 of the ring table: 0 and Box moved when a free position
    // on that side of ring Ring was found, else 1.
    int32 TryRingSide(FAImapCellBox& Box, int32 Ring, int32 Direction) const;
    // Pushes overlapping nodes apart and onto open ground.
    void ResolveOverlaps();
    // Turns node Index, read as a segment with band width radius, so that
    // fewer blocked cells lie under its band.
    void OrientNodeSegment(int32 Index, bool bPivotAtEnd);
    // Moves the point to the nearest open place for a circle of Radius.
    void FindOpenSpot(FVector& Point, float Radius);
    // 1 and Out where a line from the board edge at Angle (65536 a turn)
    // toward the centre first reaches open ground Width wide, else 0.
    int32 FindOpenFromEdge(int32 Angle, float Width, FAImapPoint& Out) const;

    // Formation layouts (LogicFormationLayout.cpp).
    FQuorAIGroup& AddToGroup(float X, float Y, float HalfWidth, float HalfHeight, int32 Id, int32 Key);
    void SeparateGroups();
    void LayoutEntry();
    void LayoutLockupGroups();
    void RelayoutUnits();

    TArray<FQuorAINode> nodes;
    TArray<FQuorAIGroup> groups;

private:
    const UQuorBattleAImap* Map;
};

// Two boxes (nodes or groups) overlap on both axes; touching counts.
template <class A, class B> bool AIPath_BoxesTouch(const A& L, const B& R)
{
    return L.min_x <= R.max_x && R.min_x <= L.max_x && L.min_y <= R.max_y && R.min_y <= L.max_y;
}

// round(atan2(Dy, Dx) * 65535 / (2 pi)): the 16-bit angle of a direction (not masked).
int32 AIPath_AngleOf(float Dy, float Dx);
