/*
 * Draws two battle HUD panels from the union record that SetUnionInfo last stored; a shared base
 * does most of the drawing. Each window supplies its own widget ids through Layout and its own
 * source for the acting union, then adds the elements only it has. Init has to run first, since it
 * binds the scene and the three pose panels that the positions are measured from. After that Tick
 * advances states and counters, and Draw pushes the record's values, mostly multiplied by the
 * window's Color, into widget materials just before drawing each one. The record stays shared with
 * its owner: the windows write its total damage, AP and effect visibility back into it.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleActiveUnionWindow)
IMPLEMENT_CLASS(UPellBattleTargetUnionWindow)

namespace
{
const FName NColor(TEXT("Color"));
const FName NColor2(TEXT("Color_2"));
const FName NAnimSwitch(TEXT("anim_switch"));
const FName NAnimSpeed(TEXT("anim_speed"));
const FName NFace(TEXT("Face"));
const FName NSaido(TEXT("saido"));
const FName NScale(TEXT("Scale"));
const FName NBrightOrDark(TEXT("bright_or_dark"));

constexpr const char* CriticalEffects[PELLUNIONWIN_CRITICAL_EFFECTS] = {
    "ui_btl_union_status_001", "ui_btl_union_status_002", "ui_btl_union_status_003"};

// Widgets of scene 56 only the active window has.
constexpr int32 A_TYPE = 209;
constexpr int32 A_NUMBER = 210;
constexpr int32 A_HP_FULL = 293;     // union type 2
constexpr int32 A_HP_MEASURED = 233; // other types
constexpr int32 A_AP_GAUGE = 220;
constexpr int32 A_HP_LABEL = 295; // union type 2
constexpr int32 A_HP_NUMBER = 240;
constexpr int32 A_AP_NUMBER = 227;
constexpr int32 A_MORALE = 215;
constexpr int32 A_NAME = 203;
constexpr int32 A_CRITICAL = 249;
constexpr int32 A_AP_LINE = 303;
constexpr int32 A_AP_NUM = 128;
constexpr int32 A_AP_POPUP = 130; // where the AP recovery number sits
// Draw places these one at a time between the other elements, so the array order is a layering
// order: entry 0 goes over the gauges and under the HP number, and entries 4 and 5 come after the
// marks.
constexpr int32 A_PLAIN[] = {252, 245, 244, 243, 247, 246};
// Widgets of scene 56 only the target window has.
constexpr int32 T_TYPE_MEASURED = 177; // union types 3 and 6
constexpr int32 T_TYPE_OTHER = 15;
constexpr int32 T_LETTER = 178;
constexpr int32 T_HP_MEASURED = 183; // union types 3 and 6
constexpr int32 T_HP_FULL = 294;
constexpr int32 T_HP_LABEL = 297; // other types
constexpr int32 T_NAME = 171;
// Three groups because each is drawn at a different depth: A over the HP gauge, B after the HP
// label, C after the name and marks.
constexpr int32 T_PLAIN_A[] = {253};
constexpr int32 T_PLAIN_B[] = {192};
constexpr int32 T_PLAIN_C[] = {194, 193};

// The image's own colour joins the tint when its style asks for it.
bool _IsTinted(const UUIObject* Widget)
{
    const auto* Image = Cast<UUIImage>(Widget);
    return Image && Image->ImageComponent && Image->ImageComponent->IsColorOverridden();
}

// Value over Maximum within 0..1; 0 for a maximum of 0 or less.
float _Fill(float Value, float Maximum)
{
    // The maximum is tested before dividing, so a record without a maximum gives an empty gauge.
    // 50 of 200 gives 0.25, and 250 of 200 is held at 1.
    return Maximum > 0.0f ? std::clamp(Value / Maximum, 0.0f, 1.0f) : 0.0f;
}

// Types 3 and 6 get a gauge that follows their HP; every other target type gets a full gauge with
// a label instead.
bool _MeasuredTarget(int32 Type)
{
    return Type == 3 || Type == 6;
}

UPellBattleMenu* _Menu()
{
    return PellMenu_GetBtlMenu();
}

bool _TakesCommands()
{
    // With no battle menu the answer is false, so the status line and the AP recovery visuals are
    // left out.
    const UPellBattleMenu* Menu = _Menu();
    return Menu && Menu->IsCommandInput();
}

// "t_battle_mainwork" row 0: the acting union and its target (s32 each).
constexpr int32 MAIN_ACTIVE_CASTER = 52;
constexpr int32 MAIN_ACTIVE_TARGET = 56;

// A field of the battle's main work; -1 while there is none.
int32 _MainWork(int32 Offset)
{
    // Offset + 4 is the end of the 32-bit field, so the field at 52 asks for 56 bytes. The value
    // is copied out bytewise because Row is a plain byte pointer with no promise of int32
    // alignment.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, Offset + 4);
    int32 Value = -1;
    if (Row)
        std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

// Null is accepted, so callers can pass effect slots that were never filled.
void _Hide(UParticleSystemComponent* Effect)
{
    if (Effect)
        Effect->SetDisp2(false, true);
}

// Null for an index outside the array, -1 included, which lets callers use a record's index
// unchecked. The pointer is into the array itself and is good only until the array is resized.
template <class T> T* _At(TArray<T>& Array, int32 Index)
{
    return Index >= 0 && size_t(Index) < Array.size() ? &Array[size_t(Index)] : nullptr;
}
} // namespace

// ---- The common part ----

void UPellBattleUnionWindowBase::InitScene()
{
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLUNIONWIN_SCENE);
    // Layout is virtual, so this has to be called from a window's Init and not from a base
    // constructor. The ids are looked up in UIScene, which is why the scene is fetched first.
    const FLayout& L = Layout();
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(L.Start)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(L.Main)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(L.End)));
}

void UPellBattleUnionWindowBase::Show()
{
    // -1 comes back both when the field holds it and when the main work row is absent; in either
    // case the window keeps its present state.
    if (ActingUnion() != -1)
        SetState(PELLWINDOW_SHOWING);
}

void UPellBattleUnionWindowBase::OpenWindow()
{
    SetState(PELLWINDOW_OPENING);
    m_SituationFlags &= ~PELLUNIONWIN_SHOW_DAMAGE;
}

void UPellBattleUnionWindowBase::SetSituation(int32 N)
{
    // Situations 4 and 10 show the count, 5 and 9 hide it. A number outside the listed ones,
    // negative ones too, falls on the showing side.
    const bool bHides = N == 0 || (N >= 5 && N <= 9);
    if (bHides)
        m_SituationFlags &= ~PELLUNIONWIN_SHOW_DAMAGE;
    else
        m_SituationFlags |= PELLUNIONWIN_SHOW_DAMAGE;
}

// The old record is still written to here, so it must be alive when the call is made, even if Info
// is null. Passing the record already set runs the same clean-up on it, which zeroes its total
// damage.
void UPellBattleUnionWindowBase::SetUnionInfo(FPellUnionInfo* Info)
{
    if (FPellUnionInfo* Left = m_UnionInfo)
    {
        // All status effects are hidden, not only the one at m_StatSgnl1Index, because an earlier
        // index may have shown another.
        for (UParticleSystemComponent* Effect : Left->m_StatSgnl1)
            _Hide(Effect);
        for (FPellUnitInfo& Unit : Left->m_UnitInfo)
            _Hide(Unit.m_DeathSgnl[0]);
        _Hide(Left->m_Fumble[0]);
        Left->m_TotalDamage.SetValue(0);
        // The window's own hook runs last, when the common effects are already hidden and the
        // total is zero.
        LeaveRecord(*Left);
    }
    m_UnionInfo = Info;
}

void UPellBattleUnionWindowBase::OnRemove()
{
    // Only the pointer is dropped; the record itself belongs to a list window and is not freed.
    m_UnionInfo = nullptr;
    if (UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellBattleUnionWindowBase::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // State is read after the general tick, so a change made there is acted on in the same call.
    if (State == PELLWINDOW_UNOPENED || State == PELLWINDOW_CLOSED)
    {
        if (State == PELLWINDOW_CLOSED)
            OnRemove();
        return;
    }
    // Cleared on each tick while hidden, so an old total does not reappear when the window is
    // shown again.
    if (State == PELLWINDOW_HIDDEN && m_UnionInfo)
        m_UnionInfo->m_TotalDamage.SetValue(0);
}

bool UPellBattleUnionWindowBase::CanDraw() const
{
    // The test for at least one unit matters beyond an empty list: DrawPlates reads m_UnitInfo[0]
    // for the face without checking.
    return IsActive() && m_UnionInfo && !m_UnionInfo->m_UnitInfo.empty();
}

// Positions stop at the main pose panel and start from the window's X and Y, so every element
// moves with the window. Widget must not be null; the drawing helpers check it before they call.
FVector2D UPellBattleUnionWindowBase::At(const UUIObject* Widget)
{
    return FVector2D(X, Y) + Widget->GetPositionSumTo(FindChildWidget(Layout().Main));
}

template <class TSet>
void UPellBattleUnionWindowBase::DrawMaterial(FCanvas* Canvas, int32 Id, UMaterialInstanceConstant* Own,
                                              TSet&& Set)
{
    UUIObject* Widget = FindChildWidget(Id);
    // Own wins over the widget's material, and with neither one nothing is drawn.
    UMaterialInstanceConstant* Material = Own ? Own : PellBattle_WidgetMaterial(Widget);
    if (!Widget || !Material)
        return;
    // Values stay in the material instance between draws, so Set has to write each parameter that
    // can change; one it leaves out keeps its previous value.
    Set(*Material);
    const FVector2D P = At(Widget);
    PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Color, Material);
}

void UPellBattleUnionWindowBase::DrawTexture(FCanvas* Canvas, int32 Id, const FLinearColor& Tint,
                                             bool bOwnColour)
{
    if (UUIObject* Widget = FindChildWidget(Id))
    {
        const FVector2D P = At(Widget);
        PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Tint, nullptr, bOwnColour && _IsTinted(Widget));
    }
}

// The fill acts twice: it goes into the material's Scale and it shortens the quad. For a gauge 200
// wide at x 100 with Fill 0.25, the quad is 50 wide, at x 100 normally or at x 250 with bRight.
// Fill is expected within 0 to 1; it is not clamped here.
void UPellBattleUnionWindowBase::DrawGauge(FCanvas* Canvas, int32 Id, float Fill, int32 Component,
                                           bool bRight, const FLinearColor& Colour)
{
    UUIObject* Widget = FindChildWidget(Id);
    auto* Image = Cast<UUIImage>(Widget);
    UMaterialInstanceConstant* Material = PellBattle_WidgetMaterial(Widget);
    if (!Image || !Image->ImageComponent || !Material)
        return;
    // The present value is read first so that only the chosen component changes and the other
    // three are written back as they were.
    FLinearColor Scale(1.0f, 1.0f, 1.0f, 1.0f);
    Material->GetVectorParameterValue(NScale, Scale);
    (Component == 0 ? Scale.R : Scale.G) = Fill;
    Material->SetVectorParameterValue(NScale, Scale);
    Material->SetVectorParameterValue(NColor, Colour);
    FVector2D P = At(Widget);
    FVector2D Size = Widget->Size;
    if (Component == 0)
    {
        if (bRight)
            P.X += Size.X * (1.0f - Fill);
        Size.X *= Fill;
    }
    else
    {
        // Y grows downwards, so the top edge moves down by the empty part and the bottom edge
        // stays put.
        P.Y += Size.Y * (1.0f - Fill);
        Size.Y *= Fill;
    }
    // These cover the image's whole area and are not shortened with the quad; only the position
    // and size are.
    float U = 0, V = 0, UL = 1, VL = 1;
    Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
    // An empty gauge has a size of 0 and is skipped here, after its material parameters have been
    // updated.
    if (Canvas && Size.X > 0.0f && Size.Y > 0.0f)
        DrawCanvasTriangleScaled(Canvas, P.X, P.Y, Size.X, Size.Y, U, V, UL, VL, Material->GetRenderProxy());
}

void UPellBattleUnionWindowBase::DrawNumber(FCanvas* Canvas, int32 Id, int32 Value, const FLinearColor& Tint)
{
    if (auto* Digits = Cast<UPellUIBitmapFont>(FindChildWidget(Id)))
    {
        const FVector2D P = At(Digits);
        PellBattle_DrawWidgetNumber(Canvas, Digits, P.X, P.Y, Value, Tint);
    }
}

void UPellBattleUnionWindowBase::DrawTextBox(FCanvas* Canvas, int32 Id, const FPellCodes& Text,
                                             const FLinearColor& Tint)
{
    auto* Box = Cast<UPellUITextBox>(FindChildWidget(Id));
    if (!Box || Text.empty())
        return;
    const FVector2D P = At(Box);
    PellBattle_DrawTextBox(Canvas, Box, P.X, P.Y, Text, Tint);
}

void UPellBattleUnionWindowBase::DrawLabel(FCanvas* Canvas, int32 Id)
{
    if (auto* Text = Cast<UPellUIText>(FindChildWidget(Id)))
    {
        // The label draws at its own scene place: moved by the difference.
        const FVector2D P = At(Text) - PellWindow_ScenePosition(Text);
        // The label stands where the HP number would be, so it takes that number's colour.
        const FLinearColor Tint = m_UnionInfo ? m_UnionInfo->m_HpNumberColor * Color : Color;
        PellWindow_DrawTextWidget(Canvas, Text, P.X, P.Y, Tint);
    }
}

void UPellBattleUnionWindowBase::PlaceEffect(int32 Id, UParticleSystemComponent* Effect, float Dx, float Dy)
{
    UUIObject* Widget = FindChildWidget(Id);
    if (!Effect || !Widget)
        return;
    const auto* Vfx = Cast<UPellUIVFX>(Widget);
    // Widget places are top-left corners while effects are placed by their centre: a 60 by 20
    // widget at (100, 40) gives (130, 50) before Dx and Dy.
    const FVector2D Centre = At(Widget) + Widget->Size * 0.5f;
    // Showing is repeated at each placement, because _Hide may have switched the component off
    // since the last one.
    Effect->SetDisp2(true, true);
    PellBattle_PlaceScreenEffect(Effect, Centre.X + Dx, Centre.Y + Dy, Color, Vfx ? Vfx->m_Scale : 1.0f);
}

// Drawn back to front, so the order of the calls is the layering. The front plate differs from the
// others: the window's Color goes in "Color" and the record's own colour goes unmultiplied in
// "Color_2".
void UPellBattleUnionWindowBase::DrawPlates(FCanvas* Canvas, FPellUnionInfo& Info)
{
    const FLayout& L = Layout();
    const FLinearColor W = Color;
    DrawMaterial(Canvas, L.Plate, nullptr,
                 [&](UMaterialInstanceConstant& M)
                 {
                     M.SetVectorParameterValue(NColor, Info.m_PlateColor * W);
                     M.SetScalarParameterValue(NAnimSwitch, float(Info.m_PlateAnimSwitch));
                     M.SetScalarParameterValue(NAnimSpeed, Info.m_PlateAnimSpeed);
                 });
    DrawMaterial(Canvas, L.Front, nullptr,
                 [&](UMaterialInstanceConstant& M)
                 {
                     M.SetVectorParameterValue(NColor, W);
                     M.SetVectorParameterValue(NColor2, Info.m_FrontColor);
                     M.SetScalarParameterValue(NAnimSwitch, float(Info.m_FrontAnimSwitch));
                     M.SetScalarParameterValue(NAnimSpeed, Info.m_FrontAnimSpeed);
                 });
    if (Info.m_ImageBits & (1u << 7))
        DrawMaterial(Canvas, L.Mark7, nullptr,
                     [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); });
    // The face texture comes from the first unit, while the face's colour and animation come from
    // the union. CanDraw has to have passed for this index to exist.
    const FPellUnitInfo& Leader = Info.m_UnitInfo[0];
    DrawMaterial(Canvas, L.Face, nullptr,
                 [&](UMaterialInstanceConstant& M)
                 {
                     M.SetVectorParameterValue(NColor, Info.m_FaceColor * W);
                     M.SetScalarParameterValue(NSaido, Info.m_FaceSaido);
                     M.SetTextureParameterValue(NFace, Leader.m_FaceTexture);
                     M.SetScalarParameterValue(NAnimSwitch, float(Info.m_FaceAnimSwitch));
                     M.SetScalarParameterValue(NAnimSpeed, Info.m_FaceAnimSpeed);
                 });
}

void UPellBattleUnionWindowBase::DrawUnits(FCanvas* Canvas, FPellUnionInfo& Info)
{
    const FLayout& L = Layout();
    auto* List = Cast<UPellUIList>(FindChildWidget(L.UnitList));
    if (!List)
        return;
    const FVector2D Origin = At(List);
    // Units past the fifth are not drawn.
    const int32 N = std::min<int32>(int32(Info.m_UnitInfo.size()), PELLUNIONWIN_UNIT_COLUMNS);
    for (int32 I = 0; I < N; ++I)
    {
        FPellUnitInfo& Unit = Info.m_UnitInfo[size_t(I)];
        // Aligns the units to the last column: three units take columns 2, 3 and 4, and five take
        // 0 to 4.
        const int32 Column = PELLUNIONWIN_UNIT_COLUMNS - N + I;
        if (UUIObject* Base = List->FindItem(L.UnitBase))
        {
            const FVector2D P = Origin + List->GetCellOffset(L.UnitBase, Column, 0);
            PellBattle_DrawWidgetTile(Canvas, Base, P.X, P.Y, Color);
        }
        if (UUIObject* Dot = List->FindItem(L.UnitDot); Dot && Unit.m_DotMatIns)
        {
            // Each unit has its own dot material, so one unit's colour and animation do not
            // overwrite another's in the shared list item.
            Unit.m_DotMatIns->SetVectorParameterValue(NColor, Unit.m_DotColor * Color);
            Unit.m_DotMatIns->SetScalarParameterValue(NAnimSwitch, float(Unit.m_DotAnimSwitch));
            const FVector2D P = Origin + List->GetCellOffset(L.UnitDot, Column, 0);
            PellBattle_DrawWidgetTile(Canvas, Dot, P.X, P.Y, Color, Unit.m_DotMatIns);
        }
        if (UUIObject* Cell = List->FindItem(L.UnitEffect); Cell && Unit.m_DeathSgnl[0])
        {
            const auto* Vfx = Cast<UPellUIVFX>(Cell);
            const FVector2D P = Origin + List->GetCellOffset(L.UnitEffect, Column, 0) + Cell->Size * 0.5f;
            Unit.m_DeathSgnl[0]->SetDisp2(true, true);
            PellBattle_PlaceScreenEffect(Unit.m_DeathSgnl[0], P.X, P.Y, Color, Vfx ? Vfx->m_Scale : 1.0f);
        }
    }
}

void UPellBattleUnionWindowBase::DrawName(FCanvas* Canvas, int32 Id, FPellUnionInfo& Info)
{
    // The name line's text expands the union name tag.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("union_name")); Slot >= 0)
            Menus->NameSlots[size_t(Slot)] = Info.m_Name;
    // The name slot must be filled before this, as the tag in the suffix is expanded from it. The
    // slot is shared through the menu manager and keeps this name afterwards, so each window sets
    // it again before its own name line.
    DrawTextBox(Canvas, Id, Info.m_Suffix, Info.m_NameColor * Color);
}

void UPellBattleUnionWindowBase::PlaceStatusEffect(FPellUnionInfo& Info, float SignX)
{
    UParticleSystemComponent** Effect = _At(Info.m_StatSgnl1, Info.m_StatSgnl1Index);
    if (!Effect || !*Effect)
        return;
    // An effect without an offset entry sits at the widget's centre. With SignX -1 an offset of
    // (12, -4) becomes (-12, -4); y is not mirrored.
    const FPellSignalOffset* Offset = _At(Info.m_StatSgnlOffset, Info.m_StatSgnl1Index);
    PlaceEffect(Layout().StatusEffect, *Effect, Offset ? SignX * Offset->X : 0.0f, Offset ? Offset->Y : 0.0f);
}

void UPellBattleUnionWindowBase::DrawStatusAndMarks(FCanvas* Canvas, FPellUnionInfo& Info)
{
    const FLayout& L = Layout();
    const FLinearColor W = Color;
    const int32 E = Info.m_StatSgnl1Index;
    if (!Info.m_StatusNames.empty() && _TakesCommands())
    {
        DrawMaterial(Canvas, L.StatusPlate, nullptr,
                     [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); });
        // The same index picks the status effect in PlaceStatusEffect, so the name and the effect
        // shown belong together.
        if (const FPellCodes* Name = _At(Info.m_StatusNames, E))
            DrawTextBox(Canvas, L.StatusText, *Name, W);
    }
    // Marks start at image bit 2, so bits 0x14 (2 and 4) draw Marks[0] and Marks[2]. Unlike the
    // status line, they do not depend on the menu taking commands.
    for (size_t Bit = 0; Bit < L.Marks.size(); ++Bit)
        if (Info.m_ImageBits & (1u << (2 + Bit)))
            DrawMaterial(Canvas, L.Marks[Bit], nullptr,
                         [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); });
}

void UPellBattleUnionWindowBase::DrawDamage(FCanvas* Canvas, FPellUnionInfo& Info)
{
    // A total of 0 hides the count along with its plates, so clearing m_TotalDamage is enough to
    // remove all three.
    if (!ShowsDamage() || Info.m_TotalDamage.GetValue() <= 0)
        return;
    const FLayout& L = Layout();
    DrawTexture(Canvas, L.Damage[0], Color);
    DrawTexture(Canvas, L.Damage[1], Color);
    DrawNumber(Canvas, L.Damage[2], Info.m_TotalDamage.GetValue(), Color);
}

void UPellBattleUnionWindowBase::DrawFumble(FPellUnionInfo& Info)
{
    PlaceEffect(Layout().Fumble, Info.m_Fumble[0]);
}

// ---- The active union window ----

const UPellBattleUnionWindowBase::FLayout& UPellBattleActiveUnionWindow::Layout() const
{
    // Filled by position in the field order of FLayout, and the rows do not follow its groups: 250
    // is End while 269 beside it is Plate. Inserting a field there shifts every id after it. The
    // fumble id 249 is also A_CRITICAL, so both effects share one place.
    static const FLayout L{251, 199,
                           250, 269,
                           201, 278,
                           202, 204,
                           206, 268,
                           289, 6,
                           264, {287, 271, 273, 274},
                           262, {242, 241, 248},
                           249};
    return L;
}

int32 UPellBattleActiveUnionWindow::ActingUnion() const
{
    return _MainWork(MAIN_ACTIVE_CASTER);
}

// The components are held by raw pointers, so they are reported here to keep garbage collection
// from taking them while the window uses them. Effects inside the union record are not reported by
// this window.
void UPellBattleActiveUnionWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    for (UParticleSystemComponent* Effect : m_CriticalPSC)
        if (Effect)
            Out.push_back(Effect);
    for (UParticleSystemComponent* Effect : {m_ApNumPSC, m_ApLinePSC})
        if (Effect)
            Out.push_back(Effect);
}

void UPellBattleActiveUnionWindow::FinishDestroy()
{
    ReleaseApEffects();
    for (UParticleSystemComponent*& Effect : m_CriticalPSC)
        PellBattle_ReleaseScreenEffect(Effect);
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleActiveUnionWindow::Init()
{
    // Keeps a second call from loading and creating the effects again.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    InitScene();
    // The package name ends in the current language's suffix, so the language must be settled
    // before Init.
    const FString Package = TEXT("MENU_1030_01") + Pell_CurrentLanguageSuffix();
    for (size_t I = 0; I < m_CriticalPSC.size(); ++I)
    {
        PellBattle_ReleaseScreenEffect(m_CriticalPSC[I]);
        UParticleSystem* Template =
            LoadObject<UParticleSystem>(*Package, *FString::FromUtf8(CriticalEffects[I]));
        m_CriticalPSC[I] = PellBattle_CreateScreenEffect(Template);
        _Hide(m_CriticalPSC[I]);
    }
}

void UPellBattleActiveUnionWindow::ReleaseApEffects()
{
    PellBattle_ReleaseScreenEffect(m_ApNumPSC);
    PellBattle_ReleaseScreenEffect(m_ApLinePSC);
}

void UPellBattleActiveUnionWindow::LeaveRecord(FPellUnionInfo& Left)
{
    // -1 is the idle state that StepApRecovery needs to begin. A recovery cut off at state 0 still
    // has its m_ApAdd, so it starts over if the record is set here again with that amount.
    Left.m_ApRecoverState = -1;
    ReleaseApEffects();
}

void UPellBattleActiveUnionWindow::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    ReleaseApEffects();
    for (UParticleSystemComponent*& Effect : m_CriticalPSC)
        PellBattle_ReleaseScreenEffect(Effect);
    UPellBattleUnionWindowBase::OnRemove();
}

void UPellBattleActiveUnionWindow::PlayCriticalTriggerEffect(int32 Index)
{
    if (Index < 0 || Index >= PELLUNIONWIN_CRITICAL_EFFECTS)
        return;
    // Draw places only the effect at this index, so it must change together with the restart.
    m_CriticalIndex = Index;
    PellBattle_RestartScreenEffect(m_CriticalPSC[size_t(Index)]);
}

UPellBattleApRecoverNum* UPellBattleActiveUnionWindow::GetApRecoverNum() const
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The window is looked up by id each time instead of being kept as a pointer, since it can
    // vanish by itself. Ids of 0 and below mean there is none.
    return Windows && m_ApRecoverId > 0 ? Windows->FindWindow<UPellBattleApRecoverNum>(m_ApRecoverId)
                                        : nullptr;
}

// Runs through m_ApRecoverState: -1 idle, 0 while the number window shows the gain, 1 once the
// gain is handed to the AP counter. With AP 40 and m_ApAdd 25.7, the number reads 25, and when its
// window has gone the counter's target becomes 65. A further gain has to wait until LeaveRecord or
// the record's owner puts the state back to -1.
void UPellBattleActiveUnionWindow::StepApRecovery(FPellUnionInfo& Info)
{
    const bool bCommands = _TakesCommands();
    if (Info.m_ApAdd > 0.0f && Info.m_ApRecoverState == -1)
    {
        if (UPellWindowManager* Windows = bCommands ? UPellWindowManager::GetInstance() : nullptr)
        {
            m_ApRecoverId = Windows->CreateWindow<UPellBattleApRecoverNum>();
            if (UPellBattleApRecoverNum* Number = GetApRecoverNum())
                Number->SetNumber(int32(Info.m_ApAdd));
        }
        // Set even when no number window was made. m_ApAdd is left alone here because the second
        // step still needs it.
        Info.m_ApRecoverState = 0;
        // The battle's own count of AP gained starts again.
        const int32 Union = Info.m_UnionId;
        int32 Ignored = 0;
        BattleFunction_Call("BattleUnion_ResetApAdd", &Union, 1, Ignored);
    }
    // Not an else branch: with no number window to wait for, both steps happen in the same call
    // and the AP starts counting at once.
    if (Info.m_ApRecoverState == 0 && !GetApRecoverNum())
    {
        m_ApRecoverId = -1;
        Info.m_ApRecoverState = 1;
        Info.m_Ap.SetTarget(Info.m_Ap.GetValue() + int32(Info.m_ApAdd));
        Info.m_ApAdd = 0.0f;
        if (bCommands)
        {
            // The members are about to be overwritten, so effects from an earlier recovery are
            // released first.
            ReleaseApEffects();
            auto Template = [this](int32 Id)
            {
                const auto* Vfx = Cast<UPellUIVFX>(FindChildWidget(Id));
                return Vfx ? Vfx->m_Template : nullptr;
            };
            m_ApLinePSC = PellBattle_CreateScreenEffect(Template(A_AP_LINE));
            m_ApNumPSC = PellBattle_CreateScreenEffect(Template(A_AP_NUM));
            PellBattle_RestartScreenEffect(m_ApLinePSC);
            PellBattle_RestartScreenEffect(m_ApNumPSC);
        }
    }
}

void UPellBattleActiveUnionWindow::Tick(float DeltaSeconds)
{
    // Calls the general window's tick and not the shared base's, so the closing and hidden
    // handling is repeated below; a change to the shared Tick does not reach this window.
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_UNOPENED)
        return;
    if (State == PELLWINDOW_CLOSED)
    {
        OnRemove();
        return;
    }
    // A gain that arrives while the window is still opening or is hidden stays in the record until
    // the window is open.
    if (State == PELLWINDOW_OPEN && m_UnionInfo)
        StepApRecovery(*m_UnionInfo);
    if (UPellBattleApRecoverNum* Number = GetApRecoverNum())
        if (UUIObject* Anchor = FindChildWidget(A_AP_POPUP))
        {
            // Renewed on each tick so that the number follows the panel as it moves.
            const FVector2D P = At(Anchor);
            Number->SetDrawOffset(P.X, P.Y);
        }
    if (State == PELLWINDOW_HIDDEN && m_UnionInfo)
        m_UnionInfo->m_TotalDamage.SetValue(0);
}

void UPellBattleActiveUnionWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!CanDraw())
        return;
    FPellUnionInfo& Info = *m_UnionInfo;
    const FLinearColor W = Color;
    DrawPlates(Canvas, Info);
    DrawTexture(Canvas, A_TYPE, Info.m_TypeColor * W);
    // m_SortId counts from 0 and the number on screen from 1.
    DrawNumber(Canvas, A_NUMBER, Info.m_SortId + 1, W);
    DrawUnits(Canvas, Info);
    const bool bFull = Info.m_UnionType == 2;
    const FLinearColor HpColour = Info.m_HpGaugeColor * W;
    if (bFull)
        DrawGauge(Canvas, A_HP_FULL, 1.0f, 0, false, HpColour);
    else
        DrawGauge(Canvas, A_HP_MEASURED, _Fill(float(Info.m_Hp.GetValue()), Info.m_HpMax), 0, false,
                  HpColour);
    DrawGauge(Canvas, A_AP_GAUGE, _Fill(float(Info.m_Ap.GetValue()), Info.m_ApMax), 0, false, W);
    DrawTexture(Canvas, A_PLAIN[0], W);
    if (bFull)
        DrawLabel(Canvas, A_HP_LABEL);
    else
        DrawNumber(Canvas, A_HP_NUMBER, Info.m_Hp.GetValue(), Info.m_HpNumberColor * W);
    DrawTexture(Canvas, A_PLAIN[1], W);
    // Type 0 always shows its AP number. Types 1 and 2 show it only below the maximum: 99 of 100
    // is drawn, 100 of 100 is not. Other types show none, though their AP gauge is still drawn.
    const bool bAp = Info.m_UnionType == 0 || ((Info.m_UnionType == 1 || Info.m_UnionType == 2) &&
                                               Info.m_ApMax > float(Info.m_Ap.GetValue()));
    if (bAp)
        DrawNumber(Canvas, A_AP_NUMBER, Info.m_Ap.GetValue(), Info.m_ApNumberColor * W);
    DrawTexture(Canvas, A_PLAIN[2], W);
    if (UMaterialInstanceConstant* Morale = PellBattle_WidgetMaterial(FindChildWidget(A_MORALE)))
    {
        // Set before DrawGauge, which draws with this same material and itself writes only "Scale"
        // and "Color".
        Morale->SetScalarParameterValue(NBrightOrDark, float(Info.m_MoraleBrightOrDark));
        Morale->SetScalarParameterValue(NAnimSwitch, float(Info.m_MoraleAnimSwitch));
        Morale->SetScalarParameterValue(NAnimSpeed, Info.m_MoraleAnimSpeed);
    }
    // Morale runs from 0 to 1000 on this gauge: 650 fills 0.65 of the height from the bottom, and
    // values beyond either end are held.
    DrawGauge(Canvas, A_MORALE, std::clamp(float(Info.m_Morale.GetValue()) * 0.001f, 0.0f, 1.0f), 1, false,
              W);
    DrawTexture(Canvas, A_PLAIN[3], W);
    DrawName(Canvas, A_NAME, Info);
    DrawStatusAndMarks(Canvas, Info);
    DrawTexture(Canvas, A_PLAIN[4], W);
    DrawTexture(Canvas, A_PLAIN[5], W);
    PlaceStatusEffect(Info, 1.0f);
    DrawDamage(Canvas, Info);
    DrawFumble(Info);
    PlaceEffect(A_CRITICAL,
                m_CriticalPSC[size_t(std::clamp(m_CriticalIndex, 0, PELLUNIONWIN_CRITICAL_EFFECTS - 1))]);
    PlaceEffect(A_AP_LINE, m_ApLinePSC);
    PlaceEffect(A_AP_NUM, m_ApNumPSC);
}

// ---- The target union window ----

const UPellBattleUnionWindowBase::FLayout& UPellBattleTargetUnionWindow::Layout() const
{
    // Same positional order as the active window's table, with this window's widgets: End is 197,
    // Plate 270, and the status plate and text are 304 and 265.
    static const FLayout L{198, 167,
                           197, 270,
                           169, 286,
                           170, 172,
                           174, 267,
                           290, 304,
                           265, {288, 272, 276, 275},
                           263, {191, 190, 195},
                           196};
    return L;
}

int32 UPellBattleTargetUnionWindow::ActingUnion() const
{
    return _MainWork(MAIN_ACTIVE_TARGET);
}

// This window creates no effects of its own, so the shared OnRemove and Tick are enough for it.
void UPellBattleTargetUnionWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    InitScene();
}

void UPellBattleTargetUnionWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!CanDraw())
        return;
    FPellUnionInfo& Info = *m_UnionInfo;
    const FLinearColor W = Color;
    DrawPlates(Canvas, Info);
    const bool bMeasured = _MeasuredTarget(Info.m_UnionType);
    DrawTexture(Canvas, bMeasured ? T_TYPE_MEASURED : T_TYPE_OTHER, Info.m_TypeColor * W);
    // Zero or less means no letter. The code is wrapped into a closed one-character message
    // because DrawTextBox takes message codes.
    if (Info.m_Letter > 0)
    {
        FPellCodes Glyph;
        PellMessage_WriteCode(Glyph, uint16(Info.m_Letter));
        PellMessage_Close(Glyph);
        DrawTextBox(Canvas, T_LETTER, Glyph, W);
    }
    DrawUnits(Canvas, Info);
    const FLinearColor HpColour = Info.m_HpGaugeColor * W;
    // Both gauges keep their right edge, the mirror image of the active window, so a measured one
    // shrinks towards the right. No HP number is drawn here; unmeasured types get the label below
    // instead.
    if (bMeasured)
        DrawGauge(Canvas, T_HP_MEASURED, _Fill(float(Info.m_Hp.GetValue()), Info.m_HpMax), 0, true, HpColour);
    else
        DrawGauge(Canvas, T_HP_FULL, 1.0f, 0, true, HpColour);
    for (int32 Id : T_PLAIN_A)
        DrawTexture(Canvas, Id, W);
    if (!bMeasured)
        DrawLabel(Canvas, T_HP_LABEL);
    for (int32 Id : T_PLAIN_B)
        DrawTexture(Canvas, Id, W);
    DrawName(Canvas, T_NAME, Info);
    DrawStatusAndMarks(Canvas, Info);
    for (int32 Id : T_PLAIN_C)
        DrawTexture(Canvas, Id, W);
    // The offsets are stored for the active window's side, so x is negated to mirror them here.
    PlaceStatusEffect(Info, -1.0f);
    DrawFumble(Info);
    DrawDamage(Canvas, Info);
}
