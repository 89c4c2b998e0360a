/*
 * Arranges unions and units on the battle map by loading boxes or circles into the CQuorAIPath
 * solver, separating them, and copying the results to the battle records and, where present, the
 * models. Everything goes through the board host held in one global pointer, and without a host
 * the solver layouts do nothing. The entry layout works on boxes, one group per key. The lock-up
 * layout runs the solver for whole groups, then for unions, then through the relayout for single
 * units. The solver's lists are shared by these passes, so each pass has to empty them before the
 * next one fills them.
 */
#include "Development/Src/QuorGame/Battle/AI/LogicFormationLayout.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"

namespace
{
// Not owned: it is only stored and handed out here, so whoever installs a host must take it out
// again before destroying it.
FQuorBattleBoard* GBoardHost = nullptr;

// Just below the largest float, so in SeparateGroups the main group is the larger of the two and
// the other group is the one that moves.
inline constexpr float MAIN_GROUP_AREA = 3.4e38f;

// The union's row when the records hold it.
FUnionBattleRow* UnionRow(int32 Union)
{
    return BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
}
FUnitBattleRow* EnteredUnit(int32 Union, int32 Slot)
{
    FUnitBattleRow* R =
        BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, BattleRecord_UnitOfSlot(Union, Slot));
    // A unit counts only when its row exists and is marked as entered; callers treat null as a
    // slot to skip.
    return R && R->km_is_entry ? R : nullptr;
}

// Places union U's record at (X, Y) and its entered units at their formation
// offsets turned by the union's angle.
void PlaceEntryUnion(FQuorBattleBoard& Host, int32 U, float X, float Y)
{
    // Runs as the last step of LayoutEntry. The movement record keeps the float position while the
    // row gets it truncated toward zero.
    FUnionBattleRow* N = UnionRow(U);
    if (!N)
        return;
    if (FBattleUnionMove* Move = Host.GetUnionMove(U))
    {
        Move->Position.X = X;
        Move->Position.Y = Y;
    }
    N->km_pos_x = N->km_center_pos_x = appTrunc(X);
    N->km_pos_y = N->km_center_pos_y = appTrunc(Y);
    N->km_pos_z = 0;
    N->km_navi_angle = N->km_angle;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        FUnitBattleRow* R = EnteredUnit(U, Slot);
        if (!R)
            continue;
        const int32 Unit = BattleRecord_UnitOfSlot(U, Slot);
        const FVector Offset = Host.RotateUnitLayoutPosition(Unit, N->km_angle);
        // The sum is truncated once, not each part: an offset of 0.7 on X 10.6 gives 11, where
        // truncating both first would give 10.
        R->km_pos_x = R->km_navi_pos_x = appTrunc(Offset.X + X);
        R->km_pos_y = R->km_navi_pos_y = appTrunc(Offset.Y + Y);
        // Units store the angle opposite to their union's: a union at 16384 gives units at 49152.
        // The offset above still uses the union's own angle.
        R->km_angle = R->km_navi_angle = Layout_TurnRound(N->km_angle);
        if (FBattlePawn* Pawn = Host.GetUnitPawn(Unit))
        {
            // Taken from the truncated row rather than the float sum, so that model and record
            // agree exactly.
            Pawn->Location.X = float(R->km_pos_x);
            Pawn->Location.Y = float(R->km_pos_y);
            Pawn->Yaw = R->km_angle;
        }
    }
}

// Working record of the lock-up layout.
struct FQuorLockupGroup
{
    int32 anchor = -1;
    float center_x = 0.0f, center_y = 0.0f;
    TArray<int32> members;
    bool bFixed = false;
};
} // namespace

void BattleBoard_SetHost(FQuorBattleBoard* Host)
{
    GBoardHost = Host;
}

FQuorBattleBoard* BattleBoard_GetHost()
{
    return GBoardHost;
}

int32 Layout_TurnRound(int32 Angle)
{
    // Half a turn in a 65536-step circle. The unsigned subtraction wraps cleanly below zero, so
    // 40000 gives 7232 and 0 gives 32768; applying it twice restores any angle within 0-65535.
    return int32((uint32(Angle) - 32768u) & 65535u);
}

FQuorAIGroup& CQuorAIPath::AddToGroup(float X, float Y, float HalfWidth, float HalfHeight, int32 Id,
                                      int32 Key)
{
    // Sizes arrive as half extents. A key already present widens that group's box to include the
    // new one, so there is at most one group per key; area is not set here and must be filled in
    // before SeparateGroups.
    const float MinX = X - HalfWidth, MaxX = X + HalfWidth, MinY = Y - HalfHeight, MaxY = Y + HalfHeight;
    for (FQuorAIGroup& G : groups)
        if (G.key == Key)
        {
            G.entries.push_back({X, Y, Id});
            G.min_x = Min(G.min_x, MinX);
            G.min_y = Min(G.min_y, MinY);
            G.max_x = Max(G.max_x, MaxX);
            G.max_y = Max(G.max_y, MaxY);
            return G;
        }
    FQuorAIGroup& G = groups.emplace_back();
    G.min_x = MinX, G.min_y = MinY, G.max_x = MaxX, G.max_y = MaxY;
    G.key = Key;
    G.entries.push_back({X, Y, Id});
    return G;
}

void CQuorAIPath::SeparateGroups()
{
    // Every pair comes up in both orders, so two groups parted early are tested again after other
    // moves.
    for (size_t I = 0; I < groups.size(); ++I)
        for (size_t J = 0; J < groups.size(); ++J)
        {
            if (I == J || !AIPath_BoxesTouch(groups[I], groups[J]))
                continue;
            // The smaller group gives way; on equal areas it is group I.
            const bool bIMoves = groups[I].area <= groups[J].area;
            FQuorAIGroup& Moving = bIMoves ? groups[I] : groups[J];
            const FQuorAIGroup& Other = bIMoves ? groups[J] : groups[I];
            // The push follows the axis on which the centres lie further apart and leaves a gap of
            // 100. With Other spanning x 0 to 400 and Moving 300 to 500, the shift is 500 - 300 =
            // 200, giving 500 to 700. Coinciding centres fall to the y axis and move toward larger
            // y.
            const float Ox = Moving.CenterX() - Other.CenterX(), Oy = Moving.CenterY() - Other.CenterY();
            if (Abs(Ox) > Abs(Oy))
                Moving.MoveBy(Ox < 0 ? (Other.min_x - 100.0f) - Moving.max_x
                                     : (Other.max_x + 100.0f) - Moving.min_x,
                              0.0f);
            else
                Moving.MoveBy(0.0f, Oy < 0 ? (Other.min_y - 100.0f) - Moving.max_y
                                           : (Other.max_y + 100.0f) - Moving.min_y);
        }
}

void CQuorAIPath::LayoutEntry()
{
    FQuorBattleBoard* Host = BattleBoard_GetHost();
    Clear();
    if (!Host)
        return;
    for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
    {
        // The axes are swapped on purpose of the call: km_fpp_cy and km_fpp_bh feed x, km_fpp_cx
        // and km_fpp_bw feed y. Exchanging them would turn the layout on its side.
        const FUnionBattleRow* N = UnionRow(U);
        if (N && N->km_is_enable)
            AddToGroup(float(N->km_fpp_cy), float(N->km_fpp_cx), float(N->km_fpp_bh) * 0.5f,
                       float(N->km_fpp_bw) * 0.5f, U * UNION_SLOT_COUNT, N->km_fpp_gid);
    }
    FQuorAIGroup* Main = nullptr;
    for (FQuorAIGroup& G : groups)
        if (G.key == 0)
            Main = &G;
    // Key 0 is the reference for everything below, so without it the layout ends with the records
    // untouched.
    if (!Main)
    {
        Clear();
        return;
    }
    // The spread and fit steps scale centres about the origin, so the main group has to sit there
    // to stay in place.
    Main->MoveTo(0.0f, 0.0f);
    const float W = (Main->max_x - Main->min_x) * 0.5f, H = (Main->max_y - Main->min_y) * 0.5f;

    // Spread the other groups out so that the nearest overlapping one clears the main group.
    float Nearest = -1.0f, Spread = 1.0f;
    for (const FQuorAIGroup& G : groups)
    {
        if (G.key == 0 || !AIPath_BoxesTouch(G, *Main))
            continue;
        const float Cx = G.CenterX(), Cy = G.CenterY();
        // Scales x by the main box's height over its width, so that distance is judged as if that
        // box were square; a zero width skips the division.
        const float Scaled = W > 0.0f ? Cx * H / W : Cx;
        const float Distance = appSqrt(Cy * Cy + Scaled * Scaled);
        if (Nearest < 0.0f || Distance < Nearest)
        {
            // With a main box of 400 by 200 and a 100 by 100 group centred at (150, 0), the scaled
            // x is 75 and Spread is 800 / 150, about 5.33, which takes that centre to x 800.
            Nearest = Distance;
            // A group centred on the main one gives no direction to spread along.
            Spread = Distance > 0.0f ? ((Main->max_x - Main->min_x) + (Main->max_y - Main->min_y) +
                                        (G.max_x - G.min_x) + (G.max_y - G.min_y)) /
                                           (2.0f * Distance)
                                     : 1.0f;
        }
    }
    for (FQuorAIGroup& G : groups)
    {
        if (G.key != 0)
            G.MoveTo(G.CenterX() * Spread, G.CenterY() * Spread);
        // SeparateGroups compares these areas, so they must be set before it runs.
        G.area = G.key == 0 ? MAIN_GROUP_AREA : (G.max_x - G.min_x) * (G.max_y - G.min_y);
    }
    SeparateGroups();

    // Fit the whole layout into the used area of the map.
    float MinX = groups[0].min_x, MaxX = groups[0].max_x, MinY = groups[0].min_y, MaxY = groups[0].max_y;
    for (const FQuorAIGroup& G : groups)
    {
        MinX = Min(MinX, G.min_x), MaxX = Max(MaxX, G.max_x);
        MinY = Min(MinY, G.min_y), MaxY = Max(MaxY, G.max_y);
    }
    const float Side = Max(MaxX - MinX, MaxY - MinY);
    // The shorter map side over the longer layout side, which may enlarge as well as shrink: a
    // layout 4000 long on an 8000 by 6000 map gives 1.5, moving a centre at 1000 to 1500. Only the
    // centres are scaled.
    const float Fit = Side > 0.0f ? Min(Map->size_x, Map->size_y) / Side : 1.0f;
    for (FQuorAIGroup& G : groups)
        G.MoveTo(G.CenterX() * Fit, G.CenterY() * Fit);

    // Dividing the entry id by UNION_SLOT_COUNT undoes the multiplication made when it was added
    // and yields the union again.
    for (const FQuorAIGroup& G : groups)
        for (const FQuorAIGroupEntry& E : G.entries)
            PlaceEntryUnion(*Host, E.id / UNION_SLOT_COUNT, E.x, E.y);
    Clear();
}

void CQuorAIPath::LayoutLockupGroups()
{
    FQuorBattleBoard* Host = BattleBoard_GetHost();
    if (!Host || Host->IsMainMenuOpen())
        return;
    Clear();
    TArray<FQuorLockupGroup> Lockups;
    Lockups.reserve(BATTLE_UNION_COUNT);
    std::array<bool, BATTLE_UNION_COUNT> bGrouped{};
    // Drops negative or out-of-range partners and unions already taken, so a union belongs to at
    // most one group and is placed once.
    auto Join = [&](FQuorLockupGroup& G, int32 U)
    {
        if (U >= 0 && U < BATTLE_UNION_COUNT && !bGrouped[size_t(U)])
        {
            bGrouped[size_t(U)] = true;
            G.members.push_back(U);
        }
    };
    // A group gathers an ungrouped enabled union, its lock-up partners and their partners, which
    // is two links out from the start.
    for (int32 I = 0; I < BATTLE_UNION_COUNT; ++I)
    {
        const FUnionBattleRow* N = UnionRow(I);
        if (!N || !N->km_is_enable || bGrouped[size_t(I)])
            continue;
        FQuorLockupGroup& G = Lockups.emplace_back();
        Join(G, I);
        for (int32 Slot = 0; Slot < 3; ++Slot)
        {
            const int32 Partner = BattleUnion_GetLockUp(I, Slot);
            if (Partner < 0)
                continue;
            Join(G, Partner);
            for (int32 Next = 0; Next < 3; ++Next)
                Join(G, BattleUnion_GetLockUp(Partner, Next));
        }
    }

    // One node per group, anchored on the outnumbered side.
    for (size_t Index = 0; Index < Lockups.size(); ++Index)
    {
        FQuorLockupGroup& G = Lockups[Index];
        int32 Radius = 0, Players = 0, Enemies = 0, LastPlayer = -1, LastEnemy = -1;
        // Indexes below PARTY_UNION_COUNT count as players. The last member seen on each side is
        // kept as a possible anchor.
        for (const int32 U : G.members)
        {
            const FUnionBattleRow* N = UnionRow(U);
            Radius = Max(Radius, N ? N->km_radius : 0);
            (U < PARTY_UNION_COUNT ? Players : Enemies) += 1;
            (U < PARTY_UNION_COUNT ? LastPlayer : LastEnemy) = U;
        }
        auto MeetingPoint = [&](int32 U)
        {
            if (const FBattleUnionMove* Move = Host->GetUnionMove(U))
                G.center_x = Move->MeetX, G.center_y = Move->MeetY;
        };
        if (Players == 0 || Enemies == 0)
        {
            // The union that opened the group is in it, so the list is not empty. A one-sided
            // group stays around its last member's present position, and is fixed when that
            // member's sub target is itself.
            G.anchor = G.members.back();
            const FUnionBattleRow* A = UnionRow(G.anchor);
            G.center_x = A ? float(A->km_pos_x) : 0.0f;
            G.center_y = A ? float(A->km_pos_y) : 0.0f;
            G.bFixed = A && A->km_sub_target_union_id == G.anchor;
        }
        else if (Players != Enemies)
        {
            // With one player against two enemies the player becomes the anchor, and a largest
            // radius of 200 grows to 300.
            G.anchor = Players < Enemies ? LastPlayer : LastEnemy;
            MeetingPoint(G.anchor);
            Radius = appTrunc(float(Radius) * 1.5f);
        }
        else
        {
            // Equal sides leave the anchor at -1, so in the second pass no member takes the centre
            // itself.
            MeetingPoint(LastPlayer);
            Radius = appTrunc(float(Radius) * 1.2f);
        }
        AddNode(G.center_x, G.center_y, 0.0f, float(Radius), int32(Index), G.bFixed);
    }
    ResolveOverlaps();
    // Reads nodes by group index, relying on one node having been added per group in this same
    // order.
    for (size_t Index = 0; Index < Lockups.size(); ++Index)
    {
        Lockups[Index].center_x = nodes[Index].CenterX();
        Lockups[Index].center_y = nodes[Index].CenterY();
    }
    // The next pass stores union numbers as node ids; leftover group nodes would be mistaken for
    // unions.
    nodes.clear();

    // The members around their group's centre, the anchor on it.
    for (const FQuorLockupGroup& G : Lockups)
        for (const int32 U : G.members)
        {
            const FUnionBattleRow* N = UnionRow(U);
            const float Radius = N ? float(N->km_radius) : 0.0f;
            if (U == G.anchor)
            {
                AddNode(G.center_x, G.center_y, 0.0f, Radius, U, G.bFixed);
                continue;
            }
            float Dx = (N ? float(N->km_pos_x) : 0.0f) - G.center_x,
                  Dy = (N ? float(N->km_pos_y) : 0.0f) - G.center_y;
            // Members keep their present direction from the centre but start 100 away: centre
            // (1000, 1000) and member (1300, 1400) give (1060, 1080). A member already on the
            // centre gets no direction and starts there.
            const float Length = appSqrt(Dx * Dx + Dy * Dy);
            Dx = Length < SMALL_NUMBER ? 0.0f : Dx / Length;
            Dy = Length < SMALL_NUMBER ? 0.0f : Dy / Length;
            AddNode(G.center_x + 100.0f * Dx, G.center_y + 100.0f * Dy, 0.0f, Radius, U, false);
        }
    ResolveOverlaps();

    for (const FQuorAINode& Node : nodes)
    {
        const int32 U = Node.id;
        FUnionBattleRow* N = UnionRow(U);
        if (!N)
            continue;
        const float X = Node.CenterX(), Y = Node.CenterY();
        if (FBattleUnionMove* Move = Host->GetUnionMove(U))
            Move->Position.X = X, Move->Position.Y = Y;
        N->km_pos_x = N->km_center_pos_x = N->km_navi_pos_x = appTrunc(X);
        N->km_pos_y = N->km_center_pos_y = N->km_navi_pos_y = appTrunc(Y);
        N->km_pos_z = 0;
        for (int32 Slot = 0; Slot < 3; ++Slot)
        {
            FUnionBattleRow* P = UnionRow(BattleUnion_GetLockUp(U, Slot));
            if (!P)
                continue;
            // Only the first partner with a row sets the facing. If this union gets 0, the partner
            // gets 32768, and each navi angle is the reverse of its own km_angle.
            N->km_angle = AIPath_AngleOf(float(P->km_pos_y - N->km_pos_y), float(P->km_pos_x - N->km_pos_x));
            P->km_angle = Layout_TurnRound(N->km_angle);
            P->km_navi_angle = N->km_angle;
            break;
        }
        N->km_navi_angle = Layout_TurnRound(N->km_angle);
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            FUnitBattleRow* R = EnteredUnit(U, Slot);
            if (!R)
                continue;
            const int32 Unit = BattleRecord_UnitOfSlot(U, Slot);
            // Unlike the entry layout, units take the union's angle as it is, and their offsets
            // are turned by the opposite one.
            R->km_angle = N->km_angle;
            const FVector Offset = Host->RotateUnitLayoutPosition(Unit, Layout_TurnRound(N->km_angle));
            R->km_pos_x = appTrunc(Offset.X + X);
            R->km_pos_y = appTrunc(Offset.Y + Y);
            if (FBattlePawn* Pawn = Host->GetUnitPawn(Unit))
            {
                Pawn->Location.X = float(R->km_pos_x);
                Pawn->Location.Y = float(R->km_pos_y);
                Pawn->bPendingTurn = false;
                Pawn->Yaw = N->km_angle;
                // Must follow the x and y writes, since the ground point is looked up from the
                // model's location.
                Pawn->Location = Host->GetPawnGroundLocation(*Pawn);
            }
        }
    }
    Clear();
    // Starts from the unit positions just written and parts units that still overlap.
    RelayoutUnits();
}

void CQuorAIPath::RelayoutUnits()
{
    FQuorBattleBoard* Host = BattleBoard_GetHost();
    Clear();
    if (!Host)
        return;
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
    {
        const FBattlePawn* Pawn = Host->GetUnitPawn(Unit);
        const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
        // Requiring both model and row here is what lets the loop after the solver use them
        // without null tests.
        if (Pawn && R)
            AddNode(float(R->km_pos_x), float(R->km_pos_y), 0.0f, Pawn->CollisionRadius, Unit, false);
    }
    ResolveOverlaps();
    for (const FQuorAINode& Node : nodes)
    {
        FBattlePawn* Pawn = Host->GetUnitPawn(Node.id);
        FUnitBattleRow* R = BattleRecord_UnitBattle(Node.id);
        Pawn->Location.X = Node.CenterX();
        Pawn->Location.Y = Node.CenterY();
        Pawn->bPendingTurn = false;
        R->km_pos_x = R->km_navi_pos_x = appTrunc(Node.CenterX());
        R->km_pos_y = R->km_navi_pos_y = appTrunc(Node.CenterY());
        R->km_pos_z = 0;
    }
    Clear();
}

int32 TurnAllUnionsAround()
{
    FQuorBattleBoard* Host = BattleBoard_GetHost();
    for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
    {
        FUnionBattleRow* N = UnionRow(U);
        if (!N || !N->km_is_enable)
            continue;
        // Turned before the units are handled, so they end up with the angle the union had: a
        // union going from 0 to 32768 leaves its units at 0.
        N->km_angle = N->km_navi_angle = Layout_TurnRound(N->km_angle);
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            FUnitBattleRow* R = EnteredUnit(U, Slot);
            if (!R)
                continue;
            const int32 Unit = BattleRecord_UnitOfSlot(U, Slot);
            R->km_angle = R->km_navi_angle = Layout_TurnRound(N->km_angle);
            // Without a host the offset is zero and the units land on their union's position.
            const FVector Offset = Host ? Host->RotateUnitLayoutPosition(Unit, N->km_angle) : FVector();
            R->km_pos_x = R->km_navi_pos_x = N->km_pos_x + appTrunc(Offset.X);
            R->km_pos_y = R->km_navi_pos_y = N->km_pos_y + appTrunc(Offset.Y);
        }
    }
    return -1;
}
BATTLE_FUNCTION(TurnAllUnionsAround, 0)

FBattlePawnTable::FBattlePawnTable(const UQuorBattleAImap& Map) : Path(Map), Previous(BattleBoard_GetHost())
{
    // Previous was already read in the initialiser list; installing first would make the table its
    // own predecessor.
    BattleBoard_SetHost(this);
}

FBattlePawnTable::~FBattlePawnTable()
{
    // Nested tables must be destroyed in reverse order of creation for the right host to come
    // back.
    BattleBoard_SetHost(Previous);
}

FBattlePawn& FBattlePawnTable::AddPawn(int32 Unit, float X, float Y, float Z, float Radius)
{
    // Unit indexes the arrays directly and must be within 0-89. An existing model in the slot is
    // reset to defaults first.
    bHasPawn[size_t(Unit)] = true;
    FBattlePawn& Pawn = Pawns[size_t(Unit)];
    Pawn = {};
    Pawn.Location = FVector(X, Y, Z);
    Pawn.CollisionRadius = Radius;
    return Pawn;
}

FBattlePawn* FBattlePawnTable::GetUnitPawn(int32 Unit)
{
    return Unit >= 0 && Unit < BATTLE_PAWN_COUNT && bHasPawn[size_t(Unit)] ? &Pawns[size_t(Unit)] : nullptr;
}

FBattleUnionMove* FBattlePawnTable::GetUnionMove(int32 Union)
{
    return Union >= 0 && Union < int32(Moves.size()) ? &Moves[size_t(Union)] : nullptr;
}

FVector FBattlePawnTable::RotateUnitLayoutPosition(int32 Unit, int32 Angle)
{
    const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    if (!R)
        return FVector();
    const float X = float(R->km_pos_jin_x), Y = float(R->km_pos_jin_y);
    const float S = GMath.SinTab(Angle), C = GMath.CosTab(Angle);
    // A plain rotation about the union's centre: offset (100, 0) at a quarter turn, 16384, becomes
    // (0, 100).
    return FVector(X * C - Y * S, X * S + Y * C, 0.0f);
}

FVector FBattlePawnTable::GetPawnGroundLocation(const FBattlePawn& Pawn)
{
    return FVector(Pawn.Location.X, Pawn.Location.Y, 0.0f);
}
