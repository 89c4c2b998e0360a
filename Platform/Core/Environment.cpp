#include "Platform/Core/Environment.h"

#include <cstdlib>

const char* appGetEnv(const char* Name)
{
    return std::getenv(Name);
}

const char* appGetEnvNonEmpty(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value && Value[0] ? Value : nullptr;
}
