// The whole object model: objects, classes, properties, packages and the text form.
#pragma once

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Core/Object/TextAsset.h"
