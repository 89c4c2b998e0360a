#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Win32/Display.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An engine object and an engine ini in a scratch folder; the languages,
// the ini name and the links put back afterwards.
class DaxSettingValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SavedEngine = GEngine;
        SavedIni = GEngineIni;
        Language = appGetLanguage();
        VoiceLanguage = appGetVoiceLanguage();
        Engine = ConstructObject<UGameEngine>();
        Engine->AddToRoot();
        GEngine = Engine;
        GEngineIni = FString::FromUtf8((Dir.Path / "Engine.ini").string());
        Dir.Write("Engine.ini", "[Engine.Engine]\n");
        DaxSettings_GetLinks().MarkSettingsScreen = [this](uint32 Flags) { Marks.push_back(Flags); };
    }
    void TearDown() override
    {
        DaxSettings_GetLinks() = {};
        GConfig->UnloadFile(GEngineIni);
        GEngineIni = SavedIni;
        GEngine = SavedEngine;
        Engine->RemoveFromRoot();
        appSetLanguage(Language);
        appSetVoiceLanguage(VoiceLanguage);
    }
    std::string IniText() const { return Dir.Read("Engine.ini"); }

    FTestScratchDir Dir{"DaxSettingValues"};
    UGameEngine* Engine = nullptr;
    UEngine* SavedEngine = nullptr;
    FString SavedIni, Language, VoiceLanguage;
    TArray<uint32> Marks;
};

TEST_F(DaxSettingValues, TextureBiasAndLevel)
{
    struct FCase
    {
        int32 Bias, Level;
    };
    for (const FCase& C : {FCase{0, 2}, FCase{2, 2}, FCase{3, 1}, FCase{4, 0}, FCase{6, 0}})
    {
        SCOPED_TRACE(C.Bias);
        Engine->nSettingTexLodBiasChar = C.Bias;
        Engine->nSettingTexLodBiasWorld = C.Bias;
        Engine->nSettingTexLodBiasEtc = C.Bias;
        FDaxSettingValues Record;
        Record.Read(DAX_SETTING_ALL_ITEMS);
        EXPECT_EQ(Record.CharTextureLevel, C.Level);
        EXPECT_EQ(Record.WorldTextureLevel, C.Level);
        EXPECT_EQ(Record.OtherTextureLevel, C.Level);
    }
    for (const FCase& C : {FCase{6, 0}, FCase{3, 1}, FCase{0, 2}, FCase{3, 7}})
    {
        SCOPED_TRACE(C.Level);
        FDaxSettingValues Record;
        Record.WorldTextureLevel = C.Level;
        Record.Apply(9);
        EXPECT_EQ(Engine->nSettingTexLodBiasWorld, C.Bias);
        EXPECT_NE(IniText().find("nSettingTexLodBiasWorld=" + std::to_string(C.Bias)), std::string::npos);
    }
}

TEST_F(DaxSettingValues, Languages)
{
    struct FRead
    {
        const TCHAR* Code;
        int32 Index;
    };
    for (const FRead& C :
         {FRead{TEXT("ja"), 0}, FRead{TEXT("US"), 1}, FRead{TEXT("fr"), 2}, FRead{TEXT("DE"), 3},
          FRead{TEXT("It"), 4}, FRead{TEXT("ES"), 5}, FRead{TEXT("KO"), 1}})
    {
        appSetLanguage(C.Code);
        FDaxSettingValues Record;
        Record.Read(3);
        EXPECT_EQ(Record.TextLanguage, C.Index) << FString(C.Code).ToUtf8();
    }
    struct FWrite
    {
        int32 Index;
        bool bEnglishVoice;
        const char* Line;
        const char* VoiceLine;
    };
    for (const FWrite& C : {FWrite{0, false, "Language=JA", "LanguageVoice=JA"},
                            FWrite{5, true, "Language=ES", "LanguageVoice=US"},
                            FWrite{9, true, "Language=US", "LanguageVoice=US"},
                            FWrite{-1, false, "Language=US", "LanguageVoice=JA"}})
    {
        SCOPED_TRACE(C.Index);
        FDaxSettingValues Record;
        Record.TextLanguage = C.Index;
        Record.SoundFlags = C.bEnglishVoice ? 1u : 0u;
        Record.Apply(3);
        Record.Apply(4);
        EXPECT_NE(IniText().find(C.Line), std::string::npos);
        EXPECT_NE(IniText().find(C.VoiceLine), std::string::npos);
    }
    // The default language type counts Italian before German.
    struct FDefault
    {
        int32 Type, Text, KeyboardType;
        uint32 EnglishVoice;
    };
    for (const FDefault& C : {FDefault{0, 0, 0, 0u}, FDefault{1, 1, 1, 1u}, FDefault{3, 4, 3, 1u},
                              FDefault{4, 3, 4, 1u}, FDefault{5, 5, 5, 1u}, FDefault{9, 1, 0, 1u}})
    {
        SCOPED_TRACE(C.Type);
        Engine->nExSettingDefaultLangType = C.Type;
        FDaxSettingValues Record;
        Record.SetDefault(DAX_SETTING_ALL_ITEMS);
        EXPECT_EQ(Record.TextLanguage, C.Text);
        EXPECT_EQ(Record.KeyboardType, C.KeyboardType);
        EXPECT_EQ(Record.SoundFlags & 1u, C.EnglishVoice);
    }
}

TEST_F(DaxSettingValues, BattleFlagsAreWrittenAsDigits)
{
    FDaxSettingValues Record;
    Record.BattleFlags = 0b101; // effect light, reduced detail, post-processing
    Record.FieldFlags = 0;
    Record.PauseFlags = 1;
    Record.Apply(DAX_SETTING_ALL_ITEMS);
    const std::string Text = IniText();
    for (const char* Line : {"bSettingBattleUseEffectLight=1\n", "bSettingBattleCharLodForceLow=1\n",
                             "bSettingBattlePostProcessEnable=1\n", "bSettingFieldUseEffectLight=0\n",
                             "bSettingNonActivePause=True\n"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line;
    EXPECT_TRUE(Engine->bSettingBattleCharLodForceLow);
    EXPECT_FALSE(Engine->bSettingFieldUseEffectLight);

    // And read back: detail is the inverse of the forced low level.
    Engine->bSettingBattleCharLodForceLow = 0;
    FDaxSettingValues Back;
    Back.Read(16);
    EXPECT_EQ(Back.BattleFlags, 0b010u);
}

TEST_F(DaxSettingValues, MouseSensitivityInTenths)
{
    struct FCase
    {
        float Engine;
        int32 Tenths;
    };
    for (const FCase& C : {FCase{1.0f, 10}, FCase{2.5f, 20}, FCase{2.0f, 20}, FCase{2.05f, 20},
                           FCase{0.55f, 5}, FCase{-0.3f, 0}, FCase{1e30f, 20}})
    {
        SCOPED_TRACE(C.Engine);
        Engine->fSettingMouseSensitivity = C.Engine;
        FDaxSettingValues Record;
        Record.Read(120);
        EXPECT_EQ(Record.MouseSensitivity, C.Tenths);
    }
    FDaxSettingValues Record;
    Record.MouseSensitivity = 10;
    Record.Apply(120);
    EXPECT_EQ(Engine->fSettingMouseSensitivity, 1.0f);
    EXPECT_NE(IniText().find("fSettingInputMouseSensitive=1.0"), std::string::npos);
}

TEST_F(DaxSettingValues, ApplyingAllWritesTheKeysInItemOrder)
{
    // An empty ini: its sections come in the order the keys are first written.
    Dir.Write("Engine.ini", "");
    GConfig->UnloadFile(GEngineIni);
    FDaxSettingValues Record;
    Record.SetDefault(DAX_SETTING_ALL_ITEMS);
    Record.Apply(DAX_SETTING_ALL_ITEMS);
    const std::string Text = IniText();
    const char* Order[] = {"[WinDrv.WindowsClient]",
                           "StartupResolutionX=1280",
                           "StartupResolutionY=720",
                           "StartupFullscreen=False",
                           "bSettingNonActivePause=",
                           "Language=",
                           "LanguageVoice=",
                           "bSettingBattleVoiceEnable=",
                           "nSettingTexLodBiasChar=3",
                           "nSettingTexLodBiasWorld=3",
                           "nSettingTexLodBiasShadow=0",
                           "nSettingTexLodBiasEtc=3",
                           "nSettingFrameRateLimit=0",
                           "nSettingBattleShadowResoLevel=1",
                           "bSettingBattleUseEffectLight=0",
                           "bSettingFieldUseEffectLight=1",
                           "nSettingInputKeyboardType=",
                           "nSettingInputDeviceType=2",
                           "nSettingInputPadPresetId=1",
                           "nSettingInputMouseCameraCtrlType=3",
                           "fSettingInputMouseSensitive="};
    size_t Last = 0;
    for (const char* Key : Order)
    {
        const size_t At = Text.find(Key);
        ASSERT_NE(At, std::string::npos) << Key << "\n" << Text;
        EXPECT_GE(At, Last) << Key;
        Last = At;
    }
    // The audio keys are written, in their own section.
    const size_t Audio = Text.find("[ALAudio.ALAudioDevice]");
    ASSERT_NE(Audio, std::string::npos);
    EXPECT_LT(Audio, Text.find("bSurroundMode=False"));
    EXPECT_LT(Audio, Text.find("DeviceName=Generic Software"));
}

TEST_F(DaxSettingValues, WhatApplyWritesReadsBack)
{
    // Every value away from its default, so two fields mixed up show.
    FDaxSettingValues Record;
    Record.DisplayFlags = 1;
    Record.ResolutionX = 1600;
    Record.ResolutionY = 1200;
    Record.PauseFlags = 1;
    Record.TextLanguage = 3;
    Record.SoundFlags = 0b1111;
    Record.CharTextureLevel = 0;
    Record.WorldTextureLevel = 2;
    Record.ShadowTextureLevel = 5;
    Record.OtherTextureLevel = 1;
    Record.FrameRateLimit = 2;
    Record.BattleShadowLevel = 3;
    Record.BattleEffectLevel = 1;
    Record.BattleFlags = 0b101;
    Record.FieldCharDetailLevel = 7;
    Record.FieldCharClipLevel = 8;
    Record.FieldFlags = 0;
    Record.KeyboardType = 4;
    Record.InputDeviceType = 1;
    Record.PadPreset = 4;
    Record.MouseCameraType = 2;
    Record.MouseSensitivity = 17;
    Record.Apply(DAX_SETTING_ALL_ITEMS);
    // The languages take effect at the next start, from the ini.
    appSetLanguage(TEXT("DE"));
    appSetVoiceLanguage(TEXT("US"));
    GConfig->UnloadFile(GEngineIni);

    FDaxSettingValues Back;
    Back.Read(DAX_SETTING_ALL_ITEMS);
    EXPECT_TRUE(Back == Record);
}

TEST_F(DaxSettingValues, AUtf16IniStaysUtf16)
{
    const std::u16string Text = u"\uFEFF[Engine.Engine]\r\nnSettingFrameRateLimit=0\r\n";
    Dir.Write("Engine.ini", std::string(reinterpret_cast<const char*>(Text.data()), Text.size() * 2));
    GConfig->UnloadFile(GEngineIni);
    FDaxSettingValues Record;
    Record.FrameRateLimit = 2;
    Record.Apply(12);
    const std::string Bytes = IniText();
    ASSERT_GE(Bytes.size(), 2u);
    EXPECT_EQ(Bytes.substr(0, 2), "\xFF\xFE");
    const std::u16string Line = u"nSettingFrameRateLimit=2";
    EXPECT_NE(Bytes.find(std::string(reinterpret_cast<const char*>(Line.data()), Line.size() * 2)),
              std::string::npos);
}

TEST_F(DaxSettingValues, AssignmentItemsAndEmptyItemsChangeNothingHere)
{
    FDaxSettingValues Record;
    *Record.GetKeySlot(30, true) = FName(TEXT("SpaceBar"));
    *Record.GetMouseSlot(121) = 4;
    const FDaxSettingValues Before = Record;
    for (int32 Item : {22, 67, 68, 87, 118, 121, 136, 137})
    {
        Record.SetDefault(Item);
        Record.Read(Item);
        Record.Apply(Item);
        EXPECT_TRUE(Record == Before) << Item;
    }
}

TEST_F(DaxSettingValues, ApplyMarksTheSettingsScreen)
{
    struct FCase
    {
        int32 Item;
        TArray<uint32> Marks;
    };
    const FCase Cases[] = {{1, {}},       {2, {0x40}},  {3, {}},       {6, {}},       {7, {0x40}},
                           {21, {0x40}},  {22, {0x80}}, {67, {0x80}},  {68, {}},      {69, {0x40}},
                           {70, {0x40}},  {88, {0x80}}, {118, {0x80}}, {119, {0x40}}, {120, {0x40}},
                           {135, {0x80}}, {137, {}}};
    for (const FCase& C : Cases)
    {
        Marks.clear();
        FDaxSettingValues Record;
        Record.Apply(C.Item);
        EXPECT_EQ(Marks, C.Marks) << C.Item;
    }
}

TEST_F(DaxSettingValues, NothingWithoutEngineOrIni)
{
    Engine->nSettingFrameRateLimit = 2;
    for (int32 Case = 0; Case < 2; ++Case)
    {
        GEngine = Case == 0 ? nullptr : Engine;
        const FString Ini = GEngineIni;
        if (Case == 1)
            GEngineIni = FString();
        FDaxSettingValues Record;
        Record.Read(DAX_SETTING_ALL_ITEMS);
        EXPECT_TRUE(Record == FDaxSettingValues{}) << Case;
        Record.FrameRateLimit = 1;
        Record.Apply(DAX_SETTING_ALL_ITEMS);
        EXPECT_EQ(Engine->nSettingFrameRateLimit, 2);
        EXPECT_TRUE(Marks.empty());
        GEngineIni = Ini;
    }
    EXPECT_EQ(IniText(), "[Engine.Engine]\n");
}

TEST_F(DaxSettingValues, WindowSizeFromTheIniWithoutAViewport)
{
    Dir.Write("Engine.ini",
              "[WinDrv.WindowsClient]\nStartupResolutionX=1600\nStartupFullscreen=True\n[Engine.Engine]\n");
    GConfig->UnloadFile(GEngineIni);
    FDaxSettingValues Record;
    Record.ResolutionY = 5;
    Record.Read(1);
    EXPECT_EQ(Record.ResolutionX, 1600);
    EXPECT_EQ(Record.ResolutionY, 720);
    EXPECT_EQ(Record.DisplayFlags, 1u);
}

TEST(DaxResolutionList, HeadlessModesThenWindowSizes)
{
    appForceHeadless(true);
    TArray<FDaxResolutionEntry> List = {{1, 1, 0}};
    DaxSettings_BuildResolutionList(List);
    appForceHeadless(false);
    struct FExpect
    {
        int32 W, H;
        uint32 Flags;
    };
    const FExpect Expected[] = {
        {1280, 720, 0},  {640, 480, 1},   {800, 600, 1},   {1024, 768, 1},  {1280, 720, 1}, {1920, 1080, 1},
        {640, 480, 0},   {800, 480, 0},   {800, 600, 0},   {960, 720, 0},   {1024, 768, 0}, {1152, 720, 0},
        {1280, 1024, 0}, {1600, 1200, 0}, {1680, 1050, 0}, {1920, 1080, 0}, {1920, 1200, 0}};
    ASSERT_EQ(List.size(), std::size(Expected));
    for (size_t I = 0; I < List.size(); ++I)
    {
        EXPECT_EQ(List[I].Width, Expected[I].W) << I;
        EXPECT_EQ(List[I].Height, Expected[I].H) << I;
        EXPECT_EQ(List[I].Flags, Expected[I].Flags) << I;
    }
    // A repeated size answers the entry already there; other bits do not count.
    EXPECT_EQ(AddResolutionUnique(List, {800, 600, 0x3}), 2);
    EXPECT_EQ(AddResolutionUnique(List, {800, 600, 0x2}), 8);
    EXPECT_EQ(AddResolutionUnique(List, {333, 222, 0}), int32(std::size(Expected)));
}

TEST(DaxAssignConflict, GroupsSharingAndSlots)
{
    const FName A(TEXT("A")), B(TEXT("B"));
    FDaxSettingValues Record;
    *Record.GetKeySlot(22, false) = A;
    *Record.GetKeySlot(25, true) = A;
    *Record.GetKeySlot(31, false) = B;
    *Record.GetKeySlot(33, false) = B;
    *Record.GetKeySlot(34, true) = B;
    *Record.GetKeySlot(36, false) = B;
    *Record.GetKeySlot(40, false) = A;
    *Record.GetPadSlot(80) = B;
    *Record.GetPadSlot(82) = B;
    *Record.GetPadSlot(90) = B;
    *Record.GetPadSlot(75) = A;
    struct FCase
    {
        int32 Category;
        FName Key;
        int32 Item;
        bool bSecondary;
        int32 Found, OtherItem;
        bool bOtherSecondary;
    };
    const FCase Cases[] = {
        {2, A, 30, false, 1, 25, true}, // the last use in item order
        {2, A, 22, true, 1, 25, true},  // the item's other slot counts too
        {2, A, 22, false, 1, 25, true},
        {2, A, 25, true, 1, 22, false},
        {2, A, 38, false, 1, 40, false}, // the next group holds only 40
        {2, A, 40, false, 0, 22, false},
        {2, B, 31, false, 1, 36, false}, // 33 and 34 share with 31; 36 does not
        {2, B, 33, true, 1, 36, false},
        {2, B, 30, false, 1, 36, false},
        {2, B, 59, false, 0, 22, false},
        {3, B, 80, false, 0, 71, false}, // 82 shares with 80
        {3, B, 81, false, 1, 82, false},
        {3, A, 75, false, 0, 71, false}, // the item itself is skipped
        {3, B, 89, false, 1, 90, false},
        {2, FName(), 23, false, 0, 22, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Category << " " << C.Key.ToString().ToUtf8() << " " << C.Item
                                        << " " << C.bSecondary);
        int32 Other = -1;
        bool bOtherSecondary = true;
        EXPECT_EQ(Record.FindAssignConflict(C.Category, C.Key, C.Item, C.bSecondary, Other, bOtherSecondary),
                  C.Found);
        EXPECT_EQ(Other, C.OtherItem);
        EXPECT_EQ(bOtherSecondary, C.bOtherSecondary);
    }
}
} // namespace
