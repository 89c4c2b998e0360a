/*
 * Runs the battle's windows from start to end: Initialize loads the tables and effect templates
 * and creates the windows, Shutdown destroys and releases them. The windows are kept as ids in Ids
 * and looked up at each use, so one that is gone is passed over. SetSituationNo reads a sheet row
 * saying which windows show and with what wait, and OpenMainMenu fills the command windows before
 * it applies such a row. Tick waits for the game-over menu and moves m_ResultStep from growth to
 * rewards, and both ends call back into the battle logic.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleChainNum.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleEnemyUnionList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellGameOverWindow.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

#include <array>

IMPLEMENT_CLASS(UPellBattleMenu)

namespace
{
using FIdField = int32 FPellBattleMenuWindowIds::*;
using FIds = FPellBattleMenuWindowIds;

// The packages of the battle windows' tables and effects; the localised
// ones take the language suffix.
constexpr const TCHAR* BattleMenuDataPackage = TEXT("BTL_MENU_DAT");
constexpr const TCHAR* ResourceTablePackage = TEXT("RES_FUNC_DAT");
constexpr const TCHAR* LocalEffectPackage = TEXT("MENU_1030_01");
// Used as it stands, without the language suffix that the other three packages get.
constexpr const TCHAR* EffectPackage = TEXT("MENU_1030_00_INTER");

// The status tables' rows of effects and the column that names each.
constexpr int32 StatusEffectRows = 64;
// Read for rows 1 to StatusEffectRows inclusive, so row 0 of either status table is not looked at.
constexpr int32 UnionStatusEffectColumn = 26;
constexpr int32 UnitStatusEffectColumn = 19;

// The menu constant that field work 0 is held against: below it the
// beginner prompts are off.
constexpr int32 PromptWorkConstant = 5;

// The windows destroyed before the result screens, in order.
constexpr std::array<FIdField, 14> PreResultDestroyOrder = {
    &FIds::StatusInfo,        &FIds::EnemyUnionList,    &FIds::PcUnitList,   &FIds::SituationSignal,
    &FIds::ActOrderList,      &FIds::CriticalTrigger,   &FIds::TargetUnionWindow,
    &FIds::ActiveUnionWindow, &FIds::ChainNum,          &FIds::NaviMap,      &FIds::CommandWindow,
    &FIds::TotalTensionGauge, &FIds::SwitchTargetList,  &FIds::UnionStatusList};

// The menu manager's saved-index entries of the battle screens.
constexpr std::array<int32, 11> PreResultSavedIndexes = {56, 57, 58, 59, 60, 62, 64, 65, 66, 67, 68};

// One window of a situation row: where its show byte and its wait value lie.
struct FSituationWindow
{
    // A member pointer rather than an id, so that the constant rows below can be built before any
    // window exists; Ids.*Id gives the current id.
    FIdField Id;
    // Byte offset in the situation row; any value but 0 shows the window.
    int32 ShowOffset;
    // Byte offset of an unsigned short, so it takes two bytes. For the union status list, byte 28
    // is the show flag and bytes 30 and 31 are the wait.
    int32 WaitOffset;
};

// In the order the windows are handled.
constexpr FSituationWindow UnionStatusRow{&FIds::UnionStatusList, 28, 30};
// Not handled through ShowOrHide like most rows: its show byte also decides whether the situation
// signal is shown.
constexpr FSituationWindow ActiveUnionRow{&FIds::ActiveUnionWindow, 20, 22};
constexpr FSituationWindow SwitchTargetRow{&FIds::SwitchTargetList, 32, 34};
constexpr FSituationWindow TargetUnionRow{&FIds::TargetUnionWindow, 24, 26};
constexpr FSituationWindow GaugeRow{&FIds::TotalTensionGauge, 1, 2};
constexpr FSituationWindow NaviMapRow{&FIds::NaviMap, 4, 6};
constexpr FSituationWindow ChainRow{&FIds::ChainNum, 12, 14};
// The one row whose wait becomes the start layer's Duration instead of its Delay.
constexpr FSituationWindow ActionOrderRow{&FIds::ActOrderList, 16, 18};

// May give null, so the result is tested before each use.
UPellMenuManager* _Menus()
{
    return UPellMenuManager::GetInstance();
}

// An empty name gives null without trying a load. The caller decides what null means: the signal
// lists store it to keep their positions, the status effect list leaves it out.
UParticleSystem* _LoadTemplate(const FString& Package, const FString& Name)
{
    if (Name.IsEmpty())
        return nullptr;
    return LoadObject<UParticleSystem>(*Package, *Name);
}

// Calls a battle-logic function without arguments; a missing one is a warning.
void _CallBattle(const char* Name)
{
    // The call needs a place for the function's result, but the value is dropped; just the
    // returned success is looked at.
    int32 Result = 0;
    if (!BattleFunction_Call(Name, nullptr, 0, Result))
        GLog->Logf(NAME_Warning, TEXT("The battle menu cannot call %s: no such battle function"),
                   *FString::FromUtf8(Name));
}

// The start layer's delay, for windows that animate.
void _SetStartDelay(UPellWindow* Window, float Seconds, bool bDuration)
{
    // A window of another class has no start layer to write to and is left unchanged.
    if (UPellGeneralWindow* General = Cast<UPellGeneralWindow>(Window))
    {
        // Just one of the two is written, and the other keeps its earlier value.
        if (bDuration)
            General->StartLayer.Duration = Seconds;
        else
            General->StartLayer.Delay = Seconds;
    }
}
} // namespace

// Reports the tables, the two signal components and the loaded templates, so that garbage
// collection keeps them while the menu holds them. A new object pointer or template list in this
// class has to be added here too. The windows are held by id and so are not reported.
void UPellBattleMenu::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UObject* Table : {static_cast<UObject*>(m_UnionTypeTable), static_cast<UObject*>(m_UnionStatusTable),
                           static_cast<UObject*>(m_UnitStatusTable), static_cast<UObject*>(m_BigSitSig),
                           static_cast<UObject*>(m_DirSitSig)})
        if (Table)
            Out.push_back(Table);
    // The null test is needed because a signal list holds an empty place for each effect that did
    // not load.
    for (const TArray<UParticleSystem*>* List : {&m_BigSitSigList, &m_SmallSitSigList, &m_DirSitSigList,
                                                 &m_UnionSgnlList, &m_StatSgnl1List, &m_MiscSgnlList,
                                                 &m_StatusEffectList})
        for (UParticleSystem* System : *List)
            if (System)
                Out.push_back(System);
}

// ---------------------------------------------------------------------------
// Life cycle

void UPellBattleMenu::Initialize()
{
    StateFlags &= ~PELLBTLMENU_ACTIVE_UNION_SHOWN;
    const FString Suffix = Pell_CurrentLanguageSuffix();
    // The tables come first because LoadSignalTemplates reads the status tables to find the names
    // of the status effects.
    LoadTables(Suffix);
    LoadSignalTemplates(Suffix);

    // Stays 0 when there is no field, and is then compared like a real work value.
    int32 Work = 0;
    if (GQuorField)
        Work = GQuorField->GetWorkById(0);
    // With a constant of 3, for example, work 2 turns the prompts off and work 3 leaves them on.
    // Without a menu manager the flag is not touched.
    if (const UPellMenuManager* Menus = _Menus();
        Menus && Work < Menus->Resources.GetConstants().GetDefineMenuInt(PromptWorkConstant))
        PromptFlags |= PELLBTLMENU_PROMPTS_OFF;

    // Last, so that the tables and templates are in place before the first window is made.
    CreateWindows();
}

// A table may end up null; LoadSignalTemplates checks for that before it reads one.
void UPellBattleMenu::LoadTables(const FString& Suffix)
{
    const FString Package = FString(BattleMenuDataPackage) + Suffix;
    m_UnionTypeTable = UPellMenuData::Load(Package, TEXT("union_type"));
    m_UnionStatusTable = UPellMenuData::Load(Package, TEXT("union_status"));
    m_UnitStatusTable = UPellMenuData::Load(Package, TEXT("unit_status"));
}

// Fills the template lists by position: an effect's index in its list is what identifies it, so
// entries must not be reordered or dropped when one fails to load. The status effects at the end
// are the exception.
void UPellBattleMenu::LoadSignalTemplates(const FString& Suffix)
{
    const FString Local = FString(LocalEffectPackage) + Suffix;
    const FString Common = EffectPackage;
    // One big and one small signal per situation icon row; a row whose
    // effect is missing keeps its place empty.
    if (const UPellMenuData* Icons = UPellMenuData::Load(FString(ResourceTablePackage) + Suffix,
                                                         TEXT("icon_btl_situation")))
    {
        // Column 3 names the big signal, from the localised package, and column 4 the small one,
        // from the common package. Both lists get one entry per row, so index 5 in either belongs
        // to icon row 5. Without the icon table both stay empty.
        for (int32 Row = 0; Row < Icons->GetRowCount(); ++Row)
            m_BigSitSigList.push_back(_LoadTemplate(Local, Icons->GetCell(Row, 3)));
        for (int32 Row = 0; Row < Icons->GetRowCount(); ++Row)
            m_SmallSitSigList.push_back(_LoadTemplate(Common, Icons->GetCell(Row, 4)));
    }
    for (const TCHAR* Name :
         {TEXT("ui_btl_direction_001"), TEXT("ui_btl_direction_011"), TEXT("ui_btl_direction_021")})
        m_DirSitSigList.push_back(_LoadTemplate(Common, Name));
    // Three entries of the same effect, so indexes 0 to 2 are filled alike.
    for (int32 I = 0; I < 3; ++I)
        m_UnionSgnlList.push_back(_LoadTemplate(Common, TEXT("ui_btl_union_status_002")));
    m_StatSgnl1List.push_back(_LoadTemplate(Common, TEXT("ui_btl_union_status_102")));
    // These take indexes 0 to 2 of m_MiscSgnlList; the four localised effects added further down
    // take 3 to 6. Swapping the two loops would shift all seven.
    for (const TCHAR* Name :
         {TEXT("ui_btl_situation_101"), TEXT("ui_btl_situation_201"), TEXT("ui_btl_unit_death_001")})
        m_MiscSgnlList.push_back(_LoadTemplate(Common, Name));
    m_BigSitSig = nullptr;
    m_DirSitSig = nullptr;
    for (const TCHAR* Name : {TEXT("ui_btl_union_status_004"), TEXT("ui_btl_union_status_014"),
                              TEXT("ui_btl_union_status_104"), TEXT("ui_btl_union_status_114")})
        m_MiscSgnlList.push_back(_LoadTemplate(Local, Name));

    // The status effects, loaded now so that the displays find them.
    for (int32 Row = 1; Row <= StatusEffectRows; ++Row)
        for (const auto& [Table, Column] : {std::pair{m_UnionStatusTable, UnionStatusEffectColumn},
                                            std::pair{m_UnitStatusTable, UnitStatusEffectColumn}})
        {
            // One status table may be missing while the other still gives its effects.
            if (!Table)
                continue;
            const FString Cell = Table->GetCell(Row, Column);
            // An empty cell and "-1" both mean that the row has no effect. Unlike the signal
            // lists, this one keeps no empty places, so an index in it says nothing about the
            // table row, and an effect named by two rows is entered twice. Its use is to hold the
            // references that AddReferencedObjects reports.
            if (!Cell.IsEmpty() && Cell != TEXT("-1"))
                if (UParticleSystem* System = _LoadTemplate(Common, Cell))
                    m_StatusEffectList.push_back(System);
        }
}

// Creates the windows and notes their ids; opening them is left to OpenMainMenu, ShowByRow and the
// result methods. The sequence message is not among them, as OpenSeqMsg makes a new one for each
// message.
void UPellBattleMenu::CreateWindows()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
    {
        // The ids stay as they were, so the getters find no window and the rest of the menu does
        // nothing with them.
        GLog->Logf(NAME_Warning, TEXT("The battle menu makes no windows: there is no window manager"));
        return;
    }
    // In this order: later windows draw over earlier ones of their layer.
    Ids.UnionStatusList = Windows->CreateWindow<UPellBattleUnionStatusList>();
    Ids.SwitchTargetList = Windows->CreateWindow<UPellBattleSwitchTargetList>();
    Ids.TotalTensionGauge = Windows->CreateWindow<UPellBattleTotalTensionGauge>();
    Ids.CommandWindow = Windows->CreateWindow<UPellBattleCommandWindow>();
    Ids.NaviMap = Windows->CreateWindow<UPellBattleNaviMap>();
    Ids.GameOverMenu = Windows->CreateWindow<UPellGameOverMenu>();
    Ids.ChainNum = Windows->CreateWindow<UPellBattleChainNum>();
    Ids.ActiveUnionWindow = Windows->CreateWindow<UPellBattleActiveUnionWindow>();
    Ids.TargetUnionWindow = Windows->CreateWindow<UPellBattleTargetUnionWindow>();
    Ids.CriticalTrigger = Windows->CreateWindow<UPellBattleCriticalTrigger>();
    Ids.ActOrderList = Windows->CreateWindow<UPellBattleActionOrderList>();
    Ids.GrowthController = Windows->CreateWindow<UPellBattleGrowthController>();
    Ids.MagicChance = Windows->CreateWindow<UPellBattleMagicChance>();
    Ids.ResultTurnNum = Windows->CreateWindow<UPellBattleResultTurnNum>();
    Ids.ResultDefeatNum = Windows->CreateWindow<UPellBattleResultDefeatNum>();
    Ids.ResultRankNum = Windows->CreateWindow<UPellBattleResultRankNum>();
    Ids.ResultChainNum = Windows->CreateWindow<UPellBattleResultChainNum>();
    Ids.RewardList = Windows->CreateWindow<UPellBattleRewardList>();
    Ids.DismantleInfo = Windows->CreateWindow<UPellBattleDismantleInfo>();
    Ids.NegotiationsTalk = Windows->CreateWindow<UPellNegotiationsTalk>();
    Ids.NegotiationsCharaName = Windows->CreateWindow<UPellNegotiationsCharaName>();
    Ids.SituationSignal = Windows->CreateWindow<UPellBattleSituationSignal>();
    Ids.ConfirmDialog = Windows->CreateWindow<UPellConfirmDialogWindow>();
    Ids.PcUnitList = Windows->CreateWindow<UPellBattlePcUnitList>();
    Ids.EnemyUnionList = Windows->CreateWindow<UPellBattleEnemyUnionList>();
    Ids.RewardHaveNum = Windows->CreateWindow<UPellBattleRewardHaveNum>();
    Ids.StatusInfo = Windows->CreateWindow<UPellBattleStatusInfo>();
}

// Takes members of Ids instead of id values, so that the order can be written as a list of names.
// The ids are not reset afterwards: one destroyed by StartPreResult is handed to DestroyWindow
// again by Shutdown.
void UPellBattleMenu::DestroyWindows(std::initializer_list<FIdField> Order)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Outside a running game nothing is destroyed here.
    if (!Windows || !GIsGame)
        return;
    for (FIdField Field : Order)
        if (Ids.*Field != -1)
            Windows->DestroyWindow(Ids.*Field);
}

// Takes the pointer by reference so that the member itself becomes null; a second call then
// returns at once.
void UPellBattleMenu::ReleaseSignalComponent(UParticleSystemComponent*& Component)
{
    if (!Component)
        return;
    // Detached only when the shared effect actor owns it, and before the release, so that the
    // actor does not keep a released component attached.
    if (AActor* Holder = PellUI_GetEffectActor(); Holder && Component->GetOwner() == Holder)
        Holder->DetachComponent(Component);
    Component->ReleaseVFX();
    Component = nullptr;
}

// Undoes Initialize. The windows go roughly in reverse order of their creation, and the last
// fourteen are those of PreResultDestroyOrder in the same order. After a game over the menu's id
// is already -1 and is passed over.
void UPellBattleMenu::Shutdown()
{
    DestroyWindows({&FIds::RewardHaveNum,     &FIds::ConfirmDialog,     &FIds::NegotiationsCharaName,
                    &FIds::NegotiationsTalk,  &FIds::DismantleInfo,     &FIds::RewardList,
                    &FIds::ResultChainNum,    &FIds::ResultRankNum,     &FIds::ResultDefeatNum,
                    &FIds::ResultTurnNum,     &FIds::MagicChance,       &FIds::GrowthController,
                    &FIds::GameOverMenu,      &FIds::StatusInfo,        &FIds::EnemyUnionList,
                    &FIds::PcUnitList,        &FIds::SituationSignal,   &FIds::ActOrderList,
                    &FIds::CriticalTrigger,   &FIds::TargetUnionWindow, &FIds::ActiveUnionWindow,
                    &FIds::ChainNum,          &FIds::NaviMap,           &FIds::CommandWindow,
                    &FIds::TotalTensionGauge, &FIds::SwitchTargetList,  &FIds::UnionStatusList});
    // The last sequence message goes with the battle too.
    if (Ids.SeqMsg > 0)
        DestroyWindows({&FIds::SeqMsg});
    if (UPellMenuManager* Menus = _Menus())
    {
        Menus->ClearInfoMessage1();
        // Takes back the SetMenuEnable(1, 1) made by OpenMainMenu and DummyOpenMainMenu.
        Menus->SetMenuEnable(1, 0);
    }
    m_UnionTypeTable = m_UnionStatusTable = m_UnitStatusTable = nullptr;
    m_BigSitSigList.clear();
    m_SmallSitSigList.clear();
    m_DirSitSigList.clear();
    // The components are released one by one as they may still be attached to the effect actor;
    // for the templates it is enough to drop the pointers.
    ReleaseSignalComponent(m_BigSitSig);
    ReleaseSignalComponent(m_DirSitSig);
    m_UnionSgnlList.clear();
    m_StatSgnl1List.clear();
    m_MiscSgnlList.clear();
    // Counterpart of CreateHelpMenu in StepResult, but called as well when the battle ended
    // without reaching the result.
    if (UPellMenuManager* Menus = _Menus())
        Menus->ReleaseHelpMenu();
}

void UPellBattleMenu::Tick(float /*DeltaSeconds*/)
{
    // Both watchers do nothing while their menu is not running, so they can be called on every
    // tick.
    WatchGameOver();
    StepResult();
    // Outside the command input the signal follows the marked pair.
    if (!IsCommandInput())
        RefreshSignal();
}

void UPellBattleMenu::Draw(FCanvas* /*Canvas*/)
{
}

// Waits until the open game-over menu reports result 0; any other result keeps it waiting. Then
// the menu is closed and the battle logic is told, once.
void UPellBattleMenu::WatchGameOver()
{
    if (Ids.GameOverMenu == -1)
        return;
    UPellGameOverMenu* GameOver = GetGameOverMenu();
    if (!GameOver || !GameOver->IsOpen() || GameOver->GetResult() != 0)
        return;
    // Closed, it leaves the window manager by itself.
    GameOver->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    // The remove flag has to be set before this, since closing is what triggers the removal.
    GameOver->Close();
    // Cleared before the callback, so that the next tick returns at the first test and the
    // callback cannot run twice. Shutdown skips the window for the same reason.
    Ids.GameOverMenu = -1;
    _CallBattle("Script_BattleMain_BattleGameoverMenu_EndCallback");
}

// Handles one step per call: 0 is idle, 1 waits for the growth controller, 2 for the reward list,
// 3 and 4 each pass one tick, and 5 reports the end. A reward list that finishes on tick 100 moves
// to step 3 there, to 4 on tick 101 and to 5 on tick 102, and the callback runs on tick 103.
void UPellBattleMenu::StepResult()
{
    switch (m_ResultStep)
    {
    case 1:
    {
        // A missing growth controller counts as done, so the result goes on.
        UPellBattleGrowthController* Growth = GetGrowthController();
        // Progress 1 and 2 both end the wait, but only 1 still needs the controller closed here.
        const int32 Progress = Growth ? Growth->GetProgress() : 2;
        if (Progress != 1 && Progress != 2)
            return;
        // Made before the reward list opens; Shutdown releases it.
        if (UPellMenuManager* Menus = _Menus())
            Menus->CreateHelpMenu();
        if (Progress == 1 && Growth)
            Growth->Close();
        // Opened here, one tick before step 2 first asks it for a result.
        if (UPellBattleRewardList* Rewards = GetRewardList())
            Rewards->CreatePanels();
        m_ResultStep = 2;
        return;
    }
    case 2:
    {
        // A missing reward list counts as finished without a decision.
        UPellBattleRewardList* Rewards = GetRewardList();
        const int32 Result = Rewards ? Rewards->GetResult() : 2;
        // Rewards cannot be null in this branch, because a missing list gives 2. Result 1 also
        // calls the battle logic, while 2 goes on without a call; any other value leaves the step
        // at 2.
        if (Result == 1)
        {
            Rewards->Close();
            m_ResultStep = 3;
            _CallBattle("Script_BattleReward_SetReserve_GetPersonal");
        }
        else if (Result == 2)
            m_ResultStep = 3;
        return;
    }
    case 3:
        m_ResultStep = 4;
        return;
    case 4:
        m_ResultStep = 5;
        return;
    case 5:
        _CallBattle("Script_BattleMain_BattleResultMenu_EndCallback");
        // Back to idle, so the callback runs once for each OpenResultMenu.
        m_ResultStep = 0;
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// Situations

void UPellBattleMenu::SetSituationNo(int32 N)
{
    // Stored even when the sheet has no such row; in that case the windows simply stay as they
    // are.
    m_SituationNo = N;
    const uint8* Row = PellSheet_FindRow(PELLBTLMENU_SITUATION_SHEET, N, PELLBTLMENU_SITUATION_ROW_BYTES);
    if (!Row)
    {
        GLog->Logf(NAME_Warning, TEXT("The battle menu has no situation row %d"), N);
        return;
    }
    ShowByRow(N, Row);
}

// Applies one situation row window by window. A window that no longer exists is skipped, which
// happens for those destroyed by StartPreResult. Windows that depend on the situation get N after
// they are shown, and hidden ones are not told.
void UPellBattleMenu::ShowByRow(int32 N, const uint8* Row)
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    auto Shows = [Row](const FSituationWindow& W) { return Row[W.ShowOffset] != 0; };
    // Passed on unscaled: a stored 15 becomes a delay of 15.0.
    auto Wait = [Row](const FSituationWindow& W) { return float(PellSheet_ReadUShort(Row, W.WaitOffset)); };
    auto Window = [&](const FSituationWindow& W) { return Windows->FindWindow(Ids.*W.Id); };
    // Show: the wait as the start layer's delay, then Show; else Hide.
    auto ShowOrHide = [&](const FSituationWindow& W) -> UPellWindow*
    {
        UPellWindow* Found = Window(W);
        // Null is returned both for a missing window and for a hidden one, so a caller that gets a
        // window knows it has just been shown.
        if (!Found)
            return nullptr;
        if (!Shows(W))
        {
            Found->Hide();
            return nullptr;
        }
        // Written before Show, so that the start animation begins with the new delay and not with
        // that of an earlier situation.
        _SetStartDelay(Found, Wait(W), false);
        Found->Show();
        return Found;
    };

    // When the list is not shown, the second lookup below tells a hidden list from a missing one:
    // only a hidden list takes the player unit list down with it. Showing the list does not bring
    // the unit list back.
    if (UPellWindow* Shown = ShowOrHide(UnionStatusRow))
    {
        if (UPellBattleUnionStatusList* List = Cast<UPellBattleUnionStatusList>(Shown))
            List->SetMode(N);
    }
    else if (Window(UnionStatusRow))
        if (UPellWindow* Players = Windows->FindWindow(Ids.PcUnitList))
            Players->Hide();

    // The active union window goes with the situation signal, and only
    // when that exists.
    if (UPellWindow* Signal = Windows->FindWindow(Ids.SituationSignal))
    {
        UPellWindow* Active = Window(ActiveUnionRow);
        if (Shows(ActiveUnionRow))
        {
            // Follows the row's show byte, even when the active union window itself is missing.
            StateFlags |= PELLBTLMENU_ACTIVE_UNION_SHOWN;
            if (Active)
            {
                _SetStartDelay(Active, Wait(ActiveUnionRow), false);
                Active->Show();
                if (UPellBattleActiveUnionWindow* Union = Cast<UPellBattleActiveUnionWindow>(Active))
                    Union->SetSituation(N);
            }
            Signal->Show();
            PassSituationToSignal(Signal, N);
        }
        else
        {
            StateFlags &= ~PELLBTLMENU_ACTIVE_UNION_SHOWN;
            if (Active)
                Active->Hide();
            Signal->Hide();
        }
    }

    // ShowOrHide does its work whatever the cast gives; the cast only decides whether the
    // situation is passed on. The same holds for the target union window and the map.
    if (UPellBattleSwitchTargetList* List = Cast<UPellBattleSwitchTargetList>(ShowOrHide(SwitchTargetRow)))
        List->SetSituation(N);
    if (UPellBattleTargetUnionWindow* Target = Cast<UPellBattleTargetUnionWindow>(ShowOrHide(TargetUnionRow)))
        Target->SetSituation(N);
    if (UPellWindow* Gauge = ShowOrHide(GaugeRow))
        PassSituationToGauge(Gauge, N);
    if (UPellBattleNaviMap* Map = Cast<UPellBattleNaviMap>(ShowOrHide(NaviMapRow)))
        Map->SetSituation(N);

    // The chain number and the action order open when they are not open yet,
    // and hide only when open. Opening binds their layers, so the wait is
    // written after it.
    if (UPellBattleChainNum* Chain = GetChainNum())
    {
        if (Shows(ChainRow))
        {
            // Read before OpenHidden, which would change the answer. A chain number that was
            // already open gets Show; a newly opened one gets only the wait and the situation.
            const bool bWasOpen = Chain->IsOpen();
            if (!bWasOpen)
                Chain->OpenHidden();
            _SetStartDelay(Chain, Wait(ChainRow), false);
            if (bWasOpen)
                Chain->Show();
            Chain->SetSituation(N);
        }
        else if (Chain->IsOpen())
            Chain->Hide();
    }
    if (UPellBattleActionOrderList* Order = GetActOrderList())
    {
        if (Shows(ActionOrderRow))
        {
            // Same pattern as the chain number, except that the wait is written as Duration and no
            // situation is passed.
            const bool bWasOpen = Order->IsOpen();
            if (!bWasOpen)
                Order->CreatePanels();
            _SetStartDelay(Order, Wait(ActionOrderRow), true);
            if (bWasOpen)
                Order->Show();
        }
        else if (Order->IsOpen())
            Order->Hide();
    }
}

// ---------------------------------------------------------------------------
// Command input

void UPellBattleMenu::OpenMainMenu()
{
    // The opening flag covers just this method and is cleared at its end. The command-input flag
    // stays set, and while it is, Tick leaves the situation signal alone.
    StateFlags |= PELLBTLMENU_OPENING | PELLBTLMENU_COMMAND_INPUT;
    ForgetPlayerUnion();
    if (UPellMenuManager* Menus = _Menus())
        Menus->SetMenuEnable(1, 1);
    UPellBattleUnionStatusList* Unions = GetUnionStatusList();
    UPellBattleSwitchTargetList* Targets = GetSwitchTargetList();
    UPellBattleCommandWindow* Command = GetCommandWindow();
    // An open union list means that the windows were filled for an earlier turn and need only a
    // rebuild. A closed or missing list takes the other path, which creates the panels.
    if (Unions && Unions->IsOpen())
    {
        if (UPellBattleNaviMap* Map = GetNaviMap())
            Map->Rebuild();
        Unions->Rebuild();
        if (Targets)
            Targets->Rebuild();
        if (Command)
            Command->StartCommandInput();
        if (UPellBattleStatusInfo* Info = GetStatusInfo())
            Info->Reset();
        // Counted after Rebuild, so the number belongs to the new turn. With no union left to
        // command, the command window goes straight to its confirmation and no situation is
        // applied.
        if (Unions->GetCommandUnionCount() > 0)
        {
            SetSituationNo(PELLBTLMENU_SITUATION_COMMAND);
            if (Targets)
                Targets->Show();
            if (Command)
                Command->Show();
        }
        else if (Command)
            Command->OpenConfirm();
    }
    else
    {
        if (UPellBattleNaviMap* Map = GetNaviMap())
            Map->OpenAndRebuild();
        if (Unions)
            Unions->CreatePanels();
        if (Targets)
            Targets->CreatePanels();
        // The signal opens with no kind; the command window's first sync
        // sets the kind of the marked pair, so it comes after the opening.
        OpenGaugeAndSignal();
        if (Command)
            Command->CreatePanels();
        if (UPellBattleStatusInfo* Info = GetStatusInfo())
            Info->OpenInfo();
        // Last, because the row shows and hides windows that have to be open by then.
        SetSituationNo(PELLBTLMENU_SITUATION_COMMAND);
    }
    StateFlags &= ~PELLBTLMENU_OPENING;
}

// Prepares the same windows without starting command input: the command-input flag is not set and
// no situation is applied. On the first opening the panels are created and then hidden again.
void UPellBattleMenu::DummyOpenMainMenu()
{
    StateFlags |= PELLBTLMENU_OPENING;
    ForgetPlayerUnion();
    if (UPellMenuManager* Menus = _Menus())
        Menus->SetMenuEnable(1, 1);
    UPellBattleUnionStatusList* Unions = GetUnionStatusList();
    UPellBattleSwitchTargetList* Targets = GetSwitchTargetList();
    UPellBattleCommandWindow* Command = GetCommandWindow();
    if (Unions && Unions->IsOpen())
    {
        if (UPellBattleNaviMap* Map = GetNaviMap())
            Map->Rebuild();
        Unions->Rebuild();
        if (Targets)
            Targets->Rebuild();
        if (Command)
        {
            // Before the count is tested, as OpenConfirm builds on a started input. In
            // OpenMainMenu the two come in the same order.
            Command->StartCommandInput();
            if (Unions->GetCommandUnionCount() <= 0)
                Command->OpenConfirm();
        }
    }
    else
    {
        if (Unions)
            Unions->CreatePanels();
        if (Targets)
            Targets->CreatePanels();
        if (Command)
            Command->CreatePanels();
        OpenGaugeAndSignal();
        const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        // Exactly the five windows opened above; the map and the status info are not opened on
        // this path and so are not listed.
        for (int32 Id : {Ids.UnionStatusList, Ids.SwitchTargetList, Ids.CommandWindow, Ids.TotalTensionGauge,
                         Ids.SituationSignal})
            if (UPellWindow* Window = Windows ? Windows->FindWindow(Id) : nullptr)
                Window->Hide();
    }
    StateFlags &= ~PELLBTLMENU_OPENING;
}

// Refills the map, the union list and the target list without opening anything, starting input or
// applying a situation.
void UPellBattleMenu::InitMenu()
{
    StateFlags |= PELLBTLMENU_OPENING;
    if (UPellBattleNaviMap* Map = GetNaviMap())
        Map->Rebuild();
    if (UPellBattleUnionStatusList* Unions = GetUnionStatusList())
        Unions->Rebuild();
    if (UPellBattleSwitchTargetList* Targets = GetSwitchTargetList())
        Targets->Rebuild();
    StateFlags &= ~PELLBTLMENU_OPENING;
}

// A lighter pass than InitMenu: it refreshes the lists instead of rebuilding them. The signal is
// updated here during command input too, when Tick leaves it out.
void UPellBattleMenu::BattleMenuUpdate()
{
    if (UPellBattleUnionStatusList* Unions = GetUnionStatusList())
        Unions->Refresh();
    if (UPellBattleSwitchTargetList* Targets = GetSwitchTargetList())
        Targets->Refresh();
    if (UPellBattleActionOrderList* Order = GetActOrderList())
        Order->UpdateFromActionList();
    RefreshSignal();
}

void UPellBattleMenu::NaviMapIsUpdate(int32 bOn)
{
    if (UPellBattleNaviMap* Map = GetNaviMap())
        Map->SetUpdateEnabled(bOn);
}

// ---------------------------------------------------------------------------
// Critical trigger, signals

bool UPellBattleMenu::IsTriggerOff() const
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // Without a menu manager the trigger counts as on.
    return Menus && Menus->bCriticalTriggerOff;
}

// The setting is read anew at each call. When it is off, the pointer is null and the request is
// dropped without a word; the other four trigger methods below work the same way.
void UPellBattleMenu::StartCriticalTriger()
{
    if (UPellBattleCriticalTrigger* Trigger = IsTriggerOff() ? nullptr : GetCriticalTrigger())
        Trigger->Start();
}

void UPellBattleMenu::EndCriticalTriger()
{
    if (UPellBattleCriticalTrigger* Trigger = IsTriggerOff() ? nullptr : GetCriticalTrigger())
        Trigger->End();
}

void UPellBattleMenu::StartJTCriticalTriger()
{
    if (UPellBattleCriticalTrigger* Trigger = IsTriggerOff() ? nullptr : GetCriticalTrigger())
        Trigger->StartJT();
}

void UPellBattleMenu::EndJTCriticalTriger()
{
    if (UPellBattleCriticalTrigger* Trigger = IsTriggerOff() ? nullptr : GetCriticalTrigger())
        Trigger->EndJT();
}

void UPellBattleMenu::ResultCriticalTriger(int32 A, int32 B, int32 C)
{
    if (UPellBattleCriticalTrigger* Trigger = IsTriggerOff() ? nullptr : GetCriticalTrigger())
        Trigger->SetResult(A, B, C);
}

void UPellBattleMenu::RequestHitSignal(int32 Caster, int32 Kind)
{
    if (UPellBattleActionOrderList* Order = GetActOrderList())
        Order->StartHitEffect(Caster, Kind);
}

// Goes to both lists, since a union can appear in either; a hit signal concerns only the action
// order.
void UPellBattleMenu::RequestFumbleSignal(int32 Union)
{
    if (UPellBattleUnionStatusList* Unions = GetUnionStatusList())
        Unions->FumbleSignal(Union);
    if (UPellBattleSwitchTargetList* Targets = GetSwitchTargetList())
        Targets->FumbleSignal(Union);
}

// ---------------------------------------------------------------------------
// Game over and result

void UPellBattleMenu::OpenGameOverMenu()
{
    // Clears the battle windows as the row says before the menu starts; WatchGameOver then waits
    // for its end.
    SetSituationNo(PELLBTLMENU_SITUATION_RESULT);
    if (UPellGameOverMenu* GameOver = GetGameOverMenu())
        GameOver->Start();
}

void UPellBattleMenu::OpenResultMenu()
{
    SetSituationNo(PELLBTLMENU_SITUATION_RESULT);
    // From here on Tick drives the result. Without a growth controller, step 1 counts as done and
    // the rewards open on the next tick.
    m_ResultStep = 1;
    if (UPellBattleGrowthController* Growth = GetGrowthController())
        Growth->Start();
}

// Starts the four result counters and destroys the battle windows they replace. The counters, the
// growth controller, the magic chance and the reward list are not in PreResultDestroyOrder, as the
// result still needs them.
void UPellBattleMenu::StartPreResult()
{
    if (UPellBattleResultTurnNum* Turns = GetResultTurnNum())
        Turns->Start();
    if (UPellBattleResultDefeatNum* Defeats = GetResultDefeatNum())
        Defeats->Start();
    if (UPellBattleResultRankNum* Rank = GetResultRankNum())
        Rank->Start();
    if (UPellBattleResultChainNum* Chain = GetResultChainNum())
        Chain->Start();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Windows && GIsGame)
        for (FIdField Field : PreResultDestroyOrder)
            if (Ids.*Field != -1)
                Windows->DestroyWindow(Ids.*Field);
    // Clears entries 56 to 68 except 61 and 63, which keep their saved lists.
    if (UPellMenuManager* Menus = _Menus())
        for (int32 Entry : PreResultSavedIndexes)
            Menus->ClearSavedIndexList1(Entry);
    // After the destruction, so that the dropped windows can be collected. The effect templates
    // survive, because this menu still reports them.
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
}

// Only hides the four counters; Shutdown destroys them.
void UPellBattleMenu::EndPreResult()
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    for (int32 Id : {Ids.ResultTurnNum, Ids.ResultDefeatNum, Ids.ResultRankNum, Ids.ResultChainNum})
        if (UPellWindow* Counter = Windows->FindWindow(Id))
            Counter->Hide();
}

// ---------------------------------------------------------------------------
// Window accessors

#define PELLBTLMENU_ACCESSOR(Class, Getter, Field)                                                           \
    Class* UPellBattleMenu::Getter() const                                                                   \
    {                                                                                                        \
        return Find<Class>(Ids.Field);                                                                       \
    }
// The getters keep no pointer but look the window up by its id at each call. The result can be
// null and has to be tested, and it should not be stored across calls that may destroy windows.
PELLBTLMENU_ACCESSOR(UPellBattleUnionStatusList, GetUnionStatusList, UnionStatusList)
PELLBTLMENU_ACCESSOR(UPellBattleSwitchTargetList, GetSwitchTargetList, SwitchTargetList)
PELLBTLMENU_ACCESSOR(UPellBattleCommandWindow, GetCommandWindow, CommandWindow)
PELLBTLMENU_ACCESSOR(UPellBattleActiveUnionWindow, GetActiveUnionWindow, ActiveUnionWindow)
PELLBTLMENU_ACCESSOR(UPellBattleTargetUnionWindow, GetTargetUnionWindow, TargetUnionWindow)
PELLBTLMENU_ACCESSOR(UPellBattleUnitInformation, GetUnitInformation, UnitInformation)
PELLBTLMENU_ACCESSOR(UPellBattleNaviMap, GetNaviMap, NaviMap)
PELLBTLMENU_ACCESSOR(UPellBattleChainNum, GetChainNum, ChainNum)
PELLBTLMENU_ACCESSOR(UPellGameOverMenu, GetGameOverMenu, GameOverMenu)
PELLBTLMENU_ACCESSOR(UPellBattleCriticalTrigger, GetCriticalTrigger, CriticalTrigger)
PELLBTLMENU_ACCESSOR(UPellBattleActionOrderList, GetActOrderList, ActOrderList)
PELLBTLMENU_ACCESSOR(UPellBattleGrowthController, GetGrowthController, GrowthController)
PELLBTLMENU_ACCESSOR(UPellBattleMagicChance, GetMagicChance, MagicChance)
PELLBTLMENU_ACCESSOR(UPellBattleResultTurnNum, GetResultTurnNum, ResultTurnNum)
PELLBTLMENU_ACCESSOR(UPellBattleResultDefeatNum, GetResultDefeatNum, ResultDefeatNum)
PELLBTLMENU_ACCESSOR(UPellBattleResultRankNum, GetResultRankNum, ResultRankNum)
PELLBTLMENU_ACCESSOR(UPellBattleResultChainNum, GetResultChainNum, ResultChainNum)
PELLBTLMENU_ACCESSOR(UPellBattleRewardList, GetRewardList, RewardList)
PELLBTLMENU_ACCESSOR(UPellBattleDismantleInfo, GetDismantleInfo, DismantleInfo)
PELLBTLMENU_ACCESSOR(UPellNegotiationsTalk, GetNegotiationsTalk, NegotiationsTalk)
PELLBTLMENU_ACCESSOR(UPellNegotiationsCharaName, GetNegotiationsCharaName, NegotiationsCharaName)
PELLBTLMENU_ACCESSOR(UPellConfirmDialogWindow, GetConfirmDialog, ConfirmDialog)
PELLBTLMENU_ACCESSOR(UPellBattleEnemyUnionList, GetEnemyUnionList, EnemyUnionList)
PELLBTLMENU_ACCESSOR(UPellBattleRewardHaveNum, GetRewardHaveNum, RewardHaveNum)
PELLBTLMENU_ACCESSOR(UPellBattleStatusInfo, GetStatusInfo, StatusInfo)
PELLBTLMENU_ACCESSOR(UPellBattleTotalTensionGauge, GetTotalTensionGauge, TotalTensionGauge)
PELLBTLMENU_ACCESSOR(UPellBattleSituationSignal, GetSituationSignal, SituationSignal)
PELLBTLMENU_ACCESSOR(UPellBattlePcUnitList, GetPcUnitList, PcUnitList)
PELLBTLMENU_ACCESSOR(UPellBattleSeqMsg, GetSeqMsg, SeqMsg)
#undef PELLBTLMENU_ACCESSOR

// ---------------------------------------------------------------------------
// The gauge, the signal, the player units and the sequence messages

void UPellBattleMenu::PassSituationToSignal(UPellWindow* Signal, int32 N)
{
    if (UPellBattleSituationSignal* Window = Cast<UPellBattleSituationSignal>(Signal))
        Window->SetSituation(N);
}

void UPellBattleMenu::PassSituationToGauge(UPellWindow* Gauge, int32 N)
{
    if (UPellBattleTotalTensionGauge* Window = Cast<UPellBattleTotalTensionGauge>(Gauge))
        Window->SetSituation(N);
}

// Used when the windows open for the first time. Both OpenMainMenu and DummyOpenMainMenu go
// through here, so neither window is left closed on one of the paths.
void UPellBattleMenu::OpenGaugeAndSignal()
{
    if (UPellBattleTotalTensionGauge* Gauge = GetTotalTensionGauge())
        Gauge->Open();
    if (UPellBattleSituationSignal* Signal = GetSituationSignal())
        Signal->Open();
}

void UPellBattleMenu::RefreshSignal()
{
    if (UPellBattleSituationSignal* Signal = GetSituationSignal())
        Signal->UpdateSignal();
}

// Called before the union list is rebuilt or created, so that the player unit list does not keep
// pointing at a union of the earlier turn.
void UPellBattleMenu::ForgetPlayerUnion()
{
    if (UPellBattlePcUnitList* Players = GetPcUnitList())
        Players->SetUnion(nullptr);
}

// Each message gets a window of its own, which removes itself when closed. Ids.SeqMsg names only
// the newest one; if the creation fails, the id stays as it was, although the earlier message has
// been closed.
void UPellBattleMenu::OpenSeqMsg(int32 MessageId)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    // One message at a time: one still up closes (and goes) first.
    if (UPellBattleSeqMsg* Previous = GetSeqMsg(); Previous && Previous->IsOpen())
        Previous->Close();
    const int32 Id = Windows->CreateWindow<UPellBattleSeqMsg>();
    UPellBattleSeqMsg* Message = Windows->FindWindow<UPellBattleSeqMsg>(Id);
    if (!Message)
        return;
    Ids.SeqMsg = Id;
    // Set before the message is shown, so that it also applies when the window closes early
    // through CloseSeqMsg or the next OpenSeqMsg.
    Message->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    Message->ShowMessage(MessageId);
}

// Gives 1 when the message is done or there is none, else 0. Counting a missing message as done
// keeps a waiting caller from hanging after the window has removed itself.
int32 UPellBattleMenu::PollingSeqMsg()
{
    const UPellBattleSeqMsg* Message = GetSeqMsg();
    return !Message || Message->IsDone() ? 1 : 0;
}

// Leaves Ids.SeqMsg as it is; the window goes by its remove flag, and a second call then finds
// nothing to close.
void UPellBattleMenu::CloseSeqMsg()
{
    if (UPellBattleSeqMsg* Message = GetSeqMsg())
        Message->Close();
}

// The work lies in a free function that is handed this menu along with the union; the unit version
// below does the same.
void UPellBattleMenu::RefreshUnionStatusDisplay(FPellUnionInfo& Info)
{
    PellBattle_RefreshUnionStatusDisplay(*this, Info);
}

void UPellBattleMenu::RefreshUnitStatusDisplay(FPellUnitInfo& Info)
{
    PellBattle_RefreshUnitStatusDisplay(*this, Info);
}
