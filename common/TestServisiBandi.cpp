#include "TestServisiBandi.h"

#include "TestServisi.h"
#include "uKorva_WS.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace TestServisiBandi {

namespace {

// Reads the address again each time the band's window is activated, so an address changed in the
// settings while the window was open is reflected as soon as the operator returns to it.
class Izleyici : public QObject {
public:
    explicit Izleyici(QLabel *band) : QObject(band), m_band(band) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
            guncelle(m_band);
        return false;
    }

private:
    QPointer<QLabel> m_band;
};

} // namespace

QLabel *olustur(QWidget *parent)
{
    auto *band = new QLabel(TestServisi::Uyari, parent);
    band->setObjectName(QStringLiteral("TestServisiUyarisi"));
    band->setTextFormat(Qt::PlainText);
    band->setAlignment(Qt::AlignCenter);
    band->setWordWrap(true);
    // Fixed colours, not the palette's: the warning must read the same under every style.
    band->setStyleSheet(
        QStringLiteral("QLabel { background-color: #ffc107; color: #000000; font-weight: bold; "
                       "padding: 6px; border: 2px solid #b00020; }"));
    band->hide();
    if (parent)
        parent->window()->installEventFilter(new Izleyici(band)); // owned by the band
    return band;
}

void guncelle(QLabel *band)
{
    if (band)
        band->setVisible(TestServisi::mi(uKorva::WS::URL));
}

} // namespace TestServisiBandi
