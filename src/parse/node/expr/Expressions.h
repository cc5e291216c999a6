// All the expression classes of the language proper, for the parser.
#pragma once

#include "parse/node/expr/ArgExprNode.h"
#include "parse/node/expr/ArithmeticNodes.h"
#include "parse/node/expr/AssignExprNode.h"
#include "parse/node/expr/CastNodes.h"
#include "parse/node/expr/ChoiceNodes.h"
#include "parse/node/expr/ClassDotExprNode.h"
#include "parse/node/expr/ComparisonNodes.h"
#include "parse/node/expr/CreationNodes.h"
#include "parse/node/expr/ElementNodes.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/LogicNodes.h"
#include "parse/node/expr/NewExprNode.h"
#include "parse/node/expr/ObjFieldExprNode.h"
#include "parse/node/expr/ReceiverNodes.h"
#include "parse/node/expr/StepNodes.h"
#include "parse/node/expr/TextPartNodes.h"
