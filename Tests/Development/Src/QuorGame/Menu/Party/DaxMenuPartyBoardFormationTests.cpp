// The union board's formation board, formation list, formation help and
// candidate count plate: what each draws from the board controller's fields
// and the sheets, and what the list writes back into the controller.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxBoardPanelTestCtrl)

using namespace BoardKit;

namespace
{
bool Near(float A, float B, float Tolerance = 1e-3f)
{
    return std::fabs(A - B) < Tolerance;
}

// The scene's cell layout: the list at (22, 22) below the root, 72 pitch;
// the plate 1 in, the face 7 in; the plate's and the frame's own colours.
constexpr float CELL_AT = 22.0f, PITCH = 72.0f, PLATE_IN = 1.0f;
constexpr float PLATE_RGB[3] = {0.30f, 0.36f, 0.44f};
constexpr float FRAME_RGB[3] = {0.55f, 0.55f, 0.60f};

// What one cell drew: each of its three copies' tint (its "Color" over the
// widget's own colour) when drawn, and the plate's switch.
struct FCellLook
{
    bool bPlate = false, bFace = false, bFrame = false;
    FLinearColor Plate, Face, Frame;
    float Switch = -1.0f;
    FVector2D PlateAt{0.0f, 0.0f};
};

FLinearColor Over(const FLinearColor& C, const float* Base)
{
    return FLinearColor(C.R / Base[0], C.G / Base[1], C.B / Base[2], C.A);
}
bool SameTint(const FLinearColor& C, float R, float G, float B)
{
    return Near(C.R, R) && Near(C.G, G) && Near(C.B, B);
}
} // namespace

class FDaxBoardFormationTest : public FDaxBoardPanelTest
{
protected:
    UDaxMenuPartyUnionBoardPanelFormBoard* Board()
    {
        auto* Panel = Make<UDaxMenuPartyUnionBoardPanelFormBoard>(DAXPARTYBOARD_PANEL_FORM_BOARD);
        if (Panel)
        {
            Panel->SetUnion(0, 1);
            Panel->SetFormation(0, 1);
        }
        return Panel;
    }
    FCellLook Look(UDaxMenuPartyUnionBoardPanelFormBoard* Panel, const std::vector<FTile>& Tiles, int32 Cell)
    {
        FCellLook Out;
        const auto Copy = [&](int32 K) -> UMaterialInstanceConstant*
        {
            const size_t Slot = size_t(3 * Cell + K);
            return Slot < Panel->MaterialCopies.size() ? Panel->MaterialCopies[Slot] : nullptr;
        };
        const auto Drawn = [&](UMaterialInstanceConstant* M, FVector2D* At)
        {
            if (!M)
                return false;
            EXPECT_NE(M->GetRenderProxy(), nullptr);
            for (const FTile& T : Tiles)
                if (T.Material == M->GetRenderProxy())
                {
                    if (At)
                        *At = FVector2D(T.X, T.Y);
                    return true;
                }
            return false;
        };
        FLinearColor C;
        if ((Out.bPlate = Drawn(Copy(0), &Out.PlateAt)))
        {
            Copy(0)->GetVectorParameterValue(FName(TEXT("Color")), C);
            Out.Plate = Over(C, PLATE_RGB);
            Copy(0)->GetScalarParameterValue(FName(TEXT("anim_switch")), Out.Switch);
        }
        if ((Out.bFace = Drawn(Copy(1), nullptr)))
        {
            Copy(1)->GetVectorParameterValue(FName(TEXT("Color")), Out.Face);
        }
        if ((Out.bFrame = Drawn(Copy(2), nullptr)))
        {
            Copy(2)->GetVectorParameterValue(FName(TEXT("Color")), C);
            Out.Frame = Over(C, FRAME_RGB);
        }
        return Out;
    }
    static int32 CellOf(int32 Row, int32 Column) { return 5 * Row + Column; }
};

// ---- Formation board ----

TEST_F(FDaxBoardFormationTest, BoardReadsFormationPlacesAndFrontRows)
{
    // Formation 3 with its board rows from 18: rows 18 and 19 exist, the
    // last three slots keep the line's places.
    BoardFormations(1);
    Sheets.Poke<int16>(QuorPlanSheet::battle_jin_data, FORMATIONS, JIN_ROWS_AT, 18);
    struct FCase
    {
        int32 Formation;
        std::array<int32, 5> Front;
        std::array<int32, 10> Places;
    };
    const std::vector<FCase> Cases = {
        {0, {1, 1, 1, 0, 0}, {2, 0, 2, 1, 2, 2, 2, 3, 2, 4}},
        {1, {1, 1, 0, 0, 0}, {1, 2, 2, 1, 2, 3, 3, 0, 3, 4}},
        {2, {1, 1, 0, 0, 0}, {4, 2, 1, 1, 1, 3, 2, 0, 2, 4}},
        {3, {0, 0, 1, 1, 0}, {0, 0, 0, 1, 0, 2, 3, 3, 3, 3}},
        // No formation, a row past the sheet: the line.
        {-1, {1, 1, 1, 0, 0}, {2, 0, 2, 1, 2, 2, 2, 3, 2, 4}},
        {99, {1, 1, 1, 0, 0}, {2, 0, 2, 1, 2, 2, 2, 3, 2, 4}},
        // Board rows 18, 19 of formation 3 (slots 0, 1); the rest the line.
        {FORMATIONS, {1, 0, 1, 0, 0}, {3, 3, 3, 3, 2, 2, 2, 3, 2, 4}},
    };
    for (const FCase& C : Cases)
    {
        const FDaxBoardFormation Read = DaxBoardForm_ReadFormation(C.Formation);
        EXPECT_EQ(Read.FrontRows, C.Front) << C.Formation;
        EXPECT_EQ(Read.Places, C.Places) << C.Formation;
    }
    // Cells past the board wrap into it (row 7 -> 2, column 9 -> 4).
    Sheets.Poke<uint8>(QuorPlanSheet::battle_jin_formation, 0, 1, 0x79);
    EXPECT_EQ(DaxBoardForm_ReadFormation(0).Places[0], 2);
    EXPECT_EQ(DaxBoardForm_ReadFormation(0).Places[1], 4);
}

TEST_F(FDaxBoardFormationTest, BoardCellMapLetsTheLaterSlotWinASharedCell)
{
    const auto Map = DaxBoardForm_CellMap({0, 0, 0, 1, 0, 2, 3, 3, 3, 3});
    EXPECT_EQ(Map[size_t(CellOf(3, 3))], 4);
    EXPECT_EQ(std::count(Map.begin(), Map.end(), 3), 0);
    EXPECT_EQ(std::count(Map.begin(), Map.end(), -1), 25 - 4);
}

TEST_F(FDaxBoardFormationTest, BoardDrawsCellsTintsFacesFramesAndNumbers)
{
    // Union 0: characters 0, 1, 2 in slots 0-2; slots 3 and 4 empty. The
    // line formation: every slot in row 2.
    auto* Panel = Board();
    ASSERT_NE(Panel, nullptr);
    const std::vector<FTile> Tiles = Draw(Panel);
    for (int32 R = 0; R < 5; ++R)
        for (int32 C = 0; C < 5; ++C)
        {
            const FCellLook L = Look(Panel, Tiles, CellOf(R, C));
            SCOPED_TRACE(testing::Message() << "cell " << R << "," << C);
            ASSERT_TRUE(L.bPlate);
            EXPECT_TRUE(Near(L.PlateAt.X, Panel->X + CELL_AT + PLATE_IN + PITCH * float(C)));
            EXPECT_TRUE(Near(L.PlateAt.Y, Panel->Y + CELL_AT + PLATE_IN + PITCH * float(R)));
            EXPECT_TRUE(Near(L.Switch, 0.0f));
            if (R != 2)
            {
                // Empty: front rows 0-1 bare, rear rows 3-4 tinted.
                EXPECT_TRUE(R < 2 ? SameTint(L.Plate, 1.0f, 1.0f, 1.0f)
                                  : SameTint(L.Plate, 0.85f, 1.5f, 1.5f));
                EXPECT_FALSE(L.bFace);
                EXPECT_FALSE(L.bFrame);
                continue;
            }
            const int32 Slot = C;
            EXPECT_TRUE(Slot == 0 ? SameTint(L.Plate, 6.25f, 5.0f, 1.25f)
                                  : SameTint(L.Plate, 1.25f, 1.25f, 3.75f));
            EXPECT_EQ(L.bFace, Slot <= 2);
            ASSERT_TRUE(L.bFrame);
            if (Slot == 0)
                EXPECT_TRUE(SameTint(L.Frame, 5.0f, 4.0f, 1.0f));
            else if (Slot <= 2)
                EXPECT_TRUE(SameTint(L.Frame, 1.0f, 1.0f, 3.0f));
            else
                EXPECT_TRUE(SameTint(L.Frame, 1.0f, 1.0f, 1.0f));
        }
    EXPECT_EQ(Numbers(Tiles), (std::vector<int32>{1, 2, 3, 4, 5}));
}

TEST_F(FDaxBoardFormationTest, BoardPlacesSlotsByFormationAndHidesTheCoveredSlot)
{
    auto* Panel = Board();
    ASSERT_NE(Panel, nullptr);
    // Union 1 led by character 3; formation 3 puts slots 3 and 4 on (3, 3).
    SetMembers(1, {3, -1, -1, 4, -1});
    Panel->SetUnion(1, 1);
    Panel->SetFormation(3, 1);
    const std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_TRUE(Look(Panel, Tiles, CellOf(0, 0)).bFace);
    // Character 4 stood in slot 3, under slot 4: not drawn anywhere.
    const FCellLook Shared = Look(Panel, Tiles, CellOf(3, 3));
    EXPECT_FALSE(Shared.bFace);
    EXPECT_TRUE(SameTint(Shared.Frame, 1.0f, 1.0f, 1.0f));
    int32 Faces = 0;
    for (int32 Cell = 0; Cell < 25; ++Cell)
        Faces += Look(Panel, Tiles, Cell).bFace ? 1 : 0;
    EXPECT_EQ(Faces, 1);
    // Numbers 1, 2, 3 in row 0 and the winner 5 at (3, 3).
    EXPECT_EQ(Numbers(Tiles), (std::vector<int32>{1, 2, 3, 5}));
    // Board row 4 is a rear row, row 3 a front row of this formation.
    EXPECT_TRUE(SameTint(Look(Panel, Tiles, CellOf(3, 0)).Plate, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(SameTint(Look(Panel, Tiles, CellOf(4, 0)).Plate, 0.85f, 1.5f, 1.5f));
}

TEST_F(FDaxBoardFormationTest, BoardSetFormationAndSetUnionForceRules)
{
    auto* Panel = Make<UDaxMenuPartyUnionBoardPanelFormBoard>(DAXPARTYBOARD_PANEL_FORM_BOARD);
    ASSERT_NE(Panel, nullptr);
    struct FCase
    {
        int32 Id, Force, Applied;
    };
    for (const FCase& C : std::vector<FCase>{{2, 0, 0}, {2, 1, -1}, {-1, 1, -2}, {-1, 0, 0}})
    {
        Panel->m_AppliedFormation = Panel->m_AppliedUnion = 0;
        Panel->SetFormation(C.Id, C.Force);
        Panel->SetUnion(C.Id, C.Force);
        EXPECT_EQ(Panel->m_Formation, C.Id);
        EXPECT_EQ(Panel->m_AppliedFormation, C.Applied) << C.Id << " " << C.Force;
        EXPECT_EQ(Panel->m_Union, C.Id);
        EXPECT_EQ(Panel->m_AppliedUnion, C.Applied) << C.Id << " " << C.Force;
    }

    // Before any formation was read: the line, rows 0-2 front.
    Panel->SetUnion(0, 0);
    Panel->m_Formation = Panel->m_AppliedFormation = 1;
    std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_TRUE(Look(Panel, Tiles, CellOf(2, 4)).bFrame);
    EXPECT_TRUE(SameTint(Look(Panel, Tiles, CellOf(3, 0)).Plate, 0.85f, 1.5f, 1.5f));

    Panel->SetFormation(1, 1);
    Draw(Panel);
    EXPECT_EQ(Panel->m_Places[0], 1);
    // The same id unforced keeps the places read, even after the sheet
    // changed; forced, they are read again.
    Sheets.Poke<uint8>(QuorPlanSheet::battle_jin_formation, 5, 1, 0x44);
    Panel->SetFormation(1, 0);
    Draw(Panel);
    EXPECT_EQ(Panel->m_Places[0], 1);
    Panel->SetFormation(1, 1);
    Draw(Panel);
    EXPECT_EQ(Panel->m_Places[0], 4);
    EXPECT_EQ(Panel->m_Places[1], 4);
}

TEST_F(FDaxBoardFormationTest, BoardHighlightsOnlyTheSlotBeingPlaced)
{
    auto* Panel = Board();
    ASSERT_NE(Panel, nullptr);
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_PlacePos = 1;
    std::vector<FTile> Tiles = Draw(Panel);
    for (int32 Cell = 0; Cell < 25; ++Cell)
    {
        const FCellLook L = Look(Panel, Tiles, Cell);
        const bool bPlaced = Cell == CellOf(2, 1);
        EXPECT_TRUE(Near(L.Switch, bPlaced ? 1.0f : 0.0f)) << Cell;
        if (bPlaced)
            EXPECT_TRUE(SameTint(L.Plate, 1.0f, 3.75f, 7.5f));
    }
    // The step on slot 3, which slot 4 covers in formation 3: nothing lit.
    Panel->SetFormation(3, 1);
    Ctrl->m_PlacePos = 3;
    Tiles = Draw(Panel);
    for (int32 Cell = 0; Cell < 25; ++Cell)
        EXPECT_TRUE(Near(Look(Panel, Tiles, Cell).Switch, 0.0f)) << Cell;
    // Outside the placement the step means nothing.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_FORMATION;
    Ctrl->m_PlacePos = 0;
    Tiles = Draw(Panel);
    EXPECT_TRUE(SameTint(Look(Panel, Tiles, CellOf(0, 0)).Plate, 6.25f, 5.0f, 1.25f));
}

TEST_F(FDaxBoardFormationTest, BoardDrawsNothingWithoutAnEnabledUnionFormationOrController)
{
    auto* Panel = Board();
    ASSERT_NE(Panel, nullptr);
    ASSERT_FALSE(Draw(Panel).empty());
    struct FCase
    {
        const char* What;
        int32 Union, Formation;
    };
    for (const FCase& C : std::vector<FCase>{{"disabled union", 2, 0},
                                             {"union past the sheet", 7, 0},
                                             {"no union", -1, 0},
                                             {"no formation", 0, -1}})
    {
        Panel->SetUnion(C.Union, 1);
        Panel->SetFormation(C.Formation, 1);
        EXPECT_TRUE(Draw(Panel).empty()) << C.What;
    }
    // A union past the sheet keeps the members read before; none clears them.
    Panel->SetUnion(0, 1);
    Panel->SetFormation(0, 1);
    Draw(Panel);
    Panel->SetUnion(7, 1);
    Draw(Panel);
    EXPECT_EQ(Panel->m_Members[1], 1);
    Panel->SetUnion(-1, 1);
    Draw(Panel);
    EXPECT_EQ(Panel->m_Members[0], -1);

    Panel->SetUnion(0, 1);
    Party->UnionBoardCtrlId = -1;
    EXPECT_TRUE(Draw(Panel).empty());
}

TEST_F(FDaxBoardFormationTest, BoardFacesFlashOncePerAnnouncement)
{
    auto* Panel = Board();
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_SpecialNoticeWindow = 5;
    struct FStep
    {
        float Delta, Flash;
    };
    // Up in 0.1 s, back to normal by 0.5 s, then normal while shown.
    for (const FStep& S :
         std::vector<FStep>{{0.05f, 0.5f}, {0.05f, 1.0f}, {0.2f, 0.5f}, {0.2f, 0.0f}, {1.0f, 0.0f}})
    {
        Panel->Tick(S.Delta);
        EXPECT_TRUE(Near(Panel->m_Flash, S.Flash)) << Panel->m_FlashTime;
    }
    // A new announcement after the message closed flashes again; closing
    // mid-flash decays at 2 a second.
    Ctrl->m_SpecialNoticeWindow = -1;
    Panel->Tick(0.01f);
    Ctrl->m_SpecialNoticeWindow = 6;
    Panel->Tick(0.08f);
    EXPECT_TRUE(Near(Panel->m_Flash, 0.8f));
    const FCellLook L = Look(Panel, Draw(Panel), CellOf(2, 0));
    EXPECT_TRUE(SameTint(L.Face, 1.0f + 3.2f, 1.0f + 2.4f, 1.0f + 1.6f));
    Ctrl->m_SpecialNoticeWindow = -1;
    Panel->Tick(0.1f);
    EXPECT_TRUE(Near(Panel->m_Flash, 0.6f));
    EXPECT_TRUE(Near(Panel->m_FlashTime, 0.0f));
}

TEST_F(FDaxBoardFormationTest, BoardRisesWhileChoosingPlacingOrBrowsing)
{
    auto* Panel = Board();
    ASSERT_NE(Panel, nullptr);
    const float RestY = Look(Panel, Draw(Panel), 0).PlateAt.Y;
    struct FCase
    {
        uint8 State;
        int32 Flags;
        bool bRises;
    };
    for (const FCase& C : std::vector<FCase>{{DAXPARTYBOARD_STATE_FORMATION, 0, true},
                                             {DAXPARTYBOARD_STATE_PLACEMENT, 0, true},
                                             {DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_BROWSING, true},
                                             {DAXPARTYBOARD_STATE_COMMANDS, 0, false},
                                             {DAXPARTYBOARD_STATE_MEMBER_CHECK, 0, false}})
    {
        Panel->m_Slide = 0.0f;
        Ctrl->CurrentState = C.State;
        Ctrl->m_BoardFlags = C.Flags;
        Panel->Tick(0.0625f);
        EXPECT_TRUE(Near(Panel->m_Slide, C.bRises ? 0.5f : 0.0f)) << int32(C.State);
        Panel->Tick(0.0625f);
        EXPECT_TRUE(Near(Look(Panel, Draw(Panel), 0).PlateAt.Y, RestY - (C.bRises ? 48.0f : 0.0f)))
            << int32(C.State);
    }
    // Back in the same time.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_FORMATION;
    Ctrl->m_BoardFlags = 0;
    Panel->Tick(0.125f);
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_UNIONS;
    Panel->Tick(0.125f);
    EXPECT_TRUE(Near(Panel->m_Slide, 0.0f));
}

// ---- Formation list ----

class FDaxBoardJinSelectTest : public FDaxBoardPanelTest
{
protected:
    static constexpr int32 ROWS = 8;
    static constexpr float ROW_PITCH = 44.0f;
    UDaxMenuPartyUnionBoardPanelJinSelect* List(int32 Count)
    {
        Ctrl->m_FormationList.clear();
        for (int32 I = 0; I < Count; ++I)
            Ctrl->m_FormationList.push_back(I % FORMATIONS);
        return Make<UDaxMenuPartyUnionBoardPanelJinSelect>(DAXPARTYBOARD_PANEL_JIN_SELECT);
    }
    // Glyph tiles' words.
    std::vector<std::u16string> Words(const std::vector<FTile>& Tiles) const
    {
        std::vector<std::u16string> Out;
        std::u16string Word;
        for (char16_t C : Text(Tiles) + u"|")
            if (C == u'|')
            {
                if (!Word.empty())
                    Out.push_back(Word);
                Word.clear();
            }
            else
                Word += C;
        return Out;
    }
};

TEST_F(FDaxBoardJinSelectTest, TopRowFollowsTheCursorAndTheCursorIsClamped)
{
    struct FCase
    {
        int32 Count, PrevTop, Cursor;
        int32 Top, Clamped;
    };
    const std::vector<FCase> Cases = {
        {3, 0, 2, 0, 2},     // shorter than the rows
        {20, 5, 0, 0, 0},    // the first entry
        {20, 0, 19, 12, 19}, // the last: the last page full
        {20, 0, 7, 0, 7},    // last row of the page: no scroll
        {20, 0, 8, 1, 8},    // one past the page: one row
        {20, 6, 4, 4, 4},    // above the page
        {20, 3, 5, 3, 5},    // inside
        {20, 0, -4, 0, 0},   // below 0
        {20, 0, 25, 12, 19}, // past the end
        {0, 3, 2, 0, -1},    // empty list
    };
    for (const FCase& C : Cases)
    {
        auto* Panel = List(C.Count);
        ASSERT_NE(Panel, nullptr);
        Panel->m_TopRow = C.PrevTop;
        Ctrl->m_FormationCursor = C.Cursor;
        Draw(Panel);
        EXPECT_EQ(Panel->m_TopRow, C.Top) << C.Count << " " << C.PrevTop << " " << C.Cursor;
        EXPECT_EQ(Ctrl->m_FormationCursor, C.Clamped) << C.Count << " " << C.Cursor;
        EXPECT_TRUE(Near(Panel->m_ScrollTarget, -float(C.Top) * ROW_PITCH));
        Panel->Close();
    }
}

TEST_F(FDaxBoardJinSelectTest, ScrollGlidesOneRowAndNamesFillTheVisibleRows)
{
    auto* Panel = List(20);
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_FormationCursor = 7;
    std::vector<std::u16string> Names = Words(Draw(Panel));
    ASSERT_EQ(Names.size(), size_t(ROWS));
    EXPECT_EQ(Names[0], u"jin0");
    EXPECT_EQ(Names[5], u"jin1");
    Ctrl->m_FormationCursor = 8;
    Draw(Panel);
    // 15 times the distance a second, at least 150 pixels a second.
    Panel->Tick(1.0f / 60.0f);
    EXPECT_TRUE(Near(Panel->m_Scroll, -11.0f));
    for (int32 I = 0; I < 60; ++I)
        Panel->Tick(1.0f / 60.0f);
    EXPECT_TRUE(Near(Panel->m_Scroll, -ROW_PITCH));
    Names = Words(Draw(Panel));
    ASSERT_EQ(Names.size(), size_t(ROWS));
    EXPECT_EQ(Names[0], u"jin1");
}

TEST_F(FDaxBoardJinSelectTest, RowsFadeAtTheEdgesAndTheCursorBarFollows)
{
    auto* Panel = List(20);
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_FormationCursor = 1;
    // The name box 30 below the root (list 24, box 6): scrolled so that row
    // 0's name stands 2.5 below the window's top, half through the 15-pixel
    // fade from -5.
    Panel->m_Scroll = -27.5f;
    const std::vector<FTile> Tiles = Draw(Panel);
    float RowZeroAlpha = -1.0f, RowOneAlpha = -1.0f;
    for (const FTile& T : Tiles)
        if (IsGlyph(T))
        {
            if (Near(T.Y, Panel->Y + 2.5f, 6.0f) && RowZeroAlpha < 0.0f)
                RowZeroAlpha = T.Colour.A;
            if (Near(T.Y, Panel->Y + 46.5f, 6.0f) && RowOneAlpha < 0.0f)
                RowOneAlpha = T.Colour.A;
        }
    EXPECT_TRUE(Near(RowZeroAlpha, 0.5f, 0.02f)) << RowZeroAlpha;
    EXPECT_TRUE(Near(RowOneAlpha, 1.0f, 0.02f)) << RowOneAlpha;
    // The bar on row 1 only, at its row.
    const std::vector<FTile> Bars = [&]
    {
        std::vector<FTile> Out;
        for (const FTile& T : Of(Tiles, White))
            if (Near(T.W, 352.0f) && Near(T.H, 40.0f))
                Out.push_back(T);
        return Out;
    }();
    ASSERT_EQ(Bars.size(), size_t(1));
    EXPECT_TRUE(Near(Bars[0].Y, Panel->Y + 24.0f + ROW_PITCH - 27.5f));
}

TEST_F(FDaxBoardJinSelectTest, SharedCursorOnlyWhileOpenWithoutTheMemberListAndInTheBand)
{
    auto* Panel = List(20);
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_FormationCursor = 2;
    struct FCase
    {
        int32 Flags;
        float Scroll;
        bool bShown;
    };
    // The cursor point 4 right, 20 down in the row of the list at (14, 24).
    for (const FCase& C : std::vector<FCase>{{0, 0.0f, true},
                                             {DAXPARTYBOARD_BROWSING, 0.0f, false},
                                             {DAXPARTYBOARD_FORMATION_CHOSEN, 0.0f, true},
                                             // Row 2's point in the upper fade zone.
                                             {0, -130.0f, false}})
    {
        CursorPoints.clear();
        Ctrl->m_BoardFlags = C.Flags;
        Panel->m_Scroll = C.Scroll;
        Draw(Panel);
        ASSERT_EQ(CursorPoints.size(), size_t(C.bShown ? 1 : 0)) << C.Flags << " " << C.Scroll;
        if (C.bShown)
        {
            EXPECT_TRUE(Near(CursorPoints[0].X, Panel->X + 18.0f));
            EXPECT_TRUE(Near(CursorPoints[0].Y, Panel->Y + 44.0f + 2.0f * ROW_PITCH + C.Scroll));
        }
    }
    // Not while the panel opens or closes.
    CursorPoints.clear();
    Ctrl->m_BoardFlags = 0;
    Panel->m_Scroll = 0.0f;
    Panel->Close();
    Draw(Panel);
    EXPECT_TRUE(CursorPoints.empty());
}

// ---- Formation help ----

TEST_F(FDaxBoardPanelTest, HelpTextsFollowSetFormation)
{
    auto* Panel = Make<UDaxMenuPartyUnionBoardPanelJinHelp>(DAXPARTYBOARD_PANEL_JIN_HELP);
    ASSERT_NE(Panel, nullptr);
    // Formation 3 names word row 50, which the sheet lacks.
    Sheets.Poke<int16>(QuorPlanSheet::battle_jin_data, 3, JIN_NAME_AT, 50);
    struct FCase
    {
        int32 Formation, Force;
        std::u16string Shown; // description, then name
    };
    const std::vector<FCase> Cases = {
        {1, 1, u"help1|jin1"}, {2, 0, u"help2|jin2"},
        {-1, 1, u"none"},      {99, 1, u""}, // no battle_jin_data row
        {3, 1, u"help3"},
    };
    for (const FCase& C : Cases)
    {
        Panel->SetFormation(C.Formation, C.Force);
        EXPECT_EQ(Text(Draw(Panel)), C.Shown) << C.Formation;
    }
    // Unforced, the same id keeps its texts; forced, it reads them again.
    Panel->SetFormation(2, 1);
    Draw(Panel);
    Sheets.Poke<int16>(QuorPlanSheet::battle_jin_data, 2, JIN_HELP_AT, 0);
    Panel->SetFormation(2, 0);
    EXPECT_EQ(Text(Draw(Panel)), u"help2|jin2");
    Panel->SetFormation(2, 1);
    EXPECT_EQ(Text(Draw(Panel)), u"help0|jin2");
    // Without the controller the texts stay, still drawn.
    Party->UnionBoardCtrlId = -1;
    Panel->SetFormation(1, 1);
    EXPECT_EQ(Text(Draw(Panel)), u"help0|jin2");
}

// ---- Candidate count plate ----

class FDaxBoardReserveInfoTest : public FDaxBoardPanelTest
{
protected:
    UDaxMenuPartyUnionBoardPanelReserveInfo* Plate()
    {
        return Make<UDaxMenuPartyUnionBoardPanelReserveInfo>(DAXPARTYBOARD_PANEL_RESERVE_INFO);
    }
    // The plate's top (the 240 x 64 white tile).
    float PlateTop(const std::vector<FTile>& Tiles) const
    {
        for (const FTile& T : Of(Tiles, White))
            if (Near(T.W, 240.0f) && Near(T.H, 64.0f))
                return T.Y;
        return -1e9f;
    }
};

TEST_F(FDaxBoardReserveInfoTest, CountLeavesOutTheTrailingEmptyChoice)
{
    auto* Panel = Plate();
    ASSERT_NE(Panel, nullptr);
    struct FCase
    {
        TArray<int32> Reserve;
        int32 Shown;
    };
    for (const FCase& C : std::vector<FCase>{{{}, 0}, {{-1}, 0}, {{4, 1, 2, -1}, 3}, {{4, 1}, 2}})
    {
        Ctrl->m_ReserveList = C.Reserve;
        EXPECT_EQ(Numbers(Draw(Panel)), std::vector<int32>{C.Shown}) << C.Reserve.size();
    }
    EXPECT_NE(Text(Draw(Panel)).find(u"RES"), std::u16string::npos);
}

TEST_F(FDaxBoardReserveInfoTest, KeySignalShowsOnlyWhileBrowsableAndAtRest)
{
    auto* Panel = Plate();
    ASSERT_NE(Panel, nullptr);
    struct FCase
    {
        TArray<int32> Reserve, Troopers;
        int32 Flags;
        uint8 State;
        float Blend;
        bool bShown;
    };
    const std::vector<FCase> Cases = {
        {{4}, {}, 0, DAXPARTYBOARD_STATE_UNIONS, 0.0f, true},
        {{4}, {}, 0, DAXPARTYBOARD_STATE_COMMANDS, 0.0f, true},
        {{4}, {}, 0, DAXPARTYBOARD_STATE_FORMATION, 0.0f, true},
        {{}, {7}, 0, DAXPARTYBOARD_STATE_UNIONS, 0.0f, true},
        {{}, {}, 0, DAXPARTYBOARD_STATE_UNIONS, 0.0f, false},
        {{4}, {}, 0, DAXPARTYBOARD_STATE_MEMBER_CHECK, 0.0f, false},
        {{4}, {}, 0, DAXPARTYBOARD_STATE_PLACEMENT, 0.0f, false},
        {{4}, {}, 0, DAXPARTYBOARD_STATE_MOVE, 0.0f, false},
        {{4}, {}, DAXPARTYBOARD_BROWSING, DAXPARTYBOARD_STATE_UNIONS, 0.0f, false},
        {{4}, {}, DAXPARTYBOARD_UNIT_INFO_OPEN, DAXPARTYBOARD_STATE_UNIONS, 0.0f, false},
        {{4}, {}, 0, DAXPARTYBOARD_STATE_UNIONS, 0.25f, false},
    };
    for (const FCase& C : Cases)
    {
        Ctrl->m_ReserveList = C.Reserve;
        Ctrl->m_TrooperList = C.Troopers;
        Ctrl->m_BoardFlags = C.Flags;
        Ctrl->CurrentState = C.State;
        Panel->m_Blend = C.Blend;
        const std::u16string Shown = Text(Draw(Panel));
        EXPECT_EQ(Shown.find(u"KS") != std::u16string::npos, C.bShown)
            << int32(C.State) << " " << C.Flags << " " << C.Blend;
    }
}

TEST_F(FDaxBoardReserveInfoTest, PlateSlidesWhileTheCandidateListIsOpen)
{
    auto* Panel = Plate();
    ASSERT_NE(Panel, nullptr);
    // The marker 313 stands 90 below the root 304.
    EXPECT_TRUE(Near(Panel->m_SlideDistance, 90.0f));
    const float Rest = PlateTop(Draw(Panel));
    // Without the candidate list nothing moves.
    Panel->Tick(0.125f);
    EXPECT_TRUE(Near(Panel->m_Blend, 0.0f));
    auto* Select = Make<UDaxMenuPartyUnionBoardPanelReserveSelect>(DAXPARTYBOARD_PANEL_RESERVE_SELECT);
    ASSERT_NE(Select, nullptr);
    ASSERT_EQ(Select->GetState(), PELLWINDOW_OPEN);
    Panel->Tick(0.0625f);
    EXPECT_TRUE(Near(PlateTop(Draw(Panel)), Rest + 45.0f));
    Panel->Tick(0.0625f);
    EXPECT_TRUE(Near(PlateTop(Draw(Panel)), Rest + 90.0f));
    Select->Close();
    Panel->Tick(0.125f);
    EXPECT_TRUE(Near(PlateTop(Draw(Panel)), Rest));
    // Without the controller the blend keeps its value and nothing draws.
    Panel->m_Blend = 0.5f;
    Party->UnionBoardCtrlId = -1;
    Panel->Tick(0.125f);
    EXPECT_TRUE(Near(Panel->m_Blend, 0.5f));
    EXPECT_TRUE(Draw(Panel).empty());
}
