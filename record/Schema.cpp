#include "Schema.h"

#include "YukAlanlari.h"

namespace KorvaDb {

namespace {

// A load field's column: its TYuk name in upper case with underscores, its kind as the column's.
Column loadColumn(const YukAlanlari::Alan &alan)
{
    static QList<QByteArray> names; // the columns keep pointers to these for the program's life
    names << loadColumnName(alan.name.data()).toLatin1();
    Column column{names.last().constData(), alan.width, ColumnType::Text};
    switch (alan.kind) {
    case YukAlanlari::Kind::Text: break;
    case YukAlanlari::Kind::Date: column.type = ColumnType::Date; break;
    case YukAlanlari::Kind::Time: column.type = ColumnType::Time; break;
    case YukAlanlari::Kind::Real:
    case YukAlanlari::Kind::Amount: column.type = ColumnType::Real; break;
    }
    return column;
}

Table recordLoadTable()
{
    QList<Column> columns{{"BILDIRIM_KAYDI_ID", 0, ColumnType::Integer}, {"SIRA", 0, ColumnType::Integer}};
    for (const YukAlanlari::Alan &alan : YukAlanlari::Alanlar)
        columns << loadColumn(alan);
    columns << Column{"SONUC_KODU", 0, ColumnType::Integer} << Column{"SONUC_MESAJI", 1000}
            << Column{"REFERANS_NO", 0, ColumnType::Integer}
            << Column{"IPTAL_ZAMANI", 0, ColumnType::DateTime} << Column{"IPTAL_TUR_KODU", 20}
            << Column{"IPTAL_EDEN", 100};
    return {"BILDIRIM_KAYDI_YUK",
            columns,
            {{"IX_BILDIRIM_KAYDI_YUK_KAYIT", {"BILDIRIM_KAYDI_ID", "SIRA"}},
             {"IX_BILDIRIM_KAYDI_YUK_REFERANS", {"REFERANS_NO"}},
             {"IX_BILDIRIM_KAYDI_YUK_YUK_NO", {"FIRMA_YUK_NO"}},
             {"IX_BILDIRIM_KAYDI_YUK_GONDEREN", {"GONDEREN_VERGI_NO"}},
             {"IX_BILDIRIM_KAYDI_YUK_ALICI", {"ALICI_VERGI_NO"}},
             // The title search steps through the titles on these to find the few that match.
             {"IX_BILDIRIM_KAYDI_YUK_GONDEREN_UNVAN", {"GONDEREN_UNVAN"}},
             {"IX_BILDIRIM_KAYDI_YUK_ALICI_UNVAN", {"ALICI_UNVAN"}}}};
}

} // namespace

QString loadColumnName(const char *fieldName)
{
    const QString name = QString::fromLatin1(fieldName);
    QString column;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i].isUpper())
            column += QLatin1Char('_');
        column += name[i].toUpper();
    }
    return column;
}

bool isRecordTable(const QString &name)
{
    return name.compare(RecordTable, Qt::CaseInsensitive) == 0 ||
           name.compare(RecordLoadTable, Qt::CaseInsensitive) == 0;
}

const QList<Table> &schema()
{
    static const QList<Table> tables = {
        {"AYARLAR",
         {{"FIRMA_UNVANI", 250},
          {"FIRMA_VERGI_NO", 20},
          {"LINK", 500},
          {"KULLANICI_ADI", 100},
          {"SIFRE", 100}}},
        {"KULLANICILAR", {{"AD_SOYAD", 100}, {"TC", 11}, {"SIFRE", 50}, {"YETKI", 20}}},
        {"ARACLAR", {{"PLAKA", 15}, {"SOFOR", 100}, {"TC", 11}, {"KAPASITE", 20}}},
        {"FIRMALAR",
         {{"FIRMA_UNVANI", 250}, {"VERGI_NO", 20}, {"VERGI_DAIRESI", 100}, {"TELEFON", 30}, {"ADRES", 500}}},
        {"ILCE_LISTESI", {{"AD", 100}, {"IL_ADI", 100}, {"KODU", 10}, {"IL_KOD", 10}}},
        {"ULKE_LISTESI", {{"ULKE", 100}, {"KOD", 2}}},
        // One row per send of a trip, written before the request leaves and completed when the
        // reply is read. FIRMA_YUK_NO holds the loads' waybill numbers, separated by ", ".
        {"BILDIRIM_KAYDI",
         {{"BASLAMA_ZAMANI", 0, ColumnType::DateTime},
          {"BITIS_ZAMANI", 0, ColumnType::DateTime},
          {"KULLANICI", 100},
          {"BILGISAYAR", 100},
          {"ADRES", 500},
          {"PLAKA1", 15},
          {"PLAKA2", 15},
          {"SOFOR1_TC_NO", 11},
          {"SOFOR2_TC_NO", 11},
          {"TASIMA_TURU_KODU", 20},
          {"FIRMA_SEFER_NO", 50},
          {"FIRMA_YUK_NO", 500},
          {"DURUM", 20},
          {"HATA", 0, ColumnType::LongText},
          {"ISTEK_XML", 0, ColumnType::LongText},
          {"YANIT_XML", 0, ColumnType::LongText}},
         {{"IX_BILDIRIM_KAYDI_ZAMAN", {"BASLAMA_ZAMANI"}},
          {"IX_BILDIRIM_KAYDI_PLAKA", {"PLAKA1", "BASLAMA_ZAMANI"}},
          {"IX_BILDIRIM_KAYDI_SEFER_NO", {"FIRMA_SEFER_NO"}},
          {"IX_BILDIRIM_KAYDI_DURUM", {"DURUM"}},
          // A state searched over a date range reads that state's sends of those days only.
          {"IX_BILDIRIM_KAYDI_DURUM_ZAMAN", {"DURUM", "BASLAMA_ZAMANI"}},
          // The load editor starts from the signed-in user's newest send.
          {"IX_BILDIRIM_KAYDI_KULLANICI", {"KULLANICI", "BASLAMA_ZAMANI"}}}},
        recordLoadTable(),
    };
    return tables;
}

} // namespace KorvaDb
