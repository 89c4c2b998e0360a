/*
 * Runs the map screen of one city on top of the shared map base, together with the window that
 * lists the icons of the current location. The map hands an icon set to the window, which hides
 * first and takes the set over in its own tick, so the two run at their own pace and share no
 * state beyond the material pointers. The city-name effect is made while the map opens, placed
 * again on every tick and released on closing. Deciding and leaving for the world map both fill
 * Result and start the fade-out, while cancelling only moves the current location to the city's
 * exit.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMapDecide.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellCityMapInstDesc)
IMPLEMENT_CLASS(UPellCityMap)

using namespace PellMapBase;
using namespace PellMapDecide;

namespace
{
constexpr const TCHAR* DESC_SCENE = u"ui_cmap_01";
constexpr const TCHAR* NAME_SCENE = u"ui_cmap_03";
constexpr uint8 DESC_LAYER = 2;
// Animation panels of the description window: open, loop, close.
constexpr int32 W_OPEN = 21;
constexpr int32 W_LOOP = 17;
constexpr int32 W_CLOSE = 20;
// The icon list and the widgets of one item.
constexpr int32 W_LIST = 18;
constexpr int32 W_ITEM_PLATE = 16;
constexpr int32 W_ITEM_ICON = 14;
constexpr int32 W_ITEM_LABEL = 15;

// A UI scene of the map package, opened with bit 11 of its option word clear.
UUIScene* OpenMapScene(const TCHAR* Name)
{
    FString Error;
    UUIScene* Loaded = UUIScene::LoadScene(ScenePackage + Pell_CurrentLanguageSuffix(), Name, Error);
    if (!Loaded)
        return nullptr;
    Loaded->SceneFlags &= ~UISCENEFLAG_0800;
    // Without a scene client the result is null, just as after a failed load, so callers must cope
    // with a null scene.
    UUISceneClient* Client = GetUISceneClient();
    return Client ? Client->OpenScene(Loaded, nullptr) : nullptr;
}

// The position of list item Item in cell Index (row by row).
FVector2D ItemPosition(UPellUIList& List, int32 Item, int32 Index)
{
    // At least one column, or the remainder and division below would divide by zero. With 3
    // columns, index 7 lands in column 1 (7 % 3) of row 2 (7 / 3).
    const int32 Columns = std::max(List.m_ColumnCount, 1);
    return List.GetCellPosition(Item, Index % Columns, Index / Columns);
}
} // namespace

// ---- Description window ----

void UPellCityMapInstDesc::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    for (UMaterialInstanceConstant* Material : ShownMaterials)
        if (Material)
            Out.push_back(Material);
    // The waiting set is reported too: from SetIcons until the swap in Tick its materials are not
    // yet in the shown list.
    for (UMaterialInstanceConstant* Material : PendingMaterials)
        if (Material)
            Out.push_back(Material);
}

void UPellCityMapInstDesc::Init()
{
    // Keeps a repeated call from opening the scene a second time.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetLayer(DESC_LAYER);
    UIScene = OpenMapScene(DESC_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_OPEN)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_LOOP)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_CLOSE)));
}

void UPellCityMapInstDesc::ResetAndOpen()
{
    // Clearing the bit is enough to cancel a waiting set: Tick reads the pending arrays only while
    // it is set, and SetIcons overwrites them.
    DescFlags &= ~PCMDESC_Pending;
    ShownMaterials.clear();
    ShownLabels.clear();
    SetState(PELLWINDOW_OPENING);
}

void UPellCityMapInstDesc::SetIcons(const TArray<UMaterialInstanceConstant*>& Materials,
                                    const TArray<FPellCodes>& Labels, float IconListX, float IconListY)
{
    // Only the newest set survives; a second call before the swap replaces the one still waiting.
    // The shown set is left alone, so the old icons stay on the window while it hides.
    PendingMaterials = Materials;
    PendingLabels = Labels;
    PendingX = IconListX;
    PendingY = IconListY;
    DescFlags |= PCMDESC_Pending;
    Hide();
}

void UPellCityMapInstDesc::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Swapping only in the hidden state keeps the icons from changing in view. While the party
    // menu is open the bit stays set, so the test is repeated on each tick until the menu is gone.
    if (GetState() == PELLWINDOW_HIDDEN && (DescFlags & PCMDESC_Pending) && !IsPartyMenuOpen())
    {
        ShownMaterials = PendingMaterials;
        ShownLabels = PendingLabels;
        ShownX = PendingX;
        ShownY = PendingY;
        // An empty set is taken over as well, but the window then stays hidden. The bit is cleared
        // either way, so each set is used once.
        if (!ShownMaterials.empty())
        {
            SetDrawOffset(ShownX, ShownY);
            Show();
        }
        DescFlags &= ~PCMDESC_Pending;
    }
    else if (GetState() == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCityMapInstDesc::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    UPellGeneralWindow::Draw(Canvas);
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    if (!Canvas || !List)
        return;
    const FLinearColor Colour = GetColor();
    // Materials and labels pair up by index and the shorter list decides: 4 materials with 3
    // labels draw 3 items.
    const int32 Count = int32(std::min(ShownMaterials.size(), ShownLabels.size()));
    for (int32 I = 0; I < Count; ++I)
    {
        if (UUIObject* Plate = List->FindItem(W_ITEM_PLATE))
        {
            const FVector2D At = ItemPosition(*List, W_ITEM_PLATE, I);
            PellBattle_DrawWidgetTile(Canvas, Plate, At.X + DrawOffsetX, At.Y + DrawOffsetY, Colour);
        }
        // A null material leaves out only the picture; the plate and the label of that item are
        // still drawn.
        if (UUIObject* Icon = List->FindItem(W_ITEM_ICON); Icon && ShownMaterials[size_t(I)])
        {
            UMaterialInstanceConstant* Picture = ShownMaterials[size_t(I)];
            // The instance belongs to the location's icon data and is not a copy, so the colour
            // written here stays on it after the draw.
            Picture->SetVectorParameterValue(FName(TEXT("Color")), Colour);
            const FVector2D At = ItemPosition(*List, W_ITEM_ICON, I);
            PellBattle_DrawWidgetTile(Canvas, Icon, At.X + DrawOffsetX, At.Y + DrawOffsetY, Colour, Picture);
        }
        if (UUIObject* Label = List->FindItem(W_ITEM_LABEL))
        {
            const FVector2D At = ItemPosition(*List, W_ITEM_LABEL, I);
            PellBattle_DrawTextBox(Canvas, Label, At.X + DrawOffsetX, At.Y + DrawOffsetY,
                                   ShownLabels[size_t(I)], Colour);
        }
    }
}

void UPellCityMapInstDesc::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    ShownMaterials.clear();
    ShownLabels.clear();
    PendingMaterials.clear();
    PendingLabels.clear();
    PellWindow_CloseScene(UIScene);
}

// ---- City map ----

void UPellCityMap::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMapBase::AddReferencedObjects(Out);
    if (m_DecoNameEff)
        Out.push_back(m_DecoNameEff);
}

void UPellCityMap::Open(const FString& MapName)
{
    UPellMapBase::Open(MapName);
    // This scene serves only as a source for the effect's template and place, and is closed again
    // before Open returns. If it cannot be opened, the map runs without a city name.
    UUIScene* NameScene = OpenMapScene(NAME_SCENE);
    if (!NameScene)
        return;
    const FString City = PellMap_CityOfMapName(MapName);
    for (size_t I = 0; I < PELLMAP_CITY_CODES.size(); ++I)
    {
        if (City.IsEmpty() || !City.Equals(PELLMAP_CITY_CODES[I]))
            continue;
        // The widget number is the city's place in the code table plus 1, with two digits: index 0
        // gives vfx_cmap_cityname_01, index 9 gives vfx_cmap_cityname_10.
        const FString WidgetName = FString::Printf(TEXT("vfx_cmap_cityname_%02d"), int32(I) + 1);
        auto* Widget = Cast<UPellUIVFX>(NameScene->FindChildByName(FName(*WidgetName)));
        // Leaves the loop rather than the method, so that the scene is still closed below.
        if (!Widget || !Widget->m_Template)
            break;
        // The window system keeps no vertical screen adjustment: the
        // widget's place stands as it is.
        DecoX = Widget->GetLeft();
        DecoY = Widget->GetTop();
        DecoZ = 0.0f;
        m_DecoNameEff = CreateEffect(Widget->m_Template, false, FVector());
        if (m_DecoNameEff)
            SetComponentScreenPosition(*m_DecoNameEff, DecoX, DecoY, DecoZ);
        break;
    }
    PellWindow_CloseScene(NameScene);
}

void UPellCityMap::Close()
{
    ReleaseEffect(m_DecoNameEff);
    UPellMapBase::Close();
}

void UPellCityMap::Tick(float DeltaSeconds)
{
    UPellMapBase::Tick(DeltaSeconds);
    // Uses the coordinates stored by Open, since the widget they came from is gone with its scene.
    if (m_DecoNameEff)
        SetComponentScreenPosition(*m_DecoNameEff, DecoX, DecoY, DecoZ);
    StepFades(*this);
}

void UPellCityMap::Draw(FCanvas* Canvas)
{
    UPellMapBase::Draw(Canvas);
}

void UPellCityMap::Decide()
{
    // A null location means that no decision can start, and neither the mode nor Result is touched
    // from here on.
    int32 First = -1;
    FPellMapLocation* Location = StartDecision(*this, First);
    if (!Location)
        return;
    if (const int32 Chosen = FindSelected(Jumps, First, GetMapSelectWork(Location->LocationId)); Chosen >= 0)
    {
        const FPellMapJump& Jump = Jumps[size_t(Chosen)];
        Result.MapName = Jump.Destination;
        TakeJump(Result, Jump);
    }
    // Talk stays allowed for a destination inside a city. Extra switches it off without a test,
    // because the name it builds starts with the world prefix.
    SetTalkAllowed(!Contains(Result.MapName, WorldLocationPrefix));
    SetMode(PMAPMODE_FadeOut);
}

void UPellCityMap::Cancel()
{
    PlaySound(SOUND_Cancel);
    if (FPellMapLocation* Location = Current(*this))
    {
        const FString City = PellMap_CityOfLocation(Location->LocationId);
        // With no city the index is set to the list's size, which the range test below rejects:
        // with 12 locations Exit is 12, and the current location stays as it is.
        const int32 Exit = City.IsEmpty() ? int32(m_LocationInfo.size())
                                          : FindLocation(CityZonePrefix + City + CityExitSuffix);
        if (Exit < int32(m_LocationInfo.size()))
            m_CurLocationNo = Exit;
    }
    // Asked for again because the current location may have just changed; the cursor and the text
    // must follow the new one.
    if (FPellMapLocation* Location = Current(*this))
    {
        // The last argument switches the Z axis off, so the cursor glides in X and Y and keeps its
        // height.
        if (Cursor)
            Cursor->MoveTo(Location->X + Location->EffectOffsetX, Location->Y + Location->EffectOffsetY,
                           Location->Z + Location->EffectOffsetZ, CURSOR_RATE, true, true, false);
        ShowLocationText(*Location);
    }
    RestartMoveMessages(*this);
    HideDescWindow();
}

void UPellCityMap::Extra()
{
    SetMode(PMAPMODE_FadeOut);
    const FPellMapLocation* Location = Current(*this);
    const FString LocationId = Location ? Location->LocationId : FString();
    Result.MapName = WorldLocationPrefix + PellMap_CityOfLocation(LocationId);
    // The search may run with an empty id when there is no location; its result counts only if
    // Location is set too. Without a jump record for the location, FadeKind keeps its value.
    if (const int32 First = FindRecord(Jumps, LocationId); Location && First >= 0)
        Result.FadeKind = Jumps[size_t(First)].JumpFade;
    Result.Flags |= PMRF_Decided;
    Result.JumpValue = 0.0f;
    Result.JumpKind = 2;
    SetTalkAllowed(false);
}

UPellCityMapInstDesc* UPellCityMap::GetDescWindow()
{
    // The window is held by id and looked up at each use, so no pointer to it is kept here. An id
    // of 0 or less means that none was created.
    UPellWindowManager* W = Windows();
    return W && DescWindowId > 0 ? W->FindWindow<UPellCityMapInstDesc>(DescWindowId) : nullptr;
}

void UPellCityMap::OpenDescWindow()
{
    UPellWindowManager* W = Windows();
    if (!W)
        return;
    DescWindowId = W->CreateWindow<UPellCityMapInstDesc>();
    if (UPellCityMapInstDesc* Desc = GetDescWindow())
    {
        // The reset must come before the refresh: it clears the pending bit, so in the opposite
        // order the set just handed over would be lost. The refresh then asks the window to hide,
        // and the first icons appear through the window's tick.
        Desc->ResetAndOpen();
        RefreshDescWindow();
    }
}

void UPellCityMap::RefreshDescWindow()
{
    UPellCityMapInstDesc* Desc = GetDescWindow();
    const FPellMapLocation* Location = Current(*this);
    // With no current location the window keeps the set it has.
    if (Desc && Location)
        Desc->SetIcons(Location->IconMaterials, Location->IconLabels, Location->IconListX,
                       Location->IconListY);
}

void UPellCityMap::HideDescWindow()
{
    if (UPellCityMapInstDesc* Desc = GetDescWindow())
        Desc->Hide();
}
