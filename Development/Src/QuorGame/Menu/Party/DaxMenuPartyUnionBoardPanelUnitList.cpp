// The union board's member rows of the chosen union.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnitList.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

// Shows the five members of one union as rows that slide and light up with the controller's state.
// SetUnion just records the wanted union; the next active Draw that finds the controller compares
// it with m_ShownUnion, rewrites the name texts and then draws the rows of m_ShownUnion, so names
// and rows change together. Tick moves m_RowSlide towards the row being checked or placed, and
// Draw adds those slides to the bar, face, role mark, number and menu cursor.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelUnitList)

namespace
{
// Text table: the empty row's text, then per group three labels and the name.
constexpr int32 TEXT_EMPTY = 0;
constexpr int32 TEXTS_PER_GROUP = 4;
constexpr int32 GLabelKeys[3] = {102, 100, 98};
// Entry 0 is the shared empty text, so group 0 has its labels at 1 to 3 and its name at 4, group 1
// its name at 8, and group 10 its name at 44.
int32 NameText(int32 Row)
{
    return TEXTS_PER_GROUP * Row + TEXTS_PER_GROUP;
}

// The union's five member rows; all -1 without a union in the slot.
std::array<int32, DAXBOARDUNITS_ROWS> Members(int32 UnionRow)
{
    // A slot number outside the table or a union that is not enabled gives five -1 entries, which
    // UnitRow turns into null and Draw into empty rows.
    std::array<int32, DAXBOARDUNITS_ROWS> Out{-1, -1, -1, -1, -1};
    const FUnionParamRow* U =
        UnionRow >= 0 && UnionRow < PartyData_UnionCount() ? PartyData_Union(UnionRow) : nullptr;
    if (!U || U->km_enable == 0)
        return Out;
    Out = {U->km_charcter_id0, U->km_charcter_id1, U->km_charcter_id2, U->km_charcter_id3, U->km_charcter_id4};
    return Out;
}

const FUnitParamRow* UnitRow(int32 Unit)
{
    return Unit >= 0 && Unit < PartyData_RowCount(PLANDTID_t_unit_param) ? PartyData_Character(Unit) : nullptr;
}

// Background and bar tints of a guest union and of any other; role marks.
const FLinearColor GGuestTint(0.5f, 1.25f, 0.75f, 1.0f);
const FLinearColor GNormalTint(0.35f, 0.75f, 1.5f, 1.0f);
const FLinearColor GLeaderRole(5.0f, 4.0f, 1.0f, 1.0f);
const FLinearColor GGuestRole(0.15f, 2.0f, 0.5f, 1.0f);
const FLinearColor GNormalRole(1.0f, 1.0f, 3.0f, 1.0f);
const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

void DaxPartyBoardUnits_StepSlides(std::array<float, DAXBOARDUNITS_ROWS>& Slides, int32 Target, float DeltaSeconds)
{
    for (int32 R = 0; R < DAXBOARDUNITS_ROWS; ++R)
    {
        float& Slide = Slides[size_t(R)];
        if (R == Target)
        {
            if (Slide > DAXBOARDUNITS_SLIDE)
                Slide = std::max(DAXBOARDUNITS_SLIDE, Slide - DAXBOARDUNITS_SLIDE_OUT * DeltaSeconds);
        }
        else if (Slide < 0.0f)
            Slide = std::min(0.0f, Slide + DAXBOARDUNITS_SLIDE_BACK * DeltaSeconds);
    }
}

void UDaxMenuPartyUnionBoardPanelUnitList::SetUnion(int32 Union, int32 Force)
{
    m_Union = Union;
    // Gives m_ShownUnion a value that differs from Union, so Draw sees a change even for the same
    // union: -1 normally, -2 when Union is itself -1.
    if (Force)
        m_ShownUnion = Union == -1 ? -2 : -1;
}

void UDaxMenuPartyUnionBoardPanelUnitList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // The last name index is 44, so the table gets 45 entries. Those not filled below stay -1,
    // which TextHandle reports as 0.
    m_Texts.assign(size_t(NameText(DAXBOARDUNITS_TEXT_GROUPS - 1) + 1), -1);
    m_Texts[TEXT_EMPTY] = CreateWidgetText(DAXBOARDUNITS_KEY_EMPTY);
    const FPellCodes Unknown = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, TEXT("unknown"));
    // Without a text box for the name, the name entries stay -1, and RebuildNames and Draw pass
    // over them.
    const bool bNameBox = Cast<UPellUITextBox>(FindChildWidget(DAXBOARDUNITS_KEY_NAME)) != nullptr;
    for (int32 G = 0; G < DAXBOARDUNITS_TEXT_GROUPS; ++G)
    {
        for (int32 J = 0; J < 3; ++J)
            m_Texts[size_t(TEXTS_PER_GROUP * G + 1 + J)] = CreateWidgetText(GLabelKeys[J]);
        if (bNameBox)
        {
            m_Texts[size_t(NameText(G))] = CreateWidgetText(DAXBOARDUNITS_KEY_NAME, &Unknown);
        }
    }
    m_BarWidth = 128.0f;
    if (const auto* Bar = Cast<UPellUIImage>(FindChildWidget(DAXBOARDUNITS_KEY_BAR)))
        m_BarWidth = Bar->Size.X;
}

int32 UDaxMenuPartyUnionBoardPanelUnitList::TextHandle(int32 I) const
{
    if (I < 0 || size_t(I) >= m_Texts.size() || m_Texts[size_t(I)] < 0 ||
        size_t(m_Texts[size_t(I)]) >= OwnedTexts.size())
        return 0;
    return OwnedTexts[size_t(m_Texts[size_t(I)])].Handle;
}

void UDaxMenuPartyUnionBoardPanelUnitList::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Ctrl)
        return;
    // With -1 no row matches, so outside the two member states all rows glide back to 0.
    int32 Target = -1;
    if (Ctrl->CurrentState == DAXPARTYBOARD_STATE_MEMBER_CHECK)
        Target = Ctrl->m_MemberCheckPos;
    else if (Ctrl->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT)
        Target = Ctrl->m_PlacePos;
    DaxPartyBoardUnits_StepSlides(m_RowSlide, Target, DeltaSeconds);
}

void UDaxMenuPartyUnionBoardPanelUnitList::RebuildNames()
{
    const std::array<int32, DAXBOARDUNITS_ROWS> Ids = Members(m_Union);
    const FPellCodes Empty = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, TEXT("empty_slot_text"));
    // Rows 0 to 4 use the name texts of the first five groups. The assignment of m_ShownUnion
    // after the loop ends the rebuild until the union changes again.
    for (int32 R = 0; R < DAXBOARDUNITS_ROWS; ++R)
        if (const int32 Handle = TextHandle(NameText(R)); Handle > 0)
            PellMessageManager::Get().SetTextString(
                Handle, UnitRow(Ids[size_t(R)]) ? DaxPartyUnit_Name(Ids[size_t(R)]) : Empty);
    m_ShownUnion = m_Union;
}

void UDaxMenuPartyUnionBoardPanelUnitList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (Ctrl && m_Union != m_ShownUnion)
        RebuildNames();
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXBOARDUNITS_KEY_LIST));
    auto Shift = [&](int32 Key, int32 Row)
    {
        // Cell offsets are taken relative to row 0, where the widgets are authored, so row 0 gets
        // no shift. Without the list the shift is zero.
        return List ? List->GetCellOffset(Key, 0, Row) - List->GetCellOffset(Key, 0, 0) : FVector2D(0.0f, 0.0f);
    };

    if (DaxPartyUnion_IsFormed(m_ShownUnion))
    {
        const FUnionParamRow* U = PartyData_Union(m_ShownUnion);
        const bool bGuest = U->km_union_type == 1;
        const std::array<int32, DAXBOARDUNITS_ROWS> Ids = Members(m_ShownUnion);
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        for (int32 R = 0; R < DAXBOARDUNITS_ROWS; ++R)
        {
            const bool bHighlight =
                Ctrl && ((Ctrl->CurrentState == DAXPARTYBOARD_STATE_MEMBER_CHECK && Ctrl->m_MemberCheckPos == R) ||
                         (Ctrl->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT && Ctrl->m_PlacePos == R));
            const FUnitParamRow* Unit = UnitRow(Ids[size_t(R)]);
            const float Slide = m_RowSlide[size_t(R)];
            // The bar grows by as much as it moves left: at a slide of -20 and a width of 128 the
            // scale is 148 / 128, about 1.16, which keeps its right end in place. A zero width
            // would divide by zero, hence the fallback to 1.
            const float BarScale = m_BarWidth != 0.0f ? (m_BarWidth - Slide) / m_BarWidth : 1.0f;
            const FLinearColor Tint = Unit ? (bGuest ? GGuestTint : GNormalTint) : GWhite;
            FDaxBoardImageParams Plate;
            Plate.Saido = Unit ? 1.0f : 0.0f;
            Plate.AnimSwitch = bHighlight ? 1.0f : 0.0f;
            auto Image = [&](int32 Key, int32 Slot, const FDaxBoardImageParams& Params, const FLinearColor& Factor,
                             float SlideX, float Scale)
            {
                const FVector2D By = Shift(Key, R);
                DaxPartyBoard_DrawImage(*this, Canvas, Key, Slot, Params, Factor, By.X + SlideX, By.Y, Scale);
            };
            Image(DAXBOARDUNITS_KEY_BACK, 5 * R, Plate, Tint, 0.0f, 1.0f);
            Image(DAXBOARDUNITS_KEY_BACK_2, 5 * R, Plate, Tint, 0.0f, 1.0f);
            // Empty rows share the one text at entry 0, drawn again at each row's shift. Neither
            // name nor empty text takes the slide.
            const int32 Text = Unit ? NameText(R) : TEXT_EMPTY;
            if (TextHandle(Text) > 0)
            {
                const FVector2D By = Shift(Unit ? DAXBOARDUNITS_KEY_NAME : DAXBOARDUNITS_KEY_EMPTY, R);
                DrawWidgetText(Canvas, m_Texts[size_t(Text)], By.X, By.Y);
            }
            // Each row reserves five material slots, so row 2 has its bar parts at 11 and 12, its
            // face at 13 and its role mark at 14. Sharing a slot between rows would mix their
            // parameters.
            Image(DAXBOARDUNITS_KEY_BAR, 5 * R + 1, Plate, Tint, Slide, BarScale);
            Image(DAXBOARDUNITS_KEY_BAR_2, 5 * R + 2, Plate, Tint, Slide, BarScale);
            if (Unit)
            {
                FDaxBoardImageParams Face;
                Face.Face = Menus ? Menus->GetFaceTexture(int32(Unit->km_btl_pc_id)) : nullptr;
                Face.Saido = 1.0f;
                Face.AnimSwitch = 0.0f;
                Face.Colour2 = &GWhite;
                Image(DAXBOARDUNITS_KEY_FACE, 5 * R + 3, Face, GWhite, Slide, 1.0f);
            }
            // The order of the tests matters: an empty row stays white even at row 0, and row 0
            // has the leader's colour in a guest union too.
            const FLinearColor Role = !Unit ? GWhite : R == 0 ? GLeaderRole : bGuest ? GGuestRole : GNormalRole;
            Image(DAXBOARDUNITS_KEY_ROLE, 5 * R + 4, {}, Role, Slide, 1.0f);
            const FVector2D By = Shift(DAXBOARDUNITS_KEY_NUMBER, R);
            DrawBitmapFontNumber(Canvas, DAXBOARDUNITS_KEY_NUMBER, R + 1, GWhite, By.X + Slide, By.Y);
        }
    }

    // The menu cursor waits until the panel is fully open and stays away while the sort window is
    // up.
    if (GetState() != PELLWINDOW_OPEN || !Ctrl || Ctrl->CurrentState != DAXPARTYBOARD_STATE_MEMBER_CHECK ||
        Ctrl->m_MemberCheckPos == -1 || (Ctrl->m_BoardFlags & DAXPARTYBOARD_SORT_OPEN))
        return;
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Info)
        return;
    // The anchor has no offset values of its own: its place is the point.
    const int32 C = Ctrl->m_MemberCheckPos;
    const FVector2D At = GetWidgetPosition(DAXBOARDUNITS_KEY_CURSOR);
    const FVector2D By = Shift(DAXBOARDUNITS_KEY_CURSOR, C);
    // The position comes from the controller, so it is checked before it indexes the slides; the
    // pointer then moves with its row.
    const float Slide = C >= 0 && C < DAXBOARDUNITS_ROWS ? m_RowSlide[size_t(C)] : 0.0f;
    Info->ShowCursorAt(At.X + By.X + Slide, At.Y + By.Y);
}
