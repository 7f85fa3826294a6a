#pragma once

// Teacher accounts as the accounts tab shows and changes them, the password
// choice remembered on this computer and the bulk password run.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

class Oturum;

namespace ogretmenler_ekrani {

using Json = nlohmann::ordered_json;

// An ISO 8601 date-time text as a local time; none for anything else.
std::optional<QDateTime> isoAn(const Json &deger);

// An ISO date-time text in local time as "5 Mar 14:03" (Turkish short month
// names); anything else gives the empty text.
QString zaman(const Json &deger);

// Eight characters drawn from the system's secure random source out of
// "abcdefghjkmnpqrstuvwxyz23456789": no i, l, o, 0 or 1 to misread.
QString rastgeleSifre();

} // namespace ogretmenler_ekrani

namespace hesaplar {

using Json = nlohmann::ordered_json;

struct Rol
{
    QString deger;
    QString etiket;
    QString aciklama;
};
// The roles offered when adding an account; the outside duty teacher only
// to a school with a boarding house.
QList<Rol> roller(bool pansiyon);

// A text field of an account, the empty text when it is absent or not text.
QString metin(const Json &hesap, const char *anahtar);
// The id as it goes into the selection and comparisons (a number as digits).
QString kimlikMetni(const Json &hesap);
bool aktif(const Json &hesap);
bool yonetici(const Json &hesap);
bool disGorevli(const Json &hesap);
bool silmeTalebi(const Json &hesap);
bool hicGirmedi(const Json &hesap);
// The signed-in administrator's own account.
bool kendisi(const Json &hesap, const std::optional<QString> &benimId);

// The shown list: accounts with a deletion request first, each part in the
// server's order. Raises TurHatasi when `kullanicilar` is not a list of
// objects.
QList<Json> liste(const Json &cevap);
// Fewer than two active administrators.
bool tekYonetici(const QList<Json> &liste);

struct Etiket
{
    QString metin;
    QColor renk;
};
QList<Etiket> etiketler(const Json &hesap);
// "Son giriş: 5 Mar 14:03" or "Henüz giriş yapmadı".
QString sonGiris(const Json &hesap);

enum class Secenek { sifre, ad, kullaniciAdi, rol, aktif, sil };
struct SecenekSatiri
{
    Secenek secenek;
    QString metin;
    bool kirmizi = false;
    QString altYazi;
};
QList<SecenekSatiri> secenekler(const Json &hesap, bool kendisi);

// The add request in its fixed key order: ad_soyad, rol, sifre, then
// gorev_yeri for an outside duty teacher with a home school and kullanici_adi
// when one was typed.
Json eklemeGovdesi(const QString &ad, const QString &rol, const QString &sifre, const QString &gorevYeri,
                   const QString &kullaniciAdi);

// A permanent deletion is confirmed by "SİL" in Turkish capitals ("sil" too;
// "SIL" and "sıl" never).
bool silmeOnaylandi(const QString &yazilan);

struct GirisBilgisi
{
    QString ad;
    QString kullaniciAdi;
    QString sifre;
    bool operator==(const GirisBilgisi &) const = default;
};

// The login details of one account as copied at once.
QString girisMetni(const QString &okulKodu, const QString &kullaniciAdi, const QString &sifre);
// The bulk result as copied: a title line with the school code, then one
// tab-separated line per account.
QString topluKopyaMetni(const QString &okulKodu, const QList<GirisBilgisi> &girisler);

// The accounts a bulk run may give passwords to: the active ones other than
// the signed-in administrator, in list order.
QList<Json> adaylar(const QList<Json> &liste, const std::optional<QString> &benimId);

// An account as a question names it: "Ali Veli (ali.veli)", or the name
// alone when it has no user name.
QString kimlikAdi(const Json &hesap);
// What changed in an account since the user saw it, each part said as the
// user would ("artık yönetici", "pasife alındı", "bu kayıt artık Ayşe
// Yılmaz (ayse.yilmaz)"); empty when nothing did.
QStringList degisiklikler(const Json &gorulen, const Json &simdi);
// The question about an account that changed since the user saw it.
QString degisimMetni(const Json &gorulen, const Json &simdi);
// What is said when the account the user saw is gone.
QString gittiMetni(const Json &gorulen);

// The selection of the bulk password dialog over its candidates. The search
// keys are made once, so each keystroke only compares texts.
class TopluSecim
{
public:
    explicit TopluSecim(QList<Json> adaylar);

    const QList<Json> &adaylar() const { return adaylar_; }
    // Indices of the candidates the search shows, in candidate order.
    QList<int> gosterilenler(const QString &arama) const;

    bool secili(int aday) const;
    void sec(int aday, bool secili);
    // Exactly the candidates who never signed in.
    void henuzGirmeyenler();
    // Adds the shown candidates, keeping hidden ones that were selected.
    void ekle(const QList<int> &adaylar);
    void hicbiri();

    int seciliSayisi() const { return int(secili_.size()); }
    int girmeyenSayisi() const;
    // Selected candidates who have signed in: the app users whose passwords
    // change under them.
    int kullananSeciliSayisi() const;
    QList<int> seciliAdaylar() const;

private:
    QList<Json> adaylar_;
    QStringList kimlikler_;
    QStringList adAnahtarlari_;
    QStringList kullaniciAnahtarlari_;
    QSet<QString> secili_;
};

} // namespace hesaplar

// The password choice of every password dialog: the remembered default of
// this school on this computer (in the secure store only), the first text of
// the field and what the dialog's box and button asked for.
class SifreSecimi
{
public:
    // "varsayilan_sifre_" and the school code.
    static QString anahtar(const std::optional<QString> &okulKodu);
    // Never fails: a store that cannot be read means no default.
    static QCoro::Task<SifreSecimi> yukle(Oturum &oturum);

    const std::optional<QString> &varsayilan() const { return varsayilan_; }
    const QString &ilkSifre() const { return ilkSifre_; }
    bool varsayilanYap() const { return varsayilanYap_; }
    bool varsayilaniSil() const { return varsayilaniSil_; }

    // Ticking the box also takes back a pending forget.
    void setVarsayilanYap(bool deger);
    void varsayilaniSilDegistir() { varsayilaniSil_ = !varsayilaniSil_; }
    // Whether the "Varsayılan şifre" button and the forget button show.
    bool varsayilanDugmesi() const { return varsayilan_ && !varsayilaniSil_; }
    bool silDugmesi() const { return varsayilan_ && !varsayilanYap_; }

    // After the server accepted `sifre`: remembers it, forgets the default
    // or does nothing, as asked; store failures are ignored.
    QCoro::Task<> kaydet(Oturum &oturum, QString sifre) const;

private:
    std::optional<QString> varsayilan_;
    QString ilkSifre_;
    bool varsayilanYap_ = false;
    bool varsayilaniSil_ = false;
};

// Gives passwords to accounts one after another; a failure is noted and the
// run goes on. The call is injectable (tests and measurements).
class TopluSifreCalismasi : public QObject
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    struct Is
    {
        QString ad;
        Json id;
        QString kullaniciAdi;
        QString sifre;
    };
    using Cagri = std::function<QCoro::Task<Json>(Json id, QString sifre)>;

    // The session's call: POST /v1/yonetim/kullanicilar/{id}/sifre, each
    // checked by `ayikla` against the accounts read right before the run.
    static Cagri oturumCagrisi(Oturum &oturum);

    // The jobs whose accounts the service, read right before the run
    // (`simdi`, the list of GET /v1/yonetim/kullanicilar), still holds as
    // the dialog showed them (`gorulenler`, by id), active and other than the
    // signed-in administrator; for each other one a line "name: why", as a
    // failure is said.
    struct Ayiklama
    {
        QList<Is> kalan;
        QStringList birakilan;
    };
    static Ayiklama ayikla(const QList<Is> &isler, const QList<Json> &gorulenler, const QList<Json> &simdi,
                           const std::optional<QString> &benimId);

    // `birakilan`: the lines of accounts left out before the run, listed
    // first among the failures.
    TopluSifreCalismasi(QList<Is> isler, Cagri cagri, QStringList birakilan = {}, QObject *ebeveyn = nullptr);

    QCoro::Task<> calistir();

    int sayac() const { return sayac_; }
    int toplam() const { return int(isler_.size()); }
    const QList<hesaplar::GirisBilgisi> &girisler() const { return girisler_; }
    // "name: error text" for every account the server did not take.
    const QStringList &hatalar() const { return hatalar_; }

Q_SIGNALS:
    void ilerledi(int sayac);

private:
    QList<Is> isler_;
    Cagri cagri_;
    int sayac_ = 0;
    QList<hesaplar::GirisBilgisi> girisler_;
    QStringList hatalar_;
};
