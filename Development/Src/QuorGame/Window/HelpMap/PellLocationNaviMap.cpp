/*
 * Keeps a small map centred on the player and lays icons, compass marks and jump lines over it.
 * Each tick eases the map towards its home or away position, takes the texture window around the
 * player, and from it works out every icon's screen point, turn and fade. Drawing then queues the
 * textured square, draws the jump lines and passes each icon's shown flag and fade to its particle
 * effect. UpdatePlayer has to run before the other updates, since they read the window and centre
 * it sets. The start and end functions own the single map registered with the map manager.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

#include <cmath>
#include <memory>

IMPLEMENT_CLASS(APellLocationNaviMap)

namespace
{
// Rotations count 65536 units to a full turn, so 16384 units come out as 90 degrees.
constexpr float DegreesPerUnit = 360.0f / 65536.0f;
// The icon depths at creation.
constexpr float DepthPlayer = 0.0f;
constexpr float DepthView = -3.0f;
constexpr float DepthTarget = -0.1f;
constexpr float DepthCompass = 0.0f;
constexpr float DepthFieldPawn = -0.2f;
// The compass marks' yaws: north, south, east, west.
constexpr int32 CompassYaws[PELL_NAVI_COMPASS_MARKS] = {0, 32768, 16384, 49152};
// A field pawn's icon depth by its field icon kind; -1.7 for the others.
struct FKindDepth
{
    int32 Kind;
    float Depth;
};
constexpr FKindDepth FieldIconDepths[] = {{1, -2.9f}, {14, -2.0f}, {15, -2.1f}, {16, -1.8f},
                                          {17, -1.9f}, {18, -1.6f}};
constexpr float FieldIconDepthOther = -1.7f;
// Field pawn kinds tested for sight (enemies).
constexpr int32 SightKindFirst = 5, SightKindLast = 9;
// The actor work's bytes: byte 0 bit 2 asks for a map icon, byte 2 the field
// icon kind, byte 3 the layer.
constexpr uint32 WorkShowOnMap = 1u << 2;
// The icon templates in slot order (slots 0-6).
constexpr const TCHAR* IconTemplateNames[PNIT_FieldIconBase] = {
    TEXT("me1v_navi_pc01a_1tu01_vfx01"), TEXT("me1v_navi_vi01a_1tu01_vfx01"), TEXT("ui_nmp_cursor_001"),
    TEXT("ui_nmp_cursor_002"),           TEXT("ui_nmp_cursor_003"),           TEXT("me1v_navi_no01a_1tu01_vfx01"),
    TEXT("me1v_navi_ew01a_1tu01_vfx01")};
// The jump line: 8 pixels either side, caps of 7 pixels.
constexpr float JumpLineHalfWidth = 8.0f;
constexpr float JumpLineCap = 7.0f;
constexpr float JumpLineCapU = 0.4375f;
// DATA_JUMPLINE columns.
constexpr int32 JumpLineLabel = 1, JumpLineCondition = 2, JumpLineStartX = 5;

// a / b, 0 for a zero b (a map row without extents).
float SafeDiv(float A, float B)
{
    return B != 0.0f ? A / B : 0.0f;
}

bool IsKindWithIcon(int32 Kind)
{
    // Kinds 12 and 13 fall in the gap and get no template, as do those below 1 or above 20.
    return (Kind >= 1 && Kind <= 11) || (Kind >= 14 && Kind <= 20);
}

float FieldIconDepth(int32 Kind)
{
    for (const FKindDepth& Entry : FieldIconDepths)
        if (Entry.Kind == Kind)
            return Entry.Depth;
    return FieldIconDepthOther;
}

bool IsLive(const AActor* Actor)
{
    // An actor that is marked for deletion may still be pointed to, so a null test alone would not
    // do.
    return Actor && !Actor->bDeleteMe && !Actor->IsPendingKill();
}

APlayerController* PlayerController()
{
    // The field's controller comes first; the world's first one serves when there is no field or
    // it has none.
    if (GQuorField)
        if (APlayerController* Controller = GQuorField->GetPlayerController())
            return Controller;
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}

// The field icon effect of a kind from the menu manager's cache, loaded on
// first need from the first "icon_field_navi" row of that kind.
UParticleSystem* FieldIconEffect(UPellMenuManager& Menus, int32 Kind)
{
    if (Kind < 0 || Kind >= UPellMenuManager::NaviFieldIconKinds)
        return nullptr;
    // A reference to the cache entry, so the load below fills the cache. When nothing is loaded
    // the entry stays null and the next call searches again.
    UParticleSystem*& Slot = Menus.NaviFieldIconEffects[size_t(Kind)];
    if (Slot)
        return Slot;
    const UPellMenuData* Table = Menus.Resources.GetMenuTable(EPellMenuTable::IconFieldNavi);
    // The blank test keeps an empty cell from passing as kind 0, whatever it converts to.
    for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
        if (Table->GetCell(Row, 1).ToInt() == Kind && !Table->GetCell(Row, 1).IsEmpty())
        {
            const FString Name = Table->GetCell(Row, 3);
            if (!Name.IsEmpty())
                Slot = LoadObject<UParticleSystem>(PELL_NAVI_ICON_PACKAGE, *Name);
            // The first row of the kind decides, even when its name is blank.
            break;
        }
    return Slot;
}

void ShowEffect(UParticleSystemComponent* Effect, bool bShown, float Alpha)
{
    if (!Effect)
        return;
    Effect->SetVFXColor(1.0f, 1.0f, 1.0f, Alpha);
    Effect->SetDisp2(bShown, false);
}

// The effect at the icon's screen point, turned to its yaw.
void PlaceEffect(const FPellNaviIcon& Icon)
{
    if (!Icon.Effect)
        return;
    SetComponentScreenPosition(*Icon.Effect, Icon.Point.X, Icon.Point.Y, Icon.Point.Z);
    SetComponentScreenRotation(*Icon.Effect, float(Icon.Rotation.Yaw) * DegreesPerUnit);
}

// Replaces the yaw that PlaceEffect gave, for icons that should stay upright however their actor
// faces.
void TurnEffect(const FPellNaviIcon& Icon, float Degrees)
{
    if (Icon.Effect)
        SetComponentScreenRotation(*Icon.Effect, Degrees);
}

UParticleSystemComponent* MakeEffect(UParticleSystem* Template)
{
    UParticleSystemComponent* Effect = PellBattle_CreateScreenEffect(Template);
    if (Effect)
    {
        Effect->SetFlags(RF_Transient);
        // New effects start hidden and fully transparent; DrawNavi turns them on once an update
        // has placed them.
        ShowEffect(Effect, false, 0.0f);
    }
    return Effect;
}
} // namespace

void APellLocationNaviMap::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (MapTexture)
        Out.push_back(MapTexture);
    for (UParticleSystem* Template : IconTemplates)
        if (Template)
            Out.push_back(Template);
    for (const FPellNaviIcon& Icon : NaviIcons)
    {
        // Effects and source actors are held by plain pointers in the icon list. Reporting them
        // keeps the pointers valid, and IsLive then tells whether an actor is on its way out.
        if (Icon.Effect)
            Out.push_back(Icon.Effect);
        if (Icon.Source)
            Out.push_back(Icon.Source);
    }
}

void APellLocationNaviMap::BeginDestroy()
{
    // The effects are released while the icon list is still whole, before the base class tears
    // down.
    ReleaseIcons();
    Super::BeginDestroy();
}

void APellLocationNaviMap::Init()
{
    PellUI_GetEffectActor();
    UPellMenuManager* Menus = GPellMenuManager;
    if (Menus)
        if (UUIScene* Scene = Menus->GetUIScene(PELL_NAVI_SCENE))
        {
            if (const UUIObject* Panel = Scene->FindChildByName(FName(TEXT("navimap"))))
            {
                HomeX = TargetX = Panel->GetLeft();
                HomeY = TargetY = MapY = Panel->GetTop();
                // The map starts at its home height but at the away X, so it slides in sideways
                // once TickNavi begins to ease it.
                MapX = PELL_NAVI_AWAY_X;
                MapWidth = Panel->GetWidth();
                MapHeight = Panel->GetHeight();
            }
            // The scene served just to read the panel's rectangle.
            GetUISceneClient()->CloseScene(Scene);
        }
    TextureWidth = MapTexture ? float(MapTexture->SizeX) : 0.0f;
    TextureHeight = MapTexture ? float(MapTexture->SizeY) : 0.0f;
    // World Y runs along the texture's U and world X along V, hence the crossed extents. An extent
    // four times the view span gives a window of 0.25 of the texture; a zero extent gives 0.
    UVSizeX = SafeDiv(PELL_NAVI_VIEW_SPAN, WorldExtentY);
    UVSizeY = SafeDiv(PELL_NAVI_VIEW_SPAN, WorldExtentX);
    LoadIconTemplates();

    // Released before the list is cleared, or the pointers to the old effects would be lost.
    ReleaseIcons();
    NaviIcons.clear();
    AActor* Pawn = GetPlayerPawn();
    // The player's icon has to be first, because DrawNavi tests the source of the front entry
    // before it draws anything.
    AddIcon(PNIK_Player, PNIT_Player, Pawn, DepthPlayer);
    AddIcon(PNIK_View, PNIT_View, Pawn, DepthView);
    for (int32 C = 0; C < PELL_NAVI_TARGET_CURSORS; ++C)
        AddIcon(PNIK_Target, PNIT_Target0 + C, nullptr, DepthTarget);
    // The marks are told apart by their order, which must match CompassYaws: mark 0 is north and
    // has its own template.
    for (int32 C = 0; C < PELL_NAVI_COMPASS_MARKS; ++C)
        AddIcon(PNIK_Compass, C == 0 ? PNIT_North : PNIT_OtherCompass, nullptr, DepthCompass);
    // Takes the field pawns alive at this moment. The base slot is a placeholder;
    // UpdateFieldPawnIcons swaps in the effect of the pawn's kind.
    for (TObjectIterator<AQuorPawnFieldBase> It; It; ++It)
        if (IsLive(*It))
            AddIcon(PNIK_FieldPawn, PNIT_FieldIconBase, *It, DepthFieldPawn);
    // The fixed option gives 0, a map that does not turn; otherwise, or without a menu manager, it
    // is 1 and the map turns with the view.
    RotateMode = Menus && Menus->GetNaviMapFixedOption() ? 0 : 1;
}

void APellLocationNaviMap::LoadIconTemplates()
{
    IconTemplates.clear();
    // The result is stored even when it is null, so that each later template keeps its slot
    // number.
    for (const TCHAR* Name : IconTemplateNames)
        IconTemplates.push_back(LoadObject<UParticleSystem>(PELL_NAVI_ICON_PACKAGE, Name));
    UPellMenuManager* Menus = GPellMenuManager;
    const UPellMenuData* Table = Menus ? Menus->Resources.GetMenuTable(EPellMenuTable::IconFieldNavi) : nullptr;
    for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
    {
        const FString Cell = Table->GetCell(Row, 1);
        const int32 Kind = Cell.ToInt();
        if (Cell.IsEmpty() || !IsKindWithIcon(Kind))
            continue;
        const size_t Slot = size_t(PNIT_FieldIconBase + Kind);
        // The gaps are filled with null, which readers take as no icon. With seven templates
        // before the field icons, kind 5 goes to slot 12 and the list grows to 13.
        if (IconTemplates.size() <= Slot)
            IconTemplates.resize(Slot + 1, nullptr);
        IconTemplates[Slot] = FieldIconEffect(*Menus, Kind);
    }
}

// The returned reference holds only until the next icon is added, as growing the list may move its
// entries.
FPellNaviIcon& APellLocationNaviMap::AddIcon(int32 Kind, int32 Template, AActor* Source, float Depth)
{
    FPellNaviIcon& Icon = NaviIcons.emplace_back();
    Icon.Kind = Kind;
    Icon.EffectIndex = Template;
    Icon.Source = Source;
    Icon.Point = FVector(0.0f, 0.0f, Depth);
    // A slot past the end of the list counts as no template.
    UParticleSystem* Effect =
        Template >= 0 && size_t(Template) < IconTemplates.size() ? IconTemplates[size_t(Template)] : nullptr;
    Icon.Effect = MakeEffect(Effect);
    return Icon;
}

void APellLocationNaviMap::ReleaseIcons()
{
    // The entries themselves stay; a caller that rebuilds the list clears it afterwards, as Init
    // does.
    for (FPellNaviIcon& Icon : NaviIcons)
        PellBattle_ReleaseScreenEffect(Icon.Effect);
}

void APellLocationNaviMap::SetMenuAway(bool bAway)
{
    APellNaviMap::SetMenuAway(bAway);
    if (bAway)
    {
        // Just the target moves here, and TickNavi does the sliding. Y is held where it is, so the
        // map leaves sideways.
        TargetX = PELL_NAVI_AWAY_X;
        TargetY = MapY;
    }
    else
    {
        TargetX = HomeX;
        TargetY = HomeY;
    }
}

AActor* APellLocationNaviMap::GetPlayerPawn() const
{
    APlayerController* Controller = PlayerController();
    return Controller ? Controller->Pawn : nullptr;
}

// ---- Map coordinates ----

FVector2D APellLocationNaviMap::WorldToTexture(float WorldX, float WorldY) const
{
    // V is negated because world X grows towards the top of the texture. With origins at 0 and
    // extents of 1000, world X -250 and Y 500 give U 0.5 and V 0.25.
    return FVector2D(SafeDiv(WorldY - WorldOriginY, WorldExtentY), -SafeDiv(WorldX - WorldOriginX, WorldExtentX));
}

FVector APellLocationNaviMap::WorldToMapPixel(const FVector& World) const
{
    const FVector2D UV = WorldToTexture(World.X, World.Y);
    // With a window that starts at U 0.4, is 0.2 wide and fills 200 pixels, U 0.5 lands on pixel
    // 100. Nothing is clamped: points outside the window give pixels beyond the map, which RimFade
    // then fades out.
    return FVector(SafeDiv(UV.X - UVStartX, UVSizeX) * MapWidth, SafeDiv(UV.Y - UVStartY, UVSizeY) * MapHeight, 0.0f);
}

void APellLocationNaviMap::ToMapScreen(FVector& Point, FRotator& Rotation) const
{
    // In mode 1 the point is swung about the map's centre against the view's yaw, and the same yaw
    // is taken off its rotation. This is done in map pixels, so MapX and MapY are added last;
    // adding them earlier would turn the point about the wrong centre.
    if (RotateMode == 1)
    {
        const FVector Offset(Point.X - ViewCentre.X, Point.Y - ViewCentre.Y, 0.0f);
        const FVector Turned = FRotationMatrix(FRotator(0, -ViewRotation.Yaw, 0)).TransformNormal(Offset);
        Point.X = ViewCentre.X + Turned.X;
        Point.Y = ViewCentre.Y + Turned.Y;
        Rotation = Rotation - ViewRotation;
    }
    Point.X += MapX;
    Point.Y += MapY;
}

float APellLocationNaviMap::RimFade(const FVector& ScreenPoint) const
{
    const float DX = ScreenPoint.X - (MapX + ViewCentre.X);
    const float DY = ScreenPoint.Y - (MapY + ViewCentre.Y);
    const float D = std::sqrt(DX * DX + DY * DY);
    const float R = MapWidth * 0.5f;
    // For a map 200 wide, R is 100: a point 75 from the centre is fully shown, one at 90 gets 1 -
    // 15 / 25 = 0.4, and one at 100 gets 0. With a zero width one of the two returns is taken
    // first, so the division is not reached.
    if (D <= 0.75f * R)
        return 1.0f;
    if (D > R)
        return 0.0f;
    return 1.0f - (D - 0.75f * R) / (0.25f * R);
}

void APellLocationNaviMap::PlaceActorIcon(FPellNaviIcon& Icon, AActor* Actor)
{
    if (!Actor)
        return;
    // WorldToMapPixel returns a Z of 0, so the icon's depth is saved and put back.
    const float Depth = Icon.Point.Z;
    Icon.Point = WorldToMapPixel(Actor->Location);
    Icon.Point.Z = Depth;
    Icon.Rotation = FRotator(0, Actor->Rotation.Yaw, 0);
    ToMapScreen(Icon.Point, Icon.Rotation);
    // RimFade measures from the map's screen centre, so the point must have been through
    // ToMapScreen first.
    Icon.Fade = RimFade(Icon.Point);
    PlaceEffect(Icon);
    Icon.Flags |= PNIF_Shown;
}

// ---- Tick ----

void APellLocationNaviMap::TickNavi(float /*DeltaSeconds*/)
{
    if (NaviIcons.empty())
        return;
    AActor* Pawn = GetPlayerPawn();
    // The pawn can change between ticks. The sources are refreshed before the null test, so that
    // DrawNavi also sees a missing pawn and draws nothing.
    for (FPellNaviIcon& Icon : NaviIcons)
        if (Icon.Kind == PNIK_Player || Icon.Kind == PNIK_View)
            Icon.Source = Pawn;
    if (!Pawn)
        return;
    UPellMenuManager* Menus = GPellMenuManager;
    // The map stays home only while menu enables 2 and 14 are both set; a missing menu manager
    // counts as away.
    SetMenuAway(!(Menus && Menus->GetMenuEnable(2) && Menus->GetMenuEnable(14)));
    // Each tick covers half of what is left: a map 80 pixels off is 40 off after one tick and 20
    // after two.
    MapX += (TargetX - MapX) * 0.5f;
    MapY += (TargetY - MapY) * 0.5f;
    const APlayerController* Controller = PlayerController();
    ViewRotation = FRotator(0, Controller ? Controller->Rotation.Yaw : 0, 0);
    // Sets UVStartX, UVStartY and ViewCentre, which the updates below depend on; run later, they
    // would use the last tick's window.
    UpdatePlayer();
    UpdateViewIcon();
    UpdateTargetCursors();
    UpdateFieldPawnIcons();
    UpdateCompassMarks();
    UpdateJumpLines();
}

void APellLocationNaviMap::UpdatePlayer()
{
    for (FPellNaviIcon& Icon : NaviIcons)
    {
        if (Icon.Kind != PNIK_Player)
            continue;
        if (!Icon.Source)
            return;
        const FVector2D UV = WorldToTexture(Icon.Source->Location.X, Icon.Source->Location.Y);
        // Half a window back from the player: at U 0.5 with a window of 0.2 it starts at 0.4. This
        // puts the player on the map's centre, and it has to be set before PlaceActorIcon converts
        // the position.
        UVStartX = UV.X - UVSizeX * 0.5f;
        UVStartY = UV.Y - UVSizeY * 0.5f;
        ViewCentre = FVector(MapWidth * 0.5f, MapHeight * 0.5f, 0.0f);
        PlaceActorIcon(Icon, Icon.Source);
        return;
    }
}

void APellLocationNaviMap::UpdateViewIcon()
{
    for (FPellNaviIcon& Icon : NaviIcons)
    {
        if (Icon.Kind != PNIK_View)
            continue;
        // The view icon shares the player's centre point, so no rim fade is needed. On a turning
        // map ToMapScreen cancels its yaw to 0; on a fixed map it points where the camera looks.
        Icon.Point = FVector(ViewCentre.X, ViewCentre.Y, Icon.Point.Z);
        Icon.Rotation = ViewRotation;
        ToMapScreen(Icon.Point, Icon.Rotation);
        Icon.Fade = 1.0f;
        PlaceEffect(Icon);
        Icon.Flags |= PNIF_Shown;
        return;
    }
}

void APellLocationNaviMap::UpdateTargetCursors()
{
    const auto* Controller = Cast<AQuorPlayerController>(PlayerController());
    int32 Cursor = -1;
    AActor* Target = nullptr;
    // Without target mode or a live target Cursor stays -1, which matches no icon and leaves all
    // the cursors hidden.
    if (Controller && (Controller->StateA & QPCA_TARGET_MODE) && IsLive(Controller->CurrentTarget))
    {
        Target = Controller->CurrentTarget;
        // Lock-on wins with cursor 2; otherwise a target not yet chosen takes cursor 1 and a
        // chosen one cursor 0.
        Cursor = (Controller->StateA & QPCA_LOCK_ON) ? 2 : !(Controller->StateA & QPCA_TARGET_CHOSEN) ? 1 : 0;
    }
    int32 N = 0;
    for (FPellNaviIcon& Icon : NaviIcons)
    {
        if (Icon.Kind != PNIK_Target || N >= PELL_NAVI_TARGET_CURSORS)
            continue;
        // Cleared on each cursor first, so the one from the last tick does not linger when the
        // state changes.
        Icon.Flags &= ~PNIF_Shown;
        if (N == Cursor)
        {
            Icon.Source = Target;
            PlaceActorIcon(Icon, Target);
            // PlaceActorIcon turned the cursor with the target's yaw; this sets it upright again.
            TurnEffect(Icon, 0.0f);
        }
        ++N;
    }
}

// Works from the cheap tests to the costly ones: live pawn, work bits, template, layer, and last
// the line of sight for the enemy kinds. OutKind is meant for use when the result is true; it can
// be set even when a sight test then fails.
bool APellLocationNaviMap::IsFieldPawnShown(AActor* Actor, int32& OutKind) const
{
    OutKind = -1;
    const auto* Pawn = Cast<AQuorPawnFieldBase>(Actor);
    if (!IsLive(Pawn) || !GQuorField || Pawn->WorkSlot < 0)
        return false;
    const uint32 Work = uint32(GQuorField->GetActorWork(Pawn->WorkSlot));
    if (!(Work & WorkShowOnMap))
        return false;
    // A work value of 0x02050004 has bit 2 set, so it asks for an icon, of kind 5 on layer 2.
    const int32 Kind = int32((Work >> 16) & 0xFFu);
    const size_t Slot = size_t(Kind + PNIT_FieldIconBase);
    // UpdateFieldPawnIcons indexes the templates by this kind without a test of its own, so a
    // missing slot must be refused here.
    if (Slot >= IconTemplates.size() || !IconTemplates[Slot])
        return false;
    const UPellMenuManager* Menus = GPellMenuManager;
    // A negative filter lets every layer through.
    if (Menus && Menus->NaviLayerFilter >= 0 && Menus->NaviLayerFilter != int32((Work >> 24) & 0xFFu))
        return false;
    OutKind = Kind;
    const APlayerController* Controller = PlayerController();
    // Pawns outside the enemy kinds need no line of sight, and without a controller there is no
    // view to test from.
    if (!Controller || Pawn->PawnKind < SightKindFirst || Pawn->PawnKind > SightKindLast)
        return true;
    const auto* Enemy = Cast<AQuorPawnFieldEnemy>(Pawn);
    if (!Enemy)
        return false;
    if (Enemy->bAlwaysShown)
        return true;
    const FTPOV View = Controller->GetPlayerView();
    FCheckResult Hit;
    UWorld* World = GWorld;
    // An obstacle between the camera and the enemy hides the icon.
    if (!World || !World->SingleLineCheck(Hit, const_cast<AQuorPawnFieldEnemy*>(Enemy), Enemy->Location,
                                          View.Location, PELL_NAVI_TRACE_FLAGS))
        return false;
    const FRotator Direction = (Enemy->Location - View.Location).Rotation();
    // The difference is wrapped to the short way round: a direction of 500 against a view of 65300
    // gives -64800, which becomes 736 instead of nearly a full turn.
    const int32 YawDiff = FRotator::NormalizeAxis(Direction.Yaw - View.Rotation.Yaw);
    const int32 PitchDiff = FRotator::NormalizeAxis(Direction.Pitch - View.Rotation.Pitch);
    // Half the view angle in rotation units: an FOV of 90 allows 8192 units, or 45 degrees, to
    // either side. The vertical limit is 9/16 of that, 4608 units or about 25 degrees.
    return std::abs(float(YawDiff)) < View.FOV / 720.0f * 65536.0f &&
           std::abs(float(PitchDiff)) < View.FOV / 720.0f * 36864.0f;
}

void APellLocationNaviMap::UpdateFieldPawnIcons()
{
    for (FPellNaviIcon& Icon : NaviIcons)
    {
        if (Icon.Kind != PNIK_FieldPawn)
            continue;
        // Cleared before the test, so a pawn that fails it is hidden at the next draw.
        Icon.Flags &= ~PNIF_Shown;
        int32 Kind = -1;
        if (!IsFieldPawnShown(Icon.Source, Kind))
            continue;
        Icon.Point.Z = FieldIconDepth(Kind);
        const int32 Template = Kind + PNIT_FieldIconBase;
        // The effect is rebuilt just when the pawn's kind has changed. The old one is released
        // first, since the assignment would drop the last pointer the icon has to it.
        if (Icon.EffectIndex != Template)
        {
            PellBattle_ReleaseScreenEffect(Icon.Effect);
            Icon.Effect = MakeEffect(IconTemplates[size_t(Template)]);
            Icon.EffectIndex = Template;
        }
        PlaceActorIcon(Icon, Icon.Source);
        // Field icons stay upright; the pawn's yaw set by PlaceActorIcon is not shown.
        TurnEffect(Icon, 0.0f);
    }
}

void APellLocationNaviMap::UpdateCompassMarks()
{
    int32 N = 0;
    for (FPellNaviIcon& Icon : NaviIcons)
    {
        if (Icon.Kind != PNIK_Compass || N >= PELL_NAVI_COMPASS_MARKS)
            continue;
        // The four marks share the centre point and the same upward offset of half the map's
        // height, so their yaw alone sets them apart. On a turning map with a view yaw of 16384,
        // south goes from 32768 to 16384, a quarter turn.
        Icon.Point = FVector(ViewCentre.X, ViewCentre.Y, Icon.Point.Z);
        Icon.Rotation = FRotator(0, CompassYaws[N], 0);
        ToMapScreen(Icon.Point, Icon.Rotation);
        if (Icon.Effect)
            SetComponentScreenOffset(*Icon.Effect, 0.0f, -MapHeight * 0.5f);
        PlaceEffect(Icon);
        Icon.Fade = 1.0f;
        Icon.Flags |= PNIF_Shown;
        ++N;
    }
}

void APellLocationNaviMap::UpdateJumpLines()
{
    // Rebuilt on each tick, as both the row conditions and the map's window can change.
    JumpLines.clear();
    if (!GQuorField)
        return;
    FQuorBinaryTable& Table = GQuorField->Tables.JumpLines;
    if (!Table.IsLoaded())
        return;
    const FString& Map = GQuorField->CurrentMapName;
    // The rows of one map are expected to stand together: the loop starts at the first and stops
    // at the first row with another label.
    const int32 First = Table.FindRowByLabel(JumpLineLabel, Map.Str());
    if (First < 0)
        return;
    // The table's current row is shared with its other users, so it is put back after the loop.
    const int32 Saved = Table.GetCurrentRowIndex();
    for (int32 Row = First; Row < int32(Table.GetRowCount()); ++Row)
    {
        const char* Label = Table.GetTextAt(Row, JumpLineLabel);
        if (!Label || !FString::FromUtf8(Label).Equals(Map))
            break;
        // EvalCondition and GetInt read the current row, so it has to be selected before either.
        Table.SetRow(Row);
        if (!Table.EvalCondition(JumpLineCondition))
            continue;
        FPellNaviJumpLine& Line = JumpLines.emplace_back();
        // Columns 5 and 6 hold the start's X and Y, columns 7 and 8 the end's.
        Line.World[0] = FVector(float(Table.GetInt(JumpLineStartX)), float(Table.GetInt(JumpLineStartX + 1)), 0.0f);
        Line.World[2] =
            FVector(float(Table.GetInt(JumpLineStartX + 2)), float(Table.GetInt(JumpLineStartX + 3)), 0.0f);
        Line.World[1] = (Line.World[0] + Line.World[2]) * 0.5f;
        for (int32 P = 0; P < 3; ++P)
        {
            Line.Map[P] = WorldToMapPixel(Line.World[P]);
            // A line's ends have no facing, so the turned rotation is thrown away.
            FRotator Unused;
            ToMapScreen(Line.Map[P], Unused);
            Line.Fade[P] = RimFade(Line.Map[P]);
        }
    }
    Table.SetRow(Saved);
}

// ---- Draw ----

void APellLocationNaviMap::AddMapTriangle(FPellNaviMapElements& Elements, const FVector2D Points[3],
                                          const FVector2D UVs[3]) const
{
    // The first triangle opens the list with its texture and blend mode; later ones join it, so
    // the whole map square goes in one batch.
    if (Elements.IndexLists.empty())
    {
        FCanvasBatchedElements::FIndexList& List = Elements.IndexLists.emplace_back();
        List.Texture = MapTexture ? MapTexture->Resource : nullptr;
        List.BlendMode = SE_BLEND_Translucent;
    }
    FCanvasBatchedElements::FIndexList& List = Elements.IndexLists.back();
    for (int32 I = 0; I < 3; ++I)
    {
        // Read before the vertex is added, so the count is that vertex's own index. Vertices are
        // not shared: two triangles make six.
        List.Indices.push_back(uint32(Elements.Vertices.size()));
        FSimpleElementVertex& Vertex = Elements.Vertices.emplace_back();
        Vertex.Position = FVector4(Points[I].X, Points[I].Y, 0.0f, 1.0f);
        Vertex.TextureCoordinate = UVs[I];
        Vertex.Color = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void APellLocationNaviMap::DrawJumpLine(FCanvas* Canvas, const FPellNaviJumpLine& Line) const
{
    // The whole line takes the mean fade of its two ends: 1.0 and 0.4 give 0.7. The midpoint's
    // fade plays no part.
    const FLinearColor Colour(Line.Color.R, Line.Color.G, Line.Color.B, (Line.Fade[0] + Line.Fade[2]) * 0.5f);
    PellNaviMap_DrawJumpLine(Canvas, FVector2D(Line.Map[0].X, Line.Map[0].Y), FVector2D(Line.Map[2].X, Line.Map[2].Y),
                             Colour);
}

void PellNaviMap_DrawJumpLine(FCanvas* Canvas, const FVector2D& Start, const FVector2D& End,
                              const FLinearColor& Colour)
{
    const FVector2D Delta = End - Start;
    const float Length = std::sqrt(Delta.SizeSquared());
    // Written as a negated test so that a NaN length is turned away as well as a zero one; either
    // would spoil the division below.
    if (!Canvas || !(Length > 0.0f))
        return;
    UTexture2D* Skin = GPellMenuManager ? GPellMenuManager->GetWindowSkin(2) : nullptr;
    const FTexture* Texture = Skin ? Skin->Resource : nullptr;
    const FVector2D Along = Delta * (1.0f / Length);
    // At right angles to the line: a direction of (1, 0) gives a side of (0, 8).
    const FVector2D Side(-Along.Y * JumpLineHalfWidth, Along.X * JumpLineHalfWidth);
    // Scaled last, so the line's width and caps follow the screen size along with its length.
    auto Pixel = [](const FVector2D& P) { return FVector2D(ScaleScreenPosX(P.X), ScaleScreenPosY(P.Y)); };
    auto Quad = [&](float From, float To, float U0, float U1)
    {
        const FVector2D A = Start + Along * From, B = Start + Along * To;
        const FVector2D P0 = Pixel(A + Side), P1 = Pixel(B + Side), P2 = Pixel(B - Side), P3 = Pixel(A - Side);
        Canvas->DrawTriangle(P0, FVector2D(U0, 0.0f), P1, FVector2D(U1, 0.0f), P2, FVector2D(U1, 1.0f), Colour,
                             Texture);
        Canvas->DrawTriangle(P0, FVector2D(U0, 0.0f), P2, FVector2D(U1, 1.0f), P3, FVector2D(U0, 1.0f), Colour,
                             Texture);
    };
    // Up to 14 pixels there is no room for a middle part between the caps, so the whole texture is
    // squeezed into one quad.
    if (Length <= 2.0f * JumpLineCap)
    {
        Quad(0.0f, Length, 0.0f, 1.0f);
        return;
    }
    // The caps keep their size and the middle stretches. A line of 100 pixels uses U 0 to 0.4375
    // for the first 7, 0.4375 to 0.5625 from 7 to 93, and 0.5625 to 1 for the last 7.
    Quad(0.0f, JumpLineCap, 0.0f, JumpLineCapU);
    Quad(JumpLineCap, Length - JumpLineCap, JumpLineCapU, 1.0f - JumpLineCapU);
    Quad(Length - JumpLineCap, Length, 1.0f - JumpLineCapU, 1.0f);
}

void APellLocationNaviMap::DrawNavi(FCanvas* Canvas)
{
    // The front entry is the player's icon, so its null source means there is no player pawn to
    // centre on.
    if (!Canvas || NaviIcons.empty() || !NaviIcons.front().Source)
        return;
    if (!IsVisible())
    {
        // The icons are particle components with a shown bit of their own, so leaving the map
        // undrawn would not hide them.
        for (FPellNaviIcon& Icon : NaviIcons)
        {
            Icon.Flags &= ~PNIF_Shown;
            ShowEffect(Icon.Effect, false, 0.0f);
        }
        return;
    }
    if (MapTexture)
    {
        const float CX = MapX + MapWidth * 0.5f, CY = MapY + MapHeight * 0.5f;
        const FVector2D Corners[4] = {{-MapWidth * 0.5f, -MapHeight * 0.5f},
                                      {MapWidth * 0.5f, -MapHeight * 0.5f},
                                      {MapWidth * 0.5f, MapHeight * 0.5f},
                                      {-MapWidth * 0.5f, MapHeight * 0.5f}};
        // The same turn as in ToMapScreen, about the same centre, so the picture and the icons
        // stay in step.
        const FMatrix Turn = FRotationMatrix(FRotator(0, -ViewRotation.Yaw, 0));
        FVector2D Points[4];
        for (int32 I = 0; I < 4; ++I)
        {
            FVector Corner(Corners[I].X, Corners[I].Y, 0.0f);
            if (RotateMode == 1)
                Corner = Turn.TransformNormal(Corner);
            Points[I] = FVector2D(ScaleScreenPosX(CX + Corner.X), ScaleScreenPosY(CY + Corner.Y));
        }
        // In the same order as Corners, from the top left clockwise; the two must change together.
        const FVector2D UVs[4] = {{UVStartX, UVStartY},
                                  {UVStartX + UVSizeX, UVStartY},
                                  {UVStartX + UVSizeX, UVStartY + UVSizeY},
                                  {UVStartX, UVStartY + UVSizeY}};
        auto Elements = std::make_shared<FPellNaviMapElements>();
        const FVector2D First[3] = {Points[0], Points[1], Points[2]}, FirstUV[3] = {UVs[0], UVs[1], UVs[2]};
        const FVector2D Second[3] = {Points[0], Points[2], Points[3]}, SecondUV[3] = {UVs[0], UVs[2], UVs[3]};
        AddMapTriangle(*Elements, First, FirstUV);
        AddMapTriangle(*Elements, Second, SecondUV);
        // In texels: a window that starts at 0.4 and is 0.2 wide on a texture of 1024 has its
        // centre at 512 and a radius of 102.4.
        Elements->CenterX = (UVStartX + UVSizeX * 0.5f) * TextureWidth;
        Elements->CenterY = (UVStartY + UVSizeY * 0.5f) * TextureHeight;
        Elements->TexWidth = TextureWidth;
        Elements->TexHeight = TextureHeight;
        Elements->Radius = TextureWidth * UVSizeX * 0.5f;
        PellNaviMap_QueueElements(Canvas, Elements);
    }
    for (const FPellNaviJumpLine& Line : JumpLines)
        DrawJumpLine(Canvas, Line);
    // The updates just record flags and fades; here they reach the effects, with alpha 0 for an
    // icon that is not shown.
    for (FPellNaviIcon& Icon : NaviIcons)
        ShowEffect(Icon.Effect, Icon.IsShown(), Icon.IsShown() ? Icon.Fade : 0.0f);
}

// ---- The field's map start and end ----

APellLocationNaviMap* PellLocationNaviMap_Start(const FPellLocationNaviMapSetup& Setup)
{
    UPellMapManager* Maps = GPellMapManager;
    if (!Maps)
        return nullptr;
    // Ends the previous map first, so its icons are released before its pointer is replaced. This
    // also resets the layer filter.
    PellLocationNaviMap_End();
    auto* Map = ConstructObject<APellLocationNaviMap>(GetTransientPackage());
    if (!Map)
        return nullptr;
    // Both names are needed. Without a texture the map still runs, and DrawNavi leaves out the
    // background.
    if (!Setup.TexturePackage.IsEmpty() && !Setup.TextureName.IsEmpty())
        Map->MapTexture = LoadObject<UTexture2D>(*Setup.TexturePackage, *Setup.TextureName);
    // The texture and extents have to be in place before Init, which derives the window size from
    // them.
    Map->WorldOriginX = Setup.WorldOriginX;
    Map->WorldOriginY = Setup.WorldOriginY;
    Map->WorldExtentX = Setup.WorldExtentX;
    Map->WorldExtentY = Setup.WorldExtentY;
    Maps->LocationNaviMap = Map;
    Map->Init();
    return Map;
}

void PellLocationNaviMap_End()
{
    if (UPellMapManager* Maps = GPellMapManager)
        if (APellLocationNaviMap* Map = Maps->LocationNaviMap)
        {
            // Forgotten by the manager before the teardown, so nothing can reach a half-destroyed
            // map through it.
            Maps->LocationNaviMap = nullptr;
            Map->ReleaseIcons();
            Map->ConditionalDestroy();
        }
    // Done even when there was no map to end, so the next one starts with all layers shown.
    if (GPellMenuManager)
        GPellMenuManager->NaviLayerFilter = -1;
}

void PellLocationNaviMap_InstallFieldLinks()
{
    FQuorFieldLinks& Links = GetFieldLinks();
    Links.StartLocationNaviMap = [](const FQuorLocationNaviMapRow& Row)
    {
        FPellLocationNaviMapSetup Setup;
        Setup.TexturePackage = Row.TexturePackage;
        Setup.TextureName = Row.TextureName;
        Setup.WorldOriginX = Row.OriginX;
        Setup.WorldOriginY = Row.OriginY;
        Setup.WorldExtentX = Row.ExtentX;
        Setup.WorldExtentY = Row.ExtentY;
        // The returned pointer can be dropped here, because the map manager keeps the map.
        PellLocationNaviMap_Start(Setup);
    };
    Links.EndLocationNaviMap = &PellLocationNaviMap_End;
}
