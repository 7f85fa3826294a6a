// The engine's command-line tool for development and benchmarks:
//   ders_motoru_araci yaz <belge.json|->      the document as the engine writes it
//   ders_motoru_araci dogrula <belge.json|->  the validator's violations and summary counts
//   ders_motoru_araci asc <disa_aktarim.xml|->  an aSc Timetables export read and prepared:
//       the document, the import's notes and the validator's violations and summary counts
//   ders_motoru_araci coz <belge.json|-> <saniye> <tohum> [tur siniri] [aday sayisi] [saat adimi]
//       solves with one thread per candidate (seeds tohum, tohum + 1, ...), the
//       document's locked placements fixed; prints the best candidate's
//       placements, hard and soft cost, the time to its first timetable without
//       hard violations and the moves tried per second of all candidates. With
//       a clock step (microseconds, above 0) each candidate's clock advances by
//       that step at every reading instead of following real time, so that
//       with an iteration cap two builds can be compared move for move.
//   ders_motoru_araci okul <sube sayisi> <tohum> [doluluk yuzdesi]
//       a generated school-shaped document, feasible by construction, with
//       the timetable it was built around as its (unlocked) placements; with
//       a busy share (percent) each teacher teaches in about that share of
//       the cells left open to it
// Output is JSON on standard output; a refused document prints its message on
// standard error and ends with status 1.

#include "ders_motoru/src/asc_iceri.h"
#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/hatalar.h"
#include "ders_motoru/src/hazirlik.h"
#include "ders_motoru/src/motor.h"
#include "tools/ders_motoru_araci/okul_uretici.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

void yazdir(FILE *akis, const std::string &metin)
{
    std::fputs(metin.c_str(), akis);
    std::fputc('\n', akis);
}

QByteArray dosyaOku(const QString &yol)
{
    QFile f;
    const bool acik = yol == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                : (f.setFileName(yol), f.open(QIODevice::ReadOnly));
    if (!acik)
        throw MotorHatasi(QStringLiteral("Dosya açılamadı: ") + yol);
    return f.readAll();
}

ProgramBelgesi belgeOku(const QString &yol)
{
    return ProgramBelgesi::fromJsonMetni(dosyaOku(yol));
}

Json dogrulamaJson(const DogrulamaSonucu &sonuc)
{
    Json ihlaller = Json::array();
    for (const Ihlal &i : sonuc.ihlaller)
        ihlaller.push_back(Json{{"kod", i.kod.toStdString()}, {"mesaj", i.mesaj.toStdString()}});
    Json ozet = Json::object();
    for (const auto &[anahtar, deger] : sonuc.ozet)
        ozet[anahtar.toStdString()] = deger;
    return Json{{"ihlaller", ihlaller}, {"ozet", ozet}};
}

const std::map<std::string, std::function<Json(const QString &)>> &komutlar()
{
    static const std::map<std::string, std::function<Json(const QString &)>> k{
        {"yaz", [](const QString &yol) { return belgeOku(yol).toJson(); }},
        {"dogrula",
         [](const QString &yol) {
             const ProgramBelgesi b = belgeOku(yol);
             return dogrulamaJson(dogrulayici::dogrula(b.okul, b.yerlesimler));
         }},
        {"asc",
         [](const QString &yol) {
             const hazirlik::AscProgrami p = hazirlik::ascProgrami(asc_iceri::ascMetni(dosyaOku(yol)));
             Json notlar = Json::array();
             for (const QString &n : p.notlar)
                 notlar.push_back(n.toStdString());
             return Json{{"belge", p.belge.toJson()},
                         {"notlar", notlar},
                         {"dogrulama", dogrulamaJson(dogrulayici::dogrula(p.belge.okul, p.belge.yerlesimler))}};
         }},
    };
    return k;
}

qint64 tamSayi(const QString &metin)
{
    bool tamam = false;
    const qint64 deger = metin.toLongLong(&tamam);
    if (!tamam || deger < 0)
        throw MotorHatasi(QStringLiteral("Geçersiz sayı: ") + metin);
    return deger;
}

Json coz(const QStringList &args)
{
    ProgramBelgesi b = belgeOku(args[2]);
    MotorAyarlari ayar;
    ayar.sure = std::chrono::seconds(tamSayi(args[3]));
    const qint64 tohum = tamSayi(args[4]);
    MotorDenetimi denetim;
    if (args.size() > 5)
        denetim.enCokTur = tamSayi(args[5]);
    const qint64 adaySay = args.size() > 6 ? std::clamp<qint64>(tamSayi(args[6]), 1, 64) : 1;
    const qint64 saatAdimi = args.size() > 7 ? tamSayi(args[7]) : 0;
    const QList<Yerlesim> sabitler = b.kilitliler();

    auto sonuclar = std::vector<MotorSonucu>(size_t(adaySay));
    auto hatalar = std::vector<QString>(size_t(adaySay));
    std::vector<std::thread> isciler;
    for (qint64 i = 0; i < adaySay; ++i) {
        isciler.emplace_back([&, i] {
            MotorAyarlari a = ayar;
            a.tohum = tohum + i;
            // Each candidate steps a clock of its own.
            MotorDenetimi d = denetim;
            if (saatAdimi > 0)
                d.saat = [okunan = qint64(0), saatAdimi]() mutable { return okunan += saatAdimi; };
            try {
                sonuclar[size_t(i)] = motor::programOlustur(b.okul, a, {}, sabitler, d);
            } catch (const MotorHatasi &h) {
                hatalar[size_t(i)] = h.mesaj();
            }
        });
    }
    for (std::thread &t : isciler)
        t.join();
    if (!hatalar.front().isEmpty())
        throw MotorHatasi(hatalar.front());

    size_t enIyi = 0;
    double tur = 0, sure = 0;
    for (size_t i = 0; i < sonuclar.size(); ++i) {
        const MotorSonucu &s = sonuclar[i];
        if (s.zorunlu < sonuclar[enIyi].zorunlu ||
            (s.zorunlu == sonuclar[enIyi].zorunlu && s.esnek < sonuclar[enIyi].esnek))
            enIyi = i;
        tur += double(s.tur);
        sure = std::max(sure, double(s.sure.count()) / 1e6);
    }
    const MotorSonucu &s = sonuclar[enIyi];
    b.yerlesimler = s.yerlesimler;
    Json ilk = s.ilkGecerli ? Json(s.ilkGecerli->count() / 1000) : Json(nullptr);
    return Json{{"yerlesimler", b.toJson()["yerlesimler"]},
                {"tohum", tohum + qint64(enIyi)},
                {"zorunlu", s.zorunlu},
                {"esnek", s.esnek},
                {"ilk_gecerli_ms", ilk},
                {"hamle_sn", sure > 0 ? qint64(tur / sure) : 0}};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication uygulama(argc, argv);
    const QStringList args = uygulama.arguments();
    std::function<Json()> is;
    if (args.size() >= 5 && args.size() <= 8 && args[1] == QLatin1String("coz")) {
        is = [&] { return coz(args); };
    } else if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("okul")) {
        is = [&] {
            const qint64 subeSay = tamSayi(args[2]);
            if (subeSay < 1 || subeSay > 200)
                throw MotorHatasi(QStringLiteral("Şube sayısı 1 ile 200 arasında olmalı: ") + args[2]);
            const qint64 doluluk = args.size() == 5 ? tamSayi(args[4]) : 0;
            if (doluluk > 100)
                throw MotorHatasi(QStringLiteral("Doluluk yüzdesi 0 ile 100 arasında olmalı: ") + args[4]);
            return okul_uretici::lise(int(subeSay), tamSayi(args[3]), int(doluluk)).toJson();
        };
    } else if (args.size() == 3) {
        const auto komut = komutlar().find(args[1].toStdString());
        if (komut != komutlar().end())
            is = [&, komut] { return komut->second(args[2]); };
    }
    if (!is) {
        yazdir(stderr, "Kullanım: ders_motoru_araci yaz|dogrula <belge.json|->\n"
                        "          ders_motoru_araci asc <dışa_aktarım.xml|->\n"
                        "          ders_motoru_araci coz <belge.json|-> <saniye> <tohum> [tur sınırı] [aday sayısı]"
                        " [saat adımı]\n"
                        "          ders_motoru_araci okul <şube sayısı> <tohum> [doluluk yüzdesi]");
        return 2;
    }
    try {
        yazdir(stdout, is().dump(2, ' ', false, Json::error_handler_t::replace));
    } catch (const MotorHatasi &h) {
        yazdir(stderr, h.mesaj().toStdString());
        return 1;
    }
    return 0;
}
