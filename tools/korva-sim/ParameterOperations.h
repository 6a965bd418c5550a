#pragma once
// The reference lists: goods types, load units, dangerous-goods modes, cancellation types.

#include "Operations.h"

int paramYukTuru(OperationCall &call);
int paramTehlikeliMaddeTasimaSekli(OperationCall &call);
int paramYukBirimi(OperationCall &call);
int iptalTurleri(OperationCall &call);
