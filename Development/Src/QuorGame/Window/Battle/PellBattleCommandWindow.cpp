/*
 * Runs the player's command choice in a battle: the cursors of the union list and the target list
 * form a pair, the commands for that pair become rows, and each choice is kept until the whole set
 * is confirmed. SyncSelection turns the two cursors into m_UnionIndex and m_TargetIndex and
 * rebuilds m_Rows; DecideCommand appends to m_Decisions; WriteDecisions hands them to the battle's
 * script functions. Tick drives it all in a fixed order: a pending warning, the return from the
 * config screen, then selection, tutorial, keys and confirmation. Decisions, command marks and the
 * map's target history must grow and shrink together for undo to work.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleCommandWindow)
IMPLEMENT_CLASS(UPellBattleCommandConfirmDialog)

namespace
{
// Widgets of scene 60: the command window.
constexpr int32 W_START = 78;
constexpr int32 W_MAIN = 62; // every position is summed up to this panel
constexpr int32 W_END = 77;
constexpr int32 W_BODY = 64;
constexpr int32 W_TOP = 66;
constexpr int32 W_BOTTOM = 65;
constexpr int32 W_LIST = 67;
constexpr int32 W_PLATE = 70;
constexpr int32 W_HIGHLIGHT = 7;
constexpr int32 W_NAME = 72;
// A template as much as a widget: BuildCommandList copies its parent material for a row that needs
// the lock, and Draw uses the widget for place and size. W_UNION_MARK works the same way.
constexpr int32 W_LOCK = 20;
constexpr int32 W_ICON = 73;
constexpr int32 W_ICON_FRAME = 74;
// Drawn instead of W_VALUE when a row's value is -1.
constexpr int32 W_NO_VALUE = 295;
constexpr int32 W_VALUE = 71;
constexpr int32 W_UNION_PLATE = 209;
constexpr int32 W_UNION_MARK = 14;
constexpr int32 W_UNION_NUMBER = 210;
// Gives a place, not a picture: Draw moves the cursor to this widget's cell in the chosen row.
constexpr int32 W_CURSOR_AT = 68;
constexpr int32 W_DECORATION_A = 76;
constexpr int32 W_DECORATION_B = 75;
// The frame's top and bottom overlap the body by this much.
constexpr float FRAME_OVERLAP = 10.0f;
// Widgets of scene 60: the command confirm dialog.
constexpr int32 W_CONFIRM_START = 4;
constexpr int32 W_CONFIRM_MAIN = 3;
constexpr int32 W_CONFIRM_END = 5;
constexpr int32 W_CONFIRM_EFFECT = 10;
constexpr int32 W_CONFIRM_CAPTION = 32;

// "t_battle_menu_command_list": a union, then eight target blocks of 384 bytes.
constexpr int32 CL_UNION = 0;
// Block K starts at 4 + K * 384, so block 2 starts at byte 772.
constexpr int32 CL_BLOCK = 4;
constexpr int32 CL_BLOCK_BYTES = 384;
constexpr int32 CL_TARGET = 0;         // within a block
// Slots are 4-byte integers, and one slot index reads all three arrays: slot 3 has its command at
// 4 + 12 = 16, its value at 24 + 12 = 36 and its union at 44 + 12 = 56 within the block.
constexpr int32 CL_COMMAND = 4;        // five slots
constexpr int32 CL_VALUE = 24;         // five slots
constexpr int32 CL_COMMAND_UNION = 44; // five slots
// With eight blocks this is 4 + 8 * 384 = 3076 bytes, the end of the last block.
constexpr int32 CL_ROW_BYTES = CL_BLOCK + PELLCMDWIN_BLOCKS * CL_BLOCK_BYTES;
// "battle_command".
constexpr int32 BC_NAME = 0;      // s16: row of word_battle_command
constexpr int32 BC_HELP = 2;      // s16: row of msg_battle_command
constexpr int32 BC_ICON = 4;      // u16
// Compared with 1 as a whole byte, unlike the two fields below, where bit 0 is tested and the
// other bits are ignored.
constexpr int32 BC_BREAKS = 8;    // u8: 1 breaks a lock-up
constexpr int32 BC_DISABLED = 14; // u8 bit 0
constexpr int32 BC_ALL = 15;      // u8 bit 0
constexpr int32 BC_ROW_BYTES = 16;
// "t_union_battle": the default target.
constexpr int32 U_DEFAULT_TARGET = 36; // s16
// "t_battle_mainwork" row 0: the marked pair.
constexpr int32 MAIN_MARKED_A = 52;
constexpr int32 MAIN_MARKED_B = 56;

constexpr int32 CURSOR_STYLE = 0;
constexpr float CURSOR_SPEED = 0.5f;
// Draw takes the red, green and blue from here and the alpha from the window's colour, so a grey
// highlight fades with the window.
const FLinearColor GUnavailableGrey(0.5f, 0.5f, 0.5f, 1.0f);

const FName NColor(TEXT("Color"));
const FName NSaido(TEXT("saido"));

// The number beside each function name matches the count of arguments its calls pass after the
// result variable.
FBattleFunctionRef GSetUnionMarker{"Script_BattleMenu_SetUnionMarker", 2};
FBattleFunctionRef GSetTargetCommand{"Script_BattleMenu_SetTarget_and_Command", 3};
FBattleFunctionRef GEndCallback{"Script_BattleMain_BattleMainMenu_EndCallback", 0};
FBattleFunctionRef GHiSpeed{"BattleMain_SpeedCtrl_SetHiSpeed", 0};
FBattleFunctionRef GNormalSpeed{"BattleMain_SpeedCtrl_SetNormalSpeed", 0};

// One tutorial step: its message, the message's kind, and what its end does.
struct FTutorialStep
{
    const TCHAR* Label;
    int32 Kind;
    // The end of a last step hides the mask, sets the tutorial's flag and puts the step index back
    // to 0.
    bool bLast;
};
// Shown in array order, one message window per step. UpdateTutorial plays this list before the
// lock-up list, as long as the command flag is not set.
constexpr FTutorialStep GCommandTutorial[] = {
    {TEXT("ttrl_MENU_btlcommand"), 0, false},
    {TEXT("ttrl_MENU_btlcommand_2"), 0, true},
};
constexpr FTutorialStep GLockupTutorial[] = {
    {TEXT("ttrl_MENU_lockup_1"), 0, false},
    {TEXT("ttrl_MENU_lockup_2"), 6, false},
    {TEXT("ttrl_MENU_lockup_3"), 6, false},
    {TEXT("ttrl_MENU_lockup_4"), 6, true},
};

// Copies the bytes instead of casting the pointer, since a row's fields need not be aligned for an
// int32. The caller passes a non-null row that holds at least Offset + 4 bytes.
int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

// Can be null, and the helpers below then return null as well, so their callers test each window
// before use.
UPellBattleMenu* _Menu()
{
    return PellMenu_GetBtlMenu();
}

UPellBattleUnionStatusList* _Unions()
{
    UPellBattleMenu* Menu = _Menu();
    return Menu ? Menu->GetUnionStatusList() : nullptr;
}

UPellBattleSwitchTargetList* _Targets()
{
    UPellBattleMenu* Menu = _Menu();
    return Menu ? Menu->GetSwitchTargetList() : nullptr;
}

UPellBattleSituationSignal* _Signal()
{
    UPellBattleMenu* Menu = _Menu();
    return Menu ? Menu->GetSituationSignal() : nullptr;
}

UPellBattleNaviMap* _NaviMap()
{
    UPellBattleMenu* Menu = _Menu();
    return Menu ? Menu->GetNaviMap() : nullptr;
}

UPellBattlePcUnitList* _PcUnits()
{
    UPellBattleMenu* Menu = _Menu();
    return Menu ? Menu->GetPcUnitList() : nullptr;
}

// Takes union ids, not list indexes. The confirmation and ApplyToAll pass -1 for both, as no pair
// is being chosen any more.
void _SetUnionMarker(int32 Union, int32 Target)
{
    int32 Ignored = 0;
    GSetUnionMarker.Call(Ignored, Union, Target);
}

// The union's default target, -1 without a row.
int32 _DefaultTarget(int32 Union)
{
    // The size asked for is the end of the field that is read: 36 + 2 = 38 bytes.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_union_battle, Union, U_DEFAULT_TARGET + 2);
    return Row ? PellSheet_ReadShort(Row, U_DEFAULT_TARGET) : -1;
}

// Offset is MAIN_MARKED_A or MAIN_MARKED_B. The size asked for, 56 + 4 = 60, covers both, so one
// check serves either. Without the row the answer is -1.
int32 _MarkedUnion(int32 Offset)
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, MAIN_MARKED_B + 4);
    return Row ? _ReadInt(Row, Offset) : -1;
}

// The signal kind of the marked pair, its effects started.
void _SignalTheMarkedPair()
{
    // The pair is read from the sheet at the time of the call, so callers set the union marker
    // first and call this afterwards. The inner call works out the kind, and SetSignalKind then
    // stores it.
    if (UPellBattleSituationSignal* Signal = _Signal())
        Signal->SetSignalKind(
            Signal->SetUnionSignal(_MarkedUnion(MAIN_MARKED_A), _MarkedUnion(MAIN_MARKED_B), false));
}

// The quiet lock-up kind of a pair; -1 without a signal window.
int32 _KindBetween(int32 A, int32 B)
{
    UPellBattleSituationSignal* Signal = _Signal();
    return Signal ? Signal->SetUnionSignal(A, B, true) : -1;
}

// Null when the widget has no parent material. The copy belongs to the caller, who must give it
// back through PellBattle_ReleaseMaterial, as ReleaseRows does.
UMaterialInstanceConstant* _CopyMaterial(UUIObject* Widget, const TCHAR* Member)
{
    UMaterialInterface* Parent = PellBattle_ParentMaterialOf(Widget);
    return Parent ? PellBattle_NewMaterial(Parent, Member) : nullptr;
}

bool _IsSoftResetting()
{
    // The link is a callable that may be unset; an unset one counts as no reset.
    const auto& Reset = PellCommonWindow_GetLinks().IsSoftResetting;
    return Reset && Reset();
}

bool _IsConfigOpen()
{
    const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    return Info && Info->IsConfigOpen();
}

bool _SignOutMessageUp()
{
    const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    // An id of -1 stands for no message.
    return Info && Info->m_SignOutMessage != -1;
}

// The widget's place below the panel Stop (its scene position less the panel's).
FVector2D _PlaceIn(UUIObject* Widget, UUIObject* Stop)
{
    if (!Widget)
        return {};
    // For example, a widget at (300, 220) in a panel at (100, 200) gives (200, 20). Callers add
    // the window's X and Y to that, so the widget moves with the window. Without a panel the scene
    // position comes back unchanged.
    const FVector2D At = PellWindow_ScenePosition(Widget);
    return Stop ? At - PellWindow_ScenePosition(Stop) : At;
}

// An image widget at (X, Y) with a height of its own.
void _DrawImageSized(FCanvas* Canvas, UUIObject* Widget, float X, float Y, float Height,
                     const FLinearColor& Tint)
{
    // The width stays the widget's own; the height is the caller's, which lets the frame body
    // shrink with the row count. A height of 0 or less draws nothing, as does a widget that is not
    // an image.
    auto* Image = Cast<UUIImage>(Widget);
    if (!Canvas || !Image || !Image->ImageComponent || Height <= 0.0f)
        return;
    const UUIComp_DrawImage& Draw = *Image->ImageComponent;
    float U = 0, V = 0, UL = 1, VL = 1;
    Draw.GetDrawCoordinates(U, V, UL, VL);
    const FLinearColor Colour = Draw.GetDrawColor() * Tint;
    UObject* Surface = Draw.GetSurface();
    // A material instance takes the colour through its "Color" parameter, which must be set before
    // the draw; a texture takes it as a draw argument. Other kinds of surface draw nothing.
    if (auto* Instance = Cast<UMaterialInstanceConstant>(Surface))
    {
        Instance->SetVectorParameterValue(NColor, Colour);
        DrawCanvasTriangleScaled(Canvas, X, Y, Widget->Size.X, Height, U, V, UL, VL,
                                 Instance->GetRenderProxy());
    }
    else if (auto* Texture = Cast<UTexture2D>(Surface))
        DrawCanvasTileScaled(Canvas, X, Y, Widget->Size.X, Height, U, V, UL, VL, Colour, Texture->Resource,
                             true);
}

void _DrawNumber(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, int32 Value,
                 const FLinearColor& Tint)
{
    auto* Digits = Cast<UPellUIBitmapFont>(Widget);
    if (!Digits)
        return;
    // The widget's own colour is multiplied by the tint, so a tint with alpha 0.5 halves the alpha
    // of the digits.
    const FLinearColor C = Digits->GetColor() * Tint;
    Digits->DrawNumber(Canvas, At.X, At.Y, Value, Digits->m_Align, C.R, C.G, C.B, C.A, -1, false, true);
}

// A material copy with "Color" and "saido" = 1, at the widget's size.
void _DrawCopy(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, UMaterialInstanceConstant* Copy,
               const FLinearColor& Tint)
{
    if (!Copy || !Widget)
        return;
    // Set again at each draw, because the tint carries the window's current fade.
    Copy->SetVectorParameterValue(NColor, Tint);
    Copy->SetScalarParameterValue(NSaido, 1.0f);
    PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Tint, Copy);
}

float _HalfWay(float From, float To)
{
    // Closes half of the remaining distance per call: from 0 towards 20 it gives 10, then 15, then
    // 17.5. The step does not depend on the frame time.
    return From + (To - From) * 0.5f;
}
} // namespace

// ---------------------------------------------------------------------------
// Life

void UPellBattleCommandWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the objects held through plain members and rows, so that garbage collection sees
    // them. A row's icon is the same pointer as an entry of m_Icons, so a texture can be listed
    // more than once.
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    for (const FPellBattleCommandIcon& Icon : m_Icons)
        if (Icon.Texture)
            Out.push_back(Icon.Texture);
    for (const FPellBattleCommandRow& Row : m_Rows)
        for (UObject* Object : {static_cast<UObject*>(Row.Icon), static_cast<UObject*>(Row.UnionMark),
                                static_cast<UObject*>(Row.LockOverlay)})
            if (Object)
                Out.push_back(Object);
}

// Covers a window destroyed without OnRemove: the material copies are released and the cursor
// leaves the root set, which would otherwise keep it alive. After OnRemove the rows are empty and
// the cursor is null, so just the base call is left.
void UPellBattleCommandWindow::FinishDestroy()
{
    ReleaseRows();
    if (m_Cursor)
    {
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

// The flag test makes a second call do nothing; without it the icon table would be appended twice
// and a second rooted cursor would replace the first.
void UPellBattleCommandWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLCMDWIN_SCENE);
    const FString Suffix = Pell_CurrentLanguageSuffix();
    // Column 1 holds the icon kind and column 3 the texture name. An entry with an empty name is
    // kept with a null texture, and since BuildCommandList takes the last entry of a kind, it can
    // stand in for an earlier one.
    if (const UPellMenuData* Table =
            UPellMenuData::Load(TEXT("RES_FUNC_DAT") + Suffix, TEXT("icon_btl_command")))
        for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
        {
            const FString Name = Table->GetCell(Row, 3);
            m_Icons.push_back({Table->GetCell(Row, 1).ToInt(),
                               Name.IsEmpty() ? nullptr : LoadTexture2D(TEXT("MENU_1030_00_INTER"), Name)});
        }
    m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // The root reference holds the cursor for the life of the window. OnRemove and
        // FinishDestroy each pair it with RemoveFromRoot.
        m_Cursor->AddToRoot();
        m_Cursor->Create(CURSOR_STYLE);
        // Stays off until Show or CreatePanels turns it on.
        m_Cursor->SetActive(0);
    }
    m_TutorialWindow = -1;
    m_TutorialStep = 0;
    // Also the condition for OnRemove, which does nothing for a window that was not initialised.
    SetFlag(PELLWINDOW_INITIALISED, true);
}

// Turns on the target list's cursor along with this window's own, as the player steers both lists
// at once. Hide turns both off again.
void UPellBattleCommandWindow::Show()
{
    PellWindow_PlaySound(PELLCMDWIN_SOUND_SHOWN);
    SetState(PELLWINDOW_SHOWING);
    if (m_Cursor)
        m_Cursor->SetActive(1);
    if (UPellBattleSwitchTargetList* Targets = _Targets(); Targets && Targets->m_Cursor)
        Targets->m_Cursor->SetActive(1);
}

void UPellBattleCommandWindow::Hide()
{
    SetState(PELLWINDOW_HIDING);
    if (m_Cursor)
        m_Cursor->SetActive(0);
    if (UPellBattleSwitchTargetList* Targets = _Targets(); Targets && Targets->m_Cursor)
        Targets->m_Cursor->SetActive(0);
}

// Starts the closing state after the base call. Tick sees when the window reaches the closed state
// and calls OnRemove.
void UPellBattleCommandWindow::Close()
{
    UPellSelectWindow::Close();
    SetState(PELLWINDOW_CLOSING);
}

// Tick calls this on any frame that finds the window closed, so it may run more than once. The
// nulled cursor, the emptied lists and the tutorial id of -1 keep a repeat from releasing those
// things twice.
void UPellBattleCommandWindow::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor->MarkPendingKill();
        m_Cursor = nullptr;
    }
    ReleaseRows();
    m_Icons.clear();
    // A tutorial still showing goes with the window, and its mask with it.
    if (m_TutorialWindow != -1)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->DestroyWindow(m_TutorialWindow);
        // The id is tested first, so the mask is not asked for when there is none.
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance(); Menus && Menus->GetSubMenuMaskId() >= 0)
            if (UPellWindow* Mask = Menus->GetSubMenuMask())
                Mask->Hide();
        m_TutorialWindow = -1;
        m_TutorialStep = 0;
    }
    PellWindow_CloseScene(UIScene);
    ChildWidgets.clear();
}

// The way to empty m_Rows: each row owns its two material copies, and clearing the array alone
// would leave them held. The icon is not released here, because it is borrowed from m_Icons.
void UPellBattleCommandWindow::ReleaseRows()
{
    for (FPellBattleCommandRow& Row : m_Rows)
    {
        PellBattle_ReleaseMaterial(Row.UnionMark);
        PellBattle_ReleaseMaterial(Row.LockOverlay);
    }
    m_Rows.clear();
}

// Binds the three animated layers, looks up the input object once and begins a fresh round of
// input. The cursor is turned on here as well, since this path does not pass through Show.
void UPellBattleCommandWindow::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    if (!SubclassRef)
        SubclassRef = PellWindow_FindInput();
    StartInput();
    if (m_Cursor)
        m_Cursor->SetActive(1);
}

// ---------------------------------------------------------------------------
// The input

void UPellBattleCommandWindow::StartCommandInput()
{
    // Begins another round on panels that are already bound.
    StartInput();
}

// Drops what is left of an earlier round before the first selection: the decided state, the pair,
// the decisions and the warning and apply-to-all flags. The closing SyncSelection builds the first
// rows at once instead of waiting for the next Tick.
void UPellBattleCommandWindow::StartInput()
{
    PellWindow_PlaySound(PELLCMDWIN_SOUND_SHOWN);
    ClearDecided();
    // A pair of -1 differs from any valid pair, so the next SyncSelection treats the cursors as
    // changed and rebuilds everything.
    m_UnionIndex = m_TargetIndex = -1;
    m_Decisions.clear();
    m_CommandFlags &= ~(PELLCMDWIN_WARNING | PELLCMDWIN_APPLY_ALL);
    m_CommandFlags |= PELLCMDWIN_UNION_VIEW;
    if (UPellBattleUnionStatusList* Unions = _Unions())
        for (FPellUnionInfo& Item : Unions->m_UnionInfo)
        {
            // Each union starts out aimed at its default target; a later decision overwrites this,
            // and an undo puts the default back for the union being left.
            Item.m_TargetUnion = _DefaultTarget(Item.m_UnionId);
            Item.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
        }
    if (UPellBattleSwitchTargetList* Targets = _Targets())
        for (FPellUnionInfo& Item : Targets->m_UnionInfo)
        {
            // Entries of the target list start with no target of their own.
            Item.m_TargetUnion = -1;
            Item.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
        }
    SyncSelection();
}

// Null when the list window is missing or the index is out of range, -1 included. The pointer
// leads into the list's own array, so it must not be kept across a change of that array.
FPellUnionInfo* UPellBattleCommandWindow::UnionItem(int32 I) const
{
    UPellBattleUnionStatusList* Unions = _Unions();
    return Unions && I >= 0 && size_t(I) < Unions->m_UnionInfo.size() ? &Unions->m_UnionInfo[size_t(I)]
                                                                      : nullptr;
}

FPellUnionInfo* UPellBattleCommandWindow::TargetItem(int32 I) const
{
    UPellBattleSwitchTargetList* Targets = _Targets();
    return Targets && I >= 0 && size_t(I) < Targets->m_UnionInfo.size() ? &Targets->m_UnionInfo[size_t(I)]
                                                                        : nullptr;
}

// Compares the two list cursors with the pair in use and rebuilds marker, rows and signal when
// they differ. With the same pair it just refreshes the guidance line, which is why it can run on
// each open frame.
void UPellBattleCommandWindow::SyncSelection()
{
    UPellBattleUnionStatusList* Unions = _Unions();
    UPellBattleSwitchTargetList* Targets = _Targets();
    const int32 U = Unions && UnionItem(Unions->Cursor) ? Unions->Cursor : -1;
    const int32 T = Targets && TargetItem(Targets->Cursor) ? Targets->Cursor : -1;
    // If either list has no valid cursor, the former pair and its rows stay as they are.
    if (U != -1 && T != -1 && (U != m_UnionIndex || T != m_TargetIndex))
    {
        m_UnionIndex = U;
        m_TargetIndex = T;
        // Comes before BuildCommandList and the signal, since both read the marked pair from
        // t_battle_mainwork.
        _SetUnionMarker(UnionItem(U)->m_UnionId, TargetItem(T)->m_UnionId);
        BuildCommandList(U, T);
        // The new list may be shorter: with the cursor on row 4 and three rows left it moves to
        // row 2, and with no rows it goes to 0.
        ItemCount = int32(m_Rows.size());
        if (Cursor > ItemCount - 1)
            Cursor = std::max(0, ItemCount - 1);
        if (UPellBattlePcUnitList* Players = _PcUnits())
            Players->SetUnion(UnionItem(U));
        _SignalTheMarkedPair();
    }
    // The guidance line: the cursor row's help (none without rows).
    if (Cursor >= 0 && size_t(Cursor) < m_Rows.size())
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->SetInfoMessage1(PellMessageManager::ToPlainText(m_Rows[size_t(Cursor)].Help), 0.0f);
}

// Fills m_Rows with the commands union U has against target T, both given as list indexes. The
// rows are emptied first, so a missing union, a missing target or no matching block leaves an
// empty list, which callers must expect.
void UPellBattleCommandWindow::BuildCommandList(int32 U, int32 T)
{
    ReleaseRows();
    const FPellUnionInfo* Union = UnionItem(U);
    const FPellUnionInfo* Target = TargetItem(T);
    if (!Union || !Target)
        return;
    const int32 UnionId = Union->m_UnionId;
    const int32 TargetId = Target->m_UnionId;
    const int32 Marked = _MarkedUnion(MAIN_MARKED_A);
    const FPellUnionInfo* Current = UnionItem(m_UnionIndex);
    // Kind 0 is handled as a lock-up, here and in HandleInput. The union comes from m_UnionIndex,
    // which SyncSelection has already set to U. ApplyToAll passes other unions, but this kind
    // feeds the lock overlay alone, which ApplyToAll does not use.
    const int32 OwnKind = _KindBetween(Marked, _DefaultTarget(Current ? Current->m_UnionId : UnionId));
    const int32 TargetKind = _KindBetween(Marked, TargetId);

    // The first row of the union with a block for the target.
    const uint8* Block = nullptr;
    int32 ListRow = -1;
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_battle_menu_command_list);
    // A union may have several rows in the sheet. One without a block for the target is passed
    // over, and the search ends at the first block that fits.
    for (int32 R = 0; R < Rows && !Block; ++R)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_menu_command_list, R, CL_ROW_BYTES);
        if (!Row || _ReadInt(Row, CL_UNION) != UnionId)
            continue;
        for (int32 K = 0; K < PELLCMDWIN_BLOCKS; ++K)
        {
            const uint8* Candidate = Row + CL_BLOCK + K * CL_BLOCK_BYTES;
            if (_ReadInt(Candidate, CL_TARGET) == TargetId)
            {
                Block = Candidate;
                ListRow = R;
                break;
            }
        }
    }
    if (!Block)
        return;

    UPellBattleUnionStatusList* Unions = _Unions();
    // Slots holding -1 are skipped, so a row's index need not be its slot: commands 12, -1, 7 give
    // row 0 from slot 0 and row 1 from slot 2. Each row therefore carries its own command and
    // sheet row.
    for (int32 I = 0; I < PELLCMDWIN_MAX_ROWS; ++I)
    {
        const int32 Command = _ReadInt(Block, CL_COMMAND + 4 * I);
        if (Command == -1)
            continue;
        FPellBattleCommandRow Row;
        Row.Command = Command;
        Row.ListRow = ListRow;
        Row.Value = _ReadInt(Block, CL_VALUE + 4 * I);
        // A command without an entry in battle_command still becomes a row; its texts, icon and
        // flags then keep their initial values.
        const uint8* Data = PellSheet_FindRow(QuorPlanSheet::battle_command, Command, BC_ROW_BYTES);
        if (Data)
        {
            Row.Name =
                PellBattle_WordText(QuorPlanSheet::word_battle_command, PellSheet_ReadShort(Data, BC_NAME));
            Row.Help =
                PellBattle_WordText(QuorPlanSheet::msg_battle_command, PellSheet_ReadShort(Data, BC_HELP));
            Row.IconKind = PellSheet_ReadUShort(Data, BC_ICON);
            for (const FPellBattleCommandIcon& Icon : m_Icons)
                if (Icon.Kind == Row.IconKind)
                    Row.Icon = Icon.Texture; // the last entry of the kind
            // The flags steer HandleInput and DecideCommand. As to the overlay: with own kind 0
            // and target kind 2, an available command gets the lock; with both kinds 0, just a
            // breaking command does.
            Row.Flags = (Data[BC_BREAKS] == 1 ? PELLCMDROW_BREAKS_LOCKUP : 0u) |
                        ((Data[BC_ALL] & 1u) ? PELLCMDROW_APPLIES_TO_ALL : 0u) |
                        ((Data[BC_DISABLED] & 1u) ? PELLCMDROW_UNAVAILABLE : 0u);
            // A break command, or one that would leave the own lock-up for a
            // target that is locked up.
            if (Data[BC_BREAKS] == 1 || ((Data[BC_DISABLED] & 1u) == 0 && OwnKind == 0 && TargetKind != 0))
                Row.LockOverlay =
                    _CopyMaterial(FindChildWidget(W_LOCK), TEXT("FPellBattleCommandRow.LockOverlay"));
        }
        const int32 CommandUnion = _ReadInt(Block, CL_COMMAND_UNION + 4 * I);
        // The command works on a union other than the chosen target, so the row shows that union's
        // mark.
        if (CommandUnion != TargetId)
        {
            Row.UnionMark =
                _CopyMaterial(FindChildWidget(W_UNION_MARK), TEXT("FPellBattleCommandRow.UnionMark"));
            if (const FPellUnionInfo* Item = Unions ? Unions->FindRow(CommandUnion) : nullptr)
            {
                // Numbers are shown from 1, so sort id 0 reads as 1. If the union is not in the
                // list, the row keeps its initial number and Draw leaves the plate out for -1.
                Row.UnionNumber = Item->m_SortId + 1;
                Row.UnionColor = Item->m_TypeColor;
            }
        }
        m_Rows.push_back(std::move(Row));
    }
}

// Does nothing, and plays no sound, with fewer than two rows. The player list is then refreshed
// with the union under the list cursor.
void UPellBattleCommandWindow::CursorDown(int32 Step)
{
    if (m_Rows.size() < 2)
        return;
    const int32 N = int32(m_Rows.size());
    // The second modulo is needed because % keeps the sign in C++: with four rows, cursor 0 and
    // step -1 give -1, then 3, then 3. Cursor 3 and step 1 give 0.
    Cursor = ((Cursor + Step) % N + N) % N;
    PellWindow_PlaySound(PELLCMDWIN_SOUND_CURSOR);
    if (UPellBattlePcUnitList* Players = _PcUnits())
        if (UPellBattleUnionStatusList* Unions = _Unions())
            Players->SetUnion(Unions->GetCursorRow());
}

void UPellBattleCommandWindow::CursorUp(int32 Step)
{
    // Relies on CursorDown wrapping negative steps.
    CursorDown(-Step);
}

// Keeps the command cursor and the target cursor for UndoDecision, which applies the same range
// test. A decision beyond the last slot can still be undone, but the cursors then stay where they
// are.
void UPellBattleCommandWindow::SaveCursors(int32 N)
{
    // Decision n (from 1) keeps its cursors in slot n - 1.
    if (N < 1 || N > PELLCMDWIN_SAVED_CURSORS)
        return;
    UPellBattleSwitchTargetList* Targets = _Targets();
    m_SavedCursor[size_t(N - 1)] = Cursor;
    m_SavedTargetCursor[size_t(N - 1)] = Targets ? Targets->Cursor : 0;
}

// Records the chosen row for the current pair and then takes one of three ways: the command
// applies to all, the last union has decided and the confirmation opens, or the next union has its
// turn. bBreak is true when it comes from the lock-up warning.
void UPellBattleCommandWindow::DecideCommand(bool bBreak)
{
    UPellBattleMenu* Menu = _Menu();
    UPellBattleUnionStatusList* Unions = _Unions();
    UPellBattleSwitchTargetList* Targets = _Targets();
    FPellUnionInfo* Target = TargetItem(m_TargetIndex);
    FPellUnionInfo* Union = UnionItem(m_UnionIndex);
    // Without a row (or a pair) there is nothing to decide.
    if (!Menu || !Unions || !Targets || !Target || !Union || Cursor < 0 || size_t(Cursor) >= m_Rows.size())
        return;
    const FPellBattleCommandRow Row = m_Rows[size_t(Cursor)];
    const uint32 Break = bBreak ? PELLCMDDECISION_BREAK : 0u;
    // No mark is pushed in this case: ApplyToAll ends the input straight away, so there is no undo
    // that would have to remove one.
    if (Row.Flags & PELLCMDROW_APPLIES_TO_ALL)
        m_CommandFlags |= PELLCMDWIN_APPLY_ALL;
    else
    {
        FPellCommandMark Mark;
        Mark.m_Icon = Row.IconKind;
        // The mark names whom the command works on: a union number, with kind 0, when that is not
        // the target itself, else the target's letter and type.
        if (Row.UnionNumber != -1)
        {
            Mark.m_Value = Row.UnionNumber;
            Mark.m_Kind = 0;
            Mark.m_Color = Row.UnionColor;
        }
        else
        {
            Mark.m_Value = Target->m_Letter;
            Mark.m_Kind = Target->m_UnionType;
            Mark.m_Color = Target->m_TypeColor;
        }
        Unions->m_CommandMarks.push_back(Mark);
    }
    // Decision, mark and map history are pushed once each per choice, and UndoDecision takes one
    // off each.
    m_Decisions.push_back({Row.ListRow, Row.Command, Target->m_UnionId, Break});
    if (UPellBattleNaviMap* Map = _NaviMap())
        Map->PushTargetHistory();

    if (m_CommandFlags & PELLCMDWIN_APPLY_ALL)
    {
        ApplyToAll(bBreak);
        return;
    }
    PellWindow_PlaySound(PELLCMDWIN_SOUND_DECIDED);
    Union->m_TargetUnion = Target->m_UnionId;
    Union->m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
    Target->m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
    const int32 N = int32(m_Decisions.size());
    // With three unions to command, decisions one and two move on to the next union and the third
    // opens the confirmation.
    if (N == Unions->GetCommandUnionCount())
    {
        StartConfirm();
        return;
    }
    Unions->StepCursorNext();
    // Must run before Cursor is set to 0 and before the target cursor moves, as it stores the
    // choice just made. After the first decision N is 1 and slot 0 is filled, the slot that undo
    // reads when one decision is held.
    SaveCursors(N);
    Cursor = 0;
    if (const FPellUnionInfo* Next = Unions->GetCursorRow())
    {
        // The target cursor jumps to the next union's default target; if that is not in the list,
        // it stays put. The next SyncSelection sees the new pair and builds its rows.
        const int32 Default = _DefaultTarget(Next->m_UnionId);
        for (size_t K = 0; K < Targets->m_UnionInfo.size(); ++K)
            if (Targets->m_UnionInfo[K].m_UnionId == Default)
            {
                Targets->Cursor = int32(K);
                Targets->m_UnionInfo[K].m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
                break;
            }
    }
}

// Runs after DecideCommand has stored the current union's decision and has checked the menu and
// both lists, which are used here without a test. It fills in the later unions, writes everything
// out and ends the input with no confirmation.
void UPellBattleCommandWindow::ApplyToAll(bool bBreak)
{
    UPellBattleMenu* Menu = _Menu();
    UPellBattleUnionStatusList* Unions = _Unions();
    UPellBattleSwitchTargetList* Targets = _Targets();
    PellWindow_PlaySound(PELLCMDWIN_SOUND_CONFIRMED);
    _SetUnionMarker(-1, -1);
    _SignalTheMarkedPair();
    const uint32 Break = bBreak ? PELLCMDDECISION_BREAK : 0u;
    // Every later union takes the first command of its block for its default target.
    const int32 End = Unions->ItemCount - Menu->TrailingUnionCount;
    // Trailing entries of the list get no command: with six items, two of them trailing, End is 4,
    // and from union index 1 the unions 2 and 3 are filled in.
    for (int32 I = m_UnionIndex + 1; I < End; ++I)
    {
        const FPellUnionInfo* Item = UnionItem(I);
        if (!Item)
            break;
        const int32 Default = _DefaultTarget(Item->m_UnionId);
        for (size_t K = 0; K < Targets->m_UnionInfo.size(); ++K)
        {
            if (Targets->m_UnionInfo[K].m_UnionId != Default)
                continue;
            // Uses m_Rows as working space for the other unions, replacing the rows on show.
            BuildCommandList(I, int32(K));
            if (!m_Rows.empty()) // a union without candidates is left to the battle logic
                m_Decisions.push_back({m_Rows[0].ListRow, m_Rows[0].Command, Default, Break});
        }
    }
    // Puts the current pair's own rows back after the loop above has overwritten them.
    BuildCommandList(m_UnionIndex, Targets->Cursor);
    // The decisions go out before the windows are hidden, and the menu is told last, once nothing
    // more remains to be done here.
    WriteDecisions();
    EndInput();
    if (UPellBattlePcUnitList* Players = _PcUnits())
        Players->Hide();
    if (m_ConfirmDialog != -1)
        if (UPellWindow* Dialog = UPellWindowManager::GetInstance()
                                      ? UPellWindowManager::GetInstance()->FindWindow(m_ConfirmDialog)
                                      : nullptr)
            Dialog->Close();
    m_ConfirmDialog = -1;
    Menu->EndCommandInput();
}

// Sends the decisions in the order they were made, then calls the end function once, after the
// last of them. The script function takes the target before the command, while a decision lists
// the command first.
void UPellBattleCommandWindow::WriteDecisions()
{
    int32 Ignored = 0;
    for (const FPellBattleCommandDecision& D : m_Decisions)
        GSetTargetCommand.Call(Ignored, D.ListRow, D.Target, D.Command);
    GEndCallback.Call(Ignored);
}

// The windows of the input hidden and the signal told the input is over.
void UPellBattleCommandWindow::EndInput()
{
    // Hides windows and nothing more: both callers write the decisions before this and call the
    // menu's EndCommandInput after it.
    UPellBattleMenu* Menu = _Menu();
    if (UPellBattleUnionStatusList* Unions = _Unions())
        Unions->Hide();
    if (UPellBattleSwitchTargetList* Targets = _Targets())
        Targets->Hide();
    Hide();
    if (Menu)
    {
        if (UPellBattleActiveUnionWindow* Active = Menu->GetActiveUnionWindow())
            Active->Hide();
        if (UPellBattleTargetUnionWindow* Target = Menu->GetTargetUnionWindow())
            Target->Hide();
    }
    if (UPellBattleSituationSignal* Signal = _Signal())
        Signal->SetSituation(0);
}

// Reaches the confirmation without a decision leading to it. If m_Decisions is empty, StartConfirm
// calls SaveCursors with 0, which stores nothing.
void UPellBattleCommandWindow::OpenConfirm()
{
    StartConfirm();
}

// Stops the choosing and puts the question. The confirming flag makes Tick look for the answer,
// while the decided state keeps HandleInput from running.
void UPellBattleCommandWindow::StartConfirm()
{
    UPellBattleMenu* Menu = _Menu();
    m_CommandFlags |= PELLCMDWIN_CONFIRMING;
    SetDecided();
    if (m_Cursor)
        m_Cursor->SetActive(0);
    if (UPellBattleSwitchTargetList* Targets = _Targets())
    {
        Targets->SetDecided();
        if (Targets->m_Cursor)
            Targets->m_Cursor->SetActive(0);
    }
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
    {
        // Creation returns an id, and the dialog is looked up by it each time, so a dialog that
        // has gone away is found as null.
        m_ConfirmDialog = Windows->CreateWindow<UPellBattleCommandConfirmDialog>();
        if (auto* Dialog = Windows->FindWindow<UPellBattleCommandConfirmDialog>(m_ConfirmDialog))
            Dialog->Start();
    }
    _SetUnionMarker(-1, -1);
    _SignalTheMarkedPair();
    if (Menu)
        Menu->SetSituationNo(PELLBTLMENU_SITUATION_CONFIRM);
    // DecideCommand returns before its own save when the last union has decided, so the cursors of
    // that decision are stored here, ahead of the reset to 0.
    SaveCursors(int32(m_Decisions.size()));
    Cursor = 0;
    // In the player view the player list is on screen and has to go; TakeConfirmAnswer shows it
    // again if the player turns back.
    if (!(m_CommandFlags & PELLCMDWIN_UNION_VIEW))
        if (UPellBattlePcUnitList* Players = _PcUnits())
            Players->Hide();
}

// Takes back the latest decision with its mark and history entry, and restores the cursors it was
// made with. With nothing to take back it plays a sound and changes nothing.
void UPellBattleCommandWindow::UndoDecision(bool bFromConfirm)
{
    UPellBattleUnionStatusList* Unions = _Unions();
    UPellBattleSwitchTargetList* Targets = _Targets();
    if (!Unions || Unions->m_CommandMarks.empty() || m_Decisions.empty())
    {
        PellWindow_PlaySound(PELLCMDWIN_SOUND_NOTHING_TO_UNDO);
        return;
    }
    PellWindow_PlaySound(PELLCMDWIN_SOUND_UNDO);
    // On the way into the confirmation the union cursor was not moved on, so coming back from
    // there must not step it back.
    if (!bFromConfirm)
    {
        if (FPellUnionInfo* Current = Unions->GetCursorRow())
        {
            // The union being left has no decision yet, so it returns to its default target before
            // the cursor moves to the one before it.
            Current->m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
            Current->m_TargetUnion = _DefaultTarget(Current->m_UnionId);
        }
        Unions->StepCursorPrev();
    }
    // Read before the pop below, so N still counts the decision being undone: with two decisions,
    // slot 1 is restored.
    const int32 N = int32(m_Decisions.size());
    if (N >= 1 && N <= PELLCMDWIN_SAVED_CURSORS)
    {
        Cursor = m_SavedCursor[size_t(N - 1)];
        if (Targets)
            Targets->Cursor = m_SavedTargetCursor[size_t(N - 1)];
    }
    if (FPellUnionInfo* Current = Unions->GetCursorRow())
        Current->m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
    if (Targets)
        for (FPellUnionInfo& Item : Targets->m_UnionInfo)
            Item.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
    m_Decisions.pop_back();
    Unions->m_CommandMarks.pop_back();
    if (UPellBattleNaviMap* Map = _NaviMap())
        Map->PopTargetHistory();
}

// Answers -1 for an index outside the decisions made so far; GetDecidedCommand does the same.
int32 UPellBattleCommandWindow::GetDecidedTarget(int32 I) const
{
    return I >= 0 && size_t(I) < m_Decisions.size() ? m_Decisions[size_t(I)].Target : -1;
}

int32 UPellBattleCommandWindow::GetDecidedCommand(int32 I) const
{
    return I >= 0 && size_t(I) < m_Decisions.size() ? m_Decisions[size_t(I)].Command : -1;
}

// ---------------------------------------------------------------------------
// Tutorials

bool UPellBattleCommandWindow::TutorialRuns() const
{
    // True while the command tutorial is unseen, or while the lock-up tutorial is unseen and the
    // signal kind is 0. With the command flag set, the lock-up flag clear and kind 2, it is false:
    // the lock-up messages wait for a lock-up.
    const UPellBattleMenu* Menu = _Menu();
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus || (Menu && Menu->ArePromptsOff()) || _IsSoftResetting())
        return false;
    const UPellBattleSituationSignal* Signal = _Signal();
    const int32 Kind = Signal ? Signal->GetSignalKind() : -1;
    const uint32 Bits = Menus->m_TutorialFlags;
    return !((Bits & PELLTUTORIAL_BATTLE_COMMAND) && ((Bits & PELLTUTORIAL_LOCKUP) || Kind != 0));
}

// Tells whether a tutorial would hold the input now, without opening a window or moving on a step.
bool UPellBattleCommandWindow::IsTutorialPending() const
{
    return State == PELLWINDOW_OPEN && m_UnionIndex != -1 && m_TargetIndex != -1 && !IsDecided() &&
           TutorialRuns();
}

// Moves the running tutorial on by one frame and returns 1 while it holds the input, 0 when none
// runs. Each step opens a window, waits until it is closed or missing, and then moves on or
// finishes the list.
int32 UPellBattleCommandWindow::UpdateTutorial()
{
    if (!TutorialRuns())
        return 0;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return 0;
    const bool bCommand = (Menus->m_TutorialFlags & PELLTUTORIAL_BATTLE_COMMAND) == 0;
    const FTutorialStep* Steps = bCommand ? GCommandTutorial : GLockupTutorial;
    const int32 Count = bCommand ? int32(std::size(GCommandTutorial)) : int32(std::size(GLockupTutorial));
    // The two lists have 2 and 4 steps, so the index is kept within the one in use before it is
    // read.
    m_TutorialStep = std::clamp(m_TutorialStep, 0, Count - 1);
    const FTutorialStep& Step = Steps[m_TutorialStep];

    if (m_TutorialWindow == -1)
        m_TutorialWindow = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Box = Windows->FindWindow<UPellSystemMessageWindow>(m_TutorialWindow);
    bool bGone = !Box || Box->GetState() == PELLWINDOW_CLOSED;
    // A newly made window is still unopened and gets its message here; on later frames this block
    // is skipped, so the message is set once.
    if (Box && Box->GetState() == PELLWINDOW_UNOPENED)
    {
        if (Box->ShowMessageByLabel(Step.Label, 1, Step.Kind))
        {
            Box->SetOverlayPass(true);
            Box->SetBackgroundShown(false);
            if (auto* Mask = Cast<UPellSubMenuMask>(Menus->GetSubMenuMask()))
                Mask->Appear();
        }
        else
        {
            // A message that cannot show holds nothing: the step passes.
            Windows->DestroyWindow(m_TutorialWindow);
            bGone = true;
        }
    }
    if (bGone)
    {
        // The cleared id makes the next call create a window for the next step.
        m_TutorialWindow = -1;
        if (!Step.bLast)
            ++m_TutorialStep;
        else
        {
            if (UPellWindow* Mask = Menus->GetSubMenuMask())
                Mask->Hide();
            if (bCommand)
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND;
            else
            {
                // Finishing the lock-up tutorial also turns on the display of the brake warning in
                // the system data.
                Menus->m_TutorialFlags |= PELLTUTORIAL_LOCKUP;
                Menus->SystemData.SetLockupBrakeWarningDisp(true);
            }
            // Lets the lock-up tutorial start from its first message after the command tutorial
            // has ended.
            m_TutorialStep = 0;
        }
    }
    // Also returned on the frame the last message goes, so the key that closed it is not taken as
    // a command in that frame.
    return 1;
}

// ---------------------------------------------------------------------------
// Tick

void UPellBattleCommandWindow::ApplyUnionView()
{
    // Shows one of the two lists and hides the other, so they do not share the screen.
    UPellBattleUnionStatusList* Unions = _Unions();
    UPellBattlePcUnitList* Players = _PcUnits();
    if (m_CommandFlags & PELLCMDWIN_UNION_VIEW)
    {
        if (Unions)
            Unions->Show();
        if (Players)
            Players->Hide();
    }
    else
    {
        if (Unions)
            Unions->Hide();
        if (Players)
            Players->Open();
    }
}

// Runs on each frame while the warning flag is set, until the dialog has an answer. MayTakeInput
// is false all that time, so the pair and the cursor are still those of the key press that raised
// the warning.
void UPellBattleCommandWindow::TakeWarningAnswer()
{
    const UPellBattleMenu* Menu = _Menu();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // The same conditions under which HandleInput opens the dialog. If they do not hold, there is
    // no dialog to wait for and the answer counts as yes.
    const bool bInUse =
        Menus && Menus->SystemData.IsLockupBrakeWarningEnabled() && !(Menu && Menu->ArePromptsOff());
    UPellConfirmDialogWindow* Dialog = bInUse && Menu ? Menu->GetConfirmDialog() : nullptr;
    int32 Answer = PELLCONFIRM_YES;
    if (bInUse)
    {
        // A dialog that went away answers no.
        Answer = Dialog ? Dialog->GetResult() : PELLCONFIRM_NO;
        // Not answered yet: the flag stays set and the next frame asks again.
        if (Answer == -1)
            return;
    }
    if (Answer == PELLCONFIRM_YES)
    {
        if (FPellUnionInfo* Union = UnionItem(m_UnionIndex))
            Union->m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
        if (UPellBattleSwitchTargetList* Targets = _Targets())
            for (FPellUnionInfo& Item : Targets->m_UnionInfo)
                Item.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
        DecideCommand(true);
    }
    if (Dialog)
    {
        Dialog->Hide();
        // The check box counts with either answer: a player who says no can still turn the warning
        // off.
        if (Dialog->IsChecked())
            Menus->SystemData.SetLockupBrakeWarningEnabled(false);
    }
    m_CommandFlags &= ~PELLCMDWIN_WARNING;
}

void UPellBattleCommandWindow::ReturnFromConfig()
{
    UPellBattleMenu* Menu = _Menu();
    // Only a config screen opened from here brings the window back, once.
    if (!(m_CommandFlags & PELLCMDWIN_CONFIG_OPENED) || !Menu || !Menu->IsCommandInput() || _IsConfigOpen())
        return;
    // Cleared before the window comes back, so this runs once for each opening of the config
    // screen.
    m_CommandFlags &= ~PELLCMDWIN_CONFIG_OPENED;
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (Info)
        Info->SetConfigOpen(false);
    Menu->SetSituationNo(PELLBTLMENU_SITUATION_COMMAND);
    Show();
    ApplyUnionView();
    if (Info)
        Info->SetMenuBackPanelVisible(false);
}

// Shuts out selection, keys and the confirmation's answer while something else waits for the
// player: this window's warning, the target list's lock-up question, the sign-out message or the
// config screen.
bool UPellBattleCommandWindow::MayTakeInput() const
{
    const UPellBattleSwitchTargetList* Targets = _Targets();
    return IsOpen() && !(m_CommandFlags & PELLCMDWIN_WARNING) &&
           !(Targets && (Targets->m_LockupConfirm & PELLSWITCH_CONFIRM_PENDING)) && !_SignOutMessageUp() &&
           !_IsConfigOpen();
}

// At most one key acts per call, in the order of the tests. A held up or down key repeats as far
// as the end row and stops there; wrapping round to the other end takes a fresh press.
void UPellBattleCommandWindow::HandleInput()
{
    UPellBattleMenu* Menu = _Menu();
    UObject* Input = SubclassRef;
    const int32 Last = int32(m_Rows.size()) - 1;
    if (PellWindow_IsVKeyRpt(Input, PELLKEY_UP) && Cursor > 0)
        CursorUp(1);
    else if (PellWindow_IsVKeyTrg(Input, PELLKEY_UP) && Cursor == 0)
        CursorUp(1);
    else if (PellWindow_IsVKeyRpt(Input, PELLKEY_DOWN) && Cursor < Last)
        CursorDown(1);
    else if (PellWindow_IsVKeyTrg(Input, PELLKEY_DOWN) && Cursor == Last)
        CursorDown(1);
    else if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE))
    {
        // With no rows there is nothing to decide.
        if (Cursor < 0 || size_t(Cursor) >= m_Rows.size())
            return;
        const FPellBattleCommandRow& Row = m_Rows[size_t(Cursor)];
        // A command that breaks a lock-up needs the warning just when the signal shows one, kind
        // 0. Otherwise it is decided at once, without the break mark.
        const UPellBattleSituationSignal* Signal = _Signal();
        if (Row.Flags & PELLCMDROW_UNAVAILABLE)
            PellWindow_PlaySound(PELLCMDWIN_SOUND_UNAVAILABLE);
        else if (!(Row.Flags & PELLCMDROW_BREAKS_LOCKUP) || !Signal || Signal->GetSignalKind() != 0)
            DecideCommand(false);
        else
        {
            // Set even when no dialog opens; TakeWarningAnswer then takes yes on the next Tick.
            m_CommandFlags |= PELLCMDWIN_WARNING;
            const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
            if (Menus && Menus->SystemData.IsLockupBrakeWarningEnabled() && Menu && !Menu->ArePromptsOff())
                if (UPellConfirmDialogWindow* Dialog = Menu->GetConfirmDialog())
                    Dialog->OpenConfirm(TEXT("btl_lockup_unlock"), -1, true, true);
        }
    }
    else if (PellWindow_IsVKeyTrg(Input, PELLKEY_CANCEL))
        UndoDecision(false);
    else if (PellWindow_IsVKeyTrg(Input, PELLCMDWIN_KEY_VIEW))
    {
        m_CommandFlags ^= PELLCMDWIN_UNION_VIEW;
        PellWindow_PlaySound(PELLCMDWIN_SOUND_VIEW);
        ApplyUnionView();
    }
    else if (PellWindow_IsVKeyTrg(Input, PELLCMDWIN_KEY_SPEED))
    {
        if (UPellBattleNaviMap* Map = _NaviMap())
        {
            int32 Ignored = 0;
            // Read before the toggle, because both the sound and the script function depend on the
            // speed being left.
            const bool bWasFast = Map->IsHiSpeed();
            Map->ToggleHiSpeed();
            PellWindow_PlaySound(bWasFast ? PELLCMDWIN_SOUND_NORMAL : PELLCMDWIN_SOUND_FAST);
            (bWasFast ? GNormalSpeed : GHiSpeed).Call(Ignored);
        }
    }
    else if (PellWindow_IsVKeyTrg(Input, PELLCMDWIN_KEY_CONFIG))
    {
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        // The key does nothing unless at least one of the two critical trigger displays is on.
        if (!Menus || !Menu ||
            !(Menus->SystemData.IsCriticalTriggerOffenceDisp() ||
              Menus->SystemData.IsCriticalTriggerDefenceDisp()))
            return;
        PellWindow_PlaySound(PELLCMDWIN_SOUND_VIEW);
        Menu->SetSituationNo(PELLBTLMENU_SITUATION_RESULT);
        Hide();
        Menus->SetMenuEnable(1, 1);
        UDaxMenuInfo* Info = Menus->GetMenuInfo();
        Info->SetConfigOpen(true);
        Info->SetConfigMode(2);
        Info->SetMenuBackPanelVisible(true);
        // Marks the config screen as opened from here; ReturnFromConfig brings the window back for
        // this flag alone.
        m_CommandFlags |= PELLCMDWIN_CONFIG_OPENED;
    }
}

// Eases the cursor row out to PELLCMDWIN_CURSOR_SLIDE and the others back to 0. During the
// confirmation no row counts as chosen, so all of them slide back.
void UPellBattleCommandWindow::SlideRows()
{
    const bool bConfirming = (m_CommandFlags & PELLCMDWIN_CONFIRMING) != 0;
    for (size_t I = 0; I < m_Rows.size(); ++I)
    {
        FPellBattleCommandRow& Row = m_Rows[I];
        const bool bCursor = !bConfirming && int32(I) == Cursor;
        Row.SlideX = _HalfWay(Row.SlideX, bCursor ? PELLCMDWIN_CURSOR_SLIDE : 0.0f);
        Row.SlideY = _HalfWay(Row.SlideY, 0.0f);
    }
}

// Called on each frame of the confirmation. An answer of 0 accepts the decisions, 1 goes back to
// the last one, and -1, also used for a missing dialog, leaves things as they are.
void UPellBattleCommandWindow::TakeConfirmAnswer()
{
    UPellBattleMenu* Menu = _Menu();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    _SetUnionMarker(-1, -1);
    auto* Dialog = Windows ? Windows->FindWindow<UPellBattleCommandConfirmDialog>(m_ConfirmDialog) : nullptr;
    const int32 Answer = Dialog ? Dialog->GetResult() : -1;
    if (Answer == 0)
    {
        PellWindow_PlaySound(PELLCMDWIN_SOUND_CONFIRMED);
        // The decisions are written first; the windows, the dialog and the menu follow.
        WriteDecisions();
        EndInput();
        Dialog->Close();
        m_ConfirmDialog = -1;
        m_CommandFlags &= ~PELLCMDWIN_CONFIRMING;
        if (Menu)
            Menu->EndCommandInput();
    }
    else if (Answer == 1)
    {
        PellWindow_PlaySound(PELLCMDWIN_SOUND_UNDO);
        m_CommandFlags &= ~PELLCMDWIN_CONFIRMING;
        ClearDecided();
        if (m_Cursor)
            m_Cursor->SetActive(1);
        if (UPellBattleSwitchTargetList* Targets = _Targets())
        {
            Targets->ClearDecided();
            if (Targets->m_Cursor)
                Targets->m_Cursor->SetActive(1);
        }
        UndoDecision(true);
        // The marker was cleared for the confirmation. Forgetting the pair makes the next
        // SyncSelection set it again and rebuild rows and signal, even if the cursors return to
        // the same pair.
        m_UnionIndex = m_TargetIndex = -1;
        Dialog->Close();
        m_ConfirmDialog = -1;
        if (Menu)
            Menu->SetSituationNo(PELLBTLMENU_SITUATION_COMMAND);
        if (!(m_CommandFlags & PELLCMDWIN_UNION_VIEW))
        {
            if (UPellBattleUnionStatusList* Unions = _Unions())
                Unions->Hide();
            if (UPellBattlePcUnitList* Players = _PcUnits())
                Players->Show();
        }
    }
}

// A warning's answer is taken before the input test, because the flag it clears would fail that
// test. The config return follows, so a window that comes back can be tested in the same frame.
void UPellBattleCommandWindow::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (m_CommandFlags & PELLCMDWIN_WARNING)
        TakeWarningAnswer();
    ReturnFromConfig();
    if (MayTakeInput())
    {
        UPellBattleUnionStatusList* Unions = _Unions();
        UPellBattleSwitchTargetList* Targets = _Targets();
        // Without items in both lists there is nothing to choose (the
        // confirmation is still answered).
        if (State == PELLWINDOW_OPEN && Unions && Targets && !Unions->m_UnionInfo.empty() &&
            !Targets->m_UnionInfo.empty())
        {
            // Must come before HandleInput, which works on the rows and the pair set here. The
            // tutorial is asked next, and keys are read just on frames where it returns 0.
            SyncSelection();
            if (m_UnionIndex != -1 && m_TargetIndex != -1 && UpdateTutorial() == 0 && !IsDecided())
                HandleInput();
            SlideRows();
        }
        // Stands outside the open-state test, so an answer is taken even when a list is empty or
        // this window is not in its open state.
        if (m_CommandFlags & PELLCMDWIN_CONFIRMING)
            TakeConfirmAnswer();
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---------------------------------------------------------------------------
// Drawing

void UPellBattleCommandWindow::Draw(FCanvas* Canvas)
{
    // Places are worked out as the window's X and Y plus the widget's place below the main panel,
    // so the whole window can move and fade by X, Y and Color.
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive() || !Canvas)
        return;
    const UPellBattleUnionStatusList* Unions = _Unions();
    const UPellBattleSwitchTargetList* Targets = _Targets();
    if (State == PELLWINDOW_OPEN &&
        (!Unions || !Targets || Unions->m_UnionInfo.empty() || Targets->m_UnionInfo.empty()))
        return;
    UUIObject* Main = FindChildWidget(W_MAIN);
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    const FLinearColor W = Color;
    const int32 N = int32(m_Rows.size());

    // The frame shrinks by the rows that are not there.
    UUIObject* Body = FindChildWidget(W_BODY);
    // The height of the missing rows: with a main panel 250 high, a list of 5 rows and two rows
    // missing, 250 / 5 * 2 = 100.
    const float Shrink = Main && List && List->m_RowCount > 0
                             ? Main->Size.Y / float(List->m_RowCount) * float(PELLCMDWIN_MAX_ROWS - N)
                             : 0.0f;
    const FVector2D Base = FVector2D(X, Y) + _PlaceIn(Body, Main);
    if (Body)
    {
        _DrawImageSized(Canvas, Body, Base.X, Base.Y, Body->Size.Y - Shrink, W);
        if (UUIObject* Top = FindChildWidget(W_TOP))
            PellBattle_DrawWidgetTile(Canvas, Top, Base.X, Base.Y - Top->Size.Y + FRAME_OVERLAP, W, nullptr,
                                      true);
        // Follows the shortened body: a body at 100 and 300 high, shrunk by 100, puts the bottom
        // piece at 100 + 300 - 100 - 10 = 290.
        if (UUIObject* Bottom = FindChildWidget(W_BOTTOM))
            PellBattle_DrawWidgetTile(Canvas, Bottom, Base.X, Base.Y + Body->Size.Y - Shrink - FRAME_OVERLAP,
                                      W, nullptr, true);
    }

    if (List)
        for (int32 I = 0; I < N; ++I)
        {
            FPellBattleCommandRow& Row = m_Rows[size_t(I)];
            // Gives the place of a widget in row I, with the row's slide added, and hands back the
            // widget itself. The rows share one set of list widgets, so anything row-specific has
            // to be set just before its draw.
            auto At = [&](int32 Id, UUIObject*& Item)
            {
                Item = nullptr;
                return FVector2D(X + Row.SlideX, Y + Row.SlideY) +
                       List->GetCellPositionIn(W_MAIN, Id, 0, I, &Item);
            };
            UUIObject* Item = nullptr;
            FVector2D P = At(W_PLATE, Item);
            PellBattle_DrawWidgetTile(Canvas, Item, P.X, P.Y, W, nullptr, true);
            if (I == Cursor)
            {
                P = At(W_HIGHLIGHT, Item);
                const FLinearColor Highlight =
                    (Row.Flags & PELLCMDROW_UNAVAILABLE)
                        ? FLinearColor(GUnavailableGrey.R, GUnavailableGrey.G, GUnavailableGrey.B, W.A)
                        : W;
                PellBattle_DrawWidgetTile(Canvas, Item, P.X, P.Y, Highlight);
            }
            P = At(W_NAME, Item);
            PellBattle_DrawTextBox(Canvas, Item, P.X, P.Y, Row.Name, W);
            if (Row.LockOverlay)
            {
                P = At(W_LOCK, Item);
                _DrawCopy(Canvas, Item, P, Row.LockOverlay, W);
            }
            P = At(W_ICON, Item);
            if (auto* Icon = Cast<UPellUIImage>(Item); Icon && Row.Icon)
            {
                // The widget serves each row in turn, so its picture is replaced right before
                // drawing.
                Icon->SetImage(Row.Icon);
                PellBattle_DrawWidgetTile(Canvas, Icon, P.X, P.Y, W, nullptr, true);
            }
            P = At(W_ICON_FRAME, Item);
            PellBattle_DrawWidgetTile(Canvas, Item, P.X, P.Y, W, nullptr, true);
            if (Row.Value == -1)
            {
                P = At(W_NO_VALUE, Item);
                if (auto* Text = Cast<UPellUIText>(Item))
                {
                    // The text call takes an offset from the widget's own scene position, not a
                    // place: for a widget at (300, 40) that should appear at (320, 90), it gets
                    // (20, 50).
                    const FVector2D Own = PellWindow_ScenePosition(Text);
                    PellWindow_DrawTextWidget(Canvas, Text, P.X - Own.X, P.Y - Own.Y, W);
                }
            }
            else
            {
                P = At(W_VALUE, Item);
                _DrawNumber(Canvas, Item, P, Row.Value, W);
            }
            // Plate, mark and number are drawn together, for commands that work on a known union
            // other than the target.
            if (Row.UnionNumber != -1)
            {
                P = At(W_UNION_PLATE, Item);
                PellBattle_DrawWidgetTile(Canvas, Item, P.X, P.Y, Row.UnionColor, nullptr, true);
                P = At(W_UNION_MARK, Item);
                _DrawCopy(Canvas, Item, P, Row.UnionMark, W);
                P = At(W_UNION_NUMBER, Item);
                _DrawNumber(Canvas, Item, P, Row.UnionNumber, W);
            }
        }

    for (int32 Id : {W_DECORATION_A, W_DECORATION_B})
        if (UUIObject* Item = FindChildWidget(Id))
        {
            const FVector2D P = FVector2D(X, Y) + _PlaceIn(Item, Main);
            PellBattle_DrawWidgetTile(Canvas, Item, P.X, P.Y, W, nullptr, true);
        }

    // The cursor follows the sliding row and takes the window's colour. Without rows it is not
    // moved.
    if (m_Cursor && List && Cursor >= 0 && Cursor < N)
    {
        const FPellBattleCommandRow& Row = m_Rows[size_t(Cursor)];
        const FVector2D P = FVector2D(X + Row.SlideX, Y + Row.SlideY) +
                            List->GetCellPositionIn(W_MAIN, W_CURSOR_AT, 0, Cursor);
        m_Cursor->MoveTo(P.X, P.Y, CURSOR_SPEED);
        m_Cursor->SetColor(W.R, W.G, W.B, W.A);
    }
}

// ---------------------------------------------------------------------------
// The command confirm dialog

void UPellBattleCommandConfirmDialog::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (m_PSC)
        Out.push_back(m_PSC);
}

// Lets go of the effect when the dialog is destroyed without OnRemove.
void UPellBattleCommandConfirmDialog::FinishDestroy()
{
    PellBattle_ReleaseScreenEffect(m_PSC);
    UPellGeneralWindow::FinishDestroy();
}

// Uses the same scene number as the command window but binds other panels of it. The flag test
// makes a repeated call do nothing.
void UPellBattleCommandConfirmDialog::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLCMDWIN_SCENE);
    // Each confirmation makes a dialog: a closed one goes.
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    SetFlag(PELLWINDOW_INITIALISED, true);
}

// Separate from Init: StartConfirm calls it once the dialog is found, and it clears any earlier
// answer, so GetResult reads -1 until a key is pressed.
void UPellBattleCommandConfirmDialog::Start()
{
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_CONFIRM_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_CONFIRM_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_CONFIRM_END)));
    if (!SubclassRef)
        SubclassRef = PellWindow_FindInput();
    m_Result = -1;
    m_Decided = 0;
    // Comes before the new effect is stored; overwriting the pointer first would lose the old
    // component.
    PellBattle_ReleaseScreenEffect(m_PSC);
    if (auto* Effect = Cast<UPellUIVFX>(FindChildWidget(W_CONFIRM_EFFECT)))
    {
        m_PSC = PellBattle_CreateScreenEffect(Effect->m_Template);
        PellBattle_RestartScreenEffect(m_PSC);
    }
}

// Ends the effect but keeps the component, so it can play out while the dialog closes; OnRemove
// releases it.
void UPellBattleCommandConfirmDialog::Close()
{
    SetState(PELLWINDOW_CLOSING);
    PellBattle_EndScreenEffect(m_PSC);
}

void UPellBattleCommandConfirmDialog::OnRemove()
{
    PellBattle_ReleaseScreenEffect(m_PSC);
    PellWindow_CloseScene(UIScene);
    ChildWidgets.clear();
}

// Just records the answer: 0 for decide, 1 for cancel. The command window reads it in
// TakeConfirmAnswer and closes the dialog. Bit 0 of m_Decided keeps a second key press from
// changing the answer.
void UPellBattleCommandConfirmDialog::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen() && !_IsSoftResetting() && State == PELLWINDOW_OPEN && !(m_Decided & 1u))
    {
        UObject* Input = SubclassRef;
        if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE))
        {
            m_Decided |= 1u;
            m_Result = 0;
        }
        else if (PellWindow_IsVKeyTrg(Input, PELLKEY_CANCEL))
        {
            const UPellBattleUnionStatusList* Unions = _Unions();
            // With no union to command there is no decision to go back to, so cancel is refused
            // with a sound and the dialog stays.
            if (Unions && Unions->GetCommandUnionCount() != 0)
            {
                m_Decided |= 1u;
                m_Result = 1;
            }
            else
                PellWindow_PlaySound(PELLCMDWIN_SOUND_NOTHING_TO_UNDO);
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleCommandConfirmDialog::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || !Canvas)
        return;
    UUIObject* Main = FindChildWidget(W_CONFIRM_MAIN);
    if (UUIObject* Effect = FindChildWidget(W_CONFIRM_EFFECT); Effect && m_PSC)
    {
        // The effect is placed by its centre and the widget by its corner, hence half the size: a
        // widget at (200, 100) sized (80, 40) gives (240, 120).
        const FVector2D Centre = FVector2D(X, Y) + _PlaceIn(Effect, Main) + Effect->Size * 0.5f;
        const auto* Vfx = Cast<UPellUIVFX>(Effect);
        // Passed on at each draw, so the effect fades with the dialog.
        m_PSC->SetVFXColor(Color.R, Color.G, Color.B, Color.A);
        m_PSC->Scale = Vfx ? Vfx->m_Scale : 1.0f;
        SetComponentScreenPosition(*m_PSC, Centre.X, Centre.Y, 0.0f);
    }
    if (auto* Caption = Cast<UPellUIText>(FindChildWidget(W_CONFIRM_CAPTION)))
    {
        // Drawn at the window plus its place below the main panel.
        const FVector2D Own = PellWindow_ScenePosition(Caption);
        const FVector2D P = FVector2D(X, Y) + _PlaceIn(Caption, Main);
        PellWindow_DrawTextWidget(Canvas, Caption, P.X - Own.X, P.Y - Own.Y, Color);
    }
}
