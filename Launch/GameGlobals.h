// The game's process-wide objects that exist from before the program entry
// runs until after it returns: constructed in a fixed order, destroyed in
// exactly the reverse order.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>
#include <memory>

struct FGameGlobalRow
{
    const TCHAR* Name;
    std::function<void()> Construct;
    std::function<void()> Destroy;
};

class FGameGlobals
{
public:
    // Told of each row as it is constructed (true) and destroyed (false).
    using FObserver = std::function<void(const FString& Row, bool bConstructed)>;

    explicit FGameGlobals(FObserver InObserver = {});
    ~FGameGlobals();
    FGameGlobals(const FGameGlobals&) = delete;
    FGameGlobals& operator=(const FGameGlobals&) = delete;

    // The row names in construction order.
    static TArray<FString> GetRowNames();

private:
    struct FStorage;
    std::unique_ptr<FStorage> Storage;
    TArray<FGameGlobalRow> Rows;
    FObserver Observer;
};
