/*
 * Keeps a list of lines per world in one map keyed by the world's address; drawing appends,
 * flushing removes one of the two kinds, and reading returns the list in place.
 */
#include "Platform/Engine/DebugLines.h"

#include <algorithm>
#include <map>

namespace
{
std::map<const UWorld*, std::vector<FDebugLine>>& _Lines()
{
    static std::map<const UWorld*, std::vector<FDebugLine>> Lines;
    return Lines;
}
} // namespace

void DrawDebugLine(UWorld* World, const FVector& Start, const FVector& End, FColor Color, bool bPersistent)
{
    if (World)
        _Lines()[World].push_back({Start, End, Color, bPersistent});
}

void FlushDebugLines(UWorld* World, bool bPersistent)
{
    const auto Found = _Lines().find(World);
    if (Found == _Lines().end())
        return;
    std::erase_if(Found->second, [&](const FDebugLine& L) { return L.bPersistent == bPersistent; });
    // A world without lines loses its entry, so a reference from GetDebugLines must not be held
    // across a flush.
    if (Found->second.empty())
        _Lines().erase(Found);
}

const std::vector<FDebugLine>& GetDebugLines(const UWorld* World)
{
    static const std::vector<FDebugLine> None;
    const auto Found = _Lines().find(World);
    return Found == _Lines().end() ? None : Found->second;
}
