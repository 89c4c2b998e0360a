/*
 * Checks the counted output behind the Miles driver calls, and the mappings from channels to
 * speaker class and from class to movie layout. The user count is global: the first acquire opens
 * an output or borrows that of the current audio device, later ones only count, and the last
 * release closes it or gives it back. The fixture tests start from zero users, so teardown
 * releases whatever a test leaves.
 */
#include "EngineHooks/Integration/SoundDriver.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/EngineGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// OpenAL Soft's null output: a device that opens everywhere and plays nothing.
class SoundDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before a device opens, since OpenAL Soft reads the variable when it starts up; the 1
        // replaces a value already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        appSetCommandLine(TEXT("Vendrake"));
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT keeps its users, and the next test would then start
        // with a count above zero.
        while (GetMilesDriverUserCount() > 0)
            ReleaseMilesDigitalDriver();
        appSetCommandLine(TEXT("Vendrake"));
    }
};

TEST_F(SoundDriverTest, TheFirstUserOpensTheOutputAndTheLastClosesIt)
{
    ASSERT_EQ(GetAudioDevice(), nullptr); // no device: the driver opens its own
    EXPECT_EQ(GetMilesDigitalDriver(), nullptr);
    AcquireMilesDigitalDriver();
    FAudioBackend* Output = GetMilesDigitalDriver();
    ASSERT_NE(Output, nullptr);
    EXPECT_TRUE(Output->IsOpen());
    EXPECT_EQ(GetMilesSpeakerClass(), 1); // stereo
    AcquireMilesDigitalDriver();
    EXPECT_EQ(GetMilesDigitalDriver(), Output); // the same output, counted
    EXPECT_EQ(GetMilesDriverUserCount(), 2);
    ReleaseMilesDigitalDriver();
    EXPECT_EQ(GetMilesDigitalDriver(), Output);
    ReleaseMilesDigitalDriver();
    EXPECT_EQ(GetMilesDriverUserCount(), 0);
    EXPECT_EQ(GetMilesDigitalDriver(), nullptr);
    // A release too many changes nothing.
    ReleaseMilesDigitalDriver();
    EXPECT_EQ(GetMilesDriverUserCount(), 0);
}

TEST_F(SoundDriverTest, TheFirstUserTakesTheAudioDevicesOutput)
{
    FAudioDevice Device;
    ASSERT_TRUE(Device.Init(false));
    ASSERT_NE(Device.GetBackend(), nullptr);
    AcquireMilesDigitalDriver();
    EXPECT_EQ(GetMilesDigitalDriver(), Device.GetBackend());
    ReleaseMilesDigitalDriver();
    EXPECT_EQ(GetMilesDigitalDriver(), nullptr);
    EXPECT_TRUE(Device.GetBackend() && Device.GetBackend()->IsOpen()); // given back, not closed
    Device.Teardown();
}

TEST_F(SoundDriverTest, UnderNoSoundTheDriverOpensNothing)
{
    appSetCommandLine(TEXT("Vendrake -nosound"));
    AcquireMilesDigitalDriver();
    EXPECT_EQ(GetMilesDriverUserCount(), 1);
    EXPECT_EQ(GetMilesDigitalDriver(), nullptr);
    // Movie sound counts as one more user, so the count goes 1, 2, 1, 0 although no output was
    // opened.
    MovieSound_Setup();
    EXPECT_EQ(GetMilesDriverUserCount(), 2);
    MovieSound_Teardown();
    ReleaseMilesDigitalDriver();
    EXPECT_EQ(GetMilesDriverUserCount(), 0);
}

TEST(SoundDriver, SpeakerClassesAndMovieLayouts)
{
    const struct
    {
        int32 Channels, Class;
    } Classes[] = {{1, 0}, {2, 1}, {4, 2}, {6, 2}, {8, 2}};
    for (const auto& C : Classes)
        EXPECT_EQ(SpeakerClassOfChannels(C.Channels), C.Class) << C.Channels;

    FAudioDevice Stereo; // never opened: no surround capability
    // Without a device the class is passed through as the layout; a device without surround brings
    // class 2 down to layout 1.
    const struct
    {
        int32 Class;
        const FAudioDevice* Device;
        int32 Layout;
    } Layouts[] = {{0, nullptr, 0}, {1, nullptr, 1}, {2, nullptr, 2},
                   {0, &Stereo, 0}, {1, &Stereo, 1}, {2, &Stereo, 1}};
    for (const auto& L : Layouts)
        EXPECT_EQ(GetMovieSoundLayout(L.Class, L.Device), L.Layout) << L.Class << (L.Device ? " device" : "");
}
} // namespace
