// Compiled battle-script images from bytes: the loader either refuses the
// image with a reason and leaves the asset's program as it was, or every
// count it sets matches its array and each array fits inside the image.
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/VFXEditor/Vorl/BattleScriptImage.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static UQuorBattleScript* Script = []
    {
        Fuzz_QuietLog();
        UQuorBattleScript* S = ConstructObject<UQuorBattleScript>(GetTransientPackage());
        S->AddToRoot();
        return S;
    }();
    if (Size > (1u << 20))
        return 0;

    // A known program first, to see that a refused image keeps it.
    Script->SetProgram({JxInstruction{1, 2, 3, 4}}, {9}, {5}, {FString(TEXT("kept"))},
                       {JxFunctionRecord{0, TEXT("f")}});
    FString Error;
    if (!Script->LoadImage(Data, int64(Size), Error))
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused image gave no reason");
        FUZZ_CHECK(Script->InstructionCount == 1 && Script->Instructions[0].Operand == 4 &&
                       Script->StringCount == 1 && Script->Strings[0] == FString(TEXT("kept")) &&
                       Script->FunctionCount == 1,
                   "a refused image changed the program");
        return 0;
    }
    FUZZ_CHECK(Script->InstructionCount == int32(Script->Instructions.size()) &&
                   Script->BlobSize == int32(Script->Blob.size()) &&
                   Script->IntCount == int32(Script->IntConstants.size()) &&
                   Script->StringCount == int32(Script->Strings.size()) &&
                   Script->FunctionCount == int32(Script->Functions.size()),
               "a count differs from its array");
    FUZZ_CHECK(8 * Script->Instructions.size() <= Size && Script->Blob.size() <= Size &&
                   4 * Script->IntConstants.size() <= Size && 2 * Script->Strings.size() <= Size &&
                   6 * Script->Functions.size() <= Size,
               "a section is larger than the image");
    size_t Units = 0;
    for (const FString& S : Script->Strings)
        Units += size_t(S.Len()) + 1;
    for (const JxFunctionRecord& F : Script->Functions)
        Units += size_t(F.Name.Len()) + 1;
    FUZZ_CHECK(2 * Units <= Size, "the texts are longer than the image");
    (void)Script->GetProgram();
    return 0;
}
