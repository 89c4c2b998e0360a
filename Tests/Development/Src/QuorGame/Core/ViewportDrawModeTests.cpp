/*
 * Registers named draw modes in one shared table and checks which mode stays current as names are
 * registered again. The fixture creates the table before each test and destroys it afterwards, so
 * indices start at 0.
 */
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"

#include <gtest/gtest.h>

namespace
{
class ViewportDrawModeTest : public ::testing::Test
{
protected:
    void SetUp() override { FViewportDrawModeTable::Create(); }
    void TearDown() override { FViewportDrawModeTable::Destroy(); }
    static FViewportDrawMode Mode(const TCHAR* Name, int32 Id) { return FViewportDrawMode{Name, Id}; }
};
} // namespace

TEST_F(ViewportDrawModeTest, ReplacingTheCurrentModeKeepsItCurrent)
{
    EXPECT_EQ(RegisterViewportDrawMode(Mode(TEXT("DEFAULT"), 1)), 0);
    EXPECT_EQ(RegisterViewportDrawMode(Mode(TEXT("SAVE"), 2)), 1);
    SetViewportDrawMode(TEXT("default"));
    EXPECT_EQ(GetCurrentViewportDrawModeId(), 1);

    // The name matches whatever its case. The old entry goes and the new one is appended, hence
    // index 1 with still two modes.
    EXPECT_EQ(RegisterViewportDrawMode(Mode(TEXT("Default"), 3)), 1);
    EXPECT_EQ(FViewportDrawModeTable::Get()->Num(), 2);
    EXPECT_EQ(GetCurrentViewportDrawModeId(), 3);
}

TEST_F(ViewportDrawModeTest, ReplacingAnEarlierModeMovesTheCurrentIndexDown)
{
    RegisterViewportDrawMode(Mode(TEXT("A"), 1));
    RegisterViewportDrawMode(Mode(TEXT("B"), 2));
    SetViewportDrawMode(TEXT("B"));
    // Removing A shifts B from index 1 to 0, and the current index must follow.
    RegisterViewportDrawMode(Mode(TEXT("A"), 3));
    EXPECT_EQ(GetCurrentViewportDrawModeId(), 2);
}

TEST_F(ViewportDrawModeTest, UnknownNamesAndAMissingTableAreIgnored)
{
    SetViewportDrawMode(TEXT("NONE"));
    EXPECT_EQ(GetCurrentViewportDrawMode(), nullptr);
    FViewportDrawModeTable::Destroy();
    EXPECT_EQ(RegisterViewportDrawMode(Mode(TEXT("DEFAULT"), 1)), -1);
    EXPECT_EQ(GetCurrentViewportDrawModeId(), -1);
}
