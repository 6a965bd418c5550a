#pragma once
// The operations on notifications: send, list, detail, cancel, update (not offered), report.

#include "Operations.h"

int yeniYukKaydiBildir(OperationCall &call);
int yukBildirimiListesi(OperationCall &call);
int yukBildirimiDetayi(OperationCall &call);
int yukBildirimiIptalEt(OperationCall &call);
int yukBildirimiGuncelle(OperationCall &call);
int yukBildirimRaporu(OperationCall &call);

// The elements of a wsKorvaEsyaAracBilgileriInput and of a wsKorvaEsyaYukBilgileriInput, with
// whether each is required.
struct ElementRule {
    const char *name;
    bool required;
};
const QList<ElementRule> &tripElements();
const QList<ElementRule> &loadElements();

// The forty-four elements of wsYukBildirimDetayi in their declared order.
QStringList detailElementNames();
