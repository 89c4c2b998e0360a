// The party panel frame: the class table, the controller looked up through
// the party menu manager, the scene taken from it, and the image, number,
// text and effect steps placed below the panel's root widget.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Gives the party panels a common frame: a table row found by class name tells a panel its screen,
// root widget and animation layers. The screen leads through the party menu manager to the
// controller's window, and Init takes the scene from there. The draw methods prepare a widget
// below the root, add a correction that matters for the root widget alone, and hand the result to
// the inherited drawing steps. Texts have to be created before they can be drawn by index. The row
// is cached in the panel, but the controller is looked up at each call.
IMPLEMENT_CLASS(UDaxMenuPartyPanel)

namespace
{
using S = EDaxPartyScreen;

// The layers whose names are not formed from one prefix.
const TCHAR* const GMemberKeySignalLayers[] = {TEXT("ks_Panel_01_start"), TEXT("ks_Panel_01"), TEXT("ks_Panel_01_end")};
// The end layer is spelt with an extra underscore, which is why no single prefix yields all three
// names. They must match the names in the scene.
const TCHAR* const GSkillListLayers[] = {TEXT("skilllist_Panel_start"), TEXT("skilllist_Panel"),
                                         TEXT("skill_list_Panel_end")};

// A row holds the class name, its screen, the animation prefix, the root widget's key and, for two
// classes, the three layer names in the order start, middle, end. The class names are written
// without the leading U of the C++ types. A key of -1 means that the panel has no root widget.
const FDaxPartyPanelClassRow GPanelRows[] = {
    // Goods, mascot, member, quest, top and union board panels.
    {TEXT("DaxMenuPartyGoodsPanelItemTab"), S::Goods, TEXT("goods_itemtab"), 22},
    {TEXT("DaxMenuPartyGoodsPanelKeySignal"), S::Goods, TEXT("ks"), 113},
    {TEXT("DaxMenuPartyGoodsPanelMainMenu"), S::Goods, TEXT("mainmenu"), 42},
    {TEXT("DaxMenuPartyGoodsPanelNum"), S::Goods, TEXT("goods_num"), 160},
    {TEXT("DaxMenuPartyGoodsPanelSubMenuEquip"), S::Goods, TEXT("submenu"), 74},
    {TEXT("DaxMenuPartyGoodsPanelSubMenuMask"), S::Goods, TEXT("submenu_mask"), -1},
    {TEXT("DaxMenuPartyGoodsPanelTitle"), S::Goods, TEXT("party_hierarchy"), 1},
    {TEXT("DaxMenuPartyMascotPanelModelDisp"), S::Mascot, TEXT("party_hierarchy"), -1},
    {TEXT("DaxMenuPartyMascotPanelParam"), S::Mascot, TEXT("param"), 274},
    {TEXT("DaxMenuPartyMascotPanelSkillHelp"), S::Mascot, TEXT("skill_help"), 1},
    {TEXT("DaxMenuPartyMascotPanelSkillList"), S::Mascot, TEXT("skill"), 16},
    {TEXT("DaxMenuPartyMascotPanelTitle"), S::Mascot, TEXT("party_hierarchy"), 10},
    {TEXT("DaxMenuPartyMemberPanelKeySignal"), S::Member, TEXT("ks_Panel_01"), 115, GMemberKeySignalLayers},
    {TEXT("DaxMenuPartyMemberPanelLeaderList"), S::Member, TEXT("reserve_leader"), 144},
    {TEXT("DaxMenuPartyMemberPanelTitle"), S::Member, TEXT("party_hierarchy"), 1},
    {TEXT("DaxMenuPartyMemberPanelUnionUnitNum"), S::Member, TEXT("union_unit_count"), 135},
    {TEXT("DaxMenuPartyMemberPanelUnitList"), S::Member, TEXT("party_unitlist"), 91},
    {TEXT("DaxMenuPartyQuestPanelLog"), S::Quest, TEXT("log"), 50},
    {TEXT("DaxMenuPartyQuestPanelQuestList"), S::Quest, TEXT("quest_list"), 29},
    {TEXT("DaxMenuPartyQuestPanelQuestTab"), S::Quest, TEXT("questtab"), 22},
    {TEXT("DaxMenuPartyQuestPanelTitle"), S::Quest, TEXT("party_hierarchy"), 1},
    {TEXT("DaxMenuPartyTopPanelBattleRank"), S::Top, TEXT("btl_rank"), 118},
    {TEXT("DaxMenuPartyTopPanelMainMenu"), S::Top, TEXT("mainmenu"), 42},
    {TEXT("DaxMenuPartyTopPanelMoney"), S::Top, TEXT("money"), 1},
    {TEXT("DaxMenuPartyTopPanelNow"), S::Top, TEXT("now"), 7},
    {TEXT("DaxMenuPartyTopPanelUnion"), S::Top, TEXT("union"), 13},
    {TEXT("DaxMenuPartyTopPanelUnionUnitNum"), S::Top, TEXT("union_unit_count"), 98},
    {TEXT("DaxMenuPartyUnionBoardPanelFormBoard"), S::UnionBoard, TEXT("unionboard"), 384},
    {TEXT("DaxMenuPartyUnionBoardPanelJinHelp"), S::UnionBoard, TEXT("jin_help"), 82},
    {TEXT("DaxMenuPartyUnionBoardPanelJinSelect"), S::UnionBoard, TEXT("jin_select"), 194},
    {TEXT("DaxMenuPartyUnionBoardPanelReserveInfo"), S::UnionBoard, TEXT("reserve02"), 304},
    {TEXT("DaxMenuPartyUnionBoardPanelReserveSelect"), S::UnionBoard, TEXT("reserve"), 144},
    // Union board lists and unit-info panels.
    {TEXT("DaxMenuPartyUnionBoardPanelTitle"), S::UnionBoard, TEXT("party_hierarchy"), 1},
    {TEXT("DaxMenuPartyUnionBoardPanelUnionInfo"), S::UnionBoard, TEXT("union_mainmenu"), 250},
    {TEXT("DaxMenuPartyUnionBoardPanelUnionSelect"), S::UnionBoard, TEXT("union_select"), 105},
    {TEXT("DaxMenuPartyUnionBoardPanelUnionUnitNum"), S::UnionBoard, TEXT("union_unit_count"), 318},
    {TEXT("DaxMenuPartyUnionBoardPanelUnitList"), S::UnionBoard, TEXT("unit"), 89},
    {TEXT("DaxMenuPartyUnitInfoBigPanelEquipItemList"), S::UnitInfoBig, TEXT("item_list"), 29},
    {TEXT("DaxMenuPartyUnitInfoBigPanelEquipItemTab"), S::UnitInfoBig, TEXT("equip_itemtab"), 22},
    {TEXT("DaxMenuPartyUnitInfoBigPanelEquipKeySignal2"), S::UnitInfoBig, TEXT("ks2"), 115},
    {TEXT("DaxMenuPartyUnitInfoBigPanelGoods"), S::UnitInfoBig, TEXT("goods"), 292},
    {TEXT("DaxMenuPartyUnitInfoBigPanelMoney"), S::UnitInfoBig, TEXT("money"), 345},
    {TEXT("DaxMenuPartyUnitInfoBigPanelMenuCommand"), S::UnitInfoBig, TEXT("mainmenu"), 255},
    {TEXT("DaxMenuPartyUnitInfoBigPanelSkillList"), S::UnitInfoBig, TEXT("skilllist"), 274, GSkillListLayers},
    {TEXT("DaxMenuPartyUnitInfoBigPanelSkillTab"), S::UnitInfoBig, TEXT("skilltab"), 266},
    {TEXT("DaxMenuPartyUnitInfoBigPanelSignalReplace"), S::UnitInfoBig, TEXT("ks"), 113},
    {TEXT("DaxMenuPartyUnitInfoBigPanelStyleChange"), S::UnitInfoBig, TEXT("style"), 23},
    {TEXT("DaxMenuPartyUnitInfoBigPanelTitle"), S::UnitInfoBig, TEXT("party_hierarchy"), 351},
    {TEXT("DaxMenuPartyUnitInfoBigPanelUnitArrow"), S::UnitInfoBig, TEXT("unit_arrow"), 9},
    {TEXT("DaxMenuPartyUnitInfoBigPanelUnitClass"), S::UnitInfoBig, TEXT("unit_class"), 398},
    {TEXT("DaxMenuPartyUnitInfoBigPanelUnitTxt"), S::UnitInfoBig, TEXT("unit_txt"), 428},
    {TEXT("DaxMenuPartyUnitInfoSmallPanelMain"), S::UnitInfoSmall, TEXT("unit_info"), 9},
    // The screens' own panels: equipment slots, goods lists, the sort
    // submenu's background, troopers and the small unit-info background.
    {TEXT("DaxMenuPartyEquipSlotPanelMain"), S::EquipSlot, TEXT("equip"), 386},
    {TEXT("DaxMenuPartyEtcPanelSubMenuSortBg"), S::Sort, TEXT("bg"), -1},
    {TEXT("DaxMenuPartyGoodsPanelEquipSelected"), S::Goods, TEXT("goods_selected"), 460},
    {TEXT("DaxMenuPartyGoodsPanelItemList"), S::Goods, TEXT("goods_list"), 29},
    {TEXT("DaxMenuPartyMemberPanelTrooperList"), S::Member, TEXT("reserve_soldier"), 338},
    {TEXT("DaxMenuPartyUnionBoardPanelModelDisp"), S::UnionBoard, TEXT("party_hierarchy"), -1},
    {TEXT("DaxMenuPartyUnionBoardPanelTrooperInfo"), S::UnionBoard, TEXT("reserve02_soldier"), 367},
    {TEXT("DaxMenuPartyUnionBoardPanelTrooperSelect"), S::UnionBoard, TEXT("reserve_soldier"), 338},
    {TEXT("DaxMenuPartyUnitInfoSmallPanelBg"), S::UnitInfoSmall, TEXT("bg"), 431},
};

// Pairs a controller's class name with the manager's member that holds its window id. A pointer to
// the member is kept, and not the id itself, because the id is read afresh at each lookup.
struct FScreenEntry
{
    const TCHAR* ClassName;
    int32 UDaxMenuParty::*Id;
};

// Indexed by the value of EDaxPartyScreen, so the entries must keep the order of the enum. The
// empty first entry stands for no screen.
const FScreenEntry GScreens[] = {
    {nullptr, nullptr},
    {TEXT("DaxMenuPartyTopCtrl"), &UDaxMenuParty::TopCtrlId},
    {TEXT("DaxMenuPartyUnionBoardCtrl"), &UDaxMenuParty::UnionBoardCtrlId},
    {TEXT("DaxMenuPartyMemberCtrl"), &UDaxMenuParty::MemberCtrlId},
    {TEXT("DaxMenuPartyGoodsCtrl"), &UDaxMenuParty::GoodsCtrlId},
    {TEXT("DaxMenuPartyQuestCtrl"), &UDaxMenuParty::QuestCtrlId},
    {TEXT("DaxMenuPartyMascotCtrl"), &UDaxMenuParty::MascotCtrlId},
    {TEXT("DaxMenuPartyUnitInfoBigCtrl"), &UDaxMenuParty::UnitInfoBigCtrlId},
    {TEXT("DaxMenuPartyUnitInfoSmallCtrl"), &UDaxMenuParty::UnitInfoSmallCtrlId},
    {TEXT("DaxMenuPartyEquipSlotCtrl"), &UDaxMenuParty::EquipSlotCtrlId},
    {TEXT("DaxMenuPartyEtcPanelSubMenuSort"), &UDaxMenuParty::SortMenuId},
};
// Stops the build when a screen is added on one side only, provided Sort stays the last value. Two
// entries in the wrong order would pass unnoticed.
static_assert(std::size(GScreens) == size_t(EDaxPartyScreen::Sort) + 1);

} // namespace

// Compares whole class names and knows nothing of inheritance; GetClassRow adds that by asking
// again for each base class. An unknown name gives null.
const FDaxPartyPanelClassRow* DaxPartyPanel_FindClassRow(const FString& ClassName)
{
    for (const FDaxPartyPanelClassRow& Row : GPanelRows)
        if (ClassName == Row.ClassName)
            return &Row;
    return nullptr;
}

// Hands out the static table itself, so the pointer stays valid and is not the caller's to free.
const FDaxPartyPanelClassRow* DaxPartyPanel_ClassRows(int32& OutCount)
{
    OutCount = int32(std::size(GPanelRows));
    return GPanelRows;
}

// Gives null both for a value beyond the table and for the empty first entry, so callers have to
// test the result.
const TCHAR* DaxPartyPanel_ScreenClassName(EDaxPartyScreen Screen)
{
    const size_t Index = size_t(Screen);
    return Index < std::size(GScreens) ? GScreens[Index].ClassName : nullptr;
}

// Goes from the screen to the id held by the party menu manager, from the id to the window, and
// returns the window once its class is confirmed. Each missing link gives null: no such screen, no
// manager, no id, no window or a window of another class.
UPellWindow* DaxPartyPanel_FindScreenWindow(EDaxPartyScreen Screen)
{
    const size_t Index = size_t(Screen);
    if (Index == 0 || Index >= std::size(GScreens))
        return nullptr;
    UDaxMenuParty* Party = DaxMenuParty_Get();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Party || !Windows)
        return nullptr;
    const int32 Id = Party->*GScreens[Index].Id;
    // Window ids count from 1 here; anything lower means that the manager holds no window for this
    // screen.
    if (Id < 1)
        return nullptr;
    UPellWindow* Window = Windows->FindWindow(Id);
    if (!Window)
        return nullptr;
    // The controller's class or one derived from it, by the registered name
    // (the classes of the screens are built beside this frame).
    static FName Names[std::size(GScreens)];
    // Each name is made at the first lookup that gets this far for its screen and then kept, so
    // later calls compare names without building them again.
    if (Names[Index].IsNone())
        Names[Index] = FName(GScreens[Index].ClassName);
    for (const UClass* Class = Window->GetClass(); Class; Class = Class->GetSuperClass())
        if (Class->GetFName() == Names[Index])
            return Window;
    return nullptr;
}

// Moves Offset towards Target at 15 times the remaining distance per second, with the distance
// taken as at least 10 so that the end does not crawl. From 0 to 100 with a frame of 0.02 seconds
// the first step is 100 * 0.02 * 15 = 30. With 4 left the step is 10 * 0.02 * 15 = 3, and the next
// frame covers the last 1.
void DaxPartyPanel_GlideScroll(float& Offset, float Target, float DeltaSeconds)
{
    if (Offset == Target)
        return;
    const float Distance = Target - Offset;
    const float Step = std::max(std::fabs(Distance), 10.0f) * DeltaSeconds * 15.0f;
    // Taking the target itself prevents an overshoot and makes the equality test above end the
    // glide. A frame of a fifteenth of a second or longer arrives in one step.
    if (Step >= std::fabs(Distance))
        Offset = Target;
    else
        Offset += Distance > 0.0f ? Step : -Step;
}

// Kind picks the sheet: 0 commands, 1 captions, 2 the miscellaneous words. A bad kind, an empty or
// unknown label and an empty entry all give the blank text, so a caller is not told that the
// lookup failed.
FPellCodes DaxPartyPanel_LabelText(int32 Kind, const FString& Label)
{
    static const int32 Sheets[] = {QuorPlanSheet::word_menu_command, QuorPlanSheet::word_menu_caption,
                                   QuorPlanSheet::word_menu_misc};
    FPellCodes Codes;
    // The range test on Kind must come before the lookup, which uses it as an index into Sheets.
    if (Kind < 0 || Kind >= int32(std::size(Sheets)) || Label.IsEmpty() ||
        !PellWindow_FindSheetText(Sheets[Kind], Label, Codes) || Codes.empty())
        return PellMenuScreen_BlankText();
    return Codes;
}

// ---- The panel ----

void UDaxMenuPartyPanel::Init()
{
    // The scene is assigned directly below, without a call to AttachScene. A derived Init that
    // needs the scene therefore has to do that work itself after calling this one.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    // Without a controller the panel keeps no scene of its own making.
    if (UDaxMenuPartyScreenCtrl* Ctrl = FindController())
        UIScene = Ctrl->GetUIScene();
}

void UDaxMenuPartyPanel::BindPanelAnimations()
{
    UPellMenuScreenPanel::BindAnimations();
}

// Returns the row's animation prefix and not the class name; a class without a row gets an empty
// string.
FString UDaxMenuPartyPanel::GetPanelName() const
{
    const FDaxPartyPanelClassRow* Row = GetClassRow();
    return Row && Row->AnimationPrefix ? FString(Row->AnimationPrefix) : FString();
}

// A panel whose row lists layer names finds its layer in the scene by that name, and gets null
// without a scene. Other panels, and types outside start to end, use the inherited lookup. A list
// must hold a name for each type in that range, because Type indexes it without a check on its
// length.
UPellUIAnimPanel* UDaxMenuPartyPanel::FindAnimation(int32 Type) const
{
    const FDaxPartyPanelClassRow* Row = GetClassRow();
    if (!Row || !Row->LayerNames || Type < PELLWINDOW_LAYER_START || Type > PELLWINDOW_LAYER_END)
        return UPellMenuScreenPanel::FindAnimation(Type);
    const TCHAR* Name = Row->LayerNames[Type - PELLWINDOW_LAYER_START];
    return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(Name))) : nullptr;
}

// Walks from the panel's own class up to this frame class and takes the first row found, so a
// derived class without a row uses that of its nearest base. The search runs once per panel:
// bRowLooked also records a failed search, which a null CachedRow alone could not tell from one
// not yet made.
const FDaxPartyPanelClassRow* UDaxMenuPartyPanel::GetClassRow() const
{
    if (!bRowLooked)
    {
        bRowLooked = true;
        for (const UClass* Class = GetClass(); Class && !CachedRow; Class = Class->GetSuperClass())
        {
            if (Class == UDaxMenuPartyPanel::StaticClass())
                break;
            CachedRow = DaxPartyPanel_FindClassRow(Class->GetName());
        }
    }
    return CachedRow;
}

// A result of -1 means either a class without a row or a row without a root widget; callers cannot
// tell the two apart.
int32 UDaxMenuPartyPanel::GetRootKey() const
{
    const FDaxPartyPanelClassRow* Row = GetClassRow();
    return Row ? Row->RootKey : -1;
}

// A class without a row belongs to no screen, and its controller lookup then gives null.
EDaxPartyScreen UDaxMenuPartyPanel::GetScreen() const
{
    const FDaxPartyPanelClassRow* Row = GetClassRow();
    return Row ? Row->Screen : EDaxPartyScreen::None;
}

// Nothing is kept between calls, so a controller closed or opened since the last one is noticed.
// The result is null while the screen has no window.
UDaxMenuPartyScreenCtrl* UDaxMenuPartyPanel::FindController() const
{
    return Cast<UDaxMenuPartyScreenCtrl>(DaxPartyPanel_FindScreenWindow(GetScreen()));
}

// Gives the shift that brings the root widget to the panel's own X and Y, and zero for any other
// widget, for null and for a panel without a root. With the panel at (100, 50) and the root placed
// at (130, 50) the shift is (-30, 0).
FVector2D UDaxMenuPartyPanel::RootCorrection(const UUIObject* Widget) const
{
    const int32 Root = GetRootKey();
    if (!Widget || Root <= 0 || Widget->GetWidgetId() != Root)
        return FVector2D(0.0f, 0.0f);
    const FVector2D At = GetWidgetPlace(Widget, Root);
    return FVector2D(X - At.X, Y - At.Y);
}

// A missing widget gives the panel's own X and Y, the same answer as for the root widget, so the
// result does not show whether the key exists.
FVector2D UDaxMenuPartyPanel::GetWidgetPosition(int32 Key)
{
    const UUIObject* Widget = FindChildWidget(Key);
    if (!Widget)
        return FVector2D(X, Y);
    const FVector2D At = GetWidgetPlace(Widget, GetRootKey());
    const FVector2D Fix = RootCorrection(Widget);
    return FVector2D(At.X + Fix.X, At.Y + Fix.Y);
}

// Adds the text entry and then gives its message the size of the widget as text box. That second
// step is left out when the widget is no UPellUITextBox or the entry has no handle above 0; the
// entry is kept and its index returned all the same.
int32 UDaxMenuPartyPanel::CreateWidgetText(int32 Key, const FPellCodes* Text)
{
    const int32 Index = AddWidgetText(Key, Text);
    // A negative index means that no entry was added. It goes back to the caller and must not
    // reach OwnedTexts below.
    if (Index < 0)
        return Index;
    const auto* Box = Cast<UPellUITextBox>(FindChildWidget(Key));
    const int32 Handle = OwnedTexts[size_t(Index)].Handle;
    if (Box && Handle > 0)
        PellMessageManager::Get().SetTextBox(Handle, Box->Size.X, Box->Size.Y);
    return Index;
}

// A label that is not found still goes on to make an entry, with the blank text.
int32 UDaxMenuPartyPanel::CreateWidgetLabelText(int32 Key, int32 Kind, const FString& Label)
{
    const FPellCodes Codes = DaxPartyPanel_LabelText(Kind, Label);
    return CreateWidgetText(Key, &Codes);
}

// Returns false without drawing when there is no canvas or the widget cannot be prepared. The
// correction is added after the preparation, which fills in the widget and its place.
bool UDaxMenuPartyPanel::DrawImageWidget(FCanvas* Canvas, int32 Key, int32 MaterialSlot,
                                         const FLinearColor& Factor)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !PrepareWidget(Key, GetRootKey(), Factor, Draw))
        return false;
    const FVector2D Fix = RootCorrection(Draw.Widget);
    Draw.X += Fix.X;
    Draw.Y += Fix.Y;
    return DrawPreparedWidget(Canvas, Draw, MaterialSlot);
}

bool UDaxMenuPartyPanel::DrawImageWidgetWithTexture(FCanvas* Canvas, int32 Key, UTexture2D* Texture,
                                                    float OffsetX, float OffsetY, const FLinearColor& Factor)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !PrepareWidget(Key, GetRootKey(), Factor, Draw))
        return false;
    const FVector2D Fix = RootCorrection(Draw.Widget);
    Draw.X += Fix.X + OffsetX;
    Draw.Y += Fix.Y + OffsetY;
    // The texture replaces a plain texture only. A widget drawn with a material keeps it, and a
    // null Texture leaves the widget's own image.
    if (Texture && Cast<UTexture2D>(Draw.Surface))
        Draw.Surface = Texture;
    return DrawPreparedWidget(Canvas, Draw);
}

bool UDaxMenuPartyPanel::DrawBitmapFontNumber(FCanvas* Canvas, int32 Key, int32 Value, const FLinearColor& Factor,
                                              float OffsetX, float OffsetY)
{
    // The widget may be missing here; the correction is then zero, and the number step receives
    // the key to look up for itself.
    const FVector2D Fix = RootCorrection(FindChildWidget(Key));
    return DrawWidgetNumber(Canvas, Key, GetRootKey(), Value, Factor, OffsetX + Fix.X, OffsetY + Fix.Y);
}

// An index without an entry returns false, so a panel may ask for its texts before they have been
// made.
bool UDaxMenuPartyPanel::DrawWidgetText(FCanvas* Canvas, int32 Index, float OffsetX, float OffsetY,
                                        const FLinearColor& Factor)
{
    if (Index < 0 || size_t(Index) >= OwnedTexts.size())
        return false;
    const FOwnedText& Entry = OwnedTexts[size_t(Index)];
    FVector2D Fix(0.0f, 0.0f);
    // With this bit set, Value2 is the key of the widget the text belongs to, and the text is not
    // drawn when that widget is gone. Other entries are drawn without a correction.
    if (Entry.Value1 & PELLMENUSCREEN_TEXT_FROM_WIDGET)
    {
        const UUIObject* Widget = FindChildWidget(Entry.Value2);
        if (!Widget)
            return false;
        Fix = RootCorrection(Widget);
    }
    return DrawTextEntry(Canvas, Index, GetRootKey(), OffsetX + Fix.X, OffsetY + Fix.Y, 1.0f, Factor);
}

bool UDaxMenuPartyPanel::CreateWidgetEffect(int32 Index, int32 Key)
{
    return DaxMenuInfo_MakeWidgetEffect(*this, Index, Key);
}

// The root key is passed along with the offsets, but no root correction is added, unlike in the
// draw methods above.
bool UDaxMenuPartyPanel::PlaceWidgetEffect(int32 Index, int32 Key, float OffsetX, float OffsetY)
{
    return DaxMenuInfo_ShowWidgetEffect(*this, Index, Key, GetRootKey(), OffsetX, OffsetY);
}

// Takes no index, so a single effect cannot be picked out here.
void UDaxMenuPartyPanel::HideWidgetEffects()
{
    DaxMenuInfo_HideWidgetEffects(*this);
}
