/*
 * Calls the script-facing thunks of the player input and the input actor directly, without a
 * script running. A test fills a parameter block, hands it to the thunk with the object, and reads
 * the result back from the block's ReturnValue. Blocks often start with a wrong result, so a thunk
 * that forgets to write its answer is caught. Key events and bindings come from the shared
 * fixture, and some effects are checked on the object itself instead of through a second thunk.
 */
#include "PlayerTestKit.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorInputNatives.h"

namespace
{
using QuorInputNatives = FPlayerInputTest;

// One press and one update give pressed, triggered and repeat all at once, while the trigger-off
// query stays 0. VKeys 33 and 160 have no binding and must answer 0.
TEST_F(QuorInputNatives, VKeyQueriesAnswerThroughTheirBlocks)
{
    Bind("Enter", 32);
    FQuorNativeDeltaTimeParams Step{0.25f};
    Key("Enter", EInputEvent::Pressed);
    UQuorPlayerInput_execUpdateKeyStatus(Input, &Step);
    struct FCase
    {
        FNativeThunk Thunk;
        uint8 VKey;
        UBOOL Expected;
    };
    const FCase Cases[] = {
        {&UQuorPlayerInput_execIsVKeyPrs, 32, 1},    {&UQuorPlayerInput_execIsVKeyTrg, 32, 1},
        {&UQuorPlayerInput_execIsVKeyTrgOff, 32, 0}, {&UQuorPlayerInput_execIsVKeyRpt, 32, 1},
        {&UQuorPlayerInput_execIsVKeyPrs, 33, 0},    {&UQuorPlayerInput_execIsVKeyPrs, 160, 0},
    };
    for (const FCase& C : Cases)
    {
        // Cast to int, as a uint8 would be printed as a character.
        SCOPED_TRACE(int(C.VKey));
        // The result starts at 7, which is neither 0 nor 1, so an unwritten answer fails in both
        // directions.
        FQuorNativeVKeyQueryParams P{C.VKey, 7};
        C.Thunk(Input, &P);
        EXPECT_EQ(P.ReturnValue, C.Expected);
    }
    FQuorNativeKeyQueryParams Trg{N("Enter"), 0};
    UQuorPlayerInput_execIsKeyTrg(Input, &Trg);
    EXPECT_EQ(Trg.ReturnValue, 1u);
    // Asking for the trigger by key name uses it up: the first query gives 1 and the second 0,
    // with no update between them. The pressed query below still gives 1.
    UQuorPlayerInput_execIsKeyTrg(Input, &Trg);
    EXPECT_EQ(Trg.ReturnValue, 0u);
    FQuorNativeKeyQueryParams Prs{N("Enter"), 0};
    UQuorPlayerInput_execIsKeyPrs(Input, &Prs);
    EXPECT_EQ(Prs.ReturnValue, 1u);
}

TEST_F(QuorInputNatives, MasksAndTheOptionalClearMode)
{
    EXPECT_EQ(FQuorNativeClearAllParams{}.Mode, 0);
    // VKey 44 is to be masked, and the 9 is a stale result that the thunk must overwrite.
    FQuorNativeSetVKeyMaskParams Set{44, 1, 9};
    UQuorPlayerInput_execSetVKeyMask(Input, &Set);
    EXPECT_EQ(Set.ReturnValue, 0) << "the previous mask";
    // The same call again now returns 1, the mask that the first call set.
    UQuorPlayerInput_execSetVKeyMask(Input, &Set);
    EXPECT_EQ(Set.ReturnValue, 1);
    FQuorNativeGetVKeyMaskParams Get{44, 0};
    UQuorPlayerInput_execGetVKeyMask(Input, &Get);
    EXPECT_EQ(Get.ReturnValue, 1);
    FQuorNativeBoolResultParams Move;
    // Masking VKey 44 alone is enough for the move input to count as masked; the look input is not
    // affected.
    UQuorPlayerInput_execIsMoveInputMasked(Input, &Move);
    EXPECT_EQ(Move.ReturnValue, 1u);
    FQuorNativeBoolResultParams Look{1};
    UQuorPlayerInput_execIsLookInputMasked(Input, &Look);
    EXPECT_EQ(Look.ReturnValue, 0u);

    // Left out by the script, the mode is 0: unmask all.
    UQuorPlayerInput_execClearKeyStatusAll(Input, nullptr);
    EXPECT_FALSE(Input->GetVKeyMask(44));
    // Mode 1 does the opposite of mode 0 and masks everything, sampled here with VKey 100.
    FQuorNativeClearAllParams MaskAll{1};
    UQuorPlayerInput_execClearKeyStatusAll(Input, &MaskAll);
    EXPECT_TRUE(Input->GetVKeyMask(100));
}

TEST_F(QuorInputNatives, AxesAndHistoriesComeBackAsValues)
{
    Axis("XboxTypeS_LeftY", -0.25f);
    FQuorNativeKeyAxisParams AxisP{N("XboxTypeS_LeftY"), 3.0f};
    UQuorPlayerInput_execGetKeyAxis(Input, &AxisP);
    EXPECT_FLOAT_EQ(AxisP.ReturnValue, -0.25f);
    // No mouse event was sent, so the stale 5 must become 0.
    FQuorNativeFloatResultParams PerX{5.0f};
    UQuorPlayerInput_execGetMousePerX(Input, &PerX);
    EXPECT_FLOAT_EQ(PerX.ReturnValue, 0.0f);

    // The order matches Expected below, as both are read with the same index.
    const FNativeThunk Histories[] = {
        &UQuorPlayerInput_execGetHistKeyPad, &UQuorPlayerInput_execGetHistKey360,
        &UQuorPlayerInput_execGetHistKeyMouse, &UQuorPlayerInput_execGetHistKeyOther};
    UQuorPlayerInput_execStartHistKey(Input, nullptr);
    for (FNativeThunk Thunk : Histories)
    {
        // Filled beforehand, so the thunk has to replace the array and not append to it.
        FQuorNativeNameListResultParams P{{N("Stale")}};
        Thunk(Input, &P);
        EXPECT_TRUE(P.ReturnValue.empty()) << "no events: an empty array";
    }
    // One key for each of the four histories. None of them is bound, yet each must be recorded,
    // and in its own list only.
    Key("Gamepad_Button_2", EInputEvent::Pressed);
    Key("XboxTypeS_B", EInputEvent::Pressed);
    Key("MiddleMouseButton", EInputEvent::Pressed);
    Key("Tab", EInputEvent::Pressed);
    const char* Expected[] = {"Gamepad_Button_2", "XboxTypeS_B", "MiddleMouseButton", "Tab"};
    for (size_t I = 0; I < 4; ++I)
    {
        FQuorNativeNameListResultParams P;
        Histories[I](Input, &P);
        EXPECT_EQ(P.ReturnValue, (TArray<FName>{N(Expected[I])}));
    }
    UQuorPlayerInput_execClearHistKey(Input, nullptr);
    EXPECT_TRUE(Input->GetHistKeyOther().empty());
    UQuorPlayerInput_execStopHistKey(Input, nullptr);
    EXPECT_FALSE(Input->InputFlags & QPI_HISTORY);
}

TEST_F(QuorInputNatives, InputActorKeysAndTheNewKeysBothParts)
{
    AQuorInput* Actor = MakeInputActor();
    // A name made of a text and a number, to show that both parts survive the trip through the
    // blocks.
    const FName Numbered(TEXT("Gamepad_Button"), 4, FNAME_Add);
    FQuorNativeNameParams Set{Numbered};
    AQuorInput_execSetNewKey(Actor, &Set);
    FQuorNativeNameResultParams Get;
    AQuorInput_execGetNewKey(Actor, &Get);
    EXPECT_EQ(Get.ReturnValue, Numbered);
    EXPECT_EQ(Get.ReturnValue.GetNumber(), 4);

    struct FCase
    {
        const char* Key;
        FNativeThunk Thunk;
    };
    const FCase Cases[] = {
        {"Enter", &AQuorInput_execIsPressDecideKey}, {"SpaceBar", &AQuorInput_execIsPressCancelKey},
        {"Up", &AQuorInput_execIsPressUpKey},        {"Down", &AQuorInput_execIsPressDownKey},
        {"Left", &AQuorInput_execIsPressLeftKey},    {"Right", &AQuorInput_execIsPressRightKey},
        {"PageUp", &AQuorInput_execIsPressBigKey},   {"PageDown", &AQuorInput_execIsPressSmallKey},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Key);
        // Each query is tried against all eight keys, and only the key in its own row may answer
        // 1.
        for (const FCase& Other : Cases)
        {
            Actor->SetNewKey(N(Other.Key));
            FQuorNativeBoolResultParams P{7};
            C.Thunk(Actor, &P);
            EXPECT_EQ(P.ReturnValue, &Other == &C ? 1u : 0u) << Other.Key;
        }
    }
    AQuorInput_execPolling(Actor, nullptr);
    EXPECT_FALSE(Actor->IsMenuMode());
}

TEST_F(QuorInputNatives, KeySettingNativesRebuildTheMap)
{
    Setting().KeyList1.push_back(FQuorKeyBind{N("Q"), 59});
    // The list was changed but the map was not rebuilt, so the key is still unknown.
    EXPECT_TRUE(Input->FindVKeys(N("Q")).empty());
    UQuorPlayerInput_execMakeKeyMap(Input, nullptr);
    EXPECT_EQ(Input->FindVKeys(N("Q")), (TArray<uint8>{59}));
    FQuorNativeVKeyParams Clear{59};
    Key("Q", EInputEvent::Pressed);
    Update();
    // The key was never released, so it is this call that ends the pressed state.
    UQuorPlayerInput_execClearKeyStatus(Input, &Clear);
    EXPECT_FALSE(Input->IsVKeyPrs(59));
}
} // namespace
