// Builds compiled battle-script images for the loader's tests and the fuzz
// target's seeds.
#pragma once

#include "Development/Src/VFXEditor/Vorl/BattleScriptImage.h"
#include "Platform/Core/ByteOrder.h"

#include <string>
#include <utility>
#include <vector>

struct FBattleScriptImageContent
{
    std::vector<JxInstruction> Instructions;
    std::vector<uint8> Blob;
    std::vector<int32> Ints;
    std::vector<std::u16string> Strings;
    std::vector<std::pair<int32, std::u16string>> Functions;
    // Added to the instruction-bytes word (not a multiple of 8 when 1-7).
    uint32 ExtraInstructionBytes = 0;
    // Bytes put before the function section (an odd count gives an odd offset).
    uint32 FunctionSectionShift = 0;

    // One instruction of file 0 on the next line.
    void Add(uint8 Opcode, int32 Operand)
    {
        Instructions.push_back({Opcode, 0, uint16(Instructions.size() + 1), Operand});
    }
    // An operand of two 16-bit halves.
    static int32 Halves(int32 Low, int32 High) { return int32(uint32(uint16(Low)) | uint32(uint16(High)) << 16); }
};

// Header, instructions, data, integers, strings, then the function section
// last; the image ends right after the last function name's terminator.
inline std::vector<uint8> BuildBattleScriptImage(const FBattleScriptImageContent& S)
{
    std::vector<uint8> B(size_t(BATTLE_SCRIPT_HEADER_SIZE), 0);
    const auto Word = [&](uint32 V)
    {
        const size_t At = B.size();
        B.resize(At + 4);
        appStoreLittle32(B.data() + At, V);
    };
    const auto Text = [&](const std::u16string& T)
    {
        for (char16_t C : T)
        {
            B.push_back(uint8(C & 0xFF));
            B.push_back(uint8(C >> 8));
        }
        B.push_back(0);
        B.push_back(0);
    };
    uint32 Header[8] = {};
    Header[0] = uint32(8 * S.Instructions.size()) + S.ExtraInstructionBytes;
    Header[3] = uint32(B.size());
    for (const JxInstruction& I : S.Instructions)
    {
        Word(uint32(I.Opcode) | uint32(I.File) << 8 | uint32(I.Line) << 16);
        Word(uint32(I.Operand));
    }
    B.resize(B.size() + S.ExtraInstructionBytes, 0xEE);
    Header[1] = uint32(S.Blob.size());
    Header[4] = uint32(B.size());
    B.insert(B.end(), S.Blob.begin(), S.Blob.end());
    Header[2] = uint32(S.Ints.size());
    Header[5] = uint32(B.size());
    for (int32 V : S.Ints)
        Word(uint32(V));
    Header[6] = uint32(B.size());
    Word(uint32(S.Strings.size()));
    for (const std::u16string& T : S.Strings)
        Text(T);
    // Padding the loader must skip carries garbage.
    B.resize(B.size() + S.FunctionSectionShift, 0xCD);
    Header[7] = uint32(B.size());
    Word(uint32(S.Functions.size()));
    for (size_t I = 0; I < S.Functions.size(); ++I)
    {
        const size_t Start = B.size();
        Word(uint32(S.Functions[I].first));
        Text(S.Functions[I].second);
        if (I + 1 < S.Functions.size())
            B.resize(size_t(BattleScriptImage_NextFunctionEntry(Start, S.Functions[I].second.size())), 0xAB);
    }
    for (int32 I = 0; I < 8; ++I)
        appStoreLittle32(B.data() + 4 * I, Header[I]);
    return B;
}

// A script with something in every section.
inline FBattleScriptImageContent SampleBattleScriptContent()
{
    FBattleScriptImageContent S;
    S.Instructions = {{22, 1, 10, 7}, {29, 1, 11, -3}, {0, 0, 0xFFFF, int32(0x80000001u)}};
    S.Blob = {'h', 'i', 0, 0xFF, 0x80};
    S.Ints = {1, -2, 0x7FFFFFFF};
    S.Strings = {u"main.jx", u"", u"戦闘.jx"};
    S.Functions = {{0, u"ab"}, {2, u"abc"}, {1, u"start"}};
    return S;
}
