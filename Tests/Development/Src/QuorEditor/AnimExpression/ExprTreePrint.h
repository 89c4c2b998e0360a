// The short printed form of an expression tree the tests compare with:
//   numbers "%g", (op left right), (function args...), 'raw name',
//   references object:channel (with "@g" when global), Fc Fs Fe, PI= E=.
#pragma once

#include "Development/Src/QuorEditor/AnimExpression/ExprParser.h"

#include <string>

std::string PrintExprTree(const FExprTreeNode* Node);
