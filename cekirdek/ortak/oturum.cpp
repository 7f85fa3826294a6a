/*
 * Keeps the sign-in state of the program and moves it between asking for the school code, signing
 * in, consent and the open session. The session key and device tokens live in the secret store,
 * while school, last user name and profile live in the preferences; the client holds the key only
 * while it may be sent. Coroutines that wait on the network remember oturumNo_ and compare it
 * afterwards, because ending or opening a session raises it and makes their answer stale. `baslat`
 * restores what was stored, `girisYap` opens a session, and `profilYenile` keeps the profile
 * current and can end the session.
 */
#include "cekirdek/ortak/oturum.h"

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/kullanici_adi.h"

#include <QDebug>
#include <QCoro/QCoroTimer>

#include <stdexcept>

namespace {

const QString anahtarKaydi = QStringLiteral("oturum_anahtari");

} // namespace

Oturum::Oturum(ApiIstemcisi &istemci, TelefonGizliDeposu &gizliDepo, MetinSaglayici cihazAdi,
               MetinSaglayici surum, QObject *ebeveyn)
    : QObject(ebeveyn), istemci_(istemci), gizliDepo_(gizliDepo), cihazAdi_(std::move(cihazAdi)),
      surum_(std::move(surum)),
      bekleme_([](std::chrono::milliseconds sure) { return QCoro::sleepFor(sure); })
{
}

QString Oturum::oturumBittiMesaji()
{
    return QStringLiteral("Oturumunuz sona erdi. Lütfen yeniden giriş yapın.");
}

QString Oturum::yalnizcaYoneticiMesaji()
{
    return QStringLiteral("Bilgisayar programını yalnızca okul yöneticileri kullanabilir. "
                          "Öğretmenler telefondaki Kavrola uygulamasını kullanır.");
}

// One token per school and user. The name is normalised, so "Ayşe.K" and " ayse.k" at school AB12
// both give "cihaz_belirteci:AB12/ayse.k". Changing the normalisation would leave tokens already
// stored under the old keys unfound.
QString Oturum::kBelirtec(const QString &kullaniciAdi) const
{
    return QStringLiteral("cihaz_belirteci:") + okulKodu_.value_or(QString()) + QLatin1Char('/')
        + kullanici_adi::kullaniciAdiDuzelt(kullaniciAdi);
}

// Restores the stored session and ends in one of three states: okulKodu, giris or acik. With a
// stored key and an administrator's profile it opens without waiting for the network and refreshes
// afterwards; it asks the server first only when the key is there but the profile is not.
QCoro::Task<> Oturum::baslat()
{
    okulKodu_ = tercih::metin(tercih::okulKodu);
    okulAdi_ = tercih::metin(tercih::okulAdi);
    sonKullaniciAdi_ = tercih::metin(tercih::sonKullaniciAdi);

    const std::optional<QString> anahtar = co_await anahtariOku();
    co_await eskiPinKayitlariniSil();

    if (const std::optional<QString> metin = tercih::metin(tercih::profil)) {
        const QByteArray bayt = metin->toUtf8();
        // Parsing with exceptions off gives a discarded value for broken text. That is not an
        // object, so the profile simply stays empty.
        const Json deger = Json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
        try {
            if (deger.is_object())
                profil_ = Profil::fromJson(deger);
        } catch (const std::exception &) {
            profil_.reset();
        }
    }

    // The key survived but the profile is missing or unreadable, so the profile is fetched anew.
    // If this fails for a reason other than an ended session, the key stays in the secret store
    // and the next start can try again.
    if (okulKodu_ && anahtar && !profil_) {
        istemci_.anahtarAyarla(anahtar);
        bool dustu = false;
        try {
            const Json cevap = co_await istemci_.get(QStringLiteral("/v1/ben"));
            profilKaydet(Profil::fromJson(cevap));
        } catch (const ApiHatasi &h) {
            dustu = h.oturumDustu();
            istemci_.anahtarAyarla(std::nullopt);
        } catch (const std::exception &) {
            istemci_.anahtarAyarla(std::nullopt);
        }
        // Handled after the try block because co_await is not allowed inside a catch handler.
        if (dustu) {
            co_await oturumuSonlandir(oturumBittiMesaji());
            co_return;
        }
    }

    if (!okulKodu_) {
        istemci_.anahtarAyarla(std::nullopt);
        durumAyarla(OturumDurumu::okulKodu);
    } else if (anahtar && profil_ && profil_->kullanici.yoneticiMi()) {
        istemci_.anahtarAyarla(anahtar);
        durumAyarla(OturumDurumu::acik);
        // The stored profile may be out of date; the refresh corrects it, and can still lead to
        // the consent step or end the session.
        arkaPlandaYenile();
    } else {
        // Nobody is signed in: no request carries the stored key.
        istemci_.anahtarAyarla(std::nullopt);
        durumAyarla(OturumDurumu::giris);
    }
}

// Tries four times, waiting 250, 500 and 750 ms in between, 1.5 seconds in all. When the last try
// fails it sets hata_ and returns no key, so the start goes on as if nobody were signed in. A
// store that answers without a key gives the same result but leaves hata_ alone.
QCoro::Task<std::optional<QString>> Oturum::anahtariOku()
{
    for (int deneme = 1; deneme <= 4; ++deneme) {
        QString neden;
        try {
            co_return co_await gizliDepo_.oku(anahtarKaydi);
        } catch (const std::exception &h) {
            // The text is copied out because the wait below cannot be awaited inside the handler.
            neden = QString::fromUtf8(h.what());
        }
        qWarning().noquote() << QStringLiteral("Güvenli depo okunamadı (%1): %2").arg(deneme).arg(neden);
        if (deneme == 4)
            break;
        co_await bekleme_(std::chrono::milliseconds(250 * deneme));
    }
    hata_ = QStringLiteral("Telefonun güvenli deposu okunamadı. Uygulamayı kapatıp yeniden açın; "
                           "sorun sürerse giriş yapın.");
    co_return std::nullopt;
}

QCoro::Task<> Oturum::eskiPinKayitlariniSil()
{
    // One try around the whole loop: the first failure also leaves the later entries for the next
    // start.
    try {
        const QStringList eskiler{QStringLiteral("pin_ozeti"), QStringLiteral("pin_uzunluk"),
                                  QStringLiteral("pin_hatali")};
        for (const QString &anahtar : eskiler)
            co_await gizliDepo_.sil(anahtar);
    } catch (const std::exception &) {
        // Obsolete entries: the next start tries again.
    }
}

// Emits even when the state is unchanged, so callers that have just changed hata_ or the profile
// need no signal of their own. Set those fields before calling.
void Oturum::durumAyarla(OturumDurumu durum)
{
    durum_ = durum;
    Q_EMIT degisti();
}

// The order matters: the server can be told only while the client still has the key, so the
// sign-out comes before the local data is removed. A failed sign-out does not stop the local one.
// The message is set last, just before the signal that makes it visible.
QCoro::Task<> Oturum::oturumuSonlandir(std::optional<QString> mesaj, bool sunucudaKapat)
{
    ++oturumNo_;
    if (sunucudaKapat && istemci_.anahtar()) {
        try {
            co_await oturumYazmasi(QStringLiteral("/v1/cikis"));
        } catch (const std::exception &) {
            // The server session then expires on its own.
        }
    }
    co_await oturumBilgileriniSil();
    hata_ = std::move(mesaj);
    durumAyarla(OturumDurumu::giris);
}

QCoro::Task<> Oturum::oturumBilgileriniSil()
{
    // Raised again even when called from `oturumuSonlandir`, which makes work begun during the
    // sign-out request stale too. Compare the number for equality only, never for a step of one.
    ++oturumNo_;
    // Key and profile are dropped before the first co_await, so nothing that runs during the wait
    // still finds the old session.
    istemci_.anahtarAyarla(std::nullopt);
    profil_.reset();
    tercih::sil(tercih::profil);
    try {
        co_await gizliDepo_.sil(anahtarKaydi);
    } catch (const std::exception &h) {
        // The session ends all the same; a key left behind fails at the
        // server on the next start and is then removed.
        qWarning().noquote() << QStringLiteral("Güvenli depo silinemedi: %1").arg(QString::fromUtf8(h.what()));
    }
}

void Oturum::profilKaydet(Profil profil)
{
    // Written out first, since the next line moves the profile away.
    tercih::metinYaz(tercih::profil, QString::fromStdString(profil.toJson().dump()));
    profil_ = std::move(profil);
}

void Oturum::ac()
{
    durumAyarla(OturumDurumu::acik);
}

void Oturum::kvkkIleDevam()
{
    if (profil_ && profil_->kullanici.kvkkOnayli)
        ac();
    else
        durumAyarla(OturumDurumu::kvkk);
}

void Oturum::arkaPlandaYenile()
{
    // Background work: its failures are not shown.
    [](Oturum *oturum) -> QCoro::Task<> {
        // The session comes in as a parameter and not as a capture: parameters are copied into the
        // coroutine frame, while captures would vanish with the temporary lambda at the first
        // suspension.
        try {
            co_await oturum->profilYenile();
        } catch (const std::exception &) {
        }
    }(this);
}

// A lost connection only sets cevrimdisi_ and keeps the profile at hand; an error answer from the
// server changes nothing here but still signals. A profile of the wrong shape is thrown on to the
// caller.
QCoro::Task<> Oturum::profilYenile()
{
    const quint64 no = oturumNo_;
    Profil yeni;
    try {
        const Json cevap = co_await _istek([this] { return istemci_.get(QStringLiteral("/v1/ben")); });
        if (no != oturumNo_)
            co_return;
        yeni = Profil::fromJson(cevap);
    } catch (const BaglantiHatasi &) {
        if (no == oturumNo_) {
            cevrimdisi_ = true;
            Q_EMIT degisti();
        }
        co_return;
    } catch (const ApiHatasi &) {
        if (no == oturumNo_)
            Q_EMIT degisti();
        co_return;
    }
    // No co_await lies between the comparison above and this line, so the profile still belongs to
    // the running session.
    profilKaydet(yeni);
    cevrimdisi_ = false;
    // The role can change on the server during a session; a user who is no longer an administrator
    // is signed out there as well as here.
    if (!yeni.kullanici.yoneticiMi()) {
        co_await oturumuSonlandir(yalnizcaYoneticiMesaji(), true);
        co_return;
    }
    co_await logoYukle();
    if (no != oturumNo_)
        co_return;
    // Only an open session is sent back to the consent step; in any other state the user is
    // already somewhere else.
    if (durum_ == OturumDurumu::acik && !yeni.kullanici.kvkkOnayli)
        kvkkIleDevam();
    Q_EMIT degisti();
}

// Clears the logo when the profile says there is none, but keeps the former one when loading
// fails. An answer that arrives after a session change is dropped, so one school's logo cannot
// appear under another.
QCoro::Task<> Oturum::logoYukle()
{
    if (!profil_ || !profil_->okul.logoVar) {
        logo_.reset();
        co_return;
    }
    const quint64 no = oturumNo_;
    try {
        std::optional<QByteArray> bayt = co_await istemci_.getBayt(QStringLiteral("/v1/okul/logo"));
        if (no == oturumNo_)
            logo_ = std::move(bayt);
    } catch (const std::exception &) {
        // The logo is optional everywhere; keep what was there.
    }
}

QCoro::Task<Json> Oturum::oturumYazmasi(QString yol, std::optional<Json> govde, ApiIstemcisi::Tekrar tekrar)
{
    // Marked only while the request starts: the mark is the call's own.
    QCoro::Task<Json> yazma = [&] {
        // The mark ends with this lambda, before the request is awaited, so other writes started
        // during the wait do not carry it.
        const ApiIstemcisi::YazmaIsareti isaret(istemci_, YazmaTuru::gorulmeyen);
        return istemci_.post(std::move(yol), std::move(govde), std::nullopt, tekrar);
    }();
    co_return co_await std::move(yazma);
}

// Nothing is stored until the server has answered with a school, so a wrong code leaves the former
// school in place. Returns the school's name.
QCoro::Task<QString> Oturum::okulKoduGir(QString kod)
{
    Json govde = Json::object();
    govde["okul_kodu"] = kod.toStdString();
    // Looking a school up changes nothing: a broken first address may pass
    // it on to the second.
    const Json cevap = co_await oturumYazmasi(QStringLiteral("/v1/giris/okul"), std::move(govde),
                                              ApiIstemcisi::Tekrar::guvenli);
    const auto okul = cevap.find("okul");
    if (okul == cevap.end() || !okul->is_object())
        throw TurHatasi("okul nesnesi bekleniyordu");
    const QString ad = json_okuma::metin(*okul, "ad");

    // The server gets the code as typed, while the stored form is upper case without blanks and
    // hyphens: "ab-12 c" becomes "AB12C". `kBelirtec` builds on this form, so different spellings
    // lead to the same device token.
    QString duz = kod.toUpper();
    duz.removeIf([](QChar c) { return c.isSpace() || c == QLatin1Char('-'); });
    okulKodu_ = duz;
    okulAdi_ = ad;
    tercih::metinYaz(tercih::okulKodu, duz);
    tercih::metinYaz(tercih::okulAdi, ad);
    hata_.reset();
    durumAyarla(OturumDurumu::giris);
    co_return ad;
}

// Needs a school code and raises logic_error without one. Each wait is followed by a look at
// oturumNo_ before its result has an effect on the session. Client key, profile and state change
// together at the very end, so a sign-in that fails earlier leaves them as they were.
QCoro::Task<> Oturum::girisYap(QString kullaniciAdi, QString sifre)
{
    if (!okulKodu_)
        throw std::logic_error("okul kodu girilmeden giriş yapılamaz");
    // The school can be changed while this runs; its answer then belongs to
    // a school that is gone.
    const quint64 no = oturumNo_;
    // Code and token key are taken before the first wait, because okulKodu_ may change or be
    // emptied meanwhile; a new token is then still filed under the school that issued it.
    const QString okulKodu = *okulKodu_;
    const QString belirtecAnahtari = kBelirtec(kullaniciAdi);
    const std::optional<QString> belirtec = co_await gizliDepo_.oku(belirtecAnahtari);
    // Awaited into named variables: GCC 12 mishandles the temporaries of a
    // co_await inside a conditional expression.
    QString cihaz;
    if (cihazAdi_)
        cihaz = co_await cihazAdi_();
    QString surum;
    if (surum_)
        surum = co_await surum_();

    // Checked before the password goes out, so it is not sent for a school that has been left.
    if (no != oturumNo_)
        co_return;

    Json govde = Json::object();
    govde["okul_kodu"] = okulKodu.toStdString();
    govde["kullanici_adi"] = kullaniciAdi.toStdString();
    govde["sifre"] = sifre.toStdString();
    govde["cihaz_adi"] = cihaz.toStdString();
    govde["uygulama_surumu"] = surum.toStdString();
    if (belirtec)
        govde["cihaz_belirteci"] = belirtec->toStdString();

    // Signing in only opens a new server session: a broken first address
    // may pass it on to the second.
    const Json cevap = co_await oturumYazmasi(QStringLiteral("/v1/giris"), std::move(govde),
                                              ApiIstemcisi::Tekrar::guvenli);
    const QString anahtar = json_okuma::metin(cevap, "anahtar");
    if (no != oturumNo_) {
        // The server has opened a session that nobody will use, so it is closed with its own key.
        co_await sunucuOturumunuKapat(anahtar);
        co_return;
    }
    Profil profil = Profil::fromJson(cevap);

    // Checked before anything is written, so a refused user leaves neither key nor profile on the
    // device.
    if (!profil.kullanici.yoneticiMi()) {
        co_await sunucuOturumunuKapat(anahtar);
        throw ApiHatasi(403, QStringLiteral("yalnizca_yonetici"), yalnizcaYoneticiMesaji());
    }

    co_await gizliDepo_.yaz(anahtarKaydi, anahtar);
    if (const auto yeniBelirtec = cevap.find("cihaz_belirteci");
        yeniBelirtec != cevap.end() && yeniBelirtec->is_string())
        co_await gizliDepo_.yaz(belirtecAnahtari, QString::fromStdString(yeniBelirtec->get<std::string>()));
    if (no != oturumNo_) {
        // The school changed while the key was being stored: take it out
        // again unless a newer sign-in holds a key by now.
        if (!istemci_.anahtar())
            co_await oturumBilgileriniSil();
        co_await sunucuOturumunuKapat(anahtar);
        co_return;
    }

    // From here on, answers to requests started before this sign-in are ignored.
    ++oturumNo_;
    istemci_.anahtarAyarla(anahtar);
    sonKullaniciAdi_ = profil.kullanici.kullaniciAdi;
    tercih::metinYaz(tercih::sonKullaniciAdi, *sonKullaniciAdi_);
    profilKaydet(std::move(profil));
    hata_.reset();
    cevrimdisi_ = false;
    kvkkIleDevam();
}

// The client holds a single key, so the one to be closed is put in for this request and the former
// one is put back afterwards, whether the request worked or not.
QCoro::Task<> Oturum::sunucuOturumunuKapat(QString anahtar)
{
    const std::optional<QString> onceki = istemci_.anahtar();
    istemci_.anahtarAyarla(anahtar);
    try {
        co_await oturumYazmasi(QStringLiteral("/v1/cikis"));
    } catch (const std::exception &) {
        // The server session then expires on its own.
    }
    istemci_.anahtarAyarla(onceki);
}

QCoro::Task<KvkkMetni> Oturum::kvkkMetni()
{
    const Json cevap = co_await _istek([this] { return istemci_.get(QStringLiteral("/v1/kvkk")); });
    co_return KvkkMetni{json_okuma::metin(cevap, "metin"), json_okuma::metin(cevap, "surum")};
}

// The profile is marked only after the server has accepted; a failure goes to the caller and
// leaves the consent open. The session opens only if the user is still at the consent step.
QCoro::Task<> Oturum::kvkkOnayla(QString surum)
{
    const quint64 no = oturumNo_;
    // Named first: GCC 12 destroys a capturing lambda temporary inside co_await twice.
    auto cagri = [this, surum] {
        return oturumYazmasi(QStringLiteral("/v1/kvkk/onay"), Json{{"surum", surum.toStdString()}});
    };
    co_await _istek(std::move(cagri));
    if (no != oturumNo_ || !profil_)
        co_return;
    profilKaydet(profil_->kvkkOnaylandi());
    if (durum_ == OturumDurumu::kvkk)
        ac();
}

QCoro::Task<> Oturum::sifreDegistir(QString yeniSifre)
{
    const quint64 no = oturumNo_;
    // Named first: GCC 12 destroys a capturing lambda temporary inside co_await twice.
    auto cagri = [this, yeniSifre] {
        return oturumYazmasi(QStringLiteral("/v1/sifre"), Json{{"yeni_sifre", yeniSifre.toStdString()}});
    };
    co_await _istek(std::move(cagri));
    if (no != oturumNo_ || !profil_)
        co_return;
    profilKaydet(profil_->sifreDegisti());
    // The state stays the same, so the signal has to be sent here; the stored profile no longer
    // asks for a new password.
    Q_EMIT degisti();
}

QCoro::Task<> Oturum::cikisYap()
{
    // Without a message the sign-in step shows no error, and an earlier one is cleared.
    co_await oturumuSonlandir(std::nullopt, true);
}

// Removing the session first raises oturumNo_ before any wait, which is how a sign-in still
// running learns that its school is gone. Device tokens stay in the secret store under their
// school's key, so a later sign-in there can send them again.
QCoro::Task<> Oturum::okulDegistir()
{
    co_await oturumBilgileriniSil();
    tercih::sil(tercih::okulKodu);
    tercih::sil(tercih::okulAdi);
    tercih::sil(tercih::sonKullaniciAdi);
    okulKodu_.reset();
    okulAdi_.reset();
    sonKullaniciAdi_.reset();
    hata_.reset();
    durumAyarla(OturumDurumu::okulKodu);
}

namespace {
// Not owned: the session must outlive the scope that registers it. The destructor clears the
// pointer instead of restoring an earlier one, so scopes must not be nested.
Oturum *etkinOturum = nullptr;
}

OturumKapsami::OturumKapsami(Oturum &oturum)
{
    etkinOturum = &oturum;
}

OturumKapsami::~OturumKapsami()
{
    etkinOturum = nullptr;
}

// Raises logic_error outside a scope instead of returning a dangling reference; ask `var` first
// where a scope may be absent.
Oturum &OturumKapsami::oku()
{
    if (!etkinOturum)
        throw std::logic_error("oturum kapsamı yok");
    return *etkinOturum;
}

bool OturumKapsami::var()
{
    return etkinOturum != nullptr;
}
