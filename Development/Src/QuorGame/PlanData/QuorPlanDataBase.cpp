/*
 * Loads, saves, converts and reads the sheet set: rows of raw bytes described by member records,
 * plus a string table. Member reads, writes and string lookups go through one resolver that turns
 * sheet, row word, member and element into a byte offset, or reports and refuses. Serialize first
 * handles the declared counts, then sizes the arrays from them and streams their contents. Type
 * information decides the width, sign and bit layout of each value. Rows are kept little-endian in
 * memory, and ByteSwapRows converts rows that are not.
 */
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"

#include "Development/Src/QuorGame/PlanData/PlanDataReport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/Property.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UQuorPlanDataBase)
IMPLEMENT_STRUCT(FQuorPlanSheet)

void FQuorPlanSheet::StaticRegisterProperties(UScriptStruct*)
{
    // These fields travel with the ordinary property data. Members, Labels and Rows are not
    // registered, so Serialize streams them itself.
    VDK_PROPERTY(FQuorPlanSheet, Name, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, RowSize, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, RowCount, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, MemberCount, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, AliasSheet, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, CastCount, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, CastBase, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, CastStride, CPF_None);
    VDK_PROPERTY(FQuorPlanSheet, SheetFlags, CPF_None);
}

namespace
{
// Report texts of the checked access.
constexpr const TCHAR* ReportBadRow = u"sheet %s に dimNo=%d は不正";
constexpr const TCHAR* ReportBadCast = u"excel %s cast colum=%d の値が不正";
constexpr const TCHAR* ReportBadType = u"sheet %s menber %s は不正";
// Arguments go through a variadic call, so their number and order must follow the placeholders:
// sheet, member, min, max, value.
constexpr const TCHAR* ReportReadRange = u"sheet %s menber %s min=%d max=%d に %d で読み込んだ";
constexpr const TCHAR* ReportNotWork = u"ワークじゃない sheet %s menber %s に %d を書き込もうとした";
constexpr const TCHAR* ReportWriteRange = u"sheet %s menber %s min=%d max=%d に %d を書き込もうとした";
constexpr const TCHAR* ReportReadOnlyType = u"sheet %s menber %s は書き込めない型です";
// Indices that would reach outside the sheet set are refused with these.
constexpr const TCHAR* ReportBadSheet = u"sheet id=%d は不正";
constexpr const TCHAR* ReportBadAlias = u"sheet %s alias=%d は不正";
constexpr const TCHAR* ReportBadMember = u"sheet %s menber no=%d は不正";
constexpr const TCHAR* ReportBadElement = u"sheet %s menber %s element=%d は不正";
constexpr const TCHAR* ReportBadOffset = u"sheet %s menber %s offset=%d は不正";
constexpr const TCHAR* ReportBadBit = u"sheet %s menber %s bit=%d は不正";
constexpr const TCHAR* ReportBadString = u"string no=%d は不正";

// Answer for a member that is not a string, distinct from the empty text of a refused access.
constexpr const TCHAR* NoStringText = u"No String";

// Smallest stored size of one member: five int32, two bytes, an empty text,
// an empty array and the flag byte.
constexpr int64 MinStoredMemberBytes = 5 * 4 + 2 + 4 + 4 + 1;

// One element of a value of Info's type, as member access reads it.
int32 _LoadValue(const uint8* P, const FQuorPlanTypeInfo& Info)
{
    // A stored byte 0xFF gives -1 for a signed type and 255 for an unsigned one. Four-byte values
    // come back as int32 whatever their sign setting.
    switch (Info.ElementBytes)
    {
        case 1:
            return Info.bSigned ? int32(int8(P[0])) : int32(P[0]);
        case 2:
        {
            const uint16 V = appLoadLittle16(P);
            return Info.bSigned ? int32(int16(V)) : int32(V);
        }
        case 4:
            return int32(appLoadLittle32(P));
        default:
            return 0;
    }
}

// Stores the low ElementBytes bytes of Value.
void _StoreValue(uint8* P, const FQuorPlanTypeInfo& Info, int32 Value)
{
    // Higher bytes are cut off without a report: 300 stored in one byte becomes 44.
    switch (Info.ElementBytes)
    {
        case 1:
            P[0] = uint8(Value);
            break;
        case 2:
            appStoreLittle16(P, uint16(Value));
            break;
        case 4:
            appStoreLittle32(P, uint32(Value));
            break;
        default:
            break;
    }
}

FString _SheetName(const FQuorPlanSheet& Sheet)
{
    return Sheet.Name.ToString();
}

// Whether a member's element count fits its sheet's rows. Every walk over a
// member's elements (member access, the save data) is then bounded by the
// row size. Counts of 0 and 1 always fit; types without storage are not read.
bool _ExtentFitsRow(const FQuorPlanSheet& S, const FQuorPlanMember& M)
{
    if (M.Extent < 0)
        return false;
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(M.Type);
    if (M.Extent <= 1 || Info.ElementBytes == 0)
        return true;
    // Computed in 64 bits so a huge count cannot wrap. Twelve array bits need (12 + 7) / 8 = 2
    // bytes, twelve two-byte elements need 24. The member's offset is not part of this test;
    // _ResolveMember adds it for each access.
    const int64 Bytes = Info.bBitArray ? (int64(M.Extent) + 7) / 8 : int64(M.Extent) * Info.ElementBytes;
    return Bytes <= S.RowSize;
}

// Where one element of one member of one row lives, after every check.
struct FMemberSlot
{
    // The sheet the caller asked for. It supplies the member and its name, while Source may be its
    // alias.
    const FQuorPlanSheet* Named = nullptr;
    const FQuorPlanSheet* Source = nullptr; // the sheet whose rows are used
    const FQuorPlanMember* Member = nullptr;
    int64 ByteOffset = 0; // of the element in Source's rows; -1 for types without storage
};

// Resolves a checked member access. Reports and answers false when the
// access must not touch the rows.
bool _ResolveMember(const TArray<FQuorPlanSheet>& Sheets, int32 SheetId, int32 RowWord, int32 MemberIndex,
                    int32 Element, FJxScriptVM* Context, bool bUseAlias, FMemberSlot& Out)
{
    // Checks run from sheet to member to row to element, each one making the next lookup possible.
    // Out may be partly filled when the answer is false.
    if (SheetId < 0 || SheetId >= int32(Sheets.size()))
    {
        PlanData_Report(Context, ReportBadSheet, SheetId);
        return false;
    }
    const FQuorPlanSheet& Named = Sheets[SheetId];
    Out.Named = &Named;
    if (MemberIndex < 0 || MemberIndex >= int32(Named.Members.size()))
    {
        PlanData_Report(Context, ReportBadMember, *_SheetName(Named), MemberIndex);
        return false;
    }
    const FQuorPlanMember& M = Named.Members[MemberIndex];
    Out.Member = &M;

    const FQuorPlanSheet* Source = &Named;
    // -1 means no alias. One step is followed; an alias set on the target sheet is not looked at.
    if (bUseAlias && Named.AliasSheet != -1)
    {
        if (Named.AliasSheet < 0 || Named.AliasSheet >= int32(Sheets.size()))
        {
            PlanData_Report(Context, ReportBadAlias, *_SheetName(Named), Named.AliasSheet);
            return false;
        }
        Source = &Sheets[Named.AliasSheet];
    }
    Out.Source = Source;

    // Row word 0x00140003 is row 3 with 20 extra bytes. The mask keeps Row within 0 to 65535, so
    // no negative test is needed.
    const int32 Row = RowWord & 0xFFFF;
    // The shift keeps the sign, so 0xFFFC0003 means row 3 with an offset of -4.
    const int32 Extra = RowWord >> 16;
    const int64 RowStart = int64(Row) * Source->RowSize;
    // The second test looks at the bytes really held, because RowCount is a declared number and
    // DestroySheets empties Rows without resetting it.
    if (Row >= Source->RowCount || RowStart + Source->RowSize > int64(Source->Rows.size()))
    {
        PlanData_Report(Context, ReportBadRow, *_SheetName(*Source), Row);
        return false;
    }

    const int32 Width = PlanData_GetTypeInfo(M.Type).ElementBytes;
    // Types without storage succeed with offset -1 and without element or offset checks, so
    // callers must not form an address from it.
    if (Width == 0)
    {
        Out.ByteOffset = -1;
        return true;
    }
    int64 Within = int64(M.Offset) + Extra;
    // Group bits ignore Element; their bit number is checked because shifting a 32-bit word by 32
    // or more is undefined.
    if (PlanData_IsGroupBit(M.Type))
    {
        if (M.BitIndex >= 32)
        {
            PlanData_Report(Context, ReportBadBit, *_SheetName(Named), *M.MemberName, int32(M.BitIndex));
            return false;
        }
    }
    else
    {
        // Extents 0 and 1 both mean a single value, reached as element 0.
        const int32 Elements = M.Extent > 1 ? M.Extent : 1;
        if (Element < 0 || Element >= Elements)
        {
            PlanData_Report(Context, ReportBadElement, *_SheetName(Named), *M.MemberName, Element);
            return false;
        }
        // Array bit 13 lies in byte 1; element 3 of a two-byte type lies 6 bytes in.
        Within += M.Type == QPMT_BitArray ? Element / 8 : int64(Element) * Width;
    }
    // The limit is the row size of Source, since an alias may have shorter rows than the named
    // sheet. It also catches a negative extra offset, so an access cannot slip into a neighbouring
    // row.
    if (Within < 0 || Within + Width > Source->RowSize)
    {
        PlanData_Report(Context, ReportBadOffset, *_SheetName(Named), *M.MemberName, int32(Within));
        return false;
    }
    Out.ByteOffset = RowStart + Within;
    return true;
}

uint32 _ReverseBits32(uint32 V)
{
    uint32 R = 0;
    for (int32 I = 0; I < 32; ++I)
        R |= ((V >> I) & 1u) << (31 - I);
    return R;
}

void _ReverseBytes(uint8* P, int32 Size)
{
    for (int32 I = 0; I < Size / 2; ++I)
        std::swap(P[I], P[Size - 1 - I]);
}
} // namespace

void UQuorPlanDataBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorPlanDataBase, Sheets, CPF_None);
    VDK_PROPERTY(UQuorPlanDataBase, StringTable, CPF_None);
}

UQuorPlanDataBase::~UQuorPlanDataBase()
{
    StringTable.clear();
    Sheets.clear();
}

void UQuorPlanDataBase::Serialize(FArchive& Ar)
{
    // Checked before anything is written, so a mismatch does not leave a half-written set behind.
    if (Ar.IsSaving())
    {
        // The stored counts are the declared fields; storage must agree with them.
        for (const FQuorPlanSheet& S : Sheets)
        {
            if (int64(S.Members.size()) != S.MemberCount || int64(S.Labels.size()) != S.RowCount ||
                int64(S.Rows.size()) != int64(S.RowCount) * S.RowSize)
            {
                Ar.SetError(
                    FString::Printf(TEXT("sheet %s: storage does not match its counts"), *_SheetName(S)));
                return;
            }
        }
    }

    // Must come first: on loading it fills in the sheets and their counts, on which all the steps
    // below depend.
    Super::Serialize(Ar);
    if (Ar.IsError())
        return;

    if (Ar.IsLoading())
    {
        // Check the declared counts before allocating anything for them.
        const int64 Remaining = Ar.TotalSize() >= 0 ? Ar.TotalSize() - Ar.Tell() : INT64_MAX;
        // A lower bound on the bytes still to come, with at least one byte per label. Ten rows of
        // 16 bytes and three members need 160 + 3 * 31 + 10 = 263.
        int64 Needed = 0;
        for (const FQuorPlanSheet& S : Sheets)
        {
            FString Why;
            // Negative counts are refused here because the size_t casts below would turn them into
            // enormous allocations.
            if (S.RowSize < 0 || S.RowSize % 4 != 0)
                Why = FString::Printf(TEXT("row size %d"), S.RowSize);
            else if (S.RowCount < 0)
                Why = FString::Printf(TEXT("row count %d"), S.RowCount);
            else if (S.MemberCount < 0)
                Why = FString::Printf(TEXT("member count %d"), S.MemberCount);
            else if (S.CastCount < 0)
                Why = FString::Printf(TEXT("cast count %d"), S.CastCount);
            else if (S.AliasSheet != -1 && (S.AliasSheet < 0 || S.AliasSheet >= GetSheetCount()))
                Why = FString::Printf(TEXT("alias sheet %d"), S.AliasSheet);
            if (!Why.IsEmpty())
            {
                Ar.SetError(FString::Printf(TEXT("sheet %s: bad %s"), *_SheetName(S), *Why));
                return;
            }
            Needed +=
                int64(S.RowCount) * S.RowSize + int64(S.MemberCount) * MinStoredMemberBytes + S.RowCount;
        }
        // Compared over all sheets together, so many modest sheets cannot add up to more than the
        // archive holds. An archive that gives a negative total size counts as having INT64_MAX
        // bytes left.
        if (Needed > Remaining)
        {
            Ar.SetError(FString::Printf(TEXT("sheet data needs at least %lld bytes, %lld left"),
                                        (long long)Needed, (long long)Remaining));
            return;
        }
        // Every array gets its final size here, which lets the streaming loops below serve loading
        // and saving alike.
        for (FQuorPlanSheet& S : Sheets)
        {
            S.Members.assign(size_t(S.MemberCount), FQuorPlanMember{});
            S.Labels.assign(size_t(S.RowCount), FName());
            S.Rows.assign(size_t(S.RowCount) * size_t(S.RowSize), 0);
        }
    }

    if (Ar.IsCountingMemory())
    {
        // The arrays inside the sheets are counted by hand, with used and reserved sizes kept
        // apart.
        for (const FQuorPlanSheet& S : Sheets)
        {
            Ar.CountBytes(S.Members.size() * sizeof(FQuorPlanMember),
                          S.Members.capacity() * sizeof(FQuorPlanMember));
            Ar.CountBytes(S.Labels.size() * sizeof(FName), S.Labels.capacity() * sizeof(FName));
            Ar.CountBytes(S.Rows.size(), S.Rows.capacity());
        }
    }

    for (FQuorPlanSheet& S : Sheets)
    {
        for (FQuorPlanMember& M : S.Members)
        {
            // The order of these fields is the stored format; moving one makes existing data
            // unreadable.
            Ar << M.Column << M.Offset << M.Extent << M.Min << M.Max;
            Ar << M.BitIndex << M.Type;
            Ar << M.MemberName;
            Ar << M.ExtraValues;
            // Just the QPMF_All bits are stored. On loading they replace their counterparts, while
            // the other flag bits keep their value.
            uint8 Flags = M.MemberFlags & QPMF_All;
            Ar << Flags;
            if (Ar.IsLoading())
                M.MemberFlags = uint8((M.MemberFlags & ~QPMF_All) | (Flags & QPMF_All));
            if (Ar.IsError())
                return;
            // Needs both Extent and Type, so it waits until the whole member has been read.
            if (Ar.IsLoading() && !_ExtentFitsRow(S, M))
            {
                Ar.SetError(FString::Printf(TEXT("sheet %s: member %s has %d elements, more than a row of "
                                                 "%d bytes holds"),
                                            *_SheetName(S), *M.MemberName, M.Extent, S.RowSize));
                return;
            }
        }
        for (FName& Label : S.Labels)
            Ar << Label;
        // Streamed as one raw block without any byte order conversion; that is left to
        // ByteSwapRows, which needs the members loaded first.
        if (!S.Rows.empty())
            Ar.Serialize(S.Rows.data(), int64(S.Rows.size()));
        if (Ar.IsError())
            return;
    }
}

void UQuorPlanDataBase::FinishDestroy()
{
    // Sheet access must not keep reading a destroyed set.
    if (PlanData_GetSheetSet() == this)
        PlanData_SetSheetSet(nullptr);
    // The large arrays are released at this stage, without waiting for the destructor.
    DestroySheets();
    Super::FinishDestroy();
}

void UQuorPlanDataBase::DestroySheets()
{
    for (FQuorPlanSheet& S : Sheets)
    {
        // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
        // capacity. The sheet entries stay with their names and counts, so RowCount may then
        // exceed the stored rows.
        TArray<FQuorPlanMember>().swap(S.Members);
        TArray<FName>().swap(S.Labels);
        TArray<uint8>().swap(S.Rows);
    }
}

void UQuorPlanDataBase::ByteSwapRows()
{
    // For members that do not overlap, the conversion is its own inverse: a second call restores
    // the former byte order, so it must run once per set that needs it.
    for (FQuorPlanSheet& S : Sheets)
    {
        // Limited to whole rows actually stored, with a zero row size giving no rows instead of a
        // division by zero.
        const int32 RowCount =
            int32(std::min<int64>(S.RowCount, S.RowSize > 0 ? int64(S.Rows.size()) / S.RowSize : 0));
        for (int32 Row = 0; Row < RowCount; ++Row)
        {
            uint8* RowData = S.GetRow(Row);
            for (const FQuorPlanMember& M : S.Members)
            {
                // Every element that lies inside the row.
                auto SwapElements = [&](int32 Width)
                {
                    for (int32 E = 0; E < M.Extent; ++E)
                    {
                        const int64 At = int64(M.Offset) + int64(E) * Width;
                        if (At < 0 || At + Width > S.RowSize)
                            break;
                        _ReverseBytes(RowData + At, Width);
                    }
                };
                // Bit arrays and one-byte types have no byte order and stay as they are, as do
                // types without an alignment.
                const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(M.Type);
                if (Info.GroupBits != 0)
                {
                    // Bits share one 32-bit word; the member holding bit 0
                    // converts the word once: bytes reversed, then bits.
                    if (M.BitIndex % 32 == 0 && M.Offset >= 0 && int64(M.Offset) + 4 <= S.RowSize)
                    {
                        // Example: bytes 80 00 00 00 become 00 00 00 80, which load as 0x80000000
                        // and reverse to 0x00000001. The highest bit has become bit 0, where
                        // ReadMember looks for it.
                        uint8* P = RowData + M.Offset;
                        _ReverseBytes(P, 4);
                        appStoreLittle32(P, _ReverseBits32(appLoadLittle32(P)));
                    }
                }
                else if (Info.Alignment != 0 && !Info.bBitArray && Info.ElementBytes > 1)
                    SwapElements(Info.ElementBytes);
            }
        }
    }
}

int32 UQuorPlanDataBase::FindSheet(const FString& Name) const
{
    // FNAME_Find looks the text up without creating a name. Text that was never a name gives None,
    // and so cannot belong to a sheet.
    const FName Key(Name, FNAME_Find);
    // The second test keeps a sheet that is really called "None" findable.
    if (Key.IsNone() && !Name.Equals(TEXT("None")))
        return -1;
    for (int32 I = 0; I < GetSheetCount(); ++I)
        if (Sheets[I].Name == Key)
            return I;
    return -1;
}

int32 UQuorPlanDataBase::FindMember(int32 Sheet, const FString& Name) const
{
    if (!IsValidSheet(Sheet))
        return -1;
    const TArray<FQuorPlanMember>& Members = Sheets[Sheet].Members;
    // With duplicate names the first member wins.
    for (int32 I = 0; I < int32(Members.size()); ++I)
        if (Members[I].MemberName.Equals(Name))
            return I;
    return -1;
}

int32 UQuorPlanDataBase::GetCastOffset(int32 Sheet, int32 Row, int32 Cast, FJxScriptVM* Context) const
{
    if (!IsValidSheet(Sheet))
    {
        PlanData_Report(Context, ReportBadSheet, Sheet);
        return -1;
    }
    const FQuorPlanSheet& S = Sheets[Sheet];
    // A bad row or cast index is reported, yet the word is still built and returned. Only a bad
    // sheet gives -1.
    if (Row < 0 || Row >= S.RowCount)
        PlanData_Report(Context, ReportBadRow, *_SheetName(S), Row);
    if (Cast < 0 || Cast >= S.CastCount)
        PlanData_Report(Context, ReportBadCast, *_SheetName(S), Cast);
    // Base 16, stride 8 and cast 2 give offset 32, which with row 3 makes 0x00200003. Unsigned
    // arithmetic keeps an overflow defined, and the shift below keeps just the low 16 bits of the
    // offset.
    const uint32 Offset = uint32(Cast) * uint32(S.CastStride) + uint32(S.CastBase);
    return int32(uint32(Row) | (Offset << 16));
}

int32 UQuorPlanDataBase::GetCastMemberRowWord(int32 Sheet, int32 Row, int32 Cast, int32 MemberSheet,
                                              FJxScriptVM* Context) const
{
    const int32 Word = GetCastOffset(Sheet, Row, Cast, Context);
    // For another member sheet the word already fits, because that sheet's offsets count from the
    // start of a cast record. A bad sheet passes on the -1.
    if (MemberSheet != Sheet || !IsValidSheet(Sheet))
        return Word;
    // Offsets of the sheet's own members count from the row start and so already contain CastBase,
    // which would otherwise be added twice. With base 16, 0x00200003 becomes 0x00100003; the row
    // bits are untouched.
    return int32(uint32(Word) - (uint32(Sheets[size_t(Sheet)].CastBase) << 16));
}

int32 UQuorPlanDataBase::ReadMember(int32 Sheet, int32 RowWord, int32 Member, int32 Element,
                                    FJxScriptVM* Context) const
{
    FMemberSlot Slot;
    // A refused access gives -1, which a signed member may also hold, so the report is what tells
    // the two apart.
    if (!_ResolveMember(Sheets, Sheet, RowWord, Member, Element, Context, true, Slot))
        return -1;
    const FQuorPlanMember& M = *Slot.Member;
    // Null for types without storage, which is why the plain load below tests it.
    const uint8* P = Slot.ByteOffset >= 0 ? Slot.Source->Rows.data() + Slot.ByteOffset : nullptr;

    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(M.Type);
    int32 Value = 0;
    // The type None is reported and reads as 0.
    if (M.Type == QPMT_None)
        PlanData_Report(Context, ReportBadType, *_SheetName(*Slot.Named), *M.MemberName);
    else if (Info.GroupBits != 0)
        Value = int32((appLoadLittle32(P) >> M.BitIndex) & 1u);
    else if (Info.bBitArray)
        Value = (*P >> (Element % 8)) & 1;
    else if (P)
        Value = _LoadValue(P, Info);
    // A value out of range is reported but still returned unchanged.
    if (Info.bRangeChecked && (Value < M.Min || Value > M.Max))
        PlanData_Report(Context, ReportReadRange, *_SheetName(*Slot.Named), *M.MemberName, M.Min, M.Max,
                        Value);
    return Value;
}

void UQuorPlanDataBase::WriteMember(int32 Sheet, int32 RowWord, int32 Member, int32 Value, int32 Element,
                                    FJxScriptVM* Context)
{
    FMemberSlot Slot;
    // Aliases are followed here as well, so the write lands in the rows of the alias sheet.
    if (!_ResolveMember(Sheets, Sheet, RowWord, Member, Element, Context, true, Slot))
        return;
    const FQuorPlanMember& M = *Slot.Member;
    // Tests the named sheet, not its alias. This report and the range report below do not stop the
    // write.
    if (!Slot.Named->IsWorkSheet())
        PlanData_Report(Context, ReportNotWork, *_SheetName(*Slot.Named), *M.MemberName, Value);
    // Applies to every type, while ReadMember checks just those marked bRangeChecked.
    if (Value < M.Min || Value > M.Max)
        PlanData_Report(Context, ReportWriteRange, *_SheetName(*Slot.Named), *M.MemberName, M.Min, M.Max,
                        Value);

    // Source is one of our own sheets; the slot only keeps it const.
    uint8* P =
        Slot.ByteOffset >= 0 ? const_cast<uint8*>(Slot.Source->Rows.data()) + Slot.ByteOffset : nullptr;
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(M.Type);
    if (M.Type >= QPMT_Count)
        return; // unknown codes are silently not written
    if (!Info.bWritable)
        PlanData_Report(Context, ReportReadOnlyType, *_SheetName(*Slot.Named), *M.MemberName);
    else if (Info.GroupBits != 0)
    {
        // The word is read, changed in one bit and stored again, so the other 31 members' bits
        // survive. Any value other than 0 sets the bit.
        const uint32 Bit = 1u << M.BitIndex;
        const uint32 Word = appLoadLittle32(P);
        appStoreLittle32(P, Value != 0 ? Word | Bit : Word & ~Bit);
    }
    else if (Info.bBitArray)
    {
        // Element 13 is bit 5 of its byte, mask 0x20; the resolver has already picked the byte.
        const uint8 Bit = uint8(1u << (Element % 8));
        *P = Value != 0 ? uint8(*P | Bit) : uint8(*P & ~Bit);
    }
    else
        _StoreValue(P, Info, Value);
}

FString UQuorPlanDataBase::GetMemberString(int32 Sheet, int32 Row, int32 Member, int32 Element) const
{
    // A bad sheet or member skips this answer and goes on to _ResolveMember, which reports it.
    if (IsValidSheet(Sheet) && Member >= 0 && Member < int32(Sheets[Sheet].Members.size()) &&
        Sheets[Sheet].Members[Member].Type != QPMT_String)
        return NoStringText;
    // Row is passed on as a row word, so a larger number would spill into the offset half: 65538
    // would read as row 2 with one extra byte.
    if (IsValidSheet(Sheet) && (Row < 0 || Row > 0xFFFF))
    {
        PlanData_Report(nullptr, ReportBadRow, *_SheetName(Sheets[Sheet]), Row);
        return FString();
    }
    // The sheet's own rows, whatever its alias.
    FMemberSlot Slot;
    if (!_ResolveMember(Sheets, Sheet, Row, Member, Element, nullptr, false, Slot))
        return FString();
    // The row stores an index into the string table, not text. An index outside the table is
    // reported there and gives an empty text.
    return GetStringBytewise(int32(appLoadLittle32(Slot.Source->Rows.data() + Slot.ByteOffset)));
}

const TArray<uint8>* UQuorPlanDataBase::GetStringEntry(int32 Index) const
{
    if (Index < 0 || Index >= int32(StringTable.size()))
    {
        PlanData_Report(nullptr, ReportBadString, Index);
        return nullptr;
    }
    // Points into StringTable, so it holds until the table changes or the set is destroyed.
    return &StringTable[Index];
}

FString UQuorPlanDataBase::GetStringBytewise(int32 Index) const
{
    FString Text;
    if (const TArray<uint8>* Entry = GetStringEntry(Index))
    {
        Text.Str().reserve(Entry->size());
        for (uint8 Byte : *Entry)
        {
            // Text ends at the first zero byte, even if the entry goes on; GetStringEntry hands
            // out all the bytes.
            if (Byte == 0)
                break;
            // Byte is unsigned, so codes from 128 to 255 stay positive. Multi-byte characters are
            // not decoded and come out as one character per byte.
            Text += TCHAR(Byte);
        }
    }
    return Text;
}

FString PlanData_GetSheetSetPackageName(const FString& Language)
{
    // Language "en" gives "PLAN_BTL_DT_EN".
    return FString(TEXT("PLAN_BTL_DT_")) + Language.ToUpper();
}

UQuorPlanDataBase* PlanData_LoadSheetSet(const FString& Language, FString* OutError)
{
    // Loading does not make the set current; the caller has to hand it to PlanData_SetSheetSet
    // before the sheet accessors can use it.
    const FString Package = PlanData_GetSheetSetPackageName(Language);
    return LoadObject<UQuorPlanDataBase>(*Package, QUOR_PLAN_DATA_OBJECT_NAME, OutError);
}
