// All the statement classes, for the parser.
#pragma once

#include "parse/node/stmt/AsyncMethodCallStmtNode.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/BranchNodes.h"
#include "parse/node/stmt/ExceptionNodes.h"
#include "parse/node/stmt/JumpNodes.h"
#include "parse/node/stmt/LoopNodes.h"
#include "parse/node/stmt/ServerStmtNodes.h"
#include "parse/node/stmt/VarNode.h"
