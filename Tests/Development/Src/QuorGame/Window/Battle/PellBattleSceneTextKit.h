// Test scenes written as object text: the widgets of a UI scene with their
// id, position and size, images over surfaces of a test package, animated
// panels and lists.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <string>

namespace PellSceneText
{
// A widget's id, position and size lines.
inline std::string Props(int32 Id, float X, float Y, float W, float H)
{
    return " WidgetId=" + std::to_string(Id) + "\n Position=(X=" + std::to_string(X) + ",Y=" + std::to_string(Y) +
           ")\n Size=(X=" + std::to_string(W) + ",Y=" + std::to_string(H) + ")\n";
}

// Image Id over Package's material instance "mi_<Id>" (Kind "mi") or its
// texture "tx_<Id>" (any other Kind).
inline std::string Image(const char* Package, int32 Id, const char* Kind, float X, float Y, float W, float H)
{
    const std::string Name = "w" + std::to_string(Id);
    const std::string Surface = std::string(Kind) == "mi"
                                    ? "MaterialInstanceConstant'" + std::string(Package) + ".mi_" +
                                          std::to_string(Id) + "'"
                                    : "Texture2D'" + std::string(Package) + ".tx_" + std::to_string(Id) + "'";
    return "Begin Object Class=PellUIImage Name=" + Name + "\n" + Props(Id, X, Y, W, H) +
           " Begin Object Class=UIComp_DrawImage Name=" + Name + "Draw\n  Begin Object Class=UITexture Name=" + Name +
           "Tex\n   ImageTexture=" + Surface + "\n  End Object\n  ImageRef=UITexture'" + Name +
           "Tex'\n End Object\nEnd Object\n";
}

// A widget of Class named "w<Id>", with Extra's lines.
inline std::string Widget(const char* Class, int32 Id, float X, float Y, float W, float H,
                          const std::string& Extra = "")
{
    return std::string("Begin Object Class=") + Class + " Name=w" + std::to_string(Id) + "\n" +
           Props(Id, X, Y, W, H) + Extra + "End Object\n";
}

// An animated panel of that name, curve and duration around Children.
inline std::string Panel(const char* Name, int32 Id, float X, float Y, float W, float H, int32 Curve, float Duration,
                         const std::string& Children)
{
    return std::string("Begin Object Class=PellUIAnimPanel Name=") + Name + "\n" + Props(Id, X, Y, W, H) +
           " m_Name=\"" + Name + "\"\n m_Curve=" + std::to_string(Curve) + "\n m_Duration=" +
           std::to_string(Duration) + "\n" + Children + "End Object\n";
}

// A list widget of Rows x Columns with Children inside.
inline std::string List(int32 Id, float X, float Y, float W, float H, int32 Rows, int32 Columns,
                        const std::string& Children)
{
    return Widget("PellUIList", Id, X, Y, W, H,
                  " m_RowCount=" + std::to_string(Rows) + "\n m_ColumnCount=" + std::to_string(Columns) + "\n" +
                      Children);
}
} // namespace PellSceneText
