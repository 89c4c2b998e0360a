// The party menu's two frames: the screen controller (every panel slot
// shown or hidden by state, the confirm dialog served first, a close that
// takes the dialog along) and the panel (its class row, its controller found
// through the party menu manager, the steps placed below its root widget).
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

// The kit is a header, so its controller class is implemented in a source file of the test
// program. A second IMPLEMENT_CLASS of it in the same program would define the class twice.
IMPLEMENT_CLASS(APellTestPauseController)

// A panel whose class row the test gives (none: nothing bound, the whole
// tree summed).
class UDaxPartyFrameTestPanel : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxPartyFrameTestPanel, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)
public:
    // Row is still null while Create runs the panel's Init, because MakePanel assigns it
    // afterwards. Panels made through a controller's CreatePanels keep it null, so they stand for
    // a class without a table row.
    const FDaxPartyPanelClassRow* GetClassRow() const override { return Row; }
    const FDaxPartyPanelClassRow* Row = nullptr;
};
IMPLEMENT_CLASS(UDaxPartyFrameTestPanel)

// A screen of ten panels: in each state the slots of its mask show.
class UDaxPartyFrameTestCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxPartyFrameTestCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)
public:
    // Ten is more than the eight slots the window kit handles by itself, so slots 8 and 9 show
    // whether the controller frame looks after the rest.
    int32 GetPanelSlotCount() const override { return 10; }
    UClass* GetPanelClass(int32) const override { return UDaxPartyFrameTestPanel::StaticClass(); }
    // The shift binds before the &, so this reads bit Slot of the state's mask: state 0 with slot
    // 9 gives 0x201 >> 9 & 1 = 1. The S < 3 test comes first and keeps a state without a mask from
    // reading past the array; such a state shows no panel.
    bool IsPanelShown(int32 Slot, uint8 S) const override { return S < 3 && (Masks[S] >> Slot & 1) != 0; }
    // Logs the state with "enter" or "frame", so a test can check both which calls came and in
    // what order. It returns true for an entry as well as for a plain update.
    bool UpdateState(uint8 S, bool bEnter, bool, float) override
    {
        Calls.push_back(std::to_string(S) + (bEnter ? " enter" : " frame"));
        return true;
    }
    void OnDialogAnswer(int32 Choice) override { Answers.push_back(Choice); }

    // Bits 0 and 9 for state 0, bits 1 to 8 for state 1, none for state 2. Read from slot 0
    // upwards these are the strings "1000000001" and "0111111110" that Shown gives. States 0 and 1
    // share no slot, so changing between them switches every panel.
    uint32 Masks[3] = {0x201, 0x1FE, 0x0};
    std::vector<std::string> Calls;
    std::vector<int32> Answers;
};
IMPLEMENT_CLASS(UDaxPartyFrameTestCtrl)

// The goods screen's controller as far as its Init: the frame's, over the
// scene the test gives.
class UDaxPartyFrameTestGoodsCtrl : public UDaxMenuPartyGoodsCtrl
{
    DECLARE_CLASS(UDaxPartyFrameTestGoodsCtrl, UDaxMenuPartyGoodsCtrl, CLASS_Transient, QuorGame)
public:
    // Calls the screen frame's Init by name and so passes over the goods controller's own. The
    // scene is set last, after the frame's Init has run.
    void Init() override
    {
        UDaxMenuPartyScreenCtrl::Init();
        Scene = GivenScene;
    }
    // Static because Init runs while the window is being created, before a test holds a pointer to
    // set a member through. It must be given before the controller is created; SetUp does so and
    // TearDown clears it.
    static UUIScene* GivenScene;
};
IMPLEMENT_CLASS(UDaxPartyFrameTestGoodsCtrl)
UUIScene* UDaxPartyFrameTestGoodsCtrl::GivenScene = nullptr;

namespace
{
// One tile drawn: its rectangle, its texture rectangle, its colour, surface.
struct FTile
{
    // U is the texture coordinate at the top left corner and UL the distance from there to the
    // bottom right one, both as fractions of the texture. UL is negative when the tile is drawn
    // mirrored.
    float X = 0.0f, Y = 0.0f, W = 0.0f, H = 0.0f, U = 0.0f, UL = 0.0f;
    FLinearColor Colour;
    // The batch's own pointers. Texture is compared with a UTexture2D's Resource, not with the
    // UTexture2D itself.
    const void* Texture = nullptr;
    const void* Material = nullptr;
};

// Wide enough for the rounding of summed positions and divided texels, yet well below the 0.01 by
// which the smallest expected texture widths differ from zero.
bool Near(float A, float B) { return std::fabs(A - B) < 1e-3f; }

class DaxMenuPartyFrameTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        for (UClass* Class : {UDaxMenuPartyGoodsPanelTitle::StaticClass(), UDaxMenuPartyMascotPanelTitle::StaticClass(),
                              UDaxMenuPartyMemberPanelTitle::StaticClass(), UDaxMenuPartyQuestPanelTitle::StaticClass(),
                              UDaxMenuPartyGoodsCtrl::StaticClass(), UDaxPartyFrameTestGoodsCtrl::StaticClass(),
                              UDaxMenuParty::StaticClass()})
            ASSERT_NE(Class, nullptr);
        // Nothing else is sure to refer to the scene between frames, so it is rooted against
        // garbage collection until TearDown takes it off again.
        Scene = ConstructObject<UUIScene>();
        Scene->AddToRoot();
        // Group 90 at (100, 50) holds the root 1 at (30, 10), which holds
        // image 4 at (10, 20) and text box 7 at (5, 6).
        auto* Group = ConstructObject<UUIPanel>(Scene);
        // The group lies above root 1, so its (100, 50) enters a position only when a panel has no
        // root to stop at. A sum that runs too far is then off by an amount that can't be missed.
        Group->WidgetId = 90;
        Group->Position = {100.0f, 50.0f};
        Scene->InsertChild(Group);
        Texture = MakeTexture(64, 32);
        // Given to no widget. Its size differs from the 64 by 32 of Texture, so coordinates
        // divided by the wrong texture's size come out visibly different.
        Other = MakeTexture(16, 16);
        Root = AddImage(Group, 1, Texture, {30.0f, 10.0f});
        AddImage(Root, 4, Texture, {10.0f, 20.0f});
        auto* Box = ConstructObject<UPellUITextBox>(Scene);
        Box->WidgetId = 7;
        Box->Position = {5.0f, 6.0f};
        Box->Size = {200.0f, 24.0f};
        Root->InsertChild(Box);
        // From here on a test goods controller can be created; one made earlier would start with a
        // null scene.
        UDaxPartyFrameTestGoodsCtrl::GivenScene = Scene;
    }
    void TearDown() override
    {
        // The static would otherwise still point at this test's scene when the next test starts.
        // The scene is unrooted before the base class tears the windows down.
        UDaxPartyFrameTestGoodsCtrl::GivenScene = nullptr;
        Scene->RemoveFromRoot();
        FPellCommonWindowTest::TearDown();
    }

    UTexture2D* MakeTexture(uint32 SizeX, uint32 SizeY)
    {
        auto* Made = ConstructObject<UTexture2D>(Scene);
        // Four bytes a pixel, each 255, which makes the texture opaque white: a tile's colour then
        // comes from its vertices alone.
        TArray<uint8> Pixels(size_t(SizeX) * SizeY * 4, 255);
        EXPECT_TRUE(Made->Init(SizeX, SizeY, Pixels, false));
        // Makes the Resource the canvas batches refer to, so it has to follow Init, which supplies
        // the size and the pixels.
        Made->UpdateResource();
        return Made;
    }
    UPellUIImage* AddImage(UUIObject* Parent, int32 Id, UObject* Surface, FVector2D At)
    {
        auto* Image = ConstructObject<UPellUIImage>(Scene);
        Image->WidgetId = Id;
        Image->Position = At;
        Image->Size = {40.0f, 30.0f};
        Parent->InsertChild(Image);
        Image->GetImageComponent()->SetImage(Surface);
        return Image;
    }
    // Gives a panel ready to draw without playing its opening: the state is set to open directly
    // and the colour to opaque white. The window stands at (7, 3), which every expected position
    // in these tests includes. Row is assigned after Create, so Init has run without it; a test
    // that wants the row's layers calls StartPanel itself.
    UDaxPartyFrameTestPanel* MakePanel(const FDaxPartyPanelClassRow* Row)
    {
        auto* Panel = Create<UDaxPartyFrameTestPanel>();
        Panel->Row = Row;
        Panel->UIScene = Scene;
        Panel->State = PELLWINDOW_OPEN;
        Panel->X = 7.0f;
        Panel->Y = 3.0f;
        Panel->Color = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
        return Panel;
    }
    // Creating the controller leaves its panel ids at -1; the panels exist only after
    // CreatePanels. Tests still run frames after this, since the panels need them to reach their
    // shown or hidden state.
    UDaxPartyFrameTestCtrl* OpenScreen()
    {
        auto* Ctrl = Create<UDaxPartyFrameTestCtrl>();
        Ctrl->CreatePanels();
        return Ctrl;
    }
    // Whether each slot's panel is showing (or shown) after the frames.
    std::string Shown(const UDaxPartyFrameTestCtrl* Ctrl)
    {
        std::string Out;
        for (int32 Slot = 0; Slot < 10; ++Slot)
        {
            const UPellWindow* Panel = Ctrl->FindPanelWindow(Slot);
            // '-' stands for a slot whose window can't be found and '1' for open or showing. Any
            // other state gives '0', an opening or closing panel included, so a test lets the
            // animations run out before it expects a '1'.
            Out += !Panel ? '-' : Panel->GetState() == PELLWINDOW_OPEN || Panel->GetState() == PELLWINDOW_SHOWING ? '1' : '0';
        }
        return Out;
    }
    // Swapping empties the controller's log, so each expectation sees only the calls made since
    // the last one. Calling it without using the result drops the entries of the frames that set a
    // test up.
    std::vector<std::string> TakeCalls(UDaxPartyFrameTestCtrl* Ctrl)
    {
        std::vector<std::string> Out;
        Out.swap(Ctrl->Calls);
        return Out;
    }
    // Reads what was drawn from the canvas's pending batches, before anything is flushed, and
    // leaves an empty canvas behind. A bare call therefore serves to throw away earlier drawing.
    std::vector<FTile> Tiles()
    {
        std::vector<FTile> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                // Four vertices make one tile. The rectangle comes from their smallest and largest
                // positions, so it doesn't depend on the order in which the corners were added.
                FTile T;
                float MaxX = -1e9f, MaxY = -1e9f, MaxU = -1e9f;
                T.X = T.Y = T.U = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    T.X = std::min(T.X, Batch.Vertices[J].Position.X);
                    T.Y = std::min(T.Y, Batch.Vertices[J].Position.Y);
                    MaxX = std::max(MaxX, Batch.Vertices[J].Position.X);
                    MaxY = std::max(MaxY, Batch.Vertices[J].Position.Y);
                }
                // A second pass, since the corners are known only once the first has seen all four
                // vertices. Exact comparison works because T.X and MaxX are copies of vertex
                // positions. It needs an axis-aligned tile: a rotated one may have no vertex at
                // these corners.
                for (size_t J = I; J < I + 4; ++J)
                {
                    if (Batch.Vertices[J].Position.X == T.X && Batch.Vertices[J].Position.Y == T.Y)
                        T.U = Batch.Vertices[J].TextureCoordinate.X;
                    if (Batch.Vertices[J].Position.X == MaxX && Batch.Vertices[J].Position.Y == MaxY)
                        MaxU = Batch.Vertices[J].TextureCoordinate.X;
                }
                T.W = MaxX - T.X;
                T.H = MaxY - T.Y;
                T.UL = MaxU - T.U;
                // Taken from the tile's first vertex only, so a gradient across a tile would not
                // be noticed.
                T.Colour = Batch.Vertices[I].Color;
                T.Texture = Batch.Texture;
                T.Material = Batch.Material;
                Out.push_back(T);
            }
        // A new canvas drops the batches just read. The old one is destroyed here, so callers
        // fetch Canvas.get() anew for each draw instead of keeping the pointer.
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }

    UUIScene* Scene = nullptr;
    UPellUIImage* Root = nullptr;
    UTexture2D* Texture = nullptr;
    UTexture2D* Other = nullptr;
};

// ---- The controller frame ----

TEST_F(DaxMenuPartyFrameTest, AControllerStartsOnceIsKeptThroughCloseAllAndForgetsItsDialogIdAtTheFirstTick)
{
    auto* Ctrl = Create<UDaxPartyFrameTestCtrl>();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->PanelHandles, TArray<int32>(10, -1)) << "one id for each of the screen's panels";
    EXPECT_EQ(Ctrl->ConfirmDialogId, 0) << "not ticked yet";
    // An id that Init would not set by itself: if the second Init filled the array again, 77 would
    // be gone. It is put back to -1 below, before CreatePanels, so that the made-up id isn't left
    // among the real ones.
    Ctrl->PanelHandles[3] = 77;
    UUIScene* Held = Ctrl->Scene = Scene;
    Ctrl->Init();
    EXPECT_EQ(Ctrl->PanelHandles[3], 77) << "a second Init resets nothing";
    EXPECT_EQ(Ctrl->Scene, Held);
    Ctrl->PanelHandles[3] = -1;

    Ctrl->CreatePanels();
    // The first tick turns the dialog id from 0 into -1 and still runs the update in the same
    // frame, unlike a tick that drops a stale id. State 0 is the starting state and was not
    // requested, so the log holds no "0 enter".
    Frame();
    EXPECT_EQ(Ctrl->ConfirmDialogId, -1);
    EXPECT_EQ(TakeCalls(Ctrl), (std::vector<std::string>{"0 frame"})) << "no dialog: the update runs";

    const int32 Id = Ctrl->WindowId;
    Windows->CloseAllWindows();
    EXPECT_EQ(Windows->FindWindow(Id), Ctrl) << "a close-all hides the screen, it does not remove it";
}

TEST_F(DaxMenuPartyFrameTest, EverySlotFollowsTheStateOnlyTheLastRequestIsEnteredAndAClosingScreenHidesAllYetUpdates)
{
    UDaxPartyFrameTestCtrl* Ctrl = OpenScreen();
    // Twenty frames let the opening and showing animations finish; before that some panels could
    // still be in a state Shown counts as '0'.
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_EQ(Shown(Ctrl), "1000000001") << "slots past the kit's first eight follow the state too";
    TakeCalls(Ctrl);

    // Both requests fall between two frames, so the second replaces the first. The next frame
    // enters state 1 and updates it too: the entry does not use up the frame.
    Ctrl->RequestState(2);
    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(TakeCalls(Ctrl), (std::vector<std::string>{"1 enter", "1 frame"})) << "state 2 never entered";
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_EQ(Shown(Ctrl), "0111111110");
    TakeCalls(Ctrl);

    // A closing animation that outlasts the test keeps the screen in state 3.
    Ctrl->BoundFlags |= 1u;
    Ctrl->MainLayer.Duration = 1000.0f;
    // The state is set directly because Close would release the panels at once, and the frame in
    // between is what is wanted here. The controller's current state stays 1, whose mask would
    // show slots 1 to 8, yet the closing screen hides them.
    Ctrl->SetState(PELLWINDOW_CLOSING);
    Frame();
    ASSERT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Shown(Ctrl), "0000000000") << "closing: every flag 0";
    EXPECT_EQ(TakeCalls(Ctrl), (std::vector<std::string>{"1 frame"})) << "the update still runs";

    // A panel the window manager removed is skipped; its id still goes.
    int32 Removed = Ctrl->PanelHandles[9];
    // DestroyWindow is given a copy, so the controller's own handle still holds the id of a window
    // that no longer exists. The frame after it must skip that slot and carry on with the other
    // nine.
    Windows->DestroyWindow(Removed);
    Frame();
    EXPECT_EQ(Shown(Ctrl), "000000000-");
    std::vector<UPellWindow*> Panels;
    // The pointers are collected before Close, which sets the handles to -1; afterwards
    // FindPanelWindow could no longer lead to these panels.
    for (int32 Slot = 0; Slot < 9; ++Slot)
        Panels.push_back(Ctrl->FindPanelWindow(Slot));
    Ctrl->Close();
    EXPECT_EQ(Ctrl->PanelHandles[9], -1);
    for (int32 Slot = 0; Slot < 9; ++Slot)
    {
        EXPECT_EQ(Ctrl->PanelHandles[size_t(Slot)], -1) << Slot;
        // A panel with an end animation is still closing at this point and one without may already
        // be closed, so both states count.
        EXPECT_TRUE(Panels[size_t(Slot)]->GetState() == PELLWINDOW_CLOSING ||
                    Panels[size_t(Slot)]->GetState() == PELLWINDOW_CLOSED)
            << "every slot is closed: " << Slot;
    }
}

TEST_F(DaxMenuPartyFrameTest, AnOpenDialogHoldsTheScreenUntilItsAnswerClosesItAndActsOnce)
{
    // Result is what the dialog reports and Choice what the screen is told: 0 stays 0, while 1 and
    // 4 both arrive as 1.
    const struct
    {
        int32 Result;
        int32 Choice;
    } Cases[] = {{0, 0}, {1, 1}, {4, 1}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Result);
        UDaxPartyFrameTestCtrl* Ctrl = OpenScreen();
        Frame();
        TakeCalls(Ctrl);
        ASSERT_TRUE(Ctrl->OpenScreenDialog(TEXT("dlg_test")));
        const int32 Id = Ctrl->ConfirmDialogId;
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
        ASSERT_NE(Dialog, nullptr);
        // Requested while the dialog is open, to separate the two halves of a tick: entering a
        // state goes on, the update behind it waits. State 1 is therefore logged as entered, and
        // its first "1 frame" comes only in the frame after the answer.
        Ctrl->RequestState(1);
        Frame({PELLKEY_DECIDE});
        Frame({PELLKEY_CANCEL});
        EXPECT_EQ(TakeCalls(Ctrl), (std::vector<std::string>{"1 enter"}))
            << "the entry runs; no update (so no key) while the dialog waits";
        EXPECT_TRUE(Ctrl->Answers.empty());

        // Written straight into the dialog, so the case depends on the controller's reading of the
        // result and not on which key leads to it.
        Dialog->Result = C.Result;
        Frame();
        EXPECT_EQ(Ctrl->Answers, (std::vector<int32>{C.Choice}));
        EXPECT_EQ(Ctrl->ConfirmDialogId, -1);
        EXPECT_TRUE(TakeCalls(Ctrl).empty()) << "the answer's frame runs no update";
        // The null test comes first: if the window has already been removed, Dialog must not be
        // read.
        EXPECT_TRUE(Windows->FindWindow(Id) == nullptr || Dialog->GetState() == PELLWINDOW_CLOSING ||
                    Dialog->GetState() == PELLWINDOW_CLOSED);
        Frame();
        EXPECT_EQ(TakeCalls(Ctrl), (std::vector<std::string>{"1 frame"}));
        EXPECT_EQ(Ctrl->Answers.size(), 1u) << "acted on once";
        // Closed before the next case, so that its frames don't go to the screen of the previous
        // one as well.
        Ctrl->Close();
    }
}

TEST_F(DaxMenuPartyFrameTest, AGoneOrForeignDialogIdIsForgottenAndAClosingScreenTakesItsDialogAlong)
{
    // Three ways for the held id to lead to no confirm dialog: its window was destroyed, it
    // belongs to a window of another class, or no window has it.
    enum class EHeld
    {
        Removed,
        APanel,
        Unknown,
    };
    for (EHeld Held : {EHeld::Removed, EHeld::APanel, EHeld::Unknown})
    {
        SCOPED_TRACE(int32(Held));
        UDaxPartyFrameTestCtrl* Ctrl = OpenScreen();
        Frame();
        TakeCalls(Ctrl);
        UPellWindow* Panel = Ctrl->FindPanelWindow(0);
        // Kept from before the frame, so that a controller which closed whatever window the id
        // names would show up as a changed panel state.
        const uint8 PanelState = Panel->GetState();
        if (Held == EHeld::Removed)
        {
            ASSERT_TRUE(Ctrl->OpenScreenDialog(TEXT("dlg_test")));
            // A copy again: the controller must go on holding the id of the destroyed dialog, or
            // there would be nothing for it to forget.
            int32 Id = Ctrl->ConfirmDialogId;
            Windows->DestroyWindow(Id);
        }
        else
            Ctrl->ConfirmDialogId = Held == EHeld::APanel ? Ctrl->PanelHandles[0] : 9999;
        Frame();
        EXPECT_EQ(Ctrl->ConfirmDialogId, -1);
        // Dropping a stale id takes up the frame just as an answer does, but without calling
        // OnDialogAnswer. The update resumes one frame later.
        EXPECT_TRUE(TakeCalls(Ctrl).empty()) << "the frame that forgets it runs no update";
        EXPECT_TRUE(Ctrl->Answers.empty());
        EXPECT_EQ(Panel->GetState(), PanelState) << "a panel under the id is not touched";
        Frame();
        EXPECT_EQ(TakeCalls(Ctrl), (std::vector<std::string>{"0 frame"}));
        Ctrl->Close();
    }

    UDaxPartyFrameTestCtrl* Ctrl = OpenScreen();
    Frame();
    ASSERT_TRUE(Ctrl->OpenScreenDialog(TEXT("dlg_test")));
    auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Ctrl->ConfirmDialogId);
    ASSERT_NE(Dialog, nullptr);
    // Opened while the first is still up. The controller keeps a single dialog id, so the first
    // dialog has to be closed here; once the id is replaced, the screen's Close could no longer
    // reach it.
    ASSERT_TRUE(Ctrl->OpenScreenDialog(TEXT("dlg_test")));
    EXPECT_NE(Dialog->GetState(), PELLWINDOW_OPEN) << "a second dialog closes the first";
    auto* Second = Windows->FindWindow<UPellConfirmDialogWindow>(Ctrl->ConfirmDialogId);
    ASSERT_NE(Second, nullptr);
    Ctrl->Close();
    EXPECT_EQ(Ctrl->ConfirmDialogId, -1);
    EXPECT_NE(Second->GetState(), PELLWINDOW_OPEN) << "closed with the screen";
}

// ---- The class table ----

TEST(DaxMenuPartyPanelTableTest, RowsAreUniqueOnTheirNamesScreenAndEveryRegisteredPanelDerivesTheFrame)
{
    // These classes are asked for before the loop below looks panel classes up by name with
    // FindClass, which gives null for a class it doesn't know and so skips the check for that row.
    for (UClass* Class : {UDaxMenuPartyGoodsPanelTitle::StaticClass(), UDaxMenuPartyMascotPanelTitle::StaticClass(),
                          UDaxMenuPartyMemberPanelTitle::StaticClass(), UDaxMenuPartyQuestPanelTitle::StaticClass()})
        ASSERT_NE(Class, nullptr);
    // A class names its screen after "DaxMenuParty".
    const struct
    {
        const char* Word;
        EDaxPartyScreen Screen;
    } Words[] = {{"Top", EDaxPartyScreen::Top},           {"UnionBoard", EDaxPartyScreen::UnionBoard},
                 {"Member", EDaxPartyScreen::Member},     {"Goods", EDaxPartyScreen::Goods},
                 {"Quest", EDaxPartyScreen::Quest},       {"Mascot", EDaxPartyScreen::Mascot},
                 {"UnitInfoBig", EDaxPartyScreen::UnitInfoBig}, {"UnitInfoSmall", EDaxPartyScreen::UnitInfoSmall},
                 {"EquipSlot", EDaxPartyScreen::EquipSlot}};
    int32 Count = 0;
    const FDaxPartyPanelClassRow* Rows = DaxPartyPanel_ClassRows(Count);
    EXPECT_EQ(Count, 61) << "the party screens' 61 panel classes";
    std::set<std::string> Names;
    for (int32 I = 0; I < Count; ++I)
    {
        const FDaxPartyPanelClassRow& Row = Rows[I];
        const std::string Name = FString(Row.ClassName).ToUtf8();
        SCOPED_TRACE(Name);
        EXPECT_TRUE(Names.insert(Name).second) << "listed once";
        // Compares addresses, not contents: the lookup must lead back to this very row. A second
        // row with the same name would fail here as well as in the set above.
        EXPECT_EQ(DaxPartyPanel_FindClassRow(Row.ClassName), &Row);
        ASSERT_EQ(Name.rfind("DaxMenuParty", 0), 0u);
        // Twelve is the length of "DaxMenuParty", which the line above has just made sure of.
        const std::string Rest = Name.substr(12);
        if (Rest.rfind("EtcPanel", 0) == 0)
            EXPECT_EQ(Row.Screen, EDaxPartyScreen::Sort);
        else
        {
            // The word has to be followed by "Panel", so a short word can't match the start of a
            // longer one. For "UnitInfoBigPanelSkillList" the prefix "UnitInfoBigPanel" fits and
            // gives the screen UnitInfoBig. The "EtcPanel" classes are handled before this because
            // their name doesn't contain their screen's.
            const auto* Word = std::find_if(std::begin(Words), std::end(Words), [&](const auto& W)
                                            { return Rest.rfind(std::string(W.Word) + "Panel", 0) == 0; });
            ASSERT_NE(Word, std::end(Words));
            EXPECT_EQ(Row.Screen, Word->Screen);
        }
        EXPECT_TRUE(Row.AnimationPrefix && *Row.AnimationPrefix);
        // A panel class built into the program derives the frame.
        if (UClass* Class = FindClass(Row.ClassName))
        {
            EXPECT_TRUE(Class->IsChildOf(UDaxMenuPartyPanel::StaticClass()));
        }
    }
    // A controller's name begins like the panels' names but has no row, so the lookup must compare
    // whole names and give null when none fits.
    EXPECT_EQ(DaxPartyPanel_FindClassRow(TEXT("DaxMenuPartyTopCtrl")), nullptr);

    // The title family: one prefix, the roots of its layouts, each found from
    // its registered name.
    const struct
    {
        UClass* Class;
        EDaxPartyScreen Screen;
        int32 RootKey;
    } Titles[] = {{UDaxMenuPartyGoodsPanelTitle::StaticClass(), EDaxPartyScreen::Goods, 1},
                  {UDaxMenuPartyMascotPanelTitle::StaticClass(), EDaxPartyScreen::Mascot, 10},
                  {UDaxMenuPartyMemberPanelTitle::StaticClass(), EDaxPartyScreen::Member, 1},
                  {UDaxMenuPartyQuestPanelTitle::StaticClass(), EDaxPartyScreen::Quest, 1}};
    for (const auto& T : Titles)
    {
        const FDaxPartyPanelClassRow* Row = DaxPartyPanel_FindClassRow(T.Class->GetName());
        ASSERT_NE(Row, nullptr) << T.Class->GetName().ToUtf8();
        EXPECT_EQ(Row->Screen, T.Screen);
        EXPECT_EQ(Row->RootKey, T.RootKey);
        EXPECT_EQ(FString(Row->AnimationPrefix), FString(TEXT("party_hierarchy")));
    }
}

// ---- The panel frame ----

TEST_F(DaxMenuPartyFrameTest, APanelTakesTheSceneOfItsScreensControllerOnlyWhenTheIdResolvesToThatClass)
{
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    const int32 Goods = Windows->CreateWindow<UDaxPartyFrameTestGoodsCtrl>();
    const int32 Foreign = Windows->CreateWindow<UDaxPartyFrameTestCtrl>();
    int32 Gone = Windows->CreateWindow<UDaxPartyFrameTestGoodsCtrl>();
    // Copied before the call, so the case keeps the number of the removed window whatever
    // DestroyWindow does to the variable it is given.
    const int32 GoneId = Gone;
    Windows->DestroyWindow(Gone);
    const struct
    {
        const char* What;
        int32 GoodsId;
        bool bFound;
    } Cases[] = {{"the goods controller", Goods, true},
                 {"no id", -1, false},
                 {"a window of another class", Foreign, false},
                 {"a window gone", GoneId, false}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Set before Create, because the title looks its controller up during Init. The lookup
        // needs the id to name a living window and that window to be of the goods controller's
        // class; each of the last three cases breaks one of these.
        Party->GoodsCtrlId = C.GoodsId;
        auto* Title = Create<UDaxMenuPartyGoodsPanelTitle>();
        ASSERT_NE(Title, nullptr);
        EXPECT_EQ(Title->UIScene, C.bFound ? Scene : nullptr);
        EXPECT_EQ(Title->FindController() != nullptr, C.bFound);
        EXPECT_EQ(Title->FindControllerAs<UDaxMenuPartyGoodsCtrl>() != nullptr, C.bFound);
        EXPECT_EQ(Title->FindControllerAs<UDaxMenuPartyMemberCtrl>(), nullptr);
        EXPECT_EQ(Title->OwnedTexts.size(), C.bFound ? 1u : 0u) << "texts only from a scene";
        // The good id is put in place and the scene cleared, so an Init that ran in full again
        // would find the controller, take its scene and make a second text. The flag set by the
        // first Init has to stop it.
        Party->GoodsCtrlId = Goods;
        Title->UIScene = nullptr;
        Title->Init();
        EXPECT_EQ(Title->UIScene, nullptr) << "a second Init takes nothing again";
        EXPECT_EQ(Title->OwnedTexts.size(), C.bFound ? 1u : 0u) << "nor makes its texts again";
        Title->Close();
    }
    Party->GoodsCtrlId = -1;
}

TEST_F(DaxMenuPartyFrameTest, TheRootWidgetItselfStandsAtTheWindowAndOthersSumUpToTheRoot)
{
    // The three rows differ only in the last field, the root key: 1, 7, and -1 for no root. The
    // other fields play no part in positions.
    const FDaxPartyPanelClassRow AtRoot1{TEXT("x"), EDaxPartyScreen::None, TEXT("x"), 1};
    const FDaxPartyPanelClassRow AtRoot7{TEXT("x"), EDaxPartyScreen::None, TEXT("x"), 7};
    const FDaxPartyPanelClassRow NoRoot{TEXT("x"), EDaxPartyScreen::None, TEXT("x"), -1};
    const struct
    {
        const FDaxPartyPanelClassRow* Row;
        int32 Key;
        // With root 1, image 4 stands at its own (10, 20): the root's (30, 10) and the group's
        // (100, 50) are left out. Without a root the whole chain is summed: 100 + 30 + 10 = 140
        // and 50 + 10 + 20 = 80. A null row gives the same as root key -1. The root itself gives
        // 0, so it lands exactly on the window.
        float X, Y; // beside the window's (7, 3)
    } Cases[] = {
        {&AtRoot1, 1, 0.0f, 0.0f},    {&AtRoot1, 4, 10.0f, 20.0f},  {&AtRoot1, 7, 5.0f, 6.0f},
        {&AtRoot7, 7, 0.0f, 0.0f},    {&NoRoot, 4, 140.0f, 80.0f},  {&NoRoot, 1, 130.0f, 60.0f},
        {nullptr, 4, 140.0f, 80.0f},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(std::to_string(C.Row ? C.Row->RootKey : 0) + " " + std::to_string(C.Key));
        UDaxPartyFrameTestPanel* Panel = MakePanel(C.Row);
        const FVector2D At = Panel->GetWidgetPosition(C.Key);
        EXPECT_FLOAT_EQ(At.X, 7.0f + C.X);
        EXPECT_FLOAT_EQ(At.Y, 3.0f + C.Y);
        if (C.Key == 7)
        {
            const int32 Index = Panel->CreateWidgetText(7);
            ASSERT_EQ(Index, 0);
            ASSERT_TRUE(Panel->DrawWidgetText(Canvas.get(), Index, 1.0f, 2.0f));
            // A text puts no position into the return value, so the origin is read back from its
            // entry in the message system. It must hold the window, the widget and the (1, 2)
            // passed to the draw, added together.
            const FPellTextEntry* Text = Messages().FindText(Panel->OwnedTexts[0].Handle);
            ASSERT_NE(Text, nullptr);
            EXPECT_FLOAT_EQ(Text->OriginX, 7.0f + C.X + 1.0f);
            EXPECT_FLOAT_EQ(Text->OriginY, 3.0f + C.Y + 2.0f);
        }
        else
        {
            Tiles();
            ASSERT_TRUE(Panel->DrawImageWidget(Canvas.get(), C.Key));
            const std::vector<FTile> Drawn = Tiles();
            ASSERT_EQ(Drawn.size(), 1u);
            EXPECT_TRUE(Near(Drawn[0].X, 7.0f + C.X) && Near(Drawn[0].Y, 3.0f + C.Y))
                << Drawn[0].X << ", " << Drawn[0].Y;
        }
        Panel->Close();
    }
}

TEST_F(DaxMenuPartyFrameTest, AnOwnTextureReplacesOnlyTheDrawnTextureKeepingTheWidgetsCoordinates)
{
    const FDaxPartyPanelClassRow Row{TEXT("x"), EDaxPartyScreen::None, TEXT("x"), 1};
    UDaxPartyFrameTestPanel* Panel = MakePanel(&Row);
    UUIComp_DrawImage* Component = Cast<UPellUIImage>(Panel->FindChildWidget(4))->GetImageComponent();
    // Without this flag the image would not use the Coordinates that each case sets.
    Component->StyleFlags |= UIIMAGESTYLE_OverrideCoordinates;
    const struct
    {
        // Texels are divided by the widget's own 64, also when the 16 wide texture is drawn: 16 /
        // 64 = 0.25, where dividing by 16 would give 1. A width of 0 is expected as 0.01, not 0.
        // At 63.68 / 64 = 0.995 another 0.01 would pass the right edge, and there the expected
        // width is -0.01.
        float U, UL; // texels of the widget's 64-texel texture
        bool bOwn;
        float ExpectU, ExpectUL;
    } Cases[] = {{63.68f, 0.0f, true, 0.995f, -0.01f},
                 {32.0f, 0.0f, true, 0.5f, 0.01f},
                 {16.0f, 32.0f, true, 0.25f, 0.5f},
                 {16.0f, 32.0f, false, 0.25f, 0.5f}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(std::to_string(C.U) + " " + std::to_string(C.bOwn));
        Component->Coordinates.U = C.U;
        Component->Coordinates.UL = C.UL;
        Component->Coordinates.V = 0.0f;
        Component->Coordinates.VL = 32.0f;
        Tiles();
        // A null texture means the widget's own is drawn. The last two arguments shift the tile,
        // giving 7 + 10 + 2 = 19 across and 3 + 20 + 1 = 24 down.
        ASSERT_TRUE(Panel->DrawImageWidgetWithTexture(Canvas.get(), 4, C.bOwn ? Other : nullptr, 2.0f, 1.0f));
        const std::vector<FTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 1u);
        EXPECT_EQ(Drawn[0].Texture, C.bOwn ? Other->Resource : Texture->Resource);
        EXPECT_TRUE(Near(Drawn[0].U, C.ExpectU)) << Drawn[0].U;
        EXPECT_TRUE(Near(Drawn[0].UL, C.ExpectUL)) << Drawn[0].UL;
        EXPECT_TRUE(Near(Drawn[0].X, 7.0f + 10.0f + 2.0f) && Near(Drawn[0].Y, 3.0f + 20.0f + 1.0f));
    }

    // The texture replacement applies to texture images only. Once the widget holds a material,
    // the same call with Other must still draw the material.
    auto* Material = ConstructObject<UMaterialInstanceConstant>(Scene, FName(TEXT("mi_frame_test")));
    Component->SetImage(Material);
    Tiles();
    ASSERT_TRUE(Panel->DrawImageWidgetWithTexture(Canvas.get(), 4, Other));
    const std::vector<FTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_NE(Drawn[0].Material, nullptr) << "a material widget draws its material";
    EXPECT_NE(Drawn[0].Texture, Other->Resource);

    // With no alpha the call returns false and adds no tile, so a caller can tell from the result
    // that nothing was drawn.
    Panel->Color.A = 0.0f;
    EXPECT_FALSE(Panel->DrawImageWidgetWithTexture(Canvas.get(), 4, Other));
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(DaxMenuPartyFrameTest, LabelTextsComeFromTheKindsSheetOrAreBlankAndAnEntryWithoutItsWidgetDrawsNothing)
{
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("cmd_ok"), FCodes().Text(u"OK").Close()}});
    SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("misc_ok"), FCodes().Text(u"MI").Close()}});
    const struct
    {
        // The kind picks the sheet and the label is looked up in that sheet alone: "cmd_ok" exists
        // for kind 0 but is blank for kind 2. An unused kind, an empty label and a label without a
        // row give the same blank text, not a missing one.
        int32 Kind;
        const TCHAR* Label;
        FPellCodes Codes;
    } Cases[] = {
        {0, TEXT("cmd_ok"), FCodes().Text(u"OK").Close()},
        {2, TEXT("misc_ok"), FCodes().Text(u"MI").Close()},
        {2, TEXT("cmd_ok"), PellMenuScreen_BlankText()},
        {3, TEXT("cmd_ok"), PellMenuScreen_BlankText()},
        {0, TEXT(""), PellMenuScreen_BlankText()},
        {0, TEXT("cmd_missing"), PellMenuScreen_BlankText()},
    };
    const FDaxPartyPanelClassRow Row{TEXT("x"), EDaxPartyScreen::None, TEXT("x"), 1};
    UDaxPartyFrameTestPanel* Panel = MakePanel(&Row);
    // A box without size is the edge case for the Boxed check below: the text must still be marked
    // as boxed, though there is no room in it.
    Cast<UPellUITextBox>(Panel->FindChildWidget(7))->Size = {0.0f, 0.0f};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(FString(C.Label).ToUtf8() + " " + std::to_string(C.Kind));
        EXPECT_EQ(DaxPartyPanel_LabelText(C.Kind, C.Label), C.Codes);
        const int32 Index = Panel->CreateWidgetLabelText(7, C.Kind, C.Label);
        ASSERT_GE(Index, 0);
        const UPellGeneralWindow::FOwnedText& Entry = Panel->OwnedTexts[size_t(Index)];
        // The entry stores a marker in Value1 and the widget's key in Value2 instead of a
        // position. The widget is looked up when the text is drawn, which is why changing Value2
        // to 555 further down is enough to make the draw fail.
        EXPECT_EQ(Entry.Value1, PELLMENUSCREEN_TEXT_FROM_WIDGET) << "bound to its widget";
        EXPECT_EQ(Entry.Value2, 7);
        const FPellTextEntry* Text = Messages().FindText(Entry.Handle);
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->Codes, C.Codes);
        EXPECT_NE(Text->Boxed, 0) << "a text box's box is on, even of no size";
        EXPECT_TRUE(Panel->DrawWidgetText(Canvas.get(), Index)) << "drawn, blank or not";
    }
    EXPECT_EQ(Panel->CreateWidgetLabelText(4, 0, TEXT("cmd_ok")), -1) << "an image is no text widget";

    Panel->OwnedTexts[0].Value2 = 555;
    Tiles();
    EXPECT_FALSE(Panel->DrawWidgetText(Canvas.get(), 0)) << "its widget is not in the scene";
    EXPECT_TRUE(Tiles().empty());

    // A text box's own alignment: right-aligned in its 200 wide box, the text
    // ends at the box's right edge.
    auto* Box = Cast<UPellUITextBox>(Panel->FindChildWidget(7));
    Box->Size = {200.0f, 24.0f};
    std::vector<float> Right;
    // Alignment 1 is left and 3 is right. The text is made anew after each change of the box. The
    // box starts at 7 + 5 = 12 and ends at 212, so the second glyph must end before 112 when
    // left-aligned and beyond 192 when right-aligned.
    for (uint8 Align : {1, 3})
    {
        Box->m_HAlign = Align;
        const int32 Index = Panel->CreateWidgetLabelText(7, 0, TEXT("cmd_ok"));
        Tiles();
        ASSERT_TRUE(Panel->DrawWidgetText(Canvas.get(), Index));
        const std::vector<FTile> Glyphs = Tiles();
        ASSERT_EQ(Glyphs.size(), 2u);
        Right.push_back(Glyphs[1].X + Glyphs[1].W);
    }
    EXPECT_LT(Right[0], 7.0f + 5.0f + 100.0f) << "left-aligned";
    EXPECT_GT(Right[1], 7.0f + 5.0f + 180.0f) << "right-aligned";
}

TEST_F(DaxMenuPartyFrameTest, LayersAreBoundByTheRowsNamesIncludingTheTwoThatAreNotFormedFromAPrefix)
{
    // Each name gets its own duration; the decoys are what a formed name would find.
    const TCHAR* const Names[] = {TEXT("ks_Panel_01_start"),     TEXT("ks_Panel_01"),
                                  TEXT("ks_Panel_01_end"),       TEXT("ks_Panel_01_Panel_start"),
                                  TEXT("skilllist_Panel_start"), TEXT("skilllist_Panel"),
                                  TEXT("skill_list_Panel_end"),  TEXT("skilllist_Panel_end"),
                                  TEXT("money_Panel_start"),     TEXT("money_Panel"),
                                  TEXT("money_Panel_end")};
    // The durations run 1, 2, 3 and so on up to 11 in the order of Names. As no two are equal, a
    // layer's duration tells which of the objects was bound to it.
    float Duration = 1.0f;
    std::vector<UPellUIAnimPanel*> Anims;
    for (const TCHAR* Name : Names)
    {
        auto* Anim = ConstructObject<UPellUIAnimPanel>(Scene, FName(Name));
        Anim->m_Name = Name;
        Anim->m_Duration = Duration++;
        Scene->InsertChild(Anim);
        Anims.push_back(Anim);
    }
    // The layers of a window that binds the given objects itself.
    auto Reference = [this, &Anims](int32 Start, int32 Main, int32 End)
    {
        auto* Window = Create<UDaxPartyFrameTestPanel>();
        Window->BindLayer(PELLWINDOW_LAYER_START, Anims[size_t(Start)]);
        Window->BindLayer(PELLWINDOW_LAYER_MAIN, Anims[size_t(Main)]);
        Window->BindLayer(PELLWINDOW_LAYER_END, Anims[size_t(End)]);
        return Window;
    };
    const struct
    {
        const TCHAR* ClassName;
        // Indices into Names. The key signal's start is entry 0, not the decoy 3, and the skill
        // list's end is entry 6 with its extra underscore, not the decoy 7. The money panel is the
        // plain case, whose three names are its prefix with the usual endings.
        int32 Start, Main, End; // in Names
    } Cases[] = {{TEXT("DaxMenuPartyMemberPanelKeySignal"), 0, 1, 2},
                 {TEXT("DaxMenuPartyUnitInfoBigPanelSkillList"), 4, 5, 6},
                 {TEXT("DaxMenuPartyTopPanelMoney"), 8, 9, 10}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(FString(C.ClassName).ToUtf8());
        const FDaxPartyPanelClassRow* Row = DaxPartyPanel_FindClassRow(C.ClassName);
        ASSERT_NE(Row, nullptr);
        UDaxPartyFrameTestPanel* Panel = MakePanel(Row);
        // MakePanel leaves the panel open and white, which would hide what StartPanel does. Set
        // back to unopened, dim and transparent, it must come out opening and with full colour.
        Panel->State = PELLWINDOW_UNOPENED;
        Panel->Color = FLinearColor(0.2f, 0.2f, 0.2f, 0.0f);
        Panel->StartPanel();
        EXPECT_EQ(Panel->GetState(), PELLWINDOW_OPENING);
        EXPECT_EQ(Panel->Color, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
        const UDaxPartyFrameTestPanel* Expected = Reference(C.Start, C.Main, C.End);
        EXPECT_FLOAT_EQ(Panel->StartLayer.Duration, Expected->StartLayer.Duration);
        EXPECT_FLOAT_EQ(Panel->MainLayer.Duration, Expected->MainLayer.Duration);
        EXPECT_FLOAT_EQ(Panel->EndLayer.Duration, Expected->EndLayer.Duration);
        Panel->Close();
    }
}

// ---- The screen titles ----

TEST(DaxMenuPartyTitleLabelTest, TheGoodsAndMemberTitlesNameWhatTheirScreenIsDoing)
{
    const struct
    {
        // States 1 and 2 name the category, and a category outside the known ones (6 or -1) falls
        // back to the inventory label. States 3 and 4 give the equip label whatever the category
        // is; 0 and 5 give the inventory label even with category 3 set.
        int32 State, Category;
        const char* Label;
    } Goods[] = {{0, 3, "party_inventory"},         {1, 0, "cmd_weapons_and_shields"}, {2, 3, "item_category_material"},
                 {1, 5, "item_category_daiji"},     {1, 6, "party_inventory"},         {2, -1, "party_inventory"},
                 {3, 3, "cmd_change_equip"},        {4, 0, "cmd_change_equip"},        {5, 3, "party_inventory"}};
    for (const auto& C : Goods)
        EXPECT_EQ(FString(DaxPartyGoodsTitle_Label(C.State, C.Category)).ToUtf8(), C.Label)
            << C.State << " " << C.Category;
    const struct
    {
        // Mode 0 ignores the guild, mode 1 picks its label by it. Other modes, here 2 and -1, give
        // null, which tells the title to leave its text alone.
        int32 Mode;
        bool bFullGuild;
        const char* Label; // null: the text is kept
    } Member[] = {{0, false, "party_member"},  {0, true, "party_member"}, {1, true, "guilds_dismiss"},
                  {1, false, "guild2_dismiss"}, {2, true, nullptr},       {-1, false, nullptr}};
    for (const auto& C : Member)
    {
        const TCHAR* Label = DaxPartyMemberTitle_Label(C.Mode, C.bFullGuild);
        // A null is turned into the same word on both sides, since a std::string can't be made
        // from a null pointer.
        EXPECT_EQ(Label ? FString(Label).ToUtf8() : std::string("(kept)"), C.Label ? C.Label : "(kept)")
            << C.Mode << " " << C.bFullGuild;
    }
}

TEST_F(DaxMenuPartyFrameTest, ATitleDrawsInTheOverlayPassWithItsLabelAndKeepsItWithoutAController)
{
    // Glyphs the test font has.
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("quest"), FCodes().Text(u"OK").Close()},
                                                 {TEXT("mascot"), FCodes().Text(u"KO").Close()},
                                                 {TEXT("party_inventory"), FCodes().Text(u"OO").Close()},
                                                 {TEXT("party_member"), FCodes().Text(u"KK").Close()}});
    // The frame images of the four titles (4 stands in the root already).
    for (int32 Key : {2, 3, 6, 11, 12, 13})
        AddImage(Root, Key, Texture, {0.0f, 0.0f});
    // No controllers: each title is given the scene and started again.
    auto Start = [this](UDaxMenuPartyPanel* Title)
    {
        // Create has already run Init, without a scene and so without texts. Init works once only,
        // so its flag is cleared before it is called again, and the scene has to be in place by
        // then because the label's text box is looked up in it.
        EXPECT_EQ(Title->UIScene, nullptr) << "no controller, no scene";
        Title->UIScene = Scene;
        Title->ChildWidgets.clear();
        Title->SetFlag(PELLWINDOW_INITIALISED, false);
        Title->Init();
        Title->State = PELLWINDOW_OPEN;
        Title->Color = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    };
    const struct
    {
        UDaxMenuPartyPanel* Title;
        const char16_t* Shown;
    } Cases[] = {{Create<UDaxMenuPartyQuestPanelTitle>(), u"OK"},
                 {Create<UDaxMenuPartyMascotPanelTitle>(), u"KO"},
                 {Create<UDaxMenuPartyGoodsPanelTitle>(), u"OO"},
                 {Create<UDaxMenuPartyMemberPanelTitle>(), u"KK"}};
    for (const auto& C : Cases)
    {
        ASSERT_NE(C.Title, nullptr);
        SCOPED_TRACE(C.Title->GetClass()->GetName().ToUtf8());
        Start(C.Title);
        EXPECT_EQ(C.Title->GetLayer(), DAXPARTYTITLE_LAYER);
        EXPECT_TRUE(C.Title->HasFlag(PELLWINDOW_OVERLAY_PASS));
        ASSERT_EQ(C.Title->OwnedTexts.size(), 1u);
        // Looks the text up afresh at every call, so it gives the codes as they are now and not
        // those from the title's start.
        auto Shown = [&] { return Messages().FindText(C.Title->OwnedTexts[0].Handle)->Codes; };
        EXPECT_EQ(Shown(), FCodes().Text(C.Shown).Close());
        // Both Tick and Draw are run, because the titles refresh their label in different places:
        // the next test sees the goods title change in Draw and the member title in Tick. Without
        // a controller neither may replace the text.
        C.Title->Tick(1.0f / 30.0f);
        Tiles();
        C.Title->Draw(Canvas.get());
        EXPECT_EQ(Tiles().size(), 4u + 2u) << "four frame images and two glyphs";
        EXPECT_EQ(Shown(), FCodes().Text(C.Shown).Close()) << "kept without a controller";
        C.Title->Color.A = 0.0f;
        C.Title->Draw(Canvas.get());
        EXPECT_TRUE(Tiles().empty()) << "alpha 0: nothing";
    }

    // A layout without text box 7: no text, the images still draw.
    Root->RemoveChild(Root->FindChildById(7));
    // Created after text box 7 has left the scene, so its start finds no widget for the label. It
    // must then own no text at all, and Draw has to manage without one.
    auto* Bare = Create<UDaxMenuPartyQuestPanelTitle>();
    Start(Bare);
    EXPECT_TRUE(Bare->OwnedTexts.empty());
    Tiles();
    Bare->Draw(Canvas.get());
    EXPECT_EQ(Tiles().size(), 4u);
}

TEST_F(DaxMenuPartyFrameTest, TheGoodsTitleFollowsItsScreensStateAndTheMemberTitleItsModeAndTheGuild)
{
    ASSERT_NE(UDaxMenuGuild::StaticClass(), nullptr);
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("party_inventory"), FCodes().Text(u"IN").Close()},
                                                 {TEXT("item_category_material"), FCodes().Text(u"MA").Close()},
                                                 {TEXT("cmd_change_equip"), FCodes().Text(u"EQ").Close()},
                                                 {TEXT("party_member"), FCodes().Text(u"ME").Close()},
                                                 {TEXT("guilds_dismiss"), FCodes().Text(u"GD").Close()},
                                                 {TEXT("guild2_dismiss"), FCodes().Text(u"G2").Close()}});
    UDaxMenuParty* Party = DaxMenuParty_Get();
    Party->GoodsCtrlId = Windows->CreateWindow<UDaxMenuPartyGoodsCtrl>();
    auto* Goods = Windows->FindWindow<UDaxMenuPartyGoodsCtrl>(Party->GoodsCtrlId);
    ASSERT_NE(Goods, nullptr);
    // The scene is given before the title is created: the title takes it from the controller
    // during Init, and without it would own no text to check.
    Goods->Scene = Scene;
    auto* GoodsTitle = Create<UDaxMenuPartyGoodsPanelTitle>();
    ASSERT_EQ(GoodsTitle->OwnedTexts.size(), 1u);
    GoodsTitle->State = PELLWINDOW_OPEN;
    auto Text = [this](UPellGeneralWindow* Title) { return Messages().FindText(Title->OwnedTexts[0].Handle)->Codes; };
    EXPECT_EQ(Text(GoodsTitle), FCodes().Text(u"IN").Close());
    // Category selection, the item list of category 3 and its sub-menu, the
    // equip choice, and back.
    const struct
    {
        uint8 State;
        int32 Category;
        const char16_t* Shown;
    } Goes[] = {{0, 3, u"IN"}, {1, 3, u"MA"}, {2, 3, u"MA"}, {3, 3, u"EQ"}, {0, 3, u"IN"}};
    for (const auto& C : Goes)
    {
        // State and category are written directly, with no frame run in between. The label can
        // therefore change only through the title's own Draw, which reads the controller again
        // each time.
        Goods->CurrentState = C.State;
        Goods->m_Category = C.Category;
        GoodsTitle->Draw(Canvas.get());
        EXPECT_EQ(Text(GoodsTitle), FCodes().Text(C.Shown).Close()) << int32(C.State);
    }

    Party->MemberCtrlId = Windows->CreateWindow<UDaxMenuPartyMemberCtrl>();
    auto* Member = Windows->FindWindow<UDaxMenuPartyMemberCtrl>(Party->MemberCtrlId);
    ASSERT_NE(Member, nullptr);
    Member->Scene = Scene;
    auto* MemberTitle = Create<UDaxMenuPartyMemberPanelTitle>();
    ASSERT_EQ(MemberTitle->OwnedTexts.size(), 1u);
    UDaxMenuGuild* Guild = Menu->GetMenuGuild();
    ASSERT_NE(Guild, nullptr);
    const struct
    {
        // The order matters. Mode 2 keeps the text, so after a "G2" it must still show "G2"
        // although the guild is now full; "GD" there would mean mode 2 was treated like mode 1.
        // The mode 0 row between the dismiss rows makes the second "G2" a real change.
        uint8 Mode;
        bool bFullGuild;
        const char16_t* Shown;
    } Modes[] = {{1, true, u"GD"}, {1, false, u"G2"}, {0, true, u"ME"}, {1, false, u"G2"}, {2, true, u"G2"}};
    for (const auto& C : Modes)
    {
        Member->m_Mode = C.Mode;
        Guild->m_StateFlags = C.bFullGuild ? DAXGUILD_FULL : 0;
        // The member title reads the mode and the guild's flag in Tick; no draw is needed for its
        // text to change.
        MemberTitle->Tick(1.0f / 30.0f);
        EXPECT_EQ(Text(MemberTitle), FCodes().Text(C.Shown).Close()) << int32(C.Mode) << " " << C.bFullGuild;
    }
    // The flag and the two ids were set on the menu's own guild and party managers, so they are
    // put back to their resting values at the end.
    Guild->m_StateFlags = 0;
    Party->GoodsCtrlId = Party->MemberCtrlId = -1;
}
} // namespace
