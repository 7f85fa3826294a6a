#pragma once

#include "cekirdek/ortak/butun_kayit.h"
#include "cekirdek/tahta/tahta.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class Oturum;

// The waits of the boards screen.
struct TahtaSureleri
{
    // The silent board-list poll, shown or not.
    std::chrono::milliseconds yoklama{20000};
    // How long a revealed code stays revealed.
    std::chrono::milliseconds gizleme{20000};
    // The silent reload after a command to one board.
    std::chrono::milliseconds komutSonrasi{2000};
};

// What the boards screen holds and loads: the daily codes with their offline
// copy, the board list, the announcements and the boards with a command in
// flight; and the server calls behind its actions. Loads are not numbered:
// each answer is applied when it arrives. The screen owns it; once it is
// gone, answers change nothing (the offline copy is still written).
class TahtaVerisi : public QObject
{
    Q_OBJECT
public:
    using Sureler = TahtaSureleri;
    using Saat = std::function<QDateTime()>;

    explicit TahtaVerisi(Oturum &oturum, Sureler sureler = {}, Saat saat = &QDateTime::currentDateTime,
                         QObject *ebeveyn = nullptr);

    // The first load and the start of the poll.
    void baslat();

    const std::optional<QList<tahta::TahtaKaydi>> &tahtaListesi() const { return tahtaListesi_; }
    const std::optional<QString> &enYeniSurum() const { return enYeniSurum_; }
    const std::optional<QString> &listeHatasi() const { return listeHatasi_; }
    const std::optional<QList<tahta::Duyuru>> &duyuruListesi() const { return duyuruListesi_; }
    const std::optional<tahta::Sifre> &bugunSifresi() const { return bugunSifresi_; }
    const std::optional<tahta::Sifre> &yarinSifresi() const { return yarinSifresi_; }
    const std::optional<tahta::EskiSifre> &eskiSifre() const { return eskiSifre_; }
    bool internetsiz() const { return internetsiz_; }
    bool sifreGorunur() const { return sifreGorunur_; }
    const QSet<QString> &mesgulTahtalar() const { return mesgulTahtalar_; }
    QDateTime simdi() const { return saat_(); }
    const QTimer &yoklamaZamanlayicisi() const { return yoklama_; }
    const QTimer &gizlemeZamanlayicisi() const { return gizleme_; }

    // The secure-store key of a school's offline code copy.
    static QString saklamaAnahtari(const QString &okulId);

    // The three loads side by side; done when all have ended.
    QCoro::Task<> yukle();
    // The same, the board list silent (the refresh hook).
    QCoro::Task<> tazele();
    QCoro::Task<> sifreYukle();
    QCoro::Task<> tahtalariYukle(bool sessiz = false);
    QCoro::Task<> duyurulariYukle();

    // Reveals or hides the code; each reveal hides itself after `gizleme`.
    void sifreyiGoster();

    // The calls behind the screen's actions. Each raises the service's error
    // (or GecersizKimlik, nothing sent) for the screen to show, and changes
    // nothing once the screen is gone. A command or a delete acts on the
    // boards and announcements as the screen showed them: they are read
    // right before, and one changed, gone or standing for another under its
    // id since is asked about through `degisimSorusu` (the question's text
    // and its button; true writes all the same), or said when it is gone.
    std::function<QCoro::Task<bool>(QString metin, QString onay)> degisimSorusu;

    // One command to one board; the notification to show, none when the
    // screen is gone.
    QCoro::Task<std::optional<tahta::Bildirim>> komut(tahta::TahtaKaydi tahta, QString komut);
    // A command to all boards; the notification to show.
    QCoro::Task<QString> hepsineKomut(QString komut);
    // Renews the school's board key; true once done while the screen is open.
    QCoro::Task<bool> anahtariYenile(bool calindi);
    QCoro::Task<> duyuruSil(QString id);
    void duyurulariAyarla(QList<tahta::Duyuru> liste);
    // Sends the new name only when it differs from the board's. The
    // notification to show when nothing was sent.
    QCoro::Task<std::optional<tahta::Bildirim>> adDegistir(tahta::TahtaKaydi tahta, QString ad);
    struct BakimSifresi
    {
        QString sifre;
        int saat = 0;
    };
    // TurHatasi for an answer whose `saat` gives no hour.
    QCoro::Task<BakimSifresi> bakimSifresi(tahta::TahtaKaydi tahta);
    // The notification to show when nothing was sent.
    QCoro::Task<std::optional<tahta::Bildirim>> cikar(tahta::TahtaKaydi tahta, bool calindi);

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<> ucYukleme(bool listeSessiz);
    static QCoro::Task<> sifreleriYukle(QPointer<TahtaVerisi> ben, Oturum &oturum);
    // Sends `cagri` on `tahta` as its row showed it: a board changed since
    // is asked about (`onay` sends all the same), one gone is not written.
    // The notification when nothing was sent (`yapilmadi` after the
    // board's name when the user declined); `cevap` takes the answer.
    QCoro::Task<std::optional<tahta::Bildirim>> gorulenTahtaya(tahta::TahtaKaydi tahta, ButunKayit::Yazma cagri,
                                                                QString onay, QString yapilmadi, Json &cevap);

    Oturum &oturum_;
    Sureler sureler_;
    Saat saat_;
    QTimer yoklama_;
    QTimer gizleme_;

    std::optional<QList<tahta::TahtaKaydi>> tahtaListesi_;
    std::optional<QString> enYeniSurum_;
    std::optional<QString> listeHatasi_;
    std::optional<QList<tahta::Duyuru>> duyuruListesi_;
    std::optional<tahta::Sifre> bugunSifresi_;
    std::optional<tahta::Sifre> yarinSifresi_;
    std::optional<tahta::EskiSifre> eskiSifre_;
    bool internetsiz_ = false;
    bool sifreGorunur_ = false;
    QSet<QString> mesgulTahtalar_;
};

// The calls of the pairing and announcement dialogs.
namespace tahta_istekleri {

// Pairs a board; the new board's record (TurHatasi when the answer has none).
QCoro::Task<Json> tahtaEkle(Oturum &oturum, QString kod, QString ad);
// Adds an announcement; the school's whole list after it.
QCoro::Task<QList<tahta::Duyuru>> duyuruEkle(Oturum &oturum, QString metin, std::optional<QDate> bitis);

} // namespace tahta_istekleri
