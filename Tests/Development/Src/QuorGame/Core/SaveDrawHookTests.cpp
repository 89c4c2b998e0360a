// The spread save operations as the game viewport runs them: through the
// draw hooks of the current viewport draw mode.
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/SaveGameDir.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A world with its player, a small sheet set, a scratch save directory and
// the draw mode "DEFAULT" current.
class SaveDrawHookTest : public FPlanDataTest
{
protected:
    // The base set-up comes first because Build() and Set belong to it. The assertion on the last
    // line skips the test body when no mode became current, since the helpers below dereference
    // Mode() without a check.
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        const int32 Party = P.AddSheet(TEXT("t_party_member"), 4, 2);
        Set->Sheets[Party]
            .Members[P.AddMember(Party, TEXT("km_exp"), QPMT_SInt, 0, INT32_MIN, INT32_MAX)]
            .MemberFlags |= QPMF_Saved;

        GWorld = ConstructObject<UWorld>();
        GWorld->AddToRoot();
        GWorld->SpawnActor<AWorldInfo>();
        GWorld->SpawnActor<APlayerController>();
        // The first value is the number of slots a listing goes through, here slots 0 to 3. The
        // expected frame numbers in the tests depend on it.
        PellMenu_SetSaveValues(FPellMenuSaveValues{4, 1, 0, 0});
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();

        Scratch.emplace("drawhook");
        appSetSaveGameDir(FString::FromUtf8((Scratch->Path / "SaveData").string()));

        // The order matters: the table must exist before a mode can be registered, and a mode must
        // be registered before its name can be made current.
        FViewportDrawModeTable::Create();
        RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 1));
        SetViewportDrawMode(TEXT("DEFAULT"));
        ASSERT_NE(Mode(), nullptr);
    }
    void TearDown() override
    {
        // Finished while the draw mode still exists. A listing still pending when its hook ends
        // with the mode is dropped with a warning, and the listing's callback holds a pointer to
        // this fixture.
        SaveTask_Finish();
        FViewportDrawModeTable::Destroy();
        appSetSaveGameDir(FString());
        Scratch.reset();
        GWorld = nullptr;
        GQuorField = nullptr;
        FPlanDataTest::TearDown();
    }

    // Looked up on each call rather than stored, because registering "DEFAULT" again replaces the
    // mode.
    static FViewportDrawMode* Mode() { return GetCurrentViewportDrawMode(); }
    static size_t HookCount() { return Mode()->GetDrawHooks().size(); }

    // One frame as the game viewport runs it.
    void Frame()
    {
        // Counted before the passes, so calls made in the first frame are recorded as frame 1. The
        // count runs on through a whole test, also across several listings.
        ++FrameNumber;
        UpdateViewportDrawHooks(1.0f / 30.0f);
        TickViewportDrawHooks(1.0f / 30.0f);
        PreDrawViewportDrawHooks(nullptr, nullptr);
        RunViewportDrawHooks(nullptr, nullptr);
    }

    // A failed assertion here returns from this helper only; the calling test carries on.
    void WriteSlot(int32 Slot)
    {
        FQuorSaveHeader H;
        SaveSlot_InitHeader(H, Slot, TEXT("Town::Gate"), 3);
        ASSERT_EQ(SaveSlot_Write(H), 1);
    }

    // A listing callback that writes "frame:slot" and "frame:end" to Calls.
    FSaveListCallback Recorder(int32 StopAtSlot = -1)
    {
        // The callback keeps a pointer to the fixture and reads FrameNumber when it is called, not
        // when it is made. Returning 1 for a slot asks the listing to stop there; the end call
        // still follows, so Recorder(1) over slots 1 and 3 records slot 1 and then the end.
        return [this, StopAtSlot](int32 Stage, const FQuorSaveHeader& H)
        {
            // Stage 1 is the end call, which is recorded without looking at the header.
            if (Stage == 1)
            {
                Calls.push_back(std::to_string(FrameNumber) + ":end");
                return 0;
            }
            Calls.push_back(std::to_string(FrameNumber) + ":" + std::to_string(H.Slot));
            return H.Slot == StopAtSlot ? 1 : 0;
        };
    }

    std::optional<FTestScratchDir> Scratch;
    int32 FrameNumber = 0;
    std::vector<std::string> Calls;
};
} // namespace

TEST_F(SaveDrawHookTest, ListingStepsOncePerFrameAndItsHookGoesAfterTheEnd)
{
    WriteSlot(1);
    WriteSlot(3);
    // Other overlays on both sides of the save's priority.
    Mode()->AddDrawHook(-1)->Draw = [](FViewportDrawHook&, FViewport*, FCanvas*) {};
    Mode()->AddDrawHook(1)->Draw = [](FViewportDrawHook&, FViewport*, FCanvas*) {};

    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    // This copies the pointers, not the hooks. Hooks[1] may be read until the draw that frees it,
    // which is the one in frame 4, so its flags are checked before that frame.
    const TArray<FViewportDrawHook*> Hooks = Mode()->GetDrawHooks();
    ASSERT_EQ(Hooks.size(), 3u);
    // The list is sorted by priority, so the save's hook stands between the overlays at -1 and 1.
    EXPECT_EQ(Hooks[1]->Priority, 0);
    EXPECT_TRUE(static_cast<bool>(Hooks[1]->Update));
    EXPECT_TRUE(Calls.empty()); // nothing runs before the first frame

    for (int32 I = 0; I < 3; ++I)
        Frame();
    // Empty slots before a file cost no frame of their own: frame 1 passes slot 0 and reports 1,
    // frame 2 passes slot 2 and reports 3. Slot 3 is the last, so frame 3 reports the end.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:1", "2:3", "3:end"}));
    EXPECT_FALSE(SaveTask_HasPendingStep());
    EXPECT_TRUE(SaveTask_GetStatus().bDone);
    // Ended at the draw of its last step, freed at the next draw.
    EXPECT_TRUE(Hooks[1]->HasAnyFlags(DRAWHOOK_Ended));
    Frame();
    EXPECT_EQ(HookCount(), 2u);
    Frame();
    EXPECT_EQ(Calls.size(), 3u);

    // The module takes a new operation once the listing is over.
    ASSERT_EQ(SaveTask_BeginList(Recorder(1)), 1);
    Frame();
    Frame();
    // Five frames have run before the second listing, so it starts in frame 6. Its callback stops
    // it at slot 1, and slot 3 is never reported.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:1", "2:3", "3:end", "6:1", "7:end"}));
}

TEST_F(SaveDrawHookTest, ListingOverNoSlotsEndsOneFrameAfterItStarts)
{
    PellMenu_SetSaveValues(FPellMenuSaveValues{0, 1, 0, 0});
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    Frame();
    // With no slot to look at, the first step is already the end call. The hook ends at that
    // frame's draw and leaves the list at the next one.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:end"}));
    Frame();
    EXPECT_EQ(HookCount(), 0u);
}

namespace
{
// Selects which begin call and which matching poll a parameterized run uses.
enum class EBeginKind
{
    ListPolled,
    Write,
    Read,
    Delete
};
struct FRequestCase
{
    const char* Name;
    EBeginKind Kind;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FRequestCase& C, std::ostream* Os)
{
    *Os << C.Name;
}
class SaveRequestHookTest : public SaveDrawHookTest, public ::testing::WithParamInterface<FRequestCase>
{
};
} // namespace

TEST_P(SaveRequestHookTest, HookWithoutRoutineEndsAtTheNextDrawAndThePollIsReady)
{
    // Gives the polled listing, the read and the delete a file to work on; the write goes to the
    // same slot.
    WriteSlot(2);
    FQuorSaveHeader H;
    SaveSlot_InitHeader(H, 2, TEXT("Town::Gate"), 3);
    // Starts at a value that is not the accepted answer 1, so a kind the switch does not handle
    // fails the assertion below.
    int32 Answer = 0;
    switch (GetParam().Kind)
    {
        case EBeginKind::ListPolled:
            Answer = SaveTask_BeginListPolled();
            break;
        case EBeginKind::Write:
            Answer = SaveTask_BeginWrite(H);
            break;
        case EBeginKind::Read:
            Answer = SaveTask_BeginRead(H);
            break;
        case EBeginKind::Delete:
            Answer = SaveTask_BeginDelete(H);
            break;
    }
    ASSERT_EQ(Answer, 1);
    const TArray<FViewportDrawHook*> Hooks = Mode()->GetDrawHooks();
    ASSERT_EQ(Hooks.size(), 1u);
    EXPECT_EQ(Hooks[0]->Priority, 0);
    // A hook without frame callbacks has nothing to keep it alive, so the first draw marks it
    // ended and the second removes it.
    EXPECT_FALSE(Hooks[0]->HasFrameCallbacks());
    EXPECT_FALSE(SaveTask_HasPendingStep());

    Frame();
    EXPECT_TRUE(Hooks[0]->HasAnyFlags(DRAWHOOK_Ended));
    Frame();
    EXPECT_EQ(HookCount(), 0u);

    // Polled only after the hook has left the list, which shows that the result does not depend on
    // the hook still being there.
    switch (GetParam().Kind)
    {
        case EBeginKind::ListPolled:
        {
            TArray<FQuorSaveHeader> List;
            EXPECT_EQ(SaveTask_PollList(List), 1);
            ASSERT_EQ(List.size(), 1u);
            EXPECT_EQ(List[0].Slot, 2);
            break;
        }
        case EBeginKind::Write:
            EXPECT_EQ(SaveTask_PollWrite(), 1);
            break;
        case EBeginKind::Read:
            EXPECT_EQ(SaveTask_PollRead(), 1);
            break;
        case EBeginKind::Delete:
            EXPECT_EQ(SaveTask_PollDelete(), 1);
            break;
    }
}

// The last argument builds the test names from Name, so each Name must be unique and hold only
// characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(Kinds, SaveRequestHookTest,
                         ::testing::Values(FRequestCase{"ListPolled", EBeginKind::ListPolled},
                                           FRequestCase{"Write", EBeginKind::Write},
                                           FRequestCase{"Read", EBeginKind::Read},
                                           FRequestCase{"Delete", EBeginKind::Delete}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SaveDrawHookTest, RefusedBeginAddsNoHook)
{
    WriteSlot(0);
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    FQuorSaveHeader H;
    SaveSlot_InitHeader(H, 1, TEXT(""), 0);
    // The answer 2 means refused because the listing is still running. Neither refused call may
    // add a hook, and the refused listing's recorder must not add entries to Calls.
    EXPECT_EQ(SaveTask_BeginWrite(H), 2);
    EXPECT_EQ(SaveTask_BeginList(Recorder()), 2);
    EXPECT_EQ(HookCount(), 1u);
    for (int32 I = 0; I < 4; ++I)
        Frame();
    // Frame 2 passes the slots without a file.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:0", "3:end"}));
}

TEST_F(SaveDrawHookTest, FinishedListingsHookStopsAndANewListingIsSteppedOnce)
{
    for (int32 Slot : {0, 1, 2})
        WriteSlot(Slot);
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    Frame();
    // Finish comes after one step, with slots still to report. No draw has run since, so the old
    // hook is still in the list when the new listing adds its own, which gives the count of 2.
    SaveTask_Finish();
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    EXPECT_EQ(HookCount(), 2u);
    // Only the new listing's hook steps: one slot per frame.
    Frame();
    Frame();
    // If the old hook still stepped, frame 2 would hold a second entry. Frame 3's draw has also
    // taken the old hook out, leaving one.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:0", "2:0", "3:1"}));
    EXPECT_EQ(HookCount(), 1u);
}

TEST_F(SaveDrawHookTest, RearmAfterFinishResumesOnANewHook)
{
    for (int32 Slot : {0, 1, 2})
        WriteSlot(Slot);
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    Frame();
    SaveTask_Finish();
    // Two frames clear the finished listing's hook out of the list, so the hook counted after the
    // rearm must be a new one.
    Frame();
    Frame();
    EXPECT_EQ(HookCount(), 0u);
    SaveTask_Rearm();
    EXPECT_TRUE(SaveTask_HasPendingStep());
    EXPECT_EQ(HookCount(), 1u);
    for (int32 I = 0; I < 4; ++I)
        Frame();
    // The listing goes on at slot 1 with its first callback instead of starting over. Frame 6
    // passes slot 3, which has no file, and frame 7 reports the end.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:0", "4:1", "5:2", "7:end"}));
}

TEST_F(SaveDrawHookTest, ReplacedModeDropsThePendingListing)
{
    WriteSlot(0);
    WriteSlot(1);
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    Frame();
    // The capture must exist before the mode is replaced, because the warning is logged during
    // that call.
    FLogCapture Warnings;
    RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 1));
    EXPECT_TRUE(Warnings.Contains("listing dropped")) << Warnings.All();
    EXPECT_FALSE(SaveTask_HasPendingStep());
    for (int32 I = 0; I < 2; ++I)
        Frame();
    // Frames 2 and 3 add nothing although slot 1 was still to come. The next listing therefore
    // starts in frame 4, and from slot 0.
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:0"}));
    // Not locked: the next listing runs on the new mode.
    ASSERT_EQ(SaveTask_BeginList(Recorder()), 1);
    for (int32 I = 0; I < 4; ++I)
        Frame();
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:0", "4:0", "5:1", "7:end"}));
}
