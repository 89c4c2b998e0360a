// Temporary script calls run the battle script held in the global object's slot.
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"

#include <gtest/gtest.h>

namespace
{
TEST(QuorGlobalScriptSlot, TemporaryCallsRunTheScriptInTheGlobalObjectsSlot)
{
    // Classes must be initialised before an object of them is constructed; StaticExit at the end
    // closes the object system again.
    UObject::StaticInitClasses();
    UQuorGlobal* Global = ConstructObject<UQuorGlobal>(GetTransientPackage());
    ASSERT_NE(Global, nullptr);
    auto* Script = ConstructObject<UQuorBattleScript>(GetTransientPackage());
    // plus1(x) { return x + 1 }
    Script->SetProgram({JxInstruction{JXOP_Enter, 0, 1, int32(1u << 16)},
                        JxInstruction{JXOP_PushConst, 0, 2, 0}, JxInstruction{JXOP_PushArg, 0, 2, 0},
                        JxInstruction{JXOP_PushConst, 0, 2, 1}, JxInstruction{JXOP_Add, 0, 2, 0},
                        JxInstruction{JXOP_Return, 0, 3, int32((1u << 16) | (1u << 24))}},
                       {}, {}, {FString(TEXT("slot.jx"))}, {JxFunctionRecord{0, FString(TEXT("plus1"))}});

    // The global pointer is process-wide, so it is kept here and put back at the end, before the
    // object system shuts down.
    UQuorGlobal* const Saved = GQuorGlobal;
    GQuorGlobal = nullptr;
    EXPECT_EQ(Jx_CallTemporary(TEXT("plus1"), 1, 41), -1); // no global object
    GQuorGlobal = Global;
    // The object exists now but its BattleScript is still unset, and the call reports -1 just as
    // it does without an object.
    EXPECT_EQ(Jx_CallTemporary(TEXT("plus1"), 1, 41), -1); // an empty slot
    Global->BattleScript = Script;
    EXPECT_EQ(Jx_GetBattleScript(), Script);
    // The argument 41 plus the pushed constant 1 gives 42, which cannot be mistaken for the -1 of
    // a failed call.
    EXPECT_EQ(Jx_CallTemporary(TEXT("plus1"), 1, 41), 42);
    GQuorGlobal = Saved;
    UObject::StaticExit();
}
} // namespace
