// Message blocks from bytes: every entry of the table, the lookup of each
// entry's label hashes and of a few labels, and name-tag expansion of each
// text found.
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static UQuorMessageResource* Resource = []
    {
        Fuzz_QuietLog();
        UObject::StaticInitClasses();
        UQuorMessageResource* R = ConstructObject<UQuorMessageResource>(GetTransientPackage());
        R->AddToRoot();
        Message_SetTagSource([](int32 Tag) { return TArray<uint8>{uint8('A' + Tag), 0, 0x0B, 0xE0}; });
        return R;
    }();
    if (Size > (1u << 20))
        return 0;

    Resource->MessageData.assign(Data, Data + Size);
    auto Expand = [](const TArray<uint8>& Text) { (void)Message_ToUnits(Message_ExpandTags(Text)); };
    const uint32 Count = Size >= 8 ? appLoadLittle32(Data + 4) : 0;
    for (uint32 I = 0; I < Count && I < 4096; ++I)
    {
        FMessageEntry Entry;
        if (!Resource->ReadEntry(MESSAGE_HEADER_SIZE + int32(I) * MESSAGE_ENTRY_SIZE, Entry))
            break;
        Expand(Resource->FindMessage(Entry.LabelCrc32, Entry.LabelCrc16));
    }
    for (const TCHAR* Label : {TEXT("MSG_TITLE"), TEXT(""), TEXT("\u30e1\u30c3\u30bb\u30fc\u30b8")})
        Expand(Resource->FindMessage(MessageLabel_Crc32(Label), MessageLabel_Crc16(Label)));
    return 0;
}
