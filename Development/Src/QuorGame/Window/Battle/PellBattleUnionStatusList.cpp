/*
 * Keeps one display record for each union that is enabled for the menu and of type 0 to 2, and
 * draws them as the battle's union list. RebuildList makes the records sorted by sort id and hands
 * the cursor's one to the active union window; UpdateUnionValues reads the rows again, and Tick
 * runs the counters, effects and slides. Draw shows the full list during command input and
 * confirmation, else the unions given to SetOrderList. Other windows hold plain pointers into
 * m_UnionInfo, so ReleaseRows detaches them before the records go. The records own rooted
 * materials and screen effects that ReleaseRow must give back.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleUnionStatusList)

namespace
{
// "t_union_battle" fields (byte offsets of the row).
constexpr int32 U_ENABLE_MENU = 1;    // u8
constexpr int32 U_TYPE = 2;           // s16
// Slot 3 is read at 14 + 2 * 3 = 20; an id of -1 marks an empty slot.
constexpr int32 U_UNIT_ID0 = 14;      // 5 x s16
constexpr int32 U_TOTAL_DAMAGE = 384; // s32
constexpr int32 U_SORT_ID = 664;      // s16
// The end of the last field read here, 664 + 2 = 666 bytes, passed to the row lookup as the length
// needed.
constexpr int32 U_ROW_BYTES = U_SORT_ID + 2;
// "t_unit_battle" and "t_unit_param" fields.
constexpr int32 UNIT_ID_PC = 10;        // s16
constexpr int32 UNIT_BAD_STATUS1 = 448; // s32
constexpr int32 UNIT_BAD_STATUS2 = 452; // s32
constexpr int32 PARAM_BTL_PC_ID = 6;    // u16
// "t_battle_mainwork" row 0: the acting union.
constexpr int32 MAIN_ACTIVE_CASTER = 52; // s32
// "battle_lockup": the signal kind.
constexpr int32 LOCKUP_SIGNAL_KIND = 3; // u8

// Widgets of scene 57.
constexpr int32 W_STOP = 91; // positions are summed up to this panel
constexpr int32 W_ROWS = 117;
constexpr int32 W_UNITS = 138;
constexpr int32 W_LOCKUPS = 13;
constexpr int32 W_BACK_PLATE = 119;
constexpr int32 W_FRONT_PLATE = 7;
constexpr int32 W_CURSOR = 2;
constexpr int32 W_IMAGE_BIT7 = 278;
constexpr int32 W_IMAGE_BIT6 = 277;
constexpr int32 W_FACE = 121;
constexpr int32 W_TYPE_TAG = 123;
constexpr int32 W_ROW_NUMBER = 124;
constexpr int32 W_HP_GAUGE = 135;
constexpr int32 W_FULL_GAUGE = 5;
constexpr int32 W_HP_NUMBER = 136;
constexpr int32 W_HP_TEXT = 295;
constexpr int32 W_AP_GAUGE = 134;
constexpr int32 W_MORALE_GAUGE = 133;
constexpr int32 W_SITUATION = 137;
constexpr int32 W_STATUS_EFFECT = 262;
constexpr int32 W_FUMBLE = 249;
constexpr int32 W_LOCKUP_TAG = 11;
constexpr int32 W_LOCKUP_TAG_OTHER = 159; // partners of union types 3 and 6
constexpr int32 W_LOCKUP_LETTER = 12;
constexpr int32 W_UNIT_BASE = 139;
constexpr int32 W_UNIT_DOT = 268;
constexpr int32 W_UNIT_DOWN = 289;
constexpr int32 W_HEADER_IMAGE = 6;
constexpr int32 W_HEADER_TEXT = 10;
constexpr int32 W_MARK_ICON = 132;
constexpr int32 W_MARK_BASE = 131;
constexpr int32 W_MARK_KIND = 129;
constexpr int32 W_MARK_KIND_OTHER = 15; // kinds 4 and 5
constexpr int32 W_MARK_GLYPH = 160;
constexpr int32 W_MARK_NUMBER = 14;
// The status images by image bit.
constexpr std::array<std::pair<int32, uint32>, 4> GStatusImages = {
    {{3, 1u << 2}, {271, 1u << 3}, {273, 1u << 4}, {274, 1u << 5}}};
// The battle menu's effect templates of the fumble.
constexpr int32 FUMBLE_TEMPLATE_ACTIVE = 3;
constexpr int32 FUMBLE_TEMPLATE_ROW = 5;
// A signal made without an old one to take the place of.
const FVector GParkedSignal(0.0f, -1000.0f, 0.0f);

const FName NColor(TEXT("Color"));
const FName NColor2(TEXT("Color_2"));
const FName NScale(TEXT("Scale"));
const FName NFace(TEXT("Face"));
const FName NSaido(TEXT("saido"));
const FName NAnimSwitch(TEXT("anim_switch"));
const FName NAnimSpeed(TEXT("anim_speed"));
const FName NBrightOrDark(TEXT("bright_or_dark"));

// The number beside each name matches the arguments passed after the result. The result comes back
// through the first parameter of Call, and callers that need it test the returned bool.
FBattleFunctionRef GPlayCommandVoice{"VoiceControl_PlayVoiceAtCommandInputEach", 1};
FBattleFunctionRef GLockupTarget{"Script2Menu_Lockup_GetTargetUnionId", 2};
FBattleFunctionRef GMiniSituation{"Script2Menu_Lockup_GetMiniSituation", 3};

int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

const uint8* _UnionRow(int32 Union)
{
    return PellSheet_FindRow(QuorPlanSheet::t_union_battle, Union, U_ROW_BYTES);
}

// The union row when it is listed here: enabled for the menu, type 0 to 2.
const uint8* _ListedUnionRow(int32 Union)
{
    const uint8* Row = _UnionRow(Union);
    if (!Row || Row[U_ENABLE_MENU] == 0)
        return nullptr;
    const int32 Type = PellSheet_ReadShort(Row, U_TYPE);
    return Type >= 0 && Type <= 2 ? Row : nullptr;
}

// The id of the acting union; -1 stands for nobody, and a missing work row counts as that too.
int32 _ActiveUnion()
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, MAIN_ACTIVE_CASTER + 4);
    return Row ? _ReadInt(Row, MAIN_ACTIVE_CASTER) : -1;
}

void _PlayCommandVoice(int32 Union)
{
    // The call is made for its effect: the result is dropped, and a failed call changes nothing
    // here.
    int32 Ignored = 0;
    GPlayCommandVoice.Call(Ignored, Union);
}

bool _IsCommandInput(const UPellBattleMenu* Menu)
{
    return Menu && Menu->IsCommandInput();
}

// The command window's decided commands and its confirmation; none without the window.
bool _IsConfirmPending(const UPellBattleCommandWindow* Command)
{
    return Command && Command->IsConfirmPending();
}
int32 _DecidedCount(const UPellBattleCommandWindow* Command)
{
    return Command ? Command->GetDecidedCount() : 0;
}
std::pair<int32, int32> _Decided(const UPellBattleCommandWindow* Command, int32 Index)
{
    // Command must not be null and Index must lie below _DecidedCount. Asking the count first
    // covers both, as it is 0 without a window.
    return {Command->GetDecidedTarget(Index), Command->GetDecidedCommand(Index)};
}

bool _IsConfirming(const UPellBattleMenu* Menu)
{
    return Menu && _IsConfirmPending(Menu->GetCommandWindow());
}

bool _IsDown(const FPellUnitInfo& Unit)
{
    return Unit.IsDown();
}

// A screen effect of the template; a warning naming the member when the
// component cannot be made.
UParticleSystemComponent* _NewEffect(UParticleSystem* Template, const FString& Member)
{
    UParticleSystemComponent* Effect = PellBattle_CreateScreenEffect(Template);
    if (!Effect)
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (UVFXParticleSystemComponent)"), *Member);
    return Effect;
}

UParticleSystem* _Template(const TArray<UParticleSystem*>& List, int32 Index)
{
    // An index outside the list gives null, which the callers treat as having no effect to make.
    return Index >= 0 && size_t(Index) < List.size() ? List[size_t(Index)] : nullptr;
}

void _SwitchAll(TArray<UParticleSystemComponent*>& Effects, bool bOn)
{
    // Entries can be null, since an effect that could not be made leaves its place empty.
    for (UParticleSystemComponent* Effect : Effects)
        if (Effect)
            Effect->SetDisp2(bOn, true);
}

UParticleSystemComponent* _At(TArray<UParticleSystemComponent*>& Effects, int32 Index)
{
    return Index >= 0 && size_t(Index) < Effects.size() ? Effects[size_t(Index)] : nullptr;
}

// Half of the way to Target.
void _Ease(float& Value, float Target)
{
    // The step is per call and has no time in it: from 0 toward 16 the value goes 8, 12, 14.
    Value += (Target - Value) * 0.5f;
}

// The filled part of a gauge, 0..1; 0 without a maximum.
float _Fill(int32 Shown, float Max)
{
    // The test comes before the division, so a maximum of 0 gives an empty gauge; 120 of 100 is
    // held at 1.
    return Max > 0.0f ? std::clamp(float(Shown) / Max, 0.0f, 1.0f) : 0.0f;
}

void _SetScale(UMaterialInstanceConstant& Material, bool bY, float Value)
{
    FLinearColor Scale(1.0f, 1.0f, 1.0f, 1.0f);
    // The present vector is read first so that writing one component keeps the others; the ones
    // above are the starting values for that read.
    Material.GetVectorParameterValue(NScale, Scale);
    (bY ? Scale.G : Scale.R) = Value;
    Material.SetVectorParameterValue(NScale, Scale);
}

// Image Index of the widget's image set: its texture rectangle is one cell
// of a grid that fills the texture, counted along the rows.
void _DrawImageCell(FCanvas* Canvas, UUIObject* Widget, float X, float Y, const FLinearColor& Colour,
                    int32 Index)
{
    auto* Image = Cast<UUIImage>(Widget);
    if (!Canvas || !Image || !Image->ImageComponent || Index < 0)
        return;
    auto* Texture = Cast<UTexture2D>(Image->ImageComponent->GetSurface());
    if (!Texture)
        return;
    float U = 0, V = 0, UL = 1, VL = 1;
    Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
    // A cell width of 0.25 makes four columns. The small addition keeps a quotient that rounds to
    // just under a whole number, such as 4.99999, from losing a column.
    const int32 Columns = UL > 0.0f ? std::max(1, int32(std::floor(1.0f / UL + 1e-4f))) : 1;
    // With four columns, index 6 is column 2 of row 1: U moves by two cell widths and V by one
    // cell height.
    U += float(Index % Columns) * UL;
    V += float(Index / Columns) * VL;
    DrawCanvasTileScaled(Canvas, X, Y, Widget->Size.X, Widget->Size.Y, U, V, UL, VL, Colour,
                         Texture->Resource, true);
}

void _DrawGlyph(FCanvas* Canvas, UUIObject* Widget, float X, float Y, int32 Code, const FLinearColor& Colour)
{
    auto* Box = Cast<UPellUITextBox>(Widget);
    if (!Box || Code <= 0)
        return;
    // The text box gives only its font and scales; the glyph comes from Code, and the box's own
    // text is not used.
    PellFontManager::Get().DrawGlyph(Canvas, TCHAR(Code), X, Y, PellFontManager::GetFont(Box->m_FontNo),
                                     Colour, Box->m_FontScale[0], Box->m_FontScale[1]);
}

void _DrawNumber(FCanvas* Canvas, UUIObject* Widget, float X, float Y, int32 Value,
                 const FLinearColor& Colour)
{
    if (auto* Digits = Cast<UPellUIBitmapFont>(Widget))
    {
        // The widget's own colour is multiplied in, so a tint set in the scene stays under the
        // row's or window's colour.
        const FLinearColor C = Digits->GetColor() * Colour;
        Digits->DrawNumber(Canvas, X, Y, Value, Digits->m_Align, C.R, C.G, C.B, C.A, -1, false, true);
    }
}

void _PlaceEffect(UParticleSystemComponent* Effect, UUIObject* Widget, const FVector2D& At,
                  const FLinearColor& W)
{
    const auto* Vfx = Cast<UPellUIVFX>(Widget);
    if (!Effect || !Vfx)
        return;
    // CycleEffects turns whole sets off when it changes the index, so the effect that is drawn has
    // to be turned on again here.
    Effect->SetDisp2(true, true);
    // The effect goes to the widget's centre: a widget at 100 that is 40 wide puts it at 120.
    PellBattle_PlaceScreenEffect(Effect, At.X + Widget->Size.X * 0.5f, At.Y + Widget->Size.Y * 0.5f, W,
                                 Vfx->m_Scale);
}
} // namespace

// ---------------------------------------------------------------------------
// Life

void UPellBattleUnionStatusList::FinishDestroy()
{
    // The other windows may be gone already: only the rows' own objects.
    for (FPellUnionInfo& Row : m_UnionInfo)
        ReleaseRow(Row);
    // After OnRemove the list is empty already, so the loop above finds nothing to release a
    // second time.
    m_UnionInfo.clear();
    m_CommandMarks.clear();
    UPellSelectWindow::FinishDestroy();
}

void UPellBattleUnionStatusList::Init()
{
    // A second Init returns here, so the scene is not fetched and the layers are not bound again.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLUNIONLIST_SCENE);
    // Needs UIScene from the step above; without a menu manager or a scene there are no layers to
    // bind.
    BindPoses();
    m_PlayerInput = PellWindow_FindInput();
}

void UPellBattleUnionStatusList::BindPoses()
{
    if (!UIScene)
        return;
    // The panels are found by these exact names; one that is absent or of another type gives
    // BindLayer a null.
    auto Pose = [&](const TCHAR* Name)
    { return Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(Name))); };
    BindLayer(PELLWINDOW_LAYER_START, Pose(TEXT("mini_uinion_Panel_start")));
    BindLayer(PELLWINDOW_LAYER_MAIN, Pose(TEXT("mini_uinion_Panel")));
    BindLayer(PELLWINDOW_LAYER_END, Pose(TEXT("mini_uinion_Panel_end")));
}

void UPellBattleUnionStatusList::Hide()
{
    // A hide that arrives while the window closes is ignored. Otherwise the state would leave the
    // way to closed, and closed is what makes Tick call OnRemove.
    if (State != PELLWINDOW_CLOSING && State != PELLWINDOW_CLOSED)
        SetState(PELLWINDOW_HIDING);
}

void UPellBattleUnionStatusList::Close()
{
    // The rows stay alive through the closing state; Tick releases them through OnRemove once the
    // state is closed.
    SetState(PELLWINDOW_CLOSING);
    UPellSelectWindow::Close();
}

void UPellBattleUnionStatusList::OnRemove()
{
    // Tick comes here on each frame it finds the window closed, so the clean-up must bear
    // repeating: with the rows gone, ReleaseRows has nothing left to do.
    ReleaseRows();
    m_CommandMarks.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellBattleUnionStatusList::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    // Each opening builds the list anew; rows of an earlier opening are released inside.
    RebuildList();
}

// ---------------------------------------------------------------------------
// Rows

FPellUnionInfo* UPellBattleUnionStatusList::FindRow(int32 Union)
{
    // The returned pointer leads into m_UnionInfo and is good only until the rows are rebuilt or
    // released.
    for (FPellUnionInfo& Row : m_UnionInfo)
        if (Row.m_UnionId == Union)
            return &Row;
    return nullptr;
}

FPellUnionInfo* UPellBattleUnionStatusList::GetCursorRow()
{
    // Cursor is used as an index into the sorted list. The range check also covers an empty list,
    // where Cursor is 0 after a rebuild.
    return Cursor >= 0 && size_t(Cursor) < m_UnionInfo.size() ? &m_UnionInfo[size_t(Cursor)] : nullptr;
}

// Gives back what the record owns: signals, screen effects and materials. The face texture is left
// alone, as it was fetched from the menu manager, and the record itself is removed by the caller.
void UPellBattleUnionStatusList::ReleaseRow(FPellUnionInfo& Row)
{
    PellBattle_ReleaseUnionSignals(Row);
    PellBattle_ReleaseScreenEffect(Row.m_SituSgnl);
    for (UParticleSystemComponent*& Effect : Row.m_Fumble)
        PellBattle_ReleaseScreenEffect(Effect);
    PellBattle_ReleaseMaterial(Row.m_BPMatIns);
    PellBattle_ReleaseMaterial(Row.m_FPMatIns);
    for (FPellUnitInfo& Unit : Row.m_UnitInfo)
    {
        PellBattle_ReleaseMaterial(Unit.m_FaceMatIns);
        PellBattle_ReleaseMaterial(Unit.m_DotMatIns);
        PellBattle_ReleaseUnitSignals(Unit);
        Unit.m_StatusNames.clear();
        Unit.m_StatColorA.clear();
        Unit.m_StatColorB.clear();
        Unit.m_StatParamInt.clear();
        Unit.m_StatParamFloat.clear();
    }
    Row.m_UnitInfo.clear();
    Row.m_StatusNames.clear();
}

void UPellBattleUnionStatusList::ReleaseRows()
{
    // Nothing may keep pointing into the rows let go.
    auto IsOurs = [this](const FPellUnionInfo* Info)
    { return Info >= m_UnionInfo.data() && Info < m_UnionInfo.data() + m_UnionInfo.size(); };
    // The test is by address, so a window that shows a record of some other list keeps it. This
    // must come before the loop below, while the addresses still belong to live records.
    if (UPellBattleMenu* Menu = PellMenu_GetBtlMenu(); Menu && !m_UnionInfo.empty())
    {
        if (UPellBattleActiveUnionWindow* Active = Menu->GetActiveUnionWindow();
            Active && IsOurs(Active->m_UnionInfo))
            Active->m_UnionInfo = nullptr; // no clean-up on a record let go
        if (UPellBattlePcUnitList* Players = Menu->GetPcUnitList(); Players && IsOurs(Players->m_Union))
            Players->m_Union = nullptr;
    }
    for (FPellUnionInfo& Row : m_UnionInfo)
        ReleaseRow(Row);
    m_UnionInfo.clear();
}

// Builds the whole record by value for RebuildList to move into the list. It holds plain pointers
// to objects it owns, so a second copy must not be kept and released as well.
FPellUnionInfo UPellBattleUnionStatusList::BuildRow(int32 Union, const uint8* Data)
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    FPellUnionInfo Row;
    PellBattle_ReadUnionRecord(Row, Union, Data, PELLUNIONLIST_COUNT_SECONDS);
    // PellBattle_ReadUnionRecord sets only this counter's duration. SetValue starts it at the
    // present total, and UpdateUnionValues later moves the target.
    Row.m_TotalDamage.SetValue(_ReadInt(Data, U_TOTAL_DAMAGE));
    for (int32 K = 0; K < PELLUNIONLIST_LOCKUP_COLUMNS; ++K)
    {
        int32 Partner = -1;
        // Set back to -1 after a failed call, in case the call wrote to Partner; DrawRow leaves
        // such a column empty.
        if (!GLockupTarget.Call(Partner, Union, K))
            Partner = -1;
        Row.m_LockupTarget[size_t(K)] = Partner;
    }
    // The rows come through _ListedUnionRow, so the type is 0 to 2 and only the upper bound needs
    // a test. Each colour takes its alpha from the first column and red, green and blue from the
    // second on: 8 with 9 to 11, 12 with 13 to 15, 3 with 4 to 6.
    if (const UPellMenuData* Types = Menu ? Menu->m_UnionTypeTable : nullptr;
        Types && Row.m_UnionType < Types->GetRowCount())
    {
        Row.m_TypeColorBase = Row.m_FrontColor = PellBattle_UnionTypeColour(*Types, Row.m_UnionType, 8, 9);
        Row.m_TypeColor = PellBattle_UnionTypeColour(*Types, Row.m_UnionType, 12, 13);
        Row.m_HpGaugeColor = PellBattle_UnionTypeColour(*Types, Row.m_UnionType, 3, 4);
    }
    // The parents are taken crosswise: the back plate draws at 119, the front at 7.
    Row.m_BPMatIns = PellBattle_NewMaterial(PellBattle_ParentMaterialOf(FindChildWidget(W_FRONT_PLATE)),
                                            TEXT("UnionInfo.m_BPMatIns"));
    Row.m_FPMatIns = PellBattle_NewMaterial(PellBattle_ParentMaterialOf(FindChildWidget(W_BACK_PLATE)),
                                            TEXT("UnionInfo.m_FPMatIns"));

    // Looked up once for the row; each unit then gets its own instance under these parents, so
    // that its face and dot parameters do not spill over to other units.
    UMaterialInterface* FaceParent = PellBattle_ParentMaterialOf(FindChildWidget(W_FACE));
    UMaterialInterface* DotParent = PellBattle_ParentMaterialOf(FindChildWidget(W_UNIT_DOT));
    for (int32 Slot = 0; Slot < PELLUNION_MAX_UNITS; ++Slot)
    {
        const int32 UnitId = PellSheet_ReadShort(Data, U_UNIT_ID0 + 2 * Slot);
        // Empty slots are skipped, so the entries lie close together while m_Slot keeps the old
        // place: ids 4, -1, 9 give entries 0 and 1 with slots 0 and 2.
        if (UnitId == -1)
            continue;
        // Adding an entry may move the earlier ones, so this reference must not be used beyond its
        // own turn of the loop.
        FPellUnitInfo& Unit = Row.m_UnitInfo.emplace_back();
        Unit.m_UnitId = UnitId;
        Unit.m_Slot = Slot;
        if (const uint8* UnitRow =
                PellSheet_FindRow(QuorPlanSheet::t_unit_battle, UnitId, UNIT_BAD_STATUS2 + 4))
        {
            // The face is reached in steps: the unit's row gives a "t_unit_param" row, and that
            // row gives the id for the texture. If a row is missing on the way, the unit stays in
            // the list without a texture.
            if (const uint8* Param =
                    PellSheet_FindRow(QuorPlanSheet::t_unit_param, PellSheet_ReadShort(UnitRow, UNIT_ID_PC),
                                      PARAM_BTL_PC_ID + 2);
                Param && Menus)
                Unit.m_FaceTexture = Menus->GetFaceTexture(PellSheet_ReadUShort(Param, PARAM_BTL_PC_ID));
            Unit.m_BadStatus1 = uint32(_ReadInt(UnitRow, UNIT_BAD_STATUS1));
            Unit.m_BadStatus2 = uint32(_ReadInt(UnitRow, UNIT_BAD_STATUS2));
        }
        // The text serves only the warning of PellBattle_NewMaterial; the unit was added already,
        // so its index is the size less one.
        const std::string J = "UnionInfo.m_UnitInfo(" + std::to_string(Row.m_UnitInfo.size() - 1) + ")";
        Unit.m_FaceMatIns = PellBattle_NewMaterial(FaceParent, FString::FromUtf8(J + ".m_FaceMatIns"));
        Unit.m_DotMatIns = PellBattle_NewMaterial(DotParent, FString::FromUtf8(J + ".m_DotMatIns"));
        // The display is made once here because the bits just read now count as known:
        // PellBattle_UpdateUnitStatusBits reports only later changes.
        if (Menu)
            Menu->RefreshUnitStatusDisplay(Unit);
    }
    if (Menu)
        Menu->RefreshUnionStatus(Row);
    return Row;
}

void UPellBattleUnionStatusList::RebuildList()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    // Counted up again in the loop below, so it must start from 0 or each rebuild would add to the
    // last count.
    if (Menu)
        Menu->TrailingUnionCount = 0;
    ClearDecided();
    // With -1 in both, FollowActiveUnion and RefreshSituationSignals take the next acting union as
    // a new one, even if it is the same as before the rebuild.
    m_ShownActiveUnion = m_SignalActiveUnion = -1;
    Cursor = 0;
    m_CommandableCount = 0;
    ReleaseRows();
    m_CommandMarks.clear();
    m_OrderList.clear();

    // Starts above the sort ids expected; an id of 100 or more would not be chosen, and Cursor
    // would stay 0.
    int32 Lowest = 100;
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_union_battle);
    for (int32 Union = 0; Union < Count; ++Union)
    {
        const uint8* Data = _ListedUnionRow(Union);
        if (!Data)
            continue;
        FPellUnionInfo Row = BuildRow(Union, Data);
        if (Menu && (Row.m_UnionType == 1 || Row.m_UnionType == 2))
            ++Menu->TrailingUnionCount;
        if (Row.m_UnionType == 0 && Row.CanReceiveCommand())
        {
            ++m_CommandableCount;
            // The cursor starts on the lowest sort id among the type 0 unions that can receive a
            // command: ids 3, 1 and 2 end with Cursor at 1.
            if (Row.m_SortId < Lowest)
            {
                Lowest = Row.m_SortId;
                // The sort id is used as a list index here. The two agree while the sort ids run
                // 0, 1, 2 without a gap, and DrawFullList relies on the same numbering when it
                // compares them.
                Cursor = Row.m_SortId;
            }
        }
        // The place after the last row with a key not above this one, so the list stays sorted and
        // equal keys keep the order of the sheet.
        const auto At = std::upper_bound(m_UnionInfo.begin(), m_UnionInfo.end(), Row.m_SortId,
                                         [](int32 Key, const FPellUnionInfo& R) { return Key < R.m_SortId; });
        // Inserting moves other rows, so no pointer into the list may be handed out before the
        // loop is over; PrimeActiveWindow comes last for that reason.
        m_UnionInfo.insert(At, std::move(Row));
    }
    ItemCount = int32(m_UnionInfo.size());
    // Outside command input the acting union takes the cursor from the choice made above; if it is
    // not listed, that choice stands.
    if (!_IsCommandInput(Menu))
    {
        const int32 Active = _ActiveUnion();
        for (size_t I = 0; I < m_UnionInfo.size(); ++I)
            if (m_UnionInfo[I].m_UnionId == Active)
                Cursor = int32(I);
    }
    // Without a row there is no union to voice and no record for the active window.
    if (m_UnionInfo.empty())
        return;
    _PlayCommandVoice(m_UnionInfo[0].m_UnionId);
    PrimeActiveWindow();
}

void UPellBattleUnionStatusList::PrimeActiveWindow()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    UPellBattleActiveUnionWindow* Active = Menu ? Menu->GetActiveUnionWindow() : nullptr;
    if (!Active)
        return;
    Active->m_UnionInfo = nullptr; // its record is gone: no clean-up
    // GetCursorRow may give null when Cursor lies outside the list, so the window can be handed no
    // record here.
    Active->SetUnionInfo(GetCursorRow());
    if (Active->GetState() == PELLWINDOW_UNOPENED)
        Active->OpenWindow();
    else
        Active->Show();
    // Opened or shown, then hidden at once: the window holds a record from the start but stays out
    // of sight until FollowActiveUnion shows it.
    Active->Hide();
}

void UPellBattleUnionStatusList::UpdateUnionValues()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    for (FPellUnionInfo& Row : m_UnionInfo)
    {
        const uint8* Data = _ListedUnionRow(Row.m_UnionId);
        if (!Data)
            break;
        PellBattle_UpdateUnionCounters(Row, Data);
        // While AP is being added, the recovery state goes back to -1, the value a fresh record
        // has.
        if (Row.m_ApAdd > 0.0f)
            Row.m_ApRecoverState = -1;
        // Reads the total through the pointer kept into the union's row, copied bytewise as the
        // address need not be aligned.
        if (Row.m_TotalDamageSrc)
        {
            int32 Damage = 0;
            std::memcpy(&Damage, Row.m_TotalDamageSrc, sizeof(Damage));
            Row.m_TotalDamage.SetTarget(Damage);
        }
        // The bits are taken on the left of the test, so the record stores them even when there is
        // no menu to refresh.
        if (PellBattle_UpdateUnionStatusBits(Row, Data) && Menu)
            Menu->RefreshUnionStatus(Row);
        for (FPellUnitInfo& Unit : Row.m_UnitInfo)
            if (PellBattle_UpdateUnitStatusBits(Unit) && Menu)
                Menu->RefreshUnitStatusDisplay(Unit);
    }
    // During command input Tick does the following itself, with its own test for the open
    // configuration, so it is left out here.
    if (!m_UnionInfo.empty() && Menu && !Menu->IsCommandInput())
        FollowActiveUnion();
}

void UPellBattleUnionStatusList::FollowActiveUnion()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    UPellBattleActiveUnionWindow* Window = Menu ? Menu->GetActiveUnionWindow() : nullptr;
    if (!Window)
        return;
    // B is the union that acts now and A the one the window was last given. With A at 3 and B at
    // 5, row 5 is handed over and m_ShownActiveUnion becomes 5, so the next call takes the equal
    // branch.
    const int32 B = _ActiveUnion();
    const int32 A = m_ShownActiveUnion;
    if (A == B)
    {
        // Nothing changed, but the window may have been hidden meanwhile, so it is shown again; -1
        // means there is nobody to show.
        if (A != -1 && !Window->IsActive())
            Window->Show();
        return;
    }
    if (B == -1)
    {
        // Nobody acts any more: the window goes, and the stored -1 keeps later calls from hiding
        // it again.
        Window->Hide();
        m_ShownActiveUnion = -1;
        return;
    }
    // The union may not be listed here. Returning without touching m_ShownActiveUnion leaves A and
    // B unequal, which is what brings the next call back to this point.
    FPellUnionInfo* Row = FindRow(B);
    const int32 State = Window->GetState();
    if (!Row || State == PELLWINDOW_HIDING || State == PELLWINDOW_CLOSING)
        return; // taken up on a later frame
    // Without the flag only the record changes in this call; the next one then finds both ids
    // equal and shows the window if it is inactive.
    if (Menu->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN)
        Window->Show();
    Window->SetUnionInfo(Row);
    m_ShownActiveUnion = B;
}

// ---------------------------------------------------------------------------
// Operations of the battle menu, the command window and the action order list

void UPellBattleUnionStatusList::SetSituation(int32 N)
{
    m_Situation = N;
    // Any situation other than the confirmation passes 0, which takes the drop back.
    SetDrawOffset(0.0f, N == PELLBTLMENU_SITUATION_CONFIRM ? PELLUNIONLIST_CONFIRM_DROP : 0.0f);
}

void UPellBattleUnionStatusList::StepCursor(bool bPrev)
{
    const int32 N = int32(m_UnionInfo.size());
    // Walks from the cursor to the nearest row that can receive a command, without wrapping round.
    // With row 2 of 0 to 3 unable, a step on from 1 lands on 3, and a further step finds nothing
    // and leaves cursor and voice alone.
    for (int32 I = Cursor + (bPrev ? -1 : 1); I >= 0 && I < N; I += bPrev ? -1 : 1)
        if (m_UnionInfo[size_t(I)].CanReceiveCommand())
        {
            Cursor = I;
            _PlayCommandVoice(m_UnionInfo[size_t(I)].m_UnionId);
            return;
        }
}

void UPellBattleUnionStatusList::StepCursorNext()
{
    StepCursor(false);
}

void UPellBattleUnionStatusList::StepCursorPrev()
{
    StepCursor(true);
}

void UPellBattleUnionStatusList::SetOrderList(const TArray<int32>& Unions)
{
    // Kept as a copy, so the caller's array may change. Tick empties it when the window is hidden,
    // so it has to be set again for the next showing.
    m_OrderList = Unions;
}

void UPellBattleUnionStatusList::StartFumble(int32 Union)
{
    FPellUnionInfo* Row = FindRow(Union);
    if (!Row)
        return;
    PellWindow_PlaySound(PELLUNIONLIST_SOUND_FUMBLE);
    // A fumble may start while the last one's effects are still held; they are let go first, or
    // the new pointers would overwrite the only hold on them.
    for (UParticleSystemComponent*& Effect : Row->m_Fumble)
        PellBattle_ReleaseScreenEffect(Effect);
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    if (!Menu)
        return;
    // The row's index, found from its address in the list; it is used only to name the member in a
    // warning.
    const FString Index = FString::Printf(TEXT("m_UnionInfo(%d)"), int32(Row - m_UnionInfo.data()));
    Row->m_Fumble[0] =
        _NewEffect(_Template(Menu->m_MiscSgnlList, FUMBLE_TEMPLATE_ACTIVE), Index + TEXT(".m_Fumble[0]"));
    Row->m_Fumble[1] =
        _NewEffect(_Template(Menu->m_MiscSgnlList, FUMBLE_TEMPLATE_ROW), Index + TEXT(".m_Fumble[1]"));
    // Both start turned off, and either may be null when its template or component is missing.
    // DrawRow places the second; the first is not placed by this list's drawing.
    for (UParticleSystemComponent* Effect : Row->m_Fumble)
        if (Effect)
            Effect->SetDisp2(false, true);
}

// ---------------------------------------------------------------------------
// Tick

void UPellBattleUnionStatusList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    if (_IsCommandInput(Menu))
    {
        const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
        // While the configuration is open the active union window is left as it is; the situation
        // signals below are refreshed all the same.
        if (Menu->GetActiveUnionWindow() && !(Info && Info->IsConfigOpen()))
            FollowActiveUnion();
        RefreshSituationSignals();
    }
    // Counters, effect timers and slides stand still while the window is not open.
    if (IsOpen())
    {
        for (FPellUnionInfo& Row : m_UnionInfo)
        {
            for (FPellCountNumber* Counter : {&Row.m_Hp, &Row.m_Ap, &Row.m_Morale, &Row.m_TotalDamage})
                Counter->Tick(DeltaSeconds);
            CycleEffects(Row, DeltaSeconds);
        }
        SlideRows();
    }
    // The order belongs to one showing of the list; clearing it keeps old unions from appearing at
    // the next one.
    if (State == PELLWINDOW_HIDDEN)
        m_OrderList.clear();
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleUnionStatusList::RefreshSituationSignals()
{
    // Called by Tick during command input only, where the menu is known to exist; the uses of Menu
    // below rely on that.
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    const int32 Active = _ActiveUnion();
    // The situation signal window belongs to the last acting union, so it is hidden once when that
    // union changes.
    if (Active != m_SignalActiveUnion)
    {
        m_SignalActiveUnion = Active;
        if (UPellBattleSituationSignal* Signal = Menu->GetSituationSignal())
            Signal->Hide();
    }
    const UPellBattleCommandWindow* Command = Menu->GetCommandWindow();
    // Counts the rows that can receive a command, as the decided commands are numbered by those
    // rows alone: with rows 0 and 2 able and 1 not, row 2 has V at 2 and takes decided entry 1.
    int32 V = 0;
    // Goes through the sort ids from 0 and stops at the first one without a row, so rows behind a
    // gap are not reached.
    for (int32 R = 0;; ++R)
    {
        auto Found = std::find_if(m_UnionInfo.begin(), m_UnionInfo.end(),
                                  [R](const FPellUnionInfo& Row) { return Row.m_SortId == R; });
        if (Found == m_UnionInfo.end())
            break;
        FPellUnionInfo& Row = *Found;
        if (Row.CanReceiveCommand())
            ++V;
        if (!(Row.m_RowFlags & PELLUNION_SIGNAL_DIRTY))
            continue;
        // Cleared before the battle function is asked, so one marking leads to one question,
        // whatever the answer is.
        Row.m_RowFlags &= ~PELLUNION_SIGNAL_DIRTY;
        int32 Target = Row.m_TargetUnion;
        int32 Decision = -1;
        // A command already decided for this row replaces the target kept in the record. With two
        // decided and V at 3, the record's target and a decision of -1 go to the call.
        if (V >= 1 && _DecidedCount(Command) >= V)
            std::tie(Target, Decision) = _Decided(Command, V - 1);
        int32 Mini = PELLUNIONLIST_MINI_UNCHANGED;
        // A failed call counts as unchanged, so the signal now shown stays.
        if (!GMiniSituation.Call(Mini, Row.m_UnionId, Target, Decision))
            Mini = PELLUNIONLIST_MINI_UNCHANGED;
        ReplaceSituationSignal(Row, Mini);
    }
}

void UPellBattleUnionStatusList::ReplaceSituationSignal(FPellUnionInfo& Row, int32 Mini)
{
    if (Mini == PELLUNIONLIST_MINI_UNCHANGED)
        return;
    // Three outcomes: the unchanged value has returned above, the none value skips the lookup and
    // so ends without a signal, and another value is a "battle_lockup" row whose byte 3 picks the
    // icon.
    const uint8* Lockup = Mini == PELLUNIONLIST_MINI_NONE
                              ? nullptr
                              : PellSheet_FindRow(QuorPlanSheet::battle_lockup, Mini, LOCKUP_SIGNAL_KIND + 1);
    const int32 Kind = Lockup ? Lockup[LOCKUP_SIGNAL_KIND] : PELLUNIONLIST_NO_SIGNAL_KIND;
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    UParticleSystem* Template =
        Menu && Kind != PELLUNIONLIST_NO_SIGNAL_KIND ? _Template(Menu->m_SmallSitSigList, Kind) : nullptr;
    if (!Template)
    {
        // No row, kind 255, or a kind past the situation icons: no signal.
        PellBattle_ReleaseScreenEffect(Row.m_SituSgnl);
        return;
    }
    // Taken before the release, since the old signal is gone afterwards; the new one then appears
    // in its place and not at the parked spot.
    const FVector Where = Row.m_SituSgnl ? Row.m_SituSgnl->Translation : GParkedSignal;
    PellBattle_ReleaseScreenEffect(Row.m_SituSgnl);
    const int32 Index = int32(&Row - m_UnionInfo.data());
    Row.m_SituSgnl = _NewEffect(
        Template,
        FString::Printf(
            TEXT("(((GPellMenuManager)->GetBtlMenu())->GetUnionStatList()->m_UnionInfo)(%d).m_SituSgnl"),
            Index));
    // If the effect could not be made, the row simply has no signal, and DrawRow tests for that.
    if (!Row.m_SituSgnl)
        return;
    Row.m_SituSgnl->Translation = Where;
    Row.m_SituSgnl->SetTransformAndUpdate(FMatrix::Identity);
    Row.m_SituSgnl->SetDisp2(true, true);
    if (State == PELLWINDOW_HIDDEN)
    {
        // Made while the window is hidden, the signal gets alpha 0 with its own colour kept, so
        // that it does not show up alone on the screen.
        const FLinearColor Own = Row.m_SituSgnl->ComponentColour;
        Row.m_SituSgnl->SetVFXColor(Own.R, Own.G, Own.B, 0.0f);
    }
}

void UPellBattleUnionStatusList::CycleEffects(FPellUnionInfo& Row, float DeltaSeconds)
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // The seconds between two effects, for unions and for units. Without the menu manager they are
    // 0, and a set then moves on with each call.
    const float UnionInterval = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(10) : 0.0f;
    const float UnitInterval = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(11) : 0.0f;
    const bool bInput = _IsCommandInput(Menu);
    const bool bStill = !Row.CanReceiveCommand();
    // An index outside the array counts as unused, so the loop and the test below need no bounds
    // check of their own.
    auto Used = [&](int32 I)
    { return I >= 0 && size_t(I) < Row.m_StatSgnl2Used.size() ? Row.m_StatSgnl2Used[size_t(I)] : 0; };

    Row.m_StatSgnl1Timer += DeltaSeconds;
    if (!Row.m_StatSgnl1.empty() && Row.m_StatSgnl1Timer >= UnionInterval)
    {
        Row.m_StatSgnl1Timer = 0.0f;
        ++Row.m_StatSgnl1Index;
        // Outside command input the unused effects are passed over: with four effects and use
        // marks 1, 0, 0, 1, index 0 goes to 3 and then back to 0.
        if (!bInput)
            while (Row.m_StatSgnl1Index < Row.m_StatSgnl1Count && Used(Row.m_StatSgnl1Index) == 0)
                ++Row.m_StatSgnl1Index;
        // The wrap to 0 does not look at the use mark; the test before switching on does, so an
        // unused first effect stays dark outside command input.
        if (Row.m_StatSgnl1Index >= Row.m_StatSgnl1Count)
            Row.m_StatSgnl1Index = 0;
        if (!bStill)
            PellBattle_RestartScreenEffect(_At(Row.m_StatSgnl1, Row.m_StatSgnl1Index));
        // The whole set goes off, and the current effect comes back on only if the active union
        // window is showing this very row and is not on its way out.
        _SwitchAll(Row.m_StatSgnl1, false);
        const UPellBattleActiveUnionWindow* Window = Menu ? Menu->GetActiveUnionWindow() : nullptr;
        if (Window && Window->IsActive() && Window->GetState() != PELLWINDOW_HIDING &&
            m_ShownActiveUnion == Row.m_UnionId && (bInput || Used(Row.m_StatSgnl1Index) == 1))
            if (UParticleSystemComponent* Current = _At(Row.m_StatSgnl1, Row.m_StatSgnl1Index))
                Current->SetDisp2(true, true);
    }

    Row.m_StatSgnl2Timer += DeltaSeconds;
    if (!Row.m_StatSgnl2.empty() && Row.m_StatSgnl2Timer >= UnionInterval)
    {
        // The second set moves at the same interval but passes over nothing. It is only turned off
        // here: DrawRow turns the current one on when it draws, so a row that is not drawn shows
        // none.
        Row.m_StatSgnl2Timer = 0.0f;
        ++Row.m_StatSgnl2Index;
        if (Row.m_StatSgnl2Index >= Row.m_StatSgnl2Count)
            Row.m_StatSgnl2Index = 0;
        if (!bStill)
            PellBattle_RestartScreenEffect(_At(Row.m_StatSgnl2, Row.m_StatSgnl2Index));
        _SwitchAll(Row.m_StatSgnl2, false);
    }

    for (FPellUnitInfo& Unit : Row.m_UnitInfo)
    {
        // Each unit has its own timer and index; with three effects the index goes 0, 1, 2 and
        // back to 0.
        Unit.m_StatSgnlTimer += DeltaSeconds;
        if (Unit.m_StatSgnl.empty() || Unit.m_StatSgnlTimer < UnitInterval)
            continue;
        Unit.m_StatSgnlTimer = 0.0f;
        ++Unit.m_StatSgnlIndex;
        if (Unit.m_StatSgnlIndex >= Unit.m_StatSgnlCount)
            Unit.m_StatSgnlIndex = 0;
        if (_IsDown(Unit))
            PellBattle_RestartScreenEffect(_At(Unit.m_StatSgnl, Unit.m_StatSgnlIndex));
        _SwitchAll(Unit.m_StatSgnl, false);
    }
}

void UPellBattleUnionStatusList::SlideRows()
{
    // Only the cursor's row slides out, and only while commands are chosen; once a confirmation is
    // pending all rows ease back.
    const bool bOut = m_Situation == PELLBTLMENU_SITUATION_COMMAND && !_IsConfirming(PellMenu_GetBtlMenu());
    for (size_t I = 0; I < m_UnionInfo.size(); ++I)
    {
        FPellUnionInfo& Row = m_UnionInfo[I];
        _Ease(Row.m_SlideX, bOut && int32(I) == Cursor ? PELLUNIONLIST_CURSOR_SLIDE : 0.0f);
        // Runs back to 0 from whatever value the record was given; this list gives it no other
        // target.
        _Ease(Row.m_SlideY, 0.0f);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void UPellBattleUnionStatusList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // Both command situations list the rows by sort id; in the others the action order decides
    // which unions appear and where.
    if (m_Situation == PELLBTLMENU_SITUATION_COMMAND || m_Situation == PELLBTLMENU_SITUATION_CONFIRM)
        DrawFullList(Canvas);
    else
        DrawOrderList(Canvas);
}

void UPellBattleUnionStatusList::DrawFullList(FCanvas* Canvas)
{
    // This list widget gives the cell positions for all rows, so without it nothing can be placed.
    auto* List = Cast<UPellUIList>(FindChildWidget(W_ROWS));
    if (!List)
        return;
    const bool bCursorShown =
        m_Situation == PELLBTLMENU_SITUATION_COMMAND && !_IsConfirming(PellMenu_GetBtlMenu());
    const int32 N = int32(m_UnionInfo.size());
    for (int32 R = 0; R < N; ++R)
    {
        // R is a sort id and decides the cell; an id without a row leaves its cell empty.
        auto Found = std::find_if(m_UnionInfo.begin(), m_UnionInfo.end(),
                                  [R](const FPellUnionInfo& Row) { return Row.m_SortId == R; });
        if (Found != m_UnionInfo.end())
            DrawRow(Canvas, *List, *Found, GetCellOfRow(R, N), true, bCursorShown && R == Cursor);
    }
    if (bCursorShown)
        DrawHeader(Canvas);
    // Drawn after the rows, so that the marks lie on top of them.
    DrawCommandMarks(Canvas, *List);
}

void UPellBattleUnionStatusList::DrawOrderList(FCanvas* Canvas)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(W_ROWS));
    if (!List)
        return;
    // K and N count each entry, also one whose union has no row here, so that cell stays empty and
    // the ones after it do not move up. A union that is listed twice is drawn twice.
    const int32 N = int32(m_OrderList.size());
    for (int32 K = 0; K < N; ++K)
        if (FPellUnionInfo* Row = FindRow(m_OrderList[size_t(K)]))
            DrawRow(Canvas, *List, *Row, GetCellOfRow(K, N), false, false);
}

void UPellBattleUnionStatusList::DrawRow(FCanvas* Canvas, UPellUIList& List, FPellUnionInfo& Row, int32 Cell,
                                         bool bFull, bool bCursor)
{
    // Cells above the list (more than eight rows) are not drawn.
    if (Cell < 0)
        return;
    const FLinearColor W = Color;
    // Unions of types 1 and 2 are set lower than the others; PointOf adds this to each element of
    // the row.
    const float Drop = Row.m_UnionType == 1 || Row.m_UnionType == 2 ? PELLUNIONLIST_GUEST_DROP : 0.0f;
    const FVector2D Slide(Row.m_SlideX, Row.m_SlideY);
    auto PointOf = [&](int32 Id, UUIObject** OutItem, bool bSlide)
    {
        // The widget's place within the cell, summed up to the stop panel, plus the window's
        // place. The slide is added only for the elements that move with the cursor; plates and
        // gauges stay.
        FVector2D At = List.GetCellPositionIn(W_STOP, Id, 0, Cell, OutItem) + FVector2D(X, Y + Drop);
        return bSlide ? At + Slide : At;
    };
    auto DrawMaterial = [&](int32 Id, UMaterialInstanceConstant* Own, bool bSlide, auto&& SetParameters)
    {
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(Id, &Item, bSlide);
        // The fallback is the widget's own material, shared by all rows, so SetParameters must set
        // what it needs on each draw or the last row's values would show.
        UMaterialInstanceConstant* Material = Own ? Own : PellBattle_WidgetMaterial(Item);
        if (!Item || !Material)
            return;
        SetParameters(*Material);
        PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, W, Material);
    };
    auto WindowColour = [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); };

    DrawMaterial(W_BACK_PLATE, Row.m_BPMatIns, false,
                 [&](UMaterialInstanceConstant& M)
                 {
                     M.SetVectorParameterValue(NColor, Row.m_PlateColor * W);
                     M.SetScalarParameterValue(NAnimSwitch, float(Row.m_PlateAnimSwitch));
                     M.SetScalarParameterValue(NAnimSpeed, Row.m_PlateAnimSpeed);
                 });
    DrawMaterial(W_FRONT_PLATE, Row.m_FPMatIns, false,
                 [&](UMaterialInstanceConstant& M)
                 {
                     M.SetVectorParameterValue(NColor, W);
                     M.SetVectorParameterValue(NColor2, Row.m_FrontColor);
                     M.SetScalarParameterValue(NAnimSwitch, float(Row.m_PlateAnimSwitch));
                     M.SetScalarParameterValue(NAnimSpeed, Row.m_PlateAnimSpeed);
                 });
    if (bCursor)
        DrawMaterial(W_CURSOR, nullptr, false, WindowColour);
    if (Row.m_ImageBits & (1u << 7))
        DrawMaterial(W_IMAGE_BIT7, nullptr, false, WindowColour);
    if (!bFull && (Row.m_ImageBits & (1u << 6)))
        DrawMaterial(W_IMAGE_BIT6, nullptr, false, WindowColour);
    if (!Row.m_UnitInfo.empty())
    {
        // The first entry stands for the union with its face; it may come from a later slot when
        // the first ones are empty.
        const FPellUnitInfo& Leader = Row.m_UnitInfo[0];
        if (Leader.m_FaceMatIns)
            DrawMaterial(W_FACE, Leader.m_FaceMatIns, true,
                         [&](UMaterialInstanceConstant& M)
                         {
                             M.SetVectorParameterValue(NColor, Row.m_FaceColor * W);
                             M.SetTextureParameterValue(NFace, Leader.m_FaceTexture);
                             M.SetScalarParameterValue(NSaido, Row.m_FaceSaido);
                             M.SetScalarParameterValue(NAnimSwitch, float(Row.m_FaceAnimSwitch));
                             M.SetScalarParameterValue(NAnimSpeed, Row.m_FaceAnimSpeed);
                         });
    }
    {
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_TYPE_TAG, &Item, true);
        if (Item)
            PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, Row.m_TypeColor * W, nullptr, true);
    }
    {
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_ROW_NUMBER, &Item, true);
        // Sort ids count from 0 and the shown numbers from 1.
        _DrawNumber(Canvas, Item, At.X, At.Y, Row.m_SortId + 1, W);
    }
    const float HpFill = _Fill(Row.m_Hp.GetValue(), Row.m_HpMax);
    // Type 2 has no HP figure: it gets a gauge that is full at all times and a text in place of
    // the number.
    if (Row.m_UnionType != 2)
    {
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_HP_GAUGE, &Item, false);
        if (UMaterialInstanceConstant* M = PellBattle_WidgetMaterial(Item))
        {
            M->SetVectorParameterValue(NColor, Row.m_HpGaugeColor * W);
            _SetScale(*M, false, HpFill);
            // The widget serves all rows, so its size is cut for one draw and put back: 200 wide
            // at a fill of 0.25 draws 50 and is 200 again. Without that, the next row would start
            // from 50.
            const FVector2D Size = Item->Size;
            Item->Size.X = std::max(0.0f, Size.X * HpFill);
            PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, W, M);
            Item->Size = Size;
        }
        UUIObject* Number = nullptr;
        const FVector2D NumberAt = PointOf(W_HP_NUMBER, &Number, false);
        _DrawNumber(Canvas, Number, NumberAt.X, NumberAt.Y, Row.m_Hp.GetValue(), Row.m_HpNumberColor * W);
    }
    else
    {
        DrawMaterial(W_FULL_GAUGE, nullptr, false,
                     [&](UMaterialInstanceConstant& M)
                     {
                         M.SetVectorParameterValue(NColor, Row.m_HpGaugeColor * W);
                         // Set to 1 explicitly, since the shared material may still hold another
                         // scale.
                         _SetScale(M, false, 1.0f);
                     });
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_HP_TEXT, &Item, false);
        if (auto* Text = Cast<UPellUIText>(Item))
        {
            // The text draws at its own scene place: move it by the difference.
            const FVector2D Scene = PellWindow_ScenePosition(Text);
            PellWindow_DrawTextWidget(Canvas, Text, At.X - Scene.X, At.Y - Scene.Y, Row.m_HpNumberColor * W);
        }
    }
    {
        // The counter leaves out the AP being added, so the gauge does too.
        const float Fill = _Fill(Row.m_Ap.GetValue(), Row.m_ApMax);
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_AP_GAUGE, &Item, false);
        if (UMaterialInstanceConstant* M = PellBattle_WidgetMaterial(Item))
        {
            M->SetVectorParameterValue(NColor, W);
            _SetScale(*M, false, Fill);
            const FVector2D Size = Item->Size;
            Item->Size.X = std::max(0.0f, Size.X * Fill);
            PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, W, M);
            Item->Size = Size;
        }
    }
    {
        // Morale has a fixed maximum of 1000 and, unlike the other two gauges, fills along its
        // height.
        const float Fill = _Fill(Row.m_Morale.GetValue(), 1000.0f);
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_MORALE_GAUGE, &Item, false);
        if (UMaterialInstanceConstant* M = PellBattle_WidgetMaterial(Item))
        {
            M->SetVectorParameterValue(NColor, W);
            _SetScale(*M, true, Fill);
            M->SetScalarParameterValue(NBrightOrDark, float(Row.m_MoraleBrightOrDark));
            M->SetScalarParameterValue(NAnimSwitch, float(Row.m_MoraleAnimSwitch));
            M->SetScalarParameterValue(NAnimSpeed, Row.m_MoraleAnimSpeed);
            const FVector2D Size = Item->Size;
            const float Height = std::max(0.0f, Size.Y * Fill);
            Item->Size.Y = Height;
            // Moved down by the missing height so that the gauge grows from the bottom: 100 high
            // at a fill of 0.3 draws 30 high, 70 lower.
            PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y + (Size.Y - Height), W, M);
            Item->Size = Size;
        }
    }
    for (const auto& [Id, Bit] : GStatusImages)
        if (Row.m_ImageBits & Bit)
            DrawMaterial(Id, nullptr, true, WindowColour);
    if (bFull && Row.m_SituSgnl)
    {
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_SITUATION, &Item, false);
        if (const auto* Vfx = Cast<UPellUIVFX>(Item))
            PellBattle_PlaceScreenEffect(Row.m_SituSgnl, At.X + Item->Size.X * 0.5f,
                                         At.Y + Item->Size.Y * 0.5f, W, Vfx->m_Scale);
    }
    if (UParticleSystemComponent* Effect = _At(Row.m_StatSgnl2, Row.m_StatSgnl2Index))
    {
        UUIObject* Item = nullptr;
        // The status effect follows the row's slide, while the signal and the fumble effect stay
        // in place.
        const FVector2D At = PointOf(W_STATUS_EFFECT, &Item, true);
        _PlaceEffect(Effect, Item, At, W);
    }
    if (bFull && Row.m_Fumble[1])
    {
        UUIObject* Item = nullptr;
        const FVector2D At = PointOf(W_FUMBLE, &Item, false);
        if (const auto* Vfx = Cast<UPellUIVFX>(Item))
            PellBattle_PlaceScreenEffect(Row.m_Fumble[1], At.X + Item->Size.X * 0.5f,
                                         At.Y + Item->Size.Y * 0.5f, W, Vfx->m_Scale);
    }
    if (bFull)
    {
        UUIObject* LockupsItem = nullptr;
        const FVector2D LockupsAt = PointOf(W_LOCKUPS, &LockupsItem, false);
        auto* Lockups = Cast<UPellUIList>(LockupsItem);
        UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
        UPellBattleSwitchTargetList* Targets = Menu ? Menu->GetSwitchTargetList() : nullptr;
        for (int32 K = 0; Lockups && Targets && K < PELLUNIONLIST_LOCKUP_COLUMNS; ++K)
        {
            const int32 Partner = Row.m_LockupTarget[size_t(K)];
            const FPellUnionInfo* Other = nullptr;
            // Colour and letter of a partner come from the switch target list's records, as this
            // list holds only types 0 to 2. A partner that is not found there leaves its column
            // empty.
            for (const FPellUnionInfo& Entry : Targets->m_UnionInfo)
                if (Partner != -1 && Entry.m_UnionId == Partner)
                    Other = &Entry;
            if (!Other)
                continue;
            const int32 TagId =
                Other->m_UnionType == 3 || Other->m_UnionType == 6 ? W_LOCKUP_TAG_OTHER : W_LOCKUP_TAG;
            if (UUIObject* Tag = Lockups->FindItem(TagId))
            {
                const FVector2D At = LockupsAt + Lockups->GetCellOffset(TagId, K, 0);
                PellBattle_DrawWidgetTile(Canvas, Tag, At.X, At.Y, Other->m_TypeColor * W, nullptr, true);
            }
            if (UUIObject* Box = Lockups->FindItem(W_LOCKUP_LETTER))
            {
                const FVector2D At = LockupsAt + Lockups->GetCellOffset(W_LOCKUP_LETTER, K, 0);
                _DrawGlyph(Canvas, Box, At.X, At.Y, Other->m_Letter, W);
            }
        }
    }
    UUIObject* UnitsItem = nullptr;
    const FVector2D UnitsAt = PointOf(W_UNITS, &UnitsItem, false);
    auto* Units = Cast<UPellUIList>(UnitsItem);
    // Units beyond the columns of the scene's list are not drawn; GetUnitColumn gets the limited
    // count to place the rest.
    const int32 U = std::min<int32>(int32(Row.m_UnitInfo.size()), PELLUNIONLIST_UNIT_COLUMNS);
    for (int32 J = 0; Units && J < U; ++J)
    {
        FPellUnitInfo& Unit = Row.m_UnitInfo[size_t(J)];
        const int32 Column = GetUnitColumn(J, U);
        if (UUIObject* Base = Units->FindItem(W_UNIT_BASE))
        {
            const FVector2D At = UnitsAt + Units->GetCellOffset(W_UNIT_BASE, Column, 0);
            PellBattle_DrawWidgetTile(Canvas, Base, At.X, At.Y, W);
        }
        if (UUIObject* Dot = Units->FindItem(W_UNIT_DOT))
        {
            const FVector2D At = UnitsAt + Units->GetCellOffset(W_UNIT_DOT, Column, 0);
            PellBattle_DrawUnitDot(Canvas, Dot, Unit, At.X, At.Y, W);
        }
        if (UParticleSystemComponent* Down = Unit.m_DeathSgnl[1])
        {
            // The effect would stay on the screen by itself after the order list has shown it, so
            // the full list turns it off on each draw.
            if (bFull)
                Down->SetDisp2(false, true);
            else if (UUIObject* Holder = Units->FindItem(W_UNIT_DOWN))
                _PlaceEffect(Down, Holder, UnitsAt + Units->GetCellOffset(W_UNIT_DOWN, Column, 0), W);
        }
    }
}

void UPellBattleUnionStatusList::DrawHeader(FCanvas* Canvas)
{
    const FLinearColor W = Color;
    auto* Stop = FindChildWidget(W_STOP);
    const FVector2D Base = Stop ? PellWindow_ScenePosition(Stop) : FVector2D();
    if (UUIObject* Image = FindChildWidget(W_HEADER_IMAGE))
    {
        // The window's place replaces the panel's: an image at 300 under a panel at 280, with X at
        // 50, draws at 70.
        const FVector2D At = PellWindow_ScenePosition(Image) - Base + FVector2D(X, Y);
        PellBattle_DrawWidgetTile(Canvas, Image, At.X, At.Y, W);
    }
    // The text adds its own scene place when it draws, so it gets only the difference; with the
    // same numbers, 50 - 280 = -230 brings a text at 300 to 70.
    if (auto* Text = Cast<UPellUIText>(FindChildWidget(W_HEADER_TEXT)))
        PellWindow_DrawTextWidget(Canvas, Text, X - Base.X, Y - Base.Y, W);
}

void UPellBattleUnionStatusList::DrawCommandMarks(FCanvas* Canvas, UPellUIList& List)
{
    const FLinearColor W = Color;
    const int32 N = int32(m_UnionInfo.size());
    // Marks are held one for each row that can receive a command, in row order: with row 1 of 0 to
    // 2 unable, mark 0 goes to row 0 and mark 1 to row 2. Drawing ends when the marks run out.
    size_t Mark = 0;
    for (int32 I = 0; I < N && Mark < m_CommandMarks.size(); ++I)
    {
        const FPellUnionInfo& Row = m_UnionInfo[size_t(I)];
        if (!Row.CanReceiveCommand())
            continue;
        // The mark is used up before the cell is tested, so a row that lies outside the list does
        // not pass its mark on to the next one.
        const FPellCommandMark& M = m_CommandMarks[Mark++];
        const int32 Cell = GetCellOfRow(I, N);
        if (Cell < 0)
            continue;
        auto Element = [&](int32 Id, FVector2D& At)
        {
            UUIObject* Item = nullptr;
            At = List.GetCellPositionIn(W_STOP, Id, 0, Cell, &Item) + FVector2D(X, Y);
            return Item;
        };
        FVector2D At;
        if (UUIObject* Icon = Element(W_MARK_ICON, At))
            _DrawImageCell(Canvas, Icon, At.X, At.Y, W, M.m_Icon);
        if (UUIObject* Base = Element(W_MARK_BASE, At))
            PellBattle_DrawWidgetTile(Canvas, Base, At.X, At.Y, W, nullptr, true);
        // Kinds below 4 and kind 6 use widget 129, and the rest use 15.
        const int32 KindId = M.m_Kind < 4 || M.m_Kind == 6 ? W_MARK_KIND : W_MARK_KIND_OTHER;
        if (UUIObject* Kind = Element(KindId, At))
            PellBattle_DrawWidgetTile(Canvas, Kind, At.X, At.Y, M.m_Color * W, nullptr, true);
        // The same field is read in two ways: above kind 2 the value is a character code, so 65
        // draws an A; up to kind 2 it is drawn as a number, so 12 shows 12.
        if (M.m_Kind > 2)
        {
            if (UUIObject* Box = Element(W_MARK_GLYPH, At))
                _DrawGlyph(Canvas, Box, At.X, At.Y, M.m_Value, W);
        }
        else if (UUIObject* Digits = Element(W_MARK_NUMBER, At))
            _DrawNumber(Canvas, Digits, At.X, At.Y, M.m_Value, W);
    }
}
