// A battle sheet set with the recording built-in table, whose print and tile
// built-ins keep what is drawn where, and whose pad answers the buttons a
// test holds or presses this frame.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Script/ScriptTestFixture.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

struct FDrawnText
{
    int32 X, Y;
    std::string Format;
    std::string Text; // the format with its values put in
};

struct FDrawnTile
{
    int32 X, Y, Width, Height;
    uint32 Colour;
    bool operator==(const FDrawnTile&) const = default;
};

// Format with its int values put in, one conversion at a time.
inline std::string DebugScreenTest_Format(const std::string& Format, const std::vector<int32>& Values)
{
    std::string Out;
    size_t Next = 0;
    for (size_t I = 0; I < Format.size(); ++I)
    {
        if (Format[I] != '%')
        {
            Out += Format[I];
            continue;
        }
        size_t End = I + 1;
        while (End < Format.size() && std::string("diuxXcs%").find(Format[End]) == std::string::npos)
            ++End;
        const std::string Spec = Format.substr(I, End - I + 1);
        char Buffer[64];
        if (Spec == "%%")
            Out += '%';
        else
        {
            std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), Next < Values.size() ? Values[Next] : 0);
            ++Next;
            Out += Buffer;
        }
        I = End;
    }
    return Out;
}

class FDebugScreenTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Builtins->Answer(EBuiltin::_Prog_PrintScreen,
                         [this](const BuiltinArgs& A)
                         {
                             FDrawnText T{A.Int(1), A.Int(2), reinterpret_cast<const char*>(A.Slot(3)), {}};
                             std::vector<int32> Values;
                             for (int32 N = 4; N <= A.count; ++N)
                                 Values.push_back(A.Int(N));
                             T.Text = DebugScreenTest_Format(T.Format, Values);
                             Texts.push_back(T);
                             return -1;
                         });
        Builtins->Answer(EBuiltin::_Prog_DrawTile,
                         [this](const BuiltinArgs& A)
                         {
                             Tiles.push_back({A.Int(1), A.Int(2), A.Int(3), A.Int(4), uint32(A.Int(5))});
                             return -1;
                         });
        auto Pad = [](const std::set<int32>& Buttons)
        { return [&Buttons](const BuiltinArgs& A) { return Buttons.count(A.Int(2)) ? 1 : 0; }; };
        Builtins->Answer(EBuiltin::_Prog_GetGamePadNow, Pad(Held));
        Builtins->Answer(EBuiltin::_Prog_GetGamePadTrg, Pad(Pressed));
        Builtins->Answer(EBuiltin::_Prog_GetGamePadRep, Pad(Repeated));
    }

    // A new frame: nothing drawn, no button down.
    void Frame()
    {
        Texts.clear();
        Tiles.clear();
        Held.clear();
        Pressed.clear();
        Repeated.clear();
        Builtins->Clear();
    }
    // The button pressed this frame (held, pressed and repeating).
    void Press(int32 Button)
    {
        Held.insert(Button);
        Pressed.insert(Button);
        Repeated.insert(Button);
    }

    // The text drawn at (X, Y), or "" when nothing was.
    std::string TextAt(int32 X, int32 Y) const
    {
        for (const FDrawnText& T : Texts)
            if (T.X == X && T.Y == Y)
                return T.Text;
        return "";
    }
    bool Drew(const std::string& Text) const
    {
        for (const FDrawnText& T : Texts)
            if (T.Text == Text)
                return true;
        return false;
    }
    bool HasTile(const FDrawnTile& Tile) const
    {
        for (const FDrawnTile& T : Tiles)
            if (T == Tile)
                return true;
        return false;
    }
    // int N of row 0 of t_debug_work.
    int32& Int(int32 N) { return *reinterpret_cast<int32*>(Sheets->Bytes(PLANDTID_t_debug_work, 0) + 4 * N); }

    std::vector<FDrawnText> Texts;
    std::vector<FDrawnTile> Tiles;
    std::set<int32> Held, Pressed, Repeated;
    FDebugCapture Output;
};
