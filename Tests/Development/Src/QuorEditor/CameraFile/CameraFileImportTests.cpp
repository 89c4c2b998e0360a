/*
 * Feeds camera texts to ImportQvFBXCameraText and files to ImportQvFBXCameraFile, then checks the
 * models, cameras, curves and clips left in a UQvFBXCameraData. Small string builders put the XML
 * together, so a case spells out little more than the part it is about. The fixture makes a new
 * asset for each test and clears the error text before a text import. Links inside the asset are
 * indices into its arrays, with -1 for none, so expected numbers follow from the order of elements
 * in the text. A refused import must leave the asset as it was.
 */
#include "Development/Src/QuorEditor/CameraFile/CameraFileImport.h"
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Tests/Support/TestSupport.h"

#include <cfloat>
#include <string>

namespace
{
const std::string GSampleCam = std::string(VDK_SOURCE_DIR) + "/Content/Editor/Samples/CAM_SAMPLE_00.cam";
const std::string GSampleFbx = std::string(VDK_CAMERA_DIR) + "/CAM_SAMPLE_00.fbx";

// Nine channel attributes with unit scale and no rotation or translation. Name and parent are left
// out, so a bad case can drop the name and keep the rest valid. The string has to stand above
// GTwoCameras, whose initializer calls Model and so reads it: globals of one file are built in the
// order they are written.
const std::string GModel = "sx=\"1\" sy=\"1\" sz=\"1\" rx=\"0\" ry=\"0\" rz=\"0\" tx=\"0\" ty=\"0\" tz=\"0\"";
// The attributes of a valid key except its time, which Key adds. Cases that need another mode, or
// none, write their keys by hand.
const std::string GKey = "interpolation=\"Linear\" value=\"1\" left=\"0\" right=\"0\"";

// The arguments go into the markup without escaping, so a name with a quote, < or & would break
// the XML. An empty parent makes a root model.
std::string Model(const std::string& Name, const std::string& Parent = "")
{
    return "<model name=\"" + Name + "\" parent=\"" + Parent + "\" " + GModel + "/>";
}
std::string Key(const std::string& Time)
{
    return "<key " + GKey + " time=\"" + Time + "\"/>";
}
// Keys is finished markup and may be empty, which gives a curve element with no keys in it.
std::string Curve(const std::string& Owner, const std::string& Track, const std::string& Keys)
{
    return "<curve owner=\"" + Owner + "\" track=\"" + Track + "\">" + Keys + "</curve>";
}

// A camera file of the four sections, each on a line of its own: the
// sections start at lines 3, 4, 5 and 6.
std::string Cam(const std::string& Models, const std::string& Cameras = "", const std::string& Curves = "",
                const std::string& Clips = "")
{
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<quorcam>\n<models>" + Models +
           "</models>\n<cameras>" + Cameras + "</cameras>\n<curves>" + Curves + "</curves>\n<clips>" + Clips +
           "</clips>\n</quorcam>\n";
}

// Two cameras on models A and B, a target T.
const std::string GTwoCameras = Model("A") + Model("T") + Model("B", "A");
// The models are numbered A 0, T 1 and B 2, the cameras A 0 and B 1. B thus has one number as a
// model and another as a camera, which shows up a mix of the two. T has no camera, which the
// refused curve and clip cases rely on.
const std::string GTwoCamerasCameras = "<camera name=\"A\" interest=\"T\" roll=\"5\" fov=\"60\"/>"
                                       "<camera name=\"B\" interest=\"\" roll=\"0\" fov=\"45\"/>";

class CameraFileImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The class is asked for before StaticInitClasses and the object is made after it; the
        // returned class itself is not used.
        UQvFBXCameraData::StaticClass();
        UObject::StaticInitClasses();
        Data = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    }
    void TearDown() override { UObject::StaticExit(); }

    bool Import(const std::string& Text)
    {
        // Some tests import in a loop. Clearing the text first makes sure that a message found
        // afterwards comes from this call and not from an earlier case.
        Error = FString();
        return ImportQvFBXCameraText(Text, Data, Error);
    }
    int32 FindModel(const TCHAR* Name) const { return Data->FindModel(FName(Name)); }

    UQvFBXCameraData* Data = nullptr;
    FString Error;
};

TEST_F(CameraFileImportTest, SampleCamFileGivesWhatTheSampleFbxGives)
{
    ASSERT_TRUE(ImportQvFBXCameraFile(FString::FromUtf8(GSampleCam), Data, Error)) << Error.ToUtf8();
    // The FBX result goes into a second asset, since both are needed side by side until the last
    // Calc.
    UQvFBXCameraData* Fbx = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    ASSERT_TRUE(ImportFBXCameraFile(FString::FromUtf8(GSampleFbx), Fbx, Error)) << Error.ToUtf8();

    // A fixed text, because the comparisons below would also pass if both importers were wrong in
    // the same way. 180 frames in 6 seconds is 30 frames a second.
    EXPECT_EQ(Data->GetDesc().ToUtf8(), "6.00 Sec/ 180 Frame");
    EXPECT_EQ(Data->GetDuration(), Fbx->GetDuration());
    EXPECT_EQ(Data->StartTime, Fbx->StartTime);
    EXPECT_EQ(Data->EndTime, Fbx->EndTime);

    // Turns an index into a name, with "-" for no model, so a failure prints names instead of bare
    // numbers and a parent of -1 does not reach into the array.
    const auto ModelName = [](const UQvFBXCameraData* D, int32 Model)
    { return Model < 0 ? std::string("-") : D->Models[size_t(Model)].Name.ToString().ToUtf8(); };
    ASSERT_EQ(Data->Models.size(), Fbx->Models.size());
    for (size_t M = 0; M < Data->Models.size(); ++M)
    {
        // Names are compared at the same index, so both importers must agree on the order of the
        // models, not just on the set.
        EXPECT_EQ(ModelName(Data, int32(M)), ModelName(Fbx, int32(M)));
        EXPECT_EQ(ModelName(Data, Data->Models[M].Parent), ModelName(Fbx, Fbx->Models[M].Parent));
    }
    ASSERT_EQ(Data->Cameras.size(), Fbx->Cameras.size());
    for (size_t C = 0; C < Data->Cameras.size(); ++C)
    {
        SCOPED_TRACE(C);
        const FQvFBXCamera &Ours = Data->Cameras[C], &Theirs = Fbx->Cameras[C];
        EXPECT_EQ(ModelName(Data, Ours.Model), ModelName(Fbx, Theirs.Model));
        EXPECT_EQ(ModelName(Data, Ours.Interest), ModelName(Fbx, Theirs.Interest));
        EXPECT_NEAR(Ours.FieldOfView, Theirs.FieldOfView, 1e-3f);
        EXPECT_EQ(Ours.Roll, Theirs.Roll);
    }
    ASSERT_EQ(Data->Clips.size(), Fbx->Clips.size());
    for (size_t C = 0; C < Data->Clips.size(); ++C)
    {
        // Camera is compared as a plain index. That is meaningful because the cameras were matched
        // one by one above.
        EXPECT_EQ(Data->Clips[C].Camera, Fbx->Clips[C].Camera);
        EXPECT_EQ(Data->Clips[C].Start, Fbx->Clips[C].Start);
        EXPECT_EQ(Data->Clips[C].Stop, Fbx->Clips[C].Stop);
    }
    // The live camera's place, view and field of view agree over the time line.
    for (const float Time : {0.0f, 1.5f, 2.9f, 3.0f, 4.5f, 5.99f})
    {
        SCOPED_TRACE(Time);
        FMatrix Ours, Theirs;
        float OurRoll = 0, OurFov = 0, TheirRoll = 0, TheirFov = 0;
        // A different result from Calc ends the test here, before the matrices and angles it fills
        // are compared.
        ASSERT_EQ(Data->Calc(Time, Ours, OurRoll, OurFov), Fbx->Calc(Time, Theirs, TheirRoll, TheirFov));
        EXPECT_NEAR(OurFov, TheirFov, 1e-3f);
        EXPECT_EQ(OurRoll, TheirRoll);
        // The length of the difference vector is tested, so one tolerance covers all three
        // components: 0.01 for the place and a tighter 0.0001 for each axis.
        EXPECT_NEAR((Ours.GetOrigin() - Theirs.GetOrigin()).Size(), 0.0f, 1e-2f);
        for (int32 Axis = 0; Axis < 3; ++Axis)
            EXPECT_NEAR((Ours.GetAxis(Axis) - Theirs.GetAxis(Axis)).Size(), 0.0f, 1e-4f) << Axis;
    }
}

TEST_F(CameraFileImportTest, ModelsTakeTheirParentsNumbersAndNoCurves)
{
    // A comment, loose text and an unknown element stand between the models and must not count as
    // one, so Child has to land at index 1. The 6e2 has an exponent read as well and gives 600.
    ASSERT_TRUE(
        Import(Cam("<model name=\"Root\" parent=\"\" sx=\"1.5\" sy=\"2\" sz=\"3\" rx=\"10\" ry=\"-20\" "
                   "rz=\"30\" tx=\"-400\" ty=\"150\" tz=\"6e2\"/>"
                   "<!-- a comment -->text<other/>" +
                   Model("Child", "root") + Model("GrandChild", "CHILD"))))
        << Error.ToUtf8();
    ASSERT_EQ(Data->Models.size(), 3u);
    const FQvFBXModel& Root = Data->Models[0];
    EXPECT_EQ(Root.Name.ToString().ToUtf8(), "Root");
    EXPECT_EQ(Root.Parent, -1);
    // Listed as scale, rotation, translation, each in x, y, z. The loop indexes this array with
    // the channel numbers, so it has to follow the order of the QVCH_ values.
    const float Channels[QVCH_Count] = {1.5f, 2, 3, 10, -20, 30, -400, 150, 600};
    for (int32 C = 0; C < QVCH_Count; ++C)
    {
        EXPECT_EQ(Root.Channels[C], Channels[C]) << C;
        EXPECT_EQ(Root.ChannelCurves[C], -1) << C;
    }
    // Parents are found without case.
    EXPECT_EQ(Data->Models[1].Parent, 0);
    EXPECT_EQ(Data->Models[2].Parent, 1);
    // Without clips the start is the largest float and the end the lowest, the neutral values of a
    // minimum and a maximum. The start then lies above the end, so users of the span must expect
    // an inverted one.
    EXPECT_FLOAT_EQ(Data->StartTime, FLT_MAX); // no clips
    EXPECT_FLOAT_EQ(Data->EndTime, -FLT_MAX);
}

TEST_F(CameraFileImportTest, NumbersAreTheLeadingDecimalPartOfTheirText)
{
    // Reading stops at the first character that cannot continue a decimal number: " 12.5xyz" gives
    // 12.5, "1,5" gives 1, and "1e" gives 1 because an exponent without digits is not taken. Text
    // with no number in front is 0 and no error. "0x10", "inf" and "nan" are here because strtod
    // would read them as 16, infinity and NaN. "3.4028235e38" is the largest value that still
    // fits, and "1e-50" is too small for a float and becomes 0.
    const struct
    {
        const char* Text;
        float Value;
    } Cases[] = {
        {"abc", 0.0f},   {"", 0.0f},        {" 12.5xyz", 12.5f}, {"-.5", -0.5f}, {"+3", 3.0f},
        {"1e2", 100.0f}, {"2.5E-1", 0.25f}, {"1e", 1.0f},        {"7e+", 7.0f},  {"0x10", 0.0f},
        {"inf", 0.0f},   {"nan", 0.0f},     {"1,5", 1.0f},       {"-", 0.0f},    {"3.4028235e38", FLT_MAX},
        {"1e-50", 0.0f},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        // Only sx carries the text under test. An accepted import replaces the models of the one
        // before, so Models[0] belongs to this case.
        ASSERT_TRUE(
            Import(Cam("<model name=\"M\" parent=\"\" sx=\"" + std::string(C.Text) +
                       "\" sy=\"1\" sz=\"1\" rx=\"0\" ry=\"0\" rz=\"0\" tx=\"0\" ty=\"0\" tz=\"0\"/>")))
            << Error.ToUtf8();
        EXPECT_EQ(Data->Models[0].Channels[QVCH_ScaleX], C.Value);
    }
}

TEST_F(CameraFileImportTest, CamerasFindTheirModelAndInterest)
{
    // The third camera uses lower-case names to show that the lookup ignores case, and a roll of
    // "x" to show that text without a number reads as 0 here too.
    ASSERT_TRUE(Import(
        Cam(GTwoCameras, GTwoCamerasCameras + "<camera name=\"t\" interest=\"b\" roll=\"x\" fov=\"30\"/>")))
        << Error.ToUtf8();
    ASSERT_EQ(Data->Cameras.size(), 3u);
    // Model and Interest are indices into Models. Camera B is model 2 with an empty interest,
    // hence {2, -1, 0, 45}; camera "t" is model 1 looking at "b", model 2.
    const struct
    {
        int32 Model, Interest;
        float Roll, Fov;
    } Expected[] = {{0, 1, 5, 60}, {2, -1, 0, 45}, {1, 2, 0, 30}};
    for (size_t C = 0; C < 3; ++C)
    {
        SCOPED_TRACE(C);
        EXPECT_EQ(Data->Cameras[C].Model, Expected[C].Model);
        EXPECT_EQ(Data->Cameras[C].Interest, Expected[C].Interest);
        EXPECT_EQ(Data->Cameras[C].Roll, Expected[C].Roll);
        EXPECT_EQ(Data->Cameras[C].FieldOfView, Expected[C].Fov);
        EXPECT_EQ(Data->Cameras[C].RollCurve, -1);
        EXPECT_EQ(Data->Cameras[C].FieldOfViewCurve, -1);
    }
}

TEST_F(CameraFileImportTest, EachTrackLinksItsChannelToTheCurve)
{
    // The first nine names follow the order of the QVCH_ channels, so curve C must end up on
    // channel C. Roll and FieldOfView come last and get curves 9 and 10. A new channel needs its
    // name at the matching place.
    const char* Tracks[] = {"ScalingX",     "ScalingY",  "ScalingZ",     "RotationX",
                            "RotationY",    "RotationZ", "TranslationX", "TranslationY",
                            "TranslationZ", "Roll",      "FieldOfView"};
    std::string Curves;
    for (const char* Track : Tracks)
        Curves += Curve("A", Track, Key("0"));
    ASSERT_TRUE(Import(Cam(GTwoCameras, GTwoCamerasCameras, Curves))) << Error.ToUtf8();
    ASSERT_EQ(Data->Curves.size(), 11u);
    for (int32 C = 0; C < QVCH_Count; ++C)
        EXPECT_EQ(Data->Models[0].ChannelCurves[C], C) << Tracks[C];
    // These two tracks name model A as owner, but their links are kept on the camera that A
    // carries.
    EXPECT_EQ(Data->Cameras[0].RollCurve, 9);
    EXPECT_EQ(Data->Cameras[0].FieldOfViewCurve, 10);
    // Model 2 is B, which owns no curve here, so a link on it would mean that a curve went to the
    // wrong owner.
    for (int32 C = 0; C < QVCH_Count; ++C)
        EXPECT_EQ(Data->Models[2].ChannelCurves[C], -1);
}

TEST_F(CameraFileImportTest, CurvesKeepTheirKeysAndTheLastCurveOfATrackHoldsTheLink)
{
    // Two keys share time 1, which is allowed; only a key earlier than the one above it is
    // refused. "Bezier" and the lower-case "linear" are both unknown modes, as mode names are
    // matched with case. The element that is not a key must be passed over, although it lacks the
    // attributes a key needs.
    const std::string Keys = "<key interpolation=\"Constant\" time=\"0\" value=\"1\" left=\"2\" right=\"3\"/>"
                             "<key interpolation=\"Linear\" time=\"1\" value=\"4\" left=\"5\" right=\"6\"/>"
                             "<key interpolation=\"Cubic\" time=\"1\" value=\"7\" left=\"8\" right=\"9\"/>"
                             "<key interpolation=\"Bezier\" time=\"2\" value=\"0\" left=\"0\" right=\"0\"/>"
                             "<key interpolation=\"linear\" time=\"3\" value=\"0\" left=\"0\" right=\"0\"/>"
                             "<other time=\"9\"/>";
    // Of the four curves, the one without keys takes no index: the first RotationY curve is 0, the
    // second 1 and the Roll curve 2. The owner "a" finds model A without case.
    ASSERT_TRUE(Import(Cam(GTwoCameras, GTwoCamerasCameras,
                           Curve("B", "RotationY", Keys) + Curve("B", "TranslationX", "") +
                               Curve("B", "RotationY", Key("5")) + Curve("a", "Roll", Key("0")))))
        << Error.ToUtf8();
    // The curve without keys is dropped; the first RotationY curve stays unlinked.
    ASSERT_EQ(Data->Curves.size(), 3u);
    const TArray<FQvFBXCurveKey>& K = Data->Curves[0].Keys;
    ASSERT_EQ(K.size(), 5u);
    // Constant, Linear and Cubic are 0, 1 and 2; an unknown mode becomes 3 and is not an error.
    const uint8 Modes[] = {0, 1, 2, 3, 3};
    for (size_t I = 0; I < 5; ++I)
        EXPECT_EQ(K[I].Interpolation, Modes[I]) << I;
    EXPECT_EQ(K[1].Time, 1.0f);
    EXPECT_EQ(K[1].Value, 4.0f);
    EXPECT_EQ(K[1].Left, 5.0f);
    EXPECT_EQ(K[1].Right, 6.0f);
    const FQvFBXModel& B = Data->Models[2];
    EXPECT_EQ(B.ChannelCurves[QVCH_RotationY], 1);
    // A dropped curve must leave no link behind, or the channel would point at whichever curve
    // took the next index.
    EXPECT_EQ(B.ChannelCurves[QVCH_TranslationX], -1);
    EXPECT_EQ(Data->Curves[1].Keys[0].Time, 5.0f);
    EXPECT_EQ(Data->Cameras[0].RollCurve, 2);
}

TEST_F(CameraFileImportTest, ClipsFindTheirCameraAndSpanTheTimeLine)
{
    // The later clip comes first in the text, to show that clips keep the order of the file and
    // are not sorted by start.
    ASSERT_TRUE(
        Import(Cam(GTwoCameras, GTwoCamerasCameras, "",
                   "<clip camera=\"b\" start=\"2\" stop=\"5\"/><clip camera=\"A\" start=\"1\" stop=\"3\"/>")))
        << Error.ToUtf8();
    ASSERT_EQ(Data->Clips.size(), 2u);
    // An index into Cameras, not Models: "b" is camera 1 but model 2.
    EXPECT_EQ(Data->Clips[0].Camera, 1);
    EXPECT_EQ(Data->Clips[0].Start, 2.0f);
    EXPECT_EQ(Data->Clips[0].Stop, 5.0f);
    EXPECT_EQ(Data->Clips[1].Camera, 0);
    // The span is the smallest start and the largest stop of the clips: 1 out of 2 and 1, and 5
    // out of 5 and 3, though the clip that stops at 5 is not the last.
    EXPECT_EQ(Data->StartTime, 1.0f);
    EXPECT_EQ(Data->EndTime, 5.0f);
}

TEST_F(CameraFileImportTest, SectionsAreFoundByNameAndTheLastOfANameCounts)
{
    // The sections stand in another order than Cam writes them, with an unknown one among them.
    // Empty elements such as <clips/> count as present; leaving the section out would be an error.
    const std::string Text = "<quorcam>\n<clips/><extra/>\n<models>" + Model("Old") + "</models>\n<models>" +
                             Model("New") + "</models>\n<cameras/>\n<curves/>\n</quorcam>";
    ASSERT_TRUE(Import(Text)) << Error.ToUtf8();
    // One model, not two: the second <models> section replaces the first and is not added to it.
    ASSERT_EQ(Data->Models.size(), 1u);
    EXPECT_EQ(Data->Models[0].Name.ToString().ToUtf8(), "New");
}

TEST_F(CameraFileImportTest, ShiftJisNamesAndDeclaredEncodingsAreRead)
{
    // "カメラ" in code page 932 (its second byte pair ends in 0x81) and in UTF-8.
    const std::string Sjis = "\x83\x4A\x83\x81\x83\x89", Utf8 = "\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9";
    // The same name is used for a model, its camera and the clip's camera, so the links too have
    // to survive the decoding. The byte 0x81 can also start a Shift_JIS pair, so a reader that
    // loses step inside the name garbles the rest.
    const std::string Body =
        "<quorcam><models>" + Model("@") +
        "</models><cameras><camera name=\"@\" interest=\"\" "
        "roll=\"0\" fov=\"50\"/></cameras><curves/><clips><clip camera=\"@\" start=\"0\" "
        "stop=\"1\"/></clips></quorcam>";
    const auto With = [&](const std::string& Name)
    {
        std::string Out = Body;
        // Runs until no '@' is left, so a name that contains one would loop forever. A Shift_JIS
        // pair may end in 0x40, which is '@'; the name used here has no such byte.
        for (size_t At; (At = Out.find('@')) != std::string::npos;)
            Out.replace(At, 1, Name);
        return Out;
    };
    // Without a declaration the text is read as Shift_JIS. UTF-8 is recognised by its declaration
    // or, in the last case, by the byte order mark alone.
    const std::string Cases[] = {
        With(Sjis),
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + With(Sjis),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + With(Utf8),
        "\xEF\xBB\xBF" + With(Utf8),
    };
    for (const std::string& Text : Cases)
    {
        SCOPED_TRACE(Text.substr(0, 40));
        ASSERT_TRUE(Import(Text)) << Error.ToUtf8();
        EXPECT_EQ(Data->Models[0].Name.ToString().ToUtf8(), Utf8);
        EXPECT_EQ(Data->Clips[0].Camera, 0);
    }
}

TEST_F(CameraFileImportTest, BadFilesAreRefusedNamingTheElementAndTheAssetIsKept)
{
    const std::string Clip = "<clip camera=\"A\" start=\"0\" stop=\"1\"/>";
    // Elements may refer only to what was read before them, so a child above its parent is refused
    // even though the parent follows. T is a known model without a camera, so neither a Roll curve
    // nor a clip may name it. The value 1e39 is an error because it exceeds the largest float of
    // about 3.4e38, unlike the tiny 1e-50, which is accepted as 0.
    const struct
    {
        std::string Text;
        // Searched for inside the message, so a case may give the whole text with its line or only
        // the part that matters.
        std::string Fault;
    } Cases[] = {
        // Not a camera file.
        {"", "no element found"},
        {"<quorcam><models>", "no element found"},
        {"<QuorCam><models/><cameras/><curves/><clips/></QuorCam>",
         "line 1: <QuorCam>: the root element is <QuorCam>"},
        {"<quorcam>\n<models/><cameras/><curves/></quorcam>",
         "line 1: <quorcam>: the section <clips> is missing"},
        {"<quorcam><Models/><cameras/><curves/><clips/></quorcam>", "the section <models> is missing"},
        {"<quorcam>\xFF</quorcam>", "line 1: the text is not valid Shift_JIS"},
        // Models.
        {Cam("<model name=\"M\" parent=\"\" sx=\"1\"/>"),
         "line 3: <model name=\"M\">: the attribute \"sy\" is missing"},
        {Cam("<model parent=\"\" " + GModel + "/>"), "line 3: <model>: the attribute \"name\" is missing"},
        {Cam(Model("Child", "Later") + Model("Later")),
         "line 3: <model name=\"Child\">: the parent \"Later\" is not a model read before"},
        {Cam("<model name=\"N\" parent=\"\" sx=\"1e39\" sy=\"1\" sz=\"1\" rx=\"0\" ry=\"0\" rz=\"0\" "
             "tx=\"0\" ty=\"0\" "
             "tz=\"0\"/>"),
         "line 3: <model name=\"N\">: the attribute \"sx\" (\"1e39\") is beyond a 32-bit float"},
        {Cam("<model name=\"N\" parent=\"\" sx=\"1\" sy=\"1\" sz=\"1\" rx=\"0\" ry=\"0\" rz=\"0\" "
             "tx=\"-1e300\" "
             "ty=\"0\" tz=\"0\"/>"),
         "the attribute \"tx\" (\"-1e300\") is beyond a 32-bit float"},
        // Cameras.
        {Cam(GTwoCameras, "<camera name=\"Nobody\" interest=\"\" roll=\"0\" fov=\"1\"/>"),
         "line 4: <camera name=\"Nobody\">: the name \"Nobody\" is not a model read before"},
        {Cam(GTwoCameras, "<camera name=\"A\" interest=\"Nobody\" roll=\"0\" fov=\"1\"/>"),
         "line 4: <camera name=\"A\">: the interest \"Nobody\" is not a model read before"},
        {Cam(GTwoCameras, "<camera name=\"A\" roll=\"0\" fov=\"1\"/>"),
         "the attribute \"interest\" is missing"},
        {Cam(GTwoCameras, "<camera name=\"A\" interest=\"\" roll=\"0\"/>"),
         "the attribute \"fov\" is missing"},
        // Curves.
        {Cam(GTwoCameras, GTwoCamerasCameras, Curve("T", "Roll", Key("0"))),
         "line 5: <curve owner=\"T\" track=\"Roll\">: the model \"T\" carries no camera"},
        {Cam(GTwoCameras, GTwoCamerasCameras, Curve("T", "FieldOfView", Key("0"))),
         "the model \"T\" carries no camera"},
        {Cam(GTwoCameras, GTwoCamerasCameras, Curve("A", "RotationW", Key("0"))),
         "line 5: <curve owner=\"A\" track=\"RotationW\">: \"RotationW\" is not a track"},
        {Cam(GTwoCameras, GTwoCamerasCameras, Curve("A", "rotationx", Key("0"))),
         "\"rotationx\" is not a track"},
        {Cam(GTwoCameras, GTwoCamerasCameras, Curve("Nobody", "Roll", Key("0"))),
         "the owner \"Nobody\" is not a model read before"},
        {Cam(GTwoCameras, GTwoCamerasCameras, "<curve owner=\"A\">" + Key("0") + "</curve>"),
         "<curve owner=\"A\">: the attribute \"track\" is missing"},
        {Cam(GTwoCameras, GTwoCamerasCameras,
             Curve("A", "Roll", "<key time=\"0\" value=\"0\" left=\"0\" right=\"0\"/>")),
         "line 5: <key time=\"0\">: the attribute \"interpolation\" is missing"},
        {Cam(GTwoCameras, GTwoCamerasCameras, Curve("A", "Roll", Key("2") + Key("1"))),
         "line 5: <key time=\"1\">: the key comes before the one above it (2)"},
        // Clips.
        {Cam(GTwoCameras, GTwoCamerasCameras, "", "<clip camera=\"T\" start=\"0\" stop=\"1\"/>"),
         "line 6: <clip camera=\"T\">: \"T\" is not a camera"},
        {Cam(GTwoCameras, GTwoCamerasCameras, "", Clip + "<clip camera=\"Nobody\" start=\"0\" stop=\"1\"/>"),
         "\"Nobody\" is not a camera"},
        {Cam(GTwoCameras, GTwoCamerasCameras, "", "<clip camera=\"A\" start=\"0\"/>"),
         "<clip camera=\"A\">: the attribute \"stop\" is missing"},
    };
    // The asset as it was: one model, one clip, its times.
    Data->Models.resize(1);
    // Filled once, before the loop: since no case may change the asset, these values have to last
    // through all of them. The times 7 and 9 differ from the 0 and 1 of the clips in the texts.
    Data->Clips.resize(1);
    Data->StartTime = 7;
    Data->EndTime = 9;
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        EXPECT_FALSE(Import(C.Text));
        EXPECT_NE(Error.ToUtf8().find(C.Fault), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Data->Models.size(), 1u);
        EXPECT_EQ(Data->Clips.size(), 1u);
        // The clip cases hold valid models and cameras ahead of the fault. An import that wrote
        // straight into the asset would leave three models and two cameras here.
        EXPECT_TRUE(Data->Cameras.empty());
        EXPECT_TRUE(Data->Curves.empty());
        EXPECT_EQ(Data->StartTime, 7.0f);
        EXPECT_EQ(Data->EndTime, 9.0f);
    }
}

TEST_F(CameraFileImportTest, FileImportNamesTheFile)
{
    FTestScratchDir Dir;
    Dir.Write("bad.cam", Cam(Model("A", "B")));
    const FString Bad = FString::FromUtf8((Dir.Path / "bad.cam").string());
    EXPECT_FALSE(ImportQvFBXCameraFile(Bad, Data, Error));
    // The file import puts the path and ": " in front of the message that the text import gives.
    // The whole text is compared, unlike in the bad cases above.
    EXPECT_EQ(Error.ToUtf8(),
              Bad.ToUtf8() + ": line 3: <model name=\"A\">: the parent \"B\" is not a model read before");
    // No such file is written, so the failure comes from reading and the message has no line or
    // element.
    const FString Missing = FString::FromUtf8((Dir.Path / "none.cam").string());
    EXPECT_FALSE(ImportQvFBXCameraFile(Missing, Data, Error));
    EXPECT_EQ(Error.ToUtf8(), Missing.ToUtf8() + ": the file does not read");
    EXPECT_TRUE(Data->Models.empty());
}
} // namespace
