// The browser types of the animation-expression assets and the FBX camera
// data: what they list, their menu, and the "Import" command over the
// sample files and broken ones.
#include "Development/Src/QuorEditor/Browser/AnimAssetBrowserTypes.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Ends with a slash, because the tests append the bare file name.
const FString GSamples = FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Samples/");

// Finds the registered browser type by class; IsA makes the cast valid. It returns null when the
// type is not registered, which only the first test checks, so the others depend on the
// registration done in SetUp.
template <class T> T* TypeOf()
{
    for (UGenericBrowserType* Type : GetGenericBrowserTypes())
        if (Type->IsA(T::StaticClass()))
            return static_cast<T*>(Type);
    return nullptr;
}

// Writes each menu item as "id:label", so order, command and text are compared together.
std::vector<std::string> Items(const FEditorMenu& Menu)
{
    std::vector<std::string> Out;
    for (const FEditorMenuItem& I : Menu.GetItems())
        Out.push_back(std::to_string(I.Id) + ":" + I.Label.ToUtf8());
    return Out;
}

// Replaces the property window, the message box and the file dialog with recorders, so that
// commands run without a user and each test can see what would have been shown.
class AnimAssetBrowserTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both classes are named and initialised before the list of browser types is reset, so
        // that TypeOf() can find them in it.
        UGenericBrowserType_AnimExpressionAsset::StaticClass();
        UGenericBrowserType_QvFBXCameraData::StaticClass();
        UObject::StaticInitClasses();
        ResetGenericBrowserTypes();
        // The hook is a global, so the earlier one is kept here and put back in TearDown.
        SavedOpen = GOpenPropertyWindowFrame;
        GOpenPropertyWindowFrame = [this](UObject* Object) { Opened.push_back(Object); };
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Messages.push_back(Text.ToUtf8());
                return int32(AMA_OK);
            });
        // Plays the user in the file dialog: a path in Answer is picked, an empty Answer is a
        // cancel. The request is noted as mode, title, filter and folder, separated by bars.
        appSetFileDialogHandler(
            [this](bool bSave, const FString& Title, const FString& Wildcard, const FString& Dir,
                   FString& OutPath)
            {
                Dialogs.push_back((bSave ? "save|" : "open|") + Title.ToUtf8() + "|" + Wildcard.ToUtf8() +
                                  "|" + Dir.ToUtf8());
                OutPath = Answer;
                return !Answer.IsEmpty();
            });
        // The assets are held only by plain pointers in the fixture, so they are rooted to keep
        // garbage collection from taking them during a test.
        Expression = ConstructObject<UAnimExpressionAsset>(GetTransientPackage());
        Expression->AddToRoot();
        Camera = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
        Camera->AddToRoot();
    }
    void TearDown() override
    {
        Expression->RemoveFromRoot();
        Camera->RemoveFromRoot();
        // The handlers capture the fixture's pointer and would dangle once it is destroyed, so
        // they are removed before that.
        appSetFileDialogHandler(nullptr);
        appSetMessageBoxHandler(nullptr);
        appClearScriptedAnswers();
        GOpenPropertyWindowFrame = SavedOpen;
        ResetGenericBrowserTypes();
    }

    std::function<void(UObject*)> SavedOpen;
    std::vector<UObject*> Opened;
    std::vector<std::string> Messages;
    std::vector<std::string> Dialogs;
    FString Answer;
    UAnimExpressionAsset* Expression = nullptr;
    UQvFBXCameraData* Camera = nullptr;
};
} // namespace

TEST_F(AnimAssetBrowserTypeTest, EachTypeListsItsClassInYellowWithImportAboveTheCommonItems)
{
    // The expectation is built from the common items themselves, so a change in that menu does not
    // need to be repeated here.
    WxMBGenericBrowserContext Common;
    Common.AppendCommonObjectItems();
    std::vector<std::string> Expected = Items(Common);
    // "Import" takes the place of the common items' property item (one id).
    ASSERT_EQ(Expected[0].rfind(std::to_string(IDM_ANIMASSET_IMPORT) + ":", 0), 0u);
    // The id is written out as a number, so a changed command id shows up here even if the menu
    // and the constant change together.
    Expected[0] = "13109:Import";

    struct FCase
    {
        const char* What;
        UGenericBrowserType* Type;
        UObject* Asset;
    };
    const FCase Cases[] = {
        {"expression", TypeOf<UGenericBrowserType_AnimExpressionAsset>(), Expression},
        {"camera", TypeOf<UGenericBrowserType_QvFBXCameraData>(), Camera},
    };
    for (const FCase& C : Cases)
    {
        ASSERT_NE(C.Type, nullptr) << C.What;
        EXPECT_EQ(FindBrowserTypeFor(C.Asset), C.Type) << C.What;
        ASSERT_EQ(C.Type->SupportInfo.size(), 1u) << C.What;
        const FGenericSupportInfo& Info = C.Type->SupportInfo[0];
        EXPECT_EQ(Info.Flags, 0u) << C.What;
        const FColor Border = C.Type->GetBorderColor(C.Asset);
        EXPECT_EQ((std::vector<int>{Border.R, Border.G, Border.B, Border.A}),
                  (std::vector<int>{255, 255, 0, 255}))
            << C.What;
        ASSERT_NE(Info.ContextMenu, nullptr) << C.What;
        EXPECT_EQ(Items(*Info.ContextMenu), Expected) << C.What;
    }
    // Each type has to refuse the other's asset; sharing one command id must not make them
    // interchangeable.
    EXPECT_FALSE(TypeOf<UGenericBrowserType_AnimExpressionAsset>()->Supports(Camera));
}

TEST_F(AnimAssetBrowserTypeTest, ImportAsksForTheFileAndFillsTheAsset)
{
    // The answer is set before the command because the dialog is asked during the call.
    Answer = GSamples + TEXT("JawFollowsHead.expr");
    TypeOf<UGenericBrowserType_AnimExpressionAsset>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Expression);
    ASSERT_EQ(Dialogs.size(), 1u);
    // The text ends with a bar because the folder passed to the dialog is empty. The filter offers
    // the asset's own extension first, then all files.
    EXPECT_EQ(Dialogs[0], "open|" + LocalizeUnrealEd(TEXT("Import")).ToUtf8() +
                              "|AnimExpressionAsset (*.expr)|*.expr|All Files|*.*|");
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(Expression->Expressions.size(), 1u);
    EXPECT_FALSE(Expression->ExprNodes.empty());
    EXPECT_EQ(Expression->BoneNames.size(), 2u); // jaw and head

    Answer = GSamples + TEXT("CAM_SAMPLE_00.cam");
    TypeOf<UGenericBrowserType_QvFBXCameraData>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Camera);
    // Dialogs keeps growing through the test, so the camera's request is the second one.
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[1],
              "open|" + LocalizeUnrealEd(TEXT("Import")).ToUtf8() + "|Camera (*.cam)|*.cam|All Files|*.*|");
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Camera->Clips.size(), 2u); // CamA, then CamB
    EXPECT_FLOAT_EQ(Camera->GetDuration(), 6.0f);
}

TEST_F(AnimAssetBrowserTypeTest, ABadFileOrACancelLeavesTheAssetAsItWas)
{
    FTestScratchDir Dir;
    // The expression breaks off after an open parenthesis, so it cannot be parsed. The camera file
    // below is well-formed XML with the expected sections, but they are all empty.
    Dir.Write("bad.expr", "[EXPRESSION]\njaw.roty=head.kine.local.roty*(\n");
    Dir.Write("bad.cam", "<quorcam><models/><cameras/><curves/></quorcam>");
    // Recognisable values are set beforehand, so an import that clears or half fills the asset
    // before it finds the error is caught.
    Expression->UnitScale = 3.0f;
    Expression->BoneNames = {FString(TEXT("kept"))};
    Camera->Clips.resize(1);
    Camera->StartTime = 1.0f;

    struct FCase
    {
        const char* What;
        std::string File; // empty: the dialog is cancelled
        bool bMessage;
    };
    // The name serves three purposes: it selects the file, an empty one stands for a cancel, and
    // it is the text the message has to contain.
    const FCase Cases[] = {
        {"cancelled", "", false},
        {"missing file", "missing", true},
        {"bad file", "bad", true},
    };
    for (const FCase& C : Cases)
    {
        Messages.clear();
        const FString Base = FString::FromUtf8((Dir.Path / C.File).string().c_str());
        // One base name is used for both assets with their own extensions; "missing" exists with
        // neither.
        Answer = C.File.empty() ? FString() : Base + TEXT(".expr");
        TypeOf<UGenericBrowserType_AnimExpressionAsset>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT,
                                                                               Expression);
        Answer = C.File.empty() ? FString() : Base + TEXT(".cam");
        TypeOf<UGenericBrowserType_QvFBXCameraData>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Camera);

        // One message per asset, hence two per round, and none after a cancel. Messages is cleared
        // at the start of each round, so the count does not add up over the cases.
        EXPECT_EQ(Messages.size(), C.bMessage ? 2u : 0u) << C.What;
        for (const std::string& M : Messages)
            EXPECT_NE(M.find(C.File), std::string::npos) << C.What << ": the message names the file: " << M;
        EXPECT_FLOAT_EQ(Expression->UnitScale, 3.0f) << C.What;
        EXPECT_EQ(Expression->BoneNames.size(), 1u) << C.What;
        EXPECT_TRUE(Expression->Expressions.empty()) << C.What;
        EXPECT_EQ(Camera->Clips.size(), 1u) << C.What;
        EXPECT_FLOAT_EQ(Camera->StartTime, 1.0f) << C.What;
    }
}

TEST_F(AnimAssetBrowserTypeTest, OtherCommandsAndOtherObjectsDoNothing)
{
    auto* Other = ConstructObject<UQuorBattleScript>(GetTransientPackage());
    // A valid file is ready to be picked, so a command that wrongly went ahead would fill the
    // asset and not fail unnoticed.
    Answer = GSamples + TEXT("CAM_SAMPLE_00.cam");
    // Four calls must be ignored: an unrelated object, the other type's asset, an unknown command
    // id and a null object.
    TypeOf<UGenericBrowserType_QvFBXCameraData>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Other);
    TypeOf<UGenericBrowserType_AnimExpressionAsset>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Camera);
    TypeOf<UGenericBrowserType_QvFBXCameraData>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT + 1, Camera);
    TypeOf<UGenericBrowserType_QvFBXCameraData>()->InvokeCustomCommand(IDM_ANIMASSET_IMPORT, nullptr);
    // The object and the command have to be checked before the user is asked for a file, so not
    // even the dialog may appear.
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_TRUE(Camera->Clips.empty());
    UObject::StaticDestroyObject(Other);
}

TEST_F(AnimAssetBrowserTypeTest, EditingAnExpressionOpensNothingAndCameraDataItsPropertyWindow)
{
    auto* ExpressionType = TypeOf<UGenericBrowserType_AnimExpressionAsset>();
    // The true result says the request was dealt with, although no window opens; the double click
    // after it must be just as quiet.
    EXPECT_TRUE(ExpressionType->ShowObjectEditor(Expression)); // handled, nothing opened
    ExpressionType->DoubleClick(Expression);
    EXPECT_TRUE(Opened.empty());
    TypeOf<UGenericBrowserType_QvFBXCameraData>()->DoubleClick(Camera);
    // Exactly one window is expected, for the camera itself, so the expression's calls before it
    // must have added nothing.
    EXPECT_EQ(Opened, std::vector<UObject*>{Camera});
    EXPECT_TRUE(Dialogs.empty());
}
