#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Sha1.h"

#include <algorithm>

namespace
{
// Where one element of a row lives, or nullptr when it lies outside the row
// or outside the sheet's row data.
template <class SheetT>
auto _ElementAddress(SheetT& Sheet, int32 Row, int64 Within, int32 Width) -> decltype(Sheet.Rows.data())
{
    if (Within < 0 || Within + Width > Sheet.RowSize)
        return nullptr;
    const int64 At = int64(Row) * Sheet.RowSize + Within;
    if (At + Width > int64(Sheet.Rows.size()))
        return nullptr;
    return Sheet.Rows.data() + At;
}

// Runs the block's walk over a sheet set. Visit.Value(Pos, Width, Element)
// moves one value element; Visit.Flag(Pos, GroupBit, Storage, Mask) moves one
// flag, GroupBit 0 starting a new group byte. Element and Storage are nullptr
// for elements outside their row. Answers the block size.
template <class SetT, class VisitT> uint32 _Walk(SetT& Set, VisitT&& Visit)
{
    uint64 Pos = 0;
    for (auto& Sheet : Set.Sheets)
    {
        if (!Sheet.IsWorkSheet())
            continue;
        for (int32 Row = 0; Row < Sheet.RowCount; ++Row)
        {
            uint32 Group = 0;
            for (const FQuorPlanMember& M : Sheet.Members)
            {
                if ((M.MemberFlags & QPMF_Saved) == 0)
                    continue;
                const bool bFlag = SheetSave_IsFlagType(M.Type);
                const int32 Width = SheetSave_GetElementBytes(M.Type);
                if (!bFlag && Width == 0)
                    continue;
                for (int32 E = 0; E < M.Extent; ++E)
                {
                    if (bFlag)
                    {
                        // Bit BitIndex of the 32-bit word at Offset, in its own byte.
                        auto* Storage = M.BitIndex < 32
                                            ? _ElementAddress(Sheet, Row, int64(M.Offset) + M.BitIndex / 8, 1)
                                            : nullptr;
                        Visit.Flag(Pos, Group % 8, Storage, uint8(1u << (M.BitIndex % 8)));
                        ++Group;
                        if (Group % 8 == 0)
                            ++Pos;
                    }
                    else
                    {
                        if (Group % 8 != 0)
                            ++Pos;
                        Group = 0;
                        Visit.Value(Pos, Width,
                                    _ElementAddress(Sheet, Row, int64(M.Offset) + int64(E) * Width, Width));
                        Pos += uint64(Width);
                    }
                }
            }
            if (Group % 8 != 0)
                ++Pos;
            Pos = (Pos + 3) & ~uint64(3);
        }
    }
    // A block that does not fit 32 bits reads as UINT32_MAX, which nothing accepts.
    return Pos >= UINT32_MAX ? UINT32_MAX : uint32(Pos);
}

struct FSizeVisit
{
    void Value(uint64, int32, const uint8*) {}
    void Flag(uint64, uint32, const uint8*, uint8) {}
};

struct FWriteVisit
{
    uint8* Out;

    void Value(uint64 Pos, int32 Width, const uint8* Element)
    {
        // Rows hold little-endian values, so the bytes go across as they are.
        for (int32 I = 0; I < Width; ++I)
            Out[Pos + uint64(I)] = Element ? Element[I] : 0;
    }
    void Flag(uint64 Pos, uint32 GroupBit, const uint8* Storage, uint8 Mask)
    {
        if (GroupBit == 0)
            Out[Pos] = 0;
        if (Storage && (*Storage & Mask) != 0)
            Out[Pos] = uint8(Out[Pos] | (1u << GroupBit));
    }
};

struct FReadVisit
{
    const uint8* In;

    void Value(uint64 Pos, int32 Width, uint8* Element)
    {
        if (!Element)
            return;
        for (int32 I = 0; I < Width; ++I)
            Element[I] = In[Pos + uint64(I)];
    }
    void Flag(uint64 Pos, uint32 GroupBit, uint8* Storage, uint8 Mask)
    {
        if (!Storage)
            return;
        if ((In[Pos] >> GroupBit) & 1u)
            *Storage = uint8(*Storage | Mask);
        else
            *Storage = uint8(*Storage & ~Mask);
    }
};
} // namespace

int32 SheetSave_GetElementBytes(uint8 Type)
{
    // Group bits travel as flags of their own; bit arrays are not stored.
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(Type);
    return Info.GroupBits != 0 || Info.bBitArray ? 0 : Info.ElementBytes;
}

bool SheetSave_IsFlagType(uint8 Type)
{
    return PlanData_IsGroupBit(Type);
}

uint32 GetSheetSaveSize(const UQuorPlanDataBase* Set)
{
    return Set ? _Walk(*Set, FSizeVisit{}) : 0;
}

uint64 GetSheetSaveLayoutKey(const UQuorPlanDataBase* Set)
{
    FSHA1 Hash;
    auto Add = [&Hash](int64 Value)
    {
        uint8 Bytes[8];
        appStoreLittle64(Bytes, uint64(Value));
        Hash.Update(Bytes, sizeof(Bytes));
    };
    if (Set)
    {
        for (const FQuorPlanSheet& Sheet : Set->Sheets)
        {
            if (!Sheet.IsWorkSheet())
                continue;
            const std::string Name = Sheet.Name.ToString().ToUtf8();
            Add(int64(Name.size()));
            Hash.Update(Name.data(), Name.size());
            Add(Sheet.RowCount);
            Add(Sheet.RowSize);
            for (const FQuorPlanMember& M : Sheet.Members)
            {
                if ((M.MemberFlags & QPMF_Saved) == 0)
                    continue;
                Add(M.Type);
                Add(M.Offset);
                Add(M.Extent);
                Add(M.BitIndex);
            }
        }
    }
    uint8 Digest[20];
    Hash.Final(Digest);
    return appLoadLittle64(Digest);
}

int32 WriteSheetSaveData(std::span<uint8> Out, const UQuorPlanDataBase* Set)
{
    if (!Set)
        return 1;
    const uint32 Size = GetSheetSaveSize(Set);
    if (Size == UINT32_MAX || Out.size() < Size)
        return 0;
    std::fill_n(Out.begin(), Size, uint8(0)); // padding and skipped elements read as zero
    _Walk(*Set, FWriteVisit{Out.data()});
    return 1;
}

int32 ReadSheetSaveData(std::span<const uint8> In, UQuorPlanDataBase* Set)
{
    if (!Set)
        return 1;
    const uint32 Size = GetSheetSaveSize(Set);
    if (Size == UINT32_MAX || In.size() < Size)
        return 0;
    _Walk(*Set, FReadVisit{In.data()});
    return 1;
}
