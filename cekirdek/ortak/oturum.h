#pragma once

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/modeller.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

enum class OturumDurumu { yukleniyor, okulKodu, giris, kvkk, acik };

// The personal-data notice and its version.
struct KvkkMetni
{
    QString metin;
    QString surum;
};

// The program's one session with the school's server: the school, the
// signed-in administrator's profile and the session key, kept across runs;
// its state tells the root view which screen to show, and every screen's
// request goes through `istek` so that an invalid session ends in one place.
class Oturum : public QObject
{
    Q_OBJECT
public:
    using MetinSaglayici = std::function<QCoro::Task<QString>()>;
    using Bekleme = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    Oturum(ApiIstemcisi &istemci, TelefonGizliDeposu &gizliDepo, MetinSaglayici cihazAdi,
           MetinSaglayici surum, QObject *ebeveyn = nullptr);

    ApiIstemcisi &istemci() const { return istemci_; }
    TelefonGizliDeposu &gizliDepo() const { return gizliDepo_; }

    OturumDurumu durum() const { return durum_; }
    const std::optional<QString> &okulKodu() const { return okulKodu_; }
    const std::optional<QString> &okulAdi() const { return okulAdi_; }
    const std::optional<QString> &sonKullaniciAdi() const { return sonKullaniciAdi_; }
    const std::optional<Profil> &profil() const { return profil_; }
    const std::optional<QString> &hata() const { return hata_; }
    bool cevrimdisi() const { return cevrimdisi_; }
    const std::optional<QByteArray> &logo() const { return logo_; }

    // The pause between secure-store read attempts (tests make it instant).
    void beklemeAyarla(Bekleme bekleme) { bekleme_ = std::move(bekleme); }

    // Restores the stored session and sets the first state. Run once.
    QCoro::Task<> baslat();

    // Runs one server call. An invalid-session answer ends the session
    // before the error reaches the caller. `cagri` takes the client and
    // gives a task; it is kept alive until the task ends. Inside a
    // coroutine, name a lambda that captures by value before co_await-ing
    // this: GCC 12 destroys such a temporary twice.
    template <typename F>
    auto istek(F cagri) -> std::invoke_result_t<F &, ApiIstemcisi &>
    {
        return _istek([this, cagri = std::move(cagri)]() mutable { return cagri(istemci_); });
    }

    QCoro::Task<> profilYenile();
    QCoro::Task<> logoYukle();

    // Account operations.
    QCoro::Task<QString> okulKoduGir(QString kod);
    QCoro::Task<> girisYap(QString kullaniciAdi, QString sifre);
    QCoro::Task<KvkkMetni> kvkkMetni();
    QCoro::Task<> kvkkOnayla(QString surum);
    QCoro::Task<> sifreDegistir(QString yeniSifre);
    QCoro::Task<> cikisYap();
    QCoro::Task<> okulDegistir();

    // The secure-store key of this device's token for a user of the school.
    QString kBelirtec(const QString &kullaniciAdi) const;

    static QString oturumBittiMesaji();
    static QString yalnizcaYoneticiMesaji();

Q_SIGNALS:
    // Every state change, the end of a profile refresh and every account
    // operation that changes the profile.
    void degisti();

private:
    template <typename F>
    auto _istek(F cagri) -> std::invoke_result_t<F &>
    {
        const quint64 no = oturumNo_;
        std::exception_ptr dusen;
        try {
            co_return co_await cagri();
        } catch (const ApiHatasi &h) {
            if (!h.oturumDustu())
                throw;
            dusen = std::current_exception();
        }
        // A late answer of a session that has already ended changes nothing.
        if (no == oturumNo_)
            co_await oturumuSonlandir(oturumBittiMesaji());
        std::rethrow_exception(dusen);
    }

    // A write of the session itself (a sign-in, a sign-out, the consent, the
    // user's own password): it acts on nothing the user saw.
    QCoro::Task<Json> oturumYazmasi(QString yol, std::optional<Json> govde = std::nullopt,
                                   ApiIstemcisi::Tekrar tekrar = ApiIstemcisi::Tekrar::yasak);
    QCoro::Task<std::optional<QString>> anahtariOku();
    QCoro::Task<> eskiPinKayitlariniSil();
    void durumAyarla(OturumDurumu durum);
    QCoro::Task<> oturumuSonlandir(std::optional<QString> mesaj, bool sunucudaKapat = false);
    QCoro::Task<> oturumBilgileriniSil();
    // Closes a server session this program opened but does not keep.
    QCoro::Task<> sunucuOturumunuKapat(QString anahtar);
    void profilKaydet(Profil profil);
    void ac();
    void kvkkIleDevam();
    void arkaPlandaYenile();

    ApiIstemcisi &istemci_;
    TelefonGizliDeposu &gizliDepo_;
    MetinSaglayici cihazAdi_;
    MetinSaglayici surum_;
    Bekleme bekleme_;

    OturumDurumu durum_ = OturumDurumu::yukleniyor;
    std::optional<QString> okulKodu_;
    std::optional<QString> okulAdi_;
    std::optional<QString> sonKullaniciAdi_;
    std::optional<Profil> profil_;
    std::optional<QString> hata_;
    bool cevrimdisi_ = false;
    std::optional<QByteArray> logo_;
    // Changes whenever a session ends or begins: an answer started under an
    // older number belongs to a session that is gone.
    quint64 oturumNo_ = 0;
};

// How every screen reaches the one session. The root view makes one scope
// over the session; screens read it with `oku` or, to follow its changes,
// with `of`, which also calls `yenile` on every change while `baglam` lives.
class OturumKapsami
{
public:
    explicit OturumKapsami(Oturum &oturum);
    ~OturumKapsami();
    OturumKapsami(const OturumKapsami &) = delete;
    OturumKapsami &operator=(const OturumKapsami &) = delete;

    // The session; fails (std::logic_error) when no scope exists.
    static Oturum &oku();

    template <typename F>
    static Oturum &of(const QObject *baglam, F yenile)
    {
        Oturum &oturum = oku();
        QObject::connect(&oturum, &Oturum::degisti, baglam, std::move(yenile));
        return oturum;
    }

    static bool var();
};
