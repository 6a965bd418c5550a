/*
 * Copies the settings query's service account into the service module's shared state.
 */
#include "ServiceSettings.h"

#include "DataQuery.h"
#include "uKorva_WS.h"

#include <QDir>

void LoadServiceSettings(DataQuery &ayarlar)
{
    if (!ayarlar.Active())
        ayarlar.Open();
    uKorva::WS::Username = ayarlar.FieldByName(QStringLiteral("KULLANICI_ADI"));
    uKorva::WS::Password = ayarlar.FieldByName(QStringLiteral("SIFRE"));
    uKorva::WS::XMLLog = true;
    uKorva::WS::XMLLogDir = uKorva::WS::DefaultXMLLogDir();
    QDir().mkpath(uKorva::WS::XMLLogDir); // a folder that cannot be made is not reported
    // Cleared so that a proxy set earlier does not stay in effect.
    uKorva::WS::Proxy.clear();
    uKorva::WS::URL = ayarlar.FieldByName(QStringLiteral("LINK"));
}
