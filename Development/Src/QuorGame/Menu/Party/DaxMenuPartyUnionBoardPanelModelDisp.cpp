// The union board's 3D board: the pieces made once from the "UNION_BOARD"
// character row, the members' models made again when a member changes, all
// hidden each frame and placed again while the panel is visible.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelModelDisp.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

// Keeps a set of 3D models in fixed slots of OwnedModels and lays them out on a tilted grid. Init
// creates the board pieces once, and Tick compares the controller's union, formation and units
// with those last seen, rebuilding only what differs. DaxBoardModel_Layout then decides which
// piece slot and which member belong to each cell, and CellPlace turns the cell into a position.
// Tick hides everything before it places anything, so a model that is not chosen this frame stays
// hidden.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelModelDisp)

namespace
{
const TCHAR* const IconNames[DAXBOARDMODEL_ICONS] = {
    TEXT("ui_pty_num_icon_001"), TEXT("ui_pty_num_icon_011"), TEXT("ui_pty_num_icon_002"),
    TEXT("ui_pty_num_icon_012"), TEXT("ui_pty_num_icon_003"), TEXT("ui_pty_num_icon_013"),
    TEXT("ui_pty_num_icon_004"), TEXT("ui_pty_num_icon_014"), TEXT("ui_pty_num_icon_005"),
    TEXT("ui_pty_num_icon_015")};

void RemoveModel(UPellGeneralWindow::FOwnedModel& Entry)
{
    // Bit 0 of Kind tells which of the two remove calls fits the handle. Setting the handle to -1
    // afterwards makes a second removal do nothing.
    if (Entry.Handle < 0)
        return;
    if (Entry.Kind & 1)
        MenuModel_Remove2(Entry.Handle);
    else
        MenuModel_Remove(Entry.Handle);
    Entry.Handle = -1;
}

// The character row a unit is drawn with; -1 without its battle record.
int32 UnitCharacterRow(int32 Unit)
{
    const FPartyPcRow* Pc = Unit >= 0 ? PartyData_PcRow(Unit) : nullptr;
    return Pc ? int32(Pc->km_chara_id) : -1;
}
} // namespace

// The slot blocks have gaps between them: with 25 cells, slots 25, 51 and 57 belong to no block
// and give -1, so Init creates nothing there.
int32 DaxBoardModel_SlotVariant(int32 Slot)
{
    if (Slot >= DAXBOARDMODEL_OPEN_FIRST && Slot < DAXBOARDMODEL_OPEN_FIRST + DAXBOARDFORM_CELLS)
        return 0;
    if (Slot >= DAXBOARDMODEL_CLOSED_FIRST && Slot < DAXBOARDMODEL_CLOSED_FIRST + DAXBOARDFORM_CELLS)
        return 1;
    if (Slot == DAXBOARDMODEL_LEADER)
        return 2;
    if (Slot >= DAXBOARDMODEL_MEMBER_FIRST && Slot < DAXBOARDMODEL_MEMBER_FIRST + DAXBOARDMODEL_MEMBER_PIECES)
        return 3;
    if (Slot == DAXBOARDMODEL_CHOOSING)
        return 4;
    return -1;
}

std::array<FDaxBoardModelCell, DAXBOARDFORM_CELLS> DaxBoardModel_Layout(const FDaxBoardFormation& Formation,
                                                                       int32 Choosing)
{
    std::array<FDaxBoardModelCell, DAXBOARDFORM_CELLS> Out{};
    const std::array<int32, DAXBOARDFORM_CELLS> Map = DaxBoardForm_CellMap(Formation.Places);
    // Each counter hands out the next unused slot of its block, since one model can stand on only
    // one cell. The open and closed blocks have a slot for every cell, so these two cannot run
    // over.
    int32 NextOpen = DAXBOARDMODEL_OPEN_FIRST, NextClosed = DAXBOARDMODEL_CLOSED_FIRST;
    int32 NextMember = DAXBOARDMODEL_MEMBER_FIRST;
    for (int32 R = 0; R < DAXBOARDFORM_SIZE; ++R)
        for (int32 C = 0; C < DAXBOARDFORM_SIZE; ++C)
        {
            FDaxBoardModelCell& Cell = Out[size_t(DAXBOARDFORM_SIZE * R + C)];
            const int32 P = Map[size_t(DAXBOARDFORM_SIZE * R + C)];
            Cell.Position = P;
            // The position being chosen is tested before the leader, so choosing position 0 shows
            // the choosing piece instead of the leader's. With Choosing at 2, position 0 gets slot
            // 52, position 2 gets slot 58, and the others take slots from 53 on in the order the
            // scan meets them, not by position number.
            if (P < 0)
                Cell.Piece = Formation.FrontRows[size_t(R)] ? NextOpen++ : NextClosed++;
            else if (P == Choosing)
                Cell.Piece = DAXBOARDMODEL_CHOOSING;
            else if (P == 0)
                Cell.Piece = DAXBOARDMODEL_LEADER;
            else if (NextMember < DAXBOARDMODEL_MEMBER_FIRST + DAXBOARDMODEL_MEMBER_PIECES)
                Cell.Piece = NextMember++;
        }
    return Out;
}

int32 UDaxMenuPartyUnionBoardPanelModelDisp::GetModel(int32 Slot) const
{
    return Slot >= 0 && size_t(Slot) < OwnedModels.size() ? OwnedModels[size_t(Slot)].Handle : -1;
}

FVector UDaxMenuPartyUnionBoardPanelModelDisp::CellPlace(int32 Row, int32 Column) const
{
    // The step is 40 * 1.125 = 45, and row 2, column 2 lies exactly on the anchor. Row 4, column 2
    // is 90 along the first axis. The turned vector's Y goes to the layout's X and its X to the
    // layout's Y.
    const float Step = DAXBOARDMODEL_CELL_STEP * DAXBOARDMODEL_SCALE;
    const FVector Along = m_Axes[0] * (float(Row - 2) * Step) + m_Axes[1] * (float(Column - 2) * Step);
    return FVector(m_AnchorX + Along.Y, m_AnchorY + Along.X, m_AnchorDepth + Along.Z);
}

void UDaxMenuPartyUnionBoardPanelModelDisp::ReplaceModel(int32 Slot, int32 CharacterRow, int32 Variant)
{
    // Slot must not be negative, as it is cast to an unsigned index. The old model is removed
    // before the handle is overwritten, or it could no longer be reached; a negative character row
    // therefore just empties the slot.
    if (size_t(Slot) >= OwnedModels.size())
        OwnedModels.resize(size_t(Slot) + 1);
    FOwnedModel& Entry = OwnedModels[size_t(Slot)];
    RemoveModel(Entry);
    if (CharacterRow < 0)
        return;
    Entry.Handle = MenuModel_Create(CharacterRow, Variant);
    // Marks the handle for the remove call that RemoveModel picks by this bit.
    Entry.Kind |= 1;
}

void UDaxMenuPartyUnionBoardPanelModelDisp::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    m_LanguageSuffix = Pell_CurrentLanguageSuffix();
    OwnedModels.resize(DAXBOARDMODEL_PIECE_SLOTS);
    m_Layout = FDaxBoardFormation();
    m_Formation = m_Union = -1;
    m_Units = {-1, -1, -1, -1, -1};
    // Makes the first visible tick read a layout even when the formation is -1, which equals the
    // starting value of m_Formation.
    bLayoutRead = false;
    // The grid axes are worked out only here, while Tick passes the angles themselves to each
    // model. Changing m_Pitch, m_Yaw or m_Roll later would turn the models but not the grid they
    // stand on.
    const FRotationMatrix Turn(FRotator(m_Pitch, m_Yaw, m_Roll));
    for (int32 I = 0; I < 3; ++I)
        m_Axes[size_t(I)] = Turn.GetAxis(I);

    // The number icons: held off on the UI effect actor.
    for (int32 I = 0; I < DAXBOARDMODEL_ICONS; ++I)
    {
        if (size_t(I) >= OwnedEffects.size())
            OwnedEffects.resize(size_t(I) + 1);
        FOwnedEffect& Entry = OwnedEffects[size_t(I)];
        // The component held so far is released before the entry takes a new one.
        PellBattle_ReleaseScreenEffect(Entry.Component);
        Entry.Component =
            PellBattle_CreateScreenEffect(LoadObject<UParticleSystem>(DAXBOARDMODEL_ICON_PACKAGE, IconNames[I]));
        if (Entry.Component)
            Entry.Component->SetDisp2(false, false);
    }

    // The pieces; without their row the board stays empty.
    const int32 Row =
        GQuorPlanData ? PlanSheet_FindRowIndex_unit_characters(FName(DAXBOARDMODEL_PIECE_LABEL), 0) : -1;
    // With a row of -1 ReplaceModel only clears each slot, and the gap slots are passed over.
    for (int32 Slot = 0; Slot < DAXBOARDMODEL_PIECE_SLOTS; ++Slot)
    {
        const int32 Variant = DaxBoardModel_SlotVariant(Slot);
        if (Variant >= 0)
            ReplaceModel(Slot, Row, Variant);
    }
}

void UDaxMenuPartyUnionBoardPanelModelDisp::Draw(FCanvas* Canvas)
{
    (void)Canvas;
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (IsVisible() && Party && Party->UnionBoardCtrlId > 0)
        (void)FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
}

void UDaxMenuPartyUnionBoardPanelModelDisp::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    for (int32 P = 0; P < 5; ++P)
    {
        AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(GetModel(DAXBOARDMODEL_UNIT_FIRST + P));
        if (USkeletalMeshComponent* Body = Actor ? Actor->SkeletalMeshComponent : nullptr)
        {
            // Each member gets a little more time than the one before, 0.04 seconds extra per tick
            // for the last, so equal animations do not run in step.
            Body->TickAnimNodes(DeltaSeconds + 0.01f * float(P));
            Body->UpdateSkeletonPose();
            Body->UpdateTransforms();
        }
    }
    // Icons and models go off before the visibility and controller checks, so returning there
    // leaves an empty board instead of the last frame's.
    for (FOwnedEffect& Entry : OwnedEffects)
        if (Entry.Component)
            Entry.Component->SetDisp2(false, false);
    for (const FOwnedModel& Entry : OwnedModels)
        if (Entry.Handle >= 0)
            MenuModel_Show(Entry.Handle, false);

    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!IsVisible() || !Ctrl)
        return;
    const int32 Union = Ctrl->GetCursorUnion();
    const int32 Formation = Union >= 0 ? PlayerUnion_GetUnionJIN(Union) : -1;
    if (!bLayoutRead || Formation != m_Formation)
    {
        m_Formation = Formation;
        m_Layout = DaxBoardForm_ReadFormation(Formation);
        bLayoutRead = true;
    }
    // Members are compared each frame: the placement changes them within
    // one union.
    m_Union = Union;
    // The members' slots 59 to 63 lie behind the pieces that Init made room for and are added
    // here.
    if (OwnedModels.size() < size_t(DAXBOARDMODEL_SLOTS))
        OwnedModels.resize(DAXBOARDMODEL_SLOTS);
    for (int32 P = 0; P < 5; ++P)
    {
        const int32 Unit = Union >= 0 ? PlayerUnion_GetUnit(Union, P) : -1;
        // An unchanged unit keeps its model and so its running animation. A position that became
        // empty passes -1 below, which removes the model.
        if (Unit == m_Units[size_t(P)])
            continue;
        m_Units[size_t(P)] = Unit;
        ReplaceModel(DAXBOARDMODEL_UNIT_FIRST + P, Unit >= 0 ? UnitCharacterRow(Unit) : -1, 0);
    }

    const int32 Choosing = Ctrl->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT ? Ctrl->m_PlacePos : -1;
    const auto Cells = DaxBoardModel_Layout(m_Layout, Choosing);
    // Handles below zero, from an empty slot or a cell without a piece, are passed over here, so
    // the callers need no check.
    const auto PlaceOn = [&](int32 Handle, const FVector& At) {
        if (Handle < 0)
            return;
        MenuModel_Show(Handle, true);
        if (AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Handle))
            Actor->DrawScale3D = FVector(DAXBOARDMODEL_SCALE, DAXBOARDMODEL_SCALE, DAXBOARDMODEL_SCALE);
        MenuModel_Place2(Handle, At.X, At.Y, At.Z, m_Pitch, m_Yaw, m_Roll);
    };
    for (int32 R = 0; R < DAXBOARDFORM_SIZE; ++R)
        for (int32 C = 0; C < DAXBOARDFORM_SIZE; ++C)
        {
            const FDaxBoardModelCell& Cell = Cells[size_t(DAXBOARDFORM_SIZE * R + C)];
            const FVector At = CellPlace(R, C);
            PlaceOn(GetModel(Cell.Piece), At);
            // A member is placed at the same point as the piece of its cell. Position also serves
            // as the index into the five entries of m_Units.
            if (Cell.Position >= 0 && m_Units[size_t(Cell.Position)] >= 0)
                PlaceOn(GetModel(DAXBOARDMODEL_UNIT_FIRST + Cell.Position), At);
        }
}
