// The ".cam" camera file: an XML document (Shift_JIS unless it declares
// otherwise) whose root "quorcam" holds the sections "models", "cameras",
// "curves" and "clips", read into the camera data the FBX camera track plays.
//
//   <quorcam>
//     <models>  <model name parent sx sy sz rx ry rz tx ty tz/> ...  </models>
//     <cameras> <camera name interest roll fov/> ...                  </cameras>
//     <curves>  <curve owner track> <key interpolation time value left right/> ... </curve> </curves>
//     <clips>   <clip camera start stop/> ...                         </clips>
//   </quorcam>
//
// A parent, a camera's model and interest, a curve's owner and a clip's
// camera are names of models read before; names compare without case.
// Numbers are the leading decimal part of their text (0 when none). A curve
// links the channel of its track ("ScalingX" ... "TranslationZ", "Roll",
// "FieldOfView") to itself when it has keys; a later curve of the same owner
// and track takes the link over. The start and end times are the smallest
// and largest clip times.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

class UQvFBXCameraData;

// Fills Data from the ".cam" file. The whole file is checked before Data is
// touched: false with OutError naming the file, the line and the element at
// fault, and Data left as it was.
bool ImportQvFBXCameraFile(const FString& File, UQvFBXCameraData* Data, FString& OutError);
// The same from the file's bytes; OutError names the line and the element.
bool ImportQvFBXCameraText(std::string_view Bytes, UQvFBXCameraData* Data, FString& OutError);
