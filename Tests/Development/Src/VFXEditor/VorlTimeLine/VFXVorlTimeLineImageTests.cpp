// The Vorl time line as the designer sees it: the frame drawn with the
// icon atlases of the content on llvmpipe, against a PNG fixture.
#include "Tests/Development/Src/VFXEditor/VorlTimeLine/VorlTimeLineTestKit.h"

#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Tests/Support/ImageTestSupport.h"

namespace
{
// Draws one timeline through a real canvas and compares the pixels read back with a stored
// picture. The content's PNG atlases are lent to the On and Off textures for the drawing and taken
// back at the end. The tracks are chosen to show an expanded row, a selected bar, a disabled track
// and a director in one picture.
TEST_F(FVorlTimeLineTest, ViewMatchesItsPicture)
{
    FImageTestContext Context(740, 200);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UFont* Font = nullptr;
    ASSERT_TRUE(ImportEditorSmallFont(Font));
    // The import can succeed and still give no font, and without its labels the picture could not
    // match.
    if (!Font)
        GTEST_SKIP() << "no editor font on this machine";
    Engine->SmallFont = Font;
    // The content's atlases behind the view's textures.
    const FString Dir = FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/Editor/VFXResources/");
    FString Error;
    UTexture2D* OnPng = ImportTexture2DFromPng(GetTransientPackage(), FName(TEXT("OnPng")), Dir + TEXT("on.png"), Error);
    ASSERT_NE(OnPng, nullptr) << Error.ToUtf8();
    UTexture2D* OffPng =
        ImportTexture2DFromPng(GetTransientPackage(), FName(TEXT("OffPng")), Dir + TEXT("off.png"), Error);
    ASSERT_NE(OffPng, nullptr) << Error.ToUtf8();
    Keep(OnPng);
    Keep(OffPng);
    // Point sampling keeps the icons' pixels unblended.
    OnPng->Filter = SF_Point;
    OffPng->Filter = SF_Point;
    // The resources are borrowed just below, so both have to be up to date first.
    OnPng->UpdateResource();
    OffPng->UpdateResource();
    On->Resource = OnPng->Resource;
    Off->Resource = OffPng->Resource;

    UVFXVorl* Vorl = NewVorl(TEXT("EF_TEST_01"));
    auto* Director = Keep(ConstructObject<UVFXTrackDirector>(Vorl));
    Director->m_strName = FName(TEXT("Director"));
    Director->TrackFlags = VORLTRACK_Enabled;
    Vorl->DirectorTrack = Director;
    UVFXTrack* Point = Add<UVFXTrackPoint>(Vorl, TEXT("Point"), 0.1f, 0.6f);
    UVFXTrack* Anim = Add<UVFXTrackAnim>(Vorl, TEXT("Anim_Attack"), 0.0f, 1.2f);
    Add<UVFXTrackEfx>(Vorl, TEXT("Efx_Slash"), 0.4f, 0.45f)->TrackFlags = 0;
    Add<UVFXTrackSound>(Vorl, TEXT("Sound_Swing"), 0.3f, 0.9f);
    FRecordingTimeLineClient& C = Open(Vorl);
    C.SetExpanded(Point, true);
    C.SelectObject(Vorl, Anim);
    C.View->CurrentTime = 0.5f;

    FCanvas Canvas(&Viewport);
    C.Draw(&Viewport, &Canvas);
    // The canvas batches its drawing; read back before the flush, the picture would lack what is
    // still queued.
    Canvas.Flush();
    EXPECT_TRUE(MatchesImageFixture(Context.ReadBack(), "VorlTimeLineView.png"));
    // On and Off get the kit's own resources back, as those of the PNG textures were only
    // borrowed.
    On->Resource = &OnResource;
    Off->Resource = &OffResource;
}
} // namespace
