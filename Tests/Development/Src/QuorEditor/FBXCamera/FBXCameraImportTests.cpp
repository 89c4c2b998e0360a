/*
 * Imports a sample FBX scene into a camera data asset and checks the models, cameras, curves and
 * clips it gives, and the view worked out from them at chosen times. The fixture sets up the
 * object system and a fresh asset for each test and shuts the system down afterwards. One test
 * imports by file path, the others hand over the scene's bytes with an optional clip list. Refused
 * input must leave an error text and the asset as it was.
 */
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Tests/Support/TestSupport.h"

#include <fstream>
#include <iterator>
#include <string>

namespace
{
const std::string GCameraDir = VDK_CAMERA_DIR;

std::string ReadSample(const char* Name)
{
    // Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
    // string, so callers have to check for that.
    std::ifstream In(GCameraDir + "/" + Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

class FBXCameraImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Touches the class before the classes are initialised, so that it is registered by then.
        UQvFBXCameraData::StaticClass();
        UObject::StaticInitClasses();
        Data = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    }
    // Shuts down the object system, so Data must not be used after this.
    void TearDown() override { UObject::StaticExit(); }
    bool Import(const std::string& Fbx, const std::optional<FString>& Clips)
    {
        // No list at all (nullopt) is a valid request, while a list without clips is an error.
        return ImportFBXCameraMemory(Fbx.data(), Fbx.size(), Clips, Data, Error);
    }

    UQvFBXCameraData* Data = nullptr;
    FString Error;
};

TEST_F(FBXCameraImportTest, SampleSceneGivesItsCamerasClipsAndDuration)
{
    // No clip list is passed here, yet two clips result; the same scene handed over as bytes
    // without a list gives one clip, as the next test shows.
    ASSERT_TRUE(ImportFBXCameraFile(FString::FromUtf8(GCameraDir + "/CAM_SAMPLE_00.fbx"), Data, Error))
        << Error.ToUtf8();
    // 180 frames in 6 seconds: the description counts 30 frames a second.
    EXPECT_EQ(Data->GetDesc().ToUtf8(), "6.00 Sec/ 180 Frame");
    EXPECT_FLOAT_EQ(Data->StartTime, 0.0f);
    EXPECT_FLOAT_EQ(Data->EndTime, 6.0f);
    ASSERT_EQ(Data->Models.size(), 3u);
    const int32 CamA = Data->FindModel(FName(TEXT("CamA"))), Target = Data->FindModel(FName(TEXT("CamA_Target"))),
                CamB = Data->FindModel(FName(TEXT("CamB")));
    // The indices are used to reach into arrays below, so a model that was not found must stop the
    // test here.
    ASSERT_GE(CamA, 0);
    ASSERT_GE(Target, 0);
    ASSERT_GE(CamB, 0);
    ASSERT_EQ(Data->Cameras.size(), 2u);
    // FindCamera takes a model's index and gives the camera's. Interest is a model index again,
    // with -1 for a camera without a target.
    const FQvFBXCamera& A = Data->Cameras[size_t(Data->FindCamera(CamA))];
    const FQvFBXCamera& B = Data->Cameras[size_t(Data->FindCamera(CamB))];
    EXPECT_EQ(A.Interest, Target);
    EXPECT_EQ(B.Interest, -1);
    EXPECT_NEAR(A.FieldOfView, 60.0f, 1e-3f);
    EXPECT_NEAR(B.FieldOfView, 45.0f, 1e-3f);
    EXPECT_EQ(A.Roll, 0.0f);
    ASSERT_EQ(Data->Clips.size(), 2u);
    EXPECT_EQ(Data->Clips[0].Camera, Data->FindCamera(CamA));
    EXPECT_EQ(Data->Clips[1].Camera, Data->FindCamera(CamB));
    EXPECT_FLOAT_EQ(Data->Clips[0].Stop, 3.0f);
    EXPECT_FLOAT_EQ(Data->Clips[1].Start, 3.0f);

    // CamA's X moves on a linear curve, its other channels stay static.
    const FQvFBXModel& MA = Data->Models[size_t(CamA)];
    // A channel holds the index of its curve, or -1 if it has none and keeps its static value.
    ASSERT_GE(MA.ChannelCurves[QVCH_TranslationX], 0);
    for (int32 C : {QVCH_TranslationY, QVCH_TranslationZ, QVCH_RotationX, QVCH_RotationY, QVCH_ScaleX})
        EXPECT_EQ(MA.ChannelCurves[C], -1) << C;
    EXPECT_NEAR(Data->EvalCurve(MA.ChannelCurves[QVCH_TranslationX], 1.5f), -200.0f, 1e-3f);
    // CamB turns about the file's Y: the rotator's pitch turns the other way.
    const FQvFBXModel& MB = Data->Models[size_t(CamB)];
    ASSERT_GE(MB.ChannelCurves[QVCH_RotationY], 0);
    // The turn is 90 degrees over 6 seconds, so at 4.5 s it is 90 * 4.5 / 6 = 67.5, negative for
    // the rotator.
    EXPECT_NEAR(Data->EvalCurve(MB.ChannelCurves[QVCH_RotationY], 4.5f), -67.5f, 1e-2f);

    FMatrix M;
    float Roll = 0, Fov = 0;
    // CamA at 1.5 s, at (-200, 150, 600) in the file, looks at the origin.
    ASSERT_EQ(Data->Calc(1.5f, M, Roll, Fov), Data->FindCamera(CamA));
    EXPECT_NEAR(Fov, 60.0f, 1e-3f);
    // The file's Y and Z change places: (-200, 150, 600) becomes (-200, 600, 150).
    const FVector Place(-200, 600, 150); // engine axes
    // The distance to the origin is 650, so the unit direction is about (0.31, -0.92, -0.23).
    const FVector Look = (FVector(0, 0, 0) - Place) * (1.0f / Place.Size());
    EXPECT_NEAR((M.GetOrigin() - Place).Size(), 0.0f, 1e-2f);
    EXPECT_NEAR((M.GetAxis(0) - Look).Size(), 0.0f, 1e-4f);
    // CamB at 6 s has turned 90 about the file's Y: it looks along the file's -Z, the engine's -Y.
    ASSERT_EQ(Data->Calc(5.99f, M, Roll, Fov), Data->FindCamera(CamB));
    EXPECT_NEAR((M.GetAxis(0) - FVector(0, -1, 0)).Size(), 0.0f, 1e-2f);
    EXPECT_NEAR((M.GetOrigin() - FVector(0, -800, 200)).Size(), 0.0f, 1e-2f);
}

TEST_F(FBXCameraImportTest, WithoutAClipListOneClipOfTheFirstCameraCoversTheAnimation)
{
    ASSERT_TRUE(Import(ReadSample("CAM_SAMPLE_00.fbx"), std::nullopt)) << Error.ToUtf8();
    ASSERT_EQ(Data->Clips.size(), 1u);
    EXPECT_EQ(Data->Clips[0].Camera, 0);
    EXPECT_FLOAT_EQ(Data->Clips[0].Start, 0.0f);
    EXPECT_FLOAT_EQ(Data->Clips[0].Stop, 6.0f);
    EXPECT_FLOAT_EQ(Data->GetDuration(), 6.0f);
}

TEST_F(FBXCameraImportTest, BadInputIsRefusedAndTheAssetKept)
{
    const std::string Sample = ReadSample("CAM_SAMPLE_00.fbx");
    // An unread sample would make the clip list cases fail for the wrong reason.
    ASSERT_FALSE(Sample.empty());
    // Marks the asset with values that an import would replace, so a refusal that had already
    // written to it shows.
    Data->StartTime = 7;
    Data->Models.resize(1);
    const struct
    {
        std::string Fbx;
        std::optional<FString> Clips;
        std::string Fault;
    } Cases[] = {
        {Sample, FString(TEXT("CamA 0 3\nCamX 3 6\n")), "line 2: CamX is not a camera of the file"},
        {Sample, FString(TEXT("CamA_Target 0 3\n")), "line 1: CamA_Target is not a camera"},
        {Sample, FString(TEXT("CamA 0\n")), "line 1: must be \"camera start end\""},
        {Sample, FString(TEXT("# only a comment\n\nCamA 0 3 4\n")), "line 3: must be"},
        {Sample, FString(TEXT("CamA zero 3\n")), "line 1: the start is not a number"},
        {Sample, FString(TEXT("CamA 3 1\n")), "line 1: the clip ends before it starts"},
        {Sample, FString(TEXT("# none\n")), "the clip list holds no clips"},
        {"; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXVersion: 7400\n}\n", std::nullopt, ""},
        {"not a scene", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Fault);
        // Cleared so that a message from the case before cannot pass for this one's.
        Error = FString();
        EXPECT_FALSE(Import(C.Fbx, C.Clips));
        EXPECT_FALSE(Error.IsEmpty());
        EXPECT_NE(Error.ToUtf8().find(C.Fault), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Data->StartTime, 7.0f);
        EXPECT_EQ(Data->Models.size(), 1u);
    }
}
} // namespace
