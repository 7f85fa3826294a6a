#pragma once

// The screen of one exam session: its time and counts, the legend of its
// exam types, the actions and notices that fit its state, the room list
// and the seat plan, the dialogs, and the print menu. The server computes
// everything; every write answers with the whole session.

#include "cekirdek/kelebek/kelebek_sinav_durumu.h"
#include "ekranlar/kelebek/kelebek_ortak.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

class PlanVeUyarilar;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class SinavBasligi;
class Tazelenir;
class TembelListe;

namespace salon_plani {
class SalonGorunumu;
}

class KelebekSinavEkrani : public KelebekSayfasi
{
    Q_OBJECT
public:
    KelebekSinavEkrani(QString id, KelebekVeri veri, QWidget *ebeveyn = nullptr);
    ~KelebekSinavEkrani() override;

    // Run when the page goes: the exams tab reloads the setup.
    std::function<void()> kapaninca;
    // The placement's wait; tests make it short.
    static std::chrono::milliseconds &yerlestirmeSuresi();
    // How long a write runs before the seats, which take no press while it
    // does, show it.
    static std::chrono::milliseconds &beklemeGosterimi();

    const QString &kimlik() const { return id_; }
    const std::optional<KelebekSinav> &sinav() const { return sinav_; }
    const std::optional<QString> &hata() const { return hata_; }
    bool mesgul() const { return mesgul_; }
    int yuklemeNo() const { return yuklemeNo_; }
    const std::optional<QString> &seciliSalonId() const { return seciliSalon_; }
    const std::optional<kelebek_sinav::KoltukRef> &seciliKoltuk() const { return seciliKoltuk_; }
    bool duzenlenebilir() const;
    QString yol() const;

    QCoro::Task<> yukle();
    // No quiet reload while a write runs or while something is held open
    // over the page (`tut`).
    bool tazelenebilir() const { return !mesgul_ && tutan_ == 0; }
    // A seat's drag or the print menu is open: the page stands as it is, and
    // a session that arrives meanwhile waits beside it until the last one
    // ends (`birak`). The drag runs from its seat and drops on the seat under
    // the pointer; the menu's entries act on its button.
    void tut();
    void birak();
    // A session arrived while the page was held and waits for `birak`.
    bool bekleyenVar() const { return bekleyen_.has_value(); }
    QCoro::Task<bool> istek(kelebek_ortak::Cagri cagri, std::optional<QString> mesaj);
    void salonSec(const QString &id);
    void koltugaDokun(const kelebek_sinav::KoltukRef &koltuk, bool dolu);
    // Swaps the students of two seats, when the service's plan still has
    // on them who this page showed (`secilen`: what seat a held when it was
    // picked, if that was before now); otherwise the plan is shown anew.
    QCoro::Task<> degistir(kelebek_sinav::KoltukRef a, kelebek_sinav::KoltukRef b,
                           std::optional<Json> secilen = std::nullopt);
    QCoro::Task<> gozetmenDegistir(QString salonId);
    QCoro::Task<> gozetmenAta();
    QCoro::Task<> yerlestir();
    QCoro::Task<> yayinla();
    // `ek`: a line under the question (what changed since the user looked).
    QCoro::Task<bool> onay(kelebek_sinav::Onay onay, QString ek = {});
    QCoro::Task<> sil();
    QCoro::Task<> duzenle();
    QCoro::Task<> kopyala();
    QCoro::Task<> zarf();
    QCoro::Task<> yazdir(QString tur);

private:
    // Runs a write that answers with the whole session.
    // `birakildi`, when given and true once `is` is done, says the user gave
    // the write up before it went: there is no answer to show.
    QCoro::Task<bool> istek(kelebek_ortak::Is is, std::optional<QString> mesaj, const bool *birakildi = nullptr);
    // A write the user confirms in a question built from the session as the
    // service holds it (`soru`; none asks nothing): the session is read
    // right before the question and shown under it, with what changed since
    // the page showed it; after "yes" it is read once more, and asked about
    // anew when what the question said or the page showed of it no longer
    // holds.
    using Soru = std::function<std::optional<kelebek_sinav::Onay>(const KelebekSinav &)>;
    QCoro::Task<ButunKayit::Sonuc> sorarakYaz(Soru soru, ButunKayit::Yazma yazma);
    // The same through `istek`, busy meanwhile; the answer is the session.
    QCoro::Task<bool> sorarakIstek(Soru soru, ButunKayit::Yazma yazma, std::optional<QString> mesaj);
    // Shows the session of a load or a write numbered `no`, or keeps it
    // until `birak` while the page is held.
    void sinaviAl(int no, KelebekSinav sinav);
    // The service answered that the session is gone (another administrator
    // deleted it): the page says so and offers nothing more.
    void sinavGitti(QString metin);
    // Shows the state: in place while the session is shown (a selection, a
    // swap's answer or a refresh moves nothing the user may be aiming at),
    // the page built anew when there is no session or it became past.
    void goster();
    void sayfayiKur();
    void eylemleriKur();
    void eylemleriGoster();
    void govdeyiGoster(const QList<KelebekSinavTuru> &turler);
    // The student a seat stands for as the user knows the plan: the one on
    // it, or, while the user's own swap is written, the one it brings.
    QString kimde(const kelebek_sinav::KoltukRef &koltuk) const;
    // The taps held while the user's swap was written, each on the seat it
    // was made on while that still stands for the same student.
    void tutulanDokunuslar();

    QString id_;
    KelebekVeri veri_;
    int yuklemeNo_ = 0;
    std::optional<KelebekSinav> sinav_;
    std::optional<QString> hata_;
    std::optional<QString> seciliSalon_;
    std::optional<kelebek_sinav::KoltukRef> seciliKoltuk_;
    // What the selected seat held when it was picked (`kelebek_sinav::koltukOzu`).
    std::optional<Json> seciliOz_;
    // The user's own swap being written: its seats and the student each
    // brings to the other.
    struct SurenDegisim
    {
        kelebek_sinav::KoltukRef a;
        kelebek_sinav::KoltukRef b;
        QString aya;
        QString bye;
    };
    std::optional<SurenDegisim> suren_;
    // Taps made meanwhile, with the student each seat stood for then.
    QList<std::pair<kelebek_sinav::KoltukRef, QString>> tutulanlar_;
    // The next showing is of a change the user asked for (another room, the
    // start of a swap): the seats do not count as changed under the pointer.
    bool istenen_ = false;
    bool mesgul_ = false;
    // The write has run long enough for the plan to show it.
    bool beklemeGorunur_ = false;
    QTimer *bekleme_;
    int tutan_ = 0;
    bool bekleyenKurulum_ = false;
    struct BekleyenSinav
    {
        int no;
        KelebekSinav sinav;
    };
    std::optional<BekleyenSinav> bekleyen_;
    // The page of the session shown, built once and shown in place.
    QPointer<SinavBasligi> ust_;
    QPointer<PlanVeUyarilar> orta_;
    // The body: the text of a session not placed, or the room list and plan.
    QPointer<QLabel> bosGovde_;
    QPointer<QWidget> salonListesi_;
    QHBoxLayout *alanDuzeni_ = nullptr;
    TembelListe *salonSatirlari_ = nullptr;
    QPointer<salon_plani::SalonGorunumu> plan_;
    // The title bar's actions.
    QPointer<QPushButton> duzenleDugmesi_;
    QPointer<QPushButton> kopyaDugmesi_;
    QPointer<QPushButton> zarfDugmesi_;
    QPointer<QToolButton> yazdirDugmesi_;
    QPointer<QPushButton> silDugmesi_;
    Tazelenir *tazelenir_;
};
