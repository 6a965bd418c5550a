#pragma once
// The 22 fields of one load, described once: the TYuk member (whose name is also the load
// list's column name and the key of a load in korva-cli's trip file), the grid's column title,
// the label of its entry in the load editor, the width of a text column, the kind of value and
// the element of the wire object that carries it. The load list's columns and the conversions of
// a value written into one, the editor's field map, the copy to the wire (loadOf) and korva-cli's
// trip file all walk this table: a field added to TYuk is written here once, with its wire
// element, and every one of them takes it up.

#include "korvaesya.h"
#include "uKorva_WS.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace YukAlanlari {

using uKorva::WS::TYuk;

enum class Kind { Text, Date, Time, Real, Amount };

using WireLoad = korvaesya::wsKorvaEsyaYukBilgileriInput;

// The element of the wire object that carries a field, as text in the request's format, and the
// flag of an optional element (null for a required one), set so that the element is always sent.
struct WireElement {
    QString WireLoad::*text;
    bool WireLoad::*sent = nullptr;
};

struct Alan {
    std::string_view name;
    const char *title; // UTF-8, the grid's column title
    const char *label; // UTF-8, the editor's label, its group first where the label repeats
    int width;         // maximum characters of a text column, 0 otherwise
    Kind kind;
    // The member's value as the list shows and sorts it: invalid when the field has none.
    QVariant (*get)(const TYuk &);
    // Stores a value that convert() produced for this field.
    void (*set)(TYuk &, const QVariant &);
    WireElement wire;
};

namespace detail {

template <auto Member> using ValueOf = std::remove_cvref_t<decltype(std::declval<TYuk &>().*Member)>;

template <class V> constexpr Kind kindOf()
{
    if constexpr (std::is_same_v<V, QString>)
        return Kind::Text;
    else if constexpr (std::is_same_v<V, QDate>)
        return Kind::Date;
    else if constexpr (std::is_same_v<V, QTime>)
        return Kind::Time;
    else if constexpr (std::is_same_v<V, std::optional<double>>)
        return Kind::Real;
    else {
        static_assert(std::is_same_v<V, std::optional<Amount>>, "a load field of an unknown kind");
        return Kind::Amount;
    }
}

template <auto Member> QVariant get(const TYuk &yuk)
{
    const auto &value = yuk.*Member;
    using V = ValueOf<Member>;
    if constexpr (std::is_same_v<V, QString>)
        return value;
    else if constexpr (std::is_same_v<V, QDate> || std::is_same_v<V, QTime>)
        return value.isValid() ? QVariant(value) : QVariant();
    else
        return value ? QVariant::fromValue(*value) : QVariant();
}

template <auto Member> void set(TYuk &yuk, const QVariant &value)
{
    auto &member = yuk.*Member;
    using V = ValueOf<Member>;
    if constexpr (std::is_same_v<V, QString>)
        member = value.toString();
    else if constexpr (std::is_same_v<V, QDate>)
        member = value.toDate();
    else if constexpr (std::is_same_v<V, QTime>)
        member = value.toTime();
    else if (value.isValid())
        member = value.value<typename V::value_type>();
    else
        member.reset();
}

template <auto Member>
constexpr Alan alan(std::string_view name, WireElement wire, const char *title, const char *label,
                    int width = 0)
{
    return {name, title, label, width, kindOf<ValueOf<Member>>(), &get<Member>, &set<Member>, wire};
}

} // namespace detail

inline constexpr int Count = 22;

// The tax numbers hold 11 characters: a sole proprietor's tax number is the 11-digit identity
// number, and cutting it would send another, valid-looking number.
inline constexpr std::array<Alan, Count> Alanlar = {
    detail::alan<&TYuk::FirmaYukNo>("FirmaYukNo", {&WireLoad::firmaYukNo, &WireLoad::firmaYukNo_Specified},
                                    "Yük No", "Firma Yük No (İrsaliye)", 10),
    detail::alan<&TYuk::GonderenVergiNo>("GonderenVergiNo",
                                         {&WireLoad::gonderenVergiNo, &WireLoad::gonderenVergiNo_Specified},
                                         "Gönderen V.No.", "Gönderen Vergi No", 11),
    detail::alan<&TYuk::GonderenUnvan>("GonderenUnvan", {&WireLoad::gonderenUnvan}, "Gönderen Ünvanı",
                                       "Gönderen Ünvan", 50),
    detail::alan<&TYuk::AliciVergiNo>("AliciVergiNo",
                                      {&WireLoad::aliciVergiNo, &WireLoad::aliciVergiNo_Specified},
                                      "Alıcı V.No", "Alıcı Vergi No", 11),
    detail::alan<&TYuk::AliciUnvan>("AliciUnvan", {&WireLoad::aliciUnvan}, "Alıcı Ünvan", "Alıcı Ünvan", 50),
    detail::alan<&TYuk::YuklemeUlkeKodu>("YuklemeUlkeKodu", {&WireLoad::yuklemeUlkeKodu}, "Y-ÜlkeKodu",
                                         "Yükleme Ülke Kodu", 10),
    detail::alan<&TYuk::YuklemeIlMernisKodu>("YuklemeIlMernisKodu", {&WireLoad::yuklemeIlMernisKodu},
                                             "Y-İl MernisKodu", "Yükleme İl Mernis Kodu", 20),
    detail::alan<&TYuk::YuklemeIlceMernisKodu>("YuklemeIlceMernisKodu", {&WireLoad::yuklemeIlceMernisKodu},
                                               "Y-İlçe MernisKodu", "Yükleme İlçe Mernis Kodu", 20),
    detail::alan<&TYuk::BosaltmaUlkeKodu>("BosaltmaUlkeKodu", {&WireLoad::bosaltmaUlkeKodu}, "B-ÜlkeKodu",
                                          "Boşaltma Ülke Kodu", 10),
    detail::alan<&TYuk::BosaltmaIlMernisKodu>("BosaltmaIlMernisKodu", {&WireLoad::bosaltmaIlMernisKodu},
                                              "B-İl MernisKodu", "Boşaltma İl Mernis Kodu", 20),
    detail::alan<&TYuk::BosaltmaIlceMernisKodu>("BosaltmaIlceMernisKodu", {&WireLoad::bosaltmaIlceMernisKodu},
                                                "B-İlçe MernisKodu", "Boşaltma İlçe Mernis Kodu", 20),
    detail::alan<&TYuk::YuklemeTarihi>("YuklemeTarihi", {&WireLoad::yuklemeTarihi}, "Y-Tarihi",
                                       "Yükleme Tarihi"),
    detail::alan<&TYuk::YuklemeSaati>("YuklemeSaati", {&WireLoad::yuklemeSaati}, "Y-Saati", "Yükleme Saati"),
    detail::alan<&TYuk::BosaltmaTarihi>("BosaltmaTarihi", {&WireLoad::bosaltmaTarihi}, "B-Tarihi",
                                        "Boşaltma Tarihi"),
    detail::alan<&TYuk::BosaltmaSaati>("BosaltmaSaati", {&WireLoad::bosaltmaSaati}, "B-Saati",
                                       "Boşaltma Saati"),
    detail::alan<&TYuk::YukCinsId>("YukCinsId", {&WireLoad::yukCinsId}, "Yük Cins ID", "Yük Türü ID", 20),
    detail::alan<&TYuk::YukDigerAciklama>(
        "YukDigerAciklama", {&WireLoad::yukDigerAciklama, &WireLoad::yukDigerAciklama_Specified}, "Açıklama",
        "Yük Diğer Açıklama", 50),
    detail::alan<&TYuk::YukBirimi>("YukBirimi", {&WireLoad::yukBirimi}, "Birimi", "Yük Birimi", 20),
    detail::alan<&TYuk::YukMiktari>("YukMiktari", {&WireLoad::yukMiktari}, "Miktarı", "Yük Miktarı"),
    detail::alan<&TYuk::TasimaBedeli>("TasimaBedeli", {&WireLoad::tasimaBedeli}, "Bedeli", "Taşıma Bedeli"),
    detail::alan<&TYuk::UnNumarasi>("UnNumarasi", {&WireLoad::unNumarasi, &WireLoad::unNumarasi_Specified},
                                    "Un Numarası", "Un Numarası", 20),
    detail::alan<&TYuk::TehlikeliMaddeTasimaSekli>(
        "TehlikeliMaddeTasimaSekli",
        {&WireLoad::tehlikeliMaddeTasimaSekli, &WireLoad::tehlikeliMaddeTasimaSekli_Specified},
        "Tehlikeli Madde Taşıma Şekli", "Teh. Mad. Taşıma Şekli", 20),
};

// The place of a field in the table, found while compiling: a name that is no field does not build.
consteval int sirasi(std::string_view name)
{
    for (int i = 0; i < Count; ++i) {
        if (Alanlar[i].name == name)
            return i;
    }
    throw "not a field of a load";
}

// The place of a field by its name at run time: -1 for a name that is no field.
int bul(const QString &name);

QString adi(int alan);

// Where a value that does not convert was typed: the error names the field as that place shows it.
enum class Shown { InList, InEditor };

// The field's name as the place shows it: the grid's column title, or the editor's label.
QString shownName(int alan, Shown shown);

// A value written into a field, as the field keeps it: a text cut to its width; a date from
// QDate or a short date of the default locale; a time from QTime or a long or short time of the
// default locale, to the whole second; a quantity from a number or a text in the default
// locale; a price the same, as an Amount. An empty text or an invalid value leaves a date,
// time or number without a value. A text that does not convert throws ConversionError naming
// the text and the field as the place it was typed in shows it.
QVariant convert(int alan, const QVariant &value, Shown shown = Shown::InList);

// The field's value of yuk as the new-notification request sends it: a date, time, quantity or
// price in the request's format; a quantity or price without a value as 0.
QString wireText(int alan, const TYuk &yuk);

// The load of the editor's values of its fields in table order, each converted as convert()
// does; the first value that does not convert throws, naming the editor's label.
TYuk yukOf(const std::array<QVariant, Count> &values);

} // namespace YukAlanlari
