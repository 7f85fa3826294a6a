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

#include <QDate>
#include <QMap>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QFont;
class QLabel;
class QToolButton;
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
    QLabel *metin_;
    QToolButton *onceki_;
    QToolButton *sonraki_;
};

// A tab body that always scrolls: the leading parts, then `adet` rows made
// by `satir` as they come near the visible area.
class RaporSekmesi : public QScrollArea
{
    Q_OBJECT
public:
    RaporSekmesi(std::vector<QWidget *> parcalar, int adet, std::function<QWidget *(int)> satir,
                 QWidget *ebeveyn = nullptr);
    int yapilanSatir() const { return yapilan_; }
    void satirlariDoldur();
    // Scrolls to `konum` once the rows down to it are made and laid out, so
    // that a body made in place of another opens where that one was. The
    // user's own scrolling meanwhile wins.
    void konumaGit(int konum);

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    // Returns whether rows were added; `zorla` adds them whatever the
    // heights' hints say.
    bool satirEkle(bool zorla = false);
    void hedefeGit();

    QVBoxLayout *satirlar_ = nullptr;
    int adet_;
    int yapilan_ = 0;
    std::function<QWidget *(int)> satir_;
    std::optional<int> hedef_;
};

// A tab's view of one answer: the head (a picker), then the error with
// "Tekrar dene", the loading view or the report's parts, then its rows. A
// numbered view clears what it shows on a load and drops an answer that a
// later load overtook; any other keeps showing and takes the last answer.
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
    void ciz();

private:
    bool numarali_;
    int sayac_ = 0;
    std::optional<QString> hata_;
    QVBoxLayout *duzen_;
    QWidget *govde_ = nullptr;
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
// Puts a tab's newly made body in the place of the shown one. Unless told
// otherwise the new body keeps the old one's place in its list and the
// field being typed in keeps the focus: a refresh or a filter draws the tab
// anew under the user's eyes and hands.
void govdeDegistir(QVBoxLayout *duzen, QWidget *&govde, QWidget *yeni, bool yerindeKalsin = true);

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
