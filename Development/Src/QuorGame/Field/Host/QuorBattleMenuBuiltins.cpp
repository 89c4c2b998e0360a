// The battle script's menu, window and pad built-ins (see
// QuorBattleMenuBuiltins.h). Unless a body says otherwise they answer -1.
#include "Development/Src/QuorGame/Field/Host/QuorBattleMenuBuiltins.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"

namespace
{
constexpr int32 None = -1;
// The talk window's result while its talk runs.
constexpr int32 TalkRunning = -2;

bool GMainMenuOpen = false;
int32 GSystemMessageId = -1;

// The battle menu's operation Op, when there is a battle menu; -1.
template <class F> int32 _Forward(F&& Op)
{
    if (IPellBattleMenu* Menu = QuorMenu_FindBattleMenu())
        Op(*Menu);
    return None;
}

UPellMenuManager* _Menus()
{
    return UPellMenuManager::GetInstance();
}

// The system message window of the kept id, null when it is gone.
UPellSystemMessageWindow* _SystemMessage()
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && GSystemMessageId >= 0 ? Windows->FindWindow<UPellSystemMessageWindow>(GSystemMessageId)
                                            : nullptr;
}

// Player 0's input, null without a player or one of the game's input.
const UQuorPlayerInput* _PadInput()
{
    const APlayerController* Controller = GetQuorPlayerController();
    if (!Controller && GWorld)
        Controller = GWorld->GetPlayerController(0);
    return Controller ? Cast<UQuorPlayerInput>(Controller->PlayerInput) : nullptr;
}

using FKeyTest = bool (UQuorPlayerInput::*)(uint8) const;
int32 _PadTest(int32 Button, FKeyTest Test)
{
    const UQuorPlayerInput* Input = _PadInput();
    const uint8 Key = QuorPad_ButtonKey(Button);
    return Input && Key != 0 && (Input->*Test)(Key) ? 1 : 0;
}

bool _BattleMenuState(uint32& OutState)
{
    IPellBattleMenu* Menu = QuorMenu_FindBattleMenu();
    const UPellBattleMenu* Battle = Menu ? Menu->AsBattleMenu() : nullptr;
    if (!Battle)
        return false;
    OutState = Battle->StateFlags;
    return true;
}
} // namespace

FQuorMenuBuiltinLinks& GetQuorMenuBuiltinLinks()
{
    static FQuorMenuBuiltinLinks Links;
    return Links;
}

IPellBattleMenu* QuorMenu_FindBattleMenu()
{
    const FQuorMenuBuiltinLinks& Links = GetQuorMenuBuiltinLinks();
    if (Links.FindBattleMenu)
        return Links.FindBattleMenu();
    const UPellMenuManager* Menus = _Menus();
    return Menus ? Menus->GetBtlMenuOps() : nullptr;
}

bool QuorMenu_IsMainMenuOpen()
{
    return GMainMenuOpen;
}

int32 QuorMenu_GetSystemMessageId()
{
    return GSystemMessageId;
}

void QuorMenu_CloseSystemMessage()
{
    if (_SystemMessage())
        UPellWindowManager::GetInstance()->DestroyWindow(GSystemMessageId);
    GSystemMessageId = -1;
}

// The built-ins, named as the table names them (the table's own names for
// them are its stubs, so they live in a namespace).
namespace QuorMenuBuiltins
{
// ---- The battle menu ----

int32 _PellMenu_OpenMainMenu()
{
    GMainMenuOpen = true;
    _Forward([](IPellBattleMenu& M) { M.OpenMainMenu(); });
    // Every pawn of the host keeps its pose, its attached objects follow it
    // and its visibility is applied again.
    if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
        for (AQuorPawnBase* Pawn : Host->UnitPawns)
            if (Pawn)
            {
                Pawn->SaveTransform();
                Pawn->ForceUpdateComponents();
                Pawn->SetHidden(Pawn->bHidden);
            }
    return None;
}
BATTLE_SERVICE(_PellMenu_OpenMainMenu, 0)

int32 _PellMenu_MainMenuCloseCallBack()
{
    GMainMenuOpen = false;
    return None;
}
BATTLE_SERVICE(_PellMenu_MainMenuCloseCallBack, 0)

int32 _PellMenu_DummyOpenMainMenu()
{
    return _Forward([](IPellBattleMenu& M) { M.DummyOpenMainMenu(); });
}
BATTLE_SERVICE(_PellMenu_DummyOpenMainMenu, 0)

int32 _PellMenu_InitMenu()
{
    return _Forward([](IPellBattleMenu& M) { M.InitMenu(); });
}
BATTLE_SERVICE(_PellMenu_InitMenu, 0)

int32 _PellMenu_OpenGameOverMenu()
{
    return _Forward([](IPellBattleMenu& M) { M.OpenGameOverMenu(); });
}
BATTLE_SERVICE(_PellMenu_OpenGameOverMenu, 0)

int32 _PellMenu_OpenResultMenu()
{
    return _Forward([](IPellBattleMenu& M) { M.OpenResultMenu(); });
}
BATTLE_SERVICE(_PellMenu_OpenResultMenu, 0)

int32 _PellMenu_BattleMenuUpdate()
{
    return _Forward([](IPellBattleMenu& M) { M.BattleMenuUpdate(); });
}
BATTLE_SERVICE(_PellMenu_BattleMenuUpdate, 0)

int32 _PellMenu_StartPreResult()
{
    return _Forward([](IPellBattleMenu& M) { M.StartPreResult(); });
}
BATTLE_SERVICE(_PellMenu_StartPreResult, 0)

int32 _PellMenu_EndPreResult()
{
    return _Forward([](IPellBattleMenu& M) { M.EndPreResult(); });
}
BATTLE_SERVICE(_PellMenu_EndPreResult, 0)

int32 _PellMenu_StartMagicBurst()
{
    return _Forward([](IPellBattleMenu& M) { M.StartMagicBurst(); });
}
BATTLE_SERVICE(_PellMenu_StartMagicBurst, 0)

// The link counter is the menu manager's own window.
int32 _PellMenu_DispLinkNum()
{
    if (UPellMenuManager* Menus = _Menus())
        Menus->DispLinkNum();
    return None;
}
BATTLE_SERVICE(_PellMenu_DispLinkNum, 0)

int32 _PellMenu_StartCriticalTriger()
{
    return _Forward([](IPellBattleMenu& M) { M.StartCriticalTriger(); });
}
BATTLE_SERVICE(_PellMenu_StartCriticalTriger, 0)

int32 _PellMenu_EndCriticalTriger()
{
    return _Forward([](IPellBattleMenu& M) { M.EndCriticalTriger(); });
}
BATTLE_SERVICE(_PellMenu_EndCriticalTriger, 0)

int32 _PellMenu_StartJTCriticalTriger()
{
    return _Forward([](IPellBattleMenu& M) { M.StartJTCriticalTriger(); });
}
BATTLE_SERVICE(_PellMenu_StartJTCriticalTriger, 0)

int32 _PellMenu_EndJTCriticalTriger()
{
    return _Forward([](IPellBattleMenu& M) { M.EndJTCriticalTriger(); });
}
BATTLE_SERVICE(_PellMenu_EndJTCriticalTriger, 0)

int32 _PellMenu_ResultCriticalTriger(int32 A, int32 B, int32 C)
{
    return _Forward([=](IPellBattleMenu& M) { M.ResultCriticalTriger(A, B, C); });
}
BATTLE_SERVICE(_PellMenu_ResultCriticalTriger, 3)

int32 _PellMenu_SetSituationNo(int32 N)
{
    return _Forward([=](IPellBattleMenu& M) { M.SetSituationNo(N); });
}
BATTLE_SERVICE(_PellMenu_SetSituationNo, 1)

int32 _PellMenu_RequestHitSignal(int32 Unit, int32 Value)
{
    return _Forward([=](IPellBattleMenu& M) { M.RequestHitSignal(Unit, Value); });
}
BATTLE_SERVICE(_PellMenu_RequestHitSignal, 2)

int32 _PellMenu_RequestFumbleSignal(int32 Unit)
{
    return _Forward([=](IPellBattleMenu& M) { M.RequestFumbleSignal(Unit); });
}
BATTLE_SERVICE(_PellMenu_RequestFumbleSignal, 1)

int32 _PellMenu_OpenSeqMsg(int32 MessageId)
{
    return _Forward([=](IPellBattleMenu& M) { M.OpenSeqMsg(MessageId); });
}
BATTLE_SERVICE(_PellMenu_OpenSeqMsg, 1)

// The sequence message's state; without a battle menu there is no message
// to wait for (1).
int32 _PellMenu_PollingSeqMsg()
{
    IPellBattleMenu* Menu = QuorMenu_FindBattleMenu();
    return Menu ? Menu->PollingSeqMsg() : 1;
}
BATTLE_SERVICE(_PellMenu_PollingSeqMsg, 0)

int32 _PellMenu_ForceEndSeqMsg()
{
    return _Forward([](IPellBattleMenu& M) { M.CloseSeqMsg(); });
}
BATTLE_SERVICE(_PellMenu_ForceEndSeqMsg, 0)

int32 _PellMenu_NaviMapIsUpdate(int32 bOn)
{
    return _Forward([=](IPellBattleMenu& M) { M.NaviMapIsUpdate(bOn); });
}
BATTLE_SERVICE(_PellMenu_NaviMapIsUpdate, 1)

int32 _Prog_IsEnableOpenMainMenu()
{
    return 1;
}
BATTLE_SERVICE(_Prog_IsEnableOpenMainMenu, 0)

// ---- Menu settings (the menu manager's system data) ----

namespace Settings
{
using FSystemSetter = void (FPellMenuSystemData::*)(bool);
using FSystemGetter = bool (FPellMenuSystemData::*)() const;

int32 _SetSystem(FSystemSetter Set, int32 bOn)
{
    if (UPellMenuManager* Menus = _Menus())
        (Menus->SystemData.*Set)(bOn != 0);
    return None;
}

int32 _GetSystem(FSystemGetter Get)
{
    const UPellMenuManager* Menus = _Menus();
    return Menus && (Menus->SystemData.*Get)() ? 1 : 0;
}
} // namespace Settings
using Settings::_GetSystem;
using Settings::_SetSystem;

int32 _DaxMenu_CriticalTriggerOffenceSetDisp(int32 bOn)
{
    return _SetSystem(&FPellMenuSystemData::SetCriticalTriggerOffenceDisp, bOn);
}
BATTLE_SERVICE(_DaxMenu_CriticalTriggerOffenceSetDisp, 1)

int32 _DaxMenu_CriticalTriggerDefenceSetDisp(int32 bOn)
{
    return _SetSystem(&FPellMenuSystemData::SetCriticalTriggerDefenceDisp, bOn);
}
BATTLE_SERVICE(_DaxMenu_CriticalTriggerDefenceSetDisp, 1)

int32 _DaxMenu_CriticalTriggerOffenceSetAuto(int32 bOn)
{
    return _SetSystem(&FPellMenuSystemData::SetCriticalTriggerOffenceAuto, bOn);
}
BATTLE_SERVICE(_DaxMenu_CriticalTriggerOffenceSetAuto, 1)

int32 _DaxMenu_CriticalTriggerDefenceSetAuto(int32 bOn)
{
    return _SetSystem(&FPellMenuSystemData::SetCriticalTriggerDefenceAuto, bOn);
}
BATTLE_SERVICE(_DaxMenu_CriticalTriggerDefenceSetAuto, 1)

int32 _DaxMenu_CriticalTriggerOffenceIsAuto()
{
    return _GetSystem(&FPellMenuSystemData::IsCriticalTriggerOffenceAuto);
}
BATTLE_SERVICE(_DaxMenu_CriticalTriggerOffenceIsAuto, 0)

int32 _DaxMenu_CriticalTriggerDefenceIsAuto()
{
    return _GetSystem(&FPellMenuSystemData::IsCriticalTriggerDefenceAuto);
}
BATTLE_SERVICE(_DaxMenu_CriticalTriggerDefenceIsAuto, 0)

int32 _DaxMenu_LockupBrakeWarningSetDisp(int32 bOn)
{
    return _SetSystem(&FPellMenuSystemData::SetLockupBrakeWarningDisp, bOn);
}
BATTLE_SERVICE(_DaxMenu_LockupBrakeWarningSetDisp, 1)

int32 _DaxMenu_LockupBrakeWarningSetEnable(int32 bOn)
{
    return _SetSystem(&FPellMenuSystemData::SetLockupBrakeWarningEnabled, bOn);
}
BATTLE_SERVICE(_DaxMenu_LockupBrakeWarningSetEnable, 1)

int32 _DaxMenu_LockupBrakeWarningIsEnable()
{
    return _GetSystem(&FPellMenuSystemData::IsLockupBrakeWarningEnabled);
}
BATTLE_SERVICE(_DaxMenu_LockupBrakeWarningIsEnable, 0)

// ---- Windows ----

// A new system message box unless the last one is still up: the message of
// that number with its two values (whether it waits for a button, its kind)
// and the mode (its darkened background). A box that cannot show (no UI
// scene) would never open nor go, so it is not kept.
int32 _PellMenu_SystemMessage(int32 MessageId, int32 bWait, int32 Kind, int32 Mode)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows || _SystemMessage())
        return None;
    int32 Id = Windows->CreateWindow<UPellSystemMessageWindow>();
    UPellSystemMessageWindow* Window = Windows->FindWindow<UPellSystemMessageWindow>(Id);
    if (!Window || !Window->ShowMessageById(MessageId, bWait, Kind))
    {
        Windows->DestroyWindow(Id);
        GSystemMessageId = -1;
        return None;
    }
    Window->SetBackgroundShown(Mode != 0);
    GSystemMessageId = Id;
    return None;
}
BATTLE_SERVICE(_PellMenu_SystemMessage, 4)

int32 _PellMenu_IsEndSystemMessage()
{
    if (GSystemMessageId < 0)
        return 1;
    if (_SystemMessage())
        return 0;
    GSystemMessageId = -1;
    return 1;
}
BATTLE_SERVICE(_PellMenu_IsEndSystemMessage, 0)

// Through the window manager's talk entry (two empty texts and the id):
// nothing opens while the game has no talk window class.
int32 _PellMenu_TalkWindow(int32 TalkId)
{
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->Talk(FString(), FString(), TalkId);
    return None;
}
BATTLE_SERVICE(_PellMenu_TalkWindow, 1)

// The talk window's result stays -2 while its talk runs.
int32 _PellMenu_IsEndTalkWindow()
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const auto* Talk = Windows ? Cast<UPellMessageWindow>(Windows->GetTalkWindow()) : nullptr;
    return !Talk || Talk->GetResult() != TalkRunning ? 1 : 0;
}
BATTLE_SERVICE(_PellMenu_IsEndTalkWindow, 0)

// ---- The pad (the pad number is not read) ----

int32 _Prog_GetGamePadNow(int32 /*Pad*/, int32 Button)
{
    return _PadTest(Button, &UQuorPlayerInput::IsVKeyPrs);
}
BATTLE_SERVICE(_Prog_GetGamePadNow, 2)

int32 _Prog_GetGamePadTrg(int32 /*Pad*/, int32 Button)
{
    return _PadTest(Button, &UQuorPlayerInput::IsVKeyTrg);
}
BATTLE_SERVICE(_Prog_GetGamePadTrg, 2)

int32 _Prog_GetGamePadRep(int32 /*Pad*/, int32 Button)
{
    return _PadTest(Button, &UQuorPlayerInput::IsVKeyRpt);
}
BATTLE_SERVICE(_Prog_GetGamePadRep, 2)

int32 _Prog_GetGamePadMenuOK()
{
    const UQuorPlayerInput* Input = _PadInput();
    return Input && Input->IsVKeyTrg(QUORPAD_MENU_OK_KEY) ? 1 : 0;
}
BATTLE_SERVICE(_Prog_GetGamePadMenuOK, 0)

int32 _Prog_SetKeyRepeatParam(int32, int32)
{
    return None;
}
BATTLE_SERVICE(_Prog_SetKeyRepeatParam, 2)

// ---- Achievements (player 0's controller) ----

int32 _Prog_Achievement_CountAdd(int32 Achievement, int32 Count)
{
    if (AQuorPlayerController* Controller = GetQuorPlayerController())
        Controller->Achievement_CountAdd(uint8(Achievement), Count);
    return None;
}
BATTLE_SERVICE(_Prog_Achievement_CountAdd, 2)

int32 _Prog_Achievement_CountSet(int32 Achievement, int32 Count)
{
    if (AQuorPlayerController* Controller = GetQuorPlayerController())
        Controller->Achievement_CountSet(uint8(Achievement), Count);
    return None;
}
BATTLE_SERVICE(_Prog_Achievement_CountSet, 2)

// ---- Menu models: the menu screens use their own helpers; these do nothing ----

#define QUORMENU_NOTHING(Name, ...)                                                                          \
    int32 Name(__VA_ARGS__)                                                                                  \
    {                                                                                                        \
        return None;                                                                                         \
    }
QUORMENU_NOTHING(_Menu_CameraSetFOV, int32)
BATTLE_SERVICE(_Menu_CameraSetFOV, 1)
QUORMENU_NOTHING(_Menu_Preload_Weapon, int32)
BATTLE_SERVICE(_Menu_Preload_Weapon, 1)
QUORMENU_NOTHING(_Menu_IsPreload_Weapon_Done, int32)
BATTLE_SERVICE(_Menu_IsPreload_Weapon_Done, 1)
QUORMENU_NOTHING(_Menu_Preload_Cancel, int32)
BATTLE_SERVICE(_Menu_Preload_Cancel, 1)
QUORMENU_NOTHING(_Menu_CreateWeaponSkeltalMeshActor, int32, int32)
BATTLE_SERVICE(_Menu_CreateWeaponSkeltalMeshActor, 2)
QUORMENU_NOTHING(_Menu_BindWeaponEffect, int32, int32)
BATTLE_SERVICE(_Menu_BindWeaponEffect, 2)
QUORMENU_NOTHING(_Menu_SetWeaponPosition, int32, int32, int32, int32, int32, int32, int32)
BATTLE_SERVICE(_Menu_SetWeaponPosition, 7)
QUORMENU_NOTHING(_Menu_ShowWeaponSkeltalMeshActor, int32, int32)
BATTLE_SERVICE(_Menu_ShowWeaponSkeltalMeshActor, 2)
QUORMENU_NOTHING(_Menu_DestroyWeaponSkeltalMeshActor, int32)
BATTLE_SERVICE(_Menu_DestroyWeaponSkeltalMeshActor, 1)
QUORMENU_NOTHING(_Menu_CreateCharacterSkeltalMeshActor, int32, int32)
BATTLE_SERVICE(_Menu_CreateCharacterSkeltalMeshActor, 2)
QUORMENU_NOTHING(_Menu_SetCharacterMotion, int32, int32, int32)
BATTLE_SERVICE(_Menu_SetCharacterMotion, 3)
QUORMENU_NOTHING(_Menu_SetCharacterPosition, int32, int32, int32, int32, int32, int32, int32)
BATTLE_SERVICE(_Menu_SetCharacterPosition, 7)
QUORMENU_NOTHING(_Menu_ShowCharacterSkeltalMeshActor, int32, int32)
BATTLE_SERVICE(_Menu_ShowCharacterSkeltalMeshActor, 2)
QUORMENU_NOTHING(_Menu_DestroyCharacterSkeltalMeshActor, int32)
BATTLE_SERVICE(_Menu_DestroyCharacterSkeltalMeshActor, 1)
#undef QUORMENU_NOTHING
} // namespace QuorMenuBuiltins

void QuorMenu_InstallBuiltins()
{
    static const bool bInstalled = []
    {
        BattleMenu_SetStateQuery(&_BattleMenuState);
        FVFXVorlManager::Links().CloseBattleSystemMessage = &QuorMenu_CloseSystemMessage;
        QuorBattle_InstallBuiltins();
        return true;
    }();
    (void)bInstalled;
}

namespace
{
[[maybe_unused]] const bool GMenuBuiltinsInstalled = (QuorMenu_InstallBuiltins(), true);
} // namespace
