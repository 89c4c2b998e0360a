// The movie player's sound driver: the sound output, shared by reference
// count. The first user takes the audio device's output (or, when the
// device has none open, opens one at 44100 Hz; under -nosound nothing) and
// reads its speaker class once; the last user gives it back.
#pragma once

#include "Platform/Core/CoreTypes.h"

class FAudioBackend;
class FAudioDevice;

void AcquireMilesDigitalDriver();
void ReleaseMilesDigitalDriver();
// The output the movie sound plays on; null without sound.
FAudioBackend* GetMilesDigitalDriver();
// 0 mono, 1 stereo, 2 more channels; 1 until the first acquire.
int32 GetMilesSpeakerClass();
int32 GetMilesDriverUserCount();

// The speaker class of an output with that many channels.
int32 SpeakerClassOfChannels(int32 Channels);
// The movie sound-track layout for a speaker class: the class itself, but
// a surround class plays stereo on a device that lacks surround.
int32 GetMovieSoundLayout(int32 SpeakerClass, const FAudioDevice* Device);

// The movie player's sound set-up (acquires the driver and derives the
// sound-track layout) and tear-down (releases it), for the player's life.
void MovieSound_Setup();
void MovieSound_Teardown();
// The layout the last set-up derived (1 before one).
int32 GetMovieSoundTrackLayout();
