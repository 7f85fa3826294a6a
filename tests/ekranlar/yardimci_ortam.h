#pragma once

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/oturum.h"
#include "main/kavrola.h"
#include "sahte_sunucu.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// The fake service, an in-memory secure store, a client and a session over
// them, with a preference store of the test's own. The screens find the
// session through `kapsam`, or a root view takes everything with `hizmetler`.
struct EkranOrtami
{
    static const QString yonetici;
    static const QString yoneticiSifresi;
    static const QString ogretmen;
    static const QString ogretmenSifresi;

    QTemporaryDir dizin;
    SahteSunucu sunucu;
    BellekGizliDeposu *depo = nullptr;
    Oturum *oturum = nullptr;
    std::unique_ptr<OturumKapsami> kapsam;

    // `adresler` replaces the service's address; "{sunucu}" in one of them
    // stands for the fake service.
    explicit EkranOrtami(std::optional<QStringList> adresler = std::nullopt);
    // `EkranOrtami o(EkranOrtami::buyukOkul)`: the fake service serves the
    // generated school of real size instead of the small fixture school.
    struct BuyukOkul {};
    static constexpr BuyukOkul buyukOkul{};
    explicit EkranOrtami(BuyukOkul);
    ~EkranOrtami();

    // Hands the services to a root view (the scope is then the root's).
    Kavrola::Hizmetler hizmetler();
    // Opens a scope over the session for a screen tested on its own.
    void kapsamAc();

    // Runs the session's start to its end.
    void baslat();
    // A stored school code, as after the school-code screen.
    void okulKoduKaydet();
    // Signs the administrator in and waits until the session is open.
    void yoneticiGirisi();

    // The user record of the fake service.
    SahteSunucu::Json &kullanici(const QString &id);
    // The requests the service received on a path.
    QList<SahteSunucu::Kayit> istekler(const QString &yol) const;

    // A loopback address where nothing listens.
    static QString kapaliAdres();
    // The text of the notification shown last on the window of `w`.
    static QString sonBildirim(QWidget *w);

private:
    std::unique_ptr<ApiIstemcisi> istemci_;
    std::unique_ptr<BellekGizliDeposu> depo_;
    std::unique_ptr<Oturum> oturum_;
};

// A colleague: another administrator signed in to the same fake service
// from a program of his own (a second window), who writes through the
// service while the screen under test shows what it loaded.
class MeslektasIstemcisi
{
public:
    explicit MeslektasIstemcisi(SahteSunucu &sunucu, const QString &kullaniciId = QStringLiteral("k-mudur-yrd"));
    // Sends one request and waits for its answer; the test fails when the
    // service refuses it.
    SahteSunucu::Json yaz(const QString &yontem, const QString &yol,
                          const SahteSunucu::Json &govde = SahteSunucu::Json::object());

private:
    ApiIstemcisi istemci_;
};

// The dialog of that name once it shows on the window of `w`; none (and the
// test fails) when it does not come.
template <typename T = QDialog>
T *pencere(QWidget *w, const char *ad)
{
    T *p = nullptr;
    [&] { QTRY_VERIFY((p = w->window()->findChild<T *>(QString::fromLatin1(ad))) && p->isVisible()); }();
    return p;
}

// What the windows show has been placed, as on a user's screen before the
// hand aims at it: the layouts that a build or a show left to the event loop
// have run (a fast machine runs them before a test looks, a loaded one may
// not have yet).
void duzenlensin();
// A hand aims at what stands still: waits until what lies at a point of the
// window has settled, as the program takes no press on a control that moved
// in under the pointer a moment ago.
void yerlesmesiniBekle(QWidget *pencere, QPoint yer);
// One click as a hand makes it, aimed, through the window at a point of it.
void elleTikla(QWidget *pencere, QPoint yer);
// A double click as a hand makes it, through the window at a point of it,
// aimed (`yerlesmesiniBekle`): the second press comes `araMs` after the
// first and `kayma` away from it (a shaky hand), and what the first one
// started (a request to the fake service, a rebuilt list) runs in between,
// then `arada`.
void elleCiftTikla(QWidget *pencere, QPoint yer, int araMs = 150, const std::function<void()> &arada = {},
                   QPoint kayma = {});

// The client's requests under way, for a test that waits until every answer
// has reached the screen that asked: the fake service answers in the test's
// own thread, but the client reads the answer on a thread of its own, and on
// a busy machine that can come well after the service went quiet.
class SurenIstekler : public QObject
{
public:
    SurenIstekler();
    ~SurenIstekler() override;
    int sayi();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QList<QPointer<QObject>> yanitlar_;
};

// How long a sweep waits for a screen to settle before it looks at it.
struct Sakinlik
{
    // The fake service has had no request this long.
    int sakinMs = 250;
    // How often it looks, and how long it waits at most.
    int adimMs = 40;
    int enFazlaMs = 8000;
    // Something of the test's own still under way (a window open over it).
    std::function<bool()> mesgul = {};
    // Answers the fake service holds back (`yanitlariTut`) are not waited
    // for: they come when the test lets them go.
    bool tutulanlarBeklenmez = false;
};

// Until the fake service has had no request for a while, every answer has
// reached the client, nothing of the test's own is under way and no loading
// view shows; then until no part of the window changes size any more: the
// screen has drawn what it loaded, as on a quiet machine.
void sakinlesene(const EkranOrtami &o, SurenIstekler &suren, QWidget *pencere, const Sakinlik &s = {});

// A text the session asks for (the device's name, the version), given at once.
QCoro::Task<QString> sabitMetin(QString metin);

// Starts the question that signing out and closing the program ask every
// page under `kok` with unsaved work; its answer lands in `sonuc`.
void hepsiniSorBaslat(QWidget *kok, std::optional<bool> &sonuc);
// The end of such a question `soru` that came while a save travelled, once
// the save is in: with nothing left unsaved (`kalir` false) it goes by
// itself and the way out goes on; else it stands, and "Vazgeç" keeps the
// page.
void kayittanSonraSoru(const QPointer<QDialog> &soru, const std::optional<bool> &sonuc, bool kalir);
