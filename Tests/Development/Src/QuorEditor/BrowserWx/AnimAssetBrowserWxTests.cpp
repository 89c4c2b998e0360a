// The expression and camera assets in the generic browser window: their
// yellow borders, the "Import" item of their right-click menu and what the
// command does with the sample files and a broken one.
// Engine headers before wx headers: wx has DECLARE_CLASS macros of its own.
#include "Development/Src/QuorEditor/Browser/AnimAssetBrowserTypes.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"

#include "Tests/Platform/Editor/Wx/WxBrowserTestKit.h"

#include <wx/menu.h>

namespace
{
// Ends in a slash, as file names are appended directly.
const std::string GSamples = VDK_SOURCE_DIR "/Content/Editor/Samples/";

class AnimAssetBrowserWxTest : public FBrowserWindowTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        // These two calls come before StaticInitClasses and ResetGenericBrowserTypes, so both
        // browser type classes exist by the time those run.
        UGenericBrowserType_AnimExpressionAsset::StaticClass();
        UGenericBrowserType_QvFBXCameraData::StaticClass();
        UObject::StaticInitClasses();
        ResetGenericBrowserTypes();
        StartEditorWithPackage(TEXT("AnimAssetPkg"));
        const EObjectFlags Flags = RF_Public | RF_Standalone | RF_Transactional;
        // The assets are made before the window opens, so its first listing can already show them.
        Expression = ConstructObject<UAnimExpressionAsset>(Package, FName(TEXT("JawFollowsHead")), Flags);
        Camera = ConstructObject<UQvFBXCameraData>(Package, FName(TEXT("CAM_SAMPLE_00")), Flags);
        OpenBrowser();
    }
    void TearDown() override
    {
        // Drops answers a failed test left in the queue, which would otherwise be handed to a
        // later test's dialog.
        appClearScriptedAnswers();
        // The window that shows the assets is closed before the collection that can free them.
        CloseBrowserAndPackage();
        ResetGenericBrowserTypes();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    // Picks the object, then its right-click menu's "Import" with the file answered.
    void ImportThroughMenu(UObject* Object, const std::string& File)
    {
        Browser->SelectObject(Object);
        std::unique_ptr<wxMenu> Menu(Browser->MakeContextMenu(Object));
        // A failed ASSERT here returns from this helper, not from the test, so the calling test
        // carries on to its own checks.
        ASSERT_NE(Menu, nullptr);
        wxMenuItem* First = Menu->FindItemByPosition(0);
        ASSERT_EQ(First->GetId(), IDM_ANIMASSET_IMPORT);
        ASSERT_EQ(FromWx(First->GetItemLabelText()).ToUtf8(), "Import");
        // The answer is queued first because ProcessCommand asks for the file while it runs.
        appPushFileDialogAnswer(FString::FromUtf8(File));
        Browser->ProcessCommand(First->GetId());
        EXPECT_EQ(appNumFileDialogAnswers(), 0) << "the command asked for no file";
    }

    UAnimExpressionAsset* Expression = nullptr;
    UQvFBXCameraData* Camera = nullptr;
};
} // namespace

TEST_F(AnimAssetBrowserWxTest, ListsBothAssetsWithYellowBorders)
{
    ASSERT_EQ(Browser->GetListedObjects().size(), 2u);
    for (UObject* Object : {static_cast<UObject*>(Expression), static_cast<UObject*>(Camera)})
    {
        const FColor Border = WxGenericBrowser::GetBorderColor(Object);
        EXPECT_EQ((std::array<int, 4>{Border.R, Border.G, Border.B, Border.A}),
                  (std::array<int, 4>{255, 255, 0, 255}));
        std::unique_ptr<wxMenu> Menu(Browser->MakeContextMenu(Object));
        ASSERT_NE(Menu, nullptr);
        EXPECT_EQ(FromWx(Menu->FindItemByPosition(0)->GetItemLabelText()).ToUtf8(), "Import");
        EXPECT_NE(Menu->FindItem(IDM_GB_RENAME), nullptr); // the common items follow
    }
    Browser->SelectObject(Camera);
    // Refresh just marks the window for repainting; the events have to be processed before the
    // picture is compared.
    Frame->Refresh();
    WxEditor_ProcessEvents(200);
    EXPECT_TRUE(MatchesShot(Frame, "AnimAssetBrowserList.png"));
}

TEST_F(AnimAssetBrowserWxTest, ImportFillsTheSelectedAssetsFromTheSamples)
{
    ImportThroughMenu(Expression, GSamples + "JawFollowsHead.expr");
    ImportThroughMenu(Camera, GSamples + "CAM_SAMPLE_00.cam");
    EXPECT_TRUE(Messages.empty());
    // These counts and the duration below are those of the sample files, so editing a sample can
    // mean updating them.
    EXPECT_EQ(Expression->Expressions.size(), 1u);
    EXPECT_EQ(Expression->BoneNames.size(), 2u);
    EXPECT_EQ(Camera->Clips.size(), 2u);
    EXPECT_FLOAT_EQ(Camera->GetDuration(), 6.0f);
    // The assets stay where they were, filled in place.
    EXPECT_EQ(StaticFindObject(nullptr, Package, FString(TEXT("CAM_SAMPLE_00"))), Camera);
}

TEST_F(AnimAssetBrowserWxTest, ABrokenFileLeavesTheAssetAndShowsItsFault)
{
    // A good import first, so the test can see whether the broken file takes anything away.
    ImportThroughMenu(Camera, GSamples + "CAM_SAMPLE_00.cam");
    ASSERT_EQ(Camera->Clips.size(), 2u);
    Tree.Write("broken.cam",
               "<quorcam><models><model name='A'/></models><cameras/><curves/><clips/></quorcam>");
    ImportThroughMenu(Camera, (Tree.Path / "broken.cam").string());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("broken.cam"), std::string::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("line 1"), std::string::npos) << Messages[0];
    // Two clips and a duration of 6 are still the sample's values: the broken file, whose clips
    // element is empty, must not reach the asset even in part.
    EXPECT_EQ(Camera->Clips.size(), 2u);
    EXPECT_FLOAT_EQ(Camera->GetDuration(), 6.0f);
}
