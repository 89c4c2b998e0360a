/*
 * Draws one list row for each union id it has been given, with plate, face, gauge or label, marks,
 * signals and unit columns. The window keeps only the ids: Draw looks each one up in the
 * switch-target list of the battle menu, and DrawRecord writes the record's values into materials
 * just before drawing with them. ResetAndOpen empties the ids, so SetUnions has to come after it
 * for rows to appear. Close only starts the closing state; Tick calls OnRemove once the window has
 * reached the closed one.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleEnemyUnionList.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

IMPLEMENT_CLASS(UPellBattleEnemyUnionList)

namespace
{
// Widgets of scene 63.
constexpr int32 W_START = 39;
constexpr int32 W_MAIN = 24; // the rows' reference
constexpr int32 W_END = 38;
constexpr int32 W_ROWS = 26;  // list of eight rows
constexpr int32 W_UNITS = 35; // list of five unit columns inside a row
constexpr int32 W_PLATE = 28;
constexpr int32 W_FRONT = 2;
constexpr int32 W_MARK_7 = 278;
constexpr int32 W_FACE = 29;
constexpr int32 W_STATE_A = 31;
constexpr int32 W_STATE_B = 15;
constexpr int32 W_LABEL_BACK = 32;
constexpr int32 W_GAUGE = 34;
constexpr int32 W_GAUGE_FRAME = 1;
constexpr int32 W_LABEL = 295;
constexpr int32 W_EFFECT = 262;
constexpr int32 W_UNIT_BASE = 36;
constexpr int32 W_UNIT_DOT = 268;
constexpr int32 W_UNIT_EFFECT = 289;
// Mark images by bit of the record's image bits.
constexpr std::array<std::pair<int32, uint32>, 4> GMarks = {
    {{0, 1u << 2}, {271, 1u << 3}, {273, 1u << 4}, {274, 1u << 5}}};

// The parameter names are built once here, because each row sets several of them in every draw.
const FName NColor(TEXT("Color"));
const FName NColor2(TEXT("Color_2"));
const FName NAnimSwitch(TEXT("anim_switch"));
const FName NAnimSpeed(TEXT("anim_speed"));
const FName NFace(TEXT("Face"));
const FName NSaido(TEXT("saido"));
const FName NScale(TEXT("Scale"));

// The switch-target list's record of the union, null when it keeps none.
template <class TList> const FPellUnionInfo* _FindRecord(const TList& List, int32 Union)
{
    // Decided at compile time: a list type without m_UnionInfo still compiles, and the function
    // then returns null for every union.
    if constexpr (requires { List.m_UnionInfo; })
    {
        // The result points into the list's own array, so it must not be kept beyond the draw that
        // asked for it.
        for (const FPellUnionInfo& Info : List.m_UnionInfo)
            if (Info.m_UnionId == Union)
                return &Info;
    }
    (void)List;
    (void)Union;
    return nullptr;
}

// The union's state shows its state images and gauge in place of the label.
bool _ShowsState(const FPellUnionInfo& Info)
{
    // Chooses between two row layouts in DrawRecord: state images with a gauge when true, the text
    // label when false.
    return Info.m_UnionType == 3 || Info.m_UnionType == 6;
}

} // namespace

void UPellBattleEnemyUnionList::Init()
{
    // Leaves a window that is already initialised with the scene and layers it has.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLENEMYLIST_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
}

void UPellBattleEnemyUnionList::Close()
{
    // The ids stay until OnRemove, so rows can still be drawn while the window closes and counts
    // as active.
    SetState(PELLWINDOW_CLOSING);
}

void UPellBattleEnemyUnionList::OnRemove()
{
    // A window that was never initialised has no scene to close.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_UnionIds.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellBattleEnemyUnionList::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleEnemyUnionList::SetUnions(const TArray<int32>& Unions)
{
    // Replaces the whole list. The position of an id in it, together with the number of ids,
    // decides its row.
    m_UnionIds = Unions;
}

void UPellBattleEnemyUnionList::ResetAndOpen()
{
    // Emptied before opening, so the unions of the last use do not show up again; Draw leaves out
    // the rows until SetUnions supplies new ids.
    m_UnionIds.clear();
    SetState(PELLWINDOW_OPENING);
}

void UPellBattleEnemyUnionList::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    // The base window has been drawn by now; only the rows are left out.
    if (!IsActive() || m_UnionIds.empty())
        return;
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    const UPellBattleSwitchTargetList* Source = Menu ? Menu->GetSwitchTargetList() : nullptr;
    if (!Source)
        return;
    // Counts ids, not records found. An id without a record is skipped but keeps its place in the
    // count, so the other unions stay in their rows.
    const int32 N = int32(m_UnionIds.size());
    for (int32 K = 0; K < N; ++K)
        if (const FPellUnionInfo* Record = _FindRecord(*Source, m_UnionIds[size_t(K)]))
            DrawRecord(Canvas, *Record, GetRowOfUnion(K, N));
}

void UPellBattleEnemyUnionList::DrawRecord(FCanvas* Canvas, const FPellUnionInfo& Record, int32 Row)
{
    auto* Rows = Cast<UPellUIList>(FindChildWidget(W_ROWS));
    if (!Rows)
        return;
    // The window's colour goes into every element below, which makes the whole row fade with the
    // window.
    const FLinearColor W = Color;
    const FPellUnionInfo* Info = &Record;
    {
        // Finds the place of a template widget for this row, moved by the window's position, and
        // hands out the widget itself, which stays null if there is none.
        auto PointOf = [&](int32 Id, UUIObject** OutItem)
        { return Rows->GetCellPositionIn(W_MAIN, Id, 0, Row, OutItem) + FVector2D(X, Y); };
        // A material element: its parameters set on the record's instance
        // (or the widget's own), drawn at the template's place.
        auto DrawMaterial = [&](int32 Id, UMaterialInstanceConstant* Own, auto&& SetParameters)
        {
            UUIObject* Item = nullptr;
            const FVector2D At = PointOf(Id, &Item);
            // The record's own instance comes first; marks and gauge pass null and use the
            // material of the widget.
            UMaterialInstanceConstant* Material = Own ? Own : PellBattle_WidgetMaterial(Item);
            if (!Item || !Material)
                return;
            // Runs only when widget and material both exist, so the callbacks can take the
            // material by reference without a test.
            SetParameters(*Material);
            PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, W, Material);
        };
        auto DrawImage = [&](int32 Id)
        {
            UUIObject* Item = nullptr;
            const FVector2D At = PointOf(Id, &Item);
            if (Item)
                PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, W, nullptr, true);
        };
        // The order of the calls from here on is the layering of the row: each later element
        // covers the earlier ones.
        DrawMaterial(W_PLATE, Info->m_BPMatIns,
                     [&](UMaterialInstanceConstant& M)
                     {
                         M.SetVectorParameterValue(NColor, Info->m_PlateColor * W);
                         M.SetScalarParameterValue(NAnimSwitch, float(Info->m_PlateAnimSwitch));
                         M.SetScalarParameterValue(NAnimSpeed, Info->m_PlateAnimSpeed);
                     });
        DrawMaterial(W_FRONT, Info->m_FPMatIns,
                     [&](UMaterialInstanceConstant& M)
                     {
                         // Here the window colour goes into Color alone and the record's colour
                         // into Color_2 untinted, unlike the plate, where the two are multiplied.
                         M.SetVectorParameterValue(NColor, W);
                         M.SetVectorParameterValue(NColor2, Info->m_FrontColor);
                         M.SetScalarParameterValue(NAnimSwitch, float(Info->m_FrontAnimSwitch));
                         M.SetScalarParameterValue(NAnimSpeed, Info->m_FrontAnimSpeed);
                     });
        // Bit 7 is handled apart from GMarks because its image has to lie under the face, while
        // the GMarks images come after the label or gauge.
        if (Info->m_ImageBits & (1u << 7))
            DrawMaterial(W_MARK_7, nullptr,
                         [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); });
        // The face belongs to the first unit, but its colour and animation come from the union
        // record. Without units or without that unit's face instance no face is drawn; the
        // widget's own material is not used instead.
        if (!Info->m_UnitInfo.empty() && Info->m_UnitInfo[0].m_FaceMatIns)
        {
            const FPellUnitInfo& Leader = Info->m_UnitInfo[0];
            DrawMaterial(W_FACE, Leader.m_FaceMatIns,
                         [&](UMaterialInstanceConstant& M)
                         {
                             M.SetVectorParameterValue(NColor, Info->m_FaceColor * W);
                             M.SetTextureParameterValue(NFace, Leader.m_FaceTexture);
                             M.SetScalarParameterValue(NSaido, Info->m_FaceSaido);
                             M.SetScalarParameterValue(NAnimSwitch, float(Info->m_FaceAnimSwitch));
                             M.SetScalarParameterValue(NAnimSpeed, Info->m_FaceAnimSpeed);
                         });
        }
        const bool bState = _ShowsState(*Info);
        if (bState)
        {
            DrawImage(W_STATE_A);
            DrawImage(W_STATE_B);
        }
        DrawImage(W_LABEL_BACK);
        if (bState)
        {
            // 300 of 1200 points give 0.25. The clamp holds values beyond the maximum at 1, and a
            // maximum of 0 gives an empty gauge and avoids the division.
            const float Fill = Info->m_HpMax > 0.0f
                                   ? std::clamp(float(Info->m_Hp.GetValue()) / Info->m_HpMax, 0.0f, 1.0f)
                                   : 0.0f;
            auto Gauge = [&](UMaterialInstanceConstant& M, bool bColour)
            {
                FLinearColor Scale(1.0f, 1.0f, 1.0f, 1.0f);
                // Read first because only the red component carries the fill; the other three must
                // keep the material's values.
                M.GetVectorParameterValue(NScale, Scale);
                Scale.R = Fill;
                M.SetVectorParameterValue(NScale, Scale);
                // W_GAUGE passes true and takes the record's colour. W_GAUGE_FRAME passes false:
                // it follows the fill but keeps the colour its material has.
                if (bColour)
                    M.SetVectorParameterValue(NColor, Info->m_HpGaugeColor * W);
            };
            DrawMaterial(W_GAUGE, nullptr, [&](UMaterialInstanceConstant& M) { Gauge(M, true); });
            DrawMaterial(W_GAUGE_FRAME, nullptr, [&](UMaterialInstanceConstant& M) { Gauge(M, false); });
        }
        else
        {
            UUIObject* Item = nullptr;
            const FVector2D At = PointOf(W_LABEL, &Item);
            if (auto* Text = Cast<UPellUIText>(Item))
            {
                // The text draws at its own scene place: move it by the difference.
                const FVector2D Scene = PellWindow_ScenePosition(Text);
                // With a row place of (300, 120) and a scene place of (280, 40) the text is moved
                // by (20, 80).
                PellWindow_DrawTextWidget(Canvas, Text, At.X - Scene.X, At.Y - Scene.Y, W);
            }
        }
        // Each bit switches its image independently: image bits 0x14 have bits 2 and 4 set and
        // draw widgets 0 and 273.
        for (const auto& [Id, Bit] : GMarks)
            if (Info->m_ImageBits & Bit)
                DrawMaterial(Id, nullptr,
                             [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); });
        // One signal of the list shows at a time, the one at m_StatSgnl2Index. The index is
        // checked against the list, and its entry may still be null.
        if (!Info->m_StatSgnl2.empty() && Info->m_StatSgnl2Index >= 0 &&
            Info->m_StatSgnl2Index < int32(Info->m_StatSgnl2.size()))
            if (UParticleSystemComponent* Effect = Info->m_StatSgnl2[size_t(Info->m_StatSgnl2Index)])
            {
                UUIObject* Item = nullptr;
                const FVector2D At = PointOf(W_EFFECT, &Item);
                // The cast of a null Item is null too, so Item is read below only when it exists.
                if (const auto* Vfx = Cast<UPellUIVFX>(Item))
                {
                    Effect->SetDisp2(true, true);
                    // The effect is placed by its centre, hence the half size added to the
                    // widget's corner.
                    PellBattle_PlaceScreenEffect(Effect, At.X + Item->Size.X * 0.5f,
                                                 At.Y + Item->Size.Y * 0.5f, W, Vfx->m_Scale);
                }
            }
        // Units: the groups fill the right end of five columns.
        const int32 U = std::min<int32>(int32(Info->m_UnitInfo.size()), PELLENEMYLIST_UNIT_COLUMNS);
        UUIObject* UnitsItem = nullptr;
        const FVector2D UnitsAt = PointOf(W_UNITS, &UnitsItem);
        // If the row has no such list, Units is null and the loop below ends before its first
        // pass.
        auto* Units = Cast<UPellUIList>(UnitsItem);
        for (int32 J = 0; Units && J < U; ++J)
        {
            const FPellUnitInfo& Unit = Info->m_UnitInfo[size_t(J)];
            // Three units take columns 2, 3 and 4, five take 0 to 4. Units beyond the fifth were
            // cut off by the minimum above.
            const int32 Column = PELLENEMYLIST_UNIT_COLUMNS - U + J;
            // UnitsAt already contains the window position and the row, so only the offset inside
            // the nested list is added.
            auto UnitPoint = [&](int32 Id) { return UnitsAt + Units->GetCellOffset(Id, Column, 0); };
            if (UUIObject* Base = Units->FindItem(W_UNIT_BASE))
            {
                const FVector2D At = UnitPoint(W_UNIT_BASE);
                PellBattle_DrawWidgetTile(Canvas, Base, At.X, At.Y, W);
            }
            // Base, dot and effect are looked up separately, so a scene that lacks one of them
            // still draws the others.
            if (UUIObject* Dot = Units->FindItem(W_UNIT_DOT))
            {
                const FVector2D At = UnitPoint(W_UNIT_DOT);
                PellBattle_DrawUnitDot(Canvas, Dot, Unit, At.X, At.Y, W);
            }
            // Works like the row's signal above, but with the unit's own list and index, so units
            // of one union can show different signals.
            if (const auto* Vfx = Cast<UPellUIVFX>(Units->FindItem(W_UNIT_EFFECT)))
                if (Unit.m_StatSgnlIndex >= 0 && Unit.m_StatSgnlIndex < int32(Unit.m_StatSgnl.size()))
                    if (UParticleSystemComponent* Effect = Unit.m_StatSgnl[size_t(Unit.m_StatSgnlIndex)])
                    {
                        const FVector2D At = UnitPoint(W_UNIT_EFFECT) + Vfx->Size * 0.5f;
                        Effect->SetDisp2(true, true);
                        PellBattle_PlaceScreenEffect(Effect, At.X, At.Y, W, Vfx->m_Scale);
                    }
        }
    }
}
