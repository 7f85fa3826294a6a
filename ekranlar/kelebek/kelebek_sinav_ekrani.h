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

class QToolButton;
class Tazelenir;
class TembelListe;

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
    QCoro::Task<> degistir(kelebek_sinav::KoltukRef a, kelebek_sinav::KoltukRef b);
    QCoro::Task<> gozetmenDegistir(QString salonId);
    QCoro::Task<> gozetmenAta();
    QCoro::Task<> yerlestir();
    QCoro::Task<> yayinla();
    QCoro::Task<bool> onay(kelebek_sinav::Onay onay);
    QCoro::Task<> sil();
    QCoro::Task<> duzenle();
    QCoro::Task<> kopyala();
    QCoro::Task<> zarf();
    QCoro::Task<> yazdir(QString tur);

    // The room kept for the notices under the plan, at a width of the page:
    // it grows with them and stays when they go, so the plan keeps its
    // size and its seats their places while the notices come and go.
    struct UyariPayi
    {
        int genislik = -1;
        int yukseklik = 0;
    };

private:
    // Shows the session of a load or a write numbered `no`, or keeps it
    // until `birak` while the page is held.
    void sinaviAl(int no, KelebekSinav sinav);
    void goster();
    QWidget *ustAlan(const KelebekSinav &s, const QList<KelebekSinavTuru> &turler);
    QWidget *govdeAlani(const KelebekSinav &s, const QList<KelebekSinavTuru> &turler);
    void eylemleriKur();

    QString id_;
    KelebekVeri veri_;
    int yuklemeNo_ = 0;
    std::optional<KelebekSinav> sinav_;
    std::optional<QString> hata_;
    std::optional<QString> seciliSalon_;
    std::optional<kelebek_sinav::KoltukRef> seciliKoltuk_;
    bool mesgul_ = false;
    int tutan_ = 0;
    bool bekleyenKurulum_ = false;
    struct BekleyenSinav
    {
        int no;
        KelebekSinav sinav;
    };
    std::optional<BekleyenSinav> bekleyen_;
    // The height the body of the latest build needs at a width.
    std::function<int(int)> dogalYukseklik_;
    UyariPayi uyariPayi_;
    QPointer<QWidget> salonListesi_;
    TembelListe *salonSatirlari_ = nullptr;
    Tazelenir *tazelenir_;
};
