// The party screens' image tests: a picture of 640 x 360 (half the layout's
// size) over a dark back, the game tree's JA font, a white surface for the
// frames, and the shot of some windows after one frame drawn unseen (so the
// glyphs their texts need are made). TPartyImageTest<Kit> puts this over a
// screen's test kit.
#pragma once

#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

namespace PartyShots
{
inline constexpr int32 GShotWidth = 640;
inline constexpr int32 GShotHeight = 360;
inline const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    void TestBody() override {}
};

template <class TKit> class TPartyImageTest : public TKit
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        TKit::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The game tree and its font, and the white frame surface; false (the
    // test ends) when the tree is not there.
    bool UseTree()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        return true;
    }
    // One frame of the windows drawn and dropped, then the picture compared
    // with the fixture and written.
    void Shoot(FImageTestContext& Context, const TArray<UPellWindow*>& Shown, const char* Fixture)
    {
        {
            FBackBufferTarget Unseen(GShotWidth, GShotHeight);
            FCanvas Drop(&Unseen);
            for (UPellWindow* Window : Shown)
                Window->Draw(&Drop);
            Drop.Flush();
            FlushRenderingCommands();
        }
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown, Fixture);
    }

    FGameTreeForTest GameTree;
};
} // namespace PartyShots
