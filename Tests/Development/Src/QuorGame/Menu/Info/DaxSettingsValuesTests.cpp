/*
 * Runs the FDaxSettingValues record through its three operations, Read, SetDefault and Apply, and
 * checks what each leaves in the engine object, the ini text and the key bindings. The argument of
 * each operation is an item number that picks one setting, or DAX_SETTING_ALL_ITEMS for the lot.
 * The fixtures build on one another: the first swaps in a scratch engine and ini, the second adds
 * a key setting object, the third loads the shipped key setting into it. They work by replacing
 * process-wide state (GEngine, GEngineIni, the languages, the links, the working directory), so
 * every SetUp step needs its counterpart in TearDown. A test that writes the ini by hand also
 * unloads it from GConfig, so that the next access starts from the file.
 */
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"

#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Win32/Display.h"
#include "Tests/Support/HeadlessPlayerTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
// An engine object and an engine ini in a scratch folder; the languages,
// the ini name and the links put back afterwards.
class DaxSettingValues : public ::testing::Test
{
protected:
    // Saves the globals first and replaces them afterwards, since TearDown restores from these
    // copies. Classes are registered before ConstructObject asks for an object of one.
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SavedEngine = GEngine;
        SavedIni = GEngineIni;
        Language = appGetLanguage();
        VoiceLanguage = appGetVoiceLanguage();
        Engine = ConstructObject<UGameEngine>();
        // The fixture's pointer is a plain member that the garbage collector does not see, so the
        // root set keeps the engine alive until TearDown removes it.
        Engine->AddToRoot();
        GEngine = Engine;
        GEngineIni = FString::FromUtf8((Dir.Path / "Engine.ini").string());
        Dir.Write("Engine.ini", "[Engine.Engine]\n");
        // The link holds a lambda with this fixture's address, so it must not outlive the test.
        // Each call appends its flags, which lets a test check both how often and with what the
        // screen was marked.
        DaxSettings_GetLinks().MarkSettingsScreen = [this](uint32 Flags) { Marks.push_back(Flags); };
    }
    void TearDown() override
    {
        // Links go first because their lambdas point into this fixture.
        DaxSettings_GetLinks() = {};
        // Has to come before GEngineIni is restored: the name still means the scratch file here,
        // and one line later it would mean the saved ini.
        GConfig->UnloadFile(GEngineIni);
        GEngineIni = SavedIni;
        GEngine = SavedEngine;
        Engine->RemoveFromRoot();
        appSetLanguage(Language);
        appSetVoiceLanguage(VoiceLanguage);
    }
    // Goes to the file rather than to GConfig, so the tests see what Apply really wrote out.
    std::string IniText() const { return Dir.Read("Engine.ini"); }

    FTestScratchDir Dir{"DaxSettingValues"};
    UGameEngine* Engine = nullptr;
    UEngine* SavedEngine = nullptr;
    FString SavedIni, Language, VoiceLanguage;
    TArray<uint32> Marks;
};

// The two directions are not inverses. Several biases share a level when read, and a level writes
// one fixed bias of its own.
TEST_F(DaxSettingValues, TextureBiasAndLevel)
{
    struct FCase
    {
        int32 Bias, Level;
    };
    // Reading behaves like 4 minus the bias, held to 0..2: bias 0 gives 4 and is cut to 2, bias 3
    // gives 1, and bias 6 gives -2 and is raised to 0.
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
    // Levels 0, 1 and 2 write the biases 6, 3 and 0, and a level outside that range, here 7,
    // writes 3 like level 1. A bias of 2 therefore reads as level 2 but would be written back as
    // 0.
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

// Covers three mappings: language code to record index, index to ini code, and the engine's
// default language type to the defaults of text, keyboard and voice.
TEST_F(DaxSettingValues, Languages)
{
    struct FRead
    {
        const TCHAR* Code;
        int32 Index;
    };
    // Codes match without regard to case, and a code outside the six, here KO, falls back to index
    // 1, the US entry.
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
    // The voice line depends on the voice flag alone: index 5 with the flag writes ES for the text
    // but US for the voice. Text indices out of range, 9 and -1, write US, while the voice still
    // follows the flag.
    for (const FWrite& C : {FWrite{0, false, "Language=JA", "LanguageVoice=JA"},
                            FWrite{5, true, "Language=ES", "LanguageVoice=US"},
                            FWrite{9, true, "Language=US", "LanguageVoice=US"},
                            FWrite{-1, false, "Language=US", "LanguageVoice=JA"}})
    {
        SCOPED_TRACE(C.Index);
        FDaxSettingValues Record;
        Record.TextLanguage = C.Index;
        // Bit 0 of SoundFlags is the English voice; clear means Japanese.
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
    // Types 3 and 4 swap for the text language but not for the keyboard: type 3 gives text 4 and
    // keyboard 3. An unknown type, here 9, falls back to different places, text 1 but keyboard 0.
    // Type 0 is the one case here without the English voice.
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

// Bit 1 of BattleFlags has the opposite sense of the engine field: 0b101 leaves it clear, so the
// forced low level is written as 1. The battle and field flags are stored as 0 or 1, while the
// pause flag is stored as True or False.
TEST_F(DaxSettingValues, BattleFlagsAreWrittenAsDigits)
{
    FDaxSettingValues Record;
    Record.BattleFlags = 0b101; // effect light, reduced detail, post-processing
    Record.FieldFlags = 0;
    Record.PauseFlags = 1;
    Record.Apply(DAX_SETTING_ALL_ITEMS);
    const std::string Text = IniText();
    // The newline in each pattern pins the whole value, so that "=1" cannot match the start of a
    // longer one such as "=1.0".
    for (const char* Line : {"bSettingBattleUseEffectLight=1\n", "bSettingBattleCharLodForceLow=1\n",
                             "bSettingBattlePostProcessEnable=1\n", "bSettingFieldUseEffectLight=0\n",
                             "bSettingNonActivePause=True\n"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line;
    EXPECT_TRUE(Engine->bSettingBattleCharLodForceLow);
    EXPECT_FALSE(Engine->bSettingFieldUseEffectLight);

    // And read back: detail is the inverse of the forced low level.
    Engine->bSettingBattleCharLodForceLow = 0;
    FDaxSettingValues Back;
    // Item 16 brings in the detail bit alone. Effect light and post-processing were written as 1
    // just before, yet the fresh record ends up as 0b010.
    Back.Read(16);
    EXPECT_EQ(Back.BattleFlags, 0b010u);
}

// The record holds the sensitivity as whole tenths from 0 to 20, the engine as a float.
TEST_F(DaxSettingValues, MouseSensitivityInTenths)
{
    struct FCase
    {
        float Engine;
        int32 Tenths;
    };
    // Tenths are cut off, not rounded: 0.55 is 5.5 tenths and gives 5. Values above 2.0 stop at 20
    // and negative ones at 0. The 1e30 case needs the limit applied while the value is still a
    // float, because converting a float beyond the int32 range is undefined.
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
    // The ini key is spelled differently from the engine field, so a search for the field's name
    // would find nothing.
    EXPECT_NE(IniText().find("fSettingInputMouseSensitive=1.0"), std::string::npos);
}

// Pins the order of the written keys as well as the defaults whose values are spelled out in the
// list.
TEST_F(DaxSettingValues, ApplyingAllWritesTheKeysInItemOrder)
{
    // An empty ini: its sections come in the order the keys are first written.
    Dir.Write("Engine.ini", "");
    // Drops any copy GConfig already holds; sections kept from it would otherwise settle the order
    // instead of the writes.
    GConfig->UnloadFile(GEngineIni);
    FDaxSettingValues Record;
    Record.SetDefault(DAX_SETTING_ALL_ITEMS);
    Record.Apply(DAX_SETTING_ALL_ITEMS);
    const std::string Text = IniText();
    // Entries that end in "=" check the position only, the others the default value too.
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
        // Stops at the first missing key. Carrying npos on as Last would make every later key fail
        // as well and hide the real cause.
        ASSERT_NE(At, std::string::npos) << Key << "\n" << Text;
        EXPECT_GE(At, Last) << Key;
        Last = At;
    }
    // The audio keys are written, in their own section.
    const size_t Audio = Text.find("[ALAudio.ALAudioDevice]");
    ASSERT_NE(Audio, std::string::npos);
    // The two keys need only follow their section header; where the section itself falls among the
    // others is left open.
    EXPECT_LT(Audio, Text.find("bSurroundMode=False"));
    EXPECT_LT(Audio, Text.find("DeviceName=Generic Software"));
}

// The full circle of Apply and Read over the plain settings. No key setting is linked in this
// fixture, so the assignments stay empty on both sides and do not disturb the final comparison.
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
    // Level 5 lies beyond the 0..2 of the other three texture levels and must still come back as
    // 5, so the shadow level is not held to their range.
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
    // Stands in for the restart: DE is text index 3 and US is the voice of the set bit 0, the two
    // values applied above. The unload that follows makes Read take its ini values from the file.
    appSetVoiceLanguage(TEXT("US"));
    GConfig->UnloadFile(GEngineIni);

    FDaxSettingValues Back;
    Back.Read(DAX_SETTING_ALL_ITEMS);
    EXPECT_TRUE(Back == Record);
}

// Apply has to keep the encoding it finds. Rewriting the file in 8-bit text would change the first
// two bytes and the form of every line.
TEST_F(DaxSettingValues, AUtf16IniStaysUtf16)
{
    const std::u16string Text = u"\uFEFF[Engine.Engine]\r\nnSettingFrameRateLimit=0\r\n";
    // The length is passed explicitly because plain letters in UTF-16 carry a zero byte each. A
    // constructor that stops at the first zero would keep only the byte order mark and the "[".
    Dir.Write("Engine.ini", std::string(reinterpret_cast<const char*>(Text.data()), Text.size() * 2));
    GConfig->UnloadFile(GEngineIni);
    FDaxSettingValues Record;
    Record.FrameRateLimit = 2;
    Record.Apply(12);
    const std::string Bytes = IniText();
    ASSERT_GE(Bytes.size(), 2u);
    // The byte order mark U+FEFF in little-endian order.
    EXPECT_EQ(Bytes.substr(0, 2), "\xFF\xFE");
    const std::u16string Line = u"nSettingFrameRateLimit=2";
    // The search runs over raw bytes, so the wanted line is turned into UTF-16 bytes in the same
    // way as the file above.
    EXPECT_NE(Bytes.find(std::string(reinterpret_cast<const char*>(Line.data()), Line.size() * 2)),
              std::string::npos);
}

// With no key setting to work on, the three operations differ: SetDefault and Apply leave the
// assignments alone, while Read clears the names and mouse values but not the stick factors.
TEST_F(DaxSettingValues, AssignmentsWithoutKeySettingsReadEmptyAndKeepTheirValues)
{
    FDaxSettingValues Record;
    *Record.GetKeySlot(30, true) = FName(TEXT("SpaceBar"));
    Record.KeySoftReset[0] = FName(TEXT("F5"));
    *Record.GetPadSlot(90) = FName(TEXT("XboxTypeS_A"));
    Record.MoveStick.Keys[1] = FName(TEXT("XboxTypeS_LeftY"));
    Record.MoveStick.FirstFactors[1] = 0.25f;
    *Record.GetMouseSlot(121) = 4;
    const FDaxSettingValues Before = Record;
    // One item of each assignment kind (key, soft reset, pad button, stick, mouse), together with
    // 68, 136 and 137. FindKeySetting has not been set at this point, so the loop covers the unset
    // link.
    for (int32 Item : {30, 67, 90, 87, 118, 121, 68, 136, 137})
    {
        Record.SetDefault(Item);
        Record.Apply(Item);
        EXPECT_TRUE(Record == Before) << Item;
    }
    // The second way to have no key setting: the link is there but answers null.
    DaxSettings_GetLinks().FindKeySetting = [] { return nullptr; };
    // Even the sweep over all items, which does reset the plain settings, must leave the assigned
    // keys as they are.
    Record.SetDefault(DAX_SETTING_ALL_ITEMS);
    EXPECT_EQ(*Record.GetKeySlot(30, true), FName(TEXT("SpaceBar")));
    Record.Read(DAX_SETTING_ALL_ITEMS);
    EXPECT_TRUE(Record.GetKeySlot(30, true)->IsNone());
    EXPECT_TRUE(Record.KeySoftReset[0].IsNone());
    EXPECT_TRUE(Record.GetPadSlot(90)->IsNone());
    EXPECT_TRUE(Record.MoveStick.Keys[1].IsNone());
    EXPECT_FLOAT_EQ(Record.MoveStick.FirstFactors[1], 0.25f) << "the factors keep their values";
    EXPECT_EQ(*Record.GetMouseSlot(121), 0);
}

// No key setting is linked here and the marks still come, so marking does not depend on whether a
// binding was changed.
TEST_F(DaxSettingValues, ApplyMarksTheSettingsScreen)
{
    struct FCase
    {
        int32 Item;
        TArray<uint32> Marks;
    };
    // Among these cases the assignment items 22, 67, 88, 118 and 135 mark with 0x80, seven other
    // items with 0x40, and 1, 3, 6, 68 and 137 with nothing. One Apply gives at most one mark.
    const FCase Cases[] = {{1, {}},       {2, {0x40}},  {3, {}},       {6, {}},       {7, {0x40}},
                           {21, {0x40}},  {22, {0x80}}, {67, {0x80}},  {68, {}},      {69, {0x40}},
                           {70, {0x40}},  {88, {0x80}}, {118, {0x80}}, {119, {0x40}}, {120, {0x40}},
                           {135, {0x80}}, {137, {}}};
    for (const FCase& C : Cases)
    {
        // The list belongs to the fixture and keeps growing, so each case starts from an empty
        // one.
        Marks.clear();
        FDaxSettingValues Record;
        Record.Apply(C.Item);
        EXPECT_EQ(Marks, C.Marks) << C.Item;
    }
}

// Read, Apply and the marks all need both an engine and an ini name; with either one absent they
// do nothing.
TEST_F(DaxSettingValues, NothingWithoutEngineOrIni)
{
    // A value that would show a leak both ways: Read would carry the 2 into the record, and Apply
    // would replace it with the record's 1.
    Engine->nSettingFrameRateLimit = 2;
    for (int32 Case = 0; Case < 2; ++Case)
    {
        // The first pass has an ini but no engine, the second an engine but an empty ini name. The
        // second pass also puts GEngine back for what follows.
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
    // Still the text SetUp wrote, so neither pass added a key.
    EXPECT_EQ(IniText(), "[Engine.Engine]\n");
}

// With no viewport to ask, the window comes from the startup keys. The missing height falls back
// to 720 and the fullscreen key sets bit 0 of DisplayFlags.
TEST_F(DaxSettingValues, WindowSizeFromTheIniWithoutAViewport)
{
    Dir.Write("Engine.ini",
              "[WinDrv.WindowsClient]\nStartupResolutionX=1600\nStartupFullscreen=True\n[Engine.Engine]\n");
    GConfig->UnloadFile(GEngineIni);
    FDaxSettingValues Record;
    // A leftover that Read has to replace with 720 even though the ini has no height; keeping it
    // would give the odd size 1600 by 5.
    Record.ResolutionY = 5;
    Record.Read(1);
    EXPECT_EQ(Record.ResolutionX, 1600);
    EXPECT_EQ(Record.ResolutionY, 720);
    EXPECT_EQ(Record.DisplayFlags, 1u);
}

TEST(DaxResolutionList, HeadlessModesThenWindowSizes)
{
    appForceHeadless(true);
    // The list starts with a junk entry to show that the builder empties it before filling it.
    TArray<FDaxResolutionEntry> List = {{1, 1, 0}};
    DaxSettings_BuildResolutionList(List);
    // Switched off before the first check: a failing ASSERT leaves the test at once, and the
    // process-wide switch would otherwise stay on for later tests.
    appForceHeadless(false);
    struct FExpect
    {
        int32 W, H;
        uint32 Flags;
    };
    // Entry 0 is the 1280 by 720 window, entries 1 to 5 are modes with flag bit 0 set, and the
    // rest are window sizes. 1280 by 720 does not come again among the window sizes, since entry 0
    // already has that size with bit 0 clear.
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
    // Bit 0 is part of what makes an entry the same: 0x3 has it set and finds mode 2, while 0x2
    // has it clear and finds window 8.
    EXPECT_EQ(AddResolutionUnique(List, {800, 600, 0x2}), 8);
    // A size not yet listed is appended, so the answer is the old count, 17.
    EXPECT_EQ(AddResolutionUnique(List, {333, 222, 0}), int32(std::size(Expected)));
}

// FindAssignConflict looks for another use of a key within the group of the item being assigned.
// Category 2 searches the keyboard slots and category 3 the pad slots.
TEST(DaxAssignConflict, GroupsSharingAndSlots)
{
    // The two names are spread over several groups and over primary and secondary slots, so an
    // answer from the wrong group or slot shows up as a wrong item number.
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
    // When nothing is found the outputs are still set, to the category's first item, 22 or 71, and
    // the primary slot. The empty name finds nothing although many slots are empty. For pads, item
    // 81 clashes with both 80 and 82 and gets the later one.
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
        // Both outputs start with values that no case expects together, so a call that leaves them
        // unwritten is caught.
        int32 Other = -1;
        bool bOtherSecondary = true;
        EXPECT_EQ(Record.FindAssignConflict(C.Category, C.Key, C.Item, C.bSecondary, Other, bOtherSecondary),
                  C.Found);
        EXPECT_EQ(Other, C.OtherItem);
        EXPECT_EQ(bOtherSecondary, C.bOtherSecondary);
    }
}
} // namespace

// ---- Assignments ----

namespace
{
FName N(const char* Text)
{
    // The temporary FString lives until the end of the full expression, so the pointer it hands
    // out is still valid while the name is made.
    return FName(*FString::FromUtf8(Text));
}

// Threshold 0 and scale 1 are also the values Apply gives to the bindings it writes, so expected
// lists can be built with this helper.
FQuorKeyBind Bind(const char* Key, uint8 Action)
{
    return FQuorKeyBind{N(Key), Action, 0.0f, 1.0f};
}

// Action 73 is the default because both soft-reset items, 67 and 118, carry it; other actions are
// passed in to make entries that must be left alone.
FQuorKeyComboBind Combo(std::initializer_list<const char*> Keys, uint8 Action = 73)
{
    FQuorKeyComboBind C;
    for (const char* Key : Keys)
        C.KeyNames.push_back(N(Key));
    C.VKey = Action;
    return C;
}

// The record's operations over key settings of the test's own.
class DaxSettingAssignments : public DaxSettingValues
{
protected:
    // The base part runs first, as it sets up the links this one adds to.
    void SetUp() override
    {
        DaxSettingValues::SetUp();
        UQuorKeySetting::StaticClass();
        // Run again after the base SetUp, because the key setting's class has only just been asked
        // for and must be ready before an object of it is constructed.
        UObject::StaticInitClasses();
        Setting = ConstructObject<UQuorKeySetting>(GetTransientPackage());
        Setting->AddToRoot();
        // From here on Read, SetDefault and Apply work on this object. The base TearDown clears
        // the link again.
        DaxSettings_GetLinks().FindKeySetting = [this] { return Setting; };
    }
    void TearDown() override
    {
        Setting->RemoveFromRoot();
        DaxSettingValues::TearDown();
    }
    // Set I of each kind names its keys after I: "K<I>" and so on.
    void FillDefaultSets()
    {
        for (int32 I = 0; I < QUOR_KEYBOARD_SET_COUNT; ++I)
        {
            const std::string Id = std::to_string(I);
            FQuorKeyboardSet& Set = Setting->DefaultKeyboardSets[I];
            // Three bindings share action 28, one more than an item has slots, and a binding of
            // another action stands before them. Taking the first entry of the list or the last
            // match would give a wrong name.
            Set.Bindings = {Bind(("Other" + Id).c_str(), 29), Bind(("K" + Id).c_str(), 28),
                            Bind(("S" + Id).c_str(), 28), Bind(("Third" + Id).c_str(), 28)};
            // The soft reset is neither first in the list nor the only one of its action, and it
            // has five keys where the record holds four.
            Set.Combos = {Combo({"Quit"}, 74), Combo({("R" + Id).c_str(), "B", "C", "D", "E"}),
                          Combo({"Later"})};
        }
        for (int32 I = 1; I <= QUOR_PAD_SET_COUNT; ++I)
        {
            const std::string Id = std::to_string(I);
            FQuorPadSet& Set = Setting->DefaultPadSets[I - 1];
            // Action 28 has two buttons while a pad item has one slot, so the second, "Q", must
            // not turn up.
            Set.Bindings = {Bind(("P" + Id).c_str(), 28), Bind(("Q" + Id).c_str(), 28),
                            Bind(("F" + Id).c_str(), 44), Bind(("Y" + Id).c_str(), 72)};
            Set.Combos = {Combo({("Start" + Id).c_str(), "Back"})};
            // Entries for kinds 1, 3 and 8 only, which leaves the other five slots to the default
            // factors.
            Set.Analogs = {FQuorAxisDirBind{1, N(("Up" + Id).c_str()), 0.2f, 0.8f},
                           FQuorAxisDirBind{3, N(("Right" + Id).c_str()), 0.1f, 0.7f},
                           FQuorAxisDirBind{8, N(("LookLeft" + Id).c_str()), -0.2f, -0.6f}};
        }
    }

    UQuorKeySetting* Setting = nullptr;
};
} // namespace

// The keyboard type in the record chooses the set the key defaults come from, so the type has to
// be in place before an item is reset.
TEST_F(DaxSettingAssignments, KeyboardDefaultsFollowTheKeyboardType)
{
    FillDefaultSets();
    struct FCase
    {
        int32 Type, Set;
    };
    // The types 0 to 5 pick their own sets, and a type outside them falls back to set 1 rather
    // than to the nearest one.
    for (const FCase& C : {FCase{0, 0}, FCase{1, 1}, FCase{2, 2}, FCase{3, 3}, FCase{4, 4}, FCase{5, 5},
                           FCase{-1, 1}, FCase{6, 1}, FCase{1000, 1}})
    {
        SCOPED_TRACE(C.Type);
        const std::string Id = std::to_string(C.Set);
        FDaxSettingValues Record;
        Record.KeyboardType = C.Type;
        *Record.GetKeySlot(23, true) = N("Stale");
        Record.KeySoftReset[3] = N("Stale");
        Record.SetDefault(DAX_SETTING_ALL_ITEMS);
        Record.KeyboardType = C.Type; // item 21 has its own default
        Record.SetDefault(22);
        Record.SetDefault(23);
        Record.SetDefault(67);
        // The first two bindings of the action, in list order.
        EXPECT_EQ(*Record.GetKeySlot(22, false), N(("K" + Id).c_str()));
        EXPECT_EQ(*Record.GetKeySlot(22, true), N(("S" + Id).c_str()));
        // Item 23 has a single binding in the set. The empty secondary slot below it shows that
        // the stale name was cleared and not just left over.
        EXPECT_EQ(*Record.GetKeySlot(23, false), N(("Other" + Id).c_str()));
        EXPECT_TRUE(Record.GetKeySlot(23, true)->IsNone());
        EXPECT_TRUE(Record.GetKeySlot(24, false)->IsNone());
        // The first soft-reset combination, its first four keys.
        EXPECT_EQ(Record.KeySoftReset[0], N(("R" + Id).c_str()));
        EXPECT_EQ(Record.KeySoftReset[3], N("D"));
    }
    // An empty set clears the items.
    Setting->DefaultKeyboardSets[1] = FQuorKeyboardSet();
    FDaxSettingValues Record;
    Record.KeyboardType = 1;
    *Record.GetKeySlot(22, false) = N("Stale");
    Record.KeySoftReset[0] = N("Stale");
    Record.SetDefault(22);
    Record.SetDefault(67);
    EXPECT_TRUE(Record.GetKeySlot(22, false)->IsNone());
    EXPECT_TRUE(Record.KeySoftReset[0].IsNone());
}

// The pad preset picks the set, and the input device type matters only when the preset is -1.
TEST_F(DaxSettingAssignments, PadDefaultsFollowThePreset)
{
    FillDefaultSets();
    struct FCase
    {
        int32 Preset, DeviceType, Set; // Set 0: cleared
    };
    // Preset -1 gives set 1 for device type 0 and set 2 for types 1 and 2. Preset 0 clears the
    // assignments. Presets beyond these, 6 and -2, fall back to set 1.
    for (const FCase& C :
         {FCase{1, 0, 1}, FCase{2, 1, 2}, FCase{3, 1, 3}, FCase{5, 2, 5}, FCase{-1, 0, 1}, FCase{-1, 1, 2},
          FCase{-1, 2, 2}, FCase{0, 0, 0}, FCase{0, 1, 0}, FCase{6, 1, 1}, FCase{-2, 1, 1}})
    {
        SCOPED_TRACE(testing::Message() << C.Preset << " " << C.DeviceType);
        const std::string Id = std::to_string(C.Set);
        FDaxSettingValues Record;
        Record.PadPreset = C.Preset;
        Record.InputDeviceType = C.DeviceType;
        *Record.GetPadSlot(72) = N("Stale");
        Record.MoveStick.Keys[1] = N("Stale");
        Record.MoveStick.FirstFactors[1] = 0.5f;
        // Walks the whole pad block, including the sticks at 87 and 88 and the soft reset at 118.
        for (int32 Item = 71; Item <= 118; ++Item)
            Record.SetDefault(Item);
        // Item 72 carries action 29, which none of the filled pad sets binds, so the stale name
        // must go whichever set was picked.
        EXPECT_TRUE(Record.GetPadSlot(72)->IsNone());
        if (C.Set == 0)
        {
            EXPECT_TRUE(Record.GetPadSlot(71)->IsNone());
            EXPECT_TRUE(Record.PadSoftReset[0].IsNone());
            EXPECT_TRUE(Record.MoveStick.Keys[1].IsNone());
            EXPECT_FLOAT_EQ(Record.MoveStick.FirstFactors[1], 0.5f) << "preset 0 keeps the factors";
            continue;
        }
        // The first binding of the action.
        EXPECT_EQ(*Record.GetPadSlot(71), N(("P" + Id).c_str()));
        EXPECT_EQ(*Record.GetPadSlot(89), N(("F" + Id).c_str()));
        EXPECT_EQ(*Record.GetPadSlot(117), N(("Y" + Id).c_str()));
        EXPECT_EQ(Record.PadSoftReset[0], N(("Start" + Id).c_str()));
        EXPECT_EQ(Record.PadSoftReset[1], N("Back"));
        EXPECT_TRUE(Record.PadSoftReset[2].IsNone());
    }
}

// Slots and kinds run in different orders, with left and right swapped, so the slot number cannot
// be used as the kind. The cases go from set to record, from record to the running list, and back
// again.
TEST_F(DaxSettingAssignments, StickSlotsTakeTheirKindsWithDefaultFactorsElsewhere)
{
    FillDefaultSets();
    FDaxSettingValues Record;
    Record.PadPreset = 2;
    Record.SetDefault(87);
    Record.SetDefault(88);
    // Slots up, down, left, right: move kinds 1, 2, 4, 3; look 5, 6, 8, 7.
    struct FSlot
    {
        const FDaxStickSlots& Stick;
        int32 Slot;
        const char* Key;
        float First, Second;
    };
    // A slot without an entry in the set gets no key but the factors 0.3 and 0.9. Negative
    // factors, as on the camera's left slot, are taken over with their sign.
    for (const FSlot& S :
         {FSlot{Record.MoveStick, 0, "Up2", 0.2f, 0.8f}, FSlot{Record.MoveStick, 1, "", 0.3f, 0.9f},
          FSlot{Record.MoveStick, 2, "", 0.3f, 0.9f}, FSlot{Record.MoveStick, 3, "Right2", 0.1f, 0.7f},
          FSlot{Record.CameraStick, 0, "", 0.3f, 0.9f},
          FSlot{Record.CameraStick, 2, "LookLeft2", -0.2f, -0.6f},
          FSlot{Record.CameraStick, 3, "", 0.3f, 0.9f}})
    {
        SCOPED_TRACE(testing::Message() << (&S.Stick == &Record.MoveStick ? "move " : "look ") << S.Slot);
        EXPECT_EQ(S.Stick.Keys[S.Slot], *S.Key ? N(S.Key) : FName());
        EXPECT_FLOAT_EQ(S.Stick.FirstFactors[S.Slot], S.First);
        EXPECT_FLOAT_EQ(S.Stick.SecondFactors[S.Slot], S.Second);
    }

    // Applied in slot order with their kinds; the other stick's entries stay.
    Setting->AxisDirList = {FQuorAxisDirBind{2, N("OldDown"), 0.1f, 0.2f},
                            FQuorAxisDirBind{6, N("Look"), 0.4f, 0.5f}};
    Record.MoveStick.Keys[2] = N("Left");
    Record.MoveStick.FirstFactors[2] = -0.3f;
    Record.MoveStick.SecondFactors[2] = -0.9f;
    Record.Apply(87);
    const TArray<FQuorAxisDirBind>& List = Setting->AxisDirList;
    // One entry is kept and three are added. OldDown is of a move kind and goes, and the empty
    // down slot adds nothing in its place.
    ASSERT_EQ(List.size(), 4u);
    // Kept entries stay in front and the new ones are appended. Left is slot 2 and right slot 3,
    // so kind 4 comes before kind 3.
    EXPECT_EQ(List[0].AxisName, N("Look"));
    EXPECT_EQ(List[1].Direction, 1);
    EXPECT_EQ(List[1].AxisName, N("Up2"));
    EXPECT_FLOAT_EQ(List[1].StartValue, 0.2f);
    EXPECT_FLOAT_EQ(List[1].FullValue, 0.8f);
    EXPECT_EQ(List[2].Direction, 4);
    EXPECT_EQ(List[2].AxisName, N("Left"));
    EXPECT_FLOAT_EQ(List[2].StartValue, -0.3f);
    EXPECT_FLOAT_EQ(List[2].FullValue, -0.9f);
    EXPECT_EQ(List[3].Direction, 3);

    // Read back: keys and factors of the entries, the factors of empty slots kept.
    FDaxSettingValues Back = Record;
    Back.MoveStick.Keys[0] = N("Stale");
    Back.Read(87);
    // Back began as a copy of Record, so the factors of the empty down slot match only if Read
    // leaves them alone.
    EXPECT_TRUE(std::memcmp(&Back.MoveStick, &Record.MoveStick, sizeof(FDaxStickSlots)) == 0);
}

// Read and SetDefault choose differently among several combinations of action 73: Read ends with
// the last one in the list, while SetDefault takes the first.
TEST_F(DaxSettingAssignments, SoftResetCombinations)
{
    struct FCase
    {
        int32 Item;
        TArray<FQuorKeyComboBind>& List;
        // A reference to the record's own array, so writing through Names changes the record that
        // Apply reads.
        FName (&Names)[4];
    };
    FDaxSettingValues Record;
    for (const FCase& C : {FCase{67, Setting->ComboList2, Record.KeySoftReset},
                           FCase{118, Setting->ComboList1, Record.PadSoftReset}})
    {
        SCOPED_TRACE(C.Item);
        C.List = {Combo({"Old"}), Combo({"Quit", "Now"}, 74), Combo({"Old2", "X"})};
        // Read: a later combination of the action overwrites an earlier one.
        Record.Read(C.Item);
        EXPECT_EQ(C.Names[0], N("Old2"));
        EXPECT_EQ(C.Names[1], N("X"));
        EXPECT_TRUE(C.Names[2].IsNone());

        // Apply: one combination of the names that are set, others kept.
        C.Names[0] = N("A");
        C.Names[1] = FName();
        C.Names[2] = N("C");
        C.Names[3] = N("D");
        Record.Apply(C.Item);
        // Both old combinations of action 73 give way to a single new one, placed behind the
        // untouched action 74.
        ASSERT_EQ(C.List.size(), 2u);
        EXPECT_EQ(C.List[0].VKey, 74);
        EXPECT_EQ(C.List[1].VKey, 73);
        // The empty second place is closed up: A, none, C, D is written as the three keys A, C, D.
        EXPECT_EQ(C.List[1].KeyNames, (TArray<FName>{N("A"), N("C"), N("D")}));

        // No first name: no combination.
        C.Names[0] = FName();
        // The names C and D are still set here. Without a first name they are not written, and the
        // existing combination is removed.
        Record.Apply(C.Item);
        ASSERT_EQ(C.List.size(), 1u);
        EXPECT_EQ(C.List[0].VKey, 74);
    }
}

// A mouse value is the 1-based position of an action in the list of the item's context, and 0
// means no action. The same button has a separate value in each context.
TEST_F(DaxSettingAssignments, MouseValuesIndexTheirContext)
{
    // Menus: left is decide (entry 5); the page modifier 34 has no entry.
    // Field: left is the action (entry 9), the wheel zooms (3 and 4).
    Setting->DefaultMouseList = {Bind("LeftMouseButton", 34), Bind("LeftMouseButton", 32),
                                 Bind("LeftMouseButton", 59), Bind("MouseScrollUp", 53),
                                 Bind("MouseScrollDown", 54), Bind("RightMouseButton", 70)};
    struct FCase
    {
        int32 Item, Value;
    };
    FDaxSettingValues Record;
    Record.SetDefault(DAX_SETTING_ALL_ITEMS);
    // Item 132 is the right button and yet reads 0, because its default action 70 is not part of
    // that item's context.
    for (const FCase& C : {FCase{121, 5}, FCase{122, 0}, FCase{124, 0}, FCase{126, 9}, FCase{129, 3},
                           FCase{130, 4}, FCase{131, 0}, FCase{132, 0}})
        EXPECT_EQ(*Record.GetMouseSlot(C.Item), C.Value) << C.Item;

    // Apply replaces only the button's actions of the item's context: the
    // drag button and the field's use stay.
    Setting->KeyList3 = {Bind("LeftMouseButton", 25), Bind("LeftMouseButton", 33),
                         Bind("LeftMouseButton", 59), Bind("MiddleMouseButton", 32)};
    *Record.GetMouseSlot(121) = 15;
    Record.Apply(121);
    // Entry 15 of the menu context is action 43. Of the left button's three old actions only 33
    // belongs to that context and goes; the new binding is appended, not put in its place.
    const TArray<FQuorKeyBind> Expected = {Bind("LeftMouseButton", 25), Bind("LeftMouseButton", 59),
                                           Bind("MiddleMouseButton", 32), Bind("LeftMouseButton", 43)};
    ASSERT_EQ(Setting->KeyList3.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
    {
        EXPECT_EQ(Setting->KeyList3[I].KeyName, Expected[I].KeyName) << I;
        EXPECT_EQ(Setting->KeyList3[I].VKey, Expected[I].VKey) << I;
    }
    FDaxSettingValues Back;
    Back.Read(DAX_SETTING_ALL_ITEMS);
    EXPECT_EQ(*Back.GetMouseSlot(121), 15);
    EXPECT_EQ(*Back.GetMouseSlot(123), 5);
    EXPECT_EQ(*Back.GetMouseSlot(126), 9);

    // A value beyond the context (from outside the page) changes nothing.
    for (int32 Bad : {16, -1})
    {
        const TArray<FQuorKeyBind> Before = Setting->KeyList3;
        *Record.GetMouseSlot(121) = Bad;
        Record.Apply(121);
        // The menu context has 15 entries, so 16 is the first position past the end. A bad value
        // must be turned down before the old binding is removed, or the button would end up with
        // no action.
        EXPECT_EQ(Setting->KeyList3.size(), Before.size()) << Bad;
        EXPECT_EQ(Setting->KeyList3.back().VKey, 43) << Bad;
    }
    // 0: the button loses its menu action.
    *Record.GetMouseSlot(121) = 0;
    Record.Apply(121);
    EXPECT_EQ(Setting->KeyList3.size(), 3u);
}

// Apply for a key or pad item removes every binding of its action and appends the slots that are
// set. Bindings of other actions keep their places.
TEST_F(DaxSettingAssignments, KeyAndPadItemsApplyTheirActions)
{
    Setting->KeyList1 = {Bind("W", 44), Bind("Up", 28), Bind("Escape", 74), Bind("Old", 28),
                         Bind("Old2", 28)};
    Setting->KeyList4 = {Bind("XboxTypeS_A", 32), Bind("XboxTypeS_B", 72), Bind("XboxTypeS_X", 72)};
    FDaxSettingValues Record;
    Record.Read(22);
    EXPECT_EQ(*Record.GetKeySlot(22, false), N("Up"));
    EXPECT_EQ(*Record.GetKeySlot(22, true), N("Old"));
    Record.Read(117);
    EXPECT_EQ(*Record.GetPadSlot(117), N("XboxTypeS_B")) << "the first binding of action 72";

    // Only a secondary key: that key alone, as {name, action, 0, 1}.
    *Record.GetKeySlot(22, false) = FName();
    *Record.GetKeySlot(22, true) = N("Home");
    Record.Apply(22);
    // Action 28 had three bindings, of which the record could show two. All three are gone, Old2
    // included, and two others plus Home remain.
    ASSERT_EQ(Setting->KeyList1.size(), 3u);
    EXPECT_EQ(Setting->KeyList1[0].KeyName, N("W"));
    EXPECT_EQ(Setting->KeyList1[1].KeyName, N("Escape"));
    EXPECT_EQ(Setting->KeyList1[2].KeyName, N("Home"));
    EXPECT_EQ(Setting->KeyList1[2].VKey, 28);
    EXPECT_FLOAT_EQ(Setting->KeyList1[2].Threshold, 0.0f);
    EXPECT_FLOAT_EQ(Setting->KeyList1[2].Scale, 1.0f);
    FDaxSettingValues Back;
    Back.Read(22);
    EXPECT_EQ(*Back.GetKeySlot(22, false), N("Home")) << "read back it is the first key";
    EXPECT_TRUE(Back.GetKeySlot(22, true)->IsNone());

    // Both slots: primary first.
    *Record.GetKeySlot(66, false) = N("Tab");
    *Record.GetKeySlot(66, true) = N("Delete");
    Record.Apply(66);
    ASSERT_EQ(Setting->KeyList1.size(), 5u);
    EXPECT_EQ(Setting->KeyList1[3].KeyName, N("Tab"));
    EXPECT_EQ(Setting->KeyList1[3].VKey, 72);
    EXPECT_EQ(Setting->KeyList1[4].KeyName, N("Delete"));

    // Pad items: 71..86 carry 28..43, 89..117 carry 44..72.
    *Record.GetPadSlot(117) = N("XboxTypeS_Start");
    Record.Apply(117);
    *Record.GetPadSlot(71) = N("XboxTypeS_DPad_Up");
    Record.Apply(71);
    *Record.GetPadSlot(75) = FName();
    Record.Apply(75);
    // Item 117 replaced both buttons of action 72 with one. Item 75 carries action 32, so its
    // empty slot took XboxTypeS_A away. What is left stands in the order of the Apply calls.
    ASSERT_EQ(Setting->KeyList4.size(), 2u);
    EXPECT_EQ(Setting->KeyList4[0].KeyName, N("XboxTypeS_Start"));
    EXPECT_EQ(Setting->KeyList4[0].VKey, 72);
    EXPECT_EQ(Setting->KeyList4[1].KeyName, N("XboxTypeS_DPad_Up"));
    EXPECT_EQ(Setting->KeyList4[1].VKey, 28);
}

TEST_F(DaxSettingAssignments, ItemActionsAndMouseContexts)
{
    struct FCase
    {
        int32 Item, Action;
    };
    // Key items carry their number plus 6, pad items up to 86 their number minus 43, and those
    // from 89 on their number minus 45, so item 89 gives 44. The sticks, 87 and 88, and the mouse
    // items have no single action and answer 0.
    for (const FCase& C : {FCase{21, 0}, FCase{22, 28}, FCase{66, 72}, FCase{67, 73}, FCase{68, 0},
                           FCase{71, 28}, FCase{86, 43}, FCase{87, 0}, FCase{88, 0}, FCase{89, 44},
                           FCase{117, 72}, FCase{118, 73}, FCase{121, 0}})
        EXPECT_EQ(DaxSettings_ActionOfItem(C.Item), C.Action) << C.Item;
    EXPECT_EQ(DaxSettings_MouseButton(121), N("LeftMouseButton"));
    EXPECT_EQ(DaxSettings_MouseButton(130), N("MouseScrollDown"));
    EXPECT_EQ(DaxSettings_MouseButton(132), N("RightMouseButton"));
    EXPECT_TRUE(DaxSettings_MouseButton(136).IsNone());
    // The length of a context is the highest mouse value valid for its items. An item without a
    // context, such as 120, gets an empty list.
    EXPECT_EQ(DaxSettings_MouseContext(125).size(), 15u);
    EXPECT_EQ(DaxSettings_MouseContext(126).size(), 14u);
    EXPECT_EQ(DaxSettings_MouseContext(135).size(), 5u);
    EXPECT_TRUE(DaxSettings_MouseContext(120).empty());
    const int32 Kinds[2][4] = {{1, 2, 4, 3}, {5, 6, 8, 7}};
    for (int32 Slot = 0; Slot < 4; ++Slot)
    {
        EXPECT_EQ(DaxSettings_StickKind(87, Slot), Kinds[0][Slot]);
        EXPECT_EQ(DaxSettings_StickKind(88, Slot), Kinds[1][Slot]);
    }
    // Kinds start at 1, so 0 can stand for a slot or an item that does not belong to a stick.
    EXPECT_EQ(DaxSettings_StickKind(87, 4), 0);
    EXPECT_EQ(DaxSettings_StickKind(89, 0), 0);
}

// ---- The shipped key setting ----

namespace
{
// Content/Config/DefaultKeySetting.ini as the game reads it: the settings
// file made from it in a scratch game tree.
class ShippedKeySetting : public DaxSettingAssignments
{
protected:
    // The working directory has to change before the ini names are used, so that the file is made
    // inside the scratch tree. If the ASSERT fails, the test body is skipped but TearDown still
    // runs, and by then Saved is set.
    void SetUp() override
    {
        DaxSettingAssignments::SetUp();
        Dir.Write("Game/QuorGame/Config/DefaultKeySetting.ini", ContentConfigFile("DefaultKeySetting.ini"));
        // The file has no content of its own to give; it is written so that the folder exists and
        // can become the working directory.
        Dir.Write("Game/Binaries/.keep", "");
        Saved = std::filesystem::current_path();
        std::filesystem::current_path(Dir.Path / "Game" / "Binaries");
        ASSERT_TRUE(GConfig->EnsureFromDefault(QuorKeySetting_GetIniName(),
                                               QuorKeySetting_GetDefaultIniName(), true));
        Setting->LoadConfig();
    }
    void TearDown() override
    {
        // Unloaded while the working directory is still the one the file was loaded under. The
        // directory belongs to the whole process, so later tests need the old one back.
        GConfig->UnloadFile(QuorKeySetting_GetIniName());
        std::filesystem::current_path(Saved);
        DaxSettingAssignments::TearDown();
    }
    std::filesystem::path Saved;
};

template <class T> bool SameList(const TArray<T>& A, const TArray<T>& B);
// Floats are compared exactly, which fits lists whose values are meant to be carried over
// unchanged.
bool SameBinding(const FQuorKeyBind& A, const FQuorKeyBind& B)
{
    return A.KeyName == B.KeyName && A.VKey == B.VKey && A.Threshold == B.Threshold && A.Scale == B.Scale;
}
bool SameBinding(const FQuorKeyComboBind& A, const FQuorKeyComboBind& B)
{
    return A.KeyNames == B.KeyNames && A.VKey == B.VKey;
}
bool SameBinding(const FQuorAxisDirBind& A, const FQuorAxisDirBind& B)
{
    return A.Direction == B.Direction && A.AxisName == B.AxisName && A.StartValue == B.StartValue &&
           A.FullValue == B.FullValue;
}
template <class T> bool SameList(const TArray<T>& A, const TArray<T>& B)
{
    // The sizes are compared first because this form of std::equal takes no end for B and would
    // read past a shorter list. Order counts: the same bindings in another order are not the same
    // list.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](const T& X, const T& Y) { return SameBinding(X, Y); });
}

// A record of every default for this keyboard type and pad preset.
FDaxSettingValues AllDefaults(int32 KeyboardType, int32 PadPreset)
{
    FDaxSettingValues Record;
    Record.SetDefault(DAX_SETTING_ALL_ITEMS);
    Record.KeyboardType = KeyboardType;
    Record.PadPreset = PadPreset;
    // The full reset comes first and sets its own keyboard type and preset, so the assignments are
    // taken again for the ones passed in. Starting after item 21 and leaving out 69 and 70 keeps
    // those choices from being reset once more.
    for (int32 Item = 22; Item <= 135; ++Item)
        if (Item != 69 && Item != 70)
            Record.SetDefault(Item);
    return Record;
}
// The assignment parts (keys, pad, sticks, mouse) in which two records
// differ; empty when they agree.
std::string DifferentAssignments(const FDaxSettingValues& A, const FDaxSettingValues& B)
{
    std::string Out;
    const auto Part = [&Out](const char* Name, const void* X, const void* Y, size_t Size)
    {
        // Compares bytes, so a stick factor that changes even in its last bit counts as a
        // difference.
        if (std::memcmp(X, Y, Size) != 0)
            Out += Out.empty() ? Name : std::string(" ") + Name;
    };
    Part("Keys", A.Keys, B.Keys, sizeof(A.Keys));
    Part("KeySoftReset", A.KeySoftReset, B.KeySoftReset, sizeof(A.KeySoftReset));
    Part("PadMenu", A.PadMenu, B.PadMenu, sizeof(A.PadMenu));
    Part("Pad", A.Pad, B.Pad, sizeof(A.Pad));
    Part("PadSoftReset", A.PadSoftReset, B.PadSoftReset, sizeof(A.PadSoftReset));
    Part("MoveStick", &A.MoveStick, &B.MoveStick, sizeof(FDaxStickSlots));
    Part("CameraStick", &A.CameraStick, &B.CameraStick, sizeof(FDaxStickSlots));
    Part("Mouse", A.Mouse, B.Mouse, sizeof(A.Mouse));
    return Out;
}
} // namespace

// Checks the shipped data rather than the code: each keyboard type and pad preset must be
// complete, use keys that may be assigned, and have no key twice within a group.
TEST_F(ShippedKeySetting, EverySetCoversTheRequiredActionsWithoutConflicts)
{
    ASSERT_EQ(Setting->GetKeyboardTypeCount(), QUOR_KEYBOARD_SET_COUNT);
    for (int32 Type = 0; Type < QUOR_KEYBOARD_SET_COUNT; ++Type)
    {
        SCOPED_TRACE(testing::Message() << "keyboard type " << Type);
        ASSERT_NE(Setting->GetDefaultKeyboardSet(Type), nullptr);
        ASSERT_EQ(Setting->GetDefaultKeyboardSet(Type), &Setting->DefaultKeyboardSets[Type]);
        for (int32 Column = 0; Column < QUOR_LANGUAGE_COLUMN_COUNT; ++Column)
            EXPECT_FALSE(Setting->GetKeyboardTypeName(Type, Column).IsEmpty()) << Column;
        FDaxSettingValues Record;
        Record.KeyboardType = Type;
        for (int32 Item = 22; Item <= 67; ++Item)
            Record.SetDefault(Item);
        for (int32 Item = 22; Item <= 66; ++Item)
        {
            SCOPED_TRACE(Item);
            // Item 28 is the one key item allowed to stay without a primary key.
            if (Item != 28)
            {
                EXPECT_FALSE(Record.GetKeySlot(Item, false)->IsNone()) << "a required key";
            }
            for (bool bSecondary : {false, true})
            {
                const FName Key = *Record.GetKeySlot(Item, bSecondary);
                if (Key.IsNone())
                    continue;
                EXPECT_TRUE(Setting->IsAssignableKey(Key, Type)) << Key.ToString().ToUtf8();
                int32 Other = 0;
                bool bOtherSecondary = false;
                // The record holds the whole set by now, so each use of a key is checked against
                // all the others, the item's second slot included.
                EXPECT_EQ(Record.FindAssignConflict(2, Key, Item, bSecondary, Other, bOtherSecondary), 0)
                    << Key.ToString().ToUtf8() << " is also on item " << Other;
            }
        }
        EXPECT_FALSE(Record.KeySoftReset[0].IsNone());
    }
    for (int32 Preset = 1; Preset <= QUOR_PAD_SET_COUNT; ++Preset)
    {
        SCOPED_TRACE(testing::Message() << "pad preset " << Preset);
        FDaxSettingValues Record;
        Record.PadPreset = Preset;
        for (int32 Item = 71; Item <= 118; ++Item)
            Record.SetDefault(Item);
        for (int32 Item = 71; Item <= 117; ++Item)
        {
            SCOPED_TRACE(Item);
            const FName* Button = Record.GetPadSlot(Item);
            // The range also runs over 87 and 88, which are sticks and have no button slot.
            if (!Button)
                continue;
            // Leaves 78, 79 and 89 to 96 as the buttons a preset may omit.
            const bool bRequired = (Item <= 77) || (Item >= 80 && Item <= 86) || Item >= 97;
            if (bRequired)
            {
                EXPECT_FALSE(Button->IsNone()) << "a required button";
            }
            if (Button->IsNone())
                continue;
            EXPECT_TRUE(Setting->IsAssignableKey(*Button, 1)) << Button->ToString().ToUtf8();
            // Works both ways: preset 1 must use the XboxTypeS_ names throughout, and no other
            // preset may use one.
            EXPECT_EQ(Button->ToString().StartsWith(TEXT("XboxTypeS_")), Preset == 1)
                << Button->ToString().ToUtf8();
            int32 Other = 0;
            bool bOtherSecondary = false;
            EXPECT_EQ(Record.FindAssignConflict(3, *Button, Item, false, Other, bOtherSecondary), 0)
                << Button->ToString().ToUtf8() << " is also on item " << Other;
        }
        for (const FDaxStickSlots* Stick : {&Record.MoveStick, &Record.CameraStick})
            for (int32 Slot = 0; Slot < 4; ++Slot)
                EXPECT_FALSE(Stick->Keys[Slot].IsNone()) << Slot;
        EXPECT_FALSE(Record.PadSoftReset[0].IsNone());
    }
    // Every mouse default is an action of its context.
    for (const FQuorKeyBind& Entry : Setting->GetDefaultMouseList())
    {
        // A button occurs in more than one context, so the default passes if its action is found
        // in the list of at least one of that button's items.
        bool bFound = false;
        for (int32 Item = 121; Item <= 135; ++Item)
            if (DaxSettings_MouseButton(Item) == Entry.KeyName)
                for (uint8 Action : DaxSettings_MouseContext(Item))
                    bFound = bFound || Action == Entry.VKey;
        EXPECT_TRUE(bFound) << Entry.KeyName.ToString().ToUtf8() << " " << int32(Entry.VKey);
    }
}

// Ties the running bindings to the default sets. Keyboard type 1 is index 1 of its array, whereas
// pad preset 1 is index 0, because the presets count from 1.
TEST_F(ShippedKeySetting, AFreshGameBindsTheUsKeyboardAndTheXbox360Preset)
{
    EXPECT_TRUE(SameList(Setting->KeyList1, Setting->DefaultKeyboardSets[1].Bindings));
    EXPECT_TRUE(SameList(Setting->ComboList2, Setting->DefaultKeyboardSets[1].Combos));
    EXPECT_TRUE(SameList(Setting->KeyList4, Setting->DefaultPadSets[0].Bindings));
    EXPECT_TRUE(SameList(Setting->ComboList1, Setting->DefaultPadSets[0].Combos));
    EXPECT_TRUE(SameList(Setting->AxisDirList, Setting->DefaultPadSets[0].Analogs));
    TArray<FQuorKeyBind> Mouse;
    for (const FQuorKeyBind& Entry : Setting->KeyList3)
        if (Entry.VKey >= 28)
            Mouse.push_back(Entry);
    EXPECT_TRUE(SameList(Mouse, Setting->GetDefaultMouseList()));

    // So the record's defaults read back from the running bindings as they are.
    const FDaxSettingValues Defaults = AllDefaults(1, 1);
    // Begins as a copy because Read keeps the factors of empty stick slots; in a fresh record
    // those could differ without any binding being wrong.
    FDaxSettingValues Read = Defaults;
    Read.Read(DAX_SETTING_ALL_ITEMS);
    EXPECT_EQ(DifferentAssignments(Read, Defaults), "");
}

TEST_F(ShippedKeySetting, ReadAfterApplyGivesTheRecordBack)
{
    // Another keyboard and pad set, every assignment applied, then read into
    // a fresh record.
    FDaxSettingValues Record = AllDefaults(4, 3);
    *Record.GetKeySlot(40, true) = N("Home");
    *Record.GetMouseSlot(122) = 12;
    // With the extra key and the mouse value above, this moves the record off every shipped set,
    // so reading the defaults instead of the applied bindings would not pass.
    Record.MoveStick.FirstFactors[2] = -0.25f;
    Record.Apply(DAX_SETTING_ALL_ITEMS);
    FDaxSettingValues Back;
    Back.Read(DAX_SETTING_ALL_ITEMS);
    EXPECT_EQ(DifferentAssignments(Back, Record), "");
    EXPECT_EQ(*Back.GetKeySlot(29, true), N("Comma")) << "page up on a German keyboard";
    EXPECT_EQ(*Back.GetPadSlot(75), N("Gamepad_Button1")) << "decide of pad b";
}

// Whether a key may be assigned depends on the keyboard type as well as on its name.
TEST_F(ShippedKeySetting, AssignableKeysAndTypeNames)
{
    struct FCase
    {
        const char* Key;
        int32 Type;
        bool bAssignable;
    };
    // Tilde's place holds the input-method key on Japanese keyboards and a
    // dead key on German ones.
    for (const FCase& C :
         {FCase{"Tilde", 0, false}, FCase{"Tilde", 1, true}, FCase{"Tilde", 4, false},
          FCase{"tilde", 5, true}, FCase{"W", 3, true}, FCase{"Gamepad_Button16", 2, true},
          FCase{"XboxTypeS_BigButton", 1, false}, FCase{"LeftMouseButton", 1, false}, FCase{"", 1, false}})
        EXPECT_EQ(Setting->IsAssignableKey(*C.Key ? N(C.Key) : FName(), C.Type), C.bAssignable)
            << C.Key << " " << C.Type;
    EXPECT_EQ(Setting->GetKeyboardTypeName(4, 4).ToUtf8(), "Deutsch (QWERTZ)");
    // Types and columns outside their tables, on either side for the type, give an empty name.
    EXPECT_TRUE(Setting->GetKeyboardTypeName(6, 0).IsEmpty());
    EXPECT_TRUE(Setting->GetKeyboardTypeName(-1, 0).IsEmpty());
    EXPECT_TRUE(Setting->GetKeyboardTypeName(1, 6).IsEmpty());
}
