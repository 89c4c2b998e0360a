// Pad record and replay: a developer facility that records the player's pad
// input frame by frame into numbered files ("<screenshots>\QuorKeyInfo_<take>_<n>",
// 2048 frames each) and plays them back, forcing each frame's time step.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"

#include <span>

inline constexpr int32 KEYINFO_FRAMES_PER_FILE = 2048;
inline constexpr uint16 KEYINFO_FRAME_MARK = 0xE001;

struct FKeyInfoEvent
{
    FName Key;
    uint8 Event = 0;
    float Amount = 0.0f;
};

struct FKeyInfoFrame
{
    float Time = 0.0f;
    float LeftX = 0.0f;
    float LeftY = 0.0f;
    float RightX = 0.0f;
    float RightY = 0.0f;
    TArray<FKeyInfoEvent> Events;
    int32 ControllerId = 0;
};

void Start_KeyInfoRecord(int32 Take);
void End_KeyInfoRecord();
void Start_KeyInfoReplay(int32 Take);
void End_KeyInfoReplay();
// The key hook: the player input calls it for every key event it is given.
void KeyInfoRecord_OnInputKey(int32 ControllerId, FName Key, int32 Event);

bool KeyInfo_IsRecording();
bool KeyInfo_IsReplaying();
// The file name of a take's file number.
FString KeyInfo_FileName(int32 Take, int32 FileNumber);

// The record file format: frames appended to Out; the frames parsed from
// Data. Parsing stops at the first frame that is cut short or whose length
// or count is negative or runs past the data, keeping the frames before it;
// then it answers false with the offset of the bad record in OutBadOffset.
void KeyInfo_WriteFrames(std::span<const FKeyInfoFrame> Frames, TArray<uint8>& Out);
bool KeyInfo_ParseFrames(std::span<const uint8> Data, TArray<FKeyInfoFrame>& OutFrames, int32& OutBadOffset);
