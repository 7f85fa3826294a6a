#pragma once

// The editor's "Veriler" mode: the timetable's own data in six sections
// (bells, lessons, sections, teachers, rooms, assignments). It works on the
// editor's document in place and reports each accepted change once through
// the editor's hook; a cancelled dialog or a refused input changes nothing
// and reports nothing.

#include "bilesenler/metin_formu.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "cekirdek/ders_programi/veri_duzenleme.h"
#include "cekirdek/ders_programi/veri_satirlari.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

enum class CizelgeIkonu;
class CipAkisi;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class VeriListesi;
class ZilSaatleri;

class DersVerileri : public QWidget
{
    Q_OBJECT
public:
    DersVerileri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar, std::function<void()> degisti,
                 QWidget *ebeveyn = nullptr);

    // Shows the document as it stands now; the section, the search and the
    // filter stay.
    void yenile();

    VeriBolumu secili() const { return secili_; }
    // Shows the section with an empty search.
    void sec(VeriBolumu bolum);
    // The search's name key.
    const QString &arama() const { return arama_; }
    const std::optional<QString> &subeSuzgeci() const { return subeSuzgeci_; }
    void subeSuzgeciSec(const std::optional<QString> &suzgec);
    // While one of the view's dialogs is open the document must stay as it is.
    bool mesgul() const { return *mesgul_ > 0; }

    // Lessons.
    QCoro::Task<> dersDuzenle(std::optional<QString> id);
    QCoro::Task<> dersSil(QString id);
    // Sections and groups.
    QCoro::Task<> subeDuzenle(std::optional<QString> id);
    QCoro::Task<> subeGunleri(QString id);
    QCoro::Task<> subeGruplari(QString id);
    void siniflardanEkle();
    QCoro::Task<> subeSil(QString id);
    // Teachers.
    QCoro::Task<> ogretmenDuzenle(std::optional<QString> id);
    QCoro::Task<> ogretmenUygunlugu(QString id);
    QCoro::Task<> hesaplardanEkle();
    QCoro::Task<> ogretmenSil(QString id);
    // Rooms and buildings.
    QCoro::Task<> binaEkle();
    QCoro::Task<> binaSil(QString id);
    QCoro::Task<> derslikDuzenle(std::optional<QString> id);
    QCoro::Task<> derslikSil(QString id);
    // Assignments.
    QCoro::Task<> atamaDuzenle(std::optional<QString> id);
    QCoro::Task<> atamaSil(QString id);

    // The shown controls, for tests.
    QListWidget *bolumListesi() const { return bolumler_; }
    VeriListesi *liste() const { return liste_; }
    QLineEdit *aramaAlani() const { return aramaAlani_; }
    QString baslikMetni() const;
    QString ipucuMetni() const;
    QPushButton *dugme(const QString &ad) const;
    ZilSaatleri *zilSaatleri() const;
    QComboBox *suzgecSecici() const { return suzgec_; }
    QString suzgecOzeti() const;
    CipAkisi *binaCipleri() const { return binalar_; }

private:
    // Counts the view's open dialogs; shared so that a dialog outliving the
    // view does not touch it.
    class Mesgul
    {
    public:
        explicit Mesgul(std::shared_ptr<int> sayac) : sayac_(std::move(sayac)) { ++*sayac_; }
        ~Mesgul() { --*sayac_; }
        Mesgul(const Mesgul &) = delete;
        Mesgul &operator=(const Mesgul &) = delete;

    private:
        std::shared_ptr<int> sayac_;
    };

    Okul &okul() { return belge_.okul; }
    // The change report: the view shows the change, then the editor hears of it.
    void degisti();
    // Shows the result's message; a change is reported.
    void sonucuGoster(const VeriSonucu &sonuc, QWidget *baglam = nullptr);
    // Refuses with the message, when there is one; true when refused.
    bool reddet(const std::optional<QString> &hata);

    void bolumuKur();
    void satirlariYenile();
    void suzgeciKur();
    void suzgecOzetiniYaz();
    void binalariKur();
    void aramaDegisti(const QString &metin);
    void eylem(const QString &id, SatirEylemi eylem);
    QPushButton *eylemDugmesi(const QString &ad, const QString &metin, bool dolu, CizelgeIkonu ikon,
                              std::function<void()> islem);

    // The delete confirmation: true only for "Sil".
    QCoro::Task<bool> onayla(QString baslik, QString metin, QWidget *baglam = nullptr);
    QCoro::Task<std::optional<QStringList>> form(QString baslik, QList<MetinFormu::Alan> alanlar, QWidget *ek = nullptr);
    QCoro::Task<> grupSil(QPointer<QWidget> pencere, QString grupId);

    ProgramBelgesi &belge_;
    QList<Hesap> hesaplar_;
    QStringList siniflar_;
    std::function<void()> degisti_;
    std::shared_ptr<int> mesgul_ = std::make_shared<int>(0);

    VeriBolumu secili_ = VeriBolumu::atamalar;
    QString arama_;
    std::optional<QString> subeSuzgeci_;

    QListWidget *bolumler_;
    QStackedWidget *sayfalar_;
    QWidget *zilYeri_;
    QPointer<ZilSaatleri> zil_;
    QLabel *baslik_;
    QHBoxLayout *eylemler_;
    QLabel *ipucu_;
    QLineEdit *aramaAlani_;
    QWidget *suzgecSatiri_;
    QComboBox *suzgec_;
    QStringList suzgecSubeleri_;
    QLabel *suzgecOzeti_;
    CipAkisi *binalar_;
    VeriListesi *liste_;
};
