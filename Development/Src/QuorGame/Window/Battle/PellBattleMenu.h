// The battle menu controller: the one object through which the battle logic
// reaches the battle windows. It makes them at battle start, shows them by
// situation number, forwards the critical trigger, runs the sequence
// messages and the result sequence, and holds the tables and effect
// templates of the status displays.
//
// The menu manager makes it by class name, and the menu manager and the
// effect code call it through IPellBattleMenu, so that neither links this
// library.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <initializer_list>

class FCanvas;
class UParticleSystem;
class UParticleSystemComponent;
class UPellMenuData;
class UPellBattleUnionStatusList;
class UPellBattleSwitchTargetList;
class UPellBattleCommandWindow;
class UPellBattleActiveUnionWindow;
class UPellBattleTargetUnionWindow;
class UPellBattleUnitInformation;
class UPellBattleTotalTensionGauge;
class UPellBattleNaviMap;
class UPellBattleChainNum;
class UPellGameOverMenu;
class UPellBattleCriticalTrigger;
class UPellBattleActionOrderList;
class UPellBattleGrowthController;
class UPellBattleMagicChance;
class UPellBattleResultTurnNum;
class UPellBattleResultDefeatNum;
class UPellBattleResultRankNum;
class UPellBattleResultChainNum;
class UPellBattleRewardList;
class UPellBattleDismantleInfo;
class UPellNegotiationsTalk;
class UPellNegotiationsCharaName;
class UPellBattleSituationSignal;
class UPellConfirmDialogWindow;
class UPellBattleSeqMsg;
class UPellBattlePcUnitList;
class UPellBattleEnemyUnionList;
class UPellBattleRewardHaveNum;
class UPellBattleStatusInfo;
struct FPellUnionInfo;
struct FPellUnitInfo;

// The plan sheet of the situation rows.
inline constexpr int32 PELLBTLMENU_SITUATION_SHEET = 65;
inline constexpr int32 PELLBTLMENU_SITUATION_ROW_BYTES = 36;
// The situations these windows know themselves.
inline constexpr int32 PELLBTLMENU_SITUATION_RESULT = 5;
inline constexpr int32 PELLBTLMENU_SITUATION_COMMAND = 8;
inline constexpr int32 PELLBTLMENU_SITUATION_CONFIRM = 10;

// Prompt flags.
inline constexpr uint32 PELLBTLMENU_PROMPTS_OFF = 0x1;
// State flags.
inline constexpr uint32 PELLBTLMENU_OPENING = 0x1;
inline constexpr uint32 PELLBTLMENU_COMMAND_INPUT = 0x2;
inline constexpr uint32 PELLBTLMENU_ACTIVE_UNION_SHOWN = 0x4;

// The window ids, in their declared order; -1 for none.
struct FPellBattleMenuWindowIds
{
    int32 UnionStatusList = -1;
    int32 SwitchTargetList = -1;
    int32 CommandWindow = -1;
    int32 ActiveUnionWindow = -1;
    int32 TargetUnionWindow = -1;
    int32 UnitInformation = -1;
    int32 TotalTensionGauge = -1;
    int32 NaviMap = -1;
    int32 ChainNum = -1;
    int32 GameOverMenu = -1;
    int32 CriticalTrigger = -1;
    int32 ActOrderList = -1;
    int32 GrowthController = -1;
    int32 MagicChance = -1;
    int32 ResultTurnNum = -1;
    int32 ResultDefeatNum = -1;
    int32 ResultRankNum = -1;
    int32 ResultChainNum = -1;
    int32 RewardList = -1;
    int32 DismantleInfo = -1;
    int32 NegotiationsTalk = -1;
    int32 NegotiationsCharaName = -1;
    int32 SituationSignal = -1;
    int32 ConfirmDialog = -1;
    int32 SeqMsg = 0; // made on demand: 0 until the first sequence message
    int32 PcUnitList = -1;
    int32 EnemyUnionList = -1;
    int32 RewardHaveNum = -1;
    int32 StatusInfo = -1;
};

class UPellBattleMenu;

// What the menu manager and the code below the battle windows call. Only
// pure and inline members: a call through it needs nothing of this library,
// not even its type information (which the sanitizer's call checks read).
class IPellBattleMenu
{
public:
    virtual ~IPellBattleMenu() = default;

    // ---- Life cycle (the menu manager) ----
    // Right after construction: tables, effect templates, every window made.
    virtual void Initialize() = 0;
    // Before destruction: every window of the battle destroyed, effects let go.
    virtual void Shutdown() = 0;
    // Every frame from the menu manager: the game-over watch and the result steps.
    virtual void Tick(float DeltaSeconds) = 0;
    // Every frame from the menu manager's draw; the windows draw themselves.
    virtual void Draw(FCanvas* Canvas) = 0;
    // The engine's own tickable loop never ticks it.
    virtual bool IsTickable() const { return false; }
    virtual UPellBattleMenu* AsBattleMenu() = 0;

    // ---- Operations of the battle script ----
    virtual void OpenMainMenu() = 0;
    virtual void DummyOpenMainMenu() = 0;
    virtual void InitMenu() = 0;
    virtual void OpenGameOverMenu() = 0;
    virtual void OpenResultMenu() = 0;
    virtual void SetSituationNo(int32 N) = 0;
    virtual void BattleMenuUpdate() = 0;
    virtual void StartCriticalTriger() = 0;
    virtual void EndCriticalTriger() = 0;
    virtual void StartJTCriticalTriger() = 0;
    virtual void EndJTCriticalTriger() = 0;
    // Nothing.
    virtual void StartMagicBurst() {}
    virtual void ResultCriticalTriger(int32 A, int32 B, int32 C) = 0;
    virtual void StartPreResult() = 0;
    virtual void EndPreResult() = 0;
    virtual void RequestHitSignal(int32 Caster, int32 Kind) = 0;
    virtual void RequestFumbleSignal(int32 Union) = 0;
    virtual void OpenSeqMsg(int32 MessageId) = 0;
    // 1 when there is no sequence message window or its message is done.
    virtual int32 PollingSeqMsg() = 0;
    virtual void CloseSeqMsg() = 0;
    // The navigation map's update switch.
    virtual void NaviMapIsUpdate(int32 bOn) = 0;
};

class UPellBattleMenu : public UObject, public IPellBattleMenu
{
    DECLARE_CLASS(UPellBattleMenu, UObject, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    void Initialize() override;
    void Shutdown() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    UPellBattleMenu* AsBattleMenu() override { return this; }

    void OpenMainMenu() override;
    void DummyOpenMainMenu() override;
    void InitMenu() override;
    void OpenGameOverMenu() override;
    void OpenResultMenu() override;
    void SetSituationNo(int32 N) override;
    void BattleMenuUpdate() override;
    void StartCriticalTriger() override;
    void EndCriticalTriger() override;
    void StartJTCriticalTriger() override;
    void EndJTCriticalTriger() override;
    void ResultCriticalTriger(int32 A, int32 B, int32 C) override;
    void StartPreResult() override;
    void EndPreResult() override;
    void RequestHitSignal(int32 Caster, int32 Kind) override;
    void RequestFumbleSignal(int32 Union) override;
    void OpenSeqMsg(int32 MessageId) override;
    int32 PollingSeqMsg() override;
    void CloseSeqMsg() override;
    void NaviMapIsUpdate(int32 bOn) override;

    // Other names of the same operations.
    void SetSituation(int32 N) { SetSituationNo(N); }
    int32 PollSeqMsg() { return PollingSeqMsg(); }

    // The status display of a union or unit row from the status tables; the
    // union and switch target lists call them when status bits change.
    void RefreshUnionStatusDisplay(FPellUnionInfo& Info);
    void RefreshUnitStatusDisplay(FPellUnitInfo& Info);
    void RefreshUnionStatus(FPellUnionInfo& Info) { RefreshUnionStatusDisplay(Info); }

    // ---- The windows, each by its id and class; null when gone ----
    UPellBattleUnionStatusList* GetUnionStatusList() const;
    UPellBattleUnionStatusList* GetUnionStatList() const { return GetUnionStatusList(); }
    UPellBattleSwitchTargetList* GetSwitchTargetList() const;
    UPellBattleSwitchTargetList* GetSwitchTgtList() const { return GetSwitchTargetList(); }
    UPellBattleCommandWindow* GetCommandWindow() const;
    UPellBattleActiveUnionWindow* GetActiveUnionWindow() const;
    UPellBattleTargetUnionWindow* GetTargetUnionWindow() const;
    UPellBattleUnitInformation* GetUnitInformation() const;
    UPellBattleTotalTensionGauge* GetTotalTensionGauge() const;
    UPellBattleNaviMap* GetNaviMap() const;
    UPellBattleChainNum* GetChainNum() const;
    UPellGameOverMenu* GetGameOverMenu() const;
    UPellBattleCriticalTrigger* GetCriticalTrigger() const;
    UPellBattleActionOrderList* GetActOrderList() const;
    UPellBattleGrowthController* GetGrowthController() const;
    UPellBattleMagicChance* GetMagicChance() const;
    UPellBattleResultTurnNum* GetResultTurnNum() const;
    UPellBattleResultDefeatNum* GetResultDefeatNum() const;
    UPellBattleResultRankNum* GetResultRankNum() const;
    UPellBattleResultChainNum* GetResultChainNum() const;
    UPellBattleRewardList* GetRewardList() const;
    UPellBattleDismantleInfo* GetDismantleInfo() const;
    UPellNegotiationsTalk* GetNegotiationsTalk() const;
    UPellNegotiationsCharaName* GetNegotiationsCharaName() const;
    UPellBattleSituationSignal* GetSituationSignal() const;
    UPellConfirmDialogWindow* GetConfirmDialog() const;
    UPellBattleSeqMsg* GetSeqMsg() const;
    UPellBattlePcUnitList* GetPcUnitList() const;
    UPellBattleEnemyUnionList* GetEnemyUnionList() const;
    UPellBattleRewardHaveNum* GetRewardHaveNum() const;
    UPellBattleStatusInfo* GetStatusInfo() const;

    // ---- Queries of the battle windows ----
    bool ArePromptsOff() const { return (PromptFlags & PELLBTLMENU_PROMPTS_OFF) != 0; }
    bool IsCommandInput() const { return (StateFlags & PELLBTLMENU_COMMAND_INPUT) != 0; }
    // The command window ends the player's input.
    void EndCommandInput() { StateFlags &= ~PELLBTLMENU_COMMAND_INPUT; }

    // Fields, in their declared order.
    FPellBattleMenuWindowIds Ids;
    uint8 m_ResultStep = 0; // 0 idle, 1..5 the result sequence
    uint32 PromptFlags = 0; // PELLBTLMENU_PROMPTS_OFF
    // Unions at the end of the union list that the command window's
    // apply-to-all step leaves out; the union list writes it.
    int32 TrailingUnionCount = 0;
    int32 m_SituationNo = 0;
    uint32 StateFlags = 0; // PELLBTLMENU_OPENING, _COMMAND_INPUT, _ACTIVE_UNION_SHOWN
    UPellMenuData* m_UnionTypeTable = nullptr;
    UPellMenuData* m_UnionStatusTable = nullptr;
    UPellMenuData* m_UnitStatusTable = nullptr;
    TArray<UParticleSystem*> m_BigSitSigList;
    TArray<UParticleSystem*> m_SmallSitSigList;
    TArray<UParticleSystem*> m_DirSitSigList;
    UParticleSystemComponent* m_BigSitSig = nullptr;
    UParticleSystemComponent* m_DirSitSig = nullptr;
    TArray<UParticleSystem*> m_UnionSgnlList;
    TArray<UParticleSystem*> m_StatSgnl1List;
    TArray<UParticleSystem*> m_MiscSgnlList;
    TArray<UParticleSystem*> m_StatusEffectList;

private:
    template <class T> T* Find(int32 Id) const
    {
        const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        return Windows && Id > 0 ? Windows->FindWindow<T>(Id) : nullptr;
    }
    void LoadTables(const FString& Suffix);
    void LoadSignalTemplates(const FString& Suffix);
    void CreateWindows();
    // Destroys the windows of Order (ids that are -1 are skipped); nothing in
    // the editor.
    void DestroyWindows(std::initializer_list<int32 FPellBattleMenuWindowIds::*> Order);
    void ReleaseSignalComponent(UParticleSystemComponent*& Component);
    void ShowByRow(int32 N, const uint8* Row);
    void PassSituationToSignal(UPellWindow* Signal, int32 N);
    void PassSituationToGauge(UPellWindow* Gauge, int32 N);
    void OpenGaugeAndSignal();
    void RefreshSignal();
    void ForgetPlayerUnion();
    void StepResult();
    void WatchGameOver();
    bool IsTriggerOff() const;
};
