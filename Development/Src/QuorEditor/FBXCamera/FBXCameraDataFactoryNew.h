// The factory of the new-asset dialog that makes an empty FBX camera data
// asset; camera data come into it by import.
#pragma once

#include "Platform/Editor/Factory.h"

// Supported class `UQvFBXCameraData`, listed as "QvFBXCameraData"; it makes
// new assets (the base's create-new: the class's defaults, nothing set) and
// does not open them after.
class UQvFBXCameraDataFactoryNew : public UFactory
{
    DECLARE_CLASS(UQvFBXCameraDataFactoryNew, UFactory, CLASS_None, Editor)

public:
    UQvFBXCameraDataFactoryNew();
};
