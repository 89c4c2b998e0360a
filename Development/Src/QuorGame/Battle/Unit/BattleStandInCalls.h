// The call log and scripted answers behind the least-body stand-ins of the
// battle services that are not built yet: each stand-in logs its name and
// arguments and answers what a test set for its name, else its default.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct FBattleStandInCall
{
    std::string Name;
    std::vector<int32> Args;
};

class FBattleStandInCalls
{
public:
    using FAnswer = std::function<int32(const std::vector<int32>& Args)>;

    int32 Call(const char* Name, std::initializer_list<int32> Args, int32 Default)
    {
        // The answer may call further stand-ins: it gets its own copy.
        const std::vector<int32> Values(Args);
        Calls.push_back({Name, Values});
        auto It = Answers.find(Name);
        return It != Answers.end() ? It->second(Values) : Default;
    }
    void Answer(const std::string& Name, FAnswer Function) { Answers[Name] = std::move(Function); }
    void Fixed(const std::string& Name, int32 Value)
    {
        Answers[Name] = [Value](const std::vector<int32>&) { return Value; };
    }
    std::vector<FBattleStandInCall> CallsOf(std::string_view Name) const
    {
        std::vector<FBattleStandInCall> Out;
        for (const FBattleStandInCall& C : Calls)
            if (C.Name == Name)
                Out.push_back(C);
        return Out;
    }
    int32 CountOf(std::string_view Name) const { return int32(CallsOf(Name).size()); }
    void Reset()
    {
        Calls.clear();
        Answers.clear();
    }

    std::vector<FBattleStandInCall> Calls;

private:
    std::map<std::string, FAnswer, std::less<>> Answers;
};

inline FBattleStandInCalls& BattleStandInCalls()
{
    static FBattleStandInCalls Calls;
    return Calls;
}

// Defines a stand-in: Name(Params) logs and answers, Default when unscripted.
#define VDK_BATTLE_STANDIN_DEFINE(Name, Default, Params, ...)                                                \
    int32 Name Params                                                                                        \
    {                                                                                                        \
        return BattleStandInCalls().Call(#Name, {__VA_ARGS__}, Default);                                     \
    }
#define VDK_BATTLE_STANDIN_DECLARE(Name, Default, Params, ...) int32 Name Params;
