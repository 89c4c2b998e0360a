// The game's fixture scenes of Tests/Fixtures/UI read with the game widget
// classes and hold what the window tests build on.
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Tests/Platform/Engine/UISceneTestKit.h"
#include "Tests/Platform/Render/RecordingTestKit.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts the base fixture before registering the classes, and releases the scene
// fixtures before the base shuts down, so setup and teardown run in opposite orders.
class UIFixtureScenesTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        UObject::StaticInitClasses();
    }
    void TearDown() override
    {
        UIFixture_Release();
        FRecordingRenderTest::TearDown();
    }
    // Gives null for a null scene, an id that is not found or a widget of another class, so one
    // null check on the result covers all three.
    template <class T> static T* Find(UUIScene* Scene, int32 Id)
    {
        return Cast<T>(Scene ? Scene->FindChildById(Id) : nullptr);
    }
};

TEST_F(UIFixtureScenesTest, TheWidgetSceneHoldsPanelsImageTextsNumberAndNestedList)
{
    FString Error;
    UUIScene* Scene = UIFixture_OpenScene("UI_TEST_WIDGETS", "widgets_01", Error);
    ASSERT_NE(Scene, nullptr) << Error.ToUtf8();
    EXPECT_TRUE(Scene->IsA<UPellUIScene>());
    struct FPanel
    {
        int32 Id;
        const char* Name;
        uint8 Curve;
        // The panels follow one another: each delay is the previous delay plus the previous
        // duration, 0 + 6 = 6 and then 6 + 9 = 15.
        float Duration, Delay;
    } Panels[] = {{10, "start", 0, 6, 0}, {11, "main", 1, 9, 6}, {12, "end", 2, 6, 15}};
    for (const FPanel& P : Panels)
    {
        auto* Panel = Find<UPellUIAnimPanel>(Scene, P.Id);
        ASSERT_NE(Panel, nullptr) << P.Name;
        EXPECT_EQ(Panel->m_Name, FString::FromUtf8(P.Name));
        EXPECT_EQ(Panel->m_Curve, P.Curve);
        // Exact comparison works here because small whole numbers have an exact float form.
        EXPECT_EQ(Panel->m_Duration, P.Duration);
        EXPECT_EQ(Panel->m_Delay, P.Delay);
    }
    // Panel 10 was asserted non-null in the loop above, so it can be used directly.
    EXPECT_EQ(Find<UPellUIAnimPanel>(Scene, 10)->GetRight(), 600.0f);

    auto* Image = Find<UPellUIImage>(Scene, 20);
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(Image->GetSurface(), UIFixture_DigitTexture());
    ASSERT_NE(Find<UPellUIText>(Scene, 30), nullptr);
    EXPECT_EQ(Find<UPellUIText>(Scene, 30)->m_MsgLabel, TEXT("caption_test_01"));
    ASSERT_NE(Find<UPellUITextBox>(Scene, 31), nullptr);
    EXPECT_EQ(Find<UPellUITextBox>(Scene, 31)->m_Text, TEXT("ab"));

    auto* Score = Find<UPellUIBitmapFont>(Scene, 40);
    ASSERT_NE(Score, nullptr);
    ASSERT_NE(Score->m_DigitTexture, nullptr);
    EXPECT_EQ(Score->m_DigitTexture->GetSurfaceWidth(), 512u);
    EXPECT_EQ(Score->m_CellSize, 64);

    auto* List = Find<UPellUIList>(Scene, 50);
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->m_RowCount, 3);
    EXPECT_EQ(List->m_ColumnCount, 2);
    // The size is asserted, not just expected, because the next line indexes child 2.
    ASSERT_EQ(List->GetChildren().size(), 3u);
    auto* Nested = Cast<UPellUIList>(List->GetChildren()[2]);
    ASSERT_NE(Nested, nullptr);
    EXPECT_EQ(Nested->m_RowCount, 2);
    // The search starts at the nested list, so item 54 has to be found below it and not merely
    // somewhere in the scene. Its expected left edge adds up to 312.
    EXPECT_EQ(Nested->FindChildById(54)->GetLeft(), 240.0f + 70.0f + 2.0f);
}

TEST_F(UIFixtureScenesTest, TheSelectSceneHasFourRowsAndItsThreePanels)
{
    FString Error;
    UUIScene* Scene = UIFixture_OpenScene("UI_TEST_SELECT", "select_01", Error);
    ASSERT_NE(Scene, nullptr) << Error.ToUtf8();
    for (int32 Id : {1, 2, 3})
        EXPECT_NE(Find<UPellUIAnimPanel>(Scene, Id), nullptr) << Id;
    EXPECT_EQ(Find<UPellUIAnimPanel>(Scene, 2)->m_Delay, 3.0f);
    auto* Rows = Find<UPellUIList>(Scene, 10);
    ASSERT_NE(Rows, nullptr);
    EXPECT_EQ(Rows->m_RowCount, 4);
    EXPECT_EQ(Rows->m_ColumnCount, 1);
    EXPECT_NE(Find<UPellUIText>(Scene, 11), nullptr);
    EXPECT_NE(Find<UPellUIImage>(Scene, 12), nullptr);
}
} // namespace
