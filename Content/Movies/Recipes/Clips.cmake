# The sample clips: NAME|seconds|frames a second|picture source (an ffmpeg
# lavfi source)|tone in Hz (0: no sound). Each becomes NAME.mkv of 160x90
# (MPEG-4 picture, FLAC sound).
set(VDK_MOVIE_CLIPS
  "FENQ_UTECK_0|2|15|smptebars|660"
  "loading|3|15|testsrc2|440"
  "loading_JA|3|15|testsrc2|440"
  "loading_US|3|15|testsrc2|440"
  "encount_01|1|15|rgbtestsrc|880"
  "EV0010_MV_00|3|15|testsrc|330"
  "PLAYDEMO_MV|3|15|yuvtestsrc|220"
  "EV1540_MV_01|3|15|smptehdbars|550")

# Clips the tests play, outside the game tree: 2 s with sound, the same
# without sound, and 1 s at 10 frames a second.
set(VDK_MOVIE_TEST_CLIPS
  "MovieFixture_Tone|2|15|testsrc2|440"
  "MovieFixture_Silent|2|15|testsrc2|0"
  "MovieFixture_Short|1|10|testsrc|0")
