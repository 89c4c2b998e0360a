/*
 * Turns a battle map's run-length stream into a square grid of byte cells and answers questions
 * about it. LoadAIMap fetches the stored asset, and CreateDecoded expands it into a separate
 * object with one byte per grid square, which is what the lookups index. For the line queries,
 * world positions become cells, the line is walked cell by cell, and a visitor function decides at
 * each one whether to stop or adds to a counter.
 */
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_CLASS(UQuorBattleAImap)

void UQuorBattleAImap::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorBattleAImap, cell_origin_x, CPF_None);
    VDK_PROPERTY(UQuorBattleAImap, cell_origin_y, CPF_None);
    VDK_PROPERTY(UQuorBattleAImap, size_x, CPF_None);
    VDK_PROPERTY(UQuorBattleAImap, size_y, CPF_None);
    VDK_PROPERTY(UQuorBattleAImap, cells, CPF_None);
}

FString UQuorBattleAImap::GetAssetPath(int32 Map)
{
    return FString::Printf(TEXT("PLAN_BTL_AIMAP.BB_%04d"), Map);
}

namespace
{
// Reads the stream byte by byte; every read past the end is refused.
struct FRunReader
{
    const uint8* Data;
    size_t Size;
    size_t At = 0;

    bool Byte(uint32& Out)
    {
        if (At >= Size)
            return false;
        Out = Data[At++];
        return true;
    }
};

// The fraction is dropped toward zero: 3.7 gives 3, and -0.5 gives 0, not -1.
int16 ToCellCoordinate(float F)
{
    return int16(appTrunc(F));
}
} // namespace

// The stream is a little-endian run count, then for each run a value byte and a length of 1, 3 or
// 5 bytes. Cells reach Out only after every check has passed, so a failure leaves Out empty.
bool UQuorBattleAImap::DecodeCells(const uint8* Data, size_t Size, TArray<uint8>& Out, FString& OutError)
{
    Out.clear();
    if (Size < 4)
    {
        OutError = FString::Printf(TEXT("AI map stream of %d bytes has no run count"), int32(Size));
        return false;
    }
    const uint32 RunCount = appLoadLittle32(Data);
    FRunReader In{Data, Size, 4};
    TArray<uint8> Cells;
    Cells.reserve(65536);
    for (uint32 Run = 0; Run < RunCount; ++Run)
    {
        uint32 Value = 0, B0 = 0, Length = 0;
        bool bRead = In.Byte(Value) && In.Byte(B0);
        // A non-zero byte is the length itself. One zero announces two length bytes, high byte
        // first: 0, 1, 44 is 1 * 256 + 44 = 300. Two zeros announce three, so 0, 0, 1, 0, 0 is
        // 65536.
        if (bRead && B0 != 0)
            Length = B0;
        else if (bRead)
        {
            uint32 High = 0, Low = 0, Mid = 0;
            bRead = In.Byte(High);
            if (bRead && High != 0)
            {
                bRead = In.Byte(Low);
                Length = High * 256 + Low;
            }
            else if (bRead)
            {
                bRead = In.Byte(High) && In.Byte(Mid) && In.Byte(Low);
                Length = High * 65536 + Mid * 256 + Low;
            }
        }
        if (!bRead)
        {
            OutError = FString::Printf(TEXT("AI map stream ends inside run %u of %u"), Run, RunCount);
            return false;
        }
        // The subtraction cannot wrap, because this check keeps Cells from growing past
        // AIMAP_CELL_COUNT.
        if (Length > uint32(AIMAP_CELL_COUNT) - uint32(Cells.size()))
        {
            OutError = FString::Printf(TEXT("AI map run %u fills more than %d cells"), Run, AIMAP_CELL_COUNT);
            return false;
        }
        Cells.insert(Cells.end(), Length, uint8(Value));
    }
    if (Cells.size() != size_t(AIMAP_CELL_COUNT))
    {
        OutError =
            FString::Printf(TEXT("AI map runs fill %d cells, not %d"), int32(Cells.size()), AIMAP_CELL_COUNT);
        return false;
    }
    if (In.At != Size)
    {
        OutError =
            FString::Printf(TEXT("AI map stream has %d bytes after its last run"), int32(Size - In.At));
        return false;
    }
    Cells.shrink_to_fit();
    Out = std::move(Cells);
    return true;
}

TArray<uint8> UQuorBattleAImap::EncodeCells(const TArray<uint8>& Cells)
{
    TArray<uint8> Out(4, 0);
    uint32 Runs = 0;
    for (size_t I = 0; I < Cells.size();)
    {
        size_t End = I;
        // The cap is the largest length three bytes can hold; a longer stretch goes on as another
        // run of the same value.
        while (End < Cells.size() && Cells[End] == Cells[I] && End - I < 0xFFFFFF)
            ++End;
        const uint32 Length = uint32(End - I);
        Out.push_back(Cells[I]);
        // Length is at least 1, and from 256 on the high byte of the two-byte form is non-zero, so
        // the zero markers stay unambiguous: 256 is written 0, 1, 0.
        if (Length < 256)
            Out.push_back(uint8(Length));
        else if (Length < 65536)
            Out.insert(Out.end(), {0, uint8(Length >> 8), uint8(Length)});
        else
            Out.insert(Out.end(), {0, 0, uint8(Length >> 16), uint8(Length >> 8), uint8(Length)});
        ++Runs;
        I = End;
    }
    appStoreLittle32(Out.data(), Runs);
    return Out;
}

// Stored keeps its stream and the grid goes into a new transient object. A refused stream gives
// null, with the asset's name before the reason.
UQuorBattleAImap* UQuorBattleAImap::CreateDecoded(const UQuorBattleAImap& Stored, FString* OutError)
{
    TArray<uint8> Cells;
    FString Error;
    if (!DecodeCells(Stored.cells.data(), Stored.cells.size(), Cells, Error))
    {
        if (OutError)
            *OutError = Stored.GetName() + TEXT(": ") + Error;
        return nullptr;
    }
    UQuorBattleAImap* Map = ConstructObject<UQuorBattleAImap>(GetTransientPackage());
    Map->cell_origin_x = Stored.cell_origin_x;
    Map->cell_origin_y = Stored.cell_origin_y;
    Map->cells = std::move(Cells);

    // The used area: the first and last column and row holding a non-zero cell.
    int32 FirstX = -1, LastX = -1, FirstY = -1, LastY = -1;
    for (int32 Y = 0; Y < AIMAP_CELLS_PER_SIDE; ++Y)
        for (int32 X = 0; X < AIMAP_CELLS_PER_SIDE; ++X)
            if (Map->cells[size_t(Y * AIMAP_CELLS_PER_SIDE + X)] != 0)
            {
                // Rows come in ascending order, so the first and last hits give FirstY and LastY
                // directly, while X starts over on each row and needs Min and Max.
                FirstX = FirstX < 0 ? X : Min(FirstX, X);
                LastX = Max(LastX, X);
                FirstY = FirstY < 0 ? Y : FirstY;
                LastY = Y;
            }
    // A cell is 100 world units wide and both ends count: columns 10 to 19 give 1000.
    Map->size_x = float((LastX - FirstX + 1) * 100);
    Map->size_y = float((LastY - FirstY + 1) * 100);
    return Map;
}

UQuorBattleAImap* UQuorBattleAImap::LoadAIMap(const FString& Path, FString* OutError)
{
    FString Error;
    UObject* Found = StaticLoadObject(StaticClass(), nullptr, *Path, &Error);
    const UQuorBattleAImap* Stored = Cast<UQuorBattleAImap>(Found);
    if (!Stored)
    {
        if (OutError)
            *OutError = Path + TEXT(": ") + (Error.IsEmpty() ? FString(TEXT("no AI map")) : Error);
        return nullptr;
    }
    return CreateDecoded(*Stored, OutError);
}

// The grid is turned against the world: the cell's X follows world Y, and its Y runs against world
// X. With cell_origin_x 0, world Y 420 gives (420 - 50) * 0.01 = 3.7, so column 3.
FAImapCell UQuorBattleAImap::WorldToCell(float X, float Y) const
{
    return {ToCellCoordinate((Y - cell_origin_x - 50.0f) * 0.01f),
            ToCellCoordinate((cell_origin_y + X - 50.0f) * -0.01f)};
}

void UQuorBattleAImap::WorldToCellF(FAImapPoint& Point) const
{
    const float X = Point.X;
    Point.X = (Point.Y - cell_origin_x - 50.0f) * 0.01f;
    Point.Y = (cell_origin_y + X - 50.0f) * -0.01f;
}

// With both origins 0, cell (3, 4) becomes world X -(400 + 50) = -450 and world Y 350.
void UQuorBattleAImap::CellToWorld(FAImapPoint& Point) const
{
    const float CellX = Point.X;
    Point.X = -(Point.Y * 100.0f + 50.0f) - cell_origin_y;
    Point.Y = CellX * 100.0f + 50.0f + cell_origin_x;
}

void UQuorBattleAImap::CellIndexToWorld(FAImapCell Cell, FAImapPoint& Out) const
{
    Out = {float(Cell.X), float(Cell.Y)};
    CellToWorld(Out);
}

// Coordinates outside the grid read as 0, so walks and patches may run over the edge.
uint8 UQuorBattleAImap::GetCell(int32 X, int32 Y) const
{
    if (X < 0 || Y < 0 || X >= AIMAP_CELLS_PER_SIDE || Y >= AIMAP_CELLS_PER_SIDE)
        return 0;
    const size_t Index = size_t(Y) * AIMAP_CELLS_PER_SIDE + size_t(X);
    return Index < cells.size() ? cells[Index] : 0;
}

uint8 UQuorBattleAImap::GetCellAtWorld(float X, float Y) const
{
    const FAImapCell Cell = WorldToCell(X, Y);
    return GetCell(Cell.X, Cell.Y);
}

uint8 UQuorBattleAImap::GetCellAtWorldXY(int32 X, int32 Y) const
{
    return GetCellAtWorld(float(X), float(Y));
}

// Returns 1 as soon as the visitor answers non-zero, with Current left on that cell; otherwise the
// visitor runs once more on End and its answer decides.
int32 UQuorBattleAImap::WalkLine(FAImapVisitor Visitor, FAImapCell Start, FAImapCell End, int32 Argument,
                                 FAImapCell& Current, int32* Counter) const
{
    Current = Start;
    const int32 Dx = int32(End.X) - Start.X, Dy = int32(End.Y) - Start.Y;
    const int16 Sx = Dx >= 0 ? 1 : -1, Sy = Dy >= 0 ? 1 : -1;
    const int32 Ax = 2 * std::abs(Dx), Ay = 2 * std::abs(Dy);
    auto Visit = [&] { return Visitor(*this, Current.X, Current.Y, Argument, Counter) != 0; };
    // Steps along the major axis, the minor one whenever the error allows; a tie walks y-major.
    auto Walk = [&](int16 FAImapCell::*Major, int16 FAImapCell::*Minor, int16 SMajor, int16 SMinor,
                    int32 AMajor, int32 AMinor)
    {
        if (Visit())
            return true;
        // AMajor and AMinor are doubled distances. From (0, 0) to (4, 2) they are 8 and 4, the
        // error starts at 0, and the steps go to (1, 1), (2, 1), (3, 2) and (4, 2).
        int32 Error = 2 * AMinor - AMajor;
        while (Current.*Major != End.*Major)
        {
            if (Error >= 0)
            {
                Current.*Minor = int16(Current.*Minor + SMinor);
                Error -= AMajor;
            }
            Error += AMinor;
            Current.*Major = int16(Current.*Major + SMajor);
            if (Visit())
                return true;
        }
        return false;
    };
    const bool bStopped = Ax > Ay ? Walk(&FAImapCell::X, &FAImapCell::Y, Sx, Sy, Ax, Ay)
                                  : Walk(&FAImapCell::Y, &FAImapCell::X, Sy, Sx, Ay, Ax);
    if (bStopped)
        return 1;
    return Visit() ? 1 : 0;
}

// Width becomes the patch's half width in cells: 300 gives 2, a patch 5 cells wide. Out is set
// even when nothing stops the walk, and is then the End cell's point.
int32 UQuorBattleAImap::WalkWorldLine(FAImapVisitor Visitor, FAImapPoint Start, FAImapPoint End, float Width,
                                      FAImapPoint& Out, int32* Counter) const
{
    FAImapCell Current;
    const int32 Result = WalkLine(Visitor, WorldToCell(Start.X, Start.Y), WorldToCell(End.X, End.Y),
                                  appTrunc((Width - 50.0f) * 0.01f), Current, Counter);
    CellIndexToWorld(Current, Out);
    return Result;
}

int32 UQuorBattleAImap::FindFirstOpenAlongLine(FAImapPoint Start, FAImapPoint End, float Width,
                                               FAImapPoint& Out) const
{
    return WalkWorldLine(&IsPatchOpen, Start, End, Width, Out);
}

int32 UQuorBattleAImap::FindFirstBlockedAlongLine(FAImapPoint Start, FAImapPoint End, float Width,
                                                  FAImapPoint& Out) const
{
    return WalkWorldLine(&IsPatchBlocked, Start, End, Width, Out);
}

// CountBlockedCell answers 0 at each cell, so the walk runs to End; it ignores the half width, so
// Width does not change the count.
int32 UQuorBattleAImap::CountBlockedAlongLine(FAImapPoint Start, FAImapPoint End, float Width,
                                              FAImapPoint& Out) const
{
    int32 Count = 0;
    WalkWorldLine(&CountBlockedCell, Start, End, Width, Out, &Count);
    return Count;
}

int32 UQuorBattleAImap::CountBlockedInSweep(float X0, float Y0, float X1, float Y1, float Width) const
{
    float Nx = -(Y1 - Y0), Ny = X1 - X0;
    const float Length = appSqrt(Nx * Nx + Ny * Ny);
    // A segment without length has no normal; zero avoids the division and puts all lines on the
    // same spot.
    if (Length < SMALL_NUMBER)
        Nx = Ny = 0.0f;
    else
    {
        Nx /= Length;
        Ny /= Length;
    }
    const int32 Lines = appTrunc((Width - 50.0f) * 0.02f);
    const float First = -float(Lines) * 50.0f;
    int32 Total = 0;
    for (int32 Line = 0; Line < Lines; ++Line)
    {
        const float Offset = First + float(Line) * 100.0f;
        FAImapPoint Out;
        Total += CountBlockedAlongLine({X0 + Nx * Offset, Y0 + Ny * Offset},
                                       {X1 + Nx * Offset, Y1 + Ny * Offset}, Width, Out);
    }
    return Total;
}

// The patch is 2 * Half + 1 cells on a side, and the first cell that is not open settles the
// answer.
int32 UQuorBattleAImap::IsPatchOpen(const UQuorBattleAImap& Map, int32 X, int32 Y, int32 Half, int32*)
{
    for (int32 Py = Y - Half; Py <= Y + Half; ++Py)
        for (int32 Px = X - Half; Px <= X + Half; ++Px)
            if (!IsOpenCellValue(Map.GetCell(Px, Py)))
                return 0;
    return 1;
}

int32 UQuorBattleAImap::IsPatchBlocked(const UQuorBattleAImap& Map, int32 X, int32 Y, int32 Half,
                                       int32* Counter)
{
    return 1 - IsPatchOpen(Map, X, Y, Half, Counter);
}

// Answers 0 even on a blocked cell, since any other value would end the walk and cut the count
// short.
int32 UQuorBattleAImap::CountBlockedCell(const UQuorBattleAImap& Map, int32 X, int32 Y, int32, int32* Counter)
{
    if (Counter && !IsOpenCellValue(Map.GetCell(X, Y)))
        ++*Counter;
    return 0;
}
