// The map base: its records, opening and closing, the look-ups and the result.
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"

#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"

#include <set>

IMPLEMENT_CLASS(UPellMapBase)

using namespace PellMapBase;

namespace
{
// Location table columns.
constexpr int32 COL_Id = 1;
constexpr int32 COL_Label = 2;
constexpr int32 COL_Kind = 4;
constexpr int32 COL_Effect = 5;
constexpr int32 COL_X = 6;
constexpr int32 COL_Y = 7;
constexpr int32 COL_OffsetX = 8;
constexpr int32 COL_OffsetY = 9;
constexpr int32 COL_Link0 = 10;
constexpr int32 COL_Threshold = 14;
constexpr int32 COL_Text = 15;
// Eight icon slots take two columns each, the icon number and then its gate work id: 16 and 17, 18
// and 19, up to 30 and 31. The labels sit apart with one column per slot, so the icon in column 22
// is slot 3 and has its label in column 34 + 3 = 37.
constexpr int32 COL_IconFirst = 16;
constexpr int32 COL_IconLast = 30;
constexpr int32 COL_IconLabelBase = 34;
constexpr int32 COL_IconListX = 43;
constexpr int32 COL_IconListY = 44;
// Icon numbers above this name their icon in "word_map", the others in "word_character".
constexpr int32 ICON_CharacterLast = 7;

// The scene widgets that serve as the pattern for one marker kind. A kind's place in the arrays
// below is its number, and the table counts from 1: a kind cell of 2 becomes MarkerKind 1, the
// field widgets on the world map. The city map has a single entry, so there a cell other than 1
// gets no pattern.
struct FKindWidgets
{
    const TCHAR* Effect;
    const TCHAR* Box;
};
constexpr FKindWidgets WorldKinds[] = {{u"vfx_wmap_city_01", u"txb_wmap_city_01"},
                                       {u"vfx_wmap_field_01", u"txb_wmap_field_01"},
                                       {u"vfx_wmap_dungeon_01", u"txb_wmap_dungeon_01"},
                                       {u"vfx_wmap_battle_01", u"txb_wmap_battle_01"}};
constexpr FKindWidgets CityKinds[] = {{u"PellUIVFX_01", u"txb_cmap_point_01"}};

// A table that was not loaded reads as 0 here, as 0.0 in Float and as an empty string in Cell, so
// the loaders can read optional tables without a check of their own.
int32 Int(const UPellMenuData* T, int32 Row, int32 Col)
{
    return T ? T->GetCell(Row, Col).ToInt() : 0;
}
float Float(const UPellMenuData* T, int32 Row, int32 Col)
{
    return T ? float(T->GetCell(Row, Col).ToDouble()) : 0.0f;
}
FString Cell(const UPellMenuData* T, int32 Row, int32 Col)
{
    return T ? T->GetCell(Row, Col) : FString();
}

// The encoded text of a label in a word or message sheet; empty when none.
FPellCodes SheetText(int32 Sheet, const FString& Label)
{
    FPellCodes Codes;
    if (!Label.IsEmpty())
        PellWindow_FindSheetText(Sheet, Label, Codes);
    return Codes;
}

AQuorGameInfo* GameInfo()
{
    return GWorld ? Cast<AQuorGameInfo>(GWorld->GetGameInfo()) : nullptr;
}

// The field's own controller comes first; the world's player 0 stands in when there is no field or
// the field has no controller. The result can be null.
APlayerController* FindPlayerController()
{
    if (GQuorField)
        if (APlayerController* Controller = GQuorField->GetPlayerController())
            return Controller;
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}
} // namespace

// ---- Shared helpers ----

FString PellMap_CityOfMapName(const FString& Name)
{
    // Takes the first three of the last eight characters, so the length of the prefix does not
    // matter: "wm_abc_0001" ends in "abc_0001" and gives "abc". A name under eight characters
    // gives an empty string, which callers must treat as no city.
    return Name.Len() >= 8 ? Name.Right(8).Left(3) : FString();
}

// Unlike the look-up by map name this counts from the front, taking characters 14 to 16. The two
// read the same characters only in an id of exactly 22, where the last eight begin at 14.
FString PellMap_CityOfLocation(const FString& LocationId)
{
    return LocationId.Len() >= 17 ? LocationId.Mid(14, 3) : FString();
}

namespace PellMapBase
{
UPellMenuManager* Menus()
{
    return UPellMenuManager::GetInstance();
}
UPellWindowManager* Windows()
{
    return UPellWindowManager::GetInstance();
}
IDaxMenuField* MenuField()
{
    UPellMenuManager* M = Menus();
    return M ? M->GetFieldMenu() : nullptr;
}
void PlaySound(int32 N)
{
    PellWindow_PlaySound(N);
}
bool IsPartyMenuOpen()
{
    UPellMenuManager* M = Menus();
    const auto* Party = M ? M->GetMenuParty() : nullptr;
    return Party && Party->IsOpen();
}
FString PlainText(const FPellCodes& Codes)
{
    return PellMessageManager::ToPlainText(Codes);
}
// Without a game info the result is -1, as in GetAccessWork. IsShownLocation accepts neither
// value, so the location then counts as not shown.
int32 GetVisibleWork(const FString& Name)
{
    AQuorGameInfo* Game = GameInfo();
    return Game ? Game->WCMap_GetVisibleWork(Name) : -1;
}
int32 GetAccessWork(const FString& Name)
{
    AQuorGameInfo* Game = GameInfo();
    return Game ? Game->WCMap_GetAccessWork(Name) : -1;
}
void SetAccessWork(const FString& Name, int32 Value)
{
    if (AQuorGameInfo* Game = GameInfo())
        Game->WCMap_SetAccessWork(Name, Value);
}
} // namespace PellMapBase

// ---- Object ----

UPellMapBase::UPellMapBase() : FTickableObject(false) {}

UPellMapBase::~UPellMapBase() = default;

// The records hold plain pointers, so an object left out here could be collected while the map
// still uses it. The null test is needed because the icon effects and icon materials keep null
// entries as placeholders.
void UPellMapBase::AddReferencedObjects(TArray<UObject*>& Out)
{
    UObject::AddReferencedObjects(Out);
    auto Add = [&Out](UObject* Object)
    {
        if (Object)
            Out.push_back(Object);
    };
    for (FPellMapLocation& Location : m_LocationInfo)
    {
        Add(Location.MarkerPSC);
        Add(Location.m_NewPSC);
        for (UParticleSystemComponent* Icon : Location.IconPSCs)
            Add(Icon);
        for (UMaterialInstanceConstant* Material : Location.IconMaterials)
            Add(Material);
    }
    Add(Scene);
    Add(Camera);
    Add(Cursor);
    Add(m_IniLocaEffComp);
    Add(m_AppearPSC);
    for (UParticleSystem* Effect : Effects)
        Add(Effect);
    for (UParticleSystem* Effect : IconEffects)
        Add(Effect);
    Add(PlayerInput);
}

// Finds the class by name, so the base needs no header of the derived map. While no class of that
// name is registered, the map is treated as a city map.
bool UPellMapBase::IsWorldMap() const
{
    UClass* World = FindClass(TEXT("PellWorldMap"));
    return World && GetClass()->IsChildOf(World);
}

// The field answers first, then the link installed for messages. With neither, each work reads 0,
// which drops the gated icons in LoadLocations and fails a location whose threshold is above 0.
int32 UPellMapBase::GetWork(int32 Id)
{
    if (GQuorField)
        return GQuorField->GetWorkById(Id);
    const auto& Link = PellMessage_GetLinks().GetWorkById;
    return Link ? Link(Id) : 0;
}

bool UPellMapBase::PassesThreshold(const FPellMapLocation& Location)
{
    return GetWork(WORK_Progress) >= Location.Threshold;
}

// Access and visibility come from the copies in the record, which FindStartLocation fills, while
// the progress work is read anew on each call. A record whose copies are out of date therefore
// gives an out of date answer. The threshold is inclusive: progress 30 passes a threshold of 30.
bool UPellMapBase::IsShownLocation(const FPellMapLocation& Location)
{
    return (Location.AccessWork == 1 || Location.AccessWork == 3) &&
           (Location.VisibleWork == 1 || Location.VisibleWork == 2) && PassesThreshold(Location);
}

// ---- Look-ups ----

UPellCityMapInstDesc* UPellMapBase::GetDescWindow()
{
    return nullptr;
}

// A miss returns the number of locations, not -1, so callers must test against the size before
// indexing. With an empty list that value is 0. Of two equal ids the first is found.
int32 UPellMapBase::FindLocation(const FString& Name) const
{
    for (int32 I = 0; I < int32(m_LocationInfo.size()); ++I)
        if (m_LocationInfo[size_t(I)].LocationId.Equals(Name))
            return I;
    return int32(m_LocationInfo.size());
}

// Returns a copy, so changing it does not touch the table. A miss gives a default record, and of
// several jumps for the same location the first is taken.
FPellMapJump UPellMapBase::FindJump(const FString& Name) const
{
    for (const FPellMapJump& Jump : Jumps)
        if (Jump.JumpLocation.Equals(Name))
            return Jump;
    return {};
}

// The result is handed out only in the result mode; before that callers see an empty one, even if
// Result is already partly filled.
FPellMapResult UPellMapBase::GetResult() const
{
    return Mode == PMAPMODE_Result ? Result : FPellMapResult{};
}

// On the world map one city, known by the code its id ends in, has its view point raised to a
// minimum Y. Only the returned point changes: the record and the marker stay where the table put
// them.
FVector UPellMapBase::GetCameraPointOver(const FPellMapLocation& Location, float Z) const
{
    float Y = Location.Y;
    if (IsWorldMap() && Y < PELLMAP_SPECIAL_CITY_MIN_Y && Location.LocationId.EndsWith(PELLMAP_CITY_CODES[9]))
        Y = PELLMAP_SPECIAL_CITY_MIN_Y;
    return FVector(Location.X, Y, Z);
}

// The present camera height is passed on as the target Z, so the move is sideways only. The range
// test also absorbs the value FindLocation returns on a miss.
void UPellMapBase::MoveCameraOver(int32 Index)
{
    if (!Camera || Index < 0 || Index >= int32(m_LocationInfo.size()))
        return;
    const FVector To = GetCameraPointOver(m_LocationInfo[size_t(Index)], Camera->Location.Z);
    Camera->MoveTo(To.X, To.Y, To.Z, MoveRate, true, true, true);
}

void UPellMapBase::ShowLocationText(const FPellMapLocation& Location)
{
    if (UPellMenuManager* M = Menus())
        M->SetInfoMessage4(PlainText(Location.LongText), 0.0f);
}

// ---- Effects ----

UParticleSystemComponent* UPellMapBase::CreateEffect(UParticleSystem* Template, bool bUIEffect, const FVector& Where)
{
    // UI effects hang on the UI effect actor, map effects on the global VFX actor. Template, flag
    // and position are set before the attach, so the holder receives a complete component. Without
    // a holder the component is still returned, unattached. Template may be null, as for an icon
    // number without an effect. The caller owns the result and gives it back through
    // ReleaseEffect.
    AActor* Holder = bUIEffect ? PellUI_GetEffectActor() : static_cast<AActor*>(FVFXVorlManager::GetVFXGlobalActor());
    auto* Component = ConstructObject<UParticleSystemComponent>(UVFXParticleSystemComponent::StaticClass(),
                                                                GetTransientPackage(), NAME_None, RF_Transient);
    Component->SetTemplate(Template);
    if (bUIEffect)
        Component->VFXFlags |= PSCFLAG_UIEffect;
    Component->Translation = Where;
    if (Holder)
        Holder->AttachComponent(Component);
    return Component;
}

// Takes the pointer by reference and clears it, so a second call on the same field does nothing.
// The component leaves its holder first, so that the actor does not keep one that is about to be
// killed.
void UPellMapBase::ReleaseEffect(UParticleSystemComponent*& Component)
{
    if (!Component)
        return;
    if (AActor* Holder = Component->GetOwner())
        Holder->DetachComponent(Component);
    Component->ReleaseVFX();
    Component->MarkPendingKill();
    Component = nullptr;
}

// ---- Opening ----

void UPellMapBase::LoadEffects()
{
    // Each common name takes a slot even when its load yields null, which keeps the EFFECT_
    // indices pointing at the right entry.
    Effects.clear();
    for (const TCHAR* Name : CommonEffects)
        Effects.push_back(LoadObject<UParticleSystem>(EffectPackage, Name));
    IconEffects.clear();
    if (IsWorldMap())
        return;
    const UPellMenuData* Marks = UPellMenuData::Load(FuncPackage + Suffix, TEXT("icon_field_mark"));
    for (int32 Row = 0; Marks && Row < Marks->GetRowCount(); ++Row)
    {
        const FString Effect = Marks->GetCell(Row, 3);
        const int32 Number = Marks->GetCell(Row, 1).ToInt();
        // The number is used directly as an index, so the range limit also bounds the array at 256
        // entries. A first row with number 12 grows the array to 13 and leaves slots 0 to 11 null
        // until their own rows come. A repeated number replaces the earlier effect.
        if (Effect.IsEmpty() || Number < 0 || Number > 255)
            continue;
        if (int32(IconEffects.size()) <= Number)
            IconEffects.resize(size_t(Number) + 1, nullptr);
        IconEffects[size_t(Number)] = LoadObject<UParticleSystem>(IconPackage, *Effect);
    }
}

void UPellMapBase::BuildMarkerKinds()
{
    // Copies position, size and font settings from the pattern widgets. The scene must be open by
    // now, and LoadLocations must come later, since it copies these values into each record.
    MarkerKinds.clear();
    const bool bWorld = IsWorldMap();
    const FKindWidgets* Kinds = bWorld ? WorldKinds : CityKinds;
    const int32 Count = bWorld ? int32(std::size(WorldKinds)) : int32(std::size(CityKinds));
    for (int32 I = 0; I < Count; ++I)
    {
        FPellMapMarkerKind Kind;
        auto* Effect = Scene ? Cast<UPellUIVFX>(Scene->FindChildByName(FName(Kinds[I].Effect))) : nullptr;
        auto* Box = Scene ? Cast<UPellUITextBox>(Scene->FindChildByName(FName(Kinds[I].Box))) : nullptr;
        if (Effect)
        {
            Kind.EffectX = Effect->GetLeft();
            Kind.EffectY = Effect->GetTop();
        }
        if (Box)
        {
            Kind.BoxX = Box->GetLeft();
            Kind.BoxY = Box->GetTop();
            Kind.BoxWidth = Box->GetWidth();
            Kind.BoxHeight = Box->GetHeight();
            Kind.FontNo = Box->m_FontNo;
            Kind.FontScale[0] = Box->m_FontScale[0];
            Kind.FontScale[1] = Box->m_FontScale[1];
            Kind.CharSpacing = Box->m_CharSpacing;
            Kind.LineSpacing = Box->m_LineSpacing;
        }
        // A kind with a missing widget is still added, only marked as not present. Skipping it
        // would shift the numbers of the kinds after it.
        Kind.bPresent = Effect && Box;
        MarkerKinds.push_back(Kind);
    }
}

void UPellMapBase::LoadLocations(UPellMenuData* Table, UPellMenuData* IconMaterialTable)
{
    // Appends to m_LocationInfo without clearing it; Close empties the list. OpenedName,
    // IconEffects and MarkerKinds must be set beforehand, because the city filter, the icons and
    // the label boxes are taken from them.
    const bool bWorld = IsWorldMap();
    const FString MapCity = PellMap_CityOfMapName(OpenedName);
    const int32 LongSheet = bWorld ? QuorPlanSheet::msg_location : QuorPlanSheet::msg_cityzone;
    const int32 LabelSheet = bWorld ? QuorPlanSheet::word_location : QuorPlanSheet::word_map;
    PellMessageManager& Texts = PellMessageManager::Get();
    for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
    {
        FPellMapLocation L;
        L.LocationId = Cell(Table, Row, COL_Id);
        L.LabelKey = Cell(Table, Row, COL_Label);
        L.MarkerKind = Int(Table, Row, COL_Kind) - 1;
        L.MarkerEffectName = Cell(Table, Row, COL_Effect);
        L.X = Float(Table, Row, COL_X);
        L.Y = Float(Table, Row, COL_Y);
        L.Z = 0.5f;
        L.LabelOffsetX = Float(Table, Row, COL_OffsetX);
        L.LabelOffsetY = Float(Table, Row, COL_OffsetY);
        for (int32 D = 0; D < 4; ++D)
            L.Links[size_t(D)] = Cell(Table, Row, COL_Link0 + D);
        L.Threshold = Int(Table, Row, COL_Threshold);
        L.TextKey = Cell(Table, Row, COL_Text);
        // A city map keeps the rows of its own city; an id or a map name too
        // short to hold a city code belongs to none.
        if (!bWorld)
        {
            // The filter runs before any effect or text is created, so a skipped row leaves
            // nothing behind to release. The row's city is read from the end of its id, by the
            // same rule as for the map name.
            const FString RowCity = PellMap_CityOfMapName(L.LocationId);
            if (RowCity.IsEmpty() || MapCity.IsEmpty() || !RowCity.Equals(MapCity))
                continue;
        }
        L.MarkerPSC = CreateEffect(LoadObject<UParticleSystem>(EffectPackage, *L.MarkerEffectName), false,
                                   FVector(L.X, L.Y, 0.5f));
        if (L.MarkerKind >= 0 && L.MarkerKind < int32(MarkerKinds.size()))
        {
            const FPellMapMarkerKind& Kind = MarkerKinds[size_t(L.MarkerKind)];
            L.LabelBoxX = Kind.BoxX;
            L.LabelBoxY = Kind.BoxY;
            L.LabelBoxZ = 0.0f;
            L.LabelBoxWidth = Kind.BoxWidth;
            L.LabelBoxHeight = Kind.BoxHeight;
            L.EffectOffsetX = Kind.EffectX;
            L.EffectOffsetY = Kind.EffectY;
            L.EffectOffsetZ = Kind.EffectZ;
        }
        L.R = L.G = L.B = L.A = 1.0f;
        if (!bWorld)
        {
            for (int32 Col = COL_IconFirst; Col <= COL_IconLast; Col += 2)
            {
                // An empty gate means no condition; otherwise the icon needs a work that is not 0.
                // A skipped slot takes no entry, so list positions are not slot numbers: if slot 0
                // is gated off, slot 1 becomes entry 0, yet its label still comes from column 35.
                const FString Gate = Cell(Table, Row, Col + 1);
                if (!Gate.IsEmpty() && GetWork(Gate.ToInt()) == 0)
                    continue;
                const FString IconCell = Cell(Table, Row, Col);
                if (IconCell.IsEmpty())
                    continue;
                const int32 Icon = IconCell.ToInt();
                UParticleSystem* Template =
                    Icon >= 0 && Icon < int32(IconEffects.size()) ? IconEffects[size_t(Icon)] : nullptr;
                // The component is made even when the number has no effect, because IconPSCs,
                // IconMaterials and IconLabels are matched by position and must grow together. It
                // starts hidden.
                UParticleSystemComponent* Component = CreateEffect(Template, true, FVector());
                SetShown(Component, false);
                L.IconPSCs.push_back(Component);
                // Table rows count from 0 and the icon numbers from 1, so icon 8 reads row 7. A
                // blank cell adds a null material to keep the three lists equally long.
                const FString Material = Cell(IconMaterialTable, Icon - 1, 3);
                L.IconMaterials.push_back(
                    Material.IsEmpty() ? nullptr : LoadObject<UMaterialInstanceConstant>(IconPackage, *Material));
                const FString IconLabel = Cell(Table, Row, (Col - COL_IconFirst) / 2 + COL_IconLabelBase);
                L.IconLabels.push_back(SheetText(
                    Icon > ICON_CharacterLast ? QuorPlanSheet::word_map : QuorPlanSheet::word_character, IconLabel));
            }
        }
        L.IconListX = Float(Table, Row, COL_IconListX);
        L.IconListY = Float(Table, Row, COL_IconListY);
        L.LongText = SheetText(LongSheet, L.TextKey);
        L.LabelText = SheetText(LabelSheet, L.LabelKey);
        // A copy rather than a reference, so that a kind out of range can fall back on the default
        // font settings. The text is created even for an empty label, and Close releases the
        // handle.
        const FPellMapMarkerKind Kind = L.MarkerKind >= 0 && L.MarkerKind < int32(MarkerKinds.size())
                                            ? MarkerKinds[size_t(L.MarkerKind)]
                                            : FPellMapMarkerKind{};
        L.LabelHandle = Texts.CreateText(L.LabelText, 0.0f, 0.0f, PellFontManager::GetFont(0), L.R, L.G, L.B, L.A,
                                         Kind.FontScale[0], Kind.FontScale[1], float(Kind.CharSpacing),
                                         float(Kind.LineSpacing), 0, 0, 0.0f, 0.0f);
        m_LocationInfo.push_back(std::move(L));
    }
}

// No city filter applies here: a city map holds the jumps of the whole table, and FindJump picks
// one by its location id.
void UPellMapBase::LoadJumps(UPellMenuData* Table)
{
    for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
    {
        FPellMapJump J;
        J.Column1 = Cell(Table, Row, 1);
        J.JumpLocation = Cell(Table, Row, 2);
        J.SelectValue = Int(Table, Row, 3);
        J.Destination = Cell(Table, Row, 4);
        J.Column5 = Cell(Table, Row, 5);
        J.JumpNumber = Int(Table, Row, 6);
        J.CityEntry = Cell(Table, Row, 7);
        J.JumpFade = Int(Table, Row, 8);
        J.JumpKindValue = Int(Table, Row, 9);
        J.JumpOption = Int(Table, Row, 10);
        Jumps.push_back(std::move(J));
    }
}

void UPellMapBase::LoadMessages(UPellMenuData* Table)
{
    for (int32 Row = 0; Table && Row < Table->GetRowCount(); ++Row)
    {
        FPellMapMessage M;
        M.MessageType = Int(Table, Row, 1);
        M.Column2 = Int(Table, Row, 2);
        M.ResourceName = Cell(Table, Row, 3);
        M.MessageLabel = Cell(Table, Row, 4);
        M.NextMessage = Int(Table, Row, 5);
        M.Trigger = Int(Table, Row, 6);
        M.LocationName = Cell(Table, Row, 7);
        M.WorkId = Int(Table, Row, 8);
        M.WorkMin = Int(Table, Row, 9);
        M.WorkMax = Int(Table, Row, 10);
        if (Int(Table, Row, 11) != 0)
            M.MessageBits |= PMMB_ForceYes;
        Messages.push_back(std::move(M));
    }
    // Must follow the reading of all rows, and on a city map also the final choice of
    // m_CurLocationNo. That is why Open loads the messages after the saved location has been
    // applied.
    ResolveMessageLocations();
}

// Three outcomes are possible: -1 for a message without a location or, on a city map, one of
// another city; a valid index; or the number of locations when the name is not in the list. The
// last is not negative, so a test for -1 alone does not catch it. The current city comes from the
// selected location, so the result belongs to that selection.
void UPellMapBase::ResolveMessageLocations()
{
    const bool bWorld = IsWorldMap();
    const FString CurrentCity =
        m_CurLocationNo >= 0 && m_CurLocationNo < int32(m_LocationInfo.size())
            ? PellMap_CityOfLocation(m_LocationInfo[size_t(m_CurLocationNo)].LocationId)
            : FString();
    for (FPellMapMessage& M : Messages)
    {
        M.MessageLocation = -1;
        if (M.LocationName.IsEmpty())
            continue;
        if (bWorld)
            M.MessageLocation = FindLocation(M.LocationName);
        else
        {
            const FString City = PellMap_CityOfLocation(M.LocationName);
            if (!City.IsEmpty() && City.Equals(CurrentCity))
                M.MessageLocation = FindLocation(M.LocationName);
        }
    }
}

// Besides choosing the start, this loop fills the access and visibility copies of every record,
// which IsShownLocation and CreateNewMarks rely on. The world map takes the named location whether
// it is shown or not.
void UPellMapBase::FindStartLocation()
{
    const bool bWorld = IsWorldMap();
    const int32 Named = FindLocation(OpenedName);
    int32 Start = -1;
    for (int32 I = 0; I < int32(m_LocationInfo.size()); ++I)
    {
        FPellMapLocation& L = m_LocationInfo[size_t(I)];
        L.AccessWork = GetAccessWork(L.LocationId);
        L.VisibleWork = GetVisibleWork(L.LocationId);
        if (bWorld || !IsShownLocation(L))
            continue;
        // The first shown location is taken, and the named one replaces it if it is shown too.
        // With 2, 5 and 7 shown, the name at 5 gives 2, then 5, and 7 changes nothing. If the name
        // is at 3, which is hidden, the start stays 2.
        if (Start < 0 || I == Named)
            Start = I;
    }
    // With no shown location the named index is used. It may equal the list size, which the next
    // test catches; on an empty list it stays 0, so later users still have to check the range.
    m_CurLocationNo = Start >= 0 ? Start : Named;
    // A name of no location would leave the screen without a selection to
    // move from: the first location stands in.
    if (m_CurLocationNo >= int32(m_LocationInfo.size()) && !m_LocationInfo.empty())
    {
        warnf(TEXT("Map %s: no location of that name; opening on %s"), *OpenedName,
              *m_LocationInfo[0].LocationId);
        m_CurLocationNo = 0;
    }
}

// Needs the works read by FindStartLocation. Access 1 earns the mark while access 3, though also
// shown, does not. The mark is a UI effect placed at the marker's position.
void UPellMapBase::CreateNewMarks()
{
    UParticleSystem* NewMark = Effects.size() > size_t(EFFECT_NewCity)
                                   ? Effects[size_t(IsWorldMap() ? EFFECT_NewWorld : EFFECT_NewCity)]
                                   : nullptr;
    for (FPellMapLocation& L : m_LocationInfo)
        if (L.AccessWork == 1 && L.VisibleWork != 0)
            L.m_NewPSC = CreateEffect(NewMark, true, L.MarkerPSC ? L.MarkerPSC->Translation : FVector());
}

void UPellMapBase::SetupCamera()
{
    if (!GWorld)
        return;
    Camera = Cast<APellCameraActor>(GWorld->SpawnActor(APellCameraActor::StaticClass()));
    if (!Camera)
        return;
    Camera->SetFlags(RF_Transient);
    Camera->FOVAngle = CAMERA_FOV;
    if (APlayerController* Controller = FindPlayerController(); Controller && Controller->GetViewTarget() != Camera)
        Controller->SetViewTarget(Camera);
    FVector At(0.0f, 0.0f, CITY_CAMERA_HEIGHT);
    // The world camera starts above the selected location, the city camera above the origin.
    // Without a valid selection the world map uses the origin as well, at its own height.
    if (IsWorldMap())
        At = m_CurLocationNo >= 0 && m_CurLocationNo < int32(m_LocationInfo.size())
                 ? GetCameraPointOver(m_LocationInfo[size_t(m_CurLocationNo)], WORLD_CAMERA_HEIGHT)
                 : FVector(0.0f, 0.0f, WORLD_CAMERA_HEIGHT);
    CameraX = At.X;
    CameraY = At.Y;
    CameraZ = At.Z;
    Camera->SetLocation(At);
    Camera->MoveTo(At.X, At.Y, At.Z, 0.5f, true, true, false);
    // Rotations count 65536 to a full turn, so -16384 is -90 degrees: the camera looks straight
    // down.
    CameraPitch = -16384;
    CameraYaw = 0;
    CameraRoll = 0;
    Camera->SetRotation(FRotator(CameraPitch, CameraYaw, CameraRoll));
}

void UPellMapBase::Open(const FString& MapName)
{
    // The steps below depend on each other: the scene gives the marker kinds, these and the
    // effects feed the locations, the locations give the start, and messages, camera and cursor
    // need the final selection.
    const bool bWorld = IsWorldMap();
    OpenedName = MapName;
    Suffix = Pell_CurrentLanguageSuffix();
    SetMode(PMAPMODE_FadeIn);

    MoveRate = 0.25f;
    // Only the named bits are cleared; other bits in these words carry over from an earlier
    // opening.
    ViewFlags &= ~(PMAP_ViewBit0 | PMAP_WholeView | PMAP_TextShown);
    InputFlags &= ~(PMAP_PartyMenuOpen | PMAP_InputStarted | PMAP_DecidePending | PMAP_ExtraPending);
    LineFlags |= PMAP_LinesShown;
    MessageFlags &= ~PMAP_MessagesRunning;
    TalkFlags &= ~PMAP_TalkDone;
    MessageWindowId = -1;
    LineTriggerTrue = -1;
    LineTriggerFalse = -1;
    TalkWindowId = -1;
    MessageCursor = 0;
    Decision = PMAP_DECISION_None;
    Result.MapName = FString();

    // An input object set earlier is kept. Otherwise the controller's is used, or the one the
    // window code finds when there is no controller or it has no input.
    if (!PlayerInput)
    {
        APlayerController* Controller = FindPlayerController();
        PlayerInput = Controller && Controller->PlayerInput ? static_cast<UObject*>(Controller->PlayerInput)
                                                            : PellWindow_FindInput();
    }

    FString Error;
    if (UUIScene* Loaded = UUIScene::LoadScene(ScenePackage + Suffix, bWorld ? TEXT("ui_wmap_02") : TEXT("ui_cmap_01"),
                                               Error))
    {
        Loaded->SceneFlags &= ~UISCENEFLAG_0800;
        UUISceneClient* Client = GetUISceneClient();
        Scene = Client ? Client->OpenScene(Loaded, nullptr) : nullptr;
        // A zero-length update runs before BuildMarkerKinds reads the positions and sizes of the
        // widgets.
        if (Scene)
            Scene->UpdateScene(0.0f);
    }

    LoadEffects();
    BuildMarkerKinds();

    const FString Package = DataPackage + Suffix;
    UPellMenuData* LocationTable = UPellMenuData::Load(Package, bWorld ? TEXT("worldmap_data") : TEXT("citymap_data"));
    UPellMenuData* JumpTable =
        UPellMenuData::Load(Package, bWorld ? TEXT("worldmap_jump_data") : TEXT("citymap_jump_data"));
    UPellMenuData* IconMaterials =
        bWorld ? nullptr : UPellMenuData::Load(FuncPackage + Suffix, TEXT("icon_field_mark_mat"));
    LoadLocations(LocationTable, IconMaterials);
    LoadJumps(JumpTable);
    FindStartLocation();
    CreateNewMarks();

    UPellMapManager* Manager = UPellMapManager::GetInstance();
    // A saved location of -1 means that nothing was saved. The two saved indices are checked
    // separately, so a valid home survives a bad current location: with 10 locations, a saved 12
    // and home 4 give the start location and home 4.
    if (Manager && Manager->SavedCurrentLocation != -1)
    {
        // Indices from a save that lie outside this map's table fall back on
        // the start location.
        const int32 Count = int32(m_LocationInfo.size());
        const int32 Start = m_CurLocationNo;
        m_CurLocationNo = Manager->SavedCurrentLocation;
        HomeLocation = Manager->SavedHomeLocation;
        if (m_CurLocationNo < 0 || m_CurLocationNo >= Count)
        {
            warnf(TEXT("Map %s: saved location %d lies outside its %d locations"), *MapName, m_CurLocationNo, Count);
            m_CurLocationNo = Start;
        }
        if (HomeLocation < 0 || HomeLocation >= Count)
            HomeLocation = Start;
    }
    else
        HomeLocation = m_CurLocationNo;

    LoadMessages(UPellMenuData::Load(Package, bWorld ? TEXT("wm_message") : TEXT("cm_message")));
    SetupCamera();

    const bool bHasCurrent = m_CurLocationNo >= 0 && m_CurLocationNo < int32(m_LocationInfo.size());
    // Points into m_LocationInfo, so no location may be added or removed while it is in use below.
    const FPellMapLocation* Current = bHasCurrent ? &m_LocationInfo[size_t(m_CurLocationNo)] : nullptr;
    // Created even without a current location, then at the origin, so the lines after it can use
    // the component directly. It stays hidden at this stage.
    m_IniLocaEffComp = CreateEffect(
        LoadObject<UParticleSystem>(EffectPackage, bWorld ? TEXT("ui_wmp_nowpoint_001") : TEXT("ui_cmp_nowpoint_001")),
        false, Current ? FVector(Current->X, Current->Y, Current->Z) : FVector());
    m_IniLocaEffComp->Scale = 1.0f;
    SetShown(m_IniLocaEffComp, false);

    Cursor = ConstructObject<UPellCursor3D>(UPellCursor3D::StaticClass(), GetTransientPackage());
    Cursor->Create(bWorld ? PCUR3D_KIND_WORLD : PCUR3D_KIND_CITY);
    if (Current)
        Cursor->SetPosition(Current->X, Current->Y, 10.0f);
    SetShown(Cursor->Effect, false);

    // The opening talk is still to come only if the work is not 0, a map manager exists and its
    // flag allows it. Failing any one of these, the talk counts as done from the start.
    if (GetWork(WORK_OpeningTalkAllowed) == 0 || !Manager || (Manager->Flags & PMMF_TalkAllowed) == 0)
        TalkFlags |= PMAP_TalkDone;

    // Comes after the locations and the selection are ready. Close destroys this window again, on
    // a city map only.
    if (!bWorld)
        OpenDescWindow();

    if (UPellMenuManager* M = Menus())
    {
        M->SetMenuEnable(ENABLE_MapUp, 1);
        M->SetMenuEnable(ENABLE_MapOpened, 1);
    }
}

// ---- Closing ----

void UPellMapBase::Close()
{
    // Gives back what Open created, in particular the effects and label texts, which the defaulted
    // destructor does not release. The scene goes first, while the records are still intact.
    PellWindow_CloseScene(Scene);
    if (!IsWorldMap())
        if (UPellWindowManager* W = Windows())
            W->DestroyWindow(DescWindowId);

    PellMessageManager& Texts = PellMessageManager::Get();
    for (FPellMapLocation& L : m_LocationInfo)
    {
        // Components and the label text are released one by one, while the materials are loaded
        // assets and are merely dropped. This must come before the list is cleared, since the
        // records hold the pointers and handles needed for it.
        ReleaseEffect(L.MarkerPSC);
        ReleaseEffect(L.m_NewPSC);
        for (UParticleSystemComponent*& Icon : L.IconPSCs)
            ReleaseEffect(Icon);
        L.IconPSCs.clear();
        L.IconMaterials.clear();
        L.IconLabels.clear();
        Texts.ReleaseText(L.LabelHandle);
    }
    m_LocationInfo.clear();
    Jumps.clear();
    Messages.clear();

    if (Cursor)
    {
        Cursor->Release();
        Cursor->MarkPendingKill();
        Cursor = nullptr;
    }
    if (Camera)
    {
        Camera->FOVAngle = 90.0f;
        Camera->Destroy();
        Camera = nullptr;
    }
    ReleaseEffect(m_IniLocaEffComp);
    ReleaseEffect(m_AppearPSC);
    // The templates are loaded assets: clearing the lists only ends this map's references to them.
    // It follows the release of the components made from them.
    Effects.clear();
    IconEffects.clear();

    if (IDaxMenuField* Field = MenuField())
    {
        Field->ClearMessage(true);
        Field->ClearMessage(false);
    }
    if (UPellMenuManager* M = Menus())
    {
        M->ClearInfoMessage4();
        // Undoes only the first of the two switches Open set; ENABLE_MapOpened is left as it is.
        M->SetMenuEnable(ENABLE_MapUp, 0);
    }
    // Runs on each closing, for both kinds of map and also without a menu manager.
    Script_BattleChain_Reset();
}
