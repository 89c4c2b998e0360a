// The process environment, read in one place.
#pragma once

// The variable's value, or nullptr when it is not set.
const char* appGetEnv(const char* Name);

// The value when it is set and not empty, else nullptr.
const char* appGetEnvNonEmpty(const char* Name);
