/*
 * Drives the subtitle, force feedback and visibility tracks over a small cinematic and checks what
 * they do to windows, controllers and actors. A helper builds the interp and its group under a
 * package named after a map; tests add tracks, start the group and call UpdateTrack with chosen
 * positions. Subtitle tests use a real message table and window manager and read back the text of
 * the listed windows. Force feedback tests register recording thunks on a controller class and
 * compare the events received. Tracks have to be added before the group starts, because the
 * instances are looked up by the order in which tracks were added.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"

#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The group of a cinematic of the map EV0010_0_EV0, started on an actor.
struct FCinematic
{
    USeqAct_Interp* Interp = nullptr;
    UInterpGroup* Group = nullptr;
    // Null until Start has run, so Inst may be called only after it.
    UInterpGroupInst* GroupInst = nullptr;

    template <class TTrack> TTrack* Add()
    {
        auto* Track = ConstructObject<TTrack>(Group);
        // The position in this list is the index to pass to Inst.
        Group->InterpTracks.push_back(Track);
        return Track;
    }
    void Start(AActor* Actor)
    {
        // Makes a fresh group instance on each call and drops the pointer to the old one without
        // ending it, so tests that restart end the first run themselves.
        GroupInst = ConstructObject<UInterpGroupInst>(Interp);
        GroupInst->InitGroupInst(Group, Actor);
    }
    template <class TInst> TInst* Inst(size_t Index = 0) const
    {
        // Gives null when the track at Index has an instance of another type.
        return Cast<TInst>(GroupInst->TrackInst[Index]);
    }
};

FCinematic MakeCinematic(const TCHAR* Map = TEXT("EV0010_0_EV0"))
{
    FCinematic C;
    // The interp lives in a package with the map's name, the same name the message table and its
    // labels carry.
    C.Interp = ConstructObject<USeqAct_Interp>(CreatePackage(Map));
    C.Group = ConstructObject<UInterpGroup>(C.Interp);
    return C;
}

// The map's message table, as the content compiles it.
void LoadSampleMessageTable()
{
    // Read in binary mode so that the bytes reach the reader unchanged by line-end conversion.
    std::ifstream In(VDK_SOURCE_DIR "/Content/Messages/EV0010_0_EV0_MSG_JA.txt", std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    FMessageListing Listing;
    FString Error;
    ASSERT_TRUE(MessageListing_Read(Text.str(), Listing, Error)) << Error.ToUtf8();
    // Only the package name carries the language suffix; the object inside has the plain resource
    // name.
    auto* Resource = ConstructObject<UQuorMessageResource>(
        CreatePackage(Listing.Resource + Pell_CurrentLanguageSuffix()), FName(*Listing.Resource));
    Resource->MessageData = MessageListing_BuildBlock(Listing);
}

// Adds a world and a started subtitle track to the window fixture. The track is started without an
// actor, as subtitles need none.
class SubtitleTrackTest : public FPellTextWindowsTest
{
protected:
    void SetUp() override
    {
        FPellTextWindowsTest::SetUp();
        ImportSubtitleScene();
        LoadSampleMessageTable();
        Menu->SystemData.SetSubtitleOn(true);
        // The links are global hooks that a test may set, so they are cleared here and again in
        // TearDown.
        PellSubtitle_GetLinks() = {};
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        World->SpawnActor<AWorldInfo>();
        Cinematic = MakeCinematic();
        Track = Cinematic.Add<UInterpTrackQuorSubtitle>();
        // Keys 0 and 2 share the message "The journey begins"; the one at 2.0 has the other text.
        // Tests that read "The journey begins" after passing 2.0 and 3.0 thereby know that the
        // last key won.
        Track->SubtitleKeys = {{0.0f, TEXT("EV0010_0_EV0_MSG_001")},
                               {2.0f, TEXT("EV0010_0_EV0_MSG_000")},
                               {3.0f, TEXT("EV0010_0_EV0_MSG_001")}};
        Cinematic.Start(nullptr);
        Inst = Cinematic.Inst<UInterpTrackInstQuorSubtitle>();
    }
    void TearDown() override
    {
        PellSubtitle_GetLinks() = {};
        GWorld = nullptr;
        World->RemoveFromRoot();
        FPellTextWindowsTest::TearDown();
    }
    // The plain texts of the subtitle windows the instance lists.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> Out;
        // Adds one string per listed id, even when the window or its text is gone, so the result
        // has the same length as WindowIds.
        for (const int32 Id : Inst->WindowIds)
        {
            const UPellSubtitleWindow* Window = Windows->FindWindow<UPellSubtitleWindow>(Id);
            const FPellTextEntry* Entry = Window ? Messages().FindText(Window->TextHandle) : nullptr;
            Out.push_back(Entry ? PellMessageManager::ToPlainText(Entry->Codes).ToUtf8() : "(none)");
        }
        return Out;
    }
    using FTexts = std::vector<std::string>;

    UWorld* World = nullptr;
    FCinematic Cinematic;
    UInterpTrackQuorSubtitle* Track = nullptr;
    UInterpTrackInstQuorSubtitle* Inst = nullptr;
};

TEST_F(SubtitleTrackTest, AKeyOpensASubtitleWindowWithTheMessageOfTheMapsTable)
{
    // The position starts below zero so that a key at 0 counts as passed on the first update.
    // Starting at 0 would leave it behind.
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, -1.0f);
    EXPECT_TRUE(Track->IsSubtitleTrack());
    Track->UpdateTrack(0.0f, Inst, false);
    EXPECT_EQ(Shown(), (FTexts{"The journey begins"})) << "a key at 0 fires as the cinematic starts";
    ASSERT_EQ(Inst->WindowIds.size(), 1u);
    // The window has only begun to open; the update does not wait for it.
    EXPECT_EQ(Windows->FindWindow(Inst->WindowIds[0])->GetState(), PELLWINDOW_OPENING);

    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(Inst->WindowIds.size(), 1u) << "a passed key fires once";
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, 0.5f);

    // The third argument marks a jump. A jump fires the key it lands on even when going back,
    // whereas an ordinary move back fires nothing. The first window is still listed, hence two.
    Track->UpdateTrack(0.0f, Inst, true);
    EXPECT_EQ(Inst->WindowIds.size(), 2u) << "the jump back to 0 fires the key at 0 again";
}

TEST_F(SubtitleTrackTest, KeysPassedInOneUpdateOpenOnlyTheLatest)
{
    // From 0.5 to 3.5 the update passes the keys at 2.0 and 3.0. Opening both would show two
    // subtitles on top of each other.
    Inst->LastUpdatePosition = 0.5f;
    Track->UpdateTrack(3.5f, Inst, false);
    EXPECT_EQ(Shown(), (FTexts{"The journey begins"})) << "the key at 3.0, not the one at 2.0";
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_EQ(Inst->WindowIds.size(), 1u) << "moving back fires nothing";
}

TEST_F(SubtitleTrackTest, NothingOpensWhileSubtitlesAreHeldBackButThePositionMovesOn)
{
    // Arrange sets up one reason for holding back; the end of the loop undoes all of them,
    // whichever case ran.
    struct FCase
    {
        const char* What;
        std::function<void()> Arrange;
    };
    const FCase Cases[] = {
        {"the instance suppresses", [this] { Inst->SetSuppressed(true); }},
        {"the player is going back to the title",
         [] { PellSubtitle_GetLinks().ShouldCloseAtOnce = [] { return true; }; }},
        {"no window manager", [] { UPellWindowManager::DestroyInstance(); }},
        {"no world", [] { GWorld = nullptr; }},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Puts the key at 0 ahead again, so each case has a key that would open a window if
        // nothing held it back.
        Inst->LastUpdatePosition = -1.0f;
        C.Arrange();
        Track->UpdateTrack(0.5f, Inst, false);
        EXPECT_TRUE(Inst->WindowIds.empty());
        // The position moves on although nothing opened, so the held-back key is used up and does
        // not appear late once the obstacle is gone.
        EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, 0.5f);
        // Put back what the case took.
        Inst->SetSuppressed(false);
        PellSubtitle_GetLinks() = {};
        GWorld = World;
        // The case without a manager destroyed the one the fixture points to. Windows must take
        // the new instance, or Shown() would use a dead pointer.
        if (!UPellWindowManager::GetInstance())
            Windows = UPellWindowManager::CreateInstance();
    }
    // Moves from 0.5 to 2.5, past the key at 2.0 only. A single text shows that the key at 0 is
    // not made up for.
    Track->UpdateTrack(2.5f, Inst, false);
    EXPECT_EQ(Shown(), (FTexts{"旅の始まり"})) << "the next key opens as usual";
}

TEST_F(SubtitleTrackTest, WindowsClosedElsewhereAreForgottenAndTheEndClosesTheRest)
{
    Track->UpdateTrack(0.0f, Inst, false);
    Track->UpdateTrack(2.0f, Inst, false);
    ASSERT_EQ(Inst->WindowIds.size(), 2u);
    // Copied out of the list, so destroying the window through this variable leaves the instance's
    // own entry in place for the next update to drop.
    int32 Gone = Inst->WindowIds[0];
    const int32 Kept = Inst->WindowIds[1];
    Windows->DestroyWindow(Gone);
    // No key lies between 2.0 and 2.5, so the list is tidied even in an update that opens nothing.
    Track->UpdateTrack(2.5f, Inst, false);
    EXPECT_EQ(Inst->WindowIds, (TArray<int32>{Kept}));

    // The pointer is fetched while the id is still listed, since ending the group empties the
    // list. The window itself remains for a while, in its closing state.
    UPellSubtitleWindow* Window = Windows->FindWindow<UPellSubtitleWindow>(Kept);
    ASSERT_NE(Window, nullptr);
    Cinematic.GroupInst->TermGroupInst(true);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    EXPECT_TRUE(Inst->WindowIds.empty());
}

TEST_F(SubtitleTrackTest, TheEventSkipClosesTheWindowsAndSuppressesNewOnes)
{
    Track->UpdateTrack(0.0f, Inst, false);
    const int32 Id = Inst->WindowIds.at(0);
    // Closing and suppressing are separate steps. Closing alone would let the next key open a
    // window again.
    Inst->CloseSubtitleWindows();
    Inst->SetSuppressed(true);
    EXPECT_TRUE(Inst->WindowIds.empty());
    EXPECT_EQ(Windows->FindWindow(Id)->GetState(), PELLWINDOW_CLOSING);
    // Passes the keys at 2.0 and 3.0, and neither opens a window.
    Track->UpdateTrack(5.0f, Inst, false);
    EXPECT_TRUE(Inst->WindowIds.empty());

    Cinematic.GroupInst->TermGroupInst(true);
    // The bit belongs to the track instance, and a new start makes a new one.
    Cinematic.Start(nullptr);
    EXPECT_FALSE(Cinematic.Inst<UInterpTrackInstQuorSubtitle>()->IsSuppressed())
        << "a new start clears the bit";
}

TEST_F(SubtitleTrackTest, OnlyThePlainSkipToTheEndOpensTheLastSubtitle)
{
    // To be played as a whole, the interp needs its groups through a linked data object. A length
    // of 6.0 puts the last key, at 3.0, well before the end.
    auto* Data = ConstructObject<UInterpData>(Cinematic.Interp);
    Data->InterpLength = 6.0f;
    Data->InterpGroups = {Cinematic.Group};
    Cinematic.Interp->VariableLinks[0].LinkedVariables.push_back(Data);
    for (const bool bSubtitleAware : {true, false})
    {
        SCOPED_TRACE(bSubtitleAware ? "subtitle-aware skip" : "plain skip");
        // Run again in each pass, so the second skip begins with new group and track instances and
        // an empty window list.
        Cinematic.Interp->InitInterp();
        Cinematic.Interp->Play();
        ASSERT_EQ(Cinematic.Interp->GroupInst.size(), 1u);
        // Shown() reads Inst, so it has to point to the instance made by this run and not to the
        // one from SetUp.
        Inst = Cast<UInterpTrackInstQuorSubtitle>(Cinematic.Interp->GroupInst[0]->TrackInst.at(0));
        ASSERT_NE(Inst, nullptr);
        if (bSubtitleAware)
            Cinematic.Interp->SkipToEndSubtitleAware();
        else
            Cinematic.Interp->SkipToEnd();
        // The plain skip passes all three keys in one go and, as in ordinary play, only the one at
        // 3.0 opens.
        EXPECT_EQ(Shown(), bSubtitleAware ? FTexts{} : FTexts{"The journey begins"});
    }
}

// ---- Force feedback ----

class ATestRumbleController : public APlayerController
{
    DECLARE_CLASS(ATestRumbleController, APlayerController, CLASS_None, Engine)
public:
    // Static, because the thunks below append to it without knowing which controller was called.
    static inline std::vector<std::pair<std::string, UForceFeedbackWaveform*>> Events;
};
IMPLEMENT_CLASS(ATestRumbleController)

void RecordStart(UObject*, void* Params)
{
    ATestRumbleController::Events.push_back(
        {"start", static_cast<FQuorForceFeedbackEventParams*>(Params)->Waveform});
}
void RecordStop(UObject*, void* Params)
{
    ATestRumbleController::Events.push_back(
        {"stop", static_cast<FQuorForceFeedbackEventParams*>(Params)->Waveform});
}

// Leaves the group unstarted, so each test can set its keys and add more tracks first. The force
// feedback track is at index 0.
class ForceFeedbackTrackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        ATestRumbleController::StaticClass()->AddNativeFunction(FName(TEXT("QuorStartForceFeedback")),
                                                                &RecordStart);
        ATestRumbleController::StaticClass()->AddNativeFunction(FName(TEXT("QuorStopForceFeedback")),
                                                                &RecordStop);
        ATestRumbleController::Events.clear();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        World->SpawnActor<AWorldInfo>();
        // The pointer is not kept or passed to the track, which has to find the controller for
        // itself.
        World->SpawnActor<ATestRumbleController>();
        Cinematic = MakeCinematic();
        Track = Cinematic.Add<UInterpTrackQuorForceFeedback>();
    }
    void TearDown() override
    {
        GIsEditor = false;
        GWorld = nullptr;
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    static std::vector<std::string> Take()
    {
        std::vector<std::string> Out;
        for (const auto& [What, Waveform] : ATestRumbleController::Events)
            Out.push_back(What + (Waveform ? " " + Waveform->GetName().ToUtf8() : ""));
        ATestRumbleController::Events.clear();
        return Out;
    }

    UWorld* World = nullptr;
    FCinematic Cinematic;
    UInterpTrackQuorForceFeedback* Track = nullptr;
};

TEST_F(ForceFeedbackTrackTest, CountingTheKeysGivesEachNewWaveformNameOneEntry)
{
    Track->FFKeys = {{0.0f, TEXT("Hit")}, {1.0f, TEXT("hit")}, {2.0f, TEXT("None")}, {3.0f, TEXT("")}};
    // The count has a side effect: it fills the waveform table. "Hit" and "hit" are one name
    // because case is ignored, and "None" and the empty name get no entry, so four keys yield one
    // entry.
    EXPECT_EQ(Track->GetNumKeyframes(), 4);
    ASSERT_EQ(Track->WaveformTable.size(), 1u);
    EXPECT_EQ(Track->WaveformTable[0].Name.ToUtf8(), "hit") << "the backward scan meets the later key first";
    EXPECT_EQ(Track->WaveformTable[0].Waveform, nullptr);

    Track->FFKeys = {{0.0f, TEXT("Quake")}};
    // No remaining key uses "hit", yet its entry stays in front and "Quake" is appended. A
    // waveform already assigned to a name is thus not lost when its keys go.
    EXPECT_EQ(Track->GetNumKeyframes(), 1);
    ASSERT_EQ(Track->WaveformTable.size(), 2u) << "entries are never removed";
    EXPECT_EQ(Track->WaveformTable[1].Name.ToUtf8(), "Quake");
}

TEST_F(ForceFeedbackTrackTest, KeysStartTheirWaveformAndStopKeysStopIt)
{
    // The object's name differs from the table's "hit", so the recorded events prove that the
    // waveform was taken from the table.
    auto* Hit = ConstructObject<UForceFeedbackWaveform>(Track, FName(TEXT("HitWave")));
    Track->FFKeys = {{1.0f, TEXT("HIT")},
                     {2.0f, TEXT("Unset")},
                     {3.0f, TEXT("Missing")},
                     {4.0f, TEXT("none")},
                     {5.0f, TEXT("hit")}};
    // "Missing" has no entry, "Unset" no waveform yet.
    Track->WaveformTable = {{TEXT("hit"), Hit}, {TEXT("Unset"), nullptr}};
    Cinematic.Start(nullptr);
    auto* Inst = Cinematic.Inst<UInterpTrackInstQuorForceFeedback>();

    std::vector<std::string> Seen;
    // From 1.5 on, each step passes exactly one key, so the number in front of a recorded event is
    // the time of the key that caused it.
    for (const float Position : {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f})
    {
        Track->UpdateTrack(Position, Inst, false);
        for (const std::string& Event : Take())
            Seen.push_back(std::to_string(int(Position)) + ": " + Event);
    }
    EXPECT_EQ(Seen, (std::vector<std::string>{"1: start HitWave", "4: stop", "5: start HitWave"}))
        << "an entry without a waveform and a name without an entry do nothing";
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, 5.5f);

    // The jump ends exactly on the key at 1.0, and that is enough to fire it.
    Track->UpdateTrack(1.0f, Inst, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"start HitWave"})) << "a jump back fires the key it lands on";

    // Ending the group sends a stop without a waveform, so a rumble does not outlast its
    // cinematic.
    Cinematic.GroupInst->TermGroupInst(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop"}));
}

TEST_F(ForceFeedbackTrackTest, InTheEditorOutsidePlayTheTrackDoesNothing)
{
    Track->FFKeys = {{0.0f, TEXT("None")}};
    Cinematic.Start(nullptr);
    auto* Inst = Cinematic.Inst<UInterpTrackInstQuorForceFeedback>();
    // Switched on only after the start, so the update alone is under test.
    GIsEditor = true;
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, -1.0f) << "not even the position is kept";
    World->bPlayInEditor = true;
    // Because the position stayed at -1, the key at 0 is still ahead and fires now. Had the
    // earlier update moved it on, this would record nothing.
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop"})) << "play in the editor rumbles";
}

// ---- What the three tracks share ----

TEST_F(ForceFeedbackTrackTest, NewKeysGoBeforeKeysOfTheSameTimeWithTheirTracksDefaults)
{
    auto* Subtitles = Cinematic.Add<UInterpTrackQuorSubtitle>();
    auto* Toggle = Cinematic.Add<UInterpTrackQuorToggleHidden>();
    Subtitles->SubtitleKeys = {{1.0f, TEXT("A")}, {2.0f, TEXT("B")}};
    Track->FFKeys = {{1.0f, TEXT("Hit")}, {2.0f, TEXT("Hit")}};
    Toggle->ToggleKeys = {{1.0f, QTH_Show}, {2.0f, QTH_Show}};
    Cinematic.Start(World->SpawnActor<AActor>());
    // The fixture's own track has index 0 and the subtitles 1, so the toggle track is at 2.
    auto* ToggleInst = Cinematic.Inst<UInterpTrackInstQuorToggleHidden>(2);
    ToggleInst->NewKeyAction = QTH_Hide;

    // The new key takes index 1 and moves "B" to 2. No track instance is passed: the default label
    // does not depend on one.
    EXPECT_EQ(Subtitles->AddKeyframe(2.0f, nullptr, 0), 1);
    EXPECT_EQ(Subtitles->SubtitleKeys[1].TextLabel.ToUtf8(), "EV0010_001");
    EXPECT_EQ(Subtitles->SubtitleKeys[2].TextLabel.ToUtf8(), "B");
    EXPECT_EQ(Track->AddKeyframe(1.0f, nullptr, 0), 0);
    EXPECT_TRUE(Track->FFKeys[0].WaveformName.IsEmpty());
    // This track does need its instance, because the action for new keys is stored there. Time 9.0
    // is after both keys, so the key goes to the end.
    EXPECT_EQ(Toggle->AddKeyframe(9.0f, ToggleInst, 0), 2);
    EXPECT_EQ(Toggle->ToggleKeys[2].Action, QTH_Hide) << "the helper's new-key action";

    // Moving with re-sort keeps the key's own fields.
    EXPECT_EQ(Subtitles->SetKeyframeTime(1, 0.5f, true), 0);
    EXPECT_EQ(Subtitles->SubtitleKeys[0].TextLabel.ToUtf8(), "EV0010_001");
    float Start = -1.0f, End = -1.0f;
    // The keys are now at 0.5, 1.0 and 2.0; the range is the first and last key time, not the
    // length of the cinematic.
    Subtitles->GetTimeRange(Start, End);
    EXPECT_EQ(std::make_pair(Start, End), std::make_pair(0.5f, 2.0f));

    const std::pair<UInterpTrack*, const char*> Helpers[] = {
        {Subtitles, "UnrealEd.InterpTrackQuorSubtitleHelper"},
        {Track, "UnrealEd.InterpTrackQuorForceFeedbackHelper"},
        {Toggle, "UnrealEd.InterpTrackQuorToggleHiddenHelper"}};
    for (const auto& [T, Helper] : Helpers)
    {
        EXPECT_EQ(T->GetEdHelperClassName().ToUtf8(), Helper);
        EXPECT_TRUE(T->AllowStaticActors()) << Helper;
        // Of the three only the subtitle track reports itself as one, which the skip handling can
        // go by.
        EXPECT_EQ(T->IsSubtitleTrack(), T == Subtitles) << Helper;
    }
}

TEST_F(ForceFeedbackTrackTest, TheTracksReadTheirKeysFromTheTextFormOfAssets)
{
    const char* Text = R"(Begin Object Class=InterpTrackQuorSubtitle Name=Lines
    SubtitleKeys=((Time=0.500000,TextLabel="EV0010_0_EV0_MSG_001"),(Time=2.000000,TextLabel="EV0010_0_EV0_MSG_000"))
End Object
Begin Object Class=InterpTrackQuorForceFeedback Name=Rumble
    FFKeys=((Time=1.000000,WaveformName="Hit"))
    WaveformTable=((Name="Hit",Waveform=None))
End Object
Begin Object Class=InterpTrackQuorToggleHidden Name=Shown
    ToggleKeys=((Time=0.250000,Action=0),(Time=3.000000,Action=1))
End Object
)";
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error)) << Error.ToUtf8();
    // The objects are expected in the order of the text, and the casts below depend on it.
    ASSERT_EQ(Objects.size(), 3u);
    const auto* Lines = Cast<UInterpTrackQuorSubtitle>(Objects[0]);
    const auto* Rumble = Cast<UInterpTrackQuorForceFeedback>(Objects[1]);
    const auto* Shown = Cast<UInterpTrackQuorToggleHidden>(Objects[2]);
    ASSERT_TRUE(Lines && Rumble && Shown);
    ASSERT_EQ(Lines->SubtitleKeys.size(), 2u);
    EXPECT_FLOAT_EQ(Lines->SubtitleKeys[1].Time, 2.0f);
    EXPECT_EQ(Lines->SubtitleKeys[1].TextLabel.ToUtf8(), "EV0010_0_EV0_MSG_000");
    ASSERT_EQ(Rumble->FFKeys.size(), 1u);
    EXPECT_EQ(Rumble->FFKeys[0].WaveformName.ToUtf8(), "Hit");
    EXPECT_EQ(Rumble->WaveformTable.size(), 1u);
    ASSERT_EQ(Shown->ToggleKeys.size(), 2u);
    EXPECT_EQ(Shown->ToggleKeys[1].Action, QTH_Hide);
    // The text does not mention the instance class, so an imported track has it from its own
    // class.
    EXPECT_EQ(Lines->TrackInstClass, UInterpTrackInstQuorSubtitle::StaticClass());
}

// ---- Visibility ----

class ToggleHiddenTrackTest : public ForceFeedbackTrackTest
{
};

TEST_F(ToggleHiddenTrackTest, TheKeysStateTheVisibilityAndTheEndPutsTheOldOneBack)
{
    auto* Toggle = Cinematic.Add<UInterpTrackQuorToggleHidden>();
    // Action 7 is neither show nor hide. It sits between a hide and a show, so the letters for 4.5
    // and 5.0 reveal how it is treated.
    Toggle->ToggleKeys = {{2.0f, QTH_Show}, {3.0f, QTH_Hide}, {4.0f, 7}, {5.0f, QTH_Show}};
    AActor* Actor = World->SpawnActor<AActor>();
    Cinematic.Start(Actor);
    auto* Inst = Cinematic.Inst<UInterpTrackInstQuorToggleHidden>(1);
    std::string Seen;
    // The last step goes back from 5.0 to 1.0. The actor is hidden again, so visibility follows
    // from the position and not from the keys passed on the way.
    for (const float Position : {0.0f, 1.0f, 2.0f, 2.5f, 3.0f, 4.5f, 5.0f, 1.0f})
    {
        Toggle->UpdateTrack(Position, Inst, false);
        Seen += Actor->bHidden ? 'H' : 'v';
    }
    // One letter per step: 0.0 and 1.0 hidden, 2.0 and 2.5 shown, 3.0 and 4.5 hidden, 5.0 shown,
    // 1.0 hidden. A key counts from its exact time on.
    EXPECT_EQ(Seen, "HHvvHHvH") << "hidden before the first key; any action but show hides";
    Cinematic.GroupInst->TermGroupInst(true);
    EXPECT_FALSE(Actor->bHidden) << "visible, as at the start";

    // The opposite beginning: the actor is hidden, the key at 2.0 shows it, and the end hides it
    // again. The state put back is the one found at the start, not a fixed one.
    Actor->SetHidden(true);
    Cinematic.Start(Actor);
    Toggle->UpdateTrack(2.0f, Cinematic.Inst<UInterpTrackInstQuorToggleHidden>(1), false);
    EXPECT_FALSE(Actor->bHidden);
    Cinematic.GroupInst->TermGroupInst(true);
    EXPECT_TRUE(Actor->bHidden);

    // Without an actor the track has nothing to show or hide.
    Cinematic.Start(nullptr);
    // Nothing is compared here; the test passes if the update copes with a group that has no
    // actor.
    Toggle->UpdateTrack(2.0f, Cinematic.Inst<UInterpTrackInstQuorToggleHidden>(1), false);
}
} // namespace
