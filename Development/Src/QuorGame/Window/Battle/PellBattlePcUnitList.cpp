/*
 * Draws one union's units in a battle list, a row each with plate, face, status effect, status
 * name and the action that the current command would give. SetUnion clears what the old union's
 * units showed, stores the new pointer and calls RefreshActionNames, which fills the names from
 * the command sheet and works out the list offset that drawing then uses. Union, target and
 * command position come from shared link callbacks, with fallbacks when these are unset. The union
 * is borrowed, so it must stay valid until another is set or the window closes.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellBattlePcUnitList)

namespace
{
// Widgets of scene 59.
constexpr int32 W_START = 90;
constexpr int32 W_MAIN = 79; // every position is summed up to it
constexpr int32 W_END = 89;
constexpr int32 W_FRAMES[] = {86, 87, 88};
constexpr int32 W_LIST = 80;
// The ids from here to W_ACTION are asked for as cells of W_LIST, once for each unit row, and not
// looked up as single widgets.
constexpr int32 W_PLATE = 82;
constexpr int32 W_FACE = 83;
constexpr int32 W_EFFECT = 1;
constexpr int32 W_STATUS = 85;
constexpr int32 W_ACTION = 84;
constexpr int32 W_FIXED_IMAGE = 6;
constexpr int32 W_CAPTION = 0;

// t_battle_menu_command_list: 32-bit words.
constexpr int32 ROW_WORDS = 1 + PELLPCUNIT_TARGET_BLOCKS * 96;
constexpr int32 BLOCK_WORDS = 96;
constexpr int32 BLOCK_UNITS = 1;   // five unit ids, -1 for an empty slot
// Fifteen words per slot, so the action of slot 2 at command 3 is word 21 + 15 * 2 + 3 = 54, and
// slot 4 ends at word 95, the last of the block.
constexpr int32 BLOCK_ACTIONS = 21; // + 15 slot + command

int32 _Word(const uint8* Row, int32 Word)
{
    // Word counts 32-bit words, not bytes. The copy avoids reading through a pointer that may not
    // be aligned for an int32.
    int32 Value = 0;
    std::memcpy(&Value, Row + 4 * Word, sizeof(Value));
    return Value;
}

// The name of battle action Action.
FPellCodes _ActionName(int32 Action)
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::battle_action_data, Action, 2);
    return Row ? PellBattle_WordText(QuorPlanSheet::word_battle_action, PellSheet_ReadUShort(Row, 0)) : FPellCodes{};
}

// The target block of the command list that the union and target name; null when none.
const uint8* _FindBlock(int32 Union, int32 Target)
{
    // Rows are scanned in order and the first match wins. A row of the right union without the
    // target does not end the search, since a later row may hold it. The result points into the
    // sheet row and is not a copy.
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_battle_menu_command_list);
    for (int32 R = 0; R < Count; ++R)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_menu_command_list, R, 4 * ROW_WORDS);
        if (!Row || _Word(Row, 0) != Union)
            continue;
        for (int32 B = 0; B < PELLPCUNIT_TARGET_BLOCKS; ++B)
        {
            const uint8* Block = Row + 4 * (1 + BLOCK_WORDS * B);
            if (_Word(Block, 0) == Target)
                return Block;
        }
    }
    return nullptr;
}

// The image's own colour joins the window colour when its colour is set.
bool _IsTinted(UUIObject* Widget)
{
    const auto* Image = Cast<UUIImage>(Widget);
    return Image && Image->ImageComponent && Image->ImageComponent->IsColorOverridden();
}

template <class T> const T* _At(const TArray<T>& Array, int32 Index)
{
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    // Callers use null to mean that a unit has no display entry.
    return Index >= 0 && size_t(Index) < Array.size() ? &Array[size_t(Index)] : nullptr;
}
} // namespace

FPellPcUnitListLinks& PellBattlePcUnitList_GetLinks()
{
    // One set shared by every caller, built on the first call. Each callback is tested before use,
    // so any of them may stay unset.
    static FPellPcUnitListLinks Links;
    return Links;
}

void UPellBattlePcUnitList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLPCUNIT_SCENE);
    // The layers are bound after the scene is set, since the W_ ids belong to that scene.
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
}

void UPellBattlePcUnitList::Open()
{
    SetState(PELLWINDOW_OPENING);
}

void UPellBattlePcUnitList::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_Union = nullptr;
    if (UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellBattlePcUnitList::Tick(float DeltaSeconds)
{
    // The state is read after the base tick, so a close that completes in it is handled in the
    // same frame.
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

int32 UPellBattlePcUnitList::CursorUnion() const
{
    const auto& Links = PellBattlePcUnitList_GetLinks();
    // Without a callback the shown union answers for itself, and -1 stands for no union.
    return Links.CursorUnion ? Links.CursorUnion() : (m_Union ? m_Union->m_UnionId : -1);
}

int32 UPellBattlePcUnitList::CursorTarget() const
{
    const auto& Links = PellBattlePcUnitList_GetLinks();
    return Links.CursorTarget ? Links.CursorTarget() : (m_Union ? m_Union->m_TargetUnion : -1);
}

int32 UPellBattlePcUnitList::CommandPosition() const
{
    const auto& Links = PellBattlePcUnitList_GetLinks();
    return Links.CommandPosition ? Links.CommandPosition() : 0;
}

void UPellBattlePcUnitList::SetUnion(FPellUnionInfo* Union)
{
    if (m_Union)
        for (FPellUnitInfo& Unit : m_Union->m_UnitInfo)
        {
            // Swapping with an empty temporary also gives up the text's storage. This must run
            // before m_Union changes, as the old units are reached only through it.
            FPellCodes().swap(Unit.m_CommandName);
            for (UParticleSystemComponent* Effect : Unit.m_StatSgnl)
                if (Effect)
                    Effect->SetDisp2(false, true);
        }
    m_Union = Union;
    RefreshActionNames();
}

void UPellBattlePcUnitList::RefreshActionNames()
{
    if (!m_Union)
        return;
    TArray<FPellUnitInfo>& Rows = m_Union->m_UnitInfo;
    const int32 Command = CommandPosition();
    // A position past the fifteen of a block names no action.
    const uint8* Block = Command >= 0 && Command < PELLPCUNIT_COMMANDS ? _FindBlock(CursorUnion(), CursorTarget())
                                                                         : nullptr;
    if (Block)
    {
        size_t I = 0;
        for (int32 Unit = 0; Unit < PELLUNION_MAX_UNITS; ++Unit)
        {
            if (_Word(Block, BLOCK_UNITS + Unit) == -1)
                continue;
            for (int32 Slot = 0; Slot < PELLUNION_MAX_UNITS && I < Rows.size(); ++Slot)
            {
                const int32 Action = _Word(Block, BLOCK_ACTIONS + PELLPCUNIT_COMMANDS * Slot + Command);
                if (Action != -1)
                    Rows[I++].m_CommandName = _ActionName(Action);
                else if (Rows[I].m_Slot == Slot)
                    FPellCodes().swap(Rows[I++].m_CommandName);
            }
        }
    }
    const auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    const float Pitch = List ? List->Size.Y : 0.0f;
    m_ListOffsetX = 0.0f;
    // A list with fewer rows than PELLPCUNIT_ROWS is shifted by one list height for each missing
    // row: two missing at height 40 give 80. The count is cast first to keep the subtraction
    // signed. This runs even when no block was found, and a changed row count needs another
    // refresh before drawing.
    m_ListOffsetY = Pitch * float(PELLPCUNIT_ROWS - int32(Rows.size()));
}

// ---- Drawing ----

FVector2D UPellBattlePcUnitList::WidgetPosition(UUIObject* Widget, bool bFixed)
{
    // Widget is dereferenced unchecked, so callers test it first.
    FVector2D At = FVector2D(X, Y) + Widget->GetPositionSumTo(FindChildWidget(W_MAIN));
    if (!bFixed)
        At = At + FVector2D(m_ListOffsetX, m_ListOffsetY);
    return At;
}

void UPellBattlePcUnitList::DrawText(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, const FPellCodes& Text,
                                     const FLinearColor& Tint)
{
    PellBattle_DrawTextBox(Canvas, Widget, At.X, At.Y, Text, Tint);
}

void UPellBattlePcUnitList::DrawUnit(FCanvas* Canvas, FPellUnitInfo& Unit, int32 Row)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    if (!List)
        return;
    // Cell Id of this row: the window plus its place up to the main pose, shifted by the list offset.
    auto Cell = [&](int32 Id, UUIObject** Out)
    {
        // Each call overwrites the caller's Widget along with the position, so a part must be
        // drawn before the next cell is asked for.
        const FVector2D In = List->GetCellPositionIn(W_MAIN, Id, 0, Row, Out);
        return FVector2D(X + m_ListOffsetX, Y + m_ListOffsetY) + In;
    };
    const int32 E = Unit.m_StatSgnlIndex;
    UUIObject* Widget = nullptr;

    FVector2D At = Cell(W_PLATE, &Widget);
    PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Color, nullptr, _IsTinted(Widget));

    At = Cell(W_FACE, &Widget);
    if (Unit.m_FaceMatIns && Widget)
    {
        // A unit without a display entry shows its face plain.
        const FLinearColor* Face = _At(Unit.m_StatColorB, E);
        const int32* Switch = _At(Unit.m_StatParamInt, E);
        const float* Speed = _At(Unit.m_StatParamFloat, E);
        Unit.m_FaceMatIns->SetVectorParameterValue(FName(TEXT("Color")),
                                                   (Face ? *Face : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)) * Color);
        Unit.m_FaceMatIns->SetTextureParameterValue(FName(TEXT("Face")), Unit.m_FaceTexture);
        Unit.m_FaceMatIns->SetScalarParameterValue(FName(TEXT("saido")), Unit.m_FaceSaido);
        Unit.m_FaceMatIns->SetScalarParameterValue(FName(TEXT("anim_switch")), Switch ? float(*Switch) : 0.0f);
        Unit.m_FaceMatIns->SetScalarParameterValue(FName(TEXT("anim_speed")), Speed ? *Speed : 0.0f);
        PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Color, Unit.m_FaceMatIns);
    }

    At = Cell(W_EFFECT, &Widget);
    if (UParticleSystemComponent* const* Effect = _At(Unit.m_StatSgnl, E); Effect && *Effect && Widget)
    {
        // Effects are placed by their centre, tiles by their corner: a 64 by 32 cell at (100, 40)
        // puts the effect at (132, 56).
        const FVector2D Centre = At + Widget->Size * 0.5f;
        const auto* Vfx = Cast<UPellUIVFX>(Widget);
        (*Effect)->SetDisp2(true, true);
        PellBattle_PlaceScreenEffect(*Effect, Centre.X, Centre.Y, Color, Vfx ? Vfx->m_Scale : 1.0f);
        SetComponentScreenPosition(**Effect, Centre.X, Centre.Y, 0.0f);
    }

    if (const FPellCodes* Name = _At(Unit.m_StatusNames, E))
    {
        const FLinearColor* Text = _At(Unit.m_StatColorA, E);
        At = Cell(W_STATUS, &Widget);
        DrawText(Canvas, Widget, At, *Name, Text ? Color * *Text : Color);
    }
    // Drawn even when the unit has no status entry, as the action does not depend on the display
    // index.
    At = Cell(W_ACTION, &Widget);
    DrawText(Canvas, Widget, At, Unit.m_CommandName, Color);
}

void UPellBattlePcUnitList::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || !m_Union)
        return;
    // Frames come first so that the rows lie over them, and they take the list offset to move
    // along with the rows.
    for (int32 Id : W_FRAMES)
        if (UUIObject* Frame = FindChildWidget(Id))
        {
            const FVector2D At = WidgetPosition(Frame, false);
            PellBattle_DrawWidgetTile(Canvas, Frame, At.X, At.Y, Color, nullptr, _IsTinted(Frame));
        }
    for (size_t Row = 0; Row < m_Union->m_UnitInfo.size(); ++Row)
        DrawUnit(Canvas, m_Union->m_UnitInfo[Row], int32(Row));
    if (UUIObject* Image = FindChildWidget(W_FIXED_IMAGE))
    {
        const FVector2D At = WidgetPosition(Image, true);
        PellBattle_DrawWidgetTile(Canvas, Image, At.X, At.Y, Color);
    }
    if (auto* Caption = Cast<UPellUIText>(FindChildWidget(W_CAPTION)))
    {
        // The text call is given the distance from the caption's own scene place, not a screen
        // position, so that place is subtracted here.
        const FVector2D At = WidgetPosition(Caption, true) - PellWindow_ScenePosition(Caption);
        PellWindow_DrawTextWidget(Canvas, Caption, At.X, At.Y, Color);
    }
}
