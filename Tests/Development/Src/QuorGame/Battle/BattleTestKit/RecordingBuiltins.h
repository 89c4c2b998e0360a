// A recording built-in table for battle-logic tests: every call through
// Battle_Builtin is logged with its arguments and answered from a script.
//
// Answers, in order of precedence: values queued with Queue (one per call),
// a function set with Answer, a value set with Fixed. Without any of them an
// implemented built-in runs as usual and one that is not built yet answers 0.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Script/BuiltinList.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct FBuiltinCall
{
    EBuiltin Id;
    std::vector<int32> Args; // every value as int32 (texts give their low bits)
    std::string Format;      // the format text of _Prog_Printff, _Prog_Assert and _Prog_Warning
    uint32 PointerArgs = 0;  // bit I: value I does not fit an int32 (an address)
    int32 Result = 0;
};

// A built-in table in the game's order whose every entry calls Dispatch with
// its index; the battle logic uses it while it lives.
template <int32 (*Dispatch)(EBuiltin Id, BuiltinArgs* Args)> class TInstalledBuiltinTable
{
public:
    TInstalledBuiltinTable()
        : Table(MakeTable(std::make_index_sequence<BUILTIN_COUNT>{})),
          Previous(Builtin_SetActiveTable(Table.data()))
    {
    }
    ~TInstalledBuiltinTable() { Builtin_SetActiveTable(Previous); }
    TInstalledBuiltinTable(const TInstalledBuiltinTable&) = delete;
    TInstalledBuiltinTable& operator=(const TInstalledBuiltinTable&) = delete;

private:
    template <int32 I> static int32 Thunk(BuiltinArgs* Args) { return Dispatch(EBuiltin(I), Args); }
    template <std::size_t... I>
    static std::array<BuiltinEntry, BUILTIN_COUNT> MakeTable(std::index_sequence<I...>)
    {
        return {BuiltinEntry{GBuiltinTable[I].ArgCount, GBuiltinTable[I].Name, &Thunk<int32(I)>}...};
    }

    std::array<BuiltinEntry, BUILTIN_COUNT> Table;
    const BuiltinEntry* Previous;
};

class FRecordingBuiltins
{
public:
    FRecordingBuiltins() : Previous(std::exchange(Active(), this)) {}
    ~FRecordingBuiltins() { Active() = Previous; }
    FRecordingBuiltins(const FRecordingBuiltins&) = delete;
    FRecordingBuiltins& operator=(const FRecordingBuiltins&) = delete;

    void Queue(EBuiltin Id, std::initializer_list<int32> Values)
    {
        for (int32 V : Values)
            Queues[Id].push_back(V);
    }
    void Answer(EBuiltin Id, std::function<int32(const BuiltinArgs&)> Function)
    {
        Answers[Id] = std::move(Function);
    }
    void Fixed(EBuiltin Id, int32 Value)
    {
        Answers[Id] = [Value](const BuiltinArgs&) { return Value; };
    }
    // Unit statuses that _Prog_BattleUnit_IsBadStatus answers 1 for.
    void SetUnitStatus(int32 Unit, int32 Status, bool bOn = true) { UnitStatus[{Unit, Status}] = bOn; }
    void SetUnionStatus(int32 Union, int32 Status, bool bOn = true) { UnionStatus[{Union, Status}] = bOn; }

    // Statuses applied and released through the status built-ins change the
    // statuses answered above (in place of the records' bits).
    void TrackStatusChanges()
    {
        auto Track = [this](EBuiltin Id, bool bUnion, bool bOn, int32 Result)
        {
            Answer(Id,
                   [this, bUnion, bOn, Result](const BuiltinArgs& A)
                   {
                       (bUnion ? UnionStatus : UnitStatus)[{A.Int(1), A.Int(2)}] = bOn;
                       return Result;
                   });
        };
        Track(EBuiltin::_Prog_BattleUnit_ApplyBadStatus, false, true, -1);
        Track(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus, false, false, 0);
        Track(EBuiltin::_Prog_BattleUnion_ApplyBadStatus, true, true, -1);
        Track(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus, true, false, 0);
    }

    std::vector<FBuiltinCall> Calls;

    // (index, status) of every call of a status built-in Id, in call order.
    std::vector<std::pair<int32, int32>> StatusCallsOf(EBuiltin Id) const
    {
        std::vector<std::pair<int32, int32>> Out;
        for (const FBuiltinCall& C : CallsOf(Id))
            if (C.Args.size() >= 2)
                Out.emplace_back(C.Args[0], C.Args[1]);
        return Out;
    }

    std::vector<FBuiltinCall> CallsOf(EBuiltin Id) const
    {
        std::vector<FBuiltinCall> Out;
        for (const FBuiltinCall& C : Calls)
            if (C.Id == Id)
                Out.push_back(C);
        return Out;
    }
    int32 CountOf(EBuiltin Id) const { return int32(CallsOf(Id).size()); }
    // (unit, timeline, bind) of every timeline started over a unit, plain or
    // as a pop-up, in call order.
    std::vector<std::array<int32, 3>> UnitTimelines() const
    {
        std::vector<std::array<int32, 3>> Out;
        for (const FBuiltinCall& C : Calls)
            if ((C.Id == EBuiltin::_Prog_RunCommonVorlBindCaster ||
                 C.Id == EBuiltin::_Prog_RunPopUpVorlBindCaster) &&
                C.Args.size() >= 3)
                Out.push_back({C.Args[0], C.Args[1], C.Args[2]});
        return Out;
    }
    // Format texts of every trace line (_Prog_Printff) in call order.
    std::vector<std::string> Traces() const
    {
        std::vector<std::string> Out;
        for (const FBuiltinCall& C : CallsOf(EBuiltin::_Prog_Printff))
            Out.push_back(C.Format);
        return Out;
    }
    // Assertions that failed (condition 0), by format text.
    std::vector<std::string> FailedAsserts() const
    {
        std::vector<std::string> Out;
        for (const FBuiltinCall& C : CallsOf(EBuiltin::_Prog_Assert))
            if (!C.Args.empty() && C.Args[0] == 0)
                Out.push_back(C.Format);
        return Out;
    }
    // Warnings given (condition 0), by format text.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> Out;
        for (const FBuiltinCall& C : CallsOf(EBuiltin::_Prog_Warning))
            if (!C.Args.empty() && C.Args[0] == 0)
                Out.push_back(C.Format);
        return Out;
    }
    void Clear() { Calls.clear(); }

private:
    static FRecordingBuiltins*& Active()
    {
        static FRecordingBuiltins* P = nullptr;
        return P;
    }

    static int32 Dispatch(EBuiltin Id, BuiltinArgs* Args) { return Active()->OnCall(Id, Args); }

    int32 OnCall(EBuiltin Id, BuiltinArgs* Args)
    {
        FBuiltinCall Call;
        Call.Id = Id;
        Call.Args.reserve(size_t(std::max(Args->count, 0)));
        for (int32 I = 1; I <= Args->count; ++I)
        {
            Call.Args.push_back(Args->Int(I));
            if (Args->Slot(I) != PTRINT(Args->Int(I)) && I <= 32)
                Call.PointerArgs |= 1u << (I - 1);
        }
        const int32 FormatArg = Id == EBuiltin::_Prog_Printff
                                    ? 3
                                    : (Id == EBuiltin::_Prog_Assert || Id == EBuiltin::_Prog_Warning ? 2 : 0);
        // A format is an address wherever the program lies (a literal of a
        // program that is not position independent fits an int32).
        if (FormatArg && Args->count >= FormatArg && Args->Slot(FormatArg))
        {
            Call.Format = reinterpret_cast<const char*>(Args->Slot(FormatArg));
            Call.PointerArgs |= 1u << (FormatArg - 1);
        }
        const int32 Result = Respond(Id, Args);
        Call.Result = Result;
        Calls.push_back(std::move(Call));
        return Result;
    }

    int32 Respond(EBuiltin Id, BuiltinArgs* Args)
    {
        auto Q = Queues.find(Id);
        if (Q != Queues.end() && !Q->second.empty())
        {
            const int32 V = Q->second.front();
            Q->second.pop_front();
            return V;
        }
        auto A = Answers.find(Id);
        if (A != Answers.end())
            return A->second(*Args);
        if (Id == EBuiltin::_Prog_BattleUnit_IsBadStatus)
            return Lookup(UnitStatus, Args) ? 1 : 0;
        if (Id == EBuiltin::_Prog_BattleUnion_IsBadStatus)
            return Lookup(UnionStatus, Args) ? 1 : 0;
        if (!IsBuilt(Id))
            return 0;
        return GBuiltinTable[int32(Id)].Function(Args);
    }

public:
    // Whether the game has Id in this program: false for one with no body,
    // or a registered kind whose library the program does not link.
    static bool IsBuilt(EBuiltin Id)
    {
        const BuiltinEntry& Real = GBuiltinTable[int32(Id)];
        return Real.Function != &Builtin_NotAvailableYet &&
               !(IsRegisteredKind(Id) && !BattleFunction_Find(Real.Name));
    }

private:

    // The R entries of the built-in list: battle functions of the libraries
    // above the battle logic.
    static bool IsRegisteredKind(EBuiltin Id)
    {
        static constexpr bool Kinds[] = {
#define VDK_KIND_OTHER(Name, ArgCount) false,
#define VDK_KIND_REGISTERED(Name, ArgCount) true,
            VDK_BUILTIN_LIST_ALL(VDK_KIND_OTHER, VDK_KIND_OTHER, VDK_KIND_OTHER, VDK_KIND_REGISTERED)
#undef VDK_KIND_OTHER
#undef VDK_KIND_REGISTERED
        };
        return Kinds[int32(Id)];
    }

    static bool Lookup(const std::map<std::pair<int32, int32>, bool>& M, const BuiltinArgs* Args)
    {
        auto It = M.find({Args->Int(1), Args->Int(2)});
        return It != M.end() && It->second;
    }

    FRecordingBuiltins* Previous = nullptr;
    TInstalledBuiltinTable<&FRecordingBuiltins::Dispatch> Installed;
    std::map<EBuiltin, std::deque<int32>> Queues;
    std::map<EBuiltin, std::function<int32(const BuiltinArgs&)>> Answers;
    std::map<std::pair<int32, int32>, bool> UnitStatus;
    std::map<std::pair<int32, int32>, bool> UnionStatus;
};
