// The editor program's start-up with the particle editor wired in: a
// particle system opened through its browser type's open-editor call comes
// up in the game's particle editor, under the editor's main frame.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Development/Src/VFXEditor/Cascade/WxVFXCascadeTestKit.h"
#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

namespace
{
class WxVFXCascadeStartupTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        PrepareCascadeTree(Tree.Path);
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        VendrakeEd_RegisterClasses();
    }
    void TearDown() override
    {
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        VendrakeEd_CloseEditor();
        GetCascadeWindowHooks() = FCascadeWindowHooks();
        GetParticleSystemEditorHooks() = FParticleSystemEditorHooks();
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        FDialogTest::TearDown();
    }
};

TEST_F(WxVFXCascadeStartupTest, TheBrowsersOpenOfTheSpriteSampleOpensTheGamesEditor)
{
    ASSERT_TRUE(VendrakeEd_OpenEditor(TEXT("")));
    WxEditorFrame* Main = GetEditorFrame();
    ASSERT_NE(Main, nullptr);

    UParticleSystem* System = LoadParticleSample("PS_Sprite.t3d");
    ASSERT_NE(System, nullptr);

    // The browser's type for the system, and its open-editor call.
    UGenericBrowserType* Type = FindBrowserTypeFor(System);
    ASSERT_NE(Type, nullptr);
    EXPECT_TRUE(Type->IsA(UGenericBrowserType_ParticleSystem::StaticClass()));
    ASSERT_TRUE(Type->ShowObjectEditor(System));
    WxEditor_ProcessEvents(20);
    const auto FramesOn = [&]
    {
        TArray<WxVFXCascade*> Found;
        for (wxWindow* Top : wxTopLevelWindows)
            if (auto* Frame = dynamic_cast<WxVFXCascade*>(Top); Frame && Frame->PartSys == System)
                Found.push_back(Frame);
        return Found;
    };
    const TArray<WxVFXCascade*> Opened = FramesOn();
    ASSERT_EQ(Opened.size(), 1u);
    WxVFXCascade* Frame = Opened[0];
    EXPECT_EQ(Frame->GetParent(), Main);
    EXPECT_EQ(Frame->GetTitle(), ToWx(System->GetPathName()));
    EXPECT_NE(Frame->GetVFXPreviewClient(), nullptr);
    ASSERT_NE(Frame->PartSysComp, nullptr);
    EXPECT_EQ(Frame->PartSysComp->Template, System);

    // Opened again: the same frame comes to the front, no second one.
    EXPECT_FALSE(Type->ShowObjectEditor(System));
    WxEditor_ProcessEvents(20);
    EXPECT_EQ(FramesOn().size(), 1u);
    System->RemoveFromRoot();
}
} // namespace
