/*
 * Shows the targetable unions of the battle as a strip filled from the right, and moves a cursor
 * over it to choose the acting union's target. RebuildList copies the listed rows of
 * t_union_battle into m_UnionInfo, sorts them and puts the cursor on the current target; Tick then
 * settles a pending lock-up question, cycles effects, takes keys and eases numbers and slides, and
 * Draw lays the result out on scene 58. A move that would leave signal kind 0 is undone, kept as
 * bits in m_LockupConfirm and replayed by TakeLockupAnswer on a later tick. Entries hold effects
 * and material instances, so the list has to go through ReleaseEntries before it is emptied. Data
 * of other windows is asked from the links first and from the battle menu second.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleSwitchTargetList)

namespace
{
// Widgets of scene 58.
constexpr int32 W_START = 166;
constexpr int32 W_MAIN = 143; // the strip's panel: every position is summed up to it
constexpr int32 W_END = 165;
constexpr int32 W_LIST = 150; // eight columns, one entry each
constexpr int32 W_FRONT = 154;
constexpr int32 W_BACK = 3;
constexpr int32 W_HIGHLIGHT = 1;
constexpr int32 W_MARK_7 = 278;
constexpr int32 W_FACE = 155;
constexpr int32 W_GAUGE_MEASURED = 157; // types 3 and 6
constexpr int32 W_GAUGE_FULL = 17;      // types 4 and 5
constexpr int32 W_LABEL = 297;
constexpr int32 W_TYPE_PLATE_A = 159; // types 3 and 6
constexpr int32 W_TYPE_PLATE_B = 15;  // types 4 and 5
constexpr int32 W_LETTER = 160;
constexpr int32 W_SITUATION = 161;
constexpr int32 W_STATUS = 262;
constexpr int32 W_PARTNERS = 18;
constexpr int32 W_PARTNER_PLATE = 123;
constexpr int32 W_PARTNER_NUMBER = 124;
constexpr int32 W_UNITS = 162;
constexpr int32 W_UNIT_BASE = 163;
constexpr int32 W_UNIT_DOT = 268;
constexpr int32 W_CURSOR = 151;
constexpr int32 W_BAR = 145;
constexpr int32 W_BAR_LEFT = 147;
constexpr int32 W_BAR_RIGHT = 146;
constexpr int32 W_LABEL_A = 149;
constexpr int32 W_LABEL_B = 148;
// Mark images by bit of the record's image bits.
constexpr std::array<std::pair<int32, uint32>, 4> GMarks = {
    {{10, 1u << 2}, {271, 1u << 3}, {273, 1u << 4}, {274, 1u << 5}}};
// DrawBar pushes both end caps this far into the bar, so that no gap shows between the three
// pieces.
constexpr float BAR_CAP_OVERLAP = 10.0f;
constexpr float CURSOR_RATE = 0.5f;
constexpr int32 CURSOR_KIND = 1;

// t_union_battle
constexpr int32 U_ENABLE = 1;          // u8
constexpr int32 U_TYPE = 2;            // s16
// Five consecutive ids at offsets 14, 16, 18, 20 and 22. An id of -1 marks an empty slot, which
// BuildEntry skips.
constexpr int32 U_UNITS = 14;          // five s16
constexpr int32 U_TARGET_DEFAULT = 36; // s16
constexpr int32 U_TOTAL_DAMAGE = 384;
constexpr int32 U_SORT = 664; // s16
// The row size asked for must reach past the last field used: U_SORT at 664 plus its two bytes
// gives 666. Reading a field that lies further back in the row means raising this as well.
constexpr int32 U_BYTES = U_SORT + 2;
// t_unit_battle
constexpr int32 UNIT_MONSTER = 12; // s16
constexpr int32 UNIT_BAD_STATUS1 = 448;
constexpr int32 UNIT_BAD_STATUS2 = 452;
// Ends after the second status word: 452 plus four bytes gives 456.
constexpr int32 UNIT_BYTES = UNIT_BAD_STATUS2 + 4;
// t_battle_mainwork row 0: the active union's target.
constexpr int32 MAIN_ACTIVE_TARGET = 56;
// battle_lockup: the situation icon, 255 for none.
constexpr int32 LOCKUP_ICON = 3;
constexpr int32 LOCKUP_NO_ICON = 255;
// The mini situation did not change since the last query.
constexpr int32 MINI_UNCHANGED = 1000;
// Entries of the battle menu's effect list used for a fumble.
constexpr int32 FUMBLE_TEMPLATES[2] = {3, 5};
// Where a new situation signal waits until drawing places it.
constexpr float SIGNAL_PARK_Y = -1000.0f;

// These names must match the parameter names inside the materials. Being built once, they spare
// the drawing code a string lookup for each plate.
const FName NColor(TEXT("Color"));
const FName NColor2(TEXT("Color_2"));
const FName NAnimSwitch(TEXT("anim_switch"));
const FName NAnimSpeed(TEXT("anim_speed"));
const FName NFace(TEXT("Face"));
const FName NSaido(TEXT("saido"));
const FName NScale(TEXT("Scale"));

// The numbers 2 and 3 agree with the count of arguments that the calls below pass after the result
// variable. Changing the arguments of a call means changing the number here too.
FBattleFunctionRef GGetTargetUnionId{"Script2Menu_Lockup_GetTargetUnionId", 2};
FBattleFunctionRef GGetMiniSituation{"Script2Menu_Lockup_GetMiniSituation", 3};

// Copies the bytes instead of casting the pointer, because a sheet row gives no promise of
// alignment. The caller must have asked for a row of at least Offset + 4 bytes.
int32 _Int(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

const uint8* _UnionRow(int32 Union)
{
    return PellSheet_FindRow(QuorPlanSheet::t_union_battle, Union, U_BYTES);
}

// Decides who appears in the strip: the row must be enabled and its type be 3, 4, 5 or 6.
// RebuildList and UpdateUnionValues share this test, so a row that stops passing it keeps its
// entry until the next rebuild but gets no more updates.
bool _IsListed(const uint8* Row)
{
    const int32 Type = PellSheet_ReadShort(Row, U_TYPE);
    return Row[U_ENABLE] != 0 && Type >= 3 && Type <= 6;
}

// The target held by the battle's main work row. It is -1 when that row cannot be found, which the
// callers treat like having no target.
int32 _ActiveTarget()
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_battle_mainwork, 0, MAIN_ACTIVE_TARGET + 4);
    return Row ? _Int(Row, MAIN_ACTIVE_TARGET) : -1;
}

// A rooted instance of the widget's material; null (with a warning naming
// the member) when it cannot be made, or when the widget has no material.
UMaterialInstanceConstant* _MakeInstance(UUIObject* Widget, const TCHAR* Member)
{
    // A non-null result is the caller's to give back; ReleaseEntry does so through
    // PellBattle_ReleaseMaterial for the instances BuildEntry stores.
    UMaterialInterface* Parent = PellBattle_ParentMaterialOf(Widget);
    return Parent ? PellBattle_NewMaterial(Parent, Member) : nullptr;
}

// Accepts null, so a caller may pass on an effect whose creation failed without testing it first,
// as StartFumble does.
void _SetShown(UParticleSystemComponent* Effect, bool bOn)
{
    if (Effect)
        Effect->SetDisp2(bOn, true);
}

// Null for an index outside the array. The sign is tested before the cast, since -1 turned into
// size_t would become a huge number. The pointer leads into the array and is stale once the array
// is rebuilt or sorted.
template <class T> T* _At(TArray<T>& Array, int32 Index)
{
    return Index >= 0 && size_t(Index) < Array.size() ? &Array[size_t(Index)] : nullptr;
}

UParticleSystem* _Template(const TArray<UParticleSystem*>& List, int32 Index)
{
    return Index >= 0 && size_t(Index) < List.size() ? List[size_t(Index)] : nullptr;
}

// ---- What other windows hold (their classes may not carry these yet) ----

// The union status list's row under its cursor, or null.
template <class TList> FPellUnionInfo* _CursorRowOf(TList* List)
{
    // The members are looked for at compile time. A list class without both of them makes the
    // function return null instead of breaking the build, and this works only because List is a
    // template type.
    if constexpr (requires {
                      List->m_UnionInfo;
                      List->Cursor;
                  })
    {
        if (List)
            return _At(List->m_UnionInfo, List->Cursor);
    }
    (void)List;
    return nullptr;
}

template <class TList> FPellUnionInfo* _RowOfUnion(TList* List, int32 Union)
{
    // Searches by union id, so the result does not depend on where the other list's cursor stands.
    // Null when the list is null, has no such member or holds no such union.
    if constexpr (requires { List->m_UnionInfo; })
    {
        if (List)
            for (FPellUnionInfo& Info : List->m_UnionInfo)
                if (Info.m_UnionId == Union)
                    return &Info;
    }
    (void)List;
    (void)Union;
    return nullptr;
}

// No command window reads as no flag set, so neither the confirmation bit nor the hold bit blocks
// this list.
uint32 _CommandFlagsOf(const UPellBattleCommandWindow* Window)
{
    return Window ? Window->m_CommandFlags : 0;
}

bool _TutorialPendingOf(const UPellBattleCommandWindow* Window)
{
    return Window && Window->IsTutorialPending();
}

template <class TWindow> void _ClearRecordOf(TWindow* Window)
{
    // Tries m_UnionInfo first and m_Union second, and does nothing when the class has neither as
    // an assignable pointer. The window itself is not tested for null here; PrimeTargetWindow does
    // that before calling.
    if constexpr (requires { Window->m_UnionInfo = nullptr; })
        Window->m_UnionInfo = nullptr;
    else if constexpr (requires { Window->m_Union = nullptr; })
        Window->m_Union = nullptr;
    (void)Window;
}

template <class TWindow> void _SetRecordOf(TWindow* Window, FPellUnionInfo* Info)
{
    // A window class without SetUnionInfo silently keeps its old record. The record handed over
    // points into an entry list, so it must be handed over anew after that list is rebuilt.
    if constexpr (requires { Window->SetUnionInfo(Info); })
        Window->SetUnionInfo(Info);
    (void)Window;
    (void)Info;
}

template <class TWindow> void _OpenWindowOf(TWindow* Window)
{
    // Falls back to setting the opening state directly when the class has no OpenWindow. Window
    // must not be null.
    if constexpr (requires { Window->OpenWindow(); })
        Window->OpenWindow();
    else
        Window->SetState(PELLWINDOW_OPENING);
}

UPellBattleMenu* _Menu()
{
    return PellMenu_GetBtlMenu();
}

bool _IsCommandInput()
{
    const UPellBattleMenu* Menu = _Menu();
    return Menu && Menu->IsCommandInput();
}

// The command window's flag bits: bit 0 its confirmation is up, bit 1 hold.
uint32 _CommandFlags()
{
    // A link that is set wins over the battle menu; the menu is asked only when the link is empty.
    // The three helpers after this one follow the same order.
    const auto& Links = PellBattleSwitchTargetList_GetLinks();
    if (Links.CommandFlags)
        return Links.CommandFlags();
    UPellBattleMenu* Menu = _Menu();
    return _CommandFlagsOf(Menu ? Menu->GetCommandWindow() : nullptr);
}

bool _TutorialPending()
{
    const auto& Links = PellBattleSwitchTargetList_GetLinks();
    if (Links.IsTutorialPending)
        return Links.IsTutorialPending();
    UPellBattleMenu* Menu = _Menu();
    return _TutorialPendingOf(Menu ? Menu->GetCommandWindow() : nullptr);
}

FPellUnionInfo* _ActiveEntry()
{
    // The acting union's entry lives in another list than m_UnionInfo. Writing its m_TargetUnion
    // or m_RowFlags therefore changes the record that the other window holds.
    const auto& Links = PellBattleSwitchTargetList_GetLinks();
    if (Links.ActiveEntry)
        return Links.ActiveEntry();
    UPellBattleMenu* Menu = _Menu();
    return _CursorRowOf(Menu ? Menu->GetUnionStatusList() : nullptr);
}

FPellUnionInfo* _PlayerEntry(int32 Union)
{
    const auto& Links = PellBattleSwitchTargetList_GetLinks();
    if (Links.PlayerEntry)
        return Links.PlayerEntry(Union);
    UPellBattleMenu* Menu = _Menu();
    return _RowOfUnion(Menu ? Menu->GetUnionStatusList() : nullptr, Union);
}

// The info menu has a sign-out message up or its config screen open.
bool _InfoMenuBusy()
{
    // The value -1 in m_SignOutMessage stands for no message. Without an info menu nothing counts
    // as busy.
    const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    return Info && (Info->m_SignOutMessage != -1 || Info->IsConfigOpen());
}

bool _IsConfigOpen()
{
    const UDaxMenuInfo* Info = PellMenu_FindMenuInfo();
    return Info && Info->IsConfigOpen();
}

// ---- Drawing helpers ----

// A material plate: the parameters set on Own (else the widget's own
// material), then drawn over the widget's rectangle at At.
template <class F>
void _DrawMaterial(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, UMaterialInstanceConstant* Own,
                   const FLinearColor& W, F&& SetParameters)
{
    // An entry's own instance is preferred because colours and animation values differ from entry
    // to entry; the widget's material is shared by the eight columns.
    UMaterialInstanceConstant* Material = Own ? Own : PellBattle_WidgetMaterial(Widget);
    if (!Widget)
        return;
    // A widget with a plain texture draws it in the window colour.
    if (!Material)
    {
        PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, W);
        return;
    }
    SetParameters(*Material);
    PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, W, Material);
}

// A gauge: its material's "Scale" gets the fill, and the rectangle is cut
// to the fill keeping its right edge.
void _DrawGauge(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, float Fill,
                const FLinearColor& Colour)
{
    auto* Image = Cast<UUIImage>(Widget);
    if (!Canvas || !Image || !Image->ImageComponent)
        return;
    float U = 0, V = 0, UL = 1, VL = 1;
    Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
    // Cutting from the left keeps the right edge in place. With a width of 200 and a fill of 0.25
    // the gauge is 50 wide and starts at At.X + 150, so it still ends at At.X + 200. Fill is
    // expected within 0 to 1, which DrawEntry ensures by clamping.
    const float Width = Widget->Size.X * Fill;
    const float Left = At.X + Widget->Size.X * (1.0f - Fill);
    UMaterialInstanceConstant* Material = PellBattle_WidgetMaterial(Widget);
    if (!Material)
    {
        // A plain texture: cut the same way, in the gauge colour.
        if (auto* Texture = Cast<UTexture2D>(Image->ImageComponent->GetSurface()); Texture && Width > 0.0f)
            DrawCanvasTileScaled(Canvas, Left, At.Y, Width, Widget->Size.Y, U, V, UL, VL, Colour,
                                 Texture->Resource, true);
        return;
    }
    // The present value is read first because only the red channel carries the fill; the other
    // three channels must keep what the material was given. White is the start value in case the
    // parameter cannot be read.
    FLinearColor Scale(1.0f, 1.0f, 1.0f, 1.0f);
    Material->GetVectorParameterValue(NScale, Scale);
    Scale.R = Fill;
    Material->SetVectorParameterValue(NScale, Scale);
    Material->SetVectorParameterValue(NColor, Colour);
    // An empty gauge draws nothing, although the material parameters have been set by then.
    if (Width > 0.0f)
        DrawCanvasTriangleScaled(Canvas, Left, At.Y, Width, Widget->Size.Y, U, V, UL, VL,
                                 Material->GetRenderProxy());
}

// A texture plate of a given rectangle with the widget's whole texture rectangle.
void _DrawTextureRect(FCanvas* Canvas, UUIObject* Widget, float X, float Y, float Width, float Height,
                      const FLinearColor& Colour)
{
    auto* Image = Cast<UUIImage>(Widget);
    if (!Canvas || !Image || !Image->ImageComponent || Width <= 0.0f)
        return;
    // Start values for the texture rectangle, covering the whole texture, until GetDrawCoordinates
    // fills in the real one.
    float U = 0, V = 0, UL = 1, VL = 1;
    Image->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
    if (auto* Texture = Cast<UTexture2D>(Image->ImageComponent->GetSurface()))
        DrawCanvasTileScaled(Canvas, X, Y, Width, Height, U, V, UL, VL, Colour, Texture->Resource, true);
}

// True when the image component has its colour overridden. DrawEntry passes this on when it draws
// the type plate.
bool _StyleTinted(UUIObject* Widget)
{
    const auto* Image = Cast<UUIImage>(Widget);
    return Image && Image->ImageComponent && Image->ImageComponent->IsColorOverridden();
}

// An effect at the centre of an effect widget, coloured W, scaled as the widget says.
void _PlaceAt(UParticleSystemComponent* Effect, UUIObject* Widget, const FVector2D& At, const FLinearColor& W)
{
    const auto* Vfx = Cast<UPellUIVFX>(Widget);
    if (!Effect || !Vfx)
        return;
    // At is the widget's corner while the effect is placed by its centre, hence the half sizes. A
    // widget that is not an effect widget leaves the effect where it was.
    PellBattle_PlaceScreenEffect(Effect, At.X + Widget->Size.X * 0.5f, At.Y + Widget->Size.Y * 0.5f, W,
                                 Vfx->m_Scale);
}
} // namespace

// Returns a reference that can be written to, so other code can fill the links in. The object is
// created on the first call, which makes it usable however early that call comes.
FPellSwitchTargetListLinks& PellBattleSwitchTargetList_GetLinks()
{
    static FPellSwitchTargetListLinks Links;
    return Links;
}

// ---- Life ----

void UPellBattleSwitchTargetList::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the objects to the garbage collector. The entries are plain structs, so the
    // collector does not find pointers inside them by itself; an object pointer added to an entry
    // or unit needs its own place in these loops unless something else keeps it alive.
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
    for (const FPellUnionInfo& Entry : m_UnionInfo)
    {
        for (UObject* Object :
             {static_cast<UObject*>(Entry.m_BPMatIns), static_cast<UObject*>(Entry.m_FPMatIns),
              static_cast<UObject*>(Entry.m_SituSgnl), static_cast<UObject*>(Entry.m_Fumble[0]),
              static_cast<UObject*>(Entry.m_Fumble[1])})
            if (Object)
                Out.push_back(Object);
        for (const FPellUnitInfo& Unit : Entry.m_UnitInfo)
            for (UObject* Object :
                 {static_cast<UObject*>(Unit.m_FaceTexture), static_cast<UObject*>(Unit.m_FaceMatIns),
                  static_cast<UObject*>(Unit.m_DotMatIns)})
                if (Object)
                    Out.push_back(Object);
    }
}

// Last chance to let go of what the window holds when OnRemove has not run. If it has, the entry
// list is empty and m_Cursor is null, so both steps do nothing. The base class comes last because
// the members are still needed before it.
void UPellBattleSwitchTargetList::FinishDestroy()
{
    ReleaseEntries();
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

void UPellBattleSwitchTargetList::Init()
{
    // A second call returns here. Without the test a second rooted cursor would be made and the
    // first one would lose its last pointer while still being rooted.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLSWITCH_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    // The cursor is rooted so that it survives garbage collection, which means that each path
    // dropping it must also call RemoveFromRoot. It stays inactive until CreatePanels has built a
    // list for it to stand on.
    m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        m_Cursor->AddToRoot();
        m_Cursor->Create(CURSOR_KIND);
        m_Cursor->SetActive(0);
    }
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
}

void UPellBattleSwitchTargetList::Close()
{
    SetState(PELLWINDOW_CLOSING);
    UPellSelectWindow::Close();
}

void UPellBattleSwitchTargetList::OnRemove()
{
    // The order matters: ReleaseEntries stores the letters of the entries it drops in
    // m_LetterPairs, so clearing the pairs first would leave them filled. After a removal the
    // unions thus get fresh letters.
    ReleaseEntries();
    m_LetterPairs.clear();
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor->MarkPendingKill();
        m_Cursor = nullptr;
    }
    PellWindow_CloseScene(UIScene);
}

void UPellBattleSwitchTargetList::CreatePanels()
{
    // Restarts the letter sequence, but unions already listed keep their letters, because
    // RebuildList remembers those before it builds the new entries. The cursor is switched on
    // after the rebuild, when its entry is known.
    SetState(PELLWINDOW_OPENING);
    m_NextLetter = PELLSWITCH_FIRST_LETTER;
    RebuildList();
    if (m_Cursor)
        m_Cursor->SetActive(1);
}

// ---- Entries ----

void UPellBattleSwitchTargetList::ReleaseEntry(FPellUnionInfo& Entry)
{
    // Frees what the entry holds but leaves the entry itself in the list. The caller has to remove
    // or refill it afterwards, as ReleaseEntries does by clearing the list. Something new that
    // BuildEntry creates for an entry or unit must be released here too.
    PellBattle_ReleaseUnionSignals(Entry);
    PellBattle_ReleaseScreenEffect(Entry.m_SituSgnl);
    for (UParticleSystemComponent*& Fumble : Entry.m_Fumble)
        PellBattle_ReleaseScreenEffect(Fumble);
    PellBattle_ReleaseMaterial(Entry.m_BPMatIns);
    PellBattle_ReleaseMaterial(Entry.m_FPMatIns);
    Entry.m_StatusNames.clear();
    for (FPellUnitInfo& Unit : Entry.m_UnitInfo)
    {
        PellBattle_ReleaseUnitSignals(Unit);
        PellBattle_ReleaseMaterial(Unit.m_FaceMatIns);
        PellBattle_ReleaseMaterial(Unit.m_DotMatIns);
        Unit.m_StatusNames.clear();
    }
}

// Empties the list and notes each entry's sort id with its letter, so that the union can get the
// same letter back after a rebuild. Entries flagged PELLUNION_NO_COMMAND are left out, which sets
// their letters free for others.
void UPellBattleSwitchTargetList::ReleaseEntries()
{
    for (FPellUnionInfo& Entry : m_UnionInfo)
    {
        if ((Entry.m_RowFlags & PELLUNION_NO_COMMAND) == 0)
            m_LetterPairs.push_back({Entry.m_SortId, Entry.m_Letter});
        ReleaseEntry(Entry);
    }
    m_UnionInfo.clear();
}

// The entry of a union by its id, or null. The pointer holds until the list is next rebuilt,
// because sorting and clearing move or destroy the entries.
FPellUnionInfo* UPellBattleSwitchTargetList::FindEntry(int32 Union)
{
    for (FPellUnionInfo& Entry : m_UnionInfo)
        if (Entry.m_UnionId == Union)
            return &Entry;
    return nullptr;
}

// Null when the list is empty or the cursor lies outside it, so the callers test the result.
FPellUnionInfo* UPellBattleSwitchTargetList::GetCursorEntry()
{
    return _At(m_UnionInfo, Cursor);
}

// Makes a complete entry out of one row of t_union_battle. Row doubles as the union id for the
// lock-up queries, and Data must be the data of that same row. The entry is returned by value, and
// its effects and materials pass to whoever keeps it.
FPellUnionInfo UPellBattleSwitchTargetList::BuildEntry(int32 Row, const uint8* Data)
{
    FPellUnionInfo Entry;
    PellBattle_ReadUnionRecord(Entry, Row, Data, PELLSWITCH_COUNT_SECONDS);
    // The damage counter starts from zero. UpdateUnionValues later gives it the row's total as a
    // target, and AdvanceCountersAndSlide moves it there.
    Entry.m_TotalDamage.SetValue(0);
    const auto& Links = PellBattleSwitchTargetList_GetLinks();
    for (int32 K = 0; K < 3; ++K)
    {
        // Up to three lock-up partners, where -1 stands for none. A failed call may have left
        // something in Partner, so it is set back to -1.
        int32 Partner = -1;
        if (Links.LockupTarget)
            Partner = Links.LockupTarget(Row, K);
        else if (!GGetTargetUnionId.Call(Partner, Row, K))
            Partner = -1;
        Entry.m_LockupTarget[size_t(K)] = Partner;
    }
    Entry.m_BPMatIns = _MakeInstance(FindChildWidget(W_BACK), TEXT("m_BPMatIns"));
    Entry.m_FPMatIns = _MakeInstance(FindChildWidget(W_FRONT), TEXT("m_FPMatIns"));
    // Needs m_SortId, so it must come after PellBattle_ReadUnionRecord. It also changes
    // m_LetterPairs: building an entry uses up a letter.
    Entry.m_Letter = GetUnionLetter(Entry.m_SortId);
    UPellBattleMenu* Menu = _Menu();
    // Without the table, or with a type past its last row, the colours keep the values the entry
    // already had.
    if (const UPellMenuData* Types = Menu ? Menu->m_UnionTypeTable : nullptr;
        Types && Entry.m_UnionType < Types->GetRowCount())
    {
        Entry.m_FrontColor = Entry.m_TypeColorBase = PellBattle_UnionTypeColour(*Types, Entry.m_UnionType, 8, 9);
        Entry.m_TypeColor = PellBattle_UnionTypeColour(*Types, Entry.m_UnionType, 12, 13);
        Entry.m_HpGaugeColor = PellBattle_UnionTypeColour(*Types, Entry.m_UnionType, 3, 4);
    }
    Entry.m_FaceSaido = 1.0f;

    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    for (int32 Slot = 0; Slot < PELLUNION_MAX_UNITS; ++Slot)
    {
        // Empty slots are skipped, so a unit's place in m_UnitInfo can differ from its slot. With
        // ids 7, -1, 9 the second unit has index 1 but m_Slot 2. Index 0 is the unit whose face
        // DrawEntry shows.
        const int32 UnitId = PellSheet_ReadShort(Data, U_UNITS + 2 * Slot);
        if (UnitId == -1)
            continue;
        FPellUnitInfo& Unit = Entry.m_UnitInfo.emplace_back();
        Unit.m_UnitId = UnitId;
        Unit.m_Slot = Slot;
        // A unit without a row still gets an entry and its materials; it just has no face texture
        // and keeps its initial status bits.
        const uint8* UnitRow = PellSheet_FindRow(QuorPlanSheet::t_unit_battle, UnitId, UNIT_BYTES);
        if (UnitRow && Menus)
            Unit.m_FaceTexture = Menus->GetMonsterFaceTexture(PellSheet_ReadShort(UnitRow, UNIT_MONSTER));
        Unit.m_FaceMatIns = _MakeInstance(FindChildWidget(W_FACE), TEXT("m_FaceMatIns"));
        Unit.m_DotMatIns = _MakeInstance(FindChildWidget(W_UNIT_DOT), TEXT("m_DotMatIns"));
        Unit.m_DotColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
        Unit.m_StatSgnlTimer = 0.0f;
        Unit.m_StatSgnlIndex = 0;
        if (UnitRow)
        {
            Unit.m_BadStatus1 = uint32(_Int(UnitRow, UNIT_BAD_STATUS1));
            Unit.m_BadStatus2 = uint32(_Int(UnitRow, UNIT_BAD_STATUS2));
        }
        // The status bits have to be stored before this call, because it receives the unit as the
        // source of what to show.
        if (Menu)
            Menu->RefreshUnitStatusDisplay(Unit);
    }
    // Done after the unit loop, when the entry already holds its units.
    if (Menu)
        Menu->RefreshUnionStatusDisplay(Entry);
    return Entry;
}

// Starts over from the sheet: forgets the decision and the pending lock-up question, drops the old
// entries and builds new ones. Pointers to old entries are stale afterwards, and PrimeTargetWindow
// replaces the one the target window was given.
void UPellBattleSwitchTargetList::RebuildList()
{
    ClearDecided();
    m_LockupConfirm &= ~(PELLSWITCH_CONFIRM_PENDING | PELLSWITCH_CONFIRM_ASKED);
    // With -1 in both fields, the next FollowTarget and RefreshSituationSignals treat an existing
    // target as a new one and update their windows.
    m_ShownTargetUnion = -1;
    m_SignalTargetUnion = -1;
    Cursor = 0;
    // The old pairs go first, then ReleaseEntries writes the pairs of the entries on show. In the
    // other order the letters to be kept would be erased, and a union could change its letter on a
    // rebuild.
    m_LetterPairs.clear();
    ReleaseEntries();

    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_union_battle);
    for (int32 R = 0; R < Rows; ++R)
        if (const uint8* Data = _UnionRow(R); Data && _IsListed(Data))
            m_UnionInfo.push_back(BuildEntry(R, Data));
    // Sorting must come before placing the cursor, since Cursor is an index into the list and
    // would otherwise point at another union after the sort.
    SortRows();
    ItemCount = int32(m_UnionInfo.size());
    PlaceCursorAtStart();
    if (!m_UnionInfo.empty())
        PrimeTargetWindow();
}

// Gives a union the letter it had before, or else the next free one. m_LetterPairs serves both
// purposes: a pair with a sort key is a letter kept for that key, while a pair with key -1 is a
// letter in use.
int32 UPellBattleSwitchTargetList::GetUnionLetter(int32 SortKey)
{
    // Zeroed before the first CreatePanels: the sequence starts at "A" then too.
    if (m_NextLetter > PELLSWITCH_LAST_LETTER || m_NextLetter < PELLSWITCH_FIRST_LETTER)
        m_NextLetter = PELLSWITCH_FIRST_LETTER;
    for (FPellLetterPair& Pair : m_LetterPairs)
        if (Pair.SortKey == SortKey && SortKey != -1)
        {
            // Taken from now on, and not handed to a second entry of that key.
            Pair.SortKey = -1;
            return Pair.Letter;
        }
    // Kept letters count as taken even before their union has asked for them, so a new union built
    // earlier in the loop cannot snatch one.
    auto IsTaken = [this](int32 Letter)
    {
        return std::any_of(m_LetterPairs.begin(), m_LetterPairs.end(),
                           [Letter](const FPellLetterPair& P) { return P.Letter == Letter; });
    };
    // After one cycle without a free letter the next one in order is used again.
    constexpr int32 Letters = PELLSWITCH_LAST_LETTER - PELLSWITCH_FIRST_LETTER + 1;
    // Walks on from m_NextLetter and wraps after the last letter. If A and C are taken and the
    // sequence stands at A, the first step reaches B, which is free. The count of tries ends the
    // loop when no letter is free.
    for (int32 Tried = 0; Tried < Letters && IsTaken(m_NextLetter); ++Tried)
        if (++m_NextLetter > PELLSWITCH_LAST_LETTER)
            m_NextLetter = PELLSWITCH_FIRST_LETTER;
    // Recorded as taken at once, so the next entry of this rebuild gets a different letter while
    // free ones remain. The increment may pass the last letter; the range test at the top of the
    // next call brings it back.
    m_LetterPairs.push_back({-1, m_NextLetter});
    return m_NextLetter++;
}

// An insertion sort by ascending m_SortId. Each entry goes in front of the first one with a larger
// id, so equal ids keep their row order: ids 5, 2, 5 become 2, 5, 5 with the two fives in their
// old order. Entries are moved, which leaves the old list to be replaced as a whole.
void UPellBattleSwitchTargetList::SortRows()
{
    TArray<FPellUnionInfo> Sorted;
    Sorted.reserve(m_UnionInfo.size());
    for (FPellUnionInfo& Entry : m_UnionInfo)
    {
        auto At =
            std::find_if(Sorted.begin(), Sorted.end(),
                         [&](const FPellUnionInfo& Placed) { return Placed.m_SortId > Entry.m_SortId; });
        Sorted.insert(At, std::move(Entry));
    }
    m_UnionInfo = std::move(Sorted);
}

// While commands are entered, the start is the default target of the acting union's row; otherwise
// it is the target of the main work row. When that union is not listed, Cursor stays as it was,
// which is 0 when coming from RebuildList.
void UPellBattleSwitchTargetList::PlaceCursorAtStart()
{
    int32 Wanted = -1;
    if (_IsCommandInput())
    {
        if (const FPellUnionInfo* Active = _ActiveEntry())
            if (const uint8* Row = _UnionRow(Active->m_UnionId))
                Wanted = PellSheet_ReadShort(Row, U_TARGET_DEFAULT);
    }
    else
        Wanted = _ActiveTarget();
    for (int32 I = 0; I < int32(m_UnionInfo.size()); ++I)
        if (m_UnionInfo[size_t(I)].m_UnionId == Wanted)
            Cursor = I;
}

// Gives the target window the entry under the cursor and opens it, then hides it again, so that
// the record is in place before FollowTarget shows the window. The old record is cleared first
// because it may point into the list that was just replaced.
void UPellBattleSwitchTargetList::PrimeTargetWindow()
{
    UPellBattleMenu* Menu = _Menu();
    UPellBattleTargetUnionWindow* Target = Menu ? Menu->GetTargetUnionWindow() : nullptr;
    if (!Target)
        return;
    _ClearRecordOf(Target);
    // Read before the record is set, so the choice between opening and showing rests on the state
    // the window was in on entry.
    const int32 WasState = Target->GetState();
    _SetRecordOf(Target, GetCursorEntry());
    if (WasState == PELLWINDOW_UNOPENED)
        _OpenWindowOf(Target);
    else
        Target->Show();
    Target->Hide();
}

void UPellBattleSwitchTargetList::SetSituation(int32 N)
{
    UPellBattleMenu* Menu = _Menu();
    UPellWindow* Command = Menu ? static_cast<UPellWindow*>(Menu->GetCommandWindow()) : nullptr;
    // Entering the confirmation hides the command window and drops the strip. Only the way back
    // from the confirmation to the command situation undoes both. m_Situation is written last
    // because these tests need the old value.
    if (m_Situation == PELLBTLMENU_SITUATION_CONFIRM || N == PELLBTLMENU_SITUATION_CONFIRM)
    {
        if (Command)
            Command->Hide();
        SetDrawOffset(0.0f, PELLSWITCH_CONFIRM_DROP);
        if (m_Situation == PELLBTLMENU_SITUATION_CONFIRM && N == PELLBTLMENU_SITUATION_COMMAND)
        {
            if (Command)
                Command->Show();
            SetDrawOffset(0.0f, 0.0f);
        }
    }
    m_Situation = N;
}

// ---- Moves ----

void UPellBattleSwitchTargetList::StepCursor(bool bPrev)
{
    // Moves the cursor one entry without touching the target. The sound is left out for a single
    // entry, where there is no other one to go to.
    if (m_UnionInfo.empty())
        return;
    if (m_UnionInfo.size() > 1)
        PellWindow_PlaySound(PELLSWITCH_SOUND_MOVE);
    if (bPrev)
        CursorUp(1);
    else
        CursorDown(1);
}

void UPellBattleSwitchTargetList::StepCursorPrev()
{
    StepCursor(true);
}

void UPellBattleSwitchTargetList::StepCursorNext()
{
    StepCursor(false);
}

// Asks for new situation signals, which RefreshSituationSignals fetches at its next run. The
// acting union's entry belongs to another list, so the loop does not reach it and it gets its flag
// separately. Active may be null.
void UPellBattleSwitchTargetList::MarkSignalsDirty(FPellUnionInfo* Active)
{
    if (Active)
        Active->m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
    for (FPellUnionInfo& Entry : m_UnionInfo)
        Entry.m_RowFlags |= PELLUNION_SIGNAL_DIRTY;
}

// One move of the target by the player. It either completes at once and writes the new target, or,
// when it would leave signal kind 0, takes the cursor back and leaves the rest to
// TakeLockupAnswer.
void UPellBattleSwitchTargetList::SelectTarget(bool bPrev)
{
    // No entry: nothing to move to.
    if (m_UnionInfo.empty())
        return;
    UPellBattleMenu* Menu = _Menu();
    UPellBattleSituationSignal* Signal = Menu ? Menu->GetSituationSignal() : nullptr;
    FPellUnionInfo* Active = _ActiveEntry();
    const auto& Links = PellBattleSwitchTargetList_GetLinks();
    // The signal kind between the acting union and an entry, from the link if there is one and
    // from the situation signal otherwise. It is -1 when a side is missing, which the comparisons
    // below treat as different from kind 0.
    auto KindWith = [&](const FPellUnionInfo* Entry)
    {
        if (!Active || !Entry)
            return -1;
        if (Links.KindBetween)
            return Links.KindBetween(Active->m_UnionId, Entry->m_UnionId);
        return Signal ? Signal->SetUnionSignal(Active->m_UnionId, Entry->m_UnionId, true) : -1;
    };
    auto WriteTarget = [&]()
    {
        if (const FPellUnionInfo* Now = GetCursorEntry(); Active && Now)
            Active->m_TargetUnion = Now->m_UnionId;
    };

    if (Signal && Signal->GetSignalKind() == 0)
    {
        // The step is made as a trial, because the kind can be asked only once the cursor names
        // the new entry. If the kind is no longer 0, the opposite step further down takes it back.
        StepCursor(bPrev);
        if (KindWith(GetCursorEntry()) != 0)
        {
            m_LockupConfirm |= PELLSWITCH_CONFIRM_PENDING;
            // Remembers the direction, since the answer arrives on a later tick when the key press
            // is gone. ASKED is cleared as well, so that it gets set only if a dialog really opens
            // this time.
            m_LockupConfirm = bPrev ? (m_LockupConfirm | PELLSWITCH_CONFIRM_PREV)
                                    : (m_LockupConfirm & ~PELLSWITCH_CONFIRM_PREV);
            m_LockupConfirm &= ~PELLSWITCH_CONFIRM_ASKED;
            const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
            // With the warning switched off, prompts off or no dialog at hand, PENDING stays set
            // without ASKED. TakeLockupAnswer takes that as a yes, so the move still happens, one
            // call later. Menu is not null here because Signal came from it.
            if (Menus && Menus->SystemData.IsLockupBrakeWarningEnabled() && !Menu->ArePromptsOff())
                if (UPellConfirmDialogWindow* Dialog = Menu->GetConfirmDialog())
                {
                    Dialog->OpenConfirm(TEXT("btl_lockup_unlock"), -1, true, true);
                    m_LockupConfirm |= PELLSWITCH_CONFIRM_ASKED;
                }
            StepCursor(!bPrev);
            return;
        }
        // Staying out of a lock-up writes the target like every completed move.
        WriteTarget();
        return;
    }
    // The ordinary case, with no question asked. Arriving at kind 0 changes the situation of the
    // unions, so their signals are marked for a new query.
    StepCursor(bPrev);
    if (KindWith(GetCursorEntry()) == 0)
        MarkSignalsDirty(Active);
    WriteTarget();
}

void UPellBattleSwitchTargetList::SelectPrevTarget()
{
    SelectTarget(true);
}

void UPellBattleSwitchTargetList::SelectNextTarget()
{
    SelectTarget(false);
}

// Finishes a move that SelectTarget put off. Returns false only while the dialog is unanswered,
// and Tick takes no keys then. It returns true when nothing was pending, and also after a yes or a
// no has been dealt with.
bool UPellBattleSwitchTargetList::TakeLockupAnswer()
{
    if ((m_LockupConfirm & PELLSWITCH_CONFIRM_PENDING) == 0)
        return true;
    UPellBattleMenu* Menu = _Menu();
    UPellConfirmDialogWindow* Dialog = nullptr;
    // Yes is the start value because a pending move without a question counts as agreed; only a
    // set ASKED bit makes the dialog's result matter.
    int32 Answer = PELLCONFIRM_YES;
    if (m_LockupConfirm & PELLSWITCH_CONFIRM_ASKED)
    {
        Dialog = Menu ? Menu->GetConfirmDialog() : nullptr;
        // A dialog that went away answers nothing: the move is dropped.
        Answer = Dialog ? Dialog->GetResult() : PELLCONFIRM_NO;
        // A result of -1 means that no button has been chosen yet. The bits stay set, so the next
        // tick asks again.
        if (Answer == -1)
            return false;
    }
    if (Answer == PELLCONFIRM_YES)
    {
        FPellUnionInfo* Active = _ActiveEntry();
        // Marked before the target is written; the queries themselves run later, in
        // RefreshSituationSignals, and so see the new target. SelectTarget had put the cursor
        // back, so one step in the stored direction reaches the wanted entry.
        MarkSignalsDirty(Active);
        StepCursor((m_LockupConfirm & PELLSWITCH_CONFIRM_PREV) != 0);
        if (const FPellUnionInfo* Now = GetCursorEntry(); Active && Now)
            Active->m_TargetUnion = Now->m_UnionId;
    }
    if (Dialog)
    {
        Dialog->Hide();
        // The check box is honoured for a no as well as for a yes. Once it is set, later moves of
        // this kind go through without a dialog.
        if (Dialog->IsChecked())
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                Menus->SystemData.SetLockupBrakeWarningEnabled(false);
    }
    // Clearing both bits ends the question and lets MayTakeKeys pass again. The direction bit may
    // stay, since SelectTarget writes it anew for each pending move.
    m_LockupConfirm &= ~(PELLSWITCH_CONFIRM_PENDING | PELLSWITCH_CONFIRM_ASKED);
    return true;
}

bool UPellBattleSwitchTargetList::MayTakeKeys() const
{
    // Keys need an open list, no pending lock-up question, a clear hold bit in the command window
    // and an info menu that is not busy. Tick also makes the counters and slides depend on this,
    // so they rest meanwhile.
    return IsOpen() && (m_LockupConfirm & PELLSWITCH_CONFIRM_PENDING) == 0 && (_CommandFlags() & 0x2u) == 0 &&
           !_InfoMenuBusy();
}

void UPellBattleSwitchTargetList::HandleKeys()
{
    if (State != PELLWINDOW_OPEN || IsDecided() || _TutorialPending() || m_UnionInfo.empty())
        return;
    const int32 Last = int32(m_UnionInfo.size()) - 1;
    UObject* Input = m_PlayerInput;
    // A held key repeats inside the list but stops at its ends, where a fresh press is needed to
    // step on. With four entries, holding the next key runs to index 3 and stays there until the
    // key is pressed again.
    if (PellWindow_IsVKeyRpt(Input, PELLSWITCH_KEY_PREV) && Cursor > 0)
        SelectPrevTarget();
    else if (PellWindow_IsVKeyTrg(Input, PELLSWITCH_KEY_PREV) && Cursor == 0)
        SelectPrevTarget();
    else if (PellWindow_IsVKeyRpt(Input, PELLSWITCH_KEY_NEXT) && Cursor < Last)
        SelectNextTarget();
    else if (PellWindow_IsVKeyTrg(Input, PELLSWITCH_KEY_NEXT) && Cursor == Last)
        SelectNextTarget();
}

// ---- Live updates ----

void UPellBattleSwitchTargetList::UpdateUnionValues()
{
    // Brings the listed entries up to date with the sheet without adding, removing or sorting.
    // Unions that join or leave the battle show up only through RebuildList. Status displays are
    // refreshed just where the status bits have changed.
    UPellBattleMenu* Menu = _Menu();
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_union_battle);
    for (int32 R = 0; R < Rows && !m_UnionInfo.empty(); ++R)
    {
        const uint8* Data = _UnionRow(R);
        FPellUnionInfo* Entry = Data && _IsListed(Data) ? FindEntry(R) : nullptr;
        if (!Entry)
            continue;
        PellBattle_UpdateUnionCounters(*Entry, Data);
        Entry->m_TotalDamage.SetTarget(_Int(Data, U_TOTAL_DAMAGE));
        if (PellBattle_UpdateUnionStatusBits(*Entry, Data) && Menu)
            Menu->RefreshUnionStatusDisplay(*Entry);
        for (FPellUnitInfo& Unit : Entry->m_UnitInfo)
            if (PellBattle_UpdateUnitStatusBits(Unit) && Menu)
                Menu->RefreshUnitStatusDisplay(Unit);
    }
    // The follow-up for the time without command input. During command input Tick calls
    // FollowTarget itself.
    if (!_IsCommandInput() && Menu && Menu->GetTargetUnionWindow())
        FollowTarget(_ActiveTarget());
}

// Keeps the target window on union T, with -1 for none. m_ShownTargetUnion holds the last union
// handed over, so an unchanged target costs nothing beyond showing the window again if it has
// become inactive.
void UPellBattleSwitchTargetList::FollowTarget(int32 T)
{
    UPellBattleMenu* Menu = _Menu();
    UPellBattleTargetUnionWindow* Target = Menu ? Menu->GetTargetUnionWindow() : nullptr;
    if (!Target)
        return;
    if (T == m_ShownTargetUnion)
    {
        if (T != -1 && !Target->IsActive())
            Target->Show();
        return;
    }
    if (T == -1)
    {
        Target->Hide();
        m_ShownTargetUnion = -1;
        return;
    }
    FPellUnionInfo* Entry = FindEntry(T);
    const int32 S = Target->GetState();
    // Returns without writing m_ShownTargetUnion, so a union not yet listed, or a window still
    // hiding or closing, is tried again on the next call.
    if (!Entry || S == PELLWINDOW_HIDING || S == PELLWINDOW_CLOSING)
        return;
    if (Menu->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN)
        Target->Show();
    _SetRecordOf(Target, Entry);
    m_ShownTargetUnion = T;
}

void UPellBattleSwitchTargetList::RefreshSituationSignals()
{
    UPellBattleMenu* Menu = _Menu();
    const int32 T = _ActiveTarget();
    // A new target makes the signal on show out of date, so it is hidden once at the change.
    if (T != m_SignalTargetUnion)
    {
        m_SignalTargetUnion = T;
        if (UPellBattleSituationSignal* Signal = Menu ? Menu->GetSituationSignal() : nullptr)
            Signal->Hide();
    }
    // Renews the small situation effect of entries marked dirty. The flag keeps this query from
    // running for the whole list on each tick; MarkSignalsDirty sets it here for the list and the
    // acting union.
    for (FPellUnionInfo& Entry : m_UnionInfo)
    {
        if ((Entry.m_RowFlags & PELLUNION_SIGNAL_DIRTY) == 0)
            continue;
        int32 Mini = MINI_UNCHANGED;
        if (const auto& Ask = PellBattleSwitchTargetList_GetLinks().MiniSituation)
            Mini = Ask(Entry.m_UnionId);
        else if (!GGetMiniSituation.Call(Mini, Entry.m_UnionId, -1, -1))
            Mini = MINI_UNCHANGED;
        // Cleared whatever the answer is, so a failed or unchanged query is not repeated until
        // something marks the entry again. The effect already shown stays as it is.
        Entry.m_RowFlags &= ~PELLUNION_SIGNAL_DIRTY;
        if (Mini == MINI_UNCHANGED)
            continue;
        const uint8* Row =
            Mini == -1 ? nullptr : PellSheet_FindRow(QuorPlanSheet::battle_lockup, Mini, LOCKUP_ICON + 1);
        const int32 Kind = Row ? int32(Row[LOCKUP_ICON]) : LOCKUP_NO_ICON;
        UParticleSystem* Template = Menu ? _Template(Menu->m_SmallSitSigList, Kind) : nullptr;
        // No row, kind 255 or a kind past the icon list: no signal.
        if (Kind == LOCKUP_NO_ICON || !Template)
        {
            PellBattle_ReleaseScreenEffect(Entry.m_SituSgnl);
            continue;
        }
        FVector Where(0.0f, SIGNAL_PARK_Y, 0.0f);
        // The position must be read before the old effect is released. The new one takes it over
        // and so does not jump; a first effect waits off the screen until DrawEntry places it.
        if (Entry.m_SituSgnl)
            Where = Entry.m_SituSgnl->Translation;
        PellBattle_ReleaseScreenEffect(Entry.m_SituSgnl);
        Entry.m_SituSgnl = PellBattle_CreateScreenEffect(Template);
        if (!Entry.m_SituSgnl)
        {
            GLog->Logf(NAME_Warning,
                       TEXT("check failed: (((GPellMenuManager)->GetBtlMenu())->GetSwitchTgtList()"
                            "->m_UnionInfo)(i).m_SituSgnl"));
            continue;
        }
        Entry.m_SituSgnl->Translation = Where;
        Entry.m_SituSgnl->SetDisp2(true, true);
    }
}

// Prepares two effects for the union's entry and leaves them hidden. Effects of an earlier fumble
// are released first, so calling it twice does not pile them up. An unlisted union gets neither
// effects nor sound.
void UPellBattleSwitchTargetList::StartFumble(int32 Union)
{
    FPellUnionInfo* Entry = FindEntry(Union);
    if (!Entry)
        return;
    PellWindow_PlaySound(PELLSWITCH_SOUND_FUMBLE);
    UPellBattleMenu* Menu = _Menu();
    for (int32 K = 0; K < 2; ++K)
    {
        UParticleSystemComponent*& Slot = Entry->m_Fumble[size_t(K)];
        PellBattle_ReleaseScreenEffect(Slot);
        Slot = PellBattle_CreateScreenEffect(Menu ? _Template(Menu->m_MiscSgnlList, FUMBLE_TEMPLATES[K])
                                                  : nullptr);
        _SetShown(Slot, false);
    }
}

void UPellBattleSwitchTargetList::CycleEffects(float DeltaSeconds)
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // Without a menu manager the intervals are 0, and the effects then change on each call.
    const float UnionInterval = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(10) : 0.0f;
    const float UnitInterval = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(11) : 0.0f;
    const bool bCommandInput = _IsCommandInput();
    UPellBattleMenu* Menu = _Menu();
    const UPellWindow* Target =
        Menu ? static_cast<const UPellWindow*>(Menu->GetTargetUnionWindow()) : nullptr;
    for (FPellUnionInfo& Entry : m_UnionInfo)
    {
        const bool bFrozen = (Entry.m_RowFlags & PELLUNION_NO_COMMAND) != 0;
        // First status list: shown by the target union window.
        Entry.m_StatSgnl1Timer += DeltaSeconds;
        const int32 Count1 = int32(Entry.m_StatSgnl1.size());
        if (Count1 > 0 && Entry.m_StatSgnl1Timer >= UnionInterval)
        {
            // Tells whether an effect is marked as used in m_StatSgnl2Used. That list may be
            // shorter than m_StatSgnl1, and missing places count as unused.
            auto Used = [&](int32 I)
            { return I < int32(Entry.m_StatSgnl2Used.size()) && Entry.m_StatSgnl2Used[size_t(I)] != 0; };
            Entry.m_StatSgnl1Timer = 0.0f;
            ++Entry.m_StatSgnl1Index;
            // Outside command input unused effects are passed over. With marks 1, 0, 1 the index
            // goes from 0 to 2, then past the end and back to 0. The return to 0 is not tested,
            // which is why the mark is looked at again before showing.
            if (!bCommandInput)
                while (Entry.m_StatSgnl1Index < Count1 && !Used(Entry.m_StatSgnl1Index))
                    ++Entry.m_StatSgnl1Index;
            if (Entry.m_StatSgnl1Index >= Count1)
                Entry.m_StatSgnl1Index = 0;
            UParticleSystemComponent* Current = Entry.m_StatSgnl1[size_t(Entry.m_StatSgnl1Index)];
            if (!bFrozen)
                PellBattle_RestartScreenEffect(Current);
            // Hiding the whole list first leaves at most one effect visible, and none when the
            // target window is inactive, hiding or on another union.
            for (UParticleSystemComponent* Effect : Entry.m_StatSgnl1)
                _SetShown(Effect, false);
            if (Target && Target->IsActive() && Target->GetState() != PELLWINDOW_HIDING &&
                m_ShownTargetUnion == Entry.m_UnionId && (bCommandInput || Used(Entry.m_StatSgnl1Index)))
                _SetShown(Current, true);
        }
        // Second status list: drawing shows the current one.
        Entry.m_StatSgnl2Timer += DeltaSeconds;
        const int32 Count2 = int32(Entry.m_StatSgnl2.size());
        // One effect alone has nothing to change to and keeps running, so this list needs two or
        // more. The first list and the unit lists also restart a single effect.
        if (Count2 > 1 && Entry.m_StatSgnl2Timer >= UnionInterval)
        {
            Entry.m_StatSgnl2Timer = 0.0f;
            if (++Entry.m_StatSgnl2Index >= Count2)
                Entry.m_StatSgnl2Index = 0;
            if (!bFrozen)
                PellBattle_RestartScreenEffect(Entry.m_StatSgnl2[size_t(Entry.m_StatSgnl2Index)]);
            // The effects are hidden here and DrawEntry shows the current one at its place, so the
            // newly chosen one does not flash up where it was left.
            for (UParticleSystemComponent* Effect : Entry.m_StatSgnl2)
                _SetShown(Effect, false);
        }
        for (FPellUnitInfo& Unit : Entry.m_UnitInfo)
        {
            Unit.m_StatSgnlTimer += DeltaSeconds;
            const int32 Count = int32(Unit.m_StatSgnl.size());
            if (Count == 0 || Unit.m_StatSgnlTimer < UnitInterval)
                continue;
            Unit.m_StatSgnlTimer = 0.0f;
            if (++Unit.m_StatSgnlIndex >= Count)
                Unit.m_StatSgnlIndex = 0;
            // A unit that is down still moves its index on, but its effect is not restarted.
            if (!Unit.IsDown())
                PellBattle_RestartScreenEffect(Unit.m_StatSgnl[size_t(Unit.m_StatSgnlIndex)]);
            for (UParticleSystemComponent* Effect : Unit.m_StatSgnl)
                _SetShown(Effect, false);
        }
    }
}

void UPellBattleSwitchTargetList::AdvanceCountersAndSlide(float DeltaSeconds)
{
    for (FPellUnionInfo& Entry : m_UnionInfo)
        for (FPellCountNumber* Counter : {&Entry.m_Hp, &Entry.m_Ap, &Entry.m_Morale, &Entry.m_TotalDamage})
            Counter->Tick(DeltaSeconds);
    // The entry under the cursor is moved out only while a command is being chosen and the command
    // window's confirmation is not up. Otherwise the entries all head back to zero.
    const bool bChoosing = m_Situation == PELLBTLMENU_SITUATION_COMMAND && (_CommandFlags() & 0x1u) == 0;
    for (int32 I = 0; I < int32(m_UnionInfo.size()); ++I)
    {
        FPellUnionInfo& Entry = m_UnionInfo[size_t(I)];
        const float GoalY = bChoosing && I == Cursor ? PELLSWITCH_CURSOR_SLIDE : 0.0f;
        // Each call covers half of the way left: 50 percent after one call, 75 after two, 87.5
        // after three. DeltaSeconds plays no part, so the pace follows the number of ticks.
        Entry.m_SlideX += (0.0f - Entry.m_SlideX) * 0.5f;
        Entry.m_SlideY += (GoalY - Entry.m_SlideY) * 0.5f;
    }
}

void UPellBattleSwitchTargetList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellBattleMenu* Menu = _Menu();
    // The target and the signals are updated before the answer and the keys are taken, so a move
    // made in this tick shows in them from the next tick on.
    if (_IsCommandInput())
    {
        if (Menu && Menu->GetTargetUnionWindow() && !_IsConfigOpen())
            FollowTarget(_ActiveTarget());
        RefreshSituationSignals();
    }
    // Must come before MayTakeKeys, which refuses keys while a question is pending. A question
    // settled here therefore lets keys through in the same tick.
    const bool bAnswered = TakeLockupAnswer();
    if (IsOpen())
        CycleEffects(DeltaSeconds);
    if (bAnswered && MayTakeKeys())
    {
        HandleKeys();
        AdvanceCountersAndSlide(DeltaSeconds);
    }
    // Comes last because the steps above still use the entries and the cursor that OnRemove gives
    // up.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---- Drawing ----

void UPellBattleSwitchTargetList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive() || !Canvas)
        return;
    // Columns are counted from the right end: with three entries and eight columns the entries use
    // columns 5, 6 and 7. DrawBar and PlaceCursor rely on the same layout, so a change here has to
    // be made there too.
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    if (!List)
        return;
    const int32 N = int32(m_UnionInfo.size());
    for (int32 I = 0; I < N; ++I)
    {
        // More than eight entries: the first ones fall before the strip and are not drawn.
        const int32 Column = PELLSWITCH_COLUMNS - N + I;
        if (Column >= 0)
            DrawEntry(Canvas, *List, m_UnionInfo[size_t(I)], Column, I == Cursor);
    }
    DrawBar(Canvas, N);
    PlaceCursor(*List, N);
}

void UPellBattleSwitchTargetList::DrawEntry(FCanvas* Canvas, UPellUIList& List, FPellUnionInfo& Entry,
                                            int32 Column, bool bUnderCursor)
{
    // Colours below are multiplied by the window colour, so that the parts fade and tint together
    // with the window.
    const FLinearColor W = Color;
    // The slide is part of the base position, which makes the plates, numbers and effects of an
    // entry move as one.
    const FVector2D Base = FVector2D(X + Entry.m_SlideX, Y + Entry.m_SlideY);
    auto Place = [&](int32 Id, UUIObject** Out)
    { return Base + List.GetCellPositionIn(W_MAIN, Id, Column, 0, Out); };
    auto Material = [&](int32 Id, UMaterialInstanceConstant* Own, auto&& SetParameters)
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(Id, &Item);
        _DrawMaterial(Canvas, Item, At, Own, W, SetParameters);
    };
    auto PlainColour = [&](UMaterialInstanceConstant& M) { M.SetVectorParameterValue(NColor, W); };

    Material(W_FRONT, Entry.m_FPMatIns,
             [&](UMaterialInstanceConstant& M)
             {
                 M.SetVectorParameterValue(NColor, W);
                 M.SetVectorParameterValue(NColor2, Entry.m_FrontColor);
                 M.SetScalarParameterValue(NAnimSwitch, float(Entry.m_FrontAnimSwitch));
                 M.SetScalarParameterValue(NAnimSpeed, Entry.m_FrontAnimSpeed);
             });
    Material(W_BACK, Entry.m_BPMatIns,
             [&](UMaterialInstanceConstant& M)
             {
                 M.SetVectorParameterValue(NColor, Entry.m_PlateColor * W);
                 M.SetScalarParameterValue(NAnimSwitch, float(Entry.m_PlateAnimSwitch));
                 M.SetScalarParameterValue(NAnimSpeed, Entry.m_PlateAnimSpeed);
             });
    // The same condition as bChoosing in AdvanceCountersAndSlide, so the highlight and the raised
    // entry come and go together.
    if (bUnderCursor && m_Situation == PELLBTLMENU_SITUATION_COMMAND && (_CommandFlags() & 0x1u) == 0)
        Material(W_HIGHLIGHT, nullptr, PlainColour);
    if (Entry.m_ImageBits & (1u << 7))
        Material(W_MARK_7, nullptr, PlainColour);
    // An entry without units has no face.
    if (!Entry.m_UnitInfo.empty() && Entry.m_UnitInfo[0].m_FaceMatIns)
    {
        const FPellUnitInfo& Leader = Entry.m_UnitInfo[0];
        Material(W_FACE, Leader.m_FaceMatIns,
                 [&](UMaterialInstanceConstant& M)
                 {
                     M.SetVectorParameterValue(NColor, Entry.m_FaceColor * W);
                     M.SetTextureParameterValue(NFace, Leader.m_FaceTexture);
                     M.SetScalarParameterValue(NSaido, Entry.m_FaceSaido);
                     M.SetScalarParameterValue(NAnimSwitch, float(Entry.m_FaceAnimSwitch));
                     M.SetScalarParameterValue(NAnimSpeed, Entry.m_FaceAnimSpeed);
                 });
    }
    const bool bMeasured = Entry.m_UnionType == 3 || Entry.m_UnionType == 6;
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(bMeasured ? W_GAUGE_MEASURED : W_GAUGE_FULL, &Item);
        // Types 3 and 6 show their real share: 250 of 1000 gives 0.25. The other listed types show
        // a full gauge. A maximum of 0 gives an empty gauge instead of a division by zero, and the
        // clamp catches values outside the range.
        const float Fill = !bMeasured ? 1.0f
                           : Entry.m_HpMax > 0.0f
                               ? std::clamp(float(Entry.m_Hp.GetValue()) / Entry.m_HpMax, 0.0f, 1.0f)
                               : 0.0f;
        _DrawGauge(Canvas, Item, At, Fill, Entry.m_HpGaugeColor * W);
    }
    if (!bMeasured && (Entry.m_UnionType == 4 || Entry.m_UnionType == 5))
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(W_LABEL, &Item);
        if (auto* Text = Cast<UPellUIText>(Item))
        {
            // The text draws at its own scene place: move it by the difference.
            const FVector2D Scene = PellWindow_ScenePosition(Text);
            PellWindow_DrawTextWidget(Canvas, Text, At.X - Scene.X, At.Y - Scene.Y,
                                      Entry.m_HpNumberColor * W);
        }
    }
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(bMeasured ? W_TYPE_PLATE_A : W_TYPE_PLATE_B, &Item);
        PellBattle_DrawWidgetTile(Canvas, Item, At.X, At.Y, Entry.m_TypeColor * W, nullptr,
                                  _StyleTinted(Item));
    }
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(W_LETTER, &Item);
        if (const auto* Box = Cast<UPellUITextBox>(Item))
            PellFontManager::Get().DrawGlyph(Canvas, TCHAR(Entry.m_Letter), At.X, At.Y,
                                             PellFontManager::GetFont(Box->m_FontNo), W, Box->m_FontScale[0],
                                             Box->m_FontScale[1]);
    }
    for (const auto& [Id, Bit] : GMarks)
        if (Entry.m_ImageBits & Bit)
            Material(Id, nullptr, PlainColour);
    if (Entry.m_SituSgnl)
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(W_SITUATION, &Item);
        _PlaceAt(Entry.m_SituSgnl, Item, At, W);
    }
    // The index is tested against the list because a status refresh can shorten the list between
    // two cycles.
    if (UParticleSystemComponent** Status = _At(Entry.m_StatSgnl2, Entry.m_StatSgnl2Index); Status && *Status)
    {
        UUIObject* Item = nullptr;
        const FVector2D At = Place(W_STATUS, &Item);
        _SetShown(*Status, true);
        _PlaceAt(*Status, Item, At, W);
    }

    // Lock-up partners: a partner without a row in the union status list is skipped.
    UUIObject* PartnersItem = nullptr;
    const FVector2D PartnersAt = Place(W_PARTNERS, &PartnersItem);
    if (auto* Partners = Cast<UPellUIList>(PartnersItem))
        for (int32 K = 0; K < PELLSWITCH_PARTNER_COLUMNS; ++K)
        {
            const int32 Union = Entry.m_LockupTarget[size_t(K)];
            // -1 is sorted out first; the search runs in the union status list, since the partners
            // are not entries of this strip. A skipped partner leaves its column empty and the
            // others do not move up.
            const FPellUnionInfo* Partner = Union != -1 ? _PlayerEntry(Union) : nullptr;
            if (!Partner)
                continue;
            if (UUIObject* Plate = Partners->FindItem(W_PARTNER_PLATE))
            {
                const FVector2D At = PartnersAt + Partners->GetCellOffset(W_PARTNER_PLATE, K, 0);
                PellBattle_DrawWidgetTile(Canvas, Plate, At.X, At.Y, Partner->m_TypeColor * W);
            }
            if (auto* Number = Cast<UPellUIBitmapFont>(Partners->FindItem(W_PARTNER_NUMBER)))
            {
                const FVector2D At = PartnersAt + Partners->GetCellOffset(W_PARTNER_NUMBER, K, 0);
                PellBattle_DrawWidgetNumber(Canvas, Number, At.X, At.Y, Partner->m_SortId + 1, W);
            }
        }

    // Units: the last columns of five.
    UUIObject* UnitsItem = nullptr;
    const FVector2D UnitsAt = Place(W_UNITS, &UnitsItem);
    auto* Units = Cast<UPellUIList>(UnitsItem);
    // Units are set against the right edge like the entries: with two units and five columns they
    // use columns 3 and 4. Units beyond the column count are not drawn.
    const int32 U = std::min<int32>(int32(Entry.m_UnitInfo.size()), PELLSWITCH_UNIT_COLUMNS);
    for (int32 J = 0; Units && J < U; ++J)
    {
        const FPellUnitInfo& Unit = Entry.m_UnitInfo[size_t(J)];
        const int32 UnitColumn = PELLSWITCH_UNIT_COLUMNS - U + J;
        if (UUIObject* Back = Units->FindItem(W_UNIT_BASE))
        {
            const FVector2D At = UnitsAt + Units->GetCellOffset(W_UNIT_BASE, UnitColumn, 0);
            PellBattle_DrawWidgetTile(Canvas, Back, At.X, At.Y, W);
        }
        if (UUIObject* Dot = Units->FindItem(W_UNIT_DOT))
        {
            const FVector2D At = UnitsAt + Units->GetCellOffset(W_UNIT_DOT, UnitColumn, 0);
            _DrawMaterial(Canvas, Dot, At, Unit.m_DotMatIns, W,
                          [&](UMaterialInstanceConstant& M)
                          {
                              M.SetVectorParameterValue(NColor, Unit.m_DotColor * W);
                              M.SetScalarParameterValue(NAnimSwitch, float(Unit.m_DotAnimSwitch));
                          });
        }
    }
}

void UPellBattleSwitchTargetList::DrawBar(FCanvas* Canvas, int32 Count)
{
    // A single entry offers no choice, and during the confirmation there is nothing to switch, so
    // the bar is left out in both cases.
    if (Count <= 1 || m_Situation == PELLBTLMENU_SITUATION_CONFIRM)
        return;
    UUIObject* Main = FindChildWidget(W_MAIN);
    UUIObject* Bar = FindChildWidget(W_BAR);
    if (!Main || !Bar)
        return;
    const FLinearColor W = Color;
    // Positions are summed up to the main panel and the window position is added, which matches
    // the origin DrawEntry uses. The slide is left out, so the bar stays still while an entry
    // rises.
    auto At = [&](UUIObject* Widget) { return FVector2D(X, Y) + Widget->GetPositionSumTo(Main); };
    // The empty columns' width; never negative (more than eight entries fill the strip).
    const float S = std::max(0.0f, Main->Size.X * 0.125f * float(PELLSWITCH_COLUMNS - Count));
    const FVector2D B = At(Bar);
    const float BarWidth = Bar->Size.X;
    // The bar starts after the empty columns and keeps its right end. With a panel 800 wide and
    // three entries, S is 800 * 0.125 * 5 = 500, so it begins 500 further right and is 500
    // shorter.
    _DrawTextureRect(Canvas, Bar, B.X + S, B.Y, BarWidth - S, Bar->Size.Y, W);
    if (UUIObject* Left = FindChildWidget(W_BAR_LEFT))
        _DrawTextureRect(Canvas, Left, B.X + S - Left->Size.X + BAR_CAP_OVERLAP, B.Y, Left->Size.X,
                         Left->Size.Y, W);
    if (UUIObject* Right = FindChildWidget(W_BAR_RIGHT))
        _DrawTextureRect(Canvas, Right, B.X + BarWidth - BAR_CAP_OVERLAP, B.Y, Right->Size.X, Right->Size.Y,
                         W);
    UUIObject* LabelA = FindChildWidget(W_LABEL_A);
    UUIObject* LabelB = FindChildWidget(W_LABEL_B);
    if (!LabelA || !LabelB)
        return;
    const FVector2D PA = At(LabelA);
    const FVector2D PB = At(LabelB);
    // The overlap of the two labels in the scene layout, negative for a gap. With A 100 wide at 0
    // and B 60 wide at 90, they cover 150 together, so Span is 100 + 60 - 150 = 10.
    const float Span = LabelA->Size.X + LabelB->Size.X - ((PB.X + LabelB->Size.X) - PA.X);
    const float Centre = B.X + S + (BarWidth - S) * 0.5f;
    // B begins half the overlap before the centre and A ends half of it after, so the pair keeps
    // its layout while its joint follows the middle of the shortened bar.
    _DrawTextureRect(Canvas, LabelB, Centre - Span * 0.5f, PB.Y, LabelB->Size.X, LabelB->Size.Y, W);
    _DrawTextureRect(Canvas, LabelA, Centre + Span * 0.5f - LabelA->Size.X, PA.Y, LabelA->Size.X,
                     LabelA->Size.Y, W);
}

void UPellBattleSwitchTargetList::PlaceCursor(UPellUIList& List, int32 Count)
{
    const FPellUnionInfo* Entry = GetCursorEntry();
    if (!m_Cursor || !Entry)
        return;
    // Turns the entry index into a column just as Draw does: entry 1 of three stands in column 1 +
    // 8 - 3 = 6.
    const FVector2D Cell = List.GetCellPositionIn(W_MAIN, W_CURSOR, Cursor + PELLSWITCH_COLUMNS - Count, 0);
    // Adding the entry's slide makes the cursor rise with it. CURSOR_RATE is passed along with the
    // goal on each draw, so the goal is renewed while the entry is still moving.
    m_Cursor->MoveTo(X + Cell.X + Entry->m_SlideX, Y + Cell.Y + Entry->m_SlideY, CURSOR_RATE);
    m_Cursor->SetColor(Color.R, Color.G, Color.B, Color.A);
}
