/*
 * Answers sheet requests and applies write-backs that arrive as window data messages.
 * WorkSheet_OnCopyData reads the message number and passes the message on: a request is turned
 * into an answer buffer of fixed size and sent back, a data message goes to
 * WorkSheet_ApplyWriteBack. Both directions use the same nesting of chunks, so WriteSheet and the
 * reading loops must change together. Both work directly on the loaded sheet set.
 */
#include "Development/Src/QuorGame/Script/WorkSheetExchange.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/ChunkStream.h"
#include "Development/Src/QuorGame/Script/JxDebugLink.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Log.h"

#include <cstring>

namespace
{
// Gives -1 for a null or too short message, which no case handles. WorkSheet_BuildAnswer and
// WorkSheet_ApplyWriteBack depend on this check, since they skip the first 4 bytes without testing
// the size.
int32 MessageKind(const uint8* Message, int32 Size)
{
    if (!Message || Size < 4)
        return -1;
    return int32(appLoadLittle32(Message));
}

// One sheet's 'SHET' chunk: id, then the 'VDAT' chunk of every row.
void WriteSheet(ChunkStream& S, int32 Id, const FQuorPlanSheet& Sheet)
{
    ChunkWriter_Begin(S, CHUNK_TAG_SHET, 0, 1);
    ChunkStream_WriteInt(S, Id);
    // The chunk's value carries the row count; the reader uses it as the number of records to
    // expect.
    ChunkWriter_Begin(S, CHUNK_TAG_VDAT, uint32(Sheet.RowCount), 1);
    for (int32 Row = 0; Row < Sheet.RowCount && !S.bError; ++Row)
    {
        // Each record starts at a multiple of 4, and the write-back reader aligns at the same
        // point. Dropping one of the two would shift every field after a label of uneven length.
        ChunkStream_AlignTo(S, 4);
        const FString Label =
            size_t(Row) < Sheet.Labels.size() ? Sheet.Labels[size_t(Row)].GetPlainName() : FString();
        ChunkStream_WriteString(S, Label.Str());
        ChunkStream_WriteInt(S, Sheet.RowSize);
        ChunkStream_WriteBytes(S, Sheet.GetRow(Row), Sheet.RowSize);
    }
    ChunkWriter_End(S);
    ChunkWriter_End(S);
}

// A row to write back: its label and the bytes in the message.
struct FWriteBackRow
{
    int32 Sheet;
    int32 Row;
    FString Label;
    // Points into the message, so the message must stay alive until the rows are copied.
    const uint8* Bytes;
};
} // namespace

TArray<uint8> WorkSheet_BuildAnswer(const uint8* Message, int32 Size)
{
    // Filled with zeros, so setting byte 0 alone makes the first little-endian word 18, and the
    // unused tail is zero.
    TArray<uint8> Answer(WORKSHEET_ANSWER_SIZE, 0);
    Answer[0] = uint8(WORKSHEET_MSG_DATA);
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();

    ChunkStream Out;
    ChunkWriter_Init(Out, Answer.data() + 4, WORKSHEET_ANSWER_SIZE - 4);
    ChunkWriter_Begin(Out, CHUNK_TAG_SHTS, 0, 1);
    uint32 Count = 0;

    ChunkStream In;
    ChunkReader_Init(In, Message + 4, Size - 4);
    ChunkHeader Header;
    // Without a sheet set the loop is skipped and the answer carries an SHTS chunk with count 0.
    while (Set && ChunkReader_Next(In, Header))
    {
        if (Header.Tag != CHUNK_TAG_SNAM)
            continue;
        const FString Name = ChunkStream_ReadString(In);
        if (In.bError)
            break;
        const int32 Id = Set->FindSheet(Name);
        if (Id < 0)
            continue;
        // Marked before the sheet is written, so that one that runs out of room can be taken back
        // whole. The names after it are still tried, as a smaller sheet may fit.
        const ChunkMark Mark = ChunkWriter_Mark(Out);
        WriteSheet(Out, Id, Set->Sheets[size_t(Id)]);
        if (Out.bError)
        {
            ChunkWriter_Rewind(Out, Mark);
            GLog->Logf(NAME_Warning,
                       TEXT("Work-sheet answer: sheet %s does not fit %d bytes and is left out"), *Name,
                       WORKSHEET_ANSWER_SIZE);
            continue;
        }
        ++Count;
    }
    if (In.bError)
        GLog->Logf(NAME_Warning, TEXT("Work-sheet request: a chunk runs past the %d bytes of the message"),
                   Size);
    // The number of sheets is known only now, so the count of 0 given at the start is replaced
    // here.
    ChunkWriter_EndWithCount(Out, Count);
    return Answer;
}

bool WorkSheet_ApplyWriteBack(const uint8* Message, int32 Size)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set)
        return false;

    // Read and check everything before anything is written.
    TArray<FWriteBackRow> Rows;
    ChunkStream In;
    ChunkReader_Init(In, Message + 4, Size - 4);
    ChunkHeader Top;
    while (ChunkReader_Next(In, Top))
    {
        if (Top.Tag != CHUNK_TAG_SHTS)
            continue;
        ChunkReader_Enter(In);
        ChunkHeader Sheet;
        while (ChunkReader_Next(In, Sheet))
        {
            if (Sheet.Tag != CHUNK_TAG_SHET)
                continue;
            const int32 Id = ChunkStream_ReadInt(In);
            if (In.bError || Id < 0)
                continue;
            if (!Set->IsValidSheet(Id))
            {
                GLog->Logf(NAME_Warning, TEXT("Work-sheet write-back: sheet id %d is not a sheet; left out"),
                           Id);
                continue;
            }
            const FQuorPlanSheet& Target = Set->Sheets[size_t(Id)];
            const size_t FirstRow = Rows.size();
            bool bRefused = false;
            ChunkReader_Enter(In);
            ChunkHeader Data;
            while (!bRefused && ChunkReader_Next(In, Data))
            {
                if (Data.Tag != CHUNK_TAG_VDAT)
                    continue;
                // Compared as unsigned before the cast to int32 below, so a count of 0xFFFFFFFF is
                // refused and not read as -1 rows.
                if (Data.Value > uint32(Target.RowCount))
                {
                    GLog->Logf(NAME_Warning,
                               TEXT("Work-sheet write-back: %u rows for sheet %s of %d rows; left out"),
                               Data.Value, *Target.Name.ToString(), Target.RowCount);
                    bRefused = true;
                    break;
                }
                for (int32 Row = 0; Row < int32(Data.Value) && !In.bError; ++Row)
                {
                    ChunkStream_AlignTo(In, 4); // the label starts at a multiple of 4
                    FString Label = ChunkStream_ReadString(In);
                    const int32 RowSize = ChunkStream_ReadInt(In);
                    if (In.bError)
                        break;
                    if (RowSize != Target.RowSize)
                    {
                        GLog->Logf(
                            NAME_Warning,
                            TEXT("Work-sheet write-back: row size %d for sheet %s of row size %d; left out"),
                            RowSize, *Target.Name.ToString(), Target.RowSize);
                        bRefused = true;
                        break;
                    }
                    const uint8* Bytes = ChunkStream_ViewBytes(In, Target.RowSize);
                    if (Bytes)
                        Rows.push_back(FWriteBackRow{Id, Row, std::move(Label), Bytes});
                }
            }
            // Drops the rows gathered from all VDAT chunks of this sheet and keeps those of the
            // sheets before it.
            if (bRefused)
                Rows.resize(FirstRow);
            ChunkReader_Leave(In);
        }
        ChunkReader_Leave(In);
    }
    if (In.bError)
    {
        GLog->Logf(NAME_Warning,
                   TEXT("Work-sheet write-back refused: a chunk runs past the %d bytes of the message"),
                   Size);
        return false;
    }

    for (const FWriteBackRow& R : Rows)
    {
        FQuorPlanSheet& Target = Set->Sheets[size_t(R.Sheet)];
        // Row bytes and label change together or not at all. Row 4 of a sheet with 16-byte rows
        // needs 5 * 16 = 80 bytes of storage and a fifth label.
        if (size_t(R.Row + 1) * size_t(Target.RowSize) > Target.Rows.size() ||
            size_t(R.Row) >= Target.Labels.size())
            continue;
        std::memcpy(Target.GetRow(R.Row), R.Bytes, size_t(Target.RowSize));
        Target.Labels[size_t(R.Row)] = FName(R.Label, FNAME_Add);
    }
    return true;
}

void WorkSheet_OnCopyData(const COPYDATASTRUCT* CopyData)
{
    if (!CopyData || !PlanData_GetSheetSet())
        return;
    const auto* Message = static_cast<const uint8*>(CopyData->lpData);
    const int32 Size = int32(CopyData->cbData);
    switch (MessageKind(Message, Size))
    {
        case WORKSHEET_MSG_REQUEST:
        {
            const TArray<uint8> Answer = WorkSheet_BuildAnswer(Message, Size);
            JxDebugLink_SendToSheetTool(Answer.data(), int32(Answer.size()));
            break;
        }
        case WORKSHEET_MSG_DATA:
            WorkSheet_ApplyWriteBack(Message, Size);
            break;
        default:
            break;
    }
}
