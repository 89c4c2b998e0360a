// The battle tracks' calls reach the battle-function table once the
// built-ins library is linked.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"

#include <gtest/gtest.h>

namespace
{
// Shows whether the function body ran and with which sum, independently of the returned result.
int32 GLastSum = 0;
int32 VorlCallTest_Sum(int32 A, int32 B)
{
    GLastSum = A + B;
    // Doubled so the result can't be mistaken for the stored sum: 3 and 4 store 7 but return 14.
    return GLastSum * 2;
}
// The 2 is the argument count a call has to match; the row passing only {3} is refused.
BATTLE_FUNCTION(VorlCallTest_Sum, 2)

TEST(VFXBattleCalls, ACallByNameReachesTheFunctionOnlyWithItsArgumentCount)
{
    struct FCase
    {
        const char* Name;
        std::initializer_list<int32> Args;
        bool bCalled;
        int32 Result;
    };
    const FCase Cases[] = {
        {"VorlCallTest_Sum", {3, 4}, true, 14},
        {"VorlCallTest_Sum", {3}, false, -1},
        {"VorlCallTest_Missing", {}, false, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Without this reset, the 7 left by the first row would fail the refused rows, which
        // expect 0.
        GLastSum = 0;
        // A refused call must leave this -1 untouched.
        int32 Result = -1;
        EXPECT_EQ(VorlBattle_Call(C.Name, C.Args, &Result), C.bCalled);
        EXPECT_EQ(Result, C.Result);
        // The 7 is 3 + 4 from the one row that is called; another called row with a different sum
        // would need its own expected value.
        EXPECT_EQ(GLastSum, C.bCalled ? 7 : 0);
    }
}
} // namespace
