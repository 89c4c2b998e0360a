// The "Zev" party, message and talk actions: party sets, system messages,
// talks and subtitles, the event price and reward, and the log action. Each
// turns its properties into a plan-sheet row or a window request; the party
// logic is reached through the battle-function table by name.
#pragma once

#include "Platform/Engine/Sequence.h"

#include <functional>
#include <initializer_list>

class UPellWindow;

// ---- What the Zev actions share ----

// The row of Label in the plan sheet Find searches; -1 for an empty label,
// no sheet set or no such row.
int32 ZevFindSheetRow(int32 (*Find)(FName, int32), const FString& Label);
// Calls the battle-logic function Name with Args through the links' table
// call; 0 (with a warning naming it) when there is no such function or no
// table to call.
int32 ZevCallBattleFunction(const char* Name, std::initializer_list<int32> Args = {});
// Whether the window manager holds a window of Class with id WindowId. An id
// of 0 or less is never a window: an action whose window was not made ends.
bool ZevIsWindowAlive(int32 WindowId, UClass* Class);

// What the Zev actions ask of the layers they do not link. Filled at
// start-up by the battle host.
struct FZevActionLinks
{
    // Calls the battle function Name with Count values; false (Result
    // untouched) when there is none of that name and argument count.
    std::function<bool(const char* Name, const int32* Values, int32 Count, int32& Result)> CallBattleFunction;
    // Opens a reward window with its mode and value. While it is empty a
    // reward window is not opened: it is removed again and the action ends.
    std::function<void(UPellWindow* Window, int32 Mode, int32 Value)> OpenRewardWindow;
};
FZevActionLinks& ZevAction_GetLinks();

// ---- Party sets ----

// Latent party actions end on the update after their activation once the
// party logic reports its load finished.
#define ZEV_PARTY_LATENT_ACTION(TClass)                                                                      \
    class TClass : public USeqAct_Latent                                                                     \
    {                                                                                                        \
        DECLARE_CLASS(TClass, USeqAct_Latent, CLASS_None, Zev)                                               \
    public:                                                                                                  \
        static void StaticRegisterProperties(UClass*);                                                       \
        void Activated() override;                                                                           \
        bool UpdateLatent(float DeltaTime) override;                                                         \
        FString PartySetLabel; /* a row of entry_party_set */                                                \
    };
ZEV_PARTY_LATENT_ACTION(UZevSeqAct_PartyReset)
ZEV_PARTY_LATENT_ACTION(UZevSeqAct_PartyResetEV0010)
ZEV_PARTY_LATENT_ACTION(UZevSeqAct_PartyPush)
#undef ZEV_PARTY_LATENT_ACTION

// Adds the party set; bDone when the add succeeded (then it ends at once).
class UZevSeqAct_PartyAdd : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_PartyAdd, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    FString PartySetLabel;
    bool bDone = false;
};

class UZevSeqAct_PartyPop : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_PartyPop, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;
};

class UZevSeqAct_SetPartyMax : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_SetPartyMax, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// The talk bonus of the character CharacterLabel (a row of t_unit_param).
class UZevSeqAct_PartyTalkMaxCheck : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_PartyTalkMaxCheck, USequenceAction, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString CharacterLabel;
};

// ---- Messages ----

// Shows the system message MessageLabel and lasts until the player closed
// its window. An empty label shows nothing and ends on the next update.
class UZevSeqAct_SystemMessage : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_SystemMessage, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    FString MessageLabel;
    bool bMessageFlag = false;
    int32 MessageParam = 0;
    int32 WindowId = -1;

protected:
    // Opens the window and shows the message (the system message's activation).
    void ShowSystemMessage();
};

// Removes the guest union from the party, then shows its message.
class UZevSeqAct_GuestRemove : public UZevSeqAct_SystemMessage
{
    DECLARE_CLASS(UZevSeqAct_GuestRemove, UZevSeqAct_SystemMessage, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
};

// Removes the unit UnitLabel (a row of unit_battle_pc); only a removal that
// succeeded shows the message.
class UZevSeqAct_UnitRemove : public UZevSeqAct_SystemMessage
{
    DECLARE_CLASS(UZevSeqAct_UnitRemove, UZevSeqAct_SystemMessage, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString UnitLabel;
};

// ---- Talks ----

// A talk of the map's message table through the shared talk window. It lasts
// while the window has no result (-2) or is open short of its end; the
// result then goes to TalkResult and the variables of the "Result" link.
// A talk the window did not take ends on the next update.
#define ZEV_TALK_ACTION(TClass)                                                                              \
    class TClass : public USeqAct_Latent                                                                     \
    {                                                                                                        \
        DECLARE_CLASS(TClass, USeqAct_Latent, CLASS_None, Zev)                                               \
    public:                                                                                                  \
        TClass();                                                                                            \
        static void StaticRegisterProperties(UClass*);                                                       \
        void Activated() override;                                                                           \
        bool UpdateLatent(float DeltaTime) override;                                                         \
        FString MessageLabel;                                                                                \
        int32 TalkResult = 0;                                                                                \
        bool bTalkStarted = false;                                                                           \
    };
ZEV_TALK_ACTION(UZevSeqAct_Talk)
ZEV_TALK_ACTION(UZevSeqAct_NoNameTalk)
ZEV_TALK_ACTION(UZevSeqAct_PartyTalk)
#undef ZEV_TALK_ACTION

// The shared talk window's answer: false while the talk runs, else true with
// the result in OutResult (also true when there is no talk window).
bool ZevPollTalk(int32& OutResult, bool& bOutHasResult);

// Shows subtitles of the map's message table and lasts while their window is
// up. The window shows the first entry (it takes one message at a time).
class UZevSeqAct_Subtitle : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_Subtitle, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    TArray<FString> SubtitleEntries; // message labels
    int32 WindowId = -1;
};

// ---- Price and reward ----

// Takes the event price PriceLabel (a row of event_price): output 1 "Paid"
// when it was paid, else output 0 "Short".
class UZevSeqAct_EventPrice : public USequenceAction
{
    DECLARE_CLASS(UZevSeqAct_EventPrice, USequenceAction, CLASS_None, Zev)

public:
    UZevSeqAct_EventPrice();
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString PriceLabel;
};

// Makes the reward work of RewardLabel (a row of event_reward), opens the
// reward window (mode 3) and lasts while it is up.
class UZevSeqAct_EventReward : public USeqAct_Latent
{
    DECLARE_CLASS(UZevSeqAct_EventReward, USeqAct_Latent, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;
    bool UpdateLatent(float DeltaTime) override;

    FString RewardLabel;
    int32 WindowId = -1;
};

// The window class of the reward window ("PellRewardWindow"), null while it is not registered.
UClass* ZevRewardWindowClass();

// ---- Log ----

// "Kismet:" and, for every linked variable, its value (a random int's drawn
// value), then with bIncludeObjComment the comment, one blank between parts.
class UZevSeqAct_Log : public USeqAct_Log
{
    DECLARE_CLASS(UZevSeqAct_Log, USeqAct_Log, CLASS_None, Zev)

public:
    static void StaticRegisterProperties(UClass*) {}
    void Activated() override;
    FString BuildZevLogText();
};
