// Expression folding and compilation: an expression text becomes records
// of an animation-expression asset's node table (EAnimExprOp), constant
// parts folded into numbers with the meanings the asset evaluates them by
// (angles in degrees, comparisons and logic giving 1.0 or 0.0).
#pragma once

#include "Development/Src/QuorEditor/AnimExpression/ExprParser.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"

#include <string_view>

// The list cell record of av and cond: Left the item, Right the next cell
// (-1 for the last).
inline constexpr uint8 EXPR_ListCell = 42;
inline constexpr uint8 EXPR_AtFrame = 16;
inline constexpr uint8 EXPR_CtrDist = 17;
inline constexpr uint8 EXPR_FrameCurrent = 31;
inline constexpr uint8 EXPR_Log = 7;

// The index of Name (bytes in the system code page) in ObjectNames, compared
// without case; appended when absent, in the form it came in.
int32 FindOrAddObjectName(TArray<FString>& ObjectNames, std::string_view Name);

// The record operation of a tree node type, 0 for a type that has none.
uint8 NodeOpcode(EExprNodeType Type);

// Folds every constant part of the subtree into a number, in place: Node
// keeps its identity. False when a constant part has no value: "%" whose
// divisor truncates to 0 (or whose operands hold no 32-bit integer), and
// av() of nothing; OutError then says which.
bool FoldConstants(FExprTreeNode& Node, FString* OutError = nullptr);

// Appends the records of the subtree, operands first; the index of its root
// record, or -1 (with OutError) for a subtree that does not compile. Records
// appended before a failure stay.
int32 CompileNode(TArray<FAnimExprNode>& Nodes, TArray<FString>& ObjectNames, const FExprTreeNode& Node,
                  FString* OutError = nullptr);

// Tokenizes, parses, folds and compiles Text (bytes): the index of the root
// record, the last appended, or -1 with OutError saying why.
int32 CompileExpression(TArray<FAnimExprNode>& Nodes, TArray<FString>& ObjectNames, std::string_view Text,
                        FString* OutError = nullptr);
