// The game's info-text record ("QuorInfoText_yymmdd_hhmmss.txt", written by
// Game_DumpLocation): the player's and the camera's placement, read back for
// the editor, and the entries a designer picks from it.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <string_view>

// What a record holds: of each line kind the values of the last such line.
// A kind's flag is set by any line of it, even one whose numbers do not read
// (its values are then those read before the format stopped matching).
struct FQuorInfoText
{
    FVector PlayerLocation;
    FRotator PlayerRotation;
    FVector CameraLocation;
    FRotator CameraRotation;
    float CameraFovy = 45.0f;
    bool bPlayerLocation = false;
    bool bPlayerRotation = false;
    bool bCameraLocation = false;
    bool bCameraRotation = false;
    bool bCameraFovy = false;
};

// Reads the lines of Text as the C runtime's text mode gives them (CR LF is a
// line feed, a line longer than 1023 characters comes in pieces). A line (or
// piece) counts when it begins, letter case kept, with one of
//   "PlayerLocation: X(%f) Y(%f) Z(%f)"      "CameraLocation: X(%f) Y(%f) Z(%f)"
//   "PlayerRotation: Pitch(%d) Yaw(%d) Roll(%d)"
//   "CameraRotation: Pitch(%d) Yaw(%d) Roll(%d)"
//   "CameraFovy:     Fovy(%f)"
// read as sscanf reads them: a blank of the format matches any run of white
// space, none included; a number skips white space before it. An integer
// too long for 32 bits wraps; a float that is not finite does not read.
FQuorInfoText InfoText_Parse(std::u16string_view Text);

// The file's record; a file that cannot be read is an empty record (false).
bool InfoText_ReadFile(const FString& Path, FQuorInfoText& Out);

// The entries a location and rotation can take from Info, in the order the
// dialog offers them: "Player - Location & Rotation", "Player - Location",
// "Player - Rotation", then the same three of "Camera", each only when Info
// holds its kinds.
TArray<FString> InfoText_LocRotChoices(const FQuorInfoText& Info);
// Writes what the offered entry Choice (letter case ignored) covers into
// Location and/or Rotation; false, writing nothing, when Choice is not one.
bool InfoText_ApplyLocRotChoice(const FQuorInfoText& Info, const FString& Choice, FVector& Location,
                                FRotator& Rotation);

// "Camera - Fovy" when Info holds a "CameraFovy:" line; else none.
TArray<FString> InfoText_FloatChoices(const FQuorInfoText& Info);
// Writes the field of view for the offered entry Choice; false otherwise.
bool InfoText_ApplyFloatChoice(const FQuorInfoText& Info, const FString& Choice, float& Value);
