#pragma once

#include "cekirdek/ortak/guncelleme.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class ProgressLine;

// The only place where the user meets the self-update: offers the version,
// downloads the installer with a progress bar and a cancel button, starts the
// installer and shows what went wrong, with a retry.
class GuncellemePenceresi : public QDialog
{
    Q_OBJECT
public:
    enum class Adim { sor, indiriliyor, kuruluyor, hata };
    // Runs the downloaded installer and gives its exit code.
    using Kurulum = std::function<QCoro::Task<int>(QString dosya)>;

    GuncellemePenceresi(GuncellemeBilgisi bilgi, QString calisanSurum, std::shared_ptr<Guncelleyici> guncelleyici,
                        Kurulum kurulum, QWidget *ebeveyn = nullptr);

    // guncelleme::kurulumuBaslat on the running program.
    static Kurulum varsayilanKurulum();

    Adim adim() const { return adim_; }
    double ilerleme() const { return ilerleme_; }
    QString hataMetni() const { return hataMetni_; }

    // The download and installation run of "İndir ve kur" and "Tekrar dene".
    QCoro::Task<> basla();

    // Escape and the window's close button: "Sonra"/"Kapat" while asking or
    // after a failure, "İptal" while downloading, nothing while installing.
    void reject() override;
    void done(int sonuc) override;

private:
    void goster();
    void hataGoster(const QString &metin);
    bool acik() const { return !kapandi_; }

    GuncellemeBilgisi bilgi_;
    QString calisanSurum_;
    std::shared_ptr<Guncelleyici> guncelleyici_;
    Kurulum kurulum_;

    Adim adim_ = Adim::sor;
    double ilerleme_ = 0;
    QString hataMetni_;
    std::shared_ptr<IptalBelirteci> iptal_ = std::make_shared<IptalBelirteci>();
    bool kapandi_ = false;

    QLabel *baslik_;
    QLabel *metin_;
    QWidget *ilerlemeAlani_;
    ProgressLine *cubuk_;
    QLabel *yuzde_;
    QPushButton *sonra_;
    QPushButton *indirVeKur_;
    QPushButton *iptalDugmesi_;
    QPushButton *kapat_;
    QPushButton *tekrarDene_;
};

// When the update check runs: once after the first wait, and on every
// interval counted from start.
struct GuncellemeSureleri
{
    std::chrono::milliseconds ilk{10000};
    std::chrono::milliseconds aralik{14400000};
};

// Runs the update check of an installed copy from the root view: once 10 s
// after start and every 4 hours counted from start. A tick while an earlier
// check still waits for its dialog does nothing.
class GuncellemeZamanlayicisi : public QObject
{
    Q_OBJECT
public:
    // The dialog opens over `kok`, when it is on screen.
    explicit GuncellemeZamanlayicisi(QWidget *kok, GuncellemeSureleri sureler = {},
                                     std::function<void()> denetle = {});
};

namespace guncelleme_penceresi {

// Opens the dialog modally over the context's window; completes when it closes.
QCoro::Task<> guncellemeSor(QWidget *baglam, GuncellemeBilgisi bilgi, std::shared_ptr<Guncelleyici> guncelleyici,
                            QString calisanSurum,
                            GuncellemePenceresi::Kurulum kurulum = GuncellemePenceresi::varsayilanKurulum());

// One update check whose dialog shows in the context that `baglam` gives at
// that moment (none, or one not on screen: nothing is shown). Failures are
// only logged by the check; nothing escapes.
QCoro::Task<> guncellemeDenetle(std::function<QWidget *()> baglam, GuncellemeTakibi::Ortam ortam,
                                GuncellemePenceresi::Kurulum kurulum = GuncellemePenceresi::varsayilanKurulum());
// The same with the service, the preference store and the running version.
QCoro::Task<> guncellemeDenetle(std::function<QWidget *()> baglam);

} // namespace guncelleme_penceresi
