/*
 * Loads and holds what the boards screen shows (the daily codes, the board list and the
 * announcements) and sends the user's commands and edits to the service. Each loader replaces its
 * own part of the state and emits degisti(), while a timer keeps reloading the board list
 * silently. Writes on a shown board, on all boards or on an announcement go through ButunKayit
 * together with what the list showed, and degisimSorusu asks the user whether to go ahead. The
 * object may be destroyed while a request is pending, so its coroutines hold a QPointer and test
 * it before touching members after an await.
 */
#include "cekirdek/tahta/tahta_verisi.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"

#include <exception>

namespace {

// A missing key, a null and a value of another kind all give none, so callers need not tell them
// apart.
std::optional<QString> metinDegeri(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// The offline copy's key for the signed-in school, none without a profile.
std::optional<QString> kopyaAnahtari(const Oturum &oturum)
{
    if (!oturum.profil())
        return std::nullopt;
    return TahtaVerisi::saklamaAnahtari(oturum.profil()->okul.id);
}

} // namespace

// Both timers are only prepared here: polling begins with baslat(), and the hiding timer runs only
// while the codes are revealed.
TahtaVerisi::TahtaVerisi(Oturum &oturum, Sureler sureler, Saat saat, QObject *ebeveyn)
    : QObject(ebeveyn)
    , oturum_(oturum)
    , sureler_(sureler)
    , saat_(std::move(saat))
{
    yoklama_.setInterval(sureler_.yoklama);
    connect(&yoklama_, &QTimer::timeout, this, [this] { tahtalariYukle(true); });
    gizleme_.setSingleShot(true);
    gizleme_.setInterval(sureler_.gizleme);
    connect(&gizleme_, &QTimer::timeout, this, [this] {
        sifreGorunur_ = false;
        Q_EMIT degisti();
    });
}

// The first load is not awaited, so polling starts at once whatever becomes of it.
void TahtaVerisi::baslat()
{
    yukle();
    yoklama_.start();
}

// The key carries the school's id, so each school has its own copy: id "42" gives
// "tahta_sifre_42".
QString TahtaVerisi::saklamaAnahtari(const QString &okulId)
{
    return QStringLiteral("tahta_sifre_") + okulId;
}

QCoro::Task<> TahtaVerisi::yukle()
{
    return ucYukleme(false);
}

QCoro::Task<> TahtaVerisi::tazele()
{
    return ucYukleme(true);
}

// QCoro tasks start running when called, so all three requests are under way before the first
// co_await; awaiting them in turn only makes the whole finish when the slowest does. `listeSessiz`
// affects the board list alone: the other two loaders never report a failure.
QCoro::Task<> TahtaVerisi::ucYukleme(bool listeSessiz)
{
    auto sifreler = sifreYukle();
    auto tahtalar = tahtalariYukle(listeSessiz);
    auto duyurular = duyurulariYukle();
    co_await sifreler;
    co_await tahtalar;
    co_await duyurular;
}

QCoro::Task<> TahtaVerisi::sifreYukle()
{
    return sifreleriYukle(this, oturum_);
}

// A static step, so that a load started by a removal still keeps the
// offline copy current after the screen has closed.
QCoro::Task<> TahtaVerisi::sifreleriYukle(QPointer<TahtaVerisi> ben, Oturum &oturum)
{
    // Read before the request, so the answer is filed under the school that was signed in when the
    // load began.
    const std::optional<QString> anahtar = kopyaAnahtari(oturum);
    Json cevap;
    // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and
    // the offline copy is read after it.
    bool baglantiYok = false;
    try {
        cevap = co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/tahta/sifre")); });
    } catch (const BaglantiHatasi &) {
        baglantiYok = true;
    } catch (...) {
        // Any failure other than a lost connection leaves the card as it is and does not turn to
        // the offline copy.
        co_return;
    }

    if (baglantiYok) {
        std::optional<QString> kopya;
        if (anahtar) {
            try {
                // A store that cannot be read is treated like one that holds no copy.
                kopya = co_await oturum.gizliDepo().oku(*anahtar);
            } catch (...) {
            }
        }
        if (!ben)
            co_return;
        if (!kopya) {
            // Nothing was ever kept for this school: the card must not go on
            // saying it is loading.
            if (!ben->bugunSifresi_) {
                ben->internetsiz_ = true;
                ben->yarinSifresi_.reset();
                Q_EMIT ben->degisti();
            }
            co_return;
        }
        // The clock's date picks the code. A copy kept on 2025-03-08 holds that day as `bugun` and
        // 2025-03-09 as `yarin`, so on the 9th its `yarin` becomes today's code.
        const auto secim = tahta::saklanandan(*kopya, ben->saat_().date().toString(Qt::ISODate));
        if (!secim)
            co_return;
        // The chosen value may itself be none, when the copy has no code for today; the card then
        // shows no code rather than an outdated one.
        ben->bugunSifresi_ = *secim;
        ben->yarinSifresi_.reset();
        ben->internetsiz_ = true;
        Q_EMIT ben->degisti();
        co_return;
    }

    // The copy is written first, whatever the answer holds and whether or
    // not anyone still shows it: the next offline start depends on it.
    if (anahtar) {
        try {
            co_await oturum.gizliDepo().yaz(*anahtar, QString::fromStdString(cevap.dump()));
        } catch (...) {
        }
    }
    if (!ben)
        co_return;
    tahta::SifreCevabi c;
    try {
        c = tahta::SifreCevabi::oku(cevap);
    } catch (const TurHatasi &) {
        co_return;
    }
    ben->bugunSifresi_ = c.bugun;
    ben->yarinSifresi_ = c.yarin;
    ben->eskiSifre_ = c.eski;
    ben->internetsiz_ = false;
    Q_EMIT ben->degisti();
}

// A failed load, including an answer without a proper list, keeps the boards already shown. Only a
// load that is not `sessiz` records the error, so a failing poll puts no message over a usable
// list, while any successful load clears an earlier one.
QCoro::Task<> TahtaVerisi::tahtalariYukle(bool sessiz)
{
    QPointer<TahtaVerisi> ben(this);
    Oturum &oturum = oturum_;
    std::exception_ptr hata;
    try {
        const Json cevap =
            co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/tahtalar")); });
        QList<tahta::TahtaKaydi> liste = tahta::tahtalar(cevap);
        if (ben) {
            ben->tahtaListesi_ = std::move(liste);
            ben->enYeniSurum_ = metinDegeri(cevap, "son_surum");
            ben->listeHatasi_.reset();
            Q_EMIT ben->degisti();
        }
    } catch (...) {
        hata = std::current_exception();
    }
    if (hata && ben && !sessiz) {
        ben->listeHatasi_ = api::hataMetni(hata);
        Q_EMIT ben->degisti();
    }
}

// Failures are swallowed: the announcements shown before stay as they are.
QCoro::Task<> TahtaVerisi::duyurulariYukle()
{
    QPointer<TahtaVerisi> ben(this);
    Oturum &oturum = oturum_;
    try {
        const Json cevap =
            co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/tahta/duyurular")); });
        QList<tahta::Duyuru> liste = tahta::duyurular(cevap);
        if (ben)
            ben->duyurulariAyarla(std::move(liste));
    } catch (...) {
    }
}

// Stopping the timer first means that hiding by hand leaves no timeout pending and that each
// reveal gets the full interval.
void TahtaVerisi::sifreyiGoster()
{
    gizleme_.stop();
    sifreGorunur_ = !sifreGorunur_;
    if (sifreGorunur_)
        gizleme_.start();
    Q_EMIT degisti();
}

// Returns none once the write has gone through, with the service's answer in `cevap`; otherwise
// returns the notification to show. `cevap` refers to the caller's variable, so the caller must
// await this call before leaving that variable's scope. Exceptions from the request pass through.
QCoro::Task<std::optional<tahta::Bildirim>> TahtaVerisi::gorulenTahtaya(tahta::TahtaKaydi tahta,
                                                                         ButunKayit::Yazma cagri, QString onay,
                                                                         QString yapilmadi, Json &cevap)
{
    QPointer<TahtaVerisi> ben(this);
    ButunKayit kayit(tahta.ad, QStringLiteral("/v1/tahtalar"),
                     [id = tahta.id](const Json &okunan) { return tahta::listedekiTahta(okunan, id); });
    kayit.ozuYuklendi(tahta::gorulenTahta(tahta));
    const QString ad = QStringLiteral("“") + tahta.ad + QStringLiteral("” tahtası");
    bool gitti = false;
    // `gitti` and `kayit` are captured by reference; they live in this coroutine's frame, which is
    // suspended in yaz() while the question is open. Without a screen or a question handler the
    // answer is to give up, so nothing is overwritten unasked.
    const ButunKayit::Soru sor = [ben, ad, onay, &gitti, &kayit](const Json &okunan) -> QCoro::Task<Cakisma> {
        const Json simdi = kayit.oz(okunan);
        gitti = simdi.is_null();
        if (gitti || !ben || !ben->degisimSorusu)
            co_return Cakisma::vazgec;
        // Copied into a local because the screen may close while the question is open, and the
        // member would go with it.
        const auto sorusu = ben->degisimSorusu;
        const bool evet = co_await sorusu(tahta::tahtaDegisimMetni(ad, simdi), onay);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const ButunKayit::Sonuc s = co_await kayit.yaz(oturum_, QPointer<QObject>(this), sor, cagri);
    if (s.tur == ButunKayit::Sonuc::yazildi) {
        cevap = s.json;
        co_return std::nullopt;
    }
    // A board that is gone is reported as an error; a write the user declined gives a plain
    // notice, such as "“9-A” tahtası: komut gönderilmedi."
    if (gitti)
        co_return tahta::Bildirim{ad + QStringLiteral(" başka bir yerden okuldan çıkarılmış."), true};
    co_return tahta::Bildirim{ad + QStringLiteral(": ") + yapilmadi, false};
}

// The path is built before the board is marked busy: parca() raises GecersizKimlik for an unusable
// id, and a mark set earlier would never be removed.
QCoro::Task<std::optional<tahta::Bildirim>> TahtaVerisi::komut(tahta::TahtaKaydi tahta, QString komut)
{
    QPointer<TahtaVerisi> ben(this);
    const QString yol = QStringLiteral("/v1/tahtalar/") + tahta::parca(tahta.id) + QStringLiteral("/komut");
    mesgulTahtalar_.insert(tahta.id);
    Q_EMIT degisti();

    Json cevap;
    std::exception_ptr hata;
    std::optional<tahta::Bildirim> yazilmadi;
    try {
        const ButunKayit::Yazma cagri = [yol, komut](ApiIstemcisi &api) {
            return api.post(yol, Json{{"komut", komut.toStdString()}});
        };
        yazilmadi = co_await gorulenTahtaya(tahta, cagri, QStringLiteral("Yine de gönder"),
                                            QStringLiteral("komut gönderilmedi."), cevap);
    } catch (...) {
        // Kept rather than handled here, so that the busy mark is removed on failure too before
        // the error is rethrown to the caller.
        hata = std::current_exception();
    }
    if (!ben)
        co_return std::nullopt;
    ben->mesgulTahtalar_.remove(tahta.id);
    Q_EMIT ben->degisti();
    if (hata)
        std::rethrow_exception(hata);
    if (yazilmadi) {
        // The list on screen no longer matches the service or the user declined, so it is reloaded
        // before the notification is returned.
        co_await ben->tahtalariYukle(true);
        co_return yazilmadi;
    }
    // The removed board's row goes at once, without waiting for the delayed reload below.
    if (komut == QLatin1String("kaldir") && ben->tahtaListesi_) {
        ben->tahtaListesi_->removeIf([&](const tahta::TahtaKaydi &t) { return t.id == tahta.id; });
        Q_EMIT ben->degisti();
    }
    // `ben` is also the timer's context object, so Qt drops the call if the screen closes first
    // and the lambda needs no check of its own.
    QTimer::singleShot(ben->sureler_.komutSonrasi, ben, [ben] { ben->tahtalariYukle(true); });
    co_return tahta::komutBildirimi(komut, tahta.ad, cevap);
}

QCoro::Task<QString> TahtaVerisi::hepsineKomut(QString komut)
{
    QPointer<TahtaVerisi> ben(this);
    const ButunKayit::Yazma cagri = [komut](ApiIstemcisi &api) {
        return api.post(QStringLiteral("/v1/yonetim/tahtalar/komut"), Json{{"komut", komut.toStdString()}});
    };
    // The school's boards as the list showed them: one added, taken away or
    // renamed since is asked about before the command goes to all of them.
    ButunKayit kayit(QStringLiteral("Tahtalar"), QStringLiteral("/v1/tahtalar"),
                     [](const Json &okunan) { return tahta::tahtaKimlikleri(tahta::tahtalar(okunan)); });
    // A list that has not loaded yet counts as an empty one. This call must come before yaz(),
    // because the question below dereferences yuklenenOzu().
    kayit.ozuYuklendi(tahta::tahtaKimlikleri(tahtaListesi_.value_or(QList<tahta::TahtaKaydi>())));
    const ButunKayit::Soru sor = [ben, &kayit](const Json &okunan) -> QCoro::Task<Cakisma> {
        if (!ben || !ben->degisimSorusu)
            co_return Cakisma::vazgec;
        const auto sorusu = ben->degisimSorusu;
        const bool evet = co_await sorusu(tahta::tahtalarDegisimMetni(*kayit.yuklenenOzu(), kayit.oz(okunan)),
                                          QStringLiteral("Yine de gönder"));
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const ButunKayit::Sonuc s = co_await kayit.yaz(oturum_, QPointer<QObject>(this), sor, cagri);
    if (s.tur != ButunKayit::Sonuc::yazildi) {
        if (ben)
            co_await ben->tahtalariYukle(true);
        co_return QStringLiteral("Komut gönderilmedi.");
    }
    co_return tahta::hepsineBildirimi(s.json);
}

// False means only that the screen closed meanwhile, not that the renewal failed; a failure
// reaches the caller as an exception. The new codes are loaded without waiting for them.
QCoro::Task<bool> TahtaVerisi::anahtariYenile(bool calindi)
{
    QPointer<TahtaVerisi> ben(this);
    // A new key: the old one is nothing the user saw.
    auto cagri = [calindi](ApiIstemcisi &api) {
        return api.post(QStringLiteral("/v1/yonetim/tahta/anahtar-yenile"), Json{{"calindi", calindi}});
    };
    co_await ButunKayit::gorulmedenYaz(oturum_, cagri);
    if (!ben)
        co_return false;
    ben->sifreYukle();
    co_return true;
}

QCoro::Task<> TahtaVerisi::duyuruSil(QString id)
{
    QPointer<TahtaVerisi> ben(this);
    const QString yol = QStringLiteral("/v1/yonetim/tahta/duyurular/") + tahta::parca(id);
    const ButunKayit::Yazma cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
    ButunKayit kayit(QStringLiteral("Duyuru"), QStringLiteral("/v1/tahta/duyurular"),
                     [id](const Json &okunan) { return tahta::listedekiDuyuru(okunan, id); });
    // What the row showed is recorded only if the announcement is in the loaded list; for an
    // unknown id nothing is recorded as seen.
    for (const tahta::Duyuru &d : duyuruListesi_.value_or(QList<tahta::Duyuru>())) {
        if (d.id == id)
            kayit.ozuYuklendi(tahta::gorulenDuyuru(d));
    }
    const ButunKayit::Soru sor = [ben, &kayit](const Json &okunan) -> QCoro::Task<Cakisma> {
        const Json simdi = kayit.oz(okunan);
        if (simdi.is_null() || !ben || !ben->degisimSorusu)
            co_return Cakisma::vazgec;
        const auto sorusu = ben->degisimSorusu;
        const bool evet = co_await sorusu(tahta::duyuruDegisimMetni(simdi), QStringLiteral("Yine de sil"));
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    const ButunKayit::Sonuc s = co_await kayit.yaz(oturum_, QPointer<QObject>(this), sor, cagri);
    if (!ben)
        co_return;
    // Nothing was deleted by this call, so the list is fetched again to show the current
    // announcements. After a successful delete the answer itself carries the remaining list and no
    // second request is needed.
    if (s.tur != ButunKayit::Sonuc::yazildi) {
        co_await ben->duyurulariYukle();
        co_return;
    }
    ben->duyurulariAyarla(tahta::duyurular(s.json));
}

void TahtaVerisi::duyurulariAyarla(QList<tahta::Duyuru> liste)
{
    duyuruListesi_ = std::move(liste);
    Q_EMIT degisti();
}

// An unchanged name sends nothing and returns none, just as a successful rename does. Otherwise
// the list is reloaded whether or not the write happened, and a failed reload is shown.
QCoro::Task<std::optional<tahta::Bildirim>> TahtaVerisi::adDegistir(tahta::TahtaKaydi tahta, QString ad)
{
    if (ad == tahta.ad)
        co_return std::nullopt;
    QPointer<TahtaVerisi> ben(this);
    const QString yol = QStringLiteral("/v1/yonetim/tahtalar/") + tahta::parca(tahta.id);
    const ButunKayit::Yazma cagri = [yol, ad](ApiIstemcisi &api) { return api.patch(yol, Json{{"ad", ad.toStdString()}}); };
    Json cevap;
    const std::optional<tahta::Bildirim> yazilmadi = co_await gorulenTahtaya(
        tahta, cagri, QStringLiteral("Yine de kaydet"), QStringLiteral("adı değiştirilmedi."), cevap);
    if (ben)
        co_await ben->tahtalariYukle(false);
    co_return yazilmadi;
}

QCoro::Task<TahtaVerisi::BakimSifresi> TahtaVerisi::bakimSifresi(tahta::TahtaKaydi tahta)
{
    const QString yol =
        QStringLiteral("/v1/yonetim/tahtalar/") + tahta::parca(tahta.id) + QStringLiteral("/bakim-sifresi");
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    const Json cevap = co_await oturum_.istek(cagri);
    const std::optional<QString> sifre = metinDegeri(cevap, "sifre");
    const std::optional<int> saat = tahta::bakimSaati(metinDegeri(cevap, "saat").value_or(QString()));
    // The code is of use only with its hour, so an answer lacking either raises TurHatasi instead
    // of returning half a result.
    if (!sifre || !saat)
        throw TurHatasi("bakım şifresi okunamadı");
    co_return BakimSifresi{*sifre, *saat};
}

// `oturum` is taken before the first await because the codes are reloaded even if the screen has
// closed by then; the static loader accepts a null `ben` and still updates the offline copy. The
// list reload needs the screen and is skipped without it.
QCoro::Task<std::optional<tahta::Bildirim>> TahtaVerisi::cikar(tahta::TahtaKaydi tahta, bool calindi)
{
    QPointer<TahtaVerisi> ben(this);
    Oturum &oturum = oturum_;
    const QString yol = QStringLiteral("/v1/yonetim/tahtalar/") + tahta::parca(tahta.id)
        + (calindi ? QStringLiteral("?calindi=1") : QString());
    const ButunKayit::Yazma cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
    Json cevap;
    const std::optional<tahta::Bildirim> yazilmadi = co_await gorulenTahtaya(
        tahta, cagri, QStringLiteral("Yine de çıkar"), QStringLiteral("okuldan çıkarılmadı."), cevap);
    // The service renews the codes when a board leaves.
    if (!yazilmadi)
        sifreleriYukle(ben, oturum);
    if (ben)
        co_await ben->tahtalariYukle(false);
    co_return yazilmadi;
}

namespace tahta_istekleri {

// Returns the new board's record as the service sent it; an answer without a `tahta` object raises
// TurHatasi.
QCoro::Task<Json> tahtaEkle(Oturum &oturum, QString kod, QString ad)
{
    auto cagri = [kod, ad](ApiIstemcisi &api) {
        return api.post(QStringLiteral("/v1/yonetim/tahtalar"),
                        Json{{"kod", kod.toStdString()}, {"ad", ad.toStdString()}});
    };
    const Json cevap = co_await ButunKayit::gorulmedenYaz(oturum, cagri);
    const auto tahta = cevap.find("tahta");
    if (tahta == cevap.end() || !tahta->is_object())
        throw TurHatasi("tahta kaydı yok");
    co_return *tahta;
}

QCoro::Task<QList<tahta::Duyuru>> duyuruEkle(Oturum &oturum, QString metin, std::optional<QDate> bitis)
{
    // `bitis` is always sent: null for an announcement without an end, otherwise the day in ISO
    // form, such as "2025-03-09".
    Json govde{{"metin", metin.toStdString()}, {"bitis", nullptr}};
    if (bitis)
        govde["bitis"] = bitis->toString(Qt::ISODate).toStdString();
    auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/tahta/duyurular"), govde); };
    const Json cevap = co_await ButunKayit::gorulmedenYaz(oturum, cagri);
    co_return tahta::duyurular(cevap);
}

} // namespace tahta_istekleri
