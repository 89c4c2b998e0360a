/*
 * Places circles on the battle board in two coordinate systems: pushes between nodes work in world
 * units, while the search for open ground works on integer cell boxes. AddNode clamps a position
 * and stores it; MoveNodeToOpenCell turns the node's box into cells, lets TryRingSide probe one
 * ring side after another, and writes the cell box found back as world bounds. ResolveOverlaps
 * alternates pushes with that search until a pass changes nothing. The nodes list is shared state:
 * FindOpenSpot empties it before and after its own use, so it must not run in the middle of a
 * layout.
 */
#include "Development/Src/QuorGame/Battle/AI/LogicPlacement.h"

#include <cmath>

namespace
{
// The ring sides in the order they are tried: (cell y step, cell x step).
constexpr struct
{
    // The row step comes first here, while Shift takes the column step first.
    int32 DY, DX;
} RingDirections[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool IsOpenTest(int32 Value)
{
    return UQuorBattleAImap::IsOpenCellValue(Value);
}

// The two sides pull the circle's edge to 100 units inside the limit: with V -25550 and R 200 the
// edge would be at -25750, so V becomes -25300 and the edge -25500. The upper test includes
// equality because coordinates must stay below the limit.
float ClampIntoBoard(float V, float R)
{
    if (V - R < -AIPATH_BOARD_LIMIT)
        return R - (AIPATH_BOARD_LIMIT - 100.0f);
    if (V + R >= AIPATH_BOARD_LIMIT)
        return (AIPATH_BOARD_LIMIT - 100.0f) - R;
    return V;
}

bool IsOffBoard(const FAImapCellBox& B)
{
    return B.X0 < 0 || B.Y0 < 0 || B.X1 >= AIMAP_CELLS_PER_SIDE || B.Y1 >= AIMAP_CELLS_PER_SIDE;
}

// Off the board on all four sides at once: the slide along a ring side only
// skips such a box, which no real box is (an off-board cell fails the test anyway).
bool IsOffBoardEverywhere(const FAImapCellBox& B)
{
    return B.X0 < 0 && B.Y0 < 0 && B.X1 >= AIMAP_CELLS_PER_SIDE && B.Y1 >= AIMAP_CELLS_PER_SIDE;
}

void Shift(FAImapCellBox& B, int32 Dx, int32 Dy)
{
    B.X0 += Dx;
    B.X1 += Dx;
    B.Y0 += Dy;
    B.Y1 += Dy;
}
} // namespace

void FQuorAINode::MoveCenterTo(float X, float Y)
{
    const float Dx = X - CenterX(), Dy = Y - CenterY();
    min_x += Dx;
    max_x += Dx;
    min_y += Dy;
    max_y += Dy;
}

void FQuorAIGroup::MoveBy(float Dx, float Dy)
{
    min_x += Dx;
    max_x += Dx;
    min_y += Dy;
    max_y += Dy;
    for (FQuorAIGroupEntry& E : entries)
    {
        E.x += Dx;
        E.y += Dy;
    }
}

// A quarter turn gives round(16383.75) = 16384. Directions with negative Dy give negative angles,
// which callers must wrap to 16 bits themselves if they need 0 to 65535.
int32 AIPath_AngleOf(float Dy, float Dx)
{
    return appRound(appAtan2(Dy, Dx) * 65535.0f / (2.0f * PI));
}

int32 CQuorAIPath::AddNode(float X, float Y, float, float Radius, int32 Id, bool bFixed)
{
    X = ClampIntoBoard(X, Radius);
    Y = ClampIntoBoard(Y, Radius);
    FQuorAINode Node;
    Node.min_x = X - Radius;
    Node.max_x = X + Radius;
    Node.min_y = Y - Radius;
    Node.max_y = Y + Radius;
    Node.radius = Radius;
    Node.id = Id;
    // A free node starts unplaced, so ResolveOverlaps may push it; a fixed one counts as placed
    // for good.
    Node.fixed = Node.placed = bFixed ? 1 : 0;
    nodes.push_back(Node);
    return int32(nodes.size()) - 1;
}

void CQuorAIPath::Clear()
{
    nodes.clear();
    groups.clear();
}

// The axes are swapped: cell columns follow world y, and cell rows run against world x. The lowest
// cell therefore comes from max_x with min_y, and the highest from min_x with max_y.
FAImapCellBox CQuorAIPath::NodeCellBox(const FQuorAINode& Node) const
{
    const FAImapCell Low = Map->WorldToCell(Node.max_x, Node.min_y);
    const FAImapCell High = Map->WorldToCell(Node.min_x, Node.max_y);
    return {Low.X, Low.Y, High.X, High.Y};
}

int32 CQuorAIPath::IsBoxBlocked(const FAImapCellBox& Box, FAImapCellTest Test) const
{
    // The ends are exclusive, so 4 to 6 tests columns 4 and 5; equal ends would test nothing,
    // hence the widening by one.
    const int32 XEnd = Box.X1 == Box.X0 ? Box.X0 + 1 : Box.X1;
    const int32 YEnd = Box.Y1 == Box.Y0 ? Box.Y0 + 1 : Box.Y1;
    for (int32 Y = Box.Y0; Y < YEnd; ++Y)
        for (int32 X = Box.X0; X < XEnd; ++X)
            if (!Test(Map->GetCell(X, Y)))
                return 1;
    return 0;
}

int32 CQuorAIPath::TryRingSide(FAImapCellBox& Box, int32 Ring, int32 Direction) const
{
    // S and T serve twice: (T, S) leads out to the ring and, swapped, (S, T) slides along its
    // side. Row sides stop one step short because the column sides cover the corners: on ring 2,
    // direction 0 tries columns 0, 1 and -1, direction 2 tries rows 0, 1, -1, 2 and -2.
    const int32 S = RingDirections[Direction].DY, T = RingDirections[Direction].DX;
    FAImapCellBox A = Box;
    Shift(A, Ring * T, Ring * S);
    // A side whose centre position leaves the board is given up without sliding along it.
    if (IsOffBoard(A))
        return 1;
    if (!IsBoxBlocked(A, &IsOpenTest))
    {
        Box = A;
        return 0;
    }
    // Along the side: the centre first, then +1, -1, +2, -2 ...
    const int32 Steps = S != 0 ? Ring - 1 : Ring;
    FAImapCellBox C = A;
    for (int32 Step = 0; Step < Steps; ++Step)
    {
        Shift(A, S, T);
        const bool bAOff = IsOffBoardEverywhere(A);
        if (!bAOff && !IsBoxBlocked(A, &IsOpenTest))
        {
            Box = A;
            return 0;
        }
        Shift(C, -S, -T);
        const bool bCOff = IsOffBoardEverywhere(C);
        if (!bCOff && !IsBoxBlocked(C, &IsOpenTest))
        {
            Box = C;
            return 0;
        }
        if (bAOff && bCOff)
            return 1;
    }
    return 1;
}

int32 CQuorAIPath::MoveNodeToOpenCell(int32 Index)
{
    FQuorAINode& Node = GetNode(Index);
    const FAImapCellBox Start = NodeCellBox(Node);
    if (!IsBoxBlocked(Start, &IsOpenTest))
        return 0;
    for (int32 Ring = 1; Ring <= AIPATH_MAX_RING; ++Ring)
        for (int32 Direction = 0; Direction < 4; ++Direction)
        {
            // Each side starts from a fresh copy, as the ring offsets are relative to the node's
            // original cells.
            FAImapCellBox B = Start;
            if (TryRingSide(B, Ring, Direction) != 0)
                continue;
            const float Ox = Map->cell_origin_x, Oy = Map->cell_origin_y;
            // The inverse of NodeCellBox: rows 3 to 5 with a zero origin give world x from -550 to
            // -350, so the higher row makes the minimum. The radius is left as it was.
            Node.min_x = -(float(B.Y1) * 100.0f + 50.0f) - Oy;
            Node.max_x = -(float(B.Y0) * 100.0f + 50.0f) - Oy;
            Node.min_y = float(B.X0) * 100.0f + 50.0f + Ox;
            Node.max_y = float(B.X1) * 100.0f + 50.0f + Ox;
            return 1;
        }
    return 0;
}

void CQuorAIPath::ResolveOverlaps()
{
    // Passes repeat while something overlapped or was moved to open ground; the pass limit ends
    // cases that cannot settle, such as two overlapping fixed nodes.
    bool bChanged = true;
    for (int32 Pass = 0; Pass < AIPATH_MAX_PASSES && bChanged; ++Pass)
    {
        bChanged = false;
        for (size_t J = 0; J < nodes.size(); ++J)
            for (size_t K = 0; K < nodes.size(); ++K)
            {
                if (J == K)
                    continue;
                FQuorAINode& NJ = nodes[J];
                FQuorAINode& NK = nodes[K];
                if (!AIPath_BoxesTouch(NJ, NK))
                    continue;
                const float Jx = NJ.CenterX(), Jy = NJ.CenterY(), Kx = NK.CenterX(), Ky = NK.CenterY();
                const float Dx = Kx - Jx, Dy = Ky - Jy, Reach = NJ.radius + NK.radius;
                const float DistSq = Dx * Dx + Dy * Dy;
                if (!(Reach * Reach > DistSq))
                    continue;
                const float Dist = appSqrt(DistSq);
                // Coinciding centres have no direction between them, so they part along x instead
                // of dividing by zero.
                const float Ux = Dist < 0.01f ? 1.0f : Dx / Dist, Uy = Dist < 0.01f ? 0.0f : Dy / Dist;
                // The factor just above one half leaves a small gap, so the strict test does not
                // fire again: with radii of 100 and centres at 0 and 100, L is 100.2 and the nodes
                // go to -50.2 and 150.2.
                const float Mx = (Jx + Kx) * 0.5f, My = (Jy + Ky) * 0.5f, L = 0.501f * Reach;
                if (!NJ.placed && NK.placed)
                    NJ.MoveCenterTo(Mx - 2.0f * L * Ux, My - 2.0f * L * Uy);
                else if (!NJ.placed && !NK.placed)
                {
                    NJ.MoveCenterTo(Mx - L * Ux, My - L * Uy);
                    NK.MoveCenterTo(Mx + L * Ux, My + L * Uy);
                }
                else if (NJ.placed && !NK.placed)
                    NK.MoveCenterTo(Mx + 2.0f * L * Ux, My + 2.0f * L * Uy);
                bChanged = true;
            }
        for (int32 I = 0; I < GetNodeCount(); ++I)
        {
            if (nodes[size_t(I)].fixed)
                continue;
            const bool bMoved = MoveNodeToOpenCell(I) == 1;
            // A node just snapped to open ground holds its place in the next pass and its
            // neighbours give way; one that stayed put becomes pushable again.
            nodes[size_t(I)].placed = bMoved ? 1 : 0;
            bChanged = bChanged || bMoved;
        }
    }
}

void CQuorAIPath::OrientNodeSegment(int32 Index, bool bPivotAtEnd)
{
    FQuorAINode& Node = GetNode(Index);
    const float X0 = Node.min_x, Y0 = Node.min_y, X1 = Node.max_x, Y1 = Node.max_y, Width = Node.radius;
    int32 Best = Map->CountBlockedInSweep(X0, Y0, X1, Y1, Width);
    if (Best == 0)
        return;
    // The wrap makes -16384 into 49152. The offsets then run from 2048 to 30720 in steps of 4096,
    // each tried to both sides, so small turns come first.
    const int32 V = int32(uint16(AIPath_AngleOf(Y1 - Y0, X1 - X0)));
    const float Length = appSqrt((X1 - X0) * (X1 - X0) + (Y1 - Y0) * (Y1 - Y0));
    const float Px = bPivotAtEnd ? X1 : (X0 + X1) * 0.5f, Py = bPivotAtEnd ? Y1 : (Y0 + Y1) * 0.5f;
    const float Arm = bPivotAtEnd ? Length : Length * 0.5f;
    float Bx0 = X0, By0 = Y0, Bx1 = X1, By1 = Y1;
    for (int32 Offset = 2048; Offset < 32768; Offset += 4096)
        for (const int32 Sign : {1, -1})
        {
            const float A = float(V + Sign * Offset) * 2.0f * PI / 65536.0f;
            const float Cx = appCos(A) * Arm, Cy = appSin(A) * Arm;
            const float Sx0 = Px - Cx, Sy0 = Py - Cy;
            const float Sx1 = bPivotAtEnd ? Px : Px + Cx, Sy1 = bPivotAtEnd ? Py : Py + Cy;
            const int32 Count = Map->CountBlockedInSweep(Sx0, Sy0, Sx1, Sy1, Width);
            // Ties keep the earlier candidate, which is the smaller turn, or the original segment
            // if no turn lowers the count.
            if (Count < Best)
            {
                Best = Count;
                Bx0 = Sx0, By0 = Sy0, Bx1 = Sx1, By1 = Sy1;
            }
            if (Count == 0)
            {
                Node.min_x = Sx0, Node.min_y = Sy0, Node.max_x = Sx1, Node.max_y = Sy1;
                return;
            }
        }
    Node.min_x = Bx0, Node.min_y = By0, Node.max_x = Bx1, Node.max_y = By1;
}

void CQuorAIPath::FindOpenSpot(FVector& Point, float Radius)
{
    Clear();
    AddNode(Point.X, Point.Y, Point.Z, Radius, -1, false);
    // On 0 the point keeps its input value, including the case where AddNode clamped the node.
    if (MoveNodeToOpenCell(0) == 1)
    {
        Point.X = nodes[0].CenterX();
        Point.Y = nodes[0].CenterY();
    }
    Clear();
}

int32 CQuorAIPath::FindOpenFromEdge(int32 Angle, float Width, FAImapPoint& Out) const
{
    const float D = Max(Map->size_x, Map->size_y);
    const float A = float(Angle) * 2.0f * PI / 65536.0f;
    return Map->FindFirstOpenAlongLine({appCos(A) * D, appSin(A) * D}, {0.0f, 0.0f}, Width, Out);
}
