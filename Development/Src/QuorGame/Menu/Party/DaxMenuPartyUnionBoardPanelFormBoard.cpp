// The formation board: the formation's board read on a change, the union's
// members every frame, then per cell its plate, face, frame and slot number
// through the cell's own material copies.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

// Draws one union's members on the five by five board of one formation. The setters only store row
// numbers; Draw compares the wanted formation with the one it applied last and reads the board
// sheets only when they differ. Tick turns the board controller's state into two values between 0
// and 1, the flash and the slide, which Draw uses for face brightness and height. Init has to run
// first, because Draw gives up while its arrays are shorter than five slots need.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelFormBoard)

namespace
{
constexpr int32 BACK = 66, BASE = 64, CELLS = 379, PLATE = 378, FACE = 380, FRAME = 382, NUMBER = 383;
// battle_jin_data: the first of the formation's five board rows.
constexpr int32 JIN_ROWS_AT = 26;
// t_union_param: enabled flag; t_unit_param: the battle character.
constexpr int32 UNION_ENABLE_AT = 0, UNION_MEMBERS_AT = 14, UNIT_PC_AT = 6;

FLinearColor Tint(float R, float G, float B)
{
    return FLinearColor(R, G, B, 1.0f);
}
} // namespace

// The formation's row gives the number of its first board row, and five consecutive rows from
// there each describe board row S and slot S together. A first number of 40 reads rows 40 to 44.
FDaxBoardFormation DaxBoardForm_ReadFormation(int32 Formation)
{
    FDaxBoardFormation Out;
    const uint8* Row = Formation >= 0
                           ? PellSheet_FindRow(QuorPlanSheet::battle_jin_data, Formation, JIN_ROWS_AT + 2)
                           : nullptr;
    if (!Row)
        return Out;
    const int32 First = PellSheet_ReadShort(Row, JIN_ROWS_AT);
    for (int32 S = 0; S < DAXBOARDFORM_SIZE; ++S)
    {
        const uint8* Board =
            First + S >= 0 ? PellSheet_FindRow(QuorPlanSheet::battle_jin_formation, First + S, 2) : nullptr;
        if (!Board)
            continue;
        Out.FrontRows[size_t(S)] = Board[0] == 0 ? 1 : 0;
        // One byte packs the slot's place, the row in the high four bits and the column in the low
        // four: 0x23 gives row 2, column 3. The remainder folds larger values back, so 7 becomes 2
        // and places read here stay within 0 to 4.
        Out.Places[size_t(2 * S)] = (Board[1] / 16) % DAXBOARDFORM_SIZE;
        Out.Places[size_t(2 * S + 1)] = (Board[1] % 16) % DAXBOARDFORM_SIZE;
    }
    return Out;
}

std::array<int32, DAXBOARDFORM_CELLS>
DaxBoardForm_CellMap(const std::array<int32, 2 * DAXBOARDFORM_SIZE>& Places)
{
    std::array<int32, DAXBOARDFORM_CELLS> Map;
    Map.fill(-1);
    for (int32 S = 0; S < DAXBOARDFORM_SIZE; ++S)
    {
        const int32 R = Places[size_t(2 * S)], C = Places[size_t(2 * S + 1)];
        // The range is checked before the place becomes an index. Row 2, column 3 is cell 5 * 2 +
        // 3 = 13; the line board puts slots 0 to 4 on cells 10 to 14.
        if (R >= 0 && R < DAXBOARDFORM_SIZE && C >= 0 && C < DAXBOARDFORM_SIZE)
            Map[size_t(DAXBOARDFORM_SIZE * R + C)] = S;
    }
    return Map;
}

void UDaxMenuPartyUnionBoardPanelFormBoard::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const FDaxBoardFormation Line;
    m_Places.assign(Line.Places.begin(), Line.Places.end());
    m_FrontRows.assign(Line.FrontRows.begin(), Line.FrontRows.end());
    m_Members.assign(size_t(DAXBOARDFORM_SIZE), -1);
}

void UDaxMenuPartyUnionBoardPanelFormBoard::SetUnion(int32 Union, int32 Force)
{
    m_Union = Union;
    if (Force)
        m_AppliedUnion = Union == -1 ? -2 : -1;
}

void UDaxMenuPartyUnionBoardPanelFormBoard::SetFormation(int32 Formation, int32 Force)
{
    m_Formation = Formation;
    // The marker must differ from the wanted formation for Draw to read again. -1 does so for a
    // real row but would equal a wanted -1, hence -2 in that case.
    if (Force)
        m_AppliedFormation = Formation == -1 ? -2 : -1;
}

void UDaxMenuPartyUnionBoardPanelFormBoard::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (Board && Board->m_SpecialNoticeWindow >= 0)
    {
        // Full brightness in 0.1 s, back to normal by 0.5 s, then normal
        // until the next announcement.
        m_FlashTime = std::min(m_FlashTime + DeltaSeconds, 0.5f);
        // The two ramps meet at 0.1 s: 0.05 s gives 0.5, 0.1 s gives 1, 0.3 s gives 1 - 0.2 * 2.5
        // = 0.5 and 0.5 s gives 0.
        m_Flash = m_FlashTime < 0.1f ? 10.0f * m_FlashTime : 1.0f - (m_FlashTime - 0.1f) * 2.5f;
    }
    else
    {
        // When the announcement closes early the flash fades from where it stands, within half a
        // second at most. Resetting the time lets the next announcement start its ramp from the
        // beginning.
        m_Flash = std::max(m_Flash - 2.0f * DeltaSeconds, 0.0f);
        m_FlashTime = 0.0f;
    }
    if (!Board)
        return;
    const bool bRaised = Board->CurrentState == DAXPARTYBOARD_STATE_FORMATION ||
                         Board->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT ||
                         (Board->m_BoardFlags & DAXPARTYBOARD_BROWSING);
    // At 8 per second the full way takes 0.125 s, and a change of state midway turns the board
    // back from its present height.
    m_Slide = bRaised ? std::min(m_Slide + 8.0f * DeltaSeconds, 1.0f)
                      : std::max(m_Slide - 8.0f * DeltaSeconds, 0.0f);
}

void UDaxMenuPartyUnionBoardPanelFormBoard::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Board)
        return;
    if (m_Places.size() < size_t(2 * DAXBOARDFORM_SIZE) || m_FrontRows.size() < size_t(DAXBOARDFORM_SIZE) ||
        m_Members.size() < size_t(DAXBOARDFORM_SIZE))
        return;

    if (m_Formation != m_AppliedFormation)
    {
        m_AppliedFormation = m_Formation;
        const FDaxBoardFormation Read = DaxBoardForm_ReadFormation(m_Formation);
        std::copy(Read.Places.begin(), Read.Places.end(), m_Places.begin());
        std::copy(Read.FrontRows.begin(), Read.FrontRows.end(), m_FrontRows.begin());
    }

    // Unlike the formation, the members are read on every draw, so a unit placed in the union's
    // row appears without another SetUnion.
    m_AppliedUnion = m_Union;
    const int32 Unions = PellSheet_RowCount(QuorPlanSheet::t_union_param);
    const uint8* UnionRow = m_AppliedUnion >= 0 && m_AppliedUnion < Unions
                                ? PellSheet_FindRow(QuorPlanSheet::t_union_param, m_AppliedUnion,
                                                    UNION_MEMBERS_AT + 2 * DAXBOARDFORM_SIZE)
                                : nullptr;
    // A union number past the last row changes nothing here; the missing row ends the draw below,
    // so the old members are not shown.
    if (m_AppliedUnion < 0)
        std::fill(m_Members.begin(), m_Members.end(), -1);
    else if (UnionRow)
        for (int32 S = 0; S < DAXBOARDFORM_SIZE; ++S)
            m_Members[size_t(S)] = PellSheet_ReadShort(UnionRow, UNION_MEMBERS_AT + 2 * S);

    std::array<int32, 2 * DAXBOARDFORM_SIZE> Places;
    std::copy_n(m_Places.begin(), Places.size(), Places.begin());
    const std::array<int32, DAXBOARDFORM_CELLS> Map = DaxBoardForm_CellMap(Places);
    auto* List = Cast<UPellUIList>(FindChildWidget(CELLS));
    if (!UnionRow || UnionRow[UNION_ENABLE_AT] == 0 || m_AppliedFormation < 0)
        return;

    // Y grows downwards, so raising is a negative offset: a slide of 0.5 gives -24 pixels.
    const float Raise = -DAXBOARDFORM_RAISE * m_Slide;
    const auto Place = [&](int32 Key, const FLinearColor& Factor, FPellMenuWidgetDraw& Out)
    {
        if (!PrepareWidget(Key, GetRootKey(), Factor, Out))
            return false;
        Out.Y += Raise;
        return true;
    };
    // The background pieces go first because the cells are painted over them. They use Place too,
    // so they rise together with the cells.
    for (int32 Key : {BACK, BASE})
    {
        FPellMenuWidgetDraw Image;
        if (Place(Key, Tint(1.0f, 1.0f, 1.0f), Image))
            DrawPreparedWidget(Canvas, Image);
    }

    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    for (int32 R = 0; R < DAXBOARDFORM_SIZE; ++R)
        for (int32 C = 0; C < DAXBOARDFORM_SIZE; ++C)
        {
            const int32 Cell = DAXBOARDFORM_SIZE * R + C;
            // One cell's widget: moved onto the cell, its parameters set on
            // the cell's own copy before the colour.
            const auto DrawOn = [&](int32 Key, int32 Slot, const FLinearColor& Factor, float Switch,
                                    bool bFace = false, UTexture* Face = nullptr)
            {
                FPellMenuWidgetDraw Image;
                if (!Place(Key, Factor, Image))
                    return;
                if (List)
                {
                    // PrepareWidget has already put the widget at its own place, so only the
                    // distance from cell (0, 0) is added. GetCellPosition takes the column before
                    // the row.
                    const FVector2D At = List->GetCellPosition(Key, C, R),
                                    At0 = List->GetCellPosition(Key, 0, 0);
                    Image.X += At.X - At0.X;
                    Image.Y += At.Y - At0.Y;
                }
                if (auto* Material = Cast<UMaterialInstanceConstant>(Image.Surface))
                {
                    // The same widget is drawn for many cells in one pass with different
                    // parameters, so each cell sets them on a copy chosen by Slot. A cell owns
                    // three slots, for plate, face and frame: cell 13 has 39, 40 and 41.
                    UMaterialInstanceConstant* Copy = GetMaterialCopy(Slot, Material);
                    // A negative Switch means the parameter is left alone, as for faces and
                    // frames.
                    if (Switch >= 0.0f)
                        Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), Switch);
                    // bFace is separate from Face so that a null texture is still written to the
                    // copy.
                    if (bFace)
                        Copy->SetTextureParameterValue(FName(TEXT("Face")), Face);
                }
                DrawPreparedWidget(Canvas, Image, Slot);
            };
            const int32 S = Map[size_t(Cell)];
            if (S < 0)
            {
                // A cell without a slot gets its plate only. The front or rear class belongs to
                // the board row R, not to a slot.
                DrawOn(PLATE, 3 * Cell,
                       m_FrontRows[size_t(R)] == 1 ? Tint(1.0f, 1.0f, 1.0f) : Tint(0.85f, 1.5f, 1.5f), 0.0f);
                continue;
            }
            const int32 Member = m_Members[size_t(S)];
            const bool bLeader = S == 0;
            // The position being filled is tested first, so its highlight also replaces the
            // leader's plate colour when slot 0 is chosen.
            if (Board->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT && Board->m_PlacePos == S)
                DrawOn(PLATE, 3 * Cell, Tint(1.0f, 3.75f, 7.5f), 1.0f);
            else
                DrawOn(PLATE, 3 * Cell, bLeader ? Tint(6.25f, 5.0f, 1.25f) : Tint(1.25f, 1.25f, 3.75f), 0.0f);
            if (Member >= 0)
            {
                // A member naming no unit row is drawn without a face.
                const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Member, UNIT_PC_AT + 2);
                if (Unit)
                {
                    UTexture2D* Face =
                        Menus ? Menus->GetFaceTexture(PellSheet_ReadUShort(Unit, UNIT_PC_AT)) : nullptr;
                    // The boost is strongest in red and weakest in blue: full flash gives factors
                    // 5, 4, 3, and half flash 3, 2.5, 2.
                    DrawOn(FACE, 3 * Cell + 1,
                           Tint(1.0f + 4.0f * m_Flash, 1.0f + 3.0f * m_Flash, 1.0f + 2.0f * m_Flash), -1.0f,
                           true, Face);
                }
            }
            // Drawn after the face, so it lies on top of it. A slot with no member still gets a
            // frame, in the neutral colour.
            DrawOn(FRAME, 3 * Cell + 2,
                   Member == -1 ? Tint(1.0f, 1.0f, 1.0f)
                   : bLeader    ? Tint(5.0f, 4.0f, 1.0f)
                                : Tint(1.0f, 1.0f, 3.0f),
                   -1.0f);
            // The number does not pass through Place or DrawOn, so the raise and the cell distance
            // are worked out again here and handed over as offsets. Slots 0 to 4 show as 1 to 5.
            float NX = 0.0f, NY = Raise;
            if (List)
            {
                const FVector2D At = List->GetCellPosition(NUMBER, C, R),
                                At0 = List->GetCellPosition(NUMBER, 0, 0);
                NX += At.X - At0.X;
                NY += At.Y - At0.Y;
            }
            DrawBitmapFontNumber(Canvas, NUMBER, S + 1, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), NX, NY);
        }
}
