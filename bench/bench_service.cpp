// The service layer's own work on large messages, without a network: building and writing a
// yeniYukKaydiBildir request of 100 loads, reading a yukBildirimiListesi reply of 10,000 items and
// a yukBildirimRaporu reply that carries a 20 MB PDF. The replies are made here the way the
// service sends them and are read by readReply, the function every operation reads through.
//
// Each benchmark also runs a bare QXmlStreamReader pass over the same bytes (readNext to the
// end) inside the same iterations, so both see the same load on the machine. The Time column is
// ours alone; the CPU column covers whole iterations, the bare pass and the buffer copies included.
// Counters:
//   MB/s, bare_MB/s  bytes of the message per second, ours and the bare pass's
//   bare_ms          the bare pass's mean time
//   x_bare           our time divided by the bare pass's time
//   peak_MB          most heap in use at once while the message is handled, from a counting hook
//                    over malloc; for the report, peak_x_pdf is the same against the PDF's size,
//                    and peak_x_pdf_logged the same again with the reply written to the exchange
//                    log first, as every call does with the log on
//
// Build and run (RelWithDebInfo, on a quiet machine; compare medians):
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && ninja -C build bench_service
//   build/bin/bench_service --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "ExchangeLog.h"
#include "KorvaNamespace.h"
#include "SoapReader.h"
#include "SoapWriter.h"
#include "YukWire.h"
#include "korvaesya.h"
#include "uKorva_WS.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Counting hook: every allocation of the program, Qt's and pugixml's included, goes through these.
// Counting is off except around the handling whose peak is measured.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace {

struct HeapCount {
    std::atomic<bool> on{false};
    std::atomic<std::int64_t> live{0};
    std::atomic<std::int64_t> peak{0};
};
HeapCount heap;

void *counted(void *pointer)
{
    if (pointer && heap.on.load(std::memory_order_relaxed)) {
        const std::int64_t now = heap.live += std::int64_t(malloc_usable_size(pointer));
        std::int64_t peak = heap.peak.load(std::memory_order_relaxed);
        while (now > peak && !heap.peak.compare_exchange_weak(peak, now))
            ;
    }
    return pointer;
}

void uncounted(void *pointer)
{
    if (pointer && heap.on.load(std::memory_order_relaxed))
        heap.live -= std::int64_t(malloc_usable_size(pointer));
}

} // namespace

extern "C" {
void *malloc(size_t size) noexcept
{
    return counted(__libc_malloc(size));
}
void *calloc(size_t count, size_t size) noexcept
{
    return counted(__libc_calloc(count, size));
}
void *memalign(size_t alignment, size_t size) noexcept
{
    return counted(__libc_memalign(alignment, size));
}
void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void **pointer, size_t alignment, size_t size) noexcept
{
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    *pointer = counted(__libc_memalign(alignment, size));
    return *pointer || size == 0 ? 0 : ENOMEM;
}
void *realloc(void *pointer, size_t size) noexcept
{
    uncounted(pointer);
    void *moved = __libc_realloc(pointer, size);
    if (!moved && size != 0) {
        counted(pointer); // the old block is still there
        return nullptr;
    }
    return counted(moved);
}
void free(void *pointer) noexcept
{
    uncounted(pointer);
    __libc_free(pointer);
}
}

namespace {

using namespace korvaesya;
using namespace korvaesya::soap;
using Clock = std::chrono::steady_clock;

// Heap growth over the life of the object: the most bytes in use at once beyond those at its start.
class HeapPeak {
public:
    HeapPeak()
    {
        heap.live = 0;
        heap.peak = 0;
        heap.on = true;
    }
    ~HeapPeak() { heap.on = false; }
    double megabytes() const { return double(heap.peak.load()) / 1e6; }
    double bytes() const { return double(heap.peak.load()); }
};

template <class Work> double secondsOf(Work &&work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The yardstick: a pull parser reading every token of the message and doing nothing with it.
bool bareStreamPass(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Our time and the bare pass's time, summed over the iterations of one run.
struct Side {
    double own = 0;
    double bare = 0;
};

void reportBesideBare(benchmark::State &state, const Side &side, qsizetype bytes)
{
    const double iterations = double(state.iterations());
    state.counters["MB/s"] = double(bytes) * iterations / side.own / 1e6;
    state.counters["bare_MB/s"] = double(bytes) * iterations / side.bare / 1e6;
    state.counters["bare_ms"] = side.bare / iterations * 1e3;
    state.counters["x_bare"] = side.own / side.bare;
}

// A reply as the service sends it: SOAP 1.1 envelope, the operation's Response wrapper in the
// target namespace, "return" and its children unqualified.
QByteArray replyEnvelope(const char *operation, const QByteArray &returnContent)
{
    const QByteArray wrapper = QByteArray(operation) + "Response";
    QByteArray xml;
    xml.reserve(returnContent.size() + 512);
    xml += "<?xml version='1.0' encoding='UTF-8'?>"
           "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:";
    xml += wrapper;
    xml += " xmlns:ns2=\"";
    xml += korva::TargetNamespace;
    xml += "\"><return>";
    xml += returnContent;
    xml += "</return></ns2:";
    xml += wrapper;
    xml += "></S:Body></S:Envelope>";
    return xml;
}

constexpr int ListItems = 10000;

QByteArray listReply()
{
    static const char *const states[] = {"Onaylandı", "İptal Edildi", "Beklemede", "Güncellendi"};
    QByteArray content = "<sonucKodu>0</sonucKodu><sonucMesaji>İşlem başarılı</sonucMesaji>";
    for (int i = 0; i < ListItems; ++i) {
        content += "<bildirimListesi><durum>";
        content += states[i % 4];
        content += "</durum><korvaBildirimReferansNo>";
        content += QByteArray::number(2024000000000LL + i * 7919LL);
        content += "</korvaBildirimReferansNo></bildirimListesi>";
    }
    return replyEnvelope("yukBildirimiListesi", content);
}

constexpr qsizetype PdfSize = 20 * 1000 * 1000;

// Bytes that do not compress, behind a PDF header: the Base64 text has no runs to favour.
QByteArray pdfBytes()
{
    QByteArray pdf(PdfSize, Qt::Uninitialized);
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (qsizetype i = 0; i < pdf.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        pdf[i] = char(state >> 56);
    }
    std::memcpy(pdf.data(), "%PDF-1.4\n", 9);
    return pdf;
}

QByteArray reportReply(const QByteArray &pdf)
{
    return replyEnvelope("yukBildirimRaporu",
                         "<sonucKodu>0</sonucKodu><sonucMesaji>İşlem başarılı</sonucMesaji><sonucPdf>" +
                             pdf.toBase64() + "</sonucPdf>");
}

// Reads the reply the way an operation does, each time from a fresh copy since the read parses
// the buffer in place. The copy is made outside the timed part.
template <class Result, class Check>
void readBesideBarePass(benchmark::State &state, const QByteArray &reply, Check &&isWhole)
{
    {
        QByteArray body(reply.constData(), reply.size());
        if (!isWhole(*readReply<Result>(body)) || !bareStreamPass(reply)) {
            state.SkipWithError("the reply was not read whole");
            return;
        }
    }
    Side side;
    for (auto _ : state) {
        QByteArray body(reply.constData(), reply.size());
        side.bare += secondsOf([&] { benchmark::DoNotOptimize(bareStreamPass(reply)); });
        std::unique_ptr<Result> result;
        const double own = secondsOf([&] { result = readReply<Result>(body); });
        benchmark::DoNotOptimize(result.get());
        state.SetIterationTime(own);
        side.own += own;
    }
    reportBesideBare(state, side, reply.size());
    state.counters["reply_MB"] = double(reply.size()) / 1e6;

    // The whole handling of one reply: the reply text as it arrives, the read, the result.
    HeapPeak peak;
    {
        QByteArray body(reply.constData(), reply.size());
        auto result = readReply<Result>(body);
        benchmark::DoNotOptimize(result.get());
    }
    state.counters["peak_MB"] = peak.megabytes();
}

void readListOf10000Items(benchmark::State &state)
{
    const QByteArray reply = listReply();
    readBesideBarePass<korvaEsyaWsBildirimListesiSonuc>(state, reply, [](const auto &result) {
        return result.bildirimListesi.size() == ListItems &&
               result.bildirimListesi.back().korvaBildirimReferansNo ==
                   2024000000000LL + (ListItems - 1) * 7919LL;
    });
}
BENCHMARK(readListOf10000Items)->Unit(benchmark::kMillisecond)->UseManualTime();

void readReportWith20MbPdf(benchmark::State &state)
{
    const QByteArray pdf = pdfBytes();
    const QByteArray reply = reportReply(pdf);
    readBesideBarePass<korvaGenelPdfSonuc>(
        state, reply, [&](const korvaGenelPdfSonuc &result) { return result.sonucPdf == pdf; });
    state.counters["peak_x_pdf"] = state.counters["peak_MB"] * 1e6 / double(PdfSize);

    // As the program runs it, with the exchange log on: the reply is logged before it is read.
    const QTemporaryDir logFolder;
    HeapPeak peak;
    {
        QByteArray body(reply.constData(), reply.size());
        writeExchangeLog(logFolder.path(), QStringLiteral("response_"), QStringLiteral("yukBildirimRaporu"),
                         body);
        auto result = readReply<korvaGenelPdfSonuc>(body);
        benchmark::DoNotOptimize(result.get());
    }
    state.counters["peak_x_pdf_logged"] = peak.bytes() / double(PdfSize);
}
BENCHMARK(readReportWith20MbPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

constexpr int RequestLoads = 100;

QList<uKorva::WS::TYuk> tripLoads()
{
    QList<uKorva::WS::TYuk> loads;
    for (int i = 0; i < RequestLoads; ++i) {
        uKorva::WS::TYuk yuk;
        yuk.FirmaYukNo = QStringLiteral("YK-2024-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        yuk.GonderenVergiNo = QStringLiteral("1234567890");
        yuk.GonderenUnvan = QStringLiteral("Çukurova Şoförler Lojistik Ticaret A.Ş.");
        yuk.AliciVergiNo = QStringLiteral("9876543210");
        yuk.AliciUnvan = QStringLiteral("Iğdır Gıda Sanayi & Dağıtım Ltd. Şti.");
        yuk.YuklemeUlkeKodu = QStringLiteral("TR");
        yuk.YuklemeIlMernisKodu = QStringLiteral("34");
        yuk.YuklemeIlceMernisKodu = QStringLiteral("1852");
        yuk.BosaltmaUlkeKodu = QStringLiteral("TR");
        yuk.BosaltmaIlMernisKodu = QStringLiteral("76");
        yuk.BosaltmaIlceMernisKodu = QStringLiteral("1398");
        yuk.YuklemeTarihi = QDate(2024, 3, 5).addDays(i % 3);
        yuk.YuklemeSaati = QTime(9, 5).addSecs(60 * i);
        yuk.BosaltmaTarihi = QDate(2024, 3, 7).addDays(i % 3);
        yuk.BosaltmaSaati = QTime(17, 30);
        yuk.YukCinsId = QString::number(1000 + i % 40);
        yuk.YukDigerAciklama = QStringLiteral("Paletli, istiflenebilir");
        yuk.YukBirimi = QStringLiteral("KG");
        yuk.YukMiktari = 1250.5 + i;
        yuk.TasimaBedeli = Amount::fromTenThousandths(15000000 + i * 2500);
        loads.append(yuk);
    }
    return loads;
}

// The wire objects of the trip, made from the records by the operation's own function.
std::vector<wsKorvaEsyaYukBilgileriInput> wireLoads(const QList<uKorva::WS::TYuk> &records)
{
    std::vector<wsKorvaEsyaYukBilgileriInput> loads;
    loads.reserve(std::size_t(records.size()));
    for (const uKorva::WS::TYuk &yuk : records)
        loads.push_back(uKorva::WS::loadOf(yuk));
    return loads;
}

wsKorvaEsyaAracBilgileriInput tripVehicle()
{
    wsKorvaEsyaAracBilgileriInput vehicle;
    vehicle.plaka1 = QStringLiteral("34ABC123");
    vehicle.setPlaka2(QStringLiteral("34DEF456"));
    vehicle.setSofor1TcNo(QStringLiteral("12345678901"));
    vehicle.setSofor2TcNo(QString());
    vehicle.setTasimaTuruKodu(QStringLiteral("2"));
    vehicle.setFirmaSeferNo(QStringLiteral("SF-2024-0042"));
    return vehicle;
}

void writeRequestBesideBarePass(benchmark::State &state, bool buildFromRecords)
{
    const korvaYtsUser wsuser{QStringLiteral("ornek.tasiyici"), QStringLiteral("gizli-parola")};
    const auto vehicle = tripVehicle();
    const auto records = tripLoads();
    const auto prebuilt = wireLoads(records);
    const QByteArray request =
        writeRequest(Operation::yeniYukKaydiBildir, {arg(wsuser), arg(vehicle), arg(prebuilt)}).body;

    Side side;
    for (auto _ : state) {
        side.bare += secondsOf([&] { benchmark::DoNotOptimize(bareStreamPass(request)); });
        const double own = secondsOf([&] {
            std::vector<wsKorvaEsyaYukBilgileriInput> built;
            if (buildFromRecords)
                built = wireLoads(records);
            const auto &loads = buildFromRecords ? built : prebuilt;
            const WrittenRequest written =
                writeRequest(Operation::yeniYukKaydiBildir, {arg(wsuser), arg(vehicle), arg(loads)});
            benchmark::DoNotOptimize(written.body.constData());
        });
        state.SetIterationTime(own);
        side.own += own;
    }
    reportBesideBare(state, side, request.size());
    state.counters["request_kB"] = double(request.size()) / 1e3;
}

void buildAndWriteRequestOf100Loads(benchmark::State &state)
{
    writeRequestBesideBarePass(state, true);
}
BENCHMARK(buildAndWriteRequestOf100Loads)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same request from wire objects made beforehand: the writer alone.
void writeRequestOf100Loads(benchmark::State &state)
{
    writeRequestBesideBarePass(state, false);
}
BENCHMARK(writeRequestOf100Loads)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
