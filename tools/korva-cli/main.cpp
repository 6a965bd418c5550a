// korva-cli: every operation of the notification service on the command line.
// Exit status: 0 success, 1 the call failed or the service refused (the reason on standard
// error), 2 bad arguments (with a usage line).

#include "Commands.h"
#include "Errors.h"
#include "uKorva_WS.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <stdexcept>

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

QString usageLine()
{
    return QStringLiteral("Kullanım: korva-cli --url ADRES [--user AD] [--password ŞİFRE] [--log-dir KLASÖR] [--json] "
                          "KOMUT [DEĞERLER]   (ayrıntı: korva-cli --help)\n");
}

QString helpText()
{
    QString text = QStringLiteral(
        "korva-cli: KORVA bildirim servisinin işlemleri komut satırında, betikler ve destek için.\n\n");
    text += usageLine();
    text += QStringLiteral(
        "\nSeçenekler:\n"
        "  --url ADRES        servis adresi, olduğu gibi kullanılır (ör. https://.../services/g2g/kdgm/korvaesya?wsdl)\n"
        "  --user AD          servis kullanıcı adı (wsuser ve HTTP kimlik doğrulaması)\n"
        "  --password ŞİFRE   servis şifresi\n"
        "  --log-dir KLASÖR   istek ve yanıtları request_/response_<işlem>.xml olarak bu klasöre yazar\n"
        "  --json             çıktıyı JSON olarak verir\n"
        "  --help             bu metni gösterir\n"
        "\nKomutlar (tarihler yyyy-aa-gg, saatler ss:dd):\n");
    for (const korvacli::Command &command : korvacli::commands())
        text += QStringLiteral("  %1\n      %2\n").arg((command.name + u' ' + command.synopsis).trimmed(), command.description);
    text += QStringLiteral(
        "\nÇıkış durumu: 0 başarılı; 1 çağrı başarısız ya da servis reddetti (neden standart hatada); "
        "2 hatalı değerler.\n"
        "Ek güvenilir sertifikalar programın yanındaki SERTIFIKALAR klasöründen okunur.\n");
    return text;
}

int badArguments(const QString &reason)
{
    print(stderr, QStringLiteral("korva-cli: %1\n").arg(reason) + usageLine());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korva-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVA_VERSION));

    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption url(QStringLiteral("url"), QString(), QStringLiteral("ADRES"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("AD"));
    const QCommandLineOption password(QStringLiteral("password"), QString(), QStringLiteral("ŞİFRE"));
    const QCommandLineOption logDir(QStringLiteral("log-dir"), QString(), QStringLiteral("KLASÖR"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOptions({url, user, password, logDir, json, help});
    if (!parser.parse(QCoreApplication::arguments()))
        return badArguments(parser.errorText());
    if (parser.isSet(help)) {
        print(stdout, helpText());
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return badArguments(QStringLiteral("komut verilmedi"));
    const korvacli::Command *command = korvacli::findCommand(positional.first());
    if (!command)
        return badArguments(QStringLiteral("bilinmeyen komut '%1'").arg(positional.first()));
    const QStringList arguments = positional.mid(1);
    const bool countFits = command->arguments < 0 ? arguments.size() <= 1 : arguments.size() == command->arguments;
    if (!countFits)
        return badArguments(QStringLiteral("%1 için değerler: %2").arg(command->name, command->synopsis));
    if (!parser.isSet(url))
        return badArguments(QStringLiteral("--url gerekli"));

    namespace WS = uKorva::WS;
    WS::URL = parser.value(url);
    WS::Username = parser.value(user);
    WS::Password = parser.value(password);
    WS::Proxy.clear();
    WS::XMLLog = parser.isSet(logDir);
    if (WS::XMLLog) {
        WS::XMLLogDir = QDir(parser.value(logDir)).absolutePath();
        QDir().mkpath(WS::XMLLogDir);
    }

    korvacli::Output output;
    try {
        if (!command->run(arguments, output)) {
            print(stderr, WS::LastError + u'\n');
            return 1;
        }
    } catch (const std::invalid_argument &error) {
        return badArguments(QString::fromStdString(error.what()));
    } catch (const std::exception &error) {
        // A reply value that does not convert.
        print(stderr, QString::fromStdString(error.what()) + u'\n');
        return 1;
    }
    print(stdout, parser.isSet(json) ? QString::fromUtf8(korvacli::asJson(output)) : korvacli::asText(output));
    return 0;
}
