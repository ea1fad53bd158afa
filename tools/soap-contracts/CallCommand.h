#pragma once
// soap-contracts call INTERFACE OPERATION --url URL [--params FILE] [--timeout SECONDS]
// [--user NAME] [--ca-file FILE]: calls one operation of a registered interface and prints the
// result element. Exit status: 0 done, 1 the result could not be written, 2 usage (nothing
// sent), 3 SOAP Fault, 4 transport or reading error.
#include "ModuleRegistries.h"

#include <QStringList>

// args: the program's arguments after the program name, beginning with "call".
int runCallCommand(const QStringList& args, const ModuleRegistries& registries);
