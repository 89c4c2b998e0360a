#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/SoundImport.h"
#include "Platform/Engine/SoundCue.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
class SoundImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterSoundClasses();
        UObject::StaticInitClasses();
        Package = CreatePackage(TEXT("SoundImportTestPackage"));
        Package->AddToRoot();
    }
    void TearDown() override
    {
        Package->RemoveFromRoot();
        Package->MarkPendingKill();
        UObject::CollectGarbage();
    }
    UPackage* Package = nullptr;
};
} // namespace

TEST_F(SoundImportTest, WaveTakesTheFileDurationAndChannels)
{
    FString Error;
    const FString Tone = FString::FromUtf8(std::string(VDK_TONE_DIR) + "/tone440_mono.ogg");
    USoundNodeWave* Wave = ImportSoundWave(Package, TEXT("Tone"), Tone, Error);
    ASSERT_NE(Wave, nullptr) << Error.ToUtf8();
    EXPECT_EQ(Wave->GetOuter(), Package);
    EXPECT_NEAR(Wave->Duration, 0.5f, 1e-4f);
    EXPECT_EQ(Wave->NumChannels, 1);
    EXPECT_EQ(Wave->SampleRate, 44100);
    ASSERT_NE(Wave->GetOggData(), nullptr);
}

// A file that does not decode is refused naming it, and leaves no wave behind.
TEST_F(SoundImportTest, BadFilesAreRefusedWithTheirNameAndLeaveNothing)
{
    FTestScratchDir Scratch;
    Scratch.Write("not-ogg.ogg", "plain text, not a sound");
    Scratch.Write("empty.ogg", "");
    const std::string Missing = (Scratch.Path / "missing.ogg").string();
    for (const std::string& Path :
         {(Scratch.Path / "not-ogg.ogg").string(), (Scratch.Path / "empty.ogg").string(), Missing})
    {
        const int32 Before = UObject::GetObjectCount();
        FString Error;
        EXPECT_EQ(ImportSoundWave(Package, TEXT("Bad"), FString::FromUtf8(Path), Error), nullptr) << Path;
        EXPECT_NE(Error.ToUtf8().find(Path), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(UObject::GetObjectCount(), Before) << Path;
    }
}
