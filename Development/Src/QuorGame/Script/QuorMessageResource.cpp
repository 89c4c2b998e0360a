#include "Development/Src/QuorGame/Script/QuorMessageResource.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Object/Class.h"

#include <utility>

IMPLEMENT_CLASS(UQuorMessageResource)

void UQuorMessageResource::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQuorMessageResource, MessageData, CPF_None);
}

const TCHAR* const GMessageTagNames[MESSAGE_TAG_COUNT] = {
    TEXT("eqonly_name"), TEXT("union_name"), TEXT("skill_name"),    TEXT("char_name"), TEXT("formation_name"),
    TEXT("item_name"),   TEXT("param_name"), TEXT("location_name"), TEXT("area_name"),
};

uint32 MessageLabel_Crc32Bytes(const uint8* Bytes, size_t Count)
{
    uint32 Crc = 0xFFFFFFFFu;
    for (size_t I = 0; I < Count; ++I)
    {
        Crc ^= uint32(Bytes[I]) << 24;
        for (int32 Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc & 0x80000000u) ? (Crc << 1) ^ 0x04C11DB7u : Crc << 1;
    }
    return Crc ^ 0xFFFFFFFFu;
}

uint16 MessageLabel_Crc16Bytes(const uint8* Bytes, size_t Count)
{
    uint32 Crc = 0xFFFFu;
    for (size_t I = Count; I-- > 0;)
    {
        Crc ^= uint32(Bytes[I]) << 8;
        for (int32 Bit = 0; Bit < 8; ++Bit)
            Crc = (Crc & 0x8000u) ? ((Crc << 1) ^ 0x1021u) & 0xFFFFu : (Crc << 1) & 0xFFFFu;
    }
    return uint16(Crc ^ 0xFFFFu);
}

namespace
{
// The label's bytes in the system code page, up to a terminating zero.
std::string NarrowLabel(const FString& Label)
{
    std::string Narrow = appToCP932(Label);
    if (const size_t Zero = Narrow.find('\0'); Zero != std::string::npos)
        Narrow.resize(Zero);
    return Narrow;
}

void AppendUnit(TArray<uint8>& Text, uint16 Unit)
{
    Text.resize(Text.size() + 2);
    appStoreLittle16(&Text[Text.size() - 2], Unit);
}

uint16 UnitAt(const TArray<uint8>& Text, size_t Position)
{
    return appLoadLittle16(&Text[Position]);
}

// Appends Text to Target after taking Target's end code and a 0xE001 just
// before it away.
void AppendText(TArray<uint8>& Target, const TArray<uint8>& Text)
{
    if (Target.size() >= 2 && UnitAt(Target, Target.size() - 2) == MESSAGE_CODE_END)
    {
        Target.resize(Target.size() - 2);
        if (Target.size() >= 2 && UnitAt(Target, Target.size() - 2) == MESSAGE_CODE_LINE_END)
            Target.resize(Target.size() - 2);
    }
    Target.insert(Target.end(), Text.begin(), Text.end());
}

FMessageTagSource& TagSource()
{
    static FMessageTagSource Source;
    return Source;
}
} // namespace

uint32 MessageLabel_Crc32(const FString& Label)
{
    const std::string Narrow = NarrowLabel(Label);
    return MessageLabel_Crc32Bytes(reinterpret_cast<const uint8*>(Narrow.data()), Narrow.size());
}

uint16 MessageLabel_Crc16(const FString& Label)
{
    const std::string Narrow = NarrowLabel(Label);
    return MessageLabel_Crc16Bytes(reinterpret_cast<const uint8*>(Narrow.data()), Narrow.size());
}

TArray<uint8> Message_MakeErrorText(const TCHAR* Message)
{
    TArray<uint8> Text;
    for (const TCHAR* C = Message; *C; ++C)
        AppendUnit(Text, uint16(*C));
    AppendUnit(Text, MESSAGE_CODE_LINE_END);
    AppendUnit(Text, MESSAGE_CODE_END);
    return Text;
}

TArray<uint16> Message_ToUnits(const TArray<uint8>& Text)
{
    TArray<uint16> Units;
    for (size_t I = 0; I + 1 < Text.size(); I += 2)
    {
        Units.push_back(UnitAt(Text, I));
        if (Units.back() == MESSAGE_CODE_END)
            break;
    }
    return Units;
}

TArray<uint8> Message_FromUnits(const TArray<uint16>& Units)
{
    TArray<uint8> Text;
    for (uint16 Unit : Units)
        AppendUnit(Text, Unit);
    return Text;
}

bool UQuorMessageResource::ReadEntry(int32 Position, FMessageEntry& Out) const
{
    if (Position < 0 || size_t(Position) + MESSAGE_ENTRY_SIZE > MessageData.size())
        return false;
    const uint8* P = MessageData.data() + Position;
    Out.LabelCrc32 = appLoadLittle32(P);
    Out.LabelCrc16 = appLoadLittle16(P + 4);
    Out.SharedHash = P[6];
    Out.Continues = P[7];
    Out.TextOffset = appLoadLittle32(P + 8);
    return true;
}

TArray<uint8> UQuorMessageResource::FindMessage(uint32 Crc32, uint16 Crc16) const
{
    auto ReadWord = [this](size_t Offset) { return appLoadLittle32(MessageData.data() + Offset); };
    if (MessageData.size() < 8 || ReadWord(0) != MESSAGE_BLOCK_VERSION)
        return Message_MakeErrorText(TEXT("Versions are different."));
    // Entries the block cannot hold are not searched.
    const size_t Room = MessageData.size() >= MESSAGE_HEADER_SIZE
                            ? (MessageData.size() - MESSAGE_HEADER_SIZE) / MESSAGE_ENTRY_SIZE
                            : 0;
    const int32 Count = int32(std::min<size_t>(ReadWord(4), Room));
    if (ReadWord(4) == 0)
        return Message_MakeErrorText(TEXT("There is not Message."));

    auto EntryAt = [this](int32 Index)
    {
        FMessageEntry E;
        ReadEntry(MESSAGE_HEADER_SIZE + Index * MESSAGE_ENTRY_SIZE, E);
        return E;
    };

    int32 Low = 0;
    int32 High = Count - 1;
    int32 Found = -1;
    while (Low <= High)
    {
        const int32 Middle = Low + (High - Low) / 2;
        const uint32 Crc = EntryAt(Middle).LabelCrc32;
        if (Crc == Crc32)
        {
            Found = Middle;
            break;
        }
        if (Crc < Crc32)
            Low = Middle + 1;
        else
            High = Middle - 1;
    }
    if (Found < 0)
        return Message_MakeErrorText(TEXT("MessageLabel was not found."));

    FMessageEntry Entry = EntryAt(Found);
    if (Entry.SharedHash != 0)
    {
        while (Found > 0 && Entry.Continues == 1)
            Entry = EntryAt(--Found);
        for (;;)
        {
            if (Entry.LabelCrc16 == Crc16)
                break;
            if (Found + 1 >= Count || EntryAt(Found + 1).Continues == 0)
                return Message_MakeErrorText(TEXT("MessageLabel was not found. Pattern_A"));
            Entry = EntryAt(++Found);
        }
    }

    TArray<uint8> Text;
    bool bEnded = false;
    for (size_t P = Entry.TextOffset; P + 1 < MessageData.size() && !bEnded; P += 2)
    {
        const uint16 Unit = UnitAt(MessageData, P);
        AppendUnit(Text, Unit);
        bEnded = Unit == MESSAGE_CODE_END;
    }
    // A text cut off by the end of the block still ends with the end code.
    if (!bEnded)
        AppendUnit(Text, MESSAGE_CODE_END);
    return Text;
}

FMessageTagSource Message_SetTagSource(FMessageTagSource Source)
{
    return std::exchange(TagSource(), std::move(Source));
}

TArray<uint8> Message_ExpandTags(const TArray<uint8>& Text)
{
    TArray<uint8> Result;
    AppendUnit(Result, MESSAGE_CODE_LINE_END);
    AppendUnit(Result, MESSAGE_CODE_END);
    TArray<uint8> Pending;

    const size_t Size = Text.size() & ~size_t(1);
    size_t P = 0;
    auto Read = [&](uint16& Unit)
    {
        if (P + 2 > Size)
            return false;
        Unit = UnitAt(Text, P);
        P += 2;
        return true;
    };

    uint16 Unit = 0;
    while (Read(Unit) && Unit != MESSAGE_CODE_END)
    {
        if (Unit != MESSAGE_CODE_TAG)
        {
            AppendUnit(Pending, Unit);
            continue;
        }
        AppendUnit(Pending, MESSAGE_CODE_LINE_END);
        AppendUnit(Pending, MESSAGE_CODE_END);
        AppendText(Result, Pending);
        Pending.clear();

        uint16 Length = 0;
        if (!Read(Length))
            break;
        std::u16string Name;
        for (int32 I = 0; I < int16(Length); ++I)
        {
            uint16 C = 0;
            if (!Read(C))
                break;
            if (C != 0)
                Name += TCHAR(C);
        }
        uint16 Ignored = 0;
        Read(Ignored);
        for (int32 Tag = 0; Tag < MESSAGE_TAG_COUNT; ++Tag)
        {
            if (appStricmp(Name, GMessageTagNames[Tag]) != 0)
                continue;
            if (const FMessageTagSource& Source = TagSource())
                AppendText(Result, Source(Tag));
            break;
        }
    }
    AppendUnit(Pending, MESSAGE_CODE_END);
    AppendText(Result, Pending);
    return Result;
}
