/*
 * Checks the nested chunk stream and, on top of it, the messages that carry work sheets out of the
 * loaded sheet set and back. A message is a four-byte kind followed by a chunk stream, so an
 * offset in the stream is four less than in the message. Requests made here go through
 * WorkSheet_BuildAnswer and the answer is read chunk by chunk or sent back; write-backs go through
 * WorkSheet_ApplyWriteBack or, wrapped as copy data, WorkSheet_OnCopyData. The tests on sheets
 * share the set that the fixture fills anew before each of them, and judge a write by the rows and
 * labels left there.
 */
#include "Development/Src/QuorGame/Script/ChunkStream.h"
#include "Development/Src/QuorGame/Script/WorkSheetExchange.h"

#include "ScriptTestFixture.h"

#include <functional>

namespace
{
using namespace QuorPlanSheet;

// Puts a little-endian word together from bytes, so At needs no alignment; the caller keeps At + 3
// inside the array.
uint32 WordAt(const TArray<uint8>& B, size_t At)
{
    return uint32(B[At]) | (uint32(B[At + 1]) << 8) | (uint32(B[At + 2]) << 16) | (uint32(B[At + 3]) << 24);
}

// A message: its kind, then a stream the callback writes.
TArray<uint8> MakeMessage(int32 Kind, const std::function<void(ChunkStream&)>& Write, int32 Capacity = 4096)
{
    // Allocates the full capacity and is cut down below. Kind fills the first byte of its word and
    // the other three stay 0, so it has to fit in 0 to 255.
    TArray<uint8> Message(size_t(4 + Capacity), 0);
    Message[0] = uint8(Kind);
    ChunkStream S;
    ChunkWriter_Init(S, Message.data() + 4, Capacity);
    Write(S);
    EXPECT_FALSE(S.bError);
    // The cursor counts from the start of the stream, so the four bytes of the kind are added
    // back.
    Message.resize(size_t(4 + S.Cursor));
    return Message;
}

TArray<uint8> Request(std::initializer_list<const TCHAR*> Names)
{
    // The names stand side by side at the top level, with no 'SHTS' around them, unlike the sheets
    // of a write-back.
    return MakeMessage(WORKSHEET_MSG_REQUEST,
                       [&](ChunkStream& S)
                       {
                           for (const TCHAR* Name : Names)
                           {
                               ChunkWriter_Begin(S, CHUNK_TAG_SNAM, 0, 1);
                               ChunkStream_WriteString(S, Name);
                               ChunkWriter_End(S);
                           }
                       });
}

// A header is four words: tag, size, value, flag. The size counts the body alone, children and
// padding included.
TEST(ChunkStream, WritesAndReadsNestedChunks)
{
    uint8 Buffer[256] = {};
    ChunkStream W;
    ChunkWriter_Init(W, Buffer, sizeof(Buffer));
    ChunkWriter_Begin(W, CHUNK_TAG_SHTS, 0, 1);
    ChunkWriter_Begin(W, CHUNK_TAG_SNAM, 0, 1);
    ChunkStream_WriteString(W, u"abc");
    ChunkWriter_End(W);
    ChunkWriter_Begin(W, CHUNK_TAG_SHET, 9, 1);
    ChunkStream_WriteInt(W, -7);
    const uint8 Raw[3] = {1, 2, 3};
    ChunkStream_WriteBytes(W, Raw, 3);
    ChunkWriter_End(W);
    // Fills in the value word that Begin had set to 0, for a parent whose number of children is
    // known at its end.
    ChunkWriter_EndWithCount(W, 2);
    ASSERT_FALSE(W.bError);
    // "abc" and its zero take 8 bytes as 16-bit characters; the second child holds 4 + 3 = 7 bytes
    // and is padded to 8. With three headers that makes 64, or 48 without the outermost one.
    ASSERT_EQ(W.Cursor, 16 + 16 + 8 + 16 + 8);

    // 'SHTS' is stored as the bytes S T H S; its body holds both children.
    const uint8 Head[16] = {0x53, 0x54, 0x48, 0x53, 48, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(Head), std::end(Head), Buffer));

    ChunkStream R;
    ChunkReader_Init(R, Buffer, W.Cursor);
    ChunkHeader H;
    ASSERT_EQ(ChunkReader_Next(R, H), 1);
    EXPECT_EQ(H.Tag, CHUNK_TAG_SHTS);
    EXPECT_EQ(H.Size, 48u);
    EXPECT_EQ(H.Value, 2u);
    // Next stops at the start of a body. Enter limits reading to that body, so the following Next
    // finds the first child instead of going on past the parent.
    ChunkReader_Enter(R);
    ASSERT_EQ(ChunkReader_Next(R, H), 1);
    EXPECT_EQ(H.Tag, CHUNK_TAG_SNAM);
    EXPECT_EQ(H.Size, 8u); // "abc" and its zero
    EXPECT_EQ(ChunkStream_ReadString(R).Str(), u"abc");
    ASSERT_EQ(ChunkReader_Next(R, H), 1);
    EXPECT_EQ(H.Tag, CHUNK_TAG_SHET);
    EXPECT_EQ(H.Value, 9u);
    EXPECT_EQ(ChunkStream_ReadInt(R), -7);
    uint8 Back[3] = {};
    ChunkStream_ReadBytes(R, Back, 3);
    EXPECT_TRUE(std::equal(Back, Back + 3, Raw));
    // One padding byte of the last child is still unread here; Next passes over it and reports the
    // end of the parent without an error.
    EXPECT_EQ(ChunkReader_Next(R, H), 0);
    ChunkReader_Leave(R);
    EXPECT_EQ(ChunkReader_Next(R, H), 0);
    EXPECT_FALSE(R.bError);
}

TEST(ChunkStream, WritesStopAtTheCapacity)
{
    uint8 Buffer[32];
    std::fill(std::begin(Buffer), std::end(Buffer), uint8(0xAB));
    ChunkStream W;
    // Twelve bytes less than the buffer has, so bytes 20 to 31 act as a guard that must keep 0xAB.
    // The header takes 16 and one integer 4, which fills the capacity exactly.
    ChunkWriter_Init(W, Buffer, 20);
    ChunkWriter_Begin(W, CHUNK_TAG_VDAT, 0, 1);
    ChunkStream_WriteInt(W, 1);
    EXPECT_FALSE(W.bError);
    ChunkStream_WriteInt(W, 2);
    EXPECT_TRUE(W.bError);
    // The integer that did not fit has moved nothing: the cursor stays where the last whole write
    // ended.
    EXPECT_EQ(W.Cursor, 20);
    for (int32 I = 20; I < 32; ++I)
        EXPECT_EQ(Buffer[I], 0xAB);
    // Rewinding drops the partial chunk and clears the error.
    ChunkWriter_Rewind(W, ChunkMark{0, 0});
    EXPECT_FALSE(W.bError);
    // The byte was 0xAB before any write, so a 0 shows that rewinding clears what it drops and
    // does not just move the cursor.
    EXPECT_EQ(Buffer[0], 0);
}

TEST(ChunkStream, ReadsThatDoNotFitTheMessageAreRefused)
{
    struct FCase
    {
        const char* What;
        std::function<void(ChunkStream&)> Write;
        int32 Cut; // bytes taken off the end of the written stream
        std::function<void(ChunkStream&)> Read;
    };
    const FCase Cases[] = {
        {"a chunk larger than the message",
         [](ChunkStream& S)
         {
             ChunkWriter_Begin(S, CHUNK_TAG_SNAM, 0, 1);
             // The text is 10 bytes, padded to 12. With 4 cut off, the header still claims 12
             // where 8 are left, so Next alone has to raise the error.
             ChunkStream_WriteString(S, u"name");
             ChunkWriter_End(S);
         },
         4, [](ChunkStream&) {}},
        {"a child larger than its parent",
         [](ChunkStream& S)
         {
             ChunkWriter_Begin(S, CHUNK_TAG_SHTS, 0, 1);
             ChunkWriter_Begin(S, CHUNK_TAG_SHET, 0, 1);
             ChunkStream_WriteInt(S, 1);
             ChunkWriter_End(S);
             ChunkWriter_End(S);
             ChunkStream_WriteInt(S, 0); // room after the parent that the child must not claim
             // Byte 20 is the low byte of the child's size word: 16 for the parent's header and 4
             // for the child's tag. The size goes from 4 to 40, while the parent has 4 bytes left.
             S.WriteStart[16 + 4] = 40;  // the child's size
         },
         0,
         [](ChunkStream& S)
         {
             ChunkHeader H;
             ChunkReader_Enter(S);
             ChunkReader_Next(S, H);
         }},
        {"a text without its zero",
         [](ChunkStream& S)
         {
             ChunkWriter_Begin(S, CHUNK_TAG_SNAM, 0, 1);
             // Two 16-bit characters, a and b, fill the body to its end, so the search for a zero
             // has to stop at the chunk's edge.
             ChunkStream_WriteBytes(S, "a\0b\0", 4);
             ChunkWriter_End(S);
         },
         0, [](ChunkStream& S) { ChunkStream_ReadString(S); }},
        {"a field past the chunk",
         [](ChunkStream& S)
         {
             ChunkWriter_Begin(S, CHUNK_TAG_SHET, 0, 1);
             ChunkStream_WriteInt(S, 3);
             ChunkWriter_End(S);
             // Lies inside the message but outside the chunk: the second read has four bytes ahead
             // of it and must still fail.
             ChunkStream_WriteInt(S, 4);
         },
         0,
         [](ChunkStream& S)
         {
             ChunkStream_ReadInt(S);
             ChunkStream_ReadInt(S);
         }},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        uint8 Buffer[128] = {};
        ChunkStream W;
        ChunkWriter_Init(W, Buffer, sizeof(Buffer));
        C.Write(W);
        ChunkStream R;
        // The cut shortens the length given to the reader and leaves the bytes in the buffer, so a
        // reader that overran would find plausible data there.
        ChunkReader_Init(R, Buffer, W.Cursor - C.Cut);
        ChunkHeader H;
        const int32 Got = ChunkReader_Next(R, H);
        if (Got)
            C.Read(R);
        EXPECT_TRUE(R.bError);
    }
    // Too short to hold a chunk: nothing to read, and nothing wrong.
    const uint8 Tiny[4] = {};
    ChunkStream R;
    ChunkReader_Init(R, Tiny, 4);
    ChunkHeader H;
    EXPECT_EQ(ChunkReader_Next(R, H), 0);
    EXPECT_FALSE(R.bError);
}

// Starts each test with two filled sheets: t_system_work with three labelled rows of two integers,
// (100, 0), (101, -1) and (102, -2), and t_temp_work with one row of four bytes.
class WorkSheetExchange : public FScriptSheetTest
{
protected:
    void SetUp() override
    {
        FScriptSheetTest::SetUp();
        FQuorPlanSheet& S = Rows(t_system_work, 8, 3);
        S.Labels = {FName(TEXT("abc")), FName(TEXT("@")), FName(TEXT("Actor_3"))};
        for (int32 Row = 0; Row < 3; ++Row)
        {
            Poke<int32>(t_system_work, Row, 0, 100 + Row);
            Poke<int32>(t_system_work, Row, 4, -Row);
        }
        Rows(t_temp_work, 4, 1);
    }
};

TEST_F(WorkSheetExchange, RequestIsAnsweredWithTheSheetsRowsAndLabels)
{
    const TArray<uint8> Answer = WorkSheet_BuildAnswer(Request({TEXT("t_system_work")}).data(),
                                                       int32(Request({TEXT("t_system_work")}).size()));
    // The answer has the same size whatever it holds, so its end says nothing about the content;
    // the chunk sizes do.
    ASSERT_EQ(Answer.size(), size_t(0x100000));
    EXPECT_EQ(WordAt(Answer, 0), 18u);

    ChunkStream R;
    ChunkReader_Init(R, Answer.data() + 4, int32(Answer.size()) - 4);
    ChunkHeader Top;
    ASSERT_EQ(ChunkReader_Next(R, Top), 1);
    EXPECT_EQ(Top.Tag, CHUNK_TAG_SHTS);
    EXPECT_EQ(Top.Value, 1u);
    EXPECT_EQ(Top.Flag, 1u);
    ChunkReader_Enter(R);
    ChunkHeader Sheet;
    ASSERT_EQ(ChunkReader_Next(R, Sheet), 1);
    EXPECT_EQ(Sheet.Tag, CHUNK_TAG_SHET);
    // The id is read before Enter, which leaves the cursor where it is, so the following Next
    // looks for a child behind these four bytes.
    EXPECT_EQ(ChunkStream_ReadInt(R), 234);
    ChunkReader_Enter(R);
    ChunkHeader Data;
    ASSERT_EQ(ChunkReader_Next(R, Data), 1);
    EXPECT_EQ(Data.Tag, CHUNK_TAG_VDAT);
    EXPECT_EQ(Data.Value, 3u);
    const int32 BodyStart = R.Cursor;

    const char16_t* Labels[] = {u"abc", u"@", u"Actor"}; // the name's number part is not sent
    for (int32 Row = 0; Row < 3; ++Row)
    {
        ChunkStream_AlignTo(R, 4);
        EXPECT_EQ(R.Cursor % 4, 0);
        const int32 LabelAt = R.Cursor;
        EXPECT_EQ(ChunkStream_ReadString(R).Str(), Labels[Row]);
        if (Row == 0)
        {
            EXPECT_EQ(R.Cursor - LabelAt, 8); // three characters and the zero
        }
        EXPECT_EQ(ChunkStream_ReadInt(R), 8);
        int32 Bytes[2] = {};
        ChunkStream_ReadBytes(R, Bytes, 8);
        EXPECT_EQ(Bytes[0], 100 + Row);
        EXPECT_EQ(Bytes[1], -Row);
    }
    EXPECT_FALSE(R.bError);
    // Each size word is the distance from its header's end to the end of the aligned body.
    EXPECT_EQ(int32(Data.Size), R.Cursor - BodyStart);
    // For these rows 'VDAT' is 20 + 16 + 24 = 60: the label, the row size and 8 bytes each. 'SHET'
    // adds a header and the id for 80, 'SHTS' another header for 96.
    EXPECT_EQ(Sheet.Size, Data.Size + 16 + 4);
    EXPECT_EQ(Top.Size, Sheet.Size + 16);
    EXPECT_EQ(ChunkReader_Next(R, Data), 0);
}

TEST_F(WorkSheetExchange, AnswerSentBackLeavesTheSheetAsItWas)
{
    // The name is in capitals although the sheet's is not: the lookup ignores case.
    const TArray<uint8> Message = Request({TEXT("T_SYSTEM_WORK")});
    TArray<uint8> Answer = WorkSheet_BuildAnswer(Message.data(), int32(Message.size()));
    const TArray<uint8> RowsBefore = Set->Sheets[t_system_work].Rows;
    // The answer goes back at its full size; the zeros behind the top chunk are not taken for a
    // broken one.
    ASSERT_TRUE(WorkSheet_ApplyWriteBack(Answer.data(), int32(Answer.size())));
    EXPECT_EQ(Set->Sheets[t_system_work].Rows, RowsBefore);
    EXPECT_EQ(Set->Sheets[t_system_work].Labels[0], FName(TEXT("abc")));
    EXPECT_EQ(Set->Sheets[t_system_work].Labels[1], FName(TEXT("@")));
    EXPECT_EQ(Set->Sheets[t_system_work].Labels[2], FName(TEXT("Actor")));

    // Changed bytes of the answer are written to the sheet.
    const size_t RowBytes = 4 + 16 + 16 + 4 + 16 + 8 + 4; // kind, SHTS, SHET, id, VDAT, label "abc", row size
    ASSERT_EQ(WordAt(Answer, RowBytes), 100u);
    // Changes the low byte of the word just checked to be 100. Its upper bytes are 0, so the row
    // now reads 55.
    Answer[RowBytes] = 55;
    ASSERT_TRUE(WorkSheet_ApplyWriteBack(Answer.data(), int32(Answer.size())));
    EXPECT_EQ(Peek<int32>(t_system_work, 0, 0), 55);
}

TEST_F(WorkSheetExchange, RequestsNamingNoSheetGetAnEmptyAnswer)
{
    // Well formed, but its first chunk is no 'SNAM', so it counts as naming no sheet.
    const TArray<uint8> NotFirst = MakeMessage(WORKSHEET_MSG_REQUEST,
                                               [](ChunkStream& S)
                                               {
                                                   ChunkWriter_Begin(S, CHUNK_TAG_VDAT, 0, 1);
                                                   ChunkWriter_End(S);
                                               });
    for (const TArray<uint8>& Message : {Request({TEXT("no_such_sheet")}), NotFirst})
    {
        const TArray<uint8> Answer = WorkSheet_BuildAnswer(Message.data(), int32(Message.size()));
        // Offsets in the message: tag at 4, size at 8 and count at 12, behind the kind. The top
        // chunk is there even when nothing is in it.
        EXPECT_EQ(WordAt(Answer, 4), CHUNK_TAG_SHTS);
        EXPECT_EQ(WordAt(Answer, 8), 0u);  // size
        EXPECT_EQ(WordAt(Answer, 12), 0u); // count
    }
}

TEST_F(WorkSheetExchange, SheetsTooLargeForTheAnswerAreLeftOut)
{
    // 4096 * 300 is 1228800 bytes against the 1048576 of the whole answer.
    Rows(t_temp_work, 4096, 300); // 1.2 MB of rows
    FLogCapture Log;
    const TArray<uint8> Big = Request({TEXT("t_temp_work")});
    const TArray<uint8> Answer = WorkSheet_BuildAnswer(Big.data(), int32(Big.size()));
    EXPECT_EQ(WordAt(Answer, 12), 0u);
    EXPECT_EQ(WordAt(Answer, 8), 0u);
    // Begins behind the kind and the top header, 4 + 16 bytes, and samples one byte in 4096. A
    // sheet that does not fit is taken back whole, not sent up to the limit.
    for (size_t I = 20; I < Answer.size(); I += 4096)
        ASSERT_EQ(Answer[I], 0) << I;
    ASSERT_EQ(Log.Lines.size(), size_t(1));
    EXPECT_NE(Log.Lines[0].find("t_temp_work does not fit"), std::string::npos);
}

// A write-back message with one 'SHET' per sheet given as (id, row count, row size, value of every word).
struct FWriteSheet
{
    int32 Id;
    int32 Rows;
    int32 RowSize;
    // Written once per four bytes of a row, so a RowSize of 12 gives three words. RowSize should
    // be a multiple of 4, or the row comes out longer than it says.
    int32 Word;
};
TArray<uint8> WriteBack(std::initializer_list<FWriteSheet> Sheets)
{
    return MakeMessage(WORKSHEET_MSG_DATA,
                       [&](ChunkStream& S)
                       {
                           // The count of 'SHTS' stays 0 here, and the sheets are applied all the
                           // same: the reader goes by the chunks it finds.
                           ChunkWriter_Begin(S, CHUNK_TAG_SHTS, 0, 1);
                           for (const FWriteSheet& W : Sheets)
                           {
                               ChunkWriter_Begin(S, CHUNK_TAG_SHET, 0, 1);
                               ChunkStream_WriteInt(S, W.Id);
                               ChunkWriter_Begin(S, CHUNK_TAG_VDAT, uint32(W.Rows), 1);
                               for (int32 Row = 0; Row < W.Rows; ++Row)
                               {
                                   // Rows follow each other without headers, so writer and reader
                                   // have to align at the same place, before the label.
                                   ChunkStream_AlignTo(S, 4);
                                   ChunkStream_WriteString(S, u"new");
                                   ChunkStream_WriteInt(S, W.RowSize);
                                   for (int32 B = 0; B < W.RowSize; B += 4)
                                       ChunkStream_WriteInt(S, W.Word);
                               }
                               ChunkWriter_End(S);
                               ChunkWriter_End(S);
                           }
                           ChunkWriter_End(S);
                       });
}

TEST_F(WorkSheetExchange, WriteBacksOutsideTheSheetLeaveItAlone)
{
    struct FCase
    {
        const char* What;
        FWriteSheet Sheet;
    };
    // The target has three rows of 8 bytes and the set has ids 0 to 319. Four rows are turned down
    // as a whole, without writing the three that would fit.
    const FCase Cases[] = {
        {"more rows than the sheet", {t_system_work, 4, 8, 9}},
        {"another row size", {t_system_work, 1, 12, 9}},
        {"an id past the sheet set", {320, 1, 8, 9}},
        {"a negative id", {-1, 1, 8, 9}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const TArray<uint8> RowsBefore = Set->Sheets[t_system_work].Rows;
        // The bad sheet is left out; the good one after it is written.
        const TArray<uint8> Message = WriteBack({C.Sheet, {t_temp_work, 1, 4, 77}});
        // A sheet that does not match is skipped and the call still succeeds; broken chunk sizes,
        // in contrast, refuse the message.
        EXPECT_TRUE(WorkSheet_ApplyWriteBack(Message.data(), int32(Message.size())));
        EXPECT_EQ(Set->Sheets[t_system_work].Rows, RowsBefore);
        EXPECT_EQ(Set->Sheets[t_system_work].Labels[0], FName(TEXT("abc")));
        EXPECT_EQ(Peek<int32>(t_temp_work, 0, 0), 77);
        EXPECT_EQ(Set->Sheets[t_temp_work].Labels[0], FName(TEXT("new")));
        // Back to 0, so that the 77 of the next case can come from its own message alone.
        Poke<int32>(t_temp_work, 0, 0, 0);
    }
}

TEST_F(WorkSheetExchange, WriteBackWithAChunkPastTheMessageIsRefusedWhole)
{
    TArray<uint8> Message = WriteBack({{t_temp_work, 1, 4, 77}, {t_system_work, 1, 8, 9}});
    // The headers keep their old sizes, so 'SHTS' and its last children now claim four bytes more
    // than there are.
    Message.resize(Message.size() - 4); // the last row runs past the message
    FLogCapture Log;
    EXPECT_FALSE(WorkSheet_ApplyWriteBack(Message.data(), int32(Message.size())));
    // The first sheet of the message is complete in itself and still not written: the chunks are
    // checked to the end before any row changes.
    EXPECT_EQ(Peek<int32>(t_temp_work, 0, 0), 0);
    EXPECT_EQ(Peek<int32>(t_system_work, 0, 0), 100);
    ASSERT_EQ(Log.Lines.size(), size_t(1));
    EXPECT_NE(Log.Lines[0].find("refused"), std::string::npos);

    // A request whose chunk runs past the message is answered with nothing.
    TArray<uint8> Cut = Request({TEXT("t_system_work")});
    // The name and its zero take 28 bytes; 24 remain under a header that claims 28.
    Cut.resize(Cut.size() - 4);
    const TArray<uint8> Answer = WorkSheet_BuildAnswer(Cut.data(), int32(Cut.size()));
    EXPECT_EQ(WordAt(Answer, 12), 0u);
}

TEST_F(WorkSheetExchange, OtherMessagesAndMissingSheetSetsAreIgnored)
{
    const TArray<uint8> Message = WriteBack({{t_temp_work, 1, 4, 77}});
    TArray<uint8> Other = Message;
    // Nothing but the kind differs from the message that is applied at the end of this test.
    Other[0] = 19;
    COPYDATASTRUCT Data;
    Data.cbData = DWORD(Other.size());
    Data.lpData = Other.data();
    WorkSheet_OnCopyData(&Data);
    EXPECT_EQ(Peek<int32>(t_temp_work, 0, 0), 0);

    PlanData_SetSheetSet(nullptr);
    TArray<uint8> Copy = Message;
    // Data points into the array and owns nothing, so Copy has to live through both calls that use
    // it.
    Data.cbData = DWORD(Copy.size());
    Data.lpData = Copy.data();
    WorkSheet_OnCopyData(&Data);
    PlanData_SetSheetSet(Set);
    EXPECT_EQ(Peek<int32>(t_temp_work, 0, 0), 0);

    // The same data as in the call before, now with a sheet set in place. That it is written shows
    // the missing set was what stopped it.
    WorkSheet_OnCopyData(&Data);
    EXPECT_EQ(Peek<int32>(t_temp_work, 0, 0), 77);
    // Without data the call has to return before it reads a kind.
    WorkSheet_OnCopyData(nullptr);
}
} // namespace
