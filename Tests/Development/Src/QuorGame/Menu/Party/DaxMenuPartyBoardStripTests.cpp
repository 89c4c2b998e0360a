// The union board's union strip, the unit list of the chosen union and the
// trooper cards, drawn over scene 39 with a controller whose fields the
// tests set: what each entry and row shows, the highlight, the move preview,
// the effects, the name rebuilds and the slides.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnitList.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/MaterialInstance.h"

#include <gtest/gtest.h>

// Sets fields on a board controller, draws one panel over them and reads back the tiles, the
// joined text and the parameters of the panel's material copies. FDaxBoardStripTest seeds the
// party, the labels and the controller's list; FDaxBoardUnitListTest inherits that party and adds
// the unit list panel. The column, slide and scroll arithmetic is tested through free functions
// with no fixture. The panels find the controller through Party->UnionBoardCtrlId, so a test takes
// the controller away by setting the id to -1 and must put the saved id back before it expects
// fresh drawing.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxBoardPanelTestCtrl)

namespace
{
// Unions of the strip's party: 0 led by A with B and C, 1 led by D, 2 an
// empty row, 3 a guest union led by E, 4 led by F.
constexpr int32 U0 = 0, U1 = 1, EMPTY = 2, GUEST = 3, U4 = 4;

float Scalar(const UMaterialInstanceConstant* M, const TCHAR* Name)
{
    // A null material returns this start value, which no case expects, so an absent copy fails the
    // comparison instead of passing as 0.
    float V = -99.0f;
    if (M)
        M->GetScalarParameterValue(FName(Name), V);
    return V;
}
FLinearColor Vector(const UMaterialInstanceConstant* M, const TCHAR* Name)
{
    // Negative for the same reason as in Scalar: black or a zero alpha would look like a real
    // tint.
    FLinearColor V(-1, -1, -1, -1);
    if (M)
        M->GetVectorParameterValue(FName(Name), V);
    return V;
}
// Slots are laid out per entry. The strip and the trooper cards use two, the plate at 2 * entry
// and the face at 2 * entry + 1. The unit list uses five per row, with the background at +0, the
// bar at +1, the face at +3 and the role mark at +4.
UMaterialInstanceConstant* Copy(const UPellMenuScreenPanel* P, int32 Slot)
{
    // Null means either a slot past the copies or a slot with no copy, so a null check alone
    // cannot tell the two apart.
    return Slot >= 0 && size_t(Slot) < P->MaterialCopies.size() ? P->MaterialCopies[size_t(Slot)] : nullptr;
}
// Alpha is left out on purpose of the comparison; the focus test checks it separately, because
// there it carries the fade.
void ExpectRgb(const FLinearColor& C, float R, float G, float B, const std::string& What)
{
    EXPECT_NEAR(C.R, R, 1e-4f) << What;
    EXPECT_NEAR(C.G, G, 1e-4f) << What;
    EXPECT_NEAR(C.B, B, 1e-4f) << What;
}
} // namespace

// The chosen entry leaves Cursor and lands on Target, and the entries between them shift one
// column towards the gap. With cursor 1 and target 3, entry 1 goes to column 3 while entries 2 and
// 3 step back to columns 1 and 2.
TEST(DaxPartyBoardStripColumn, AMoveShowsTheOrderItWouldGive)
{
    struct FCase
    {
        int32 Cursor, Target;
        std::vector<int32> Columns; // of entries 0..3
    };
    const FCase Cases[] = {
        {1, 3, {0, 3, 1, 2}}, // A 0, C 1, D 2, B 3
        {3, 0, {1, 2, 3, 0}}, // D 0, A 1, B 2, C 3
        {2, 2, {0, 1, 2, 3}},
    };
    for (const FCase& C : Cases)
        for (int32 D = 0; D < 4; ++D)
        {
            EXPECT_EQ(DaxPartyBoardStrip_Column(D, C.Cursor, C.Target, true), C.Columns[size_t(D)])
                << "cursor " << C.Cursor << " target " << C.Target << " entry " << D;
            // With the move flag off, the same cursor and target must leave each entry in its own
            // column.
            EXPECT_EQ(DaxPartyBoardStrip_Column(D, C.Cursor, C.Target, false), D);
        }
}

class FDaxBoardStripTest : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        FDaxBoardPanelTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so the base SetUp can
        // fail and still come back here. Without this check the lines below would use a half-built
        // fixture.
        ASSERT_FALSE(HasFatalFailure());
        // Each row begins with its formed and guest flags and ends with the leader's index into
        // the names, -1 for none. So {1, 1, 0, 4} is a formed guest union led by E.
        TopInfoKit::MakeParty(Sheets, {u"A", u"B", u"C", u"D", u"E", u"F"},
                              {{1, 0, 0, 0}, {1, 0, 1, 3}, {0, 0, 2, -1}, {1, 1, 0, 4}, {1, 0, 3, 5}});
        ASSERT_FALSE(HasFatalFailure());
        // The five member slots hold unit indices, with -1 for an empty slot: A, B and C, then two
        // free places.
        SetMembers(U0, {0, 1, 2, -1, -1});
        // The labels differ so that the joined text shows which one was drawn: FREE is an empty
        // union slot, VOID an empty member slot. "none" and "NONE" differ only in case, and the
        // comparison is case sensitive.
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                                  {TEXT("empty_slot_text"), FCodes().Text(u"none").Close()},
                                                  {TEXT("guest"), FCodes().Text(u"GST").Close()},
                                                  {TEXT("union_slot_empty"), FCodes().Text(u"FREE").Close()},
                                                  {TEXT("union_member_empty"), FCodes().Text(u"VOID").Close()},
                                                  {TEXT("reserve_list_empty"), FCodes().Text(u"NONE").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("ks_sort_union"), FCodes().Text(u"SORT").Close()},
                                                     {TEXT("ks_sort_reserve_corvel"), FCodes().Text(u"RSORT").Close()}});
        // The strip shows this list, not the party rows, so U4 is formed but stays off the strip
        // until a test lists it.
        Ctrl->m_UnionList = {U0, U1, EMPTY, GUEST};
        // Counts the formed ordinary unions at the head of the list, here U0 and U1. The guest is
        // not included, so a test that changes the list must change this too.
        Ctrl->m_FormedUnionCount = 2;
        Ctrl->m_UnionCursor = 0;
    }

    UDaxMenuPartyUnionBoardPanelUnionSelect* Strip()
    {
        return Make<UDaxMenuPartyUnionBoardPanelUnionSelect>(DAXPARTYBOARD_PANEL_UNION_SELECT);
    }
    // The strip's column of a tile of widget Key drawn at X.
    int32 ColumnAt(UDaxMenuPartyPanel* P, int32 Key, float X)
    {
        auto* List = Cast<UPellUIList>(P->FindChildWidget(DAXBOARDSTRIP_KEY_LIST));
        // The pitch is the difference between two cells, so an offset the list gives to cell 0
        // cancels out. A tile two pitches right of the widget's own place rounds to column 2.
        const float Pitch = List->GetCellOffset(Key, 1, 0).X - List->GetCellOffset(Key, 0, 0).X;
        return int32(std::lround((X - P->GetWidgetPosition(Key).X) / Pitch));
    }
    // The numbers drawn and the columns they stand in.
    std::vector<std::pair<int32, int32>> NumberColumns(UDaxMenuPartyPanel* P, const std::vector<BoardKit::FTile>& T)
    {
        // Pairs the I-th number with the I-th number plate, which holds only while both are drawn
        // in the same entry order.
        std::vector<std::pair<int32, int32>> Out;
        const std::vector<int32> Values = Numbers(T);
        const std::vector<BoardKit::FTile> Plates = Of(T, White);
        // The number plates are the white tiles of the number plate's size.
        const UUIObject* Plate = Widget(DAXBOARDSTRIP_KEY_NUMBER_PLATE);
        std::vector<int32> Columns;
        for (const BoardKit::FTile& W : Plates)
            if (std::fabs(W.W - Plate->Size.X) < 0.5f && std::fabs(W.H - Plate->Size.Y) < 0.5f)
                Columns.push_back(ColumnAt(P, DAXBOARDSTRIP_KEY_NUMBER_PLATE, W.X));
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. The loop below stops at the shorter list, so a mismatch is reported without
        // reading past an end.
        EXPECT_EQ(Columns.size(), Values.size());
        for (size_t I = 0; I < std::min(Columns.size(), Values.size()); ++I)
            Out.push_back({Values[I], Columns[I]});
        return Out;
    }
    // Finds highlights by size among the white tiles, to within half a pixel. Callers check the
    // count before they read H[0].
    std::vector<BoardKit::FTile> Highlights(const std::vector<BoardKit::FTile>& T)
    {
        std::vector<BoardKit::FTile> Out;
        const UUIObject* H = Widget(DAXBOARDSTRIP_KEY_HIGHLIGHT);
        for (const BoardKit::FTile& W : Of(T, White))
            if (std::fabs(W.W - H->Size.X) < 0.5f && std::fabs(W.H - H->Size.Y) < 0.5f)
                Out.push_back(W);
        return Out;
    }
};

TEST_F(FDaxBoardStripTest, EachKindOfEntryShowsItsPlateNumberAndLabel)
{
    auto* P = Strip();
    ASSERT_NE(P, nullptr);
    const std::vector<BoardKit::FTile> T = Draw(P);
    // Numbers follow the formed and guest unions; the empty slot has none.
    EXPECT_EQ(NumberColumns(P, T), (std::vector<std::pair<int32, int32>>{{1, 0}, {2, 1}, {3, 3}}));
    EXPECT_EQ(Text(T), u"FREE|GST|SORT");
    // Plates: the cursor's in full with its switch on, the others halved;
    // the guest's tint its own; the empty slot grey.
    struct FPlate
    {
        int32 Entry;
        float R, G, B, Saido, Switch;
    };
    // The cursor's plate has the full tint 0.3, 0.5, 1.5, and entry 1 has half of it: 0.15, 0.25,
    // 0.75. The guest's 0.125, 0.625, 0.25 is likewise half of its own tint. Only the empty slot
    // has saido at 0.
    const FPlate Plates[] = {{0, 0.3f, 0.5f, 1.5f, 1, 1},
                             {1, 0.15f, 0.25f, 0.75f, 1, 0},
                             {2, 0.5f, 0.5f, 0.5f, 0, 0},
                             {3, 0.125f, 0.625f, 0.25f, 1, 0}};
    for (const FPlate& E : Plates)
    {
        const UMaterialInstanceConstant* M = Copy(P, 2 * E.Entry);
        ASSERT_NE(M, nullptr) << E.Entry;
        ExpectRgb(Vector(M, TEXT("Color")), E.R, E.G, E.B, "plate " + std::to_string(E.Entry));
        EXPECT_EQ(Scalar(M, TEXT("saido")), E.Saido) << E.Entry;
        EXPECT_EQ(Scalar(M, TEXT("anim_switch")), E.Switch) << E.Entry;
    }
    // Faces of the formed entries only, the cursor's undimmed.
    EXPECT_NEAR(Vector(Copy(P, 1), TEXT("Color")).R, 1.0f, 1e-4f);
    EXPECT_NEAR(Vector(Copy(P, 3), TEXT("Color")).R, 0.5f, 1e-4f);
    // Slot 5 is the face of entry 2, the empty slot, so it has no copy. Slot 7 is the guest's
    // face, which shows like that of an ordinary union.
    EXPECT_EQ(Copy(P, 5), nullptr);
    EXPECT_NE(Copy(P, 7), nullptr);
    // The highlight in the cursor's column, blue.
    const std::vector<BoardKit::FTile> H = Highlights(T);
    ASSERT_EQ(H.size(), 1u);
    EXPECT_EQ(ColumnAt(P, DAXBOARDSTRIP_KEY_HIGHLIGHT, H[0].X), 0);
    // The expected colour is scaled from the widget's own draw colour, so the check holds whatever
    // colour the scene gives the highlight.
    const FLinearColor Own = Cast<UUIImage>(Widget(DAXBOARDSTRIP_KEY_HIGHLIGHT))->ImageComponent->GetDrawColor();
    ExpectRgb(H[0].Colour, Own.R * 0.25f, Own.G * 2.0f, Own.B * 3.0f, "highlight");
}

TEST_F(FDaxBoardStripTest, EntriesNamingNoUnionRowOrNoLeaderRowAreDrawnSafely)
{
    // A list value past the union rows is an empty slot; a leader past the
    // unit rows keeps its plate and number but has no face to show.
    PartyData_Union(U1)->km_charcter_id0 = 60;
    // 99 lies past the five union rows and -5 before them, so both ends of the range are covered.
    Ctrl->m_UnionList = {U0, U1, 99, -5};
    auto* P = Strip();
    ASSERT_NE(P, nullptr);
    const std::vector<BoardKit::FTile> T = Draw(P);
    // U1 still counts as number 2 although its leader id 60 names no unit row; a number depends on
    // the union, not on its leader.
    EXPECT_EQ(NumberColumns(P, T), (std::vector<std::pair<int32, int32>>{{1, 0}, {2, 1}}));
    EXPECT_EQ(Text(T), u"FREE|FREE|SORT");
    // Slots 4 and 6 are the plates of entries 2 and 3, the two list values that name no union row.
    EXPECT_EQ(Scalar(Copy(P, 4), TEXT("saido")), 0.0f);
    EXPECT_EQ(Scalar(Copy(P, 6), TEXT("saido")), 0.0f);
}

TEST_F(FDaxBoardStripTest, AMoveShowsTheChosenUnionAtTheTargetAndOnlyTheFormedUnions)
{
    Ctrl->m_UnionList = {U0, U1, U4, EMPTY, GUEST};
    Ctrl->m_FormedUnionCount = 3;
    Ctrl->m_UnionCursor = 0;
    // Entry 0 is shown at column 2, so U1 and U4 step back to columns 0 and 1. The list itself is
    // unchanged, which is why the numbers still follow its order.
    Ctrl->m_SortDestination = 2;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_MOVE;
    auto* P = Strip();
    ASSERT_NE(P, nullptr);
    const std::vector<BoardKit::FTile> T = Draw(P);
    // Numbers keep the list order; the chosen union stands at the target.
    EXPECT_EQ(NumberColumns(P, T), (std::vector<std::pair<int32, int32>>{{1, 2}, {2, 0}, {3, 1}}));
    EXPECT_EQ(Text(T), u""); // no guest, no empty slot, no signal
    const std::vector<BoardKit::FTile> H = Highlights(T);
    ASSERT_EQ(H.size(), 1u);
    EXPECT_EQ(ColumnAt(P, DAXBOARDSTRIP_KEY_HIGHLIGHT, H[0].X), 2);
    const FLinearColor Own = Cast<UUIImage>(Widget(DAXBOARDSTRIP_KEY_HIGHLIGHT))->ImageComponent->GetDrawColor();
    // These factors differ from the 0.25, 2 and 3 used outside a move, so the highlight's colour
    // tells the two modes apart.
    ExpectRgb(H[0].Colour, Own.R * 3.0f, Own.G * 2.5f, Own.B * 0.5f, "moving highlight");
    // Effects 0 and 1 are the strip's two markers; both go out during a move.
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*P, 0));
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*P, 1));
}

TEST_F(FDaxBoardStripTest, TheSignalAndTheMarkersFollowTheFocus)
{
    struct FCase
    {
        const char* Name;
        uint8 Mode;
        int32 Flags;
        int32 Cursor;
        std::vector<int32> List;
        bool bSignal, bMarkers, bDimmed;
    };
    // The signal is the stricter of the two: it needs the strip in focus and goes away with the
    // cursor on the guest, while the markers stay on there and behind the command menu. A single
    // entry has neither, as there is nowhere to move.
    const FCase Cases[] = {
        {"strip focus", DAXPARTYBOARD_STATE_UNIONS, 0, 0, {U0, U1, EMPTY, GUEST}, true, true, false},
        {"command menu", DAXPARTYBOARD_STATE_COMMANDS, 0, 0, {U0, U1, EMPTY, GUEST}, false, true, false},
        {"member check", DAXPARTYBOARD_STATE_MEMBER_CHECK, 0, 0, {U0, U1, EMPTY, GUEST}, false, false, true},
        {"unit list focus", DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_BROWSING, 0, {U0, U1, EMPTY, GUEST}, false,
         false, true},
        {"cursor on the guest", DAXPARTYBOARD_STATE_UNIONS, 0, 3, {U0, U1, EMPTY, GUEST}, false, true, false},
        {"one entry", DAXPARTYBOARD_STATE_UNIONS, 0, 0, {U0}, false, false, false},
    };
    // One panel serves all the cases, so each draw must take the state, flags, cursor and list
    // afresh from the controller.
    auto* P = Strip();
    ASSERT_NE(P, nullptr);
    for (const FCase& C : Cases)
    {
        Ctrl->CurrentState = C.Mode;
        Ctrl->m_BoardFlags = C.Flags;
        Ctrl->m_UnionCursor = C.Cursor;
        Ctrl->m_UnionList = C.List;
        // Keeps the count in step with the list: the four-entry lists hold two formed ordinary
        // unions, the short one holds one.
        Ctrl->m_FormedUnionCount = C.List.size() > 1 ? 2 : 1;
        const std::vector<BoardKit::FTile> T = Draw(P);
        EXPECT_EQ(Text(T).find(u"SORT") != std::u16string::npos, C.bSignal) << C.Name;
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*P, 0), C.bMarkers) << C.Name;
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*P, 1), C.bMarkers) << C.Name;
        // Out of focus the chosen plate stops its switch and the others fade.
        const int32 Other = C.Cursor == 0 ? 1 : 0;
        // With a single entry there is no other plate to compare, and slot 2 would not belong to a
        // listed union.
        if (C.List.size() > 1)
        {
            // The fade is in the alpha alone: 0.3 out of focus and 1 otherwise, on top of the
            // halved colour.
            EXPECT_NEAR(Vector(Copy(P, 2 * Other), TEXT("Color")).A, C.bDimmed ? 0.3f : 1.0f, 1e-4f) << C.Name;
            EXPECT_EQ(Scalar(Copy(P, 2 * C.Cursor), TEXT("anim_switch")), C.bDimmed ? 0.0f : 1.0f) << C.Name;
        }
    }
}

TEST_F(FDaxBoardStripTest, AUnionBeingFormedInAnEmptySlotHasNoNumberYet)
{
    Ctrl->m_UnionList = {U0, U1, U4, GUEST};
    Ctrl->m_FormedUnionCount = 3;
    Ctrl->m_UnionCursor = 1;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    // An Enable of 0 in the snapshot marks the union at the cursor as not formed before the
    // placement began. Entry 1 is skipped and the later ones close up, so U4 is number 2 and the
    // guest number 3.
    Ctrl->m_Snapshot.Enable = 0;
    auto* P = Strip();
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(NumberColumns(P, Draw(P)), (std::vector<std::pair<int32, int32>>{{1, 0}, {2, 2}, {3, 3}}));
    // With Enable at 1 the union was already formed, so it keeps number 2 and those after it count
    // on to 3 and 4.
    Ctrl->m_Snapshot.Enable = 1;
    EXPECT_EQ(NumberColumns(P, Draw(P)), (std::vector<std::pair<int32, int32>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
}

TEST_F(FDaxBoardStripTest, NothingIsDrawnWithoutTheControllerAndARefreshIsClearedWithIt)
{
    auto* P = Strip();
    ASSERT_NE(P, nullptr);
    P->RequestRefresh();
    const int32 Id = Party->UnionBoardCtrlId;
    Party->UnionBoardCtrlId = -1;
    EXPECT_TRUE(Draw(P).empty());
    // Bit 0 is the pending refresh. A draw without the controller must leave it set, or the
    // request would be lost; the first draw with the controller back clears it.
    EXPECT_EQ(P->m_Flags & 0x1u, 0x1u);
    Party->UnionBoardCtrlId = Id;
    EXPECT_FALSE(Draw(P).empty());
    EXPECT_EQ(P->m_Flags & 0x1u, 0u);
}

// ---- The unit list ----

class FDaxBoardUnitListTest : public FDaxBoardStripTest
{
protected:
    // Passes 1 to force the names to be built at the next draw. The result can be null, so each
    // caller asserts on it before drawing.
    UDaxMenuPartyUnionBoardPanelUnitList* Units(int32 Union)
    {
        auto* P = Make<UDaxMenuPartyUnionBoardPanelUnitList>(DAXPARTYBOARD_PANEL_UNIT_LIST);
        if (P)
            P->SetUnion(Union, 1);
        return P;
    }
    // Each row's number (1..5) with the row its tile stands in.
    std::vector<int32> RowNumbers(const std::vector<BoardKit::FTile>& T) { return Numbers(T); }
    // Finds a tile by the render proxy of its material copy, which tells apart rows whose tiles
    // share a size. The result points into T, so T must be a named vector that outlives it, not
    // the temporary that Draw returns.
    const BoardKit::FTile* TileOf(const std::vector<BoardKit::FTile>& T, const UMaterialInstanceConstant* M)
    {
        for (const BoardKit::FTile& W : T)
            if (M && W.Material == M->GetRenderProxy())
                return &W;
        return nullptr;
    }
};

TEST_F(FDaxBoardUnitListTest, MemberRowsShowNamesAndEmptySlotsTheEmptyRow)
{
    auto* P = Units(U0);
    ASSERT_NE(P, nullptr);
    const std::vector<BoardKit::FTile> T = Draw(P);
    EXPECT_EQ(Text(T), u"A|B|C|VOID|VOID");
    EXPECT_EQ(Numbers(T), (std::vector<int32>{1, 2, 3, 4, 5}));
    // The numbers run over all five rows, but only member rows have a face copy and saido at 1 on
    // the background and bar.
    for (int32 R = 0; R < 5; ++R)
    {
        const bool bMember = R < 3;
        EXPECT_EQ(Scalar(Copy(P, 5 * R), TEXT("saido")), bMember ? 1.0f : 0.0f) << R;
        EXPECT_EQ(Scalar(Copy(P, 5 * R + 1), TEXT("saido")), bMember ? 1.0f : 0.0f) << R;
        EXPECT_EQ(Copy(P, 5 * R + 3) != nullptr, bMember) << "face of row " << R;
    }
    // Ordinary tint on backgrounds, the leader's role mark gold, the others blue.
    ExpectRgb(Vector(Copy(P, 0), TEXT("Color")), 0.35f, 0.75f, 1.5f, "background");
    // Slots 4, 9 and 19 are the role marks of rows 0, 1 and 3: the leader, an ordinary member and
    // an empty row.
    ExpectRgb(Vector(Copy(P, 4), TEXT("Color")), 5.0f, 4.0f, 1.0f, "leader mark");
    ExpectRgb(Vector(Copy(P, 9), TEXT("Color")), 1.0f, 1.0f, 3.0f, "member mark");
    ExpectRgb(Vector(Copy(P, 19), TEXT("Color")), 1.0f, 1.0f, 1.0f, "empty row mark");
    EXPECT_EQ(Vector(Copy(P, 3), TEXT("Color_2")), FLinearColor(1, 1, 1, 1));
    // Rows stand one list cell apart.
    auto* List = Cast<UPellUIList>(P->FindChildWidget(DAXBOARDUNITS_KEY_LIST));
    const float Pitch = List->GetCellOffset(DAXBOARDUNITS_KEY_BACK, 0, 1).Y;
    ASSERT_NE(TileOf(T, Copy(P, 0)), nullptr);
    ASSERT_NE(TileOf(T, Copy(P, 10)), nullptr);
    // Slot 10 is the background of row 2 and slot 0 that of row 0, so they stand two cells apart.
    EXPECT_NEAR(TileOf(T, Copy(P, 10))->Y - TileOf(T, Copy(P, 0))->Y, 2.0f * Pitch, 0.5f);
}

TEST_F(FDaxBoardUnitListTest, AGuestUnionHasItsOwnTints)
{
    auto* P = Units(GUEST);
    ASSERT_NE(P, nullptr);
    Draw(P);
    ExpectRgb(Vector(Copy(P, 0), TEXT("Color")), 0.5f, 1.25f, 0.75f, "guest background");
    // The gold is the same as for an ordinary union's leader; the guest tint changes the
    // background, not this mark.
    ExpectRgb(Vector(Copy(P, 4), TEXT("Color")), 5.0f, 4.0f, 1.0f, "guest leader mark");
}

TEST_F(FDaxBoardUnitListTest, NamesAreRebuiltOnlyOnAUnionChangeOrWhenForced)
{
    auto* P = Units(U0);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(Text(Draw(P)), u"A|B|C|VOID|VOID");
    // The members change but the union does not: the names stay.
    SetMembers(U0, {0, 4, 2, -1, -1});
    // The same union without the force flag keeps the old names, even though slot 1 now holds E
    // instead of B.
    P->SetUnion(U0, 0);
    EXPECT_EQ(Text(Draw(P)), u"A|B|C|VOID|VOID");
    P->SetUnion(U0, 1);
    EXPECT_EQ(Text(Draw(P)), u"A|E|C|VOID|VOID");
    // A different union is enough by itself, so no force flag is needed.
    P->SetUnion(U1, 0);
    EXPECT_EQ(Text(Draw(P)), u"D|VOID|VOID|VOID|VOID");
    // No union: rebuilt to the empty-slot text, and no row drawn.
    P->SetUnion(-1, 1);
    // -2 marks a forced rebuild as pending. It differs from -1, so even asking for no union counts
    // as a change; the draw then does the rebuild and stores -1.
    EXPECT_EQ(P->m_ShownUnion, -2);
    EXPECT_TRUE(Draw(P).empty());
    EXPECT_EQ(P->m_ShownUnion, -1);
    // Without the controller nothing is rebuilt, the shown rows stay drawn.
    P->SetUnion(U1, 1);
    Draw(P);
    const int32 Id = Party->UnionBoardCtrlId;
    Party->UnionBoardCtrlId = -1;
    // The request for U0 is kept while the controller is away. D's rows stay until the id is back,
    // and the next draw shows U0 without another SetUnion call.
    P->SetUnion(U0, 0);
    EXPECT_EQ(Text(Draw(P)), u"D|VOID|VOID|VOID|VOID");
    Party->UnionBoardCtrlId = Id;
    EXPECT_EQ(Text(Draw(P)), u"A|E|C|VOID|VOID");
}

TEST_F(FDaxBoardUnitListTest, BrokenLinksGiveTheBlankNameOrTheEmptyRow)
{
    // B's battle record past its sheet; C's slot names a unit past the unit
    // rows; the leader's name chain ends at a missing word row.
    PartyData_Character(1)->km_btl_pc_id = 500;
    // Set before the panel is made, so the first build of the names already meets the broken
    // links. Unit 70 has no unit row and turns its slot into an empty row, whereas B stays a
    // member without a name.
    SetMembers(U0, {0, 1, 70, -1, -1});
    BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, 0)->km_chara_id = 900;
    auto* P = Units(U0);
    ASSERT_NE(P, nullptr);
    const std::vector<BoardKit::FTile> T = Draw(P);
    // Only the three empty rows give text; the leader and B have blank names, which add nothing to
    // the joined string.
    EXPECT_EQ(Text(T), u"VOID|VOID|VOID");
    EXPECT_EQ(Numbers(T), (std::vector<int32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Scalar(Copy(P, 5), TEXT("saido")), 1.0f); // B is a member, nameless
    EXPECT_EQ(Scalar(Copy(P, 10), TEXT("saido")), 0.0f); // slot 2 is empty
}

TEST(DaxPartyBoardUnitSlides, TheTargetRowSlidesOutAndTheOthersComeBack)
{
    std::array<float, DAXBOARDUNITS_ROWS> S{};
    // A row slides out at 160 a second, so 1/16 of a second moves it 10 to the left.
    DaxPartyBoardUnits_StepSlides(S, 1, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(S[1], -10.0f);
    DaxPartyBoardUnits_StepSlides(S, 1, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(S[1], -20.0f);
    // A whole second would carry the row far past the end, so the step must stop at -20.
    DaxPartyBoardUnits_StepSlides(S, 1, 1.0f);
    EXPECT_FLOAT_EQ(S[1], -20.0f);
    // In 1/8 of a second row 2 goes the full 20 out, while row 1 comes back only 10: the return
    // runs at half speed, 80 a second.
    DaxPartyBoardUnits_StepSlides(S, 2, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(S[1], -10.0f);
    EXPECT_FLOAT_EQ(S[2], -20.0f);
    // A target of -1 picks no row, so all of them return, and the long step must stop at 0 without
    // overshooting.
    DaxPartyBoardUnits_StepSlides(S, -1, 1.0f);
    for (float V : S)
        EXPECT_FLOAT_EQ(V, 0.0f);
}

TEST_F(FDaxBoardUnitListTest, TheCheckedOrPlacedRowSlidesIsHighlightedAndGetsTheCursorOnlyWhenChecked)
{
    struct FCase
    {
        const char* Name;
        uint8 Mode;
        int32 CheckPos, PlacePos, Flags;
        int32 Row;    // the highlighted row, -1 none
        bool bCursor; // the menu cursor shown
    };
    // The check and place positions differ within each case, so reading the wrong one for the
    // state would highlight the wrong row.
    const FCase Cases[] = {
        {"checking row 1", DAXPARTYBOARD_STATE_MEMBER_CHECK, 1, 3, 0, 1, true},
        {"checking, sort open", DAXPARTYBOARD_STATE_MEMBER_CHECK, 1, 3, DAXPARTYBOARD_SORT_OPEN, 1, false},
        {"placing row 2", DAXPARTYBOARD_STATE_PLACEMENT, 1, 2, 0, 2, false},
        {"strip", DAXPARTYBOARD_STATE_UNIONS, 1, 2, 0, -1, false},
    };
    for (const FCase& C : Cases)
    {
        auto* P = Units(U0);
        ASSERT_NE(P, nullptr);
        Ctrl->CurrentState = C.Mode;
        Ctrl->m_MemberCheckPos = C.CheckPos;
        Ctrl->m_PlacePos = C.PlacePos;
        Ctrl->m_BoardFlags = C.Flags;
        P->m_RowSlide = {};
        // Half a second is well over the 1/8 a full slide needs, so the target row is at exactly
        // -20 when it is drawn.
        P->Tick(0.5f);
        // Cursor points collect across draws, so the earlier ones are dropped to count those of
        // this draw alone.
        CursorPoints.clear();
        const std::vector<BoardKit::FTile> T = Draw(P);
        for (int32 R = 0; R < 5; ++R)
        {
            EXPECT_EQ(P->m_RowSlide[size_t(R)], R == C.Row ? -20.0f : 0.0f) << C.Name << " row " << R;
            EXPECT_EQ(Scalar(Copy(P, 5 * R), TEXT("anim_switch")), R == C.Row ? 1.0f : 0.0f) << C.Name << R;
        }
        ASSERT_EQ(CursorPoints.size(), C.bCursor ? 1u : 0u) << C.Name;
        if (C.bCursor)
        {
            auto* List = Cast<UPellUIList>(P->FindChildWidget(DAXBOARDUNITS_KEY_LIST));
            const FVector2D At = P->GetWidgetPosition(DAXBOARDUNITS_KEY_CURSOR);
            const FVector2D By = List->GetCellOffset(DAXBOARDUNITS_KEY_CURSOR, 0, C.Row) -
                                 List->GetCellOffset(DAXBOARDUNITS_KEY_CURSOR, 0, 0);
            // The cursor follows its row both ways: down by the cell offset and left by the row's
            // slide of 20.
            EXPECT_NEAR(CursorPoints[0].X, At.X + By.X - 20.0f, 0.01f) << C.Name;
            EXPECT_NEAR(CursorPoints[0].Y, At.Y + By.Y, 0.01f) << C.Name;
        }
        if (C.Row >= 0)
        {
            // The bar keeps its right edge; the background stays.
            const BoardKit::FTile* Bar = TileOf(T, Copy(P, 5 * C.Row + 1));
            // Row 4 is never the highlighted row in these cases, so its bar and background give
            // the unslid position.
            const BoardKit::FTile* Rest = TileOf(T, Copy(P, 5 * 4 + 1));
            ASSERT_TRUE(Bar && Rest) << C.Name;
            EXPECT_NEAR(Bar->X, Rest->X - 20.0f, 0.01f) << C.Name;
            // The left edge moved 20 while the right edge stayed, so the bar has grown 20 wider
            // rather than shifted.
            EXPECT_NEAR(Bar->X + Bar->W, Rest->X + Rest->W, 0.01f) << C.Name;
            EXPECT_NEAR(TileOf(T, Copy(P, 5 * C.Row))->X, TileOf(T, Copy(P, 20))->X, 0.01f) << C.Name;
        }
        P->Close();
    }
}

// ---- The trooper cards ----

TEST(DaxPartyBoardTroopsScroll, TheFirstCardFollowsTheCursor)
{
    struct FCase
    {
        int32 First, Cursor, Count, V, Expected;
    };
    // The first card changes only when the cursor leaves the window of V cards. Cursor 9 with six
    // shown gives 9 - 6 + 1 = 4; cursor 2 before a first card of 5 becomes the first itself;
    // cursor 5 is already inside 3 to 8, so 3 stays. Three cards in six places start at 0.
    const FCase Cases[] = {{0, 9, 10, 6, 4}, {4, 0, 10, 6, 0}, {0, 6, 10, 6, 1}, {3, 5, 10, 6, 3},
                           {5, 2, 10, 6, 2}, {0, 2, 3, 6, 0}};
    for (const FCase& C : Cases)
        EXPECT_EQ(DaxPartyBoardTroops_FirstVisible(C.First, C.Cursor, C.Count, C.V), C.Expected)
            << C.First << " " << C.Cursor;
}

TEST_F(FDaxBoardStripTest, TrooperCardsNeedTheControllerAndDrawTheTrooperList)
{
    auto* P = Make<UDaxMenuPartyUnionBoardPanelTrooperSelect>(DAXPARTYBOARD_PANEL_TROOPER_SELECT);
    ASSERT_NE(P, nullptr);
    Ctrl->m_TrooperList = {0, 4, -1, 5};
    // Past the end of the four-entry list on purpose. The draw without the controller must leave
    // it at 9, and the next one writes the clamped value 3 back to the controller.
    Ctrl->m_TrooperCursor = 9;
    Ctrl->m_BoardFlags = DAXPARTYBOARD_BROWSING;
    const int32 Id = Party->UnionBoardCtrlId;
    Party->UnionBoardCtrlId = -1;
    EXPECT_TRUE(Draw(P).empty());
    EXPECT_EQ(Ctrl->m_TrooperCursor, 9);
    Party->UnionBoardCtrlId = Id;
    const std::vector<BoardKit::FTile> T = Draw(P);
    // The cursor clamped into the list; four cards, the third a blank card
    // with its caption, the others with faces; the cursor card lit.
    EXPECT_EQ(Ctrl->m_TrooperCursor, 3);
    EXPECT_EQ(Text(T), u"VOID|RSORT");
    for (int32 C = 0; C < 4; ++C)
    {
        EXPECT_EQ(Scalar(Copy(P, 2 * C), TEXT("saido")), C == 2 ? 0.0f : 1.0f) << C;
        // The -1 entry is still a card and keeps its place and plate copy, but it has no face
        // copy.
        EXPECT_EQ(Copy(P, 2 * C + 1) != nullptr, C != 2) << C;
        EXPECT_EQ(Scalar(Copy(P, 2 * C), TEXT("anim_switch")), C == 3 ? 1.0f : 0.0f) << C;
    }
    EXPECT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*P, 0));
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*P, 3));
    // An empty list: the message only, every effect off.
    Ctrl->m_TrooperList.clear();
    EXPECT_EQ(Text(Draw(P)), u"NONE");
    for (int32 E = 0; E < 4; ++E)
        EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*P, E)) << E;
}
