// korva-cli: every operation of the notification service on the command line.

#include "CommandRecord.h"
#include "Commands.h"
#include "Errors.h"
#include "SoapTransport.h"
#include "uKorva_WS.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

namespace WS = uKorva::WS;

// The exit status tells a script what went wrong without reading the text.
enum class Exit {
    // These values are the process's exit status and, with --json, the "cikisKodu" field; the
    // table in helpText lists the same numbers.
    Success = 0,
    Refused = 1,        // the service answered with sonucKodu not 0
    BadArguments = 2,   // options, values or the trip file's content
    ExchangeFailed = 3, // transport, HTTP status, SOAP fault, unreadable reply
    Unconvertible = 4,  // a reply value that does not convert
    LocalFile = 5,      // a local file that cannot be read or written
};

// Everything fail needs to report a failed run: the status, the text for standard error and
// "hata", the service's refusal when there was one, and whether the request may already have
// arrived.
struct Failure {
    Exit status;
    QString text;
    std::optional<WS::TRefusal> refusal;
    // Set only by failedCall for a failed exchange, from the service layer's flag; it becomes
    // "istekUlasmisOlabilir": true in the JSON.
    bool mayHaveReachedService = false;
};

// Writes the UTF-8 bytes directly and flushes at once, so text on standard error and standard
// output appears in the order of the calls.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString usageLine()
{
    return QStringLiteral("Kullanım: korva-cli --url ADRES [--user AD] [--password ŞİFRE | --password-stdin] "
                          "[--log-dir KLASÖR] [--json] KOMUT [DEĞERLER]   (ayrıntı: korva-cli --help)\n");
}

// The command list is built from commands(), so a new command appears in --help without editing
// this text; trimmed() drops the trailing space of a command with an empty synopsis.
QString helpText()
{
    QString text = QStringLiteral(
        "korva-cli: KORVA bildirim servisinin işlemleri komut satırında, betikler ve destek için.\n\n");
    text += usageLine();
    text += QStringLiteral(
        "\nSeçenekler:\n"
        "  --url ADRES        servis adresi, olduğu gibi kullanılır (ör. "
        "https://.../services/g2g/kdgm/korvaesya?wsdl)\n"
        "  --user AD          servis kullanıcı adı (wsuser ve HTTP kimlik doğrulaması)\n"
        "  --password ŞİFRE   servis şifresi; komut satırındaki değer süreç listesinde bu bilgisayarın\n"
        "                     diğer kullanıcılarına da görünür: KORVA_PASSWORD ya da --password-stdin "
        "yeğleyin\n"
        "  --password-stdin   şifreyi standart girdinin ilk satırından okur\n"
        "  --log-dir KLASÖR   istek ve yanıtları request_/response_<işlem>.xml olarak bu klasöre yazar\n"
        "  --db DOSYA         yeni bildirimleri ve iptalleri bu SQLite veritabanındaki bildirim kaydına\n"
        "                     yazar (programın kaydıyla aynı tablolar; kullanıcı: bilgisayardaki kullanıcı\n"
        "                     adı ve \" (korva-cli)\"). Verilmezse programın bu kullanıcı için kayıtlı\n"
        "                     veritabanı bağlantısı kullanılır; o da yoksa kayıt tutulmaz. Kayıt\n"
        "                     yazılamazsa standart hataya uyarı yazılır, çıkış durumu değişmez\n"
        "  --json             çıktıyı JSON olarak verir; başarısızlıkta da bir nesne yazar:\n"
        "                     {\"ok\": false, \"cikisKodu\": N, \"hata\": METİN} ve servis reddettiyse\n"
        "                     \"sonucKodu\" ile \"sonucMesaji\"; istek servise ulaşmış olabilirse\n"
        "                     \"istekUlasmisOlabilir\": true. Başarılı bir çağrının uyarısı \"uyari\" "
        "alanındadır\n"
        "  --version          sürümü gösterir\n"
        "  --help             bu metni gösterir\n"
        "\nOrtam:\n"
        "  KORVA_PASSWORD     --password ya da --password-stdin verilmediğinde servis şifresi\n"
        "  https_proxy, http_proxy, no_proxy\n"
        "                     vekil sunucu (proxy) ayarı; verilmediğinde doğrudan bağlanılır\n"
        "  KORVA_PROXY_USER, KORVA_PROXY_PASSWORD\n"
        "                     vekil sunucu giriş isterse (407) kullanılan ad ve şifre; servis şifresi\n"
        "                     hiçbir zaman vekil sunucuya gönderilmez\n"
        "\nKomutlar (tarihler yyyy-aa-gg, saatler ss:dd):\n");
    for (const korvacli::Command &command : korvacli::commands())
        text += QStringLiteral("  %1\n      %2\n")
                    .arg((command.name + u' ' + command.synopsis).trimmed(), command.description);
    text += QStringLiteral(
        "\nÇıkış durumu (başarısızlıkta neden standart hatada):\n"
        "  0  başarılı\n"
        "  1  servis isteği reddetti (sonucKodu 0 değil)\n"
        "  2  hatalı seçenek, değer ya da sefer dosyası\n"
        "  3  servisle alışveriş başarısız (bağlantı, HTTP durumu, SOAP hatası, okunamayan yanıt)\n"
        "  4  yanıttaki bir değer dönüştürülemedi\n"
        "  5  yerel bir dosya okunamadı ya da yazılamadı\n"
        "\nEk güvenilir sertifikalar programın yanındaki SERTIFIKALAR klasöründen okunur.\n");
    return text;
}

// Only a BadArguments failure gets the "korva-cli:" prefix and the usage line on standard error;
// the return value is the status main exits with.
int fail(const Failure &failure, bool json)
{
    // A failed call prints the reason alone, as scripts have always read it.
    print(stderr, failure.status == Exit::BadArguments
                      ? QStringLiteral("korva-cli: %1\n").arg(failure.text) + usageLine()
                      : failure.text + u'\n');
    // With --json the failure is also written to standard output as an object, so a script reading
    // only standard output still gets "ok": false.
    if (json) {
        QJsonObject object{{QStringLiteral("ok"), false},
                           {QStringLiteral("cikisKodu"), int(failure.status)},
                           {QStringLiteral("hata"), failure.text}};
        // The request left before the failure: the service may hold it, check before sending again.
        if (failure.mayHaveReachedService)
            object.insert(QStringLiteral("istekUlasmisOlabilir"), true);
        // "sonucKodu" and "sonucMesaji" appear only for a refusal, that is exit status 1.
        if (failure.refusal) {
            object.insert(QStringLiteral("sonucKodu"), failure.refusal->SonucKodu);
            object.insert(QStringLiteral("sonucMesaji"), failure.refusal->SonucMesaji);
        }
        print(stdout, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
    }
    return int(failure.status);
}

// The first line of standard input, without its line end; nothing at all is no password.
std::optional<QString> passwordFromStandardInput()
{
    QFile input;
    // Opening stdin can fail, and that is treated like an empty input.
    if (!input.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line is read. End of input gives an empty line and so nullopt. A first line
    // that holds only a line end still has its "\n" here, so it yields an empty password, not
    // nullopt.
    QByteArray line = input.readLine();
    if (line.isEmpty())
        return std::nullopt;
    // A "\n", a "\r\n" or several line ends in a row are all removed.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// A false verdict is a refusal when the service gave one, otherwise a failed exchange.
Failure failedCall()
{
    // The service layer's state after the false verdict decides the status: a refusal gives 1,
    // anything else 3. The service's own text is used when it left one; otherwise the message
    // names the sonucKodu.
    if (WS::LastRefusal) {
        const QString text =
            WS::LastError.isEmpty()
                ? QStringLiteral("Servis isteği reddetti (sonucKodu %1)").arg(WS::LastRefusal->SonucKodu)
                : WS::LastError;
        return {Exit::Refused, text, WS::LastRefusal};
    }
    return {Exit::ExchangeFailed, WS::LastError, std::nullopt, WS::LastErrorMayHaveReachedService};
}

// Turns each way a command can end into a Failure, or nullopt on success. The order of the catch
// clauses matters: invalid_argument and FileError both derive from std::exception and would
// otherwise land in the last branch as exit 3.
std::optional<Failure> runCommand(const korvacli::Command &command, const QStringList &arguments,
                                  korvacli::Output &output)
{
    try {
        if (!command.run(arguments, output))
            return failedCall();
        return std::nullopt;
    } catch (const std::invalid_argument &error) {
        return Failure{Exit::BadArguments, QString::fromStdString(error.what()), std::nullopt};
    } catch (const korvacli::FileError &error) {
        return Failure{Exit::LocalFile, QString::fromStdString(error.what()), std::nullopt};
    } catch (const ConversionError &error) {
        return Failure{Exit::Unconvertible, error.message(), std::nullopt};
    } catch (const std::exception &error) {
        return Failure{Exit::ExchangeFailed, QString::fromStdString(error.what()), std::nullopt};
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korva-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVA_VERSION));

    QCommandLineParser parser;
    // Options may follow the command and its values, so "KOMUT DEĞER --json" still sets --json.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption url(QStringLiteral("url"), QString(), QStringLiteral("ADRES"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("AD"));
    const QCommandLineOption password(QStringLiteral("password"), QString(), QStringLiteral("ŞİFRE"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption logDir(QStringLiteral("log-dir"), QString(), QStringLiteral("KLASÖR"));
    const QCommandLineOption db(QStringLiteral("db"), QString(), QStringLiteral("DOSYA"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOptions({url, user, password, passwordStdin, logDir, db, json, version, help});
    // parse, not process, so every error goes through fail and keeps the exit status and the JSON
    // form instead of Qt's own message and exit.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // Read before the parse result is checked, so a bad option is reported as JSON when --json was
    // recognised among the arguments.
    const bool asJson = parser.isSet(json);
    const auto badArguments = [asJson](const QString &reason) {
        return fail({Exit::BadArguments, reason, std::nullopt}, asJson);
    };
    if (!parsed) {
        QStringList unknown;
        // A one-letter unknown name gets one dash and a longer one two, so the message shows them
        // as typed, e.g. -x and --urll.
        for (const QString &name : parser.unknownOptionNames())
            unknown.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        return badArguments(
            unknown.isEmpty()
                ? QStringLiteral("seçenekler okunamadı: %1").arg(parser.errorText())
                : QStringLiteral("bilinmeyen seçenek: %1").arg(unknown.join(QStringLiteral(", "))));
    }
    // Help and version are handled before the command checks, so they need neither --url nor a
    // command.
    if (parser.isSet(help)) {
        print(stdout, helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("korva-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return badArguments(QStringLiteral("komut verilmedi"));
    const korvacli::Command *command = korvacli::findCommand(positional.first());
    if (!command)
        return badArguments(QStringLiteral("bilinmeyen komut '%1'").arg(positional.first()));
    const QStringList arguments = positional.mid(1);
    // A negative count makes the value optional, accepting zero or one; otherwise the count must
    // match exactly, so arguments 2 accepts only two values.
    const bool countFits =
        command->arguments < 0 ? arguments.size() <= 1 : arguments.size() == command->arguments;
    if (!countFits)
        return badArguments(QStringLiteral("%1 için değerler: %2").arg(command->name, command->synopsis));
    // Checked after the command, so an unknown command or a wrong count is reported before a
    // missing --url.
    if (!parser.isSet(url))
        return badArguments(QStringLiteral("--url gerekli"));
    if (parser.isSet(password) && parser.isSet(passwordStdin))
        return badArguments(QStringLiteral("--password ile --password-stdin birlikte verilemez"));

    // Precedence is --password-stdin, then --password, then KORVA_PASSWORD; an unset variable
    // gives an empty password.
    QString servicePassword;
    if (parser.isSet(passwordStdin)) {
        const std::optional<QString> line = passwordFromStandardInput();
        if (!line)
            return badArguments(QStringLiteral("--password-stdin verildi ama standart girdide şifre yok"));
        servicePassword = *line;
    } else if (parser.isSet(password)) {
        servicePassword = parser.value(password);
    } else {
        servicePassword = qEnvironmentVariable("KORVA_PASSWORD");
    }

    // The service layer is configured through these globals before any call is made.
    WS::URL = parser.value(url);
    WS::Username = parser.value(user);
    WS::Password = servicePassword;
    WS::Proxy.clear();
    WS::XMLLog = parser.isSet(logDir);
    if (WS::XMLLog) {
        // A relative --log-dir is resolved against the current directory at this point.
        WS::XMLLogDir = QDir(parser.value(logDir)).absolutePath();
        // Refused before the call: a notification should not go out without the log that was asked for.
        if (!QDir().mkpath(WS::XMLLogDir))
            return fail({Exit::LocalFile, QStringLiteral("'%1' klasörü oluşturulamadı").arg(WS::XMLLogDir),
                         std::nullopt},
                        asJson);
    }
    // A reply log that could not be written does not fail the call: the result stands, with a warning.
    QStringList warnings;
    // Each warning is printed at once and also kept, so on success it reaches the "uyari" field
    // too; the lambda captures warnings by reference, and main outlives every call.
    WS::Warning = [&warnings](const QString &text) {
        warnings.append(text);
        print(stderr, QStringLiteral("korva-cli: uyarı: %1\n").arg(text));
    };
    // A proxy that asks for a login gets the one in the environment, never the service's.
    korvaesya::soap::callHooks.proxyLogin =
        [](const QString &) -> std::optional<korvaesya::soap::ProxyLogin> {
        // Without KORVA_PROXY_USER no login is offered; an unset KORVA_PROXY_PASSWORD gives an
        // empty password.
        if (!qEnvironmentVariableIsSet("KORVA_PROXY_USER"))
            return std::nullopt;
        return korvaesya::soap::ProxyLogin{qEnvironmentVariable("KORVA_PROXY_USER"),
                                           qEnvironmentVariable("KORVA_PROXY_PASSWORD")};
    };

    // The record is written before the request leaves, so its database is opened first; one that
    // was asked for and does not open stops the command before anything is sent.
    korvacli::CommandRecord record;
    // Only the commands that writesRecord names get a record; for the rest no database is opened
    // at all.
    if (korvacli::writesRecord(command->name)) {
        QStringList recordWarnings;
        QString recordError;
        // Without --db, start gets nullopt and chooses the database itself, as the help text
        // describes.
        const std::optional<QString> file =
            parser.isSet(db) ? std::optional<QString>(parser.value(db)) : std::nullopt;
        if (!record.start(file, &recordWarnings, &recordError))
            return fail({Exit::LocalFile, recordError, std::nullopt}, asJson);
        // Routed through WS::Warning so they are printed and kept like the call's own warnings.
        for (const QString &text : recordWarnings)
            WS::Warning(text);
        // A later failure to write the record becomes a warning, not a failure of the command.
        record.onWriteFailed([](const QString &text) { WS::Warning(text); });
    }

    korvacli::Output output;
    if (const std::optional<Failure> failure = runCommand(*command, arguments, output))
        return fail(*failure, asJson);
    // Joined after the run, so warnings raised during the call are included; an empty list gives
    // an empty warning, which asJson leaves out.
    output.warning = warnings.join(u'\n');
    print(stdout, asJson ? QString::fromUtf8(korvacli::asJson(output)) : korvacli::asText(output));
    return int(Exit::Success);
}
