// The particle editor's tool bar as data: one row per item, in order.
#pragma once

#include "Platform/Editor/Cascade/CascadeEditor.h"

#include <span>

enum class ECascadeToolKind : uint8
{
    Separator,
    Tool,  // a plain tool: its key is the short help
    Check, // check and radio tools: the key is label and short help
    Radio,
    StaticText, // controls
    Slider,
    TextField,
    ComboBox,
};

// The state a check or radio tool starts in.
enum class ECascadeToolState : uint8
{
    None,
    Off,
    On,
};

struct FCascadeToolItem
{
    ECascadeToolKind Kind = ECascadeToolKind::Separator;
    int32 Id = -1;
    const TCHAR* Picture = nullptr; // named editor bitmap
    const TCHAR* Key = nullptr;     // "UnrealEd" text key
    ECascadeToolState State = ECascadeToolState::None;
};

// The engine editor's tool bar.
std::span<const FCascadeToolItem> GetCascadeToolItems();
