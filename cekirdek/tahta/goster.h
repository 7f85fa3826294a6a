#pragma once

#include "cekirdek/raporlar/gorsel_pdf.h"
#include "cekirdek/ortak/modeller.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Oturum;

// Why a choice cannot be shown on a board, as a message for the user.
class GosterimHatasi : public std::exception
{
public:
    explicit GosterimHatasi(QString mesaj);
    const QString &mesaj() const { return mesaj_; }
    const char *what() const noexcept override { return metin_.constData(); }

private:
    QString mesaj_;
    QByteArray metin_;
};

// One remote display on one board: an uploaded document (pictures joined
// into one PDF) or a web link that the board opens. It follows the display
// by polling its status and steers it with commands until it is ended. Polls
// and commands never report failures: the display keeps its last known
// state. A session dropped without `bitir` leaves the display open on the
// board.
class TahtaGosterim : public QObject
{
    Q_OBJECT
public:
    using Saat = std::function<QDateTime()>;
    // Asks the user for files of the given extensions; the chosen paths, in
    // order, or none.
    using DosyaSecici = std::function<QCoro::Task<QStringList>(QStringList uzantilar)>;
    using Gosterim = std::unique_ptr<TahtaGosterim>;

    // 60 MiB; exactly this many bytes may still be sent.
    static constexpr qint64 enBuyukBoyut = 62914560;

    static const QStringList &belgeUzantilari();
    // What the file dialog offers: the documents, then the pictures.
    static QStringList secilebilir();
    // The text before the last "."; a name without one, or whose only "." is
    // its first character, whole.
    static QString uzantisiz(const QString &ad);
    // A slide show: the address ends in .ppt, .pptx, .pps, .ppsx or .odp.
    static bool sunu(const QString &adres);

    static QString boyutMesaji();
    static QString turMesaji();
    static QString karisikMesaji();

    TahtaGosterim(Oturum &oturum, QString tahtaId, QString tahtaAdi, QString gosterimOturumu, bool belge,
                  QString adres, QObject *ebeveyn = nullptr);

    // Openers: a new session, or GosterimHatasi, or the service's errors.
    // `dosyaAc` gives none when nothing was chosen.
    static QCoro::Task<Gosterim> dosyaAc(Oturum &oturum, QString tahtaAdi, QString tahtaId, DosyaSecici secici);
    static QCoro::Task<Gosterim> dosyaGonder(Oturum &oturum, QString ad, QByteArray bayt, QString tahtaAdi,
                                             QString tahtaId);
    static QCoro::Task<Gosterim> gorselleriGonder(Oturum &oturum, QList<gorsel_pdf::Gorsel> gorseller,
                                                  QString tahtaAdi, QString tahtaId);
    static QCoro::Task<Gosterim> baglantiAc(Oturum &oturum, QString adres, QString tahtaAdi, QString tahtaId);

    const QString &tahtaId() const { return tahtaId_; }
    const QString &tahtaAdi() const { return tahtaAdi_; }
    const QString &gosterimOturumu() const { return gosterimOturumu_; }
    bool belge() const { return belge_; }
    const QString &adres() const { return adres_; }
    int sayfa() const { return sayfa_; }
    std::optional<int> toplam() const { return toplam_; }
    bool hazir() const { return hazir_; }
    const std::optional<QString> &mesaj() const { return mesaj_; }
    bool sessiz() const { return sessiz_; }
    std::optional<double> konum() const { return konum_; }
    std::optional<double> sure() const { return sure_; }
    std::optional<double> ses() const { return ses_; }
    bool duraklatildi() const { return duraklatildi_; }
    std::optional<QDateTime> konumZamani() const { return konumZamani_; }
    bool bitti() const { return bitti_; }
    bool sunu() const { return sunu(adres_); }

    // The clock behind the estimated position (tests set their own).
    void saatAyarla(Saat saat) { saat_ = std::move(saat); }
    // How long the end waits for a control still on its way (tests set
    // their own).
    void kontrolBeklemesiAyarla(std::chrono::milliseconds sure) { kontrolBeklemesi_ = sure; }

    // One status poll.
    QCoro::Task<> durumuYenile();
    // Takes one status answer as a poll does; false when a key of the wrong
    // kind stopped it (what came before stays, nobody is told).
    bool durumuUygula(const Json &durum);

    QCoro::Task<> sonraki();
    QCoro::Task<> onceki();
    QCoro::Task<> yakinlastir(bool yakin);
    QCoro::Task<> sigdir();
    QCoro::Task<> oynat();
    QCoro::Task<> duraklat();
    QCoro::Task<> oynatDuraklat();
    QCoro::Task<> atla(int saniye);
    QCoro::Task<> konumaGit(double saniye);
    QCoro::Task<> sesAyarla(double deger);
    // Ends the display; final. A control still on its way is waited for
    // first, for a while; the ones not yet sent are dropped.
    QCoro::Task<> bitir();

    // The medium's position now, estimated from the last report.
    std::optional<double> anlikKonum() const;

Q_SIGNALS:
    void degisti();
    // The controls under way have all gone out and been answered (or failed).
    void kontrollerBitti();

private:
    // The medium's position as of now.
    void konumAyarla(std::optional<double> konum);
    QCoro::Task<> kontrol(Json kontrol);
    QString yol(const QString &son) const;
    static QCoro::Task<Gosterim> oturumla(Oturum &oturum, Json cevap, QString tahtaAdi, QString tahtaId, bool belge,
                                          QString adres);

    Oturum &oturum_;
    QString tahtaId_;
    QString tahtaAdi_;
    QString gosterimOturumu_;
    bool belge_;
    QString adres_;
    int sayfa_ = 1;
    std::optional<int> toplam_;
    bool hazir_ = false;
    std::optional<QString> mesaj_;
    bool sessiz_ = false;
    std::optional<double> konum_;
    std::optional<double> sure_;
    std::optional<double> ses_;
    bool duraklatildi_ = false;
    std::optional<QDateTime> konumZamani_;
    bool bitti_ = false;
    // Controls go out one at a time, in the order given: the board applies
    // them as they arrive, and "zoom, fit" must not arrive as "fit, zoom".
    std::deque<Json> kontrolKuyrugu_;
    bool kontrolGidiyor_ = false;
    // A control is a small request the service passes on at once: one not
    // answered in this time is stuck, and closing must not hang on it.
    std::chrono::milliseconds kontrolBeklemesi_{5000};
    Saat saat_ = &QDateTime::currentDateTime;
};

namespace goster {

// A duration as the remote shows it: "m:ss" below an hour, else "h:mm:ss".
QString sureMetni(double saniye);
// The query value of an upload's file name: UTF-8, percent-encoded, a blank
// as "+".
QString sorguDegeri(const QString &metin);
// The user's text of an opener's failure: a refused choice by its own
// message, anything else as every error is told.
QString hataMetni(std::exception_ptr hata);

} // namespace goster
