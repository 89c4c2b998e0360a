/*
 * Draws a two-part horizontal bar for the tension value held in the battle's work row, with an
 * effect icon riding on the boundary between the parts. Open takes the current value at once;
 * while the window is open, Tick rereads the row and lets a counter run toward it, and Draw turns
 * the counter's present value into the bar's fraction. The counter's change flag is the link
 * between the two: Draw consumes it to restart one of two burst effects, chosen by the direction
 * of the count. Init creates the effects and the material instances, and both OnRemove and
 * FinishDestroy release them.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

#include <array>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleTotalTensionGauge)

namespace
{
// Widgets of scene 64.
constexpr int32 W_START = 1;
constexpr int32 W_MAIN = 15; // the reference of every position
constexpr int32 W_END = 0;
constexpr int32 W_FILLED = 17;
constexpr int32 W_EMPTY = 16;
constexpr int32 W_ICON = 23;
constexpr std::array<int32, 3> GFrameImages = {20, 19, 18};
constexpr std::array<int32, 2> GTintedImages = {22, 21};

constexpr const TCHAR* BURST_PACKAGE = TEXT("MENU_1030_00_INTER");
// The order matters: Init pushes the bursts in this order and Draw picks one by index.
constexpr std::array<const TCHAR*, 2> GBursts = {TEXT("ui_vfx_moraleicon_002"),
                                                 TEXT("ui_vfx_moraleicon_003")};

// The menu tension: 32-bit field 11 of the battle's work row.
constexpr int32 TENSION_OFFSET = 11 * 4;

// Null unless the widget is an image whose surface is a material instance constant, so callers
// have to check the result.
UMaterialInstanceConstant* _Material(UUIObject* Widget)
{
    auto* Image = Cast<UUIImage>(Widget);
    return Image ? Cast<UMaterialInstanceConstant>(Image->GetSurface()) : nullptr;
}

// An instance of the widget's material of its own, keeping the colour the
// shared one has now.
UMaterialInstanceConstant* _OwnMaterial(UUIObject* Widget, const TCHAR* Member)
{
    UMaterialInstanceConstant* Shared = _Material(Widget);
    if (!Shared)
        return nullptr;
    UMaterialInstanceConstant* Own = PellBattle_NewMaterial(Shared, Member);
    // Set even when the shared one has none (white), or the parent's would show.
    FLinearColor Colour(1.0f, 1.0f, 1.0f, 1.0f);
    Shared->GetVectorParameterValue(FName(TEXT("Color")), Colour);
    if (Own)
        Own->SetVectorParameterValue(FName(TEXT("Color")), Colour);
    return Own;
}

void _ShowEffect(UParticleSystemComponent* Effect, bool bShow)
{
    if (Effect)
        Effect->SetDisp2(bShow, true);
}

// Sets colour and position only; whether the effect is visible stays with _ShowEffect and the
// restart in Draw.
void _PlaceEffect(UParticleSystemComponent* Effect, float X, float Y, const FLinearColor& Colour)
{
    if (!Effect)
        return;
    Effect->SetVFXColor(Colour.R, Colour.G, Colour.B, Colour.A);
    SetComponentScreenPosition(*Effect, X, Y, 0.0f);
}
} // namespace

UPellBattleTotalTensionGauge::UPellBattleTotalTensionGauge()
{
    m_TensionCount.bCountingUp = 1;
    m_TensionCount.Status = 0;
    m_TensionCount.Duration = PELLGAUGE_COUNT_SECONDS;
    m_TensionCount.Shown = 0;
    m_TensionCount.Target = 0;
    m_TensionCount.Rate = 0.0f;
}

void UPellBattleTotalTensionGauge::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (m_MoralIcon)
        Out.push_back(m_MoralIcon);
    for (UParticleSystemComponent* Burst : m_MoraleBursts)
        if (Burst)
            Out.push_back(Burst);
    for (UMaterialInstanceConstant* Material : {m_FilledMatIns, m_EmptyMatIns})
        if (Material)
            Out.push_back(Material);
}

void UPellBattleTotalTensionGauge::FinishDestroy()
{
    // The same releases as in OnRemove, for a window destroyed without having gone through it. The
    // base class follows last, once the members are let go.
    PellBattle_ReleaseScreenEffect(m_MoralIcon);
    for (UParticleSystemComponent*& Burst : m_MoraleBursts)
        PellBattle_ReleaseScreenEffect(Burst);
    m_MoraleBursts.clear();
    PellBattle_ReleaseMaterial(m_FilledMatIns);
    PellBattle_ReleaseMaterial(m_EmptyMatIns);
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleTotalTensionGauge::Init()
{
    // A second run would append two more bursts to m_MoraleBursts and overwrite the icon and
    // material pointers while they still hold objects.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLGAUGE_SCENE);
    if (auto* Icon = Cast<UPellUIVFX>(FindChildWidget(W_ICON)))
        m_MoralIcon = PellBattle_CreateScreenEffect(Icon->m_Template);
    // A burst that cannot be loaded keeps its place and shows nothing.
    for (const TCHAR* Name : GBursts)
        m_MoraleBursts.push_back(
            PellBattle_CreateScreenEffect(LoadObject<UParticleSystem>(BURST_PACKAGE, Name)));
    // The bar parts get instances of their own because Draw writes parameters into them every
    // frame; writing to the shared materials would change every other user of them.
    m_FilledMatIns = _OwnMaterial(FindChildWidget(W_FILLED), TEXT("m_FilledMatIns"));
    m_EmptyMatIns = _OwnMaterial(FindChildWidget(W_EMPTY), TEXT("m_EmptyMatIns"));
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
}

int32 UPellBattleTotalTensionGauge::ReadTension()
{
    // The size asked for covers the field's last byte: it starts at byte 44, so the row must hold
    // 48 bytes. Without a row the tension reads as 0.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, TENSION_OFFSET + 4);
    if (!Row)
        return 0;
    int32 Value = 0;
    std::memcpy(&Value, Row + TENSION_OFFSET, sizeof(Value));
    return Value;
}

void UPellBattleTotalTensionGauge::Open()
{
    SetState(PELLWINDOW_OPENING);
    // The opening value is set directly instead of as a target, so the bar doesn't count up from
    // 0. Clearing the change flag afterwards keeps the first Draw from starting a burst for it.
    m_TensionCount.SetValue(ReadTension());
    m_TensionCount.ClearChanged();
}

void UPellBattleTotalTensionGauge::SetSituation(int32 Situation)
{
    const bool bCommand = Situation == PELLGAUGE_COMMAND_SITUATION;
    // Outside the command situation the gauge is shifted vertically by PELLGAUGE_OFFSET_Y and its
    // menu entry is disabled; returning to that situation undoes both.
    SetDrawOffset(0.0f, bCommand ? 0.0f : PELLGAUGE_OFFSET_Y);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetMenuEnable(PELLGAUGE_MENU_ENABLE, bCommand ? 1 : 0);
}

void UPellBattleTotalTensionGauge::Show()
{
    SetState(PELLWINDOW_SHOWING);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetMenuEnable(PELLGAUGE_MENU_ENABLE, 1);
}

void UPellBattleTotalTensionGauge::Hide()
{
    UPellGeneralWindow::Hide();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetMenuEnable(PELLGAUGE_MENU_ENABLE, 0);
}

void UPellBattleTotalTensionGauge::OnRemove()
{
    PellBattle_ReleaseScreenEffect(m_MoralIcon);
    for (UParticleSystemComponent*& Burst : m_MoraleBursts)
        PellBattle_ReleaseScreenEffect(Burst);
    PellBattle_ReleaseMaterial(m_FilledMatIns);
    PellBattle_ReleaseMaterial(m_EmptyMatIns);
    PellWindow_CloseScene(UIScene);
}

void UPellBattleTotalTensionGauge::Tick(float DeltaSeconds)
{
    // An unopened or hidden window doesn't count or run the base tick, but its icon effect still
    // follows the window's colour.
    if (State == PELLWINDOW_UNOPENED || State == PELLWINDOW_HIDDEN)
    {
        if (m_MoralIcon)
            m_MoralIcon->SetVFXColor(Color.R, Color.G, Color.B, Color.A);
        return;
    }
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        // The target is renewed on every tick, so a change in the row during a running count
        // redirects that count.
        m_TensionCount.SetTarget(ReadTension());
        m_TensionCount.Tick(DeltaSeconds);
    }
    // Tested after the base tick, so a close that completes during it is cleaned up in the same
    // frame.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleTotalTensionGauge::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    UUIObject* Main = FindChildWidget(W_MAIN);
    // Screen position of a widget: its offset from the main panel added to the window's own
    // position.
    auto At = [&](const UUIObject* Widget)
    {
        const FVector2D Inside = Widget->GetPositionSumTo(Main);
        return FVector2D(X + Inside.X, Y + Inside.Y);
    };
    // The tension is in thousandths of the full bar: a shown value of 250 gives R = 0.25.
    const float R = m_TensionCount.GetValue() * 0.001f;
    UUIObject* Filled = FindChildWidget(W_FILLED);
    UUIObject* Empty = FindChildWidget(W_EMPTY);
    FLinearColor Scale(1.0f, 1.0f, 1.0f, 1.0f);
    // Draws one part narrowed to Fraction of its width. The texture coordinates stay those of the
    // whole image; the material receives the fraction in the red channel of Scale instead. The
    // parameters are set before the render proxy is taken for drawing.
    auto DrawPart =
        [&](UUIObject* Widget, UMaterialInstanceConstant* Material, float PartX, float PartY, float Fraction)
    {
        auto* Image = Cast<UUIImage>(Widget);
        if (!Material || !Image || !Image->ImageComponent)
            return;
        Scale.R = Fraction;
        Material->SetVectorParameterValue(FName(TEXT("Scale")), Scale);
        Material->SetScalarParameterValue(FName(TEXT("bright_or_dark")), m_BrightOrDark);
        Material->SetScalarParameterValue(FName(TEXT("anim_switch")), m_AnimSwitch);
        Material->SetScalarParameterValue(FName(TEXT("anim_speed")), m_AnimSpeed);
        float U = 0, V = 0, UL = 1, VL = 1;
        Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
        if (Canvas)
            DrawCanvasTriangleScaled(Canvas, PartX, PartY, Widget->Size.X * Fraction, Widget->Size.Y, U, V,
                                     UL, VL, Material->GetRenderProxy());
    };

    // The bar: the filled part, then the empty part from where it ends.
    FVector2D Point(X, Y);
    if (Filled)
    {
        Point = At(Filled);
        // Fetches the material's present Scale so that its other three channels survive; DrawPart
        // replaces only red. The empty part is then drawn with the same three channels.
        if (m_FilledMatIns)
            m_FilledMatIns->GetVectorParameterValue(FName(TEXT("Scale")), Scale);
        DrawPart(Filled, m_FilledMatIns, Point.X, Point.Y, R);
        // Moves to the end of the filled part. With a width of 200 and R = 0.25 that part covers
        // 50, and the empty part starts there with 0.75 of its own width.
        Point.X += Filled->Size.X * R;
    }
    const float EmptyHeight = Empty ? Empty->Size.Y : 0.0f;
    if (Empty)
        DrawPart(Empty, m_EmptyMatIns, Point.X, Point.Y, 1.0f - R);

    // The icon on the boundary and the burst of the last change there.
    const FVector2D Boundary(Point.X, Point.Y + EmptyHeight * 0.5f);
    _ShowEffect(m_MoralIcon, true);
    _PlaceEffect(m_MoralIcon, Boundary.X, Boundary.Y, Color);
    // Both bursts are hidden first, so a rise soon after a fall doesn't show the two together.
    // Clearing the flag makes each reported change restart a burst once, not on every frame.
    if (m_TensionCount.IsChanged())
    {
        for (UParticleSystemComponent* Burst : m_MoraleBursts)
            _ShowEffect(Burst, false);
        m_BurstIndex = m_TensionCount.IsCountingUp() ? PELLGAUGE_BURST_RISE : PELLGAUGE_BURST_FALL;
        PellBattle_RestartScreenEffect(GetBurst(m_BurstIndex));
        m_TensionCount.ClearChanged();
    }
    // An index of -1 means no burst has been chosen yet. Afterwards the chosen one is placed again
    // on each draw, so it travels with the boundary while the count runs.
    if (m_BurstIndex != -1)
        _PlaceEffect(GetBurst(m_BurstIndex), Boundary.X, Boundary.Y, Color);

    // The frame images are drawn after the bar and so cover its edges; the tinted images follow on
    // top. Within each array the later id lies above the earlier one.
    for (int32 Id : GFrameImages)
        if (UUIObject* Widget = FindChildWidget(Id))
        {
            const FVector2D P = At(Widget);
            PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Color, nullptr, true);
        }
    for (int32 Id : GTintedImages)
        if (UUIObject* Widget = FindChildWidget(Id))
        {
            const FVector2D P = At(Widget);
            PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Color);
        }
}
