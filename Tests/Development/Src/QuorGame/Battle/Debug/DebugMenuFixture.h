// Scripted pad input and a recorded screen for the debug menu's pages: the
// pad built-ins answer from the buttons a test holds or presses this frame,
// and every text and tile the page draws is kept in order.
#pragma once

#include "BattleDebugFixture.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

struct FScreenText
{
    int32 X, Y;
    std::string Text; // the format with its values filled in
    bool operator==(const FScreenText&) const = default;
};

struct FScreenTile
{
    int32 X, Y, Width, Height;
    uint32 Colour;
    bool operator==(const FScreenTile&) const = default;
};

class FDebugMenuTest : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        auto Pad = [](const std::set<EDebugPad>& Buttons, const std::set<EDebugPad>* Also)
        {
            return [&Buttons, Also](const BuiltinArgs& A)
            {
                const EDebugPad B = EDebugPad(A.Int(2));
                return Buttons.count(B) || (Also && Also->count(B)) ? 1 : 0;
            };
        };
        Builtins.Answer(EBuiltin::_Prog_GetGamePadNow, Pad(Held, nullptr));
        Builtins.Answer(EBuiltin::_Prog_GetGamePadTrg, Pad(Pressed, nullptr));
        Builtins.Answer(EBuiltin::_Prog_GetGamePadRep, Pad(Pressed, &Repeating));
        Builtins.Answer(EBuiltin::_Prog_PrintScreen,
                        [this](const BuiltinArgs& A)
                        {
                            int32 V[8] = {};
                            for (int32 K = 0; K < 8; ++K)
                                V[K] = A.Int(4 + K);
                            char Text[512];
                            std::snprintf(Text, sizeof(Text), reinterpret_cast<const char*>(A.Slot(3)), V[0],
                                          V[1], V[2], V[3], V[4], V[5], V[6], V[7]);
                            Texts.push_back({A.Int(1), A.Int(2), Text});
                            return -1;
                        });
        Builtins.Answer(EBuiltin::_Prog_DrawTile,
                        [this](const BuiltinArgs& A)
                        {
                            Tiles.push_back({A.Int(1), A.Int(2), A.Int(3), A.Int(4), uint32(A.Int(5))});
                            return -1;
                        });
    }

    // The buttons of the next frame: pressed this frame (also held), held
    // only, and repeating (answered by the repeat read alone).
    void Frame(std::initializer_list<EDebugPad> Press, std::initializer_list<EDebugPad> Hold = {},
               std::initializer_list<EDebugPad> Repeat = {})
    {
        Pressed = Press;
        Held = Hold;
        Held.insert(Press.begin(), Press.end());
        Repeating = Repeat;
        Texts.clear();
        Tiles.clear();
    }

    int32& Int(int32 N) { return DebugMenu_Int(N); }

    bool Drew(int32 X, int32 Y, const std::string& Text) const
    {
        for (const FScreenText& T : Texts)
            if (T.X == X && T.Y == Y && T.Text == Text)
                return true;
        return false;
    }
    // Whether any text reads Text, wherever it is.
    bool DrewText(const std::string& Text) const
    {
        for (const FScreenText& T : Texts)
            if (T.Text == Text)
                return true;
        return false;
    }
    // Whether the frame drew a framed box: the fill, then the white border.
    bool DrewBox(int32 X, int32 Y, int32 W, int32 H, uint32 Fill) const
    {
        const FScreenTile Expected[] = {{X, Y, W, H, Fill},
                                        {X, Y, W, 4, DEBUG_MENU_WHITE},
                                        {X, Y + H - 4, W, 4, DEBUG_MENU_WHITE},
                                        {X, Y, 4, H, DEBUG_MENU_WHITE},
                                        {X + W - 4, Y, 4, H, DEBUG_MENU_WHITE}};
        for (size_t I = 0; I + 5 <= Tiles.size(); ++I)
            if (std::equal(std::begin(Expected), std::end(Expected), Tiles.begin() + std::ptrdiff_t(I)))
                return true;
        return false;
    }

    FRecordingBuiltins Builtins;
    FRecordingStandIns StandIns;
    std::set<EDebugPad> Held, Pressed, Repeating;
    std::vector<FScreenText> Texts;
    std::vector<FScreenTile> Tiles;
};
