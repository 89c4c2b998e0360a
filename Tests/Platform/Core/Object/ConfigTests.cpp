/*
 * Takes config objects through a full cycle: write an ini file, empty GConfig, construct an object
 * so that it picks up the file's values, save the object, then read the result back through a new
 * object and straight from GConfig. Both tests use the one IniPath, so each writes the file before
 * its first Reset. The Reset after a save matters as much: without it the checks could be met from
 * what GConfig holds in memory.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"

namespace
{
using ConfigTest = FObjectTest;

const FString IniPath = TEXT("..\\QuorGame\\Config\\QuorVdkTest.ini");

TEST_F(ConfigTest, ConfigClassesReadTheirSectionsSuperFirst)
{
    EXPECT_EQ(UObject::GetConfigFilename(TEXT("VdkTest")), IniPath);
    ASSERT_TRUE(GFileManager->SaveStringToFile(TEXT("[VdkTest.TestConfig]\n"
                                                    "Level=3\n"
                                                    "Title=Hello there\n"
                                                    "bSwitch=True\n"
                                                    "NotConfig=9\n"
                                                    "[VdkTest.TestConfigChild]\n"
                                                    "Level=4\n"),
                                               IniPath));
    GConfig->Reset(); // the class defaults read the file before it existed
    UTestConfig* Parent = ConstructObject<UTestConfig>();
    EXPECT_EQ(Parent->Level, 3);
    EXPECT_EQ(Parent->Title.Str(), u"Hello there");
    EXPECT_TRUE(Parent->bSwitch);
    // The file gives NotConfig=9, yet the value stays 0: a key in the section is ignored unless
    // its property is a config property.
    EXPECT_EQ(Parent->NotConfig, 0);
    UTestConfigChild* Child = ConstructObject<UTestConfigChild>();
    // The child's section has only Level, so 4 replaces the parent's 3, while Title falls through
    // to the parent section.
    EXPECT_EQ(Child->Level, 4);
    EXPECT_EQ(Child->Title.Str(), u"Hello there");

    // Each value goes back where it was read from.
    Child->Level = 5;
    Child->Title = TEXT("Changed");
    Child->bSwitch = 0;
    Child->SaveConfig();
    GConfig->Reset();
    UTestConfigChild* Again = ConstructObject<UTestConfigChild>();
    EXPECT_EQ(Again->Level, 5);
    EXPECT_EQ(Again->Title.Str(), u"Changed");
    EXPECT_FALSE(Again->bSwitch);
    int32 ParentLevel = 0;
    // Level was found in the child's section, so 5 was written there and the parent keeps 3. Title
    // came from the parent's section, so "Changed" lands there.
    EXPECT_TRUE(GConfig->GetInt(TEXT("VdkTest.TestConfig"), TEXT("Level"), ParentLevel, IniPath));
    EXPECT_EQ(ParentLevel, 3);
    FString Title;
    EXPECT_TRUE(GConfig->GetString(TEXT("VdkTest.TestConfig"), TEXT("Title"), Title, IniPath));
    EXPECT_EQ(Title.Str(), u"Changed");
}
TEST_F(ConfigTest, ArraysAreWrittenOneLinePerElement)
{
    ASSERT_TRUE(GFileManager->SaveStringToFile(TEXT("[VdkTest.TestConfig]\nTags=old\nLevel=1\n"), IniPath));
    GConfig->Reset();
    UTestConfig* Obj = ConstructObject<UTestConfig>();
    ASSERT_EQ(Obj->Tags.size(), 1u);
    // The empty middle element must get a line of its own: three elements give three Tags lines,
    // and dropping the empty one would give two.
    Obj->Tags = {FString(TEXT("a b")), FString(TEXT("")), FString(TEXT("c"))};
    Obj->SaveConfig();
    GConfig->Reset();
    TArray<FString> Lines;
    EXPECT_TRUE(GConfig->GetArray(TEXT("VdkTest.TestConfig"), TEXT("Tags"), Lines, IniPath));
    EXPECT_EQ(Lines, Obj->Tags);
    UTestConfig* Again = ConstructObject<UTestConfig>();
    EXPECT_EQ(Again->Tags, Obj->Tags);
    // Saving the changed Tags must leave the other key of the section as it was.
    EXPECT_EQ(Again->Level, 1);

    Again->Tags.clear();
    Again->SaveConfig();
    GConfig->Reset();
    EXPECT_FALSE(GConfig->GetArray(TEXT("VdkTest.TestConfig"), TEXT("Tags"), Lines, IniPath))
        << "an empty array leaves no lines";
}
} // namespace
