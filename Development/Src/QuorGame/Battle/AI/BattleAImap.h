// The AI map of a battle board: 512 x 512 cells of 100 world units, value 1
// open ground and every other value blocked. The packaged asset keeps its
// cells as a run-length stream; LoadAIMap makes a new object with the cells
// decoded.
//
// Cell x follows world y and cell y follows world -x. World to cell and back
// is not an exact inverse (cy comes back one higher); the placement code
// relies on that offset, so it is kept.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Object/Object.h"

inline constexpr int32 AIMAP_CELLS_PER_SIDE = 512;
inline constexpr int32 AIMAP_CELL_COUNT = AIMAP_CELLS_PER_SIDE * AIMAP_CELLS_PER_SIDE;
inline constexpr float AIMAP_CELL_SIZE = 100.0f;
inline constexpr uint8 AIMAP_OPEN = 1;

struct FAImapCell
{
    int16 X = 0;
    int16 Y = 0;
    bool operator==(const FAImapCell&) const = default;
};

struct FAImapPoint
{
    float X = 0.0f;
    float Y = 0.0f;
};

// Visitor of a line walk: (map, cell x, cell y, argument); non-zero stops the walk.
class UQuorBattleAImap;
using FAImapVisitor = int32 (*)(const UQuorBattleAImap& Map, int32 X, int32 Y, int32 Argument,
                                int32* Counter);

class UQuorBattleAImap : public UObject
{
    DECLARE_CLASS(UQuorBattleAImap, UObject, CLASS_None, QuorGame)

public:
    float cell_origin_x = 0.0f; // world-y origin of the cell x axis
    float cell_origin_y = 0.0f; // world-x origin of the cell y axis
    float size_x = 0.0f;        // width of the used area (decoded map)
    float size_y = 0.0f;        // height of the used area (decoded map)
    TArray<uint8> cells;        // stored: the run stream; decoded: 262,144 cells

    static void StaticRegisterProperties(UClass* Class);

    // "PLAN_BTL_AIMAP.BB_%04d" of a map number.
    static FString GetAssetPath(int32 Map);
    // Loads the stored asset at Path ("Package.Object") and answers a new
    // decoded map in the transient package; nullptr with OutError when the
    // asset is missing or its stream is damaged. The stored asset is not changed.
    static UQuorBattleAImap* LoadAIMap(const FString& Path, FString* OutError = nullptr);
    // A new decoded map made from a stored asset already in memory.
    static UQuorBattleAImap* CreateDecoded(const UQuorBattleAImap& Stored, FString* OutError = nullptr);
    // Decodes a run stream into exactly 262,144 cells. A stream that is cut
    // short, fills too few or too many cells, or has bytes after its last run
    // is refused with OutError naming the fault (Out is then empty).
    static bool DecodeCells(const uint8* Data, size_t Size, TArray<uint8>& Out, FString& OutError);
    // The run stream of 262,144 cells (the inverse of DecodeCells).
    static TArray<uint8> EncodeCells(const TArray<uint8>& Cells);

    // Conversions between world points and cells (truncation toward zero).
    FAImapCell WorldToCell(float X, float Y) const;
    void WorldToCellF(FAImapPoint& Point) const;
    void CellToWorld(FAImapPoint& Point) const;
    void CellIndexToWorld(FAImapCell Cell, FAImapPoint& Out) const;

    // The cell value, 0 outside the board.
    uint8 GetCell(int32 X, int32 Y) const;
    uint8 GetCellAtWorld(float X, float Y) const;
    uint8 GetCellAtWorldXY(int32 X, int32 Y) const;
    static bool IsOpenCellValue(int32 Value) { return (Value & 0xFF) == AIMAP_OPEN; }

    // Walks the cells of the line from Start to End (the start visited once,
    // the end twice); 1 as soon as the visitor answers non-zero, else 0.
    // Current holds the cell where the walk stopped.
    int32 WalkLine(FAImapVisitor Visitor, FAImapCell Start, FAImapCell End, int32 Argument,
                   FAImapCell& Current, int32* Counter = nullptr) const;
    int32 WalkWorldLine(FAImapVisitor Visitor, FAImapPoint Start, FAImapPoint End, float Width,
                        FAImapPoint& Out, int32* Counter = nullptr) const;
    int32 FindFirstOpenAlongLine(FAImapPoint Start, FAImapPoint End, float Width, FAImapPoint& Out) const;
    int32 FindFirstBlockedAlongLine(FAImapPoint Start, FAImapPoint End, float Width, FAImapPoint& Out) const;
    int32 CountBlockedAlongLine(FAImapPoint Start, FAImapPoint End, float Width, FAImapPoint& Out) const;
    int32 CountBlockedInSweep(float X0, float Y0, float X1, float Y1, float Width) const;

    // Patch visitors over [x - h, x + h] by [y - h, y + h].
    static int32 IsPatchOpen(const UQuorBattleAImap& Map, int32 X, int32 Y, int32 Half, int32* Counter);
    static int32 IsPatchBlocked(const UQuorBattleAImap& Map, int32 X, int32 Y, int32 Half, int32* Counter);
    static int32 CountBlockedCell(const UQuorBattleAImap& Map, int32 X, int32 Y, int32 Half, int32* Counter);
};
