/*
 * Sends console lines to a game viewport client or straight to its engine, and checks who answers,
 * what changes and what is logged. The fixture builds both objects and a table of two draw modes
 * whose callbacks write to Trace. The game's commands come in through two entries of the global
 * GEngineHooks, which a test installs itself, so that the engine can also be tested without them.
 * The hooks, the engine pointer and the UI flag are global and are reset after each test.
 */
#include <gtest/gtest.h>

#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "EngineHooks/Integration/ConsoleCommands.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Tests/Support/TestSupport.h"

#include <string>
#include <vector>

namespace
{
// A game viewport client over an engine object, the draw modes "DEFAULT"
// (current) and "SAVE", and a trace of their enter and leave callbacks.
class ConsoleCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole hook table is copied, so TearDown can undo whatever a test installed.
        Saved = GEngineHooks;
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Engine = ConstructObject<UGameEngine>(GetTransientPackage());
        Engine->AddToRoot();
        GEngine = Engine;
        Client = ConstructObject<UGameViewportClient>(Engine);
        Client->AddToRoot();
        FViewportDrawModeTable::Create();
        for (const TCHAR* Name : {TEXT("DEFAULT"), TEXT("SAVE")})
        {
            FViewportDrawMode Mode(Name, int32(Trace.size()));
            // The callbacks hold a pointer to this fixture, so the table that keeps them has to be
            // destroyed in TearDown, before the fixture is gone.
            Mode.Enter = [this](FViewportDrawMode& M) { Trace.push_back("enter " + M.Name.ToUtf8()); };
            Mode.Leave = [this](FViewportDrawMode& M) { Trace.push_back("leave " + M.Name.ToUtf8()); };
            RegisterViewportDrawMode(std::move(Mode));
        }
        // Entering the first mode already calls back, so the trace is cleared afterwards and the
        // tests start with an empty one.
        SetViewportDrawMode(TEXT("DEFAULT"));
        Trace.clear();
        GShowQuorMenuUI = true;
    }
    void TearDown() override
    {
        FViewportDrawModeTable::Destroy();
        // The global pointer is cleared before the engine loses its root and is collected, so it
        // never points to a destroyed object.
        GEngine = nullptr;
        Client->RemoveFromRoot();
        Engine->RemoveFromRoot();
        UObject::CollectGarbage();
        GEngineHooks = Saved;
        GShowQuorMenuUI = true;
    }
    static void InstallGameCommands()
    {
        // The first hook gets what the engine did not handle. The second is asked before the
        // engine's own TOGGLEUI, which would otherwise take TOGGLEUI_QUORMENU too.
        GEngineHooks.ExecUnhandled = &ExecViewportDrawModeCommand;
        GEngineHooks.ViewportClientExec = &Exec_ToggleQuorMenuUI;
    }
    std::string CurrentMode() const
    {
        const FViewportDrawMode* Mode = GetCurrentViewportDrawMode();
        return Mode ? Mode->Name.ToUtf8() : "";
    }

    FEngineHooks Saved;
    UGameEngine* Engine = nullptr;
    UGameViewportClient* Client = nullptr;
    std::vector<std::string> Trace;
};

TEST_F(ConsoleCommandsTest, CommandsSwitchModesAndFlagsInTheEnginesOrder)
{
    InstallGameCommands();
    struct FCase
    {
        const char* What;
        const TCHAR* Command;
        bool bHandled;
        std::vector<std::string> Trace;
        const char* Mode;
        bool bQuorMenuUI;
        bool bEngineUISuppressed;
    };
    // The cases run on one state, so their order counts: the engine's UI, hidden by
    // TOGGLEUI_QUORMENUX, stays hidden to the end. CHGMODE counts as handled even when no mode has
    // that name; the mode then stays and no callback runs.
    const FCase Cases[] = {
        {"menu UI off", TEXT("TOGGLEUI_QUORMENU"), true, {}, "DEFAULT", false, false},
        {"lower case, blanks before: back on",
         TEXT(" \ttoggleui_quormenu"),
         true,
         {},
         "DEFAULT",
         true,
         false},
        {"the engine's UI only", TEXT("TOGGLEUI"), true, {}, "DEFAULT", true, true},
        {"the engine's UI back", TEXT("toggleui"), true, {}, "DEFAULT", true, false},
        {"a longer word is the engine's TOGGLEUI and an underscore",
         TEXT("TOGGLEUI_QUORMENUX"),
         true,
         {},
         "DEFAULT",
         true,
         true},
        {"switch mode, lower case",
         TEXT("chgmode save"),
         true,
         {"leave DEFAULT", "enter SAVE"},
         "SAVE",
         true,
         true},
        {"the current mode again", TEXT("CHGMODE SAVE"), true, {"enter SAVE"}, "SAVE", true, true},
        {"no such mode", TEXT("CHGMODE NOSUCH"), true, {}, "SAVE", true, true},
        {"a blank after the name is part of it", TEXT("CHGMODE DEFAULT "), true, {}, "SAVE", true, true},
        {"a digit after the word", TEXT("CHGMODE2 DEFAULT"), false, {}, "SAVE", true, true},
        {"a letter after the word", TEXT("CHGMODEX"), false, {}, "SAVE", true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Trace.clear();
        // Made anew in each round, so the check for the "not recognized" message sees the lines of
        // this command alone.
        FLogCapture Log(AnyLogCategory, ELogEcho::Mute);
        EXPECT_EQ(Client->Exec(C.Command), C.bHandled);
        EXPECT_EQ(Trace, C.Trace);
        EXPECT_EQ(CurrentMode(), C.Mode);
        EXPECT_EQ(GShowQuorMenuUI, C.bQuorMenuUI);
        EXPECT_EQ(!Client->bUIRendering, C.bEngineUISuppressed);
        EXPECT_EQ(Log.Contains("Command not recognized"), !C.bHandled);
    }
}

TEST_F(ConsoleCommandsTest, EngineCommandsComeBeforeTheDrawModeCommand)
{
    InstallGameCommands();
    // A game command asked before the engine's would have taken it.
    EXPECT_TRUE(Engine->Exec(TEXT("QUIT")));
    EXPECT_TRUE(GIsRequestingExit);
    // The flag is global and would otherwise stay set for whatever runs next.
    GIsRequestingExit = false;
    // This goes to the engine without the client, so the draw mode command does not depend on a
    // viewport.
    EXPECT_TRUE(Engine->Exec(TEXT("CHGMODE SAVE")));
    EXPECT_EQ(CurrentMode(), "SAVE");
}

TEST_F(ConsoleCommandsTest, WithoutTheGameCommandsTheEngineAnswersAsBefore)
{
    FLogCapture Log(AnyLogCategory, ELogEcho::Mute);
    // Both modes are registered here too; the command fails just because no hook passes it on.
    EXPECT_FALSE(Client->Exec(TEXT("CHGMODE SAVE")));
    EXPECT_EQ(CurrentMode(), "DEFAULT");
    EXPECT_TRUE(Log.Contains("Command not recognized: CHGMODE SAVE"));
    // The engine's TOGGLEUI takes the longer word.
    EXPECT_TRUE(Client->Exec(TEXT("TOGGLEUI_QUORMENU")));
    EXPECT_TRUE(GShowQuorMenuUI);
    EXPECT_FALSE(Client->bUIRendering);
    EXPECT_TRUE(Trace.empty());
}
} // namespace
