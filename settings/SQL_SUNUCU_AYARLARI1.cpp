/*
 * Edits where the program's database lives, along with the firm's title and tax number. The
 * selected kind decides the layout: applyKindLayout shows the server panel for server kinds, and a
 * default data file with a browse button otherwise. It resets fields on every kind change and
 * every showing. Saving follows a fixed order: first it rebuilds the session's connection from the
 * edits and reopens the session's AYARLAR query on it. Then it checks the firm fields and writes
 * the connection to the settings store. Last, it writes the firm values into the AYARLAR row.
 */
#include "SQL_SUNUCU_AYARLARI1.h"

#include "Database.h"
#include "DatabaseKinds.h"
#include "Errors.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "MessageBoxes.h"
#include "Session.h"
#include "SettingsSave.h"
#include "SettingsStore.h"
#include "TableDataSet.h"
#include "WindowOpener.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TSQL_SUNUCU_AYARLARI *SQL_SUNUCU_AYARLARI = nullptr;

namespace {

// Each panel is a named frame with the styled-panel shape, so the three groups of fields are drawn
// as separate boxes.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = FormKit::named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

// Builds the program's own folder in the platform's separators and appends the fixed file name.
// With the program in C:\Prog, this gives C:\Prog\System64.ocx.
QString TSQL_SUNUCU_AYARLARI::defaultDataPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')) +
           QStringLiteral("System64.ocx");
}

TSQL_SUNUCU_AYARLARI::TSQL_SUNUCU_AYARLARI(QWidget *parent)
    : KorvaWindow(parent, "SQL_SUNUCU_AYARLARI", QStringLiteral("SQL Sunucu"))
{
    clearsOnDestruction(SQL_SUNUCU_AYARLARI);

    using namespace FormKit;
    ComboBoxVERITABANI_TURU = named(new QComboBox(this), "ComboBoxVERITABANI_TURU");
    ComboBoxVERITABANI_TURU->setEditable(false);
    ComboBoxVERITABANI_TURU->addItems(DatabaseKinds::storedNames());
    // The first kind is selected before the change signal is connected below. No handler runs
    // here, so the constructor calls applyKindLayout itself at its end.
    ComboBoxVERITABANI_TURU->setCurrentIndex(0);
    // The combo stands without a label: its items name the kinds, this names the choice.
    ComboBoxVERITABANI_TURU->setAccessibleName(QStringLiteral("Veritabanı Türü"));

    PanelFIRMA = panel(this, "PanelFIRMA");
    Label5 = label(PanelFIRMA, "Label5", QStringLiteral("Firma Ünvanı"));
    EditFIRMA_UNVAN = edit(PanelFIRMA, "EditFIRMA_UNVAN");
    Label6 = label(PanelFIRMA, "Label6", QStringLiteral("Firma Vergi No"));
    EditVERGI_NO = edit(PanelFIRMA, "EditVERGI_NO");
    auto *firmLayout = new QGridLayout(PanelFIRMA);
    addRow(firmLayout, 0, Label5, EditFIRMA_UNVAN);
    addRow(firmLayout, 1, Label6, EditVERGI_NO);
    firmLayout->setColumnMinimumWidth(0, 110);

    PanelSUNUCU = panel(this, "PanelSUNUCU");
    Label1 = label(PanelSUNUCU, "Label1", QStringLiteral("Sunucu"));
    edtSUNUCU = edit(PanelSUNUCU, "edtSUNUCU");
    Label2 = label(PanelSUNUCU, "Label2", QStringLiteral("Kullanıcı Adı"));
    edtKULLANICI = edit(PanelSUNUCU, "edtKULLANICI");
    Label3 = label(PanelSUNUCU, "Label3", QStringLiteral("Şifre"));
    edtSIFRE1 = edit(PanelSUNUCU, "edtSIFRE1");
    LabelSSL = label(PanelSUNUCU, "LabelSSL", QStringLiteral("SSL"));
    ComboBoxSSL = named(new QComboBox(PanelSUNUCU), "ComboBoxSSL");
    ComboBoxSSL->addItems({QStringLiteral("prefer"), QStringLiteral("require")});
    auto *serverLayout = new QGridLayout(PanelSUNUCU);
    addRow(serverLayout, 0, Label1, edtSUNUCU);
    addRow(serverLayout, 1, Label2, edtKULLANICI);
    addRow(serverLayout, 2, Label3, edtSIFRE1);
    addRow(serverLayout, 3, LabelSSL, ComboBoxSSL);
    serverLayout->setColumnMinimumWidth(0, 110);

    PanelDATA = panel(this, "PanelDATA");
    Label4 = label(PanelDATA, "Label4", QStringLiteral("Data Adı - Yolu"));
    edtDATA = edit(PanelDATA, "edtDATA");
    edtDATA->setMinimumWidth(320);
    Button1 = button(PanelDATA, "Button1", QStringLiteral("..."));
    Button1->setFixedWidth(32);
    auto *dataLayout = new QGridLayout(PanelDATA);
    dataLayout->addWidget(Label4, 0, 0);
    dataLayout->addLayout(withButton(edtDATA, Button1), 0, 1);
    Label4->setBuddy(edtDATA);
    dataLayout->setColumnMinimumWidth(0, 110);

    SPED_BTN_1 = button(this, "SPED_BTN_1", QStringLiteral("&Kaydet"));
    SPED_BTN_1->setFlat(true);
    SPED_BTN_1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("&Hakkında / Yardım"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));

    OpenDialog1 = named(new QFileDialog(this), "OpenDialog1");
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(SPED_BTN_1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComboBoxVERITABANI_TURU);
    layout->addWidget(PanelFIRMA);
    layout->addWidget(PanelSUNUCU);
    layout->addWidget(PanelDATA);
    layout->addLayout(buttons);

    connect(ComboBoxVERITABANI_TURU, &QComboBox::currentIndexChanged, this,
            guarded([this] { ComboBoxVERITABANI_TURUChange(); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(SPED_BTN_1, &QPushButton::clicked, this, guarded([this] { SPED_BTN_1Click(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, guarded([this] { SpeedButton1Click(); }));

    applyKindLayout();
}

void TSQL_SUNUCU_AYARLARI::FormShow()
{
    // Every showing resets fields to the kind's defaults. For a file kind, the data path returns
    // to the default and the server fields are emptied. For a server kind, the data path is
    // emptied while server, user and password keep what they held.
    applyKindLayout();
}

void TSQL_SUNUCU_AYARLARI::ComboBoxVERITABANI_TURUChange()
{
    applyKindLayout();
}

void TSQL_SUNUCU_AYARLARI::applyKindLayout()
{
    // A name with no matching kind gets the file layout, the same as a file kind.
    const DatabaseKinds::Kind *kind = DatabaseKinds::byStoredName(ComboBoxVERITABANI_TURU->currentText());
    if (!kind || kind->isFile) {
        edtDATA->setText(defaultDataPath());
        edtSUNUCU->clear();
        edtKULLANICI->clear();
        edtSIFRE1->clear();
        PanelSUNUCU->hide();
        Button1->show();
    } else {
        PanelSUNUCU->show();
        edtDATA->clear();
        Button1->hide();
    }
    // The SSL choice belongs to PostgreSQL alone; every layout starts from its default.
    const bool ssl = kind && kind->hasSsl;
    // Goes back to the first item, prefer, on every layout, including ones where the combo is
    // hidden. Switching back to PostgreSQL therefore always starts from prefer.
    ComboBoxSSL->setCurrentIndex(0);
    LabelSSL->setVisible(ssl);
    ComboBoxSSL->setVisible(ssl);
}

void TSQL_SUNUCU_AYARLARI::Button1Click()
{
    // Cancelling, or accepting with no file selected, leaves the data path unchanged.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    // The path is stored with native separators, matching defaultDataPath.
    edtDATA->setText(QDir::toNativeSeparators(OpenDialog1->selectedFiles().constFirst()));
}

void TSQL_SUNUCU_AYARLARI::SPED_BTN_1Click()
{
    const QString kind = ComboBoxVERITABANI_TURU->currentText();
    // Starts from the kind and the data path only. Server, user and password are filled for server
    // kinds, and ssl only when the kind has it, so a file kind's settings carry empty server
    // fields. A name with no matching kind is saved the same way as a file kind.
    ConnectionSettings settings{kind, {}, {}, {}, edtDATA->text()};
    if (const DatabaseKinds::Kind *row = DatabaseKinds::byStoredName(kind); row && !row->isFile) {
        settings.server = edtSUNUCU->text();
        settings.user = edtKULLANICI->text();
        settings.password = edtSIFRE1->text();
        if (row->hasSsl)
            settings.ssl = ComboBoxSSL->currentText();
    }

    Session &session = Session::current();
    DataQuery &ayarlarQuery = session.settingsRow();
    // The session's settings query is closed before the database is reopened. It is opened again
    // afterwards on the new connection rather than staying on the old one.
    ayarlarQuery.Close();
    QString error;
    bool opened = session.openDatabase(settings, &error);
    if (opened) {
        // The select on AYARLAR is set only when the query has no SQL yet, so a query that already
        // has its SQL keeps it.
        if (ayarlarQuery.SQL().isEmpty())
            ayarlarQuery.setSQL(QStringLiteral("select * from \"AYARLAR\""));
        // If the connection opens but AYARLAR cannot be read, this counts as a failed connection,
        // with the database's message as the reason.
        try {
            ayarlarQuery.Open();
        } catch (const DatabaseError &failure) {
            opened = false;
            error = failure.message();
        }
    }
    // A failed connection is only reported here. The field checks and the store write below still
    // run, and the save then stops at the Active check with a DatabaseError.
    if (!opened)
        ShowMessage(QStringLiteral("Veritabanı bağlantısı sağlanamadı. \r\n") + error);

    // The firm fields are checked only after the connection attempt. An empty one returns before
    // anything is written to the store.
    if (!allFilled({{EditFIRMA_UNVAN->text(), QStringLiteral("Lütfen firma ünvanı giriniz.")},
                    {EditVERGI_NO->text(), QStringLiteral("Lütfen vergi no giriniz.")}}))
        return;

    // Reported as a failure, the dialog open with what was typed: a save that did not reach the
    // store would otherwise look done and the next start would open the old database.
    if (!SettingsStore::writeConnectionSettings(settings)) {
        ShowMessage(QStringLiteral("Bağlantı ayarları kaydedilemedi: ") +
                    QDir::toNativeSeparators(SettingsStore::location()));
        return;
    }

    // This point is reached only after the store has been written. An inactive settings query ends
    // the save here, before the firm values are written and before the window closes.
    if (!ayarlarQuery.Active())
        throw DatabaseError(QStringLiteral("Sorgu açık değil: AYARLAR"));
    // A separate data set on the session's new database performs the row write, leaving the
    // session's own query to be refreshed next.
    TableDataSet ayarlar(QStringLiteral("AYARLAR"));
    ayarlar.open(session.database());
    writeSettingsRow(ayarlar, {{QStringLiteral("FIRMA_VERGI_NO"), EditVERGI_NO->text()},
                               {QStringLiteral("FIRMA_UNVANI"), EditFIRMA_UNVAN->text()}});
    ayarlarQuery.Open(); // the login window's row shows what was just written
    close();
}

void TSQL_SUNUCU_AYARLARI::SpeedButton1Click()
{
    // Opens the about and help window through the current WindowOpener. Nothing in this window
    // changes.
    WindowOpener::current().showAbout();
}
