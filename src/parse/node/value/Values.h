// All the value classes and their types, for code that handles any value.
#pragma once

#include "parse/node/type/CollectionTypes.h"
#include "parse/node/value/Constants.h"
#include "parse/node/value/DateNode.h"
#include "parse/node/value/MapNode.h"
#include "parse/node/value/NativeNode.h"
#include "parse/node/value/NumberNodes.h"
#include "parse/node/value/PairNode.h"
#include "parse/node/value/StrNode.h"
#include "parse/node/value/SymNode.h"
#include "parse/node/value/VectorNode.h"
