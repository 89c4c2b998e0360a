// The generic browser's types for the game's assets: what each lists, its
// border, its right-click menu and what editing an asset opens.
#include "Development/Src/QuorEditor/Browser/QuorEditorBrowserTypes.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Platform/Editor/EditorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A menu's items as "id:label" lines.
std::vector<std::string> Items(const FEditorMenu& Menu)
{
    // Puts id, label and order into plain strings, so that a failed comparison shows the two menus
    // in readable form. Kind and help text are left out.
    std::vector<std::string> Out;
    for (const FEditorMenuItem& I : Menu.GetItems())
        Out.push_back(std::to_string(I.Id) + ":" + I.Label.ToUtf8());
    return Out;
}

// Takes the expected lines from the engine's own common menu, so these tests need no change when
// an item is added there.
std::vector<std::string> CommonItems()
{
    WxMBGenericBrowserContext Common;
    Common.AppendCommonObjectItems();
    return Items(Common);
}

// Returns the first registered type that is a T or derives from it, or null if there is none. The
// pointer belongs to the registered list, so callers neither destroy it nor keep it past a reset.
template <class T> T* TypeOf()
{
    for (UGenericBrowserType* Type : GetGenericBrowserTypes())
        if (Type->IsA(T::StaticClass()))
            return static_cast<T*>(Type);
    return nullptr;
}

// Replaces the global hook that opens property windows with one that records the object, so the
// tests can tell what editing would open without any window. The list of browser types is reset on
// both sides of each test, which keeps one test's types from reaching the next.
class QuorBrowserTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        ResetGenericBrowserTypes();
        SavedOpen = GOpenPropertyWindowFrame;
        // The lambda holds this fixture's address, so TearDown must put the saved hook back before
        // the fixture goes away.
        GOpenPropertyWindowFrame = [this](UObject* Object) { Opened.push_back(Object); };
    }
    void TearDown() override
    {
        GOpenPropertyWindowFrame = SavedOpen;
        ResetGenericBrowserTypes();
    }

    std::function<void(UObject*)> SavedOpen;
    // One entry for each call, in order and with repeats, so opening the same object twice shows
    // as two.
    std::vector<UObject*> Opened;
};
} // namespace

TEST_F(QuorBrowserTypeTest, EachAssetTypeListsItsClassWithThePinkBorder)
{
    struct FCase
    {
        const char* What;
        UGenericBrowserType* Type;
        UClass* Supported;
    };
    // The types are looked up while the table is built, after SetUp's reset, so it can't be a
    // static table. A type that isn't registered gives null here and fails in the loop with its
    // label.
    const FCase Cases[] = {
        {"plan data", TypeOf<UQuorEditorGenericBrowserType_QuorPlanData>(), UQuorPlanDataBase::StaticClass()},
        {"battle script", TypeOf<UQuorEditorGenericBrowserType_QuorBattleScript>(),
         UQuorBattleScript::StaticClass()},
        {"message", TypeOf<UQuorEditorGenericBrowserType_QuorMessageResource>(),
         UQuorMessageResource::StaticClass()},
        {"binary", TypeOf<UQuorEditorGenericBrowserType_QuorBinaryResource>(),
         UQuorBinaryResource::StaticClass()},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        ASSERT_NE(C.Type, nullptr);
        // Asserted rather than expected, because the next line takes element 0.
        ASSERT_EQ(C.Type->SupportInfo.size(), 1u);
        const FGenericSupportInfo& Info = C.Type->SupportInfo[0];
        EXPECT_EQ(Info.Class, C.Supported);
        EXPECT_EQ(Info.BorderColor, FColor(255, 128, 192, 255));
        EXPECT_EQ(Info.Flags, 0u);
        EXPECT_NE(Info.ContextMenu, nullptr);
        EXPECT_EQ(Info.Reserved0, 0);
        EXPECT_EQ(Info.Reserved1, 0);

        UObject* Asset = StaticConstructObject(C.Supported);
        ASSERT_NE(Asset, nullptr);
        // Goes the other way round: from an asset of the class back to the type. This would fail
        // if another registered type claimed the class first.
        EXPECT_EQ(FindBrowserTypeFor(Asset), C.Type);
        EXPECT_EQ(C.Type->GetBorderColor(Asset), FColor(255, 128, 192, 255));
        UObject::StaticDestroyObject(Asset);
    }
}

TEST_F(QuorBrowserTypeTest, TheAImapTypeListsNothing)
{
    // The type must be registered even though it supports no class. With no support entry there is
    // also no colour or menu to check.
    UQuorEditorGenericBrowserType_QuorBattleAImap* Type =
        TypeOf<UQuorEditorGenericBrowserType_QuorBattleAImap>();
    ASSERT_NE(Type, nullptr);
    EXPECT_TRUE(Type->SupportInfo.empty());
    // Its menu exists but holds nothing.
    EXPECT_TRUE(WxMBGenericBrowserContext_QuorBattleAImapBase().IsEmpty());
}

TEST_F(QuorBrowserTypeTest, MenusHoldTheCommonItemsAndTheScriptsTestRun)
{
    // The battle script's menu is its own item followed by the common ones, and the comparison is
    // sensitive to that order.
    std::vector<std::string> Script = {"13108:test run script"};
    for (const std::string& Line : CommonItems())
        Script.push_back(Line);
    // Makes sure that the common list isn't empty; otherwise the other three menus would pass by
    // matching nothing against nothing.
    ASSERT_GT(Script.size(), 1u);

    struct FCase
    {
        const char* What;
        UGenericBrowserType* Type;
        std::vector<std::string> Expected;
    };
    const FCase Cases[] = {
        {"plan data", TypeOf<UQuorEditorGenericBrowserType_QuorPlanData>(), CommonItems()},
        {"battle script", TypeOf<UQuorEditorGenericBrowserType_QuorBattleScript>(), Script},
        {"message", TypeOf<UQuorEditorGenericBrowserType_QuorMessageResource>(), CommonItems()},
        {"binary", TypeOf<UQuorEditorGenericBrowserType_QuorBinaryResource>(), CommonItems()},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        ASSERT_NE(C.Type, nullptr);
        ASSERT_EQ(C.Type->SupportInfo.size(), 1u);
        EXPECT_EQ(Items(*C.Type->SupportInfo[0].ContextMenu), C.Expected);
    }
    // Looks at the fields that the "id:label" lines don't carry. The reference points into the
    // menu held by the type, so it is good only while the types are not reset.
    const FEditorMenuItem& TestRun =
        TypeOf<UQuorEditorGenericBrowserType_QuorBattleScript>()->SupportInfo[0].ContextMenu->GetItems()[0];
    EXPECT_EQ(TestRun.Kind, EEditorMenuItemKind::Normal);
    EXPECT_TRUE(TestRun.Help.IsEmpty());
}

TEST_F(QuorBrowserTypeTest, EditingPlanDataOpensAPropertyFrameAndTheOthersNothing)
{
    UObject* Store = ConstructObject<UQuorPlanDataBase>();
    // The same object is edited twice on purpose, to show that an open frame is not reused.
    EXPECT_TRUE(TypeOf<UQuorEditorGenericBrowserType_QuorPlanData>()->ShowObjectEditor(Store));
    EXPECT_TRUE(TypeOf<UQuorEditorGenericBrowserType_QuorPlanData>()->ShowObjectEditor(Store));
    // Each edit opens a frame of its own.
    EXPECT_EQ(Opened, (std::vector<UObject*>{Store, Store}));

    struct FCase
    {
        const char* What;
        UGenericBrowserType* Type;
        UClass* Class;
    };
    const FCase Cases[] = {
        {"battle script", TypeOf<UQuorEditorGenericBrowserType_QuorBattleScript>(),
         UQuorBattleScript::StaticClass()},
        {"message", TypeOf<UQuorEditorGenericBrowserType_QuorMessageResource>(),
         UQuorMessageResource::StaticClass()},
        {"binary", TypeOf<UQuorEditorGenericBrowserType_QuorBinaryResource>(),
         UQuorBinaryResource::StaticClass()},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        UObject* Asset = StaticConstructObject(C.Class);
        // Reported handled, nothing opened.
        EXPECT_TRUE(C.Type->ShowObjectEditor(Asset));
        UObject::StaticDestroyObject(Asset);
    }
    // Still the two entries from the plan data above: a true result from ShowObjectEditor means
    // handled, not that a window was opened.
    EXPECT_EQ(Opened.size(), 2u);

    // Without a window layer nothing opens, and the edit says so.
    GOpenPropertyWindowFrame = nullptr;
    // The hook was cleared just above, and a false result must follow in place of a call through
    // an empty function. TearDown restores the saved hook.
    EXPECT_FALSE(TypeOf<UQuorEditorGenericBrowserType_QuorPlanData>()->ShowObjectEditor(Store));
    UObject::StaticDestroyObject(Store);
}

TEST_F(QuorBrowserTypeTest, TestRunOnFiveScriptsAsksThenDoesNothing)
{
    UGenericBrowserType* Type = TypeOf<UQuorEditorGenericBrowserType_QuorBattleScript>();
    ASSERT_NE(Type, nullptr);
    TArray<UObject*> Scripts;
    // Five objects are enough for the editor to ask before it opens them all.
    for (int32 I = 0; I < 5; ++I)
        Scripts.push_back(ConstructObject<UQuorBattleScript>());

    // Answers are queued before the call that asks. Declining gives false; accepting, queued as 1
    // below, gives true.
    appPushMessageAnswer(0); // declined
    EXPECT_FALSE(appOpenObjectEditorForSelection(Type, Scripts));
    appPushMessageAnswer(1);
    EXPECT_TRUE(appOpenObjectEditorForSelection(Type, Scripts));
    // Holds after both calls: even when accepted, editing a script is reported as handled and
    // opens no frame.
    EXPECT_TRUE(Opened.empty());
    for (UObject* S : Scripts)
        UObject::StaticDestroyObject(S);
}
