#pragma once

// Access to the e-MESEM attendance page in the embedded browser: the status
// snapshot read from the page, the scripts that read and act on it, and the
// page interface the transfer machine drives. Every script is a fixed
// template into which values go only as JSON literals or decimal numbers,
// and each first checks that its document lies under the e-MESEM root.

#include "cekirdek/mesem/emesem.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// The chosen class and day as the page's heading shows them.
struct EmesemSecim
{
    QString sinif;
    std::optional<QDate> tarih;
};

// What a status script saw on the page. Read from an untrusted result:
// every field is type-checked and every list capped.
struct EmesemDurum
{
    bool sayfa = false;
    QString adres;
    bool mesgul = false;
    bool hazir = true;
    QString sayfaKimligi;
    qint64 sayac = 0;
    std::optional<QString> istekHatasi;
    QString donem;
    QString sekme;
    QString baslik;
    QList<QDate> takvim;
    std::optional<QDate> takvimAy; // the first of the focused month
    QStringList siniflar;
    QList<EmesemSatiri> satirlar;
    bool kaydet = false;
    bool kaydetEtkin = false;
    QString ok;
    QString hata;
    QStringList uyarilar;
    bool yanitsiz = false;

    // The empty snapshot for anything but an object.
    static EmesemDurum json(const Json &deger);

    std::optional<EmesemSecim> secim() const;
    // One line for error messages.
    QString ozet() const;
    // The page was loaded anew or a partial postback ended since `onceki`.
    bool degisti(const EmesemDurum &onceki) const;
};

namespace emesem_web {

// Lists read from the page are cut to this many entries, texts to
// `enCokMetin` characters.
inline constexpr int enCokSatir = 500;
inline constexpr int enCokMetin = 1000;

// The text as a JavaScript string literal in plain ASCII: quotes,
// backslashes, control characters, line and paragraph separators, angle
// brackets and every other non-ASCII unit are escaped, so no text can end
// its literal.
QString jsMetni(const QString &metin);

QString olayIcindeBetigi(const QString &ifade, const QString &kok = emesem::kokAdres());
QString sinifSecBetigi(int sira, const QString &kok = emesem::kokAdres());
QString degerSecBetigi(const QString &numara, int kod, const QString &kok = emesem::kokAdres());
QString donemSecBetigi(const QString &donem, const QString &kok = emesem::kokAdres());
QString sekmeSecBetigi(const QString &deger, const QString &kok = emesem::kokAdres());
QString ayaGitBetigi(const QDate &tarih, const QString &kok = emesem::kokAdres());
QString gunSecBetigi(const QDate &tarih, const QString &kok = emesem::kokAdres());
QString gunleriBirakBetigi(const QString &kok = emesem::kokAdres());
QString kaydetBetigi(const QString &kok = emesem::kokAdres());
QString durumBetigi(const QString &kok = emesem::kokAdres());
QString menuBetigi(const QString &kok = emesem::kokAdres());
// Runs at the creation of every document: keeps alerts, confirmations and
// leave-page prompts of e-MESEM pages from blocking the browser.
QString belgeBaslangicBetigi(const QString &kok = emesem::kokAdres());

// Chromium ends the whole process when it starts as root with its sandbox
// on. The reason the browser must not be started, none when it may: the
// program runs as root and neither the environment (`QTWEBENGINE_DISABLE_SANDBOX`,
// "--no-sandbox" in `QTWEBENGINE_CHROMIUM_FLAGS`) nor its arguments turn the
// sandbox off.
std::optional<QString> korumaliAlanEngeli(bool kokKullanici, const QByteArray &sandboxKapali,
                                          const QByteArray &chromiumBayraklari, const QStringList &argumanlar);

} // namespace emesem_web

// The page as the transfer machine sees it: a status read and one operation
// per action. The actions' results are not used; the machine watches the
// page instead.
class EmesemSayfasi
{
public:
    virtual ~EmesemSayfasi() = default;

    virtual QCoro::Task<EmesemDurum> durum() = 0;
    // None when the attendance screen's menu entry was clicked, else what
    // the menu showed.
    virtual QCoro::Task<std::optional<QString>> devamsizlikEkraninaGit() = 0;
    virtual QCoro::Task<> donemSec(QString donem) = 0;
    virtual QCoro::Task<> sekmeSec(QString deger) = 0;
    virtual QCoro::Task<> sinifSec(int sira) = 0;
    virtual QCoro::Task<> ayaGit(QDate tarih) = 0;
    virtual QCoro::Task<> gunSec(QDate tarih) = 0;
    virtual QCoro::Task<> gunleriBirak() = 0;
    virtual QCoro::Task<> kaydet() = 0;
    // None when the value was chosen, else the reason.
    virtual QCoro::Task<std::optional<QString>> degerSec(QString numara, int kod) = 0;
};

// Pauses and the clock of the page access and the transfer; tests make them
// instant.
struct EmesemSaati
{
    std::function<QCoro::Task<>(std::chrono::milliseconds)> bekle;
    std::function<qint64()> simdiMs; // a monotonic clock

    static EmesemSaati gercek();
};

// The page driven by scripts: everything but running a script is here, so
// it is the same for the browser and for a test's script runner.
class EmesemBetikSayfasi : public EmesemSayfasi
{
public:
    EmesemBetikSayfasi(std::function<QString()> adres, EmesemSaati saat, QString kok = emesem::kokAdres());

    // The script's result; none when it gave nothing, failed or did not
    // answer in time (then `yanitsiz`).
    virtual QCoro::Task<std::optional<Json>> calistir(QString betik) = 0;
    bool yanitsiz() const { return yanitsiz_; }
    QCoro::Task<std::optional<Json>> olayla(QString ifade);

    QCoro::Task<EmesemDurum> durum() override;
    QCoro::Task<std::optional<QString>> devamsizlikEkraninaGit() override;
    QCoro::Task<> donemSec(QString donem) override;
    QCoro::Task<> sekmeSec(QString deger) override;
    QCoro::Task<> sinifSec(int sira) override;
    QCoro::Task<> ayaGit(QDate tarih) override;
    QCoro::Task<> gunSec(QDate tarih) override;
    QCoro::Task<> gunleriBirak() override;
    QCoro::Task<> kaydet() override;
    QCoro::Task<std::optional<QString>> degerSec(QString numara, int kod) override;

    static constexpr std::chrono::milliseconds menuSiniri{45000};

protected:
    void yanitsizAyarla(bool deger) { yanitsiz_ = deger; }
    const QString &kok() const { return kok_; }

private:
    std::function<QString()> adres_;
    EmesemSaati saat_;
    QString kok_;
    bool yanitsiz_ = false;
};
