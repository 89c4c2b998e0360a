// Chunk streams from bytes: a walk over every level with each kind of field
// read, then the work-sheet exchange's request and write-back messages
// (word 0 the message number, then the stream) on a small sheet set.
#include "Development/Src/QuorGame/Script/ChunkStream.h"
#include "Development/Src/QuorGame/Script/WorkSheetExchange.h"
#include "Tests/Fuzz/Support/FuzzSheetSet.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

namespace
{
void Walk(ChunkStream& S, int32 Depth)
{
    ChunkHeader H;
    while (ChunkReader_Next(S, H))
    {
        switch (H.Value & 3)
        {
            case 0:
                ChunkStream_ReadInt(S);
                break;
            case 1:
                ChunkStream_ReadString(S);
                break;
            case 2:
                ChunkStream_ViewBytes(S, int32(H.Flag & 0xFF));
                break;
            default:
                ChunkStream_AlignTo(S, 4);
                break;
        }
        if (Depth < 32)
        {
            ChunkReader_Enter(S);
            Walk(S, Depth + 1);
            ChunkReader_Leave(S);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_InstallSheetSet(), true);
    (void)Ready;
    if (Size > (1u << 20))
        return 0;

    ChunkStream S;
    ChunkReader_Init(S, Data, int32(Size));
    Walk(S, 0);

    const TArray<uint8> Answer = WorkSheet_BuildAnswer(Data, int32(Size));
    FUZZ_CHECK(Answer.empty() || Answer.size() == size_t(WORKSHEET_ANSWER_SIZE),
               "an answer of the wrong size");
    WorkSheet_ApplyWriteBack(Data, int32(Size));
    COPYDATASTRUCT Message;
    Message.dwData = Size > 0 && (Data[0] & 1) ? WORKSHEET_MSG_DATA : WORKSHEET_MSG_REQUEST;
    Message.cbData = DWORD(Size);
    Message.lpData = const_cast<uint8_t*>(Data);
    WorkSheet_OnCopyData(&Message);
    return 0;
}
