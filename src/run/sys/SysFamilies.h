// The families of `sys` functions. Each has a file of its name that holds the functions and their rows.
#pragma once

#include "run/sys/SysCall.h"

namespace zun {

void addStreamFunctions(PseudoClass& table);     // parse, read, print, buffer ...
void addFileFunctions(PseudoClass& table);       // getDirPath, copyFile, open, zip ...
void addLoadingFunctions(PseudoClass& table);    // use, load, partition ...
void addTransferFunctions(PseudoClass& table);   // download, upload, request
void addNumberFunctions(PseudoClass& table);     // min, round, sin, toNum, format ...
void addDateFunctions(PseudoClass& table);       // date, dateParts
void addStringFunctions(PseudoClass& table);     // strCmp, subStr, strReplace ...
void addPatternFunctions(PseudoClass& table);    // strPattern, strFind, strMatch
void addPathFunctions(PseudoClass& table);       // normPath, pathConc, pathParts, cypher
void addCollectionFunctions(PseudoClass& table); // append, head, sort, length ...
void addObjectFunctions(PseudoClass& table);     // fields, get, set, assign ...
void addCallFunctions(PseudoClass& table);       // call, callable
void addControlFunctions(PseudoClass& table);    // mode, exit, clipboard, env, hook, getAsyncErr
void addBridgeFunctions(PseudoClass& table);     // java

// The eleven that are declared but refused (xmlExport, client, jload, email, sleep ...) stand in SysDefs.cpp.

// A search that finds nothing gives scripts null, not -1.
inline Value indexOrNull(qsizetype index)
{
    return index < 0 ? Value(NullNode::self) : IntNode::create(static_cast<double>(index));
}

} // namespace zun
