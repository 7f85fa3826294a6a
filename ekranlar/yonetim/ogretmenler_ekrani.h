#pragma once

// The teacher accounts of the school and the open sessions of its devices.

#include "bilesenler/tek_seferlik.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "ekranlar/yonetim/yonetim_ekrani.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

class ApiIstemcisi;
class BilgiKutusu;
class HataPaneli;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class Tazelenir;
class TembelListe;
class YonlendirmeAlani;
class YonlendirmeHedefi;

// A list of the server as a view holds it: none until the first answer, then
// replaced by every newer answer; a failed load keeps the list and leaves
// its text. The newest load wins.
struct ListeYuklemesi
{
    using Json = nlohmann::ordered_json;

    std::optional<QList<Json>> liste;
    std::optional<QString> hata;
    quint64 sayac = 0;

    // Run by the view that holds it (`sahip`); true when the view is still
    // there and has something new to show.
    QCoro::Task<bool> yukle(QPointer<QObject> sahip, QString yol, std::function<QList<Json>(const Json &)> coz);
};

// One account: its tile, name, user name, label chips and last sign-in, drawn
// in one piece so that long lists stay light. A click opens its options.
class HesapKarti : public QWidget
{
    Q_OBJECT
public:
    explicit HesapKarti(nlohmann::ordered_json hesap, QWidget *ebeveyn = nullptr);
    const nlohmann::ordered_json &hesap() const { return hesap_; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void secildi();

protected:
    void paintEvent(QPaintEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void enterEvent(QEnterEvent *olay) override;
    void leaveEvent(QEvent *olay) override;

private:
    nlohmann::ordered_json hesap_;
    QList<hesaplar::Etiket> etiketler_;
    QString sonGiris_;
    bool uzerinde_ = false;
};

// The accounts list with adding, the options of each account, the password
// flows and the bulk passwords. It keeps the last list the server sent and
// loads it again after every write.
class OgretmenHesaplari : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;

    explicit OgretmenHesaplari(QWidget *ebeveyn = nullptr);
    ~OgretmenHesaplari() override;

    const std::optional<QList<Json>> &liste() const { return yukleme_.liste; }
    const std::optional<QString> &hata() const { return yukleme_.hata; }
    // The cards built so far: the list builds them as it scrolls.
    QList<HesapKarti *> kartlar() const;
    QScrollArea *kaydirma() const { return kaydirma_; }
    QPushButton *ekleDugmesi() const { return ekle_; }
    QPushButton *topluDugmesi() const { return toplu_; }
    BilgiKutusu *tekYoneticiUyarisi() const { return uyari_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    YonlendirmeAlani *yonlendirme() const { return yonlendirme_; }

    // Loads the list; the newest load wins, and nothing fails outward.
    QCoro::Task<> yukle();
    QCoro::Task<> ekle();
    QCoro::Task<> secenekler(Json hesap);
    // The account a write acts on, as the list showed it: the service's
    // account is read right before the write, and when it changed, went or
    // stands for another under its id the user is told, by name, and asked
    // (`onay`: the button that writes all the same). Once written, the list
    // shows the account as the write left it until the reload brings it
    // (`yazilan`: the fields the write sets; `siler`: it deletes), so that
    // the user's own change is not taken for a colleague's. `simdi`, when
    // given, then holds the account as the service had it when the write
    // went.
    struct Gorulen
    {
        Json hesap;
        QString onay;
        bool kirmizi = false;
        Json yazilan = Json::object();
        bool siler = false;
        std::shared_ptr<Json> simdi = {};
    };
    // One write: the notice on success and the list loaded again; the error
    // in red otherwise. Gives the answer, or none when it failed or did not
    // go. Without `gorulen` it acts on nothing the user saw (an account
    // added).
    QCoro::Task<std::optional<Json>> islem(Cagri cagri, std::optional<QString> basari,
                                          std::optional<Gorulen> gorulen = std::nullopt);
    QCoro::Task<> yeniSifre(Json hesap);
    QCoro::Task<> topluSifre();

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    QCoro::Task<> sifreGoster(QString ad, QString kullaniciAdi, QString sifre);
    QCoro::Task<> topluSonuc(QList<hesaplar::GirisBilgisi> girisler, QStringList hatalar);
    QCoro::Task<> adDuzelt(Json hesap);
    QCoro::Task<> kullaniciAdiDegistir(Json hesap);
    QCoro::Task<> rolDegistir(Json hesap, bool kendisi);
    QCoro::Task<> hesapSil(Json hesap);
    void goster();
    // The account `hesap`, as the service had it right before a write of
    // this screen, as that write left it.
    void yazildi(Json hesap, const Json &yazilan, bool siler);
    void kartlariKur();
    std::optional<QString> benimId() const;

    ListeYuklemesi yukleme_;
    Tazelenir *tazelenir_;
    std::unique_ptr<YonlendirmeHedefi> ekleHedefi_;
    std::unique_ptr<YonlendirmeHedefi> kartHedefi_;
    std::unique_ptr<YonlendirmeHedefi> topluHedefi_;
    YonlendirmeAlani *yonlendirme_;
    QStackedLayout *yigin_;
    QWidget *yukleniyor_;
    HataPaneli *hataPaneli_;
    QScrollArea *kaydirma_;
    QVBoxLayout *kartDuzeni_;
    TembelListe *kartlar_;
    QPushButton *toplu_;
    BilgiKutusu *uyari_;
    QPushButton *ekle_;
};

// The signed-in devices of the school's accounts, each of which can be closed
// (a lost phone).
class AcikCihazlar : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AcikCihazlar(QWidget *ebeveyn = nullptr);

    const std::optional<QList<Json>> &liste() const { return yukleme_.liste; }
    const std::optional<QString> &hata() const { return yukleme_.hata; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    // The cards built so far: the list builds them as it scrolls.
    const QList<QWidget *> &kartlar() const;

    QCoro::Task<> yukle();
    QCoro::Task<> kapat(Json oturum);

    // `cihaz_adi` when it is a non-empty text, else "Bilinmeyen cihaz".
    static QString cihazEtiketi(const Json &oturum);

private:
    void goster();

    ListeYuklemesi yukleme_;
    // A session is closed once: "Kapat" on its card again, while the first
    // close and the reload after it wait on the server, sends nothing.
    HedefliTekSeferlik kapatilanlar_;
    Tazelenir *tazelenir_;
    QStackedLayout *yigin_;
    HataPaneli *hataPaneli_;
    TembelListe *kartlar_;
};

// The page "Açık Cihazlar".
class AcikCihazlarEkrani : public YonetimSayfasi
{
    Q_OBJECT
public:
    explicit AcikCihazlarEkrani(QWidget *ebeveyn = nullptr);
    AcikCihazlar *liste() const { return liste_; }

private:
    AcikCihazlar *liste_;
};
