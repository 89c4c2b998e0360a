// The menu, window and pad built-ins as the battle logic calls them through
// the recording built-in table: the battle menu's forwards, the main-menu
// flag and the pawns' poses, the pad's button table, the menu settings, the
// system message and talk windows, and the particle runtime's menu query.
#include "Development/Src/QuorGame/Field/Host/QuorBattleMenuBuiltins.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Player/PlayerTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A battle menu that writes down every operation it is asked for.
class FRecordingBattleMenu : public IPellBattleMenu
{
public:
    // Operations are logged under their method names, followed by their arguments, because the
    // expected lists below compare whole strings.
    void Initialize() override { Log("Initialize"); }
    void Shutdown() override { Log("Shutdown"); }
    // Tick and Draw leave no entry, so the lists the tests compare hold only operations a built-in
    // asked for.
    void Tick(float) override {}
    void Draw(FCanvas*) override {}
    // The recorder has no real menu object behind it and answers null. FReal in the state-bit test
    // overrides this to hand one out.
    UPellBattleMenu* AsBattleMenu() override { return nullptr; }
    void OpenMainMenu() override { Log("OpenMainMenu"); }
    void DummyOpenMainMenu() override { Log("DummyOpenMainMenu"); }
    void InitMenu() override { Log("InitMenu"); }
    void OpenGameOverMenu() override { Log("OpenGameOverMenu"); }
    void OpenResultMenu() override { Log("OpenResultMenu"); }
    void SetSituationNo(int32 N) override { Log("SetSituationNo " + std::to_string(N)); }
    void BattleMenuUpdate() override { Log("BattleMenuUpdate"); }
    void StartCriticalTriger() override { Log("StartCriticalTriger"); }
    void EndCriticalTriger() override { Log("EndCriticalTriger"); }
    void StartJTCriticalTriger() override { Log("StartJTCriticalTriger"); }
    void EndJTCriticalTriger() override { Log("EndJTCriticalTriger"); }
    void StartMagicBurst() override { Log("StartMagicBurst"); }
    void ResultCriticalTriger(int32 A, int32 B, int32 C) override
    {
        // The arguments follow in call order with one space between them, so 3, 1 and 0 give
        // "ResultCriticalTriger 3 1 0". The forward table below spells its expectations in exactly
        // this form.
        Log("ResultCriticalTriger " + std::to_string(A) + " " + std::to_string(B) + " " + std::to_string(C));
    }
    void StartPreResult() override { Log("StartPreResult"); }
    void EndPreResult() override { Log("EndPreResult"); }
    void RequestHitSignal(int32 Caster, int32 Kind) override
    {
        Log("RequestHitSignal " + std::to_string(Caster) + " " + std::to_string(Kind));
    }
    void RequestFumbleSignal(int32 Union) override { Log("RequestFumbleSignal " + std::to_string(Union)); }
    void OpenSeqMsg(int32 MessageId) override { Log("OpenSeqMsg " + std::to_string(MessageId)); }
    // The one logged operation that also answers a value. The test sets SeqMsgState beforehand and
    // expects the built-in to hand it on unchanged.
    int32 PollingSeqMsg() override
    {
        Log("PollingSeqMsg");
        return SeqMsgState;
    }
    void CloseSeqMsg() override { Log("CloseSeqMsg"); }
    void NaviMapIsUpdate(int32 bOn) override { Log("NaviMapIsUpdate " + std::to_string(bOn)); }

    // Entries pile up in call order until a test clears them, so a test that compares the whole
    // list first drops what its setup logged.
    std::vector<std::string> Calls;
    int32 SeqMsgState = 0;

private:
    void Log(std::string Call) { Calls.push_back(std::move(Call)); }
};

// The battle menu the built-ins reach while it lives (none when given null).
class FBattleMenuLink
{
public:
    // The finder keeps the bare pointer and owns nothing, so the menu must outlive the link. A
    // null pointer is handed out like any other: the finder is then installed but finds no menu.
    explicit FBattleMenuLink(IPellBattleMenu* Menu)
    {
        GetQuorMenuBuiltinLinks().FindBattleMenu = [Menu] { return Menu; };
    }
    // Ending a link puts back the default links, not the finder that was there before. With two
    // links in one scope the inner one's end therefore also drops the outer one's menu, and no
    // built-in may count on that menu afterwards.
    ~FBattleMenuLink() { GetQuorMenuBuiltinLinks() = FQuorMenuBuiltinLinks(); }
    // A copy would reset the shared links when it died, while the other link was still in use.
    FBattleMenuLink(const FBattleMenuLink&) = delete;
    FBattleMenuLink& operator=(const FBattleMenuLink&) = delete;
};

// The argument count comes from the pack, so it cannot drift from the values: Call(Id, 41, 2)
// passes 2, 41, 2 and Call(Id) passes just 0.
template <class... A> int32 Call(EBuiltin Id, A... Values)
{
    return Battle_Builtin(Id, int32(sizeof...(A)), Values...);
}

// Names the built-in in failure messages. The id indexes the table without a range check, so it
// must be a real entry.
const char* NameOf(EBuiltin Id)
{
    return GBuiltinTable[int32(Id)].Name;
}

// ---------------------------------------------------------------------------
// The battle menu

class QuorBattleMenuBuiltinsTest : public FBattleHostTest
{
protected:
    // The main-menu flag is not part of the fixture and would carry over into the next test. The
    // forward test opens the main menu and does not close it, so the close callback runs here,
    // before the base fixture is taken down.
    void TearDown() override
    {
        Call(EBuiltin::_PellMenu_MainMenuCloseCallBack);
        FBattleHostTest::TearDown();
    }
    FRecordingBuiltins Builtins;
    FRecordingBattleMenu Menu;
};

TEST_F(QuorBattleMenuBuiltinsTest, EachForwardCallsItsOperationOnceAndAnswersMinusOne)
{
    // The length of Args picks the shape of the call, and Operation is the full text the recorder
    // must hold afterwards.
    struct FCase
    {
        EBuiltin Id;
        std::vector<int32> Args;
        std::string Operation;
    };
    // The operation's name need not match the built-in's: _PellMenu_ForceEndSeqMsg must reach
    // CloseSeqMsg. Rows with several arguments use different values, so swapped arguments would
    // show in the text.
    const std::vector<FCase> Cases = {
        {EBuiltin::_PellMenu_OpenMainMenu, {}, "OpenMainMenu"},
        {EBuiltin::_PellMenu_DummyOpenMainMenu, {}, "DummyOpenMainMenu"},
        {EBuiltin::_PellMenu_InitMenu, {}, "InitMenu"},
        {EBuiltin::_PellMenu_OpenGameOverMenu, {}, "OpenGameOverMenu"},
        {EBuiltin::_PellMenu_OpenResultMenu, {}, "OpenResultMenu"},
        {EBuiltin::_PellMenu_BattleMenuUpdate, {}, "BattleMenuUpdate"},
        {EBuiltin::_PellMenu_StartPreResult, {}, "StartPreResult"},
        {EBuiltin::_PellMenu_EndPreResult, {}, "EndPreResult"},
        {EBuiltin::_PellMenu_StartMagicBurst, {}, "StartMagicBurst"},
        {EBuiltin::_PellMenu_StartCriticalTriger, {}, "StartCriticalTriger"},
        {EBuiltin::_PellMenu_EndCriticalTriger, {}, "EndCriticalTriger"},
        {EBuiltin::_PellMenu_StartJTCriticalTriger, {}, "StartJTCriticalTriger"},
        {EBuiltin::_PellMenu_EndJTCriticalTriger, {}, "EndJTCriticalTriger"},
        {EBuiltin::_PellMenu_ResultCriticalTriger, {3, 1, 0}, "ResultCriticalTriger 3 1 0"},
        {EBuiltin::_PellMenu_SetSituationNo, {9}, "SetSituationNo 9"},
        {EBuiltin::_PellMenu_RequestHitSignal, {41, 2}, "RequestHitSignal 41 2"},
        {EBuiltin::_PellMenu_RequestFumbleSignal, {12}, "RequestFumbleSignal 12"},
        {EBuiltin::_PellMenu_OpenSeqMsg, {305}, "OpenSeqMsg 305"},
        {EBuiltin::_PellMenu_ForceEndSeqMsg, {}, "CloseSeqMsg"},
        {EBuiltin::_PellMenu_NaviMapIsUpdate, {1}, "NaviMapIsUpdate 1"},
    };
    FBattleMenuLink Link(&Menu);
    for (const FCase& C : Cases)
    {
        // Cleared for each row: the comparison with a one-entry list then fails on a missing
        // forward, on a wrong one and on one made twice.
        Menu.Calls.clear();
        int32 Result = 0;
        // Call fixes its argument count at compile time, while a row's count is known only at run
        // time, so each length needs a call of its own. The default passes three values; a longer
        // row would need a new case.
        switch (C.Args.size())
        {
            case 0: Result = Call(C.Id); break;
            case 1: Result = Call(C.Id, C.Args[0]); break;
            case 2: Result = Call(C.Id, C.Args[0], C.Args[1]); break;
            default: Result = Call(C.Id, C.Args[0], C.Args[1], C.Args[2]); break;
        }
        EXPECT_EQ(Result, -1) << NameOf(C.Id);
        EXPECT_EQ(Menu.Calls, std::vector<std::string>{C.Operation}) << NameOf(C.Id);
    }
    // The table holds this built-in once, so one call is expected. The count has to be read before
    // the loop below, which calls the same entry again.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_PellMenu_OpenMainMenu), 1) << "through the recording table";

    // Without a battle menu every forward still answers -1.
    FBattleMenuLink NoMenu(nullptr);
    for (const FCase& C : Cases)
    {
        // Only rows without arguments run here: Call(C.Id) hands over a count of 0, which fits no
        // other row.
        if (C.Args.empty())
        {
            EXPECT_EQ(Call(C.Id), -1) << NameOf(C.Id) << " without a battle menu";
        }
    }
}

// The answer is the menu's own state while one is linked, and a fixed 1 when none is.
TEST_F(QuorBattleMenuBuiltinsTest, PollingTheSequenceMessageAnswersTheMenusStateAndOneWithoutAMenu)
{
    FBattleMenuLink Link(&Menu);
    for (int32 State : {0, 1})
    {
        Menu.SeqMsgState = State;
        EXPECT_EQ(Call(EBuiltin::_PellMenu_PollingSeqMsg), State);
    }
    // Two polls leave two entries, so the menu is asked anew each time and no earlier answer is
    // reused.
    EXPECT_EQ(Menu.Calls, (std::vector<std::string>{"PollingSeqMsg", "PollingSeqMsg"}));
    // This link replaces the finder of the one above, which is still in scope but no longer
    // reached.
    FBattleMenuLink NoMenu(nullptr);
    EXPECT_EQ(Call(EBuiltin::_PellMenu_PollingSeqMsg), 1) << "no message to wait for";
    EXPECT_EQ(Call(EBuiltin::_Prog_IsEnableOpenMainMenu), 1);
}

TEST_F(QuorBattleMenuBuiltinsTest, TheMainMenuFlagLastsFromOpeningToTheCloseCallbackAndThePawnsKeepTheirPose)
{
    FBattleMenuLink Link(&Menu);
    // Two pawns in slots far apart, so that saving the pose of just one of them would fail the
    // loop below.
    AQuorPawnBase* A = Pawn(0, 100.0f, 200.0f);
    AQuorPawnBase* B = Pawn(41, -300.0f, 50.0f);
    ASSERT_TRUE(A && B);
    // Turned to different yaws first: a quarter turn is 16384 of 65536 units. A saved rotation
    // left at zero, or taken from the other pawn, would then not match.
    A->SetRotation(FRotator(0, 16384, 0));
    B->SetRotation(FRotator(0, -8192, 0));
    EXPECT_FALSE(A->bHasSavedTransform);
    EXPECT_FALSE(QuorMenu_IsMainMenuOpen());

    Call(EBuiltin::_PellMenu_OpenMainMenu);
    EXPECT_TRUE(QuorMenu_IsMainMenuOpen());
    // Nothing has moved the pawns since the menu opened, so their current pose is still the pose
    // of the opening and can serve as the expected value.
    for (AQuorPawnBase* P : {A, B})
    {
        EXPECT_TRUE(P->bHasSavedTransform);
        EXPECT_EQ(P->SavedLocation, P->Location);
        EXPECT_EQ(P->SavedRotation, P->Rotation);
    }
    // A pawn moved while the menu is open keeps the pose of the opening.
    const FVector Kept = A->Location;
    // Location is overwritten here, so Kept had to be copied before. Comparing with P->Location as
    // above would now expect the wrong place.
    A->SetLocation(FVector(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(A->SavedLocation, Kept);

    // Drops the OpenMainMenu entry, so an empty list afterwards means that the close callback
    // asked the menu for nothing.
    Menu.Calls.clear();
    EXPECT_EQ(Call(EBuiltin::_PellMenu_MainMenuCloseCallBack), -1);
    EXPECT_FALSE(QuorMenu_IsMainMenuOpen());
    EXPECT_TRUE(Menu.Calls.empty()) << "the close is the battle logic's, not the menu's";
}

TEST_F(QuorBattleMenuBuiltinsTest, TheParticleRuntimeSeesTheBattleMenusSecondStateBit)
{
    // The class is registered and initialised before ConstructObject has to build an object of it.
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    // A battle menu object without its windows: only its state word is read.
    UPellBattleMenu* Battle = ConstructObject<UPellBattleMenu>();
    ASSERT_NE(Battle, nullptr);
    // Only plain pointers on the stack refer to the object, and the garbage collector does not see
    // those. Rooting keeps it alive until RemoveFromRoot at the end of the test.
    Battle->AddToRoot();
    // A recorder that answers AsBattleMenu with the real object, which is how the query gets at
    // the state word.
    struct FReal : FRecordingBattleMenu
    {
        UPellBattleMenu* Real = nullptr;
        UPellBattleMenu* AsBattleMenu() override { return Real; }
    } Ops;
    Ops.Real = Battle;
    // Both flags are process-wide, so they are kept here and written back after the loop for the
    // tests that follow.
    const bool SavedEditor = GIsEditor, SavedGame = GIsGame;
    struct FCase
    {
        const char* What;
        bool bMenu;
        bool bEditor;
        bool bGame;
        uint32 State;
        int32 Expected;
    };
    // The first and fifth rows have bit 1 set and still expect 0: there the missing menu, or
    // GIsGame being false, decides. GIsEditor alone does not, as the last row shows. With
    // 0xFFFFFFFF the answer is 1 and not the masked value 2.
    const FCase Cases[] = {
        {"no battle menu", false, false, true, 0x2, 0},
        {"bit 1 set", true, false, true, PELLBTLMENU_COMMAND_INPUT, 1},
        {"other bits only", true, false, true, PELLBTLMENU_OPENING | PELLBTLMENU_ACTIVE_UNION_SHOWN, 0},
        {"every bit", true, false, true, 0xFFFFFFFFu, 1},
        {"the editor, not the game", true, true, false, 0x2, 0},
        {"the editor playing the game", true, true, true, 0x2, 1},
    };
    for (const FCase& C : Cases)
    {
        // Linked anew for each row and undone at the end of the pass, so a row without a menu does
        // not find the one of the row before.
        FBattleMenuLink Link(C.bMenu ? &Ops : nullptr);
        GIsEditor = C.bEditor;
        GIsGame = C.bGame;
        // Written even for the row without a menu, so its 0 cannot come from a clear state word.
        Battle->StateFlags = C.State;
        EXPECT_EQ(BattleMenu_TestFlagBit1(), C.Expected) << C.What;
    }
    GIsEditor = SavedEditor;
    GIsGame = SavedGame;
    Battle->RemoveFromRoot();
}

// ---------------------------------------------------------------------------
// The pad

class QuorPadBuiltinsTest : public FPlayerInputTest
{
protected:
    // The pad built-ins reach the player through GWorld, so it is pointed at the fixture's world.
    // The base SetUp runs first because World belongs to it.
    void SetUp() override
    {
        FPlayerInputTest::SetUp();
        SavedWorld = GWorld;
        GWorld = World;
    }
    // The reverse order of SetUp: GWorld is put back before the base fixture takes its world down,
    // so it is not left pointing there.
    void TearDown() override
    {
        GWorld = SavedWorld;
        FPlayerInputTest::TearDown();
    }
    // The key code's own key name, bound on first use.
    std::string KeyOf(uint8 Code)
    {
        // The name is made from the code, so code 14 is "PadKey14" and two codes cannot share a
        // name.
        const std::string Name = "PadKey" + std::to_string(Code);
        // Pressing and releasing both come through here, and the binding must be made just once.
        // The flags start false for each test, because gtest builds a new fixture object every
        // time.
        if (!Bound[Code])
        {
            Bind(Name.c_str(), Code);
            Bound[Code] = true;
        }
        return Name;
    }
    // Press and Release only deliver the key event. The tests call Update before asking, since the
    // answers are about frames.
    void Press(uint8 Code) { Key(KeyOf(Code).c_str(), EInputEvent::Pressed); }
    void Release(uint8 Code) { Key(KeyOf(Code).c_str(), EInputEvent::Released); }
    // Now, Trg and Rep of a button.
    std::vector<int32> Ask(int32 Pad, int32 Button)
    {
        // Values in a braced list are evaluated from left to right, so the three built-ins run in
        // the order in which the answers are read: {1, 0, 0} means down, but neither newly pressed
        // nor repeating.
        return {Call(EBuiltin::_Prog_GetGamePadNow, Pad, Button), Call(EBuiltin::_Prog_GetGamePadTrg, Pad, Button),
                Call(EBuiltin::_Prog_GetGamePadRep, Pad, Button)};
    }
    UWorld* SavedWorld = nullptr;
    // Indexed by key code; 256 flags cover the whole range of uint8.
    bool Bound[256] = {};
    FRecordingBuiltins Builtins;
};

TEST_F(QuorPadBuiltinsTest, AScriptButtonAsksTheKeyCodeOfItsTableEntry)
{
    struct FCase
    {
        int32 Button;
        uint8 Key;
    };
    // Spot entries of the table: the first, button 4, two buttons sharing a
    // key (13 and 16), the shoulder block and the last two (both 69).
    const FCase Cases[] = {{0, 14}, {4, 1}, {13, 19}, {16, 19}, {17, 24}, {24, 66}, {27, 65}, {28, 69}, {29, 69}};
    using FAnswers = std::vector<int32>;
    for (const FCase& C : Cases)
    {
        // Adds the button number to each failure in this pass, as the checks below don't print it.
        SCOPED_TRACE(C.Button);
        EXPECT_EQ(QuorPad_ButtonKey(C.Button), C.Key);
        // A neighbouring key leaves the button up.
        Press(uint8(C.Key + 1));
        Update();
        EXPECT_EQ(Ask(0, C.Button), (FAnswers{0, 0, 0}));
        // The neighbour's release and the right key's press fall into the same frame, so the next
        // answers show the change to the right key alone.
        Release(uint8(C.Key + 1));
        Press(C.Key);
        Update();
        EXPECT_EQ(Ask(0, C.Button), (FAnswers{1, 1, 1})) << "pressed this frame (a press repeats)";
        // A second frame without a new event: the button still counts as down, while the trigger
        // and the repeat drop back to 0.
        Update();
        EXPECT_EQ(Ask(0, C.Button), (FAnswers{1, 0, 0})) << "held";
        EXPECT_EQ(Ask(3, C.Button), (FAnswers{1, 0, 0})) << "the pad number is not read";
        // The release also prepares the next row. Buttons 13 and 16 share key 19, so the key must
        // be up again before button 16 can see a fresh press.
        Release(C.Key);
        Update();
        EXPECT_EQ(Ask(0, C.Button), (FAnswers{0, 0, 0})) << "let go";
    }
    // The constant is the last valid button, not the count: the table runs from 0 to 29, and the
    // next test takes 30 as its first button outside.
    EXPECT_EQ(QUORPAD_BUTTON_MAX, 29);
}

TEST_F(QuorPadBuiltinsTest, AButtonOutsideTheTableOrNoPlayerIsNeverPressed)
{
    // With all these keys down at once, an outside button that was looked up by mistake would most
    // likely find a pressed key and answer 1.
    for (int32 Code = 1; Code < 128; ++Code)
        Press(uint8(Code));
    Update();
    // Button 4 reads key 1, which is among the pressed ones. Checking it first shows that the
    // presses arrived; without that the zeros below would prove nothing.
    ASSERT_EQ(Ask(0, 4), (std::vector<int32>{1, 1, 1}));
    // -1 and 30 lie directly outside both ends of the table; the other two lie far beyond it.
    for (int32 Button : {-1, 30, 255, 100000})
        EXPECT_EQ(Ask(0, Button), (std::vector<int32>{0, 0, 0})) << Button;
    // No frame passes in between, so the keys still count as pressed and the missing world alone
    // turns the answers to 0. TearDown puts the saved world back.
    GWorld = nullptr;
    EXPECT_EQ(Ask(0, 4), (std::vector<int32>{0, 0, 0})) << "no player";
    EXPECT_EQ(Call(EBuiltin::_Prog_GetGamePadMenuOK), 0) << "no player";
}

TEST_F(QuorPadBuiltinsTest, MenuOkIsTheConfirmKeyPressedThisFrame)
{
    Press(33);
    Update();
    EXPECT_EQ(Call(EBuiltin::_Prog_GetGamePadMenuOK), 0) << "cancel";
    // Key 33 is still held at this point and does not keep the confirm key from being noticed.
    Press(QUORPAD_MENU_OK_KEY);
    Update();
    EXPECT_EQ(Call(EBuiltin::_Prog_GetGamePadMenuOK), 1);
    Update();
    EXPECT_EQ(Call(EBuiltin::_Prog_GetGamePadMenuOK), 0) << "held from an earlier frame";
    // The two repeat values are accepted with the usual -1; this test checks no effect of them.
    EXPECT_EQ(Call(EBuiltin::_Prog_SetKeyRepeatParam, 10, 20), -1);
}

// ---------------------------------------------------------------------------
// Menu settings and windows

class QuorMenuWindowBuiltinsTest : public FPellTextWindowsTest
{
protected:
    // The kept message id lives outside the fixture, so a leftover from an earlier test is closed
    // first. Both closes run while the base fixture's windows exist: after its SetUp and before
    // its TearDown.
    void SetUp() override
    {
        FPellTextWindowsTest::SetUp();
        QuorMenu_CloseSystemMessage();
    }
    void TearDown() override
    {
        QuorMenu_CloseSystemMessage();
        FPellTextWindowsTest::TearDown();
    }
    // Looks the window up by the kept id on each call, so a test does not go on using a pointer to
    // a box that has since been closed.
    UPellSystemMessageWindow* Message() const
    {
        return Windows->FindWindow<UPellSystemMessageWindow>(QuorMenu_GetSystemMessageId());
    }
    FRecordingBuiltins Builtins;
};

TEST_F(QuorMenuWindowBuiltinsTest, TheSettingsBuiltinsWriteAndReadTheMenusSystemData)
{
    using FGet = bool (FPellMenuSystemData::*)() const;
    // Get reads the setting straight from the system data. Is equal to Set marks a setting without
    // a read-back built-in, and the loop skips that check for it.
    struct FCase
    {
        EBuiltin Set;
        FGet Get;
        EBuiltin Is; // the built-in that reads it back, or the setter for none
    };
    const FCase Cases[] = {
        {EBuiltin::_DaxMenu_CriticalTriggerOffenceSetDisp, &FPellMenuSystemData::IsCriticalTriggerOffenceDisp,
         EBuiltin::_DaxMenu_CriticalTriggerOffenceSetDisp},
        {EBuiltin::_DaxMenu_CriticalTriggerDefenceSetDisp, &FPellMenuSystemData::IsCriticalTriggerDefenceDisp,
         EBuiltin::_DaxMenu_CriticalTriggerDefenceSetDisp},
        {EBuiltin::_DaxMenu_CriticalTriggerOffenceSetAuto, &FPellMenuSystemData::IsCriticalTriggerOffenceAuto,
         EBuiltin::_DaxMenu_CriticalTriggerOffenceIsAuto},
        {EBuiltin::_DaxMenu_CriticalTriggerDefenceSetAuto, &FPellMenuSystemData::IsCriticalTriggerDefenceAuto,
         EBuiltin::_DaxMenu_CriticalTriggerDefenceIsAuto},
        {EBuiltin::_DaxMenu_LockupBrakeWarningSetDisp, &FPellMenuSystemData::IsLockupBrakeWarningDisp,
         EBuiltin::_DaxMenu_LockupBrakeWarningSetDisp},
        {EBuiltin::_DaxMenu_LockupBrakeWarningSetEnable, &FPellMenuSystemData::IsLockupBrakeWarningEnabled,
         EBuiltin::_DaxMenu_LockupBrakeWarningIsEnable},
    };
    // Each setting goes through 1, 0, 7, 0. The 7 shows that a value other than 1 also switches it
    // on, and the last 0 leaves all six off, which the separate check after the loop relies on.
    for (const FCase& C : Cases)
        for (int32 Value : {1, 0, 7, 0})
        {
            EXPECT_EQ(Call(C.Set, Value), -1) << NameOf(C.Set);
            EXPECT_EQ((Menu->SystemData.*C.Get)(), Value != 0) << NameOf(C.Set) << " " << Value;
            if (C.Is != C.Set)
            {
                // The read-back gives a plain 1 even after 7 was written, not the written value.
                EXPECT_EQ(Call(C.Is), Value != 0 ? 1 : 0) << NameOf(C.Is);
            }
        }
    // Each setting is its own: the others stay clear.
    Call(EBuiltin::_DaxMenu_CriticalTriggerOffenceSetAuto, 1);
    // These two are off because of the loop's final 0. A 1 here would mean that setting the
    // offence side had spilled over into another setting.
    EXPECT_EQ(Call(EBuiltin::_DaxMenu_CriticalTriggerDefenceIsAuto), 0);
    EXPECT_EQ(Call(EBuiltin::_DaxMenu_LockupBrakeWarningIsEnable), 0);
    EXPECT_EQ(Call(EBuiltin::_DaxMenu_CriticalTriggerOffenceIsAuto), 1);
}

TEST_F(QuorMenuWindowBuiltinsTest, ASystemMessageIsPendingUntilItsWindowGoes)
{
    EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndSystemMessage), 1) << "before any system message";
    // Without its scene a box would never open nor go: none is kept.
    EXPECT_EQ(Call(EBuiltin::_PellMenu_SystemMessage, 12, 1, 1, 0), -1);
    // -1 is the id that stands for no kept message. The built-in's own answer does not tell,
    // because it is -1 whether a box stays or not.
    EXPECT_EQ(QuorMenu_GetSystemMessageId(), -1);
    EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndSystemMessage), 1);
    // Accepts both a list that has no slot 1 and one whose slot 1 was emptied.
    EXPECT_EQ(Windows->Windows.size() > 1 ? Windows->Windows[1] : nullptr, nullptr) << "the box was removed";

    // With the scene imported, the same kind of call now keeps its box.
    ImportScenes("MENU_0060_00", PellTestSystemMessageScene);
    EXPECT_EQ(Call(EBuiltin::_PellMenu_SystemMessage, 12, 1, 1, 1), -1);
    UPellSystemMessageWindow* Window = Message();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->Mode & PELLSYSMSG_WAIT, PELLSYSMSG_WAIT) << "the first value: wait for a button";
    EXPECT_TRUE(Window->IsBackgroundShown()) << "mode 1";
    EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndSystemMessage), 0) << "pending";

    // While it is up a second message opens nothing.
    const int32 Id = QuorMenu_GetSystemMessageId();
    // The refused message answers -1 just like the accepted one, so the unchanged id and the box
    // count below are what show the refusal.
    EXPECT_EQ(Call(EBuiltin::_PellMenu_SystemMessage, 13, 0, 0, 0), -1);
    EXPECT_EQ(QuorMenu_GetSystemMessageId(), Id);
    // Counted over the window list itself, since a second box could exist without the kept id
    // changing. Slots may be null, hence the test of W before its class is asked.
    int32 Boxes = 0;
    for (const UPellWindow* W : Windows->Windows)
        Boxes += W && W->IsA(UPellSystemMessageWindow::StaticClass());
    EXPECT_EQ(Boxes, 1);

    // Its window gone, the message is over and the kept id forgotten.
    int32 Gone = Id;
    Windows->DestroyWindow(Gone);
    // The window was destroyed directly and not through the message built-ins, so the query has to
    // notice for itself that the kept id no longer leads to a window.
    EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndSystemMessage), 1);
    EXPECT_EQ(QuorMenu_GetSystemMessageId(), -1);

    // A message without the wait bit and mode 0.
    EXPECT_EQ(Call(EBuiltin::_PellMenu_SystemMessage, 14, 0, 2, 0), -1);
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->Mode & PELLSYSMSG_WAIT, 0u);
    EXPECT_FALSE(Message()->IsBackgroundShown());
    // The battle's end closes it.
    const int32 Last = QuorMenu_GetSystemMessageId();
    QuorMenu_CloseSystemMessage();
    EXPECT_EQ(Windows->FindWindow(Last), nullptr);
    EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndSystemMessage), 1);
}

TEST_F(QuorMenuWindowBuiltinsTest, ATalkEndsWhenTheTalkWindowsResultIsNoLongerRunning)
{
    // Without a talk window class nothing opens and there is nothing to wait for.
    EXPECT_EQ(Call(EBuiltin::_PellMenu_TalkWindow, 55), -1);
    EXPECT_EQ(Windows->GetTalkWindow(), nullptr);
    EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndTalkWindow), 1);

    // The shared talk window's result: -2 while its talk runs.
    UPellMessageWindow* Talk = ConstructObject<UPellMessageWindow>();
    ASSERT_NE(Talk, nullptr);
    Windows->TalkWindow = Talk;
    // -2 is the one result of these four that counts as running. -1, 0 and 3 all end the talk, so
    // a test for negative values would wrongly keep -1 waiting.
    for (const auto& [Result, Ended] : std::vector<std::pair<int32, int32>>{{-2, 0}, {-1, 1}, {0, 1}, {3, 1}})
    {
        Talk->Result = Result;
        EXPECT_EQ(Call(EBuiltin::_PellMenu_IsEndTalkWindow), Ended) << "result " << Result;
    }
    // Unhooked again, so that the fixture's teardown does not meet this bare object as its talk
    // window.
    Windows->TalkWindow = nullptr;
}

TEST_F(QuorMenuWindowBuiltinsTest, TheMenuModelBuiltinsDoNothing)
{
    // Taken before the calls, so the check at the end can show that none of them added a window
    // slot.
    const size_t Slots = Windows->Windows.size();
    // The second value of each pair is the argument count the table must declare for that entry.
    const std::vector<std::pair<EBuiltin, int32>> Cases = {
        {EBuiltin::_Menu_CameraSetFOV, 1},
        {EBuiltin::_Menu_Preload_Weapon, 1},
        {EBuiltin::_Menu_IsPreload_Weapon_Done, 1},
        {EBuiltin::_Menu_Preload_Cancel, 1},
        {EBuiltin::_Menu_CreateWeaponSkeltalMeshActor, 2},
        {EBuiltin::_Menu_BindWeaponEffect, 2},
        {EBuiltin::_Menu_SetWeaponPosition, 7},
        {EBuiltin::_Menu_ShowWeaponSkeltalMeshActor, 2},
        {EBuiltin::_Menu_DestroyWeaponSkeltalMeshActor, 1},
        {EBuiltin::_Menu_CreateCharacterSkeltalMeshActor, 2},
        {EBuiltin::_Menu_SetCharacterMotion, 3},
        {EBuiltin::_Menu_SetCharacterPosition, 7},
        {EBuiltin::_Menu_ShowCharacterSkeltalMeshActor, 2},
        {EBuiltin::_Menu_DestroyCharacterSkeltalMeshActor, 1},
    };
    for (const auto& [Id, Count] : Cases)
    {
        EXPECT_EQ(GBuiltinTable[int32(Id)].ArgCount, Count) << NameOf(Id);
        EXPECT_TRUE(FRecordingBuiltins::IsBuilt(Id)) << NameOf(Id);
        // Seven values are passed each time, as many as the longest entry takes, and Count tells
        // the built-in how many of them belong to it.
        EXPECT_EQ(Battle_Builtin(Id, Count, 1, 2, 3, 4, 5, 6, 7), -1) << NameOf(Id);
    }
    EXPECT_EQ(Windows->Windows.size(), Slots);
    // The answer -1 alone could also come from an entry without a body, so the absence of warnings
    // is checked as well.
    EXPECT_TRUE(Builtins.Warnings().empty()) << "none answered \"not available\"";
}

// The menu, window, pad and achievement entries of the table all have bodies.
TEST(QuorMenuBuiltinListTest, NoMenuWindowOrPadBuiltinIsLeftNotAvailable)
{
    // "_Prog_GetGamePad" covers the Now, Trg, Rep and MenuOK entries together. The names are
    // compared by their beginnings, so a new entry under one of these prefixes joins the check by
    // itself.
    const std::vector<std::string> Prefixes = {"_PellMenu_", "_DaxMenu_", "_Menu_", "_Prog_GetGamePad",
                                               "_Prog_SetKeyRepeatParam", "_Prog_Achievement_",
                                               "_Prog_IsEnableOpenMainMenu"};
    std::vector<std::string> Missing;
    int32 Seen = 0;
    for (int32 I = 0; I < BUILTIN_COUNT; ++I)
    {
        const std::string Name = GBuiltinTable[I].Name;
        bool bOurs = false;
        // rfind with position 0 matches at the very start of the name only; a prefix found further
        // inside does not count.
        for (const std::string& P : Prefixes)
            bOurs = bOurs || Name.rfind(P, 0) == 0;
        if (!bOurs)
            continue;
        ++Seen;
        if (!FRecordingBuiltins::IsBuilt(EBuiltin(I)))
            Missing.push_back(Name);
    }
    // Guards the check below: if the prefixes matched nothing, Missing would be empty and the test
    // would pass without having looked at an entry. Adding or removing an entry under these
    // prefixes changes this number.
    EXPECT_EQ(Seen, 58);
    // Compared as a list, so a failure prints the names of the entries that lack a body.
    EXPECT_EQ(Missing, std::vector<std::string>{});
}
} // namespace
