// What the commandlet runner does with a commandlet's flag word: the run
// modes during Main, and errors logged during Main failing a run that
// answered success.
#include "Platform/Core/Log.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{

class URunnerFlagsTestCommandlet : public UCommandlet
{
    DECLARE_CLASS(URunnerFlagsTestCommandlet, UCommandlet, CLASS_None, EditorTests)

public:
    URunnerFlagsTestCommandlet() { CommandletFlags = NextFlags; }
    int32 Main(const FString&) override
    {
        SeenServer = GIsServer;
        SeenClient = GIsClient;
        SeenEditor = GIsEditor;
        if (bLogError)
            GLog->Logf(NAME_Error, TEXT("RunnerFlagsTest: something failed"));
        if (bLogWarning)
            GLog->Logf(NAME_Warning, TEXT("RunnerFlagsTest: something odd"));
        return Result;
    }

    static inline uint32 NextFlags = CMDLET_Default;
    static inline bool bLogError = false;
    static inline bool bLogWarning = false;
    static inline int32 Result = 0;
    static inline bool SeenServer = false, SeenClient = false, SeenEditor = false;
};
} // namespace

IMPLEMENT_CLASS(URunnerFlagsTestCommandlet)

TEST(CommandletFlagWordTest, ErrorsDuringMainTurnSuccessIntoFailure)
{
    struct FCase
    {
        const char* What;
        uint32 Flags;
        bool bError;
        bool bWarning;
        int32 Returns;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"error logged, 0 returned", CMDLET_Default, true, false, 0, 1},
        {"nothing logged", CMDLET_Default, false, false, 0, 0},
        {"a warning is no error", CMDLET_Default, false, true, 0, 0},
        {"a failure keeps its own code", CMDLET_Default, true, false, 3, 3},
        {"errors not counted", CMDLET_Default & ~CMDLET_CountErrors, true, false, 0, 0},
    };
    URunnerFlagsTestCommandlet::StaticClass();
    FLogCapture Errors(NAME_Error, ELogEcho::Mute);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        URunnerFlagsTestCommandlet::NextFlags = C.Flags;
        URunnerFlagsTestCommandlet::bLogError = C.bError;
        URunnerFlagsTestCommandlet::bLogWarning = C.bWarning;
        URunnerFlagsTestCommandlet::Result = C.Returns;
        EXPECT_EQ(RunCommandlet(TEXT("RunnerFlagsTest")), C.Expected);
    }
    URunnerFlagsTestCommandlet::NextFlags = CMDLET_Default;
    URunnerFlagsTestCommandlet::bLogError = false;
    URunnerFlagsTestCommandlet::Result = 0;
}

TEST(CommandletFlagWordTest, RunModesFollowTheWordDuringMainOnly)
{
    URunnerFlagsTestCommandlet::StaticClass();
    const bool SavedEditor = GIsEditor;
    GIsServer = GIsClient = GIsEditor = false;
    URunnerFlagsTestCommandlet::NextFlags = CMDLET_Server | CMDLET_Editor;
    EXPECT_EQ(RunCommandlet(TEXT("RunnerFlagsTest")), 0);
    EXPECT_TRUE(URunnerFlagsTestCommandlet::SeenServer);
    EXPECT_FALSE(URunnerFlagsTestCommandlet::SeenClient);
    EXPECT_TRUE(URunnerFlagsTestCommandlet::SeenEditor);
    EXPECT_FALSE(GIsServer || GIsClient || GIsEditor);
    URunnerFlagsTestCommandlet::NextFlags = CMDLET_Default;
    GIsEditor = SavedEditor;
}
