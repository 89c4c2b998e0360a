// The union board's trooper count panel (its slide toward the trooper cards
// and the first two places, what it draws) and the 3D board panel (which
// piece stands on which cell, the members' models on their cells).
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelModelDisp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperSelect.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// Both fixtures write the controller's fields straight (CurrentState, m_PlacePos, m_TrooperList,
// PanelHandles), then tick or draw one panel, so no key presses are involved. The layout tests
// call DaxBoardModel_Layout and DaxBoardModel_SlotVariant without a fixture and compare them with
// hand-written tables. The model test then takes that layout as its expected result, so it proves
// that the panel follows the layout, while the tables prove the layout itself. Sheet rows have to
// be filled before a panel is made.
IMPLEMENT_CLASS(UDaxBoardPanelTestCtrl)

using namespace BoardKit;

namespace
{
// The scene's slide: the marker 375 stands 136 below the root 367.
constexpr float SLIDE_DISTANCE = 136.0f;
// A power of two, so the sums are exact in binary: one tick takes a slide from 0.5 to 0.75 or
// 0.25, and a full travel takes four ticks.
constexpr float STEP = 1.0f / 32.0f; // 8 x this = 0.25
} // namespace

// ---- Trooper count ----

class FBoardTrooperInfo : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        FDaxBoardPanelTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // looked for here before the panel is made on a half-built scene.
        ASSERT_FALSE(HasFatalFailure());
        // Has to precede Make: the slide distance test expects a valid m_CaptionText with no
        // further step after creation.
        SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("uboard_trooper_count"), FCodes().Text(u"TR").Close()}});
        Info = Make<UDaxMenuPartyUnionBoardPanelTrooperInfo>();
        ASSERT_NE(Info, nullptr);
    }
    float TopOf(const std::vector<FTile>& Tiles) const
    {
        float Top = 1e9f;
        for (const FTile& T : Tiles)
            Top = std::min(Top, T.Y);
        return Top;
    }
    UDaxMenuPartyUnionBoardPanelTrooperInfo* Info = nullptr;
};

TEST_F(FBoardTrooperInfo, TheSlideDistanceIsMeasuredFromTheScene)
{
    // SLIDE_DISTANCE is written by hand while the panel takes its value from the imported scene,
    // so moving either marker in the scene means changing the constant too.
    EXPECT_NEAR(Info->m_SlideDistance, SLIDE_DISTANCE, 1e-3f);
    EXPECT_GE(Info->m_CaptionText, 0);
}

TEST_F(FBoardTrooperInfo, SlidesInWithTheTrooperCardsOrTheFirstTwoPlacesElseOut)
{
    struct FCase
    {
        const char* What;
        int32 CardsState; // -1: no trooper cards
        uint8 BoardState;
        int32 PlacePos;
        float Start, End;
    };
    // The rows follow the decision in order: no cards means out, whatever the place; open or
    // showing cards mean in, whatever the board state; hidden cards leave it to the placement
    // state with place 0 or 1. The last two rows test the clamp: 0.9 + 0.25 = 1.15 is held at 1,
    // and 0.1 - 0.25 = -0.15 is held at 0.
    const FCase Cases[] = {
        {"no cards: out even at the leader's place", -1, DAXPARTYBOARD_STATE_PLACEMENT, 0, 0.5f, 0.25f},
        {"cards open", PELLWINDOW_OPEN, DAXPARTYBOARD_STATE_UNIONS, 3, 0.5f, 0.75f},
        {"cards showing again", PELLWINDOW_SHOWING, DAXPARTYBOARD_STATE_UNIONS, 3, 0.5f, 0.75f},
        {"cards hidden, second place", PELLWINDOW_HIDDEN, DAXPARTYBOARD_STATE_PLACEMENT, 1, 0.5f, 0.75f},
        {"cards hidden, third place", PELLWINDOW_HIDDEN, DAXPARTYBOARD_STATE_PLACEMENT, 2, 0.5f, 0.25f},
        {"cards hidden, not placing", PELLWINDOW_HIDDEN, DAXPARTYBOARD_STATE_COMMANDS, 0, 0.5f, 0.25f},
        {"held at 1", PELLWINDOW_OPEN, DAXPARTYBOARD_STATE_UNIONS, 0, 0.9f, 1.0f},
        {"held at 0", -1, DAXPARTYBOARD_STATE_UNIONS, 0, 0.1f, 0.0f},
    };
    UDaxMenuPartyUnionBoardPanelTrooperSelect* Cards =
        Make<UDaxMenuPartyUnionBoardPanelTrooperSelect>(DAXPARTYBOARD_PANEL_TROOPER_SELECT);
    ASSERT_NE(Cards, nullptr);
    // Kept because the loop overwrites the handle with -1 for the cases without cards and needs it
    // back for the others.
    const int32 CardsId = Ctrl->PanelHandles[DAXPARTYBOARD_PANEL_TROOPER_SELECT];
    for (const FCase& C : Cases)
    {
        Ctrl->PanelHandles[DAXPARTYBOARD_PANEL_TROOPER_SELECT] = C.CardsState < 0 ? -1 : CardsId;
        // With a handle of -1 the window keeps the state of the case before. In the last row it is
        // still open, yet the slide must go out, so the handle decides and not the window.
        if (C.CardsState >= 0)
            Cards->SetState(C.CardsState);
        Ctrl->CurrentState = C.BoardState;
        Ctrl->m_PlacePos = C.PlacePos;
        Info->m_Slide = C.Start;
        Info->Tick(STEP);
        EXPECT_NEAR(Info->m_Slide, C.End, 1e-4f) << C.What;
    }
}

TEST_F(FBoardTrooperInfo, DrawsTheCaptionAndTheCountMovedDownByTheSlide)
{
    // Four entries, of which the last is the leave-empty choice, so the number drawn is 3.
    Ctrl->m_TrooperList = {4, 6, 5, -1};
    Info->m_Slide = 0.0f;
    const std::vector<FTile> Resting = Draw(Info);
    ASSERT_FALSE(Resting.empty());
    EXPECT_EQ(Numbers(Resting), std::vector<int32>{3}) << "the trailing leave-empty entry is not counted";
    EXPECT_NE(Text(Resting).find(u"TR"), std::u16string::npos);

    Info->m_Slide = 0.5f;
    const std::vector<FTile> Half = Draw(Info);
    // The tiles are compared by index below, so both draws must give the same number of them. At
    // slide 0.5 each one lies 136 / 2 = 68 lower, with X unchanged.
    ASSERT_EQ(Half.size(), Resting.size());
    for (size_t I = 0; I < Half.size(); ++I)
    {
        EXPECT_NEAR(Half[I].Y - Resting[I].Y, SLIDE_DISTANCE / 2.0f, 1e-3f) << I;
        EXPECT_NEAR(Half[I].X, Resting[I].X, 1e-3f) << I;
    }
    Ctrl->m_TrooperList = {4, -1, 6};
    EXPECT_EQ(Numbers(Draw(Info)), std::vector<int32>{3}) << "only a trailing -1 is left out";
}

TEST_F(FBoardTrooperInfo, WithoutTheBoardItNeitherDrawsNorSlides)
{
    Party->UnionBoardCtrlId = -1;
    // Starts midway so that a move either way would show; from 0 or 1 the clamp could hide one.
    Info->m_Slide = 0.5f;
    Info->Tick(STEP);
    EXPECT_FLOAT_EQ(Info->m_Slide, 0.5f);
    EXPECT_TRUE(Draw(Info).empty());
}

// ---- 3D board ----

TEST(DaxBoardModelLayout, EachCellGetsItsPieceAndMember)
{
    // Piece numbers run in cell order within a kind: rows 0 and 1 are ten open cells, so row 1,
    // column 4 gets the first open piece + 9. Members count from position 1, so position 3 gets
    // the first member piece + 2. When position 2 is being chosen it takes the marker instead, and
    // position 3 moves up to + 1.
    struct FCase
    {
        const char* What;
        int32 Formation; // -1: the line
        int32 Choosing;
        int32 Row, Column;
        int32 Piece, Position;
    };
    // The line: rows 0-2 open, every position in row 2.
    const FCase Cases[] = {
        {"first open cell", -1, -1, 0, 0, DAXBOARDMODEL_OPEN_FIRST, -1},
        {"last open cell", -1, -1, 1, 4, DAXBOARDMODEL_OPEN_FIRST + 9, -1},
        {"first closed cell", -1, -1, 3, 0, DAXBOARDMODEL_CLOSED_FIRST, -1},
        {"last closed cell", -1, -1, 4, 4, DAXBOARDMODEL_CLOSED_FIRST + 9, -1},
        {"the leader", -1, -1, 2, 0, DAXBOARDMODEL_LEADER, 0},
        {"a member", -1, -1, 2, 3, DAXBOARDMODEL_MEMBER_FIRST + 2, 3},
        {"the place being chosen", -1, 2, 2, 2, DAXBOARDMODEL_CHOOSING, 2},
        {"the member after it", -1, 2, 2, 3, DAXBOARDMODEL_MEMBER_FIRST + 1, 3},
        {"the leader being chosen", -1, 0, 2, 0, DAXBOARDMODEL_CHOOSING, 0},
    };
    for (const FCase& C : Cases)
    {
        const auto Cells = DaxBoardModel_Layout(FDaxBoardFormation(), C.Choosing);
        // Cells are stored row by row, five to a row: row 2, column 3 is index 13.
        const FDaxBoardModelCell& Cell = Cells[size_t(5 * C.Row + C.Column)];
        EXPECT_EQ(Cell.Piece, C.Piece) << C.What;
        EXPECT_EQ(Cell.Position, C.Position) << C.What;
    }
}

TEST(DaxBoardModelLayout, NoPieceIsUsedTwiceAndTwoPositionsOnOneCellStayWithinTheSlots)
{
    FDaxBoardFormation Shared;
    // Row and column pairs, one for each position: 0 to 2 stand on row 0, columns 0 to 2, and both
    // 3 and 4 on row 3, column 3. That leaves four occupied cells for five positions, so 21 cells
    // need an open or closed piece instead of 20.
    Shared.Places = {0, 0, 0, 1, 0, 2, 3, 3, 3, 3}; // positions 3 and 4 on one cell
    Shared.FrontRows = {1, 1, 0, 0, 1};
    for (const FDaxBoardFormation& F : {FDaxBoardFormation(), Shared})
    {
        const auto Cells = DaxBoardModel_Layout(F, -1);
        std::set<int32> Used;
        for (const FDaxBoardModelCell& Cell : Cells)
        {
            ASSERT_GE(Cell.Piece, 0);
            EXPECT_GE(DaxBoardModel_SlotVariant(Cell.Piece), 0) << Cell.Piece;
            // insert reports false for a number already in the set. A slot holds one model, which
            // cannot stand on two cells.
            EXPECT_TRUE(Used.insert(Cell.Piece).second) << Cell.Piece;
        }
    }
    const auto Cells = DaxBoardModel_Layout(Shared, -1);
    EXPECT_EQ(Cells[size_t(5 * 3 + 3)].Position, 4) << "the later position stands there";
    // Closed row 2 beyond the three placed cells.
    EXPECT_EQ(DaxBoardModel_SlotVariant(Cells[size_t(5 * 2 + 0)].Piece), 1);
    EXPECT_EQ(DaxBoardModel_SlotVariant(Cells[size_t(5 * 4 + 0)].Piece), 0);
}

TEST(DaxBoardModelLayout, SlotVariants)
{
    // Takes both ends of the longer runs, and the gaps 25, 51 and 57, which have no variant. The
    // model test relies on this: a piece slot has a model exactly when its variant is not
    // negative.
    const std::pair<int32, int32> Cases[] = {{0, 0},  {24, 0}, {25, -1}, {26, 1}, {50, 1}, {51, -1}, {52, 2},
                                             {53, 3}, {56, 3}, {57, -1}, {58, 4}, {59, -1}, {-1, -1}};
    for (const auto& [Slot, Variant] : Cases)
        EXPECT_EQ(DaxBoardModel_SlotVariant(Slot), Variant) << Slot;
}

class FBoardModelDisp : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        FDaxBoardPanelTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Ctrl->m_UnionCursor = 0;
    }
    void TearDown() override
    {
        // The models are held by the global actor and not by the panel, so they are destroyed
        // here, before the base class takes its setup down and before the mesh they are drawn with
        // loses its root.
        if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
            for (int32 Slot = 0; Slot < int32(Global->MenuModels.size()); ++Slot)
                MenuModel_Destroy(Slot);
        FDaxBoardPanelTest::TearDown();
        for (UObject* Kept : KeptObjects)
            Kept->RemoveFromRoot();
    }
    // The characters 0-4 and the board's piece row (labelled, row 5), all
    // drawn with one empty mesh.
    void ModelRows()
    {
        const int32 Sheet = QuorPlanSheet::unit_characters;
        Sheets.SetRows(Sheet, int32(sizeof(FQuorPlanDataunit_charactersSt)), CHARACTERS + 1);
        // The piece row comes after the characters and is found by its label, not by its number.
        Set->Sheets[size_t(Sheet)].Labels[size_t(CHARACTERS)] = FName(DAXBOARDMODEL_PIECE_LABEL);
        Sheets.AddMember(Sheet, TEXT("km_StrNo_model_name"), QPMT_String,
                         int32(offsetof(FQuorPlanDataunit_charactersSt, km_StrNo_model_name)), 0, 0);
        // The length is given so that the terminating zero is stored too; a string_view made from
        // the literal alone would stop before it.
        const int32 Name = Sheets.AddString(std::string_view("MO2010\0", 7));
        for (int32 R = 0; R <= CHARACTERS; ++R)
        {
            Sheets.Poke<int32>(Sheet, R, int32(offsetof(FQuorPlanDataunit_charactersSt, km_StrNo_model_name)), Name);
            if (R < CHARACTERS)
                BattleRecord_FindRow<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, R)->km_name_id =
                    u_short(R);
        }
        // Looked up first, so that a mesh still alive from an earlier test is used again. One made
        // here is rooted against garbage collection and noted for TearDown to release.
        if (!FindObject<USkeletalMesh>(CreatePackage(TEXT("MO2010_00_00")), TEXT("MO2010_SK_00")))
        {
            auto* Mesh = ConstructObject<USkeletalMesh>(USkeletalMesh::StaticClass(), CreatePackage(TEXT("MO2010_00_00")),
                                                        FName(TEXT("MO2010_SK_00")));
            Mesh->LODModels.emplace_back();
            Mesh->AddToRoot();
            KeptObjects.push_back(Mesh);
        }
    }
    // A slot without an actor counts as not shown, so callers can pass every slot's handle,
    // including the -1 of slots that have no model.
    static bool Shown(int32 Handle)
    {
        const AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Handle);
        return Actor && !Actor->bHidden;
    }
    static FVector Where(int32 Handle)
    {
        const AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Handle);
        // Without an actor this gives a default vector, and two missing models would seem to stand
        // together. Check that the model exists before comparing places.
        return Actor ? Actor->Location : FVector();
    }
    std::vector<UObject*> KeptObjects;
};

TEST_F(FBoardModelDisp, WithoutThePieceRowNoModelIsMadeAndTheTickCopes)
{
    auto* Board = Make<UDaxMenuPartyUnionBoardPanelModelDisp>();
    ASSERT_NE(Board, nullptr);
    for (int32 Slot = 0; Slot < DAXBOARDMODEL_PIECE_SLOTS; ++Slot)
        EXPECT_EQ(Board->GetModel(Slot), -1) << Slot;
    Frames(2);
    EXPECT_EQ(Board->m_Units, (std::array<int32, 5>{0, 1, 2, -1, -1})) << "the members are still followed";
}

TEST_F(FBoardModelDisp, PiecesAndMembersStandOnTheFormationsCells)
{
    ModelRows();
    auto* Board = Make<UDaxMenuPartyUnionBoardPanelModelDisp>();
    ASSERT_NE(Board, nullptr);
    for (int32 Slot = 0; Slot < DAXBOARDMODEL_PIECE_SLOTS; ++Slot)
        EXPECT_EQ(Board->GetModel(Slot) >= 0, DaxBoardModel_SlotVariant(Slot) >= 0) << Slot;

    // Union 0 (members 0, 1, 2) in the wedge: positions on 1-2, 2-1, 2-3.
    PartyData_Union(0)->km_jin_id = 1;
    Frames(2);
    EXPECT_EQ(Board->m_Formation, 1);
    const auto Cells = DaxBoardModel_Layout(DaxBoardForm_ReadFormation(1), -1);
    int32 ShownPieces = 0;
    for (int32 Slot = 0; Slot < DAXBOARDMODEL_PIECE_SLOTS; ++Slot)
        ShownPieces += Shown(Board->GetModel(Slot)) ? 1 : 0;
    // One piece for each cell. Slots 0-24 and 26-50 alone hold 50 models, so the unused ones have
    // to be hidden.
    EXPECT_EQ(ShownPieces, DAXBOARDFORM_CELLS);
    for (int32 P = 0; P < 5; ++P)
    {
        const int32 Model = Board->GetModel(DAXBOARDMODEL_UNIT_FIRST + P);
        EXPECT_EQ(Model >= 0, P < 3) << P;
        if (Model < 0)
            continue;
        EXPECT_TRUE(Shown(Model)) << P;
        // The distance equals the cell count when no cell has the position, which the assertion
        // below catches before the index is used.
        const int32 Cell = int32(std::find_if(Cells.begin(), Cells.end(),
                                              [P](const FDaxBoardModelCell& C) { return C.Position == P; }) -
                                 Cells.begin());
        ASSERT_LT(Cell, DAXBOARDFORM_CELLS);
        const FVector Piece = Where(Board->GetModel(Cells[size_t(Cell)].Piece));
        const FVector Unit = Where(Model);
        EXPECT_NEAR(Unit.X, Piece.X, 1e-3f) << P;
        EXPECT_NEAR(Unit.Y, Piece.Y, 1e-3f) << P;
        EXPECT_NEAR(Unit.Z, Piece.Z, 1e-3f) << P;
    }

    // A member changed within the union (as the placement previews it): the
    // model is made again; the place being chosen takes the marker piece.
    const int32 Before = Board->GetModel(DAXBOARDMODEL_UNIT_FIRST + 1);
    PartyData_Union(0)->km_charcter_id1 = 4;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_PlacePos = 1;
    Frames(2);
    EXPECT_EQ(Board->m_Units[1], 4);
    EXPECT_NE(Board->GetModel(DAXBOARDMODEL_UNIT_FIRST + 1), -1);
    // Fails only if the old handle still has a shown actor while the new model has another handle.
    // A reused handle is accepted, so the two handles are not simply expected to differ.
    EXPECT_FALSE(MenuModel_GetActor(Before) && Board->GetModel(DAXBOARDMODEL_UNIT_FIRST + 1) != Before &&
                 Shown(Before))
        << "the old model is gone";
    EXPECT_TRUE(Shown(Board->GetModel(DAXBOARDMODEL_CHOOSING)));

    // Hidden panel: every model hidden.
    Board->StatusBits &= ~PELLWINDOW_STATUS_VISIBLE;
    // The models are actors in the world and not part of the window's drawing, so it takes a tick
    // of the panel to hide them.
    Frames(1);
    for (int32 Slot = 0; Slot < DAXBOARDMODEL_SLOTS; ++Slot)
        EXPECT_FALSE(Shown(Board->GetModel(Slot))) << Slot;
}
