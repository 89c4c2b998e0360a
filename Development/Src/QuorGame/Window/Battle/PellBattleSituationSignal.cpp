/*
 * Shows which lock-up situation holds between two unions by means of two particle effects. A pair
 * is turned into a situation by a battle script call, the situation into a big kind and a
 * direction kind by a battle_lockup row, and the kinds into effects started in two slots of the
 * battle menu. SetUnionSignal takes this path for a pair given by the caller, and UpdateSignal
 * takes it for the pair in the battle's work row, but returns at once during command input. Draw
 * keeps the running effects on the anchor widget, and Tick drops them once the window is hidden.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellBattleSituationSignal)

namespace
{
// Widgets of scene 56.
constexpr int32 W_START = 258;
constexpr int32 W_MAIN = 259; // the reference of the anchor
constexpr int32 W_END = 257;
constexpr int32 W_ANCHOR = 254;

// A lock-up row: the direction kind at byte 2, the big kind at byte 3.
constexpr int32 LOCKUP_DIR_OFFSET = 2;
constexpr int32 LOCKUP_BIG_OFFSET = 3;
// The marked pair: 32-bit fields 13 and 14 of the battle's work row.
constexpr int32 MARK_A_OFFSET = 13 * 4;
// Field 14 starts at byte 56, so a row has to be 60 bytes long for both fields to be read.
constexpr int32 MARK_B_OFFSET = 14 * 4;

// The 2 matches the two unions that FindSituation passes after the result.
FBattleFunctionRef GGetMainSituation{"Script2Menu_Lockup_GetMainSituation", 2};

// Any index outside the list, negative ones included, gives null instead of a bad read.
UParticleSystem* _Template(const TArray<UParticleSystem*>& List, int32 Index)
{
    return Index >= 0 && size_t(Index) < List.size() ? List[size_t(Index)] : nullptr;
}

// Slot is a reference into the battle menu and is overwritten without a look at its old value, so
// callers must make sure that it is empty.
void _Start(UParticleSystemComponent*& Slot, UParticleSystem* Template)
{
    Slot = PellBattle_CreateScreenEffect(Template);
    if (Slot)
        Slot->SetDisp2(true, true);
}

void _Place(UParticleSystemComponent* Effect, const FVector2D& At, float Depth, const FLinearColor& Colour,
            float Scale)
{
    if (!Effect)
        return;
    PellBattle_PlaceScreenEffect(Effect, At.X, At.Y, Colour, Scale);
    SetComponentScreenPosition(*Effect, At.X, At.Y, Depth);
}
} // namespace

// Null when neither source has a menu, so each caller tests the result.
UPellBattleMenu* UPellBattleSituationSignal::GetMenu() const
{
    return Menu ? Menu : PellMenu_GetBtlMenu();
}

void UPellBattleSituationSignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLSIGNAL_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
}

void UPellBattleSituationSignal::Open()
{
    // Forgets the kind of an earlier showing, so RestoreSignal does nothing until a new kind is
    // set.
    m_SignalKind = -1;
    SetState(PELLWINDOW_OPENING);
}

// -1 stands both for a failed script call and for a pair without a situation.
int32 UPellBattleSituationSignal::FindSituation(int32 UnionA, int32 UnionB)
{
    int32 Situation = -1;
    if (!GGetMainSituation.Call(Situation, UnionA, UnionB))
        return -1;
    return Situation;
}

// On failure m_BigKind and m_DirKind keep their earlier values, so they may be used as fresh only
// after true.
bool UPellBattleSituationSignal::ReadKinds(int32 Situation)
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::battle_lockup, Situation, LOCKUP_BIG_OFFSET + 1);
    if (!Row)
        return false;
    // The bytes are signed: 0xFF reads as -1, which StartEffects takes as no big signal. Read as
    // unsigned it would become 255.
    m_BigKind = int32(int8(Row[LOCKUP_BIG_OFFSET]));
    m_DirKind = int32(int8(Row[LOCKUP_DIR_OFFSET]));
    return true;
}

// The two kinds count differently. The big kind is a list index from 0 with -1 for none; the
// direction kind counts from 1 with 0 for none, so direction 3 uses list entry 2. A filled slot is
// left alone, which lets UpdateSignal call this every frame without starting the effect again.
void UPellBattleSituationSignal::StartEffects(bool bBig, bool bDir)
{
    UPellBattleMenu* Owner = GetMenu();
    if (!Owner)
        return;
    if (bBig && m_BigKind != -1 && !Owner->m_BigSitSig)
        _Start(Owner->m_BigSitSig, _Template(Owner->m_BigSitSigList, m_BigKind));
    if (bDir && m_DirKind != 0 && !Owner->m_DirSitSig)
        _Start(Owner->m_DirSitSig, _Template(Owner->m_DirSitSigList, m_DirKind - 1));
}

void UPellBattleSituationSignal::DropEffects()
{
    if (UPellBattleMenu* Owner = GetMenu())
    {
        PellBattle_ReleaseScreenEffect(Owner->m_BigSitSig);
        PellBattle_ReleaseScreenEffect(Owner->m_DirSitSig);
    }
}

// A query still overwrites m_BigKind and m_DirKind, and a later RestoreSignal starts its effects
// from them. m_SignalKind is not touched here; it is set through SetSignalKind or UpdateSignal.
int32 UPellBattleSituationSignal::SetUnionSignal(int32 UnionA, int32 UnionB, bool bQueryOnly)
{
    const int32 Situation = FindSituation(UnionA, UnionB);
    if (Situation == -1 || !ReadKinds(Situation))
        return -1;
    if (!bQueryOnly)
        StartEffects(true, true);
    return m_BigKind;
}

void UPellBattleSituationSignal::UpdateSignal()
{
    UPellBattleMenu* Owner = GetMenu();
    if (Owner && Owner->IsCommandInput())
        return;
    // The window was called back while still hiding, so Tick never saw it hidden and the old
    // effects are still in their slots. They are dropped here so that the current pair gets its
    // own.
    if (m_PrevState == PELLWINDOW_HIDING && State == PELLWINDOW_SHOWING)
        DropEffects();
    // Reset first, so a missing row, an unknown pair or a hiding window all end with no signal.
    m_SignalKind = -1;
    // While hiding or hidden the kind stays -1, so no effect is started and the Show at the end is
    // not reached.
    if (State != PELLWINDOW_HIDING && State != PELLWINDOW_HIDDEN)
    {
        int32 A = -1, B = -1;
        if (const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, MARK_B_OFFSET + 4))
        {
            std::memcpy(&A, Row + MARK_A_OFFSET, sizeof(A));
            std::memcpy(&B, Row + MARK_B_OFFSET, sizeof(B));
        }
        const int32 Situation = FindSituation(A, B);
        if (Situation != -1 && ReadKinds(Situation))
        {
            m_SignalKind = m_BigKind;
            StartEffects(true, true);
        }
    }
    // Show calls UpdateSignal again, so the two call each other; the IsActive test is what keeps
    // the inner call from showing once more.
    if (Owner && (Owner->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN) != 0 && m_SignalKind >= 0 && !IsActive())
        Show();
}

void UPellBattleSituationSignal::RestoreSignal()
{
    UPellBattleMenu* Owner = GetMenu();
    if (!Owner || (Owner->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN) == 0 || m_SignalKind < 0 || IsActive())
        return;
    Show();
    // Needed although Show runs UpdateSignal: that returns at once during command input and starts
    // nothing. The kinds used are the ones last stored by ReadKinds.
    StartEffects(true, true);
}

void UPellBattleSituationSignal::Show()
{
    // The state must change first, because UpdateSignal compares it with m_PrevState and finds no
    // signal for a window still marked as hidden.
    SetState(PELLWINDOW_SHOWING);
    UpdateSignal();
}

void UPellBattleSituationSignal::OnRemove()
{
    PellWindow_CloseScene(UIScene);
}

void UPellBattleSituationSignal::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        // Runs before RestoreSignal, so effects started for a window shown again in this tick are
        // not dropped straight away.
        if (State == PELLWINDOW_HIDDEN)
            DropEffects();
        UPellBattleMenu* Owner = GetMenu();
        if (Owner && Owner->IsCommandInput())
            RestoreSignal();
        // Stored last, so an UpdateSignal between two ticks can compare the state this tick ended
        // with to the present one.
        m_PrevState = State;
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleSituationSignal::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    UPellBattleMenu* Owner = GetMenu();
    auto* Anchor = Cast<UPellUIVFX>(FindChildWidget(W_ANCHOR));
    if (!Owner || !Anchor)
        return;
    const FVector2D Inside = Anchor->GetPositionSumTo(FindChildWidget(W_MAIN));
    // Effects are placed by their centre, hence half the anchor's size: window X 100, offset 20
    // and width 64 give 152.
    const FVector2D At(X + Inside.X + Anchor->Size.X * 0.5f, Y + Inside.Y + Anchor->Size.Y * 0.5f);
    // Both effects share one point and scale and differ in depth alone, 0.5 for the big one and 0
    // for the direction. An empty slot is skipped inside _Place.
    _Place(Owner->m_BigSitSig, At, PELLSIGNAL_BIG_DEPTH, Color, Anchor->m_Scale);
    _Place(Owner->m_DirSitSig, At, 0.0f, Color, Anchor->m_Scale);
}
