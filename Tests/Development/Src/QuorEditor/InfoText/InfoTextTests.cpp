// The game's info-text record read back: its five line kinds, the entries a
// record offers and what each entry writes.
#include "Development/Src/QuorEditor/InfoText/QuorInfoText.h"
#include "Tests/Support/TestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// What a record holds, as "Kind=values" for each kind found, in a fixed order.
std::vector<std::string> Describe(const FQuorInfoText& Info)
{
    auto Vector = [](const FVector& V) { return FString::Printf(TEXT("%g,%g,%g"), V.X, V.Y, V.Z).ToUtf8(); };
    auto Rotator = [](const FRotator& R)
    { return FString::Printf(TEXT("%d,%d,%d"), R.Pitch, R.Yaw, R.Roll).ToUtf8(); };
    std::vector<std::string> Out;
    if (Info.bPlayerLocation)
        Out.push_back("PlayerLocation=" + Vector(Info.PlayerLocation));
    if (Info.bPlayerRotation)
        Out.push_back("PlayerRotation=" + Rotator(Info.PlayerRotation));
    if (Info.bCameraLocation)
        Out.push_back("CameraLocation=" + Vector(Info.CameraLocation));
    if (Info.bCameraRotation)
        Out.push_back("CameraRotation=" + Rotator(Info.CameraRotation));
    if (Info.bCameraFovy)
        Out.push_back("CameraFovy=" + FString::Printf(TEXT("%g"), Info.CameraFovy).ToUtf8());
    return Out;
}

std::vector<std::string> Utf8(const TArray<FString>& Texts)
{
    std::vector<std::string> Out;
    for (const FString& T : Texts)
        Out.push_back(T.ToUtf8());
    return Out;
}

FString Fixture(const char* Name)
{
    return FString::FromUtf8(std::string(VDK_FIXTURE_DIR "/Editor/InfoText/") + Name);
}

// A text literal with the NULs inside it.
template <size_t N> std::u16string WithNul(const char16_t (&Text)[N])
{
    return std::u16string(Text, N - 1);
}

TEST(InfoText, LineKinds)
{
    struct FCase
    {
        const char* Label;
        std::u16string Text;
        std::vector<std::string> Found;
    };
    const std::vector<FCase> Cases = {
        {"player location",
         u"PlayerLocation: X(1.500000) Y(-2.000000) Z(3.000000)\n",
         {"PlayerLocation=1.5,-2,3"}},
        {"player rotation", u"PlayerRotation: Pitch(1) Yaw(16384) Roll(-3)\n", {"PlayerRotation=1,16384,-3"}},
        {"camera location", u"CameraLocation: X(0.25) Y(1e3) Z(-7)\n", {"CameraLocation=0.25,1000,-7"}},
        {"camera rotation",
         u"CameraRotation: Pitch(-65536) Yaw(0) Roll(+12)\n",
         {"CameraRotation=-65536,0,12"}},
        {"field of view", u"CameraFovy:     Fovy(60.000000)\n", {"CameraFovy=60"}},
        {"field of view after one blank", u"CameraFovy: Fovy(72.5)", {"CameraFovy=72.5"}},
        {"field of view after no blank", u"CameraFovy:Fovy(30)", {"CameraFovy=30"}},
        {"field of view after a tab", u"CameraFovy:\tFovy(15)", {"CameraFovy=15"}},
        {"a field of view that does not read is 45", u"CameraFovy:     Fovy(wide)\n", {"CameraFovy=45"}},
        {"numbers after blanks", u"PlayerLocation:X(  1) Y(\t2) Z( 3)", {"PlayerLocation=1,2,3"}},
        {"a rotation whose numbers do not read is zeros",
         u"PlayerRotation: Pitch(up) Yaw(1) Roll(2)\n",
         {"PlayerRotation=0,0,0"}},
        {"a rotation keeps the numbers read before the format stops",
         u"PlayerRotation: Pitch(5) Yaw(6) Roll(x)\n",
         {"PlayerRotation=5,6,0"}},
        {"a location with a word in the way", u"CameraLocation: X(1) W(2) Z(3)\n", {"CameraLocation=1,0,0"}},
        {"a bare prefix counts", u"CameraLocation:\n", {"CameraLocation=0,0,0"}},
        {"an integer past 32 bits wraps",
         u"CameraRotation: Pitch(4294967297) Yaw(0) Roll(0)",
         {"CameraRotation=1,0,0"}},
        {"a float past its range does not read",
         u"PlayerLocation: X(1e39) Y(2) Z(3)",
         {"PlayerLocation=0,0,0"}},
        {"infinity does not read", u"PlayerLocation: X(7) Y(inf) Z(3)", {"PlayerLocation=7,0,0"}},
        {"the last line of a kind wins",
         u"PlayerLocation: X(1) Y(1) Z(1)\nPlayerLocation: X(2) Y(3) Z(4)\n",
         {"PlayerLocation=2,3,4"}},
        {"a later line overwrites only what it reads",
         u"PlayerLocation: X(1) Y(1) Z(1)\nPlayerLocation: X(9) Q\n",
         {"PlayerLocation=9,1,1"}},
        {"leading blanks hide the prefix", u"  PlayerLocation: X(1) Y(2) Z(3)\n", {}},
        {"the prefix's letter case counts", u"playerlocation: X(1) Y(2) Z(3)\nCAMERAFOVY: Fovy(3)\n", {}},
        {"other lines and the empty line are ignored", u"\n# notes\nPlayer: 1\n\r\n", {}},
        {"a NUL ends the line", WithNul(u"Player\0Location: X(1) Y(2) Z(3)\n"), {}},
        {"a NUL ends the numbers", WithNul(u"PlayerLocation: X(1) Y(2\0) Z(3)\n"), {"PlayerLocation=1,2,0"}},
        {"CR LF ends a line",
         u"PlayerRotation: Pitch(1) Yaw(2) Roll(3)\r\nCameraFovy: Fovy(9)\r\n",
         {"PlayerRotation=1,2,3", "CameraFovy=9"}},
        {"a lone CR is part of the line",
         u"CameraFovy: Fovy(9)\rCameraLocation: X(1) Y(2) Z(3)\n",
         {"CameraFovy=9"}},
        {"empty text", u"", {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        EXPECT_EQ(Describe(InfoText_Parse(C.Text)), C.Found);
    }
}

// A line longer than 1023 characters is read in pieces of 1023: a prefix at
// the start of a piece counts.
TEST(InfoText, ALongLineComesInPiecesOf1023)
{
    const std::u16string Fovy = u"CameraFovy: Fovy(33)";
    const std::u16string Location = u"PlayerLocation: X(1) Y(2) Z(3)";
    std::u16string Long = Location + std::u16string(1023 - Location.size(), u' ') + Fovy + u"\n";
    EXPECT_EQ(Describe(InfoText_Parse(Long)),
              (std::vector<std::string>{"PlayerLocation=1,2,3", "CameraFovy=33"}));
    // One character more and the second piece begins one character late.
    Long = Location + std::u16string(1024 - Location.size(), u' ') + Fovy + u"\n";
    EXPECT_EQ(Describe(InfoText_Parse(Long)), (std::vector<std::string>{"PlayerLocation=1,2,3"}));
}

TEST(InfoText, TheGamesRecordFileReadsWhole)
{
    FQuorInfoText Info;
    ASSERT_TRUE(InfoText_ReadFile(Fixture("QuorInfoText_270102_030405.txt"), Info));
    EXPECT_EQ(Describe(Info),
              (std::vector<std::string>{"PlayerLocation=1.5,-2,3", "PlayerRotation=1,16384,-3",
                                        "CameraLocation=120.25,-64.5,310", "CameraRotation=-2048,8192,0",
                                        "CameraFovy=60"}));
    ASSERT_TRUE(InfoText_ReadFile(Fixture("PlayerLocationTwice.txt"), Info));
    EXPECT_EQ(Describe(Info), (std::vector<std::string>{"PlayerLocation=-512.5,2048,96.25"}));
}

TEST(InfoText, AFileThatDoesNotOpenIsAnEmptyRecord)
{
    FQuorInfoText Info = InfoText_Parse(u"PlayerLocation: X(1) Y(2) Z(3)");
    EXPECT_FALSE(InfoText_ReadFile(Fixture("NoSuchRecord.txt"), Info));
    EXPECT_TRUE(Describe(Info).empty());
    EXPECT_EQ(Info.CameraFovy, 45.0f);
}

TEST(InfoText, TheEntriesOfferedFollowTheKindsFound)
{
    struct FCase
    {
        const char* Text;
        std::vector<std::string> LocRot;
        std::vector<std::string> Float;
    };
    const FCase Cases[] = {
        {"PlayerLocation: X(1) Y(2) Z(3)\nPlayerRotation: Pitch(1) Yaw(2) Roll(3)\n"
         "CameraLocation: X(1) Y(2) Z(3)\nCameraRotation: Pitch(1) Yaw(2) Roll(3)\nCameraFovy: Fovy(1)\n",
         {"Player - Location & Rotation", "Player - Location", "Player - Rotation",
          "Camera - Location & Rotation", "Camera - Location", "Camera - Rotation"},
         {"Camera - Fovy"}},
        {"PlayerLocation: X(1) Y(2) Z(3)\n", {"Player - Location"}, {}},
        {"PlayerRotation: bad\nCameraLocation:\n", {"Player - Rotation", "Camera - Location"}, {}},
        {"CameraRotation: Pitch(1) Yaw(2) Roll(3)\nCameraFovy: none\n",
         {"Camera - Rotation"},
         {"Camera - Fovy"}},
        {"nothing to read\n", {}, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        const FQuorInfoText Info = InfoText_Parse(FString::FromUtf8(C.Text).Str());
        EXPECT_EQ(Utf8(InfoText_LocRotChoices(Info)), C.LocRot);
        EXPECT_EQ(Utf8(InfoText_FloatChoices(Info)), C.Float);
    }
}

TEST(InfoText, AnEntryWritesWhatItCoversAndNothingElse)
{
    const FQuorInfoText Info =
        InfoText_Parse(u"PlayerLocation: X(1) Y(2) Z(3)\nPlayerRotation: Pitch(4) Yaw(5) Roll(6)\n"
                       u"CameraLocation: X(7) Y(8) Z(9)\nCameraRotation: Pitch(10) Yaw(11) Roll(12)\n");
    struct FCase
    {
        const char* Choice;
        bool bWritten;
        FVector Location;
        FRotator Rotation;
    };
    const FVector Was(-1, -1, -1);
    const FRotator WasR(-1, -1, -1);
    const FCase Cases[] = {
        {"Player - Location & Rotation", true, {1, 2, 3}, {4, 5, 6}},
        {"Player - Location", true, {1, 2, 3}, WasR},
        {"Player - Rotation", true, Was, {4, 5, 6}},
        {"Camera - Location & Rotation", true, {7, 8, 9}, {10, 11, 12}},
        {"Camera - Location", true, {7, 8, 9}, WasR},
        {"camera - rotation", true, Was, {10, 11, 12}},
        {"Camera - Fovy", false, Was, WasR},
        {"Player", false, Was, WasR},
        {"", false, Was, WasR},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Choice);
        FVector Location = Was;
        FRotator Rotation = WasR;
        EXPECT_EQ(InfoText_ApplyLocRotChoice(Info, FString::FromUtf8(C.Choice), Location, Rotation),
                  C.bWritten);
        EXPECT_EQ(Location, C.Location);
        EXPECT_EQ(Rotation, C.Rotation);
    }
    // An entry the record does not offer writes nothing.
    FVector Location = Was;
    FRotator Rotation = WasR;
    EXPECT_FALSE(InfoText_ApplyLocRotChoice(InfoText_Parse(u"PlayerLocation: X(1) Y(2) Z(3)\n"),
                                            TEXT("Player - Location & Rotation"), Location, Rotation));
    EXPECT_EQ(Location, Was);
    EXPECT_EQ(Rotation, WasR);
}

TEST(InfoText, TheFieldOfViewEntryWritesTheFloat)
{
    struct FCase
    {
        const char16_t* Text;
        const char* Choice;
        bool bWritten;
        float Value;
    };
    const FCase Cases[] = {
        {u"CameraFovy:     Fovy(60.5)\n", "Camera - Fovy", true, 60.5f},
        {u"CameraFovy:     Fovy()\n", "CAMERA - FOVY", true, 45.0f},
        {u"CameraFovy: Fovy(60)\n", "Camera - Location", false, -1.0f},
        {u"PlayerLocation: X(1) Y(2) Z(3)\n", "Camera - Fovy", false, -1.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Choice);
        float Value = -1.0f;
        EXPECT_EQ(InfoText_ApplyFloatChoice(InfoText_Parse(C.Text), FString::FromUtf8(C.Choice), Value),
                  C.bWritten);
        EXPECT_EQ(Value, C.Value);
    }
}
} // namespace
