/*
 * Tests a recorder that writes the pad axes and key events of successive frames to numbered files,
 * and a replayer that feeds them back. The first two tests pin the byte layout and the handling of
 * damaged data without a world; the rest run takes through real files. Recording and replaying are
 * process-wide modes that exclude each other, so the fixture ends both after a test. Live keys
 * arrive before the record tick, a replay tick supplies them itself, and the key status update
 * follows either.
 */
#include "PlayerTestKit.h"

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>

namespace
{
// The fixture world in a scratch game tree; the test runs in its Binaries
// folder, so the take's files land in the tree's ScreenShots folder.
class PadRecord : public FPlayerInputTest
{
protected:
    void SetUp() override
    {
        // Writing the marker file creates the folder, which has to exist before the change of
        // directory. The old directory is saved first so that TearDown can go back.
        Tree.Write("Binaries/.keep", "");
        Saved = std::filesystem::current_path();
        std::filesystem::current_path(Tree.Path / "Binaries");
        FPlayerInputTest::SetUp();
        GWorld = World;
        Bind("Escape", VKEY_QUIT);
        Bind("W", VKEY_MOVE_UP);
    }
    void TearDown() override
    {
        // Both modes end while the fixture's input and the scratch directory are still in place,
        // since ending a recording writes its last file. The old directory comes back last, before
        // Tree is destroyed with the fixture.
        End_KeyInfoRecord();
        End_KeyInfoReplay();
        FPlayerInputTest::TearDown();
        std::filesystem::current_path(Saved);
    }
    std::string TakeFile(int32 Take, int32 N) const
    {
        return "QuorGame/ScreenShots/QuorKeyInfo_" + std::to_string(Take) + "_" + std::to_string(N);
    }
    bool HasTakeFile(int32 Take, int32 N) const
    {
        return std::filesystem::exists(Tree.Path / TakeFile(Take, N));
    }
    TArray<FKeyInfoFrame> ReadTake(int32 Take, int32 N) const
    {
        const std::string Bytes = Tree.Read(TakeFile(Take, N));
        TArray<FKeyInfoFrame> Frames;
        int32 Bad = 0;
        // A damaged file fails the test here, but the frames before the fault are still returned.
        // An empty file counts as whole and gives no frames.
        EXPECT_TRUE(KeyInfo_ParseFrames(std::span(reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size()),
                                        Frames, Bad));
        return Frames;
    }

    FTestScratchDir Tree;
    std::filesystem::path Saved;
};

TEST(PadRecordFormat, FrameBytesAreLittleEndianWithTheMark)
{
    FKeyInfoFrame Frame;
    Frame.Time = 0.5f;
    Frame.LeftX = -1.0f;
    Frame.RightY = 2.0f;
    Frame.Events = {{FName(TEXT("Up")), 1, 0.0f}, {FName(), 0, 0.0f}};
    TArray<uint8> Bytes;
    KeyInfo_WriteFrames(std::span(&Frame, 1), Bytes);
    // A frame is 24 bytes of time, axes and event count, then the events, then the two-byte mark.
    // An event is a name length, two bytes per character and eight more bytes: 16 for "Up" and 12
    // for the empty name, so 24 + 16 + 12 + 2 = 54 in total.
    const TArray<uint8> Expected = {
        0x00, 0x00, 0x00, 0x3F,                                         // time 0.5
        0x00, 0x00, 0x80, 0xBF,                                         // left X -1
        0,    0,    0,    0,    0,   0, 0,   0,                         // left Y, right X
        0x00, 0x00, 0x00, 0x40,                                         // right Y 2
        2,    0,    0,    0,                                            // events
        2,    0,    0,    0,    'U', 0, 'p', 0, 1, 0, 0, 0, 0, 0, 0, 0, // "Up" released
        0,    0,    0,    0,    0,   0, 0,   0, 0, 0, 0, 0,             // the empty name, pressed
        0x01, 0xE0,                                                     // end of frame
    };
    EXPECT_EQ(Bytes, Expected);
    TArray<FKeyInfoFrame> Back;
    int32 Bad = -1;
    ASSERT_TRUE(KeyInfo_ParseFrames(Bytes, Back, Bad));
    ASSERT_EQ(Back.size(), 1u);
    EXPECT_EQ(Back[0].Events[0].Key, FName(TEXT("Up")));
    EXPECT_TRUE(Back[0].Events[1].Key.IsNone()) << "an empty name reads back as the empty name";
    EXPECT_FLOAT_EQ(Back[0].RightY, 2.0f);
}

TEST(PadRecordFormat, DamagedFilesKeepTheFramesBeforeTheFault)
{
    TArray<FKeyInfoFrame> Frames(2);
    Frames[0].Time = 0.25f;
    Frames[1].Events = {{FName(TEXT("Enter")), 0, 0.0f}};
    TArray<uint8> Good;
    KeyInfo_WriteFrames(Frames, Good);
    const int32 First = 26; // a frame without events
    // The second frame has a 24-byte head, 4 bytes of name length, "Enter" at 5 x 2 bytes, 8 bytes
    // for the rest of the event and the mark. That makes 48, so the file is 74 bytes. The cases
    // below cut and patch by these offsets, hence the ASSERT.
    ASSERT_EQ(Good.size(), size_t(First + 24 + 4 + 10 + 8 + 2));
    struct FCase
    {
        const char* Name;
        TArray<uint8> Bytes;
        size_t Kept;
        // Start of the frame that could not be read, not the byte at fault, so it is 0 or 26 here.
        int32 BadOffset; // -1: read whole
    };
    auto Cut = [&](size_t N) { return TArray<uint8>(Good.begin(), Good.begin() + ptrdiff_t(N)); };
    auto Patch = [&](size_t At, uint32 V)
    {
        TArray<uint8> B = Good;
        appStoreLittle32(B.data() + At, V);
        return B;
    };
    // The count sits 20 bytes into a frame, after five floats, and the first name length at 24.
    // The length 0x7FFFFFFF is a positive int32 whose size in bytes, twice that, no longer fits
    // one, so the bounds check must not wrap.
    const std::vector<FCase> Cases = {
        {"whole", Good, 2, -1},
        {"empty", {}, 0, -1},
        {"cut in the first header", Cut(10), 0, 0},
        {"cut before the first mark", Cut(25), 0, 0},
        {"cut in the second header", Cut(First + 5), 1, First},
        {"cut in the name", Cut(First + 24 + 4 + 3), 1, First},
        {"cut before the last mark", Cut(Good.size() - 1), 1, First},
        {"negative count", Patch(First + 20, 0xFFFFFFFFu), 1, First},
        {"count past the end", Patch(First + 20, 1000000), 1, First},
        {"negative name length", Patch(First + 24, 0x80000000u), 1, First},
        {"name length past the end", Patch(First + 24, 0x7FFFFFFFu), 1, First},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TArray<FKeyInfoFrame> Out;
        int32 Bad = -1;
        EXPECT_EQ(KeyInfo_ParseFrames(C.Bytes, Out, Bad), C.BadOffset < 0);
        EXPECT_EQ(Out.size(), C.Kept);
        if (C.BadOffset >= 0)
        {
            EXPECT_EQ(Bad, C.BadOffset);
        }
    }
}

TEST_F(PadRecord, ATakeWritesFilesOf2048FramesAndTheRest)
{
    Input->PadAxes = {0.1f, 0.2f, 0.3f, 0.4f};
    FLogCapture Log(NAME_Log);
    Start_KeyInfoRecord(3);
    ASSERT_TRUE(KeyInfo_IsRecording());
    for (int32 I = 0; I < 2050; ++I)
    {
        // The key goes in before the tick, so it belongs to the frame that this tick closes, the
        // 2048th.
        if (I == 2047)
            Key("Escape", EInputEvent::Pressed); // in the first file's last frame
        KeyInfoRecord_Tick(float(I + 1) / 1024.0f);
        if (I == 2047)
        {
            EXPECT_TRUE(Log.Contains("Created filename\t..\\QuorGame\\ScreenShots\\QuorKeyInfo_3_1"))
                << "the next file is opened at once";
            EXPECT_EQ(ReadTake(3, 0).size(), size_t(KEYINFO_FRAMES_PER_FILE));
        }
    }
    End_KeyInfoRecord();
    EXPECT_FALSE(KeyInfo_IsRecording());
    const TArray<FKeyInfoFrame> File0 = ReadTake(3, 0);
    const TArray<FKeyInfoFrame> File1 = ReadTake(3, 1);
    ASSERT_EQ(File0.size(), 2048u);
    // 2050 ticks fill file 0 with 2048 frames and leave 2; ending adds the open frame, which makes
    // 3.
    ASSERT_EQ(File1.size(), 3u);
    EXPECT_FLOAT_EQ(File0[0].Time, 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(File0[0].LeftY, 0.2f);
    EXPECT_FLOAT_EQ(File0[0].RightY, 0.4f);
    ASSERT_EQ(File0[2047].Events.size(), 1u);
    EXPECT_EQ(File0[2047].Events[0].Key, N("Escape"));
    EXPECT_FLOAT_EQ(File1[1].Time, 2050.0f / 1024.0f);
    EXPECT_FLOAT_EQ(File1[2].Time, 0.0f) << "the frame being filled, never hooked";
    EXPECT_FALSE(HasTakeFile(3, 2));
}

TEST_F(PadRecord, ANewTakeDeletesEveryOldFileOfItsOwnAndSaysSo)
{
    Tree.Write(TakeFile(1, 0), "old");
    Tree.Write(TakeFile(1, 1), "old");
    // A cleanup that counted up until a number was missing would stop at 2 and leave 3 and 12
    // behind.
    Tree.Write(TakeFile(1, 3), "beyond the gap");
    Tree.Write(TakeFile(1, 12), "further on");
    Tree.Write(TakeFile(2, 0), "another take");
    // Guards against matching by prefix: take 12 begins with the digit of take 1, and the .bak
    // name below goes on after its number.
    Tree.Write(TakeFile(12, 0), "a take that starts alike");
    Tree.Write(TakeFile(1, 4) + ".bak", "not a take file");
    FLogCapture Log(NAME_Log);
    Start_KeyInfoRecord(1);
    for (const char* N : {"0", "1", "3", "12"})
        EXPECT_TRUE(
            Log.Contains(std::string("Deleted filename\t..\\QuorGame\\ScreenShots\\QuorKeyInfo_1_") + N))
            << N << "\n"
            << Log.All();
    EXPECT_TRUE(Log.Contains("Created filename\t..\\QuorGame\\ScreenShots\\QuorKeyInfo_1_0"));
    for (const int32 N : {1, 3, 12})
        EXPECT_FALSE(HasTakeFile(1, N)) << N;
    EXPECT_EQ(Tree.Read(TakeFile(2, 0)), "another take");
    EXPECT_EQ(Tree.Read(TakeFile(12, 0)), "a take that starts alike");
    EXPECT_EQ(Tree.Read(TakeFile(1, 4) + ".bak"), "not a take file");
    End_KeyInfoRecord();
    EXPECT_EQ(ReadTake(1, 0).size(), 1u) << "ended at once: the frame being filled";
}

TEST_F(PadRecord, AReplayPlaysOnlyTheNewTakeAfterAnOldOneWithAGap)
{
    // The old take: files 0 and 2 (file 1 lost). The new take fills files 0
    // and 1; the old file 2 must not be replayed after them.
    for (const int32 N : {0, 2})
    {
        FKeyInfoFrame Old;
        // 0.5 marks the old frames, while the new take uses 0.25. Both are exact in a float, so
        // the replay loop can compare with ==.
        Old.Time = 0.5f;
        TArray<uint8> Bytes;
        KeyInfo_WriteFrames(std::span(&Old, 1), Bytes);
        Tree.Write(TakeFile(4, N), std::string(Bytes.begin(), Bytes.end()));
    }
    Start_KeyInfoRecord(4);
    // The bound is inclusive, which gives 2049 ticks: 2048 fill file 0, one goes to file 1, and
    // the open frame joins it at the end.
    for (int32 I = 0; I <= KEYINFO_FRAMES_PER_FILE; ++I)
        KeyInfoRecord_Tick(0.25f);
    End_KeyInfoRecord();
    ASSERT_TRUE(HasTakeFile(4, 1));
    ASSERT_FALSE(HasTakeFile(4, 2));

    Start_KeyInfoReplay(4);
    int32 Frames = 0, Stale = 0;
    // The bound of 4096 ends the loop if the replay does not stop by itself.
    for (int32 I = 0; I < 2 * KEYINFO_FRAMES_PER_FILE && KeyInfo_IsReplaying(); ++I)
    {
        float Step = 1.0f;
        KeyInfoReplay_Tick(Step);
        ++Frames;
        Stale += Step == 0.5f;
    }
    EXPECT_EQ(Stale, 0);
    EXPECT_EQ(Frames, KEYINFO_FRAMES_PER_FILE + 2) << "file 0, then file 1's two frames";
    EXPECT_FALSE(KeyInfo_IsReplaying());
}

TEST_F(PadRecord, ModesExcludeEachOther)
{
    FLogCapture Log(NAME_Log);
    End_KeyInfoReplay(); // idle: nothing
    EXPECT_FALSE(Log.Contains("End_KeyInfoReplay"));
    Start_KeyInfoRecord(0);
    Start_KeyInfoRecord(0);
    EXPECT_EQ(Log.Count("Start_KeyInfoRecord"), 1) << "a second start is ignored";
    Start_KeyInfoReplay(0);
    EXPECT_FALSE(KeyInfo_IsReplaying());
    EXPECT_TRUE(Log.Has("KeyInfoRecordが実行中の為、KeyInfoReplayを開始出来ません"));
    End_KeyInfoRecord();
    // Take 0 holds the one open frame written when the recording was ended at once, so this replay
    // has something to play and is still active when the next recording is asked for.
    Start_KeyInfoReplay(0);
    Start_KeyInfoRecord(5);
    EXPECT_TRUE(Log.Has("KeyInfoReplayが実行中の為、KeyInfoRecordを開始出来ません"));
    EXPECT_FALSE(KeyInfo_IsRecording());
}

TEST_F(PadRecord, ATakeWithoutFileZeroEndsAtOnce)
{
    FLogCapture Log(NAME_Log);
    Start_KeyInfoReplay(9);
    EXPECT_FALSE(KeyInfo_IsReplaying());
    EXPECT_TRUE(Log.Has("End_KeyInfoReplay"));
}

TEST_F(PadRecord, AFileThatCannotBeMadeStopsTheRecording)
{
    Tree.Write("QuorGame/ScreenShots", "a file where the folder should be");
    FLogCapture Log(NAME_Log);
    Start_KeyInfoRecord(0);
    EXPECT_FALSE(KeyInfo_IsRecording());
    EXPECT_TRUE(Log.Contains("ファイル作成失敗\t..\\QuorGame\\ScreenShots\\QuorKeyInfo_0_0")) << Log.All();
    KeyInfoRecord_Tick(0.1f); // nothing to record into
    Key("Escape", EInputEvent::Pressed);
}

TEST_F(PadRecord, ReplayRestoresEachFramesStepAndVKeys)
{
    // Record: W held for two frames, then Escape tapped.
    struct FStep
    {
        const char* Key;
        EInputEvent Event;
        float Time;
    };
    const FStep Steps[] = {{"W", EInputEvent::Pressed, 0.01f},
                           {nullptr, EInputEvent::Pressed, 0.02f},
                           {"W", EInputEvent::Released, 0.03f},
                           {"Escape", EInputEvent::Pressed, 0.04f},
                           {"Escape", EInputEvent::Released, 0.05f}};
    struct FSeen
    {
        bool bUp, bQuitTrg;
    };
    std::vector<FSeen> Recorded;
    Start_KeyInfoRecord(4);
    for (const FStep& S : Steps)
    {
        if (S.Key)
            Key(S.Key, S.Event);
        // The tick saves what came in since the last one, and the update then turns it into key
        // states. The replay loop keeps this order, with its tick standing in for the key calls,
        // so the results can be compared frame by frame.
        KeyInfoRecord_Tick(S.Time);
        Update(S.Time);
        Recorded.push_back({Input->IsVKeyPrs(VKEY_MOVE_UP), Input->IsVKeyTrg(VKEY_QUIT)});
    }
    End_KeyInfoRecord();

    // Replay into a fresh input of the same controller.
    UQuorPlayerInput* Fresh = ConstructObject<UQuorPlayerInput>(Controller);
    Fresh->KeySetting = Input->KeySetting;
    // The setting is copied before the map is built from it. The new input then replaces the old
    // one on the controller so that the replayed keys reach it.
    Fresh->MakeKeyMap();
    Controller->PlayerInput = Fresh;
    // A seed other than 0 gives the check below its meaning: starting a replay must set it to 0.
    SeedRandomFraction(77);
    Start_KeyInfoReplay(4);
    ASSERT_TRUE(KeyInfo_IsReplaying());
    EXPECT_EQ(GetRandomFractionSeed(), 0u);
    for (size_t I = 0; I < std::size(Steps); ++I)
    {
        SCOPED_TRACE(I);
        float Step = 1.0f; // the real time, replaced
        KeyInfoReplay_Tick(Step);
        EXPECT_FLOAT_EQ(Step, Steps[I].Time);
        Fresh->UpdateKeyStatus(Step);
        EXPECT_EQ(Fresh->IsVKeyPrs(VKEY_MOVE_UP), Recorded[I].bUp);
        EXPECT_EQ(Fresh->IsVKeyTrg(VKEY_QUIT), Recorded[I].bQuitTrg);
    }
    // The take's last frame (never hooked), then the end.
    float Step = 1.0f;
    // This is the sixth tick for five steps: ending the take also wrote the open frame, whose time
    // is still 0.
    KeyInfoReplay_Tick(Step);
    EXPECT_FLOAT_EQ(Step, 0.0f);
    EXPECT_FALSE(KeyInfo_IsReplaying()) << "no file 1: the replay ends";
}

TEST_F(PadRecord, ReplayOfACutFileWarnsAndPlaysWhatIsWhole)
{
    TArray<FKeyInfoFrame> Frames(2);
    Frames[0].Time = 0.5f;
    Frames[1].Time = 0.75f;
    TArray<uint8> Bytes;
    KeyInfo_WriteFrames(Frames, Bytes);
    // Cuts off half of the second mark. A frame without events is 26 bytes, so 51 remain, and the
    // warning names 26, where the broken frame starts.
    Bytes.resize(Bytes.size() - 1);
    Tree.Write(TakeFile(6, 0), std::string(Bytes.begin(), Bytes.end()));
    FLogCapture Warnings;
    Start_KeyInfoReplay(6);
    EXPECT_TRUE(Warnings.Contains("QuorKeyInfo_6_0 is cut short or damaged at offset 26")) << Warnings.All();
    float Step = 1.0f;
    KeyInfoReplay_Tick(Step);
    EXPECT_FLOAT_EQ(Step, 0.5f);
    EXPECT_FALSE(KeyInfo_IsReplaying());
}

TEST_F(PadRecord, IdleHooksLeaveTheStepAlone)
{
    float Step = 0.125f;
    KeyInfoRecord_Tick(Step);
    KeyInfoReplay_Tick(Step);
    EXPECT_FLOAT_EQ(Step, 0.125f);
    EXPECT_FALSE(HasTakeFile(0, 0));
}
} // namespace

namespace
{
TEST_F(PadRecord, KeysGoThroughTheViewportClientBothLiveAndReplayed)
{
    UEngine* Engine = MakeEngine();
    UGameViewportClient* Client = ConstructObject<UGameViewportClient>();
    Engine->GameViewport = Client;
    FViewport Viewport(640, 480);
    Client->Viewport = &Viewport;

    // Live: the quit key as the input device hands it over.
    Start_KeyInfoRecord(8);
    Client->InputKey(&Viewport, 0, N("Escape"), EInputEvent::Pressed);
    // The press and the release are ticked separately, so they land in two frames and the replay
    // can show the trigger first and its end after it.
    KeyInfoRecord_Tick(0.02f);
    Update(0.02f);
    EXPECT_TRUE(Input->IsVKeyTrg(VKEY_QUIT));
    Client->InputKey(&Viewport, 0, N("Escape"), EInputEvent::Released);
    KeyInfoRecord_Tick(0.02f);
    Update(0.02f);
    End_KeyInfoRecord();
    EXPECT_FALSE(Input->IsVKeyPrs(VKEY_QUIT));

    // Replayed: the same answers from the file.
    Input->ClearKeyStatusAll(0);
    Start_KeyInfoReplay(8);
    float Step = 1.0f;
    KeyInfoReplay_Tick(Step);
    Update(Step);
    EXPECT_TRUE(Input->IsVKeyTrg(VKEY_QUIT));
    KeyInfoReplay_Tick(Step);
    Update(Step);
    EXPECT_TRUE(Input->IsVKeyTrgOff(VKEY_QUIT));
    // Viewport is a local object, so the pointers to it and to the client are taken out before it
    // goes out of scope.
    Client->Viewport = nullptr;
    Engine->GameViewport = nullptr;
}
} // namespace
