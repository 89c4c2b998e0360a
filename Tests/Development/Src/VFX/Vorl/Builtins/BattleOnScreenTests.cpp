// The scenario battle played by the game's own host, battle effect actor and
// timelines in the map's world, drawing off.
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
class BattleOnScreen : public ::testing::Test
{
protected:
    FTestScratchDir Scratch{"BattleOnScreen"};
};

TEST_F(BattleOnScreen, Dump)
{
    FBattleOnScreen Kit(Scratch.Path);
    ASSERT_EQ(Kit.Error(), "");
    const FBattleOnScreenResult R = Kit.Run({});
    std::cout << "over " << R.bOver << " result " << R.Result << " dead " << R.DeadTeam << " frames " << R.Frames
              << " lists " << R.Lists << "\n";
    for (const auto& C : R.Rows)
        std::cout << C.Frame << " " << C.Kind << " " << C.Row << " " << C.Count << "\n";
    for (const auto& H : R.Hits)
    {
        std::cout << "hit " << H.Frame << " row " << H.Row << " " << H.Caster << "->" << H.Target << " act "
                  << H.Action << " atk " << H.Attack << " vis " << H.bVisualOnly << " hp " << H.HpBefore << "->"
                  << H.HpAfter << " union " << H.UnionHpBefore << "->" << H.UnionHpAfter << " calc " << H.UnitChange << "/" << H.UnionChange << " nums";
        for (int32 N : H.Numbers)
            std::cout << " " << N;
        std::cout << "\n";
    }
    for (const auto& T : R.Timelines)
        std::cout << "tl " << T << "\n";
    for (const auto& T : R.FiguresMissing)
        std::cout << "fig " << T << "\n";
    for (const auto& T : R.NotFound)
        std::cout << "nf " << T << "\n";
    std::cout << "left " << R.ActorsLeft << " " << R.VorlComponentsLeft << " " << R.EffectComponentsLeft << " "
              << R.RunningVorlsLeft << "\n";
}
} // namespace
