#pragma once
// What the follow-up window tests share: the output window's memo as a plain memo whose lines
// are read without their time stamps, the service pointed at a scripted server, replies in the
// service's own wording, the values a recorded request carried, and a driver that acts on the
// modal window a handler opens (ModalSteps).
//
//     ScriptedHttpServer server;
//     ServiceAt service(server);                     // uKorva::WS::URL and the demo account
//     OutputMemo output;                             // OutputLog writes here
//     server.enqueue(KorvaReplies::detail(...));
//     ModalSteps driver;
//     driver.next([](QWidget *modal) { ... modal->close(); });
//     window.Button1Click();                         // returns once the modal closed
//     QCOMPARE(output.lines(), QStringList{...});

#include "BILDIRIM_LISTESI_PENCERE1.h"
#include "Log.h"
#include "ModalSteps.h"
#include "ScriptedHttpServer.h"
#include "ServiceListCache.h"
#include "WindowGeometry.h"
#include "uKorva_WS.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QtTest/QtTest>

#include <deque>
#include <functional>
#include <memory>

// The program-wide log memo for one test; the lines come back without "yyyy-mm-dd hh:nn:ss.zzz  ".
class OutputMemo {
public:
    OutputMemo() { OutputLog::setMemo(&m_memo); }
    ~OutputMemo() { OutputLog::setMemo(nullptr); }

    QStringList stampedLines() const { return linesOf(&m_memo); }
    QStringList lines() const { return bareLinesOf(&m_memo); }
    void clear() { m_memo.clear(); }

    static QStringList linesOf(const QPlainTextEdit *memo)
    {
        const QString text = memo->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // The lines of any memo the log writes to, without their time stamps.
    static QStringList bareLinesOf(const QPlainTextEdit *memo)
    {
        QStringList bare;
        for (const QString &line : linesOf(memo))
            bare << line.mid(StampLength);
        return bare;
    }

    static constexpr int StampLength = 25; // "2026-12-11 19:02:41.123  "

private:
    QPlainTextEdit m_memo;
};

// The service operations talk to server with the demo account; the exchange log stays off. The
// reference lists kept from another test's service are forgotten, as a sign-in does.
class ServiceAt {
public:
    explicit ServiceAt(const ScriptedHttpServer &server) : ServiceAt(server.url()) {}
    explicit ServiceAt(const QString &url)
    {
        uKorva::WS::URL = url;
        uKorva::WS::Username = QStringLiteral("999999");
        uKorva::WS::Password = QStringLiteral("482617demodemo");
        uKorva::WS::Proxy.clear();
        uKorva::WS::XMLLog = false;
        ServiceListCache::clear();
    }
    ~ServiceAt() { uKorva::WS::URL.clear(); }
};

namespace KorvaReplies {

// The reply of operation with returnContent inside its "return" element.
inline ScriptedHttpServer::Reply answer(const QByteArray &operation, const QByteArray &returnContent)
{
    return ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:" + operation + "Response xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>" + returnContent +
        "</return></ns2:" + operation + "Response>"));
}

inline QByteArray element(const QByteArray &name, const QString &value)
{
    return "<" + name + ">" + value.toHtmlEscaped().toUtf8() + "</" + name + ">";
}

// A refusal: sonucKodu and sonucMesaji only.
inline ScriptedHttpServer::Reply refusal(const QByteArray &operation, int code, const QString &message)
{
    return answer(operation, element("sonucKodu", QString::number(code)) + element("sonucMesaji", message));
}

inline ScriptedHttpServer::Reply ok(const QByteArray &operation, const QByteArray &rest = {})
{
    return answer(operation, "<sonucKodu>0</sonucKodu><sonucMesaji>İşlem başarılı</sonucMesaji>" + rest);
}

// A complete detail, every element given; overrides replace (or, with an empty value, keep)
// single elements.
inline QList<QPair<QByteArray, QString>> sampleDetail()
{
    return {
        {"aliciUnvan", "ALICI A.Ş."},
        {"aliciVergiNo", "1111111111"},
        {"bildirimTarihi", "25/01/2020 14:30"},
        {"bosaltmaIlAdi", "ANKARA"},
        {"bosaltmaIlMernisKodu", "6"},
        {"bosaltmaIlceAdi", "ÇANKAYA"},
        {"bosaltmaIlceKodu", "1231"},
        {"bosaltmaSaati", "09:05"},
        {"bosaltmaTarihi", "26/01/2020"},
        {"bosaltmaUlkeAdi", "TÜRKİYE"},
        {"bosaltmaUlkeKodu", "TR"},
        {"durum", "AKTİF"},
        {"firmaSeferNo", "S-1"},
        {"firmaYukNo", "Y-1"},
        {"gonderenUnvan", "GÖNDEREN LTD."},
        {"gonderenVergiNo", "2222222222"},
        {"iptalAciklama", ""},
        {"iptalTurKodu", ""},
        {"plaka1", "34ABC123"},
        {"plaka2", ""},
        {"sofor1TCNo", "10000000146"},
        {"sofor2TCNo", ""},
        {"sonGuncellemeTarihi", "01/02/2020 00:00:00"},
        {"tasimaBedeli", "1500.5000"},
        {"tasimaTuruAciklama", "Tehlikesiz Madde"},
        {"tasimaTuruKodu", "2"},
        {"tehlikeliMaddeTasimaSekliAciklama", ""},
        {"tehlikeliMaddeTasimaSekliKodu", ""},
        {"korvaBildirimReferansNo", "4300000001"},
        {"unNumarasi", ""},
        {"yukBirimi", "KG"},
        {"yukBirimiAciklama", "Kilogram"},
        {"yukCinsId", "17"},
        {"yukCinsAdi", "Un"},
        {"yukDigerAciklama", ""},
        {"yukMiktari", "12500.25"},
        {"yuklemeIlAdi", "İSTANBUL"},
        {"yuklemeIlMernisKodu", "34"},
        {"yuklemeIlceAdi", "KADIKÖY"},
        {"yuklemeIlceMernisKodu", "1421"},
        {"yuklemeSaati", "23:59:58"},
        {"yuklemeTarihi", "25/01/2020"},
        {"yuklemeUlkeAdi", "TÜRKİYE"},
        {"yuklemeUlkeKodu", "TR"},
    };
}

inline ScriptedHttpServer::Reply detail(const QList<QPair<QByteArray, QString>> &overrides = {})
{
    auto fields = sampleDetail();
    for (const auto &[name, value] : overrides)
        for (auto &field : fields)
            if (field.first == name)
                field.second = value;
    QByteArray content;
    for (const auto &[name, value] : fields)
        content += element(name, value);
    return ok("yukBildirimiDetayi", "<bildirimDetayi>" + content + "</bildirimDetayi>");
}

// A notification list: (durum, reference number) in the order given.
inline ScriptedHttpServer::Reply list(const QList<QPair<QString, qint64>> &notifications)
{
    QByteArray items;
    for (const auto &[durum, number] : notifications)
        items += "<bildirimListesi>" + element("durum", durum) +
                 element("korvaBildirimReferansNo", QString::number(number)) + "</bildirimListesi>";
    return ok("yukBildirimiListesi", items);
}

// Cancellation types: (kodu, aciklama) in the order given.
inline ScriptedHttpServer::Reply cancellationTypes(const QList<QPair<QString, QString>> &types)
{
    QByteArray items;
    for (const auto &[kodu, aciklama] : types)
        items += "<iptalTuruListesi>" + element("aciklama", aciklama) + element("kodu", kodu) +
                 "</iptalTuruListesi>";
    return answer("iptalTurleri", items + "<sonucKodu>0</sonucKodu>");
}

} // namespace KorvaReplies

// The text of the first element called name (any prefix) in a recorded request; a null string
// when the request has none.
inline QString sentValue(const ScriptedHttpServer::Request &request, const QString &name)
{
    const QRegularExpression pattern(
        QStringLiteral("<(?:\\w+:)?%1(?:\\s[^>]*)?(?:/>|>([^<]*)</)").arg(QRegularExpression::escape(name)));
    const auto match = pattern.match(QString::fromUtf8(request.body));
    if (!match.hasMatch())
        return QString();
    return match.captured(1).isNull() ? QStringLiteral("") : match.captured(1);
}

// A double click as the mouse makes it: press, release, double click, release.
inline void doubleClick(QWidget *widget, QPoint pos)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// A window its user sizes: resizable and maximisable, and at its first size whole on a laptop
// screen, title bar included, with room for all it holds.
template <class Window> void verifyResizableAndFitsALaptopScreen(const Window &window)
{
    QVERIFY(window.minimumSize() != window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);

    const QRect laptop(0, 0, 1366, 728); // 1366×768 less a task bar
    const QRect opened = WindowGeometry::placement(QRect(), window.firstSize(), {laptop}, laptop);
    QCOMPARE(opened.size(), window.firstSize());
    QVERIFY(laptop.contains(opened.adjusted(0, -24, 0, 0))); // with its title bar
    QVERIFY(window.minimumSizeHint().width() <= opened.width());
    QVERIFY(window.minimumSizeHint().height() <= opened.height());
}

// A step for the notification list a query opens: the list window is handed over, any other
// modal window is closed unseen.
inline std::function<void(QWidget *)> onListWindow(std::function<void(TBILDIRIM_LISTESI_PENCERE *)> act)
{
    return [act = std::move(act)](QWidget *modal) {
        if (auto *list = qobject_cast<TBILDIRIM_LISTESI_PENCERE *>(modal))
            act(list);
        else
            modal->close();
    };
}
