// Everything of the base library in one include.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/Archive.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Parse.h"
#include "Platform/Core/Handles.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Sha1.h"
#include "Platform/Core/Math.h"
