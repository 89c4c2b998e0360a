// The battle reward list: its life cycle, the gathering of the entries from
// the battle's reward rows and the side panels that follow the cursor.
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <cstring>

IMPLEMENT_CLASS(UPellBattleRewardList)

namespace
{
// Widgets of scene 71.
constexpr int32 W_START = 21;
constexpr int32 W_MAIN = 1;
constexpr int32 W_END = 0;
constexpr int32 W_LIST = 10;
constexpr int32 W_FACE = 23;
constexpr int32 W_ROB_HERO = 81;
constexpr int32 W_ROB_UNIT = 82;

constexpr float COUNT_SECONDS = 0.25f;
constexpr int32 MONEY_ICON = 99;
constexpr int32 REVEAL_DEFINE = 18; // "define_menu" row of the reveal interval
constexpr int32 SOUND_OPEN = 89;

// t_battle_reward.
constexpr int32 R_KEY = 0;
constexpr int32 R_LEVEL = 4;
constexpr int32 R_COUNT = 5;
constexpr int32 R_BONUS = 6;
constexpr int32 R_BREAK = 8;
constexpr int32 R_HERO = 10;
constexpr int32 R_CAPTURED = 11;
constexpr int32 R_MARKED = 12;
constexpr int32 R_UNIT = 16;
constexpr int32 R_CLAIM_MSG = 18;
constexpr int32 R_CLAIM_WORD = 20;
constexpr int32 R_SWAP_MSG = 28;
constexpr int32 R_SWAP_WORD = 32;
// The last field read is the four-byte key at 32, so a row of 36 bytes covers all the offsets
// above.
constexpr int32 R_BYTES = 36;
// t_battle_reward_break_mons: four keys, then four counts.
constexpr int32 B_COUNTS = 16;
// Four keys of four bytes fill 0 to 15, then four counts of one byte fill 16 to 19.
constexpr int32 B_BYTES = 20;
// Item sheets.
constexpr int32 EQ_ICON = 16;
constexpr int32 EQ_NO_DROP = 32;
constexpr int32 EQ_CATEGORY = 36;
constexpr int32 CAT_TYPE = 4;
constexpr int32 TYPE_WEAPON = 3;
constexpr int32 TYPE_SHIELD = 4;
constexpr int32 DAIJI_MSG = 4;
constexpr int32 DAIJI_ICON = 8;
constexpr int32 ITEM_ICON = 6;
constexpr int32 ITEM_NO_DROP = 20;
// Unit links.
constexpr int32 UNIT_BATTLE_PC = 6;

FBattleFunctionRef GGetMoney{"Script_BattleReward_GetMoney", 0};
FBattleFunctionRef GMoneyBonus{"Script_BattleReward_MoneyBonus", 0};

UPellWindowManager* _Windows()
{
    return UPellWindowManager::GetInstance();
}

// The result starts at 0, so a script function that is not registered is logged and reads as no
// money or no bonus.
int32 _CallInt(FBattleFunctionRef& Function, const TCHAR* Name)
{
    int32 Result = 0;
    if (!Function.Call(Result))
        GLog->Logf(NAME_Warning, TEXT("Battle reward list: %s is not registered"), Name);
    return Result;
}

int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

void _SetShown(UParticleSystemComponent* Effect, bool bOn)
{
    if (Effect)
        Effect->SetDisp2(bOn, true);
}

// A rooted screen effect of the template of a UI effect widget, hidden.
UParticleSystemComponent* _WidgetEffect(UUIObject* Widget)
{
    auto* Vfx = Cast<UPellUIVFX>(Widget);
    UParticleSystemComponent* Effect = Vfx ? PellBattle_CreateScreenEffect(Vfx->m_Template) : nullptr;
    _SetShown(Effect, false);
    return Effect;
}

// A global key holds the sheet in its upper 16 bits and the row in its lower 16: 0x00120005 is row
// 5 of sheet 18. The empty key -1 gives sheet -1, which matches no case, so it yields an empty
// text.
FPellCodes _WordOfKey(int32 GlobalKey)
{
    const int32 Row = GlobalKey & 0xFFFF;
    switch (GlobalKey >> 16)
    {
        case QuorPlanSheet::word_equipment:
        case QuorPlanSheet::word_item_daiji:
        case QuorPlanSheet::word_item_dougu:
        case QuorPlanSheet::word_item_material:
        case QuorPlanSheet::word_item_mons:
            return PellBattle_WordText(GlobalKey >> 16, Row);
        default:
            return {};
    }
}

// The row's text joined with the level text of word_menu_misc.
FPellCodes _WithLevel(const FPellCodes& Name, int32 Level)
{
    FPellCodes Suffix;
    // Without a level text the bare name is still returned, so an entry never loses its name for
    // want of a suffix.
    if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, PellReward_LevelLabel(Level), Suffix))
        return Name;
    return PellMessage_AppendText(Name, Suffix);
}

FPellCodes _PartyMessage(int32 Row)
{
    return Row >= 0 ? PellBattle_WordText(QuorPlanSheet::msg_party_message, Row) : FPellCodes();
}
} // namespace

// ---- Life cycle ----

void UPellBattleRewardList::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the objects held by pointer so that garbage collection keeps them while the list
    // lives. Both entry lists are walked, since key items carry icons too, and null pointers are
    // left out.
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_CapturePs)
        Out.push_back(reinterpret_cast<UObject*>(m_CapturePs));
    for (const FPellRewardIcon& Icon : m_IconList)
        if (Icon.Texture)
            Out.push_back(reinterpret_cast<UObject*>(Icon.Texture));
    for (const TArray<FPellBattleRewardItem>* List : {&m_ItemList, &m_KeyItemList})
        for (const FPellBattleRewardItem& Entry : *List)
        {
            auto Add = [&Out](UTexture2D* Texture)
            {
                if (Texture)
                    Out.push_back(reinterpret_cast<UObject*>(Texture));
            };
            Add(Entry.m_FaceTex);
            Add(Entry.m_Item.m_IconTex);
            for (const FPellRewardItemLine& Line : Entry.m_BreakItems)
                Add(Line.m_IconTex);
        }
    if (m_Cursor)
        Out.push_back(reinterpret_cast<UObject*>(m_Cursor));
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
}

// Covers a list destroyed without OnRemove. After OnRemove the entry lists are empty, the window
// ids are -1 and the cursor is null, so nothing is released a second time.
void UPellBattleRewardList::FinishDestroy()
{
    ReleaseLists();
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

void UPellBattleRewardList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    if (UTexture2D* Plate = LoadObject<UTexture2D>(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")))
        SetSkin(Plate);
    FrameStyle = 2;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLREWARD_SCENE);

    // The icon table has to be filled before CreatePanels runs, because the gathering looks up
    // each entry's icon in it.
    PellReward_EmptyIconTable(m_IconList);
    PellReward_LoadIconTable(
        UPellMenuData::Load(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix(), TEXT("icon_item")),
        TEXT("MENU_9100_00_INTER"), m_IconList);
    m_CapturePs = LoadObject<UParticleSystem>(TEXT("MENU_1030_00_INTER"), TEXT("ui_btl_result_021"));

    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));

    // The helper windows belong to the window manager and are held here by id, with -1 for none;
    // OnRemove destroys them through these ids.
    if (UPellWindowManager* Windows = _Windows())
    {
        m_ConfirmDialogId = Windows->CreateWindow<UPellConfirmDialogWindow>();
        m_RewardConfirmDialogId = CreateOverflowDialog();
        m_RewardItemListId = Windows->CreateWindow<UPellRewardItemList>();
        m_TalkId = Windows->CreateWindow<UPellNegotiationsTalk>();
    }

    m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooting keeps the cursor from being collected, so whoever lets it go has to unroot it as
        // well, as OnRemove and FinishDestroy do.
        m_Cursor->AddToRoot();
        m_Cursor->Create(0);
        m_Cursor->SetActive(0);
    }

    m_ItemList.clear();
    m_Flags &= ~PELLREWARD_TUTORIAL_PENDING;
    m_TutorialPage = 0;
    m_TutorialMsgId = -1;
    m_GetMonsterMsgId = -1;
}

void UPellBattleRewardList::CreatePanels()
{
    // Gathers first because the result decides whether the window opens. With no entries at all
    // PELLREWARD_DONE is set and the state is never changed; with key items alone the window opens
    // but is hidden at once, and the taking runs without a visible list.
    Gather(false);
    if (m_Flags & PELLREWARD_DONE)
        return;
    SetState(PELLWINDOW_OPENING);
    if (m_ItemList.empty())
        Hide();
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    // Set after the gathering, which leaves the cursor at -1 when the list is empty.
    Cursor = 0;
    PellWindow_PlaySound(SOUND_OPEN);
}

// Gives 0 while the rewards are still being handled, 1 once they are done and the window was
// decided, and 2 once they are done without a decision.
int32 UPellBattleRewardList::GetResultState() const
{
    if (!(m_Flags & PELLREWARD_DONE))
        return 0;
    return IsDecided() ? 1 : 2;
}

// Hide also puts away the panels around the list, so they are rebuilt here from the entry under
// the cursor.
void UPellBattleRewardList::Show()
{
    SetState(PELLWINDOW_SHOWING);
    RefreshSidePanels();
    RefreshDismantleInfo();
}

void UPellBattleRewardList::Hide()
{
    UPellSelectWindow::Hide();
    HaveNumHide();
    // The help, unit and equipment panels belong to the menu manager and not to this window, so
    // they are hidden one by one.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        if (UPellHelpMenu* Help = Menus->GetHelpMenu())
            Help->HideCurrentHelp();
        if (auto* Party = Menus->GetMenuParty())
        {
            Party->SetUnitInfoSmallShown(0);
            Party->SetUnitInfoBigShown(0);
            Party->SetEquipSlotMode(0);
        }
    }
    DismantleInfoHide();
}

void UPellBattleRewardList::Close()
{
    // Only starts the closing. The teardown waits until Tick sees the closed state and calls
    // OnRemove.
    SetState(PELLWINDOW_CLOSING);
    HaveNumHide();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        Menus->SetMenuEnable(1, 0);
        Menus->ClearInfoMessage1();
    }
}

void UPellBattleRewardList::OnRemove()
{
    // The tick runs it once the list has closed; the window manager again on removal.
    if (!HasFlag(PELLWINDOW_INITIALISED) || m_bRemoved)
        return;
    m_bRemoved = true;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        if (auto* Party = Menus->GetMenuParty())
        {
            Party->SetUnitInfoSmallOpen(0);
            Party->SetUnitInfoBigOpen(0);
            Party->SetEquipSlotOpen(0);
        }
        if (UDaxMenuInfo* Info = Menus->FindMenuInfo())
            Info->SetSkillHelpOpen(false);
    }
    if (UPellWindowManager* Windows = _Windows())
        for (int32* Id : {&m_ConfirmDialogId, &m_RewardConfirmDialogId, &m_RewardItemListId, &m_TalkId})
            if (*Id != -1)
                Windows->DestroyWindow(*Id);
    m_ConfirmDialogId = m_RewardConfirmDialogId = m_RewardItemListId = m_TalkId = -1;
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor->MarkPendingKill();
        m_Cursor = nullptr;
    }
    // Also destroys the two chain bonus windows, which are not among the ids handled above.
    ReleaseLists();
    PellWindow_CloseScene(UIScene);
}

void UPellBattleRewardList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // The counts advance even while a tutorial, the chain bonus or a talk holds up the steps
    // below. Key items are left out because their numbers are set whole and never count up.
    for (FPellBattleRewardItem& Entry : m_ItemList)
        Entry.m_Item.m_Num.Tick(DeltaSeconds);

    if (IsOpen() && !(m_Flags & PELLREWARD_DONE))
    {
        // The order is a priority. A step that returns other than 0 keeps the rest of the chain
        // from running, so a tutorial page holds back the chain bonus, the talk, the input and the
        // taking for this frame.
        if (StepTutorial() == 0 && StepChainBonus() == 0 && StepTalk() == 0)
        {
            if (m_Flags & PELLREWARD_TAKING)
                StepTake(DeltaSeconds);
            else
            {
                // Cleared before the input and the reveal run, so a skip raised in an earlier
                // frame does not carry over into this one.
                m_Flags &= ~PELLREWARD_SKIP;
                const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
                const UPellHelpMenu* Help = Menus ? Menus->GetHelpMenu() : nullptr;
                // A busy weapon or shield help blocks only the input; the reveal and the confirm
                // results below still go on.
                if (!Help || !Help->IsWeaponOrShieldHelpBusy())
                    HandleInput(DeltaSeconds);
                StepReveal(DeltaSeconds);
                StepConfirmResults();
            }
        }
    }

    if (IsOpen())
    {
        const UUIObject* List = FindChildWidget(W_LIST);
        const float Pitch = List ? List->Size.Y : 0.0f;
        m_ScrollTarget = -Pitch * float(m_TopRow);
        // Covers a fifth of the remaining distance per tick, whatever the frame time: from 0
        // towards -100 the position goes to -20, -36, -48.8 and so on. With no list widget the
        // pitch is 0 and the list settles at 0.
        m_ScrollPos += (m_ScrollTarget - m_ScrollPos) * 0.2f;
    }
    // Comes last because OnRemove empties the entries that the code above works on.
    if (GetState() == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---- Entries ----

void UPellBattleRewardList::ReleaseEntries(TArray<FPellBattleRewardItem>& List)
{
    // The effects and the face material are made per entry and have to be released before the list
    // is cleared, which would drop the last pointers to them. Textures are shared and are simply
    // let go.
    for (FPellBattleRewardItem& Entry : List)
    {
        PellBattle_ReleaseScreenEffect(Entry.m_PSC_Cap);
        PellBattle_ReleaseScreenEffect(Entry.m_PSC_CB);
        PellBattle_ReleaseScreenEffect(Entry.m_PSC_Rob);
        PellBattle_ReleaseMaterial(Entry.m_FaceMatIns);
    }
    List.clear();
}

void UPellBattleRewardList::ReleaseLists()
{
    ReleaseEntries(m_ItemList);
    ReleaseEntries(m_KeyItemList);
    if (UPellWindowManager* Windows = _Windows())
        for (int32* Id : {&m_ChainBonusNumId, &m_ChainBonusMoneyId})
            if (*Id != -1 && Windows->FindWindow(*Id))
                Windows->DestroyWindow(*Id);
    m_ChainBonusNumId = m_ChainBonusMoneyId = -1;
}

UTexture2D* UPellBattleRewardList::FindIcon(int32 IconId) const
{
    for (const FPellRewardIcon& Icon : m_IconList)
        if (Icon.Number == IconId)
            return Icon.Texture;
    return nullptr;
}

// Level matters for equipment words only; for a word of any other sheet it is ignored.
FPellCodes UPellBattleRewardList::MakeWordText(int32 WordKey, int32 Level)
{
    const FPellCodes Text = _WordOfKey(WordKey);
    return (WordKey >> 16) == QuorPlanSheet::word_equipment ? _WithLevel(Text, Level) : Text;
}

// Fills a line from a global key, reading the item row, its icon and its name. The line's m_Level
// has to be set beforehand, because weapon and shield names include it. The fields reset here stay
// at their empty values when the sheet is not an item sheet or the row is missing; m_MsgIdx is
// written for key items alone, and m_Num is left to the caller.
void UPellBattleRewardList::SetItemLineFromKey(FPellRewardItemLine& Line, int32 GlobalKey) const
{
    Line.m_GlobalKey = GlobalKey;
    Line.m_Kind = PELLREWARD_KIND_NONE;
    Line.m_IconTex = nullptr;
    Line.m_bNoDrop = 0;
    FPellCodes().swap(Line.m_Name);
    const int32 Sheet = GlobalKey >> 16;
    const int32 Row = GlobalKey & 0xFFFF;
    int32 WordSheet = -1;
    const uint8* Item = nullptr;
    switch (Sheet)
    {
        case QuorPlanSheet::equipment_data:
            // The size asked for reaches past the category, the highest offset read, so it covers
            // the icon, the no-drop byte and the word index too.
            if ((Item = PellSheet_FindRow(Sheet, Row, EQ_CATEGORY + 2)) != nullptr)
            {
                // The kind is found over two links, from the item to its category and from there
                // to its type. The weapon byte wins over the shield byte, and a missing row on the
                // way makes the item an accessory.
                const uint8* Category =
                    PellSheet_FindRow(QuorPlanSheet::equipment_category_size,
                                      PellSheet_ReadShort(Item, EQ_CATEGORY), CAT_TYPE + 2);
                const uint8* Type =
                    Category ? PellSheet_FindRow(QuorPlanSheet::equipment_type,
                                                 PellSheet_ReadShort(Category, CAT_TYPE), TYPE_SHIELD + 1)
                             : nullptr;
                Line.m_Kind = Type && Type[TYPE_WEAPON]   ? PELLREWARD_KIND_WEAPON
                              : Type && Type[TYPE_SHIELD] ? PELLREWARD_KIND_SHIELD
                                                          : PELLREWARD_KIND_ACCESSORY;
                Line.m_bNoDrop = Item[EQ_NO_DROP] & 1;
                Line.m_IconTex = FindIcon(PellSheet_ReadUShort(Item, EQ_ICON));
                WordSheet = QuorPlanSheet::word_equipment;
            }
            break;
        case QuorPlanSheet::item_daiji:
            if ((Item = PellSheet_FindRow(Sheet, Row, DAIJI_ICON + 2)) != nullptr)
            {
                Line.m_Kind = PELLREWARD_KIND_KEY;
                Line.m_MsgIdx = PellSheet_ReadShort(Item, DAIJI_MSG);
                Line.m_IconTex = FindIcon(PellSheet_ReadUShort(Item, DAIJI_ICON));
                WordSheet = QuorPlanSheet::word_item_daiji;
            }
            break;
        case QuorPlanSheet::item_dougu:
        case QuorPlanSheet::item_material:
        case QuorPlanSheet::item_mons:
            // These three sheets share one layout, so one branch reads them all and only the kind
            // and the word sheet differ.
            if ((Item = PellSheet_FindRow(Sheet, Row, ITEM_NO_DROP + 1)) != nullptr)
            {
                Line.m_Kind = Sheet == QuorPlanSheet::item_dougu      ? PELLREWARD_KIND_ITEM
                              : Sheet == QuorPlanSheet::item_material ? PELLREWARD_KIND_MATERIAL
                                                                      : PELLREWARD_KIND_MONSTER;
                Line.m_bNoDrop = Item[ITEM_NO_DROP] & 1;
                Line.m_IconTex = FindIcon(PellSheet_ReadUShort(Item, ITEM_ICON));
                WordSheet = Sheet == QuorPlanSheet::item_dougu      ? QuorPlanSheet::word_item_dougu
                            : Sheet == QuorPlanSheet::item_material ? QuorPlanSheet::word_item_material
                                                                    : QuorPlanSheet::word_item_mons;
            }
            break;
        default:
            break;
    }
    // Null both for a sheet without a case above and for a missing row, and then WordSheet is
    // still -1.
    if (!Item)
        return;
    Line.m_Name = PellBattle_WordText(WordSheet, PellSheet_ReadShort(Item, 0));
    // Accessories come from the same equipment sheet but get no level text.
    if (Line.m_Kind == PELLREWARD_KIND_WEAPON || Line.m_Kind == PELLREWARD_KIND_SHIELD)
        Line.m_Name = _WithLevel(Line.m_Name, Line.m_Level);
}

// Rebuilds both entry lists from the reward sheets and resets the flags of the steps that worked
// on the old ones. With bWhole the amounts include their bonus; without it the bonus is held back
// for the reveal to add. Pointers and references to earlier entries are invalid afterwards.
void UPellBattleRewardList::Gather(bool bWhole)
{
    if (m_Cursor)
        m_Cursor->SetActive(0);
    m_TakeIndex = 0;
    // Has to run before anything is added, since the old entries own effects and materials that
    // need releasing.
    ReleaseLists();
    m_Flags &= ~(PELLREWARD_DISMANTLING | PELLREWARD_CLAIMING | PELLREWARD_END_ROW_MOVED |
                 PELLREWARD_BONUS_RUNNING | PELLREWARD_UNIT_INFO_OPEN);

    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const float Interval = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(REVEAL_DEFINE) : 0.0f;

    m_Money = _CallInt(GGetMoney, TEXT("Script_BattleReward_GetMoney"));
    if (m_Money >= 1)
    {
        // Money is always entry 0 when there is any, so the taking index starts behind it.
        m_TakeIndex = 1;
        FPellBattleRewardItem& Money = m_ItemList.emplace_back();
        Money.m_Item.m_Kind = PELLREWARD_KIND_MONEY;
        Money.m_Item.m_Level = -1;
        PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("rew_money"), Money.m_Item.m_Name);
        Money.m_Item.m_IconTex = PellReward_FindIcon(m_IconList, MONEY_ICON);
        Money.m_BonusNum = _CallInt(GMoneyBonus, TEXT("Script_BattleReward_MoneyBonus"));
        // The script's amount already contains the bonus: 500 with a bonus of 120 starts at 380
        // and leaves 120 for the reveal.
        if (!bWhole && Money.m_BonusNum > 0)
            m_Money -= Money.m_BonusNum;
        Money.m_Item.m_Num.SetDuration(COUNT_SECONDS);
        Money.m_Item.m_Num.SetValue(m_Money);
        Money.m_RevealInterval = Interval;
        if (Menus)
            Menus->RewardKingaku = Money.m_Item.m_Num.GetValue();
    }

    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_battle_reward);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const uint8* Reward = PellSheet_FindRow(QuorPlanSheet::t_battle_reward, Row, R_BYTES);
        if (!Reward)
            continue;
        const int32 Key = _ReadInt(Reward, R_KEY);
        const int32 Count = int8(Reward[R_COUNT]);
        if (Key == -1 || Count == 0)
            continue;
        FPellBattleRewardItem Entry;
        // The sheet row and not the list position. The two differ as soon as there is a money
        // entry or a row is skipped: with money and an empty row 0, row 1 becomes entry 1, but
        // with row 0 filled it becomes entry 2.
        Entry.m_RewardIdx = Row;
        Entry.m_RewardFlags = (Reward[R_HERO] ? PELLREWARD_ENTRY_HERO : 0u) |
                              (Reward[R_CAPTURED] ? PELLREWARD_ENTRY_CAPTURED : 0u) |
                              (Reward[R_MARKED] ? PELLREWARD_ENTRY_MARKED : 0u);
        Entry.m_BonusNum = Reward[R_BONUS];
        Entry.m_Item.m_Level = int8(Reward[R_LEVEL]);
        Entry.m_RevealInterval = Interval;
        // Called after the level is set, because the name built here includes it.
        SetItemLineFromKey(Entry.m_Item, Key);
        // Key items are never revealed, so they are counted whole.
        const bool bKey = Entry.m_Item.m_Kind == PELLREWARD_KIND_KEY;
        Entry.m_Item.m_Num.SetDuration(COUNT_SECONDS);
        // A count of 5 with a bonus of 2 starts at 3; gathered whole, or as a key item, it starts
        // at 5.
        Entry.m_Item.m_Num.SetValue(!bWhole && !bKey && Entry.m_BonusNum > 0 ? Count - Entry.m_BonusNum
                                                                             : Count);

        Entry.m_UnitIdx = PellSheet_ReadShort(Reward, R_UNIT);
        if (Entry.m_UnitIdx != -1)
        {
            // The name is found through the unit, its battle character and its character row. A
            // missing link leaves the name empty, while the face needs no more than a valid Pc.
            const uint8* Unit =
                PellSheet_FindRow(QuorPlanSheet::t_unit_param, Entry.m_UnitIdx, UNIT_BATTLE_PC + 2);
            const int32 Pc = Unit ? PellSheet_ReadShort(Unit, UNIT_BATTLE_PC) : -1;
            const uint8* PcRow = Pc >= 0 ? PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, Pc, 2) : nullptr;
            const uint8* Chara =
                PcRow ? PellSheet_FindRow(QuorPlanSheet::unit_characters, PellSheet_ReadShort(PcRow, 0), 2)
                      : nullptr;
            if (Chara)
                Entry.m_UnitName =
                    PellBattle_WordText(QuorPlanSheet::word_character, PellSheet_ReadShort(Chara, 0));
            if (Menus && Pc >= 0)
                Entry.m_FaceTex = Menus->GetFaceTexture(Pc);
            Entry.m_ClaimMsg = _PartyMessage(PellSheet_ReadShort(Reward, R_CLAIM_MSG));
            Entry.m_SwapMsg = _PartyMessage(PellSheet_ReadShort(Reward, R_SWAP_MSG));
            Entry.m_ClaimWord = MakeWordText(_ReadInt(Reward, R_CLAIM_WORD), 0);
            Entry.m_SwapWord = MakeWordText(_ReadInt(Reward, R_SWAP_WORD), 0);
            if (UMaterialInterface* Parent = PellBattle_ParentMaterialOf(FindChildWidget(W_FACE)))
                Entry.m_FaceMatIns = PellBattle_NewMaterial(Parent, TEXT("m_FaceMatIns"));
            // Having this effect also marks the entry as one a unit lays claim to: RefreshGuidance
            // tests the pointer to choose its text.
            Entry.m_PSC_Rob = _WidgetEffect(FindChildWidget(Reward[R_HERO] ? W_ROB_HERO : W_ROB_UNIT));
        }
        if (Reward[R_CAPTURED] && m_CapturePs)
        {
            Entry.m_PSC_Cap = PellBattle_CreateScreenEffect(m_CapturePs);
            _SetShown(Entry.m_PSC_Cap, false);
        }
        if (Entry.m_Item.m_Kind == PELLREWARD_KIND_MONSTER)
            if (const uint8* Break = PellSheet_FindRow(QuorPlanSheet::t_battle_reward_break_mons,
                                                       PellSheet_ReadShort(Reward, R_BREAK), B_BYTES))
                for (int32 I = 0; I < PELLREWARD_BREAK_LINES; ++I)
                {
                    const int32 PartKey = _ReadInt(Break, I * 4);
                    if (PartKey == -1)
                        continue;
                    // A part keeps the index of its key, so an empty key in slot 1 leaves that
                    // line unfilled and does not move slot 2 up.
                    FPellRewardItemLine& Part = Entry.m_BreakItems[size_t(I)];
                    SetItemLineFromKey(Part, PartKey);
                    Part.m_Num.SetDuration(COUNT_SECONDS);
                    Part.m_Num.SetValue(int8(Break[B_COUNTS + I]));
                }
        (bKey ? m_KeyItemList : m_ItemList).push_back(std::move(Entry));
    }

    if (m_ItemList.empty())
    {
        // With no entries of either kind there is nothing to do. With key items alone there is
        // nothing to reveal or choose, so the list goes straight to the taking.
        if (m_KeyItemList.empty())
            m_Flags |= PELLREWARD_DONE;
        else
        {
            m_Flags &= ~PELLREWARD_REVEAL;
            m_Flags |= PELLREWARD_TAKING;
        }
    }
    // A gathering after a dismantle may leave fewer entries than the cursor.
    if (Cursor >= int32(m_ItemList.size()) && !(m_Flags & PELLREWARD_END_ROW))
        Cursor = int32(m_ItemList.size()) - 1;

    // The held-number panel is opened before RefreshSidePanels, which may show a number in it.
    // These refreshes also need the cursor already brought back into range.
    HaveNumOpenEmpty();
    RefreshSidePanels();
    RefreshDismantleInfo();
    RefreshGuidance();

    if (Menus)
    {
        auto* Party = Menus->GetMenuParty();
        if (Party)
        {
            Party->SetUnitInfoSmallOpen(1);
            Party->SetUnitInfoBigOpen(1);
            Party->SetEquipSlotOpen(1);
        }
        if (UDaxMenuInfo* Info = Menus->GetMenuInfo())
            Info->SetSkillHelpOpen(true);
        // Opening and showing are separate steps. The panels are left open but hidden, which also
        // undoes the small unit panel that RefreshSidePanels may have shown above; it appears with
        // the next refresh.
        if (Party)
        {
            Party->SetUnitInfoSmallShown(0);
            Party->SetUnitInfoBigShown(0);
            Party->SetEquipSlotShown(0);
        }
    }
}

// Null on the end row, on an empty list and for a cursor out of range, so callers have to test it.
// The pointer leads into m_ItemList and must not be kept over a gathering.
FPellBattleRewardItem* UPellBattleRewardList::GetCursorEntry()
{
    if (m_Flags & PELLREWARD_END_ROW)
        return nullptr;
    return Cursor >= 0 && Cursor < int32(m_ItemList.size()) ? &m_ItemList[size_t(Cursor)] : nullptr;
}

// ---- Side panels ----

void UPellBattleRewardList::RefreshGuidance()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const FPellBattleRewardItem* Entry = GetCursorEntry();
    // With no entry under the cursor the earlier guidance text stays as it is.
    if (!Menus || !Entry)
        return;
    // The monster kind is tested first, so a monster gets the dismantle text even when a unit
    // claims it. The last label is for a claimed item that the hero has not taken.
    const TCHAR* Label = Entry->m_Item.m_Kind == PELLREWARD_KIND_MONSTER ? TEXT("rew_mon_barasi")
                         : !Entry->m_PSC_Rob || Entry->IsHeroTaken()     ? TEXT("rew_item_normal")
                                                                         : TEXT("rew_item_goudatsu");
    FPellCodes Codes;
    PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, Label, Codes);
    Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Codes), 0.0f);
}

void UPellBattleRewardList::HideHelpAndHaveNum()
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UPellHelpMenu* Help = Menus->GetHelpMenu())
            Help->HideCurrentHelp();
    HaveNumHide();
}

void UPellBattleRewardList::RefreshSidePanels()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const FPellBattleRewardItem* Entry = GetCursorEntry();
    auto* Party = Menus ? Menus->GetMenuParty() : nullptr;
    // The money entry has no item key, so there is neither a help text nor a held number to show
    // for it.
    if (!Entry || IsOnMoneyEntry())
    {
        HideHelpAndHaveNum();
        if (Party)
            Party->SetUnitInfoSmallShown(0);
    }
    else
    {
        const FPellRewardItemLine& Item = Entry->m_Item;
        if (UPellHelpMenu* Help = Menus ? Menus->GetHelpMenu() : nullptr)
            Help->SetHelpTarget(Item.m_Kind, Item.m_GlobalKey, Item.m_Level, 1);
        HaveNumShow(Item.m_Kind, Item.m_GlobalKey);
        if (Party)
        {
            // The claiming unit's panel waits until the reveal is over, and is not shown for an
            // entry without a unit or one the hero has taken.
            if (!(m_Flags & PELLREWARD_REVEAL) && Entry->m_UnitIdx != -1 && !Entry->IsHeroTaken())
            {
                Party->SetUnitInfoSmallShown(1);
                Party->SetUnitInfoSmallUnit(Entry->m_UnitIdx);
            }
            else
                Party->SetUnitInfoSmallShown(0);
        }
    }
    // Whatever the entry, the big unit panel and the equipment slots are put away, so a detail
    // view opened for the previous entry does not stay on screen.
    if (Party)
    {
        Party->SetUnitInfoBigShown(0);
        Party->SetEquipSlotShown(0);
    }
}

void UPellBattleRewardList::RefreshDismantleInfo()
{
    const FPellBattleRewardItem* Entry = GetCursorEntry();
    // Gather fills the dismantle parts for monsters alone, so any other kind would have nothing to
    // list.
    if (Entry && Entry->m_Item.m_Kind == PELLREWARD_KIND_MONSTER)
        DismantleInfoShow(*Entry);
    else
        DismantleInfoHide();
}
