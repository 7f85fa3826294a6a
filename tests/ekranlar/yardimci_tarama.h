#pragma once

// The walk the write sweeps share. It signs the administrator in on the
// small school with every module, walks every section and tab of the shell
// and, from each, presses what a hand can press (also in the windows and on
// the pages that opens, filling windows in, pressing what an edit made
// pressable, the first row of a list a press brought up, and a notice's
// undo), to find every control that sends a write on a record the user saw
// (every write of the client but those the client itself says act on
// nothing the user saw: a sign-in, a new record) and every press that saves
// what was edited on its page, and on each page a press that leaves unsaved
// work and one that writes a part of a record straight. Each is kept with
// the way to it from its page as shown, so that a sweep can go that way
// again on a fresh shell.

#include "sahte_sunucu.h"
#include "yardimci_ortam.h"
#include "yazma_izi.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class BolumYigini;
class MasaustuKabuk;

namespace tarama {

using Json = SahteSunucu::Json;

// One thing a hand does from a page as it stood when shown: presses a
// control of the page, picks an entry of the menu that opened, or answers
// the window that opened.
struct Adim
{
    enum Tur { bas, menu, pencere };
    Tur tur = bas;
    // bas: the control's key on the page; menu: the entry's text;
    // pencere: the key of the window's button pressed, or "liste" for the
    // first row of its list.
    QString anahtar;
    // As the list names it.
    QString ad;
    // bas: the control's place among those of its kind (`Oge::yer`), for a
    // page whose numbers changed.
    QString yer;
    // pencere: every field changed and every box ticked first (else only
    // empty fields are filled).
    bool degistir = false;
};

// A press found on a page, and the way to it from the page: a write to a
// whole record, an edit, a mark.
struct Yazma
{
    // The route written ("PUT /v1/…"); empty for an edit that wrote nothing.
    QString rota;
    QString bolum;
    QStringList sekmeler;
    QList<Adim> adimlar;
    // Everything the sweep did on the page before, when the short way does
    // not lead there again.
    QList<Adim> tamYol;
    SahteSunucu::Kayit ornek;
    // The page it was found on, whether that held nothing unsaved then, and
    // where an edit of the page goes in either way.
    QString sayfa;
    bool temizdi = false;
    qsizetype kisaYer = 0;
    qsizetype tamYer = 0;
    // The press saved what was edited on the page: it held unsaved work
    // before, and none after.
    bool sayfayiKaydeder = false;
    // How the client sent the write.
    YazmaTuru tur = YazmaTuru::dogrudan;

    QString yer() const { return QStringList(QStringList{bolum} + sekmeler).join(QStringLiteral(" › ")); }
    QString yol() const;
};

// A control a press reaches, keyed among those of its window.
struct Oge
{
    QPointer<QWidget> w;
    QString anahtar; // with its place among the controls of the same key: "…#2"
    QString tur;
    // The key with its numbers left out, and its place among those: a count
    // that changed on a control does not make it another.
    QString yer;
    QString ad;
};

// The controls of a window a press reaches, in their order, each keyed.
QList<Oge> ogeleri(const QList<QWidget *> &adaylar, const QWidget *pencere);
// What tells a control from the others of its window; `sade` leaves out
// what tells one record from another, so that a row stands for its list.
QString denetimAnahtari(const QWidget *w, bool sade);

// Watches the windows that open over the shell and does with each what the
// hand of the moment does: picks the planned entry of a menu, answers a
// window as planned (or, when exploring, fills it in and goes ahead),
// answers "Kayıt başka bir yerden değişti" as told, and cancels the
// platform's dialogs and the preview. Windows that block the event loop are
// answered all the same, from its timer.
class Gozcu : public QObject
{
public:
    Gozcu(QWidget *kabuk, SurenIstekler &suren, const SahteSunucu &sunucu);

    // What to do with the windows that come: the steps of the plan in
    // order; when they run out, explore (fill in as `degistir` says, go
    // ahead, note the step).
    QList<Adim> plan;
    bool kesif = false;
    bool degistir = false;
    // Before the plan's last step.
    std::function<void()> sonAdimdanOnce;
    // The answer to "Kayıt başka bir yerden değişti".
    QString cakismaCevabi = QStringLiteral("ustuneYaz");

    // What happened since `sifirla`.
    QList<Adim> atilan;          // the steps taken
    QStringList menuSecenekleri; // the entries of a menu met without a plan
    int soru = 0;                // questions "Kayıt başka bir yerden değişti"
    int baskaSoru = 0;           // other windows met past the plan, cancelled
    bool reddedilen = false;     // a window did not go ahead
    bool degisebilir = false;    // a window held fields or boxes
    bool plandanSapti = false;

    void sifirla();
    bool mesgul() const { return !acik().isEmpty(); }
    // A window open that was not answered yet, or steps of the plan left.
    bool isiVar() const;

private:
    struct Izlenen
    {
        QPointer<QWidget> w;
        qint64 goruldu = 0;
        qint64 elendi = 0;
        bool ileri = false;
    };

    QList<QWidget *> acik() const;
    void sonAdimsa();
    void bak();
    bool ele(QWidget *w);
    void menuSec(class QMenu *m);
    // Answers the client still waits for, but those the fake service holds
    // back: they come when the test lets them go, and a window that opened
    // meanwhile does not wait on them.
    bool istekBekliyor() const;

    QWidget *kabuk_;
    SurenIstekler &suren_;
    const SahteSunucu &sunucu_;
    QTimer saat_;
    QList<Izlenen> izlenen_;
    bool calisiyor_ = false;
};

// What the sweeps set up before their first test and undo after their last:
// the theme, the application's press rules for a hand that presses settled
// pages, no guided tour, and the platform's notes on what an offscreen
// window cannot do kept out of the log.
void baslangic();
void bitis();

// Prints the problems a sweep found, one a line.
void sorunlariYaz(const QStringList &sorunlar);

// The walk, and the hand that goes a way found again.
class Tarayici
{
public:
    Tarayici();
    ~Tarayici();

    // Signs the administrator in on the small school with every module and a
    // dress-code record of today, and walks every page. False, with
    // `hata()` saying why, when the shell could not be walked. The sweeps
    // share a walk through a file beside the test program: what one found,
    // the other takes while the program, the fixtures and the day are the
    // same.
    bool gez();
    // The pages walked: a section and the tabs chosen on it.
    const QList<std::pair<QString, QStringList>> &sayfalar() const { return sayfalar_; }
    // The writes found, each control of a kind once: those a colleague's
    // change concerns (a whole record, a record a write acts on), and the
    // saves of what was edited on a page.
    const QList<Yazma> &yazmalar() const { return yazmalar_; }
    // On each page (`Yazma::sayfa`): the presses that left unsaved work and
    // wrote nothing, and the plain presses that wrote a part of a record
    // and stayed on the page (each kind of control once, in the order
    // found).
    const QHash<QString, QList<Yazma>> &duzenlemeler() const { return duzenlemeYollari_; }
    // Every write route a press of the walk wrote ("POST /v1/…").
    const QSet<QString> &yazilanRotalar() const { return yazilanRotalar_; }
    // How the client sent the writes of each route the walk wrote (a
    // `YazmaTuru`, or -1 for a write the client's requests did not send: a
    // web page's own).
    const QHash<QString, QSet<int>> &rotaTurleri() const { return rotaTurleri_; }
    const QHash<QString, QList<Yazma>> &isaretler() const { return isaretYollari_; }
    const QString &hata() const { return hata_; }
    qint64 gecenMs() const { return sure_.elapsed(); }
    void sureyiBaslat() { sure_.restart(); }

    EkranOrtami &ortam() { return *o_; }
    MasaustuKabuk *kabuk() const { return kabuk_.get(); }
    Gozcu &gozcu() const { return *gozcu_; }
    // The fake service's write route of that name ("PUT /v1/…").
    std::optional<SahteSunucu::YazmaUcu> ucu(const QString &rota) const;

    struct Sonuc
    {
        QList<SahteSunucu::Kayit> yazilanlar;
        // How the client sent each of them (`rotaTurleri`).
        QList<int> turler;
        QList<Adim> adimlar; // the press and what the windows took
        QStringList menu;    // a menu's entries, when one opened unplanned
        bool sayfaAcildi = false;
        bool sayfaKapandi = false;
        bool bolumDegisti = false;
        bool reddedilen = false;
        bool plandanSapti = false;
        bool kirlendi = false; // the page holds unsaved work now, and did not
        bool temizlendi = false; // the page held unsaved work, and holds none now
        bool ortulu = false;   // something else lay over the control
        bool degisebilir = false;
        int soru = 0;
        int baskaSoru = 0;
    };

    // Until the shell has settled; answers the fake service holds back are
    // not waited for.
    void bekle(int enFazlaMs = 8000);
    BolumYigini *yigin() const;
    QWidget *ustSayfa() const;
    // Whether a page under `kok` holds unsaved work.
    static bool kirli(QWidget *kok);
    // A fresh shell on the school as it was, on the page of a section and
    // its tabs.
    bool sayfayaGit(const QString &bolum, const QStringList &sekmeler);
    // Runs the steps from the page as shown; `once` runs right before the
    // last one. The result of the last press; none, with `yurutmeHatasi()`
    // saying why, when a step could not be taken.
    std::optional<Sonuc> yurut(const QList<Adim> &adimlar, const std::function<void()> &once = {});
    const QString &yurutmeHatasi() const { return yurutmeHatasi_; }

    // A way found again on a fresh shell: to the page of `y`, everything up
    // to its last press, then `once` and that press; the short way, else
    // the long one. `yol` is the way taken, `sonBasis` where its last press
    // starts, `sayfalar` the pages of the section that stood before it.
    struct Varis
    {
        std::optional<Sonuc> sonuc;
        const QList<Adim> *yol = nullptr;
        qsizetype sonBasis = 0;
        int sayfalar = 0;
    };
    // `once` tells whether it did what it was to do; a way whose last press
    // came without it counts as not found.
    Varis git(const Yazma &y, const std::function<bool()> &once);

    // The shell closed: what comes after the walk starts afresh.
    void kapat();

    // Tries each write found that `secici` takes with `dene` (what went
    // wrong; `durum`, how it went), prints a line a write, named by
    // `satir`, and then every problem; gives the problems, each after its
    // write's name.
    QStringList yazmalariDene(const std::function<bool(const Yazma &)> &secici,
                              const std::function<QStringList(const Yazma &, QString &durum)> &dene,
                              const std::function<QString(const Yazma &)> &satir);

private:
    struct Nokta
    {
        QString bolum;
        QStringList sekmeler;
        QList<Adim> onek;
        QList<Adim> tamOnek;
        // Which page it is: the section's, or one opened over it by a kind
        // of control.
        QString sayfa;
    };

    static QString bellekYolu();
    QString bellekAnahtari() const;
    bool bellektenOku(const QString &anahtar);
    void bellegeYaz(const QString &anahtar) const;
    bool butunMu(const SahteSunucu::Kayit &k) const;
    QList<Oge> ogeler(const QWidget *kok = nullptr) const;
    bool sekmeleriSec(const QStringList &sekmeler);
    Sonuc bas(const Oge &oge, const QList<Adim> &plan, bool kesif, bool degistir,
              const std::function<void()> &once = {});
    std::optional<Oge> bul(const QString &anahtar, const QString &yer = {}) const;
    static bool yazdi(const Sonuc &s);
    bool butunYazdi(const Sonuc &s) const;
    bool noktayaGit(const Nokta &n);
    void kaydet(const Sonuc &s, const Nokta &n, const QList<Adim> &gecmis, bool temizdi);
    void yolNotEt(QHash<QString, QList<Yazma>> &yollar, const Sonuc &s, const Nokta &n, const QList<Adim> &gecmis,
                  bool temizdi);
    QList<Adim> kesfet(const Nokta &n, int derinlik, const std::optional<QSet<QString>> &yalniz = std::nullopt,
                       bool acilanSayfa = false);
    static bool pencereli(const Sonuc &s, qsizetype adim = 1);
    bool etkisiz(const Sonuc &s, const QSet<QString> &onceki, const QWidget *kok) const;
    bool geriDon(const Nokta &n, const Sonuc &s, QList<Adim> &gecmis);

    std::unique_ptr<EkranOrtami> o_;
    std::unique_ptr<SurenIstekler> suren_;
    std::unique_ptr<YazmaIzi> izi_;
    std::unique_ptr<MasaustuKabuk> kabuk_;
    std::unique_ptr<Gozcu> gozcu_;
    Json ilkVeri_;
    QList<std::pair<QString, QStringList>> sayfalar_;
    QList<Yazma> yazmalar_;
    QHash<QString, qsizetype> bulunanlar_; // route + screen + control, once each
    QSet<QString> yazilanRotalar_;
    QHash<QString, QSet<int>> rotaTurleri_;
    // An edit of each page as the steps before left it (a press that left
    // unsaved work), and the routes each page writes as its own record.
    static QString duzenlemeYeri(const QString &sayfa, const QList<Adim> &onek);
    QHash<QString, QList<Adim>> duzenlemeler_;
    QHash<QString, QSet<QString>> kendiRotalari_;
    QHash<QString, QList<Yazma>> duzenlemeYollari_;
    QHash<QString, QList<Yazma>> isaretYollari_;
    QSet<QString> gezilenSayfalar_; // pages opened over a section, by kind
    QSet<QString> bosa_;            // controls that led nowhere, by page
    QHash<QString, int> denemeler_; // presses of a control, by page
    // How far from a page's controls the sweep goes: a press that makes
    // others pressable, and one of those (an edit, then its save).
    static constexpr int enDerin = 2;
    QString yurutmeHatasi_;
    QString hata_;
    int kabukSayaci_ = 0;
    QElapsedTimer sure_;
};

} // namespace tarama
