/*
 * Shows the current field map as a full menu window that can be panned and zoomed, with icons and
 * jump lines laid over its texture. Init gathers the map row, texts, texture and icons,
 * CreatePanels starts the opening, and Tick then reads the keys and places the icons while Draw
 * paints the rest. ViewX, ViewY and Zoom are the shared state: input changes them, and both the
 * world-to-screen conversion and the texture window are worked out from them, which keeps icons,
 * lines and picture aligned. Nothing of the map appears until a texture was found in Init.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMap.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldTables.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuFieldPanelLocationMap)

namespace
{
// Rotations count 65536 units to a full turn, so a yaw of 16384 becomes 90 degrees.
constexpr float DegreesPerUnit = 360.0f / 65536.0f;
// The screen's horizontal span is this share of its vertical one.
constexpr float HorizontalShare = 0.5555556f;
// The texture window is this much wider than high.
constexpr float TextureAspect = 1.8f;
constexpr float FadePerPixel = 1.0f / DAXLMAP_FADE_BAND;
// Keeps the zoom above zero, since WorldToScreen divides by it.
constexpr float ZoomFloor = 0.01f;

// Icon effects and their depths.
constexpr const TCHAR* PlayerIconName = TEXT("me1v_navi_pc01a_1tu01_vfx01");
constexpr const TCHAR* ViewIconName = TEXT("me1v_navi_vi01a_1tu01_vfx01");
constexpr float PlayerIconDepth = 0.0f;
constexpr float ViewIconDepth = -3.0f;

// Sounds.
constexpr int32 SoundClose = 267;
constexpr int32 SoundParty = 268;
constexpr int32 SoundZoom = 13;

// "define_menu" rows of the zoom.
constexpr int32 DefineZoomMaximum = 21;
constexpr int32 DefineZoomMinimum = 22;
constexpr int32 DefineZoomRate = 23;

// Map data columns.
constexpr int32 ColOriginX = 7, ColOriginY = 8, ColExtentX = 9, ColExtentY = 10;
constexpr int32 ColTexturePackage = 11, ColTextureName = 12;
constexpr int32 ColPanRangeY = 21, ColPanRangeX = 22;
// DATA_JUMPLINE columns.
constexpr int32 JumpLabel = 1, JumpCondition = 2, JumpStartX = 5;

// "icon_field_navi" columns.
constexpr int32 IconColKind = 1, IconColEffect = 3;

// The actor work's byte 0 bit 2 puts a pawn on the maps; byte 2 is its kind.
constexpr uint32 WorkShowOnMap = 1u << 2;

// The zoom key signals' labels, in text-list order from entry 1.
constexpr const TCHAR* ZoomLabels[] = {TEXT("ks_lmap_zoom_out"), TEXT("ks_lmap_zoom_out_disable"),
                                       TEXT("ks_lmap_zoom_in"), TEXT("ks_lmap_zoom_in_disable")};

float SafeDiv(float A, float B)
{
    // A map without a data row leaves its extents at zero; the texture window then gets zeros
    // instead of infinities.
    return B != 0.0f ? A / B : 0.0f;
}

// Field icon kinds this screen shows.
bool IsKindOnScreen(int32 Kind)
{
    // Kinds 2 to 11 and 20 pass; 1, 12 and 19, for example, do not.
    return (Kind >= 2 && Kind <= 11) || Kind == 20;
}

APlayerController* FieldPlayerController()
{
    if (GQuorField)
        if (APlayerController* Controller = GQuorField->GetPlayerController())
            return Controller;
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}

UPellMenuManager* Menus()
{
    return UPellMenuManager::GetInstance();
}

// The map data row of the current map, selected; false when there is none.
bool SelectMapData()
{
    // Besides testing, this moves the map table to the current map's row. The column reads in
    // ReadMapData and FindMapTexture work on that row, so they must come after this call.
    return GQuorField && GQuorField->SelectCurrentMapRow() >= 0;
}

void HideEffect(UParticleSystemComponent* Effect)
{
    if (!Effect)
        return;
    // The alpha is cleared along with the display switch; PlaceIcons sets both again when it shows
    // the icon.
    Effect->SetVFXColor(1.0f, 1.0f, 1.0f, 0.0f);
    Effect->SetDisp2(false, false);
}
} // namespace

void UDaxMenuFieldPanelLocationMap::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // MapMaterial is a duplicate made by DrawMap, so this report keeps it alive between frames.
    for (UObject* Object :
         {static_cast<UObject*>(MapTexture), static_cast<UObject*>(MapMaterial), PlayerInput})
        if (Object)
            Out.push_back(Object);
}

// ---- Init ----

void UDaxMenuFieldPanelLocationMap::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetRemoveOnCloseAll(false);
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    Skin = nullptr;
    FrameStyle = 0;

    MapFlags = 0;
    ViewX = ViewY = ViewZ = 0.0f;
    Zoom = 1.0f;
    OriginX = OriginY = ExtentX = ExtentY = PanRangeX = PanRangeY = 0.0f;
    TextureWidth = TextureHeight = 1.0f;
    CentreX = PELLWINDOW_SCREEN_WIDTH * 0.5f;
    CentreY = PELLWINDOW_SCREEN_HEIGHT * 0.5f;
    // A fallback box, 640 by 640. It is replaced below by the map widget's rectangle when there is
    // both a texture and such a widget.
    BoxLeft = 320.0f;
    BoxTop = 40.0f;
    BoxRight = 960.0f;
    BoxBottom = 680.0f;
    JumpStarts.clear();
    JumpEnds.clear();
    IconLocations.clear();
    IconAngles.clear();
    IconDepths.clear();

    // The names must be read before CreateIcons, which looks up an effect name for each pawn's
    // kind.
    ReadIconNames();
    ReadMapData();
    const auto* Controller = Cast<AQuorPlayerController>(FieldPlayerController());
    if (Controller && Controller->MenuPartyIsEnable())
        MapFlags |= DAXLMAP_PARTY_ALLOWED;
    // The scene comes before the texts and the map box, since both look up widgets.
    UIScene = DaxMenuField_MenuScene(DAXLMAP_SCENE);
    CreateTexts();
    FindMapTexture();
    CreateIcons();
    if (MapTexture)
    {
        TextureWidth = float(MapTexture->SizeX);
        TextureHeight = float(MapTexture->SizeY);
        // This flag gates DrawMap, DrawJumpLines and PlaceIcons, so without a texture the screen
        // shows its arrows and texts but no map, lines or icons.
        MapFlags |= DAXLMAP_TEXTURE_KNOWN;
        if (UUIObject* Box = FindChildWidget(DAXLMAP_WIDGET_MAP))
        {
            // The window stands at the screen's origin until its layers are bound.
            const FVector2D At = PellMenuScreen_WidgetPlace(*this, Box, DAXLMAP_ANCHOR);
            BoxLeft = At.X - X;
            BoxTop = At.Y - Y;
            BoxRight = BoxLeft + Box->Size.X;
            BoxBottom = BoxTop + Box->Size.Y;
        }
    }
}

void UDaxMenuFieldPanelLocationMap::ReadIconNames()
{
    IconEffectNames.clear();
    const UPellMenuData* Table = nullptr;
    if (UPellMenuManager* M = Menus())
        Table = M->Resources.GetMenuTable(EPellMenuTable::IconFieldNavi);
    // The menu manager's copy of the table is preferred; the package of the current language is
    // loaded only when that is not available.
    if (!Table)
        Table = LoadObject<UPellMenuData>(*(FString(TEXT("RES_FUNC_DAT")) + Pell_CurrentLanguageSuffix()),
                                          TEXT("icon_field_navi"));
    if (!Table)
        return;
    // The first pass finds the highest kind, the second files the names by kind. Kinds 2, 5 and 20
    // give 21 entries, and the ones without a row stay empty, which CreateIcons skips. Negative
    // kinds are left out, and of two rows with the same kind the later wins.
    int32 Count = 0;
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
        Count = std::max(Count, Table->GetCell(Row, IconColKind).ToInt() + 1);
    IconEffectNames.resize(size_t(Count));
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
    {
        const int32 Kind = Table->GetCell(Row, IconColKind).ToInt();
        if (Kind >= 0 && Kind < Count)
            IconEffectNames[size_t(Kind)] = Table->GetCell(Row, IconColEffect);
    }
}

void UDaxMenuFieldPanelLocationMap::ReadMapData()
{
    // Without a map row the origin, extents and pan ranges keep the zeros set in Init.
    if (!SelectMapData())
        return;
    FQuorKeyedBinaryTable& Maps = GQuorField->Tables.Maps;
    OriginX = Maps.GetFloat(ColOriginX);
    OriginY = Maps.GetFloat(ColOriginY);
    ExtentX = float(Maps.GetInt(ColExtentX));
    ExtentY = float(Maps.GetInt(ColExtentY));
    PanRangeX = Maps.GetFloat(ColPanRangeX);
    PanRangeY = Maps.GetFloat(ColPanRangeY);

    FQuorBinaryTable& Lines = GQuorField->Tables.JumpLines;
    if (!Lines.IsLoaded())
        return;
    const FString& Map = GQuorField->CurrentMapName;
    // The rows of one map are expected to stand together: reading starts at the first match and
    // ends at the first row with another label.
    const int32 First = Lines.FindRowByLabel(JumpLabel, Map.Str());
    if (First < 0)
        return;
    // The condition and the integer reads below use the table's current row, so the loop moves it.
    // The table belongs to the field, and its earlier row is put back afterwards.
    const int32 Saved = Lines.GetCurrentRowIndex();
    for (int32 Row = First; Row < int32(Lines.GetRowCount()); ++Row)
    {
        const char* Label = Lines.GetTextAt(Row, JumpLabel);
        if (!Label || !FString::FromUtf8(Label).Equals(Map))
            break;
        Lines.SetRow(Row);
        // A row whose condition fails is skipped without ending the search, so later lines of the
        // same map still count.
        if (!Lines.EvalCondition(JumpCondition))
            continue;
        // Four neighbouring columns hold one line: 5 and 6 its start, 7 and 8 its end. Both lists
        // grow together, so one index finds both ends.
        JumpStarts.push_back(
            FVector(float(Lines.GetInt(JumpStartX)), float(Lines.GetInt(JumpStartX + 1)), 0.0f));
        JumpEnds.push_back(
            FVector(float(Lines.GetInt(JumpStartX + 2)), float(Lines.GetInt(JumpStartX + 3)), 0.0f));
    }
    Lines.SetRow(Saved);
}

void UDaxMenuFieldPanelLocationMap::AddText(int32 WidgetId, const FPellCodes* Text)
{
    // A missing widget still takes its place in the list, so the entries
    // keep their numbers.
    if (PellMenuScreen_AddWidgetText(*this, WidgetId, Text) < 0)
        OwnedTexts.push_back({-1, PELLMENUSCREEN_TEXT_FROM_WIDGET, WidgetId});
}

void UDaxMenuFieldPanelLocationMap::CreateTexts()
{
    AddText(DAXLMAP_WIDGET_CAPTION, nullptr);
    // The first two labels go to the zoom-out widget, the last two to the zoom-in widget. Draw
    // shows one of each pair, depending on whether that limit is reached.
    for (int32 K = 0; K < 4; ++K)
    {
        const FPellCodes Codes =
            DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_command, ZoomLabels[K]);
        AddText(K < 2 ? DAXLMAP_WIDGET_ZOOM_OUT : DAXLMAP_WIDGET_ZOOM_IN, &Codes);
    }
}

void UDaxMenuFieldPanelLocationMap::FindMapTexture()
{
    MapTexture = nullptr;
    // A texture already held by the menu manager is used first; otherwise the package and name
    // come from the map row, and a row without them leaves the texture null.
    if (UPellMenuManager* M = Menus())
        MapTexture = M->LocationMapTexture;
    if (MapTexture || !SelectMapData())
        return;
    const FQuorKeyedBinaryTable& Maps = GQuorField->Tables.Maps;
    const char* Package = Maps.GetText(ColTexturePackage);
    const char* Name = Maps.GetText(ColTextureName);
    if (IsNoneText(Package) || !Name || !*Name)
        return;
    MapTexture = LoadObject<UTexture2D>(*FString::FromUtf8(Package), *FString::FromUtf8(Name));
}

void UDaxMenuFieldPanelLocationMap::AddIcon(const FString& EffectName, const FVector& Location, float Angle,
                                            float Depth, float Alpha)
{
    auto* Template = LoadObject<UParticleSystem>(PELL_NAVI_ICON_PACKAGE, *EffectName);
    UParticleSystemComponent* Effect = PellBattle_CreateScreenEffect(Template);
    // Leaving before anything is stored matters: the effect, location, angle and depth lists share
    // one index, and PlaceIcons would mix up icons if one of them fell behind.
    if (!Effect)
        return;
    Effect->SetFlags(RF_Transient);
    // The position is read back so that only the depth changes. The icon stays hidden until
    // PlaceIcons finds it inside the box.
    const FVector At = GetComponentScreenPosition(*Effect);
    SetComponentScreenPosition(*Effect, At.X, At.Y, Depth);
    Effect->SetVFXColor(1.0f, 1.0f, 1.0f, Alpha);
    Effect->SetDisp2(false, false);
    OwnedEffects.push_back({Effect, At.X, At.Y});
    IconLocations.push_back(Location);
    IconAngles.push_back(Angle);
    IconDepths.push_back(Depth);
}

void UDaxMenuFieldPanelLocationMap::CreateIcons()
{
    // Old icons go first, so a repeated call does not leave doubles.
    ReleaseIcons();
    APlayerController* Controller = FieldPlayerController();
    APawn* Pawn = Controller ? Controller->Pawn : nullptr;
    if (Pawn)
    {
        // The map opens centred on the player's pawn. Without a pawn the view keeps the zeros from
        // Init.
        ViewX = Pawn->Location.X;
        ViewY = Pawn->Location.Y;
        ViewZ = Pawn->Location.Z;
        AddIcon(PlayerIconName, Pawn->Location, float(Pawn->Rotation.Yaw), PlayerIconDepth, 1.0f);
        if (Controller->PlayerCamera)
        {
            // This icon sits on the pawn but turns with the view target, or with the controller
            // when there is no target.
            const AActor* View = Controller->GetViewTarget();
            AddIcon(ViewIconName, Pawn->Location, float(View ? View->Rotation.Yaw : Controller->Rotation.Yaw),
                    ViewIconDepth, 1.0f);
        }
    }
    if (!GQuorField)
        return;
    for (TObjectIterator<AQuorPawnFieldBase> It; It; ++It)
    {
        AQuorPawnFieldBase* FieldPawn = *It;
        // The iterator walks over pawn objects in memory, including those being destroyed, and the
        // work slot must be valid before it is used for the lookup below.
        if (!FieldPawn || FieldPawn->bDeleteMe || FieldPawn->IsPendingKill() || FieldPawn->WorkSlot < 0)
            continue;
        const uint32 Work = uint32(GQuorField->GetActorWork(FieldPawn->WorkSlot));
        // A work value of 0x00050004 has kind 5 in byte 2 and the map bit set, so the pawn gets an
        // icon if kind 5 has an effect name.
        const int32 Kind = int32((Work >> 16) & 0xFFu);
        if (!(Work & WorkShowOnMap) || !IsKindOnScreen(Kind) || Kind >= int32(IconEffectNames.size()) ||
            IconEffectNames[size_t(Kind)].IsEmpty())
            continue;
        // The depth falls with the kind: kind 2 gives -0.4 and kind 20 gives -2.2, which lies
        // between the player icon at 0 and the view icon at -3. The location is stored now, and
        // PlaceIcons uses the stored one.
        AddIcon(IconEffectNames[size_t(Kind)], FieldPawn->Location, 0.0f, float(-2 - Kind) * 0.1f, 0.0f);
    }
}

void UDaxMenuFieldPanelLocationMap::HideIcons()
{
    for (const FOwnedEffect& Effect : OwnedEffects)
        HideEffect(Effect.Component);
}

void UDaxMenuFieldPanelLocationMap::ReleaseIcons()
{
    // All four lists are emptied together to keep their shared index valid.
    for (FOwnedEffect& Effect : OwnedEffects)
        PellBattle_ReleaseScreenEffect(Effect.Component);
    OwnedEffects.clear();
    IconLocations.clear();
    IconAngles.clear();
    IconDepths.clear();
}

// ---- Opening and closing ----

void UDaxMenuFieldPanelLocationMap::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    // Kept from the first call that finds a controller; the key checks in HandleInput read it.
    if (!PlayerInput)
        if (APlayerController* Controller = FieldPlayerController())
            PlayerInput = Controller->PlayerInput;
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (UIScene)
    {
        const std::pair<int32, const TCHAR*> Layers[] = {
            {PELLWINDOW_LAYER_START, TEXT("location_map_Panel_start")},
            {PELLWINDOW_LAYER_MAIN, TEXT("location_map_Panel")},
            {PELLWINDOW_LAYER_END, TEXT("location_map_Panel_end")}};
        // A layer whose panel is not in the scene is left unbound, and the others still bind.
        for (const auto& [Type, Name] : Layers)
            if (auto* Panel = Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(Name))))
                BindLayer(Type, Panel);
    }
    ShowLocationName();
    // Raises the shared back panel's count; Close takes it down again, so the two must stay
    // paired.
    if (UPellMenuManager* M = Menus())
        M->GetMenuInfo()->SetMenuBackPanelVisible(true);
}

void UDaxMenuFieldPanelLocationMap::ShowLocationName()
{
    if (UPellMenuManager* M = Menus())
        M->SetInfoMessage1(PellMessageManager::ToPlainText(FPellMenuVoices::BuildLocationNameText()), 0.0f);
}

void UDaxMenuFieldPanelLocationMap::Close()
{
    // A second close would take the shared back panel's count down twice.
    if (GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED)
        return;
    if (UPellMenuManager* M = Menus())
    {
        M->GetMenuInfo()->SetMenuBackPanelVisible(false);
        M->ClearInfoMessage1();
    }
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    // Tick stops placing icons once the window is no longer open, so icons left on here would stay
    // on the screen during the closing animation.
    HideIcons();
    UPellSelectWindow::Close();
}

void UDaxMenuFieldPanelLocationMap::OnRemove()
{
    ReleaseIcons();
    PellWindow_CloseScene(UIScene);
}

void UDaxMenuFieldPanelLocationMap::CloseMap()
{
    // The request goes to the menu field rather than straight to this window's Close, so the field
    // menu handles the closing.
    if (UPellMenuManager* M = Menus())
        M->GetMenuField()->SetLocationMapOpen(false);
}

// ---- Tick ----

float UDaxMenuFieldPanelLocationMap::GetZoomMaximum()
{
    UPellMenuManager* M = Menus();
    // Without a menu manager the maximum and minimum are both 1, so a zoom of 1 can move neither
    // way.
    return M ? M->Resources.GetConstants().GetDefineMenuFloat(DefineZoomMaximum) : 1.0f;
}

float UDaxMenuFieldPanelLocationMap::GetZoomMinimum()
{
    UPellMenuManager* M = Menus();
    return M ? M->Resources.GetConstants().GetDefineMenuFloat(DefineZoomMinimum) : 1.0f;
}

float UDaxMenuFieldPanelLocationMap::GetZoomRate()
{
    UPellMenuManager* M = Menus();
    return M ? M->Resources.GetConstants().GetDefineMenuFloat(DefineZoomRate) : 0.0f;
}

void UDaxMenuFieldPanelLocationMap::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(UIScene);
        return;
    }
    // While the party menu is up, the map takes no input and places no icons. A menu lock closes
    // it; otherwise it comes back, with its location name set again, once the party menu is no
    // longer open.
    if (MapFlags & DAXLMAP_WAIT_PARTY)
    {
        UPellMenuManager* M = Menus();
        const auto* Party = M ? M->GetMenuParty() : nullptr;
        if (GQuorField && GQuorField->MenuLockOn != 0)
            CloseMap();
        else if (!(Party && Party->IsOpen()))
        {
            SetState(PELLWINDOW_SHOWING);
            ShowLocationName();
            MapFlags &= ~DAXLMAP_WAIT_PARTY;
        }
        return;
    }
    if (GetState() != PELLWINDOW_OPEN || !IsInputEnabled())
        return;
    // False means that closing was asked for. Placing the icons then could switch on what Close
    // has just hidden.
    if (HandleInput(DeltaSeconds))
        PlaceIcons();
}

bool UDaxMenuFieldPanelLocationMap::HandleInput(float DeltaSeconds)
{
    // A field event closes the map without the closing sound, before any key is looked at.
    if (GQuorField && GQuorField->EventHold != 0)
    {
        CloseMap();
        return false;
    }
    if (PellWindow_IsVKeyTrg(PlayerInput, DAXLMAP_KEY_CLOSE) ||
        PellWindow_IsVKeyTrg(PlayerInput, DAXLMAP_KEY_CANCEL))
    {
        PellWindow_PlaySound(SoundClose);
        CloseMap();
        return false;
    }
    if (PellWindow_IsVKeyTrg(PlayerInput, DAXLMAP_KEY_PARTY) && (MapFlags & DAXLMAP_PARTY_ALLOWED))
    {
        PellWindow_PlaySound(SoundParty);
        SetState(PELLWINDOW_HIDING);
        // If there is no party menu, the wait flag is still set, and the next Tick finds nothing
        // open and shows the map again. Returning true lets PlaceIcons run, which hides the icons
        // and stops at that flag.
        if (auto* Party = Menus() ? Menus()->GetMenuParty() : nullptr)
            Party->SetOpen(1, 0);
        MapFlags |= DAXLMAP_WAIT_PARTY;
        return true;
    }
    // The step grows with the zoom, so a tick of panning covers the same distance on screen at any
    // zoom above the floor. World X runs up the screen and world Y to the right, which is why up
    // and down change ViewX. X stays between OriginX - PanRangeX and OriginX, Y between OriginY
    // and OriginY + PanRangeY.
    const float Step = Zoom * DAXLMAP_PAN_STEP;
    if (PellWindow_IsVKeyPrs(PlayerInput, DAXLMAP_KEY_UP))
        ViewX = std::min(ViewX + Step, OriginX);
    if (PellWindow_IsVKeyPrs(PlayerInput, DAXLMAP_KEY_DOWN))
        ViewX = std::max(ViewX - Step, OriginX - PanRangeX);
    if (PellWindow_IsVKeyPrs(PlayerInput, DAXLMAP_KEY_LEFT))
        ViewY = std::max(ViewY - Step, OriginY);
    if (PellWindow_IsVKeyPrs(PlayerInput, DAXLMAP_KEY_RIGHT))
        ViewY = std::min(ViewY + Step, OriginY + PanRangeY);
    const float Maximum = GetZoomMaximum(), Minimum = GetZoomMinimum();
    // A larger Zoom shows more of the world, so zooming out raises it. Zoom-out wins when both
    // keys are held, and at a limit neither the value nor the sound changes.
    if (PellWindow_IsVKeyPrs(PlayerInput, DAXLMAP_KEY_ZOOM_OUT))
    {
        if (Zoom < Maximum)
        {
            PlayZoomSound();
            // The last step is cut at the limit: from 1.9 at a rate of 1 with a frame of 0.2, the
            // sum 2.1 becomes 2.0 when the maximum is 2.
            Zoom = std::min(Zoom + GetZoomRate() * DeltaSeconds, Maximum);
        }
    }
    else if (PellWindow_IsVKeyPrs(PlayerInput, DAXLMAP_KEY_ZOOM_IN) && Zoom > Minimum)
    {
        PlayZoomSound();
        Zoom = std::max(Zoom - GetZoomRate() * DeltaSeconds, Minimum);
    }
    return true;
}

void UDaxMenuFieldPanelLocationMap::PlayZoomSound()
{
    // Held zoom keys ask every tick: one sound at a time.
    if (UPellMenuManager* M = Menus())
        M->PlaySystemSound(SoundZoom, 0);
}

FVector2D UDaxMenuFieldPanelLocationMap::WorldToScreen(float WorldX, float WorldY) const
{
    // The view point lands on the centre, and Z is the world distance from there to the box's
    // lower edge. With the centre at (640, 360) and edges at 960 and 680, a point Z further along
    // X lands at 360 - 320 = 40. Across, it takes 1.8 times Z to reach the edge, matching
    // TextureAspect in GetTextureWindow.
    const float Z = std::max(Zoom, ZoomFloor) * DAXLMAP_ZOOM_UNITS;
    return FVector2D(CentreX - (ViewY - WorldY) / Z * (BoxRight - CentreX) * HorizontalShare,
                     CentreY + (ViewX - WorldX) / Z * (BoxBottom - CentreY));
}

float UDaxMenuFieldPanelLocationMap::EdgeFade(float ScreenX, float ScreenY) const
{
    // Outside the box the result is zero, which also keeps the distances below from going
    // negative.
    if (ScreenX < BoxLeft || ScreenX > BoxRight || ScreenY < BoxTop || ScreenY > BoxBottom)
        return 0.0f;
    // The fade rises from 0 at an edge to 1 at the band's inner side, and the two directions
    // multiply: half a band from the left and half from the top gives 0.5 * 0.5 = 0.25.
    float Fade = 1.0f;
    if (ScreenX - BoxLeft < DAXLMAP_FADE_BAND)
        Fade *= (ScreenX - BoxLeft) * FadePerPixel;
    else if (BoxRight - ScreenX < DAXLMAP_FADE_BAND)
        Fade *= (BoxRight - ScreenX) * FadePerPixel;
    if (ScreenY - BoxTop < DAXLMAP_FADE_BAND)
        Fade *= (ScreenY - BoxTop) * FadePerPixel;
    else if (BoxBottom - ScreenY < DAXLMAP_FADE_BAND)
        Fade *= (BoxBottom - ScreenY) * FadePerPixel;
    return Fade;
}

void UDaxMenuFieldPanelLocationMap::PlaceIcons()
{
    // Hiding them all first means that an icon skipped below, or an early return, leaves it off
    // instead of at its last position.
    HideIcons();
    if (!IsActive() || !(MapFlags & DAXLMAP_TEXTURE_KNOWN) || (MapFlags & DAXLMAP_WAIT_PARTY))
        return;
    for (size_t K = 0; K < OwnedEffects.size() && K < IconLocations.size(); ++K)
    {
        UParticleSystemComponent* Effect = OwnedEffects[K].Component;
        if (!Effect)
            continue;
        const FVector2D At = WorldToScreen(IconLocations[K].X, IconLocations[K].Y);
        const float Fade = EdgeFade(At.X, At.Y);
        if (!(Fade > 0.0f))
            continue;
        SetComponentScreenPosition(*Effect, At.X, At.Y, IconDepths[K]);
        SetComponentScreenRotation(*Effect, IconAngles[K] * DegreesPerUnit);
        Effect->SetVFXColor(1.0f, 1.0f, 1.0f, Fade);
        Effect->SetDisp2(true, false);
    }
}

// ---- Draw ----

void UDaxMenuFieldPanelLocationMap::GetTextureWindow(float& OutUStart, float& OutUSize, float& OutVStart,
                                                     float& OutVSize) const
{
    const float V = std::max(Zoom, ZoomFloor) * DAXLMAP_ZOOM_UNITS;
    // V is half the visible height in world units. Texture rows run against world X, hence the
    // minus. With OriginX 1000, ExtentX 4000, ViewX 0 and V 500, the window starts at 0.125 and is
    // 0.25 high, so its middle is 0.25, the view's distance from the origin.
    OutVStart = -SafeDiv(ViewX + V - OriginX, ExtentX);
    OutVSize = SafeDiv(2.0f * V, ExtentX);
    const float Centre = SafeDiv(ViewY - OriginY, ExtentY);
    // Columns run along world Y. With ExtentY 4000 and V 500 the width is 1.8 * 1000 / 4000 =
    // 0.45; a view in the middle of the map then starts at 0.5 - 0.225 = 0.275.
    OutUSize = SafeDiv(TextureAspect * 2.0f * V, ExtentY);
    OutUStart = Centre - OutUSize * 0.5f;
}

void UDaxMenuFieldPanelLocationMap::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsActive())
        return;
    // Each arrow shows while there is still room to pan that way, by the same limits HandleInput
    // clamps to.
    const struct
    {
        int32 Widget;
        bool bShown;
    } Arrows[] = {{DAXLMAP_WIDGET_ARROW_LEFT, ViewY > OriginY},
                  {DAXLMAP_WIDGET_ARROW_RIGHT, ViewY < OriginY + PanRangeY},
                  {DAXLMAP_WIDGET_ARROW_UP, ViewX < OriginX},
                  {DAXLMAP_WIDGET_ARROW_DOWN, ViewX > OriginX - PanRangeX}};
    for (const auto& Arrow : Arrows)
    {
        FPellMenuWidgetDraw Image;
        if (Arrow.bShown && PellMenuScreen_PrepareWidget(*this, Arrow.Widget, DAXLMAP_ANCHOR,
                                                         FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Image))
            PellMenuScreen_DrawPreparedWidget(Canvas, Image);
    }
    PellMenuScreen_DrawTextEntry(*this, Canvas, DAXLMAP_TEXT_CAPTION, DAXLMAP_ANCHOR);
    // The same comparison as in HandleInput, so the disabled text appears exactly when the key
    // would do nothing.
    PellMenuScreen_DrawTextEntry(
        *this, Canvas, Zoom < GetZoomMaximum() ? DAXLMAP_TEXT_ZOOM_OUT : DAXLMAP_TEXT_ZOOM_OUT_DISABLED,
        DAXLMAP_ANCHOR);
    PellMenuScreen_DrawTextEntry(
        *this, Canvas, Zoom > GetZoomMinimum() ? DAXLMAP_TEXT_ZOOM_IN : DAXLMAP_TEXT_ZOOM_IN_DISABLED,
        DAXLMAP_ANCHOR);
    if (MapFlags & DAXLMAP_TEXTURE_KNOWN)
    {
        // The lines come after the map so that they lie on top of it.
        DrawMap(Canvas);
        DrawJumpLines(Canvas);
    }
}

void UDaxMenuFieldPanelLocationMap::DrawMap(FCanvas* Canvas)
{
    // The floor is written back to Zoom here, while the two conversions apply it only to their own
    // result.
    Zoom = std::max(Zoom, ZoomFloor);
    FPellMenuWidgetDraw Image;
    if (!PellMenuScreen_PrepareWidget(*this, DAXLMAP_WIDGET_MAP, DAXLMAP_ANCHOR,
                                      FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Image))
        return;
    if (auto* Shared = Cast<UMaterialInstanceConstant>(Image.Surface))
    {
        // A private copy: the shared material keeps its parameters.
        if (!MapMaterial)
            MapMaterial = Shared->Duplicate();
        if (!MapMaterial)
            return;
        // The parameters are set again on each draw because panning and zooming move the window. A
        // surface that is not a material instance skips this block and is drawn as it is.
        float UStart = 0.0f, USize = 1.0f, VStart = 0.0f, VSize = 1.0f;
        GetTextureWindow(UStart, USize, VStart, VSize);
        MapMaterial->SetTextureParameterValue(FName(TEXT("lmap_tex")), MapTexture);
        MapMaterial->SetVectorParameterValue(FName(TEXT("lmap_uv_start")),
                                             FLinearColor(UStart, VStart, 1.0f, 1.0f));
        MapMaterial->SetVectorParameterValue(FName(TEXT("lmap_uv_scale")),
                                             FLinearColor(USize, VSize, 1.0f, 1.0f));
        Image.Surface = MapMaterial;
    }
    PellMenuScreen_DrawPreparedWidget(Canvas, Image);
}

void UDaxMenuFieldPanelLocationMap::DrawJumpLines(FCanvas* Canvas)
{
    for (size_t L = 0; L < JumpStarts.size() && L < JumpEnds.size(); ++L)
    {
        const FVector2D Start = WorldToScreen(JumpStarts[L].X, JumpStarts[L].Y);
        const FVector2D End = WorldToScreen(JumpEnds[L].X, JumpEnds[L].Y);
        // The alpha is the mean of both ends: one end well inside and the other outside the box
        // gives 0.5. With both ends outside, the line is not drawn.
        const float Alpha = (EdgeFade(Start.X, Start.Y) + EdgeFade(End.X, End.Y)) * 0.5f;
        if (Alpha > 0.0f)
            PellNaviMap_DrawJumpLine(Canvas, Start, End, FLinearColor(1.0f, 1.0f, 1.0f, Alpha));
    }
}
