#pragma once
// The three registry checks: technical inspection, professional competence, authorisation.

#include "Operations.h"

int aracMuayeneSorgula(OperationCall &call);
int meslekiYeterlilikSorgula(OperationCall &call);
int yetkiBelgesiKontrol(OperationCall &call);
