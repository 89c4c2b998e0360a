// The dialog of the File menu's "open with specified packages": eight rows of
// a left package name, "=>" and a right package name.
#pragma once

#include "Platform/Core/FString.h"

#include <wx/dialog.h>

#include <array>
#include <utility>

class wxTextCtrl;

class WxDlgOpenSpecPackage : public wxDialog
{
public:
    static constexpr int32 NumRows = 8;

    explicit WxDlgOpenSpecPackage(wxWindow* Parent = nullptr);

    // The texts of row Row's fields as typed; empty past the rows.
    FString GetLeftText(int32 Row) const;
    FString GetRightText(int32 Row) const;
    // The rows whose two fields are both non-empty, in row order, untrimmed.
    TArray<std::pair<FString, FString>> GetPairs() const;

    // Named "Left<row>" and "Right<row>" (rows from 0).
    std::array<wxTextCtrl*, NumRows> LeftFields{};
    std::array<wxTextCtrl*, NumRows> RightFields{};
};
