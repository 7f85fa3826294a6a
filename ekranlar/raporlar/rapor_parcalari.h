#pragma once

// What the report screen's tabs share: the week picker, the scrolling tab
// body with rows made as they scroll into view, the empty and error views,
// the PDF button, the school's name and signatures from the profile, and the
// one PDF path: the report frame from the session, then the print preview,
// which calls the builder for each layout the user applies.

#include "cekirdek/ortak/modeller.h"
#include "raporlar/excel_raporlari.h"
#include "raporlar/pdf_raporlari.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QFont;
class QLabel;
class QTimer;
class QToolButton;
class TembelListe;
class QVBoxLayout;
class SoftButton;

namespace ortak {
enum class TemaRengi;
}

// Monday to Monday + gunSayisi − 1 between two arrows; the middle opens the
// calendar. The next week is out of reach from today's week on.
class HaftaSecici : public QWidget
{
    Q_OBJECT
public:
    using Degis = std::function<void(QDate)>;
    HaftaSecici(QDate hafta, QDate bugun, Degis degis, int gunSayisi, QWidget *ebeveyn = nullptr);

    // Shows another week in place.
    void haftaVer(QDate hafta);
    // The picker a tab draws each time: made once into `secici`, then
    // shown for `hafta`. Its arrows stay the same controls under the
    // pointer as the week changes and answers redraw the tab, so a hand
    // pressing an arrow again and again is never pressing one just made.
    static HaftaSecici *tut(QPointer<HaftaSecici> &secici, QDate hafta, QDate bugun, Degis degis, int gunSayisi);
    QDate hafta() const { return hafta_; }
    QString metin() const;
    QToolButton *onceki() const { return onceki_; }
    QToolButton *sonraki() const { return sonraki_; }
    // The calendar's first choice: today for a week after it, else the
    // Monday, never before the first day the calendar offers.
    static QDate ilkSecim(QDate hafta, QDate bugun);
    void takvimiAc();

private:
    QDate hafta_;
    QDate bugun_;
    Degis degis_;
    int gunSayisi_;
    QLabel *metin_;
    QToolButton *onceki_;
    QToolButton *sonraki_;
};

// What a tab body shows: the leading parts, then `adet` rows made by `satir`
// as they come near the visible area. `anahtar` tells what a row shows of
// its entry (everything its widgets show and its buttons act on): a refresh
// keeps a built row whose key is the same. Without it the built rows are
// made again.
struct SekmeIcerigi
{
    std::vector<QWidget *> parcalar;
    int adet = 0;
    std::function<QWidget *(int)> satir;
    std::function<QByteArray(int)> anahtar;
};

// A tab body that always scrolls: the leading parts, then the rows, built a
// batch at a time as the view comes near them (`TembelListe`).
class RaporSekmesi : public QScrollArea
{
    Q_OBJECT
public:
    explicit RaporSekmesi(SekmeIcerigi icerik, QWidget *ebeveyn = nullptr);
    RaporSekmesi(std::vector<QWidget *> parcalar, int adet, std::function<QWidget *(int)> satir,
                 QWidget *ebeveyn = nullptr);

    // Shows `icerik` in place of what is shown, as a refresh does: the
    // leading parts are replaced, the built rows whose key stayed are kept
    // as they are and the others made again, no row is built that was not
    // (the view keeps its place), and the control the user was in keeps the
    // focus.
    void yenile(SekmeIcerigi icerik);
    qsizetype yapilanSatir() const;
    const QList<QWidget *> &satirlar() const;

private:
    void parcalariKoy(std::vector<QWidget *> parcalar);

    QVBoxLayout *bas_;
    QVBoxLayout *satirDuzeni_;
    TembelListe *liste_;
    std::vector<QPointer<QWidget>> parcalar_;
};

// Keeps what would draw a tab anew while the user's hand is in the middle of
// something the drawing would pull away: a menu, a drop-down, a calendar or
// a dialog open over the window, a scroll bar held, a mouse button down. A
// refresh's answer waits there and is shown once the hand is free.
class ElBekcisi : public QObject
{
    Q_OBJECT
public:
    explicit ElBekcisi(QWidget *sekme);

    // Runs `is` now when the hand is free, else once it is; a later job of
    // the same `yuva` takes the place of one still waiting. Jobs die with
    // the tab.
    void calistir(std::function<void()> is, int yuva = 0);
    bool bekliyor() const { return !isler_.isEmpty(); }
    // Whether the user is busy on `w`'s window as said above.
    static bool elDolu(const QWidget *w);
    // The keeper of the tab `w`, made on first use.
    static ElBekcisi *of(QWidget *w);

private:
    void dene();

    QWidget *sekme_;
    QMap<int, std::function<void()>> isler_;
    QTimer *zamanlayici_;
};

// A tab's view of one answer: the head (a picker), then the error with
// "Tekrar dene", the loading view or the report's parts, then its rows. A
// numbered view clears what it shows on a load and drops an answer that a
// later load overtook; any other keeps showing and takes the last answer.
// A refresh updates the shown body in place.
class RaporGorunumu : public QWidget
{
    Q_OBJECT
public:
    // Joins the refresh signals and starts the first load; called by the
    // view once it is made, as the load reads the kind of report.
    void baslat();
    QCoro::Task<> yukle(bool sessiz = false);
    // Shows an answer as a load does: read, kept and drawn; raises for one
    // that is no report.
    void uygula(const Json &cevap);
    const std::optional<QString> &hataMetni() const { return hata_; }

protected:
    RaporGorunumu(bool numarali, QWidget *ebeveyn);
    virtual QString yol() const = 0;
    // Reads and keeps the answer; raises for one that is no report.
    virtual void al(const Json &cevap) = 0;
    // Drops the shown answer (numbered views).
    virtual void temizle() {}
    virtual bool yuklendi() const = 0;
    virtual QWidget *ust() = 0;
    virtual std::vector<QWidget *> ozet() = 0;
    virtual int satirSayisi() const { return 0; }
    virtual QWidget *satir(int) const { return nullptr; }
    // What row `i` shows (SekmeIcerigi::anahtar); null: made again.
    virtual QByteArray anahtar(int) const { return {}; }
    void ciz();

private:
    bool numarali_;
    int sayac_ = 0;
    std::optional<QString> hata_;
    QVBoxLayout *duzen_;
    RaporSekmesi *govde_ = nullptr;
};

namespace raporlar_ekrani {

// The first day the calendars offer.
inline const QDate ilkGun(2024, 1, 1);
// A day as the service's queries write it, "yyyy-MM-dd".
QString iso(const QDate &gun);
// A wrapping label of a list row, named `ad` when one is given.
QLabel *satirMetni(const QString &metin, const QFont &yazi, ortak::TemaRengi rol, QWidget *ebeveyn,
                   const char *ad = nullptr);
RaporSekmesi *sekme(std::vector<QWidget *> parcalar, int adet = 0, std::function<QWidget *(int)> satir = {});
// A row's key made of the texts it shows.
QByteArray anahtar(const QStringList &metinler);
QWidget *bos(const QString &metin);
QWidget *hata(const QString &metin, std::function<void()> tekrar);
SoftButton *pdfDugmesi(const QString &etiket, std::function<void()> eylem);
// The principal's name and title and the deputy of the key ("" for none).
Tablo::Imza imza(const QString &anahtar);
QString okulAdi();
// "Rapor hazırlanıyor…" in the middle.
QWidget *yukleniyor();
// The card the tabs put their summary on.
QWidget *kart(QVBoxLayout **duzen);
// A row of the PDF and Excel buttons.
QWidget *dugmeler(QWidget *pdf, QWidget *excel);
QString tamTarih(const QDate &tarih);
// A tab's GET through the session; errors pass to the caller.
QCoro::Task<Json> getir(QString yol);
// Shows `icerik` in the tab body `govde` of the layout `duzen`: made the
// first time, and when `yeni` (another view of the tab, which opens at its
// top), else updated in place (`RaporSekmesi::yenile`).
void goster(QVBoxLayout *duzen, RaporSekmesi *&govde, SekmeIcerigi icerik, bool yeni = false);
// The text of a failed load, as the tabs show it.
QString hataMetni(std::exception_ptr hata);

// The end of a tab's load: the answer of `yukleme`, or the text of its
// failure, goes to `goster` once the user's hand is free on `sekme`
// (`ElBekcisi`, as the job of `yuva`) and only while `gecerli` says the load
// still counts. A quiet load's failure shows nothing; nothing runs once the
// tab is gone.
template <typename Cevap>
QCoro::Task<> sonucuGoster(QWidget *sekme, QCoro::Task<Cevap> yukleme, bool sessiz, std::function<bool()> gecerli,
                           std::function<void(const std::optional<Cevap> &, const QString &)> goster, int yuva = 0)
{
    QPointer<QWidget> ben = sekme;
    std::optional<Cevap> cevap;
    QString hata;
    try {
        cevap = co_await std::move(yukleme);
    } catch (...) {
        hata = hataMetni(std::current_exception());
    }
    if (!ben || (!cevap && sessiz))
        co_return;
    ElBekcisi::of(ben)->calistir(
        [cevap = std::move(cevap), hata, gecerli = std::move(gecerli), goster = std::move(goster)] {
            if (gecerli())
                goster(cevap, hata);
        },
        yuva);
}

// Takes the focus out of `w` without letting it move on: a focused control
// hidden in a scroll area hands the focus to the next one, and the area
// scrolls to show it.
void odaginiBirak(QWidget *w);

// The frame of one build: the school's deputies with the call's own
// written over them.
RaporBasligi cerceve(const Profil &profil, const PdfYaziTipleri &yaziTipleri, const std::optional<QByteArray> &logo,
                     const QMap<QString, QString> &yardimcilar, const PdfDuzeni &duzen);

// Opens the preview of the builder's document on the section's stack of
// `yer` and completes when it is closed. A failure before the preview is
// shown as a notification; nothing is raised.
QCoro::Task<> pdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar = {},
                    bool cizelge = false);
QCoro::Task<> raporPdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar = {},
                         bool cizelge = false);

} // namespace raporlar_ekrani
