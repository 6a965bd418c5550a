/*
 * Lays out the About dialog in code: a bold heading, an icon, the title, a three-column grid of
 * contact captions and values, the version, a selectable folders line and a close button. The web
 * and mail labels only look like links; an event filter on them turns a left-button release into
 * Label2Click or Label1Click, which open webUrl or mailUrl. The folders line is refilled from
 * foldersText at each show.
 */
#include "HAKKINDA_PENCERE1.h"

#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "DesktopOpener.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "uKorva_WS.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Null until the dialog is made and, through clearsOnDestruction, null again once it is destroyed.
THAKKINDA_PENCERE *HAKKINDA_PENCERE = nullptr;

const QString THAKKINDA_PENCERE::WebAddress = QStringLiteral("www.korvanet.example");
const QString THAKKINDA_PENCERE::MailAddress = QStringLiteral("destek@korvanet.example");

namespace {

// Bold label; the empty default name serves the unnamed grid captions and colons.
QLabel *boldLabel(const QString &text, QWidget *parent, const char *name = "")
{
    QLabel *label = FormKit::label(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Underlined blue text with a pointing-hand cursor; it stays a plain label, so clicks reach it
// only through the event filter.
QLabel *linkLabel(const QString &text, QWidget *parent, const char *name)
{
    QLabel *label = FormKit::label(parent, name, text);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

QUrl THAKKINDA_PENCERE::webUrl()
{
    return QUrl(QStringLiteral("https://") + WebAddress);
}

QUrl THAKKINDA_PENCERE::mailUrl()
{
    // A mailto: URL, the scheme desktops pass to the mail program.
    return QUrl(QStringLiteral("mailto:") + MailAddress);
}

THAKKINDA_PENCERE::THAKKINDA_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "HAKKINDA_PENCERE", QStringLiteral("Hakkında"))
{
    clearsOnDestruction(HAKKINDA_PENCERE);

    pnlBASLIK =
        boldLabel(QStringLiteral("Korvanet Yazılım ve Bilişim Hizmetleri tarafından geliştirilmiştir."), this,
                  "pnlBASLIK");
    pnlBASLIK->setAlignment(Qt::AlignCenter);
    pnlBASLIK->setFrameShape(QFrame::StyledPanel);
    pnlBASLIK->setMargin(8);

    img1 = FormKit::label(this, "img1", QString());
    img1->setAlignment(Qt::AlignCenter);
    // The current style's standard computer icon, drawn at 64 by 64.
    img1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));

    lbl17 = boldLabel(QStringLiteral("KORVA (Korvanet)"), this, "lbl17");
    lbl17->setAlignment(Qt::AlignCenter);
    QFont titleFont = lbl17->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lbl17->setFont(titleFont);

    Label2 = linkLabel(WebAddress, this, "Label2");
    Label1 = linkLabel(MailAddress, this, "Label1");
    // The dialog filters both labels' events; eventFilter turns their clicks into the handlers
    // below.
    Label2->installEventFilter(this);
    Label1->installEventFilter(this);

    auto *contacts = new QGridLayout;
    // Each row becomes caption, colon and value in grid columns 0, 1 and 2; the value labels are
    // parented to this, so the dialog owns them.
    const std::pair<QString, QWidget *> rows[] = {
        {QStringLiteral("GSM"), new QLabel(QStringLiteral("0 (555) 000 00 00"), this)},
        {QStringLiteral("Telefon"), new QLabel(QStringLiteral("0 (312) 000 00 00"), this)},
        {QStringLiteral("Telefon"), new QLabel(QStringLiteral("0 (312) 000 00 01"), this)},
        {QStringLiteral("Adres"),
         new QLabel(QStringLiteral("Örnek Mah. Lojistik Cad. No: 1 Çankaya / ANKARA"), this)},
        {QStringLiteral("Web"), Label2},
        {QStringLiteral("E-mail"), Label1},
    };
    int row = 0;
    for (const auto &[caption, value] : rows) {
        contacts->addWidget(boldLabel(caption, this), row, 0);
        contacts->addWidget(boldLabel(QStringLiteral(":"), this), row, 1);
        contacts->addWidget(value, row, 2);
        ++row;
    }
    contacts->setColumnStretch(2, 1); // the values take the room; the colons stay by their captions

    lblVERSION = boldLabel(QStringLiteral("Versiyon 2.0"), this, "lblVERSION");
    lblVERSION->setAlignment(Qt::AlignCenter);

    lblKLASORLER = FormKit::label(this, "lblKLASORLER", QString());
    lblKLASORLER->setAlignment(Qt::AlignCenter);
    lblKLASORLER->setTextInteractionFlags(Qt::TextSelectableByMouse); // so that a path can be copied

    SPED_BTN_MUSTERI_DUZENLE =
        FormKit::button(this, "SPED_BTN_MUSTERI_DUZENLE", QStringLiteral("&Pencereyi Kapat"));
    SPED_BTN_MUSTERI_DUZENLE->setFlat(true);
    SPED_BTN_MUSTERI_DUZENLE->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    QFont buttonFont = SPED_BTN_MUSTERI_DUZENLE->font();
    buttonFont.setBold(true);
    SPED_BTN_MUSTERI_DUZENLE->setFont(buttonFont);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlBASLIK);
    layout->addWidget(img1);
    layout->addWidget(lbl17);
    layout->addLayout(contacts);
    layout->addWidget(lblVERSION);
    layout->addWidget(lblKLASORLER);
    layout->addWidget(SPED_BTN_MUSTERI_DUZENLE, 0, Qt::AlignRight);

    connect(SPED_BTN_MUSTERI_DUZENLE, &QPushButton::clicked, this,
            guarded([this] { SPED_BTN_MUSTERI_DUZENLEClick(); }));
}

bool THAKKINDA_PENCERE::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of the left button counts as a click; other buttons and events pass
    // straight on.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label2)
            runGuarded([this] { Label2Click(); });
        else if (watched == Label1)
            runGuarded([this] { Label1Click(); });
    }
    // Every event, clicks included, is still handed to the base filter, so nothing is swallowed
    // here.
    return KorvaWindow::eventFilter(watched, event);
}

QString THAKKINDA_PENCERE::foldersText()
{
    // An empty XMLLogDir falls back to DefaultXMLLogDir; both paths get native separators, so
    // backslashes on Windows.
    const QString log =
        uKorva::WS::XMLLogDir.isEmpty() ? uKorva::WS::DefaultXMLLogDir() : uKorva::WS::XMLLogDir;
    return QStringLiteral("Kayıtlar: %1\nBelgeler: %2")
        .arg(QDir::toNativeSeparators(log),
             QDir::toNativeSeparators(TBILDIRIM_RAPORU_PENCERE::reportFolder()));
}

// The log folder is set only when the main window comes up, so the text is made at each show.
void THAKKINDA_PENCERE::FormShow()
{
    lblKLASORLER->setText(foldersText());
}

void THAKKINDA_PENCERE::Label2Click()
{
    DesktopOpener::open(webUrl());
}

void THAKKINDA_PENCERE::Label1Click()
{
    DesktopOpener::open(mailUrl());
}

void THAKKINDA_PENCERE::SPED_BTN_MUSTERI_DUZENLEClick()
{
    // Only closes; the dialog stays made for the next show.
    close();
}
