/*
 * Records pad input into the numbered files of a take and plays it back, with one shared state
 * behind both modes, which exclude each other. While recording, the key hook collects events in
 * the open frame, and the tick adds time step and sticks, opens the next frame and moves to a new
 * file when the buffer is full. While replaying, each tick takes one parsed frame, overrides the
 * caller's time step and sends sticks and keys to the engine. The frame writer and parser use no
 * shared state but must agree on the byte layout.
 */
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RenderDevice.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace
{
struct FKeyInfoState
{
    bool bRecording = false;
    bool bReplaying = false;
    int32 Take = 0;
    // Number of the next file to open; both modes raise it once per file.
    int32 FileCounter = 0;
    // Index of the frame being filled while recording, kept equal to Frames.size() - 1.
    int32 CurrentFrame = 0;
    TArray<FKeyInfoFrame> Frames;
    size_t ReplayNext = 0; // the first frame not yet replayed
    std::unique_ptr<FArchive> Writer;
    // Looked up when a take starts and null between takes; while it is null, sticks are neither
    // recorded nor replayed.
    UPlayerInput* PlayerInput = nullptr;
};

FKeyInfoState& State()
{
    static FKeyInfoState S;
    return S;
}

UPlayerInput* FindPlayerInput()
{
    APlayerController* Controller = GWorld ? GWorld->GetPlayerController(0) : nullptr;
    return Controller ? Controller->PlayerInput : nullptr;
}

void PutWord(TArray<uint8>& Out, uint32 V)
{
    const size_t At = Out.size();
    Out.resize(At + 4);
    appStoreLittle32(Out.data() + At, V);
}

void PutHalf(TArray<uint8>& Out, uint16 V)
{
    const size_t At = Out.size();
    Out.resize(At + 2);
    appStoreLittle16(Out.data() + At, V);
}

void PutFloat(TArray<uint8>& Out, float V)
{
    PutWord(Out, std::bit_cast<uint32>(V));
}

// Refuses while the other mode runs and ignores a second start; otherwise
// logs the start and sets the mode up for the take.
bool BeginTake(bool& bMode, bool bOtherMode, const TCHAR* Refusal, const TCHAR* Started, int32 Take)
{
    FKeyInfoState& S = State();
    if (bOtherMode)
    {
        GLog->Logf(TEXT("%s"), Refusal);
        return false;
    }
    if (bMode)
        return false;
    GLog->Logf(TEXT("%s"), Started);
    bMode = true;
    S.Take = Take;
    S.CurrentFrame = 0;
    S.FileCounter = 0;
    S.PlayerInput = FindPlayerInput();
    S.Frames.clear();
    S.ReplayNext = 0;
    return true;
}

void CloseWriter()
{
    FKeyInfoState& S = State();
    if (S.Writer)
    {
        if (!S.Writer->Close())
            warnf(TEXT("Pad record: %s"), *S.Writer->GetError());
        S.Writer.reset();
    }
}

// Empties the frame buffer into the open file. A caller that goes on recording must call
// KeyInfoRecord_OpenFile next, which puts a frame back into the buffer.
void KeyInfoRecord_WriteFile()
{
    FKeyInfoState& S = State();
    TArray<uint8> Bytes;
    KeyInfo_WriteFrames(S.Frames, Bytes);
    S.Frames.clear();
    if (S.Writer && !Bytes.empty())
        S.Writer->Serialize(Bytes.data(), int64(Bytes.size()));
}

// Every file of the take goes, not only those before the first gap: a file
// left behind a gap would be replayed after the new take's own files.
void DeleteTakeFiles(int32 Take)
{
    // The trailing underscore keeps takes apart: the prefix of take 1 does not match
    // QuorKeyInfo_12_0.
    const FString Prefix = FString::Printf(TEXT("QuorKeyInfo_%d_"), Take);
    TArray<int32> Numbers;
    for (const FString& Name :
         GFileManager->FindFiles(FString::Printf(TEXT("%s\\%s*"), GScreenShotDir, *Prefix)))
    {
        const FString Suffix = Name.Mid(Prefix.Len());
        // Nine digits at most keep ToInt within int32: 999999999 fits, while a number of ten
        // digits may not.
        const bool bDigits = !Suffix.IsEmpty() && Suffix.Len() <= 9 &&
                             std::all_of(Suffix.Str().begin(), Suffix.Str().end(),
                                         [](char16_t C) { return C >= u'0' && C <= u'9'; });
        // Only the names the take writes ("..._7", not "..._07" or "..._7.bak").
        if (bDigits && Name.Equals(FString::Printf(TEXT("%s%d"), *Prefix, Suffix.ToInt())))
            Numbers.push_back(Suffix.ToInt());
    }
    std::sort(Numbers.begin(), Numbers.end());
    for (const int32 N : Numbers)
    {
        const FString Old = KeyInfo_FileName(Take, N);
        if (GFileManager->Delete(Old))
            GLog->Logf(TEXT("Deleted filename\t%s"), *Old);
        else
            warnf(TEXT("Pad record: cannot delete %s"), *Old);
    }
}

void KeyInfoRecord_OpenFile()
{
    FKeyInfoState& S = State();
    CloseWriter();
    const FString Name = KeyInfo_FileName(S.Take, S.FileCounter);
    // Old files go before the first new one is created, or the deletion would take the new file
    // too.
    if (S.FileCounter == 0)
        DeleteTakeFiles(S.Take);
    S.Writer = GFileManager->CreateFileWriter(Name);
    if (!S.Writer)
    {
        // Frames is empty at this point, so the flag has to drop here: the tick and the key hook
        // index Frames whenever it is set.
        S.bRecording = false;
        S.PlayerInput = nullptr;
        GLog->Logf(u"ファイル作成失敗\t%s", *Name);
        return;
    }
    S.CurrentFrame = 0;
    S.Frames.emplace_back();
    ++S.FileCounter;
    GLog->Logf(TEXT("Created filename\t%s"), *Name);
}

// Runs at the start and each time the loaded frames are used up. A missing file is the normal end
// of a take: with files 0 and 1, the third call looks for 2 and ends the replay.
void KeyInfoReplay_LoadFile()
{
    FKeyInfoState& S = State();
    const FString Name = KeyInfo_FileName(S.Take, S.FileCounter);
    ++S.FileCounter;
    if (!GFileManager->FileExists(Name))
    {
        End_KeyInfoReplay();
        return;
    }
    TArray<uint8> Bytes;
    if (!GFileManager->LoadFileToArray(Bytes, Name))
    {
        warnf(TEXT("Pad replay: cannot read %s"), *Name);
        End_KeyInfoReplay();
        return;
    }
    GLog->Logf(TEXT("Loaded filename\t%s"), *Name);
    S.Frames.clear();
    S.ReplayNext = 0;
    int32 BadOffset = 0;
    // Damage does not end the replay at once: the frames before it are played, then the next file
    // is tried. If none were kept, the next tick ends the replay.
    if (!KeyInfo_ParseFrames(Bytes, S.Frames, BadOffset))
        warnf(TEXT("Pad replay: %s is cut short or damaged at offset %d; the %d frames before it are kept"),
              *Name, BadOffset, int32(S.Frames.size()));
}
} // namespace

FString KeyInfo_FileName(int32 Take, int32 FileNumber)
{
    return FString::Printf(TEXT("%s\\QuorKeyInfo_%d_%d"), GScreenShotDir, Take, FileNumber);
}

bool KeyInfo_IsRecording()
{
    return State().bRecording;
}

bool KeyInfo_IsReplaying()
{
    return State().bReplaying;
}

// A frame is a 24-byte header (five floats and the event count), its events and a 2-byte mark. An
// event takes 12 bytes plus 2 per character, so a frame with one XboxTypeS_A event is 24 + 34 + 2
// = 60 bytes. The controller id is not part of the layout, so parsed frames keep its default of 0.
void KeyInfo_WriteFrames(std::span<const FKeyInfoFrame> Frames, TArray<uint8>& Out)
{
    for (const FKeyInfoFrame& F : Frames)
    {
        PutFloat(Out, F.Time);
        PutFloat(Out, F.LeftX);
        PutFloat(Out, F.LeftY);
        PutFloat(Out, F.RightX);
        PutFloat(Out, F.RightY);
        PutWord(Out, uint32(F.Events.size()));
        for (const FKeyInfoEvent& E : F.Events)
        {
            // The conditional gives a temporary string, which the const reference keeps alive to
            // the end of the loop body; a nameless key is written with length 0.
            const std::u16string& Text = E.Key.IsNone() ? std::u16string() : E.Key.ToString().Str();
            PutWord(Out, uint32(Text.size()));
            for (char16_t C : Text)
                PutHalf(Out, uint16(C));
            PutWord(Out, E.Event);
            PutFloat(Out, E.Amount);
        }
        PutHalf(Out, KEYINFO_FRAME_MARK);
    }
}

bool KeyInfo_ParseFrames(std::span<const uint8> Data, TArray<FKeyInfoFrame>& OutFrames, int32& OutBadOffset)
{
    const size_t Size = Data.size();
    size_t Pos = 0;
    auto Left = [&](size_t At) { return Size - At; };
    auto Word = [&](size_t At) { return appLoadLittle32(Data.data() + At); };
    auto Float = [&](size_t At) { return std::bit_cast<float>(Word(At)); };
    while (Pos < Size)
    {
        const size_t Start = Pos;
        // Set ahead of the checks, so that each failing return reports the start of this frame; it
        // means nothing after a successful parse.
        OutBadOffset = int32(Start);
        if (Left(Pos) < 24)
            return false;
        FKeyInfoFrame Frame;
        Frame.Time = Float(Pos);
        Frame.LeftX = Float(Pos + 4);
        Frame.LeftY = Float(Pos + 8);
        Frame.RightX = Float(Pos + 12);
        Frame.RightY = Float(Pos + 16);
        const int32 Count = int32(Word(Pos + 20));
        Pos += 24;
        // Each event takes at least 12 bytes.
        if (Count < 0 || size_t(Count) > Left(Pos) / 12)
            return false;
        for (int32 I = 0; I < Count; ++I)
        {
            if (Left(Pos) < 12)
                return false;
            const int32 Length = int32(Word(Pos));
            // The 12 bytes are the length word, the event and the amount. At least 12 remain here,
            // so the unsigned subtraction cannot wrap; with 34 left, the name may have up to 11
            // characters.
            if (Length < 0 || size_t(Length) > (Left(Pos) - 12) / 2)
                return false;
            Pos += 4;
            std::u16string Text;
            for (int32 C = 0; C < Length; ++C, Pos += 2)
                if (const uint16 Unit = appLoadLittle16(Data.data() + Pos); Unit != 0)
                    Text.push_back(char16_t(Unit));
            FKeyInfoEvent Event;
            Event.Key = Text.empty() ? FName() : FName(FString(Text));
            Event.Event = uint8(Word(Pos));
            Pos += 8; // the amount is not read back
            Frame.Events.push_back(Event);
        }
        if (Left(Pos) < 2)
            return false;
        Pos += 2; // the end-of-frame mark, whatever its value
        OutFrames.push_back(std::move(Frame));
    }
    return true;
}

// ---- Recording ----

void Start_KeyInfoRecord(int32 Take)
{
    FKeyInfoState& S = State();
    if (!BeginTake(S.bRecording, S.bReplaying, u"KeyInfoReplayが実行中の為、KeyInfoRecordを開始出来ません",
                   TEXT("Start_KeyInfoRecord"), Take))
        return;
    GFileManager->MakeDirectory(GScreenShotDir, true);
    KeyInfoRecord_OpenFile();
}

void End_KeyInfoRecord()
{
    FKeyInfoState& S = State();
    if (!S.bRecording)
        return;
    // Must come before CloseWriter: the frame still open is written too, with the keys received
    // since the last tick.
    KeyInfoRecord_WriteFile();
    S.bRecording = false;
    S.PlayerInput = nullptr;
    CloseWriter();
    GLog->Logf(TEXT("End_KeyInfoRecord"));
}

// Completes the frame that the key hook has been filling since the previous tick, then opens the
// next one. Without a UQuorPlayerInput the sticks stay 0.
void KeyInfoRecord_Tick(float TimeStep)
{
    FKeyInfoState& S = State();
    if (!S.bRecording)
        return;
    FKeyInfoFrame& Frame = S.Frames[size_t(S.CurrentFrame)];
    Frame.Time = TimeStep;
    if (const UQuorPlayerInput* Input = Cast<UQuorPlayerInput>(S.PlayerInput))
    {
        Frame.LeftX = Input->PadAxes[0];
        Frame.LeftY = Input->PadAxes[1];
        Frame.RightX = Input->PadAxes[2];
        Frame.RightY = Input->PadAxes[3];
    }
    // The 2048th frame has its values by now, so a full file holds 2048 completed frames and
    // recording goes on in the next file.
    if (S.Frames.size() < size_t(KEYINFO_FRAMES_PER_FILE))
    {
        S.Frames.emplace_back();
        ++S.CurrentFrame;
    }
    else
    {
        KeyInfoRecord_WriteFile();
        KeyInfoRecord_OpenFile();
    }
}

void KeyInfoRecord_OnInputKey(int32 ControllerId, FName Key, int32 Event)
{
    FKeyInfoState& S = State();
    if (!S.bRecording)
        return;
    FKeyInfoFrame& Frame = S.Frames[size_t(S.CurrentFrame)];
    Frame.ControllerId = ControllerId;
    Frame.Events.push_back(FKeyInfoEvent{Key, uint8(Event), 0.0f});
}

// ---- Replay ----

void Start_KeyInfoReplay(int32 Take)
{
    FKeyInfoState& S = State();
    if (!BeginTake(S.bReplaying, S.bRecording, u"KeyInfoRecordが実行中の為、KeyInfoReplayを開始出来ません",
                   TEXT("Start_KeyInfoReplay"), Take))
        return;
    // A fixed seed starts the random fractions at the same point for every replay.
    SeedRandomFraction(0);
    KeyInfoReplay_LoadFile();
}

void End_KeyInfoReplay()
{
    FKeyInfoState& S = State();
    if (!S.bReplaying)
        return;
    S.Frames.clear();
    S.ReplayNext = 0;
    S.bReplaying = false;
    S.PlayerInput = nullptr;
    GLog->Logf(TEXT("End_KeyInfoReplay"));
}

void KeyInfoReplay_Tick(float& TimeStep)
{
    FKeyInfoState& S = State();
    if (!S.bReplaying)
        return;
    if (S.ReplayNext >= S.Frames.size())
    {
        End_KeyInfoReplay();
        return;
    }
    // Copied, because a key sent below may end the replay and clear Frames while the events are
    // still being walked.
    const FKeyInfoFrame Frame = S.Frames[S.ReplayNext];
    TimeStep = Frame.Time;
    if (UPlayerInput* Input = S.PlayerInput)
    {
        const std::pair<const TCHAR*, float> Axes[] = {
            {TEXT("XboxTypeS_LeftX"), Frame.LeftX},
            {TEXT("XboxTypeS_LeftY"), Frame.LeftY},
            {TEXT("XboxTypeS_RightX"), Frame.RightX},
            {TEXT("XboxTypeS_RightY"), Frame.RightY},
        };
        for (const auto& [Name, Value] : Axes)
            Input->HandleAxisEvent(0, FName(Name), Value, Frame.Time, false);
    }
    UGameViewportClient* Client = GEngine ? GEngine->GameViewport : nullptr;
    for (const FKeyInfoEvent& E : Frame.Events)
    {
        const EInputEvent Event = EInputEvent(E.Event);
        if (Client)
            Client->InputKey(Client->Viewport, Frame.ControllerId, E.Key, Event, 1.0f, false);
        else if (APlayerController* Controller =
                     S.PlayerInput ? S.PlayerInput->GetPlayerController() : nullptr)
            Controller->InputKey(Frame.ControllerId, E.Key, Event, 1.0f, false);
    }
    // The key entry may have ended the replay.
    if (!S.bReplaying)
        return;
    // After an ended replay Frames is empty, and this step would go on to load another file; the
    // check above prevents that.
    ++S.ReplayNext;
    if (S.ReplayNext >= S.Frames.size())
        KeyInfoReplay_LoadFile();
}
