#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/EditorMessage.h"

#include <gtest/gtest.h>

namespace
{
// Answers the number of tokens of its parameters and keeps what it was given.
class UEditorTestEchoCommandlet : public UCommandlet
{
    DECLARE_CLASS(UEditorTestEchoCommandlet, UCommandlet, CLASS_None, EditorTests)

public:
    int32 Main(const FString& Params) override
    {
        LastParams = Params;
        TArray<FString> Tokens;
        TArray<FString> Switches;
        ParseCommandLine(*Params, Tokens, Switches);
        return int32(Tokens.size());
    }
    static FString LastParams;
};
FString UEditorTestEchoCommandlet::LastParams;

class UEditorTestAbstractCommandlet : public UCommandlet
{
    DECLARE_CLASS(UEditorTestAbstractCommandlet, UCommandlet, CLASS_Abstract, EditorTests)
};

class UEditorTestNotACommandlet : public UObject
{
    DECLARE_CLASS(UEditorTestNotACommandlet, UObject, CLASS_None, EditorTests)
};
} // namespace

IMPLEMENT_CLASS(UEditorTestEchoCommandlet)
IMPLEMENT_CLASS(UEditorTestAbstractCommandlet)
IMPLEMENT_CLASS(UEditorTestNotACommandlet)

namespace
{
class CommandletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        appSetEditorMessageSink([this](const FString& Text) { Messages.push_back(Text); });
    }
    void TearDown() override { appSetEditorMessageSink(nullptr); }
    TArray<FString> Messages;
};

TEST(CommandLineSplitter, TokensAndSwitches)
{
    const struct
    {
        const char16_t* Line;
        TArray<FString> Tokens;
        TArray<FString> Switches;
    } Cases[] = {
        {u"", {}, {}},
        {u"JA", {FString(u"JA")}, {}},
        {u"  ja   -ALL  /x ", {FString(u"ja")}, {FString(u"ALL"), FString(u"x")}},
        {u"-source=/a/b file", {FString(u"file")}, {FString(u"source=/a/b")}},
        {u"-source=\"/a b/c\" \"two words\"", {FString(u"two words")}, {FString(u"source=/a b/c")}},
        {u"- /", {}, {FString(), FString()}},
    };
    for (const auto& C : Cases)
    {
        TArray<FString> Tokens;
        TArray<FString> Switches;
        UCommandlet::ParseCommandLine(C.Line, Tokens, Switches);
        EXPECT_EQ(Tokens, C.Tokens) << FString(C.Line).ToUtf8();
        EXPECT_EQ(Switches, C.Switches) << FString(C.Line).ToUtf8();
    }
}

TEST_F(CommandletTest, FoundByNameWithOrWithoutTheCommandletEnding)
{
    EXPECT_EQ(FindCommandletClass(FString(u"EditorTestEcho")), UEditorTestEchoCommandlet::StaticClass());
    EXPECT_EQ(FindCommandletClass(FString(u"editortestechocommandlet")),
              UEditorTestEchoCommandlet::StaticClass());
    EXPECT_EQ(FindCommandletClass(FString(u"EditorTests.EditorTestEcho")),
              UEditorTestEchoCommandlet::StaticClass());
    EXPECT_EQ(FindCommandletClass(FString(u"EditorTestAbstract")), nullptr);
    EXPECT_EQ(FindCommandletClass(FString(u"EditorTestNotACommandlet")), nullptr);
    EXPECT_EQ(FindCommandletClass(FString(u"Nothing")), nullptr);
    EXPECT_EQ(FindCommandletClass(FString()), nullptr);
}

TEST_F(CommandletTest, RunPassesTheRestOfTheLineAndAnswersMain)
{
    EXPECT_EQ(RunCommandlet(FString(u"EditorTestEcho  a b -c")), 2);
    EXPECT_EQ(UEditorTestEchoCommandlet::LastParams.Str(), u"a b -c");
    EXPECT_EQ(RunCommandlet(FString(u"EditorTestEcho")), 0);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CommandletTest, RunReportsAMissingOrUnknownCommandlet)
{
    EXPECT_EQ(RunCommandlet(FString()), 1);
    EXPECT_EQ(RunCommandlet(FString(u"Nothing at all")), 1);
    EXPECT_EQ(RunCommandlet(FString(u"EditorTestAbstract")), 1);
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_EQ(Messages[0].Str(), u"No commandlet given. Usage: VendrakeEd <Commandlet> [parameters]");
    EXPECT_EQ(Messages[1].Str(), u"Can't find commandlet Nothing");
}
} // namespace
