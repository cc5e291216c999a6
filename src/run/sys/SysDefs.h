// The pseudo-class `sys`: its table, the attributes that the runtime itself reads or sets, and the built-in class
// Exception. Runtime::start() builds them.
#pragma once

#include "run/sys/SysMember.h"

namespace zun {

class ZunStream;

namespace SysDefs {

// Makes the class Exception and enters the functions. `storageFolder` becomes sys.airRoot.
void start(const QString& storageFolder);

// The attributes are there, with their starting values, even before start().
PseudoClass& table();

SysAttr& rootAttr();
SysAttr& airRootAttr();
SysAttr& hostAttr();
SysAttr& sslAttr();
SysAttr& bootAttr();
SysAttr& verboseAttr();
SysAttr& stageAttr();
SysAttr& loaderAttr();

// Each is true only while its attribute holds the true value.
bool verbose();
bool warning();
bool air();
void setVerbose(bool flag);
void setWarning(bool flag);
void setAir(bool flag);

// Null while the attribute holds no stream.
ZunStream* getInStream();
ZunStream* getOutStream();
ZunStream* getErrStream();
ZunStream* getLoaderStream();
void setInStream(ZunStream& stream);
void setOutStream(ZunStream& stream);
void setErrStream(ZunStream& stream);

// Its first field is the message, its second the location. Null until start() has made it.
ClassNode* exceptionClass();

} // namespace SysDefs

} // namespace zun
