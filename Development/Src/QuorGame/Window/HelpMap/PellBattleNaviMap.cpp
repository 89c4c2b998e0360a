/*
 * Runs the small battle navigation map: union icons, reinforcement markers, and the moving trail
 * that joins a commander to its target. Rebuild creates one icon for each enabled union row, and
 * Tick then recentres the map, moves the icons by list index, and updates the attack signals,
 * markers and trail in that order, because the later steps read the icon positions. Icon positions
 * are kept relative to the middle of the map, and m_OriginX and m_OriginY turn them into screen
 * points. Init must come first, since it loads the templates and colour table used to make
 * effects. Draw paints the background, trail and texts and passes the window's alpha on to the
 * effects.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellBattleNaviMap.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleNaviMap)

namespace
{
constexpr const TCHAR* PACKAGE = TEXT("MENU_1030_00_INTER");
// Order matters: MakeEffect uses the PELLNAVI_T_ values as indices into m_Templates, which Init
// fills in this order. The first two entries name the same asset but remain separate indices.
constexpr const TCHAR* GTemplateNames[PELLNAVI_TEMPLATES] = {
    TEXT("me1v_btl_naviicon01a_v101_vfx01"), TEXT("me1v_btl_naviicon01a_v101_vfx01"),
    TEXT("me1v_btl_naviicon11a_v101_vfx01"), TEXT("me1v_btl_naviicon21a_v001_vfx01"),
    TEXT("me1v_btl_naviicon03a_v001_vfx02"), TEXT("me1v_btl_naviicon02a_v101_vfx01")};
constexpr const TCHAR* TRAIL_TEXTURE = TEXT("me1v_btl_naviicon31a");

// Widgets of scene 65.
constexpr int32 W_FRAME = 0; // the loop layer; positions are summed up to it
constexpr int32 W_START = 1;
constexpr int32 W_END = 2;
constexpr int32 W_MAP = 4;
constexpr int32 W_CAPTION = 5;
constexpr int32 W_BACKGROUND = 12;
constexpr int32 W_KEY_SIGNAL = 203;

// "union_type" columns of an effect colour.
constexpr int32 COLOUR_RED = 17;
// Colour rows of the signals of each side.
constexpr int32 SIDE_COLOUR_ROW[2] = {0, 3};
constexpr int32 DEFINE_TRAVEL_TIME = 13;

// The battle's world spans ±15000 units on both axes.
constexpr float WORLD_HALF = 15000.0f;
// Must stay twice WORLD_HALF, so that world coordinates from -15000 to 15000 map to fractions from
// 0 to 1.
constexpr float WORLD_SPAN = 30000.0f;
// One full turn in the sheets' angle units, so 16384 is a quarter turn.
constexpr float ANGLE_UNITS = 65536.0f;
// Half the side of a trail quad, which makes each quad 16 by 16 before screen scaling.
constexpr float TRAIL_HALF = 8.0f;

using FUnionRow = FQuorPlanDatat_union_battleSt;
using FMainWork = FQuorPlanDatat_battle_mainworkSt;
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;
using FCommandRecord = FQuorPlanDatat_battle_menu_command_tempSt;
using FCommandListRow = FQuorPlanDatat_battle_menu_command_listSt;
// Command records held by one command list row, laid out one after another from km_record_0.
constexpr int32 RECORDS = 8;

FBattleFunctionRef GIsHiSpeed{"BattleMain_SpeedCtrl_IsHiSpeed", 0};

int32 _Int(const uint8* Row, size_t Offset)
{
    // Copying the bytes avoids an unaligned or wrongly typed read, as a row is a plain byte buffer
    // and the offset carries no alignment promise.
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

int32 _Short(const uint8* Row, size_t Offset)
{
    // Read as a signed 16-bit value and then widened, so bytes FF FF give -1 and not 65535.
    int16 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

// A shown union of t_union_battle: row, type, navigation place and angle.
struct FShownUnion
{
    int32 Row;
    int32 Type;
    float X, Y, Angle;
};
TArray<FShownUnion> _ShownUnions()
{
    // Rows that are missing or have a zero enable byte are skipped, so a place in this list is not
    // a row number: with rows 0, 2 and 5 enabled, row 5 has index 2. Rebuild and Tick both pass
    // that index to SetIconPosition, so the order has to match the one in which the icons were
    // added.
    TArray<FShownUnion> Out;
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_union_battle);
    for (int32 R = 0; R < Rows; ++R)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_union_battle, R, int32(sizeof(FUnionRow)));
        if (!Row || !Row[offsetof(FUnionRow, km_is_enable_menu)])
            continue;
        Out.push_back({R, _Short(Row, offsetof(FUnionRow, km_union_type)),
                       float(_Int(Row, offsetof(FUnionRow, km_navi_pos_x))),
                       float(_Int(Row, offsetof(FUnionRow, km_navi_pos_y))),
                       float(_Int(Row, offsetof(FUnionRow, km_navi_angle)))});
    }
    return Out;
}

const uint8* _MainWork()
{
    // The size asked for ends just after the two bytes of km_all_union_center_y. Code that starts
    // reading a field placed later in the row has to raise it.
    return PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0,
                             int32(offsetof(FMainWork, km_all_union_center_y) + 2));
}

// The commanding union (A) and the union it targets (B); -1 without the row.
void _CommandPair(int32& A, int32& B)
{
    const uint8* Main = _MainWork();
    A = Main ? _Int(Main, offsetof(FMainWork, km_active_union_caster)) : -1;
    B = Main ? _Int(Main, offsetof(FMainWork, km_active_union_target)) : -1;
}

uint8 _SideOf(int32 Type)
{
    // Types 0 to 2 belong to side 0. Everything else, negative types included, counts as side 1.
    return Type >= 0 && Type <= 2 ? 0 : 1;
}

float _Degrees(float Angle)
{
    // Turns 16-bit angle units into the effect's degrees with a half-turn offset: -32768 gives 0,
    // 0 gives 180 and 16384 gives 270.
    return (Angle + 32768.0f) / ANGLE_UNITS * 360.0f;
}

FVector _Unit(const FVector& V)
{
    // A vector of almost no length gives the zero vector, which avoids a division by zero when two
    // points coincide. (3, 4, 0) gives (0.6, 0.8, 0).
    const float Length = std::sqrt(V.X * V.X + V.Y * V.Y + V.Z * V.Z);
    return Length > 1e-6f ? FVector(V.X / Length, V.Y / Length, V.Z / Length) : FVector(0.0f, 0.0f, 0.0f);
}

// (X, Y) turned about the z-axis by Angle (16-bit units).
FVector2D _Turn(float X, float Y, float Angle)
{
    // With y pointing down the screen, a positive angle turns clockwise: (0, -1), straight up,
    // turned by 16384 becomes (1, 0), pointing right. Both the marker directions and the trail
    // headings rely on this.
    const float Radians = Angle / ANGLE_UNITS * 2.0f * float(PI);
    const float C = std::cos(Radians), S = std::sin(Radians);
    return {X * C - Y * S, X * S + Y * C};
}

UPellBattleMenu* _Menu()
{
    return PellMenu_GetBtlMenu();
}

bool _IsShown(const UParticleSystemComponent* Effect)
{
    return Effect && Effect->bDisp;
}

// The shown bit; the pause-while-hidden bit the effect was made with stays.
void _SetShown(UParticleSystemComponent* Effect, bool bShown)
{
    if (Effect)
        Effect->SetDisp2(bShown, Effect->bHiddenPause);
}

void _SetColour(UParticleSystemComponent* Effect, const FLinearColor& Colour)
{
    if (Effect)
        Effect->SetVFXColor(Colour.R, Colour.G, Colour.B, Colour.A);
}

void _SetAlpha(UParticleSystemComponent* Effect, float Alpha)
{
    // Changes the alpha and leaves red, green and blue alone, so fading does not lose the side or
    // type colour set earlier.
    if (Effect)
        Effect->ComponentColour.A = Alpha;
}

void _Place(UParticleSystemComponent* Effect, const FVector2D& At)
{
    if (Effect)
        SetComponentScreenPosition(*Effect, At.X, At.Y, 0.0f);
}
} // namespace

// ---- Life ----

void UPellBattleNaviMap::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the objects this window holds to the garbage collector. The effects sit inside plain
    // icon structs, so a new object pointer added to the class or to FPellNaviMapIcon has to be
    // listed here as well, or the object may be collected while still in use.
    UPellGeneralWindow::AddReferencedObjects(Out);
    for (UParticleSystem* Template : m_Templates)
        if (Template)
            Out.push_back(Template);
    for (UObject* Object :
         {static_cast<UObject*>(m_TrailTexture), static_cast<UObject*>(m_UnionTypeTable),
          static_cast<UObject*>(m_RelationSignals[0]), static_cast<UObject*>(m_RelationSignals[1])})
        if (Object)
            Out.push_back(Object);
    for (const TArray<FPellNaviMapIcon>* List : {&m_Icons, &m_Markers})
        for (const FPellNaviMapIcon& Icon : *List)
            for (UParticleSystemComponent* Effect : {Icon.Effect, Icon.AttackSignal})
                if (Effect)
                    Out.push_back(Effect);
}

void UPellBattleNaviMap::FinishDestroy()
{
    // The effects are given back before the base class tears down the rest of the window.
    ReleaseAll();
    UPellGeneralWindow::FinishDestroy();
}

void UPellBattleNaviMap::ReleaseAll()
{
    for (FPellNaviMapIcon& Icon : m_Icons)
    {
        PellBattle_ReleaseScreenEffect(Icon.Effect);
        PellBattle_ReleaseScreenEffect(Icon.AttackSignal);
    }
    // Markers get no AttackSignal in UpdateReinforcementMarkers, so their Effect is all there is
    // to release.
    for (FPellNaviMapIcon& Marker : m_Markers)
        PellBattle_ReleaseScreenEffect(Marker.Effect);
    PellBattle_ReleaseScreenEffect(m_RelationSignals[0]);
    PellBattle_ReleaseScreenEffect(m_RelationSignals[1]);
    m_Icons.clear();
    m_Markers.clear();
    m_Trail.clear();
    m_HistoryActors.clear();
    m_HistoryTargets.clear();
    m_HistoryStyles.clear();
}

void UPellBattleNaviMap::Init()
{
    // A second call does nothing; otherwise it would load everything again and overwrite the two
    // relation signals without releasing them.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLNAVI_SCENE);
    // The templates and the type table have to be in place before the loop below: MakeEffect
    // indexes m_Templates, and TypeColour falls back to white without the table.
    m_Templates.clear();
    for (const TCHAR* Name : GTemplateNames)
        m_Templates.push_back(LoadObject<UVFXParticleSystem>(PACKAGE, Name));
    m_TrailTexture = LoadObject<UTexture2D>(PACKAGE, TRAIL_TEXTURE);
    m_UnionTypeTable =
        UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix(), TEXT("union_type"));
    const TCHAR* const Names[2] = {TEXT("m_Rlt_AT_Sgnl[0]"), TEXT("m_Rlt_AT_Sgnl[1]")};
    // Signal 0 marks the acting union and signal 1 its target, in the colours of side 0 and side
    // 1. MakeEffect returns a visible effect, so each is hidden until UpdateAttackLine wants it.
    for (int32 I = 0; I < 2; ++I)
    {
        m_RelationSignals[I] = MakeEffect(PELLNAVI_T_ATTACK_SIGNAL, Names[I]);
        _SetColour(m_RelationSignals[I], TypeColour(SIDE_COLOUR_ROW[I]));
        _SetShown(m_RelationSignals[I], false);
    }
    // Stays 0 if the call leaves it untouched, which clears the high-speed flag.
    int32 bHi = 0;
    GIsHiSpeed.Call(bHi);
    m_NaviFlags = bHi ? (m_NaviFlags | PELLNAVI_HI_SPEED) : (m_NaviFlags & ~PELLNAVI_HI_SPEED);
    PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, TEXT("ks_btl_turbo_off"), m_KeySignalTexts[0]);
    PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, TEXT("ks_btl_turbo_on"), m_KeySignalTexts[1]);
}

void UPellBattleNaviMap::Show()
{
    // Brings the window back with its existing icons and refreshes the centre; OpenAndRebuild is
    // the way in that makes the icons anew.
    SetState(PELLWINDOW_SHOWING);
    UpdateCentre();
}

void UPellBattleNaviMap::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    ReleaseAll();
    PellWindow_CloseScene(UIScene);
}

// ---- Effects ----

UParticleSystemComponent* UPellBattleNaviMap::MakeEffect(int32 Template, const TCHAR* Name) const
{
    // An index outside m_Templates yields a null system instead of an out-of-range read. When no
    // effect results, the failure is logged and null returned, which the helpers _Place,
    // _SetColour, _SetShown and _SetAlpha accept.
    UParticleSystem* System =
        Template >= 0 && size_t(Template) < m_Templates.size() ? m_Templates[size_t(Template)] : nullptr;
    UParticleSystemComponent* Effect = PellBattle_CreateScreenEffect(System);
    if (!Effect)
    {
        GLog->Logf(NAME_Warning, TEXT("The battle navigation map made no %s (UVFXParticleSystemComponent)"),
                   Name);
        return nullptr;
    }
    // Transient objects are left out when a package is saved.
    Effect->SetFlags(RF_Transient);
    Effect->VFXFlags |= PELLNAVI_WINDOW_EFFECT_FLAG;
    _SetShown(Effect, true);
    return Effect;
}

FLinearColor UPellBattleNaviMap::TypeColour(int32 Row) const
{
    // White is the fallback for a missing table or a row out of range. Alpha stays 1 in either
    // case, since the table supplies just red, green and blue from columns 17 to 19.
    FLinearColor Colour(1.0f, 1.0f, 1.0f, 1.0f);
    if (!m_UnionTypeTable || Row < 0 || Row >= m_UnionTypeTable->GetRowCount())
        return Colour;
    Colour.R = float(m_UnionTypeTable->GetCell(Row, COLOUR_RED).ToDouble());
    Colour.G = float(m_UnionTypeTable->GetCell(Row, COLOUR_RED + 1).ToDouble());
    Colour.B = float(m_UnionTypeTable->GetCell(Row, COLOUR_RED + 2).ToDouble());
    return Colour;
}

void UPellBattleNaviMap::ReplaceEffect(FPellNaviMapIcon& Icon, int32 Template)
{
    // Swaps an icon's look by making a new effect from another template. Colour and visibility
    // must be read before the old effect is released; position and rotation come from the icon
    // itself, so X, Y and Angle have to be current before the call. An icon without an effect
    // starts out white and visible.
    const FLinearColor Colour =
        Icon.Effect ? Icon.Effect->ComponentColour : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const bool bShown = Icon.Effect ? _IsShown(Icon.Effect) : true;
    PellBattle_ReleaseScreenEffect(Icon.Effect);
    Icon.Effect = MakeEffect(Template, TEXT("m_Icons(idx).m_Icon"));
    if (!Icon.Effect)
        return;
    _Place(Icon.Effect, IconScreenPoint(Icon));
    SetComponentScreenRotation(*Icon.Effect, _Degrees(Icon.Angle));
    _SetColour(Icon.Effect, Colour);
    _SetShown(Icon.Effect, bShown);
}

FVector2D UPellBattleNaviMap::IconScreenPoint(const FPellNaviMapIcon& Icon) const
{
    // Icon.X and Icon.Y count from the middle of the map, hence the half size: with origin 100,
    // map size 200 and X = -30 the point lies at 170.
    return {m_OriginX + Icon.X + m_MapSize * 0.5f, m_OriginY + Icon.Y + m_MapSize * 0.5f};
}

FPellNaviMapIcon* UPellBattleNaviMap::FindIcon(int32 Union)
{
    // Returns a pointer into m_Icons, which stops being valid once an icon is added or the list is
    // cleared; use it at once and do not store it.
    for (FPellNaviMapIcon& Icon : m_Icons)
        if (Icon.Union == Union)
            return &Icon;
    return nullptr;
}

float UPellBattleNaviMap::GetTravelTime()
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // Without a menu manager the time is 0, which UpdateAttackLine treats as an immediate arrival.
    return Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(DEFINE_TRAVEL_TIME) : 0.0f;
}

// ---- The battle menu's calls ----

void UPellBattleNaviMap::SetSituation(int32 Situation)
{
    m_Situation = Situation;
    // The map sits 50 units higher in every situation except command input.
    SetDrawOffset(0.0f, Situation == PELLBTLMENU_SITUATION_COMMAND ? 0.0f : -50.0f);
    if (Situation == PELLBTLMENU_SITUATION_CONFIRM)
    {
        // Forgetting the current line makes the first valid decision look like a new pair, so the
        // replay starts its trail from entry 0.
        m_LineActor = m_LineTarget = m_LineStyle = -1;
        m_ReplayIndex = 0;
    }
}

void UPellBattleNaviMap::OpenAndRebuild()
{
    // The state is set before Rebuild because Rebuild's last step tests it for PELLWINDOW_HIDDEN.
    SetState(PELLWINDOW_OPENING);
    Rebuild();
}

void UPellBattleNaviMap::SetUpdateEnabled(int32 Flag)
{
    // Just the lowest bit counts: 3 turns updates on, 2 turns them off. While they are off,
    // SetIconPosition returns at once and the icons stay where they are.
    m_NaviFlags = (Flag & 1) ? (m_NaviFlags | PELLNAVI_UPDATE) : (m_NaviFlags & ~PELLNAVI_UPDATE);
}

void UPellBattleNaviMap::PushTargetHistory()
{
    // Stores the line as UpdateAttackLine last left it. A command without a target is stored too,
    // with its -1 values, and the replay later treats such an entry as a pause.
    m_HistoryActors.push_back(m_LineActor);
    m_HistoryTargets.push_back(m_LineTarget);
    m_HistoryStyles.push_back(m_LineStyle);
}

void UPellBattleNaviMap::PopTargetHistory()
{
    // The three lists go together; taking back more than was decided does nothing.
    if (m_HistoryActors.empty() || m_HistoryTargets.empty() || m_HistoryStyles.empty())
        return;
    m_HistoryActors.pop_back();
    m_HistoryTargets.pop_back();
    m_HistoryStyles.pop_back();
}

void UPellBattleNaviMap::SetUnionMarkerVisible(int32 Union, bool bVisible)
{
    // m_HiddenMarkers lists the hidden unions, so a union that was never mentioned counts as
    // visible. The search first keeps a union from being entered twice, which lets one erase make
    // it visible again.
    auto It = std::find(m_HiddenMarkers.begin(), m_HiddenMarkers.end(), Union);
    if (bVisible && It != m_HiddenMarkers.end())
        m_HiddenMarkers.erase(It);
    else if (!bVisible && It == m_HiddenMarkers.end())
        m_HiddenMarkers.push_back(Union);
}

bool UPellBattleNaviMap::IsUnionMarkerVisible(int32 Union) const
{
    return std::find(m_HiddenMarkers.begin(), m_HiddenMarkers.end(), Union) == m_HiddenMarkers.end();
}

void UPellBattleNaviMap::Rebuild()
{
    // Starts the map over: old effects are released before their lists are cleared, because the
    // lists hold the pointers needed to release them. The decision history goes as well, since its
    // entries refer to the previous set of icons.
    m_LineActor = m_LineTarget = m_LineStyle = -1;
    for (FPellNaviMapIcon& Icon : m_Icons)
    {
        PellBattle_ReleaseScreenEffect(Icon.Effect);
        PellBattle_ReleaseScreenEffect(Icon.AttackSignal);
    }
    m_Icons.clear();
    for (FPellNaviMapIcon& Marker : m_Markers)
        PellBattle_ReleaseScreenEffect(Marker.Effect);
    m_Markers.clear();
    m_Trail.clear();
    m_HistoryActors.clear();
    m_HistoryTargets.clear();
    m_HistoryStyles.clear();

    m_Zoom = 1.0f;
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_FRAME)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    const UUIObject* Frame = FindChildWidget(W_FRAME);
    const UUIObject* Map = FindChildWidget(W_MAP);
    // Both sizes are needed before UpdateCentre and the icon placement, which scale by m_MapSize.
    // A missing widget gives size 0, and everything then gathers at one point.
    m_FrameSize = Frame ? Frame->Size.X : 0.0f;
    m_MapSize = Map ? Map->Size.X : 0.0f;

    // Calls the base Tick by name, which keeps this class's own icon and line updates from running
    // while the icon list is still empty.
    UPellGeneralWindow::Tick(0.0f);
    UpdateCentre();
    const TArray<FShownUnion> Unions = _ShownUnions();
    int32 K = 0;
    for (const FShownUnion& U : Unions)
        AddIcon(U.Row, U.Type, K++, U.X, U.Y, U.Angle);
    // m_CentreX and m_CentreY already contain the zoom, so after a zoom change the centre is
    // computed again before the icons are placed a second time. Mixing the two scales would shift
    // every icon.
    m_Zoom = PELLNAVI_ZOOM;
    UpdateCentre();
    K = 0;
    for (const FShownUnion& U : Unions)
        SetIconPosition(K++, U.X, U.Y, U.Angle, true);
    UpdateLockupHighlights();

    // New effects start visible, and Draw passes on the window's alpha just while the window is
    // active, so a hidden window has to blank them here.
    if (State == PELLWINDOW_HIDDEN)
    {
        for (FPellNaviMapIcon& Icon : m_Icons)
        {
            _SetAlpha(Icon.Effect, 0.0f);
            _SetAlpha(Icon.AttackSignal, 0.0f);
        }
        for (FPellNaviMapIcon& Marker : m_Markers)
            _SetAlpha(Marker.Effect, 0.0f);
        _SetAlpha(m_RelationSignals[0], 0.0f);
        _SetAlpha(m_RelationSignals[1], 0.0f);
    }
}

// ---- Icons ----

void UPellBattleNaviMap::AddIcon(int32 Union, int32 Type, int32 K, float WorldX, float WorldY, float Angle)
{
    FPellNaviMapIcon Icon;
    Icon.Effect = MakeEffect(PELLNAVI_T_ICON, TEXT("icon.m_Icon"));
    // Parked off the screen until SetIconPosition finds the real place.
    _Place(Icon.Effect, FVector2D(-100.0f, -100.0f));
    _SetColour(Icon.Effect, TypeColour(Type));
    Icon.Side = _SideOf(Type);
    Icon.Union = Union;
    // The icon has to be in the list first, as SetIconPosition works on m_Icons[K]. K must
    // therefore equal the index this push creates.
    m_Icons.push_back(Icon);
    SetIconPosition(K, WorldX, WorldY, Angle, true);
}

void UPellBattleNaviMap::UpdateCentre()
{
    // Finds the point of the scaled map that lies in its middle. World Y runs to the right and
    // world X runs upwards: with Scale 200, CX = 3000 and CY = 0 the centre is (100, 80). Without
    // the main row, the middle of the world is used.
    const uint8* Main = _MainWork();
    const float CX = Main ? float(_Short(Main, offsetof(FMainWork, km_all_union_center_x))) : 0.0f;
    const float CY = Main ? float(_Short(Main, offsetof(FMainWork, km_all_union_center_y))) : 0.0f;
    const float Scale = m_MapSize * m_Zoom;
    m_CentreX = Scale * (CY + WORLD_HALF) / WORLD_SPAN;
    m_CentreY = Scale * (-(CX - WORLD_HALF) / WORLD_SPAN);
}

void UPellBattleNaviMap::SetIconPosition(int32 K, float WorldX, float WorldY, float Angle, bool bForce)
{
    if (!(m_NaviFlags & PELLNAVI_UPDATE) || K < 0 || size_t(K) >= m_Icons.size())
        return;
    FPellNaviMapIcon& Icon = m_Icons[size_t(K)];
    // During command input and confirmation an unforced call keeps the stored position and angle.
    // The icon is still placed again below, because the window's origin may have moved.
    const bool bFrozen =
        (m_Situation == PELLBTLMENU_SITUATION_COMMAND || m_Situation == PELLBTLMENU_SITUATION_CONFIRM) &&
        !bForce;
    if (!bFrozen)
    {
        Icon.Angle = Angle;
        if (Icon.Effect)
            SetComponentScreenRotation(*Icon.Effect, _Degrees(Angle));
        // Uses the same axes as UpdateCentre. With Scale 300, the centre at world (0, 0) and a
        // union at X = 3000, Y = 1500, U is 0.4 and V is 0.55, giving (15, -30): to the right of
        // the middle and above it.
        const float U = -(WorldX - WORLD_HALF) / WORLD_SPAN;
        const float V = (WorldY + WORLD_HALF) / WORLD_SPAN;
        const float Scale = m_MapSize * m_Zoom;
        Icon.X = V * Scale - m_CentreX;
        Icon.Y = U * Scale - m_CentreY;
    }
    _Place(Icon.Effect, IconScreenPoint(Icon));
    UpdateIconRange(K);
}

void UPellBattleNaviMap::UpdateIconRange(int32 K)
{
    if (K < 0 || size_t(K) >= m_Icons.size())
        return;
    FPellNaviMapIcon& Icon = m_Icons[size_t(K)];
    const float H = m_MapSize * 0.5f;
    // The edge itself counts as inside. Bit 0 of LookFlags remembers the last result, so the
    // effect is replaced when the icon crosses the border and not on every tick.
    if (Icon.X >= -H && Icon.X <= H && Icon.Y >= -H && Icon.Y <= H)
    {
        if (!(Icon.LookFlags & 1u))
            ReplaceEffect(Icon, (Icon.HighlightFlags & 1u) ? PELLNAVI_T_ICON_HIGHLIGHT : PELLNAVI_T_ICON);
        Icon.LookFlags |= 1u;
        return;
    }
    // Each axis is clamped by itself, so an icon out of range slides along the border: with H =
    // 100, (150, 20) becomes (100, 20). This has to precede ReplaceEffect, which places the new
    // effect from X and Y.
    Icon.X = std::clamp(Icon.X, -H, H);
    Icon.Y = std::clamp(Icon.Y, -H, H);
    if (Icon.LookFlags & 1u)
        ReplaceEffect(Icon, PELLNAVI_T_ICON_OUTSIDE);
    _Place(Icon.Effect, IconScreenPoint(Icon));
    Icon.LookFlags &= ~1u;
}

void UPellBattleNaviMap::UpdateLockupHighlights()
{
    // Remembers the old highlight bits before clearing them, so the last loop can tell which icons
    // changed. It is indexed in step with m_Icons, so that list must not change in between.
    TArray<uint32> Before;
    for (FPellNaviMapIcon& Icon : m_Icons)
    {
        Before.push_back(Icon.HighlightFlags & 1u);
        Icon.HighlightFlags &= ~1u;
    }
    UPellBattleMenu* Menu = _Menu();
    UPellBattleSituationSignal* Signal = Menu ? Menu->GetSituationSignal() : nullptr;
    if (Signal)
        for (FPellNaviMapIcon& Player : m_Icons)
        {
            if (Player.Side != 0)
                continue;
            // Tests each pair of a side 0 and a side 1 union; a result of 0 highlights both. One
            // matching partner is enough, since the bits are set here and not cleared again.
            for (FPellNaviMapIcon& Enemy : m_Icons)
                if (Enemy.Side == 1 && Signal->SetUnionSignal(Player.Union, Enemy.Union, true) == 0)
                {
                    Player.HighlightFlags |= 1u;
                    Enemy.HighlightFlags |= 1u;
                }
        }
    for (size_t I = 0; I < m_Icons.size(); ++I)
    {
        const uint32 Now = m_Icons[I].HighlightFlags & 1u;
        if (Now != Before[I])
            ReplaceEffect(m_Icons[I], Now ? PELLNAVI_T_ICON_HIGHLIGHT : PELLNAVI_T_ICON);
    }
}

void UPellBattleNaviMap::UpdateAttackSignals()
{
    int32 A = -1, B = -1;
    _CommandPair(A, B);
    for (FPellNaviMapIcon& Icon : m_Icons)
    {
        // The caster is looked for on side 0 and the target on side 1. Without the main row both
        // are -1, and the signals go out.
        const bool bOn = (Icon.Side == 0 && Icon.Union == A) || (Icon.Side == 1 && Icon.Union == B);
        if (bOn && !Icon.AttackSignal)
        {
            Icon.AttackSignal = MakeEffect(PELLNAVI_T_ATTACK_SIGNAL, TEXT("m_Icons(i).m_AT_Sgnl"));
            _SetColour(Icon.AttackSignal, TypeColour(SIDE_COLOUR_ROW[Icon.Side ? 1 : 0]));
        }
        else if (!bOn && Icon.AttackSignal)
            PellBattle_ReleaseScreenEffect(Icon.AttackSignal);
    }
    // Runs after the signals have been made or released, so a new one is in place within the same
    // tick.
    for (const FPellNaviMapIcon& Icon : m_Icons)
        _Place(Icon.AttackSignal, IconScreenPoint(Icon));
}

void UPellBattleNaviMap::UpdateReinforcementMarkers()
{
    const float Half = m_FrameSize * 0.5f;
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_encount_reinforce);
    for (int32 R = 0; R < Rows; ++R)
    {
        const uint8* Row =
            PellSheet_FindRow(QuorPlanSheet::t_encount_reinforce, R, int32(sizeof(FReinforceRow)));
        if (!Row || _Short(Row, offsetof(FReinforceRow, km_stat)) != 0)
            continue;
        const int32 Count = _Short(Row, offsetof(FReinforceRow, km_turn)) + 1;
        // A count of 0 or less would divide by nothing: the fastest blink.
        const float Rate = Count > 0 ? 8.0f / float(Count) : 8.0f;
        // In a marker, Union holds the row of t_encount_reinforce and not a union, so each row
        // gets one marker at most.
        auto Found = std::find_if(m_Markers.begin(), m_Markers.end(),
                                  [R](const FPellNaviMapIcon& M) { return M.Union == R; });
        if (Found != m_Markers.end())
        {
            // Placed again on every pass because the window position X, Y can change, while the
            // marker's offset within the frame stays fixed.
            _Place(Found->Effect, FVector2D(X + Found->X + Half, Y + Found->Y + Half));
            Found->MarkerCount = Count;
            if (Found->Effect)
                Found->Effect->EffectRate = Rate;
            _SetShown(Found->Effect, true);
            continue;
        }
        FPellNaviMapIcon Marker;
        Marker.Union = R;
        Marker.Effect = MakeEffect(PELLNAVI_T_REINFORCEMENT, TEXT("m_Icons(i).m_Icon"));
        // Angle 0 points to the top of the frame and 16384 to its right side.
        const FVector2D Direction =
            _Turn(0.0f, -1.0f, float(_Short(Row, offsetof(FReinforceRow, km_appear_angle))));
        // The distance reaches from the middle to a corner, and the clamp brings other directions
        // back to the border. With Half = 100, angle 0 gives (0, -100) and angle 8192 gives the
        // corner (100, -100).
        const float Distance = std::sqrt(2.0f * Half * Half);
        Marker.X = std::clamp(Direction.X * Distance, -Half, Half);
        Marker.Y = std::clamp(Direction.Y * Distance, -Half, Half);
        _Place(Marker.Effect, FVector2D(X + Marker.X + Half, Y + Marker.Y + Half));
        // Called by a friend: the player side's colour, else the enemy's.
        const bool bFriend = Row[offsetof(FReinforceRow, km_is_friend_call)] != 0;
        _SetColour(Marker.Effect, TypeColour(SIDE_COLOUR_ROW[bFriend ? 0 : 1]));
        Marker.Side = bFriend ? 0 : 1;
        Marker.MarkerCount = Count;
        if (Marker.Effect)
            Marker.Effect->EffectRate = Rate;
        // Stays hidden for this pass; the next one finds the marker in the list and shows it.
        _SetShown(Marker.Effect, false);
        m_Markers.push_back(Marker);
    }
}

// ---- The attack line ----

void UPellBattleNaviMap::UpdateAttackLine(float DeltaSeconds)
{
    UPellBattleMenu* Menu = _Menu();
    if (!Menu || !Menu->IsCommandInput())
        return;
    // Hidden on each pass and shown again in the confirm branch, so neither signal remains from an
    // earlier replay entry or situation.
    _SetShown(m_RelationSignals[0], false);
    _SetShown(m_RelationSignals[1], false);
    const float T = GetTravelTime();

    int32 Actor = -1, Target = -1, Style = -1;
    if (m_Situation == PELLBTLMENU_SITUATION_CONFIRM)
    {
        // The shortest of the three lists sets the limit, so one index is valid in all of them.
        const int32 Entries =
            int32(std::min({m_HistoryActors.size(), m_HistoryTargets.size(), m_HistoryStyles.size()}));
        // The replay moves on once the line has arrived and the last of its trail has aged away.
        // An entry that draws no line has nothing to wait for, so it is held for the travel time
        // plus PELLNAVI_REPLAY_WAIT instead.
        if ((m_NaviFlags & PELLNAVI_ARRIVED) && m_Trail.empty())
        {
            const bool bValid = m_LineActor >= 0 && m_LineTarget >= 0 && m_LineActor != m_LineTarget;
            bool bAdvance = bValid;
            if (!bValid)
            {
                m_LineProgress += DeltaSeconds;
                bAdvance = m_LineProgress > T + PELLNAVI_REPLAY_WAIT;
            }
            if (bAdvance)
            {
                // Wraps to the first entry after the last; with three entries the order is 0, 1,
                // 2, 0.
                m_ReplayIndex = m_ReplayIndex + 1 >= Entries ? 0 : m_ReplayIndex + 1;
                m_LineProgress = 0.0f;
            }
        }
        if (m_ReplayIndex >= 0 && m_ReplayIndex < Entries)
        {
            Actor = m_HistoryActors[size_t(m_ReplayIndex)];
            Target = m_HistoryTargets[size_t(m_ReplayIndex)];
            Style = m_HistoryStyles[size_t(m_ReplayIndex)];
        }
        if (Actor >= 0)
        {
            _SetShown(m_RelationSignals[0], true);
            if (const FPellNaviMapIcon* Icon = FindIcon(m_LineActor))
                _Place(m_RelationSignals[0], IconScreenPoint(*Icon));
        }
        if (Target >= 0 && Target != Actor)
        {
            _SetShown(m_RelationSignals[1], true);
            if (const FPellNaviMapIcon* Icon = FindIcon(m_LineTarget))
                _Place(m_RelationSignals[1], IconScreenPoint(*Icon));
        }
    }
    else
    {
        int32 B = -1;
        _CommandPair(Actor, B);
        const UPellBattleCommandWindow* Command = Menu->GetCommandWindow();
        const int32 Line = Command ? Command->Cursor : 0;
        const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_battle_menu_command_list);
        // The cursor line selects one of five int32 options in a record, so a value outside 0 to 4
        // skips the search and leaves no target.
        for (int32 R = 0; R < Rows && Line >= 0 && Line < 5; ++R)
        {
            const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_menu_command_list, R,
                                                 int32(sizeof(FCommandListRow)));
            if (!Row || _Int(Row, offsetof(FCommandListRow, km_union_id)) != Actor)
                continue;
            for (int32 E = 0; E < RECORDS; ++E)
            {
                const uint8* Record =
                    Row + offsetof(FCommandListRow, km_record_0) + size_t(E) * sizeof(FCommandRecord);
                if (_Int(Record, offsetof(FCommandRecord, km_target_union)) != B)
                    continue;
                // The offset steps four bytes per line, so cursor 2 reads 8 bytes past the first
                // option. The search does not stop here: if several records match, the last one
                // decides.
                Target = _Int(Record, offsetof(FCommandRecord, km_option_sub_target) + 4 * size_t(Line));
                Style = _Int(Record, offsetof(FCommandRecord, km_option_navi_curved) + 4 * size_t(Line));
            }
        }
    }

    // Nothing to join. Style -1 is what keeps Draw from painting any segments still in m_Trail, as
    // the trail itself is not emptied here.
    if (Actor < 0 || Target < 0 || Actor == Target)
    {
        m_LineActor = Actor;
        m_LineTarget = Target;
        m_LineStyle = -1;
        return;
    }
    // A new pair starts a new line: progress, timer and trail are reset and the end points are
    // taken once from the icons. They are not refreshed while the line runs.
    if (Actor != m_LineActor || Target != m_LineTarget)
    {
        m_NaviFlags &= ~PELLNAVI_ARRIVED;
        m_LineActor = Actor;
        m_LineTarget = Target;
        m_LineProgress = 0.0f;
        m_SegmentTimer = PELLNAVI_SEGMENT_INTERVAL;
        m_Trail.clear();
        for (UParticleSystemComponent* Signal : m_RelationSignals)
            if (Signal)
                Signal->PlayState = 2;
        if (const FPellNaviMapIcon* Icon = FindIcon(Actor))
            m_LineStart = FVector(Icon->X, Icon->Y, 0.0f);
        if (const FPellNaviMapIcon* Icon = FindIcon(Target))
            m_LineEnd = FVector(Icon->X, Icon->Y, 0.0f);
        const FVector Mid = (m_LineStart + m_LineEnd) * 0.5f;
        // The midpoint is the neutral control point and makes the curve straight; style 1 alone
        // moves it away.
        m_LineControl = Mid;
        if (Style == 1)
        {
            const FVector D = _Unit(m_LineEnd - m_LineStart);
            const FVector M = _Unit(Mid - FVector(m_CentreX, m_CentreY, 0.0f));
            // The turn's axis: up or down by the side the centre is on (up
            // when the line runs through it).
            const float CrossZ = D.X * M.Y - D.Y * M.X;
            const float N = CrossZ < 0.0f ? -1.0f : 1.0f;
            // D turned by -90 degrees about N.
            const FVector Side(N * D.Y, -N * D.X, 0.0f);
            const FVector Span = m_LineEnd - m_LineStart;
            const float Length = std::sqrt(Span.X * Span.X + Span.Y * Span.Y + Span.Z * Span.Z);
            // The control point lies half a line length to the side, and the curve bulges half as
            // far. From (0, 0) to (100, 0) with N = 1, Side is (0, -1), the control point is (50,
            // -50) and the path passes through (50, -25).
            m_LineControl = Mid + Side * (Length * 0.5f);
        }
    }
    m_LineStyle = Style;

    m_LineProgress += DeltaSeconds;
    m_SegmentTimer -= DeltaSeconds;
    // Also restarts a line whose pair has not changed: when the last segment has expired, the same
    // path is run again from its start. The seed gives the first heading a point to be measured
    // from.
    if (m_Trail.empty())
    {
        FPellNaviMapTrailSegment First;
        First.Position = m_LineStart;
        m_Trail.push_back(First);
        m_LineProgress = DeltaSeconds;
        m_NaviFlags &= ~PELLNAVI_ARRIVED;
    }
    // A tick of no time moves nothing: no segment.
    if (!(m_NaviFlags & PELLNAVI_ARRIVED) && DeltaSeconds > 0.0f)
    {
        // Progress is held at the travel time so that the last sample lands exactly on the end
        // point. After that no samples are added and the trail just ages.
        if (m_LineProgress > T)
        {
            m_NaviFlags |= PELLNAVI_ARRIVED;
            m_LineProgress = T;
        }
        // A travel time of 0 would divide by zero; the line then goes straight to its end point.
        const float Param = T > 0.0f ? m_LineProgress / T : 1.0f;
        FVector P;
        // Style 0 is a straight run and other styles use a quadratic curve. With the control point
        // left at the midpoint, the curve formula gives the same points as the straight one.
        if (m_LineStyle == 0)
            P = m_LineStart + (m_LineEnd - m_LineStart) * Param;
        else
            P = m_LineStart * ((1.0f - Param) * (1.0f - Param)) +
                m_LineControl * (2.0f * Param * (1.0f - Param)) + m_LineEnd * (Param * Param);
        const FVector Delta = _Unit(P - m_Trail.front().Position);
        // Measures the angle from straight up; acos covers 0 to 180 degrees, so a move to the left
        // is negated below. Moving right gives 16384 and moving left -16384. The clamp keeps
        // rounding from pushing the argument past 1, where acos gives no number.
        float Degrees = std::acos(std::clamp(-Delta.Y, -1.0f, 1.0f)) * 180.0f / float(PI);
        float Heading = Degrees * ANGLE_UNITS / 360.0f;
        if (-Delta.X > 0.0f)
            Heading = -Heading;
        FPellNaviMapTrailSegment Segment;
        Segment.Position = P;
        Segment.Heading = int32(Heading);
        // Corners run top left, bottom left, bottom right, top right. Draw's texture coordinates
        // depend on this order.
        const FVector2D Local[4] = {{-TRAIL_HALF, -TRAIL_HALF},
                                    {-TRAIL_HALF, TRAIL_HALF},
                                    {TRAIL_HALF, TRAIL_HALF},
                                    {TRAIL_HALF, -TRAIL_HALF}};
        for (int32 C = 0; C < 4; ++C)
        {
            const FVector2D Turned = _Turn(Local[C].X, Local[C].Y, Heading);
            Segment.Corners[C] = FVector(m_OriginX + m_MapSize * 0.5f + P.X + Turned.X,
                                         m_OriginY + m_MapSize * 0.5f + P.Y + Turned.Y, 0.0f);
        }
        // Samples are taken on every tick, but the flag is set at most once per interval, so the
        // spacing of flagged segments follows the timer and not the frame rate.
        if (m_SegmentTimer <= 0.0f)
        {
            Segment.Flags |= 1u;
            m_SegmentTimer = PELLNAVI_SEGMENT_INTERVAL;
        }
        m_Trail.insert(m_Trail.begin(), Segment);
        // The newest stays: the next heading is taken from it.
        while (m_Trail.size() > PELLNAVI_TRAIL_MAX)
        {
            size_t Drop = m_Trail.size() - 1;
            // Searches from the oldest end for a segment that is not drawn, so visible ones are
            // kept where possible. If all of them are drawn, the oldest is dropped.
            for (size_t I = m_Trail.size() - 1; I > 0; --I)
                if (!m_Trail[I].IsDrawn())
                {
                    Drop = I;
                    break;
                }
            m_Trail.erase(m_Trail.begin() + ptrdiff_t(Drop));
        }
    }
    for (FPellNaviMapTrailSegment& Segment : m_Trail)
        Segment.Age += DeltaSeconds;
    m_Trail.erase(std::remove_if(m_Trail.begin(), m_Trail.end(),
                                 [](const FPellNaviMapTrailSegment& S)
                                 { return S.Age > PELLNAVI_SEGMENT_LIFE; }),
                  m_Trail.end());
    for (FPellNaviMapTrailSegment& Segment : m_Trail)
        Segment.Alpha = 1.0f - 2.0f * Segment.Age;
}

// ---- Tick and draw ----

void UPellBattleNaviMap::Tick(float DeltaSeconds)
{
    // The base Tick runs first, and the origin is then read from the widgets before anything is
    // placed with it.
    UPellGeneralWindow::Tick(DeltaSeconds);
    const UUIObject* Map = FindChildWidget(W_MAP);
    const FVector2D Inside = Map ? Map->GetPositionSumTo(FindChildWidget(W_FRAME)) : FVector2D(0.0f, 0.0f);
    m_OriginX = X + Inside.X;
    m_OriginY = Y + Inside.Y;
    if (State == PELLWINDOW_OPENING || State == PELLWINDOW_OPEN || State == PELLWINDOW_SHOWING)
    {
        // The centre comes before the icons, which are placed relative to it, and the icons before
        // the signals and the attack line, which copy their positions.
        UpdateCentre();
        int32 K = 0;
        for (const FShownUnion& U : _ShownUnions())
            SetIconPosition(K++, U.X, U.Y, U.Angle, true);
        UpdateAttackSignals();
        UpdateReinforcementMarkers();
        UpdateAttackLine(DeltaSeconds);
    }
    else if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellBattleNaviMap::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    const FLinearColor W = Color;
    if (UUIObject* Background = FindChildWidget(W_BACKGROUND))
    {
        const FVector2D At = Background->GetPositionSumTo(FindChildWidget(W_FRAME));
        PellBattle_DrawWidgetTile(Canvas, Background, X + At.X, Y + At.Y, W);
    }
    // Each segment is a quad drawn as two triangles that share the diagonal from corner 0 to
    // corner 2. Its own alpha is multiplied by the window's, so the trail fades with both.
    if (m_LineStyle != -1 && m_TrailTexture && Canvas)
        for (const FPellNaviMapTrailSegment& Segment : m_Trail)
        {
            if (!Segment.IsDrawn())
                continue;
            FVector2D P[4];
            for (int32 C = 0; C < 4; ++C)
                P[C] =
                    FVector2D(ScaleScreenPosX(Segment.Corners[C].X), ScaleScreenPosY(Segment.Corners[C].Y));
            const FLinearColor Colour(W.R, W.G, W.B, W.A * Segment.Alpha);
            const FTexture* Texture = m_TrailTexture->Resource;
            Canvas->DrawTriangle(P[0], FVector2D(0.0f, 0.0f), P[1], FVector2D(0.0f, 1.0f), P[2],
                                 FVector2D(1.0f, 1.0f), Colour, Texture);
            Canvas->DrawTriangle(P[0], FVector2D(0.0f, 0.0f), P[2], FVector2D(1.0f, 1.0f), P[3],
                                 FVector2D(1.0f, 0.0f), Colour, Texture);
        }
    // The effects are components of their own and do not take the canvas colour, so the window's
    // alpha is handed to them here. It comes before the early return below, so fading also works
    // outside command input.
    for (const TArray<FPellNaviMapIcon>* List : {&m_Icons, &m_Markers})
        for (const FPellNaviMapIcon& Icon : *List)
            for (UParticleSystemComponent* Effect : {Icon.Effect, Icon.AttackSignal})
                _SetAlpha(Effect, W.A);
    _SetAlpha(m_RelationSignals[0], W.A);
    _SetAlpha(m_RelationSignals[1], W.A);

    UPellBattleMenu* Menu = _Menu();
    const UPellBattleCommandWindow* Command = Menu ? Menu->GetCommandWindow() : nullptr;
    // The key text and the caption belong to command input and are left out while a confirmation
    // is pending.
    if (!Menu || !Menu->IsCommandInput() || (Command && Command->IsConfirmPending()))
        return;
    if (auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_KEY_SIGNAL)))
    {
        const FPellCodes& Text = GetKeySignalText();
        if (!Text.empty())
        {
            const FVector2D At = Box->GetPositionSumTo(FindChildWidget(W_FRAME));
            // Multiplying by the window colour lets the text fade together with the window.
            const FLinearColor C = Box->GetColor() * W;
            PellMessageManager::Get().DrawTextImmediate(
                Canvas, X + At.X, Y + At.Y, Text, PellFontManager::GetFont(Box->m_FontNo), C.R, C.G, C.B, C.A,
                Box->m_FontScale[0], Box->m_FontScale[1], float(Box->m_CharSpacing),
                float(Box->m_LineSpacing), Box->Size.X, Box->Size.Y, 0, 0);
        }
    }
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus && (Menus->SystemData.IsCriticalTriggerOffenceDisp() ||
                  Menus->SystemData.IsCriticalTriggerDefenceDisp()))
        if (auto* Caption = Cast<UPellUIText>(FindChildWidget(W_CAPTION)))
        {
            const FVector2D Parent =
                Caption->GetPositionSumTo(FindChildWidget(W_FRAME)) - PellWindow_ScenePosition(Caption);
            PellWindow_DrawTextWidget(Canvas, Caption, X + Parent.X, Y + Parent.Y, W);
        }
}
