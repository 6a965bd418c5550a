/*
 * Builds the rows that `create --demo` inserts as one TableRows per table, each with its column
 * names and rows of text values in that order. The settings row takes the service link and account
 * from the demo constants. The users include one with AdminRight. The district and country tables
 * come from districtRows and countryRows.
 */
#include "DemoData.h"

#include "KorvaDb.h"
#include "OfficeData.h"

namespace KorvaDb {

QList<TableRows> demoRows()
{
    // Values are bound by position to the listed columns when inserted, so each row's order must
    // follow its column list.
    return {
        {"AYARLAR",
         {"FIRMA_UNVANI", "FIRMA_VERGI_NO", "LINK", "KULLANICI_ADI", "SIFRE"},
         {{"Örnek Lojistik Taşımacılık A.Ş.", "1234567890", DemoServiceLink, DemoServiceUser,
           DemoServicePassword}}},
        {"KULLANICILAR",
         {"AD_SOYAD", "TC", "SIFRE", "YETKI"},
         {{AdminName, "12345678950", DemoAdminPassword, AdminRight},
          {"Yükleme Operatörü", "23456789138", DemoUserPassword, "Kullanıcı"}}},
        {"FIRMALAR",
         {"FIRMA_UNVANI", "VERGI_NO", "VERGI_DAIRESI", "TELEFON", "ADRES"},
         {{"Örnek Lojistik Taşımacılık A.Ş.", "1234567890", "Büyük Mükellefler", "0212 555 10 10",
           "Atatürk Cad. No: 12 Esenyurt / İstanbul"},
          {"Anadolu Gıda Sanayi ve Ticaret Ltd. Şti.", "2345678901", "Ostim", "0312 555 20 20",
           "Organize Sanayi Bölgesi 5. Cad. No: 8 Sincan / Ankara"},
          {"Ege Tekstil İhracat A.Ş.", "3456789012", "Kordon", "0232 555 30 30",
           "Kemalpaşa OSB 12. Sok. No: 3 Kemalpaşa / İzmir"},
          {"Marmara Otomotiv Yan Sanayi A.Ş.", "4567890123", "Uludağ", "0224 555 40 40",
           "Nilüfer OSB Beyaz Cad. No: 21 Nilüfer / Bursa"},
          {"Çukurova Kimya Ürünleri Ltd. Şti.", "5678901234", "Seyhan", "0322 555 50 50",
           "Hacı Sabancı OSB 3. Cad. No: 7 Sarıçam / Adana"}}},
        {"ARACLAR",
         {"PLAKA", "SOFOR", "TC", "KAPASITE"},
         {{"34ABC123", "Ahmet Yılmaz", "34567891238", "26000"},
          {"06DEF456", "Mehmet Kaya", "45678912316", "18000"},
          {"35GHJ789", "Ayşe Demir", "56789123416", "40000"},
          {"16KLM012", "Mustafa Çelik", "67891234594", "12000"}}},
        districtRows(),
        countryRows(),
    };
}

} // namespace KorvaDb
