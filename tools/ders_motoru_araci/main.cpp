// The engine's command-line tool for development and benchmarks:
//   ders_motoru_araci yaz <belge.json|->      the document as the engine writes it
//   ders_motoru_araci dogrula <belge.json|->  the validator's violations and summary counts
// Output is JSON on standard output; a refused document prints its message on
// standard error and ends with status 1.

#include "ders_motoru/src/belge.h"
#include "ders_motoru/src/dogrulayici.h"
#include "ders_motoru/src/hatalar.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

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
    const QByteArray metin = dosyaOku(yol);
    const Json deger = Json::parse(metin.constBegin(), metin.constEnd(), nullptr, false);
    if (deger.is_discarded())
        throw BicimHatasi(QStringLiteral("Program JSON olarak okunamadı."));
    return ProgramBelgesi::fromJson(deger);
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
    };
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication uygulama(argc, argv);
    const QStringList args = uygulama.arguments();
    const auto komut = args.size() == 3 ? komutlar().find(args[1].toStdString()) : komutlar().end();
    if (komut == komutlar().end()) {
        yazdir(stderr, "Kullanım: ders_motoru_araci yaz|dogrula <belge.json|->");
        return 2;
    }
    try {
        yazdir(stdout, komut->second(args[2]).dump(2, ' ', false, Json::error_handler_t::replace));
    } catch (const MotorHatasi &h) {
        yazdir(stderr, h.mesaj().toStdString());
        return 1;
    }
    return 0;
}
