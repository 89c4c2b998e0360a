// The thunks of the game module's built natives, declared from the native
// list. A thunk takes the object the script called and the parameter block.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGameNativeList.h"
#include "Platform/Core/Object/Object.h"

#define VDK_DECLARE_NATIVE_THUNK(TClass, Function) void TClass##_exec##Function(UObject* Self, void* Params);
#define VDK_SKIP_NATIVE_THUNK(TClass, Function)
VDK_QUORGAME_NATIVE_LIST(VDK_DECLARE_NATIVE_THUNK, VDK_SKIP_NATIVE_THUNK)
#undef VDK_DECLARE_NATIVE_THUNK
#undef VDK_SKIP_NATIVE_THUNK
