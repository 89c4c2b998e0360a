/*
 * Checks how the user settings held by the engine become the values that the game reads. A test
 * writes raw settings into GEngine, calls Game_ApplyEngineSettings and looks at the outcome:
 * clamped settings written back to the engine, levels and switches passed to the VFX manager, or
 * the game's render settings and pause flag. The fixture sets up the engine, GIsGame and the
 * manager before each test, since the call applies nothing while GIsGame is false.
 */
#include "Development/Src/QuorGame/Core/GameState.h"

#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class EngineSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GEngine = ConstructObject<UGameEngine>();
        GEngine->AddToRoot();
        GIsGame = true;
        CreateVFXManager(false);
    }
    void TearDown() override
    {
        // The manager is destroyed while the engine still exists. GEngine is cleared before
        // StaticExit, so it does not point at an object that has been torn down.
        DestroyVFXManager();
        GIsGame = false;
        GEngine = nullptr;
        UObject::StaticExit();
    }
};

// A raw setting with the value written back for it and the resulting shadow map. FactorA is the
// size over 4096, for example 1024 / 4096 = 0.25; FactorB is 1 for an even clamped setting and 2
// for an odd one.
struct FShadowCase
{
    const char* Name;
    int32 Setting;
    int32 Clamped;
    int32 Size;
    float FactorA;
    float FactorB;
};

class ShadowSettingTest : public EngineSettingsTest, public ::testing::WithParamInterface<FShadowCase>
{
};
} // namespace

TEST_P(ShadowSettingTest, SettingIsClampedAndPicksTheShadowMap)
{
    const FShadowCase& C = GetParam();
    GEngine->nSettingTexLodBiasShadow = C.Setting;
    Game_ApplyEngineSettings();
    EXPECT_EQ(GEngine->nSettingTexLodBiasShadow, C.Clamped);
    EXPECT_EQ(GEngine->ShadowMapSize, C.Size);
    EXPECT_FLOAT_EQ(GEngine->ShadowFactorA, C.FactorA);
    EXPECT_FLOAT_EQ(GEngine->ShadowFactorB, C.FactorB);
}

// Each size serves two settings except 4096, which belongs to 6 alone. The cases -1 and 7 must
// match those of 0 and 6.
INSTANTIATE_TEST_SUITE_P(Shadow, ShadowSettingTest,
                         ::testing::Values(FShadowCase{"BelowRange", -1, 0, 512, 0.125f, 1.0f},
                                           FShadowCase{"Zero", 0, 0, 512, 0.125f, 1.0f},
                                           FShadowCase{"One", 1, 1, 512, 0.125f, 2.0f},
                                           FShadowCase{"Two", 2, 2, 1024, 0.25f, 1.0f},
                                           FShadowCase{"Three", 3, 3, 1024, 0.25f, 2.0f},
                                           FShadowCase{"Four", 4, 4, 2048, 0.5f, 1.0f},
                                           FShadowCase{"Five", 5, 5, 2048, 0.5f, 2.0f},
                                           FShadowCase{"Six", 6, 6, 4096, 1.0f, 1.0f},
                                           FShadowCase{"AboveRange", 7, 6, 4096, 1.0f, 1.0f}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The bias is 3 minus the clamped setting and may be negative: 3 - 1 = 2 for characters, 3 - 6 =
// -3 for the world and 3 - 3 = 0 for the rest.
TEST_F(EngineSettingsTest, TextureGroupsTakeThreeMinusTheirKindsSetting)
{
    GEngine->nSettingTexLodBiasChar = 1;
    GEngine->nSettingTexLodBiasWorld = 9; // clamped to 6
    GEngine->nSettingTexLodBiasEtc = 3;
    // A reference, so the groups filled in here are the engine's own. The UI group starts at 7 to
    // show that an old bias is replaced, not added to.
    TArray<FTextureLODGroup>& Groups = GEngine->GetTextureLODGroups();
    Groups = {{FName(TEXT("TEXTUREGROUP_Character")), ETextureGroupKind::Character, 0},
              {FName(TEXT("TEXTUREGROUP_World")), ETextureGroupKind::World, 0},
              {FName(TEXT("TEXTUREGROUP_UI")), ETextureGroupKind::Other, 7}};
    Game_ApplyEngineSettings();
    EXPECT_EQ(GEngine->nSettingTexLodBiasWorld, 6);
    EXPECT_EQ(Groups[0].LODBias, 2);
    EXPECT_EQ(Groups[1].LODBias, -3);
    EXPECT_EQ(Groups[2].LODBias, 0);
}

TEST_F(EngineSettingsTest, EffectSettingsReachTheVFXManager)
{
    // The scale is reversed: the level is 2 minus the setting, kept within 0 to 2, so 5 gives 0
    // and -4 gives 2.
    const std::vector<std::pair<int32, int32>> Levels = {{0, 2}, {1, 1}, {2, 0}, {5, 0}, {-4, 2}};
    for (const auto& [Setting, Level] : Levels)
    {
        GEngine->nSettingBattleEffectLevel = Setting;
        Game_ApplyEngineSettings();
        EXPECT_EQ(GetVFXManager()->GetEffectLevel(), Level) << "setting " << Setting;
    }
    // One battle switch drives both the battle light and its Sub flag. The field switch gets the
    // opposite value, so mixing the two up would show.
    GEngine->bSettingBattleUseEffectLight = 0;
    GEngine->bSettingFieldUseEffectLight = 1;
    Game_ApplyEngineSettings();
    EXPECT_FALSE(GetVFXManager()->GetBattleEffectLight());
    EXPECT_FALSE(GetVFXManager()->GetBattleEffectLightSub());
    EXPECT_TRUE(GetVFXManager()->GetFieldEffectLight());
}

// Each setting starts outside its range and must come back at the nearest bound: 2, 9, 2 and 5 at
// the top, 0 at the bottom.
TEST_F(EngineSettingsTest, RangesAreClamped)
{
    GEngine->nSettingFrameRateLimit = 3;
    GEngine->nSettingBattleShadowResoLevel = -2;
    GEngine->nSettingFieldCharModelLodLevel = 10;
    GEngine->nSettingFieldCharModelClipLevel = -1;
    GEngine->nSettingInputDeviceType = 3;
    GEngine->nSettingInputKeyboardType = 6;
    GEngine->nSettingTexLodBiasChar = -1;
    Game_ApplyEngineSettings();
    EXPECT_EQ(GEngine->nSettingFrameRateLimit, 2);
    EXPECT_EQ(GEngine->nSettingBattleShadowResoLevel, 0);
    EXPECT_EQ(GEngine->nSettingFieldCharModelLodLevel, 9);
    EXPECT_EQ(GEngine->nSettingFieldCharModelClipLevel, 0);
    EXPECT_EQ(GEngine->nSettingInputDeviceType, 2);
    EXPECT_EQ(GEngine->nSettingInputKeyboardType, 5);
    EXPECT_EQ(GEngine->nSettingTexLodBiasChar, 0);
}

TEST_F(EngineSettingsTest, BattleShadowLevelGivesTheRenderValues)
{
    struct FCase
    {
        int32 Level;
        bool bOn;
        int32 Value;
    };
    // The results do not rise with the level: only level 1 is on, and level 2 has a smaller value
    // than levels 1, 3 and 4.
    for (const FCase& C :
         {FCase{0, false, 0}, FCase{1, true, 2}, FCase{2, false, 1}, FCase{3, false, 2}, FCase{4, false, 2}})
    {
        GEngine->nSettingBattleShadowResoLevel = C.Level;
        Game_ApplyEngineSettings();
        EXPECT_EQ(Game_GetRenderSettings().bBattleShadowOn, C.bOn) << "level " << C.Level;
        EXPECT_EQ(Game_GetRenderSettings().BattleShadowValue, C.Value) << "level " << C.Level;
    }
}

TEST_F(EngineSettingsTest, SwitchesReachThePauseAndRenderFlags)
{
    GEngine->bSettingNonActivePause = 1;
    // The setting enables voices while the render flag disables them, so 0 here turns into true.
    GEngine->bSettingBattleVoiceEnable = 0;
    GEngine->bSettingBattleCharLodForceLow = 1;
    Game_ApplyEngineSettings();
    EXPECT_TRUE(Game_GetNonActivePause());
    EXPECT_TRUE(Game_GetRenderSettings().bBattleVoiceDisabled);
    EXPECT_TRUE(Game_GetRenderSettings().bBattleCharLodForceLow);

    // Applying opposite values a second time shows that the flags are cleared as well as set.
    GEngine->bSettingNonActivePause = 0;
    GEngine->bSettingBattleVoiceEnable = 1;
    Game_ApplyEngineSettings();
    EXPECT_FALSE(Game_GetNonActivePause());
    EXPECT_FALSE(Game_GetRenderSettings().bBattleVoiceDisabled);
}

TEST_F(EngineSettingsTest, NothingIsTouchedOutsideAGameRun)
{
    // In a game run 7 would be clamped to 6, so finding it intact shows that the call left the
    // settings alone.
    GIsGame = false;
    GEngine->nSettingTexLodBiasShadow = 7;
    Game_ApplyEngineSettings();
    EXPECT_EQ(GEngine->nSettingTexLodBiasShadow, 7);
}
