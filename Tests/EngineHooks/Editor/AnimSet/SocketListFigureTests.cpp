/*
 * Exports the sockets of the imported sample figure, compares the bytes with a stored sample list,
 * then imports that sample back onto the same mesh. The fixture needs the object system and its
 * classes up before the figure can be imported, and shuts the object system down after the test. A
 * fixture-update run rewrites the stored sample from the fresh export before the comparison.
 */
#include "EngineHooks/Editor/AnimSet/SocketListFile.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
const std::string GSample = VDK_SOURCE_DIR "/Content/Editor/Samples/SocketList_CC0010_SK_00.vkt";

class SocketListFigureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        FMeshImportResult Figure;
        FString Error;
        ASSERT_TRUE(ImportMeshFile(FString::FromUtf8(VDK_FIGURE_DIR "/CC0010_SK_00.gltf"),
                                   CreatePackage(TEXT("CC0010_00_00")), {TEXT("CC0010_SK_00"), TEXT("")}, Figure,
                                   Error))
            << Error.ToUtf8();
        Mesh = Figure.SkeletalMesh;
        ASSERT_NE(Mesh, nullptr);
        // An empty list would let the round trip pass without comparing a single socket.
        ASSERT_FALSE(Mesh->Sockets.empty());
    }
    void TearDown() override { UObject::StaticExit(); }

    FTestScratchDir Scratch;
    USkeletalMesh* Mesh = nullptr;
};

TEST_F(SocketListFigureTest, TheSampleListIsTheFiguresSocketsAndImportsOntoItUnchanged)
{
    const std::string Written = (Scratch.Path / SocketList_DefaultFileName(*Mesh).ToUtf8()).string();
    ASSERT_TRUE(SocketList_Export(*Mesh, FString::FromUtf8(Written)).IsEmpty());
    std::ifstream In(Written, std::ios::binary);
    const std::string Bytes(std::istreambuf_iterator<char>(In), {});
    // The temporary stream is closed at the end of its statement, so the read below already sees
    // the new bytes.
    if (ShouldUpdateFixtures())
        std::ofstream(GSample, std::ios::binary) << Bytes;
    std::ifstream SampleIn(GSample, std::ios::binary);
    EXPECT_EQ(Bytes, std::string(std::istreambuf_iterator<char>(SampleIn), {}));

    const TArray<USkeletalMeshSocket*> Before = Mesh->Sockets;
    TArray<FString> Messages;
    FSocketListUI UI;
    UI.ShowMessage = [&](const FString& Message) { Messages.push_back(Message); };
    // Answers every bone question with a cancel, so a bone name that does not match the skeleton
    // makes the import fail.
    UI.ChooseBone = [](const FString&, const FString&, const TArray<FString>&, int32&) { return false; };
    ASSERT_TRUE(SocketList_Import(*Mesh, FString::FromUtf8(GSample), UI));
    EXPECT_TRUE(Messages.empty());
    ASSERT_EQ(Mesh->Sockets.size(), Before.size());
    for (size_t I = 0; I < Before.size(); ++I)
    {
        EXPECT_EQ(Mesh->Sockets[I]->SocketName, Before[I]->SocketName);
        EXPECT_EQ(Mesh->Sockets[I]->BoneName, Before[I]->BoneName);
        // The list stores six decimals, hence a tolerance for location and scale; rotations are
        // written as integers and must match exactly.
        EXPECT_TRUE(Mesh->Sockets[I]->RelativeLocation.Equals(Before[I]->RelativeLocation, 1e-6f));
        EXPECT_EQ(Mesh->Sockets[I]->RelativeRotation, Before[I]->RelativeRotation);
        EXPECT_TRUE(Mesh->Sockets[I]->RelativeScale.Equals(Before[I]->RelativeScale, 1e-6f));
    }
}
} // namespace
