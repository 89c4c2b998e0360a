/*
 * Checks the editor engine from Init to PreExit: selections and their events, text commands, undo,
 * ticking and changes of map. The fixture starts a fresh engine for each of its tests and puts the
 * global engine and world back afterwards, because Init and the map calls replace them. Results
 * are mostly observed from outside, through registered callbacks and output devices that record
 * what they are given. Callbacks that refer to a test's local variables have to be unregistered
 * before the test returns.
 */
#include "Platform/Editor/EditorEngine.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
// A small object to select and to edit. UEdSelTestB derives from it, so a query for this class
// also finds objects of the derived one, while a query for UEdSelTestB leaves plain ones out.
class UEdSelTestA : public UObject
{
    DECLARE_CLASS(UEdSelTestA, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*);
    int32 Value = 0;
};
class UEdSelTestB : public UEdSelTestA
{
    DECLARE_CLASS(UEdSelTestB, UEdSelTestA, CLASS_None, EditorTests)
};

void UEdSelTestA::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UEdSelTestA, Value, CPF_Edit);
}

// Lines an output device was given.
struct FLines : FOutputDevice
{
    void Serialize(const TCHAR* Text, FName) override { Lines.push_back(FString(Text).ToUtf8()); }
    std::vector<std::string> Lines;
};

class EditorEngineTest : public ::testing::Test
{
protected:
    // The globals are saved before Init, which puts the new editor into GEngine. The engine
    // classes are registered before StaticInitClasses, and the first object is made after both.
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SavedEngine = GEngine;
        SavedWorld = GWorld;
        Editor = ConstructObject<UEditorEngine>();
        Editor->AddToRoot();
        Editor->Init();
    }
    // PreExit runs while the editor is still whole and has to clear GEditor, which is checked here
    // for each test of the fixture. The collection at the end frees the unrooted objects the tests
    // have made.
    void TearDown() override
    {
        Editor->PreExit();
        EXPECT_EQ(GEditor, nullptr);
        Editor->RemoveFromRoot();
        UObject::StaticDestroyObject(Editor);
        GEngine = SavedEngine;
        GWorld = SavedWorld;
        UObject::CollectGarbage();
    }
    // CALLBACK_SelChange events while it lives.
    struct FSelChanges
    {
        // The listener holds this, so the object has to stay in place while it is registered. The
        // destructor ends the registration, which lets a loop body have a fresh count.
        FSelChanges()
            : Handle(GCallbackEvent().Register(CALLBACK_SelChange, [this](UObject* O) { Sent.push_back(O); }))
        {
        }
        ~FSelChanges() { GCallbackEvent().Unregister(Handle); }
        int32 Handle;
        TArray<UObject*> Sent;
    };

    UEditorEngine* Editor = nullptr;
    UEngine* SavedEngine = nullptr;
    UWorld* SavedWorld = nullptr;
};

TEST_F(EditorEngineTest, InitMakesTheEditorTheEngine)
{
    EXPECT_EQ(GEditor, Editor);
    EXPECT_EQ(GEngine, Editor);
    ASSERT_NE(Editor->Trans, nullptr);
    ASSERT_NE(Editor->GetSelectedObjects(), nullptr);
    EXPECT_NE(Editor->GetSelectedObjects(), Editor->GetSelectedActors());
    // The engine keeps its parts alive.
    UObject::CollectGarbage();
    EXPECT_TRUE(Editor->Trans->IsA<UTransactor>());
    EXPECT_EQ(Editor->GetSelectedObjects()->Num(), 0);
}

TEST_F(EditorEngineTest, SelectionChangesSendOneEventEachAndRepeatsSendNone)
{
    USelection* Sel = Editor->GetSelectedObjects();
    auto* A = ConstructObject<UEdSelTestA>();
    auto* B = ConstructObject<UEdSelTestB>();
    auto* C = ConstructObject<UEdSelTestA>();
    struct FStep
    {
        const char* What;
        std::function<void()> Do;
        int32 Events;
        TArray<UObject*> After;
    };
    // The steps build on each other: each starts from the selection the one before has left. Order
    // counts as well, so A goes to the end when it is toggled back in. Clearing C and A together
    // sends one event, not two, and a step that changes nothing sends none.
    const FStep Steps[] = {
        {"select A", [&] { Sel->Select(A); }, 1, {A}},
        {"select A again", [&] { Sel->Select(A); }, 0, {A}},
        {"select null", [&] { Sel->Select(nullptr); }, 0, {A}},
        {"select B", [&] { Sel->Select(B); }, 1, {A, B}},
        {"select C", [&] { Sel->Select(C, true); }, 1, {A, B, C}},
        {"deselect A", [&] { Sel->Deselect(A); }, 1, {B, C}},
        {"deselect A again", [&] { Sel->Select(A, false); }, 0, {B, C}},
        {"toggle A", [&] { Sel->ToggleSelect(A); }, 1, {B, C, A}},
        {"deselect all B", [&] { Sel->DeselectAll(UEdSelTestB::StaticClass()); }, 1, {C, A}},
        {"deselect all B again", [&] { Sel->DeselectAll(UEdSelTestB::StaticClass()); }, 0, {C, A}},
        {"deselect all", [&] { Sel->DeselectAll(); }, 1, {}},
        {"deselect all when empty", [&] { Sel->DeselectAll(); }, 0, {}},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        FSelChanges Events;
        Step.Do();
        EXPECT_EQ(int32(Events.Sent.size()), Step.Events);
        for (UObject* Sent : Events.Sent)
            EXPECT_EQ(Sent, Sel);
        EXPECT_EQ(Sel->GetSelected(), Step.After);
        EXPECT_EQ(Sel->Num(), int32(Step.After.size()));
    }
}

TEST_F(EditorEngineTest, SelectionQueriesFilterByClassAndForgetFreedObjects)
{
    USelection* Sel = Editor->GetSelectedActors();
    auto* A = ConstructObject<UEdSelTestA>();
    auto* B1 = ConstructObject<UEdSelTestB>();
    auto* B2 = ConstructObject<UEdSelTestB>();
    for (UObject* O : {static_cast<UObject*>(A), static_cast<UObject*>(B1), static_cast<UObject*>(B2)})
        Sel->Select(O);
    // Top is the first match in order of selection and bottom the last. A itself is the top for
    // UEdSelTestA because it was selected before the two derived objects.
    EXPECT_EQ(Sel->GetTop<UEdSelTestB>(), B1);
    EXPECT_EQ(Sel->GetBottom<UEdSelTestB>(), B2);
    EXPECT_EQ(Sel->GetTop<UEdSelTestA>(), A);
    EXPECT_EQ(Sel->GetSelected(UEdSelTestB::StaticClass()), (TArray<UObject*>{B1, B2}));
    EXPECT_EQ(Sel->GetTop<UEditorEngine>(), nullptr);
    EXPECT_TRUE(Sel->IsSelected(B1));
    EXPECT_FALSE(Editor->GetSelectedObjects()->IsSelected(B1));

    // The selection keeps nothing alive; what is freed drops out.
    UObject::CollectGarbage();
    EXPECT_EQ(Sel->Num(), 0);
    EXPECT_EQ(Sel->GetTop<UEdSelTestA>(), nullptr);
    // The new object may get the address of a collected one. A selection that compared bare
    // addresses would take it for selected already and send no event, which the count below would
    // show.
    auto* Fresh = ConstructObject<UEdSelTestA>();
    FSelChanges Events;
    Sel->Select(Fresh); // even where a freed one lived
    EXPECT_EQ(Events.Sent.size(), 1u);
    EXPECT_EQ(Sel->GetSelected(), (TArray<UObject*>{Fresh}));
}

TEST(EditorCallbackEvents, ListenersMayUnregisterWhileAnEventIsSent)
{
    FCallbackEventDevice Device;
    std::vector<std::string> Calls;
    int32 Second = 0;
    // First is captured by reference and read when the event is sent, by which time Register has
    // returned and set it; a copy taken here would come too early.
    const int32 First = Device.Register(CALLBACK_RefreshEditor,
                                        [&](UObject*)
                                        {
                                            Calls.push_back("first");
                                            Device.Unregister(First);
                                            Device.Unregister(Second); // not called any more this time
                                        });
    Second = Device.Register(CALLBACK_RefreshEditor, [&](UObject*) { Calls.push_back("second"); });
    Device.Register(CALLBACK_MapChange, [&](UObject*) { Calls.push_back("map"); });
    EXPECT_NE(First, 0);
    // The first listener removes itself while it runs and also the second one, whose turn is still
    // to come. The second send therefore finds nobody, and one call is recorded over both sends.
    Device.Send(CALLBACK_RefreshEditor);
    Device.Send(CALLBACK_RefreshEditor);
    EXPECT_EQ(Calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Device.NumListeners(CALLBACK_RefreshEditor), 0);
    Device.Send(CALLBACK_MapChange);
    EXPECT_EQ(Calls.back(), "map");
}

TEST_F(EditorEngineTest, UnknownCommandsAreLoggedAndAnsweredFalse)
{
    // The cases cover an unknown word, an empty line, a known word with its second part missing or
    // wrong, and a word that merely begins like another command. Each has to be reported once in
    // the log and once to the device passed in.
    for (const char16_t* Cmd : {u"FROB 1 2", u"", u"TRANSACTION", u"TRANSACTION SIDEWAYS", u"EDITOR x"})
    {
        SCOPED_TRACE(FString(Cmd).ToUtf8());
        FLogCapture Log(NAME_Log);
        FLines Out;
        EXPECT_FALSE(Editor->Exec(FString(Cmd).Str().c_str(), &Out));
        const std::string Line = "unknown command: " + FString(Cmd).ToUtf8();
        EXPECT_EQ(Log.Count(Line), 1);
        EXPECT_EQ(Out.Lines, (std::vector<std::string>{Line}));
    }
    FLogCapture Log(NAME_Log);
    EXPECT_FALSE(Editor->Exec(nullptr));
    EXPECT_TRUE(Log.Contains("unknown command: "));
}

TEST_F(EditorEngineTest, RegisteredCommandsGetTheRestOfTheLine)
{
    std::vector<std::string> Calls;
    auto Recorder = [&Calls](const char* Who)
    {
        // Who is copied into the handler because the outer call has returned by the time a command
        // runs, while Calls is shared with the test.
        return [&Calls, Who](const TCHAR* Rest, FOutputDevice* Ar)
        {
            Calls.push_back(std::string(Who) + "|" + FString(Rest).ToUtf8());
            if (Ar)
                Ar->Serialize(TEXT("done"), NAME_Log);
            return std::string(Who) != "refuses";
        };
    };
    UEditorEngine::RegisterExecCommand(TEXT("EDIT"), Recorder("edit"));
    UEditorEngine::RegisterExecCommand(TEXT("Edit Quor"), Recorder("quor"));
    UEditorEngine::RegisterExecCommand(TEXT("NOPE"), Recorder("refuses"));
    UEditorEngine::RegisterExecCommand(TEXT("nope"), Recorder("refuses")); // replaces, not doubles
    // The longest registered command wins, so EDIT QUOR is preferred to EDIT, whatever the case
    // and however many blanks or tabs lie between the words. It has to end at a word boundary:
    // QUORX does not match QUOR and goes to EDIT as its argument. The handler's own answer is
    // passed on, so NOPE gives false without an unknown command line.
    const std::tuple<const char16_t*, bool, const char*> Cases[] = {
        {u"EDIT QUOR COPY NAME", true, "quor|COPY NAME"},
        {u"  edit   quor\tflip x", true, "quor|flip x"},
        {u"EDIT QUORX 1", true, "edit|QUORX 1"},
        {u"edit", true, "edit|"},
        {u"EDIT_X", true, "edit|_X"}, // "_" ends a command word
        {u"NOPE now", false, "refuses|now"},
    };
    for (const auto& [Cmd, bAnswer, Call] : Cases)
    {
        SCOPED_TRACE(FString(Cmd).ToUtf8());
        Calls.clear();
        FLines Out;
        EXPECT_EQ(Editor->Exec(FString(Cmd).Str().c_str(), &Out), bAnswer);
        EXPECT_EQ(Calls, (std::vector<std::string>{Call}));
        EXPECT_EQ(Out.Lines, (std::vector<std::string>{"done"}));
    }
    // Commands are registered through static functions, not on this editor, and the handlers write
    // to the local Calls, so they are taken out before the test ends. With the longer command
    // gone, the same line falls back to EDIT.
    UEditorEngine::UnregisterExecCommand(TEXT("edit quor"));
    Calls.clear();
    EXPECT_TRUE(Editor->Exec(TEXT("EDIT QUOR COPY")));
    EXPECT_EQ(Calls, (std::vector<std::string>{"edit|QUOR COPY"}));
    UEditorEngine::UnregisterExecCommand(TEXT("EDIT"));
    UEditorEngine::UnregisterExecCommand(TEXT("NOPE"));
    EXPECT_FALSE(Editor->Exec(TEXT("EDIT QUOR COPY")));
}

TEST_F(EditorEngineTest, TransactionCommandsUndoAndRedoAndRedrawTheViewports)
{
    auto* Thing = ConstructObject<UEdSelTestA>(nullptr, NAME_None, RF_Transactional);
    Editor->BeginTransaction(TEXT("Set value"));
    // Modify has to come before the change, since it records the value that undo brings back.
    Thing->Modify();
    Thing->Value = 5;
    Editor->EndTransaction();
    int32 Redraws = 0;
    const int32 Handle = GCallbackEvent().Register(CALLBACK_RedrawAllViewports, [&](UObject*) { ++Redraws; });
    EXPECT_TRUE(Editor->Exec(TEXT("TRANSACTION UNDO")));
    EXPECT_EQ(Thing->Value, 0);
    EXPECT_TRUE(Editor->Exec(TEXT("transaction redo")));
    EXPECT_EQ(Thing->Value, 5);
    EXPECT_EQ(Redraws, 2);
    // Nothing left to redo: the command is known, nothing is drawn.
    EXPECT_TRUE(Editor->Exec(TEXT("TRANSACTION REDO")));
    EXPECT_EQ(Redraws, 2);

    const int32 Index = Editor->BeginTransaction(TEXT("Dropped"));
    Thing->Modify();
    Thing->Value = 9;
    // Cancelling puts back the recorded 5 and sends no redraw: the count goes from 2 to 3 through
    // the explicit redraw call below.
    Editor->CancelTransaction(Index);
    EXPECT_EQ(Thing->Value, 5);
    Editor->RedrawLevelEditingViewports(false);
    EXPECT_FALSE(Editor->bRedrawInvalidatesHitProxies);
    EXPECT_EQ(Redraws, 3);
    GCallbackEvent().Unregister(Handle);
}

TEST_F(EditorEngineTest, TickablesRunEveryTickAndMayLeaveWhileTicked)
{
    std::vector<float> A, B;
    int32 HandleA = 0;
    // HandleA is filled in when this call returns, and the tickable reads it during the second
    // tick. B is registered behind it and must still get that tick, so a removal during the loop
    // may not skip the next entry.
    HandleA = Editor->RegisterEditorTickable(
        [&](float Dt)
        {
            A.push_back(Dt);
            if (A.size() == 2)
                Editor->UnregisterEditorTickable(HandleA);
        });
    const int32 HandleB = Editor->RegisterEditorTickable([&](float Dt) { B.push_back(Dt); });
    EXPECT_NE(HandleA, HandleB);
    EXPECT_EQ(Editor->RegisterEditorTickable(nullptr), 0);
    for (float Dt : {0.05f, 0.1f, 0.2f})
        Editor->Tick(Dt);
    EXPECT_EQ(A, (std::vector<float>{0.05f, 0.1f}));
    EXPECT_EQ(B, (std::vector<float>{0.05f, 0.1f, 0.2f}));
    Editor->UnregisterEditorTickable(HandleB);
    Editor->Tick(1.0f);
    EXPECT_EQ(B.size(), 3u);
}

// A game tree with one map, the file manager based in its Binaries.
class EditorMapTest : public EditorEngineTest
{
protected:
    // The files, the base directory and the clean configuration have to be in place before the
    // base class starts the editor. TearDown goes the other way round, so the directory outlives
    // the engine.
    void SetUp() override
    {
        Scratch.emplace();
        Scratch->Write("Binaries/.keep", "");
        Scratch->Write("QuorGame/Maps/EDT_0000.umap", "");
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch->Path / "Binaries").string()));
        GConfig->Reset();
        EditorEngineTest::SetUp();
    }
    void TearDown() override
    {
        EditorEngineTest::TearDown();
        GConfig->Reset();
        GFileManager->SetBaseDir(FString());
        Scratch.reset();
    }
    std::optional<FTestScratchDir> Scratch;
};

TEST_F(EditorMapTest, LoadAndNewMapReplaceTheEditorWorld)
{
    TArray<UObject*> MapChanges;
    const int32 Handle =
        GCallbackEvent().Register(CALLBACK_MapChange, [&](UObject* O) { MapChanges.push_back(O); });
    auto* Thing = ConstructObject<UEdSelTestA>(nullptr, NAME_None, RF_Transactional);
    Editor->GetSelectedObjects()->Select(Thing);
    Editor->BeginTransaction(TEXT("Edit"));
    Thing->Modify();
    Editor->EndTransaction();

    FString Error;
    // Loading clears the selection and the undo history, which refer to objects of the time
    // before. One event is expected, carrying the new world, and GWorld has to match it.
    ASSERT_TRUE(Editor->LoadMap(TEXT("EDT_0000"), Error)) << Error.ToUtf8();
    UWorld* Loaded = Editor->GetEditorWorld();
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(GWorld, Loaded);
    EXPECT_EQ(Loaded->GetMapName(), FString(TEXT("EDT_0000")));
    EXPECT_EQ(Editor->GetSelectedObjects()->Num(), 0);
    EXPECT_FALSE(Editor->Trans->CanUndo());
    EXPECT_EQ(MapChanges, (TArray<UObject*>{Loaded}));

    // A map that does not load keeps the world there is.
    EXPECT_FALSE(Editor->LoadMap(TEXT("NOPE"), Error));
    EXPECT_TRUE(Error.ToUtf8().find("NOPE") != std::string::npos) << Error.ToUtf8();
    EXPECT_EQ(Editor->GetEditorWorld(), Loaded);
    EXPECT_EQ(MapChanges.size(), 1u);

    Editor->NewMap();
    UWorld* Fresh = Editor->GetEditorWorld();
    ASSERT_NE(Fresh, nullptr);
    EXPECT_NE(Fresh, Loaded);
    EXPECT_EQ(GWorld, Fresh);
    EXPECT_NE(Fresh->GetWorldInfo(), nullptr);
    EXPECT_EQ(MapChanges.back(), Fresh);
    // The old world is let go; the editor keeps its own.
    UObject::CollectGarbage();
    // Loaded may be freed by the collection above and is not used after it. Fresh has to survive
    // because the editor refers to it, not because of this local pointer.
    EXPECT_EQ(Editor->GetEditorWorld(), Fresh);
    EXPECT_TRUE(Fresh->IsA<UWorld>());
    GCallbackEvent().Unregister(Handle);
}
} // namespace

IMPLEMENT_CLASS(UEdSelTestA)
IMPLEMENT_CLASS(UEdSelTestB)
