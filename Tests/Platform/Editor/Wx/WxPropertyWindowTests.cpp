// Engine headers and the test classes before wx headers: wx has DECLARE_CLASS
// and IMPLEMENT_CLASS macros of its own.
#include "Platform/Core/Object/Class.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Support/TestSupport.h"

namespace
{
// A struct inside an object, so that the window has to show child rows such as Offset.X and
// Offset.Y.
struct FWxPropPoint
{
    DECLARE_STRUCT(FWxPropPoint)
    int32 X = 0;
    int32 Y = 0;
    static void StaticRegisterProperties(UScriptStruct*)
    {
        VDK_PROPERTY(FWxPropPoint, X, CPF_Edit);
        VDK_PROPERTY(FWxPropPoint, Y, CPF_Edit);
    }
};

// Holds a property of its own so that the derived class shows two categories, one for each class.
// The category labels are the class names without the leading U.
class UWxPropBase : public UObject
{
    DECLARE_CLASS(UWxPropBase, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*) { VDK_PROPERTY(UWxPropBase, Tag, CPF_Edit); }
    FName Tag = FName(TEXT("Door"));
};

// Has one property for each sort of row under test: number, text outside ASCII, bit, struct, array
// and read-only. The order of registration is the order of rows that the first test expects, so a
// property added here changes that list and the image fixture.
class UWxPropThing : public UWxPropBase
{
    DECLARE_CLASS(UWxPropThing, UWxPropBase, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(UWxPropThing, Count, CPF_Edit);
        VDK_PROPERTY(UWxPropThing, Label, CPF_Edit);
        // A bit-field has no address or offset that C++ can take, so it goes through a macro of
        // its own.
        VDK_BITFIELD(UWxPropThing, bOpen, CPF_Edit);
        VDK_PROPERTY(UWxPropThing, Offset, CPF_Edit);
        VDK_PROPERTY(UWxPropThing, Items, CPF_Edit);
        // CPF_EditConst keeps the row visible but makes it read-only.
        VDK_PROPERTY(UWxPropThing, Locked, CPF_Edit | CPF_EditConst);
    }
    int32 Count = 10;
    FString Label = TEXT("北の門");
    UBOOL bOpen : 1 = 1;
    FWxPropPoint Offset{3, 4};
    TArray<int32> Items{1, 2, 3};
    int32 Locked = 5;
};

// A part made in place (its class is edit-inline) and its holder.
class UWxPropPart : public UObject
{
    DECLARE_CLASS(UWxPropPart, UObject, CLASS_EditInlineNew, EditorTests)

public:
    static void StaticRegisterProperties(UClass*) { VDK_PROPERTY(UWxPropPart, Power, CPF_Edit); }
    int32 Power = 1;
};

class UWxPropHolder : public UObject
{
    DECLARE_CLASS(UWxPropHolder, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(UWxPropHolder, Count, CPF_Edit);
        VDK_PROPERTY(UWxPropHolder, Part, CPF_Edit);
    }
    int32 Count = 0;
    // Starts null, so there is no row Part.Power until a part has been made.
    UWxPropPart* Part = nullptr;
};
} // namespace

IMPLEMENT_STRUCT(FWxPropPoint)
IMPLEMENT_CLASS(UWxPropBase)
IMPLEMENT_CLASS(UWxPropThing)
IMPLEMENT_CLASS(UWxPropPart)
IMPLEMENT_CLASS(UWxPropHolder)

#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxEventScript.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"

#include <wx/propgrid/propgrid.h>

namespace
{
// Keeps the calls in order together with their sender, so a test can check both the sequence and
// who told it. Edits come from the WxPropertyWindow, the destroy notice from the frame around it.
class FRecordingHook : public FNotifyHook
{
public:
    void NotifyDestroy(void* Src) override { Events.push_back({"destroy", Src}); }
    void NotifyPreChange(void* Src, FProperty* P) override
    {
        Events.push_back({"pre " + P->Name.ToString().ToUtf8(), Src});
    }
    void NotifyPostChange(void* Src, FProperty* P) override
    {
        Events.push_back({"post " + P->Name.ToString().ToUtf8(), Src});
    }
    std::vector<std::pair<std::string, void*>> Events;
};

class WxPropertyWindowTest : public FDialogTest
{
protected:
    // The classes and the engine must be up before an object is constructed. RF_Transactional lets
    // undo record changes to Thing, and the root reference keeps the garbage collector from
    // freeing it while the test holds a bare pointer.
    void SetUp() override
    {
        FDialogTest::SetUp();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        Thing = ConstructObject<UWxPropThing>(nullptr, FName(TEXT("Gate")), RF_Transactional);
        Thing->AddToRoot();
    }
    // Takes things down from the user to the used: the frame goes first because it points at Thing
    // and Hook, then the object, then the engine. Frame is null when a test has already disposed
    // of it.
    void TearDown() override
    {
        if (Frame)
        {
            Frame->Hide(); // off the screen now, freed on the next idle
            Frame->Destroy();
        }
        WxEditor_ProcessEvents(0);
        UObject::StaticDestroyObject(Thing);
        EditorEngine.Stop();
        UObject::CollectGarbage(); // the editor's selections and transactor
        FDialogTest::TearDown();
    }
    // Sets the size after construction, which overrides any place the frame took from an earlier
    // one. Thing must be set before the call, and events run before returning so that the window
    // is up when the test reads it.
    WxPropertyWindowFrame* Open()
    {
        Frame = new WxPropertyWindowFrame(nullptr, wxID_ANY, false, &Hook);
        Frame->SetSize(20, 20, 360, 300);
        Frame->SetObject(Thing, true, false, true, false);
        Frame->Show();
        WxEditor_ProcessEvents(50);
        return Frame;
    }
    // A missing row gives "<no row>", which cannot be mistaken for a row with an empty value.
    std::string RowText(const char* Path)
    {
        wxPGProperty* Row = Frame->GetPropertyWindow()->FindRow(FString::FromUtf8(Path));
        return Row ? FromWx(Row->GetValueAsString()).ToUtf8() : std::string("<no row>");
    }

    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    UWxPropThing* Thing = nullptr;
    WxPropertyWindowFrame* Frame = nullptr;
    FRecordingHook Hook;
};

TEST_F(WxPropertyWindowTest, ShowsClassGroupsWithValuesAndLooksAsDrawn)
{
    Open();
    // Thing was made without an outer, and its title places it in Transient.
    EXPECT_EQ(FromWx(Frame->GetTitle()).ToUtf8(), "Transient.Gate");
    wxPropertyGrid* Grid = Frame->GetPropertyWindow()->GetGrid();
    // Categories base class first, then the rows in declaration order.
    std::vector<std::string> Labels;
    // wxPG_ITERATE_ALL takes in the categories and the children of collapsed rows, so the list
    // does not depend on what is expanded.
    for (wxPropertyGridIterator It = Grid->GetIterator(wxPG_ITERATE_ALL); !It.AtEnd(); ++It)
        Labels.push_back(FromWx((*It)->GetLabel()).ToUtf8());
    const std::vector<std::string> Expected{"WxPropBase", "Tag",    "WxPropThing", "Count", "Label",
                                            "bOpen",      "Offset", "X",           "Y",     "Items",
                                            "[0]",        "[1]",    "[2]",         "Locked"};
    EXPECT_EQ(Labels, Expected);
    EXPECT_EQ(RowText("Count"), "10");
    EXPECT_EQ(RowText("Offset.Y"), "4");
    EXPECT_EQ(RowText("Items"), "(1,2,3)");
    EXPECT_TRUE(Frame->GetPropertyWindow()->FindRow(TEXT("Locked"))->HasFlag(wxPG_PROP_READONLY));
    EXPECT_TRUE(MatchesShot(Frame, "WxPropertyWindow.png"));
}

TEST_F(WxPropertyWindowTest, GridEditGoesThroughTheHookAndUndoShowsTheOldValue)
{
    Open();
    WxPropertyWindow* Window = Frame->GetPropertyWindow();
    ASSERT_TRUE(Window->EditRow(TEXT("Items[1]"), TEXT("20")));
    EXPECT_EQ(Thing->Items[1], 20);
    // Editing one element reports the whole array property, "Items" and not "Items[1]", once
    // before and once after the change.
    const std::vector<std::pair<std::string, void*>> Expected{{"pre Items", Window}, {"post Items", Window}};
    EXPECT_EQ(Hook.Events, Expected);
    WxEditor_ProcessEvents(20);
    EXPECT_EQ(RowText("Items"), "(1,20,3)"); // the parent row follows its element

    // A text that does not read: refused with a message, nothing told or changed.
    Hook.Events.clear();
    EXPECT_FALSE(Window->EditRow(TEXT("Count"), TEXT("ten")));
    EXPECT_EQ(Thing->Count, 10);
    EXPECT_TRUE(Hook.Events.empty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("Count"), std::string::npos) << Messages[0];
    WxEditor_ProcessEvents(20);
    EXPECT_EQ(RowText("Count"), "10");

    ASSERT_TRUE(Window->EditRow(TEXT("bOpen"), TEXT("False")));
    EXPECT_EQ(Thing->bOpen, 0u);
    // The first undo takes back bOpen, the second Items[1]. That two are enough also shows that
    // the refused Count edit left no step of its own in the undo history.
    ASSERT_TRUE(Editor->Undo());
    ASSERT_TRUE(Editor->Undo());
    WxEditor_ProcessEvents(20);
    EXPECT_EQ(Thing->Items[1], 2);
    EXPECT_EQ(RowText("Items[1]"), "2");
    EXPECT_EQ(RowText("bOpen"), "True");
}

TEST_F(WxPropertyWindowTest, RefreshRebuildsRowsWhenAnArrayChangedAndWaitsWhileFrozen)
{
    Open();
    WxPropertyWindow* Window = Frame->GetPropertyWindow();
    // These changes go straight to the object, past the window and its hook, so the rows stay as
    // they were until a refresh.
    Thing->Items.push_back(4);
    Thing->Count = 11;
    Window->Freeze();
    // While frozen the refresh is put off, so there is no fourth element row and Count still reads
    // 10. Thaw carries it out without a second call.
    Window->Refresh();
    EXPECT_EQ(Window->FindRow(TEXT("Items[3]")), nullptr);
    EXPECT_EQ(RowText("Count"), "10");
    Window->Thaw();
    EXPECT_NE(Window->FindRow(TEXT("Items[3]")), nullptr);
    EXPECT_EQ(RowText("Items[3]"), "4");
    EXPECT_EQ(RowText("Count"), "11");

    // The object freed: the window empties instead of reading freed memory.
    UWxPropThing* Gone = Thing;
    Gone->RemoveFromRoot();
    UObject::StaticDestroyObject(Gone);
    // TearDown destroys whatever Thing points to, so it needs a live object in place of the freed
    // one. The window must not pick this one up: its object is null after the refresh.
    Thing = ConstructObject<UWxPropThing>(nullptr, FName(TEXT("Other")), RF_Transactional);
    Window->Refresh();
    EXPECT_EQ(Window->GetObject(), nullptr);
    EXPECT_EQ(Window->FindRow(TEXT("Count")), nullptr);
}

TEST_F(WxPropertyWindowTest, ClosingTellsTheHookAndKeepsThePlace)
{
    Open();
    Frame->SetSize(40, 50, 300, 260);
    WxEditor_ProcessEvents(50);
    Frame->Close();
    WxEditor_ProcessEvents(20);
    // Closing gives a single notice, and its source is the frame, not the property window inside
    // it.
    ASSERT_EQ(Hook.Events.size(), 1u);
    EXPECT_EQ(Hook.Events[0].first, "destroy");
    EXPECT_EQ(Hook.Events[0].second, static_cast<void*>(Frame));
    Frame = nullptr; // destroyed by its close
    // Starting from -1 means that the 300 and 260 below can have come from nowhere but the saved
    // position.
    int32 X = -1, Y = -1, W = -1, H = -1;
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("WxPropertyWindowFrame"), X, Y, W, H));
    EXPECT_EQ(W, 300);
    EXPECT_EQ(H, 260);

    // The next frame opens there.
    Open();
    EXPECT_EQ(Frame->GetSize(), wxSize(360, 300)); // Open sizes it itself
    // Gets no size from the test, so it shows the saved one. The frame opened just above is 360 by
    // 300 but has not been closed, and its size has not replaced the saved 300 by 260.
    auto* Placed = new WxPropertyWindowFrame(nullptr, wxID_ANY);
    EXPECT_EQ(Placed->GetSize(), wxSize(300, 260));
    Placed->Hide();
    Placed->Destroy();
}

TEST_F(WxPropertyWindowTest, BrowserTypesOpenANewFrameOnEachRequest)
{
    // Sets the global GOpenPropertyWindowFrame, which the test clears at its end so that later
    // tests do not open frames through it.
    WxInstallPropertyWindowOpener();
    ASSERT_TRUE(bool(GOpenPropertyWindowFrame));
    GOpenPropertyWindowFrame(Thing);
    GOpenPropertyWindowFrame(Thing);
    std::vector<WxPropertyWindowFrame*> Opened;
    // Walks the open top-level windows and takes the visible property frames, so one that is
    // hidden and waiting to be freed is not counted. The Frame declared in the condition hides the
    // fixture's member, which stays null in this test.
    for (wxWindow* Window : wxTopLevelWindows)
        if (auto* Frame = dynamic_cast<WxPropertyWindowFrame*>(Window); Frame && Frame->IsShown())
            Opened.push_back(Frame);
    ASSERT_EQ(Opened.size(), 2u);
    for (WxPropertyWindowFrame* Opener : Opened)
    {
        EXPECT_EQ(Opener->GetPropertyWindow()->GetObject(), Thing);
        EXPECT_EQ(FromWx(Opener->GetTitle()).ToUtf8(), "Transient.Gate");
        Opener->Hide();
        Opener->Destroy();
    }
    GOpenPropertyWindowFrame = nullptr;
}
// A script edits rows as typed and presses an object row's button: the
// new-object menu's choice comes as the window's menu event, the new part
// is made inside the holder and its own rows are edited in place; undo
// takes the edits back one by one.
TEST_F(WxPropertyWindowTest, ScriptedRowsAndTheRowButtonMakeAndEditAPartInPlace)
{
    auto* Holder = ConstructObject<UWxPropHolder>(nullptr, FName(TEXT("Holder")), RF_Transactional);
    Holder->AddToRoot();
    Frame = new WxPropertyWindowFrame(nullptr, wxID_ANY, false, &Hook);
    Frame->SetSize(20, 20, 360, 300);
    Frame->SetObject(Holder, true, false, true, false);
    // Script lines find the window by this name.
    Frame->GetPropertyWindow()->SetName(wxT("Props"));
    Frame->Show();
    WxEditor_ProcessEvents(50);
    // Part accepts UWxPropPart, whose class can be made in place, so it is the one choice offered
    // for the row.
    ASSERT_EQ(Frame->GetPropertyWindow()->GetNewObjectClasses(TEXT("Part")),
              TArray<UClass*>{UWxPropPart::StaticClass()});

    FEditorEventScript Script;
    FString Error;
    ASSERT_TRUE(Script.Load(FString::FromUtf8("property Props Count 4\n"
                                              "property Props Part ...\n"
                                              "menu 12818 Props\n"
                                              "wait 2\n"
                                              "property Props Part.Power 9\n"
                                              "wait 2\n"),
                            Error))
        << Error.ToUtf8();
    ASSERT_TRUE(Script.RunToEnd(4000)) << Script.GetError().ToUtf8();
    EXPECT_EQ(Holder->Count, 4);
    ASSERT_NE(Holder->Part, nullptr);
    // The new part has the holder as its outer, which is what made in place means here.
    EXPECT_EQ(Holder->Part->GetOuter(), Holder);
    EXPECT_EQ(Holder->Part->Power, 9);
    EXPECT_EQ(FromWx(Frame->GetPropertyWindow()->FindRow(TEXT("Part.Power"))->GetValueAsString()).ToUtf8(), "9");

    ASSERT_TRUE(Editor->Undo());
    // Undo runs backwards through the script: Power from 9 to 1, then the part itself, then Count
    // from 4 to 0. The -1 stands for a part that went too early, and avoids reading through a null
    // pointer.
    EXPECT_EQ(Holder->Part ? Holder->Part->Power : -1, 1);
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(Holder->Part, nullptr);
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(Holder->Count, 0);

    // A row that is not there, and a window that is no property window.
    for (const auto& [Text, Message] :
         {std::pair{"property Props Nothing 1\n", "line 1: 'Props' has no row 'Nothing'"},
          std::pair{"property Props Part.Power 2\n", "line 1: 'Props' has no row 'Part.Power'"}})
    {
        // Nothing was never a row, and Part.Power went away when undo removed the part. The 150 ms
        // search limit is shorter than the 400 ms run, so the error names the row and not a
        // timeout.
        FEditorEventScript Failing;
        ASSERT_TRUE(Failing.Load(FString::FromUtf8(Text), Error));
        Failing.SetFindTimeout(150);
        EXPECT_FALSE(Failing.RunToEnd(400));
        EXPECT_EQ(Failing.GetError().ToUtf8(), Message);
    }
    // The frame shows Holder, so it is destroyed and freed before the root reference is dropped.
    // The null keeps TearDown from destroying it twice, and Holder is left to the garbage
    // collection there.
    Frame->Destroy();
    Frame = nullptr;
    WxEditor_ProcessEvents(0);
    Holder->RemoveFromRoot();
}
} // namespace
