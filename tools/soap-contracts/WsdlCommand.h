#pragma once
// soap-contracts wsdl INTERFACE [--address URL]: prints the WSDL 1.1 description of a registered
// interface. Exit status: 0 done, 1 the description could not be written, 2 usage error.
#include "ModuleRegistries.h"

#include <QStringList>

// args: the program's arguments after the program name, beginning with "wsdl".
int runWsdlCommand(const QStringList& args, const ModuleRegistries& registries);
