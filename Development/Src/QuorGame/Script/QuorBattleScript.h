// A compiled battle script: instructions, text blob, switch constants,
// source file names and callable functions.
#pragma once

#include "Development/Src/QuorGame/Script/JxProgram.h"
#include "Platform/Core/Object/Object.h"

#include <memory>

class FJxDecodedProgram;

class UQuorBattleScript : public UObject
{
    DECLARE_CLASS(UQuorBattleScript, UObject, CLASS_None, QuorGame)

public:
    // Declared properties, stored before the arrays.
    int32 InstructionCount = 0;
    int32 BlobSize = 0;
    int32 IntCount = 0;
    int32 StringCount = 0;
    int32 FunctionCount = 0;

    // Native data, stored by Serialize after the properties.
    TArray<JxInstruction> Instructions;
    TArray<uint8> Blob;
    TArray<int32> IntConstants;
    TArray<FString> Strings;
    TArray<JxFunctionRecord> Functions;

    static void StaticRegisterProperties(UClass* Class);

    // The counts, then the arrays. Each 32-bit word follows the archive's
    // byte order. Loading refuses counts that the archive cannot hold.
    void Serialize(FArchive& Ar) override;
    void FinishDestroy() override;

    // Replaces the program; the counts follow the arrays.
    void SetProgram(TArray<JxInstruction> InInstructions, TArray<uint8> InBlob, TArray<int32> InIntConstants,
                    TArray<FString> InStrings, TArray<JxFunctionRecord> InFunctions);

    // Replaces the program with a compiled image's five sections (the
    // editor's loader, Development/Src/VFXEditor/Vorl/BattleScriptImage.h).
    // An image whose header, sections, strings or entries do not lie within
    // Size bytes is refused with OutError naming the field, and the asset
    // keeps its program.
    bool LoadImage(const uint8* Data, int64 Size, FString& OutError);

    // What a script machine attaches to; valid while the asset lives unchanged.
    FJxProgramView GetProgram() const;
    // The program decoded for the script machine, made at the first attach
    // after a change and shared by every machine attached. The arrays change
    // only through SetProgram and loading, which tell those machines.
    std::shared_ptr<const FJxDecodedProgram> GetDecoded() const;

private:
    void ProgramChanging();

    mutable std::shared_ptr<const FJxDecodedProgram> Decoded;
};
