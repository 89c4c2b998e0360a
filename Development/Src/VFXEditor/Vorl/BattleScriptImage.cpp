/*
 * Decodes a compiled battle-script image from memory and loads it into a script object.
 * BattleScriptImage_Read takes the eight header words, checks where the sections lie, and decodes
 * instructions, data, integers, strings and functions into a local image that replaces Out only
 * when everything has been read. FImageReader does the bounds checks and writes the error text
 * straight into the caller's string. LoadImage hands a finished image to SetProgram, so a failed
 * read leaves the script's program alone.
 */
#include "Development/Src/VFXEditor/Vorl/BattleScriptImage.h"

#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Platform/Core/ByteOrder.h"

#include <limits>
#include <string>

namespace
{
// Caps counts so that Count * ItemSize cannot overflow: even 8-byte items stay below 2^34 in 64
// bits.
constexpr uint64 MaxCount = uint64(std::numeric_limits<int32>::max());

// Reads the image at offsets measured from its start; every read is checked
// against its length first.
class FImageReader
{
public:
    // InSize must not be negative, since the cast would make it huge; BattleScriptImage_Read has
    // refused anything below 32 bytes by then.
    FImageReader(const uint8* InData, int64 InSize, FString& InError)
        : Data(InData), Size(uint64(InSize)), Error(InError)
    {
    }

    // Does no bounds check: Index must be 0 to 7, inside the header already known to be present.
    uint32 Word(int32 Index) const { return appLoadLittle32(Data + 4 * Index); }

    // Whether Bytes bytes from Offset lie within the image.
    bool Holds(uint64 Offset, uint64 Bytes) const { return Offset <= Size && Bytes <= Size - Offset; }

    // A section of Count items of ItemSize bytes at Offset; Field names the
    // header word that places it, CountField the one that sizes it.
    bool CheckSection(const TCHAR* Field, uint64 Offset, const TCHAR* CountField, uint64 Count,
                      uint64 ItemSize)
    {
        if (Count > MaxCount)
            return Fail(FString::Printf(TEXT("%s %llu is too big"), CountField, (unsigned long long)Count));
        // Holds compares Bytes with what is left after Offset instead of adding the two, so no sum
        // can wrap. In a 100-byte image, 8 bytes at 96 fail because only 4 are left, while an
        // empty section at 100 passes.
        if (!Holds(Offset, Count * ItemSize))
            return Fail(FString::Printf(TEXT("%s %llu with %s %llu lies outside the %llu-byte image"), Field,
                                        (unsigned long long)Offset, CountField, (unsigned long long)Count,
                                        (unsigned long long)Size));
        return true;
    }

    // A zero-ended UTF-16 string at Offset; Offset moves past its terminator.
    bool ReadString(uint64& Offset, FString& Out, const FString& Field)
    {
        std::u16string Text;
        for (;;)
        {
            // Checked before every unit, so a string that runs off the end fails before the read.
            // For "AB" at 40 the units are at 40 and 42, the zero at 44, and Offset ends at 46.
            if (!Holds(Offset, 2))
                return Fail(Field + FString::Printf(TEXT(" has no terminator within the %llu-byte image"),
                                                    (unsigned long long)Size));
            const uint16 Unit = appLoadLittle16(Data + Offset);
            Offset += 2;
            if (Unit == 0)
                break;
            Text.push_back(char16_t(Unit));
        }
        Out = FString(std::move(Text));
        return true;
    }

    bool Fail(const FString& Text)
    {
        Error = TEXT("battle script image: ") + Text;
        return false;
    }

    const uint8* Data;
    uint64 Size;
    FString& Error;
};
} // namespace

bool BattleScriptImage_Read(const uint8* Data, int64 Size, FBattleScriptImage& Out, FString& OutError)
{
    if (!Data || Size < BATTLE_SCRIPT_HEADER_SIZE)
    {
        OutError = FString::Printf(TEXT("battle script image: %lld bytes, shorter than its %lld-byte header"),
                                   (long long)(Data ? Size : 0), (long long)BATTLE_SCRIPT_HEADER_SIZE);
        return false;
    }
    FImageReader R(Data, Size, OutError);
    // Bytes short of a whole instruction are ignored: 20 bytes give 2 instructions.
    const uint64 InstructionCount = R.Word(0) >> 3;
    const uint64 DataBytes = R.Word(1);
    const uint64 IntCount = R.Word(2);
    const uint64 InstructionOffset = R.Word(3);
    const uint64 DataOffset = R.Word(4);
    const uint64 IntOffset = R.Word(5);
    const uint64 StringOffset = R.Word(6);
    const uint64 FunctionOffset = R.Word(7);

    // For strings and functions only the count word can be checked yet; their items are checked
    // once the count is known.
    if (!R.CheckSection(TEXT("instruction offset"), InstructionOffset, TEXT("instruction count"),
                        InstructionCount, 8) ||
        !R.CheckSection(TEXT("data offset"), DataOffset, TEXT("data bytes"), DataBytes, 1) ||
        !R.CheckSection(TEXT("integer offset"), IntOffset, TEXT("integer count"), IntCount, 4) ||
        !R.CheckSection(TEXT("string offset"), StringOffset, TEXT("string count word"), 1, 4) ||
        !R.CheckSection(TEXT("function offset"), FunctionOffset, TEXT("function count word"), 1, 4))
        return false;

    FBattleScriptImage Image;
    Image.Instructions.resize(size_t(InstructionCount));
    for (uint64 I = 0; I < InstructionCount; ++I)
    {
        const uint8* P = Data + InstructionOffset + 8 * I;
        const uint32 Word = appLoadLittle32(P);
        JxInstruction& Ins = Image.Instructions[size_t(I)];
        Ins.Opcode = uint8(Word & 0xFF);
        Ins.File = uint8((Word >> 8) & 0xFF);
        Ins.Line = uint16(Word >> 16);
        Ins.Operand = int32(appLoadLittle32(P + 4));
    }
    Image.Blob.assign(Data + DataOffset, Data + DataOffset + DataBytes);
    Image.IntConstants.resize(size_t(IntCount));
    for (uint64 I = 0; I < IntCount; ++I)
        Image.IntConstants[size_t(I)] = int32(appLoadLittle32(Data + IntOffset + 4 * I));

    // Each string takes at least its terminator, each entry at least six
    // bytes: a count beyond that cannot be right, whatever the strings hold.
    const uint64 StringCount = appLoadLittle32(Data + StringOffset);
    uint64 Offset = StringOffset + 4;
    // Passing this also limits the resize below by the image size, so a wild count fails before
    // memory is taken for it.
    if (!R.CheckSection(TEXT("string offset"), Offset, TEXT("string count"), StringCount, 2))
        return false;
    Image.Strings.resize(size_t(StringCount));
    for (uint64 I = 0; I < StringCount; ++I)
        if (!R.ReadString(Offset, Image.Strings[size_t(I)],
                          FString::Printf(TEXT("string %llu"), (unsigned long long)I)))
            return false;

    const uint64 FunctionCount = appLoadLittle32(Data + FunctionOffset);
    Offset = FunctionOffset + 4;
    if (!R.CheckSection(TEXT("function offset"), Offset, TEXT("function count"), FunctionCount, 6))
        return false;
    Image.Functions.resize(size_t(FunctionCount));
    for (uint64 I = 0; I < FunctionCount; ++I)
    {
        // The section check assumed the shortest possible entries; longer names push later ones
        // further on, so each entry is checked again.
        if (!R.Holds(Offset, 4))
            return R.Fail(FString::Printf(
                TEXT("function %llu value at %llu lies outside the %llu-byte image"), (unsigned long long)I,
                (unsigned long long)Offset, (unsigned long long)R.Size));
        JxFunctionRecord& F = Image.Functions[size_t(I)];
        F.Entry = int32(appLoadLittle32(Data + Offset));
        uint64 NameOffset = Offset + 4;
        if (!R.ReadString(NameOffset, F.Name,
                          FString::Printf(TEXT("function %llu name"), (unsigned long long)I)))
            return false;
        // Counts from the start of the entry, not from NameOffset, to take in the padding. An
        // entry at 100 with a 4-character name ends at 114, and the next one starts at 116.
        Offset = BattleScriptImage_NextFunctionEntry(Offset, uint64(F.Name.Len()));
    }

    Out = std::move(Image);
    return true;
}

bool UQuorBattleScript::LoadImage(const uint8* Data, int64 Size, FString& OutError)
{
    FBattleScriptImage Image;
    if (!BattleScriptImage_Read(Data, Size, Image, OutError))
        return false;
    SetProgram(std::move(Image.Instructions), std::move(Image.Blob), std::move(Image.IntConstants),
               std::move(Image.Strings), std::move(Image.Functions));
    return true;
}
