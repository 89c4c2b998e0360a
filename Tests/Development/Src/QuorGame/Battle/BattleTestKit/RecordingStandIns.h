// A recording of the battle services' stand-ins for tests: while installed,
// every stand-in call is logged with its arguments and answered by the
// function or value set for its name, else by the stand-in's default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct FStandInCall
{
    std::string Name;
    std::vector<int32> Args;
};

class FRecordingStandIns final : public FBattleStandInRecorder
{
public:
    using FAnswer = std::function<int32(const std::vector<int32>& Args)>;

    FRecordingStandIns() : Previous(BattleStandIn_SetRecorder(this)) {}
    ~FRecordingStandIns() override { BattleStandIn_SetRecorder(Previous); }
    FRecordingStandIns(const FRecordingStandIns&) = delete;
    FRecordingStandIns& operator=(const FRecordingStandIns&) = delete;

    void Answer(const std::string& Name, FAnswer Function)
    {
        Answers[Name] = [F = std::move(Function)](const std::vector<int32>& Args, int32) { return F(Args); };
    }
    void Fixed(const std::string& Name, int32 Value)
    {
        Answers[Name] = [Value](const std::vector<int32>&, int32) { return Value; };
    }
    // Answers Name with Function called on the stand-in's arguments, one
    // int32 parameter each; a Function returning nothing leaves the default.
    template <class F> void On(const std::string& Name, F Function)
    {
        OnCall(Name, std::move(Function), &F::operator());
    }
    std::vector<FStandInCall> CallsOf(std::string_view Name) const
    {
        std::vector<FStandInCall> Out;
        for (const FStandInCall& C : Calls)
            if (C.Name == Name)
                Out.push_back(C);
        return Out;
    }
    int32 CountOf(std::string_view Name) const { return int32(CallsOf(Name).size()); }
    // Forgets the calls and the answers.
    void Reset()
    {
        Calls.clear();
        Answers.clear();
    }

    std::vector<FStandInCall> Calls;

private:
    using FTypedAnswer = std::function<int32(const std::vector<int32>& Args, int32 Default)>;

    template <class F, class R, class C, class... A>
    void OnCall(const std::string& Name, F Function, R (C::*)(A...) const)
    {
        Answers[Name] = [Function](const std::vector<int32>& Args, int32 Default) -> int32
        {
            EXPECT_EQ(Args.size(), sizeof...(A)) << "the stand-in's argument count";
            if (Args.size() != sizeof...(A))
                return Default;
            auto Call = [&]<std::size_t... I>(std::index_sequence<I...>)
            {
                return Function(Args[I]...);
            };
            if constexpr (std::is_void_v<R>)
            {
                Call(std::index_sequence_for<A...>{});
                return Default;
            }
            else
                return Call(std::index_sequence_for<A...>{});
        };
    }

    int32 OnStandIn(const char* Name, std::span<const int32> Args, int32 Default) override
    {
        // The answer may call further stand-ins: it gets its own copy.
        const std::vector<int32> Values(Args.begin(), Args.end());
        Calls.push_back({Name, Values});
        auto It = Answers.find(Name);
        return It != Answers.end() ? It->second(Values, Default) : Default;
    }

    FBattleStandInRecorder* Previous = nullptr;
    std::map<std::string, FTypedAnswer, std::less<>> Answers;
};
