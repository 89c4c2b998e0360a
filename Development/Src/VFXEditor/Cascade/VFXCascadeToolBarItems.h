// The game's particle editor tool bar as data: its 50 items in order.
#pragma once

#include "Platform/Editor/Cascade/CascadeToolBarItems.h"

std::span<const FCascadeToolItem> GetVFXCascadeToolItems();
