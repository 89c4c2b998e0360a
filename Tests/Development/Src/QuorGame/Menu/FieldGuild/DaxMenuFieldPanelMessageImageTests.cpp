// The two message lines as they draw on OpenGL: the content's scene over
// its white tile, the upper line in and the lower line below it, then the
// lower line alone half slid out, pictured against their fixtures.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldManagerTestKit.h"

namespace
{
// The lines' corner of the layout at half scale: x 0..640, y 480..720.
constexpr int32 ShotW = 320, ShotH = 120;
constexpr float ShotTop = 480.0f;

using DaxMenuFieldPanelMessageImageTest = TFieldHudImageTest<FFieldMenuTest>;

TEST_F(DaxMenuFieldPanelMessageImageTest, BothLinesThenTheLowerHalfOut)
{
    FImageTestContext Context(ShotW, ShotH);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    appRegisterEngineClasses();
    ResetGlobalShaderMap();
    ASSERT_NO_FATAL_FAILURE(FieldHud_UseContentWhiteTile());
    Steps(15);
    Fields->SetMessageLabel(true, TEXT("MSG_A"), false);
    Fields->SetMessageLabel(false, TEXT("MSG_B"), false);
    Steps(60); // in and typed out
    Shoot(Context, ShotW, ShotH, ShotTop, "FieldMessageBothLines.png");

    Fields->ClearMessage(true);
    Steps(60);
    auto* Panel = MessagePanel();
    ASSERT_NE(Panel, nullptr);
    Panel->Lines[1].Slide = DAXMSG_SLIDE_IN / 2.0f;
    Shoot(Context, ShotW, ShotH, ShotTop, "FieldMessageLowerHalfOut.png");
}
} // namespace
