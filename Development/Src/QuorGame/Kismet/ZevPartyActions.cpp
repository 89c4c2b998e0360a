/*
 * Implements sequence actions that change the party, show messages, run talks and subtitles, take
 * a price, hand out a reward and write a log line. The actions that work on plan data turn a label
 * into a row with ZevFindSheetRow and pass that row by name to ZevCallBattleFunction, which goes
 * through the shared FZevActionLinks; those links must be filled before such an action has any
 * effect. Latent actions start their work in Activated and are then asked by UpdateLatent whether
 * they have ended, which returns true once the party load, the window or the talk is over. Between
 * the two calls they keep their state in members such as WindowId, bDone or bTalkStarted, so
 * Activated has to set these anew on each run.
 */
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Kismet/KismetActionSupport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"

#include <vector>

// An action class declared with DECLARE_CLASS in the header needs its matching line in this list.
IMPLEMENT_CLASS(UZevSeqAct_PartyReset)
IMPLEMENT_CLASS(UZevSeqAct_PartyResetEV0010)
IMPLEMENT_CLASS(UZevSeqAct_PartyPush)
IMPLEMENT_CLASS(UZevSeqAct_PartyAdd)
IMPLEMENT_CLASS(UZevSeqAct_PartyPop)
IMPLEMENT_CLASS(UZevSeqAct_SetPartyMax)
IMPLEMENT_CLASS(UZevSeqAct_PartyTalkMaxCheck)
IMPLEMENT_CLASS(UZevSeqAct_SystemMessage)
IMPLEMENT_CLASS(UZevSeqAct_GuestRemove)
IMPLEMENT_CLASS(UZevSeqAct_UnitRemove)
IMPLEMENT_CLASS(UZevSeqAct_Talk)
IMPLEMENT_CLASS(UZevSeqAct_NoNameTalk)
IMPLEMENT_CLASS(UZevSeqAct_PartyTalk)
IMPLEMENT_CLASS(UZevSeqAct_Subtitle)
IMPLEMENT_CLASS(UZevSeqAct_EventPrice)
IMPLEMENT_CLASS(UZevSeqAct_EventReward)
IMPLEMENT_CLASS(UZevSeqAct_Log)

// ---- Shared ----

int32 ZevFindSheetRow(int32 (*Find)(FName, int32), const FString& Label)
{
    // The search function is not called without plan data or a label, so an unset property gives
    // -1, the same answer as an unknown label. Callers need just one test, Row >= 0, because row 0
    // is a valid row.
    if (!GQuorPlanData || Label.IsEmpty())
        return -1;
    return Find(FName(*Label), 0);
}

// The return value is the function's own result, and 0 also stands for a call that could not be
// made. Callers that test for != 0 therefore treat a missing function like one that answered no.
int32 ZevCallBattleFunction(const char* Name, std::initializer_list<int32> Args)
{
    // The arguments are copied into contiguous storage because the link takes a pointer and a
    // count: {Row} arrives as one value, {0, 1} as two, and the default {} as a count of 0.
    const std::vector<int32> Values(Args);
    int32 Result = 0;
    const auto& Call = ZevAction_GetLinks().CallBattleFunction;
    // The link is tested before it is called, since calling an empty std::function throws. The
    // count matters as much as the name: a known name with the wrong number of arguments also ends
    // in the warning.
    if (!Call || !Call(Name, Values.data(), int32(Values.size()), Result))
    {
        warnf(TEXT("Kismet: the battle function %s (%d arguments) is not there"), *FString::FromUtf8(Name),
              int32(Values.size()));
        return 0;
    }
    return Result;
}

// Latent window actions poll this from UpdateLatent, and a false answer is what ends them. A null
// Class accepts a window of whatever class.
bool ZevIsWindowAlive(int32 WindowId, UClass* Class)
{
    // CreateZevWindow gives -1 without a manager and the actions reset their id to -1, so this
    // test makes "no window" and "window gone" look the same to the caller.
    if (WindowId <= 0)
        return false;
    const UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    const UPellWindow* Window = Manager ? Manager->FindWindow(WindowId) : nullptr;
    return Window && (!Class || Window->IsA(Class));
}

// The function-local static is built on first use, so the links can be filled during start-up
// whatever the order in which other statics are built. The reference is mutable and shared: what
// is set through it is seen by all actions here.
FZevActionLinks& ZevAction_GetLinks()
{
    static FZevActionLinks Links;
    return Links;
}

namespace
{
// A window of Class made through the window manager: its id, -1 without a manager.
int32 CreateZevWindow(UClass* Class)
{
    UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    return Manager ? Manager->CreateWindow(Class) : -1;
}

// Null covers a missing manager, an id of 0 or less and a failed lookup alike, so callers can pass
// the id from CreateZevWindow straight in and test just the pointer.
template <class T> T* FindZevWindow(int32 WindowId)
{
    UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    return Manager && WindowId > 0 ? Manager->FindWindow<T>(WindowId) : nullptr;
}

// The party logic reports the party's models loaded.
bool IsPartyLoadFinished()
{
    // A missing function gives 0 here, which reads as "not finished yet".
    return ZevCallBattleFunction("Script_PartySet_IsLoadFinish") != 0;
}

int32 PartySetRow(const FString& Label)
{
    return ZevFindSheetRow(PlanSheet_FindRowIndex_entry_party_set, Label);
}
} // namespace

// ---- Party sets ----

#define ZEV_PARTY_SET_LABEL_PROPERTY(TClass)                                                                 \
    void TClass::StaticRegisterProperties(UClass*)                                                           \
    {                                                                                                        \
        VDK_PROPERTY(TClass, PartySetLabel, CPF_Edit);                                                       \
    }                                                                                                        \
    bool TClass::UpdateLatent(float)                                                                         \
    {                                                                                                        \
        return IsPartyLoadFinished();                                                                        \
    }
// The three label actions share one UpdateLatent that looks at the party load alone, not at
// whether the label was found. With an unknown label, Activated calls nothing and the action still
// waits until the load is reported finished.
ZEV_PARTY_SET_LABEL_PROPERTY(UZevSeqAct_PartyReset)
ZEV_PARTY_SET_LABEL_PROPERTY(UZevSeqAct_PartyResetEV0010)
ZEV_PARTY_SET_LABEL_PROPERTY(UZevSeqAct_PartyPush)
#undef ZEV_PARTY_SET_LABEL_PROPERTY

void UZevSeqAct_PartyReset::Activated()
{
    USeqAct_Latent::Activated();
    if (const int32 Row = PartySetRow(PartySetLabel); Row >= 0)
        ZevCallBattleFunction("Script_PartySet_Reset", {Row});
}

void UZevSeqAct_PartyResetEV0010::Activated()
{
    // Unlike the plain reset, this one makes two calls in a fixed order: the reset sets up the new
    // party and the refresh then works on it. The early return keeps an unknown label from
    // refreshing a party that was not reset.
    USeqAct_Latent::Activated();
    const int32 Row = PartySetRow(PartySetLabel);
    if (Row < 0)
        return;
    ZevCallBattleFunction("Script_PartySet_Reset_EV0010", {Row});
    // The new members' models are queued for loading.
    ZevCallBattleFunction("PlayerUnitResident_Refresh_At_MapJump", {0, 1});
}

void UZevSeqAct_PartyPush::Activated()
{
    USeqAct_Latent::Activated();
    if (const int32 Row = PartySetRow(PartySetLabel); Row >= 0)
        ZevCallBattleFunction("Script_PartySet_Push", {Row});
}

void UZevSeqAct_PartyAdd::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_PartyAdd, PartySetLabel, CPF_Edit);
    // Transient because it is the state of one run, not a value set in the editor.
    VDK_PROPERTY(UZevSeqAct_PartyAdd, bDone, CPF_Transient);
}

void UZevSeqAct_PartyAdd::Activated()
{
    USeqAct_Latent::Activated();
    // Cleared first, because the same action object can be activated again and a true left from an
    // earlier run would end the new one at once.
    bDone = false;
    if (const int32 Row = PartySetRow(PartySetLabel); Row >= 0)
        bDone = ZevCallBattleFunction("Script_PartySet_Add", {Row}) != 0;
}

bool UZevSeqAct_PartyAdd::UpdateLatent(float)
{
    // A successful add ends the action without asking about the load. If the label had no row or
    // the add returned 0, bDone stays false and the load report decides.
    return bDone || IsPartyLoadFinished();
}

void UZevSeqAct_PartyPop::Activated()
{
    USeqAct_Latent::Activated();
    // Takes no row: the pop has no label property, and the function is called without arguments.
    ZevCallBattleFunction("Script_PartySet_Pop");
}

bool UZevSeqAct_PartyPop::UpdateLatent(float)
{
    return IsPartyLoadFinished();
}

void UZevSeqAct_SetPartyMax::Activated()
{
    USequenceAction::Activated();
    ZevCallBattleFunction("Script_SetPartyMax");
}

void UZevSeqAct_PartyTalkMaxCheck::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_PartyTalkMaxCheck, CharacterLabel, CPF_Edit);
}

void UZevSeqAct_PartyTalkMaxCheck::Activated()
{
    USequenceAction::Activated();
    // The label is looked up in the unit parameter sheet, not in the party sets. Without a row the
    // bonus call is left out, and as this action is not latent there is nothing to wait for.
    if (const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_t_unit_param, CharacterLabel); Row >= 0)
        ZevCallBattleFunction("Script_PlayerUnit_NakamaTalkBonus", {Row});
}

// ---- Messages ----

void UZevSeqAct_SystemMessage::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_SystemMessage, MessageLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_SystemMessage, bMessageFlag, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_SystemMessage, MessageParam, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_SystemMessage, WindowId, CPF_Transient);
}

void UZevSeqAct_SystemMessage::Activated()
{
    USeqAct_Latent::Activated();
    ShowSystemMessage();
}

// Shared by the plain message action and the two removal actions, which call it after their party
// change. It leaves WindowId as the one thing UpdateLatent needs.
void UZevSeqAct_SystemMessage::ShowSystemMessage()
{
    // Reset before the early return, so that an empty label does not leave the id of a window from
    // an earlier activation.
    WindowId = -1;
    if (MessageLabel.IsEmpty())
        return;
    static UClass* const WindowClass = UPellSystemMessageWindow::StaticClass();
    WindowId = CreateZevWindow(WindowClass);
    // The window is fetched again by its id, which also covers the -1 of a missing manager; no
    // message is sent then and the next update ends the action.
    if (auto* Window = FindZevWindow<UPellSystemMessageWindow>(WindowId))
        Window->ShowMessageByLabel(MessageLabel, bMessageFlag ? 1 : 0, MessageParam);
}

bool UZevSeqAct_SystemMessage::UpdateLatent(float)
{
    // The removal actions inherit this test. It covers three endings: no label, a window that was
    // never made (WindowId -1), and a window the manager no longer holds as a system message
    // window.
    return MessageLabel.IsEmpty() || !ZevIsWindowAlive(WindowId, UPellSystemMessageWindow::StaticClass());
}

void UZevSeqAct_GuestRemove::Activated()
{
    USeqAct_Latent::Activated();
    // The result is not looked at, so the message appears whether or not a guest was removed; the
    // unit removal below does depend on its result.
    ZevCallBattleFunction("Script_PartySet_Remove_GuestUnion");
    ShowSystemMessage();
}

void UZevSeqAct_UnitRemove::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_UnitRemove, UnitLabel, CPF_Edit);
}

void UZevSeqAct_UnitRemove::Activated()
{
    USeqAct_Latent::Activated();
    // Needed here although ShowSystemMessage resets the id too, because an unknown unit or a
    // failed removal never gets that far. UpdateLatent then sees -1 and ends the action instead of
    // watching an older window.
    WindowId = -1;
    const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_unit_battle_pc, UnitLabel);
    if (Row < 0)
        return;
    // A removal that failed shows nothing: the action ends on its next update.
    if (ZevCallBattleFunction("Script_PartySet_Remove_Unit", {Row}) != 0)
        ShowSystemMessage();
}

// ---- Talks ----

bool ZevPollTalk(int32& OutResult, bool& bOutHasResult)
{
    // The return value says whether to stop waiting, and this flag says whether OutResult was
    // written. Without a talk window the answer is true with the flag false, so the caller ends
    // but keeps its old result.
    bOutHasResult = false;
    const UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    const auto* Talk = Manager ? Cast<UPellMessageWindow>(Manager->GetTalkWindow()) : nullptr;
    if (!Talk)
        return true;
    // Ended: a result, and the window closed, finished or keeping its text.
    const int32 Result = Talk->GetResult();
    // Both conditions must clear before the talk counts as ended. For example, result 1 in an open
    // window whose text is still running gives false; the same result with the text done, or with
    // the window closed, gives true and 1. A result of -2 keeps the caller waiting even when the
    // window is closed.
    const bool bEnded = Talk->IsTextDone() || Talk->IsCancelled();
    if (Result == -2 || (Talk->IsOpen() && !bEnded))
        return false;
    OutResult = Result;
    bOutHasResult = true;
    return true;
}

namespace
{
// The talk's result into its property and the variables of its "Result" link.
void StoreTalkResult(USequenceOp& Op, int32& TalkResult, int32 Result)
{
    TalkResult = Result;
    KismetAction_WriteIntVars(Op, TEXT("Result"), Result);
}

// The three overloads let the macro below share one Activated: passing *this picks the matching
// window manager call at compile time. A further talk action needs its own overload here.
int32 StartTalkOf(const UZevSeqAct_Talk&, UPellWindowManager& M, const FString& Table, const FString& Label)
{
    return M.Talk(Table, Label, -1);
}
int32 StartTalkOf(const UZevSeqAct_NoNameTalk&, UPellWindowManager& M, const FString& Table,
                  const FString& Label)
{
    return M.NoNameTalk(Table, Label);
}
int32 StartTalkOf(const UZevSeqAct_PartyTalk&, UPellWindowManager& M, const FString& Table,
                  const FString& Label)
{
    return M.PartyTalk(Table, Label);
}
} // namespace

// The constructor adds the "Result" link under the same name that StoreTalkResult writes to, so
// the two strings must stay equal. bTalkStarted holds whether the window took this talk; without
// it UpdateLatent would poll the shared talk window and could store the result of a talk started
// by someone else. TalkResult changes just when the poll reports a result, so a talk that did not
// start leaves the previous value.
#define ZEV_IMPLEMENT_TALK_ACTION(TClass)                                                                    \
    TClass::TClass()                                                                                         \
    {                                                                                                        \
        VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Result")), true});                             \
    }                                                                                                        \
    void TClass::StaticRegisterProperties(UClass*)                                                           \
    {                                                                                                        \
        VDK_PROPERTY(TClass, MessageLabel, CPF_Edit);                                                        \
        VDK_PROPERTY(TClass, TalkResult, CPF_Edit);                                                          \
    }                                                                                                        \
    void TClass::Activated()                                                                                 \
    {                                                                                                        \
        USeqAct_Latent::Activated();                                                                         \
        UPellWindowManager* Manager = UPellWindowManager::GetInstance();                                     \
        bTalkStarted =                                                                                       \
            Manager && StartTalkOf(*this, *Manager, MakeMessageTableName(this), MessageLabel) != 0;          \
    }                                                                                                        \
    bool TClass::UpdateLatent(float)                                                                         \
    {                                                                                                        \
        if (!bTalkStarted)                                                                                   \
            return true;                                                                                     \
        int32 Result = 0;                                                                                    \
        bool bHasResult = false;                                                                             \
        if (!ZevPollTalk(Result, bHasResult))                                                                \
            return false;                                                                                    \
        if (bHasResult)                                                                                      \
            StoreTalkResult(*this, TalkResult, Result);                                                      \
        return true;                                                                                         \
    }
ZEV_IMPLEMENT_TALK_ACTION(UZevSeqAct_Talk)
ZEV_IMPLEMENT_TALK_ACTION(UZevSeqAct_NoNameTalk)
ZEV_IMPLEMENT_TALK_ACTION(UZevSeqAct_PartyTalk)
#undef ZEV_IMPLEMENT_TALK_ACTION

// ---- Subtitles ----

void UZevSeqAct_Subtitle::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_Subtitle, SubtitleEntries, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_Subtitle, WindowId, CPF_Transient);
}

void UZevSeqAct_Subtitle::Activated()
{
    USeqAct_Latent::Activated();
    static UClass* const WindowClass = UPellSubtitleWindow::StaticClass();
    // Assigned on every activation, so an id from an earlier run is replaced, by -1 if there is no
    // manager.
    WindowId = CreateZevWindow(WindowClass);
    auto* Window = FindZevWindow<UPellSubtitleWindow>(WindowId);
    // The emptiness test guards the access to entry 0; further entries are not read.
    if (Window && !SubtitleEntries.empty())
        Window->ShowMessage(MakeMessageTableName(this), SubtitleEntries[0]);
}

bool UZevSeqAct_Subtitle::UpdateLatent(float)
{
    // A window that was never made (an id of 0 or less) ends the action too.
    return !ZevIsWindowAlive(WindowId, UPellSubtitleWindow::StaticClass());
}

// ---- Price and reward ----

UZevSeqAct_EventPrice::UZevSeqAct_EventPrice()
{
    // The action picks its output itself in Activated, so automatic activation is turned off;
    // otherwise the outputs would fire regardless of the payment.
    bAutoActivateOutputLinks = false;
    // Existing links are dropped first so that "Short" is index 0 and "Paid" index 1. Activated
    // relies on these positions, so the order of the two pushes must not change.
    OutputLinks.clear();
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Short"))});
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Paid"))});
}

void UZevSeqAct_EventPrice::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_EventPrice, PriceLabel, CPF_Edit);
}

void UZevSeqAct_EventPrice::Activated()
{
    USequenceAction::Activated();
    const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_event_price, PriceLabel);
    if (Row < 0)
        return;
    // The battle function's answer becomes the output index: a nonzero result gives 1, zero gives
    // 0. A call that could not be made also returns 0 and so takes "Short". An unknown label
    // returned earlier and fires neither output.
    ActivateOutputLink(ZevCallBattleFunction("FieldReward_EventPrice", {Row}) != 0 ? 1 : 0);
}

// The class is looked up by name at run time, so this code needs no header for it. The parent
// check makes sure that what is found under that name can be handled as a UPellWindow.
UClass* ZevRewardWindowClass()
{
    UClass* Class = FindClass(FString(TEXT("PellRewardWindow")));
    return Class && Class->IsChildOf(UPellWindow::StaticClass()) ? Class : nullptr;
}

void UZevSeqAct_EventReward::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UZevSeqAct_EventReward, RewardLabel, CPF_Edit);
    VDK_PROPERTY(UZevSeqAct_EventReward, WindowId, CPF_Transient);
}

void UZevSeqAct_EventReward::Activated()
{
    USeqAct_Latent::Activated();
    // All the early returns below leave this -1 in place up to the point where the window is made,
    // so the next update ends the action.
    WindowId = -1;
    const int32 Row = ZevFindSheetRow(PlanSheet_FindRowIndex_event_reward, RewardLabel);
    if (Row < 0)
        return;
    // Runs before any window is sought, so the reward work is made even if the window class is
    // missing or the window cannot be opened.
    ZevCallBattleFunction("FieldReward_MakeRewardWork_EventReward", {Row});
    UClass* Class = ZevRewardWindowClass();
    if (!Class)
    {
        warnf(TEXT("Kismet: %s: there is no reward window class"), *GetName());
        return;
    }
    WindowId = CreateZevWindow(Class);
    UPellWindow* Window = FindZevWindow<UPellWindow>(WindowId);
    if (!Window)
        return;
    const FZevActionLinks& Links = ZevAction_GetLinks();
    if (!Links.OpenRewardWindow)
    {
        // A window nobody can open would never close: it goes again.
        warnf(TEXT("Kismet: %s: the reward window cannot be opened"), *GetName());
        // The manager needs no null test here, because Window was found through it just above.
        UPellWindowManager::GetInstance()->DestroyWindow(WindowId);
        return;
    }
    // Reached with a live window and a filled link; from here on the action lasts until the
    // manager no longer finds the window.
    Links.OpenRewardWindow(Window, 3, 0);
}

bool UZevSeqAct_EventReward::UpdateLatent(float)
{
    // Null skips the class test, since the window's class is known by name alone and the id is
    // enough to tell whether it is still there.
    return !ZevIsWindowAlive(WindowId, nullptr);
}

// ---- Log ----

FString UZevSeqAct_Log::BuildZevLogText()
{
    // The text grows by rebuilding it with a blank and the next part. A random int of 5 and then
    // the comment "door" give "Kismet: 5 door", the comment being added just with
    // bIncludeObjComment set; with nothing linked and no comment the line is "Kismet:" alone.
    FString Text(TEXT("Kismet:"));
    for (FSeqVarLink& Link : VariableLinks)
        for (USequenceVariable* Var : Link.LinkedVariables)
        {
            // A link may hold empty entries; they are skipped without leaving an extra blank.
            if (!Var)
                continue;
            // A random int is read through its int reference, not through its value string as the
            // other variables are.
            if (Var->IsA(USeqVar_RandomInt::StaticClass()))
                Text = FString::Printf(TEXT("%s %d"), *Text, *Var->GetIntRef());
            else
                Text = FString::Printf(TEXT("%s %s"), *Text, *Var->GetValueStr());
        }
    if (bIncludeObjComment && !ObjComment.IsEmpty())
        Text = FString::Printf(TEXT("%s %s"), *Text, *ObjComment);
    return Text;
}

void UZevSeqAct_Log::Activated()
{
    // The finished text is passed as an argument to "%s", not as the format, so a percent sign in
    // a variable or comment is printed as it stands.
    USequenceAction::Activated();
    // No screen messages here: the line goes to the log either way.
    GLog->Logf(NAME_Log, TEXT("%s"), *BuildZevLogText());
}
