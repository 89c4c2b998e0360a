// The model-view pages of the weapon and shield helps (page 4 of each): up
// to two menu models of the item, preloaded in model view, made once their
// preloads are done, placed in screen space at the page's anchor widgets
// while the page is active and removed when the item changes or the page
// goes.
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Script/MenuModels.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Vorl/VFXMenuModels.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

IMPLEMENT_CLASS(UPellWeaponHelpWindow4)
IMPLEMENT_CLASS(UPellShieldHelpWindow4)

namespace
{
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FModelRow = FQuorPlanDataequipment_modelSt;

constexpr int32 PRELOAD_NONE = -1;
constexpr int32 PRELOAD_READY = -2;
constexpr int32 NO_MODEL = -1;

// The anchors: one model alone, or A and B side by side.
constexpr int32 ANCHOR_ONE = 280;
constexpr int32 ANCHOR_A = 279;
constexpr int32 ANCHOR_B = 277;

// The turns that show the models to the screen (pitch, yaw, roll).
constexpr int32 WEAPON_TURN[3] = {0, -9102, 32768};
constexpr int32 SHIELD_TURN[3] = {0, 0, 16384};

// The layout screen the models stand on.
constexpr float SCREEN_WIDTH = 1280.0f;
constexpr float CENTRE_X = 640.0f;
constexpr float CENTRE_Y = 360.0f;
constexpr float SCALE_PER_PIXEL = 0.00078125f; // 1 / 1280

// Where a model stands relative to its anchor, and its scale in hundredths.
struct FPlacement
{
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float Scale = 0.0f;
};

// The row's placement, or the menu manager's override while it is on; false
// when neither is there.
bool _FindPlacement(int32 ModelRow, FPlacement& Out)
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus && (Menus->ModelPlacementOverride.Flags & 1u))
    {
        const auto& Override = Menus->ModelPlacementOverride;
        Out = {Override.OffsetX, Override.OffsetY, Override.Scale};
        return true;
    }
    const auto* Row = reinterpret_cast<const FModelRow*>(
        PellSheet_FindRow(QuorPlanSheet::equipment_model, ModelRow, int32(sizeof(FModelRow))));
    if (!Row)
        return false;
    Out = {float(Row->km_view_offset_x), float(Row->km_view_offset_y), float(Row->km_view_scale)};
    return true;
}

// The menu model at the layout point (X, Y) with the turn and the scale in
// hundredths: the actor keeps the scale and the matrix, and the mesh
// component, shown in the menu scene, is moved to it.
void _PutModel(int32 Model, float X, float Y, const int32 (&Turn)[3], float Scale)
{
    AQuorMenuSkeletalMeshActor* Actor = MenuModel_GetActor(Model);
    if (!Actor)
        return;
    const FVector Position(ScaleScreenX(X - CENTRE_X) + ScaleScreenPosX(CENTRE_X),
                           -(ScaleScreenPosY(CENTRE_Y) + ScaleScreenY(Y - CENTRE_Y)), ScaleScreenX(SCREEN_WIDTH));
    const FRotator Rotation(Turn[0], Turn[1], Turn[2]);
    const float Stored = Scale * 0.01f;
    Actor->DrawScale3D = FVector(Stored, Stored, Stored);
    const FVector AxisScale = Actor->DrawScale3D * (Actor->DrawScale * ScaleScreenX(SCREEN_WIDTH) * SCALE_PER_PIXEL);
    const FMatrix Transform = FScaleMatrix(AxisScale) * FRotationMatrix(Rotation) * FTranslationMatrix(Position);
    Actor->Location = Position;
    Actor->Rotation = Rotation;
    Actor->SetMenuTransform(Transform);
    MenuModel_SetShown(true, Model);
    if (USkeletalMeshComponent* Mesh = Actor->SkeletalMeshComponent)
        Mesh->SetTransformAndUpdate(Transform);
}

// The anchor widget of a page, null when its scene lacks it.
UPellUIAnimPanel* _Anchor(UPellHelpPageWindow& Page, int32 Id)
{
    return Cast<UPellUIAnimPanel>(Page.FindChildWidget(Id));
}

// Where the page stands for its anchors, as for its widgets: the frame's
// offset from where its loop layer was bound (none once open), since the
// anchors carry their screen places already. A page at rest has no height
// of its own to add.
FVector2D _PagePlace(const UPellHelpPageWindow& Page)
{
    FVector2D Place(Page.X, Page.Y);
    if (const FPellWindowLayer* Loop = Page.GetLayerRecord(PELLWINDOW_LAYER_MAIN))
        Place -= Loop->Corners[0];
    return Place;
}

bool _ModelViewOn()
{
    return (UPellHelpPageWindow::GetDisplayFlags() & PELLHELP_DISPLAY_MODEL_VIEW) != 0;
}

// What the two model pages share, over their slot fields.
template <class TPage> struct TModelSlots
{
    TPage& Page;

    // Both models removed and forgotten.
    void RemoveModels()
    {
        for (int32& Model : Page.m_Models)
            if (Model != NO_MODEL)
            {
                MenuModel_Remove(Model);
                Model = NO_MODEL;
            }
    }
    // A new item: its two model rows, variations and effects, nothing
    // loading, no model. Then, in model view while active, the preloads.
    void SetItem(int32 Item)
    {
        if (Item != Page.ShownItem)
        {
            Page.ShownItem = Item;
            RemoveModels();
            const auto* Row = reinterpret_cast<const FEquipmentRow*>(
                PellSheet_FindRow(QuorPlanSheet::equipment_data, Item & 0xFFFF, int32(sizeof(FEquipmentRow))));
            Page.m_ModelRows[0] = Row ? Row->km_model_row : -1;
            Page.m_Variations[0] = Row ? Row->km_model_flag : 0;
            Page.m_EffectRows[0] = Row ? Row->km_vorl_id : -1;
            Page.m_ModelRows[1] = Row ? Row->km_model_row_2 : -1;
            Page.m_Variations[1] = Row ? Row->km_model_flag_2 : 0;
            Page.m_EffectRows[1] = Row ? Row->km_vorl_id_2 : -1;
            Page.m_PreloadHandles[0] = Page.m_PreloadHandles[1] = PRELOAD_NONE;
        }
        if (_ModelViewOn() && Page.IsActive())
            StartLoad();
    }
    void StartLoad()
    {
        for (int32 N = 0; N < 2; ++N)
            if (Page.m_Models[N] == NO_MODEL && Page.m_ModelRows[N] != -1 && Page.m_PreloadHandles[N] == PRELOAD_NONE)
                Page.m_PreloadHandles[N] = MenuModel_Preload(Page.m_ModelRows[N]);
    }
    // Each slot whose preload is done gets its model and its effect.
    void MakeLoadedModels()
    {
        for (int32 N = 0; N < 2; ++N)
        {
            int32& Handle = Page.m_PreloadHandles[N];
            if (Handle == PRELOAD_NONE || (Handle != PRELOAD_READY && MenuModel_IsPreloadDone(Handle) < 0))
                continue;
            if (Page.m_Models[N] == NO_MODEL)
                Page.m_Models[N] = MenuModel_CreateEquipment(Page.m_ModelRows[N], Page.m_Variations[N]);
            if (Page.m_EffectRows[N] != -1)
                MenuModel_AttachEffect(Page.m_Models[N], Page.m_EffectRows[N]);
            Handle = PRELOAD_NONE;
        }
    }
    // The models leave the menu scene while the page is not on screen; they
    // are kept for its next showing.
    void HideModels()
    {
        for (int32 Model : Page.m_Models)
            if (Model != NO_MODEL)
                MenuModel_SetShown(false, Model);
    }
    // The tick's model work: models made while open, placed while active.
    template <class FPlace> void Tick(FPlace&& Place)
    {
        if (!Page.IsOpen())
            return;
        MakeLoadedModels();
        if (Page.IsActive())
            Place();
        else
            HideModels();
    }
    // At removal, once the page was initialised: both models removed.
    void Release()
    {
        if (Page.HasFlag(PELLWINDOW_INITIALISED))
            RemoveModels();
    }
};
template <class TPage> TModelSlots(TPage&) -> TModelSlots<TPage>;
} // namespace

// ---- Weapon page 4 ----

UPellWeaponHelpWindow4::UPellWeaponHelpWindow4()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon4);
}

void UPellWeaponHelpWindow4::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    TModelSlots{*this}.SetItem(Item);
}

void UPellWeaponHelpWindow4::StartModelLoad()
{
    TModelSlots{*this}.StartLoad();
}

void UPellWeaponHelpWindow4::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    TModelSlots{*this}.Tick(
        [this]
        {
            PlaceModel(m_Models[0]);
            PlaceModel(m_Models[1]);
        });
}

void UPellWeaponHelpWindow4::PlaceModel(int32 Model)
{
    if (Model == NO_MODEL || !IsActive())
        return;
    // A beside B, or alone at the middle anchor.
    const bool bIsB = Model == m_Models[1];
    const int32 Slot = bIsB ? 1 : 0;
    const int32 AnchorId = bIsB ? ANCHOR_B : (m_Models[1] != NO_MODEL ? ANCHOR_A : ANCHOR_ONE);
    const UPellUIAnimPanel* Anchor = _Anchor(*this, AnchorId);
    FPlacement At;
    if (!Anchor || !_FindPlacement(m_ModelRows[Slot], At))
        return;
    const FVector2D Corner = PellWindow_ScenePosition(Anchor);
    const FVector2D Page = _PagePlace(*this);
    _PutModel(Model, Corner.X + Page.X + At.OffsetX, Corner.Y + Page.Y + At.OffsetY, WEAPON_TURN, At.Scale);
}

void UPellWeaponHelpWindow4::ReleasePage()
{
    TModelSlots{*this}.Release();
}

// ---- Shield page 4 ----

UPellShieldHelpWindow4::UPellShieldHelpWindow4()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield4);
}

void UPellShieldHelpWindow4::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    TModelSlots{*this}.SetItem(Item);
}

void UPellShieldHelpWindow4::StartModelLoad()
{
    TModelSlots{*this}.StartLoad();
}

void UPellShieldHelpWindow4::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    TModelSlots{*this}.Tick([this] { PlaceModels(); });
}

void UPellShieldHelpWindow4::PlaceModels()
{
    if (!IsActive())
        return;
    // Both models stand at the anchor's centre by the first model's row.
    const UPellUIAnimPanel* Anchor = _Anchor(*this, ANCHOR_ONE);
    FPlacement At;
    if (!Anchor || !_FindPlacement(m_ModelRows[0], At))
        return;
    const FVector2D Corner = PellWindow_ScenePosition(Anchor);
    const FVector2D Page = _PagePlace(*this);
    const float CentreX = Page.X + Corner.X + Anchor->Size.X * 0.5f + At.OffsetX;
    const float CentreY = Page.Y + Corner.Y + Anchor->Size.Y * 0.5f + At.OffsetY;
    for (int32 Model : m_Models)
        if (Model != NO_MODEL)
            _PutModel(Model, CentreX, CentreY, SHIELD_TURN, At.Scale);
}

void UPellShieldHelpWindow4::ReleasePage()
{
    TModelSlots{*this}.Release();
}
