/*
 * Serves HTTP requests from one in-memory JSON document, veri_, filled from the fixture files and
 * changed by the handlers. Endpoint groups register functions that the constructor calls to add
 * their routes. A request is recorded, checked against the failure switches in veri_, matched to
 * the first fitting route and run through isle, which undoes a write that throws. The answer then
 * leaves through yanitla, at once, after a delay, or when held answers are released. After a
 * routed write, data and sessions go to the state file if one is set, which lets a restart
 * continue where the last run stopped.
 */
#include "sahte_sunucu.h"
#include "sahte_veri_dizini.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace {

// Routes are compared with these names, and they also separate reads from writes: whatever is not
// "GET", HEAD and "?" included, is treated as a write further on.
QString yontemAdi(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    default: return QStringLiteral("?");
    }
}

} // namespace

QString SahteSunucu::varsayilanVeriDizini()
{
    return QStringLiteral(SAHTE_VERI_DIZINI);
}

QString SahteSunucu::Istek::parametre(const QString &ad) const
{
    auto it = parametreler.find(ad);
    return it == parametreler.end() ? QString() : it->second;
}

SahteSunucu::Yanit SahteSunucu::Yanit::json(Json govde, int durum)
{
    Yanit y;
    y.durum = durum;
    y.govde = std::move(govde);
    return y;
}

SahteSunucu::Yanit SahteSunucu::Yanit::hata(int durum, const QString &kod, const QString &mesaj)
{
    return json(Json{{"hata", kod.toStdString()}, {"mesaj", mesaj.toStdString()}}, durum);
}

SahteUcKaydi::SahteUcKaydi(void (*kaydet)(SahteSunucu &))
{
    hepsi().append(kaydet);
}

QList<void (*)(SahteSunucu &)> &SahteUcKaydi::hepsi()
{
    // Local to the function so that the list is built on first use, even when a registration
    // object in another source file is constructed before main.
    static QList<void (*)(SahteSunucu &)> liste;
    return liste;
}

SahteSunucu::SahteSunucu(const QString &veriDizini)
    : veriDizini_(veriDizini)
{
    // The data comes first, so a registration function may already look at it. The functions then
    // run in the order they were registered, which also sets the order in which their routes are
    // tried.
    veriYukle();
    for (auto kaydet : SahteUcKaydi::hepsi())
        kaydet(*this);
}

void SahteSunucu::veriYukle()
{
    veri_ = Json::object();
    QCryptographicHash iz(QCryptographicHash::Sha256);
    const QDir dizin(veriDizini_);
    // Sorted by name, so the same folder gives the same fingerprint on each run.
    for (const QString &ad : dizin.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dizin.filePath(ad));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("sahte sunucu: %s okunamadı", qPrintable(f.fileName()));
        const QByteArray metin = f.readAll();
        // Name and content are both hashed, each closed by a zero byte, so renaming a file changes
        // the fingerprint and text cannot slide from the name into the content unnoticed.
        iz.addData(QByteArray(ad.toUtf8() + '\0' + metin + '\0'));
        // The file name without ".json" becomes the top-level key: yemek.json is read as
        // veri_["yemek"]. Malformed JSON throws from here.
        veri_[QFileInfo(ad).completeBaseName().toStdString()] =
            Json::parse(metin.constData(), metin.constData() + metin.size());
    }
    // The id counters exist from the start: adding a top-level key later
    // moves the others and would leave a handler's reference into them
    // dangling while it hands out a new id.
    veri_["sayaclar"] = Json::object();
    veriIzi_ = iz.result().toHex();
    oturumlar_.clear();
}

void SahteSunucu::durumDosyasiKullan(const QString &yol)
{
    // Stored before the file is opened, so a first run without a state file still creates one at
    // its first routed write.
    durumDosyasi_ = yol;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray metin = f.readAll();
    const Json durum = Json::parse(metin.constData(), metin.constData() + metin.size(), nullptr, false);
    if (!durum.is_object())
        return;
    // Kept data is taken over only if the fixtures are the ones it grew from; after a fixture edit
    // the fresh data stays. The key counter and the sessions below are restored either way, so
    // clients remain signed in as long as their user id still exists.
    if (durum.value("veri_izi", std::string()) == veriIzi_.toStdString() && durum.contains("veri"))
        veri_ = durum["veri"];
    // Continuing the count keeps new session keys apart from the restored ones: with 4 stored, the
    // next key ends in 5.
    anahtarSayaci_ = durum.value("anahtar_sayaci", 0);
    // Held in a named variable because items() only refers to the object, and a temporary would be
    // gone while the loop runs.
    const Json oturumlar = durum.value("oturumlar", Json::object());
    for (const auto &[anahtar, kullanici] : oturumlar.items())
        oturumlar_[QString::fromStdString(anahtar)] = kullanici;
}

void SahteSunucu::durumuKaydet() const
{
    if (durumDosyasi_.isEmpty())
        return;
    Json oturumlar = Json::object();
    for (const auto &[anahtar, kullanici] : oturumlar_)
        oturumlar[anahtar.toStdString()] = kullanici;
    const Json durum{{"veri_izi", veriIzi_.toStdString()},
                     {"anahtar_sayaci", anahtarSayaci_},
                     {"oturumlar", oturumlar},
                     {"veri", veri_}};
    // QSaveFile writes to a temporary file and replaces the real one at commit, so an interrupted
    // save leaves the previous state readable.
    QSaveFile f(durumDosyasi_);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::fromStdString(durum.dump()));
        f.commit();
    }
}

void SahteSunucu::ekle(const QString &yontem, const QString &kalip, Isleyici isleyici)
{
    kurallar_.append({yontem, kalip, kalip.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(isleyici)});
}

void SahteSunucu::oncele(const QString &yontem, const QString &kalip, Isleyici isleyici)
{
    // Routes are tried from the front, so a handler placed here wins over one already registered
    // for the same method and pattern.
    kurallar_.prepend({yontem, kalip, kalip.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(isleyici)});
}

void SahteSunucu::butunKayit(const QString &yontem, const QString &kalip, Meslektas meslektas)
{
    // Shares its key with meslektas() below: for one method and pattern, the later of the two
    // calls replaces the earlier entry.
    yazmaTurleri_[{yontem, kalip}] = {yontem, kalip, true, std::move(meslektas)};
}

void SahteSunucu::meslektas(const QString &yontem, const QString &kalip, Meslektas meslektas)
{
    yazmaTurleri_[{yontem, kalip}] = {yontem, kalip, false, std::move(meslektas)};
}

QList<SahteSunucu::YazmaUcu> SahteSunucu::yazmaUclari() const
{
    QList<YazmaUcu> sonuc;
    std::set<std::pair<QString, QString>> gorulen;
    // Goes by the routes and not by yazmaTurleri_, so a kind declared for a pattern that has no
    // route is left out, while a write nobody declared is still listed with the default kind. A
    // pattern overridden through oncele appears once.
    for (const Kural &k : kurallar_) {
        if (k.yontem == QLatin1String("GET"))
            continue;
        if (!gorulen.insert({k.yontem, k.kalip}).second)
            continue;
        const auto it = yazmaTurleri_.find({k.yontem, k.kalip});
        sonuc.append(it != yazmaTurleri_.end() ? it->second : YazmaUcu{k.yontem, k.kalip, false, std::nullopt});
    }
    return sonuc;
}

QList<std::pair<QString, QString>> SahteSunucu::uclar() const
{
    QList<std::pair<QString, QString>> sonuc;
    for (const Kural &k : kurallar_) {
        if (!sonuc.contains(std::pair{k.yontem, k.kalip}))
            sonuc.append({k.yontem, k.kalip});
    }
    return sonuc;
}

SahteSunucu::GecersizIstek::GecersizIstek(const QString &mesaj)
    : std::runtime_error(mesaj.toStdString())
    , mesaj(mesaj)
{
}

SahteSunucu::Istek SahteSunucu::istegi(const Kayit &kayit)
{
    // Rebuilds a request from its record so that it can be examined again after it was answered.
    // The content type is not copied over, and a body that does not parse becomes JSON null, as in
    // handleRequest.
    Istek istek;
    istek.yontem = kayit.yontem;
    istek.yol = kayit.yol;
    istek.sorgu = QUrlQuery(kayit.sorgu);
    istek.govde = kayit.govde;
    istek.anahtar = kayit.anahtar;
    istek.parametreler = kayit.parametreler;
    istek.json = Json::parse(kayit.govde.constData(), kayit.govde.constData() + kayit.govde.size(), nullptr, false);
    if (istek.json.is_discarded())
        istek.json = Json();
    return istek;
}

QString SahteSunucu::oturumAc(const Json &kullaniciId)
{
    const QString anahtar = QStringLiteral("sahte-anahtar-%1").arg(++anahtarSayaci_);
    oturumlar_[anahtar] = kullaniciId;
    return anahtar;
}

void SahteSunucu::oturumKapat(const QString &anahtar)
{
    oturumlar_.erase(anahtar);
}

SahteSunucu::Json *SahteSunucu::oturumKullanicisi(const Istek &istek)
{
    auto it = oturumlar_.find(istek.anahtar);
    if (it == oturumlar_.end() || !veri_.contains("kullanicilar"))
        return nullptr;
    // The user is looked up again on each call, so a changed role takes effect on the next request
    // and a deleted user ends up without a session. Ids compare with their JSON type: 5 and "5"
    // are different. The pointer leads into veri_ and must not be kept past a change to the user
    // list.
    for (auto &k : veri_["kullanicilar"]) {
        if (k.value("id", Json()) == it->second)
            return &k;
    }
    return nullptr;
}

SahteSunucu::Yanit SahteSunucu::oturumGecersiz()
{
    return Yanit::hata(401, QStringLiteral("oturum_gecersiz"),
                       QStringLiteral("Oturumunuz sona erdi. Lütfen yeniden giriş yapın."));
}

SahteSunucu::Yanit SahteSunucu::yetkisiz()
{
    return Yanit::hata(403, QStringLiteral("yetkisiz"), QStringLiteral("Bu işlem için yetkiniz yok."));
}

quint16 SahteSunucu::dinle(quint16 port, const QHostAddress &adres)
{
    port_ = listen(adres, port);
    return port_;
}

QString SahteSunucu::adres() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_);
}

bool SahteSunucu::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QElapsedTimer islemeSaati;
    islemeSaati.start();
    // Adds the elapsed time on every way out of the function. Waiting for a delayed or held answer
    // is not included, since that happens after the return.
    const auto islendi = qScopeGuard([this, &islemeSaati] { isleme_ += islemeSaati.elapsed(); });
    // The service is down: every connection is dropped unanswered.
    if (veri_.value("baglanti_yok", false)) {
        socket->abort();
        return true;
    }
    Istek istek;
    istek.yontem = yontemAdi(request.method());
    istek.yol = request.url().path();
    istek.sorgu = QUrlQuery(request.url());
    istek.govde = request.body();
    istek.icerikTuru = request.value("content-type");
    const QByteArray yetki = request.value("authorization");
    if (yetki.startsWith("Bearer "))
        istek.anahtar = QString::fromUtf8(yetki.mid(7));
    istek.json = Json::parse(istek.govde.constData(), istek.govde.constData() + istek.govde.size(),
                             nullptr, false);
    // Must be worked out before the parse result is replaced by null below, which would hide the
    // difference between a broken body and an absent one.
    const bool govdeBozuk = !istek.govde.isEmpty() && istek.json.is_discarded();
    if (istek.json.is_discarded())
        istek.json = Json();
    // Recorded before any refusal, so failed and unmatched requests show up too. The status stays
    // 0 until an answer is decided.
    kayitlar_.append({istek.yontem, istek.yol, istek.govde, istek.anahtar, request.headers(),
                      request.url().query(QUrl::FullyEncoded), {}, {}, 0});
    // The service fails every write: the answer a broken upstream gives.
    if (veri_.value("yazma_hatasi", false) && istek.yontem != QLatin1String("GET")) {
        const Yanit y = Yanit::hata(502, QStringLiteral("sunucu_hatasi"), QStringLiteral("Sunucu isteği yanıtlayamadı."));
        kayitlar_.last().durum = y.durum;
        yanitla(kayitlar_.last(), request, socket, QByteArray::fromStdString(y.govde.dump()), "application/json", y.durum);
        return true;
    }
    // A body sent as JSON that is not a JSON object reaches no route: every
    // request body of the service is one.
    if (!istek.govde.isEmpty() && istek.icerikTuru.contains("json") && (govdeBozuk || !istek.json.is_object())) {
        const Yanit y = Yanit::hata(400, QStringLiteral("gecersiz_istek"), QStringLiteral("İstek gövdesi okunamadı."));
        kayitlar_.last().durum = y.durum;
        yanitla(kayitlar_.last(), request, socket, QByteArray::fromStdString(y.govde.dump()), "application/json", y.durum);
        return true;
    }

    // Split the path as sent, so an encoded "/" inside an id stays in its
    // segment.
    const QStringList parcalar = request.url().path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The first route with the same method and number of segments whose fixed segments all match
    // is used. For the pattern "a/:id", the path "a/x%2Fy" has two segments and gives id the value
    // "x/y", because decoding comes after the split.
    for (const Kural &kural : std::as_const(kurallar_)) {
        if (kural.yontem != istek.yontem || kural.parcalar.size() != parcalar.size())
            continue;
        std::map<QString, QString> parametreler;
        bool uyar = true;
        for (qsizetype i = 0; i < parcalar.size() && uyar; ++i) {
            if (kural.parcalar[i].startsWith(QLatin1Char(':')))
                parametreler[kural.parcalar[i].mid(1)] = QUrl::fromPercentEncoding(parcalar[i].toUtf8());
            else
                uyar = kural.parcalar[i] == QUrl::fromPercentEncoding(parcalar[i].toUtf8());
        }
        if (!uyar)
            continue;
        istek.parametreler = std::move(parametreler);
        // An index stays valid if the list of records grows and moves while the handler runs; a
        // reference would not.
        const qsizetype yer = kayitlar_.size() - 1;
        kayitlar_[yer].kalip = kural.kalip;
        kayitlar_[yer].parametreler = istek.parametreler;
        Yanit yanit = isle(kural, istek);
        // Status 0 in the record marks a request whose connection was cut instead of answered.
        kayitlar_[yer].durum = yanit.kes ? 0 : yanit.durum;
        if (yanit.kes) {
            socket->abort();
            return true;
        }
        const QByteArray govde = yanit.ham.isEmpty() ? QByteArray::fromStdString(yanit.govde.dump()) : yanit.ham;
        yanitla(kayitlar_[yer], request, socket, govde, yanit.icerikTuru, yanit.durum, yanit.gecikmeMs);
        // Saved whatever the status of the answer was. A write that ended in a cut connection has
        // returned above, so its changes reach the file only with the next routed write.
        if (istek.yontem != QLatin1String("GET"))
            durumuKaydet();
        return true;
    }
    kayitlar_.last().durum = 404;
    return false;
}

SahteSunucu::Yanit SahteSunucu::isle(const Kural &kural, const Istek &istek)
{
    // A write may have changed part of the data before it met what it
    // could not read; reads change nothing that matters.
    const bool yazma = istek.yontem != QLatin1String("GET");
    // Stays empty for a read, which spares copying the whole document on each GET and tells the
    // end of the function that there is nothing to restore.
    std::optional<Json> onceki;
    std::map<QString, Json> oncekiOturumlar;
    const int oncekiSayac = anahtarSayaci_;
    if (yazma) {
        onceki = veri_;
        oncekiOturumlar = oturumlar_;
    }
    QString mesaj;
    try {
        // Only an exception leads to the restore below. A handler that returns an error answer
        // keeps the changes it made before, so it should check first and write afterwards.
        return kural.isleyici(istek, *this);
    } catch (const GecersizIstek &e) {
        mesaj = e.mesaj;
    } catch (const std::exception &e) {
        // A value read as what it is not: the request's fault here.
        mesaj = QStringLiteral("İstek okunamadı (%1).").arg(QString::fromUtf8(e.what()));
    }
    // Data, sessions and key counter go back together, so a session opened by the failed handler
    // disappears along with its key number.
    if (onceki) {
        veri_ = std::move(*onceki);
        oturumlar_ = std::move(oncekiOturumlar);
        anahtarSayaci_ = oncekiSayac;
    }
    return Yanit::hata(400, QStringLiteral("gecersiz_istek"), mesaj);
}

void SahteSunucu::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const Yanit y = Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("İstenen kayıt bulunamadı."));
    // The request the route search recorded last is this one.
    static const Kayit kayitsiz;
    yanitla(kayitlar_.isEmpty() ? kayitsiz : kayitlar_.last(), request, socket, QByteArray::fromStdString(y.govde.dump()), "application/json", y.durum);
}

void SahteSunucu::yanitlariTut(Secici hangileri)
{
    // Only the writing of answers is held back: the handler has already run and its changes to the
    // data are in place. An empty selector holds every answer.
    tut_ = true;
    tutulacak_ = std::move(hangileri);
}

void SahteSunucu::yanitlariBirak()
{
    tut_ = false;
    tutulacak_ = {};
    // The list is emptied and holding switched off before anything is written, so an answer
    // produced meanwhile goes out directly and cannot alter the list being walked. Answers leave
    // in the order they were held.
    const QList<std::function<void()>> tutulanlar = std::exchange(tutulanlar_, {});
    for (const auto &yaz : tutulanlar)
        yaz();
}

void SahteSunucu::yanitla(const Kayit &kayit, const QHttpServerRequest &request, QTcpSocket *socket,
                          const QByteArray &govde, const QByteArray &tur, int durum, int gecikmeMs)
{
    // The longer delay applies: 50 ms asked for by the answer and 200 ms in the data give 200 ms.
    const int gecikme = std::max(gecikmeMs, veri_.value("gecikme_ms", 0));
    const auto kod = static_cast<QHttpServerResponder::StatusCode>(durum);
    const bool tut = tut_ && (!tutulacak_ || tutulacak_(kayit));
    if (!tut && gecikme <= 0) {
        makeResponder(request, socket).write(govde, tur, kod);
        return;
    }
    // An answer written later goes only to a client that still waits: one
    // that gave up (its window closed) took the connection with it.
    auto yanitlayici = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    const QPointer<QTcpSocket> soket(socket);
    // Counts answers not yet dealt with. The lambda lowers it even when the client has gone and
    // nothing is written, so the count returns to zero.
    ++bekletilen_;
    const auto yaz = [this, yanitlayici, soket, govde, tur, kod] {
        --bekletilen_;
        if (soket && soket->state() == QAbstractSocket::ConnectedState)
            yanitlayici->write(govde, tur, kod);
    };
    // Holding takes precedence over the delay, so a held answer has no timer and waits for
    // yanitlariBirak. For the others, passing this as the context drops the timer call if the
    // server is destroyed first.
    if (tut)
        tutulanlar_.append(yaz);
    else
        QTimer::singleShot(gecikme, this, yaz);
}
