#include "Development/Src/QuorEditor/FBXCamera/FBXCameraDataFactoryNew.h"

#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"

IMPLEMENT_CLASS(UQvFBXCameraDataFactoryNew)

UQvFBXCameraDataFactoryNew::UQvFBXCameraDataFactoryNew()
{
    SupportedClass = UQvFBXCameraData::StaticClass();
    bCreateNew = true;
    bEditAfterNew = false;
    Description = SupportedClass->GetName();
}
